/*
 * Reads and writes the system clipboard through QMimeData objects. Qt only lets the contents be
 * replaced as a whole, so adding a format means copying what is there, extending the copy and
 * setting it again, while the replacing methods start from an empty object. File queries narrow
 * down in steps: the URLs on the clipboard, then the local ones, then those with a listed
 * extension. HTML text passes through the cipher in both directions with the same password
 * setting, so text written under one password needs that password to be read.
 */
#include "pictures/ExtClipbrd.h"

#include "base/AnsiCodec.h"
#include "base/CryptStuff.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace opv {

namespace {

QString HtmlMimeType()
{
    return ClipboardMimeType(HtmlTextFormat);
}

// The extensions of a list such as ".bmp.png", each with its dot.
bool ExtensionListed(const QString &Exts, const QString &FileName)
{
    // Takes the part after the last dot in lower case, so "Foto.Alt.PNG" gives "png" and matches
    // ".bmp.png". The entries of the list must be in lower case themselves.
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix.isEmpty())
        return false;
    // Whole entries only: a part such as ".p" of ".png" is no picture extension.
    return Exts.split(QLatin1Char('.'), Qt::SkipEmptyParts).contains(suffix);
}

} // namespace

TExtClipboard::TExtClipboard(QClipboard *Clipboard)
    : FClipboard(Clipboard)
{
}

QClipboard *TExtClipboard::Board() const
{
    // Asked for at each call, so the shared object can be made before the application object; the
    // application must exist once the clipboard is used.
    return FClipboard ? FClipboard : QGuiApplication::clipboard();
}

QMimeData *TExtClipboard::CopyOfContents() const
{
    // The object returned by mimeData() belongs to the clipboard and can't be extended, hence a
    // new one. The caller owns it until it is handed to setMimeData.
    auto *kopie = new QMimeData;
    if (const QMimeData *alt = Board()->mimeData()) {
        for (const QString &format : alt->formats())
            kopie->setData(format, alt->data(format));
    }
    return kopie;
}

void TExtClipboard::AddBuffer(const QString &Format, const QByteArray &Buffer)
{
    QMimeData *daten = CopyOfContents();
    daten->setData(Format, Buffer);
    // The clipboard takes ownership of the object here, so it is neither deleted nor used
    // afterwards.
    Board()->setMimeData(daten);
}

void TExtClipboard::SetMemoryStream(const QString &Format, const TMemoryStream &Stream)
{
    auto *daten = new QMimeData;
    daten->setData(Format, Stream.Bytes());
    Board()->setMimeData(daten);
}

bool TExtClipboard::GetMemoryStream(const QString &Format, TMemoryStream &Stream) const
{
    Stream.Clear();
    const QMimeData *daten = Board()->mimeData();
    // The stream is already empty at this point, so a caller that ignores the result finds no
    // stale bytes.
    if (!daten || !daten->hasFormat(Format))
        return false;
    Stream.SetBytes(daten->data(Format));
    Stream.SetPosition(0);
    return true;
}

bool TExtClipboard::HasFormat(const QString &Format) const
{
    const QMimeData *daten = Board()->mimeData();
    return daten && daten->hasFormat(Format);
}

QStringList TExtClipboard::ReadDroppedFiles() const
{
    QStringList dateien;
    const QMimeData *daten = Board()->mimeData();
    if (!daten || !daten->hasUrls())
        return dateien;
    // Web addresses and other remote URLs are skipped; a list of nothing else gives an empty
    // result.
    for (const QUrl &url : daten->urls())
        if (url.isLocalFile())
            dateien.append(url.toLocalFile());
    return dateien;
}

bool TExtClipboard::FilterFiles(const QString &Exts, QStringList &Files) const
{
    Files.clear();
    for (const QString &datei : ReadDroppedFiles())
        if (ExtensionListed(Exts, datei))
            Files.append(datei);
    return !Files.isEmpty();
}

bool TExtClipboard::GetGraphicFiles(QStringList &Files) const
{
    return FilterFiles(FGraphicExts, Files);
}

bool TExtClipboard::GetMetaFiles(QStringList &Files) const
{
    return FilterFiles(FMetaExts, Files);
}

bool TExtClipboard::HasGraphic() const
{
    int anzahl = 0;
    return HasGraphic(anzahl);
}

bool TExtClipboard::HasGraphic(int &FileCount) const
{
    FileCount = 0;
    const QMimeData *daten = Board()->mimeData();
    // A bitmap wins over copied files, so true with FileCount 0 tells the caller to take the image
    // itself.
    if (daten && daten->hasImage())
        return true;
    QStringList dateien;
    GetGraphicFiles(dateien);
    FileCount = int(dateien.size());
    return FileCount > 0;
}

bool TExtClipboard::HasMetafile() const
{
    int anzahl = 0;
    return HasMetafile(anzahl);
}

bool TExtClipboard::HasMetafile(int &FileCount) const
{
    FileCount = 0;
    // Metafile data wins over copied files in the same way, with FileCount left at 0.
    if (HasFormat(EmfMimeType) || HasFormat(WmfMimeType))
        return true;
    QStringList dateien;
    GetMetaFiles(dateien);
    FileCount = int(dateien.size());
    return FileCount > 0;
}

QByteArray TExtClipboard::Metafile() const
{
    const QMimeData *daten = Board()->mimeData();
    if (!daten)
        return {};
    // EMF comes first when both formats are present; the caller gets the bytes without being told
    // which format they have.
    if (daten->hasFormat(EmfMimeType))
        return daten->data(EmfMimeType);
    if (daten->hasFormat(WmfMimeType))
        return daten->data(WmfMimeType);
    return {};
}

QByteArray TExtClipboard::EncipherHtml(const QString &Value) const
{
    const TCryptClass cipher(CipherSettings().ClipboardPassword);
    return cipher.CryptString(StringToAnsi(Value));
}

QString TExtClipboard::AsHtmlText() const
{
    const QMimeData *daten = Board()->mimeData();
    if (!daten || !daten->hasFormat(HtmlMimeType()))
        return {};
    QByteArray block = daten->data(HtmlMimeType());
    const TCryptClass cipher(CipherSettings().ClipboardPassword);
    return cipher.DecryptText(block);
}

void TExtClipboard::SetAsHtmlText(const QString &Value)
{
    auto *daten = new QMimeData;
    daten->setData(HtmlMimeType(), EncipherHtml(Value));
    Board()->setMimeData(daten);
}

void TExtClipboard::AddHtmlText(const QString &Value)
{
    AddBuffer(HtmlMimeType(), EncipherHtml(Value));
}

TExtClipboard &ExtClipboard()
{
    static TExtClipboard clipboard;
    return clipboard;
}

} // namespace opv
