/*
 * Keeps a fixed table of colours with English and German names and works on colours packed as one
 * number, red in the lowest byte, then green, then blue. Two name lists are built from the table
 * on demand and stay until they are freed. Looking up a name builds the German list as a side
 * effect, and that list's existence switches the random choice from drawn components to named
 * colours. The arithmetic functions take such a number apart, compute per component and pack the
 * result again with MakeRGB. The hue conversions come in two scales, bytes and degrees with
 * percent, which must not be mixed.
 */
#include "gdiplus/NamedColors.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "gdiplus/MyGDIPAPI.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace opv {

namespace {

// One row of the table. The names point at string literals, which live as long as the program, so
// the table is a compile-time constant; MakeList turns the names into QStrings of their own.
struct TNamedColor
{
    const char16_t *English;
    const char16_t *German;
    uint8_t Red;
    uint8_t Green;
    uint8_t Blue;
};

// Some values differ from the web colours of the same English name on purpose: these are the
// colours the program has always offered, and saved layouts name them.
constexpr TNamedColor NamedColorTable[] = {
    {u"Black", u"Schwarz", 0x00, 0x00, 0x00},
    {u"DarkSlateGray", u"Dunkles Schiefergrau", 0x2F, 0x4F, 0x4F},
    {u"DimGray", u"Mattes Grau", 0x69, 0x69, 0x69},
    {u"Gray", u"Grau", 0x80, 0x80, 0x80},
    {u"SlateGray", u"Schiefergrau", 0x70, 0x80, 0x90},
    {u"LightSlateGray", u"Helles Schiefergrau", 0x77, 0x88, 0x99},
    {u"DarkGray", u"Dunkelgrau", 0x55, 0x55, 0x55},
    {u"Silver", u"Silbern", 0xC0, 0xC0, 0xC0},
    {u"Gainsboro", u"Gainsboro", 0xDC, 0xDC, 0xDC},
    {u"LightGrey", u"Hellgrau", 0xD3, 0xD3, 0xD3},
    {u"WhiteSmoke", u"Weißer Rauch", 0xF5, 0xF5, 0xF5},
    {u"White", u"Weiß", 0xFF, 0xFF, 0xFF},
    {u"FloralWhite", u"Blütenweiß", 0xFF, 0xFA, 0xF0},
    {u"Ivory", u"Elfenbein", 0xFF, 0xFF, 0xF0},
    {u"Snow", u"Schneeweiß", 0xFF, 0xFA, 0xFA},
    {u"GhostWhite", u"Gespenster-Weiß", 0xF8, 0xF8, 0xFF},
    {u"MediumGray", u"Mittleres Grau", 0xA9, 0xA9, 0xA9},
    {u"DirtyWhite", u"Dreckiges Weiß", 0xEE, 0xEE, 0xEE},
    {u"Maroon", u"Kastanienbraun", 0x80, 0x00, 0x00},
    {u"DarkRed", u"Dunkelrot", 0x8B, 0x00, 0x00},
    {u"Red", u"Rot", 0xFF, 0x00, 0x00},
    {u"OrangeRed", u"Orangerot", 0xFF, 0x45, 0x00},
    {u"Firebrick", u"Schamotte", 0xB2, 0x22, 0x22},
    {u"Crimson", u"Karmesinrot", 0xDC, 0x14, 0x3C},
    {u"Tomato", u"Tomatenrot", 0xFF, 0x63, 0x47},
    {u"Coral", u"Korallenrot", 0xFF, 0x7F, 0x50},
    {u"IndianRed", u"Indian-Red", 0xCD, 0x5C, 0x5C},
    {u"Salmon", u"Salmrot", 0xFA, 0x80, 0x72},
    {u"DarkSalmon", u"Dunkeles Salmrot", 0xE9, 0x96, 0x7A},
    {u"LightSalmon", u"Helles Salmrot", 0xFF, 0xA0, 0x7A},
    {u"LightCoral", u"Helles Korallenrot", 0xF0, 0x80, 0x80},
    {u"RosyBrown", u"Rostbraun", 0xBC, 0x8F, 0x8F},
    {u"MistyRose", u"Leichtrosa", 0xFF, 0xE4, 0xE1},
    {u"LavenderBlush", u"Blassrosa", 0xFF, 0xF0, 0xF5},
    {u"SaddleBrown", u"Sattelbraun", 0x8B, 0x45, 0x13},
    {u"Sienna", u"Sienna", 0xA0, 0x52, 0x2D},
    {u"Brown", u"Braun", 0xA5, 0x2A, 0x2A},
    {u"Chocolate", u"Schokoladenbraun", 0xD2, 0x69, 0x1E},
    {u"DarkGoldenrod", u"Dunkles Goldgelb", 0xB8, 0x86, 0x0B},
    {u"Peru", u"Peru", 0xCD, 0x85, 0x3F},
    {u"Goldenrod", u"Goldgelb", 0xDA, 0xA5, 0x20},
    {u"Tan", u"Gelbbraun", 0xD2, 0xB4, 0x8C},
    {u"NavajoWhite", u"Navajo-Weiß", 0xFF, 0xDE, 0xAD},
    {u"Wheat", u"Weizen-Gelb", 0xF5, 0xDE, 0xB3},
    {u"Moccasin", u"Mokasin-Braun", 0xFF, 0xE4, 0xB5},
    {u"Bisque", u"Bisque", 0xFF, 0xE4, 0xC4},
    {u"BlancedAlmond", u"Mandelfarben", 0xFF, 0xEB, 0xCD},
    {u"AntiqueWhite", u"Altweiß", 0xFA, 0xEB, 0xD7},
    {u"Beige", u"Beige", 0xF5, 0xF5, 0xDC},
    {u"Linen", u"Leinen", 0xFA, 0xF0, 0xE6},
    {u"Orange", u"Orange", 0xFF, 0x80, 0x00},
    {u"DarkOrange", u"Dunkelorange", 0xFF, 0x8C, 0x00},
    {u"LightOrange", u"Hellorange", 0xFF, 0xA5, 0x00},
    {u"SandyBrown", u"Sandbraun", 0xF4, 0xA4, 0x60},
    {u"Gold", u"Gold", 0xFF, 0xD7, 0x00},
    {u"Khaki", u"Khaki", 0xF0, 0xE6, 0x8C},
    {u"Yellow", u"Gelb", 0xFF, 0xFF, 0x00},
    {u"PaleGoldenrod", u"Blasses Goldgelb", 0xEE, 0xE8, 0xAA},
    {u"LemonChiffon", u"Zitronen-Chiffon", 0xFF, 0xFA, 0xCD},
    {u"LightGoldenrodYellow", u"Helles Goldgelb", 0xFA, 0xFA, 0xD2},
    {u"PapayaWhip", u"Papaya", 0xFF, 0xEF, 0xD5},
    {u"Peachpuff", u"Zartpfirsich", 0xFF, 0xDA, 0xB9},
    {u"Cornsilk", u"Maisgelb", 0xFF, 0xF8, 0xDC},
    {u"LightYellow", u"Hellgelb", 0xFF, 0xFF, 0xE0},
    {u"Seashell", u"Altrosa", 0xFF, 0xF5, 0xEE},
    {u"Oldlace", u"Hellbeige", 0xFD, 0xF5, 0xE6},
    {u"Burlywood", u"Burlywood", 0xDE, 0xD8, 0x87},
    {u"DarkKhaki", u"Dunkelkhaki", 0xBD, 0xB7, 0x6B},
    {u"DarkYellow", u"Dunkelgelb", 0xBF, 0xBF, 0x00},
    {u"Olive", u"Olive", 0x80, 0x80, 0x00},
    {u"DarkGreen", u"Dunkelgrün", 0x00, 0x64, 0x00},
    {u"OliveDrab", u"Olivgrün", 0x6B, 0x8E, 0x23},
    {u"DarkOliveGreen", u"Dunkles Olivgrün", 0x55, 0x6B, 0x2F},
    {u"Green", u"Grün", 0x00, 0x80, 0x00},
    {u"ForestGreen", u"Waldgrün", 0x22, 0x8B, 0x22},
    {u"SeaGreen", u"Meeresgrün", 0x2E, 0x8B, 0x57},
    {u"MediumSeaGreen", u"Mittleres Meeresgrün", 0x3C, 0xB3, 0x71},
    {u"LimeGreen", u"Dunkeles Lindgrün", 0x32, 0xCD, 0x32},
    {u"YellowGreen", u"Gelbgrün", 0x9A, 0xCD, 0x32},
    {u"LightGreen", u"Hellgrün", 0x90, 0xEE, 0x90},
    {u"MediumSpringGreen", u"Mittleres Frühlingsgrün", 0x00, 0xFA, 0x9A},
    {u"PaleGreen", u"Blassgrün", 0x98, 0xFB, 0x98},
    {u"LawnGreen", u"Rasengrün", 0x7C, 0xFC, 0x00},
    {u"Lime", u"Lindgrün", 0x00, 0xFF, 0x00},
    {u"GreenYellow", u"Grüngelb", 0xAD, 0xFF, 0x2F},
    {u"Chartreuse", u"Chartreuse", 0x7F, 0xFF, 0x00},
    {u"SpringGreen", u"Frühlingsgrün", 0x00, 0xFF, 0x7F},
    {u"LightLime", u"Helles Lindgrün", 0x7F, 0xFF, 0x7F},
    {u"DarkSeaGreen", u"Dunkles Meeresgrün", 0x8F, 0xBC, 0x8B},
    {u"Honeydew", u"Honigtau", 0xF0, 0xFF, 0xF0},
    {u"Lavender", u"Blasslila", 0xE6, 0xE6, 0xFA},
    {u"MintCream", u"Helles Minzgrün", 0xF5, 0xFF, 0xFA},
    {u"AliceBlue", u"Blassblau", 0xF0, 0xF8, 0xFF},
    {u"Teal", u"Blaugrün", 0x00, 0x80, 0x80},
    {u"DarkCyan", u"Dunkles Cyan", 0x00, 0x8B, 0x8B},
    {u"CadetBlue", u"Kadetten Blau", 0x5F, 0x9E, 0xA0},
    {u"LightSeaGreen", u"Helles Meeresgrün", 0x20, 0xB2, 0xAA},
    {u"MediumAquamarin", u"Mittleres Aquamarin", 0x66, 0xCD, 0xAA},
    {u"MediumTurquoise", u"Mittleres Türkis", 0x48, 0xD1, 0xCC},
    {u"Turquoise", u"Türkis", 0x40, 0xE0, 0xD0},
    {u"DarkTurquoise", u"Dunkles Türkis", 0x00, 0xCE, 0xD1},
    {u"LightSkyBlue", u"Helles Himmelblau", 0x87, 0xCE, 0xFA},
    {u"SkyBlue", u"Himmelblau", 0x87, 0xCE, 0xEB},
    {u"Aquamarine", u"Aquamarin", 0x7F, 0xFF, 0xD4},
    {u"Cyan", u"Cyan", 0x00, 0xFF, 0xFF},
    {u"MediumCyan", u"Mittleres Cyan", 0x00, 0xF0, 0xF0},
    {u"PaleTurquoise", u"Blasstürkis", 0xAF, 0xEE, 0xEE},
    {u"LightCyan", u"Helles Cyan", 0xE0, 0xFF, 0xFF},
    {u"Azure", u"Azurblau", 0xF0, 0xFF, 0xFF},
    {u"MidnightBlue", u"Mitternachtsblau", 0x19, 0x19, 0x70},
    {u"Navy", u"Marineblau", 0x00, 0x00, 0x80},
    {u"DarkBlue", u"Dunkelblau", 0x00, 0x00, 0x8B},
    {u"DarkSlateBlue", u"Dunkles Schieferblau", 0x48, 0x3D, 0x8B},
    {u"MediumBlue", u"Mittleres Blau", 0x00, 0x00, 0xCD},
    {u"SlateBlue", u"Schieferblau", 0x6A, 0x5A, 0xCD},
    {u"SteelBlue", u"Stahlblau", 0x46, 0x82, 0xB4},
    {u"Blue", u"Blau", 0x00, 0x00, 0xFF},
    {u"RoyalBlue", u"Königsblau", 0x41, 0x69, 0xE1},
    {u"MediumSlateBlue", u"Mittleres Schieferblau", 0x7B, 0x68, 0xEE},
    {u"CornflowerBlue", u"Kornblumenblau", 0x64, 0x95, 0xED},
    {u"LightBlue", u"Hellblau", 0xAD, 0xD8, 0xE6},
    {u"DodgerBlue", u"Dodger Blau", 0x1E, 0x90, 0xFF},
    {u"DeepSkyBlue", u"Dunkles Himmelblau", 0x00, 0xBF, 0xFF},
    {u"LightSteelBlue", u"Helles Stahlblau", 0xB0, 0xC4, 0xDE},
    {u"PowderBlue", u"Puderblau", 0xB0, 0xE0, 0xE6},
    {u"MediumPurple", u"Mittleres Purpurrot", 0x93, 0x70, 0xDB},
    {u"BlueViolet", u"Blauviolett", 0x8A, 0x2B, 0xE2},
    {u"Inidigo", u"Inidigo", 0x4B, 0x00, 0x82},
    {u"Purple", u"Purpurrot", 0x80, 0x00, 0x80},
    {u"DarkMagenta", u"Dunkles Magenta", 0x8B, 0x00, 0x8B},
    {u"DarkOrchid", u"Orchidee (dunkel)", 0x99, 0x32, 0xCC},
    {u"DarkViolet", u"Dunkles Violett", 0x94, 0x00, 0xD3},
    {u"MediumOrchid", u"Orchidee (mittel)", 0xBA, 0x55, 0xD3},
    {u"Fuchsia", u"Fuchsie", 0xFF, 0x00, 0xFF},
    {u"Orchid", u"Orchidee", 0xDA, 0x70, 0xD6},
    {u"Violet", u"Violett", 0xEE, 0x82, 0xEE},
    {u"Plum", u"Pflaume", 0xDD, 0xA0, 0xDD},
    {u"Thistle", u"Hellviolett", 0xD8, 0xBF, 0xD8},
    {u"LightPink", u"Hellrosa", 0xFF, 0xB6, 0xC1},
    {u"Pink", u"Rosa", 0xFF, 0xC0, 0xCB},
    {u"HotPink", u"Intensivrosa", 0xFF, 0x69, 0xB4},
    {u"PaleVioletRed", u"Blasses Violettrot", 0xDB, 0x70, 0x93},
    {u"DeepPink", u"Dunkelrosa", 0xFF, 0x14, 0x93},
    {u"MediumVioletRed", u"Mittleres Violettrot", 0xC7, 0x15, 0x85},
};

// Null means not built yet. This is state that callers can notice: RandomColor picks from this
// list when it is there and draws raw components when it is not.
std::unique_ptr<QList<TColorEntry>> GermanList;
std::unique_ptr<QList<TColorEntry>> EnglishList;

// Walks the table in its own order for either language, so an index found in one list names the
// same colour in the other. fromUtf16 gets no length and reads up to the terminating zero of the
// literal.
QList<TColorEntry> MakeList(bool german)
{
    QList<TColorEntry> list;
    list.reserve(std::size(NamedColorTable));
    for (const TNamedColor &named : NamedColorTable)
        list.append(TColorEntry {MakeRGB(named.Red, named.Green, named.Blue),
                                 QString::fromUtf16(german ? named.German : named.English)});
    return list;
}

// The cast to uint8_t keeps the lowest byte only. Callers pass the result of ColorToRGB or a table
// value, so the byte is a real component and not part of a special colour number.
uint8_t RedOf(TColor color)
{
    return uint8_t(uint32_t(color));
}

uint8_t GreenOf(TColor color)
{
    return uint8_t(uint32_t(color) >> 8);
}

uint8_t BlueOf(TColor color)
{
    return uint8_t(uint32_t(color) >> 16);
}

// Both values read the same in either byte order. RandomColor skips them when it picks from the
// list; colours drawn by component are not checked against them.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0;

// The p, q, t and v of a hue sector, in the sector's order of red, green and blue.
template<typename T> void AssignSector(int sector, T p, T q, T t, T v, T &red, T &green, T &blue)
{
    // In each sector one component takes the highest value v and one the lowest, p. The third is
    // on its way between them: rising (t) in the even sectors, falling (q) in the odd ones.
    switch (sector) {
    case 0:
        red = v;
        green = t;
        blue = p;
        break;
    case 1:
        red = q;
        green = v;
        blue = p;
        break;
    case 2:
        red = p;
        green = v;
        blue = t;
        break;
    case 3:
        red = p;
        green = q;
        blue = v;
        break;
    case 4:
        red = t;
        green = p;
        blue = v;
        break;
    // Stands for sector 5, magenta back to red. A sector of 6 would land here too, so callers must
    // bring a full turn back to 0 first.
    default:
        red = v;
        green = p;
        blue = q;
        break;
    }
}

} // namespace

