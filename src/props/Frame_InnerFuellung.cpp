/*
 * Binds the controls for a frame field's inner fill and optional picture directly to a
 * TFeldRahmen. SetInfos loads the field into the controls under FUpdating; after that each handler
 * writes its one value to the field and calls Notify, which passes the change on through
 * OnChanged. The fill itself is edited by the embedded TFraFuellung3, which works on the field's
 * own fill object. BildPanelEnabled decides which picture controls are usable and is run again
 * whenever the panel, the field or the frame's kind changes.
 */
#include "props/Frame_InnerFuellung.h"

#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "fields/FeldRahmen.h"
#include "pictures/OPV_Bilder.h"
#include "props/FrameHelpers.h"
#include "text/FontInfo.h"

#include <QCheckBox>
#include <QLabel>

namespace opv {

namespace {

// Each caption carries its position as object data, so three captions get 0, 1 and 2, the numbers
// exchanged with the field as its alignment. Index 1, the centred entry, is preselected.
void FillAusrichtung(TDataComboBox &Box, std::initializer_list<QString> Captions)
{
    intptr_t wert = 0;
    for (const QString &caption : Captions)
        Box.Items().AddObject(caption, reinterpret_cast<void *>(wert++));
    Box.SetItemIndex(1);
}

} // namespace

TFraInnereFuellung::TFraInnereFuellung(QWidget *Parent)
    : QWidget(Parent)
    , FBildDlgExecute(StandardBildDlgExecute)
{
    setObjectName(QStringLiteral("FraInnereFuellung"));

    FraFuellung = new TFraFuellung3(this);
    FraFuellung->setObjectName(QStringLiteral("FraFuellung"));
    FraFuellung->move(0, 0);
    // The embedded frame has already changed the field's fill in place, so nothing is left to
    // store here and the change is only passed on.
    FraFuellung->OnChange = [this](QObject *) {
        if (!FUpdating && FFeld)
            Notify();
    };
    const int32_t y0 = FraFuellung->sizeHint().height() + 4;

    CBFuellInnen
        = new QCheckBox(QStringLiteral("Nur den inneren Bereich des Rahmens füllen"), this);
    CBFuellInnen->setObjectName(QStringLiteral("CBFuellInnen"));
    CBFuellInnen->setGeometry(8, y0, 384, 22);
    connect(CBFuellInnen, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetFuellungInnen(CBFuellInnen->isChecked());
        Notify();
    });

    CPZeigeBild = new TOrvCheckPanel(this);
    CPZeigeBild->setObjectName(QStringLiteral("CPZeigeBild"));
    CPZeigeBild->SetCaption(QStringLiteral("Zusätzlich ein Bild im Rahmen anzeigen:"));
    CPZeigeBild->setGeometry(4, y0 + 28, 392, 158);

    BtnBildInfos = new TImgButton(CPZeigeBild);
    BtnBildInfos->setObjectName(QStringLiteral("BtnBildInfos"));
    BtnBildInfos->SetCaption(QStringLiteral("Bild-Infos"));
    BtnBildInfos->setGeometry(10, 24, 120, 26);
    connect(BtnBildInfos, &QPushButton::clicked, this, [this] { BildInfosClick(); });

    auto *anBild = new TMultilineCheckBox(CPZeigeBild);
    CBRahmenAnBild = anBild;
    CBRahmenAnBild->setObjectName(QStringLiteral("CBRahmenAnBild"));
    anBild->SetCaption(QStringLiteral("Rahmen an Bildgröße anpassen\nund Bild dabei ..."));
    CBRahmenAnBild->setGeometry(10, 56, 372, 40);
    connect(CBRahmenAnBild, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetRahmenAnBild(CBRahmenAnBild->isChecked());
        // The alignment only matters while the frame is fitted to the picture, so its panel
        // follows this box at once.
        PnAusrichtung->SetEnabled(CBRahmenAnBild->isEnabled() && CBRahmenAnBild->isChecked());
        Notify();
    });

    PnAusrichtung = new TOrvPanel(CPZeigeBild);
    PnAusrichtung->setObjectName(QStringLiteral("PnAusrichtung"));
    PnAusrichtung->setGeometry(28, 98, 360, 54);
    MakeFrameLabel(QStringLiteral("... im Feld horizontal"), PnAusrichtung, 0, 0, 150);
    CBHBildAusr = new TDataComboBox(PnAusrichtung);
    CBHBildAusr->setObjectName(QStringLiteral("CBHBildAusr"));
    CBHBildAusr->setGeometry(152, 0, 204, 24);
    FillAusrichtung(*CBHBildAusr,
                    {QStringLiteral("nach links verschieben"), QStringLiteral("zentrieren"),
                     QStringLiteral("nach rechts verschieben")});
    MakeFrameLabel(QStringLiteral("... im Feld vertikal"), PnAusrichtung, 0, 28, 150);
    CBVBildAusr = new TDataComboBox(PnAusrichtung);
    CBVBildAusr->setObjectName(QStringLiteral("CBVBildAusr"));
    CBVBildAusr->setGeometry(152, 28, 204, 24);
    FillAusrichtung(*CBVBildAusr,
                    {QStringLiteral("nach oben verschieben"), QStringLiteral("zentrieren"),
                     QStringLiteral("nach unten verschieben")});
    CBHBildAusr->OnChange = [this](QObject *) {
        // A negative index means that no entry is selected; leaving here keeps the alignment
        // stored in the field from being overwritten.
        if (FUpdating || !FFeld || CBHBildAusr->ItemIndex() < 0)
            return;
        FFeld->SetHBildAusr(CBHBildAusr->Value());
        Notify();
    };
    CBVBildAusr->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBVBildAusr->ItemIndex() < 0)
            return;
        FFeld->SetVBildAusr(CBVBildAusr->Value());
        Notify();
    };

    CPZeigeBild->OnChange = [this](QObject *) {
        BildPanelEnabled();
    };
    CPZeigeBild->OnChecked = [this](QObject *) {
        ZeigeBildClicked();
    };
    // No field is bound yet, so ZeigeBildClicked would return without effect. The enabled states
    // are then worked out once, now that all the controls they touch exist.
    CPZeigeBild->SetChecked(false);
    BildPanelEnabled();
    setFixedSize(sizeHint());
}

