#include "output/OPV_DruckenDlg.h"

#include "calendar/OPV_KalenderStuff.h"
#include "controls/ImgButtons.h"
#include "document/LayoutKalender.h"
#include "graphics/OrvPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace opv {

namespace {

// Sheet counts are sums of fractions such as 0.5 or 0.25; a float's last bit must not add a sheet.
int32_t DruckDlgAufrunden(double Wert)
{
    return int32_t(std::ceil(Wert - 1e-4));
}

// Smallest and largest year the other start may take.
constexpr int DruckDlgJahrMin = 1901;
constexpr int DruckDlgJahrMax = 2099;

// While the dialog fills a control, the control's change events do nothing.
class TDruckDlgFuellen
{
public:
    explicit TDruckDlgFuellen(bool &Flag)
        : FFlag(Flag)
        , FAlt(Flag)
    {
        FFlag = true;
    }
    ~TDruckDlgFuellen() { FFlag = FAlt; }
    TDruckDlgFuellen(const TDruckDlgFuellen &) = delete;
    TDruckDlgFuellen &operator=(const TDruckDlgFuellen &) = delete;

private:
    bool &FFlag;
    bool FAlt;
};

QLabel *DruckDlgLabel(const QString &Text, QWidget *Parent, const char *Name = nullptr)
{
    auto *label = new QLabel(Text, Parent);
    if (Name)
        label->setObjectName(QString::fromLatin1(Name));
    return label;
}

template<typename T> T *DruckDlgControl(const QString &Text, QWidget *Parent, const char *Name)
{
    auto *control = new T(Text, Parent);
    control->setObjectName(QString::fromLatin1(Name));
    return control;
}

} // namespace

std::function<int(TDlgDrucken &Dialog)> TDlgDrucken::ShowModalHook;

TDlgDrucken::TDlgDrucken(TPrinter &Drucker, QWidget *parent)
    : QDialog(parent)
    , MsgFormatError(this)
    , MsgRangeError(this)
    , DlgMehrereBlaetter(this)
    , FDrucker(Drucker)
{
    setObjectName(QStringLiteral("DlgDrucken"));
    setWindowTitle(QStringLiteral("Kalender drucken ..."));
    setProperty("HelpContext", 2500);
    PrinterSetup = [this] {
        return TOrvPrinterSetup(this).Execute();
    };
    BaueFormular();
    BaueMeldungen();
}

TDlgDrucken::~TDlgDrucken() = default;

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

