// Photos on the page, on one core: a 6000 x 4000 JPEG taken into a picture field and shown at 100 %
// zoom against Qt's plain decode of it; the saved twelve-photo calendar opened and its first month
// shown against a plain decode of one of its masters; the same calendar with twelve camera photos
// of 4000 x 3000 against plain decodes of its photos; a month change once every month was shown.
#include "app/FotoVorlage.h"
#include "app/LayoutDatei.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "fields/FeldBild.h"
#include "fields/SeitenFelder.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/Strukturen.h"
#include "pictures/BildInfo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// 100 % zoom: a tenth of a millimetre at 96 dots per inch.
constexpr float BildBenchPixelProEinheit = 96.0f / 254.0f;

class TBildBenchDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poPortrait; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The large photo, made once: one of the template's landscapes at 6000 x 4000 pixels.
const QString &GrossesFoto()
{
    static QTemporaryDir ordner;
    static const QString pfad = [] {
        const QString datei = ordner.filePath(QStringLiteral("Foto 6000x4000.jpg"));
        QFile f(datei);
        if (f.open(QIODevice::WriteOnly))
            f.write(VorlagenFotoJpeg(7, 6000, 4000));
        return datei;
    }();
    return pfad;
}

// A surface of W x H sheet units at 100 % zoom.
struct TBildBenchAnsicht
{
    TBildBenchAnsicht(float W, float H)
        : bild(int(W * BildBenchPixelProEinheit) + 1, int(H * BildBenchPixelProEinheit) + 1,
               QImage::Format_ARGB32_Premultiplied)
    {
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(3780);
    }
    template<typename F> void Male(F &&Maler)
    {
        bild.fill(Qt::white);
        QPainter painter(&bild);
        TMyGraphics g(&painter, false, false);
        g.SetPageUnit(UnitMillimeter);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        Maler(g);
    }
    QImage bild;
};

