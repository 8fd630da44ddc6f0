/*
 * Drives printing over a replaceable TPrintBackend: it selects a queue, holds its settings as a
 * TDeviceMode, derives the page metrics and runs print jobs. A change of setting closes the device
 * context, edits the mode, lets the backend validate it and then reads the metrics through a newly
 * created context. A job runs from BeginDoc through NewPage to EndDoc or Abort, and the device
 * mode is locked in between. The tables at the top translate between sheet sizes, stored paper
 * codes and Qt page sizes. SharedPrinter() creates one printer on demand and hands the same one to
 * its callers.
 */
#include "graphics/OrvPrinters.h"

#include "base/Rounding.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <QtEndian>

#include <atomic>

#include <cstdlib>
#include <mutex>

namespace opv {

// ---- Sheet sizes -----------------------------------------------------------------------------

const std::array<TSheetDimensions, SheetSizeCount> SheetSizes = {{
    {0, 0},
    {1480, 2100},
    {2100, 2970},
    {2970, 4200},
    {4200, 5940},
    {5940, 8410},
    {8410, 11890},
    {2150, 3050},
    {3050, 4300},
    {4300, 6100},
    {6100, 8600},
    {8600, 12200},
    {2250, 3200},
    {3200, 4500},
    {4500, 6400},
    {6400, 9000},
    {9000, 12800},
    {3050, 4570},
}};

// Indexed by TSheetSize, so the rows must keep the same order as SheetSizes and SheetPaperCodes.
// The text is UTF-8 and shown to the user.
const std::array<const char *, SheetSizeCount> SheetSizeNames
    = {"unbekannt", "DIN A5",    "DIN A4",    "DIN A3",    "DIN A2",    "DIN A1",
       "DIN A0",    "DIN R A4",  "DIN R A3",  "DIN R A2",  "DIN R A1",  "DIN R A0",
       "DIN SR A4", "DIN SR A3", "DIN SR A2", "DIN SR A1", "DIN SR A0", "DIN A3+"};

// Also indexed by TSheetSize. SetSheetSize reads this table just for ssDIN_A5 to ssDIN_A2; the
// larger and the RA, SRA and A3+ sheets are set by their dimensions instead. The codes 11, 9, 8
// and 66 must agree with the switch in SheetSize().
const std::array<int16_t, SheetSizeCount> SheetPaperCodes
    = {9, 11, 9, 8, 66, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256};

// Lists the sizes by format class from small to large, so A4, RA4 and SRA4 stand together, while
// the enumeration itself groups them by series.
const std::array<TSheetSize, SheetSizeCount> SheetSizeOrder
    = {ssUnknown, ssDIN_A5,  ssDIN_A4,   ssDIN_RA4, ssDIN_SRA4, ssDIN_A3,
       ssDIN_A3P, ssDIN_RA3, ssDIN_SRA3, ssDIN_A2,  ssDIN_RA2,  ssDIN_SRA2,
       ssDIN_A1,  ssDIN_RA1, ssDIN_SRA1, ssDIN_A0,  ssDIN_RA0,  ssDIN_SRA0};

const std::array<const char *, 2> OrientationNames = {"Hochformat", "Querformat"};
// Indexed by TPrinterOrientation: portrait is stored as 1 and landscape as 2 in dmOrientation.
const std::array<int16_t, 2> OrientationCodes = {1, 2};

// Finds the named sheet for a size in tenths of a millimetre. Width and length are compared as
// given, so an A4 sheet passed as 2970 × 2100 isn't recognised.
TSheetSize MatchSheetSize(int32_t width, int32_t length)
{
    for (int i = ssDIN_A5; i < SheetSizeCount; ++i) {
        const TSheetDimensions &sheet = SheetSizes[static_cast<size_t>(i)];
        // A deviation of 0.2 mm per side is accepted, which absorbs rounding in reported sizes:
        // 2101 × 2969 still gives A4, whereas 2159 × 2794 matches no row and ends as ssUnknown.
        if (std::abs(sheet.Width - width) <= 2 && std::abs(sheet.Height - length) <= 2)
            return static_cast<TSheetSize>(i);
    }
    return ssUnknown;
}

// The dimensions are divided by ten and rounded to whole millimetres, so A4 with 2100 × 2970 reads
// "DIN A4 (Blatt: 210 × 297 mm)". The unknown size has no dimensions worth showing and gives just
// its name.
QString SheetSizeCaption(TSheetSize size)
{
    const QString name = QString::fromUtf8(SheetSizeNames[static_cast<size_t>(size)]);
    if (size == ssUnknown)
        return name;
    const TSheetDimensions &sheet = SheetSizes[static_cast<size_t>(size)];
    return QStringLiteral("%1 (Blatt: %2 × %3 mm)")
        .arg(name)
        .arg(Round(sheet.Width / 10.0))
        .arg(Round(sheet.Height / 10.0));
}

// ---- Device mode -----------------------------------------------------------------------------

namespace {
const char DeviceModeMagic[4] = {'O', 'P', 'D', 'M'};
constexpr int DeviceModeVersion = 1;
constexpr int MaxDeviceNameUnits = 255;

// Writes the low byte first whatever the machine's byte order, matching qFromLittleEndian in
// FromBytes: 0x1234 becomes 34 12.
void PutU16(QByteArray &bytes, uint16_t value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

void PutU32(QByteArray &bytes, uint32_t value)
{
    PutU16(bytes, static_cast<uint16_t>(value & 0xFFFF));
    PutU16(bytes, static_cast<uint16_t>(value >> 16));
}
} // namespace

// Serialises the mode as magic, version byte, name length, UTF-16 name, field mask, eleven 16-bit
// values and the media type. The order of the values must stay the same as in FromBytes; a changed
// layout needs a new DeviceModeVersion, or old data would be read into the wrong fields.
QByteArray TDeviceMode::ToBytes() const
{
    QByteArray bytes(DeviceModeMagic, 4);
    bytes.append(static_cast<char>(DeviceModeVersion));
    // FromBytes refuses names longer than this limit, so a longer one is cut here and the written
    // length counts the cut name.
    const QString name = dmDeviceName.left(MaxDeviceNameUnits);
    PutU16(bytes, static_cast<uint16_t>(name.size()));
    for (QChar unit : name)
        PutU16(bytes, unit.unicode());
    PutU32(bytes, dmFields);
    for (int16_t value : {dmOrientation, dmPaperSize, dmPaperLength, dmPaperWidth, dmScale,
                          dmCopies, dmDefaultSource, dmPrintQuality, dmColor, dmDuplex, dmCollate})
        PutU16(bytes, static_cast<uint16_t>(value));
    PutU32(bytes, dmMediaType);
    return bytes;
}

// Accepts only data whose magic, version and total length fit exactly. The result is built in a
// local object, so mode stays untouched when false is returned.
bool TDeviceMode::FromBytes(const QByteArray &bytes, TDeviceMode &mode)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    // Seven bytes are the fixed header: four of magic, one of version and two of name length. The
    // size test has to come first, since the tests behind it read those bytes.
    if (size < 7 || std::memcmp(data, DeviceModeMagic, 4) != 0 || data[4] != DeviceModeVersion)
        return false;
    const int nameUnits = qFromLittleEndian<quint16>(data + 5);
    if (nameUnits > MaxDeviceNameUnits)
        return false;
    // Header, name, field mask, eleven 16-bit values and media type. A name of 5 units gives 7 +
    // 10 + 4 + 22 + 4 = 47 bytes. Because the size must match exactly, the reads below need no
    // bounds checks of their own.
    const qsizetype expected = 7 + 2 * nameUnits + 4 + 11 * 2 + 4;
    if (size != expected)
        return false;
    TDeviceMode result;
    const uchar *p = data + 7;
    QString name;
    for (int i = 0; i < nameUnits; ++i, p += 2)
        name.append(QChar(qFromLittleEndian<quint16>(p)));
    result.dmDeviceName = name;
    result.dmFields = qFromLittleEndian<quint32>(p);
    p += 4;
    int16_t *values[] = {&result.dmOrientation,   &result.dmPaperSize,    &result.dmPaperLength,
                         &result.dmPaperWidth,    &result.dmScale,        &result.dmCopies,
                         &result.dmDefaultSource, &result.dmPrintQuality, &result.dmColor,
                         &result.dmDuplex,        &result.dmCollate};
    for (int16_t *value : values) {
        *value = qFromLittleEndian<qint16>(p);
        p += 2;
    }
    result.dmMediaType = qFromLittleEndian<quint32>(p);
    mode = result;
    return true;
}

const std::vector<TPaperCodeEntry> &PaperCodeTable()
{
    // The printer paper codes the program stores, against Qt's named sizes. Where two codes
    // share one size, the first row wins when going from the size to the code.
    static const std::vector<TPaperCodeEntry> table = {
        {1, QPageSize::Letter},
        {3, QPageSize::Tabloid},
        {4, QPageSize::Ledger},
        {5, QPageSize::Legal},
        {6, QPageSize::Statement},
        {7, QPageSize::Executive},
        {8, QPageSize::A3},
        {9, QPageSize::A4},
        {11, QPageSize::A5},
        {12, QPageSize::JisB4},
        {13, QPageSize::JisB5},
        {15, QPageSize::Quarto},
        {16, QPageSize::Imperial10x14},
        {17, QPageSize::Tabloid},
        {18, QPageSize::Letter},
        {19, QPageSize::Envelope9},
        {20, QPageSize::Envelope10},
        {21, QPageSize::Envelope11},
        {22, QPageSize::Envelope12},
        {23, QPageSize::Envelope14},
        {27, QPageSize::EnvelopeDL},
        {28, QPageSize::EnvelopeC5},
        {29, QPageSize::EnvelopeC3},
        {30, QPageSize::EnvelopeC4},
        {31, QPageSize::EnvelopeC6},
        {32, QPageSize::EnvelopeC65},
        {33, QPageSize::EnvelopeB4},
        {34, QPageSize::EnvelopeB5},
        {35, QPageSize::EnvelopeB6},
        {36, QPageSize::EnvelopeItalian},
        {37, QPageSize::EnvelopeMonarch},
        {38, QPageSize::EnvelopePersonal},
        {42, QPageSize::B4},
        {66, QPageSize::A2},
        {70, QPageSize::A6},
    };
    return table;
}

// Takes the first matching row, so Letter gives 1 and not 18, and Tabloid gives 3 and not 17. A
// size without a row counts as a user-defined paper.
int16_t PaperCodeOfPageSizeId(int pageSizeId)
{
    for (const TPaperCodeEntry &entry : PaperCodeTable())
        if (entry.PageSizeId == pageSizeId)
            return entry.Code;
    return UserPaperCode;
}

// Codes 1 and 18 both lead to Letter, so going to the size and back doesn't always return the same
// code. -1 means that the table has no row for the code.
int PageSizeIdOfPaperCode(int16_t code)
{
    for (const TPaperCodeEntry &entry : PaperCodeTable())
        if (entry.Code == code)
            return entry.PageSizeId;
    return -1;
}

// ---- Printer ---------------------------------------------------------------------------------

namespace ErrorText {
const char *const NotPrinting = "Der Drucker druckt aktuell nicht";
const char *const Printing = "Druckvorgang läuft";
const char *const NoDevMode = "Operation auf ausgewähltem Drucker nicht verfügbar";
const char *const InvalidPrinter = "Ausgewählter Drucker ist ungültig";
const char *const IndexOutOfRange = "Druckerindex außerhalb des zulässigen Bereichs";
const char *const NoDefaultPrinter = "Aktuell ist kein Standarddrucker ausgewählt";
} // namespace ErrorText

TPrinterDevice::TPrinterDevice(const QString &ADriver, const QString &ADevice, const QString &APort)
    : Driver(ADriver)
    , Device(ADevice)
    , Port(APort)
{
}

// The driver plays no part in the comparison. An entry with an empty port, as BuildPrinters
// creates them, matches on the device name alone, whatever port is asked for.
bool TPrinterDevice::IsEqual(const QString &ADriver,
                             const QString &ADevice,
                             const QString &APort) const
{
    return Device == ADevice && (Port.isEmpty() || Port == APort);
}

// Gives the window and viewport extents whose ratio turns logical units into dots. The factor ten
// cancels out in the ratio.
TPageMapping PageMappingFor(bool scaled, int32_t scale, int32_t logPixelsX, int32_t logPixelsY)
{
    TPageMapping mapping;
    if (!scaled)
        return mapping;
    mapping.WindowExtX = scale * 10;
    mapping.WindowExtY = scale * 10;
    mapping.ViewportExtX = logPixelsX * 10;
    mapping.ViewportExtY = logPixelsY * 10;
    // Halving both extents together brings them under the 16-bit limit and keeps their ratio apart
    // from integer truncation. With a scale of 2540 at 4800 dpi, 25400 to 48000 becomes 12700 to
    // 24000.
    while (mapping.WindowExtX > 32767 || mapping.ViewportExtX > 32767) {
        mapping.WindowExtX /= 2;
        mapping.ViewportExtX /= 2;
    }
    while (mapping.WindowExtY > 32767 || mapping.ViewportExtY > 32767) {
        mapping.WindowExtY /= 2;
        mapping.ViewportExtY /= 2;
    }
    return mapping;
}

namespace {
// One list shared by all TPrinter objects. As a function-local static it's created at first use,
// so it doesn't depend on the initialisation order of other globals.
std::vector<int32_t> &TabStops()
{
    static std::vector<int32_t> tabs;
    return tabs;
}

// Shows the wait cursor for as long as the object lives, also when the scope is left by an
// exception. Qt stacks override cursors, so the nested use by ReadDeviceInfo and ReadPageMetrics
// unwinds properly.
struct TOverrideCursor
{
    TOverrideCursor()
    {
        // The cursor belongs to the user interface's thread: the printer may be asked first
        // beside it, while the program starts.
        const QCoreApplication *application = QCoreApplication::instance();
        if (qobject_cast<const QGuiApplication *>(application)
            && QThread::currentThread() == application->thread())
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)), FActive = true;
    }
    ~TOverrideCursor()
    {
        // Restoring without having set one would take away an override cursor that belongs to
        // someone else.
        if (FActive)
            QGuiApplication::restoreOverrideCursor();
    }
    bool FActive = false;
};

