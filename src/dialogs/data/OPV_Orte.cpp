/*
 * Converts the place list between file bytes, sorted text lines and TOrtsDaten values. Reading
 * goes from OrteLesen through OrteZeilen to OrteSortieren, so a caller receives lines already in
 * the order that OrteEinfuegeStelle relies on. A place stays one line of text until LiesOrtsZeile
 * takes it apart by fixed offsets from the first "="; OrtsZeile builds the same layout. The
 * functions share no state, and OrteDateiBereitstellen has to run before reading if a first list
 * is to be copied in.
 */
#include "dialogs/data/OPV_Orte.h"

#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "dialogs/data/OPV_TextExport.h"
#include "dialogs/data/OPV_TextImport.h"

#include <QFile>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace opv {

namespace {

// Two digits with a leading zero; the fields have room for no more.
QString Zwei(int32_t Wert)
{
    // The clamp keeps the field two characters wide, as LiesOrtsZeile finds the later fields by
    // offset: 7 gives "07", 120 gives "99".
    return QStringLiteral("%1").arg(std::clamp(Wert, 0, 99), 2, 10, QLatin1Char('0'));
}

// The number in the field of up to two characters from Von; 0 when the line ends before it or
// the field holds anything but digits.
int32_t Feld(QStringView Zeile, qsizetype Von)
{
    if (Von < 0 || Von >= Zeile.size())
        return 0;
    // mid stops at the end of the line, so a single last digit still counts: "5" reads as 5, while
    // "5," reads as 0.
    const QStringView feld = Zeile.mid(Von, 2);
    int32_t wert = 0;
    for (const QChar c : feld) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        wert = wert * 10 + (c.unicode() - '0');
    }
    return wert;
}

QChar Zeichen(QStringView Zeile, qsizetype An)
{
    return An >= 0 && An < Zeile.size() ? Zeile[An] : QChar();
}

// The key lines sort by: letters without their accents and case ("Ö" beside "O", "ß" as
// "ss"), so a list grown by hand reads as a user expects; ties go by the text itself.
std::u16string SortSchluessel(QStringView Zeile)
{
    // The size fits one key character per letter; only "ß" lengthens it, by the insert below, so n
    // ends at the key's length. "Öl" gives "ol" and "Maß" gives "mass".
    std::u16string schluessel(size_t(Zeile.size()), u'\0');
    size_t n = 0;
    for (const QChar c : Zeile) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            schluessel[n++] = u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u;
        } else if (u == 0xDF) {
            schluessel[n++] = u's';
            schluessel.insert(n++, 1, u's');
        } else if (c.decompositionTag() == QChar::Canonical) {
            // The decomposition of "Ö" is "O" followed by the mark, so its first character gives
            // the "o" of the key.
            schluessel[n++] = c.decomposition().at(0).toCaseFolded().unicode();
        } else {
            schluessel[n++] = c.toCaseFolded().unicode();
        }
    }
    return schluessel;
}

// OrteSortieren compares in the same two steps; if they differed, the binary search in
// OrteEinfuegeStelle would run on lines in another order.
int Vergleiche(const QString &A, const QString &B)
{
    const int c = SortSchluessel(A).compare(SortSchluessel(B));
    return c != 0 ? c : A.compare(B);
}

} // namespace

QString OrtsZeile(const TOrtsDaten &Ort)
{
    QString zeile = Ort.Name;
    zeile += QLatin1Char('=') + Zwei(Ort.BreiteG) + QLatin1Char(',') + Zwei(Ort.BreiteM)
        + QLatin1Char('|') + Zwei(Ort.LaengeG) + QLatin1Char(',') + Zwei(Ort.LaengeM);
    zeile += Ort.West ? QChar(u'W') : QChar(u'Ö');
    zeile += Ort.Stunden < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // The sign is already written, so the hours go in without it: -2 becomes "-02", whereas Zwei
    // would clamp a negative number to 0.
    zeile += Zwei(Ort.Stunden < 0 ? -Ort.Stunden : Ort.Stunden);
    return zeile;
}

QStringView OrtsName(QStringView Zeile)
{
    const qsizetype p = Zeile.indexOf(QLatin1Char('='));
    return p < 0 ? Zeile : Zeile.left(p);
}

TOrtsDaten LiesOrtsZeile(QStringView Zeile)
{
    TOrtsDaten ort;
    const qsizetype p = Zeile.indexOf(QLatin1Char('='));
    ort.Name = (p < 0 ? Zeile : Zeile.left(p)).toString();
    if (p < 0)
        return ort;
    // With "Kassel=51,19|09,29Ö+00" p is 6: the fields start at 7, 10, 13 and 16, the side stands
    // at 18, the sign at 19 and the hours at 20.
    ort.BreiteG = Feld(Zeile, p + 1);
    ort.BreiteM = Feld(Zeile, p + 4);
    ort.LaengeG = Feld(Zeile, p + 7);
    ort.LaengeM = Feld(Zeile, p + 10);
    ort.West = Zeichen(Zeile, p + 12) == QLatin1Char('W');
    const int32_t stunden = Feld(Zeile, p + 14);
    ort.Stunden = Zeichen(Zeile, p + 13) == QLatin1Char('-') ? -stunden : stunden;
    return ort;
}

