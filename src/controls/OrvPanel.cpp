/*
 * Draws bevelled panels and a group box that keep their own enabled flag, apart from Qt's, so a
 * disabled panel can paint an engraved caption itself. Setting the flag passes the state down to
 * the children, where nested panels of these kinds handle their own contents. The check panel ties
 * its contents to a check box in its caption, which must stay usable while the contents are off.
 * The drop panel collects the local files dropped on it that pass an extension list and then tells
 * its owner.
 */
#include "controls/OrvPanel.h"

#include "controls/VisualStyles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QUrl>

namespace opv {

namespace {

// Controls of these two kinds keep an FEnabled flag and pass a change on to their children
// themselves.
bool IsOwnPanel(const QWidget *control)
{
    return qobject_cast<const TCustomOrvPanel *>(control)
        || qobject_cast<const TOrvGroupBox *>(control);
}

void DrawBevel(QPainter &painter, TRect &rect, TBevelCut cut, int32_t width)
{
    if (cut == bvNone)
        return;
    // Raised and lowered differ only in the order of the two colours; a cut other than bvNone and
    // bvRaised is drawn as lowered.
    if (cut == bvRaised)
        Frame3D(painter, rect, SysColor(clBtnHighlight), SysColor(clBtnShadow), width);
    else
        Frame3D(painter, rect, SysColor(clBtnShadow), SysColor(clBtnHighlight), width);
}

QList<QWidget *> Children(QWidget *control)
{
    // One level only, since EnableChildren does the descending and has to stop at nested panels.
    return control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

} // namespace

void SetControlEnabled(QWidget *control, bool value)
{
    // The program's own panels go through SetEnabled, which updates their flag and look; Qt's
    // setEnabled would leave FEnabled untouched.
    if (auto *panel = qobject_cast<TCustomOrvPanel *>(control))
        panel->SetEnabled(value);
    else if (auto *group = qobject_cast<TOrvGroupBox *>(control))
        group->SetEnabled(value);
    else
        control->setEnabled(value);
}

void EnableChildren(QWidget *control, bool value)
{
    // Stops here because the SetEnabled of such a panel decides about its own children. Going on
    // would, for example, switch on the contents of a check panel whose box is clear.
    if (IsOwnPanel(control))
        return;
    for (QWidget *child : Children(control)) {
        EnableChildren(child, value);
        SetControlEnabled(child, value);
    }
}

// --- TCustomOrvPanel ---

TCustomOrvPanel::TCustomOrvPanel(QWidget *parent)
    : QWidget(parent)
{
    resize(185, 41);
}

void TCustomOrvPanel::ApplyEnabled(bool value)
{
    // The children change but the panel itself stays enabled for Qt; its disabled look comes from
    // FEnabled when it repaints.
    for (QWidget *child : Children(this)) {
        EnableChildren(child, value);
        SetControlEnabled(child, value);
    }
    update();
}

void TCustomOrvPanel::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    // Stored before the children and OnChange are reached, so a handler that reads the flag gets
    // the new state.
    FEnabled = value;
    ApplyEnabled(value);
    Change();
}

void TCustomOrvPanel::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomOrvPanel::SetBevelEdges(TBevelEdges value)
{
    FBevelEdges = value;
    update();
}

void TCustomOrvPanel::SetClientIndent(int32_t value)
{
    // The value is kept as given, but a negative one gives margins of 0.
    FClientIndent = value;
    const int32_t indent = std::max(value, 0);
    setContentsMargins(indent, indent, indent, indent);
}

void TCustomOrvPanel::SetFlat(bool value)
{
    FFlat = value;
    update();
}

void TCustomOrvPanel::SetTransparent(bool value)
{
    FTransparent = value;
    setAttribute(Qt::WA_TranslucentBackground, value);
    // The parent repaints too, because its surface shows through once PaintContents no longer
    // fills the panel.
    if (parentWidget())
        parentWidget()->update();
    update();
}

void TCustomOrvPanel::SetCaption(const QString &value)
{
    FCaption = value;
    update();
}

TRect TCustomOrvPanel::GetFrameRect() const
{
    return Rect(0, 0, width(), height());
}

TRect TCustomOrvPanel::GetInnerRect() const
{
    TRect r = GetFrameRect();
    auto shrink = [&r, this](int32_t w) {
        if (FBevelEdges & beLeft)
            r.Left += w;
        if (FBevelEdges & beTop)
            r.Top += w;
        if (FBevelEdges & beRight)
            r.Right -= w;
        if (FBevelEdges & beBottom)
            r.Bottom -= w;
    };
    // With all edges, each layer that PaintFrame draws takes its width off every side. Bevels of 1
    // and a border of 2 give 1 + 2 + 1 = 4, so a panel of 185 by 41 keeps 4, 4 to 181, 37. A flat
    // panel loses only BevelWidth.
    if (FBevelEdges == AllBevelEdges) {
        int32_t w = 0;
        if (FFlat) {
            w = BevelWidth;
        } else {
            if (BevelOuter != bvNone)
                w += BevelWidth;
            w += BorderWidth;
            if (BevelInner != bvNone)
                w += BevelWidth;
        }
        return Rect(r.Left + w, r.Top + w, r.Right - w, r.Bottom - w);
    }
    // With chosen edges only those sides move in, and BorderWidth does not count: beLeft alone
    // with two bevels of 1 moves Left from 0 to 2 and leaves the rest.
    if (FFlat)
        shrink(BevelWidth);
    else
        shrink((BevelInner != bvNone ? BevelWidth : 0) + (BevelOuter != bvNone ? BevelWidth : 0));
    return r;
}

void TCustomOrvPanel::PaintFrame(QPainter &painter)
{
    TRect r = GetFrameRect();
    if (FBevelEdges == AllBevelEdges) {
        if (FFlat) {
            Frame3D(painter, r, SysColor(clBtnHighlight), SysColor(clBtnHighlight), BevelWidth);
            return;
        }
        // From outside to inside: outer bevel, border, inner bevel, all working on the same
        // rectangle.
        DrawBevel(painter, r, BevelOuter, BevelWidth);
        Frame3D(painter, r, SysColor(BorderColor), SysColor(BorderColor), BorderWidth);
        DrawBevel(painter, r, BevelInner, BevelWidth);
        return;
    }
    // Single edges: lines along the chosen sides.
    painter.setPen(SysColor(FFlat ? clBtnHighlight : clBtnShadow));
    // Right and Bottom lie one past the last pixel, hence the - 1: the right line of a panel 185
    // wide is at x 184.
    if (FBevelEdges & beLeft)
        painter.drawLine(r.Left, r.Top, r.Left, r.Bottom - 1);
    if (FBevelEdges & beTop)
        painter.drawLine(r.Left, r.Top, r.Right - 1, r.Top);
    // Right and bottom are light in either mode; only left and top turn from shadow to light when
    // flat.
    painter.setPen(SysColor(clBtnHighlight));
    if (FBevelEdges & beRight)
        painter.drawLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
    if (FBevelEdges & beBottom)
        painter.drawLine(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
}

void TCustomOrvPanel::DrawCaption(QPainter &painter, const QRect &rect, int flags)
{
    painter.drawText(rect, flags, FCaption);
}

void TCustomOrvPanel::PaintContents(QPainter &painter)
{
    const TRect inner = GetInnerRect();
    if (!FTransparent)
        painter.fillRect(inner.ToQRect(), SysColor(Color));
    if (FCaption.isEmpty())
        return;
    const int align = Alignment == taLeftJustify ? Qt::AlignLeft
        : Alignment == taRightJustify            ? Qt::AlignRight
                                                 : Qt::AlignHCenter;
    const int flags = align | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextSingleLine;
    painter.setFont(font());
    // Asks the panel's own flag, because isEnabled() stays true when SetEnabled(false) is called.
    if (FEnabled) {
        painter.setPen(palette().color(QPalette::WindowText));
        DrawCaption(painter, inner.ToQRect(), flags);
    } else {
        // Engraved: a light copy one pixel down and right under a shadow-coloured one.
        painter.setPen(SysColor(clBtnHighlight));
        DrawCaption(painter, inner.ToQRect().translated(1, 1), flags);
        // Drawn second so that it covers the light copy except for the edge that sticks out.
        painter.setPen(SysColor(clBtnShadow));
        DrawCaption(painter, inner.ToQRect(), flags);
    }
}

void TCustomOrvPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintFrame(painter);
    PaintContents(painter);
    // Comes last, after the frame and caption are painted.
    if (OnPaint)
        OnPaint(this);
}

void TCustomOrvPanel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCustomOrvPanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// --- TOrvGroupBox ---

TOrvGroupBox::TOrvGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
}

