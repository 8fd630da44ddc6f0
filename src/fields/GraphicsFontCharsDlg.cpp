/*
 * Lets the user give pictures from a browsed folder to the characters of a graphic font, by
 * dragging a file tile onto a character tile or by pressing the character's key while a file tile
 * is selected. Execute fills the character tiles from the font, lists the folder once the dialog
 * is up, and hands the changes back after OK; until then they stay pending in the tiles. File
 * tiles share one sorted list of picture files and hold bare pointers into it, so they must let go
 * before the list is rebuilt or emptied. Thumbnails come in two passes: visible tiles at once, the
 * others one per timer tick.
 */
#include "fields/GraphicsFontCharsDlg.h"

#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "controls/DirTreeView.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/Status.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

// Pixels. Six file columns make the files area 6 * 112 = 672 wide; the character area is 8 * 112 +
// 8 = 904 wide, and the dialog opens at 8 * 112 + 60 = 956 to hold it.
constexpr int32_t TileWidth = 112;
constexpr int32_t TileHeight = 138;
constexpr int32_t ThumbSize = 100;
constexpr int32_t FileColumns = 6;
constexpr int32_t CharColumns = 8;
constexpr int32_t HelpAssign = 99;
// Milliseconds of rest before background loading begins; from the first loaded thumbnail on,
// Timer1Timer runs with an interval of 0.
constexpr int TimerInterval = 200;
// Picture files larger than this are not read for a thumbnail.
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
// Marks a drag as one between these tiles. It carries no data: the receiver takes the tile itself
// from the event's source, which Qt supplies only for drags within the same application.
const char *const TileMime = "application/x-opv-grafikschrift-kachel";

// As frame colours: gray has no assignment, green is assigned from the browsed folder, blue is a
// character picture from elsewhere, red is the selected tile. Gray also draws the placeholder
// text.
const QColor Gray(128, 128, 128);
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// Built on the first call and not as a plain constant, because a QFont needs the application
// object to exist.
const QFont &BigCharFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(60);
        return f;
    }();
    return font;
}

// The closing slash keeps prefix tests exact: without it "C:/a" would also match "C:/ab/x.png" in
// UpdateColor. An empty folder stays empty, so that "no folder" does not turn into the root "/".
QString WithSlash(const QString &Folder)
{
    if (Folder.isEmpty() || Folder.endsWith(QLatin1Char('/')))
        return Folder;
    return Folder + QLatin1Char('/');
}

