/*
 * Edits the name days of one calendar day at a time: adding, changing, deleting and reordering
 * names. Execute reuses a single dialog and runs Starte, the dialog itself and Beende in that
 * order. TagSchritt loads the list for the chosen date, and Zeige makes the current row's entry
 * FInfo and shows it in the fields. Edits go straight into the shared entries, while a new order
 * lives in the list alone until SpeichereReihenfolge turns rows into indices. FMoved marks such a
 * pending order, FChanged makes Beende write the data, and FEditMode locks date and list while a
 * name is being edited.
 */
#include "dialogs/data/OPV_NamenstageDlg.h"

#include "base/Exceptions.h"
#include "base/SortList.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_Namenstage.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "document/EditorState.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

// These buttons get no text here, so the accessible name tells a screen reader what they do. The
// hints come with \r\n line ends, which are reduced to the \n a Qt tooltip needs.
TImgSpeedBtn *
MoveKnopf(QWidget *Parent, const char *Name, TImgButtonKind Art, const char *Text, const char *Hint)
{
    auto *knopf = new TImgSpeedBtn(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->SetKind(Art);
    knopf->setFixedSize(26, 24);
    knopf->setAccessibleName(QString::fromUtf8(Text));
    knopf->setToolTip(
        QString::fromUtf8(Hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return knopf;
}

} // namespace

TDlgNamenstage::TDlgNamenstage(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgNamenstage"));
    setWindowTitle(QStringLiteral("Verwaltung der Namestage:"));
    setProperty("HelpContext", 2409);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);

    PnDatum = new TOrvPanel(this);
    PnDatum->setObjectName(QStringLiteral("PnDatum"));
    auto *datum = new QHBoxLayout(PnDatum);
    datum->addWidget(new QLabel(QStringLiteral("Namenstage am"), PnDatum));
    IITag = new TIntInput(PnDatum);
    IITag->setObjectName(QStringLiteral("IITag"));
    IITag->SetMin(1);
    // A provisional limit: TagSchritt sets the maximum to the length of the chosen month before
    // the dialog is shown.
    IITag->SetMax(30);
    IITag->SetValue(1);
    IITag->SetShowScrollbar(false);
    IITag->setFixedSize(48, 22);
    datum->addWidget(IITag);
    datum->addWidget(new QLabel(QStringLiteral("."), PnDatum));
    CBMonat = new TDataComboBox(PnDatum);
    CBMonat->setObjectName(QStringLiteral("CBMonat"));
    static const char *const monate[]
        = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // The rows have to stay in calendar order from January, because TagSchritt takes the month as
    // the row index plus one and not from the object stored here.
    for (int monat = 1; monat <= 12; ++monat)
        CBMonat->Items().AddObject(QString::fromUtf8(monate[monat - 1]),
                                   reinterpret_cast<void *>(intptr_t(monat)));
    CBMonat->SetItemIndex(0);
    datum->addWidget(CBMonat);
    datum->addStretch(1);
    haupt->addWidget(PnDatum);

    auto *mitte = new QHBoxLayout();
    LBNamenstage = new TMyListBox(this);
    LBNamenstage->setObjectName(QStringLiteral("LBNamenstage"));
    LBNamenstage->setMinimumSize(200, 220);
    mitte->addWidget(LBNamenstage, 1);
    auto *knoepfe = new QVBoxLayout();
    BtnNeu = NeuerKnopf(this, QStringLiteral("BtnNeu"), QStringLiteral("Neu"));
    BtnAendern = NeuerKnopf(this, QStringLiteral("BtnAendern"), QStringLiteral("Ändern"));
    BtnLoeschen = NeuerKnopf(this, QStringLiteral("BtnLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton *b : {BtnNeu, BtnAendern, BtnLoeschen})
        knoepfe->addWidget(b);
    PnIndex = new TOrvPanel(this);
    PnIndex->setObjectName(QStringLiteral("PnIndex"));
    auto *index = new QVBoxLayout(PnIndex);
    index->addWidget(new QLabel(QStringLiteral("Reihenfolge ändern:"), PnIndex));
    auto *pfeile = new QHBoxLayout();
    BtnMoveTop = MoveKnopf(PnIndex, "BtnMoveTop", bkArrowTop, "An den Anfang verschieben",
                           "Verschiebt den markierten Vornamen\r\nan den Anfang der Liste");
    BtnMoveUp = MoveKnopf(PnIndex, "BtnMoveUp", bkArrowUp, "Eine Position höher",
                          "Verschiebt den markierten Vornamen\r\num eine Position höher");
    BtnMoveDown = MoveKnopf(PnIndex, "BtnMoveDown", bkArrowDown, "Eine Position tiefer",
                            "Verschiebt den markierten Vornamen\r\num eine Position tiefer");
    BtnMoveBottom = MoveKnopf(PnIndex, "BtnMoveBottom", bkArrowBottom, "An das Ende verschieben",
                              "Verschiebt den markierten Vornamen\r\nan das Ende der Liste");
    for (TImgSpeedBtn *b : {BtnMoveTop, BtnMoveUp, BtnMoveDown, BtnMoveBottom})
        pfeile->addWidget(b);
    index->addLayout(pfeile);
    knoepfe->addWidget(PnIndex);
    knoepfe->addStretch(1);
    mitte->addLayout(knoepfe);
    haupt->addLayout(mitte, 1);

    PnInfo = new TOrvPanel(this);
    PnInfo->setObjectName(QStringLiteral("PnInfo"));
    auto *info = new QVBoxLayout(PnInfo);
    auto *nameZeile = new QHBoxLayout();
    nameZeile->addWidget(new QLabel(QStringLiteral("Vorname:"), PnInfo));
    EdtName = new QLineEdit(PnInfo);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    nameZeile->addWidget(EdtName, 1);
    info->addLayout(nameZeile);
    auto *haken = new QHBoxLayout();
    CBWeiblich
        = NeuerHaken(PnInfo, QStringLiteral("CBWeiblich"), QStringLiteral("Weiblicher Vorname"));
    CBAnzeigen = NeuerHaken(PnInfo, QStringLiteral("CBAnzeigen"), QStringLiteral("Anzeigen"));
    haken->addWidget(CBWeiblich);
    haken->addWidget(CBAnzeigen);
    haken->addStretch(1);
    BtnOK = NeuerKnopf(PnInfo, QStringLiteral("BtnOK"), QStringLiteral("&Übernehmen"));
    BtnCancel = NeuerKnopf(PnInfo, QStringLiteral("BtnCancel"), QStringLiteral("&Verwerfen"));
    BtnOK->setDefault(true);
    haken->addWidget(BtnOK);
    haken->addWidget(BtnCancel);
    info->addLayout(haken);
    haupt->addWidget(PnInfo);

    auto *unten = new QHBoxLayout();
    unten->addStretch(1);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("&Hilfe"));
    BtnSchliessen = new TImgButton(this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    BtnSchliessen->SetKind(bkClose);
    BtnSchliessen->setText(QStringLiteral("Schließen"));
    unten->addWidget(BtnHilfe);
    unten->addWidget(BtnSchliessen);
    haupt->addLayout(unten);

    DlgNameDoppelt = NeueMeldung(this, "DlgNameDoppelt", QString(), mtWarning,
                                 {QStringLiteral("Den Namen "), QStringLiteral("\"%s\" "),
                                  QStringLiteral("gibt es an diesem Datum schon!"), QString(),
                                  QStringLiteral("Ändern Sie den Namen oder"),
                                  QStringLiteral("Kicken Sie auf \"Verwerfen\".")});
    DlgLoeschen
        = FrageLoeschen(this, {QStringLiteral("Soll der Name \"%s\" wirklich gelöscht werden?")});

    // FLaedt marks values set by the code itself. Without the test, Starte and TagSchritt would
    // set off further loads while they adjust day and month.
    IITag->OnChangeValue = [this](QObject *) {
        if (!FLaedt)
            TagSchritt();
    };
    connect(CBMonat, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLaedt)
            TagSchritt();
    });
    // In edit mode the fields hold what the user is typing, and Zeige would overwrite it with the
    // stored entry.
    LBNamenstage->OnChanged = [this](QObject *) {
        if (!FEditMode)
            Zeige();
    };
    // Goes through the button, whose click() does nothing while it is disabled, so a double click
    // obeys the same rules as the button.
    connect(LBNamenstage, &QListWidget::itemDoubleClicked, this, [this] { BtnAendern->click(); });
    BtnMoveTop->OnClick = [this](QObject *) {
        Verschiebe(0);
    };
    // The target may fall outside the list, such as -1 from the first row; Verschiebe clamps it
    // and ignores the call if no row is current.
    BtnMoveUp->OnClick = [this](QObject *) {
        Verschiebe(LBNamenstage->currentRow() - 1);
    };
    BtnMoveDown->OnClick = [this](QObject *) {
        Verschiebe(LBNamenstage->currentRow() + 1);
    };
    BtnMoveBottom->OnClick = [this](QObject *) {
        Verschiebe(LBNamenstage->count() - 1);
    };
    // FInfo keeps pointing to the entry selected before, so Uebernehmen has to go by FNeu to tell
    // a new name from a changed one.
    connect(BtnNeu, &QPushButton::clicked, this, [this] {
        if (FEditMode || DruckdateiGeladen())
            return;
        FNeu = true;
        EdtName->clear();
        CBWeiblich->setChecked(false);
        CBAnzeigen->setChecked(true);
        SetEditMode(true);
    });
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        if (FEditMode || !FInfo || DruckdateiGeladen())
            return;
        FNeu = false;
        SetEditMode(true);
    });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        if (!FEditMode)
            return;
        // Nothing was written to the entry while editing, so leaving edit mode and showing the
        // entry again is all it takes to discard the input.
        SetEditMode(false);
        Zeige();
    });
    connect(BtnSchliessen, &QPushButton::clicked, this, [this] {
        if (!FEditMode)
            accept();
    });
}

