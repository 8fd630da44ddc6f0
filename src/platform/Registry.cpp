#include "platform/Registry.h"

#include "platform/CheckedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace opv {

namespace {

const char StoreHeader[] = "; Orvak registry store 1\n";
// A store file larger than this is not ours; it is treated as empty rather than read.
constexpr qint64 MaxStoreFileSize = 64 * 1024 * 1024;

QString Folded(const QString &name)
{
    return name.toCaseFolded();
}

QString Escape(const QString &text, bool isName)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            result += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("\\r");
        else if (isName && c == QLatin1Char('='))
            result += QLatin1String("\\=");
        else
            result += c;
    }
    return result;
}

// Undoes Escape up to the first unescaped stop character (or the end); position moves behind
// the text read. An unknown escape keeps the character after the backslash.
QString Unescape(const QString &text, qsizetype &position, QChar stop)
{
    QString result;
    while (position < text.size()) {
        const QChar c = text.at(position);
        if (c == stop)
            break;
        ++position;
        if (c != QLatin1Char('\\') || position >= text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(position++);
        if (next == QLatin1Char('n'))
            result += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            result += QLatin1Char('\r');
        else
            result += next;
    }
    return result;
}

// Key names in a header line: they hold no backslash (it separates them), so the few
// characters a line cannot carry are written as "%" and two hexadecimal digits.
QString EscapeKeyName(const QString &name)
{
    QString result = name;
    result.replace(QLatin1Char('%'), QLatin1String("%25"));
    result.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    result.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    return result;
}

QString UnescapeKeyName(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size()) {
            bool ok = false;
            const int code = text.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                result += QChar(code);
                i += 2;
                continue;
            }
        }
        result += text.at(i);
    }
    return result;
}

} // namespace

TRegistryStore::TRegistryStore(QString fileName, bool readOnly)
    : FFileName(std::move(fileName))
    , FReadOnly(readOnly)
{
    Reload();
}

void TRegistryStore::Reload()
{
    FRoot.Values.clear();
    FRoot.SubKeys.clear();
    if (FFileName.isEmpty())
        return;
    QFile file(FFileName);
    if (file.size() > MaxStoreFileSize || !file.open(QIODevice::ReadOnly))
        return;
    Parse(file.readAll());
}

QStringList TRegistryStore::SplitPath(const QString &keyPath)
{
    // Only empty parts are dropped: blanks belong to the names.
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

const TRegistryStore::TKey *TRegistryStore::FindKey(const QString &keyPath) const
{
    const TKey *key = &FRoot;
    for (const QString &name : SplitPath(keyPath)) {
        const auto found = key->SubKeys.find(Folded(name));
        if (found == key->SubKeys.end())
            return nullptr;
        key = found->second.get();
    }
    return key;
}

TRegistryStore::TKey *TRegistryStore::MakeKey(const QStringList &names)
{
    TKey *key = &FRoot;
    for (const QString &name : names) {
        auto &slot = key->SubKeys[Folded(name)];
        if (!slot) {
            slot = std::make_unique<TKey>();
            slot->Name = name;
        }
        key = slot.get();
    }
    return key;
}

bool TRegistryStore::KeyExists(const QString &keyPath) const
{
    return FindKey(keyPath) != nullptr;
}

bool TRegistryStore::CreateKey(const QString &keyPath)
{
    if (KeyExists(keyPath))
        return true;
    if (FReadOnly)
        return false;
    const QByteArray before = Serialize();
    MakeKey(SplitPath(keyPath));
    if (Save())
        return true;
    Parse(before);
    return false;
}

bool TRegistryStore::DeleteKey(const QString &keyPath)
{
    const QStringList names = SplitPath(keyPath);
    if (FReadOnly || names.isEmpty())
        return false;
    TKey *parent = &FRoot;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const auto found = parent->SubKeys.find(Folded(names.at(i)));
        if (found == parent->SubKeys.end())
            return false;
        parent = found->second.get();
    }
    const QByteArray before = Serialize();
    if (parent->SubKeys.erase(Folded(names.last())) == 0)
        return false;
    if (Save())
        return true;
    Parse(before);
    return false;
}