// Fits the picture into a square of Size pixels and keeps its ratio, so 400 x 200 becomes 100 x 50
// for a Size of 100; smaller pictures are enlarged the same way. Qt's reader is tried first, then
// the drawing layer. Whatever cannot be shown gives a null image, for which PaintTile draws the
// placeholder.
QImage Thumbnail(QIODevice &Device, int32_t Size)
{
    // Both attempts work on this one copy of the bytes, so the device is read once and need not be
    // able to seek back.
    const QByteArray bytes = Device.readAll();
    if (bytes.isEmpty())
        return QImage();
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // A header that declares more pixels than the file holds is no picture to show.
        if (PictureFill(bytes, reader.format(), size).BeyondItsBytes())
            return QImage();
        // The reader reports an invalid size for a format it cannot measure; that fails here and
        // leaves the bytes to the drawing layer.
        if (reader.canRead() && size.width() > 0 && size.height() > 0) {
            // Decoded at the size shown, never at the file's full size.
            const QSize fit = size.scaled(Size, Size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            if (fit != size)
                reader.setScaledSize(fit);
            QImage image = reader.read();
            // A failed decode is not the end: a null image leaves the block and the drawing layer
            // gets its try. A result that did not come out at the requested size is scaled once
            // more.
            if (!image.isNull())
                return image.size() == fit
                    ? image
                    : image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Metafiles and what Qt's readers do not know go through the drawing layer.
    std::unique_ptr<TGPImage> image = StreamToGPImage(new TMemoryStream(bytes), soOwned);
    // Without a width or height there is no ratio to fit, so such a picture counts as a failed
    // load.
    if (!image || image->GetLastStatus() != Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
        return QImage();
    // The lower bound of 1 matters for thin strips: 1000 x 1 scaled to 100 would get a height of
    // 0, and a QImage of that size would be null.
    const QSize fit = QSize(int(image->GetWidth()), int(image->GetHeight()))
                          .scaled(Size, Size, Qt::KeepAspectRatio)
                          .expandedTo(QSize(1, 1));
    QImage out(fit, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Transparent ones let the tile's white background show
    // around and through the drawing.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    TGPGraphics graphics(&painter);
    graphics.DrawImage(image.get(), TGPRectF {0, 0, float(fit.width()), float(fit.height())});
    return out;
}

QImage FileThumbnail(const QString &Filename, int32_t Size)
{
    QFile file(Filename);
    // The size is asked before opening, so nothing of an oversized file is read. A file that is
    // missing or locked fails at open and gives a null image too.
    if (file.size() > MaxPictureBytes || !file.open(QIODevice::ReadOnly))
        return QImage();
    return Thumbnail(file, Size);
}

// The thumbnail fitted into the box, or the placeholder text centred.
void PaintTile(QWidget *Box,
               const QImage *Image,
               const QString &Text,
               const QFont &Font,
               const QColor &TextColor)
{
    QPainter painter(Box);
    painter.fillRect(Box->rect(), Qt::white);
    if (Image && !Image->isNull()) {
        // The picture fills the box in one direction and is centred in the other: 100 x 50 in a
        // box of 100 x 100 is drawn at (0, 25).
        const QSize fit = Image->size().scaled(Box->size(), Qt::KeepAspectRatio);
        const QRect target(
            QPoint((Box->width() - fit.width()) / 2, (Box->height() - fit.height()) / 2), fit);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *Image);
        return;
    }
    painter.setFont(Font);
    painter.setPen(TextColor);
    painter.drawText(Box->rect(), Qt::AlignCenter, Text);
}

// The tile becomes the drag's source, which is how the receiving tile finds out what was dropped.
// The call returns only when the drag is over, and events are handled meanwhile.
void StartTileDrag(QWidget *Tile, const QImage &Image)
{
    auto *drag = new QDrag(Tile);
    auto *data = new QMimeData();
    data->setData(QString::fromLatin1(TileMime), QByteArray());
    drag->setMimeData(data);
    // A thumbnail that is not loaded yet only costs the preview at the cursor; the drag itself
    // works without it.
    if (!Image.isNull())
        drag->setPixmap(QPixmap::fromImage(Image.scaled(48, 48, Qt::KeepAspectRatio)));
    drag->exec(Qt::MoveAction);
}

void PaintFrameLine(QWidget *Tile, const QColor &Color)
{
    QPainter painter(Tile);
    painter.setPen(QPen(Color, 1));
    // A one pixel pen draws the right and bottom edge one pixel beyond the rectangle's size. For a
    // tile 112 wide the rectangle must be 111 wide, or those two edges would fall outside the
    // widget.
    painter.drawRect(Tile->rect().adjusted(0, 0, -1, -1));
}

} // namespace

// --- the folder's pictures ---

TGraphicsFontCharsInfo::TGraphicsFontCharsInfo(const QString &Filename)
    : FFilename(Filename)
{
}

// Goes by the extension alone and ignores its case, so "Logo.PNG" passes. The content is not
// looked at here; a file that is no picture after all shows up later as a null thumbnail.
bool TGraphicsFontCharsInfos::IsPictureFile(const QString &Filename)
{
    static const QStringList extensions {
        QStringLiteral("wmf"),  QStringLiteral("emf"), QStringLiteral("png"), QStringLiteral("jpg"),
        QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("bmp"),
    };
    const QString name = QFileInfo(Filename).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A file without extension or with a cut one (".p") is no picture file.
    if (dot < 0)
        return false;
    return extensions.contains(name.mid(dot + 1).toLower());
}

// Destroys the infos of the previous folder first, so no tile may still point to one when this is
// called. Subfolders are not searched, hidden files are included, and the result is false when the
// folder has no picture file.
bool TGraphicsFontCharsInfos::CreateInfos(const QString &Path)
{
    FInfos.clear();
    const QDir folder(Path);
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &entry : entries)
        if (IsPictureFile(entry.fileName()))
            FInfos.push_back(std::make_unique<TGraphicsFontCharsInfo>(entry.absoluteFilePath()));
    // FindInfo searches by halving and relies on exactly this order. A change to the comparison
    // here must be made there as well.
    std::sort(FInfos.begin(), FInfos.end(), [](const auto &A, const auto &B) {
        return QString::compare(A->Filename(), B->Filename(), Qt::CaseInsensitive) < 0;
    });
    return !FInfos.empty();
}

// Looks for the full path as text, without regard to case. The name must therefore be spelled like
// the absolute path stored by CreateInfos; the same file reached by another spelling is not found.
TGraphicsFontCharsInfo *TGraphicsFontCharsInfos::FindInfo(const QString &Filename) const
{
    if (Filename.isEmpty())
        return nullptr;
    const auto found = std::lower_bound(
        FInfos.begin(), FInfos.end(), Filename, [](const auto &Info, const QString &Key) {
            return QString::compare(Info->Filename(), Key, Qt::CaseInsensitive) < 0;
        });
    // lower_bound gives the first entry that is not smaller than the key, which may be a different
    // file, so equality is still to be checked.
    if (found == FInfos.end()
        || QString::compare((*found)->Filename(), Filename, Qt::CaseInsensitive) != 0)
        return nullptr;
    return found->get();
}

// One list for the whole program. It keeps its entries between calls, so the dialog empties it
// when it closes.
TGraphicsFontCharsInfos &GraphicsFontCharsInfos()
{
    static TGraphicsFontCharsInfos infos;
    return infos;
}

// For pictures already in memory, such as the stream of a character's entry; empty bytes give a
// null image.
QImage GraphicFontThumbnail(const QByteArray &Bytes, int32_t Size)
{
    if (Bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    return Thumbnail(buffer, Size);
}

// --- picture tile ---

TFraGraphicFontFile::TFraGraphicFontFile(QWidget *Owner)
    : QFrame(Owner)
{
    setFixedSize(TileWidth, TileHeight);
    TxtChar = new QLabel(this);
    TxtChar->setObjectName(QStringLiteral("TxtChar"));
    TxtChar->setTextFormat(Qt::PlainText);
    TxtChar->setGeometry(4, 1, 30, 18);
    TxtChar->hide();
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry((TileWidth - ThumbSize) / 2, 19, ThumbSize, ThumbSize);
    InfoLabel1 = new QLabel(this);
    InfoLabel1->setObjectName(QStringLiteral("InfoLabel1"));
    InfoLabel1->setTextFormat(Qt::PlainText);
    InfoLabel1->setAlignment(Qt::AlignHCenter);
    // The rows add up to the tile: the box ends at 19 + 100 = 119, the name starts at 120 and is
    // 138 - 100 - 21 = 17 high, which ends it at 137 and leaves the last pixel row to the frame.
    InfoLabel1->setGeometry(2, 19 + ThumbSize + 1, TileWidth - 4, TileHeight - ThumbSize - 21);
    // The filter paints PaintBox1 without a widget class of its own, and makes a press on any of
    // the children select the tile.
    for (QWidget *child :
         {static_cast<QWidget *>(TxtChar), PaintBox1, static_cast<QWidget *>(InfoLabel1)})
        child->installEventFilter(this);
    UpdateColors();
}

// The info may live longer than the tile, so its pointer back to the tile has to go. It follows
// that the info must still exist here, or the tile must have been cleared before.
TFraGraphicFontFile::~TFraGraphicFontFile()
{
    ClearInfo();
}

// Binds the tile to another file and takes the old character mark off. The previous info is
// overwritten without being touched, which is why ReloadFrom calls ClearInfo before it rebuilds
// the list.
void TFraGraphicFontFile::SetInfo(int32_t Index, TGraphicsFontCharsInfo *CharInfo)
{
    SetChar(QChar());
    FIndex = Index;
    FCharInfo = CharInfo;
    InfoLabel1->setText(CharInfo ? QFileInfo(CharInfo->Filename()).fileName() : QString());
    if (CharInfo)
        CharInfo->SetFrame(this);
    PaintBox1->update();
}

void TFraGraphicFontFile::ClearInfo()
{
    // The link is cut only when it leads here; an info that has since been given to another tile
    // keeps that one.
    if (FCharInfo && FCharInfo->Frame() == this)
        FCharInfo->SetFrame(nullptr);
    FCharInfo = nullptr;
}

// A null character means that the picture is not assigned; it hides the label and takes the green
// away.
void TFraGraphicFontFile::SetChar(QChar Ch)
{
    FChar = Ch;
    TxtChar->setText(Ch.isNull() ? QString() : QString(Ch));
    TxtChar->setVisible(!Ch.isNull());
    UpdateColors();
}

void TFraGraphicFontFile::SetSelected(bool Value)
{
    FSelected = Value;
    UpdateColors();
}

// Selection outranks assignment: a tile that is both is red and turns green again once deselected.
// The character takes the frame's colour, except on a gray tile, where its label is hidden.
void TFraGraphicFontFile::UpdateColors()
{
    QColor text = Qt::black;
    if (FSelected)
        FFrameColor = text = Red;
    else if (!FChar.isNull())
        FFrameColor = text = Green;
    else
        FFrameColor = Gray;
    QPalette palette = TxtChar->palette();
    palette.setColor(QPalette::WindowText, text);
    TxtChar->setPalette(palette);
    update();
}

// The image is kept in the info, not in the tile. Since an info that has one is skipped, the pass
// over the visible tiles and the timer may both come to the same tile.
void TFraGraphicFontFile::LoadImage()
{
    if (!FCharInfo || FCharInfo->Image())
        return;
    FCharInfo->SetImage(FileThumbnail(FCharInfo->Filename(), ThumbSize));
    PaintBox1->update();
}

bool TFraGraphicFontFile::InVisibleRect() const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return false;
    // Inside a scroll area the client is its viewport.
    const QWidget *client = parent->parentWidget() ? parent->parentWidget() : parent;
    const QPoint top = mapTo(client->window(), QPoint(0, 0));
    const QPoint clientTop = client->mapTo(client->window(), QPoint(0, 0));
    // Both points are measured in the window, so their difference is the tile's top within the
    // client. A tile of height 138 at -100 still shows 38 pixels and counts as visible. Only the
    // vertical position is tested.
    const int32_t y = top.y() - clientTop.y();
    return y + height() > 0 && y < client->height();
}

void TFraGraphicFontFile::paintEvent(QPaintEvent *Event)
{
    QFrame::paintEvent(Event);
    PaintFrameLine(this, FFrameColor);
}

// Reached by presses on the bare tile; those on the children are taken by eventFilter. The dialog
// does the selecting through OnSelect, because it also has to deselect the former tile.
void TFraGraphicFontFile::mousePressEvent(QMouseEvent *Event)
{
    FPressPos = Event->position().toPoint();
    if (OnSelect)
        OnSelect(this);
}

bool TFraGraphicFontFile::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PaintBox1 && Event->type() == QEvent::Paint) {
        PaintTile(PaintBox1, FCharInfo ? FCharInfo->Image() : nullptr, QStringLiteral("?"),
                  BigCharFont(), Gray);
        // Ends the event here; otherwise the plain widget would go on to handle its own painting.
        return true;
    }
    if (Event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        FPressPos = mouse->position().toPoint();
        if (OnSelect)
            OnSelect(this);
        return true;
    }
    if (Watched == PaintBox1 && Event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        // A press becomes a drag only after the mouse has travelled far enough, so a click with a
        // slight shake just selects. With a drag distance of 10, moving 6 right and 4 down is
        // enough.
        if (mouse->buttons().testFlag(Qt::LeftButton) && FCharInfo
            && (mouse->position().toPoint() - FPressPos).manhattanLength()
                >= QApplication::startDragDistance()) {
            StartTileDrag(this, FCharInfo->Image() ? *FCharInfo->Image() : QImage());
            return true;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}

// --- character tile ---

TFraGraphicFontChar::TFraGraphicFontChar(QWidget *Owner)
    : QFrame(Owner)
{
    // There is no file name below the picture, so 16 pixels are saved: 138 - 16 = 122 still holds
    // the box, which ends at 119.
    setFixedSize(TileWidth, TileHeight - 16);
    setAcceptDrops(true);
    TxtChar = new QLabel(this);
    TxtChar->setObjectName(QStringLiteral("TxtChar"));
    TxtChar->setTextFormat(Qt::PlainText);
    TxtChar->setGeometry(4, 1, 30, 18);
    BtnDelete = new TImgButton(this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    BtnDelete->SetKind(bkDelete);
    BtnDelete->SetCaption(QString());
    BtnDelete->SetModalResult(mrNone);
    BtnDelete->setToolTip(QStringLiteral("Entfernt\ndie Grafik"));
    BtnDelete->setGeometry(TileWidth - 20, 1, 18, 18);
    BtnDelete->hide();
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry((TileWidth - ThumbSize) / 2, 19, ThumbSize, ThumbSize);
    PaintBox1->installEventFilter(this);
    BtnDelete->OnClick = [this](QObject *) {
        BtnDeleteClick();
    };
    UpdateColor();
}

TFraGraphicFontChar::~TFraGraphicFontChar() = default;

// The index is the font slot that GetNewInfo writes to; the character serves the key search, the
// questions and the placeholder.
void TFraGraphicFontChar::SetInfo(int32_t Index, QChar Ch)
{
    FIndex = Index;
    FChar = Ch;
    TxtChar->setText(QString(Ch));
}

// Puts the tile back to what the font holds and drops a pending change. The entry is not owned
// here, so the tile must be given another one, or null, before the font goes away.
void TFraGraphicFontChar::SetCharInfo(TGFCharInfo *CharInfo)
{
    FSource = nullptr;
    FNewInfo.reset();
    FCleared = false;
    FCharInfo = CharInfo;
    FImage = CharInfo ? GraphicFontThumbnail(CharInfo->Stream(), ThumbSize) : QImage();
    BtnDelete->setVisible(CharInfo != nullptr);
    UpdateColor();
    PaintBox1->update();
}

// Makes a pending entry of the tile's own from the file. The font's entry stays as it is until
// GetNewInfo; CurrentFilename prefers the pending one meanwhile.
void TFraGraphicFontChar::SetNewInfo(const TGraphicsFontCharsInfo &FileInfo)
{
    FNewInfo = std::make_unique<TGFCharInfo>();
    FNewInfo->SetFilename(FileInfo.Filename());
    FCleared = false;
    // Takes the thumbnail the file tile has already loaded and reads the picture only if there is
    // none to show.
    FImage = FileInfo.Image() && !FileInfo.Image()->isNull()
        ? *FileInfo.Image()
        : GraphicFontThumbnail(FNewInfo->Stream(), ThumbSize);
    FFrameColor = Green;
    update();
    PaintBox1->update();
}

void TFraGraphicFontChar::UpdateColor()
{
    // The constructor gets here before the dialog has set the callback, so an unset one counts as
    // no folder.
    const QString folder = BrowsedFolder ? BrowsedFolder() : QString();
    const QString file = CurrentFilename();
    if (!HasPicture())
        FFrameColor = Gray;
    else if (!folder.isEmpty() && file.startsWith(folder) && QFileInfo::exists(file))
        FFrameColor = Green;
    else
        FFrameColor = Blue;
    QPalette palette = TxtChar->palette();
    palette.setColor(QPalette::WindowText, FSelected ? Red : QColor(Qt::black));
    TxtChar->setPalette(palette);
    update();
}

QString TFraGraphicFontChar::CurrentFilename() const
{
    if (FNewInfo)
        return FNewInfo->Filename();
    if (FCharInfo)
        return FCharInfo->Filename();
    return QString();
}

// Notes the removal in FCleared, by which GetNewInfo later empties the font's slot, and takes the
// mark off the file tile the picture came from. It neither asks nor reports; both are left to the
// caller.
void TFraGraphicFontChar::Clear()
{
    FNewInfo.reset();
    FImage = QImage();
    FCharInfo = nullptr;
    FCleared = true;
    BtnDelete->hide();
    UpdateColor();
    if (FSource)
        FSource->SetChar(QChar());
    FSource = nullptr;
    PaintBox1->update();
}

void TFraGraphicFontChar::BtnDeleteClick()
{
    if (HasPicture() && OnDeleteAccept) {
        // Acceptance is preset, so a handler that leaves the value alone lets the removal go
        // ahead.
        bool accept = true;
        OnDeleteAccept(this, FChar, accept);
        if (!accept)
            return;
    }
    Clear();
    Changed();
}

void TFraGraphicFontChar::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

// Writes the tile's change to the font: a pending entry replaces the slot, a cleared tile empties
// it, and an untouched tile leaves it alone.
void TFraGraphicFontChar::GetNewInfo(TGraphicFont &GraphicFont)
{
    if (FNewInfo) {
        // Must come before the move, which leaves FNewInfo empty. FCharInfo is dropped after it,
        // because the slot no longer holds that entry.
        FNewInfo->FChanged = true;
        GraphicFont.SetCharInfo(FIndex, std::move(FNewInfo));
        FCharInfo = nullptr;
    } else if (FCleared)
        GraphicFont.SetCharInfo(FIndex, nullptr);
    FImage = QImage();
}

// The counterpart of GetNewInfo for a discarded dialog. The other state is left to the SetCharInfo
// call that follows in Execute.
void TFraGraphicFontChar::FreeNewInfo()
{
    FNewInfo.reset();
    FImage = QImage();
}

void TFraGraphicFontChar::SetSelected(bool Value)
{
    FSelected = Value;
    UpdateColor();
    // UpdateColor sets its own frame colour, so red has to come last. It still takes effect,
    // because update only schedules the painting.
    if (Value)
        FFrameColor = Red;
}

// Lets in a file tile that has a file, or another character tile that has a picture. A null
// source, as from a foreign drag, passes neither cast and is refused.
bool TFraGraphicFontChar::Accepts(QObject *Source) const
{
    if (qobject_cast<TFraGraphicFontFile *>(Source))
        return static_cast<TFraGraphicFontFile *>(Source)->CharInfo() != nullptr;
    auto *tile = qobject_cast<TFraGraphicFontChar *>(Source);
    return tile && tile != this && tile->HasPicture();
}

// Takes over the picture of a file tile, or moves that of another character tile here. The result
// tells whether it did; false covers an unsuitable source as well as a No to the question.
bool TFraGraphicFontChar::DropFrom(QObject *Source)
{
    if (!Accepts(Source))
        return false;
    if (HasPicture()) {
        // Becomes null when the source is deleted during the question, so it must be tested before
        // Accepts touches the raw pointer again.
        const QPointer<QObject> quelle(Source);
        bool accept = true;
        if (OnDropAccept)
            OnDropAccept(this, FChar, accept);
        // The question runs an event loop: a folder reload may have taken the source away.
        if (!accept || !quelle || !Accepts(Source))
            return false;
    }
    // The picture being replaced loses its mark before the new one gets it, so dropping the same
    // file tile again ends with the mark set.
    if (FSource)
        FSource->SetChar(QChar());
    FSource = nullptr;
    if (auto *file = qobject_cast<TFraGraphicFontFile *>(Source)) {
        SetNewInfo(*file->CharInfo());
        file->SetChar(FChar);
        FSource = file;
    } else {
        auto *tile = static_cast<TFraGraphicFontChar *>(Source);
        // The link to the file tile moves along and is cut at the old place. Otherwise the Clear
        // below would wipe the mark just set for the new character.
        FSource = tile->FSource;
        tile->FSource = nullptr;
        if (FSource)
            FSource->SetChar(FChar);
        // A pending entry belongs to the tile and can be moved. The font's entry still belongs to
        // the font, so it is copied.
        FNewInfo = tile->FNewInfo ? std::move(tile->FNewInfo)
                                  : std::make_unique<TGFCharInfo>(*tile->FCharInfo);
        FCleared = false;
        FImage = tile->FImage;
        // Comes after everything has been taken over, since it empties the image and the pending
        // entry. It also makes the operation a move: dragging from A to B fills slot B on OK and
        // empties slot A.
        tile->Clear();
        tile->Changed();
    }
    BtnDelete->show();
    UpdateColor();
    PaintBox1->update();
    Changed();
    return true;
}

void TFraGraphicFontChar::paintEvent(QPaintEvent *Event)
{
    QFrame::paintEvent(Event);
    PaintFrameLine(this, FFrameColor);
}

bool TFraGraphicFontChar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != PaintBox1)
        return QFrame::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Paint:
        PaintTile(PaintBox1, &FImage, QString(FChar), BigCharFont(), Gray);
        return true;
    // Only the start point for a drag is kept; unlike file tiles, character tiles are not selected
    // by a click.
    case QEvent::MouseButtonPress:
        FPressPos = static_cast<QMouseEvent *>(Event)->position().toPoint();
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        if (mouse->buttons().testFlag(Qt::LeftButton) && HasPicture()
            && (mouse->position().toPoint() - FPressPos).manhattanLength()
                >= QApplication::startDragDistance()) {
            StartTileDrag(this, FImage);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(Watched, Event);
}

void TFraGraphicFontChar::dragEnterEvent(QDragEnterEvent *Event)
{
    if (Event->mimeData()->hasFormat(QString::fromLatin1(TileMime)) && Accepts(Event->source()))
        Event->acceptProposedAction();
}

// Asked anew on every move, so the cursor shows at once whether a drop would be taken here.
void TFraGraphicFontChar::dragMoveEvent(QDragMoveEvent *Event)
{
    if (Event->mimeData()->hasFormat(QString::fromLatin1(TileMime)) && Accepts(Event->source()))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TFraGraphicFontChar::dropEvent(QDropEvent *Event)
{
    if (!Event->mimeData()->hasFormat(QString::fromLatin1(TileMime)))
        return;
    // The question may show while the drag still runs: answer after it ended.
    QPointer<QObject> source = Event->source();
    Event->acceptProposedAction();
    // With this tile as context the call is dropped if the tile is deleted first, while the
    // QPointer covers a source deleted in between.
    QTimer::singleShot(0, this, [this, source] {
        if (source)
            DropFrom(source);
    });
}

// --- the assignment dialog ---

TExtDialog &DlgVerwerfenZuordnung()
{
    static TExtDialog dialog;
    // An empty title marks a dialog not filled in yet, so the texts and buttons are set once and
    // kept for later calls.
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Verwerfen?");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(2);
        dialog.Info = {QStringLiteral("Wollen Sie alle Änderungen wirklich verwerfen?")};
    }
    return dialog;
}

TExtDialog &DlgDropOver()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Warnung!");
        dialog.DialogType = mtWarning;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(2);
        // The %s is for the character, which the tile callbacks in the constructor pass to
        // ExecuteParams.
        dialog.Info = {QStringLiteral("Für das Zeichen \"%s\" gibt es bereits eine Grafik!"),
                       QString(), QStringLiteral("Soll die vorhandene Grafik ersetzt werden?")};
    }
    return dialog;
}

