#pragma once
#include <QString>
#include <QByteArray>
#include <cstdint>
#include <exception>

namespace opv {

// The root of every error the program raises: a German message shown to the user.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override;

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Reading or writing a stream failed.
class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

// A typed value stream holds a value its reader cannot take, or ends too early.
class EReadError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

// A stream refused the bytes written to it.
class EWriteError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

// A list was asked for an index outside its bounds.
class EListError : public Exception
{
public:
    using Exception::Exception;
};

// A text did not convert to the number or date asked for.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A file or folder operation failed.
class EInOutError : public Exception
{
public:
    using Exception::Exception;
};

// The system refused a resource, or a list cannot take more entries.
class EOutOfResources : public Exception
{
public:
    using Exception::Exception;
};

// The messages of the stream and list errors, fixed in one place.
namespace ErrorTexts {
inline const char *const InvalidPropertyValue = "Ungültiger Eigenschaftswert";
inline const char *const StreamRead = "Stream-Lesefehler";
inline const char *const StreamWrite = "Stream-Schreibfehler";
inline const char *const ListIndex = "Der Index %1 liegt außerhalb der Grenzen";
} // namespace ErrorTexts

// Raises the list error for an index outside the list.
[[noreturn]] void RaiseListIndexError(qsizetype index);

// Raises the list error unless 0 <= index < count.
inline void CheckListIndex(int32_t index, int32_t count)
{
    if (index < 0 || index >= count)
        RaiseListIndexError(index);
}

} // namespace opv
