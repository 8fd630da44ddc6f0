// A contact sheet of the pattern kinds with their defaults, and their stored forms.
#include "shapes/PatternTypes.h"

#include "PatternTestSupport.h"
#include "ShapeTestSupport.h"
#include "base/Clock.h"
#include "shapes/PatternTiles.h"
#include "shapes/PatternTypes_Shapes.h"
#include "shapes/PatternTypes_Texture.h"
#include "shapes/PatternTypes_XmasStar.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

// Collects pattern factories under German labels and puts each through two passes: one draws every
// swatch into its own cell of a single image, the other writes the stored bytes of the default
// patterns to files. Both passes call the factory afresh, so a stream comes from a newly made
// pattern and not from one that has been drawn. The order of the list carries meaning: it decides
// the cell, the place in the seeded random sequence, and which of several swatches of one kind has
// the last word on its stream file. Without an artifacts folder nothing is produced.
struct PatternSwatch
{
    QString Label;
    std::function<TPatternPtr()> Make;
    bool Stencil = false;
};

// The shapes, rhombi and Christmas stars (each variant before the default, so that the stored
// stream is the default's) and the texture with the program's own picture; the first three also
// as stencils.
void AppendShapeAndPictureSwatches(std::vector<PatternSwatch> &Swatches)
{
    const std::vector<PatternSwatch> kinds = {
        {QStringLiteral("12 Formen"),
         [] {
             return TPatternPtr(new TPatternShapes());
         }},
        {QStringLiteral("13 Rauten: Sterne"),
         [] {
             auto *rauten = new TPatternRauten();
             rauten->FStars = true;
             // The grid step is the motif size plus the delta, so a negative delta pulls
             // neighbours closer together than their own width; the stagger then shifts every
             // second row.
             rauten->FDeltaX = rauten->FDeltaY = -60;
             rauten->FStagger = true;
             return TPatternPtr(rauten);
         }},
        {QStringLiteral("13 Rauten"),
         [] {
             return TPatternPtr(new TPatternRauten());
         }},
        {QStringLiteral("14 Weihnachtssterne: verteilt"),
         [] {
             auto *stars = new TPatternXmasStar();
             stars->FDoRepeat = false;
             return TPatternPtr(stars);
         }},
        {QStringLiteral("14 Weihnachtssterne"),
         [] {
             return TPatternPtr(new TPatternXmasStar());
         }},
    };
    for (const PatternSwatch &swatch : kinds)
        Swatches.push_back(swatch);
    // Added outside the list of kinds, so the stencil loop below does not pick it up. The picture
    // is read each time the factory runs, not when the list is built.
    Swatches.push_back({QStringLiteral("15 Texturen"), [] {
                            auto *texture = new TPatternTexture();
                            texture->Load(QStringLiteral(OPV_RESOURCES_DIR
                                                         "/shared/Füllmuster/Faltenwurf hell.jpg"));
                            return TPatternPtr(texture);
                        }});
    // Iterates by value because the label and the flag change while the original entry stays as it
    // is.
    for (PatternSwatch stencil : kinds) {
        stencil.Label += QStringLiteral(" (Schablone)");
        stencil.Stencil = true;
        Swatches.push_back(stencil);
    }
}

std::vector<PatternSwatch> PatternSwatches()
{
    std::vector<PatternSwatch> swatches = {
        {QStringLiteral("1 Blume"),
         [] {
             return TPatternPtr(new TPatternFlower());
         }},
        {QStringLiteral("2 Stern"),
         [] {
             return TPatternPtr(new TPatternStar());
         }},
        {QStringLiteral("3 Kreise"),
         [] {
             return TPatternPtr(new TPatternCircles());
         }},
        {QStringLiteral("4 Strahlen"),
         [] {
             return TPatternPtr(new TPatternRays());
         }},
        {QStringLiteral("5 Streifen"),
         [] {
             return TPatternPtr(new TPatternStripes());
         }},
        {QStringLiteral("6 Fäden"),
         [] {
             return TPatternPtr(new TPatternThreads());
         }},
        {QStringLiteral("8 Vichy"),
         [] {
             return TPatternPtr(new TPatternVichy());
         }},
        {QStringLiteral("9 Tartan"),
         [] {
             return TPatternPtr(new TPatternTartan());
         }},
        {QStringLiteral("11 Quadrate"),
         [] {
             return TPatternPtr(new TPatternQuadrate());
         }},
        {QStringLiteral("10 Konfetti"),
         [] {
             return TPatternPtr(new TPatternKonfetti());
         }},
    };
    const std::pair<TPatternTileType, QString> tiles[] = {
        {pttRechteck, QStringLiteral("7 Kacheln: Rechteck")},
        {pttRaute, QStringLiteral("7 Kacheln: Raute")},
        {pttSechseck, QStringLiteral("7 Kacheln: Sechseck")},
        {pttAchteck, QStringLiteral("7 Kacheln: Achteck")},
        {pttEllenbogen, QStringLiteral("7 Kacheln: Ellenbogen")},
        {pttParkett, QStringLiteral("7 Kacheln: Parkett")},
    };
    // The init capture copies the tile type into the factory, which is called long after this loop
    // and its array are gone.
    for (const auto &[kind, label] : tiles)
        swatches.push_back({label, [kind = kind] {
                                return TPatternPtr(
                                    new TPatternTiles(*TPatternTileBasic::Create(kind)));
                            }});
    // Takes the first four entries by position (Blume, Stern, Kreise, Strahlen), so a new entry
    // must not go in before them. They are copied to a separate vector first, since appending to
    // the list being walked could reallocate it and invalidate the iterators.
    for (auto stencil : std::vector<PatternSwatch>(swatches.begin(), swatches.begin() + 4)) {
        stencil.Label += QStringLiteral(" (Schablone)");
        stencil.Stencil = true;
        swatches.push_back(stencil);
    }
    AppendShapeAndPictureSwatches(swatches);
    return swatches;
}

