#pragma once
#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/Sets.h"
#include "base/SortList.h"
#include "graphics/FontStuff.h"

#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace opv {

// ---- Sheet sizes -----------------------------------------------------------------------------

enum TPrinterOrientation { poPortrait, poLandscape };

enum TSheetSize : int32_t {
    ssUnknown,
    ssDIN_A5,
    ssDIN_A4,
    ssDIN_A3,
    ssDIN_A2,
    ssDIN_A1,
    ssDIN_A0,
    ssDIN_RA4,
    ssDIN_RA3,
    ssDIN_RA2,
    ssDIN_RA1,
    ssDIN_RA0,
    ssDIN_SRA4,
    ssDIN_SRA3,
    ssDIN_SRA2,
    ssDIN_SRA1,
    ssDIN_SRA0,
    ssDIN_A3P
};
inline constexpr int SheetSizeCount = 18;

// A sheet in tenths of a millimetre; the width is always the short side.
struct TSheetDimensions
{
    int32_t Width = 0;
    int32_t Height = 0;
};

extern const std::array<TSheetDimensions, SheetSizeCount> SheetSizes;
extern const std::array<const char *, SheetSizeCount> SheetSizeNames;
extern const std::array<int16_t, SheetSizeCount> SheetPaperCodes;
extern const std::array<TSheetSize, SheetSizeCount> SheetSizeOrder;
extern const std::array<const char *, 2> OrientationNames;
extern const std::array<int16_t, 2> OrientationCodes;

// The sheet a paper of the given portrait size (tenths of a millimetre) is, within 0.2 mm.
TSheetSize MatchSheetSize(int32_t width, int32_t length);
// "DIN A4 (Blatt: 210 × 297 mm)"; the unknown sheet has only its name.
QString SheetSizeCaption(TSheetSize size);

// ---- Device mode -----------------------------------------------------------------------------

// The bits of TDeviceMode::dmFields telling which settings the printer supports.
namespace DeviceModeField {
inline constexpr uint32_t Orientation = 0x1;
inline constexpr uint32_t PaperSize = 0x2;
inline constexpr uint32_t PaperLength = 0x4;
inline constexpr uint32_t PaperWidth = 0x8;
inline constexpr uint32_t Scale = 0x10;
inline constexpr uint32_t Copies = 0x100;
inline constexpr uint32_t DefaultSource = 0x200;
inline constexpr uint32_t PrintQuality = 0x400;
inline constexpr uint32_t Color = 0x800;
inline constexpr uint32_t Duplex = 0x1000;
inline constexpr uint32_t Collate = 0x8000;
inline constexpr uint32_t MediaType = 0x2000000;
} // namespace DeviceModeField

// The paper code of a size given by width and length rather than by name.
inline constexpr int16_t UserPaperCode = 256;

// The per-printer settings of a job: paper, orientation, bin, copies, duplex and the rest, with
// the codes the rest of the program compares (paper codes as tabled in PaperCodeTable, orientation
// 1 portrait / 2 landscape, duplex 1 simplex / 2 long edge / 3 short edge, colour 1 mono / 2
// colour, collate 0/1). Sizes are tenths of a millimetre.
struct TDeviceMode
{
    QString dmDeviceName;
    uint32_t dmFields = 0;
    int16_t dmOrientation = 1;
    int16_t dmPaperSize = 9;
    int16_t dmPaperLength = 2970;
    int16_t dmPaperWidth = 2100;
    int16_t dmScale = 100;
    int16_t dmCopies = 1;
    int16_t dmDefaultSource = 0;
    int16_t dmPrintQuality = 0;
    int16_t dmColor = 2;
    int16_t dmDuplex = 1;
    int16_t dmCollate = 0;
    uint32_t dmMediaType = 0;

    // Our own stable form: "OPDM", version byte 1, the device name as a 16-bit little-endian
    // count of UTF-16 units followed by the units (at most 255), then dmFields (32 bits),
    // the eleven 16-bit values in declaration order and dmMediaType (32 bits), all little-endian.
    QByteArray ToBytes() const;
    // False (and the mode untouched) for anything that is not exactly that form.
    static bool FromBytes(const QByteArray &bytes, TDeviceMode &mode);