TExtDialog &DlgDeleteOver()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Warnung!");
        dialog.DialogType = mtWarning;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(2);
        dialog.Info = {QStringLiteral("Für das Zeichen \"%s\" gibt es bereits eine Grafik!"),
                       QString(), QStringLiteral("Soll die vorhandene Grafik entfernt werden?")};
    }
    return dialog;
}

TDlgGraphicsFontChars::TDlgGraphicsFontChars(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgGraphicsFontChars"));
    setWindowTitle(QStringLiteral("Grafiken zuordnen:"));
    setProperty("HelpContext", HelpAssign);
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Suchen in :"), this));
    ShellTreeView1 = new TDirTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setFixedHeight(150);
    haupt->addWidget(ShellTreeView1);
    auto *hinweis = new QLabel(QStringLiteral("Ziehen Sie die gewünschte Grafik aus dem oberen "
                                              "Feld auf den entsprechenden Bereich im unteren "
                                              "Feld:"),
                               this);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);

    SCGraphicFiles = new QScrollArea(this);
    SCGraphicFiles->setObjectName(QStringLiteral("SCGraphicFiles"));
    SCGraphicFiles->verticalScrollBar()->setSingleStep(80);
    FFilesArea = new QWidget(SCGraphicFiles);
    FFilesArea->setObjectName(QStringLiteral("FilesArea"));
    // The scroll area does not resize its contents by itself, so this size is set by hand, here
    // for one row and in ReloadFrom for the number of files.
    FFilesArea->resize(FileColumns * TileWidth, TileHeight);
    SCGraphicFiles->setWidget(FFilesArea);
    SCGraphicFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SCGraphicFiles->setMinimumHeight(TileHeight + 20);
    haupt->addWidget(SCGraphicFiles, 1);

    SCGraphicChars = new QScrollArea(this);
    SCGraphicChars->setObjectName(QStringLiteral("SCGraphicChars"));
    SCGraphicChars->verticalScrollBar()->setSingleStep(80);
    auto *chars = new QWidget(SCGraphicChars);
    const int32_t charHeight = TileHeight - 16;
    // Rounds up, so that a last row that is only partly filled gets its height; 17 slots in 8
    // columns would give (17 + 7) / 8 = 3 rows.
    const int32_t rows = (GraphicFontSlots + CharColumns - 1) / CharColumns;
    chars->setFixedSize(CharColumns * TileWidth + 8, rows * charHeight + 8);
    for (int32_t i = 0; i < GraphicFontSlots; ++i) {
        auto *tile = new TFraGraphicFontChar(chars);
        tile->setObjectName(QStringLiteral("CharTile%1").arg(i));
        // Slots run from left to right, then down: slot 10 is in column 2 of row 1, at x = 2 * 112
        // + 4 = 228 and y = 122 + 4 = 126.
        tile->move((i % CharColumns) * TileWidth + 4, (i / CharColumns) * charHeight + 4);
        tile->SetInfo(i, GraphicFontSlotChar(i));
        tile->BrowsedFolder = [this] {
            return FBrowsed;
        };
        // The first change opens the OK button and makes done ask before the changes are thrown
        // away.
        tile->OnChanged = [this](QObject *) {
            FChanged = true;
            BtnOK->setEnabled(true);
        };
        tile->OnDropAccept = [](TFraGraphicFontChar *, QChar Ch, bool &Accept) {
            Accept = DlgDropOver().ExecuteParams({QString(Ch)}) == mrYes;
        };
        tile->OnDeleteAccept = [](TFraGraphicFontChar *, QChar Ch, bool &Accept) {
            Accept = DlgDeleteOver().ExecuteParams({QString(Ch)}) == mrYes;
        };
        FCharFrames[size_t(i)] = tile;
    }
    SCGraphicChars->setWidget(chars);
    SCGraphicChars->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SCGraphicChars->setMinimumHeight(charHeight + 20);
    haupt->addWidget(SCGraphicChars, 1);

    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnOK->SetCaption(QStringLiteral("Übernehmen"));
    knoepfe->addWidget(BtnOK);
    BtnCancel = new TImgButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    BtnCancel->SetCaption(QStringLiteral("Verwerfen"));
    knoepfe->addWidget(BtnCancel);
    BtnHelp = new TImgButton(this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->SetKind(bkHelp);
    BtnHelp->SetCaption(QStringLiteral("Hilfe"));
    knoepfe->addWidget(BtnHelp);
    haupt->addLayout(knoepfe);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(SCGraphicFiles->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { FilesScrolled(); });
    // Folder changes made while the dialog is hidden, such as setting the start folder below, load
    // nothing; Execute posts the first load itself.
    ShellTreeView1->OnChange = [this](QObject *) {
        if (isVisible())
            ReloadFolder();
    };
    // Keys reach the form first, whichever control has the focus.
    for (QWidget *w :
         {static_cast<QWidget *>(this), static_cast<QWidget *>(ShellTreeView1),
          SCGraphicFiles->viewport(), SCGraphicChars->viewport(),
          static_cast<QWidget *>(SCGraphicFiles), static_cast<QWidget *>(SCGraphicChars)})
        w->installEventFilter(this);

    const QString start = Optionen().GSPath;
    if (!start.isEmpty() && QFileInfo(start).isDir())
        ShellTreeView1->SetDirectory(WithSlash(start));
    resize(CharColumns * TileWidth + 60, 760);
}

