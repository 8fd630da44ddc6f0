#pragma once
#include "base/Basics.h"
#include "base/Exceptions.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace opv {

// The standard clips of the shell, drawn by the program itself.
enum TCommonAVI {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile
};

// The program's resource number of a standard clip (0 for aviNone).
int32_t CommonAVIResId(TCommonAVI clip);

// A short silent clip: a number of frames of one size, each drawn on request.
struct TAnimationClip
{
    int32_t FrameCount = 0;
    QSize FrameSize;
    // Frames per second of the play.
    int32_t Rate = 15;
    std::function<void(QPainter &painter, int32_t frame)> DrawFrame;
};

// The program's own clip of a resource number (150 to 152, 160 to 164); an empty clip for others.
TAnimationClip ProgramClip(int32_t resId);

// Where a clip comes from; saved and restored together when a change of source fails.
struct TWin7AnimateParams
{
    QString FileName;
    TCommonAVI CommonAVI = aviNone;
    QString ResName;
    int32_t ResId = 0;
};

// Plays a silent clip: one of the standard clips, which the program draws itself, or a clip of
// the program's resources by number or name ("#160"). Frames count from 1; the clip is played on
// a timer of the user-interface thread.
class TWin7Animate : public QWidget
{
    Q_OBJECT
public:
    explicit TWin7Animate(QWidget *parent = nullptr);
    ~TWin7Animate() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    TCommonAVI CommonAVI() const { return FCommonAVI; }
    void SetCommonAVI(TCommonAVI value);
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value);
    const QString &ResName() const { return FResName; }
    void SetResName(const QString &value);
    int32_t ResId() const { return FResId; }
    void SetResId(int32_t value);
    int32_t Repetitions() const { return FRepetitions; }
    void SetRepetitions(int32_t value);
    int16_t StartFrame() const { return FStartFrame; }
    void SetStartFrame(int16_t value);
    int16_t StopFrame() const { return FStopFrame; }
    void SetStopFrame(int16_t value);
    bool Timers() const { return FTimers; }
    void SetTimers(bool value) { FTimers = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &value);

    bool Open() const { return FOpen; }
    void SetOpen(bool value);
    int32_t FrameCount() const { return FFrameCount; }
    int32_t FrameHeight() const { return FFrameHeight; }
    int32_t FrameWidth() const { return FFrameWidth; }

    // Count 0 plays endlessly. Raises Exception "AVI kann nicht geöffnet werden" when the clip
    // cannot be opened.
    void Play(uint16_t FromFrame, uint16_t ToFrame, int32_t Count);
    void Reset();
    void Seek(int16_t Frame);
    void Stop();

    // The frame on show (1-based; 0 with no clip open).
    int32_t CurrentFrame() const { return FShownFrame + 1; }
    // Runs one step of the play as the timer would; for tests that do not wait.
    void AdvanceFrame();
    bool Playing() const { return FTimer.isActive(); }
    // The picture of a frame of the open clip (1-based); a null image without one.
    QImage FrameImage(int32_t frame);

    TNotifyEvent OnOpen;
    TNotifyEvent OnClose;
    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TWin7AnimateParams Params() const;
    void SetParams(const TWin7AnimateParams &params);
    // Applies a new source: opens it at frame 1, or closes for an empty one; restores the
    // previous source when opening fails.
    void ChangeSource(const TWin7AnimateParams &params);
    bool OpenClip();
    void CloseClip();
    void CheckOpen();
    void StartPlayer(int32_t fromIndex, int32_t toIndex, int32_t repetitions);
    void StopPlayer();
    void PlayerStopped();
    QRect FrameRect() const;

    bool FActive = false;
    QString FFileName;
    bool FCenter = true;
    bool FAutoSize = true;
    TCommonAVI FCommonAVI = aviNone;
    int32_t FFrameCount = 0;
    int32_t FFrameHeight = 0;
    int32_t FFrameWidth = 0;
    bool FOpen = false;
    int32_t FRepetitions = 0;
    int32_t FResId = 0;
    QString FResName;
    bool FTimers = false;
    bool FTransparent = true;
    QColor FColor;
    int16_t FStartFrame = 1;
    int16_t FStopFrame = 0;
    int32_t FStopCount = 0;

    TAnimationClip FClip;
    std::vector<QImage> FFrames;
    int32_t FShownFrame = -1;
    // The play in progress: frames as 0-based indexes, the repetitions left (-1 endless).
    QTimer FTimer;
    int32_t FFromIndex = 0;
    int32_t FToIndex = 0;
    int32_t FPlaysLeft = 0;
};

} // namespace opv
