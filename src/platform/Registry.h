#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace opv {

// Stand-in for the system registry: keys holding typed values, kept in a text file of our own
// format. A key path is a sequence of names separated by "\" (leading, trailing and doubled
// separators mean nothing); names of keys and values compare without regard to case, as in
// the registry, and keep their spelling. Blanks in names are significant ("Orvak's " ends in
// one). Every change is written through to the file at once, atomically.
//
// File format (UTF-8, line ends LF):
//   ; Orvak registry store 1
//   [Software\Orvak\Orvak's \Status]
//   i:Lineal=1
//   s:LayoutPath=/home/anna/OPV-Daten/Layouts/
//   b:Fenster=0A0B0C
// A value line starts with its type (s text, i 32-bit integer, b bytes as hexadecimal), a
// colon and the value name. In key names, value names and texts a backslash escapes itself,
// "n" a line feed, "r" a carriage return and, in names, "=" an equals sign; key names write
// "%", line feed and carriage return as "%" and two hexadecimal digits.
enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

class TRegistryStore
{
public:
    // A store without a file keeps its content in memory only.
    TRegistryStore(QString fileName, bool readOnly);

    const QString &FileName() const { return FFileName; }
    bool ReadOnly() const { return FReadOnly; }
    // Reads the file again; a missing or unreadable file gives an empty store.
    void Reload();

    bool KeyExists(const QString &keyPath) const;
    // Creates the key and its missing parents; false for a read-only store or a failed save.
    bool CreateKey(const QString &keyPath);
    // Deletes the key with its subkeys and values.
    bool DeleteKey(const QString &keyPath);
    QStringList SubKeyNames(const QString &keyPath) const;
    QStringList ValueNames(const QString &keyPath) const;

    TRegDataType ValueType(const QString &keyPath, const QString &name) const;
    std::optional<QString> ReadString(const QString &keyPath, const QString &name) const;
    std::optional<int32_t> ReadInteger(const QString &keyPath, const QString &name) const;
    std::optional<QByteArray> ReadBinary(const QString &keyPath, const QString &name) const;

    // Writing creates the key when it is missing. False for a read-only store or a failed save
    // (then the store keeps its previous content).
    bool WriteString(const QString &keyPath, const QString &name, const QString &value);
    bool WriteInteger(const QString &keyPath, const QString &name, int32_t value);
    bool WriteBinary(const QString &keyPath, const QString &name, const QByteArray &value);
    bool DeleteValue(const QString &keyPath, const QString &name);

    // The whole content in the file format.
    QByteArray Serialize() const;

private:
    using TValue = std::variant<QString, int32_t, QByteArray>;
    struct TNamedValue
    {
        QString Name;
        TValue Value;
    };
    struct TKey
    {
        QString Name;
        std::map<QString, TNamedValue> Values; // by lower-case name
        std::map<QString, std::unique_ptr<TKey>> SubKeys; // by lower-case name
    };

    static QStringList SplitPath(const QString &keyPath);
    const TKey *FindKey(const QString &keyPath) const;
    TKey *MakeKey(const QStringList &names);
    const TNamedValue *FindValue(const QString &keyPath, const QString &name) const;
    bool WriteValue(const QString &keyPath, const QString &name, TValue value);
    bool Save();
    void Parse(const QByteArray &content);
    void SerializeKey(const TKey &key, const QString &path, QByteArray &out) const;

    QString FFileName;
    bool FReadOnly;
    TKey FRoot;
};

// The two roots the program uses.
enum TRegRootKey { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// The current user's store: "Orvak/registry-user.ini" in the user's XDG configuration folder,
// writable. The local machine's store: the first "Orvak/registry-machine.ini" found in the
// XDG configuration folders (the user's first, then the system's), always read-only.
// Both are opened on first use; nothing is put into them in advance.
TRegistryStore &RegistryStore(TRegRootKey root);
// Forgets both stores, so that the next use opens the files again (tests, changed folders).
void ResetRegistryStores();

// The registry object the program's routines work with: a root, an access mode and at most
// one open key. Its reads give no value for a missing value or one of another type.
class TRegistry
{
public:
    enum TAccess { KEY_READ, KEY_ALL_ACCESS };

    TRegRootKey RootKey = HKEY_LOCAL_MACHINE;
    TAccess Access = KEY_ALL_ACCESS;

    // Opens a key; with canCreate a missing key is created (which a read-only store refuses).
    bool OpenKey(const QString &keyPath, bool canCreate);
    // Opens an existing key for reading.
    bool OpenKeyReadOnly(const QString &keyPath);
    void CloseKey();
    bool HasCurrentKey() const { return FOpen; }
    const QString &CurrentPath() const { return FCurrentPath; }

    bool ValueExists(const QString &name) const;
    int32_t GetDataSize(const QString &name) const; // -1 when the value is missing
    std::optional<QString> ReadString(const QString &name) const;
    std::optional<int32_t> ReadInteger(const QString &name) const;
    std::optional<bool> ReadBool(const QString &name) const;
    std::optional<double> ReadDateTime(const QString &name) const; // stored as 8 bytes
    std::optional<QByteArray> ReadBinaryData(const QString &name) const;

    // False when no key is open, the key was opened for reading or the store refuses.
    bool WriteString(const QString &name, const QString &value);
    bool WriteInteger(const QString &name, int32_t value);
    bool WriteBool(const QString &name, bool value);
    bool WriteDateTime(const QString &name, double value);
    bool WriteBinaryData(const QString &name, const QByteArray &value);

private:
    TRegistryStore &Store() const { return RegistryStore(RootKey); } // the root for opening
    bool Writable() const;

    bool FOpen = false;
    bool FOpenedReadOnly = false;
    TRegRootKey FOpenRoot = HKEY_LOCAL_MACHINE;
    QString FCurrentPath;
};

} // namespace opv
