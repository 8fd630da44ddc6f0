// The docked property panel.
#include "props/EigenschaftenFra.h"

#include "controls/ImageLists.h"

#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "controls/OrvScrollBox.h"
#include "controls/VisualStyles.h"
#include "document/FelderBasis.h"
#include "props/EigenschaftFra.h"
#include "props/OPV_Eigenschaften.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace opv {

namespace {

// The one panel, held weakly: when its dock destroys it as a child, the pointer turns null and the
// next DockTo makes a new one. FraEigenschaften returns null until the first DockTo.
QPointer<TFraEigenschaften> GPanel;

// The kind icon: the field kind's picture of the menu list; several fields show the picture of
// several fields.
class TFeldTypBox : public QWidget
{
public:
    TFeldTypBox(TFraEigenschaften *Panel, QWidget *Parent)
        : QWidget(Parent)
        , FPanel(Panel)
    {
    }

protected:
    // A shown field takes precedence over the grouped state; with neither, the index stays -1.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), SysColor(clBtnFace));
        int32_t bild = -1;
        if (FPanel->Feld())
            bild = FPanel->Feld()->TypImg22Idx();
        else if (FPanel->Grouped())
            bild = MenueBild::MehrereFelder;
        DMImageLists().ILMenue22.Draw(&painter, TRect::FromQRect(rect()), bild, true);
    }

private:
    TFraEigenschaften *FPanel;
};

} // namespace

TFraEigenschaften *FraEigenschaften()
{
    return GPanel;
}

// Creates the panel on the first call and only moves it on later ones. Qt hides a widget that
// changes its parent, so after a move to another dock it stays hidden until Expand.
TFraEigenschaften *TFraEigenschaften::DockTo(QWidget *Panel)
{
    if (!GPanel)
        GPanel = new TFraEigenschaften(Panel);
    GPanel->FDockPanel = Panel;
    GPanel->setParent(Panel);
    GPanel->setGeometry(Panel->rect());
    Panel->installEventFilter(GPanel);
    return GPanel;
}

TFraEigenschaften::TFraEigenschaften(QWidget *Owner)
    : QWidget(Owner)
{
    setObjectName(QStringLiteral("FraEigenschaften"));
    // Hidden explicitly, so that showing the dock does not show the panel with it; Expand does
    // that.
    hide();
    PnCaption = new TOrvPanel(this);
    PnCaption->setObjectName(QStringLiteral("PnCaption"));
    PnCaption->BevelOuter = bvNone;
    PBFeldTyp = new TFeldTypBox(this, PnCaption);
    PBFeldTyp->setObjectName(QStringLiteral("PBFeldTyp"));
    PBFeldTyp->setGeometry(3, 3, 22, 22);
    Label1 = new QLabel(QStringLiteral("Eigenschaften:"), PnCaption);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    Label1->adjustSize();
    Label1->move(30, (28 - Label1->height()) / 2);
    TxtFeldtyp = new TInfoLabel(PnCaption);
    TxtFeldtyp->setObjectName(QStringLiteral("TxtFeldtyp"));
    BtnClose = new TImgSpeedBtn(PnCaption);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setToolTip(QStringLiteral("Einklappen"));
    BtnClose->SetFlat(true);
    BtnClose->SetEnabledImages(&PanelGlyphs());
    BtnClose->SetEnabledIndex(pgEinklappen);
    BtnClose->resize(20, 20);
    BtnClose->OnClick = [this](QObject *) {
        Collapse();
    };
    SBEigenschaften = new TOrvScrollBox(this);
    SBEigenschaften->setObjectName(QStringLiteral("SBEigenschaften"));
    SBEigenschaften->setFrameShape(QFrame::NoFrame);
    SBEigenschaften->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBEigenschaften->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SBEigenschaften->verticalScrollBar()->setTracking(true);
    auto *inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("SBEigenschaftenInhalt"));
    inhalt->resize(ClientBreite, 0);
    SBEigenschaften->setWidget(inhalt);
    // Restack sizes the content itself: fixed width, height the sum of the shown wrappers.
    SBEigenschaften->setWidgetResizable(false);
    // Comes last because it writes the title and repaints the icon, which must exist by then.
    Clear(false);
}

