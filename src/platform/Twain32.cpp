#include "platform/Twain32.h"

#include <sane/sane.h>

#include <memory>

namespace opv {

namespace {

std::unique_ptr<TTwain32> TheTwain32;

} // namespace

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
    FScannerIndex = -1;
    FScannerNames.clear();
}

QStringList TTwain32::ScannerNames()
{
    if (!LoadSourceManager())
        return {};
    const SANE_Device **devices = nullptr;
    FScannerNames.clear();
    if (sane_get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
        for (int i = 0; devices[i]; ++i)
            FScannerNames << QString::fromUtf8(devices[i]->name);
    }
    if (FScannerIndex >= FScannerNames.size())
        FScannerIndex = -1;
    return FScannerNames;
}

bool TTwain32::SelectScanner(int32_t index)
{
    if (index < -1 || index >= FScannerNames.size())
        return false;
    FScannerIndex = index;
    return true;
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
