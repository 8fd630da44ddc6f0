/*
 * Runs one HTTP/1.1 request over a fresh socket and returns the answer. HttpAustausch wires the
 * socket's signals to small lambdas and then blocks in a local event loop: pumpe feeds the body
 * out in pieces, lies passes incoming bytes to TAntwortLeser, and two timers bound the waiting.
 * The reader is a state machine that is called again with each batch of bytes and fills the
 * THttpAntwort. Errors it raises are stored and thrown only after the loop has ended, so that they
 * do not have to pass through Qt's signal delivery.
 */
#include "output/HttpVerbindung.h"

#include "output/HTTPClientStuff.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QIODevice>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace opv {
namespace {

// A head larger than this is no answer of a web server.
constexpr qsizetype MaxKopf = 64 * 1024;
// The body goes out in pieces so that progress can be reported while it travels.
constexpr qint64 Stueck = 64 * 1024;

QList<QSslCertificate> &ExtraCAs()
{
    static QList<QSslCertificate> list;
    return list;
}

// Reads the answer as it arrives: the head, then the body by its length, in chunks, or up to the
// end of the connection.
class TAntwortLeser
{
public:
    TAntwortLeser(const THttpAnfrage &Anfrage, THttpAntwort &Antwort)
        : FAnfrage(Anfrage)
        , FAntwort(Antwort)
    {
    }

    // False while more is needed; raises on an answer that is not HTTP or too large.
    bool Lies(const QByteArray &Neu)
    {
        // Bytes may arrive split anywhere, even inside a line ending, so they are collected in
        // FPuffer and the loop takes steps until one lacks data. LiesKopf and LiesChunk return
        // true for a step made and false for a wait for more bytes, not for success and failure.
        FPuffer += Neu;
        for (;;) {
            if (FFertig)
                return true;
            if (!FKopfDa) {
                if (!LiesKopf())
                    return false;
                continue;
            }
            if (FChunked) {
                if (!LiesChunk())
                    return false;
                continue;
            }
            Nimm(FPuffer.left(FRest >= 0 ? FRest : FPuffer.size()));
            return FFertig;
        }
    }

    // The connection ended: complete only where the body runs to the end of the connection.
    bool Ende()
    {
        if (FFertig)
            return true;
        // A body with a length or in chunks that reaches this point was cut short, and so was an
        // answer without a full head.
        if (FKopfDa && !FChunked && FRest < 0) {
            FFertig = true;
            return true;
        }
        return false;
    }

    bool KopfDa() const { return FKopfDa; }
    qint64 Angekuendigt() const { return FRest >= 0 && !FChunked ? FLaenge : 0; }

private:
    bool LiesKopf()
    {
        const qsizetype ende = FPuffer.indexOf("\r\n\r\n");
        if (ende < 0) {
            if (FPuffer.size() > MaxKopf)
                throw EHTTPError(QStringLiteral("Die Antwort des Servers ist kein HTTP."));
            return false;
        }
        const QList<QByteArray> zeilen = FPuffer.left(ende).split('\n');
        FPuffer.remove(0, ende + 4);
        const QList<QByteArray> statusZeile = zeilen.value(0).trimmed().split(' ');
        bool ok = false;
        const int status = statusZeile.value(1).toInt(&ok);
        if (!statusZeile.value(0).startsWith("HTTP/1.") || !ok || status < 100 || status > 999)
            throw EHTTPError(QStringLiteral("Die Antwort des Servers ist kein HTTP."));
        // An interim answer is followed by the real one.
        if (status < 200)
            return true;
        FAntwort.Status = status;
        std::optional<qint64> laenge;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QByteArray zeile = zeilen[i].trimmed();
            const qsizetype doppelpunkt = zeile.indexOf(':');
            if (doppelpunkt <= 0)
                continue;
            const QByteArray name = zeile.left(doppelpunkt).trimmed().toLower();
            const QByteArray wert = zeile.mid(doppelpunkt + 1).trimmed();
            // Content-Length may be repeated with the same value; two different values leave the
            // end of the body unclear and raise.
            if (name == "content-length") {
                const qint64 zahl = wert.toLongLong(&ok);
                if (!ok || zahl < 0 || (laenge && *laenge != zahl))
                    throw EHTTPError(QStringLiteral("Die Antwort des Servers ist kein HTTP."));
                laenge = zahl;
            } else if (name == "transfer-encoding") {
                FChunked = wert.toLower().contains("chunked");
            } else if (name == "location") {
                FAntwort.Location = wert;
            }
        }
        FKopfDa = true;
        // These answers end with the head even when it names a length: a HEAD answer with a
        // Content-Length of 500 brings no body, and waiting for 500 bytes would end in a failure.
        const bool ohneBody = FAnfrage.Method == "HEAD" || status == 204 || status == 304;
        if (ohneBody) {
            FFertig = true;
            return true;
        }
        // A chunked answer leaves FRest at -1, because there the chunk sizes count and a length in
        // the head is ignored. An announced length above MaxBytes raises before any of the body is
        // stored; the empty message tells HttpAustausch that the answer was too large.
        if (!FChunked && laenge) {
            if (*laenge > FAnfrage.MaxBytes)
                throw EHTTPError(QString());
            FRest = *laenge;
            FLaenge = *laenge;
            if (FRest == 0)
                FFertig = true;
        }
        return true;
    }

