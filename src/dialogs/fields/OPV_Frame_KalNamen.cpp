/*
 * Edits how day numbers, weekdays, calendar weeks and month names are written beside a calendar
 * grid's day cells. TFraKalNamen builds the alignment, direction and font controls and handles
 * their changes; each derived frame supplies the field's matching font and text objects through
 * Font() and Text(), and some add a format group on top. User changes are written straight into
 * the bound field and then reported by Changed(). Laden() copies the other way, calling
 * LadeEigene() for the derived frame's controls, with FUpdating set so that nothing is written
 * back. A hidden frame postpones loading until showEvent().
 */
#include "dialogs/fields/OPV_Frame_KalNamen.h"

#include "base/SortList.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/AppInterface.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/PlanerSchrift.h"
#include "graphics/FontStuff.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "props/FrameHelpers.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace opv {

namespace {

// The object name is set on every control, as the frames' controls can be found by it.
template<class T> T *NamenCtl(QWidget *Parent, const QString &Name)
{
    auto *w = new T(Parent);
    w->setObjectName(Name);
    return w;
}

TMyCheckBox *NamenCheck(QWidget *Parent, const QString &Name, const QString &Caption)
{
    auto *cb = NamenCtl<TMyCheckBox>(Parent, Name);
    cb->setText(Caption);
    return cb;
}

void *NamenDaten(int32_t Wert)
{
    // Packs a number into the pointer that a list item carries as its data; nothing is allocated
    // and the pointer must not be followed. The number 0 becomes a null pointer.
    return reinterpret_cast<void *>(quintptr(Wert));
}

// A list whose item index is the ordinal of the value it stands for.
TDataComboBox *
NamenListe(QWidget *Parent, const QString &Name, std::initializer_list<const char *> Items)
{
    // The order of the captions is part of the data: the format handlers cast the item index to
    // the field's enum, and loading casts the enum back to an index. A caption moved or inserted
    // would change what a choice stores.
    auto *box = NamenCtl<TDataComboBox>(Parent, Name);
    int32_t i = 0;
    for (const char *item : Items)
        box->Items().AddObject(QString::fromUtf8(item), NamenDaten(i++));
    return box;
}

// The item whose style is Bits, else the first.
void WaehleStyle(TDataComboBox &Box, int32_t Bits)
{
    // A style the list does not offer shows the first item, and an empty list gets index -1, which
    // the change handlers ignore. Only the display is chosen here; the stored style stays as it
    // is.
    const int32_t index = Box.Items().IndexOfObject(NamenDaten(Bits));
    Box.setCurrentIndex(index >= 0 ? index : (Box.count() > 0 ? 0 : -1));
}

QHBoxLayout *NamenZeile(QVBoxLayout *Spalte)
{
    auto *zeile = new QHBoxLayout;
    Spalte->addLayout(zeile);
    return zeile;
}

} // namespace

