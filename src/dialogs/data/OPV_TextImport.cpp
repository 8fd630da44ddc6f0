#include "dialogs/data/OPV_TextImport.h"

#include "base/AnsiCodec.h"
#include "base/Clock.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/DateTimeEdit.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace opv {

namespace {

// Reads delimited text as common CSV readers do: a qualifier opens a quoted part only where a
// field begins; inside it a doubled qualifier stands for one qualifier character and the next
// single one closes it, the field going on as plain text. Anywhere else the qualifier is a
// character of the text: a stray one (24" for inches) opens nothing that could run on to the end
// of the file. A null separator or qualifier never matches.
class TFeldLeser
{
public:
    enum TZeichen {
        zText, // a character of the field
        zQualifier, // opens or closes a quoted part; dropped
        zDoppelt, // a doubled qualifier inside a quoted part: one qualifier character
        zTrenner, // ends the field
        zUmbruch // CR or LF outside a quoted part; only when breaks end records
    };

    TFeldLeser(QChar Separator, QChar Qualifier, bool UmbruchEndet)
        : FSeparator(Separator)
        , FQualifier(Qualifier)
        , FUmbruchEndet(UmbruchEndet)
    {
    }

    // What the character at Pos is; a doubled qualifier moves Pos onto its second character.
    TZeichen Lies(QStringView Text, qsizetype &Pos)
    {
        const QChar c = Text[Pos];
        const bool qualifier = !FQualifier.isNull() && c == FQualifier;
        if (FQuoted) {
            if (!qualifier)
                return zText;
            if (Pos + 1 < Text.size() && Text[Pos + 1] == FQualifier) {
                ++Pos;
                return zDoppelt;
            }
            FQuoted = false;
            return zQualifier;
        }
        // A break ends the record even where a break character was chosen as the separator
        // (pasted into "Anderes:"): records stay lines, and within a line it separates nothing.
        if (FUmbruchEndet && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) {
            FFeldAnfang = true;
            return zUmbruch;
        }
        if (!FSeparator.isNull() && c == FSeparator) {
            FFeldAnfang = true;
            return zTrenner;
        }
        const bool oeffnet = qualifier && FFeldAnfang;
        FFeldAnfang = false;
        if (!oeffnet)
            return zText;
        FQuoted = true;
        return zQualifier;
    }

private:
    QChar FSeparator;
    QChar FQualifier;
    bool FUmbruchEndet;
    bool FQuoted = false;
    bool FFeldAnfang = true;
};

// Cuts Text at line breaks outside quoted parts; a break at the very end adds nothing.
QStringList SchneideAmUmbruch(QStringView Text, QChar Separator, QChar Qualifier)
{
    QStringList result;
    TFeldLeser leser(Separator, Qualifier, true);
    const qsizetype length = Text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (leser.Lies(Text, i) != TFeldLeser::zUmbruch)
            continue;
        result.append(Text.mid(start, i - start).toString());
        // CR LF is one break.
        if (Text[i] == QLatin1Char('\r') && i + 1 < length && Text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < length)
        result.append(Text.mid(start).toString());
    return result;
}

bool IstLeerOderSteuer(QChar c)
{
    return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

// Reads decimal digits at Pos (at most MaxDigits); false when there is none.
bool LeseZiffern(
    QStringView Text, qsizetype &Pos, int32_t MaxDigits, int32_t &Wert, int32_t &Anzahl)
{
    Wert = 0;
    Anzahl = 0;
    while (Pos < Text.size() && Anzahl < MaxDigits && Text[Pos] >= QLatin1Char('0')
           && Text[Pos] <= QLatin1Char('9')) {
        Wert = Wert * 10 + (Text[Pos].unicode() - '0');
        ++Anzahl;
        ++Pos;
    }
    return Anzahl > 0;
}

bool IstZeichen(QStringView Text, qsizetype Pos, char Zeichen)
{
    return Pos < Text.size() && Text[Pos] == QLatin1Char(Zeichen);
}

int32_t FeldIndex(const QStringList &Namen, std::initializer_list<const char *> Kandidaten)
{
    for (const char *kandidat : Kandidaten) {
        const QString name = QString::fromUtf8(kandidat);
        for (qsizetype i = 0; i < Namen.size(); ++i)
            if (QString::compare(Namen[i], name, Qt::CaseInsensitive) == 0)
                return int32_t(i);
    }
    return -1;
}

QString FeldWert(const QStringList &Felder, int32_t Index)
{
    return Index >= 0 && Index < Felder.size() ? TextImportTrimmen(Felder[Index]) : QString();
}

// Date (and time) of a begin or end: the combined field, or the date field plus the time
// field. An unreadable time counts as midnight; an unreadable date makes the whole unreadable.
bool LeseZeitpunkt(
    const QStringList &Felder, int32_t Kombiniert, int32_t Datum, int32_t Uhrzeit, TDateTime &Wert)
{
    Wert = 0;
    if (Kombiniert >= 0)
        return TextImportDatumUhrzeit(FeldWert(Felder, Kombiniert), Wert);
    if (Datum < 0 || !TextImportDatum(FeldWert(Felder, Datum), Wert))
        return false;
    TDateTime zeit = 0;
    if (Uhrzeit >= 0 && TextImportUhrzeit(FeldWert(Felder, Uhrzeit), zeit))
        Wert += zeit;
    return true;
}

} // namespace

namespace {

// A UTF-16 file may hold halves of surrogate pairs alone; they stand for no character and no
// writer could put them back, so they read as the replacement character.
QString OhneHalbePaare(QString Text)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c.isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            Text[i] = QChar::ReplacementCharacter;
    }
    return Text;
}

} // namespace