    bool LiesChunk()
    {
        if (FChunkRest > 0) {
            const qint64 n = std::min<qint64>(FChunkRest, FPuffer.size());
            if (n == 0)
                return false;
            Speichere(FPuffer.left(n));
            FPuffer.remove(0, n);
            FChunkRest -= n;
            return FChunkRest == 0 ? true : false;
        }
        const qsizetype zeilenEnde = FPuffer.indexOf("\r\n");
        if (zeilenEnde < 0) {
            if (FPuffer.size() > MaxKopf)
                throw EHTTPError(QStringLiteral("Die Antwort des Servers ist kein HTTP."));
            return false;
        }
        QByteArray zeile = FPuffer.left(zeilenEnde);
        FPuffer.remove(0, zeilenEnde + 2);
        if (FNachChunk) {
            // The line ending after a chunk's data.
            FNachChunk = false;
            if (!zeile.isEmpty())
                throw EHTTPError(QStringLiteral("Die Antwort des Servers ist kein HTTP."));
            return true;
        }
        if (FTrailer) {
            if (zeile.isEmpty())
                FFertig = true;
            return true;
        }
        const qsizetype semikolon = zeile.indexOf(';');
        if (semikolon >= 0)
            zeile.truncate(semikolon);
        bool ok = false;
        const qint64 groesse = zeile.trimmed().toLongLong(&ok, 16);
        if (!ok || groesse < 0)
            throw EHTTPError(QStringLiteral("Die Antwort des Servers ist kein HTTP."));
        if (groesse == 0) {
            FTrailer = true;
            return true;
        }
        // The size line alone decides: with 60 bytes stored and MaxBytes at 100, a chunk of 3c (60
        // bytes) raises before its data is read.
        if (FAntwort.Laenge + groesse > FAnfrage.MaxBytes)
            throw EHTTPError(QString());
        FChunkRest = groesse;
        FNachChunk = true;
        return true;
    }

    void Nimm(const QByteArray &Teil)
    {
        FPuffer.remove(0, Teil.size());
        if (FRest < 0 && FAntwort.Laenge + Teil.size() > FAnfrage.MaxBytes)
            throw EHTTPError(QString());
        Speichere(Teil);
        if (FRest >= 0) {
            FRest -= Teil.size();
            if (FRest == 0)
                FFertig = true;
        }
    }

    // Counts the bytes before storing them, so Laden reports a total that includes this piece.
    // Only a 2xx body goes to Ziel; the text of an error page lands in Body and leaves the target
    // device untouched. A short write raises, as the rest would be missing from the device.
    void Speichere(const QByteArray &Teil)
    {
        if (Teil.isEmpty())
            return;
        FAntwort.Laenge += Teil.size();
        const bool inZiel = FAnfrage.Ziel && FAntwort.Status >= 200 && FAntwort.Status < 300;
        if (!inZiel)
            FAntwort.Body += Teil;
        else if (FAnfrage.Ziel->write(Teil) != Teil.size())
            throw EHTTPError(
                QStringLiteral("Die geladenen Daten konnten nicht gespeichert werden."));
        if (FAnfrage.Laden)
            FAnfrage.Laden(FAntwort.Laenge, Angekuendigt());
    }

