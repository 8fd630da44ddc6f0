#pragma once
// One HTTP/1.1 exchange over a socket of its own: the request target goes out exactly as given
// (address libraries rewrite percent-encoded characters, which a scrambled query cannot bear),
// the body with its progress, the answer capped and checked for completeness.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <functional>

class QIODevice;
class QSslCertificate;

namespace opv {

struct THttpAnfrage
{
    QByteArray Method = "GET";
    // Scheme, host and port of the server; the path and query are not read.
    QUrl Url;
    // The request target, sent byte for byte: path and query, already encoded.
    QByteArray Target;
    QList<QPair<QByteArray, QByteArray>> Headers;
    // Sent with its length when not empty or when the method is POST.
    QByteArray Body;
    // The largest answer body taken; more raises.
    qint64 MaxBytes = 64 * 1024 * 1024;
    // Milliseconds without any data before the exchange counts as failed.
    int TimeoutMs = 30000;
    // The answer body goes here when set (a 2xx status only), else into THttpAntwort::Body.
    QIODevice *Ziel = nullptr;
    // Bytes of the body sent so far and the body's size.
    std::function<void(qint64 Gesendet, qint64 Gesamt)> Hochladen;
    // Bytes of the answer body so far and its announced size (0 unknown).
    std::function<void(qint64 Empfangen, qint64 Gesamt)> Laden;
};

struct THttpAntwort
{
    int Status = 0;
    // The "Location" header as sent.
    QByteArray Location;
    QByteArray Body;
    // Bytes of the body received (also when they went to the Ziel device).
    qint64 Laenge = 0;
};

// Runs the exchange. A failed connection, an untrusted certificate, a timeout, an answer cut
// short or larger than allowed, and a failed write to the Ziel raise EHTTPError; error statuses
// are answers. HTTPS peers must show a certificate valid for the host.
THttpAntwort HttpAustausch(const THttpAnfrage &Anfrage);

// Certificate authorities trusted besides the system's, for every HTTPS exchange of the program
// (the tests' own server on the loopback address has one of its own).
void SetZusaetzlicheCAs(const QList<QSslCertificate> &Zertifikate);
QList<QSslCertificate> ZusaetzlicheCAs();

bool IstLoopback(const QUrl &Url);

} // namespace opv
