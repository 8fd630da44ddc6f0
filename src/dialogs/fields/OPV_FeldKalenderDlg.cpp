/*
 * Edits a calendar field in a dialog of many tabs whose visibility follows the kind of calendar.
 * The constructor builds frames, tabs and event handlers once; an opening binds the frames to the
 * field in UpdateFrames and UpdateTabSheets then fits the pages to the kind. Changes made in a
 * frame come back through its events and end in FeldChanged. The page number is the shared key
 * between the table of captions, the frame arrays and the kdt constants, so these must keep one
 * order. FillMenu uses the same visibility rule to offer the tabs in a menu without opening the
 * dialog.
 */
#include "dialogs/fields/OPV_FeldKalenderDlg.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/ImageLists.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/OPV_Frame_KalBilder.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalGitter.h"
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"
#include "dialogs/fields/OPV_Frame_KalLeereZellen.h"
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"
#include "dialogs/fields/OPV_Frame_KalNamen.h"
#include "dialogs/fields/OPV_Frame_KalPersonen.h"
#include "dialogs/fields/OPV_Frame_KalPlaSpalten.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "dialogs/fields/OPV_Frame_KalRessourcen.h"
#include "dialogs/fields/OPV_Frame_KalTagNotizen.h"
#include "dialogs/fields/OPV_Frame_ObjKalender.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"
#include "document/OPV_KalPlanerStuff.h"
#include "props/FeldDialoge.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"

#include <QListWidget>
#include <QMenu>

#include <initializer_list>
#include <utility>