QStringList TRegistryStore::SubKeyNames(const QString &keyPath) const
{
    QStringList names;
    if (const TKey *key = FindKey(keyPath)) {
        for (const auto &entry : key->SubKeys)
            names += entry.second->Name;
    }
    return names;
}

QStringList TRegistryStore::ValueNames(const QString &keyPath) const
{
    QStringList names;
    if (const TKey *key = FindKey(keyPath)) {
        for (const auto &entry : key->Values)
            names += entry.second.Name;
    }
    return names;
}

const TRegistryStore::TNamedValue *TRegistryStore::FindValue(const QString &keyPath,
                                                             const QString &name) const
{
    const TKey *key = FindKey(keyPath);
    if (!key)
        return nullptr;
    const auto found = key->Values.find(Folded(name));
    return found == key->Values.end() ? nullptr : &found->second;
}

TRegDataType TRegistryStore::ValueType(const QString &keyPath, const QString &name) const
{
    const TNamedValue *value = FindValue(keyPath, name);
    if (!value)
        return TRegDataType::rdUnknown;
    if (std::holds_alternative<QString>(value->Value))
        return TRegDataType::rdString;
    if (std::holds_alternative<int32_t>(value->Value))
        return TRegDataType::rdInteger;
    return TRegDataType::rdBinary;
}

std::optional<QString> TRegistryStore::ReadString(const QString &keyPath, const QString &name) const
{
    const TNamedValue *value = FindValue(keyPath, name);
    if (value && std::holds_alternative<QString>(value->Value))
        return std::get<QString>(value->Value);
    return std::nullopt;
}

std::optional<int32_t> TRegistryStore::ReadInteger(const QString &keyPath,
                                                   const QString &name) const
{
    const TNamedValue *value = FindValue(keyPath, name);
    if (value && std::holds_alternative<int32_t>(value->Value))
        return std::get<int32_t>(value->Value);
    return std::nullopt;
}

std::optional<QByteArray> TRegistryStore::ReadBinary(const QString &keyPath,
                                                     const QString &name) const
{
    const TNamedValue *value = FindValue(keyPath, name);
    if (value && std::holds_alternative<QByteArray>(value->Value))
        return std::get<QByteArray>(value->Value);
    return std::nullopt;
}

bool TRegistryStore::WriteValue(const QString &keyPath, const QString &name, TValue value)
{
    if (FReadOnly)
        return false;
    const QByteArray before = Serialize();
    TKey *key = MakeKey(SplitPath(keyPath));
    key->Values[Folded(name)] = TNamedValue {name, std::move(value)};
    if (Save())
        return true;
    Parse(before);
    return false;
}

bool TRegistryStore::WriteString(const QString &keyPath, const QString &name, const QString &value)
{
    return WriteValue(keyPath, name, value);
}

bool TRegistryStore::WriteInteger(const QString &keyPath, const QString &name, int32_t value)
{
    return WriteValue(keyPath, name, value);
}

bool TRegistryStore::WriteBinary(const QString &keyPath,
                                 const QString &name,
                                 const QByteArray &value)
{
    return WriteValue(keyPath, name, value);
}

bool TRegistryStore::DeleteValue(const QString &keyPath, const QString &name)
{
    if (FReadOnly || !FindValue(keyPath, name))
        return false;
    const QByteArray before = Serialize();
    MakeKey(SplitPath(keyPath))->Values.erase(Folded(name));
    if (Save())
        return true;
    Parse(before);
    return false;
}

