/*
 * Tests the colour dialog, its palette and the list of used colours, which UsedColors() hands out
 * as one global list. The list cases cover its order, its limit of sixty, its stream form and its
 * file. TDlgColors::Execute() blocks until the dialog closes, so the modal cases hand their steps
 * to a ColorDlgDriver first; its show hook queues them to run inside the dialog's own event loop.
 * The remaining cases call Open() on a local dialog and work on it directly. Since the list is
 * shared, a case sets it to what it needs and leaves the defaults behind when it runs through.
 */
#include "controls/ColorDlg.h"

#include "base/Exceptions.h"
#include "controls/ColorCtrls.h"
#include "controls/ColorStuff.h"
#include "controls/ZoomTrackBar.h"
#include "gdiplus/GPColorHSV.h"
#include "support/MouseEvents.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Drives each dialog that opens with the given steps, queued behind its showing, and keeps
// the used colours of the test to itself.
class ColorDlgDriver
{
public:
    // Has to exist before Execute() is called. The steps are copied into the hook and again into
    // the timer's callback, and they run anew for each dialog opened while the hook is in place. A
    // test that needs its own used colours sets them after this constructor, which resets the
    // list.
    explicit ColorDlgDriver(std::function<void(TDlgColors &)> steps)
    {
        UsedColors() = DefaultUsedColors();
        TDlgColors::OnShowHook = [steps](TDlgColors *dialog) {
            // A timer of 0 fires only when the event loop runs, so the steps start after the hook
            // has returned. The dialog is the context object, so the callback is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, dialog, [dialog, steps] { steps(*dialog); });
            // A test that goes wrong must not hang on a dialog nobody closes.
            QTimer::singleShot(20000, dialog, [dialog] { dialog->reject(); });
        };
    }
    // Runs also when a failed ASSERT leaves the test early, so neither the hook nor changed
    // colours reach the next test.
    ~ColorDlgDriver()
    {
        TDlgColors::OnShowHook = nullptr;
        UsedColors() = DefaultUsedColors();
    }
};

// A missing button ends only this helper, not the steps that called it. The failure is recorded,
// and the driver's time limit closes a dialog that is left open.
void ColorDlgPress(TDlgColors &dialog, const char *name)
{
    auto *button = dialog.findChild<QPushButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

void ColorDlgClickCell(TDlgColors &dialog, int column, int row)
{
    QWidget *grid = dialog.findChild<QWidget *>(QStringLiteral("DGColors"));
    ASSERT_NE(grid, nullptr);
    // The position is taken from CellRect(), so the click follows the grid's current cell size.
    QTest::mouseClick(grid, Qt::LeftButton, {}, dialog.CellRect(column, row).center());
}

// Returns the stream form of any list. WriteUsedColors() takes no list and writes the global one,
// so the colours are swapped in for the call and the earlier ones put back.
QByteArray ColorDlgBytes(const QList<ARGB> &colours)
{
    // Has to be a copy: a reference would change along with the assignment below.
    const QList<ARGB> saved = UsedColors();
    UsedColors() = colours;
    const QByteArray bytes = test::Written([](TWriter &writer) { WriteUsedColors(writer); });
    UsedColors() = saved;
    return bytes;
}

} // namespace

TEST(ColorDlgPalette, HoldsNoColourTwice)
{
    QSet<uint32_t> seen;
    for (const auto &row : DlgColorsPalette)
        for (const uint32_t colour : row)
            EXPECT_FALSE(seen.contains(colour)) << Qt::hex << colour;
    for (const auto &row : DlgColorsPalette)
        for (const uint32_t colour : row)
            seen.insert(colour);
    // A set keeps equal values once, so its size is the number of distinct colours.
    EXPECT_EQ(seen.size(), 143);
}

TEST(UsedColors, DefaultsAreBlackTwelveHuesAndWhite)
{
    const QList<ARGB> defaults = DefaultUsedColors();
    // One black, twelve hues 30 degrees apart and one white. The hue at index i is (i - 1) * 30,
    // so index 1 is red and index 5 is 120 degrees.
    ASSERT_EQ(defaults.size(), 14);
    EXPECT_EQ(defaults.first(), 0xFF000000u);
    EXPECT_EQ(defaults[1], 0xFFFF0000u);
    EXPECT_EQ(defaults[5], 0xFF00FF00u); // 120 degrees
    EXPECT_EQ(defaults.last(), 0xFFFFFFFFu);
}

