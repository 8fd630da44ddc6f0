/*
 * Edits the split, background fill and font of one calendar page on copies and writes them back
 * only when confirmed. Execute runs the whole sequence: Laden copies the page into the controls,
 * the dialog is shown, Speichern writes the values on mrYes, and the frames are then detached from
 * the copies. The two percent fields are tied together by SetzeProzent so that they add up to 100.
 * ZeigeMM works out the millimetres from them and FHoehe, which therefore has to be set before the
 * percentages are loaded.
 */
#include "dialogs/editor/OPV_LayoutSeiteDlg.h"

#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "dialogs/editor/EditorDlgBausteine.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_Schrift.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace opv {

std::function<int(TDlgLayoutSeite &Dialog)> TDlgLayoutSeite::ShowModalHook;

namespace {

// Makes an input for whole percentages from 0 to 100. The error handler holds Msg by reference, so
// Msg has to live as long as the field can report a range error.
TIntInput *Prozent(QWidget *Parent, const char *Name, int32_t Wert, TExtDialog &Msg)
{
    auto *feld = new TIntInput(Parent);
    feld->setObjectName(QString::fromLatin1(Name));
    feld->SetMin(0);
    feld->SetMax(100);
    feld->SetValue(Wert);
    feld->setFixedSize(70, 22);
    feld->OnRangeError
        = [&Msg](QObject *, const QString &Min, const QString &Max, const QString &) {
              Msg.ExecuteParams({Min, Max});
          };
    return feld;
}

} // namespace

TDlgLayoutSeite::TDlgLayoutSeite(QWidget *Parent)
    : QDialog(Parent)
    , MsgRangeError(this)
{
    setObjectName(QStringLiteral("DlgLayoutSeite"));
    setProperty("HelpContext", 141);
    RichteBereichsMeldungEin(MsgRangeError);
    auto *haupt = new QVBoxLayout(this);
    FraSchrift = new TFraSchrift(this);
    haupt->addWidget(FraSchrift);
    FraFuellung = new TFraFuellung3(this);
    FraFuellung->setObjectName(QStringLiteral("FraFuellung"));
    haupt->addWidget(FraFuellung);

    CPBereiche = new TOrvCheckPanel(this);
    CPBereiche->setObjectName(QStringLiteral("CPBereiche"));
    CPBereiche->SetCaption(QStringLiteral("Bereichgrößen wie angegeben:"));
    CPBereiche->setMinimumHeight(96);
    auto *g = new QGridLayout(CPBereiche);
    g->setContentsMargins(12, 26, 12, 8);
    LbBereich1 = new QLabel(CPBereiche);
    LbBereich1->setObjectName(QStringLiteral("LbBereich1"));
    LbBereich2 = new QLabel(CPBereiche);
    LbBereich2->setObjectName(QStringLiteral("LbBereich2"));
    // The start values 100 and 0 already add up to 100, the rule SetzeProzent keeps from then on.
    IIProzHoehe1 = Prozent(CPBereiche, "IIProzHoehe1", 100, MsgRangeError);
    IIProzHoehe2 = Prozent(CPBereiche, "IIProzHoehe2", 0, MsgRangeError);
    LbMM1 = new QLabel(CPBereiche);
    LbMM1->setObjectName(QStringLiteral("LbMM1"));
    LbMM2 = new QLabel(CPBereiche);
    LbMM2->setObjectName(QStringLiteral("LbMM2"));
    g->addWidget(LbBereich1, 0, 0);
    g->addWidget(IIProzHoehe1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("in % = "), CPBereiche), 0, 2);
    g->addWidget(LbMM1, 0, 3);
    g->addWidget(LbBereich2, 1, 0);
    g->addWidget(IIProzHoehe2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("in % = "), CPBereiche), 1, 2);
    g->addWidget(LbMM2, 1, 3);
    BtnSeitenMitte = DlgKnopf(CPBereiche, "BtnSeitenMitte", bkCustom,
                              QStringLiteral("Bereichsgrenze\nauf Seitenmitte"));
    BtnSeitenMitte->SetWordWrap(true);
    g->addWidget(BtnSeitenMitte, 0, 4, 2, 1);
    haupt->addWidget(CPBereiche);

    CBAlleSeiten = new QCheckBox(
        QStringLiteral("Alle Angaben auch auf die anderen Seiten übertragen."), this);
    CBAlleSeiten->setObjectName(QStringLiteral("CBAlleSeiten"));
    haupt->addWidget(CBAlleSeiten);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnOK = DlgKnopf(this, "BtnOK", bkOK, QStringLiteral("&Übernehmen"));
    BtnOK->SetDefault(true);
    // Enter can press the default button while an input still has the focus. That input is asked
    // first, and if it may not be left, the dialog stays open.
    BtnOK->OnClick = [this](QObject *) {
        if (QWidget *fokus = focusWidget(); fokus && !InputCanExit(fokus))
            return;
        // Execute compares the result with mrYes, so accept() would not do here. A result other
        // than mrYes leaves the page as it was.
        done(mrYes);
    };
    BtnCancel = DlgKnopf(this, "BtnCancel", bkCancel, QStringLiteral("&Verwerfen"));
    BtnCancel->OnClick = [this](QObject *) {
        done(mrNo);
    };
    BtnHilfe = DlgKnopf(this, "BtnHilfe", bkHelp, QStringLiteral("&Hilfe"));
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    knoepfe->addWidget(BtnHilfe);
    haupt->addLayout(knoepfe);
    for (TIntInput *feld : {IIProzHoehe1, IIProzHoehe2})
        feld->SetCancelButton(BtnCancel);

    IIProzHoehe1->OnChangeValue = [this](QObject *) {
        SetzeProzent(IIProzHoehe1->Value());
    };
    // The second field is turned into the share of the first: 30 entered here calls
    // SetzeProzent(70), which sets the fields to 70 and 30.
    IIProzHoehe2->OnChangeValue = [this](QObject *) {
        SetzeProzent(100 - IIProzHoehe2->Value());
    };
    BtnSeitenMitte->OnClick = [this](QObject *) {
        SetzeProzent(50);
    };
}

