/*
 * Shows the picture of one character and lets the user drag its baseline and its left and right
 * bearings. The picture is held twice, as raw bytes in FStream and decoded in FImage, and the
 * settings twice as well, as percentages of the picture and as pixel markers. SetCharInfo and
 * LoadImage fill bytes and percentages, Decode makes the image, and UpdateImgRect, which needs
 * both, derives rectangles, markers and handles. Mouse events reach the paint box through
 * eventFilter and move only the pixel markers; GetCharInfo turns these back into percentages for
 * the record. Files from the load dialog and from drops meet in HandOn, which loads a single one
 * here and passes several to OnMultiChars.
 */
#include "fields/GraphicsFontsFrame.h"

#include "base/MemoryStream.h"
#include "base/Rounding.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "fields/GraphicFonts.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QUrl>

#include <algorithm>

namespace opv {

namespace {

// With these sizes the paint box is 144 by 121 pixels, and UpdateImgRect leaves the picture 124 by
// 111 of it. The margin holds the handles, which reach 10 pixels past the picture, so a smaller
// margin would cut them off.
constexpr int32_t FrameSize = 146;
constexpr int32_t TopRow = 24;
constexpr int32_t Margin = 10;

// One string for all frames, handed out by reference so that LastFolder and SetLastFolder work on
// the same value. It lives as long as the program runs and is not stored.
QString &RememberedFolder()
{
    static QString folder;
    return folder;
}

// Entries are in lower case with their dot, because DropAllowed compares them with the end of the
// lower-cased file name. The list governs drops only; files picked in the load dialog do not pass
// through it.
const QStringList &DropExtensions()
{
    static const QStringList extensions {
        QStringLiteral(".wmf"), QStringLiteral(".emf"),  QStringLiteral(".png"),
        QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".bmp"),
        QStringLiteral(".tif"),
    };
    return extensions;
}

// The files of a drag that can be used here: web addresses and other file types are left out one
// by one, so a mixed drag still brings its pictures. An empty list means there is nothing to take.
QStringList LocalFiles(const QMimeData *Data)
{
    QStringList files;
    if (!Data || !Data->hasUrls())
        return files;
    for (const QUrl &url : Data->urls())
        if (url.isLocalFile() && TFraGraphicsFonts::DropAllowed(url.toLocalFile()))
            files.append(url.toLocalFile());
    return files;
}

bool PtIn(const TRect &R, const TPoint &P)
{
    // Right and bottom edges are outside, so a handle rectangle from FBLine - 4 to FBLine + 5
    // covers nine pixel rows with the line in the middle.
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// A percentage from the marker's pixel; the stored value stays while the marker sits where that
// value puts it, so that opening and accepting a font loses nothing to the pixel grid, and a
// picture rectangle without extent has nothing to measure.
float Percent(int32_t Pixels, int32_t Extent, int32_t Marker, int32_t StoredMarker, float Stored)
{
    // Example: a height of 111 and a stored 33.3 put the marker 37 pixels above the bottom. Left
    // there, 33.3 comes back, where measuring would give 33.33; moved down one pixel, it gives 36
    // * 100 / 111 = 32.43.
    if (Extent <= 0 || Marker == StoredMarker)
        return Stored;
    return float(double(Pixels) * 100.0 / Extent);
}

} // namespace

// Built on the first call and shared by all frames; the empty title tells that it has not been
// filled yet. The %s in the text takes the character that BtnEntfernenClick passes as parameter.
TExtDialog &DlgEntfernen()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Entfernen?");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(2);
        dialog.Info = {QStringLiteral("Soll die Grafik für das Zeichen %s"),
                       QStringLiteral("wirklich entfernt werden?")};
    }
    return dialog;
}

