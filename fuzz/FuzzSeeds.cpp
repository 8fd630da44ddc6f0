// Writes the starting inputs of every fuzz target with the program's own writers:
//     opv_fuzz_seeds <corpus folder>
// gives <corpus folder>/<target>/<n> files. Targets that hold several readers take the reader's
// selector byte in front, as their fuzz entry expects.
#include "FuzzSupport.h"

#include "app/LayoutDatei.h"
#include "app/OPV_DruckDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/Datensicherung.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/MyIniFile.h"
#include "base/OrvArchive.h"
#include "base/TypedStream.h"
#include "base/ZipCompress.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Felder.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "fields/FeldBild.h"
#include "fields/FeldForm.h"
#include "fields/FeldGrafik.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldLinie.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldNotizen.h"
#include "fields/FeldObjekt.h"
#include "fields/FeldShape.h"
#include "fields/GraphicFonts.h"
#include "fields/OPV_FeldKalBilder.h"
#include "fields/OleSpeicher.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "graphics/OrvPrinters.h"
#include "graphics/PrintFonts.h"
#include "graphics/Strukturen.h"
#include "output/HTTPClientStuff.h"
#include "output/OPV_KalenderDruck.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"
#include "props/OPV_Eigenschaften.h"
#include "shapes/Fuellungen.h"
#include "shapes/PatternFills.h"
#include "text/FontInfo.h"
#include "text/MyRichEdit.h"
#include "text/RTFStuff.h"
#include "text/TextInfo.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTextDocument>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <utility>

using namespace opv;

namespace {

QString CorpusRoot;
QMap<QString, int> SeedCounts;

void Seed(const char *target, const QByteArray &bytes)
{
    const QString folder = CorpusRoot + QLatin1Char('/') + QString::fromLatin1(target);
    QDir().mkpath(folder);
    // Named by their place in this run, so that making the seeds again replaces them.
    const QString name = folder + QStringLiteral("/seed-%1").arg(++SeedCounts[folder]);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fuzz::Fail("the seed can be written", __FILE__, __LINE__);
}

QByteArray Selected(uint8_t which, const QByteArray &bytes)
{
    return QByteArray(1, char(which)) + bytes;
}

void TypedStreams()
{
    const QByteArray values = fuzz::Written([](TWriter &writer) {
        writer.WriteInteger(int32_t(7));
        writer.WriteInteger(int32_t(-300));
        writer.WriteInteger(int32_t(100000));
        writer.WriteInteger(int64_t(1) << 40);
        writer.WriteBoolean(true);
        writer.WriteFloat(2.5);
        writer.WriteDate(45000.25);
        writer.WriteString(QStringLiteral("Kalender"));
        writer.WriteString(QStringLiteral("Grüße €"));
        writer.WriteString(QString(300, QLatin1Char('x')));
        writer.WriteValue(vaList);
        writer.WriteInteger(int32_t(1));
        writer.WriteValue(vaNull);
    });
    Seed("typed_stream", Selected(8, values));
    Seed("typed_stream", Selected(0, values));
    Seed("typed_stream", Selected(0x80, fuzz::Written([](TWriter &writer) {
                                      WriteSingleArray(writer, {1.5f, -2.0f, 1e10f});
                                  })));
    TMemoryStream inner(QByteArray("innen"));
    Seed("typed_stream",
         Selected(0x81, fuzz::Written([&](TWriter &writer) { WriteStreamValue(writer, inner); })));
    Seed("typed_stream", Selected(0x82, fuzz::Written([](TWriter &writer) {
                                      WriteCountedBytes(writer, QByteArray("abc"));
                                  })));
    Seed("typed_stream", Selected(0x83, fuzz::Written([](TWriter &writer) {
                                      WriteFontStyle(writer, TFontStyles {fsBold});
                                  })));
}

QByteArray Print(const TDatenBestand &collection)
{
    return fuzz::Written([&](TWriter &writer) { collection.WritePrint(writer); });
}

void DataFiles()
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    Seed("data_file", Selected(0, Print(feiertage)));
    TFeiertage wenige;
    Seed("data_file", Selected(0, Print(wenige)));

    TFesttage festtage;
    for (int i = 0; i < 3; ++i) {
        auto *info = new TFesttagInfo(StandardGruppe());
        info->SetText(QStringLiteral("Fest %1").arg(i));
        info->FAktTag = uint16_t(3 + i);
        info->FAktMonat = uint16_t(5 + i);
        festtage.AddInfo(info);
    }
    Seed("data_file", Selected(1, Print(festtage)));

    TTerminGruppen gruppen;
    gruppen.AddGruppe(QStringLiteral("Familie"));
    gruppen.AddGruppe(QStringLiteral("Verein"));
    Seed("data_file", Selected(2, Print(gruppen)));

    // Two holidays of one name, country and identifier (49), which each read and write swapped.
    Seed("data_file",
         QByteArray::fromHex(
             "00060f405056445f46454945525441474540020402021416000000312e2057656968c2acc2a66e6163"
             "687473c2ac746167090902041200000000022608023108080802000200020002010201020102010201"
             "02011416000000312e2057656968c2acc2a66e6163687473c2ac74616709090204120000000002270802"
             "3108080802000200020002010201020102010201020103f200"));
    // The same among the built-in sets, as fuzzing found it: their print with 25 bytes changed.
    QByteArray gefunden = Print(feiertage);
    for (const auto &[offset, value] :
         {std::pair {251, 0x31}, {973, 0x31},   {2937, 0x74},  {2938, 0x4e},  {2939, 0x61},
          {2940, 0xc2},          {2941, 0x6f},  {2942, 0xac},  {2943, 0xc2},  {2944, 0x69},
          {8461, 0x36},          {9409, 0x30},  {9412, 0x31},  {10770, 0x3b}, {11017, 0x33},
          {14285, 0x38},         {14456, 0xff}, {14457, 0xff}, {14458, 0x60}, {14459, 0x90},
          {14460, 0x00},         {14461, 0x87}, {14462, 0xb0}, {14463, 0xf1}, {14650, 0x69}})
        gefunden[offset] = char(value);
    Seed("data_file", Selected(0, gefunden));
}

// The selector of the fill and font target: reader in the low three bits, file version above.
uint8_t FillSelector(int reader)
{
    return uint8_t(((ProgDateiVersion - 1) << 3) | reader);
}

void FillsAndFonts()
{
    const std::vector<std::function<TFillInfo *()>> fills = {
        [] { return new TFillInfo(0xFF336699u, true, frtReadFirst); },
        [] { return new TFillInfo(bfVert, 0xFFFF0000u, 0xFF0000FFu, true, frtReadFirst); },
        [] { return new TFillInfo(int32_t(5), 0xFF000000u, 0xFFFFFFFFu, true, frtReadFirst); },
        [] { return new TFillInfo(false, frtReadFirst); },
    };
    for (const auto &make : fills) {
        std::unique_ptr<TFillInfo> fill(make());
        Seed("fill_font", Selected(FillSelector(0), fuzz::Written([&](TWriter &writer) {
                                       fill->Write(writer);
                                   })));
    }
    TFontInfo font;
    Seed("fill_font",
         Selected(FillSelector(3), fuzz::Written([&](TWriter &writer) { font.Write(writer); })));
    TPatternFill pattern;
    Seed("fill_font",
         Selected(FillSelector(5), fuzz::Written([&](TWriter &writer) { pattern.Write(writer); })));
    TPatternFill blend(bfVert, 0xFF00FF00u, 0xFF000000u);
    Seed("fill_font",
         Selected(FillSelector(5), fuzz::Written([&](TWriter &writer) { blend.Write(writer); })));
}

