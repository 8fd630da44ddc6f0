#include "graphics/GPTextures.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QDir>
#include <QFileInfo>

namespace opv {

namespace {

constexpr ARGB EmptyTextureGrey = 0xFF808080u;

std::unique_ptr<TGPTextures> TheTexturePool;

} // namespace

// ---------------------------------------------------------------------------------------------

TGPTexture::TGPTexture() = default;

TGPTexture::TGPTexture(TReader &reader)
{
    ReadHash(reader);
    Name = reader.ReadString();
    Filename = reader.ReadString();
    ReadPicture(reader);
}

TGPTexture::TGPTexture(const QString &fileName)
{
    LoadFile(fileName);
    const QFileInfo info(fileName);
    Filename = info.fileName();
    Name = info.completeBaseName();
}

TGPTexture::~TGPTexture() = default;

std::unique_ptr<TGPTexture> TGPTexture::MakeEmpty()
{
    auto empty = std::make_unique<TGPTexture>();
    empty->Name = QStringLiteral("(Keine Textur)");
    empty->FBrush = std::make_unique<TGPSolidBrush>(EmptyTextureGrey);
    return empty;
}

void TGPTexture::MakeBrush()
{
    if (FBrush)
        return;
    std::unique_ptr<TGPBitmap> bitmap = MakeTileBrush();
    if (!bitmap)
        throw Exception(
            QStringLiteral("Die Textur \"%1\" enthält kein lesbares Bild.").arg(Filename));
    FImage = std::move(bitmap);
}

TGPBrush *TGPTexture::Brush()
{
    MakeBrush();
    return FBrush.get();
}

TGPImage *TGPTexture::Image()
{
    MakeBrush();
    return FImage.get();
}

void TGPTexture::WriteNames(TWriter &writer) const
{
    writer.WriteString(Name);
    writer.WriteString(Filename);
}

// ---------------------------------------------------------------------------------------------

TGPTextures::TGPTextures()
    : FLists(TGPTexture::MakeEmpty(), std::make_unique<TGPTexture>())
{
}

TGPTextures::~TGPTextures()
{
    if (FLoadThread.joinable())
        FLoadThread.join();
}

std::unique_lock<std::recursive_mutex> TGPTextures::Guard()
{
    std::unique_lock<std::recursive_mutex> lock(FLock);
    // The loading thread holds the lock from its start; until it has taken it, the flag keeps
    // callers out, so that no lookup sees the pool half filled.
    FLoadEnded.wait(lock, [this] { return !FLoading; });
    return lock;
}

void TGPTextures::WaitForLoad()
{
    auto guard = Guard();
}

void TGPTextures::AddItem(TGPTexture *texture)
{
    auto guard = Guard();
    FLists.Add(texture);
}

TGPTexture *TGPTextures::AddItem(const QString &fileName)
{
    auto guard = Guard();
    auto texture = std::make_unique<TGPTexture>(fileName);
    FLists.Add(texture.get());
    return texture.release();
}

void TGPTextures::Delete(TGPTexture *texture)
{
    auto guard = Guard();
    FLists.Delete(texture);
}

void TGPTextures::FillItems(TStrings &strings)
{
    auto guard = Guard();
    FLists.FillStrings(strings);
}

TGPTexture *TGPTextures::FindTexture(const QString &Mustername)
{
    auto guard = Guard();
    return FLists.FindName(Mustername);
}

TGPTexture *TGPTextures::GetItem(uint32_t hash, uint32_t size)
{
    auto guard = Guard();
    return FLists.GetItem(hash, size);
}

TGPTexture *TGPTextures::GetItem(const TMemoryStream &stream)
{
    return GetItem(StreamWordSum(stream), static_cast<uint32_t>(stream.Size()));
}

TGPTexture *TGPTextures::GetItem(const TGPTexture *texture)
{
    if (!texture)
        return FLists.Empty();
    return GetItem(texture->Hash, texture->Size());
}

TGPTexture *TGPTextures::GetItem(TReader &reader)
{
    const TPoolPictureIdent ident = ReadPoolPictureIdent(reader);
    return GetItem(ident.Hash, ident.Size);
}

void TGPTextures::Load(const QString &folder, const QStringList &suffixes)
{
    // A second load waits for the first, so that two threads never fill the lists at once.
    if (FLoadThread.joinable())
        FLoadThread.join();
    QString suffixText;
    for (const QString &suffix : suffixes)
        suffixText += QLatin1Char('.') + suffix;
    {
        auto guard = Guard();
        FLists.Clear();
        // An empty folder name would mean the working folder.
        if (folder.isEmpty())
            return;
        FLoading = true;
    }
    FLoadThread = std::thread([this, folder, suffixText] {
        std::lock_guard<std::recursive_mutex> lock(FLock);
        Scan(folder, suffixText);
        FLoading = false;
        FLoadEnded.notify_all();
    });
}

void TGPTextures::Scan(const QString &folder, const QString &suffixText)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System
                                                        | QDir::Dirs | QDir::NoDotAndDotDot,
                                                    QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A linked folder could lead back into its own parent and never end.
            if (!entry.isSymLink())
                Scan(folder + entry.fileName() + QLatin1Char('/'), suffixText);
            continue;
        }
        const QString name = entry.fileName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || !suffixText.contains(name.mid(dot), Qt::CaseSensitive))
            continue;
        try {
            FLists.Add(new TGPTexture(folder + name));
        } catch (const Exception &) {
            // A file that vanished or cannot be opened is left out; the thread must go on.
        }
    }
}

void TGPTextures::ResetUsed()
{
    auto guard = Guard();
    FLists.ResetUsed();
}

void TGPTextures::Read(TReader &reader)
{
    auto guard = Guard();
    FLists.Read(reader);
}

void TGPTextures::Write(TWriter &writer)
{
    auto guard = Guard();
    FLists.Write(writer);
}

int32_t TGPTextures::Count()
{
    auto guard = Guard();
    return FLists.Count();
}

TGPTexture *TGPTextures::Items(int32_t index)
{
    auto guard = Guard();
    return FLists.Items(index);
}

// ---------------------------------------------------------------------------------------------

void CreateGPTextures()
{
    if (!TheTexturePool)
        TheTexturePool = std::make_unique<TGPTextures>();
}

void FreeGPTextures()
{
    TheTexturePool.reset();
}

TGPTextures *GPTextures()
{
    return TheTexturePool.get();
}

TGPTexture *EmptyTexture()
{
    return TheTexturePool ? TheTexturePool->Empty() : nullptr;
}

} // namespace opv