namespace opv {

namespace {

bool KindIn(TKalenderType Typ, std::initializer_list<TKalenderType> Kinds)
{
    for (TKalenderType k : Kinds)
        if (k == Typ)
            return true;
    return false;
}

// Compares by enum order, so a kind inserted between these two bounds would count as a row planner
// too.
bool IstPlanerZeilenArt(TKalenderType Typ)
{
    return Typ >= ktMonPlaner && Typ <= ktSchulferien;
}

// The tabs' captions, images and help contexts in page order. The rows tab carries the form's
// name until the kind gives it its caption, and no help context until the menu filler sets one.
struct TTabEintrag
{
    const char *Name;
    const char *Caption;
    int32_t Image;
    int32_t Help;
};
// The index is the page number. A missing row would still compile and leave the last pages without
// caption and name, while one row too many does not compile.
constexpr TTabEintrag TabEintraege[KalDlgTabAnzahl] = {
    {"TSKalenderInfos", "Eigenschaften des Kalenderfeldes", 9, 2100},
    {"TSFamPlaSpalte", "Familienplaner: Spalten", 281, 2102},
    {"TSKalPlaZeile", "TSKalPlaZeile", 282, 0},
    {"TSTagesfeld", "Tagesfeld", 283, 2117},
    {"TSFerien", "Ferien / Urlaube", 284, 2103},
    {"TSPersonen", "Zeit-/Einsatztermine", 285, 2120},
    {"TSRessourcen", "Ressourcen", 286, 2114},
    {"TSNotizen", "Notizen", 287, 2113},
    {"TSTagBilder", "Bilder", 288, 2101},
    {"TSTagGitter", "Linien in Tagesfeld", 289, 2111},
    {"TSMonat", "Monatsnamen", 290, 2112},
    {"TSKalWoche", "Kalenderwochen", 291, 2109},
    {"TSWoTag", "Wochentage", 292, 2118},
    {"TSTagDa", "Tagesdatum", 293, 2116},
    {"TSLeereZellen", "Leere Zellen", 294, 2110},
    {"TSGitter", "Gitterlinien / Abstände", 298, 2108},
    {"TSZeilenkoepfe", "Zeilenköpfe", 296, 2119},
    {"TSSpaltenKoepfe", "Spaltenköpfe", 297, 2115},
    {"TSSchrift", "Schrift", 270, 8},
    {"TSRahmenFuellung", "Rahmen + Füllung", 269, 88},
    {"TSSchatten", "Feldschatten", 274, 255},
    {"TSLageGroesse", "Lage + Größe des Feldes", 267, 2},
    {"TSEinrastpunkt", "Einrastpunk", 266, 0},
};

} // namespace

// The single rule for which pages a kind offers, used both while the dialog is open and for the
// menu. For ktSchulferien, for example, the rows page is shown, but month names and weekdays are
// not; for ktDesign the pages from holidays to grid lines listed together below drop out.
bool KalDlgTabSichtbar(int32_t Tab, const TFeldKalender &Feld)
{
    const TKalenderType typ = Feld.FKalenderType;
    const bool design = typ == ktDesign;
    switch (Tab) {
    case kdtFamPlaSpalte:
        return typ == ktFamPlaner;
    case kdtKalPlaZeile:
        return IstPlanerZeilenArt(typ);
    case kdtFerien:
    case kdtPersonen:
    case kdtRessourcen:
    case kdtNotizen:
    case kdtTagBilder:
    case kdtTagGitter:
    case kdtTagDa:
    case kdtGitter:
        return !design;
    // Named by exception: a newly added kind shows the month names unless it is entered here,
    // whereas the week numbers below need an entry to appear.
    case kdtMonat:
        return !KindIn(typ,
                       {ktMonatBlock1, ktMonatBlock2, ktMonatZeile1, ktMonatZeile2, ktMonatZeile3,
                        ktHalberMonat, ktSchulferien});
    case kdtKalWoche:
        return KindIn(typ, {ktMonatBlock1, ktMonatBlock2, ktMonateBlock1});
    case kdtWoTag:
        return typ != ktSchulferien;
    // These three pages depend on what the field itself reports, so they can differ between fields
    // of one kind.
    case kdtLeereZellen:
        return Feld.HatLeereZellen();
    case kdtZeilenkoepfe:
        return Feld.HatZeKopf();
    case kdtSpaltenKoepfe:
        return Feld.HatSpKopf();
    default:
        // Pages without a rule of their own, such as the main page, the day field and the font,
        // show for every kind. A number outside the table gives false.
        return Tab >= 0 && Tab < KalDlgTabAnzahl;
    }
}

// Gives a row planner its caption, its row content and its help topic. For other kinds it returns
// false and leaves Tab untouched, so callers must check the result before using it.
bool KalPlanerTab(TKalenderType Typ, TKalPlanerTab &Tab)
{
    switch (Typ) {
    case ktMonPlaner:
        Tab = {QStringLiteral("Monatsplaner: Zeilen"), kpiLeer, 2104};
        return true;
    case ktEinsatzplan:
        Tab = {QStringLiteral("Zeit-/Einsatzplan: Zeilen"), kpiPersZeitplan, 2105};
        return true;
    case ktPersBelegung:
        Tab = {QStringLiteral("Ressourcenplan: Zeilen"), kpiPersResBeleg, 2106};
        return true;
    // Shares caption and help topic with ktPersBelegung; just the row content differs.
    case ktResBelegung:
        Tab = {QStringLiteral("Ressourcenplan: Zeilen"), kpiResBelgung, 2106};
        return true;
    case ktSchulferien:
        Tab = {QStringLiteral("Ferienübersicht: Zeilen"), kpiSchulfereien, 2107};
        return true;
    default:
        return false;
    }
}

// Finds the row to show: Akt if it is still among the field's rows, otherwise the first one, or
// null when there are none. Akt is compared by address and not read, so a pointer left from rows
// that no longer exist does no harm and leads to the first row.
TKalPlaZeile *KalPlanerZeileFuer(const TFeldKalender &Feld, const TKalPlaZeile *Akt)
{
    const TKalPlanerInfos &infos = Feld.KalPlaInfos();
    if (infos.Count() == 0)
        return nullptr;
    for (int i = 0; Akt && i < infos.Count(); ++i)
        if (&infos.Zeile(i) == Akt)
            return &infos.Zeile(i);
    return &infos.Zeile(0);
}

TFeldDlgStand &TDlgFeldKalender::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldKalender &TDlgFeldKalender::Instance()
{
    return FeldDlgInstanz<TDlgFeldKalender>();
}

// Looks at the slot alone and so does not build the dialog, which a call to Instance would do.
bool TDlgFeldKalender::Exists()
{
    return !FeldDlgSlot<TDlgFeldKalender>.isNull();
}

TDlgFeldKalender::TDlgFeldKalender()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Kalenderfeldes:"), 141, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldKalender"));
    // Its many tabs stand in several rows, every one of them in sight.
    PageControl1->SetMultiLine(true);
    // The tabs take the finished frames, and the handlers refer to both, so the three steps keep
    // this order. The page signal is connected after the start page is set, so page changes during
    // construction do not reach ShowActiveFrame.
    MakeFrames();
    MakeTabs();
    BuildTabMenu();
    BindFrames();
    PageControl1->setCurrentIndex(kdtKalenderInfos);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ShowActiveFrame(); });
    TabMenuFolgtTabs();
}