// The order depends on the paper code alone, which is why FindPaperSize can search with a key that
// has nothing but its code filled in.
TSortList<TPaperSize> MakePaperList()
{
    return TSortList<TPaperSize>([](const TPaperSize *a, const TPaperSize *b,
                                    uint32_t) { return int(a->psPaperSize) - int(b->psPaperSize); },
                                 [](const TPaperSize *paper) { return paper->psPaperName; },
                                 TSortListClearString<TPaperSize> {}, true);
}

// Packs a plain number into the object slot of a TStrings entry. The result isn't an address and
// must never be dereferenced, only cast back.
void *NumberObject(int64_t number)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(number));
}
} // namespace

const std::vector<int32_t> &TPrinter::Tabs()
{
    return TabStops();
}

void TPrinter::SetTabs(const std::vector<int32_t> &NewTabs)
{
    TabStops() = NewTabs;
}

TPrinter::TPrinter()
    : TPrinter(CreateCupsPrintBackend())
{
}

// Reading the device info selects the default printer on the way, so construction throws EPrinter
// when there is none. SharedPrinter() relies on that exception.
TPrinter::TPrinter(std::unique_ptr<TPrintBackend> backend)
    : FBackend(std::move(backend))
    , FPaperSizes(MakePaperList())
{
    ReadDeviceInfo();
}

