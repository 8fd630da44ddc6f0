/*
 * Builds the barcode dialog's controls and carries values between them and the field in FOrgFeld,
 * in both directions. LoadFrames and LoadControls copy the field into the controls; the handlers
 * connected in MakeStrichcodeTab write an edit straight back through the field's setters and then
 * call Refresh, which reports it through Changed. Those handlers do nothing while FUpdating is
 * set, so filling the controls does not count as editing. Typing in EdtText is the exception to
 * the immediate report: it goes through Timer1, which has to be stopped whenever the field is
 * loaded or released. RegisterFeldStrichcodeDlg ties the dialog to its field type.
 */
#include "dialogs/fields/OPV_FeldStrichcodeDlg.h"

#include "base/Rounding.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/LayoutBasis.h"
#include "fields/OPV_FeldStrichcode.h"
#include "props/FeldDialoge.h"
#include "props/FrameEingaben.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_Schrift.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace opv {

namespace {

// The object name repeats the member's name, so a control can be found by it among its parent's
// children. The parent owns the control and deletes it.
template<class T> T *ScCtl(QWidget *Parent, const char *Name)
{
    auto *w = new T(Parent);
    w->setObjectName(QLatin1String(Name));
    return w;
}

// Distances are shown in millimetres from 0.0 to 100.0 with one decimal, while the field stores
// tenths. The step of 0.1 is therefore the smallest change the field can hold.
TFloatInput *ScMm(QWidget *Parent, const char *Name)
{
    auto *fi = ScCtl<TFloatInput>(Parent, Name);
    fi->SetPrecision(1);
    fi->SetMin(0.0);
    fi->SetMax(100.0);
    fi->SetIncrement(0.1);
    fi->setMinimumSize(70, 24);
    return fi;
}

// Each entry also carries its position as its object value, so the second text gets 1. The
// handlers work with the item index and cast it to an enum, which makes the order of the texts
// part of the data: inserting or sorting entries would change what an index means.
void ScFuelle(TDataComboBox &Box, std::initializer_list<const char *> Texte)
{
    intptr_t wert = 0;
    for (const char *text : Texte)
        Box.Items().AddObject(QString::fromUtf8(text), reinterpret_cast<void *>(wert++));
}

// Takes either a stored barcode type or an item index of CBBarcodeType, since both use the same
// numbering.
bool ScIstEAN(int32_t Art)
{
    return Art == btEAN13 || Art == btEAN8;
}

} // namespace

// One state object for the whole class, built on first use. It is static because the constructor
// passes it to the base before any member of the dialog exists.
TFeldDlgStand &TDlgFeldStrichcode::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldStrichcode &TDlgFeldStrichcode::Instance()
{
    return FeldDlgInstanz<TDlgFeldStrichcode>();
}

// The tabs are added in the order of the enum TabStrichcode, TabSchrift, TabLage, because
// PrepareTabs addresses a tab by that number. The frames have to exist before AddTab receives
// them, and the tab menu is built once all the tabs are there.
TDlgFeldStrichcode::TDlgFeldStrichcode()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Strichcode-Feldes:"), 200, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldStrichcode"));
    MakeStrichcodeTab();
    FraSchrift = new TFraSchrift(this);
    FFraSchriftBereich = FraSchrift;
    MakeLage(true);
    AddTab(QStringLiteral("Eigenschaften des Strichcodes"), 17, 200, {TSStrichcode});
    AddTab(QStringLiteral("Schrift"), 270, 8, {FraSchrift});
    AddTab(QStringLiteral("Lage + Größe des Feldes"), 267, 2, {FFraLageGroesse});
    BuildTabMenu();

    // Only the choice between own and parent font is written here, and not while the dialog is
    // loading. The frame has the addresses of the field's two fonts from LoadFrames.
    FraSchrift->OnChange = [this](QObject *) {
        if (auto *feld = dynamic_cast<TFeldStrichcode *>(FOrgFeld); feld && !FUpdating)
            feld->SetUseParentFont(FraSchrift->AktUseParentFont());
        Refresh();
    };
    FraSchrift->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    // The position frame's area change gives the font frame the new area's font.
    FFraLageGroesse->OnBereichChanged
        = [this, basis = FFraLageGroesse->OnBereichChanged](TLayoutBereich *Bereich) {
              // The handler installed earlier is copied into basis and runs first, so replacing
              // OnBereichChanged does not lose it. The area is then read from the field and not
              // from the parameter, which gives the font of whatever area the field has by now.
              if (basis)
                  basis(Bereich);
              if (!FUpdating && FOrgFeld && FOrgFeld->Bereich())
                  FraSchrift->UpdateParentFont(
                      const_cast<TFontInfo *>(&FOrgFeld->Bereich()->GetCurrentFontInfo()));
          };
}

