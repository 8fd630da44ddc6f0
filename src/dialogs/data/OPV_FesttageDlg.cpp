/*
 * Lets the user maintain the personal festivals of one appointment group, working directly on the
 * shared Festtage() collection. The base class TDlgDatenListe supplies the list, the common
 * buttons and the edit mode, and the overrides here move data: LadeEintrag from an entry into the
 * fields, Uebernehmen from the fields back into the entry. A new festival belongs to FNeu until
 * Uebernehmen hands it to the collection, while FKopie keeps the entry last copied. Pictures take
 * a shorter path, being changed in the entry at once without waiting for Uebernehmen. Execute
 * writes the collection once, after the dialog has closed, if anything was reported as changed.
 */
#include "dialogs/data/OPV_FesttageDlg.h"

#include "base/Clock.h"
#include "base/SortList.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_KalenderStuff.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/FeiertagBausteine.h"
#include "dialogs/fields/OPV_BildInfoDlg.h"
#include "dialogs/fields/OPV_Frame_KalBilder.h"
#include "document/EditorState.h"
#include "pictures/BildInfo.h"
#include "props/FrameEingaben.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

const TDatenListeNamen FesttageNamen {
    "DlgFesttage",
    "Verwaltung der Persönlichen Festage (z.B. Geburtstage):",
    2411,
    "PnPersTag",
    "BtnOK",
    "BtnCancel",
    "Übernimmt die angezeigten Informationen\r\nzum Kopieren zu einer anderen Termingruppe.",
};

// The preview paints the shown festival's picture.
class TBildVorschau : public QWidget
{
public:
    // Bild is asked again at each paint instead of a pointer being kept, so the preview follows a
    // change of selection and holds no stale pointer after a picture was replaced or removed.
    TBildVorschau(QWidget *Parent, std::function<TBildInfo *()> Bild)
        : QWidget(Parent)
        , FBild(std::move(Bild))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaleBildVorschau(painter, rect(), FBild());
    }
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        // Calling an empty std::function throws, hence the test for a preview without a handler.
        if (OnDoppelklick)
            OnDoppelklick();
    }

public:
    std::function<void()> OnDoppelklick;

private:
    std::function<TBildInfo *()> FBild;
};

TImgSpeedBtn *BildKnopf(QWidget *Parent, const char *Name, TImgButtonKind Art)
{
    auto *knopf = new TImgSpeedBtn(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->SetKind(Art);
    knopf->setFixedSize(28, 26);
    return knopf;
}

// Takes back the third state that LadeEintrag gives the boxes when no entry is selected. Signals
// are blocked so that loading a value does not look like a change to the box's listeners.
void Setze(TMyCheckBox *Box, bool Wert)
{
    const QSignalBlocker stumm(Box);
    Box->setTristate(false);
    Box->setChecked(Wert);
}

} // namespace

