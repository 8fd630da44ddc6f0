// The chooser of a symbol frame's character: the grid holds exactly the codes the chosen font
// maps itself (read independently from the font file's tables), never a fallback font's, and the
// record is written back only by "Übernehmen".
#include "props/RahmenZeichenDlg.h"

#include "FrameTestSupport.h"
#include "base/ProgIdentity.h"
#include "base/SymbolZeichen.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TrueTypeTables.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace opv {
namespace rahmenzeichen_test {
namespace {

const QString Eigene = QStringLiteral("Orvak's Symbole");
QString EigeneDatei()
{
    return QStringLiteral(":/fonts/") + QLatin1String(SymbolFontFileName);
}

class RahmenZeichenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(RegisterOwnFonts());
        FillSymbolFonts();
    }
};

// Every code of the basic plane from 33 on with a glyph of some width in the font file's Unicode
// map, each glyph once (its first code) and never the space's glyph.
std::vector<char16_t> AusDerDatei(const QString &Datei)
{
    const test::TrueTypeTables tabellen(Datei);
    std::vector<char16_t> codes;
    std::set<int> gesehen {tabellen.Glyph(u' ')};
    for (char32_t c = 33; c <= 0xFFFF; ++c) {
        const QChar zeichen {char16_t(c)};
        if (zeichen.isSurrogate() || zeichen.category() == QChar::Other_Control)
            continue;
        const int glyphe = tabellen.Glyph(char16_t(c));
        if (glyphe == 0 || gesehen.count(glyphe) || tabellen.Advance(char16_t(c)) <= 0)
            continue;
        gesehen.insert(glyphe);
        codes.push_back(char16_t(c));
    }
    return codes;
}

// The symbol font the dependencies install.
const QString OpenSymbol = QStringLiteral("OpenSymbol");
const QString OpenSymbolDatei
    = QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf");

// The program's symbol font under a family name of its own with every advance width 0: a
// symbol font none of whose codes 33 to 255 has a width. The name is patched in place with one
// of the same length so that no offset of the file moves.
QString LeereFamilie()
{
    static const QString familie = [] {
        QFile datei(EigeneDatei());
        if (!datei.open(QIODevice::ReadOnly))
            return QString();
        QByteArray daten = datei.readAll();
        const QString alt = Eigene;
        const QString neu = QStringLiteral("Orvak's Leerzei");
        daten.replace(alt.toLatin1(), neu.toLatin1());
        QByteArray alt16;
        QByteArray neu16;
        for (int i = 0; i < alt.size(); ++i) {
            alt16.append('\0').append(char(alt[i].unicode()));
            neu16.append('\0').append(char(neu[i].unicode()));
        }
        daten.replace(alt16, neu16);
        const auto u16 = [&daten](int Offset) {
            return (uint8_t(daten[Offset]) << 8) | uint8_t(daten[Offset + 1]);
        };
        const auto u32 = [&](int Offset) {
            return (u16(Offset) << 16) | u16(Offset + 2);
        };
        int hmtx = -1;
        int hhea = -1;
        for (int i = 0; i < u16(4); ++i) {
            const int satz = 12 + 16 * i;
            if (daten.mid(satz, 4) == "hmtx")
                hmtx = u32(satz + 8);
            if (daten.mid(satz, 4) == "hhea")
                hhea = u32(satz + 8);
        }
        if (hmtx < 0 || hhea < 0)
            return QString();
        const int metriken = u16(hhea + 34);
        for (int i = 0; i < metriken; ++i) {
            daten[hmtx + 4 * i] = 0;
            daten[hmtx + 4 * i + 1] = 0;
        }
        if (QFontDatabase::addApplicationFontFromData(daten) < 0)
            return QString();
        return neu;
    }();
    return familie;
}

// The grid holds every character the font maps, also those beyond the first 256 codes where a
// symbol font of today keeps its symbols.
TEST_F(RahmenZeichenTest, TheGridHoldsEveryCharacterTheFontMapsItself)
{
    for (const auto &[familie, datei] :
         {std::pair {Eigene, EigeneDatei()}, std::pair {OpenSymbol, OpenSymbolDatei}}) {
        SCOPED_TRACE(familie.toStdString());
        const std::vector<char16_t> erwartet = AusDerDatei(datei);
        ASSERT_FALSE(erwartet.empty());
        EXPECT_EQ(FontZeichen(familie), erwartet);
        EXPECT_TRUE(SymbolFonts().contains(familie));
    }
    const std::vector<char16_t> symbole = AusDerDatei(OpenSymbolDatei);
    EXPECT_GT(std::count_if(symbole.cbegin(), symbole.cend(), [](char16_t c) { return c > 255; }),
              500);
}

