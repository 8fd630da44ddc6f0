#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"
#include "text/MyRichEdit.h"
#include "text/RTFStuff.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Geometry at 96 pixels per inch on a 30 pixel high ruler: the scale's zero six pixels in, the
// scale from y 7 to 23, the tab strip from y 24.
constexpr int RulerZero = 6;
constexpr int RulerTabY = 27;

int RulerTwips(int pixels)
{
    return int(std::nearbyint(pixels * 15.0));
}

uint32_t RulerWord(int twips, TTabJustify justify = tjLeft, TTabFiller filler = tfNone)
{
    return uint32_t(twips) | uint32_t(justify) << 24 | uint32_t(filler) << 28;
}

// A ruler over an editor in one window, both found by their names as a frame would hold them.
class RulerWindow
{
public:
    RulerWindow()
    {
        FHost.resize(460, 220);
        auto *ruler = new TRichParaFormat(&FHost);
        ruler->setObjectName(QStringLiteral("RichParaFormat"));
        ruler->setGeometry(0, 0, 460, 30);
        ruler->FScreenLogPixels = 96;
        auto *edit = new TMyRichEdit(&FHost);
        edit->setObjectName(QStringLiteral("REText"));
        edit->setGeometry(0, 30, 460, 190);
        FHost.show();
        QApplication::processEvents();
        ruler->SetAssociate(edit);
    }

    TRichParaFormat &Ruler()
    {
        return *FHost.findChild<TRichParaFormat *>(QStringLiteral("RichParaFormat"));
    }
    TMyRichEdit &Edit() { return *FHost.findChild<TMyRichEdit *>(QStringLiteral("REText")); }
    int ScaleRight() { return RulerZero + Edit().TextAreaWidth(); }

    void SetWords(const QList<uint32_t> &words)
    {
        QTextBlockFormat format;
        SetRichEditTabWords(format, words);
        Edit().textCursor().mergeBlockFormat(format);
    }
    QList<uint32_t> Words() { return RichEditTabWords(Edit().textCursor().blockFormat()); }
    QTextBlockFormat Block() { return Edit().textCursor().blockFormat(); }

    QImage Picture() { return Ruler().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Press, moves one pixel at a time along the way, release.
    void Drag(const QPoint &from, const QPoint &to, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&Ruler(), button, {}, from);
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(&Ruler(), from + (to - from) * step / steps);
        QTest::mouseRelease(&Ruler(), button, {}, to);
    }

    // A right click at the point; the tab popup, once open, is answered with the item of that
    // caption. The items shown as chosen go into Checked.
    bool
    RightClickChoosing(const QPoint &at, const QString &caption, QStringList *checked = nullptr)
    {
        bool answered = false;
        QTimer::singleShot(0, &FHost, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (menu->objectName() != QLatin1String("RichParaFormatTabPopup")) {
                menu->close();
                return;
            }
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (checked && action->isChecked())
                    checked->append(action->text());
                if (action->text() == caption)
                    chosen = action;
            }
            if (!chosen) {
                menu->close();
                return;
            }
            answered = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        });
        QTest::mousePress(&Ruler(), Qt::RightButton, {}, at);
        QTest::mouseRelease(&Ruler(), Qt::RightButton, {}, at);
        return answered;
    }

private:
    QWidget FHost;
};

bool RulerDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

TEST(RichParaFormat, ScaleTicksAtQuarterCentimetres)
{
    RulerWindow window;
    const QImage picture = window.Picture();
    // Between the handles at the zero and the first number only the three ticks are black.
    std::vector<int> ticks;
    for (int x = 5; x <= 33; ++x)
        if (RulerDark(picture.pixel(RulerZero + x, 15)))
            ticks.push_back(x);
    EXPECT_EQ(ticks, (std::vector<int> {9, 19, 28}));
    // The half centimetre is the longer tick.
    EXPECT_TRUE(RulerDark(picture.pixel(RulerZero + 19, 12)));
    EXPECT_FALSE(RulerDark(picture.pixel(RulerZero + 9, 12)));
    // The "1" stands centred on 38.
    int sum = 0;
    int count = 0;
    for (int x = RulerZero + 30; x <= RulerZero + 46; ++x)
        for (int y = 7; y < 23; ++y)
            if (RulerDark(picture.pixel(x, y))) {
                sum += x - RulerZero;
                ++count;
            }
    ASSERT_GT(count, 4);
    EXPECT_NEAR(double(sum) / count, 38.0, 1.5);
    EXPECT_EQ(picture.pixel(RulerZero + 14, 9), QColor(Qt::white).rgb());
}

