#include "graphics/Strukturen.h"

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

int CompareStrukturIdentity(const TStruktur *a, const TStruktur *b)
{
    if (a->Hash != b->Hash)
        return a->Hash < b->Hash ? -1 : 1;
    if (a->Size() != b->Size())
        return a->Size() < b->Size() ? -1 : 1;
    return 0;
}

int CompareStrukturNames(const TStruktur *a, const TStruktur *b)
{
    const QLocale locale;
    return QString::localeAwareCompare(locale.toLower(a->Name), locale.toLower(b->Name));
}

QString StrukturKeyText(const TStruktur *struktur)
{
    return struktur->Name;
}

constexpr ARGB TransparentWhite = 0x00FFFFFFu;

std::unique_ptr<TStrukturen> TheStrukturPool;

} // namespace

// ---------------------------------------------------------------------------------------------

TStruktur::TStruktur(bool withBrush)
{
    if (withBrush)
        FBrush = std::make_unique<TGPSolidBrush>(TransparentWhite);
}

TStruktur::TStruktur(TReader &reader)
{
    Hash = static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF);
    const int64_t count = reader.ReadInt64();
    if (count < 0 || count > 0xFFFFFFFFLL)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    FBytes.SetBytes(reader.ReadBytes(count));
    FSize = static_cast<uint32_t>(count);
    if (!MakeBrush())
        throw EReadError(QStringLiteral("Eine Struktur des Dokuments enthält kein lesbares Bild."));
}

TStruktur::TStruktur(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(fileName));
    FBytes.SetBytes(file.readAll());
    FSize = static_cast<uint32_t>(FBytes.Size());
    Hash = StreamWordSum(FBytes);
    Name = QFileInfo(fileName).fileName();
    if (!MakeBrush())
        throw EInOutError(
            QStringLiteral("Die Struktur \"%1\" enthält kein lesbares Bild.").arg(Name));
}

TStruktur::~TStruktur() = default;

bool TStruktur::MakeBrush()
{
    TMemoryStream picture(FBytes.Bytes());
    std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromStream(&picture);
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0)
        return false;
    FBrush = std::make_unique<TGPTextureBrush>(bitmap.get(), WrapModeTile);
    return true;
}

void TStruktur::FillWith(TGPGraphics *graphics,
                         bool Kippen,
                         const std::function<void(TGPBrush *)> &fill)
{
    if (!graphics || IsEmpty() || !FBrush)
        return;
    auto *texture = dynamic_cast<TGPTextureBrush *>(FBrush.get());
    if (Kippen && texture)
        texture->RotateTransform(90, MatrixOrderPrepend);
    fill(FBrush.get());
    if (Kippen && texture)
        texture->RotateTransform(-90, MatrixOrderPrepend);
}

void TStruktur::Fill(TGPGraphics *graphics, const TGPRectF &rect, bool Kippen)
{
    FillWith(graphics, Kippen, [&](TGPBrush *brush) { graphics->FillRectangle(brush, rect); });
}

void TStruktur::Fill(TGPGraphics *graphics, const TGPGraphicsPath *path, bool Kippen)
{
    FillWith(graphics, Kippen, [&](TGPBrush *brush) { graphics->FillPath(brush, path); });
}

void TStruktur::Draw(TMyGraphics *graphics, const TGPRectF &rect)
{
    if (!graphics || IsEmpty())
        return;
    TMemoryStream picture(FBytes.Bytes());
    std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromStream(&picture);
    if (bitmap && bitmap->GetLastStatus() == Ok)
        graphics->DrawImage(bitmap.get(), rect);
}

void TStruktur::Write(TWriter &writer) const
{
    writer.WriteBoolean(true);
    writer.WriteInteger(static_cast<int64_t>(Hash));
    writer.WriteInteger(static_cast<int64_t>(FSize));
    writer.Write(FBytes.Bytes().constData(), FBytes.Size());
}

void TStruktur::WriteIdent(TWriter &writer) const
{
    writer.WriteInteger(static_cast<int64_t>(Hash));
    if (IsEmpty())
        writer.WriteInteger(int32_t(0));
    else
        writer.WriteInteger(static_cast<int64_t>(FSize));
}

