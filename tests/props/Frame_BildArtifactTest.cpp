// The vignette form list of the picture frame, its 29 entries as the drop-down draws them,
// written as a picture to look at (make artifacts).
#include "props/Frame_Bild.h"

#include "controls/MyComboBox.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

constexpr int Spalten = 3;
constexpr int Abstand = 4;

QRect Zelle(int Index, const QSize &Item)
{
    return QRect(Abstand + (Index % Spalten) * (Item.width() + Abstand),
                 Abstand + (Index / Spalten) * (Item.height() + Abstand), Item.width(),
                 Item.height());
}

int Grau(const QImage &Bild, const QPoint &P)
{
    return qGray(Bild.pixel(P));
}

TEST(FraBildArtifact, TheVignetteFormsAsTheListDrawsThem)
{
    TFraBild frame;
    auto *box = frame.findChild<TDataComboBox *>(QStringLiteral("CBVerlauf"));
    ASSERT_NE(box, nullptr);
    const int anzahl = box->Items().Count();
    ASSERT_EQ(anzahl, 29);
    const QSize item(box->width(), box->ItemHeight());
    ASSERT_EQ(item.height(), 70);
    const int zeilen = (anzahl + Spalten - 1) / Spalten;
    QImage bild(Abstand + Spalten * (item.width() + Abstand),
                Abstand + zeilen * (item.height() + Abstand), QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(0xE0, 0xE0, 0xE0));
    {
        QPainter painter(&bild);
        for (int i = 0; i < anzahl; ++i) {
            // The first entry is drawn as the focused one, in red.
            const TOwnerDrawState state = i == 0 ? TOwnerDrawState {odFocused} : TOwnerDrawState {};
            box->DrawItem(painter, i, Zelle(i, item), state);
        }
    }

    // Reversed kinds are their kind upside down: the top of "vertikal" is the bottom of
    // "vertikal (umgekehrt)" and the left of "horizontal" the right of its reverse.
    const QRect vert = Zelle(0, item), vertR = Zelle(1, item);
    const QRect horz = Zelle(3, item), horzR = Zelle(4, item);
    EXPECT_GT(std::abs(Grau(bild, vert.topLeft() + QPoint(4, 2))
                       - Grau(bild, vert.bottomLeft() + QPoint(4, -2))),
              60);
    EXPECT_NEAR(Grau(bild, vert.topLeft() + QPoint(4, 2)),
                Grau(bild, vertR.bottomLeft() + QPoint(4, -2)), 12);
    EXPECT_NEAR(Grau(bild, horz.topLeft() + QPoint(2, 4)),
                Grau(bild, horzR.topRight() + QPoint(-2, 4)), 12);
    // The circle ("Kreis", entry 20) differs between its centre and its corner; every entry's
    // caption leaves dark (or, for the first, red) pixels around the centre.
    const QRect kreis = Zelle(20, item);
    EXPECT_GT(std::abs(Grau(bild, kreis.topLeft() + QPoint(2, 2))
                       - Grau(bild, kreis.center() + QPoint(0, -25))),
              40);
    for (int i = 0; i < anzahl; ++i) {
        const QRect z = Zelle(i, item);
        int schrift = 0;
        for (int x = z.center().x() - 40; x <= z.center().x() + 40; ++x)
            for (int y = z.center().y() - 6; y <= z.center().y() + 6; ++y) {
                const QColor c(bild.pixel(x, y));
                schrift += i == 0 ? (c.red() > 180 && c.green() < 80) : c.value() < 60;
            }
        EXPECT_GT(schrift, 10) << i;
    }

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("vignette-forms.png"))));
}

} // namespace
} // namespace opv