TDlgGraphicsFontChars::~TDlgGraphicsFontChars()
{
    FreeFileFrames();
}

TDlgGraphicsFontChars &DlgGraphicsFontChars()
{
    // Kept for the rest of the run, like the form it stands for.
    static TDlgGraphicsFontChars *dialog = new TDlgGraphicsFontChars();
    return *dialog;
}

// Runs the dialog on the given font, which must exist until the call returns. The font is written
// to only after OK, and only then is the result true.
bool TDlgGraphicsFontChars::Execute(TGraphicFont &GraphicFont, QWidget *Parent)
{
    // The dialog outlives its callers' windows, so it never becomes their child.
    Q_UNUSED(Parent);
    Start(GraphicFont);
    // Posted, so that it runs in the event loop of exec, when the dialog is on the screen; called
    // directly, it would find the dialog still hidden.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            ReloadFolder();
    });
    const int result = exec();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hide();
    StopLoading();
    for (TFraGraphicFontChar *tile : FCharFrames) {
        // Has to come before SetCharInfo, which throws the pending entry away.
        if (result == mrOk)
            tile->GetNewInfo(GraphicFont);
        else
            tile->FreeNewInfo();
        // The working font goes after this; no tile keeps its characters.
        tile->SetCharInfo(nullptr);
    }
    // The folder is remembered after a cancel too, as it has nothing to do with the assignments.
    if (!FBrowsed.isEmpty() && FBrowsed != Optionen().GSPath)
        Optionen().GSPath = FBrowsed;
    // The tiles go first: their destructors still reach into the infos, which the next call
    // destroys.
    FreeFileFrames();
    GraphicsFontCharsInfos().Clear();
    FGraphicFont = nullptr;
    QApplication::restoreOverrideCursor();
    return result == mrOk;
}