TDlgFesttage::TDlgFesttage(QWidget *Parent)
    : TDlgDatenListe(Parent, FesttageNamen)
{
    BtnCopy->setToolTip(QStringLiteral("Infos kopieren"));
    BtnPaste->setToolTip(QStringLiteral("Infos einfügen"));

    auto *raster = new QGridLayout();
    EditLayout->addLayout(raster);
    QWidget *panel = PnEdit;
    TxtName = new TInfoLabel(panel);
    TxtName->setObjectName(QStringLiteral("TxtName"));
    raster->addWidget(new QLabel(QStringLiteral("Name:"), panel), 0, 0);
    raster->addWidget(TxtName, 0, 1, 1, 5);
    EdtText = new QLineEdit(panel);
    EdtText->setObjectName(QStringLiteral("EdtText"));
    BtnTrennstelle = TrennKnopf(panel, "BtnTrennstelle", EdtText, MoeglicheTrennung);
    BtnMainBreak = TrennKnopf(panel, "BtnMainBreak", EdtText, BevorzugteTrennung);
    raster->addWidget(new QLabel(QStringLiteral("Text:"), panel), 1, 0);
    raster->addWidget(EdtText, 1, 1, 1, 4);
    auto *trenn = new QHBoxLayout();
    trenn->addWidget(BtnTrennstelle);
    trenn->addWidget(BtnMainBreak);
    raster->addLayout(trenn, 1, 5);

    IITag = ZahlEingabe(panel, "IITag", 1, 31);
    IITag->AutoRange = true;
    IIMonat = ZahlEingabe(panel, "IIMonat", 1, 12);
    BtnDate = MonatKnopf(panel, QStringLiteral("BtnDate"));
    auto *datum = new QHBoxLayout();
    datum->addWidget(new QLabel(QStringLiteral("Tag:"), panel));
    datum->addWidget(IITag);
    datum->addWidget(new QLabel(QStringLiteral("Monat:"), panel));
    datum->addWidget(IIMonat);
    datum->addWidget(BtnDate);
    datum->addStretch(1);
    raster->addLayout(datum, 2, 0, 1, 6);
    CBAnzeigen = NeuerHaken(panel, QStringLiteral("CBAnzeigen"), QStringLiteral("Anzeigen:"), true);
    CBHervorheben
        = NeuerHaken(panel, QStringLiteral("CBHervorheben"), QStringLiteral("Hervorheben:"), true);
    auto *haken = new QHBoxLayout();
    haken->addWidget(CBAnzeigen);
    haken->addWidget(CBHervorheben);
    haken->addStretch(1);
    raster->addLayout(haken, 3, 0, 1, 6);

    CBVerwJahr = NeuerHaken(panel, QStringLiteral("CBVerwJahr"), QStringLiteral("Jahr:"));
    PnJahr = new TOrvPanel(panel);
    PnJahr->setObjectName(QStringLiteral("PnJahr"));
    auto *jahr = new QHBoxLayout(PnJahr);
    jahr->setContentsMargins(0, 0, 0, 0);
    IIJahr = ZahlEingabe(PnJahr, "IIJahr", 1900, 2099);
    CBEinmalig = NeuerHaken(PnJahr, QStringLiteral("CBEinmalig"), QStringLiteral("Einmalig"));
    CBXMal = NeuerHaken(PnJahr, QStringLiteral("CBXMal"), QStringLiteral("X. Mal"));
    jahr->addWidget(IIJahr);
    jahr->addWidget(CBEinmalig);
    jahr->addWidget(CBXMal);
    jahr->addStretch(1);
    raster->addWidget(CBVerwJahr, 4, 0);
    raster->addWidget(PnJahr, 4, 1, 1, 5);

    CPBild = new TOrvCheckPanel(panel);
    CPBild->setObjectName(QStringLiteral("CPBild"));
    CPBild->SetCaption(QStringLiteral("Bild anzeigen:"));
    CPBild->setMinimumHeight(110);
    auto *bild = new QHBoxLayout(CPBild);
    bild->setContentsMargins(10, 22, 10, 8);
    // Yields null both when no entry is selected and when the entry has no picture.
    auto *vorschau = new TBildVorschau(CPBild, [this] {
        TFesttagInfo *info = AktInfo();
        return info ? info->BildInfo.get() : nullptr;
    });
    // A double click is allowed exactly when one of the two buttons is, so BildKnoepfe decides for
    // both ways into the picture dialog.
    vorschau->OnDoppelklick = [this] {
        if (BtnBildNew->isEnabled() || BtnBildEdit->isEnabled())
            BildBearbeiten();
    };
    PBBild = vorschau;
    PBBild->setObjectName(QStringLiteral("PBBild"));
    PBBild->setMinimumSize(100, 75);
    bild->addWidget(PBBild, 1);
    auto *bildKnoepfe = new QVBoxLayout();
    BtnBildNew = BildKnopf(CPBild, "BtnBildNew", bkImageAdd);
    BtnBildEdit = BildKnopf(CPBild, "BtnBildEdit", bkImageEdit);
    BtnBildDel = BildKnopf(CPBild, "BtnBildDel", bkImageDel);
    for (TImgSpeedBtn *knopf : {BtnBildNew, BtnBildEdit, BtnBildDel})
        bildKnoepfe->addWidget(knopf);
    bildKnoepfe->addStretch(1);
    bild->addLayout(bildKnoepfe);
    raster->addWidget(CPBild, 5, 0, 1, 6);
    raster->setColumnStretch(4, 1);

    BtnImport = NeuerKnopf(this, QStringLiteral("BtnImport"),
                           QStringLiteral("Festtage von Version 2 importieren ..."));
    UntenKnoepfe->addWidget(BtnImport);

    MsgLeseFehler = NeueMeldung(
        this, "MsgLeseFehler", QStringLiteral("Fehler beim Lesen!"), mtWarning,
        {QStringLiteral("Beim Lesen der Datei \"%s\" ist ein Fehler aufgetreten!"), QString(),
         QStringLiteral("Es wurden keine oder nur ein Teil der Informationen importiert.")});
    DlgBildDel = NeueMeldung(this, "DlgBildDel", QStringLiteral("Bild entfernen?"), mtConfirmation,
                             {QStringLiteral("Möchten Sie das Bild wirklich entfernen?")}, true);
    TExtDialog *bereich = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, bereich);
    IITag->SetCancelButton(BtnCancel);
    IIMonat->SetCancelButton(BtnCancel);

    // textEdited is not emitted by setText, which is why LadeEintrag has to set TxtName itself.
    connect(EdtText, &QLineEdit::textEdited, this,
            [this](const QString &Text) { TxtName->SetCaption(OhneTrennungen(Text)); });
    // The day limit follows the month. It is taken from 2001, a common year, so February ends at
    // 28 whatever IIJahr holds.
    IIMonat->OnChangeValue = [this](QObject *) {
        IITag->SetMax(TageImMonat(uint16_t(IIMonat->Value()), 2001));
    };
    // The fields are clamped before a date is built from them, because QDate would be invalid
    // otherwise: year, month and day all 0 become 1 January 1900, and day 31 in April becomes 30.
    BtnDate->OnClick = [this](QObject *) {
        const int jahr = qBound(1900, IIJahr->Value(), 2099);
        const int monat = qBound(1, IIMonat->Value(), 12);
        const QDate erster(jahr, monat, 1);
        TDateTime tag
            = DateToDateTime(QDate(jahr, monat, qBound(1, IITag->Value(), erster.daysInMonth())));
        if (!TDlgDatumMonat::Execute(BtnDate, tag))
            return;
        // The limit must be set before the day: going from April to 31 January, the 31 has to meet
        // January's limit and not April's 30.
        const QDate gewaehlt = DateTimeToDate(tag);
        IIJahr->SetValue(gewaehlt.year());
        IIMonat->SetValue(gewaehlt.month());
        IITag->SetMax(TageImMonat(uint16_t(gewaehlt.month()), 2001));
        IITag->SetValue(gewaehlt.day());
    };
    // clicked comes from the user and not from setChecked, so values set by code do not run
    // JahrFreigabe through this connection.
    for (TMyCheckBox *box : {CBVerwJahr, CBEinmalig, CBXMal})
        connect(box, &QCheckBox::clicked, this, [this] { JahrFreigabe(); });
    // Enabling or disabling the edit panel is the one place where the year panel and the picture
    // controls are brought in line with the edit mode; EditModeGeaendert relies on it.
    PnEdit->OnChange = [this](QObject *) {
        JahrFreigabe();
        CPBild->SetEnabled(PnEdit->Enabled());
        BildKnoepfe();
    };
    // Ticking the box for an entry without a picture opens the picture dialog straight away. If
    // that is cancelled the box stays ticked, and BildKnoepfe then offers BtnBildNew.
    CPBild->OnChecked = [this](QObject *) {
        if (PnEdit->Enabled() && CPBild->Checked() && AktInfo() && !AktInfo()->BildInfo)
            BildBearbeiten();
        BildKnoepfe();
    };
    BtnBildNew->OnClick = [this](QObject *) {
        BildBearbeiten();
    };
    BtnBildEdit->OnClick = [this](QObject *) {
        BildBearbeiten();
    };
    BtnBildDel->OnClick = [this](QObject *) {
        BildLoeschen();
    };
    connect(BtnImport, &QPushButton::clicked, this, [this] { Importieren(); });
}

