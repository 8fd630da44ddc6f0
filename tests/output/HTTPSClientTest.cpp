/*
 * Runs the client against local TLS servers and checks what it accepts over an encrypted
 * connection. The fixture makes the tests' certificate authority known to the client class, points
 * the global settings at a server with a good certificate and forbids plain HTTP for its client.
 * The tests then cover commands, refused certificates, redirects that are reported instead of
 * followed, downloads to a file, posted forms, size limits and chunked answers. Many of them
 * compare what the client returns with what the server logged, since a refusal should leave no
 * request there.
 */
#include "base/MemoryStream.h"
#include "base/OnlineSettings.h"
#include "output/HTTPClientStuff.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;
using test::TestTls;

// Letters a to z in a cycle, so contents of different lengths share their beginning and differ in
// size alone: a file cut short is told apart by its length.
QByteArray FillBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// The client trusts the tests' CA through its seam; verification stays on.
class HTTPSClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Listening());
        // A static call, so it holds for every client in the process, including the second one
        // that a test below creates. It runs before each test and so has to bear being repeated.
        THTTPClient::AddTrustedCA(TestHttpServer::CaCertificate());
        FOld = OnlineSettings();
        TOnlineSettings settings = FOld;
        settings.ServerUrl = Server.BaseUrl();
        settings.ScriptPath = QStringLiteral("opv/cmd.php");
        settings.TimeoutSekunden = 5;
        SetOnlineSettings(settings);
        // Without this the client accepts plain HTTP on the own machine, as the client named loose
        // shows below.
        Client.SetHttpsOnly(true);
    }
    void TearDown() override { SetOnlineSettings(FOld); }

    TestHttpServer Server {TestTls::Trusted};
    THTTPClient Client;

private:
    TOnlineSettings FOld;
};

TEST_F(HTTPSClientTest, CommandsTravelOverVerifiedTlsByteForByte)
{
    QByteArray rawQuery;
    Server.SetHandler(QStringLiteral("/opv/cmd.php"), [&](const TestHttpRequest &request) {
        rawQuery = request.Query;
        TestHttpResponse response;
        // The smallest answer that passes the check: the answer key with the check word as its
        // value, scrambled from start index 9.
        response.Body
            = EncodeQuery(THTTPClient::AnswerKey() + QLatin1Char('=') + THTTPClient::CheckWord(), 9)
                  .toLatin1();
        return response;
    });
    ASSERT_TRUE(Client.CheckConnection());
    // Three characters per byte, plus the index byte in front: for "CMD=PRUEF" that is 3 * (1 + 9)
    // = 30. A shorter query would mean that some byte was sent unescaped.
    EXPECT_EQ(rawQuery.size(), 3 * (1 + CommandString({}, THTTPClient::CheckWord()).size()));
    EXPECT_EQ(DecodeAnswer(QString::fromLatin1(rawQuery)),
              CommandString({}, THTTPClient::CheckWord()));
    ASSERT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(Server.Requests()[0].Scheme, QByteArray("https"));
}

// Certificates that are not good enough, and plain HTTP even on the own machine, are refused
// before any request reaches a server.
TEST_F(HTTPSClientTest, UntrustedExpiredAndPlainServersAreRefused)
{
    TestHttpServer expired(TestTls::Expired);
    TestHttpServer untrusted(TestTls::Untrusted);
    TestHttpServer plain;
    for (TestHttpServer *server : {&expired, &untrusted, &plain}) {
        server->SetFile(QStringLiteral("/datei"), FillBytes(100));
        TMemoryStream stream;
        EXPECT_THROW(Client.DownloadFile(server->Url(QStringLiteral("datei")), stream), EHTTPError)
            << server->BaseUrl().toStdString();
        // The log stays empty, so the refusal comes during the handshake or before it and no path
        // or query is given away.
        EXPECT_TRUE(server->Requests().isEmpty()) << server->BaseUrl().toStdString();
    }
    // A client without the HTTPS-only switch. It still refuses the expired certificate, so the
    // switch governs plain HTTP and not the verification.
    THTTPClient loose;
    TMemoryStream stream;
    EXPECT_THROW(loose.DownloadFile(expired.Url(QStringLiteral("datei")), stream), EHTTPError);
    EXPECT_TRUE(loose.DownloadFile(plain.Url(QStringLiteral("datei")), stream));
}

