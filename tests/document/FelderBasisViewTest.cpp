// What a field shows on the page view beside its content: the marks of a selected field, its
// focus, moving and turned outlines and its paths, as overlays of the view, and what selecting
// and deselecting tell the view, the object overview and the layers panel.
#include "document/FelderBasis.h"

#include "DocumentTestSupport.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/FeldGruppe.h"
#include "document/Layers.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <vector>

namespace opv {
namespace {

// The pixels where two pictures of the view differ, as their bounding rectangle.
QRect FeldViewChanged(const QImage &before, const QImage &after)
{
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// The page of the test layout (297 by 210 mm) fills a view of 305 by 218 pixels: ten sheet units
// to the pixel.
class FeldViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        seite = layout.AddPage(0);
        SetFeldLayout(&layout);
        bereich = seite->FindBereich(0);
        preview.SetPrinterPage(false);
        preview.SetCentered(false);
        preview.SetUserSize(210, 297, 0, 0);
        preview.SetPrintScale(10);
        preview.resize(305, 218);
        preview.show();
        preview.Resize();
        plain = Shot();
    }
    void TearDown() override
    {
        SetAktBereich(nullptr);
        SetFeldLayout(nullptr);
    }

    std::unique_ptr<TFeldBasis> Field(float x, float y, float w, float h, float angle = 0)
    {
        auto feld = std::make_unique<TFeldBasis>(bereich, x, y, &preview);
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->EndChanging();
        if (angle != 0)
            feld->SetFldAngle(angle);
        return feld;
    }

    // Bleeds on the left (50) and top (30) of the page, taken by the area.
    void Trims()
    {
        seite->FBeschnittL = 50;
        seite->FBeschnittO = 30;
        bereich->FAnschnSeiten = TAnschnSeiten {asLinks, asOben};
    }

    QImage Shot() { return preview.grab().toImage(); }

