/*
 * Supplies building blocks for planner pages: a scrolling page with a number input, a heading
 * group, a delay timer, and editors for a font and a fill. SetFont and SetFill point the editors
 * at an object owned elsewhere; user changes go straight into it, and OnChanged then tells the
 * host. While values are loaded FUpdating is set, so that the handlers do not write them back. The
 * object must stay alive until another one or nullptr is set.
 */
#include "dialogs/fields/PlanerSchrift.h"

#include "base/SortList.h"
#include "controls/AppInterface.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "dialogs/fields/FuellVorschau.h"
#include "graphics/FontStuff.h"
#include "props/FrameHelpers.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace opv {

namespace {

// Hands out a reference to the shared editor function, so each call sees what is registered at
// that moment.
const TDlgFuellungExecute &StandardFuellungEditor()
{
    return TFraFuellung3::StandardDlgFuellungExecute();
}

QCheckBox *NamedCheck(const QString &Caption, const QString &Name, QWidget *Parent)
{
    auto *box = new QCheckBox(Caption, Parent);
    box->setObjectName(Name);
    return box;
}

} // namespace

// Frame must not have a layout yet, since Qt installs only one per widget. The returned pointers
// are for access only; the widgets belong to Frame through their parents.
TPlanerSeite BauePlanerSeite(QWidget *Frame,
                             const QString &ScrollName,
                             const QString &InnenName,
                             const QString &NummerCaption,
                             const QString &NummerName)
{
    TPlanerSeite s;
    auto *haupt = new QVBoxLayout(Frame);
    haupt->setContentsMargins(0, 0, 0, 0);
    s.Scroll = new QScrollArea(Frame);
    s.Scroll->setObjectName(ScrollName);
    // Lets the inner widget grow with the visible area instead of staying at its own size hint.
    s.Scroll->setWidgetResizable(true);
    s.Scroll->setFrameShape(QFrame::NoFrame);
    haupt->addWidget(s.Scroll);
    s.Innen = new QWidget(s.Scroll);
    s.Innen->setObjectName(InnenName);
    s.Scroll->setWidget(s.Innen);
    s.Spalte = new QVBoxLayout(s.Innen);
    s.Spalte->setContentsMargins(4, 4, 4, 4);

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(NummerCaption, s.Innen));
    s.Nummer = new TIntInput(s.Innen);
    s.Nummer->setObjectName(NummerName);
    // The range starts as 1 to 1, so the input cannot leave 1 until the caller raises the maximum.
    s.Nummer->SetMin(1);
    s.Nummer->SetMax(1);
    s.Nummer->SetValue(1);
    s.Nummer->setFixedSize(70, 24);
    kopf->addWidget(s.Nummer);
    kopf->addStretch(1);
    s.Spalte->addLayout(kopf);
    return s;
}

// Both editors get the same prefix and still end up with distinct object names: "Titel" gives
// GBTitelSchrift and PnTitelFuellung. They are empty at first; the caller must supply font and
// fill through SetFont and SetFill and attach OnChanged.
TPlanerKopf BauePlanerKopf(QWidget *Parent,
                           const QString &Titel,
                           const QString &BoxName,
                           const QString &TextName,
                           const QString &Prefix,
                           const QString &FuellCaption)
{
    TPlanerKopf k;
    k.Box = new QGroupBox(Titel, Parent);
    k.Box->setObjectName(BoxName);
    auto *spalte = new QVBoxLayout(k.Box);
    auto *textZeile = new QHBoxLayout;
    textZeile->addWidget(new QLabel(QStringLiteral("Text:"), k.Box));
    k.Text = new QLineEdit(k.Box);
    k.Text->setObjectName(TextName);
    textZeile->addWidget(k.Text, 1);
    spalte->addLayout(textZeile);
    k.Schrift = new TPlanerSchrift(Prefix, k.Box);
    spalte->addWidget(k.Schrift);
    k.Fuellung = new TPlanerFuellung(FuellCaption, Prefix, k.Box);
    spalte->addWidget(k.Fuellung);
    return k;
}

// The timer is returned stopped. Each start() begins the 500 ms again, so a burst of edits leads
// to one run: starts at 0, 200 and 400 ms call Ablauf once, at about 900 ms. Owner is also the
// connection's context, so nothing is called after it is gone.
QTimer *PlanerTextTimer(QObject *Owner, const std::function<void()> &Ablauf)
{
    auto *timer = new QTimer(Owner);
    timer->setObjectName(QStringLiteral("TimerText"));
    timer->setInterval(500);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, Owner, Ablauf);
    return timer;
}

// Bold counts 1 and italic 2, so bold italic gives 3. Other styles are not carried in the number,
// which is why the way back needs the old set.
int32_t FontStyleBits(TFontStyles Styles)
{
    return (Styles.Contains(fsBold) ? 1 : 0) | (Styles.Contains(fsItalic) ? 2 : 0);
}

