/*
 * Checks a set of small display controls: labels that shorten, measure or format their text, check
 * boxes, a scrolling text box, a separator line and a radio group. Most tests set a property and
 * compare the resulting text, size or state. Widths and heights are worked out from the control's
 * own font, so the numbers hold with different fonts. The check boxes get mouse clicks, and the
 * separator is grabbed and compared pixel by pixel with its palette colours.
 */
#include "controls/OrvControls.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ClickAt;

// A path that is too wide loses its middle: the drive at the start and the file name at the end
// stay readable, with "..." between them.
TEST(InfoLabel, NarrowPathKeepsStartAndLastPart)
{
    TInfoLabel label;
    label.resize(160, 20);
    const QString path
        = QStringLiteral("C:\\Programme\\Orvak\\Kalender\\Vorlagen\\Jahr\\Muster.opl");
    label.SetCaption(path);
    // The room for text is the width less an indent on both sides, here 160 - 2 * 2 = 156.
    const QString shown = label.ShownText(label.width() - 2 * label.Indent());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("C:\\"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...\\Muster.opl"))) << shown.toStdString();
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(shown), 156);
}

TEST(InfoLabel, TextWithoutBackslashIsCutAtTheEnd)
{
    TInfoLabel label;
    label.resize(80, 20);
    const QString text = QStringLiteral("Ein ziemlich langer Hinweis ohne Pfad");
    label.SetCaption(text);
    const QString shown = label.ShownText(76);
    // An ASSERT, because the next line removes three characters and relies on their being the
    // dots. What is left must be an unchanged beginning of the text.
    ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(text.startsWith(shown.chopped(3)));
}

TEST(InfoLabel, ShortTextIsShownWhole)
{
    TInfoLabel label;
    label.resize(300, 20);
    label.SetCaption(QStringLiteral("C:\\Daten"));
    // 300 - 2 * 2 = 296 pixels are more than the short path needs, so no dots appear although it
    // has a backslash.
    EXPECT_EQ(label.ShownText(296), QStringLiteral("C:\\Daten"));
}

struct ValueCase
{
    const char *text;
    int32_t value;
};
class InfoLabelValue : public ::testing::TestWithParam<ValueCase>
{
};

