#pragma once
// The wrapper that gives one property frame of the panel a caption bar with an open/close button.
#include "controls/OrvPanel.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;

namespace opv {

class TFieldPropGroup;
class TImgSpeedBtn;
class TMyImageList;
class TPropertyGroup;

// The panel's own glyphs in place of the symbol font's arrows, 16 pixels: a small arrow up
// (open) and down (closed), a triangle to the left (expand) and to the right (collapse).
enum TPanelGlyph : int32_t { pgOffen, pgZu, pgAusklappen, pgEinklappen };
TMyImageList &PanelGlyphs();

class TFraEigenschaft : public QWidget
{
public:
    // Made without owner by the registry; Group is the record that keeps it.
    explicit TFraEigenschaft(TPropertyGroup *Group = nullptr);
    ~TFraEigenschaft() override;

    static constexpr int CaptionHeight = 22;

    TOrvPanel *PnCaption = nullptr;
    QLabel *TxtCaption = nullptr;
    TImgSpeedBtn *BtnOpenClose = nullptr;
    TOrvPanel *PnClient = nullptr;

    // The property frame's height plus 8.
    int32_t FrameHeight() const { return FFrameHeight; }
    void SetFrameHeight(int32_t Value);
    bool IsOpen() const { return height() > CaptionHeight; }
    void FrameOpen();
    void FrameClose();
    void ChangeCaption(const QString &Text);
    void DoFrameChangeCaption(QObject *Sender, const QString &Text);
    TFieldPropGroup *FieldProp() const { return FFieldProp; }
    void SetFieldProp(TFieldPropGroup *Group);
    // Forgets the group without touching it (the list goes).
    void ForgetFieldProp(const TFieldPropGroup *Group);
    // Disabling closes an open wrapper; enabling again reopens it.
    void SetEnabled(bool Value);
    bool Enabled() const { return FEnabled; }
    // The caption bar in the active caption colour while the focus is inside.
    bool Aktiv() const { return FAktiv; }

protected:
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ToggleOpen();
    void SetAktiv(bool Value);
    void FocusWechsel(QWidget *Neu);
    void ScrollRange();

    TPropertyGroup *FGroup = nullptr;
    TFieldPropGroup *FFieldProp = nullptr;
    int32_t FFrameHeight = 0;
    bool FWasOpen = false;
    bool FEnabled = true;
    bool FAktiv = false;
    // A left press on the caption bar waits for its release.
    bool FCaptionGedrueckt = false;
};

} // namespace opv
