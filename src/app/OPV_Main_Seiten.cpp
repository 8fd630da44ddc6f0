// The main window's page view: tabs, the boxes of the shown date, zoom, the view switches and
// what the view rebuilds after the document changed.
#include "app/OPV_Main.h"

#include "app/AnsichtsSchalter.h"
#include "app/FeldInspektorFrm.h"
#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "app/OPV_PaintingStuff.h"
#include "base/Basics.h"
#include "base/Clock.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/LayoutWindow.h"
#include "controls/MyTabCtrls.h"
#include "controls/MyUpDown.h"
#include "controls/NumUpDown.h"
#include "controls/Preview.h"
#include "controls/ScrollBar95.h"
#include "controls/Status.h"
#include "controls/UmbruchLayout.h"
#include "controls/ZoomTrackBar.h"
#include "dialogs/fields/OPV_GraphicsFontVerwDlg.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "editing/OPV_EditStuff.h"
#include "graphics/OrvPrinters.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QRectF>
#include <QStyle>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace opv {

namespace {

// Zoom is counted in percent and stops at multiples of 50 between 100 and 400, which makes seven
// stops. The label list given to the zoom bar below has seven entries to match, empty ones
// included, so a change of these values needs a change there too.
constexpr int32_t MinZoom = 100;
constexpr int32_t MaxZoom = 400;
constexpr int32_t ZoomStep = 50;

// Gives the highest week number of the year, 52 or 53: 53 for 2026, 52 for 2027. The week input
// takes it as its upper bound, and the week setters clamp to it so that week 53 cannot be asked of
// a year without one.
int32_t WochenImJahr(int32_t Jahr)
{
    // 28 December always lies in the last ISO week of its year.
    return KalenderWoche(28, 12, uint16_t(Jahr));
}

// Tells the two layout types whose month pages are tied to the calendar's period. SetAktDatum,
// UpdateMonthButtons and ShowSeiteIndex treat these differently from the other month layouts.
// Without a current layout the answer is false.
bool MonatsLayoutJSFR(const TLayoutKalender &Kalender)
{
    const TLayoutVorlage *vorlage = Kalender.AktLayout();
    return vorlage && (vorlage->LayoutType() == ltLayoutJS || vorlage->LayoutType() == ltLayoutFR);
}

// The title, special and cover pages lie outside the calendar's period and have no date.
bool SeiteAusserhalb(int32_t SeitenIndex)
{
    // The index -1 is not among them, so it is handled like a page with a date.
    return SeitenIndex >= -4 && SeitenIndex <= -2;
}

QToolButton *
DatumsKnopf(QWidget *Parent, const char *Name, const QString &Text, const QString &Hint)
{
    // The parent owns the button, so the caller keeps a plain pointer and does not delete it.
    auto *button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Text);
    button->setToolTip(Hint);
    button->setAutoRaise(true);
    return button;
}

// The least width of the year input: four digits, the edit's frame and margins and its buttons.
int JahrBreite(const TNumUpDown &Jahr)
{
    // The widths come from the current font and style instead of fixed pixels, so that a large
    // font does not cut the year off. The caller still applies a floor of 70 pixels.
    const QStyle *stil = Jahr.style();
    return QFontMetrics(Jahr.NumEdit()->font()).horizontalAdvance(QStringLiteral("0000"))
        + 2 * stil->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Jahr.NumEdit()) + 8
        + stil->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Jahr) + 2;
}

} // namespace

// ----- Actions and menus -----

