/*
 * Edits the recurring appointments of one group by adding times of day to the general rule dialog
 * TDlgRegelTermine. LadeZusatz() fills the time fields from an entry, and the handlers set up in
 * the constructor carry each user change back through Schreibe(). PruefeZusatz() judges the times
 * as a pair, which the single handlers cannot do. Execute() saves the collection WTermine() after
 * a change and then resets its computed days, in that order.
 */
#include "dialogs/data/OPV_TermineWiederDlg.h"

#include "calendar/OPV_TermineWieder.h"
#include "controls/ExtDlg.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_WTermineAusnahmenDlg.h"
#include "dialogs/data/TerminFormate.h"
#include "document/EditorState.h"
#include "props/FrameEingaben.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace opv {

namespace {

const TDatenListeNamen WiederNamen {
    "DlgTermineWieder",
    "Verwaltung der Wiederkehrenden Termine",
    2416,
    "PnWTermine",
    "BtnWTOK",
    "BtnWTCancel",
    "Übernimmt die angezeigten Informationen\r\nzum Kopieren in eine andere Termingruppe."};

TDateTime WTZeit(const QTimeEdit *Feld)
{
    return TimeToDateTime(Feld->time());
}

} // namespace

TDlgTermineWieder::TDlgTermineWieder(QWidget *Parent)
    : TDlgRegelTermine(Parent, WiederNamen, QStringLiteral("WT"), 1)
{
    QWidget *panel = PnEdit;
    CBWTGanztaegig = new TMyCheckBox(panel);
    CBWTGanztaegig->setObjectName(QStringLiteral("CBWTGanztaegig"));
    CBWTGanztaegig->setText(QStringLiteral("Ganztägig"));
    DTPWTBeginn = ZeitFeld(panel, QStringLiteral("DTPWTBeginn"));
    DTPWTEnde = ZeitFeld(panel, QStringLiteral("DTPWTEnde"));
    CBWTEndeOffen = new TMyCheckBox(panel);
    CBWTEndeOffen->setObjectName(QStringLiteral("CBWTEndeOffen"));
    CBWTEndeOffen->setText(QStringLiteral("\"offen\""));
    auto *zeiten = new QHBoxLayout();
    zeiten->addWidget(CBWTGanztaegig);
    zeiten->addWidget(new QLabel(QStringLiteral("Beginn:"), panel));
    zeiten->addWidget(DTPWTBeginn);
    zeiten->addWidget(new QLabel(QStringLiteral("Ende:"), panel));
    zeiten->addWidget(DTPWTEnde);
    zeiten->addWidget(CBWTEndeOffen);
    zeiten->addStretch(1);
    ZusatzLayout->addLayout(zeiten);
    BtnImportV2 = new QPushButton(QStringLiteral("Termine von Version 2 importieren ..."), this);
    BtnImportV2->setObjectName(QStringLiteral("BtnImportV2"));
    BtnImportV2->setAutoDefault(false);
    ListenKnoepfe->addWidget(BtnImportV2);
    MsgZeitFehler = NeueMeldung(
        this, "MsgZeitFehler", QStringLiteral("Falscher Zeitraum!"), mtError,
        {QStringLiteral("Das Ende (%s) muss nach"), QStringLiteral("dem Beginn (%s) liegen!")});
    DlgBisMorgen = NeueMeldung(this, "DlgBisMorgen", QStringLiteral("Bestätigung?"), mtConfirmation,
                               {QStringLiteral("Der Termin endet am nächsten Tag."), QString(),
                                QStringLiteral("Ist dies korrekt?")});
    // PruefeZusatz() accepts only mrYes, so this question needs a Yes button, with No as the way
    // back to the input.
    DlgBisMorgen->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    MsgLeseFehler = MeldungLeseFehler(this);

    // clicked reports user actions only, so setChecked() in LadeZusatz() does not write back
    // through here. Freigabe() follows the write because the whole-day box decides whether the
    // time fields can be used.
    connect(CBWTGanztaegig, &QCheckBox::clicked, this, [this] {
        Schreibe([this](TWTerminInfo &w) { w.FGanztaegig = CBWTGanztaegig->isChecked(); });
        Freigabe();
    });
    connect(CBWTEndeOffen, &QCheckBox::clicked, this, [this] {
        Schreibe([this](TWTerminInfo &w) { w.FEndeOffen = CBWTEndeOffen->isChecked(); });
    });
    // Unlike clicked, timeChanged is also emitted when the program sets a new time, so loading
    // another entry can reach these two handlers as well.
    connect(DTPWTBeginn, &QTimeEdit::timeChanged, this,
            [this] { Schreibe([this](TWTerminInfo &w) { w.FBeginn = WTZeit(DTPWTBeginn); }); });
    connect(DTPWTEnde, &QTimeEdit::timeChanged, this,
            [this] { Schreibe([this](TWTerminInfo &w) { w.FEnde = WTZeit(DTPWTEnde); }); });
    connect(BtnImportV2, &QPushButton::clicked, this, [this] { ImportV2(); });
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    resize(660, 760);
}

