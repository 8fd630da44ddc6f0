// The calendar page view painted through its painter: the template's May 2027 page in a page view
// at 100 %, checked at known places of the sheet.
#include "app/OPV_PaintingStuff.h"

#include "app/AnsichtsSchalter.h"
#include "app/LayoutDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/AppInterface.h"
#include "controls/LayoutWindow.h"
#include "controls/ScrollBar95.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "document/ZoomThread.h"
#include "editing/OPV_EditStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"

#include "PainterTestView.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace opv {
namespace {

// A printer that prints all of A4 but a strip of 6 mm round the sheet.
class TPainterTestDrucker : public TKalenderDrucker
{
public:
    // Accepts whichever sheet size it is asked about, so the printer itself never turns down a
    // format the calendar wants.
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
    TDruckerRaender Raender() const override
    {
        TDruckerRaender r;
        r.Blatt = ssDIN_A4;
        // The rectangle gives edges, not a width and height, in tenths of a millimetre: 2970 - 60
        // = 2910 on the right and 2100 - 60 = 2040 at the bottom. It has to agree with the four
        // offsets of 60 and the sheet size below.
        r.Druckbereich = Rect(60, 60, 2910, 2040);
        r.OffsetLinks = r.OffsetOben = r.OffsetRechts = r.OffsetUnten = 60;
        r.BlattBreite = 2970;
        r.BlattHoehe = 2100;
        return r;
    }
};

// Pale blue (200, 230, 255) and fully opaque. It differs from the white of the design view, and it
// passes neither the yellow nor the red test below, so bare page is not taken for a mark.
constexpr QRgb PageColour = 0xFFC8E6FFu;

// Owns a calendar, its field list, a view and the painter, and points the program's global
// accessors at them for the length of one test. Tests change the document or a switch, call
// PaintPage() and compare pictures by sheet coordinates.
class OPVPainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body, but TearDown still runs, so the
        // globals are released in that case too.
        ASSERT_TRUE(ordner.isValid());
        QString fehler;
        ASSERT_TRUE(SchreibeVorlagen(ordner.path(), fehler)) << fehler.toStdString();
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
        TLayoutDatei layout(kalender, felder);
        ASSERT_TRUE(
            layout.ReadLayout(ordner.filePath(QStringLiteral("Wandkalender A4 quer.pvl")), true));
        // The current date is shared by the whole program. This copy is what TearDown puts back
        // after the tests have moved to May or June 2027.
        datum = CurrentDate();
        CurrentDate().Month = 5;
        CurrentDate().Year = 2027;
        seite = kalender.GetSeiteVonMonat(5, 2027);
        ASSERT_NE(seite, nullptr);
        // Replaces the template's background by one flat opaque colour, so that the tests can
        // compare a background pixel for equality instead of within a tolerance.
        seite->Fuellung()->Reset(PageColour, true);
        SetAktLayers(seite->Layers());
        SetAktGitter(seite->Gitter());
        seite->FLinien()->UpdatePosition({0, 0, kalender.FBreite, kalender.FHoehe});

        test::PainterTestView(view, kalender.FBreite / 10, kalender.FHoehe / 10, 100);
        // The painter asks for calendar and page through these functions and keeps no copy made
        // here. Because the lambdas capture the fixture, a test that assigns another page to seite
        // changes what the next paint shows.
        painter.AktKalender = [this] {
            return &kalender;
        };
        painter.AktKalenderSeite = [this] {
            return seite;
        };
        // The argument is the query for a pressed mouse button, which the text path test further
        // down supplies. The tests of this fixture get by with an empty function.
        painter.ConnectView({});
    }

    void TearDown() override
    {
        // A paint can leave work waiting in the shared zoom thread, as
        // AZoomChangeWakesTheRendererOnce shows, so it is emptied before the fields and the
        // calendar's contents go.
        ZoomThread().Clear();
        felder.ClearList();
        kalender.Neu();
        // The globals point at members of this fixture, which gtest destroys after TearDown. Left
        // set, they would dangle into the next test.
        SetAktLayers(nullptr);
        SetAktGitter(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        SetEntwurfsansicht(false);
        ResetOptionen();
        AnsichtsSchalter() = {};
        CurrentDate() = datum;
    }

    QImage PaintPage()
    {
        // Paints at once into the preview's buffer. The copy is deep, so a picture taken earlier
        // keeps its pixels when the next paint fills the same buffer again.
        view.Preview()->PaintBuffer();
        return view.Preview()->Buffer().copy();
    }

    // The pixel of the buffer at a place of the sheet in tenths of a millimetre.
    QPoint Pixel(float x, float y) const
    {
        // Rounds to the nearest pixel. At 100 % on a 96 dpi screen a tenth of a millimetre is
        // about 0.38 pixel, so neighbouring sheet places often share one pixel and a thin line may
        // land a pixel beside its exact place.
        return view.Preview()->SheetTransform().map(QPointF(x, y)).toPoint();
    }
    QRgb ColourAt(const QImage &image, float x, float y) const
    {
        // Forces the alpha to 255 so that the result can be compared with opaque constants
        // whatever alpha the buffer holds. The place must lie inside the buffer, because
        // QImage::pixel gives no usable value outside it.
        return image.pixel(Pixel(x, y)) | 0xFF000000u;
    }

    QTemporaryDir ordner;
    TLayoutKalender kalender {nullptr, kfUnbekannt, std::make_shared<TPainterTestDrucker>()};
    TOPVFelder felder {nullptr};
    TKalenderSeite *seite = nullptr;
    TCurrentDate datum;
    TLayoutWindow view;
    // Takes the address of view, so it is declared after it: members are destroyed in reverse
    // order and the painter goes first.
    TOPVPainter painter {&view};
};

