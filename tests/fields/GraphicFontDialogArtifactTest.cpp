/*
 * Shows the graphic font dialog with five filled slots and checks single pixels of one screenshot.
 * LetterPicture supplies a PNG tile per slot in a known colour, and the same colour table later
 * gives the expected values. Positions inside a frame are mapped to dialog coordinates, because
 * the screenshot covers the whole dialog. Saving the picture comes last and depends on an
 * artifacts folder.
 */
#include "fields/GraphicsFontsDlg.h"

#include "fields/GraphicsFontsFrame.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

// A letter drawn white on a coloured round tile, as a PNG.
QByteArray LetterPicture(QChar Letter, QColor Colour)
{
    QImage image(120, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Colour);
        painter.setPen(Qt::NoPen);
        // The tile ends at y = 128 of 160, so the strip below it stays transparent.
        painter.drawRoundedRect(QRectF(4, 4, 112, 124), 24, 24);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(96);
        font.setBold(true);
        painter.setFont(font);
        // The tile was drawn without a pen to avoid an outline, but text is drawn with the pen, so
        // one has to be set again.
        painter.setPen(Qt::white);
        painter.drawText(QRect(4, 4, 112, 124), Qt::AlignCenter, QString(Letter));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(GraphicFontDialogArtifact, TheFontDialogWithPicturesAndMarkers)
{
    TGraphicFont font;
    font.SetFilename(QStringLiteral("Herbst"));
    const QColor colours[] = {QColor(200, 60, 30), QColor(230, 150, 20), QColor(120, 150, 30),
                              QColor(150, 70, 40), QColor(90, 40, 120)};
    for (int32_t slot = 0; slot < 5; ++slot) {
        auto info = std::make_unique<TGFCharInfo>(
            LetterPicture(GraphicFontSlotChar(slot), colours[slot]));
        info->FBaseLine = 40;
        info->FLOffset = 5;
        info->FROffset = 8;
        // Ownership passes to the font here, so the baseline and offsets have to be set before.
        font.SetCharInfo(slot, std::move(info));
    }
    TDlgGraphicFonts dialog(font);
    dialog.resize(960, 620);
    dialog.show();
    const QImage shot = dialog.grab().toImage();
    ASSERT_FALSE(shot.isNull());

    // Each picture lies in its frame's picture rectangle; an empty slot shows its grey letter.
    for (int32_t slot : {0, 4}) {
        // Slots 0 and 4 are the first and last of the filled ones.
        TFraGraphicsFonts *frame = dialog.Frame(slot);
        ASSERT_TRUE(frame->HasImage());
        const TRect img = frame->ImgRect();
        // The comparison is exact, so the point has to hit flat tile colour, clear of the letter
        // and of smoothed edges.
        const QPoint inside = frame->PBZeichen->mapTo(&dialog, QPoint(img.Left + 8, img.Top + 20));
        EXPECT_EQ(QColor(shot.pixel(inside)), colours[slot].rgb()) << slot;
        // The baseline inverts the picture under it.
        const QPoint line = frame->PBZeichen->mapTo(&dialog, QPoint(img.Left + 8, frame->BLine()));
        // For slot 0 the colour 200, 60, 30 must turn into 55, 195, 225. The mask drops alpha,
        // which the complement would flip as well.
        EXPECT_EQ(QColor(shot.pixel(line)).rgb() & 0xFFFFFF, ~colours[slot].rgb() & 0xFFFFFF)
            << slot;
    }
    // Just slots 0 to 4 were filled, so slot 6 has no picture.
    TFraGraphicsFonts *empty = dialog.Frame(6);
    ASSERT_FALSE(empty->HasImage());
    // Only exact mid-grey counts. Smoothed letter edges have other shades, so the limit relies on
    // the solid strokes.
    int grey = 0;
    const QPoint origin = empty->PBZeichen->mapTo(&dialog, QPoint(0, 0));
    for (int y = 0; y < empty->PBZeichen->height(); ++y)
        for (int x = 0; x < empty->PBZeichen->width(); ++x)
            if (QColor(shot.pixel(origin + QPoint(x, y))) == QColor(128, 128, 128))
                ++grey;
    EXPECT_GT(grey, 200) << "the grey placeholder letter";

    const QString folder = test::ArtifactsFolder();
    // GTEST_SKIP leaves the test at once, so it must stay behind the pixel checks.
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/graphic-font-dialog.png")));
}

} // namespace
} // namespace opv
