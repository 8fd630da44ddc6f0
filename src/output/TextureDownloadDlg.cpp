/*
 * Offers packages of fill patterns from the server and installs the ticked ones.
 * TDlgTextureDownload::Execute first runs Vorbereiten, which fills the shared list behind
 * TexturPakete and decides whether the dialog appears; the constructor then reads that list, so
 * the order matters. Starten passes the ticked packages to InstalliereTexturPaket, which
 * downloads, unpacks, adds the pictures to the pool and writes the description file last.
 * Installed packages leave the shared list, so it stays right without asking the server again.
 */
#include "output/TextureDownloadDlg.h"

#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/Status.h"
#include "editing/BefehlsEinstiege.h"
#include "graphics/GPTextures.h"
#include "output/HTTPClientStuff.h"
#include "output/OnlineMeldungen.h"
#include "output/TexturPaket.h"
#include "platform/CheckedSaveFile.h"
#include "shapes/Fuellungen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>

namespace opv {
namespace {

// Section of the options file with one entry per package name, set to true once the package was
// announced.
const QString TexturenSection = QStringLiteral("Texturen");
constexpr int NeuRolle = Qt::UserRole + 1;

// A new package shows "Neu: " in bold red before its name.
class TPaketDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (!index.data(NeuRolle).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString name = opt.text;
        // The style draws background, selection and check box without the text; the two parts of
        // the text follow by hand, since they differ in font and colour.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QRect text
            = opt.widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        painter->save();
        QFont bold = opt.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(Qt::red);
        const QString neu = QStringLiteral("Neu: ");
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, neu);
        // Moves the name behind the prefix, measured in the bold font that drew it: with the left
        // edge at 20 and a width of 35 the name starts at 55.
        text.setLeft(text.left() + QFontMetrics(bold).horizontalAdvance(neu));
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, name);
        painter->restore();
    }
};

THTTPClient *Client()
{
    return HTTPClient();
}

} // namespace

TExtDialog &MsgNoDownloads()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(d, QStringLiteral("Keine neue Füllmuster!"), mtInformation,
                         {QStringLiteral("Es auf dem Internet-Server liegen keine neuen"),
                          QStringLiteral("Füllmuster-Pakete vor, die auf diesem Rechner"),
                          QStringLiteral("noch nicht installiert wurden.")});
}

// Vorbereiten fills the placeholders through ExecuteParams. With three new packages the first line
// reads "Es wurden 3 neue Füllmusterpakete auf dem Server gefunden." and the second placeholder
// stays empty; for a single package it turns "diese" into "dieses".
TExtDialog &DlgDoDownload()
{
    static std::unique_ptr<TExtDialog> d;
    if (!d) {
        OnlineMeldung(d, QStringLiteral("Neue Füllmuster gefunden!"), mtConfirmation,
                      {QStringLiteral("Es %s Füllmusterpakete auf dem Server gefunden."), QString(),
                       QStringLiteral("Möchten Sie diese%s nun laden und installieren?"), QString(),
                       QStringLiteral("Hinweis: Sie können %s auch später unter "),
                       QStringLiteral("\"Verwaltung\" - \"Download: Füllmuster ...\" "
                                      "jeder Zeit laden und installieren. ")});
        d->SetBtnSystem({mbYes, mbNo});
    }
    return *d;
}

TExtDialog &MsgPaketFehler()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(d, QStringLiteral("Fehler beim Installieren!"), mtError,
                         {QStringLiteral("Das Füllmuster-Paket \"%s\" wurde nicht installiert:"),
                          QString(), QStringLiteral("%s")});
}

TTexturPakete &TexturPakete()
{
    static TTexturPakete pakete;
    return pakete;
}

// Makes the next Vorbereiten ask the server again. Announcements already noted, in the options
// file or in the static set there, stay noted.
void ResetTexturPakete()
{
    TexturPakete() = TTexturPakete {};
}