QString TextImportDekodieren(const QByteArray &Bytes)
{
    const auto beginntMit = [&](std::initializer_list<uint8_t> marke) {
        if (Bytes.size() < qsizetype(marke.size()))
            return false;
        qsizetype i = 0;
        for (uint8_t b : marke)
            if (uint8_t(Bytes[i++]) != b)
                return false;
        return true;
    };
    // Only the file's first mark is one: a U+FEFF after it is a character of the text.
    constexpr auto nachDerMarke = QStringConverter::Flag::ConvertInitialBom;
    if (beginntMit({0xEF, 0xBB, 0xBF})) {
        QStringDecoder decoder(QStringConverter::Utf8, nachDerMarke);
        return decoder(QByteArrayView(Bytes).sliced(3));
    }
    if (beginntMit({0xFF, 0xFE})) {
        QStringDecoder decoder(QStringConverter::Utf16LE, nachDerMarke);
        return OhneHalbePaare(decoder(QByteArrayView(Bytes).sliced(2)));
    }
    if (beginntMit({0xFE, 0xFF})) {
        QStringDecoder decoder(QStringConverter::Utf16BE, nachDerMarke);
        return OhneHalbePaare(decoder(QByteArrayView(Bytes).sliced(2)));
    }
    if (IsSevenBit(Bytes.constData(), Bytes.size()))
        return QString::fromLatin1(Bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(Bytes);
    if (!utf8.hasError())
        return text;
    return AnsiToString(Bytes);
}

bool TextImportLesen(const QString &FileName, QString &Text, QString &Fehler)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden!").arg(FileName);
        return false;
    }
    // One byte beyond the limit tells a file that is too large, whatever its size claims.
    const QByteArray bytes = file.read(TextImportMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        Fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden!").arg(FileName);
        return false;
    }
    if (bytes.size() > TextImportMaxBytes) {
        Fehler = QStringLiteral("Die Datei \"%1\" ist größer als 32 MB und kann nicht "
                                "importiert werden!")
                     .arg(FileName);
        return false;
    }
    Text = TextImportDekodieren(bytes);
    // Nothing but blanks and line breaks gives no line to choose a format by.
    if (std::all_of(Text.cbegin(), Text.cend(), [](QChar c) { return c.isSpace(); })) {
        Fehler = QStringLiteral("Die Datei ist leer.");
        return false;
    }
    return true;
}

QStringList TextImportZeilen(QStringView Text)
{
    return SchneideAmUmbruch(Text, QChar(), QChar());
}

