// The appointment text import: any bytes as the file and any choices of the wizard (kind,
// separator, qualifier, names line, column breaks, sources). Laws beyond "no crash": records
// without a qualifier are the lines; a record's fields joined by the separator give the record
// back; the fixed-width fields of a line give its beginning back; and what was parsed exports
// and imports again to the same appointments.
//
// Input: byte 0 the switches (bit 0 fixed width, bit 1 names line, bits 2-3 the qualifier:
// none, double quote, apostrophe, byte 2; bits 4-6 the separator: tab, semicolon, comma,
// blank, byte 1, none), byte 1 and 2 the other separator and qualifier, byte 3 the number of
// breaks (up to 7) followed by them, then one byte per source (0 none, n the field n - 1),
// then the file.
#include "FuzzSupport.h"

#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "dialogs/data/OPV_TextExport.h"
#include "dialogs/data/OPV_TextImport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace opv;

namespace {

struct TLeser
{
    const uint8_t *Data;
    size_t Size;
    size_t Pos = 0;
    uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
};

int32_t Quelle(uint8_t Wert)
{
    return int32_t(Wert % 24) - 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TLeser leser {data, size};
    const uint8_t schalter = leser.Byte();
    const QChar andererTrenner(char16_t(leser.Byte()));
    const QChar andererQualifier(char16_t(leser.Byte()));
    TTextImportFormat format;
    format.FileKind = (schalter & 1) ? fk_Fix : fk_Var;
    format.NamesFirst = (schalter & 2) != 0;
    static const std::array<char, 3> qualifier {0, '"', '\''};
    const int q = (schalter >> 2) & 3;
    format.Qualifier = q == 3 ? andererQualifier
                              : (qualifier[size_t(q)] ? QChar(qualifier[size_t(q)]) : QChar());
    static const std::array<char, 4> trenner {'\t', ';', ',', ' '};
    const int t = (schalter >> 4) & 7;
    format.Separator = t < 4 ? QChar(trenner[size_t(t)]) : (t == 4 ? andererTrenner : QChar());
    const int umbrueche = leser.Byte() % 8;
    for (int i = 0; i < umbrueche; ++i)
        format.Breaks.push_back(1 + leser.Byte());
    // As the fixed-width view keeps them: sorted, each once.
    std::sort(format.Breaks.begin(), format.Breaks.end());
    format.Breaks.erase(std::unique(format.Breaks.begin(), format.Breaks.end()),
                        format.Breaks.end());
    TTextImportQuellen quellen;
    for (int32_t *feld :
         {&quellen.Text1, &quellen.Text2, &quellen.Beginn, &quellen.BeginnAm, &quellen.BeginnUm,
          &quellen.Ende, &quellen.EndeAm, &quellen.EndeUm, &quellen.Ganztaegig, &quellen.EndeOffen})
        *feld = Quelle(leser.Byte());
    const QByteArray bytes = fuzz::Bytes(data + leser.Pos, size - leser.Pos);

    const QString text = TextImportDekodieren(bytes);
    const QStringList zeilen = TextImportZeilen(text);
    TextImportArtRaten(zeilen);
    int32_t maske = 0;
    TextImportUmbrueche(zeilen, format.NamesFirst, &maske);
    OPV_FUZZ_CHECK(std::all_of(zeilen.begin(), zeilen.end(), [&](const QString &z) {
        return z.size() <= maske || format.NamesFirst;
    }));

    const QStringList records = TextImportRecords(text, format);
    if (format.FileKind == fk_Fix || format.Qualifier.isNull())
        OPV_FUZZ_CHECK(records == zeilen);
    for (const QString &record : records) {
        const QStringList felder = TextImportRecordFelder(record, format);
        if (format.FileKind == fk_Var && format.Qualifier.isNull() && !format.Separator.isNull())
            OPV_FUZZ_CHECK(felder.join(format.Separator) == record);
        if (format.FileKind == fk_Fix) {
            const qsizetype ende
                = (format.Breaks.empty() ? 0 : format.Breaks.back()) + TextImportMaxFeldLaenge;
            OPV_FUZZ_CHECK(felder.join(QString()) == record.left(ende));
        }
        TextImportTermin(felder, quellen);
    }
    const QStringList namen = TextImportFeldNamen(records, format);
    TextImportVorwahl(namen);
    for (const QString &feld : namen) {
        TDateTime wert = 0;
        TextImportDatumUhrzeit(feld, wert);
        TextImportWahr(feld);
    }

    // What was parsed goes out with every column and comes back the same.
    TextImportParsen(records, format, quellen, StandardGruppe());
    std::vector<const TETerminInfo *> termine;
    for (int32_t i = 0; i < ETermineImport().Count(); ++i)
        termine.push_back(ETermineImport().GetInfo(i));
    TTextExportEinstellung einstellung;
    einstellung.EndeOffen = true;
    const QString ausgabe = TextExportText(termine, einstellung);
    OPV_FUZZ_CHECK(TextImportDekodieren(TextExportBytes(ausgabe)) == ausgabe);
    std::vector<TTextImportTermin> erwartet;
    for (const TETerminInfo *termin : termine)
        erwartet.push_back({true, termin->FText, termin->FBeginn, termin->FEnde,
                            termin->FGanztaegig, termin->FEndeOffen});
    TTextImportFormat eigen;
    const QStringList eigeneRecords = TextImportRecords(ausgabe, eigen);
    const TTextImportQuellen eigeneQuellen
        = TextImportVorwahl(TextImportFeldNamen(eigeneRecords, eigen));
    for (size_t i = 0; i < erwartet.size(); ++i) {
        const TTextImportTermin wieder = TextImportTermin(
            TextImportRecordFelder(eigeneRecords[qsizetype(i) + 1], eigen), eigeneQuellen);
        // Texts lose their breaks, tabs and outer blanks; times their parts of a second.
        OPV_FUZZ_CHECK(wieder.Ganztaegig == erwartet[i].Ganztaegig);
        OPV_FUZZ_CHECK(wieder.EndeOffen == erwartet[i].EndeOffen);
        OPV_FUZZ_CHECK(std::fabs(wieder.Beginn - erwartet[i].Beginn) * MSecsPerDay < 1000.5);
        OPV_FUZZ_CHECK(std::fabs(wieder.Ende - erwartet[i].Ende) * MSecsPerDay < 1000.5);
    }
    ETermineImport().Clear();
    return 0;
}
