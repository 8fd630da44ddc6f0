#pragma once
#include "base/MemoryStream.h"
#include "base/ObjPool.h"
#include "graphics/MyGDIPAPI.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace opv {

class TGPBrush;
class TGPGraphics;
class TGPGraphicsPath;
class TGPImage;
class TMyGraphics;
class TReader;
class TStrings;
class TWriter;

// A picture tile that fills areas as a repeating pattern, known by its identity (the word sum of
// its bytes and their count) and by its name.
class TGPTexture
{
public:
    TGPTexture();
    // Reads a texture record after its leading boolean.
    explicit TGPTexture(TReader &reader);
    // Reads the file's bytes; raises EInOutError when the file cannot be read.
    explicit TGPTexture(const QString &fileName);
    ~TGPTexture();
    TGPTexture(const TGPTexture &) = delete;
    TGPTexture &operator=(const TGPTexture &) = delete;

    // Kippen turns the tiles by a quarter.
    void Fill(TGPGraphics *graphics, const TGPRectF &rect, bool Kippen);
    void Fill(TGPGraphics *graphics, const TGPGraphicsPath *path, bool Kippen);
    void Draw(TMyGraphics *graphics, const TGPRectF &rect);

    // The record with the picture bytes, for a used texture.
    void Write(TWriter &writer) const;
    void WriteIdent(TWriter &writer) const;

    // Made from the bytes on first use and kept; raises Exception when they hold no picture.
    TGPBrush *Brush();
    TGPImage *Image();
    const TMemoryStream &Bytes() const { return FBytes; }
    uint32_t Size() const { return FSize; }

    uint32_t Hash = 0;
    QString Name;
    QString Filename;
    bool Used = false;

private:
    friend class TGPTextures;
    // The entry for "none": a solid grey brush in place of a picture.
    static std::unique_ptr<TGPTexture> MakeEmpty();
    void MakeBrush();
    void FillWith(TGPGraphics *graphics, bool Kippen, const std::function<void(TGPBrush *)> &fill);

    uint32_t FSize = 0;
    TMemoryStream FBytes;
    std::unique_ptr<TGPImage> FImage;
    std::unique_ptr<TGPBrush> FBrush;
};

// The pool of textures: filled from the textures folder on a thread of its own, and by the
// textures that documents carry. While the folder is read every pool operation waits.
class TGPTextures
{
public:
    TGPTextures();
    ~TGPTextures();
    TGPTextures(const TGPTextures &) = delete;
    TGPTextures &operator=(const TGPTextures &) = delete;

    void AddItem(TGPTexture *texture);
    TGPTexture *AddItem(const QString &fileName);
    void Delete(TGPTexture *texture);
    void FillItems(TStrings &strings);
    TGPTexture *FindTexture(const QString &Mustername);
    TGPTexture *GetItem(uint32_t hash, uint32_t size);
    TGPTexture *GetItem(const TMemoryStream &stream);
    TGPTexture *GetItem(const TGPTexture *texture);
    TGPTexture *GetItem(TReader &reader);
    // Empties the pool and reads the folder and its sub-folders on a thread; suffixes without
    // dot ("bmp"), compared with case. A load still running is waited for first.
    void Load(const QString &folder, const QStringList &suffixes);
    // Waits until a running load has ended.
    void WaitForLoad();
    void ResetUsed();
    void Read(TReader &reader);
    void Write(TWriter &writer);

    int32_t Count();
    TGPTexture *Items(int32_t index);
    // What a failed lookup gives.
    TGPTexture *Empty() const { return FEmpty.get(); }

private:
    std::unique_lock<std::recursive_mutex> Guard();
    void AddUnlocked(TGPTexture *texture);
    TGPTexture *FindIdentity(uint32_t hash, uint32_t size);
    void Scan(const QString &folder, const QString &suffixText);

    std::unique_ptr<TGPTexture> FEmpty;
    TObjPool<TGPTexture> FByIdentity;
    TObjPool<TGPTexture> FByName;
    TGPTexture FSearchKey;
    std::recursive_mutex FLock;
    std::condition_variable_any FLoadEnded;
    bool FLoading = false;
    std::thread FLoadThread;
};

// The program-wide pool and its empty texture, made by the start-up and freed at its end.
void CreateGPTextures();
void FreeGPTextures();
TGPTextures *GPTextures();
TGPTexture *EmptyTexture();

} // namespace opv