// ---------------------------------------------------------------------------------------------

TStrukturen::TStrukturen()
    : FEmpty(new TStruktur(true))
    , FByIdentity(CompareStrukturIdentity, StrukturKeyText, true)
    , FByName(CompareStrukturNames, StrukturKeyText, false)
    , FSearchKey(new TStruktur(false))
{
}

TStrukturen::~TStrukturen()
{
    FByName.RemoveAll();
}

void TStrukturen::AddItem(TStruktur *struktur)
{
    FByIdentity.Add(struktur);
    FByName.Add(struktur);
}

TStruktur *TStrukturen::AddItem(const QString &fileName)
{
    auto struktur = std::make_unique<TStruktur>(fileName);
    AddItem(struktur.get());
    return struktur.release();
}

void TStrukturen::Delete(TStruktur *struktur)
{
    if (!struktur || struktur == FEmpty.get())
        return;
    FByName.RemoveItem(struktur);
    FByIdentity.DeleteItem(struktur);
}

std::vector<TStruktur *> TStrukturen::ItemsByName() const
{
    return std::vector<TStruktur *>(FByName.begin(), FByName.end());
}

TStruktur *TStrukturen::FindIdentity(uint32_t hash, uint32_t size)
{
    FSearchKey->Hash = hash;
    FSearchKey->FSize = size;
    int32_t index = -1;
    if (FByIdentity.Find(FSearchKey.get(), index))
        return FByIdentity[index];
    return nullptr;
}

TStruktur *TStrukturen::GetItem(uint32_t hash, uint32_t size)
{
    if (hash == 0 || size == 0)
        return FEmpty.get();
    TStruktur *found = FindIdentity(hash, size);
    return found ? found : FEmpty.get();
}

TStruktur *TStrukturen::GetItem(const TMemoryStream &stream)
{
    return GetItem(StreamWordSum(stream), static_cast<uint32_t>(stream.Size()));
}

TStruktur *TStrukturen::GetItem(const TStruktur *struktur)
{
    if (!struktur)
        return FEmpty.get();
    return GetItem(struktur->Hash, struktur->Size());
}

TStruktur *TStrukturen::GetItem(TReader &reader)
{
    const auto hash = static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF);
    const auto size = static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF);
    return GetItem(hash, size);
}

void TStrukturen::Load(const QString &folder, const QStringList &suffixes)
{
    FByName.RemoveAll();
    FByIdentity.Clear();
    // An empty folder name would mean the working folder.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &suffix : suffixes) {
        const QStringList names = dir.entryList(QStringList {QStringLiteral("*.") + suffix},
                                                QDir::Files | QDir::Hidden | QDir::System,
                                                QDir::Unsorted | QDir::IgnoreCase);
        for (const QString &name : names) {
            try {
                AddItem(folder + name);
            } catch (const Exception &) {
                // One damaged tile must not keep the program from starting.
            }
        }
    }
}

void TStrukturen::ResetUsed()
{
    for (TStruktur *struktur : FByIdentity)
        struktur->Used = false;
}

void TStrukturen::Read(TReader &reader)
{
    while (reader.ReadBoolean()) {
        auto struktur = std::make_unique<TStruktur>(reader);
        if (!FindIdentity(struktur->Hash, struktur->Size()))
            AddItem(struktur.release());
    }
}

void TStrukturen::Write(TWriter &writer) const
{
    for (TStruktur *struktur : FByIdentity) {
        if (struktur->Used)
            struktur->Write(writer);
    }
    writer.WriteBoolean(false);
}

// ---------------------------------------------------------------------------------------------

void CreateStrukturen()
{
    if (!TheStrukturPool)
        TheStrukturPool = std::make_unique<TStrukturen>();
}

void FreeStrukturen()
{
    TheStrukturPool.reset();
}

TStrukturen *Strukturen()
{
    return TheStrukturPool.get();
}

TStruktur *EmptyStruktur()
{
    return TheStrukturPool ? TheStrukturPool->Empty() : nullptr;
}

} // namespace opv