// Replaces just bold and italic: bits 2 on a bold set clears bold and sets italic, and any other
// style in Old survives.
TFontStyles FontStylesFromBits(TFontStyles Old, int32_t Bits)
{
    Old.Set(fsBold, (Bits & 1) != 0);
    Old.Set(fsItalic, (Bits & 2) != 0);
    return Old;
}

TPlanerSchrift::TPlanerSchrift(const QString &Prefix, QWidget *Parent)
    : QGroupBox(QStringLiteral("Schrift:"), Parent)
{
    setObjectName(QStringLiteral("GB%1Schrift").arg(Prefix));
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(6, 4, 6, 6);
    raster->setSpacing(3);
    CBArt = NamedCheck(QStringLiteral("Art:"), QStringLiteral("CB%1Art").arg(Prefix), this);
    CoBArt = new TDataComboBox(this);
    CoBArt->setObjectName(QStringLiteral("CoB%1Art").arg(Prefix));
    CoBArt->SetDropDownCount(12);
    const TStrings &namen = FontNameList();
    for (int32_t i = 0; i < namen.Count(); ++i)
        CoBArt->Items().Add(namen.Strings(i));
    CBGroesse
        = NamedCheck(QStringLiteral("Größe:"), QStringLiteral("CB%1Groesse").arg(Prefix), this);
    FIGroesse = new TFloatInput(this);
    FIGroesse->setObjectName(QStringLiteral("FI%1Groesse").arg(Prefix));
    FIGroesse->SetPrecision(1);
    // SetFont clamps to this same range, so changing the limits also changes which loaded sizes
    // are shown as they are.
    FIGroesse->SetMin(4.0);
    FIGroesse->SetMax(72.0);
    FIGroesse->SetIncrement(1.0);
    FIGroesse->SetValue(10.0);
    CBSchnitt
        = NamedCheck(QStringLiteral("Schnitt:"), QStringLiteral("CB%1Schnitt").arg(Prefix), this);
    CoBSchnitt = new TDataComboBox(this);
    CoBSchnitt->setObjectName(QStringLiteral("CoB%1Schnitt").arg(Prefix));
    CBFarbe = NamedCheck(QStringLiteral("Farbe:"), QStringLiteral("CB%1Farbe").arg(Prefix), this);
    CBoxFarbe = new TOrvColorBox(this);
    CBoxFarbe->setObjectName(QStringLiteral("CBox%1Farbe").arg(Prefix));
    CBoxFarbe->setMinimumSize(120, 28);
    CBoxFarbe->OnBtnClick = AskFrameColor;
    raster->addWidget(CBArt, 0, 0);
    raster->addWidget(CoBArt, 0, 1);
    raster->addWidget(CBGroesse, 1, 0);
    raster->addWidget(FIGroesse, 1, 1);
    raster->addWidget(CBSchnitt, 2, 0);
    raster->addWidget(CoBSchnitt, 2, 1);
    raster->addWidget(CBFarbe, 3, 0);
    raster->addWidget(CBoxFarbe, 3, 1);

    // Pairs each tick box with the setter of its use flag, so that one handler serves all four.
    const std::pair<QCheckBox *, void (TFontInfo::*)(bool)> ticks[]
        = {{CBArt, &TFontInfo::SetUseName},
           {CBGroesse, &TFontInfo::SetUseSize},
           {CBSchnitt, &TFontInfo::SetUseStyle},
           {CBFarbe, &TFontInfo::SetUseColor}};
    // clicked is emitted for user actions but not for setChecked, so loading a font does not get
    // here. The enabled state is refreshed before the checks because it must follow the ticks even
    // with no font set.
    for (const auto &[box, setter] : ticks)
        connect(box, &QCheckBox::clicked, this, [this, box = box, setter = setter] {
            UpdateEnabled();
            if (FUpdating || !FFont)
                return;
            (FFont->*setter)(box->isChecked());
            Changed();
        });
    CoBArt->OnChange = [this](QObject *) {
        if (FUpdating || !FFont || CoBArt->currentIndex() < 0)
            return;
        const QString name = CoBArt->currentText();
        FFont->SetName(name);
        // The style list follows the font and keeps its style where the font has it.
        FUpdating = true;
        // Refilling the style list can raise its own change event; FUpdating keeps that handler
        // from storing a half-built state.
        FillStyles(name, FontStyleBits(FFont->Style()));
        FUpdating = false;
        // The style is read back from the refilled list, so the font stores what the list now
        // shows. One Changed call then covers both name and style.
        FFont->SetStyle(FontStylesFromBits(FFont->Style(), GetComboFontStyle(*CoBSchnitt)));
        Changed();
    };
    CoBSchnitt->OnChange = [this](QObject *) {
        if (FUpdating || !FFont || CoBSchnitt->currentIndex() < 0)
            return;
        FFont->SetStyle(FontStylesFromBits(FFont->Style(), GetComboFontStyle(*CoBSchnitt)));
        Changed();
    };
    FIGroesse->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFont)
            return;
        const double wert = FIGroesse->Value();
        // A size held to the input when loaded is written back only when the user changes it.
        if (wert < FIGroesse->Min() || wert > FIGroesse->Max() || wert == FGezeigteGroesse)
            return;
        // Remembered so that a repeated event with the same value does not report a change again.
        FGezeigteGroesse = wert;
        FFont->SetSize(float(wert));
        Changed();
    };
    CBoxFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFont)
            return;
        FFont->SetColor(CBoxFarbe->GPColor());
        Changed();
    };
    UpdateEnabled();
}

