/*
 * Brings the update to the user: the question how often to search, the dialog with notes and
 * download, the settings and the messages. RegisterUpdateDialoge makes three entries available by
 * name. SucheUpdate searches on request and also reports when nothing was found, while
 * UpdateBeimStart searches only when a check is due and stays silent without a result. Both pass a
 * newer version to TDlgProgUpdate::Execute, whose dialog gathers the notes once it is visible and
 * downloads at the press of a button. The dialogs share the settings behind UpdateSettings().
 */
#include "output/ProgUpdateDlg.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "controls/ExtDlg.h"
#include "controls/HilfeAnzeige.h"
#include "editing/BefehlsEinstiege.h"
#include "output/HTTPClientStuff.h"
#include "output/OnlineMeldungen.h"
#include "output/ProgUpdate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace opv {
namespace {

// Notes are fragments from the server: they show as text and may fetch nothing, neither a
// picture nor a style sheet, and links are not followed.
class TNotesBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // The notes themselves arrive through setHtml, which does not load the document from here, so
    // they still show.
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// Used both to test whether the choice is registered and to call it, so an enabled button and the
// call mean the same entry.
QString FolderChoiceName()
{
    return QStringLiteral("TDlgSelectDirectory");
}

// The program's folder choice, registered at start by the editor's dialogs: the chosen folder
// ending in "/", empty when cancelled or when no choice is registered.
QString FolderChoice(QWidget *Parent, const QString &Start)
{
    TEinstiegsAufruf aufruf;
    aufruf.Parent = Parent;
    aufruf.Ordner = Start;
    // This field works both ways: it takes the prompt in and brings the chosen folder back.
    aufruf.Ergebnis = QStringLiteral("Download-Verzeichnis für Updates ändern:");
    // A new download folder may be made on the way.
    aufruf.Modus = 1;
    // On a refusal the field may still hold the prompt, which must not be returned as a folder.
    return RufeEinstieg(FolderChoiceName(), aufruf) ? aufruf.Ergebnis : QString();
}

// For display only; the settings keep the slash at the end. "/home/a/" becomes "/home/a", while a
// lone "/" stays because the loop stops at one character.
QString WithoutSlash(const QString &folder)
{
    QString shown = folder;
    while (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return QDir::toNativeSeparators(shown);
}

QPushButton *Button(QWidget &parent, QHBoxLayout &row, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, &parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are otherwise default candidates, and the Enter key could then
    // start a download or open the folder choice.
    button->setAutoDefault(false);
    // The row only arranges the button; it belongs to parent and is deleted with it.
    row.addWidget(button);
    return button;
}

} // namespace

// Like the two messages below, this one keeps its dialog in a static slot of its own. Callers
// therefore get the same object each time, and anything they change in it lasts.
TExtDialog &MsgNoUpdate()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(d, QStringLiteral("Nach Update suchen ..."), mtInformation,
                         {QStringLiteral("Es wurde kein neues Update gefunden."), QString(),
                          QStringLiteral("Sie verwenden die aktuelle Version"),
                          QStringLiteral("von Orvak's Plenvo.")});
}

// The three placeholders are, in this order, the file name, the folder and the file name again.
// Laden passes its arguments in just that order, so a change of the text has to be followed there.
TExtDialog &MsgDownloadOK()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(d, QStringLiteral("Download beendet ..."), mtInformation,
                         {QStringLiteral("Der Download der Datei \"%s\""),
                          QStringLiteral("in das Verzeichnis \"%s\""),
                          QStringLiteral("wurde ohne Fehler beendet."), QString(),
                          QStringLiteral("Sie können die Installation der neuen Version"),
                          QStringLiteral("durch Aufruf der Datei \"%s\""),
                          QStringLiteral("jeder Zeit - nach dem Beenden diese Programmes -"),
                          QStringLiteral("manuell durchführen.")});
}

// The one placeholder takes the message of the exception that Laden caught.
TExtDialog &MsgDownloadError()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(
        d, QStringLiteral("Fehler beim Download!"), mtError,
        {QStringLiteral("Der Download wurde vorzeitig mit folgender Meldung beendet:"), QString(),
         QStringLiteral("%s")});
}