void TDlgGraphicsFontChars::Start(TGraphicFont &GraphicFont)
{
    FGraphicFont = &GraphicFont;
    SelectFile(nullptr);
    for (int32_t i = 0; i < GraphicFontSlots; ++i)
        FCharFrames[size_t(i)]->SetCharInfo(GraphicFont.CharInfo(i));
    // Filling the tiles is no change, so each run starts with nothing to accept and nothing to ask
    // about.
    BtnOK->setEnabled(false);
    FChanged = false;
}

// Shows a folder chosen by the program. The tree's handler is taken off meanwhile, so the folder
// is not loaded twice, and the direct call also loads it while the dialog is hidden.
void TDlgGraphicsFontChars::Browse(const QString &Folder)
{
    const TNotifyEvent change = ShellTreeView1->OnChange;
    ShellTreeView1->OnChange = nullptr;
    ShellTreeView1->SetDirectory(WithSlash(Folder));
    ShellTreeView1->OnChange = change;
    ReloadFrom(Folder);
}

void TDlgGraphicsFontChars::FreeFileFrames()
{
    for (TFraGraphicFontFile *tile : FFileFrames)
        delete tile;
    FFileFrames.clear();
    // Both values are positions in the list just emptied.
    FSelIndex = -1;
    FLoadIndex = 0;
}