TDlgFesttage::~TDlgFesttage() = default;

bool TDlgFesttage::Execute(TTerminGruppe *Gruppe, QWidget *Parent)
{
    TDlgFesttage dialog(Parent);
    dialog.Starte(Gruppe);
    ZeigeDatenDialog(dialog);
    // The entries in memory are already up to date here, since the dialog edits the shared
    // collection itself; what remains is the file and the dates computed from the old entries.
    if (dialog.Geaendert()) {
        SchreibeBestand(Festtage(), Parent);
        PTTermine().Reset();
    }
    return true;
}

void TDlgFesttage::FuelleListe(TStrings &Eintraege) const
{
    Festtage().FuelleListe(Eintraege, AktGruppe());
}

// Fills the fields from the entry, or blanks them when Eintrag is null. Stored values are clamped
// to what the fields accept, so a month of 0 shows as 1 and a year of 0 as 1900.
void TDlgFesttage::LadeEintrag(void *Eintrag)
{
    const auto *info = static_cast<const TFesttagInfo *>(Eintrag);
    if (info) {
        TxtName->SetCaption(info->FName);
        EdtText->setText(info->Text());
        Setze(CBAnzeigen, info->FAnzeigen);
        Setze(CBHervorheben, info->FHervorheben);
        IIMonat->SetValue(qBound(1, int(info->Monat()), 12));
        // Set before the day, so that the day is held against the limit of this entry's month and
        // not of the one shown before.
        IITag->SetMax(TageImMonat(uint16_t(IIMonat->Value()), 2001));
        IITag->SetValue(qMax(1, int(info->Tag())));
        IIJahr->SetValue(qBound(1900, int(info->FJahr), 2099));
        Setze(CBVerwJahr, info->FVerwJahr);
        Setze(CBEinmalig, info->FEinmalig);
        Setze(CBXMal, info->FXMal);
        const QSignalBlocker stumm(CPBild);
        // OnChecked is a plain callback that QSignalBlocker does not stop, so it is taken out
        // while the box is set. Otherwise loading an entry with FVerwBild set but no picture could
        // open the picture dialog while the panel is enabled.
        auto nachricht = std::move(CPBild->OnChecked);
        CPBild->SetChecked(info->FVerwBild);
        CPBild->OnChecked = std::move(nachricht);
    } else {
        TxtName->SetCaption(QString());
        EdtText->clear();
        // The partly checked state shows that there is no value at all, as opposed to an unticked
        // box; Setze removes it with the next entry.
        for (TMyCheckBox *box : {CBAnzeigen, CBHervorheben, CBVerwJahr, CBEinmalig, CBXMal}) {
            const QSignalBlocker stumm(box);
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        }
        auto nachricht = std::move(CPBild->OnChecked);
        CPBild->SetChecked(false);
        CPBild->OnChecked = std::move(nachricht);
        for (TIntInput *zahl : {IITag, IIMonat, IIJahr})
            zahl->SetText(QString());
    }
    PBBild->update();
}

