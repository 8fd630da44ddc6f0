#include "base/MyIniFile.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace opv {

namespace {

// Ini files of the program are small; anything far larger is not one of them.
constexpr qint64 MaxIniFileSize = 32 * 1024 * 1024;

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString WithoutLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool NeedsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    return value.size() >= 2 && value.front() == QLatin1Char('"')
        && value.back() == QLatin1Char('"');
}

QString ValueForFile(const QString &value)
{
    const QString text = WithoutLineBreaks(value);
    return NeedsQuotes(text) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

QStringView ValueFromFile(QStringView text)
{
    const QStringView value = text.trimmed();
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        return value.sliced(1, value.size() - 2);
    return value;
}

QString DecodeIniBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return decoder(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return decoder(QByteArrayView(bytes).sliced(2));
    }
    // Without a mark the text is in the ANSI code page, as the writer leaves it: guessing UTF-8
    // from valid byte sequences would misread ANSI text such as "ß“" (DF 93).
    return AnsiToString(bytes);
}

QByteArray ReadWholeFile(const QString &fileName, qint64 maxSize)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.")
                             .arg(QDir::toNativeSeparators(fileName)));
    if (file.size() > maxSize)
        throw EReadError(QStringLiteral("Die Datei „%1“ ist zu groß für eine Einstellungsdatei.")
                             .arg(QDir::toNativeSeparators(fileName)));
    return file.readAll();
}

} // namespace

TMemIniFile::TMemIniFile(QString fileName)
    : FFileName(std::move(fileName))
{
    if (!FFileName.isEmpty() && QFileInfo::exists(FFileName))
        LoadFromText(DecodeIniBytes(ReadWholeFile(FFileName, MaxIniFileSize)));
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Rename(const QString &fileName, bool reload)
{
    FFileName = fileName;
    if (reload) {
        Clear();
        if (QFileInfo::exists(fileName))
            LoadFromText(DecodeIniBytes(ReadWholeFile(fileName, MaxIniFileSize)));
    }
}

void TMemIniFile::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
}

void TMemIniFile::LoadFromText(const QString &text)
{
    // Lines end in CR LF, LF or CR alone. The text is walked in place: a 32 MB file has about a
    // million lines, and copying each before parsing it cost most of the load.
    Clear();
    TSection *current = nullptr;
    const QStringView all(text);
    const qsizetype size = all.size();
    // Large files are one long section in practice: sizing its list and index for every line at
    // once spares growing them step by step, which cost most of the time of a 32 MB load.
    const qsizetype lineCount = all.count(QLatin1Char('\n')) + 1;
    // By place, not address: a later section moves the sections.
    std::optional<size_t> reserved;
    qsizetype start = 0;
    while (start < size) {
        if (current && !reserved && lineCount > 1024) {
            reserved = size_t(current - FSections.data());
            current->Entries.reserve(lineCount);
            current->KeyIndex.reserve(lineCount);
        }
        qsizetype end = start;
        while (end < size && all[end] != QLatin1Char('\n') && all[end] != QLatin1Char('\r'))
            ++end;
        ParseLine(current, all.sliced(start, end - start));
        start = end + 1;
        if (end < size && all[end] == QLatin1Char('\r') && start < size
            && all[start] == QLatin1Char('\n'))
            ++start;
    }
    if (reserved && FSections[*reserved].Entries.size() < lineCount / 2) {
        FSections[*reserved].Entries.squeeze();
        FSections[*reserved].KeyIndex.squeeze();
    }
}

void TMemIniFile::SetStrings(const QStringList &lines)
{
    Clear();
    TSection *current = nullptr;
    for (const QString &line : lines)
        ParseLine(current, line);
}

void TMemIniFile::ParseLine(TSection *&current, QStringView rawLine)
{
    const QStringView line = rawLine.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
        return;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
        current = &SectionFor(line.sliced(1, line.size() - 2).trimmed().toString());
        return;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Lines before the first section and lines without "=" carry no value.
    if (!current || equals < 0)
        return;
    current->AppendIfNew(line.first(equals).trimmed(), ValueFromFile(line.sliced(equals + 1)));
}