TDlgNamenstage::~TDlgNamenstage() = default;

TDlgNamenstage &TDlgNamenstage::Instanz(QWidget *Parent)
{
    // The QPointer turns null when Qt deletes the dialog along with its parent, and the next call
    // makes a new one. While the dialog exists, Parent is ignored.
    static QPointer<TDlgNamenstage> dialog;
    if (!dialog)
        dialog = new TDlgNamenstage(Parent);
    return *dialog;
}

bool TDlgNamenstage::Execute(QWidget *Parent)
{
    TDlgNamenstage &dialog = Instanz(Parent);
    dialog.Starte();
    ZeigeDatenDialog(dialog);
    return dialog.Beende();
}

void TDlgNamenstage::Starte()
{
    // Keeps the two setters from loading a day each; the TagSchritt call below loads January 1st
    // once.
    FLaedt = true;
    CBMonat->SetItemIndex(0);
    IITag->SetValue(1);
    FLaedt = false;
    FChanged = false;
    // Has to be cleared before TagSchritt, which would otherwise write an order from the previous
    // run into the entries its rows point to.
    FMoved = false;
    FEditMode = false;
    TagSchritt();
    // Comes after TagSchritt, because the state of the change and delete buttons depends on the
    // FInfo set there.
    SetEditMode(false);
}