// Moving the position to the end leaves LoadNextThumbnail nothing to do. The interval is put back
// because a running load has set it to 0.
void TDlgGraphicsFontChars::StopLoading()
{
    FLoadIndex = FFileFrames.size();
    Timer1->stop();
    Timer1->setInterval(TimerInterval);
}

void TDlgGraphicsFontChars::ReloadFolder()
{
    ReloadFrom(ShellTreeView1->Directory());
}

// Rebuilds the upper field for a folder. The order matters: stop loading, release the old infos,
// read the new ones, bind the tiles, and only then set the marks and start loading.
void TDlgGraphicsFontChars::ReloadFrom(const QString &Folder)
{
    // While this is set, the timer and the posted load of FilesScrolled stay away from the
    // half-built tile list.
    FReload = true;
    StopLoading();
    FBrowsed = WithSlash(Folder);
    // The colours depend on FBrowsed, so this has to follow its change.
    for (TFraGraphicFontChar *tile : FCharFrames)
        tile->UpdateColor();
    SelectFile(nullptr);
    SCGraphicFiles->verticalScrollBar()->setValue(0);
    // The tiles must release their infos now, since CreateInfos destroys them.
    for (TFraGraphicFontFile *tile : FFileFrames)
        tile->ClearInfo();
    TGraphicsFontCharsInfos &infos = GraphicsFontCharsInfos();
    const bool any = !FBrowsed.isEmpty() && infos.CreateInfos(FBrowsed);
    if (!any) {
        infos.Clear();
        FreeFileFrames();
        FFilesArea->resize(FileColumns * TileWidth, TileHeight);
        FReload = false;
        return;
    }
    if (FrmStatus)
        FrmStatus->ShowStatus(QStringLiteral("Durchsuchen von \"%1\" ...").arg(Folder),
                              infos.Count());
    // Tiles are reused from folder to folder: going from 30 pictures to 12 deletes 18 and binds
    // the other 12 anew, and a larger folder only adds what is lacking.
    while (int32_t(FFileFrames.size()) > infos.Count()) {
        delete FFileFrames.back();
        FFileFrames.pop_back();
    }
    for (int32_t i = 0; i < infos.Count(); ++i) {
        if (i >= int32_t(FFileFrames.size())) {
            auto *tile = new TFraGraphicFontFile(FFilesArea);
            tile->setObjectName(QStringLiteral("FileTile%1").arg(i));
            tile->OnSelect = [this](TFraGraphicFontFile *Tile) {
                SelectFile(Tile);
            };
            FFileFrames.push_back(tile);
        }
        TFraGraphicFontFile *tile = FFileFrames[size_t(i)];
        tile->move((i % FileColumns) * TileWidth, (i / FileColumns) * TileHeight);
        tile->SetInfo(i, infos.GetItem(i));
        // A child widget created after its parent is on the screen stays hidden until it is shown
        // explicitly.
        tile->show();
        if (FrmStatus)
            FrmStatus->OneStep();
    }
    // Rounded up: 13 pictures need (13 + 5) / 6 = 3 rows, which makes the area 3 * 138 = 414 high.
    const int32_t rows = (infos.Count() + FileColumns - 1) / FileColumns;
    FFilesArea->resize(FileColumns * TileWidth, rows * TileHeight);
    if (FrmStatus)
        FrmStatus->Hide();
    // SetInfo has removed the marks, so each character whose current picture lies in this folder
    // marks its file again, pending assignments included.
    for (TFraGraphicFontChar *tile : FCharFrames)
        if (TGraphicsFontCharsInfo *info = infos.FindInfo(tile->CurrentFilename()))
            if (info->Frame())
                info->Frame()->SetChar(tile->Ch());
    // What can be seen is loaded before returning; the timer takes the rest after its pause.
    LoadVisibleThumbnails();
    FReload = false;
    FLoadIndex = 0;
    Timer1->setInterval(TimerInterval);
    Timer1->start();
}

