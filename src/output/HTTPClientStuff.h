#pragma once
#include "base/DateTime.h"
#include "base/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class QIODevice;
class QNetworkAccessManager;
class QUrl;

namespace opv {

class TMemoryStream;

// A request that did not reach its end: no connection, a refused address or redirect, a
// timeout, a body cut short or larger than allowed. The message is German and names the cause.
class EHTTPError : public Exception
{
public:
    using Exception::Exception;
};

// Commands travel as one query string: "CMD=" and the command, then "&" and the parameters.
QString CommandString(const QString &Params, const QString &Command);
QString AddParam(const QString &Previous, const QString &Name, const QString &Value);
QString AddIntParam(const QString &Previous, const QString &Name, int64_t Value);
// The value with two decimals; Point false writes a decimal point, Point true the locale's sign.
QString AddFloatParam(const QString &Previous, const QString &Name, bool Point, double Value);

// The scramble table shared with the server: 512 bytes.
const std::array<uint8_t, 512> &QueryTable();
// "%" and the start index as two hex digits, then "%" and two hex digits per byte of the ANSI
// text, each XORed with the table entry at the index, which advances and wraps from 511 to 0.
// The start index is drawn from the program's random generator.
QString EncodeQuery(const QString &Text);
QString EncodeQuery(const QString &Text, int StartIndex);
// The reverse of EncodeQuery (the server answers in the same form). An unreserved character may
// stand for its own percent-encoded form, as address libraries write it. A text not of that form
// is refused with an EConvertError.
QString DecodeAnswer(const QString &Text);
// First byte the start index, every following byte XORed in place; the stream is left after the
// first byte. An empty stream stays as it is.
void DecodeStream(TMemoryStream &Stream);
// The address as the server stores its files: blanks as "%20", the umlauts as "A:" ... "u:",
// every other byte (UTF-8) outside the unreserved characters and "/" percent-encoded. The
// scheme and host in front of the path stay as they are.
QString EscapeFileName(const QString &Address);

// The program's client of its maker's web server: commands to the command script, answered by
// scrambled lines name=value or a scrambled stream, and plain downloads of files. Every call
// blocks (a local event loop that takes no user input) until the answer is complete, fails, or
// the online settings' timeout passes without data. Only HTTPS goes out; plain HTTP only to the
// own machine; redirects only to the same scheme, host and port.
class THTTPClient
{
public:
    // Largest body a download takes, and the most bytes a compressed download may unpack to.
    static constexpr qint64 DefaultDownloadLimit = 64 * 1024 * 1024;
    static constexpr qint64 DefaultInflateLimit = 64 * 1024 * 1024;

    THTTPClient();
    ~THTTPClient();
    THTTPClient(const THTTPClient &) = delete;
    THTTPClient &operator=(const THTTPClient &) = delete;

    // The command script's address from the online settings.
    QString ServerURL() const;

    // False on every failure, never an exception.
    bool SendCommand(const QString &Command, const QString &Params);
    // True when a stream came; it is then unscrambled and left after its first byte. Failures of
    // the transfer pass as EHTTPError.
    bool GetCommandStream(const QString &Command, const QString &Params, TMemoryStream &Stream);
    bool CheckConnection();

    // True only for status 200 with the whole body of more than 10 bytes; only then are the bytes
    // written to the stream (at its position), which is left at 0. Failures of the transfer, a
    // refused address and a body above MaxBytes pass as EHTTPError.
    bool
    DownloadFile(const QString &Address, QIODevice &Stream, qint64 MaxBytes = DefaultDownloadLimit);
    bool DownloadTextFile(const QString &Address, QString &Text);
    bool DownloadTexturInfo(const QString &Name, QString &Text);
    bool DownloadTextur(const QString &FileName, QIODevice &Stream);
    bool DownloadVorlage(const QString &FileName, QIODevice &Stream);
    bool GetDirEntries(const QString &Folder, TMemoryStream &Stream);
    bool GetTextFiles(const QString &Folder, QStringList &FileNames);
    // DownloadFile, then the bytes inflated (zlib) into the stream, which is emptied first and
    // left at 0. Unpacking to more than MaxInflated bytes or a damaged stream is refused with an
    // EDecompressionError and leaves the stream as it was.
    bool ReadCompressed(const QString &Address,
                        TMemoryStream &Stream,
                        qint64 MaxInflated = DefaultInflateLimit);

    // The last command's answer.
    const QStringList &Answer() const { return FAnswer; }
    bool AnswerAsBoolean(const QString &Name) const;
    int32_t AnswerAsInteger(const QString &Name) const;
    QString AnswerAsString(const QString &Name) const;
    TDateTime AnswerAsDateTime(const QString &Name) const;

    // The hidden texts shared with the server.
    static QString AnswerKey();
    static QString CheckWord();
    static QString DirEntriesWord();
    static QString TextFilesWord();
    static QString FolderParamName();
    static QString ListParamName();
    static QString TexturFolder();
    static QString TexturInfoSuffix();
    static QString VorlagenFolder();

private:
    QByteArray Get(const QUrl &Url, qint64 MaxBytes, int *Status);
    void Work(qint64 Count);

    std::unique_ptr<QNetworkAccessManager> FIdHTTP;
    QStringList FAnswer;
    int64_t FCountMax = 0;
};

// The program-wide client, made at start and freed at the end; null outside that time. Starting
// hands it to the online gallery (whose calls turn every failure into false); ending takes it
// back.
THTTPClient *HTTPClient();
void StartHTTPClient();
void EndHTTPClient();

} // namespace opv
