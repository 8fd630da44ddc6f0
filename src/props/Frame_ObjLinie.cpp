/*
 * Lets the user edit one bound TFeldLinie and writes each accepted change straight into it.
 * CreateControls builds the widgets and gives them handlers; SetInfos copies a field into the
 * widgets while FUpdating is set, so that filling them is not mistaken for input. A handler stores
 * its value in the field and then ends in LinieChanged or MusterChanged, which repaint the pattern
 * list and notify the owner. The list draws its samples from the field's current values, which is
 * why both paths repaint it.
 */
#include "props/Frame_ObjLinie.h"

#include "base/Rounding.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "fields/FeldLinie.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "props/FrameHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace opv {

namespace {

// Height of one pattern row in pixels. The list, the controls below it and sizeHint are all
// computed from it, so they move together when it changes.
constexpr int32_t MusterItemHoehe = 24;

// Puts a label and a percentage box in one row of Parent, at height Y. The limits given here are
// the ones the change handler later compares the typed value with.
TIntInput *ProzentInput(
    QWidget *Parent, const char *Name, const QString &Caption, int32_t Y, int32_t Min, int32_t Max)
{
    MakeFrameLabel(Caption, Parent, 6, Y, 200);
    auto *input = new TIntInput(Parent);
    input->setObjectName(QLatin1String(Name));
    input->setGeometry(206, Y, 56, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(10);
    return input;
}

} // namespace

TFraObjLinie::TFraObjLinie(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjLinie"));
    CreateControls();
    setFixedSize(sizeHint());
}

TFraObjLinie::~TFraObjLinie() = default;

void TFraObjLinie::CreateControls()
{
    GBRichtung = new TOrvGroupBox(this);
    GBRichtung->setObjectName(QStringLiteral("GBRichtung"));
    GBRichtung->setTitle(QStringLiteral("Art:"));
    GBRichtung->setGeometry(4, 2, 392, 48);
    // Each row holds the address of a button member, so the loop can create the button and store
    // it in the frame in one step, next to the type it stands for.
    const std::tuple<QRadioButton **, const char *, QString, TLinienType> richtungen[]
        = {{&RBHorizontal, "RBHorizontal", QStringLiteral("Horizontal"), ltHLinie},
           {&RBVertikal, "RBVertikal", QStringLiteral("Vertikal"), ltVLinie},
           {&RBRahmen, "RBRahmen", QStringLiteral("Rahmen"), ltRahmen}};
    int32_t x = 10;
    for (const auto &[button, name, caption, typ] : richtungen) {
        *button = new QRadioButton(caption, GBRichtung);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setGeometry(x, 20, 110, 22);
        x += 120;
        // clicked comes from the user and not from setChecked, so SetInfos can select a button
        // without writing to the field. The type is copied into the lambda because the table is
        // gone once this method returns.
        connect(*button, &QRadioButton::clicked, this, [this, typ = typ] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FLinienType = typ;
            LinieChanged();
        });
    }

    MakeFrameLabel(QStringLiteral("Dicke: "), this, 10, 56, 50);
    FIDicke = new TFloatInput(this);
    FIDicke->setObjectName(QStringLiteral("FIDicke"));
    FIDicke->setGeometry(62, 56, 76, 24);
    FIDicke->SetPrecision(2);
    FIDicke->SetMin(0);
    FIDicke->SetMax(50);
    FIDicke->SetIncrement(1);
    MakeFrameLabel(QStringLiteral("mm"), this, 142, 56, 30);

    GBHintergrund = new TOrvGroupBox(this);
    GBHintergrund->setObjectName(QStringLiteral("GBHintergrund"));
    GBHintergrund->setTitle(QStringLiteral(" Linie / Hintergrund: "));
    GBHintergrund->setGeometry(4, 84, 392, 58);
    CBHFuellung = new TColorBlend(GBHintergrund);
    CBHFuellung->setObjectName(QStringLiteral("CBHFuellung"));
    CBHFuellung->setGeometry(8, 20, 376, 30);
    AskBlendColors(*CBHFuellung);

