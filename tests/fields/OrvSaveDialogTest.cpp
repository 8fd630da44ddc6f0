#include "fields/OrvSaveDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

const QString BildFilter = QStringLiteral(
    "Portable Network Graphics (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG-Grafikdatei (*.jpg)|*.jpg");

TEST(OrvSaveDialog, TheNamesShowThePatternsThatApply)
{
    const TDateiFilter filter = DateiFilterAus(
        QStringLiteral("Alle (*.jpg;*.git)|*.jpg;*.gif|Bitmaps (*.bmp)|*.bmp|Ohne|*.x"));
    EXPECT_EQ(filter.Namen,
              (QStringList {QStringLiteral("Alle (*.jpg *.gif)"), QStringLiteral("Bitmaps (*.bmp)"),
                            QStringLiteral("Ohne (*.x)")}));
    EXPECT_EQ(filter.Muster.at(0), QStringLiteral("*.jpg;*.gif"));
}

TEST(OrvSaveDialog, TheJpegGroupFollowsTheChosenEntry)
{
    TOrvSaveDialog dialog;
    EXPECT_EQ(dialog.Filter(), QString::fromUtf8(OrvSaveStandardFilter));
    dialog.SetFilter(BildFilter);
    const std::pair<int32_t, bool> faelle[] = {{1, false}, {2, false}, {3, true}, {1, false}};
    for (const auto &[index, jpeg] : faelle) {
        dialog.SetFilterIndex(index);
        EXPECT_EQ(dialog.FilterIndex(), index);
        EXPECT_EQ(dialog.GBJpeg->isEnabled(), jpeg) << index;
    }
}

struct NamensFall
{
    int32_t FilterIndex;
    const char *Eingabe;
    const char *Gespeichert;
};

// A name without extension gets the chosen entry's; the slider's position comes back.
TEST(OrvSaveDialog, ExecuteCompletesTheNameAndAnswersTheSlider)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const NamensFall faelle[] = {{3, "bild", "bild.jpg"},
                                 {1, "bild", "bild.png"},
                                 {2, "bild.png", "bild.png"},
                                 {3, "foto.tif", "foto.tif"}};
    for (const NamensFall &f : faelle) {
        TOrvSaveDialog dialog;
        dialog.SetFilter(BildFilter);
        dialog.SetFilterIndex(f.FilterIndex);
        dialog.setDirectory(ordner.path());
        QTimer::singleShot(0, &dialog, [&dialog, &ordner, f] {
            EXPECT_EQ(dialog.TBJpeg->value(), 30);
            EXPECT_EQ(dialog.LbFaktor->text(), QStringLiteral("71 x"));
            dialog.TBJpeg->setValue(80);
            EXPECT_EQ(dialog.LbFaktor->text(), QStringLiteral("21 x"));
            dialog.selectFile(ordner.filePath(QString::fromLatin1(f.Eingabe)));
            dialog.accept();
        });
        int32_t kompression = 30;
        ASSERT_TRUE(dialog.Execute(kompression)) << f.Eingabe;
        EXPECT_EQ(kompression, 80);
        EXPECT_EQ(dialog.FileName(), ordner.filePath(QString::fromLatin1(f.Gespeichert)))
            << f.Eingabe;
    }
}

TEST(OrvSaveDialog, CancellingKeepsTheCompression)
{
    TOrvSaveDialog dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.TBJpeg->setValue(90);
        dialog.reject();
    });
    int32_t kompression = 10;
    EXPECT_FALSE(dialog.Execute(kompression));
    EXPECT_EQ(kompression, 10);
}

} // namespace
} // namespace opv