void Put32(QByteArray &bytes, uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// A small EMF by the documented record layout: header, a rectangle, end of file.
QByteArray SmallEmf()
{
    QByteArray body;
    for (uint32_t word : {43u, 24u, 2u, 2u, 30u, 20u}) // rectangle
        Put32(body, word);
    for (uint32_t word : {14u, 20u, 0u, 16u, 20u}) // end of file
        Put32(body, word);
    QByteArray header;
    for (uint32_t word : {1u,
                          88u,
                          0u,
                          0u,
                          39u,
                          29u,
                          0u,
                          0u,
                          1058u,
                          794u,
                          0x464D4520u,
                          0x10000u,
                          uint32_t(88 + body.size()),
                          3u,
                          1u,
                          0u,
                          0u,
                          0u,
                          1920u,
                          1080u,
                          508u,
                          286u})
        Put32(header, word);
    return header + body;
}

// A GIF of 69 bytes that declares a canvas of 28679 x 2053 pixels, with two frames of a pixel each
// and a comment: decoders once composed every frame on 235 megabytes.
QByteArray HostileGif()
{
    QByteArray gif("GIF89a\x07\x70\x05\x08\x80\x00\x00", 13);
    gif += QByteArray("\x11\x22\x33\xEE\x00\x00", 6);
    for (char x : {'\0', '\1'}) {
        gif += QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
        gif += QByteArray("\x2C", 1) + x + QByteArray("\x00\x00\x00\x01\x00\x01\x00\x00", 8);
        gif += QByteArray("\x02\x02\x4C\x01\x00", 5);
    }
    gif += QByteArray("\x21\xFE\x00\x3B", 4);
    return gif;
}

// A BMP header for width x height pixels of 24 bits with only the given pixel bytes behind it:
// (5065993, 42, six bytes 0xFF) gives the 60 bytes fuzzing found, which readers once decoded to
// 851 megabytes and copied once more.
QByteArray HostileBmp(int32_t width, int32_t height, const QByteArray &pixels)
{
    QByteArray bmp("BM");
    Put32(bmp, uint32_t(54 + pixels.size()));
    Put32(bmp, 0);
    Put32(bmp, 54);
    Put32(bmp, 40);
    Put32(bmp, uint32_t(width));
    Put32(bmp, uint32_t(height));
    Put32(bmp, 1 | (24 << 16)); // one plane, 24 bits
    Put32(bmp, 0); // no compression
    Put32(bmp, 0);
    Put32(bmp, 3780); // 96 dots per inch
    Put32(bmp, 3780);
    Put32(bmp, 0);
    Put32(bmp, 0);
    return bmp + pixels;
}

void Pictures()
{
    TGPBitmap bitmap(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            bitmap.SetPixel(x, y, 0xFF000000u | uint32_t(x * 28) << 16 | uint32_t(y * 36) << 8);
    using Saver = Status (*)(TGPBitmap *, TMemoryStream *);
    for (Saver save : {Saver(SaveBmpToStream), Saver(SaveGifToStream), Saver(SaveTiffToStream),
                       Saver(SavePngToStream)}) {
        TMemoryStream stream;
        if (save(&bitmap, &stream) == Ok)
            Seed("picture", stream.Bytes());
    }
    TMemoryStream jpeg;
    if (SaveJpegToStream(&bitmap, &jpeg, 80) == Ok)
        Seed("picture", jpeg.Bytes());
    Seed("picture", SmallEmf());
    Seed("picture", HostileGif());
    Seed("picture", HostileBmp(5065993, 42, QByteArray(6, '\xFF')));
    // The second such file fuzzing found, as found: 250 bytes for 9 x 16761964 pixels.
    Seed("picture",
         QByteArray::fromHex(
             "424dfa000000000000003600000028000000090000006cc4ff000100180000000000c4000000c40e0000"
             "c40e0000000000000000000000d80000d81c00d83800d85400d87000d88c00d8a800d8c400d8e00000b4"
             "0000b41c00b43800b45400b47000b48c00b4a800b4c400b4e00000900000901c00903800905400907000"
             "908c0090a80090c40090e000006c00006c1c006c38006c54006c70006c8c006ca8006cc4006ce00000c0"
             "0000481c00483800485400487000488c0048a80048c40048e00000240000241c002438002454006a7065"
             "248c0024a80024c40024e00000000000001c00003800005400007000008c0000a80000c40000e000"));
    // An EMF whose header points its description (of no characters) at the end of its 132
    // bytes, which the EMF player read past.
    Seed("picture",
         QByteArray::fromHex(
             "01000000580000000000000000000000270000001d0000000000000000000000220400001a030000"
             "20454d46000001008400000003000000010000000000000084000000030000008007000039040000"
             "fc0100001effffffcc0000001800000002000000020000001e000000140000000e00000014000000"
             "000000001000000014000000"));
    // Two GIFs of 44 bytes whose screen has no width, with a frame at (512, 0) of 63496 x 62260
    // pixels (they differ in one byte of the frame's data): Qt's decoder takes the width from the
    // frame and composed 64008 x 1801 pixels, some twenty seconds each.
    for (const char *hex : {"474946383961000009070000702c0002000008f834f348001c90477a0000e06c00c4"
                            "480000050000b243003b",
                            "474946383961000009070000702c0002000008f834f348001c90471c0000e06c00c4"
                            "480000050000b243003b"})
        Seed("picture", QByteArray::fromHex(hex));
}

void Archive()
{
    const QString folder = fuzz::Folder() + QStringLiteral("/quelle");
    QDir().mkpath(folder);
    QStringList files;
    for (const auto &[name, text] : {std::pair {"Optionen.ini", "[Status]\r\nLineal=1\r\n"},
                                     std::pair {"Gruppen.pvd3", "Daten Daten Daten"}}) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        files << path;
    }
    const QString archiveName = fuzz::Folder() + QStringLiteral("/seed.qrz");
    TYsflCompress archive;
    archive.SetCompressedFile(archiveName);
    archive.SetFilesToProcess(files);
    archive.Add(lzcOverwrite);
    QFile file(archiveName);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    Seed("archive", Selected(0, bytes));
    Seed("archive", Selected(1, bytes));

    // A backup as the program writes it: the manifest, the options file and a data file.
    QDir().mkpath(folder + QStringLiteral("/Daten"));
    QFile::rename(folder + QStringLiteral("/Gruppen.pvd3"),
                  folder + QStringLiteral("/Daten/Gruppen.pvd3"));
    QFile::rename(folder + QStringLiteral("/Optionen.ini"), folder + QStringLiteral("/OPV.opt"));
    TBackupAuftrag auftrag;
    auftrag.Ziel = fuzz::Folder() + QStringLiteral("/seed.OPV");
    auftrag.Datenordner = folder;
    auftrag.Dateien = {folder + QStringLiteral("/OPV.opt"),
                       folder + QStringLiteral("/Daten/Gruppen.pvd3")};
    TBackupFehler fehler;
    if (WriteBackup(auftrag, fehler) == TBackupErgebnis::Erfolg) {
        QFile backup(auftrag.Ziel);
        backup.open(QIODevice::ReadOnly);
        Seed("restore", backup.readAll());
    }
}

void Compressed()
{
    const QByteArray text = QByteArray("Kalender Kalender Kalender 2027\r\n").repeated(20);
    Seed("compressed", Selected(0, DeflateBuffer(text)));
    for (bool pack : {false, true}) {
        TMemoryZipStream stream;
        stream.Write(text.constData(), int32_t(text.size()));
        if (pack)
            stream.Compress();
        QBuffer stored;
        stored.open(QIODevice::WriteOnly);
        stream.SaveToStream(stored);
        Seed("compressed", Selected(1, stored.data()));
    }
}

QByteArray Utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    return bytes;
}

