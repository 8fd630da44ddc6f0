/*
 * Runs the dialog that exports a calendar as picture files: it builds its controls in code, keeps
 * the shown file count in step with them and starts the export once the modal part is over.
 * Execute fills the form for a layout and shows it; the export button checks the year, stores the
 * print period in the layout and closes with mrOk, after which Execute collects the answers and
 * calls Exportieren. Changes to the controls run through Neu, which settles the enabled boxes
 * before it counts, because a disabled box does not count. FUpdating holds those signals back
 * while code fills the controls.
 */
#include "output/OPV_DruckExportFrm.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "document/Felder.h"
#include "document/LayoutKalender.h"
#include "output/OPV_DruckExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace opv {

namespace {

// The caption is set after the kind, and only for a Text that is not empty, so the cancel and help
// buttons keep what they have after SetKind.
TImgButton *ExportKnopf(QWidget *Parent, const char *Name, TImgButtonKind Art, const QString &Text)
{
    auto *knopf = new TImgButton(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->SetKind(Art);
    if (!Text.isEmpty())
        knopf->SetCaption(Text);
    return knopf;
}

// The cursor, the printing flag and the status come back on every way out of a run.
class TExportLaufZustand
{
public:
    explicit TExportLaufZustand(const TFrmDruckExport &Form)
        : FForm(Form)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (FForm.SetDruckLaeuft)
            FForm.SetDruckLaeuft(true);
    }
    // Both callbacks are tested first: calling an empty std::function throws, and an exception
    // that leaves a destructor ends the program.
    ~TExportLaufZustand()
    {
        if (FForm.SetDruckLaeuft)
            FForm.SetDruckLaeuft(false);
        if (FForm.HideStatus)
            FForm.HideStatus();
        QApplication::restoreOverrideCursor();
    }
    // Qt keeps override cursors on a stack, so the one set in the constructor needs exactly one
    // restore. A copy would restore twice and clear the printing flag early.
    TExportLaufZustand(const TExportLaufZustand &) = delete;
    TExportLaufZustand &operator=(const TExportLaufZustand &) = delete;

private:
    const TFrmDruckExport &FForm;
};

} // namespace

// When set, this runs in place of exec() and its return value counts as the modal result: mrOk
// starts the export, anything else makes Execute return false.
std::function<int(TFrmDruckExport &Form)> TFrmDruckExport::ShowModalHook;

TFrmDruckExport::TFrmDruckExport(QWidget *parent)
    : QDialog(parent)
    , MsgExportFehler(this)
    , MsgRangeError(this)
    , FZielverzeichnis(IncludeTrailingPathDelimiter(Optionen().RootPath)
                       + QStringLiteral("Exports/"))
    , FZeitraumWahl(
          *this, {QStringLiteral("Ausgabezeitraum:"), nullptr, QStringLiteral("Seiten:"), 99, 2099})
{
    setObjectName(QStringLiteral("FrmDruckExport"));
    setWindowTitle(QStringLiteral("Export für Druckerei:"));
    setProperty("HelpContext", 2600);
    MsgExportFehler.Title = QStringLiteral("Fehler beim Export:");
    MsgExportFehler.DialogType = mtError;
    // The %s takes the text of the caught exception, which Execute hands in through ExecuteParams.
    MsgExportFehler.Info
        = {QStringLiteral("Der Export wurde abgebrochen:"), QString(), QStringLiteral("%s")};
    MsgRangeError.Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError.DialogType = mtError;
    MsgRangeError.Info = {QStringLiteral("Der eingegebene Wert muss"),
                          QStringLiteral("zwischen %s und %s liegen!")};
    // Assigned before anyone can use the form, and replaceable afterwards. With an empty function
    // Exportieren skips the memory step.
    FreierSpeicherMB = FreeMemoryMB;
    BaueFormular();
}

TFrmDruckExport::~TFrmDruckExport() = default;

