/*
 * Edits the guide lines of one page in a modal dialog that works directly on the page's own line
 * set, so changes take effect while it is open. Execute runs the dialog and then either records an
 * undo entry from the clone taken in the constructor or copies that clone back. SetzeBearbeiten
 * switches between two exclusive states: the list, general settings and closing buttons on one
 * side, a single line under edit on the other. A line edit has its own, smaller rollback through
 * FOldLinie, ended by LinieUebernehmen or LinieVerwerfen. FUpdating and FLineUpdating keep
 * controls filled by code from being mistaken for user input.
 */
#include "dialogs/editor/FuehrungslinienDlg.h"

#include "base/Basics.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "dialogs/editor/EditorDlgBausteine.h"
#include "document/EditorState.h"
#include "document/Hilfslinien.h"
#include "document/LayoutBasis.h"
#include "editing/UndoRedoStuff.h"
#include "props/FrameHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace opv {

// Empty unless someone sets it. Execute then calls it in place of exec() and takes its return
// value as the dialog's result.
std::function<int(TDlgFuehrungslinien &Dialog)> TDlgFuehrungslinien::ShowModalHook;

namespace {

// The fixed size keeps the three colour boxes aligned in their grid column, and a click on the
// box's button goes to AskFrameColor.
TOrvColorBox *FarbBox(QWidget *Parent, const char *Name)
{
    auto *box = new TOrvColorBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setFixedSize(85, 28);
    box->OnBtnClick = AskFrameColor;
    return box;
}

QCheckBox *Haken(QWidget *Parent, const char *Name, const QString &Text)
{
    auto *haken = new QCheckBox(Text, Parent);
    haken->setObjectName(QString::fromLatin1(Name));
    return haken;
}

// A label for a value that can't be edited here. The minimum width keeps its column from
// collapsing while no line is shown and the text is empty.
QLabel *Wert(QWidget *Parent, const char *Name)
{
    auto *label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setMinimumWidth(60);
    return label;
}

// Turns tenths of a millimetre into mm text with two decimals: 1255 becomes 125.5 and is shown
// with the decimals .50.
QString Mm(float Zehntel)
{
    return FormatValues(QStringLiteral("%.02f"), {double(Zehntel) / 10});
}

} // namespace

