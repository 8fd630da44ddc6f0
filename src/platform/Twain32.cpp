#include "platform/Twain32.h"

#include "platform/LaufzeitBibliothek.h"
#include "platform/SaneFrames.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace opv {

namespace {

std::unique_ptr<TTwain32> TheTwain32;

// The scanner library is loaded when a scanner is first looked for, not with the program: most
// runs never scan, and the library with the ones it needs takes its time to load. It is asked
// for by its run-time name only; where it is missing there is no scanner.
struct TSane
{
    decltype(&::sane_init) Init = nullptr;
    decltype(&::sane_exit) Exit = nullptr;
    decltype(&::sane_get_devices) GetDevices = nullptr;
    decltype(&::sane_open) Open = nullptr;
    decltype(&::sane_close) Close = nullptr;
    decltype(&::sane_get_option_descriptor) GetOptionDescriptor = nullptr;
    decltype(&::sane_control_option) ControlOption = nullptr;
    decltype(&::sane_get_parameters) GetParameters = nullptr;
    decltype(&::sane_start) Start = nullptr;
    decltype(&::sane_read) Read = nullptr;
    decltype(&::sane_cancel) Cancel = nullptr;
    decltype(&::sane_get_select_fd) GetSelectFd = nullptr;
};

const TSane *Sane()
{
    static const TSane *const geladen = []() -> const TSane * {
        TLaufzeitBibliothek bibliothek("libsane.so.1");
        static TSane sane;
        bibliothek.Hole(sane.Init, "sane_init");
        bibliothek.Hole(sane.Exit, "sane_exit");
        bibliothek.Hole(sane.GetDevices, "sane_get_devices");
        bibliothek.Hole(sane.Open, "sane_open");
        bibliothek.Hole(sane.Close, "sane_close");
        bibliothek.Hole(sane.GetOptionDescriptor, "sane_get_option_descriptor");
        bibliothek.Hole(sane.ControlOption, "sane_control_option");
        bibliothek.Hole(sane.GetParameters, "sane_get_parameters");
        bibliothek.Hole(sane.Start, "sane_start");
        bibliothek.Hole(sane.Read, "sane_read");
        bibliothek.Hole(sane.Cancel, "sane_cancel");
        bibliothek.Hole(sane.GetSelectFd, "sane_get_select_fd");
        return bibliothek.Vollstaendig() ? &sane : nullptr;
    }();
    return geladen;
}

// How much one read asks of the scanner: small enough for a lively progress bar.
constexpr SANE_Int ScanChunkBytes = 64 * 1024;
// A scan holds one frame, or three of a scanner that takes a pass per colour.
constexpr size_t MaxScanFrames = 3;

QString StatusError(const char *kind, const QString &place, int32_t saneStatus)
{
    return QStringLiteral("%1 Fehler in %2:\r%3")
        .arg(QString::fromLatin1(kind), place, TwainConditionText(SaneStatusCondition(saneStatus)));
}

// The scan options the dialog offers: the scan mode and the resolution of the device.
struct TScanOption
{
    SANE_Int Index = -1;
    const SANE_Option_Descriptor *Descriptor = nullptr;
};

TScanOption FindOption(SANE_Handle handle, const char *name)
{
    SANE_Int count = 0;
    const SANE_Option_Descriptor *first = Sane()->GetOptionDescriptor(handle, 0);
    if (!first || first->type != SANE_TYPE_INT
        || Sane()->ControlOption(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr)
            != SANE_STATUS_GOOD)
        return {};
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *descriptor = Sane()->GetOptionDescriptor(handle, i);
        if (descriptor && descriptor->name && qstrcmp(descriptor->name, name) == 0
            && SANE_OPTION_IS_ACTIVE(descriptor->cap) && SANE_OPTION_IS_SETTABLE(descriptor->cap))
            return {i, descriptor};
    }
    return {};
}

QStringList ModeChoices(const TScanOption &option)
{
    QStringList modes;
    if (option.Descriptor && option.Descriptor->type == SANE_TYPE_STRING
        && option.Descriptor->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const *mode = option.Descriptor->constraint.string_list;
             mode && *mode; ++mode)
            modes << QString::fromUtf8(*mode);
    return modes;
}

