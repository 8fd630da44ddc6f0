/*
 * Serves HTTP or HTTPS on a local port from a thread of its own, so a test can block on its client
 * while requests are answered. The constructor starts the thread and waits for the port; the
 * destructor ends it. On a connection, Accept collects the request, Answer parses it, Find logs it
 * and picks the response, and the connection is closed after that one answer. The test's thread
 * and the server's thread share a TState, whose fields are touched only under its lock, so
 * responses can be changed while the server runs.
 */
#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <future>
#include <mutex>
#include <optional>

namespace opv::test {

// What the test sets up and what the server records. Both the server object and its thread hold it
// through a shared pointer.
struct TestHttpServer::TState
{
    // Guards all the fields below and is not recursive, so it must not be held while a handler
    // runs. It is mutable so that reading code can lock it too.
    mutable std::mutex Lock;
    QMap<QString, TestHttpResponse> Responses;
    QMap<QString, TestHttpHandler> Handlers;
    // Pairs of path prefix and folder, searched in the order they were added.
    QList<QPair<QString, QString>> Folders;
    QList<TestHttpRequest> Log;
    qint64 MaxBody = 16 * 1024 * 1024;
};

namespace {

QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(OPV_FIXTURES_DIR "/tls/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A request head larger than this is not a request the tests send.
constexpr qsizetype MaxHeadBytes = 64 * 1024;

// True for "/a/../b" but not for "/a..b", since whole segments are compared. A backslash anywhere
// counts as well.
bool HasDotSegment(const QString &path)
{
    if (path.contains(QLatin1Char('\\')))
        return true;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &segment : segments)
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return true;
    return false;
}

// A status without a case, such as the 413 sent below, goes out with the word "Status".
QByteArray Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

TestHttpResponse NotFound()
{
    TestHttpResponse response;
    response.Status = 404;
    response.Body = "not found";
    response.ContentType = "text/plain";
    return response;
}

} // namespace

// Owns the listening server and its sockets. They are created inside run and so belong to this
// thread, whose event loop delivers their signals.
class TestHttpServer::TThread : public QThread
{
public:
    TThread(std::shared_ptr<TState> state, TestTls tls)
        : FState(std::move(state))
        , FTls(tls)
    {
    }

    // Receives the port once the server listens, or 0 if it cannot; the constructor waits for it.
    std::promise<quint16> Started;

protected:
    void run() override
    {
        std::unique_ptr<QTcpServer> owned;
        if (FTls == TestTls::None) {
            owned = std::make_unique<QTcpServer>();
        } else {
            auto ssl = std::make_unique<QSslServer>();
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            const bool untrusted = FTls == TestTls::Untrusted;
            // The expired certificate shares its key with the regular one; only the untrusted one
            // has its own.
            config.setLocalCertificate(
                QSslCertificate(Fixture(untrusted                      ? "untrusted.pem"
                                            : FTls == TestTls::Expired ? "expired.pem"
                                                                       : "server.pem")));
            config.setPrivateKey(
                QSslKey(Fixture(untrusted ? "untrusted-key.pem" : "server-key.pem"), QSsl::Rsa));
            // Clients are not asked for a certificate.
            config.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(config);
            owned = std::move(ssl);
        }
        QTcpServer &server = *owned;
        // Port 0 lets the system choose a free one, so servers running side by side do not
        // collide.
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            Started.set_value(0);
            return;
        }
        // A TLS connection becomes pending only after its handshake.
        auto take = [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                Accept(socket);
        };
        // Both signals may report the same connection. That does no harm, because take empties the
        // queue and a second call finds nothing.
        QObject::connect(&server, &QTcpServer::newConnection, &server, take);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, take);
        Started.set_value(server.serverPort());
        exec();
    }

