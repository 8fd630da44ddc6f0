/*
 * Implements a list form with two states, browsing and editing, around entries it knows only as
 * void pointers. Filling the list, loading an entry into the fields, storing and discarding go
 * through calls such as FuelleListe, LadeEintrag, Uebernehmen and VerwirfNeu. FAkt is the shown
 * entry, FAktGruppe the group it is taken from, FNeuInfo marks an entry not yet accepted, and
 * FChanged records that something was altered. The constructor builds the controls; Starte then
 * has to supply group and entries. After that, Neu or Ändern leads into editing, and OKKlick or
 * CancelKlick leads back.
 */
#include "dialogs/data/DatenListeDlg.h"

#include "base/SortList.h"
#include "calendar/OPV_TerminGruppen.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_TerminGruppenDlg.h"
#include "document/EditorState.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

QPushButton *ListenKnopf(QWidget *Parent, const char *Name, const QString &Text)
{
    auto *knopf = new QPushButton(Text, Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->setAutoDefault(false);
    return knopf;
}

TImgSpeedBtn *SpeedKnopf(QWidget *Parent, const char *Name, TImgButtonKind Art, const char *Hinweis)
{
    auto *knopf = new TImgSpeedBtn(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->SetKind(Art);
    knopf->setFixedSize(28, 26);
    // Hint texts may carry Windows line ends; they are reduced to the single newline.
    knopf->setToolTip(
        QString::fromUtf8(Hinweis).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return knopf;
}

} // namespace

TDlgDatenListe::TDlgDatenListe(QWidget *Parent, const TDatenListeNamen &Namen)
    : QDialog(Parent)
{
    setObjectName(QString::fromLatin1(Namen.Form));
    setWindowTitle(QString::fromUtf8(Namen.Titel));
    setProperty("HelpContext", Namen.HelpContext);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);

    PnGruppe = new TOrvPanel(this);
    PnGruppe->setObjectName(QStringLiteral("PnGruppe"));
    auto *gruppenZeile = new QHBoxLayout(PnGruppe);
    gruppenZeile->addWidget(new QLabel(QStringLiteral("Termingruppe:"), PnGruppe));
    CBGruppen = new TDataComboBox(PnGruppe);
    CBGruppen->setObjectName(QStringLiteral("CBGruppen"));
    CBGruppen->setMinimumWidth(180);
    gruppenZeile->addWidget(CBGruppen, 1);
    BtnGruppenVerw
        = ListenKnopf(PnGruppe, "BtnGruppenVerw", QStringLiteral("Gruppen-Verwaltung ..."));
    gruppenZeile->addWidget(BtnGruppenVerw);
    haupt->addWidget(PnGruppe);

    auto *mitte = new QHBoxLayout();
    LBListe = new TMyListBox(this);
    LBListe->setObjectName(QStringLiteral("LBListe"));
    LBListe->setMinimumSize(300, 200);
    mitte->addWidget(LBListe, 1);
    ListenKnoepfe = new QVBoxLayout();
    BtnNeu = ListenKnopf(this, "BtnNeu", QStringLiteral("&Neu"));
    BtnAendern = ListenKnopf(this, "BtnAendern", QStringLiteral("&Ändern"));
    BtnLoeschen = ListenKnopf(this, "BtnLoeschen", QStringLiteral("&Löschen"));
    for (QPushButton *b : {BtnNeu, BtnAendern, BtnLoeschen})
        ListenKnoepfe->addWidget(b);
    auto *kopieZeile = new QHBoxLayout();
    BtnCopy = SpeedKnopf(this, "BtnCopy", bkCopy, Namen.KopieHinweis);
    BtnPaste = SpeedKnopf(this, "BtnPaste", bkPaste,
                          "Erzeugt mit den kopierten Informationen\r\neinen neue Eintrag in der "
                          "aktuellen Termingruppe.");
    kopieZeile->addWidget(BtnCopy);
    kopieZeile->addWidget(BtnPaste);
    kopieZeile->addStretch(1);
    ListenKnoepfe->addLayout(kopieZeile);
    ListenKnoepfe->addStretch(1);
    mitte->addLayout(ListenKnoepfe);
    haupt->addLayout(mitte, 1);

    PnEdit = new TOrvPanel(this);
    PnEdit->setObjectName(QString::fromLatin1(Namen.Panel));
    auto *editHaupt = new QVBoxLayout(PnEdit);
    // Stays empty here and sits above the accept and discard buttons, as the place for the input
    // fields.
    EditLayout = new QVBoxLayout();
    editHaupt->addLayout(EditLayout);
    auto *editKnoepfe = new QHBoxLayout();
    editKnoepfe->addStretch(1);
    BtnOK = ListenKnopf(PnEdit, Namen.OK, QStringLiteral("&Übernehmen"));
    BtnCancel = ListenKnopf(PnEdit, Namen.Cancel, QStringLiteral("&Verwerfen"));
    editKnoepfe->addWidget(BtnOK);
    editKnoepfe->addWidget(BtnCancel);
    editHaupt->addLayout(editKnoepfe);
    haupt->addWidget(PnEdit);

    // Also left empty: buttons added to it appear at the lower left, separated by the stretch from
    // help and close.
    UntenKnoepfe = new QHBoxLayout();
    auto *unten = new QHBoxLayout();
    unten->addLayout(UntenKnoepfe);
    unten->addStretch(1);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("&Hilfe"));
    BtnSchliessen = new TImgButton(this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    BtnSchliessen->SetKind(bkClose);
    BtnSchliessen->setText(QStringLiteral("&Schließen"));
    unten->addWidget(BtnHilfe);
    unten->addWidget(BtnSchliessen);
    haupt->addLayout(unten);

    MsgNameLeer = MeldungNameLeer(this);
    DlgLoeschen = FrageLoeschen(this);

    connect(BtnNeu, &QPushButton::clicked, this, [this] { NeuKlick(false); });
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        if (!FAkt || !BtnAendern->isEnabled())
            return;
        FNeuInfo = false;
        SetEditMode(true);
        if (QWidget *feld = ErstesEingabefeld())
            feld->setFocus();
    });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] {
        if (FAkt)
            Loeschen(FAkt);
    });
    BtnCopy->OnClick = [this](QObject *) {
        if (!FAkt)
            return;
        Kopieren(FAkt);
        // The first copy makes pasting possible, so the button is updated right away instead of at
        // the next change of state.
        BtnPaste->setEnabled(!FEditMode && HatKopie() && !DruckdateiGeladen());
    };
    BtnPaste->OnClick = [this](QObject *) {
        if (HatKopie())
            NeuKlick(true);
    };
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKKlick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelKlick(); });
    connect(BtnGruppenVerw, &QPushButton::clicked, this, [this] { GruppenVerwaltung(); });
    CBGruppen->OnChange = [this](QObject *) {
        GruppeGewaehlt();
    };
    LBListe->OnChanged = [this](QObject *) {
        // While editing, a change of selection must not replace FAkt, or OKKlick would store the
        // fields into another entry.
        if (!FEditMode)
            Zeige(LBListe->Data());
    };
    // Going through click() keeps the button's rules: a disabled button ignores it, so a double
    // click cannot start a forbidden edit.
    connect(LBListe, &QListWidget::itemDoubleClicked, this, [this] { BtnAendern->click(); });
}