void TDlgDrucken::BaueFormular()
{
    auto *haupt = new QVBoxLayout(this);

    // The printer.
    auto *drucker = new QGroupBox(this);
    auto *druckerRaster = new QGridLayout(drucker);
    druckerRaster->addWidget(DruckDlgLabel(QStringLiteral("Der Druck erfolgt auf: "), drucker), 0,
                             0);
    TxtDrucker = DruckDlgLabel(QString(), drucker, "TxtDrucker");
    druckerRaster->addWidget(TxtDrucker, 0, 1);
    druckerRaster->addWidget(DruckDlgLabel(QStringLiteral("Ausgewählte Seitengröße:"), drucker), 1,
                             0);
    TxtSeitengroesse = DruckDlgLabel(QString(), drucker, "TxtSeitengroesse");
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
    blaetter->addWidget(DruckDlgLabel(QStringLiteral("Anzahl der Druckseiten:"), umfang));
    TxtBlaetter = DruckDlgLabel(QString(), umfang, "TxtBlaetter");
    blaetter->addWidget(TxtBlaetter);
    blaetter->addStretch();
    umfangLayout->addLayout(blaetter);
    RBKomplett = DruckDlgControl<QRadioButton>(QStringLiteral("Kalender komplett ausdrucken:"),
                                               umfang, "RBKomplett");
    RBKomplett->setChecked(true);
    umfangLayout->addWidget(RBKomplett);
    PnlTitelSonder = new QWidget(umfang);
    PnlTitelSonder->setObjectName(QStringLiteral("PnlTitelSonder"));
    auto *titelSonder = new QHBoxLayout(PnlTitelSonder);
    CBTitelseite = DruckDlgControl<QCheckBox>(QStringLiteral("Mit Titelseite"), PnlTitelSonder,
                                              "CBTitelseite");
    CBTitelseite->setChecked(true);
    CBSonderseite = DruckDlgControl<QCheckBox>(QStringLiteral("Mit Sonderseite"), PnlTitelSonder,
                                               "CBSonderseite");
    CBSonderseite->setChecked(true);
    titelSonder->addWidget(CBTitelseite);
    titelSonder->addWidget(CBSonderseite);
    umfangLayout->addWidget(PnlTitelSonder);
    RBMarkiert = DruckDlgControl<QRadioButton>(QStringLiteral("Nur die markierten Seiten:"), umfang,
                                               "RBMarkiert");
    umfangLayout->addWidget(RBMarkiert);
    LVSeiten = new QListWidget(umfang);
    LVSeiten->setObjectName(QStringLiteral("LVSeiten"));
    LVSeiten->setEnabled(false);
    umfangLayout->addWidget(LVSeiten);
    haupt->addWidget(umfang);

    // Order, jobs and sides.
    GBReihenfolge = new QGroupBox(QStringLiteral("Druckreihenfolge:"), this);
    GBReihenfolge->setObjectName(QStringLiteral("GBReihenfolge"));
    auto *reihenfolge = new QVBoxLayout(GBReihenfolge);
    RBNormal = DruckDlgControl<QRadioButton>(QStringLiteral("normal (z.B. Januar bis Dezember)"),
                                             GBReihenfolge, "RBNormal");
    RBNormal->setChecked(true);
    RBUmgekehrt = DruckDlgControl<QRadioButton>(
        QStringLiteral("umgekehrt (z.B. Dezember bis Januar)"), GBReihenfolge, "RBUmgekehrt");
    reihenfolge->addWidget(RBNormal);
    reihenfolge->addWidget(RBUmgekehrt);
    haupt->addWidget(GBReihenfolge);

    auto *auftrag = new QGroupBox(QStringLiteral("Druckauftrag:"), this);
    auto *auftragLayout = new QVBoxLayout(auftrag);
    RBEinAuftrag = DruckDlgControl<QRadioButton>(
        QStringLiteral("Komplette Ausgabe als ein Druckauftrag"), auftrag, "RBEinAuftrag");
    RBEinAuftrag->setChecked(true);
    RBEinzeln = DruckDlgControl<QRadioButton>(
        QStringLiteral("Jedes Blatt als einzelner Druckauftrag"), auftrag, "RBEinzeln");
    auftragLayout->addWidget(RBEinAuftrag);
    auftragLayout->addWidget(RBEinzeln);
    haupt->addWidget(auftrag);

    GBBeidseitig = new QGroupBox(QStringLiteral("Beidseitiger Druck:"), this);
    GBBeidseitig->setObjectName(QStringLiteral("GBBeidseitig"));
    auto *beidseitig = new QVBoxLayout(GBBeidseitig);
    PnlSeiten = new QWidget(GBBeidseitig);
    PnlSeiten->setObjectName(QStringLiteral("PnlSeiten"));
    auto *seiten = new QHBoxLayout(PnlSeiten);
    CBVorderseiten = DruckDlgControl<QCheckBox>(QStringLiteral("Vorderseiten drucken"), PnlSeiten,
                                                "CBVorderseiten");
    CBVorderseiten->setChecked(true);
    CBRueckseiten = DruckDlgControl<QCheckBox>(QStringLiteral("Rückseiten drucken"), PnlSeiten,
                                               "CBRueckseiten");
    CBRueckseiten->setChecked(true);
    seiten->addWidget(CBVorderseiten);
    seiten->addWidget(CBRueckseiten);
    beidseitig->addWidget(PnlSeiten);
    CBDuplex = DruckDlgControl<QCheckBox>(QStringLiteral("Duplexfunktion nutzen"), GBBeidseitig,
                                          "CBDuplex");
    CBDuplex->setChecked(true);
    beidseitig->addWidget(CBDuplex);
    haupt->addWidget(GBBeidseitig);

    // The period.
    auto *zeitraum = new QGroupBox(QStringLiteral("Kalenderzeitraum:"), this);
    auto *zeitraumRaster = new QGridLayout(zeitraum);
    // "Druckzeitraum:" names what will be printed; the layout's own period stands beside the
    // choice that takes it, so that another start month changes the first line only.
    zeitraumRaster->addWidget(
        DruckDlgLabel(QStringLiteral("Druckzeitraum:"), zeitraum, "LblDruZeitraum"), 0, 0);
    TxtDruZeitraum = DruckDlgLabel(QString(), zeitraum, "TxtDruZeitraum");
    zeitraumRaster->addWidget(TxtDruZeitraum, 0, 1);
    zeitraumRaster->addWidget(DruckDlgLabel(QStringLiteral("Kalenderseiten:"), zeitraum), 1, 0);
    TxtKalSeiten = DruckDlgLabel(QString(), zeitraum, "TxtKalSeiten");
    zeitraumRaster->addWidget(TxtKalSeiten, 1, 1);
    RBWieLayout = DruckDlgControl<QRadioButton>(QStringLiteral("Wie bei Layout angegeben:"),
                                                zeitraum, "RBWieLayout");
    RBWieLayout->setChecked(true);
    zeitraumRaster->addWidget(RBWieLayout, 2, 0);
    TxtZeitraum = DruckDlgLabel(QString(), zeitraum, "TxtZeitraum");
    zeitraumRaster->addWidget(TxtZeitraum, 2, 1);
    RBAndererStart = DruckDlgControl<QRadioButton>(QStringLiteral("Anderer Startmonat:"), zeitraum,
                                                   "RBAndererStart");
    zeitraumRaster->addWidget(RBAndererStart, 3, 0);
    PnlAndererStart = new QWidget(zeitraum);
    PnlAndererStart->setObjectName(QStringLiteral("PnlAndererStart"));
    auto *andererStart = new QHBoxLayout(PnlAndererStart);
    CBMonat = new QComboBox(PnlAndererStart);
    CBMonat->setObjectName(QStringLiteral("CBMonat"));
    for (int monat = 1; monat <= 12; ++monat)
        CBMonat->addItem(MonatName(monat));
    EdJahr = new QSpinBox(PnlAndererStart);
    EdJahr->setObjectName(QStringLiteral("EdJahr"));
    EdJahr->setRange(DruckDlgJahrMin, DruckDlgJahrMax);
    andererStart->addWidget(CBMonat);
    andererStart->addWidget(EdJahr);
    zeitraumRaster->addWidget(PnlAndererStart, 3, 1);
    haupt->addWidget(zeitraum);

    // The buttons.
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnDrucken = new TImgButton(this);
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    BtnDrucken->SetKind(bkStartPrint);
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
    const auto zeitraum1 = [this] {
        if (!FUpdating)
            ZeitraumGeaendert();
    };
    connect(RBWieLayout, &QRadioButton::toggled, this, zeitraum1);
    connect(RBAndererStart, &QRadioButton::toggled, this, zeitraum1);
    connect(CBMonat, &QComboBox::currentIndexChanged, this, zeitraum1);
    connect(EdJahr, &QSpinBox::valueChanged, this, zeitraum1);
}

