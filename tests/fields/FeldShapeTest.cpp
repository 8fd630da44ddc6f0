#include "fields/FeldShape.h"

#include "ShapeFieldsTestSupport.h"
#include "base/LeseVersion.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/LineStuff.h"
#include "shapes/Fuellungen.h"
#include "support/Colours.h"
#include "support/ImagePixels.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace shape_test {

using test::Painted;
using test::Place;
using test::ReadFrom;
using test::Written;

constexpr QRgb Weiss = test::White;
constexpr QRgb Rot = test::Red;
constexpr QRgb Blau = test::Blue;
constexpr QRgb Schwarz = test::Black;

// A red shape of the kind without outline, 400 by 300 at the origin.
std::unique_ptr<TFeldShape> Shape(TGPExtShapeForm Form)
{
    test::EnsureShapeCatalogue();
    auto feld = std::make_unique<TFeldShape>(nullptr, nullptr, 0, 0);
    Place(*feld, 400, 300);
    feld->SetOuterForm(Form);
    feld->FDoOuterFill = false;
    feld->InnerFill().Reset(0xFFFF0000u, true);
    return feld;
}

// Black letters 100 units high, the field's own font.
void SetzeText(TFeldShape &Feld, const QString &Text)
{
    TFontInfo font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(28);
    font.SetColor(0xFF000000u);
    Feld.SetUseParentFont(false);
    Feld.SetTextFont(font);
    Feld.SetText(Text);
}

TEST(FeldShapeTest, ANewShapeIsAFlagWithOutlineAndBlendAndAnUnusedEllipse)
{
    TFeldShape feld(nullptr, nullptr, 0, 0);
    EXPECT_EQ(feld.FeldType(), ftShape);
    EXPECT_EQ(feld.OuterForm(), esfFahne1);
    EXPECT_EQ(feld.InnerForm(), esfEllipse);
    EXPECT_FALSE(feld.FUseInnerForm);
    EXPECT_TRUE(feld.FIFDoOuterFill);
    EXPECT_FLOAT_EQ(feld.IFOuterFill().FLineWidth, 1);
    EXPECT_TRUE(feld.FDoOuterFill);
    EXPECT_FLOAT_EQ(feld.OuterFill().FLineWidth, 3);
    EXPECT_TRUE(feld.InnerFill().DoFill());
    EXPECT_TRUE(feld.FCanRotate);
    EXPECT_FALSE(feld.PaintsArea());
    EXPECT_FLOAT_EQ(feld.FAbstand, 10);
}

TEST(FeldShapeTest, TheRecordReadsBackToTheSameBytesAndTheCollectionClonesIt)
{
    RegisterFeldShape();
    auto feld = Shape(esfRectangle);
    feld->SetID(3);
    feld->SetInnerForm(esfStern05);
    feld->FUseInnerForm = true;
    feld->FIFDoOuterFill = false;
    feld->OFPolygons().SetAltValue(35);
    feld->SetText(QStringLiteral("Grüße"));
    const QByteArray bytes = Written([&](TWriter &w) { feld->_Write(w); });
    EXPECT_TRUE(bytes.startsWith(Written([](TWriter &w) { w.WriteInteger(0xFF12); })));

    auto read = std::make_unique<TFeldShape>(nullptr, nullptr, 0, 0);
    {
        const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
        const test::TFlaechenLayoutScope layout;
        ReadFrom(bytes.mid(5), [&](TReader &r) { read->_Read(r); });
    }
    EXPECT_EQ(Written([&](TWriter &w) { read->_Write(w); }), bytes);
    EXPECT_EQ(read->OuterForm(), esfRectangle);
    EXPECT_EQ(read->InnerForm(), esfStern05);
    EXPECT_EQ(read->Text(), QStringLiteral("Grüße"));

    const TFeldKlasse *klasse = FeldKlasse(ftShape);
    ASSERT_NE(klasse, nullptr);
    EXPECT_EQ(Written([&](TWriter &w) { klasse->Clone(*read)->_Write(w); }), bytes);
    const std::unique_ptr<TFeldBasis> copy = klasse->Copy(*read, 5, 5);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(static_cast<TFeldShape &>(*copy).InnerForm(), esfStern05);
    EXPECT_FLOAT_EQ(static_cast<TFeldShape &>(*copy).OFPolygons().AltValue(), 35);
}

