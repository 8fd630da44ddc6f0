#include "platform/Twain32.h"

#include <sane/sane.h>

#include <memory>

namespace opv {

namespace {

std::unique_ptr<TTwain32> TheTwain32;

} // namespace

ETwainError::ETwainError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString ETwainError::Message() const
{
    return QString::fromUtf8(what());
}

QString TwainConditionText(uint16_t ConditionCode)
{
    switch (ConditionCode) {
    case twccSuccess:
        return QStringLiteral("Operation worked.");
    case twccBummer:
        return QStringLiteral("General failure. Unload Source immediately.");
    case twccLowMemory:
        return QStringLiteral("Not enough memory to complete operation.");
    case twccNoDS:
        return QStringLiteral("Source Manager unable to find the specified Source.");
    case twccMaxConnections:
        return QStringLiteral("Source is connected to maximum supported number of applications.");
    case twccOperationError:
        return QStringLiteral("Source or Source Manager reported an error to the\ruser and "
                              "handled the error; no application action required.");
    case twccBadCap:
        return QStringLiteral("Capability not supported by Source or operation (get,\rset) is "
                              "not supported on capability, or capability had\rdependencies on "
                              "other capabilities and cannot be\roperated upon at this time");
    case twccBadProtocol:
        return QStringLiteral("Unrecognized operation triplet.");
    case twccBadValue:
        return QStringLiteral("Data parameter out of supported range.");
    case twccSeqError:
        return QStringLiteral("Illegal operation for current Source Manager\rSource state.");
    case twccBadDest:
        return QStringLiteral("Unknown destination in DSM_Entry.");
    case twccCapUnsupported:
        return QStringLiteral("Capability not supported by Source.");
    case twccCapBadOperation:
        return QStringLiteral("Operation not supported on capability.");
    case twccCapSeqError:
        return QStringLiteral("Capability has dependencies on other capabilities and \rcannot "
                              "be operated upon at this time.");
    case twccDenied:
        return QStringLiteral("File System operation is denied (file is protected).");
    case twccFileExists:
        return QStringLiteral("Operation failed because file already exists.");
    case twccFileNotFound:
        return QStringLiteral("File not found.");
    case twccNotEmpty:
        return QStringLiteral("Operation failed because directory is not empty.");
    case twccPaperJam:
    case twccPaperDoubleFeed:
        return QStringLiteral("Transfer failed because of a feeder error");
    default:
        return QStringLiteral("Unknown Condition %1")
            .arg(ConditionCode, 4, 16, QLatin1Char('0'));
    }
}

uint16_t SaneStatusCondition(int32_t SaneStatus)
{
    switch (SaneStatus) {
    case SANE_STATUS_GOOD:
    case SANE_STATUS_EOF:
        return twccSuccess;
    case SANE_STATUS_UNSUPPORTED:
        return twccCapUnsupported;
    case SANE_STATUS_CANCELLED:
        return twccOperationError;
    case SANE_STATUS_DEVICE_BUSY:
        return twccMaxConnections;
    case SANE_STATUS_INVAL:
        return twccBadValue;
    case SANE_STATUS_JAMMED:
        return twccPaperJam;
    case SANE_STATUS_NO_DOCS:
        return twccPaperDoubleFeed;
    case SANE_STATUS_NO_MEM:
        return twccLowMemory;
    case SANE_STATUS_ACCESS_DENIED:
        return twccDenied;
    default:
        return twccBummer;
    }
}

TTwain32::TTwain32(const QString &ProgName, QWidget *mainWindow)
    : FProductName(ProgName)
    , FMainWindow(mainWindow)
{
}

TTwain32::~TTwain32()
{
    UnloadSourceManager();
}

bool TTwain32::LoadSourceManager()
{
    if (FSourceManagerLoaded)
        return true;
    SANE_Int version = 0;
    // No authorisation callback: the program never hands passwords to scanner back-ends.
    FSourceManagerLoaded = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    return FSourceManagerLoaded;
}

void TTwain32::UnloadSourceManager()
{
    if (!FSourceManagerLoaded)
        return;
    sane_exit();
    FSourceManagerLoaded = false;
    FScannersBuilt = false;
    FScannerIndex = -1;
    FScanners.clear();
    FScannerDevices.clear();
    FDSID.clear();
}

bool TTwain32::Exists()
{
    return LoadSourceManager();
}

void TTwain32::BuildScannerList()
{
    if (FScannersBuilt || !LoadSourceManager())
        return;
    FScannersBuilt = true;
    const SANE_Device **devices = nullptr;
    // Local devices only: the program reaches no scanner over the network.
    if (sane_get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
        for (int i = 0; devices[i]; ++i) {
            const SANE_Device *device = devices[i];
            FScannerDevices << QString::fromUtf8(device->name);
            FScanners << (QString::fromUtf8(device->vendor) + QLatin1Char(' ')
                          + QString::fromUtf8(device->model))
                             .trimmed();
        }
    }
    if (FDSID.isEmpty() && !FScannerDevices.isEmpty())
        FDSID = FScannerDevices.first();
}

QStringList TTwain32::Scanners()
{
    BuildScannerList();
    return FScanners;
}

QStringList TTwain32::ScannerDevices()
{
    BuildScannerList();
    return FScannerDevices;
}

int32_t TTwain32::ScannerIndex()
{
    if (!FSourceManagerLoaded)
        return -1;
    BuildScannerList();
    if (FScannerIndex < 0)
        FScannerIndex = int32_t(FScannerDevices.indexOf(FDSID));
    return FScannerIndex;
}

void TTwain32::SetScannerIndex(int32_t index)
{
    if (!FSourceManagerLoaded)
        return;
    BuildScannerList();
    if (index < -1 || index >= FScannerDevices.size())
        index = -1;
    if (index >= 0 && index == FScannerIndex)
        return;
    if (index >= 0)
        FDSID = FScannerDevices.at(index);
    FScannerIndex = index;
}

bool TTwain32::SelectDeviceDialog()
{
    return false;
}

bool TTwain32::Import(QImage &Bitmap)
{
    (void)Bitmap;
    return false;
}

void CreateTwain32(const QString &ProgName)
{
    if (!TheTwain32)
        TheTwain32 = std::make_unique<TTwain32>(ProgName);
}

void FreeTwain32()
{
    TheTwain32.reset();
}

TTwain32 *Twain32()
{
    return TheTwain32.get();
}

} // namespace opv