// The usual scan modes in the user's language; others as the device names them.
QString ModeCaption(const QString &mode)
{
    if (mode == QLatin1String(SANE_VALUE_SCAN_MODE_COLOR))
        return QStringLiteral("Farbe");
    if (mode == QLatin1String(SANE_VALUE_SCAN_MODE_GRAY))
        return QStringLiteral("Graustufen");
    if (mode == QLatin1String(SANE_VALUE_SCAN_MODE_LINEART))
        return QStringLiteral("Schwarzweiß");
    if (mode == QLatin1String(SANE_VALUE_SCAN_MODE_HALFTONE))
        return QStringLiteral("Raster");
    return mode;
}

QString CurrentMode(SANE_Handle handle, const TScanOption &option)
{
    if (!option.Descriptor || option.Descriptor->type != SANE_TYPE_STRING
        || option.Descriptor->size < 1)
        return {};
    QByteArray value(option.Descriptor->size, '\0');
    if (Sane()->ControlOption(handle, option.Index, SANE_ACTION_GET_VALUE, value.data(), nullptr)
        != SANE_STATUS_GOOD)
        return {};
    return QString::fromUtf8(value.constData());
}

double WordValue(const SANE_Option_Descriptor *descriptor, SANE_Word word)
{
    return descriptor->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

SANE_Word ToWord(const SANE_Option_Descriptor *descriptor, int32_t dpi)
{
    return descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : SANE_Word(dpi);
}

bool IsNumber(const TScanOption &option)
{
    return option.Descriptor
        && (option.Descriptor->type == SANE_TYPE_INT || option.Descriptor->type == SANE_TYPE_FIXED)
        && option.Descriptor->size == SANE_Int(sizeof(SANE_Word));
}

std::vector<int32_t> ResolutionChoices(const TScanOption &option)
{
    std::vector<int32_t> choices;
    if (!IsNumber(option))
        return choices;
    const SANE_Option_Descriptor *descriptor = option.Descriptor;
    if (descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST
        && descriptor->constraint.word_list) {
        const SANE_Word *list = descriptor->constraint.word_list;
        for (SANE_Word i = 1; i <= list[0] && i <= 1000; ++i) {
            const double dpi = WordValue(descriptor, list[i]);
            if (dpi >= 1 && dpi <= 100000)
                choices.push_back(int32_t(std::nearbyint(dpi)));
        }
    } else if (descriptor->constraint_type == SANE_CONSTRAINT_RANGE
               && descriptor->constraint.range) {
        const double low = WordValue(descriptor, descriptor->constraint.range->min);
        const double high = WordValue(descriptor, descriptor->constraint.range->max);
        for (const int32_t dpi : {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400})
            if (dpi >= low && dpi <= high)
                choices.push_back(dpi);
    }
    return choices;
}

int32_t CurrentResolution(SANE_Handle handle, const TScanOption &option)
{
    if (!IsNumber(option))
        return 0;
    SANE_Word word = 0;
    if (Sane()->ControlOption(handle, option.Index, SANE_ACTION_GET_VALUE, &word, nullptr)
        != SANE_STATUS_GOOD)
        return 0;
    return int32_t(std::nearbyint(WordValue(option.Descriptor, word)));
}

// What one scan brought: its frames, or the status it ended with.
struct TScanOutcome
{
    SANE_Status Status = SANE_STATUS_GOOD;
    QString Place;
    QString FrameError;
    bool Cancelled = false;
    std::vector<TScanFrame> Frames;
};

TScanFrameParams FrameParams(const SANE_Parameters &parameters)
{
    TScanFrameParams params;
    params.Format = int32_t(parameters.format);
    params.LastFrame = parameters.last_frame != SANE_FALSE;
    params.BytesPerLine = parameters.bytes_per_line;
    params.PixelsPerLine = parameters.pixels_per_line;
    params.Lines = parameters.lines;
    params.Depth = parameters.depth;
    return params;
}

// Waits until the device's descriptor has data or has ended; true at once without one. False when
// the scan was cancelled meanwhile.
bool WaitForData(SANE_Int selectFd, const std::atomic<bool> &cancel)
{
    if (selectFd < 0)
        return true;
    while (!cancel) {
        pollfd watched {selectFd, POLLIN, 0};
        // A short wait, so that a cancel is seen soon.
        const int ready = ::poll(&watched, 1, 50);
        if (ready != 0 && !(ready < 0 && errno == EINTR))
            return true;
    }
    return false;
}

// Reads all frames of one scan; runs on its own thread so that the dialog stays alive. The
// scanner library allows cancelling from another thread while a read waits.
void RunScan(SANE_Handle handle,
             const std::atomic<bool> &cancel,
             std::atomic<bool> &reading,
             const std::function<void(int64_t, int64_t)> &progress,
             TScanOutcome &outcome,
             int64_t maxBytes)
{
    std::vector<SANE_Byte> chunk(ScanChunkBytes);
    bool last = false;
    while (!last) {
        if (outcome.Frames.size() >= MaxScanFrames) {
            outcome.FrameError = QStringLiteral("Der Scanner lieferte eine ungültige Folge von "
                                                "Teilbildern.");
            break;
        }
        SANE_Status status = Sane()->Start(handle);
        if (cancel || status == SANE_STATUS_CANCELLED) {
            outcome.Cancelled = true;
            break;
        }
        if (status != SANE_STATUS_GOOD) {
            outcome.Status = status;
            outcome.Place = QStringLiteral("TTwain32.Start");
            break;
        }
        SANE_Parameters parameters {};
        status = Sane()->GetParameters(handle, &parameters);
        if (status != SANE_STATUS_GOOD) {
            outcome.Status = status;
            outcome.Place = QStringLiteral("TTwain32.Parameters");
            break;
        }
        TScanFrame frame;
        frame.Params = FrameParams(parameters);
        last = frame.Params.LastFrame;
        // Sizes are checked before anything is allocated; an unknown height grows under the cap.
        outcome.FrameError = CheckScanFrame(frame.Params, maxBytes);
        if (!outcome.FrameError.isEmpty())
            break;
        const bool threePass = frame.Params.Format >= sffRed;
        const int64_t frameBytes
            = frame.Params.Lines > 0 ? int64_t(frame.Params.BytesPerLine) * frame.Params.Lines : 0;
        if (frameBytes > 0)
            frame.Data.reserve(qsizetype(frameBytes));
        const int64_t total = frameBytes * (threePass ? 3 : 1);
        const int64_t before = threePass ? frameBytes * int64_t(outcome.Frames.size()) : 0;
        // A device that offers a file descriptor says through it when data is there: the read
        // then waits for the device's own reader to have delivered, and stays cancellable.
        SANE_Int selectFd = -1;
        if (Sane()->GetSelectFd(handle, &selectFd) != SANE_STATUS_GOOD)
            selectFd = -1;
        reading = true;
        for (;;) {
            if (!WaitForData(selectFd, cancel) || cancel)
                break;
            SANE_Int length = 0;
            status = Sane()->Read(handle, chunk.data(), ScanChunkBytes, &length);
            if (status != SANE_STATUS_GOOD)
                break;
            if (length < 0 || length > ScanChunkBytes) {
                status = SANE_STATUS_IO_ERROR;
                break;
            }
            // Bytes beyond the announced frame belong to nothing and are not kept.
            int64_t keep = length;
            if (frameBytes > 0)
                keep = std::min<int64_t>(keep, frameBytes - frame.Data.size());
            if (frame.Data.size() + keep > maxBytes) {
                outcome.FrameError = QStringLiteral("Das gescannte Bild ist zu groß für den "
                                                    "Arbeitsspeicher.");
                break;
            }
            frame.Data.append(reinterpret_cast<const char *>(chunk.data()), qsizetype(keep));
            if (progress)
                progress(before + frame.Data.size(), total);
        }
        reading = false;
        if (cancel || status == SANE_STATUS_CANCELLED) {
            outcome.Cancelled = true;
            break;
        }
        if (!outcome.FrameError.isEmpty())
            break;
        if (status != SANE_STATUS_EOF) {
            outcome.Status = status;
            outcome.Place = QStringLiteral("Native Transfer");
            break;
        }
        outcome.Frames.push_back(std::move(frame));
    }
    // Every scan ends with a cancel, also a complete one: it puts the device back to rest.
    Sane()->Cancel(handle);
}

// The scanner's dialogs open over the modal dialog that asked for them (the picture dialog), else
// over the main window.
QWidget *DialogParent(QWidget *mainWindow)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return mainWindow;
}