TFraEigenschaften::~TFraEigenschaften()
{
    UnsetClipboadViewer();
    // Wrappers belong to the registry: they leave before the scroll box frees its children.
    if (QWidget *inhalt = Inhalt())
        for (auto *wrapper : inhalt->findChildren<TFraEigenschaft *>(Qt::FindDirectChildrenOnly)) {
            wrapper->hide();
            wrapper->setParent(nullptr);
        }
}

QWidget *TFraEigenschaften::Inhalt() const
{
    return SBEigenschaften ? SBEigenschaften->widget() : nullptr;
}

void TFraEigenschaften::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    Anordnen();
    // A scroll bar that came or went changes the viewport width, so the dock width is worked out
    // again. Expand and Collapse set FChanging because they set the width themselves.
    if (isVisible() && !FChanging && SBEigenschaften->viewport()->width() != ClientBreite)
        DockBreite();
}

void TFraEigenschaften::Anordnen()
{
    const int breite = width();
    PnCaption->setGeometry(0, 0, breite, 28);
    BtnClose->move(breite - BtnClose->width() - 4, 4);
    // The title fills the space between label and button with 4 pixels free on each side; qMax
    // keeps the width from going negative when the dock is narrow.
    TxtFeldtyp->setGeometry(Label1->x() + Label1->width() + 4, 0,
                            qMax(0, BtnClose->x() - Label1->x() - Label1->width() - 8), 28);
    SBEigenschaften->setGeometry(0, 28, breite, qMax(0, height() - 28));
    Restack();
}

// Adds the scroll bar's width only when the content is higher than the scroll box. With a bar of
// 17 pixels the dock gets PanelBreite + 17, and the frames keep their width.
void TFraEigenschaften::DockBreite()
{
    if (!FDockPanel)
        return;
    int breite = PanelBreite;
    if (Inhalt()->height() > SBEigenschaften->height())
        breite += qApp->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    SetDockBreite(breite);
    // Needed even after SetDockBreite, which returns early without fitting the panel when the dock
    // already has that width.
    Anpassen();
}

void TFraEigenschaften::SetDockBreite(int Breite)
{
    // This return also ends the circle in which a dock resize leads through Anpassen, Anordnen and
    // Restack back to here. Callers check FDockPanel first.
    if (FDockPanel->maximumWidth() == Breite && FDockPanel->width() == Breite)
        return;
    FDockPanel->setFixedWidth(Breite);
    // A dock panel no layout places takes the width at once.
    FDockPanel->resize(Breite, FDockPanel->height());
    Anpassen();
}

void TFraEigenschaften::Anpassen()
{
    if (FDockPanel && geometry() != QRect(0, 0, FDockPanel->width(), FDockPanel->height())) {
        setGeometry(0, 0, FDockPanel->width(), FDockPanel->height());
        // A panel not on the screen gets no resize event until it shows.
        Anordnen();
    }
}

bool TFraEigenschaften::eventFilter(QObject *Watched, QEvent *Event)
{
    // A dock the panel has left still has this filter installed, so only the current one counts.
    // The event is passed on so that the dock handles its own resize.
    if (Watched == FDockPanel && Event->type() == QEvent::Resize)
        Anpassen();
    return QWidget::eventFilter(Watched, Event);
}

