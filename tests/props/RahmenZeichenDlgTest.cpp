// The chooser of a symbol frame's character: the grid holds exactly the codes the chosen font
// maps itself (read independently from the font file's tables), never a fallback font's, and the
// record is written back only by "Übernehmen".
#include "props/RahmenZeichenDlg.h"

#include "FrameTestSupport.h"
#include "base/ProgIdentity.h"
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

// The codes 33 to 255 with a glyph of some width in the font file's Unicode map.
std::vector<char16_t> AusDerDatei(const QString &Datei)
{
    const test::TrueTypeTables tabellen(Datei);
    std::vector<char16_t> codes;
    for (char16_t c = 33; c <= 255; ++c)
        if (tabellen.Glyph(c) != 0 && tabellen.Advance(c) > 0)
            codes.push_back(c);
    return codes;
}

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

TEST_F(RahmenZeichenTest, TheGridHoldsTheCodesTheFontMapsItself)
{
    const std::vector<char16_t> erwartet = AusDerDatei(EigeneDatei());
    ASSERT_FALSE(erwartet.empty());
    EXPECT_EQ(FontZeichen(Eigene), erwartet);
    EXPECT_TRUE(SymbolFonts().contains(Eigene));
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
