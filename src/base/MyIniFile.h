#pragma once
#include "base/LargeBlock.h"
#include "platform/Registry.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QSlider;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTreeView;
class QWidget;

namespace opv {

// An ini file held in memory: sections in brackets, then lines of key, "=" and value.
// Sections and keys are found without regard to case and keep their spelling and order.
//
// On disk: each section as "[name]", its "key=value" lines and an empty line; line ends CR LF.
// The text is written in the ANSI code page (Windows-1252) when every character fits, else
// as UTF-8 with its byte-order mark, so nothing is lost; reading takes a UTF-8 or UTF-16
// byte-order mark, else Windows-1252, so what was written always reads back the same.
// Blanks around keys and values are not part of them; a value that begins or ends with a blank,
// or begins and ends with a double quote, is written inside double quotes, which reading
// removes again. A line break cannot be part of a value and is written as a blank.
class TMemIniFile
{
public:
    // Reads the file when it exists.
    explicit TMemIniFile(QString fileName);
    virtual ~TMemIniFile();

    const QString &FileName() const { return FFileName; }
    // Takes another file name; with reload the content is read from that file.
    void Rename(const QString &fileName, bool reload);
    void Clear();

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    QString
    ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    // Decimal, or hexadecimal with "$" or "0x"; anything else gives the default.
    int32_t ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const;
    void WriteInteger(const QString &section, const QString &key, int32_t value);
    // "1" and "0"; any integer other than 0 reads as true.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value);
    // In the number format of the user's locale, without thousands separators.
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;
    void WriteFloat(const QString &section, const QString &key, double value);
    // Bytes as hexadecimal text; a value that is not such text holds no bytes.
    QByteArray ReadBinary(const QString &section, const QString &key) const;
    void WriteBinary(const QString &section, const QString &key, const QByteArray &value);

    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const; // the keys
    QStringList ReadSectionValues(const QString &section) const; // "key=value" lines
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // The content as lines, as in the file; SetStrings replaces the content by parsed lines.
    QStringList GetStrings() const;
    void SetStrings(const QStringList &lines);
    // The bytes UpdateFile writes.
    QByteArray FileContent() const;
    // Writes the content to the file (atomically); EWriteError with a German message and the
    // reason on failure, the previous file staying as it was.
    void UpdateFile();
    // The same, reporting a failure by false and the reason alone.
    bool TryUpdateFile(QString &reason);

protected:
    void LoadFromText(const QString &text);

private:
    // A section name: a place in the loaded text, or a text of its own. A file of a million
    // keys thus loads without a copy per name.
    struct TIniText
    {
        int32_t Start = 0; // in the loaded text, or for an own text its place in FOwnTexts
        int32_t Length = OwnText;
        static constexpr int32_t OwnText = -1;
    };

    // Places of names, found without regard to case: open addressing over the names' hashes,
    // so building it allocates nothing per name. A slot of 32 bits holds the place plus one
    // (0: empty) in the bits below the capacity and the hash's bits above them, which the place
    // in the index already implies; so a million keys take 8 MB. Growing asks hashAt(place)
    // for the hashes again.
    struct TNameIndex
    {
        TLargeBlock Slots; // uint32_t each
        size_t Capacity = 0; // a power of two up to 2^31, at most three quarters full
        size_t Count = 0;

        template<typename NameAt>
        std::optional<size_t> Find(QAnyStringView name, uint32_t hash, NameAt nameAt) const;
        template<typename HashAt> void Insert(uint32_t hash, size_t place, HashAt hashAt);
        // Asks the processor to fetch the place where the hash's search starts.
        void Prefetch(uint32_t hash) const;
        template<typename HashAt> void Reserve(size_t count, HashAt hashAt);
        void Clear();

    private:
        uint32_t *SlotData() const { return static_cast<uint32_t *>(Slots.Data()); }
        void Place(uint32_t hash, size_t place);
    };

    // A line of the loaded text, whose key and value are taken from it when asked for, so a
    // million entries take 8 MB; or a key and value of their own once it is changed.
    struct TEntry
    {
        int32_t Start = 0; // the line's place in the loaded text, or the key's in FOwnTexts
        int32_t Length = 0; // the line's length; below zero -2 minus the value's place in FOwnTexts
        bool IsOwn() const { return Length < 0; }
        size_t OwnValue() const { return size_t(-2 - int64_t(Length)); }
    };
    struct TSection
    {
        TIniText Name;
        // A section of a large file may hold a million entries.
        std::vector<TEntry, TLargeBlockAllocator<TEntry>> Entries;
        TNameIndex KeyIndex;
    };