TEST(RichParaFormat, FirstLineHandleStopsHalfAnInchBeforeTheRightOne)
{
    RulerWindow window;
    const int scaleRight = window.ScaleRight();
    // The last quarter centimetre from which half an inch (48 pixels) stays short of the right.
    int allowed = RulerZero;
    for (int k = 1;; ++k) {
        const int p = RulerZero + int(std::nearbyint(k * 96.0 / 2.54 / 4.0));
        if (p + 48 >= scaleRight)
            break;
        allowed = p;
    }
    TRichParaFormat &ruler = window.Ruler();
    QTest::mousePress(&ruler, Qt::LeftButton, {}, QPoint(RulerZero, 6));
    for (int x = RulerZero + 1; x <= scaleRight + 20; ++x)
        QTest::mouseMove(&ruler, QPoint(x, 6));
    // The guide line stands at the handle, drawn dotted over the editor.
    EXPECT_EQ(window.Edit().GuideLine(), allowed - RulerZero);
    const QImage text = window.Edit().viewport()->grab().toImage();
    const int column = allowed - RulerZero + int(window.Edit().document()->documentMargin());
    int dark = 0;
    for (int y = 0; y < text.height(); ++y)
        dark += RulerDark(text.pixel(column, y)) ? 1 : 0;
    EXPECT_GT(dark, text.height() / 5);
    EXPECT_LT(dark, text.height());
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, QPoint(scaleRight + 20, 6));

    EXPECT_EQ(window.Edit().GuideLine(), -1);
    const QImage after = window.Edit().viewport()->grab().toImage();
    // Below the first line, where the caret now stands at the indent.
    for (int y = after.height() / 2; y < after.height(); ++y)
        ASSERT_FALSE(RulerDark(after.pixel(column, y))) << "the guide line stayed at " << y;
    // The first line moved; the following lines stayed at the margin.
    EXPECT_EQ(window.Block().intProperty(repFirstTwips), RulerTwips(allowed - RulerZero));
    EXPECT_EQ(window.Block().intProperty(repLeftTwips), 0);
}

// The hanging handle moves the following lines only; the right handle stops half an inch after
// the larger of the two left ones (63 is the first quarter centimetre 48 pixels past 6).
TEST(RichParaFormat, HangingAndRightHandles)
{
    RulerWindow window;
    window.Drag(QPoint(RulerZero, 19), QPoint(RulerZero + 38, 19));
    EXPECT_EQ(window.Block().intProperty(repFirstTwips), -RulerTwips(38));
    EXPECT_EQ(window.Block().intProperty(repLeftTwips), RulerTwips(38));
    window.Drag(QPoint(RulerZero + 38, 19), QPoint(RulerZero, 19));
    EXPECT_EQ(window.Block().intProperty(repFirstTwips), 0);
    EXPECT_EQ(window.Block().intProperty(repLeftTwips), 0);

    const int right = window.ScaleRight();
    window.Drag(QPoint(right, 19), QPoint(0, 19));
    EXPECT_EQ(window.Block().intProperty(repRightTwips), RulerTwips(right - 63));
    // Beyond the scale's end the handle goes to the end: no right indent.
    window.Drag(QPoint(63, 19), QPoint(right + 30, 19));
    EXPECT_EQ(window.Block().intProperty(repRightTwips), 0);
}

struct TabDragCase
{
    const char *name;
    Qt::MouseButton button;
    QPoint to;
    QList<uint32_t> words;
};

class RichParaFormatTabDrag : public ::testing::TestWithParam<TabDragCase>
{
};

