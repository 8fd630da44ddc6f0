/*
 * Asks the user how a calendar is to be printed and turns the answers into plain values for the
 * print engine. Execute fills the controls from the layout, runs the dialog modally and then
 * copies the control states into fields, which Werte bundles. While the dialog is open, a change
 * passes through the Update methods, then CountBlaetter, then UpdateDruckenEnabled; the order
 * matters because each step reads enabled states or counts left by the one before. FUpdating mutes
 * the change handlers while code fills the controls. The layout and the printer are borrowed, not
 * owned, and must outlive their use here.
 */
#include "output/OPV_DruckenDlg.h"

#include "controls/ImgButtons.h"
#include "document/LayoutKalender.h"
#include "graphics/OrvPrinters.h"

#include <QCheckBox>
#include <QGridLayout>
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

// Sheet counts are sums of fractions such as 0.5 or 0.25; a float's last bit must not add a sheet.
int32_t DruckDlgAufrunden(double Wert)
{
    // Rounds up with a tolerance of 0.0001: 2.00005 stays 2, 2.25 becomes 3, and 0 stays 0.
    return int32_t(std::ceil(Wert - 1e-4));
}

} // namespace

std::function<int(TDlgDrucken &Dialog)> TDlgDrucken::ShowModalHook;

// FZeitraumWahl gets *this as the holder of the period controls; that base class is already
// constructed when the members are initialised. The control pointers stay null until BaueFormular
// has run.
TDlgDrucken::TDlgDrucken(TPrinter &Drucker, QWidget *parent)
    : QDialog(parent)
    , MsgFormatError(this)
    , MsgRangeError(this)
    , DlgMehrereBlaetter(this)
    , FDrucker(Drucker)
    , FZeitraumWahl(*this,
                    {QStringLiteral("Druckzeitraum:"), "LblDruZeitraum",
                     QStringLiteral("Kalenderseiten:"), 1901, 2099})
{
    setObjectName(QStringLiteral("DlgDrucken"));
    setWindowTitle(QStringLiteral("Kalender drucken ..."));
    setProperty("HelpContext", 2500);
    // Held as a replaceable function, so that a caller can put another setup in place of the
    // system's; Einstellungen reads true as accepted.
    PrinterSetup = [this] {
        return TOrvPrinterSetup(this).Execute();
    };
    BaueFormular();
    BaueMeldungen();
}

TDlgDrucken::~TDlgDrucken() = default;

// The placeholders in the texts are filled by ExecuteParams at the point of display, so their
// number and order must match the arguments passed in ZeigeFormatFehler and DruckenGedrueckt.
void TDlgDrucken::BaueMeldungen()
{
    MsgFormatError.Title = QStringLiteral("Hinweis ...");
    MsgFormatError.DialogType = mtInformation;
    MsgFormatError.Info = {QStringLiteral("Der Druck eines %s Kalender-Formates auf"),
                           QStringLiteral("ein %s Blattformat ist nicht möglich!"), QString(),
                           QStringLiteral("Ändern Sie ggf. das Kalender- oder das Blattformat.")};
    MsgRangeError.Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError.DialogType = mtError;
    MsgRangeError.Info = {QStringLiteral("Der eingegebene Wert muss"),
                          QStringLiteral("zwischen %s und %s liegen!")};
    DlgMehrereBlaetter.Title = QStringLiteral("Warnung!");
    DlgMehrereBlaetter.DialogType = mtWarning;
    DlgMehrereBlaetter.SetBtnSystem({mbYes, mbNo});
    DlgMehrereBlaetter.SetBtnDefault(2);
    DlgMehrereBlaetter.Info
        = {QStringLiteral("Eine Kalenderseite wird auf"), QStringLiteral("%d Blättern ausgegeben!"),
           QString(), QStringLiteral("Soll trotzdem gedruckt werden?")};
}