    test::TTestLayout layout;
    TLayoutBasisSeite *seite = nullptr;
    TLayoutBereich *bereich = nullptr;
    TPreview preview;
    QImage plain;
};

TEST_F(FeldViewTest, FocusOutlinesLandOnTheFieldMovedByTheTrimsAndGoWhenDrawnAgain)
{
    Trims();
    auto feld = Field(400, 300, 500, 250);
    feld->DrawFocusRect(false);
    EXPECT_EQ(Shot(), plain) << "an unselected field has no focus outline";
    feld->SetSelected(true);
    feld->DrawFocusRect(false);
    // (400 + 50, 300 + 30) to (900 + 50, 550 + 30) in units, a tenth of it in pixels.
    EXPECT_EQ(FeldViewChanged(plain, Shot()), QRect(QPoint(45, 33), QPoint(95, 58)));
    feld->DrawFocusRect(false);
    EXPECT_EQ(Shot(), plain);

    // The moving outline does not ask for a selection.
    feld->SetSelected(false);
    feld->DrawMovingRect();
    EXPECT_EQ(FeldViewChanged(plain, Shot()), QRect(QPoint(45, 33), QPoint(95, 58)));
    feld->DrawMovingRect();
    EXPECT_EQ(Shot(), plain);
}

TEST_F(FeldViewTest, AnAreaShownUpsideDownTurnsOutlinesAndMarksAboutItselfUnlessEditedAlone)
{
    Trims();
    bereich->FFlipShow = true;
    auto feld = Field(400, 300, 500, 250);
    feld->SetSelected(true);
    struct Case
    {
        TLayoutBereich *edited;
        QRect outline;
        QPoint topLeftMark;
    };
    // Turned, the field's x runs from the area's right edge (2970 - x) and y from its bottom
    // (1050 - y); the top-left mark of 14 pixels then lies beyond the turned bottom-right corner.
    const Case cases[] = {
        {nullptr, QRect(QPoint(207, 50), QPoint(257, 75)), QPoint(257, 75)},
        {bereich, QRect(QPoint(45, 33), QPoint(95, 58)), QPoint(31, 19)},
    };
    for (const Case &c : cases) {
        SetAktBereich(c.edited);
        feld->DrawFocusRect(false);
        const QImage outlined = Shot();
        EXPECT_EQ(FeldViewChanged(plain, outlined), c.outline);
        feld->DrawFocusRect(false);

        feld->PaintMarks(true);
        const QImage marked = Shot();
        // The mark's black rim at both its corners, white inside, nothing just outside.
        const QPoint rim = c.topLeftMark;
        EXPECT_EQ(QColor(marked.pixel(rim)), QColor(Qt::black));
        EXPECT_EQ(QColor(marked.pixel(rim + QPoint(13, 13))), QColor(Qt::black));
        EXPECT_EQ(QColor(marked.pixel(rim + QPoint(7, 7))), QColor(Qt::white));
        EXPECT_EQ(marked.pixel(rim - QPoint(1, 1)), plain.pixel(rim - QPoint(1, 1)));
        // Hit tests keep the field's own units whatever the view shows.
        EXPECT_EQ(feld->HitArea(265, 165), haTLeft);
        feld->PaintMarks(true);
        EXPECT_EQ(Shot(), plain);
    }
}

TEST_F(FeldViewTest, MarksAreOverlaysUntilTheViewPaintsAnew)
{
    auto feld = Field(400, 300, 500, 250);
    feld->SetSelected(true);
    feld->PaintMarks(false);
    const QImage marked = Shot();
    // Eight marks of 14 pixels just outside (40, 30) to (90, 55).
    EXPECT_EQ(FeldViewChanged(plain, marked), QRect(QPoint(26, 16), QPoint(103, 68)));
    EXPECT_EQ(QColor(marked.pixel(26, 16)), QColor(Qt::black));
    EXPECT_EQ(QColor(marked.pixel(90, 55)), QColor(Qt::black)); // bottom-right mark's corner
    EXPECT_EQ(marked.pixel(60, 40), plain.pixel(60, 40)); // the field itself is untouched
    // The painter draws the marks of the selection on each new picture of the sheet.
    preview.Invalidate();
    EXPECT_EQ(Shot(), plain);
}

TEST_F(FeldViewTest, TheSizeMarkUnderTheMouseIsHighlightedAndRestored)
{
    auto feld = Field(1000, 500, 400, 200, 30);
    feld->SetSelected(true);
    feld->PaintMarks(false);
    const QImage marked = Shot();
    // The middle of the top-left mark (28 units, 10 to the pixel): the highlighted arrow is
    // orange there.
    const QPoint middle = feld->FMarks[mpTopLeft].center() / 10;
    const QRect pixels(middle - QPoint(1, 1), QSize(3, 3));
    const auto orange = [](const QImage &image, const QRect &area) {
        for (int y = area.top() - 1; y <= area.bottom() + 1; ++y)
            for (int x = area.left() - 1; x <= area.right() + 1; ++x)
                if (QColor(image.pixel(x, y)) == QColor(255, 160, 0))
                    return true;
        return false;
    };
    ASSERT_FALSE(orange(marked, pixels));
    feld->MouseOverHitArea(haTLeft);
    EXPECT_EQ(feld->FOverMarkPos, mpTopLeft);
    const QImage highlighted = Shot();
    EXPECT_TRUE(orange(highlighted, pixels));
    EXPECT_TRUE(FeldViewChanged(marked, highlighted).intersects(pixels.adjusted(-1, -1, 1, 1)));
    feld->MouseOverHitArea(haCenter);
    EXPECT_EQ(feld->FOverMarkPos, mpNone);
    EXPECT_EQ(Shot(), marked);
}

TEST_F(FeldViewTest, ATurnedFieldsOutlineRunsThroughItsTurnedCorners)
{
    Trims();
    for (float angle : {30.0f, -120.0f}) {
        auto feld = Field(1000, 400, 600, 300, angle);
        feld->SetSelected(true);
        feld->DrawFocusRect(false);
        const QImage outlined = Shot();
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
        for (const TGPPoint &c : feld->RotRect()) {
            minX = std::min(minX, c.X + 50);
            maxX = std::max(maxX, c.X + 50);
            minY = std::min(minY, c.Y + 30);
            maxY = std::max(maxY, c.Y + 30);
        }
        // A dotted line may leave out the last pixel or two of a sharp corner.
        const QRect changed = FeldViewChanged(plain, outlined);
        EXPECT_NEAR(changed.left(), minX / 10.0, 2) << angle;
        EXPECT_NEAR(changed.right(), maxX / 10.0, 2) << angle;
        EXPECT_NEAR(changed.top(), minY / 10.0, 2) << angle;
        EXPECT_NEAR(changed.bottom(), maxY / 10.0, 2) << angle;
        // The outline starts with a dot on the first corner; the centre stays clear.
        const TGPPoint first = feld->RotRect()[0];
        const QPoint firstPixel(RoundInt((first.X + 50) / 10.0), RoundInt((first.Y + 30) / 10.0));
        EXPECT_FALSE(FeldViewChanged(plain.copy(QRect(firstPixel - QPoint(1, 1), QSize(3, 3))),
                                     outlined.copy(QRect(firstPixel - QPoint(1, 1), QSize(3, 3))))
                         .isEmpty())
            << angle;
        const QPoint centre(RoundInt((feld->Center().X + 50) / 10),
                            RoundInt((feld->Center().Y + 30) / 10));
        EXPECT_EQ(outlined.pixel(centre), plain.pixel(centre));
        feld->DrawFocusRect(false);
        EXPECT_EQ(Shot(), plain) << angle;
    }
}

TEST_F(FeldViewTest, PathsAreDrawnGreenWhereTheyLie)
{
    auto feld = Field(400, 300, 500, 250);
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {600, 400, 300, 200});
    feld->DrawXorPath(path);
    const QImage drawn = Shot();
    EXPECT_EQ(FeldViewChanged(plain, drawn), QRect(QPoint(60, 40), QPoint(90, 60)));
    EXPECT_EQ(QColor(drawn.pixel(60, 40)), QColor(0, 128, 0));
    feld->DrawXorPath(path);
    EXPECT_EQ(Shot(), plain);
}

