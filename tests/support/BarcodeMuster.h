#pragma once
// The barcode fields of the samples: every symbology, an EAN-13 written with separators, the two
// ways of Code 128 Auto and a turned EAN-13, each with its size in millimetres and what another
// maker's decoder (zbar) reads from it (nothing for standard 2 of 5, which zbar does not read).
#include "fields/BarCodeStuff.h"

#include <vector>

namespace opv::test {

struct TBarcodeMuster
{
    const char *Datei;
    TBarcodeType Typ;
    const char *Text;
    float Breite, Hoehe; // millimetres
    const char *OhneTrenner = "";
    float Winkel = 0;
    const char *ZbarTyp = nullptr;
    const char *ZbarDaten = nullptr;
};

inline const std::vector<TBarcodeMuster> &BarcodeMuster()
{
    static const std::vector<TBarcodeMuster> muster {
        {"ean13", btEAN13, "400638133393?", 70, 55, "", 0, "EAN-13", "4006381333931"},
        {"ean13-trenner", btEAN13, "4-006381-33393-1", 70, 55, "-", 0, "EAN-13", "4006381333931"},
        {"ean8", btEAN8, "9638507?", 50, 45, "", 0, "EAN-8", "96385074"},
        {"2of5-standard", bt2of5N, "12345", 70, 30},
        {"2of5-interleaved", bt2of5I, "12345", 70, 30, "", 0, "I2/5", "012345"},
        {"code39", btC39N, "opv 2027?", 70, 30, "", 0, "CODE-39", "OPV 20270"},
        {"code39-ascii", btC39E, "Plenvo-2027!", 70, 30, "", 0, "CODE-39", "P+L+E+N+V+O/M2027/A"},
        {"code128b", bt128B, "Orvak's Plenvo", 70, 30, "", 0, "CODE-128", "Orvak's Plenvo"},
        {"code128c", bt128C, "20270501", 70, 30, "", 0, "CODE-128", "20270501"},
        {"code128auto-digits", bt128Auto, "12345", 70, 30, "", 0, "CODE-128", "012345"},
        {"code128auto-text", bt128Auto, "12A45", 70, 30, "", 0, "CODE-128", "12A45"},
        {"ean13-rotated", btEAN13, "400638133393?", 70, 55, "", 90, "EAN-13", "4006381333931"},
    };
    return muster;
}

} // namespace opv::test