    CPMuster = new TOrvCheckPanel(this);
    CPMuster->setObjectName(QStringLiteral("CPMuster"));
    CPMuster->SetCaption(QStringLiteral("Muster:"));
    CPMuster->setGeometry(4, 148, 392, 250);
    LBMusterType = new TMyListBox(CPMuster);
    LBMusterType->setObjectName(QStringLiteral("LBMusterType"));
    LBMusterType->setGeometry(8, 22, 376, 7 * MusterItemHoehe + 4);
    LBMusterType->SetItemHeight(MusterItemHoehe);
    // The rows follow the enum's order, and a row's index has to equal its pattern type: drawing,
    // choosing and SetInfos all convert directly between the two.
    for (int32_t typ = mtKeins; typ <= mtSchraeg2; ++typ)
        LBMusterType->AddItem(QString(), reinterpret_cast<void *>(static_cast<intptr_t>(typ)));
    LBMusterType->OnDrawItem = [this](QWidget *, int32_t Index, const QRect &Rect,
                                      TOwnerDrawState State) {
        QPainter *painter = LBMusterType->Canvas().Painter;
        if (!painter)
            return;
        painter->fillRect(Rect, Qt::white);
        // Selection shows only as a black outline. An unselected row gets a white one, which
        // disappears in the fill, so the sample itself looks the same either way.
        painter->setPen(State.Contains(odSelected) ? Qt::black : Qt::white);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(Rect.adjusted(0, 0, -1, -1));
        if (Index < 0)
            return;
        // A copy takes the field's thickness and colours, so the samples look like the real line.
        // The pattern is forced on and its type replaced in the copy only; without a field the
        // default values are drawn.
        TLinienWerte werte;
        if (FFeld)
            werte = *FFeld;
        werte.FMuster = true;
        werte.FMusterType = TMusterType(Index);
        // One pixel on each side stays free for the outline drawn above.
        const QRect innen = Rect.adjusted(1, 1, -1, -1);
        const TGPRectF r = MakeGPRectF(innen.left(), innen.top(), innen.width(), innen.height());
        TMyGraphics graphics(painter, false, true);
        opv::PaintHorzLine(&graphics, werte, r, false, false, true, r);
    };

    auto *ohne = new QCheckBox(QStringLiteral("Ohne Hintergrund"), CPMuster);
    CBOhneHintergrund = ohne;
    CBOhneHintergrund->setObjectName(QStringLiteral("CBOhneHintergrund"));
    // Everything below the list is placed from here: 22 + 7 * 24 + 8 = 198. The check box then
    // sits at 280 and the pattern blend at 306.
    const int32_t y0 = 22 + 7 * MusterItemHoehe + 8;
    CBOhneHintergrund->setGeometry(8, y0 + 82, 300, 22);
    IIMusterDicke = ProzentInput(CPMuster, "IIMusterDicke",
                                 QStringLiteral("Dicke in % der Liniendicke:"), y0, 10, 100);
    // Length and spacing share a panel of their own, so UpdateMusterPanel can switch both with one
    // call.
    PnMusterAbstand = new TOrvPanel(CPMuster);
    PnMusterAbstand->setObjectName(QStringLiteral("PnMusterAbstand"));
    PnMusterAbstand->setGeometry(0, y0 + 26, 268, 54);
    IIMusterLaenge = ProzentInput(PnMusterAbstand, "IIMusterLaenge",
                                  QStringLiteral("Länge in % der Musterdicke:"), 0, 10, 400);
    IIMusterAbstand = ProzentInput(PnMusterAbstand, "IIMusterAbstand",
                                   QStringLiteral("Abstand in % der Musterdicke:"), 28, 10, 400);
    CBMFuellung = new TColorBlend(CPMuster);
    CBMFuellung->setObjectName(QStringLiteral("CBMFuellung"));
    CBMFuellung->setGeometry(8, y0 + 108, 376, 30);
    AskBlendColors(*CBMFuellung);
    // Replaces the provisional height of 250 by the computed one: 198 + 108 + 36 = 342.
    CPMuster->resize(392, y0 + 108 + 36);