// The baseline: Qt decodes the 6000 x 4000 JPEG.
void PicturePlainDecode6000(benchmark::State &state)
{
    const QString &datei = GrossesFoto();
    for (auto _ : state) {
        QImage bild(datei);
        if (bild.width() != 6000)
            state.SkipWithError("the photo did not decode");
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(PicturePlainDecode6000)->Unit(benchmark::kMillisecond);

// Goal: at most 3 x PicturePlainDecode6000. The photo taken into a new picture field of
// 190 x 127 mm and shown at 100 % zoom; the field and its pool entries go at the end of each run.
void PictureFieldTakeAndShow(benchmark::State &state)
{
    const QString &datei = GrossesFoto();
    TBildBenchAnsicht ansicht(1900, 1267);
    for (auto _ : state) {
        TFeldBild feld(nullptr, nullptr, 0, 0);
        if (!feld.LoadFromFile(datei)) {
            state.SkipWithError("the photo was not taken");
            return;
        }
        ansicht.Male([&](TMyGraphics &g) { feld.PaintBild(&g, TGPRectF {0, 0, 1900, 1267}, 0); });
        benchmark::DoNotOptimize(ansicht.bild.constBits());
    }
}
BENCHMARK(PictureFieldTakeAndShow)->Unit(benchmark::kMillisecond);

// The photo calendar with photos of the given size saved once, with its file size.
struct TFotoKalenderDatei
{
    TFotoKalenderDatei(int32_t FotoBreite, int32_t FotoHoehe)
    {
        CreateGPTextures();
        CreateStrukturen();
        RegisterFeldKalender();
        RegisterFeldText();
        RegisterSeitenFelder();
        Optionen().BackupFile = false;
        Optionen().RootPath = ordner.path() + QStringLiteral("/");
        TLayoutKalender kalender(nullptr, kfDIN_A4_Hochformat,
                                 std::make_shared<TBildBenchDrucker>());
        TOPVFelder felder(nullptr);
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
        BaueFotoKalenderVorlage(kalender, felder, FotoBreite, FotoHoehe);
        TLayoutDatei layout(kalender, felder);
        // The writer adds the extension.
        ok = layout.SaveLayout(ordner.filePath(QStringLiteral("Fotokalender")));
        pfad = ordner.filePath(QStringLiteral("Fotokalender.pvl"));
        layout.ClearLayout();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        bytes = QFileInfo(pfad).size();
    }
    QTemporaryDir ordner;
    QString pfad;
    qint64 bytes = 0;
    bool ok = false;
};

TFotoKalenderDatei &FotoKalender()
{
    static TFotoKalenderDatei datei(VorlagenFotoBreite, VorlagenFotoHoehe);
    return datei;
}

// Photos as a camera takes them.
constexpr int32_t KameraBreite = 4000;
constexpr int32_t KameraHoehe = 3000;

TFotoKalenderDatei &KameraKalender()
{
    static TFotoKalenderDatei datei(KameraBreite, KameraHoehe);
    return datei;
}

// The opened calendar with its month page painted for a month at 100 % zoom.
struct TFotoKalenderOffen
{
    TFotoKalenderOffen()
        : kalender(nullptr, kfUnbekannt, std::make_shared<TBildBenchDrucker>())
        , felder(nullptr)
        , ansicht(2100, 2970)
    {
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
    }
    ~TFotoKalenderOffen()
    {
        layout.ClearLayout();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }
    bool Oeffne(const TFotoKalenderDatei &Datei)
    {
        SetLayoutMeldungHook([this](const TLayoutMeldung &M) { meldung = M.Text; });
        const bool ok = layout.ReadLayout(Datei.pfad, false);
        SetLayoutMeldungHook({});
        return ok;
    }
    void Zeige(int32_t Monat)
    {
        SetMonthYear(Monat, 2027, 0);
        TKalenderSeite *seite = kalender.GetKalenderSeite(0);
        ansicht.Male([&](TMyGraphics &g) { seite->Layers()->Paint(&g); });
        benchmark::DoNotOptimize(ansicht.bild.constBits());
    }

    TLayoutKalender kalender;
    TOPVFelder felder;
    TLayoutDatei layout {kalender, felder};
    TBildBenchAnsicht ansicht;
    QString meldung;
};

// The baseline of opening: Qt decodes one of the calendar's 3000 x 2000 masters.
void PicturePlainDecodeMaster(benchmark::State &state)
{
    const QByteArray jpeg = VorlagenFotoJpeg(1);
    for (auto _ : state) {
        QImage bild = QImage::fromData(jpeg);
        if (bild.width() != VorlagenFotoBreite)
            state.SkipWithError("the master did not decode");
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(PicturePlainDecodeMaster)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The saved calendar opened through the layout file and its first month painted as the page
// view paints it; the counter gives the file's bytes per photo. Time and CPU count every thread
// of the process (Qt's raster engine hands parts of large fills to its pool).
void OeffneErstenMonat(benchmark::State &state, const TFotoKalenderDatei &Datei)
{
    if (!Datei.ok) {
        state.SkipWithError("the calendar did not save");
        return;
    }
    for (auto _ : state) {
        auto offen = std::make_unique<TFotoKalenderOffen>();
        if (!offen->Oeffne(Datei)) {
            state.SkipWithError(
                ("the calendar did not open: " + offen->meldung).toStdString().c_str());
            return;
        }
        offen->Zeige(1);
        // Closing is not part of opening.
        state.PauseTiming();
        offen.reset();
        state.ResumeTiming();
    }
    state.counters["BytesProFoto"] = double(Datei.bytes) / 12;
}

// Goal: at most 1.3 x PicturePlainDecodeMaster. The saved twelve-photo calendar opened and its
// first month shown.
void PhotoCalendarOpenFirstMonth(benchmark::State &state)
{
    OeffneErstenMonat(state, FotoKalender());
}
BENCHMARK(PhotoCalendarOpenFirstMonth)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The twelve photos of the camera calendar as JPEG bytes, made once.
const std::vector<QByteArray> &KameraFotos()
{
    static const std::vector<QByteArray> fotos = [] {
        std::vector<QByteArray> liste;
        for (int32_t monat = 1; monat <= 12; ++monat)
            liste.push_back(VorlagenFotoJpeg(monat, KameraBreite, KameraHoehe));
        return liste;
    }();
    return fotos;
}

// Qt decodes one photo into Bild. The picture's memory is kept from one decode to the next (and
// made before the runs), as a program decoding photo after photo keeps it: 48 MB of fresh pixels
// each time cost more in page faults than the decoding on some virtual machines, and the
// yardstick is the decoder's work.
bool DekodiereKameraFoto(const QByteArray &Jpeg, QImage &Bild)
{
    QBuffer puffer;
    puffer.setData(Jpeg);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    if (!leser.read(&Bild))
        return false;
    benchmark::DoNotOptimize(Bild.constBits());
    return Bild.width() == KameraBreite;
}

// A yardstick: Qt decodes all twelve camera photos of the calendar.
void PicturePlainDecodeCameraTwelve(benchmark::State &state)
{
    const std::vector<QByteArray> &fotos = KameraFotos();
    QImage bild;
    DekodiereKameraFoto(fotos.front(), bild);
    for (auto _ : state)
        for (const QByteArray &jpeg : fotos)
            if (!DekodiereKameraFoto(jpeg, bild))
                state.SkipWithError("a photo did not decode");
}
BENCHMARK(PicturePlainDecodeCameraTwelve)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The yardstick of the goal: Qt decodes the camera photo the first month shows.
void PicturePlainDecodeCameraShown(benchmark::State &state)
{
    const QByteArray &januar = KameraFotos().front();
    QImage bild;
    DekodiereKameraFoto(januar, bild);
    for (auto _ : state)
        if (!DekodiereKameraFoto(januar, bild))
            state.SkipWithError("the photo did not decode");
}
BENCHMARK(PicturePlainDecodeCameraShown)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Goal: at most 1.3 x PicturePlainDecodeCameraShown. The saved calendar of twelve camera photos
// opened and its first month shown.
void CameraCalendarOpenFirstMonth(benchmark::State &state)
{
    OeffneErstenMonat(state, KameraKalender());
}
BENCHMARK(CameraCalendarOpenFirstMonth)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Goal: under 30 ms. Each run shows the next month, once every month was shown.
void PhotoCalendarMonthChange(benchmark::State &state)
{
    if (!FotoKalender().ok) {
        state.SkipWithError("the calendar did not save");
        return;
    }
    TFotoKalenderOffen offen;
    if (!offen.Oeffne(FotoKalender())) {
        state.SkipWithError(("the calendar did not open: " + offen.meldung).toStdString().c_str());
        return;
    }
    for (int32_t monat = 1; monat <= 12; ++monat)
        offen.Zeige(monat);
    int32_t monat = 0;
    for (auto _ : state) {
        offen.Zeige(monat % 12 + 1);
        ++monat;
    }
}
BENCHMARK(PhotoCalendarMonthChange)->Unit(benchmark::kMillisecond);

} // namespace