TDlgFeldKalender::~TDlgFeldKalender() = default;

void TDlgFeldKalender::MakeFrames()
{
    const auto benenne = [](QWidget *Frame, const char *Name) {
        Frame->setObjectName(QLatin1String(Name));
    };
    // Made before the other frames because the day field's frame receives it in InitFrame below.
    FraSchrift = new TFraSchrift(this);
    benenne(FraSchrift, "FraSchrift");
    FraObjKalender = new TFraObjKalender(this);
    benenne(FraObjKalender, "FraObjKalender");
    FraKalPlaSpalten = new TFraKalPlaSpalten(this);
    benenne(FraKalPlaSpalten, "FraKalPlaSpalten");
    FraKalPlaZeile = new TFraKalPlaZeile(this);
    benenne(FraKalPlaZeile, "FraKalPlaZeile");
    FraKalFeldInhalt = new TFraKalFeldInhalt(this);
    benenne(FraKalFeldInhalt, "FraKalFeldInhalt");
    FraKalFeldInhalt->InitFrame(kfttTagesfeld, FraSchrift);
    FraKalFeldFerien = new TFraKalFeldFerien(this);
    benenne(FraKalFeldFerien, "FraKalFeldFerien");
    FraKalFeldFerien->InitFrame(kfttFerien, QStringLiteral("Tagesfeld"));
    FraKalPersonen = new TFraKalPersonen(this);
    benenne(FraKalPersonen, "FraKalPersonen");
    FraKalPersonen->InitFrame(kfttPersonen);
    FraKalRessourcen = new TFraKalRessourcen(this);
    benenne(FraKalRessourcen, "FraKalRessourcen");
    FraKalRessourcen->InitFrame(kfttRessourcen);
    FraKalTagNotizen = new TFraKalTagNotizen(this);
    benenne(FraKalTagNotizen, "FraKalTagNotizen");
    FraKalBilder = new TFraKalBilder(this);
    benenne(FraKalBilder, "FraKalBilder");
    FraKalLinienTag = new TFraKalLinienTag(this);
    benenne(FraKalLinienTag, "FraKalLinienTag");
    FraKalMonatsnamen = new TFraKalMonatsnamen(this);
    benenne(FraKalMonatsnamen, "FraKalMonatsnamen");
    FraKalKalenderWochen = new TFraKalKalenderWochen(this);
    benenne(FraKalKalenderWochen, "FraKalKalenderWochen");
    FraKalWochentage = new TFraKalWochentage(this);
    benenne(FraKalWochentage, "FraKalWochentage");
    FraKalTagesdatum = new TFraKalTagesdatum(this);
    benenne(FraKalTagesdatum, "FraKalTagesdatum");
    FraKalLeereZellen = new TFraKalLeereZellen(this);
    benenne(FraKalLeereZellen, "FraKalLeereZellen");
    FraKalGitter = new TFraKalGitter(this);
    benenne(FraKalGitter, "FraKalGitter");
    FraKalZeilenKoepfe = new TFraKalZeilenKoepfe(this);
    benenne(FraKalZeilenKoepfe, "FraKalZeilenKoepfe");
    FraKalSpaltenKoepfe = new TFraKalSpaltenKoepfe(this);
    benenne(FraKalSpaltenKoepfe, "FraKalSpaltenKoepfe");
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    // The size change takes the frame's size alone, as the calendar field lays itself out anew.
    FNurGroesse = true;

    // Indexed by page number. The null entries are the main page and the five general pages at the
    // end, whose frames ShowActiveFrame leaves alone. A new page needs its place here, in MakeTabs
    // and in the table of captions.
    FAspekte = {nullptr,
                FraKalPlaSpalten,
                FraKalPlaZeile,
                FraKalFeldInhalt,
                FraKalFeldFerien,
                FraKalPersonen,
                FraKalRessourcen,
                FraKalTagNotizen,
                FraKalBilder,
                FraKalLinienTag,
                FraKalMonatsnamen,
                FraKalKalenderWochen,
                FraKalWochentage,
                FraKalTagesdatum,
                FraKalLeereZellen,
                FraKalGitter,
                FraKalZeilenKoepfe,
                FraKalSpaltenKoepfe,
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                nullptr};
}

