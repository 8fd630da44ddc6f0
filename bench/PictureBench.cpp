// Photos on the page, on one core: a 6000 x 4000 JPEG taken into a picture field and shown at 100 %
// zoom against Qt's plain decode of it; the saved twelve-photo calendar opened and its first month
// shown against a plain decode of one of its masters; a month change once every month was shown.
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

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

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

// The photo calendar saved once, with its file size.
struct TFotoKalenderDatei
{
    TFotoKalenderDatei()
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
        BaueFotoKalenderVorlage(kalender, felder);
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
    static TFotoKalenderDatei datei;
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
    bool Oeffne()
    {
        SetLayoutMeldungHook([this](const TLayoutMeldung &M) { meldung = M.Text; });
        const bool ok = layout.ReadLayout(FotoKalender().pfad, false);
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
BENCHMARK(PicturePlainDecodeMaster)->Unit(benchmark::kMillisecond);

// Goal: at most 1.3 x PicturePlainDecodeMaster. The saved twelve-photo calendar opened and its
// first month shown; the counter gives the file's bytes per photo.
void PhotoCalendarOpenFirstMonth(benchmark::State &state)
{
    if (!FotoKalender().ok) {
        state.SkipWithError("the calendar did not save");
        return;
    }
    for (auto _ : state) {
        auto offen = std::make_unique<TFotoKalenderOffen>();
        if (!offen->Oeffne()) {
            state.SkipWithError(("the calendar did not open: " + offen->meldung).toStdString().c_str());
            return;
        }
        offen->Zeige(1);
        // Closing is not part of opening.
        state.PauseTiming();
        offen.reset();
        state.ResumeTiming();
    }
    state.counters["BytesProFoto"] = double(FotoKalender().bytes) / 12;
}
BENCHMARK(PhotoCalendarOpenFirstMonth)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goal: under 30 ms. Each run shows the next month, once every month was shown.
void PhotoCalendarMonthChange(benchmark::State &state)
{
    if (!FotoKalender().ok) {
        state.SkipWithError("the calendar did not save");
        return;
    }
    TFotoKalenderOffen offen;
    if (!offen.Oeffne()) {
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
