// The monthly text dialog for May with its text in bold, as a picture to look at.
#include "props/OPV_MonatsTextDlg.h"

#include "calfields/OPV_FeldText.h"
#include "controls/PromptEditing.h"
#include "document/DocumentTestSupport.h"
#include "support/TestEnvironment.h"
#include "text/FontInfo.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Pixels darker than mid grey.
int DunklePunkte(const QImage &Bild)
{
    int anzahl = 0;
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            anzahl += qGray(Bild.pixel(x, y)) < 128 ? 1 : 0;
    return anzahl;
}

TEST(MonatsTextArtifact, TheDialogForMayWithBoldText)
{
    test::TTestLayout layout;
    layout.AddPage(0);
    SetFeldLayout(&layout);
    TFeldText feld(layout.GetSeite(0, 0)->FindBereich(0), nullptr, 0, 0);
    feld.FTextType = ttMon;
    QImage aufnahme;
    QTimer::singleShot(0, qApp, [&aufnahme] {
        TDlgMonatsText &dialog = TDlgMonatsText::Instance();
        dialog.PageControl->setCurrentIndex(0);
        dialog.MmText->setFocus();
        QTest::keyClicks(dialog.MmText, QStringLiteral("Mai"));
        // Without the caret, which blinks, only the letters are counted.
        dialog.MmText->setCursorWidth(0);
        QApplication::processEvents();
        const int normal = DunklePunkte(dialog.MmText->viewport()->grab().toImage());
        dialog.BtnFSFett->click();
        QApplication::processEvents();
        // Bold strokes cover more of the memo than the regular ones did.
        EXPECT_GT(DunklePunkte(dialog.MmText->viewport()->grab().toImage()), normal * 5 / 4);
        EXPECT_TRUE(dialog.BtnFSFett->isChecked());
        EXPECT_TRUE(dialog.MmText->font().bold());
        aufnahme = dialog.grab().toImage();
        dialog.MmText->setCursorWidth(1);
        dialog.BtnOK->click();
    });
    EXPECT_TRUE(TDlgMonatsText::Execute(&feld, 4, nullptr));
    SetFeldLayout(nullptr);
    ASSERT_FALSE(aufnahme.isNull());
    ASSERT_NE(feld.GetMonatsText(4), nullptr);
    EXPECT_TRUE(feld.GetMonatsText(4)->mtFontInfo->Bold());
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(aufnahme.save(folder + QStringLiteral("/field-dialog-text-monthly.png")));
}

} // namespace
} // namespace opv