TEST_F(HTTPSClientTest, UnfollowedRedirectsComeBackOnlyWithinTheOrigin)
{
    TestHttpResponse same;
    same.Status = 301;
    same.Location = "/neu/ziel.txt";
    Server.SetResponse(QStringLiteral("/alt"), same);
    QByteArray body;
    QString location;
    // The status comes back as the result, and the relative location is made absolute against the
    // requested address. The log then holds just the first path, so the target wasn't fetched.
    EXPECT_EQ(Client.GetUnfollowed(Server.Url(QStringLiteral("alt")), body, location, 1024), 301);
    EXPECT_EQ(location, Server.Url(QStringLiteral("neu/ziel.txt")));
    EXPECT_EQ(Server.RequestedPaths(), QStringList {QStringLiteral("/alt")});

    TestHttpServer other(TestTls::Trusted);
    // Two ways to leave the origin: another port with the same scheme, and the same host and port
    // with plain HTTP instead of HTTPS. Both must raise, although the client would only report the
    // target and not fetch it.
    const QByteArray away[] {other.Url(QStringLiteral("x")).toLatin1(),
                             "http://127.0.0.1:" + QByteArray::number(Server.Port()) + "/x"};
    for (const QByteArray &target : away) {
        TestHttpResponse r;
        r.Location = target;
        Server.SetResponse(QStringLiteral("/weg"), r);
        EXPECT_THROW(Client.GetUnfollowed(Server.Url(QStringLiteral("weg")), body, location, 1024),
                     EHTTPError)
            << target.constData();
    }
    EXPECT_TRUE(other.Requests().isEmpty());
}

TEST_F(HTTPSClientTest, FileDownloadsReplaceTheFileOnlyWhenWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("setup.bin"));
    {
        // The inner block closes the file, so "vorher" is on disk before the first download
        // starts.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("vorher");
    }
    TestHttpResponse cut;
    cut.Body = FillBytes(5000);
    // Stops after 3000 of 5000 bytes. The limit for this file is 10000, so the missing rest is the
    // sole reason to fail.
    cut.SendBytes = 3000;
    Server.SetResponse(QStringLiteral("/kurz"), cut);
    Server.SetFile(QStringLiteral("/gross"), FillBytes(5000));
    Server.SetFile(QStringLiteral("/gut"), FillBytes(4000));
    // Opens the file anew at each call, so it sees a replaced file as well. A file that can't be
    // opened gives an empty array, which matches none of the expected contents.
    auto content = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_THROW(Client.DownloadToFile(Server.Url(QStringLiteral("kurz")), file, 10000),
                 EHTTPError);
    EXPECT_EQ(content(), QByteArray("vorher"));
    EXPECT_THROW(Client.DownloadToFile(Server.Url(QStringLiteral("gross")), file, 4500),
                 EHTTPError);
    EXPECT_EQ(content(), QByteArray("vorher"));
    // Nothing is stored under this path. A missing file gives false, while a broken or oversized
    // one raises; the old file survives in all three cases.
    EXPECT_FALSE(Client.DownloadToFile(Server.Url(QStringLiteral("fehlt")), file, 4500));
    EXPECT_EQ(content(), QByteArray("vorher"));
    ASSERT_TRUE(Client.DownloadToFile(Server.Url(QStringLiteral("gut")), file, 4500));
    EXPECT_EQ(content(), FillBytes(4000));
    // No partial or temporary file may remain in the folder after the failures or the success.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("setup.bin")});
}

