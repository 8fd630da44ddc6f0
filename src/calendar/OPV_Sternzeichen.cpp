/*
 * Keeps the twelve zodiac signs and their symbol settings in one static store, loads and saves
 * them, finds the sign of a date and draws signs into calendars. The PSternzeichen pointers handed
 * out point into that store, so they stay valid and show later changes. Reading fills a separate
 * value first and replaces the store only after the last item was read without an exception.
 * Drawing a list measures the entries, lets SternzeichenAnordnung place them, and then paints them
 * at those places.
 */
#include "calendar/OPV_Sternzeichen.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_KalenderStuff.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/WingdingsZeichen.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace opv {

namespace {

const char *const Magic = "@DPVSZ@";
// Version 0 ends after the symbol start; version 1 adds label, colour, pattern and visibility of
// the twelve signs.
constexpr int32_t DateiVersion = 1;

struct TStandardZeichen
{
    const char *name;
    uint16_t vonTag, vonMonat, bisTag, bisMonat;
    TColor farbe;
};

// Entry i is the sign that ends in month i + 1, and the ranges follow one another without a gap.
// SternzeichenAm depends on both, so the order must not change.
const TStandardZeichen StandardZeichen[12] = {
    {"Steinbock", 22, 12, 20, 1, 0xF5F5F5}, {"Wassermann", 21, 1, 19, 2, 0xEEEEAF},
    {"Fische", 20, 2, 20, 3, 0xD8BFD8},     {"Widder", 21, 3, 20, 4, 0xD2FAFA},
    {"Stier", 21, 4, 20, 5, 0x8CE6F0},      {"Zwillinge", 21, 5, 21, 6, 0x98FB98},
    {"Krebs", 22, 6, 22, 7, 0xE1E4FF},      {"Löwe", 23, 7, 23, 8, 0xAAE8EE},
    {"Jungfrau", 24, 8, 23, 9, 0xD7EBFA},   {"Waage", 24, 9, 23, 10, 0xE6E0B0},
    {"Skorpion", 24, 10, 22, 11, 0xB9DAFF}, {"Schütze", 23, 11, 21, 12, 0xFAE6E6},
};

QString StandardSymbole()
{
    QString symbols;
    // The position in the string is the sign's index minus one: code 94 stands fourth and so
    // belongs to sign 4, Widder.
    for (const int code : {103, 104, 105, 94, 95, 96, 97, 98, 99, 100, 101, 102})
        symbols += QChar(code);
    return symbols;
}

struct TSternzeichenBestand
{
    std::array<TSternzeichen, 12> FZeichen;
    QString FSchriftart;
    QString FSymbole;
    int32_t FSymbStart = 0;
    // The file was damaged when read; the next write keeps a copy of it first.
    bool FBeschaedigt = false;
};

// Leaves FBeschaedigt alone, so going back to the defaults does not lose the note that the file on
// disk was damaged.
void SetzeStandard(TSternzeichenBestand &b)
{
    for (int i = 0; i < 12; ++i) {
        const TStandardZeichen &s = StandardZeichen[i];
        b.FZeichen[size_t(i)] = TSternzeichen {i + 1,
                                               QString::fromUtf8(s.name),
                                               QString::fromUtf8(s.name),
                                               s.vonTag,
                                               s.vonMonat,
                                               s.bisTag,
                                               s.bisMonat,
                                               s.farbe,
                                               bsSolid,
                                               true};
    }
    b.FSchriftart = QStringLiteral("Wingdings");
    b.FSymbole = StandardSymbole();
    b.FSymbStart = 4;
}

TSternzeichenBestand &Bestand()
{
    // The defaults are filled into a local value, which is why SetzeStandard takes the store as a
    // parameter. Calling Bestand() from inside this initialiser would enter it again before it is
    // finished.
    static TSternzeichenBestand bestand = [] {
        TSternzeichenBestand b;
        SetzeStandard(b);
        return b;
    }();
    return bestand;
}

// What the settings of the file or a print package hold, taken over only when complete.
struct TGeleseneEinstellungen
{
    QString schriftart;
    QString symbole;
    int32_t symbStart = 0;
    bool mitZeichen = false;
    std::array<TSternzeichen, 12> zeichen;
};

TGeleseneEinstellungen LeseEinstellungen(TReader &reader)
{
    TGeleseneEinstellungen read;
    const int32_t version = reader.ReadInteger();
    // A file with a higher version has a layout this reader does not know, so it is refused before
    // anything else is read.
    if (version < 0 || version > DateiVersion)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    read.schriftart = reader.ReadString();
    read.symbole = reader.ReadString();
    read.symbStart = reader.ReadInteger();
    read.mitZeichen = version > 0;
    if (read.mitZeichen) {
        // The stream carries four values per sign. Index, name and dates are not among them and
        // come from the present table.
        read.zeichen = Bestand().FZeichen;
        for (TSternzeichen &sign : read.zeichen)
            LeseSternzeichenDaten(reader, sign);
    }
    return read;
}

void Uebernimm(const TGeleseneEinstellungen &read)
{
    TSternzeichenBestand &b = Bestand();
    b.FSchriftart = read.schriftart;
    b.FSymbole = read.symbole;
    b.FSymbStart = read.symbStart;
    // Settings of version 0 bring no signs; the present ones then stay as they are.
    if (read.mitZeichen)
        b.FZeichen = read.zeichen;
}

// The order must match LeseEinstellungen and LeseSternzeichenDaten, since the values carry no
// names in the stream.
void SchreibeEinstellungen(TWriter &writer)
{
    const TSternzeichenBestand &b = Bestand();
    writer.WriteInteger(DateiVersion);
    writer.WriteString(b.FSchriftart);
    writer.WriteString(b.FSymbole);
    writer.WriteInteger(b.FSymbStart);
    for (const TSternzeichen &sign : b.FZeichen)
        SchreibeSternzeichenDaten(writer, sign);
}

// A file name the options give may only name a file in the data folder.
bool IstBlosserDateiname(const QString &name)
{
    // The names "." and ".." contain no slash and need tests of their own. A refused name is
    // replaced by "Standard" in SternzeichenDateiPfad.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

} // namespace

PSternzeichen Sternzeichen(int index)
{
    if (index < 1 || index > 12)
        RaiseListIndexError(index);
    return &Bestand().FZeichen[size_t(index - 1)];
}

// This and the next two accessors return references into the store, so an assignment through them
// takes effect at once but reaches the file only with SpeichereSternzeichen.
QString &SZSchriftart()
{
    return Bestand().FSchriftart;
}
QString &SZSymbole()
{
    return Bestand().FSymbole;
}
int32_t &SZSymbStart()
{
    return Bestand().FSymbStart;
}

void StandardSternzeichen()
{
    SetzeStandard(Bestand());
}

// Unlike StandardSternzeichen, this also forgets the damage mark.
void FreiSternzeichen()
{
    StandardSternzeichen();
    Bestand().FBeschaedigt = false;
}

PSternzeichen SternzeichenAm(uint16_t day, uint16_t month)
{
    if (month < 1 || month > 12)
        return nullptr;
    // Sign number month is the one that ends in this month, so a later day belongs to the next
    // sign. 20 January gives 1, Steinbock; 21 January gives 2, Wassermann; 22 December lies past
    // the 21st and wraps from 12 to 1.
    PSternzeichen sign = Sternzeichen(month);
    if (day <= sign->szBisTag)
        return sign;
    return Sternzeichen(month == 12 ? 1 : month + 1);
}

// sign is set even when the answer is false: it is then the sign of that day, or null for a month
// outside 1 to 12.
bool IstSternzeichenBeginn(uint16_t day, uint16_t month, PSternzeichen &sign)
{
    sign = SternzeichenAm(day, month);
    return sign && sign->szVonTag == day && sign->szVonMonat == month;
}

void FuelleSternzeichen(TStrings &strings)
{
    strings.Clear();
    // The objects added are pointers into the store, so the list must not free them.
    for (int index = 1; index <= 12; ++index)
        strings.AddObject(Sternzeichen(index)->szName, Sternzeichen(index));
}

void SternzeichenListe(int startMonth, int count, std::vector<PSternzeichen> &list)
{
    list.clear();
    int month = startMonth;
    // Runs count + 1 times, asking for the sign on the first of each month. Start 12 with count 2
    // visits months 12, 1 and 2 and gives Schütze, Steinbock and Wassermann.
    for (int i = 0; i <= count; ++i) {
        if (PSternzeichen sign = SternzeichenAm(1, uint16_t(month)))
            list.push_back(sign);
        month = month >= 12 ? 1 : month + 1;
    }
}

QString SternzeichenDateiPfad()
{
    const QString name = Optionen().SZeichenDatei;
    // No separator is added here, so RootPath has to end with one.
    return Optionen().RootPath + (IstBlosserDateiname(name) ? name : QStringLiteral("Standard"))
        + QStringLiteral(".dpvsz");
}

// True means that the signs themselves were read. A version 0 file answers false although its font
// and symbols were taken over.
bool LadeSternzeichen()
{
    QFile file(SternzeichenDateiPfad());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Separates a foreign or empty file from a damaged one: only a failure after the magic text
    // matched sets the damage mark. In both cases the settings in memory stay unchanged.
    bool magicMatched = false;
    try {
        TReader reader(file, DataStreamBufferSize);
        if (reader.ReadString() != QLatin1String(Magic))
            return false;
        magicMatched = true;
        const TGeleseneEinstellungen read = LeseEinstellungen(reader);
        Uebernimm(read);
        Bestand().FBeschaedigt = false;
        return read.mitZeichen;
    } catch (const Exception &) {
        if (magicMatched)
            Bestand().FBeschaedigt = true;
        return false;
    }
}

void SpeichereSternzeichen()
{
    // Returns before the file is touched, so the damage mark also stays for a later save.
    if (DatenAusDruckdatei())
        return;
    const QString path = SternzeichenDateiPfad();
    SchreibeDatenDatei(path, QFileInfo(path).fileName(), Bestand().FBeschaedigt,
                       [](TWriter &writer) {
                           writer.WriteString(QString::fromLatin1(Magic));
                           SchreibeEinstellungen(writer);
                       });
    // Reached only when writing did not throw; after an exception the mark remains and the next
    // attempt asks for the copy again.
    Bestand().FBeschaedigt = false;
}

// This form starts directly with the version, without the magic text. Read errors pass to the
// caller, and the store is then unchanged.
void LeseSternzeichen(TReader &reader)
{
    Uebernimm(LeseEinstellungen(reader));
}

void SchreibeSternzeichen(TWriter &writer)
{
    SchreibeEinstellungen(writer);
}

void LeseSternzeichenDaten(TReader &reader, TSternzeichen &sign)
{
    // Works on a copy so that an exception halfway leaves the caller's sign as it was.
    TSternzeichen read = sign;
    read.szBezeichnung = reader.ReadString();
    read.szFuellFarbe = reader.ReadInteger();
    const int32_t style = reader.ReadInteger();
    // Checked before the cast, because ZeichenPinsel later computes a hatch style from this value.
    if (style < bsSolid || style > bsDiagCross)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    read.szFuellMuster = TBrushStyle(style);
    read.szAnzeigen = reader.ReadBoolean();
    sign = read;
}

void SchreibeSternzeichenDaten(TWriter &writer, const TSternzeichen &sign)
{
    writer.WriteString(sign.szBezeichnung);
    writer.WriteInteger(sign.szFuellFarbe);
    writer.WriteInteger(int32_t(sign.szFuellMuster));
    writer.WriteBoolean(sign.szAnzeigen);
}

TSZSymbol SternzeichenSymbol(const TSternzeichen &sign)
{
    const QString &symbols = SZSymbole();
    // Symbols for only part of the signs show none for the rest.
    if (sign.szIndex < 1 || sign.szIndex > symbols.size())
        return {SZSchriftart(), QString()};
    const TSymbolGlyphe glyphe
        = SymbolGlyphe(SZSchriftart(), symbols.at(sign.szIndex - 1).unicode());
    return {glyphe.Family, glyphe.Text};
}

std::vector<TSZLage> SternzeichenAnordnung(const std::vector<float> &widths,
                                           float availableWidth,
                                           float availableHeight,
                                           float gap,
                                           float lineHeight,
                                           int hAlign,
                                           int vAlign)
{
    // Fills lines from the left and shifts a line once its width is known. Widths 40, 40, 40 with
    // gap 10 in 100 give x = 0 and 50; the third would reach 130 and starts a new line. Right
    // aligned, the first line is 90 wide and moves by 10, the second by 60.
    std::vector<TSZLage> places(widths.size());
    auto alignLine = [&](size_t from, size_t to, float lineWidth) {
        // Negative when a single entry is wider than the line: 20 too wide and centred, it starts
        // at -10.
        const float free = availableWidth - lineWidth;
        const float shift = hAlign == 1 ? free / 2 : hAlign == 2 ? free : 0;
        for (size_t i = from; i < to; ++i)
            places[i].x += shift;
    };
    float x = 0;
    float y = 0;
    size_t lineStart = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // The test for x != 0 keeps an overlong entry on the line it starts instead of leaving an
        // empty line above it.
        if (x != 0 && x + widths[i] > availableWidth) {
            alignLine(lineStart, i, x);
            y += lineHeight;
            x = 0;
            lineStart = i;
        } else if (x > 0) {
            x += gap;
        }
        places[i] = {x, y, i == lineStart};
        x += widths[i];
    }
    // The loop aligns a line only when the next one begins, so the last line is still open here.
    alignLine(lineStart, widths.size(), x);
    // y is the top of the last line; adding one line height gives the height of the whole block.
    const float free = availableHeight - (y + lineHeight);
    const float down = vAlign == 1 ? free / 2 : vAlign == 2 ? free : 0;
    for (TSZLage &place : places)
        place.y += down;
    return places;
}