void TFrmDruckExport::BaueFormular()
{
    auto *haupt = new QVBoxLayout(this);
    auto *ziel = new QGroupBox(QStringLiteral("Zielverzeichnis:"), this);
    auto *zielLayout = new QHBoxLayout(ziel);
    TxtZielverzeichnis = DruckLabel(FZielverzeichnis, ziel, "TxtZielverzeichnis");
    zielLayout->addWidget(TxtZielverzeichnis, 1);
    BtnZielverzeichnis
        = ExportKnopf(ziel, "BtnZielverzeichnis", bkFolderFind, QStringLiteral("..."));
    BtnZielverzeichnis->SetModalResult(mrNone);
    BtnZielverzeichnis->OnClick = [this](QObject *) {
        WaehleOrdner();
    };
    zielLayout->addWidget(BtnZielverzeichnis);
    haupt->addWidget(ziel);

    auto *formatZeile = new QHBoxLayout;
    auto *format = new QGroupBox(QStringLiteral("Dateiformat:"), this);
    auto *formatLayout = new QVBoxLayout(format);
    RBJpeg = DruckControl<QRadioButton>(QStringLiteral("JPEG"), format, "RBJpeg");
    RBPng = DruckControl<QRadioButton>(QStringLiteral("PNG"), format, "RBPng");
    RBTiff = DruckControl<QRadioButton>(QStringLiteral("TIFF"), format, "RBTiff");
    RBGif = DruckControl<QRadioButton>(QStringLiteral("GIF"), format, "RBGif");
    // Checked before the signals are connected, so no slot runs for it. The initial value of
    // FDateiEndung must therefore match this button, and FDPI the 300 DPI button below.
    RBPng->setChecked(true);
    const std::pair<QRadioButton *, const char *> formate[]
        = {{RBJpeg, ".jpg"}, {RBPng, ".png"}, {RBTiff, ".tif"}, {RBGif, ".gif"}};
    for (const auto &[knopf, dateiEndung] : formate) {
        formatLayout->addWidget(knopf);
        // A switch sends toggled twice, once from the button going off and once from the one going
        // on; only the second may store its value. The captured pointer refers to a string literal
        // and stays valid for the whole program.
        connect(knopf, &QRadioButton::toggled, this, [this, endung = dateiEndung](bool an) {
            if (an)
                FDateiEndung = QString::fromLatin1(endung);
        });
    }
    formatZeile->addWidget(format);
    auto *aufloesung = new QGroupBox(QStringLiteral("Auflösung:"), this);
    auto *aufloesungLayout = new QVBoxLayout(aufloesung);
    RB300 = DruckControl<QRadioButton>(QStringLiteral("300 DPI"), aufloesung, "RB300");
    RB600 = DruckControl<QRadioButton>(QStringLiteral("600 DPI"), aufloesung, "RB600");
    RB300->setChecked(true);
    for (auto [knopf, knopfDpi] : {std::pair {RB300, 300}, std::pair {RB600, 600}}) {
        aufloesungLayout->addWidget(knopf);
        connect(knopf, &QRadioButton::toggled, this, [this, dpi = knopfDpi](bool an) {
            if (an)
                FDPI = dpi;
        });
    }
    formatZeile->addWidget(aufloesung);
    haupt->addLayout(formatZeile);

    // While Execute fills the form this callback does nothing, because Execute does the same steps
    // itself once all controls hold their values. Before the first Execute there is no layout to
    // read.
    haupt->addWidget(FZeitraumWahl.Baue(this, [this] {
        if (FUpdating || !FKalenderLayout)
            return;
        UpdateDruckZeitraum();
        Neu();
    }));

    auto *umfang = new QGroupBox(QStringLiteral("Exportumfang:"), this);
    auto *umfangLayout = new QVBoxLayout(umfang);
    auto *anzahl = new QHBoxLayout;
    anzahl->addWidget(DruckLabel(QStringLiteral("Anzahl der Export-Dateien:"), umfang));
    TxtAnzahl = DruckLabel(QString(), umfang, "TxtAnzahl");
    anzahl->addWidget(TxtAnzahl);
    anzahl->addStretch();
    umfangLayout->addLayout(anzahl);
    RBKomplett = DruckControl<QRadioButton>(QStringLiteral("Kalender komplett exportieren:"),
                                            umfang, "RBKomplett");
    RBKomplett->setChecked(true);
    umfangLayout->addWidget(RBKomplett);
    auto *titelSonder = new QHBoxLayout;
    CBTitelseite
        = DruckControl<QCheckBox>(QStringLiteral("Mit Titelseite"), umfang, "CBTitelseite");
    CBSonderseite
        = DruckControl<QCheckBox>(QStringLiteral("Mit Sonderseite"), umfang, "CBSonderseite");
    CBTitelseite->setChecked(true);
    CBSonderseite->setChecked(true);
    titelSonder->addWidget(CBTitelseite);
    titelSonder->addWidget(CBSonderseite);
    umfangLayout->addLayout(titelSonder);
    RBMarkiert = DruckControl<QRadioButton>(QStringLiteral("Nur die markierten Seiten:"), umfang,
                                            "RBMarkiert");
    umfangLayout->addWidget(RBMarkiert);
    LVSeiten = new QListWidget(umfang);
    LVSeiten->setObjectName(QStringLiteral("LVSeiten"));
    umfangLayout->addWidget(LVSeiten);
    haupt->addWidget(umfang);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnExportieren = ExportKnopf(this, "BtnExportieren", bkOK, QStringLiteral("Exportieren"));
    // The button has no modal result of its own: ExportierenGedrueckt closes the form, and a wrong
    // year has to leave it open.
    BtnExportieren->SetModalResult(mrNone);
    BtnExportieren->SetDefault(true);
    BtnExportieren->OnClick = [this](QObject *) {
        ExportierenGedrueckt();
    };
    BtnAbbrechen = ExportKnopf(this, "BtnAbbrechen", bkCancel, QString());
    BtnHilfe = ExportKnopf(this, "BtnHilfe", bkHelp, QString());
    knoepfe->addWidget(BtnExportieren);
    knoepfe->addWidget(BtnAbbrechen);
    knoepfe->addWidget(BtnHilfe);
    haupt->addLayout(knoepfe);

    // Only the button going on reacts, so one switch between the two choices counts the files
    // once.
    const auto umfang1 = [this](bool an) {
        if (an && !FUpdating)
            Neu();
    };
    connect(RBKomplett, &QRadioButton::toggled, this, umfang1);
    connect(RBMarkiert, &QRadioButton::toggled, this, umfang1);
    // itemChanged is also sent when code changes a list entry, so refilling the list would count
    // after every entry without the test of FUpdating.
    const auto zaehlen = [this] {
        if (!FUpdating)
            Neu();
    };
    connect(CBTitelseite, &QCheckBox::toggled, this, zaehlen);
    connect(CBSonderseite, &QCheckBox::toggled, this, zaehlen);
    connect(LVSeiten, &QListWidget::itemChanged, this, zaehlen);
}

