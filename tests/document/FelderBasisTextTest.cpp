#include "document/FelderBasis.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "document/Felder.h"
#include "document/OPV_Felder.h"
#include "text/FontInfo.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace opv {
namespace {

// A text kind of its own: like the form, shape and text fields it writes its tag first.
class TTextTestFeld : public TFeldTextBasis
{
public:
    explicit TTextTestFeld(TLayoutBereich *bereich, float x = 0, float y = 0)
        : TFeldTextBasis(ftForm, bereich, x, y, nullptr)
    {
    }
    TTextTestFeld(const TTextTestFeld &source, TCopyKind kind)
        : TFeldTextBasis(source, kind)
    {
    }
    void _Write(TWriter &Writer) const override
    {
        Writer.WriteInteger(FeldTag(ftForm));
        TFeldTextBasis::_Write(Writer);
    }
    using TFeldBasis::ckCopy;
};

class FeldTextBasisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout.AddPage(0);
        SetFeldLayout(&layout);
    }
    void TearDown() override { SetFeldLayout(nullptr); }
    TLayoutBereich *Area() const { return layout.GetSeite(0, 0)->FindBereich(0); }

    test::TTestLayout layout;
};

TEST_F(FeldTextBasisTest, ATextFieldRecordReadsBackByteForByte)
{
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    TTextTestFeld source(Area(), 100, 200);
    source.SetText(QStringLiteral("Erste Zeile\rzweite Zeile"));
    source.SetUseParentFont(false);
    source.DefinedFontInfo().SetName(QStringLiteral("DejaVu Serif"));
    source.TextInfo().FTextRichtung = trNachOben;
    source.FAbstand = 25;
    source.SetFldAngle(15);
    const QByteArray bytes = test::Written([&](TWriter &w) { source._Write(w); });
    test::ReadFrom(bytes, [&](TReader &r) { EXPECT_EQ(r.ReadInteger(), FeldTag(ftForm)); });
    TTextTestFeld target(Area());
    test::ReadFrom(bytes, [&](TReader &r) {
        r.ReadInteger();
        target._Read(r);
    });
    EXPECT_EQ(test::Written([&](TWriter &w) { target._Write(w); }), bytes);
    EXPECT_EQ(target.Text(), source.Text());
    EXPECT_TRUE(target.TextInfo().FMultiLines);
    EXPECT_FALSE(target.UseParentFont());
    EXPECT_EQ(target.TextFont().Name(), QStringLiteral("DejaVu Serif"));
    // A copy takes the text values over and starts without identifier.
    TTextTestFeld copy(target, TTextTestFeld::ckCopy);
    EXPECT_EQ(test::Written([&](TWriter &w) { copy.TFeldTextBasis::_Write(w); }).size(),
              test::Written([&](TWriter &w) { target.TFeldTextBasis::_Write(w); }).size());
    EXPECT_EQ(copy.Text(), target.Text());
}

TEST_F(FeldTextBasisTest, TheTextDecidesTheMultiLineFlagAndDropsTheLaidOutText)
{
    TTextTestFeld feld(Area());
    feld.SetText(QStringLiteral("a\rb"));
    EXPECT_TRUE(feld.TextInfo().FMultiLines);
    feld.TextInfo().FMultiLines = false;
    feld.SetText(QStringLiteral("a\rb")); // the same text changes nothing
    EXPECT_FALSE(feld.TextInfo().FMultiLines);
    feld.SetText(QStringLiteral("ab"));
    EXPECT_FALSE(feld.TextInfo().FMultiLines);
    // A new field takes its area's font and uses it.
    EXPECT_TRUE(feld.UseParentFont());
    EXPECT_EQ(&feld.TextFont(), &Area()->GetCurrentFontInfo());
    EXPECT_FLOAT_EQ(feld.FAbstand, 10);
}

TEST_F(FeldTextBasisTest, ALineHeightOfZeroTakesTheFontsOldLineHeight)
{
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    TTextTestFeld source(Area());
    source.TextInfo().FZeilenhoehe = 0;
    const QByteArray bytes = test::Written([&](TWriter &w) { source.TFeldTextBasis::_Write(w); });
    TTextTestFeld target(Area());
    test::ReadFrom(bytes, [&](TReader &r) { target._Read(r); });
    EXPECT_FLOAT_EQ(target.TextInfo().FZeilenhoehe, target.DefinedFontInfo().GetOldLineHeight());
    EXPECT_NE(target.TextInfo().FZeilenhoehe, 0);
}

TEST_F(FeldTextBasisTest, ADistanceNoSheetHoldsIsADamagedFile)
{
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    TTextTestFeld source(Area());
    source.FAbstand = 3.0e7f;
    const QByteArray bytes = test::Written([&](TWriter &w) { source.TFeldTextBasis::_Write(w); });
    TTextTestFeld target(Area());
    try {
        test::ReadFrom(bytes, [&](TReader &r) { target._Read(r); });
        FAIL() << "read a distance of 3 km";
    } catch (const EReadError &error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    }
}