    const THttpAnfrage &FAnfrage;
    THttpAntwort &FAntwort;
    QByteArray FPuffer;
    bool FKopfDa = false;
    bool FFertig = false;
    bool FChunked = false;
    bool FNachChunk = false;
    bool FTrailer = false;
    qint64 FRest = -1;
    qint64 FLaenge = 0;
    qint64 FChunkRest = 0;
};

// Connection: close lets the server mark the end of a body by closing, which Ende relies on, and
// identity asks for an uncompressed body, because the reader stores the bytes without decoding
// them. The Host line carries a port only when Url names one, and leaves out user name and
// password. A POST with an empty body still sends Content-Length: 0.
QByteArray Kopf(const THttpAnfrage &Anfrage)
{
    QByteArray kopf = Anfrage.Method + ' ' + Anfrage.Target + " HTTP/1.1\r\nHost: "
        + Anfrage.Url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1()
        + "\r\nConnection: close\r\nAccept-Encoding: identity\r\nUser-Agent: OPV\r\n";
    for (const auto &[name, wert] : Anfrage.Headers)
        kopf += name + ": " + wert + "\r\n";
    if (!Anfrage.Body.isEmpty() || Anfrage.Method == "POST")
        kopf += "Content-Length: " + QByteArray::number(Anfrage.Body.size()) + "\r\n";
    kopf += "\r\n";
    return kopf;
}

} // namespace

void SetZusaetzlicheCAs(const QList<QSslCertificate> &Zertifikate)
{
    ExtraCAs() = Zertifikate;
}

QList<QSslCertificate> ZusaetzlicheCAs()
{
    return ExtraCAs();
}