// Stops at one inch (x 102) and at 5 cm (x 195, a place of the scale's raster); the first is
// dragged.
TEST_P(RichParaFormatTabDrag, ChangesTheStops)
{
    RulerWindow window;
    window.SetWords({RulerWord(1440), RulerWord(2835)});
    window.Drag(QPoint(102, RulerTabY), GetParam().to, GetParam().button);
    EXPECT_EQ(window.Words(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RichParaFormatTabDrag,
    ::testing::Values(
        TabDragCase {"OutBelow", Qt::LeftButton, QPoint(102, 60), {RulerWord(2835)}},
        TabDragCase {"OutIntoTheScale", Qt::LeftButton, QPoint(102, 12), {RulerWord(2835)}},
        TabDragCase {"OntoAnother", Qt::LeftButton, QPoint(195, RulerTabY), {RulerWord(2835)}},
        // 150 snaps to the quarter centimetre at 142 pixels from the zero.
        TabDragCase {
            "Moved", Qt::LeftButton, QPoint(150, RulerTabY), {RulerWord(2130), RulerWord(2835)}},
        TabDragCase {"MiddleButtonTurnsItCentred",
                     Qt::MiddleButton,
                     QPoint(102, RulerTabY),
                     {RulerWord(1440, tjCenter), RulerWord(2835)}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RichParaFormat, LeftClickOnTheStripAddsALeftStop)
{
    RulerWindow window;
    QTest::mouseClick(&window.Ruler(), Qt::LeftButton, {}, QPoint(RulerZero + 113, RulerTabY));
    EXPECT_EQ(window.Words(), QList<uint32_t> {RulerWord(RulerTwips(113))});
}

// 1000 twips lie between two pixels: the stop keeps its place when another one is added.
TEST(RichParaFormat, AddingAStopLeavesTheOthersWhereTheyAre)
{
    RulerWindow window;
    window.SetWords({RulerWord(1000)});
    QTest::mouseClick(&window.Ruler(), Qt::LeftButton, {}, QPoint(RulerZero + 113, RulerTabY));
    EXPECT_EQ(window.Words(), (QList<uint32_t> {RulerWord(1000), RulerWord(RulerTwips(113))}));
}

TEST(RichParaFormat, RightClickChoosingDecimalAddsADecimalStopAtOnce)
{
    RulerWindow window;
    QStringList checked;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->objectName(), QStringLiteral("RichParaFormatTabPopup"));
        QAction *decimal = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isChecked())
                checked.append(action->text());
            if (action->text() == QStringLiteral("Tabstop &dezimal"))
                decimal = action;
        }
        ASSERT_NE(decimal, nullptr);
        answered = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(decimal).center());
    });
    // 41 pixels from the zero snap to the centimetre at 38.
    QTest::mousePress(&window.Ruler(), Qt::RightButton, {}, QPoint(RulerZero + 41, RulerTabY));
    EXPECT_TRUE(answered);
    EXPECT_EQ(
        checked,
        (QStringList {QStringLiteral("Tabstop &links"), QStringLiteral("Füllzeichen: &Keine")}));
    EXPECT_EQ(window.Words(), QList<uint32_t> {RulerWord(RulerTwips(38), tjDecimal)});
    QTest::mouseRelease(&window.Ruler(), Qt::RightButton, {}, QPoint(RulerZero + 41, RulerTabY));
    EXPECT_EQ(window.Words(), QList<uint32_t> {RulerWord(RulerTwips(38), tjDecimal)});
}

TEST(RichParaFormat, PopupListsItsTenItemsInOrder)
{
    RulerWindow window;
    QStringList items;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
    });
    QTest::mousePress(&window.Ruler(), Qt::RightButton, {}, QPoint(RulerZero + 41, RulerTabY));
    QTest::mouseRelease(&window.Ruler(), Qt::RightButton, {}, QPoint(RulerZero + 41, RulerTabY));
    EXPECT_EQ(items,
              (QStringList {"Tabstop &links", "Tabstop &zentriert", "Tabstop &rechts",
                            "Tabstop &dezimal", "-", "Füllzeichen: &Keine", "Füllzeichen: &Punkte",
                            "Füllzeichen: &Striche", "Füllzeichen: L&inie",
                            "Füllzeichen: Di&cke Linie", "Füllzeichen: D&oppelte Linie"}));
}