bool TDlgNamenstage::Beende()
{
    // Comes before the test of FChanged, since saving a pending order sets it.
    SpeichereReihenfolge();
    if (FChanged) {
        try {
            Namenstage().Write();
        } catch (const Exception &fehler) {
            // A failed write is reported, but the result stays true, because the entries in memory
            // have been changed all the same.
            ZeigeFehler(this, fehler.Message());
        }
    }
    return FChanged;
}

void TDlgNamenstage::TagSchritt()
{
    // The list is the only place that knows a pending order, so it is saved before the rows of the
    // next day replace it.
    SpeichereReihenfolge();
    const int32_t monat = std::clamp(CBMonat->ItemIndex() + 1, 1, 12);
    // 2001 is not a leap year, so February ends at 28. Going from March 31st to April gives 30
    // here, and the day moves from 31 to 30.
    const int32_t tage = monat == 2 ? 28 : TageImMonat(uint16_t(monat), 2001);
    // The day kept from a longer month moves to the last day of this one, so that no names go
    // to a day the month lacks.
    FLaedt = true;
    if (IITag->Value() > tage)
        IITag->SetValue(tage);
    IITag->SetMax(tage);
    FLaedt = false;
    FMonat = uint16_t(monat);
    // FTag and FMonat name the day whose names are listed; Uebernehmen gives them to a new entry.
    FTag = uint16_t(std::clamp(IITag->Value(), 1, tage));
    TStrings namen;
    Namenstage().FillStrings(namen, FTag, FMonat);
    {
        // The blocker stops Qt signals, and the callback member is moved aside as well, so that
        // Zeige does not run on a half-filled list. It has to be put back before the block ends,
        // or selecting a row would show nothing.
        const QSignalBlocker stumm(LBNamenstage);
        auto nachricht = std::move(LBNamenstage->OnChanged);
        LBNamenstage->clear();
        for (int32_t i = 0; i < namen.Count(); ++i)
            LBNamenstage->AddItem(namen.Strings(i), namen.Objects(i));
        LBNamenstage->setCurrentRow(-1);
        LBNamenstage->OnChanged = std::move(nachricht);
    }
    FMoved = false;
    Zeige();
}

