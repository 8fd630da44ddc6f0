// Barcode fields of every type as pictures at 600 dpi and on an A4 page printed to PDF by the
// print engine, each symbol read back by another maker's decoder (zbar) or, for standard 2 of 5
// which zbar does not read, compared with another maker's module table (zint). Written to the
// artifacts folder when one is asked for (make artifacts), checked either way.
#include "fields/OPV_FeldStrichcode.h"

#include "BarcodeLeser.h"
#include "ShapeFieldsTestSupport.h"
#include "base/ProgIdentity.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "output/OPV_Drucken.h"
#include "output/PdfDrucker.h"
#include "support/BarcodeMuster.h"
#include "support/Colours.h"
#include "support/PdfWords.h"
#include "support/PrivateCups.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace opv {
namespace barcodes_artifact {

using test::TGelesenerCode;

constexpr int Dpi = 600;
// Pixels per sheet unit (a tenth of a millimetre).
constexpr double Skala = Dpi / 254.0;
// White round each symbol's field.
constexpr float Rand = 100;

using TMuster = test::TBarcodeMuster;

const std::vector<TMuster> &Muster()
{
    return test::BarcodeMuster();
}

// The three fields of errors.png: a wrong check digit, an EAN-13 field too narrow, a space in a
// 2 of 5 code.
const std::vector<TMuster> &Fehler()
{
    static const std::vector<TMuster> fehler {
        {"errors", btEAN13, "4006381333932", 70, 55},
        {"errors", btEAN13, "4006381333931", 31, 55},
        {"errors", bt2of5N, "12 45", 70, 30},
    };
    return fehler;
}

// A field of the sample with default values otherwise, placed in Bereich at X, Y (sheet units).
std::unique_ptr<TFeldStrichcode> Feld(const TMuster &M, TLayoutBereich *Bereich, float X, float Y)
{
    auto feld = std::make_unique<TFeldStrichcode>(Bereich, nullptr, X, Y);
    feld->SetBereich(Bereich);
    feld->SetPosX(X);
    feld->SetPosY(Y);
    feld->SetWidth(M.Breite * 10);
    feld->SetHeight(M.Hoehe * 10);
    feld->SetBarcodeType(M.Typ);
    feld->SetText(QString::fromLatin1(M.Text));
    feld->SetOhneTrenner(QString::fromLatin1(M.OhneTrenner));
    feld->SetFldAngle(M.Winkel);
    feld->CalcRects();
    return feld;
}

// The sheet rectangle a field covers, turned or not.
TGPRectF Deckung(const TFeldBasis &Feld)
{
    const TGPRectF &r = Feld.WinRect();
    const bool quer = std::lround(std::abs(Feld.FldAngle())) % 180 == 90;
    const float w = quer ? r.Height : r.Width, h = quer ? r.Width : r.Height;
    return TGPRectF {r.X + r.Width / 2 - w / 2, r.Y + r.Height / 2 - h / 2, w, h};
}

// The fields painted as printing paints them at 600 dpi, with 10 mm of white round all of them.
QImage Male(const std::vector<TFeldStrichcode *> &Felder)
{
    TGPRectF alle = Deckung(*Felder.front());
    for (const TFeldStrichcode *feld : Felder) {
        const TGPRectF d = Deckung(*feld);
        const float r = std::max(alle.X + alle.Width, d.X + d.Width);
        const float u = std::max(alle.Y + alle.Height, d.Y + d.Height);
        alle.X = std::min(alle.X, d.X);
        alle.Y = std::min(alle.Y, d.Y);
        alle.Width = r - alle.X;
        alle.Height = u - alle.Y;
    }
    QImage bild(int(std::lround((alle.Width + 2 * Rand) * Skala)),
                int(std::lround((alle.Height + 2 * Rand) * Skala)), QImage::Format_RGB32);
    // Painted like a picture of a pixel per unit (fonts take their size from the surface's
    // resolution) and scaled; the file then says its real resolution.
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    bild.fill(Qt::white);
    const bool ausgabe = AusgabeAktiv();
    SetAusgabeAktiv(true);
    {
        QPainter painter(&bild);
        TMyGraphics g(&painter, false, true);
        g.ScaleTransform(float(Skala), float(Skala));
        g.TranslateTransform(Rand - alle.X, Rand - alle.Y);
        for (TFeldStrichcode *feld : Felder)
            feld->Paint(&g);
    }
    SetAusgabeAktiv(ausgabe);
    bild.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
    bild.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
    return bild;
}

bool HatRot(const QImage &Bild)
{
    for (int y = 0; y < Bild.height(); y += 2)
        for (int x = 0; x < Bild.width(); x += 2)
            if (Bild.pixel(x, y) == test::Red)
                return true;
    return false;
}

// Checks the picture of one sample: its symbol decodes, or for standard 2 of 5 its module row
// equals zint's.
void PruefeSymbol(const TMuster &M, const QImage &Bild, const TFeldStrichcode &Feld)
{
    if (M.ZbarTyp) {
        EXPECT_EQ(test::LeseStrichcodes(Bild),
                  (std::vector<TGelesenerCode> {
                      {QString::fromLatin1(M.ZbarTyp), QString::fromLatin1(M.ZbarDaten)}}))
            << M.Datei;
        return;
    }
    // Standard 2 of 5: (14 n + 19) modules across the margin rectangle, no quiet zone.
    const double breite = Feld.Width() - 2 * Feld.HorzAbstand();
    const double modul = breite / double(14 * Feld.Code().size() + 19) * Skala;
    const QString zint = test::ModulFolge2of5Zint(Feld.Code());
    ASSERT_FALSE(zint.isEmpty());
    EXPECT_EQ(test::ModulFolgeAusZeile(Bild, Bild.height() / 2, modul), zint) << M.Datei;
}

class BarcodesArtifact : public ::testing::Test
{
protected:
    void SetUp() override { SetFeldLayout(&test::FlaechenLayout()); }
    void TearDown() override { SetFeldLayout(nullptr); }
};

TEST_F(BarcodesArtifact, EverySymbologyAsAPictureAt600DpiDecodes)
{
    const QString ordner = test::ArtifactsFolder();
    QString barcodes;
    if (!ordner.isEmpty()) {
        barcodes = QDir(ordner).filePath(QStringLiteral("barcodes"));
        ASSERT_TRUE(QDir().mkpath(barcodes));
    }
    for (const TMuster &m : Muster()) {
        const auto feld = Feld(m, test::Flaeche(), 0, 0);
        const QImage bild = Male({feld.get()});
        const QSizeF mm = m.Winkel != 0 ? QSizeF(m.Hoehe, m.Breite) : QSizeF(m.Breite, m.Hoehe);
        EXPECT_EQ(bild.size(),
                  QSize(int(std::lround((mm.width() + 20) * Dpi / 25.4)),
                        int(std::lround((mm.height() + 20) * Dpi / 25.4))))
            << m.Datei;
        PruefeSymbol(m, bild, *feld);
        EXPECT_FALSE(HatRot(bild)) << m.Datei;
        if (!barcodes.isEmpty()) {
            EXPECT_TRUE(bild.save(
                QDir(barcodes).filePath(QString::fromLatin1(m.Datei) + QStringLiteral(".png"))));
        }
    }
    // The error pictures side by side, 10 mm apart: nothing to read, red crosses.
    std::vector<std::unique_ptr<TFeldStrichcode>> felder;
    std::vector<TFeldStrichcode *> zeiger;
    float x = 0;
    for (const TMuster &m : Fehler()) {
        felder.push_back(Feld(m, test::Flaeche(), x, 0));
        zeiger.push_back(felder.back().get());
        x += m.Breite * 10 + 100;
    }
    const QImage fehler = Male(zeiger);
    EXPECT_TRUE(test::LeseStrichcodes(fehler).empty());
    for (const TFeldStrichcode *feld : zeiger) {
        const TGPRectF r = feld->WinRect();
        const QImage teil = fehler.copy(int((r.X + Rand) * Skala), int((r.Y + Rand) * Skala),
                                        int(r.Width * Skala), int(r.Height * Skala));
        EXPECT_TRUE(HatRot(teil)) << feld->Text().toStdString();
    }
    if (!barcodes.isEmpty()) {
        EXPECT_TRUE(fehler.save(QDir(barcodes).filePath(QStringLiteral("errors.png"))));
    }
}

// ----- the PDF -----

class TBarcodeKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The fields on an A4 sheet across, in four columns 72 mm apart, 4 mm between the rows.
struct TPlatz
{
    const TMuster *Muster;
    float X, Y; // millimetres from the sheet's top left
};

std::vector<TPlatz> Plaetze()
{
    const std::vector<TMuster> &m = Muster();
    const std::vector<TMuster> &f = Fehler();
    const std::vector<std::vector<const TMuster *>> spalten {
        {&m[0], &m[1], &m[2], &m[3]},
        {&m[4], &m[5], &m[6], &m[7], &m[8], &m[9]},
        {&m[10], &m[11], &f[0], &f[2]},
        {&f[1]},
    };
    std::vector<TPlatz> plaetze;
    for (size_t s = 0; s < spalten.size(); ++s) {
        float y = 5;
        for (const TMuster *muster : spalten[s]) {
            const bool quer = muster->Winkel != 0;
            const float w = quer ? muster->Hoehe : muster->Breite;
            const float h = quer ? muster->Breite : muster->Hoehe;
            // A turned field keeps its centre: its unturned corner lies off its covered one.
            plaetze.push_back({muster, 5 + 72 * float(s) + w / 2 - muster->Breite / 2,
                               y + h / 2 - muster->Hoehe / 2});
            y += h + 4;
        }
    }
    return plaetze;
}

TEST(BarcodesPdfArtifact, TheFieldsPrintedOnAnA4PageAsVectorsDecodeAndHoldTheirTexts)
{
    RegisterFeldStrichcode();
    const TCurrentDate altDatum = CurrentDate();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    auto kalDrucker = std::make_shared<TBarcodeKalDrucker>();
    TLayoutKalender layout(nullptr, kfDIN_A4_Querformat, kalDrucker);
    TFelder felder(nullptr);
    SetFeldLayout(&layout);
    SetAktFelder(&felder);
    TKalenderZeitraum &zeitraum = layout.Zeitraum();
    zeitraum.FAnfangJahr = 2027;
    zeitraum.FAnfangMonat = 1;
    zeitraum.FZeitraumMonate = 1;
    zeitraum.UpdateKalenderEnde();
    zeitraum.FDruStartJahr = 2027;
    zeitraum.FDruStartMonat = 1;
    zeitraum.FDruEndeJahr = 2027;
    zeitraum.FDruEndeMonat = 1;
    TKalenderSeite *seite = layout.GetKalenderSeite(0);
    ASSERT_NE(seite, nullptr);
    TLayoutBereich *bereich = seite->Bereich1();
    TLayers *layers = seite->Layers();
    TLayer *layer = layers->Count() > 0 ? layers->GetLayer(0)
                                        : layers->AddNewLayer(1, QStringLiteral("Standard"));
    struct TGedruckt
    {
        const TMuster *Muster;
        TFeldStrichcode *Feld;
    };
    std::vector<TGedruckt> gedruckt;
    for (const TPlatz &p : Plaetze()) {
        auto feld = Feld(*p.Muster, bereich, p.X * 10 - bereich->FPaintRect.X,
                         p.Y * 10 - bereich->FPaintRect.Y);
        feld->EndChanging();
        auto *roh = static_cast<TFeldStrichcode *>(felder.Add(std::move(feld)));
        layer->AddFeld(roh);
        gedruckt.push_back({p.Muster, roh});
    }

    const QString pdf = tmp.filePath(QStringLiteral("barcodes.pdf"));
    auto auftraege = std::make_shared<TPdfAuftraege>();
    {
        TPrinter drucker(std::make_unique<TPdfPrintBackend>(pdf, auftraege, false));
        drucker.SetScaling(cscMM10);
        drucker.SetSheetSize(ssDIN_A4);
        drucker.SetOrientation(poLandscape);
        TDruckDialogWerte werte;
        werte.FMitTitelseite = false;
        werte.FMitSonderseite = false;
        DruckeKalender({layout, drucker, werte, {}, {}, {}, {}});
    }
    ASSERT_EQ(auftraege->size(), 1u);
    ASSERT_TRUE((*auftraege)[0].Fertig);

    // Vectors: the file holds no raster picture.
    QString bilder;
    ASSERT_TRUE(test::RunTool(test::FindTool("pdfimages"), {QStringLiteral("-list"), pdf}, bilder));
    EXPECT_EQ(bilder.count(QLatin1Char('\n')), 2) << bilder.toStdString() << "only the heading";

    // The texts of the error pictures and the EAN digits.
    const QString text = test::PdfText(pdf);
    for (const char *teil : {"Falscher Code:", "Mind. Breite: 29,8 mm", "GS1-128 nicht erlaubt!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    const std::vector<test::PdfWord> woerter = test::PdfWords(pdf, 254.0 / 72.0);
    for (const TGedruckt &g : gedruckt) {
        if (g.Muster->Typ != btEAN13 && g.Muster->Typ != btEAN8)
            continue;
        if (g.Muster->Winkel != 0 || !g.Muster->ZbarDaten)
            continue;
        const TGPRectF &r = g.Feld->WinRect();
        const QRectF feld(r.X, r.Y, r.Width, r.Height);
        QString ziffern;
        for (const test::PdfWord &w : woerter)
            if (feld.contains(w.Box.center()))
                ziffern += w.Text;
        EXPECT_EQ(ziffern, QString::fromLatin1(g.Muster->ZbarDaten)) << g.Muster->Datei;
    }

    // Rasterised at 600 dpi, every symbol reads back from its place on the sheet; the sheet is
    // larger than Qt reads by default.
    const int grenze = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(512);
    const QImage blatt = test::PdfPicture(pdf, Dpi, QSize(int(2970 * Skala), int(2100 * Skala)));
    QImageReader::setAllocationLimit(grenze);
    ASSERT_FALSE(blatt.isNull());
    for (const TGedruckt &g : gedruckt) {
        const TGPRectF d = Deckung(*g.Feld);
        const QImage teil = blatt.copy(int((d.X - 20) * Skala), int((d.Y - 20) * Skala),
                                       int((d.Width + 40) * Skala), int((d.Height + 40) * Skala));
        if (g.Muster->ZbarTyp) {
            EXPECT_EQ(test::LeseStrichcodes(teil),
                      (std::vector<TGelesenerCode> {{QString::fromLatin1(g.Muster->ZbarTyp),
                                                     QString::fromLatin1(g.Muster->ZbarDaten)}}))
                << g.Muster->Datei;
        } else if (g.Muster->Typ == bt2of5N && g.Feld->Code() == QStringLiteral("12345")) {
            const QImage band = blatt.copy(int(d.X * Skala), int(d.Y * Skala), int(d.Width * Skala),
                                           int(d.Height * Skala));
            const double modul = (d.Width - 50) / (14 * 5 + 19) * Skala;
            // The band starts at the field's edge: the symbol begins after the white margin.
            EXPECT_EQ(test::ModulFolgeAusZeile(band, band.height() / 2, modul),
                      test::ModulFolge2of5Zint(QStringLiteral("12345")));
        } else {
            EXPECT_TRUE(test::LeseStrichcodes(teil).empty()) << g.Muster->Text;
            EXPECT_TRUE(HatRot(teil)) << g.Muster->Text;
        }
    }

    const QString ordner = test::ArtifactsFolder();
    if (!ordner.isEmpty()) {
        const QString barcodes = QDir(ordner).filePath(QStringLiteral("barcodes"));
        ASSERT_TRUE(QDir().mkpath(barcodes));
        const QString ziel = QDir(barcodes).filePath(QStringLiteral("barcodes.pdf"));
        QFile::remove(ziel);
        EXPECT_TRUE(QFile::copy(pdf, ziel));
    }
    felder.ClearList();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
    SetAusgabeAktiv(false);
    CurrentDate() = altDatum;
}

} // namespace barcodes_artifact
} // namespace opv
