#pragma once
#include "graphics/GPPoolPicture.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace opv {

class TGPImage;

// A picture tile that fills areas as a repeating pattern, found by its identity or by its name.
class TGPTexture : public TGPPoolPicture
{
public:
    TGPTexture();
    // Reads a texture record after its leading boolean.
    explicit TGPTexture(TReader &reader);
    // Reads the file's bytes; raises EInOutError when the file cannot be read.
    explicit TGPTexture(const QString &fileName);
    ~TGPTexture() override;

    // Made from the bytes on first use and kept; raises Exception when they hold no picture.
    TGPBrush *Brush();
    TGPImage *Image();

    QString Filename;

protected:
    TGPBrush *FillBrush() override { return Brush(); }
    void WriteNames(TWriter &writer) const override;

private:
    friend class TGPTextures;
    // The entry for "none": a solid grey brush in place of a picture.
    static std::unique_ptr<TGPTexture> MakeEmpty();
    void MakeBrush();

    std::unique_ptr<TGPImage> FImage;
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
    TGPTexture *Empty() const { return FLists.Empty(); }

private:
    std::unique_lock<std::recursive_mutex> Guard();
    void Scan(const QString &folder, const QString &suffixText);

    TGPPoolPictureLists<TGPTexture> FLists;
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
