/*
 * Asks what becomes of a layer's fields before the layer goes. The constructor builds the fixed
 * controls once; each call of Execute fills in the field count and the possible target layers,
 * runs modally and turns the answer into ToLayer. The combo box entries carry raw layer addresses,
 * so the layer list must not change while the dialog is open.
 */
#include "app/LayerLoeschenDlg.h"

#include "document/Layers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace opv {

std::function<void(TDlgLayerLoeschen &Dialog)> TDlgLayerLoeschen::OnShowHook;

TDlgLayerLoeschen::TDlgLayerLoeschen(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgLayerLoeschen"));
    setWindowTitle(QStringLiteral("Ebene löschen ..."));
    setFixedSize(440, 190);
    FLText = new QLabel(this);
    FLText->setObjectName(QStringLiteral("FLText"));
    FLText->setGeometry(12, 12, 416, 20);
    RBObjekteVerschieben = new QRadioButton(
        QStringLiteral("Alle Objekte dieser Ebene zu folgender Ebene verschieben:"), this);
    RBObjekteVerschieben->setObjectName(QStringLiteral("RBObjekteVerschieben"));
    RBObjekteVerschieben->setGeometry(12, 42, 416, 22);
    // Set before the connection below exists; the combo box starts enabled anyway, so the two
    // agree from the start.
    RBObjekteVerschieben->setChecked(true);
    CBLayer = new QComboBox(this);
    CBLayer->setObjectName(QStringLiteral("CBLayer"));
    CBLayer->setGeometry(32, 68, 250, 24);
    RBObjekteLoeschen
        = new QRadioButton(QStringLiteral("Alle Objekte dieser Ebene ebenfalls löschen."), this);
    RBObjekteLoeschen->setObjectName(QStringLiteral("RBObjekteLoeschen"));
    RBObjekteLoeschen->setGeometry(12, 102, 416, 22);
    // Radio buttons with the same parent exclude each other, so choosing deletion switches this
    // one off and greys the combo box.
    connect(RBObjekteVerschieben, &QRadioButton::toggled, CBLayer, &QWidget::setEnabled);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setGeometry(236, 148, 90, 28);
    BtnOK->setDefault(true);
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnAbbrechen->setGeometry(338, 148, 90, 28);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

bool TDlgLayerLoeschen::Execute(TLayers &Layers, TLayer *DelLayer, TLayer *&ToLayer)
{
    FLText->setText(
        QStringLiteral("Auf der Ebene, die Sie löschen wollen, befinden sich noch %1 Objekte.")
            .arg(DelLayer ? DelLayer->Count() : 0));
    // Execute may run again on the same dialog, so entries of an earlier call must go first.
    CBLayer->clear();
    // The names in name order, each entry carrying its layer.
    for (const QString &name : Layers.FillStrings(DelLayer))
        if (TLayer *layer = Layers.Find(name); layer && layer != DelLayer)
            CBLayer->addItem(name, QVariant::fromValue(reinterpret_cast<quintptr>(layer)));
    CBLayer->setCurrentIndex(CBLayer->count() > 0 ? 0 : -1);
    // The timer fires only once exec() below runs its event loop, so the hook meets a visible
    // dialog.
    if (OnShowHook)
        QTimer::singleShot(0, this, [this] { OnShowHook(*this); });
    if (exec() != QDialog::Accepted)
        return false;
    if (RBObjekteVerschieben->isChecked())
        ToLayer = CBLayer->currentIndex() >= 0
            ? reinterpret_cast<TLayer *>(CBLayer->currentData().value<quintptr>())
            : nullptr;
    else
        ToLayer = nullptr;
    return true;
}

} // namespace opv
