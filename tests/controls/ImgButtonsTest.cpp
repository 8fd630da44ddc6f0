/*
 * Checks the image buttons from their layout arithmetic up to rendered pictures. Parameter tables
 * feed CalcButtonLayout and TImgButton::SetKind, while further tests ask ChooseButtonGlyph which
 * list, index and greying a state leads to, and look at how TMyImageList takes and draws pictures.
 * The speed button tests send mouse events and read the group state or the RepeatTimer that the
 * buttons share. The two contact sheets are painted only when an artifacts folder is given.
 */
#include "controls/ImgButtons.h"
#include "controls/GlyphArt.h"
#include "controls/MyImageList.h"
#include "controls/StdImages.h"
#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Encodes the picture in memory, so the list tests read real PNG data without needing a file.
QByteArray PngOfSize(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled; the alpha of 255 makes the whole
    // square opaque.
    image.fill(qRgba(200, 0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns what the list answers: the index of the new picture, or -1 when it is refused. The flag
// picks between AddScaled, which fits a picture of another size to the list, and AddPngImage,
// which insists on the list's size.
int32_t AddPng(TMyImageList &list, int size, bool scaled)
{
    QByteArray bytes = PngOfSize(size);
    // The buffer only refers to the bytes, so both must live until the list has read them.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return scaled ? list.AddScaled(&buffer) : list.AddPngImage(&buffer);
}

// One row of the layout table: the input to CalcButtonLayout, then the expected glyph corner and
// left edge of the text. Both results are in the coordinates of the client rectangle, so its
// offset has to show up in them.
struct LayoutCase
{
    const char *name;
    QString caption;
    int32_t glyph; // square glyph size given without a list
    int32_t margin;
    int32_t spacing;
    TButtonLayout layout;
    TRect client;
    TPoint glyphPos;
    int32_t textLeft; // -1: the text is centred in the client rectangle
};

class CalcButtonLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

// The font behind the name Arial can differ between machines, so the left edge of a centred text
// is worked out from the measured width. For the glyph on the right in the rectangle from 10 to
// 40, margin 3 and size 22 give 40 - 3 - 22 = 15 across and 20 + (30 - 22) / 2 = 24 down.
TEST_P(CalcButtonLayoutTest, PlacesGlyphAndCaption)
{
    const LayoutCase &c = GetParam();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    TRect text;
    TPoint glyph;
    CalcButtonLayout(metrics, nullptr, c.glyph, text, glyph, false, c.spacing, c.margin, c.layout,
                     c.caption, TPoint {0, 0}, c.client);
    EXPECT_EQ(glyph, c.glyphPos) << c.name;
    const int32_t textWidth = metrics.horizontalAdvance(c.caption);
    if (c.textLeft >= 0) {
        EXPECT_EQ(text.Left, c.textLeft) << c.name;
    } else {
        // Centred in the whole button, truncating as the rule does.
        EXPECT_EQ(text.Left, (c.client.Width() - textWidth) / 2 + c.client.Left) << c.name;
    }
}

// Caption "Abc" measures w pixels; the expected numbers follow the rule by hand.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    CalcButtonLayoutTest,
    ::testing::Values(LayoutCase {"empty caption drops the spacing", QString(), 22, -1, 4,
                                  blGlyphLeft, Rect(0, 0, 30, 30), TPoint {4, 4}, 4 + 22},
                      LayoutCase {"glyph on top, centred across", QString(), 22, -1, 4, blGlyphTop,
                                  Rect(0, 0, 40, 30), TPoint {9, 4}, -1},
                      LayoutCase {"offset client rectangle", QString(), 22, 3, 4, blGlyphRight,
                                  Rect(10, 20, 40, 50), TPoint {10 + 30 - 3 - 22, 20 + 4},
                                  10 + 30 - 3 - 22},
                      LayoutCase {"spacing -2 centres the caption", QStringLiteral("Abc"), 16, 4,
                                  -2, blGlyphLeft, Rect(0, 0, 100, 30), TPoint {4, 7}, -1}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

// The free room is split before the glyph, between glyph and caption, and behind the caption. If
// the caption measured 24 pixels, (100 - 16 - 24) / 3 = 20 would put the glyph at 20 and the text
// at 56.
TEST(CalcButtonLayout, MarginAndSpacingMinusOneSplitTheFreeSpaceInThree)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString caption = QStringLiteral("Abc");
    // Measured as a bounding rectangle, not by the advance width the table test uses; the two can
    // differ by some pixels, and the width is compared exactly below.
    const int32_t textWidth
        = metrics.boundingRect(QRect(0, 0, 100, 0), Qt::TextShowMnemonic, caption).width();
    TRect text;
    TPoint glyph;
    CalcButtonLayout(metrics, nullptr, 16, text, glyph, false, -1, -1, blGlyphLeft, caption,
                     TPoint {0, 0}, Rect(0, 0, 100, 30));
    // The division drops the remainder, so up to two spare pixels end up behind the caption.
    const int32_t third = (100 - 16 - textWidth) / 3;
    EXPECT_EQ(glyph.X, third);
    EXPECT_EQ(text.Left, third + 16 + third);
    EXPECT_EQ(text.Width(), textWidth);
}

// What SetKind has to bring along for one kind. The table gives the results as plain numbers, so a
// renumbered result shows up as a failure.
struct KindCase
{
    TImgButtonKind kind;
    const char *caption;
    TModalResult result;
    bool isDefault;
    bool cancel;
};

class ImgButtonKindTest : public ::testing::TestWithParam<KindCase>
{
};

// Reading the kind back at the end proves that bringing along the result did not turn the button
// into bkCustom, as a later SetModalResult does.
TEST_P(ImgButtonKindTest, BringsCaptionRoleAndResult)
{
    const KindCase &c = GetParam();
    TImgButton button;
    button.SetKind(c.kind);
    EXPECT_EQ(button.Caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(button.ModalResult(), c.result);
    EXPECT_EQ(button.Default(), c.isDefault);
    EXPECT_EQ(button.Cancel(), c.cancel);
    EXPECT_EQ(button.Kind(), c.kind);
}

// A sample of the kinds, not the full table. Captions are compared character for character, so the
// blank at the end of the bkFileOpen caption counts.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ImgButtonKindTest,
    ::testing::Values(KindCase {bkOK, "OK", 1, true, false},
                      KindCase {bkCancel, "Abbrechen", 2, false, true},
                      KindCase {bkYes, "Ja", 6, true, false},
                      KindCase {bkNo, "Nein", 7, false, true},
                      KindCase {bkAll, "Alle", 12, false, false},
                      KindCase {bkFileOpen, "Öffnen... ", 38, false, false},
                      KindCase {bkImageAdd, "Bild hizufügen", 58, false, false},
                      KindCase {bkPictureAdd, "Piktogramm hizufügen", 85, false, false},
                      KindCase {bkArrowUp, "", 25, false, false},
                      KindCase {bkSelectAll, "Alles auswählen", 89, false, false}));

TEST(ImgButton, AChangedModalResultMakesTheKindCustom)
{
    TImgButton button;
    button.SetKind(bkOK);
    // The kind brought the result of OK, so with another result the button no longer matches its
    // kind.
    button.SetModalResult(mrCancel);
    EXPECT_EQ(button.Kind(), bkCustom);
}

// Kind 0 has no glyph, which is why 88 kinds go with 87 pictures and picture i belongs to kind i +
// 1. The 18-pixel strips end after 44 pictures. Adding a kind changes these numbers as well as the
// loop bounds here and in the glyph sheet.
TEST(ImgButton, KindsOfTheStandardSets)
{
    EXPECT_EQ(ImgButtonKindCount, 88);
    EXPECT_EQ(DMStdImages().StdImages22.Count(), 87);
    EXPECT_EQ(DMStdImages().StdImages32.Count(), 87);
    EXPECT_EQ(DMStdImages().StdImages16.Count(), 2);
    EXPECT_EQ(DefButtonsEnabled().Count(), 44);
    EXPECT_EQ(DefButtonsDisabled().Count(), 44);
    // Every glyph shows something: no set holds an empty picture.
    for (int32_t i = 0; i < 87; ++i) {
        const QImage glyph = DMStdImages().StdImages22.Image(i);
        // Both loop conditions look at this flag, so the scan ends at the first pixel that is not
        // fully transparent.
        bool painted = false;
        for (int y = 0; y < glyph.height() && !painted; ++y)
            for (int x = 0; x < glyph.width() && !painted; ++x)
                painted = qAlpha(glyph.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << KindName(TImgButtonKind(i + 1)).toStdString();
    }
}

// A null list with index -1 stands for a button without pictures of its own; the choice then falls
// to the standard sets by kind and size.
TEST(ImgButton, GlyphChoiceFollowsKindSizeAndState)
{
    TMyImageList enabled(16, 16);
    TMyImageList disabled(16, 16);
    // A kind after bkArrowEnd has no 18-pixel glyph, but a 22-pixel one.
    TGlyphChoice choice
        = ChooseButtonGlyph(bkRedo, dsImages18, false, nullptr, -1, nullptr, -1, false);
    EXPECT_EQ(choice.List, &DefButtonsEnabled());
    // An index past the end means there is no glyph, so a caller has to compare it with Count
    // before fetching the picture.
    EXPECT_GE(choice.Index, choice.List->Count());
    choice = ChooseButtonGlyph(bkRedo, dsImages22, false, nullptr, -1, nullptr, -1, false);
    EXPECT_EQ(choice.List, &DMStdImages().StdImages22);
    EXPECT_EQ(choice.Index, bkRedo - 1);
    // Disabled with only the enabled list: that glyph, grey; with a disabled list: unaltered.
    choice = ChooseButtonGlyph(bkCustom, dsImages22, false, &enabled, 3, nullptr, 5, true);
    EXPECT_EQ(choice.List, &enabled);
    EXPECT_EQ(choice.Index, 3);
    EXPECT_TRUE(choice.Grey);
    choice = ChooseButtonGlyph(bkCustom, dsImages22, false, &enabled, 3, &disabled, 5, true);
    EXPECT_EQ(choice.List, &disabled);
    EXPECT_EQ(choice.Index, 5);
    EXPECT_FALSE(choice.Grey);
    // The 18-pixel set is never greyed: its disabled strip is already drawn so.
    choice = ChooseButtonGlyph(bkOK, dsImages18, false, nullptr, -1, nullptr, -1, true);
    EXPECT_EQ(choice.List, &DefButtonsDisabled());
    EXPECT_FALSE(choice.Grey);
}

TEST(MyImageList, TakesOnlyItsSizeUnlessScaled)
{
    // Made without a size, the list works with 22 x 22 pixels.
    TMyImageList list;
    int changes = 0;
    list.OnChange = [&changes](QObject *) {
        ++changes;
    };
    EXPECT_EQ(AddPng(list, 22, false), 0);
    EXPECT_EQ(AddPng(list, 24, false), -1);
    EXPECT_EQ(list.Count(), 1);
    // Two changes stand against one stored picture, so the number of OnChange calls must not be
    // taken for the number of pictures.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(AddPng(list, 24, true), 1);
    EXPECT_EQ(list.Image(1).size(), QSize(22, 22));
    // SetCount shortens the list but does not lengthen it: asking for 7 leaves the 2 pictures.
    list.SetCount(list.Count() + 5);
    EXPECT_EQ(list.Count(), 2);
    list.SetCount(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(MyImageList, DrawsNativelyAtItsSizeAndFittedOtherwise)
{
    TMyImageList list(4, 2);
    QImage red(4, 2, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    list.AddImage(red);
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        list.Draw(&painter, Bounds(0, 0, 4, 2), 0, true);
        // Bounds takes left, top, width and height, so this covers rows 10 to 19. The 4 x 2
        // picture grows by 5 to exactly 20 x 10, and the last argument draws it disabled.
        list.Draw(&painter, Bounds(0, 10, 20, 10), 0, false);
    }
    EXPECT_EQ(target.pixel(3, 1), qRgb(255, 0, 0));
    // Column 4 lies just right of the picture and stays white only if nothing is enlarged or
    // smoothed at the native size.
    EXPECT_EQ(target.pixel(4, 1), qRgb(255, 255, 255));
    // Fitted into 20 x 10 keeping 2 : 1, centred, in grey.
    const QRgb middle = target.pixel(10, 15);
    EXPECT_EQ(qRed(middle), qGreen(middle));
    // White has equal channels too, so this bound is what proves that the picture was drawn here
    // at all.
    EXPECT_LT(qRed(middle), 200);
    EXPECT_EQ(target.pixel(10, 9), qRgb(255, 255, 255));
}

TEST(GetButtonGlyph, IgnoresTheLetterCase)
{
    // Comparing addresses shows that both spellings lead to the same stored picture, not to equal
    // copies.
    EXPECT_EQ(&GetButtonGlyph(QStringLiteral("bm_exit")),
              &GetButtonGlyph(QStringLiteral("BM_EXIT")));
    EXPECT_THROW(GetButtonGlyph(QStringLiteral("BM_NOTHING")), std::exception);
}

// Two sibling buttons in group 1. The parent is declared before them because their constructors
// take it, and as their Qt parent it deletes both, so the fixture must not.
class SpeedGroup : public ::testing::Test
{
protected:
    QWidget parent;
    TImgSpeedBtn *first = new TImgSpeedBtn(&parent);
    TImgSpeedBtn *second = new TImgSpeedBtn(&parent);
    void SetUp() override
    {
        first->SetGroupIndex(1);
        second->SetGroupIndex(1);
        second->move(40, 0);
        parent.resize(100, 40);
    }
};

// Without AllowAllUp a second click on the button that is down changes nothing; pressing its
// sibling is what releases it.
TEST_F(SpeedGroup, ClickingTheDownButtonAgainLeavesItDownWithoutAllowAllUp)
{
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->Down());
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->Down());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    EXPECT_EQ(first->State(), bsUp);
}

TEST_F(SpeedGroup, AllowAllUpLetsTheButtonGoUpAndTellsTheClick)
{
    first->SetAllowAllUp(true);
    EXPECT_TRUE(second->AllowAllUp()); // the group takes it over
    QTest::mouseClick(first, Qt::LeftButton);
    bool upClicked = false;
    // Installed after the first click, so only the click that releases the button can set the
    // flag.
    first->OnBtnUp = [&upClicked](TCustomSpeedBtn *, bool clicked) {
        upClicked = clicked;
    };
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_FALSE(first->Down());
    EXPECT_TRUE(upClicked);
}

// A new button belongs to no group, so SetDown(true) has no effect on it. The focus policy keeps a
// click from taking the keyboard focus away from another control.
TEST(SpeedButton, DownNeedsAGroup)
{
    TImgSpeedBtn button;
    button.SetDown(true);
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

// Tick is called by hand, so the intervals are checked without waiting for them. The press alone
// does not click: the count reaches 1 and 2 with the ticks and 3 with the release.
TEST(SpeedButton, AutoRepeatClicksAfter400AndThenEvery100Milliseconds)
{
    TImgSpeedBtn button;
    button.SetAutoRepeat(true);
    int clicks = 0;
    button.OnClick = [&clicks](QObject *) {
        ++clicks;
    };
    QTest::mousePress(&button, Qt::LeftButton);
    ASSERT_TRUE(RepeatTimer().IsActive());
    EXPECT_EQ(RepeatTimer().Interval(), 400);
    RepeatTimer().Tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RepeatTimer().Interval(), 100);
    RepeatTimer().Tick();
    EXPECT_EQ(clicks, 2);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_FALSE(RepeatTimer().IsActive());
    EXPECT_EQ(clicks, 3); // the release inside is the ordinary click
}

// The timer outlives the button it serves. If a deleted button stayed its target, the next tick
// would click a destroyed object.
TEST(SpeedButton, ADestroyedTargetStopsTheSharedTimer)
{
    auto *button = new TImgSpeedBtn;
    button->SetAutoRepeat(true);
    QTest::mousePress(button, Qt::LeftButton);
    delete button;
    EXPECT_FALSE(RepeatTimer().IsActive());
    RepeatTimer().Tick(); // nothing left to click
}

// --- pictures ---

void Label(QPainter &painter, const QRect &rect, const QString &text)
{
    // Font and pen stay set on the caller's painter afterwards.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, text);
}

TEST(GlyphArtifacts, StandardGlyphs)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    const int columns = 12;
    const int cellWidth = 104;
    const int cellHeight = 70;
    // Rounds up so that a partly filled last row gets its space: (87 + 11) / 12 = 8 rows.
    const int rows = (87 + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * cellHeight + 140, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < 87; ++i) {
        // Picture 13, for example, goes to column 1 of row 1, at 104 and 70.
        const int x = (i % columns) * cellWidth;
        const int y = (i / columns) * cellHeight;
        painter.drawImage(x + 4, y + 4, DMStdImages().StdImages32.Image(i));
        painter.drawImage(x + 40, y + 14, DMStdImages().StdImages22.Image(i));
        // The 18-pixel strips are shorter than the other sets, so kinds past their end show only
        // the two larger glyphs.
        if (i < DefButtonsCount) {
            painter.drawImage(x + 66, y + 6, DefButtonsEnabled().Image(i));
            painter.drawImage(x + 66, y + 24, DefButtonsDisabled().Image(i));
        }
        Label(painter, QRect(x, y + 42, cellWidth, 26), KindName(TImgButtonKind(i + 1)));
    }
    const int base = rows * cellHeight + 4;
    Label(painter, QRect(0, base, 300, 14),
          QStringLiteral("StdImages16: 0 Häkchen, 1 Kreuz; je Feld 32, 22, 18 und 18 gesperrt"));
    painter.drawImage(310, base, DMStdImages().StdImages16.Image(0));
    painter.drawImage(330, base, DMStdImages().StdImages16.Image(1));
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("standard-glyphs.png"))));
}

