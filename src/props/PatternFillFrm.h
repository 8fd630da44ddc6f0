#pragma once
#include "base/Basics.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;

namespace opv {

class TExpandBox;
class TFraPatternFill;
class TPatternFill;

// The one pop-up window that edits a motif fill below its expand box; it hides as soon as it
// loses the focus and lets the box close.
class TFrmPatternFill : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmPatternFill(QWidget *Parent = nullptr);
    ~TFrmPatternFill() override;

    // Opens below Control (right-aligned with it when it would leave the screen) on PatternFill,
    // which stays the caller's; OnChangeProc hears each change. The heights leave out what is
    // not offered: multi-colour fills, the extra colour (empty text: none), random colours.
    void ShowAt(TExpandBox *Control,
                TPatternFill *PatternFill,
                TNotifyEvent OnChangeProc,
                bool MultiColor,
                bool RandomColors,
                const QString &ExtColorText);

    bool Changing() const;
    void SetChanging(bool Value);
    QCheckBox *CheckBox1() const;
    QCheckBox *CheckBox2() const;
    TExpandBox *Control() const;

    TFraPatternFill *FraPatternFill1 = nullptr;

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    void FormDeactivate();

    QPointer<TExpandBox> FControl;
};

// The program-wide window, made on first use.
TFrmPatternFill *FrmPatternFill();
void FreeFrmPatternFill();

} // namespace opv