void IniFiles()
{
    const QString fileName = fuzz::Folder() + QStringLiteral("/seed.ini");
    QFile::remove(fileName);
    TMyMemIniFile ini(fileName);
    ini.WriteString(QStringLiteral("Status"), QStringLiteral("Ort"), QStringLiteral(" Köln "));
    ini.WriteInteger(QStringLiteral("Status"), QStringLiteral("Bundesland"), 7);
    ini.WriteFloat(QStringLiteral("Status"), QStringLiteral("Breite"), 51.317);
    ini.WriteListAsIntegers(QStringLiteral("Listen"), QStringLiteral("Spalten"), {80, 120, -1});
    ini.WriteBinary(QStringLiteral("Listen"), QStringLiteral("Block"), QByteArray("\x01\x02\xFF"));
    ini.WriteFont(QStringLiteral("Schrift"), QFont(QStringLiteral("Liberation Sans"), 11),
                  0x0000FF);
    Seed("ini", Selected(0, ini.FileContent()));
    ini.WriteString(QStringLiteral("Status"), QStringLiteral("Name"), QStringLiteral("Ελλάδα"));
    Seed("ini", Selected(0, ini.FileContent()));
    const QByteArray exported = Utf16File(
        QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Orvak\\Orvak's Plenvo 5.xx]\r\n"
                       "\"RootPath\"=\"C:\\\\OPV-Daten\\\\\"\r\n"
                       "\"NewFunc\"=dword:00000004\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Orvak\\Orvak's Plenvo 5.xx\\Status]\r\n"
                       "\"Lineal\"=dword:00000000\r\n"
                       "\"Ort\"=\"Köln\"\r\n"));
    Seed("ini", Selected(1, exported));
    Seed("ini", Selected(2, exported));
}

void Regions()
{
    auto stored = [](TGPRegion &region) {
        QByteArray bytes(qsizetype(region.GetDataSize()), 0);
        region.GetData(reinterpret_cast<uint8_t *>(bytes.data()), uint32_t(bytes.size()));
        Seed("region", bytes);
    };
    TGPRegion infinite;
    stored(infinite);
    TGPRegion rect(TGPRectF {1.5f, 2, 10, 4});
    stored(rect);
    rect.Union(TGPRectF {5, 5, 3, 3});
    rect.Exclude(TGPRectF {2, 2, 1, 1});
    stored(rect);
    TGPGraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 8.0f, 6.0f);
    TGPRegion round(&path);
    round.Xor_(TGPRectF {2, 2, 4, 4});
    round.Complement(TGPRectF {-2, -2, 12, 12});
    stored(round);
    TGPRegion empty;
    empty.MakeEmpty();
    stored(empty);
    // A rectangle whose negative width moves its origin beyond the range of floats.
    Seed("region", QByteArray::fromHex("4f5056520102000000ffff261040000020ffffffff40"));
    // Combinations around an outline without width, which Qt's clipper cannot take.
    Seed("region",
         QByteArray::fromHex(
             "4f505652010405040303000d000000000000410000404000000041f3049503000d00000000000041"
             "0000404000000041f304954044b1c6400000c040000080400000c040ef3ae53f0000c040e1f49b25"
             "f30495400000000000004040004000000040000080400000804002000000c0000000c00000404000"
             "03030303030303030303038302000000400000004000008040000080400200000095400000000040"
             "400000004041"));
    // A rectangle 1.77e-38 wide at a subnormal height, alone and inside combinations, which
    // crashed Qt's clipper when asked whether a rectangle is visible.
    Seed("region", QByteArray::fromHex("4f505652010200000095400000000040c00000004041"));
    Seed(
        "region",
        QByteArray::fromHex(
            "4f505652010405040303000d000000000000410000404000000000954000000000404000000000410000"
            "404000000041f304954044b15d40000a4040000080400000c040ef3ae53f00804000008040020000009540"
            "00000000404040004000000040000080400000804002000000c0000000c0000040400003030303030303"
            "030303038302000000400000004000008040000080400200000095400000000040c00000004041"));
}

void DeviceModes()
{
    TDeviceMode mode;
    Seed("device_mode", mode.ToBytes());
    mode.dmDeviceName = QStringLiteral("Büro-Drucker");
    mode.dmFields = 0x3F;
    mode.dmOrientation = 2;
    mode.dmCopies = 3;
    Seed("device_mode", mode.ToBytes());
}

// The rich edit's own writer on a text with every format it knows.
void RichTexts()
{
    const QByteArray source
        = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fprq1 Courier New;}}"
          "{\\colortbl ;\\red255\\green0"
          "\\blue0;\\red255\\green255\\blue0;}\\pard\\qj\\tqr\\tldot\\tx4000\\fi-360\\li360 "
          "{\\pntext\\f1\\'B7\\tab}\\b fett\\b0  \\i kursiv\\i0  \\uld Punkte\\ulnone  \\super 2"
          "\\nosupersub  \\cf1 rot\\cf0  \\highlight2 gelb\\highlight0\\tab 12\\line \\f1\\'61"
          "\\f0  \\u8364? \\{\\}\\protect\\f2  fest\\protect0\\f0\\par\\pard\\qc\\fs40 Mitte\\par}";
    QTextDocument document;
    RTFToRichEditDocument(ParseRTF(source), document);
    for (uint8_t which : {0, 1, 2, 8})
        Seed("rtf", Selected(which, RichEditDocumentToRTF(document)));
    Seed("rtf", Selected(0, source));
}

// The document record of a new document and of one with its settings changed, under the current
// versions (selector 0) and, as a start for the older forms, under those of file version 20.
void Documents()
{
    class TSeedDrucker : public TKalenderDrucker
    {
    public:
        bool BietetAn(TSheetSize) const override { return true; }
        TPrinterOrientation Orientation() const override { return poLandscape; }
        void SetOrientation(TPrinterOrientation) override { }
    };
    auto drucker = std::make_shared<TSeedDrucker>();
    TLayoutKalender neu(nullptr, kfDIN_A4_Querformat, drucker);
    TLayoutKalender anders(nullptr, kfDIN_A5_Hochformat, drucker);
    anders.Zeitraum().FKalenderArt = kaHeftKalender;
    anders.Zeitraum().FZeitraumMonate = 6;
    anders.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout2));
    anders.FAnschnitte = true;
    anders.TagSprachen.siSprachen = 2;
    anders.TagSprachen.siSprache[1] = 3;
    for (const TLayoutKalender *kalender : {&neu, &anders}) {
        const QByteArray record = fuzz::Written([&](TWriter &writer) { kalender->_Write(writer); });
        for (uint8_t which : {0, 4})
            Seed("document", Selected(which, record));
    }
}

// A new grid field of every fourth kind, its record after the tag, under the current versions.
void CalendarFields()
{
    for (int32_t typ = 0; typ < KalenderTypeAnzahl; typ += 4) {
        TFeldKalender feld(nullptr, 0, 0, nullptr);
        feld.FKalenderType = TKalenderType(typ);
        feld.StandardWerte();
        const QByteArray record = fuzz::Written([&](TWriter &writer) { feld._Write(writer); });
        Seed("calendar_field", Selected(0, record.mid(5)));
    }
}

// The shipped wall calendar template as a whole layout file, with and without its preview.
void LayoutFiles()
{
    class TLayoutSeedDrucker : public TKalenderDrucker
    {
    public:
        bool BietetAn(TSheetSize) const override { return true; }
        TPrinterOrientation Orientation() const override { return poLandscape; }
        void SetOrientation(TPrinterOrientation) override { }
    };
    RegisterFeldKalender();
    RegisterFeldText();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TLayoutSeedDrucker>());
    TFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    BaueWandkalenderVorlage(kalender, felder);
    TLayoutDatei datei(kalender, felder);
    for (bool vorschau : {false, true}) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        datei.Write(puffer, vorschau);
        Seed("layout_file", puffer.data());
    }
    datei.ClearLayout();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

