/*
 * Shows what a printer reports about itself, measured by switching it to portrait and landscape in
 * turn. The dialog's constructor builds empty labels, fills the printer box and calls
 * DruckerGewaehlt, which later choices in the box call too. That method selects the printer if
 * needed, lets BerechnePrinterInfo turn the device values into finished texts and writes them into
 * the labels by position. The printer belongs to the caller and must outlive the dialog: its
 * orientation is put back after measuring, but a newly chosen printer stays selected.
 */
#include "output/PrinterInfo.h"

#include "base/Rounding.h"
#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "graphics/OrvPrinters.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace opv {

namespace {

QString PrinterInfoMm(double Millimeter)
{
    return FormatValues(QStringLiteral("%5.2f mm"), {Millimeter});
}

// Leaves the printer in the orientation Lage; the caller puts the old one back. Sheet size and
// offsets come in pixels and are converted with 25.4 mm to the inch, while the printable size is
// used as millimetres directly.
TPrinterInfoLage PrinterInfoInLage(TPrinter &Drucker, TPrinterOrientation Lage, int32_t Drehung)
{
    // Has to come first, since the values read below are meant for this orientation.
    Drucker.SetOrientation(Lage);
    const double rx = Drucker.XResolution();
    const double ry = Drucker.YResolution();
    // For example 2480 pixels at 300 DPI are 209.97 mm.
    const double breite = Drucker.PhysWidth() / rx * 25.4;
    const double hoehe = Drucker.PhysHeight() / ry * 25.4;
    const int32_t w = Drucker.HorzSize();
    const int32_t h = Drucker.VertSize();
    const double links = Drucker.PhysOffsetX() / rx * 25.4;
    double oben = Drucker.PhysOffsetY() / ry * 25.4;
    // What the sheet has left below the printable part: 297 mm high, 4 mm at the top and 287 mm
    // printable leave 6 mm.
    double unten = hoehe - oben - h;
    if (Lage == poLandscape) {
        // Turned sheets report the offset along the long side: it lies at the top or the bottom
        // depending on which way the driver turns.
        const double versatz = Drucker.PhysOffsetX() / ry * 25.4;
        // With a sheet 210 mm high, 200 mm printable and an offset of 4 mm, a rotation of 270
        // gives 4 mm at the top and 6 mm at the bottom. Any other rotation gives 6 mm at the top
        // and 4 mm at the bottom.
        if (Drehung == 270) {
            oben = versatz;
            unten = hoehe - versatz - h;
        } else {
            unten = versatz;
            oben = hoehe - versatz - h;
        }
    }
    TPrinterInfoLage werte;
    werte.BlattBreite = QStringLiteral("%1 mm").arg(Round(breite));
    werte.BlattHoehe = QStringLiteral("%1 mm").arg(Round(hoehe));
    werte.BedruckbarBreite = QStringLiteral("%1 mm").arg(w);
    werte.BedruckbarHoehe = QStringLiteral("%1 mm").arg(h);
    const QString aufloesung = QStringLiteral("%d DPI / %5.2f Px/mm");
    // 300 DPI are shown with 11.81 Px/mm.
    werte.AufloesungH = FormatValues(aufloesung, {int64_t(rx), rx / 25.4});
    werte.AufloesungV = FormatValues(aufloesung, {int64_t(ry), ry / 25.4});
    werte.Oben = PrinterInfoMm(oben);
    werte.Links = PrinterInfoMm(links);
    werte.Unten = PrinterInfoMm(unten);
    // The right edge is not reported but is the remainder, as the bottom is in portrait.
    werte.Rechts = PrinterInfoMm(breite - links - w);
    return werte;
}

QLabel *PrinterInfoLabel(const QString &Text, QWidget *Parent)
{
    return new QLabel(Text, Parent);
}

} // namespace

// The code is the index into the table, so the order of the names matters: 0 is "Plotter", 2 is
// "Raster-Drucker". Codes such as -1 or 7 lie outside and give an empty text.
QString PrinterTechnologieName(int32_t Technologie)
{
    static const char *const namen[]
        = {"Plotter",          "Raster-Anzeige", "Raster-Drucker", "Raster-Camera",
           "Character Stream", "Metafile",       "Display File"};
    if (Technologie < 0 || Technologie >= int32_t(std::size(namen)))
        return {};
    return QString::fromLatin1(namen[Technologie]);
}

// The printer's orientation is only borrowed: it is noted first and put back on both ways out,
// since measuring has to change it.
TPrinterInfoWerte BerechnePrinterInfo(TPrinter &Drucker)
{
    TPrinterInfoWerte werte;
    const TPrinterOrientation alt = Drucker.Orientation();
    // Read once, before the orientation changes, and used for both measurements; only the
    // landscape one depends on it.
    const int32_t drehung = Drucker.DCOrientation();
    werte.Drehung = QStringLiteral("%1°").arg(drehung);
    werte.Typ = PrinterTechnologieName(Drucker.Technology());
    try {
        werte.Hochformat = PrinterInfoInLage(Drucker, poPortrait, drehung);
        werte.Querformat = PrinterInfoInLage(Drucker, poLandscape, drehung);
    } catch (...) {
        Drucker.SetOrientation(alt);
        throw;
    }
    Drucker.SetOrientation(alt);
    return werte;
}

std::function<int(TDlgPrinterInfo &Dialog)> TDlgPrinterInfo::ShowModalHook;

