// A print package as "Druckdatei laden ..." reads it: the head with its version gates, the font
// block, the place, every data collection, the zodiac settings, the picture pool, the document
// and its fields. A package that is refused leaves the open document and the program's data
// exactly as they were; one that reads gives a package that reads back into the same.
#include "FuzzSupport.h"

#include "app/LayoutDatei.h"
#include "app/OPV_DruckDatei.h"
#include "base/MemoryStream.h"
#include "calendar/OPV_Feiertage.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "fields/SeitenFelder.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

#include <QFont>
#include <QRawFont>

#include <cstdlib>
#include <memory>

using namespace opv;

namespace {

class TPaketFuzzDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

struct TPaketFuzzDokument
{
    TPaketFuzzDokument()
        : Kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TPaketFuzzDrucker>())
        , Felder(nullptr)
        , Datei(Kalender, Felder)
    {
        SetFeldLayout(&Kalender);
        SetAktFelder(&Felder);
    }
    // The document and the program's data as a package holds them.
    QByteArray Paket() const
    {
        TMemoryStream stream;
        DruckDateiErzeugen(stream, Datei);
        return stream.Bytes();
    }
    TLayoutKalender Kalender;
    TOPVFelder Felder;
    TLayoutDatei Datei;
};

} // namespace

void opv::fuzz::PrepareTarget()
{
    CreateGPTextures();
    CreateStrukturen();
    RegisterFeldKalender();
    RegisterFeldText();
    RegisterSeitenFelder();
    Feiertage().StandardFeiertageAlle();
    // libFuzzer leaves through exit(): the drawing layer's fonts must go before Qt's per-thread
    // font data, which is made with the first font and ended in reverse order of making. The
    // first font is made here, so the shutdown registered after it runs before that data goes.
    QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
    std::atexit([] { GdiplusShutdown(); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Made once and never destroyed: the program-wide lists its fields unregister from at their
    // end are gone by the time static objects go.
    static TPaketFuzzDokument &dokument = *new TPaketFuzzDokument;
    const QByteArray vorher = dokument.Paket();
    const TDruckDateiLesen gelesen = DruckDateiLesen(fuzz::Bytes(data, size), dokument.Datei);
    if (!gelesen.Gelesen) {
        OPV_FUZZ_CHECK(!gelesen.Grund.isEmpty());
        OPV_FUZZ_CHECK(dokument.Paket() == vorher);
        return 0;
    }
    const QByteArray paket = dokument.Paket();
    OPV_FUZZ_CHECK(DruckDateiLesen(paket, dokument.Datei).Gelesen);
    OPV_FUZZ_CHECK(dokument.Paket() == paket);
    DatenVorDruckdateiZurueck();
    return 0;
}
