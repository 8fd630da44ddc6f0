/*
 * Assembles the week calendar dialog from separate frames, one per tab, and keeps them bound to
 * the field being edited. LoadFrames hands the field or parts of it to the frames; their change
 * callbacks come back through FeldChanged, which reports them unless the dialog is loading. The
 * calendar kind steers the rest: KalTypeChanged rebinds the date frames to the contents that kind
 * uses, and UpdateTabSheets hides the tabs it has no use for. UnbindFrames takes the field away
 * from the frames again. Tab numbers are shared by the table, the frame array and the wdt
 * constants, so these three have to change together.
 */
#include "dialogs/fields/OPV_FeldWochenKalDlg.h"

#include "calfields/OPV_FeldWochenKal.h"
#include "controls/ImageLists.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_ObjWochenKal.h"
#include "dialogs/fields/OPV_Frame_WoKalGitter.h"
#include "dialogs/fields/OPV_Frame_WoKalLinien.h"
#include "dialogs/fields/OPV_Frame_WoKalTermine.h"
#include "dialogs/fields/OPV_Frame_WoKalUhrzeiten.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"
#include "props/FeldDialoge.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"
#include "props/WoKalGruppen.h"

#include <QMenu>

#include <utility>

namespace opv {

namespace {

struct TWoKalTabEintrag
{
    const char *Name;
    const char *Caption;
    int32_t Image;
    int32_t Help;
};
// Row i describes the tab with number i and is paired with frame i in MakeTabs. The array has a
// fixed size: a surplus row does not compile, but a missing one would be filled with null texts
// without any message.
constexpr TWoKalTabEintrag WoKalTabEintraege[WoKalDlgTabAnzahl] = {
    {"TSKalenderInfos", "Angezeigte Informationen", 9, 2200},
    {"TSDatumsZeileO", "Datumszeile \"Oben\"", 283, 2206},
    {"TSDatumsZeileU", "Datumszeile \"Unten\"", 283, 2206},
    {"TSFerienO", "Ferien / Urlaub (oben)", 284, 2207},
    {"TSFerienU", "Ferien / Urlaub (unten)", 284, 2207},
    {"TSUhrzeiten", "Uhrzeiten", 285, 2201},
    {"TSTagGitter", "Linien in Tagesfeld", 289, 2202},
    {"TSDatGitter", "Linien in Datumsfeld", 289, 2203},
    {"TSTermine", "Termine", 287, 2204},
    {"TSGitter", "Gitterlinien / Abstände", 298, 2205},
    {"TSSchrift", "Schrift", 270, 8},
    {"TSRahmenFuellung", "Rahmen + Füllung", 269, 88},
    {"TSSchatten", "Feldschatten", 274, 255},
    {"TSLageGroesse", "Lage + Größe des Feldes", 267, 2},
    {"TSEinrastpunkt", "Einrastpunkt", 266, 0},
};

} // namespace

TFeldDlgStand &TDlgFeldWochenKal::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldWochenKal &TDlgFeldWochenKal::Instance()
{
    return FeldDlgInstanz<TDlgFeldWochenKal>();
}

// Looks only at the slot and does not go through Instance(), so asking has no side effect.
bool TDlgFeldWochenKal::Exists()
{
    return !FeldDlgSlot<TDlgFeldWochenKal>.isNull();
}

// The frames come first, as tabs and callbacks need their pointers. The start tab is chosen before
// currentChanged is connected, so ShowActiveFrame does not run during construction; BeforeShow
// makes up for that.
TDlgFeldWochenKal::TDlgFeldWochenKal()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Wochenkalenderfeldes:"), 2200, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldWochenKal"));
    MakeFrames();
    MakeTabs();
    BuildTabMenu();
    BindFrames();
    PageControl1->setCurrentIndex(wdtKalenderInfos);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ShowActiveFrame(); });
    TabMenuFolgtTabs();
}

TDlgFeldWochenKal::~TDlgFeldWochenKal() = default;

