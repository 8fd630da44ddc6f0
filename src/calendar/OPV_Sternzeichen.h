#pragma once
#include "base/Basics.h"
#include "base/Sets.h"
#include "gdiplus/BrushStyles.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace opv {

class TGPFont;
class TGPGraphicsPath;
class TMyGraphics;
class TReader;
class TStrings;
class TWriter;

// One of the twelve zodiac signs with the user's label, fill and visibility.
struct TSternzeichen
{
    int32_t szIndex = 0; // 1 = Steinbock .. 12 = Schütze
    QString szName;
    QString szBezeichnung;
    uint16_t szVonTag = 0;
    uint16_t szVonMonat = 0;
    uint16_t szBisTag = 0;
    uint16_t szBisMonat = 0;
    TColor szFuellFarbe = 0;
    TBrushStyle szFuellMuster = bsSolid;
    bool szAnzeigen = true;
};
using PSternzeichen = TSternzeichen *;

enum TSZAnzObjekt { szaoSymbol, szaoBezeichng, szaoBisDatum, szaoZeitraum };
using TSZAnzeige = TSet<TSZAnzObjekt>;

// The program-wide signs and symbol settings.
PSternzeichen Sternzeichen(int index); // 1..12
QString &SZSchriftart();
QString &SZSymbole();
int32_t &SZSymbStart();

void StandardSternzeichen();
void FreiSternzeichen();

PSternzeichen SternzeichenAm(uint16_t day, uint16_t month);
bool IstSternzeichenBeginn(uint16_t day, uint16_t month, PSternzeichen &sign);
void FuelleSternzeichen(TStrings &strings);
void SternzeichenListe(int startMonth, int count, std::vector<PSternzeichen> &list);

// The settings file in the data folder: the options' "SZeichenDatei" when it is a bare file
// name, else "Standard", with ".dpvsz".
QString SternzeichenDateiPfad();
bool LadeSternzeichen();
void SpeichereSternzeichen();
// The print package form.
void LeseSternzeichen(TReader &reader);
void SchreibeSternzeichen(TWriter &writer);
void LeseSternzeichenDaten(TReader &reader, TSternzeichen &sign);
void SchreibeSternzeichenDaten(TWriter &writer, const TSternzeichen &sign);

// The symbol of a sign as it can be drawn here: a symbol font that does not exist on this system
// is replaced by one that draws the same signs (family and text change, the settings do not).
// Empty text when the symbols hold no character for the sign.
struct TSZSymbol
{
    QString family;
    QString text;
};
TSZSymbol SternzeichenSymbol(const TSternzeichen &sign);

// Places entries of the given widths in lines of the available width, gap apart; alignments
// 0 = left/top, 1 = centre, 2 = right/bottom. Answers each entry's offset from the rectangle's
// top left corner and whether it is the first of its line.
struct TSZLage
{
    float x = 0;
    float y = 0;
    bool zeilenAnfang = false;
};
std::vector<TSZLage> SternzeichenAnordnung(const std::vector<float> &widths,
                                           float availableWidth,
                                           float availableHeight,
                                           float gap,
                                           float lineHeight,
                                           int hAlign,
                                           int vAlign);

void ZeichneSternzeichenFuellung(TMyGraphics &graphics,
                                 const TGPRectF &rect,
                                 uint16_t day,
                                 uint16_t month);
void ZeichneSternzeichen(TMyGraphics &graphics,
                         const TGPFont *font,
                         ARGB fontColor,
                         const TGPRectF &rect,
                         TGPGraphicsPath *path,
                         int vAlign,
                         int hAlign,
                         bool leadingZeros,
                         bool withMonth,
                         bool withSeparators,
                         bool withDateRange,
                         bool withLabel,
                         bool withSymbol,
                         bool withFillBox,
                         const std::vector<PSternzeichen> &list);

} // namespace opv