void TFrmMain::CreateActions()
{
    // Connects the handler and hands the action back, so that a shortcut can be set in the same
    // statement. The window is the context object of the connection, which therefore ends with the
    // window.
    auto command = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    command(AddAction("AcDateiNeu", QStringLiteral("&Neu ...")), [this] {
        DateiNeu();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // Opening replaces the document, so the changes are settled first; when CheckSaveChanges
    // answers false, the current document stays as it is.
    command(AddAction("AcDateiOeffnen", QStringLiteral("&Öffnen ...")), [this] {
        if (CheckSaveChanges())
            DateiOeffnen();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    command(AddAction("AcDateiSpeichern", QStringLiteral("&Speichern")), [this] {
        SaveLayout(false);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    command(AddAction("AcDateiSpeichernUnter", QStringLiteral("Speichern &unter ...")),
            [this] { SaveLayout(true); });
    command(AddAction("ACDateiVorlagen", QStringLiteral("Kalender-Vorlage auswählen ..."),
                      QStringLiteral("Auswahl einer Kalender-Vorlage\nfür einen neuen Kalender")),
            [this] { DateiVorlagen(); });
    command(AddAction("AcDateiDrucken", QStringLiteral("&Drucken")), [this] {
        Drucken();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The print commands are looked up when the menu item is chosen and not when the action is
    // made, so the action may exist before them and does nothing until then.
    command(AddAction("AcDruckerEinrichten", QStringLiteral("Drucker &einrichten...")), [this] {
        if (FDruckBefehle)
            FDruckBefehle->DruckerEinrichten();
    });
    command(AddAction("AcDateiSchriften", QStringLiteral("Schriften exportieren")),
            [this] { SchriftenExportieren(); });
    command(AddAction("AcDateiBeenden", QStringLiteral("&Beenden")), [this] { close(); });

    // The editing commands arrive with the edit helper; the clipboard check keeps their state.
    for (const char *name : {"AcEditClipPaste"})
        AddAction(name, QString())->setEnabled(false);

    // An action group is exclusive by default: checking preview unchecks draft and the other way
    // round, so neither handler has to reset its counterpart.
    auto *ansicht = new QActionGroup(this);
    for (const auto &[name, caption, entwurf] :
         {std::tuple {"AcAnzeigeVorschau", "&Vorschau", false},
          std::tuple {"AcAnzeigeEntwurf", "&Entwurf", true}}) {
        QAction *action = AddAction(name, QString::fromUtf8(caption));
        action->setCheckable(true);
        ansicht->addAction(action);
        // The lambda captures a plain copy, because a name from a structured binding cannot be
        // captured portably. The loops below do the same with their values.
        const bool wert = entwurf;
        // Handlers hang on triggered, which a user's choice emits but setChecked does not. Code
        // can therefore bring the check marks up to date without running a handler.
        command(action, [this, wert] {
            Optionen().Entwurf = wert;
            SetEntwurfsansicht(wert);
            Repaint();
        });
    }
    // The mark switches are options, which the painter reads.
    const std::tuple<const char *, const char *, bool *> schalter[] = {
        {"AcAnzeigeMarkB", "&Unbedruckbarer Bereich", &Optionen().MarkDruBereich},
        {"AcAnzeigeMarkT", "&Blattgrenze", &Optionen().MarkTrenner},
        {"AcAnzeigeMarkI", "&Innere Markierungen", &Optionen().MarkInnere},
        {"AcAnzeigeAnschnitte", "Blattanschnitte", &Optionen().Anschnitte},
        {"AcAnzeigeHeftung", "Daumenloch / Heftungslöcher", &Optionen().Heftung},
    };
    for (const auto &[name, caption, option] : schalter) {
        QAction *action = AddAction(name, QString::fromUtf8(caption));
        if (qstrcmp(name, "AcAnzeigeAnschnitte") == 0)
            action->setStatusTip(QStringLiteral("Zeigt die Schnittlinien des\nRandanschnittes an."));
        else if (qstrcmp(name, "AcAnzeigeHeftung") == 0)
            action->setStatusTip(QStringLiteral("Zeigt Daumenloch und\nHeftungslöcher an"));
        action->setToolTip(action->statusTip());
        action->setCheckable(true);
        // The action keeps this address for its whole life, so the options object has to stay in
        // place; replacing it by another object would leave the pointer dangling.
        bool *o = option;
        command(action, [this, action, o] {
            *o = action->isChecked();
            Repaint();
        });
    }
    // Needs the action made in the loop above. The booklet wording is the starting state;
    // UpdateCaption changes it once a book calendar is shown.
    SetzeTrennerAktion(false);
    command(AddAction("AcAnzeigeAktualisieren", QStringLiteral("&Aktualisieren")), [this] {
        if (FrmStatus)
            FrmStatus->hide();
        Repaint();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    // Snap grid and guide lines of the shown page.
    const std::tuple<const char *, const char *, const char *> gitter[] = {
        {"AcGitterAnzeigen", "Gitterlinien anzeigen",
         "Schaltet die Anzeige der Gitterlininen an bzw. aus."},
        {"AcGitterEinfangen", "Gitterlinien: Objekte einfangen ",
         "Objekte deren Einrastpunkt in die Nähe einer Gitterlinie kommen\n"
         "werden von dieser dann eingefangen. "},
        {"AcGitterEinrasten", "Gitterlinien: Objekte einrasten",
         "Objekte rasten mit ihrem Einrastpunkt\nan dem festgelegten Raster ein. "},
        {"AcFLinienAnzeigen", "Führungslinien anzeigen",
         "Schaltet die Anzeige der Führungslinien an bzw. aus.\n"
         "(Die Objekte können an den Führungslinien ausgerichtet werden.)"},
        {"AcFLinienEinfangen", "Führungslinien: Objekte einfangen",
         "Objekte die in die Nähe einer Führungslinie kommen\n"
         "werden von dieser dann eingefangen. "},
    };
    for (const auto &[name, caption, hint] : gitter) {
        QAction *action = AddAction(name, QString::fromUtf8(caption), QString::fromUtf8(hint));
        action->setCheckable(true);
        const QString wer = QString::fromLatin1(name);
        // One handler serves the five switches and picks the flag by the action's name. The page
        // is read at the moment of the click, so the switch acts on the page shown then and not on
        // the one shown when the action was made.
        command(action, [this, action, wer] {
            const bool an = action->isChecked();
            if (TGitter *g = FAktKalenderSeite ? FAktKalenderSeite->Gitter() : nullptr) {
                if (wer == QLatin1String("AcGitterAnzeigen"))
                    g->FSichtbar = an;
                else if (wer == QLatin1String("AcGitterEinfangen"))
                    g->FEinfangen = an;
                else if (wer == QLatin1String("AcGitterEinrasten"))
                    g->FEinrasten = an;
            }
            if (TFuehrungslinien *l = FAktKalenderSeite ? FAktKalenderSeite->FLinien() : nullptr) {
                if (wer == QLatin1String("AcFLinienAnzeigen"))
                    l->FSichtbar = an;
                else if (wer == QLatin1String("AcFLinienEinfangen"))
                    l->FEinfangen = an;
            }
            // Unlike the mark switches above, which are program options, these flags belong to the
            // grid and guide lines of a page. The document therefore counts as changed.
            SetLayoutGeaendert(true);
            // Switching the grid off also disables its capture and snap actions, and hiding the
            // guide lines disables their capture, so the dependent actions are refreshed after a
            // click.
            UpdateGitterActions();
            UpdateFLinienActions();
            Repaint();
        });
    }
}

// Builds the menus from actions looked up by name, so CreateActions has to run first. The order of
// the calls matters for the same reason: a name has to be registered before a loop asks for it.
void TFrmMain::CreateMenus()
{
    // The file menu answers Alt+D, as the first letter answers on the desktop the program came
    // from.
    MenuDatei = menuBar()->addMenu(QStringLiteral("&Datei"));
    MenuDatei->setObjectName(QStringLiteral("MenuDatei"));
    // The list below names actions such as AcDateiShopbilder that CreateActions does not make, so
    // this call has to come before it.
    CreateDateiMenuItems();
    // The element type is spelled out because a braced list that mixes strings and nullptr has no
    // type that could be deduced. A null entry stands for a separator.
    for (const char *name : std::initializer_list<const char *> {
             "AcDateiNeu", "AcDateiOeffnen", "AcDateiSpeichern", "AcDateiSpeichernUnter", nullptr,
          "ACDateiVorlagen", nullptr, "AcDateiShopbilder", "AcDateiWebbilder", "AcDateiJPEGs",
          "AcDateiSchriften", "AcDateiKomplett", "AcDateiDruckdatei", "AcDateiDrucken",
          "AcDateiMengenDruck", "AcDruckerEinrichten", "AcDateiAufbereiten", "AcDateiKalDruck",
          "AcDateiDruckerei", nullptr, "AcDateiBeenden"}) {
        if (name)
            MenuDatei->addAction(Action(name));
        else
            MenuDatei->addSeparator();
    }
    // The history hangs at the open button of the tool bar.
    PMHistory = new QMenu(QStringLiteral("Zuletzt geöffnet"), this);
    PMHistory->setObjectName(QStringLiteral("PMHistory"));
    // The tags count from 1, while the list counts from 0: the entry with tag 1 is MIHistory[0].
    // The items start without text and are only placeholders here; HistoryClick receives the tag.
    for (int32_t tag = 1; tag <= HistoryMax; ++tag) {
        QAction *item = PMHistory->addAction(QString());
        item->setObjectName(QStringLiteral("MIHistory%1").arg(tag));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { HistoryClick(tag); });
        MIHistory.append(item);
    }

    CreateBefehle();

    QMenu *anzeige = menuBar()->addMenu(QStringLiteral("&Anzeige"));
    anzeige->setObjectName(QStringLiteral("MenuAnzeige"));
    anzeige->addAction(Action("AcAnzeigeVorschau"));
    anzeige->addAction(Action("AcAnzeigeEntwurf"));
    anzeige->addSeparator();
    for (const char *name : {"AcAnzeigeMarkB", "AcAnzeigeMarkT", "AcAnzeigeMarkI",
                             "AcAnzeigeAnschnitte", "AcAnzeigeHeftung"})
        anzeige->addAction(Action(name));
    anzeige->addSeparator();
    anzeige->addAction(Action("AcGitterAnzeigen"));
    anzeige->addAction(Action("AcFLinienAnzeigen"));
    // This action is made here and not in CreateActions, so it cannot be looked up by name before
    // the menus are built.
    QAction *zumFeld = AddAction("AcAnzeigeFeld", QStringLiteral("zum &aktuellen Objekt verschieben"),
                                 QStringLiteral("Verschiebt die Anzeige zum aktuellen Objekt"));
    connect(zumFeld, &QAction::triggered, this, [this] { ScrollToFeld(); });
    anzeige->addAction(zumFeld);
    anzeige->addSeparator();
    const std::pair<QString, int32_t> zooms[] = {
        {QStringLiteral("&Normal (100% Zoom)"), 100}, {QStringLiteral("Zoom: 1&50%"), 150},
        {QStringLiteral("Zoom: &200%"), 200},         {QStringLiteral("Zoom: &300%"), 300},
        {QStringLiteral("Zoom: &400%"), 400},
    };
    for (const auto &[caption, zoom] : zooms) {
        const int32_t wert = zoom;
        anzeige->addAction(caption, this, [this, wert] { SetZoom(wert); });
    }
    anzeige->addSeparator();
    anzeige->addAction(Action("AcAnzeigeAktualisieren"));

    QAction *schriften = AddAction("AcVerwGraphicFonts", QStringLiteral("Grafikschriften ..."));
    connect(schriften, &QAction::triggered, this,
            [] { TDlgGraphicsFontVerw::Instance().Execute(); });
    QMenu *verwaltung = menuBar()->addMenu(QStringLiteral("Verwaltung"));
    verwaltung->setObjectName(QStringLiteral("MenuVerwaltung"));
    verwaltung->addAction(schriften);
    CreateWeitereMenus();
    CreateWerkzeugleisten();
    SetzeBefehlsBilder();
}

// Stacks the strip of boxes, the row of tabs and the page view in one column. LWPreview is only
// set up and placed here, so it has to exist already, as does the calendar, whose size the closing
// UpdateViewport reads.
QWidget *TFrmMain::CreatePageView(QWidget *Centre)
{
    auto *column = new QVBoxLayout(Centre);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The strip of date, zoom and place breaks into further lines where the page column is
    // narrow (beside the expanded property panel), so that no box is squeezed.
    QWidget *leiste = CreateDateBoxes(Centre);
    QLayout *zeile = leiste->layout();
    auto *zoomBox = new QGroupBox(QStringLiteral("Zoom"), leiste);
    auto *zoomZeile = new QHBoxLayout(zoomBox);
    ZTBZoom = new TZoomTrackBar(zoomBox);
    ZTBZoom->setObjectName(QStringLiteral("ZTBZoom"));
    ZTBZoom->SetMin(MinZoom);
    ZTBZoom->SetMax(MaxZoom);
    ZTBZoom->SetFrequency(ZoomStep);
    ZTBZoom->SetLineSize(ZoomStep);
    ZTBZoom->SetPageSize(ZoomStep);
    ZTBZoom->TrackBar()->setSingleStep(ZoomStep);
    ZTBZoom->SetLabels({QStringLiteral("100"), QString(), QStringLiteral("200"), QString(),
                        QStringLiteral("300"), QString(), QStringLiteral("400")});
    ZTBZoom->setFixedSize(220, 44);
    // Snaps the thumb to the nearest stop and writes the result back through the reference. At 230
    // the distance from the minimum is 130, or 2.6 steps, which rounds to 3 and gives 250.
    // ZoomEnde is called instead of SetZoom, because the bar is where the position came from and
    // need not be set again.
    ZTBZoom->OnScroll = [this](QObject *, TScrollCode, int32_t &position) {
        position = MinZoom
            + static_cast<int32_t>(Round(double(position - MinZoom) / ZoomStep)) * ZoomStep;
        ZoomEnde(std::clamp(position, MinZoom, MaxZoom));
    };
    TxtZoom = new QLabel(QStringLiteral("100%"), zoomBox);
    zoomZeile->addWidget(ZTBZoom);
    zoomZeile->addWidget(TxtZoom);
    zeile->addWidget(zoomBox);
    auto *ortBox = new QGroupBox(QStringLiteral("Ort"), leiste);
    ortBox->setObjectName(QStringLiteral("GBOrt"));
    auto *ortZeile = new QHBoxLayout(ortBox);
    TxtAktOrt = new QLabel(ortBox);
    TxtAktOrt->setObjectName(QStringLiteral("TxtAktOrt"));
    ortZeile->addWidget(TxtAktOrt);
    zeile->addWidget(ortBox);
    GBSpeicher = new QGroupBox(QStringLiteral("Speicherauslastung:"), leiste);
    GBSpeicher->setObjectName(QStringLiteral("GBSpeicher"));
    auto *speicherZeilen = new QGridLayout(GBSpeicher);
    // The table holds the addresses of the label members, so the loop can both make a label and
    // store it for ZeigeSpeicher to fill later.
    const std::pair<const char *, QLabel **> speicher[]
        = {{"Physisch:", &TxtPhysisch}, {"Seiten:", &TxtSeiten}, {"Virtual:", &TxtVirtual}};
    int32_t reihe = 0;
    for (const auto &[titel, wert] : speicher) {
        speicherZeilen->addWidget(new QLabel(QString::fromLatin1(titel), GBSpeicher), reihe, 0);
        *wert = new QLabel(GBSpeicher);
        speicherZeilen->addWidget(*wert, reihe++, 1);
    }
    // The box starts hidden; PaintPreview fills its labels in diagnosis mode.
    GBSpeicher->hide();
    zeile->addWidget(GBSpeicher);
    column->addWidget(leiste);

    TCPreview = new TOrvTabControl(Centre);
    TCPreview->setObjectName(QStringLiteral("TCPreview"));
    auto *tabColumn = new QVBoxLayout();
    tabColumn->setContentsMargins(0, 0, 0, 0);
    tabColumn->addWidget(TCPreview, 0);
    TCPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the row of tabs shows; the page view lies under it.
    TCPreview->setFixedHeight(QFontMetrics(TCPreview->font()).height() + 14);
    // Tab changes made by code arrive here as well. Those that must not act as a user's click are
    // made while FDateUpdating is set, and TabWechsel then returns at once.
    TCPreview->OnChange = [this](QObject *) {
        TabWechsel(TCPreview->TabIndex());
    };
    column->addLayout(tabColumn);

    LWPreview->setObjectName(QStringLiteral("LWPreview"));
    LWPreview->SetPrinterPage(false);
    LWPreview->SetCentered(false);
    LWPreview->SetBevelOuter(bvNone);
    LWPreview->SetBevelInner(bvLowered);
    LWPreview->SetUpdateRuler(false);
    LWPreview->SetAcceptFiles(true);
    LWPreview->SetPrintScale(10);
    LWPreview->SetShowRuler(false);
    LWPreview->SetShowPrintRect(false);
    LWPreview->SetUnitText(QStringLiteral("cm"));
    LWPreview->SetUserBorderX(0);
    LWPreview->SetUserBorderY(0);
    LWPreview->SetTransparent(true);
    LWPreview->OnPaint = [this](QObject *) {
        PaintPreview();
    };
    // The stretch factor gives the page view the height that the strip and the tabs leave over.
    column->addWidget(LWPreview, 1);
    UpdateViewport();
    return Centre;
}

// Builds a month box and a week box, of which InitAktDatum shows the one that fits the calendar.
// There is just one year input for both; it starts in the month box and JahrInBox moves it.
QWidget *TFrmMain::CreateDateBoxes(QWidget *Parent)
{
    auto *box = new QWidget(Parent);
    auto *zeile = new TUmbruchLayout(box);
    zeile->setContentsMargins(0, 0, 0, 0);

    GBMonat = new QGroupBox(QStringLiteral("Angezeigter Monat:"), box);
    GBMonat->setObjectName(QStringLiteral("GBMonat"));
    auto *monatZeile = new QHBoxLayout(GBMonat);
    CBMonat = new QComboBox(GBMonat);
    CBMonat->setObjectName(QStringLiteral("CBMonat"));
    // The entries lie in calendar order from index 0, so an index is the month less one.
    // SetAktMonat and MonatListe rely on this.
    for (int32_t m = 1; m <= 12; ++m)
        CBMonat->addItem(QLocale(QLocale::German).standaloneMonthName(m));
    // The box always has room for its longest month, whatever the font.
    CBMonat->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CBMonat->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UDMonat = new TUpDownInt(GBMonat);
    UDMonat->setObjectName(QStringLiteral("UDMonat"));
    // The range reaches one past the year at both ends, so that a step down from January or up
    // from December still reports a value. MonatSpin turns 0 and 13 into the neighbouring year's
    // month.
    UDMonat->SetMin(0);
    UDMonat->SetMax(13);
    EdJahr = new TNumUpDown(GBMonat);
    EdJahr->setObjectName(QStringLiteral("EdJahr"));
    EdJahr->SetMin(1900);
    EdJahr->SetMax(2999);
    EdJahr->SetThousands(false);
    EdJahr->setMinimumWidth(std::max(70, JahrBreite(*EdJahr)));
    monatZeile->addWidget(CBMonat);
    monatZeile->addWidget(UDMonat);
    monatZeile->addWidget(EdJahr);
    zeile->addWidget(GBMonat);

    // The period stands below the week and its year, so that the box takes no more room along
    // the strip than the month box: the place beside it stays in its row.
    GBWoche = new QGroupBox(QStringLiteral("Angezeigte Woche:"), box);
    GBWoche->setObjectName(QStringLiteral("GBWoche"));
    auto *wocheSpalte = new QVBoxLayout(GBWoche);
    wocheSpalte->setSpacing(0);
    auto *wocheZeile = new QHBoxLayout;
    // JahrInBox finds this row by its object name. If the name changes here, it has to change
    // there too, or the lookup returns null.
    wocheZeile->setObjectName(QStringLiteral("WocheZeile"));
    wocheSpalte->addLayout(wocheZeile);
    EdWoche = new TNumUpDown(GBWoche);
    EdWoche->setObjectName(QStringLiteral("EdWoche"));
    EdWoche->SetMin(1);
    // A first bound only: SetAktJahr sets it to the 52 or 53 weeks of the shown year.
    EdWoche->SetMax(53);
    EdWoche->setMinimumWidth(50);
    TxtAktZeitraum = new QLabel(GBWoche);
    TxtAktZeitraum->setObjectName(QStringLiteral("TxtAktZeitraum"));
    TxtAktZeitraum->setAlignment(Qt::AlignCenter);
    wocheZeile->addWidget(EdWoche);
    wocheSpalte->addWidget(TxtAktZeitraum);
    zeile->addWidget(GBWoche);
    GBWoche->hide();

    // The step buttons keep together on one line.
    auto *schritte = new QWidget(box);
    auto *schrittZeile = new QHBoxLayout(schritte);
    schrittZeile->setContentsMargins(0, 0, 0, 0);
    BtnAnfang = DatumsKnopf(schritte, "BtnAnfang", QStringLiteral("|<"),
                            QStringLiteral("Zeigt den Kalenderanfang"));
    BtnVorher = DatumsKnopf(schritte, "BtnVorher", QStringLiteral("<"),
                            QStringLiteral("Vormonat der\naktuellen Seite"));
    BtnHeute = DatumsKnopf(schritte, "BtnHeute", QStringLiteral("Heute"), QStringLiteral("Heute"));
    BtnNachher = DatumsKnopf(schritte, "BtnNachher", QStringLiteral(">"),
                             QStringLiteral("Folgemonat der\naktuellen Seite"));
    BtnEnde = DatumsKnopf(schritte, "BtnEnde", QStringLiteral(">|"),
                          QStringLiteral("Zeigt das Kalenderende"));
    for (QToolButton *b : {BtnAnfang, BtnVorher, BtnHeute, BtnNachher, BtnEnde})
        schrittZeile->addWidget(b);
    zeile->addWidget(schritte);
    connect(BtnAnfang, &QToolButton::clicked, this, [this] { KalenderAnfang(); });
    connect(BtnVorher, &QToolButton::clicked, this, [this] { VorigeSeite(); });
    connect(BtnHeute, &QToolButton::clicked, this, [this] { Heute(); });
    connect(BtnNachher, &QToolButton::clicked, this, [this] { NaechsteSeite(); });
    connect(BtnEnde, &QToolButton::clicked, this, [this] { KalenderEnde(); });

    // The signal activated comes from a choice by the user and not from setCurrentIndex, so this
    // handler needs no check of FDateUpdating, unlike the three inputs below.
    connect(CBMonat, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { MonatListe(index); });
    // The date setters write into these inputs themselves. Without the check such a write would be
    // taken for an entry and start the date change over again.
    UDMonat->OnChangeValue = [this](QObject *) {
        if (!FDateUpdating)
            MonatSpin(UDMonat->Position());
    };
    EdJahr->OnChange = [this](QObject *) {
        if (!FDateUpdating)
            JahrEingabe(EdJahr->Value());
    };
    EdWoche->OnChange = [this](QObject *) {
        if (!FDateUpdating)
            WocheEingabe(EdWoche->Value());
    };
    // A step below the first week or past the last goes on into the year before or after, as
    // the month box does; only the buttons and arrow keys ask for a week outside the range.
    EdWoche->OnChangingEx = [this](QObject *, bool &Erlaubt, int32_t Woche, TUpDownDirection) {
        if (FDateUpdating || (Woche >= EdWoche->Min() && Woche <= EdWoche->Max()))
            return;
        // The step is refused because WocheUeberJahr sets year and week itself. In 2026, which has
        // 53 weeks, a step up asks for 54 and the view goes to week 1 of 2027; a step down from
        // week 1 of 2027 asks for 0 and leads back to week 53 of 2026.
        Erlaubt = false;
        WocheUeberJahr(Woche < EdWoche->Min() ? -1 : 1);
    };
    return box;
}

// ----- The shown date -----

void TFrmMain::InitAktDatum()
{
    const TKalenderZeitraum &zeitraum = FKalender->Zeitraum();
    // The year comes first, because SetAktMonat works out the week from the year already stored.
    SetAktJahr(zeitraum.StartJahr());
    if (zeitraum.BasisIstMonat()) {
        GBWoche->hide();
        GBMonat->show();
        JahrInBox(GBMonat);
        const TLayoutVorlage *vorlage = FKalender->AktLayout();
        // Layouts of type ltLayoutFR begin with the first month of the period, the others with
        // January, also when the period starts later in the year.
        SetAktMonat(vorlage && vorlage->LayoutType() == ltLayoutFR ? zeitraum.StartMonat() : 1);
        // Passing the stored date through SetAktDatum once more applies the end of the period,
        // sets the step buttons and repaints, which the two single setters do not do.
        SetAktDatum(CurrentDate().Month, CurrentDate().Year);
    } else {
        GBMonat->hide();
        GBWoche->show();
        JahrInBox(GBWoche);
        // The start date may lie in a week of the year before, in which case this replaces the
        // year set above.
        SetAktWochenDatum(zeitraum.StartDate());
    }
}

void TFrmMain::JahrInBox(QGroupBox *Box)
{
    // The year input sits in whichever date box is shown: after the month, or after the week
    // above its period.
    if (EdJahr->parentWidget() == Box)
        return;
    // The box's layouts are searched because the week row is nested inside a column. Removing a
    // widget from a layout that does not hold it changes nothing, so the loop need not know which
    // one has it.
    for (QBoxLayout *alt : EdJahr->parentWidget()->findChildren<QBoxLayout *>())
        alt->removeWidget(EdJahr);
    // The cast holds because CreateDateBoxes gives the month box a QHBoxLayout; another kind of
    // layout there would make it invalid.
    auto *zeile = Box == GBWoche ? GBWoche->findChild<QBoxLayout *>(QStringLiteral("WocheZeile"))
                                 : static_cast<QBoxLayout *>(Box->layout());
    zeile->addWidget(EdJahr);
    // Adding the input to the other layout gives it a new parent, and Qt hides a widget whose
    // parent changes, so it has to be shown again.
    EdJahr->show();
}

// The common way to set a shown month: it updates the stored date, the boxes, the buttons and the
// view. It does not choose the page, so callers that want the matching page go on to ShowAktMonat
// or ShowSeiteIndex.
void TFrmMain::SetAktDatum(int32_t Monat, int32_t Jahr)
{
    if (!FKalender->Zeitraum().BasisIstMonat()) {
        // Pages of weeks show the week that holds the first of the month, and the week box says
        // so: a month alone would move the page and leave the box where it was.
        SetAktWochenDatum(QDate(Jahr, Monat, 1));
        return;
    }
    // In these layouts a month after the end of the period is taken from the year before. With a
    // period ending on 31 August 2026, October 2026 becomes October 2025, while August 2026 stays.
    // The year goes back once at most.
    if (MonatsLayoutJSFR(*FKalender)) {
        const QDate ende = FKalender->Zeitraum().FEndeDate;
        if (ende.isValid() && QDate(Jahr, Monat, 1) > ende)
            --Jahr;
    }
    // Year before month, since the week stored with the month is computed from the year.
    SetAktJahr(Jahr);
    SetAktMonat(Monat);
    CurrentDate().Week = KalenderWoche(1, uint16_t(Monat), uint16_t(Jahr));
    UpdateMonthButtons();
    Repaint();
    // The overview names the text fields by what they show in the month shown.
    if (FFrmFeldInspektor)
        FFrmFeldInspektor->UpdateInfos();
}

// The counterpart of SetAktDatum for calendars of weeks. It accepts a day anywhere in the week,
// not just its Monday, and stores the week and the year that week is counted in.
void TFrmMain::SetAktWochenDatum(const QDate &Tag)
{
    // An invalid date leaves boxes and page as they were. This also covers a month and year from
    // which no date can be built.
    if (!Tag.isValid())
        return;
    // The week's own year: 1 January 2027 lies in week 53 of 2026.
    int32_t jahr = 0;
    const int32_t woche = Tag.weekNumber(&jahr);
    // The year has to be stored first, because SetAktWoche clamps the week to the number of weeks
    // in the stored year. In the opposite order week 53 could be cut to 52.
    SetAktJahr(jahr);
    SetAktWoche(woche);
    UpdateMonthButtons();
    Repaint();
    if (FFrmFeldInspektor)
        FFrmFeldInspektor->UpdateInfos();
}

// Rebuilds the Monday from the stored week and year. This works because SetAktWochenDatum stores
// the week's own year; combined with the calendar year of a day in early January it could land a
// whole year off.
QDate TFrmMain::AktWochenMontag() const
{
    return KalenderWocheBeginn(CurrentDate().Week, CurrentDate().Year);
}

void TFrmMain::SetAktJahr(int32_t Jahr)
{
    CurrentDate().Year = Jahr;
    // The flag is a plain bool and not a counter: it is cleared at the end even if a caller had
    // set it. A caller must therefore not expect its own setting to outlast a call to one of these
    // setters.
    FDateUpdating = true;
    EdJahr->SetValue(Jahr);
    // This has to stay within the flagged stretch, because lowering the bound from 53 to 52 could
    // change the week shown, and that must not count as an entry by the user.
    EdWoche->SetMax(WochenImJahr(Jahr));
    FDateUpdating = false;
    // The day lookup follows the shown year.
    AktualisiereFeiertage(uint16_t(Jahr), false);
}

void TFrmMain::SetAktMonat(int32_t Monat)
{
    // Pages of weeks keep their week: a month shown for the text fields does not step the page.
    if (FKalender->Zeitraum().BasisIstMonat())
        CurrentDate().Week = KalenderWoche(1, uint16_t(Monat), uint16_t(CurrentDate().Year));
    CurrentDate().Month = Monat;
    // The spin buttons and the list show the same month in two ways, counted from 1 and from 0,
    // and are set together so that they cannot drift apart.
    FDateUpdating = true;
    UDMonat->SetPosition(Monat);
    CBMonat->setCurrentIndex(Monat - 1);
    FDateUpdating = false;
}

// Expects the year to be stored already. It clamps the week, derives the month from it and writes
// out the period from Monday to Sunday. Week 1 of 2026 runs from 29 December 2025 to 4 January
// 2026 and counts as January, the month of its Thursday.
void TFrmMain::SetAktWoche(int32_t Woche)
{
    const int32_t jahr = CurrentDate().Year;
    Woche = std::clamp(Woche, 1, WochenImJahr(jahr));
    CurrentDate().Month = KalenderWocheMonat(Woche, jahr);
    CurrentDate().Week = Woche;
    FDateUpdating = true;
    EdWoche->SetValue(Woche);
    FDateUpdating = false;
    const QDate montag = KalenderWocheBeginn(Woche, jahr);
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    TxtAktZeitraum->setText(deutsch.toString(montag, QLocale::ShortFormat) + QStringLiteral(" - ")
                            + deutsch.toString(montag.addDays(6), QLocale::ShortFormat));
}

// Takes the position of the spin buttons, where 13 means January of the next year and 0 December
// of the year before. SetAktDatum then puts the buttons back within 1 to 12, so that the next step
// has room again.
void TFrmMain::MonatSpin(int32_t Position)
{
    int32_t jahr = CurrentDate().Year;
    if (Position > 12) {
        Position = 1;
        ++jahr;
    } else if (Position < 1) {
        Position = 12;
        --jahr;
    }
    SetAktJahr(jahr);
    SetAktDatum(Position, jahr);
    ShowAktMonat();
}

void TFrmMain::MonatListe(int32_t Index)
{
    SetAktDatum(Index + 1, CurrentDate().Year);
    ShowAktMonat();
}

void TFrmMain::JahrEingabe(int32_t Jahr)
{
    if (FKalender->Zeitraum().BasisIstMonat()) {
        SetAktDatum(CurrentDate().Month, Jahr);
    } else {
        // A calendar of weeks keeps the week's number, as far as the year has it; the first day
        // of a month may lie in the last week of the year before.
        const int32_t woche = std::clamp(CurrentDate().Week, 1, WochenImJahr(Jahr));
        SetAktWochenDatum(KalenderWocheBeginn(woche, Jahr));
    }
    ShowAktMonat();
}

void TFrmMain::WocheEingabe(int32_t Woche)
{
    const int32_t jahr = CurrentDate().Year;
    // The stored year is the one the week is counted in, so the number entered and the year input
    // beside it are read together.
    SetAktWochenDatum(KalenderWocheBeginn(std::clamp(Woche, 1, WochenImJahr(jahr)), jahr));
    ShowAktMonat();
}

void TFrmMain::WocheUeberJahr(int32_t Richtung)
{
    const int32_t jahr = CurrentDate().Year + Richtung;
    // Going back lands on the last week of the earlier year, going forward on the first week of
    // the later one. The direction is added to the year as a number, so it has to be -1 or 1.
    SetAktWochenDatum(KalenderWocheBeginn(Richtung < 0 ? WochenImJahr(jahr) : 1, jahr));
    ShowAktMonat();
}

void TFrmMain::KalenderAnfang()
{
    const TKalenderZeitraum &zeitraum = FKalender->Zeitraum();
    if (zeitraum.BasisIstMonat())
        SetAktDatum(zeitraum.StartMonat(), zeitraum.StartJahr());
    else
        SetAktWochenDatum(zeitraum.StartDate());
    ShowAktMonat();
}

void TFrmMain::KalenderEnde()
{
    const TKalenderZeitraum &zeitraum = FKalender->Zeitraum();
    if (zeitraum.BasisIstMonat()) {
        int32_t monat = 0;
        int32_t jahr = 0;
        // A page may cover several months, so the end of the calendar is the month its last page
        // starts with and not the last month of the period. UpdateMonthButtons compares with the
        // same value.
        zeitraum.GetStartOfLastPage(monat, jahr);
        SetAktDatum(monat, jahr);
    } else {
        SetAktWochenDatum(zeitraum.StartOfLastWeekPage());
    }
    ShowAktMonat();
}

// Steps by a whole page, which need not be one month or one week. In a calendar of months the
// document decides how far the date moves; in one of weeks the period does, starting from the
// Monday of the shown week.
void TFrmMain::SeiteWeiter(bool Rueckwaerts)
{
    const TKalenderZeitraum &zeitraum = FKalender->Zeitraum();
    if (zeitraum.BasisIstMonat()) {
        int32_t monat = CurrentDate().Month;
        int32_t jahr = CurrentDate().Year;
        // The function changes both numbers in place, hence the copies. The stored date changes
        // through SetAktDatum, which also carries the boxes and buttons along.
        FKalender->OffsetAktDatum(monat, jahr, Rueckwaerts);
        SetAktDatum(monat, jahr);
    } else {
        // A page of weeks steps by its weeks: the months the document steps by are none here.
        SetAktWochenDatum(zeitraum.WochenSeitenAnfang(AktWochenMontag(), Rueckwaerts ? -1 : 1));
    }
    ShowAktMonat();
}

void TFrmMain::VorigeSeite()
{
    SeiteWeiter(true);
}

void TFrmMain::NaechsteSeite()
{
    SeiteWeiter(false);
}

void TFrmMain::Heute()
{
    const QDate heute = TClock::Today();
    const TKalenderZeitraum &zeitraum = FKalender->Zeitraum();
    if (zeitraum.BasisIstMonat()) {
        SetAktDatum(heute.month(), heute.year());
    } else {
        // The page of today's week; before or after the period its first or last page.
        SetAktWochenDatum(zeitraum.WochenSeitenAnfang(heute, 0));
    }
    ShowAktMonat();
}

// Needs the new date to be stored already, so the date setters call it after writing year, month
// and week.
void TFrmMain::UpdateMonthButtons()
{
    const TKalenderZeitraum &zeitraum = FKalender->Zeitraum();
    if (!zeitraum.BasisIstMonat()) {
        // Pages of weeks are compared by their Mondays, not by months: the month of a week is
        // that of its Thursday, which the weeks beside it share. The steps stay within the
        // period, whose first and last weeks "|<" and ">|" show.
        const QDate montag = AktWochenMontag();
        const QDate erste = zeitraum.StartDate();
        const QDate letzte = zeitraum.StartOfLastWeekPage();
        // The outer buttons test for inequality, the steps for order. If a week before the period
        // has been entered, "|<" and ">" are enabled and "<" is not, so the way back into the
        // period stays open.
        BtnAnfang->setEnabled(montag != erste);
        BtnEnde->setEnabled(montag != letzte);
        BtnVorher->setEnabled(montag > erste);
        BtnNachher->setEnabled(montag < letzte);
        return;
    }
    const int32_t monat = CurrentDate().Month;
    const int32_t jahr = CurrentDate().Year;
    int32_t endMonat = 0;
    int32_t endJahr = 0;
    zeitraum.GetStartOfLastPage(endMonat, endJahr);
    const bool amAnfang = monat == zeitraum.StartMonat() && jahr == zeitraum.StartJahr();
    const bool amEnde = monat == endMonat && jahr == endJahr;
    BtnAnfang->setEnabled(!amAnfang);
    BtnEnde->setEnabled(!amEnde);
    // Other month layouts, and periods of exactly 12 months, can be stepped beyond the ends, so
    // both step buttons stay enabled. The remaining layouts stop at the first and last page.
    if (!MonatsLayoutJSFR(*FKalender) || zeitraum.FZeitraumMonate == 12) {
        BtnVorher->setEnabled(true);
        BtnNachher->setEnabled(true);
    } else {
        BtnVorher->setEnabled(!amAnfang);
        BtnNachher->setEnabled(!amEnde);
    }
}

// ----- The shown page -----

void TFrmMain::ShowAktMonat()
{
    const int32_t index = FKalender->GetSeitenIndex(CurrentDate().Month, CurrentDate().Year);
    ShowSeiteIndex(index);
    const TSeitenTabs seitenTabs = FKalender->CreateTabs();
    // The tab strip is filled from the same list in UpdateLayout, so a place in the list is also
    // the number of the tab. If no entry has this index, the tab stays as it is.
    for (size_t i = 0; i < seitenTabs.size(); ++i)
        if (seitenTabs[i].SeitenIndex == index && TCPreview->TabIndex() != int32_t(i)) {
            // The page has been shown already; without the flag the tab change would run
            // TabWechsel and work out the date a second time.
            FDateUpdating = true;
            TCPreview->SetTabIndex(int32_t(i));
            FDateUpdating = false;
        }
}

// Turns a tab into a page and moves the date along with it. It serves clicks as well as calls from
// ShowSeite and UpdateLayout.
void TFrmMain::TabWechsel(int32_t TabPosition)
{
    if (FDateUpdating)
        return;
    // While a text is edited on the page, the page stays.
    if ((FTextPfadModus || FTextRechteckModus) && FTextModusTab >= 0) {
        FDateUpdating = true;
        // The click has already moved the tab, so it is put back to the one where the text editing
        // began.
        TCPreview->SetTabIndex(FTextModusTab);
        FDateUpdating = false;
        return;
    }
    const TSeitenTabs tabs = FKalender->CreateTabs();
    if (TabPosition < 0 || TabPosition >= int32_t(tabs.size()))
        return;
    // After a click the tab is in place already; this is for callers that pass a position without
    // having moved the tab.
    if (TCPreview->TabIndex() != TabPosition) {
        FDateUpdating = true;
        TCPreview->SetTabIndex(TabPosition);
        FDateUpdating = false;
    }
    const int32_t n = tabs[size_t(TabPosition)].SeitenIndex;
    if (!SeiteAusserhalb(n)) {
        int32_t jahr = CurrentDate().Year;
        int32_t monat = CurrentDate().Month;
        // The date moves by the distance between the last dated page and the new one. A visit to a
        // cover does not change that start: from page 3 to the cover and on to page 5, the step is
        // reckoned from 3. This overload is given year before month, while the one in SeiteWeiter
        // is given month before year; both are int32_t, so a swap would go unnoticed.
        if (FAktSeitenIdx >= 0 && FKalender->OffsetAktDatum(FAktSeitenIdx, n, jahr, monat))
            SetAktDatum(monat, jahr);
        else
            UpdateMonthButtons();
    }
    ShowSeiteIndex(n);
}

// The point where tabs and date commands meet to show a page. It enables the date boxes, makes the
// page current, drops a selection that belongs elsewhere and repaints. The stored date is left to
// the callers.
void TFrmMain::ShowSeiteIndex(int32_t Index)
{
    // The date boxes follow the page shown, whether a tab, a date button or a message chose it.
    const bool ausserhalb = SeiteAusserhalb(Index);
    GBMonat->setEnabled(!ausserhalb);
    GBWoche->setEnabled(!ausserhalb);
    BtnHeute->setEnabled(!ausserhalb && !MonatsLayoutJSFR(*FKalender));
    // On a page without a date the year input is disabled along with its box, so its own state
    // matters, and is set, on the other pages only.
    if (!ausserhalb)
        EdJahr->setEnabled(!MonatsLayoutJSFR(*FKalender));
    // This has to come before the check of the selection, which compares with the page made
    // current here.
    SetAktSeite(FKalender->GetSeiteVonIndex(Index));
    // A selection on another page would be moved, deleted or reported in the status line while
    // out of sight: the selection is of the page shown.
    if (FEditHelper && FEditHelper->SelCount() > 0
        && FEditHelper->GetSelItem(0)->Seite() != FAktKalenderSeite) {
        FEditHelper->ClearSelBuffer();
        SetAktFeld(nullptr);
        ShowFeldInfos();
        CheckItems();
    }
    // Pages with negative indexes are not remembered, so TabWechsel can still measure from the
    // last dated page.
    if (Index >= 0)
        FAktSeitenIdx = Index;
    const bool heft = FKalender->Zeitraum().FKalenderArt == kaHeftKalender;
    // In booklet calendars two of the pages take up half the height, so the visible region may
    // change with the page.
    if (heft)
        UpdateViewport();
    FSeiteHatFuellung = !(heft && (Index == -2 || Index == -4));
    if (FAktKalenderSeite) {
        FAktBereich1 = FAktKalenderSeite->Bereich1();
        FAktBereich2 = FAktKalenderSeite->Bereich2();
    }
    Repaint();
}

void TFrmMain::SetAktSeite(TKalenderSeite *Seite)
{
    // The current area belongs to the page being left, so it is dropped before the page changes,
    // also when there is no new page.
    SetAktBereich(nullptr);
    FAktKalenderSeite = Seite;
    if (Seite) {
        Seite->Layers()->Activate();
        SetAktGitter(Seite->Gitter());
        SetAktFuehrungslinien(Seite->FLinien());
        UpdateGitterActions();
        UpdateFLinienActions();
    }
}

// Finds the tab of a page and goes through TabWechsel, so that the date follows too. If several
// tabs lead to the page, the first is taken; a page without a tab changes nothing.
void TFrmMain::ShowSeite(TKalenderSeite *Seite)
{
    const TSeitenTabs tabs = FKalender->CreateTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (FKalender->GetSeiteVonIndex(tabs[i].SeitenIndex) == Seite) {
            TabWechsel(int32_t(i));
            return;
        }
}

void TFrmMain::UpdateGitterActions()
{
    const TGitter *g = FAktKalenderSeite ? FAktKalenderSeite->Gitter() : nullptr;
    const bool sichtbar = g && g->FSichtbar;
    Action("AcGitterAnzeigen")->setEnabled(g != nullptr);
    // Setting the check mark does not emit triggered, so this neither runs the handler nor marks
    // the document as changed.
    Action("AcGitterAnzeigen")->setChecked(sichtbar);
    Action("AcGitterEinfangen")->setChecked(g && g->FEinfangen);
    // Capture and snap keep their check marks while the grid is hidden but cannot be switched, so
    // the page's settings remain readable.
    Action("AcGitterEinfangen")->setEnabled(sichtbar);
    Action("AcGitterEinrasten")->setChecked(g && g->FEinrasten);
    Action("AcGitterEinrasten")->setEnabled(sichtbar);
}

void TFrmMain::UpdateFLinienActions()
{
    const TFuehrungslinien *l = FAktKalenderSeite ? FAktKalenderSeite->FLinien() : nullptr;
    const bool linien = l && l->HatLinien();
    Action("AcFLinienAnzeigen")->setChecked(l && l->FSichtbar);
    Action("AcFLinienAnzeigen")->setEnabled(linien);
    Action("AcFLinienEinfangen")->setChecked(l && l->FEinfangen);
    // The pointer may be used here because linien is true only when l is not null. A page without
    // guide lines disables both actions, whatever its flags say.
    Action("AcFLinienEinfangen")->setEnabled(linien && l->FSichtbar);
}

// ----- The view -----

void TFrmMain::UpdateViewport()
{
    const double breite = FKalender->FBreite / 10;
    double hoehe = FKalender->FHoehe / 10;
    double oben = 0;
    if (FKalender->Zeitraum().FKalenderArt == kaHeftKalender) {
        const TSeitenTabs tabs = FKalender->CreateTabs();
        // The region follows the selected tab. Before the tabs exist, or with a position outside
        // the list, index 0 is assumed, which means the full height.
        const int32_t tab = TCPreview ? TCPreview->TabIndex() : -1;
        const int32_t index
            = tab >= 0 && tab < int32_t(tabs.size()) ? tabs[size_t(tab)].SeitenIndex : 0;
        if (index == -4) {
            hoehe /= 2;
        } else if (index == -2) {
            hoehe /= 2;
            oben = hoehe;
        }
    }
    LWPreview->SetViewport(breite, hoehe, 0, oben);
}

void TFrmMain::UpdateScrollBars()
{
    // The visible region has to be set before the bars are worked out from it.
    UpdateViewport();
    LWPreview->UpdateScrollBars();
}

// Rebuilds what depends on the document: printer orientation, switches, area sizes, holidays,
// caption and tabs. It ends on the first tab, whichever page was shown before, and keeps the
// stored date.
void TFrmMain::UpdateLayout()
{
    // There may be no printer, and the layout has to be shown without one too.
    if (TPrinter *printer = DruckerOderNichts())
        printer->SetOrientation(FKalender->GetPageOrientation());
    const TKalenderArt art = FKalender->Zeitraum().FKalenderArt;
    // The border between sheets applies to booklets and books, the holes to one further kind of
    // calendar. The menu entries are hidden rather than disabled where they do not apply.
    AnsichtsSchalter().BlattgrenzeSichtbar = art == kaHeftKalender || art == kaBuchKalender;
    AnsichtsSchalter().HeftungSichtbar = art == kaKlappKalender;
    Action("AcAnzeigeMarkT")->setVisible(AnsichtsSchalter().BlattgrenzeSichtbar);
    Action("AcAnzeigeHeftung")->setVisible(AnsichtsSchalter().HeftungSichtbar);
    Action("AcAnzeigeAnschnitte")->setVisible(FKalender->FAnschnitte);
    // The sizes are brought up to date before TabWechsel shows a page, because ShowSeiteIndex
    // takes the page's areas from there.
    FKalender->UpdateBereichGroessen();
    SetAktTerminGruppe(FKalender->FTerminGruppe);
    SetAktLayoutFeiertage(&FKalender->Feiertage());
    AktualisiereFeiertage(uint16_t(CurrentDate().Year), true);
    LWPreview->update();
    UpdateCaption();
    UpdateScrollBars();
    QStringList captions;
    for (const TSeitenTab &tab : FKalender->CreateTabs())
        captions.append(tab.Caption);
    // While the captions are exchanged, tab events must not select pages; the first page is
    // selected once, by the call at the end.
    FDateUpdating = true;
    TCPreview->SetTabs(captions);
    TCPreview->SetTabIndex(0);
    FDateUpdating = false;
    // The old index belongs to the former set of pages. With -1 TabWechsel does not reckon a date
    // from it and only refreshes the buttons.
    FAktSeitenIdx = -1;
    TabWechsel(0);
}

void TFrmMain::UpdateCaption()
{
    QString titel = ProgTitle();
    if (FKalender) {
        // The caption gives program, format and name, with a placeholder as long as the layout has
        // no name. The switch wording for books is set here too, so it changes whenever the
        // caption is renewed.
        titel += QStringLiteral(" - ") + KalenderFormatName(FKalender->KalenderFormat())
            + QStringLiteral(": ")
            + (FDatei && !FDatei->LayoutName.isEmpty() ? FDatei->LayoutName
                                                       : QStringLiteral("<Ohne Namen>"));
        const bool buch = FKalender->Zeitraum().FKalenderArt == kaBuchKalender;
        SetzeTrennerAktion(buch);
        SetzeBereichsBilder(buch);
    }
    setWindowTitle(titel);
}

void TFrmMain::SetzeTrennerAktion(bool Buch)
{
    // Booklet calendars show the border between their sheets, book calendars their fold.
    QAction *action = Action("AcAnzeigeMarkT");
    action->setText(Buch ? QStringLiteral("&Knicklinie") : QStringLiteral("&Blattgrenze"));
    const QString hint = Buch ? QStringLiteral("Knicklinie bei\nBuchkalendern anzeigen")
                              : QStringLiteral("Blattgrenze bei\nHeftkalendern anzeigen");
    action->setStatusTip(hint);
    action->setToolTip(hint);
}

// For zooms chosen by menu or wheel: it moves the bar as well, whereas a drag of the bar goes
// straight to ZoomEnde. The value is passed on as it is, so callers keep it between 100 and 400.
void TFrmMain::SetZoom(int32_t Zoom)
{
    ZTBZoom->SetPosition(Zoom);
    ZoomEnde(Zoom);
}

void TFrmMain::ZoomEnde(int32_t Zoom)
{
    TxtZoom->setText(QString::number(Zoom) + QLatin1Char('%'));
    // Compared before the view takes the new value, since afterwards the two would be equal.
    const bool geaendert = Zoom != LWPreview->Zoom();
    // A current field in sight stays in sight when zooming in.
    const bool zumFeld = Zoom > 100 && AktFeldSichtbar();
    LWPreview->SetZoom(Zoom);
    // The bars get their new ranges before ScrollToFeld uses their page size and position.
    UpdateScrollBars();
    if (zumFeld)
        ScrollToFeld();
    // The fields' pictures were made for the old zoom: the next painting has them made anew
    // in the background, sharp at the new one.
    if (geaendert && FPainter)
        FPainter->FZoomed = true;
}

bool TFrmMain::AktFeldSichtbar() const
{
    const TFeldBasis *feld = AktFeld();
    const TPreview *preview = LWPreview->Preview();
    if (!feld || !preview)
        return false;
    const TGPRectF &r = feld->WinRect();
    // The view's rectangle is carried back into the sheet's coordinates, the ones the field's
    // rectangle is given in. A field that is partly visible counts as in sight.
    const QRectF sichtbar = preview->SheetTransform().inverted().mapRect(QRectF(preview->rect()));
    return sichtbar.intersects(QRectF(r.X, r.Y, r.Width, r.Height));
}

void TFrmMain::ScrollToFeld()
{
    const TFeldBasis *feld = AktFeld();
    TPreview *preview = LWPreview->Preview();
    if (!feld || !preview)
        return;
    // The field's rectangle in the view's pixels as the view is scrolled now; the new position
    // puts its middle in the middle of the view.
    const TGPRectF &r = feld->WinRect();
    const QRectF pixel = preview->SheetTransform().mapRect(QRectF(r.X, r.Y, r.Width, r.Height));
    auto ziehe = [](TScrollBar95 *Leiste, int32_t Position, double Anfang, double Ende) {
        if (!Leiste)
            return;
        // The field's middle less half a page length is the distance still to scroll. With the bar
        // at 300, a field from 500 to 700 and a page length of 800, the target is 300 + (1200 -
        // 800) / 2 = 500; the middle then moves from 600 to 400, half of 800.
        const auto ziel = int32_t(Position + (Anfang + Ende - Leiste->PageSize()) / 2);
        // The end of a scroll moves the sheet and tells the painter, as a drag of the bar does.
        Leiste->Scroll(scEndScroll, ziel);
    };
    // The pixel rectangle was taken before either bar moved. That is still right for the second
    // call, since scrolling sideways does not change the vertical place.
    ziehe(LWPreview->HorzScrollBar(), preview->OffsetH(), pixel.left(), pixel.right());
    ziehe(LWPreview->VertScrollBar(), preview->OffsetV(), pixel.top(), pixel.bottom());
}

void TFrmMain::wheelEvent(QWheelEvent *Event)
{
    const QPoint delta = Event->angleDelta();
    // Some platforms report a wheel turn with a modifier key held as a horizontal one, so the
    // horizontal part is used when there is no vertical one.
    const int32_t turn = delta.y() != 0 ? delta.y() : delta.x();
    const Qt::KeyboardModifiers modifiers = Event->modifiers();
    // With Ctrl or Shift held the turn goes to the page view along with the keys; without them the
    // wheel zooms. The empty point means that the pointer's position is not passed on.
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
        TShiftState shift;
        if (modifiers & Qt::ShiftModifier)
            shift |= ssShift;
        if (modifiers & Qt::ControlModifier)
            shift |= ssCtrl;
        if (turn < 0)
            LWPreview->MouseWheelDown(shift, TPoint {});
        else if (turn > 0)
            LWPreview->MouseWheelUp(shift, TPoint {});
    } else if (turn != 0) {
        // One event is one step of 50, however far the wheel turned: from 100 up to 150, and at
        // 400 a further turn up stays at 400.
        SetZoom(
            std::clamp(LWPreview->Zoom() + (turn < 0 ? -ZoomStep : ZoomStep), MinZoom, MaxZoom));
    }
    // The event ends here even if nothing moved, so that no parent widget handles the same turn
    // again.
    Event->accept();
}

void TFrmMain::Repaint()
{
    // Date and option changes may ask for a repaint before there is a page view; the call then
    // does nothing.
    if (LWPreview)
        LWPreview->LayoutUpdate();
}

void TFrmMain::ZeigeSpeicher()
{
    TMemoryStatusMB status;
    GetMemoryStatusMB(status);
    // Written as available and total megabytes with the load at the end, for example "2048 / 8192
    // MB 75%"; the doubled percent sign prints a single one.
    TxtPhysisch->setText(QString::asprintf("%d / %d MB %d%%", status.AvailPhys, status.TotalPhys,
                                           status.MemoryLoad));
    TxtSeiten->setText(QString::asprintf("%d / %d MB", status.AvailPageFile, status.TotalPageFile));
    TxtVirtual->setText(QString::asprintf("%d / %d MB", status.AvailVirtual, status.TotalVirtual));
}

void TFrmMain::PaintPreview()
{
    // Nothing while pages go to the printer, nor on a page without its areas (the painter
    // checks both); the paint event itself never processes events.
    if (!FInPaint) {
        FInPaint = true;
        // The figures are refreshed before and after painting, so the box ends up with the state
        // that the painting left behind.
        if (FDiagnose)
            ZeigeSpeicher();
        try {
            // The painter is told whether the left button is held down at this moment, read from
            // the application because a paint request carries no mouse state.
            FPainter->PaintView(QGuiApplication::mouseButtons() & Qt::LeftButton);
            // Reached only when the painting succeeded; after an exception the flag keeps its
            // value.
            FPreviewUpdate = false;
            if (FDiagnose)
                ZeigeSpeicher();
        } catch (...) {
            // The flag has to be cleared on this way out too, or the page view would not be
            // painted again. The exception itself goes on to the caller.
            FInPaint = false;
            throw;
        }
        FInPaint = false;
    }
}

} // namespace opv
