/*
 * Edits the single appointments of one group in a list with an entry panel, supplying the
 * entry-specific steps to the general list dialog TDlgDatenListe. Entries travel through the base
 * as void pointers and are cast back to TETerminInfo here. A new entry belongs to FNeu until
 * Uebernehmen() hands it to the collection ETermine(), and a copied one stays in FETKopie for
 * later pasting. Deletions and imports work on the collection at once and then call
 * OhneEintragNeu(). Execute() writes the collection only after the dialog has ended.
 */
#include "dialogs/data/OPV_TermineEinzelneDlg.h"

#include "base/Clock.h"
#include "base/SortList.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/ExtDlg.h"
#include "controls/MyComboBox.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/ETerminEingaben.h"
#include "dialogs/data/OPV_TextExportDlg.h"
#include "dialogs/data/OPV_TextImportDlg.h"
#include "document/EditorState.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

const TDatenListeNamen EinzelneNamen {
    "DlgTermineEinzelne",
    "Verwaltung der Einzelnen Termine:",
    2404,
    "PnETermin",
    "BtnETOK",
    "BtnETCancel",
    "Übernimmt die angezeigten Informationen\r\nzum Kopieren in eine andere Termingruppe."};

QPushButton *EinzelKnopf(QWidget *Parent, const char *Name, const char *Text)
{
    auto *knopf = new QPushButton(QString::fromUtf8(Text), Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    // Push buttons in a QDialog are auto-default, so Enter would click the focused one. Switching
    // that off leaves Enter to BtnOK, which the constructor makes the default.
    knopf->setAutoDefault(false);
    return knopf;
}

bool Abgelaufen(const TETerminInfo &Termin)
{
    // The comparison is strict: an appointment whose end point is exactly now has not expired yet.
    return TClock::NowValue() > TerminEndzeitpunkt(Termin.FEnde, Termin.FGanztaegig);
}

} // namespace

TDlgTermineEinzelne::TDlgTermineEinzelne(QWidget *Parent)
    : TDlgDatenListe(Parent, EinzelneNamen)
{
    auto *raster = new QGridLayout();
    // The input fields are created inside PnEdit. They must exist before the first entry is
    // loaded, since LadeEintrag() and the panel's OnChange use Eingaben without testing it.
    Eingaben = new TETerminEingaben(PnEdit, raster, true);
    EditLayout->addLayout(raster);
    BtnOK->setDefault(true);
    BtnImportV2 = EinzelKnopf(this, "BtnImportV2", "Termine von Version 2 importieren ...");
    ListenKnoepfe->addWidget(BtnImportV2);
    BtnAlteLoeschen = EinzelKnopf(this, "BtnAlteLoeschen", "Abgelaufene Termine löschen");
    BtnImport = EinzelKnopf(this, "BtnImport", "Importieren ...");
    BtnExport = EinzelKnopf(this, "BtnExport", "Exportieren ...");
    for (QPushButton *b : {BtnAlteLoeschen, BtnImport, BtnExport})
        UntenKnoepfe->addWidget(b);
    DlgTermineLoeschen = NeueMeldung(
        this, "DlgTermineLoeschen", QStringLiteral("Termine löschen?"), mtConfirmation,
        {QStringLiteral("Sollen alle in der Vergangenheit liegende Termine gelöscht werden?")},
        true);
    MsgLeseFehler = MeldungLeseFehler(this);

    LBListe->SetItemHeight(34);
    LBListe->OnDrawItem
        = [this](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState state) {
              ZeichneEintrag(index, rect, state.Contains(odSelected));
          };
    PnEdit->OnChange = [this](QObject *) {
        Eingaben->Freigabe(PnEdit->Enabled());
    };
    connect(BtnAlteLoeschen, &QPushButton::clicked, this, [this] { AlteLoeschen(); });
    connect(BtnImport, &QPushButton::clicked, this, [this] { TextImport(); });
    connect(BtnExport, &QPushButton::clicked, this,
            [this] { TFrmTextExport::Execute(AktGruppe(), this); });
    connect(BtnImportV2, &QPushButton::clicked, this, [this] { ImportV2(); });
    resize(640, 620);
}

TDlgTermineEinzelne::~TDlgTermineEinzelne() = default;

bool TDlgTermineEinzelne::Execute(TTerminGruppe *AktGruppe, QWidget *Parent)
{
    TDlgTermineEinzelne dialog(Parent);
    dialog.Starte(AktGruppe);
    ZeigeDatenDialog(dialog);
    // The changes are already in the collection at this point; only the writing is left. The
    // result is true with or without a change, so a caller cannot tell from it whether anything
    // was edited.
    if (dialog.Geaendert())
        SchreibeBestand(ETermine(), Parent);
    return true;
}

void TDlgTermineEinzelne::FuelleListe(TStrings &Eintraege) const
{
    ETermine().FuelleListe(Eintraege, AktGruppe());
}