// A text field whose text path the test lays itself, as the lettering would.
class TFeldViewPfad : public TFeldTextBasis
{
public:
    using TFeldTextBasis::TFeldTextBasis;
    TGPGraphicsPath &Pfad() { return *FTextPath; }
};

TEST_F(FeldViewTest, ATextFieldsFocusShowsItsTextPathAboutItsCentre)
{
    TFeldViewPfad feld(ftText, bereich, 400, 300, &preview);
    feld.SetWidth(500);
    feld.SetHeight(250);
    feld.EndChanging();
    feld.SetSelected(true);
    feld.DrawFocusRect(false);
    const QImage frameOnly = Shot();
    feld.DrawFocusRect(false);
    ASSERT_EQ(Shot(), plain);

    // The path about the centre (650, 425): 550 to 750 across, 375 to 475 down.
    feld.Pfad().AddRectangle(TGPRectF {-100, -50, 200, 100});
    feld.DrawFocusRect(false);
    const QImage withPath = Shot();
    const QRect changed = FeldViewChanged(frameOnly, withPath);
    EXPECT_NEAR(changed.left(), 55, 1);
    EXPECT_NEAR(changed.right(), 75, 1);
    EXPECT_NEAR(changed.top(), 37, 1);
    EXPECT_NEAR(changed.bottom(), 47, 1);
    bool green = false;
    for (int x = changed.left(); x <= changed.right(); ++x)
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            green = green || QColor(withPath.pixel(x, y)) == QColor(0, 128, 0);
    EXPECT_TRUE(green);
    feld.DrawFocusRect(false);
    EXPECT_EQ(Shot(), plain);
    // Not drawn while the text is hidden.
    feld.FDrawText = false;
    feld.DrawFocusRect(false);
    EXPECT_EQ(Shot(), frameOnly);
}

