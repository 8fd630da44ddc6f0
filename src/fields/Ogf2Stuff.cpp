#include "fields/Ogf2Stuff.h"

#include "base/CryptStuff.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "base/ZipCompress.h"

#include <exception>

namespace opv {

QByteArray GalerieBildKennung()
{
    // Built at run time, so that the text does not stand in the program as one piece.
    QByteArray text;
    for (const char c : {'O', 'B', 'G', 'P'})
        text += c;
    return text;
}

TOgfErrorCode UnpackOgfStream(TMemoryStream &MemStream, TMemoryStream &Stream)
{
    try {
        TCryptClass(CipherSettings().GalleryPassword).DecryptMemoryStream(MemStream);
    } catch (const std::exception &) {
        return hecDecryptError;
    }
    try {
        const QByteArray &packed = MemStream.Bytes();
        TMemoryStream container(
            InflateBuffer(packed.constData(), packed.size(), 0, MaxGalerieBildBytes));
        TReader reader(container, 1024);
        if (reader.ReadString().toLatin1() != GalerieBildKennung())
            return hecWrongType;
        if (reader.ReadInteger() > GalerieBildVersion)
            return hecWrongVers;
        const int64_t length = reader.ReadInt64();
        // The stored length is only believed as far as the container holds the bytes.
        if (length < 0 || length > reader.BytesLeft())
            return hecDecomprError;
        const QByteArray picture = reader.ReadBytes(length);
        Stream.SetBytes(picture);
        Stream.SetPosition(0);
        return hecOK;
    } catch (const std::exception &) {
        return hecDecomprError;
    }
}

} // namespace opv