// Returns false when the download fails, and throws ETexturPaket when the package is refused or
// its description cannot be saved. Beschreibung may come in filled from the dialog; an empty one
// is fetched here and handed back to the caller.
bool InstalliereTexturPaket(THTTPClient &Client, const QString &Name, QString &Beschreibung)
{
    // Hides the status window on each way out, the returns as well as a throw from the unpacking.
    struct THide
    {
        ~THide()
        {
            if (FrmStatus)
                FrmStatus->hide();
        }
    } hide;
    if (FrmStatus)
        FrmStatus->ShowStatus(QStringLiteral("Download des Paketes \"%1\" ...").arg(Name), 100.0);
    QBuffer zip;
    zip.open(QIODevice::ReadWrite);
    try {
        if (!Client.DownloadTextur(Name + QStringLiteral(".zip"), zip))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    if (FrmStatus)
        FrmStatus->ShowStatus(QStringLiteral("Entpacken des Paktes \"%1\" ...").arg(Name), true);
    const QStringList bilder = EntpackeTexturPaket(zip.data(), TexturePackagesFolder());
    if (TGPTextures *pool = GPTextures())
        for (const QString &bild : bilder)
            pool->AddItem(bild);
    // The pictures are in place by now, so a failing request does not undo the installation: the
    // file is then written with an empty text and still marks the package.
    if (Beschreibung.isEmpty()) {
        try {
            Client.DownloadTexturInfo(Name, Beschreibung);
        } catch (const std::exception &) {
        }
    }
    // The description marks the package installed: written only now that all of it is in place.
    QDir().mkpath(TexturesFolder());
    QString grund;
    if (!SaveFileChecked(TexturesFolder() + Name + QStringLiteral(".txt"), Beschreibung.toLatin1(),
                         &grund))
        throw ETexturPaket(
            QStringLiteral("Die Beschreibung des Paketes kann nicht gespeichert werden.\nGrund: %1")
                .arg(grund));
    return true;
}

TDlgTextureDownload::TDlgTextureDownload(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgTextureDownload"));
    setWindowTitle(QStringLiteral("Download und Installation von weiteren Füllmustern:"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Aus dem Internet können Sie folgende Pakete\n"
                                                "mit Füllmustern laden:"),
                                 this));
    auto *hinweis = new QLabel(
        QStringLiteral("Die markierten Pakete werden geladen und im Unterordner \"Texturen\" des "
                       "Füllmuster-Ordners gespeichert. Dies kann einige Minuten dauern."),
        this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    FListe = new QListWidget(this);
    FListe->setObjectName(QStringLiteral("LbPakete"));
    FListe->setItemDelegate(new TPaketDelegate(FListe));
    layout->addWidget(FListe, 1);
    layout->addWidget(new QLabel(QStringLiteral("Infos zum markierten Paket:"), this));
    FInfo = new QTextBrowser(this);
    FInfo->setObjectName(QStringLiteral("MemoInfo"));
    FInfo->setOpenLinks(false);
    FInfo->setMaximumHeight(110);
    layout->addWidget(FInfo);
    auto *row = new QHBoxLayout;
    row->addStretch();
    FStart = new QPushButton(QStringLiteral("Download starten"), this);
    FStart->setObjectName(QStringLiteral("BtnStart"));
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    row->addWidget(FStart);
    row->addWidget(abbrechen);
    layout->addLayout(row);
    resize(460, 420);
    // Connected before Fuellen runs, so itemChanged already calls PruefeStart while the items are
    // being set up; FStart has to exist by then.
    connect(FListe, &QListWidget::currentItemChanged, this, &TDlgTextureDownload::ZeigeInfo);
    connect(FListe, &QListWidget::itemChanged, this, &TDlgTextureDownload::PruefeStart);
    connect(FStart, &QPushButton::clicked, this, &TDlgTextureDownload::Starten);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    Fuellen();
}

void TDlgTextureDownload::Fuellen()
{
    const TTexturPakete &pakete = TexturPakete();
    for (const QString &name : pakete.Namen) {
        auto *item = new QListWidgetItem(name, FListe);
        const bool neu = pakete.Neu.contains(name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(neu ? Qt::Checked : Qt::Unchecked);
        item->setData(NeuRolle, neu);
    }
    PruefeStart();
}

// The download can start only with at least one tick. When the dialog is opened with nothing
// announced in this run, no package is ticked and the button starts disabled.
void TDlgTextureDownload::PruefeStart()
{
    bool any = false;
    for (int i = 0; i < FListe->count(); ++i)
        any = any || FListe->item(i)->checkState() == Qt::Checked;
    FStart->setEnabled(any);
}

// Asks the server on the first selection of a package and keeps the answer in FInfoTexte. A failed
// request is kept as an empty text and not repeated while the dialog is open;
// InstalliereTexturPaket tries again, as it fetches an empty description itself. Item is null when
// the list has no current entry.
void TDlgTextureDownload::ZeigeInfo(QListWidgetItem *Item)
{
    if (!Item)
        return;
    const QString name = Item->text();
    if (!FInfoTexte.contains(name)) {
        QString text;
        try {
            if (THTTPClient *client = Client())
                client->DownloadTexturInfo(name, text);
        } catch (const std::exception &) {
        }
        FInfoTexte.insert(name, text);
    }
    FInfo->setPlainText(FInfoTexte.value(name));
}

// Works through the ticked packages one after another. A refused package is reported and the loop
// goes on with the next one; it stays in the shared list, as does one whose download failed.
// FListe itself is not changed, so the index stays valid.
void TDlgTextureDownload::Starten()
{
    THTTPClient *client = Client();
    QDir().mkpath(TexturePackagesFolder());
    for (int i = 0; client && i < FListe->count(); ++i) {
        QListWidgetItem *item = FListe->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString name = item->text();
        QString beschreibung = FInfoTexte.value(name);
        try {
            if (InstalliereTexturPaket(*client, name, beschreibung)) {
                TexturPakete().Namen.removeAll(name);
                TexturPakete().Neu.remove(name);
            }
        } catch (const ETexturPaket &e) {
            MsgPaketFehler().ExecuteParams({name, e.Message()});
        }
    }
    // Accepted says that the run is over, not that each package was installed.
    accept();
}

bool TDlgTextureDownload::Execute(bool Ankuendigen, QWidget *Parent)
{
    if (!Vorbereiten(Ankuendigen))
        return false;
    TDlgTextureDownload dialog(Parent);
    return dialog.exec() == QDialog::Accepted;
}

// With Ankuendigen it stays silent when nothing is new and asks before the dialog opens. Without
// it there is no question, and an empty list is reported with MsgNoDownloads.
bool TDlgTextureDownload::Vorbereiten(bool Ankuendigen)
{
    TTexturPakete &pakete = TexturPakete();
    if (!pakete.Gefuellt) {
        // Set before the request, so that a failed one is not repeated either: the list then
        // counts as empty until ResetTexturPakete.
        pakete.Gefuellt = true;
        if (!GetNewTextures(pakete.Namen))
            pakete.Namen.clear();
    }
    if (pakete.Namen.isEmpty()) {
        if (!Ankuendigen)
            MsgNoDownloads().Execute();
        return false;
    }
    if (Ankuendigen) {
        // Without an options file the announcements of this run are remembered.
        static QSet<QString> ohneDatei;
        TMyMemIniFile *options = OptionenDatei();
        for (const QString &name : std::as_const(pakete.Namen)) {
            if (options ? options->ReadBool(TexturenSection, name, false)
                        : ohneDatei.contains(name))
                continue;
            // Noted as announced before the question is put, so a No counts too. If the server
            // lists A and B and A is already noted, the first announcement of the run speaks of
            // one new package, B.
            pakete.Neu.insert(name);
            if (options)
                options->WriteBool(TexturenSection, name, true);
            else
                ohneDatei.insert(name);
        }
        if (pakete.Neu.isEmpty())
            return false;
        const int neu = int(pakete.Neu.size());
        const QString wie = neu == 1 ? QStringLiteral("wurde ein neues")
                                     : QStringLiteral("wurden %1 neue").arg(neu);
        if (DlgDoDownload().ExecuteParams(
                {wie, neu == 1 ? QStringLiteral("s") : QString(),
                 neu == 1 ? QStringLiteral("das Paket") : QStringLiteral("die Pakete")})
            != mrYes)
            return false;
    }
    return true;
}

void RegisterTextureDownload()
{
    // Modus 1 asks for the announcement; any other value opens the dialog without the question.
    SetzeEinstieg(QStringLiteral("TDlgTextureDownload"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgTextureDownload::Execute(Aufruf.Modus == 1, Aufruf.Parent);
    });
}

} // namespace opv
