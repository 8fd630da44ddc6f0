#include "graphics/OrvPrinters.h"

#include "base/Rounding.h"
#include "platform/LaufzeitBibliothek.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSet>

#include <cups/cups.h>

#include <array>
#include <initializer_list>
#include <map>
#include <string>

namespace opv {

namespace {

// The print system's library is loaded when a queue is first asked about, not with the program:
// Qt's print support loads it on the thread that looks for the printer, and the libraries it
// needs (TLS, Kerberos, service discovery) take their time to load before the first frame. It is
// asked for by its run-time name only; where it is missing no queue tells more than Qt does.
struct TCups
{
    decltype(&::cupsGetNamedDest) GetNamedDest = nullptr;
    decltype(&::cupsCopyDestInfo) CopyDestInfo = nullptr;
    decltype(&::cupsFindDestSupported) FindDestSupported = nullptr;
    decltype(&::cupsLocalizeDestValue) LocalizeDestValue = nullptr;
    decltype(&::cupsFreeDestInfo) FreeDestInfo = nullptr;
    decltype(&::cupsFreeDests) FreeDests = nullptr;
    decltype(&::cupsGetOption) GetOption = nullptr;
    decltype(&::ippGetCount) IppGetCount = nullptr;
    decltype(&::ippGetString) IppGetString = nullptr;
};

const TCups *Cups()
{
    static const TCups *const geladen = []() -> const TCups * {
        TLaufzeitBibliothek bibliothek("libcups.so.2");
        static TCups cups;
        bibliothek.Hole(cups.GetNamedDest, "cupsGetNamedDest");
        bibliothek.Hole(cups.CopyDestInfo, "cupsCopyDestInfo");
        bibliothek.Hole(cups.FindDestSupported, "cupsFindDestSupported");
        bibliothek.Hole(cups.LocalizeDestValue, "cupsLocalizeDestValue");
        bibliothek.Hole(cups.FreeDestInfo, "cupsFreeDestInfo");
        bibliothek.Hole(cups.FreeDests, "cupsFreeDests");
        bibliothek.Hole(cups.GetOption, "cupsGetOption");
        bibliothek.Hole(cups.IppGetCount, "ippGetCount");
        bibliothek.Hole(cups.IppGetString, "ippGetString");
        return bibliothek.Vollstaendig() ? &cups : nullptr;
    }();
    return geladen;
}

// The values CUPS offers for the job options a queue is asked about ("media-source",
// "media-type"), each with its display name, by option; nothing for an unknown queue or option.
// One question gives them all: each asks the daemon for every attribute of the queue.
using TCupsWerte = std::vector<std::pair<QString, QString>>;

std::map<std::string, TCupsWerte> CupsSupportedValues(const QString &device,
                                                      std::initializer_list<const char *> options)
{
    std::map<std::string, TCupsWerte> result;
    for (const char *option : options)
        result[option];
    const TCups *cups = Cups();
    if (!cups)
        return result;
    const QByteArray name = device.toUtf8();
    cups_dest_t *dest = cups->GetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return result;
    if (cups_dinfo_t *info = cups->CopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        // Each option once, however often it was named.
        for (auto &[gefragt, values] : result) {
            const char *option = gefragt.c_str();
            ipp_attribute_t *attribute
                = cups->FindDestSupported(CUPS_HTTP_DEFAULT, dest, info, option);
            if (!attribute)
                continue;
            const int count = cups->IppGetCount(attribute);
            for (int i = 0; i < count && i < 256; ++i) {
                const char *keyword = cups->IppGetString(attribute, i, nullptr);
                if (!keyword)
                    continue;
                const char *shown
                    = cups->LocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, option, keyword);
                values.emplace_back(QString::fromUtf8(keyword),
                                    QString::fromUtf8(shown ? shown : keyword));
            }
        }
        cups->FreeDestInfo(info);
    }
    cups->FreeDests(1, dest);
    return result;
}

// Bins and media types numbered as user-defined entries of the platform (256 and above).
constexpr int32_t FirstUserNumber = 256;

QPageSize PageSizeOf(const TDeviceMode &mode)
{
    const int id = PageSizeIdOfPaperCode(mode.dmPaperSize);
    if (id >= 0)
        return QPageSize(static_cast<QPageSize::PageSizeId>(id));
    const int32_t width = mode.dmPaperWidth > 0 ? mode.dmPaperWidth : 2100;
    const int32_t length = mode.dmPaperLength > 0 ? mode.dmPaperLength : 2970;
    return QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

void PortraitTenths(const QPageSize &size, int32_t &width, int32_t &length)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    width = RoundInt(std::min(mm.width(), mm.height()) * 10);
    length = RoundInt(std::max(mm.width(), mm.height()) * 10);
}

// The names a PPD gives a paper fed turned, long edge first ("A4Rotated", "Letter.Transverse");
// Qt reports such a paper with the size and id of the upright one.
const std::array<QLatin1String, 2> TurnedPaperSuffixes
    = {QLatin1String("Rotated"), QLatin1String(".Transverse")};

// The key of the upright paper a turned paper's key names; empty for any other key.
QString UprightKeyOfTurned(const QString &key)
{
    for (QLatin1String suffix : TurnedPaperSuffixes)
        if (key.size() > suffix.size() && key.endsWith(suffix))
            return key.left(key.size() - suffix.size());
    return QString();
}

// The paper of the queue a job is sent on. Where the queue also offers the paper turned, a
// landscape page goes out on that one as it was laid out: the sheet then is landscape, instead of
// the page being turned onto the upright paper (a PDF queue otherwise writes every landscape page
// upright). A portrait page is named the queue's upright paper, never its turned twin, which Qt
// alone would not tell apart when the queue's names are translated.
// Whether a queue writes its jobs into files (a PDF printer) rather than onto paper.
bool QueueWritesFiles(const QString &device)
{
    const TCups *cups = Cups();
    if (!cups)
        return false;
    const QByteArray name = device.toUtf8();
    cups_dest_t *dest = cups->GetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return false;
    const char *uri = cups->GetOption("device-uri", dest->num_options, dest->options);
    const QString address = QString::fromUtf8(uri ? uri : "");
    cups->FreeDests(1, dest);
    return address.startsWith(QLatin1String("file:"))
        || address.startsWith(QLatin1String("cups-pdf:"));
}

// Info, when given, describes the printer's queue.
QPageSize JobPageSize(const QPrinter &printer, const TDeviceMode &mode, const QPrinterInfo *info)
{
    const QPageSize upright = PageSizeOf(mode);
    const QString key = upright.key();
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()
        || key.isEmpty())
        return upright;
    const QList<QPageSize> sizes
        = (info ? *info : QPrinterInfo::printerInfo(printer.printerName())).supportedPageSizes();
    // A file queue would turn a landscape page onto its upright paper; its turned paper keeps the
    // page as laid out. Real printers keep feeding the paper the usual way round.
    if (mode.dmOrientation == 2 && QueueWritesFiles(printer.printerName()))
        for (const QPageSize &size : sizes)
            if (size.id() == upright.id() && UprightKeyOfTurned(size.key()) == key)
                return size;
    for (const QPageSize &size : sizes)
        if (size.id() == upright.id() && size.key() == key)
            return size;
    return upright;
}