bool TFrmDruckExport::Execute(TLayoutKalender &Layout, const QString &LayoutName)
{
    {
        // FUpdating stays true to the end of this block and is back at its old value before the
        // form is shown; otherwise the user's changes would be ignored.
        const QScopedValueRollback fuellen(FUpdating, true);
        // The layouts are compared by address. Another layout drops the marks and the list, while
        // the same one shown again keeps its marked pages.
        const bool neuesLayout = &Layout != FKalenderLayout;
        if (neuesLayout) {
            FSelected.clear();
            LVSeiten->clear();
            FKalenderLayout = &Layout;
        }
        FZeitraumWahl.Fuelle(Layout.Zeitraum(), neuesLayout);
        TxtZielverzeichnis->setText(QDir::toNativeSeparators(FZielverzeichnis));
        UpdateDruckZeitraum();
        UpdateTitelSonder();
        CountDateien();
    }
    const int ergebnis = ShowModalHook ? ShowModalHook(*this) : exec();
    // Both answers are taken before the result is looked at, so they are kept after a cancel too.
    // Werte reads them from the members, so they must be current before Exportieren runs.
    CollectSelected();
    FKomplett = RBKomplett->isChecked();
    if (ergebnis != mrOk)
        return false;
    try {
        Exportieren(LayoutName);
    } catch (const Exception &fehler) {
        MsgExportFehler.ExecuteParams({fehler.Message()});
        return false;
    }
    return true;
}