// Pixels of the second picture that differ from the first.
std::vector<QRgb> PainterChangedPixels(const QImage &before, const QImage &after)
{
    // Compares for exact equality, so a difference of one step in one channel counts. The second
    // picture must be at least as large as the first. The colours come from the second picture,
    // which makes them the colours of whatever was added.
    std::vector<QRgb> changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.push_back(after.pixel(x, y));
    return changed;
}

bool PainterIsYellow(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 100;
}
// Red, or a thin red line blended into the pale blue page.
bool PainterIsRed(QRgb c)
{
    // A half covered pixel of pure red on the page mixes to about (228, 115, 128) and passes. The
    // bare page fails, since its red of 200 lies below its green of 230.
    return qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40;
}

TEST_F(OPVPainterTest, PageBackgroundOnlyOutsideTheDesignView)
{
    // The left margin, where no field lies.
    const QImage preview = PaintPage();
    EXPECT_EQ(ColourAt(preview, 50, 1500), PageColour);
    SetEntwurfsansicht(true);
    const QImage design = PaintPage();
    EXPECT_EQ(ColourAt(design, 50, 1500), 0xFFFFFFFFu);
    // The fields are still there: the month grid shows as its draft box.
    EXPECT_NE(ColourAt(design, 1485, 1200), 0xFFFFFFFFu);
    // Checked against both colours, because a grid that was missing would show white here, and a
    // page background painted by mistake would show blue.
    EXPECT_NE(ColourAt(design, 1485, 1200), PageColour);
}

TEST_F(OPVPainterTest, GridDotsOnlyOnTheLinesOfAVisibleGrid)
{
    // The reference picture without the grid. Dots are found as differences from it, so their
    // colour does not matter.
    const QImage hidden = PaintPage();
    seite->Gitter()->FSichtbar = true;
    const QImage shown = PaintPage();
    // Across the top margin: the horizontal line at 100 and nothing half way between lines.
    int onLine = 0;
    int between = 0;
    // A step of 2 is less than a pixel at this zoom, so no dot along the line can be skipped. The
    // same pixel may be counted more than once, which is why the sum is held against a rough lower
    // limit.
    for (float x = 60; x < 940; x += 2) {
        for (float y : {99.0f, 100.0f, 101.0f})
            onLine += ColourAt(shown, x, y) != ColourAt(hidden, x, y);
        // Samples within 5 of a multiple of 50 are left out, as a vertical grid line passes there:
        // x = 102 has a remainder of 2 and is skipped, x = 106 has 6 and counts.
        between += ColourAt(shown, x + 0.0f, 125) != PageColour && std::fmod(x, 50.0f) > 5
            && std::fmod(x, 50.0f) < 45;
    }
    EXPECT_GT(onLine, 50);
    EXPECT_EQ(between, 0);
    for (float x = 60; x < 940; x += 2)
        ASSERT_EQ(ColourAt(hidden, x, 100), PageColour) << x;
}

TEST_F(OPVPainterTest, GuideLineInItsColourAtItsPlace)
{
    TFuehrungslinien &linien = *seite->FLinien();
    linien.NeueLinie(0, 0, 1000);
    // SetUp placed the guide lines before this one existed, so their positions are worked out
    // again for the page rectangle.
    linien.UpdatePosition({0, 0, kalender.FBreite, kalender.FHoehe});
    auto blueNear = [this](const QImage &image, float y) {
        // Looks 4 tenths of a millimetre up and down, about three pixels together, since rounding
        // and smoothing may shift the line by a pixel. The page is blue as well, but its red of
        // 200 fails the limit of 80.
        for (float dy = -4; dy <= 4; dy += 1) {
            const QRgb c = ColourAt(image, 50, y + dy);
            if (qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80)
                return true;
        }
        return false;
    };
    // The line already exists here but its set is not visible, so this picture shows that
    // FSichtbar, and not the mere presence of a line, decides.
    EXPECT_FALSE(blueNear(PaintPage(), 1000));
    linien.FSichtbar = true;
    const QImage image = PaintPage();
    EXPECT_TRUE(blueNear(image, 1000));
    EXPECT_FALSE(blueNear(image, 1100));
}

// One mark and its switch. Document prepares what both pictures share, and Switch is run between
// them, so the difference between the pictures comes from the switch alone.
struct TMarkCase
{
    const char *Name;
    std::function<void(TLayoutKalender &)> Document; // for both pictures
    std::function<void()> Switch; // for the second only
    // When false, the two pictures must match to the pixel and Colour is never called, so such a
    // case may leave Colour null.
    bool Changes;
    bool (*Colour)(QRgb);
};

// Found by gtest through the type's namespace, so that a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const TMarkCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class OPVPainterMarksTest : public OPVPainterTest, public ::testing::WithParamInterface<TMarkCase>
{
};

TEST_P(OPVPainterMarksTest, MarkDrawnOnlyWithItsSwitchAndVisibleAction)
{
    TOptionen &optionen = Optionen();
    // Clears the mark options first, so that a case starts from the same state whatever the
    // defaults are. TearDown resets the options afterwards.
    optionen.MarkInnere = optionen.MarkTrenner = optionen.Anschnitte = optionen.Heftung
        = optionen.MarkDruBereich = false;
    // Several cases need no preparation and leave the function empty, and calling an empty
    // std::function would throw. Switch has no such check and must be set.
    if (GetParam().Document)
        GetParam().Document(kalender);
    const QImage before = PaintPage();
    GetParam().Switch();
    const std::vector<QRgb> changed = PainterChangedPixels(before, PaintPage());
    if (!GetParam().Changes) {
        EXPECT_TRUE(changed.empty()) << changed.size();
        return;
    }
    EXPECT_FALSE(changed.empty());
    // One pixel of the expected colour is enough, because the smoothed edges of a mark blend with
    // the page and need not pass the test.
    EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), GetParam().Colour));
}

