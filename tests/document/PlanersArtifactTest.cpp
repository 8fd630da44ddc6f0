// A picture of both planners as the grid field lays them out, with day grid lines and their
// handles and a line of multi-colour cell texts; the planners' pixels at known places are checked
// whether or not the picture is asked for.
#include "base/DateTime.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Urlaub.h"
#include "calendar/TagInhalte.h"
#include "calendar/TagRaster.h"
#include "calendar/ZellTexte.h"
#include "document/KalZellTeile.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"
#include "text/FontInfo.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

constexpr ARGB PlanerBildUrlaub = 0xFF87CEEB;
constexpr ARGB PlanerBildSchulferien = 0xFFF4A460;

// The date cells that the grid field paints for the planners: the day's number.
void planerBildDatum(TMyGraphics &Graphics, const TGPRectF &Rect, int Tag, const TFontInfo &Font)
{
    TFontInfo klein(Font);
    klein.SetSize(6.5f);
    PlanerText(Graphics, QString::number(Tag), klein, Rect, 0, 0, StringAlignmentCenter,
               StringAlignmentCenter, 0);
}

// The family planner of October 2024 in I with a month row, as the grid field calls it.
void planerBildFamilie(TMyGraphics &Graphics, const TGPRectF &I, const TFontInfo &Font)
{
    TFamPlanerInfos planer;
    planer.SetCount(3);
    const char *namen[3] = {"Papa", "Mama", "Kinder"};
    for (int i = 0; i < 3; ++i) {
        TFamPlaSpalte &spalte = planer.Spalte(i);
        spalte.FUebText = QString::fromUtf8(namen[i]);
        spalte.FVerwGruppe = true;
        spalte.FGruppe = StandardGruppe();
    }
    // Papa shows the vacation across the cell, Mama in its right half, the children the school
    // holidays of the group at the bottom.
    planer.Spalte(0).ZellInfo(fpitUrlaub1) = {true, TRect {0, 0, 6, 2}};
    planer.Spalte(1).ZellInfo(fpitUrlaub1) = {true, TRect {4, 0, 6, 2}};
    planer.Spalte(2).ZellInfo(fpitFerien1) = {true, TRect {0, 1, 6, 2}};
    planer.Spalte(2).UebFuellung().Reset(0xFFFFE4B5, true);
    planer.FZeigeMonat = fpzmZeile;
    planer.FZeigeJahr = true;
    planer.SpKFuellung().SetDoFill(true);
    planer.MonFuellung().SetDoFill(true);
    planer.FDatGroesse = szgFest;
    planer.FDatFest = 40;
    planer.FHTLVwDicke = true;
    planer.FHTLDicke = 3;
    planer.FVTLVwDicke = true;
    planer.FVTLDicke = 3;
    planer.FVTLVwFarbe = true;
    planer.FVTLFarbe = 0xFF800000;
    planer.FZeiFuellen = true;
    planer.ZeiFuellung().FuellArt = zfaWieAngegeben;
    planer.ZeiFuellung().FuellungNo().Reset(0xFFFFFFFF, true);

    TLinienInfo hGitter(true);
    TLinienInfo vGitter(true);
    hGitter.Farbe = vGitter.Farbe = 0xFF909090;
    TTagInhaltInfos inhalte;
    const int monat = 10;
    const int jahr = 2024;
    const int tage = QDate(jahr, monat, 1).daysInMonth();

    planer.UpdateSizes(I, monat, jahr);
    float y = I.Y;
    planer.PaintSpKopf(Graphics, I, Font, jahr, hGitter, vGitter, y);
    planer.PaintMonZeile(Graphics, I, Font, Font, MonatName(monat), StringAlignmentNear,
                         StringAlignmentCenter, hGitter, y);
    const float blockOben = y;
    y += planer.FAktHTLSize;
    for (int tag = 1; tag <= tage; ++tag)
        planerBildDatum(Graphics,
                        TGPRectF {I.X + planer.FAktMonWidth,
                                  y + float(tag - 1) * planer.FAktZeiHeight, planer.FAktDatWidth,
                                  planer.FAktZeiHeight},
                        tag, Font);
    planer.PaintZellen(Graphics, I, Font, inhalte, tage, monat, jahr, y);
    planer.PaintGitter(Graphics, TGPRectF {I.X, blockOben, I.Width, y - blockOben}, hGitter,
                       vGitter, tage);
}

