// The main window's object overview: its panel beside the page view, the layer frames the
// layer lists make, the overview's tree and its hooks, and the hints through the text pool.
#include "app/OPV_Main.h"

#include "app/FeldInspektorFrm.h"
#include "app/LayerFrame.h"
#include "app/LayoutDatei.h"
#include "controls/LayoutWindow.h"
#include "controls/Texte.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace opv {

namespace {

// Hints pass the text pool: "#" keys are looked up, "~" breaks the line; they stay five times
// as long as usual.
class THintFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::ToolTip)
            return false;
        auto *widget = qobject_cast<QWidget *>(Watched);
        if (!widget)
            return false;
        QString hint = widget->toolTip();
        if (hint.isEmpty())
            return false;
        TextPool().ShowHint(hint);
        hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const auto *help = static_cast<QHelpEvent *>(Event);
        QToolTip::showText(help->globalPos(), hint, widget, QRect(), HintShowMs);
        return true;
    }

private:
    // The usual 2.5 seconds, five times.
    static constexpr int HintShowMs = 12500;
};

// The overview's panel asks for no room of its own: the page view keeps the window's least
// size, and the panel takes its width where there is room for it.
class TInspektorPanel : public QWidget
{
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return QSize(0, 0); }
    QSize sizeHint() const override { return QSize(PanelWidth, 400); }
    static constexpr int PanelWidth = 240;
};

void LayersOf(TKalenderSeite *Seite, const std::function<void(TLayers &)> &Action)
{
    if (Seite && Seite->Layers())
        Action(*Seite->Layers());
}

} // namespace

void TFrmMain::CreateFeldInspektor()
{
    PnFeldInspektor = new TInspektorPanel(this);
    PnFeldInspektor->setObjectName(QStringLiteral("PnFeldInspektor"));
    auto *panelLayout = new QVBoxLayout(PnFeldInspektor);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSizeConstraint(QLayout::SetNoConstraint);
    auto *mitte = new QWidget(this);
    mitte->setObjectName(QStringLiteral("PnMitte"));
    auto *reihe = new QHBoxLayout(mitte);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(2);
    QWidget *seitenAnsicht = takeCentralWidget();
    reihe->addWidget(PnFeldInspektor, 0);
    if (seitenAnsicht)
        reihe->addWidget(seitenAnsicht, 1);
    setCentralWidget(mitte);

    SetLayerFrameFactory(&CreateLayerFrame);
    FFrmFeldInspektor = new TFrmFeldInspektor(this);
    FFrmFeldInspektor->hide();
    FFrmFeldInspektor->OnFillTree = [this] {
        FillFeldInspektorTree();
    };
    SetInspektorNodeUpdate(&TFrmFeldInspektor::NodeUpdate);
    SetInspektorNodeSelect(&TFrmFeldInspektor::NodeSelect);
    SetInspektorNodeRemoval(&TFrmFeldInspektor::NodeRemoval);
    // Layers made before the frames could be: those of the first document.
    for (int32_t i = 0; FKalender->GetKalenderSeite(i); ++i)
        LayersOf(FKalender->GetKalenderSeite(i), [](TLayers &Layers) {
            for (int32_t k = 0; k < Layers.Count(); ++k)
                Layers.GetLayer(k)->CreateFrame();
            if (Layers.AktLayer() && Layers.AktLayer()->Frame())
                Layers.AktLayer()->Frame()->SetActive(true);
        });

    TUndoRedoHooks hooks = UndoRedoHooks();
    hooks.AddLayer = [](TLayers *Layers, TLayer *) {
        if (Layers)
            Layers->ShowLayers();
        ShowAktLayerFrame();
        if (TFrmFeldInspektor *form = FrmFeldInspektor())
            form->CheckLayerBtns();
    };
    hooks.DeleteLayer = [this](TLayers *, TLayer *, TLayer *) {
        // The layer leaves its list right after: the frames close up once it is gone.
        QTimer::singleShot(0, FFrmFeldInspektor, [] {
            if (AktLayers())
                AktLayers()->ShowLayers();
            ShowAktLayerFrame();
            if (TFrmFeldInspektor *form = FrmFeldInspektor())
                form->CheckLayerBtns();
        });
    };
    SetUndoRedoHooks(hooks);

    const auto nachLaden = FDatei->OnInitNachLaden;
    FDatei->OnInitNachLaden = [this, nachLaden](bool Vorlage) {
        if (nachLaden)
            nachLaden(Vorlage);
        if (FFrmFeldInspektor)
            FFrmFeldInspektor->FillInspektorTree();
    };

    FHintFilter = new THintFilter(this);
    qApp->installEventFilter(FHintFilter);
    QTimer::singleShot(0, this, [this] { DockFeldInspektor(); });
}

void TFrmMain::DockFeldInspektor()
{
    FFrmFeldInspektor->DockToMain(PnFeldInspektor);
    FFrmFeldInspektor->OnSelectField = [](TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit) {
        if (const auto &change = EditHelperHooks().ChangeFeld)
            change(Feld, ClearSelBuffer, DoEdit, true);
    };
    FFrmFeldInspektor->FPreview = LWPreview->Preview();
    if (AktLayers())
        AktLayers()->ShowLayers();
    FFrmFeldInspektor->FillInspektorTree();
}

void TFrmMain::FillFeldInspektorTree()
{
    auto append = [](TLayers &Layers) {
        Layers.AppendInspektorTree();
    };
    for (int32_t i = 0; FKalender->GetKalenderSeite(i); ++i)
        LayersOf(FKalender->GetKalenderSeite(i), append);
    LayersOf(FKalender->Titelseite(), append);
    LayersOf(FKalender->Sonderseite(), append);
}

} // namespace opv