// The wall calendar template as a print package, without font files (they would depend on the
// fonts of the machine).
void PrintPackages()
{
    class TPaketSeedDrucker : public TKalenderDrucker
    {
    public:
        bool BietetAn(TSheetSize) const override { return true; }
        TPrinterOrientation Orientation() const override { return poLandscape; }
        void SetOrientation(TPrinterOrientation) override { }
    };
    RegisterFeldKalender();
    RegisterFeldText();
    SetFontFileLookup([](const QString &) { return QString(); });
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TPaketSeedDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    BaueWandkalenderVorlage(kalender, felder);
    TLayoutDatei datei(kalender, felder);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    DruckDateiErzeugen(puffer, datei);
    Seed("print_package", puffer.data());
    SetFontFileLookup({});
    datei.ClearLayout();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

// The panel section as a fresh program writes it, and with a few flags turned, for both readers.
void PanelStates()
{
    TOPVFieldProps modell;
    modell.CreateGroups(nullptr);
    TPanelZustand zustand;
    zustand.Modell = &modell;
    for (int runde = 0; runde < 2; ++runde) {
        const QByteArray bytes = fuzz::Written([&](TWriter &writer) { zustand.Write(writer); });
        Seed("panel_state", Selected(0, bytes));
        Seed("panel_state", Selected(1, bytes));
        modell.FPropGrp_Flaeche.Item(0)->SetOpen(false);
        modell.FPropGrp_Flaeche.Item(2)->SetOpen(true);
    }
}

// New shape, quantity text and line fields and a few with values changed, their records after the
// tag, under the current versions (selectors 0, 1, 2).
void ShapeFields()
{
    const auto record = [](const TFeldBasis &feld) {
        return fuzz::Written([&](TWriter &writer) { feld._Write(writer); }).mid(5);
    };
    TFeldShape shape(nullptr, nullptr, 0, 0);
    Seed("shape_fields", Selected(0, record(shape)));
    shape.SetText(QStringLiteral("Grüße"));
    shape.FUseInnerForm = true;
    Seed("shape_fields", Selected(0, record(shape)));
    TFeldMengenText mengenText(nullptr, nullptr, 0, 0);
    Seed("shape_fields", Selected(1, record(mengenText)));
    TFeldLinie linie(nullptr, nullptr, 0, 0);
    Seed("shape_fields", Selected(2, record(linie)));
    linie.FLinienType = ltRahmen;
    linie.FMuster = true;
    linie.FMusterType = mtSechseck;
    Seed("shape_fields", Selected(2, record(linie)));
}

// A new form field of every type, and a stripe with every value changed, their records after the
// tag under the current versions.
void FormFields()
{
    for (int32_t typ = 0; typ < FormTypeAnzahl; ++typ) {
        TFeldForm feld(nullptr, nullptr, 0, 0);
        feld.FFormType = TFormType(typ);
        const QByteArray record = fuzz::Written([&](TWriter &writer) { feld._Write(writer); });
        Seed("form_field", Selected(0, record.mid(5)));
    }
    TFeldForm streifen(nullptr, nullptr, 0, 0);
    streifen.FFormType = ftDiagStreifen;
    streifen.FDStrPosition = fdspObenLinks;
    streifen.FRundungGleich = false;
    streifen.FEcken = 4;
    streifen.FTafelLinien = true;
    streifen.SetText(QStringLiteral("Form"));
    const QByteArray record = fuzz::Written([&](TWriter &writer) { streifen._Write(writer); });
    Seed("form_field", Selected(0, record.mid(5)));
    // The values of a record fuzzing found: a rounded star of 93 points with a text distance of
    // 6.4 mm, whose text area took the general clipper minutes.
    TFeldForm stern(nullptr, nullptr, 0, 0);
    stern.FFormType = ftSternAbger;
    stern.FEcken = 93;
    stern.FAbstand = 64;
    Seed("form_field",
         Selected(0, fuzz::Written([&](TWriter &writer) { stern._Write(writer); }).mid(5)));
    // The record as fuzzing found it (its selector byte in front).
    Seed("form_field",
         QByteArray::fromHex(
             "00020002ff05000000000000000000000500000000000000000000050000000000000000000005000000"
             "00000000000000080802000200050000000000000000000009020002000500000000000000a003401380"
             "8080cc0000000013c0c0c0cc0000000013ff0000ff000000000808020002000909090500000000000000"
             "c00040020002000200080202090202130000ffff000000001300ffffff00000203020002000204020313"
             "00bfbfff00000000138ce6f0ff00000000020208020002030200020002031300bfbfff00000000138ce6"
             "f0ff00000000020113ff0000ff00000000050000000000cdccccfd3f050000000000cdccccfc3f080202"
             "1300ff00ff0000000013008000ff0000000002020200020002000200060541726900a002400808130000"
             "00ff00000000080808080902000203020002000204080202020013000000800000000013ffffffff3400"
             "000013000000800000000013000000ff0000000013c0c0c0ff0000000005000000000000008000400500"
             "00000000000080004005000000000000008001400500000000000000a0024008020613ff0000ff000000"
             "001300a5ffff0000000013008000ff000000001300ffffff00000000130000ffff0000000013ff00ffff"
             "00000000080204081300ffffff00000000130000ffff00000000139afa00ff000000001300ffffff0000"
             "000002000802020808050000000000000080ff3f0500000000000000800040050000000000000080ff3f"
             "0500000000000000c00040080500000000000000a0024002020500000000000000a001c0050000000000"
             "0000a001400805000000000066669e029e02400202050000000000000000000005000000000000008000"
             "40050000000000000000000005000000000000008000c013c0c0c0ff00000000130000ffff0000000013"
             "c0c0c0ff00000000050000000000000080fe3f050000000000000080fd3f050000000000000080fe3f05"
             "0000000000000080fe3f0500000000003333b3fe3f050000000000000080fd3f050000000000000080fd"
             "3f050000000000000080fe3f050000000000cdccccfc3f08020213ffffffff000000001300ffffff0000"
             "0000020002000200020002001200000000024002000201020108080500000000000000b4044009020105"
             "0000000000000080ff3f08080809140400000020c2b72002010500000000000000e10640050000000000"
             "0000b4044008020002030500000000000000000000050000000000000080fe3f050000000000000080fe"
             "3f050000000000cdccccfc3f050000000000000080ff3f050000000000000080fe3f0203050000000000"
             "0000000000050000000000000080fe3f050000000000000080fe3f050000000000cdccccfc3f05000000"
             "0000000080ff3f050000000000000080fe3f02040500000000000000000000050000000000000080fe3f"
             "050000000000000080fd3f050000000000cdccccfc3f0500000000000000c0fe3f050000000000cdcccc"
             "fe3f050000000000000080ff3f050000000000000080fe3f020505000000000000000000000500000000"
             "00000080fe3f050000000000000080fd3f050000000000cdccccfc3f050000000000000080fe3f050000"
             "000000000080fe3f0500000000000000c0fe3f050000000000cdccccfe3f050000000000000080ff3f05"
             "0000000000000080fe3f02070500000000000000000000050000000000000080fe3f0500000000007b14"
             "aefc3f050000000000cdccccfc3f050000000000c3f5a8fd3f050000000000cdccccfe3f050000000000"
             "000080fe3f050000000000000080fe3f0500000000001f85abfe3f050000000000cdccccfc3f05000000"
             "0000e17ad4fe3f050000000000cdccccfe3f050000000000000080ff3f050000000000000080fe3f0902"
             "13080264025d020002320902190500000000000000c804400904c0c0c000048080800008050000000000"
             "0000a00140130000ffff0000000002000903c800026409090909050000000000cdccccfc3f"));
}

// An object's compound file with a DIB presentation and a stream too large for the mini stream;
// the graphic, object and notes records after their tags, empty and filled, under the current
// versions (selector: the kind).
void MetaFields()
{
    QByteArray dib;
    for (uint32_t wert : {40u, 2u, 1u, 0x00180001u, 0u, 8u, 0u, 0u, 0u, 0u})
        Put32(dib, wert);
    dib.append(QByteArray::fromHex("0000ffff00000000"));
    TOlePraesentation praesentation;
    praesentation.Art = TOlePraesentation::paDib;
    praesentation.Daten = dib;
    praesentation.Ausdehnung = QSizeF(4000, 2000);
    const QByteArray speicher
        = BaueCompoundFile({{OlePraesentationName, BaueOlePraesentation(praesentation)},
                            {QStringLiteral("CONTENTS"), QByteArray(5000, 'x')}});
    Seed("compound_file", speicher);
    for (bool gefuellt : {false, true}) {
        TFeldGrafik grafik(nullptr, nullptr, 0, 0);
        TFeldObjekt objekt(nullptr, nullptr, 0, 0);
        TFeldNotizen notizen(nullptr, nullptr, 0, 0);
        if (gefuellt) {
            grafik.SetGrafik(SmallEmf());
            TOleObjekt ole;
            ole.SetSpeicher(1, speicher);
            objekt.SetObjekt(ole);
            notizen.FFesterAbstand = false;
            notizen.FUeberSchriftLage = ulLinks;
        }
        Seed("meta_fields",
             Selected(0, fuzz::Written([&](TWriter &w) { grafik._Write(w); }).mid(5)));
        Seed("meta_fields", Selected(1, fuzz::Written([&](TWriter &w) {
                                            objekt._Write(w);
                                            objekt._WriteObject(w);
                                        }).mid(5)));
        Seed("meta_fields",
             Selected(2, fuzz::Written([&](TWriter &w) { notizen._Write(w); }).mid(5)));
    }
}

// A picture field holding a small picture with its alignments turned, and a monthly pictures
// field with two months, each record after its tag under the current versions.
void PictureFields()
{
    QImage bild(12, 8, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    TFeldBild feld(nullptr, nullptr, 0, 0);
    feld.Bild().LoadBitmap(bild);
    feld.SetHAlign(raFar);
    feld.SetAlignPic(false);
    Seed("picture_fields",
         Selected(0, fuzz::Written([&](TWriter &writer) { feld._Write(writer); }).mid(5)));
    TFeldKalBilder monate(nullptr, nullptr, 0, 0);
    monate.SetMonOffset(2);
    for (int32_t monat : {0, 5}) {
        auto inner = std::make_unique<TFeldBild>(nullptr, nullptr, 0, 0);
        inner->Bild().LoadBitmap(bild);
        monate.SetBild(monat, std::move(inner));
    }
    Seed("picture_fields",
         Selected(1, fuzz::Written([&](TWriter &writer) { monate._Write(writer); }).mid(5)));
}

// Graphic fonts (selector 0) of small pictures, and graphic text field records (selector 1).
void GraphicFonts()
{
    TGraphicFont font;
    font.SetFilename(QStringLiteral("Fuzz"));
    int32_t slot = 0;
    for (const QColor farbe : {QColor(Qt::red), QColor(Qt::blue)}) {
        QImage bild(4 + slot, 6, QImage::Format_ARGB32);
        bild.fill(farbe);
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        auto zeichen = std::make_unique<TGFCharInfo>(png);
        zeichen->FBaseLine = 20;
        zeichen->FLOffset = 5;
        font.SetCharInfo(slot, std::move(zeichen));
        slot = GraphicFontNoCharSlot;
    }
    font.UpdateFontMetrics();
    QBuffer datei;
    datei.open(QIODevice::WriteOnly);
    font.WriteToStream(datei);
    Seed("graphic_font", Selected(0, datei.data()));
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    const auto record = [&] {
        return fuzz::Written([&](TWriter &writer) { feld._Write(writer); }).mid(3);
    };
    Seed("graphic_font", Selected(1, record()));
    feld.SetText(QStringLiteral("A?A\rAA"));
    feld.SetGraphicFont(&font);
    feld.TextInfo().FTextRichtung = trGeschwungen;
    feld.SetCharRotate(true);
    feld.SetCharOffset(true);
    Seed("graphic_font", Selected(1, record()));
}

// The picture pool: a section of two masters (a PNG and bytes that are no picture), and one
// full record as the clipboard carries it.
void PicturePools()
{
    TGPBitmap bitmap(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            bitmap.SetPixel(x, y, 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 60));
    TMemBild png(&bitmap);
    TMemBild roh(QByteArray("kein Bild, nur Bytes"));
    Seed("picture_pool", Selected(0, fuzz::Written([&](TWriter &writer) {
             png.Write(writer);
             roh.Write(writer);
             writer.WriteBoolean(false);
         })));
    Seed("picture_pool", Selected(1, fuzz::Written([&](TWriter &writer) { png.Write(writer); })));
}

// Picture settings: without a picture, with a pooled one (a reference) and with their own, in
// the current form; the selector's low bit picks the owning kind, the rest the version.
void PictureSettings()
{
    QImage bild(24, 16, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    TGPBitmap bitmap(bild);
    TBildInfo leer(false);
    leer.FVignette = true;
    leer.FInLayout = false;
    Seed("picture_settings",
         Selected(0, fuzz::Written([&](TWriter &writer) { leer.Write(writer); })));
    TBildInfo gepoolt(false);
    gepoolt.LoadBitmap(&bitmap);
    gepoolt.FRahmen = true;
    Seed("picture_settings",
         Selected(0, fuzz::Written([&](TWriter &writer) { gepoolt.Write(writer); })));
    TBildInfo eigen(true);
    eigen.LoadBitmap(&bitmap);
    eigen.FStreifen = true;
    eigen.FStreifenNr = 2;
    Seed("picture_settings",
         Selected(1, fuzz::Written([&](TWriter &writer) { eigen.Write(writer); })));
}

// A new form field of every type, and a stripe with every value changed, their records after the
// tag under the current versions.
// Barcode fields, at the end of the file.
void BarcodeFields();
// Frame fields, at the end of the file.
void FrameFields();
// Scanner frames, at the end of the file.
void SaneFrames();
// The online gallery's index and picture containers, at the end of the file.
void Gallery();
// Pictures of the own format, at the end of the file.
void OgfPictures();
// Panel sections naming unknown, repeated and calendar frames, at the end of the file.
void PanelStatesByName();
void FormTextClips();
// Appointment texts with the wizard's choices, at the end of the file.
void TextImports();
// Lists of places, at the end of the file.
void PlaceFiles();

// What the maker's servers send, each behind its selector byte: a command's answer, a text
// file listing, a price list and a version file.
void OnlineAnswers()
{
    Seed("online",
         char(0)
             + EncodeQuery(THTTPClient::AnswerKey() + QStringLiteral("=GSCHK\r\nX=0"), 5)
                   .toLatin1());
    TMemoryStream plain;
    {
        TWriter writer(plain, 1024);
        writer.WriteString(THTTPClient::TextFilesWord());
        for (const char *name : {"Holz", "Stein"}) {
            writer.WriteString(QStringLiteral("F"));
            writer.WriteString(QString::fromLatin1(name));
        }
        writer.WriteString(QStringLiteral("T"));
    }
    // Scrambling is its own inverse: the listing as the server sends it.
    TMemoryStream listing(char(17) + plain.Bytes());
    DecodeStream(listing);
    Seed("online", char(1) + listing.Bytes());
    QByteArray preise;
    for (const QString &key : PreislistenSchluessel())
        preise += key.toLatin1() + "=1,234.50\r\n";
    Seed("online", char(2) + preise);
    Seed("online", QByteArray(1, char(3)) + "5.07\r\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: opv_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    fuzz::Initialize();
    CorpusRoot = QString::fromLocal8Bit(argv[1]);
    CreateGPTextures();
    CreateStrukturen();
    TypedStreams();
    DataFiles();
    FillsAndFonts();
    Pictures();
    Archive();
    Compressed();
    IniFiles();
    Regions();
    DeviceModes();
    RichTexts();
    Documents();
    CalendarFields();
    LayoutFiles();
    PrintPackages();
    PanelStates();
    ShapeFields();
    FormFields();
    MetaFields();
    PictureFields();
    GraphicFonts();
    PicturePools();
    PictureSettings();
    BarcodeFields();
    FrameFields();
    SaneFrames();
    Gallery();
    OgfPictures();
    PanelStatesByName();
    FormTextClips();
    TextImports();
    PlaceFiles();
    OnlineAnswers();
    return 0;
}

// ----- barcode fields -----

#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "fields/OPV_FeldStrichcode.h"

namespace {

// A new barcode field, one of every type with its values changed, and the form of layouts before
// version 13 (selector 3); and the wall calendar template with barcode fields on its first month.
void BarcodeFields()
{
    const auto record = [](const TFeldBasis &feld) {
        return fuzz::Written([&](TWriter &writer) { feld._Write(writer); }).mid(5);
    };
    TFeldStrichcode neu(nullptr, nullptr, 0, 0);
    neu.SetWidth(700);
    neu.SetHeight(550);
    neu.SetText(QStringLiteral("400638133393?"));
    Seed("barcode_field", Selected(0, record(neu)));
    const char *codes[] = {"4006381333931", "9638507?", "12345", "12345", "opv 2027?",
                           "Plenvo-2027!", "Orvak's Plenvo", "20270501", "12A45"};
    for (int typ = btEAN13; typ <= bt128Auto; ++typ) {
        TFeldStrichcode feld(nullptr, nullptr, 0, 0);
        feld.SetWidth(700);
        feld.SetHeight(300);
        feld.SetText(QString::fromLatin1(codes[typ]));
        feld.SetBarcodeType(TBarcodeType(typ));
        feld.SetEANNormHoehe(typ % 2 == 0);
        feld.SetEANVertLage(TTextLayout(typ % 3));
        feld.SetOhneBlanks(true);
        feld.SetOhneTrenner(QStringLiteral("-"));
        feld.SetTextOben(typ % 2 == 1);
        feld.SetTextHorzAusr(TAlignment(typ % 3));
        feld.SetBarColor(0xFF203040);
        feld.SetBackColor(0x80FFFFE0);
        feld.SetUseParentFont(false);
        feld.SetFldAngle(float(typ * 10));
        Seed("barcode_field", Selected(0, record(feld)));
    }
    Seed("barcode_field", Selected(3, fuzz::Written([&](TWriter &writer) {
                                       writer.WriteInteger(0); // area
                                       for (int32_t v : {10, 20, 700, 300})
                                           writer.WriteInteger(v);
                                       writer.WriteBoolean(false);
                                       writer.WriteBoolean(false);
                                       writer.WriteInteger(0);
                                       writer.WriteInteger(0);
                                       writer.WriteFloat(0);
                                       writer.WriteBoolean(true);
                                       writer.WriteString(QStringLiteral("12345"));
                                       writer.WriteInteger(int32_t(bt2of5I));
                                       writer.WriteBoolean(true);
                                       writer.WriteInteger(1);
                                       writer.WriteBoolean(false);
                                       writer.WriteString(QString());
                                       for (int32_t v : {25, 25})
                                           writer.WriteInteger(v);
                                       writer.WriteBoolean(true);
                                       writer.WriteBoolean(false);
                                       writer.WriteInteger(25);
                                       writer.WriteInteger(2);
                                       writer.WriteInteger(0x000000);
                                       writer.WriteInteger(0x10FFFFFF);
                                       writer.WriteString(QStringLiteral("Arial"));
                                       writer.WriteInteger(10);
                                       writer.WriteInteger(0);
                                       WriteFontStyle(writer, TFontStyles {});
                                       writer.WriteBoolean(true);
                                   })));

    class TBarcodeSeedDrucker : public TKalenderDrucker
    {
    public:
        bool BietetAn(TSheetSize) const override { return true; }
        TPrinterOrientation Orientation() const override { return poLandscape; }
        void SetOrientation(TPrinterOrientation) override { }
    };
    RegisterFeldKalender();
    RegisterFeldText();
    RegisterFeldStrichcode();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TBarcodeSeedDrucker>());
    TFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    BaueWandkalenderVorlage(kalender, felder);
    if (TKalenderSeite *monat = kalender.GetKalenderSeite(0)) {
        for (TBarcodeType typ : {btEAN13, btC39N, bt128Auto}) {
            auto feld = std::make_unique<TFeldStrichcode>(monat->Bereich1(), nullptr,
                                                          float(100 + 800 * int(typ) / 3), 100);
            feld->SetWidth(700);
            feld->SetHeight(300);
            feld->SetBarcodeType(typ);
            feld->SetText(QString::fromLatin1(codes[typ]));
            feld->EndChanging();
            monat->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(feld)));
        }
    }
    TLayoutDatei datei(kalender, felder);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    datei.Write(puffer, false);
    Seed("layout_file", puffer.data());
    datei.ClearLayout();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

} // namespace

// ----- frame fields -----

#include "fields/FeldRahmen.h"

namespace {

// The shared part of a record of file version 12 and older, then the frame's old head: kind,
// a blend as the old fill, picture settings without a picture, the picture flags from layout
// version 8 and the inner flag.
void WriteAlterRahmenKopf(TWriter &Writer, int32_t Lv, int32_t Fv, int32_t Art)
{
    Writer.WriteInteger(0); // area
    for (int32_t v : {10, 20, 1000, 600})
        Writer.WriteInteger(v);
    Writer.WriteBoolean(false);
    Writer.WriteBoolean(false);
    Writer.WriteInteger(0);
    Writer.WriteInteger(0);
    Writer.WriteFloat(0);
    if (Fv >= 9)
        Writer.WriteBoolean(true);
    Writer.WriteInteger(Art);
    Writer.WriteInteger(1); // blend
    if (Fv >= 10) {
        for (int32_t v : {0x0000FF, 0xFF0000, 255, 128, int32_t(bfVert)})
            Writer.WriteInteger(v);
    } else {
        for (int32_t v : {0x0000FF, 0xFF0000, int32_t(bfVert)})
            Writer.WriteInteger(v);
    }
    Writer.WriteString(QString());
    if (Fv > 9) {
        for (int32_t v : {0, 0x00FF00, 255, 0xFFFFFF, 255})
            Writer.WriteInteger(v);
    }
    Writer.WriteBoolean(false); // picture not kept in the layout
    Writer.WriteString(QString());
    Writer.WriteString(QString());
    Writer.WriteInteger(int32_t(ppMaxSize));
    Writer.WriteBoolean(false);
    Writer.WriteInteger(0);
    Writer.WriteBoolean(false);
    for (int32_t v : {10, 0})
        Writer.WriteInteger(v);
    Writer.WriteBoolean(false);
    Writer.WriteInteger(0xFFFFFF);
    Writer.WriteBoolean(true);
    for (int32_t v : {0, 0, 0, 0})
        Writer.WriteInteger(v);
    Writer.WriteBoolean(false);
    Writer.WriteBoolean(true);
    Writer.WriteInteger(0);
    Writer.WriteInteger(0);
    Writer.WriteInteger(50);
    if (Lv > 7) {
        Writer.WriteBoolean(true);
        Writer.WriteBoolean(true);
        Writer.WriteInteger(int32_t(halLeft));
        Writer.WriteInteger(int32_t(valTop));
    }
    Writer.WriteBoolean(true);
}

// A frame of the kind with its own values changed.
void AendereRahmen(TFeldRahmen &Feld, int32_t Art)
{
    Feld.SetWidth(1000);
    Feld.SetHeight(600);
    Feld.SetRahmenType(Art);
    Feld.SetFuellungInnen(Art % 2 == 0);
    Feld.InnerFill().SetDoFill(true);
    Feld.SetZeigeBild(true);
    Feld.SetRahmenAnBild(true);
    Feld.SetHBildAusr(halRight);
    Feld.LinienInfos().push_back({0x00ABCDEF, 128, 30, 7, rltKonkavRund6, 45});
    Feld.MusterInfos().front().rmiColored = true;
    Feld.MusterInfos().front().rmiSteigungB = rstTypeK;
    Feld.MusterInfos().push_back(Feld.MusterInfos().front());
    Feld.MusterInfos().back().rmiType = rmType3;
    Feld.SetBilderRahmenType(brtVertieft);
    Feld.SetBilderRahmenFuellung(fueMuster);
    Feld.SetSymbolArt(Art == rtSymbol ? rsaEMFImage : rsaTTFont);
    Feld.CreateMetaInfoH(QByteArray("\x01\x00\x00\x00\x6C\x00\x00\x00", 8), 40, 30);
    Feld.SetSVarGroesse(rsvWKleiner);
    Feld.SetSFixAbstand(true);
    Feld.SetFldAngle(15);
}

// A new frame, one of every kind with its values changed, the older forms (selectors 3, 6 and
// 7: file versions 12 and 8, layout version 7); and the wall calendar template with a frame of
// every kind on its first month.
void FrameFields()
{
    const auto record = [](const TFeldBasis &feld) {
        return fuzz::Written([&](TWriter &writer) { feld._Write(writer); }).mid(5);
    };
    Seed("frame_field", Selected(0, record(TFeldRahmen(nullptr, nullptr, 0, 0))));
    for (int32_t art = rtLinien; art <= rtSchmuck; ++art) {
        TFeldRahmen feld(nullptr, nullptr, 0, 0);
        AendereRahmen(feld, art);
        Seed("frame_field", Selected(0, record(feld)));
    }
    const std::pair<uint8_t, std::pair<int32_t, int32_t>> alt[] = {
        {3, {12, 12}}, {6, {8, 8}}, {7, {7, 8}}};
    for (const auto &[auswahl, versionen] : alt) {
        const int32_t lv = versionen.first;
        const int32_t fv = versionen.second;
        Seed("frame_field", Selected(auswahl, fuzz::Written([&](TWriter &writer) {
                                          WriteAlterRahmenKopf(writer, lv, fv, rtLinien);
                                          writer.WriteInteger(2);
                                          for (int32_t linie = 0; linie < 2; ++linie) {
                                              for (int32_t v : {0x0000FF, 3, 6})
                                                  writer.WriteInteger(v);
                                              if (fv >= 9) {
                                                  writer.WriteInteger(int32_t(rltRund));
                                                  writer.WriteInteger(30);
                                              }
                                              if (fv >= 10)
                                                  writer.WriteInteger(200);
                                          }
                                      })));
        Seed("frame_field", Selected(auswahl, fuzz::Written([&](TWriter &writer) {
                                          WriteAlterRahmenKopf(writer, lv, fv, rtBild);
                                          for (int32_t v : {int32_t(brtFlach), 40,
                                                            int32_t(fueVerlauf), 0x808080})
                                              writer.WriteInteger(v);
                                          writer.WriteString(QString());
                                      })));
    }

    class TRahmenSeedDrucker : public TKalenderDrucker
    {
    public:
        bool BietetAn(TSheetSize) const override { return true; }
        TPrinterOrientation Orientation() const override { return poLandscape; }
        void SetOrientation(TPrinterOrientation) override { }
    };
    RegisterFeldKalender();
    RegisterFeldText();
    RegisterFeldRahmen();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TRahmenSeedDrucker>());
    TFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    BaueWandkalenderVorlage(kalender, felder);
    if (TKalenderSeite *monat = kalender.GetKalenderSeite(0)) {
        for (int32_t art = rtLinien; art <= rtSchmuck; ++art) {
            auto feld = std::make_unique<TFeldRahmen>(monat->Bereich1(), nullptr,
                                                      float(100 + 500 * art), 100);
            AendereRahmen(*feld, art);
            feld->SetWidth(400);
            feld->SetHeight(300);
            feld->EndChanging();
            monat->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(feld)));
        }
    }
    TLayoutDatei datei(kalender, felder);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    datei.Write(puffer, false);
    Seed("layout_file", puffer.data());
    datei.ClearLayout();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

} // namespace

