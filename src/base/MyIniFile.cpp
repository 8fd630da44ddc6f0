/*
 * Reads ini text into sections and entries that point into one loaded text, finds them through
 * hash indexes and writes the whole back as lines. Loading goes from bytes through single lines to
 * batches that are appended to a section and its index; a later write gives an entry texts of its
 * own. Indexes hold places in the lists, so erasing means building them anew. On top sit typed
 * values, then states of windows and controls, kept under the window's object name, and finally
 * reads and writes of the registry through one shared object.
 */
#include "base/MyIniFile.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "platform/CheckedSaveFile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QHeaderView>
#include <QLocale>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace opv {

namespace {

// Ini files of the program are small; anything far larger is not one of them.
constexpr qint64 MaxIniFileSize = 32 * 1024 * 1024;

// The exact comparison is the quick way out for names spelled alike; the others pay for the
// comparison without case.
bool SameIniName(QAnyStringView a, QAnyStringView b)
{
    return QAnyStringView::equal(a, b) || QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Both halves of the hash: its lower half alone gave one name in four of a file of a million
// keys the hash of another, and each such pair cost a comparison of the names.
uint32_t IniHash32(size_t hash)
{
    // Widening to 64 bits first keeps the shift by 32 defined where size_t has only 32 bits; there
    // the upper half is zero and the hash stays as it is.
    return uint32_t(uint64_t(hash) ^ (uint64_t(hash) >> 32));
}

// Equal names must hash alike whatever their case and form, so the hash runs over the folded
// UTF-16 text, code point by code point as the comparison folds (the Kelvin sign folds to "k").
// Short ASCII names, nearly all of them, are folded into a buffer on the stack. The hash is
// seeded per process, so a file cannot be made of keys that all share one place of the index.
uint32_t IniNameHash(QAnyStringView name)
{
    constexpr qsizetype bufferSize = 64;
    const size_t seed = QHashSeed::globalSeed();
    char16_t buffer[bufferSize];
    // Returns false to send the name to the full folding below: for a UTF-8 view, for more than 64
    // units, and at the first unit outside ASCII. What already stands in the buffer is then not
    // used.
    const auto foldAscii = [&buffer](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            return false;
        } else {
            if (view.size() > bufferSize)
                return false;
            for (qsizetype i = 0; i < view.size(); ++i) {
                const char16_t unit = QChar(view[i]).unicode();
                if (unit >= 0x80)
                    return false;
                // "K" (75) becomes "k" (107), the same unit the full folding gives.
                buffer[i] = unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit;
            }
            return true;
        }
    };
    // Both ways hash UTF-16 text with the same seed, so a name folded here and an equal one folded
    // below get the same hash.
    if (name.visit(foldAscii))
        return IniHash32(qHash(QStringView(buffer, name.size()), seed));
    const QString text = name.toString();
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        // A surrogate pair is joined, so that letters beyond U+FFFF fold too. A half without its
        // partner goes on alone as its own unit.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        character = QChar::toCaseFolded(character);
        if (QChar::requiresSurrogates(character)) {
            folded += QChar(QChar::highSurrogate(character));
            folded += QChar(QChar::lowSurrogate(character));
        } else {
            folded += QChar(char16_t(character));
        }
    }
    return IniHash32(qHash(folded, seed));
}

QString WithoutLineBreaks(QString text)
{
    // CR LF goes first and becomes one space; the two single replacements alone would leave two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Tells whether reading would change the bare value, since ValueFromFile trims it and strips a
// pair of outer quotes. A single quote character has no partner to be stripped with and an empty
// value has nothing to lose, so neither needs quotes.
bool NeedsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    return value.size() >= 2 && value.front() == QLatin1Char('"')
        && value.back() == QLatin1Char('"');
}

// A value of "a" and a line feed becomes "a " and is then quoted, so the space survives the
// trimming on reading. The line break itself does not come back.
QString ValueForFile(const QString &value)
{
    const QString text = WithoutLineBreaks(value);
    return NeedsQuotes(text) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

// Takes off one pair of outer quotes and no more, so a value that had quotes of its own gets them
// back. What stood between the quotes is not trimmed again. The result is a view into the given
// text, not a copy.
template<typename TextView> TextView ValueFromFile(TextView text)
{
    const TextView value = text.trimmed();
    if (value.size() >= 2 && QChar(value.front()) == u'"' && QChar(value.back()) == u'"')
        return value.sliced(1, value.size() - 2);
    return value;
}

// The key and the value of a line whose first "=" is at the given place, as a loaded line is read.
template<typename TextView> TextView IniLineKey(TextView line, qsizetype equals)
{
    return line.first(equals).trimmed();
}

// Cuts at the first "=", so "a=b=c" has the key "a" and the value "b=c". The line must contain
// one, which ParseLine checks before it makes an entry.
template<typename TextView> TextView IniLineValue(TextView line)
{
    return ValueFromFile(line.sliced(line.indexOf(QLatin1Char('=')) + 1));
}

// The first bytes choose the form, and the mark itself is skipped. Left in the text, it would
// stand before the first "[" and keep that section from being recognized.
QString DecodeIniBytes(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return decoder(bytes.sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return decoder(bytes.sliced(2));
    }
    // Without a mark the text is in the ANSI code page, as the writer leaves it: guessing UTF-8
    // from valid byte sequences would misread ANSI text such as "ß“" (DF 93).
    return AnsiToString(bytes.data(), bytes.size());
}

// Bytes of a file together with the memory that holds them. Size counts the bytes really read and
// can be below the block's size when the file was cut short meanwhile. The view lasts only as long
// as the block.
struct TIniFileBytes
{
    TLargeBlock Block;
    qsizetype Size = 0;

    QByteArrayView View() const
    {
        return QByteArrayView(static_cast<const char *>(Block.Data()), Size);
    }
};

// Read straight into the block the loaded text keeps: a 32 MB file is neither copied nor
// touched twice. Read, not mapped: a mapped file cut short by another program would end the
// program at the next access.
TIniFileBytes ReadWholeFile(const QString &fileName, qint64 maxSize)
{
    const auto failure = [&fileName]() {
        return EReadError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.")
                              .arg(QDir::toNativeSeparators(fileName)));
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw failure();
    if (file.size() > maxSize)
        throw EReadError(QStringLiteral("Die Datei „%1“ ist zu groß für eine Einstellungsdatei.")
                             .arg(QDir::toNativeSeparators(fileName)));
    TIniFileBytes bytes;
    const qint64 size = file.size();
    // For an empty file the block still gets one byte of memory, so null data means lack of memory
    // here and not an empty file.
    bytes.Block = TLargeBlock(size_t(size));
    if (!bytes.Block.Data())
        throw std::bad_alloc();
    auto *data = static_cast<char *>(bytes.Block.Data());
    // In pieces: on some virtual machines one read of many megabytes took several times longer.
    constexpr qint64 piece = qint64(1) << 20;
    // A file of 2.5 MB comes in pieces of 1, 1 and 0.5 MB. Each read may bring less than asked
    // for; the loop goes on from what has arrived.
    while (bytes.Size < size) {
        const qint64 read = file.read(data + bytes.Size, std::min(piece, size - bytes.Size));
        if (read < 0)
            throw failure();
        // The file ended before its stated size; what has come so far is kept.
        if (read == 0)
            break;
        bytes.Size += read;
    }
    // A file that grew since its size was taken.
    const QByteArray more = file.readAll();
    // The first block has no room beyond the size it was made for, so both parts are joined in a
    // new one.
    if (!more.isEmpty()) {
        TIniFileBytes whole;
        whole.Block = TLargeBlock(size_t(bytes.Size + more.size()));
        if (!whole.Block.Data())
            throw std::bad_alloc();
        auto *wholeData = static_cast<char *>(whole.Block.Data());
        std::memcpy(wholeData, data, size_t(bytes.Size));
        std::memcpy(wholeData + bytes.Size, more.constData(), size_t(more.size()));
        whole.Size = bytes.Size + more.size();
        return whole;
    }
    return bytes;
}

// Entries keep their places in the loaded text as ints.
void CheckTextSize(qsizetype size)
{
    if (size > std::numeric_limits<int32_t>::max())
        throw std::length_error("TMemIniFile: text too long");
}

} // namespace