void TDlgFeldStrichcode::MakeStrichcodeTab()
{
    TSStrichcode = new QWidget(this);
    TSStrichcode->setObjectName(QStringLiteral("TSStrichcode"));
    auto *spalte = new QVBoxLayout(TSStrichcode);
    spalte->setContentsMargins(4, 4, 4, 4);

    GBText = ScCtl<TOrvGroupBox>(TSStrichcode, "GBText");
    GBText->setTitle(QStringLiteral("Text:"));
    auto *t = new QGridLayout(GBText);
    EdtText = ScCtl<QLineEdit>(GBText, "EdtText");
    EdtText->setMinimumWidth(340);
    t->addWidget(EdtText, 0, 0, 1, 2);
    t->addWidget(new QLabel(QStringLiteral("Strichcode-Art:"), GBText), 1, 0);
    CBBarcodeType = ScCtl<TDataComboBox>(GBText, "CBBarcodeType");
    // The item index is cast directly to TBarcodeType, and LoadControls sets it from the stored
    // type. The first two entries have to stay the EAN types, or ScIstEAN would pick the wrong
    // notebook page.
    ScFuelle(*CBBarcodeType,
             {"EAN-Code 13", "EAN-Code 8", "2 of 5 Industrial ", "2 of 5 Interleaved", "Code 39",
              "Code 39 Extended", "Code 128 Charset B", "Code 128 Charset C",
              "Code 128 Charset B, bei nur Ziffern autom. Charset C"});
    t->addWidget(CBBarcodeType, 1, 1);
    spalte->addWidget(GBText);

    GBStrichcode = ScCtl<TOrvGroupBox>(TSStrichcode, "GBStrichcode");
    GBStrichcode->setTitle(QStringLiteral("Strichcode:"));
    auto *s = new QGridLayout(GBStrichcode);
    s->addWidget(new QLabel(QStringLiteral("Abstand zum Feld-Rand, horiz.:"), GBStrichcode), 0, 0);
    FIHorzAbstand = ScMm(GBStrichcode, "FIHorzAbstand");
    s->addWidget(FIHorzAbstand, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("mm"), GBStrichcode), 0, 2);
    s->addWidget(new QLabel(QStringLiteral("vert.:"), GBStrichcode), 0, 3);
    FIVertAbstand = ScMm(GBStrichcode, "FIVertAbstand");
    s->addWidget(FIVertAbstand, 0, 4);
    s->addWidget(new QLabel(QStringLiteral("mm"), GBStrichcode), 0, 5);
    CBOhneBlanks = ScCtl<TMyCheckBox>(GBStrichcode, "CBOhneBlanks");
    CBOhneBlanks->setText(QStringLiteral("Ohne Leerzeichen"));
    s->addWidget(CBOhneBlanks, 1, 0, 1, 6);
    s->addWidget(new QLabel(QStringLiteral("Ohne die folgenden Zeichen:"), GBStrichcode), 2, 0);
    EdtOhneTrenner = ScCtl<QLineEdit>(GBStrichcode, "EdtOhneTrenner");
    s->addWidget(EdtOhneTrenner, 2, 1, 1, 5);
    s->addWidget(new QLabel(QStringLiteral("Strichcode:"), GBStrichcode), 3, 0);
    CBBarColor = ScCtl<TOrvColorBox>(GBStrichcode, "CBBarColor");
    CBBarColor->setMinimumSize(100, 26);
    s->addWidget(CBBarColor, 3, 1, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Hintergrund:"), GBStrichcode), 4, 0);
    CBBackColor = ScCtl<TOrvColorBox>(GBStrichcode, "CBBackColor");
    CBBackColor->setMinimumSize(100, 26);
    s->addWidget(CBBackColor, 4, 1, 1, 2);
    spalte->addWidget(GBStrichcode);

    // Two pages share this space: the plain text settings for ordinary codes and the height
    // settings for EAN codes. They are added in the order of SeiteNormal and SeiteEAN, which serve
    // as page numbers.
    Notebook1 = ScCtl<QStackedWidget>(TSStrichcode, "Notebook1");
    auto *normal = new QWidget(Notebook1);
    normal->setObjectName(QStringLiteral("Normal"));
    auto *n = new QVBoxLayout(normal);
    n->setContentsMargins(0, 0, 0, 0);
    GBKlartext = ScCtl<TOrvGroupBox>(normal, "GBKlartext");
    GBKlartext->setTitle(QStringLiteral("Klartext-Zeile:"));
    auto *k = new QGridLayout(GBKlartext);
    CBTextAusgeben = ScCtl<TMyCheckBox>(GBKlartext, "CBTextAusgeben");
    CBTextAusgeben->setText(QStringLiteral("ausgeben:"));
    k->addWidget(CBTextAusgeben, 0, 0);
    PnKlartext = ScCtl<QWidget>(GBKlartext, "PnKlartext");
    auto *p = new QGridLayout(PnKlartext);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(new QLabel(QStringLiteral("Horiz. Ausrichtung:"), PnKlartext), 0, 0);
    CBTextHorzAusr = ScCtl<TDataComboBox>(PnKlartext, "CBTextHorzAusr");
    // Beginning, end, middle is the order of the TAlignment values 0, 1 and 2. Putting the middle
    // between the other two would swap the meaning of the last two entries.
    ScFuelle(
        *CBTextHorzAusr,
        {"Am Beginn des Strichcodes", "Am Ende des Strichcodes", "In der Mitte des Strichcodes"});
    p->addWidget(CBTextHorzAusr, 0, 1, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Vert. Abstand:"), PnKlartext), 1, 0);
    FIVertTextAbst = ScMm(PnKlartext, "FIVertTextAbst");
    p->addWidget(FIVertTextAbst, 1, 1);
    RBTextOben = ScCtl<TMyRadioButton>(PnKlartext, "RBTextOben");
    RBTextOben->setText(QStringLiteral("oberhalb"));
    RBTextUnten = ScCtl<TMyRadioButton>(PnKlartext, "RBTextUnten");
    RBTextUnten->setText(QStringLiteral("unterhalb"));
    p->addWidget(RBTextOben, 1, 2);
    p->addWidget(RBTextUnten, 1, 3);
    k->addWidget(PnKlartext, 1, 0);
    n->addWidget(GBKlartext);
    Notebook1->addWidget(normal);
    auto *ean = new QWidget(Notebook1);
    ean->setObjectName(QStringLiteral("EAN"));
    auto *e = new QGridLayout(ean);
    CBEANNormHoehe = ScCtl<TMyCheckBox>(ean, "CBEANNormHoehe");
    CBEANNormHoehe->setText(QStringLiteral("Normhöhe"));
    e->addWidget(CBEANNormHoehe, 0, 0, 1, 2);
    LbEANVertLage = ScCtl<QLabel>(ean, "LbEANVertLage");
    LbEANVertLage->setText(QStringLiteral("Vert. Ausrichtung:"));
    e->addWidget(LbEANVertLage, 1, 0);
    CBEANVertLage = ScCtl<TDataComboBox>(ean, "CBEANVertLage");
    ScFuelle(*CBEANVertLage, {"Oben", "Mittig", "Unten"});
    e->addWidget(CBEANVertLage, 1, 1);
    e->setRowStretch(2, 1);
    Notebook1->addWidget(ean);
    spalte->addWidget(Notebook1);
    spalte->addStretch(1);
    TSStrichcode->adjustSize();

    AnswerRangeErrors(TSStrichcode, MakeRangeErrorDialog(TSStrichcode));
    // Single shot, so one pause gives one redraw. Each key restarts the 500 ms: keys at 0, 200 and
    // 400 ms lead to a single Refresh at about 900 ms.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Refresh(); });

    // Looks the field up at the moment of the edit, because the dialog and its handlers outlast a
    // single opening. It yields null while FUpdating is set or when FOrgFeld is no barcode field,
    // and each handler then leaves the data alone.
    const auto feld = [this]() -> TFeldStrichcode * {
        return FUpdating ? nullptr : dynamic_cast<TFeldStrichcode *>(FOrgFeld);
    };
    // textChanged also fires when LoadControls calls setText with a different text, so the
    // FUpdating check in feld() is what keeps loading from being taken for typing.
    connect(EdtText, &QLineEdit::textChanged, this, [this, feld] {
        TFeldStrichcode *f = feld();
        if (!f)
            return;
        // Each key only stores the text; the page follows once typing pauses.
        Timer1->stop();
        f->SetText(EdtText->text());
        f->FreeShowBitmap();
        Timer1->start();
    });
    CBBarcodeType->OnChange = [this, feld](QObject *) {
        TFeldStrichcode *f = feld();
        if (!f || CBBarcodeType->ItemIndex() < 0)
            return;
        // The type is stored before the page is switched and the redraw reported, so both already
        // match the new symbology. An index below 0 means no selection and was turned away above.
        f->SetBarcodeType(TBarcodeType(CBBarcodeType->ItemIndex()));
        Notebook1->setCurrentIndex(ScIstEAN(CBBarcodeType->ItemIndex()) ? SeiteEAN : SeiteNormal);
        Refresh();
    };
    // Ties one input to one setter of the field. The handler copies both, as this helper and its
    // parameters are gone when the handler runs.
    const auto mm = [this, feld](TFloatInput *Input, void (TFeldStrichcode::*Setter)(float)) {
        Input->OnChangeValue = [this, feld, Input, Setter](QObject *) {
            TFeldStrichcode *f = feld();
            // A value outside the input's limits is not stored, so the field keeps its last valid
            // distance while something like 250 stands in the input.
            if (!f || Input->Value() < Input->Min() || Input->Value() > Input->Max())
                return;
            // Whole tenths of a millimetre: 2,3 mm are 23, not 22.
            (f->*Setter)(float(Round(Input->Value() * 10.0)));
            Refresh();
        };
    };
    mm(FIHorzAbstand, &TFeldStrichcode::SetHorzAbstand);
    mm(FIVertAbstand, &TFeldStrichcode::SetVertAbstand);
    mm(FIVertTextAbst, &TFeldStrichcode::SetTextAbstand);
    // clicked fires for the user only and not for setChecked, so loading the box does not lead
    // here.
    connect(CBOhneBlanks, &QCheckBox::clicked, this, [this, feld] {
        if (TFeldStrichcode *f = feld()) {
            f->SetOhneBlanks(CBOhneBlanks->isChecked());
            Refresh();
        }
    });
    // textEdited leaves out setText, unlike the textChanged used for EdtText. Blanks at either end
    // are dropped from the stored value but stay in the edit: typing a hyphen and a blank stores
    // the hyphen alone. Each key redraws at once, without the timer.
    connect(EdtOhneTrenner, &QLineEdit::textEdited, this, [this, feld] {
        if (TFeldStrichcode *f = feld()) {
            f->SetOhneTrenner(EdtOhneTrenner->text().trimmed());
            Refresh();
        }
    });
    // The alignment can only be chosen while the standard height is on. The enabling follows the
    // box even when there is no field to write to.
    connect(CBEANNormHoehe, &QCheckBox::clicked, this, [this, feld] {
        LbEANVertLage->setEnabled(CBEANNormHoehe->isChecked());
        CBEANVertLage->setEnabled(CBEANNormHoehe->isChecked());
        if (TFeldStrichcode *f = feld()) {
            f->SetEANNormHoehe(CBEANNormHoehe->isChecked());
            Refresh();
        }
    });
    CBEANVertLage->OnChange = [this, feld](QObject *) {
        TFeldStrichcode *f = feld();
        if (!f || CBEANVertLage->ItemIndex() < 0)
            return;
        f->SetEANVertLage(TTextLayout(CBEANVertLage->ItemIndex()));
        Refresh();
    };
    connect(CBTextAusgeben, &QCheckBox::clicked, this, [this, feld] {
        PnKlartext->setEnabled(CBTextAusgeben->isChecked());
        if (TFeldStrichcode *f = feld()) {
            f->SetTextZeigen(CBTextAusgeben->isChecked());
            Refresh();
        }
    });
    // Each button carries its own fixed value, so its handler need not ask which of the two is
    // checked. The binding is copied under its own name because lambdas before C++20 cannot
    // capture a structured binding directly.
    for (const auto &[rb, oben] : {std::pair {RBTextOben, true}, std::pair {RBTextUnten, false}})
        connect(rb, &QRadioButton::clicked, this, [this, feld, oben = oben] {
            if (TFeldStrichcode *f = feld()) {
                f->SetTextOben(oben);
                Refresh();
            }
        });
    CBTextHorzAusr->OnChange = [this, feld](QObject *) {
        TFeldStrichcode *f = feld();
        if (!f || CBTextHorzAusr->ItemIndex() < 0)
            return;
        f->SetTextHorzAusr(TAlignment(CBTextHorzAusr->ItemIndex()));
        Refresh();
    };
    for (TOrvColorBox *box : {CBBarColor, CBBackColor}) {
        // The colour alone: the symbol is always drawn opaque.
        box->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
            Changed = TDlgColors::Execute(Color, false);
        };
        box->OnChanged = [this, feld, box](QObject *) {
            TFeldStrichcode *f = feld();
            if (!f)
                return;
            // Forces the alpha byte to full and keeps the three colour bytes, so 0x80123456 is
            // stored as 0xFF123456.
            const ARGB farbe = 0xFF000000u | (box->GPColor() & 0x00FFFFFFu);
            if (box == CBBarColor)
                f->SetBarColor(farbe);
            else
                f->SetBackColor(farbe);
            Refresh();
        };
    }
}