    friend bool operator==(const TDeviceMode &, const TDeviceMode &) = default;
};

// One row of the table between the printer paper codes and Qt's named page sizes.
struct TPaperCodeEntry
{
    int16_t Code;
    int PageSizeId; // QPageSize::PageSizeId
};
const std::vector<TPaperCodeEntry> &PaperCodeTable();
// The paper code of a Qt page size id, UserPaperCode when the table has none.
int16_t PaperCodeOfPageSizeId(int pageSizeId);
// The Qt page size id of a paper code, -1 when the table has none.
int PageSizeIdOfPaperCode(int16_t code);

// ---- Print back end --------------------------------------------------------------------------

// What a printer reports of one sheet in a given setting, in device pixels unless said.
struct TDeviceCaps
{
    int32_t Technology = 2;
    int32_t LogPixelsX = 300;
    int32_t LogPixelsY = 300;
    int32_t BitsPerPixel = 24;
    int32_t NumColors = -1;
    int32_t PhysWidth = 0;
    int32_t PhysHeight = 0;
    int32_t HorzSize = 0; // millimetres
    int32_t VertSize = 0; // millimetres
    int32_t HorzRes = 0;
    int32_t VertRes = 0;
    int32_t PhysOffsetX = 0;
    int32_t PhysOffsetY = 0;
};

struct TBinInfo
{
    QString Name;
    int32_t Number = 0;
};

struct TPaperInfo
{
    int16_t Code = 0;
    QString Name;
    int32_t Width = 0; // tenths of a millimetre
    int32_t Length = 0; // tenths of a millimetre
};

struct TMediaInfo
{
    QString Name;
    uint32_t Code = 0;
};

// The print system under the printer: the list of printers, their settings and papers, the
// measuring context and the page-oriented output. Device coordinates start at the printable
// area's top-left corner, as a printer's drawing context does.
class TPrintBackend
{
public:
    virtual ~TPrintBackend() = default;

    virtual QStringList EnumPrinters() = 0;
    // A back end may keep what it learnt of the queues until the list is enumerated again; this
    // drops what it knows of the device (of every queue when empty), so the next questions see
    // the print system as it is now.
    virtual void ForgetQueues(const QString &device) { }
    // Empty when the print system names none.
    virtual QString DefaultPrinter() = 0;
    virtual bool OpenPrinter(const QString &device) = 0;
    // Fills mode from the printer's defaults (input null) or validates and completes the given
    // mode as the driver would; false when the printer cannot say.
    virtual bool
    DocumentProperties(const QString &device, const TDeviceMode *input, TDeviceMode &output)
        = 0;
    // The rotation the driver uses for landscape.
    virtual int32_t LandscapeRotation(const QString &device) = 0;
    virtual std::vector<TBinInfo> Bins(const QString &device) = 0;
    virtual std::vector<TPaperInfo> Papers(const QString &device) = 0;
    virtual std::vector<TMediaInfo> MediaTypes(const QString &device) = 0;
    virtual QStringList FontNames(const QString &device) = 0;
    // Opens a context for measuring (forOutput false) or for a job; false when none can be made.
    virtual bool
    CreateContext(const QString &device, const TDeviceMode &mode, bool forOutput, TDeviceCaps &caps)
        = 0;
    virtual void DeleteContext() = 0;
    // The job on the output context: the device a painter opens on for the first page.
    virtual QPaintDevice *StartDoc(const QString &title) = 0;
    virtual bool NewPage(QPainter &painter) = 0;
    // After the painter has ended.
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
};

// The back end over Qt's print support and CUPS.
std::unique_ptr<TPrintBackend> CreateCupsPrintBackend();

// ---- Printer ---------------------------------------------------------------------------------

// A failed printer operation.
class EPrinter : public Exception
{
public:
    using Exception::Exception;
};

enum TPrinterState { psNoHandle, psHandleIC, psHandleDC };
enum TPrinterCapability { pcCopies, pcOrientation, pcCollation };
using TPrinterCapabilities = TSet<TPrinterCapability>;
enum TPrinterDuplex { pdNoDuplex, pdCanDuplex, pdDuplexVertical, pdDuplexHorizontal };
enum TPrintAlignment { paLeft, paCenter, paRight };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// One paper the selected printer offers.
struct TPaperSize
{
    uint16_t psPaperSize = 0;
    QString psPaperName;
    int32_t psPaperLength = 0; // tenths of a millimetre
    int32_t psPaperWidth = 0; // tenths of a millimetre
    TSheetSize psSheetSize = ssUnknown;
};
using PPaperSize = TPaperSize *;

