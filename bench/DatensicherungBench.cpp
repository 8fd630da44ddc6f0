// A backup of 50 MB of data files at level 2 against zlib alone on the same bytes, and its
// restore against inflating them.
#include "base/Datensicherung.h"
#include "base/ZipCompress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {
namespace {

constexpr int DateiAnzahl = 10;
constexpr int DateiGroesse = 5 * 1024 * 1024;

// Data files as the program writes them: records of words, numbers and binary fields.
QByteArray DatenDatei(uint32_t seed)
{
    static const char *const woerter[] = {"Geburtstag", "Urlaub", "Zahnarzt", "Kassel", "Termin",
                                          "Feiertag",   "Schule", "Ferien",   "Oma",    "Training"};
    QByteArray bytes;
    bytes.reserve(DateiGroesse);
    uint32_t state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    while (bytes.size() < DateiGroesse) {
        bytes += woerter[next() % 10];
        bytes += '\t';
        bytes += QByteArray::number(next() % 100000);
        bytes += '\t';
        for (int i = 0; i < 6; ++i)
            bytes += char(next() & 0xFF);
        bytes += "\r\n";
    }
    bytes.truncate(DateiGroesse);
    return bytes;
}

struct TBenchDaten
{
    QTemporaryDir Ordner;
    QString Daten;
    QStringList Dateien;
    std::vector<QByteArray> Inhalte;
    QString Archiv;

    TBenchDaten()
    {
        Daten = Ordner.filePath(QStringLiteral("Benutzer"));
        QDir().mkpath(Daten + QStringLiteral("/Daten"));
        for (int i = 0; i < DateiAnzahl; ++i) {
            const QString name = Daten + QStringLiteral("/Daten/Termine%1.pvd3").arg(i);
            Inhalte.push_back(DatenDatei(uint32_t(i + 1)));
            QFile file(name);
            if (file.open(QIODevice::WriteOnly))
                file.write(Inhalte.back());
            Dateien << name;
        }
        Archiv = Ordner.filePath(QStringLiteral("Sicherung/Backup.OPV"));
    }
};

TBenchDaten &Daten()
{
    static TBenchDaten daten;
    return daten;
}

bool Sichere(TBenchDaten &daten)
{
    TBackupAuftrag auftrag;
    auftrag.Ziel = daten.Archiv;
    auftrag.Dateien = daten.Dateien;
    auftrag.Datenordner = daten.Daten;
    auftrag.Level = 2;
    TBackupFehler fehler;
    return WriteBackup(auftrag, fehler) == TBackupErgebnis::Erfolg;
}

void BM_Datensicherung_Sichern(benchmark::State &state)
{
    TBenchDaten &daten = Daten();
    for (auto _ : state) {
        if (!Sichere(daten))
            state.SkipWithError("backup failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * DateiAnzahl * DateiGroesse);
}
BENCHMARK(BM_Datensicherung_Sichern)->Unit(benchmark::kMillisecond);

void BM_Datensicherung_ZlibAllein(benchmark::State &state)
{
    TBenchDaten &daten = Daten();
    const int level = ZlibLevel(colDefault);
    for (auto _ : state) {
        for (const QByteArray &inhalt : daten.Inhalte) {
            uLongf size = compressBound(uLong(inhalt.size()));
            std::vector<Bytef> out(size);
            compress2(out.data(), &size, reinterpret_cast<const Bytef *>(inhalt.constData()),
                      uLong(inhalt.size()), level);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * DateiAnzahl * DateiGroesse);
}
BENCHMARK(BM_Datensicherung_ZlibAllein)->Unit(benchmark::kMillisecond);

void BM_Datensicherung_Wiederherstellen(benchmark::State &state)
{
    TBenchDaten &daten = Daten();
    if (!QFile::exists(daten.Archiv) && !Sichere(daten)) {
        state.SkipWithError("backup failed");
        return;
    }
    TRestoreAuftrag auftrag;
    auftrag.Archiv = daten.Archiv;
    auftrag.Datenordner = daten.Daten;
    auftrag.Optionsdatei = daten.Ordner.filePath(QStringLiteral("OPV.opt"));
    for (auto _ : state) {
        TBackupFehler fehler;
        TBackupManifest manifest;
        if (RestoreBackup(auftrag, fehler, manifest) != TBackupErgebnis::Erfolg)
            state.SkipWithError("restore failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * DateiAnzahl * DateiGroesse);
}
BENCHMARK(BM_Datensicherung_Wiederherstellen)->Unit(benchmark::kMillisecond);

void BM_Datensicherung_InflateAllein(benchmark::State &state)
{
    TBenchDaten &daten = Daten();
    const int level = ZlibLevel(colDefault);
    std::vector<std::vector<Bytef>> gepackt;
    for (const QByteArray &inhalt : daten.Inhalte) {
        uLongf size = compressBound(uLong(inhalt.size()));
        std::vector<Bytef> out(size);
        compress2(out.data(), &size, reinterpret_cast<const Bytef *>(inhalt.constData()),
                  uLong(inhalt.size()), level);
        out.resize(size);
        gepackt.push_back(std::move(out));
    }
    std::vector<Bytef> out(DateiGroesse);
    for (auto _ : state) {
        for (const std::vector<Bytef> &packed : gepackt) {
            uLongf size = DateiGroesse;
            uncompress(out.data(), &size, packed.data(), uLong(packed.size()));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * DateiAnzahl * DateiGroesse);
}
BENCHMARK(BM_Datensicherung_InflateAllein)->Unit(benchmark::kMillisecond);

// The same with each file written out, so that the disk's share of the restore shows.
void BM_Datensicherung_InflateInDateien(benchmark::State &state)
{
    TBenchDaten &daten = Daten();
    const int level = ZlibLevel(colDefault);
    std::vector<std::vector<Bytef>> gepackt;
    for (const QByteArray &inhalt : daten.Inhalte) {
        uLongf size = compressBound(uLong(inhalt.size()));
        std::vector<Bytef> out(size);
        compress2(out.data(), &size, reinterpret_cast<const Bytef *>(inhalt.constData()),
                  uLong(inhalt.size()), level);
        out.resize(size);
        gepackt.push_back(std::move(out));
    }
    const QString ordner = daten.Ordner.filePath(QStringLiteral("Entpackt"));
    QDir().mkpath(ordner);
    std::vector<Bytef> out(DateiGroesse);
    for (auto _ : state) {
        int n = 0;
        for (const std::vector<Bytef> &packed : gepackt) {
            uLongf size = DateiGroesse;
            uncompress(out.data(), &size, packed.data(), uLong(packed.size()));
            QFile file(ordner + QStringLiteral("/%1.pvd3").arg(n++));
            if (file.open(QIODevice::WriteOnly))
                file.write(reinterpret_cast<const char *>(out.data()), qint64(size));
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * DateiAnzahl * DateiGroesse);
}
BENCHMARK(BM_Datensicherung_InflateInDateien)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace opv
