#include "pictures/BildSchalter.h"

#include <atomic>

namespace opv {

namespace {
// The zoom renderer paints on a thread of its own and reads them.
std::atomic<bool> GAusgabeAktiv = false;
std::atomic<bool> GVorschauRendern = false;
std::atomic<bool> GCopyFullPictures = false;
std::atomic<bool> GPasteFullPictures = false;
} // namespace

bool AusgabeAktiv()
{
    return GAusgabeAktiv;
}
void SetAusgabeAktiv(bool Value)
{
    GAusgabeAktiv = Value;
}
bool VorschauRendern()
{
    return GVorschauRendern;
}
void SetVorschauRendern(bool Value)
{
    GVorschauRendern = Value;
}
bool CopyFullPictures()
{
    return GCopyFullPictures;
}
void SetCopyFullPictures(bool Value)
{
    GCopyFullPictures = Value;
}
bool PasteFullPictures()
{
    return GPasteFullPictures;
}
void SetPasteFullPictures(bool Value)
{
    GPasteFullPictures = Value;
}

} // namespace opv
