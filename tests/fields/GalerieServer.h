#pragma once
// A gallery written by the tests' own writer, served over HTTPS on the loopback address, with the
// program's HTTP client behind the gallery's hook. Puts every setting back when it goes.
#include "GalerieSchreiber.h"
#include "base/OnlineSettings.h"
#include "fields/BilderGalerie.h"
#include "support/TestHttpServer.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QWidget;

namespace opv {
class TExtDialog;
class THTTPClient;
} // namespace opv

namespace opv::test {

class TGalerieServer
{
public:
    explicit TGalerieServer(const std::vector<TSchreibThema> &Themen);
    ~TGalerieServer();

    // The path of a file below the gallery's subfolder, as the server sees it.
    static QString Pfad(const QString &Datei);
    // The folder no request may leave.
    static QString Ordner();

    TestHttpServer Server {TestTls::Trusted};

private:
    TOnlineSettings FAlteSettings;
    TGalerieHttp FAlterHook;
    bool FAlteFrage;
    std::unique_ptr<THTTPClient> FClient;
};

// Presses the button of every showing of the message while it lives; keeps the texts shown.
class TGalerieAntwort
{
public:
    TGalerieAntwort(TExtDialog &Dialog, const char *Knopf, bool Ankreuzen = false);
    ~TGalerieAntwort();
    QStringList Texte;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// Runs the step once the modal window of that object name is up (polled from the event loop)
// while the returned watch lives.
[[nodiscard]] std::unique_ptr<QTimer> WennModal(const QString &Name,
                                                std::function<void(QWidget &)> Schritt);

} // namespace opv::test