// The entry behind each line of the printer list.
class TPrinterDevice
{
public:
    TPrinterDevice(const QString &ADriver, const QString &ADevice, const QString &APort);
    bool IsEqual(const QString &ADriver, const QString &ADevice, const QString &APort) const;

    QString Driver;
    QString Device;
    QString Port;
};

// The anisotropic mapping of a page: logical extents against device extents.
struct TPageMapping
{
    int32_t WindowExtX = 100;
    int32_t WindowExtY = 100;
    int32_t ViewportExtX = 100;
    int32_t ViewportExtY = 100;
};
// The mapping for a logical unit of scale units per inch at the given resolution, kept within the
// 16-bit limits of a device (scale 1 means device pixels).
TPageMapping PageMappingFor(bool scaled, int32_t scale, int32_t logPixelsX, int32_t logPixelsY);

class TPrinter;

// The printer's canvas font, sized as the platform's fonts are: Height < 0 is the em height in
// logical units, Size the points at PixelsPerInch.
struct TPrinterFont
{
    QString Name = QStringLiteral("Arial");
    int32_t Height = -13;
    int32_t PixelsPerInch = 96;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = 0;

    int32_t Size() const;
    void SetSize(int32_t points);
    QFont ToQFont() const;
};

// The canvas through which everything reaches paper: a painter on the printer's page with the
// logical unit applied.
class TPrinterCanvas
{
public:
    explicit TPrinterCanvas(TPrinter &APrinter);
    ~TPrinterCanvas();

    TPrinter &Printer() const { return FPrinter; }

    // Called before every drawing operation: refuses drawing outside a job and performs a
    // pending page break.
    void Changing();
    void UpdateFont();
    // The painter of the running job (null outside one). Drawing code that paints on it directly
    // calls Changing first.
    QPainter *Handle() const { return FPainter.get(); }

    TPrinterFont Font;
    QPen Pen {Qt::black, 1};
    QBrush Brush {Qt::white};

    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    QPoint PenPos() const { return FPenPos; }
    void SetPenPos(QPoint pos) { FPenPos = pos; }
    void TextOut(int32_t x, int32_t y, const QString &text);
    // Draws the text into the rectangle, one line, clipped; rightAligned and ellipsis as said.
    void TextRect(const TRect &rect, const QString &text, bool rightAligned, bool ellipsis);
    int32_t TextWidth(const QString &text) const;
    int32_t TextHeight(const QString &text) const;
    void FillRect(const TRect &rect);
    void Rectangle(const TRect &rect);

private:
    friend class TPrinter;
    void BeginPainting(QPaintDevice *device);
    void EndPainting();
    void ApplyPen(QPainter &painter) const;

    TPrinter &FPrinter;
    std::unique_ptr<QPainter> FPainter;
    QPoint FPenPos;
};

class TPrinter
{
public:
    // The print system of the program (CUPS) unless another back end is handed in.
    TPrinter();
    explicit TPrinter(std::unique_ptr<TPrintBackend> backend);
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // Job
    void BeginDoc();
    void BeginDoc(const QString &Title, bool Duplex);
    void NewPage(bool Allways);
    void EndDoc();
    void Abort();