// The clone for the rollback is taken in the initializer list, before a control exists that could
// write to the lines. Linien must outlive the dialog, as its address is kept.
TDlgFuehrungslinien::TDlgFuehrungslinien(TFuehrungslinien &Linien,
                                         float SeitenBreite,
                                         float SeitenHoehe,
                                         QWidget *Parent)
    : QDialog(Parent)
    , DlgLoeschen(this)
    , DlgVerwerfen(this)
    , MsgRangeError(this)
    , FAktFLinien(&Linien)
    , FOldFLinien(Linien.Clone())
    , FSeitenBreite(SeitenBreite)
    , FSeitenHoehe(SeitenHoehe)
{
    setObjectName(QStringLiteral("DlgFuehrungslinien"));
    setWindowTitle(QStringLiteral("Führungslinien bearbeiten:"));
    setProperty("HelpContext", 112);
    // Set up before BaueFormular, which hands this message to the number fields.
    RichteBereichsMeldungEin(MsgRangeError);
    DlgLoeschen.Title = QStringLiteral("Löschen?");
    DlgLoeschen.DialogType = mtConfirmation;
    DlgLoeschen.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    // The placeholder is filled with the name of the line by ExecuteParams in LinieLoeschen.
    DlgLoeschen.Info = {QStringLiteral("Soll dieFührungslinie"), QStringLiteral("\"%s\""),
                        QStringLiteral("wirklich gelöscht werden?")};
    DlgVerwerfen.Title = QStringLiteral("Änderungen verwerfen?");
    DlgVerwerfen.DialogType = mtConfirmation;
    DlgVerwerfen.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    DlgVerwerfen.Info = {QStringLiteral("Wollen Sie alle Änderungen wirklich verwerfen?")};
    BaueFormular();

    // Without the flag, filling the capture distance and the check boxes would run their handlers,
    // and the dialog would count as changed before the user has done anything.
    FUpdating = true;
    LadeAllgemein();
    FUpdating = false;
    // The page size comes in tenths, the fields show mm: a width of 2100 gives a limit of 210.
    // This is done before ZeigeLinie loads a pivot, and since FAktLinie is still null, a change
    // reported by SetMax would be ignored.
    FIDrehPosX->SetMax(SeitenBreite / 10.0);
    FIDrehPosY->SetMax(SeitenHoehe / 10.0);
    FuelleListe();
    // Starts with the line that is already the active one of the page; null is allowed and shows
    // an empty line group.
    ZeigeLinie(FAktFLinien->AktLinie());
    // Comes last because it reads FAktLinie to decide which line buttons are on.
    SetzeBearbeiten(false);
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// declared; deleting them needs the full types.
TDlgFuehrungslinien::~TDlgFuehrungslinien() = default;

// Creates the widgets first and attaches the handlers after that, since a handler may reach
// controls from another group. The list with its buttons stands on the left; the general settings,
// the selected line and the closing buttons stand on the right.
void TDlgFuehrungslinien::BaueFormular()
{
    auto *haupt = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    LabLinien = new QLabel(QStringLiteral("Vorhandene Führungslinien:"), this);
    LabLinien->setObjectName(QStringLiteral("LabLinien"));
    LBLinien = new QListWidget(this);
    LBLinien->setObjectName(QStringLiteral("LBLinien"));
    LBLinien->setMinimumWidth(230);
    links->addWidget(LabLinien);
    links->addWidget(LBLinien, 1);
    // The three line buttons share a panel so that SetzeBearbeiten can switch them off together
    // through their parent.
    PnLineButtons = new QWidget(this);
    PnLineButtons->setObjectName(QStringLiteral("PnLineButtons"));
    auto *zeilenKnoepfe = new QVBoxLayout(PnLineButtons);
    zeilenKnoepfe->setContentsMargins(0, 0, 0, 0);
    BtnLinieNeu = DlgKnopf(PnLineButtons, "BtnLinieNeu", bkCustom, QStringLiteral("Neue Linie"));
    BtnLinieBearb
        = DlgKnopf(PnLineButtons, "BtnLinieBearb", bkCustom, QStringLiteral("Linie bearbeiten"));
    BtnLinieLoeschen
        = DlgKnopf(PnLineButtons, "BtnLinieLoeschen", bkCustom, QStringLiteral("Linie löschen"));
    for (TImgButton *knopf : {BtnLinieNeu, BtnLinieBearb, BtnLinieLoeschen})
        zeilenKnoepfe->addWidget(knopf);
    links->addWidget(PnLineButtons);
    haupt->addLayout(links);

    auto *rechts = new QVBoxLayout;
    GBAllgemein = new QGroupBox(QStringLiteral("Allgemeine Angaben:"), this);
    GBAllgemein->setObjectName(QStringLiteral("GBAllgemein"));
    auto *a = new QGridLayout(GBAllgemein);
    CBFarbe = FarbBox(GBAllgemein, "CBFarbe");
    CBAktFarbe = FarbBox(GBAllgemein, "CBAktFarbe");
    CBBerFarbe = FarbBox(GBAllgemein, "CBBerFarbe");
    a->addWidget(new QLabel(QStringLiteral("Normale Linienfarbe:"), GBAllgemein), 0, 0);
    a->addWidget(CBFarbe, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Ausgewählte Linie:"), GBAllgemein), 1, 0);
    a->addWidget(CBAktFarbe, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("Berührte Linie:"), GBAllgemein), 2, 0);
    a->addWidget(CBBerFarbe, 2, 1);
    // Entered as 0 to 10 mm and stored in tenths, so FFangDelta runs from 0 to 100.
    FIFangDelta = MmFeld(GBAllgemein, "FIFangDelta", 0, 10, 1, MsgRangeError);
    a->addWidget(new QLabel(QStringLiteral("Abstand, ab der die Führungslinien ein Objekt "
                                           "\"einfangen\":"),
                            GBAllgemein),
                 3, 0, 1, 3);
    auto *fang = new QHBoxLayout;
    fang->addWidget(FIFangDelta);
    fang->addWidget(new QLabel(QStringLiteral("mm"), GBAllgemein));
    fang->addStretch();
    a->addLayout(fang, 4, 0, 1, 3);
    CBEinfangen = Haken(GBAllgemein, "CBEinfangen", QStringLiteral("Objekte \"einfangen\""));
    CBObjRastPunkt
        = Haken(GBAllgemein, "CBObjRastPunkt",
                QStringLiteral("Einrastpunkte der Objekte beim \"Einfangen\" verwenden"));
    CBSichtbar = Haken(GBAllgemein, "CBSichtbar", QStringLiteral("Führungslinien anzeigen"));
    a->addWidget(CBEinfangen, 5, 0, 1, 3);
    a->addWidget(CBObjRastPunkt, 6, 0, 1, 3);
    a->addWidget(CBSichtbar, 7, 0, 1, 3);
    rechts->addWidget(GBAllgemein);

    GBLinie = new QGroupBox(QStringLiteral("Ausgewählte Führungslinie:"), this);
    GBLinie->setObjectName(QStringLiteral("GBLinie"));
    auto *l = new QGridLayout(GBLinie);
    l->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), GBLinie), 0, 0);
    TxtBezeichnung = Wert(GBLinie, "TxtBezeichnung");
    l->addWidget(TxtBezeichnung, 0, 1, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Horizontal"), GBLinie), 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Vertikal"), GBLinie), 1, 2);
    // The limit of 1000 mm is provisional; the constructor replaces it with the size of the page.
    FIDrehPosX = MmFeld(GBLinie, "FIDrehPosX", 0, 1000, 1, MsgRangeError);
    FIDrehPosY = MmFeld(GBLinie, "FIDrehPosY", 0, 1000, 1, MsgRangeError);
    l->addWidget(new QLabel(QStringLiteral("Drehpunkt:"), GBLinie), 2, 0);
    l->addWidget(FIDrehPosX, 2, 1);
    l->addWidget(FIDrehPosY, 2, 2);
    l->addWidget(new QLabel(QStringLiteral("mm"), GBLinie), 2, 3);
    TxtStartX = Wert(GBLinie, "TxtStartX");
    TxtStartY = Wert(GBLinie, "TxtStartY");
    TxtEndeX = Wert(GBLinie, "TxtEndeX");
    TxtEndeY = Wert(GBLinie, "TxtEndeY");
    l->addWidget(new QLabel(QStringLiteral("Linienanfang:"), GBLinie), 3, 0);
    l->addWidget(TxtStartX, 3, 1);
    l->addWidget(TxtStartY, 3, 2);
    l->addWidget(new QLabel(QStringLiteral("Linienende:"), GBLinie), 4, 0);
    l->addWidget(TxtEndeX, 4, 1);
    l->addWidget(TxtEndeY, 4, 2);
    // A range of 180 degrees covers each direction a line can take, because a line turned by 180
    // degrees looks the same: 150 degrees is entered as -30. Both 0 and 90, used by the two
    // buttons beside it, lie well inside.
    FIDrehung = MmFeld(GBLinie, "FIDrehung", -45, 135, 1, MsgRangeError);
    l->addWidget(new QLabel(QStringLiteral("Drehung in °:"), GBLinie), 5, 0);
    l->addWidget(FIDrehung, 5, 1);
    BtnHorizontal = DlgKnopf(GBLinie, "BtnHorizontal", bkCustom, QStringLiteral("Horizontal"));
    BtnVertikal = DlgKnopf(GBLinie, "BtnVertikal", bkCustom, QStringLiteral("Vertikal"));
    l->addWidget(BtnHorizontal, 5, 2);
    l->addWidget(BtnVertikal, 5, 3);
    CBLinieSichtbar = Haken(GBLinie, "CBLinieSichtbar", QStringLiteral("Sichtbar"));
    CBLinieEinfangen = Haken(GBLinie, "CBLinieEinfangen", QStringLiteral("Fängt Objekte ein"));
    l->addWidget(CBLinieSichtbar, 6, 0, 1, 2);
    l->addWidget(CBLinieEinfangen, 6, 2, 1, 2);
    BtnLineYes = DlgKnopf(GBLinie, "BtnLineYes", bkOK, QStringLiteral("Übernehmen"));
    BtnLineNo = DlgKnopf(GBLinie, "BtnLineNo", bkCancel, QStringLiteral("Verwerfen"));
    auto *linienKnoepfe = new QHBoxLayout;
    linienKnoepfe->addStretch();
    linienKnoepfe->addWidget(BtnLineYes);
    linienKnoepfe->addWidget(BtnLineNo);
    l->addLayout(linienKnoepfe, 7, 0, 1, 5);
    rechts->addWidget(GBLinie);

    // The enabled state of this panel also serves as a lock: DarfSchliessen refuses to close while
    // it is off.
    PnButtons = new QWidget(this);
    PnButtons->setObjectName(QStringLiteral("PnButtons"));
    auto *knoepfe = new QHBoxLayout(PnButtons);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    knoepfe->addStretch();
    BtnUebernehmen = DlgKnopf(PnButtons, "BtnUebernehmen", bkOK, QStringLiteral("Übernehmen"));
    // Stays off until AllgemeinGeaendert reports a first change.
    BtnUebernehmen->setEnabled(false);
    BtnVerwerfen = DlgKnopf(PnButtons, "BtnVerwerfen", bkCancel, QStringLiteral("Verwerfen"));
    BtnHilfe = DlgKnopf(PnButtons, "BtnHilfe", bkHelp, QStringLiteral("Hilfe"));
    knoepfe->addWidget(BtnUebernehmen);
    knoepfe->addWidget(BtnVerwerfen);
    knoepfe->addWidget(BtnHilfe);
    rechts->addWidget(PnButtons);
    haupt->addLayout(rechts);

    // ---- what the controls do ----
    connect(LBLinien, &QListWidget::currentRowChanged, this, [this](int Reihe) {
        // FuelleListe and ZeigeLinie move the selection themselves with FUpdating set; without
        // this check ZeigeLinie would be entered again from its own setCurrentRow. The row is -1
        // when nothing is selected.
        if (FUpdating || Reihe < 0)
            return;
        // The line is found by the ID stored in the entry, so the handler doesn't depend on list
        // rows matching the order of the lines.
        ZeigeLinie(FAktFLinien->FindLine(LBLinien->item(Reihe)->data(Qt::UserRole).toInt()));
    });
    // Same effect as the edit button, but a running edit isn't started a second time, which would
    // replace the copy in FOldLinie with half-edited values.
    connect(LBLinien, &QListWidget::itemDoubleClicked, this, [this] {
        if (FAktLinie && !LinieBearbeiten())
            LinieBearbeitenStart();
    });
    CBFarbe->OnChanged = [this](QObject *) {
        FAktFLinien->SetFarbe(CBFarbe->GPColor());
        AllgemeinGeaendert(true);
    };
    CBAktFarbe->OnChanged = [this](QObject *) {
        FAktFLinien->SetAktFarbe(CBAktFarbe->GPColor());
        AllgemeinGeaendert(true);
    };
    CBBerFarbe->OnChanged = [this](QObject *) {
        FAktFLinien->SetBerFarbe(CBBerFarbe->GPColor());
        AllgemeinGeaendert(true);
    };
    // Every change of the capture distance counts, typed or stepped, not only a click on it.
    FIFangDelta->OnChangeValue = [this](QObject *) {
        if (FUpdating)
            return;
        // The distance is stored before UpdatePosition runs over the lines with their present
        // rectangle, so that whatever is derived there sees the new value.
        FAktFLinien->FFangDelta = InZehntel(FIFangDelta->Value());
        FAktFLinien->UpdatePosition(FAktFLinien->OutRect());
        AllgemeinGeaendert(false);
    };
    connect(CBEinfangen, &QCheckBox::toggled, this, [this](bool An) {
        if (FUpdating)
            return;
        // Capturing changes how objects behave and not how the lines look, so no redraw is
        // requested.
        FAktFLinien->FEinfangen = An;
        AllgemeinGeaendert(false);
    });
    connect(CBObjRastPunkt, &QCheckBox::toggled, this, [this](bool An) {
        if (FUpdating)
            return;
        FAktFLinien->FObjRastPunkt = An;
        AllgemeinGeaendert(false);
    });
    connect(CBSichtbar, &QCheckBox::toggled, this, [this](bool An) {
        if (FUpdating)
            return;
        // Showing or hiding the lines does change the picture, hence the redraw.
        FAktFLinien->SetSichtbar(An);
        AllgemeinGeaendert(true);
    });

    // Writes straight into the page's line. LinieGeaendert then refills this same field through
    // ZeigeLinienWerte, and the FLineUpdating check breaks that loop.
    FIDrehPosX->OnChangeValue = [this](QObject *) {
        if (FLineUpdating || !FAktLinie)
            return;
        FAktLinie->SetDrehPosX(InZehntel(FIDrehPosX->Value()));
        LinieGeaendert();
    };
    FIDrehPosY->OnChangeValue = [this](QObject *) {
        if (FLineUpdating || !FAktLinie)
            return;
        FAktLinie->SetDrehPosY(InZehntel(FIDrehPosY->Value()));
        LinieGeaendert();
    };
    FIDrehung->OnChangeValue = [this](QObject *) {
        if (FLineUpdating || !FAktLinie)
            return;
        // The angle is passed on in degrees; the conversion to tenths applies to lengths alone.
        FAktLinie->SetDrehung(float(FIDrehung->Value()));
        LinieGeaendert();
    };
    // Sets the angle on the line and not in the field; LinieGeaendert brings FIDrehung up to date
    // afterwards.
    BtnHorizontal->OnClick = [this](QObject *) {
        if (!FAktLinie)
            return;
        FAktLinie->SetDrehung(0);
        LinieGeaendert();
    };
    BtnVertikal->OnClick = [this](QObject *) {
        if (!FAktLinie)
            return;
        FAktLinie->SetDrehung(90);
        LinieGeaendert();
    };
    connect(CBLinieSichtbar, &QCheckBox::toggled, this, [this](bool An) {
        if (FLineUpdating || !FAktLinie)
            return;
        // Visibility doesn't move the line, so this skips LinieGeaendert and its recalculation and
        // just enables the button and redraws.
        FAktLinie->FSichtbar = An;
        FLineChanged = true;
        BtnLineYes->setEnabled(true);
        Repaint();
    });
    connect(CBLinieEinfangen, &QCheckBox::toggled, this, [this](bool An) {
        if (FLineUpdating || !FAktLinie)
            return;
        // As above, but without a redraw, since capturing isn't visible.
        FAktLinie->FEinfangen = An;
        FLineChanged = true;
        BtnLineYes->setEnabled(true);
    });
    BtnLineYes->OnClick = [this](QObject *) {
        LinieUebernehmen();
    };
    BtnLineNo->OnClick = [this](QObject *) {
        LinieVerwerfen();
    };
    BtnLinieNeu->OnClick = [this](QObject *) {
        NeueLinie();
    };
    BtnLinieBearb->OnClick = [this](QObject *) {
        LinieBearbeitenStart();
    };
    BtnLinieLoeschen->OnClick = [this](QObject *) {
        LinieLoeschen();
    };
    // Accepting passes DarfSchliessen without a question, though it is still refused while a line
    // is being edited.
    BtnUebernehmen->OnClick = [this](QObject *) {
        if (DarfSchliessen(mrYes))
            done(mrYes);
    };
    BtnVerwerfen->OnClick = [this](QObject *) {
        if (DarfSchliessen(mrNo))
            done(mrNo);
    };
}

