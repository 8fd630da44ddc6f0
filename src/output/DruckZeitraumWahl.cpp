#include "output/DruckZeitraumWahl.h"

#include "calendar/OPV_KalenderStuff.h"
#include "controls/ExtDlg.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QVariant>

#include <utility>

namespace opv {

QLabel *DruckLabel(const QString &Text, QWidget *Parent, const char *Name)
{
    auto *label = new QLabel(Text, Parent);
    if (Name)
        label->setObjectName(QString::fromLatin1(Name));
    return label;
}

std::vector<int64_t> MarkierteSeiten(const QListWidget &Liste)
{
    std::vector<int64_t> seiten;
    for (int i = 0; i < Liste.count(); ++i) {
        const QListWidgetItem *item = Liste.item(i);
        if (item->checkState() == Qt::Checked)
            seiten.push_back(item->data(Qt::UserRole).toLongLong());
    }
    return seiten;
}

void FuelleSeitenListe(QListWidget &Liste, const TDruckSeitenListe &Seiten)
{
    Liste.clear();
    for (const TDruckSeitenEintrag &eintrag : Seiten) {
        auto *item = new QListWidgetItem(eintrag.Text, &Liste);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(eintrag.Daten));
        item->setCheckState(eintrag.Checked ? Qt::Checked : Qt::Unchecked);
    }
}

TDruckZeitraumWahl::TDruckZeitraumWahl(TDruckZeitraumFelder &Felder, TDruckZeitraumArt Art)
    : FFelder(Felder)
    , FArt(std::move(Art))
{
}

QGroupBox *TDruckZeitraumWahl::Baue(QWidget *Parent, const std::function<void()> &Geaendert)
{
    auto *zeitraum = new QGroupBox(QStringLiteral("Kalenderzeitraum:"), Parent);
    auto *raster = new QGridLayout(zeitraum);
    // The first line names what will come out; the layout's own period stands beside the choice
    // that takes it, so that another start month changes the first line only.
    raster->addWidget(DruckLabel(FArt.ZeitraumLabel, zeitraum, FArt.LblName), 0, 0);
    FFelder.TxtDruZeitraum = DruckLabel(QString(), zeitraum, "TxtDruZeitraum");
    raster->addWidget(FFelder.TxtDruZeitraum, 0, 1);
    raster->addWidget(DruckLabel(FArt.SeitenLabel, zeitraum), 1, 0);
    FFelder.TxtKalSeiten = DruckLabel(QString(), zeitraum, "TxtKalSeiten");
    raster->addWidget(FFelder.TxtKalSeiten, 1, 1);
    FFelder.RBWieLayout = DruckControl<QRadioButton>(QStringLiteral("Wie bei Layout angegeben:"),
                                                     zeitraum, "RBWieLayout");
    FFelder.RBWieLayout->setChecked(true);
    raster->addWidget(FFelder.RBWieLayout, 2, 0);
    FFelder.TxtZeitraum = DruckLabel(QString(), zeitraum, "TxtZeitraum");
    raster->addWidget(FFelder.TxtZeitraum, 2, 1);
    FFelder.RBAndererStart = DruckControl<QRadioButton>(QStringLiteral("Anderer Startmonat:"),
                                                        zeitraum, "RBAndererStart");
    raster->addWidget(FFelder.RBAndererStart, 3, 0);
    FFelder.PnlAndererStart = new QWidget(zeitraum);
    FFelder.PnlAndererStart->setObjectName(QStringLiteral("PnlAndererStart"));
    auto *andererStart = new QHBoxLayout(FFelder.PnlAndererStart);
    FFelder.CBMonat = new QComboBox(FFelder.PnlAndererStart);
    FFelder.CBMonat->setObjectName(QStringLiteral("CBMonat"));
    for (int monat = 1; monat <= 12; ++monat)
        FFelder.CBMonat->addItem(MonatName(monat));
    FFelder.EdJahr = new QSpinBox(FFelder.PnlAndererStart);
    FFelder.EdJahr->setObjectName(QStringLiteral("EdJahr"));
    FFelder.EdJahr->setRange(FArt.JahrMin, FArt.JahrMax);
    andererStart->addWidget(FFelder.CBMonat);
    andererStart->addWidget(FFelder.EdJahr);
    raster->addWidget(FFelder.PnlAndererStart, 3, 1);

    QObject::connect(FFelder.RBWieLayout, &QRadioButton::toggled, zeitraum, Geaendert);
    QObject::connect(FFelder.RBAndererStart, &QRadioButton::toggled, zeitraum, Geaendert);
    QObject::connect(FFelder.CBMonat, &QComboBox::currentIndexChanged, zeitraum, Geaendert);
    QObject::connect(FFelder.EdJahr, &QSpinBox::valueChanged, zeitraum, Geaendert);
    return zeitraum;
}

