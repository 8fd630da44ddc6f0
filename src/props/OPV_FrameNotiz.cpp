/*
 * Edits one calendar note: its day, text, own font settings and the fill of its cell. SetInfos
 * copies a note into the inputs and GetInfos writes the inputs back into a note; between the two
 * the frame works on its own copies and keeps no pointer to the note. OK checks the input and then
 * calls OnClickOK, Cancel calls OnClickCancel, and saving is left to the owner. FUpdating keeps
 * the fill callback quiet while SetInfos runs, and UpdateFontInputs derives which font inputs can
 * be used from the check boxes.
 */
#include "props/OPV_FrameNotiz.h"

#include "base/Clock.h"
#include "base/SortList.h"
#include "calendar/OPV_Notizen.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "graphics/FontStuff.h"
#include "props/DlgBausteine.h"
#include "props/FrameEingaben.h"
#include "props/FuellungDlg.h"
#include "shapes/Fuellungen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

namespace {

// Turns a style set into the bit form that the style combo works with. Bold and italic are carried
// over and may be combined; other styles in the set are dropped.
int32_t StilBits(TFontStyles Stil)
{
    return (Stil.Contains(fsBold) ? FontStyleBold : 0)
        | (Stil.Contains(fsItalic) ? FontStyleItalic : 0);
}

// The way back from StilBits; 0 gives the empty set, meaning a plain face.
TFontStyles StilAusBits(int32_t Bits)
{
    TFontStyles stil;
    if (Bits & FontStyleBold)
        stil.Include(fsBold);
    if (Bits & FontStyleItalic)
        stil.Include(fsItalic);
    return stil;
}

// The memo shows lines as the platform's editor does; the note keeps them as the file does.
QString AlsMemoText(const QString &Text)
{
    // Works on a copy because replace changes the string in place. Together with AlsNotizText it
    // makes a round trip: "A\r\nB" becomes "A\nB" for the memo and "A\r\nB" again for the note.
    QString text = Text;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString AlsNotizText(const QString &Text)
{
    // Expects bare line feeds, as the memo's plain text has them. Text that already held "\r\n"
    // would end up with "\r\r\n".
    QString text = Text;
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

// The frame owns its fill from the start, so FFuellung is never null when the preview paints or
// SetInfos resets it. The body builds the two pages, the buttons and the message dialogs, connects
// them and ends in the empty state.
TFraNotiz::TFraNotiz(QWidget *Parent)
    : QWidget(Parent)
    , FFuellung(std::make_unique<TFillInfo>(false, frtReadFirst))
{
    setObjectName(QStringLiteral("FraNotiz"));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    PCNotiz = new QTabWidget(this);
    PCNotiz->setObjectName(QStringLiteral("PCNotiz"));
    haupt->addWidget(PCNotiz, 1);

    // "Eigenschaften": day and text.
    TSEigenschaften = new QWidget;
    TSEigenschaften->setObjectName(QStringLiteral("TSEigenschaften"));
    auto *seite1 = new QVBoxLayout(TSEigenschaften);
    PnEigenschaften = new TOrvPanel(TSEigenschaften);
    PnEigenschaften->setObjectName(QStringLiteral("PnEigenschaften"));
    PnEigenschaften->BevelOuter = bvNone;
    auto *eigenschaften = new QGridLayout(PnEigenschaften);
    eigenschaften->addWidget(new QLabel(QStringLiteral("Datum:"), PnEigenschaften), 0, 0);
    auto *datum = new QHBoxLayout;
    DTPDatum = new TDateTimePicker(PnEigenschaften);
    DTPDatum->setObjectName(QStringLiteral("DTPDatum"));
    DTPDatum->setCalendarPopup(false);
    datum->addWidget(DTPDatum);
    BtnDatum = new QPushButton(QStringLiteral("..."), PnEigenschaften);
    BtnDatum->setObjectName(QStringLiteral("BtnDatum"));
    BtnDatum->setToolTip(QStringLiteral("Kalender"));
    datum->addWidget(BtnDatum);
    datum->addStretch(1);
    eigenschaften->addLayout(datum, 0, 1);
    eigenschaften->addWidget(new QLabel(QStringLiteral("Text:"), PnEigenschaften), 1, 0,
                             Qt::AlignTop);
    MmText = new QPlainTextEdit(PnEigenschaften);
    MmText->setObjectName(QStringLiteral("MmText"));
    MmText->setLineWrapMode(QPlainTextEdit::NoWrap);
    MmText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eigenschaften->addWidget(MmText, 1, 1);
    eigenschaften->setRowStretch(1, 1);
    seite1->addWidget(PnEigenschaften, 1);
    PCNotiz->addTab(TSEigenschaften, QStringLiteral("Eigenschaften"));

    // "Schrift / Markierung": the own font settings and the cell's fill.
    TSSchrift = new QWidget;
    TSSchrift->setObjectName(QStringLiteral("TSSchrift"));
    auto *seite2 = new QVBoxLayout(TSSchrift);
    GBSchrift = new TOrvGroupBox(TSSchrift);
    GBSchrift->setObjectName(QStringLiteral("GBSchrift"));
    GBSchrift->setTitle(QStringLiteral("Schrift:"));
    auto *schrift = new QGridLayout(GBSchrift);
    // Makes one check box per font setting. A ticked box means that the note uses its own value
    // for that setting.
    const auto schalter = [this](const QString &Text, const char *Name) {
        auto *box = new QCheckBox(Text, GBSchrift);
        box->setObjectName(QString::fromLatin1(Name));
        return box;
    };
    CBSchriftArt = schalter(QStringLiteral("Art:"), "CBSchriftArt");
    CoBSchriftArt = new TDataComboBox(GBSchrift);
    CoBSchriftArt->setObjectName(QStringLiteral("CoBSchriftArt"));
    CBSchriftGroesse = schalter(QStringLiteral("Größe:"), "CBSchriftGroesse");
    FISchriftGroesse = new TFloatInput(GBSchrift);
    FISchriftGroesse->setObjectName(QStringLiteral("FISchriftGroesse"));
    FISchriftGroesse->SetPrecision(1);
    FISchriftGroesse->SetMin(4.0);
    FISchriftGroesse->SetMax(72.0);
    FISchriftGroesse->SetIncrement(1.0);
    FISchriftGroesse->SetValue(10.0);
    CBSchriftFarbe = schalter(QStringLiteral("Farbe:"), "CBSchriftFarbe");
    CobSchriftFarbe = new TOrvColorBox(GBSchrift);
    CobSchriftFarbe->setObjectName(QStringLiteral("CobSchriftFarbe"));
    CBSchriftSchnitt = schalter(QStringLiteral("Schnitt:"), "CBSchriftSchnitt");
    CoBSchriftSchnitt = new TDataComboBox(GBSchrift);
    CoBSchriftSchnitt->setObjectName(QStringLiteral("CoBSchriftSchnitt"));
    schrift->addWidget(CBSchriftArt, 0, 0);
    schrift->addWidget(CoBSchriftArt, 0, 1);
    schrift->addWidget(CBSchriftGroesse, 1, 0);
    schrift->addWidget(FISchriftGroesse, 1, 1);
    schrift->addWidget(CBSchriftFarbe, 2, 0);
    schrift->addWidget(CobSchriftFarbe, 2, 1);
    schrift->addWidget(CBSchriftSchnitt, 3, 0);
    schrift->addWidget(CoBSchriftSchnitt, 3, 1);
    schrift->setColumnStretch(1, 1);
    seite2->addWidget(GBSchrift);

    CPFuellung = new TOrvCheckPanel(TSSchrift);
    CPFuellung->setObjectName(QStringLiteral("CPFuellung"));
    CPFuellung->SetCaption(QStringLiteral("Füllung:"));
    auto *fuellung = new QHBoxLayout(CPFuellung);
    fuellung->setContentsMargins(8, 22, 8, 8);
    PBFuellung = new QWidget(CPFuellung);
    PBFuellung->setObjectName(QStringLiteral("PBFuellung"));
    PBFuellung->setMinimumSize(80, 40);
    // The preview is a plain QWidget without a class of its own; eventFilter paints it and handles
    // its double click.
    PBFuellung->installEventFilter(this);
    fuellung->addWidget(PBFuellung, 1);
    BtnFuellung = new QPushButton(QStringLiteral("..."), CPFuellung);
    BtnFuellung->setObjectName(QStringLiteral("BtnFuellung"));
    fuellung->addWidget(BtnFuellung, 0, Qt::AlignVCenter);
    seite2->addWidget(CPFuellung);
    seite2->addStretch(1);
    PCNotiz->addTab(TSSchrift, QStringLiteral("Schrift / Markierung"));

    const TDialogTextButtons buttons = DialogTextButtons(this, haupt, false);
    BtnOK = buttons.OK;
    BtnCancel = buttons.Cancel;

    MsgNameLeer = new TExtDialog(this);
    MsgNameLeer->setObjectName(QStringLiteral("MsgNameLeer"));
    MsgNameLeer->Title = QStringLiteral("Fehler!");
    MsgNameLeer->DialogType = mtInformation;
    MsgNameLeer->Info = {QStringLiteral("Das Feld \"Name\" darf nicht leer sein!")};
    DlgInVergangenheit = InVergangenheitFrage(this);
    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);

    // The list of faces is filled once here; SetInfos merely moves the selection. -1 leaves the
    // combo without a choice until a note arrives.
    const TStrings &namen = FontNameList();
    for (int32_t i = 0; i < namen.Count(); ++i)
        CoBSchriftArt->Items().Add(namen.Strings(i));
    CoBSchriftArt->setCurrentIndex(-1);

    // Uses clicked and not a state signal: Qt sends it for the user's clicks but not for
    // setChecked or setCheckState, so SetInfos can set the boxes without running this handler.
    for (QCheckBox *box : {CBSchriftArt, CBSchriftGroesse, CBSchriftFarbe, CBSchriftSchnitt})
        connect(box, &QCheckBox::clicked, this, [this, box] {
            // An undetermined box becomes a plain one once the user decides.
            box->setTristate(false);
            UpdateFontInputs();
        });
    GBSchrift->OnChange = [this](QObject *) {
        UpdateFontInputs();
    };
    // Likewise sent for a choice by the user alone. The current style bits are read before
    // FillStyles empties the list, so a bold italic choice carries over to the new face as far as
    // that face offers it.
    connect(CoBSchriftArt, &QComboBox::activated, this, [this] {
        FillStyles(CoBSchriftArt->currentText(), GetComboFontStyle(*CoBSchriftSchnitt));
    });
    // The colour dialog works directly on the caller's colour and alpha, and its result tells the
    // colour box whether to take them over.
    CobSchriftFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        Changed = TDlgColors::Execute(Color, Alpha);
    };
    CPFuellung->OnChecked = [this](QObject *) {
        // SetInfos sets the check mark itself and supplies the matching fill, so the callback must
        // not write into the fill meanwhile.
        if (FUpdating)
            return;
        FFuellung->SetDoFill(CPFuellung->Checked());
        PBFuellung->update();
    };
    connect(BtnFuellung, &QPushButton::clicked, this, [this] { FuellungClick(); });
    connect(BtnDatum, &QPushButton::clicked, this, [this] { TDlgDatumMonat::Execute(DTPDatum); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    // Nothing needs undoing on Cancel, because the inputs never wrote to a note.
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        if (OnClickCancel)
            OnClickCancel(this);
    });
    // Starts without a note, which also brings the enabled states of the font inputs into line.
    SetInfos(nullptr);
}

TFraNotiz::~TFraNotiz() = default;

QSize TFraNotiz::sizeHint() const
{
    return {380, 320};
}

void TFraNotiz::FillStyles(const QString &Name, int32_t Bits)
{
    // The styles depend on the face, so the old entries have to go before those of the new face
    // are added.
    CoBSchriftSchnitt->clear();
    FillFontStyles(Name, CoBSchriftSchnitt->Items());
    // As the font frame: the nearest style the face offers, else the first.
    SetComboFontStyle(*CoBSchriftSchnitt, Bits);
}

// Null shows the empty state: today's date, no text, undetermined boxes and no fill. Since the
// values are copied, the caller's note can change or go away afterwards without affecting the
// frame.
void TFraNotiz::SetInfos(const TNotizInfo *Notiz)
{
    FUpdating = true;
    if (Notiz) {
        // The whole part of the date value is the day, the fraction the time: 45000.75 is shown as
        // 45000.
        DTPDatum->SetDate(std::floor(Notiz->FDatum));
        MmText->setPlainText(AlsMemoText(Notiz->FText));
        // The third state may be left over from an earlier call with null. It is switched off
        // first, so that the box can again be nothing but on or off.
        CBSchriftArt->setTristate(false);
        CBSchriftArt->setChecked(Notiz->FSArtEigen);
        CBSchriftGroesse->setTristate(false);
        CBSchriftGroesse->setChecked(Notiz->FSGroesseEigen);
        CBSchriftFarbe->setTristate(false);
        CBSchriftFarbe->setChecked(Notiz->FSFarbeEigen);
        CBSchriftSchnitt->setTristate(false);
        CBSchriftSchnitt->setChecked(Notiz->FSStyleEigen);
        CoBSchriftArt->setCurrentIndex(CoBSchriftArt->Items().IndexOf(Notiz->FSArt));
        // Follows the choice of face, as the list must hold the styles of the note's own face
        // before its style can be selected.
        FillStyles(Notiz->FSArt, StilBits(Notiz->FSStyle));
        FISchriftGroesse->SetValue(Notiz->FSGroesse);
        CobSchriftFarbe->SetGPColor(Notiz->FSFarbe);
        CPFuellung->SetChecked(Notiz->FFuellung->DoFill());
        // A copy of its own: editing the fill changes the frame and reaches a note through
        // GetInfos.
        FFuellung = std::make_unique<TFillInfo>(*Notiz->FFuellung);
    } else {
        DTPDatum->SetDate(DateToDateTime(TClock::Today()));
        MmText->clear();
        // Setting the partial state also makes a Qt check box three-state. It does not count as
        // checked, so UpdateFontInputs disables the input beside it.
        for (QCheckBox *box : {CBSchriftArt, CBSchriftGroesse, CBSchriftFarbe, CBSchriftSchnitt})
            box->setCheckState(Qt::PartiallyChecked);
        CoBSchriftArt->setCurrentIndex(-1);
        FISchriftGroesse->SetText(QString());
        CobSchriftFarbe->SetInnerColor(clNone);
        CoBSchriftSchnitt->clear();
        CPFuellung->SetChecked(false);
        FFuellung->Reset(false);
    }
    // Released after the last input is set; the enabled states and the preview are then refreshed
    // once for the whole load.
    FUpdating = false;
    UpdateFontInputs();
    PBFuellung->update();
}

// Overwrites the given note with the inputs. It checks nothing itself; the tests for an empty text
// and a past day are in OKClick.
void TFraNotiz::GetInfos(TNotizInfo &Notiz) const
{
    Notiz.FDatum = std::floor(DTPDatum->Date());
    // Blanks and empty lines at both ends are removed before the line ends are converted, so "
    // Hallo\n" is stored as "Hallo".
    Notiz.FText = AlsNotizText(MmText->toPlainText().trimmed());
    // Compared with Checked and not with "not unchecked": an undetermined box counts as no own
    // setting.
    Notiz.FSArtEigen = CBSchriftArt->checkState() == Qt::Checked;
    Notiz.FSGroesseEigen = CBSchriftGroesse->checkState() == Qt::Checked;
    Notiz.FSFarbeEigen = CBSchriftFarbe->checkState() == Qt::Checked;
    Notiz.FSStyleEigen = CBSchriftSchnitt->checkState() == Qt::Checked;
    // Inputs left empty keep the note's values: a face or size of nothing draws nothing.
    if (!CoBSchriftArt->currentText().isEmpty())
        Notiz.FSArt = CoBSchriftArt->currentText();
    if (!FISchriftGroesse->Text().trimmed().isEmpty())
        Notiz.FSGroesse = float(FISchriftGroesse->Value());
    // clNone is the mark SetInfos leaves in the colour box when there is no note.
    if (CobSchriftFarbe->InnerColor() != clNone)
        Notiz.FSFarbe = CobSchriftFarbe->GPColor();
    Notiz.FSStyle = StilAusBits(
        CoBSchriftSchnitt->currentIndex() >= 0 ? GetComboFontStyle(*CoBSchriftSchnitt) : 0);
    // The note gets a fill of its own, so later edits in the frame do not reach it.
    Notiz.FFuellung = std::make_unique<TFillInfo>(*FFuellung);
}

// Switches between viewing and editing. UpdateFontInputs has to come last because it reads the
// enabled state of the font group; it keeps unticked settings disabled even while editing is on.
void TFraNotiz::DoEdit(bool Edit)
{
    PnEigenschaften->SetEnabled(Edit);
    GBSchrift->SetEnabled(Edit);
    CPFuellung->SetEnabled(Edit);
    BtnOK->setEnabled(Edit);
    BtnCancel->setEnabled(Edit);
    UpdateFontInputs();
}

void TFraNotiz::MoveFocus(QWidget *Control)
{
    // The inputs that need attention after a failed check are on the first page. It is brought
    // forward first, since a widget on a hidden page cannot show the focus.
    PCNotiz->setCurrentWidget(TSEigenschaften);
    if (Control)
        Control->setFocus();
}

void TFraNotiz::UpdateFontInputs()
{
    // A font input is usable if the group is enabled and its own box is ticked. With the group on,
    // a ticked size box and an unticked colour box, the size can be edited and the colour cannot.
    const bool gruppe = GBSchrift->Enabled();
    const auto an = [gruppe](const QCheckBox *Box) {
        return gruppe && Box->checkState() == Qt::Checked;
    };
    CoBSchriftArt->setEnabled(an(CBSchriftArt));
    FISchriftGroesse->setEnabled(an(CBSchriftGroesse));
    CobSchriftFarbe->SetEnabled(an(CBSchriftFarbe));
    CoBSchriftSchnitt->setEnabled(an(CBSchriftSchnitt));
}

void TFraNotiz::OKClick()
{
    // Trimmed as in GetInfos, so a text of blanks and line breaks is refused and not stored as an
    // empty note.
    if (MmText->toPlainText().trimmed().isEmpty()) {
        MsgNameLeer->Execute();
        MoveFocus(MmText);
        return;
    }
    // Whole days: a note of today is not in the past.
    if (std::floor(DTPDatum->Date()) < DateToDateTime(TClock::Today())
        && DlgInVergangenheit->Execute() == mrNo) {
        MoveFocus(DTPDatum);
        return;
    }
    // The handler is optional. The frame stays as it is, so the owner can still fetch the values
    // with GetInfos.
    if (OnClickOK)
        OnClickOK(this);
}

void TFraNotiz::FuellungClick()
{
    // The dialog edits the frame's own fill in place; the preview is repainted when it reports
    // success.
    if (DlgFuellung()->Execute(*FFuellung, nullptr))
        PBFuellung->update();
}

bool TFraNotiz::eventFilter(QObject *Watched, QEvent *Event)
{
    // Returning true ends the handling of the event, so the widget's own paint code does not run
    // over the preview. Events not handled here go on to QWidget.
    if (Watched == PBFuellung) {
        if (Event->type() == QEvent::Paint) {
            // Painting on the widget from outside its class works here because the filter is
            // called while its paint event is being delivered.
            QPainter painter(PBFuellung);
            TFillInfo::FillPaintBox(FFuellung.get(), &painter, PBFuellung->rect());
            return true;
        }
        // A double click is a shortcut for the button and follows its enabled state, so it opens
        // nothing while DoEdit has switched editing off.
        if (Event->type() == QEvent::MouseButtonDblClick && BtnFuellung->isEnabled()) {
            FuellungClick();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv
