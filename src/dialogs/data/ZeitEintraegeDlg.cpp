/*
 * Implements one dialog template for two kinds of entry, resource bookings and personal schedules;
 * TZeitEintragArt supplies the texts, the store and the first chooser for each. Execute opens the
 * dialog for a group and saves the store if something changed. A new entry belongs to FNeu while
 * it is edited; LadeEintrag shows an entry, and Uebernehmen copies the inputs back and hands a new
 * one over to the store. Freigabe and SetzeOK keep the inputs and the OK button in step with the
 * state of the form.
 */
#include "dialogs/data/ZeitEintraegeDlg.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/SortList.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminArten.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/ExtDlg.h"
#include "controls/GPControls.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/ETerminEingaben.h"
#include "dialogs/data/OPV_PersZeitplanDlg.h"
#include "dialogs/data/OPV_PersonenDlg.h"
#include "dialogs/data/OPV_ResBelegungenDlg.h"
#include "document/EditorState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

// What tells the two dialogs apart.
template<> struct TZeitEintragArt<TResBelegung>
{
    static constexpr TDatenListeNamen Namen {
        "DlgResBelegungen",
        "Belegung / Verwendung der Ressourcen:",
        2402,
        "PnBelegung",
        "BtnOK",
        "BtnCancel",
        "Übernimmt die angezeigten Informationen\r\nzum Kopieren in eine andere Termingruppe."};
    // Label of the first chooser, followed by the object names of the chooser and of its
    // management button.
    static constexpr const char *ErsteText = "Ressource:";
    static constexpr const char *ErsteName = "CBRessource";
    static constexpr const char *VerwName = "BtnVerwRessourcen";
    static TResBelegungen &Bestand() { return ResBelegungen(); }
    static void FuelleErste(TStrings &Liste, const TTerminGruppe *Gruppe)
    {
        Ressourcen().FuelleListe(Liste, Gruppe);
    }
    // The chooser keeps its items as untyped pointers. SetzeErste casts back without a check, so
    // FuelleErste must list objects of exactly the type stored here.
    static void *Erste(const TResBelegung &Info) { return Info.FRessource; }
    static void SetzeErste(TResBelegung &Info, void *Wert)
    {
        Info.FRessource = static_cast<TRessource *>(Wert);
    }
    // True means that the lists may have changed; Verwaltung then fills the choosers again.
    static bool Verwalte(TTerminGruppe *Gruppe, QWidget *Parent)
    {
        return TDlgRessourcen::Execute(Gruppe, Parent);
    }
    static void Texte(const TResBelegung &Info, QString &Datum, QString &Zeit, QString &Text)
    {
        ResBelegungTexte(Info, Datum, Zeit, Text);
    }
};

// Has to offer the same members as the specialisation for bookings, because the template uses them
// by name. The first chooser holds the kind of appointment here, and its objects are TTerminArt.
template<> struct TZeitEintragArt<TPersZeitplan>
{
    static constexpr TDatenListeNamen Namen {
        "DlgPersZeitplan",
        "Zeit- oder Einsatzpläne von Personen:",
        2418,
        "PnBelegung",
        "BtnOK",
        "BtnCancel",
        "Übernimmt die angezeigten Informationen\r\nzum Kopieren in eine andere Termingruppe."};
    static constexpr const char *ErsteText = "Terminart:";
    static constexpr const char *ErsteName = "CBTerminArt";
    static constexpr const char *VerwName = "BtnVerwTerminArten";
    static TPersZeitplaene &Bestand() { return PersZeitplaene(); }
    static void FuelleErste(TStrings &Liste, const TTerminGruppe *Gruppe)
    {
        TerminArten().FuelleListe(Liste, Gruppe);
    }
    static void *Erste(const TPersZeitplan &Info) { return Info.FTerminArt; }
    static void SetzeErste(TPersZeitplan &Info, void *Wert)
    {
        Info.FTerminArt = static_cast<TTerminArt *>(Wert);
    }
    static bool Verwalte(TTerminGruppe *Gruppe, QWidget *Parent)
    {
        return TDlgTerminArten::Execute(Gruppe, Parent);
    }
    static void Texte(const TPersZeitplan &Info, QString &Datum, QString &Zeit, QString &Text)
    {
        PersZeitplanTexte(Info, Datum, Zeit, Text);
    }
};

