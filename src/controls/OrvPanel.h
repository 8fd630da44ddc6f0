#pragma once
#include "base/Basics.h"
#include "controls/LayoutWindow.h"
#include "controls/OrvControls.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QGroupBox>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace opv {

enum TBevelEdge { beLeft = 1, beTop = 2, beRight = 4, beBottom = 8 };
using TBevelEdges = int32_t;
inline constexpr TBevelEdges AllBevelEdges = beLeft | beTop | beRight | beBottom;

// Sets a control's Enabled; the program's own panels take their own route.
void SetControlEnabled(QWidget *control, bool value);
// Enables or disables everything inside a control, except inside the own panels, which govern
// their children themselves.
void EnableChildren(QWidget *control, bool value);

// The base of most own controls: a panel with bevels, border colour, client indent and an own
// Enabled that enables and disables its children while the panel itself stays enabled.
class TCustomOrvPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomOrvPanel(QWidget *parent = nullptr);

    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value);
    TBevelCut BevelInner = bvNone;
    TBevelCut BevelOuter = bvRaised;
    int32_t BevelWidth = 1;
    int32_t BorderWidth = 0;
    TColor BorderColor = clBtnFace;
    TColor Color = clBtnFace;
    int32_t ClientIndent() const { return FClientIndent; }
    void SetClientIndent(int32_t value);
    bool Flat() const { return FFlat; }
    virtual void SetFlat(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    QString Caption() const { return FCaption; }
    virtual void SetCaption(const QString &value);
    TAlignment Alignment = taCenter;
    TRect InnerRect() const { return GetInnerRect(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnPaint;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    virtual void Change();
    virtual void PaintFrame(QPainter &painter);
    virtual void PaintContents(QPainter &painter);
    virtual TRect GetFrameRect() const;
    virtual TRect GetInnerRect() const;
    virtual void DrawCaption(QPainter &painter, const QRect &rect, int flags);
    // The panel's content with the children enabled or not, without the own flag.
    void ApplyEnabled(bool value);

    bool FEnabled = true;

private:
    TBevelEdges FBevelEdges = AllBevelEdges;
    int32_t FClientIndent = 0;
    bool FFlat = false;
    bool FTransparent = false;
    QString FCaption;
};

class TOrvPanel : public TCustomOrvPanel
{
    Q_OBJECT
public:
    using TCustomOrvPanel::TCustomOrvPanel;
};

// A group box with the own Enabled.
class TOrvGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TOrvGroupBox(QWidget *parent = nullptr);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool FEnabled = true;
};

// A framed panel with a check box in its top edge that switches everything inside on and off.
class TOrvCheckPanel : public TCustomOrvPanel
{
    Q_OBJECT
public:
    explicit TOrvCheckPanel(QWidget *parent = nullptr);

    bool Checked() const;
    void SetChecked(bool value);
    void SetEnabled(bool value) override;
    void SetCaption(const QString &value) override;
    int32_t Indent() const { return FIndent; }
    void SetIndent(int32_t value);
    bool GroupBoxFrame = true;
    TMyCheckBox *CheckBox() const { return FCheckBox; }

    TNotifyEvent OnChecked;

protected:
    TRect GetFrameRect() const override;
    void PaintFrame(QPainter &painter) override;
    void changeEvent(QEvent *event) override;

private:
    void CheckBoxClicked();
    void ResizeCheckBox();

    TMyCheckBox *FCheckBox;
    int32_t FIndent = 8;
    bool FClicked = false;
};

// A panel that takes files dropped on it, filtered by their extensions; local files only.
class TDropFilesPanel : public TOrvPanel
{
    Q_OBJECT
public:
    explicit TDropFilesPanel(QWidget *parent = nullptr);

    QStringList AllowedFileExt() const { return FAllowedFileExt; }
    void SetAllowedFileExt(const QStringList &extensions);
    QStringList DropedFiles() const { return FDropedFiles; }
    bool Passes(const QString &fileName) const;
    // What a drop of these addresses does.
    void DropFiles(const QList<QUrl> &urls);

    TNotifyEvent OnDropFiles;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QStringList FDropedFiles;
    QStringList FAllowedFileExt;
};

} // namespace opv
