/*
 * Opens the picture dialog on a painted landscape with a stored part, compares a pixel of the
 * part's outline with one inside it, and takes a screenshot of the whole dialog. The checks sit in
 * a zero timer started before Execute, because Execute returns only after the dialog has closed.
 * The screenshot leaves the timer's callback by reference and is saved afterwards.
 */
#include "fields/BilderDlg.h"

#include "controls/ImgButtons.h"
#include "pictures/BildInfo.h"
#include "support/MouseEvents.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// A landscape of our own: sky, sun, hills and a lake.
QByteArray Landschaft()
{
    QImage bild(600, 400, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient himmel(0, 0, 0, 250);
    himmel.setColorAt(0, QColor(30, 90, 200));
    himmel.setColorAt(1, QColor(180, 220, 255));
    p.fillRect(bild.rect(), himmel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QPointF(460, 90), 50, 50);
    p.setBrush(QColor(40, 140, 60));
    p.drawEllipse(QPointF(150, 420), 320, 200);
    p.setBrush(QColor(70, 170, 70));
    p.drawEllipse(QPointF(480, 440), 260, 170);
    p.setBrush(QColor(20, 80, 160));
    p.drawEllipse(QPointF(300, 380), 140, 40);
    p.end();
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

TEST(BilderDlgArtifact, ThePartOfThePictureIsOutlined)
{
    TBildInfo bild;
    ASSERT_TRUE(bild.LoadBitmap(Landschaft()));
    bild.FDatei = QStringLiteral("Landschaft.png");
    bild.FPicFull = false;
    // Left, top, right and bottom in picture pixels: a part 280 wide and 200 high of the 600 x 400
    // picture.
    bild.FPicPart[0] = 300;
    bild.FPicPart[1] = 30;
    bild.FPicPart[2] = 580;
    bild.FPicPart[3] = 230;
    TDlgBilder dialog;
    dialog.resize(760, 660);
    QImage aufnahme;
    QTimer::singleShot(0, &dialog, [&dialog, &aufnahme] {
        dialog.PCBild->setCurrentWidget(dialog.TSOriginal);
        // Lets the page just brought to the front settle its layout before the outline's position
        // is read.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.RBBereich->isChecked());
        // The outline on screen, and a pixel of it against the picture inside.
        const QRect rahmen = dialog.PicFrame();
        ASSERT_FALSE(rahmen.isEmpty());
        const QImage ansicht = dialog.PBOriginal->grab().toImage();
        // Both points share the middle column, well away from the side edges.
        const QPoint aussen(rahmen.center().x(), rahmen.top());
        const QPoint innen(rahmen.center().x(), rahmen.top() + 10);
        EXPECT_NE(ansicht.pixel(aussen), ansicht.pixel(innen));
        aufnahme = dialog.grab().toImage();
        dialog.BtnCancel->click();
    });
    dialog.Execute(bild, true);
    ASSERT_FALSE(aufnahme.isNull());
    const QString folder = test::ArtifactsFolder();
    // The checks above have already run by now, so a missing folder skips the saving alone.
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(aufnahme.save(folder + QStringLiteral("/picture-dialog.png")));
}

} // namespace
} // namespace opv