// Defined here because the header only declares TFillInfo and TFontInfo, and the unique_ptr
// members need the complete types to delete them.
TDlgLayoutSeite::~TDlgLayoutSeite() = default;

// Sets both fields from the share of the first area, expected in 0 to 100 so that the remainder is
// in range too. Setting a field can trigger its OnChangeValue, which leads back here. FSetzen ends
// that inner call, so that no handler works with one new and one old value.
void TDlgLayoutSeite::SetzeProzent(int32_t Erster)
{
    if (FSetzen)
        return;
    FSetzen = true;
    IIProzHoehe1->SetValue(Erster);
    IIProzHoehe2->SetValue(100 - Erster);
    FSetzen = false;
    ZeigeMM();
}

// FHoehe is in tenths of a millimetre: dividing by 1000 takes off 100 for the percentage and 10
// for the unit. The whole-number division drops the rest, so 50 % of 2970 gives 148500 / 1000 =
// 148 mm, and the two labels can add up to slightly less than the page.
void TDlgLayoutSeite::ZeigeMM()
{
    LbMM1->setText(QStringLiteral("%1 mm").arg(IIProzHoehe1->Value() * FHoehe / 1000));
    LbMM2->setText(QStringLiteral("%1 mm").arg(IIProzHoehe2->Value() * FHoehe / 1000));
}