// Lengths go from tenths to mm, so an FFangDelta of 25 is shown as 2.5. The caller has to set
// FUpdating, or the handlers of the distance and the check boxes would take the filling for input.
void TDlgFuehrungslinien::LadeAllgemein()
{
    CBFarbe->SetGPColor(FAktFLinien->FFarbe);
    CBAktFarbe->SetGPColor(FAktFLinien->FAktFarbe);
    CBBerFarbe->SetGPColor(FAktFLinien->FBerFarbe);
    FIFangDelta->SetValue(FAktFLinien->FFangDelta / 10.0);
    CBEinfangen->setChecked(FAktFLinien->FEinfangen);
    CBObjRastPunkt->setChecked(FAktFLinien->FObjRastPunkt);
    CBSichtbar->setChecked(FAktFLinien->FSichtbar);
}

// Rebuilds the list from the page's lines and leaves the selection open; its callers follow up
// with ZeigeLinie, which selects the right row again.
void TDlgFuehrungslinien::FuelleListe()
{
    // The earlier value is put back at the end instead of false, so a caller that has already set
    // the guard doesn't lose it.
    const bool vorher = FUpdating;
    FUpdating = true;
    LBLinien->clear();
    for (int32_t i = 0; i < FAktFLinien->Count(); ++i) {
        const TFuehrungslinie *linie = FAktFLinien->GetLinie(i);
        // Passing the list to the constructor appends the entry and makes the list its owner.
        auto *eintrag = new QListWidgetItem(linie->GetName(), LBLinien);
        eintrag->setData(Qt::UserRole, linie->ID());
    }
    FUpdating = vorher;
}