// Joins each frame with the table row of the same index. Swapping two entries here would put a
// frame under another page's caption, and hiding a page would then hide the wrong settings.
void TDlgFeldKalender::MakeTabs()
{
    const std::array<QWidget *, KalDlgTabAnzahl> frames
        = {FraObjKalender,     FraKalPlaSpalten,    FraKalPlaZeile,    FraKalFeldInhalt,
           FraKalFeldFerien,   FraKalPersonen,      FraKalRessourcen,  FraKalTagNotizen,
           FraKalBilder,       FraKalLinienTag,     FraKalMonatsnamen, FraKalKalenderWochen,
           FraKalWochentage,   FraKalTagesdatum,    FraKalLeereZellen, FraKalGitter,
           FraKalZeilenKoepfe, FraKalSpaltenKoepfe, FraSchrift,        FFraRahmenFuellung,
           FFraSchatten,       FFraLageGroesse,     FFraEinrastpunkt};
    for (int32_t i = 0; i < KalDlgTabAnzahl; ++i) {
        const TTabEintrag &e = TabEintraege[i];
        TMyTabSheet *sheet
            = AddTab(QString::fromUtf8(e.Caption), e.Image, e.Help, {frames[size_t(i)]});
        // The sheet gets the table's name, separate from the caption, which may change with the
        // kind of calendar.
        sheet->setObjectName(QLatin1String(e.Name));
    }
}

