#pragma once
// The dialog that assigns picture files to the characters of a graphic font in bulk: the pictures
// of a folder as tiles above, the 90 characters as tiles below; pictures are dragged onto the
// characters or given to the character whose key is pressed.
#include "base/Basics.h"
#include "fields/GraphicFonts.h"

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QTimer;

namespace opv {

class TDirTreeView;
class TExtDialog;
class TFraGraphicFontFile;
class TImgButton;

// One picture file of the browsed folder with its thumbnail.
class TGraphicsFontCharsInfo
{
public:
    explicit TGraphicsFontCharsInfo(const QString &Filename);

    const QString &CharName() const { return FCharName; }
    void SetCharName(const QString &Value) { FCharName = Value; }
    const QString &Filename() const { return FFilename; }
    // Null until loaded; a file that could not be read gives an empty thumbnail.
    const QImage *Image() const { return FImage.get(); }
    void SetImage(const QImage &Value) { FImage = std::make_unique<QImage>(Value); }
    TFraGraphicFontFile *Frame() const { return FFrame; }
    void SetFrame(TFraGraphicFontFile *Value) { FFrame = Value; }

private:
    QString FCharName;
    QString FFilename;
    std::unique_ptr<QImage> FImage;
    TFraGraphicFontFile *FFrame = nullptr;
};

// The picture files of a folder, sorted by path without regard to case.
class TGraphicsFontCharsInfos
{
public:
    // The folder's files with a picture extension; true when there are any.
    bool CreateInfos(const QString &Path);
    void Clear() { FInfos.clear(); }
    TGraphicsFontCharsInfo *FindInfo(const QString &Filename) const;
    TGraphicsFontCharsInfo *GetItem(int32_t Index) const { return FInfos.at(size_t(Index)).get(); }
    int32_t Count() const { return int32_t(FInfos.size()); }
    // Whether a file name has one of the picture extensions (the whole extension).
    static bool IsPictureFile(const QString &Filename);

private:
    std::vector<std::unique_ptr<TGraphicsFontCharsInfo>> FInfos;
};
TGraphicsFontCharsInfos &GraphicsFontCharsInfos();

// A thumbnail of at most Size x Size pixels with the picture's aspect, decoded at that size;
// null for bytes that hold no picture.
QImage GraphicFontThumbnail(const QByteArray &Bytes, int32_t Size = 100);

// A picture tile of the upper area.
class TFraGraphicFontFile : public QFrame
{
    Q_OBJECT
public:
    explicit TFraGraphicFontFile(QWidget *Owner = nullptr);
    ~TFraGraphicFontFile() override;

    void SetInfo(int32_t Index, TGraphicsFontCharsInfo *CharInfo);
    void ClearInfo();
    void SetChar(QChar Ch);
    QChar Char() const { return FChar; }
    void SetSelected(bool Value);
    bool Selected() const { return FSelected; }
    void LoadImage();
    bool ImageLoaded() const { return FCharInfo && FCharInfo->Image(); }
    bool InVisibleRect() const;
    TGraphicsFontCharsInfo *CharInfo() const { return FCharInfo; }
    int32_t Index() const { return FIndex; }
    QColor FrameColor() const { return FFrameColor; }

    QLabel *InfoLabel1 = nullptr;
    QLabel *TxtChar = nullptr;
    QWidget *PaintBox1 = nullptr;

    std::function<void(TFraGraphicFontFile *)> OnSelect;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;

private:
    void UpdateColors();

    TGraphicsFontCharsInfo *FCharInfo = nullptr;
    int32_t FIndex = -1;
    QChar FChar;
    bool FSelected = false;
    QColor FFrameColor;
    QPoint FPressPos;
};

class TFraGraphicFontChar;
using TDropAcceptEvent = std::function<void(TFraGraphicFontChar *Tile, QChar Ch, bool &Accept)>;

// A character tile of the lower area.
class TFraGraphicFontChar : public QFrame
{
    Q_OBJECT
public:
    explicit TFraGraphicFontChar(QWidget *Owner = nullptr);
    ~TFraGraphicFontChar() override;

