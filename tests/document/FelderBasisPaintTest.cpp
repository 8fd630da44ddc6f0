#include "document/FelderBasis.h"

#include "DocumentTestSupport.h"
#include "document/EditorState.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace opv {
namespace {

// An area field that keeps a picture at the view's resolution, like picture-bearing kinds.
class TBildFlaeche : public TFeldFlaeche
{
public:
    using TFeldFlaeche::TFeldFlaeche;
    bool HasImage() const override { return true; }
};

// A picture-bearing field that writes a capital in a 20-point font on its picture, as the grid
// and note fields write their texts.
class TSchriftFlaeche : public TBildFlaeche
{
public:
    using TBildFlaeche::TBildFlaeche;
    void PaintOnBitmap(TMyGraphics *Graphics) override
    {
        const std::unique_ptr<TGPFont> font(Graphics->CreateFont(QStringLiteral("Liberation Sans"),
                                                                 20.0f, int32_t(FontStyleRegular)));
        const TGPSolidBrush brush(0xFF000000u);
        Graphics->DrawString(QStringLiteral("H"), -1, font.get(), RelRect(), nullptr, &brush);
    }
};

// The rows of a picture that hold a pixel darker than half grey.
int FeldPaintInkHeight(const QImage &Image)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qAlpha(Image.pixel(x, y)) > 128 && qGray(Image.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

class FeldPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout.AddPage(0);
        SetFeldLayout(&layout);
    }
    void TearDown() override
    {
        SetEntwurfZeichnen(false);
        SetAusgabeAktiv(false);
        SetFeldLayout(nullptr);
    }

    template<class T = TFeldFlaeche>
    std::unique_ptr<T> Field(float x, float y, float w, float h, float angle = 0)
    {
        auto feld = std::make_unique<T>(layout.GetSeite(0, 0)->FindBereich(0), x, y, nullptr);
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->EndChanging();
        if (angle != 0)
            feld->SetFldAngle(angle);
        feld->InnerFill().Reset(bfColor1, 0xFFFF0000u, 0xFFFF0000u, true);
        return feld;
    }

    // The field painted through its own Paint at Scale pixels per sheet unit on white.
    static QImage Painted(TFeldBasis &feld, float scale, int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            TMyGraphics g(&painter, false, true);
            g.ScaleTransform(scale, scale);
            feld.Paint(&g);
        }
        painter.end();
        return image;
    }

    test::TTestLayout layout;
};

TEST_F(FeldPaintTest, MarksOfAMovableFieldLieOutsideAndTheInsideComesFirst)
{
    auto feld = Field(1000, 500, 100, 50);
    feld->PlaceMarks(1);
    EXPECT_EQ(feld->FMarks[mpTopLeft], QRect(986, 486, 14, 14));
    EXPECT_EQ(feld->FMarks[mpBottomRight], QRect(1100, 550, 14, 14));
    struct Case
    {
        float x, y;
        THitArea expected;
    };
    // MX = round(43 + 1000) = 1043, MY = round(18 + 500) = 518.
    const Case cases[] = {
        {1000, 500, haCenter}, // a corner of the rectangle, where the mark's edge meets it
        {1050, 525, haCenter}, {990, 490, haTLeft},   {1050, 490, haTop},    {1105, 490, haTRight},
        {1105, 525, haRight},  {1105, 555, haBRight}, {1050, 555, haBottom}, {990, 555, haBLeft},
        {990, 525, haLeft},    {1042, 490, haNoHit}, // just left of the top-middle mark
        {1200, 1200, haNoHit},
    };
    for (const Case &c : cases)
        EXPECT_EQ(feld->HitArea(c.x, c.y), c.expected) << c.x << ", " << c.y;

    // At two device pixels per sheet unit the marks keep their pixel size, so halve in units.
    feld->PlaceMarks(0.5);
    EXPECT_EQ(feld->FMarks[mpTopLeft], QRect(993, 493, 7, 7));
    EXPECT_EQ(feld->HitArea(990, 490), haNoHit);
}

TEST_F(FeldPaintTest, FixedFieldsAndRotateMarksAnswerAsTheirGripsSay)
{
    auto feld = Field(1000, 500, 100, 50);
    feld->FFixiert = true;
    feld->PlaceMarks(1);
    for (auto [x, y] : {std::pair {990.0f, 490.0f}, {1050.0f, 525.0f}, {0.0f, 0.0f}})
        EXPECT_EQ(feld->HitArea(x, y), haFixed);

    feld->FFixiert = false;
    feld->FShowRotMarks = true;
    feld->PlaceMarks(1);
    // Corners pushed out by 14 carry marks of 28; the middles carry none.
    EXPECT_EQ(feld->FMarks[mpTopLeft], QRect(972, 472, 28, 28));
    EXPECT_TRUE(feld->FMarks[mpTopMiddle].isEmpty());
    EXPECT_EQ(feld->HitArea(975, 475), haRotate);
    EXPECT_EQ(feld->HitArea(1125, 570), haRotate);
    EXPECT_EQ(feld->HitArea(1050, 490), haNoHit);
}