void PainterMargins(TLayoutKalender &kalender)
{
    // Gives the area of the May page margins of 15 mm on its four sides, the document half of the
    // inner marks case.
    TLayoutBereich *bereich = kalender.GetSeiteVonMonat(5, 2027)->Bereich1();
    bereich->FRndLinks = bereich->FRndOben = bereich->FRndRechts = bereich->FRndUnten = 150;
}

void PainterBleeds(TLayoutKalender &kalender)
{
    // The document has to ask for bleeds, here 4 mm on each side, before the option can show them.
    // The case BleedsOfADocumentWithout turns on the option alone and expects no change.
    kalender.FAnschnitte = true;
    kalender.FAnschnLinks = kalender.FAnschnOben = kalender.FAnschnRechts = kalender.FAnschnUnten
        = 40;
}

INSTANTIATE_TEST_SUITE_P(
    Switches,
    OPVPainterMarksTest,
    ::testing::Values(
        TMarkCase {"InnerMarks", PainterMargins, [] { Optionen().MarkInnere = true; }, true,
                   PainterIsRed},
        TMarkCase {"Bleeds", PainterBleeds, [] { Optionen().Anschnitte = true; }, true,
                   PainterIsRed},
        TMarkCase {
            "BleedsOfADocumentWithout", {}, [] { Optionen().Anschnitte = true; }, false, nullptr},
        TMarkCase {"PrintableAreaWithItsAction", [](TLayoutKalender &k) { k.GetDruckbereich(); },
                   [] {
                       // Option and action switch are both needed for the printable area. The next
                       // case sets the option alone and must leave the picture as it was.
                       Optionen().MarkDruBereich = true;
                       AnsichtsSchalter().DruckbereichSichtbar = true;
                   },
                   true, PainterIsYellow},
        TMarkCase {"PrintableAreaWithoutItsAction", [](TLayoutKalender &k) { k.GetDruckbereich(); },
                   [] { Optionen().MarkDruBereich = true; }, false, nullptr},
        TMarkCase {"SheetBorderWithoutItsAction",
                   {},
                   [] { Optionen().MarkTrenner = true; },
                   false,
                   nullptr},
        TMarkCase {
            "BindingWithoutItsAction", {}, [] { Optionen().Heftung = true; }, false, nullptr}),
    [](const ::testing::TestParamInfo<TMarkCase> &info) { return std::string(info.param.Name); });

