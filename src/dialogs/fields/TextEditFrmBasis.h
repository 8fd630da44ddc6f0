#pragma once
// What the two tool windows of the page view's text editing modes share: made once at start,
// not modal, above the other windows and without title-bar buttons; placed right of the docked
// property panel each time they show; the two ways to finish; hiding ends the mode.
#include "base/Basics.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace opv {

class TPreview;

class TFrmEditTextBasis : public QWidget
{
    Q_OBJECT
public:
    // Haupt: the main window the window is placed against and stays above.
    TFrmEditTextBasis(QWidget *Haupt, const QString &Caption);

    // The main window's client point the window opens at.
    static constexpr QPoint ClientPos {412, 0};

    QPushButton *BtnUebernehmen = nullptr;
    QPushButton *BtnVerwerfen = nullptr;
    QPushButton *BtnHilfe = nullptr;

    // The window went: the main window leaves its mode.
    TNotifyEvent OnHide;
    // Kept: the document counts as changed.
    TNotifyEvent OnUebernommen;

protected:
    // Shows the window at its place beside the main window.
    void ZeigeAnPlatz();
    void Repaint();
    // The finishing buttons below Layout.
    void AddKnoepfe(QVBoxLayout *Layout, int32_t HelpContext);
    virtual void Uebernehmen() = 0;
    virtual void Verwerfen() = 0;
    void hideEvent(QHideEvent *Event) override;

    TPreview *FPreview = nullptr;

private:
    QWidget *FHaupt = nullptr;
};

} // namespace opv