void TDlgFeldWochenKal::MakeFrames()
{
    // The font frame has to be the first one, because both date line frames are given it in
    // InitFrame.
    FraSchrift = new TFraSchrift(this);
    FraSchrift->setObjectName(QStringLiteral("FraSchrift"));
    FraObjWochenKal = new TFraObjWochenKal(this);
    FraObjWochenKal->SetGroesseNachSeite(true);
    FraDatumsZeileO = new TFraKalFeldInhalt(this);
    FraDatumsZeileO->setObjectName(QStringLiteral("FraDatumsZeileO"));
    FraDatumsZeileO->InitFrame(kfttDatumOben, FraSchrift);
    FraDatumsZeileU = new TFraKalFeldInhalt(this);
    FraDatumsZeileU->setObjectName(QStringLiteral("FraDatumsZeileU"));
    FraDatumsZeileU->InitFrame(kfttDatumUnten, FraSchrift);
    FraFerienOben = new TFraKalFeldFerien(this);
    FraFerienOben->setObjectName(QStringLiteral("FraFerienOben"));
    FraFerienOben->InitFrame(kfttFerienOben, QStringLiteral("Datumsfeld"));
    FraFerienUnten = new TFraKalFeldFerien(this);
    FraFerienUnten->setObjectName(QStringLiteral("FraFerienUnten"));
    FraFerienUnten->InitFrame(kfttFerienUnten, QStringLiteral("Datumsfeld"));
    FraWoKalUhrzeiten = new TFraWoKalUhrzeiten(this);
    FraWoKalLinienTag = new TFraWoKalLinienTag(this);
    FraWoKalLinienDatum = new TFraWoKalLinienDatum(this);
    FraWoKalTermine = new TFraWoKalTermine(this);
    FraWoKalGitter = new TFraWoKalGitter(this);
    // These base calls supply the FFra frames that MakeTabs puts on tabs and BindFrames connects,
    // so they have to run before either.
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    FNurGroesse = true;
}

void TDlgFeldWochenKal::MakeTabs()
{
    // Same order as WoKalTabEintraege: entry 5 is the times frame and row 5 is TSUhrzeiten.
    // Swapping two entries here alone would put a frame under the wrong caption and help number.
    const std::array<QWidget *, WoKalDlgTabAnzahl> frames
        = {FraObjWochenKal, FraDatumsZeileO,   FraDatumsZeileU,   FraFerienOben,
           FraFerienUnten,  FraWoKalUhrzeiten, FraWoKalLinienTag, FraWoKalLinienDatum,
           FraWoKalTermine, FraWoKalGitter,    FraSchrift,        FFraRahmenFuellung,
           FFraSchatten,    FFraLageGroesse,   FFraEinrastpunkt};
    for (int32_t i = 0; i < WoKalDlgTabAnzahl; ++i) {
        const TWoKalTabEintrag &e = WoKalTabEintraege[i];
        // The captions contain umlauts and are read as UTF-8, while the object names are plain
        // ASCII, for which Latin-1 is enough.
        TMyTabSheet *sheet
            = AddTab(QString::fromUtf8(e.Caption), e.Image, e.Help, {frames[size_t(i)]});
        sheet->setObjectName(QLatin1String(e.Name));
    }
}

// The callbacks are set once and stay for the life of the dialog, across all openings. They
// capture only this and fetch the field when they run, so none of them holds on to a field that
// has been closed.
void TDlgFeldWochenKal::BindFrames()
{
    const auto changed = [this](QObject *) {
        FeldChanged();
    };
    FraObjWochenKal->OnInfosChanged = [this](QObject *) {
        // Groups of the main frame come and go with its settings.
        GroesseNachInhalt();
        FeldChanged();
    };
    FraObjWochenKal->OnKalTypeChanged = [this](QObject *) {
        KalTypeChanged();
    };
    FraObjWochenKal->OnUpdateTabs = [this](QObject *) {
        UpdateTabSheets();
    };
    FraDatumsZeileO->OnChanged = changed;
    FraDatumsZeileU->OnChanged = changed;
    FraFerienOben->OnChanged = changed;
    FraFerienUnten->OnChanged = changed;
    // Units have a callback of their own, because a change in one frame also has to show in the
    // frame that shares its contents.
    FraDatumsZeileO->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraDatumsZeileO);
    };
    FraDatumsZeileU->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraDatumsZeileU);
    };
    FraFerienOben->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraFerienOben);
    };
    FraFerienUnten->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraFerienUnten);
    };
    FraWoKalUhrzeiten->OnInfosChanged = changed;
    FraWoKalLinienTag->OnInfosChanged = changed;
    FraWoKalLinienDatum->OnInfosChanged = changed;
    FraWoKalTermine->OnInfosChanged = changed;
    FraWoKalGitter->OnInfosChanged = changed;

    FFraRahmenFuellung->OnChangeFuellung = changed;
    FFraRahmenFuellung->OnChangeRahmen = changed;
    FFraSchatten->OnChange = changed;
    FFraLageGroesse->OnBereichChanged = [this](TLayoutBereich *Bereich) {
        TFeldWochenKal *feld = Feld();
        if (FUpdating || !feld)
            return;
        // The field is only moved when a real and different area was chosen. The parent font is
        // read after that, since it can depend on the area the field now lies in.
        if (Bereich && feld->Bereich() != Bereich)
            feld->SetBereich(Bereich);
        FraSchrift->UpdateParentFont(const_cast<TFontInfo *>(&feld->ParentFontInfo()));
        FeldChanged();
    };
    FraSchrift->OnChange = [this](QObject *) {
        if (FUpdating || !Feld())
            return;
        Feld()->SetUseParentFont(FraSchrift->AktUseParentFont());
        FeldChanged();
    };
    FraSchrift->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
}