// The small dialog in which the user sets mode and resolution, starts the scan, watches its
// progress and may cancel it.
class TDlgScanner : public QDialog
{
public:
    TDlgScanner(QWidget *parent,
                SANE_Handle handle,
                const QString &productName,
                const QString &lastMode,
                int32_t lastResolution,
                int64_t maxBytes)
        : QDialog(parent)
        , FHandle(handle)
        , FMaxBytes(maxBytes)
    {
        setObjectName(QStringLiteral("DlgScanner"));
        setWindowTitle(QStringLiteral("Scannen"));
        setModal(true);

        FModeOption = FindOption(handle, SANE_NAME_SCAN_MODE);
        FResolutionOption = FindOption(handle, SANE_NAME_SCAN_RESOLUTION);

        auto *device = new QLabel(productName, this);
        device->setObjectName(QStringLiteral("LblScanner"));

        CBModus = new QComboBox(this);
        CBModus->setObjectName(QStringLiteral("CBModus"));
        for (const QString &mode : ModeChoices(FModeOption))
            CBModus->addItem(ModeCaption(mode), mode);
        const QString mode
            = CBModus->findData(lastMode) >= 0 ? lastMode : CurrentMode(handle, FModeOption);
        CBModus->setCurrentIndex(std::max(0, int(CBModus->findData(mode))));
        CBModus->setEnabled(CBModus->count() > 0);

        CBAufloesung = new QComboBox(this);
        CBAufloesung->setObjectName(QStringLiteral("CBAufloesung"));
        std::vector<int32_t> resolutions = ResolutionChoices(FResolutionOption);
        const int32_t current = CurrentResolution(handle, FResolutionOption);
        if (current > 0
            && std::find(resolutions.begin(), resolutions.end(), current) == resolutions.end()) {
            resolutions.push_back(current);
            std::sort(resolutions.begin(), resolutions.end());
        }
        for (const int32_t dpi : resolutions)
            CBAufloesung->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
        const int32_t wanted
            = CBAufloesung->findData(lastResolution) >= 0 ? lastResolution : current;
        CBAufloesung->setCurrentIndex(std::max(0, int(CBAufloesung->findData(wanted))));
        CBAufloesung->setEnabled(CBAufloesung->count() > 0);

        PBFortschritt = new QProgressBar(this);
        PBFortschritt->setObjectName(QStringLiteral("PBFortschritt"));
        PBFortschritt->setRange(0, 1000);
        PBFortschritt->setValue(0);

        BtnScannen = new QPushButton(QStringLiteral("Scannen"), this);
        BtnScannen->setObjectName(QStringLiteral("BtnScannen"));
        BtnScannen->setDefault(true);
        BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
        BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));

        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Scanner:"), device);
        form->addRow(QStringLiteral("Modus:"), CBModus);
        form->addRow(QStringLiteral("Auflösung:"), CBAufloesung);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(BtnScannen);
        buttons->addWidget(BtnAbbrechen);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(PBFortschritt);
        layout->addLayout(buttons);

        connect(BtnScannen, &QPushButton::clicked, this, [this] { StartScan(); });
        connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    }

    ~TDlgScanner() override { StopWorker(); }

    void reject() override
    {
        if (!FWorker.joinable()) {
            QDialog::reject();
            return;
        }
        // The scan is stopped first; the dialog closes once the reading thread has ended.
        FCloseWhenDone = true;
        BtnAbbrechen->setEnabled(false);
        RequestCancel();
    }

    const TScanOutcome &Outcome() const { return FOutcome; }
    QString ChosenMode() const { return CBModus->currentData().toString(); }
    int32_t ChosenResolution() const { return CBAufloesung->currentData().toInt(); }
    QString SetupError() const { return FSetupError; }
    QImage Picture() const { return FPicture; }