bool TDlgDrucken::Execute(TLayoutKalender &Layout)
{
    {
        const TDruckDlgFuellen fuellen(FUpdating);
        const TKalenderZeitraum &zeitraum = Layout.Zeitraum();
        if (&Layout != FKalenderLayout) {
            FSelected.clear();
            LVSeiten->clear();
            FKalenderLayout = &Layout;
            RBWieLayout->setChecked(true);
            CBMonat->setCurrentIndex(zeitraum.StartMonat() - 1);
            EdJahr->setValue(zeitraum.StartJahr());
        }
        const bool monate = zeitraum.BasisIstMonat();
        RBWieLayout->setEnabled(monate);
        RBAndererStart->setEnabled(monate);
        PnlAndererStart->setVisible(monate);
        TxtZeitraum->setText(zeitraum.GetZeitraum());
        TxtKalSeiten->setText(QString::number(zeitraum.KalenderSeiten()));
        UpdateDruckZeitraum();
        UpdateTitelSonder();
        UpdateBeidseitig();
        CountBlaetter();
        UpdateReihenfolge();
        UpdateDrucker();
        UpdateDruckenEnabled();
    }
    FDruChanged = false;
    const int ergebnis = ShowModalHook ? ShowModalHook(*this) : exec();
    CollectSelected();
    FKomplett = RBKomplett->isChecked();
    FUmgekehrt = RBUmgekehrt->isChecked();
    FDruckeEinzeln = RBEinzeln->isChecked();
    FDuplexDruck = CBDuplex->isEnabled() && CBDuplex->isChecked();
    FVorderseiten = CBVorderseiten->isChecked();
    FRueckseiten = CBRueckseiten->isChecked();
    FMitTitelseite = CBTitelseite->isEnabled() && CBTitelseite->isChecked();
    FMitSonderseite = CBSonderseite->isEnabled() && CBSonderseite->isChecked();
    return ergebnis == mrOk;
}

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
    FSelected.clear();
    for (int i = 0; i < LVSeiten->count(); ++i) {
        const QListWidgetItem *item = LVSeiten->item(i);
        if (item->checkState() == Qt::Checked)
            FSelected.push_back(item->data(Qt::UserRole).toLongLong());
    }
}

