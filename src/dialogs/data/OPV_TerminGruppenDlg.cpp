/*
 * Manages the appointment groups on a working copy: the list entries carry names and group
 * pointers, and the collections stay untouched until the user accepts. Lade fills the list, the
 * edit handlers change entries and note removed groups, and Uebernehmen has SchreibeGruppen apply
 * it all and write the groups. FLaedt mutes the change handler while code alters entries,
 * FGeaendert tells whether there is anything to write or discard, and FUebernommen marks that
 * leaving is settled. Two free functions count a group's uses and redirect them to the standard
 * group on removal.
 */
#include "dialogs/data/OPV_TerminGruppenDlg.h"

#include "base/Exceptions.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/LayoutKalender.h"
#include "document/OPV_FamPlanerStuff.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

// GruppenRolle holds the group's pointer as a number, 0 for an entry whose group is not created
// yet. NamensRolle holds the last accepted name, which NameGeaendert compares with and falls back
// to.
constexpr int GruppenRolle = Qt::UserRole;
constexpr int NamensRolle = Qt::UserRole + 1;

// Gives nullptr for an entry added in this dialog, since its stored number is 0; callers use that
// to tell new entries from existing groups.
TTerminGruppe *GruppeVon(const QListWidgetItem *Item)
{
    return reinterpret_cast<TTerminGruppe *>(Item->data(GruppenRolle).value<quintptr>());
}

} // namespace

// Urlaube starts the total with its return value; the other collections are handed the same
// variable to add to. A collection that can refer to groups belongs both here and in
// GruppeEntfernen, or the hint shown before a removal counts too few.
int32_t GruppenVerwendungen(const TTerminGruppe *Gruppe)
{
    int32_t anzahl = Urlaube().CountGruppe(Gruppe);
    Festtage().CountGruppe(Gruppe, anzahl);
    Personen().CountGruppe(Gruppe, anzahl);
    PersZeitplaene().CountGruppe(Gruppe, anzahl);
    Ressourcen().CountGruppe(Gruppe, anzahl);
    TerminArten().CountGruppe(Gruppe, anzahl);
    ETermine().CountGruppe(Gruppe, anzahl);
    WTermine().CountGruppe(Gruppe, anzahl);
    ZTermine().CountGruppe(Gruppe, anzahl);
    ResBelegungen().CountGruppe(Gruppe, anzahl);
    return anzahl;
}

void GruppeEntfernen(TTerminGruppe *Gruppe, TLayoutKalender *Kalender)
{
    // The standard group is the target for all redirected references, so it must itself survive.
    if (!Gruppe || Gruppe == StandardGruppe())
        return;
    Urlaube().DeleteGruppe(Gruppe);
    Festtage().DeleteGruppe(Gruppe);
    Personen().DeleteGruppe(Gruppe);
    PersZeitplaene().DeleteGruppe(Gruppe);
    Ressourcen().DeleteGruppe(Gruppe);
    TerminArten().DeleteGruppe(Gruppe);
    ETermine().DeleteGruppe(Gruppe);
    WTermine().DeleteGruppe(Gruppe);
    ZTermine().DeleteGruppe(Gruppe);
    ResBelegungen().DeleteGruppe(Gruppe);
    // The layout handed in, else the open one (a data dialog's group management knows none).
    TLayoutKalender *layout = Kalender ? Kalender : dynamic_cast<TLayoutKalender *>(FeldLayout());
    // The cast gives nullptr for an open layout that is no calendar layout, and the step is then
    // skipped.
    if (layout && layout->FTerminGruppe == Gruppe)
        layout->FTerminGruppe = StandardGruppe();
    if (AktTerminGruppe() == Gruppe)
        SetAktTerminGruppe(StandardGruppe());
    // Planner columns keep their own group pointer, so each calendar field of the open document is
    // searched; other field types are passed over.
    if (TFelder *felder = AktFelder()) {
        for (int32_t i = 0; i < felder->Count(); ++i) {
            auto *feld = dynamic_cast<TFeldKalender *>(felder->Items(i));
            if (!feld)
                continue;
            TFamPlanerInfos &planer = feld->FamPlaInfos();
            for (int spalte = 0; spalte < planer.Count(); ++spalte)
                if (planer.Spalte(spalte).FGruppe == Gruppe)
                    planer.Spalte(spalte).FGruppe = StandardGruppe();
        }
    }
    // Comes last: until the references above are moved, items, layout or columns would still point
    // to a group that has left the collection.
    TerminGruppen().DelGruppe(Gruppe);
}

