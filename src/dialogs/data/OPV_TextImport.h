#pragma once
// The appointment text import without its wizard: reading a file, cutting it into lines,
// records and fields, guessing its kind, finding the columns of fixed-width text, reading German
// dates, times and flag words, and turning the records into single appointments of the import
// collection. The wizard (OPV_TextImportDlg) only collects the choices.
#include "base/DateTime.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

class QByteArray;

namespace opv {

class TTerminGruppe;

enum TI_FileKind { fk_Fix = 0, fk_Var = 1 };

// Larger files are refused: an appointment list never comes near it, and the wizard keeps the
// whole text and its lines.
inline constexpr qint64 TextImportMaxBytes = 32 * 1024 * 1024;
// A fixed-width field ends here at the latest.
inline constexpr int32_t TextImportMaxFeldLaenge = 255;

// The text of a file's bytes: a byte-order mark at the start selects UTF-8 or UTF-16 (a further
// U+FEFF after it belongs to the text); without one, valid UTF-8 is read as UTF-8 and anything
// else as Windows-1252.
QString TextImportDekodieren(const QByteArray &Bytes);
// Reads a whole file; false with a German message when it cannot be read, is too large or holds
// nothing but blanks and line breaks.
bool TextImportLesen(const QString &FileName, QString &Text, QString &Fehler);

// Lines end at CR LF, LF or CR; a break at the very end adds no line.
QStringList TextImportZeilen(QStringView Text);
// The records of delimited text: with a qualifier, a line break inside a quoted field belongs
// to the field and the record goes on; without one (a null character) the records are the
// lines. The separator tells where fields begin, the only places a quoted field can.
QStringList TextImportDatensaetze(QStringView Text, QChar Separator, QChar Qualifier);
// The fields of a delimited record. A qualifier at the start of a field opens a quoted part, the
// next single one closes it, and both are dropped; inside a quoted part a doubled qualifier
// stands for one qualifier character and the separator is text. A qualifier anywhere else is a
// character of the field, as common CSV readers take it. The text after the last separator is
// the last field.
QStringList TextImportFelder(QStringView Record, QChar Separator, QChar Qualifier);
// The fields of a fixed-width line: each break is the last column (from 1) of its field; the
// last field runs to the end of the line, at most TextImportMaxFeldLaenge characters.
QStringList TextImportFesteFelder(QStringView Line, const std::vector<int32_t> &Breaks);

// The guess made once when a file is opened.
struct TTextImportArt
{
    bool Erkannt = false;
    TI_FileKind FileKind = fk_Var;
    QChar Separator; // delimited only
};
// Fixed width when every line from the third on is as long as the second (the first may hold
// names); else the first of tab, semicolon, comma and blank that the first line holds and the
// second holds as often.
TTextImportArt TextImportArtRaten(const QStringList &Lines);
// The column breaks of fixed-width lines (without the first when it holds the names): a break
// stands before every column that holds a character after columns that hold only blanks.
// MaskLength, when asked, is the length of the longest line looked at.
std::vector<int32_t>
TextImportUmbrueche(const QStringList &Lines, bool NamesFirst, int32_t *MaskLength = nullptr);

// The field values trimmed of blanks and control characters at both ends.
QString TextImportTrimmen(QStringView Value);
// German dates ("1.3.2027", "01.03.27", "1.3." in the present year; from 1900 on) and times
// ("9:05", "19:0:00"), and both separated by blanks; a date alone is midnight. False for
// anything else, days a month does not have among them.
bool TextImportDatum(QStringView Text, TDateTime &Datum);
bool TextImportUhrzeit(QStringView Text, TDateTime &Zeit);
bool TextImportDatumUhrzeit(QStringView Text, TDateTime &Wert);
// "ja", "ein", "wahr", "1", "true", "ok", "on" in any mix of ASCII case.
bool TextImportWahr(QStringView Text);

// The field chosen for each part of an appointment, as indexes into the fields; -1 for none.
// A combined begin (or end) field takes the place of the date and time fields.
struct TTextImportQuellen
{
    int32_t Text1 = -1;
    int32_t Text2 = -1;
    int32_t Beginn = -1;
    int32_t BeginnAm = -1;
    int32_t BeginnUm = -1;
    int32_t Ende = -1;
    int32_t EndeAm = -1;
    int32_t EndeUm = -1;
    int32_t Ganztaegig = -1;
    int32_t EndeOffen = -1;
    QString Trenner = QStringLiteral(" / ");

    // A first text, a begin date (or combined begin) and an end are chosen.
    bool Vollstaendig() const;
};

// The sources preselected for the field names, compared by Unicode case folding: the names a
// mail program's calendar export uses and those of the own export.
TTextImportQuellen TextImportVorwahl(const QStringList &FieldNames);

// How the text is cut.
struct TTextImportFormat
{
    TI_FileKind FileKind = fk_Var;
    QChar Separator = QLatin1Char('\t');
    QChar Qualifier; // null: none
    bool NamesFirst = true;
    std::vector<int32_t> Breaks; // fixed width only
};

// The records of the text as the format reads them (lines for fixed width and without a
// qualifier).
QStringList TextImportRecords(QStringView Text, const TTextImportFormat &Format);
// The fields of one record by the format.
QStringList TextImportRecordFelder(QStringView Record, const TTextImportFormat &Format);
// The field names: the first record's fields with names first, else "Feld-1", "Feld-2", ... for
// as many fields as the first record has.
QStringList TextImportFeldNamen(const QStringList &Records, const TTextImportFormat &Format);

// One appointment as a record gives it; Gueltig when it has a text, a begin and an end and does
// not end before it begins (for all-day and open-ended ones by the dates).
struct TTextImportTermin
{
    bool Gueltig = false;
    QString Text;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    bool Ganztaegig = false;
    bool EndeOffen = false;
};
TTextImportTermin TextImportTermin(const QStringList &Felder, const TTextImportQuellen &Quellen);

// Clears the import collection and stages an appointment of Gruppe for every valid record
// (the names record left out) that the program-wide collection does not hold yet. Answers the
// number staged.
int32_t TextImportParsen(const QStringList &Records,
                         const TTextImportFormat &Format,
                         const TTextImportQuellen &Quellen,
                         TTerminGruppe *Gruppe);

} // namespace opv