bool IstLoopback(const QUrl &Url)
{
    const QString host = Url.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

THttpAntwort HttpAustausch(const THttpAnfrage &Anfrage)
{
    const bool tls
        = Anfrage.Url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    const QString host = Anfrage.Url.host();
    const quint16 port = quint16(Anfrage.Url.port(tls ? 443 : 80));
    const QString gezeigt = Anfrage.Url.toDisplayString(QUrl::RemoveQuery | QUrl::RemovePath);

    QSslSocket socket;
    // A proxy of the environment must not see the own machine's traffic.
    socket.setProxy(IstLoopback(Anfrage.Url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                             : QNetworkProxy(QNetworkProxy::DefaultProxy));
    if (tls) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        if (!ExtraCAs().isEmpty())
            config.addCaCertificates(ExtraCAs());
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setSslConfiguration(config);
    }

    THttpAntwort antwort;
    TAntwortLeser leser(Anfrage, antwort);
    const QByteArray kopf = Kopf(Anfrage);
    qint64 uebergeben = 0;
    bool fertig = false;
    bool zeitAus = false;
    QString fehler;
    QStringList zertifikatsFehler;
    std::optional<EHTTPError> ausnahme;
    // The loop is also the context object of the connections below. It is destroyed before the
    // socket, which cuts the connections, so a signal from the socket's destructor cannot reach
    // lambdas whose variables are gone.
    QEventLoop loop;
    QTimer stille;
    stille.setSingleShot(true);
    QTimer frist;
    frist.setSingleShot(true);

    auto beende = [&] {
        stille.stop();
        loop.quit();
    };
    // Runs once after the head was written and again on each bytesWritten. New pieces are added
    // only while the socket counts less than 256 KiB as waiting, so the body is not handed over in
    // one go and the progress follows what was really written. The difference can be negative
    // while the head is still waiting, hence the clamp to 0.
    auto pumpe = [&] {
        stille.start(Anfrage.TimeoutMs);
        const qint64 gesamt = Anfrage.Body.size();
        while (uebergeben < gesamt && socket.bytesToWrite() < 4 * Stueck) {
            const qint64 n = std::min(Stueck, gesamt - uebergeben);
            socket.write(Anfrage.Body.constData() + uebergeben, n);
            uebergeben += n;
        }
        if (Anfrage.Hochladen && gesamt > 0)
            Anfrage.Hochladen(std::clamp<qint64>(uebergeben - socket.bytesToWrite(), 0, gesamt),
                              gesamt);
    };
    auto sende = [&] {
        socket.write(kopf);
        pumpe();
    };
    auto lies = [&] {
        stille.start(Anfrage.TimeoutMs);
        try {
            if (leser.Lies(socket.readAll())) {
                fertig = true;
                beende();
            }
        } catch (const EHTTPError &e) {
            // The error is stored before abort, because abort emits disconnected at once and that
            // handler must not read again.
            ausnahme = e;
            socket.abort();
            beende();
        }
    };
    QObject::connect(&socket, tls ? &QSslSocket::encrypted : &QSslSocket::connected, &loop, sende);
    QObject::connect(&socket, &QSslSocket::bytesWritten, &loop, pumpe);
    QObject::connect(&socket, &QSslSocket::readyRead, &loop, lies);
    // Only collects the texts for the later message. Nothing calls ignoreSslErrors, so the socket
    // gives up the handshake and the loop ends through the handlers below.
    QObject::connect(&socket, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            zertifikatsFehler.append(e.errorString());
    });
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError code) {
                         // A close by the server is not an error in itself: the disconnected
                         // handler decides whether the answer is complete.
                         if (code == QAbstractSocket::RemoteHostClosedError)
                             return;
                         fehler = socket.errorString();
                         beende();
                     });
    QObject::connect(&socket, &QSslSocket::disconnected, &loop, [&] {
        if (!ausnahme && socket.bytesAvailable() > 0)
            lies();
        fertig = fertig || leser.Ende();
        beende();
    });
    auto ablauf = [&] {
        zeitAus = true;
        socket.abort();
        beende();
    };
    QObject::connect(&stille, &QTimer::timeout, &loop, ablauf);
    QObject::connect(&frist, &QTimer::timeout, &loop, ablauf);
    stille.start(Anfrage.TimeoutMs);
    // A server that keeps sending a trickle still ends: ten times the time without data.
    frist.start(Anfrage.TimeoutMs * 10);
    if (tls)
        socket.connectToHostEncrypted(host, port, host);
    else
        socket.connectToHost(host, port);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    stille.stop();
    frist.stop();
    if (fertig)
        socket.abort();

    // The order of the checks matters: a rejected certificate also leaves a text in fehler and
    // would otherwise be reported as an unreachable server. An empty message stands for an answer
    // above MaxBytes and is worded here, where the address is at hand.
    if (ausnahme) {
        if (ausnahme->Message().isEmpty())
            throw EHTTPError(QStringLiteral("Die Antwort von \"%1\" ist größer als erlaubt.")
                                 .arg(Anfrage.Url.toDisplayString(QUrl::RemoveQuery)));
        throw *ausnahme;
    }
    if (fertig)
        return antwort;
    if (!zertifikatsFehler.isEmpty())
        throw EHTTPError(QStringLiteral("Das Zertifikat von \"%1\" wird nicht anerkannt: %2")
                             .arg(gezeigt, zertifikatsFehler.join(QStringLiteral("; "))));
    if (zeitAus)
        throw EHTTPError(QStringLiteral("Der Server hat nicht rechtzeitig geantwortet (%1).")
                             .arg(Anfrage.Url.toDisplayString(QUrl::RemoveQuery)));
    if (!leser.KopfDa() && antwort.Laenge == 0 && !fehler.isEmpty())
        throw EHTTPError(
            QStringLiteral("Der Server ist nicht erreichbar (%1): %2").arg(gezeigt, fehler));
    throw EHTTPError(QStringLiteral("Die Antwort von \"%1\" kam nicht vollständig an.")
                         .arg(Anfrage.Url.toDisplayString(QUrl::RemoveQuery)));
}

} // namespace opv