TDlgDatenListe::~TDlgDatenListe() = default;

void TDlgDatenListe::Starte(TTerminGruppe *Gruppe)
{
    // Settled before the box is filled, since GruppeGewaehlt compares against it and does nothing
    // for the same group.
    FAktGruppe = GruppeOderStandard(Gruppe);
    const QSignalBlocker stumm(CBGruppen);
    FuelleGruppen(*CBGruppen, FAktGruppe);
    FChanged = false;
    FAkt = nullptr;
    ListeFuellen();
    Zeige(nullptr);
    // Comes last because the button states depend on FAkt, which the steps before have settled.
    SetEditMode(false);
}

void TDlgDatenListe::ListeFuellen()
{
    TStrings eintraege;
    FuelleListe(eintraege);
    // Kept in a local because the rebuild empties the list; the pointer is what finds the same
    // entry again among the new rows.
    void *akt = FAkt;
    {
        const QSignalBlocker stumm(LBListe);
        // Besides blocking signals, the handler itself is taken away, so clearing and reselecting
        // cannot call Zeige halfway through. It has to be put back before the block ends.
        auto nachricht = std::move(LBListe->OnChanged);
        LBListe->clear();
        for (int32_t i = 0; i < eintraege.Count(); ++i)
            LBListe->AddItem(eintraege.Strings(i), eintraege.Objects(i));
        LBListe->SetData(akt);
        LBListe->OnChanged = std::move(nachricht);
    }
    // The entry counts as still present only if the list could select it again. If it has gone,
    // the fields are emptied, except while a new entry is pending: that one is not in the list yet
    // and must stay shown.
    if (akt && LBListe->Data() == akt) {
        LBListe->scrollToItem(LBListe->currentItem());
        Zeige(akt);
    } else if (!FNeuInfo) {
        Zeige(nullptr);
    }
    Aktualisiere();
}

void TDlgDatenListe::Zeige(void *Eintrag)
{
    FAkt = Eintrag;
    // Also called with null, when nothing is selected, so LadeEintrag has to treat that as an
    // empty form.
    LadeEintrag(Eintrag);
    const bool an = FAkt && !FEditMode && !DruckdateiGeladen();
    BtnAendern->setEnabled(an);
    BtnLoeschen->setEnabled(an);
    BtnCopy->setEnabled(an);
}