TEST(RichParaFormat, DefaultTicksFollowTheLastStop)
{
    RulerWindow window;
    const QRgb shadow = SysColor(clBtnShadow).rgb();
    // Without stops the default ticks start at half an inch.
    EXPECT_EQ(window.Picture().pixel(RulerZero + 48, 24), shadow);
    window.SetWords({RulerWord(1000)});
    const QImage picture = window.Picture();
    EXPECT_NE(picture.pixel(RulerZero + 48, 24), shadow);
    EXPECT_TRUE(RulerDark(picture.pixel(RulerZero + 67, 24))) << "the stop's mark";
    EXPECT_EQ(picture.pixel(RulerZero + 96, 24), shadow);
    EXPECT_EQ(picture.pixel(RulerZero + 96, 27), SysColor(clBtnFace).rgb());
    EXPECT_EQ(picture.pixel(RulerZero + 144, 24), shadow);
    EXPECT_NE(picture.pixel(RulerZero + 120, 24), shadow);
}

// The marks leave bar stops out: a choice in the popup must reach the mark's own stop, and
// writing the marks back must keep the bars.
TEST(RichParaFormat, PopupChoiceReachesTheMarksStopBehindABar)
{
    RulerWindow window;
    window.SetWords({RulerWord(500, tjLine), RulerWord(1440)});
    EXPECT_TRUE(
        window.RightClickChoosing(QPoint(102, RulerTabY), QStringLiteral("Tabstop &zentriert")));
    EXPECT_EQ(window.Words(),
              (QList<uint32_t> {RulerWord(500, tjLine), RulerWord(1440, tjCenter)}));
}

TEST(RichParaFormat, DraggingAMarkKeepsTheBarStops)
{
    RulerWindow window;
    window.SetWords({RulerWord(500, tjLine), RulerWord(1440), RulerWord(2000, tjLine)});
    window.Drag(QPoint(102, RulerTabY), QPoint(150, RulerTabY));
    EXPECT_EQ(window.Words(),
              (QList<uint32_t> {RulerWord(500, tjLine), RulerWord(2000, tjLine), RulerWord(2130)}));
}

TEST(RichParaFormat, MixedOffsetsGreyTheHangingHandle)
{
    RulerWindow window;
    TMyRichEdit &edit = window.Edit();
    edit.setPlainText(QStringLiteral("eins\nzwei"));
    QTextCursor cursor(edit.document()->lastBlock());
    QTextBlockFormat other;
    SetRichEditIndent(other, repLeftTwips, 720);
    SetRichEditIndent(other, repFirstTwips, -720);
    cursor.mergeBlockFormat(other);
    edit.selectAll();
    const QImage picture = window.Picture();
    const QRgb grey = SysColor(clGrayText).rgb();
    // Left edges: the hanging handle's (x - 4) and the first-line handle's.
    EXPECT_EQ(picture.pixel(RulerZero - 4, 21), grey);
    EXPECT_EQ(picture.pixel(RulerZero - 4, 5), SysColor(clBtnHighlight).rgb());
    // One paragraph: nothing is mixed.
    edit.moveCursor(QTextCursor::Start);
    EXPECT_EQ(window.Picture().pixel(RulerZero - 4, 21), SysColor(clBtnHighlight).rgb());
}