    bool Aborted() const { return FAborted; }
    bool Printing() const { return FPrinting; }
    int32_t PageNumber() const { return FPageNumber; }
    TPrinterCapabilities Capabilities() const { return FCapabilities; }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &value) { FTitle = value; }
    bool PageIsEmpty() const { return FPageIsEmpty; }
    void SetPageIsEmpty(bool value) { FPageIsEmpty = value; }
    bool WantNewPage() const { return FWantNewPage; }
    void SetWantNewPage(bool value) { FWantNewPage = value; }
    TPrinterCanvas &Canvas();
    TStrings &Fonts();
    TPrinterState State() const { return FState; }
    // Opens the measuring context; the stand-in of the device handle.
    void Handle();

    // Selection and device
    TStrings &Printers();
    int32_t PrinterIndex();
    void SetPrinterIndex(int32_t value);
    QString PrinterName();
    void SetPrinterName(const QString &value);
    bool PrinterFound(const QString &PrinterName);
    void GetPrinter(QString &ADevice, QString &ADriver, QString &APort, TDeviceMode *&ADeviceMode);
    // The given mode (may be null) is copied; the printer keeps its own.
    void SetPrinter(const QString &ADevice,
                    const QString &ADriver,
                    const QString &APort,
                    const TDeviceMode *ADeviceMode);
    void FreePrinters();
    // The next questions about a queue ask the print system again (a queue may have gone).
    void ForgetQueueDetails();
    bool CanDuplex();
    bool HasDevMode() const { return FDevMode != nullptr; }
    const TDeviceMode *DevMode() const { return FDevMode.get(); }

    bool ColorDevice() const { return FBitsPerPixel >= 2 || FNumColors > 2; }
    QImage::Format PixelFormat() const;
    TPrinterDuplex Duplex();
    int32_t Copies();
    void SetCopies(int32_t value);
    uint32_t MediaType();
    void SetMediaType(uint32_t value);
    TPrinterOrientation Orientation();
    void SetOrientation(TPrinterOrientation value);
    int32_t PaperSize();
    void SetPaperSize(int32_t value);
    int32_t PaperSource();
    void SetPaperSource(int32_t value);
    TSheetSize SheetSize();
    void SetSheetSize(TSheetSize value);

    // Paper
    void ChangePaperSize(int32_t Width, int32_t Height);
    void ChangePaperSize(const TPaperSize *PaperSize);
    PPaperSize FindPaperSize(int16_t PaperSize) const;
    PPaperSize FindPaperSize(int32_t Width, int32_t Height) const;
    bool SheetSizeAvailable(TSheetSize Size) const;
    QString SheetSizeName();
    void FillPaperSizes(TStrings &Strings, bool NurDINFormate) const;
    const TSortList<TPaperSize> &PaperSizes() const { return FPaperSizes; }
    const TStrings &BinNames() const { return FBinNames; }
    const TStrings &MediaTypes() const { return FMediaTypes; }

    // Page metrics and units
    int32_t PageWidth() const { return DotsToUnitsX(FPhysWidth); }
    int32_t PageHeight() const { return DotsToUnitsY(FPhysHeight); }
    int32_t MinMarginLeft() const { return DotsToUnitsX(FPhysOffsetX); }
    int32_t MinMarginTop() const { return DotsToUnitsY(FPhysOffsetY); }
    int32_t MinMarginRight() const { return DotsToUnitsX(FPhysWidth - FHorzRes - FPhysOffsetX); }
    int32_t MinMarginBottom() const { return DotsToUnitsY(FPhysHeight - FVertRes - FPhysOffsetY); }
    int32_t MarginLeft() const { return FMarginLeft; }
    int32_t MarginTop() const { return FMarginTop; }
    int32_t MarginRight() const { return FMarginRight; }
    int32_t MarginBottom() const { return FMarginBottom; }
    void SetMarginLeft(int32_t value) { FMarginLeft = value; }
    void SetMarginTop(int32_t value) { FMarginTop = value; }
    void SetMarginRight(int32_t value) { FMarginRight = value; }
    void SetMarginBottom(int32_t value) { FMarginBottom = value; }
    TRect PrintRect() const { return FRect; }
    void SetPrintRect(const TRect &value) { FRect = value; }
    int32_t PrintLeft() const { return FRect.Left; }
    int32_t PrintTop() const { return FRect.Top; }
    int32_t PrintRight() const { return FRect.Right; }
    int32_t PrintBottom() const { return FRect.Bottom; }
    void SetPrintLeft(int32_t value);
    void SetPrintTop(int32_t value);
    void SetPrintRight(int32_t value);
    void SetPrintBottom(int32_t value);
    int32_t PrintWidth() const { return FRect.Right - FRect.Left; }
    int32_t PrintHeight() const { return FRect.Bottom - FRect.Top; }
    int32_t PrintCenter() const { return (FRect.Left + FRect.Right) / 2; }
    int32_t PhysWidth() const { return FPhysWidth; }
    int32_t PhysHeight() const { return FPhysHeight; }
    int32_t PhysOffsetX() const { return FPhysOffsetX; }
    int32_t PhysOffsetY() const { return FPhysOffsetY; }
    int32_t XResolution() const { return FLogPixelsX; }
    int32_t YResolution() const { return FLogPixelsY; }
    int32_t BitsPerPixel() const { return FBitsPerPixel; }
    // The device's technology code (2 a raster printer) and its printable size in millimetres.
    int32_t Technology() const { return FTechnology; }
    int32_t HorzSize() const { return FHorzSize; }
    int32_t VertSize() const { return FVertSize; }
    int32_t SheetWidth() const { return FSheetWidth; }
    int32_t SheetHeight() const { return FSheetHeight; }
    int32_t PhysOffsetLeft() const { return FPhysOffsetLeft; }
    int32_t PhysOffsetTop() const { return FPhysOffsetTop; }
    int32_t PhysOffsetRight() const { return FPhysOffsetRight; }
    int32_t PhysOffsetBottom() const { return FPhysOffsetBottom; }
    int32_t LogOffsetLeft() const { return FLogOffsetLeft; }
    int32_t LogOffsetTop() const { return FLogOffsetTop; }
    int32_t LogOffsetRight() const { return FLogOffsetRight; }
    int32_t LogOffsetBottom() const { return FLogOffsetBottom; }
    TRect PrintableRect() const { return FPrintableRect; }
    int32_t DCOrientation() const { return FDCOrientation; }
    TCanvasScaling Scaling() const { return FScaling; }
    void SetScaling(TCanvasScaling value);
    int32_t Scale() const { return FScale; }

    double DotValX(int32_t ScaledVal) const;
    double DotValY(int32_t ScaledVal) const;
    int32_t DotsToUnitsX(int32_t dots) const;
    int32_t DotsToUnitsY(int32_t dots) const;
    void SetPrintBounds(int32_t Links, int32_t Oben, int32_t Rechts, int32_t Unten);
    void SetPrintBounds(double Links, double Oben, double Rechts, double Unten);
    int32_t PosXInPx(double mm) const;
    int32_t PosYInPx(double mm) const;
    // The logical-to-device transform of the current page (device pixels of the printable area).
    QTransform PageTransform() const;
    TPageMapping PageMapping() const;

    // Fonts and report operations
    void ChangeFont(const QString &FontName, int32_t FontSize);
    void SetFontSize(int32_t FontSize);
    int32_t GetFontHeight();
    void UpdateFont();
    int32_t PrintText(int32_t x, int32_t y, const QString &Text, TPrintAlignment Alignment);
    int32_t PrintTabbedText(int32_t x, int32_t y, const QStringList &Texte);
    int32_t PrintTabbedText(int32_t x, int32_t y, const QString &Line);
    int32_t PrintRectText(int32_t x, int32_t y, const QStringList &Texte, bool Ellipsis);
    // A list row: the caption and its sub-items.
    void PrintListItem(int32_t x, int32_t y, const QString &Caption, const QStringList &SubItems);
    void PrintLine(int32_t X1, int32_t X2, int32_t Y, int32_t Dicke);
    void PrintLine(int32_t X1, int32_t X2, int32_t Y, int32_t Dicke, TColor Farbe);
    void
    PrintLine(int32_t X1, int32_t X2, int32_t Y, int32_t Dicke, TColor Farbe, TPenStyle PenStyle);
    void PrintVLine(int32_t X, int32_t Y1, int32_t Y2);
    void
    PrintVLine(int32_t X, int32_t Y1, int32_t Y2, int32_t Dicke, TColor Farbe, TPenStyle PenStyle);
    static void SetTabs(const std::vector<int32_t> &NewTabs);
    static const std::vector<int32_t> &Tabs();
    void PrintBitmap(const TRect &DestRect, const QImage &Bitmap, bool UseHalftone);
    void PrintBitmap(const TRect &DestRect,
                     const QImage &Bitmap,
                     const TRect &SrcRect,
                     bool UseHalftone);
    void SelectClipRect(const TRect &CRect);
    void RestoreClipRect();
    bool PrinterProperties(QWidget *ParentWindow);

    // Keeping the platform's print settings (the setup dialog's printer) in step.
    QPrinter &PlatformPrinter();
    void PushPrinterToPlatform();
    void PullPrinterFromPlatform();