// The returned pointer stays owned by FNeu and is not in the collection yet, so it is valid only
// until VerwirfNeu or the next new entry. A paste goes into the current group, whatever group the
// copy came from, and leaves FKopie in place for further pastes. Without a copy, the entry starts
// as a visible one on 1 January of the current year.
void *TDlgFesttage::NeuerEintrag(bool AusKopie)
{
    if (AusKopie && FKopie) {
        FNeu = std::make_unique<TFesttagInfo>(AktGruppe(), *FKopie);
        FNeu->SetText(FKopie->Text());
    } else {
        FNeu = std::make_unique<TFesttagInfo>(AktGruppe());
        FNeu->FJahr = uint16_t(TClock::Today().year());
        FNeu->FAnzeigen = true;
        FNeu->FAktTag = 1;
        FNeu->FAktMonat = 1;
    }
    return FNeu.get();
}

void TDlgFesttage::VerwirfNeu(void *)
{
    FNeu.reset();
}

// Eintrag must not be null. The copy is an object of its own, so pasting still works after the
// original entry was deleted.
void TDlgFesttage::Kopieren(void *Eintrag)
{
    const auto *info = static_cast<const TFesttagInfo *>(Eintrag);
    FKopie = std::make_unique<TFesttagInfo>(info->FGruppe, *info);
    FKopie->SetText(info->Text());
}

// Checks the text before touching the entry, so a refusal leaves the entry as it was and returns
// false. Text of blanks alone counts as empty, though accepted text is stored untrimmed. A partly
// checked box is stored as false.
bool TDlgFesttage::Uebernehmen(void *Eintrag, bool Neu)
{
    auto *info = static_cast<TFesttagInfo *>(Eintrag);
    if (EdtText->text().trimmed().isEmpty()) {
        MsgNameLeer->Execute();
        EdtText->setFocus();
        return false;
    }
    info->SetText(EdtText->text());
    info->FAnzeigen = CBAnzeigen->checkState() == Qt::Checked;
    info->FHervorheben = CBHervorheben->checkState() == Qt::Checked;
    info->FAktTag = uint16_t(IITag->Value());
    info->FAktMonat = uint16_t(IIMonat->Value());
    info->FJahr = uint16_t(IIJahr->Value());
    info->FVerwJahr = CBVerwJahr->checkState() == Qt::Checked;
    info->FEinmalig = CBEinmalig->checkState() == Qt::Checked;
    info->FXMal = CBXMal->checkState() == Qt::Checked;
    info->FVerwBild = CPBild->Checked();
    // release() passes ownership to the collection and leaves FNeu null, so a later VerwirfNeu
    // cannot delete the entry.
    if (Neu && FNeu.get() == info)
        Festtage().AddInfo(FNeu.release());
    // Needed for edited entries as well as new ones, since the text they are listed by may have
    // changed.
    Festtage().Sort();
    return true;
}