TFraGraphicsFonts::TFraGraphicsFonts(QWidget *Owner)
    : QFrame(Owner)
{
    setFrameShape(QFrame::Box);
    setFixedSize(FrameSize, FrameSize);
    setAcceptDrops(true);
    TxtZeichen = new QLabel(this);
    TxtZeichen->setObjectName(QStringLiteral("TxtZeichen"));
    // Plain text, so that a character used in markup is displayed as it is.
    TxtZeichen->setTextFormat(Qt::PlainText);
    TxtZeichen->setGeometry(4, 2, 40, TopRow - 4);
    QFont bold = TxtZeichen->font();
    bold.setBold(true);
    TxtZeichen->setFont(bold);
    BtnLaden = new TImgButton(this);
    BtnLaden->setObjectName(QStringLiteral("BtnLaden"));
    BtnLaden->SetKind(bkFileOpen);
    BtnLaden->SetCaption(QString());
    BtnLaden->SetModalResult(mrNone);
    BtnLaden->setToolTip(QStringLiteral("Grafik laden ..."));
    BtnLaden->setGeometry(FrameSize - 48, 1, 22, 22);
    BtnEntfernen = new TImgButton(this);
    BtnEntfernen->setObjectName(QStringLiteral("BtnEntfernen"));
    BtnEntfernen->SetKind(bkDelete);
    BtnEntfernen->SetCaption(QString());
    BtnEntfernen->SetModalResult(mrNone);
    BtnEntfernen->setToolTip(QStringLiteral("Grafik entfernen"));
    BtnEntfernen->setGeometry(FrameSize - 24, 1, 22, 22);
    BtnEntfernen->setEnabled(false);
    PBZeichen = new QWidget(this);
    PBZeichen->setObjectName(QStringLiteral("PBZeichen"));
    PBZeichen->setGeometry(1, TopRow, FrameSize - 2, FrameSize - TopRow - 1);
    // Without tracking, Qt reports moves only while a button is held, and MouseMove could not
    // change the cursor over a handle.
    PBZeichen->setMouseTracking(true);
    // The paint box is a plain QWidget without handlers of its own; its painting and its mouse
    // work are done in eventFilter.
    PBZeichen->installEventFilter(this);
    BtnLaden->OnClick = [this](QObject *) {
        BtnLadenClick();
    };
    BtnEntfernen->OnClick = [this](QObject *) {
        BtnEntfernenClick();
    };
    // Comes last because it measures PBZeichen, which must exist and have its geometry by then.
    UpdateImgRect();
}

// Defined here and not in the header, where TGPImage is only declared: the unique_ptr needs the
// complete type to delete the image.
TFraGraphicsFonts::~TFraGraphicsFonts() = default;

QString TFraGraphicsFonts::Zeichen() const
{
    return TxtZeichen->text();
}

void TFraGraphicsFonts::SetZeichen(const QString &Value)
{
    TxtZeichen->setText(Value);
}

QString TFraGraphicsFonts::LastFolder()
{
    return RememberedFolder();
}

void TFraGraphicsFonts::SetLastFolder(const QString &Folder)
{
    RememberedFolder() = Folder;
}

bool TFraGraphicsFonts::DropAllowed(const QString &FileName)
{
    const QString lower = FileName.toLower();
    return std::any_of(DropExtensions().begin(), DropExtensions().end(),
                       [&](const QString &ext) { return lower.endsWith(ext); });
}

// Makes FImage from FStream. The old image goes first, so bytes that are empty, cannot be decoded
// or have no extent leave no image, and the frame then counts as a slot without a picture in
// Paint, SliderAt and GetCharInfo.
void TFraGraphicsFonts::Decode()
{
    FImage.reset();
    if (FStream.isEmpty())
        return;
    // soOwned hands the new stream over to the image, so it is not deleted here.
    std::unique_ptr<TGPImage> image = StreamToGPImage(new TMemoryStream(FStream), soOwned);
    if (image && image->GetLastStatus() == Ok && image->GetWidth() > 0 && image->GetHeight() > 0)
        FImage = std::move(image);
}

void TFraGraphicsFonts::SetCharInfo(const TGFCharInfo *CharInfo)
{
    if (CharInfo) {
        FChanged = CharInfo->FChanged;
        FFilename = CharInfo->Filename();
        FBaseLine = CharInfo->FBaseLine;
        FLOffset = CharInfo->FLOffset;
        FROffset = CharInfo->FROffset;
        FStream = CharInfo->Stream();
        Decode();
        BtnEntfernen->setEnabled(true);
    } else {
        FFilename.clear();
        FBaseLine = FLOffset = FROffset = 0;
        FStream.clear();
        FImage.reset();
        BtnEntfernen->setEnabled(false);
    }
    // Bytes, image and percentages must all be in place before this call, since the markers are
    // computed from them.
    UpdateImgRect();
    PBZeichen->update();
}