QStringList TextImportDatensaetze(QStringView Text, QChar Separator, QChar Qualifier)
{
    return SchneideAmUmbruch(Text, Separator, Qualifier);
}

QStringList TextImportFelder(QStringView Record, QChar Separator, QChar Qualifier)
{
    QStringList felder;
    QString feld;
    TFeldLeser leser(Separator, Qualifier, false);
    // Runs of plain characters go in whole: the start of the run not taken yet.
    qsizetype lauf = 0;
    const qsizetype length = Record.size();
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype pos = i;
        switch (leser.Lies(Record, i)) {
        case TFeldLeser::zText:
        case TFeldLeser::zUmbruch:
            break;
        case TFeldLeser::zDoppelt: // the first of the two stays, the second goes
            feld += Record.mid(lauf, pos + 1 - lauf);
            lauf = i + 1;
            break;
        case TFeldLeser::zQualifier:
            feld += Record.mid(lauf, pos - lauf);
            lauf = pos + 1;
            break;
        case TFeldLeser::zTrenner:
            feld += Record.mid(lauf, pos - lauf);
            felder.append(std::move(feld));
            feld = QString();
            lauf = pos + 1;
            break;
        }
    }
    feld += Record.mid(lauf);
    felder.append(std::move(feld));
    return felder;
}

QStringList TextImportFesteFelder(QStringView Line, const std::vector<int32_t> &Breaks)
{
    QStringList felder;
    const qsizetype length = Line.size();
    qsizetype start = 0;
    for (size_t i = 0; i <= Breaks.size(); ++i) {
        const qsizetype ende = i < Breaks.size()
            ? qsizetype(Breaks[i])
            : std::min(length, start + TextImportMaxFeldLaenge);
        if (start >= length || ende <= start)
            felder.append(QString());
        else
            felder.append(Line.mid(start, std::min(ende, length) - start).toString());
        start = std::max(start, ende);
    }
    return felder;
}

TTextImportArt TextImportArtRaten(const QStringList &Lines)
{
    TTextImportArt art;
    if (Lines.size() > 2) {
        const qsizetype laenge = Lines[1].size();
        const bool gleich = std::all_of(Lines.begin() + 2, Lines.end(),
                                        [laenge](const QString &l) { return l.size() == laenge; });
        if (gleich) {
            art.Erkannt = true;
            art.FileKind = fk_Fix;
            return art;
        }
    }
    if (Lines.size() > 1) {
        for (const char c : {'\t', ';', ',', ' '}) {
            const qsizetype anzahl = Lines[0].count(QLatin1Char(c));
            if (anzahl > 0 && Lines[1].count(QLatin1Char(c)) == anzahl) {
                art.Erkannt = true;
                art.FileKind = fk_Var;
                art.Separator = QLatin1Char(c);
                return art;
            }
        }
    }
    return art;
}

std::vector<int32_t>
TextImportUmbrueche(const QStringList &Lines, bool NamesFirst, int32_t *MaskLength)
{
    std::vector<bool> maske;
    for (qsizetype z = NamesFirst ? 1 : 0; z < Lines.size(); ++z) {
        const QString &zeile = Lines[z];
        if (size_t(zeile.size()) > maske.size())
            maske.resize(size_t(zeile.size()), false);
        for (qsizetype i = 0; i < zeile.size(); ++i)
            if (zeile[i] != QLatin1Char(' '))
                maske[size_t(i)] = true;
    }
    if (MaskLength)
        *MaskLength = int32_t(maske.size());
    std::vector<int32_t> umbrueche;
    // Positions counted from 1: a filled position p after an empty one puts a break at p - 1.
    for (size_t p = 2; p <= maske.size(); ++p)
        if (maske[p - 1] && !maske[p - 2])
            umbrueche.push_back(int32_t(p - 1));
    return umbrueche;
}

QString TextImportTrimmen(QStringView Value)
{
    qsizetype anfang = 0;
    qsizetype ende = Value.size();
    while (anfang < ende && IstLeerOderSteuer(Value[anfang]))
        ++anfang;
    while (ende > anfang && IstLeerOderSteuer(Value[ende - 1]))
        --ende;
    return Value.mid(anfang, ende - anfang).toString();
}

