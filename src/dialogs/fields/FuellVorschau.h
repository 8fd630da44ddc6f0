#pragma once
// A fill shown by itself beside the button that opens the fill editor on it; a double click on
// the preview acts as a click on the button. The fill is asked for at each paint and each edit,
// so the box never holds on to a fill its owner has let go.
#include "base/Basics.h"
#include "controls/OrvPanel.h"

#include <QString>

#include <functional>

class QWidget;

namespace opv {

class TFillInfo;
class TImgSpeedBtn;
class TLayoutBereich;

class TFuellVorschau : public TOrvPanel
{
    Q_OBJECT
public:
    // Suffix names the preview PB<Suffix>, the button Btn<Suffix> and the box Pn<Suffix> unless
    // PanelName names it.
    TFuellVorschau(QWidget *Parent, const QString &Suffix, const QString &PanelName = {});

    // The fill to show and edit; the getter answers nullptr while there is none.
    void SetQuelle(std::function<TFillInfo *()> Quelle, TLayoutBereich *Bereich = nullptr);
    TFillInfo *Fill() const { return FQuelle ? FQuelle() : nullptr; }
    // The fill may have changed: paint it again.
    void Aktualisieren();
    // What the button does: the editor on the fill; true when it was accepted (then the preview
    // shows the new fill and OnChanged has been raised).
    bool Edit();

    QWidget *PBVorschau = nullptr;
    TImgSpeedBtn *BtnFuellung = nullptr;

    // The editor was accepted.
    TNotifyEvent OnChanged;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    std::function<TFillInfo *()> FQuelle;
    TLayoutBereich *FBereich = nullptr;
};

} // namespace opv