void InitGermanColorNames()
{
    // Building only when the pointer is null keeps references handed out earlier valid when this
    // is called again.
    if (!GermanList)
        GermanList = std::make_unique<QList<TColorEntry>>(MakeList(true));
}

const QList<TColorEntry> &GermanColorNames()
{
    InitGermanColorNames();
    return *GermanList;
}

// Only asks and does not build the list, unlike GermanColorNames, so a caller can test the state
// without changing it.
bool GermanColorNamesExist()
{
    return bool(GermanList);
}

void InitEnglishColorNames()
{
    if (!EnglishList)
        EnglishList = std::make_unique<QList<TColorEntry>>(MakeList(false));
}

const QList<TColorEntry> &EnglishColorNames()
{
    InitEnglishColorNames();
    return *EnglishList;
}

// References obtained from GermanColorNames or EnglishColorNames dangle after this call.
// RandomColor goes back to drawing components until something builds the German list again.
void FreeColorNames()
{
    GermanList.reset();
    EnglishList.reset();
}

QString ColorName(TColor color, bool hexFallback)
{
    // The two special values are tested before ColorToRGB, so they get their labels instead of
    // being resolved and searched for in the table.
    if (color == clNone)
        return QStringLiteral("(keine)");
    if (color == clDefault)
        return QStringLiteral("Automatisch");
    const TColor rgb = ColorToRGB(color);
    // A linear search for an exact match; a colour one step away from a named one counts as
    // unnamed. The call builds the German list if it is absent, even when the colour turns out to
    // have no name.
    for (const TColorEntry &entry : GermanColorNames())
        if (entry.Value == rgb)
            return entry.Name;
    if (!hexFallback)
        return QStringLiteral("<Ohne Namen>");
    // Two digits per channel always: a padding blank would read as "# AFF 0".
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(rgb), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(rgb), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The weights add up to 256, so the shift by 8 brings white to exactly 255. Green counts most:
// pure green gives 38505 >> 8 = 150, pure red 76 and pure blue 27.
int32_t ColorBrightness(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return (77 * RedOf(rgb) + 151 * GreenOf(rgb) + 28 * BlueOf(rgb)) >> 8;
}

TColor MixColors(TColor a, TColor b, int32_t percent)
{
    const TColor rgbA = ColorToRGB(a);
    const TColor rgbB = ColorToRGB(b);
    // Works on signed integers, so the step may be negative when the second colour is darker.
    const auto mix = [percent](int32_t from, int32_t to) {
        // The step is held as a 32-bit float: black to white at 50 % gives 7F, not 80.
        const float step = float(to - from) / 100.0f;
        // The mask keeps the low byte and does not clamp: black to white at 110 percent comes to
        // 280, which is stored as 24. Percentages from 0 to 100 stay between the two components.
        return int32_t(RoundInt(from + percent * double(step)) & 0xFF);
    };
    return MakeRGB(uint8_t(mix(RedOf(rgbA), RedOf(rgbB))),
                   uint8_t(mix(GreenOf(rgbA), GreenOf(rgbB))),
                   uint8_t(mix(BlueOf(rgbA), BlueOf(rgbB))));
}

// The first argument lands in the lowest byte, so red FF, green 80, blue 00 give 0x0080FF, the
// reverse of the order in a "#RRGGBB" text.
TColor MakeRGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// This is the V of the HSV model on the scale 0 to 255, whereas RGBToHSV reports it in percent.
uint8_t ColorMaxComponent(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return std::max({RedOf(rgb), GreenOf(rgb), BlueOf(rgb)});
}

// Draws until a colour is bright enough. The minimum is first lowered to what the chosen source
// can deliver, because the loop has no other way out.
TColor RandomColor(int32_t minBrightness)
{
    const bool fromNames = GermanColorNamesExist();
    // A minimum no colour can reach would never end the search: take the brightest reachable.
    int32_t reachable = ColorBrightness(MakeRGB(254, 254, 254));
    // The limit must come from the same candidates the loop picks from, so white and black are
    // left out here as well. Ivory is the brightest that remains, at 253; a request for 255 is
    // lowered to 253 and ends with Ivory.
    if (fromNames) {
        reachable = 0;
        for (const TColorEntry &entry : *GermanList)
            if (entry.Value != White && entry.Value != Black)
                reachable = std::max(reachable, ColorBrightness(entry.Value));
    }
    minBrightness = std::min(minBrightness, reachable);

    TColor color;
    do {
        if (fromNames) {
            // The inner loop repeats the pick while it hits white or black; the brightness test
            // follows only for the colours that remain.
            do
                color = (*GermanList)[TRandom::Next(int32_t(GermanList->size()))].Value;
            while (color == White || color == Black);
        } else {
            // Separate statements fix the order of the three draws. As arguments of MakeRGB they
            // could be evaluated in any order, and the same random sequence might give different
            // colours.
            const auto red = uint8_t(TRandom::Next(255));
            const auto green = uint8_t(TRandom::Next(255));
            const auto blue = uint8_t(TRandom::Next(255));
            color = MakeRGB(red, green, blue);
        }
    } while (ColorBrightness(color) < minBrightness);
    return color;
}

// Draws three components at a time and throws the colour away until it passes the grey test and
// the brightness limits. The number of draws is therefore not fixed.
TColor RandomColorInRange(TRandomColorRange range, bool grayAllowed)
{
    int32_t lowest = 0;
    int32_t highest = 255;
    // Only the low seven bits choose the class; the enumerators 0 to 5 pass through unchanged.
    // Both limits are inclusive and the classes overlap: brightness 128 is accepted as bright,
    // middle and dark, and each very bright colour is also a bright one.
    switch (int32_t(range) & 0x7F) {
    case rcrVeryBright:
        lowest = 192;
        break;
    case rcrBright:
        lowest = 128;
        break;
    case rcrMiddle:
        lowest = 64;
        highest = 192;
        break;
    case rcrDark:
        highest = 128;
        break;
    case rcrVeryDark:
        highest = 64;
        break;
    // rcrAll and values without a case of their own keep the full span of 0 to 255.
    default:
        break;
    }
    for (;;) {
        const int32_t blue = TRandom::Next(255);
        const int32_t green = TRandom::Next(255);
        const int32_t red = TRandom::Next(255);
        // All three pairs must be more than 32 apart. Red 200, green 100, blue 120 is rejected
        // because green and blue differ by only 20, although the colour is not grey.
        if (!grayAllowed
            && !(std::abs(red - green) > 32 && std::abs(green - blue) > 32
                 && std::abs(red - blue) > 32))
            continue;
        const TColor color = MakeRGB(uint8_t(red), uint8_t(green), uint8_t(blue));
        const int32_t brightness = ColorBrightness(color);
        if (brightness >= lowest && brightness <= highest)
            return color;
    }
}

void FillRandomColorRanges(QList<TTextObject> &strings)
{
    // Emptied first, so that filling the same list again does not double the entries. The rows
    // follow the order of the enumeration, so each row's index equals the number stored with it.
    strings.clear();
    strings.append({QStringLiteral("Alle möglichen Farben"), rcrAll});
    strings.append({QStringLiteral("nur sehr helle Farben"), rcrVeryBright});
    strings.append({QStringLiteral("nur helle Farben"), rcrBright});
    strings.append({QStringLiteral("nur Farben mit mittlerer Helligkeit"), rcrMiddle});
    strings.append({QStringLiteral("nur dunkle Farben"), rcrDark});
    strings.append({QStringLiteral("nur sehr dunkle Farben"), rcrVeryDark});
}

void HSVToRGB(
    uint8_t hue, uint8_t saturation, uint8_t value, uint8_t &red, uint8_t &green, uint8_t &blue)
{
    // Without saturation the hue has no effect, and all components equal the value.
    if (saturation == 0) {
        red = green = blue = value;
        return;
    }
    // Stretches the byte to degrees: 128 becomes 180.7, which is sector 3 with a fraction of
    // 3/255. At full saturation and value this gives red 0, green 252, blue 255.
    double degrees = hue / 255.0 * 360.0;
    // Hue 255 comes out as 360 and would make sector 6, which AssignSector treats as its last
    // sector; with a fraction of 0 the result would be magenta instead of red.
    if (degrees >= 360.0)
        degrees = 0.0;
    const int sector = int(std::floor(degrees / 60.0));
    const double fraction = degrees / 60.0 - sector;
    const double v = value / 255.0;
    const double s = saturation / 255.0;
    const auto p = uint8_t(RoundInt(v * (1.0 - s) * 255.0));
    const auto q = uint8_t(RoundInt(v * (1.0 - s * fraction) * 255.0));
    const auto t = uint8_t(RoundInt(v * (1.0 - s * (1.0 - fraction)) * 255.0));
    // The value goes in as it came, without the detour through floating point, so the largest
    // component is exactly the value asked for.
    AssignSector<uint8_t>(sector, p, q, t, value, red, green, blue);
}

TColor HSVToColor(uint8_t hue, uint8_t saturation, uint8_t value)
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    HSVToRGB(hue, saturation, value, red, green, blue);
    return MakeRGB(red, green, blue);
}

