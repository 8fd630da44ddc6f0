#include "graphics/GPPoolPicture.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QFile>
#include <QLocale>

namespace opv {

namespace {

uint32_t ReadPoolPictureWord(TReader &reader)
{
    return static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF);
}

} // namespace

TGPPoolPicture::TGPPoolPicture() = default;

TGPPoolPicture::~TGPPoolPicture() = default;

void TGPPoolPicture::ReadHash(TReader &reader)
{
    Hash = ReadPoolPictureWord(reader);
}

void TGPPoolPicture::ReadPicture(TReader &reader)
{
    const int64_t count = reader.ReadInt64();
    if (count < 0 || count > 0xFFFFFFFFLL)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    FBytes.SetBytes(reader.ReadBytes(count));
    FSize = static_cast<uint32_t>(count);
}

void TGPPoolPicture::LoadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(fileName));
    FBytes.SetBytes(file.readAll());
    FSize = static_cast<uint32_t>(FBytes.Size());
    Hash = StreamWordSum(FBytes);
}

std::unique_ptr<TGPBitmap> TGPPoolPicture::DecodePicture() const
{
    TMemoryStream picture(FBytes.Bytes());
    return TGPBitmap::FromStream(&picture);
}

std::unique_ptr<TGPBitmap> TGPPoolPicture::MakeTileBrush()
{
    std::unique_ptr<TGPBitmap> bitmap = DecodePicture();
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0)
        return nullptr;
    FBrush = std::make_unique<TGPTextureBrush>(bitmap.get(), WrapModeTile);
    return bitmap;
}

void TGPPoolPicture::FillWith(TGPGraphics *graphics,
                              bool Kippen,
                              const std::function<void(TGPBrush *)> &fill)
{
    if (!graphics)
        return;
    TGPBrush *brush = FillBrush();
    if (!brush)
        return;
    auto *texture = dynamic_cast<TGPTextureBrush *>(brush);
    if (Kippen && texture)
        texture->RotateTransform(90, MatrixOrderPrepend);
    fill(brush);
    if (Kippen && texture)
        texture->RotateTransform(-90, MatrixOrderPrepend);
}

void TGPPoolPicture::Fill(TGPGraphics *graphics, const TGPRectF &rect, bool Kippen)
{
    FillWith(graphics, Kippen, [&](TGPBrush *brush) { graphics->FillRectangle(brush, rect); });
}

void TGPPoolPicture::Fill(TGPGraphics *graphics, const TGPGraphicsPath *path, bool Kippen)
{
    FillWith(graphics, Kippen, [&](TGPBrush *brush) { graphics->FillPath(brush, path); });
}

void TGPPoolPicture::Draw(TMyGraphics *graphics, const TGPRectF &rect)
{
    if (!graphics || IsEmpty())
        return;
    std::unique_ptr<TGPBitmap> bitmap = DecodePicture();
    if (bitmap && bitmap->GetLastStatus() == Ok)
        graphics->DrawImage(bitmap.get(), rect);
}

void TGPPoolPicture::WriteNames(TWriter &) const { }

void TGPPoolPicture::Write(TWriter &writer) const
{
    writer.WriteBoolean(true);
    writer.WriteInteger(static_cast<int64_t>(Hash));
    WriteNames(writer);
    writer.WriteInteger(static_cast<int64_t>(FSize));
    writer.Write(FBytes.Bytes().constData(), FBytes.Size());
}

// An entry without bytes has the size 0, so the empty entry writes 0 and 0.
void TGPPoolPicture::WriteIdent(TWriter &writer) const
{
    writer.WriteInteger(static_cast<int64_t>(Hash));
    writer.WriteInteger(static_cast<int64_t>(FSize));
}

// ---------------------------------------------------------------------------------------------

TPoolPictureIdent ReadPoolPictureIdent(TReader &reader)
{
    TPoolPictureIdent ident;
    ident.Hash = ReadPoolPictureWord(reader);
    ident.Size = ReadPoolPictureWord(reader);
    return ident;
}

int ComparePoolPictureIdentity(const TGPPoolPicture *a, const TGPPoolPicture *b)
{
    if (a->Hash != b->Hash)
        return a->Hash < b->Hash ? -1 : 1;
    if (a->Size() != b->Size())
        return a->Size() < b->Size() ? -1 : 1;
    return 0;
}

int ComparePoolPictureNames(const TGPPoolPicture *a, const TGPPoolPicture *b)
{
    const QLocale locale;
    return QString::localeAwareCompare(locale.toLower(a->Name), locale.toLower(b->Name));
}

QString PoolPictureKeyText(const TGPPoolPicture *picture)
{
    return picture->Name;
}

} // namespace opv