TDlgTermineWieder::~TDlgTermineWieder() = default;

bool TDlgTermineWieder::Execute(TTerminGruppe *AktGruppe, QWidget *Parent)
{
    TDlgTermineWieder dialog(Parent);
    dialog.Starte(AktGruppe);
    ZeigeDatenDialog(dialog);
    if (dialog.Geaendert()) {
        SchreibeBestand(WTermine(), Parent);
        // Days computed from the old rules would no longer match the edited ones. Without a change
        // both the file and the computed days are kept.
        WTermine().ResetBerechnung();
    }
    return true;
}

void TDlgTermineWieder::LadeZusatz(const TWTerminInfo *Info)
{
    // Without an entry the boxes are cleared and both times show 00:00, so nothing of the entry
    // shown before remains.
    CBWTGanztaegig->setChecked(Info && Info->FGanztaegig);
    DTPWTBeginn->setTime(Info ? DateTimeToTime(Info->FBeginn) : QTime(0, 0));
    DTPWTEnde->setTime(Info ? DateTimeToTime(Info->FEnde) : QTime(0, 0));
    CBWTEndeOffen->setChecked(Info && Info->FEndeOffen);
}

void TDlgTermineWieder::FreigabeZusatz(bool Aktiv)
{
    // A whole-day appointment has no use for times, so the three controls are locked even while
    // the panel is active. Their values are kept and reappear when the box is cleared again.
    const bool zeiten = Aktiv && !CBWTGanztaegig->isChecked();
    DTPWTBeginn->setEnabled(zeiten);
    DTPWTEnde->setEnabled(zeiten);
    CBWTEndeOffen->setEnabled(zeiten);
}

bool TDlgTermineWieder::PruefeZusatz()
{
    // The times of a whole-day appointment are not looked at, so leftover values in the locked
    // fields cannot block it.
    if (CBWTGanztaegig->isChecked())
        return true;
    const QTime beginn = DTPWTBeginn->time();
    const QTime ende = DTPWTEnde->time();
    // Equal times are refused before midnight gets its special treatment, so 00:00 to 00:00 fails
    // just like 08:00 to 08:00. The message names the end first and the beginning second, in the
    // order of its two placeholders.
    if (beginn == ende) {
        MsgZeitFehler->ExecuteParams({KurzZeit(WTZeit(DTPWTEnde)), KurzZeit(WTZeit(DTPWTBeginn))});
        DTPWTEnde->setFocus();
        return false;
    }
    // An end of 00:00 is the end of the day.
    if (ende < beginn && ende != QTime(0, 0) && DlgBisMorgen->Execute() != mrYes) {
        // 22:00 to 06:00 gets here unless the user confirms the next day. 18:00 to 00:00 passes
        // without a question, and so does 09:00 to 10:00. The focus goes to the end time, the
        // value to correct.
        DTPWTEnde->setFocus();
        return false;
    }
    return true;
}

bool TDlgTermineWieder::Ausnahmen(TWTerminInfo &Info)
{
    // The exceptions are edited on the entry itself, which is passed by reference, and the result
    // of that dialog goes back to the caller unchanged.
    return TDlgWTermineAusnahmen::Execute(Info, this);
}

void TDlgTermineWieder::Aktualisiere()
{
    // The import adds to the group directly, so it has to wait until no entry is being edited and
    // no print file is loaded.
    BtnImportV2->setEnabled(!EditMode() && !DruckdateiGeladen());
}

void TDlgTermineWieder::ImportV2()
{
    const QString datei = WaehleDatei(this,
                                      {QStringLiteral("Wiederkehrende Termine ..."),
                                       QStringLiteral("Termin-Dateien (*.dpvwt)|*.dpvwt"),
                                       QStringLiteral("dpvwt")});
    if (datei.isEmpty())
        return;
    // Only a successful import renews the display. On failure the message names the chosen file.
    if (WTermine().Import(datei, AktGruppe()))
        OhneEintragNeu();
    else
        MsgLeseFehler->ExecuteParams({datei});
}

} // namespace opv