// ----- scanner frames -----

#include "platform/SaneFrames.h"

namespace {

// The frames a scanner sends in every form the assembly takes: grey of each depth, colour, three
// passes and an unknown height; each frame as the fuzz target reads it.
void SaneFrames()
{
    const auto frame = [](int format, int depth, bool last, int pixels, int bytesPerLine,
                          int lines, const QByteArray &data) {
        QByteArray bytes(12, '\0');
        bytes[0] = char(format);
        bytes[1] = char(depth);
        bytes[2] = char(last ? 1 : 0);
        qToLittleEndian<uint16_t>(uint16_t(pixels), bytes.data() + 4);
        qToLittleEndian<uint16_t>(uint16_t(bytesPerLine), bytes.data() + 6);
        qToLittleEndian<int16_t>(int16_t(lines), bytes.data() + 8);
        qToLittleEndian<uint16_t>(uint16_t(data.size()), bytes.data() + 10);
        return bytes + data;
    };
    Seed("sane_frames", frame(sffGray, 1, true, 10, 2, 3, QByteArray(6, '\x5A')));
    Seed("sane_frames", frame(sffGray, 8, true, 4, 5, 2, QByteArray(10, '\x80')));
    Seed("sane_frames", frame(sffGray, 16, true, 2, 4, -1, QByteArray(14, '\x33')));
    Seed("sane_frames", frame(sffRGB, 8, true, 3, 9, 2, QByteArray(18, '\x20')));
    Seed("sane_frames", frame(sffRGB, 16, true, 2, 12, 1, QByteArray(12, '\x7F')));
    Seed("sane_frames", frame(sffRed, 8, false, 2, 2, 2, QByteArray(4, '\x10'))
                            + frame(sffGreen, 8, false, 2, 2, 2, QByteArray(4, '\x20'))
                            + frame(sffBlue, 8, true, 2, 2, 2, QByteArray(4, '\x30')));
}

} // namespace