namespace {

TImgSpeedBtn *VerwKnopf(QWidget *Parent, const char *Name)
{
    auto *knopf = new TImgSpeedBtn(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->SetKind(bkEdit);
    knopf->setFixedSize(24, 22);
    return knopf;
}

// Fills the chooser and keeps its item when it is still listed.
void FuelleBox(TDataComboBox &Box, const TStrings &Liste)
{
    // The selected object has to be read before clear removes the items. Signals stay blocked
    // during the refill, so SetzeOK does not run by itself and callers have to update the OK
    // button afterwards.
    void *alt = Box.Data();
    const QSignalBlocker stumm(&Box);
    Box.clear();
    for (int32_t i = 0; i < Liste.Count(); ++i)
        Box.Items().AddObject(Liste.Strings(i), Liste.Objects(i));
    Box.SetData(alt);
}

} // namespace

// Adds its own inputs to the panel, list and button row of the base dialog and connects them.
// Changes that affect which inputs are usable lead to Freigabe, while changes of the text or a
// choice just need SetzeOK.
template<class T>
TDlgZeitEintraege<T>::TDlgZeitEintraege(QWidget *Parent)
    : TDlgDatenListe(Parent, TZeitEintragArt<T>::Namen)
{
    using Art = TZeitEintragArt<T>;
    auto *raster = new QGridLayout();
    Eingaben = new TETerminEingaben(PnEdit, raster, true);
    // Bookings and schedules are always shown and have a colour and a hatch of their own each.
    for (QWidget *w :
         std::initializer_list<QWidget *> {Eingaben->CBETAnzeigen, Eingaben->CBETMarkieren,
                                           Eingaben->CBETFarbe, Eingaben->HSBETMuster})
        w->hide();
    // The shared input block is reused, but its text field gets the object name that belongs to
    // this dialog.
    Eingaben->EdtETText->setObjectName(QStringLiteral("EdtText"));
    CBErste = new TDataComboBox(PnEdit);
    CBErste->setObjectName(QString::fromLatin1(Art::ErsteName));
    BtnVerwErste = VerwKnopf(PnEdit, Art::VerwName);
    CBPerson = new TDataComboBox(PnEdit);
    CBPerson->setObjectName(QStringLiteral("CBPerson"));
    BtnVerwPersonen = VerwKnopf(PnEdit, "BtnVerwPersonen");
    // Rows 4 to 6 of the grid that was handed to Eingaben take the inputs this dialog adds.
    raster->addWidget(new QLabel(QString::fromUtf8(Art::ErsteText), PnEdit), 4, 0);
    raster->addWidget(CBErste, 4, 1, 1, 3);
    raster->addWidget(BtnVerwErste, 4, 4, Qt::AlignLeft);
    raster->addWidget(new QLabel(QStringLiteral("Person:"), PnEdit), 5, 0);
    raster->addWidget(CBPerson, 5, 1, 1, 3);
    raster->addWidget(BtnVerwPersonen, 5, 4, Qt::AlignLeft);
    CBVerwFarbe = NeuerHaken(PnEdit, QStringLiteral("CBVerwFarbe"), QStringLiteral("verwende:"));
    CBFarbe = new TOrvColorBox(PnEdit);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->setFixedSize(80, 24);
    MitFarbDialog(*CBFarbe);
    CBVerwMuster = NeuerHaken(PnEdit, QStringLiteral("CBVerwMuster"), QStringLiteral("verwende:"));
    HSBMuster = new TGPHatchStyleBox(PnEdit);
    HSBMuster->setObjectName(QStringLiteral("HSBMuster"));
    auto *farben = new QHBoxLayout();
    farben->addWidget(new QLabel(QStringLiteral("Farbe:"), PnEdit));
    farben->addWidget(CBVerwFarbe);
    farben->addWidget(CBFarbe);
    farben->addSpacing(12);
    farben->addWidget(new QLabel(QStringLiteral("Muster:"), PnEdit));
    farben->addWidget(CBVerwMuster);
    farben->addWidget(HSBMuster, 1);
    raster->addLayout(farben, 6, 0, 1, 6);
    EditLayout->addLayout(raster);
    BtnOK->setDefault(true);
    BtnAlteLoeschen = NeuerKnopf(this, QStringLiteral("BtnAlteLoeschen"),
                                 QStringLiteral("Abgelaufene Termine löschen"));
    UntenKnoepfe->addWidget(BtnAlteLoeschen);
    DlgTermineLoeschen = NeueMeldung(
        this, "DlgTermineLoeschen", QStringLiteral("Termine löschen?"), mtConfirmation,
        {QStringLiteral("Sollen alle in der Vergangenheit liegende Termine gelöscht werden?")},
        true);
    MsgNameLeer->DialogType = mtInformation;

    // Each row is drawn by the handler below, which needs the fixed height for the date, time and
    // text of an entry.
    LBListe->SetItemHeight(34);
    LBListe->OnDrawItem
        = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState State) {
              QPainter *painter = LBListe->Canvas().Painter;
              if (!painter)
                  return;
              // Leaves one pixel free above and below, so a row 34 high gets a fill of 32 and
              // neighbours stay apart. The fill comes before the check for an entry, so a row
              // without one still has its background.
              painter->fillRect(Rect.adjusted(0, 1, 0, -1), LBListe->Canvas().Brush);
              const T *info = static_cast<const T *>(LBListe->ItemData(Index));
              if (!info)
                  return;
              QString datum, zeit, text;
              TZeitEintragArt<T>::Texte(*info, datum, zeit, text);
              // Entries that have ended are drawn grey, except in the selected row.
              const bool grau
                  = !State.Contains(odSelected) && info->Endzeitpunkt() < JetztFuerEintraege();
              ZeichneTerminEintrag(*LBListe, Rect, datum, zeit, text, grau);
          };
    // Enabling or disabling the panel is what switches the inputs; Freigabe reads the state from
    // the panel.
    PnEdit->OnChange = [this](QObject *) {
        Freigabe();
    };
    for (TMyCheckBox *haken : {CBVerwFarbe, CBVerwMuster, Eingaben->CBETGanztaegig})
        connect(haken, &QCheckBox::toggled, this, [this] { Freigabe(); });
    connect(Eingaben->EdtETText, &QLineEdit::textChanged, this, [this] { SetzeOK(); });
    // Also a choice made by the program (a management dialog, a test) is seen.
    for (TDataComboBox *box : {CBErste, CBPerson})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { SetzeOK(); });
    // The hatch samples are drawn in the chosen colour, so they follow each change of it.
    CBFarbe->OnChanged = [this](QObject *) {
        HSBMuster->SetForeground(CBFarbe->GPColor());
    };
    BtnVerwErste->OnClick = [this](QObject *) {
        Verwaltung(true);
    };
    BtnVerwPersonen->OnClick = [this](QObject *) {
        Verwaltung(false);
    };
    // The tests run from left to right, so the question appears only outside edit mode and with no
    // print file loaded. The list is rebuilt after the removal, because its items hold pointers to
    // the entries.
    connect(BtnAlteLoeschen, &QPushButton::clicked, this, [this] {
        if (EditMode() || DruckdateiGeladen() || DlgTermineLoeschen->Execute() != mrYes)
            return;
        TZeitEintragArt<T>::Bestand().LoescheAlteTermine(AktGruppe());
        OhneEintragNeu();
    });
    resize(600, 600);
}

