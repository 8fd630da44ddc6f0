#pragma once
// The clipboard as the editors need it beyond text and bitmaps: raw data of the program's own
// formats, picture and metafile files copied in the file manager, metafiles, and the enciphered
// HTML text of the formatted-text editor.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QClipboard;
class QMimeData;

namespace opv {

class TMemoryStream;

// The format of the enciphered HTML text, as a MIME type through ClipboardMimeType.
inline const QString HtmlTextFormat = QStringLiteral("OVK: HTML-Text");
// Metafiles on the clipboard.
inline const QString WmfMimeType = QStringLiteral("image/x-wmf");
inline const QString EmfMimeType = QStringLiteral("image/x-emf");

// Formats are MIME types; the program's own are named through ClipboardMimeType. The HTML text is
// enciphered with the clipboard password of the cipher settings.
class TExtClipboard
{
public:
    explicit TExtClipboard(QClipboard *Clipboard = nullptr);

    // Adds the bytes under the format to what the clipboard holds.
    void AddBuffer(const QString &Format, const QByteArray &Buffer);
    // Replaces the clipboard's contents by the stream's bytes under the format.
    void SetMemoryStream(const QString &Format, const TMemoryStream &Stream);
    // The bytes of the format, the stream at position 0; false (stream emptied) when absent.
    bool GetMemoryStream(const QString &Format, TMemoryStream &Stream) const;
    bool HasFormat(const QString &Format) const;

    // The local files copied in the file manager, in their order.
    QStringList ReadDroppedFiles() const;
    // The copied files whose extension (in lower case) is a picture's, or a metafile's.
    bool GetGraphicFiles(QStringList &Files) const;
    bool GetMetaFiles(QStringList &Files) const;
    // A bitmap (FileCount 0 then), else the number of copied picture files.
    bool HasGraphic() const;
    bool HasGraphic(int &FileCount) const;
    // A metafile (FileCount 0 then), else the number of copied metafile files.
    bool HasMetafile() const;
    bool HasMetafile(int &FileCount) const;
    // The metafile on the clipboard (WMF or EMF bytes), empty when none.
    QByteArray Metafile() const;

    // The enciphered HTML text; empty when absent.
    QString AsHtmlText() const;
    // Replaces the clipboard's contents by the enciphered text.
    void SetAsHtmlText(const QString &Value);
    // Adds the enciphered text to what the clipboard holds.
    void AddHtmlText(const QString &Value);

    const QString &GraphicExts() const { return FGraphicExts; }
    const QString &MetaExts() const { return FMetaExts; }

private:
    QClipboard *Board() const;
    // A copy of what the clipboard holds, to which a format can be added.
    QMimeData *CopyOfContents() const;
    bool FilterFiles(const QString &Exts, QStringList &Files) const;
    QByteArray EncipherHtml(const QString &Value) const;

    QClipboard *FClipboard;
    QString FGraphicExts = QStringLiteral(".bmp.png.jpg.jpeg.tif.tiff");
    QString FMetaExts = QStringLiteral(".wmf.emf");
};

// The process's one extended clipboard, made on first use.
TExtClipboard &ExtClipboard();

} // namespace opv
