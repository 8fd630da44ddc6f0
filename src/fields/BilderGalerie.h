#pragma once
// The online picture gallery: its index of themes and pictures on the maker's server.
#include <QString>

#include <functional>
#include <memory>

namespace opv {

class TMemoryStream;

// What the gallery needs of the program's HTTP client. The program hands it in at start; without
// it the gallery counts as unreachable.
struct TGalerieHttp
{
    std::function<bool()> CheckConnection;
    // Fetches the address into the stream (positioned at 0); false on any failure.
    std::function<bool(const QString &Address, TMemoryStream &Stream)> DownloadFile;
    // Fetches the address and inflates it into the stream (positioned at 0); false on failure.
    std::function<bool(const QString &Address, TMemoryStream &Stream)> ReadCompressed;
};
void SetGalerieHttp(TGalerieHttp Http);
const TGalerieHttp &GalerieHttp();

// The picture dialog's way into the gallery: asks, connects, loads the index once per run and
// lets the user choose. True with the chosen picture's bytes in BildStream (made when null), its
// theme and name; Thema and BildName going in preselect the picture chosen last.
bool SelectGalleryPicture(std::unique_ptr<TMemoryStream> &BildStream,
                          QString &Thema,
                          QString &BildName);

} // namespace opv