void TFraGraphicsFonts::GetCharInfo(std::unique_ptr<TGFCharInfo> &CharInfo) const
{
    // The decoded image decides, not the bytes: a slot whose bytes gave no image frees its record
    // too.
    if (!FImage) {
        CharInfo.reset();
        return;
    }
    // A record of other bytes would keep its old picture under the new settings.
    if (!CharInfo || CharInfo->Stream() != FStream)
        CharInfo = std::make_unique<TGFCharInfo>(FStream);
    CharInfo->SetFilename(FFilename);
    const int32_t height = FImgRect.Height();
    const int32_t width = FImgRect.Width();
    // The baseline is measured upwards from the bottom edge, the left bearing from the left edge
    // and the right one inwards from the right edge. The fourth argument repeats the formula of
    // UpdateImgRect; if the two differed, untouched markers would count as moved.
    CharInfo->FBaseLine
        = Percent(FImgRect.Bottom - FBLine, height, FBLine,
                  FImgRect.Bottom - RoundInt(height * double(FBaseLine) / 100), FBaseLine);
    CharInfo->FLOffset
        = Percent(FLLine - FImgRect.Left, width, FLLine,
                  FImgRect.Left + RoundInt(width * double(FLOffset) / 100), FLOffset);
    CharInfo->FROffset
        = Percent(FImgRect.Right - FRLine, width, FRLine,
                  FImgRect.Right - RoundInt(width * double(FROffset) / 100), FROffset);
    CharInfo->FChanged = FChanged;
}

bool TFraGraphicsFonts::LoadImage(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Nothing of the slot is touched before the file is open, so a failed open keeps the old
    // picture and its settings.
    FStream = file.readAll();
    FFilename = FileName;
    Decode();
    // The percentages belonged to the former picture. Zero puts the baseline on the bottom edge
    // and the bearings on the side edges, and UpdateImgRect must follow to move the markers there.
    FBaseLine = FLOffset = FROffset = 0;
    UpdateImgRect();
    PBZeichen->update();
    FChanged = true;
    BtnEntfernen->setEnabled(true);
    return true;
}

void TFraGraphicsFonts::RemoveImage()
{
    FBaseLine = FLOffset = FROffset = 0;
    FStream.clear();
    FImage.reset();
    FChanged = true;
    BtnEntfernen->setEnabled(false);
    UpdateImgRect();
    PBZeichen->update();
}

// Computes all geometry from the percentages. A drag changes only the pixel markers, so a call
// after one puts them back to where the stored percentages say.
void TFraGraphicsFonts::UpdateImgRect()
{
    // No margin at the top, because no handle lies there: the baseline has its handles left and
    // right of the picture, the bearings have theirs below it.
    FOutRect = Rect(Margin, 0, PBZeichen->width() - Margin, PBZeichen->height() - Margin);
    if (FImage) {
        const TGPRectF source {0, 0, float(FImage->GetWidth()), float(FImage->GetHeight())};
        TGPRectF fitted;
        FitGPRectF(source, RectToGPRectF(FOutRect), fitted);
        FImgRect = GPRectFToRect(fitted);
    } else
        FImgRect = FOutRect;
    FBLine = FImgRect.Bottom - RoundInt(FImgRect.Height() * double(FBaseLine) / 100);
    FLLine = FImgRect.Left + RoundInt(FImgRect.Width() * double(FLOffset) / 100);
    FRLine = FImgRect.Right - RoundInt(FImgRect.Width() * double(FROffset) / 100);
    // The areas that react to the mouse, nine by nine pixels each. MouseMove repeats these four
    // lines, so a change here belongs there as well.
    FBSliderL = Rect(FImgRect.Left - 10, FBLine - 4, FImgRect.Left - 1, FBLine + 5);
    FBSliderR = Rect(FImgRect.Right + 1, FBLine - 4, FImgRect.Right + 10, FBLine + 5);
    FLSlider = Rect(FLLine - 4, FImgRect.Bottom + 1, FLLine + 5, FImgRect.Bottom + 10);
    FRSlider = Rect(FRLine - 4, FImgRect.Bottom + 1, FRLine + 5, FImgRect.Bottom + 10);
}

// When both bearings are dragged to the middle their handles overlap; the left one is tested first
// and gets the mouse.
TFGFSilder TFraGraphicsFonts::SliderAt(const TPoint &Pt) const
{
    if (!FImage)
        return fgfsNone;
    if (PtIn(FBSliderL, Pt))
        return fgfsBaseL;
    if (PtIn(FBSliderR, Pt))
        return fgfsBaseR;
    if (PtIn(FLSlider, Pt))
        return fgfsLeft;
    if (PtIn(FRSlider, Pt))
        return fgfsRight;
    return fgfsNone;
}