TDlgTerminGruppen::TDlgTerminGruppen(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgTerminGruppen"));
    setWindowTitle(QStringLiteral("Verwaltung der Termingruppen:"));
    setProperty("HelpContext", 2415);
    auto *haupt = new QHBoxLayout(this);
    LVGruppen = new QListWidget(this);
    LVGruppen->setObjectName(QStringLiteral("LVGruppen"));
    LVGruppen->setMinimumWidth(200);
    // Only the edit key opens the editor directly; "Ändern" and "Neue Gruppe" open it through
    // editItem, so a double click does not start a rename.
    LVGruppen->setEditTriggers(QAbstractItemView::EditKeyPressed);
    haupt->addWidget(LVGruppen, 1);
    auto *knoepfe = new QVBoxLayout();
    const auto knopf = [&](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, Qt would make a push button in a dialog react to Enter, and Enter could
        // add or remove a group.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    BtnNeu = knopf("BtnNeu", "Neue Gruppe");
    BtnAendern = knopf("BtnAendern", "Ändern");
    BtnEntfernen = knopf("BtnEntfernen", "Entfernen");
    knoepfe->addStretch(1);
    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnOK->setText(QStringLiteral("Übernehmen"));
    // With no modal result of their own, "Übernehmen" and "Verwerfen" leave it to the handlers
    // connected below whether the dialog ends.
    BtnOK->SetModalResult(mrNone);
    BtnCancel = new TImgButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    BtnCancel->setText(QStringLiteral("Verwerfen"));
    BtnCancel->SetModalResult(mrNone);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    for (TImgButton *b : {BtnOK, BtnCancel, BtnHilfe})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);

    MsgDoppelterName
        = NeueMeldung(this, "MsgDoppelterName", QStringLiteral("Doppelte Bezeichnung"), mtError,
                      {QStringLiteral("Eine Gruppe mit der Bezeichnung \"%s\""),
                       QStringLiteral("gibt es bereits!"), QString(),
                       QStringLiteral("Die Gruppen-Bezeichnungen müssen eindeutig sein.")});
    DlgLoeschen
        = NeueMeldung(this, "DlgLoeschen", QStringLiteral("Gruppe entfernen?"), mtConfirmation,
                      {QStringLiteral("%sSoll die Gruppe \"%s\" wirklich entfernt werden?")}, true);
    DlgVerwerfen
        = NeueMeldung(this, "DlgVerwerfen", QStringLiteral("Verwerfen ... ?"), mtConfirmation,
                      {QStringLiteral("Sollen alle Änderungen verworfen werden?")}, true);

    connect(BtnNeu, &QPushButton::clicked, this, [this] { NeueGruppe(); });
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = LVGruppen->currentItem())
            LVGruppen->editItem(item);
    });
    connect(BtnEntfernen, &QPushButton::clicked, this, [this] { Entfernen(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        if (DarfVerwerfen()) {
            FUebernommen = true; // the question was asked
            done(QDialog::Rejected);
        }
    });
    // itemChanged also fires when code sets text, flags or data of an entry already in the list,
    // which is why FLaedt is set around such changes.
    connect(LVGruppen, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { NameGeaendert(item); });
    connect(LVGruppen, &QListWidget::currentItemChanged, this, [this] { PruefeKnoepfe(); });
    resize(380, 300);
}

TDlgTerminGruppen::~TDlgTerminGruppen() = default;

// Any end other than acceptance gives back the group passed in, so a caller can assign the result
// without checking how the dialog closed.
TTerminGruppe *
TDlgTerminGruppen::Execute(TTerminGruppe *Gruppe, QWidget *Parent, TLayoutKalender *Kalender)
{
    TDlgTerminGruppen dialog(Parent);
    dialog.Lade(Gruppe, Kalender);
    if (ZeigeDatenDialog(dialog) == QDialog::Accepted)
        return dialog.Ergebnis();
    return Gruppe;
}

