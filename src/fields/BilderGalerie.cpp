#include "fields/BilderGalerie.h"

#include "base/MemoryStream.h"

#include <utility>

namespace opv {
namespace {

TGalerieHttp &HttpSlot()
{
    static TGalerieHttp http;
    return http;
}

} // namespace

void SetGalerieHttp(TGalerieHttp Http)
{
    HttpSlot() = std::move(Http);
}

const TGalerieHttp &GalerieHttp()
{
    return HttpSlot();
}

bool SelectGalleryPicture(std::unique_ptr<TMemoryStream> &BildStream,
                          QString &Thema,
                          QString &BildName)
{
    (void)BildStream;
    (void)Thema;
    (void)BildName;
    return false;
}

} // namespace opv
