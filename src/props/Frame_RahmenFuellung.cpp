/*
 * Stacks an outline editor, a fill editor and a rotation check box, and binds all three to one
 * area field. SetFeld hands the field's outer and inner fill to the two editors; their change
 * callbacks come back here and go out as separate notifications for outline, fill and rotation.
 * FUpdating keeps those callbacks quiet while a field is being loaded.
 */
#include "props/Frame_RahmenFuellung.h"

#include "controls/OrvControls.h"
#include "document/FelderBasis.h"
#include "document/LineStuff.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_Rahmen3.h"
#include "shapes/Fuellungen.h"

namespace opv {

namespace {

constexpr int32_t RahmenFuellungHelpContext = 88;

} // namespace

TFraRahmenFuellung::TFraRahmenFuellung(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraRahmenFuellung"));
    setProperty("HelpContext", RahmenFuellungHelpContext);
    setFixedSize(sizeHint());

    FraRahmen = new TFraRahmen3(this);
    FraRahmen->move(0, 0);
    FraFuellung = new TFraFuellung3(this);
    // The layout reads the children's heights, so each must have its final size once constructed.
    // Gaps and check box take 2 + 2 + 20 = 24 of the 344 pixels, which leaves 320 for both
    // editors.
    FraFuellung->move(0, FraRahmen->height() + 2);
    CBMitDrehen = new TMyCheckBox(this);
    CBMitDrehen->setObjectName(QStringLiteral("CBMitDrehen"));
    CBMitDrehen->setText(QStringLiteral("Rahmen und Füllung mit dem Objekt drehen"));
    CBMitDrehen->setGeometry(8, FraFuellung->y() + FraFuellung->height() + 2, width() - 16, 20);

    FraRahmen->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        // SetLineInfo got this flag by value, so it must be copied back before the host is told.
        FFeld->FDoOuterFill = FraRahmen->DoFill();
        if (OnChangeRahmen)
            OnChangeRahmen(this);
    };
    FraFuellung->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        if (OnChangeFuellung)
            OnChangeFuellung(this);
    };
    connect(CBMitDrehen, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->FRotFilling = CBMitDrehen->isChecked();
        if (OnChangeDrehen)
            OnChangeDrehen(this);
    });
}

void TFraRahmenFuellung::SetFeld(TFeldFlaeche *Feld)
{
    FUpdating = true;
    FFeld = Feld;
    if (Feld) {
        FraRahmen->SetLineInfo(Feld->FDoOuterFill, &Feld->OuterFill());
        FraFuellung->SetFillInfo(&Feld->InnerFill(), true, nullptr);
        CBMitDrehen->setVisible(Feld->FCanRotate);
        CBMitDrehen->setChecked(Feld->FRotFilling);
    } else {
        // Unbinds both editors too, so neither keeps a pointer into the previous field.
        FraRahmen->SetLineInfo(false, nullptr);
        FraFuellung->SetFillInfo(nullptr, true, nullptr);
        CBMitDrehen->setVisible(false);
    }
    FUpdating = false;
}

QSize TFraRahmenFuellung::sizeHint() const
{
    return {400, 344};
}

} // namespace opv