TOrtslage OrtslageAus(const TOrtsDaten &Ort)
{
    TOrtslage lage;
    lage.FName = Ort.Name;
    lage.FBreite = Ort.BreiteG + Ort.BreiteM / 60.0;
    const double laenge = Ort.LaengeG + Ort.LaengeM / 60.0;
    // East turns negative: 09,29 east is 9 + 29/60, about 9.483, and gives -9.483.
    lage.FLaenge = Ort.West ? laenge : -laenge;
    lage.FOffset = Ort.Stunden;
    return lage;
}

QStringList OrteZeilen(const QByteArray &Bytes)
{
    QStringList zeilen = TextImportZeilen(TextImportDekodieren(Bytes));
    zeilen.removeIf([](const QString &Zeile) {
        // all_of also holds for a line without characters, so empty lines go out together with
        // those made of blanks.
        return std::all_of(Zeile.cbegin(), Zeile.cend(), [](QChar c) { return c.isSpace(); });
    });
    return zeilen;
}

void OrteSortieren(QStringList &Zeilen)
{
    // One key per line rather than two per comparison; the order is sorted, not the keys.
    std::vector<std::u16string> schluessel;
    schluessel.reserve(size_t(Zeilen.size()));
    for (const QString &zeile : std::as_const(Zeilen))
        schluessel.push_back(SortSchluessel(zeile));
    std::vector<qsizetype> folge(size_t(Zeilen.size()));
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = qsizetype(i);
    // Equal keys fall back to the lines themselves, so only identical lines tie and the unstable
    // sort makes no visible difference.
    std::sort(folge.begin(), folge.end(), [&](qsizetype A, qsizetype B) {
        const int c = schluessel[size_t(A)].compare(schluessel[size_t(B)]);
        return c != 0 ? c < 0 : Zeilen[A].compare(Zeilen[B]) < 0;
    });
    QStringList sortiert;
    sortiert.reserve(Zeilen.size());
    for (const qsizetype i : folge)
        sortiert.append(Zeilen[i]);
    Zeilen = std::move(sortiert);
}

qsizetype OrteEinfuegeStelle(const QStringList &Zeilen, const QString &Zeile)
{
    // The lines have to be sorted already. upper_bound puts a line behind its equals, and at the
    // end when nothing is greater.
    return std::upper_bound(Zeilen.cbegin(), Zeilen.cend(), Zeile,
                            [](const QString &A, const QString &B) { return Vergleiche(A, B) < 0; })
        - Zeilen.cbegin();
}

QByteArray OrteBytes(const QStringList &Zeilen)
{
    QString text;
    for (const QString &zeile : Zeilen)
        text += zeile + QStringLiteral("\r\n");
    return TextExportBytes(text);
}

QString OrteDateiPfad()
{
    return Optionen().RootPath + QLatin1String(OrteDateiName);
}

void OrteDateiBereitstellen()
{
    const QString pfad = OrteDateiPfad();
    const QString gemeinsam = SharedFolder() + QLatin1String(OrteDateiName);
    // A list already in the data folder is not overwritten. A failed copy is not reported here;
    // the caller notices it by the file still being absent.
    if (!QFile::exists(pfad) && QFile::exists(gemeinsam))
        QFile::copy(gemeinsam, pfad);
}

bool OrteLesen(const QString &Datei, QStringList &Zeilen, QString &Fehler)
{
    QFile file(Datei);
    if (!file.open(QIODevice::ReadOnly)) {
        Fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden!").arg(Datei);
        return false;
    }
    // One byte beyond the limit tells a file that is too large, whatever its size claims.
    const QByteArray bytes = file.read(OrteMaxBytes + 1);
    // A read that fails midway may still return bytes, so the error is checked before they count
    // as the list.
    if (file.error() != QFileDevice::NoError) {
        Fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden!").arg(Datei);
        return false;
    }
    if (bytes.size() > OrteMaxBytes) {
        Fehler = QStringLiteral("Die Datei \"%1\" ist größer als 1 MB und wird nicht gelesen!")
                     .arg(Datei);
        return false;
    }
    // Zeilen changes only here, after the checks; a failed read leaves the caller's lines as they
    // were.
    Zeilen = OrteZeilen(bytes);
    OrteSortieren(Zeilen);
    return true;
}

bool OrteSchreiben(const QString &Datei, const QStringList &Zeilen, QString &Fehler)
{
    return TextExportSchreiben(Datei, OrteBytes(Zeilen), Fehler);
}

} // namespace opv
