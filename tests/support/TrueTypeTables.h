/*
 * Loads a font file whole in the constructor and decodes single values from its bytes on demand.
 * Accessors ask Table for a table's offset, add the field's fixed offset and read big-endian
 * through U16, S16 or U32. Character queries first go through Glyph, which maps the character to a
 * glyph index, and then look that index up in hmtx, loca or kern. Reads outside the data give 0
 * and a missing table gets an offset far below zero, so an unreadable file yields zeros rather
 * than an error; IsValid is the way to tell the difference.
 */
#pragma once
// A minimal reader of a TrueType file's own tables, so that tests check the font layer against
// the file rather than against Qt: head, hhea, OS/2, hmtx, the Unicode cmap (format 4), the
// Windows names and the glyph boxes of glyf.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <map>

namespace opv::test {

class TrueTypeTables
{
public:
    explicit TrueTypeTables(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            FData = file.readAll();
        // The table count is at byte 4 and the 16-byte directory records start at byte 12, each
        // with its tag at 0, offset at 8 and length at 12. When the file could not be read the
        // count is 0 and FTables stays empty.
        const int count = U16(4);
        for (int i = 0; i < count; ++i) {
            const int record = 12 + 16 * i;
            FTables[FData.mid(record, 4)]
                = {static_cast<int>(U32(record + 8)), static_cast<int>(U32(record + 12))};
        }
    }

    bool IsValid() const { return FTables.count("head") && FTables.count("hmtx"); }

    int UnitsPerEm() const { return U16(Table("head") + 18); }
    int HheaAscender() const { return S16(Table("hhea") + 4); }
    int HheaDescender() const { return S16(Table("hhea") + 6); }
    int HheaLineGap() const { return S16(Table("hhea") + 8); }
    int WinAscent() const { return U16(Table("OS/2") + 74); }
    int WinDescent() const { return U16(Table("OS/2") + 76); }
    int CapHeight() const { return S16(Table("OS/2") + 88); }
    // The embedding permissions; 0 lets documents carry the face.
    int FsType() const { return U16(Table("OS/2") + 8); }

    // A name of the Windows Unicode records (platform 3, encoding 1), in US English; empty
    // without one. 1 family, 2 style, 4 full name, 6 PostScript name.
    QString Name(int nameId) const
    {
        const int name = Table("name");
        const int count = U16(name + 2);
        // The strings lie in a storage area whose start is given relative to the name table; a
        // record holds its string's length in bytes and its offset in that area.
        const int strings = name + U16(name + 4);
        for (int i = 0; i < count; ++i) {
            const int record = name + 6 + 12 * i;
            if (U16(record) != 3 || U16(record + 2) != 1 || U16(record + 4) != 0x409
                || U16(record + 6) != nameId)
                continue;
            const int length = U16(record + 8);
            const int start = strings + U16(record + 10);
            QString text;
            // The text is big-endian UTF-16, so two bytes make one code unit; an odd last byte is
            // left out.
            for (int at = start; at + 1 < start + length; at += 2)
                text += QChar(static_cast<char16_t>(U16(at)));
            return text;
        }
        return {};
    }

    // The box a simple or composite glyph's header gives, in design units.
    struct GlyphBox
    {
        int Contours = 0;
        int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    };
    GlyphBox Box(char16_t c) const
    {
        const int glyph = Glyph(c);
        // This head field selects the loca format: 32-bit byte offsets, or 16-bit values holding
        // half the offset. In the short format glyph 10 has its entry at loca + 20, and a value of
        // 300 there means byte 600 of glyf.
        const bool longOffsets = S16(Table("head") + 50) != 0;
        const int loca = Table("loca");
        const int start
            = longOffsets ? static_cast<int>(U32(loca + 4 * glyph)) : 2 * U16(loca + 2 * glyph);
        const int end = longOffsets ? static_cast<int>(U32(loca + 4 * glyph + 4))
                                    : 2 * U16(loca + 2 * glyph + 2);
        // Equal offsets mean a glyph without an outline, such as a space. A font without loca ends
        // here too, since both reads give 0.
        if (end <= start)
            return {};
        const int at = Table("glyf") + start;
        return {S16(at), S16(at + 2), S16(at + 4), S16(at + 6), S16(at + 8)};
    }

    // Advance width in design units of the glyph the cmap gives for a BMP character.
    int Advance(char16_t c) const
    {
        const int glyph = Glyph(c);
        const int metrics = U16(Table("hhea") + 34);
        const int hmtx = Table("hmtx");
        // Only the first glyphs, as many as hhea counts, have a full 4-byte entry; later ones
        // share the last advance. With 3 entries, glyph 5 reads entry 2 at hmtx + 8.
        return U16(hmtx + 4 * (glyph < metrics ? glyph : metrics - 1));
    }