private:
    friend class TPrinterCanvas;

    void RequirePrintingState(bool wanted) const;
    void RequireDevMode();
    void BeforeDevModeChange();
    void ApplyDevMode();
    void ChangeState(TPrinterState value);
    void SelectDefaultPrinter();
    void TakeCapabilities(uint32_t fields);
    void DropFontList();
    void ReadDeviceInfo();
    void ReadPageMetrics();
    void ComputeLogOffsets();
    void SetupPageMapping();
    void SyncPlatformPrinter();
    void BuildPrinters();
    QString SelectedDevice();

    std::unique_ptr<TPrintBackend> FBackend;

    std::unique_ptr<TPrinterCanvas> FCanvas;
    std::unique_ptr<TStrings> FFonts;
    int32_t FPageNumber = 0;
    QString FTitle;
    bool FPrinting = false;
    bool FAborted = false;
    bool FPageIsEmpty = false;
    bool FWantNewPage = false;

    std::unique_ptr<TStrings> FPrinters;
    std::vector<std::unique_ptr<TPrinterDevice>> FPrinterDevices;
    int32_t FPrinterIndex = -1;
    bool FPrinterOpen = false;
    TPrinterCapabilities FCapabilities;
    TPrinterState FState = psNoHandle;
    std::unique_ptr<TDeviceMode> FDevMode;
    TDeviceCaps FCaps;

    int32_t FDCOrientation = 0;
    int32_t FTechnology = 0;
    int32_t FLogPixelsX = 300;
    int32_t FLogPixelsY = 300;
    int32_t FBitsPerPixel = 0;
    int16_t FNumColors = 0;

    int32_t FPhysWidth = 0, FPhysHeight = 0, FHorzSize = 0, FVertSize = 0;
    int32_t FHorzRes = 0, FVertRes = 0, FPhysOffsetX = 0, FPhysOffsetY = 0;
    int32_t FPhysOffsetLeft = 0, FPhysOffsetTop = 0, FPhysOffsetRight = 0, FPhysOffsetBottom = 0;
    int32_t FSheetWidth = 0, FSheetHeight = 0;
    int32_t FLogOffsetLeft = 0, FLogOffsetTop = 0, FLogOffsetRight = 0, FLogOffsetBottom = 0;
    TRect FPrintableRect;
    double FPixelX = 0, FPixelY = 0;

    TCanvasScaling FScaling = cscDot;
    int32_t FScale = 1;
    int32_t FMarginLeft = 0, FMarginTop = 0, FMarginRight = 0, FMarginBottom = 0;
    TRect FRect;

    TSortList<TPaperSize> FPaperSizes;
    TStrings FBinNames;
    TStrings FMediaTypes;

    struct TSavedClip
    {
        bool Clipped = false;
        QPainterPath DeviceRegion;
    };
    std::vector<TSavedClip> FClipRgns;

    std::unique_ptr<QPrinter> FPlatformPrinter;
};

// The process-wide printer, made on first use.
TPrinter &SharedPrinter();
// Frees the shared printer; the program calls it before the application object goes away.
void FreeSharedPrinter();
bool PrinterHasDevMode();
bool HasNonFaxPrinter();

// The setup dialog over the shared printer: Qt's print dialog on the platform printer.
class TOrvPrinterSetup
{
public:
    explicit TOrvPrinterSetup(QWidget *parent = nullptr)
        : FParent(parent)
    {
    }
    bool Execute();

private:
    QWidget *FParent;
};

// Set while pages are printed or exported. Patterns that keep screen renderings in a cache paint
// directly then, so output never carries a screen-resolution copy. The zoom renderer reads it from
// its own thread.
bool PrintingActive();

// Raises the output flag for its lifetime and puts the previous value back after.
class TPrintingActiveScope
{
public:
    TPrintingActiveScope();
    ~TPrintingActiveScope();
    TPrintingActiveScope(const TPrintingActiveScope &) = delete;
    TPrintingActiveScope &operator=(const TPrintingActiveScope &) = delete;

private:
    bool FPrevious;
};

} // namespace opv
