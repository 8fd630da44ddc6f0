#include "graphics/WingdingsZeichen.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QRawFont>

namespace opv {
namespace {

TEST(WingdingsZeichenTest, CodesHaveTheirPublishedUnicodeEquivalents)
{
    struct Fall
    {
        uint32_t Code;
        char32_t Unicode;
    };
    for (const Fall &fall : {Fall {33, 0x1F589}, // pencil
                             Fall {34, 0x2702}, // scissors
                             Fall {74, 0x263A}, // smiling face
                             Fall {94, 0x2648}, // Aries
                             Fall {105, 0x2653}, // Pisces
                             Fall {0x81, 0x2460}, // circled one
                             Fall {0xAB, 0x2605}, // black star
                             Fall {0xFC, 0x2714}, // check mark
                             Fall {0xF021, 0x1F589}, // the symbol fonts' private area
                             Fall {0xFF, 0}, // the maker's logo
                             Fall {31, 0}, Fall {256, 0}}) {
        SCOPED_TRACE(fall.Code);
        EXPECT_EQ(WingdingsUnicode(fall.Code), fall.Unicode);
    }
}

TEST(WingdingsZeichenTest, WingdingsIsDrawnFromDejaVuSansOtherFontsStay)
{
    struct Fall
    {
        const char *Family;
        uint32_t Code;
        const char *ErwarteteFamily;
        char32_t Text;
    };
    for (const Fall &fall : {Fall {"Wingdings", 33, "DejaVu Sans", 0x270F},
                             Fall {"wingdings", 94, "DejaVu Sans", 0x2648},
                             Fall {"Wingdings", 0x27, "DejaVu Sans", 0x1F56F},
                             Fall {"Liberation Sans", 65, "Liberation Sans", U'A'},
                             Fall {"Liberation Sans", 0x2648, "Liberation Sans", 0x2648}}) {
        SCOPED_TRACE(fall.Code);
        const TSymbolGlyphe glyphe = SymbolGlyphe(QString::fromUtf8(fall.Family), fall.Code);
        EXPECT_EQ(glyphe.Family, QString::fromUtf8(fall.ErwarteteFamily));
        EXPECT_EQ(glyphe.Text, QString::fromUcs4(&fall.Text, 1));
    }
    EXPECT_TRUE(SymbolGlyphe(QStringLiteral("Wingdings"), 0).Text.isEmpty());
    EXPECT_TRUE(SymbolGlyphe(QStringLiteral("Wingdings"), 0xFF).Text.isEmpty());
    EXPECT_TRUE(SymbolGlyphe(QStringLiteral("Wingdings"), 300).Text.isEmpty());
}

// Every character drawn for a Wingdings code is one DejaVu Sans has, unless DejaVu Sans has
// nothing close and the published character is left to the other fonts; and where DejaVu Sans
// has the published character, that one is drawn.
TEST(WingdingsZeichenTest, WhatIsDrawnIsInDejaVuSans)
{
    QFont schrift(WingdingsErsatzSchrift());
    schrift.setPixelSize(20);
    const QRawFont dejaVu = QRawFont::fromFont(schrift);
    ASSERT_TRUE(dejaVu.isValid());
    ASSERT_EQ(dejaVu.familyName(), QStringLiteral("DejaVu Sans"));
    int gezeichnet = 0;
    for (uint32_t code = 32; code <= 255; ++code) {
        SCOPED_TRACE(code);
        const char32_t unicode = WingdingsUnicode(code);
        const TSymbolGlyphe glyphe = SymbolGlyphe(QStringLiteral("Wingdings"), code);
        EXPECT_EQ(glyphe.Family, QStringLiteral("DejaVu Sans"));
        if (unicode != 0 && dejaVu.supportsCharacter(unicode)) {
            EXPECT_EQ(glyphe.Text, QString::fromUcs4(&unicode, 1));
        }
        const QList<uint> zeichen = glyphe.Text.toUcs4();
        if (zeichen.isEmpty())
            continue;
        ASSERT_EQ(zeichen.size(), 1);
        if (dejaVu.supportsCharacter(zeichen.front()))
            ++gezeichnet;
        else
            EXPECT_EQ(zeichen.front(), unicode);
    }
    // The published equivalents alone give DejaVu Sans fewer than a hundred.
    EXPECT_GE(gezeichnet, 117);
}

} // namespace
} // namespace opv