TEST(PatternArtifact, SwatchesOfEveryKindAndTheirStreams)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    RegisterPatternKinds();
    // The shapes pattern draws its motif with the catalogue's builders, as the program does.
    test::EnsureCatalogue();
    QDir dir(folder);
    // Creates the artifacts folder too if it is absent; opening a stream file later would not
    // create its directory.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("patterns")));
    // A fixed seed repeats the random kinds from run to run, but a swatch inserted in the middle
    // can change the look of those after it.
    TRandom::SetSeed(2026);

    const std::vector<PatternSwatch> swatches = PatternSwatches();
    constexpr int Columns = 4, SwatchWidth = 300, SwatchHeight = 220, LabelHeight = 22;
    // The swatch shows 60 x 44 mm of the sheet at 5 pixels per millimetre.
    constexpr float PixelsPerUnit = 0.5f;
    // Rounds up so that a partly filled last row still gets its space: 31 swatches in 4 columns
    // give 34 / 4 = 8 rows, and a sheet of 1200 x 1936 pixels.
    const int rows = int(swatches.size() + Columns - 1) / Columns;
    QImage sheet(Columns * SwatchWidth, rows * (SwatchHeight + LabelHeight), QImage::Format_ARGB32);
    sheet.fill(qRgb(236, 236, 236));
    for (size_t i = 0; i < swatches.size(); ++i) {
        const PatternSwatch &swatch = swatches[i];
        QImage image(SwatchWidth - 8, SwatchHeight - 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(0xFFFFFFFFu);
        {
            // The inner block ends this painter, after the graphics object that uses it, before
            // the finished image is copied to the sheet.
            QPainter painter(&image);
            TMyGraphics graphics(&painter, false, true);
            graphics.ScaleTransform(PixelsPerUnit, PixelsPerUnit);
            // The area is in pattern units, so the pixel size is divided by the scale: 292 x 216
            // pixels become 584 x 432 units.
            const TGPRectF area {0, 0, image.width() / PixelsPerUnit,
                                 image.height() / PixelsPerUnit};
            TPatternPtr pattern = swatch.Make();
            if (swatch.Stencil) {
                TFillBlending blend(bfHorz, 0xFF2060C0u, 0xFFF0C020u);
                pattern->Draw(&graphics, area, &blend);
            } else {
                pattern->Draw(&graphics, area);
            }
            graphics.Flush();
        }
        QPainter painter(&sheet);
        // Cells fill row by row: swatch 5 lands in column 1, row 1, at x = 300 and y = 242.
        const int x = int(i % Columns) * SwatchWidth;
        const int y = int(i / Columns) * (SwatchHeight + LabelHeight);
        // The image is 8 pixels narrower and 4 lower than its cell, so these offsets centre it and
        // leave a grey frame.
        painter.drawImage(x + 4, y + 2, image);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y + SwatchHeight, SwatchWidth, LabelHeight), Qt::AlignCenter,
                         swatch.Label);
    }
    ASSERT_TRUE(sheet.save(dir.filePath(QStringLiteral("patterns.png"))));

    // What each kind's default pattern writes, its type number included.
    for (const PatternSwatch &swatch : swatches) {
        // A stencil differs only in how it is drawn; its factory makes the same pattern as the
        // plain swatch.
        if (swatch.Stencil)
            continue;
        TPatternPtr pattern = swatch.Make();
        // The tile variants share one type number and thus one file name. The choice hangs on the
        // end of the label, so renaming that swatch would leave the tiles without a stream.
        if (pattern->PatternType() == ptTiles && !swatch.Label.endsWith(QStringLiteral("Rechteck")))
            continue;
        QFile file(
            dir.filePath(QStringLiteral("patterns/%1.stream").arg(int(pattern->PatternType()))));
        // Truncating lets a later swatch of the same type replace an earlier one, which is why
        // variants stand before their default.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(test::PatternBytes(*pattern));
    }
}

} // namespace
} // namespace opv
