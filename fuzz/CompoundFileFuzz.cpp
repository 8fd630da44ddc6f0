// The compound file of an embedded object and the presentation stream in it. A damaged file is
// refused or gives no stream; every stream read is whole, and the streams of a readable file,
// written into a new compound file, read back the same.
#include "FuzzSupport.h"

#include "fields/OleSpeicher.h"

#include <QSet>

#include <utility>
#include <vector>

using namespace opv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    TCompoundFile datei;
    if (!datei.Open(bytes))
        return 0;
    std::vector<std::pair<QString, QByteArray>> streams;
    QSet<QString> namen;
    bool eindeutig = true;
    for (const QString &name : datei.StreamNames()) {
        const auto stream = datei.Stream(name);
        if (!stream)
            return 0;
        LeseOlePraesentation(*stream);
        eindeutig = eindeutig && !namen.contains(name.toUpper());
        namen.insert(name.toUpper());
        streams.emplace_back(name, *stream);
    }
    TOleObjekt objekt;
    objekt.SetSpeicher(1, bytes);
    objekt.Praesentation();
    if (!eindeutig)
        return 0;
    TCompoundFile wieder;
    OPV_FUZZ_CHECK(wieder.Open(BaueCompoundFile(streams)));
    for (const auto &[name, stream] : streams)
        OPV_FUZZ_CHECK(wieder.Stream(name) == stream);
    return 0;
}