// Builds the four choices used by the first question and by the settings. The id of a button is
// the value of Intervall itself, 1 to 4, so checkedId() can be stored without conversion. With
// Selected 0 no button is checked and checkedId() gives -1 until the user chooses.
QButtonGroup *AddIntervalChoice(QWidget &Dialog, QVBoxLayout &Layout, int Selected)
{
    Layout.addWidget(new QLabel(
        QStringLiteral("Wann soll nach einem Programm-Update gesucht werden?"), &Dialog));
    auto *group = new QButtonGroup(&Dialog);
    // The order is fixed by the meaning of Intervall: the first caption gets the id 1, the last
    // one 4, which means no search.
    const QString captions[] {
        QStringLiteral("Bei jedem Programmstart"),
        QStringLiteral("Nur beim ersten Programmstart des Tages (empfohlen)"),
        QStringLiteral("Nur beim ersten Programmstart der aktuellen Kalenderwoche"),
        QStringLiteral("Keine Suche nach Programm-Updates")};
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(captions[i], &Dialog);
        radio->setObjectName(QStringLiteral("RbIntervall%1").arg(i + 1));
        radio->setChecked(i + 1 == Selected);
        group->addButton(radio, i + 1);
        Layout.addWidget(radio);
    }
    return group;
}

// ---------------------------------------------------------------------------------------------

TDlgProgUpdateStart::TDlgProgUpdateStart(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgProgUpdateStart"));
    setWindowTitle(ProgTitle());
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Automatisches Programm-Update:"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    for (const QString &text :
         {QStringLiteral("Dieses Programm kann selbständig auf unserem Server nachsehen, ob eine "
                         "neue Version vorliegt."),
          QStringLiteral("Gefunden wird nur ein Hinweis mit den Neuerungen; das "
                         "Installationsprogramm laden Sie auf Wunsch herunter."),
          QStringLiteral("Sie können diese Einstellung später unter \"Extras\" jederzeit "
                         "ändern.")}) {
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Preselects the choice marked as recommended, the first start of the day.
    FChoice = AddIntervalChoice(*this, *layout, 2);
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = Button(*this, *row, "BtnOK", QStringLiteral("OK"));
    // Button() switched the automatic default off, so Enter works here only because OK is made the
    // default.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(row);
}

// The result of exec() is not looked at: closing the window with Escape stores the choice shown
// just as OK does. The lower limit of 1 turns a missing selection (-1) into "every start", so the
// value 0, which brings up this question, cannot remain.
bool TDlgProgUpdateStart::Execute(QWidget *Parent)
{
    TDlgProgUpdateStart dialog(Parent);
    dialog.exec();
    UpdateSettings().Intervall = std::max(1, dialog.FChoice->checkedId());
    WriteUpdateSettings();
    return true;
}

// ---------------------------------------------------------------------------------------------

TDlgProgUpdate::TDlgProgUpdate(int Major, int Minor, const QString &Version, QWidget *Parent)
    : QDialog(Parent)
    , FMajor(Major)
    , FMinor(Minor)
{
    setObjectName(QStringLiteral("DlgProgUpdate"));
    setWindowTitle(ProgTitle());
    auto *layout = new QVBoxLayout(this);
    auto *neu = new QLabel(
        QStringLiteral("Es ist eine neue Version (%1) dieses Programms verfügbar!").arg(Version),
        this);
    neu->setObjectName(QStringLiteral("LblNeueVersion"));
    // Left to itself a label guesses from the text whether it is rich text; this shows the
    // characters as they are.
    neu->setTextFormat(Qt::PlainText);
    QFont bold = neu->font();
    bold.setBold(true);
    neu->setFont(bold);
    layout->addWidget(neu);
    FNotes = new TNotesBrowser(this);
    FNotes->setObjectName(QStringLiteral("WbNotes"));
    // A click on a link must not replace the notes with another page.
    FNotes->setOpenLinks(false);
    FNotes->setOpenExternalLinks(false);
    FNotes->setMinimumSize(480, 260);
    layout->addWidget(FNotes, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("Download des Installationsprogramms nach:"), this));
    // Shows the folder of the settings; AnderesVerzeichnis changes both together.
    FOrdner = new QLabel(WithoutSlash(UpdateSettings().DownloadPath), this);
    FOrdner->setObjectName(QStringLiteral("LblOrdner"));
    // A folder name may contain characters that look like markup.
    FOrdner->setTextFormat(Qt::PlainText);
    layout->addWidget(FOrdner);
    // Nothing downloaded is run by this program: the box stays hidden and unchecked.
    FAutoStart = new QCheckBox(
        QStringLiteral("Nach dem Download das Installationsprogramm automatisch aufrufen."), this);
    FAutoStart->setObjectName(QStringLiteral("CbAutoStart"));
    FAutoStart->setChecked(false);
    FAutoStart->hide();
    auto *row = new QHBoxLayout;
    QPushButton *laden = Button(*this, *row, "BtnLaden", QStringLiteral("Update laden ..."));
    QPushButton *ordner
        = Button(*this, *row, "BtnOrdner", QStringLiteral("Anderes Verzeichnis ..."));
    // Without a registered folder choice FolderChoice could only return an empty text, so the
    // button is disabled.
    ordner->setEnabled(HatEinstieg(FolderChoiceName()));
    row->addStretch();
    QPushButton *abbrechen = Button(*this, *row, "BtnAbbrechen", QStringLiteral("Abbrechen"));
    QPushButton *hilfe = Button(*this, *row, "BtnHilfe", QStringLiteral("Hilfe"));
    layout->addLayout(row);
    connect(laden, &QPushButton::clicked, this, &TDlgProgUpdate::Laden);
    connect(ordner, &QPushButton::clicked, this, &TDlgProgUpdate::AnderesVerzeichnis);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { ZeigeHilfe(245); });
}

