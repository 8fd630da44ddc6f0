/*
 * Offers one print queue that paints each job into a PDF file of its own. DocumentProperties
 * completes a device mode, CreateContext keeps the mode it is given and derives the pixel metrics
 * from it, and StartDoc builds the QPrinter from that kept mode, so the context has to be created
 * before the job. The job list is shared with the creator: StartDoc appends an entry, EndDoc marks
 * the last one as done, and the list's length numbers the next file.
 */
#include "output/PdfDrucker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace opv {

namespace {

// Fine enough for pictures, and a whole number of device pixels per tenth of a millimetre is not
// needed: the surface maps tenths itself.
constexpr int32_t PdfDpi = 300;

// Rounds to the nearest pixel for lengths that are not negative: 2100 tenths give 2480 pixels,
// 2970 give 3508.
int32_t PdfPixel(double zehntelMM)
{
    return int32_t(zehntelMM / 254.0 * PdfDpi + 0.5);
}

} // namespace

// A null list is replaced by a private one, so the other methods use FAuftraege without a check.
TPdfPrintBackend::TPdfPrintBackend(const QString &Datei,
                                   std::shared_ptr<TPdfAuftraege> Auftraege,
                                   bool KannDuplex)
    : FDatei(Datei)
    , FAuftraege(Auftraege ? std::move(Auftraege) : std::make_shared<TPdfAuftraege>())
    , FKannDuplex(KannDuplex)
{
}

// Defined here because the unique_ptr needs the complete QPrinter, which the header only declares.
TPdfPrintBackend::~TPdfPrintBackend() = default;

QString TPdfPrintBackend::Name()
{
    return QStringLiteral("PDF");
}

QStringList TPdfPrintBackend::EnumPrinters()
{
    return {Name()};
}

QString TPdfPrintBackend::DefaultPrinter()
{
    return Name();
}

bool TPdfPrintBackend::OpenPrinter(const QString &device)
{
    return device == Name();
}

bool TPdfPrintBackend::DocumentProperties(const QString &device,
                                          const TDeviceMode *input,
                                          TDeviceMode &output)
{
    if (device != Name())
        return false;
    TDeviceMode mode = input ? *input : TDeviceMode {};
    mode.dmDeviceName = Name();
    mode.dmFields = DeviceModeField::Orientation | DeviceModeField::PaperSize
        | DeviceModeField::PaperLength | DeviceModeField::PaperWidth | DeviceModeField::Copies;
    if (FKannDuplex)
        mode.dmFields |= DeviceModeField::Duplex;
    else
        mode.dmDuplex = 1;
    // A known paper code overrides the sizes passed in. The short side always becomes the width,
    // so A4 gives 2100 by 2970 whatever the orientation.
    if (const int id = PageSizeIdOfPaperCode(mode.dmPaperSize); id >= 0) {
        const QSizeF mm
            = QPageSize(static_cast<QPageSize::PageSizeId>(id)).size(QPageSize::Millimeter);
        mode.dmPaperWidth = int16_t(std::min(mm.width(), mm.height()) * 10 + 0.5);
        mode.dmPaperLength = int16_t(std::max(mm.width(), mm.height()) * 10 + 0.5);
    }
    // Without a known code or a usable size the sheet becomes 210 by 297 mm.
    if (mode.dmPaperWidth <= 0 || mode.dmPaperLength <= 0) {
        mode.dmPaperWidth = 2100;
        mode.dmPaperLength = 2970;
    }
    if (mode.dmOrientation != 1 && mode.dmOrientation != 2)
        mode.dmOrientation = 1;
    output = mode;
    return true;
}

int32_t TPdfPrintBackend::LandscapeRotation(const QString &)
{
    return 90;
}

std::vector<TBinInfo> TPdfPrintBackend::Bins(const QString &)
{
    return {};
}

std::vector<TPaperInfo> TPdfPrintBackend::Papers(const QString &)
{
    std::vector<TPaperInfo> papiere;
    for (int32_t i = 1; i < SheetSizeCount; ++i) {
        const TSheetDimensions &blatt = SheetSizes[size_t(i)];
        papiere.push_back({SheetPaperCodes[size_t(i)], QString::fromUtf8(SheetSizeNames[size_t(i)]),
                           blatt.Width, blatt.Height});
    }
    return papiere;
}