void TDlgNamenstage::SpeichereReihenfolge()
{
    // Without a move the entries stay untouched and FChanged is not set, so merely browsing
    // through days does not cause a write.
    if (!FMoved)
        return;
    for (int32_t i = 0; i < LBNamenstage->count(); ++i)
        static_cast<TNamenstag *>(LBNamenstage->ItemData(i))->FIndex = i;
    // With the rows Anna, Berta, Clara and Clara moved to the top, the loop has set Clara 0, Anna
    // 1 and Berta 2; the collection is then sorted by these new indices.
    Namenstage().SortIndex();
    FMoved = false;
    FChanged = true;
}

void TDlgNamenstage::SetzeMoveKnoepfe()
{
    const int32_t zeile = LBNamenstage->currentRow();
    // The first row cannot go up and the last cannot go down, so with a single name all four
    // buttons are off.
    const bool an = zeile >= 0 && !FEditMode && !DruckdateiGeladen();
    BtnMoveTop->setEnabled(an && zeile > 0);
    BtnMoveUp->setEnabled(an && zeile > 0);
    BtnMoveDown->setEnabled(an && zeile < LBNamenstage->count() - 1);
    BtnMoveBottom->setEnabled(an && zeile < LBNamenstage->count() - 1);
}

void TDlgNamenstage::Verschiebe(int32_t Ziel)
{
    const int32_t zeile = LBNamenstage->currentRow();
    if (zeile < 0 || FEditMode || DruckdateiGeladen())
        return;
    Ziel = std::clamp(Ziel, 0, LBNamenstage->count() - 1);
    if (Ziel == zeile)
        return;
    {
        // Taking the item out shifts the current row for a moment, and without the blocker the
        // fields would follow to a neighbour. Zeige below shows the result once.
        const QSignalBlocker stumm(LBNamenstage);
        QListWidgetItem *item = LBNamenstage->takeItem(zeile);
        // Ziel counts rows after the removal: row 1 moved to 2 ends up behind the former row 2.
        // The same item goes back in, so it keeps its entry.
        LBNamenstage->insertItem(Ziel, item);
        LBNamenstage->setCurrentRow(Ziel);
    }
    FMoved = true;
    Zeige();
}

void TDlgNamenstage::Zeige()
{
    // FInfo is a borrowed pointer that follows the current row, so this has to run after each
    // change of selection or content.
    FInfo = static_cast<TNamenstag *>(LBNamenstage->Data());
    if (FInfo) {
        EdtName->setText(FInfo->FName);
        CBWeiblich->setChecked(FInfo->FWeiblich);
        CBAnzeigen->setChecked(FInfo->FAnzeigen);
    } else {
        EdtName->clear();
        CBWeiblich->setChecked(false);
        CBAnzeigen->setChecked(false);
    }
    const bool an = FInfo && !FEditMode && !DruckdateiGeladen();
    BtnAendern->setEnabled(an);
    BtnLoeschen->setEnabled(an);
    SetzeMoveKnoepfe();
}