// ----- online gallery -----

#include "base/CryptStuff.h"
#include "base/MemoryStream.h"
#include "base/ZipCompress.h"
#include "fields/BilderGalerie.h"
#include "fields/Ogf2Stuff.h"

namespace {

// An index of two themes (selector 0), a container as the server sends it (selector 1) and the
// container's values for the target to pack (selector 3).
void Gallery()
{
    const QByteArray index = fuzz::Written([](TWriter &writer) {
        writer.WriteString(QString::fromLatin1(GalerieIndexKennung()));
        writer.WriteInteger(GalerieIndexVersion);
        for (int32_t thema = 0; thema < 2; ++thema) {
            writer.WriteBoolean(true);
            writer.WriteString(QStringLiteral("Thema %1").arg(thema));
            writer.WriteString(QStringLiteral("thema-%1").arg(thema));
            for (int32_t bild = 0; bild < 3; ++bild) {
                writer.WriteBoolean(true);
                writer.WriteInteger(thema * 100 + bild);
                writer.WriteString(QStringLiteral("Fotograf"));
                writer.WriteInteger(300 * bild);
                writer.WriteString(QStringLiteral("400 x 300"));
            }
            writer.WriteBoolean(false);
        }
        writer.WriteBoolean(false);
    });
    Seed("gallery", QByteArray(1, char(0)) + index);
    const QByteArray werte = fuzz::Written([](TWriter &writer) {
        writer.WriteString(QString::fromLatin1(GalerieBildKennung()));
        writer.WriteInteger(GalerieBildVersion);
        const QByteArray bild("ein kleines Bild");
        writer.WriteInteger(int64_t(bild.size()));
        writer.Write(bild.constData(), bild.size());
    });
    TMemoryStream container(DeflateBuffer(werte));
    TCryptClass(CipherSettings().GalleryPassword).CryptMemoryStream(container);
    Seed("gallery", QByteArray(1, char(1)) + container.Bytes());
    Seed("gallery", QByteArray(1, char(3)) + werte);
}

} // namespace

