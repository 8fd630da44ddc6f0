// The online services: the query codec over 1 MB, a 1 MB texture package unpacked and added to
// the texture pool, and 5 MB of a print file uploaded in parts to a TLS server on the loopback
// address.
#include "base/OnlineSettings.h"
#include "graphics/GPTextures.h"
#include "output/ClientStuff.h"
#include "output/HTTPClientStuff.h"
#include "output/HTTPUploadDlg.h"
#include "output/TexturPaket.h"
#include "support/TestHttpServer.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <zip.h>

namespace {

using namespace opv;

// The fixed seed gives the same 1,048,576 lower-case letters on each run, so timings of different
// runs compare.
QString MegabyteText()
{
    QString text;
    text.reserve(1 << 20);
    QRandomGenerator random(7);
    while (text.size() < (1 << 20))
        text += QChar(u'a' + char16_t(random.bounded(26)));
    return text;
}

void BM_QueryEncode1MB(benchmark::State &state)
{
    const QString text = MegabyteText();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeQuery(text, 17));
    // The rate counts characters of the plain text, one byte each, not the two bytes a QChar takes
    // in memory.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_QueryEncode1MB)->Unit(benchmark::kMillisecond);

void BM_QueryDecode1MB(benchmark::State &state)
{
    const QString text = MegabyteText();
    // Encoding happens once, ahead of the loop, so that only the decoding is timed.
    const QString encoded = EncodeQuery(text, 17);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeAnswer(encoded));
    // Counted by the plain text, not the encoded one, so this rate compares directly with the
    // encoder's.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_QueryDecode1MB)->Unit(benchmark::kMillisecond);

// Pictures of noise, which do not compress: five of them make a package of about 1 MB.
QByteArray MegabytePackage(const QString &Folder)
{
    const QByteArray path = QDir(Folder).filePath(QStringLiteral("paket.zip")).toLocal8Bit();
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The zip sources only point into these arrays (the last argument 0 leaves ownership here), so
    // the list has to outlive zip_close.
    QList<QByteArray> bilder;
    QRandomGenerator random(11);
    for (int i = 0; i < 5; ++i) {
        // 256 x 256 pixels of three colour bytes are 196,608 bytes, and five such pictures make
        // 983,040.
        QImage bild(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, random.generate() | 0xFF000000u);
        QBuffer buffer(&bilder.emplace_back());
        buffer.open(QIODevice::WriteOnly);
        bild.save(&buffer, "PNG");
        const QByteArray name = "Rauschen" + QByteArray::number(i) + ".png";
        zip_source_t *source = zip_source_buffer(archive, bilder.last().constData(),
                                                 zip_uint64_t(bilder.last().size()), 0);
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    // libzip reads the sources and writes the archive only here, so the file can be read back only
    // after this call.
    zip_close(archive);
    QFile file(QString::fromLocal8Bit(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BM_TexturPaket1MB(benchmark::State &state)
{
    QTemporaryDir folder;
    const QByteArray zip = MegabytePackage(folder.path());
    // The pool is shared by the whole program, so one that already exists is kept.
    if (!GPTextures())
        CreateGPTextures();
    const QString ziel = folder.filePath(QStringLiteral("Texturen"));
    // Each pass unpacks into the same folder and adds to the same pool; nothing here empties
    // either in between.
    for (auto _ : state) {
        const QStringList bilder = EntpackeTexturPaket(zip, ziel);
        for (const QString &bild : bilder)
            GPTextures()->AddItem(bild);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * zip.size());
    state.counters["zip_bytes"] = double(zip.size());
}
BENCHMARK(BM_TexturPaket1MB)->Unit(benchmark::kMillisecond);

void BM_Upload5MBInParts(benchmark::State &state)
{
    test::TestHttpServer server(test::TestTls::Trusted);
    // The client must know the server's issuer before the first upload, or the TLS handshake would
    // refuse the certificate.
    THTTPClient::AddTrustedCA(test::TestHttpServer::CaCertificate());
    server.SetHandler(QStringLiteral("/opv/upload.php"), [](const test::TestHttpRequest &r) {
        // The part's own size: the body less the form's framing.
        const qsizetype start = r.Body.indexOf("\r\n\r\n", r.Body.indexOf("filename=")) + 4;
        const QByteArray boundary = r.ContentType.mid(r.ContentType.indexOf('=') + 1);
        test::TestHttpResponse response;
        // The answer is the part's length in decimal digits. With the content starting at 154 and
        // the last boundary's line break at 1154, it is "1000".
        response.Body = QByteArray::number(r.Body.lastIndexOf("\r\n--" + boundary) - start);
        return response;
    });
    // The settings are global, so the old ones are kept here and put back after the loop.
    const TOnlineSettings old = OnlineSettings();
    TOnlineSettings settings = old;
    settings.DruckServerUrl = server.BaseUrl();
    settings.DruckUpload = QStringLiteral("opv/upload.php");
    SetOnlineSettings(settings);
    TDruckAuftragClient client;
    const QByteArray daten(5 * 1024 * 1024, 'x');
    for (auto _ : state) {
        if (!TDlgHTTPUpload::Execute(client, daten, QStringLiteral("Bench.pvp")))
            state.SkipWithError("upload failed");
        server.ClearLog();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * daten.size());
    SetOnlineSettings(old);
}
// Real time, because an upload spends part of its time waiting on the connection, which CPU time
// would leave out.
BENCHMARK(BM_Upload5MBInParts)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