// The whole caption has to be a number: "12a" gives 0 and not 12, and "3,5" is not cut to 3. As
// unreadable text gives 0, a caller cannot tell it from a real "0".
TEST_P(InfoLabelValue, ReadsWholeNumbersOnly)
{
    TInfoLabel label;
    label.SetCaption(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(label.Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         InfoLabelValue,
                         ::testing::Values(ValueCase {"42", 42},
                                           ValueCase {"-17", -17},
                                           ValueCase {"12a", 0},
                                           ValueCase {"", 0},
                                           ValueCase {"3,5", 0}));

TEST(InfoLabel, DefaultsAndValueWrite)
{
    TInfoLabel label;
    EXPECT_EQ(label.Indent(), 2);
    EXPECT_EQ(label.Color(), 0x00FFFFFF);
    EXPECT_EQ(label.Layout(), tlCenter);
    EXPECT_FALSE(label.AutoSize());
    EXPECT_FALSE(label.ShowAccelChar());
    // Writing a value replaces the caption with its digits, without a thousands point.
    label.SetValue(-305);
    EXPECT_EQ(label.text(), QStringLiteral("-305"));
}

// An empty text still takes the height of one line plus two pixels, so the label does not collapse
// to nothing.
TEST(InfoLabel, AutoSizeTextOfEmptyTextIsOneLine)
{
    TInfoLabel label;
    label.resize(120, 60);
    const int32_t change = label.AutoSizeText(QString());
    const int32_t oneLine = QFontMetrics(label.font()).height() + 2;
    EXPECT_EQ(label.height(), oneLine);
    // The result is the new height less the old one, and so negative when the label shrinks from
    // 60. A caller can move the controls below by that amount.
    EXPECT_EQ(change, oneLine - 60);
    EXPECT_EQ(label.text(), QString());
}

TEST(InfoLabel, AutoSizeTextWrapsLongText)
{
    TInfoLabel label;
    label.resize(80, 10);
    label.AutoSizeText(QStringLiteral("Eins zwei drei vier fünf sechs sieben acht"));
    // At a width of 80 the text needs several lines. The number depends on the font, so the test
    // asks for at least two.
    EXPECT_GE(label.height(), 2 * QFontMetrics(label.font()).height() + 2);
}

TEST(InfoLabel, AutoSizeIsTwoIndentsWiderThanTheText)
{
    TInfoLabel label;
    // With an indent of 5 on both sides the label is 10 pixels wider than its text.
    label.SetIndent(5);
    label.SetAutoSize(true);
    label.SetCaption(QStringLiteral("Kalender"));
    EXPECT_EQ(label.width(),
              QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("Kalender")) + 10);
}

// A format, its arguments and the text the label must show, which is a message when the two do not
// fit.
struct FormatCase
{
    const char *format;
    std::vector<TFormatArg> args;
    const char *shown;
};
class FormatLabelValues : public ::testing::TestWithParam<FormatCase>
{
};

// A bad format or a missing argument does not throw; the message takes the place of the text.
TEST_P(FormatLabelValues, ShowsTextOrTheConversionMessage)
{
    TFormatLabel label;
    label.SetFormat(QString::fromUtf8(GetParam().format));
    label.Values(GetParam().args);
    EXPECT_EQ(label.text(), QString::fromUtf8(GetParam().shown));
}

// Precision rounds, so 210.26 with one decimal gives "210,3". For whole numbers it means a least
// number of digits: -4 with "%.3d" gives "-004". A width pads on the left, or on the right after a
// minus sign. "%1:s" picks the argument by an index that starts at 0, so "%1:s %0:s" swaps the
// two.
INSTANTIATE_TEST_SUITE_P(
    Table,
    FormatLabelValues,
    ::testing::Values(FormatCase {"%d Seiten", {int64_t(5)}, "5 Seiten"},
                      FormatCase {"%d Seiten",
                                  {QStringLiteral("fünf")},
                                  "Format '%d Seiten' ungültig oder nicht kompatibel mit Argument"},
                      FormatCase {"%d Seiten", {}, "Kein Argument für Format '%d Seiten'"},
                      FormatCase {"Seite %d von %d", {int64_t(2), int64_t(12)}, "Seite 2 von 12"},
                      FormatCase {
                          "%s: %.1f mm", {QStringLiteral("Breite"), 210.26}, "Breite: 210,3 mm"},
                      FormatCase {"[%4d|%-4d]", {int64_t(7), int64_t(7)}, "[   7|7   ]"},
                      FormatCase {"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, "b a"},
                      FormatCase {"%x %%", {int64_t(255)}, "FF %"},
                      FormatCase {"%.3d", {int64_t(-4)}, "-004"},
                      // Fixed numbers: the decimal comma, no thousands, the width kept.
                      FormatCase {"%5.2f mm", {5.08}, " 5,08 mm"},
                      FormatCase {"%.2f / %.2f", {1234.5, -2.5}, "1234,50 / -2,50"}));

// Hints and measurements take a caption as it reads.
TEST(StripHotkey, LeavesOutTheAccessKeyMarks)
{
    // A single "&" is dropped wherever it stands before a character, even inside "1&50%". A
    // doubled one stands for a real "&" and leaves one behind. At the very end there is nothing to
    // mark, so it stays.
    const std::pair<const char *, const char *> faelle[] = {
        {"&Datei", "Datei"},
        {"Zoom: 1&50%", "Zoom: 150%"},
        {"Farben && Muster", "Farben & Muster"},
        {"Ende&", "Ende&"},
        {"", ""},
        {"&Öffnen ...", "Öffnen ..."},
    };
    for (const auto &[caption, gelesen] : faelle)
        EXPECT_EQ(StripHotkey(QString::fromUtf8(caption)), QString::fromUtf8(gelesen)) << caption;
}

TEST(FormatLabel, Defaults)
{
    TFormatLabel label;
    EXPECT_EQ(label.Layout(), tlCenter);
    EXPECT_FALSE(label.ShowAccelChar());
    label.SetFormat(QStringLiteral("%d Tage"));
    // Until values are supplied the label shows the raw format.
    EXPECT_EQ(label.text(), QStringLiteral("%d Tage"));
}

class MultilineCheckBoxClicks : public ::testing::TestWithParam<bool>
{
};

// The parameter is the state before the click. Despite its name, the setting blocks checking as
// well as unchecking, and OnClick stays silent.
TEST_P(MultilineCheckBoxClicks, DontUncheckIgnoresClicksBothWays)
{
    TMultilineCheckBox box;
    box.SetCaption(QStringLiteral("Eine lange Beschriftung, die auf zwei Zeilen umbrechen muss"));
    box.resize(120, 50);
    // The state is set before the lock, so the test does not depend on whether the lock also holds
    // back changes from code.
    box.SetChecked(GetParam());
    box.SetDontUncheck(true);
    int clicks = 0;
    box.OnClick = [&](QObject *) {
        ++clicks;
    };
    ClickAt(box, QPoint(60, 25));
    EXPECT_EQ(box.Checked(), GetParam());
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Both, MultilineCheckBoxClicks, ::testing::Bool());

// OnClick reports the user's clicks. A change by code stays silent, so a handler that sets the box
// itself does not call itself again.
TEST(MultilineCheckBox, ClickTogglesAndCodeDoesNotFireOnClick)
{
    TMultilineCheckBox box;
    box.SetCaption(QStringLiteral("Text"));
    box.resize(120, 30);
    int clicks = 0;
    box.OnClick = [&](QObject *) {
        ++clicks;
    };
    box.SetChecked(true);
    EXPECT_EQ(clicks, 0);
    ClickAt(box, QPoint(80, 15));
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 1);
}

// The height for a given width has to grow with the wrapped lines, since layouts ask for it to
// reserve the room.
TEST(MultilineCheckBox, LongCaptionWraps)
{
    TMultilineCheckBox box;
    box.SetCaption(
        QStringLiteral("Eine lange Beschriftung, die auf mehrere Zeilen umbrechen muss"));
    EXPECT_GE(box.heightForWidth(120), 2 * box.fontMetrics().height());
}

TEST(MyCheckBox, OwnerRewritesTheHint)
{
    TMyCheckBox box;
    box.setToolTip(QStringLiteral("alt"));
    QString seen;
    // The hint comes by reference with the stored tool tip in it, and the owner may replace it
    // before it is shown.
    box.OnGetHintStr = [&](QWidget *, QString &hint) {
        seen = hint;
        hint = QStringLiteral("neu");
    };
    // Sent directly, so the test needs neither a resting mouse pointer nor the tool tip delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_TRUE(QApplication::sendEvent(&box, &help));
    EXPECT_EQ(seen, QStringLiteral("alt"));
}

TEST(TextBox, LongTextScrollsAndCaptionStandsIn)
{
    TTextBox box;
    EXPECT_EQ(box.size(), QSize(185, 41));
    EXPECT_EQ(box.BorderStyle(), bsNone);
    box.SetCaption(QStringLiteral("Leer"));
    // With no text of its own the box gives the caption; once a text is set, that one wins.
    EXPECT_EQ(box.Text(), QStringLiteral("Leer"));
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("Zeile %1 mit etwas Text. ").arg(i);
    box.SetText(text);
    EXPECT_EQ(box.Text(), text);
    // The label's height and the scroll range are settled by layout, so the box is shown and the
    // pending events are handled before they are measured.
    box.show();
    QApplication::processEvents();
    EXPECT_GT(box.TextLabel()->height(), box.height());
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
}

class SeparatorPicture : public ::testing::Test
{
protected:
    int LineY() const
    {
        // The line lies a little below the middle, by a tenth of the font height rounded to whole
        // pixels. At a height of 20 and a font height of 16 that is 10 + 2 = 12.
        return separator.height() / 2 + int(std::nearbyint(0.1 * separator.fontMetrics().height()));
    }
    TSeparator separator;
};

// Without a caption no gap is left: the dark row and the light row beneath it run across all 120
// pixels.
TEST_F(SeparatorPicture, EmptyCaptionLinesMeetInTheMiddle)
{
    EXPECT_EQ(separator.size(), QSize(120, 20));
    EXPECT_EQ(separator.Indent(), 10);
    const QImage picture = separator.grab().toImage();
    const QRgb shadow = separator.palette().color(QPalette::Dark).rgb();
    const QRgb light = separator.palette().color(QPalette::Light).rgb();
    const int y = LineY();
    for (int x = 0; x < 120; ++x) {
        ASSERT_EQ(picture.pixel(x, y), shadow) << x;
        ASSERT_EQ(picture.pixel(x, y + 1), light) << x;
    }
}

TEST_F(SeparatorPicture, CaptionInterruptsTheLine)
{
    separator.SetCaption(QStringLiteral("Rahmen"));
    const QImage picture = separator.grab().toImage();
    const QRgb shadow = separator.palette().color(QPalette::Dark).rgb();
    const int y = LineY();
    EXPECT_EQ(picture.pixel(2, y), shadow);
    // 117 mirrors 2 in a picture 120 wide, so the line is tested at both ends. The caption
    // interrupts it around the middle, at 60.
    EXPECT_EQ(picture.pixel(117, y), shadow);
    EXPECT_NE(picture.pixel(60, y), shadow);
}

// The index is -1 as long as no button is checked; filling the list selects nothing.
TEST(RadioGroup, ItemIndexFollowsTheCheckedButton)
{
    TMyRadioGroup group;
    group.SetItems({QStringLiteral("Hoch"), QStringLiteral("Quer")});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    // Qt does not let the checked button of an exclusive group be unchecked directly, so going
    // back to no selection is a case of its own.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}

} // namespace
} // namespace opv