// ----- pictures of the own format -----

#include "pictures/OgfStuff.h"

namespace {

// A small picture in both versions for the format's reader, and for Qt's reader by content.
void OgfPictures()
{
    QImage bild(12, 9, QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgba(x * 20, y * 28, 128, 255 - x * 9));
    for (const uint8_t version : {uint8_t(1), uint8_t(2)}) {
        TOGFImage ogf;
        ogf.SetImage(version == 1 ? bild.convertToFormat(QImage::Format_RGB32) : bild);
        ogf.SetVersion(version);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ogf.SaveToStream(buffer);
        Seed("ogf", Selected(0, buffer.data()));
        Seed("ogf", Selected(1, buffer.data()));
    }
}

} // namespace

// ----- panel sections by frame name -----

namespace {

// Sixteen lists whose calendar lists name frames twice (the last flag counts), frames the list
// does not hold and no frame at all, for both readers; and a section ending early.
void PanelStatesByName()
{
    const QByteArray bytes = fuzz::Written([](TWriter &writer) {
        for (int liste = 0; liste < 16; ++liste) {
            const std::vector<std::pair<QString, bool>> eintraege {
                {QStringLiteral("FraLageGroesse"), liste % 2 == 0},
                {QStringLiteral("FraObjText"), true},
                {QStringLiteral("FraObjText"), false},
                {QStringLiteral("FraGibtEsNicht"), true},
                {QString(), true}};
            WritePanelListe(writer, liste == 7 ? decltype(eintraege)() : eintraege);
        }
    });
    Seed("panel_state", Selected(0, bytes));
    Seed("panel_state", Selected(1, bytes));
    Seed("panel_state", Selected(1, bytes.left(bytes.size() / 2)));
}

} // namespace