// Places the wrappers without gaps in the order of their present tops, so a caller changes the
// order by changing y. Heights 40, 100 and 60 give tops 0, 40 and 140 and a content height of 200.
void TFraEigenschaften::Restack()
{
    QWidget *inhalt = Inhalt();
    if (!inhalt)
        return;
    std::vector<TFraEigenschaft *> wrapper;
    for (auto *w : inhalt->findChildren<TFraEigenschaft *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            wrapper.push_back(w);
    std::stable_sort(
        wrapper.begin(), wrapper.end(),
        [](const TFraEigenschaft *A, const TFraEigenschaft *B) { return A->y() < B->y(); });
    int oben = 0;
    for (TFraEigenschaft *w : wrapper) {
        w->setGeometry(0, oben, ClientBreite, w->height());
        oben += w->height();
    }
    inhalt->resize(ClientBreite, oben);
    // A group opened or closed may show or hide the scroll bar: the panel widens or narrows
    // with it, so that the frames keep their width.
    if (!isHidden() && !FChanging && !FStapelnd) {
        // DockBreite can come back here through Anordnen; the flag lets that inner call place the
        // wrappers without setting the width again.
        FStapelnd = true;
        DockBreite();
        FStapelnd = false;
    }
}

void TFraEigenschaften::Expand()
{
    FChanging = true;
    struct TZurueck
    {
        TFraEigenschaften *Panel;
        // Resets the flag on every way out, after the last Anpassen has run.
        ~TZurueck() { Panel->FChanging = false; }
    } zurueck {this};
    show();
    if (FDockPanel)
        setGeometry(0, 0, PanelBreite, FDockPanel->height());
    Anordnen();
    if (TOPVFieldProps *modell = FieldProps())
        modell->UpdateProps();
    if (FDockPanel)
        SetDockBreite(PanelBreite);
    Restack();
    // Called directly because Restack skips it while FChanging is set, and only after Restack,
    // which gives the content height it compares.
    DockBreite();
    Anpassen();
    if (FFeld)
        FFeld->FreeShowBitmap();
}

// FFeld and FGrouped are kept, so Expand shows the same selection again.
void TFraEigenschaften::Collapse()
{
    // What was typed a moment ago is recorded for the field it was typed for, before it is hidden.
    if (TOPVFieldProps *modell = FieldProps())
        modell->CommitPending();
    FChanging = true;
    hide();
    if (FDockPanel)
        SetDockBreite(StreifenBreite);
    FChanging = false;
}

QString TFraEigenschaften::Titel() const
{
    if (!FFeld)
        return FGrouped ? QStringLiteral("(Mehrere Objekte ausgewählt)")
                        : QStringLiteral("(Kein Objekt ausgewählt)");
    return FeldTypInfo(FFeld->FeldType()).Name + QStringLiteral(" (") + FFeld->GetFeldName()
        + QStringLiteral(")");
}

// The title, the kind icon and Expand read from the field until the next SetFeld or Clear. A null
// field gives the title for no selection.
void TFraEigenschaften::SetFeld(TFeldBasis *Feld)
{
    FFeld = Feld;
    FGrouped = false;
    TxtFeldtyp->setText(Titel());
    PBFeldTyp->update();
    if (!isHidden() && FFeld)
        FFeld->FreeShowBitmap();
}

void TFraEigenschaften::UpdateName()
{
    // The titles without a field contain no name, so there is nothing to renew.
    if (FFeld)
        TxtFeldtyp->setText(Titel());
}

// Grouped chooses between the title and icon for several fields and those for none. Unlike
// SetFeld, this also ends the clipboard watch.
void TFraEigenschaften::Clear(bool Grouped)
{
    FFeld = nullptr;
    FGrouped = Grouped;
    TxtFeldtyp->setText(Titel());
    PBFeldTyp->update();
    UnsetClipboadViewer();
}

void TFraEigenschaften::SetClipboadViewer()
{
    // A second connection would call the handler twice for one clipboard change.
    if (FViewerSet)
        return;
    FViewer = connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // The handler is looked up at each change, so it may be assigned before or after this
        // call.
        if (OnDrawClipboard)
            OnDrawClipboard(this);
    });
    FViewerSet = true;
}

void TFraEigenschaften::UnsetClipboadViewer()
{
    if (!FViewerSet)
        return;
    // The handler goes with the connection, so it must be assigned anew before the next watch has
    // any effect.
    OnDrawClipboard = nullptr;
    disconnect(FViewer);
    FViewerSet = false;
}

} // namespace opv