void TOrvGroupBox::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    for (QWidget *child : Children(this)) {
        SetControlEnabled(child, value);
        EnableChildren(child, value);
    }
    update();
    if (OnChange)
        OnChange(this);
}

void TOrvGroupBox::paintEvent(QPaintEvent *event)
{
    // The choice follows FEnabled, since SetEnabled leaves the box itself enabled for Qt.
    if (FEnabled) {
        QGroupBox::paintEvent(event);
        return;
    }
    // The frame as usual, the caption engraved.
    const QString caption = title();
    setTitle(QString());
    QGroupBox::paintEvent(event);
    setTitle(caption);
    QPainter painter(this);
    const QRect text(8, 0, fontMetrics().horizontalAdvance(caption) + 4, fontMetrics().height());
    // Clears the strip behind the caption first, so that no frame line runs through the text.
    painter.fillRect(text, palette().color(QPalette::Window));
    DrawEtchedText(painter, caption, text, Qt::AlignLeft | Qt::AlignTop);
}

// --- TOrvCheckPanel ---

TOrvCheckPanel::TOrvCheckPanel(QWidget *parent)
    : TCustomOrvPanel(parent)
    , FCheckBox(new TMyCheckBox(this))
{
    FCheckBox->setObjectName(QStringLiteral("FCheckBox"));
    BevelInner = bvRaised;
    BevelOuter = bvLowered;
    resize(185, 105);
    FCheckBox->move(FIndent, 0);
    FCheckBox->setChecked(true);
    // The frame starts 8 pixels down and passes behind the box, whose own background hides that
    // stretch of line.
    FCheckBox->setAutoFillBackground(true);
    // Qt emits clicked for a user's click but not for setChecked, which is why SetChecked calls
    // CheckBoxClicked itself.
    connect(FCheckBox, &QCheckBox::clicked, this, [this] { CheckBoxClicked(); });
    ResizeCheckBox();
}

