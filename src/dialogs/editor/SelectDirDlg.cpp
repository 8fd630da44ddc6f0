/*
 * Lets the user pick a folder in a tree and, if allowed, create a new one below the selected
 * folder. Execute sets the drive types, has Vorbereiten select the start folder, shows the dialog
 * and reads the choice from the tree. The tree's current directory is the only record of the
 * selection: an empty one blocks both OK and the creation of a folder.
 */
#include "dialogs/editor/SelectDirDlg.h"

#include "controls/ImgButtons.h"
#include "dialogs/editor/EditorDlgBausteine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace opv {

std::function<int(TDlgSelectDirectory &Dialog)> TDlgSelectDirectory::ShowModalHook;
std::function<bool(QString &Name)> TDlgSelectDirectory::EingabeHook;

// Example: for "/data/a/b/" with only "/data" existing, the slash is cut off, then "/data/a/b" and
// "/data/a" fail the test and "/data" is returned. Paths shorter than three characters are
// returned untested.
QString StartOrdner(const QString &OldPath)
{
    QString pfad = QDir::fromNativeSeparators(OldPath);
    // The length test keeps a lone "/" from being cut down to an empty path.
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    while (pfad.size() >= 3 && !QFileInfo(pfad).isDir()) {
        const QString eltern = QFileInfo(pfad).path();
        // A path that is its own parent would otherwise keep the loop running for ever.
        if (eltern == pfad)
            break;
        pfad = eltern;
    }
    return pfad;
}

TDlgSelectDirectory::TDlgSelectDirectory(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgSelectDirectory"));
    setWindowTitle(QStringLiteral("Verzeichnis auswählen ..."));
    auto *haupt = new QVBoxLayout(this);
    LbInfo = new QLabel(this);
    LbInfo->setObjectName(QStringLiteral("LbInfo"));
    LbInfo->setWordWrap(true);
    haupt->addWidget(LbInfo);
    DirTreeView1 = new TDirTreeView(this);
    DirTreeView1->setObjectName(QStringLiteral("DirTreeView1"));
    DirTreeView1->setMinimumSize(360, 313);
    haupt->addWidget(DirTreeView1, 1);
    auto *knoepfe = new QHBoxLayout;
    BtnNeu = DlgKnopf(this, "BtnNeu", bkCustom, QStringLiteral("&Neues Verzeichnis anlegen ..."));
    BtnNeu->OnClick = [this](QObject *) {
        NeuesVerzeichnis();
    };
    knoepfe->addWidget(BtnNeu);
    knoepfe->addStretch();
    BtnOK = DlgKnopf(this, "BtnOK", bkOK, QStringLiteral("&OK"));
    BtnOK->SetDefault(true);
    // Without a selected folder the click has no effect and the dialog stays open.
    BtnOK->OnClick = [this](QObject *) {
        if (!DirTreeView1->Directory().isEmpty())
            accept();
    };
    BtnCancel = DlgKnopf(this, "BtnCancel", bkCancel, QStringLiteral("&Abbrechen"));
    BtnCancel->OnClick = [this](QObject *) {
        reject();
    };
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    haupt->addLayout(knoepfe);
    DirTreeView1->OnChange = [this](QObject *) {
        BtnNeu->setEnabled(!DirTreeView1->Directory().isEmpty());
    };
}

void TDlgSelectDirectory::Vorbereiten(const QString &Info, const QString &OldPath, bool CanCreate)
{
    LbInfo->setText(Info);
    LbInfo->setVisible(!Info.isEmpty());
    BtnNeu->setVisible(CanCreate);
    DirTreeView1->SetDirectory(StartOrdner(OldPath));
    // Set here as well as in OnChange, so that the button is right even if selecting the start
    // folder reports no change.
    BtnNeu->setEnabled(!DirTreeView1->Directory().isEmpty());
}

// Asks for a name, creates the folder below the selected one and selects it. Cancelling, a blank
// name or a failed creation leaves the tree as it is, without a message from here.
void TDlgSelectDirectory::NeuesVerzeichnis()
{
    const QString basis = DirTreeView1->Directory();
    if (basis.isEmpty())
        return;
    QString name;
    const bool ok = EingabeHook
        ? EingabeHook(name)
        : ExtInputQuery(QStringLiteral("Neues Verzeichnis anlegen"),
                        QStringLiteral("Es wird in \"") + QDir::toNativeSeparators(basis)
                            + QStringLiteral("\"\rein neues Unterverzeichnis anglegt.\rGeben Sie "
                                             "bitte den Verzeichnisname ein:"),
                        name, 300, 255);
    name = name.trimmed();
    if (!ok || name.isEmpty())
        return;
    // A name, not a way out of the selected folder.
    const QString ziel = QDir::cleanPath(basis + QLatin1Char('/') + name);
    // cleanPath has already resolved the dots: "../b" below "/data/a" becomes "/data/b", which
    // does not start with "/data/a/" and is refused. A name like "x/y" passes and creates both
    // levels. The root is exempt because adding a slash to it gives "//", which no cleaned target
    // starts with.
    if (!ziel.startsWith(QDir::cleanPath(basis) + QLatin1Char('/'))
        && QDir::cleanPath(basis) != QStringLiteral("/"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // mkpath also succeeds when the folder already exists, in which case it is simply selected.
    const bool angelegt = QDir().mkpath(ziel);
    QApplication::restoreOverrideCursor();
    if (!angelegt)
        return;
    // The tree is read again first, so that it knows the new folder when it is to be selected.
    DirTreeView1->Reload();
    DirTreeView1->SetDirectory(ziel);
}

bool TDlgSelectDirectory::Execute(
    const QString &Info, const QString &OldPath, QString &NewPath, bool CanCreate, QWidget *Parent)
{
    return Execute(Info, OldPath, NewPath, CanCreate,
                   TDriveTypes {dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM}, Parent);
}

bool TDlgSelectDirectory::Execute(const QString &Info,
                                  const QString &OldPath,
                                  QString &NewPath,
                                  bool CanCreate,
                                  TDriveTypes Laufwerke,
                                  QWidget *Parent)
{
    TDlgSelectDirectory dialog(Parent);
    // Comes before Vorbereiten, so that the start folder is looked up in a tree that already has
    // its drive types.
    dialog.DirTreeView1->SetDriveTypes(Laufwerke);
    dialog.Vorbereiten(Info, OldPath, CanCreate);
    const int ergebnis = ShowModalHook ? ShowModalHook(dialog) : dialog.exec();
    const QString gewaehlt = dialog.DirTreeView1->Directory();
    // An accepted result with no folder selected, which a hook can produce, counts as cancelled.
    if (ergebnis != QDialog::Accepted || gewaehlt.isEmpty()) {
        NewPath = OldPath;
        return false;
    }
    // The slash is added only where it is missing, so the root stays "/".
    NewPath = gewaehlt.endsWith(QLatin1Char('/')) ? gewaehlt : gewaehlt + QLatin1Char('/');
    return true;
}

} // namespace opv