void TFraGraphicsFonts::Paint()
{
    QPainter painter(PBZeichen);
    painter.fillRect(PBZeichen->rect(), palette().color(QPalette::Button));
    // An empty slot shows its character in grey, so the user sees which one is still to be given a
    // picture.
    if (!FImage) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(80);
        painter.setFont(font);
        painter.setPen(QColor(128, 128, 128));
        painter.drawText(FOutRect.ToQRect(), Qt::AlignCenter, Zeichen());
        return;
    }
    painter.fillRect(FImgRect.ToQRect(), Qt::white);
    {
        // The inner block ends the TGPGraphics before the painter is used directly again.
        TGPGraphics graphics(&painter);
        graphics.DrawImage(FImage.get(), RectToGPRectF(FImgRect));
    }
    // The marker lines invert what lies under them, so they show on any picture; white in
    // difference mode inverts and keeps the surface opaque, which an exclusive or would not.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 1));
    // Right and Bottom lie one pixel past the picture, and a setting of 0 puts its marker exactly
    // there. With Right at 134, a right bearing of 0 is therefore drawn at 133 and stays visible.
    const int32_t lastX = FImgRect.Right - 1;
    const int32_t lastY = FImgRect.Bottom - 1;
    const int32_t baseY = std::min(FBLine, lastY);
    painter.drawLine(FImgRect.Left, baseY, lastX, baseY);
    painter.drawLine(std::min(FLLine, lastX), FImgRect.Top, std::min(FLLine, lastX), lastY);
    painter.drawLine(std::min(FRLine, lastX), FImgRect.Top, std::min(FRLine, lastX), lastY);
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The triangles point at the true marker positions, without the shift by one pixel that the
    // lines get at the edge.
    const int32_t l = FImgRect.Left;
    const int32_t r = FImgRect.Right;
    const int32_t b = FImgRect.Bottom;
    painter.drawPolygon(
        QPolygon({QPoint(l - 1, FBLine), QPoint(l - 10, FBLine - 5), QPoint(l - 10, FBLine + 5)}));
    painter.drawPolygon(
        QPolygon({QPoint(r, FBLine), QPoint(r + 9, FBLine - 5), QPoint(r + 9, FBLine + 5)}));
    for (const int32_t x : {FLLine, FRLine})
        painter.drawPolygon(QPolygon({QPoint(x, b), QPoint(x - 5, b + 9), QPoint(x + 5, b + 9)}));
}

// Remembers how far from the line the handle was gripped, so that the line does not jump to the
// pointer. Pressed at 103 with the line at 100, FDelta is 3, and a move to 90 puts the line at 87.
// FSlider must be set before the call.
void TFraGraphicsFonts::MouseDown(const TPoint &Pt)
{
    switch (FSlider) {
    case fgfsBaseL:
    case fgfsBaseR:
        FDelta = Pt.Y - FBLine;
        break;
    case fgfsLeft:
        FDelta = Pt.X - FLLine;
        break;
    case fgfsRight:
        FDelta = Pt.X - FRLine;
        break;
    case fgfsNone:
        break;
    }
}

