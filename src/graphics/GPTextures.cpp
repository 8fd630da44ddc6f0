#include "graphics/GPTextures.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/MyGDIPOBJ_Brush.h"
#include "graphics/MyGDIPOBJ_Graphics.h"
#include "graphics/MyGDIPOBJ_Image.h"
#include "graphics/MyGDIPOBJ_Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace opv {

namespace {

int CompareTextureIdentity(const TGPTexture *a, const TGPTexture *b)
{
    if (a->Hash != b->Hash)
        return a->Hash < b->Hash ? -1 : 1;
    if (a->Size() != b->Size())
        return a->Size() < b->Size() ? -1 : 1;
    return 0;
}

int CompareTextureNames(const TGPTexture *a, const TGPTexture *b)
{
    const QLocale locale;
    return QString::localeAwareCompare(locale.toLower(a->Name), locale.toLower(b->Name));
}

QString TextureKeyText(const TGPTexture *texture)
{
    return texture->Name;
}

constexpr ARGB EmptyTextureGrey = 0xFF808080u;

std::unique_ptr<TGPTextures> TheTexturePool;

} // namespace

// ---------------------------------------------------------------------------------------------

TGPTexture::TGPTexture() = default;

TGPTexture::TGPTexture(TReader &reader)
{
    Hash = static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF);
    Name = reader.ReadString();
    Filename = reader.ReadString();
    const int64_t count = reader.ReadInt64();
    if (count < 0 || count > 0xFFFFFFFFLL)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    FBytes.SetBytes(reader.ReadBytes(count));
    FSize = static_cast<uint32_t>(count);
}

TGPTexture::TGPTexture(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(fileName));
    FBytes.SetBytes(file.readAll());
    FSize = static_cast<uint32_t>(FBytes.Size());
    Hash = StreamWordSum(FBytes);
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
    TMemoryStream picture(FBytes.Bytes());
    std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromStream(&picture);
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0)
        throw Exception(
            QStringLiteral("Die Textur \"%1\" enthält kein lesbares Bild.").arg(Filename));
    FBrush = std::make_unique<TGPTextureBrush>(bitmap.get(), WrapModeTile);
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

void TGPTexture::FillWith(TGPGraphics *graphics,
                          bool Kippen,
                          const std::function<void(TGPBrush *)> &fill)
{
    if (!graphics)
        return;
    TGPBrush *brush = Brush();
    auto *texture = dynamic_cast<TGPTextureBrush *>(brush);
    if (Kippen && texture)
        texture->RotateTransform(90, MatrixOrderPrepend);
    fill(brush);
    if (Kippen && texture)
        texture->RotateTransform(-90, MatrixOrderPrepend);
}

void TGPTexture::Fill(TGPGraphics *graphics, const TGPRectF &rect, bool Kippen)
{
    FillWith(graphics, Kippen, [&](TGPBrush *brush) { graphics->FillRectangle(brush, rect); });
}

void TGPTexture::Fill(TGPGraphics *graphics, const TGPGraphicsPath *path, bool Kippen)
{
    FillWith(graphics, Kippen, [&](TGPBrush *brush) { graphics->FillPath(brush, path); });
}

void TGPTexture::Draw(TMyGraphics *graphics, const TGPRectF &rect)
{
    if (!graphics || FBytes.Size() == 0)
        return;
    TMemoryStream picture(FBytes.Bytes());
    std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromStream(&picture);
    if (bitmap && bitmap->GetLastStatus() == Ok)
        graphics->DrawImage(bitmap.get(), rect);
}

void TGPTexture::Write(TWriter &writer) const
{
    writer.WriteBoolean(true);
    writer.WriteInteger(static_cast<int64_t>(Hash));
    writer.WriteString(Name);
    writer.WriteString(Filename);
    writer.WriteInteger(static_cast<int64_t>(FSize));
    writer.Write(FBytes.Bytes().constData(), FBytes.Size());
}