TEST_F(FeldViewTest, AGroupsOutlineHoldsItsMembersOutlines)
{
    auto a = Field(400, 300, 200, 100);
    auto b = Field(800, 600, 200, 100);
    TFeldGruppe gruppe(&preview);
    gruppe.SetBereich(bereich);
    for (TFeldBasis *member : {a.get(), b.get()}) {
        gruppe.AddFeld(member);
        member->SetGruppe(&gruppe);
    }
    // The group alone takes the place its members span.
    gruppe.TFeldBasis::SetPosX(400);
    gruppe.TFeldBasis::SetPosY(300);
    gruppe.TFeldBasis::SetWidth(600);
    gruppe.TFeldBasis::SetHeight(400);
    gruppe.EndChanging();
    gruppe.SetSelected(true);
    gruppe.DrawFocusRect(false);
    const QImage outlined = Shot();
    EXPECT_EQ(FeldViewChanged(plain, outlined), QRect(QPoint(40, 30), QPoint(100, 70)));
    // Each member's own frame inside the group's: the right edge of the first, the left edge of
    // the second.
    for (const QPoint &edge : {QPoint(60, 31), QPoint(80, 61)}) {
        const QRect strip(edge - QPoint(5, 0), QSize(10, 9));
        const QRect changed = FeldViewChanged(plain.copy(strip), outlined.copy(strip));
        EXPECT_EQ(changed.left(), 5) << edge.x();
        EXPECT_EQ(changed.width(), 1) << edge.x();
    }
    gruppe.ClearFelder();
    a->SetGruppe(nullptr);
    b->SetGruppe(nullptr);
}

// The object overview and the layers panel as the main window would fill them.
struct TFeldViewNodeCall
{
    TFeldBasis *feld;
    TNodeSelection selection;
    int32_t imageIdx;
};
std::vector<TFeldViewNodeCall> FeldViewNodeCalls;

struct TFeldViewFrame : TLayerFrame
{
    void SetLayer(TLayer *) override { }
    bool Active() const override { return false; }
    void SetActive(bool) override { }
    void UpdateFrame() override { }
    void SelectFeld(TFeldBasis *Feld) override { selected.emplace_back(Feld, Feld->Selected()); }
    std::vector<std::pair<TFeldBasis *, bool>> selected;
};

TEST_F(FeldViewTest, SelectingTellsTheOverviewThePanelAndTheView)
{
    SetInspektorNodeSelect([](TFeldBasis *feld, TNodeSelection selection, int32_t imageIdx) {
        FeldViewNodeCalls.push_back({feld, selection, imageIdx});
    });
    SetLayerFrameFactory([](TLayer *) -> std::unique_ptr<TLayerFrame> {
        return std::make_unique<TFeldViewFrame>();
    });
    TLayer layer(&preview, QStringLiteral("Ebene"));
    auto *frame = static_cast<TFeldViewFrame *>(layer.Frame());
    bereich->FImageIdx = 37;
    auto feld = Field(400, 300, 500, 250);
    feld->SetLayer(&layer);
    int paints = 0;
    preview.OnPaint = [&](QObject *) {
        ++paints;
    };
    Shot();
    paints = 0;

    int node = 1;
    feld->FInspektorNode = &node;
    feld->SetSelected(true);
    feld->Select(true);
    feld->Select(false);
    Shot();
    EXPECT_EQ(paints, 1) << "the view paints the sheet anew";
    feld->PaintMarks(false);
    const QImage marked = Shot();
    ASSERT_NE(marked, plain);
    feld->SetSelected(false);
    feld->Deselect();
    EXPECT_EQ(Shot(), plain) << "the marks go with the new picture";
    EXPECT_EQ(paints, 2);

    ASSERT_EQ(FeldViewNodeCalls.size(), 3u);
    EXPECT_EQ(FeldViewNodeCalls[0].selection, TNodeSelection::Select);
    EXPECT_EQ(FeldViewNodeCalls[0].imageIdx, 0);
    EXPECT_EQ(FeldViewNodeCalls[1].selection, TNodeSelection::Keep);
    EXPECT_EQ(FeldViewNodeCalls[2].selection, TNodeSelection::Unselect);
    EXPECT_EQ(FeldViewNodeCalls[2].imageIdx, 37);
    const std::vector<std::pair<TFeldBasis *, bool>> told
        = {{feld.get(), true}, {feld.get(), true}, {feld.get(), false}};
    EXPECT_EQ(frame->selected, told);

    // Without a node the overview is left alone.
    FeldViewNodeCalls.clear();
    feld->FInspektorNode = nullptr;
    feld->Select(true);
    EXPECT_TRUE(FeldViewNodeCalls.empty());
    feld->SetLayer(nullptr);
    SetInspektorNodeSelect(nullptr);
    SetLayerFrameFactory(nullptr);
}

} // namespace
} // namespace opv
