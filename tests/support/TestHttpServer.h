#pragma once
// An HTTP/1.1 server of the tests' own on 127.0.0.1, plain or over TLS with a certificate of the
// tests' own CA: it serves bytes from a table or a folder, answers as badly as a test asks, reads
// request bodies up to a cap, and keeps a log of every request it saw.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace opv::test {

// What the server sends for one path.
struct TestHttpResponse
{
    int Status = 200;
    QByteArray Body;
    QByteArray ContentType = "application/octet-stream";
    // Sent as "Location"; with Status 200 the status becomes 302.
    QByteArray Location;
    // The Content-Length the server claims; -1 for the body's true length.
    qint64 DeclaredLength = -1;
    // No Content-Length at all: the body ends where the connection closes.
    bool NoLength = false;
    // Only so many bytes of the body go out before the connection closes; -1 for all.
    qint64 SendBytes = -1;
    // Milliseconds the server waits before it answers (other requests are served meanwhile).
    int DelayMs = 0;
    // The server reads the request and never answers.
    bool Stall = false;
    // When set, these bytes are the whole answer, head and all (chunked bodies, odd heads).
    QByteArray Raw;
};

// One request as the server saw it.
struct TestHttpRequest
{
    QByteArray Method;
    // The request target exactly as sent, path and query.
    QByteArray Target;
    // The path percent-decoded (UTF-8), without the query.
    QString Path;
    // The query as sent, without the "?".
    QByteArray Query;
    // "http" or "https".
    QByteArray Scheme;
    QByteArray ContentType;
    // The body's length as announced, and its bytes as far as the cap let them in.
    qint64 BodyBytes = 0;
    QByteArray Body;
    // "METHOD scheme target body-bytes"
    QByteArray LogLine() const;
};

// The certificate the server shows: none (plain HTTP), one of the tests' CA for 127.0.0.1, one
// of that CA that expired long ago, or a self-signed one nobody trusts.
enum class TestTls { None, Trusted, Expired, Untrusted };

// Makes the answer for a request; runs on the server's thread.
using TestHttpHandler = std::function<TestHttpResponse(const TestHttpRequest &)>;

// The server runs on a thread of its own, so a client blocking the test's thread is served.
// Paths are compared decoded and start with "/". A path nothing answers for gets 404.
class TestHttpServer
{
public:
    explicit TestHttpServer(TestTls tls = TestTls::None);
    ~TestHttpServer();
    // The tests' CA, which the client under test trusts through its seam.
    static QSslCertificate CaCertificate();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    bool Listening() const { return FPort != 0; }
    quint16 Port() const { return FPort; }
    // "http://127.0.0.1:<port>/" or "https://127.0.0.1:<port>/"
    QString BaseUrl() const;
    // The base address and the path (a leading "/" is dropped).
    QString Url(const QString &path) const;

    void SetFile(const QString &path, const QByteArray &body);
    void SetResponse(const QString &path, const TestHttpResponse &response);
    void SetHandler(const QString &path, TestHttpHandler handler);
    // Files below the folder answer for paths below the prefix ("/galerie/"); a path with "." or
    // ".." segments or leaving the folder gets 404.
    void ServeFolder(const QString &prefix, const QString &folder);
    void Remove(const QString &path);
    // Request bodies above this are not read: the request gets 413 (default 16 MB).
    void SetMaxBodyBytes(qint64 bytes);
    void Clear();

    QList<TestHttpRequest> Requests() const;
    // The decoded paths in the order they came.
    QStringList RequestedPaths() const;
    // The decoded paths that are not below the folder (a "/galerie/"), counting any path with a
    // "." or ".." segment or a backslash as outside.
    QStringList RequestsOutside(const QString &folder) const;
    // Every request's LogLine, one a line.
    QByteArray LogText() const;
    void ClearLog();

private:
    struct TState;
    std::shared_ptr<TState> FState;
    class TThread;
    std::unique_ptr<TThread> FThread;
    quint16 FPort = 0;
    TestTls FTls;
};

} // namespace opv::test
