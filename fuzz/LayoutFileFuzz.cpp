// A whole layout file as the program opens it: the frame with its version gates, the preview,
// the panel state, the pools and the document. Unreadable bytes give one message and leave the
// open document exactly as it was; a file that reads saves into one that reads back the same.
#include "FuzzSupport.h"

#include "app/LayoutDatei.h"
#include "base/MemoryStream.h"
#include "calendar/OPV_Feiertage.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Felder.h"
#include "document/LayoutKalender.h"
#include "fields/SeitenFelder.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

#include <memory>

using namespace opv;

namespace {

class TLayoutFuzzDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The program's one document with a grid on its first page, so that a refused file has
// something to keep.
struct TLayoutFuzzDokument
{
    TLayoutFuzzDokument()
        : Kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TLayoutFuzzDrucker>())
        , Felder(nullptr)
        , Datei(Kalender, Felder)
    {
        SetFeldLayout(&Kalender);
        SetAktFelder(&Felder);
    }
    QByteArray Bytes() const
    {
        TMemoryStream stream;
        Datei.Write(stream, false);
        return stream.Bytes();
    }
    TLayoutKalender Kalender;
    TFelder Felder;
    TLayoutDatei Datei;
};

int LayoutFuzzMeldungen = 0;

} // namespace

void opv::fuzz::PrepareTarget()
{
    CreateGPTextures();
    CreateStrukturen();
    RegisterFeldKalender();
    RegisterFeldText();
    // The page fields too, so that layouts holding them are read rather than refused.
    RegisterSeitenFelder();
    Feiertage().StandardFeiertageAlle();
    SetLayoutMeldungHook([](const TLayoutMeldung &) { ++LayoutFuzzMeldungen; });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Made once and never destroyed: the program-wide lists its fields unregister from at their
    // end are gone by the time static objects go.
    static TLayoutFuzzDokument &dokument = *new TLayoutFuzzDokument;
    dokument.Datei.NeuesLayout();
    const QByteArray vorher = dokument.Bytes();
    const QString datei = fuzz::WriteFile(QStringLiteral("fuzz.pvl"), fuzz::Bytes(data, size));
    LayoutFuzzMeldungen = 0;
    if (!dokument.Datei.ReadLayout(datei, false)) {
        OPV_FUZZ_CHECK(LayoutFuzzMeldungen == 1);
        OPV_FUZZ_CHECK(dokument.Bytes() == vorher);
        return 0;
    }
    OPV_FUZZ_CHECK(LayoutFuzzMeldungen == 0);
    const QByteArray gelesen = dokument.Bytes();
    const QString wieder = fuzz::WriteFile(QStringLiteral("wieder.pvl"), gelesen);
    OPV_FUZZ_CHECK(dokument.Datei.ReadLayout(wieder, false));
    OPV_FUZZ_CHECK(dokument.Bytes() == gelesen);
    return 0;
}