void ApplyModeToQPrinter(QPrinter &printer,
                         const TDeviceMode &mode,
                         const QPrinterInfo *info = nullptr)
{
    printer.setFullPage(false);
    printer.setPageSize(JobPageSize(printer, mode, info));
    printer.setPageOrientation(mode.dmOrientation == 2 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    printer.setCopyCount(std::max<int>(1, mode.dmCopies));
    printer.setCollateCopies(mode.dmCollate != 0);
    printer.setColorMode(mode.dmColor == 1 ? QPrinter::GrayScale : QPrinter::Color);
    switch (mode.dmDuplex) {
    case 2:
        printer.setDuplex(QPrinter::DuplexLongSide);
        break;
    case 3:
        printer.setDuplex(QPrinter::DuplexShortSide);
        break;
    default:
        printer.setDuplex(QPrinter::DuplexNone);
        break;
    }
}

void ReadModeFromQPrinter(const QPrinter &printer, TDeviceMode &mode)
{
    const QPageLayout layout = printer.pageLayout();
    mode.dmOrientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    const QPageSize size = layout.pageSize();
    mode.dmPaperSize = PaperCodeOfPageSizeId(size.id());
    int32_t width = 0, length = 0;
    PortraitTenths(size, width, length);
    mode.dmPaperWidth = static_cast<int16_t>(width);
    mode.dmPaperLength = static_cast<int16_t>(length);
    mode.dmCopies = static_cast<int16_t>(std::max(1, printer.copyCount()));
    mode.dmCollate = printer.collateCopies() ? 1 : 0;
    mode.dmColor = printer.colorMode() == QPrinter::GrayScale ? 1 : 2;
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
        mode.dmDuplex = 2;
        break;
    case QPrinter::DuplexShortSide:
        mode.dmDuplex = 3;
        break;
    default:
        mode.dmDuplex = 1;
        break;
    }
}