TEST_F(HTTPSClientTest, FormsAndPartsArePostedWithTheirProgress)
{
    Server.SetHandler(QStringLiteral("/up.php"), [](const TestHttpRequest &request) {
        TestHttpResponse r;
        // Answers with the size of the body received, so the caller can check that everything
        // arrived: "a=1&b=2" gives "7".
        r.Body = QByteArray::number(request.Body.size());
        return r;
    });
    int status = 0;
    EXPECT_EQ(Client.Post(Server.Url(QStringLiteral("up.php")), "application/x-www-form-urlencoded",
                          "a=1&b=2", &status),
              QByteArray("7"));
    EXPECT_EQ(status, 200);

    const QByteArray part = FillBytes(700000);
    QList<qint64> progress;
    const QByteArray answer
        = Client.PostMultipart(Server.Url(QStringLiteral("up.php")), {{"feld", "wert"}}, "pvp",
                               "A1_B.pvp", "pvp", part, &status, [&](qint64 sent, qint64 total) {
                                   // Progress counts the bytes of the file part alone. The form
                                   // field and the boundary lines are left out, so the last value
                                   // reaches exactly 700000 and not the larger size of the whole
                                   // body.
                                   EXPECT_EQ(total, part.size());
                                   progress.append(sent);
                               });
    const TestHttpRequest request = Server.Requests().last();
    EXPECT_EQ(answer, QByteArray::number(request.Body.size()));
    EXPECT_TRUE(request.ContentType.startsWith("multipart/form-data; boundary="));
    // The boundary is taken from the header, as the client chooses it; the body has to use the
    // same one.
    const QByteArray boundary = request.ContentType.mid(request.ContentType.indexOf('=') + 1);
    EXPECT_TRUE(request.Body.startsWith("--" + boundary + "\r\n"));
    EXPECT_TRUE(request.Body.contains("name=\"feld\"\r\n\r\nwert\r\n"));
    EXPECT_TRUE(request.Body.contains("name=\"pvp\"; filename=\"A1_B.pvp\"\r\nContent-Type: pvp"
                                      "\r\n\r\n"
                                      + part + "\r\n--" + boundary + "--\r\n"));
    ASSERT_FALSE(progress.isEmpty());
    // Equal neighbours are allowed; the count just must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.last(), part.size());
    EXPECT_EQ(request.LogLine(), "POST https /up.php " + QByteArray::number(request.Body.size()));
}

TEST_F(HTTPSClientTest, BodiesPastTheServersCapAreRefusedAndChunkedAnswersRead)
{
    Server.SetMaxBodyBytes(1000);
    int status = 0;
    Client.Post(Server.Url(QStringLiteral("up.php")), "text/plain", FillBytes(5000), &status);
    EXPECT_EQ(status, 413);
    // The server counts the whole body but doesn't keep it once it exceeds the cap of 1000. The
    // client gets the 413 through its status argument, not as an exception.
    EXPECT_EQ(Server.Requests().last().BodyBytes, 5000);
    EXPECT_TRUE(Server.Requests().last().Body.isEmpty());

    TestHttpResponse chunked;
    // Chunk sizes are hexadecimal: "10" announces 16 bytes, the letters f to u, which makes 21
    // with the first five. The text after the semicolon is an extension that the client has to
    // skip.
    chunked.Raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                  "5;x=y\r\nabcde\r\n10\r\nfghijklmnopqrstu\r\n0\r\n\r\n";
    Server.SetResponse(QStringLiteral("/c"), chunked);
    TMemoryStream stream;
    ASSERT_TRUE(Client.DownloadFile(Server.Url(QStringLiteral("c")), stream));
    EXPECT_EQ(stream.Bytes(), QByteArray("abcdefghijklmnopqrstu"));
    // Removes "0", CR LF, CR LF, the closing chunk. All 21 letters still arrive, but without that
    // mark the client can't know that the body is complete and must raise.
    chunked.Raw.chop(5);
    Server.SetResponse(QStringLiteral("/c"), chunked);
    EXPECT_THROW(Client.DownloadFile(Server.Url(QStringLiteral("c")), stream), EHTTPError);

    // A command's answer is capped: a megabyte and more is no answer.
    Server.SetFile(QStringLiteral("/opv/cmd.php"),
                   EncodeQuery(THTTPClient::AnswerKey() + QLatin1Char('=')
                                   + THTTPClient::CheckWord() + QStringLiteral("\r\nX=")
                                   + QString(400000, QLatin1Char('x')),
                               3)
                       .toLatin1());
    // Key and word are right, so only the size can fail it: 400000 characters at three each make
    // more than 1.2 million.
    EXPECT_FALSE(Client.CheckConnection());
}

} // namespace
} // namespace opv