TDlgPrinterInfo::TDlgPrinterInfo(TPrinter &Drucker, QWidget *parent)
    : QDialog(parent)
    , FDrucker(Drucker)
{
    setObjectName(QStringLiteral("DlgPrinterInfo"));
    setWindowTitle(QStringLiteral("Informationen des aktuellen Druckers"));
    auto *haupt = new QVBoxLayout(this);
    auto *kopf = new QGridLayout;
    kopf->addWidget(PrinterInfoLabel(QStringLiteral("Drucker:"), this), 0, 0);
    CBDrucker = new QComboBox(this);
    CBDrucker->setObjectName(QStringLiteral("CBDrucker"));
    kopf->addWidget(CBDrucker, 0, 1);
    kopf->addWidget(PrinterInfoLabel(QStringLiteral("Drucker-Typ:"), this), 1, 0);
    TxtTyp = PrinterInfoLabel(QString(), this);
    TxtTyp->setObjectName(QStringLiteral("TxtTyp"));
    kopf->addWidget(TxtTyp, 1, 1);
    kopf->addWidget(PrinterInfoLabel(QStringLiteral("Drehung bei \"Querformat\":"), this), 2, 0);
    TxtDrehung = PrinterInfoLabel(QString(), this);
    TxtDrehung->setObjectName(QStringLiteral("TxtDrehung"));
    kopf->addWidget(TxtDrehung, 2, 1);
    haupt->addLayout(kopf);

    auto *gruppen = new QHBoxLayout;
    static const char *const titel[] = {" Hochformat: ", " Querformat: "};
    static const char *const zeilen[] = {"Blatt-Breite:", "Blatt-Höhe:",       "bedruckbar:",
                                         "bedruckbar:",   "Horiz. Auflösung:", "Vert. Auflösung:"};
    static const char *const raender[] = {"Oben:", "Links:", "Unten:", "Rechts:"};
    // Pass 0 builds the portrait group and pass 1 the landscape group. Each value label is named
    // after its place, so "TxtWert1_0" is the sheet width in landscape.
    for (int lage = 0; lage < 2; ++lage) {
        auto *gruppe = new QGroupBox(QString::fromLatin1(titel[lage]), this);
        auto *raster = new QGridLayout(gruppe);
        for (int i = 0; i < 6; ++i) {
            // These captions contain umlauts and so need UTF-8, unlike the plain ASCII ones read
            // as Latin-1.
            raster->addWidget(PrinterInfoLabel(QString::fromUtf8(zeilen[i]), gruppe), i, 0);
            QLabel *wert = PrinterInfoLabel(QString(), gruppe);
            wert->setObjectName(QStringLiteral("TxtWert%1_%2").arg(lage).arg(i));
            raster->addWidget(wert, i, 1);
            TxtWerte[size_t(lage)][size_t(i)] = wert;
        }
        auto *rand = new QGroupBox(QStringLiteral("\"nichtbedruckbare\" Bereiche:"), gruppe);
        auto *randRaster = new QGridLayout(rand);
        for (int i = 0; i < 4; ++i) {
            randRaster->addWidget(PrinterInfoLabel(QString::fromLatin1(raender[i]), rand), i, 0);
            QLabel *wert = PrinterInfoLabel(QString(), rand);
            // The four edges follow the six values above, so they take places 6 to 9: "Oben:" is 6
            // and "Rechts:" is 9.
            wert->setObjectName(QStringLiteral("TxtWert%1_%2").arg(lage).arg(6 + i));
            randRaster->addWidget(wert, i, 1);
            TxtWerte[size_t(lage)][size_t(6 + i)] = wert;
        }
        raster->addWidget(rand, 6, 0, 1, 2);
        gruppen->addWidget(gruppe);
    }
    haupt->addLayout(gruppen);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto *ok = new TImgButton(this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->SetKind(bkOK);
    knoepfe->addWidget(ok);
    haupt->addLayout(knoepfe);

    const TStrings &drucker = FDrucker.Printers();
    for (int32_t i = 0; i < drucker.Count(); ++i)
        CBDrucker->addItem(drucker.Strings(i));
    // Done before the signal is connected. A combo box makes its first item current as soon as it
    // is added, which would otherwise select printer 0 in the program while the list is still
    // being filled.
    CBDrucker->setCurrentIndex(FDrucker.PrinterIndex());
    connect(CBDrucker, &QComboBox::currentIndexChanged, this,
            [this](int index) { DruckerGewaehlt(index); });
    // Fills the labels for the printer already selected, for which no signal has arrived.
    DruckerGewaehlt(CBDrucker->currentIndex());
}

void TDlgPrinterInfo::DruckerGewaehlt(int Index)
{
    // An empty box has the index -1; the labels then stay as they are.
    if (Index < 0)
        return;
    // Selecting a printer again would put its settings back to the driver's defaults.
    if (Index != FDrucker.PrinterIndex())
        FDrucker.SetPrinterIndex(Index);
    const TPrinterInfoWerte werte = BerechnePrinterInfo(FDrucker);
    TxtTyp->setText(werte.Typ);
    TxtDrehung->setText(werte.Drehung);
    for (size_t lage = 0; lage < 2; ++lage) {
        const TPrinterInfoLage &l = lage == 0 ? werte.Hochformat : werte.Querformat;
        // The order must match the places the constructor gave the labels: six sheet and
        // resolution values, then top, left, bottom and right.
        const QString texte[] = {l.BlattBreite,
                                 l.BlattHoehe,
                                 l.BedruckbarBreite,
                                 l.BedruckbarHoehe,
                                 l.AufloesungH,
                                 l.AufloesungV,
                                 l.Oben,
                                 l.Links,
                                 l.Unten,
                                 l.Rechts};
        for (size_t i = 0; i < 10; ++i)
            TxtWerte[lage][i]->setText(texte[i]);
    }
}

// A hook that is set replaces exec(), and its result has to be mrOk in the same way to count as
// confirmed.
bool TDlgPrinterInfo::Execute()
{
    return (ShowModalHook ? ShowModalHook(*this) : exec()) == mrOk;
}

} // namespace opv
