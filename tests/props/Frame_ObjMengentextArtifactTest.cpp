// The quantity text frame and the shape frame as the panel shows them, written as pictures to
// look at (make artifacts).
#include "props/Frame_ObjMengentext.h"

#include "ShapeFrameSupport.h"
#include "controls/MyComboBox.h"
#include "controls/OrvGrids.h"
#include "document/DocumentTestSupport.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldShape.h"
#include "props/Frame_ObjShape.h"
#include "props/Frame_Shape.h"
#include "shapes/GdiPExtDraw.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextCursor>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

// How many pixels of Rect in Bild are near Farbe.
int Anzahl(const QImage &Bild, const QRect &Rect, QColor Farbe)
{
    int n = 0;
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x) {
            const QColor c(Bild.pixel(x, y));
            n += std::abs(c.red() - Farbe.red()) < 40 && std::abs(c.green() - Farbe.green()) < 40
                && std::abs(c.blue() - Farbe.blue()) < 40;
        }
    return n;
}

class MengenShapeArtifactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Layout.AddPage(0);
        SetFeldLayout(&Layout);
    }
    void TearDown() override { SetFeldLayout(nullptr); }
    static void Save(const QImage &Bild, const char *Name)
    {
        const QString folder = test::ArtifactsFolder();
        if (folder.isEmpty())
            return;
        ASSERT_TRUE(Bild.save(QDir(folder).filePath(QLatin1String(Name))));
    }

    test::TTestLayout Layout;
};

TEST_F(MengenShapeArtifactTest, QuantityTextFrame)
{
    TFeldMengenText feld(Layout.GetSeite(0, 0)->FindBereich(0), nullptr, 0, 0);
    feld.SetWidth(700);
    feld.SetHeight(300);
    // A red bold heading, centred, over a black paragraph.
    feld.SetMengenText("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                       "{\\colortbl ;\\red255\\green0\\blue0;}"
                       "\\pard\\qc\\f0\\fs32\\cf1\\b Mengentext\\par"
                       "\\pard\\cf0\\b0\\fs20 Ein Absatz in Arial 10, links\\par}");
    feld.SetAlignmentV(StringAlignmentCenter);
    TFraObjMengentext frame;
    frame.show();
    frame.SetInfos(&feld);
    // The caret in the black paragraph: the editor's page stays white.
    frame.REText->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    const QImage bild = frame.grab().toImage();
    const QRect editor(frame.REText->mapTo(&frame, QPoint(0, 0)), frame.REText->size());
    // The heading's red in the editor's first lines, the paragraph's black below it.
    EXPECT_GT(Anzahl(bild, editor.adjusted(0, 0, 0, -editor.height() / 2), Qt::red), 40);
    EXPECT_GT(Anzahl(bild, editor, Qt::black), 40);
    EXPECT_TRUE(frame.BtnLinks->isChecked());
    EXPECT_FALSE(frame.BtnFett->isChecked());
    EXPECT_EQ(QColor(bild.pixel(editor.right() - 6, editor.bottom() - 6)), QColor(Qt::white));
    EXPECT_EQ(frame.CBAlignmentV->currentText(), QStringLiteral("Mitte"));
    Save(bild, "quantity-text-frame.png");
}

TEST_F(MengenShapeArtifactTest, ShapeFrame)
{
    test::EnsureShapeThumbnails();
    TFeldShape feld(Layout.GetSeite(0, 0)->FindBereich(0), nullptr, 0, 0);
    feld.SetWidth(400);
    feld.SetHeight(300);
    feld.SetOuterForm(esfRoundRect);
    feld.OFPolygons().SetSymetrisch(false);
    TFraObjShape frame;
    frame.show();
    frame.SetInfos(&feld);
    QApplication::processEvents();
    const QImage bild = frame.grab().toImage();
    // Every visible cell of the grid shows its thumbnail in the thumbnail colour.
    TBitmapGrid *grid = frame.BGOuterForm;
    const QPoint ursprung = grid->viewport()->mapTo(&frame, QPoint(0, 0));
    for (int col = 0; col < grid->ColCount(); ++col) {
        const TRect r = grid->CellRect(col, 0);
        const QRect zelle(ursprung + QPoint(r.Left, r.Top), QSize(r.Width(), r.Height()));
        EXPECT_GT(Anzahl(bild, zelle, QColor(0x20, 0xB2, 0xAA)), 100) << col;
    }
    EXPECT_TRUE(frame.FraOFShape->isVisible());
    Save(bild, "shape-frame.png");
}

} // namespace
} // namespace opv