// Every description of a queue Qt makes asks the daemon anew and reads the queue's PPD; a printer
// is asked many times for one start or one job. The back end keeps what it learnt of each queue
// and of each measuring context until the printer list is enumerated again, which is the look at
// the print system that finds changed queues.
class TCupsPrintBackend : public TPrintBackend
{
public:
    QStringList EnumPrinters() override
    {
        ForgetQueues(QString());
        return QPrinterInfo::availablePrinterNames();
    }

    void ForgetQueues(const QString &device) override
    {
        if (device.isEmpty()) {
            FInfos.clear();
            FMessungen.clear();
            FMesser.clear();
            FWerte.clear();
            return;
        }
        FInfos.erase(device);
        FMesser.erase(device);
        // The other tables are keyed by the device and a line break before what was asked.
        const QString vorsatz = device + QLatin1Char('\n');
        std::erase_if(FMessungen,
                      [&vorsatz](const auto &E) { return E.first.startsWith(vorsatz); });
        std::erase_if(FWerte, [&vorsatz](const auto &E) { return E.first.startsWith(vorsatz); });
    }

    QString DefaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }

    bool OpenPrinter(const QString &device) override { return !Info(device).isNull(); }

    bool DocumentProperties(const QString &device,
                            const TDeviceMode *input,
                            TDeviceMode &output) override
    {
        const QPrinterInfo info = Info(device);
        if (info.isNull())
            return false;
        const bool canDuplex = info.supportedDuplexModes().size() > 1;
        const bool canColor = info.supportedColorModes().contains(QPrinter::Color);
        TDeviceMode mode;
        if (input) {
            mode = *input;
        } else {
            mode.dmDeviceName = device;
            const QPageSize size = info.defaultPageSize().isValid() ? info.defaultPageSize()
                                                                    : QPageSize(QPageSize::A4);
            mode.dmPaperSize = PaperCodeOfPageSizeId(size.id());
            int32_t width = 0, length = 0;
            PortraitTenths(size, width, length);
            mode.dmPaperWidth = static_cast<int16_t>(width);
            mode.dmPaperLength = static_cast<int16_t>(length);
            mode.dmOrientation = 1;
            mode.dmCopies = 1;
            mode.dmCollate = 1;
            mode.dmColor = canColor ? 2 : 1;
            switch (info.defaultDuplexMode()) {
            case QPrinter::DuplexLongSide:
                mode.dmDuplex = 2;
                break;
            case QPrinter::DuplexShortSide:
                mode.dmDuplex = 3;
                break;
            default:
                mode.dmDuplex = 1;
                break;
            }
            mode.dmDefaultSource = 0;
            mode.dmMediaType = 0;
        }
        using namespace DeviceModeField;
        mode.dmFields
            = Orientation | PaperSize | PaperLength | PaperWidth | Scale | Copies | Collate | Color;
        if (canDuplex)
            mode.dmFields |= Duplex;
        if (!Bins(device).empty())
            mode.dmFields |= DefaultSource;
        if (!MediaTypes(device).empty())
            mode.dmFields |= MediaType;

        // The driver's part: complete a named paper's size and keep values within what the
        // queue can do.
        if (const int id = PageSizeIdOfPaperCode(mode.dmPaperSize); id >= 0) {
            int32_t width = 0, length = 0;
            PortraitTenths(QPageSize(static_cast<QPageSize::PageSizeId>(id)), width, length);
            mode.dmPaperWidth = static_cast<int16_t>(width);
            mode.dmPaperLength = static_cast<int16_t>(length);
        } else {
            mode.dmPaperSize = UserPaperCode;
        }
        if (mode.dmOrientation != 1 && mode.dmOrientation != 2)
            mode.dmOrientation = 1;
        mode.dmCopies = static_cast<int16_t>(std::clamp<int>(mode.dmCopies, 1, 9999));
        if (!canDuplex || mode.dmDuplex < 1 || mode.dmDuplex > 3)
            mode.dmDuplex = 1;
        if (!canColor)
            mode.dmColor = 1;
        mode.dmCollate = mode.dmCollate ? 1 : 0;
        output = mode;
        return true;
    }

    int32_t LandscapeRotation(const QString &) override { return 90; }

    std::vector<TBinInfo> Bins(const QString &device) override
    {
        std::vector<TBinInfo> bins;
        int32_t number = FirstUserNumber;
        for (const auto &[keyword, shown] : Werte(device, CUPS_MEDIA_SOURCE))
            bins.push_back({shown, number++});
        return bins;
    }

    std::vector<TPaperInfo> Papers(const QString &device) override
    {
        std::vector<TPaperInfo> papers;
        const QPrinterInfo info = Info(device);
        const QList<QPageSize> sizes = info.supportedPageSizes();
        QSet<QString> keys;
        for (const QPageSize &size : sizes)
            keys.insert(size.key());
        for (const QPageSize &size : sizes) {
            // A turned paper is the upright one fed otherwise; landscape jobs pick it by
            // themselves, so it is no paper of its own.
            if (const QString upright = UprightKeyOfTurned(size.key());
                !upright.isEmpty() && keys.contains(upright))
                continue;
            TPaperInfo paper;
            paper.Code = PaperCodeOfPageSizeId(size.id());
            paper.Name = size.name();
            PortraitTenths(size, paper.Width, paper.Length);
            papers.push_back(paper);
        }
        return papers;
    }

    std::vector<TMediaInfo> MediaTypes(const QString &device) override
    {
        std::vector<TMediaInfo> types;
        uint32_t code = FirstUserNumber;
        for (const auto &[keyword, shown] : Werte(device, CUPS_MEDIA_TYPE))
            types.push_back({shown, code++});
        return types;
    }

    QStringList FontNames(const QString &) override { return QFontDatabase::families(); }

    bool CreateContext(const QString &device,
                       const TDeviceMode &mode,
                       bool forOutput,
                       TDeviceCaps &caps) override
    {
        FContext.reset();
        // A measuring context only tells the page's metrics: the same mode on the same queue
        // measures the same.
        const QString schluessel
            = device + QLatin1Char('\n') + QString::fromLatin1(mode.ToBytes().toHex());
        if (!forOutput)
            if (const auto gemessen = FMessungen.find(schluessel); gemessen != FMessungen.end()) {
                caps = gemessen->second;
                return true;
            }
        const QPrinterInfo info = Info(device);
        if (info.isNull())
            return false;
        // Each printer made reads the queue's PPD again: measuring reuses one per queue.
        std::unique_ptr<QPrinter> eigener;
        QPrinter *printer = nullptr;
        if (forOutput) {
            eigener = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            printer = eigener.get();
        } else {
            std::unique_ptr<QPrinter> &messer = FMesser[device];
            if (!messer)
                messer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            printer = messer.get();
        }
        if (!printer->isValid())
            return false;
        ApplyModeToQPrinter(*printer, mode, &info);
        const int dpi = printer->resolution();
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        caps.Technology = 2;
        caps.LogPixelsX = dpi;
        caps.LogPixelsY = dpi;
        const bool color = printer->colorMode() == QPrinter::Color;
        caps.BitsPerPixel = color ? 24 : 1;
        caps.NumColors = color ? -1 : 2;
        caps.PhysWidth = RoundInt(paper.width());
        caps.PhysHeight = RoundInt(paper.height());
        caps.HorzRes = RoundInt(page.width());
        caps.VertRes = RoundInt(page.height());
        caps.PhysOffsetX = RoundInt(page.left() - paper.left());
        caps.PhysOffsetY = RoundInt(page.top() - paper.top());
        caps.HorzSize = RoundInt(page.width() / dpi * 25.4);
        caps.VertSize = RoundInt(page.height() / dpi * 25.4);
        if (forOutput)
            FContext = std::move(eigener);
        else
            FMessungen[schluessel] = caps;
        return true;
    }

    void DeleteContext() override { FContext.reset(); }

    QPaintDevice *StartDoc(const QString &title) override
    {
        if (!FContext)
            return nullptr;
        FContext->setDocName(title);
        return FContext.get();
    }

    bool NewPage(QPainter &) override { return FContext && FContext->newPage(); }

    bool EndDoc() override { return true; }

    void AbortDoc() override
    {
        if (FContext)
            FContext->abort();
    }