QStringList TMemIniFile::GetStrings() const
{
    QStringList lines;
    for (const TSection &section : FSections) {
        lines += QLatin1Char('[') + WithoutLineBreaks(section.Name) + QLatin1Char(']');
        for (const TEntry &entry : section.Entries)
            lines += WithoutLineBreaks(entry.Key) + QLatin1Char('=') + ValueForFile(entry.Value);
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
    if (AnsiToString(ansi) == text)
        return ansi;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TMemIniFile::UpdateFile()
{
    const QString folder = QFileInfo(FFileName).absolutePath();
    QDir().mkpath(folder);
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(FileContent()) < 0 || !file.commit())
        throw EWriteError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.")
                              .arg(QDir::toNativeSeparators(FFileName)));
}

bool TMemIniFile::TIniName::operator==(const TIniName &other) const
{
    return SameName(Text, other.Text);
}

size_t qHash(const TMemIniFile::TIniName &name, size_t seed)
{
    // Equal names must hash alike whatever their case, so the hash runs over the folded text:
    // ASCII names, nearly all of them, are folded on the fly, others (the Kelvin sign folds to
    // "k") through a folded copy.
    const auto hashFolded = [seed](const QString &folded, bool foldAscii) {
        size_t hash = 0;
        for (const QChar c : folded) {
            char16_t unit = c.unicode();
            if (foldAscii && unit >= u'A' && unit <= u'Z')
                unit = char16_t(unit + 32);
            hash = hash * 31 + unit;
        }
        return ::qHash(hash, seed);
    };
    const QString &text = name.Text;
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return hashFolded(text.toCaseFolded(), false);
    return hashFolded(text, true);
}

const TMemIniFile::TEntry *TMemIniFile::TSection::Find(const QString &key) const
{
    const auto found = KeyIndex.constFind(TIniName {key});
    return found == KeyIndex.cend() ? nullptr : &Entries.at(*found);
}

void TMemIniFile::TSection::Append(const QString &key, const QString &value)
{
    KeyIndex.insert(TIniName {key}, Entries.size());
    Entries.append(TEntry {key, value});
}

void TMemIniFile::TSection::AppendIfNew(QStringView key, QStringView value)
{
    TIniName name {key.toString()};
    if (KeyIndex.contains(name))
        return;
    KeyIndex.insert(name, Entries.size());
    Entries.append(TEntry {std::move(name.Text), value.toString()});
}

void TMemIniFile::TSection::RebuildIndex()
{
    KeyIndex.clear();
    for (qsizetype i = 0; i < Entries.size(); ++i)
        KeyIndex.insert(TIniName {Entries.at(i).Key}, i);
}

void TMemIniFile::RebuildSectionIndex()
{
    FSectionIndex.clear();
    for (size_t i = 0; i < FSections.size(); ++i)
        FSectionIndex.insert(TIniName {FSections[i].Name}, i);
}

const TMemIniFile::TSection *TMemIniFile::FindSection(const QString &section) const
{
    const auto found = FSectionIndex.constFind(TIniName {section});
    return found == FSectionIndex.cend() ? nullptr : &FSections[*found];
}

TMemIniFile::TSection &TMemIniFile::SectionFor(const QString &section)
{
    const auto found = FSectionIndex.constFind(TIniName {section});
    if (found != FSectionIndex.cend())
        return FSections[*found];
    FSectionIndex.insert(TIniName {section}, FSections.size());
    FSections.push_back(TSection {section, {}, {}});
    return FSections.back();
}

const TMemIniFile::TEntry *TMemIniFile::FindEntry(const QString &section, const QString &key) const
{
    const TSection *found = FindSection(section);
    return found ? found->Find(key) : nullptr;
}

bool TMemIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindEntry(section, key) != nullptr;
}

QString TMemIniFile::ReadString(const QString &section,
                                const QString &key,
                                const QString &defaultValue) const
{
    const TEntry *entry = FindEntry(section, key);
    return entry ? entry->Value : defaultValue;
}

void TMemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    TSection &target = SectionFor(section);
    const auto found = target.KeyIndex.constFind(TIniName {key});
    if (found != target.KeyIndex.cend())
        target.Entries[*found].Value = value;
    else
        target.Append(key, value);
}