void TFraGraphicsFonts::MouseMove(const TPoint &Pt, bool LeftDown)
{
    // Without the button the handle under the pointer is looked up anew on each move. During a
    // drag FSlider stays as the press set it, so the pointer may leave the handle.
    if (!LeftDown) {
        FSlider = SliderAt(Pt);
        switch (FSlider) {
        case fgfsBaseL:
        case fgfsBaseR:
            PBZeichen->setCursor(Qt::SplitVCursor);
            break;
        case fgfsLeft:
        case fgfsRight:
            PBZeichen->setCursor(Qt::SplitHCursor);
            break;
        case fgfsNone:
            PBZeichen->unsetCursor();
            break;
        }
        return;
    }
    if (FSlider == fgfsNone || !FImage)
        return;
    // Each marker keeps to its half of the picture: the baseline to the lower one, the bearings to
    // the left and the right one, so they cannot cross. A stored value above 50 is displayed as it
    // is and is limited only once its handle is dragged.
    const int32_t midX = (FImgRect.Left + FImgRect.Right) / 2;
    const int32_t midY = (FImgRect.Top + FImgRect.Bottom) / 2;
    switch (FSlider) {
    case fgfsBaseL:
    case fgfsBaseR:
        FBLine = std::clamp(Pt.Y - FDelta, midY, FImgRect.Bottom);
        break;
    case fgfsLeft:
        FLLine = std::clamp(Pt.X - FDelta, FImgRect.Left, midX);
        break;
    case fgfsRight:
        FRLine = std::clamp(Pt.X - FDelta, midX, FImgRect.Right);
        break;
    case fgfsNone:
        break;
    }
    // The handles follow their lines.
    FBSliderL = Rect(FImgRect.Left - 10, FBLine - 4, FImgRect.Left - 1, FBLine + 5);
    FBSliderR = Rect(FImgRect.Right + 1, FBLine - 4, FImgRect.Right + 10, FBLine + 5);
    FLSlider = Rect(FLLine - 4, FImgRect.Bottom + 1, FLLine + 5, FImgRect.Bottom + 10);
    FRSlider = Rect(FRLine - 4, FImgRect.Bottom + 1, FRLine + 5, FImgRect.Bottom + 10);
    PBZeichen->update();
    FChanged = true;
}

bool TFraGraphicsFonts::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != PBZeichen)
        return QFrame::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Paint:
        Paint();
        // Returning true ends the event here; the paint box would otherwise go on to its own
        // handling.
        return true;
    case QEvent::Resize:
        UpdateImgRect();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        if (mouse->button() == Qt::LeftButton) {
            const TPoint pt = TPoint::FromQPoint(mouse->position().toPoint());
            // Looked up again at the press, since no move need have come before it, and MouseDown
            // relies on it.
            FSlider = SliderAt(pt);
            MouseDown(pt);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        MouseMove(TPoint::FromQPoint(mouse->position().toPoint()),
                  mouse->buttons().testFlag(Qt::LeftButton));
        return true;
    }
    case QEvent::MouseButtonRelease:
        FSlider = fgfsNone;
        return true;
    default:
        break;
    }
    return QFrame::eventFilter(Watched, Event);
}

void TFraGraphicsFonts::HandOn(const QStringList &Files)
{
    if (Files.isEmpty())
        return;
    // Without a handler for several files only the first is loaded. Otherwise the handler gets
    // this frame's index as the place to start.
    if (Files.size() == 1 || !OnMultiChars)
        LoadImage(Files.front());
    else
        OnMultiChars(Files, FIndex);
}

void TFraGraphicsFonts::DropFiles(const QStringList &Files)
{
    QStringList allowed;
    for (const QString &file : Files)
        if (DropAllowed(file))
            allowed.append(file);
    HandOn(allowed);
}

void TFraGraphicsFonts::dragEnterEvent(QDragEnterEvent *Event)
{
    // Qt delivers no drop when the enter event was not accepted, so the pointer already shows that
    // a drag without usable files is refused.
    if (!LocalFiles(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TFraGraphicsFonts::dropEvent(QDropEvent *Event)
{
    const QStringList files = LocalFiles(Event->mimeData());
    if (files.isEmpty())
        return;
    Event->acceptProposedAction();
    HandOn(files);
}

void TFraGraphicsFonts::BtnLadenClick()
{
    QFileDialog dialog(window(), QStringLiteral("Grafik laden ..."));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("wmf"));
    dialog.setNameFilters({
        QStringLiteral("Alle (*.tif *.ogf *.png *.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"),
        QStringLiteral("Tag Image File Format (*.tif)"),
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("JPEG-Grafikdatei (*.jpg)"),
        QStringLiteral("JPEG-Grafikdatei (*.jpeg)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Erweiterte Metadateien (*.emf)"),
        QStringLiteral("Metadateien (*.wmf)"),
    });
    if (!LastFolder().isEmpty())
        dialog.setDirectory(LastFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QStringList files = dialog.selectedFiles();
    // Kept before the files are loaded, so the next dialog of any frame starts there even if a
    // file cannot be read.
    SetLastFolder(QFileInfo(files.front()).absolutePath());
    HandOn(files);
}

void TFraGraphicsFonts::BtnEntfernenClick()
{
    if (DlgEntfernen().ExecuteParams({Zeichen()}) == mrYes)
        RemoveImage();
}

} // namespace opv
