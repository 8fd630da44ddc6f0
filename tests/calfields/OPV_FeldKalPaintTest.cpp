#include "calfields/OPV_FeldKalPaint.h"
#include "CalFieldsTestSupport.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "calendar/CalendarTestSupport.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Namenstage.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_TagBilder.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/TagRaster.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/EditorState.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "pictures/BildInfo.h"
#include "shapes/Fuellungen.h"
#include "support/PdfWords.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

namespace opv {
namespace {

// May 2027 on a German page: the standard holidays, weeks from Monday.
class FeldKalPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSeite.emplace(2027, 5);
        SetKalTextUmgebungQuelle([this] { return FUmgebung; });
        FFeiertage.emplace(2027);
    }
    void TearDown() override
    {
        FFeiertage.reset();
        SetKalTextUmgebungQuelle({});
        FSeite.reset();
    }

    // A month block of an A4 landscape page's size at the page's top left.
    static std::unique_ptr<TFeldKalender>
    Feld(TKalenderType art, float breite = 2700, float hoehe = 1700)
    {
        auto feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
        feld->FKalenderType = art;
        feld->StandardWerte();
        feld->SetPosX(0);
        feld->SetPosY(0);
        feld->SetWidth(breite);
        feld->SetHeight(hoehe);
        feld->SetUseParentFont(false);
        feld->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
        feld->DefinedFontInfo().SetSize(9);
        // Headings impose only what their flags set on the text font.
        feld->WoTagFontInfo().SetSize(12);
        feld->WoTagFontInfo().SetUseSize(true);
        feld->KWFontInfo().SetSize(10);
        feld->KWFontInfo().SetUseSize(true);
        feld->FZeKopf = true;
        TTagInhaltInfos &infos = feld->TagInhaltInfos();
        infos[tiDatum].SGroesseEigen = true;
        infos[tiDatum].SGroesse = 20;
        infos[tiFeiertag].SGroesseEigen = true;
        infos[tiFeiertag].SGroesse = 7;
        infos[tiFeiertag].SFarbeEigen[3] = true;
        infos[tiMPhasenZeit].Anzeigen = true;
        infos[tiMPhasenZeit].Zelle = QRect(QPoint(3, 0), QPoint(6, 1));
        infos[tiMPhasenZeit].AlignmentH = StringAlignmentFar;
        infos[tiMPhasenZeit].SGroesseEigen = true;
        infos[tiMPhasenZeit].SGroesse = 7;
        // Holidays tint their whole cell.
        infos[tiKomplett].FuellungFe().SetVerwenden(true);
        return feld;
    }

    TKalTextUmgebung FUmgebung;
    std::optional<test::TDeutscheFeiertageScope> FFeiertage;
    std::optional<test::TKalSeiteScope> FSeite;
};

// Paints a field with its top left corner at x, y, the origin at its centre as the page view
// paints it. A field without an area has its centre at the page's origin for the mouse.
void KalPaintMaleKalender(TMyGraphics &g, TFeldKalender &feld, float x = 0, float y = 0)
{
    const GraphicsState state = g.Save();
    g.TranslateTransform(x + feld.Width() / 2, y + feld.Height() / 2);
    feld.PaintKalender(
        &g, TGPRectF {-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()});
    g.Restore(state);
}

// A white picture of a sheet extent (tenths of a millimetre) at Pixel pixels per millimetre.
QImage KalPaintKalenderBlatt(float breite,
                             float hoehe,
                             float pixelProMM,
                             const std::function<void(TMyGraphics &)> &male)
{
    QImage bild(int(breite * pixelProMM / 10), int(hoehe * pixelProMM / 10), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    bild.setDotsPerMeterX(int(pixelProMM * 1000));
    bild.setDotsPerMeterY(int(pixelProMM * 1000));
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        male(g);
    }
    painter.end();
    return bild;
}

int KalPaintDunklePixel(const QImage &bild)
{
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 160 ? 1 : 0;
    return dunkel;
}

// A pass of its own over the field, painted into a scratch picture: the layout the screen gets.
std::unique_ptr<TFeldKalLayout> KalPaintEigenerPass(const TFeldKalender &feld,
                                                    int32_t *fonts = nullptr)
{
    auto layout = std::make_unique<TFeldKalLayout>();
    KalPaintKalenderBlatt(feld.Width(), feld.Height(), 1, [&](TMyGraphics &g) {
        TFeldKalPaint pass(feld, &g, *layout);
        pass.PaintKalender(
            TGPRectF {-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()});
        if (fonts)
            *fonts = pass.ErzeugteFonts();
    });
    return layout;
}

// The centre of a cell, from the field's centre.
TGPPointF
KalPaintZellMitte(const TFeldKalender &, const TFeldKalLayout &layout, int spalte, int zeile)
{
    const TGPRectF zelle = layout.ZellRect(spalte, zeile);
    return {zelle.X + zelle.Width / 2, zelle.Y + zelle.Height / 2};
}