// Lets an index work out a key's hash again from its place, which it needs when it grows, as a
// slot keeps only part of the hash. The function refers to the section and reads its entries when
// called, so the section must stay where it is meanwhile. The return type is deduced, so this
// definition has to stand before its first use.
auto TMemIniFile::KeyHashes(const TSection &section) const
{
    return [this, &section](size_t place) {
        return IniNameHash(KeyView(section.Entries[place]));
    };
}

// The same for section names; the list is looked up at each call, so it may have grown since the
// function was made.
auto TMemIniFile::SectionHashes() const
{
    return [this](size_t place) {
        return IniNameHash(View(FSections[place].Name));
    };
}

// An empty name or a file that does not exist gives an object without sections. A file that exists
// but cannot be read, or is too large, throws.
TMemIniFile::TMemIniFile(QString fileName)
    : FFileName(std::move(fileName))
{
    if (!FFileName.isEmpty() && QFileInfo::exists(FFileName)) {
        TIniFileBytes bytes = ReadWholeFile(FFileName, MaxIniFileSize);
        LoadFromBytes(std::move(bytes.Block), bytes.Size);
    }
}

TMemIniFile::~TMemIniFile() = default;

// Without reload only the target of later writing changes and the sections stay. With reload the
// old content goes first, so a read that fails leaves the object empty under the new name.
void TMemIniFile::Rename(const QString &fileName, bool reload)
{
    FFileName = fileName;
    if (reload) {
        Clear();
        if (QFileInfo::exists(fileName)) {
            TIniFileBytes bytes = ReadWholeFile(fileName, MaxIniFileSize);
            LoadFromBytes(std::move(bytes.Block), bytes.Size);
        }
    }
}

// Sections, entries and indexes hold nothing but places in the texts, so all of them go together.
// With FTextIsAscii false, View takes FText as the loaded text.
void TMemIniFile::Clear()
{
    FSections.clear();
    FSectionIndex.Clear();
    FOwnTexts.clear();
    FFreeOwnTexts.clear();
    FText.clear();
    FAsciiText = TLargeBlock();
    FAsciiSize = 0;
    FTextIsAscii = false;
}

void TMemIniFile::LoadFromText(const QString &text)
{
    Clear();
    CheckTextSize(text.size());
    // Set before parsing, because the index compares new keys with earlier ones through KeyView,
    // which looks into this member.
    FText = text;
    ParseText(QStringView(FText));
}

// Text of seven-bit bytes stays as it is, one byte for each character, and the block is taken over
// without a copy. Other text is decoded to UTF-16 first and the block ends with this call. The
// byte marks lie above 7F, so marked files take the decoding way.
void TMemIniFile::LoadFromBytes(TLargeBlock bytes, qsizetype size)
{
    const auto *data = static_cast<const char *>(bytes.Data());
    if (!IsSevenBit(data, size)) {
        LoadFromText(DecodeIniBytes(QByteArrayView(data, size)));
        return;
    }
    Clear();
    CheckTextSize(size);
    // The move hands over the pointer and copies no bytes, so "data" still points into the block
    // that is parsed below.
    FAsciiText = std::move(bytes);
    FAsciiSize = size;
    FTextIsAscii = true;
    ParseText(QLatin1StringView(data, size));
}

template<typename TextView> void TMemIniFile::ParseText(TextView all)
{
    // Lines end in CR LF, LF or CR alone. The text is walked in place and the entries point
    // into it: a 32 MB file has about a million lines.
    const qsizetype size = all.size();
    // Only a guess for reserving memory: a file with CR alone counts as one line and merely goes
    // without the reserve.
    size_t lineCount = 1;
    for (qsizetype i = 0; i < size; ++i)
        lineCount += QChar(all[i]) == u'\n' ? 1 : 0;
    qsizetype next = 0;
    ParseLines(all, lineCount, [&all, size, &next](qsizetype &start, qsizetype &end) {
        if (next >= size)
            return false;
        start = end = next;
        while (end < size && QChar(all[end]) != u'\n' && QChar(all[end]) != u'\r')
            ++end;
        // For "a=1", CR, LF, "b=2" the first line ends at 3 and next becomes 4, then 5 past the
        // LF. Without that second step the LF would come as an empty line of its own.
        next = end + 1;
        if (end < size && QChar(all[end]) == u'\r' && next < size && QChar(all[next]) == u'\n')
            ++next;
        return true;
    });
}

void TMemIniFile::SetStrings(const QStringList &lines)
{
    // The lines become one text the entries point into; each is parsed as a whole, whatever
    // it holds.
    Clear();
    // One more for each line, for the line feed put after it.
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 1;
    CheckTextSize(total);
    FText.reserve(total);
    for (const QString &line : lines) {
        FText += line;
        FText += QLatin1Char('\n');
    }
    qsizetype index = 0;
    qsizetype next = 0;
    ParseLines(QStringView(FText), size_t(lines.size()),
               [&lines, &index, &next](qsizetype &start, qsizetype &end) {
                   if (index >= lines.size())
                       return false;
                   // The lines "[A]" and "k=1" stand in the text at 0 to 3 and 4 to 7; the unit
                   // between them is the line feed.
                   start = next;
                   end = start + lines[index++].size();
                   next = end + 1;
                   return true;
               });
}

// Takes the lines one by one from nextLine, which sets their bounds and returns false at the end,
// and collects their entries in batches. A batch belongs to a single section and goes to
// AppendIfNew when it holds 16 entries, when the section changes and at the end of the text.
template<typename TextView, typename NextLine>
void TMemIniFile::ParseLines(TextView all, size_t lineCount, NextLine nextLine)
{
    // Keys go to the index in small batches whose places in it are fetched ahead: in a file of a
    // million keys nearly every place is a cache miss, and waiting for each in turn cost a third
    // of the load.
    constexpr size_t batchSize = 16;
    TEntry batch[batchSize];
    QAnyStringView keys[batchSize];
    uint32_t hashes[batchSize];
    size_t batched = 0;
    // Large files are one long section in practice: sizing its list and index for every line at
    // once spares growing them step by step.
    constexpr size_t reserveAbove = 1024;
    // The place of the one section that got the large reserve: the first to hold 1024 entries in a
    // text of more than 1024 lines. Later sections grow step by step.
    std::optional<size_t> reserved;
    // Takes a place and not a reference, as a new section header lets FSections grow and may move
    // its elements.
    const auto flush = [&](size_t sectionPlace) {
        TSection &section = FSections[sectionPlace];
        if (!reserved && lineCount > reserveAbove && section.Entries.size() >= reserveAbove) {
            reserved = sectionPlace;
            section.Entries.reserve(lineCount);
            section.KeyIndex.Reserve(lineCount, KeyHashes(section));
        }
        AppendIfNew(section, batch, keys, hashes, batched);
        batched = 0;
    };
    std::optional<size_t> current;
    qsizetype start = 0;
    qsizetype end = 0;
    while (nextLine(start, end)) {
        const std::optional<size_t> before = current;
        TextView key;
        const std::optional<TEntry> entry = ParseLine(current, all, start, end, key);
        // A header has just changed the section, but the waiting keys stood before it and belong
        // to the former one. Waiting keys exist only after a section was current, so "before" has
        // a value here.
        if (current != before && batched > 0)
            flush(*before);
        if (!entry)
            continue;
        keys[batched] = key;
        // The hash is worked out once, used for fetching ahead and then passed on with the batch.
        hashes[batched] = IniNameHash(key);
        FSections[*current].KeyIndex.Prefetch(hashes[batched]);
        batch[batched] = *entry;
        if (++batched == batchSize)
            flush(*current);
    }
    if (batched > 0)
        flush(*current);
    // The reserve was for every line. With 4000 lines, a section that ended with 1500 entries asks
    // to give the spare room back, while one with 2500 keeps it.
    if (reserved && FSections[*reserved].Entries.size() < lineCount / 2)
        FSections[*reserved].Entries.shrink_to_fit();
}