// EndDoc has to come before ChangeState, which refuses to drop the context while a job is running.
// The catch keeps a failing backend from throwing out of the destructor, and the canvas goes last
// because EndDoc still needs it to end the painting.
TPrinter::~TPrinter()
{
    try {
        FClipRgns.clear();
        if (FPrinting)
            EndDoc();
        ChangeState(psNoHandle);
    } catch (...) {
        // Nothing sensible is left to do with a failing printer while it goes away.
    }
    FCanvas.reset();
}

void TPrinter::RequirePrintingState(bool wanted) const
{
    if (FPrinting != wanted)
        throw EPrinter(QString::fromUtf8(wanted ? ErrorText::NotPrinting : ErrorText::Printing));
}

void TPrinter::RequireDevMode()
{
    if (!FDevMode)
        throw EPrinter(QString::fromUtf8(ErrorText::NoDevMode));
}

// Must precede each edit of FDevMode. PrinterIndex() is called for its side effect: it selects the
// default printer if none is chosen, and that loads the mode which RequireDevMode then checks.
// Dropping the context forces the next one to be created with the new settings.
void TPrinter::BeforeDevModeChange()
{
    RequirePrintingState(false);
    PrinterIndex();
    RequireDevMode();
    ChangeState(psNoHandle);
}

QString TPrinter::SelectedDevice()
{
    const int32_t index = PrinterIndex();
    return FPrinterDevices[static_cast<size_t>(index)]->Device;
}

// Lets the backend correct the edited mode and takes over what it returns, so callers can read
// from FDevMode whether a setting was accepted. If the backend fails, the requested values stay.
// Reading the metrics then opens a context for the new mode, because BeforeDevModeChange closed
// the old one.
void TPrinter::ApplyDevMode()
{
    if (!FPrinterOpen || !FDevMode)
        return;
    TDeviceMode validated = *FDevMode;
    if (FBackend->DocumentProperties(SelectedDevice(), FDevMode.get(), validated))
        *FDevMode = validated;
    ReadPageMetrics();
}

// Moves between no context, an information context and a full device context. FState changes only
// after the backend has succeeded, and a running job can't lose its context.
void TPrinter::ChangeState(TPrinterState value)
{
    if (value == FState)
        return;
    switch (value) {
    case psNoHandle:
        RequirePrintingState(false);
        FBackend->DeleteContext();
        break;
    case psHandleIC:
        // A full device context answers the same questions, so it's kept. Replacing it here would
        // break a job whose drawing code merely asks for metrics or fonts.
        if (FState == psHandleDC)
            return;
        [[fallthrough]];
    case psHandleDC: {
        FBackend->DeleteContext();
        const TDeviceMode mode = FDevMode ? *FDevMode : TDeviceMode {};
        TDeviceCaps caps;
        if (!FBackend->CreateContext(SelectedDevice(), mode, value == psHandleDC, caps)) {
            // The former context is already deleted at this point, so the state must say so before
            // the exception leaves.
            FState = psNoHandle;
            throw EPrinter(QString::fromUtf8(ErrorText::InvalidPrinter));
        }
        FCaps = caps;
        break;
    }
    }
    FState = value;
}

void TPrinter::Handle()
{
    ChangeState(psHandleIC);
}

// Builds both lists locally and swaps them in at the end, so a failing enumeration leaves the old
// ones in place. The string entries hold raw pointers to the devices, so the two lists have to be
// replaced together.
void TPrinter::BuildPrinters()
{
    auto printers = std::make_unique<TStrings>();
    std::vector<std::unique_ptr<TPrinterDevice>> devices;
    for (const QString &name : FBackend->EnumPrinters()) {
        devices.push_back(std::make_unique<TPrinterDevice>(QString(), name, QString()));
        printers->AddObject(name, devices.back().get());
    }
    FPrinters = std::move(printers);
    FPrinterDevices = std::move(devices);
}

