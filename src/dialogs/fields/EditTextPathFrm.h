#pragma once
// The tool window of the text path mode: the kind of curve the text runs along, whether the
// characters turn with it, and the two point modes of the curve (add with Shift, delete with
// Ctrl); the mouse works on the page view meanwhile. "Verwerfen" puts the path back as it was
// when the window opened.
#include "dialogs/fields/TextEditFrmBasis.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QToolButton;

namespace opv {

class TTextInfo;

class TFrmEditTextPath : public TFrmEditTextBasis
{
    Q_OBJECT
public:
    explicit TFrmEditTextPath(QWidget *Haupt = nullptr);
    ~TFrmEditTextPath() override;

    // Edits Info in place on the page view until the window hides.
    void ShowForm(TTextInfo *Info, TPreview *Preview);
    TTextInfo *TextInfo() const { return FOrgTextInfo; }

    bool AddMode() const;
    bool DelMode() const;
    // After a point was added or deleted: the mode button goes up, the kind list shows the new
    // number of points.
    void PointDone();
    // The captions of the kind list anew: the curve's shows its number of points.
    void UpdatePfadTypen();

    // The key rules of the point modes; true when the buttons changed. The main window hands its
    // keys here too while the mode is on.
    bool KeyDown(int Key, Qt::KeyboardModifiers Modifiers);
    bool KeyUp(int Key);

    QComboBox *CBTextPfadTyp = nullptr;
    QCheckBox *CBRotateChars = nullptr;
    QWidget *PnAnkerpunkte = nullptr;
    QToolButton *BtnPointAdd = nullptr;
    QToolButton *BtnPointDel = nullptr;

    // A point button went up or down: the page view's cursor is chosen anew.
    TNotifyEvent OnModeChanged;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void Uebernehmen() override;
    void Verwerfen() override;

private:
    void LoadControls();
    void PfadTypChosen();
    void SetModes(bool Add, bool Del);

    TTextInfo *FOrgTextInfo = nullptr;
    std::unique_ptr<TTextInfo> FOldTextInfo;
    bool FUpdating = false;
};

} // namespace opv