// Makes one line the current one everywhere at once: in the dialog, in the page's line set, in the
// list and in the value fields. Null means that no line is selected, and each of these places is
// cleared accordingly.
void TDlgFuehrungslinien::ZeigeLinie(TFuehrungslinie *Linie)
{
    FAktLinie = Linie;
    if (Linie)
        FAktFLinien->ActivateLine(Linie->ID());
    else
        FAktFLinien->ClearAktLinie();
    const bool vorher = FUpdating;
    FUpdating = true;
    // Selects the row by ID. FUpdating is set meanwhile, so the resulting currentRowChanged
    // doesn't lead back here.
    for (int i = 0; i < LBLinien->count(); ++i)
        if (Linie && LBLinien->item(i)->data(Qt::UserRole).toInt() == Linie->ID())
            LBLinien->setCurrentRow(i);
    if (!Linie)
        LBLinien->setCurrentRow(-1);
    FUpdating = vorher;
    ZeigeLinienWerte();
    BtnLinieBearb->setEnabled(Linie != nullptr);
    BtnLinieLoeschen->setEnabled(Linie != nullptr);
    Repaint();
}

// Shows the current line's values, or empty texts and unchecked boxes without one. It is run after
// a change of the selection and after each change of the line's geometry, because start and end
// points follow from pivot and angle.
void TDlgFuehrungslinien::ZeigeLinienWerte()
{
    FLineUpdating = true;
    if (FAktLinie) {
        TxtBezeichnung->setText(FAktLinie->GetName());
        FIDrehPosX->SetValue(FAktLinie->DrehPosX() / 10.0);
        FIDrehPosY->SetValue(FAktLinie->DrehPosY() / 10.0);
        FIDrehung->SetValue(FAktLinie->Drehung());
        TxtStartX->setText(Mm(FAktLinie->Start().X));
        TxtStartY->setText(Mm(FAktLinie->Start().Y));
        TxtEndeX->setText(Mm(FAktLinie->Ende().X));
        TxtEndeY->setText(Mm(FAktLinie->Ende().Y));
        // This sets the state of the boxes themselves. They still can't be used until GBLinie is
        // enabled too, as Qt keeps the children of a disabled widget disabled.
        CBLinieSichtbar->setEnabled(true);
        CBLinieEinfangen->setEnabled(true);
        CBLinieSichtbar->setChecked(FAktLinie->FSichtbar);
        CBLinieEinfangen->setChecked(FAktLinie->FEinfangen);
    } else {
        for (QLabel *text : {TxtBezeichnung, TxtStartX, TxtStartY, TxtEndeX, TxtEndeY})
            text->clear();
        CBLinieSichtbar->setChecked(false);
        CBLinieEinfangen->setChecked(false);
        CBLinieSichtbar->setEnabled(false);
        CBLinieEinfangen->setEnabled(false);
    }
    // Cleared outright and not restored to an earlier value, so this method mustn't be called from
    // within another section guarded by FLineUpdating.
    FLineUpdating = false;
}