private:
    void Accept(QTcpSocket *socket)
    {
        // A request may arrive in several pieces. The buffer is shared with the lambda and lives
        // as long as its connection.
        auto data = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, data] {
            if (socket->property("opvAnswered").toBool()) {
                // Whatever follows the answered request is dropped unread.
                socket->readAll();
                return;
            }
            *data += socket->readAll();
            const qsizetype end = data->indexOf("\r\n\r\n");
            if (end < 0) {
                if (data->size() > MaxHeadBytes)
                    socket->abort();
                return;
            }
            const QByteArray head = data->left(end);
            // A missing or unreadable length converts to 0, so such a request counts as having no
            // body.
            const qint64 length = HeadValue(head, "content-length").toLongLong();
            qint64 maxBody = 0;
            {
                std::lock_guard<std::mutex> guard(FState->Lock);
                maxBody = FState->MaxBody;
            }
            // A body over the limit is refused on its declared length, without waiting for it. A
            // length equal to the limit still passes.
            const bool tooLarge = length > maxBody;
            // The 4 is the blank line's bytes: with a head of 100 bytes and a length of 20, the
            // request is complete at 124 bytes.
            if (!tooLarge && data->size() - end - 4 < length)
                return;
            // Set before answering, so bytes that arrive during a delayed or stalled response
            // cannot trigger a second one.
            socket->setProperty("opvAnswered", true);
            Answer(socket, head, tooLarge ? QByteArray() : data->mid(end + 4, length), length,
                   tooLarge);
            data->clear();
        });
    }

    // The name must be given in lower case. The first matching line wins, and trimming also
    // removes the carriage return that the split leaves.
    static QByteArray HeadValue(const QByteArray &head, const QByteArray &name)
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name)
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

    // A fixed response comes before a handler, and a handler before the folders. The request is
    // logged first, so it shows up even when nothing is found.
    TestHttpResponse Find(const TestHttpRequest &request)
    {
        TestHttpHandler handler;
        {
            std::lock_guard<std::mutex> guard(FState->Lock);
            FState->Log.append(request);
            const auto response = FState->Responses.constFind(request.Path);
            if (response != FState->Responses.constEnd())
                return *response;
            const auto found = FState->Handlers.constFind(request.Path);
            if (found != FState->Handlers.constEnd())
                handler = *found;
            else
                for (const auto &[prefix, folder] : FState->Folders) {
                    // Leaving the entry with continue lets a later folder with a fitting prefix
                    // supply the file.
                    if (!request.Path.startsWith(prefix) || HasDotSegment(request.Path))
                        continue;
                    const QString file = QDir(folder).filePath(request.Path.mid(prefix.size()));
                    // Links are resolved before the comparison, so one that points out of the
                    // folder gives no file. A missing file has an empty canonical path and fails
                    // too. The slash at the end of root keeps "/data/web2" from passing as part of
                    // "/data/web".
                    const QString canonical = QFileInfo(file).canonicalFilePath();
                    const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
                    QFile stream(canonical);
                    if (canonical.startsWith(root) && QFileInfo(canonical).isFile()
                        && stream.open(QIODevice::ReadOnly)) {
                        TestHttpResponse response;
                        response.Body = stream.readAll();
                        return response;
                    }
                }
        }
        // The handler runs on the server's thread with the lock released, so it may call the
        // server's own methods without a deadlock.
        return handler ? handler(request) : NotFound();
    }

    void Answer(QTcpSocket *socket,
                const QByteArray &head,
                const QByteArray &body,
                qint64 length,
                bool tooLarge)
    {
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        TestHttpRequest request;
        if (requestLine.size() >= 2) {
            request.Method = requestLine[0];
            request.Target = requestLine[1];
        }
        // "/a?b=1" becomes the path "/a" and the query "b=1"; Target keeps both.
        const qsizetype question = request.Target.indexOf('?');
        const QByteArray rawPath = question < 0 ? request.Target : request.Target.left(question);
        request.Query = question < 0 ? QByteArray() : request.Target.mid(question + 1);
        // Only the path is decoded. Find checks for dot segments after this, so encoded dots are
        // recognised as well.
        request.Path = QUrl::fromPercentEncoding(rawPath);
        request.Scheme = FTls == TestTls::None ? "http" : "https";
        request.ContentType = HeadValue(head, "content-type");
        // This is the declared length, so the log shows a refused body's size although Body is
        // empty.
        request.BodyBytes = length;
        request.Body = body;
        TestHttpResponse response;
        if (tooLarge) {
            {
                // Find is skipped for a refused request, so it is logged here.
                std::lock_guard<std::mutex> guard(FState->Lock);
                FState->Log.append(request);
            }
            response.Status = 413;
            response.Body = "too large";
        } else {
            response = Find(request);
        }
        // The connection stays open without an answer, for tests of a client's timeout.
        if (response.Stall)
            return;
        // The client may hang up during a delay and the socket be deleted; the pointer then turns
        // null. The response is copied into the lambda because the local one is gone by then.
        QPointer<QTcpSocket> target(socket);
        auto send = [target, response] {
            if (!target)
                return;
            // Raw bytes replace the whole answer, status line and headers included.
            if (!response.Raw.isEmpty()) {
                target->write(response.Raw);
                target->disconnectFromHost();
                return;
            }
            int status = response.Status;
            // A Location alone is enough for a redirect; a status such as 301 or 307 set with it
            // is kept.
            if (!response.Location.isEmpty() && status == 200)
                status = 302;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status)
                + "\r\nConnection: close\r\nContent-Type: " + response.ContentType + "\r\n";
            if (!response.Location.isEmpty())
                out += "Location: " + response.Location + "\r\n";
            // The declared length may differ from what is sent. With a body of 100 bytes and
            // SendBytes at 40, the client is promised 100 and sees the connection end after 40.
            // Without a length, only the close marks the end.
            if (!response.NoLength)
                out += "Content-Length: "
                    + QByteArray::number(response.DeclaredLength >= 0 ? response.DeclaredLength
                                                                      : response.Body.size())
                    + "\r\n";
            out += "\r\n";
            out += response.SendBytes >= 0 ? response.Body.left(response.SendBytes) : response.Body;
            target->write(out);
            // Qt closes the socket only after the pending bytes are written.
            target->disconnectFromHost();
        };
        // A timer instead of a sleep keeps the thread free for other connections.
        if (response.DelayMs > 0)
            QTimer::singleShot(response.DelayMs, socket, send);
        else
            send();
    }

    std::shared_ptr<TState> FState;
    TestTls FTls;
};