// Gives an entry only for a line with "=" inside a section. A header moves "current" to the
// section of that name, found or newly made, so two parts of a file with one name become one
// section. Lines that begin with ";" are dropped and do not come back when the file is written.
template<typename TextView>
std::optional<TMemIniFile::TEntry> TMemIniFile::ParseLine(
    std::optional<size_t> &current, TextView all, qsizetype start, qsizetype end, TextView &key)
{
    const TextView line = all.sliced(start, end - start).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
        return std::nullopt;
    // The loaded text is no longer than an int holds.
    const auto placeOf = [&all](TextView part) {
        // An empty view need not point into the text, so it gets a fixed place instead of a
        // difference of pointers.
        return part.isEmpty() ? TIniText {0, 0}
                              : TIniText {int32_t(part.data() - all.data()), int32_t(part.size())};
    };
    // Tested before the "=": "[a=b]" is a section, while "[a]=1" ends in another character and
    // becomes the key "[a]".
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
        const TextView name = line.sliced(1, line.size() - 2).trimmed();
        current = SectionFor(name, placeOf(name));
        return std::nullopt;
    }
    // Lines before the first section and lines without "=" carry no value.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (!current || equals < 0)
        return std::nullopt;
    key = IniLineKey(line, equals);
    // The entry keeps the whole trimmed line as one pair of ints; KeyView and ValueView cut it at
    // the first "=" each time they are asked.
    const TIniText place = placeOf(line);
    return TEntry {place.Start, place.Length};
}

// Builds the lines from sections and entries, not from the loaded text, so spaces around "=" and
// duplicate keys are gone. Line breaks in names become spaces, since a break would split the line
// on the next reading.
QStringList TMemIniFile::GetStrings() const
{
    QStringList lines;
    for (const TSection &section : FSections) {
        lines += QLatin1Char('[') + WithoutLineBreaks(Text(section.Name)) + QLatin1Char(']');
        for (const TEntry &entry : section.Entries)
            lines += WithoutLineBreaks(KeyView(entry).toString()) + QLatin1Char('=')
                + ValueForFile(ValueView(entry).toString());
        lines += QString();
    }
    return lines;
}

QByteArray TMemIniFile::FileContent() const
{
    QString text;
    for (const QString &line : GetStrings())
        text += line + QLatin1String("\r\n");
    const QByteArray ansi = StringToAnsi(text);
    // Text goes to ANSI and back for the test: a character the code page lacks would come back as
    // another one or be lost. Such text is written as UTF-8 with its mark, by which DecodeIniBytes
    // knows it again.
    if (AnsiToString(ansi) == text)
        return ansi;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TMemIniFile::UpdateFile()
{
    QString grund;
    if (!TryUpdateFile(grund))
        throw EWriteError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.\nGrund: %2")
                              .arg(QDir::toNativeSeparators(FFileName), grund));
}

bool TMemIniFile::TryUpdateFile(QString &reason)
{
    const QByteArray content = FileContent();
    // A file that already says the same is left alone: writing it safely waits for the disk, and
    // the program ends with options that mostly did not change.
    QFile existing(FFileName);
    // The sizes are compared first, so a file of another length is not read at all.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == content.size()
        && existing.readAll() == content)
        return true;
    // Closed before saving, as on Windows an open file can stand in the way of its replacement.
    existing.close();
    const QString folder = QFileInfo(FFileName).absolutePath();
    QDir().mkpath(folder);
    return SaveFileChecked(FFileName, content, &reason);
}

// Starts at the slot given by the lower bits of the hash and goes on, round the end, to the next
// ones. A slot holds the place plus one in its lower bits and the rest of the hash above them.
// Names are compared only where that rest agrees, which spares most comparisons of different
// names.
template<typename NameAt>
std::optional<size_t>
TMemIniFile::TNameIndex::Find(QAnyStringView name, uint32_t hash, NameAt nameAt) const
{
    if (Capacity == 0)
        return std::nullopt;
    const uint32_t mask = uint32_t(Capacity - 1);
    const uint32_t *slotData = SlotData();
    // Ends at an empty slot: the index is never more than three quarters full.
    for (uint32_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t slot = slotData[i];
        // Zero can mark an empty slot because the places are stored plus one.
        if (slot == 0)
            return std::nullopt;
        const size_t place = (slot & mask) - 1;
        if ((slot & ~mask) == (hash & ~mask) && SameIniName(nameAt(place), name))
            return place;
    }
}

// Does not look for an equal name; callers do that before. The new place need not exist in the
// list yet: growing asks hashAt only for places already in the index, and the new one goes in with
// the hash given.
template<typename HashAt>
void TMemIniFile::TNameIndex::Insert(uint32_t hash, size_t place, HashAt hashAt)
{
    // With 16 slots 12 names fit; the 13th asks for room for 16, which takes 32 slots. An index
    // without slots starts with 16.
    if ((Count + 1) * 4 > Capacity * 3)
        Reserve(std::max<size_t>(Count + 1, Capacity), hashAt);
    Place(hash, place);
    ++Count;
}

// Needs at least one empty slot, or the search for it would not end; Insert and Reserve see to
// that. With 16 slots, hash 0x53 and place 4, the search starts at slot 3 and stores 0x50 | 5 =
// 0x55.
void TMemIniFile::TNameIndex::Place(uint32_t hash, size_t place)
{
    const uint32_t mask = uint32_t(Capacity - 1);
    uint32_t *slotData = SlotData();
    uint32_t i = hash & mask;
    while (slotData[i] != 0)
        i = (i + 1) & mask;
    slotData[i] = (hash & ~mask) | uint32_t(place + 1);
}

void TMemIniFile::TNameIndex::Prefetch(uint32_t hash) const
{
    // Without slots there is nothing to fetch. If the index grows before the key is inserted, the
    // fetched line was merely fetched in vain.
    if (Capacity > 0)
        __builtin_prefetch(SlotData() + (hash & (Capacity - 1)));
}