    void SetInfo(int32_t Index, QChar Ch);
    // The font's current character (not owned); forgets any new one and the source tile.
    void SetCharInfo(TGFCharInfo *CharInfo);
    void SetNewInfo(const TGraphicsFontCharsInfo &FileInfo);
    void UpdateColor();
    QString CurrentFilename() const;
    void Clear();
    // Hands a new character to the font's slot; a tile emptied here empties the slot.
    void GetNewInfo(TGraphicFont &GraphicFont);
    void FreeNewInfo();
    void SetSelected(bool Value);
    bool Selected() const { return FSelected; }
    // Whether the tile shows a picture (new or current).
    bool HasPicture() const { return FNewInfo || FCharInfo; }
    const TGFCharInfo *NewInfo() const { return FNewInfo.get(); }
    TFraGraphicFontFile *Source() const { return FSource; }
    const QImage &Thumbnail() const { return FImage; }
    QChar Ch() const { return FChar; }
    int32_t Index() const { return FIndex; }
    QColor FrameColor() const { return FFrameColor; }
    // What a drop of that tile does; false when refused.
    bool DropFrom(QObject *Source);
    bool Accepts(QObject *Source) const;

    QLabel *TxtChar = nullptr;
    QWidget *PaintBox1 = nullptr;
    TImgButton *BtnDelete = nullptr;

    TNotifyEvent OnChanged;
    TDropAcceptEvent OnDropAccept;
    // Asks whether the delete button may empty the tile (its picture leaves the font on
    // "Übernehmen"); arguments as OnDropAccept's.
    TDropAcceptEvent OnDeleteAccept;
    // The folder the colours compare with.
    std::function<QString()> BrowsedFolder;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    void BtnDeleteClick();
    void Changed();

    TGFCharInfo *FCharInfo = nullptr;
    std::unique_ptr<TGFCharInfo> FNewInfo;
    QChar FChar;
    int32_t FIndex = -1;
    bool FSelected = false;
    bool FCleared = false;
    QImage FImage;
    QPointer<TFraGraphicFontFile> FSource;
    QColor FFrameColor;
    QPoint FPressPos;
};

class TDlgGraphicsFontChars : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgGraphicsFontChars(QWidget *Parent = nullptr);
    ~TDlgGraphicsFontChars() override;

    // Assigns pictures to the working font's characters; true on "Übernehmen".
    bool Execute(TGraphicFont &GraphicFont, QWidget *Parent = nullptr);

    // The state Execute shows the form in: the font's characters, nothing selected, unchanged.
    void Start(TGraphicFont &GraphicFont);
    // Browses another folder (as a folder change in the tree does).
    void Browse(const QString &Folder);
    // Reads the tree's folder again.
    void ReloadFolder();
    QString BrowsedFolder() const { return FBrowsed; }
    int32_t FileFrameCount() const { return int32_t(FFileFrames.size()); }
    TFraGraphicFontFile *FileFrame(int32_t Index) const { return FFileFrames.at(size_t(Index)); }
    TFraGraphicFontChar *CharFrame(int32_t Index) const { return FCharFrames.at(size_t(Index)); }
    int32_t SelIndex() const { return FSelIndex; }
    void SelectFile(TFraGraphicFontFile *Frame);
    // The pressed key's character tile receives the selected picture.
    void CharKey(QChar Key);
    // Loads the next thumbnail not yet loaded; false when none is left.
    bool LoadNextThumbnail();
    void LoadVisibleThumbnails();
    bool Changed() const { return FChanged; }

    void done(int Result) override;

    TDirTreeView *ShellTreeView1 = nullptr;
    QScrollArea *SCGraphicFiles = nullptr;
    QScrollArea *SCGraphicChars = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnHelp = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Timer1Timer();
    void StopLoading();
    void FilesScrolled();
    void FreeFileFrames();
    void ReloadFrom(const QString &Folder);

    TGraphicFont *FGraphicFont = nullptr;
    std::array<TFraGraphicFontChar *, GraphicFontSlots> FCharFrames {};
    std::vector<TFraGraphicFontFile *> FFileFrames;
    QWidget *FFilesArea = nullptr;
    QString FBrowsed;
    int32_t FSelIndex = -1;
    size_t FLoadIndex = 0;
    bool FReload = false;
    bool FChanged = false;
    bool FVisibleLoadPosted = false;
};

// The one assignment dialog, made on first use and kept.
TDlgGraphicsFontChars &DlgGraphicsFontChars();
// "Verwerfen?" of the assignment dialog, "Warnung!" before a drop or a key replaces a picture,
// and "Warnung!" before the delete button empties a character tile.
TExtDialog &DlgVerwerfenZuordnung();
TExtDialog &DlgDropOver();
TExtDialog &DlgDeleteOver();

} // namespace opv