private:
    bool SetOptions()
    {
        SANE_Status status = SANE_STATUS_GOOD;
        if (FModeOption.Descriptor && CBModus->count() > 0) {
            QByteArray value = ChosenMode().toUtf8();
            value.resize(std::max<qsizetype>(value.size() + 1, FModeOption.Descriptor->size), '\0');
            status = Sane()->ControlOption(FHandle, FModeOption.Index, SANE_ACTION_SET_VALUE,
                                           value.data(), nullptr);
        }
        // Setting the mode may change the resolution option; it is looked up again.
        FResolutionOption = FindOption(FHandle, SANE_NAME_SCAN_RESOLUTION);
        if (status == SANE_STATUS_GOOD && IsNumber(FResolutionOption)
            && CBAufloesung->count() > 0) {
            SANE_Word word = ToWord(FResolutionOption.Descriptor, ChosenResolution());
            status = Sane()->ControlOption(FHandle, FResolutionOption.Index, SANE_ACTION_SET_VALUE,
                                           &word, nullptr);
        }
        if (status != SANE_STATUS_GOOD) {
            FSetupError = StatusError("DS", QStringLiteral("TTwain32.XferMech"), status);
            return false;
        }
        return true;
    }

    void StartScan()
    {
        if (FWorker.joinable())
            return;
        if (!SetOptions()) {
            QDialog::reject();
            return;
        }
        BtnScannen->setEnabled(false);
        CBModus->setEnabled(false);
        CBAufloesung->setEnabled(false);
        PBFortschritt->setRange(0, 0);
        auto progress = [this](int64_t done, int64_t total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { ShowProgress(done, total); }, Qt::QueuedConnection);
        };
        FWorker = std::thread([this, progress] {
            RunScan(FHandle, FCancel, FReading, progress, FOutcome, FMaxBytes);
            QMetaObject::invokeMethod(
                this, [this] { ScanEnded(); }, Qt::QueuedConnection);
        });
    }

    void ShowProgress(int64_t done, int64_t total)
    {
        if (total <= 0) {
            PBFortschritt->setRange(0, 0);
            return;
        }
        PBFortschritt->setRange(0, 1000);
        PBFortschritt->setValue(int(std::min<int64_t>(1000, done * 1000 / total)));
    }

    void RequestCancel()
    {
        FCancel = true;
        // A read that waits for the device comes back at once.
        if (FReading)
            Sane()->Cancel(FHandle);
    }

    void StopWorker()
    {
        if (!FWorker.joinable())
            return;
        RequestCancel();
        FWorker.join();
    }

    void ScanEnded()
    {
        FWorker.join();
        if (!FOutcome.Cancelled && FOutcome.Status == SANE_STATUS_GOOD
            && FOutcome.FrameError.isEmpty()) {
            QString error;
            FPicture = AssembleScanFrames(FOutcome.Frames, &error, FMaxBytes);
            FOutcome.Frames.clear();
            if (FPicture.isNull())
                FOutcome.FrameError = error;
        }
        if (!FPicture.isNull() && !FCloseWhenDone)
            accept();
        else
            QDialog::reject();
    }

    SANE_Handle FHandle;
    int64_t FMaxBytes;
    TScanOption FModeOption;
    TScanOption FResolutionOption;
    QComboBox *CBModus = nullptr;
    QComboBox *CBAufloesung = nullptr;
    QProgressBar *PBFortschritt = nullptr;
    QPushButton *BtnScannen = nullptr;
    QPushButton *BtnAbbrechen = nullptr;
    std::thread FWorker;
    std::atomic<bool> FCancel = false;
    std::atomic<bool> FReading = false;
    bool FCloseWhenDone = false;
    TScanOutcome FOutcome;
    QString FSetupError;
    QImage FPicture;
};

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
        return QStringLiteral("Unknown Condition %1").arg(ConditionCode, 4, 16, QLatin1Char('0'));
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
    FSourceManagerLoaded = Sane() && Sane()->Init(&version, nullptr) == SANE_STATUS_GOOD;
    return FSourceManagerLoaded;
}

