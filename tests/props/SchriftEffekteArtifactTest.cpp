/*
 * Puts one set of lettering effects to two uses: it is loaded into the effects frame, whose five
 * tabs are photographed, and it is painted as real lettering. The six pictures are laid out as a
 * grid in one image. Some radio buttons are checked against the settings and the lettering is
 * checked by sampling its pixels, before the image is saved if a folder for artifacts is set.
 */
#include "props/Frame_SchriftEffekte.h"

#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TestEnvironment.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Settings that use every tab: a shadow, lines of several colours, letters of several colours on
// a rounded area, and dancing letters.
void EffektBeispiel(TSchriftInfo &Schrift)
{
    // The colours are written as alpha, red, green, blue, so the shadow's 0x90 makes it partly
    // transparent: 144 of 255.
    Schrift.FTextEffekt = teSchatten;
    Schrift.FBreiteSchatten = 12;
    Schrift.FFarbeSchatten = 0x90303030u;
    Schrift.FEffektRichtung = sdBottomRight;
    Schrift.FWeicherEffekt = true;
    Schrift.FTextOutline = toMultiColor;
    Schrift.FBreiteUL1 = 4;
    Schrift.FMehrfarbenUL = {0xFF202060u, 0xFF602020u, 0xFF206020u};
    Schrift.FTextFuellung = tfMehrfarbig;
    // The word painted later has seven letters, more than the five colours, the five rotations and
    // the two offsets given here.
    Schrift.FMehrfarben = {0xFFE04040u, 0xFFF0A020u, 0xFF40B040u, 0xFF3080E0u, 0xFFA050D0u};
    Schrift.FTextHG = thPolygon;
    Schrift.FTextHGForm = sfRoundRect;
    Schrift.FFarbeHGPolygon = 0xFFFFF0B0u;
    Schrift.FCharRotate = true;
    Schrift.FCharRotates = {-8, 6, -4, 9, -6};
    Schrift.FCharOffset = true;
    Schrift.FCharOffsets = {{0, 2}, {0, -2}};
}

// Paints the word on white in the middle of an image of the given size. For 400 by 300 the text
// area is 360 by 220 at (20, 40), and its centre is (200, 150).
QImage EffektMuster(const TSchriftInfo &Schrift, const QSize &Groesse)
{
    QImage bild(Groesse, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the test counts whatever is not white.
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TMyGraphics g(&painter, false, true);
    TFontInfo font;
    font.SetName(QStringLiteral("Liberation Sans"));
    font.SetSize(30);
    font.SetBold(true);
    TTextInfo info;
    const TGPRectF feld {0, 0, float(Groesse.width()), float(Groesse.height())};
    const TGPRectF txt {20, 40, feld.Width - 40, feld.Height - 80};
    const TGPPointF mitte {txt.X + txt.Width / 2, txt.Y + txt.Height / 2};
    TGPGraphicsPath textPath;
    TGPRectF bounds;
    // Builds the characters first; PaintTextChars then needs them along with the same textPath and
    // bounds, so the two calls cannot change places.
    auto zeichen = Schrift.CreateTextChars(g, QStringLiteral("Schrift"), txt, font, info, 0,
                                           textPath, mitte, mitte, bounds);
    Schrift.PaintTextChars(g, *zeichen, textPath, bounds, feld, txt, font, info, 0, 0, mitte, 0);
    painter.end();
    return bild;
}

TEST(SchriftEffekteArtifact, TheFiveTabsAndTheLetteringTheyMake)
{
    TSchriftInfo schrift;
    EffektBeispiel(schrift);
    TFraSchriftEffekte frame;
    // The frame is given a pointer to the settings, which are declared before it and so outlive
    // it.
    frame.SetInfos(&schrift);
    EXPECT_TRUE(frame.RBSchatten->isChecked());
    EXPECT_TRUE(frame.PnSchatten->Enabled());
    EXPECT_TRUE(frame.RBMehrfLinie->isChecked());
    EXPECT_TRUE(frame.RBHGPolygon->isChecked());

    const QSize zelle = frame.size();
    constexpr int Rand = 8;
    // Three columns need four margins and two rows need three. Cells of 400 by 300 give an image
    // of 1232 by 624.
    QImage bild(3 * zelle.width() + 4 * Rand, 2 * zelle.height() + 3 * Rand, QImage::Format_ARGB32);
    bild.fill(QColor(200, 200, 200));
    QPainter painter(&bild);
    for (int tab = 0; tab < 5; ++tab) {
        // The tab has to be current before the grab, which pictures the frame as it stands. Tabs 0
        // to 2 fill the upper row; tabs 3 and 4 go to columns 0 and 1 below, leaving the last cell
        // for the lettering.
        frame.PCEffekte->setCurrentIndex(tab);
        const QImage aufnahme = frame.grab().toImage();
        painter.drawImage(Rand + (tab % 3) * (zelle.width() + Rand),
                          Rand + (tab / 3) * (zelle.height() + Rand), aufnahme);
    }
    const QImage muster = EffektMuster(schrift, zelle);
    painter.drawImage(Rand + 2 * (zelle.width() + Rand), Rand + zelle.height() + Rand, muster);
    painter.end();

    // The lettering is drawn: its shadow and letters cover part of the cell, the area's colour
    // shows behind them.
    int farbig = 0;
    // The area's full colour is (255, 240, 176), which meets all three limits. The white ground
    // has a blue of 255 and fails the last one.
    bool flaeche = false;
    for (int y = 0; y < muster.height(); y += 2)
        for (int x = 0; x < muster.width(); x += 2) {
            const QRgb p = muster.pixel(x, y);
            farbig += p != qRgb(255, 255, 255) ? 1 : 0;
            // The area's pale yellow, softened towards its edge.
            flaeche = flaeche || (qRed(p) > 240 && qGreen(p) > 225 && qBlue(p) < 200);
        }
    // Only every second pixel in both directions is sampled, so 2000 hits stand for about 8000
    // pixels.
    EXPECT_GT(farbig, 2000);
    EXPECT_TRUE(flaeche);

    const QString ordner = test::ArtifactsFolder();
    if (!ordner.isEmpty()) {
        ASSERT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("lettering-effects.png"))));
    }
}

} // namespace
} // namespace opv