TEST_F(FeldPaintTest, PaintingClearsTheMarksOfTheLastSelection)
{
    auto feld = Field(1000, 500, 100, 50);
    feld->PlaceMarks(1);
    ASSERT_EQ(feld->HitArea(990, 490), haTLeft);
    Painted(*feld, 0.5f, 800, 400);
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(feld->FMarks[size_t(i)].isEmpty());
    EXPECT_EQ(feld->HitArea(990, 490), haNoHit);
}

TEST_F(FeldPaintTest, MarksOfATurnedFieldSitOnItsTurnedCorners)
{
    for (float angle : {30.0f, 90.0f, -135.0f}) {
        auto feld = Field(1000, 500, 200, 100, angle);
        feld->PlaceMarks(1);
        const auto &corners = feld->RotRect();
        const THitArea expected[4] = {haTLeft, haTRight, haBRight, haBLeft};
        for (int i = 0; i < 4; ++i) {
            // The mark of side 28 is centred on the turned corner.
            EXPECT_EQ(feld->HitArea(float(corners[size_t(i)].X), float(corners[size_t(i)].Y)),
                      expected[i])
                << angle << " corner " << i;
        }
        EXPECT_EQ(feld->HitArea(feld->Center().X, feld->Center().Y), haCenter);
        // A turned corner taken back into the field's own coordinates is its unturned corner.
        const TGPPointF own = feld->PointToFieldCoords({float(corners[0].X), float(corners[0].Y)});
        EXPECT_NEAR(own.X, -100, 1) << angle;
        EXPECT_NEAR(own.Y, -50, 1) << angle;
    }
}

TEST_F(FeldPaintTest, SelectionRectanglesHoldUnturnedFieldsWhollyAndTurnedOnesByTouch)
{
    auto flat = Field(1000, 500, 100, 50);
    EXPECT_TRUE(flat->IsInRect({1000, 500, 100, 50}));
    EXPECT_FALSE(flat->IsInRect({1001, 500, 100, 50}));
    auto turned = Field(1000, 500, 100, 50, 45);
    const QRect bounds = turned->RotRegion()->Bounds();
    // Only the turned outline's rightmost corner reaches into the rectangle.
    const float cy = float(bounds.center().y());
    EXPECT_TRUE(turned->IsInRect({float(bounds.right()), cy - 40, 50, 80}));
    EXPECT_FALSE(turned->IsInRect({float(bounds.right()) + 2, cy - 40, 50, 80}));
    // The bounds' corner is outside the turned outline.
    EXPECT_FALSE(turned->IsInRect({float(bounds.right()) - 5, float(bounds.bottom()) - 5, 50, 50}));
}

TEST_F(FeldPaintTest, BitmapsCoverTheTurnedBoundsWithTwoUnitsToSpare)
{
    auto plain = Field(1000, 500, 100, 50);
    auto bmp = plain->CreateBitmap(1, 1);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->GetWidth(), 104u);
    EXPECT_EQ(bmp->GetHeight(), 54u);
    // Without an image of its own the field keeps a pixel a unit at least: a coarser view's
    // scale is passed over, a finer one followed, so that a zoomed view stays sharp.
    EXPECT_EQ(plain->CreateBitmap(0.5f, 0.5f)->GetWidth(), 104u);
    EXPECT_EQ(plain->CreateBitmap(3, 3)->GetWidth(), 312u);
    auto bild = Field<TBildFlaeche>(1000, 500, 100, 50);
    bmp = bild->CreateBitmap(2, 0.5f);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->GetWidth(), 208u);
    EXPECT_EQ(bmp->GetHeight(), 27u);
    // Centred on the field.
    EXPECT_FLOAT_EQ(bild->FBmpRect.X, -52);
    EXPECT_FLOAT_EQ(bild->FBmpRect.Y, -27);
    // The middle of the picture is the field's fill.
    EXPECT_EQ(QColor(bmp->ToQImage().pixel(104, 13)), QColor(255, 0, 0));
    EXPECT_EQ(qAlpha(bmp->ToQImage().pixel(1, 1)), 0);
}