// ----- formatted text clipboard ranges -----

#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Select.h"

namespace {

// The ranges of a selection within one part, over parts and over paragraphs, and one cut short.
void FormTextClips()
{
    TMyFormText text(QStringLiteral("Liberation Sans"), 10, false, false);
    text.SetText(QStringLiteral("Erster Absatz mit Wort\rZweiter Absatz\rDritter"), btjustLeft);
    text.FormatText(800, 400);
    TMyFormCaretPos caret(&text);
    auto range = [&](int32_t fromPara, int32_t from, int32_t toPara, int32_t to) {
        caret.SetParaIdx(fromPara);
        caret.SetCharCount(from);
        caret.UpdateCurrentPos();
        text.SelRange()->SetStartPos(caret);
        caret.SetParaIdx(toPara);
        caret.SetCharCount(to);
        caret.UpdateCurrentPos();
        text.SelRange()->SetEndPos(caret);
        return text.SelRange()->RangeStream();
    };
    range(0, 18, 0, 22);
    text.SelRange()->SetFontBold(bsTrue);
    const QByteArray overParas = range(0, 7, 2, 4);
    Seed("form_text_clip", Selected(0, range(0, 1, 0, 5)));
    Seed("form_text_clip", Selected(9, range(0, 7, 0, 22)));
    Seed("form_text_clip", Selected(20, overParas));
    Seed("form_text_clip", Selected(3, overParas.left(overParas.size() / 2)));
}

} // namespace

// ----- appointment text imports -----

#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "dialogs/data/OPV_TextExport.h"

namespace {

// The choices in front of the file (see TextImportFuzz.cpp): switches, other separator and
// qualifier, the breaks, the sources.
QByteArray
Wahl(uint8_t Schalter, const std::vector<uint8_t> &Umbrueche, const std::vector<uint8_t> &Quellen)
{
    QByteArray bytes;
    bytes += char(Schalter);
    bytes += '|';
    bytes += '#';
    bytes += char(Umbrueche.size());
    for (uint8_t b : Umbrueche)
        bytes += char(b);
    for (uint8_t q : Quellen)
        bytes += char(q);
    return bytes;
}

// The own export of a few appointments, read with its own names; a mail program's quoted file
// with a description over two lines; fixed-width columns.
void TextImports()
{
    std::vector<std::unique_ptr<TETerminInfo>> termine;
    for (int i = 0; i < 4; ++i) {
        auto termin = std::make_unique<TETerminInfo>(StandardGruppe());
        termin->FText = QStringLiteral("Termin %1 / Ort Ü€").arg(i);
        termin->FBeginn = EncodeDate(2027, 3, 1 + i) + (i * 3 + 8) / 24.0;
        termin->FEnde = termin->FBeginn + 1.5 / 24;
        termin->FGanztaegig = i == 2;
        termin->FEndeOffen = i == 3;
        termine.push_back(std::move(termin));
    }
    std::vector<const TETerminInfo *> zeiger;
    for (const auto &termin : termine)
        zeiger.push_back(termin.get());
    TTextExportEinstellung zwei;
    zwei.TextTeilen = true;
    zwei.EndeOffen = true;
    const QByteArray eigen = TextExportBytes(TextExportText(zeiger, zwei));
    // Tab, names line, no qualifier; Text1, Text2, begin date and time, end date and time, flags.
    Seed("text_import", Wahl(0x02, {}, {1, 2, 0, 3, 4, 0, 5, 6, 7, 8}) + eigen);
    TTextExportEinstellung eins;
    eins.BeginnZwei = false;
    eins.EndeZwei = false;
    Seed("text_import",
         Wahl(0x02, {}, {1, 0, 2, 0, 0, 3, 0, 0, 4, 0})
             + TextExportBytes(TextExportText(zeiger, eins)));
    const QByteArray post("\"Betreff\",\"Beginnt am\",\"Beginnt um\",\"Endet am\",\"Endet um\","
                          "\"Ganzt\xE4giges Ereignis\",\"Beschreibung\"\r\n"
                          "\"Arzt \"\"Dr. Wei\xDF\"\"\",\"01.03.2027\",\"10:00:00\",\"01.03.2027\","
                          "\"11:30:00\",\"Aus\",\"Zeile 1\r\nZeile 2\"\r\n");
    Seed("text_import", Wahl(0x26, {}, {1, 0, 0, 2, 3, 0, 4, 5, 6, 0}) + post);
    const QByteArray fest("Betreff     Datum      Zeit\r\n"
                          "Arzt        01.03.2027 10:00\r\n"
                          "Kino        02.03.2027 20:15\r\n");
    Seed("text_import", Wahl(0x03, {12, 23}, {1, 0, 0, 2, 3, 0, 2, 3, 0, 0}) + fest);
    // Found: CR as the other separator, a file of CRs; its records must stay its lines.
    Seed("text_import",
         QByteArray::fromBase64("wg0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0NDQ0"
                                "NDQ0NDUAAAAANEA0NDQ0NDQ3zDQo="));
}

} // namespace

// ----- places -----

#include "dialogs/data/OPV_Orte.h"

namespace {

// The program's own list as its writer makes it, one in UTF-8 with a byte-order mark, and a
// hand-made one with short lines, a name without "=", LF and CR breaks and empty lines.
void PlaceFiles()
{
    QStringList orte;
    const TOrtsDaten daten[] = {
        {QStringLiteral("Kassel"), 51, 19, 9, 29, false, 0},
        {QStringLiteral("Tromsø"), 69, 39, 18, 57, false, -1},
        {QStringLiteral("Westdorf"), 52, 0, 10, 5, true, 2},
        {QStringLiteral("München"), 48, 8, 11, 34, false, 0},
    };
    for (const TOrtsDaten &ort : daten)
        orte << OrtsZeile(ort);
    OrteSortieren(orte);
    Seed("place_file", OrteBytes(orte));
    orte << OrtsZeile({QStringLiteral("Łódź"), 51, 46, 19, 27, false, 0});
    OrteSortieren(orte);
    Seed("place_file", OrteBytes(orte));
    Seed("place_file", QByteArray("Ort=51,19|09\nOhne Gleichheitszeichen\r\n\r\nA=B=1,2|3,4W-0"
                                  "\rkurz=5\n  \nOrt=51,19|09,29X+03\n"));
    // A line that begins with the bytes of a byte-order mark, in UTF-8 and in Windows-1252 ("þÿ"):
    // saved once, it read back as another line or none.
    Seed("place_file", QByteArray("\n\xEF\xBB\xBF"));
    Seed("place_file", QByteArray("\n\xFE\xFF"));
    Seed("place_file", QByteArray(44, '\xFF') + "\n\xEF\xBB\xBF");
}

} // namespace