    QAnyStringView View(const TIniText &text) const;
    QString Text(const TIniText &text) const;
    QAnyStringView KeyView(const TEntry &entry) const;
    QAnyStringView ValueView(const TEntry &entry) const;
    TIniText OwnCopy(const QString &text);
    TEntry OwnEntry(const QString &key, const QString &value);
    void ReleaseEntry(const TEntry &entry);
    void Release(const TIniText &text);

    std::optional<size_t> FindKey(const TSection &section, QAnyStringView key) const;
    std::optional<size_t> FindSection(QAnyStringView section) const;
    const TEntry *FindEntry(const QString &section, const QString &key) const;
    // The place of the section, appended under the name when it is new.
    size_t SectionFor(QAnyStringView section, const TIniText &name);
    size_t SectionFor(const QString &section);
    // Appends the entries whose keys (of the given hashes) are new to the section, so the first
    // of equal keys counts, as when the file is searched from its top.
    void AppendIfNew(TSection &section,
                     const TEntry *entries,
                     const QAnyStringView *keys,
                     const uint32_t *hashes,
                     size_t count);
    void RebuildKeyIndex(TSection &section);
    // The hashes of the keys or section names at their places, for growing an index.
    auto KeyHashes(const TSection &section) const;
    auto SectionHashes() const;
    void RebuildSectionIndex();
    // The file's bytes in a block of their own, of the given size.
    void LoadFromBytes(TLargeBlock bytes, qsizetype size);
    // The loaded text is FText, or FAsciiText (as Latin-1); the entries point into it.
    template<typename TextView> void ParseText(TextView all);
    // Parses the lines nextLine(start, end) gives as places in the text, until it returns false.
    template<typename TextView, typename NextLine>
    void ParseLines(TextView all, size_t lineCount, NextLine nextLine);
    // Parses the line at [start, end) of the loaded text: its entry and key, if it has one, for
    // the open section, whose place current holds.
    template<typename TextView>
    std::optional<TEntry> ParseLine(std::optional<size_t> &current,
                                    TextView all,
                                    qsizetype start,
                                    qsizetype end,
                                    TextView &key);

    QString FFileName;
    // The decoded file, which the entries still unchanged point into. A file of 7-bit text, as
    // the program writes nearly all, is kept as its bytes, which spares decoding it.
    QString FText;
    TLargeBlock FAsciiText;
    qsizetype FAsciiSize = 0;
    bool FTextIsAscii = false;
    std::vector<QString> FOwnTexts;
    std::vector<size_t> FFreeOwnTexts;
    std::vector<TSection> FSections;
    TNameIndex FSectionIndex;
};

// The program's ini file: typed values, fonts, binary blocks, integer lists and the state of
// forms and controls (section: the name of the control's window, key: the control's name).
class TMyMemIniFile : public TMemIniFile
{
public:
    using TMemIniFile::TMemIniFile;

    // An ini text in UTF-16 little-endian after its byte-order mark, such as an exported
    // registry file; the file name is taken as the object's own. EReadError (German) when the
    // file cannot be read, holds no such mark or is unreasonably large.
    static std::unique_ptr<TMyMemIniFile> CreateFromWideStringFile(const QString &fileName);

    bool ReadBoolean(const QString &section, const QString &key, bool defaultValue) const
    {
        return ReadBool(section, key, defaultValue);
    }
    void WriteBoolean(const QString &section, const QString &key, bool value)
    {
        WriteBool(section, key, value);
    }

    int32_t GetDataSize(const QString &section, const QString &key) const;
    // Reads only when the stored block has exactly the given size.
    bool ReadData(const QString &section, const QString &key, void *buffer, int32_t size) const;
    void WriteData(const QString &section, const QString &key, const void *buffer, int32_t size);

    // "Name" (default "Arial"), "Size" (points), "Style" (bold 1, italic 2, underline 4,
    // strike-out 8), "Color" (a TColor).
    void ReadFont(const QString &section, QFont &font, int32_t &color, int32_t defaultSize) const;
    void WriteFont(const QString &section, const QFont &font, int32_t color);

    // A 32-bit count, then the values.
    void ReadListAsIntegers(const QString &section, const QString &key, QList<int32_t> &list) const;
    void
    WriteListAsIntegers(const QString &section, const QString &key, const QList<int32_t> &list);

    // "WinState" (0 normal, 1 minimized, 2 maximized), "WinLeft", "WinTop", "WinHeight",
    // "WinWidth" in the section named after the form. Without a stored place the form is
    // centred on the desktop, no larger than it; a stored place is moved onto a screen
    // (FitFormOnScreen); a stored minimized state comes back as normal.
    void ReadFormState(QWidget &form) const;
    void WriteFormState(const QWidget &form);

