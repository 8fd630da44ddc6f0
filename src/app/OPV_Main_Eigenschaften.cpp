// The main window's property panel: the dock panel at the right of the page view with its strip,
// the panel model made for this window, and the hooks through which selection, mouse, keys,
// undo, new fields and the file side reach the panel.
#include "app/OPV_Main.h"

#include "app/LayoutDatei.h"
#include "app/ZentralDM.h"
#include "controls/AppInterface.h"
#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/OPV_Eigenschaften.h"

#include <QBoxLayout>
#include <QPainter>
#include <QTimer>

namespace opv {

namespace {

// The dock panel: while it is narrow it is a strip with the turned caption and the expand
// button.
class TEigenschaftenDock : public TOrvPanel
{
public:
    explicit TEigenschaftenDock(QWidget *Parent)
        : TOrvPanel(Parent)
    {
        setObjectName(QStringLiteral("PnEigenschaften"));
        BevelOuter = bvNone;
        setFixedWidth(TFraEigenschaften::StreifenBreite);
        BtnOpen = new TImgSpeedBtn(this);
        BtnOpen->setObjectName(QStringLiteral("BtnOpenEigenschaften"));
        BtnOpen->setToolTip(QStringLiteral("Ausklappen"));
        BtnOpen->SetFlat(true);
        BtnOpen->SetEnabledImages(&PanelGlyphs());
        BtnOpen->SetEnabledIndex(pgAusklappen);
        BtnOpen->setGeometry(2, 2, 16, 16);
    }

    TImgSpeedBtn *BtnOpen = nullptr;

protected:
    void resizeEvent(QResizeEvent *Event) override
    {
        TOrvPanel::resizeEvent(Event);
        BtnOpen->setVisible(width() < 30);
    }
    void PaintContents(QPainter &Painter) override
    {
        TOrvPanel::PaintContents(Painter);
        if (width() > 30)
            return;
        QFont schrift(QStringLiteral("Tahoma"));
        schrift.setPixelSize(12);
        Painter.save();
        Painter.setFont(schrift);
        Painter.setPen(Qt::black);
        Painter.translate(width() / 2.0, height() / 2.0);
        Painter.rotate(-90);
        const QRectF feld(-height() / 2.0, -width() / 2.0, height(), width());
        Painter.drawText(feld, Qt::AlignCenter, QStringLiteral("Objekt-Eigenschaften"));
        Painter.restore();
    }
};

} // namespace

void TFrmMain::CreateEigenschaften()
{
    auto *dock = new TEigenschaftenDock(this);
    PnEigenschaften = dock;
    if (QWidget *mitte = centralWidget()) {
        // The strip does not raise the window's least width: a stored place that fitted the
        // screen before still fits it.
        const int breite = mitte->minimumSizeHint().width();
        if (auto *reihe = qobject_cast<QBoxLayout *>(mitte->layout()))
            reihe->addWidget(dock, 0);
        mitte->setMinimumWidth(breite);
    }
    TFraEigenschaften *panel = TFraEigenschaften::DockTo(dock);
    dock->BtnOpen->OnClick = [panel](QObject *) {
        panel->Expand();
    };

    FFieldProps = std::make_unique<TOPVFieldProps>();
    SetFieldProps(FFieldProps.get());
    // The groups come when the panel first shows a field: the first frame does not wait for
    // them.
    FFieldProps->SetGroupOwner(this);
    FFieldProps->Hooks.CheckTextRect = [this] {
        PostMainMessage(WM_CheckTextRect);
    };
    FFieldProps->Hooks.CheckTextPath = [this] {
        PostMainMessage(WM_CheckTextPath);
    };
    FFieldProps->Hooks.ShowStatus = [](const QString &Text) {
        SetStatusText(Text);
    };
    FDatei->PanelZustand.Modell = FFieldProps.get();

    TEditHelperHooks edit = EditHelperHooks();
    edit.ShowProps = [](TFeldBasis *Feld) {
        if (TOPVFieldProps *modell = FieldProps())
            modell->ShowProps(Feld);
    };
    edit.ShowPropsClear = [](bool Several) {
        if (TOPVFieldProps *modell = FieldProps())
            modell->ShowPropsClear(Several);
    };
    edit.UpdateLageGroesse = [] {
        if (TOPVFieldProps *modell = FieldProps())
            modell->UpdateLageGroesse();
    };
    SetEditHelperHooks(std::move(edit));

    // Arrow keys move and size outside the panel as the mouse does.
    TDMZentral *dm = nullptr;
    // The key handling has no meta-object of its own: found by its type, not by Qt's cast.
    for (QObject *kind : children())
        if (auto *gefunden = dynamic_cast<TDMZentral *>(kind))
            dm = gefunden;
    if (dm) {
        std::function<void()> nachTaste = dm->Ziel.NachTaste;
        dm->Ziel.NachTaste = [nachTaste] {
            if (nachTaste)
                nachTaste();
            if (TOPVFieldProps *modell = FieldProps())
                modell->UpdateLageGroesse();
        };
    }

    // Every change recorded elsewhere (layer commands, aligning, dialogs) is done by the time
    // the event that made it is handled: then the panel's snapshot takes the field's values, so
    // that the next panel change is recorded from them, and "Aktuelles Objekt" shows where the
    // field now stands (every command that moves or sizes a field records it, as do the panel's
    // changes and undo and redo).
    TUndoRedoHooks undo = UndoRedoHooks();
    std::function<void()> geaendert = undo.ActionsChanged;
    undo.ActionsChanged = [this, geaendert] {
        if (geaendert)
            geaendert();
        if (!FSnapshotFolgt) {
            FSnapshotFolgt = true;
            QTimer::singleShot(0, this, [this] {
                FSnapshotFolgt = false;
                if (FFieldProps)
                    FFieldProps->RefreshSnapshot();
                ShowFeldInfos();
            });
        }
    };
    SetUndoRedoHooks(std::move(undo));

    // A document emptied or replaced: the panel lets go of its fields and collapses.
    std::function<void()> leeren = FDatei->OnClearLayout;
    FDatei->OnClearLayout = [leeren] {
        if (TOPVFieldProps *modell = FieldProps())
            modell->ShowPropsClear(false);
        if (TFraEigenschaften *panel = FraEigenschaften())
            panel->Collapse();
        if (leeren)
            leeren();
    };
}

void TFrmMain::EigenschaftenEnde()
{
    if (FDatei)
        FDatei->PanelZustand.Modell = nullptr;
    if (FFieldProps && FieldProps() == FFieldProps.get())
        SetFieldProps(nullptr);
    FFieldProps.reset();
    if (TFraEigenschaften *panel = FraEigenschaften();
        panel && panel->DockPanel() == PnEigenschaften)
        delete panel;
}

void TFrmMain::EigenschaftenVorUndo()
{
    // A value typed into the panel is recorded before the step is chosen, so that undo takes
    // the entry it names.
    if (FFieldProps)
        FFieldProps->CommitPending();
}

void TFrmMain::EigenschaftenNachUndo()
{
    if (FFieldProps)
        FFieldProps->UpdateProps();
}

void TFrmMain::EigenschaftenEinklappen()
{
    if (TFraEigenschaften *panel = FraEigenschaften();
        panel && panel->DockPanel() == PnEigenschaften)
        panel->Collapse();
}

TFraEigenschaften *TFrmMain::Eigenschaften() const
{
    TFraEigenschaften *panel = FraEigenschaften();
    return panel && panel->DockPanel() == PnEigenschaften ? panel : nullptr;
}

} // namespace opv