TStrings &TPrinter::Printers()
{
    if (!FPrinters)
        BuildPrinters();
    return *FPrinters;
}

void TPrinter::FreePrinters()
{
    FPrinters.reset();
    FPrinterDevices.clear();
}

void TPrinter::ForgetQueueDetails()
{
    FBackend->ForgetQueues(QString());
}

// Looks for the default queue by name, ignoring case, and selects it through SetPrinter. An empty
// system, or a default name that isn't in the list, ends in an exception.
void TPrinter::SelectDefaultPrinter()
{
    QString name = FBackend->DefaultPrinter();
    if (name.isEmpty()) {
        // CUPS often names no default; the first queue then stands in, as the profile's device
        // entry did.
        const QStringList all = FBackend->EnumPrinters();
        if (!all.isEmpty())
            name = all.first();
    }
    TStrings &printers = Printers();
    for (int32_t i = 0; i < printers.Count(); ++i) {
        const TPrinterDevice &device = *FPrinterDevices[static_cast<size_t>(i)];
        if (!name.isEmpty() && device.Device.compare(name, Qt::CaseInsensitive) == 0) {
            SetPrinter(device.Device, device.Driver, device.Port, nullptr);
            FPrinterIndex = i;
            return;
        }
    }
    throw EPrinter(QString::fromUtf8(ErrorText::NoDefaultPrinter));
}

// Never returns -1: without a selection the default printer is chosen first, or the call throws.
// Methods here therefore call it merely to make sure that a printer and its mode are loaded.
int32_t TPrinter::PrinterIndex()
{
    if (FPrinterIndex == -1)
        SelectDefaultPrinter();
    return FPrinterIndex;
}

// Selects by list position, with -1 standing for the default printer. It's refused during a job.
void TPrinter::SetPrinterIndex(int32_t value)
{
    RequirePrintingState(false);
    if (value == -1)
        SelectDefaultPrinter();
    else if (value < 0 || value >= Printers().Count())
        throw EPrinter(QString::fromUtf8(ErrorText::IndexOutOfRange));
    else {
        // Choosing another printer asks the print system about it anew: it may have gone or
        // changed since it was last asked.
        if (value != FPrinterIndex)
            FBackend->ForgetQueues(FPrinterDevices[static_cast<size_t>(value)]->Device);
        // Set before SetPrinter runs, so SetPrinter sees no change of index and leaves the reading
        // of the device info to the call at the end, instead of doing it twice.
        FPrinterIndex = value;
    }
    DropFontList();
    const TPrinterDevice &device = *FPrinterDevices[static_cast<size_t>(FPrinterIndex)];
    SetPrinter(device.Device, device.Driver, device.Port, nullptr);
    ChangeState(psNoHandle);
    SyncPlatformPrinter();
    ReadDeviceInfo();
}

QString TPrinter::PrinterName()
{
    return Printers().Strings(PrinterIndex());
}

// Where IndexOf gives -1, SetPrinterIndex takes it as a request for the default printer and raises
// no error. Ask PrinterFound first if the difference matters.
void TPrinter::SetPrinterName(const QString &value)
{
    SetPrinterIndex(Printers().IndexOf(value));
}

bool TPrinter::PrinterFound(const QString &PrinterName)
{
    return Printers().IndexOf(PrinterName) >= 0;
}

// ADeviceMode points at the printer's own mode, not at a copy, and can be null. The pointer ends
// as soon as SetPrinter replaces the mode; handing the same pointer back to SetPrinter keeps the
// mode.
void TPrinter::GetPrinter(QString &ADevice,
                          QString &ADriver,
                          QString &APort,
                          TDeviceMode *&ADeviceMode)
{
    const TPrinterDevice &device = *FPrinterDevices[static_cast<size_t>(PrinterIndex())];
    ADevice = device.Device;
    ADriver = device.Driver;
    APort = device.Port;
    ADeviceMode = FDevMode.get();
}

void TPrinter::TakeCapabilities(uint32_t fields)
{
    FCapabilities = TPrinterCapabilities();
    if (fields & DeviceModeField::Orientation)
        FCapabilities.Include(pcOrientation);
    if (fields & DeviceModeField::Copies)
        FCapabilities.Include(pcCopies);
    if (fields & DeviceModeField::Collate)
        FCapabilities.Include(pcCollation);
}

// Selects a device by its names, adding it to the list if it's missing, and opens it. A given mode
// is copied, so the caller keeps its own; with null, the backend is asked for the queue's
// defaults.
void TPrinter::SetPrinter(const QString &ADevice,
                          const QString &ADriver,
                          const QString &APort,
                          const TDeviceMode *ADeviceMode)
{
    RequirePrintingState(false);
    // A printer never keeps the settings of the one before: no mode given means fresh defaults.
    if (ADeviceMode != FDevMode.get())
        FDevMode = ADeviceMode ? std::make_unique<TDeviceMode>(*ADeviceMode) : nullptr;
    if (FDevMode)
        TakeCapabilities(FDevMode->dmFields);
    DropFontList();
    FPrinterOpen = false;
    ChangeState(psNoHandle);

    const int32_t oldIndex = FPrinterIndex;
    TStrings &printers = Printers();
    int32_t found = -1;
    for (int32_t i = 0; i < printers.Count(); ++i)
        if (FPrinterDevices[static_cast<size_t>(i)]->IsEqual(ADriver, ADevice, APort)) {
            found = i;
            break;
        }
    if (found < 0) {
        // The entries live on the heap, so growing the vector moves only the pointers. References
        // to other entries stay valid, including the arguments when a caller passes the strings of
        // an existing entry.
        FPrinterDevices.push_back(std::make_unique<TPrinterDevice>(ADriver, ADevice, APort));
        found = printers.AddObject(QStringLiteral("%1 an %2").arg(ADevice, APort),
                                   FPrinterDevices.back().get());
    }
    FPrinterIndex = found;

    FPrinterOpen = FBackend->OpenPrinter(ADevice);
    // Only a missing mode is fetched, so one supplied by the caller isn't overwritten by the
    // queue's defaults.
    if (FPrinterOpen && !FDevMode) {
        TDeviceMode mode;
        if (FBackend->DocumentProperties(ADevice, nullptr, mode)) {
            mode.dmDeviceName = ADevice;
            FDevMode = std::make_unique<TDeviceMode>(mode);
        }
    }
    if (FDevMode)
        TakeCapabilities(FDevMode->dmFields);
    // An empty paper list means that the first ReadDeviceInfo is still under way and has come here
    // through SelectedDevice(). Reading again would be redundant, as that call goes on to fill the
    // lists itself.
    if (FPrinterIndex != oldIndex && FPaperSizes.Count() > 0)
        ReadDeviceInfo();
}

