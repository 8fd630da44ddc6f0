/*
 * Lets the user choose a data folder and removes the folders that were made on the way but not
 * chosen. Execute makes the proposed folder, shows the dialog, and tidies up after either outcome
 * before it returns. LegeAn notes in NewDirs what it creates, and RaeumeAuf works from that list
 * alone, so folders that existed before are not touched. The OK button accepts only what Pruefe
 * lets through. Paths are brought to one form by OhneSchraegstrich before they are compared as
 * text.
 */
#include "dialogs/editor/DatenVerzeichnisDlg.h"

#include "base/ProgIdentity.h"
#include "controls/DirTreeView.h"
#include "controls/ImgButtons.h"
#include "dialogs/editor/EditorDlgBausteine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

// Both hooks are static and so shared by all instances; while they are empty, the real dialog and
// the real question are shown.
std::function<int(TDlgDatenVerzeichnis &Dialog)> TDlgDatenVerzeichnis::ShowModalHook;
std::function<bool(QString &Ordner)> TDlgDatenVerzeichnis::EingabeHook;

namespace {

// Resolves "." and ".." and drops the closing slash: "/home/a/../b/" becomes "/home/b". The size
// check keeps the root "/" from becoming empty.
QString OhneSchraegstrich(QString Pfad)
{
    Pfad = QDir::cleanPath(QDir::fromNativeSeparators(Pfad));
    while (Pfad.size() > 1 && Pfad.endsWith(QLatin1Char('/')))
        Pfad.chop(1);
    return Pfad;
}

// True for the folder itself and for what lies below it. The added slash makes whole names count:
// "/opt/x" is under "/opt", "/optional" is not. Only Ordner is cleaned here, so Pfad has to come
// in already cleaned.
bool Unter(const QString &Pfad, const QString &Ordner)
{
    const QString ordner = OhneSchraegstrich(Ordner);
    return Pfad == ordner || Pfad.startsWith(ordner + QLatin1Char('/'));
}

} // namespace

bool IstProgrammOrdner(const QString &Ordner)
{
    const QString pfad = OhneSchraegstrich(QFileInfo(Ordner).absoluteFilePath());
    // Links followed where the path exists, so that a link into a program folder counts too.
    const QString echt = QFileInfo(pfad).canonicalFilePath();
    for (const QString &geprueft : {pfad, echt}) {
        // canonicalFilePath gives an empty string for a path that does not exist; then the path as
        // written decides alone.
        if (geprueft.isEmpty())
            continue;
        if (Unter(geprueft, ProgFolder()) || Unter(geprueft, QStringLiteral("/usr"))
            || Unter(geprueft, QStringLiteral("/opt")))
            return true;
    }
    return false;
}