void TDlgGraphicsFontChars::LoadVisibleThumbnails()
{
    FVisibleLoadPosted = false;
    // The scroll value is the part of the area above the viewport, so this rectangle compares
    // directly with the tiles' positions. With a value of 276 and a height of 158, the rows
    // starting at 276 and 414 are loaded.
    const QRect visible(0, SCGraphicFiles->verticalScrollBar()->value(),
                        SCGraphicFiles->viewport()->width(), SCGraphicFiles->viewport()->height());
    for (TFraGraphicFontFile *tile : FFileFrames)
        if (tile->geometry().intersects(visible))
            tile->LoadImage();
}

// Loads one thumbnail at most and passes over tiles that have theirs. False means that the end of
// the list was reached without loading anything.
bool TDlgGraphicsFontChars::LoadNextThumbnail()
{
    while (FLoadIndex < FFileFrames.size()) {
        TFraGraphicFontFile *tile = FFileFrames[FLoadIndex++];
        if (!tile->ImageLoaded()) {
            tile->LoadImage();
            return true;
        }
    }
    return false;
}

void TDlgGraphicsFontChars::Timer1Timer()
{
    // One thumbnail per tick: the window stays responsive without running the event loop
    // inside the loading, and tiles freed meanwhile are never walked.
    if (FReload || !LoadNextThumbnail()) {
        Timer1->stop();
        Timer1->setInterval(TimerInterval);
        return;
    }
    // After the first thumbnail the pause is no longer wanted: an interval of 0 fires again as
    // soon as waiting events are handled.
    Timer1->setInterval(0);
}