    // Left side bearing in design units (the glyph's xMin in both outline formats).
    int LeftSideBearing(char16_t c) const
    {
        const int glyph = Glyph(c);
        const int metrics = U16(Table("hhea") + 34);
        const int hmtx = Table("hmtx");
        if (glyph < metrics)
            return S16(hmtx + 4 * glyph + 2);
        // After the full entries come bare 2-byte bearings: with 3 entries, glyph 5 reads at hmtx
        // + 12 + 4.
        return S16(hmtx + 4 * metrics + 2 * (glyph - metrics));
    }

    bool HasTable(const char *tag) const { return FTables.count(QByteArray(tag)) != 0; }

    // The kerning of a character pair from the first horizontal format-0 kern subtable, in
    // design units; 0 without one.
    int Kerning(char16_t left, char16_t right) const
    {
        const int kern = Table("kern");
        if (kern < 0 || U16(kern) != 0 || U16(kern + 2) == 0)
            return 0;
        const int sub = kern + 4;
        // The high byte of the coverage field is the subtable's format.
        if ((U16(sub + 4) >> 8) != 0)
            return 0;
        const int pairs = U16(sub + 6);
        // A pair is stored as two 16-bit glyph indices, so one 32-bit comparison matches both:
        // glyphs 36 and 57 give 0x00240039.
        const uint32_t key = (uint32_t(Glyph(left)) << 16) | uint32_t(Glyph(right));
        for (int i = 0; i < pairs; ++i) {
            const int pair = sub + 14 + 6 * i;
            if (U32(pair) == key)
                return S16(pair + 4);
        }
        return 0;
    }

    int Glyph(char16_t c) const
    {
        const int cmap = Table("cmap");
        const int subtables = U16(cmap + 2);
        for (int i = 0; i < subtables; ++i) {
            const int platform = U16(cmap + 4 + 8 * i);
            const int encoding = U16(cmap + 6 + 8 * i);
            const int offset = cmap + static_cast<int>(U32(cmap + 8 + 8 * i));
            if (platform != 3 || encoding != 1 || U16(offset) != 4)
                continue;
            const int segments = U16(offset + 6) / 2;
            const int ends = offset + 14;
            // The extra 2 skips a padding word between the end codes and the start codes.
            const int starts = ends + 2 * segments + 2;
            const int deltas = starts + 2 * segments;
            const int rangeOffsets = deltas + 2 * segments;
            for (int s = 0; s < segments; ++s) {
                // Segments are sorted by end code, so the first one that ends at or after the
                // character is the only one that can hold it; if it starts later, the character
                // has no glyph.
                if (c > U16(ends + 2 * s))
                    continue;
                const int start = U16(starts + 2 * s);
                if (c < start)
                    return 0;
                const int delta = S16(deltas + 2 * s);
                const int rangeOffset = U16(rangeOffsets + 2 * s);
                // The sum wraps at 16 bits: 0x41 with a delta of -29 gives glyph 36.
                if (rangeOffset == 0)
                    return (c + delta) & 0xFFFF;
                // The range offset counts in bytes from its own place in the array, not from the
                // start of the subtable. A 0 found there means no glyph and must not get the delta
                // added.
                const int glyph = U16(rangeOffsets + 2 * s + rangeOffset + 2 * (c - start));
                return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
            }
        }
        return 0;
    }

private:
    int Table(const char *tag) const
    {
        const auto found = FTables.find(QByteArray(tag));
        // The value is so far below zero that it stays negative after a field offset or a glyph
        // index times 4 is added, which makes U16 return 0.
        return found == FTables.end() ? -1000000 : found->second.first;
    }
    int U16(int offset) const
    {
        if (offset < 0 || offset + 2 > FData.size())
            return 0;
        return (static_cast<uint8_t>(FData[offset]) << 8) | static_cast<uint8_t>(FData[offset + 1]);
    }
    int S16(int offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(int offset) const
    {
        return (static_cast<uint32_t>(U16(offset)) << 16) | static_cast<uint32_t>(U16(offset + 2));
    }

    QByteArray FData;
    std::map<QByteArray, std::pair<int, int>> FTables;
};

inline const char *LiberationSansPath
    = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline const char *LiberationSerifPath
    = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
inline const char *LiberationMonoPath
    = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
// A face with CFF outlines has no loca or glyf table, so Box gives an empty box for it, while the
// cmap and the metrics are read as usual.
inline const char *NimbusSansCffPath = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
inline const char *LiberationSansBoldPath
    = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

} // namespace opv::test