TEST_F(FeldKalPaintTest, CellDatesComeFromTheScreenPassAlone)
{
    auto feld = Feld(ktMonatBlock1);
    const auto layout = KalPaintEigenerPass(*feld);
    EXPECT_EQ(feld->GetCellDate(KalPaintZellMitte(*feld, *layout, 5, 0)), 0)
        << "nothing painted yet";
    // Painting on another thread (the zoom renderer) leaves the cells the mouse finds alone.
    std::thread zoom([&] {
        KalPaintKalenderBlatt(2700, 1700, 1,
                              [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
    });
    zoom.join();
    EXPECT_EQ(feld->GetCellDate(KalPaintZellMitte(*feld, *layout, 5, 0)), 0);

    KalPaintKalenderBlatt(2700, 1700, 1, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
    // May 2027 begins on a Saturday; five rows put 31 with 24 in the first column of row 5.
    struct Fall
    {
        int spalte, zeile;
        QDate datum;
    };
    for (const Fall &fall :
         {Fall {5, 0, QDate(2027, 5, 1)}, Fall {0, 1, QDate(2027, 5, 3)},
          Fall {0, 4, QDate(2027, 5, 24)}, Fall {6, 4, QDate(2027, 5, 30)}, Fall {0, 0, QDate()}}) {
        const double erwartet = fall.datum.isValid() ? DateToDateTime(fall.datum) : 0.0;
        EXPECT_EQ(feld->GetCellDate(KalPaintZellMitte(*feld, *layout, fall.spalte, fall.zeile)),
                  erwartet)
            << fall.spalte << "," << fall.zeile;
    }
    // Over the column heading.
    const TGPPointF kopf = KalPaintZellMitte(*feld, *layout, 3, 0);
    EXPECT_EQ(feld->GetCellDate(TGPPointF {kopf.X, kopf.Y - layout->ZellenHoehe}), 0);
    // Without the whole-cell content no day can be picked.
    feld->TagInhaltInfos()[tiKomplett].Anzeigen = false;
    KalPaintKalenderBlatt(2700, 1700, 1, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
    EXPECT_EQ(feld->GetCellDate(KalPaintZellMitte(*feld, *layout, 0, 1)), 0);
}

struct KalPaintUngueltigCase
{
    const char *what;
    std::function<void(TFeldKalender &)> setze;
};

class FeldKalUngueltig : public FeldKalPaintTest,
                         public ::testing::WithParamInterface<KalPaintUngueltigCase>
{
};

TEST_P(FeldKalUngueltig, PaintsNothing)
{
    auto feld = Feld(ktMonatBlock1, 1000, 800);
    GetParam().setze(*feld);
    const QImage bild = KalPaintKalenderBlatt(
        1000, 800, 2, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
    EXPECT_EQ(KalPaintDunklePixel(bild), 0) << GetParam().what;
}

const float KalNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Values,
    FeldKalUngueltig,
    ::testing::Values(KalPaintUngueltigCase {"kind 20",
                                             [](TFeldKalender &f) {
                                                 f.FKalenderType = TKalenderType(20);
                                             }},
                      KalPaintUngueltigCase {"kind -1",
                                             [](TFeldKalender &f) {
                                                 f.FKalenderType = TKalenderType(-1);
                                             }},
                      KalPaintUngueltigCase {"frame width NaN",
                                             [](TFeldKalender &f) {
                                                 f.FRaDicke = KalNaN;
                                             }},
                      KalPaintUngueltigCase {"negative spacing",
                                             [](TFeldKalender &f) {
                                                 f.SetSpAbstand(-5);
                                             }},
                      KalPaintUngueltigCase {"infinite heading", [](TFeldKalender &f) {
                                                 f.SpKopfInfo().Groesse = kgFest;
                                                 f.SpKopfInfo().Fest
                                                     = std::numeric_limits<float>::infinity();
                                             }}));

TEST_F(FeldKalPaintTest, OutOfRangeValuesAreHeldToTheDialogsRanges)
{
    auto feld = Feld(ktMonatBlock1, 1400, 1000);
    feld->FZeilen = 1000;
    feld->FHorzEinheiten = 0;
    feld->FVertEinheiten = 100000;
    feld->FTageDoppelt = TTageDoppelt(77);
    feld->FMonatOffset = -1000;
    const auto layout = KalPaintEigenerPass(*feld);
    EXPECT_EQ(layout->HorzEinheiten, 1);
    EXPECT_EQ(layout->VertEinheiten, 35);
    // Six rows; a thousand months before May 2027 is January 1944.
    EXPECT_NEAR(layout->ZellenHoehe * 6, layout->TageRect.Height, 1);
    EXPECT_EQ(layout->AktMonat, 1);
    EXPECT_EQ(layout->AktJahr, 1944);
    feld->FKalenderType = ktMonatBlock2;
    feld->FMB2Spalten = TMonSpalten(-3);
    EXPECT_GT(KalPaintEigenerPass(*feld)->ZellInfos.Count(), 27);
}

TEST_F(FeldKalPaintTest, EveryKindPaintsWithValuesFarOutsideTheDialogsRanges)
{
    for (int32_t art = -2; art < KalenderTypeAnzahl + 2; ++art) {
        auto feld = Feld(ktMonatBlock1, 1200, 900);
        feld->FKalenderType = TKalenderType(art);
        feld->FAnzMonate = std::numeric_limits<int32_t>::max();
        feld->FZeilen = std::numeric_limits<int32_t>::min();
        feld->FHorzEinheiten = -7;
        feld->FVertEinheiten = std::numeric_limits<int32_t>::max();
        feld->FMB2Spalten = TMonSpalten(99);
        feld->FM2SUmbruch = TM2SUmbruch(-4);
        feld->FM2ZAusr = TM2ZAusr(1234);
        feld->FMonatOffset = std::numeric_limits<int32_t>::min();
        feld->TagInhaltInfos()[tiDatum].Zelle = QRect(QPoint(-50, 3), QPoint(900, 1000));
        const auto layout = KalPaintEigenerPass(*feld);
        EXPECT_GE(layout->AktMonat, 1) << art;
        EXPECT_LE(layout->AktMonat, 12) << art;
    }
}

TEST_F(FeldKalPaintTest, FontsAreMadeOncePerPass)
{
    auto feld = Feld(ktMonatBlock1);
    int32_t fonts = 0;
    KalPaintEigenerPass(*feld, &fonts);
    // Day numbers, holiday names, moon symbols and times, weekday and week headings.
    EXPECT_GT(fonts, 2);
    EXPECT_LE(fonts, 8);
}

TEST_F(FeldKalPaintTest, SaturdayHeadingsKeepTheirFillWhenWeeksStartOnSunday)
{
    auto feld = Feld(ktMonatBlock1, 1400, 1000);
    feld->FZeKopf = false;
    TKopfInfo &kopf = feld->SpKopfInfo();
    kopf.Fuellen = true;
    kopf.Fuellung.FuellArt = zfaWieAngegeben;
    kopf.Fuellung.FuellungNo().SetDoFill(false);
    kopf.Fuellung.FuellungSo().SetDoFill(false);
    kopf.Fuellung.FuellungSa().SetDoFill(true);
    kopf.Fuellung.FuellungSa().SetBGColor(0xFF00C000u);
    for (int erster : {0, 6}) {
        SetErsterWochentag(uint8_t(erster));
        const auto layout = KalPaintEigenerPass(*feld);
        const QImage bild = KalPaintKalenderBlatt(
            1400, 1000, 1, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
        // Saturday stands in column 5 from Monday, in column 6 from Sunday.
        const int samstag = erster == 0 ? 5 : 6;
        for (int spalte = 0; spalte < 7; ++spalte) {
            // A quarter into the heading cell, clear of its text.
            const TGPRectF zelle = layout->ZellRect(spalte, 0);
            const int x = int(700 + zelle.X + zelle.Width / 4) / 10;
            const int y = int(500 + layout->InnerRect.Y + layout->SpKopfSize / 4) / 10;
            const QColor farbe = bild.pixelColor(x, y);
            EXPECT_EQ(farbe == QColor(0, 0xC0, 0), spalte == samstag)
                << "first day " << erster << ", column " << spalte << " "
                << farbe.name().toStdString();
        }
    }
}

// A print system whose job is a PDF file of an A4 landscape sheet without margins, at 254 dots
// per inch, so a device pixel is a tenth of a millimetre.
class KalPdfBackend : public TPrintBackend
{
public:
    explicit KalPdfBackend(const QString &datei)
        : FDatei(datei)
    {
    }

    QStringList EnumPrinters() override { return {QStringLiteral("PDF")}; }
    QString DefaultPrinter() override { return QStringLiteral("PDF"); }
    bool OpenPrinter(const QString &) override { return true; }
    bool DocumentProperties(const QString &, const TDeviceMode *input, TDeviceMode &output) override
    {
        output = input ? *input : TDeviceMode {};
        return true;
    }
    int32_t LandscapeRotation(const QString &) override { return 90; }
    std::vector<TBinInfo> Bins(const QString &) override { return {}; }
    std::vector<TPaperInfo> Papers(const QString &) override { return {}; }
    std::vector<TMediaInfo> MediaTypes(const QString &) override { return {}; }
    QStringList FontNames(const QString &) override { return {}; }
    bool CreateContext(const QString &, const TDeviceMode &, bool, TDeviceCaps &caps) override
    {
        caps.LogPixelsX = caps.LogPixelsY = 254;
        caps.PhysWidth = caps.HorzRes = 2970;
        caps.PhysHeight = caps.VertRes = 2100;
        caps.PhysOffsetX = caps.PhysOffsetY = 0;
        return true;
    }
    void DeleteContext() override { }
    QPaintDevice *StartDoc(const QString &) override
    {
        FWriter = std::make_unique<QPdfWriter>(FDatei);
        FWriter->setResolution(254);
        FWriter->setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        return FWriter.get();
    }
    bool NewPage(QPainter &) override { return FWriter->newPage(); }
    bool EndDoc() override
    {
        FWriter.reset();
        return true;
    }
    void AbortDoc() override { FWriter.reset(); }

private:
    QString FDatei;
    std::unique_ptr<QPdfWriter> FWriter;
};

struct KalPaintWort
{
    QString text;
    double x, y; // centre, tenths of a millimetre on the sheet
    double breite;
};

// The words poppler finds on a page that shows the field with its top left corner at links,
// oben (tenths of a millimetre).
std::vector<KalPaintWort> KalPaintPdfWoerter(TFeldKalender &feld, float links, float oben)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("mai.pdf"));
    {
        TPrinter printer(std::make_unique<KalPdfBackend>(pdf));
        printer.SetScaling(cscMM10);
        printer.BeginDoc();
        SetAusgabeAktiv(true);
        {
            TMyGraphics g(printer, false);
            g.SetPageUnit(UnitMillimeter);
            g.SetFaktor(0.1f);
            g.SetPageScale(0.1f);
            KalPaintMaleKalender(g, feld, links, oben);
        }
        SetAusgabeAktiv(false);
        printer.EndDoc();
    }
    std::vector<KalPaintWort> woerter;
    // In tenths of a millimetre.
    for (const test::PdfWord &w : test::PdfWords(pdf, 254.0 / 72.0))
        woerter.push_back({w.Text, w.Box.center().x(), w.Box.center().y(), w.Box.width()});
    return woerter;
}

// Whether a word stands in a rectangle of the field (from its centre) painted at links, oben.
bool KalPaintWortIn(const std::vector<KalPaintWort> &woerter,
                    const QString &text,
                    const TFeldKalender &feld,
                    const TGPRectF &rect,
                    float links,
                    float oben)
{
    const double x0 = links + feld.Width() / 2 + rect.X;
    const double y0 = oben + feld.Height() / 2 + rect.Y;
    for (const KalPaintWort &w : woerter)
        if (w.text == text && w.x > x0 && w.x < x0 + rect.Width && w.y > y0
            && w.y < y0 + rect.Height)
            return true;
    return false;
}

// A May 2027 page printed to PDF: poppler finds every day number in its cell.
TEST_F(FeldKalPaintTest, APrintedPageHasEachDayInItsColumnAndRow)
{
    auto feld = Feld(ktMonatBlock1);
    // No moon times or holiday names: only day numbers and headings carry digits.
    feld->TagInhaltInfos()[tiMPhasenZeit].Anzeigen = false;
    feld->TagInhaltInfos()[tiFeiertag].Anzeigen = false;
    const float links = 135;
    const float oben = 200;
    const std::vector<KalPaintWort> woerter = KalPaintPdfWoerter(*feld, links, oben);
    ASSERT_GT(woerter.size(), 31u);

    // Where the cells are, from a pass of the test's own, moved to the field's place.
    const auto layout = KalPaintEigenerPass(*feld);
    const TMonatsRaster raster = MonatBlock1Raster(5, 2027, 5, tdAutoA, false, 0);
    int gefunden = 0;
    for (const TRasterZelle &zelle : raster.Zellen) {
        if (zelle.Art != TRasterZellArt::Tag)
            continue;
        const QString erwartet = zelle.ZweiterTag.isValid()
            ? QStringLiteral("%1/%2").arg(zelle.Datum.day()).arg(zelle.ZweiterTag.day())
            : QString::number(zelle.Datum.day());
        const bool da = KalPaintWortIn(woerter, erwartet, *feld,
                                       layout->ZellRect(zelle.Spalte, zelle.Zeile), links, oben);
        EXPECT_TRUE(da) << erwartet.toStdString() << " not in column " << zelle.Spalte << ", row "
                        << zelle.Zeile;
        gefunden += da ? 1 : 0;
    }
    EXPECT_EQ(gefunden, 30) << "30 cells, one of them holding 24/31";
}

// Pixels of a strong blue in the part of a picture at 4 pixels per millimetre that a rectangle
// of a field painted at the sheet's top left covers (field coordinates from its centre), less
// two pixels at each edge, where a neighbour's outline may reach in.
int KalPaintBlauIn(const QImage &bild, const TFeldKalender &feld, const TGPRectF &rect)
{
    const int x0 = std::max(0, int((rect.X + feld.Width() / 2) * 0.4f) + 2);
    const int y0 = std::max(0, int((rect.Y + feld.Height() / 2) * 0.4f) + 2);
    const int x1 = std::min(bild.width(), int((rect.X + rect.Width + feld.Width() / 2) * 0.4f) - 2);
    const int y1
        = std::min(bild.height(), int((rect.Y + rect.Height + feld.Height() / 2) * 0.4f) - 2);
    int blau = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QColor c = bild.pixelColor(x, y);
            blau += c.blue() > 180 && c.red() < 100 && c.green() < 100 ? 1 : 0;
        }
    return blau;
}

// Shows a content entry in blue in the two lowest units of each day cell, clear of the blue day
// numbers.
void KalPaintZeigeBlau(TFeldKalender &feld, TTagInhalt inhalt)
{
    TTagInhaltInfo &info = feld.TagInhaltInfos()[inhalt];
    info.Anzeigen = true;
    info.Zelle = QRect(QPoint(0, 5), QPoint(6, 6));
    info.SFarbeEigen[0] = true;
    info.SFarbe[0] = 0xFF0000FFu;
    info.SGroesseEigen = true;
    info.SGroesse = 12;
}

// The two lowest of a day cell's seven units.
TGPRectF KalPaintUnten(const TGPRectF &zelle)
{
    return {zelle.X, zelle.Y + zelle.Height * 5 / 7, zelle.Width, zelle.Height * 2 / 7};
}

// Name days, festivals, appointments, notes and school holidays of 12 May show in blue in that
// day's cell and nowhere else.
TEST_F(FeldKalPaintTest, DayContentsShowOnTheirDayAlone)
{
    FUmgebung.TerminGruppe = StandardGruppe();
    FUmgebung.Bundesland = DE_BW;
    TFerienInfo *ferien = nullptr;
    struct Fall
    {
        const char *name;
        std::function<void(TFeldKalender &)> daten;
        std::function<void()> leeren;
    };
    const Fall faelle[] = {
        {"name day",
         [](TFeldKalender &feld) {
             KalPaintZeigeBlau(feld, tiNamenstag);
             auto *tag = new TNamenstag;
             tag->FMonat = 5;
             tag->FTag = 12;
             tag->FName = QStringLiteral("Pankratius");
             Namenstage().Add(tag);
         },
         [] {
             Namenstage().Clear();
         }},
        {"single appointment",
         [](TFeldKalender &feld) {
             KalPaintZeigeBlau(feld, tiETermin);
             auto *termin = new TETerminInfo(StandardGruppe());
             termin->FText = QStringLiteral("Zahnarzt");
             termin->FGanztaegig = true;
             termin->FBeginn = test::D(2027, 5, 12);
             termin->FEnde = test::D(2027, 5, 12);
             ETermine().AddInfo(termin);
         },
         [] {
             ETermine().Clear();
         }},
        {"festival",
         [](TFeldKalender &feld) {
             KalPaintZeigeBlau(feld, tiFesttag);
             auto *fest = new TFesttagInfo(StandardGruppe());
             fest->SetText(QStringLiteral("Hochzeitstag"));
             fest->FAktTag = 12;
             fest->FAktMonat = 5;
             Festtage().AddInfo(fest);
         },
         [] {
             Festtage().Clear();
         }},
        {"note",
         [](TFeldKalender &feld) {
             KalPaintZeigeBlau(feld, tiNotiz);
             auto *notiz = new TNotizInfo;
             notiz->FDatum = test::D(2027, 5, 12);
             notiz->FText = QStringLiteral("Geburtstag Oma");
             feld.Notizen().AddNotiz(notiz);
         },
         [] {
         }},
        {"school holiday",
         [&ferien](TFeldKalender &feld) {
             TTagFerienInfo &schule = feld.TagSchulFerien();
             schule.FAnzeigen = true;
             schule.FZelle = TRect {0, 5, 6, 6};
             schule.FFarbeEigen = true;
             schule.FFarbe = 0xFF0000FFu;
             ferien = new TFerienInfo(DE_BW);
             ferien->FName = QStringLiteral("Brückentag");
             ferien->SetStartDate(test::D(2027, 5, 12));
             ferien->SetEndeDate(test::D(2027, 5, 12));
             ferien->TFerienUrlaub::UpdateStartEnde(st_DE, DE_BW);
             Schulferien().AddInfo(ferien);
         },
         [&ferien] {
             Schulferien().DeleteInfo(ferien);
         }},
    };
    for (const Fall &fall : faelle) {
        auto feld = Feld(ktMonatBlock1);
        fall.daten(*feld);
        const auto layout = KalPaintEigenerPass(*feld);
        const QImage bild = KalPaintKalenderBlatt(
            2700, 1700, 4, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
        fall.leeren();
        // Weeks from Monday: Wednesday 12 May in column 2 of the third row, the 13th beside it.
        EXPECT_GT(KalPaintBlauIn(bild, *feld, KalPaintUnten(layout->ZellRect(2, 2))), 40)
            << fall.name;
        EXPECT_EQ(KalPaintBlauIn(bild, *feld, KalPaintUnten(layout->ZellRect(3, 2))), 0)
            << fall.name;
        EXPECT_EQ(KalPaintBlauIn(bild, *feld, KalPaintUnten(layout->ZellRect(1, 2))), 0)
            << fall.name;
        EXPECT_EQ(KalPaintBlauIn(bild, *feld, KalPaintUnten(layout->ZellRect(2, 1))), 0)
            << fall.name;
    }
}

// The lines inside day cells stand in every day cell at their unit boundary, not in the foreign
// cells, and painting leaves the positions the dialogs laid out in the line set as they were.
TEST_F(FeldKalPaintTest, DayGridLinesStandInEveryDayCell)
{
    auto feld = Feld(ktMonatBlock1);
    TTagGitterLinien &gitter = feld->TagGitterLinien();
    gitter.Anzeigen = true;
    gitter.VLinie(2).LineStyle = TLineStyle(0xFF0000FFu, 4.0f, edsSolid, true);
    gitter.CalcLinePos(TGPRectF {0, 0, 70, 70}, 7, 0, 0, 7);
    const auto layout = KalPaintEigenerPass(*feld);
    const QImage bild = KalPaintKalenderBlatt(
        2700, 1700, 4, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
    EXPECT_FLOAT_EQ(gitter.VLinie(2).AbsPos, 30.0f);
    // Three units of seven into the cell, a strip two units wide around it.
    for (int zeile = 0; zeile < 5; ++zeile)
        for (int spalte = 0; spalte < 7; ++spalte) {
            const TGPRectF zelle = layout->ZellRect(spalte, zeile);
            const float x = zelle.X + zelle.Width * 3 / 7;
            const TGPRectF streifen {x - zelle.Width / 7, zelle.Y, zelle.Width * 2 / 7,
                                     zelle.Height};
            const bool tag = zeile > 0 || spalte >= 5; // May 2027 begins on a Saturday
            const int blau = KalPaintBlauIn(bild, *feld, streifen);
            if (tag)
                EXPECT_GT(blau, int(zelle.Height * 0.4f * 0.8f))
                    << "column " << spalte << ", row " << zeile;
            else
                EXPECT_EQ(blau, 0) << "column " << spalte << ", row " << zeile;
        }
}

// A sign's name and last day stand in the cell of its first day only, from its left edge; the
// symbol adds its own ink.
TEST_F(FeldKalPaintTest, ZodiacSignStandsOnItsFirstDay)
{
    StandardSternzeichen();
    for (int i = 1; i <= 12; ++i)
        Sternzeichen(i)->szFuellFarbe = 0x00FFFFFF; // white, so the text alone is blue
    int beginn = 0;
    PSternzeichen zeichen = nullptr;
    for (int tag = 1; tag <= 31 && beginn == 0; ++tag)
        if (IstSternzeichenBeginn(uint16_t(tag), 5, zeichen))
            beginn = tag;
    ASSERT_GT(beginn, 1);
    auto feld = Feld(ktMonatBlock1);
    KalPaintZeigeBlau(*feld, tiSZeichen);
    TTagInhaltInfo &info = feld->TagInhaltInfos()[tiSZeichen];
    info.SGroesse = 10;
    info.AlignmentH = StringAlignmentNear;
    info.Sternzeichen = TSZAnzeige(szaoBezeichng) | TSZAnzeige(szaoBisDatum);
    const auto layout = KalPaintEigenerPass(*feld);
    // Weeks from Monday; May 2027 begins on Saturday, column 5 of the first row.
    const auto zelle = [&](int tag) {
        const int index = tag - 1 + 5;
        return KalPaintUnten(layout->ZellRect(index % 7, index / 7));
    };
    // Blue ink in the left fifth of the cell, where left-aligned text begins.
    const auto linkesFuenftel = [&](const QImage &bild, int tag) {
        TGPRectF z = zelle(tag);
        z.Width /= 5;
        return KalPaintBlauIn(bild, *feld, z);
    };
    const QImage ohneSymbol = KalPaintKalenderBlatt(
        2700, 1700, 4, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
    EXPECT_GT(KalPaintBlauIn(ohneSymbol, *feld, zelle(beginn)), 40);
    EXPECT_GT(linkesFuenftel(ohneSymbol, beginn), 0);
    EXPECT_EQ(KalPaintBlauIn(ohneSymbol, *feld, zelle(beginn - 1)), 0);
    EXPECT_EQ(KalPaintBlauIn(ohneSymbol, *feld, zelle(beginn + 1)), 0);
    // With the symbol the cell holds more ink.
    info.Sternzeichen = info.Sternzeichen | TSZAnzeige(szaoSymbol);
    const QImage mitSymbol = KalPaintKalenderBlatt(
        2700, 1700, 4, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
    EXPECT_GT(KalPaintBlauIn(mitSymbol, *feld, zelle(beginn)),
              KalPaintBlauIn(ohneSymbol, *feld, zelle(beginn)));
    StandardSternzeichen();
}

// A picture of Seite × Seite pixels in one colour, as a file's bytes.
QByteArray KalPaintBildBytes(QRgb farbe, int seite = 8)
{
    QImage bild(seite, seite, QImage::Format_ARGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

std::unique_ptr<TBildInfo> KalPaintBlauesBild()
{
    auto bild = std::make_unique<TBildInfo>();
    bild->LoadBitmap(KalPaintBildBytes(0xFF0000FFu));
    return bild;
}

// A field's person or resource settings as the layout stores them: one entry, shown in the
// units given (by default the two lowest).
template<class TInfos>
void KalPaintZeigeEintrag(TInfos &infos,
                          int32_t kennung,
                          const QRect &einheiten = QRect(QPoint(0, 5), QPoint(6, 6)))
{
    test::ReadFrom(test::Cat({test::VInt(1), test::VInt(kennung), test::VBool(true),
                              test::VInt(einheiten.left()), test::VInt(einheiten.top()),
                              test::VInt(einheiten.right()), test::VInt(einheiten.bottom())}),
                   [&](TReader &reader) { infos.Read(reader); });
}

// The cell of a day of May 2027, weeks from Monday (the 1st a Saturday, column 5).
TGPRectF KalPaintMaiZelle(const TFeldKalLayout &layout, int tag)
{
    const int index = tag - 1 + 5;
    return layout.ZellRect(index % 7, index / 7);
}

// Pictures of the day, the festival and the holiday, the schedule of a shown person and the
// booking of a shown resource show in blue in their day's cell and in no cell around it.
TEST_F(FeldKalPaintTest, PicturesPersonsAndResourcesShowOnTheirDayAlone)
{
    FUmgebung.TerminGruppe = StandardGruppe();
    const TStaat alterStaat = DokumentStaat();
    SetDokumentStaat(st_DE);
    struct Fall
    {
        const char *name;
        int tag;
        std::function<void(TFeldKalender &)> daten;
        std::function<void()> leeren;
    };
    TPersonInfo *person = nullptr;
    TRessource *ressource = nullptr;
    TTerminArt *art = nullptr;
    const auto neuePerson = [&](ARGB farbe) {
        person = new TPersonInfo(StandardGruppe());
        person->FNachname = QStringLiteral("Maier");
        person->FFarbe = farbe;
        Personen().AddPerson(person);
    };
    const Fall faelle[] = {
        {"day picture", 12,
         [](TFeldKalender &feld) {
             KalPaintZeigeBlau(feld, tiBild);
             auto *bild = new TTagBildInfo;
             bild->FDatum = test::D(2027, 5, 12);
             bild->BildInfo = KalPaintBlauesBild();
             feld.Bilder().AddBild(bild);
         },
         [] {
         }},
        {"festival picture", 12,
         [](TFeldKalender &feld) {
             KalPaintZeigeBlau(feld, tiFesttagBild);
             auto *fest = new TFesttagInfo(StandardGruppe());
             fest->SetText(QStringLiteral("Hochzeitstag"));
             fest->FAktTag = 12;
             fest->FAktMonat = 5;
             fest->FVerwBild = true;
             fest->BildInfo = KalPaintBlauesBild();
             Festtage().AddInfo(fest);
         },
         [] {
             Festtage().Clear();
         }},
        {"holiday picture", 6, // Christi Himmelfahrt
         [](TFeldKalender &feld) {
             KalPaintZeigeBlau(feld, tiFeierBild);
             TFeiertagInfo *himmelfahrt = Feiertage().GetFeiertag(st_DE, 6, 5);
             ASSERT_NE(himmelfahrt, nullptr);
             auto *bild = new TFeierBild(himmelfahrt);
             bild->SetBildInfo(KalPaintBlauesBild().get());
             FeierBilder().Add(bild);
         },
         [] {
             FeierBilder().Clear();
         }},
        {"person's schedule", 12,
         [&](TFeldKalender &feld) {
             neuePerson(0xFF00A000u);
             art = new TTerminArt(StandardGruppe());
             art->FName = QStringLiteral("Dienst");
             art->FFarbe = 0xFF0000FFu;
             TerminArten().AddInfo(art);
             auto *plan = new TPersZeitplan(StandardGruppe());
             plan->FPerson = person;
             plan->FTerminArt = art;
             plan->FBeginn = test::D(2027, 5, 12);
             plan->FEnde = test::D(2027, 5, 12) + 23.0 / 24;
             PersZeitplaene().AddInfo(plan);
             KalPaintZeigeEintrag(feld.TagPersonenInfos(), person->FIntID);
         },
         [&] {
             PersZeitplaene().Clear();
             Personen().DelPerson(person);
             TerminArten().DelInfo(art);
         }},
        {"resource's booking", 12,
         [&](TFeldKalender &feld) {
             neuePerson(0xFF0000FFu);
             ressource = new TRessource(StandardGruppe());
             ressource->FName = QStringLiteral("Auto");
             Ressourcen().AddInfo(ressource);
             auto *buchung = new TResBelegung(StandardGruppe());
             buchung->FRessource = ressource;
             buchung->FPerson = person;
             buchung->FBeginn = test::D(2027, 5, 12);
             buchung->FEnde = test::D(2027, 5, 12) + 23.0 / 24;
             ResBelegungen().AddInfo(buchung);
             KalPaintZeigeEintrag(feld.TagResInfos(), ressource->FIntID);
         },
         [&] {
             ResBelegungen().Clear();
             Ressourcen().DelInfo(ressource);
             Personen().DelPerson(person);
         }},
    };
    for (const Fall &fall : faelle) {
        auto feld = Feld(ktMonatBlock1);
        fall.daten(*feld);
        const auto layout = KalPaintEigenerPass(*feld);
        const QImage bild = KalPaintKalenderBlatt(
            2700, 1700, 4, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
        fall.leeren();
        EXPECT_GT(KalPaintBlauIn(bild, *feld, KalPaintUnten(KalPaintMaiZelle(*layout, fall.tag))),
                  40)
            << fall.name;
        for (int nachbar : {fall.tag - 1, fall.tag + 1, fall.tag + 7})
            EXPECT_EQ(
                KalPaintBlauIn(bild, *feld, KalPaintUnten(KalPaintMaiZelle(*layout, nachbar))), 0)
                << fall.name << ", day " << nachbar;
    }
    SetDokumentStaat(alterStaat);
}

// A day's picture paints through its picture settings, adjustments included: grey turns the
// blue picture grey in its cell.
TEST_F(FeldKalPaintTest, DayPicturesPaintWithTheirAdjustments)
{
    int blau[2] = {0, 0};
    for (const bool grau : {false, true}) {
        auto feld = Feld(ktMonatBlock1);
        KalPaintZeigeBlau(*feld, tiBild);
        auto *bild = new TTagBildInfo;
        bild->FDatum = test::D(2027, 5, 12);
        bild->BildInfo = KalPaintBlauesBild();
        bild->BildInfo->FGraustufen = grau;
        bild->BildInfo->UpdateImage();
        feld->Bilder().AddBild(bild);
        const auto layout = KalPaintEigenerPass(*feld);
        const QImage blatt = KalPaintKalenderBlatt(
            2700, 1700, 4, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld); });
        blau[grau] = KalPaintBlauIn(blatt, *feld, KalPaintUnten(KalPaintMaiZelle(*layout, 12)));
    }
    EXPECT_GT(blau[false], 40);
    EXPECT_EQ(blau[true], 0);
}

// The screen and the zoom thread paint two fields of different sizes at once, each many times;
// every appointment text stays at the place its own pass's bar gave it.
TEST_F(FeldKalPaintTest, TwoPassesAtOnceKeepTheirAppointmentTexts)
{
    FUmgebung.TerminGruppe = StandardGruppe();
    auto *termin = new TWTerminInfo(StandardGruppe());
    termin->FText = QStringLiteral("Dienst");
    termin->FArt = wtaAlleXTage;
    termin->FXValue = 1;
    termin->FStartDatum = test::D(2027, 4, 1);
    termin->FBeginn = 2.0 / 24;
    termin->FEnde = 8.0 / 24;
    termin->FMarkieren = true;
    termin->FFarbe = 0xFFFFE0A0u;
    WTermine().AddInfo(termin);
    std::unique_ptr<TFeldKalender> felder[]
        = {Feld(ktMonatBlock1, 2700, 1700), Feld(ktMonatBlock1, 1500, 1000)};
    QImage vorlagen[2];
    for (int i = 0; i < 2; ++i) {
        KalPaintZeigeBlau(*felder[i], tiWTermin);
        felder[i]->TagInhaltInfos()[tiWTermin].AlignmentH = StringAlignmentNear;
        vorlagen[i]
            = KalPaintKalenderBlatt(felder[i]->Width(), felder[i]->Height(), 4,
                                    [&](TMyGraphics &g) { KalPaintMaleKalender(g, *felder[i]); });
    }
    // The text stands in the bar, which begins at a twelfth of the cell.
    const TGPRectF zwoelfter
        = KalPaintUnten(KalPaintMaiZelle(*KalPaintEigenerPass(*felder[0]), 12));
    ASSERT_GT(KalPaintBlauIn(vorlagen[0], *felder[0], zwoelfter), 20);
    int abweichend[2] = {0, 0};
    const auto male = [&](int i) {
        for (int n = 0; n < 15; ++n) {
            const QImage bild = KalPaintKalenderBlatt(
                felder[i]->Width(), felder[i]->Height(), 4,
                [&](TMyGraphics &g) { KalPaintMaleKalender(g, *felder[i]); });
            abweichend[i] += bild == vorlagen[i] ? 0 : 1;
        }
    };
    std::thread zoom(male, 1);
    male(0);
    zoom.join();
    WTermine().DeleteInfo(termin);
    EXPECT_EQ(abweichend[0], 0);
    EXPECT_EQ(abweichend[1], 0);
}

// "24/31" is wider than the date's place of an A4 page's cell at 20 points: it stands whole
// inside that place in a smaller font.
TEST_F(FeldKalPaintTest, ADoubleCellsDatesStandWholeInTheirPlace)
{
    auto feld = Feld(ktMonatBlock1);
    feld->TagInhaltInfos()[tiMPhasenZeit].Anzeigen = false;
    feld->TagInhaltInfos()[tiFeiertag].Anzeigen = false;
    const float links = 135;
    const float oben = 200;
    const std::vector<KalPaintWort> woerter = KalPaintPdfWoerter(*feld, links, oben);
    const auto layout = KalPaintEigenerPass(*feld);
    // The date's units 2 to 4 of seven across, in field coordinates from the field's centre.
    const auto platz = [&](const TGPRectF &zelle) {
        return std::pair {links + feld->Width() / 2 + zelle.X + zelle.Width * 2 / 7,
                          links + feld->Width() / 2 + zelle.X + zelle.Width * 5 / 7};
    };
    const auto wort = [&](const QString &text, const TGPRectF &zelle) {
        for (const KalPaintWort &w : woerter)
            if (w.text == text && KalPaintWortIn({w}, text, *feld, zelle, links, oben))
                return std::optional<KalPaintWort>(w);
        return std::optional<KalPaintWort>();
    };
    // Five rows: 24 and 31 share the cell in column 0 of the last row.
    const TGPRectF doppelt = layout->ZellRect(0, 4);
    const auto beide = wort(QStringLiteral("24/31"), doppelt);
    ASSERT_TRUE(beide.has_value());
    EXPECT_GE(beide->x - beide->breite / 2, platz(doppelt).first);
    EXPECT_LE(beide->x + beide->breite / 2, platz(doppelt).second);
}

// Weekday names in the headings and in the cells take the document's weekday languages.
TEST_F(FeldKalPaintTest, WeekdayNamesTakeTheDocumentsLanguages)
{
    FUmgebung.TagSprachen.siSprachen = 1;
    FUmgebung.TagSprachen.siSprache = {SpracheEnglisch, 0, 0, 0, 0, 0, 0, 0};
    auto feld = Feld(ktMonatBlock1);
    feld->FSpKopf = true;
    feld->FWoTagName = tnKomplett;
    feld->TagInhaltInfos()[tiMPhasenZeit].Anzeigen = false;
    feld->TagInhaltInfos()[tiFeiertag].Anzeigen = false;
    KalPaintZeigeBlau(*feld, tiWoTag);
    const float links = 135;
    const float oben = 200;
    const std::vector<KalPaintWort> woerter = KalPaintPdfWoerter(*feld, links, oben);
    const auto layout = KalPaintEigenerPass(*feld);
    // Wednesday 12 May in column 2; the heading above the first row.
    const TGPRectF zelle = KalPaintMaiZelle(*layout, 12);
    EXPECT_TRUE(KalPaintWortIn(woerter, QStringLiteral("Wednesday"), *feld, zelle, links, oben));
    const TGPRectF kopf {zelle.X, layout->InnerRect.Y, zelle.Width, layout->SpKopfSize};
    EXPECT_TRUE(KalPaintWortIn(woerter, QStringLiteral("Wednesday"), *feld, kopf, links, oben));
    for (const KalPaintWort &w : woerter)
        EXPECT_NE(w.text, QStringLiteral("Mittwoch"));
}

// Pictures for 12 and 13 May and for Pfingstmontag, a person on duty in the mornings of the
// week of 10 May and a car booked from 19 to 21 May, for the picture of the kinds.
struct KalPaintZellInhalteDaten
{
    KalPaintZellInhalteDaten()
    {
        FStaat = DokumentStaat();
        SetDokumentStaat(st_DE);
        FPerson = new TPersonInfo(StandardGruppe());
        FPerson->FNachname = QStringLiteral("Maier");
        FPerson->FFarbe = 0xFF4060C0u;
        Personen().AddPerson(FPerson);
        FArt = new TTerminArt(StandardGruppe());
        FArt->FName = QStringLiteral("Frühdienst");
        FArt->FFarbe = 0xFF30A030u;
        TerminArten().AddInfo(FArt);
        for (int tag = 10; tag <= 14; ++tag) {
            auto *plan = new TPersZeitplan(StandardGruppe());
            plan->FPerson = FPerson;
            plan->FTerminArt = FArt;
            plan->FBeginn = test::D(2027, 5, tag) + 6.0 / 24;
            plan->FEnde = test::D(2027, 5, tag) + 14.0 / 24;
            PersZeitplaene().AddInfo(plan);
        }
        FRessource = new TRessource(StandardGruppe());
        FRessource->FName = QStringLiteral("Auto");
        Ressourcen().AddInfo(FRessource);
        auto *buchung = new TResBelegung(StandardGruppe());
        buchung->FRessource = FRessource;
        buchung->FPerson = FPerson;
        buchung->FBeginn = test::D(2027, 5, 19) + 12.0 / 24;
        buchung->FEnde = test::D(2027, 5, 21) + 18.0 / 24;
        buchung->FFarbe = 0xFFC04040u;
        ResBelegungen().AddInfo(buchung);
        if (TFeiertagInfo *pfingsten = Feiertage().GetFeiertag(st_DE, 17, 5)) {
            auto *bild = new TFeierBild(pfingsten);
            TBildInfo info;
            info.LoadBitmap(Bild(0xFF30A030u, true));
            bild->SetBildInfo(&info);
            FeierBilder().Add(bild);
        }
    }
    ~KalPaintZellInhalteDaten()
    {
        FeierBilder().Clear();
        ResBelegungen().Clear();
        PersZeitplaene().Clear();
        Ressourcen().DelInfo(FRessource);
        Personen().DelPerson(FPerson);
        TerminArten().DelInfo(FArt);
        SetDokumentStaat(FStaat);
    }
    KalPaintZellInhalteDaten(const KalPaintZellInhalteDaten &) = delete;
    KalPaintZellInhalteDaten &operator=(const KalPaintZellInhalteDaten &) = delete;

    // A sun, or a fir tree, on a clear ground.
    static QByteArray Bild(QRgb farbe, bool baum)
    {
        QImage bild(64, 64, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        {
            QPainter painter(&bild);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(farbe));
            if (baum)
                painter.drawPolygon(QPolygonF({QPointF(32, 2), QPointF(60, 56), QPointF(4, 56)}));
            else
                painter.drawEllipse(QRectF(8, 8, 48, 48));
        }
        QByteArray bytes;
        QBuffer puffer(&bytes);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        return bytes;
    }

    void Zeige(TFeldKalender &feld) const
    {
        TTagInhaltInfos &infos = feld.TagInhaltInfos();
        for (TTagInhalt bild : {tiBild, tiFeierBild}) {
            infos[bild].Anzeigen = true;
            infos[bild].Zelle = QRect(QPoint(4, 0), QPoint(6, 2));
            infos[bild].SetBildHAlign(raFar);
        }
        for (int tag : {12, 13}) {
            auto *bild = new TTagBildInfo;
            bild->FDatum = test::D(2027, 5, tag);
            bild->BildInfo->LoadBitmap(Bild(0xFFF0B020u, false));
            feld.Bilder().AddBild(bild);
        }
        KalPaintZeigeEintrag(feld.TagPersonenInfos(), FPerson->FIntID,
                             QRect(QPoint(0, 5), QPoint(6, 5)));
        KalPaintZeigeEintrag(feld.TagResInfos(), FRessource->FIntID,
                             QRect(QPoint(0, 4), QPoint(6, 4)));
    }

    TStaat FStaat = st_DE;
    TPersonInfo *FPerson = nullptr;
    TTerminArt *FArt = nullptr;
    TRessource *FRessource = nullptr;
};

// Every kind painted so far for May 2027: build/artifacts/calendar-kinds-2027-05.png.
// The columns in a band where one picture has dark ink that the other lacks, first to last.
struct KalPaintTinte
{
    int links = -1;
    int rechts = -1;
};

KalPaintTinte
KalPaintTinteIn(const QImage &bild, const QImage &ohne, int x0, int y0, int x1, int y1)
{
    KalPaintTinte tinte;
    for (int x = std::max(0, x0); x < std::min(bild.width(), x1); ++x)
        for (int y = std::max(0, y0); y < std::min(bild.height(), y1); ++y)
            if (qGray(bild.pixel(x, y)) < 160 && qGray(ohne.pixel(x, y)) >= 160) {
                if (tinte.links < 0)
                    tinte.links = x;
                tinte.rechts = x;
                break;
            }
    return tinte;
}

struct KalPaintKopfAusrichtung
{
    StringAlignment ausrichtung;
    const char *was;
};

class FeldKalKopfAusrichtung : public FeldKalPaintTest,
                               public ::testing::WithParamInterface<KalPaintKopfAusrichtung>
{
};

// The ink of Tuesday's weekday heading of a 140 × 100 mm field at 4 pixels per millimetre, found
// as what differs from the same page with white weekday names; Links and Rechts give the cell.
struct KalPaintKopfTinte
{
    KalPaintTinte tinte;
    float links = 0;
    float rechts = 0;
};

KalPaintKopfTinte KalPaintDienstagKopf(TFeldKalender &feld, const TFeldKalLayout &layout)
{
    const auto male = [&] {
        return KalPaintKalenderBlatt(1400, 1000, 4,
                                     [&](TMyGraphics &g) { KalPaintMaleKalender(g, feld); });
    };
    const QImage bild = male();
    feld.WoTagFontInfo().SetColor(0xFFFFFFFFu);
    feld.WoTagFontInfo().SetUseColor(true);
    const QImage ohne = male();
    // From the field's centre.
    const auto px = [](float wert, float halbe) {
        return (wert + halbe) * 0.4f;
    };
    KalPaintKopfTinte kopf;
    kopf.links = px(layout.TageRect.X + layout.SpaltenBreite, 700);
    kopf.rechts = kopf.links + layout.ZellenBreite * 0.4f;
    kopf.tinte = KalPaintTinteIn(bild, ohne, int(kopf.links), int(px(layout.InnerRect.Y, 500)),
                                 int(kopf.rechts) + 1,
                                 int(px(layout.InnerRect.Y + layout.SpKopfSize, 500)));
    return kopf;
}

// A weekday heading stands where its text layout puts it in the heading cell: at the left or
// right margin, or in the middle.
TEST_P(FeldKalKopfAusrichtung, WeekdayHeadingFollowsItsTextLayout)
{
    auto feld = Feld(ktMonatBlock1, 1400, 1000);
    feld->FZeKopf = false;
    feld->WoTagTextInfo().SetHorzAlignment(GetParam().ausrichtung);
    const auto layout = KalPaintEigenerPass(*feld);
    const KalPaintKopfTinte kopf = KalPaintDienstagKopf(*feld, *layout);
    ASSERT_GE(kopf.tinte.links, 0) << GetParam().was;
    const float randLinks = float(kopf.tinte.links) - kopf.links;
    const float randRechts = kopf.rechts - float(kopf.tinte.rechts + 1);
    // The text margin, and a millimetre and a half for the side bearing of the letters.
    const float rand = layout->TextRandH() * 0.4f + 6;
    switch (GetParam().ausrichtung) {
    case StringAlignmentNear:
        EXPECT_LE(randLinks, rand);
        break;
    case StringAlignmentFar:
        EXPECT_LE(randRechts, rand);
        break;
    case StringAlignmentCenter:
        EXPECT_GT(randLinks, rand);
        EXPECT_GT(randRechts, rand);
        break;
    }
}

// A heading's font imposes only the values its flags set; everything else comes from the text
// font, so a heading follows the field's font until the user gives it a size of its own.
TEST_F(FeldKalPaintTest, HeadingFontIsLaidOverTheTextFont)
{
    // The width of Tuesday's ink in the weekday heading row, in pixels.
    const auto tintenBreite = [&](bool eigeneGroesse, float kopfGroesse, float textGroesse) {
        auto feld = Feld(ktMonatBlock1, 1400, 1000);
        feld->FZeKopf = false;
        feld->DefinedFontInfo().SetSize(textGroesse);
        feld->WoTagFontInfo().SetSize(kopfGroesse);
        feld->WoTagFontInfo().SetUseSize(eigeneGroesse);
        const auto layout = KalPaintEigenerPass(*feld);
        const KalPaintTinte tinte = KalPaintDienstagKopf(*feld, *layout).tinte;
        return tinte.links < 0 ? 0 : tinte.rechts - tinte.links + 1;
    };
    const int text9 = tintenBreite(false, 24, 9);
    ASSERT_GT(text9, 0);
    // Without its flag the heading's own size is not used at all.
    EXPECT_EQ(tintenBreite(false, 9, 9), text9);
    EXPECT_GT(tintenBreite(false, 24, 14), text9 * 5 / 4);
    EXPECT_GT(tintenBreite(true, 24, 9), text9 * 2);
}

INSTANTIATE_TEST_SUITE_P(Alignments,
                         FeldKalKopfAusrichtung,
                         ::testing::Values(KalPaintKopfAusrichtung {StringAlignmentNear, "left"},
                                           KalPaintKopfAusrichtung {StringAlignmentCenter,
                                                                    "centre"},
                                           KalPaintKopfAusrichtung {StringAlignmentFar, "right"}));

// A frame set to hand-drawn wanders off the straight rectangle, by no more than its deviation.
TEST_F(FeldKalPaintTest, HandDrawnFrameWandersWithinItsDeviation)
{
    auto feld = Feld(ktMonatBlock1, 1400, 1000);
    feld->FRaDicke = 5;
    feld->RaHandLinie().SetSegments(8);
    feld->RaHandLinie().SetDelta(30);
    const auto layout = KalPaintEigenerPass(*feld);
    // The frame's straight rectangle at 2 pixels per millimetre, the field at (100, 100).
    const auto px = [](float wert, float halbe) {
        return (wert + halbe + 100) * 0.2f;
    };
    const float x0 = px(layout->InnerRect.X - feld->FRaDicke, 700);
    const float y0 = px(layout->InnerRect.Y - feld->FRaDicke, 500);
    const float x1 = px(layout->RaRight + feld->FRaDicke, 700);
    const float y1 = px(layout->RaBottom + feld->FRaDicke, 500);
    // Dark pixels farther than Abstand pixels outside the straight frame.
    const auto aussen = [&](const QImage &bild, float abstand) {
        int dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const bool drin = x >= x0 - abstand && x < x1 + abstand && y >= y0 - abstand
                    && y < y1 + abstand;
                dunkel += !drin && qGray(bild.pixel(x, y)) < 160 ? 1 : 0;
            }
        return dunkel;
    };
    const auto male = [&] {
        return KalPaintKalenderBlatt(
            1600, 1200, 2, [&](TMyGraphics &g) { KalPaintMaleKalender(g, *feld, 100, 100); });
    };
    // Two pixels for the smoothing of the edges.
    EXPECT_EQ(aussen(male(), 2), 0) << "straight";
    feld->FRaAlsHandLinie = true;
    // The wandering comes from the program's generator: a fixed seed keeps the result apart from
    // what the tests before this one drew.
    TRandom::SetSeed(20270501);
    const QImage hand = male();
    EXPECT_GT(aussen(hand, 3), 0) << "hand-drawn";
    EXPECT_EQ(aussen(hand, 3 * 2 + 2), 0) << "farther than the deviation of 3 mm";
}

TEST_F(FeldKalPaintTest, ArtifactCalendarKinds)
{
    struct Tafel
    {
        const char *caption;
        TKalenderType art;
        int erster;
        float breite, hoehe, datumPt;
        // The year overview's month columns and week columns.
        int32_t mb1Spalten = 3;
        TSpaBreiten mb1Breiten = sbNotwendig;
        // Pictures, a person's schedule and a resource's booking in the cells.
        bool zellInhalte = false;
    };
    const Tafel tafeln[] = {
        {"Monatsblock: Wochentage in Spalten (5 Zeilen, ab Montag)", ktMonatBlock1, 0, 2700, 1700,
         20},
        {"Monatsblock: Wochentage in Spalten (ab Sonntag)", ktMonatBlock1, 6, 2700, 1700, 20},
        {"Monatsblock: Wochentage in Zeilen", ktMonatBlock2, 0, 2700, 1700, 20},
        {"Monat einzeilig", ktMonatZeile1, 0, 2700, 260, 9},
        {"Monat zweizeilig", ktMonatZeile2, 0, 2700, 500, 9},
        {"Monat dreizeilig", ktMonatZeile3, 0, 2700, 700, 10},
        {"Halber Monat", ktHalberMonat, 0, 2700, 260, 10},
        {"Monat einspaltig", ktMonatSpalte1, 0, 900, 2700, 9},
        {"Monat zweispaltig", ktMonatSpalte2, 0, 1800, 1600, 9},
        {"Mehrere Monate: Monat horizontal, Tagesdaten gleich", ktMonateHorz1, 0, 2700, 1100, 7},
        {"Mehrere Monate: Monat horizontal, Wochentage gleich", ktMonateHorz2, 0, 2700, 1100, 7},
        {"Mehrere Monate: Monat vertikal, Tagesdaten gleich", ktMonateVert1, 0, 2700, 2200, 7},
        {"Mehrere Monate: Monat vertikal, Wochentage gleich", ktMonateVert2, 0, 2700, 2400, 7},
        {"Jahresübersicht: Monate als Block (3 Spalten, Breite nach Wochen)", ktMonateBlock1, 0,
         2700, 1900, 7, 3, sbNotwendig},
        {"Jahresübersicht: Monate als Block (4 Spalten, immer sechs Wochen)", ktMonateBlock1, 0,
         2700, 1500, 7, 4, sbGleichFest},
        {"Jahresübersicht: Monate als Block (3 Spalten, Wochen überlappend)", ktMonateBlock1, 0,
         2700, 1900, 7, 3, sbUeberlappend},
        {"Jahresübersicht: Monate als Block (4 Spalten, Wochen überlappend, ab Sonntag)",
         ktMonateBlock1, 6, 2700, 1500, 7, 4, sbUeberlappend},
        {"Familienplaner", ktFamPlaner, 0, 2000, 2000, 9},
        {"Monatsplaner", ktMonPlaner, 0, 2700, 700, 7},
        {"Personen: Zeit-/Einsatzplan", ktEinsatzplan, 0, 2700, 700, 7},
        {"Personen: Ressourcenbelegung", ktPersBelegung, 0, 2700, 700, 7},
        {"Ressourcen: Belegung durch Personen", ktResBelegung, 0, 2700, 700, 7},
        {"Übersicht über die deutschen Schulferien", ktSchulferien, 0, 2700, 1400, 7},
        {"Monatsblock mit Tages- und Feiertagsbildern, Dienstplan (Zeile 6) und Auto (Zeile 5)",
         ktMonatBlock1, 0, 2700, 1700, 20, 3, sbNotwendig, true},
    };
    KalPaintZellInhalteDaten daten;
    FUmgebung.TerminGruppe = StandardGruppe();
    const float breite = 2700;
    const float rand = 150;
    float hoehe = 0;
    for (const Tafel &tafel : tafeln)
        hoehe += tafel.hoehe + 2 * rand;
    const QImage bild = KalPaintKalenderBlatt(breite + 2 * rand, hoehe, 4, [&](TMyGraphics &g) {
        float y = 0;
        for (const Tafel &tafel : tafeln) {
            SetErsterWochentag(uint8_t(tafel.erster));
            g.DrawText(QString::fromUtf8(tafel.caption), TGPRectF {rand, y + 20, breite, 100}, 10,
                       0xFF404040u);
            auto feld = Feld(tafel.art, tafel.breite, tafel.hoehe);
            feld->TagInhaltInfos()[tiDatum].SGroesse = tafel.datumPt;
            if (tafel.zellInhalte)
                daten.Zeige(*feld);
            if (tafel.hoehe < 1000 || tafel.breite < 1000 || tafel.art >= ktMonateHorz1) {
                feld->TagInhaltInfos()[tiMPhasenZeit].Anzeigen = false;
                feld->TagInhaltInfos()[tiFeiertag].SGroesse = 6;
            }
            if (tafel.art == ktMonateBlock1) {
                feld->FMB1AnzSpalten = tafel.mb1Spalten;
                feld->FMB1SpaBreiten = tafel.mb1Breiten;
                feld->WoTagFontInfo().SetSize(7);
                feld->KWFontInfo().SetSize(6);
            }
            KalPaintMaleKalender(g, *feld, rand, y + rand);
            y += tafel.hoehe + 2 * rand;
        }
    });
    EXPECT_GT(KalPaintDunklePixel(bild), 1000);
    const QString folder = test::ArtifactsFolder();
    if (!folder.isEmpty())
        bild.save(QDir(folder).filePath(QStringLiteral("calendar-kinds-2027-05.png")));
}

} // namespace
} // namespace opv