bool TDlgFeldStrichcode::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    return RunExecute(Feld, Preview, PageIndex);
}

// Needs FOrgFeld to be set, as it is used here without a test. A field without an area has its
// position tab hidden.
void TDlgFeldStrichcode::PrepareTabs()
{
    // Shown again for every field with an area, whatever the field before had.
    SetTabHidden(TabLage, !FOrgFeld->Bereich());
}

// The counterpart of the handlers: whatever they write is read back here in the same units. Stored
// tenths are divided by 10, so 23 shows as 2.3 mm. A setting added to the tab needs a line here as
// well, or the control would keep showing the value of the field before.
void TDlgFeldStrichcode::LoadControls()
{
    auto *f = dynamic_cast<TFeldStrichcode *>(FOrgFeld);
    if (!f)
        return;
    EdtText->setText(f->Text());
    CBBarcodeType->SetItemIndex(f->BarcodeType());
    FIHorzAbstand->SetValue(double(f->HorzAbstand()) / 10.0);
    FIVertAbstand->SetValue(double(f->VertAbstand()) / 10.0);
    CBOhneBlanks->setChecked(f->OhneBlanks());
    EdtOhneTrenner->setText(f->OhneTrenner());
    CBEANNormHoehe->setChecked(f->EANNormHoehe());
    CBEANVertLage->SetItemIndex(f->EANVertLage());
    CBTextAusgeben->setChecked(f->TextZeigen());
    RBTextOben->setChecked(f->TextOben());
    RBTextUnten->setChecked(!f->TextOben());
    FIVertTextAbst->SetValue(double(f->TextAbstand()) / 10.0);
    CBTextHorzAusr->SetItemIndex(f->TextHorzAusr());
    CBBarColor->SetGPColor(f->BarColor());
    CBBackColor->SetGPColor(f->BackColor());
    // The page and the enabled states below are normally set by the handlers, which do not act on
    // loading. They have to be derived from the field again here, or they would still fit the
    // previous one.
    Notebook1->setCurrentIndex(ScIstEAN(f->BarcodeType()) ? SeiteEAN : SeiteNormal);
    PnKlartext->setEnabled(f->TextZeigen());
    LbEANVertLage->setEnabled(f->EANNormHoehe());
    CBEANVertLage->setEnabled(f->EANNormHoehe());
}