TEST(UsedColors, DefaultsWriteTheirStreamFormAndReadBack)
{
    // Colours are written as signed integers in a short form: a byte for the kind, then the value,
    // lowest byte first. Opaque white is -1 and fits into one byte, while opaque black needs all
    // four. The count of 14 takes the same form.
    const QByteArray bytes = ColorDlgBytes(DefaultUsedColors());
    // The count, then opaque black as a 32-bit value and at the end opaque white as 8 bits.
    EXPECT_EQ(bytes.left(7).toHex(), QByteArray("020e04000000ff"));
    EXPECT_EQ(bytes.right(2).toHex(), QByteArray("02ff"));
    // Red (FFFF0000) is -65536: 32 bits.
    EXPECT_EQ(bytes.mid(7, 5).toHex(), QByteArray("040000ffff"));
    // A different list first, so that the comparison can only succeed if reading replaces it.
    UsedColors() = {0x12345678u};
    test::ReadFrom(bytes, [](TReader &reader) { ReadUsedColors(reader); });
    EXPECT_EQ(UsedColors(), DefaultUsedColors());
}

TEST(UsedColors, CountBeyondTheBytesIsAReadErrorThatKeepsTheList)
{
    // 10^9 colours claimed, three given.
    const QByteArray bytes = QByteArray::fromHex("0400ca9a3b"
                                                 "02ff"
                                                 "02ff"
                                                 "02ff");
    // Neither the defaults nor the colours in the bytes, so a kept list can be told from a reset
    // or half read one.
    const QList<ARGB> before {0xFF112233u, 0xFF445566u};
    UsedColors() = before;
    // The error has to come before the global list is touched, even though the first three colours
    // could be read.
    EXPECT_THROW(test::ReadFrom(bytes, [](TReader &reader) { ReadUsedColors(reader); }),
                 EReadError);
    EXPECT_EQ(UsedColors(), before);
    // The same bytes as a file: the defaults.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("opv.clrs"));
    test::WriteFile(file, bytes);
    // Loading from a file handles the same damage differently: no exception reaches the caller,
    // and the list becomes the defaults instead of staying as it was.
    LoadUsedColors(file);
    EXPECT_EQ(UsedColors(), DefaultUsedColors());
}

TEST(UsedColors, ReadingKeepsTheFirstSixtyDistinct)
{
    // 140 entries with 70 distinct colours. Repeats must not count towards the limit, otherwise
    // only 30 distinct ones would be kept.
    QList<ARGB> many;
    for (uint32_t i = 0; i < 70; ++i) {
        many.append(0xFF000000u | i);
        many.append(0xFF000000u | i); // each twice
    }
    const QByteArray bytes = ColorDlgBytes(many);
    test::ReadFrom(bytes, [](TReader &reader) { ReadUsedColors(reader); });
    ASSERT_EQ(UsedColors().size(), 60);
    EXPECT_EQ(UsedColors().first(), 0xFF000000u);
    // 0x3B is 59, so the colours 0 to 59 stay in their order and 60 to 69 are dropped.
    EXPECT_EQ(UsedColors().last(), 0xFF00003Bu);
    UsedColors() = DefaultUsedColors();
}

TEST(UsedColors, FileRoundTripAndMissingFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("opv.clrs"));
    UsedColors() = {0x80112233u};
    // The file does not exist yet: loading replaces the current list with the defaults instead of
    // keeping it.
    LoadUsedColors(file);
    EXPECT_EQ(UsedColors(), DefaultUsedColors());
    ASSERT_TRUE(SaveUsedColors(file));
    // The file holds the plain stream form, with nothing before or after it.
    EXPECT_EQ(test::ReadFile(file), ColorDlgBytes(DefaultUsedColors()));
    UsedColors() = {0x80112233u, 0xFF000000u};
    ASSERT_TRUE(SaveUsedColors(file));
    // Emptied so that the colours compared below can only come from the file.
    UsedColors().clear();
    LoadUsedColors(file);
    EXPECT_EQ(UsedColors(), (QList<ARGB> {0x80112233u, 0xFF000000u}));
    // A folder that cannot be written leaves the old file alone.
    EXPECT_FALSE(SaveUsedColors(folder.filePath(QStringLiteral("missing/opv.clrs"))));
    UsedColors() = DefaultUsedColors();
    EXPECT_TRUE(UsedColorsFileName().endsWith(QStringLiteral(".clrs")));
}