// The editing state has no flag of its own; it is read from the line group. Code that enables or
// disables GBLinie therefore changes the mode as well.
bool TDlgFuehrungslinien::LinieBearbeiten() const
{
    return GBLinie->isEnabled();
}

// Switches between choosing a line and editing it. The two sides are enabled in opposition, so
// during an edit the line can't be changed in the list, deleted or left by closing the dialog.
void TDlgFuehrungslinien::SetzeBearbeiten(bool An)
{
    for (QWidget *teil : {static_cast<QWidget *>(GBAllgemein), static_cast<QWidget *>(LBLinien),
                          static_cast<QWidget *>(LabLinien), PnLineButtons, PnButtons})
        teil->setEnabled(!An);
    GBLinie->setEnabled(An);
    FLineChanged = false;
    BtnLineYes->setEnabled(false);
    if (An)
        PruefeWinkelKnoepfe();
    // The panel has just been switched on as a whole, but editing and deleting still need a
    // selected line.
    if (!An) {
        BtnLinieBearb->setEnabled(FAktLinie != nullptr);
        BtnLinieLoeschen->setEnabled(FAktLinie != nullptr);
    }
}

// Offers the directions the line doesn't have yet; a horizontal line leaves just the vertical
// button on. Without a line both are off.
void TDlgFuehrungslinien::PruefeWinkelKnoepfe()
{
    BtnHorizontal->setEnabled(FAktLinie && !FAktLinie->IstHorizontal());
    BtnVertikal->setEnabled(FAktLinie && !FAktLinie->IstVertikal());
}