int32_t
TMemIniFile::ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1Char('$'))
        || text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const uint32_t value = text.mid(text.startsWith(QLatin1Char('$')) ? 1 : 2).toUInt(&ok, 16);
        return ok ? static_cast<int32_t>(value) : defaultValue;
    }
    const int32_t value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void TMemIniFile::WriteInteger(const QString &section, const QString &key, int32_t value)
{
    WriteString(section, key, QString::number(value));
}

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
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(ReadString(section, key, QString()).trimmed(), &ok);
    return ok ? value : defaultValue;
}

void TMemIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    WriteString(section, key, locale.toString(value, 'g', 15));
}

QByteArray TMemIniFile::ReadBinary(const QString &section, const QString &key) const
{
    const QByteArray hex = ReadString(section, key, QString()).toLatin1();
    if (hex.size() % 2 != 0)
        return {};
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
        names += section.Name;
    return names;
}

QStringList TMemIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const TSection *found = FindSection(section)) {
        for (const TEntry &entry : found->Entries)
            keys += entry.Key;
    }
    return keys;
}

QStringList TMemIniFile::ReadSectionValues(const QString &section) const
{
    QStringList lines;
    if (const TSection *found = FindSection(section)) {
        for (const TEntry &entry : found->Entries)
            lines += entry.Key + QLatin1Char('=') + entry.Value;
    }
    return lines;
}

void TMemIniFile::EraseSection(const QString &section)
{
    std::erase_if(FSections,
                  [&](const TSection &candidate) { return SameName(candidate.Name, section); });
    RebuildSectionIndex();
}

void TMemIniFile::DeleteKey(const QString &section, const QString &key)
{
    const auto found = FSectionIndex.constFind(TIniName {section});
    if (found == FSectionIndex.cend())
        return;
    TSection &target = FSections[*found];
    if (target.Entries.removeIf([&](const TEntry &entry) { return SameName(entry.Key, key); }) > 0)
        target.RebuildIndex();
}

// --- TMyMemIniFile ---

std::unique_ptr<TMyMemIniFile> TMyMemIniFile::CreateFromWideStringFile(const QString &fileName)
{
    const QByteArray bytes = ReadWholeFile(fileName, MaxIniFileSize);
    if (!bytes.startsWith("\xFF\xFE"))
        throw EReadError(QStringLiteral("Die Datei „%1“ ist keine Unicode-Textdatei (UTF-16).")
                             .arg(QDir::toNativeSeparators(fileName)));
    auto result = std::make_unique<TMyMemIniFile>(QString());
    // An odd last byte is no character and is left out.
    const qsizetype characters = (bytes.size() - 2) / 2;
    QString text(characters, Qt::Uninitialized);
    for (qsizetype i = 0; i < characters; ++i) {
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
    if (size > 0)
        font.setPointSize(size);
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
    QByteArray block;
    AppendLittleEndianInt(block, static_cast<int32_t>(list.size()));
    for (const int32_t value : list)
        AppendLittleEndianInt(block, value);
    WriteBinary(section, key, block);
}

namespace {

using TIntReader = std::function<int32_t(const QString &key, int32_t defaultValue)>;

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
            form.move(desktop.left() + (desktop.width() - form.width()) / 2,
                      desktop.top() + (desktop.height() - form.height()) / 2);
        }
        return;
    }
    form.setGeometry(left, top, std::max(width, 1), std::max(height, 1));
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
    const QRect bounds = state == 0 ? form.geometry() : form.normalGeometry();
    WriteInteger(section, QStringLiteral("WinState"), state);
    WriteInteger(section, QStringLiteral("WinLeft"), bounds.left());
    WriteInteger(section, QStringLiteral("WinTop"), bounds.top());
    WriteInteger(section, QStringLiteral("WinHeight"), bounds.height());
    WriteInteger(section, QStringLiteral("WinWidth"), bounds.width());
}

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
    pages.setCurrentIndex(index >= 0 && index < pages.count() ? index : defaultIndex);
}

void TMyMemIniFile::WritePageControl(const QTabWidget &pages)
{
    WriteInteger(OwnerSection(pages), pages.objectName(), pages.currentIndex());
}

