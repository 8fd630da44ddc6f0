/*
 * Drives the font picker TDlgSchriften through its child widgets, found by object name, and
 * compares what it offers, previews and returns. Prepare fills the dialog without running it,
 * which lets a test inspect it step by step; Execute runs it modally, so its answers are queued on
 * a timer beforehand. The preview is judged by its text and size and by counting red pixels, the
 * sign of its warning. One dialog is opened twice in some tests, because the family filter has to
 * survive from one opening to the next.
 */
#include "props/SchriftenDlg.h"

#include "FontTestFamilies.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/PromptEditing.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "props/FontFamilyBox.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Pixels of a clearly red colour (smoothed text edges included).
int SchriftenRedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Pure red counts, and so does an edge pixel such as (255, 80, 80). A half blend with
            // white, (255, 128, 128), does not, nor does black text.
            count += qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    return count;
}

class DlgSchriftenTest : public ::testing::Test
{
protected:
    // Both the type and the object name must match, otherwise findChild returns null. Renaming a
    // widget in the dialog therefore breaks these tests at run time, not when compiling.
    template<class T> T *Find(const char *Name)
    {
        return Dialog.findChild<T *>(QString::fromLatin1(Name));
    }
    QImage PreviewImage()
    {
        return Find<QWidget>("PBVorschau")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The classes of every listed family but the shown one.
    TFontFamilies ListedClasses()
    {
        // A set, so many families of one class count once. The shown family is left out because it
        // is listed even when the filter excludes its class.
        TFontFamilies classes;
        auto *box = Find<TFontFamilyBox>("CBFontname");
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i) != Dialog.FamilyName())
                classes.Include(box->ItemFamily(i));
        return classes;
    }

    // The test framework builds a new fixture for each test, so each one starts with a dialog that
    // has not been opened yet.
    TDlgSchriften Dialog;
};

TEST_F(DlgSchriftenTest, MissingStyleBlocksAcceptingUntilAnOfferedOneIsChosen)
{
    // The test needs a family that lacks bold, and whether there is one depends on the installed
    // fonts.
    const QString family = test::FamilyWithoutBold();
    if (family.isEmpty())
        GTEST_SKIP() << "every installed family has a bold style";
    TGPFontInfo font(QStringLiteral("Liberation Sans"), 12.0f, 0xFF000000u);
    // Bold is the style the other family lacks, while Liberation Sans has it. The dialog therefore
    // opens in order, without red in the preview.
    font.SetBold(true);
    Dialog.Prepare(QStringLiteral("Objektschrift auswählen:"), font, QString());
    Dialog.show();
    auto *ok = Find<TImgButton>("BtnOK");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("RBFett")->isChecked());
    EXPECT_EQ(SchriftenRedPixels(PreviewImage()), 0);

    // Everything is shown now, so that the whole filter offers the family.
    QTest::mouseClick(Find<QWidget>("BtnAllFamilies"), Qt::LeftButton);
    ASSERT_TRUE(test::ChooseEntry(*Find<TFontFamilyBox>("CBFontname"), family));
    EXPECT_EQ(Dialog.FamilyName(), family);
    EXPECT_TRUE(Dialog.WrongStyle());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>("RBFett")->isEnabled());
    // The warning takes the place of the preview text and is shown at 10 points instead of the
    // font's 12.
    EXPECT_EQ(Dialog.VorschauText(),
              QStringLiteral("Der Schriftschnitt \"Fett\" ist bei dieser Schrift nicht verfügbar!"
                             "\r\nWählen Sie einen anderen Schriftschnitt aus."));
    EXPECT_EQ(Dialog.VorschauSize(), 10.0f);
    EXPECT_GT(SchriftenRedPixels(PreviewImage()), 50);

    // Takes the first style that the family does offer. RBFett is not among the names, being the
    // missing one.
    QRadioButton *offered = nullptr;
    for (const char *name : {"RBNormal", "RBKursiv", "RBFettKursiv"})
        if (!offered && Find<QRadioButton>(name)->isEnabled())
            offered = Find<QRadioButton>(name);
    ASSERT_NE(offered, nullptr);
    // A radio button reacts on its indicator and label, so the click goes close to the left edge
    // at half height.
    QTest::mouseClick(offered, Qt::LeftButton, {}, QPoint(5, offered->height() / 2));
    EXPECT_FALSE(Dialog.WrongStyle());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(SchriftenRedPixels(PreviewImage()), 0);
}

TEST_F(DlgSchriftenTest, EmptyPreviewTextShowsThePangramAndTypingReplacesIt)
{
    TGPFontInfo font(QStringLiteral("Liberation Serif"), 14.0f, 0xFF000000u);
    Dialog.Prepare(QStringLiteral("Feldschrift auswählen:"), font, QString());
    const QString pangram
        = QStringLiteral("Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.");
    EXPECT_EQ(Dialog.VorschauText(), pangram);
    EXPECT_EQ(Dialog.VorschauSize(), 14.0f);
    // Taken while the pangram is shown; once typed text is cleared again, the preview must return
    // to this width.
    const int pangramWidth = Find<QWidget>("PBVorschau")->width();

    auto *edit = Find<TPromptEdit>("PEVorschau");
    QTest::keyClicks(edit, QStringLiteral("Xy"));
    EXPECT_EQ(Dialog.VorschauText(), QStringLiteral("Xy"));
    edit->clear();
    EXPECT_EQ(Dialog.VorschauText(), pangram);
    EXPECT_EQ(Find<QWidget>("PBVorschau")->width(), pangramWidth);

    // Preparing the dialog again with a text puts it into the field and thereby replaces the
    // pangram.
    Dialog.Prepare(QStringLiteral("Feldschrift auswählen:"), font, QStringLiteral("Kalender"));
    EXPECT_EQ(edit->text(), QStringLiteral("Kalender"));
    EXPECT_EQ(Dialog.VorschauText(), QStringLiteral("Kalender"));
}

