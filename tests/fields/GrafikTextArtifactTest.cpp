// The shipped graphic font: its characters, a text on a curve and dancing characters.
#include "fields/FeldGrafikText.h"
#include "fields/GezeichneteGrafikschrift.h"
#include "fields/GraphicFonts.h"

#include "graphics/GdiPStuff_Graphics.h"
#include "support/GrafikTextBild.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"
#include "text/TextInfo.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::MaleGrafikText;

TEST(GrafikTextArtifact, TheShippedFontSetsEveryCharacterAlongACurve)
{
    const std::unique_ptr<TGraphicFont> schrift = ZeichneGrafikschrift();
    // Slots are checked one by one, so a gap in the font is reported by its slot number rather
    // than as a poor picture later.
    for (int32_t slot = 0; slot < GraphicFontSlots; ++slot) {
        ASSERT_NE(schrift->CharInfo(slot), nullptr) << slot;
        EXPECT_TRUE(schrift->CharInfo(slot)->Drawable()) << slot;
    }
    // Its file reads back to the same bytes.
    QByteArray datei;
    {
        QBuffer puffer(&datei);
        puffer.open(QIODevice::WriteOnly);
        schrift->WriteToStream(puffer);
    }
    // Reading into a fresh font and writing that again compares whole files, so a value lost or
    // altered in reading shows up without naming each field. Something that WriteToStream leaves
    // out altogether would not be noticed.
    TGraphicFont gelesen;
    {
        QBuffer puffer(&datei);
        puffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(gelesen.ReadFromStream(puffer));
    }
    QByteArray wieder;
    {
        QBuffer puffer(&wieder);
        puffer.open(QIODevice::WriteOnly);
        gelesen.WriteToStream(puffer);
    }
    EXPECT_EQ(wieder, datei);

    // The overview of the characters.
    QImage uebersicht(44 * 15 + 8, 44 * 6 + 8, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be filled before the characters are drawn over
    // it.
    uebersicht.fill(Qt::white);
    {
        QPainter painter(&uebersicht);
        TMyGraphics g(&painter, false, true);
        schrift->DrawChars(&g,
                           TGPRectF {0, 0, float(uebersicht.width()), float(uebersicht.height())});
    }

    // On the curve of a new field, turned with it.
    TFeldGrafikText kurve(nullptr, nullptr, 0, 0);
    // The field gets a bare pointer while schrift keeps ownership. schrift is declared earlier and
    // so is destroyed after both fields.
    kurve.SetGraphicFont(schrift.get());
    kurve.SetText(QStringLiteral("Grafiktext im Bogen"));
    kurve.SetFontSize(50);
    kurve.TextInfo().FTextRichtung = trGeschwungen;
    kurve.TextInfo().FTextPfadTyp = tptKurve;
    // The heights alternate between 0.75 and 0.35, so the line rises and falls; the check for
    // turned letters depends on such slopes.
    kurve.TextInfo().FCurvePts = {{0, 0.75f}, {0.3f, 0.35f}, {0.7f, 0.75f}, {1, 0.35f}};
    const QImage bogen = MaleGrafikText(kurve, 800, 300);
    ASSERT_NE(kurve.TextChars(), nullptr);
    // Every letter finds its place; the letters turn with the curve.
    EXPECT_EQ(kurve.TextChars()->size(), 17u);
    // One letter turned by more than 10 either way is enough, since letters on flat stretches of
    // the curve may stay nearly upright.
    bool gedreht = false;
    for (const auto &c : *kurve.TextChars())
        gedreht = gedreht || std::abs(c->Rotate()) > 10;
    EXPECT_TRUE(gedreht);
    // The character list shows that letters were placed; ink in the image shows that they were
    // also painted.
    EXPECT_FALSE(test::InkBounds(bogen, 250).isEmpty());

    // Dancing characters in two lines.
    TFeldGrafikText tanz(nullptr, nullptr, 0, 0);
    tanz.SetGraphicFont(schrift.get());
    // The carriage return separates the two lines of eight characters each.
    tanz.SetText(QStringLiteral("Tanzende\rZeichen!"));
    tanz.SetFontSize(70);
    tanz.SetCharRotate(true);
    // Four turns and two offsets are given for sixteen characters, so both lists are shorter than
    // the text.
    tanz.SetCharRotates({-12, 0, 12, 6});
    tanz.SetCharOffset(true);
    tanz.SetCharOffsets({{0, 8}, {0, -8}});
    const QImage tanzend = MaleGrafikText(tanz, 668, 260);

    // The overview is 44 * 15 + 8 = 668 pixels wide, the same as the dancing text.
    const QImage bild = test::ImagesInARow({uebersicht, bogen, tanzend}, 8);
    const QString folder = test::ArtifactsFolder();
    if (!folder.isEmpty())
        bild.save(QDir(folder).filePath(QStringLiteral("graphic-text.png")));
}

} // namespace
} // namespace opv