bool TextImportDatum(QStringView Text, TDateTime &Datum)
{
    qsizetype pos = 0;
    int32_t tag = 0;
    int32_t monat = 0;
    int32_t jahr = 0;
    int32_t ziffern = 0;
    if (!LeseZiffern(Text, pos, 2, tag, ziffern) || !IstZeichen(Text, pos++, '.')
        || !LeseZiffern(Text, pos, 2, monat, ziffern))
        return false;
    if (pos == Text.size() || (IstZeichen(Text, pos, '.') && pos + 1 == Text.size())) {
        // Day and month alone: the present year.
        jahr = TClock::Today().year();
    } else {
        if (!IstZeichen(Text, pos++, '.') || !LeseZiffern(Text, pos, 4, jahr, ziffern)
            || pos != Text.size())
            return false;
        if (ziffern <= 2)
            jahr = ExpandTwoDigitYear(jahr, TClock::Today().year());
    }
    // The program's instants count days from 30 December 1899 and run their fraction backwards
    // before it: appointments begin with 1900.
    const QDate date(jahr, monat, tag);
    if (jahr < 1900 || !date.isValid())
        return false;
    Datum = DateToDateTime(date);
    return true;
}

bool TextImportUhrzeit(QStringView Text, TDateTime &Zeit)
{
    qsizetype pos = 0;
    int32_t stunde = 0;
    int32_t minute = 0;
    int32_t sekunde = 0;
    int32_t ziffern = 0;
    if (!LeseZiffern(Text, pos, 2, stunde, ziffern) || !IstZeichen(Text, pos++, ':')
        || !LeseZiffern(Text, pos, 2, minute, ziffern))
        return false;
    if (IstZeichen(Text, pos, ':')) {
        ++pos;
        if (!LeseZiffern(Text, pos, 2, sekunde, ziffern))
            return false;
    }
    if (pos != Text.size() || stunde > 23 || minute > 59 || sekunde > 59)
        return false;
    Zeit = (stunde * 3600000.0 + minute * 60000.0 + sekunde * 1000.0) / MSecsPerDay;
    return true;
}

bool TextImportDatumUhrzeit(QStringView Text, TDateTime &Wert)
{
    qsizetype leer = 0;
    while (leer < Text.size() && Text[leer] != QLatin1Char(' ') && Text[leer] != QLatin1Char('\t'))
        ++leer;
    TDateTime datum = 0;
    if (!TextImportDatum(Text.left(leer), datum))
        return false;
    qsizetype zeitAnfang = leer;
    while (zeitAnfang < Text.size()
           && (Text[zeitAnfang] == QLatin1Char(' ') || Text[zeitAnfang] == QLatin1Char('\t')))
        ++zeitAnfang;
    TDateTime zeit = 0;
    if (zeitAnfang < Text.size() && !TextImportUhrzeit(Text.mid(zeitAnfang), zeit))
        return false;
    Wert = datum + zeit;
    return true;
}

bool TextImportWahr(QStringView Text)
{
    static const std::array<const char *, 7> woerter {"ja", "ein", "wahr", "1", "true", "ok", "on"};
    for (const char *wort : woerter) {
        const qsizetype laenge = qsizetype(std::strlen(wort));
        if (Text.size() != laenge)
            continue;
        bool gleich = true;
        for (qsizetype i = 0; i < laenge && gleich; ++i) {
            char16_t c = Text[i].unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
            gleich = c == char16_t(wort[i]);
        }
        if (gleich)
            return true;
    }
    return false;
}

bool TTextImportQuellen::Vollstaendig() const
{
    return Text1 >= 0 && (Beginn >= 0 || BeginnAm >= 0) && (Ende >= 0 || EndeAm >= 0);
}