// Prefix becomes part of the object names, so "WoTag" gives GBWoTagAussen and CBWoTagSArt. The
// handlers set up here call Font() and Text(), which the derived frames implement by following
// FFeld; each therefore tests FFeld before touching them.
TFraKalNamen::TFraKalNamen(const QString &Prefix, const QString &Titel, QWidget *Parent)
    : QWidget(Parent)
    , FPrefix(Prefix)
{
    const QString &p = Prefix;
    FSpalte = new QVBoxLayout(this);
    FSpalte->setContentsMargins(4, 4, 4, 4);
    FSpalte->setSpacing(4);
    GBAnzeigeAussen = NamenCtl<TOrvGroupBox>(this, QStringLiteral("GB%1Aussen").arg(p));
    GBAnzeigeAussen->setTitle(Titel);
    auto *aussen = new QVBoxLayout(GBAnzeigeAussen);

    GBAusrichtung
        = NamenCtl<TOrvGroupBox>(GBAnzeigeAussen, QStringLiteral("GB%1Ausrichtung").arg(p));
    GBAusrichtung->setTitle(QStringLiteral(" Textausrichtung:"));
    auto *a = new QGridLayout(GBAusrichtung);
    // The names as the frames have always carried them.
    CoBHorzAusr = NamenCtl<TDataComboBox>(
        GBAusrichtung,
        QString::fromLatin1(p == QLatin1String("WoTag") ? "CoB%1HorzAusr" : "Cob%1HorzAusr")
            .arg(p));
    CoBVertAusr = NamenCtl<TDataComboBox>(GBAusrichtung, QStringLiteral("CoB%1VertAusr").arg(p));
    // The positions 0, 1 and 2 are cast to StringAlignment by the handlers below, matching GDI+'s
    // near, centre and far. Both lists must keep this order.
    int32_t i = 0;
    for (const char *t : {"Links", "Mitte", "Rechts"})
        CoBHorzAusr->Items().AddObject(QString::fromUtf8(t), NamenDaten(i++));
    i = 0;
    for (const char *t : {"Oben", "Mitte", "Unten"})
        CoBVertAusr->Items().AddObject(QString::fromUtf8(t), NamenDaten(i++));
    a->addWidget(new QLabel(QStringLiteral("Horizontal:"), GBAusrichtung), 0, 0);
    a->addWidget(CoBHorzAusr, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Vertikal:"), GBAusrichtung), 1, 0);
    a->addWidget(CoBVertAusr, 1, 1);

    GBRichtung = NamenCtl<TOrvGroupBox>(GBAnzeigeAussen, QStringLiteral("GB%1Richtung").arg(p));
    GBRichtung->setTitle(QStringLiteral(" Textrichtung: "));
    auto *r = new QVBoxLayout(GBRichtung);
    // Name still contains the %1, which is filled with the prefix here. The buttons appear from
    // top to bottom in the order of the calls.
    auto radio = [&](const QString &Name, const QString &Caption) {
        auto *rb = NamenCtl<TMyRadioButton>(GBRichtung, Name.arg(p));
        rb->setText(Caption);
        r->addWidget(rb);
        return rb;
    };
    RBNormal = radio(QStringLiteral("RB%1Normal"), QStringLiteral("Normal"));
    RBNachUnten = radio(QStringLiteral("RB%1NachUnten"), QStringLiteral("Von oben nach unten"));
    RBNachOben = radio(QStringLiteral("RB%1NachOben"), QStringLiteral("Von unten nach oben"));
    auto *oben = new QHBoxLayout;
    oben->addWidget(GBAusrichtung);
    oben->addWidget(GBRichtung);
    aussen->addLayout(oben);

    GBSchrift = NamenCtl<TOrvGroupBox>(GBAnzeigeAussen, QStringLiteral("GB%1Schrift").arg(p));
    GBSchrift->setTitle(QStringLiteral("Schrift:"));
    FSchriftRaster = new QGridLayout(GBSchrift);
    CBSArt = NamenCheck(GBSchrift, QStringLiteral("CB%1SArt").arg(p), QStringLiteral("Art:"));
    // The spelling is the reverse of the one used for the horizontal alignment: CobWoTagSArt, but
    // CoBTagDaSArt and CoBKWSArt. Object names are compared case-sensitively, so the difference
    // matters to a lookup by name.
    CoBSArt = NamenCtl<TDataComboBox>(
        GBSchrift,
        QString::fromLatin1(p == QLatin1String("WoTag") ? "Cob%1SArt" : "CoB%1SArt").arg(p));
    CoBSArt->SetDropDownCount(12);
    const TStrings &namen = FontNameList();
    for (int32_t n = 0; n < namen.Count(); ++n)
        CoBSArt->Items().Add(namen.Strings(n));
    CBSStyle
        = NamenCheck(GBSchrift, QStringLiteral("CB%1SStyle").arg(p), QStringLiteral("Schnitt:"));
    CoBSStyle = NamenCtl<TDataComboBox>(GBSchrift, QStringLiteral("CoB%1SStyle").arg(p));
    CBSFarbe = NamenCheck(GBSchrift, QStringLiteral("CB%1SFarbe").arg(p), QStringLiteral("Farbe:"));
    CoBSFarbe = NamenCtl<TOrvColorBox>(GBSchrift, QStringLiteral("CoB%1SFarbe").arg(p));
    CoBSFarbe->setMinimumSize(100, 26);
    CoBSFarbe->OnBtnClick = AskFrameColor;
    CBSGroesse
        = NamenCheck(GBSchrift, QStringLiteral("CB%1SGroesse").arg(p), QStringLiteral("Größe:"));
    FISGroesse = NamenCtl<TFloatInput>(GBSchrift, QStringLiteral("FI%1SGroesse").arg(p));
    // One decimal and 4 to 72 are the limits of the input; the handler for the size also refuses
    // values outside them.
    FISGroesse->SetPrecision(1);
    FISGroesse->SetMin(4.0);
    FISGroesse->SetMax(72.0);
    FISGroesse->SetIncrement(1.0);
    FSchriftRaster->addWidget(CBSArt, 0, 0);
    FSchriftRaster->addWidget(CoBSArt, 0, 1);
    FSchriftRaster->addWidget(CBSStyle, 1, 0);
    FSchriftRaster->addWidget(CoBSStyle, 1, 1);
    FSchriftRaster->addWidget(CBSFarbe, 2, 0);
    FSchriftRaster->addWidget(CoBSFarbe, 2, 1);
    FSchriftRaster->addWidget(CBSGroesse, 3, 0);
    FSchriftRaster->addWidget(FISGroesse, 3, 1);
    aussen->addWidget(GBSchrift);
    FSpalte->addWidget(GBAnzeigeAussen);
    // The stretch ends the column and keeps the groups at the top. Derived frames therefore insert
    // their own group at position 0 instead of appending it.
    FSpalte->addStretch(1);

    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);

    CoBHorzAusr->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CoBHorzAusr->currentIndex() < 0)
            return;
        // The horizontal alignment goes through a setter while the vertical one is a plain member,
        // because the text object can hold the horizontal one in more than one way. Laden() reads
        // it back with AktAlignmentH() accordingly.
        Text().SetHorzAlignment(StringAlignment(CoBHorzAusr->Value()));
        Changed();
    };
    CoBVertAusr->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CoBVertAusr->currentIndex() < 0)
            return;
        Text().FAlignmentV = StringAlignment(CoBVertAusr->Value());
        Changed();
    };
    // Button and direction are copied into each handler with rb = rb and richtung = richtung,
    // since the loop's bindings are gone by the time a click arrives.
    for (auto [rb, richtung] :
         {std::pair {RBNormal, trNormal}, std::pair {RBNachUnten, trNachUnten},
          std::pair {RBNachOben, trNachOben}})
        connect(rb, &QRadioButton::clicked, this, [this, rb = rb, richtung = richtung] {
            if (FUpdating || !FFeld)
                return;
            if (rb->isChecked())
                Text().FTextRichtung = richtung;
            // A click on the button that is already ticked changes nothing in the text but is
            // reported as well.
            Changed();
        });
    // Each row ties a tick box to the control it governs and to the font's setter for the matching
    // use flag, so that one handler serves all four. A further font attribute needs only another
    // row here, plus its lines in Laden().
    const std::array<std::tuple<TMyCheckBox *, QWidget *, void (TFontInfo::*)(bool)>, 4> ticks {
        {{CBSArt, CoBSArt, &TFontInfo::SetUseName},
         {CBSStyle, CoBSStyle, &TFontInfo::SetUseStyle},
         {CBSFarbe, CoBSFarbe, &TFontInfo::SetUseColor},
         {CBSGroesse, FISGroesse, &TFontInfo::SetUseSize}}};
    for (const auto &[cb, wert, setter] : ticks)
        connect(cb, &QCheckBox::clicked, this, [this, cb = cb, wert = wert, setter = setter] {
            // Done before the guard, so the value control follows its tick even when no field is
            // bound.
            SetControlEnabled(wert, cb->isChecked());
            if (FUpdating || !FFeld)
                return;
            (Font().*setter)(cb->isChecked());
            Changed();
        });
    CoBSArt->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CoBSArt->currentIndex() < 0)
            return;
        // The style chosen is kept for the new family, even where its list shows the first.
        const int32_t bits = CoBSStyle->currentIndex() >= 0 ? GetComboFontStyle(*CoBSStyle)
                                                            : FontStyleBits(Font().Style());
        // The style bits had to be read before this point, because FillStyles() empties the list
        // they come from.
        Font().SetName(CoBSArt->currentText());
        // Refilling the list can make it report a change. Without the flag, the style handler
        // could then store whichever item happens to be shown, instead of the style being carried
        // over.
        FUpdating = true;
        FillStyles(Font().Name(), bits);
        FUpdating = false;
        // The style is set again from the saved bits, not from the list. If bold was chosen and
        // the new family offers no bold, the list shows its first item while the font is still
        // given bold.
        Font().SetStyle(FontStylesFromBits(Font().Style(), bits));
        Changed();
    };
    CoBSStyle->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CoBSStyle->currentIndex() < 0)
            return;
        Font().SetStyle(FontStylesFromBits(Font().Style(), GetComboFontStyle(*CoBSStyle)));
        Changed();
    };
    CoBSFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        Font().SetColor(CoBSFarbe->GPColor());
        Changed();
    };
    FISGroesse->OnChangeValue = [this](QObject *) {
        // Three conditions must hold before the size is stored: it is not below the minimum, not
        // above the maximum, and FWerte counts it as new. FWerte received the loaded size through
        // Zeige() in Laden(), so a value that its Neu() does not accept leaves the font untouched.
        if (FUpdating || !FFeld || FISGroesse->Value() < FISGroesse->Min()
            || FISGroesse->Value() > FISGroesse->Max() || !FWerte.Neu(*FISGroesse))
            return;
        Font().SetSize(float(FISGroesse->Value()));
        Changed();
    };
}