void TDlgDatenListe::SetEditMode(bool An)
{
    FEditMode = An;
    // Runs before the buttons are set below, so whatever it does to their enabled state is
    // overwritten.
    EditModeGeaendert(An);
    const bool druck = DruckdateiGeladen();
    BtnSchliessen->setEnabled(!An);
    // Locking the list keeps its selection in place during an edit; CancelKlick relies on that to
    // return to the former entry.
    LBListe->setEnabled(!An);
    PnGruppe->SetEnabled(!An);
    BtnGruppenVerw->setEnabled(!An && !druck);
    BtnNeu->setEnabled(!An && !druck);
    // The same condition as in Zeige, which covers a change of entry while this covers a change of
    // mode. Keep the two in step.
    const bool mitEintrag = !An && FAkt && !druck;
    BtnAendern->setEnabled(mitEintrag);
    BtnLoeschen->setEnabled(mitEintrag);
    BtnCopy->setEnabled(mitEintrag);
    BtnPaste->setEnabled(!An && HatKopie() && !druck);
    PnEdit->SetEnabled(An);
    Aktualisiere();
}

void TDlgDatenListe::OhneEintragNeu()
{
    // Dropped first, so that ListeFuellen does not look for the entry that is to disappear from
    // the form.
    FAkt = nullptr;
    FChanged = true;
    ListeFuellen();
    Zeige(nullptr);
    SetEditMode(false);
}

void TDlgDatenListe::NeuKlick(bool AusKopie)
{
    if (DruckdateiGeladen())
        return;
    // Set before the entry is shown, so that a refill of the list in between does not clear it.
    FNeuInfo = true;
    Zeige(NeuerEintrag(AusKopie));
    SetEditMode(true);
    if (QWidget *feld = ErstesEingabefeld())
        feld->setFocus();
}

void TDlgDatenListe::OKKlick()
{
    // If Uebernehmen refuses, the form stays in edit mode with the input untouched, and FNeuInfo
    // still tells a new entry from a changed one.
    if (!FAkt || !Uebernehmen(FAkt, FNeuInfo))
        return;
    FNeuInfo = false;
    FChanged = true;
    // Both flags are cleared before the refill: ListeFuellen calls Zeige, which enables the
    // buttons only outside edit mode.
    FEditMode = false;
    ListeFuellen();
    SetEditMode(false);
}

void TDlgDatenListe::CancelKlick()
{
    if (FNeuInfo && FAkt)
        VerwirfNeu(FAkt);
    FNeuInfo = false;
    FEditMode = false;
    // For a new entry this replaces the discarded pointer by the list's selection: with B
    // selected, Neu and then Verwerfen show B again. For a changed entry it reloads the fields,
    // which undoes the typing.
    Zeige(LBListe->Data());
    SetEditMode(false);
}

void TDlgDatenListe::GruppeGewaehlt()
{
    auto *gruppe = static_cast<TTerminGruppe *>(CBGruppen->Data());
    if (!gruppe || gruppe == FAktGruppe)
        return;
    FAktGruppe = gruppe;
    // The old entry belongs to the group just left, so it is not searched for in the new list.
    FAkt = nullptr;
    ListeFuellen();
    SetEditMode(false);
}

void TDlgDatenListe::GruppenVerwaltung()
{
    TTerminGruppe *gewaehlt = TDlgTerminGruppen::Execute(FAktGruppe, this);
    // The shown group may have gone: its entries are in the standard group now.
    const bool entfernt = !TerminGruppen().Enthaelt(FAktGruppe);
    // Nothing chosen and the group still there: only the box is refilled, since names may have
    // changed, while list and selected entry stay as they are.
    if (!gewaehlt && !entfernt) {
        const QSignalBlocker stumm(CBGruppen);
        FuelleGruppen(*CBGruppen, FAktGruppe);
        return;
    }
    // A chosen group wins. If none was chosen, this point is reached only because the shown group
    // was removed, and the standard group takes its place.
    FAktGruppe = GruppeOderStandard(gewaehlt ? gewaehlt : FAktGruppe);
    {
        const QSignalBlocker stumm(CBGruppen);
        FuelleGruppen(*CBGruppen, FAktGruppe);
    }
    FAkt = nullptr;
    ListeFuellen();
    SetEditMode(false);
}

void TDlgDatenListe::closeEvent(QCloseEvent *Event)
{
    // The close button is disabled exactly while editing, so its state serves as the test.
    // QDialog::closeEvent leads to reject, which would otherwise throw away the input when the
    // window is closed.
    if (!BtnSchliessen->isEnabled()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void TDlgDatenListe::reject()
{
    // Escape discards the edit first; the form closes only while browsing.
    if (FEditMode) {
        // CancelKlick ends edit mode, so a second Escape reaches QDialog::reject and closes the
        // form.
        CancelKlick();
        return;
    }
    QDialog::reject();
}

} // namespace opv
