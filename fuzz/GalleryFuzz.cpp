// The online gallery's downloads: the index as the HTTP client hands it over (inflated), and a
// picture container as it comes from the server (enciphered and deflated), or, for bytes that
// reach deeper, the container's values packed by the target itself. Whatever the server sends,
// the gallery keeps within its caps and builds no address outside its folder.
#include "FuzzSupport.h"

#include "base/CryptStuff.h"
#include "base/MemoryStream.h"
#include "base/ZipCompress.h"
#include "fields/BilderGalerie.h"
#include "fields/Ogf2Stuff.h"

using namespace opv;

namespace {

QByteArray IndexBytes;

} // namespace

void opv::fuzz::PrepareTarget()
{
    SetGalerieHttp({[] { return true; }, [](const QString &, TMemoryStream &) { return false; },
                    [](const QString &, TMemoryStream &stream) {
                        stream.SetBytes(IndexBytes);
                        return true;
                    }});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    if (choice.Which & 1) {
        TMemoryStream download(choice.Rest);
        if (choice.Which & 2) {
            download.SetBytes(DeflateBuffer(choice.Rest));
            TCryptClass(CipherSettings().GalleryPassword).CryptMemoryStream(download);
        }
        TMemoryStream bild(QByteArrayLiteral("vorher"));
        const TOgfErrorCode code = UnpackOgfStream(download, bild);
        OPV_FUZZ_CHECK(code == hecOK || bild.Bytes() == QByteArrayLiteral("vorher"));
        OPV_FUZZ_CHECK(bild.Size() <= MaxGalerieBildBytes);
        return 0;
    }
    IndexBytes = choice.Rest;
    TBilderInfos infos;
    OPV_FUZZ_CHECK(infos.Count() <= MaxGalerieThemen);
    int64_t bilder = 0;
    for (int32_t i = 0; i < infos.Count(); ++i) {
        const TBilderThema *thema = infos.Thema(i);
        OPV_FUZZ_CHECK(IstGalerieOrdner(thema->Dir().chopped(1)));
        OPV_FUZZ_CHECK(thema->Count() <= MaxGalerieBilderJeThema);
        bilder += thema->Count();
        for (int32_t b = 0; b < thema->Count(); ++b) {
            OPV_FUZZ_CHECK(thema->Bild(b)->Name().size() == 9);
            OPV_FUZZ_CHECK(b == 0 || thema->Bild(b - 1)->BildNr() <= thema->Bild(b)->BildNr());
        }
    }
    OPV_FUZZ_CHECK(bilder <= MaxGalerieBilder);
    QStringList zeilen;
    infos.FillStrings(zeilen);
    OPV_FUZZ_CHECK(zeilen.size() == infos.Count());
    return 0;
}