// Connects the frames to the dialog and, where two frames show the same value, to each other. Most
// events lead straight to FeldChanged; the exceptions first bring other frames or the field up to
// date.
void TDlgFeldKalender::BindFrames()
{
    const auto changed = [this](QObject *) {
        FeldChanged();
    };
    FraObjKalender->OnChanged = changed;
    FraObjKalender->OnKalTypeChanged = [this](QObject *) {
        // The pages are fitted first because that can change the active page, and the help topic
        // is read from the active page.
        UpdateTabSheets();
        setProperty("HelpContext", AktHelpContext());
        FeldChanged();
    };
    FraObjKalender->OnStandard = [this](QObject *) {
        if (!Feld())
            return;
        Feld()->StandardWerte();
        // While the frames are refilled with the default values, FUpdating keeps the area and font
        // handlers below from writing back into the field. The former value is restored rather
        // than false, so the flag survives when it was already set. The change is then reported
        // once, after the refill.
        const bool war = std::exchange(FUpdating, true);
        UpdateFrames();
        FUpdating = war;
        FeldChanged();
    };
    // The number of columns stands in two frames. Each passes a new count to the other, so both
    // show the same number; the row count below works alike.
    FraObjKalender->OnSpalten = [this](QObject *, int32_t Anzahl) {
        FraKalPlaSpalten->UpdateSpalten(Anzahl);
    };
    FraObjKalender->OnZeilen = [this](QObject *, int32_t Anzahl) {
        FraKalPlaZeile->UpdateZeilen(Anzahl);
    };
    FraKalPlaSpalten->OnChanged = changed;
    FraKalPlaSpalten->OnSpalten = [this](QObject *, int32_t Anzahl) {
        FraObjKalender->ZeigeSpalten(Anzahl);
    };
    FraKalPlaZeile->OnChanged = changed;
    FraKalPlaZeile->OnZeilen = [this](QObject *, int32_t Anzahl) {
        FraObjKalender->ZeigeZeilen(Anzahl);
    };

    FraKalFeldInhalt->OnChanged = changed;
    FraKalFeldInhalt->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraKalFeldInhalt);
    };
    FraKalFeldFerien->OnChanged = changed;
    FraKalFeldFerien->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraKalFeldFerien);
    };
    FraKalPersonen->OnChanged = changed;
    FraKalPersonen->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraKalPersonen);
    };
    FraKalRessourcen->OnChanged = changed;
    FraKalRessourcen->OnEinhChanged = [this](QObject *) {
        EinheitenChanged(FraKalRessourcen);
    };

    FraKalTagNotizen->OnChanged = changed;
    FraKalBilder->OnChanged = changed;
    FraKalLinienTag->OnInfosChanged = changed;
    FraKalMonatsnamen->OnChanged = changed;
    FraKalKalenderWochen->OnChanged = changed;
    FraKalWochentage->OnChanged = changed;
    FraKalTagesdatum->OnChanged = changed;
    FraKalLeereZellen->OnChanged = changed;
    FraKalGitter->OnChanged = changed;
    FraKalZeilenKoepfe->OnChanged = changed;
    FraKalSpaltenKoepfe->OnChanged = changed;

    FFraRahmenFuellung->OnChangeFuellung = changed;
    // The frame writes the outline's fill flag into the field itself.
    FFraRahmenFuellung->OnChangeRahmen = changed;
    FFraSchatten->OnChange = changed;
    // Another area brings another area font, which the font frame shows while the field uses it.
    FFraLageGroesse->OnBereichChanged = [this](TLayoutBereich *Bereich) {
        TFeldKalender *feld = Feld();
        if (FUpdating || !feld)
            return;
        // Sets the area just when it is another one; the font frame is refreshed in either case.
        if (Bereich && feld->Bereich() != Bereich)
            feld->SetBereich(Bereich);
        // The field hands out its area font as const, while the frame takes a plain pointer; the
        // cast bridges the two types.
        FraSchrift->UpdateParentFont(const_cast<TFontInfo *>(&feld->ParentFontInfo()));
        FeldChanged();
    };
    FraSchrift->OnChange = [this](QObject *) {
        if (FUpdating || !Feld())
            return;
        // Writes the choice between area font and own font. The own font itself was handed to the
        // frame in UpdateFrames.
        Feld()->SetUseParentFont(FraSchrift->AktUseParentFont());
        FeldChanged();
    };
    FraSchrift->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
}

// Null when no field is bound or the bound one is not a calendar field, so callers test the
// result.
TFeldKalender *TDlgFeldKalender::Feld() const
{
    return dynamic_cast<TFeldKalender *>(FOrgFeld);
}