template<typename HashAt> void TMemIniFile::TNameIndex::Reserve(size_t count, HashAt hashAt)
{
    // The places plus one must fit below the capacity's bits.
    constexpr size_t largest = size_t(1) << 31;
    // Doubles until three quarters of the slots hold the count: for 1000 names 1024 slots give
    // only 768, so it takes 2048.
    size_t capacity = 16;
    while (capacity / 4 * 3 < count && capacity < largest)
        capacity *= 2;
    if (capacity / 4 * 3 < count)
        throw std::length_error("TMemIniFile::TNameIndex::Reserve");
    // The index does not shrink here; a smaller wish changes nothing.
    if (capacity <= Capacity)
        return;
    // The new block is obtained before anything changes, so a lack of memory leaves the old index
    // usable.
    TLargeBlock fresh(capacity * sizeof(uint32_t));
    if (!fresh.Data())
        throw std::bad_alloc();
    // Zero means an empty slot, so heap memory must be cleared; mapped memory comes cleared, and
    // clearing it again would cost time.
    if (!TLargeBlock::ComesZeroed(fresh.Size()))
        std::memset(fresh.Data(), 0, fresh.Size());
    // Slots and capacity are exchanged before the loop, because Place works on the members and
    // must fill the new block.
    const TLargeBlock old = std::exchange(Slots, std::move(fresh));
    const size_t oldCapacity = std::exchange(Capacity, capacity);
    const auto *oldSlotData = static_cast<const uint32_t *>(old.Data());
    const uint32_t oldMask = uint32_t(oldCapacity - 1);
    for (size_t i = 0; i < oldCapacity; ++i) {
        if (oldSlotData[i] == 0)
            continue;
        // The place is read under the old mask. The hash has to be worked out anew, as its lower
        // bits gave way to the place in the slot.
        const size_t place = (oldSlotData[i] & oldMask) - 1;
        Place(hashAt(place), place);
    }
}

void TMemIniFile::TNameIndex::Clear()
{
    Slots = TLargeBlock();
    Capacity = 0;
    Count = 0;
}

// A text lies in one of three stores: the own texts, the loaded bytes or the loaded UTF-16 text.
// The view points into that store and must not be used once the store has changed.
QAnyStringView TMemIniFile::View(const TIniText &text) const
{
    if (text.Length == TIniText::OwnText)
        return FOwnTexts[size_t(text.Start)];
    if (FTextIsAscii)
        return QLatin1StringView(static_cast<const char *>(FAsciiText.Data()) + text.Start,
                                 text.Length);
    return QStringView(FText).sliced(text.Start, text.Length);
}

// For an own entry Start is the place of the key among the own texts; for a loaded one it is where
// the line begins.
QAnyStringView TMemIniFile::KeyView(const TEntry &entry) const
{
    if (entry.IsOwn())
        return FOwnTexts[size_t(entry.Start)];
    return View(TIniText {entry.Start, entry.Length}).visit([](auto line) -> QAnyStringView {
        // View gives no UTF-8, but visit compiles the function for every kind of view, so this
        // kind needs a branch too.
        if constexpr (std::is_same_v<decltype(line), QUtf8StringView>)
            return {};
        else
            return IniLineKey(line, line.indexOf(QLatin1Char('=')));
    });
}

QAnyStringView TMemIniFile::ValueView(const TEntry &entry) const
{
    if (entry.IsOwn())
        return FOwnTexts[entry.OwnValue()];
    return View(TIniText {entry.Start, entry.Length}).visit([](auto line) -> QAnyStringView {
        if constexpr (std::is_same_v<decltype(line), QUtf8StringView>)
            return {};
        else
            return IniLineValue(line);
    });
}

QString TMemIniFile::Text(const TIniText &text) const
{
    // An own text is handed out as a QString that shares its data; going through the view would
    // copy it.
    if (text.Length == TIniText::OwnText)
        return FOwnTexts[size_t(text.Start)];
    return View(text).toString();
}

// Stores a text and gives its place, using a freed place first, so that repeated deleting and
// writing does not lengthen the list.
TMemIniFile::TIniText TMemIniFile::OwnCopy(const QString &text)
{
    if (FFreeOwnTexts.empty()) {
        if (FOwnTexts.size() >= size_t(std::numeric_limits<int32_t>::max()))
            throw std::length_error("TMemIniFile::OwnCopy");
        FOwnTexts.push_back(text);
        return TIniText {int32_t(FOwnTexts.size() - 1), TIniText::OwnText};
    }
    const size_t place = FFreeOwnTexts.back();
    FFreeOwnTexts.pop_back();
    FOwnTexts[place] = text;
    return TIniText {int32_t(place), TIniText::OwnText};
}

// Key and value get two places, but the entry has only two ints. The value's place is therefore
// kept as a negative length: place 0 as -2, place 5 as -7. Lines of the loaded text have lengths
// from 0 up, so the two kinds do not mix.
TMemIniFile::TEntry TMemIniFile::OwnEntry(const QString &key, const QString &value)
{
    const TIniText ownKey = OwnCopy(key);
    const TIniText ownValue = OwnCopy(value);
    // Keeps -2 minus the place within 32 bits: the largest place allowed, 2147483645, gives
    // -2147483647.
    if (ownValue.Start > std::numeric_limits<int32_t>::max() - 2)
        throw std::length_error("TMemIniFile::OwnEntry");
    return TEntry {ownKey.Start, -2 - ownValue.Start};
}

void TMemIniFile::ReleaseEntry(const TEntry &entry)
{
    // An entry of the loaded text owns nothing; its line just stays there unused.
    if (!entry.IsOwn())
        return;
    Release(TIniText {entry.Start, TIniText::OwnText});
    Release(TIniText {int32_t(entry.OwnValue()), TIniText::OwnText});
}

void TMemIniFile::Release(const TIniText &text)
{
    if (text.Length != TIniText::OwnText)
        return;
    // The text is emptied at once to give back its memory, but its place stays in the list: taking
    // it out would shift the places other entries refer to.
    FOwnTexts[size_t(text.Start)] = QString();
    FFreeOwnTexts.push_back(size_t(text.Start));
}

std::optional<size_t> TMemIniFile::FindKey(const TSection &section, QAnyStringView key) const
{
    return section.KeyIndex.Find(key, IniNameHash(key),
                                 [&](size_t place) { return KeyView(section.Entries[place]); });
}

std::optional<size_t> TMemIniFile::FindSection(QAnyStringView section) const
{
    return FSectionIndex.Find(section, IniNameHash(section),
                              [this](size_t place) { return View(FSections[place].Name); });
}

// The first of several equal keys wins: after "a=1" and "A=2" reading gives 1. This holds within a
// batch too, as each key is in the index before the next is looked up.
void TMemIniFile::AppendIfNew(TSection &section,
                              const TEntry *entries,
                              const QAnyStringView *keys,
                              const uint32_t *hashes,
                              size_t count)
{
    const auto keyAt = [&](size_t place) {
        return KeyView(section.Entries[place]);
    };
    for (size_t i = 0; i < count; ++i) {
        if (section.KeyIndex.Find(keys[i], hashes[i], keyAt))
            continue;
        // The size of the list is the place the entry gets with the push right after; the two
        // steps belong together.
        section.KeyIndex.Insert(hashes[i], section.Entries.size(), KeyHashes(section));
        section.Entries.push_back(entries[i]);
    }
}

// Needed after entries were removed, since the later ones moved up: without entry 1, the former
// entry 2 has place 1, while the index would still say 2.
void TMemIniFile::RebuildKeyIndex(TSection &section)
{
    section.KeyIndex.Clear();
    const auto hashAt = KeyHashes(section);
    section.KeyIndex.Reserve(section.Entries.size(), hashAt);
    for (size_t i = 0; i < section.Entries.size(); ++i)
        section.KeyIndex.Insert(hashAt(i), i, hashAt);
}

void TMemIniFile::RebuildSectionIndex()
{
    FSectionIndex.Clear();
    const auto hashAt = SectionHashes();
    // Room for all names first, so that the index does not grow in the loop.
    FSectionIndex.Reserve(FSections.size(), hashAt);
    for (size_t i = 0; i < FSections.size(); ++i)
        FSectionIndex.Insert(hashAt(i), i, hashAt);
}