void TPrinter::DropFontList()
{
    FFonts.reset();
}

// The names are cached until DropFontList, which runs on each change of printer. FFonts is
// assigned last, so a failed query is repeated at the next call.
TStrings &TPrinter::Fonts()
{
    if (!FFonts) {
        ChangeState(psHandleIC);
        auto fonts = std::make_unique<TStrings>();
        for (const QString &name : FBackend->FontNames(SelectedDevice()))
            fonts->Add(name);
        FFonts = std::move(fonts);
    }
    return *FFonts;
}

// Refills the bins, papers and media types of the selected queue and then its resolution. The
// resolution has to be stored before ReadPageMetrics, which divides by it.
void TPrinter::ReadDeviceInfo()
{
    TOverrideCursor cursor;
    const QString device = SelectedDevice();
    FDCOrientation = FBackend->LandscapeRotation(device);

    FBinNames.Clear();
    for (const TBinInfo &bin : FBackend->Bins(device))
        FBinNames.AddObject(bin.Name.left(24), NumberObject(bin.Number));

    FPaperSizes.Clear();
    for (const TPaperInfo &paper : FBackend->Papers(device)) {
        auto *record = new TPaperSize;
        // The same unsigned cast is used in FindPaperSize, so codes that are negative as 16-bit
        // values are still found.
        record->psPaperSize = static_cast<uint16_t>(paper.Code);
        record->psPaperName = paper.Name.left(64);
        record->psPaperLength = paper.Length;
        record->psPaperWidth = paper.Width;
        record->psSheetSize = MatchSheetSize(paper.Width, paper.Length);
        FPaperSizes.Add(record);
    }

    FMediaTypes.Clear();
    for (const TMediaInfo &media : FBackend->MediaTypes(device))
        FMediaTypes.AddObject(media.Name.left(64), NumberObject(media.Code));

    Handle();
    FTechnology = FCaps.Technology;
    FLogPixelsX = FCaps.LogPixelsX;
    FLogPixelsY = FCaps.LogPixelsY;
    FBitsPerPixel = FCaps.BitsPerPixel;
    FNumColors = static_cast<int16_t>(FCaps.NumColors);
    ReadPageMetrics();
}

void TPrinter::ComputeLogOffsets()
{
    auto toUnits = [this](int32_t dots, int32_t dpi) {
        // Dots over dots per inch gives inches, times units per inch: 100 dots at 600 dpi with a
        // scale of 254 are 42.33, rounded to 42.
        return RoundInt(static_cast<double>(dots) / dpi * FScale);
    };
    FLogOffsetLeft = toUnits(FPhysOffsetLeft, FLogPixelsX);
    FLogOffsetRight = toUnits(FPhysOffsetRight, FLogPixelsX);
    FLogOffsetTop = toUnits(FPhysOffsetTop, FLogPixelsY);
    FLogOffsetBottom = toUnits(FPhysOffsetBottom, FLogPixelsY);
    FPrintableRect = Rect(FLogOffsetLeft, FLogOffsetTop, FSheetWidth - FLogOffsetRight,
                          FSheetHeight - FLogOffsetBottom);
}

// Copies the page geometry from the context and derives the sheet size, the unprintable borders
// and the print rectangle. Orientation() comes first, so a printer without a device mode throws
// before any field is changed.
void TPrinter::ReadPageMetrics()
{
    TOverrideCursor cursor;
    const TPrinterOrientation orientation = Orientation();
    Handle();
    FPhysWidth = FCaps.PhysWidth;
    FPhysHeight = FCaps.PhysHeight;
    FHorzSize = FCaps.HorzSize;
    FVertSize = FCaps.VertSize;
    FHorzRes = FCaps.HorzRes;
    FVertRes = FCaps.VertRes;
    FPhysOffsetX = FCaps.PhysOffsetX;
    FPhysOffsetY = FCaps.PhysOffsetY;

    // The sheet is measured in tenths of a millimetre regardless of the scaling chosen: 4960 dots
    // at 600 dpi give 2099.7, rounded to 2100, the width of A4.
    FSheetWidth = RoundInt(static_cast<double>(FPhysWidth) / FLogPixelsX * 254);
    FSheetHeight = RoundInt(static_cast<double>(FPhysHeight) / FLogPixelsY * 254);

    FPhysOffsetLeft = FPhysOffsetX;
    // The backend reports only the left and top offsets; the opposite border is what remains. With
    // 4960 dots in all, an offset of 100 and 4760 printable dots, 100 are left on the right.
    FPhysOffsetRight = FPhysWidth - FPhysOffsetX - FHorzRes;
    // When landscape is turned by 270 degrees, the reported vertical offset belongs to the bottom
    // edge. With a height of 4960, an offset of 50 and 4800 printable dots, the top border becomes
    // 110 and the bottom 50, the reverse of the usual case.
    if (orientation == poLandscape && FDCOrientation == 270) {
        FPhysOffsetBottom = FPhysOffsetY;
        FPhysOffsetTop = FPhysHeight - FPhysOffsetY - FVertRes;
    } else {
        FPhysOffsetTop = FPhysOffsetY;
        FPhysOffsetBottom = FPhysHeight - FPhysOffsetY - FVertRes;
    }
    ComputeLogOffsets();
    FPixelX = FLogPixelsX / 25.4;
    FPixelY = FLogPixelsY / 25.4;
    // The right and bottom margins are what is kept; the edges follow from them, so the margins
    // survive a change of paper or orientation.
    FRect.Right = PageWidth() - FMarginRight;
    FRect.Bottom = PageHeight() - FMarginBottom;
}

int32_t TPrinter::DotsToUnitsX(int32_t dots) const
{
    if (FScaling == cscDot)
        return dots;
    // The product is formed in 64 bits so that large dot counts can't overflow before the
    // division. The result is truncated, not rounded: 236 dots at 600 dpi with a scale of 2540
    // give 999.07, hence 999.
    return static_cast<int32_t>(static_cast<int64_t>(dots) * FScale / FLogPixelsX);
}