// Null also for valid pages without an entry in FAspekte, such as the main page or the font.
QWidget *TDlgFeldKalender::AspektFrame(int32_t Tab) const
{
    return Tab >= 0 && Tab < KalDlgTabAnzahl ? FAspekte[size_t(Tab)] : nullptr;
}

void TDlgFeldKalender::FeldChanged()
{
    Changed();
}

// The day field, holidays, persons and resources frames show units that depend on each other. The
// sender already has the new value and is skipped, the other three are refreshed, and the change
// is reported once for all.
void TDlgFeldKalender::EinheitenChanged(QWidget *Sender)
{
    if (Sender != FraKalFeldInhalt)
        FraKalFeldInhalt->UpdateEinheiten();
    if (Sender != FraKalFeldFerien)
        FraKalFeldFerien->UpdateEinheiten();
    if (Sender != FraKalPersonen)
        FraKalPersonen->UpdateEinheiten();
    if (Sender != FraKalRessourcen)
        FraKalRessourcen->UpdateEinheiten();
    FeldChanged();
}

void TDlgFeldKalender::UpdateKalPlanerInh(TKalPlaZeile *Zeile)
{
    TFeldKalender *feld = Feld();
    if (!feld)
        return;
    TKalPlanerTab tab;
    if (KalPlanerTab(feld->FKalenderType, tab)) {
        // The row content has to be in the field before the rows frame is told to change over
        // below. For a kind without planner rows the field and the caption stay as they are, and
        // the frame is still given the row.
        feld->KalPlaInfos().FKalPlanerInh = tab.Inhalt;
        PageControl1->setTabText(kdtKalPlaZeile, tab.Caption);
    }
    FraKalPlaZeile->ChangeKalPlanerInh(Zeile);
}

// Fits pages and dependent controls to the field's present kind. It runs at each loading and when
// the user picks another kind, so every state set here must be set both ways.
void TDlgFeldKalender::UpdateTabSheets()
{
    TFeldKalender *feld = Feld();
    if (!feld)
        return;
    const TKalenderType typ = feld->FKalenderType;
    // Remembered before pages are hidden, since the tab widget moves on by itself when its current
    // page disappears.
    const int32_t aktiv = PageControl1->currentIndex();
    // Covers the pages that depend on the kind. The day field lies within the range but is visible
    // for every kind, so it is left out.
    for (int32_t tab = kdtFamPlaSpalte; tab <= kdtSpaltenKoepfe; ++tab)
        if (tab != kdtTagesfeld)
            SetTabHidden(tab, !KalDlgTabSichtbar(tab, *feld));

    FraKalLeereZellen->CBLZFuelleKopf->setVisible(feld->HatZeKopf() && feld->HatSpKopf());
    // The planners set their own gaps and name directions.
    const bool planer = typ >= ktFamPlaner && typ <= ktSchulferien;
    FraKalGitter->PnAbstaende->SetEnabled(!planer);
    FraKalMonatsnamen->GBRichtung->SetEnabled(!planer);
    if (IstPlanerZeilenArt(typ))
        UpdateKalPlanerInh(KalPlanerZeileFuer(*feld, FraKalPlaZeile->AktKPZeile()));

    // If the remembered page is gone, the main page opens; if it is still there but the widget
    // moved off it, it is chosen again. Changing to ktDesign on the holidays page leads to the
    // main page, while on the font page the user stays there.
    if (TabHidden(aktiv) || TabHidden(PageControl1->currentIndex()))
        PageControl1->setCurrentIndex(kdtKalenderInfos);
    else if (PageControl1->currentIndex() != aktiv)
        PageControl1->setCurrentIndex(aktiv);

    // The year overviews show only the whole field, the date and the cyclic appointments.
    const bool wenige = typ == ktMonateBlock1 || typ == ktDesign;
    // Sets every entry on or off, so changing back to a fuller kind enables the entries again.
    for (TTagInhalt inhalt : TagInhaltReihenfolge)
        FraKalFeldInhalt->SetInhaltEnabled(TagInhaltPosition(inhalt),
                                           !wenige || inhalt == tiKomplett || inhalt == tiDatum
                                               || inhalt == tiZTermin);
}

