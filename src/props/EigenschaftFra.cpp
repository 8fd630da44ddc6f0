// The group wrapper: caption bar, open/close button and the client panel the frame stands in.
#include "props/EigenschaftFra.h"

#include "controls/ImgButtons.h"
#include "controls/MyImageList.h"
#include "controls/OrvScrollBox.h"
#include "controls/VisualStyles.h"
#include "props/Eigenschaften.h"
#include "props/EigenschaftenFra.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>

namespace opv {

namespace {

// A filled triangle in a 16-pixel square, its tip towards the given side.
QImage Dreieck(Qt::Edge Spitze, bool Klein)
{
    // A new QImage holds undefined pixels and the triangle covers only its middle, so the fill has
    // to come before the painter starts.
    QImage bild(16, 16, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The shape is centred on (8, 8), with halb as half the base and tief as the whole depth. The
    // small upward arrow thus has its base from x 4.5 to 11.5 at y 9.75 and its tip at (8, 6.25).
    const double halb = Klein ? 3.5 : 4.5;
    const double tief = Klein ? 3.5 : 4.5;
    const QPointF mitte(8, 8);
    QPolygonF form;
    switch (Spitze) {
    case Qt::TopEdge:
        form << QPointF(mitte.x() - halb, mitte.y() + tief / 2)
             << QPointF(mitte.x() + halb, mitte.y() + tief / 2)
             << QPointF(mitte.x(), mitte.y() - tief / 2);
        break;
    case Qt::BottomEdge:
        form << QPointF(mitte.x() - halb, mitte.y() - tief / 2)
             << QPointF(mitte.x() + halb, mitte.y() - tief / 2)
             << QPointF(mitte.x(), mitte.y() + tief / 2);
        break;
    case Qt::LeftEdge:
        form << QPointF(mitte.x() + tief / 2, mitte.y() - halb)
             << QPointF(mitte.x() + tief / 2, mitte.y() + halb)
             << QPointF(mitte.x() - tief / 2, mitte.y());
        break;
    case Qt::RightEdge:
        form << QPointF(mitte.x() - tief / 2, mitte.y() - halb)
             << QPointF(mitte.x() - tief / 2, mitte.y() + halb)
             << QPointF(mitte.x() + tief / 2, mitte.y());
        break;
    }
    painter.drawPolygon(form);
    return bild;
}

} // namespace

// The list is built at the first call and owned by qApp, so the application object must exist by
// then. The order of the AddImage calls has to match TPanelGlyph, whose values are used as image
// indices.
TMyImageList &PanelGlyphs()
{
    static TMyImageList *liste = [] {
        auto *neu = new TMyImageList(16, 16, qApp);
        neu->AddImage(Dreieck(Qt::TopEdge, true));
        neu->AddImage(Dreieck(Qt::BottomEdge, true));
        neu->AddImage(Dreieck(Qt::LeftEdge, false));
        neu->AddImage(Dreieck(Qt::RightEdge, false));
        return neu;
    }();
    return *liste;
}

TFraEigenschaft::TFraEigenschaft(TPropertyGroup *Group)
    : QWidget(nullptr)
    , FGroup(Group)
{
    setObjectName(QStringLiteral("FraEigenschaft"));
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(13);
    setFont(schrift);
    PnCaption = new TOrvPanel(this);
    PnCaption->setObjectName(QStringLiteral("PnCaption"));
    PnCaption->BevelOuter = bvNone;
    PnCaption->Color = clInactiveCaption;
    TxtCaption = new QLabel(PnCaption);
    TxtCaption->setObjectName(QStringLiteral("TxtCaption"));
    TxtCaption->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    BtnOpenClose = new TImgSpeedBtn(PnCaption);
    BtnOpenClose->setObjectName(QStringLiteral("BtnOpenClose"));
    BtnOpenClose->SetFlat(true);
    BtnOpenClose->SetEnabledImages(&PanelGlyphs());
    BtnOpenClose->SetEnabledIndex(pgZu);
    BtnOpenClose->resize(16, 16);
    BtnOpenClose->OnClick = [this](QObject *) {
        ToggleOpen();
    };
    PnClient = new TOrvPanel(this);
    PnClient->setObjectName(QStringLiteral("PnClient"));
    PnClient->BevelOuter = bvNone;
    PnClient->BevelInner = bvLowered;
    PnClient->hide();
    PnCaption->setCursor(Qt::PointingHandCursor);
    // Bar and label both need the filter, because a press on the text reaches the label and not
    // the bar beneath it. The button is left out and handles its own clicks.
    PnCaption->installEventFilter(this);
    TxtCaption->installEventFilter(this);
    SetAktiv(false);
    // IsOpen judges by the height alone, so a wrapper exactly CaptionHeight tall starts out
    // closed, in line with the pgZu glyph and the hidden client panel.
    resize(TFraEigenschaften::ClientBreite, CaptionHeight);
    // With this as context object the connection ends when the wrapper is destroyed, so the lambda
    // can't run on a freed wrapper.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *Neu) { FocusWechsel(Neu); });
}

TFraEigenschaft::~TFraEigenschaft()
{
    // The property frame belongs to the model, not to the wrapper: it leaves before the wrapper
    // frees its children.
    if (FGroup && FGroup->PropFrame() && FGroup->PropFrame()->parentWidget() == PnClient)
        FGroup->PropFrame()->setParent(nullptr);
}

// At a width of 200 the button stands at x 181 and y 3, and the label runs from 6 to 178. The qMax
// calls keep a very narrow or closed wrapper from producing negative sizes.
void TFraEigenschaft::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    const int breite = width();
    PnCaption->setGeometry(0, 0, breite, CaptionHeight);
    BtnOpenClose->move(breite - 16 - 3, (CaptionHeight - 16) / 2);
    TxtCaption->setGeometry(6, 0, qMax(0, breite - 6 - 22), CaptionHeight);
    PnClient->setGeometry(0, CaptionHeight, breite, qMax(0, height() - CaptionHeight));
}

bool TFraEigenschaft::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != PnCaption && Watched != TxtCaption)
        return QWidget::eventFilter(Watched, Event);
    // The whole caption bar is the group's switch: a click on it does what the arrow does. The
    // second press of a double click is swallowed, so that a double click switches once too.
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        // Only a left press arms the switch; a press of another button clears the flag again.
        FCaptionGedrueckt = static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonDblClick:
        FCaptionGedrueckt = false;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *maus = static_cast<QMouseEvent *>(Event);
        // The position is compared in global coordinates because the event may come from the
        // label, whose own origin lies 6 pixels right of the bar's. Releasing outside the bar
        // cancels the click.
        const bool klick = FCaptionGedrueckt && maus->button() == Qt::LeftButton
            && PnCaption->rect().contains(
                PnCaption->mapFromGlobal(maus->globalPosition().toPoint()));
        FCaptionGedrueckt = false;
        if (klick && isEnabled())
            BtnOpenClose->Click();
        return true;
    }
    default:
        return QWidget::eventFilter(Watched, Event);
    }
}

