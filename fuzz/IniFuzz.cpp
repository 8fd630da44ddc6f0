// Ini files and the import of options exported from the registry: the file is parsed, every
// value is read through each typed reader, and the import writes the options file.
#include "FuzzSupport.h"

#include "base/MyIniFile.h"
#include "base/Optionen.h"

#include <QFont>
#include <QList>

using namespace opv;

namespace {

void ReadEveryValue(const TMyMemIniFile &ini)
{
    for (const QString &section : ini.ReadSections()) {
        for (const QString &key : ini.ReadSection(section)) {
            ini.ReadString(section, key, {});
            ini.ReadInteger(section, key, 0);
            ini.ReadFloat(section, key, 0);
            ini.ReadBinary(section, key);
            QList<int32_t> list;
            ini.ReadListAsIntegers(section, key, list);
            uint8_t states[9];
            ini.ReadData(section, key, states, sizeof states);
        }
        QFont font;
        int32_t color = 0;
        ini.ReadFont(section, font, color, 10);
        ini.ReadSectionValues(section);
    }
}

} // namespace

void fuzz::PrepareTarget()
{
    OeffneOptionen(fuzz::Folder() + QStringLiteral("/Optionen.opt"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const QString fileName = fuzz::WriteFile(QStringLiteral("eingabe.ini"), choice.Rest);
    switch (choice.Which % 3) {
    case 0: {
        TMyMemIniFile ini(fileName);
        ReadEveryValue(ini);
        ini.FileContent();
        break;
    }
    case 1:
        fuzz::Refusable([&] {
            std::unique_ptr<TMyMemIniFile> ini = TMyMemIniFile::CreateFromWideStringFile(fileName);
            ReadEveryValue(*ini);
        });
        break;
    default:
        fuzz::Refusable([&] { ImportiereOptionen(fileName); });
    }
    return 0;
}