TTextImportQuellen TextImportVorwahl(const QStringList &FieldNames)
{
    TTextImportQuellen q;
    q.Text1 = FeldIndex(FieldNames, {"Betreff", "Text", "Text1"});
    q.Text2 = FeldIndex(FieldNames, {"Text2"});
    q.BeginnAm = FeldIndex(FieldNames, {"Beginnt am"});
    q.BeginnUm = FeldIndex(FieldNames, {"Beginnt um"});
    if (q.BeginnAm < 0 && q.BeginnUm < 0)
        q.Beginn = FeldIndex(FieldNames, {"Beginn"});
    q.EndeAm = FeldIndex(FieldNames, {"Endet am"});
    q.EndeUm = FeldIndex(FieldNames, {"Endet um"});
    if (q.EndeAm < 0 && q.EndeUm < 0)
        q.Ende = FeldIndex(FieldNames, {"Ende"});
    q.Ganztaegig = FeldIndex(FieldNames, {"Ganztägiges Ereignis", "Ganztägig"});
    q.EndeOffen = FeldIndex(FieldNames, {"Ende offen"});
    return q;
}

QStringList TextImportRecords(QStringView Text, const TTextImportFormat &Format)
{
    if (Format.FileKind != fk_Var)
        return TextImportZeilen(Text);
    return TextImportDatensaetze(Text, Format.Separator, Format.Qualifier);
}

QStringList TextImportRecordFelder(QStringView Record, const TTextImportFormat &Format)
{
    if (Format.FileKind == fk_Fix)
        return TextImportFesteFelder(Record, Format.Breaks);
    return TextImportFelder(Record, Format.Separator, Format.Qualifier);
}

QStringList TextImportFeldNamen(const QStringList &Records, const TTextImportFormat &Format)
{
    QStringList namen;
    if (Records.isEmpty())
        return namen;
    const QStringList erste = TextImportRecordFelder(Records.first(), Format);
    for (qsizetype i = 0; i < erste.size(); ++i)
        namen.append(Format.NamesFirst ? TextImportTrimmen(erste[i])
                                       : QStringLiteral("Feld-%1").arg(i + 1));
    return namen;
}

TTextImportTermin TextImportTermin(const QStringList &Felder, const TTextImportQuellen &Quellen)
{
    TTextImportTermin termin;
    termin.Text = FeldWert(Felder, Quellen.Text1);
    const QString zweiter = FeldWert(Felder, Quellen.Text2);
    if (!zweiter.isEmpty())
        termin.Text += Quellen.Trenner + zweiter;
    const bool beginn
        = LeseZeitpunkt(Felder, Quellen.Beginn, Quellen.BeginnAm, Quellen.BeginnUm, termin.Beginn);
    const bool ende
        = LeseZeitpunkt(Felder, Quellen.Ende, Quellen.EndeAm, Quellen.EndeUm, termin.Ende);
    termin.Ganztaegig = TextImportWahr(FeldWert(Felder, Quellen.Ganztaegig));
    termin.EndeOffen = TextImportWahr(FeldWert(Felder, Quellen.EndeOffen));
    // The managing dialog's own rules: no end date before the begin date, and a timed
    // appointment without an open end does not end before it begins.
    const bool zeitenPassen = std::floor(termin.Ende) >= std::floor(termin.Beginn)
        && (termin.Ganztaegig || termin.EndeOffen || termin.Ende >= termin.Beginn);
    termin.Gueltig = !termin.Text.isEmpty() && beginn && ende && zeitenPassen;
    return termin;
}

int32_t TextImportParsen(const QStringList &Records,
                         const TTextImportFormat &Format,
                         const TTextImportQuellen &Quellen,
                         TTerminGruppe *Gruppe)
{
    ETermineImport().Clear();
    int32_t anzahl = 0;
    for (qsizetype i = Format.NamesFirst ? 1 : 0; i < Records.size(); ++i) {
        const TTextImportTermin termin
            = TextImportTermin(TextImportRecordFelder(Records[i], Format), Quellen);
        if (termin.Gueltig
            && NeuerETermin(Gruppe, termin.Text, termin.Ganztaegig, termin.EndeOffen, termin.Beginn,
                            termin.Ende))
            ++anzahl;
    }
    return anzahl;
}

} // namespace opv