TDlgDatenVerzeichnis::TDlgDatenVerzeichnis(QWidget *Parent)
    : QDialog(Parent)
    , DlgProgDir(this)
    , MsgDirNotEmpty(this)
{
    setObjectName(QStringLiteral("DlgDatenVerzeichnis"));
    setWindowTitle(QStringLiteral("Verzeichnis auswählen"));
    DlgProgDir.Title = QStringLiteral("Warnung!");
    DlgProgDir.DialogType = mtWarning;
    DlgProgDir.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    // Pruefe fills the two %s in order, first with the program folder and then with the chosen
    // one, so this text and that list must change together.
    DlgProgDir.Info = {
        QStringLiteral("Das Dateiverzeichnis soll in einem nur für Programme vorgesehenen"),
        QStringLiteral("Dateiverzeichnisabschnitt erzeugt werden."),
        QString(),
        QStringLiteral("Es wäre sinnvoller das Dateiverzeichnis nicht in einem Unterverzeichnis"),
        QStringLiteral("von \"%s\" zu erzeugen."),
        QString(),
        QStringLiteral("Soll das Dateiverzeichnis dennoch in "),
        QStringLiteral("\"%s\""),
        QStringLiteral("erzeugt werden?")};
    MsgDirNotEmpty.Title = QStringLiteral("Verzeichnis nicht leer!");
    MsgDirNotEmpty.DialogType = mtError;
    MsgDirNotEmpty.Info = {QStringLiteral("Das von Ihnen ausgewählte Dateiverzeichnis"),
                           QStringLiteral("\"%s\""), QStringLiteral("ist nicht leer!"), QString(),
                           QStringLiteral("Bitte wählen Sie ein anderes Dateiverzeichnis aus.")};

    auto *haupt = new QVBoxLayout(this);
    const char *texte[] = {
        "Das Programm verwaltet eine Reihe von Informationen (z.B. Daten, Bilder, Layout-Infos) "
        "in einem separaten Datei-Verzeichnis. ",
        "Dieses Datei-Verzeichnis konnte nicht gefunden werden!",
        "Wurde ggf. das Dateiverzeichnis nur an eine andere Stelle verschoben,\nso können Sie das "
        "alte Dateiverzeichnis (an der neuen Stelle) auswählen.\nDie vorhandenen Informationen "
        "werden dann automatisch übernommen.",
        "Ist das Programm zum 1. Mal gestartet oder das Datei-Verzeichnis gelöscht worden, so "
        "geben Sie nun bitte ein (neues) Datei-Verzeichnis an, in dem die Informationen verwaltet "
        "werden können."};
    int nummer = 1;
    for (const char *text : texte) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("Label%1").arg(nummer++));
        label->setWordWrap(true);
        haupt->addWidget(label);
    }
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Dateiverzeichnis:"), this));
    TxtVerz = new QLabel(this);
    TxtVerz->setObjectName(QStringLiteral("TxtVerz"));
    TxtVerz->setTextFormat(Qt::PlainText);
    zeile->addWidget(TxtVerz, 1);
    haupt->addLayout(zeile);
    DirTreeView1 = new TDirTreeView(this);
    DirTreeView1->setObjectName(QStringLiteral("DirTreeView1"));
    DirTreeView1->SetDirLabel(TxtVerz);
    DirTreeView1->setMinimumHeight(220);
    haupt->addWidget(DirTreeView1, 1);

    auto *knoepfe = new QHBoxLayout;
    BtnNeu = DlgKnopf(this, "BtnNeu", bkCustom, QStringLiteral("&Neues Verzeichnis anlegen ..."));
    BtnNeu->OnClick = [this](QObject *) {
        NeuesVerzeichnis();
    };
    knoepfe->addWidget(BtnNeu);
    knoepfe->addStretch();
    BtnOK = DlgKnopf(this, "BtnOK", bkOK, QStringLiteral("OK"));
    BtnOK->SetDefault(true);
    // DlgKnopf gives the button no modal result, so accept is called here, and a failed check
    // leaves the dialog open for another choice.
    BtnOK->OnClick = [this](QObject *) {
        if (Pruefe())
            accept();
    };
    BtnCancel = DlgKnopf(this, "BtnCancel", bkCancel, QStringLiteral("Abbrechen"));
    BtnCancel->hide();
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    haupt->addLayout(knoepfe);
    resize(560, 520);
}

TDlgDatenVerzeichnis::~TDlgDatenVerzeichnis() = default;

bool TDlgDatenVerzeichnis::LegeAn(const QString &Ordner)
{
    const QString ziel = OhneSchraegstrich(QFileInfo(Ordner).absoluteFilePath());
    // The missing parents, outermost first, each noted as made here.
    QStringList fehlend;
    // Climbs until something exists. For "/a/b/c" with only "/a" present the list becomes "/a/b",
    // "/a/b/c", the order in which mkdir can make them.
    for (QString pfad = ziel; !pfad.isEmpty() && !QFileInfo::exists(pfad);) {
        fehlend.prepend(pfad);
        const QString eltern = QFileInfo(pfad).path();
        // The root is its own parent; this ends the loop there.
        if (eltern == pfad)
            break;
        pfad = eltern;
    }
    for (const QString &pfad : std::as_const(fehlend)) {
        if (!QDir().mkdir(pfad))
            return false;
        // Noted only after mkdir succeeded, and one by one, so if a later level fails RaeumeAuf
        // can still remove the levels already made.
        NewDirs.append(pfad);
    }
    // If the path already existed the list was empty and nothing was made; a plain file of that
    // name gives false here.
    return QFileInfo(ziel).isDir();
}