TEST_F(OPVPainterTest, TextPathEditingLeavesTheSheetMarksOut)
{
    PainterBleeds(kalender);
    Optionen().Anschnitte = true;
    // The workspace alone, as the text editing mode makes its picture of it.
    auto workspace = [this] {
        // At a scale of 0.2 the sheet of 2970 by 2100 takes 594 by 420 pixels, so it fits whole
        // into the picture with a few pixels to spare.
        QImage image(600, 430, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter canvas(&image);
        canvas.scale(0.2, 0.2);
        TMyGraphics graphics(&canvas, false, true);
        painter.PaintWorkSpace(&graphics);
        return image;
    };
    const QImage marked = workspace();
    AnsichtsSchalter().TextPfadBearbeiten = true;
    const QImage editing = workspace();
    AnsichtsSchalter().TextPfadBearbeiten = false;
    Optionen().Anschnitte = false;
    const QImage unmarked = workspace();
    // Shows first that the bleed marks are visible at this small scale. Without that, the equality
    // checked next would also hold if no mark were ever drawn.
    EXPECT_FALSE(PainterChangedPixels(unmarked, marked).empty());
    EXPECT_TRUE(PainterChangedPixels(unmarked, editing).empty());
}

TEST_F(OPVPainterTest, AZoomChangeWakesTheRendererOnce)
{
    // Setting up the view may already have left work waiting, which would make the check after the
    // first paint meaningless.
    ZoomThread().Clear();
    // Set by hand in place of a real zoom change. The paint that follows must use the flag up, so
    // that a second paint at the same zoom asks for nothing.
    painter.FZoomed = true;
    PaintPage();
    EXPECT_FALSE(painter.FZoomed);
    EXPECT_TRUE(ZoomThread().Waiting());
    ZoomThread().Clear();
    PaintPage();
    EXPECT_FALSE(ZoomThread().Waiting());
}

TEST_F(OPVPainterTest, NothingIsPaintedWhilePrinting)
{
    SetAusgabeAktiv(true);
    const QImage image = PaintPage();
    // The output flag is global and TearDown does not reset it, so it is cleared before any check.
    // The second paint then shows that the page comes back.
    SetAusgabeAktiv(false);
    EXPECT_NE(ColourAt(image, 125, 125), PageColour);
    EXPECT_EQ(ColourAt(PaintPage(), 125, 125), PageColour);
}

TEST_F(OPVPainterTest, AMonthChangeShowsTheNewMonth)
{
    const QImage may = PaintPage();
    // The month is held in three places that must agree: the current date, the page the painter
    // asks for through its function, and the global current layers. All three are moved before
    // painting.
    CurrentDate().Month = 6;
    seite = kalender.GetSeiteVonMonat(6, 2027);
    SetAktLayers(seite->Layers());
    const QImage june = PaintPage();
    // The month and year above the grid.
    int changed = 0;
    // Takes 120 samples along one row through the heading and asks for a single difference, since
    // no one place is sure to carry ink in just one of the two months.
    for (float x = 1200; x < 1800; x += 5)
        changed += ColourAt(may, x, 190) != ColourAt(june, x, 190);
    EXPECT_GT(changed, 0);
}

// The rows of pixels in which two pictures differ clearly, as runs from top to bottom: the ink
// of what the second lacks, line by line.
std::vector<std::pair<int, int>> PainterInkRuns(const QImage &with, const QImage &without)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < with.height(); ++y) {
        bool ink = false;
        // Stops at the first clear pixel, as one is enough for the row. The channel differences
        // are added up: black on white gives 765, while a faint edge of 230 on white gives 75 and
        // stays below the limit of 96.
        for (int x = 0; x < with.width() && !ink; ++x) {
            const QRgb a = with.pixel(x, y);
            const QRgb b = without.pixel(x, y);
            ink = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                    + std::abs(qBlue(a) - qBlue(b))
                > 96;
        }
        if (!ink)
            continue;
        // A row that directly follows the last run extends it, and any gap starts a new one. Ink
        // in rows 50 to 68 and 80 to 90 gives {50, 68} and {80, 90}.
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

int PainterRunHeight(const std::pair<int, int> &run)
{
    // Both ends belong to the run, hence the added one: rows 50 to 68 are 19 rows.
    return run.second - run.first + 1;
}

// The template asks for day numbers of 20 points: on a 96 dpi screen at 100 % their digits stand
// as high as Qt draws them at that size on its own, whether the grid shows through its cached
// picture or, selected, paints itself.
TEST_F(OPVPainterTest, DayNumbersStandAtTheirPointSize)
{
    QImage probe(300, 100, QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre are 96 dpi (96 / 0.0254 = 3779.5). Qt turns the point size into pixels
    // by this value, so it must be set before the font is used.
    probe.setDotsPerMeterX(3780);
    probe.setDotsPerMeterY(3780);
    probe.fill(Qt::white);
    const QImage blank = probe.copy();
    {
        // The braces end the painter before the picture is read, so that the drawing is finished
        // by then.
        QPainter p(&probe);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(20);
        p.setFont(font);
        p.drawText(20, 70, QStringLiteral("12"));
    }
    const auto expected = PainterInkRuns(probe, blank);
    ASSERT_EQ(expected.size(), 1u);
    // 20 pt at 96 dpi: an em of 26.7 pixels, digits of about 19.
    EXPECT_NEAR(PainterRunHeight(expected[0]), 19, 1);

    TFeldKalender *gitter = nullptr;
    for (int i = 0; i < felder.Count(); ++i)
        if (auto *g = dynamic_cast<TFeldKalender *>(felder.Items(i)))
            gitter = g;
    ASSERT_NE(gitter, nullptr);
    // A reference into the grid's own settings, so that switching Anzeigen below acts on the grid.
    // The name hides the fixture's saved date, which TearDown still restores.
    TTagInhaltInfo &datum = gitter->TagInhaltInfos()[tiDatum];
    // Makes sure the template really sets its own size of 20 points. With another size the
    // comparison with the probe would say nothing.
    ASSERT_TRUE(datum.SGroesseEigen);
    ASSERT_EQ(datum.SGroesse, 20.0f);
    for (bool selected : {false, true}) {
        gitter->SetSelected(selected);
        // Drops the cached picture so that this pass builds its own. The check after the paint
        // tells the two ways apart: an unselected grid has a cached picture again, a selected one
        // has none.
        gitter->FreeShowBitmap();
        const QImage with = PaintPage();
        EXPECT_EQ(gitter->ShowBitmap() != nullptr, !selected);
        datum.Anzeigen = false;
        // The cached picture still holds the day numbers, so without dropping it the unselected
        // grid would look the same and no ink would be found.
        gitter->FreeShowBitmap();
        const QImage without = PaintPage();
        // Switched back on before the assertions, so that the grid is whole again even if one of
        // them leaves the test.
        datum.Anzeigen = true;
        // One run per week; the first holds May's "1" and "2".
        const auto runs = PainterInkRuns(with, without);
        ASSERT_EQ(runs.size(), 5u) << selected;
        EXPECT_NEAR(PainterRunHeight(runs[0]), PainterRunHeight(expected[0]), 2) << selected;
    }
    gitter->SetSelected(false);
}

TEST_F(OPVPainterTest, MayPageArtifact)
{
    seite->Gitter()->FSichtbar = true;
    seite->FLinien()->FSichtbar = true;
    seite->FLinien()->NeueLinie(0, 0, 1000);
    seite->FLinien()->UpdatePosition({0, 0, kalender.FBreite, kalender.FHoehe});
    const QImage image = PaintPage();
    const QString folder = test::ArtifactsFolder();
    // The folder name is empty when no pictures are wanted. The page is then still painted, but
    // nothing is written.
    if (!folder.isEmpty()) {
        ASSERT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("page-painter-2027-05.png"))));
    }
}

// ----- editing feedback on a new page -----

constexpr ARGB EditBlue = 0xFF4060C0u;
// Neither this colour nor the blue passes the red, green, orange or grey tests below, so a plain
// field is never counted as an editing aid.
constexpr ARGB EditSand = 0xFFE0C080u;