// An installed symbol font shows its full grid; a click in its last row takes a symbol from far
// beyond the first 256 codes.
TEST_F(RahmenZeichenTest, AnInstalledSymbolFontShowsItsFullGrid)
{
    TDlgRahmenZeichen dialog(TRSFontChar {OpenSymbol, 20, 0, 0});
    EXPECT_EQ(dialog.CBFontName->currentText(), OpenSymbol);
    const std::vector<char16_t> codes = AusDerDatei(OpenSymbolDatei);
    ASSERT_EQ(dialog.Zeichen(), codes);
    const int zeilen = int(codes.size() + 9) / 10;
    EXPECT_EQ(dialog.PBZeichen->height(), zeilen * ZeichenZelle + 1);
    dialog.ClickCell(zeilen - 1, 0);
    EXPECT_EQ(dialog.Result().rsfChar, codes[size_t(zeilen - 1) * 10]);
    EXPECT_GT(dialog.Result().rsfChar, 255);
}

// The list holds the installed symbol fonts once each, by family without foundry: those Qt files
// as symbol fonts and those whose characters are mostly symbols; no text face.
TEST_F(RahmenZeichenTest, TheListHoldsEachInstalledSymbolFontOnce)
{
    const QStringList &liste = SymbolFonts();
    EXPECT_TRUE(liste.contains(OpenSymbol));
    EXPECT_TRUE(liste.contains(Eigene));
    for (const char *text : {"Liberation Sans", "Liberation Serif", "DejaVu Sans"})
        EXPECT_FALSE(liste.contains(QLatin1String(text), Qt::CaseInsensitive)) << text;
    QStringList gesehen;
    for (const QString &name : liste) {
        EXPECT_FALSE(name.contains(QLatin1Char('['))) << name.toStdString();
        EXPECT_FALSE(gesehen.contains(name, Qt::CaseInsensitive)) << name.toStdString();
        gesehen += name;
    }
    // Qt's symbol faces are all there, under their family names.
    for (const QString &familie : QFontDatabase::families(QFontDatabase::Symbol))
        EXPECT_TRUE(liste.contains(FamilieOhneHersteller(familie), Qt::CaseInsensitive))
            << familie.toStdString();
}

// Mostly symbols: more than half of the characters are signs, pictures or private characters.
TEST_F(RahmenZeichenTest, AFontOfMostlySymbolsCountsAsASymbolFont)
{
    const auto codes = [](std::initializer_list<std::pair<char16_t, int>> Laeufe) {
        std::vector<char16_t> zeichen;
        for (const auto &[erstes, anzahl] : Laeufe)
            for (int i = 0; i < anzahl; ++i)
                zeichen.push_back(char16_t(erstes + i));
        return zeichen;
    };
    struct TFall
    {
        std::vector<char16_t> Zeichen;
        bool Symbole;
    };
    const TFall faelle[] = {
        {{}, false},
        {codes({{u'A', 26}, {u'a', 26}}), false},
        // Letters and digits beside as many arrows: not more than half.
        {codes({{u'A', 26}, {u'0', 10}, {0x2190, 36}}), false},
        {codes({{u'A', 26}, {0x2190, 27}}), true},
        {codes({{u'0', 10}, {0xE000, 11}}), true},
        {codes({{0x2700, 40}, {u'a', 3}}), true},
    };
    for (const TFall &fall : faelle)
        EXPECT_EQ(SymbolMehrheit(fall.Zeichen), fall.Symbole) << fall.Zeichen.size();
}

// Qt would draw a family that is not installed from some other face; that face's characters
// are not the family's.
TEST_F(RahmenZeichenTest, AFamilyNotInstalledMapsNothing)
{
    QFont ersatz(QStringLiteral("Wingdings"));
    ASSERT_TRUE(QRawFont::fromFont(ersatz).isValid()) << "Qt hands out a fallback face";
    EXPECT_TRUE(FontZeichen(QStringLiteral("Wingdings")).empty());
    EXPECT_TRUE(FontZeichen(QString()).empty());
}

TEST_F(RahmenZeichenTest, AFontWithoutWidthsGivesAnEmptyOneRowGrid)
{
    const QString leer = LeereFamilie();
    ASSERT_FALSE(leer.isEmpty());
    EXPECT_TRUE(FontZeichen(leer).empty());

    TRSFontChar zeichen {leer, 20, 0, 47};
    TDlgRahmenZeichen dialog(zeichen);
    EXPECT_TRUE(dialog.Zeichen().empty());
    EXPECT_EQ(dialog.PBZeichen->height(), ZeichenZelle + 1);
    EXPECT_EQ(dialog.PBZeichen->width(), ZeichenSpalten * ZeichenZelle + 1);
    EXPECT_EQ(dialog.SelectedCell(), -1);
    dialog.ClickCell(0, 0);
    EXPECT_EQ(dialog.Result(), zeichen);
}