// Null when no field is open or when it is of another kind. Callers test the result each time
// instead of keeping it.
TFeldWochenKal *TDlgFeldWochenKal::Feld() const
{
    return dynamic_cast<TFeldWochenKal *>(FOrgFeld);
}

// Frames may call back while they are being filled; the test of FUpdating keeps that from being
// reported as an edit.
void TDlgFeldWochenKal::FeldChanged()
{
    if (!FUpdating)
        Changed();
}

// The date line and holiday frames of one side edit the same TZellInhalte, so a new unit in one
// makes the other's display stale. Only the partner is refreshed: a change in FraFerienUnten
// updates FraDatumsZeileU and leaves the upper pair alone. The change is reported after both
// frames agree.
void TDlgFeldWochenKal::EinheitenChanged(QWidget *Sender)
{
    if (Sender == FraDatumsZeileO)
        FraFerienOben->UpdateEinheiten();
    else if (Sender == FraFerienOben)
        FraDatumsZeileO->UpdateEinheiten();
    else if (Sender == FraDatumsZeileU)
        FraFerienUnten->UpdateEinheiten();
    else if (Sender == FraFerienUnten)
        FraDatumsZeileU->UpdateEinheiten();
    FeldChanged();
}

// Gives each pair of date line and holiday frames one shared contents object. Without a field all
// four are unbound.
void TDlgFeldWochenKal::BindeDatumsFrames()
{
    TFeldWochenKal *feld = Feld();
    if (!feld) {
        FraDatumsZeileO->SetInfos(nullptr, nullptr);
        FraDatumsZeileU->SetInfos(nullptr, nullptr);
        FraFerienOben->SetInfos(nullptr, nullptr);
        FraFerienUnten->SetInfos(nullptr, nullptr);
        return;
    }
    const bool vertikal = WoKalVertikal(feld->FKalenderType);
    // The upper and lower frames serve both layouts. For a vertical kind they edit FDatLInhalte
    // and FDatRInhalte, otherwise FDatOInhalte and FDatUInhalte. These are addresses inside the
    // field, so they have to be chosen again whenever the kind or the field changes.
    TZellInhalte *oben = vertikal ? &feld->FDatLInhalte : &feld->FDatOInhalte;
    TZellInhalte *unten = vertikal ? &feld->FDatRInhalte : &feld->FDatUInhalte;
    FraDatumsZeileO->SetInfos(feld, oben);
    FraFerienOben->SetInfos(feld, oben);
    FraDatumsZeileU->SetInfos(feld, unten);
    FraFerienUnten->SetInfos(feld, unten);
}

// Adapts the frames to the field's current kind and reports nothing itself. The two check boxes
// are for the non-vertical kinds, and exactly one of the two distance panels is usable at a time.
void TDlgFeldWochenKal::KalTypeChanged()
{
    TFeldWochenKal *feld = Feld();
    if (!feld)
        return;
    const bool vertikal = WoKalVertikal(feld->FKalenderType);
    FraWoKalLinienTag->CBInDatZeileOben->setVisible(!vertikal);
    FraWoKalLinienTag->CBInDatZeileUnten->setVisible(!vertikal);
    FraWoKalGitter->PnZeAbstand->SetEnabled(vertikal);
    FraWoKalGitter->PnSpAbstand->SetEnabled(!vertikal);
    // The date frames follow the field of this opening and the contents of its kind before they
    // are told the kind.
    BindeDatumsFrames();
    FraDatumsZeileO->WoKalTypeChanged();
    FraDatumsZeileU->WoKalTypeChanged();
}

// Derives captions and visibility from the field alone, so it can be called again after any
// setting. Tabs are hidden and not removed, which keeps the wdt numbers valid.
void TDlgFeldWochenKal::UpdateTabSheets()
{
    TFeldWochenKal *feld = Feld();
    if (!feld)
        return;
    const TWoKalGruppen g = WoKalGruppen(*feld);
    // The pointers lead into g, which lives until the end of this method.
    const std::pair<int32_t, const TWoKalGruppe *> datum[] = {{wdtDatumsZeileO, &g.DatumO},
                                                              {wdtDatumsZeileU, &g.DatumU},
                                                              {wdtFerienO, &g.FerienO},
                                                              {wdtFerienU, &g.FerienU}};
    for (const auto &[tab, gruppe] : datum) {
        PageControl1->setTabText(tab, gruppe->Caption);
        SetTabHidden(tab, !gruppe->Sichtbar);
    }
    SetTabHidden(wdtUhrzeiten, !g.Uhrzeiten);
    SetTabHidden(wdtTagGitter, !g.LinienTag);
    SetTabHidden(wdtDatGitter, !g.LinienDatum);
    // The open tab may just have been hidden. The first tab is a sure place to go, as this method
    // does not hide it.
    if (TabHidden(PageControl1->currentIndex()))
        PageControl1->setCurrentIndex(wdtKalenderInfos);
    // As tall as the tabs of this kind need, not as the tallest of all kinds.
    GroesseNachInhalt();
}