// Finds the section or appends an empty one. The name given as TIniText must be the same text as
// the view, because later searches read it from there.
size_t TMemIniFile::SectionFor(QAnyStringView section, const TIniText &name)
{
    if (const auto found = FindSection(section))
        return *found;
    FSectionIndex.Insert(IniNameHash(section), FSections.size(), SectionHashes());
    FSections.push_back(TSection {name, {}, {}});
    return FSections.size() - 1;
}

// Searches before it copies, so that a section already known does not take up a place among the
// own texts.
size_t TMemIniFile::SectionFor(const QString &section)
{
    if (const auto found = FindSection(section))
        return *found;
    return SectionFor(section, OwnCopy(section));
}

// Null when the section or the key is missing. The pointer goes into the section's list and holds
// only until sections or entries are added or removed.
const TMemIniFile::TEntry *TMemIniFile::FindEntry(const QString &section, const QString &key) const
{
    const auto sectionPlace = FindSection(section);
    if (!sectionPlace)
        return nullptr;
    const TSection &found = FSections[*sectionPlace];
    const auto entryPlace = FindKey(found, key);
    return entryPlace ? &found.Entries[*entryPlace] : nullptr;
}

bool TMemIniFile::SectionExists(const QString &section) const
{
    return FindSection(section).has_value();
}

bool TMemIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindEntry(section, key) != nullptr;
}

// The default stands in for a missing key only; a key with nothing after its "=" gives an empty
// string.
QString TMemIniFile::ReadString(const QString &section,
                                const QString &key,
                                const QString &defaultValue) const
{
    const TEntry *entry = FindEntry(section, key);
    return entry ? ValueView(*entry).toString() : defaultValue;
}

void TMemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const size_t sectionPlace = SectionFor(section);
    if (const auto found = FindKey(FSections[sectionPlace], key)) {
        TEntry &entry = FSections[sectionPlace].Entries[*found];
        // Only the value of an own entry is exchanged. A loaded one cannot change within the text,
        // so it gets texts of its own, with the key spelled as in the file. Either way it keeps
        // its place, and the index stays right.
        if (entry.IsOwn())
            FOwnTexts[entry.OwnValue()] = value;
        else
            entry = OwnEntry(KeyView(entry).toString(), value);
        return;
    }
    // The value is stored as given; line breaks and quotes are dealt with only when the lines for
    // the file are made.
    const TEntry own = OwnEntry(key, value);
    TSection &target = FSections[sectionPlace];
    target.KeyIndex.Insert(IniNameHash(key), target.Entries.size(), KeyHashes(target));
    target.Entries.push_back(own);
}

int32_t
TMemIniFile::ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1Char('$'))
        || text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // Read unsigned and then taken as the same 32 bits, so "$FFFFFFFF" gives -1 and "0x10"
        // gives 16.
        const uint32_t value = text.mid(text.startsWith(QLatin1Char('$')) ? 1 : 2).toUInt(&ok, 16);
        return ok ? static_cast<int32_t>(value) : defaultValue;
    }
    // The whole text must be a number that fits: "12 px" and "3000000000" both give the default,
    // as does an empty value.
    const int32_t value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void TMemIniFile::WriteInteger(const QString &section, const QString &key, int32_t value)
{
    WriteString(section, key, QString::number(value));
}

// Every number but 0 counts as true. A word such as "true" is no number and gives the default.
bool TMemIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TMemIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    QLocale locale;
    // Where the dot groups thousands, "1.234" would otherwise be read as 1234; rejected, it gives
    // the default. The decimal sign is that of the default locale, in reading and in writing.
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(ReadString(section, key, QString()).trimmed(), &ok);
    return ok ? value : defaultValue;
}

void TMemIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen digits hide the rounding of binary fractions: the sum of 0.1 and 0.2 is written as
    // 0.3. The last bits of a number may therefore not come back.
    WriteString(section, key, locale.toString(value, 'g', 15));
}

QByteArray TMemIniFile::ReadBinary(const QString &section, const QString &key) const
{
    const QByteArray hex = ReadString(section, key, QString()).toLatin1();
    if (hex.size() % 2 != 0)
        return {};
    // Checked here because fromHex skips characters that are not hex digits and would give shifted
    // data. An empty result can mean a missing key, a damaged value or an empty one.
    for (const char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(hex);
}

void TMemIniFile::WriteBinary(const QString &section, const QString &key, const QByteArray &value)
{
    WriteString(section, key, QString::fromLatin1(value.toHex().toUpper()));
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    for (const TSection &section : FSections)
        names += Text(section.Name);
    return names;
}

QStringList TMemIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const auto found = FindSection(section)) {
        for (const TEntry &entry : FSections[*found].Entries)
            keys += KeyView(entry).toString();
    }
    return keys;
}

QStringList TMemIniFile::ReadSectionValues(const QString &section) const
{
    QStringList lines;
    if (const auto found = FindSection(section)) {
        for (const TEntry &entry : FSections[*found].Entries)
            lines += KeyView(entry).toString() + QLatin1Char('=') + ValueView(entry).toString();
    }
    return lines;
}

void TMemIniFile::EraseSection(const QString &section)
{
    std::erase_if(FSections, [&](const TSection &candidate) {
        if (!SameIniName(View(candidate.Name), section))
            return false;
        // The texts are given back while the section still tells their places, and only after its
        // name was compared, since releasing empties the name.
        Release(candidate.Name);
        for (const TEntry &entry : candidate.Entries)
            ReleaseEntry(entry);
        return true;
    });
    // The sections behind the erased one have moved up, so their places in the index are out of
    // date.
    RebuildSectionIndex();
}

void TMemIniFile::DeleteKey(const QString &section, const QString &key)
{
    const auto found = FindSection(section);
    if (!found)
        return;
    TSection &target = FSections[*found];
    const size_t removed = std::erase_if(target.Entries, [&](const TEntry &entry) {
        // Compared before the release, which empties an own key.
        if (!SameIniName(KeyView(entry), key))
            return false;
        ReleaseEntry(entry);
        return true;
    });
    if (removed > 0)
        RebuildKeyIndex(target);
}

// --- TMyMemIniFile ---

std::unique_ptr<TMyMemIniFile> TMyMemIniFile::CreateFromWideStringFile(const QString &fileName)
{
    // The file is read here and its bytes are put together by hand, as this form accepts only
    // UTF-16 with the mark FF FE.
    const TIniFileBytes file = ReadWholeFile(fileName, MaxIniFileSize);
    const QByteArrayView bytes = file.View();
    if (!bytes.startsWith("\xFF\xFE"))
        throw EReadError(QStringLiteral("Die Datei „%1“ ist keine Unicode-Textdatei (UTF-16).")
                             .arg(QDir::toNativeSeparators(fileName)));
    // Made without a name, so that the constructor does not read the file a second time. The name
    // is set once the text is in.
    auto result = std::make_unique<TMyMemIniFile>(QString());
    // An odd last byte is no character and is left out.
    const qsizetype characters = (bytes.size() - 2) / 2;
    QString text(characters, Qt::Uninitialized);
    for (qsizetype i = 0; i < characters; ++i) {
        // Taken as unsigned bytes, since a signed char above 7F would spread its sign over the
        // other half. 41 00 gives U+0041 whatever the byte order of the machine.
        const auto low = static_cast<uint8_t>(bytes.at(2 + 2 * i));
        const auto high = static_cast<uint8_t>(bytes.at(3 + 2 * i));
        text[i] = QChar(static_cast<char16_t>(low | (high << 8)));
    }
    result->LoadFromText(text);
    result->Rename(fileName, false);
    return result;
}