void TDlgNamenstage::SetEditMode(bool An)
{
    FEditMode = An;
    const bool druck = DruckdateiGeladen();
    // Fields and list are enabled in turn. With date and list locked, FInfo, FTag, FMonat and the
    // current row still fit the input when Uebernehmen reads them.
    PnInfo->SetEnabled(An);
    PnDatum->SetEnabled(!An);
    LBNamenstage->setEnabled(!An);
    PnIndex->SetEnabled(!An && !druck);
    BtnSchliessen->setEnabled(!An);
    BtnNeu->setEnabled(!An && !druck);
    BtnAendern->setEnabled(!An && FInfo && !druck);
    BtnLoeschen->setEnabled(!An && FInfo && !druck);
    SetzeMoveKnoepfe();
    if (An)
        EdtName->setFocus();
}

void TDlgNamenstage::Uebernehmen()
{
    if (!FEditMode)
        return;
    const QString name = EdtName->text().trimmed();
    for (int32_t i = 0; i < LBNamenstage->count(); ++i) {
        if (LBNamenstage->ItemText(i).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Names are compared without regard to case, but a changed entry may match its own row, so
        // "anna" can become "Anna". For a new name any match is a duplicate, and edit mode stays
        // on for a correction.
        if (FNeu || i != LBNamenstage->currentRow()) {
            DlgNameDoppelt->ExecuteParams({name});
            EdtName->setFocus();
            return;
        }
    }
    // Leaves the input fields as they are, so they can still be read below; Zeige, which refills
    // them, has to wait until the end.
    SetEditMode(false);
    TNamenstag *info = FInfo;
    if (FNeu) {
        // The day's indices are made its positions first, so the new name's is its own.
        FMoved = FMoved || LBNamenstage->count() > 0;
        // Two names get the indices 0 and 1, and the new one gets 2. Had they held 0 and 2 from
        // before, the count of 2 would collide.
        SpeichereReihenfolge();
        info = new TNamenstag;
        info->FTag = FTag;
        info->FMonat = FMonat;
        info->FIndex = LBNamenstage->count();
    }
    if (!info)
        return;
    info->FName = name;
    info->FWeiblich = CBWeiblich->isChecked();
    info->FAnzeigen = CBAnzeigen->isChecked();
    if (FNeu) {
        // The entry is handed over with its fields already filled. Nothing in this class deletes
        // it afterwards; removal goes through Namenstage().Delete.
        Namenstage().Add(info);
        const QSignalBlocker stumm(LBNamenstage);
        LBNamenstage->AddItem(name, info);
        LBNamenstage->setCurrentRow(LBNamenstage->count() - 1);
    } else if (QListWidgetItem *item = LBNamenstage->currentItem()) {
        item->setText(name);
    }
    FNeu = false;
    FChanged = true;
    Zeige();
}

void TDlgNamenstage::Loeschen()
{
    if (FEditMode || !FInfo || DruckdateiGeladen())
        return;
    if (DlgLoeschen->ExecuteParams({FInfo->FName}) != mrYes)
        return;
    {
        const QSignalBlocker stumm(LBNamenstage);
        // takeItem passes ownership of the row to the caller, hence the delete. The row goes
        // before its entry, so that no row is left pointing to a deleted name and
        // SpeichereReihenfolge below meets only living entries.
        delete LBNamenstage->takeItem(LBNamenstage->currentRow());
        LBNamenstage->setCurrentRow(-1);
    }
    Namenstage().Delete(FInfo);
    FInfo = nullptr;
    // The remaining names take their positions as indices: a name added later then gets an
    // index no other name of the day holds.
    FMoved = true;
    SpeichereReihenfolge();
    FChanged = true;
    Zeige();
}

void TDlgNamenstage::closeEvent(QCloseEvent *Event)
{
    // The button is disabled exactly while a name is being edited, so closing by the window frame
    // is refused as well until the input is accepted or discarded.
    if (!BtnSchliessen->isEnabled()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void TDlgNamenstage::reject()
{
    // Escape ends up here and, while editing, discards the input instead of closing. Otherwise the
    // dialog closes, and earlier changes are still written, since Execute runs Beende whatever the
    // dialog's result.
    if (FEditMode) {
        BtnCancel->click();
        return;
    }
    QDialog::reject();
}

} // namespace opv