TEST_F(RahmenZeichenTest, CellsRunTenToARowAndAClickTakesTheCharacter)
{
    const std::vector<char16_t> codes = FontZeichen(QStringLiteral("DejaVu Sans"));
    ASSERT_GT(codes.size(), 20u);
    TRSFontChar zeichen {QStringLiteral("DejaVu Sans"), 24, 0x0000FF, codes[12]};
    TDlgRahmenZeichen dialog(zeichen);
    ASSERT_EQ(dialog.Zeichen(), codes);
    EXPECT_EQ(dialog.SelectedCell(), 12);
    const int zeilen = int(codes.size() + 9) / 10;
    EXPECT_EQ(dialog.PBZeichen->height(), zeilen * ZeichenZelle + 1);

    dialog.ClickCell(2, 3);
    EXPECT_EQ(dialog.Result().rsfChar, codes[23]);
    EXPECT_EQ(dialog.SelectedCell(), 23);
    // Beyond the last character or the ten columns nothing is taken.
    dialog.ClickCell(zeilen, 0);
    dialog.ClickCell(0, 10);
    dialog.ClickCell(-1, 2);
    EXPECT_EQ(dialog.Result().rsfChar, codes[23]);
}

bool Ausfuehren(TRSFontChar &Zeichen,
                const std::function<void(TDlgRahmenZeichen &)> &Drive,
                const char *Button)
{
    TDlgRahmenZeichen::OnShowHook = [&Drive, Button](TDlgRahmenZeichen *Dialog) {
        QTimer::singleShot(0, Dialog, [Dialog, &Drive, Button] {
            Drive(*Dialog);
            Dialog->findChild<TImgButton *>(QString::fromLatin1(Button))->click();
        });
        QTimer::singleShot(20000, Dialog, [Dialog] { Dialog->reject(); });
    };
    const bool ergebnis = TDlgRahmenZeichen::Execute(Zeichen);
    TDlgRahmenZeichen::OnShowHook = nullptr;
    return ergebnis;
}

TEST_F(RahmenZeichenTest, OnlyUebernehmenWritesNameSizeColourAndCharacterBack)
{
    const TRSFontChar vorher {QStringLiteral("DejaVu Sans"), 24, 0x0000FF, u'A'};
    const auto aendern = [](TDlgRahmenZeichen &Dialog) {
        EXPECT_EQ(Dialog.CBFontName->currentText(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(Dialog.NIGroesse->Value(), 24);
        EXPECT_EQ(Dialog.CBFarbe->InnerColor(), TColor(0x0000FF));
        const int index = Dialog.CBFontName->findText(Eigene);
        ASSERT_GE(index, 0);
        test::ChooseFrameEntry(*Dialog.CBFontName, index);
        EXPECT_EQ(Dialog.Zeichen(), FontZeichen(Eigene));
        Dialog.ClickCell(0, 1);
        Dialog.NIGroesse->Edit()->setFocus();
        Dialog.NIGroesse->Edit()->setText(QStringLiteral("0"));
        Dialog.NIGroesse->EditExit();
        test::TFrameColorAnswer antwort(ColorToGPColor(0x00FF00));
        Dialog.CBFarbe->BtnClick();
    };
    TRSFontChar zeichen = vorher;
    EXPECT_FALSE(Ausfuehren(zeichen, aendern, "BtnVerwerfen"));
    EXPECT_EQ(zeichen, vorher);

    ASSERT_TRUE(Ausfuehren(zeichen, aendern, "BtnUebernehmen"));
    const TRSFontChar erwartet {Eigene, 0, 0x00FF00, FontZeichen(Eigene).at(1)};
    EXPECT_EQ(zeichen, erwartet);
}

// A font the list does not hold and a size beyond the input stay the record's.
TEST_F(RahmenZeichenTest, LoadingWritesNothing)
{
    TRSFontChar zeichen {QStringLiteral("Wingdings"), 400, 0x123456, 33};
    const TRSFontChar vorher = zeichen;
    ASSERT_TRUE(Ausfuehren(
        zeichen,
        [](TDlgRahmenZeichen &Dialog) {
            EXPECT_EQ(Dialog.CBFontName->currentText(), QStringLiteral("Wingdings"));
            EXPECT_EQ(Dialog.NIGroesse->Value(), 100);
            EXPECT_TRUE(Dialog.Zeichen().empty());
        },
        "BtnUebernehmen"));
    EXPECT_EQ(zeichen, vorher);
}

// The size the dialog allows down to 0: with no gap either, the frame paints nothing and ends.
TEST_F(RahmenZeichenTest, SizeZeroAndDistanceZeroPaintNothing)
{
    TDlgRahmenZeichen dialog(TRSFontChar {Eigene, 0, 0, 47});
    EXPECT_FALSE(dialog.PBVorschau->grab().toImage().isNull());

    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.SetRahmenType(rtSymbol);
    rahmen.SFontChar() = TRSFontChar {Eigene, 0, 0, 47};
    rahmen.SetSMinAbstand(0);
    QImage bild(300, 200, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        TMyGraphics graphics(&painter, false, true);
        rahmen.PaintSymbolRahmen(&graphics, {0, 0, 300, 200});
    }
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ASSERT_EQ(bild.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

} // namespace
} // namespace rahmenzeichen_test
} // namespace opv
