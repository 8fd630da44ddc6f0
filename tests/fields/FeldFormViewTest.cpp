// The focus mark of a selected form field on the page view: the form's outline, moved by the
// area's bleed, and gone when drawn again however the field was painted meanwhile.
#include "fields/FeldForm.h"

#include "controls/Preview.h"
#include "document/DocumentTestSupport.h"
#include "document/EditorState.h"
#include "document/LineStuff.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The page of the test layout (297 by 210 mm) fills a view of 305 by 218 pixels: ten sheet units
// to the pixel.
class FeldFormViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        seite = layout.AddPage(0);
        SetFeldLayout(&layout);
        bereich = seite->FindBereich(0);
        seite->FBeschnittL = 50;
        seite->FBeschnittO = 30;
        bereich->FAnschnSeiten = TAnschnSeiten {asLinks, asOben};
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

    QImage Shot() { return preview.grab().toImage(); }

    // The pixels where the view differs from its plain picture.
    QRect Changed()
    {
        const QImage now = Shot();
        QRect changed;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != plain.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }

    test::TTestLayout layout;
    TLayoutBasisSeite *seite = nullptr;
    TLayoutBereich *bereich = nullptr;
    TPreview preview;
    QImage plain;
};

TEST_F(FeldFormViewTest, TheFocusMarkFollowsTheFormAndGoesWhenDrawnAgain)
{
    TFeldForm feld(bereich, &preview, 400, 300);
    feld.FFormType = ftRaute;
    feld.OuterFill().FLineWidth = 40;
    // The fill reaches the field's edge, the line lies inside it: the two differ.
    feld.OuterFill().FLineAlignment = laInner;
    feld.SetWidth(600);
    feld.SetHeight(400);
    feld.EndChanging();
    feld.SetSelected(true);
    feld.DrawFocusRect(true);
    const QRect mark = Changed();
    // The field lies from (450, 330) to (1050, 730) with the bleed, a tenth of it in pixels. The
    // mark is the rhombus grown by half its outline: its mitred tips reach 36 units beyond the
    // field on the left and right (20 / sin 33.7 degrees), 24 above and below.
    EXPECT_NEAR(mark.left(), 45 - 3.6, 1);
    EXPECT_NEAR(mark.top(), 33 - 2.4, 1);
    EXPECT_NEAR(mark.right(), 105 + 3.6, 1);
    EXPECT_NEAR(mark.bottom(), 73 + 2.4, 1);
    // Inside the rectangle, at the rhombus's edge halfway to its corner, the outline is marked.
    const QImage marked = Shot();
    int innen = 0;
    for (int y = 38; y <= 68; ++y)
        for (int x = 50; x <= 100; ++x)
            innen += marked.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(innen, 10);
    // A paint builds the form for its outline's line; the mark still goes.
    QImage bild(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&bild);
    {
        TMyGraphics graphics(&painter, false, true);
        SetAusgabeAktiv(true);
        feld.Paint(&graphics);
        SetAusgabeAktiv(false);
    }
    painter.end();
    feld.DrawFocusRect(false);
    EXPECT_EQ(Shot(), plain);
}

} // namespace
} // namespace opv