void TDlgTerminGruppen::Lade(TTerminGruppe *Gruppe, TLayoutKalender *Kalender)
{
    FKalender = Kalender;
    // Entries join the list on construction, so the flags and data set below would otherwise reach
    // NameGeaendert half filled.
    FLaedt = true;
    LVGruppen->clear();
    for (int32_t i = 0; i < TerminGruppen().Count(); ++i) {
        TTerminGruppe *gruppe = TerminGruppen().Items(i);
        auto *item = new QListWidgetItem(gruppe->FName, LVGruppen);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setData(GruppenRolle, QVariant::fromValue(reinterpret_cast<quintptr>(gruppe)));
        item->setData(NamensRolle, gruppe->FName);
        if (gruppe == Gruppe)
            LVGruppen->setCurrentItem(item);
    }
    LVGruppen->sortItems();
    if (QListWidgetItem *aktuell = LVGruppen->currentItem())
        LVGruppen->scrollToItem(aktuell);
    FLaedt = false;
    FEntfernt.clear();
    FGeaendert = false;
    // With a print file loaded the groups can only be looked at: adding and accepting are blocked
    // here, changing and removing in PruefeKnoepfe.
    const bool druck = DruckdateiGeladen();
    BtnNeu->setEnabled(!druck);
    BtnOK->setEnabled(!druck);
    PruefeKnoepfe();
}

QStringList TDlgTerminGruppen::Namen() const
{
    QStringList namen;
    for (int i = 0; i < LVGruppen->count(); ++i)
        namen << LVGruppen->item(i)->text();
    return namen;
}

// Compares exactly, including case, unlike the duplicate checks; gives nullptr when no entry
// matches.
QListWidgetItem *TDlgTerminGruppen::Eintrag(const QString &Name) const
{
    for (int i = 0; i < LVGruppen->count(); ++i)
        if (LVGruppen->item(i)->text() == Name)
            return LVGruppen->item(i);
    return nullptr;
}

void TDlgTerminGruppen::PruefeKnoepfe()
{
    const bool an = LVGruppen->currentItem() && !DruckdateiGeladen();
    BtnAendern->setEnabled(an);
    BtnEntfernen->setEnabled(an);
}

// Proposes the first free name, ignoring case: with "Neue Gruppe" and "neue gruppe (2)" in the
// list, the loop tries number 2, finds it taken and stops at "Neue Gruppe (3)". The entry counts
// as a change at once, so it stays under the proposed name even when the editor is cancelled.
void TDlgTerminGruppen::NeueGruppe()
{
    const QStringList namen = Namen();
    const auto vergeben = [&](const QString &name) {
        return namen.contains(name, Qt::CaseInsensitive);
    };
    QString name = QStringLiteral("Neue Gruppe");
    for (int nummer = 2; vergeben(name); ++nummer)
        name = QStringLiteral("Neue Gruppe (%1)").arg(nummer);
    FLaedt = true;
    auto *item = new QListWidgetItem(name, LVGruppen);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // 0 marks the entry as having no group; SchreibeGruppen creates one on acceptance.
    item->setData(GruppenRolle, QVariant::fromValue(quintptr(0)));
    item->setData(NamensRolle, name);
    LVGruppen->sortItems();
    FLaedt = false;
    LVGruppen->setCurrentItem(item);
    FGeaendert = true;
    LVGruppen->editItem(item);
}

// Checks a finished edit and either takes the trimmed name or restores the old one. Names must be
// non-empty and unique regardless of case. The entry itself is left out of the comparison, so
// changing "sport" to "Sport" is allowed.
void TDlgTerminGruppen::NameGeaendert(QListWidgetItem *Item)
{
    if (FLaedt)
        return;
    const QString alt = Item->data(NamensRolle).toString();
    const QString neu = Item->text().trimmed();
    const auto zurueck = [&] {
        FLaedt = true;
        Item->setText(alt);
        FLaedt = false;
    };
    // Both tests are needed: for " Sport " the trimmed name equals the old one, but the text still
    // has blanks and must go on to be replaced.
    if (neu == alt && Item->text() == alt)
        return;
    if (neu.isEmpty()) {
        zurueck();
        return;
    }
    for (int i = 0; i < LVGruppen->count(); ++i) {
        QListWidgetItem *anderes = LVGruppen->item(i);
        if (anderes != Item && QString::compare(anderes->text(), neu, Qt::CaseInsensitive) == 0) {
            // The old name is back before the message opens, so the list holds no duplicate while
            // it shows.
            zurueck();
            MsgDoppelterName->ExecuteParams({neu});
            return;
        }
    }
    // Setting text and data and sorting would otherwise call this handler again from within
    // itself.
    FLaedt = true;
    Item->setText(neu);
    Item->setData(NamensRolle, neu);
    LVGruppen->sortItems();
    FLaedt = false;
    LVGruppen->setCurrentItem(Item);
    FGeaendert = true;
}