// The buttons are real widgets rendered through grab, without a window on the screen. The 88 kinds
// in 8 columns give 11 rows, so each look takes 11 * 34 + 24 = 398 pixels and the speed buttons
// start at 796.
TEST(ImgButtonArtifacts, ImageButtons)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    const int columns = 8;
    const int cellWidth = 190;
    const int rows = (ImgButtonKindCount + columns - 1) / columns;
    const int lookHeight = rows * 34 + 24;
    QImage sheet(columns * cellWidth, 2 * lookHeight + 230, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    // The style switch reaches beyond this test, so its value is kept here and put back before the
    // final assertion can leave the function.
    const bool before = StyleServicesEnabled();
    for (int look = 0; look < 2; ++look) {
        SetStyleServicesEnabled(look == 0);
        const int top = look * lookHeight;
        Label(painter, QRect(0, top, 400, 20),
              look == 0 ? QStringLiteral("Themen-Darstellung") : QStringLiteral("Klassisch"));
        for (int kind = 0; kind < ImgButtonKindCount; ++kind) {
            TImgButton button;
            button.SetKind(TImgButtonKind(kind));
            if (kind == bkCustom)
                button.SetCaption(QStringLiteral("bkCustom"));
            button.resize(cellWidth - 6, 30);
            // Disables kinds 5, 16, 27 and so on up to 82, which spreads the disabled look over
            // the columns.
            button.setEnabled(kind % 11 != 5);
            painter.drawImage((kind % columns) * cellWidth + 3, top + 22 + (kind / columns) * 34,
                              button.grab().toImage());
        }
    }
    // Speed button states in both looks, and the four layouts.
    const int top = 2 * lookHeight;
    // The order has to match the state numbers in the loop below.
    const char *names[] = {"oben", "gedrückt", "exklusiv", "gesperrt", "flach"};
    for (int look = 0; look < 2; ++look) {
        SetStyleServicesEnabled(look == 0);
        for (int state = 0; state < 5; ++state) {
            // Declared before the button so that it is destroyed after it; the other way round the
            // parent would delete an object on the stack.
            QWidget parent;
            TImgSpeedBtn button(&parent);
            button.SetKind(bkPrinter);
            button.SetDefaultSize(dsImages22);
            button.resize(40, 36);
            if (state == 1)
                QTest::mousePress(&button, Qt::LeftButton);
            if (state == 2) {
                // The group index comes first, because SetDown has no effect without a group.
                button.SetGroupIndex(1);
                button.SetDown(true);
            }
            if (state == 3)
                button.setEnabled(false);
            if (state == 4)
                button.SetFlat(true);
            const int x = look * 300 + state * 56 + 4;
            painter.drawImage(x, top + 4, button.grab().toImage());
            Label(painter, QRect(x - 6, top + 42, 54, 14), QString::fromUtf8(names[state]));
            // The picture is taken while the button is held, and the release comes before the
            // button is destroyed.
            if (state == 1)
                QTest::mouseRelease(&button, Qt::LeftButton);
        }
    }
    SetStyleServicesEnabled(true);
    const TButtonLayout layouts[] = {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom};
    for (int i = 0; i < 4; ++i) {
        TImgButton button;
        button.SetKind(bkFileSave);
        button.SetDefaultSize(dsImages32);
        button.SetLayout(layouts[i]);
        button.resize(150, 70);
        painter.drawImage(620 + i * 160, top + 4, button.grab().toImage());
    }
    Label(painter, QRect(620, top + 78, 640, 14),
          QStringLiteral("Glyphe links, rechts, oben, unten"));
    SetStyleServicesEnabled(before);
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("image-buttons.png"))));
}

} // namespace
