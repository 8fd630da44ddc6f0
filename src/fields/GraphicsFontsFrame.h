#pragma once
// The frame of one character of a graphic font: its picture with the baseline and the left and
// right bearings, which the user drags on the picture.
#include "base/Basics.h"

#include <QByteArray>
#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;

namespace opv {

class TExtDialog;
class TGFCharInfo;
class TGPImage;
class TImgButton;

enum TFGFSilder { fgfsNone, fgfsBaseL, fgfsBaseR, fgfsLeft, fgfsRight };

// Hands several files over to the frames from a slot on (the font dialog does it).
using TMultiCharsEvent = std::function<void(const QStringList &Files, int32_t StartIdx)>;

class TFraGraphicsFonts : public QFrame
{
    Q_OBJECT
public:
    explicit TFraGraphicsFonts(QWidget *Owner = nullptr);
    ~TFraGraphicsFonts() override;

    // Takes a copy of the record's picture and settings; null empties the slot.
    void SetCharInfo(const TGFCharInfo *CharInfo);
    // Writes the slot into the record: made (or replaced when it holds other bytes) with a
    // picture, freed without one.
    void GetCharInfo(std::unique_ptr<TGFCharInfo> &CharInfo) const;
    // A new picture from a file; baseline and bearings go to the edges. False when the file
    // cannot be read (the slot stays as it was).
    bool LoadImage(const QString &FileName);
    void UpdateImgRect();
    // The delete button's work after the question was answered with Yes.
    void RemoveImage();

    int32_t Index() const { return FIndex; }
    void SetIndex(int32_t Value) { FIndex = Value; }
    bool Changed() const { return FChanged; }
    QString Zeichen() const;
    void SetZeichen(const QString &Value);
    bool HasImage() const { return FImage != nullptr; }
    const QByteArray &Stream() const { return FStream; }
    const QString &Filename() const { return FFilename; }
    float BaseLine() const { return FBaseLine; }
    float LOffset() const { return FLOffset; }
    float ROffset() const { return FROffset; }
    const TRect &ImgRect() const { return FImgRect; }
    const TRect &OutRect() const { return FOutRect; }
    int32_t BLine() const { return FBLine; }
    int32_t LLine() const { return FLLine; }
    int32_t RLine() const { return FRLine; }
    TFGFSilder Slider() const { return FSlider; }
    // The handle at a point of the paint box.
    TFGFSilder SliderAt(const TPoint &Pt) const;
    // The picture files a drop may bring.
    static bool DropAllowed(const QString &FileName);
    // What a drop of these files does: one loads here, several from here on.
    void DropFiles(const QStringList &Files);

    QWidget *PBZeichen = nullptr;
    QLabel *TxtZeichen = nullptr;
    TImgButton *BtnLaden = nullptr;
    TImgButton *BtnEntfernen = nullptr;

    TMultiCharsEvent OnMultiChars;

    // The folder of the last load dialog of any frame during this run.
    static QString LastFolder();
    static void SetLastFolder(const QString &Folder);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    void Paint();
    void MouseMove(const TPoint &Pt, bool LeftDown);
    void MouseDown(const TPoint &Pt);
    void BtnLadenClick();
    void BtnEntfernenClick();
    void Decode();
    void HandOn(const QStringList &Files);

    QByteArray FStream;
    QString FFilename;
    float FBaseLine = 0;
    float FLOffset = 0;
    float FROffset = 0;
    std::unique_ptr<TGPImage> FImage;
    TRect FImgRect;
    TRect FOutRect;
    int32_t FBLine = 0;
    int32_t FLLine = 0;
    int32_t FRLine = 0;
    TRect FBSliderL;
    TRect FBSliderR;
    TRect FLSlider;
    TRect FRSlider;
    TFGFSilder FSlider = fgfsNone;
    int32_t FDelta = 0;
    int32_t FIndex = 0;
    bool FChanged = false;
};

// The question of the delete button ("Entfernen?").
TExtDialog &DlgEntfernen();

} // namespace opv