// Works on an empty page instead of the template, so that what lies on the page is what a test
// puts there. It also registers an edit helper, from which the selection is taken.
class OPVPainterEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
        // The format gives the sheet its size before the first page is fetched and before the
        // guide lines and the view are sized from FBreite and FHoehe.
        kalender.SetFormat(kfDIN_A4_Querformat, kalender.ProzHoehe1());
        kalender.Zeitraum().UpdateKalenderEnde();
        seite = kalender.GetKalenderSeite(0);
        ASSERT_NE(seite, nullptr);
        SetAktLayers(seite->Layers());
        SetAktGitter(seite->Gitter());
        seite->FLinien()->UpdatePosition({0, 0, kalender.FBreite, kalender.FHoehe});
        test::PainterTestView(view, kalender.FBreite / 10, kalender.FHoehe / 10, 100);
        painter.AktKalender = [this] {
            return &kalender;
        };
        painter.AktKalenderSeite = [this] {
            return seite;
        };
        painter.ConnectView({});
        SetEditHelper(&helper);
    }

    void TearDown() override
    {
        // Many tests end in the middle of a drag. The modes are ended while the fields and the
        // selection still exist.
        painter.EndMoving();
        painter.EndSizing();
        // The selection buffer was filled with plain pointers to fields, so it is emptied before
        // the list that owns them.
        helper.ClearSelBuffer();
        SetEditHelper(nullptr);
        SetAktFeld(nullptr);
        ZoomThread().Clear();
        felder.ClearList();
        kalender.Neu();
        SetAktLayers(nullptr);
        SetAktGitter(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        SetStatusText(QString());
    }

    TFeldFlaeche *Flaeche(float X, float Y, float W, float H, ARGB Farbe)
    {
        // Position and size are in tenths of a millimetre. The field is finished before it is
        // handed over: the list takes ownership, the layer gets the plain pointer, and the
        // returned pointer is good until ClearList.
        auto feld = std::make_unique<TFeldFlaeche>(seite->Bereich1(), X, Y, view.Preview());
        feld->SetWidth(W);
        feld->SetHeight(H);
        feld->InnerFill().Reset(Farbe, true);
        feld->EndChanging();
        auto *raw = static_cast<TFeldFlaeche *>(felder.Add(std::move(feld)));
        seite->Layers()->AktLayer()->AddFeld(raw);
        return raw;
    }

    // Selects the fields, the first current, and starts moving them as a drag does.
    void Ziehen(const std::vector<TFeldBasis *> &Felder, bool Mouse = true)
    {
        // The list must not be empty, as its front is taken as the current field. Selection and
        // current field are set before the painter starts, the order a drag has as well.
        for (TFeldBasis *feld : Felder) {
            helper.AddSelBuffer(feld, feld == Felder.front());
            feld->StartMoving();
        }
        SetAktFeld(Felder.front());
        painter.StartMoving(Mouse);
    }

    static void Schieben(const std::vector<TFeldBasis *> &Felder, float DX, float DY)
    {
        for (TFeldBasis *feld : Felder)
            feld->ChangePos(false, DX, DY);
    }

    QImage PaintPage()
    {
        view.Preview()->PaintBuffer();
        return view.Preview()->Buffer().copy();
    }
    QPoint Pixel(float x, float y) const
    {
        return view.Preview()->SheetTransform().map(QPointF(x, y)).toPoint();
    }
    QRgb ColourAt(const QImage &image, float x, float y) const
    {
        return image.pixel(Pixel(x, y)) | 0xFF000000u;
    }
    // Pixels of a colour kind in a rectangle of the sheet.
    int Count(const QImage &image, const QRectF &sheet, bool (*Kind)(QRgb)) const
    {
        // Rounded outwards to whole pixels, so a thin line at the edge is not lost, and cut to the
        // picture, so no pixel outside is read. A rectangle wholly outside becomes empty and
        // counts 0.
        const QRect r
            = view.Preview()->SheetTransform().mapRect(sheet).toAlignedRect() & image.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Kind(image.pixel(x, y));
        return n;
    }

    TLayoutKalender kalender {nullptr, kfUnbekannt, std::make_shared<TPainterTestDrucker>()};
    TOPVFelder felder {nullptr};
    TKalenderSeite *seite = nullptr;
    TLayoutWindow view;
    TOPVPainter painter {&view};
    TOPVEditHelper helper;
};

// The snap and touch crosses: a pure red that the dark red of touched grid lines never reaches.
bool EditIsCrossRed(QRgb c)
{
    // Its upper limit for green also keeps it apart from the orange test, which needs more than
    // 120 where this one needs less.
    return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120;
}
bool EditIsGreen(QRgb c)
{
    return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
}
bool EditIsOrange(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 120 && qGreen(c) < 200 && qBlue(c) < 80;
}

struct TCrossCase
{
    const char *Name;
    // The three grid switches under test. A cross is expected when the grid is visible and at
    // least one of the other two is on.
    bool Sichtbar, Einfangen, Einrasten;
    bool Kreuz;
};