TEST(FeldShapeTest, ARhombusFillsItsInsideAndLeavesTheCorners)
{
    auto feld = Shape(esfRaute);
    const QImage bild = Painted(*feld, 400, 300);
    // Inside the rhombus of the edge midpoints |x - 200| / 200 + |y - 150| / 150 stays below 1.
    for (auto [x, y] : {std::pair {200, 150}, {200, 8}, {8, 150}, {120, 100}, {280, 200}})
        EXPECT_EQ(bild.pixel(x, y), Rot) << x << ", " << y;
    for (auto [x, y] : {std::pair {2, 2}, {60, 60}, {340, 240}, {397, 297}})
        EXPECT_EQ(bild.pixel(x, y), Weiss) << x << ", " << y;
}

TEST(FeldShapeTest, TheOutlineRunsInsideTheFieldAroundTheFill)
{
    auto feld = Shape(esfRectangle);
    feld->FDoOuterFill = true;
    feld->OuterFill().Copy(TLineInfo(bfColor1, 0xFF0000FFu, 0xFF0000FFu, 20));
    const QImage bild = Painted(*feld, 400, 300);
    for (auto [x, y] : {std::pair {3, 150}, {17, 150}, {200, 3}, {396, 150}, {200, 296}})
        EXPECT_EQ(bild.pixel(x, y), Blau) << x << ", " << y;
    for (auto [x, y] : {std::pair {24, 150}, {200, 150}, {375, 150}})
        EXPECT_EQ(bild.pixel(x, y), Rot) << x << ", " << y;
}

TEST(FeldShapeTest, LettersAsAMaskWithoutTextPaintNothingButTheShadow)
{
    auto feld = Shape(esfRectangle);
    feld->SchriftInfo().FTextFuellung = tfMaske;
    QImage bild = Painted(*feld, 400, 300);
    EXPECT_EQ(test::RowColours(bild, 150), std::set<QRgb> {Weiss});

    feld->Schatten().FSchattenArt = saSchatten;
    bild = Painted(*feld, 500, 400);
    bool schatten = false;
    for (int x = 0; x < 500 && !schatten; ++x)
        for (int y = 0; y < 400 && !schatten; ++y)
            schatten = bild.pixel(x, y) != Weiss && bild.pixel(x, y) != Rot;
    EXPECT_TRUE(schatten);
    EXPECT_NE(bild.pixel(200, 150), Rot);
}

TEST(FeldShapeTest, LettersAsAMaskCutTheTextOutOfTheShape)
{
    auto feld = Shape(esfRectangle);
    SetzeText(*feld, QStringLiteral("HH"));
    feld->SchriftInfo().FTextFuellung = tfMaske;
    const QImage bild = Painted(*feld, 400, 300);
    int rot = 0, weiss = 0;
    for (int x = 10; x < 390; ++x) {
        rot += bild.pixel(x, 150) == Rot;
        weiss += bild.pixel(x, 150) == Weiss;
    }
    // The letters' stems are holes in the red area across the middle row.
    EXPECT_GT(rot, 100);
    EXPECT_GT(weiss, 20);
    EXPECT_EQ(bild.pixel(12, 12), Rot);
}

TEST(FeldShapeTest, AShapeWithTextPaintsDirectlyWhereOthersShowTheirPicture)
{
    for (bool mitText : {false, true}) {
        auto feld = Shape(esfRectangle);
        if (mitText)
            SetzeText(*feld, QStringLiteral("."));
        QImage bild(400, 300, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&bild);
            TMyGraphics graphics(&painter, false, true);
            feld->MakeShowBitmap(&graphics);
        }
        ASSERT_NE(feld->ShowBitmap(), nullptr);
        // The picture keeps red; painting the shape itself shows the new blue.
        feld->InnerFill().Reset(0xFF0000FFu, true);
        bild = Painted(*feld, 400, 300, false);
        EXPECT_EQ(bild.pixel(30, 30), mitText ? Blau : Rot) << mitText;
    }
}