// The month planner of the school holidays of four states, October and November 2024 in blocks.
void planerBildMonate(TMyGraphics &Graphics, const TGPRectF &I, const TFontInfo &Font)
{
    TKalPlanerInfos planer;
    planer.FKalPlanerInh = kpiSchulfereien;
    planer.FMonate = 2;
    planer.FMonateVert = true;
    planer.FZeigeMonat = true;
    planer.FZeKGroesse = szgFest;
    planer.FZeKFest = 110;
    planer.FDaKMonat = true;
    planer.FDaKJahr = true;
    planer.DaKFuellung().SetDoFill(true);
    planer.ZeKFuellung().SetDoFill(true);
    planer.MonFuellung().SetDoFill(true);
    planer.FHTLVwDicke = true;
    planer.FHTLDicke = 4;
    planer.FHTLVwFarbe = true;
    planer.FHTLFarbe = 0xFF000080;
    const TOrgEinheit laender[4] = {DE_HE, DE_BY, DE_NW, DE_SN};
    for (int i = 0; i < 4; ++i)
        planer.Zeile(i).FBundesland = laender[i];
    planer.Zeile(3).FFuellen = true;
    planer.Zeile(3).FFuellFarbe = 0xFF3CB371;
    planer.Zeile(1).ZekFuellung().Reset(0xFFFFFACD, true);

    TLinienInfo hGitter(true);
    TLinienInfo vGitter(true);
    hGitter.Farbe = vGitter.Farbe = 0xFFA0A0A0;
    TTagInhaltInfos inhalte;
    planer.UpdateSizes(I, 10, 2024);
    const float x0 = I.X + planer.FAktZeKWidth + planer.FAktVTLSize;
    for (int j = 0; j < planer.FMonate; ++j) {
        const int monat = 10 + j;
        const int tage = QDate(2024, monat, 1).daysInMonth();
        const TGPRectF block {x0, I.Y + float(j) * (planer.MonBlkHeight() + planer.FAktHTLSize),
                              planer.MonBlkWidth(monat, 2024), planer.MonBlkHeight()};
        planer.PaintZeKopf(Graphics, TGPRectF {I.X, block.Y, planer.FAktZeKWidth, block.Height},
                           Font, Font, MonatName(monat), 2024, hGitter, vGitter);
        planer.PaintMonZeile(Graphics, block, Font, Font, MonatName(monat), StringAlignmentCenter,
                             StringAlignmentCenter, hGitter);
        for (int tag = 1; tag <= tage; ++tag)
            planerBildDatum(Graphics,
                            TGPRectF {block.X + float(tag - 1) * planer.FAktSpaWidth,
                                      block.Y + planer.FAktMonHeight, planer.FAktSpaWidth,
                                      planer.FAktDatHeight},
                            tag, Font);
        planer.PaintZellen(Graphics, block, false, Font, inhalte, tage, monat, 2024);
        planer.PaintGitter(Graphics, block, hGitter, vGitter, 31, j > 0);
    }
}

void planerBildRaster(TMyGraphics &Graphics)
{
    TTagGitterLinien linien;
    linien.VLinie(2).LineStyle = TLineStyle(0xFF0000C0, 2.0f, edsSolid, true);
    linien.VLinie(2).EndeIdx = 3;
    linien.HLinie(2).LineStyle = TLineStyle(0xFF0000C0, 2.0f, edsSolid, true);
    linien.HLinie(2).EndeIdx = 3;
    linien.HLinie(4).LineStyle = TLineStyle(0xFF808080, 1.0f, edsDash33, true);
    const TGPRectF cell {520, 400, 200, 200};
    Graphics.DrawRectangle(std::make_unique<TGPPen>(ARGB(0xFF000000), 1.0f).get(), cell);
    linien.CalcLinePos(cell, 7, 0, 0, 7);
    linien.PaintLines(Graphics);
    linien.PaintHDreiecke(Graphics, &linien.VLinie(2), true);
    linien.PaintVDreiecke(Graphics, &linien.HLinie(4), true);

    TMultiTextInfos texte;
    const ARGB farben[3] = {0xFFE03030, 0xFF30A030, 0xFF3050E0};
    for (int i = 0; i < 5; ++i) {
        auto info = std::make_unique<TMultiTextInfo>(QStringLiteral("%1.10. ").arg(i + 7));
        info->AddText(QStringLiteral("{{m}} = Restmüll / "), farben[i % 3], 53);
        info->AddText(QStringLiteral("{{m}} = Papier"), farben[(i + 1) % 3], i % 2 ? 53 : 5);
        texte.AddInfo(std::move(info));
    }
    TGPFont font(QStringLiteral("DejaVu Sans"), 11.0f, FontStyleRegular, UnitPixel);
    texte.DrawText(Graphics, &font, 0xFF000000, TGPRectF {760, 400, 250, 200},
                   StringAlignmentCenter, StringAlignmentCenter, 0, nullptr);
}

bool planerBildFarbeNahe(QRgb Pixel, ARGB Farbe)
{
    return std::abs(qRed(Pixel) - int((Farbe >> 16) & 0xFF)) < 8
        && std::abs(qGreen(Pixel) - int((Farbe >> 8) & 0xFF)) < 8
        && std::abs(qBlue(Pixel) - int(Farbe & 0xFF)) < 8;
}