    bool ReadCheckBox(QAbstractButton &box, bool defaultValue) const;
    void WriteCheckBox(const QAbstractButton &box);
    bool ReadRadioButton(QAbstractButton &button, bool defaultValue) const;
    void WriteRadioButton(const QAbstractButton &button);
    // Selects the item with the stored text in a list-only box; sets the text of others.
    void ReadComboBox(QComboBox &box, const QString &defaultValue) const;
    void WriteComboBox(const QComboBox &box);
    // The stored page only when it exists, else the default.
    void ReadPageControl(QTabWidget &pages, int32_t defaultIndex) const;
    void WritePageControl(const QTabWidget &pages);
    void ReadTabControl(QTabBar &tabs, int32_t defaultIndex) const;
    void WriteTabControl(const QTabBar &tabs);
    void ReadTrackBar(QSlider &bar, int32_t defaultPosition) const;
    void WriteTrackBar(const QSlider &bar);

    // A block of a 32-bit column count, each column's width (a hidden column as minus the
    // header's maximum width), then, with a sort column of 0 or more, the sort column and 1 or 0
    // for inverse sorting. Reading restores the columns both the block and the view have and
    // hides those stored negative; without a sort part the sort column is -1 and inverse false;
    // a sort column outside the view becomes 0. A missing or damaged block changes nothing.
    void ReadListView(QTreeView &view, int32_t &sortColumn, bool &inverse) const;
    void ReadListView(QTreeView &view) const;
    void WriteListView(const QTreeView &view, int32_t sortColumn, bool inverse);
    // The size of the splitter's first widget, the one the splitter's handle resizes, in
    // percent of the splitter's height (vertical) or width (horizontal), rounded. Nothing
    // happens for a splitter without widgets or without size.
    void ReadSplitter(QSplitter &splitter, int32_t defaultPercent) const;
    void WriteSplitter(const QSplitter &splitter);
    // Whether a collapsible panel is collapsed: its Boolean property "collapsed", which a panel
    // class declares as a Qt property (any other widget keeps it as a dynamic property).
    bool ReadCategoryPanel(QWidget &panel, bool defaultValue) const;
    void WriteCategoryPanel(const QWidget &panel);
    // The index of the checked one among the group's buttons (its own children, in their
    // order), -1 when none is checked; a stored index outside the buttons gives the default.
    int32_t ReadRadioGroup(QGroupBox &group, int32_t defaultIndex) const;
    void WriteRadioGroup(const QGroupBox &group);
    // A 9-byte block of the caller under the owner's section; the key is the control's name
    // when none is given.
    bool
    ReadCheckBoxes(const QWidget &control, uint8_t (&states)[9], const QString &key = {}) const;
    void
    WriteCheckBoxes(const QWidget &control, const uint8_t (&states)[9], const QString &key = {});
};

// The section of a control: the object name of its window.
QString OwnerSection(const QWidget &control);

// The program's registry base key; it ends in a blank.
inline const char *const RegBaseKey = "\\Software\\Orvak\\Orvak's ";
// The base key, "\" and the subkey; an empty subkey gives the base key.
QString RegKeyPath(const QString &subKey);

// The one registry object of the registry routines. Its root starts at the local machine; the
// options routines set it to the current user before they use it.
TRegistry &SharedRegistry();

// Single values under the base key; every failure gives the default. Without the read-only
// flag (and always for the Boolean and date routines) reading creates a missing key.
bool RegReadBool(const QString &subKey, const QString &name, bool defaultValue);
int32_t RegReadInteger(const QString &subKey,
                       const QString &name,
                       int32_t defaultValue,
                       bool readOnly = false);
// The default also for an empty text.
QString RegReadString(const QString &subKey,
                      const QString &name,
                      const QString &defaultValue,
                      bool readOnly = false);
double RegReadDateTime(const QString &subKey, const QString &name, double defaultValue);
// True only when exactly size bytes were read.
bool RegReadBinary(
    const QString &subKey, const QString &name, void *buffer, int32_t size, bool readOnly = false);
bool RegWriteInteger(const QString &subKey, const QString &name, int32_t value);
// The form state of ReadFormState, from the subkey "Status\" + the form's name.
void RestoreWindowFromRegistry(QWidget &form);
// Moves a window onto the screen that holds most of it (the primary screen when none holds any
// of it) and makes it no larger than that screen's available area, its frame included once the
// window has one.
void FitFormOnScreen(QWidget &form);

} // namespace opv