// The colours of the last run saved again leave their file untouched; other colours replace it.
TEST(UsedColors, TheSameColoursLeaveTheFileUntouched)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("opv.clrs"));
    // A time well in the past, so that any rewrite shows in the file time however quickly it
    // follows.
    const QDateTime frueher = QDateTime::currentDateTime().addDays(-3);
    const auto setzeZeit = [&] {
        QFile datei(file);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(datei.setFileTime(frueher, QFileDevice::FileModificationTime));
    };
    // Compared in whole seconds, because a file system may store the time less finely than
    // QDateTime does.
    const auto unberuehrt = [&] {
        return QFileInfo(file).lastModified().toSecsSinceEpoch() == frueher.toSecsSinceEpoch();
    };
    UsedColors() = {0x80112233u, 0xFF000000u};
    ASSERT_TRUE(SaveUsedColors(file));
    setzeZeit();
    // Saving still reports success when the file already holds these colours and is not written.
    ASSERT_TRUE(SaveUsedColors(file));
    EXPECT_TRUE(unberuehrt());
    // Differs from the saved list in a single bit, and its stream form has the same length.
    // Comparing file sizes would not notice the change; the contents have to be compared.
    UsedColors() = {0x80112233u, 0xFF000001u};
    ASSERT_TRUE(SaveUsedColors(file));
    EXPECT_FALSE(unberuehrt());
    EXPECT_EQ(test::ReadFile(file), ColorDlgBytes(UsedColors()));
    UsedColors() = DefaultUsedColors();
}

// Carries only the parameter: the kind of full disk that a run is to use.
class UsedColorsFullDisk : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(UsedColorsFullDisk, SavingSaysItFailedAndKeepsTheColoursOfTheLastRun)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    UsedColors() = {0x80112233u, 0xFF000000u};
    // The file starts with the defaults while the list to save is a different one. With equal
    // colours the save would leave the file untouched and never meet the full disk.
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("opv.clrs"), ColorDlgBytes(DefaultUsedColors()), [&] {
              return SaveUsedColors(ordner.Pfad(QStringLiteral("opv.clrs")));
          });
    EXPECT_TRUE(versuch.Gemeldet);
    UsedColors() = DefaultUsedColors();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         UsedColorsFullDisk,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST(UsedColors, NewColourGoesFirstAndTheSixtyFirstDropsTheOldest)
{
    UsedColors().clear();
    for (uint32_t i = 0; i < 60; ++i)
        AddUsedColor(0xFF000000u | i);
    // Each new colour goes to the front, so the first one added, 0, has moved to the end.
    EXPECT_EQ(UsedColors().last(), 0xFF000000u);
    AddUsedColor(0xFFABCDEFu);
    ASSERT_EQ(UsedColors().size(), 60);
    EXPECT_EQ(UsedColors().first(), 0xFFABCDEFu);
    // The colour 0 has dropped out, which leaves 1 as the oldest.
    EXPECT_EQ(UsedColors().last(), 0xFF000001u);
    // 0x10 is 16 and still in the list, so it moves to the front instead of being added, and the
    // size stays at 60.
    AddUsedColor(0xFF000010u);
    EXPECT_EQ(UsedColors().size(), 60);
    EXPECT_EQ(UsedColors().first(), 0xFF000010u);
    UsedColors() = DefaultUsedColors();
}

TEST(ColorDlgModal, TypingCThenFourChoosesOliveGreen)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        // The letter chooses the column and the digit the row: c is the third column, index 2, and
        // 4 is row index 4.
        QTest::keyClick(&dialog, 'c');
        QTest::keyClick(&dialog, '4');
        EXPECT_EQ(dialog.IdxX(), 2);
        EXPECT_EQ(dialog.IdxY(), 4);
        ColorDlgPress(dialog, "BtnOK");
    });
    TColor colour = 0x000000FF;
    ASSERT_TRUE(TDlgColors::Execute(colour, false));
    EXPECT_EQ(colour, 0x002F6B55); // 556B2F as a platform colour
    // The list keeps ARGB values, so the platform colour appears here with its bytes turned round
    // and full alpha.
    EXPECT_EQ(UsedColors().first(), 0xFF556B2Fu);
}

TEST(ColorDlgModal, ArrowsMoveThroughThePalette)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        // From column 2, row 0 the keys lead to (3, 0), (3, 1), (3, 2) and back to (2, 2). The
        // minus key then jumps to the last row of that column.
        QTest::keyClick(&dialog, Qt::Key_Right);
        QTest::keyClick(&dialog, Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_Left);
        QTest::keyClick(&dialog, '-');
        ColorDlgPress(dialog, "BtnOK");
    });
    TColor colour = 0x000000FF; // FF0000: column C, row 0
    ASSERT_TRUE(TDlgColors::Execute(colour, false));
    EXPECT_EQ(colour, 0x00555555); // column C, last row
}