void TDruckZeitraumWahl::Fuelle(const TKalenderZeitraum &Zeitraum, bool NeuesLayout)
{
    if (NeuesLayout) {
        FFelder.RBWieLayout->setChecked(true);
        FFelder.CBMonat->setCurrentIndex(Zeitraum.StartMonat() - 1);
        FFelder.EdJahr->setValue(Zeitraum.StartJahr());
    }
    const bool monate = Zeitraum.BasisIstMonat();
    FFelder.RBWieLayout->setEnabled(monate);
    FFelder.RBAndererStart->setEnabled(monate);
    FFelder.PnlAndererStart->setVisible(monate);
    FFelder.TxtZeitraum->setText(Zeitraum.GetZeitraum());
    FFelder.TxtKalSeiten->setText(QString::number(Zeitraum.KalenderSeiten()));
}

void TDruckZeitraumWahl::Lies(const TKalenderZeitraum &Zeitraum)
{
    if (FFelder.RBWieLayout->isChecked() || !Zeitraum.BasisIstMonat()) {
        FSMonat = Zeitraum.StartMonat();
        FSJahr = Zeitraum.StartJahr();
        FEMonat = Zeitraum.FEndeMonat;
        FEJahr = Zeitraum.FEndeJahr;
        FFelder.TxtDruZeitraum->setText(Zeitraum.GetZeitraum());
        return;
    }
    FSMonat = FFelder.CBMonat->currentIndex() + 1;
    FSJahr = FFelder.EdJahr->value();
    const QDate ende = QDate(FSJahr, FSMonat, 1).addMonths(Zeitraum.FZeitraumMonate).addDays(-1);
    FEMonat = ende.month();
    FEJahr = ende.year();
    FFelder.TxtDruZeitraum->setText(QStringLiteral("%1 %2 - %3 %4")
                                        .arg(MonatName(FSMonat))
                                        .arg(FSJahr)
                                        .arg(MonatName(FEMonat))
                                        .arg(FEJahr));
}

bool TDruckZeitraumWahl::AndererStart() const
{
    return FFelder.RBAndererStart->isEnabled() && FFelder.RBAndererStart->isChecked();
}

bool TDruckZeitraumWahl::JahrPruefen(TExtDialog &Meldung) const
{
    if (!AndererStart() || FFelder.EdJahr->hasAcceptableInput())
        return true;
    Meldung.ExecuteParams({QString::number(FArt.JahrMin), QString::number(FArt.JahrMax)});
    return false;
}

void TDruckZeitraumWahl::SchreibeDruckZeitraum(TKalenderZeitraum &Zeitraum) const
{
    if (Zeitraum.FKalenderArt == kaKlappKalender && AndererStart()) {
        Zeitraum.FDruStartJahr = uint16_t(FSJahr);
        Zeitraum.FDruStartMonat = uint16_t(FSMonat);
        Zeitraum.FDruEndeJahr = uint16_t(FEJahr);
        Zeitraum.FDruEndeMonat = uint16_t(FEMonat);
    } else {
        Zeitraum.FDruStartJahr = uint16_t(Zeitraum.StartJahr());
        Zeitraum.FDruStartMonat = uint16_t(Zeitraum.StartMonat());
        Zeitraum.FDruEndeJahr = Zeitraum.FEndeJahr;
        Zeitraum.FDruEndeMonat = Zeitraum.FEndeMonat;
    }
}

} // namespace opv