bool TOrvCheckPanel::Checked() const
{
    return FCheckBox->isChecked();
}

void TOrvCheckPanel::CheckBoxClicked()
{
    if (FCheckBox->isEnabled()) {
        // Tells SetEnabled that the box caused the change. Clearing the box switches off all
        // children, the box among them, and the flag makes SetEnabled switch the box on again so
        // it can be ticked once more.
        FClicked = true;
        try {
            SetEnabled(FCheckBox->isChecked());
        } catch (...) {
            // An exception from a handler must not leave the flag set, or later calls from the
            // program would keep the box enabled.
            FClicked = false;
            throw;
        }
        FClicked = false;
    }
    if (OnChecked)
        OnChecked(this);
}

void TOrvCheckPanel::SetEnabled(bool value)
{
    // The contents are on only if the program allows it and the box is ticked, so SetEnabled(true)
    // with a clear box leaves them off.
    const bool contents = value && FCheckBox->isChecked();
    if (contents != FEnabled) {
        FEnabled = contents;
        ApplyEnabled(contents);
        Change();
    }
    if (FClicked) {
        FCheckBox->setEnabled(true);
    } else {
        // Called by the program, the box itself follows the value. With a clear box the contents
        // stay off either way, so Change() reports the call here, even when the value is the same
        // as before.
        FCheckBox->setEnabled(value);
        if (!FCheckBox->isChecked())
            Change();
    }
}