TEST(ColorDlgModal, PaletteCellAndOkPutsTheColourFirstOnce)
{
    // Each round builds a new driver and so starts from the 14 defaults again, which is why both
    // rounds expect 15.
    for (int round = 0; round < 2; ++round) {
        ColorDlgDriver driver([](TDlgColors &dialog) {
            ColorDlgClickCell(dialog, 5, 0);
            ColorDlgPress(dialog, "BtnOK");
        });
        TColor colour = 0;
        ASSERT_TRUE(TDlgColors::Execute(colour, false));
        EXPECT_EQ(colour, 0x003C14DC);
        EXPECT_EQ(UsedColors().first(), 0xFFDC143Cu);
        EXPECT_EQ(UsedColors().size(), 15);
        // Once more in the same list: it stays one entry.
        TDlgColors::OnShowHook = [](TDlgColors *dialog) {
            // This hook takes the place of the driver's for the second dialog; the driver's
            // destructor clears it at the end of the round.
            QTimer::singleShot(0, dialog, [dialog] {
                ColorDlgClickCell(*dialog, 5, 0);
                ColorDlgPress(*dialog, "BtnOK");
            });
        };
        ASSERT_TRUE(TDlgColors::Execute(colour, false));
        EXPECT_EQ(UsedColors().size(), 15);
        EXPECT_EQ(UsedColors().first(), 0xFFDC143Cu);
    }
}

TEST(ColorDlgModal, SixtyFirstColourDropsTheOldest)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        ColorDlgClickCell(dialog, 0, 0);
        ColorDlgPress(dialog, "BtnOK");
    });
    // Has to follow the driver, whose constructor fills the list with the defaults.
    UsedColors().clear();
    for (uint32_t i = 0; i < 60; ++i)
        UsedColors().append(0xFF000000u | (i + 1));
    TColor colour = 0;
    ASSERT_TRUE(TDlgColors::Execute(colour, false));
    ASSERT_EQ(UsedColors().size(), 60);
    EXPECT_EQ(UsedColors().first(), 0xFF800000u);
    // The list held 1 to 60 with the oldest last. 60, which is 0x3C, makes room for the new
    // colour, so 0x3B is now at the end.
    EXPECT_EQ(UsedColors().last(), 0xFF00003Bu);
}

TEST(ColorDlgModal, TransparentOpensTickedOnTheStandardPageOnly)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("CBTransparent"));
        auto *name = dialog.findChild<QLabel *>(QStringLiteral("PnFarbe"));
        // The steps run after the dialog has opened, so these checks see the state that it derived
        // from the colour alone, before any input.
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_FALSE(tabs->isTabVisible(1));
        EXPECT_FALSE(tabs->isTabVisible(2));
        EXPECT_EQ(name->text(), QStringLiteral("Transparent"));
        ColorDlgPress(dialog, "BtnOK");
    });
    TColor colour = clOrvTransparent;
    ASSERT_TRUE(TDlgColors::Execute(colour, true));
    // OK with the box still ticked gives back the special value and not an ordinary colour.
    EXPECT_EQ(colour, clOrvTransparent);
}

TEST(ColorDlgModal, UntickingTransparentGivesTheColour)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("CBTransparent"));
        // Clicks close to the left edge, where the tick mark is. The middle of a wide check box
        // can lie beyond its text, where a click does not toggle it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        EXPECT_TRUE(tabs->isTabVisible(1));
        ColorDlgPress(dialog, "BtnOK");
    });
    TColor colour = clOrvTransparent;
    ASSERT_TRUE(TDlgColors::Execute(colour, true));
    // The transparent value brings no colour of its own, so white is what remains after unticking.
    EXPECT_EQ(colour, 0x00FFFFFF);
}