// Fetching the notes blocks, so it is put off by a timer of zero length. Control returns to the
// event loop first, and the dialog can appear before the requests begin.
void TDlgProgUpdate::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (!FGathered)
        QTimer::singleShot(0, this, &TDlgProgUpdate::GatherNotes);
}

void TDlgProgUpdate::GatherNotes()
{
    // The dialog may be shown again before the timer fires, which leaves two calls waiting; the
    // second ends here.
    if (FGathered)
        return;
    // Set before the fetching, so no further call can start a second round while the first is
    // under way.
    FGathered = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The qualifier is needed because the member of the same name hides the free function. That
    // function absorbs standard exceptions, so the cursor is restored after a failed transfer too.
    const QString notes = opv::GatherNotes(FMajor, FMinor, ProgMajor, ProgMinor);
    QApplication::restoreOverrideCursor();
    FNotes->setHtml(NotesDocument(notes));
    // Set only after the text, so whoever finds the property set also finds the notes in place.
    setProperty("notesGathered", true);
}

// Runs the download and keeps the dialog open after a failure, so that the user can try again or
// choose another folder. Only a complete download closes it.
void TDlgProgUpdate::Laden()
{
    QString fileName;
    // A copy, so the final message names the folder that was really used.
    const QString folder = UpdateSettings().DownloadPath;
    try {
        // False means that the attempts were used up without an exception; the dialog then stays
        // without a message.
        if (!DownloadSetup(FMajor, FMinor, folder, fileName))
            return;
    } catch (const Exception &e) {
        // A setup that cannot be saved (a full disk) is told like a transfer that broke off.
        MsgDownloadError().ExecuteParams({e.Message()});
        return;
    }
    MsgDownloadOK().ExecuteParams({fileName, WithoutSlash(folder), fileName});
    // Closes through reject(), so Execute returns false after a successful download just as after
    // "Abbrechen".
    reject();
}

void TDlgProgUpdate::AnderesVerzeichnis()
{
    const QString folder = FolderChoice(this, UpdateSettings().DownloadPath);
    // Empty means cancelled; the folder in use then stays.
    if (folder.isEmpty())
        return;
    // Keeps the rule that DownloadPath ends in a slash.
    UpdateSettings().DownloadPath
        = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    FOrdner->setText(WithoutSlash(UpdateSettings().DownloadPath));
    // Saved at once, not only after a download. The settings dialog differs here and waits for its
    // confirmation.
    WriteUpdateSettings();
}