// The stored value adds the 4-pixel margin above and below the frame. For a frame 100 high it
// becomes 108, and an open wrapper is 134 high: 22 for the caption and 112 for the client panel.
// FrameOpen reaches the same 134 as FFrameHeight + 26, so both sums must change together.
void TFraEigenschaft::SetFrameHeight(int32_t Value)
{
    const int32_t neu = Value + 8;
    if (neu == FFrameHeight)
        return;
    FFrameHeight = neu;
    if (IsOpen())
        resize(width(), Value + 34);
}

// A wrapper that doesn't stand in the panel's content has no neighbours to move, so nothing is
// stacked then.
void TFraEigenschaft::ScrollRange()
{
    if (TFraEigenschaften *panel = FraEigenschaften(); panel && parentWidget() == panel->Inhalt())
        panel->Restack();
}

void TFraEigenschaft::FrameOpen()
{
    if (IsOpen())
        return;
    hide();
    // From this resize on IsOpen answers true, so a nested call to FrameOpen returns at once. The
    // wrapper stays hidden until glyph and client panel fit the new height.
    resize(width(), FFrameHeight + 26);
    PnClient->show();
    BtnOpenClose->SetEnabledIndex(pgOffen);
    show();
    if (FFieldProp)
        FFieldProp->SetOpen(true);
    ScrollRange();
}

void TFraEigenschaft::FrameClose()
{
    if (!IsOpen())
        return;
    hide();
    PnClient->hide();
    resize(width(), CaptionHeight);
    BtnOpenClose->SetEnabledIndex(pgZu);
    show();
    if (FFieldProp)
        FFieldProp->SetOpen(false);
    // Restacking comes last because the wrappers below move up by the height that has just been
    // given away.
    ScrollRange();
}

void TFraEigenschaft::ToggleOpen()
{
    if (IsOpen())
        FrameClose();
    else
        FrameOpen();
}

void TFraEigenschaft::ChangeCaption(const QString &Text)
{
    TxtCaption->setText(Text);
}

void TFraEigenschaft::DoFrameChangeCaption(QObject *, const QString &Text)
{
    ChangeCaption(Text);
}

void TFraEigenschaft::SetFieldProp(TFieldPropGroup *Group)
{
    // The group is stored before anything opens or closes, since TFieldPropGroup::SetOpen touches
    // the frame only if the wrapper already names that group.
    FFieldProp = Group;
    if (!Group)
        return;
    ChangeCaption(Group->Caption());
    // Shown closed first, so that opening takes the frame's present height.
    if (Group->Open()) {
        // A wrapper left open by another list stays open and only takes the frame's present
        // height.
        if (IsOpen()) {
            resize(width(), FFrameHeight + 26);
            Group->SetOpen(true);
        } else {
            FrameOpen();
        }
    } else {
        FrameClose();
        Group->SetOpen(false);
    }
}

void TFraEigenschaft::ForgetFieldProp(const TFieldPropGroup *Group)
{
    // A wrapper that meanwhile shows another list's group keeps that one.
    if (FFieldProp == Group)
        FFieldProp = nullptr;
}

void TFraEigenschaft::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (Value) {
        setEnabled(true);
        if (FWasOpen)
            FrameOpen();
    } else {
        // The state has to be noted before FrameClose changes the height. Closing also clears the
        // open flag of the current group, so FWasOpen alone remembers what to restore.
        FWasOpen = IsOpen();
        FrameClose();
        setEnabled(false);
    }
    PnCaption->SetEnabled(Value);
}

void TFraEigenschaft::SetAktiv(bool Value)
{
    FAktiv = Value;
    PnCaption->Color = Value ? clActiveCaption : clInactiveCaption;
    QPalette farben = TxtCaption->palette();
    farben.setColor(QPalette::WindowText, SysColor(Value ? clCaptionText : clInactiveCaptionText));
    TxtCaption->setPalette(farben);
    PnCaption->update();
}

void TFraEigenschaft::FocusWechsel(QWidget *Neu)
{
    // A null Neu, as when the application loses the focus, counts as outside. The comparison below
    // spares the wrappers whose state stays the same a repaint.
    const bool drin = Neu && isAncestorOf(Neu);
    if (drin != FAktiv)
        SetAktiv(drin);
}

} // namespace opv