TEST(ColorDlgModal, NoColourIsAChoiceOnlyForTheArgbForm)
{
    // The same steps serve the three Execute() calls below, as the hook stays in place for each
    // dialog.
    ColorDlgDriver driver([](TDlgColors &dialog) { ColorDlgPress(dialog, "BtnKeine"); });
    TColor colour = 0x00123456;
    EXPECT_FALSE(TDlgColors::Execute(colour, false));
    EXPECT_EQ(colour, 0x00123456);
    uint8_t deckung = 77;
    // The uint8_t variable selects the overload with an opacity; a bool selects the one that says
    // whether transparency is offered.
    EXPECT_FALSE(TDlgColors::Execute(colour, deckung));
    EXPECT_EQ(colour, 0x00123456);
    EXPECT_EQ(deckung, 77);
    ARGB argb = 0x80123456u;
    // Only this form can express no colour, as the value 0. It counts as a choice and returns
    // true, yet nothing is added to the used colours.
    EXPECT_TRUE(TDlgColors::Execute(argb));
    EXPECT_EQ(argb, 0u);
    EXPECT_EQ(UsedColors(), DefaultUsedColors());
}

TEST(ColorDlgModal, CancelChangesNothing)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        // Chooses a cell first, so that Cancel has a changed colour to discard.
        ColorDlgClickCell(dialog, 3, 3);
        ColorDlgPress(dialog, "BtnAbbrechen");
    });
    ARGB argb = 0x80123456u;
    EXPECT_FALSE(TDlgColors::Execute(argb));
    EXPECT_EQ(argb, 0x80123456u);
    EXPECT_EQ(UsedColors(), DefaultUsedColors());
}

TEST(ColorDlgModal, OpacityFormsReturnTheAlpha)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        // The bar works in percent while the alpha goes up to 255: 0x80 is 128, and 128 * 100 /
        // 255 is 50.2, shown as 50.
        EXPECT_EQ(dialog.findChild<TZoomTrackBar *>(QStringLiteral("TBDeckung"))->Position(), 50);
        dialog.findChild<TZoomTrackBar *>(QStringLiteral("TBDeckung"))->SetPosition(20);
        ColorDlgPress(dialog, "BtnOK");
    });
    ARGB argb = 0x800000FFu;
    ASSERT_TRUE(TDlgColors::Execute(argb));
    EXPECT_EQ(argb, 0x330000FFu); // nint(20 * 255 / 100) = 51
    EXPECT_EQ(UsedColors().first(), 0x330000FFu);
    // Red this time, since a TColor has red in its lowest byte, while the ARGB value above was
    // blue. The alpha of 128 opens the bar at 50 again, so the same steps fit.
    TColor colour = 0x000000FF;
    uint8_t deckung = 128;
    ASSERT_TRUE(TDlgColors::Execute(colour, deckung));
    EXPECT_EQ(colour, 0x000000FF);
    EXPECT_EQ(deckung, 51);
}

TEST(ColorDlgModal, ColourOutsideThePaletteOpensOnErweitert)
{
    ColorDlgDriver driver([](TDlgColors &dialog) {
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        EXPECT_EQ(tabs->currentIndex(), 1);
        // -1 means that no palette cell is selected.
        EXPECT_EQ(dialog.IdxX(), -1);
        ColorDlgPress(dialog, "BtnAbbrechen");
    });
    TColor colour = 0x00010203;
    EXPECT_FALSE(TDlgColors::Execute(colour, false));
}

TEST(ColorDlg, ColourSpacePicksComeBackWithinOne)
{
    TDlgColors dialog;
    dialog.Open(0xFFFFFFFFu, 0);
    for (int32_t hue = 0; hue < 360; hue += 45) {
        for (int32_t level = 0; level <= 100; level += 5) {
            // The upper half holds full value, the lower full saturation.
            for (const bool upper : {true, false}) {
                const int32_t saturation = upper ? level : 100;
                const int32_t value = upper ? 100 : level;
                // SpacePoint() gives the position of a colour and PickSpace() takes the colour at
                // a position, so one is checked against the other.
                dialog.PickSpace(dialog.SpacePoint(hue, saturation, value));
                int32_t h = 0;
                uint8_t s = 0, v = 0;
                GPColorToHSV(dialog.AktColor(), h, s, v);
                EXPECT_NEAR(dialog.findChild<TColorSlider *>(QStringLiteral("CSS"))->Saturation(),
                            saturation, 1)
                    << hue << " " << level;
                EXPECT_NEAR(dialog.findChild<TColorSlider *>(QStringLiteral("CSV"))->Value(), value,
                            1)
                    << hue << " " << level;
                // Near grey or black the hue is lost in rounding. At saturation 5 and full value
                // the channels run from 242 to 255, so 13 steps cover 60 degrees and one step is
                // more than 4 degrees.
                if (saturation > 10 && value > 10) {
                    EXPECT_NEAR(h, hue, 2) << level;
                }
            }
        }
    }
}