int32_t TPrinter::DotsToUnitsY(int32_t dots) const
{
    if (FScaling == cscDot)
        return dots;
    return static_cast<int32_t>(static_cast<int64_t>(dots) * FScale / FLogPixelsY);
}

double TPrinter::DotValX(int32_t ScaledVal) const
{
    if (FScaling == cscDot)
        return ScaledVal;
    return static_cast<double>(ScaledVal) * FLogPixelsX / FScale;
}

double TPrinter::DotValY(int32_t ScaledVal) const
{
    if (FScaling == cscDot)
        return ScaledVal;
    return static_cast<double>(ScaledVal) * FLogPixelsY / FScale;
}

// Switches the unit system and keeps the margins in place on the paper by taking them through
// dots. It does nothing during a job.
void TPrinter::SetScaling(TCanvasScaling value)
{
    if (FPrinting || value == FScaling)
        return;
    // The conversion to dots must finish before FScaling and FScale change, since DotValX and
    // DotValY read both. A left margin of 100 with a scale of 254 at 600 dpi is held as 236 dots.
    const int32_t left = RoundInt(DotValX(FMarginLeft));
    const int32_t top = RoundInt(DotValY(FMarginTop));
    const int32_t right = RoundInt(DotValX(FMarginRight));
    const int32_t bottom = RoundInt(DotValY(FMarginBottom));
    // Units per inch, indexed by TCanvasScaling; 254 makes a unit a tenth of a millimetre and 2540
    // a hundredth.
    static constexpr int32_t scales[] = {1, 1000, 254, 2540};
    FScaling = value;
    FScale = scales[value];
    ComputeLogOffsets();
    SetPrintBounds(DotsToUnitsX(left), DotsToUnitsY(top), DotsToUnitsX(right),
                   DotsToUnitsY(bottom));
}

// Rechts and Unten are margins measured from the far edges, not positions. The metrics are read
// first so that PageWidth() and PageHeight() belong to the current paper.
void TPrinter::SetPrintBounds(int32_t Links, int32_t Oben, int32_t Rechts, int32_t Unten)
{
    ReadPageMetrics();
    FMarginLeft = Links;
    FRect.Left = Links;
    FMarginTop = Oben;
    FRect.Top = Oben;
    FMarginRight = Rechts;
    FRect.Right = PageWidth() - Rechts;
    FMarginBottom = Unten;
    FRect.Bottom = PageHeight() - Unten;
}

void TPrinter::SetPrintBounds(double Links, double Oben, double Rechts, double Unten)
{
    SetPrintBounds(PosXInPx(Links), PosYInPx(Oben), PosXInPx(Rechts), PosYInPx(Unten));
}

// FPixelX holds dots per millimetre, 23.62 at 600 dpi, so 10 mm become 236 dots.
int32_t TPrinter::PosXInPx(double mm) const
{
    return RoundInt(mm * FPixelX);
}

int32_t TPrinter::PosYInPx(double mm) const
{
    return RoundInt(mm * FPixelY);
}

void TPrinter::SetPrintLeft(int32_t value)
{
    FRect.Left = value;
    FMarginLeft = value;
}

void TPrinter::SetPrintTop(int32_t value)
{
    FRect.Top = value;
    FMarginTop = value;
}

// Unlike the third argument of SetPrintBounds, the value is the position of the edge. With a page
// width of 4760, a value of 4500 is stored as a margin of 260.
void TPrinter::SetPrintRight(int32_t value)
{
    FRect.Right = value;
    FMarginRight = PageWidth() - value;
}

void TPrinter::SetPrintBottom(int32_t value)
{
    FRect.Bottom = value;
    FMarginBottom = PageHeight() - value;
}

TPageMapping TPrinter::PageMapping() const
{
    return PageMappingFor(FScaling != cscDot, FScale, FLogPixelsX, FLogPixelsY);
}

// Scales units to dots and shifts the origin from the printable area to the corner of the sheet.
// With a scale of 254 at 600 dpi and a left border of 100 dots, x = 100 lands at 236.2 - 100 =
// 136.2 dots.
QTransform TPrinter::PageTransform() const
{
    const TPageMapping mapping = PageMapping();
    const double sx = static_cast<double>(mapping.ViewportExtX) / mapping.WindowExtX;
    const double sy = static_cast<double>(mapping.ViewportExtY) / mapping.WindowExtY;
    return QTransform(sx, 0, 0, sy, -FPhysOffsetLeft, -FPhysOffsetTop);
}

// Does nothing until the canvas has a painter, so it's called after BeginPainting and again after
// each physical page break.
void TPrinter::SetupPageMapping()
{
    if (FCanvas && FCanvas->Handle())
        FCanvas->Handle()->setTransform(PageTransform());
}

QImage::Format TPrinter::PixelFormat() const
{
    switch (FBitsPerPixel) {
    case 1:
        return QImage::Format_Mono;
    // QImage has no indexed format with four bits, so these devices share the eight-bit one.
    case 4:
    case 8:
        return QImage::Format_Indexed8;
    case 16:
        return QImage::Format_RGB16;
    case 24:
        return QImage::Format_RGB888;
    default:
        return QImage::Format_RGB32;
    }
}

// ---- Device-mode values ----------------------------------------------------------------------

TPrinterDuplex TPrinter::Duplex()
{
    PrinterIndex();
    RequireDevMode();
    const int16_t code = FDevMode->dmDuplex;
    // Values outside 1 to 3 can come from the backend or from stored data; they're read as
    // single-sided instead of being cast to an undefined enumerator.
    return code >= 1 && code <= 3 ? static_cast<TPrinterDuplex>(code) : pdNoDuplex;
}

int32_t TPrinter::Copies()
{
    PrinterIndex();
    RequireDevMode();
    return FDevMode->dmCopies;
}

// The count has no influence on the page geometry, so the metrics aren't read again. The context
// closed by BeforeDevModeChange makes the next one start with the new count.
void TPrinter::SetCopies(int32_t value)
{
    BeforeDevModeChange();
    FDevMode->dmCopies = static_cast<int16_t>(value);
}

uint32_t TPrinter::MediaType()
{
    PrinterIndex();
    RequireDevMode();
    return FDevMode->dmMediaType;
}

void TPrinter::SetMediaType(uint32_t value)
{
    BeforeDevModeChange();
    FDevMode->dmMediaType = value;
    ApplyDevMode();
}