// Follows a change of pivot or angle; the callers have checked that FAktLinie is set.
// UpdatePosition must come first, since ZeigeLinienWerte reads the start and end points. FChanged
// is left alone because LinieVerwerfen can still take the edit back.
void TDlgFuehrungslinien::LinieGeaendert()
{
    FAktLinie->UpdatePosition(FAktFLinien->OutRect());
    ZeigeLinienWerte();
    FLineChanged = true;
    BtnLineYes->setEnabled(true);
    PruefeWinkelKnoepfe();
    Repaint();
}

// Records that the page's lines differ from the state on opening. From here on cancelling asks
// first, and Execute copies the old state back if the user confirms.
void TDlgFuehrungslinien::AllgemeinGeaendert(bool NeuZeichnen)
{
    FChanged = true;
    BtnUebernehmen->setEnabled(true);
    if (NeuZeichnen)
        Repaint();
}

// Adds a line and goes straight into editing it. The line belongs to the page's set from the
// start, so discarding has to delete it again.
void TDlgFuehrungslinien::NeueLinie()
{
    float drehung = 0;
    float x = 0;
    float y = 0;
    if (FAktLinie) {
        drehung = FAktLinie->Drehung();
        // The new line takes the angle of the current one and is moved by 1 mm so that it doesn't
        // cover it. From a pivot of 500/300, a horizontal line gives 500/310, a vertical one
        // 510/300 and a slanted one 510/310.
        x = FAktLinie->DrehPosX() + (FAktLinie->IstHorizontal() ? 0.0f : 10.0f);
        y = FAktLinie->DrehPosY() + (FAktLinie->IstVertikal() ? 0.0f : 10.0f);
        // Here the copy serves just for its ID, by which LinieVerwerfen finds the line that was
        // selected before.
        FOldLinie = FAktLinie->Clone();
    } else {
        // With no line to start from, the new one goes through a centre: that of the current area
        // if there is one, else that of the lines' rectangle, else that of the page when the
        // rectangle is empty. A page of 2100 by 2970 gives 1050/1485.
        TGPRectF mitte = FAktFLinien->OutRect();
        if (const TLayoutBereich *bereich = AktBereich())
            mitte = bereich->GetOuterRect();
        else if (mitte.Width <= 0 || mitte.Height <= 0)
            mitte = TGPRectF {0, 0, FSeitenBreite, FSeitenHoehe};
        x = mitte.X + mitte.Width / 2;
        y = mitte.Y + mitte.Height / 2;
        FOldLinie.reset();
    }
    TFuehrungslinie *linie = FAktFLinien->NeueLinie(drehung, x, y);
    linie->CreateRgnCatch(FAktFLinien->OutRect(), FAktFLinien->FFangDelta);
    // Tells LinieVerwerfen to delete the line instead of restoring it.
    FNeueLinie = true;
    FuelleListe();
    // Shown before the mode is switched, because SetzeBearbeiten sets the two angle buttons by
    // FAktLinie.
    ZeigeLinie(linie);
    SetzeBearbeiten(true);
}