TEST_F(FeldTextBasisTest, GuideLinesTouchTheFieldsPointsInTheOrderOfTheirKind)
{
    TTextTestFeld feld(Area(), 1000, 500);
    feld.SetWidth(200);
    feld.SetHeight(100);
    feld.EndChanging();
    // The reference point is the field's own corner: the test origin is that corner.
    feld.FMovePosX = feld.RotBounds().X;
    feld.FMovePosY = feld.RotBounds().Y;
    const auto band = [](int l, int t, int r, int b) {
        const TGPPoint corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
        return TRegion::CreatePolygon(corners, FillModeAlternate);
    };
    // A horizontal band at the bottom edge, one at the middle and one through nothing.
    EXPECT_EQ(feld.LineIsTouched(band(0, 590, 3000, 610), ltHorizontal), tpBottomLeft);
    EXPECT_EQ(feld.LineIsTouched(band(0, 540, 3000, 560), ltHorizontal), tpMiddleLeft);
    EXPECT_EQ(feld.LineIsTouched(band(0, 700, 3000, 720), ltHorizontal), tpNone);
    // A vertical band at the right edge; one across the whole field takes the left first.
    EXPECT_EQ(feld.LineIsTouched(band(1190, 0, 1210, 2000), ltVertikal), tpTopRight);
    EXPECT_EQ(feld.LineIsTouched(band(990, 0, 1210, 2000), ltVertikal), tpTopLeft);
    // A diagonal band checks the centre first.
    EXPECT_EQ(feld.LineIsTouched(band(990, 490, 1210, 610), ltDiagonal), tpMiddleCenter);
}

TEST(FelderTypeNodes, GroupNodesAreSortedByKeyAndMadeOnce)
{
    QStandardItemModel model;
    TOPVFelder felder(nullptr);
    felder.SetInspektor(&model);
    for (TFeldType typ :
         {ftNotizen, ftFlaeche, ftText, ftShape, ftKalender, ftGruppe, ftMengenText})
        ASSERT_NE(felder.GetTypeNode(typ), nullptr);
    EXPECT_EQ(felder.GetTypeNode(ftTabelle), nullptr);
    EXPECT_EQ(felder.GetTypeNode(ftFlaeche), felder.GetTypeNode(ftFlaeche));
    QStringList captions;
    for (int row = 0; row < model.rowCount(); ++row)
        captions << model.item(row)->text();
    // Equal keys keep the order they were made in.
    EXPECT_EQ(captions,
              (QStringList {QStringLiteral("Texte"), QStringLiteral("Kalenderfelder"),
                            QStringLiteral("Flächen"), QStringLiteral("Shapes"),
                            QStringLiteral("Gruppen"), QStringLiteral("Mengentexte"),
                            QStringLiteral("Notizen")}));
    EXPECT_EQ(model.item(2)->data(Qt::UserRole + 1).toInt(), 3);
}

TEST_F(FeldTextBasisTest, OldTextFieldsCountingQuantitiesBecomeQuantityTexts)
{
    TOPVFelder felder(nullptr);
    std::unique_ptr<TFeldBasis> feld = std::make_unique<TTextTestFeld>(Area());
    // Without a conversion registered, and for other kinds, the field stays.
    felder.ConvertReadFeld(feld);
    EXPECT_EQ(feld->FeldType(), ftForm);
    SetMengenTextKonverter([this](const TFeldBasis &) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldFlaeche>(Area(), 0, 0, nullptr);
    });
    struct TOldText : TTextTestFeld
    {
        using TTextTestFeld::TTextTestFeld;
        void MakeText() { SetFeldType(ftText); }
    };
    auto old = std::make_unique<TOldText>(Area());
    old->MakeText();
    old->SetID(42);
    feld = std::move(old);
    felder.ConvertReadFeld(feld);
    SetMengenTextKonverter({});
    EXPECT_EQ(feld->FeldType(), ftFlaeche);
    EXPECT_EQ(feld->ID(), 42);
}

// Forms, shapes and texts report the font they draw with: the area's while they use it, else
// their own, so that a print package carries it.
TEST_F(FeldTextBasisTest, ReportsTheFontItDrawsWith)
{
    Area()->FUseParentFont = false;
    Area()->FontInfo().SetName(QStringLiteral("Liberation Serif"));
    TTextTestFeld feld(Area());
    feld.DefinedFontInfo().SetName(QStringLiteral("DejaVu Sans Mono"));
    ASSERT_EQ(Area()->GetCurrentFontInfo().Name(), QStringLiteral("Liberation Serif"));
    feld.SetUseParentFont(true);
    EXPECT_EQ(feld.GetUsedFonts(), QStringList {QStringLiteral("Liberation Serif")});
    feld.SetUseParentFont(false);
    EXPECT_EQ(feld.GetUsedFonts(), QStringList {QStringLiteral("DejaVu Sans Mono")});
    // In its style: a bold italic text needs that face's file, not the regular one.
    feld.DefinedFontInfo().SetStyle(TFontStyles {fsBold, fsItalic});
    EXPECT_EQ(feld.GetUsedFonts(), QStringList {QStringLiteral("DejaVu Sans Mono Bold Oblique")});
}

} // namespace
} // namespace opv