TPrinterOrientation TPrinter::Orientation()
{
    PrinterIndex();
    RequireDevMode();
    return FDevMode->dmOrientation == 1 ? poPortrait : poLandscape;
}

void TPrinter::SetOrientation(TPrinterOrientation value)
{
    BeforeDevModeChange();
    FDevMode->dmOrientation = OrientationCodes[value];
    ApplyDevMode();
}

int32_t TPrinter::PaperSize()
{
    PrinterIndex();
    RequireDevMode();
    return FDevMode->dmPaperSize;
}

void TPrinter::SetPaperSize(int32_t value)
{
    BeforeDevModeChange();
    FDevMode->dmPaperSize = static_cast<int16_t>(value);
    ApplyDevMode();
}

int32_t TPrinter::PaperSource()
{
    PrinterIndex();
    RequireDevMode();
    return FDevMode->dmDefaultSource;
}

void TPrinter::SetPaperSource(int32_t value)
{
    BeforeDevModeChange();
    FDevMode->dmDefaultSource = static_cast<int16_t>(value);
    ApplyDevMode();
}

// The code decides before the dimensions, because SetPaperSize changes only the code and the
// stored width and length may still describe another sheet. Codes other than these four are judged
// by their measurements.
TSheetSize TPrinter::SheetSize()
{
    PrinterIndex();
    RequireDevMode();
    switch (FDevMode->dmPaperSize) {
    case 8:
        return ssDIN_A3;
    case 9:
        return ssDIN_A4;
    case 11:
        return ssDIN_A5;
    case 66:
        return ssDIN_A2;
    default:
        return MatchSheetSize(FDevMode->dmPaperWidth, FDevMode->dmPaperLength);
    }
}

void TPrinter::SetSheetSize(TSheetSize value)
{
    if (value == ssUnknown)
        return; // no size to set; the program never asks for it
    // The range test needs the enumerators from ssDIN_A5 to ssDIN_A2 to stay adjacent.
    if (value >= ssDIN_A5 && value <= ssDIN_A2)
        SetPaperSize(SheetPaperCodes[value]);
    else
        ChangePaperSize(SheetSizes[value].Width, SheetSizes[value].Height);
}

// Takes tenths of a millimetre. A paper of exactly this size in the printer's list lends its code;
// otherwise the sheet is marked as user-defined and the dimensions carry the information.
void TPrinter::ChangePaperSize(int32_t Width, int32_t Height)
{
    BeforeDevModeChange();
    // The flags are added to those already set and tell the backend that width and length are to
    // be honoured.
    FDevMode->dmFields |= DeviceModeField::PaperLength | DeviceModeField::PaperWidth;
    const TPaperSize *paper = FindPaperSize(Width, Height);
    FDevMode->dmPaperSize = paper ? static_cast<int16_t>(paper->psPaperSize) : UserPaperCode;
    FDevMode->dmPaperLength = static_cast<int16_t>(Height);
    FDevMode->dmPaperWidth = static_cast<int16_t>(Width);
    ApplyDevMode();
}

// A recognised sheet goes through SetSheetSize and so gets the nominal measurements or code of the
// tables, not the slightly different ones the queue may have reported. Null is ignored.
void TPrinter::ChangePaperSize(const TPaperSize *PaperSize)
{
    if (!PaperSize)
        return;
    if (PaperSize->psSheetSize != ssUnknown)
        SetSheetSize(PaperSize->psSheetSize);
    else
        ChangePaperSize(PaperSize->psPaperWidth, PaperSize->psPaperLength);
}

PPaperSize TPrinter::FindPaperSize(int16_t PaperSize) const
{
    TPaperSize key;
    key.psPaperSize = static_cast<uint16_t>(PaperSize);
    return FPaperSizes.FindItem(&key);
}

PPaperSize TPrinter::FindPaperSize(int32_t Width, int32_t Height) const
{
    for (int32_t i = 0; i < FPaperSizes.Count(); ++i) {
        TPaperSize *paper = FPaperSizes[i];
        if (paper->psPaperWidth == Width && paper->psPaperLength == Height)
            return paper;
    }
    return nullptr;
}

bool TPrinter::SheetSizeAvailable(TSheetSize Size) const
{
    for (int32_t i = 0; i < FPaperSizes.Count(); ++i)
        if (FPaperSizes[i]->psSheetSize == Size)
            return true;
    return false;
}

QString TPrinter::SheetSizeName()
{
    return QString::fromUtf8(SheetSizeNames[SheetSize()]);
}

// The attached objects are the records of FPaperSizes itself, not copies. ReadDeviceInfo rebuilds
// that list, so the strings should be filled again after a change of printer.
void TPrinter::FillPaperSizes(TStrings &Strings, bool NurDINFormate) const
{
    if (!NurDINFormate) {
        FPaperSizes.FillStrings(Strings);
        return;
    }
    Strings.Clear();
    for (int32_t i = 0; i < FPaperSizes.Count(); ++i) {
        TPaperSize *paper = FPaperSizes[i];
        if (paper->psSheetSize != ssUnknown)
            Strings.AddObject(paper->psPaperName, paper);
    }
}

// Finds out by trial: it requests each two-sided mode and looks at what validation leaves in
// dmDuplex. A mode that is already two-sided answers at once; otherwise the trial needs the
// printer to be idle and throws during a job.
bool TPrinter::CanDuplex()
{
    PrinterIndex();
    RequireDevMode();
    if (FDevMode->dmDuplex > 1)
        return true;
    const int16_t start = FDevMode->dmDuplex;
    bool result = false;
    for (int16_t trial : {int16_t(2), int16_t(3)}) {
        BeforeDevModeChange();
        FDevMode->dmDuplex = trial;
        ApplyDevMode();
        if (FDevMode->dmDuplex > 1) {
            result = true;
            break;
        }
    }
    // Puts the original setting back, and with it the context and the metrics, so that asking
    // leaves the mode's duplex value as it was.
    if (FDevMode->dmDuplex != start) {
        BeforeDevModeChange();
        FDevMode->dmDuplex = start;
        ApplyDevMode();
    }
    return result;
}

// ---- Print job -------------------------------------------------------------------------------

TPrinterCanvas &TPrinter::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TPrinterCanvas>(*this);
        // During BeginDoc the full device context is already open, and ChangeState then keeps it
        // instead of falling back to an information context.
        ChangeState(psHandleIC);
        FCanvas->UpdateFont();
    }
    return *FCanvas;
}

