/*
 * Points the gallery code at a local HTTPS server for the lifetime of one object, and answers
 * dialogs while a test is held up in them. The constructor saves the settings, the hook and the
 * confirm option before replacing them, and the destructor puts them back. This state is shared by
 * the whole program, so overlapping servers must be nested. The two dialog helpers poll with
 * timers and therefore need a running event loop.
 */
#include "GalerieServer.h"

#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "controls/ExtDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "output/HTTPClientStuff.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QWidget>

namespace opv::test {

TGalerieServer::TGalerieServer(const std::vector<TSchreibThema> &Themen)
    : FAlteSettings(OnlineSettings())
    , FAlterHook(GalerieHttp())
    , FAlteFrage(Optionen().GalerieConfirm)
{
    // Drops picture infos loaded under the earlier settings, so the gallery has to load from this
    // server.
    FreeBilderInfos();
    THTTPClient::AddTrustedCA(TestHttpServer::CaCertificate());
    TOnlineSettings settings = DefaultOnlineSettings();
    settings.ServerUrl = Server.BaseUrl();
    settings.GalerieUrl = Server.Url(QStringLiteral("galerie/"));
    settings.TimeoutSekunden = 20;
    SetOnlineSettings(settings);
    // The settings must already be set here, because GalerieDateien reads the index name and file
    // endings from them.
    for (const auto &[datei, bytes] : GalerieDateien(Themen))
        Server.SetFile(Pfad(datei), bytes);
    // The connection check asks the command script, which answers as the real one does.
    Server.SetFile(
        QStringLiteral("/") + settings.ScriptPath,
        EncodeQuery(THTTPClient::AnswerKey() + QLatin1Char('=') + THTTPClient::CheckWord(), 200)
            .toLatin1());
    FClient = std::make_unique<THTTPClient>();
    // The callbacks hold a bare pointer, so the client must outlive the hook.
    THTTPClient *client = FClient.get();
    SetGalerieHttp({[client] { return client->CheckConnection(); },
                    [client](const QString &address, TMemoryStream &stream) {
                        return client->DownloadFile(address, stream);
                    },
                    [client](const QString &address, TMemoryStream &stream) {
                        return client->ReadCompressed(address, stream);
                    }});
    Optionen().GalerieConfirm = false;
}

TGalerieServer::~TGalerieServer()
{
    // Members are destroyed after this body, so client and server still exist while the infos are
    // freed and the hook is exchanged.
    FreeBilderInfos();
    SetGalerieHttp(FAlterHook);
    SetOnlineSettings(FAlteSettings);
    Optionen().GalerieConfirm = FAlteFrage;
}

QString TGalerieServer::Pfad(const QString &Datei)
{
    return Ordner() + Datei;
}

QString TGalerieServer::Ordner()
{
    // Starts with the folder set in GalerieUrl; change both together.
    return QStringLiteral("/galerie/obg/");
}

struct TGalerieAntwort::TImpl
{
    QTimer Timer;
};

TGalerieAntwort::TGalerieAntwort(TExtDialog &Dialog, const char *Knopf, bool Ankreuzen)
    : FImpl(std::make_unique<TImpl>())
{
    FImpl->Timer.setInterval(5);
    // Dialog and Knopf are kept by reference and pointer, so both must outlive this object.
    QObject::connect(&FImpl->Timer, &QTimer::timeout, [this, &Dialog, Knopf, Ankreuzen] {
        if (TExtDlgWindow *window = Dialog.Window(); window && window->isVisible()) {
            // Text and tick come before the click, which may close the window.
            Texte.append(window->ShownText.trimmed());
            if (Ankreuzen)
                if (auto *box = window->findChild<QCheckBox *>(QStringLiteral("CheckBox")))
                    box->setChecked(true);
            ClickButton(*window, Knopf);
        }
    });
    FImpl->Timer.start();
}

TGalerieAntwort::~TGalerieAntwort() = default;

// The step runs at most once. Destroying the returned timer earlier cancels it, so the caller has
// to keep it.
std::unique_ptr<QTimer> WennModal(const QString &Name, std::function<void(QWidget &)> Schritt)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer *t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, Name, Schritt] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == Name && modal->isVisible()) {
            // Stopped first, because the step may process events itself and would otherwise be
            // entered again.
            t->stop();
            Schritt(*modal);
        }
    });
    timer->start();
    return timer;
}

} // namespace opv::test