// Defaulted here, where the entry types are complete, as freeing FNeu and FKopie needs that. A new
// entry that was not accepted goes with the dialog.
template<class T> TDlgZeitEintraege<T>::~TDlgZeitEintraege() = default;

// Creates the concrete dialog class for T. The choice needs if constexpr, since the branch for the
// other type would not convert to this pointer. The result is true even if nothing was changed, so
// it says nothing about changes.
template<class T> bool TDlgZeitEintraege<T>::Execute(TTerminGruppe *Gruppe, QWidget *Parent)
{
    std::unique_ptr<TDlgZeitEintraege<T>> dialog;
    if constexpr (std::is_same_v<T, TResBelegung>)
        dialog = std::make_unique<TDlgResBelegungen>(Parent);
    else
        dialog = std::make_unique<TDlgPersZeitplan>(Parent);
    dialog->Starte(Gruppe);
    ZeigeDatenDialog(*dialog);
    if (dialog->Geaendert())
        SchreibeBestand(TZeitEintragArt<T>::Bestand(), Parent);
    return true;
}

template<class T> void TDlgZeitEintraege<T>::FuelleListe(TStrings &Eintraege) const
{
    TZeitEintragArt<T>::Bestand().FuelleListe(Eintraege, AktGruppe());
}

// Lists what the current group offers. This runs at each load and after a management dialog, so
// objects added or removed there are taken into account.
template<class T> void TDlgZeitEintraege<T>::FuelleAuswahl()
{
    TStrings liste;
    TZeitEintragArt<T>::FuelleErste(liste, AktGruppe());
    FuelleBox(*CBErste, liste);
    Personen().FuelleListe(liste, AktGruppe());
    FuelleBox(*CBPerson, liste);
}