void TMyMemIniFile::ReadTabControl(QTabBar &tabs, int32_t defaultIndex) const
{
    tabs.setCurrentIndex(ReadInteger(OwnerSection(tabs), tabs.objectName(), defaultIndex));
}

void TMyMemIniFile::WriteTabControl(const QTabBar &tabs)
{
    WriteInteger(OwnerSection(tabs), tabs.objectName(), tabs.currentIndex());
}

void TMyMemIniFile::ReadTrackBar(QSlider &bar, int32_t defaultPosition) const
{
    bar.setValue(ReadInteger(OwnerSection(bar), bar.objectName(), defaultPosition));
}

void TMyMemIniFile::WriteTrackBar(const QSlider &bar)
{
    WriteInteger(OwnerSection(bar), bar.objectName(), bar.value());
}

void TMyMemIniFile::ReadListView(QTreeView &view, int32_t &sortColumn, bool &inverse) const
{
    const QByteArray block = ReadBinary(OwnerSection(view), view.objectName());
    if (block.size() < 4)
        return;
    const int32_t count = LittleEndianInt(block, 0);
    if (count < 0 || count > (block.size() - 4) / 4)
        return;
    const qsizetype widthsEnd = 4 + 4 * static_cast<qsizetype>(count);
    const bool withSort = block.size() == widthsEnd + 8;
    if (block.size() != widthsEnd && !withSort)
        return;
    QHeaderView &header = *view.header();
    const int32_t columns = std::min<int32_t>(count, header.count());
    for (int32_t column = 0; column < columns; ++column) {
        const int32_t width = LittleEndianInt(block, 4 + 4 * static_cast<qsizetype>(column));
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
        AppendLittleEndianInt(block, width > 0 ? width : -header.maximumSectionSize());
    }
    if (sortColumn >= 0) {
        AppendLittleEndianInt(block, sortColumn);
        AppendLittleEndianInt(block, inverse ? 1 : 0);
    }
    WriteBinary(OwnerSection(view), view.objectName(), block);
}

namespace {

int SplitterExtent(const QSplitter &splitter)
{
    return splitter.orientation() == Qt::Vertical ? splitter.height() : splitter.width();
}

} // namespace

void TMyMemIniFile::ReadSplitter(QSplitter &splitter, int32_t defaultPercent) const
{
    const int extent = SplitterExtent(splitter);
    if (splitter.count() == 0 || extent <= 0)
        return;
    const int32_t percent = std::clamp(
        ReadInteger(OwnerSection(splitter), splitter.objectName(), defaultPercent), 0, 100);
    QList<int> sizes = splitter.sizes();
    const int available = extent - splitter.handleWidth() * (splitter.count() - 1);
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
    panel.setProperty("collapsed", collapsed);
    return collapsed;
}

void TMyMemIniFile::WriteCategoryPanel(const QWidget &panel)
{
    WriteBool(OwnerSection(panel), panel.objectName(), panel.property("collapsed").toBool());
}

namespace {

QList<QAbstractButton *> GroupButtons(const QGroupBox &group)
{
    return group.findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
}

} // namespace

int32_t TMyMemIniFile::ReadRadioGroup(QGroupBox &group, int32_t defaultIndex) const
{
    const QList<QAbstractButton *> buttons = GroupButtons(group);
    int32_t index = ReadInteger(OwnerSection(group), group.objectName(), defaultIndex);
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
    return index >= -1 && index < buttons.size() ? index : -1;
}

void TMyMemIniFile::WriteRadioGroup(const QGroupBox &group)
{
    const QList<QAbstractButton *> buttons = GroupButtons(group);
    int32_t index = -1;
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
        registry.Access = TRegistry::KEY_READ;
        opened = registry.OpenKeyReadOnly(RegKeyPath(subKey));
        registry.Access = TRegistry::KEY_ALL_ACCESS;
    } else {
        opened = registry.OpenKey(RegKeyPath(subKey), true);
    }
    return opened;
}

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

void RestoreWindowFromRegistry(QWidget &form)
{
    const QString subKey = QStringLiteral("Status\\") + form.objectName();
    ApplyFormState(form, [&](const QString &key, int32_t defaultValue) {
        return RegReadInteger(subKey, key, defaultValue);
    });
}

} // namespace opv