int32_t TMyMemIniFile::GetDataSize(const QString &section, const QString &key) const
{
    return static_cast<int32_t>(ReadBinary(section, key).size());
}

bool TMyMemIniFile::ReadData(const QString &section,
                             const QString &key,
                             void *buffer,
                             int32_t size) const
{
    const QByteArray data = ReadBinary(section, key);
    // The size must match exactly; otherwise the buffer is left as it was.
    if (size <= 0 || data.size() != size)
        return false;
    std::memcpy(buffer, data.constData(), static_cast<size_t>(size));
    return true;
}

void TMyMemIniFile::WriteData(const QString &section,
                              const QString &key,
                              const void *buffer,
                              int32_t size)
{
    WriteBinary(section, key,
                QByteArray(static_cast<const char *>(buffer), std::max<int32_t>(size, 0)));
}

void TMyMemIniFile::ReadFont(const QString &section,
                             QFont &font,
                             int32_t &color,
                             int32_t defaultSize) const
{
    font.setFamily(ReadString(section, QStringLiteral("Name"), QStringLiteral("Arial")));
    const int32_t size = ReadInteger(section, QStringLiteral("Size"), defaultSize);
    // A font measured in pixels has the point size -1 and WriteFont stores that; reading it back
    // leaves the size of the font as it is.
    if (size > 0)
        font.setPointSize(size);
    // One bit for each style, as WriteFont sets them: 5 is bold and underlined.
    const int32_t style = ReadInteger(section, QStringLiteral("Style"), 0);
    font.setBold((style & 1) != 0);
    font.setItalic((style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    font.setStrikeOut((style & 8) != 0);
    color = ReadInteger(section, QStringLiteral("Color"), 0);
}

void TMyMemIniFile::WriteFont(const QString &section, const QFont &font, int32_t color)
{
    WriteString(section, QStringLiteral("Name"), font.family());
    WriteInteger(section, QStringLiteral("Size"), font.pointSize());
    const int32_t style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0)
        | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    WriteInteger(section, QStringLiteral("Style"), style);
    WriteInteger(section, QStringLiteral("Color"), color);
}

namespace {

// Four bytes must lie at the offset; the callers check the block's length first. Going from the
// last byte to the first, 01 02 00 00 gives 2 * 256 + 1 = 513.
int32_t LittleEndianInt(const QByteArray &bytes, qsizetype offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes.at(offset + i));
    return static_cast<int32_t>(value);
}

void AppendLittleEndianInt(QByteArray &bytes, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

} // namespace

void TMyMemIniFile::ReadListAsIntegers(const QString &section,
                                       const QString &key,
                                       QList<int32_t> &list) const
{
    // Emptied first, so a missing or damaged block leaves an empty list and not the old one.
    list.clear();
    const QByteArray block = ReadBinary(section, key);
    if (block.size() < 4)
        return;
    const int32_t count = LittleEndianInt(block, 0);
    // The count must agree with the block; a count alone allocates nothing.
    if (count < 0 || block.size() != 4 + static_cast<qsizetype>(count) * 4)
        return;
    list.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        list.append(LittleEndianInt(block, 4 + 4 * static_cast<qsizetype>(i)));
}

void TMyMemIniFile::WriteListAsIntegers(const QString &section,
                                        const QString &key,
                                        const QList<int32_t> &list)
{
    // The count, then the values, four bytes each: two values make 12 bytes and 24 hex digits in
    // the file.
    QByteArray block;
    AppendLittleEndianInt(block, static_cast<int32_t>(list.size()));
    for (const int32_t value : list)
        AppendLittleEndianInt(block, value);
    WriteBinary(section, key, block);
}

namespace {

using TIntReader = std::function<int32_t(const QString &key, int32_t defaultValue)>;

// Shared by the ini file and the registry, which differ only in the reader they pass. A stored
// place below 0 is treated like a missing one: the form is centred on the primary screen with its
// present size, and the stored size and state are not used.
void ApplyFormState(QWidget &form, const TIntReader &read)
{
    const int32_t state = read(QStringLiteral("WinState"), 0);
    const int32_t left = read(QStringLiteral("WinLeft"), -1);
    const int32_t top = read(QStringLiteral("WinTop"), -1);
    const int32_t height = read(QStringLiteral("WinHeight"), form.height());
    const int32_t width = read(QStringLiteral("WinWidth"), form.width());
    if (left < 0 || top < 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect desktop = screen->availableGeometry();
            // Cut to the desktop before centring, which then works out the margins from the final
            // size: 800 on a desktop 1920 wide starts at 560.
            form.resize(form.size().boundedTo(desktop.size()));
            form.move(desktop.left() + (desktop.width() - form.width()) / 2,
                      desktop.top() + (desktop.height() - form.height()) / 2);
        }
        return;
    }
    // The place is set before the state, so that a maximized window has it to return to.
    form.setGeometry(left, top, std::max(width, 1), std::max(height, 1));
    // Screens change between runs: a place on none of them would leave the window unreachable.
    FitFormOnScreen(form);
    // A form that was minimized comes back in the normal state.
    form.setWindowState(state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

} // namespace

void TMyMemIniFile::ReadFormState(QWidget &form) const
{
    const QString section = form.objectName();
    ApplyFormState(form, [&](const QString &key, int32_t defaultValue) {
        return ReadInteger(section, key, defaultValue);
    });
}

void TMyMemIniFile::WriteFormState(const QWidget &form)
{
    const QString section = form.objectName();
    const int32_t state = form.isMinimized() ? 1 : form.isMaximized() ? 2 : 0;
    // A minimized or maximized window is stored with the bounds it has in the normal state, or it
    // would later come back with those of the whole screen.
    const QRect bounds = state == 0 ? form.geometry() : form.normalGeometry();
    WriteInteger(section, QStringLiteral("WinState"), state);
    WriteInteger(section, QStringLiteral("WinLeft"), bounds.left());
    WriteInteger(section, QStringLiteral("WinTop"), bounds.top());
    WriteInteger(section, QStringLiteral("WinHeight"), bounds.height());
    WriteInteger(section, QStringLiteral("WinWidth"), bounds.width());
}

// Controls are stored in the section of their window, with their own object name as the key. Two
// controls of one window with the same object name would therefore share one value.
QString OwnerSection(const QWidget &control)
{
    return control.window()->objectName();
}

bool TMyMemIniFile::ReadCheckBox(QAbstractButton &box, bool defaultValue) const
{
    const bool checked = ReadBool(OwnerSection(box), box.objectName(), defaultValue);
    box.setChecked(checked);
    return checked;
}

void TMyMemIniFile::WriteCheckBox(const QAbstractButton &box)
{
    WriteBool(OwnerSection(box), box.objectName(), box.isChecked());
}

bool TMyMemIniFile::ReadRadioButton(QAbstractButton &button, bool defaultValue) const
{
    return ReadCheckBox(button, defaultValue);
}

void TMyMemIniFile::WriteRadioButton(const QAbstractButton &button)
{
    WriteCheckBox(button);
}

void TMyMemIniFile::ReadComboBox(QComboBox &box, const QString &defaultValue) const
{
    const QString text = ReadString(OwnerSection(box), box.objectName(), defaultValue);
    // Free text goes into an editable box as it is. In a fixed list it is looked up without regard
    // to case, and a text no longer in the list leaves nothing selected.
    if (box.isEditable())
        box.setEditText(text);
    else
        box.setCurrentIndex(box.findText(text, Qt::MatchFixedString));
}

void TMyMemIniFile::WriteComboBox(const QComboBox &box)
{
    WriteString(OwnerSection(box), box.objectName(), box.currentText());
}

void TMyMemIniFile::ReadPageControl(QTabWidget &pages, int32_t defaultIndex) const
{
    const int32_t index = ReadInteger(OwnerSection(pages), pages.objectName(), defaultIndex);
    // A stored page that no longer exists gives way to the default page.
    pages.setCurrentIndex(index >= 0 && index < pages.count() ? index : defaultIndex);
}

void TMyMemIniFile::WritePageControl(const QTabWidget &pages)
{
    WriteInteger(OwnerSection(pages), pages.objectName(), pages.currentIndex());
}

void TMyMemIniFile::ReadTabControl(QTabBar &tabs, int32_t defaultIndex) const
{
    // QTabBar ignores an index it does not have, so the present tab then stays.
    tabs.setCurrentIndex(ReadInteger(OwnerSection(tabs), tabs.objectName(), defaultIndex));
}

void TMyMemIniFile::WriteTabControl(const QTabBar &tabs)
{
    WriteInteger(OwnerSection(tabs), tabs.objectName(), tabs.currentIndex());
}

void TMyMemIniFile::ReadTrackBar(QSlider &bar, int32_t defaultPosition) const
{
    // QSlider cuts the value to its range, so the range has to be set before this call.
    bar.setValue(ReadInteger(OwnerSection(bar), bar.objectName(), defaultPosition));
}

void TMyMemIniFile::WriteTrackBar(const QSlider &bar)
{
    WriteInteger(OwnerSection(bar), bar.objectName(), bar.value());
}

// The block holds the column count, a width for each column and, optionally, the sort column and
// its direction: 16 or 24 bytes for three columns. A block of any other length is ignored, and
// view, sortColumn and inverse stay as they were.
void TMyMemIniFile::ReadListView(QTreeView &view, int32_t &sortColumn, bool &inverse) const
{
    const QByteArray block = ReadBinary(OwnerSection(view), view.objectName());
    if (block.size() < 4)
        return;
    const int32_t count = LittleEndianInt(block, 0);
    // Dividing the bytes that are there, instead of multiplying the count, bounds it before it is
    // used for a size.
    if (count < 0 || count > (block.size() - 4) / 4)
        return;
    const qsizetype widthsEnd = 4 + 4 * static_cast<qsizetype>(count);
    const bool withSort = block.size() == widthsEnd + 8;
    if (block.size() != widthsEnd && !withSort)
        return;
    QHeaderView &header = *view.header();
    // A view that now has fewer columns ignores the widths left over; one with more keeps the
    // others as they are.
    const int32_t columns = std::min<int32_t>(count, header.count());
    for (int32_t column = 0; column < columns; ++column) {
        const int32_t width = LittleEndianInt(block, 4 + 4 * static_cast<qsizetype>(column));
        // A negative width stands for a hidden column; its amount is not used.
        header.setSectionHidden(column, width < 0);
        if (width >= 0)
            header.resizeSection(column, width);
    }
    if (!withSort) {
        sortColumn = -1;
        inverse = false;
        return;
    }
    sortColumn = LittleEndianInt(block, widthsEnd);
    // The view may have lost the column since; the first one is taken instead.
    if (sortColumn >= header.count())
        sortColumn = 0;
    inverse = LittleEndianInt(block, widthsEnd + 4) != 0;
}

void TMyMemIniFile::ReadListView(QTreeView &view) const
{
    int32_t sortColumn = -1;
    bool inverse = false;
    ReadListView(view, sortColumn, inverse);
}

void TMyMemIniFile::WriteListView(const QTreeView &view, int32_t sortColumn, bool inverse)
{
    const QHeaderView &header = *view.header();
    QByteArray block;
    AppendLittleEndianInt(block, header.count());
    for (int column = 0; column < header.count(); ++column) {
        const int width = header.isSectionHidden(column) ? 0 : header.sectionSize(column);
        // Hidden columns and those of width 0 are stored with a negative number, so both come back
        // hidden.
        AppendLittleEndianInt(block, width > 0 ? width : -header.maximumSectionSize());
    }
    // Without a sort column the pair is left out, and ReadListView tells this from the length of
    // the block.
    if (sortColumn >= 0) {
        AppendLittleEndianInt(block, sortColumn);
        AppendLittleEndianInt(block, inverse ? 1 : 0);
    }
    WriteBinary(OwnerSection(view), view.objectName(), block);
}

namespace {

int SplitterExtent(const QSplitter &splitter)
{
    // A vertical splitter stacks its widgets, so its height is what they share.
    return splitter.orientation() == Qt::Vertical ? splitter.height() : splitter.width();
}

} // namespace

void TMyMemIniFile::ReadSplitter(QSplitter &splitter, int32_t defaultPercent) const
{
    const int extent = SplitterExtent(splitter);
    // Before the layout has given the splitter a size, a percentage has nothing to refer to.
    if (splitter.count() == 0 || extent <= 0)
        return;
    const int32_t percent = std::clamp(
        ReadInteger(OwnerSection(splitter), splitter.objectName(), defaultPercent), 0, 100);
    QList<int> sizes = splitter.sizes();
    const int available = extent - splitter.handleWidth() * (splitter.count() - 1);
    // The percentage is of the whole extent, as WriteSplitter works it out, but the handles take
    // their part: at 1000 pixels with two handles of 5, 30 percent gives 300, and 100 percent is
    // cut to 990.
    const int first
        = std::min(static_cast<int>(std::nearbyint(static_cast<double>(percent) * extent / 100.0)),
                   std::max(available, 0));
    // The other widgets share what is left in their present proportions.
    int othersBefore = 0;
    for (qsizetype i = 1; i < sizes.size(); ++i)
        othersBefore += sizes[i];
    const int rest = std::max(available - first, 0);
    int given = 0;
    for (qsizetype i = 1; i < sizes.size(); ++i) {
        // With 690 left and present sizes of 200 and 400 the shares are 230 and 460. The last
        // widget takes what remains, so rounding loses no pixel. Where all others have size 0
        // there are no proportions, and they share evenly.
        const int share = i + 1 == sizes.size() ? rest - given
            : othersBefore > 0
            ? static_cast<int>(static_cast<int64_t>(rest) * sizes[i] / othersBefore)
            : rest / static_cast<int>(sizes.size() - 1);
        sizes[i] = share;
        given += share;
    }
    sizes[0] = first;
    splitter.setSizes(sizes);
}

void TMyMemIniFile::WriteSplitter(const QSplitter &splitter)
{
    const int extent = SplitterExtent(splitter);
    if (splitter.count() == 0 || extent <= 0)
        return;
    const int percent
        = static_cast<int>(std::nearbyint(100.0 * splitter.sizes().constFirst() / extent));
    WriteInteger(OwnerSection(splitter), splitter.objectName(), percent);
}

bool TMyMemIniFile::ReadCategoryPanel(QWidget &panel, bool defaultValue) const
{
    const bool collapsed = ReadBool(OwnerSection(panel), panel.objectName(), defaultValue);
    // Only the property is set; showing or hiding the content is left to whoever reads it.
    panel.setProperty("collapsed", collapsed);
    return collapsed;
}

void TMyMemIniFile::WriteCategoryPanel(const QWidget &panel)
{
    // A panel that does not have the property yet counts as not collapsed.
    WriteBool(OwnerSection(panel), panel.objectName(), panel.property("collapsed").toBool());
}

namespace {

// The stored index is a place in this list, so the order of the buttons within the group matters:
// one put in between shifts the meaning of numbers already stored. Buttons in nested widgets do
// not count.
QList<QAbstractButton *> GroupButtons(const QGroupBox &group)
{
    return group.findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
}

} // namespace

int32_t TMyMemIniFile::ReadRadioGroup(QGroupBox &group, int32_t defaultIndex) const
{
    const QList<QAbstractButton *> buttons = GroupButtons(group);
    int32_t index = ReadInteger(OwnerSection(group), group.objectName(), defaultIndex);
    // -1 is valid and means that no button is checked.
    if (index < -1 || index >= buttons.size())
        index = defaultIndex;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QAbstractButton *button = buttons[i];
        // Exclusive buttons refuse to be unchecked one by one.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(i == index);
        button->setAutoExclusive(exclusive);
    }
    // The default itself may lie outside the group; then no button was checked, and the result
    // says so.
    return index >= -1 && index < buttons.size() ? index : -1;
}

void TMyMemIniFile::WriteRadioGroup(const QGroupBox &group)
{
    const QList<QAbstractButton *> buttons = GroupButtons(group);
    int32_t index = -1;
    // Stops at the first checked button.
    for (qsizetype i = 0; i < buttons.size() && index < 0; ++i) {
        if (buttons[i]->isChecked())
            index = static_cast<int32_t>(i);
    }
    WriteInteger(OwnerSection(group), group.objectName(), index);
}

bool TMyMemIniFile::ReadCheckBoxes(const QWidget &control,
                                   uint8_t (&states)[9],
                                   const QString &key) const
{
    // Nine bytes, one for each state, as 18 hex digits. Any other length gives false and leaves
    // the states as they were.
    return ReadData(OwnerSection(control), key.isEmpty() ? control.objectName() : key, states, 9);
}

void TMyMemIniFile::WriteCheckBoxes(const QWidget &control,
                                    const uint8_t (&states)[9],
                                    const QString &key)
{
    WriteData(OwnerSection(control), key.isEmpty() ? control.objectName() : key, states, 9);
}

// --- registry routines ---

QString RegKeyPath(const QString &subKey)
{
    const QString base = QString::fromUtf8(RegBaseKey);
    return subKey.isEmpty() ? base : base + QLatin1Char('\\') + subKey;
}

// One object for all the routines here, made at first use. Its open key is shared state, so each
// routine closes the key it has opened before it returns.
TRegistry &SharedRegistry()
{
    static TRegistry registry;
    return registry;
}

namespace {

// Opens the key of the subkey: read-only, or with creation. Leaves the access at full.
bool OpenRegKey(const QString &subKey, bool readOnly)
{
    TRegistry &registry = SharedRegistry();
    bool opened = false;
    if (readOnly) {
        // The access is a member that outlasts the call, so it is set back at once; otherwise the
        // next opening for writing would have only read access.
        registry.Access = TRegistry::KEY_READ;
        opened = registry.OpenKeyReadOnly(RegKeyPath(subKey));
        registry.Access = TRegistry::KEY_ALL_ACCESS;
    } else {
        opened = registry.OpenKey(RegKeyPath(subKey), true);
    }
    return opened;
}

// Gives the default both when the key cannot be opened and when it holds no such value. With
// readOnly false, asking for a value also creates a missing key.
template<typename T, typename Reader>
T ReadRegValue(const QString &subKey, bool readOnly, T defaultValue, Reader reader)
{
    if (!OpenRegKey(subKey, readOnly))
        return defaultValue;
    const auto value = reader(SharedRegistry());
    SharedRegistry().CloseKey();
    return value ? static_cast<T>(*value) : defaultValue;
}

} // namespace

bool RegReadBool(const QString &subKey, const QString &name, bool defaultValue)
{
    return ReadRegValue<bool>(subKey, false, defaultValue,
                              [&](const TRegistry &registry) { return registry.ReadBool(name); });
}

int32_t
RegReadInteger(const QString &subKey, const QString &name, int32_t defaultValue, bool readOnly)
{
    return ReadRegValue<int32_t>(subKey, readOnly, defaultValue, [&](const TRegistry &registry) {
        return registry.ReadInteger(name);
    });
}

QString RegReadString(const QString &subKey,
                      const QString &name,
                      const QString &defaultValue,
                      bool readOnly)
{
    const QString value
        = ReadRegValue<QString>(subKey, readOnly, defaultValue, [&](const TRegistry &registry) {
              return registry.ReadString(name);
          });
    // An empty text in the registry counts as missing, unlike in ReadString of the ini file.
    return value.isEmpty() ? defaultValue : value;
}

double RegReadDateTime(const QString &subKey, const QString &name, double defaultValue)
{
    return ReadRegValue<double>(subKey, false, defaultValue, [&](const TRegistry &registry) {
        return registry.ReadDateTime(name);
    });
}

bool RegReadBinary(
    const QString &subKey, const QString &name, void *buffer, int32_t size, bool readOnly)
{
    if (!OpenRegKey(subKey, readOnly))
        return false;
    const auto data = SharedRegistry().ReadBinaryData(name);
    // Closed before the data is checked, so that each way out below leaves the key closed.
    SharedRegistry().CloseKey();
    if (!data || size <= 0 || data->size() != size)
        return false;
    std::memcpy(buffer, data->constData(), static_cast<size_t>(size));
    return true;
}

bool RegWriteInteger(const QString &subKey, const QString &name, int32_t value)
{
    if (!OpenRegKey(subKey, false))
        return false;
    const bool written = SharedRegistry().WriteInteger(name, value);
    SharedRegistry().CloseKey();
    return written;
}

// Moves and, if needed, shrinks the form so that it lies with its frame on the screen it shares
// the largest area with, or on the primary one if it touches none.
void FitFormOnScreen(QWidget &form)
{
    const QWindow *window = form.windowHandle();
    // Before the native window exists its frame is unknown and counts as zero.
    const QMargins frame = window ? window->frameMargins() : QMargins();
    const QRect inner = form.geometry();
    const QRect outer = inner.marginsAdded(frame);
    const QScreen *best = nullptr;
    int64_t bestArea = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(outer);
        const int64_t area = common.isEmpty() ? 0 : int64_t(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return;
    const QRect desktop = best->availableGeometry();
    // Bounded first, so that the upper limit given to clamp below is not less than the lower one,
    // which clamp requires.
    const QSize size = outer.size().boundedTo(desktop.size());
    // QRect::right is the last pixel inside, hence the 1. On a desktop from 0 to 1919 a window 800
    // wide at 1500 moves to 1920 - 800 = 1120.
    const QPoint place(
        std::clamp(outer.left(), desktop.left(), desktop.right() + 1 - size.width()),
        std::clamp(outer.top(), desktop.top(), desktop.bottom() + 1 - size.height()));
    // The frame was added for the comparison and comes off again, as setGeometry takes the bounds
    // without it.
    const QRect fitted = QRect(place, size).marginsRemoved(frame);
    if (fitted != inner)
        form.setGeometry(fitted);
}

void RestoreWindowFromRegistry(QWidget &form)
{
    // The registry counterpart of ReadFormState: the same five values, each read by opening and
    // closing the key of this form.
    const QString subKey = QStringLiteral("Status\\") + form.objectName();
    ApplyFormState(form, [&](const QString &key, int32_t defaultValue) {
        return RegReadInteger(subKey, key, defaultValue);
    });
}

} // namespace opv