// With a print file loaded, the first test ends the method before the question is shown. After
// DeleteInfo the pointer must not be used again; OhneEintragNeu then brings the list up to date
// with no entry selected.
void TDlgFesttage::Loeschen(void *Eintrag)
{
    auto *info = static_cast<TFesttagInfo *>(Eintrag);
    if (DruckdateiGeladen() || DlgLoeschen->ExecuteParams({info->FName}) != mrYes)
        return;
    Festtage().DeleteInfo(info);
    OhneEintragNeu();
}

QWidget *TDlgFesttage::ErstesEingabefeld() const
{
    return EdtText;
}

void TDlgFesttage::Aktualisiere()
{
    BtnImport->setEnabled(!EditMode() && !DruckdateiGeladen());
}

void TDlgFesttage::EditModeGeaendert(bool)
{
    // The panel's change event sets the year panel and the picture buttons.
}

// CBEinmalig and CBXMal exclude each other: ticking one disables the other, and it has to be
// unticked before the other can be chosen. Both need the edit panel enabled and CBVerwJahr ticked.
void TDlgFesttage::JahrFreigabe()
{
    const bool panel = PnEdit->Enabled();
    const bool jahr = panel && CBVerwJahr->checkState() == Qt::Checked;
    PnJahr->SetEnabled(jahr);
    CBEinmalig->setEnabled(jahr && CBXMal->checkState() != Qt::Checked);
    CBXMal->setEnabled(jahr && CBEinmalig->checkState() != Qt::Checked);
}

// Offers either BtnBildNew or the pair BtnBildEdit and BtnBildDel, depending on whether the entry
// has a picture; with the box unticked or the panel disabled, none of the three.
void TDlgFesttage::BildKnoepfe()
{
    const bool an = PnEdit->Enabled() && CPBild->Enabled() && CPBild->Checked();
    const bool hatBild = AktInfo() && AktInfo()->BildInfo;
    BtnBildNew->setEnabled(an && !hatBild);
    BtnBildEdit->setEnabled(an && hatBild);
    BtnBildDel->setEnabled(an && hatBild);
}

void TDlgFesttage::BildGeaendert()
{
    // A new entry is not in the collection yet and may still be discarded, so its picture alone is
    // no reason to write the file.
    if (!NeuInfo())
        SetChanged();
    PBBild->update();
    BildKnoepfe();
}

// Serves both new and existing pictures: a null BildInfo is the case of BtnBildNew. If the dialog
// returns false, nothing is marked as changed or repainted.
void TDlgFesttage::BildBearbeiten()
{
    TFesttagInfo *info = AktInfo();
    if (!info || !TDlgBildInfo::Execute(0, info->BildInfo))
        return;
    BildGeaendert();
}

// The question appears only if there is a picture to remove. CPBild stays ticked afterwards, so
// BildKnoepfe switches from editing and deleting to BtnBildNew.
void TDlgFesttage::BildLoeschen()
{
    TFesttagInfo *info = AktInfo();
    if (!info || !info->BildInfo || DlgBildDel->Execute() != mrYes)
        return;
    info->BildInfo.reset();
    BildGeaendert();
}

void TDlgFesttage::Importieren()
{
    // The same conditions as in Aktualisiere, checked again so that the import does not depend on
    // the state of the button alone.
    if (EditMode() || DruckdateiGeladen())
        return;
    const QString datei = WaehleDatei(this,
                                      {QStringLiteral("Persönliche Festtage importieren ..."),
                                       QStringLiteral("Festtage-Dateien (*.dpvft)|*.dpvft"),
                                       QStringLiteral("dpvft"), false});
    // An empty name means that no file was chosen, which ends the import without a message.
    if (datei.isEmpty())
        return;
    if (!Festtage().Import(datei, AktGruppe())) {
        MsgLeseFehler->ExecuteParams({datei});
        return;
    }
    OhneEintragNeu();
}

} // namespace opv