TEST(FeldShapeTest, TextIsLaidOutInTheShapeAlsoWhenTheKindCannotBeWarped)
{
    struct Case
    {
        TGPExtShapeForm form;
        TTextRichtung richtung;
    };
    for (const Case &c : {Case {esfRectangle, trNormal}, Case {esfRaute, trFormFuellung},
                          Case {esfStern05, trDeformiert}, Case {esfRectangle, trDeformiert}}) {
        auto feld = Shape(c.form);
        feld->InnerFill().SetDoFill(false);
        SetzeText(*feld, QStringLiteral("HH"));
        feld->TextInfo().FTextRichtung = c.richtung;
        const QImage bild = Painted(*feld, 400, 300);
        const QRect tinte = test::InkBounds(bild);
        SCOPED_TRACE(int(c.form));
        ASSERT_FALSE(tinte.isEmpty());
        EXPECT_TRUE(QRect(0, 0, 400, 300).contains(tinte));
        EXPECT_GT(tinte.height(), 40);
        int schwarz = 0;
        for (int x = tinte.left(); x <= tinte.right(); ++x)
            for (int y = tinte.top(); y <= tinte.bottom(); ++y)
                schwarz += bild.pixel(x, y) == Schwarz;
        EXPECT_GT(schwarz, 200);
    }
}

QRectF Q(const TGPRectF &R)
{
    return QRectF(R.X, R.Y, R.Width, R.Height);
}

TEST(FeldShapeTest, ChangingTheKindResetsOnlyAStandardTextRectangle)
{
    auto feld = Shape(esfRectangle);
    feld->OFPolygons().SetAltValue(35);
    feld->SetOuterForm(esfRectangle);
    EXPECT_FLOAT_EQ(feld->OFPolygons().AltValue(), 35);

    const QRectF vorher = Q(feld->OFPolygons().TextRect());
    feld->SetOuterForm(esfRaute);
    EXPECT_EQ(feld->OuterForm(), esfRaute);
    EXPECT_NE(Q(feld->OFPolygons().TextRect()), vorher);
    EXPECT_EQ(Q(feld->OFPolygons().TextRect()), Q(feld->OFPolygons().GetInnerRect()));

    feld->OFPolygons().TextRectOuter();
    feld->SetOuterForm(esfZehneck);
    EXPECT_EQ(Q(feld->OFPolygons().TextRect()), QRectF(0, 0, 1, 1));
}

TEST(FeldShapeTest, ShapesWithoutExtentPaintNothing)
{
    for (auto [breite, hoehe] : {std::pair {0.0f, 300.0f}, {400.0f, 0.0f}, {-50.0f, 100.0f}}) {
        auto feld = Shape(esfStern04);
        SetzeText(*feld, QStringLiteral("HH"));
        feld->FDoOuterFill = true;
        Place(*feld, breite, hoehe);
        const QImage bild = Painted(*feld, 100, 100);
        EXPECT_TRUE(test::InkBounds(bild, 250).isEmpty()) << breite << " " << hoehe;
    }
}

// The sprig and the candle take no text: their text rectangle has no width. Every text direction
// that lays text out in that rectangle skips it and paints nothing, filling the outline with the
// text still works, and drawing the rectangle's editor with its text keeps the rectangle finite.
TEST(FeldShapeTest, AShapeWithoutTextSkipsItsEmptyTextRectangle)
{
    for (TGPExtShapeForm form : {esfBlaetter01, esfKerze01}) {
        for (TTextRichtung richtung :
             {trNormal, trNachUnten, trNachOben, trGedreht, trSenkrecht, trKreisfoermig,
              trGeschwungen, trDeformiert, trFormFuellung}) {
            SCOPED_TRACE(testing::Message() << int(form) << " " << int(richtung));
            auto feld = Shape(form);
            EXPECT_FALSE(feld->OFPolygons().TextAllowed());
            feld->InnerFill().SetDoFill(false);
            SetzeText(*feld, QStringLiteral("HH"));
            feld->TextInfo().FTextRichtung = richtung;
            const QImage bild = Painted(*feld, 400, 300);
            const QRect tinte = test::InkBounds(bild);
            if (richtung == trFormFuellung) {
                EXPECT_FALSE(tinte.isEmpty());
                EXPECT_TRUE(QRect(0, 0, 400, 300).contains(tinte));
            } else {
                EXPECT_TRUE(tinte.isEmpty());
            }

            QImage editor(400, 300, QImage::Format_ARGB32_Premultiplied);
            editor.fill(Qt::white);
            {
                QPainter painter(&editor);
                TMyGraphics graphics(&painter, false, true);
                feld->DrawEditTextRect(&graphics, true, 1);
            }
            const TGPRectF r = feld->OFPolygons().TextRect();
            EXPECT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width)
                        && std::isfinite(r.Height));
            EXPECT_EQ(r.Width, 0);
        }
    }
}

} // namespace shape_test
} // namespace opv