std::vector<TMediaInfo> TPdfPrintBackend::MediaTypes(const QString &)
{
    return {};
}

QStringList TPdfPrintBackend::FontNames(const QString &)
{
    return QFontDatabase::families();
}

bool TPdfPrintBackend::CreateContext(const QString &device,
                                     const TDeviceMode &mode,
                                     bool,
                                     TDeviceCaps &caps)
{
    if (device != Name())
        return false;
    // StartDoc takes sheet, orientation and duplex from this copy.
    FMode = mode;
    const bool quer = mode.dmOrientation == 2;
    // The mode keeps its sides unturned, so landscape swaps them here: 2100 by 2970 becomes 3508
    // pixels wide and 2480 high.
    const int32_t breite = quer ? mode.dmPaperLength : mode.dmPaperWidth;
    const int32_t hoehe = quer ? mode.dmPaperWidth : mode.dmPaperLength;
    caps = TDeviceCaps {};
    caps.LogPixelsX = caps.LogPixelsY = PdfDpi;
    caps.PhysWidth = caps.HorzRes = PdfPixel(breite);
    caps.PhysHeight = caps.VertRes = PdfPixel(hoehe);
    caps.HorzSize = int32_t(breite / 10);
    caps.VertSize = int32_t(hoehe / 10);
    caps.PhysOffsetX = caps.PhysOffsetY = 0;
    return true;
}

void TPdfPrintBackend::DeleteContext() { }

// Nummer counts from zero, the file name from one: job 0 keeps the given name, job 1 gets "-2".
// Earlier dots in the name survive, as in "a.b-2.pdf".
QString TPdfPrintBackend::DateiFuerAuftrag(size_t Nummer) const
{
    if (Nummer == 0)
        return FDatei;
    const QFileInfo info(FDatei);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-")
                               + QString::number(Nummer + 1) + QStringLiteral(".") + info.suffix());
}

QPaintDevice *TPdfPrintBackend::StartDoc(const QString &title)
{
    TPdfAuftrag auftrag;
    auftrag.Titel = title;
    // Taken before the entry is appended, so the length is this job's index.
    auftrag.Datei = DateiFuerAuftrag(FAuftraege->size());
    auftrag.Duplex = FMode.dmDuplex > 1;
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(auftrag.Datei);
    // Must be the resolution CreateContext reported, or the painted pixels would not fit the
    // sheet.
    FPrinter->setResolution(PdfDpi);
    FPrinter->setDocName(title);
    FPrinter->setFullPage(true);
    // The size goes in unturned and the layout turns it. ExactMatch keeps it from snapping to a
    // similar standard size.
    const QPageSize groesse(QSizeF(FMode.dmPaperWidth / 10.0, FMode.dmPaperLength / 10.0),
                            QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    FPrinter->setPageLayout(QPageLayout(
        groesse, FMode.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
    FPrinter->setDuplex(auftrag.Duplex ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    FAuftraege->push_back(auftrag);
    // FPrinter stays the owner; the pointer is valid until EndDoc or AbortDoc.
    return FPrinter.get();
}

bool TPdfPrintBackend::NewPage(QPainter &)
{
    return FPrinter && FPrinter->newPage();
}

bool TPdfPrintBackend::EndDoc()
{
    // The painter has ended and written the file.
    FPrinter.reset();
    if (!FAuftraege->empty())
        FAuftraege->back().Fertig = true;
    return true;
}

void TPdfPrintBackend::AbortDoc()
{
    // Without an open job the last entry may be a finished one, whose file must stay.
    if (!FPrinter)
        return;
    FPrinter->abort();
    // The printer is released before its file is removed. The entry stays in the list with Fertig
    // false, so its number remains used.
    FPrinter.reset();
    if (!FAuftraege->empty())
        QFile::remove(FAuftraege->back().Datei);
}

} // namespace opv