// The page choice comes from members that Execute refreshes, the two check boxes are read
// directly. A disabled box counts as off even if it still shows its tick.
TDruckDialogWerte TFrmDruckExport::Werte() const
{
    TDruckDialogWerte werte;
    werte.FKomplett = FKomplett;
    werte.FSelected = FSelected;
    werte.FMitTitelseite = CBTitelseite->isEnabled() && CBTitelseite->isChecked();
    werte.FMitSonderseite = CBSonderseite->isEnabled() && CBSonderseite->isChecked();
    werte.FAnzBlaetter = FAnzBlaetter;
    return werte;
}

void TFrmDruckExport::CollectSelected()
{
    FSelected = MarkierteSeiten(*LVSeiten);
}

// Needs a layout. The marks are read from the list before it is refilled and handed on to
// FuelleDruckSeiten; collecting them later would read the new list.
void TFrmDruckExport::UpdateDruckZeitraum()
{
    const TKalenderZeitraum &zeitraum = FKalenderLayout->Zeitraum();
    FZeitraumWahl.Lies(zeitraum);
    // The rollback puts back the value found here, so the call from within Execute leaves
    // FUpdating true for the steps that follow there.
    const QScopedValueRollback fuellen(FUpdating, true);
    CollectSelected();
    // Only the layout of one sheet per page is exported.
    FuelleSeitenListe(*LVSeiten,
                      zeitraum.FuelleDruckSeiten(FSelected, FZeitraumWahl.StartJahr(),
                                                 FZeitraumWahl.StartMonat(), 1.0f));
}

// The two boxes only matter for the complete export of a flip, overview or book calendar whose
// layout has such a page. A booklet's sheets contain title and special page anyway.
void TFrmDruckExport::UpdateTitelSonder()
{
    const TLayoutKalender &layout = *FKalenderLayout;
    const bool heft = layout.Zeitraum().FKalenderArt == kaHeftKalender;
    const bool panel = !heft && RBKomplett->isChecked();
    CBTitelseite->setEnabled(panel && layout.HatTitelseite());
    CBSonderseite->setEnabled(panel && layout.HatSonderseite());
    LVSeiten->setEnabled(RBMarkiert->isChecked());
}

// One file per page, per booklet sheet side, and per side of a book calendar's sheet.
void TFrmDruckExport::CountDateien()
{
    const TLayoutKalender &layout = *FKalenderLayout;
    const TKalenderZeitraum &zeitraum = layout.Zeitraum();
    const bool titel = CBTitelseite->isEnabled() && CBTitelseite->isChecked();
    const bool sonder = CBSonderseite->isEnabled() && CBSonderseite->isChecked();
    double c = 0;
    if (RBKomplett->isChecked()) {
        // A booklet is seven folded sheets, so 14 sides. A book calendar rounds up to whole
        // sheets: 12 pages give 6 sheets and 12 files, with a title page 6 + 1 = 7 sheets and 14
        // files, and 13 pages without one also 14. The 1e-4 keeps a value a hair above a whole
        // number from costing another sheet. The other kinds add one file each for title and
        // special page.
        c = zeitraum.AnzahlSeiten();
        if (zeitraum.FKalenderArt == kaHeftKalender)
            c = 14;
        else if (zeitraum.FKalenderArt == kaBuchKalender)
            c = 2.0 * std::ceil(c / 2 + ((titel || sonder) ? 1 : 0) - 1e-4);
        else
            c += (titel ? 1 : 0) + (sonder ? 1 : 0);
    } else {
        // With two-sided output a marked entry stands for a sheet, so it gives two files.
        const bool doppelt = layout.BeidseitigerDruck() || zeitraum.FKalenderArt == kaHeftKalender;
        for (int i = 0; i < LVSeiten->count(); ++i)
            if (LVSeiten->item(i)->checkState() == Qt::Checked)
                c += doppelt ? 2 : 1;
    }
    FAnzBlaetter = int32_t(c);
    TxtAnzahl->setText(QString::number(FAnzBlaetter));
    // Nothing marked gives zero files, and the export cannot be started.
    BtnExportieren->setEnabled(FAnzBlaetter > 0);
}