void PrintTo(const TCrossCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class OPVPainterCrossTest : public OPVPainterEditingTest,
                            public ::testing::WithParamInterface<TCrossCase>
{
};

TEST_P(OPVPainterCrossTest, SnapCrossOnlyWhileTheGridCapturesOrSnaps)
{
    const TCrossCase &c = GetParam();
    TGitter &gitter = *seite->Gitter();
    gitter.FSichtbar = c.Sichtbar;
    gitter.FEinfangen = c.Einfangen;
    gitter.FEinrasten = c.Einrasten;
    // Off the grid lines, so that no touched line runs through the snap position.
    TFeldBasis *feld = Flaeche(1013, 617, 300, 200, EditBlue);
    Ziehen({feld});
    Schieben({feld}, 30, 20);
    const QImage image = PaintPage();
    // Asked of the field after the move, so the place searched follows the field instead of a
    // number written down here.
    const float x = feld->GetSnapPosX(), y = feld->GetSnapPosY();
    // Both sides are truth values: the number of red pixels does not matter, only whether there
    // are some. Without an expected cross this and the next check together demand a page free of
    // red.
    EXPECT_EQ(Count(image, QRectF(x - 15, y - 15, 30, 30), EditIsCrossRed) > 0, c.Kreuz);
    // Nowhere else on the page.
    EXPECT_EQ(Count(image, QRectF(0, 0, 2970, 2100), EditIsCrossRed)
                  - Count(image, QRectF(x - 15, y - 15, 30, 30), EditIsCrossRed),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Grids,
    OPVPainterCrossTest,
    ::testing::Values(TCrossCase {"HiddenGridThatWouldSnap", false, true, true, false},
                      TCrossCase {"GridNeitherCapturingNorSnapping", true, false, false, false},
                      TCrossCase {"CapturingGrid", true, true, false, true},
                      TCrossCase {"SnappingGrid", true, false, true, true}),
    [](const ::testing::TestParamInfo<TCrossCase> &info) { return std::string(info.param.Name); });

TEST_F(OPVPainterEditingTest, OneDashedLineDownToTheFieldWhoseLeftEdgeIsTheSame)
{
    TFeldBasis *feld = Flaeche(1000, 300, 300, 200, EditBlue);
    // Wider than the moved field, so the right edges differ (1300 and 1500) and the left edge at
    // 1000 is the one they share.
    Flaeche(1000, 1200, 500, 200, EditSand);
    Ziehen({feld});
    // Straight down: the left edge stays where the other field's is.
    Schieben({feld}, 0, 100);
    const QImage image = PaintPage();
    // From the current field's top (400) to the other's bottom (1400), along x = 1000 only.
    EXPECT_GT(Count(image, QRectF(995, 650, 10, 500), EditIsGreen), 20);
    EXPECT_EQ(Count(image, QRectF(995, 250, 10, 120), EditIsGreen), 0);
    EXPECT_EQ(Count(image, QRectF(995, 1440, 10, 200), EditIsGreen), 0);
    // The whole page holds no more green than the strip round x = 1000, so there is no second line
    // anywhere.
    EXPECT_EQ(Count(image, QRectF(0, 0, 2970, 2100), EditIsGreen),
              Count(image, QRectF(990, 380, 20, 1040), EditIsGreen));
}

TEST_F(OPVPainterEditingTest, NoAlignLineWithoutAlignedFields)
{
    TFeldBasis *feld = Flaeche(1000, 300, 300, 200, EditBlue);
    // Left edges at 1000 and 1100, right edges at 1300 and 1600, and after the move tops at 400
    // and 1200: no edge lines up with another.
    Flaeche(1100, 1200, 500, 200, EditSand);
    Ziehen({feld});
    Schieben({feld}, 0, 100);
    EXPECT_EQ(Count(PaintPage(), QRectF(0, 0, 2970, 2100), EditIsGreen), 0);
}

TEST_F(OPVPainterEditingTest, ScrollingWhileMovingPaintsTheNewView)
{
    view.SetZoom(200);
    seite->Gitter()->FSichtbar = true;
    Flaeche(300, 300, 400, 300, EditSand);
    TFeldBasis *feld = Flaeche(1000, 300, 300, 200, EditBlue);
    Ziehen({feld});
    Schieben({feld}, 40, 0);
    // Paints the drag once in the unscrolled view, so that anything the painter keeps from this
    // paint belongs to the old position when the view scrolls.
    PaintPage();
    // Down by the page view's own scroll bar.
    view.UpdateScrollBars();
    view.VertScrollBar()->Scroll(scEndScroll, 250);
    ASSERT_EQ(view.Preview()->OffsetV(), 250);
    EXPECT_TRUE(painter.FMoving);
    Schieben({feld}, 40, 0);
    const QImage scrolled = PaintPage();
    // The same step painted by a painter that starts in the scrolled view.
    painter.EndMoving();
    // Ending and starting the mode again makes the painter begin anew at the scrolled position.
    // Its picture is the reference, and the picture from the running drag must equal it to the
    // pixel.
    painter.StartMoving(false);
    const QImage fresh = PaintPage();
    EXPECT_TRUE(PainterChangedPixels(fresh, scrolled).empty());
    // The other field, at its place in the scrolled view.
    EXPECT_EQ(ColourAt(scrolled, 517, 463), QColor(QRgb(EditSand)).rgb());
}

TEST_F(OPVPainterEditingTest, StatusTextOnlyForADragByMouse)
{
    seite->Gitter()->FSichtbar = true;
    seite->Gitter()->FEinrasten = true;
    TFeldBasis *a = Flaeche(1000, 300, 300, 200, EditBlue);
    TFeldBasis *b = Flaeche(1000, 800, 300, 200, EditBlue);
    helper.AddSelBuffer(a, true);
    helper.AddSelBuffer(b, false);
    // A marker text. It must survive a start by keyboard, which shows that the status line is left
    // alone then.
    SetStatusText(QStringLiteral("vorher"));
    painter.StartMoving(false);
    EXPECT_EQ(StatusText(), QStringLiteral("vorher"));
    painter.EndMoving();
    painter.StartMoving(true);
    EXPECT_EQ(StatusText(),
              QStringLiteral("~2~ Objekte mit der Maus verschieben. Mit ~Strg~ nur horizontal oder "
                             "vertikal. ~Umschalt~ + Ziehen löst Objekt von diagonalen Linien. "
                             "~Umschalt~ verhindert Einrasten."));
    painter.EndMoving();
    // Leaves one selected object, for which the text says \"Ein\" instead of a number and uses the
    // singular.
    helper.DelSelBuffer(b);
    painter.StartSizing(true);
    EXPECT_EQ(StatusText(),
              QStringLiteral("~Ein~ Objekt Größe verändern. Mit ~Strg~ nur horizontal oder "
                             "vertikal. ~Umschalt~ verhindert Einrasten."));
}

TEST_F(OPVPainterEditingTest, GuideLineCapturingAFieldInTheTouchedColourWithTheTouchCross)
{
    TFuehrungslinien &linien = *seite->FLinien();
    linien.FSichtbar = true;
    linien.NeueLinie(0, 0, 1000);
    linien.UpdatePosition({0, 0, kalender.FBreite, kalender.FHoehe});
    TFeldBasis *feld = Flaeche(1000, 700, 300, 200, EditBlue);
    Ziehen({feld});
    linien.StartObjMoving();
    // Down until the bottom edge comes within the capture distance of the line at 1000.
    float dx = 0, dy = 110;
    // Corrects the step in place. The bottom edge starts at 700 + 200 = 900 and dy = 110 would
    // take it to 1010; the line at 1000 captures it, so dy comes back as 100.
    linien.FeldEinfangen(feld, dx, dy, false);
    Schieben({feld}, dx, dy);
    const QImage image = PaintPage();
    ASSERT_NE(linien.TouchPos(), tpNone);
    EXPECT_FLOAT_EQ(feld->RotBounds().Y + feld->RotBounds().Height, 1000);
    // The line in the touched colour across the page, the cross at the bottom left corner.
    EXPECT_GT(Count(image, QRectF(100, 995, 600, 10), EditIsOrange), 50);
    EXPECT_GT(Count(image, QRectF(985, 985, 30, 30), EditIsCrossRed), 0);
    linien.EndObjMoving();
}

bool EditIsGrey(QRgb c)
{
    // White passes too, so this test proves something only inside a coloured field. The sand
    // colour has a gap of 32 between red and green and fails until it is greyed.
    return std::abs(qRed(c) - qGreen(c)) < 8 && std::abs(qGreen(c) - qBlue(c)) < 8;
}

TEST_F(OPVPainterEditingTest, DraggedGuideLineOverTheGreyedPage)
{
    TFuehrungslinien &linien = *seite->FLinien();
    linien.FSichtbar = true;
    TFuehrungslinie *linie = linien.NeueLinie(0, 0, 1000);
    linien.UpdatePosition({0, 0, kalender.FBreite, kalender.FHoehe});
    Flaeche(300, 300, 600, 400, EditSand);
    painter.StartLineMoving();
    // Painted once with the line at its old place, so that the later check at 1000 would find a
    // line left behind there.
    PaintPage();
    // Moves the point the line turns about, and the line's position has to be worked out again
    // before the new place is painted.
    linie->SetDrehPosY(1200);
    linie->UpdatePosition(linien.OutRect());
    const QImage image = PaintPage();
    EXPECT_TRUE(EditIsGrey(ColourAt(image, 613, 513)));
    const auto blau = [](QRgb c) {
        return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60;
    };
    EXPECT_GT(Count(image, QRectF(1500, 1195, 400, 10), blau), 50);
    EXPECT_EQ(Count(image, QRectF(1500, 995, 400, 10), blau), 0);
    painter.EndLineMoving();
    // Ending the mode must bring the colours back, so the greying touches the picture and not the
    // field.
    EXPECT_EQ(ColourAt(PaintPage(), 613, 513), QColor(QRgb(EditSand)).rgb());
}

// A field whose text path is edited: where it was asked to draw its handles.
class TEditTextFeld : public TFeldFlaeche
{
public:
    using TFeldFlaeche::TFeldFlaeche;
    void DrawEditTextPath(TMyGraphics *Graphics, bool MouseUp, float /*Scale*/) override
    {
        // Draws nothing and records the call instead. Mapping the world origin to device
        // coordinates shows which transform the painter had set when it asked for the handles.
        ++Aufrufe;
        MausOben = MouseUp;
        TGPPointF p[1] = {{0, 0}};
        Graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 1);
        Ursprung = p[0];
    }
    int Aufrufe = 0;
    bool MausOben = false;
    TGPPointF Ursprung;
};

TEST_F(OPVPainterEditingTest, TextPathOverTheGreyedPageTurnedWithAFlippedArea)
{
    Flaeche(300, 300, 600, 400, EditSand);
    auto eigen = std::make_unique<TEditTextFeld>(seite->Bereich1(), 1200, 300, view.Preview());
    eigen->SetWidth(300);
    eigen->SetHeight(200);
    eigen->EndChanging();
    auto *feld = static_cast<TEditTextFeld *>(felder.Add(std::move(eigen)));
    seite->Layers()->AktLayer()->AddFeld(feld);
    SetAktFeld(feld);
    bool mausUnten = false;
    // Connects again with a real query in place of the empty function from SetUp. The field
    // receives the opposite value: button not down arrives as MouseUp true.
    painter.ConnectView([&mausUnten] { return mausUnten; });
    AnsichtsSchalter().TextPfadBearbeiten = true;
    const QImage image = PaintPage();
    EXPECT_TRUE(EditIsGrey(ColourAt(image, 613, 513)));
    EXPECT_EQ(feld->Aufrufe, 1);
    EXPECT_TRUE(feld->MausOben);
    EXPECT_FLOAT_EQ(feld->Ursprung.X, 0);
    EXPECT_FLOAT_EQ(feld->Ursprung.Y, 0);
    TLayoutBereich *bereich = seite->Bereich1();
    // A flipped area is shown turned by half a turn, so the origin that was at (0, 0) must now
    // land on the opposite corner, (FBreite, FHoehe).
    bereich->FFlipShow = true;
    mausUnten = true;
    PaintPage();
    bereich->FFlipShow = false;
    // This fixture's TearDown leaves the view switches alone, so the test resets the one it set,
    // before the last checks.
    AnsichtsSchalter().TextPfadBearbeiten = false;
    EXPECT_FALSE(feld->MausOben);
    EXPECT_FLOAT_EQ(feld->Ursprung.X, bereich->FBreite);
    EXPECT_FLOAT_EQ(feld->Ursprung.Y, bereich->FHoehe);
}

struct TKeyUpCase
{
    const char *Name;
    bool Sizing; // else moving, both started by keyboard
    int Key;
    // Carries the mouse buttons as well as the modifier keys, which is how a case says that a
    // button is still held.
    TShiftState Shift;
    bool Selected;
    bool Ends;
};

void PrintTo(const TKeyUpCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class OPVPainterKeyUpTest : public OPVPainterEditingTest,
                            public ::testing::WithParamInterface<TKeyUpCase>
{
};

TEST_P(OPVPainterKeyUpTest, ReleasedModifierEndsTheKeyboardModeOnlyWithoutMouseButtons)
{
    const TKeyUpCase &c = GetParam();
    TFeldBasis *feld = Flaeche(1000, 300, 300, 200, EditBlue);
    if (c.Selected)
        helper.AddSelBuffer(feld, true);
    if (c.Sizing)
        painter.StartSizing(false);
    else
        painter.StartMoving(false);
    // The mode was started as by keyboard. Releasing its own key ends it, Ctrl for moving and
    // Shift for sizing, provided that something is selected and no mouse button is held.
    painter.KeyUp(c.Key, c.Shift);
    EXPECT_EQ(c.Sizing ? painter.FSizing : painter.FMoving, !c.Ends);
    // The other mode was never started and must not be switched on by the key.
    EXPECT_FALSE(c.Sizing ? painter.FMoving : painter.FSizing);
}

INSTANTIATE_TEST_SUITE_P(
    Keys,
    OPVPainterKeyUpTest,
    ::testing::Values(
        TKeyUpCase {"CtrlEndsMoving", false, Qt::Key_Control, {}, true, true},
        TKeyUpCase {"CtrlWithLeftButton", false, Qt::Key_Control, ssLeft, true, false},
        TKeyUpCase {"CtrlWithRightButton", false, Qt::Key_Control, ssRight, true, false},
        TKeyUpCase {"CtrlWithoutSelection", false, Qt::Key_Control, {}, false, false},
        TKeyUpCase {"ShiftLeavesMoving", false, Qt::Key_Shift, {}, true, false},
        TKeyUpCase {"ShiftEndsSizing", true, Qt::Key_Shift, {}, true, true},
        TKeyUpCase {"ShiftWithLeftButton", true, Qt::Key_Shift, ssLeft, true, false},
        TKeyUpCase {"CtrlLeavesSizing", true, Qt::Key_Control, {}, true, false}),
    [](const ::testing::TestParamInfo<TKeyUpCase> &info) { return std::string(info.param.Name); });

// The pictures of the two editing aids, each checked where its aids must be.
void EditSaveArtifact(const QImage &Image, const char *Name)
{
    const QString folder = test::ArtifactsFolder();
    if (!folder.isEmpty()) {
        // A failed ASSERT leaves just this helper. The calling test goes on but is reported as
        // failed.
        ASSERT_TRUE(Image.save(QDir(folder).filePath(QString::fromLatin1(Name))));
    }
}

TEST_F(OPVPainterEditingTest, MoveGridArtifact)
{
    TGitter &gitter = *seite->Gitter();
    gitter.FSichtbar = true;
    gitter.FEinrasten = true;
    // A raster finer than the visible grid, so that the snapped corner lies between its lines.
    gitter.FRasterX = gitter.FRasterY = 25;
    // The third field lies below the moving ones, so it is part of the picture behind them.
    Flaeche(1025, 1300, 600, 250, EditSand);
    // Moved down by 100, its corner comes to (1025, 525). Both are multiples of the raster of 25
    // but not of 50, so the cross stands clear of the visible lines.
    TFeldBasis *aktuell = Flaeche(1025, 425, 300, 200, EditBlue);
    TFeldBasis *zweites = Flaeche(1500, 625, 350, 300, EditBlue);
    Ziehen({aktuell, zweites});
    Schieben({aktuell, zweites}, 0, 100);
    const QImage image = PaintPage();
    // The align line between the current field (top 525) and the third field (bottom 1550).
    EXPECT_GT(Count(image, QRectF(1020, 760, 10, 500), EditIsGreen), 20);
    // The snap cross on the current field's top left corner, red on white.
    EXPECT_GT(Count(image, QRectF(1010, 510, 30, 30), EditIsCrossRed), 0);
    // Both places lie well inside their fields after the move: the current one covers 1025 to 1325
    // by 525 to 725, the resting one 1025 to 1625 by 1300 to 1550.
    EXPECT_EQ(ColourAt(image, 1113, 613), QColor(QRgb(EditBlue)).rgb());
    EXPECT_EQ(ColourAt(image, 1213, 1413), QColor(QRgb(EditSand)).rgb());
    EditSaveArtifact(image, "editing-move-grid.png");
}

TEST_F(OPVPainterEditingTest, MoveGuideLineArtifact)
{
    TFuehrungslinien &linien = *seite->FLinien();
    linien.FSichtbar = true;
    linien.NeueLinie(0, 0, 1000);
    linien.NeueLinie(90, 2200, 0);
    linien.UpdatePosition({0, 0, kalender.FBreite, kalender.FHoehe});
    Flaeche(300, 1300, 700, 400, EditSand);
    TFeldBasis *feld = Flaeche(1000, 650, 400, 250, EditBlue);
    Ziehen({feld});
    linien.StartObjMoving();
    // The bottom edge would go from 900 to 985 and is captured at 1000, so dy becomes 100. The
    // left edge moves to 1080, and the cross is therefore looked for round (1080, 1000).
    float dx = 80, dy = 85;
    linien.FeldEinfangen(feld, dx, dy, false);
    Schieben({feld}, dx, dy);
    const QImage image = PaintPage();
    EXPECT_EQ(linien.TouchPos(), tpBottomLeft);
    // The capturing line in the touched colour; the other line stays blue.
    EXPECT_GT(Count(image, QRectF(100, 995, 600, 10), EditIsOrange), 50);
    // The upright line at 2200 is far from the field's right edge at 1480, so it must not take the
    // touched colour.
    EXPECT_EQ(Count(image, QRectF(2195, 100, 10, 600), EditIsOrange), 0);
    EXPECT_GT(Count(image, QRectF(1065, 985, 30, 30), EditIsCrossRed), 0);
    linien.EndObjMoving();
    EditSaveArtifact(image, "editing-move-guideline.png");
}

} // namespace
} // namespace opv