// Takes the version as the server wrote it and splits it again, "7.12" into 7 and 12. The numbers
// drive notes and download, the text only the headline. A text that is no version shows no dialog.
bool TDlgProgUpdate::Execute(const QString &Version, QWidget *Parent)
{
    int major = 0;
    int minor = 0;
    if (!ParseVersion(Version, major, minor))
        return false;
    TDlgProgUpdate dialog(major, minor, Version.trimmed(), Parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------------

TDlgProgUpdateEinst::TDlgProgUpdateEinst(QWidget *Parent)
    : QDialog(Parent)
    , FFolder(UpdateSettings().DownloadPath)
{
    setObjectName(QStringLiteral("DlgProgUpdateEinst"));
    setWindowTitle(QStringLiteral("Einstellungen des automatischen Programm-Updates: "));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Letzte Suche nach einem Programm-Update:"), this));
    const TDateTime last = UpdateSettings().LastSearch;
    const QDate today = TClock::Today();
    // Stays when LastSearch is 0. Otherwise, if today is the 15th, a search on the 15th reads
    // "Heute", one on the 14th "Gestern", and one on the 13th shows its date.
    QString when = QStringLiteral("Noch nie");
    if (last > 0) {
        const QDate day = DateTimeToDate(last);
        when = day == today            ? QStringLiteral("Heute")
            : day == today.addDays(-1) ? QStringLiteral("Gestern")
                                       : FormatDate(day);
    }
    auto *letzte = new QLabel(when, this);
    letzte->setObjectName(QStringLiteral("LblLetzteSuche"));
    layout->addWidget(letzte);
    // If the interval was not chosen yet, none of the buttons is checked.
    FChoice = AddIntervalChoice(*this, *layout, UpdateSettings().Intervall);
    layout->addWidget(
        new QLabel(QStringLiteral("Download des Installationsprogramms nach:"), this));
    // FFolder is the dialog's own copy of the setting, so "Verwerfen" has nothing to undo.
    FOrdner = new QLabel(WithoutSlash(FFolder), this);
    FOrdner->setObjectName(QStringLiteral("LblOrdner"));
    FOrdner->setTextFormat(Qt::PlainText);
    layout->addWidget(FOrdner);
    auto *row = new QHBoxLayout;
    QPushButton *ordner
        = Button(*this, *row, "BtnOrdner", QStringLiteral("Anderes Verzeichnis ..."));
    ordner->setEnabled(HatEinstieg(FolderChoiceName()));
    row->addStretch();
    QPushButton *ok = Button(*this, *row, "BtnUebernehmen", QStringLiteral("Übernehmen"));
    QPushButton *weg = Button(*this, *row, "BtnVerwerfen", QStringLiteral("Verwerfen"));
    QPushButton *hilfe = Button(*this, *row, "BtnHilfe", QStringLiteral("Hilfe"));
    layout->addLayout(row);
    // Changes only the copy and the label; the settings get the folder in Uebernehmen.
    connect(ordner, &QPushButton::clicked, this, [this] {
        const QString folder = FolderChoice(this, FFolder);
        if (folder.isEmpty())
            return;
        FFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        FOrdner->setText(WithoutSlash(FFolder));
    });
    connect(ok, &QPushButton::clicked, this, &TDlgProgUpdateEinst::Uebernehmen);
    connect(weg, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { ZeigeHilfe(246); });
}

// Moves the dialog's state into the shared settings and stores them before closing.
void TDlgProgUpdateEinst::Uebernehmen()
{
    TUpdateSettings &settings = UpdateSettings();
    // Nothing checked gives -1, which must not overwrite the stored interval.
    if (FChoice->checkedId() > 0)
        settings.Intervall = FChoice->checkedId();
    settings.DownloadPath = FFolder;
    WriteUpdateSettings();
    accept();
}

bool TDlgProgUpdateEinst::Execute(QWidget *Parent)
{
    TDlgProgUpdateEinst dialog(Parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------------

bool SucheUpdate(QWidget *Parent)
{
    QString version;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool newer = CheckNewVersion(ProgMajor, ProgMinor, version);
    // Restored before a dialog opens, which would otherwise be used under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (newer)
        return TDlgProgUpdate::Execute(version, Parent);
    MsgNoUpdate().Execute();
    return false;
}

// The order matters: the stored interval decides whether the question appears, and its answer
// already counts for the check that follows. A user who picks "no search" there causes no request
// at all.
bool UpdateBeimStart(QWidget *Parent)
{
    ReadUpdateSettings();
    if (UpdateSettings().Intervall == 0)
        TDlgProgUpdateStart::Execute(Parent);
    if (!UpdateCheckDue(UpdateSettings(), TClock::Today()))
        return false;
    QString version;
    // The dialog opens only when the check found a newer version; otherwise the start goes on
    // without a message.
    return CheckNewVersion(ProgMajor, ProgMinor, version)
        && TDlgProgUpdate::Execute(version, Parent);
}

void RegisterUpdateDialoge()
{
    SetzeEinstieg(QStringLiteral("TDlgProgUpdate"),
                  [](TEinstiegsAufruf &Aufruf) { return SucheUpdate(Aufruf.Parent); });
    SetzeEinstieg(QStringLiteral("TDlgProgUpdateEinst"), [](TEinstiegsAufruf &Aufruf) {
        // Brings in the stored values first, because the constructor copies the folder and shows
        // the interval and the last search as they are then.
        ReadUpdateSettings();
        return TDlgProgUpdateEinst::Execute(Aufruf.Parent);
    });
    // Despite its name this entry runs the whole sequence at program start, not just the first
    // question.
    SetzeEinstieg(QStringLiteral("TDlgProgUpdateStart"),
                  [](TEinstiegsAufruf &Aufruf) { return UpdateBeimStart(Aufruf.Parent); });
}

} // namespace opv