void TFrmDruckExport::Neu()
{
    if (!FKalenderLayout)
        return;
    UpdateTitelSonder();
    CountDateien();
}

// Without a folder dialog or after a cancel the old folder stays.
void TFrmDruckExport::WaehleOrdner()
{
    if (!OrdnerDialog)
        return;
    const QString gewaehlt
        = OrdnerDialog(QStringLiteral("Neues Zielverzeichnis für Export:"), FZielverzeichnis);
    if (gewaehlt.isEmpty())
        return;
    // cleanPath removes a separator at the end, but the export expects the folder to end in one,
    // so it is put back.
    FZielverzeichnis = IncludeTrailingPathDelimiter(QDir::cleanPath(gewaehlt));
    TxtZielverzeichnis->setText(QDir::toNativeSeparators(FZielverzeichnis));
}

// The year is checked first, so a value out of range reaches neither the page list nor the layout.
// Only then is the period read once more from the controls, written into the layout and the form
// closed.
void TFrmDruckExport::ExportierenGedrueckt()
{
    if (!FKalenderLayout)
        return;
    TKalenderZeitraum &zeitraum = FKalenderLayout->Zeitraum();
    if (!FZeitraumWahl.JahrPruefen(MsgRangeError))
        return;
    UpdateDruckZeitraum();
    FZeitraumWahl.SchreibeDruckZeitraum(zeitraum);
    done(mrOk);
}

void TFrmDruckExport::Exportieren(const QString &LayoutName)
{
    // Cleared first and assigned only when the export returns, so after an error Dateien() does
    // not show the files of an earlier run.
    FDateien.clear();
    // Before anything else: the run's one picture may need the memory the pages' pictures hold.
    if (const TFelder *felder = AktFelder(); felder && FreierSpeicherMB)
        FreeImagesBeiKnappemSpeicher(*felder, FreierSpeicherMB());
    // mkpath also creates missing parent folders and succeeds if the folder is already there. It
    // comes before the guard below, so a failure here has not touched the cursor or the printing
    // flag.
    if (!QDir().mkpath(FZielverzeichnis))
        throw EInOutError(
            QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(FZielverzeichnis));
    const TExportLaufZustand zustand(*this);
    FKalenderLayout->BerechneTermine();
    // Has to be a named variable: the run structure keeps only a reference to it.
    const TDruckDialogWerte werte = Werte();
    FDateien = ExportiereFuerDruckerei(
        {*FKalenderLayout, werte, FZielverzeichnis, LayoutName, FDateiEndung, FDPI, Melder});
}

namespace {

// Both functions below reach the one pointer through this function, which creates it, still empty,
// on the first call.
std::unique_ptr<TFrmDruckExport> &DruckExportInstanz()
{
    static std::unique_ptr<TFrmDruckExport> instanz;
    return instanz;
}

} // namespace

TFrmDruckExport &FrmDruckExport()
{
    std::unique_ptr<TFrmDruckExport> &instanz = DruckExportInstanz();
    if (!instanz)
        instanz = std::make_unique<TFrmDruckExport>();
    return *instanz;
}

// Deletes the form, so references from FrmDruckExport are invalid afterwards. A later call of
// FrmDruckExport would build a new form with default settings.
void FreeFrmDruckExport()
{
    DruckExportInstanz().reset();
}

} // namespace opv