// Opens the device context, starts the document and attaches the canvas to its paint device.
void TPrinter::BeginDoc()
{
    ReadPageMetrics();
    RequirePrintingState(false);
    ChangeState(psHandleDC);
    TPrinterCanvas &canvas = Canvas();
    canvas.UpdateFont();
    QPaintDevice *device = FBackend->StartDoc(FTitle);
    if (!device)
        throw EPrinter(QString::fromUtf8(ErrorText::InvalidPrinter));
    canvas.BeginPainting(device);
    // Set only once the document and the painter have started. If StartDoc fails, the printer
    // still counts as idle and can be configured or tried again.
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
    FPageIsEmpty = true;
    FWantNewPage = false;
    // The transform is set on the painter, which exists only since BeginPainting; the font is then
    // applied anew for the same reason.
    SetupPageMapping();
    SetFontSize(canvas.Font.Size());
    FRect.Right = PageWidth() - FMarginRight;
    FRect.Bottom = PageHeight() - FMarginBottom;
}

void TPrinter::BeginDoc(const QString &Title, bool Duplex)
{
    FTitle = Title;
    // Requests mode 2 first and falls back to 3 if validation has reset the value to 1. Without
    // Duplex, a two-sided setting left in the mode is switched off, and a printer without a mode
    // isn't touched.
    if (Duplex) {
        BeforeDevModeChange();
        FDevMode->dmDuplex = 2;
        ApplyDevMode();
        if (FDevMode->dmDuplex == 1) {
            BeforeDevModeChange();
            FDevMode->dmDuplex = 3;
            ApplyDevMode();
        }
    } else if (FDevMode && FDevMode->dmDuplex > 1) {
        BeforeDevModeChange();
        FDevMode->dmDuplex = 1;
        ApplyDevMode();
    }
    BeginDoc();
}

// Counts a page when it's requested and lets the physical break wait if Allways is false. From
// page 1, NewPage(false) makes it 2 with a break pending; a second NewPage(false) changes nothing,
// and NewPage(true) then breaks and stays at 2. A request still pending at EndDoc is dropped, so
// it produces no blank last sheet.
void TPrinter::NewPage(bool Allways)
{
    RequirePrintingState(true);
    if (!FWantNewPage) {
        ++FPageNumber;
        FPageIsEmpty = true;
    }
    if (Allways) {
        FWantNewPage = false;
        if (FCanvas && FCanvas->Handle())
            FBackend->NewPage(*FCanvas->Handle());
        // The mapping is applied again so that the new page starts with the same units and origin.
        SetupPageMapping();
    } else {
        FWantNewPage = true;
    }
}

// The painter must finish before the backend closes the document it paints on. The job state is
// reset before the backend call, so the printer counts as idle even if that call throws.
void TPrinter::EndDoc()
{
    RequirePrintingState(true);
    FClipRgns.clear();
    if (FCanvas)
        FCanvas->EndPainting();
    // Remembered before the flag is cleared: after Abort the backend has already discarded the
    // document and must not be asked to finish it.
    const bool aborted = FAborted;
    FPrinting = false;
    FAborted = false;
    FWantNewPage = false;
    FPageNumber = 0;
    if (!aborted)
        FBackend->EndDoc();
}

void TPrinter::Abort()
{
    RequirePrintingState(true);
    FBackend->AbortDoc();
    FAborted = true;
    EndDoc();
}

// ---- Unit routines ---------------------------------------------------------------------------

namespace {
std::unique_ptr<TPrinter> &SharedPrinterInstance()
{
    static std::unique_ptr<TPrinter> instance;
    return instance;
}

// Recursive, so a thread that already holds the lock can ask for the shared printer again without
// blocking on itself.
std::recursive_mutex &SharedPrinterMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}
} // namespace

TPrinter &SharedPrinter()
{
    // The program's start makes the printer on a thread of its own; whoever asks meanwhile
    // waits for it.
    const std::lock_guard lock(SharedPrinterMutex());
    std::unique_ptr<TPrinter> &instance = SharedPrinterInstance();
    if (instance)
        return *instance;
    // Without a usable printer every question would enumerate the print system again (a new
    // document asks several times); the answer stands for a moment, then it is asked anew, so
    // that a printer installed meanwhile is found.
    static QElapsedTimer lastFailure;
    static QString failureText;
    // Within two seconds of a failure the same message is thrown again without a new attempt:
    // after a failure at 0 ms, a call at 1500 ms repeats it, while one at 2500 ms tries to build
    // the printer. Only EPrinter is remembered this way; other exceptions pass through.
    if (lastFailure.isValid() && !lastFailure.hasExpired(2000))
        throw EPrinter(failureText);
    try {
        instance = std::make_unique<TPrinter>();
    } catch (const EPrinter &error) {
        failureText = error.Message();
        lastFailure.start();
        throw;
    }
    // Clears the memory of an earlier failure, which matters if the printer is freed and has to be
    // made again.
    lastFailure.invalidate();
    return *instance;
}

// Ends every reference handed out by SharedPrinter(), so none may still be in use. The next call
// there builds a new printer.
void FreeSharedPrinter()
{
    const std::lock_guard lock(SharedPrinterMutex());
    SharedPrinterInstance().reset();
}

bool PrinterHasDevMode()
{
    TPrinter &printer = SharedPrinter();
    printer.PrinterIndex();
    return printer.HasDevMode();
}

// The mode is loaded per printer, so each one has to be selected to be judged. The shared
// printer's selection moves along and stays on the first match, or on the last entry if nothing
// matches.
bool HasNonFaxPrinter()
{
    TPrinter &printer = SharedPrinter();
    TStrings &printers = printer.Printers();
    for (int32_t i = 0; i < printers.Count(); ++i) {
        printer.SetPrinterIndex(i);
        if (printer.HasDevMode() && !printers.Strings(i).toLower().contains(QStringLiteral("fax")))
            return true;
    }
    return false;
}

namespace {
// Atomic because the flag may be set on one thread and read on another.
std::atomic<bool> printingActiveFlag {false};
} // namespace

bool PrintingActive()
{
    return printingActiveFlag.load();
}

// Sets the flag and remembers its former value in one step. With nested scopes the inner one
// restores true and only the outermost returns it to false.
TPrintingActiveScope::TPrintingActiveScope()
    : FPrevious(printingActiveFlag.exchange(true))
{
}

TPrintingActiveScope::~TPrintingActiveScope()
{
    printingActiveFlag.store(FPrevious);
}

} // namespace opv
