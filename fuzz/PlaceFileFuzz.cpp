// The list of places "Orte.txt": any bytes as the file. Laws beyond "no crash": every line reads
// as a place that writes out as a line reading back to the same place; the lines, sorted and
// written, read back to the same lines, and write again to the same bytes; the insert position
// of a line keeps the sorted lines sorted.
#include "FuzzSupport.h"

#include "dialogs/data/OPV_Orte.h"

using namespace opv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (qint64(size) > OrteMaxBytes)
        return 0;
    QStringList zeilen = OrteZeilen(fuzz::Bytes(data, size));
    OrteSortieren(zeilen);
    for (const QString &zeile : std::as_const(zeilen)) {
        const TOrtsDaten ort = LiesOrtsZeile(zeile);
        OPV_FUZZ_CHECK(!ort.Name.contains(QLatin1Char('=')));
        OPV_FUZZ_CHECK(OrtsName(zeile) == ort.Name);
        OPV_FUZZ_CHECK(LiesOrtsZeile(OrtsZeile(ort)) == ort);
    }
    const QByteArray bytes = OrteBytes(zeilen);
    QStringList wieder = OrteZeilen(bytes);
    OPV_FUZZ_CHECK(wieder == zeilen);
    OrteSortieren(wieder);
    OPV_FUZZ_CHECK(wieder == zeilen);
    OPV_FUZZ_CHECK(OrteBytes(wieder) == bytes);
    if (!zeilen.isEmpty()) {
        const QString neu = zeilen.front() + QStringLiteral("x");
        const qsizetype stelle = OrteEinfuegeStelle(zeilen, neu);
        QStringList mit = zeilen;
        mit.insert(stelle, neu);
        QStringList sortiert = mit;
        OrteSortieren(sortiert);
        OPV_FUZZ_CHECK(sortiert == mit);
    }
    return 0;
}
