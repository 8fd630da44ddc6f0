#pragma once
// Unpacking a picture of the online gallery: deciphered, inflated and taken out of its container.
#include <QByteArray>

#include <cstdint>

namespace opv {

class TMemoryStream;

enum TOgfErrorCode {
    hecOK,
    hecLoadError, // the download failed
    hecDecryptError,
    hecDecomprError, // inflating or reading failed
    hecWrongType, // wrong header text
    hecWrongVers,
    hecUnkown // not produced
};

// The header text a picture container begins with (four characters).
QByteArray GalerieBildKennung();
// The highest container version this program reads.
inline constexpr int32_t GalerieBildVersion = 1;
// A picture of the gallery is a photo of a few megabytes; the inflated container may not grow
// beyond this, so that a small hostile download cannot fill the memory.
inline constexpr qsizetype MaxGalerieBildBytes = 64 * 1024 * 1024;

// Deciphers MemStream in place with the gallery's password, inflates it and puts the picture
// file it holds into Stream. Stream is changed only on hecOK.
TOgfErrorCode UnpackOgfStream(TMemoryStream &MemStream, TMemoryStream &Stream);

} // namespace opv