private:
    QPrinterInfo Info(const QString &device)
    {
        const auto bekannt = FInfos.find(device);
        if (bekannt != FInfos.end())
            return bekannt->second;
        const QPrinterInfo info = QPrinterInfo::printerInfo(device);
        // A queue that is not there may come: only found ones are kept.
        if (!info.isNull())
            FInfos.emplace(device, info);
        return info;
    }

    // The values of a job option the queue offers. The question asks the daemon for every
    // attribute of the queue, so the bins and the media types are learnt together.
    const TCupsWerte &Werte(const QString &device, const char *option)
    {
        const QString schluessel = device + QLatin1Char('\n') + QLatin1String(option);
        auto bekannt = FWerte.find(schluessel);
        if (bekannt != FWerte.end())
            return bekannt->second;
        for (auto &[gefragt, werte] :
             CupsSupportedValues(device, {CUPS_MEDIA_SOURCE, CUPS_MEDIA_TYPE, option}))
            FWerte.insert_or_assign(device + QLatin1Char('\n') + QString::fromStdString(gefragt),
                                    std::move(werte));
        return FWerte.at(schluessel);
    }

    std::unique_ptr<QPrinter> FContext;
    std::map<QString, TCupsWerte> FWerte;
    std::map<QString, QPrinterInfo> FInfos;
    std::map<QString, TDeviceCaps> FMessungen;
    std::map<QString, std::unique_ptr<QPrinter>> FMesser;
};

} // namespace