TEST(RichParaFormat, HandlesWriteTheIndentsAndTheTextKeepsThem)
{
    RulerWindow window;
    TMyRichEdit &edit = window.Edit();
    edit.setPlainText(QStringLiteral("a\tb\tc\td\te"));
    // The box takes both indents to 2 cm (76 pixels), the first-line handle goes back to 1 cm.
    window.Drag(QPoint(RulerZero, 26), QPoint(RulerZero + 76, 26));
    window.Drag(QPoint(RulerZero + 76, 6), QPoint(RulerZero + 38, 6));
    // The right handle in by 1 cm, onto the nearest quarter centimetre from the zero.
    const int right = window.ScaleRight();
    window.Drag(QPoint(right, 19), QPoint(right - 38, 19));
    const int rightTwips = window.Block().intProperty(repRightTwips);
    EXPECT_NEAR(rightTwips, 567, 80);
    // Stops at 3, 5, 7 and 9 cm, the last three chosen in the popup, and two leaders.
    QTest::mouseClick(&window.Ruler(), Qt::LeftButton, {}, QPoint(RulerZero + 113, RulerTabY));
    EXPECT_TRUE(window.RightClickChoosing(QPoint(RulerZero + 189, RulerTabY),
                                          QStringLiteral("Tabstop &zentriert")));
    EXPECT_TRUE(window.RightClickChoosing(QPoint(RulerZero + 265, RulerTabY),
                                          QStringLiteral("Tabstop &rechts")));
    EXPECT_TRUE(window.RightClickChoosing(QPoint(RulerZero + 340, RulerTabY),
                                          QStringLiteral("Tabstop &dezimal")));
    QStringList checked;
    EXPECT_TRUE(window.RightClickChoosing(QPoint(RulerZero + 113, RulerTabY),
                                          QStringLiteral("Füllzeichen: &Punkte")));
    EXPECT_TRUE(window.RightClickChoosing(QPoint(RulerZero + 189, RulerTabY),
                                          QStringLiteral("Füllzeichen: &Striche"), &checked));
    EXPECT_EQ(checked,
              (QStringList {QStringLiteral("Tabstop &zentriert"),
                            QStringLiteral("Füllzeichen: &Keine")}));

    const QByteArray rtf = edit.FormatedText();
    for (const QByteArray &word :
         {QByteArray("\\tldot\\tx1695"), QByteArray("\\tqc\\tlhyph\\tx2835"),
          QByteArray("\\tqr\\tx3975"), QByteArray("\\tqdec\\tx5100"), QByteArray("\\fi-570"),
          QByteArray("\\li1140"), "\\ri" + QByteArray::number(rightTwips)})
        EXPECT_TRUE(rtf.contains(word)) << word.constData() << " in " << rtf.constData();
    // The renderer's reader finds the same paragraph.
    const TRTFDocument parsed = ParseRTF(rtf);
    ASSERT_FALSE(parsed.Paragraphs.empty());
    const TRTFParagraph &paragraph = parsed.Paragraphs.front();
    EXPECT_EQ(paragraph.FirstIndent, -570);
    EXPECT_EQ(paragraph.LeftIndent, 1140);
    EXPECT_EQ(paragraph.RightIndent, rightTwips);
    EXPECT_EQ(paragraph.Tabs,
              (std::vector<TRTFTabStop> {{1695, 0, 1}, {2835, 1, 2}, {3975, 2, 0}, {5100, 3, 0}}));

    // Saved and loaded, the text brings the same paragraph back, and a ruler shows it the same.
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    edit.Lines().SaveToStream(stream);
    stream.seek(0);
    const QImage before = window.Picture();
    RulerWindow loaded;
    loaded.Edit().Lines().LoadFromStream(stream);
    EXPECT_EQ(loaded.Edit().FormatedText(), rtf);
    EXPECT_EQ(GetRichEditParaFormat(loaded.Edit()), GetRichEditParaFormat(edit));
    EXPECT_EQ(loaded.Picture(), before);
}

TEST(RichParaFormat, FollowsTheEditorsWidthAndLetsGoOfIt)
{
    RulerWindow window;
    TRichParaFormat &ruler = window.Ruler();
    TMyRichEdit &edit = window.Edit();
    EXPECT_EQ(ruler.TextWidth(), edit.TextAreaWidth() + 12);
    edit.resize(300, edit.height());
    EXPECT_EQ(ruler.TextWidth(), edit.TextAreaWidth() + 12);
    EXPECT_LT(ruler.TextWidth(), 320);
    // Scrolled by the frame, the drawing moves left; never beyond its end.
    ruler.resize(200, 30);
    ruler.SetOffset(1000);
    EXPECT_EQ(ruler.Offset(), ruler.TextWidth() - 200);

    auto other = std::make_unique<TMyRichEdit>();
    ruler.SetAssociate(other.get());
    EXPECT_EQ(edit.RichParaFormat(), nullptr);
    EXPECT_EQ(other->RichParaFormat(), &ruler);
    other.reset();
    EXPECT_EQ(ruler.Associate(), nullptr);
    // Without an editor the scale is grey and nothing else is drawn.
    EXPECT_EQ(window.Picture().pixel(RulerZero + 14, 9), SysColor(clGrayText).rgb());
}

} // namespace
} // namespace opv