void TOrvCheckPanel::SetChecked(bool value)
{
    if (FCheckBox->isChecked() == value)
        return;
    FCheckBox->setChecked(value);
    // A change in code clicks the box, as the platform's check box does.
    CheckBoxClicked();
}

void TOrvCheckPanel::SetCaption(const QString &value)
{
    // The panel's own caption stays empty so that PaintContents draws none; the box carries the
    // text.
    TCustomOrvPanel::SetCaption(QString());
    FCheckBox->setText(value);
    ResizeCheckBox();
}

void TOrvCheckPanel::SetIndent(int32_t value)
{
    FIndent = value;
    FCheckBox->move(value, FCheckBox->y());
}

void TOrvCheckPanel::ResizeCheckBox()
{
    FCheckBox->setFont(font());
    // No layout sizes the box, so it has to be fitted again after each change of text or font.
    FCheckBox->resize(FCheckBox->sizeHint());
}

void TOrvCheckPanel::changeEvent(QEvent *event)
{
    TCustomOrvPanel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ResizeCheckBox();
}

TRect TOrvCheckPanel::GetFrameRect() const
{
    return Rect(0, 8, width(), height());
}

void TOrvCheckPanel::PaintFrame(QPainter &painter)
{
    if (GroupBoxFrame && StyleServicesEnabled()) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = GetFrameRect().ToQRect();
        // The widget is still enabled for Qt, so the disabled state has to be put into the style
        // option by hand.
        if (!FEnabled)
            frame.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
        return;
    }
    TCustomOrvPanel::PaintFrame(painter);
}

// --- TDropFilesPanel ---

TDropFilesPanel::TDropFilesPanel(QWidget *parent)
    : TOrvPanel(parent)
{
    setAcceptDrops(true);
}

void TDropFilesPanel::SetAllowedFileExt(const QStringList &extensions)
{
    FAllowedFileExt.clear();
    for (QString extension : extensions) {
        // Entries are brought to one form for Passes: " JPG" becomes ".jpg". Blank ones are
        // dropped, so a list of blanks ends up empty and lets every file through.
        extension = extension.trimmed().toLower();
        if (extension.isEmpty())
            continue;
        if (!extension.startsWith(QLatin1Char('.')))
            extension.prepend(QLatin1Char('.'));
        FAllowedFileExt.append(extension);
    }
}

bool TDropFilesPanel::Passes(const QString &fileName) const
{
    if (FAllowedFileExt.isEmpty())
        return true;
    // Case does not matter: "Photo.JPG" passes with ".jpg". Comparing the end of the name also
    // allows double extensions such as ".tar.gz".
    const QString lower = fileName.toLower();
    for (const QString &extension : FAllowedFileExt)
        if (lower.endsWith(extension))
            return true;
    return false;
}

void TDropFilesPanel::dragEnterEvent(QDragEnterEvent *event)
{
    // The extensions are not checked yet; a drag with unsuitable files is accepted here and
    // filtered at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TDropFilesPanel::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    DropFiles(event->mimeData()->urls());
}

void TDropFilesPanel::DropFiles(const QList<QUrl> &urls)
{
    // The list holds the last drop only. If nothing passes, it stays empty and OnDropFiles is not
    // called.
    FDropedFiles.clear();
    for (const QUrl &url : urls) {
        // Only files of this machine: an address elsewhere is no file the program may open.
        if (!url.isLocalFile())
            continue;
        const QString name = url.toLocalFile();
        if (Passes(name))
            FDropedFiles.append(name);
    }
    if (OnDropFiles && !FDropedFiles.isEmpty())
        OnDropFiles(this);
}

} // namespace opv
