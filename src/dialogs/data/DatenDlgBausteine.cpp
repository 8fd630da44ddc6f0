/*
 * Supplies the shared pieces from which the data dialogs are assembled: message boxes, file
 * choice, group selection, list drawing and small preconfigured controls. Two replaceable
 * functions are kept in static storage, one that answers file choices and one that is called when
 * a dialog is up; they stay in force for the whole process until set again. The control factories
 * give the new object its parent and name and leave connecting it to the caller. Message factories
 * only build the TExtDialog, while ZeigeFehler also runs it at once.
 */
#include "dialogs/data/DatenDlgBausteine.h"

#include "base/Basics.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_TerminGruppen.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "gdiplus/NamedColors.h"

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>

namespace opv {

namespace {

// The static is created on first use, so it does not depend on the initialisation order of other
// sources. Returning a reference lets SetDateiWahl replace the very object that WaehleDatei reads.
TDateiWahl &GesetzteDateiWahl()
{
    static TDateiWahl wahl;
    return wahl;
}

// "Text (*.txt)|*.txt|Alle Dateien|*.*" as Qt's name filters.
QString QtFilter(const QString &Filter)
{
    // The parts alternate between name and pattern. "Text (*.txt)|*.txt|Alle Dateien|*.*" becomes
    // "Text (*.txt);;Alle Dateien (*)".
    const QStringList teile = Filter.split(QLatin1Char('|'));
    QStringList filter;
    // The test on i + 1 drops a last name that has no pattern and makes an empty filter yield an
    // empty result.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        // Qt separates the patterns of one filter by spaces, and "*.*" would leave out names
        // without a dot.
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        muster.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        QString name = teile[i];
        // A name that already ends in its pattern loses it here, otherwise the pattern would be
        // appended a second time. "Bild (neu)" contains no asterisk and keeps its parentheses.
        if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('*')))
            name = name.left(name.lastIndexOf(QLatin1Char('('))).trimmed();
        filter << name + QStringLiteral(" (") + muster + QLatin1Char(')');
    }
    return filter.join(QStringLiteral(";;"));
}