// Callers set FUpdating first, since emptying and refilling the list would otherwise count as a
// user's choice.
void TPlanerSchrift::FillStyles(const QString &Name, int32_t Bits)
{
    CoBSchnitt->clear();
    FillFontStyles(Name, CoBSchnitt->Items());
    SetComboFontStyle(*CoBSchnitt, Bits);
}

// With nullptr the controls keep what they last showed, but each handler stops at its FFont check
// and writes nothing.
void TPlanerSchrift::SetFont(TFontInfo *Font)
{
    FFont = Font;
    FUpdating = true;
    if (Font) {
        CBArt->setChecked(Font->UseName());
        CoBArt->setCurrentIndex(CoBArt->Items().IndexOf(Font->Name()));
        CBGroesse->setChecked(Font->UseSize());
        // Only the display is held to the range: a font of size 90 shows 72 and stays 90, because
        // the size handler ignores a value equal to FGezeigteGroesse.
        FGezeigteGroesse = std::clamp(double(Font->Size()), FIGroesse->Min(), FIGroesse->Max());
        FIGroesse->SetValue(FGezeigteGroesse);
        CBSchnitt->setChecked(Font->UseStyle());
        FillStyles(Font->Name(), FontStyleBits(Font->Style()));
        CBFarbe->setChecked(Font->UseColor());
        CBoxFarbe->SetGPColor(Font->Color());
    }
    FUpdating = false;
    UpdateEnabled();
}

// Looks at the ticks alone. Unticking greys the input out but leaves the font's stored value as it
// is, so ticking again brings it back.
void TPlanerSchrift::UpdateEnabled()
{
    CoBArt->setEnabled(CBArt->isChecked());
    FIGroesse->setEnabled(CBGroesse->isChecked());
    CoBSchnitt->setEnabled(CBSchnitt->isChecked());
    CBoxFarbe->SetEnabled(CBFarbe->isChecked());
}

void TPlanerSchrift::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

TPlanerFuellung::TPlanerFuellung(const QString &Caption, const QString &Prefix, QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("Pn%1Fuellung").arg(Prefix));
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    CBFuellen = NamedCheck(Caption, QStringLiteral("CB%1Fuellen").arg(Prefix), this);
    FVorschau = new TFuellVorschau(this, Prefix + QStringLiteral("Fuellung"),
                                   QStringLiteral("Pn%1Vorschau").arg(Prefix));
    // The source is a function that reads FFill when called, not a copy of the pointer, so it
    // follows later SetFill calls.
    FVorschau->SetQuelle([this] { return FFill; });
    PnVorschau = FVorschau->PBVorschau;
    PnVorschau->setMinimumSize(80, 26);
    BtnFuellung = FVorschau->BtnFuellung;
    BtnFuellung->setFixedSize(32, 26);
    FVorschau->OnChanged = [this](QObject *) {
        if (OnChanged)
            OnChanged(this);
    };
    zeile->addWidget(CBFuellen);
    zeile->addWidget(FVorschau, 1);
    // The preview follows the tick even without a fill; only storing and reporting need one.
    connect(CBFuellen, &QCheckBox::clicked, this, [this] {
        PnVorschau->setEnabled(CBFuellen->isChecked());
        PnVorschau->update();
        if (FUpdating || !FFill)
            return;
        FFill->SetDoFill(CBFuellen->isChecked());
        if (OnChanged)
            OnChanged(this);
    });
    // Stays off until SetFill brings a fill to edit.
    BtnFuellung->setEnabled(false);
}

// Loads the tick from Fill, with nullptr counting as not filled. Bereich is passed on to the
// preview along with the source, which is why the source is set again here.
void TPlanerFuellung::SetFill(TFillInfo *Fill, TLayoutBereich *Bereich)
{
    FFill = Fill;
    FUpdating = true;
    CBFuellen->setChecked(Fill && Fill->DoFill());
    FUpdating = false;
    PnVorschau->setEnabled(CBFuellen->isChecked());
    FVorschau->SetQuelle([this] { return FFill; }, Bereich);
    // Needs a fill and a registered editor. The editor is checked only at this point, so one
    // registered later takes effect with the next SetFill.
    BtnFuellung->setEnabled(Fill && StandardFuellungEditor());
}

} // namespace opv