TEST(PlanersArtifact, BothPlannersDayGridLinesAndCellTexts)
{
    // A vacation from 23 to 25 October and school holidays of the group from 14 to 25 October;
    // autumn holidays of Hesse from 14 to 25 October.
    auto *urlaub = new TUrlaubInfo(StandardGruppe(), ukUrlaub1);
    urlaub->SetStartDate(EncodeDate(2024, 10, 23));
    urlaub->SetEndeDate(EncodeDate(2024, 10, 25));
    urlaub->FFarbe = PlanerBildUrlaub;
    urlaub->UpdateStartEnde(st_DE, DE_HE);
    auto *ferien = new TUrlaubInfo(StandardGruppe(), ukFerien1);
    ferien->SetStartDate(EncodeDate(2024, 10, 14));
    ferien->SetEndeDate(EncodeDate(2024, 10, 25));
    ferien->FFarbe = 0xFFDDA0DD;
    ferien->UpdateStartEnde(st_DE, DE_HE);
    Urlaube().Clear();
    Urlaube().AddInfo(urlaub);
    Urlaube().AddInfo(ferien);
    auto *herbst = new TFerienInfo(DE_HE);
    herbst->FName = QStringLiteral("Herbst");
    herbst->SetStartDate(EncodeDate(2024, 10, 14));
    herbst->SetEndeDate(EncodeDate(2024, 10, 25));
    herbst->FFarbe = PlanerBildSchulferien;
    herbst->UpdateStartEnde();
    auto *sachsen = new TFerienInfo(DE_SN);
    sachsen->SetStartDate(EncodeDate(2024, 10, 7));
    sachsen->SetEndeDate(EncodeDate(2024, 10, 18));
    sachsen->FFarbe = PlanerBildSchulferien;
    sachsen->UpdateStartEnde();
    Schulferien().AddInfo(herbst);
    Schulferien().AddInfo(sachsen);

    QImage image(1040, 700, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const TGPRectF familie {10, 10, 480, 680};
    const TGPRectF monate {520, 10, 510, 360};
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        TFontInfo font;
        font.SetName(QStringLiteral("Liberation Sans"));
        font.SetSize(8);
        planerBildFamilie(graphics, familie, font);
        planerBildMonate(graphics, monate, font);
        planerBildRaster(graphics);
    }
    const QString folder = test::ArtifactsFolder();
    if (!folder.isEmpty()) {
        EXPECT_TRUE(image.save(folder + QStringLiteral("/planners.png")));
    }
    Schulferien().DeleteInfo(herbst);
    Schulferien().DeleteInfo(sachsen);
    Urlaube().Clear();

    // Family planner: 3 columns beside a date column of 40 and a separator of 3; heading, month
    // row and 31 days share the height less the separator of 3.
    const float spa = (480.0f - 3 - 40) / 3;
    const float zei = (680.0f - 3) / 33;
    const float x0 = familie.X + 40 + 3;
    const auto tagMitte = [&](int tag) {
        return familie.Y + 2 * zei + 3 + (float(tag) - 0.5f) * zei;
    };
    // Papa's cell on 24 October is the vacation's colour; on 22 October it is not.
    EXPECT_TRUE(
        planerBildFarbeNahe(image.pixel(int(x0 + spa / 2), int(tagMitte(24))), PlanerBildUrlaub));
    EXPECT_FALSE(
        planerBildFarbeNahe(image.pixel(int(x0 + spa / 2), int(tagMitte(22))), PlanerBildUrlaub));
    // Mama shows it only in the right part of the cell.
    EXPECT_TRUE(planerBildFarbeNahe(image.pixel(int(x0 + spa * 1.9f), int(tagMitte(24))),
                                    PlanerBildUrlaub));
    EXPECT_FALSE(planerBildFarbeNahe(image.pixel(int(x0 + spa * 1.2f), int(tagMitte(24))),
                                     PlanerBildUrlaub));
    // The children's heading has its own fill.
    EXPECT_TRUE(
        planerBildFarbeNahe(image.pixel(int(x0 + spa * 2 + 3), int(familie.Y + 3)), 0xFFFFE4B5));

    // Month planner: rows of Hesse (first) and Saxony (last) in the first block carry the
    // school holidays; Saxony in its own marking colour.
    // Heights: 2 blocks of month row, date row and 4 rows, less one separator of 4.
    const float hoehe = (360.0f - 4) / 12;
    const float spaM = (510.0f - 110) / 31;
    const float bx = monate.X + 110;
    const auto zelle = [&](int tag, int zeile) {
        return image.pixel(int(bx + (float(tag) - 0.5f) * spaM),
                           int(monate.Y + (2.5f + float(zeile)) * hoehe));
    };
    EXPECT_TRUE(planerBildFarbeNahe(zelle(16, 0), PlanerBildSchulferien));
    EXPECT_FALSE(planerBildFarbeNahe(zelle(16, 1), PlanerBildSchulferien));
    EXPECT_TRUE(planerBildFarbeNahe(zelle(10, 3), 0xFF3CB371));
    EXPECT_FALSE(planerBildFarbeNahe(zelle(20, 3), 0xFF3CB371));
}

} // namespace
} // namespace opv