void TDlgTermineEinzelne::ZeichneEintrag(int32_t Index, const QRect &Rect, bool Ausgewaehlt)
{
    QPainter *painter = LBListe->Canvas().Painter;
    if (!painter)
        return;
    // The background is painted before the entry is looked up, so a row without an entry is still
    // cleared.
    painter->fillRect(Rect, LBListe->Canvas().Brush);
    const auto *termin = static_cast<const TETerminInfo *>(LBListe->ItemData(Index));
    if (!termin)
        return;
    QString datum, zeit, text;
    ETerminTexte(*termin, datum, zeit, text);
    // The expired flag is dropped for a selected row, so an old appointment is marked only while
    // it is not selected.
    ZeichneTerminEintrag(*LBListe, Rect, datum, zeit, text, !Ausgewaehlt && Abgelaufen(*termin));
}

void TDlgTermineEinzelne::LadeEintrag(void *Eintrag)
{
    Eingaben->Lade(static_cast<const TETerminInfo *>(Eintrag));
}

void *TDlgTermineEinzelne::NeuerEintrag(bool AusKopie)
{
    // A paste without a stored copy falls back to an empty entry. Assigning FNeu frees an earlier
    // entry that was never taken over, so a pointer returned before must not be used after this
    // call.
    if (AusKopie && FETKopie)
        FNeu = std::make_unique<TETerminInfo>(AktGruppe(), *FETKopie);
    else
        FNeu = std::make_unique<TETerminInfo>(AktGruppe());
    return FNeu.get();
}

void TDlgTermineEinzelne::VerwirfNeu(void *Eintrag)
{
    // Frees only the pending entry. A pointer to an entry of the collection does not match FNeu
    // and is left alone.
    if (FNeu.get() == Eintrag)
        FNeu.reset();
}

void TDlgTermineEinzelne::Kopieren(void *Eintrag)
{
    // The copy is an object of its own, so it outlives changes to the original and its deletion.
    // NeuerEintrag() builds another object from it for the group current at that time, so it can
    // be pasted repeatedly.
    FETKopie = std::make_unique<TETerminInfo>(AktGruppe(), *static_cast<TETerminInfo *>(Eintrag));
}

bool TDlgTermineEinzelne::Uebernehmen(void *Eintrag, bool Neu)
{
    // The check comes before the writing, so refused input leaves the entry as it was.
    if (!Eingaben->Pruefe(*MsgNameLeer, true))
        return false;
    auto *termin = static_cast<TETerminInfo *>(Eintrag);
    Eingaben->Schreibe(*termin);
    // release() gives up ownership together with the hand-over; otherwise FNeu would later delete
    // an entry the collection still lists. An existing entry is already in the collection and is
    // only passed to Einordnen() once its new values are written.
    if (Neu && FNeu.get() == termin)
        ETermine().AddInfo(FNeu.release());
    else
        ETermine().Einordnen(termin);
    return true;
}

void TDlgTermineEinzelne::Loeschen(void *Eintrag)
{
    auto *termin = static_cast<TETerminInfo *>(Eintrag);
    if (DlgLoeschen->ExecuteParams({termin->FText}) != mrYes)
        return;
    // The list rows carry raw pointers to the entries, so termin must not be used after this.
    ETermine().DeleteInfo(termin);
    OhneEintragNeu();
}

QWidget *TDlgTermineEinzelne::ErstesEingabefeld() const
{
    return Eingaben->EdtETText;
}

void TDlgTermineEinzelne::Aktualisiere()
{
    // Kept in a field so that AlteTermine() can answer without searching the collection again.
    FAlteTermine = ETermine().HatAlteTermine(AktGruppe());
    // The buttons act on the whole group and not on the open entry, so editing or a loaded print
    // file blocks them all. With expired appointments present but an entry being edited, frei is
    // false and BtnAlteLoeschen stays disabled.
    const bool frei = !EditMode() && !DruckdateiGeladen();
    const bool eintraege = LBListe->count() > 0;
    BtnAlteLoeschen->setEnabled(frei && FAlteTermine);
    BtnImport->setEnabled(frei);
    BtnExport->setEnabled(frei && eintraege);
    BtnImportV2->setEnabled(frei && eintraege);
}

void TDlgTermineEinzelne::AlteLoeschen()
{
    if (DlgTermineLoeschen->Execute() != mrYes)
        return;
    ETermine().LoescheAlteTermine(AktGruppe());
    OhneEintragNeu();
}

void TDlgTermineEinzelne::TextImport()
{
    const QString datei = WaehleDatei(this, TextImportDateiAuswahl());
    // An empty name means that no file was chosen, which is no error and gets no message.
    if (datei.isEmpty())
        return;
    if (TFrmTextImport::Execute(AktGruppe(), datei, this))
        OhneEintragNeu();
}

void TDlgTermineEinzelne::ImportV2()
{
    const QString datei = WaehleDatei(this,
                                      {QStringLiteral("Einzelne Termine ..."),
                                       QStringLiteral("Termin-Dateien (*.dpvet)|*.dpvet"),
                                       QStringLiteral("dpvet")});
    if (datei.isEmpty())
        return;
    if (ETermine().Import(datei, AktGruppe()))
        OhneEintragNeu();
    else
        MsgLeseFehler->ExecuteParams({datei});
}

} // namespace opv
