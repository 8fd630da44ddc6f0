/*
 * Provides the dialogs for persons, kinds of appointment and resources from a single template.
 * PersonenArt, TerminArtenArt and RessourcenArt describe what differs: captions, text fields, the
 * test for an empty entry, the count of uses and the question before deleting. TDlgFamilie builds
 * its form from that description and moves values between the inputs and an entry. A new entry
 * belongs to FNeu until Uebernehmen passes it to the store that FamilienBestand returns.
 * Ausfuehren starts the dialog with a group, shows it and writes the store once afterwards when
 * something changed.
 */
#include "dialogs/data/OPV_PersonenDlg.h"

#include "base/SortList.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminArten.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/GPControls.h"
#include "controls/MyComboBox.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QFormLayout>
#include <QLineEdit>

namespace opv {

namespace {

// Only declared here, so TDlgFamilie cannot be instantiated for a type without a specialization.
// These have to stand before the template's members, since their return type is deduced from the
// body.
template<class T> auto &FamilienBestand();
template<> auto &FamilienBestand<TPersonInfo>()
{
    return Personen();
}
template<> auto &FamilienBestand<TTerminArt>()
{
    return TerminArten();
}
template<> auto &FamilienBestand<TRessource>()
{
    return Ressourcen();
}

// Only %1 is filled here; "%s" and "%d" remain for ExecuteParams in Loeschen, which passes the
// name and then the count, so their order must stay. The sentences use feminine forms, so Was has
// to be a feminine noun such as "Person".
QStringList InVerwendung(const char *Was, const char *Plaene, const char *Wer, const char *Aendern)
{
    return {
        QStringLiteral("Das Löschen der %1 \"%s\" ist nicht möglich, ").arg(QString::fromUtf8(Was)),
        QStringLiteral("da diese noch bei %d Terminen der %1").arg(QString::fromUtf8(Plaene)),
        QStringLiteral("von %1 verwendet wird.").arg(QString::fromUtf8(Wer)),
        QString(),
        QStringLiteral("Löschen Sie zuerst diese Termine oder ändern"),
        QStringLiteral("Sie bei diesen Terminen die %1.").arg(QString::fromUtf8(Aendern))};
}

// The "%s" stays in the text until Loeschen asks with the entry's name; "markierte" again needs a
// feminine noun.
QStringList LoeschFrage(const char *Was)
{
    return {QStringLiteral("Soll die markierte %1").arg(QString::fromUtf8(Was)),
            QStringLiteral("\"%s\""), QStringLiteral("wirklich gelöscht werden?")};
}

TFamilienArt<TPersonInfo> PersonenArt()
{
    TFamilienArt<TPersonInfo> art;
    art.Namen = {"DlgPersonen",
                 "Verwaltung der Personen:",
                 2410,
                 "PnPerson",
                 "BtnOK",
                 "BtnCancel",
                 "Übernimmt die angezeigten Informationen\r\nzum Kopieren zu einer anderen "
                 "Termingruppe."};
    // Each row ties an input to a member of the entry. The last value limits the number of
    // characters, and 0 sets no limit.
    art.Felder = {{"EdtNachname", "Nachname:", &TPersonInfo::FNachname, 0},
                  {"EdtVorname", "Vorname:", &TPersonInfo::FVorname, 0},
                  {"EdtAnzeige", "Anzeige: ", &TPersonInfo::FAnzeige, 0},
                  {"EdtKuerzel", "Kürzel:", &TPersonInfo::FKuerzel, 8}};
    art.Leer = [](const TPersonInfo &p) {
        return p.FNachname.isEmpty() && p.FVorname.isEmpty();
    };
    art.LeerText = {QStringLiteral("Entweder der Nachname oder der Vorname"),
                    QStringLiteral("muss angegeben werden!")};
    art.Verwendungen = [](const TPersonInfo &p, QStringList &meldung) {
        // Schedules are counted first and resource bookings only when there are none, so count and
        // message belong to the same kind of use. With 3 schedules and 2 bookings the message says
        // 3; the bookings come up once the schedules are gone.
        int32_t anzahl = PersZeitplaene().CountPerson(&p);
        if (anzahl > 0) {
            meldung = InVerwendung("Person", "Zeit-/Einsatzpläne", "Personen", "Person");
            return anzahl;
        }
        anzahl = ResBelegungen().CountPerson(&p);
        meldung = InVerwendung("Person", "Verwendung/Belegung", "Ressourcen", "Person");
        return anzahl;
    };
    art.LoeschFrage = LoeschFrage("Person");
    return art;
}

TFamilienArt<TTerminArt> TerminArtenArt()
{
    TFamilienArt<TTerminArt> art;
    art.Namen = {"DlgTerminArten",
                 "Verwaltung der Terminarten:",
                 2414,
                 "PnTerminArt",
                 "BtnOK",
                 "BtnCancel",
                 "Übernimmt die angezeigten Informationen\r\nzum Kopieren zu einer anderen "
                 "Termingruppe."};
    art.Felder = {{"EdtName", "Name:", &TTerminArt::FName, 0}};
    // No LeerText is set for this kind, so the constructor leaves the text of MsgNameLeer as it
    // is.
    art.Leer = [](const TTerminArt &a) {
        return a.FName.isEmpty();
    };
    art.Verwendungen = [](const TTerminArt &a, QStringList &meldung) {
        // The message is filled even when the count is 0; Loeschen shows it only above 0.
        meldung = InVerwendung("Terminart", "Zeit-/Einsatzpläne", "Personen", "Terminart");
        return PersZeitplaene().CountTerminArt(&a);
    };
    art.LoeschFrage = LoeschFrage("Terminart");
    return art;
}

TFamilienArt<TRessource> RessourcenArt()
{
    TFamilienArt<TRessource> art;
    art.Namen = {"DlgRessourcen",
                 "Verwaltung der Ressourcen:",
                 2412,
                 "PnRessource",
                 "BtnOK",
                 "BtnCancel",
                 "Übernimmt die angezeigten Informationen\r\nzum Kopieren zu einer anderen "
                 "Termingruppe."};
    art.Felder = {{"EdtName", "Name:", &TRessource::FName, 0},
                  {"EdtKuerzel", "Kürzel:", &TRessource::FKuerzel, 8}};
    art.Leer = [](const TRessource &r) {
        return r.FName.isEmpty();
    };
    // Only the bookings are counted for a resource, unlike a person, who is looked up in two
    // stores.
    art.Verwendungen = [](const TRessource &r, QStringList &meldung) {
        meldung = InVerwendung("Ressource", "Verwendung/Belegung", "Ressourcen", "Ressource");
        return ResBelegungen().CountRessource(&r);
    };
    art.LoeschFrage = LoeschFrage("Ressource");
    return art;
}

} // namespace

// The base is initialised before FArt, so Art.Namen is read before Art is moved from.
template<class T>
TDlgFamilie<T>::TDlgFamilie(QWidget *Parent, TFamilienArt<T> Art)
    : TDlgDatenListe(Parent, Art.Namen)
    , FArt(std::move(Art))
{
    auto *formular = new QFormLayout();
    for (const auto &feld : FArt.Felder) {
        auto *edit = new QLineEdit(PnEdit);
        edit->setObjectName(QString::fromLatin1(feld.Name));
        if (feld.MaxLaenge > 0)
            edit->setMaxLength(feld.MaxLaenge);
        formular->addRow(QString::fromUtf8(feld.Caption), edit);
        // Edits grows in the order of FArt.Felder. The loops below pair the two by index, and
        // Edits.front() needs at least one field.
        Edits.push_back(edit);
    }
    CBFarbe = new TOrvColorBox(PnEdit);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->setFixedSize(80, 24);
    MitFarbDialog(*CBFarbe);
    formular->addRow(QStringLiteral("Farbe:"), CBFarbe);
    HSBMuster = new TGPHatchStyleBox(PnEdit);
    HSBMuster->setObjectName(QStringLiteral("HSBMuster"));
    formular->addRow(QStringLiteral("Schraffur:"), HSBMuster);
    EditLayout->addLayout(formular);
    if (!FArt.LeerText.isEmpty())
        MsgNameLeer->Info = FArt.LeerText;
    DlgLoeschen->Info = FArt.LoeschFrage;
    // Made without text, as Loeschen sets it from the counted use each time.
    MsgInVerwendung
        = NeueMeldung(this, "MsgInVerwendung", QStringLiteral("Löschen ..."), mtInformation, {});
}

template<class T> TDlgFamilie<T>::~TDlgFamilie() = default;

// The comparison respects case; a name that no input has gives null.
template<class T> QLineEdit *TDlgFamilie<T>::Edit(const char *Name) const
{
    for (QLineEdit *edit : Edits)
        if (edit->objectName() == QLatin1String(Name))
            return edit;
    return nullptr;
}

template<class T> void TDlgFamilie<T>::FuelleListe(TStrings &Eintraege) const
{
    FamilienBestand<T>().FuelleListe(Eintraege, AktGruppe());
}

template<class T> void TDlgFamilie<T>::LadeEintrag(void *Eintrag)
{
    // Eintrag has to point to a T, as the cast checks nothing. Null empties the panel.
    const T *info = static_cast<const T *>(Eintrag);
    for (size_t i = 0; i < Edits.size(); ++i)
        Edits[i]->setText(info ? info->*(FArt.Felder[i].Feld) : QString());
    if (info) {
        CBFarbe->SetGPColor(info->FFarbe);
        HSBMuster->SetValue(info->FMuster);
    } else {
        CBFarbe->SetInnerColor(clNone);
        CBFarbe->SetInnerAlpha(255);
        HSBMuster->setCurrentIndex(-1);
    }
}

template<class T> void *TDlgFamilie<T>::NeuerEintrag(bool AusKopie)
{
    // Without a stored copy the request for one gives a blank entry. Assigning FNeu frees an
    // earlier entry that was not taken over.
    if (AusKopie && FKopie) {
        FNeu = std::make_unique<T>(AktGruppe(), *FKopie);
    } else {
        FNeu = std::make_unique<T>(AktGruppe());
        FNeu->FFarbe = NeueEintragsFarbe();
        // HatchStyleTotal is one past the last GDI+ style, so a new entry starts with none of the
        // patterns.
        FNeu->FMuster = HatchStyleTotal;
    }
    return FNeu.get();
}

template<class T> void TDlgFamilie<T>::VerwirfNeu(void *Eintrag)
{
    // Only the entry that FNeu owns is freed; a pointer to a stored entry changes nothing.
    if (FNeu.get() == Eintrag)
        FNeu.reset();
}

template<class T> void TDlgFamilie<T>::Kopieren(void *Eintrag)
{
    // The copy is an object of its own, so the original may be changed or deleted afterwards.
    // NeuerEintrag builds a further entry from it for the group that is current then.
    FKopie = std::make_unique<T>(AktGruppe(), *static_cast<const T *>(Eintrag));
}

template<class T> bool TDlgFamilie<T>::Uebernehmen(void *Eintrag, bool Neu)
{
    T *info = static_cast<T *>(Eintrag);
    // The texts go into a scratch copy first, so a refused input leaves the entry as it was. They
    // are trimmed before the test, so a name of blanks counts as empty.
    T werte(*info);
    for (size_t i = 0; i < Edits.size(); ++i)
        werte.*(FArt.Felder[i].Feld) = Edits[i]->text().trimmed();
    if (FArt.Leer(werte)) {
        MsgNameLeer->Execute();
        Edits.front()->setFocus();
        return false;
    }
    for (size_t i = 0; i < Edits.size(); ++i)
        info->*(FArt.Felder[i].Feld) = werte.*(FArt.Felder[i].Feld);
    info->FFarbe = CBFarbe->GPColor();
    info->FMuster = HSBMuster->Value();
    // release gives up ownership as the entry goes to the store; otherwise FNeu would later free
    // an object the store still holds. An entry that is not new goes through Einordnen instead,
    // after its new texts are in place.
    if (Neu && FNeu.get() == info)
        FamilienBestand<T>().AddInfo(FNeu.release());
    else
        FamilienBestand<T>().Einordnen(info);
    return true;
}

template<class T> void TDlgFamilie<T>::Loeschen(void *Eintrag)
{
    T *info = static_cast<T *>(Eintrag);
    // Fetched before DelInfo, as info must not be used after that call.
    const QString name = T::ListenText(info);
    QStringList meldung;
    const int32_t verwendet = FArt.Verwendungen(*info, meldung);
    // An entry in use cannot be deleted: the message takes the place of the question.
    if (verwendet > 0) {
        MsgInVerwendung->Info = meldung;
        MsgInVerwendung->ExecuteParams({name, int64_t(verwendet)});
        return;
    }
    if (DlgLoeschen->ExecuteParams({name}) != mrYes)
        return;
    FamilienBestand<T>().DelInfo(info);
    OhneEintragNeu();
}

template<class T> QWidget *TDlgFamilie<T>::ErstesEingabefeld() const
{
    return Edits.front();
}

template<class T> bool TDlgFamilie<T>::Ausfuehren(TDlgFamilie &Dialog, TTerminGruppe *Gruppe)
{
    Dialog.Starte(Gruppe);
    ZeigeDatenDialog(Dialog);
    // The store is written once after the window has closed, not at each change; an unchanged run
    // writes nothing.
    if (Dialog.Geaendert())
        SchreibeBestand(FamilienBestand<T>(), Dialog.parentWidget());
    return Dialog.Geaendert();
}

// The member definitions stand in this source, so each family is instantiated here, after the last
// of them. A further type needs a line of its own, or its dialog would not link.
template class TDlgFamilie<TPersonInfo>;
template class TDlgFamilie<TTerminArt>;
template class TDlgFamilie<TRessource>;

TDlgPersonen::TDlgPersonen(QWidget *Parent)
    : TDlgFamilie(Parent, PersonenArt())
{
}

// AktGruppe is the group the dialog starts with; the result tells whether entries changed, not
// whether writing them succeeded.
bool TDlgPersonen::Execute(TTerminGruppe *AktGruppe, QWidget *Parent)
{
    TDlgPersonen dialog(Parent);
    return Ausfuehren(dialog, AktGruppe);
}

TDlgTerminArten::TDlgTerminArten(QWidget *Parent)
    : TDlgFamilie(Parent, TerminArtenArt())
{
}

// The run is the same as for persons; only the description from TerminArtenArt differs.
bool TDlgTerminArten::Execute(TTerminGruppe *AktGruppe, QWidget *Parent)
{
    TDlgTerminArten dialog(Parent);
    return Ausfuehren(dialog, AktGruppe);
}

TDlgRessourcen::TDlgRessourcen(QWidget *Parent)
    : TDlgFamilie(Parent, RessourcenArt())
{
}

bool TDlgRessourcen::Execute(TTerminGruppe *AktGruppe, QWidget *Parent)
{
    TDlgRessourcen dialog(Parent);
    return Ausfuehren(dialog, AktGruppe);
}

} // namespace opv