void TDlgFuehrungslinien::LinieBearbeitenStart()
{
    if (!FAktLinie)
        return;
    // The full copy is taken before the controls are released, so that LinieVerwerfen can bring
    // back the values from before the edit.
    FOldLinie = FAktLinie->Clone();
    FNeueLinie = false;
    SetzeBearbeiten(true);
}

// The edits are already in the line, so accepting means ending the mode, renewing the capture
// region for the final position and dropping the copy.
void TDlgFuehrungslinien::LinieUebernehmen()
{
    TFuehrungslinie *linie = FAktLinie;
    const bool neu = FNeueLinie;
    SetzeBearbeiten(false);
    FNeueLinie = false;
    if (linie)
        linie->CreateRgnCatch(FAktFLinien->OutRect(), FAktFLinien->FFangDelta);
    FuelleListe();
    ZeigeLinie(linie);
    // A new visible line would stay unseen while the display of the lines is switched off, so it
    // is switched on. FUpdating is not set here, so the handler of the check box runs and passes
    // the value on to the lines.
    if (neu && linie && linie->FSichtbar && !CBSichtbar->isChecked())
        CBSichtbar->setChecked(true);
    FOldLinie.reset();
    // Only now does the edit count as a change of the page.
    AllgemeinGeaendert(true);
}