// Fills the form from an entry, or empties it for null with today as both dates. The choosers are
// filled first, because SetData can select only an item that is listed.
template<class T> void TDlgZeitEintraege<T>::LadeEintrag(void *Eintrag)
{
    FuelleAuswahl();
    const auto *info = static_cast<const T *>(Eintrag);
    // Toggling these three boxes would call Freigabe with the form half filled. They are muted
    // until the end of the method, and the one call there makes up for it.
    const QSignalBlocker a(CBVerwFarbe);
    const QSignalBlocker b(CBVerwMuster);
    const QSignalBlocker c(Eingaben->CBETGanztaegig);
    if (info) {
        Eingaben->EdtETText->setText(info->FText);
        // A moment is a day count with a fraction: floor gives the day for the date field, and the
        // fraction is the time, 0.75 being 18:00. The end is split in the same way.
        Eingaben->DTPETBeginnDate->SetDate(std::floor(info->FBeginn));
        Eingaben->DTPETBeginnTime->setTime(DateTimeToTime(info->FBeginn));
        Eingaben->DTPETEndeDate->SetDate(std::floor(info->FEnde));
        Eingaben->DTPETEndeTime->setTime(DateTimeToTime(info->FEnde));
        Eingaben->CBETGanztaegig->setChecked(info->FGanztaegig);
        Eingaben->CBETEndeOffen->setChecked(info->FEndeOffen);
        CBErste->SetData(TZeitEintragArt<T>::Erste(*info));
        CBPerson->SetData(info->FPerson);
        CBVerwFarbe->setChecked(info->FVerwFarbe);
        CBFarbe->SetGPColor(info->FFarbe);
        CBVerwMuster->setChecked(info->FVerwMuster);
        // Set here directly, so the hatch samples have the entry's colour without depending on
        // OnChanged of CBFarbe.
        HSBMuster->SetForeground(info->FFarbe);
        HSBMuster->SetValue(info->FMuster);
    } else {
        const TDateTime heute = DateToDateTime(TClock::Today());
        Eingaben->EdtETText->clear();
        Eingaben->DTPETBeginnDate->SetDate(heute);
        Eingaben->DTPETBeginnTime->setTime(QTime(0, 0));
        Eingaben->DTPETEndeDate->SetDate(heute);
        Eingaben->DTPETEndeTime->setTime(QTime(0, 0));
        Eingaben->CBETGanztaegig->setChecked(false);
        Eingaben->CBETEndeOffen->setChecked(false);
        CBErste->SetItemIndex(-1);
        CBPerson->SetItemIndex(-1);
        CBVerwFarbe->setChecked(false);
        CBVerwMuster->setChecked(false);
        CBFarbe->SetInnerColor(clNone);
        CBFarbe->SetInnerAlpha(255);
        HSBMuster->setCurrentIndex(-1);
    }
    Freigabe();
}

// Creates the entry but keeps it in FNeu, outside the store, until Uebernehmen accepts it. The
// caller gets a plain pointer and must not delete it. Without a stored copy, AusKopie gives an
// empty entry, and an earlier entry still held in FNeu is freed.
template<class T> void *TDlgZeitEintraege<T>::NeuerEintrag(bool AusKopie)
{
    if (AusKopie && FKopie)
        FNeu = std::make_unique<T>(AktGruppe(), *FKopie);
    else
        FNeu = std::make_unique<T>(AktGruppe());
    return FNeu.get();
}

// Frees the entry only if it is the pending one. An accepted entry has left FNeu and belongs to
// the store, so it is not touched here.
template<class T> void TDlgZeitEintraege<T>::VerwirfNeu(void *Eintrag)
{
    if (FNeu.get() == Eintrag)
        FNeu.reset();
}

// Keeps an entry object of its own, so pasting still works after the original has been deleted.
// NeuerEintrag builds from it for the group that is current at that time. Eintrag must not be
// null.
template<class T> void TDlgZeitEintraege<T>::Kopieren(void *Eintrag)
{
    FKopie = std::make_unique<T>(AktGruppe(), *static_cast<T *>(Eintrag));
}

// The rule behind the OK button: the panel is enabled, both choosers have an object, and the text
// is more than blanks, so three spaces count as empty.
template<class T> bool TDlgZeitEintraege<T>::KannUebernehmen() const
{
    return PnEdit->Enabled() && !Eingaben->EdtETText->text().trimmed().isEmpty() && CBErste->Data()
        && CBPerson->Data();
}

