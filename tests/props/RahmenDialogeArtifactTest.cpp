// The frame pattern, colour run and frame character dialogs as pictures to look at, and the
// character grid of the program's symbol font as text, and the full grid of an installed symbol
// font (make artifacts).
#include "props/FarbenMusterDlg.h"
#include "props/RahmenMusterDlg.h"
#include "props/RahmenZeichenDlg.h"

#include "base/ProgIdentity.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace rahmendialoge_artifact {
namespace {

TRMusterInfo Welle(int32_t Typ)
{
    TRMusterInfo m;
    m.rmiType = Typ;
    m.rmiFarbe = 0x803000;
    m.rmiDicke = 4;
    m.rmiLaenge = 120;
    m.rmiHoeheO = 25;
    m.rmiHoeheU = 25;
    m.rmiAbschnittA = 5;
    m.rmiAbschnittB = 15;
    m.rmiAbschnittC = 10;
    m.rmiAbschnittD = 15;
    m.rmiAbschnittE = 10;
    m.rmiAbschnittF = 15;
    m.rmiAbschnittG = 10;
    m.rmiAbschnittH = 15;
    return m;
}

void Speichern(const QImage &Bild, const QString &Name)
{
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        return;
    ASSERT_TRUE(Bild.save(QDir(ordner).filePath(Name))) << Name.toStdString();
}

bool Schwarz(const QImage &Bild, int X, int Y)
{
    const QRgb p = Bild.pixel(X, Y);
    return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
}

TEST(RahmenDialogeArtifact, SectionDiagramsOfTypesOneAndFour)
{
    for (const int32_t typ : {int32_t(rmType1), int32_t(rmType4)}) {
        QImage bild(456, 120, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&bild);
            PaintMusterAbschnitte(painter, bild.rect(), Welle(typ));
        }
        // Type 1: C above, G below; type 4: both below.
        EXPECT_TRUE(Schwarz(bild, 132, typ == rmType1 ? 37 : 83));
        EXPECT_TRUE(Schwarz(bild, 324, 83));
        Speichern(bild, QStringLiteral("frame-pattern-sections-%1.png").arg(typ + 1));
    }
}

TEST(RahmenDialogeArtifact, FramePatternDialog)
{
    TRMusterInfo m = Welle(rmType2);
    m.rmiSteigungB = rstTypeD;
    m.rmiSteigungD = rstTypeD;
    m.rmiSteigungF = rstTypeB;
    m.rmiSteigungH = rstTypeH;
    TDlgRahmenMuster dialog(m);
    const QImage bild = dialog.grab().toImage();
    ASSERT_FALSE(bild.isNull());
    // The preview shows the line's colour somewhere.
    const QImage vorschau = dialog.PBVorschau->grab().toImage();
    int linie = 0;
    for (int y = 0; y < vorschau.height(); ++y)
        for (int x = 0; x < vorschau.width(); ++x)
            if (qBlue(vorschau.pixel(x, y)) > 96 && qRed(vorschau.pixel(x, y)) < 60)
                ++linie;
    EXPECT_GT(linie, 100);
    Speichern(bild, QStringLiteral("frame-pattern-dialog.png"));
}

TEST(RahmenDialogeArtifact, ColourRunDialogRedYellowGreenOscillating)
{
    TDlgFarbenMuster dialog({0x0000FF, 0x00FFFF, 0x00FF00}, 40, true);
    const QImage bild = dialog.grab().toImage();
    ASSERT_FALSE(bild.isNull());
    Speichern(bild, QStringLiteral("colour-run-dialog.png"));
}

TEST(RahmenDialogeArtifact, FrameCharacterDialogAndGrid)
{
    ASSERT_TRUE(RegisterOwnFonts());
    FillSymbolFonts();
    const QString eigene = QString::fromLatin1(OwnSymbolFontFamily);
    const std::vector<char16_t> codes = FontZeichen(eigene);
    ASSERT_FALSE(codes.empty());
    TDlgRahmenZeichen dialog(TRSFontChar {eigene, 28, 0x404040, codes.at(1)});
    ASSERT_EQ(dialog.Zeichen(), codes);
    const QImage bild = dialog.grab().toImage();
    ASSERT_FALSE(bild.isNull());
    Speichern(bild, QStringLiteral("frame-character-dialog.png"));

    QString text = QStringLiteral("# %1: row col code\n").arg(eigene);
    for (size_t i = 0; i < codes.size(); ++i)
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(i / ZeichenSpalten)
                    .arg(i % ZeichenSpalten)
                    .arg(int(codes[i]));
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        return;
    QFile datei(QDir(ordner).filePath(QStringLiteral("frame-character-grid.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(text.toUtf8());
}

// The dialog on the installed symbol font with a symbol beyond the first 256 codes chosen, and
// beside it the font's whole grid, cut into columns of rows.
TEST(RahmenDialogeArtifact, FrameCharacterSymbolsArtifact)
{
    FillSymbolFonts();
    const QString familie = QStringLiteral("OpenSymbol");
    ASSERT_TRUE(SymbolFonts().contains(familie));
    const std::vector<char16_t> codes = FontZeichen(familie);
    ASSERT_GT(codes.size(), 500u);
    const auto weit
        = std::find_if(codes.cbegin(), codes.cend(), [](char16_t c) { return c >= 0x2700; });
    ASSERT_NE(weit, codes.cend());
    TDlgRahmenZeichen dialog(TRSFontChar {familie, 28, 0x8B0000, *weit});
    ASSERT_EQ(dialog.Zeichen(), codes);
    ASSERT_GE(dialog.SelectedCell(), 0);
    dialog.show();
    const QImage fenster = dialog.grab().toImage();
    QWidget &gitter = *dialog.PBZeichen;
    const QImage ganz = gitter.grab(QRect(0, 0, gitter.width(), gitter.height())).toImage();
    ASSERT_EQ(ganz.height(), gitter.height());

    constexpr int ZeilenJeSpalte = 28;
    const int zeilen = int(codes.size() + ZeichenSpalten - 1) / ZeichenSpalten;
    const int spalten = (zeilen + ZeilenJeSpalte - 1) / ZeilenJeSpalte;
    const int hoehe = ZeilenJeSpalte * ZeichenZelle + 1;
    QImage bild(fenster.width() + 12 + spalten * (ganz.width() + 8),
                std::max(fenster.height(), hoehe), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        painter.drawImage(0, 0, fenster);
        for (int i = 0; i < spalten; ++i)
            painter.drawImage(fenster.width() + 12 + i * (ganz.width() + 8), 0, ganz, 0,
                              i * ZeilenJeSpalte * ZeichenZelle, ganz.width(), hoehe);
    }
    Speichern(bild, QStringLiteral("frame-character-symbols.png"));
}

} // namespace
} // namespace rahmendialoge_artifact
} // namespace opv