// The timer is stopped first, so a redraw left over from earlier typing cannot run into this
// field's loading.
void TDlgFeldStrichcode::LoadFrames()
{
    Timer1->stop();
    LoadControls();
    auto *f = dynamic_cast<TFeldStrichcode *>(FOrgFeld);
    if (!f)
        return;
    // The frame gets the addresses of the field's own fonts, and the casts are needed because the
    // field hands them out as const.
    FraSchrift->SetInfos(const_cast<TFontInfo *>(&f->DefinedFont()),
                         const_cast<TFontInfo *>(&f->ParentFont()), QString(), QString(),
                         f->UseParentFont());
    LoadLage();
}

void TDlgFeldStrichcode::AfterShow()
{
    // A redraw still waiting belongs to this opening.
    if (Timer1->isActive()) {
        Timer1->stop();
        Refresh();
    }
}

// Stops the timer before the base lets go of the field, so no late Refresh arrives afterwards. No
// typed text is lost by this, since every key has already stored it in the field.
void TDlgFeldStrichcode::UnbindFrames()
{
    Timer1->stop();
    TDlgFeldBasis::UnbindFrames();
}

// Takes a waiting redraw along: a colour picked 200 ms after the last key reports text and colour
// together instead of twice. FUpdating is not tested here; the handlers on the barcode tab do that
// through feld().
void TDlgFeldStrichcode::Refresh()
{
    Timer1->stop();
    Changed();
}

void FillFeldStrichcodeMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldStrichcode>(Menu);
}

// Enters the dialog for ftStrichCode. Instance() is called only inside the Execute callback, so
// registering does not create the dialog. HatDialog tests the real type of the field, and a null
// pointer gives false.
void RegisterFeldStrichcodeDlg()
{
    TKalenderFeldDialog dialog;
    dialog.Execute = [](TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex) {
        return TDlgFeldStrichcode::Instance().Execute(Feld, Preview, PageIndex);
    };
    dialog.HatDialog = [](const TFeldBasis *Feld) {
        return dynamic_cast<const TFeldStrichcode *>(Feld) != nullptr;
    };
    dialog.FillMenu = [](const TFeldBasis *, QMenu *Menu) {
        FillFeldStrichcodeMenu(Menu);
    };
    SetFeldDialogFuer(ftStrichCode, std::move(dialog));
}

} // namespace opv