// For example "POST https /a?b=1 20".
QByteArray TestHttpRequest::LogLine() const
{
    return Method + ' ' + Scheme + ' ' + Target + ' ' + QByteArray::number(BodyBytes);
}

QSslCertificate TestHttpServer::CaCertificate()
{
    return QSslCertificate(Fixture("ca.pem"));
}

TestHttpServer::TestHttpServer(TestTls tls)
    : FState(std::make_shared<TState>())
    , FThread(std::make_unique<TThread>(FState, tls))
    , FTls(tls)
{
    std::future<quint16> started = FThread->Started.get_future();
    FThread->start();
    // Blocks until the thread has reported, so BaseUrl is usable as soon as the constructor
    // returns.
    FPort = started.get();
}

TestHttpServer::~TestHttpServer()
{
    FThread->quit();
    // A QThread must not be destroyed while it runs, so a handler still at work holds up the
    // destructor.
    FThread->wait();
}

QString TestHttpServer::BaseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(FTls == TestTls::None ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(FPort);
}

QString TestHttpServer::Url(const QString &path) const
{
    // BaseUrl ends in a slash, so "a" and "/a" give the same address.
    return BaseUrl() + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

void TestHttpServer::SetFile(const QString &path, const QByteArray &body)
{
    TestHttpResponse response;
    response.Body = body;
    SetResponse(path, response);
}

void TestHttpServer::SetResponse(const QString &path, const TestHttpResponse &response)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    // Replaces an earlier response for the path and hides any handler there until Remove.
    FState->Responses.insert(path, response);
}

void TestHttpServer::SetHandler(const QString &path, TestHttpHandler handler)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->Handlers.insert(path, std::move(handler));
}

// The prefix should end in a slash: "/web/" turns "/web/a.html" into "a.html", while "/web" would
// leave "/a.html", which QDir takes as an absolute path.
void TestHttpServer::ServeFolder(const QString &prefix, const QString &folder)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->Folders.append({prefix, folder});
}

// Folders are not affected, so a file below one can answer for the path afterwards.
void TestHttpServer::Remove(const QString &path)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->Responses.remove(path);
    FState->Handlers.remove(path);
}

// The log and the body limit stay; ClearLog empties the log.
void TestHttpServer::Clear()
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->Responses.clear();
    FState->Handlers.clear();
    FState->Folders.clear();
}

// Returns a snapshot; requests that arrive later do not change it.
QList<TestHttpRequest> TestHttpServer::Requests() const
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    return FState->Log;
}

QStringList TestHttpServer::RequestedPaths() const
{
    QStringList paths;
    for (const TestHttpRequest &request : Requests())
        paths.append(request.Path);
    return paths;
}

QStringList TestHttpServer::RequestsOutside(const QString &folder) const
{
    QStringList outside;
    // A path with a dot segment counts as outside even if it starts with the folder, because
    // "/a/../b" leads out of it.
    for (const QString &path : RequestedPaths())
        if (!path.startsWith(folder) || HasDotSegment(path))
            outside.append(path);
    return outside;
}

// Read anew for each request, so it also takes effect on a running server.
void TestHttpServer::SetMaxBodyBytes(qint64 bytes)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->MaxBody = bytes;
}

QByteArray TestHttpServer::LogText() const
{
    QByteArray text;
    for (const TestHttpRequest &request : Requests())
        text += request.LogLine() + '\n';
    return text;
}

void TestHttpServer::ClearLog()
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->Log.clear();
}

} // namespace opv::test