void TRegistryStore::SerializeKey(const TKey &key, const QString &path, QByteArray &out) const
{
    if (!path.isEmpty()) {
        out += '[';
        out += path.toUtf8();
        out += "]\n";
        for (const auto &entry : key.Values) {
            const TNamedValue &value = entry.second;
            QString line;
            if (const auto *text = std::get_if<QString>(&value.Value))
                line = QLatin1String("s:") + Escape(value.Name, true) + QLatin1Char('=')
                    + Escape(*text, false);
            else if (const auto *number = std::get_if<int32_t>(&value.Value))
                line = QLatin1String("i:") + Escape(value.Name, true) + QLatin1Char('=')
                    + QString::number(*number);
            else
                line = QLatin1String("b:") + Escape(value.Name, true) + QLatin1Char('=')
                    + QString::fromLatin1(std::get<QByteArray>(value.Value).toHex().toUpper());
            out += line.toUtf8();
            out += '\n';
        }
    }
    for (const auto &entry : key.SubKeys) {
        const QString name = EscapeKeyName(entry.second->Name);
        SerializeKey(*entry.second, path.isEmpty() ? name : path + QLatin1Char('\\') + name, out);
    }
}

QByteArray TRegistryStore::Serialize() const
{
    QByteArray out(StoreHeader);
    SerializeKey(FRoot, QString(), out);
    return out;
}

void TRegistryStore::Parse(const QByteArray &content)
{
    FRoot.Values.clear();
    FRoot.SubKeys.clear();
    TKey *current = nullptr;
    for (const QByteArray &rawLine : content.split('\n')) {
        QString line = QString::fromUtf8(rawLine);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 1) {
                current = nullptr;
                continue;
            }
            QStringList names;
            for (const QString &part : line.mid(1, close - 1).split(QLatin1Char('\\'))) {
                if (!part.isEmpty())
                    names += UnescapeKeyName(part);
            }
            current = names.isEmpty() ? nullptr : MakeKey(names);
            continue;
        }
        if (!current || line.size() < 3 || line.at(1) != QLatin1Char(':'))
            continue;
        qsizetype position = 2;
        const QString name = Unescape(line, position, QLatin1Char('='));
        if (position >= line.size())
            continue; // no "=": not a value line
        ++position;
        const QString rest = line.mid(position);
        const QChar type = line.at(0);
        TValue value;
        if (type == QLatin1Char('s')) {
            qsizetype textPosition = 0;
            value = Unescape(rest, textPosition, QChar());
        } else if (type == QLatin1Char('i')) {
            bool ok = false;
            const int32_t number = rest.toInt(&ok);
            if (!ok)
                continue;
            value = number;
        } else if (type == QLatin1Char('b')) {
            const QByteArray hex = rest.toLatin1();
            if (hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c));
                }))
                continue;
            value = QByteArray::fromHex(hex);
        } else {
            continue;
        }
        current->Values[Folded(name)] = TNamedValue {name, std::move(value)};
    }
}

bool TRegistryStore::Save()
{
    if (FFileName.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    return SaveFileChecked(FFileName, Serialize());
}

namespace {

std::unique_ptr<TRegistryStore> &StoreSlot(TRegRootKey root)
{
    static std::unique_ptr<TRegistryStore> currentUser;
    static std::unique_ptr<TRegistryStore> localMachine;
    return root == HKEY_CURRENT_USER ? currentUser : localMachine;
}

} // namespace

TRegistryStore &RegistryStore(TRegRootKey root)
{
    auto &slot = StoreSlot(root);
    if (!slot) {
        if (root == HKEY_CURRENT_USER) {
            const QString folder
                = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            // Without a configuration folder the values live for this run only.
            slot = std::make_unique<TRegistryStore>(
                folder.isEmpty() ? QString() : folder + QLatin1String("/Orvak/registry-user.ini"),
                false);
        } else {
            slot = std::make_unique<TRegistryStore>(
                QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                       QStringLiteral("Orvak/registry-machine.ini")),
                true);
        }
    }
    return *slot;
}