QString QtDateiWahl(QWidget *Parent, const TDateiAuswahl &Auswahl)
{
    QFileDialog dialog(Parent, Auswahl.Titel, Optionen().RootPath, QtFilter(Auswahl.Filter));
    dialog.setAcceptMode(Auswahl.Speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet, which saving needs; opening
    // insists on an existing file.
    dialog.setFileMode(Auswahl.Speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(Auswahl.Endung);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

TDatenDialogHook &GesetzterHook()
{
    static TDatenDialogHook hook;
    return hook;
}

int ZeigeDatenDialog(QDialog &Dialog)
{
    // The zero timer is queued before exec and fires once exec runs its event loop. The lambda
    // holds its own copy of the hook, so setting another one meanwhile does not disturb it, and
    // with the dialog as context the call lapses if the dialog is destroyed first.
    if (const TDatenDialogHook hook = GesetzterHook())
        QTimer::singleShot(0, &Dialog, [&Dialog, hook] { hook(&Dialog); });
    return Dialog.exec();
}

void SetDatenDialogHook(TDatenDialogHook Hook)
{
    GesetzterHook() = std::move(Hook);
}

QString WaehleDatei(QWidget *Parent, const TDateiAuswahl &Auswahl)
{
    if (GesetzteDateiWahl())
        return GesetzteDateiWahl()(Parent, Auswahl);
    return QtDateiWahl(Parent, Auswahl);
}

void SetDateiWahl(TDateiWahl Wahl)
{
    GesetzteDateiWahl() = std::move(Wahl);
}

void ZeigeFehler(QWidget *Parent, const QString &Text)
{
    TExtDialog meldung(Parent);
    meldung.setObjectName(QStringLiteral("MsgFehler"));
    meldung.Title = QStringLiteral("Fehler!");
    meldung.DialogType = mtError;
    // The text is passed as a parameter for the placeholder rather than used as the template line
    // itself.
    meldung.Info = {QStringLiteral("%s")};
    meldung.ExecuteParams({Text});
}

bool SchreibeBestand(TDatenBestand &Bestand, QWidget *Parent)
{
    try {
        Bestand.Write();
        return true;
    } catch (const Exception &fehler) {
        // Just this Exception type becomes a message and false; anything else thrown goes on to
        // the caller.
        ZeigeFehler(Parent, fehler.Message());
        return false;
    }
}

void FuelleGruppen(TDataComboBox &Box, TTerminGruppe *Auswahl)
{
    TStrings gruppen;
    TerminGruppen().FillStrings(gruppen, false);
    Box.clear();
    for (int32_t i = 0; i < gruppen.Count(); ++i)
        Box.Items().AddObject(gruppen.Strings(i), gruppen.Objects(i));
    // Selecting comes last because the entry is found by its group pointer, which the loop has
    // just stored with the names.
    Box.SetData(GruppeOderStandard(Auswahl));
}

TTerminGruppe *GruppeOderStandard(TTerminGruppe *Auswahl)
{
    // The pointer is checked for membership before anyone uses it, so a caller may pass a group
    // that has since been removed from the collection.
    return TerminGruppen().Enthaelt(Auswahl) ? Auswahl : StandardGruppe();
}

void MitFarbDialog(TOrvColorBox &Box)
{
    Box.OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        // Color and Alpha are references into the box's call, so the dialog's choice goes back
        // through them, and its result tells the box whether to take it.
        Changed = TDlgColors::Execute(Color, Alpha);
    };
}

ARGB NeueEintragsFarbe()
{
    return ColorToGPColor(RandomColor(128));
}

TExtDialog *NeueMeldung(QObject *Owner,
                        const char *Name,
                        const QString &Titel,
                        TMsgDlgType Art,
                        const QStringList &Info,
                        bool JaNein)
{
    auto *meldung = new TExtDialog(Owner);
    meldung->setObjectName(QString::fromLatin1(Name));
    meldung->Title = Titel;
    meldung->DialogType = Art;
    meldung->Info = Info;
    if (JaNein) {
        meldung->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        // The buttons count from 1, so 2 is No and a hasty Enter does not confirm.
        meldung->SetBtnDefault(2);
    }
    return meldung;
}

TExtDialog *MeldungNameLeer(QObject *Owner, const QStringList &Info)
{
    return NeueMeldung(Owner, "MsgNameLeer", QStringLiteral("Fehler!"), mtError,
                       Info.isEmpty()
                           ? QStringList {QStringLiteral("Das Feld \"Name\" darf nicht leer sein!")}
                           : Info);
}

TExtDialog *FrageLoeschen(QObject *Owner, const QStringList &Info)
{
    // The "%s" is filled when the question is run with its parameter. A caller's own Info replaces
    // all three lines, so it has to bring its own placeholder if the entry is to be named.
    return NeueMeldung(Owner, "DlgLoeschen", QStringLiteral("Löschen?"), mtConfirmation,
                       Info.isEmpty() ? QStringList {QStringLiteral("Soll der markierte Eintrag"),
                                                     QStringLiteral("\"%s\""),
                                                     QStringLiteral("wirklich gelöscht werden?")}
                                      : Info,
                       true);
}

TExtDialog *MeldungLeseFehler(QObject *Owner)
{
    return NeueMeldung(Owner, "MsgLeseFehler", QStringLiteral("Fehler beim Lesen!"), mtError,
                       {QStringLiteral("Bei Lesen der Datei \"%s\" ist ein Fehler aufgetreten!"),
                        QString(), QStringLiteral("Es wurden keine Daten importiert.")});
}

QColor VergangenFarbe()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

void ZeichneTerminEintrag(TMyListBox &Liste,
                          const QRect &Rect,
                          const QString &Datum,
                          const QString &Zeit,
                          const QString &Text,
                          bool Grau)
{
    QPainter *painter = Liste.Canvas().Painter;
    if (!painter)
        return;
    painter->setPen(Grau ? VergangenFarbe() : Liste.Canvas().FontColor);
    painter->setFont(Liste.Canvas().Font);
    const QFontMetrics metrik(Liste.Canvas().Font);
    // With a Rect at 0,0 of width 200 and a font height of 15, the first line starts at 2,1 and is
    // 196 wide. Its bottom() is 15, so the second line begins at 16 without overlap. A date 60
    // wide moves that line to 62 and leaves it 136.
    const QRect zeile1(Rect.left() + 2, Rect.top() + 1, Rect.width() - 4, metrik.height());
    painter->drawText(zeile1, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Datum + Zeit);
    const int einzug = metrik.horizontalAdvance(Datum);
    const QRect zeile2(zeile1.left() + einzug, zeile1.bottom() + 1, zeile1.width() - einzug,
                       metrik.height());
    painter->drawText(zeile2, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrik.elidedText(Text, Qt::ElideRight, zeile2.width()));
}

TImgSpeedBtn *MonatKnopf(QWidget *Parent, const QString &Name)
{
    auto *knopf = new TImgSpeedBtn(Parent);
    knopf->setObjectName(Name);
    knopf->SetKind(bkArrowDown);
    knopf->setFixedSize(24, 22);
    knopf->setToolTip(QStringLiteral("Kalender"));
    return knopf;
}

QTimeEdit *ZeitFeld(QWidget *Parent, const QString &Name)
{
    auto *feld = new TTimePicker(Parent);
    feld->setObjectName(Name);
    // The edit shows hours and minutes only: seconds it is given (the clock's, when a new entry
    // begins now) would otherwise ride along unseen into what is stored and exported. Connected
    // first, so every later handler reads the whole minute.
    QObject::connect(feld, &QTimeEdit::timeChanged, feld, [feld](QTime Zeit) {
        // Setting the time raises timeChanged again from within this handler. For 10:15:42 the
        // second pass sees 10:15:00, fails the test and so ends the recursion.
        if (Zeit.second() != 0 || Zeit.msec() != 0)
            feld->setTime(QTime(Zeit.hour(), Zeit.minute()));
    });
    return feld;
}

TMyCheckBox *NeuerHaken(QWidget *Parent, const QString &Name, const QString &Text, bool TextLinks)
{
    auto *haken = new TMyCheckBox(Parent);
    haken->setObjectName(Name);
    haken->setText(Text);
    if (TextLinks)
        haken->setLayoutDirection(Qt::RightToLeft);
    return haken;
}

QPushButton *NeuerKnopf(QWidget *Parent, const QString &Name, const QString &Text)
{
    auto *knopf = new QPushButton(Text, Parent);
    knopf->setObjectName(Name);
    // Inside a QDialog push buttons are auto-default, and Enter in an input field could then press
    // one of them.
    knopf->setAutoDefault(false);
    return knopf;
}

QString WochentagName(int Index)
{
    static const char *const namen[]
        = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    // The remainder keeps the sign in C++, hence the added 7: -1 gives -1, then 6, "Sonntag"; 9
    // gives 2, "Mittwoch".
    return QString::fromLatin1(namen[((Index % 7) + 7) % 7]);
}

} // namespace opv