std::unique_ptr<TPrintBackend> CreateCupsPrintBackend()
{
    return std::make_unique<TCupsPrintBackend>();
}

// ---- The platform printer and the setup dialog -------------------------------------------------

QPrinter &TPrinter::PlatformPrinter()
{
    if (!FPlatformPrinter)
        FPlatformPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPlatformPrinter;
}

void TPrinter::SyncPlatformPrinter()
{
    if (!FPlatformPrinter)
        return; // made on first use, from the own printer's settings
    PushPrinterToPlatform();
}

void TPrinter::PushPrinterToPlatform()
{
    QPrinter &platform = PlatformPrinter();
    const QString device = SelectedDevice();
    if (platform.printerName() != device)
        platform.setPrinterName(device);
    if (FDevMode)
        ApplyModeToQPrinter(platform, *FDevMode);
}

void TPrinter::PullPrinterFromPlatform()
{
    ChangeState(psNoHandle);
    QPrinter &platform = PlatformPrinter();
    const int32_t index = Printers().IndexOf(platform.printerName());
    if (index >= 0 && index != PrinterIndex())
        SetPrinterIndex(index);
    RequireDevMode();
    ReadModeFromQPrinter(platform, *FDevMode);
    ApplyDevMode();
}

bool TPrinter::PrinterProperties(QWidget *ParentWindow)
{
    // Shows the queue's settings; what the user chooses there stays with the dialog.
    QPrinter printer(QPrinterInfo::printerInfo(SelectedDevice()), QPrinter::HighResolution);
    if (FDevMode)
        ApplyModeToQPrinter(printer, *FDevMode);
    QPrintDialog dialog(&printer, ParentWindow);
    return dialog.exec() == QDialog::Accepted;
}

bool TOrvPrinterSetup::Execute()
{
    TPrinter &printer = SharedPrinter();
    printer.PushPrinterToPlatform();
    QPrintDialog dialog(&printer.PlatformPrinter(), FParent);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed)
        printer.PullPrinterFromPlatform();
    return confirmed;
}

} // namespace opv