void TTwain32::UnloadSourceManager()
{
    if (!FSourceManagerLoaded)
        return;
    Sane()->Exit();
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
    if (Sane()->GetDevices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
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
    if (!LoadSourceManager())
        return false;
    BuildScannerList();
    if (FScanners.isEmpty())
        return false;
    QInputDialog dialog(DialogParent(FMainWindow));
    dialog.setObjectName(QStringLiteral("DlgScannerWahl"));
    dialog.setWindowTitle(QStringLiteral("Scanner auswählen"));
    dialog.setLabelText(QStringLiteral("Quelle:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setComboBoxEditable(false);
    // Entries carry the device name as well, so that two scanners of one model stay apart.
    QStringList entries;
    for (qsizetype i = 0; i < FScanners.size(); ++i)
        entries << QStringLiteral("%1 (%2)").arg(FScanners.at(i), FScannerDevices.at(i));
    dialog.setComboBoxItems(entries);
    const qsizetype current = std::max<qsizetype>(0, FScannerDevices.indexOf(FDSID));
    dialog.setTextValue(entries.at(current));
    dialog.setOkButtonText(QStringLiteral("Auswählen"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return true;
    const qsizetype chosen = entries.indexOf(dialog.textValue());
    if (chosen < 0)
        return false;
    FDSID = FScannerDevices.at(chosen);
    FScannerIndex = -1;
    return true;
}

bool TTwain32::Import(QImage &Bitmap)
{
    if (!LoadSourceManager())
        return false;
    BuildScannerList();
    const auto fail = [this](const QString &message) {
        if (OnTransferAbort)
            OnTransferAbort();
        throw ETwainError(message);
    };
    if (FDSID.isEmpty())
        fail(
            QStringLiteral("DSM Fehler in TTwain32.OpenDS:\r%1").arg(TwainConditionText(twccNoDS)));
    SANE_Handle handle = nullptr;
    // Only names from the list of local devices are opened.
    const SANE_Status opened = Sane()->Open(FDSID.toUtf8().constData(), &handle);
    if (opened != SANE_STATUS_GOOD || !handle)
        fail(StatusError("DSM", QStringLiteral("TTwain32.OpenDS"),
                         opened == SANE_STATUS_GOOD ? SANE_STATUS_INVAL : opened));

    const qsizetype index = FScannerDevices.indexOf(FDSID);
    const QString product = index >= 0 ? FScanners.at(index) : FDSID;
    QImage picture;
    QString error;
    {
        TDlgScanner dialog(DialogParent(FMainWindow), handle, product, FLastMode, FLastResolution,
                           FMaxScanBytes);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        FLastMode = dialog.ChosenMode();
        FLastResolution = dialog.ChosenResolution();
        const TScanOutcome &outcome = dialog.Outcome();
        if (!dialog.SetupError().isEmpty())
            error = dialog.SetupError();
        else if (!outcome.Cancelled && outcome.Status != SANE_STATUS_GOOD)
            error = StatusError("DS", outcome.Place, outcome.Status);
        else if (!outcome.Cancelled && !outcome.FrameError.isEmpty())
            error = QStringLiteral("DS Fehler in Native Transfer:\r%1").arg(outcome.FrameError);
        else if (accepted)
            picture = dialog.Picture();
    }
    Sane()->Close(handle);
    if (!error.isEmpty())
        fail(error);
    if (picture.isNull()) {
        if (OnTransferAbort)
            OnTransferAbort();
        return false;
    }
    Bitmap = std::move(picture);
    if (OnTransferReady)
        OnTransferReady();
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
