#include "output/HTTPClientStuff.h"

#include "base/AnsiCodec.h"
#include "base/Clock.h"
#include "base/FloatText.h"
#include "base/MemoryStream.h"
#include "base/OnlineSettings.h"
#include "base/TypedStream.h"
#include "base/ZipCompress.h"
#include "controls/Status.h"
#include "output/HttpVerbindung.h"
#include "platform/CheckedSaveFile.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTime>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace opv {
namespace {

// The table is made by a fixed generator rather than written out; the server holds the same
// bytes, so neither the seed nor the steps may change.
constexpr std::array<uint8_t, 512> MakeQueryTable()
{
    std::array<uint8_t, 512> table {};
    uint32_t state = 0x4F505631u;
    for (auto &entry : table) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        entry = uint8_t(state >> 24);
    }
    return table;
}

constexpr std::array<uint8_t, 512> TheQueryTable = MakeQueryTable();

constexpr int NextIndex(int index)
{
    return index == 511 ? 0 : index + 1;
}

// The value of a hex digit, -1 for any other character; a table, since the digits of scrambled
// bytes come in no order a branch could learn.
constexpr std::array<int8_t, 128> MakeHexTable()
{
    std::array<int8_t, 128> table {};
    for (int c = 0; c < 128; ++c)
        table[size_t(c)] = c >= '0' && c <= '9' ? int8_t(c - '0')
            : c >= 'A' && c <= 'F'              ? int8_t(c - 'A' + 10)
            : c >= 'a' && c <= 'f'              ? int8_t(c - 'a' + 10)
                                                : int8_t(-1);
    return table;
}

constexpr std::array<int8_t, 128> HexTable = MakeHexTable();

int HexValue(char16_t c)
{
    return c < 128 ? HexTable[c] : -1;
}

bool IsUnreserved(uint8_t b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-'
        || b == '.' || b == '_' || b == '~';
}

void AppendPercent(QString &out, uint8_t b)
{
    static const char digits[] = "0123456789ABCDEF";
    out += QLatin1Char('%');
    out += QLatin1Char(digits[b >> 4]);
    out += QLatin1Char(digits[b & 15]);
}

// The server stores its files with an umlaut as the plain letter and a colon.
const char *ServerUmlaut(char16_t c)
{
    static constexpr std::pair<char16_t, const char *> umlauts[] {
        {u'Ä', "A:"}, {u'Ö', "O:"}, {u'Ü', "U:"}, {u'ä', "a:"}, {u'ö', "o:"}, {u'ü', "u:"}};
    for (const auto &[umlaut, plain] : umlauts)
        if (c == umlaut)
            return plain;
    return nullptr;
}

// Only HTTPS leaves the machine; plain HTTP serves the tests' server on the own machine, except
// for callers that take HTTPS only.
void CheckAddress(const QUrl &url, bool httpsOnly)
{
    const QString scheme = url.scheme().toLower();
    const bool allowed = url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https")
            || (scheme == QLatin1String("http") && IstLoopback(url) && !httpsOnly));
    if (!allowed)
        throw EHTTPError(
            QStringLiteral("Die Adresse \"%1\" wird nicht angefragt: nur HTTPS-Adressen sind "
                           "erlaubt.")
                .arg(url.toDisplayString()));
}

bool IsRedirect(int status)
{
    return status > 300 && status < 400 && status != 304;
}

// The path and query of an address as they go into the request line.
QByteArray RequestTarget(const QUrl &url)
{
    QByteArray target
        = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    return target.isEmpty() ? QByteArray("/") : target;
}

// A redirect goes only to the same scheme, host and port.
QUrl RedirectTarget(const QUrl &from, const QByteArray &location)
{
    const QUrl target = from.resolved(QUrl::fromEncoded(location));
    const bool sameOrigin = !location.isEmpty() && target.isValid()
        && target.scheme().compare(from.scheme(), Qt::CaseInsensitive) == 0
        && target.host().compare(from.host(), Qt::CaseInsensitive) == 0
        && target.port(-1) == from.port(-1);
    if (!sameOrigin)
        throw EHTTPError(
            QStringLiteral("Der Server leitet \"%1\" auf eine nicht erlaubte Adresse um.")
                .arg(from.toDisplayString(QUrl::RemoveQuery)));
    return target;
}