namespace {

// No brush for the style without fill: a sign marked so paints nothing.
std::unique_ptr<TGPBrush> ZeichenPinsel(const TSternzeichen &sign)
{
    if (sign.szFuellMuster == bsClear)
        return nullptr;
    // The hatch brush below gets a background with alpha 0, so what was painted before shows
    // between its lines.
    const ARGB colour = ColorToGPColor(sign.szFuellFarbe);
    if (sign.szFuellMuster == bsSolid)
        return std::make_unique<TGPSolidBrush>(colour);
    // The six hatches of the brush styles are the first six hatch styles, in the same order.
    return std::make_unique<TGPHatchBrush>(HatchStyle(sign.szFuellMuster - bsHorizontal), colour,
                                           0x00000000u);
}

} // namespace

void ZeichneSternzeichenFuellung(TMyGraphics &graphics,
                                 const TGPRectF &rect,
                                 uint16_t day,
                                 uint16_t month)
{
    const PSternzeichen sign = SternzeichenAm(day, month);
    if (!sign || !sign->szAnzeigen)
        return;
    // A sign without fill gives a null brush and leaves the rectangle untouched.
    if (const std::unique_ptr<TGPBrush> brush = ZeichenPinsel(*sign))
        graphics.FillRectangle(brush.get(), rect);
}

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
                         const std::vector<PSternzeichen> &list)
{
    // szAnzeigen is not consulted in this function; the caller's list decides which signs appear.
    // The path is optional and collects the boxes and texts at the places where they are drawn.
    if (!font || list.empty())
        return;
    // Measured from a text shaped like the separator, so that a separator added later finds room
    // between two entries.
    const float gap = graphics.TextSize(QStringLiteral("--•--"), font).Width;
    const float boxWidth = graphics.TextSize(QStringLiteral("mm"), font).Width;
    const float lineHeight = graphics.TextSize(QStringLiteral("X"), font).Height;
    TGPFontFamily fontFamily;
    const_cast<TGPFont *>(font)->GetFamily(&fontFamily);
    const float emSize = const_cast<TGPFont *>(font)->GetSize();
    const int32_t style = const_cast<TGPFont *>(font)->GetStyle();

    struct TEintrag
    {
        PSternzeichen sign;
        QString text;
        TSZSymbol symbol;
        std::unique_ptr<TGPFont> symbolFont;
        float symbolWidth = 0;
        float width = 0;
    };
    std::vector<TEintrag> entries;
    std::vector<float> widths;
    for (const PSternzeichen sign : list) {
        TEintrag entry;
        entry.sign = sign;
        if (withLabel)
            entry.text = sign->szBezeichnung;
        if (withDateRange) {
            if (!entry.text.isEmpty())
                entry.text += QLatin1Char(' ');
            entry.text += QStringLiteral("(%1 - %2)")
                              .arg(TagMonatKurzText(sign->szVonTag, sign->szVonMonat, withMonth,
                                                    leadingZeros),
                                   TagMonatKurzText(sign->szBisTag, sign->szBisMonat, withMonth,
                                                    leadingZeros));
        }
        if (withSymbol) {
            entry.symbol = SternzeichenSymbol(*sign);
            if (!entry.symbol.text.isEmpty()) {
                // The blank keeps symbol and text apart. It is added before the text is measured,
                // so the width includes it.
                entry.text.prepend(QLatin1Char(' '));
                entry.symbolFont = std::make_unique<TGPFont>(
                    entry.symbol.family, emSize, style, const_cast<TGPFont *>(font)->GetUnit());
                entry.symbolWidth
                    = graphics.TextSize(entry.symbol.text, entry.symbolFont.get()).Width;
            }
        }
        // The same three parts are drawn below as box, symbol and text; a change to one side must
        // be made on the other, or neighbours overlap.
        entry.width = entry.symbolWidth
            + (entry.text.isEmpty() ? 0 : graphics.TextSize(entry.text, font).Width)
            + (withFillBox ? boxWidth : 0);
        widths.push_back(entry.width);
        entries.push_back(std::move(entry));
    }
    const std::vector<TSZLage> places
        = SternzeichenAnordnung(widths, rect.Width, rect.Height, gap, lineHeight, hAlign, vAlign);
    // Added after the layout because the gap already holds the space. The separator hangs on the
    // preceding entry and is left out where the next one starts a new line.
    if (withSeparators)
        for (size_t i = 1; i < entries.size(); ++i)
            if (!places[i].zeilenAnfang)
                entries[i - 1].text += QStringLiteral("  •  ");

    const TGPSolidBrush textBrush(fontColor);
    for (size_t i = 0; i < entries.size(); ++i) {
        TEintrag &entry = entries[i];
        float x = rect.X + places[i].x;
        const float y = rect.Y + places[i].y;
        if (withFillBox) {
            // The box leaves a sixth of its column free on both sides and a quarter of the line
            // above and below. With boxWidth 12 and lineHeight 16 it starts at x + 2, y + 4 and
            // measures 8 by 8.
            const TGPRectF box {x + boxWidth / 6, y + lineHeight / 4, boxWidth - 2 * boxWidth / 6,
                                lineHeight / 2};
            if (const std::unique_ptr<TGPBrush> brush = ZeichenPinsel(*entry.sign))
                graphics.FillRectangle(brush.get(), box);
            // The outline joins the path even when the sign has no fill, and x moves on as well,
            // so the texts keep the distance that was measured.
            if (path)
                path->AddRectangle(box);
            x += boxWidth;
        }
        if (entry.symbolFont) {
            graphics.DrawString(entry.symbol.text, -1, entry.symbolFont.get(), TGPPointF {x, y},
                                &textBrush);
            if (path) {
                TGPFontFamily symbolFamily;
                entry.symbolFont->GetFamily(&symbolFamily);
                path->AddString(entry.symbol.text, -1, &symbolFamily, style, emSize,
                                TGPPointF {x, y}, nullptr);
            }
            x += entry.symbolWidth;
        }
        if (!entry.text.isEmpty()) {
            graphics.DrawString(entry.text, -1, font, TGPPointF {x, y}, &textBrush);
            if (path)
                path->AddString(entry.text, -1, &fontFamily, style, emSize, TGPPointF {x, y},
                                nullptr);
        }
    }
}

} // namespace opv