TFraInnereFuellung::~TFraInnereFuellung() = default;

void TFraInnereFuellung::SetInfos(TFeldRahmen *Feld)
{
    FFeld = Feld;
    // Unbinding clears only the fill frame. The other controls keep what they show, but their
    // handlers return early while FFeld is null.
    if (!Feld) {
        FraFuellung->SetFillInfo(nullptr, true, nullptr);
        return;
    }
    FUpdating = true;
    // The address of the field's own fill is handed over, so the field must outlive this binding
    // or be unbound first.
    FraFuellung->SetFillInfo(&Feld->InnerFill(), true, nullptr);
    CPZeigeBild->SetChecked(Feld->ZeigeBild());
    CPZeigeBild->SetEnabled(true);
    CBRahmenAnBild->setChecked(Feld->RahmenAnBild());
    // A stored alignment outside the three (a foreign file) selects none.
    CBHBildAusr->SetValue(Feld->HBildAusr());
    CBVBildAusr->SetValue(Feld->VBildAusr());
    BildPanelEnabled();
    SetCBFuellInnen();
    FUpdating = false;
}

void TFraInnereFuellung::SetCBFuellInnen()
{
    if (!FFeld)
        return;
    // SetInfos calls this with FUpdating already set, so the previous value is put back at the end
    // instead of false; otherwise the flag would be cleared too early for the caller.
    const bool updating = FUpdating;
    FUpdating = true;
    if (FFeld->RahmenType() == rtBild) {
        // A picture frame always fills only its inside.
        CBFuellInnen->setChecked(true);
        // The box shows a fixed rule here, so the user cannot change it. The field's stored
        // FuellungInnen is left alone and shows again when the frame gets another kind.
        CBFuellInnen->setEnabled(false);
    } else {
        CBFuellInnen->setChecked(FFeld->FuellungInnen());
        CBFuellInnen->setEnabled(true);
    }
    BildPanelEnabled();
    FUpdating = updating;
}

void TFraInnereFuellung::SetDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    FraFuellung->SetDlgFuellungExecute(std::move(Execute));
}

QSize TFraInnereFuellung::sizeHint() const
{
    // With the fill frame's 120 this gives 314: the picture panel starts at 120 + 4 + 28 = 152, is
    // 158 high and ends at 310, which leaves a margin of 4. The positions in the constructor and
    // this sum must be changed together.
    return {400, FraFuellung->sizeHint().height() + 4 + 28 + 162};
}

void TFraInnereFuellung::BildPanelEnabled()
{
    const bool panel = CPZeigeBild->Enabled();
    const bool symbol = FFeld && FFeld->RahmenType() == rtSymbol;
    // A symbol frame cannot be fitted to a picture. The alignment panel is worked out from the
    // box's new state, so the box has to be set first.
    CBRahmenAnBild->setEnabled(panel && !symbol);
    PnAusrichtung->SetEnabled(CBRahmenAnBild->isEnabled() && CBRahmenAnBild->isChecked());
}

void TFraInnereFuellung::ZeigeBildClicked()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetZeigeBild(CPZeigeBild->Checked());
    // Switching the picture on while there is none leads straight to the picture dialog.
    // BildInfosClick ends with Notify itself, so both branches report the change exactly once.
    if (CPZeigeBild->Checked() && FFeld->Bild().Empty())
        BildInfosClick();
    else
        Notify();
}

void TFraInnereFuellung::BildInfosClick()
{
    if (!FFeld)
        return;
    // The dialog's answer does not decide whether Notify runs, because ZeigeBildClicked relies on
    // this method to report the switch it has already stored.
    if (FBildDlgExecute)
        FBildDlgExecute(FFeld->Bild(), false);
    Notify();
}

void TFraInnereFuellung::Notify()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
