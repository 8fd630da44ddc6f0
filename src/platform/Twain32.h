#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

class QWidget;

namespace opv {

// Every error of the scanner interface. The base library's exception root lies above this
// library, so the German text travels as the standard exception's UTF-8 text as well.
class ETwainError : public std::runtime_error
{
public:
    explicit ETwainError(const QString &message);
    QString Message() const;
};

// The condition codes the scanner interface reports its failures with.
enum TTwainCondition : uint16_t {
    twccSuccess = 0,
    twccBummer = 1,
    twccLowMemory = 2,
    twccNoDS = 3,
    twccMaxConnections = 4,
    twccOperationError = 5,
    twccBadCap = 6,
    twccBadProtocol = 9,
    twccBadValue = 10,
    twccSeqError = 11,
    twccBadDest = 12,
    twccCapUnsupported = 13,
    twccCapBadOperation = 14,
    twccCapSeqError = 15,
    twccDenied = 16,
    twccFileExists = 17,
    twccFileNotFound = 18,
    twccNotEmpty = 19,
    twccPaperJam = 20,
    twccPaperDoubleFeed = 21,
};

// The text shown for a condition code; codes without a text give "Unknown Condition" and the
// code in four hexadecimal digits.
QString TwainConditionText(uint16_t ConditionCode);
// The condition code that stands for a status of the scanner library (a SANE_Status value).
uint16_t SaneStatusCondition(int32_t SaneStatus);

// The scanner interface of the program over SANE: it lists the local scanners, keeps the
// current one (the first device unless the user picks another) and takes one picture from it
// through a small dialog of its own. Creating it opens nothing: the scanner library is started
// on first use, so that the start of the program never waits for devices.
class TTwain32
{
public:
    // ProgName is the identity the program presents to the scanner library.
    explicit TTwain32(const QString &ProgName, QWidget *mainWindow = nullptr);
    ~TTwain32();
    TTwain32(const TTwain32 &) = delete;
    TTwain32 &operator=(const TTwain32 &) = delete;

    // Starts the scanner library; false (and nothing kept) when it cannot start.
    bool LoadSourceManager();
    void UnloadSourceManager();
    bool SourceManagerLoaded() const { return FSourceManagerLoaded; }

    // True when the scanner library can be started (starts it).
    bool Exists();
    // The product names of the local scanners, built on first use (starts the library).
    QStringList Scanners();
    // The device names belonging to Scanners(), in the same order.
    QStringList ScannerDevices();
    // -1 while the library is not started; else the index of the current scanner in Scanners().
    int32_t ScannerIndex();
    // Outside -1 .. count - 1 counts as -1; -1 determines the index anew from the current
    // scanner; any other value makes that scanner current.
    void SetScannerIndex(int32_t index);
    // The device name of the current scanner (empty when there is none).
    const QString &CurrentDevice() const { return FDSID; }

    // Lets the user pick the scanner from a list preset to the current one. True on a choice
    // and when the user cancels (the scanner stays); false without scanners or library.
    bool SelectDeviceDialog();
    // Takes one picture from the current scanner into Bitmap through the scan dialog; true when
    // a picture arrived. Failures of the device raise ETwainError with the condition text.
    bool Import(QImage &Bitmap);

    // The most bytes one scanned frame may take (also while the height is still unknown).
    int64_t MaxScanBytes() const { return FMaxScanBytes; }
    void SetMaxScanBytes(int64_t maxBytes) { FMaxScanBytes = maxBytes; }

    // Raised when the dialog ends without a picture, and when a picture has arrived.
    std::function<void()> OnTransferAbort;
    std::function<void()> OnTransferReady;

    const QString &ProductName() const { return FProductName; }
    QWidget *MainWindow() const { return FMainWindow; }
    void SetMainWindow(QWidget *mainWindow) { FMainWindow = mainWindow; }

private:
    void BuildScannerList();

    QString FProductName;
    QWidget *FMainWindow = nullptr;
    bool FSourceManagerLoaded = false;
    bool FScannersBuilt = false;
    QString FDSID;
    int32_t FScannerIndex = -1;
    QStringList FScanners;
    QStringList FScannerDevices;
    // What the user chose in the scan dialog last time, offered again next time.
    QString FLastMode;
    int32_t FLastResolution = 0;
    int64_t FMaxScanBytes = int64_t(1) << 30;
};

// The program-wide scanner interface, made by the start-up and freed at its end.
void CreateTwain32(const QString &ProgName);
void FreeTwain32();
TTwain32 *Twain32();

} // namespace opv