void TDlgDrucken::UpdateDruckZeitraum()
{
    if (!FKalenderLayout)
        return;
    const TKalenderZeitraum &zeitraum = FKalenderLayout->Zeitraum();
    if (RBWieLayout->isChecked() || !zeitraum.BasisIstMonat()) {
        FSMonat = zeitraum.StartMonat();
        FSJahr = zeitraum.StartJahr();
        FEMonat = zeitraum.FEndeMonat;
        FEJahr = zeitraum.FEndeJahr;
        TxtDruZeitraum->setText(zeitraum.GetZeitraum());
    } else {
        FSMonat = CBMonat->currentIndex() + 1;
        FSJahr = EdJahr->value();
        const QDate ende
            = QDate(FSJahr, FSMonat, 1).addMonths(zeitraum.FZeitraumMonate).addDays(-1);
        FEMonat = ende.month();
        FEJahr = ende.year();
        TxtDruZeitraum->setText(QStringLiteral("%1 %2 - %3 %4")
                                    .arg(MonatName(FSMonat))
                                    .arg(FSJahr)
                                    .arg(MonatName(FEMonat))
                                    .arg(FEJahr));
    }
    UpdateSeitenListe();
}

void TDlgDrucken::UpdateSeitenListe()
{
    const TDruckDlgFuellen fuellen(FUpdating);
    CollectSelected();
    const TDruckSeitenListe liste = FKalenderLayout->Zeitraum().FuelleDruckSeiten(
        FSelected, FSJahr, FSMonat, FKalenderLayout->BlaetterProSeite());
    LVSeiten->clear();
    for (const TDruckSeitenEintrag &eintrag : liste) {
        auto *item = new QListWidgetItem(eintrag.Text, LVSeiten);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(eintrag.Daten));
        item->setCheckState(eintrag.Checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TDlgDrucken::UpdateTitelSonder()
{
    const bool heft = FKalenderLayout->Zeitraum().FKalenderArt == kaHeftKalender;
    const bool panel = !heft && RBKomplett->isChecked();
    PnlTitelSonder->setEnabled(panel);
    CBTitelseite->setEnabled(panel && FKalenderLayout->HatTitelseite());
    CBSonderseite->setEnabled(panel && FKalenderLayout->HatSonderseite());
    LVSeiten->setEnabled(RBMarkiert->isChecked());
}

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
            double d = c / 2;
            if ((layout.HatTitelseite() && CBTitelseite->isChecked())
                || (layout.HatSonderseite() && CBSonderseite->isChecked()))
                d += b;
            c = 2.0 * DruckDlgAufrunden(d);
        } else if (zeitraum.FKalenderArt != kaHeftKalender) {
            if (CBTitelseite->isEnabled() && CBTitelseite->isChecked())
                c += b;
            if (CBSonderseite->isEnabled() && CBSonderseite->isChecked())
                c += b;
        }
    } else {
        const bool doppelt = layout.BeidseitigerDruck() && b == 1.0;
        for (int i = 0; i < LVSeiten->count(); ++i)
            if (LVSeiten->item(i)->checkState() == Qt::Checked)
                c += doppelt ? 2 * b : b;
    }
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
    GBBeidseitig->setEnabled(FKalenderLayout && FKalenderLayout->BeidseitigerDruck());
    bool duplex = false;
    try {
        duplex = FDrucker.CanDuplex();
    } catch (const EPrinter &) {
        // Without a usable printer there is no duplex to offer.
    }
    CBDuplex->setEnabled(duplex);
    PnlSeiten->setEnabled(!(CBDuplex->isEnabled() && CBDuplex->isChecked()));
}

