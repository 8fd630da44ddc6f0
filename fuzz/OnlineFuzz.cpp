// What the maker's servers send: a command's scrambled answer, the listing of text files, the
// print service's price list and the update's version file.
#include "FuzzSupport.h"

#include "base/AnsiCodec.h"
#include "base/MemoryStream.h"
#include "output/HTTPClientStuff.h"
#include "output/OPV_KalenderDruck.h"
#include "output/ProgUpdate.h"

#include <QStringList>

using namespace opv;

void fuzz::PrepareTarget() { }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    switch (choice.Which % 4) {
    case 0:
        fuzz::Refusable([&] { AnswerLines(choice.Rest); });
        break;
    case 1: {
        TMemoryStream stream;
        stream.SetBytes(choice.Rest);
        DecodeStream(stream);
        QStringList names;
        fuzz::Refusable([&] { ReadTextFileList(stream, names); });
        break;
    }
    case 2: {
        TDruckPreise a3, a4;
        LesePreisliste(AnsiToString(choice.Rest), a3, a4);
        break;
    }
    default: {
        int major = 0, minor = 0;
        ParseVersion(AnsiToString(choice.Rest), major, minor);
    }
    }
    return 0;
}
