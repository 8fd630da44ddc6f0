#pragma once
#include "base/DateTime.h"
#include "base/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QList>
#include <QPair>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QSslCertificate;
class QUrl;

namespace opv {

class TMemoryStream;
struct THttpAnfrage;
struct THttpAntwort;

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
// the online settings' timeout passes without data. Only HTTPS goes out, with verified
// certificates; plain HTTP only to the own machine and never with HttpsOnly; redirects only to
// the same scheme, host and port.
class THTTPClient
{
public:
    // Largest body a download takes, and the most bytes a compressed download may unpack to.
    static constexpr qint64 DefaultDownloadLimit = 64 * 1024 * 1024;
    static constexpr qint64 DefaultInflateLimit = 64 * 1024 * 1024;
    // Largest answer to a command or a form.
    static constexpr qint64 MaxAnswerBytes = 1024 * 1024;

    THTTPClient();
    ~THTTPClient();
    THTTPClient(const THTTPClient &) = delete;
    THTTPClient &operator=(const THTTPClient &) = delete;

    // The command script's address from the online settings.
    QString ServerURL() const;
    // Refuses plain HTTP, the own machine too (the update and the print service).
    void SetHttpsOnly(bool Only) { FHttpsOnly = Only; }
    // Trusts the authority besides the system's for every HTTPS request of the program (the tests'
    // own server); verification itself is never turned off.
    static void AddTrustedCA(const QSslCertificate &Certificate);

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
    // One GET without following a redirect: the status, the body (capped) and for a redirect
    // the target, which must keep scheme, host and port (else EHTTPError).
    int GetUnfollowed(const QString &Address, QByteArray &Body, QString &Location, qint64 MaxBytes);
    // The body of status 200 and more than 10 bytes into the file, which is replaced only when the
    // whole body arrived. With Location the redirect is not followed but handed back.
    bool DownloadToFile(const QString &Address,
                        const QString &FileName,
                        qint64 MaxBytes,
                        QString *Location = nullptr);
    // POSTs the body; the answer (at most MaxAnswerBytes) and its status. Redirects are not
    // followed. Progress gets the bytes of the body sent so far and its size.
    QByteArray Post(const QString &Address,
                    const QByteArray &ContentType,
                    const QByteArray &Body,
                    int *Status,
                    std::function<void(qint64, qint64)> Progress = {});
    // A multipart form: the plain fields, then the data as a file part. Progress counts the
    // data's own bytes.
    QByteArray PostMultipart(const QString &Address,
                             const QList<QPair<QByteArray, QByteArray>> &Fields,
                             const QByteArray &FileField,
                             const QByteArray &FileName,
                             const QByteArray &ContentType,
                             const QByteArray &Data,
                             int *Status,
                             std::function<void(qint64, qint64)> Progress = {});
    // A command as SendCommand, its scrambled query in a form body to the address (what it
    // carries never appears in an address or a server's access log). False on every failure.
    bool PostCommand(const QString &Address, const QString &Command, const QString &Params);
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
    THttpAntwort Exchange(THttpAnfrage Anfrage, bool Follow);
    QByteArray Get(const QUrl &Url, const QByteArray &Target, qint64 MaxBytes, int *Status);
    QByteArray CommandGet(const QString &Command, const QString &Params, int *Status);
    QUrl FileUrl(const QString &Address) const;
    void ReadAnswer(const QByteArray &Body);
    void Work(qint64 Count);

    QStringList FAnswer;
    int64_t FCountMax = 0;
    bool FHttpsOnly = false;
};

// A multipart form body: the plain fields, then the file part, framed by the boundary.
QByteArray MultipartBody(const QByteArray &Boundary,
                         const QList<QPair<QByteArray, QByteArray>> &Fields,
                         const QByteArray &FileField,
                         const QByteArray &FileName,
                         const QByteArray &ContentType,
                         const QByteArray &Data);

// The lines name=value of a command's scrambled answer; an unreadable answer raises
// EConvertError.
QStringList AnswerLines(const QByteArray &Body);
// The names of a text file listing (the stream unscrambled and after its first byte): false
// when the stream does not start with the listing's word; a stream cut short raises.
bool ReadTextFileList(TMemoryStream &Stream, QStringList &FileNames);

// The program-wide client, made at start and freed at the end; null outside that time. Starting
// hands it to the online gallery (whose calls turn every failure into false); ending takes it
// back.
THTTPClient *HTTPClient();
void StartHTTPClient();
void EndHTTPClient();
// The program-wide client for callers that show their own message on failure: no client, a
// short answer and every transfer error give false.
bool ClientCheckConnection();
bool ClientDownloadFile(const QString &Address, TMemoryStream &Stream);
bool ClientReadCompressed(const QString &Address, TMemoryStream &Stream);

} // namespace opv