void ResetRegistryStores()
{
    StoreSlot(HKEY_CURRENT_USER).reset();
    StoreSlot(HKEY_LOCAL_MACHINE).reset();
}

bool TRegistry::OpenKey(const QString &keyPath, bool canCreate)
{
    CloseKey();
    TRegistryStore &store = Store();
    const bool exists = store.KeyExists(keyPath)
        || (canCreate && Access == KEY_ALL_ACCESS && store.CreateKey(keyPath));
    if (!exists)
        return false;
    FOpen = true;
    FOpenedReadOnly = Access == KEY_READ;
    FOpenRoot = RootKey;
    FCurrentPath = keyPath;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &keyPath)
{
    CloseKey();
    if (!Store().KeyExists(keyPath))
        return false;
    FOpen = true;
    FOpenedReadOnly = true;
    FOpenRoot = RootKey;
    FCurrentPath = keyPath;
    return true;
}

void TRegistry::CloseKey()
{
    FOpen = false;
    FOpenedReadOnly = false;
    FCurrentPath.clear();
}

bool TRegistry::ValueExists(const QString &name) const
{
    return FOpen
        && RegistryStore(FOpenRoot).ValueType(FCurrentPath, name) != TRegDataType::rdUnknown;
}

int32_t TRegistry::GetDataSize(const QString &name) const
{
    if (!FOpen)
        return -1;
    const TRegistryStore &store = RegistryStore(FOpenRoot);
    switch (store.ValueType(FCurrentPath, name)) {
    case TRegDataType::rdInteger:
        return 4;
    case TRegDataType::rdBinary:
        return static_cast<int32_t>(store.ReadBinary(FCurrentPath, name)->size());
    case TRegDataType::rdString:
        // As the registry counts it: UTF-16 with the closing zero.
        return static_cast<int32_t>((store.ReadString(FCurrentPath, name)->size() + 1) * 2);
    default:
        return -1;
    }
}

std::optional<QString> TRegistry::ReadString(const QString &name) const
{
    return FOpen ? RegistryStore(FOpenRoot).ReadString(FCurrentPath, name) : std::nullopt;
}

std::optional<int32_t> TRegistry::ReadInteger(const QString &name) const
{
    return FOpen ? RegistryStore(FOpenRoot).ReadInteger(FCurrentPath, name) : std::nullopt;
}

std::optional<bool> TRegistry::ReadBool(const QString &name) const
{
    const auto value = ReadInteger(name);
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<double> TRegistry::ReadDateTime(const QString &name) const
{
    const auto bytes = ReadBinaryData(name);
    if (!bytes || bytes->size() != static_cast<qsizetype>(sizeof(double)))
        return std::nullopt;
    // Little-endian, as the value is kept on every platform the program runs on.
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<uint8_t>(bytes->at(i));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::optional<QByteArray> TRegistry::ReadBinaryData(const QString &name) const
{
    return FOpen ? RegistryStore(FOpenRoot).ReadBinary(FCurrentPath, name) : std::nullopt;
}

bool TRegistry::Writable() const
{
    return FOpen && !FOpenedReadOnly && !RegistryStore(FOpenRoot).ReadOnly();
}

bool TRegistry::WriteString(const QString &name, const QString &value)
{
    return Writable() && RegistryStore(FOpenRoot).WriteString(FCurrentPath, name, value);
}

bool TRegistry::WriteInteger(const QString &name, int32_t value)
{
    return Writable() && RegistryStore(FOpenRoot).WriteInteger(FCurrentPath, name, value);
}

bool TRegistry::WriteBool(const QString &name, bool value)
{
    return WriteInteger(name, value ? 1 : 0);
}

bool TRegistry::WriteDateTime(const QString &name, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return WriteBinaryData(name, bytes);
}

bool TRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    return Writable() && RegistryStore(FOpenRoot).WriteBinary(FCurrentPath, name, value);
}

} // namespace opv
