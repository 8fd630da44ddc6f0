/*
 * Edits a fill that is none, a colour blend, a texture, a picture or a hatch. SetFillInfos binds
 * the caller's records and loads the editors; each editor then stores its changes directly in its
 * record and raises OnChange. The chosen kind is different: it arrives by value and lives in
 * FFillType, so a listener has to fetch it from the frame. FChanging is set while the frame
 * changes its own controls, so that loading is not taken for user input.
 */
#include "props/Frame_Fuellung.h"

#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/GPMusterBox.h"
#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/FelderBasis.h"
#include "props/FrameHelpers.h"

namespace opv {

namespace {

constexpr int32_t FuellungHelpContext = 88;

// A static inside a function is created on first use, so the default can be set during program
// start regardless of the order in which other statics are initialised.
TDlgBilderExecute &StandardDlgBilder()
{
    static TDlgBilderExecute standard;
    return standard;
}

} // namespace

// Each frame copies the default in its constructor, so a new one reaches only frames created
// afterwards; existing ones need SetDlgBilderExecute.
void TFraFuellung::SetStandardDlgBilderExecute(TDlgBilderExecute Execute)
{
    StandardDlgBilder() = std::move(Execute);
}

TFraFuellung::TFraFuellung(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraFuellung"));
    setProperty("HelpContext", FuellungHelpContext);
    // Must precede the group box, which takes its geometry from the frame's width and height, 400
    // by 210.
    setFixedSize(sizeHint());
    FDlgBilderExecute = StandardDlgBilder();

    GBFuellung = new TOrvGroupBox(this);
    GBFuellung->setObjectName(QStringLiteral("GBFuellung"));
    GBFuellung->setTitle(QStringLiteral(" Füllung: "));
    GBFuellung->setGeometry(0, 0, width(), height());

    auto radio = [this](const char *Name, const QString &Caption, int32_t Y) {
        return MakeFillKindButton(GBFuellung, Name, Caption, Y,
                                  [this](TMyRadioButton *Button) { RadioClicked(Button); });
    };
    RBKeine = radio("RBKeine", QStringLiteral("Keine"), 22);
    RBKeine->setChecked(true);

    RBFarbe = radio("RBFarbe", QString(), 58);
    CBFarbe = MakeFillBlend(GBFuellung, QRect(34, 48, 356, 34));
    // The record pointer is read when the change happens, so after another SetFillInfos the same
    // handler writes to the new record.
    CBFarbe->OnChange = [this](QObject *) {
        if (FChanging)
            return;
        StoreBlend(*CBFarbe, FFillBlending);
        Change();
    };

    RBMuster = radio("RBMuster", QString(), 98);
    MBMuster = MakeFillMuster(GBFuellung, QRect(34, 88, 356, 34));
    MBMuster->OnChange = [this](QObject *) {
        if (FChanging)
            return;
        StoreTexture(*MBMuster, FFillTexture);
        Change();
    };

    RBBild = radio("RBBild", QStringLiteral("Bild:"), 136);
    BtnBild = new TImgButton(GBFuellung);
    BtnBild->setObjectName(QStringLiteral("BtnBild"));
    BtnBild->SetKind(bkImage);
    BtnBild->SetCaption(QStringLiteral("Bild-Infos"));
    BtnBild->setGeometry(88, 128, 120, 30);
    connect(BtnBild, &QPushButton::clicked, this, [this] { BtnBildClick(); });

    RBSchraffur = radio("RBSchraffur", QString(), 176);
    const TFillHatchParts schraffur = MakeFillHatchParts(GBFuellung, QRect(34, 164, 356, 36));
    PnSchraffur = schraffur.Panel;
    CBVGFarbe = schraffur.VGFarbe;
    CBHGFarbe = schraffur.HGFarbe;
    CBSchraffur = schraffur.Schraffur;
    // Both colour boxes share one handler, which passes the two colours together; the hatch style
    // is stored separately below.
    for (TOrvColorBox *box : {CBVGFarbe, CBHGFarbe}) {
        box->OnChanged = [this](QObject *) {
            if (FChanging)
                return;
            StoreHatchColors(*CBSchraffur, *CBVGFarbe, *CBHGFarbe, FFillHatch);
            Change();
        };
    }
    CBSchraffur->OnChange = [this](QObject *) {
        if (FChanging)
            return;
        StoreHatchStyle(*CBSchraffur, FFillHatch);
        Change();
    };

    // Switching the group only refreshes which editors are usable; it does not raise OnChange.
    GBFuellung->OnChange = [this](QObject *) {
        UpdateEnabled();
    };
    UpdateEnabled();
}

TFraFuellung::~TFraFuellung() = default;

// The records stay the caller's and must outlive the binding. The flag goes up before any control
// is touched and comes down after the last editor is loaded.
void TFraFuellung::SetFillInfos(TFillType FillType,
                                TFillImage *FillImage,
                                bool UseImage,
                                TFillHatch *FillHatch,
                                TFillTexture *FillTexture,
                                TFillBlending *FillBlending)
{
    FChanging = true;
    FFillImage = FillImage;
    FFillHatch = FillHatch;
    FFillTexture = FillTexture;
    FFillBlending = FillBlending;
    // Drops any earlier field binding. While FFeld is null, the picture dialog is told that the
    // picture does not belong to a picture field.
    FFeld = nullptr;
    FBereich = nullptr;
    FBild = FillImage ? FillImage->Bild() : nullptr;
    FUseImage = UseImage;
    RBBild->setVisible(UseImage);
    BtnBild->setVisible(UseImage);
    // A picture the owner does not allow is not offered: the frame shows, and reports, none.
    FFillType = FillType == ftImage && !UseImage ? ftNone : FillType;
    switch (FFillType) {
    case ftImage:
        RBBild->setChecked(true);
        break;
    case ftBlending:
        RBFarbe->setChecked(true);
        break;
    case ftTexture:
        RBMuster->setChecked(true);
        break;
    case ftHatched:
        RBSchraffur->setChecked(true);
        break;
    default:
        RBKeine->setChecked(true);
        break;
    }
    UpdateEnabled();
    LoadBlendEditor(*CBFarbe, FillBlending);
    LoadTextureEditor(*MBMuster, FillTexture);
    LoadHatchEditors(*CBSchraffur, *CBVGFarbe, *CBHGFarbe, FillHatch);
    FChanging = false;
}

void TFraFuellung::SetEnabled(bool Value)
{
    FEnabled = Value;
    GBFuellung->SetEnabled(Value);
    UpdateEnabled();
}

void TFraFuellung::SetDlgBilderExecute(TDlgBilderExecute Execute)
{
    FDlgBilderExecute = std::move(Execute);
    UpdateEnabled();
}

QSize TFraFuellung::sizeHint() const
{
    return {400, 210};
}

// An editor is usable only when the frame is enabled, the group is enabled and its own radio
// button is checked. The picture button also needs a dialog function and a picture. Every change
// to one of these conditions has to be followed by a call here.
void TFraFuellung::UpdateEnabled()
{
    const bool on = FEnabled && GBFuellung->Enabled();
    BtnBild->setEnabled(on && RBBild->isChecked() && FDlgBilderExecute && FBild);
    CBFarbe->SetEnabled(on && RBFarbe->isChecked());
    MBMuster->SetEnabled(on && RBMuster->isChecked());
    PnSchraffur->SetEnabled(on && RBSchraffur->isChecked());
}

void TFraFuellung::RadioClicked(QObject *Sender)
{
    if (FChanging)
        return;
    // A picture without a path opens the dialog at once, and BtnBildClick raises the change
    // itself. With a path, Change is called directly, so either way one click gives one
    // notification.
    if (Sender == RBBild) {
        FFillType = ftImage;
        UpdateEnabled();
        if (!FBild || FBild->Pfad().isEmpty())
            BtnBildClick();
        else
            Change();
        return;
    }
    // Whatever is not one of the three named buttons counts as no fill.
    FFillType = Sender == RBFarbe ? ftBlending
        : Sender == RBMuster      ? ftTexture
        : Sender == RBSchraffur   ? ftHatched
                                  : ftNone;
    UpdateEnabled();
    Change();
}

// The dialog's result is not used; the picture's path decides afterwards. Cancelling on a picture
// with an empty path falls back to ftNone, while one that already had a path stays selected if the
// path is still there. OnChange is raised in each case.
void TFraFuellung::BtnBildClick()
{
    // Without the picture dialog, or without a picture to edit, the choice ends as if cancelled.
    if (FDlgBilderExecute && FBild)
        FDlgBilderExecute(*FBild, FFeld && FFeld->FeldType() == ftBild);
    if (!FBild || FBild->Pfad().isEmpty()) {
        // FFillType is set by hand because RadioClicked returns early while the flag is up.
        // Without the flag, a call caused by checking the button could raise a second OnChange.
        FChanging = true;
        FFillType = ftNone;
        RBKeine->setChecked(true);
        FChanging = false;
        UpdateEnabled();
    }
    Change();
}

void TFraFuellung::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace opv
