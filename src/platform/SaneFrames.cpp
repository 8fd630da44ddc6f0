#include "platform/SaneFrames.h"

namespace opv {

QString CheckScanFrame(const TScanFrameParams &Params, int64_t MaxBytes)
{
    (void)Params;
    (void)MaxBytes;
    return {};
}

QImage AssembleScanFrames(const std::vector<TScanFrame> &Frames, QString *Error, int64_t MaxBytes)
{
    (void)Frames;
    (void)MaxBytes;
    if (Error)
        Error->clear();
    return {};
}

} // namespace opv