// Takes back one line edit and leaves earlier changes made in the dialog, and FChanged with them,
// as they are.
void TDlgFuehrungslinien::LinieVerwerfen()
{
    SetzeBearbeiten(false);
    TFuehrungslinie *zeigen = FAktLinie;
    if (FNeueLinie) {
        FAktFLinien->DelLinie(FAktLinie);
        FAktLinie = nullptr;
        // The line selected before is looked up by ID among the page's lines; null if there was
        // none.
        zeigen = FOldLinie ? FAktFLinien->FindLine(FOldLinie->ID()) : nullptr;
        FuelleListe();
    } else if (FAktLinie && FOldLinie) {
        // Copies the values into the existing object, so pointers to the line stay valid. Position
        // and capture region are then derived again from the restored values.
        FAktLinie->Assign(*FOldLinie);
        FAktLinie->UpdatePosition(FAktFLinien->OutRect());
        FAktLinie->CreateRgnCatch(FAktFLinien->OutRect(), FAktFLinien->FFangDelta);
        FuelleListe();
    }
    FNeueLinie = false;
    FOldLinie.reset();
    ZeigeLinie(zeigen);
}

void TDlgFuehrungslinien::LinieLoeschen()
{
    if (!FAktLinie)
        return;
    if (DlgLoeschen.ExecuteParams({FAktLinie->GetName()}) != mrYes)
        return;
    // Removes the line from the page at once; cancelling the dialog still brings it back through
    // the clone in Execute. Afterwards no line is selected.
    FAktFLinien->DelLinie(FAktLinie);
    FAktLinie = nullptr;
    FuelleListe();
    ZeigeLinie(nullptr);
    AllgemeinGeaendert(true);
}

// Decides whether the dialog may close; the closing itself is left to the callers. Cancelling
// without changes and accepting go through without a question.
bool TDlgFuehrungslinien::DarfSchliessen(int Ergebnis)
{
    // PnButtons is off during a line edit, which first has to be accepted or discarded.
    if (!BtnVerwerfen->isEnabled() || !PnButtons->isEnabled())
        return false;
    if (Ergebnis != mrYes && FChanged && DlgVerwerfen.Execute() != mrYes)
        return false;
    return true;
}

void TDlgFuehrungslinien::closeEvent(QCloseEvent *Event)
{
    // A result set through done() has already passed DarfSchliessen, so the question isn't put a
    // second time.
    if (result() == mrYes || result() == mrNo) {
        Event->accept();
        return;
    }
    if (!DarfSchliessen(mrNo)) {
        Event->ignore();
        return;
    }
    // The event is accepted without the base class, so the result has to be set here for the
    // caller to receive mrNo.
    setResult(mrNo);
    Event->accept();
}

// The base version would end with QDialog::Rejected; this one ends with mrNo, the value closeEvent
// checks for.
void TDlgFuehrungslinien::reject()
{
    // Escape and the window's close button ask as "Verwerfen" does.
    if (DarfSchliessen(mrNo))
        done(mrNo);
}

// The redraw goes through a hook, and without one the call does nothing.
void TDlgFuehrungslinien::Repaint() const
{
    const auto &hooks = FuehrungslinienHooks();
    if (hooks.Repaint)
        hooks.Repaint();
}

bool TDlgFuehrungslinien::Execute(TFuehrungslinien &Linien,
                                  int32_t SeitenID,
                                  float SeitenBreite,
                                  float SeitenHoehe,
                                  QWidget *Parent)
{
    TDlgFuehrungslinien dialog(Linien, SeitenBreite, SeitenHoehe, Parent);
    const int ergebnis = ShowModalHook ? ShowModalHook(dialog) : dialog.exec();
    // The lines already hold the new values, so accepting just needs the undo entry with the state
    // from the clone. A result other than mrYes counts as cancelling.
    if (ergebnis == mrYes) {
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoGuidelines(SeitenID, dialog.FOldFLinien.get(), true);
        return true;
    }
    // Without changes there is nothing to copy back. Otherwise the positions are recalculated
    // after the assignment and before the redraw.
    if (dialog.FChanged) {
        Linien.Assign(*dialog.FOldFLinien);
        Linien.UpdatePosition(Linien.OutRect());
        dialog.Repaint();
    }
    return false;
}

} // namespace opv