// Builds the controls once and connects their signals last, so the setChecked calls for the
// initial states do not reach handlers that expect a layout. Qt's parent ownership frees the
// widgets. Radio buttons exclude each other through their common parent, which is why each choice
// has its own group box.
void TDlgDrucken::BaueFormular()
{
    auto *haupt = new QVBoxLayout(this);

    // The printer.
    auto *drucker = new QGroupBox(this);
    auto *druckerRaster = new QGridLayout(drucker);
    druckerRaster->addWidget(DruckLabel(QStringLiteral("Der Druck erfolgt auf: "), drucker), 0, 0);
    TxtDrucker = DruckLabel(QString(), drucker, "TxtDrucker");
    druckerRaster->addWidget(TxtDrucker, 0, 1);
    druckerRaster->addWidget(DruckLabel(QStringLiteral("Ausgewählte Seitengröße:"), drucker), 1, 0);
    TxtSeitengroesse = DruckLabel(QString(), drucker, "TxtSeitengroesse");
    druckerRaster->addWidget(TxtSeitengroesse, 1, 1);
    BtnEinstellungen = new TImgButton(drucker);
    BtnEinstellungen->setObjectName(QStringLiteral("BtnEinstellungen"));
    BtnEinstellungen->SetKind(bkPrntProp);
    BtnEinstellungen->SetModalResult(mrNone);
    BtnEinstellungen->SetCaption(QStringLiteral("Einstellungen"));
    BtnEinstellungen->OnClick = [this](QObject *) {
        Einstellungen();
    };
    druckerRaster->addWidget(BtnEinstellungen, 0, 2, 2, 1);
    haupt->addWidget(drucker);

    // The extent.
    auto *umfang = new QGroupBox(QStringLiteral("Druckumfang:"), this);
    auto *umfangLayout = new QVBoxLayout(umfang);
    auto *blaetter = new QHBoxLayout;
    blaetter->addWidget(DruckLabel(QStringLiteral("Anzahl der Druckseiten:"), umfang));
    TxtBlaetter = DruckLabel(QString(), umfang, "TxtBlaetter");
    blaetter->addWidget(TxtBlaetter);
    blaetter->addStretch();
    umfangLayout->addLayout(blaetter);
    RBKomplett = DruckControl<QRadioButton>(QStringLiteral("Kalender komplett ausdrucken:"), umfang,
                                            "RBKomplett");
    RBKomplett->setChecked(true);
    umfangLayout->addWidget(RBKomplett);
    // A separate panel lets UpdateTitelSonder switch both boxes off together, as Qt disables
    // children with their parent.
    PnlTitelSonder = new QWidget(umfang);
    PnlTitelSonder->setObjectName(QStringLiteral("PnlTitelSonder"));
    auto *titelSonder = new QHBoxLayout(PnlTitelSonder);
    CBTitelseite
        = DruckControl<QCheckBox>(QStringLiteral("Mit Titelseite"), PnlTitelSonder, "CBTitelseite");
    CBTitelseite->setChecked(true);
    CBSonderseite = DruckControl<QCheckBox>(QStringLiteral("Mit Sonderseite"), PnlTitelSonder,
                                            "CBSonderseite");
    CBSonderseite->setChecked(true);
    titelSonder->addWidget(CBTitelseite);
    titelSonder->addWidget(CBSonderseite);
    umfangLayout->addWidget(PnlTitelSonder);
    RBMarkiert = DruckControl<QRadioButton>(QStringLiteral("Nur die markierten Seiten:"), umfang,
                                            "RBMarkiert");
    umfangLayout->addWidget(RBMarkiert);
    LVSeiten = new QListWidget(umfang);
    LVSeiten->setObjectName(QStringLiteral("LVSeiten"));
    // Matches the initial choice of RBKomplett; UpdateTitelSonder enables the list once RBMarkiert
    // is chosen.
    LVSeiten->setEnabled(false);
    umfangLayout->addWidget(LVSeiten);
    haupt->addWidget(umfang);

    // Order, jobs and sides.
    GBReihenfolge = new QGroupBox(QStringLiteral("Druckreihenfolge:"), this);
    GBReihenfolge->setObjectName(QStringLiteral("GBReihenfolge"));
    auto *reihenfolge = new QVBoxLayout(GBReihenfolge);
    RBNormal = DruckControl<QRadioButton>(QStringLiteral("normal (z.B. Januar bis Dezember)"),
                                          GBReihenfolge, "RBNormal");
    RBNormal->setChecked(true);
    RBUmgekehrt = DruckControl<QRadioButton>(QStringLiteral("umgekehrt (z.B. Dezember bis Januar)"),
                                             GBReihenfolge, "RBUmgekehrt");
    reihenfolge->addWidget(RBNormal);
    reihenfolge->addWidget(RBUmgekehrt);
    haupt->addWidget(GBReihenfolge);

    auto *auftrag = new QGroupBox(QStringLiteral("Druckauftrag:"), this);
    auto *auftragLayout = new QVBoxLayout(auftrag);
    RBEinAuftrag = DruckControl<QRadioButton>(
        QStringLiteral("Komplette Ausgabe als ein Druckauftrag"), auftrag, "RBEinAuftrag");
    RBEinAuftrag->setChecked(true);
    RBEinzeln = DruckControl<QRadioButton>(QStringLiteral("Jedes Blatt als einzelner Druckauftrag"),
                                           auftrag, "RBEinzeln");
    auftragLayout->addWidget(RBEinAuftrag);
    auftragLayout->addWidget(RBEinzeln);
    haupt->addWidget(auftrag);

    GBBeidseitig = new QGroupBox(QStringLiteral("Beidseitiger Druck:"), this);
    GBBeidseitig->setObjectName(QStringLiteral("GBBeidseitig"));
    auto *beidseitig = new QVBoxLayout(GBBeidseitig);
    // The two side boxes sit in their own panel and CBDuplex outside it, because using duplex
    // disables the panel and the user must still be able to untick CBDuplex.
    PnlSeiten = new QWidget(GBBeidseitig);
    PnlSeiten->setObjectName(QStringLiteral("PnlSeiten"));
    auto *seiten = new QHBoxLayout(PnlSeiten);
    CBVorderseiten = DruckControl<QCheckBox>(QStringLiteral("Vorderseiten drucken"), PnlSeiten,
                                             "CBVorderseiten");
    CBVorderseiten->setChecked(true);
    CBRueckseiten
        = DruckControl<QCheckBox>(QStringLiteral("Rückseiten drucken"), PnlSeiten, "CBRueckseiten");
    CBRueckseiten->setChecked(true);
    seiten->addWidget(CBVorderseiten);
    seiten->addWidget(CBRueckseiten);
    beidseitig->addWidget(PnlSeiten);
    CBDuplex = DruckControl<QCheckBox>(QStringLiteral("Duplexfunktion nutzen"), GBBeidseitig,
                                       "CBDuplex");
    CBDuplex->setChecked(true);
    beidseitig->addWidget(CBDuplex);
    haupt->addWidget(GBBeidseitig);

    // The period.
    haupt->addWidget(FZeitraumWahl.Baue(this, [this] {
        if (!FUpdating)
            ZeitraumGeaendert();
    }));

    // The buttons.
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnDrucken = new TImgButton(this);
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    BtnDrucken->SetKind(bkStartPrint);
    // The button does not close the dialog by itself; DruckenGedrueckt calls done once its checks
    // have passed.
    BtnDrucken->SetModalResult(mrNone);
    BtnDrucken->SetCaption(QStringLiteral("Drucken"));
    BtnDrucken->SetDefault(true);
    BtnDrucken->OnClick = [this](QObject *) {
        DruckenGedrueckt();
    };
    BtnAbbrechen = new TImgButton(this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnAbbrechen->SetKind(bkCancel);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    knoepfe->addWidget(BtnDrucken);
    knoepfe->addWidget(BtnAbbrechen);
    knoepfe->addWidget(BtnHilfe);
    haupt->addLayout(knoepfe);

    // What every change recounts.
    const auto umfang1 = [this](bool an) {
        if (an)
            UmfangGeaendert();
    };
    connect(RBKomplett, &QRadioButton::toggled, this, umfang1);
    connect(RBMarkiert, &QRadioButton::toggled, this, umfang1);
    // UpdateBeidseitig comes first because CountBlaetter looks at whether PnlSeiten is enabled,
    // and UpdateDruckenEnabled comes last because it needs the fresh FAnzBlaetter.
    const auto neuZaehlen = [this] {
        if (FUpdating)
            return;
        UpdateBeidseitig();
        CountBlaetter();
        UpdateDruckenEnabled();
    };
    for (QCheckBox *box : {CBDuplex, CBVorderseiten, CBRueckseiten, CBTitelseite, CBSonderseite})
        connect(box, &QCheckBox::toggled, this, neuZaehlen);
    connect(LVSeiten, &QListWidget::itemChanged, this, neuZaehlen);
}

// Layouts are told apart by address: showing the same one again keeps the ticked pages. The
// answers are copied after a cancel too, so callers must go by the return value before using them.
bool TDlgDrucken::Execute(TLayoutKalender &Layout)
{
    {
        const QScopedValueRollback fuellen(FUpdating, true);
        const bool neuesLayout = &Layout != FKalenderLayout;
        if (neuesLayout) {
            FSelected.clear();
            // The list has to be emptied along with FSelected, since UpdateSeitenListe first
            // collects the ticks from the list and would otherwise bring back those of the former
            // layout.
            LVSeiten->clear();
            FKalenderLayout = &Layout;
        }
        FZeitraumWahl.Fuelle(Layout.Zeitraum(), neuesLayout);
        UpdateDruckZeitraum();
        UpdateTitelSonder();
        UpdateBeidseitig();
        CountBlaetter();
        UpdateReihenfolge();
        UpdateDrucker();
        UpdateDruckenEnabled();
    }
    // Reset after filling, so that it reports a printer setup accepted during this showing.
    FDruChanged = false;
    const int ergebnis = ShowModalHook ? ShowModalHook(*this) : exec();
    CollectSelected();
    FKomplett = RBKomplett->isChecked();
    FUmgekehrt = RBUmgekehrt->isChecked();
    FDruckeEinzeln = RBEinzeln->isChecked();
    // A disabled box keeps its tick, so the tick counts only together with the enabled state. That
    // state also covers the parents: with GBBeidseitig disabled, CBDuplex reports disabled as
    // well.
    FDuplexDruck = CBDuplex->isEnabled() && CBDuplex->isChecked();
    FVorderseiten = CBVorderseiten->isChecked();
    FRueckseiten = CBRueckseiten->isChecked();
    FMitTitelseite = CBTitelseite->isEnabled() && CBTitelseite->isChecked();
    FMitSonderseite = CBSonderseite->isEnabled() && CBSonderseite->isChecked();
    return ergebnis == mrOk;
}

// Returns a copy of the stored answers, not of the current control states. FAnzBlaetter and
// FSelected are also rewritten while the dialog is open; the other values change when Execute
// ends.
TDruckDialogWerte TDlgDrucken::Werte() const
{
    TDruckDialogWerte werte;
    werte.FKomplett = FKomplett;
    werte.FSelected = FSelected;
    werte.FMitTitelseite = FMitTitelseite;
    werte.FMitSonderseite = FMitSonderseite;
    werte.FDruckeEinzeln = FDruckeEinzeln;
    werte.FUmgekehrt = FUmgekehrt;
    werte.FDuplexDruck = FDuplexDruck;
    werte.FVorderseiten = FVorderseiten;
    werte.FRueckseiten = FRueckseiten;
    werte.FAnzBlaetter = FAnzBlaetter;
    return werte;
}

bool TDlgDrucken::DruckeSeite(int64_t SeitenID) const
{
    return Werte().DruckeSeite(SeitenID);
}

// Answers false before the first Execute, when no layout is known yet. The decision itself is left
// to TDruckDialogWerte, so the dialog and the engine follow the same rule.
bool TDlgDrucken::DruckeSonderseite(int64_t SeitenID) const
{
    return FKalenderLayout && Werte().DruckeSonderseite(*FKalenderLayout, SeitenID);
}

bool TDlgDrucken::DruckeTitelseite() const
{
    return FKalenderLayout && Werte().DruckeTitelseite(*FKalenderLayout);
}

void TDlgDrucken::CollectSelected()
{
    FSelected = MarkierteSeiten(*LVSeiten);
}

// Reads the chosen period first, because the page list is built from its start year and month.
void TDlgDrucken::UpdateDruckZeitraum()
{
    if (!FKalenderLayout)
        return;
    FZeitraumWahl.Lies(FKalenderLayout->Zeitraum());
    UpdateSeitenListe();
}

void TDlgDrucken::UpdateSeitenListe()
{
    // The rollback restores the former value instead of plain false, so when Execute has already
    // set the guard it stays set after this call.
    const QScopedValueRollback fuellen(FUpdating, true);
    // Saves the current ticks before the list is refilled; FuelleDruckSeiten receives them as page
    // keys together with the new start.
    CollectSelected();
    FuelleSeitenListe(*LVSeiten,
                      FKalenderLayout->Zeitraum().FuelleDruckSeiten(
                          FSelected, FZeitraumWahl.StartJahr(), FZeitraumWahl.StartMonat(),
                          FKalenderLayout->BlaetterProSeite()));
}

// Needs a layout; the callers see to that. For a booklet the two boxes are off, since title and
// special page belong to its fixed page sequence. Must run before CountBlaetter, which reads the
// enabled states set here.
void TDlgDrucken::UpdateTitelSonder()
{
    const bool heft = FKalenderLayout->Zeitraum().FKalenderArt == kaHeftKalender;
    const bool panel = !heft && RBKomplett->isChecked();
    PnlTitelSonder->setEnabled(panel);
    CBTitelseite->setEnabled(panel && FKalenderLayout->HatTitelseite());
    CBSonderseite->setEnabled(panel && FKalenderLayout->HatSonderseite());
    LVSeiten->setEnabled(RBMarkiert->isChecked());
}

// Counts in fractions and rounds at the end, since b, the sheets per calendar page, may be below 1
// when pages share a sheet: three ticked pages at b = 0.5 give 1.5, shown as 2. The result goes to
// the label and to FAnzBlaetter, which decides whether printing is possible.
void TDlgDrucken::CountBlaetter()
{
    if (!FKalenderLayout)
        return;
    const TLayoutKalender &layout = *FKalenderLayout;
    const TKalenderZeitraum &zeitraum = layout.Zeitraum();
    const double b = layout.BlaetterProSeite();
    double c = 0;
    if (RBKomplett->isChecked()) {
        c = zeitraum.AnzahlBlaetter(layout.SeitenProBlatt());
        if (zeitraum.FKalenderArt == kaBuchKalender) {
            // Works in pairs of front and back: the half is rounded up and doubled, so the result
            // is even. Title and special page together add b just once. With c = 53, b = 1 and a
            // title page, d is 26.5 + 1 = 27.5, rounded to 28, giving 56.
            double d = c / 2;
            if ((layout.HatTitelseite() && CBTitelseite->isChecked())
                || (layout.HatSonderseite() && CBSonderseite->isChecked()))
                d += b;
            c = 2.0 * DruckDlgAufrunden(d);
        } else if (zeitraum.FKalenderArt != kaHeftKalender) {
            // Unlike in the book calendar, title and special page each add their own share: c = 12
            // with b = 1 and both boxes ticked gives 14.
            if (CBTitelseite->isEnabled() && CBTitelseite->isChecked())
                c += b;
            if (CBSonderseite->isEnabled() && CBSonderseite->isChecked())
                c += b;
        }
    } else {
        // In a two-sided layout with exactly one sheet per page, a ticked entry counts double:
        // three ticks give 6.
        const bool doppelt = layout.BeidseitigerDruck() && b == 1.0;
        for (int i = 0; i < LVSeiten->count(); ++i)
            if (LVSeiten->item(i)->checkState() == Qt::Checked)
                c += doppelt ? 2 * b : b;
    }
    // The panel is disabled for layouts without two-sided printing and when duplex is used, and
    // then nothing is deducted. The half is fixed beforehand so that unticking both sides gives
    // exactly 0: 56 becomes 28, then 0.
    if (PnlSeiten->isEnabled()) {
        const double haelfte = c / 2;
        if (!CBVorderseiten->isChecked())
            c -= haelfte;
        if (!CBRueckseiten->isChecked())
            c -= haelfte;
    }
    FAnzBlaetter = DruckDlgAufrunden(c);
    TxtBlaetter->setText(QString::number(FAnzBlaetter));
}

void TDlgDrucken::UpdateBeidseitig()
{
    // Comes before the duplex box, whose isEnabled below stays false as long as this group is
    // disabled.
    GBBeidseitig->setEnabled(FKalenderLayout && FKalenderLayout->BeidseitigerDruck());
    bool duplex = false;
    try {
        duplex = FDrucker.CanDuplex();
    } catch (const EPrinter &) {
        // Without a usable printer there is no duplex to offer.
    }
    CBDuplex->setEnabled(duplex);
    // With duplex, fronts and backs come out in one run, so choosing sides makes no sense.
    PnlSeiten->setEnabled(!(CBDuplex->isEnabled() && CBDuplex->isChecked()));
}

// Something must be left to print, and a two-sided layout also needs either duplex or at least one
// ticked side. Relies on FAnzBlaetter, so CountBlaetter has to run first.
void TDlgDrucken::UpdateDruckenEnabled()
{
    const bool seiten
        = PnlSeiten->isEnabled() && (CBVorderseiten->isChecked() || CBRueckseiten->isChecked());
    const bool duplex = CBDuplex->isEnabled() && CBDuplex->isChecked();
    BtnDrucken->setEnabled(FAnzBlaetter > 0 && (!GBBeidseitig->isEnabled() || duplex || seiten));
}

// The order can be chosen when a sheet carries at most one page and the calendar is not a book,
// whose pages are tied to fronts and backs.
void TDlgDrucken::UpdateReihenfolge()
{
    GBReihenfolge->setEnabled(FKalenderLayout->Zeitraum().FKalenderArt != kaBuchKalender
                              && FKalenderLayout->SeitenProBlatt() <= 1.0f);
}

void TDlgDrucken::UpdateDrucker()
{
    QString name;
    TSheetSize blatt = ssUnknown;
    TPrinterOrientation lage = poPortrait;
    // The defaults above stand for whatever is not reached: if SheetSize throws, the printer's
    // name is still shown, with the sheet as unknown.
    try {
        name = FDrucker.PrinterName();
        blatt = FDrucker.SheetSize();
        lage = FDrucker.Orientation();
    } catch (const EPrinter &) {
        // No printer: nothing to name, and no sheet that could be printed.
    }
    TxtDrucker->setText(name);
    if (blatt == ssUnknown)
        TxtSeitengroesse->setText(QStringLiteral("Unbekanntes Format oder kein DIN-Format"));
    else
        TxtSeitengroesse->setText(
            QString::fromUtf8(SheetSizeNames[size_t(blatt)]) + QStringLiteral(" (")
            + (lage == poLandscape ? QStringLiteral("Querformat") : QStringLiteral("Hochformat"))
            + QStringLiteral(")"));
}

// Leaves the page list as it is, because the extent changes which controls apply but not which
// pages exist.
void TDlgDrucken::UmfangGeaendert()
{
    if (FUpdating || !FKalenderLayout)
        return;
    UpdateTitelSonder();
    UpdateBeidseitig();
    CountBlaetter();
    UpdateDruckenEnabled();
}

// The list is rebuilt before counting, since the count may rest on its ticks. The FUpdating check
// is made by the callback passed to FZeitraumWahl.Baue.
void TDlgDrucken::ZeitraumGeaendert()
{
    if (!FKalenderLayout)
        return;
    UpdateDruckZeitraum();
    CountBlaetter();
    UpdateDruckenEnabled();
}

// A cancelled setup changes nothing here. After an accepted one the layout learns the new sheet
// first, then the printer is given the orientation the layout asks for, replacing the one picked
// in the setup. The list and the counts follow because they depend on the layout's pages per sheet
// and sheets per page.
void TDlgDrucken::Einstellungen()
{
    if (!FKalenderLayout || !PrinterSetup || !PrinterSetup())
        return;
    FDruChanged = true;
    FKalenderLayout->SetSelBlattFormat(FDrucker.SheetSize());
    FDrucker.SetOrientation(FKalenderLayout->GetPageOrientation());
    UpdateDruckZeitraum();
    UpdateBeidseitig();
    CountBlaetter();
    UpdateReihenfolge();
    UpdateDrucker();
    UpdateDruckenEnabled();
}

TSheetSize TDlgDrucken::DruckerBlatt() const
{
    try {
        return FDrucker.SheetSize();
    } catch (const EPrinter &) {
        // Refused like any sheet the dialog does not know.
        return ssUnknown;
    }
}

// The layout's size goes into the first %s, the printer's sheet into the second. DruckerBlatt may
// give ssUnknown here, so SheetSizeNames needs an entry for that value too.
void TDlgDrucken::ZeigeFormatFehler()
{
    MsgFormatError.ExecuteParams(
        {QString::fromUtf8(SheetSizeNames[size_t(FKalenderLayout->KalenderFormatZuBlattFormat())]),
         QString::fromUtf8(SheetSizeNames[size_t(DruckerBlatt())])});
}

// Runs the checks in order and closes with mrOk when they pass; any other way out leaves the
// dialog open for corrections. The print period is written to the layout only after the year was
// accepted, but before the question about several sheets, so it remains written when that is
// answered with No.
void TDlgDrucken::DruckenGedrueckt()
{
    if (!FKalenderLayout)
        return;
    if (!BlattFormatErlaubt(FKalenderLayout->KalenderFormatZuBlattFormat(), DruckerBlatt())) {
        ZeigeFormatFehler();
        return;
    }
    TLayoutKalender &layout = *FKalenderLayout;
    TKalenderZeitraum &zeitraum = layout.Zeitraum();
    if (!FZeitraumWahl.JahrPruefen(MsgRangeError))
        return;
    UpdateDruckZeitraum();
    FZeitraumWahl.SchreibeDruckZeitraum(zeitraum);
    // Rounded up to whole sheets: 0.5 and 1 both give 1 and need no question, while 2 does for
    // flip and overview calendars.
    const int32_t blaetterProSeite = DruckDlgAufrunden(layout.BlaetterProSeite());
    if (zeitraum.FKalenderArt == kaHeftKalender) {
        // A booklet allows at most one page per sheet and at most two sheets per page; beyond that
        // it is refused outright instead of asking.
        if (layout.SeitenProBlatt() <= 1.0f && blaetterProSeite < 3)
            done(mrOk);
        else
            ZeigeFormatFehler();
        return;
    }
    // Book calendars skip the question whatever the number of sheets per page.
    if (zeitraum.FKalenderArt == kaBuchKalender || blaetterProSeite < 2) {
        done(mrOk);
        return;
    }
    if (DlgMehrereBlaetter.ExecuteParams({int64_t(blaetterProSeite)}) == mrYes)
        done(mrOk);
}

namespace {

// The instance is created inside a function on first use, not at program start, because a widget
// needs the application object. Holding it in a unique_ptr lets FreeDlgDrucken destroy it before
// that object goes.
std::unique_ptr<TDlgDrucken> &DruckDlgInstanz()
{
    static std::unique_ptr<TDlgDrucken> instanz;
    return instanz;
}

} // namespace

// Ticks and settings last from one call to the next, as the same dialog is returned. After
// FreeDlgDrucken a further call would build a new one with default settings.
TDlgDrucken &DlgDrucken()
{
    std::unique_ptr<TDlgDrucken> &instanz = DruckDlgInstanz();
    if (!instanz)
        instanz = std::make_unique<TDlgDrucken>(SharedPrinter());
    return *instanz;
}

// Does nothing when no dialog was made. References obtained from DlgDrucken are invalid
// afterwards.
void FreeDlgDrucken()
{
    DruckDlgInstanz().reset();
}

} // namespace opv
