/*
 * Checks the client side of the scrambled command protocol and of file downloads, mostly against a
 * small HTTP server that runs inside the test. The codec and query tests call free functions and
 * need no server. The fixture tests first point the global online settings at their own server,
 * then tell it what to answer, call the client and look at the result and often at the server's
 * log of requests. The settings are shared by the whole process, so the fixture has to put them
 * back. Failure cases also check that the caller's stream keeps its old content.
 */
#include "output/HTTPClientStuff.h"

#include "base/DateTime.h"
#include "base/MemoryStream.h"
#include "base/OnlineSettings.h"
#include "base/TypedStream.h"
#include "base/ZipCompress.h"
#include "controls/Status.h"
#include "support/TestFiles.h"
#include "support/TestHttpServer.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <zlib.h>

namespace opv {
namespace {

using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;

// Starts with a slash because the server registers its paths that way; the settings get it without
// the slash, see SetUp.
const QString Script = QStringLiteral("/opv/cmd.php");

// Points the online settings at a server of the test's own and puts the old ones back.
class HTTPClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Listening());
        // The new settings start as a copy of the old ones, so fields that the tests don't set
        // keep their values.
        FOld = OnlineSettings();
        TOnlineSettings settings = FOld;
        settings.ServerUrl = Server.BaseUrl();
        settings.ScriptPath = Script.mid(1);
        // Bounds how long a hanging request can hold up a test.
        settings.TimeoutSekunden = 5;
        SetOnlineSettings(settings);
    }
    void TearDown() override { SetOnlineSettings(FOld); }

    // The command script answers every command with the lines, scrambled.
    void AnswerCommands(const QString &lines)
    {
        // The handler runs after this method has returned, so it takes the lines by value. The
        // fixed start index 7 makes the answer the same on every run.
        Server.SetHandler(Script, [lines](const TestHttpRequest &) {
            TestHttpResponse response;
            response.Body = EncodeQuery(lines, 7).toLatin1();
            return response;
        });
    }

    // Declared before the client, so it is destroyed after it and outlives any connection the
    // client still holds.
    TestHttpServer Server;
    // Built before SetUp changes the settings, so the tests work only if the client reads the
    // address when it sends and not when it is constructed.
    THTTPClient Client;

private:
    TOnlineSettings FOld;
};

