/*
 * Tests the font frame TFraSchrift, which edits a field's own font or shows the font of its area.
 * Load binds both fonts through SetInfos and picks the one to show; changes by the user go into
 * Own, and Area is only a source for display and copying. Changes and Inputs count OnChange and
 * OnChangeInput, separating committed values from text still being typed. Preview grabs the sample
 * as an image, so ink size and background can be checked by pixels. Several tests rely on the
 * Liberation fonts or skip if a font they need is not installed.
 */
#include "props/Frame_Schrift.h"

#include "FontTestFamilies.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "props/FontFamilyBox.h"
#include "props/SchriftenDlg.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A frame bound to an own font and an area font, counting what it raises.
class FraSchrift : public ::testing::Test
{
protected:
    // Both handlers are in place before a test calls Load, so events raised by loading would be
    // counted too.
    void SetUp() override
    {
        Frame.OnChange = [this](QObject *) {
            ++Changes;
        };
        Frame.OnChangeInput = [this](QObject *) {
            ++Inputs;
        };
    }

    // The text passed here becomes the title of the font dialog, which the picker test checks.
    // Calling Load again after changing Own makes the frame show the new values.
    void Load(bool UseParent = false)
    {
        Frame.SetInfos(&Own, &Area, QStringLiteral("Feldschrift auswählen:"), QString(), UseParent);
    }

    // Returns a reference, so Name must be the object name of an existing combo box in the frame.
    TDataComboBox &Box(const char *Name)
    {
        return *Frame.findChild<TDataComboBox *>(QString::fromLatin1(Name));
    }

    // Renders the widget into an image. RGB32 gives each pixel an alpha of 255, so pixels can be
    // compared directly with qRgb values.
    QImage Preview()
    {
        return Frame.findChild<QWidget *>(QStringLiteral("PBVorschau"))
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    TFraSchrift Frame;
    TFontInfo Own;
    TFontInfo Area;
    int Changes = 0;
    int Inputs = 0;
};

TEST_F(FraSchrift, LoadingRaisesNothingAndChangesNoFont)
{
    Own.SetName(QStringLiteral("Liberation Serif"));
    Own.SetSize(13.5f);
    Own.SetStyle(TFontStyles {fsBold, fsItalic, fsUnderline});
    Own.SetColor(0xFF123456u);
    // Loads with and without the area font in turn and updates the area font in between. Neither
    // may raise an event or leak values of Area into Own. The last Load shows Own again, as the
    // checks below expect.
    Load(false);
    Frame.UpdateParentFont(&Area);
    Load(true);
    Frame.UpdateParentFont(&Area);
    Load(false);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Inputs, 0);
    EXPECT_EQ(Own.Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Own.Size(), 13.5f);
    EXPECT_EQ(Own.Style(), (TFontStyles {fsBold, fsItalic, fsUnderline}));
    EXPECT_EQ(Own.Color(), 0xFF123456u);
    EXPECT_EQ(Box("CBFontName").currentText(), QStringLiteral("Liberation Serif"));
    // The style box names just bold and italic. Underline is shown by its check box.
    EXPECT_EQ(Box("CBFontStyle").currentText(), QStringLiteral("Fett Kursiv"));
    EXPECT_DOUBLE_EQ(Frame.findChild<TFloatInput *>(QStringLiteral("FIFontSize"))->Value(), 13.5);
    EXPECT_TRUE(Frame.findChild<QCheckBox *>(QStringLiteral("CBUnderline"))->isChecked());
    EXPECT_FALSE(Frame.findChild<QCheckBox *>(QStringLiteral("CBStrikeOut"))->isChecked());
    EXPECT_EQ(Frame.findChild<TOrvColorBox *>(QStringLiteral("CBFontColor"))->GPColor(),
              0xFF123456u);
}