void TDlgLayoutSeite::Laden(TKalenderSeite &Seite, bool HatFuellung)
{
    setWindowTitle(QStringLiteral("Layout der Seite: ") + Seite.FName);
    // The cast gives null for a layout that is no calendar. Such a page is then treated like a
    // calendar split into upper and lower areas.
    const auto *kalender = dynamic_cast<const TLayoutKalender *>(Seite.Layout());
    const bool buch = kalender && kalender->BuchKalender();
    LbBereich1->setText(buch ? QStringLiteral("Breite Bereich 1:")
                             : QStringLiteral("Höhe Bereich 1:"));
    LbBereich2->setText(buch ? QStringLiteral("Breite Bereich 2:")
                             : QStringLiteral("Höhe Bereich 2:"));
    TMyImageList *bilder = &DMImageLists().ILMenue22;
    const int32_t teilung = buch ? MenueBild::BereichBreite : MenueBild::BereichHoehe;
    BtnSeitenMitte->SetImages(false, bilder, bilder, teilung, teilung);
    // Book calendars split left and right: their millimetres are of the width.
    FHoehe = int32_t(buch ? Seite.DruckBreite() : Seite.DruckHoehe());
    CPBereiche->SetChecked(Seite.ProzSeite());
    // Has to follow FHoehe, because SetzeProzent ends by showing the millimetres. The page keeps
    // the share as a fraction: 0.25 becomes 25 here, parts of a percent are dropped, and Speichern
    // divides by 100 again.
    SetzeProzent(int32_t(Seite.ProzHoehe1() * 100));
    CBAlleSeiten->setChecked(false);

    // The frame works on a clone, so discarding needs no restoring. A page without a fill gives
    // null, and Speichern then leaves the fill out.
    FFuellung = Seite.Fuellung() ? Seite.Fuellung()->Clone() : nullptr;
    FraFuellung->SetFillInfo(FFuellung.get(), true, nullptr);
    FraFuellung->CPFuellung->SetCaption(QStringLiteral(" Hintergrund-Füllung: "));
    FraFuellung->SetEnabled(HatFuellung);
    // The page's font and its parent's font are copied too. The dialog owns the copies, while the
    // frame receives plain pointers to them.
    FSchrift = std::make_unique<TFontInfo>(Seite.FontInfo());
    FElternSchrift = std::make_unique<TFontInfo>();
    FElternSchrift->Assign(Seite.GetParentFontInfo());
    FraSchrift->SetInfos(FSchrift.get(), FElternSchrift.get(),
                         QStringLiteral("Schrift der Seite auswählen:"), QString(),
                         Seite.FUseParentFont);
    FraSchrift->RBFontParent->setText(QStringLiteral("wie Kalender"));
    FraSchrift->BtnBereich->setText(QStringLiteral("Übernehme Kalender-Schrift"));
}

void TDlgLayoutSeite::Speichern(TKalenderSeite &Seite)
{
    // The undo entry has to be made before the first setter, while the page still holds its old
    // values. Without an undo manager the page is changed with no entry.
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoPage(&Seite, true);
    Seite.SetProzSeite(CPBereiche->Checked());
    Seite.SetProzHoehe1(float(IIProzHoehe1->Value()) / 100.0f);
    // Copies into the page's existing fill object instead of replacing it, so pointers to that
    // object stay valid.
    if (Seite.Fuellung())
        Seite.Fuellung()->Copy(FraFuellung->FillInfo());
    Seite.FontInfo().Assign(*FSchrift);
    Seite.FUseParentFont = FraSchrift->AktUseParentFont();
    // Comes after the split has been written, so that the areas are worked out from the new
    // values.
    Seite.UpdateBereichGroessen();
    SetLayoutGeaendert(true);
}

bool TDlgLayoutSeite::Execute(TKalenderSeite &Seite,
                              bool HatFuellung,
                              bool &AlleSeiten,
                              QWidget *Parent)
{
    TDlgLayoutSeite dialog(Parent);
    dialog.Laden(Seite, HatFuellung);
    const int ergebnis = ShowModalHook ? ShowModalHook(dialog) : dialog.exec();
    const bool uebernommen = ergebnis == mrYes;
    if (uebernommen)
        dialog.Speichern(Seite);
    // Written on both outcomes: discarding gives false even if the box was ticked.
    AlleSeiten = uebernommen && dialog.CBAlleSeiten->isChecked();
    // The frames let go of the copies before they end.
    dialog.FraFuellung->SetFillInfo(nullptr, true, nullptr);
    // The unique_ptr members end before the base class deletes the child widgets. Without this the
    // font frame would still point to freed copies during its own destruction.
    dialog.FraSchrift->SetInfos(nullptr, nullptr, QString(), QString(), true);
    return uebernommen;
}

} // namespace opv