// A file address may not climb out of its folder on the server.
void CheckFilePath(const QUrl &url)
{
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    for (const QString &segment : segments)
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            throw EHTTPError(QStringLiteral("Die Adresse \"%1\" verlässt ihren Ordner.")
                                 .arg(url.toDisplayString()));
}

std::unique_ptr<THTTPClient> &ClientSlot()
{
    static std::unique_ptr<THTTPClient> client;
    return client;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Query building

QString CommandString(const QString &Params, const QString &Command)
{
    QString result = QStringLiteral("CMD=") + Command;
    if (!Params.isEmpty())
        result += QLatin1Char('&') + Params;
    return result;
}

QString AddParam(const QString &Previous, const QString &Name, const QString &Value)
{
    const QString pair = Name + QLatin1Char('=') + Value;
    return Previous.isEmpty() ? pair : Previous + QLatin1Char('&') + pair;
}

QString AddIntParam(const QString &Previous, const QString &Name, int64_t Value)
{
    return AddParam(Previous, Name, QString::number(Value));
}

QString AddFloatParam(const QString &Previous, const QString &Name, bool Point, double Value)
{
    // printf rounds the binary value exactly, ties to even.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", Value);
    QString text = QString::fromLatin1(buffer);
    if (Point)
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return AddParam(Previous, Name, text);
}

// ---------------------------------------------------------------------------------------------
// The codec

const std::array<uint8_t, 512> &QueryTable()
{
    return TheQueryTable;
}

QString EncodeQuery(const QString &Text)
{
    return EncodeQuery(Text, TRandom::Next(256));
}

QString EncodeQuery(const QString &Text, int StartIndex)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // 7-bit text is the same in the code page; the converter is needed only beyond it.
    const bool plain
        = std::all_of(Text.cbegin(), Text.cend(), [](QChar c) { return c.unicode() < 128; });
    const QByteArray bytes = plain ? Text.toLatin1() : StringToAnsi(Text);
    int index = std::clamp(StartIndex, 0, 255);
    // Written into one buffer: the codec runs over whole files' worth of parameters.
    QByteArray result(3 * (bytes.size() + 1), Qt::Uninitialized);
    char *out = result.data();
    auto percent = [&out](uint8_t b) {
        out[0] = '%';
        out[1] = digits[b >> 4];
        out[2] = digits[b & 15];
        out += 3;
    };
    percent(uint8_t(index));
    for (const char c : bytes) {
        percent(uint8_t(c) ^ TheQueryTable[size_t(index)]);
        index = NextIndex(index);
    }
    return QString::fromLatin1(result);
}

QString DecodeAnswer(const QString &Text)
{
    // Address libraries (Qt's among them) write a percent-encoded unreserved character as the
    // character itself, which means the same byte; both forms are read.
    // The blanks around the text are skipped where they are, without a copy of the text.
    const char16_t *in = reinterpret_cast<const char16_t *>(Text.constData());
    qsizetype from = 0;
    qsizetype size = Text.size();
    while (from < size && QChar::isSpace(in[from]))
        ++from;
    while (size > from && QChar::isSpace(in[size - 1]))
        --size;
    // Most bytes come as three characters; the buffer grows for the rest.
    QByteArray bytes((size - from) / 3 + 16, Qt::Uninitialized);
    char *start = bytes.data();
    qsizetype count = 0;
    auto unreadable = [] {
        return EConvertError(QStringLiteral("Die Antwort des Servers ist nicht lesbar."));
    };
    for (qsizetype at = from; at < size;) {
        const char16_t c = in[at];
        uint8_t b;
        if (c == u'%') {
            if (at + 2 >= size)
                throw unreadable();
            const int high = HexValue(in[at + 1]);
            const int low = HexValue(in[at + 2]);
            if ((high | low) < 0)
                throw unreadable();
            b = uint8_t(high * 16 + low);
            at += 3;
        } else if (c < 128 && IsUnreserved(uint8_t(c))) {
            b = uint8_t(c);
            ++at;
        } else {
            throw unreadable();
        }
        if (count == bytes.size()) {
            bytes.resize(std::min<qsizetype>(2 * count, size - from + 1));
            start = bytes.data();
        }
        start[count++] = char(b);
    }
    if (count == 0)
        throw unreadable();
    char *const data = start;
    int index = uint8_t(data[0]);
    for (qsizetype at = 1; at < count; ++at) {
        data[at] = char(uint8_t(data[at]) ^ TheQueryTable[size_t(index)]);
        index = NextIndex(index);
    }
    return AnsiToString(data + 1, count - 1);
}

