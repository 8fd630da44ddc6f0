/*
 * Tests the dialog that stands in for a missing graphic font: what it shows, which font it
 * answers, and how a font draws itself as a list item. The tests share GraphicsFontsPool() and do
 * not empty it, so they expect the pool's current count and first font instead of fixed numbers.
 * DialogFont supplies the fonts by name.
 */
#include "fields/DlgGraphicFont.h"

#include "GraphicFontsTestSupport.h"

#include "controls/ImgButtons.h"
#include "controls/VisualStyles.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Reuses a font of this name left by an earlier test, so repeated calls add it once; otherwise it
// adds one with a single 50 x 100 character.
TGraphicFont *DialogFont(const QString &Name)
{
    if (TGraphicFont *font = GraphicsFontsPool().FindFont(Name))
        return font;
    auto font = test::PlainFont(QStringLiteral("A"), *test::PlainChar(50, 100));
    font->SetFilename(Name);
    // Taken before std::move, which leaves font empty; the pool owns the object afterwards.
    TGraphicFont *made = font.get();
    GraphicsFontsPool().AddNewFont(std::move(font));
    return made;
}

TEST(DlgGraphicFont, ShowsTheMissingNamePlainAndOffersThePoolsFontsFirstSelected)
{
    // B is asked for before A, yet the list must show A directly before B.
    DialogFont(QStringLiteral("Dialog B"));
    DialogFont(QStringLiteral("Dialog A"));
    TDlgGraphicFont dialog(QStringLiteral("<b>Weg</b>"), QStringLiteral("Zeile 1\rZeile 2"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grafikschrift nicht gefunden!"));
    const auto *fehlt = dialog.findChild<QLabel *>(QStringLiteral("LblFehlt"));
    ASSERT_NE(fehlt, nullptr);
    EXPECT_EQ(
        fehlt->text(),
        QStringLiteral(
            "Die Grafikschrift \"<b>Weg</b>\" konnte auf diesem Rechner nicht gefunden werden!"));
    EXPECT_EQ(fehlt->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.MmText->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    ASSERT_EQ(dialog.CBSchrift->count(), GraphicsFontsPool().Count());
    EXPECT_EQ(dialog.CBSchrift->currentIndex(), 0);
    EXPECT_EQ(dialog.Chosen(), GraphicsFontsPool().First());
    const int b = dialog.CBSchrift->findText(QStringLiteral("Dialog B"));
    EXPECT_EQ(b, dialog.CBSchrift->findText(QStringLiteral("Dialog A")) + 1);
    dialog.CBSchrift->setCurrentIndex(b);
    EXPECT_EQ(dialog.Chosen(), GraphicsFontsPool().FindFont(QStringLiteral("Dialog B")));
}

TEST(DlgGraphicFont, ExecuteBeepsAndAnswersTheChosenFont)
{
    DialogFont(QStringLiteral("Dialog A"));
    int beeps = 0;
    SetMessageBeepHook([&](TMessageBeep) { ++beeps; });
    // Runs once Execute has entered its modal event loop; the click is what lets Execute return.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TDlgGraphicFont *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->BtnOK->click();
    });
    EXPECT_EQ(TDlgGraphicFont::Execute(QStringLiteral("Weg"), QStringLiteral("Text")),
              GraphicsFontsPool().First());
    EXPECT_EQ(beeps, 1);
    // The hook refers to the local beeps and must not outlive it.
    SetMessageBeepHook(nullptr);
}

TEST(DlgGraphicFont, AListItemShowsTheFirstPictureInItsSquareOnTheSelectionColour)
{
    const TGraphicFont *font = DialogFont(QStringLiteral("Dialog A"));
    QImage bild(200, 30, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        font->DrawListItem(painter, QRect(0, 0, 200, 30), true);
    }
    // The 50 x 100 picture fitted into the square of 26 inside the 30 high item: 13 x 26.
    EXPECT_EQ(bild.pixel(15, 15), qRgb(255, 0, 0));
    // Beside the 13 wide picture and at the far end of the item the selection colour shows.
    EXPECT_EQ(bild.pixel(5, 15), QApplication::palette().color(QPalette::Highlight).rgb());
    EXPECT_EQ(bild.pixel(195, 3), QApplication::palette().color(QPalette::Highlight).rgb());
}

} // namespace
} // namespace opv