void TDlgDatenVerzeichnis::Zeige(const QString &Ordner)
{
    DirTreeView1->SetDirectory(QDir::fromNativeSeparators(Ordner));
}

QString TDlgDatenVerzeichnis::Ordner() const
{
    return DirTreeView1->Directory();
}

bool TDlgDatenVerzeichnis::Pruefe()
{
    const QString ordner = OhneSchraegstrich(Ordner());
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return false;
    // Any answer but Yes refuses the folder. The question comes before the look at the contents,
    // so an existing data folder in such a place is asked about too.
    if (IstProgrammOrdner(ordner)
        && DlgProgDir.ExecuteParams({QDir::toNativeSeparators(OhneSchraegstrich(ProgFolder())),
                                     QDir::toNativeSeparators(ordner)})
            != mrYes)
        return false;
    const QDir dir(ordner);
    // Hidden and system entries count as contents, so a folder holding nothing but a dot file is
    // not empty.
    if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return true;
    // An existing data folder holds its layouts.
    if (QFileInfo::exists(ordner + QStringLiteral("/Layouts")))
        return true;
    MsgDirNotEmpty.ExecuteParams({QDir::toNativeSeparators(ordner)});
    return false;
}

void TDlgDatenVerzeichnis::RaeumeAuf(const QString &Gewaehlt)
{
    const QString gewaehlt = OhneSchraegstrich(Gewaehlt);
    QStringList ordner = NewDirs;
    // A path is longer than each of its parents, so sorting by length puts subfolders first; rmdir
    // could not remove a parent that still holds them.
    std::sort(ordner.begin(), ordner.end(),
              [](const QString &A, const QString &B) { return A.size() > B.size(); });
    // With "/d/a", "/d/a/b" and "/d/x" made here and "/d/a" chosen, "/d/a/b" and "/d/x" go. A
    // parent of the choice stays. An empty choice matches nothing, so removal is tried for every
    // noted folder.
    for (const QString &pfad : std::as_const(ordner))
        if (pfad != gewaehlt && !Unter(gewaehlt, pfad))
            QDir().rmdir(pfad); // only an empty folder goes
    NewDirs.clear();
}

void TDlgDatenVerzeichnis::NeuesVerzeichnis()
{
    // The question starts with the folder now shown, so a subfolder needs only its name added.
    QString neu = QDir::toNativeSeparators(Ordner());
    const bool ok = EingabeHook
        ? EingabeHook(neu)
        : ExtInputQuery(QStringLiteral("Neues Dateiverzeichnis"),
                        QStringLiteral("Bitte geben Sie ein neues Dateiverzeichnis an:"), neu, 300,
                        255);
    if (!ok || neu.trimmed().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Naming a folder that already exists succeeds as well: it is shown but not noted, and
    // therefore not removed later.
    const bool angelegt = LegeAn(neu.trimmed());
    QApplication::restoreOverrideCursor();
    if (!angelegt)
        return;
    DirTreeView1->Reload();
    Zeige(QDir::fromNativeSeparators(neu.trimmed()));
}

bool TDlgDatenVerzeichnis::Execute(QString &Database, QWidget *Parent)
{
    TDlgDatenVerzeichnis dialog(Parent);
    if (!Database.isEmpty())
        dialog.LegeAn(Database);
    dialog.Zeige(Database);
    if (Parent && Parent->screen() && Parent->screen()->geometry().width() >= 700)
        dialog.move(Parent->geometry().center() - dialog.rect().center());
    const int ergebnis = ShowModalHook ? ShowModalHook(dialog) : dialog.exec();
    // Read before RaeumeAuf runs, while the chosen folder is sure to be still in the tree.
    const QString gewaehlt = dialog.Ordner();
    const bool ok = ergebnis == QDialog::Accepted && !gewaehlt.isEmpty();
    dialog.RaeumeAuf(ok ? gewaehlt : QString());
    // On refusal Database keeps the caller's value, although the proposed folder itself is removed
    // again if it was made here and is empty.
    if (!ok)
        return false;
    Database = OhneSchraegstrich(gewaehlt) + QLatin1Char('/');
    return true;
}

} // namespace opv