    // --- writing ---
    FIDicke->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        // A number outside the limits, or one FEingaben does not report as new, leaves the field
        // with its previous value.
        const double wert = FIDicke->Value();
        if (wert < FIDicke->Min() || wert > FIDicke->Max() || !FEingaben.Neu(*FIDicke))
            return;
        // The field holds tenths of a millimetre, rounded to whole ones: 2.5 is stored as 25 and
        // 2.34 as 23. SetInfos divides by 10 again.
        FFeld->FDicke = float(Round(wert * 10));
        LinieChanged();
    };
    // Pointers to members let one handler serve the three percentages; each input carries the
    // member it writes.
    const std::pair<TIntInput *, int32_t TLinienWerte::*> prozente[]
        = {{IIMusterDicke, &TLinienWerte::FMDicke},
           {IIMusterLaenge, &TLinienWerte::FMLaenge},
           {IIMusterAbstand, &TLinienWerte::FMAbstand}};
    for (const auto &[input, wert] : prozente)
        input->OnChangeValue = [this, input = input, wert = wert](QObject *) {
            if (FUpdating || !FFeld)
                return;
            const int32_t v = input->Value();
            if (v < input->Min() || v > input->Max() || !FEingaben.Neu(*input))
                return;
            FFeld->*wert = v;
            MusterChanged();
        };
    // Reports the typing itself and leaves the field alone; the value is stored separately by
    // OnChangeValue.
    for (TCustomInput *input : std::initializer_list<TCustomInput *> {
             FIDicke, IIMusterDicke, IIMusterLaenge, IIMusterAbstand})
        input->OnChangeText = [this](QObject *) {
            if (!FUpdating && OnChangeInput)
                OnChangeInput(this);
        };
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    CBHFuellung->OnChange = [this](QObject *) {
        // A blend that reports a change while the frame is hidden must not overwrite the field's
        // colours.
        if (FUpdating || !FFeld || !isVisible())
            return;
        CBHFuellung->GetColorInfo(&FFeld->FHFuellung);
        if (CPMuster->Checked())
            LBMusterType->viewport()->update();
        LinieChanged();
    };
    CBMFuellung->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || !isVisible())
            return;
        CBMFuellung->GetColorInfo(&FFeld->FMFuellung);
        MusterChanged();
    };
    CPMuster->OnChecked = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FMuster = CPMuster->Checked();
        UpdateMusterPanel();
        MusterChanged();
    };
    // Only the enabled state follows here, so it is brought up to date even while SetInfos is
    // filling the controls.
    CPMuster->OnChange = [this](QObject *) {
        UpdateMusterPanel();
    };
    LBMusterType->OnChanged = [this](QObject *) {
        // Comes before the guard because the length and spacing inputs depend on the selected row
        // even when SetInfos selects it. An index below 0 means no row and is never stored as a
        // type.
        UpdateMusterPanel();
        if (FUpdating || !FFeld || LBMusterType->ItemIndex() < 0)
            return;
        FFeld->FMusterType = TMusterType(LBMusterType->ItemIndex());
        MusterChanged();
    };
    connect(CBOhneHintergrund, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        // The box asks for the opposite of what the field stores: checked means FHintergrund is
        // false.
        FFeld->FHintergrund = !CBOhneHintergrund->isChecked();
        MusterChanged();
    });
    // Initial state for a frame without a field. FFeld is still null, so the handlers triggered
    // here write and report nothing.
    RBHorizontal->setChecked(true);
    LBMusterType->SetItemIndex(0);
    CPMuster->SetChecked(false);
    UpdateMusterPanel();
}

void TFraObjLinie::SetInfos(TFeldLinie *Feld)
{
    // With nullptr the controls keep showing the last values, but the handlers return early
    // because there is no field to write to.
    FFeld = Feld;
    if (!Feld)
        return;
    FUpdating = true;
    switch (Feld->FLinienType) {
    case ltVLinie:
        RBVertikal->setChecked(true);
        break;
    case ltRahmen:
        RBRahmen->setChecked(true);
        break;
    // A horizontal line and any unknown type both show as horizontal; the field keeps its own
    // value until a button is clicked.
    default:
        RBHorizontal->setChecked(true);
        break;
    }
    FEingaben.Zeige(*FIDicke, double(Feld->FDicke) / 10);
    CBHFuellung->SetColorInfo(&Feld->FHFuellung);
    CPMuster->SetChecked(Feld->FMuster);
    CPMuster->SetEnabled(true);
    // A pattern type outside the seven (a foreign file) selects none.
    LBMusterType->SetItemIndex(Feld->FMusterType >= mtKeins && Feld->FMusterType <= mtSchraeg2
                                   ? int32_t(Feld->FMusterType)
                                   : -1);
    CBOhneHintergrund->setChecked(!Feld->FHintergrund);
    FEingaben.Zeige(*IIMusterDicke, Feld->FMDicke);
    FEingaben.Zeige(*IIMusterLaenge, Feld->FMLaenge);
    FEingaben.Zeige(*IIMusterAbstand, Feld->FMAbstand);
    CBMFuellung->SetColorInfo(&Feld->FMFuellung);
    UpdateMusterPanel();
    // The samples depend on the field's thickness and colours, so they are redrawn even if the
    // selected row stays the same.
    LBMusterType->viewport()->update();
    FUpdating = false;
}

QSize TFraObjLinie::sizeHint() const
{
    // Top of the pattern panel, its computed height and a margin: 148 + 342 + 4 = 494. It must be
    // kept in step with the positions in CreateControls.
    return {400, 148 + 22 + 7 * MusterItemHoehe + 8 + 108 + 36 + 4};
}

void TFraObjLinie::UpdateMusterPanel()
{
    // Length and spacing mean something only for a real pattern, so mtKeins disables them. Index
    // -1, an unknown type, counts as a pattern here and leaves them usable.
    const bool muster = CPMuster->Enabled();
    CBMFuellung->SetEnabled(muster);
    PnMusterAbstand->SetEnabled(muster && LBMusterType->ItemIndex() != mtKeins);
}

// Ends a change of direction, thickness or background blend, after the field has been written, so
// listeners can read the new value from it.
void TFraObjLinie::LinieChanged()
{
    LBMusterType->viewport()->update();
    if (OnLinieChanged)
        OnLinieChanged(this);
}

// The counterpart for the pattern settings, including the choice to draw without a background.
void TFraObjLinie::MusterChanged()
{
    LBMusterType->viewport()->update();
    if (OnMusterChanged)
        OnMusterChanged(this);
}

} // namespace opv