void TDlgDrucken::UpdateDruckenEnabled()
{
    const bool seiten
        = PnlSeiten->isEnabled() && (CBVorderseiten->isChecked() || CBRueckseiten->isChecked());
    const bool duplex = CBDuplex->isEnabled() && CBDuplex->isChecked();
    BtnDrucken->setEnabled(FAnzBlaetter > 0 && (!GBBeidseitig->isEnabled() || duplex || seiten));
}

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

void TDlgDrucken::UmfangGeaendert()
{
    if (FUpdating || !FKalenderLayout)
        return;
    UpdateTitelSonder();
    UpdateBeidseitig();
    CountBlaetter();
    UpdateDruckenEnabled();
}

void TDlgDrucken::ZeitraumGeaendert()
{
    if (!FKalenderLayout)
        return;
    UpdateDruckZeitraum();
    CountBlaetter();
    UpdateDruckenEnabled();
}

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

void TDlgDrucken::ZeigeFormatFehler()
{
    MsgFormatError.ExecuteParams(
        {QString::fromUtf8(SheetSizeNames[size_t(FKalenderLayout->KalenderFormatZuBlattFormat())]),
         QString::fromUtf8(SheetSizeNames[size_t(DruckerBlatt())])});
}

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
    const bool andererStart = RBAndererStart->isEnabled() && RBAndererStart->isChecked();
    if (andererStart && !EdJahr->hasAcceptableInput()) {
        MsgRangeError.ExecuteParams(
            {QString::number(DruckDlgJahrMin), QString::number(DruckDlgJahrMax)});
        return;
    }
    UpdateDruckZeitraum();
    if (zeitraum.FKalenderArt == kaKlappKalender && andererStart) {
        zeitraum.FDruStartJahr = uint16_t(FSJahr);
        zeitraum.FDruStartMonat = uint16_t(FSMonat);
        zeitraum.FDruEndeJahr = uint16_t(FEJahr);
        zeitraum.FDruEndeMonat = uint16_t(FEMonat);
    } else {
        zeitraum.FDruStartJahr = uint16_t(zeitraum.StartJahr());
        zeitraum.FDruStartMonat = uint16_t(zeitraum.StartMonat());
        zeitraum.FDruEndeJahr = zeitraum.FEndeJahr;
        zeitraum.FDruEndeMonat = zeitraum.FEndeMonat;
    }
    const int32_t blaetterProSeite = DruckDlgAufrunden(layout.BlaetterProSeite());
    if (zeitraum.FKalenderArt == kaHeftKalender) {
        if (layout.SeitenProBlatt() <= 1.0f && blaetterProSeite < 3)
            done(mrOk);
        else
            ZeigeFormatFehler();
        return;
    }
    if (zeitraum.FKalenderArt == kaBuchKalender || blaetterProSeite < 2) {
        done(mrOk);
        return;
    }
    if (DlgMehrereBlaetter.ExecuteParams({int64_t(blaetterProSeite)}) == mrYes)
        done(mrOk);
}

namespace {

std::unique_ptr<TDlgDrucken> &DruckDlgInstanz()
{
    static std::unique_ptr<TDlgDrucken> instanz;
    return instanz;
}

} // namespace

TDlgDrucken &DlgDrucken()
{
    std::unique_ptr<TDlgDrucken> &instanz = DruckDlgInstanz();
    if (!instanz)
        instanz = std::make_unique<TDlgDrucken>(SharedPrinter());
    return *instanz;
}

void FreeDlgDrucken()
{
    DruckDlgInstanz().reset();
}

} // namespace opv