// Shows the active page's frame and hides the other frames listed in FAspekte. It runs on page
// changes and from BeforeShow.
void TDlgFeldKalender::ShowActiveFrame()
{
    const int32_t aktiv = PageControl1->currentIndex();
    for (int32_t tab = kdtFamPlaSpalte; tab <= kdtSpaltenKoepfe; ++tab)
        if (QWidget *frame = FAspekte[size_t(tab)])
            frame->setVisible(tab == aktiv);
}

// Binds the calendar frames to a field or, with null, releases them. The two frames that also need
// a part of the field get null for it as well, as there is no field to take it from.
void TDlgFeldKalender::SetFrames(TFeldKalender *Feld)
{
    FraObjKalender->SetInfos(Feld);
    FraKalPlaSpalten->SetInfos(Feld);
    FraKalPlaZeile->SetInfos(Feld);
    FraKalFeldInhalt->SetInfos(Feld);
    FraKalFeldFerien->SetInfos(Feld);
    FraKalPersonen->SetInfos(Feld, Feld ? &Feld->TagPersonenInfos() : nullptr);
    FraKalRessourcen->SetInfos(Feld, Feld ? &Feld->TagResInfos() : nullptr);
    FraKalTagNotizen->SetInfos(Feld);
    FraKalBilder->SetInfos(Feld);
    FraKalLinienTag->SetInfos(Feld);
    FraKalMonatsnamen->SetInfos(Feld);
    FraKalKalenderWochen->SetInfos(Feld);
    FraKalWochentage->SetInfos(Feld);
    FraKalTagesdatum->SetInfos(Feld);
    FraKalLeereZellen->SetInfos(Feld);
    FraKalGitter->SetInfos(Feld);
    FraKalZeilenKoepfe->SetInfos(Feld);
    FraKalSpaltenKoepfe->SetInfos(Feld);
}

// Rebinds every frame to the field, at loading as well as after a reset to the default values. The
// frames are bound before the planner rows and pages are brought up to date, because those steps
// call into them.
void TDlgFeldKalender::UpdateFrames()
{
    TFeldKalender *feld = Feld();
    if (!feld)
        return;
    SetFrames(feld);
    FFraRahmenFuellung->SetFeld(feld);
    FFraSchatten->SetInfos(&feld->Schatten());
    // The frame gets both the field's own font and the area font, along with the flag that says
    // which of them is in use.
    FraSchrift->SetInfos(&feld->DefinedFontInfo(), const_cast<TFontInfo *>(&feld->ParentFontInfo()),
                         QStringLiteral("Feldschrift auswählen:"), QString(),
                         feld->UseParentFont());
    FFraLageGroesse->SetFeld(feld);
    FFraEinrastpunkt->SetFeld(feld);
    // Null asks for the first row, as the row shown so far may belong to the field of an earlier
    // opening.
    UpdateKalPlanerInh(KalPlanerZeileFuer(*feld, nullptr));
    UpdateTabSheets();
}

void TDlgFeldKalender::PrepareTabs()
{
    // While the dialog is open the empty fields of the 5 x 5 design show their letters.
    if (TFeldKalender *feld = Feld())
        feld->SetDK5x5EmptyNames(true);
}

void TDlgFeldKalender::LoadFrames()
{
    UpdateFrames();
}

// Text still standing in the input fields of the main, columns and rows frames goes into the field
// here.
void TDlgFeldKalender::CommitFrames()
{
    FraObjKalender->CommitText();
    FraKalPlaSpalten->CommitText();
    FraKalPlaZeile->CommitText();
}

// Needed besides the signal: when the dialog opens on the page that is already current, no page
// change is reported and the frames' visibility would not be set.
void TDlgFeldKalender::BeforeShow()
{
    ShowActiveFrame();
}

