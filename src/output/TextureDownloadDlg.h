#pragma once
// Download and installation of texture packages from the maker's server: at start in announcing
// mode (only packages not announced yet, after a question), from the menu every package not
// installed yet.
#include <QDialog>
#include <QMap>
#include <QSet>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextBrowser;

namespace opv {

class TExtDialog;
class THTTPClient;

TExtDialog &MsgNoDownloads();
TExtDialog &DlgDoDownload();
TExtDialog &MsgPaketFehler();

// The packages of this run: filled on first use, kept until ResetTexturPakete (tests, end).
struct TTexturPakete
{
    bool Gefuellt = false;
    QStringList Namen;
    QSet<QString> Neu;
};
TTexturPakete &TexturPakete();
void ResetTexturPakete();

// Installs one package: its zip into the textures folder, its pictures into the texture pool,
// and only then its description into the fill folder, which marks it installed. False when the
// download failed (skipped quietly); a package that breaks the rules or cannot be written raises
// ETexturPaket.
bool InstalliereTexturPaket(THTTPClient &Client, const QString &Name, QString &Beschreibung);

class TDlgTextureDownload : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgTextureDownload(QWidget *Parent = nullptr);
    // True when the user started the download.
    static bool Execute(bool Ankuendigen, QWidget *Parent = nullptr);
    // Lists the packages (once per run) and, when announcing, asks about the new ones; true when
    // the dialog is to show.
    static bool Vorbereiten(bool Ankuendigen);

private:
    void Fuellen();
    void ZeigeInfo(QListWidgetItem *Item);
    void PruefeStart();
    void Starten();

    QListWidget *FListe = nullptr;
    QTextBrowser *FInfo = nullptr;
    QPushButton *FStart = nullptr;
    QMap<QString, QString> FInfoTexte;
};

// Hands the dialog to the main window (menu: listing; at start with Modus 1: announcing).
void RegisterTextureDownload();

} // namespace opv