TEST(ColorDlg, SliderEndsGiveZeroAndFull)
{
    TDlgColors dialog;
    dialog.Open(0xFF808080u, 0);
    dialog.show();
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    // The slider's page has to be current before ColorsRect() is read, so that the slider has its
    // real size.
    tabs->setCurrentIndex(2);
    auto *red = dialog.findChild<TColorSlider *>(QStringLiteral("CSR"));
    ASSERT_NE(red, nullptr);
    const QRect bar = red->ColorsRect();
    test::ClickAt(*red->PaintBox(), QPoint(bar.left() + 4, bar.center().y()));
    EXPECT_EQ(GPColorRed(dialog.AktColor()), 0);
    // Only red may change; green keeps its 0x80 from the starting colour.
    EXPECT_EQ(GPColorGreen(dialog.AktColor()), 0x80);
    test::ClickAt(*red->PaintBox(), QPoint(bar.right() + 1 - 4, bar.center().y()));
    EXPECT_EQ(GPColorRed(dialog.AktColor()), 255);
    auto *hue = dialog.findChild<TColorSlider *>(QStringLiteral("CSH"));
    // The colour is now FF8080 with green equal to blue, which is hue 0. The other sliders have to
    // follow a change made on one of them.
    EXPECT_EQ(hue->Hue(), 0);
    EXPECT_EQ(hue->GPColor(), dialog.AktColor());
}

TEST(ColorDlg, PipetteReleaseAlwaysEndsTheGrab)
{
    TDlgColors dialog;
    dialog.Open(0xFFFFFFFFu, 0);
    dialog.show();
    auto *pipette = dialog.findChild<QPushButton *>(QStringLiteral("BtnPipette"));
    // No colour under the pointer: the release ends it and keeps the colour.
    SetScreenPixelReader([](const QPoint &) { return clNone; });
    // This click only starts the picking. The events after it go to the dialog, not to the button.
    QTest::mouseClick(pipette, Qt::LeftButton);
    ASSERT_TRUE(dialog.PipetteActive());
    // No button is held: picking follows the pointer after the click, and the next release ends
    // it.
    test::SendMouse(dialog, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    test::SendMouse(dialog, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton,
                    Qt::NoButton);
    EXPECT_FALSE(dialog.PipetteActive());
    EXPECT_EQ(dialog.AktColor(), 0xFFFFFFFFu);
    // Released before any move: ended as well.
    QTest::mouseClick(pipette, Qt::LeftButton);
    test::SendMouse(dialog, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton,
                    Qt::NoButton);
    EXPECT_FALSE(dialog.PipetteActive());
    // Escape ends it too.
    QTest::mouseClick(pipette, Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.PipetteActive());
    // Escape normally closes a QDialog. While picking it may end only the picking.
    EXPECT_TRUE(dialog.isVisible());
    // A colour under the pointer is taken on release, opaque.
    SetScreenPixelReader([](const QPoint &) { return TColor(0x00336699); });
    QTest::mouseClick(pipette, Qt::LeftButton);
    test::SendMouse(dialog, QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
    test::SendMouse(dialog, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton,
                    Qt::NoButton);
    EXPECT_FALSE(dialog.PipetteActive());
    // The reader returns a TColor, so 0x336699 means red 99, green 66 and blue 33.
    EXPECT_EQ(dialog.AktColor(), 0xFF996633u);
    // The reader is global and has to be taken out again, or later tests would read this fixed
    // colour.
    SetScreenPixelReader(nullptr);
}

TEST(ColorDlg, UsedColourPanelsFollowTheList)
{
    // Set before the dialog is opened, which builds its panels from the list.
    UsedColors() = {0xFF112233u, 0x80445566u};
    TDlgColors dialog;
    dialog.Open(0xFFFFFFFFu, 2);
    dialog.show();
    QWidget *second = dialog.findChild<QWidget *>(QStringLiteral("UsedColor1"));
    ASSERT_NE(second, nullptr);
    // Panel names count from 0, so two colours give UsedColor0 and UsedColor1 and no third panel.
    EXPECT_EQ(dialog.findChild<QWidget *>(QStringLiteral("UsedColor2")), nullptr);
    test::ClickAt(*second, QPoint(5, 5));
    // A used colour brings its alpha along, and the dialog takes over both.
    EXPECT_EQ(dialog.AktColor(), 0x80445566u);
    EXPECT_EQ(dialog.ColorA(), 0x80);
    UsedColors() = DefaultUsedColors();
}