void TGPTexture::WriteIdent(TWriter &writer) const
{
    writer.WriteInteger(static_cast<int64_t>(Hash));
    writer.WriteInteger(static_cast<int64_t>(FSize));
}

// ---------------------------------------------------------------------------------------------

TGPTextures::TGPTextures()
    : FEmpty(TGPTexture::MakeEmpty())
    , FByIdentity(CompareTextureIdentity, TextureKeyText, true)
    , FByName(CompareTextureNames, TextureKeyText, false)
{
}

TGPTextures::~TGPTextures()
{
    if (FLoadThread.joinable())
        FLoadThread.join();
    FByName.RemoveAll();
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

void TGPTextures::AddUnlocked(TGPTexture *texture)
{
    FByIdentity.Add(texture);
    FByName.Add(texture);
}

void TGPTextures::AddItem(TGPTexture *texture)
{
    auto guard = Guard();
    AddUnlocked(texture);
}

TGPTexture *TGPTextures::AddItem(const QString &fileName)
{
    auto guard = Guard();
    auto texture = std::make_unique<TGPTexture>(fileName);
    AddUnlocked(texture.get());
    return texture.release();
}

void TGPTextures::Delete(TGPTexture *texture)
{
    auto guard = Guard();
    if (!texture || texture == FEmpty.get())
        return;
    FByName.RemoveItem(texture);
    FByIdentity.DeleteItem(texture);
}

void TGPTextures::FillItems(TStrings &strings)
{
    auto guard = Guard();
    FByName.FillStrings(strings);
}

TGPTexture *TGPTextures::FindTexture(const QString &Mustername)
{
    auto guard = Guard();
    FSearchKey.Name = Mustername;
    int32_t index = -1;
    if (FByName.Find(&FSearchKey, index))
        return FByName[index];
    return FEmpty.get();
}

TGPTexture *TGPTextures::FindIdentity(uint32_t hash, uint32_t size)
{
    FSearchKey.Hash = hash;
    FSearchKey.FSize = size;
    int32_t index = -1;
    if (FByIdentity.Find(&FSearchKey, index))
        return FByIdentity[index];
    return nullptr;
}

TGPTexture *TGPTextures::GetItem(uint32_t hash, uint32_t size)
{
    auto guard = Guard();
    TGPTexture *found = FindIdentity(hash, size);
    return found ? found : FEmpty.get();
}

TGPTexture *TGPTextures::GetItem(const TMemoryStream &stream)
{
    return GetItem(StreamWordSum(stream), static_cast<uint32_t>(stream.Size()));
}

TGPTexture *TGPTextures::GetItem(const TGPTexture *texture)
{
    if (!texture)
        return FEmpty.get();
    return GetItem(texture->Hash, texture->Size());
}

TGPTexture *TGPTextures::GetItem(TReader &reader)
{
    const auto hash = static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF);
    const auto size = static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF);
    return GetItem(hash, size);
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
        FByName.RemoveAll();
        FByIdentity.Clear();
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
            AddUnlocked(new TGPTexture(folder + name));
        } catch (const Exception &) {
            // A file that vanished or cannot be opened is left out; the thread must go on.
        }
    }
}

void TGPTextures::ResetUsed()
{
    auto guard = Guard();
    for (TGPTexture *texture : FByIdentity)
        texture->Used = false;
}

void TGPTextures::Read(TReader &reader)
{
    auto guard = Guard();
    while (reader.ReadBoolean()) {
        auto texture = std::make_unique<TGPTexture>(reader);
        if (!FindIdentity(texture->Hash, texture->Size()))
            AddUnlocked(texture.release());
    }
}

void TGPTextures::Write(TWriter &writer)
{
    auto guard = Guard();
    for (TGPTexture *texture : FByIdentity) {
        if (texture->Used)
            texture->Write(writer);
    }
    writer.WriteBoolean(false);
}

int32_t TGPTextures::Count()
{
    auto guard = Guard();
    return FByIdentity.Count();
}

TGPTexture *TGPTextures::Items(int32_t index)
{
    auto guard = Guard();
    return FByIdentity[index];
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