void DecodeStream(TMemoryStream &Stream)
{
    if (Stream.Size() == 0)
        return;
    QByteArray bytes = Stream.Bytes();
    int index = uint8_t(bytes[0]);
    for (qsizetype at = 1; at < bytes.size(); ++at) {
        bytes[at] = char(uint8_t(bytes[at]) ^ TheQueryTable[size_t(index)]);
        index = NextIndex(index);
    }
    Stream.SetBytes(bytes);
    Stream.SetPosition(1);
}

QString EscapeFileName(const QString &Address)
{
    // Scheme and host stay; the path after them is escaped.
    qsizetype pathStart = 0;
    const qsizetype schemeEnd = Address.indexOf(QStringLiteral("://"));
    if (schemeEnd > 0) {
        pathStart = Address.indexOf(QLatin1Char('/'), schemeEnd + 3);
        if (pathStart < 0)
            pathStart = Address.size();
    }
    QString result = Address.left(pathStart);
    for (qsizetype i = pathStart; i < Address.size(); ++i) {
        const QChar c = Address[i];
        if (c == QLatin1Char('/')) {
            result += c;
            continue;
        }
        if (const char *umlaut = ServerUmlaut(c.unicode())) {
            result += QLatin1String(umlaut);
            continue;
        }
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < Address.size() && Address[i + 1].isLowSurrogate())
            length = 2;
        const QByteArray bytes = Address.mid(i, length).toUtf8();
        i += length - 1;
        for (const char b : bytes) {
            if (IsUnreserved(uint8_t(b)))
                result += QLatin1Char(b);
            else
                AppendPercent(result, uint8_t(b));
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// THTTPClient

THTTPClient::THTTPClient() = default;

THTTPClient::~THTTPClient() = default;

QString THTTPClient::ServerURL() const
{
    const TOnlineSettings &settings = OnlineSettings();
    return settings.ServerUrl + settings.ScriptPath;
}

void THTTPClient::Work(qint64 Count)
{
    if (FCountMax > 0 && FrmStatus)
        FrmStatus->SetValue(std::nearbyint(double(Count) / double(FCountMax) * 100.0));
}

THttpAntwort THTTPClient::Exchange(THttpAnfrage Anfrage, bool Follow)
{
    for (int redirects = 0;; ++redirects) {
        CheckAddress(Anfrage.Url, FHttpsOnly);
        Anfrage.TimeoutMs = std::max(1, OnlineSettings().TimeoutSekunden) * 1000;
        FCountMax = 0;
        if (!Anfrage.Laden)
            Anfrage.Laden = [this](qint64 Received, qint64 Total) {
                if (Total > 0)
                    FCountMax = Total;
                Work(Received);
            };
        THttpAntwort answer = HttpAustausch(Anfrage);
        if (!IsRedirect(answer.Status))
            return answer;
        const QUrl target = RedirectTarget(Anfrage.Url, answer.Location);
        if (!Follow) {
            answer.Location = target.toEncoded();
            return answer;
        }
        if (redirects >= 5)
            throw EHTTPError(QStringLiteral("Der Server leitet \"%1\" zu oft um.")
                                 .arg(Anfrage.Url.toDisplayString(QUrl::RemoveQuery)));
        // Only a GET follows; a form is not sent again to another address.
        if (Anfrage.Method != "GET")
            return answer;
        Anfrage.Url = target;
        Anfrage.Target = RequestTarget(target);
    }
}

QByteArray THTTPClient::Get(const QUrl &Url, const QByteArray &Target, qint64 MaxBytes, int *Status)
{
    THttpAnfrage request;
    request.Url = Url;
    request.Target = Target;
    request.MaxBytes = MaxBytes;
    THttpAntwort answer = Exchange(request, true);
    if (Status)
        *Status = answer.Status;
    return answer.Body;
}

QByteArray THTTPClient::CommandGet(const QString &Command, const QString &Params, int *Status)
{
    // The scrambled query goes out byte for byte: an address library would write a
    // percent-encoded unreserved character as the character itself.
    const QUrl url(ServerURL(), QUrl::StrictMode);
    const QByteArray target = url.path(QUrl::FullyEncoded).toLatin1() + '?'
        + EncodeQuery(CommandString(Params, Command)).toLatin1();
    return Get(url, target, MaxAnswerBytes, Status);
}

bool THTTPClient::SendCommand(const QString &Command, const QString &Params)
{
    FAnswer.clear();
    try {
        int status = 0;
        const QByteArray body = CommandGet(Command, Params, &status);
        if (status != 200)
            return false;
        ReadAnswer(body);
        return AnswerAsString(AnswerKey()) == Command;
    } catch (...) {
        FAnswer.clear();
        return false;
    }
}

QStringList AnswerLines(const QByteArray &Body)
{
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\n|\r"));
    return DecodeAnswer(AnsiToString(Body)).split(lineEnds, Qt::SkipEmptyParts);
}

void THTTPClient::ReadAnswer(const QByteArray &Body)
{
    FAnswer = AnswerLines(Body);
}

bool THTTPClient::GetCommandStream(const QString &Command,
                                   const QString &Params,
                                   TMemoryStream &Stream)
{
    int status = 0;
    const QByteArray body = CommandGet(Command, Params, &status);
    if (status != 200 || body.isEmpty())
        return false;
    Stream.SetBytes(body);
    DecodeStream(Stream);
    return true;
}

bool THTTPClient::CheckConnection()
{
    return SendCommand(CheckWord(), QString());
}

QUrl THTTPClient::FileUrl(const QString &Address) const
{
    const QUrl url = QUrl::fromEncoded(EscapeFileName(Address).toUtf8(), QUrl::StrictMode);
    CheckAddress(url, FHttpsOnly);
    CheckFilePath(url);
    return url;
}

bool THTTPClient::DownloadFile(const QString &Address, QIODevice &Stream, qint64 MaxBytes)
{
    const QUrl url = FileUrl(Address);
    int status = 0;
    const QByteArray body = Get(url, RequestTarget(url), MaxBytes, &status);
    if (status != 200 || body.size() <= 10)
        return false;
    if (Stream.write(body) != body.size())
        throw EWriteError(QStringLiteral("Die geladene Datei konnte nicht gespeichert werden."));
    Stream.seek(0);
    return true;
}

int THTTPClient::GetUnfollowed(const QString &Address,
                               QByteArray &Body,
                               QString &Location,
                               qint64 MaxBytes)
{
    const QUrl url = FileUrl(Address);
    THttpAnfrage request;
    request.Url = url;
    request.Target = RequestTarget(url);
    request.MaxBytes = MaxBytes;
    const THttpAntwort answer = Exchange(request, false);
    Body = answer.Body;
    Location = IsRedirect(answer.Status) ? QString::fromLatin1(answer.Location) : QString();
    return answer.Status;
}

bool THTTPClient::DownloadToFile(const QString &Address,
                                 const QString &FileName,
                                 qint64 MaxBytes,
                                 QString *Location)
{
    const QUrl url = FileUrl(Address);
    TCheckedSaveFile file(FileName);
    if (!file.Open())
        throw EWriteError(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.\nGrund: %2")
                              .arg(FileName, file.Reason()));
    const auto nichtGespeichert = [&file, &FileName] {
        return EWriteError(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\nGrund: %2")
                .arg(FileName, file.Reason()));
    };
    THttpAnfrage request;
    request.Url = url;
    request.Target = RequestTarget(url);
    request.MaxBytes = MaxBytes;
    request.Ziel = &file;
    THttpAntwort answer;
    try {
        answer = Exchange(request, Location == nullptr);
    } catch (const EHTTPError &) {
        // The exchange stops at the first refused write; the disk is the cause, not the server.
        if (file.Failed())
            throw nichtGespeichert();
        throw;
    }
    if (Location)
        *Location = IsRedirect(answer.Status) ? QString::fromLatin1(answer.Location) : QString();
    // Only a whole file of status 200 replaces what was there; anything else leaves no trace.
    if (answer.Status != 200 || answer.Laenge <= 10) {
        file.Cancel();
        return false;
    }
    if (!file.Commit())
        throw nichtGespeichert();
    return true;
}

QByteArray THTTPClient::Post(const QString &Address,
                             const QByteArray &ContentType,
                             const QByteArray &Body,
                             int *Status,
                             std::function<void(qint64, qint64)> Progress)
{
    const QUrl url = FileUrl(Address);
    THttpAnfrage request;
    request.Method = "POST";
    request.Url = url;
    request.Target = RequestTarget(url);
    request.Headers.append({"Content-Type", ContentType});
    request.Body = Body;
    request.MaxBytes = MaxAnswerBytes;
    request.Hochladen = std::move(Progress);
    const THttpAntwort answer = Exchange(request, false);
    if (Status)
        *Status = answer.Status;
    return answer.Body;
}

bool THTTPClient::PostCommand(const QString &Address, const QString &Command, const QString &Params)
{
    FAnswer.clear();
    try {
        int status = 0;
        const QByteArray body
            = Post(Address, "application/x-www-form-urlencoded",
                   "q=" + EncodeQuery(CommandString(Params, Command)).toLatin1(), &status);
        if (status != 200)
            return false;
        ReadAnswer(body);
        return AnswerAsString(AnswerKey()) == Command;
    } catch (...) {
        FAnswer.clear();
        return false;
    }
}

QByteArray MultipartBody(const QByteArray &Boundary,
                         const QList<QPair<QByteArray, QByteArray>> &Fields,
                         const QByteArray &FileField,
                         const QByteArray &FileName,
                         const QByteArray &ContentType,
                         const QByteArray &Data)
{
    QByteArray body;
    for (const auto &[name, value] : Fields)
        body += "--" + Boundary + "\r\nContent-Disposition: form-data; name=\"" + name
            + "\"\r\n\r\n" + value + "\r\n";
    body += "--" + Boundary + "\r\nContent-Disposition: form-data; name=\"" + FileField
        + "\"; filename=\"" + FileName + "\"\r\nContent-Type: " + ContentType + "\r\n\r\n";
    body.reserve(body.size() + Data.size() + Boundary.size() + 8);
    body += Data;
    body += "\r\n--" + Boundary + "--\r\n";
    return body;
}

QByteArray THTTPClient::PostMultipart(const QString &Address,
                                      const QList<QPair<QByteArray, QByteArray>> &Fields,
                                      const QByteArray &FileField,
                                      const QByteArray &FileName,
                                      const QByteArray &ContentType,
                                      const QByteArray &Data,
                                      int *Status,
                                      std::function<void(qint64, qint64)> Progress)
{
    const QByteArray boundary = "----opv" + QByteArray::number(TRandom::Next(1 << 30), 16)
        + QByteArray::number(TRandom::Next(1 << 30), 16);
    const QByteArray body = MultipartBody(boundary, Fields, FileField, FileName, ContentType, Data);
    // The progress counts the part's own bytes: the framing in front of it is taken off.
    const qint64 overhead = body.size() - Data.size();
    auto progress = [&Progress, overhead, size = Data.size()](qint64 Sent, qint64) {
        if (Progress)
            Progress(std::clamp<qint64>(Sent - overhead, 0, size), size);
    };
    return Post(Address, "multipart/form-data; boundary=" + boundary, body, Status, progress);
}

void THTTPClient::AddTrustedCA(const QSslCertificate &Certificate)
{
    QList<QSslCertificate> list = ZusaetzlicheCAs();
    if (!list.contains(Certificate))
        list.append(Certificate);
    SetZusaetzlicheCAs(list);
}

bool THTTPClient::DownloadTextFile(const QString &Address, QString &Text)
{
    TMemoryStream stream;
    const bool result = DownloadFile(Address, stream);
    Text = result ? AnsiToString(stream.Bytes()) : QString();
    return result;
}

bool THTTPClient::DownloadTexturInfo(const QString &Name, QString &Text)
{
    return DownloadTextFile(OnlineSettings().ServerUrl + TexturFolder() + Name + TexturInfoSuffix(),
                            Text);
}

bool THTTPClient::DownloadTextur(const QString &FileName, QIODevice &Stream)
{
    return DownloadFile(OnlineSettings().ServerUrl + TexturFolder() + FileName, Stream);
}

bool THTTPClient::DownloadVorlage(const QString &FileName, QIODevice &Stream)
{
    return DownloadFile(OnlineSettings().ServerUrl + VorlagenFolder() + FileName, Stream);
}

bool THTTPClient::GetDirEntries(const QString &Folder, TMemoryStream &Stream)
{
    const QString params = AddParam(AddParam(QString(), FolderParamName(), Folder), ListParamName(),
                                    QStringLiteral("1"));
    return GetCommandStream(DirEntriesWord(), params, Stream);
}

bool THTTPClient::GetTextFiles(const QString &Folder, QStringList &FileNames)
{
    FileNames.clear();
    const QString params = AddParam(AddParam(QString(), FolderParamName(), Folder), ListParamName(),
                                    QStringLiteral("1"));
    TMemoryStream stream;
    return GetCommandStream(TextFilesWord(), params, stream) && ReadTextFileList(stream, FileNames);
}

bool ReadTextFileList(TMemoryStream &Stream, QStringList &FileNames)
{
    QStringList names;
    {
        TReader reader(Stream, 1024);
        if (reader.ReadString() != THTTPClient::TextFilesWord())
            return false;
        for (;;) {
            const QString flag = reader.ReadString();
            if (flag == QLatin1String("T"))
                break;
            names.append(reader.ReadString());
        }
    }
    FileNames = names;
    return true;
}

bool THTTPClient::ReadCompressed(const QString &Address, TMemoryStream &Stream, qint64 MaxInflated)
{
    TMemoryStream packed;
    if (!DownloadFile(Address, packed))
        return false;
    const QByteArray &bytes = packed.Bytes();
    const QByteArray inflated = InflateBuffer(bytes.constData(), bytes.size(), 0, MaxInflated);
    Stream.SetBytes(inflated);
    Stream.SetPosition(0);
    return true;
}

QString THTTPClient::AnswerAsString(const QString &Name) const
{
    for (const QString &line : FAnswer) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

bool THTTPClient::AnswerAsBoolean(const QString &Name) const
{
    return AnswerAsString(Name) == QLatin1String("T");
}

int32_t THTTPClient::AnswerAsInteger(const QString &Name) const
{
    bool ok = false;
    const int32_t value = AnswerAsString(Name).toInt(&ok);
    return ok ? value : 0;
}

TDateTime THTTPClient::AnswerAsDateTime(const QString &Name) const
{
    const QString text = AnswerAsString(Name);
    // Fixed positions: yyyy-mm-dd hh:nn:ss.
    auto number = [&text](qsizetype from, qsizetype count, int missing) {
        bool ok = false;
        const int value = text.mid(from, count).toInt(&ok);
        return ok ? value : missing;
    };
    const int year = number(0, 4, 0);
    const int month = number(5, 2, 1);
    const int day = number(8, 2, 1);
    const int hour = number(11, 2, 0);
    const int minute = number(14, 2, 0);
    const int second = number(17, 2, 0);
    if (year < 1 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return 0;
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

// The hidden texts. Their values are agreed with the server.

QString THTTPClient::AnswerKey()
{
    static constexpr std::array<float, 2> f {67.41f, 77.27f};
    return TextFromFloats(f);
}

QString THTTPClient::CheckWord()
{
    static constexpr std::array<float, 5> f {80.58f, 82.86f, 85.13f, 69.13f, 70.72f};
    return TextFromFloats(f);
}

QString THTTPClient::DirEntriesWord()
{
    static constexpr std::array<float, 5> f {68.13f, 73.41f, 82.72f, 69.13f, 78.72f};
    return TextFromFloats(f);
}

QString THTTPClient::TextFilesWord()
{
    static constexpr std::array<float, 5> f {84.27f, 88.13f, 84.13f, 70.58f, 76.58f};
    return TextFromFloats(f);
}

QString THTTPClient::FolderParamName()
{
    static constexpr std::array<float, 6> f {79.13f, 82.27f, 68.13f, 78.72f, 69.58f, 82.13f};
    return TextFromFloats(f);
}

QString THTTPClient::ListParamName()
{
    static constexpr std::array<float, 3> f {76.72f, 83.13f, 84.27f};
    return TextFromFloats(f);
}

QString THTTPClient::TexturFolder()
{
    static constexpr std::array<float, 25> f {
        111.86f, 112.86f, 118.72f, 47.13f, 116.72f, 101.72f, 120.58f, 116.13f, 117.27f,
        114.13f, 101.72f, 110.27f, 47.41f, 112.58f, 97.27f,  107.72f, 101.13f, 116.72f,
        101.41f, 47.72f,  50.86f,  48.27f, 50.13f,  54.72f,  47.72f};
    return TextFromFloats(f);
}

QString THTTPClient::TexturInfoSuffix()
{
    static constexpr std::array<float, 3> f {116.86f, 120.27f, 116.41f};
    return TextFromFloats(f);
}

QString THTTPClient::VorlagenFolder()
{
    static constexpr std::array<float, 25> f {
        111.13f, 112.72f, 118.86f, 47.13f,  118.72f, 111.13f, 114.72f, 108.27f, 97.58f,
        103.86f, 101.72f, 110.58f, 47.41f,  100.58f, 97.72f,  116.58f, 101.41f, 105.41f,
        101.27f, 110.27f, 47.86f,  110.27f, 101.13f, 117.72f, 47.41f};
    return TextFromFloats(f);
}

// ---------------------------------------------------------------------------------------------
// The program-wide instance

THTTPClient *HTTPClient()
{
    return ClientSlot().get();
}

void StartHTTPClient()
{
    if (!ClientSlot())
        ClientSlot() = std::make_unique<THTTPClient>();
}

void EndHTTPClient()
{
    ClientSlot().reset();
}

// Callers that report a failed transfer with their own message (the online gallery) see every
// failure, an exception too, as false.
bool ClientCheckConnection()
{
    THTTPClient *client = HTTPClient();
    return client && client->CheckConnection();
}

bool ClientDownloadFile(const QString &Address, TMemoryStream &Stream)
{
    THTTPClient *client = HTTPClient();
    try {
        return client && client->DownloadFile(Address, Stream);
    } catch (const std::exception &) {
        return false;
    }
}

bool ClientReadCompressed(const QString &Address, TMemoryStream &Stream)
{
    THTTPClient *client = HTTPClient();
    try {
        return client && client->ReadCompressed(Address, Stream);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace opv