void TDlgFeldKalender::AfterShow()
{
    if (TFeldKalender *feld = Feld())
        feld->SetDK5x5EmptyNames(false);
}

// The dialog object outlives the opening, so its frames must not keep pointers to a field that may
// be deleted later. The base then releases the shared frames.
void TDlgFeldKalender::UnbindFrames()
{
    SetFrames(nullptr);
    TDlgFeldBasis::UnbindFrames();
}

int32_t TDlgFeldKalender::AktHelpContext() const
{
    // The main frame's topic is the one of the settings sheet it shows.
    if (PageControl1->currentIndex() == kdtKalenderInfos)
        return FraObjKalender->HelpContext();
    return TDlgFeldBasis::AktHelpContext();
}

bool TDlgFeldKalender::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    // Null and fields of another kind both fail the cast, and the dialog does not open.
    if (!dynamic_cast<TFeldKalender *>(Feld))
        return false;
    return RunExecute(Feld, Preview, PageIndex);
}

// Offers the pages that suit Feld as menu entries. The field is read and not bound; what changes
// is the dialog's own tabs. With a null Menu just the tabs are fitted.
void TDlgFeldKalender::FillMenu(QMenu *Menu, const TFeldKalender &Feld)
{
    // Every tab follows the field's kind: the visibility of the last opening belongs to another
    // field, whose tabs the menu would offer.
    for (int32_t tab = 0; tab < KalDlgTabAnzahl; ++tab)
        SetTabHidden(tab, !KalDlgTabSichtbar(tab, Feld));
    TKalPlanerTab planer;
    if (KalPlanerTab(Feld.FKalenderType, planer)) {
        PageControl1->setTabText(kdtKalPlaZeile, planer.Caption);
        // The table gives the rows page the help number 0, and this is where it receives the topic
        // for its kind.
        PageControl1->widget(kdtKalPlaZeile)->setProperty("HelpContext", planer.Help);
    }
    if (!Menu)
        return;
    // Emptied first, so filling the same menu again does not double the entries.
    ClearFeldDlgMenu(*Menu);
    for (int32_t tab = 0; tab < PageControl1->count(); ++tab) {
        if (TabHidden(tab))
            continue;
        QAction *eintrag = Menu->addAction(PageControl1->tabText(tab));
        // Stores the page number, which differs from the entry's position as soon as a page is
        // skipped: with page 1 and page 2 hidden, the second entry carries 3.
        eintrag->setData(tab);
        eintrag->setProperty("ImageIndex", PageControl1->widget(tab)->property("ImageIndex"));
        eintrag->setIcon(MenueIcon(eintrag->property("ImageIndex").toInt()));
    }
}

void FillFeldKalenderMenu(QMenu *Menu, const TFeldKalender &Feld)
{
    TDlgFeldKalender::Instance().FillMenu(Menu, Feld);
}

// Hands the program the callbacks for opening the dialog, asking whether a field has one and
// filling its menu. The dialog is built on the first call that needs it and not at registration;
// the question about a field is answered from its type alone.
void RegisterFeldKalenderDlg()
{
    TKalenderFeldDialog dialog;
    dialog.Execute = [](TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex) {
        return TDlgFeldKalender::Instance().Execute(Feld, Preview, PageIndex);
    };
    dialog.HatDialog = [](const TFeldBasis *Feld) {
        return dynamic_cast<const TFeldKalender *>(Feld) != nullptr;
    };
    dialog.FillMenu = [](const TFeldBasis *Feld, QMenu *Menu) {
        // For a field of another kind the menu is left as it was.
        if (const auto *feld = dynamic_cast<const TFeldKalender *>(Feld))
            FillFeldKalenderMenu(Menu, *feld);
    };
    SetKalenderFeldDialog(std::move(dialog));
}

} // namespace opv
