#pragma once
// The docked property panel: a title with the kind and name of the selected field and, below it,
// the stacked group wrappers of the panel model in a scroll box. Collapsed it is hidden and its
// dock panel a 20-pixel strip.
#include "base/Basics.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;

namespace opv {

class TFeldBasis;
class TImgSpeedBtn;
class TInfoLabel;
class TOrvPanel;
class TOrvScrollBox;

class TFraEigenschaften : public QWidget
{
public:
    // Width of the dock panel collapsed and expanded (without a vertical scroll bar), and the
    // scroll box's client width that goes with the expanded width.
    static constexpr int StreifenBreite = 20;
    static constexpr int PanelBreite = 412;
    static constexpr int ClientBreite = 408;

    // Makes the program's panel on first call, then places it into the dock panel.
    static TFraEigenschaften *DockTo(QWidget *Panel);
    ~TFraEigenschaften() override;

    void Expand();
    void Collapse();
    void SetFeld(TFeldBasis *Feld);
    void UpdateName();
    void Clear(bool Grouped);
    void SetClipboadViewer();
    void UnsetClipboadViewer();
    // The wrappers of the scroll box stacked from the top in their present order, hidden ones
    // taking no room; the dock panel follows the vertical scroll bar.
    void Restack();

    TFeldBasis *Feld() const { return FFeld; }
    bool Grouped() const { return FGrouped; }
    bool Changing() const { return FChanging; }
    bool ViewerSet() const { return FViewerSet; }
    QWidget *DockPanel() const { return FDockPanel; }
    // The title text: kind name and field name in parentheses.
    QString Titel() const;
    // The content widget of the scroll box, the wrappers' parent.
    QWidget *Inhalt() const;

    TOrvPanel *PnCaption = nullptr;
    QWidget *PBFeldTyp = nullptr;
    QLabel *Label1 = nullptr;
    TInfoLabel *TxtFeldtyp = nullptr;
    TImgSpeedBtn *BtnClose = nullptr;
    TOrvScrollBox *SBEigenschaften = nullptr;

    TNotifyEvent OnDrawClipboard;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The panel fills its dock panel; its parts follow its size.
    void Anpassen();
    void Anordnen();
    void SetDockBreite(int Breite);
    explicit TFraEigenschaften(QWidget *Owner);
    void DockBreite();
    void PaintFeldTyp(QWidget *Box);

    TFeldBasis *FFeld = nullptr;
    bool FGrouped = false;
    bool FChanging = false;
    // Restack is widening the panel for a scroll bar that came or went.
    bool FStapelnd = false;
    bool FViewerSet = false;
    QWidget *FDockPanel = nullptr;
    QMetaObject::Connection FViewer;
};

// The program's one panel; none before DockTo and after its dock panel went.
TFraEigenschaften *FraEigenschaften();

} // namespace opv