// Keeps five of the frames visible only while their own tab is open. With wdtGitter active the
// other four are hidden; with the font tab active all five are.
void TDlgFeldWochenKal::ShowActiveFrame()
{
    const int32_t aktiv = PageControl1->currentIndex();
    const std::pair<int32_t, QWidget *> lazy[] = {{wdtUhrzeiten, FraWoKalUhrzeiten},
                                                  {wdtTagGitter, FraWoKalLinienTag},
                                                  {wdtDatGitter, FraWoKalLinienDatum},
                                                  {wdtTermine, FraWoKalTermine},
                                                  {wdtGitter, FraWoKalGitter}};
    for (const auto &[tab, frame] : lazy)
        frame->setVisible(tab == aktiv);
}

// Passes the field to the same five frames that ShowActiveFrame switches. Null takes it away from
// them.
void TDlgFeldWochenKal::SetFrames(TFeldWochenKal *Feld)
{
    FraWoKalUhrzeiten->SetInfos(Feld);
    FraWoKalLinienTag->SetInfos(Feld);
    FraWoKalLinienDatum->SetInfos(Feld);
    FraWoKalTermine->SetInfos(Feld);
    FraWoKalGitter->SetInfos(Feld);
}

void TDlgFeldWochenKal::LoadFrames()
{
    TFeldWochenKal *feld = Feld();
    if (!feld)
        return;
    // The date frames are bound to this field before the main frame's kind step reaches them.
    BindeDatumsFrames();
    FraObjWochenKal->SetInfos(feld);
    SetFrames(feld);
    FFraRahmenFuellung->SetFeld(feld);
    FFraSchatten->SetInfos(&feld->Schatten());
    FraSchrift->SetInfos(&feld->DefinedFontInfo(), const_cast<TFontInfo *>(&feld->ParentFontInfo()),
                         QStringLiteral("Objektschrift auswählen:"), QString(),
                         feld->UseParentFont());
    FFraLageGroesse->SetFeld(feld);
    FFraEinrastpunkt->SetFeld(feld);
    // Runs on every opening, so tabs hidden for the previous field's kind come back if this one
    // needs them.
    UpdateTabSheets();
}

// currentChanged fires only when the index really changes. A dialog opening on the tab it already
// had would otherwise not get its frame visibility set.
void TDlgFeldWochenKal::BeforeShow()
{
    ShowActiveFrame();
}

// The frames were given addresses inside the field, so they have to be cleared before the field
// can go. The date frames get null directly, because BindeDatumsFrames would bind them again as
// long as FOrgFeld is set. The base does its own part last.
void TDlgFeldWochenKal::UnbindFrames()
{
    FraObjWochenKal->SetInfos(nullptr);
    SetFrames(nullptr);
    FraDatumsZeileO->SetInfos(nullptr, nullptr);
    FraDatumsZeileU->SetInfos(nullptr, nullptr);
    FraFerienOben->SetInfos(nullptr, nullptr);
    FraFerienUnten->SetInfos(nullptr, nullptr);
    TDlgFeldBasis::UnbindFrames();
}

// Refuses a null field or one of another kind before the base run starts, so nothing is shown for
// it.
bool TDlgFeldWochenKal::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    if (!dynamic_cast<TFeldWochenKal *>(Feld))
        return false;
    return RunExecute(Feld, Preview, PageIndex);
}

void FillFeldWochenKalMenu(QMenu *Menu)
{
    if (Menu)
        FillFeldDlgMenuOf<TDlgFeldWochenKal>(Menu);
}

// Enters the dialog for ftWochenKal. The callbacks capture nothing and reach the dialog through
// Instance() only when a field is opened, so registering does not build the frames.
void RegisterFeldWochenKalDlg()
{
    TKalenderFeldDialog dialog;
    dialog.Execute = [](TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex) {
        return TDlgFeldWochenKal::Instance().Execute(Feld, Preview, PageIndex);
    };
    dialog.HatDialog = [](const TFeldBasis *Feld) {
        return dynamic_cast<const TFeldWochenKal *>(Feld) != nullptr;
    };
    dialog.FillMenu = [](const TFeldBasis *, QMenu *Menu) {
        FillFeldWochenKalMenu(Menu);
    };
    SetFeldDialogFuer(int32_t(ftWochenKal), std::move(dialog));
}

} // namespace opv
