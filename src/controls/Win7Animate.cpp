/*
 * Plays short clips that are painted by code instead of being read from a file. The chosen source
 * is turned into a resource number, the number into a clip, and the clip's frames into images that
 * are painted on first use and then kept. A timer moves FShownFrame through the range of the
 * current play, and paintEvent shows that frame. A new source goes through ChangeSource, which
 * closes the old clip before it opens the next. Inside, frames are 0-based indexes; the public
 * methods count from 1, so -1 inside means no frame and reads as 0 outside.
 */
#include "controls/Win7Animate.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace opv {

namespace {

const char *const AviOpenError = "AVI kann nicht geöffnet werden";

// ---- The pieces the clips are drawn from -------------------------------------------------

void DrawFolder(QPainter &painter, QPointF at, double width, bool open)
{
    const double height = width * 0.7;
    QPainterPath back;
    back.moveTo(at.x(), at.y() + height);
    back.lineTo(at.x(), at.y() + height * 0.12);
    back.lineTo(at.x() + width * 0.35, at.y() + height * 0.12);
    back.lineTo(at.x() + width * 0.42, at.y() + height * 0.25);
    back.lineTo(at.x() + width, at.y() + height * 0.25);
    back.lineTo(at.x() + width, at.y() + height);
    back.closeSubpath();
    painter.setPen(QPen(QColor(150, 110, 20), 1));
    painter.setBrush(QColor(230, 190, 80));
    painter.drawPath(back);
    // An open folder has the top edge of its front pushed right while the bottom edge stays, which
    // makes it lean: 6.24 pixels at a width of 52.
    const double lift = open ? width * 0.12 : 0;
    QPolygonF front;
    front << QPointF(at.x() + lift, at.y() + height * 0.38)
          << QPointF(at.x() + width + lift, at.y() + height * 0.38)
          << QPointF(at.x() + width, at.y() + height) << QPointF(at.x(), at.y() + height);
    painter.setBrush(QColor(250, 215, 110));
    painter.drawPolygon(front);
}

void DrawSheet(QPainter &painter, QPointF at, double width, double angleDegrees = 0)
{
    const double height = width * 1.3;
    painter.save();
    // The origin moves to the middle of the sheet so that it turns about its own centre; at
    // remains the top left corner of the unturned sheet.
    painter.translate(at.x() + width / 2, at.y() + height / 2);
    painter.rotate(angleDegrees);
    const QRectF sheet(-width / 2, -height / 2, width, height);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    painter.setPen(QPen(QColor(120, 140, 200), 1));
    for (int line = 1; line <= 4; ++line) {
        const double y = sheet.top() + height * line / 5.5;
        painter.drawLine(QPointF(sheet.left() + width * 0.15, y),
                         QPointF(sheet.right() - width * 0.15, y));
    }
    painter.restore();
}

void DrawMagnifier(QPainter &painter, QPointF centre, double radius)
{
    // The handle comes first so that the lens covers its inner end. The lens is translucent and
    // lets the object under it show through.
    painter.setPen(QPen(QColor(60, 60, 60), radius * 0.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
                     centre + QPointF(radius * 1.8, radius * 1.8));
    painter.setPen(QPen(QColor(60, 60, 60), radius * 0.22));
    painter.setBrush(QColor(200, 230, 255, 150));
    painter.drawEllipse(centre, radius, radius);
}

void DrawMonitor(QPainter &painter, QPointF at, double width)
{
    const double height = width * 0.75;
    painter.setPen(QPen(QColor(70, 70, 70), 1));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(QRectF(at.x(), at.y(), width, height));
    painter.setBrush(QColor(40, 90, 160));
    painter.drawRect(QRectF(at.x() + 3, at.y() + 3, width - 6, height - 8));
    painter.setBrush(QColor(170, 170, 170));
    painter.drawRect(QRectF(at.x() + width * 0.3, at.y() + height, width * 0.4, 4));
}

void DrawBin(QPainter &painter, QPointF at, double width, double fill)
{
    const double height = width * 1.2;
    QPolygonF body;
    body << QPointF(at.x(), at.y()) << QPointF(at.x() + width, at.y())
         << QPointF(at.x() + width * 0.85, at.y() + height)
         << QPointF(at.x() + width * 0.15, at.y() + height);
    painter.setPen(QPen(QColor(60, 90, 60), 1));
    painter.setBrush(QColor(170, 200, 170));
    painter.drawPolygon(body);
    if (fill > 0) {
        painter.setBrush(Qt::white);
        painter.setPen(QPen(QColor(140, 140, 140), 1));
        // A fill of 1 reaches up to 20 percent of the height below the rim, a fill of 0.5 up to 60
        // percent. The ribs follow later so that they lie in front of the content.
        const double top = at.y() + height * (1 - fill * 0.8);
        painter.drawRect(QRectF(at.x() + width * 0.2, top, width * 0.6, at.y() + height - top - 1));
    }
    painter.setPen(QPen(QColor(60, 90, 60), 1));
    for (int rib = 1; rib <= 3; ++rib) {
        const double x = at.x() + width * rib / 4.0;
        painter.drawLine(QPointF(x, at.y() + 3), QPointF(x, at.y() + height - 3));
    }
}

// A point on the arc from a to b that rises by lift in the middle.
QPointF ArcPoint(QPointF a, QPointF b, double lift, double t)
{
    // The y axis points down, so the lift is subtracted. From (36, 18) to (220, 18) with lift 16,
    // t = 0.5 gives (128, 2); at both ends the sine is practically zero and the point lies on a or
    // b.
    const QPointF straight = a + (b - a) * t;
    return straight - QPointF(0, lift * std::sin(t * std::numbers::pi));
}

double Phase(int32_t frame, int32_t count)
{
    // Dividing by count - 1 lets the last frame reach exactly 1: frame 15 of 31 gives 0.5 and
    // frame 30 gives 1. A clip of one frame would divide by zero and stays at 0.
    return count <= 1 ? 0.0 : double(frame) / double(count - 1);
}

// ---- The clips ----------------------------------------------------------------------------

TAnimationClip CopyFilesClip()
{
    // The clip of the backup window: 31 frames, a sheet flying from folder to folder.
    return {31, QSize(272, 60), 15, [](QPainter &painter, int32_t frame) {
                // The count given to Phase must equal the clip's frame count, or the flight ends
                // short of its target or beyond it. The full turn of 360 degrees lets the sheet
                // land upright.
                const double t = Phase(frame, 31);
                DrawFolder(painter, {18, 20}, 52, true);
                DrawFolder(painter, {202, 20}, 52, true);
                const QPointF at = ArcPoint({36, 18}, {220, 18}, 16, t);
                DrawSheet(painter, at, 16, t * 360);
            }};
}

TAnimationClip CopyFileClip()
{
    return {20, QSize(272, 60), 15, [](QPainter &painter, int32_t frame) {
                const double t = Phase(frame, 20);
                DrawSheet(painter, {30, 12}, 28);
                DrawSheet(painter, {214, 12}, 28);
                DrawSheet(painter, ArcPoint({36, 16}, {220, 16}, 14, t), 16);
            }};
}

TAnimationClip SearchClip(int32_t kind)
{
    return {16, QSize(80, 60), 12, [kind](QPainter &painter, int32_t frame) {
                // Dividing by 16 and not by 15 keeps the last frame from repeating the first, so
                // that the circle runs on smoothly when the clip repeats. Frame 0 puts the lens at
                // (52, 28), frame 4 at (40, 36).
                const double angle = 2 * std::numbers::pi * frame / 16;
                if (kind == 0)
                    DrawFolder(painter, {14, 14}, 52, false);
                else if (kind == 1)
                    DrawSheet(painter, {26, 8}, 28);
                else
                    DrawMonitor(painter, {14, 10}, 52);
                const QPointF centre(40 + 12 * std::cos(angle), 28 + 8 * std::sin(angle));
                DrawMagnifier(painter, centre, 9);
            }};
}

TAnimationClip BinClip(int32_t kind)
{
    return {20, QSize(272, 60), 15, [kind](QPainter &painter, int32_t frame) {
                const double t = Phase(frame, 20);
                if (kind == 1) {
                    // Emptying the bin: its content sinks away.
                    DrawBin(painter, {118, 4}, 36, 1 - t);
                    return;
                }
                // Kind 0 fills the bin up to half while the sheet flies; kind 2 leaves it empty.
                DrawBin(painter, {210, 8}, 36, kind == 0 ? t * 0.5 : 0);
                DrawSheet(painter, {30, 12}, 28);
                // With 20 frames t is frame / 19, so frame 16 (0.842) still shows the flying sheet
                // and frames 17 to 19 do not.
                if (kind == 2 && t > 0.85)
                    return; // a deleted sheet vanishes before it lands
                DrawSheet(painter, ArcPoint({36, 16}, {218, 12}, 14, t), 16, t * 180);
            }};
}

} // namespace

int32_t CommonAVIResId(TCommonAVI clip)
{
    // Indexed by the enumeration's value, so the order here must follow TCommonAVI, and a new clip
    // there needs an entry at the same place.
    static const int32_t ids[] = {0, 150, 151, 152, 160, 161, 162, 163, 164};
    return ids[clip];
}

TAnimationClip ProgramClip(int32_t resId)
{
    switch (resId) {
    case 150:
        return SearchClip(0);
    case 151:
        return SearchClip(1);
    case 152:
        return SearchClip(2);
    case 160:
        return CopyFilesClip();
    case 161:
        return CopyFileClip();
    case 162:
        return BinClip(0);
    case 163:
        return BinClip(1);
    case 164:
        return BinClip(2);
    default:
        // The empty clip has a frame count of 0, by which OpenClip recognises an unknown number.
        return {};
    }
}

// ---------------------------------------------------------------------------------------------

TWin7Animate::TWin7Animate(QWidget *parent)
    : QWidget(parent)
    , FTimer(this)
{
    resize(100, 80);
    FColor = palette().color(QPalette::Window);
    connect(&FTimer, &QTimer::timeout, this, [this] { AdvanceFrame(); });
}

TWin7Animate::~TWin7Animate()
{
    FTimer.stop();
}

TWin7AnimateParams TWin7Animate::Params() const
{
    return {FFileName, FCommonAVI, FResName, FResId};
}

void TWin7Animate::SetParams(const TWin7AnimateParams &params)
{
    FFileName = params.FileName;
    FCommonAVI = params.CommonAVI;
    FResName = params.ResName;
    FResId = params.ResId;
}

void TWin7Animate::ChangeSource(const TWin7AnimateParams &params)
{
    // The new values must be in the fields before Reset, since OpenClip reads its source from
    // there. The old ones are kept aside for the case that opening throws.
    const TWin7AnimateParams previous = Params();
    SetParams(params);
    const bool empty = params.FileName.isEmpty() && params.CommonAVI == aviNone
        && params.ResName.isEmpty() && params.ResId == 0;
    try {
        if (empty)
            SetOpen(false);
        else
            Reset();
    } catch (...) {
        // Only the parameters come back: Reset has already closed the earlier clip, and it stays
        // closed until something opens it again.
        SetParams(previous);
        throw;
    }
}

bool TWin7Animate::OpenClip()
{
    // The source in its order: a standard clip, a file, a resource name, a resource number.
    // There is no player of AVI files on this platform, so a file never opens; the program's own
    // clips stand for its resources.
    int32_t resId = 0;
    if (FCommonAVI != aviNone)
        resId = CommonAVIResId(FCommonAVI);
    else if (!FFileName.isEmpty())
        return false;
    else if (!FResName.isEmpty()) {
        // Of the names, only "#" followed by a number is accepted: "#160" gives 160, while "#abc"
        // and a name without "#" leave ok false and the clip closed.
        bool ok = false;
        if (FResName.startsWith(QLatin1Char('#')))
            resId = FResName.mid(1).toInt(&ok);
        if (!ok)
            return false;
    } else
        resId = FResId;
    TAnimationClip clip = ProgramClip(resId);
    if (clip.FrameCount <= 0)
        return false;
    FClip = std::move(clip);
    // A null image marks a frame not yet painted; FrameImage fills the places when they are asked
    // for.
    FFrames.assign(size_t(FClip.FrameCount), QImage());
    return true;
}

void TWin7Animate::SetOpen(bool value)
{
    if (value == FOpen)
        return;
    if (value) {
        // Failure is silent here and leaves FOpen false; CheckOpen is the way to get an exception
        // instead.
        if (!OpenClip())
            return;
        FOpen = true;
        FFrameCount = FClip.FrameCount;
        FFrameWidth = FClip.FrameSize.width();
        FFrameHeight = FClip.FrameSize.height();
        // Opening resets the play range to the whole clip, so a start or stop frame set before is
        // lost and has to be set again afterwards.
        FStartFrame = 1;
        FStopFrame = int16_t(FFrameCount);
        FShownFrame = 0;
        if (OnOpen)
            OnOpen(this);
        if (FAutoSize)
            resize(FFrameWidth, FFrameHeight);
        update();
    } else {
        CloseClip();
    }
}

void TWin7Animate::CloseClip()
{
    // Stopping comes while the clip is still open, because Stop moves to the start frame and needs
    // the frame count. OnStop is therefore raised before OnClose.
    if (FActive)
        Stop();
    StopPlayer();
    FOpen = false;
    FClip = {};
    FFrames.clear();
    FShownFrame = -1;
    FFrameCount = FFrameWidth = FFrameHeight = 0;
    if (OnClose)
        OnClose(this);
    update();
}

void TWin7Animate::CheckOpen()
{
    // Does nothing for a clip already open. Past this check FFrameCount is at least 1 unless an
    // OnOpen handler changes it, which the clamps to FFrameCount - 1 in Play and Seek rely on.
    SetOpen(true);
    if (!FOpen)
        throw Exception(QString::fromUtf8(AviOpenError));
}

void TWin7Animate::StartPlayer(int32_t fromIndex, int32_t toIndex, int32_t repetitions)
{
    // Frames out of range are pulled in, and an end before the start becomes the start: with 31
    // frames, indexes 4 and 99 play 4 to 30, and 4 and 2 show only frame index 4.
    FFromIndex = std::clamp(fromIndex, 0, FFrameCount - 1);
    FToIndex = std::clamp(toIndex, FFromIndex, FFrameCount - 1);
    FPlaysLeft = repetitions;
    FShownFrame = FFromIndex;
    update();
    if (OnStart)
        OnStart(this);
    // The interval is in whole milliseconds: 15 frames a second give 66, 12 give 83. A rate of 0
    // or less counts as 1.
    FTimer.start(1000 / std::max(1, FClip.Rate));
}

void TWin7Animate::StopPlayer()
{
    FTimer.stop();
}

void TWin7Animate::AdvanceFrame()
{
    // Makes a direct call without a running play harmless.
    if (!FOpen || !FTimer.isActive())
        return;
    if (FShownFrame < FToIndex) {
        ++FShownFrame;
        update();
        return;
    }
    // Reached when the last frame has had its full interval. A count of 2 drops to 1 and starts
    // over, then to 0 and ends; a negative count is not touched, never becomes 0 and so plays
    // endlessly.
    if (FPlaysLeft > 0)
        --FPlaysLeft;
    if (FPlaysLeft != 0) {
        FShownFrame = FFromIndex;
        update();
        return;
    }
    FTimer.stop();
    PlayerStopped();
}

void TWin7Animate::PlayerStopped()
{
    // Each pending count swallows one stop notice. Play, Seek and Stop raise the count just before
    // they halt a running timer, so that the halt neither clears FActive nor raises OnStop; a play
    // that runs out by itself does both.
    if (FStopCount > 0) {
        --FStopCount;
        return;
    }
    FActive = false;
    if (OnStop)
        OnStop(this);
}

void TWin7Animate::Play(uint16_t FromFrame, uint16_t ToFrame, int32_t Count)
{
    CheckOpen();
    FActive = true;
    if (FTimer.isActive()) {
        // The running play ends with its own stop notice, which this new play swallows.
        ++FStopCount;
        FTimer.stop();
        PlayerStopped();
    }
    // Callers count frames from 1 and use 0 for endless; the player wants indexes from 0 and -1.
    StartPlayer(int32_t(FromFrame) - 1, int32_t(ToFrame) - 1, Count == 0 ? -1 : Count);
}

void TWin7Animate::Seek(int16_t Frame)
{
    CheckOpen();
    // A running play is halted without OnStop, and FActive keeps its value; Playing tells whether
    // the timer runs.
    if (FTimer.isActive()) {
        ++FStopCount;
        FTimer.stop();
        PlayerStopped();
    }
    FShownFrame = std::clamp(int32_t(Frame) - 1, 0, FFrameCount - 1);
    update();
}

void TWin7Animate::Stop()
{
    // The notice of the halted timer is swallowed because this method raises OnStop itself at its
    // end. That way it comes once, and it also comes when nothing was playing.
    if (FTimer.isActive()) {
        ++FStopCount;
        FTimer.stop();
        PlayerStopped();
    }
    if (FOpen) {
        FShownFrame = std::clamp(int32_t(FStartFrame) - 1, 0, FFrameCount - 1);
        update();
    }
    FActive = false;
    if (OnStop)
        OnStop(this);
}

void TWin7Animate::Reset()
{
    // Closing first forces a fresh opening from the current source; Seek opens it again through
    // CheckOpen and throws if that fails.
    SetOpen(false);
    Seek(1);
}

void TWin7Animate::SetActive(bool value)
{
    // Switching on while a play runs starts it anew from the start frame. Switching off does
    // nothing unless the control is active, so no needless OnStop is raised.
    if (value)
        Play(uint16_t(FStartFrame), uint16_t(FStopFrame), FRepetitions);
    else if (FActive)
        Stop();
}

void TWin7Animate::SetAutoSize(bool value)
{
    FAutoSize = value;
    if (FAutoSize && FOpen)
        resize(FFrameWidth, FFrameHeight);
}

void TWin7Animate::SetCenter(bool value)
{
    FCenter = value;
    update();
}

void TWin7Animate::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TWin7Animate::SetColor(const QColor &value)
{
    FColor = value;
    update();
}

void TWin7Animate::SetCommonAVI(TCommonAVI value)
{
    if (value == FCommonAVI)
        return;
    // The other kinds of source are cleared along with the change, as OpenClip would otherwise
    // prefer an earlier kind in its order. Passing aviNone leaves the source empty and closes the
    // clip.
    ChangeSource({QString(), value, QString(), 0});
}

void TWin7Animate::SetFileName(const QString &value)
{
    // A name that differs only in upper and lower case counts as the same and reopens nothing.
    if (value.compare(FFileName, Qt::CaseInsensitive) == 0)
        return;
    ChangeSource({value, aviNone, QString(), 0});
}

void TWin7Animate::SetResName(const QString &value)
{
    if (value == FResName)
        return;
    ChangeSource({QString(), aviNone, value, 0});
}

void TWin7Animate::SetResId(int32_t value)
{
    if (value == FResId)
        return;
    ChangeSource({QString(), aviNone, QString(), value});
}

void TWin7Animate::SetRepetitions(int32_t value)
{
    // A running play keeps its own count in FPlaysLeft, so it is stopped; the new value is used at
    // the next SetActive(true).
    FRepetitions = value;
    if (FActive)
        Stop();
}

void TWin7Animate::SetStartFrame(int16_t value)
{
    if (value == FStartFrame)
        return;
    FStartFrame = value;
    if (FActive)
        Stop();
    // Also shows the new start frame when no play was active and Stop was not called.
    if (FOpen)
        Seek(value);
}

void TWin7Animate::SetStopFrame(int16_t value)
{
    if (value == FStopFrame)
        return;
    FStopFrame = value;
    if (FActive)
        Stop();
}

QSize TWin7Animate::sizeHint() const
{
    if (FOpen)
        return QSize(FFrameWidth, FFrameHeight);
    return QSize(100, 80);
}

QRect TWin7Animate::FrameRect() const
{
    const QSize frame(FFrameWidth, FFrameHeight);
    if (!FCenter)
        return QRect(QPoint(0, 0), frame);
    // A clip of 80 by 60 in a control of 100 by 80 starts at (10, 10). One larger than the control
    // gets a negative offset and is cut on both sides.
    return QRect(QPoint((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
}

void TWin7Animate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FTransparent)
        painter.fillRect(rect(), FColor);
    // With no clip open FShownFrame is -1, so frame 0 is asked for, a null image comes back and
    // just the background remains.
    const QImage frame = FrameImage(FShownFrame + 1);
    if (!frame.isNull())
        painter.drawImage(FrameRect().topLeft(), frame);
}

QImage TWin7Animate::FrameImage(int32_t frame)
{
    if (!FOpen || frame < 1 || frame > FFrameCount)
        return {};
    // A reference into the cache, so that painting below fills the stored image and later calls
    // reuse it.
    QImage &picture = FFrames[size_t(frame - 1)];
    if (picture.isNull()) {
        picture = QImage(FClip.FrameSize, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // Lives in the inner block so that painting has ended before the image is handed out.
        QPainter framePainter(&picture);
        framePainter.setRenderHint(QPainter::Antialiasing);
        FClip.DrawFrame(framePainter, frame - 1);
    }
    return picture;
}

} // namespace opv