// Sheet units are tenths of a millimetre: a 20-point font has an em of 70.6 of them, so its
// capital stands on the picture as high as Qt draws it at the picture's pixels per unit.
TEST_F(FeldPaintTest, APointSizedFontOnThePictureMeasuresInSheetUnits)
{
    for (float scale : {96.0f / 254.0f, 1.0f, 2.0f}) {
        auto feld = Field<TSchriftFlaeche>(1000, 500, 400, 200);
        const auto bmp = feld->CreateBitmap(scale, scale);
        ASSERT_NE(bmp, nullptr);
        QImage probe(int(400 * scale), int(200 * scale), QImage::Format_ARGB32_Premultiplied);
        probe.setDotsPerMeterX(3780);
        probe.setDotsPerMeterY(3780);
        probe.fill(Qt::white);
        {
            QPainter p(&probe);
            QFont font(QStringLiteral("Liberation Sans"));
            // Qt's points at 96 dpi: the em in pixels is 70.6 sheet units times the scale.
            font.setPointSizeF(20.0 * 254.0 / 96.0 * double(scale));
            p.setFont(font);
            p.drawText(probe.rect(), Qt::AlignCenter, QStringLiteral("H"));
        }
        const int expected = FeldPaintInkHeight(probe);
        EXPECT_NEAR(expected, 70.56 * 0.69 * scale, 2) << scale;
        EXPECT_NEAR(FeldPaintInkHeight(bmp->ToQImage()), expected, 1) << scale;
    }
}

TEST_F(FeldPaintTest, AFieldTooLargeForAPicturePaintsDirectly)
{
    auto feld = Field<TBildFlaeche>(100, 100, 10000, 8000);
    EXPECT_EQ(feld->CreateBitmap(40, 40), nullptr);
    EXPECT_EQ(feld->CreateBitmap(std::nanf(""), 1), nullptr);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        TMyGraphics g(&painter, false, true);
        g.ScaleTransform(40, 40); // the field would take 400000 by 320000 pixels
        g.TranslateTransform(-200, -200);
        feld->Paint(&g);
    }
    painter.end();
    EXPECT_EQ(feld->ShowBitmap(), nullptr);
    EXPECT_EQ(QColor(image.pixel(200, 200)), QColor(255, 0, 0));
}

TEST_F(FeldPaintTest, PaintingGoesThroughTheShowPictureUnlessSelectedOrPrinting)
{
    auto feld = Field(200, 100, 400, 200);
    QImage image = Painted(*feld, 0.5f, 400, 300);
    ASSERT_NE(feld->ShowBitmap(), nullptr);
    EXPECT_EQ(QColor(image.pixel(200, 100)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(50, 30)), QColor(255, 255, 255));

    // A selected field without a picture paints itself; so does every field in print.
    auto selected = Field(200, 100, 400, 200);
    selected->SetSelected(true);
    Painted(*selected, 0.5f, 400, 300);
    EXPECT_EQ(selected->ShowBitmap(), nullptr);
    SetAusgabeAktiv(true);
    auto printed = Field(200, 100, 400, 200);
    image = Painted(*printed, 0.5f, 400, 300);
    EXPECT_EQ(printed->ShowBitmap(), nullptr);
    EXPECT_EQ(QColor(image.pixel(200, 100)), QColor(255, 0, 0));
}

TEST_F(FeldPaintTest, DraftViewShowsASilverBoxInsteadOfTheContent)
{
    auto feld = Field(200, 100, 400, 200);
    SetEntwurfZeichnen(true);
    const QImage image = Painted(*feld, 0.5f, 400, 300);
    // Near the corner, away from the centred name.
    EXPECT_EQ(QColor(image.pixel(104, 54)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(feld->ShowBitmap(), nullptr);
    // The name is drawn in blue somewhere on the box.
    bool blue = false;
    for (int x = 100; x < 300 && !blue; ++x)
        for (int y = 50; y < 150 && !blue; ++y)
            blue = qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 100;
    EXPECT_TRUE(blue);
}

TEST_F(FeldPaintTest, MoveBitmapsAreMadeOnlyForSelectedFieldsOrMovingLines)
{
    auto feld = Field(200, 100, 400, 200);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    TMyGraphics g(&painter, false, true);
    feld->CreateMoveBitmap(&g, false);
    EXPECT_EQ(feld->MoveBitmap(), nullptr);
    feld->CreateMoveBitmap(&g, true);
    ASSERT_NE(feld->MoveBitmap(), nullptr);
    EXPECT_EQ(feld->MoveBitmap()->GetWidth(), 404u);
    feld->FreeMoveBitmap();
    feld->SetSelected(true);
    feld->CreateMoveBitmap(&g, false);
    EXPECT_NE(feld->MoveBitmap(), nullptr);
}

TEST_F(FeldPaintTest, DrawnMarksLandOnThePlacedRectangles)
{
    auto feld = Field(1000, 500, 100, 50);
    feld->PlaceMarks(2);
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        feld->DrawMarks(painter, QTransform::fromScale(0.5, 0.5));
    }
    // Top-left mark (972, 472, 28, 28) is 14 pixels at (486, 236); its rim is black.
    EXPECT_EQ(QColor(image.pixel(486, 236)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(480, 230)), QColor(Qt::white));
}

} // namespace
} // namespace opv
