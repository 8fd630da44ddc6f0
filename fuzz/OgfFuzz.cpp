// The own picture format: the format's reader (first byte 0; what it reads must save and read back
// to the same picture) and Qt's reader finding the format by content (any other first byte).
#include "FuzzSupport.h"

#include "pictures/OgfStuff.h"
#include "pictures/PictureFormats.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

using namespace opv;

namespace {

// Pictures of a few megabytes keep the fuzzer fast; the cap's own handling is the same.
constexpr qint64 FuzzInflateCap = qint64(16) << 20;

} // namespace

void opv::fuzz::PrepareTarget()
{
    RegisterPictureFormats();
    // Qt's readers, ours among them, then refuse anything larger.
    QImageReader::setAllocationLimit(int(FuzzInflateCap >> 20));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    QBuffer buffer;
    buffer.setData(choice.Rest);
    buffer.open(QIODevice::ReadOnly);
    if (choice.Which == 0) {
        fuzz::Refusable([&] {
            TOGFImage ogf;
            ogf.LoadFromStream(buffer, FuzzInflateCap);
            QBuffer saved;
            saved.open(QIODevice::WriteOnly);
            ogf.SaveToStream(saved);
            saved.close();
            saved.open(QIODevice::ReadOnly);
            TOGFImage again;
            again.LoadFromStream(saved);
            OPV_FUZZ_CHECK(again.Version() == ogf.Version());
            OPV_FUZZ_CHECK(again.Copyright() == ogf.Copyright());
            OPV_FUZZ_CHECK(again.Image().convertToFormat(QImage::Format_ARGB32)
                           == ogf.Image().convertToFormat(QImage::Format_ARGB32));
        });
        return 0;
    }
    QImageReader reader(&buffer);
    reader.read();
    return 0;
}