// The letters a to z, repeated: index 26 is 'a' again, so Bytes(30) ends in "abcd". Two calls with
// the same count give equal arrays, which lets a test compare a download with a fresh call.
QByteArray Bytes(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// A zlib stream that unpacks to megabytes zero bytes, packed in pieces so the whole never lies in
// memory.
QByteArray Bomb(int megabytes)
{
    z_stream z {};
    deflateInit(&z, 1);
    // One megabyte of zeros serves as input for every pass, so memory use doesn't grow with the
    // unpacked size.
    const QByteArray zeros(1 << 20, '\0');
    QByteArray packed;
    char out[1 << 16];
    // Runs megabytes + 1 times. The extra pass has no input and only finishes the stream; without
    // it the end of the zlib data would be missing.
    for (int i = 0; i <= megabytes; ++i) {
        const int flush = i == megabytes ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = i == megabytes ? 0 : uInt(zeros.size());
        // A full output buffer means that deflate may hold back more, so it is called again until
        // it leaves room. Stopping earlier would lose packed bytes.
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            packed.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return packed;
}

// ---------------------------------------------------------------------------------------------
// The codec

// The server holds the same 512 bytes: any change to them cuts the program off from it.
TEST(QueryCodecTest, TableIsTheOneTheServerHolds)
{
    const auto &table = QueryTable();
    // The hash covers the whole table, so a single changed entry fails the test. The two entries
    // checked below are its first and its last.
    const QByteArray bytes(reinterpret_cast<const char *>(table.data()), 512);
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(),
              QByteArray("114d545dcfe44438ab7ae03d67c4161a"));
    EXPECT_EQ(table[0], 247);
    EXPECT_EQ(table[511], 137);
}

TEST(QueryCodecTest, FiveCharactersFromIndexZeroGiveSixGroupsAndDecodeBack)
{
    const QString encoded = EncodeQuery(QStringLiteral("CMD=X"), 0);
    // One group for the start index and five for the characters: 6 * 3 = 18.
    ASSERT_EQ(encoded.size(), 18);
    EXPECT_TRUE(encoded.startsWith(QStringLiteral("%00")));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^(%[0-9A-F]{2}){6}$")).match(encoded).hasMatch());
    // 'C' (0x43) XOR the first entry (0xF7) is 0xB4.
    EXPECT_EQ(encoded.mid(3, 3), QStringLiteral("%B4"));
    EXPECT_EQ(DecodeAnswer(encoded), QStringLiteral("CMD=X"));
}

TEST(QueryCodecTest, IndexWrapsFrom511ToZero)
{
    // From 255 the 257th byte takes entry 511 and the 258th entry 0.
    const QString text(258, QLatin1Char('\0'));
    // Zero characters let the table show through, since 0 XOR an entry is the entry itself. The
    // length counts 258 characters and the leading index byte.
    const QString encoded = EncodeQuery(text, 255);
    ASSERT_EQ(encoded.size(), 3 * 259);
    // Value of one "%XX" group, where group 0 is the start index. The + 1 skips the percent sign:
    // group 257 is read from characters 772 and 773.
    auto group = [&encoded](int byteNumber) {
        return encoded.mid(3 * byteNumber + 1, 2).toInt(nullptr, 16);
    };
    EXPECT_EQ(group(1), QueryTable()[255]);
    EXPECT_EQ(group(257), QueryTable()[511]);
    EXPECT_EQ(group(258), QueryTable()[0]);
    EXPECT_EQ(DecodeAnswer(encoded), text);
}

TEST(QueryCodecTest, TextsRoundTripFromEveryKindOfStart)
{
    // The empty text is a case of its own: its encoding consists of the index group alone and
    // still has to decode, to an empty text.
    const QStringList texts {QString(), QStringLiteral("CMD=LISTE&ORDNER=Größe äöü ß"),
                             QStringLiteral("a=b\r\nc=d\r\n")};
    for (const QString &text : texts)
        for (int start : {0, 1, 200, 255}) {
            const QString encoded = EncodeQuery(text, start);
            EXPECT_EQ(DecodeAnswer(encoded), text) << start;
            // Qt's address class writes "%41" as "A"; the same bytes arrive.
            const QString normalised
                = QUrl::fromEncoded("http://h/?" + encoded.toLatin1()).query(QUrl::FullyEncoded);
            EXPECT_EQ(DecodeAnswer(normalised), text) << start;
        }
    // A drawn start index lies within 0 to 255.
    for (int i = 0; i < 50; ++i)
        EXPECT_LE(EncodeQuery(QStringLiteral("x")).mid(1, 2).toInt(nullptr, 16), 255);
}

TEST(QueryCodecTest, MalformedAnswersAreRefused)
{
    // In order: no index group, a cut index group, a digit that isn't hexadecimal, a cut group, a
    // blank, a lone percent sign at the end, another bad digit, and characters that may not stand
    // unescaped. A bare "%00" is not in the list because it is the valid encoding of the empty
    // text.
    for (const char *text :
         {"", "%0", "%0G%12", "%00%1", "%00 12", "%00%12%", "%00%1Z", "%00/", "%00ä"})
        EXPECT_THROW(DecodeAnswer(QString::fromLatin1(text)), EConvertError) << text;
}

TEST(QueryCodecTest, StreamIsUnscrambledInPlaceAfterItsIndexByte)
{
    // The scramble is an XOR, so scrambling is the same step as unscrambling.
    QByteArray plain(600, 'q');
    // The index byte 250 stands in front, so the byte at position n takes entry (249 + n) mod 512.
    // Position 1 takes entry 250, position 262 takes 511, and position 263 wraps to entry 0.
    TMemoryStream stream(char(250) + plain);
    DecodeStream(stream);
    const QByteArray scrambled = stream.Bytes();
    EXPECT_EQ(uint8_t(scrambled[1]), uint8_t('q') ^ QueryTable()[250]);
    EXPECT_EQ(uint8_t(scrambled[263]), uint8_t('q') ^ QueryTable()[0]);
    TMemoryStream again(scrambled);
    DecodeStream(again);
    // The index byte stays in the stream and the position is left right behind it, so a reader can
    // go on with the unscrambled data at once.
    EXPECT_EQ(again.Position(), 1);
    EXPECT_EQ(again.Bytes().mid(1), plain);
    // An empty stream has no index byte to read; it must pass through without an exception.
    TMemoryStream empty;
    DecodeStream(empty);
    EXPECT_EQ(empty.Size(), 0);
}

// ---------------------------------------------------------------------------------------------
// Query building and file names

TEST(QueryBuildingTest, CommandsAndParameters)
{
    // The command comes first, and no "&" is left dangling when there are no parameters. AddParam
    // likewise puts no "&" in front of the first pair.
    EXPECT_EQ(CommandString(QString(), QStringLiteral("PRUEF")), QStringLiteral("CMD=PRUEF"));
    EXPECT_EQ(CommandString(QStringLiteral("A=1"), QStringLiteral("X")),
              QStringLiteral("CMD=X&A=1"));
    EXPECT_EQ(AddParam(QString(), QStringLiteral("A"), QStringLiteral("b")), QStringLiteral("A=b"));
    EXPECT_EQ(AddIntParam(QStringLiteral("A=b"), QStringLiteral("N"), -42),
              QStringLiteral("A=b&N=-42"));
    struct Case
    {
        // Chooses the decimal sign: true writes a comma, false a point. Neither adds a thousands
        // separator, and the value is rounded to two places, so 1234.567 becomes "1234,57".
        bool point;
        double value;
        const char *text;
    };
    // 0.125 lies exactly between two hundredths and goes to the even one.
    for (const Case &c :
         {Case {false, 2.5, "F=2.50"}, Case {true, 2.5, "F=2,50"}, Case {false, 0.125, "F=0.12"},
          Case {false, -3.14159, "F=-3.14"}, Case {true, 1234.567, "F=1234,57"}})
        EXPECT_EQ(AddFloatParam(QString(), QStringLiteral("F"), c.point, c.value),
                  QString::fromLatin1(c.text));
}

TEST(EscapeFileNameTest, UmlautsAsTheServerStoresThemAndEveryOtherByteEncoded)
{
    // An umlaut becomes its base letter and a raw colon, while a colon in the name itself becomes
    // "%3A", so "ä" and "a:" stay distinct. Scheme, host and port keep their colons. "?" and "#"
    // are taken as part of the file name. A percent sign is encoded too, so an address must be
    // escaped just once: a second pass would turn "%20" into "%2520".
    const struct
    {
        const char *address;
        const char *escaped;
    } cases[] = {
        {"https://h.example/galerie/Bär Öl.jpg", "https://h.example/galerie/Ba:r%20O:l.jpg"},
        {"ÄÖÜäöü", "A:O:U:a:o:u:"},
        {"a-b_c.d~e/F9", "a-b_c.d~e/F9"},
        {"50%?x=1#y", "50%25%3Fx%3D1%23y"},
        {"café ß:&+", "caf%C3%A9%20%C3%9F%3A%26%2B"},
        {"https://h.example:8443", "https://h.example:8443"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EscapeFileName(QString::fromUtf8(c.address)), QString::fromUtf8(c.escaped));
}

// ---------------------------------------------------------------------------------------------
// Commands

TEST_F(HTTPClientTest, ConnectionCheckSendsTheScrambledCommandAndReadsTheAnswer)
{
    QString received;
    QByteArray rawQuery;
    Server.SetHandler(Script, [&](const TestHttpRequest &request) {
        rawQuery = request.Query;
        // A query that can't be decoded is kept in its raw form, so no exception leaves the
        // handler and the comparison below shows what really arrived.
        try {
            received = DecodeAnswer(QString::fromLatin1(request.Query));
        } catch (const EConvertError &) {
            received = QString::fromLatin1(request.Query);
        }
        TestHttpResponse response;
        // An answer is made of key=value lines parted by CR LF. The CM line repeats the command
        // word, and that is how the client knows that the answer belongs to its question.
        response.Body = EncodeQuery(QStringLiteral("CM=PRUEF\r\nZAHL=42\r\nJA=T\r\nNEIN=F\r\n"
                                                   "TEXT=Grüße\r\nDATUM=2026-12-16 03:04:05"),
                                    200)
                            .toLatin1();
        return response;
    });
    ASSERT_TRUE(Client.CheckConnection());
    EXPECT_EQ(received, QStringLiteral("CMD=PRUEF"));
    EXPECT_EQ(Client.AnswerAsInteger(QStringLiteral("ZAHL")), 42);
    // Text that is no number reads as 0, and a missing key reads as an empty string; neither
    // raises. A caller can't tell such a 0 from a real one.
    EXPECT_EQ(Client.AnswerAsInteger(QStringLiteral("TEXT")), 0);
    EXPECT_TRUE(Client.AnswerAsBoolean(QStringLiteral("JA")));
    EXPECT_FALSE(Client.AnswerAsBoolean(QStringLiteral("NEIN")));
    EXPECT_EQ(Client.AnswerAsString(QStringLiteral("TEXT")), QStringLiteral("Grüße"));
    EXPECT_EQ(Client.AnswerAsString(QStringLiteral("FEHLT")), QString());
    EXPECT_EQ(Client.AnswerAsDateTime(QStringLiteral("DATUM")),
              EncodeDate(2026, 12, 16) + EncodeTime(3, 4, 5, 0));
}

// The scrambled query reaches the server byte for byte: every byte as "%" and two hex digits,
// also where the byte is an unreserved character.
TEST_F(HTTPClientTest, QueryArrivesByteForByte)
{
    QByteArray rawQuery;
    Server.SetHandler(Script, [&](const TestHttpRequest &request) {
        rawQuery = request.Query;
        return TestHttpResponse {};
    });
    QString params;
    // Forty numbers, from 0 up to 39 * 7919 = 308841, make a long query that runs through many
    // table entries, so that many different byte values have to survive the trip.
    for (int i = 0; i < 40; ++i)
        params = AddIntParam(params, QStringLiteral("P%1").arg(i), i * 7919);
    // The default response carries no matching answer, so the command counts as failed. What
    // matters here is the query that the handler recorded.
    EXPECT_FALSE(Client.SendCommand(QStringLiteral("LISTE"), params));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(%[0-9A-F]{2})+$"))
                    .match(QString::fromLatin1(rawQuery))
                    .hasMatch())
        << rawQuery.constData();
    EXPECT_EQ(DecodeAnswer(QString::fromLatin1(rawQuery)),
              CommandString(params, QStringLiteral("LISTE")));
}

TEST_F(HTTPClientTest, AnswerDatesAreReadByFixedPositions)
{
    // Month and day default to 1 when the text ends early, so "2026" is the first of January. Days
    // or hours that don't exist, such as 30 February or hour 24, give 0, just like empty or
    // unreadable text. The leap day of 2024 must pass.
    const struct
    {
        const char *text;
        TDateTime expected;
    } cases[] = {
        {"2026-12-16 03:04:05", EncodeDate(2026, 12, 16) + EncodeTime(3, 4, 5, 0)},
        {"2026", EncodeDate(2026, 1, 1)},
        {"2024-02-29", EncodeDate(2024, 2, 29)},
        {"2026-02-30 00:00:00", 0},
        {"2026-12-16 24:00:00", 0},
        {"", 0},
        {"heute", 0},
    };
    for (const auto &c : cases) {
        AnswerCommands(QStringLiteral("CM=PRUEF\r\nD=") + QString::fromLatin1(c.text));
        ASSERT_TRUE(Client.CheckConnection());
        EXPECT_EQ(Client.AnswerAsDateTime(QStringLiteral("D")), c.expected) << c.text;
    }
}

TEST_F(HTTPClientTest, ConnectionCheckFailsQuietly)
{
    // Each case spoils one condition of a good answer. The server error carries a perfectly valid
    // body, so its status alone must make the check fail. Failure means false here; an exception
    // would fail the test as well.
    const struct
    {
        const char *name;
        std::function<void(TestHttpServer &)> arrange;
    } cases[] = {
        {"other command word",
         [](TestHttpServer &s) {
             s.SetFile(Script, EncodeQuery(QStringLiteral("CM=ANDERS"), 3).toLatin1());
         }},
        {"no answer key",
         [](TestHttpServer &s) {
             s.SetFile(Script, EncodeQuery(QStringLiteral("XY=PRUEF"), 3).toLatin1());
         }},
        {"unscrambled answer",
         [](TestHttpServer &s) {
             s.SetFile(Script, "CM=PRUEF");
         }},
        {"server error",
         [](TestHttpServer &s) {
             TestHttpResponse r;
             r.Status = 500;
             r.Body = EncodeQuery(QStringLiteral("CM=PRUEF"), 3).toLatin1();
             s.SetResponse(Script, r);
         }},
        {"no script",
         [](TestHttpServer &s) {
             s.Remove(Script);
         }},
    };
    for (const auto &c : cases) {
        c.arrange(Server);
        EXPECT_FALSE(Client.CheckConnection()) << c.name;
    }
}

TEST_F(HTTPClientTest, ConnectionCheckWithoutServerOrToAPlainAddressFails)
{
    TOnlineSettings settings = OnlineSettings();
    {
        // The address is taken while the server lives. When the block ends the server is gone, and
        // the address points to a port where nobody listens.
        TestHttpServer gone;
        settings.ServerUrl = gone.BaseUrl();
    }
    SetOnlineSettings(settings);
    EXPECT_FALSE(Client.CheckConnection());
    // Plain HTTP leaves the machine never.
    settings.ServerUrl = QStringLiteral("http://192.0.2.1/");
    SetOnlineSettings(settings);
    EXPECT_FALSE(Client.CheckConnection());
}

// ---------------------------------------------------------------------------------------------
// Downloads

enum TOutcome { Loaded, Refused, Raises };

// One served response and what DownloadFile makes of it: Loaded is a true result, Refused a false
// one, and Raises an EHTTPError.
struct DownloadCase
{
    const char *name;
    TestHttpResponse response;
    TOutcome outcome;
};

TestHttpResponse Response(int status, QByteArray body)
{
    TestHttpResponse r;
    r.Status = status;
    r.Body = std::move(body);
    return r;
}

// A response whose header and body disagree. The body has 100 bytes: Lying(100, 50) stops halfway,
// while Lying(200, 100) sends all of it but has announced twice as much. The client can notice
// either by comparing the bytes received with the length announced.
TestHttpResponse Lying(qint64 declared, qint64 sent)
{
    TestHttpResponse r = Response(200, Bytes(100));
    r.DeclaredLength = declared;
    r.SendBytes = sent;
    return r;
}

// Without a length in the header the client can't judge the size in advance, so its limit has to
// be applied to the bytes as they arrive.
TestHttpResponse WithoutLength(int size)
{
    TestHttpResponse r = Response(200, Bytes(size));
    r.NoLength = true;
    return r;
}

TEST_F(HTTPClientTest, DownloadSucceedsOnlyWithTheWholeBodyOfStatus200)
{
    // Ten bytes are still refused and eleven are accepted, which fixes the smallest body that
    // counts as a file. The limit passed below is 1000 bytes, so the bodies of 2000 and 5000 bytes
    // exceed it, one with an announced length and one without.
    const DownloadCase cases[] = {
        {"eleven bytes", Response(200, Bytes(11)), Loaded},
        {"ten bytes", Response(200, Bytes(10)), Refused},
        {"empty", Response(200, QByteArray()), Refused},
        {"not found", Response(404, Bytes(500)), Refused},
        {"partial content", Response(206, Bytes(500)), Refused},
        {"no content length", WithoutLength(500), Loaded},
        {"body cut short", Lying(100, 50), Raises},
        {"length claimed above the body", Lying(200, 100), Raises},
        {"larger than allowed", Response(200, Bytes(2000)), Raises},
        {"larger than allowed, no length", WithoutLength(5000), Raises},
    };
    for (const DownloadCase &c : cases) {
        Server.SetResponse(QStringLiteral("/d/datei"), c.response);
        TMemoryStream stream(QByteArray("vorher"));
        // Behind the six bytes of "vorher", so a download is appended there. Only success moves
        // the position back to 0; a refused or broken download must not leave a partial body in
        // the stream.
        stream.SetPosition(6);
        const QString url = Server.Url(QStringLiteral("d/datei"));
        if (c.outcome == Raises) {
            EXPECT_THROW(Client.DownloadFile(url, stream, 1000), EHTTPError) << c.name;
        } else {
            EXPECT_EQ(Client.DownloadFile(url, stream, 1000), c.outcome == Loaded) << c.name;
        }
        const QByteArray expected = c.outcome == Loaded ? "vorher" + c.response.Body : "vorher";
        EXPECT_EQ(stream.Bytes(), expected) << c.name;
        if (c.outcome == Loaded) {
            EXPECT_EQ(stream.Position(), 0) << c.name;
        }
    }
}

TEST_F(HTTPClientTest, RedirectsAreFollowedOnlyWithinTheSameOrigin)
{
    // A second server on the same machine needs another port, and that alone makes it another
    // origin. Both offer the same path with different sizes, so the 50 bytes show which of them
    // answered.
    TestHttpServer other;
    other.SetFile(QStringLiteral("/ziel"), Bytes(100));
    Server.SetFile(QStringLiteral("/ziel"), Bytes(50));
    TestHttpResponse same;
    same.Location = "/ziel";
    Server.SetResponse(QStringLiteral("/hier"), same);
    TestHttpResponse away;
    away.Location = other.Url(QStringLiteral("ziel")).toLatin1();
    Server.SetResponse(QStringLiteral("/weg"), away);

    TMemoryStream stream;
    ASSERT_TRUE(Client.DownloadFile(Server.Url(QStringLiteral("hier")), stream));
    EXPECT_EQ(stream.Bytes(), Bytes(50));
    TMemoryStream refused;
    EXPECT_THROW(Client.DownloadFile(Server.Url(QStringLiteral("weg")), refused), EHTTPError);
    EXPECT_EQ(refused.Size(), 0);
    // The redirect is refused before the other server is contacted, not after its answer has been
    // read.
    EXPECT_TRUE(other.Requests().isEmpty());
}

TEST_F(HTTPClientTest, AddressesOffTheSafeSchemesOrOutOfTheirFolderAreNeverRequested)
{
    // The ftp address uses the port of the running server, so a client that ignored the scheme
    // would show up in the request log checked at the end.
    const QString port = QString::number(Server.Port());
    const QStringList addresses {
        QStringLiteral("http://192.0.2.1/galerie/index"),
        QStringLiteral("ftp://127.0.0.1:%1/galerie/index").arg(port),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("galerie/index"),
        Server.Url(QStringLiteral("galerie/../geheim")),
        Server.Url(QStringLiteral("galerie/./index")),
    };
    for (const QString &address : addresses) {
        TMemoryStream stream;
        EXPECT_THROW(Client.DownloadFile(address, stream), EHTTPError) << address.toStdString();
    }
    EXPECT_TRUE(Server.Requests().isEmpty());
}

TEST_F(HTTPClientTest, FileWithUmlautAndBlankIsRequestedUnderTheServersName)
{
    // The file is stored under its decoded name, with a real blank. The log holds the target as
    // sent, so the blank appears there as "%20" while the colons stay as they are. The caller
    // passes the plain address and leaves the escaping to the client.
    Server.SetFile(QStringLiteral("/galerie/Ba:r O:l.jpg"), Bytes(20));
    TMemoryStream stream;
    ASSERT_TRUE(Client.DownloadFile(Server.Url(QStringLiteral("galerie/Bär Öl.jpg")), stream));
    ASSERT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(Server.Requests()[0].Target, QByteArray("/galerie/Ba:r%20O:l.jpg"));
}

TEST_F(HTTPClientTest, NoServerAndNoAnswerInTimeRaise)
{
    QString address;
    {
        TestHttpServer gone;
        address = gone.Url(QStringLiteral("datei"));
    }
    TMemoryStream stream;
    EXPECT_THROW(Client.DownloadFile(address, stream), EHTTPError);

    TOnlineSettings settings = OnlineSettings();
    // Shortens the wait for the server that stays silent below. TearDown puts the old value back.
    settings.TimeoutSekunden = 1;
    SetOnlineSettings(settings);
    TestHttpResponse silent;
    silent.Stall = true;
    Server.SetResponse(QStringLiteral("/still"), silent);
    EXPECT_THROW(Client.DownloadFile(Server.Url(QStringLiteral("still")), stream), EHTTPError);
    EXPECT_EQ(stream.Size(), 0);
}

TEST_F(HTTPClientTest, TextFilesAreReadAsAnsi)
{
    // The bytes FC and DF are "ü" and "ß" in the ANSI code page and would be invalid as UTF-8. The
    // literal is split because the "e" that follows is a hex digit too and would otherwise be read
    // as part of the escape.
    Server.SetFile(QStringLiteral("/t.txt"),
                   QByteArray("Gr\xFC\xDF"
                              "e aus dem Netz"));
    QString text;
    ASSERT_TRUE(Client.DownloadTextFile(Server.Url(QStringLiteral("t.txt")), text));
    EXPECT_EQ(text, QStringLiteral("Grüße aus dem Netz"));
}

TEST_F(HTTPClientTest, CompressedDownloadsInflateUnderTheirCap)
{
    const QByteArray plain = Bytes(5000);
    Server.SetFile(QStringLiteral("/z/gut"), DeflateBuffer(plain));
    // Ten megabytes unpacked against the cap of one megabyte passed below, though the packed file
    // itself is small.
    Server.SetFile(QStringLiteral("/z/bombe"), Bomb(10));
    // Starts as a valid stream and goes on with plain letters, so the fault shows up only while
    // unpacking.
    Server.SetFile(QStringLiteral("/z/kaputt"), DeflateBuffer(plain).left(40) + Bytes(20));

    // Unlike DownloadFile, a successful ReadCompressed replaces the old content instead of adding
    // to it. When unpacking fails the old content stays, as the loop below checks.
    TMemoryStream stream(QByteArray("alt"));
    ASSERT_TRUE(Client.ReadCompressed(Server.Url(QStringLiteral("z/gut")), stream));
    EXPECT_EQ(stream.Bytes(), plain);
    EXPECT_EQ(stream.Position(), 0);

    for (const char *name : {"z/bombe", "z/kaputt"}) {
        TMemoryStream kept(QByteArray("alt"));
        EXPECT_THROW(
            Client.ReadCompressed(Server.Url(QString::fromLatin1(name)), kept, 1024 * 1024),
            EDecompressionError)
            << name;
        EXPECT_EQ(kept.Bytes(), QByteArray("alt")) << name;
    }
}

// A listing as the server sends it: the command word, then pairs, "T" at the end; scrambled.
QByteArray Listing(const QStringList &strings)
{
    TMemoryStream plain;
    {
        // The writer collects its output in a buffer, so it has to be gone before the plain stream
        // is read; that is what the inner block is for.
        TWriter writer(plain, 1024);
        for (const QString &s : strings)
            writer.WriteString(s);
    }
    // 42 is the start index. DecodeStream does the scrambling here, as the same XOR works in both
    // directions.
    TMemoryStream stream(char(42) + plain.Bytes());
    DecodeStream(stream);
    return stream.Bytes();
}

TEST_F(HTTPClientTest, TextFileListing)
{
    QString query;
    Server.SetHandler(Script, [&](const TestHttpRequest &request) {
        try {
            query = DecodeAnswer(QString::fromLatin1(request.Query));
        } catch (const EConvertError &) {
            query = QString::fromLatin1(request.Query);
        }
        TestHttpResponse r;
        // An "F" stands before each name and says that the list goes on; the "T" ends it.
        r.Body = Listing({THTTPClient::TextFilesWord(), QStringLiteral("F"),
                          QStringLiteral("Holz.txt"), QStringLiteral("F"),
                          QStringLiteral("Stein.txt"), QStringLiteral("T")});
        return r;
    });
    // The old entry must vanish: the listing replaces the content of the list.
    QStringList names {QStringLiteral("alt")};
    ASSERT_TRUE(Client.GetTextFiles(QStringLiteral("texturen"), names));
    EXPECT_EQ(names, (QStringList {QStringLiteral("Holz.txt"), QStringLiteral("Stein.txt")}));
    EXPECT_EQ(query,
              QStringLiteral("CMD=%1&%2=texturen&%3=1")
                  .arg(THTTPClient::TextFilesWord(), THTTPClient::FolderParamName(),
                       THTTPClient::ListParamName()));

    Server.SetFile(Script,
                   Listing({QStringLiteral("ANDERS"), QStringLiteral("F"), QStringLiteral("x.txt"),
                            QStringLiteral("T")}));
    // A listing under another command word is refused, and the two names from the first call are
    // cleared, so the caller isn't left with a stale list.
    EXPECT_FALSE(Client.GetTextFiles(QStringLiteral("texturen"), names));
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(HTTPClientTest, ProgressReachesTheStatusWindow)
{
    TFrmStatus status;
    FrmStatus = &status;
    status.ShowStatus(QStringLiteral("Laden"), 100.0);
    Server.SetFile(QStringLiteral("/gross"), Bytes(300000));
    TMemoryStream stream;
    // The result is kept until the global pointer is reset, because the status window lives on
    // this function's stack.
    const bool loaded = Client.DownloadFile(Server.Url(QStringLiteral("gross")), stream);
    FrmStatus = nullptr;
    EXPECT_TRUE(loaded);
    EXPECT_EQ(status.Percent(), 100);
}

// What a raw client gets for a request target the program's client would never send.
QByteArray RawGet(quint16 port, const QByteArray &target)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return "<keine Verbindung>";
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // Ends when the server closes the connection, or after five seconds without new data.
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n"));
}

// The tests of the gallery rely on this: a served folder answers only for files inside it and
// the log names every request that tried to leave it.
TEST_F(HTTPClientTest, ServedFolderAnswersOnlyInsideAndLogsWhatTriedToLeave)
{
    QTemporaryDir root;
    test::WriteFile(root.filePath(QStringLiteral("galerie/obg/bild.jpg")), Bytes(30));
    // The file really exists beside the served folder, so a 404 for it is a refusal and not just a
    // missing file.
    test::WriteFile(root.filePath(QStringLiteral("geheim.txt")), Bytes(30));
    Server.ServeFolder(QStringLiteral("/galerie/"), root.filePath(QStringLiteral("galerie")));
    TMemoryStream stream;
    ASSERT_TRUE(Client.DownloadFile(Server.Url(QStringLiteral("galerie/obg/bild.jpg")), stream));
    EXPECT_EQ(stream.Bytes(), Bytes(30));
    EXPECT_TRUE(Server.RequestsOutside(QStringLiteral("/galerie/")).isEmpty());
    for (const char *target : {"/galerie/../geheim.txt", "/galerie/%2E%2E/geheim.txt",
                               "/galerie/obg/..%5C..%5Cgeheim.txt", "/geheim.txt"})
        EXPECT_EQ(RawGet(Server.Port(), target), QByteArray("HTTP/1.1 404 Not Found")) << target;
    // The log holds decoded paths. That is why "%2E%2E" appears as ".." and the first two entries
    // are equal, and why "%5C" appears as a backslash.
    EXPECT_EQ(Server.RequestsOutside(QStringLiteral("/galerie/")),
              (QStringList {QStringLiteral("/galerie/../geheim.txt"),
                            QStringLiteral("/galerie/../geheim.txt"),
                            QStringLiteral("/galerie/obg/..\\..\\geheim.txt"),
                            QStringLiteral("/geheim.txt")}));
}

// The program-wide client as callers with their own failure message see it: every failure false.
TEST_F(HTTPClientTest, QuietCallsOfTheProgramWideClientSeeEveryFailureAsFalse)
{
    TMemoryStream failed;
    // Before StartHTTPClient there is no client, and the quiet calls answer false instead of
    // failing on the null pointer. The same holds again after EndHTTPClient.
    EXPECT_FALSE(ClientCheckConnection());
    EXPECT_FALSE(ClientDownloadFile(Server.Url(QStringLiteral("galerie/index")), failed));
    StartHTTPClient();
    ASSERT_NE(HTTPClient(), nullptr);
    AnswerCommands(QStringLiteral("CM=PRUEF"));
    Server.SetFile(QStringLiteral("/galerie/index"), DeflateBuffer(Bytes(100)));
    // No cap is passed for this file below, so its 80 megabytes test the default one.
    Server.SetFile(QStringLiteral("/galerie/bombe"), Bomb(80));
    EXPECT_TRUE(ClientCheckConnection());
    TMemoryStream stream;
    EXPECT_TRUE(ClientReadCompressed(Server.Url(QStringLiteral("galerie/index")), stream));
    EXPECT_EQ(stream.Bytes(), Bytes(100));
    EXPECT_TRUE(ClientDownloadFile(Server.Url(QStringLiteral("galerie/index")), stream));
    EXPECT_FALSE(ClientReadCompressed(Server.Url(QStringLiteral("galerie/bombe")), failed));
    EXPECT_FALSE(ClientDownloadFile(Server.Url(QStringLiteral("galerie/../geheim")), failed));
    EXPECT_FALSE(ClientDownloadFile(QStringLiteral("http://192.0.2.1/galerie/index"), failed));
    // One stream served all the failing calls, so a single check shows that none of them left data
    // behind.
    EXPECT_EQ(failed.Size(), 0);
    EndHTTPClient();
    EXPECT_EQ(HTTPClient(), nullptr);
    EXPECT_FALSE(ClientCheckConnection());
}

} // namespace
} // namespace opv