TEST_F(DlgSchriftenTest, FirstOpeningListsTheFontsClassAndAChangedFilterStays)
{
    // With no earlier filter to keep, the first opening takes the class of the font it is given,
    // here ffModern for Liberation Mono.
    TGPFontInfo mono(QStringLiteral("Liberation Mono"), 10.0f, 0xFF000000u);
    Dialog.Prepare(QStringLiteral("Schrift"), mono, QString());
    EXPECT_EQ(Dialog.FontFamilies(), TFontFamilies {ffModern});
    EXPECT_EQ(ListedClasses(), TFontFamilies {ffModern});
    EXPECT_TRUE(Find<QCheckBox>("CBModern")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CBSwiss")->isChecked());

    // Filter boxes act only while the dialog is shown.
    Dialog.show();
    QTest::mouseClick(Find<QCheckBox>("CBSwiss"), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(Dialog.FontFamilies(), (TFontFamilies {ffModern, ffSwiss}));
    EXPECT_EQ(ListedClasses(), (TFontFamilies {ffModern, ffSwiss}));
    Dialog.hide();

    TGPFontInfo serif(QStringLiteral("Liberation Serif"), 10.0f, 0xFF000000u);
    // The serif font would call for ffRoman, but the filter changed by the user in the first
    // opening must win: it stays at ffModern and ffSwiss.
    Dialog.Prepare(QStringLiteral("Schrift"), serif, QString());
    EXPECT_EQ(Dialog.FontFamilies(), (TFontFamilies {ffModern, ffSwiss}));
    EXPECT_TRUE(Find<QCheckBox>("CBSwiss")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CBRoman")->isChecked());
    // The font shown is listed whatever its class.
    auto *box = Find<TFontFamilyBox>("CBFontname");
    EXPECT_EQ(box->currentText(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ListedClasses(), (TFontFamilies {ffModern, ffSwiss}));
}

TEST_F(DlgSchriftenTest, ExecuteWritesBackOnlyWhenAccepted)
{
    TGPFontInfo font(QStringLiteral("Liberation Sans"), 12.0f, 0xFF000000u);
    // No step below touches the underline, so it shows whether a property left alone comes through
    // an accepted run.
    font.SetUnderline(true);
    // Queued before Execute, whose modal loop then runs it. This run changes size, style and
    // colour and cancels, after which the caller's font must still have its old values.
    QTimer::singleShot(0, &Dialog, [this] {
        Find<TFloatInput>("FIFontSize")->SetValue(24.5);
        QTest::mouseClick(Find<QRadioButton>("RBFettKursiv"), Qt::LeftButton, {}, QPoint(5, 8));
        test::ChooseEntry(*Find<TFontFamilyBox>("CBFontname"), QStringLiteral("Liberation Sans"));
        Find<TOrvColorBox>("CBFontColor")->SetGPColor(0x80FF0000u);
        QTest::mouseClick(Find<QWidget>("BtnCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(Dialog.Execute(QStringLiteral("Objektschrift auswählen:"), font, QString()));
    EXPECT_EQ(font.Size(), 12.0f);
    EXPECT_FALSE(font.Bold());
    EXPECT_EQ(font.Color(), 0xFF000000u);

    QTimer::singleShot(0, &Dialog, [this] {
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Objektschrift auswählen:"));
        // 24.5 has an exact binary form, so the result can be compared without a tolerance.
        Find<TFloatInput>("FIFontSize")->SetValue(24.5);
        QTest::mouseClick(Find<QRadioButton>("RBFettKursiv"), Qt::LeftButton, {}, QPoint(5, 8));
        // The alpha of 0x80 must come back as well, not only the red.
        Find<TOrvColorBox>("CBFontColor")->SetGPColor(0x80FF0000u);
        QTest::mouseClick(Find<QWidget>("BtnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(Dialog.Execute(QStringLiteral("Objektschrift auswählen:"), font, QString()));
    EXPECT_EQ(font.Name(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.Size(), 24.5f);
    EXPECT_TRUE(font.Bold());
    EXPECT_TRUE(font.Italic());
    EXPECT_TRUE(font.Underline());
    EXPECT_EQ(font.Color(), 0x80FF0000u);
}

TEST_F(DlgSchriftenTest, FontPickerArtifact)
{
    const QString folder = test::ArtifactsFolder();
    const QString family = test::FamilyWithoutBold();
    if (folder.isEmpty() || family.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for, or no family without bold";
    TGPFontInfo font(QStringLiteral("Liberation Sans"), 12.0f, 0xFF000000u);
    font.SetBold(true);
    Dialog.Prepare(QStringLiteral("Objektschrift auswählen:"), font, QString());
    Dialog.show();
    QTest::mouseClick(Find<QWidget>("BtnAllFamilies"), Qt::LeftButton);
    ASSERT_TRUE(test::ChooseEntry(*Find<TFontFamilyBox>("CBFontname"), family));
    // Makes sure that the picture shows the dialog with its warning and accepting barred.
    ASSERT_FALSE(Find<TImgButton>("BtnOK")->isEnabled());
    // The scroll bars follow their range at the next layout pass.
    QTest::qWait(20);
    // Saving does not create missing folders, so the folder is made first.
    QDir().mkpath(folder);
    ASSERT_TRUE(Dialog.grab().save(QDir(folder).filePath(QStringLiteral("font-picker.png"))));
}

} // namespace