// Takes the entry out of the list only; an existing group is noted in FEntfernt and stays in the
// collections until acceptance, so discarding brings it back.
void TDlgTerminGruppen::Entfernen()
{
    QListWidgetItem *item = LVGruppen->currentItem();
    if (!item)
        return;
    TTerminGruppe *gruppe = GruppeVon(item);
    // Stays empty for a new or unused group; it fills the first %s of the question, the name the
    // second.
    QString hinweis;
    if (gruppe) {
        const int32_t anzahl = GruppenVerwendungen(gruppe);
        if (anzahl > 0)
            hinweis = QStringLiteral("Hinweis: Diese Gruppe wird noch %1 mal bei\n"
                                     "Terminen, Urlaube, Festtagen etc. verwendet.\n\n"
                                     "Wird diese Gruppe entfernt, so werden alle Verweise\n"
                                     "darauf auf die Gruppe \"%2\" geändert!\n\n")
                          .arg(anzahl)
                          .arg(StandardGruppe()->FName);
    }
    if (DlgLoeschen->ExecuteParams({hinweis, item->text()}) != mrYes)
        return;
    // A new entry has no group behind it, so dropping the entry is enough.
    if (gruppe)
        FEntfernt.push_back(gruppe);
    // takeItem hands the entry over to the caller, hence the delete. The group pointer was read
    // before this.
    delete LVGruppen->takeItem(LVGruppen->row(item));
    FGeaendert = true;
    PruefeKnoepfe();
}

// Asks only when something changed; every answer but yes keeps the dialog open.
bool TDlgTerminGruppen::DarfVerwerfen()
{
    return !FGeaendert || DlgVerwerfen->Execute() == mrYes;
}

// Applies the changes and ends the dialog with the selected group. Without changes nothing is
// written, so the dialog also serves for merely picking a group.
void TDlgTerminGruppen::Uebernehmen()
{
    if (DruckdateiGeladen())
        return;
    QListWidgetItem *auswahl = LVGruppen->currentItem();
    TTerminGruppe *ergebnis = auswahl ? GruppeVon(auswahl) : nullptr;
    if (FGeaendert) {
        SchreibeGruppen();
        // A new group exists only now.
        if (auswahl && !ergebnis)
            ergebnis = GruppeVon(auswahl);
    }
    // Result and flag are set before done: Execute reads the result afterwards, and a close event
    // raised while ending must not ask about discarding.
    FErgebnis = ergebnis;
    FUebernommen = true;
    done(QDialog::Accepted);
}

// Removals run first, so a removed group's name has left the collection before a renamed or new
// entry takes it. An Exception skips the remaining steps and is reported; the collection is then
// still written with what was applied so far.
void TDlgTerminGruppen::SchreibeGruppen()
{
    try {
        for (TTerminGruppe *gruppe : FEntfernt)
            GruppeEntfernen(gruppe, FKalender);
        FEntfernt.clear();
        for (int i = 0; i < LVGruppen->count(); ++i) {
            QListWidgetItem *item = LVGruppen->item(i);
            if (TTerminGruppe *gruppe = GruppeVon(item)) {
                TerminGruppen().Umbenennen(gruppe, item->text());
            } else {
                TTerminGruppe *neu = TerminGruppen().AddGruppe(item->text());
                // Storing the pointer fires itemChanged with FLaedt unset; NameGeaendert returns
                // early because text and noted name agree. Uebernehmen reads this pointer to
                // return a newly created group.
                item->setData(GruppenRolle, QVariant::fromValue(reinterpret_cast<quintptr>(neu)));
            }
        }
    } catch (const Exception &fehler) {
        ZeigeFehler(this, fehler.Message());
    }
    SchreibeBestand(TerminGruppen(), this);
}

// Covers closing by the window frame. The flag is set before the base call because
// QDialog::closeEvent calls reject, which would otherwise ask a second time.
void TDlgTerminGruppen::closeEvent(QCloseEvent *Event)
{
    if (!FUebernommen) {
        if (!DarfVerwerfen()) {
            Event->ignore();
            return;
        }
        FUebernommen = true;
    }
    QDialog::closeEvent(Event);
}

// Escape arrives here directly, without a close event first, so the question has to be asked here
// too.
void TDlgTerminGruppen::reject()
{
    if (FUebernommen || DarfVerwerfen()) {
        FUebernommen = true;
        QDialog::reject();
    }
}

} // namespace opv