// The results are on the scale HSVToRGBFloat expects. HSVToRGB takes bytes from 0 to 255 instead
// and would misread them.
void RGBToHSV(
    uint8_t red, uint8_t green, uint8_t blue, int32_t &hue, uint8_t &saturation, uint8_t &value)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    value = uint8_t(RoundInt(max * 100.0));
    // Black has a maximum of 0 and is handled apart, since the division would have no result.
    saturation = max == 0.0 ? 0 : uint8_t(RoundInt((max - min) / max * 100.0));
    // Tests the rounded percentage, so near greys count as grey: 255, 254, 254 has 0.39 percent,
    // rounds to 0 and reports hue 0. Beyond this point max and min differ, which the divisions
    // below rely on.
    if (saturation == 0) {
        hue = 0;
        return;
    }
    double h;
    // The exact comparison of doubles works because max is a copy of one of the three. On a tie
    // red is preferred to green and green to blue: magenta takes the red branch, gets -1 and so
    // -60 degrees, which becomes 300.
    if (r == max)
        h = (g - b) / (max - min);
    else if (g == max)
        h = (b - r) / (max - min) + 2.0;
    else
        h = (r - g) / (max - min) + 4.0;
    double degrees = h * 60.0;
    if (degrees < 0.0)
        degrees += 360.0;
    // Rounding comes after the shift into the positive range, so 360 can still appear: 255, 0, 1
    // lies at 359.76 degrees.
    hue = RoundInt(degrees);
    // A red a hair towards blue rounds up to a full turn, which is the same hue as 0.
    if (hue >= 360)
        hue -= 360;
}

void HSVToRGBFloat(
    int32_t hue, uint8_t saturation, uint8_t value, float &red, float &green, float &blue)
{
    // Any whole turn is the same hue; percentages beyond 100 would leave the colour cube.
    hue %= 360;
    // The remainder keeps the sign of the hue in C++: -30 stays -30 and becomes 330 here. A
    // negative hue would otherwise give a wrong sector.
    if (hue < 0)
        hue += 360;
    // The type is spelled out because std::min cannot deduce one common type from a uint8_t and an
    // int.
    const double s = std::min<int32_t>(saturation, 100) / 100.0;
    const double v = std::min<int32_t>(value, 100) / 100.0;
    // Integer division; with the hue from 0 to 359 the sector is 0 to 5. Hue 330 gives sector 5
    // and fraction 0.5, so full saturation and value yield red 1, green 0, blue 0.5.
    const int sector = hue / 60;
    const double fraction = hue / 60.0 - sector;
    const auto p = float(v * (1.0 - s));
    const auto q = float(v * (1.0 - s * fraction));
    const auto t = float(v * (1.0 - s * (1.0 - fraction)));
    AssignSector<float>(sector, p, q, t, float(v), red, green, blue);
}

} // namespace opv