// Checks everything before the first field is written, so a refused entry stays as it was.
// KannUebernehmen is asked again because a call need not come from the OK button.
template<class T> bool TDlgZeitEintraege<T>::Uebernehmen(void *Eintrag, bool Neu)
{
    if (!KannUebernehmen() || !Eingaben->Pruefe(*MsgNameLeer, false))
        return false;
    auto *info = static_cast<T *>(Eintrag);
    info->FText = Eingaben->EdtETText->text();
    TZeitEintragArt<T>::SetzeErste(*info, CBErste->Data());
    info->FPerson = static_cast<TPersonInfo *>(CBPerson->Data());
    info->FVerwFarbe = CBVerwFarbe->isChecked();
    info->FFarbe = CBFarbe->GPColor();
    info->FVerwMuster = CBVerwMuster->isChecked();
    info->FMuster = HSBMuster->Value();
    // Beginn and Ende of the input block put date and time together again, the reverse of the
    // split in LadeEintrag.
    info->FBeginn = Eingaben->Beginn();
    info->FEnde = Eingaben->Ende();
    info->FGanztaegig = Eingaben->CBETGanztaegig->isChecked();
    info->FEndeOffen = Eingaben->CBETEndeOffen->isChecked();
    // A new entry passes into the store's ownership; release empties FNeu, so a later VerwirfNeu
    // cannot free it. An existing entry was changed in place, and a new start may call for another
    // position, hence the sorting.
    if (Neu && FNeu.get() == info)
        TZeitEintragArt<T>::Bestand().AddInfo(FNeu.release());
    else
        TZeitEintragArt<T>::Bestand().Sort();
    return true;
}

// Asks with the text of the entry in the question. The pointer is invalid after DeleteInfo, so
// nothing may use the entry from there on.
template<class T> void TDlgZeitEintraege<T>::Loeschen(void *Eintrag)
{
    auto *info = static_cast<T *>(Eintrag);
    if (DruckdateiGeladen() || DlgLoeschen->ExecuteParams({info->FText}) != mrYes)
        return;
    TZeitEintragArt<T>::Bestand().DeleteInfo(info);
    OhneEintragNeu();
}

template<class T> QWidget *TDlgZeitEintraege<T>::ErstesEingabefeld() const
{
    return Eingaben->EdtETText;
}

// Asks the store again whether the group has expired entries, since adding, editing or deleting
// can change the answer. The button for removing them stays off during editing and while a print
// file is loaded.
template<class T> void TDlgZeitEintraege<T>::Aktualisiere()
{
    FAlteTermine = TZeitEintragArt<T>::Bestand().HatAlteTermine(AktGruppe());
    BtnAlteLoeschen->setEnabled(!EditMode() && FAlteTermine && !DruckdateiGeladen());
    SetzeOK();
}

// Empty because the inputs follow the panel: its OnChange already calls Freigabe.
template<class T> void TDlgZeitEintraege<T>::EditModeGeaendert(bool) { }

// The colour and hatch inputs need two things, an enabled panel and their own check box ticked.
// Clearing a box disables the input but keeps its value, and Uebernehmen still stores it.
template<class T> void TDlgZeitEintraege<T>::Freigabe()
{
    const bool an = PnEdit->Enabled();
    Eingaben->Freigabe(an);
    CBFarbe->SetEnabled(an && CBVerwFarbe->isChecked());
    HSBMuster->setEnabled(an && CBVerwMuster->isChecked());
    SetzeOK();
}

template<class T> void TDlgZeitEintraege<T>::SetzeOK()
{
    BtnOK->setEnabled(KannUebernehmen());
}

// Opens the management dialog for the first chooser or, with false, for persons. FuelleAuswahl
// works with signals blocked, so SetzeOK is called explicitly: a selected object may have gone
// from the list.
template<class T> void TDlgZeitEintraege<T>::Verwaltung(bool Erste)
{
    if (DruckdateiGeladen())
        return;
    const bool geaendert = Erste ? TZeitEintragArt<T>::Verwalte(AktGruppe(), this)
                                 : TDlgPersonen::Execute(AktGruppe(), this);
    if (!geaendert)
        return;
    FuelleAuswahl();
    SetzeOK();
}

// The method bodies are in this source file, so other files can link only against the types
// instantiated here. A third kind of entry needs its own TZeitEintragArt, a branch in Execute and
// a line here.
template class TDlgZeitEintraege<TResBelegung>;
template class TDlgZeitEintraege<TPersZeitplan>;

} // namespace opv