TEST_F(FraSchrift, DefaultWindowsFontShowsSelectedButKeepsItsName)
{
    // Arial is shown through Liberation Sans as a substitute. Without that family there would be
    // no entry to select, so the test is skipped.
    if (FontNameList().IndexOf(QStringLiteral("Liberation Sans")) < 0)
        GTEST_SKIP() << "no stand-in for Arial installed";
    Load(false);
    EXPECT_EQ(Box("CBFontName").currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(Own.Name(), QStringLiteral("Arial"));
}

TEST_F(FraSchrift, NameNotInstalledShowsNoNameAndTheStandardStyleAlone)
{
    Own.SetName(QStringLiteral("Keine Solche Schrift"));
    Own.SetStyle(TFontStyles {fsBold, fsItalic});
    Load(false);
    EXPECT_EQ(Box("CBFontName").currentIndex(), -1);
    // An unknown family has no known styles, so the box offers one entry, although the stored
    // style is still bold and italic.
    ASSERT_EQ(Box("CBFontStyle").count(), 1);
    EXPECT_EQ(Box("CBFontStyle").currentText(), QStringLiteral("Standard"));
    // Showing is not storing.
    EXPECT_EQ(Own.Style(), (TFontStyles {fsBold, fsItalic}));
    EXPECT_EQ(Changes, 0);
}

TEST_F(FraSchrift, FamilyWithoutTheStyleStoresTheReplacementAndKeepsTheLines)
{
    // The family is searched for at run time because it depends on the fonts installed.
    const QString family = test::FamilyWithoutBold();
    if (family.isEmpty())
        GTEST_SKIP() << "every installed family has a bold style";
    Own.SetName(QStringLiteral("Liberation Sans"));
    Own.SetStyle(TFontStyles {fsBold, fsItalic, fsUnderline, fsStrikeOut});
    Load(false);
    ASSERT_TRUE(test::ChooseEntry(Box("CBFontName"), family));
    EXPECT_EQ(Own.Name(), family);
    // The first style the family offers replaces the missing one, and that is what is stored.
    TDataComboBox &styles = Box("CBFontStyle");
    EXPECT_EQ(styles.currentIndex(), 0);
    // The item's object slot holds style bits instead of a real pointer: 1 is bold, 2 is italic
    // and 3 both. It must never be dereferenced.
    const auto bits = int32_t(reinterpret_cast<quintptr>(styles.Items().GetObject(0)));
    // 3 would be the bold italic that was asked for, which this family can't offer.
    EXPECT_NE(bits, 3);
    EXPECT_EQ(Own.Bold(), (bits & 1) != 0);
    EXPECT_EQ(Own.Italic(), (bits & 2) != 0);
    EXPECT_TRUE(Own.Underline());
    EXPECT_TRUE(Own.StrikeOut());
    // Name and style were both rewritten, yet the single choice counts as one change.
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraSchrift, StyleAndFamilyChangesKeepUnderlineAndStrikeOut)
{
    Own.SetName(QStringLiteral("Liberation Sans"));
    Own.SetStyle(TFontStyles {fsUnderline, fsStrikeOut});
    Load(false);
    ASSERT_TRUE(test::ChooseEntry(Box("CBFontStyle"), QStringLiteral("Fett Kursiv")));
    // The style box sets bold and italic only, so underline and strike-out must be carried over
    // from the old style. The same holds for the change of family below.
    EXPECT_EQ(Own.Style(), (TFontStyles {fsBold, fsItalic, fsUnderline, fsStrikeOut}));
    ASSERT_TRUE(test::ChooseEntry(Box("CBFontName"), QStringLiteral("Liberation Serif")));
    EXPECT_EQ(Own.Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Own.Style(), (TFontStyles {fsBold, fsItalic, fsUnderline, fsStrikeOut}));
    ASSERT_TRUE(test::ChooseEntry(Box("CBFontStyle"), QStringLiteral("Standard")));
    EXPECT_EQ(Own.Style(), (TFontStyles {fsUnderline, fsStrikeOut}));
    // The preview follows the family and the style.
    EXPECT_EQ(Frame.AktFontInfo().Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Frame.AktFontInfo().Style(), Own.Style());
    EXPECT_EQ(Changes, 3);
}

TEST_F(FraSchrift, AreaFontChoiceSwitchesTheInputsAndCopies)
{
    Own.SetName(QStringLiteral("Liberation Serif"));
    Area.SetName(QStringLiteral("Liberation Mono"));
    Area.SetSize(22.0f);
    // Starts with the area font in use: the inputs show its values but are locked, and there is
    // nothing to copy.
    Load(true);
    auto *inputs = Frame.findChild<TOrvPanel *>(QStringLiteral("PnFontInfos"));
    auto *copy = Frame.findChild<QPushButton *>(QStringLiteral("BtnBereich"));
    EXPECT_TRUE(Frame.AktUseParentFont());
    EXPECT_FALSE(inputs->Enabled());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(Box("CBFontName").currentText(), QStringLiteral("Liberation Mono"));

    // Switching to the own font counts as one change. It brings back the font stored in Own and
    // copies nothing from the area.
    QTest::mouseClick(Frame.findChild<QRadioButton *>(QStringLiteral("RBFontDefined")),
                      Qt::LeftButton);
    EXPECT_FALSE(Frame.AktUseParentFont());
    EXPECT_TRUE(inputs->Enabled());
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(Box("CBFontName").currentText(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Changes, 1);

    // Copying is a separate step that overwrites Own with the area's name and size, and the inputs
    // must follow at once.
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(Own.Name(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(Own.Size(), 22.0f);
    EXPECT_EQ(Box("CBFontName").currentText(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(Changes, 2);
    // The area font is only read.
    EXPECT_EQ(Area.Name(), QStringLiteral("Liberation Mono"));
}

TEST_F(FraSchrift, SizeAndLinesWriteIntoTheOwnFontOnly)
{
    Load(false);
    Frame.show();
    QApplication::setActiveWindow(&Frame);
    auto *size = Frame.findChild<TFloatInput *>(QStringLiteral("FIFontSize"));
    size->Edit()->setFocus(Qt::TabFocusReason);
    size->Edit()->selectAll();
    QTest::keyClicks(size->Edit(), QStringLiteral("18,5"));
    // Typing reports input but stores nothing: Own keeps its initial 10 points until Return
    // commits 18,5.
    EXPECT_GT(Inputs, 0);
    EXPECT_EQ(Own.Size(), 10.0f);
    QTest::keyClick(size->Edit(), Qt::Key_Return);
    EXPECT_EQ(Own.Size(), 18.5f);
    // The preview font stays at 20 points; the new size goes into Own alone.
    EXPECT_EQ(Frame.AktFontInfo().Size(), 20.0f);
    const int changesAfterSize = Changes;
    EXPECT_EQ(changesAfterSize, 1);

    QTest::mouseClick(Frame.findChild<QCheckBox *>(QStringLiteral("CBUnderline")), Qt::LeftButton);
    EXPECT_TRUE(Own.Underline());
    EXPECT_TRUE(Frame.AktFontInfo().Underline());
    EXPECT_EQ(Changes, changesAfterSize + 1);
    EXPECT_FALSE(Area.Underline());

    // Switches both line style boxes off, whatever they show.
    Frame.UpdateLineStyles(false);
    EXPECT_FALSE(Frame.findChild<QCheckBox *>(QStringLiteral("CBUnderline"))->isEnabled());
    EXPECT_FALSE(Frame.findChild<QCheckBox *>(QStringLiteral("CBStrikeOut"))->isEnabled());
}

// The preview always shows 20 points: the same ink whatever the field's size.
TEST_F(FraSchrift, PreviewIsTwentyPointsWhateverTheSize)
{
    Own.SetName(QStringLiteral("Liberation Sans"));
    Own.SetSize(6.0f);
    Load(false);
    // Trims two pixels on each side so that the border isn't taken for ink.
    const QRect small = test::InkBounds(Preview().copy(Preview().rect().adjusted(2, 2, -2, -2)));
    Own.SetSize(96.0f);
    Load(false);
    const QRect large = test::InkBounds(Preview().copy(Preview().rect().adjusted(2, 2, -2, -2)));
    EXPECT_EQ(Frame.AktFontInfo().Size(), 20.0f);
    ASSERT_FALSE(small.isEmpty());
    // Equal rectangles mean the same position as well as the same size, for 6 and for 96 points.
    EXPECT_EQ(small, large);
    // 20 points at 96 pixels per inch: capitals about 19 pixels high.
    EXPECT_GT(small.height(), 15);
    EXPECT_LT(small.height(), 30);
}

TEST_F(FraSchrift, PreviewTurnsGreyBehindLightColours)
{
    // The cases sit on both sides of the limit: a brightness of 191 keeps the white background and
    // 192 turns it grey. Black and pure yellow, at about 230, lie far from it.
    const struct
    {
        uint32_t Color;
        QRgb Background;
    } cases[] = {{0xFF000000u, qRgb(255, 255, 255)},
                 {0xFFFFFF00u, qRgb(128, 128, 128)},
                 // 0.3 x 255 + 0.6 x 191 = 191.1: still dark enough for white.
                 {0xFFFFBF00u, qRgb(255, 255, 255)},
                 // 0.3 x 255 + 0.6 x 192 = 191.7, rounded 192: light.
                 {0xFFFFC000u, qRgb(128, 128, 128)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Color);
        Own.SetColor(c.Color);
        Load(false);
        const QImage image = Preview();
        // Pixel (3, 3) lies inside the border and shows the background, while (0, 0) is the border
        // itself, which stays grey for each colour.
        EXPECT_EQ(image.pixel(3, 3), c.Background | 0xFF000000u);
        EXPECT_EQ(image.pixel(0, 0), qRgb(128, 128, 128));
    }
}

TEST_F(FraSchrift, FontPreviewsArtifact)
{
    // Writes pictures for viewing and compares nothing, so it runs only if a folder for them was
    // given.
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    Load(false);
    const QImage black = Preview();
    Own.SetColor(0xFFFFFF00u);
    Load(false);
    const QImage yellow = Preview();
    QDir().mkpath(folder);
    ASSERT_TRUE(test::ImagesInARow({black, yellow}, 8)
                    .save(QDir(folder).filePath(QStringLiteral("font-previews.png"))));
}

TEST_F(FraSchrift, PickerAcceptedShowsAndStoresTheChosenFont)
{
    Own.SetName(QStringLiteral("Liberation Sans"));
    Own.SetStrikeOut(true);
    Load(false);
    // Queued before the click because the dialog is modal: the click returns only after the dialog
    // closes, so this code has to run from the dialog's own event loop.
    QTimer::singleShot(0, [] {
        TDlgSchriften &dialog = DlgSchriften();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Feldschrift auswählen:"));
        test::ChooseEntry(*dialog.CBFontname, QStringLiteral("Liberation Sans"));
        // Clicks at a fixed point near the left edge instead of the centre, which is the default.
        QTest::mouseClick(dialog.RBFett, Qt::LeftButton, {}, QPoint(5, 8));
        dialog.FIFontSize->SetValue(31.0);
        QTest::mouseClick(dialog.BtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(Frame.findChild<QWidget *>(QStringLiteral("BtnSchrift")), Qt::LeftButton);
    EXPECT_TRUE(Own.Bold());
    EXPECT_FALSE(Own.Italic());
    // Strike-out was not touched in the dialog and must survive accepting it.
    EXPECT_TRUE(Own.StrikeOut());
    EXPECT_EQ(Own.Size(), 31.0f);
    EXPECT_EQ(Box("CBFontStyle").currentText(), QStringLiteral("Fett"));
    EXPECT_DOUBLE_EQ(Frame.findChild<TFloatInput *>(QStringLiteral("FIFontSize"))->Value(), 31.0);
    EXPECT_EQ(Frame.AktFontInfo().Size(), 20.0f);
    EXPECT_TRUE(Frame.AktFontInfo().Bold());
    // Family, style and size come back together and count as one change.
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraSchrift, FrameFitsThePanel)
{
    EXPECT_LE(Frame.width(), 400);
    // With equal sizes, a layout that follows the size hint keeps the frame at its designed size.
    EXPECT_EQ(Frame.sizeHint(), Frame.size());
    EXPECT_EQ(Frame.objectName(), QStringLiteral("FraSchrift"));
}

} // namespace