void TDlgGraphicsFontChars::FilesScrolled()
{
    // Background loading gives way, and its pause starts over after each scroll step.
    StopLoading();
    if (FVisibleLoadPosted)
        return;
    // A quick scroll sends many value changes; those that arrive before the posted call runs share
    // that one load, done for the final position.
    FVisibleLoadPosted = true;
    QTimer::singleShot(0, this, [this] {
        if (FReload)
            return;
        LoadVisibleThumbnails();
        // StopLoading has moved the position to the end, so the search starts over; tiles already
        // loaded are skipped quickly.
        FLoadIndex = 0;
        Timer1->start();
    });
}

// Keeps at most one file tile selected. Null, or a tile that is not in the list, just removes the
// selection.
void TDlgGraphicsFontChars::SelectFile(TFraGraphicFontFile *Frame)
{
    if (FSelIndex >= 0 && FSelIndex < int32_t(FFileFrames.size()))
        FFileFrames[size_t(FSelIndex)]->SetSelected(false);
    FSelIndex = -1;
    if (!Frame)
        return;
    const auto found = std::find(FFileFrames.begin(), FFileFrames.end(), Frame);
    if (found == FFileFrames.end())
        return;
    FSelIndex = int32_t(found - FFileFrames.begin());
    Frame->SetSelected(true);
}

// Assigns the selected file to the character typed. Case counts, so "a" and "A" go to different
// tiles, and a character without a tile does nothing.
void TDlgGraphicsFontChars::CharKey(QChar Key)
{
    if (FSelIndex < 0 || FSelIndex >= int32_t(FFileFrames.size()) || Key.isNull())
        return;
    for (TFraGraphicFontChar *tile : FCharFrames) {
        if (tile->Ch() != Key)
            continue;
        TFraGraphicFontFile *file = FFileFrames[size_t(FSelIndex)];
        if (!file->CharInfo())
            return;
        // A key press asks before it replaces a picture, as a drop does; No leaves the tile.
        if (tile->DropFrom(file))
            SCGraphicChars->ensureWidgetVisible(tile);
        return;
    }
}

bool TDlgGraphicsFontChars::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(Event)->text();
        // Only a single printable character is taken, and only while a file is selected. Arrow
        // keys, Enter and control combinations go their usual way, as does typing in the folder
        // tree when nothing is selected.
        if (text.size() == 1 && text.front().isPrint() && FSelIndex >= 0) {
            CharKey(text.front());
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Both accept and reject of QDialog end here, so the question covers each way of leaving without
// OK. Any answer but Yes returns before the base call and keeps the dialog open with its changes.
void TDlgGraphicsFontChars::done(int Result)
{
    StopLoading();
    if (Result != mrOk && FChanged && DlgVerwerfenZuordnung().Execute() != mrYes)
        return;
    QDialog::done(Result);
}

} // namespace opv