void TFraKalNamen::FillStyles(const QString &Name, int32_t Bits)
{
    // Call this only with FUpdating set, as both callers do, since emptying and refilling the list
    // may trigger its change handler.
    CoBSStyle->clear();
    FillFontStyles(Name, CoBSStyle->Items());
    WaehleStyle(*CoBSStyle, Bits);
}

void TFraKalNamen::SetInfos(TFeldKalender *Feld)
{
    FFeld = Feld;
    // The new field is bound at once, but the controls go on showing the old values until the
    // frame appears. Several calls while hidden thus cost a single load, of the last field given.
    if (!isVisible()) {
        FMustUpdate = true;
        return;
    }
    Laden();
}

void TFraKalNamen::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        Laden();
}

void TFraKalNamen::Laden()
{
    // With no field there is nothing to load: the controls keep their last contents, and the
    // handlers do nothing while FFeld is null.
    if (!FFeld) {
        FMustUpdate = false;
        return;
    }
    FUpdating = true;
    try {
        // The derived frame's controls are filled under the same flag and the same catch, so
        // LadeEigene() needs neither a guard nor a null test of its own.
        LadeEigene();
        const TTextInfo &text = Text();
        // Qt does not let the ticked button of an auto-exclusive group be unticked directly. With
        // the exclusivity off, each button simply shows its comparison, and a direction matching
        // none of the three would leave all of them clear.
        for (TMyRadioButton *rb : {RBNormal, RBNachUnten, RBNachOben})
            rb->setAutoExclusive(false);
        RBNormal->setChecked(text.FTextRichtung == trNormal);
        RBNachUnten->setChecked(text.FTextRichtung == trNachUnten);
        RBNachOben->setChecked(text.FTextRichtung == trNachOben);
        for (TMyRadioButton *rb : {RBNormal, RBNachUnten, RBNachOben})
            rb->setAutoExclusive(true);
        // The alignment the text is drawn with, whichever model the text object uses.
        CoBHorzAusr->SetValue(int32_t(text.AktAlignmentH()));
        CoBVertAusr->SetValue(int32_t(text.FAlignmentV));
        const TFontInfo &font = Font();
        // A family missing from the list gives -1, so nothing is selected. The font keeps its
        // name, as the handler ignores a negative index.
        CoBSArt->setCurrentIndex(CoBSArt->Items().IndexOf(font.Name()));
        FillStyles(font.Name(), FontStyleBits(font.Style()));
        FWerte.Zeige(*FISGroesse, double(font.Size()));
        CoBSFarbe->SetGPColor(font.Color());
        CBSArt->setChecked(font.UseName());
        CBSStyle->setChecked(font.UseStyle());
        CBSFarbe->setChecked(font.UseColor());
        CBSGroesse->setChecked(font.UseSize());
        // setChecked() does not emit clicked(), so the handlers that couple ticks and value
        // controls do not run here and the enabling must be done explicitly. The values themselves
        // are loaded even when unused, ready for the tick to be set.
        SetControlEnabled(CoBSArt, font.UseName());
        SetControlEnabled(CoBSStyle, font.UseStyle());
        SetControlEnabled(CoBSFarbe, font.UseColor());
        SetControlEnabled(FISGroesse, font.UseSize());
    } catch (...) {
        // Cleared on failure too, otherwise the frame would ignore all later input. FMustUpdate is
        // not reached in that case, so a load postponed to showEvent() remains due.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    FMustUpdate = false;
}

void TFraKalNamen::Changed()
{
    // Called after the field has been written, so a listener already reads the new values from it.
    if (OnChanged)
        OnChanged(this);
}

// --- day numbers ---

TFraKalTagesdatum::TFraKalTagesdatum(QWidget *Parent)
    : TFraKalNamen(QStringLiteral("TagDa"),
                   QStringLiteral("Anzeige des Tagesdatum außerhalb der Tagesfelder:"),
                   Parent)
{
    setObjectName(QStringLiteral("FraKalTagesdatum"));
    GBTagDaAnzeige = NamenCtl<TOrvGroupBox>(this, QStringLiteral("GBTagDaAnzeige"));
    GBTagDaAnzeige->setTitle(QStringLiteral("Anzeige des Tagesdatum:"));
    auto *z = new QHBoxLayout(GBTagDaAnzeige);
    // The three items stand for the TTagFormat values 0, 1 and 2: choosing the form "09" stores
    // TTagFormat(1), and LadeEigene() turns that back into index 1.
    CobTagDaFormat
        = NamenListe(GBTagDaAnzeige, QStringLiteral("CobTagDaFormat"),
                     {"Zahl ohne Vornull (z.B. \"9\")", "Zahl mit Vornull (z.B. \"09\")   ",
                      "römische Zahl (z.B. \"IX\")"});
    z->addWidget(new QLabel(QStringLiteral("Format:"), GBTagDaAnzeige));
    z->addWidget(CobTagDaFormat, 1);
    FSpalte->insertWidget(0, GBTagDaAnzeige);
    CobTagDaFormat->OnChange = [this](QObject *) {
        if (Updating() || !FFeld || CobTagDaFormat->currentIndex() < 0)
            return;
        FFeld->FTagDaFormat = TTagFormat(CobTagDaFormat->currentIndex());
        Changed();
    };
}

TFontInfo &TFraKalTagesdatum::Font() const
{
    // FFeld is followed without a test. The base class calls this only after checking it, in the
    // handlers as well as in Laden(); a new caller must do the same.
    return FFeld->TagDaFontInfo();
}

TTextInfo &TFraKalTagesdatum::Text() const
{
    return FFeld->TagDaTextInfo();
}

void TFraKalTagesdatum::LadeEigene()
{
    CobTagDaFormat->setCurrentIndex(int(FFeld->FTagDaFormat));
}

// --- weekdays ---

TFraKalWochentage::TFraKalWochentage(QWidget *Parent)
    : TFraKalNamen(QStringLiteral("WoTag"),
                   QStringLiteral("Anzeige der Wochentage außerhalb der Tagesfelder:"),
                   Parent)
{
    setObjectName(QStringLiteral("FraKalWochentage"));
    GBWoTagAnzeige = NamenCtl<TOrvGroupBox>(this, QStringLiteral("GBWoTagAnzeige"));
    GBWoTagAnzeige->setTitle(QStringLiteral("Anzeige der Wochentage:"));
    auto *z = new QHBoxLayout(GBWoTagAnzeige);
    CoBWoTagFormat
        = NamenListe(GBWoTagAnzeige, QStringLiteral("CoBWoTagFormat"),
                     {"Kompletter Name", "nur 3 Zeichen", "nur 2 Zeichen", "nur 1 Zeichen"});
    CBWoTagGrossBst = NamenCheck(GBWoTagAnzeige, QStringLiteral("CBWoTagGrossBst"),
                                 QStringLiteral("In Großbuchstaben"));
    auto *label = new QLabel(QStringLiteral("&Format:"), GBWoTagAnzeige);
    // The buddy gives the ampersand in the caption its effect: the mnemonic on the F moves the
    // focus to the format list.
    label->setBuddy(CoBWoTagFormat);
    z->addWidget(label);
    z->addWidget(CoBWoTagFormat, 1);
    z->addWidget(CBWoTagGrossBst);
    FSpalte->insertWidget(0, GBWoTagAnzeige);

    // The Saturday and Sunday overrides beside the font's colour and style rows.
    CBWoTagSStyleSa
        = NamenCheck(GBSchrift, QStringLiteral("CBWoTagSStyleSa"), QStringLiteral("Samstag:"));
    CoBWoTagSStyleSa = NamenCtl<TDataComboBox>(GBSchrift, QStringLiteral("CoBWoTagSStyleSa"));
    CBWoTagSStyleSo
        = NamenCheck(GBSchrift, QStringLiteral("CBWoTagSStyleSo"), QStringLiteral("Sonntag:"));
    CoBWoTagSStyleSo = NamenCtl<TDataComboBox>(GBSchrift, QStringLiteral("CoBWoTagSStyleSo"));
    CBWoTagSFarbeSa
        = NamenCheck(GBSchrift, QStringLiteral("CBWoTagSFarbeSa"), QStringLiteral("Samstag:"));
    CoBWoTagSFarbeSa = NamenCtl<TOrvColorBox>(GBSchrift, QStringLiteral("CoBWoTagSFarbeSa"));
    CBWoTagSFarbeSo
        = NamenCheck(GBSchrift, QStringLiteral("CBWoTagSFarbeSo"), QStringLiteral("Sonntag:"));
    CoBWoTagSFarbeSo = NamenCtl<TOrvColorBox>(GBSchrift, QStringLiteral("CoBWoTagSFarbeSo"));
    // These two lists take the general style names instead of those of the chosen family, so they
    // need no refilling when the family changes. Each name keeps its data object, by which
    // WaehleStyle() finds the item for a stored style.
    for (TDataComboBox *box : {CoBWoTagSStyleSa, CoBWoTagSStyleSo}) {
        TStrings namen;
        FillFontStyleNames(namen);
        for (int32_t n = 0; n < namen.Count(); ++n)
            box->Items().AddObject(namen.Strings(n), namen.Objects(n));
    }
    for (TOrvColorBox *box : {CoBWoTagSFarbeSa, CoBWoTagSFarbeSo}) {
        box->setMinimumSize(100, 26);
        box->OnBtnClick = AskFrameColor;
    }
    // The base class uses columns 0 and 1 of this grid, with the style in row 1 and the colour in
    // row 2. The overrides continue those rows in columns 2 to 5, Saturday before Sunday; moving a
    // row in the base class means moving it here as well.
    FSchriftRaster->addWidget(CBWoTagSStyleSa, 1, 2);
    FSchriftRaster->addWidget(CoBWoTagSStyleSa, 1, 3);
    FSchriftRaster->addWidget(CBWoTagSStyleSo, 1, 4);
    FSchriftRaster->addWidget(CoBWoTagSStyleSo, 1, 5);
    FSchriftRaster->addWidget(CBWoTagSFarbeSa, 2, 2);
    FSchriftRaster->addWidget(CoBWoTagSFarbeSa, 2, 3);
    FSchriftRaster->addWidget(CBWoTagSFarbeSo, 2, 4);
    FSchriftRaster->addWidget(CoBWoTagSFarbeSo, 2, 5);

    CoBWoTagFormat->OnChange = [this](QObject *) {
        if (Updating() || !FFeld || CoBWoTagFormat->currentIndex() < 0)
            return;
        FFeld->FWoTagName = TWoTagName(CoBWoTagFormat->currentIndex());
        Changed();
    };
    connect(CBWoTagGrossBst, &QCheckBox::clicked, this, [this] {
        if (Updating() || !FFeld)
            return;
        FFeld->FWoTagGrossBst = CBWoTagGrossBst->isChecked();
        Changed();
    });
    // One pass per day wires the same four handlers. The control pointers and sa are captured by
    // value, and sa decides when a handler runs which of the field's two members it writes.
    for (bool sa : {true, false}) {
        TMyCheckBox *cbFarbe = sa ? CBWoTagSFarbeSa : CBWoTagSFarbeSo;
        TOrvColorBox *farbe = sa ? CoBWoTagSFarbeSa : CoBWoTagSFarbeSo;
        TMyCheckBox *cbStyle = sa ? CBWoTagSStyleSa : CBWoTagSStyleSo;
        TDataComboBox *style = sa ? CoBWoTagSStyleSa : CoBWoTagSStyleSo;
        connect(cbFarbe, &QCheckBox::clicked, this, [this, cbFarbe, farbe, sa] {
            // As with the font ticks in the base class, the colour box follows its tick before the
            // guard is tested.
            farbe->SetEnabled(cbFarbe->isChecked());
            if (Updating() || !FFeld)
                return;
            (sa ? FFeld->FWoTagSaColorUse : FFeld->FWoTagSoColorUse) = cbFarbe->isChecked();
            Changed();
        });
        farbe->OnChanged = [this, farbe, sa](QObject *) {
            if (Updating() || !FFeld)
                return;
            (sa ? FFeld->FWoTagSaColor : FFeld->FWoTagSoColor) = farbe->GPColor();
            Changed();
        };
        connect(cbStyle, &QCheckBox::clicked, this, [this, cbStyle, style, sa] {
            style->setEnabled(cbStyle->isChecked());
            if (Updating() || !FFeld)
                return;
            (sa ? FFeld->FWoTagSaStyleUse : FFeld->FWoTagSoStyleUse) = cbStyle->isChecked();
            Changed();
        });
        style->OnChange = [this, style, sa](QObject *) {
            if (Updating() || !FFeld || style->currentIndex() < 0)
                return;
            // This has to be a reference: the assignment in the next line must reach the field's
            // own style, not a copy.
            TFontStyles &ziel = sa ? FFeld->FWoTagSaStyle : FFeld->FWoTagSoStyle;
            ziel = FontStylesFromBits(ziel, GetComboFontStyle(*style));
            Changed();
        };
    }
}

TFontInfo &TFraKalWochentage::Font() const
{
    return FFeld->WoTagFontInfo();
}

TTextInfo &TFraKalWochentage::Text() const
{
    return FFeld->WoTagTextInfo();
}

void TFraKalWochentage::LadeEigene()
{
    CoBWoTagFormat->setCurrentIndex(int(FFeld->FWoTagName));
    CBWoTagGrossBst->setChecked(FFeld->FWoTagGrossBst);
    // Colours and styles are loaded even while their override is switched off, so the disabled
    // controls show what a tick would bring into use.
    CoBWoTagSFarbeSa->SetGPColor(FFeld->FWoTagSaColor);
    CoBWoTagSFarbeSa->SetEnabled(FFeld->FWoTagSaColorUse);
    CBWoTagSFarbeSa->setChecked(FFeld->FWoTagSaColorUse);
    CoBWoTagSFarbeSo->SetGPColor(FFeld->FWoTagSoColor);
    CoBWoTagSFarbeSo->SetEnabled(FFeld->FWoTagSoColorUse);
    CBWoTagSFarbeSo->setChecked(FFeld->FWoTagSoColorUse);
    // Stored bits that match no item show the first one; the field keeps its bits until the user
    // picks another style.
    WaehleStyle(*CoBWoTagSStyleSa, FontStyleBits(FFeld->FWoTagSaStyle));
    CoBWoTagSStyleSa->setEnabled(FFeld->FWoTagSaStyleUse);
    CBWoTagSStyleSa->setChecked(FFeld->FWoTagSaStyleUse);
    WaehleStyle(*CoBWoTagSStyleSo, FontStyleBits(FFeld->FWoTagSoStyle));
    CoBWoTagSStyleSo->setEnabled(FFeld->FWoTagSoStyleUse);
    CBWoTagSStyleSo->setChecked(FFeld->FWoTagSoStyleUse);
}

// --- calendar weeks ---

TFraKalKalenderWochen::TFraKalKalenderWochen(QWidget *Parent)
    : TFraKalNamen(QStringLiteral("KW"),
                   QStringLiteral("Anzeige der Kalenderwochen außerhalb der Tagesfelder:"),
                   Parent)
{
    // The weeks have no format of their own, so this frame adds no controls and only supplies the
    // font and text objects.
    setObjectName(QStringLiteral("FraKalKalenderWochen"));
}

TFontInfo &TFraKalKalenderWochen::Font() const
{
    return FFeld->KWFontInfo();
}

TTextInfo &TFraKalKalenderWochen::Text() const
{
    return FFeld->KWTextInfo();
}

// --- month names ---

TFraKalMonatsnamen::TFraKalMonatsnamen(QWidget *Parent)
    : TFraKalNamen(QStringLiteral("Monat"), QStringLiteral("Anzeige von Monatsnamen:"), Parent)
{
    setObjectName(QStringLiteral("FraKalMonatsnamen"));
    GBMonatAnzeige = NamenCtl<TOrvGroupBox>(this, QStringLiteral("GBMonatAnzeige"));
    GBMonatAnzeige->setTitle(QStringLiteral("Anzeige der Monate:"));
    auto *s = new QVBoxLayout(GBMonatAnzeige);
    // The seven items stand for the TMonatFormat values 0 to 6 in this order; choosing the form
    // "03", for instance, stores TMonatFormat(3).
    CoBMonatFormat = NamenListe(GBMonatAnzeige, QStringLiteral("CoBMonatFormat"),
                                {"Monatsname (z.B. \"März\")", "Zahl (z.B. \"3\")",
                                 "Zahl mit Punkt (z.B. \"3.\")", "Zahl (z.B. \"03\")",
                                 "Zahl mit Punkt (z.B. \"03.\")", "römische Zahl (z.B. \"III\")",
                                 "römische Zahl mit Punkt (z.B. \"III.\")"});
    auto *z = NamenZeile(s);
    z->addWidget(new QLabel(QStringLiteral("Format:"), GBMonatAnzeige));
    z->addWidget(CoBMonatFormat, 1);
    // The options for a written-out name sit on a panel of their own, so one SetEnabled() call
    // switches list, tick box and label together.
    PnMonatName = NamenCtl<TOrvPanel>(GBMonatAnzeige, QStringLiteral("PnMonatName"));
    PnMonatName->BevelOuter = bvNone;
    auto *n = new QHBoxLayout(PnMonatName);
    n->setContentsMargins(0, 0, 0, 0);
    CoBMonatName = NamenListe(
        PnMonatName, QStringLiteral("CoBMonatName"),
        {"Komplett", "nur ersten 3 Zeichen", "nur ersten 2 Zeichen", "nur erstes Zeichen"});
    CBMonatGrossBst = NamenCheck(PnMonatName, QStringLiteral("CBMonatGrossBst"),
                                 QStringLiteral("In Großbuchstaben"));
    n->addWidget(new QLabel(QStringLiteral("Name:"), PnMonatName));
    n->addWidget(CoBMonatName, 1);
    n->addWidget(CBMonatGrossBst);
    s->addWidget(PnMonatName);
    FSpalte->insertWidget(0, GBMonatAnzeige);

    CoBMonatFormat->OnChange = [this](QObject *) {
        if (Updating() || !FFeld || CoBMonatFormat->currentIndex() < 0)
            return;
        FFeld->FMonatFormat = TMonatFormat(CoBMonatFormat->currentIndex());
        // Length and capitals only matter when the month is written as a name. Another format
        // disables the panel but leaves FMonatName and FMonatGrossBst stored, so returning to the
        // name brings the earlier choice back.
        PnMonatName->SetEnabled(FFeld->FMonatFormat == mfName);
        Changed();
    };
    CoBMonatName->OnChange = [this](QObject *) {
        if (Updating() || !FFeld || CoBMonatName->currentIndex() < 0)
            return;
        FFeld->FMonatName = TMonatName(CoBMonatName->currentIndex());
        Changed();
    };
    connect(CBMonatGrossBst, &QCheckBox::clicked, this, [this] {
        if (Updating() || !FFeld)
            return;
        FFeld->FMonatGrossBst = CBMonatGrossBst->isChecked();
        Changed();
    });
}

TFontInfo &TFraKalMonatsnamen::Font() const
{
    return FFeld->MonatFontInfo();
}

TTextInfo &TFraKalMonatsnamen::Text() const
{
    return FFeld->MonatTextInfo();
}

void TFraKalMonatsnamen::LadeEigene()
{
    CoBMonatFormat->setCurrentIndex(int(FFeld->FMonatFormat));
    CBMonatGrossBst->setChecked(FFeld->FMonatGrossBst);
    CoBMonatName->setCurrentIndex(int(FFeld->FMonatName));
    // Repeats the rule from the format handler, which returns early while loading and so cannot
    // set the panel's state itself.
    PnMonatName->SetEnabled(FFeld->FMonatFormat == mfName);
}

} // namespace opv
