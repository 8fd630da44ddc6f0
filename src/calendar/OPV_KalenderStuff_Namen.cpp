// The month and weekday names of every language, the roman numerals and the language lists.
#include "calendar/OPV_KalenderStuff.h"

#include "base/SortList.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace opv {

namespace {

// One language of the table. MonatSprachen, TagSprachen and the name lookups test only the first
// pointer of an array to learn whether the language has such names, so an array must be either
// completely filled or completely null. The texts are UTF-8 literals and are decoded wherever they
// are read.
struct TSprachZeile
{
    // Language index, 2..42, as stored in TSprachenInfo and in the language sets. It must equal
    // the row's position plus 2, because Zeile finds rows by position while the sets are built
    // from this field.
    int Index;
    // The language's own name as the user sees it in the lists; SprachenListe sorts by it, so the
    // table order has no effect there.
    const char *Name;
    // Monday to Sunday; null when the language has no weekday names.
    std::array<const char *, 7> Tage;
    // January to December; null when the language has no month names.
    std::array<const char *, 12> Monate;
};

// The empty braces set all seven pointers to null, which is the mark for "no weekday names".
constexpr std::array<const char *, 7> KeineTage {};
// Same mark for the months: twelve null pointers.
constexpr std::array<const char *, 12> KeineMonate {};
constexpr std::array<const char *, 12> DeutscheMonate {
    "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The table is a static inside the function, so it is built at the first call and can be used even
// while other static objects are being initialised. Callers get a reference that stays valid, and
// rows are never changed.
const std::array<TSprachZeile, 41> &SprachTabelle()
{
    // 41 rows cover the indices 2..42 (42 - 2 + 1). A new language goes at the end, and the array
    // size here and in the return type must grow together with SpracheLetzte. Inserting a row in
    // the middle would shift every later language away from its index.
    static const std::array<TSprachZeile, 41> table {{
        {2,
         "Deutsch",
         {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
         DeutscheMonate},
        {3,
         "Englisch",
         {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
         {"January", "February", "March", "April", "May", "June", "July", "August", "September",
          "October", "November", "December"}},
        {4,
         "Französisch",
         {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"},
         {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre",
          "Octobre", "Novembre", "Décembre"}},
        {5,
         "Italienisch",
         {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"},
         {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
          "Settembre", "Ottobre", "Novembre", "Dicembre"}},
        {6,
         "Spanisch",
         {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"},
         {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
          "Octubre", "Noviembre", "Diciembre"}},
        {7,
         "Portugisisch",
         {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira", "Sábado",
          "Domingo"},
         {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
          "Outubro", "Novembro", "Dezembro"}},
        {8,
         "Holändisch",
         {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"},
         {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus", "September",
          "Oktober", "November", "December"}},
        {9,
         "Dänisch",
         {"Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag", "Søndag"},
         {"Januar", "Februar", "Marts", "April", "Maj", "Juni", "Juli", "August", "September",
          "Oktober", "November", "December"}},
        {10,
         "Schwedisch",
         {"Måndag", "Tisdag", "Onsdag", "Torsdag", "Fredag", "Lördag", "Söndag"},
         {"Januari", "Februari", "Mars", "April", "Maj", "Juni", "Juli", "Augusti", "September",
          "Oktober", "November", "December"}},
        {11,
         "Norwegisch",
         {"Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag", "Søndag"},
         {"Januar", "Februar", "Mars", "April", "Mai", "Juni", "Juli", "August", "September",
          "Oktober", "November", "Desember"}},
        {12,
         "Finnisch",
         {"Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai", "Lauantai", "Sunnuntai"},
         {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kesäkuu", "Heinäkuu",
          "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"}},
        {13,
         "Polnisch",
         {"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"},
         {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
          "Wrzesień", "Październik", "Listopad", "Grudzień"}},
        {14,
         "Türkisch",
         {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"},
         {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül",
          "Ekim", "Kasım", "Aralık"}},
        {15,
         "Lateinisch",
         {"Lunae", "Martis", "Mercurii", "Jovis", "Veneris", "Saturni", "Solis"},
         {"Ianuarius", "Februarius", "Martius", "Aprilis", "Maius", "Iunius", "Iulius", "Augustus",
          "September", "October", "November", "December"}},
        {16,
         "Germanisch",
         {"Mânetac", "Ziestac", "Mittawehha", "Donarestac", "Frîatac", "Sambaztac", "Sunnûntac"},
         {"Hartung", "Hornung", "Lenzing", "Ostermond", "Wonnemond", "Brachmond", "Heuert",
          "Ernting", "Scheiding", "Gilbhard", "Nebelung", "Christmond"}},
        {17,
         "Esperanto",
         {"Lundo", "Mardo", "Merkredo", "Ĵaŭdo", "Vendredo", "Sabato", "Dimanĉo"},
         {"Januaro", "Februaro", "Marto", "Aprilo", "Majo", "Junio", "Julio", "Aŭgusto",
          "Septembro", "Oktobro", "Novembro", "Decembro"}},
        {18,
         "Estnisch",
         {"Esmaspäev", "Teisipäev", "Kolmapäev", "Neljapäev", "Reede", "Laupäev", "Pühapäev"},
         {"Jaanuar", "Veebruar", "Märts", "Aprill", "Mai", "Juuni", "Juuli", "August", "September",
          "Oktoober", "November", "Detsember"}},
        {19,
         "Irisch",
         {"Dé Luain", "Dé Máirt", "Dé Céadaoin", "Déardaoin", "Dé hAoine", "Dé Sathairn",
          "Dé Domhnaigh"},
         {"Eanáir", "Feabhra", "Márta", "Aibreán", "Bealtaine", "Meitheamh", "Iúil", "Lúnasa",
          "Meán Fómhair", "Deireadh Fómhair", "Samhain", "Nollaig"}},
        {20,
         "Isländisch",
         {"Mánudagur", "Þriðjudagur", "Miðvikudagur", "Fimmtudagur", "Föstudagur", "Laugardagur",
          "Sunnudagur"},
         {"Janúar", "Febrúar", "Mars", "Apríl", "Maí", "Júní", "Júlí", "Ágúst", "September",
          "Október", "Nóvember", "Desember"}},
        {21,
         "Kroatisch",
         {"Ponedjeljak", "Utorak", "Srijeda", "Četvrtak", "Petak", "Subota", "Nedjelja"},
         {"Siječanj", "Veljača", "Ožujak", "Travanj", "Svibanj", "Lipanj", "Srpanj", "Kolovoz",
          "Rujan", "Listopad", "Studeni", "Prosinac"}},
        {22,
         "Lettisch",
         {"Pirmdiena", "Otrdiena", "Trešdiena", "Ceturtdiena", "Piektdiena", "Sestdiena",
          "Svētdiena"},
         {"Janvāris", "Februāris", "Marts", "Aprīlis", "Maijs", "Jūnijs", "Jūlijs", "Augusts",
          "Septembris", "Oktobris", "Novembris", "Decembris"}},
        {23,
         "Litauisch",
         {"Pirmadienis", "Antradienis", "Trečiadienis", "Ketvirtadienis", "Penktadienis",
          "Šeštadienis", "Sekmadienis"},
         {"Sausis", "Vasaris", "Kovas", "Balandis", "Gegužė", "Birželis", "Liepa", "Rugpjūtis",
          "Rugsėjis", "Spalis", "Lapkritis", "Gruodis"}},
        {24,
         "Luxemburgisch",
         {"Méindeg", "Dënschdeg", "Mëttwoch", "Donneschdeg", "Freideg", "Samschdeg", "Sonndeg"},
         {"Januar", "Februar", "Mäerz", "Abrëll", "Mee", "Juni", "Juli", "August", "September",
          "Oktober", "November", "Dezember"}},
        {25,
         "Maltesisch",
         {"It-Tnejn", "It-Tlieta", "L-Erbgħa", "Il-Ħamis", "Il-Ġimgħa", "Is-Sibt", "Il-Ħadd"},
         {"Jannar", "Frar", "Marzu", "April", "Mejju", "Ġunju", "Lulju", "Awwissu", "Settembru",
          "Ottubru", "Novembru", "Diċembru"}},
        {26,
         "Rumänisch",
         {"Luni", "Marți", "Miercuri", "Joi", "Vineri", "Sâmbătă", "Duminică"},
         {"Ianuarie", "Februarie", "Martie", "Aprilie", "Mai", "Iunie", "Iulie", "August",
          "Septembrie", "Octombrie", "Noiembrie", "Decembrie"}},
        {27,
         "Schottisch",
         {"Diluain", "Dimàirt", "Diciadain", "Diardaoin", "Dihaoine", "Disathairne", "Didòmhnaich"},
         {"Am Faoilleach", "An Gearran", "Am Màrt", "An Giblean", "An Cèitean", "An t-Ògmhios",
          "An t-Iuchar", "An Lùnastal", "An t-Sultain", "An Dàmhair", "An t-Samhain",
          "An Dùbhlachd"}},
        {28,
         "Slowakisch",
         {"Pondelok", "Utorok", "Streda", "Štvrtok", "Piatok", "Sobota", "Nedeľa"},
         {"Január", "Február", "Marec", "Apríl", "Máj", "Jún", "Júl", "August", "September",
          "Október", "November", "December"}},
        {29,
         "Slowenisch",
         {"Ponedeljek", "Torek", "Sreda", "Četrtek", "Petek", "Sobota", "Nedelja"},
         {"Januar", "Februar", "Marec", "April", "Maj", "Junij", "Julij", "Avgust", "September",
          "Oktober", "November", "December"}},
        {30,
         "Tschechisch",
         {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"},
         {"Leden", "Únor", "Březen", "Duben", "Květen", "Červen", "Červenec", "Srpen", "Září",
          "Říjen", "Listopad", "Prosinec"}},
        {31,
         "Ungarisch",
         {"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"},
         {"Január", "Február", "Március", "Április", "Május", "Június", "Július", "Augusztus",
          "Szeptember", "Október", "November", "December"}},
        {32,
         "Walisisch",
         {"Dydd Llun", "Dydd Mawrth", "Dydd Mercher", "Dydd Iau", "Dydd Gwener", "Dydd Sadwrn",
          "Dydd Sul"},
         {"Ionawr", "Chwefror", "Mawrth", "Ebrill", "Mai", "Mehefin", "Gorffennaf", "Awst", "Medi",
          "Hydref", "Tachwedd", "Rhagfyr"}},
        {33,
         "Kölsch",
         {"Mondaach", "Dinsdaach", "Mettwoch", "Donnersdaach", "Friedaach", "Samsdaach",
          "Sonndaach"},
         KeineMonate},
        {34,
         "Schwäbisch",
         {"Mändig", "Däischdig", "Mittwoch", "Dondschdig", "Freidig", "Samschdig", "Sonndig"},
         KeineMonate},
        {35,
         "Schweizerdeutsch",
         {"Mäntig", "Zischtig", "Mittwuch", "Donschtig", "Fritig", "Samschtig", "Sunntig"},
         KeineMonate},
        {36,
         "Österreichisch",
         KeineTage,
         {"Jänner", "Feber", "März", "April", "Mai", "Juni", "Juli", "August", "September",
          "Oktober", "November", "Dezember"}},
        {37,
         "Sindarin (Feensprache)",
         {"Orithil", "Orgaladh", "Ormenel", "Oraearon", "Orbelain", "Orgilion", "Oranor"},
         {"Narwain", "Nínui", "Gwaeron", "Gwirith", "Lothron", "Nórui", "Cerveth", "Urui",
          "Ivanneth", "Narbeleth", "Hithui", "Girithron"}},
        {38,
         "Baskisch",
         {"Astelehena", "Asteartea", "Asteazkena", "Osteguna", "Ostirala", "Larunbata", "Igandea"},
         {"Urtarrila", "Otsaila", "Martxoa", "Apirila", "Maiatza", "Ekaina", "Uztaila", "Abuztua",
          "Iraila", "Urria", "Azaroa", "Abendua"}},
        {39,
         "Bairisch",
         {"Mondog", "Irda", "Migga", "Pfinsda", "Freida", "Samsda", "Sunnda"},
         KeineMonate},
        {40,
         "Plattdüütsch",
         {"Maandag", "Dingsdag", "Middeweken", "Dunnersdag", "Freedag", "Sünnavend", "Sünndag"},
         KeineMonate},
        {41,
         "Allemanisch",
         {"Mäntig", "Zischtig", "Mittwuch", "Dunnschtig", "Friitig", "Samschtig", "Sunntig"},
         {"Jänner", "Februar", "März", "April", "Mai", "Juni", "Juli", "Auguscht", "Septämber",
          "Oktober", "Novämber", "Dezämber"}},
        {42,
         "Keltisch",
         {"Mano", "Zio", "Wodan", "Tunar", "Fria", "Loki", "Sunna"},
         {"Riuros", "Anagantios", "Ogronios", "Cutios", "Giamonios", "Simivisonnos", "Equos",
          "Elembivios", "Edrinios", "Cantlos", "Samonios", "Dumannios"}},
    }};
    return table;
}

// Finds the row of a language, or null for anything outside 2..42. The indices 0 (none) and 1 (as
// in the basic setting) therefore have no row, and each caller must test the result before using
// it.
const TSprachZeile *Zeile(int language)
{
    if (language < SpracheErste || language > SpracheLetzte)
        return nullptr;
    // Index 2 reads position 0 and index 42 position 40. The row's Index field is not compared, so
    // this relies on the table being without gaps and in ascending order.
    return &SprachTabelle()[size_t(language - SpracheErste)];
}

// Cuts a name to the wanted length. The number is the ordinal of TMonatName or TWoTagName, which
// both run full, three, two, one letter; reordering either enum would change the meaning of the
// cases below.
QString Gekuerzt(const char *name, int length)
{
    // Decoding comes before cutting so that letters are counted and not bytes: "März" cut to two
    // gives "Mä", whereas two bytes would end inside the ä. Short forms need not be unique; "Juni"
    // and "Juli" both become "Ju".
    const QString text = QString::fromUtf8(name);
    switch (length) {
    case 1:
        return text.left(3);
    case 2:
        return text.left(2);
    case 3:
        return text.left(1);
    // Ordinal 0, the full name, ends up here, and so does any value the enums do not define.
    default:
        return text;
    }
}

// Upper case by German rules whatever the system's locale is, so that the same setting gives the
// same text everywhere. Turkish rules, for instance, would turn i into a dotted capital İ.
QString Gross(const QString &text)
{
    return QLocale(QLocale::German, QLocale::Germany).toUpper(text);
}

// Entry 0 is empty so that the month number is the index without subtracting one. There is no
// entry past 12, so a month has to be reduced to 0..12 before it is used here.
const std::array<const char *, 13> RoemischeMonate {"",    "I",    "II", "III", "IV", "V",  "VI",
                                                    "VII", "VIII", "IX", "X",   "XI", "XII"};

// Pads to at least two digits with zeros: 7 gives "07" and 31 stays "31". Longer numbers are not
// cut.
QString Zweistellig(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

// The default record: one language, German, in one row. All callers share a single instance that
// lives until the program ends, so the reference may be kept.
const TSprachenInfo &StandardSprachenInfo()
{
    static const TSprachenInfo info;
    return info;
}

// Collects the languages whose first month name is set. Rows with KeineMonate, such as Kölsch or
// Bairisch, are left out. The set is built anew at each call.
TSprachen MonatSprachen()
{
    TSprachen set;
    for (const TSprachZeile &row : SprachTabelle())
        if (row.Monate[0])
            set.Include(TSpracheBit(row.Index));
    return set;
}

// The counterpart for weekdays; the one row with KeineTage, Österreichisch, is left out.
TSprachen TagSprachen()
{
    TSprachen set;
    for (const TSprachZeile &row : SprachTabelle())
        if (row.Tage[0])
            set.Include(TSpracheBit(row.Index));
    return set;
}

// Empty for the indices 0 and 1 and for everything beyond the table, so the entries for "none" and
// "basic setting" need their own texts in SprachenListe.
QString SprachName(int language)
{
    const TSprachZeile *row = Zeile(language);
    return row ? QString::fromUtf8(row->Name) : QString();
}

// Puts the numeral together from one entry for the tens and one for the ones: 94 takes "XC" and
// "IV" and gives "XCIV". Covers 1..100; other numbers give an empty text.
QString RoemischeZahl(int number)
{
    // The upper limit also protects the tens table, whose last index is 10: 100 / 10 still fits,
    // 110 / 10 would read past its end.
    if (number <= 0 || number > 100)
        return QString();
    static const char *const tens[]
        = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC", "C"};
    // Zero ones are an empty text, so 40 gives just "XL" and 100 just "C".
    static const char *const ones[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    return QString::fromLatin1(tens[number / 10]) + QString::fromLatin1(ones[number % 10]);
}

// Meant for the years 2000 to 2100, as the two thousands are fixed and the rest comes from
// RoemischeZahl: 2024 gives "MM" + "XXIV". For 2000 the rest is 0, which yields an empty text and
// leaves the correct "MM".
QString JahrRoemisch(int year)
{
    return QStringLiteral("MM") + RoemischeZahl(year - 2000);
}

// Does not check the number. In the roman format, values outside 1..100 come back empty, while the
// other two formats write any number.
QString ZahlText(int number, TTagFormat format)
{
    switch (format) {
    case tfZahl0:
        return Zweistellig(number);
    case tfZahlR:
        return RoemischeZahl(number);
    default:
        return QString::number(number);
    }
}

QString TagText(int day, TTagFormat format)
{
    if (day < 1 || day > 31)
        return QStringLiteral("??");
    return ZahlText(day, format);
}

// Always two digits and a dot after both parts: 3 May gives "03.05.". The values are not checked.
QString TagMonatText(uint16_t day, uint16_t month)
{
    return Zweistellig(day) + QLatin1Char('.') + Zweistellig(month) + QLatin1Char('.');
}

// The choice of leading zeros applies to day and month alike. For 3 May, with month and without
// zeros gives "3.5."; without month and with zeros gives "03.".
QString TagMonatKurzText(uint16_t day, uint16_t month, bool withMonth, bool leadingZeros)
{
    auto number = [leadingZeros](int n) {
        return leadingZeros ? Zweistellig(n) : QString::number(n);
    };
    QString text = number(day) + QLatin1Char('.');
    if (withMonth)
        text += number(month) + QLatin1Char('.');
    return text;
}

// Months count from 1 here, weekdays in WoTagSprachName from 0. A language without month names
// gives an empty text; there is no fallback to German.
QString MonatSprachName(int language, TMonatName length, int month)
{
    const TSprachZeile *row = Zeile(language);
    // The order of the tests matters: the row must be known to exist before its names are looked
    // at, and the month must be in range before it becomes an index.
    if (!row || !row->Monate[0] || month < 1 || month > 12)
        return QString();
    return Gekuerzt(row->Monate[size_t(month - 1)], length);
}

// The weekday is counted 0 = Monday ... 6 = Sunday, as by WochentagAbMontag. Values from DayOfWeek
// or IsoWochentag must be converted first, otherwise the name is off by one or more days.
QString WoTagSprachName(int language, TWoTagName length, int weekday)
{
    const TSprachZeile *row = Zeile(language);
    if (!row || !row->Tage[0] || weekday < 0 || weekday > 6)
        return QString();
    return Gekuerzt(row->Tage[size_t(weekday)], length);
}

namespace {

// Joins the names of the record's languages row by row; spreadRemainder picks how rows share the
// names that do not divide evenly (months: all into the first row; weekdays: one each into the
// first rows).
template<class NameFn>
QString SprachenText(const TSprachenInfo &info, bool spreadRemainder, NameFn name)
{
    // At least one row, so that a record with zero or negative rows does not cause a division by
    // zero below.
    const int rows = std::max(1, int(info.siZeilen));
    // Every row gets q names and r are left over. Five names in three rows give q = 1 and r = 2:
    // months are then split 3, 1, 1 and weekdays 2, 2, 1.
    const int q = info.siSprachen / rows;
    int r = info.siSprachen % rows;
    QString text;
    // Runs on across the rows, so each row continues with the language after the last one used.
    size_t slot = 0;
    for (int row = 1; row <= rows; ++row) {
        // The break is written before the row's names are looked up, so a row that finds no more
        // languages still adds its break and the number of rows stays as set.
        if (row > 1)
            text += QStringLiteral("\n\r");
        int count;
        if (spreadRemainder) {
            count = r > 0 ? q + 1 : q;
            if (r > 0)
                --r;
        } else {
            count = row == 1 ? q + r : q;
        }
        for (int i = 0; i < count; ++i) {
            // Slots holding 0 or 1 name no language and are passed over without counting as a
            // name. With the slots 2, 0, 3 and two languages, German and English are joined.
            while (slot < info.siSprache.size() && info.siSprache[slot] < SpracheErste)
                ++slot;
            // siSprachen may ask for more names than there are filled slots; the test ends the row
            // before the array is read past its eight entries.
            if (slot >= info.siSprache.size())
                break;
            // The separator stands before every name but the first of a row, since between rows
            // the line break takes its place.
            if (i > 0)
                text += info.siTrenner;
            text += name(info.siSprache[slot]);
            ++slot;
        }
    }
    return text;
}

} // namespace

// Only mfName uses the languages and the length; the number and roman formats ignore both.
QString MonatText(
    int month, const TSprachenInfo &info, TMonatFormat format, bool upperCase, TMonatName length)
{
    // Lets callers count on past December: 14 becomes 2. Subtracting keeps 24 at 12, where a plain
    // remainder would give 0.
    while (month > 12)
        month -= 12;
    QString text;
    switch (format) {
    case mfName:
        text = SprachenText(info, false,
                            [&](int language) { return MonatSprachName(language, length, month); });
        break;
    case mfZahl:
        text = QString::number(month);
        break;
    case mfZahlP:
        text = QString::number(month) + QLatin1Char('.');
        break;
    case mfZahl0:
        text = Zweistellig(month);
        break;
    case mfZahl0P:
        text = Zweistellig(month) + QLatin1Char('.');
        break;
    case mfRoem:
        text = QString::fromLatin1(RoemischeMonate[size_t(month)]);
        break;
    case mfRoemP:
        text = QString::fromLatin1(RoemischeMonate[size_t(month)]) + QLatin1Char('.');
        break;
    }
    // The finished text is converted as a whole, so letters in the separator become capitals too.
    return upperCase ? Gross(text) : text;
}

QString MonatName(int month, bool upperCase)
{
    return MonatText(month, StandardSprachenInfo(), mfName, upperCase, mnKomplett);
}

// Translates the day format into the month format that ends with a dot: May gives "5.", "05." or
// "V.". The languages and the length passed on have no effect for these formats.
QString MonatZahlText(int month, TTagFormat format)
{
    const TMonatFormat monatFormat = format == tfZahl0 ? mfZahl0P
        : format == tfZahlR                            ? mfRoemP
                                                       : mfZahlP;
    return MonatText(month, StandardSprachenInfo(), monatFormat, false, mnKomplett);
}

// Unlike MonatText this does not wrap: a weekday of 7 gives empty names and not Monday. Names left
// over are spread one each over the first rows.
QString WoTagText(int weekday, const TSprachenInfo &info, TWoTagName length, bool upperCase)
{
    const QString text = SprachenText(
        info, true, [&](int language) { return WoTagSprachName(language, length, weekday); });
    return upperCase ? Gross(text) : text;
}

// Takes its language from the standard record, whereas WoTagNameDeutsch names German directly; the
// two agree as long as that record stays at German.
QString WoTagName(int weekday, bool upperCase)
{
    return WoTagText(weekday, StandardSprachenInfo(), tnKomplett, upperCase);
}

QString WoTagNameDeutsch(int weekday, bool upperCase)
{
    const QString name = WoTagSprachName(SpracheDeutsch, tnKomplett, weekday);
    return upperCase ? Gross(name) : name;
}

// Removes every ¬ (U+00AC) and ¦ (U+00A6) from a copy; the caller's text stays as it was.
QString OhneTrennzeichen(const QString &text)
{
    QString result = text;
    result.remove(QChar(0x00AC));
    result.remove(QChar(0x00A6));
    return result;
}

// Appends to the list without clearing it. Each entry carries its language index in the object
// pointer: the pointer is a number in disguise and must never be dereferenced or deleted, only
// converted back.
void SprachenListe(TStrings &strings, TSprachen languages, bool withNone, bool withBasic)
{
    std::vector<std::pair<QString, int>> entries;
    // Only 2..42 are asked for, so other members of the set, which can hold 0..63, are ignored.
    for (int language = SpracheErste; language <= SpracheLetzte; ++language)
        if (languages.Contains(TSpracheBit(language)))
            entries.emplace_back(SprachName(language), language);
    // Compares by character code and not by a locale's alphabet, so "Österreichisch" comes after
    // "Walisisch". Equal names would keep the order of their indices.
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    // The two fixed entries are added after sorting and ahead of the languages, so they stay on
    // top, the basic setting first.
    if (withBasic)
        strings.AddObject(QStringLiteral("(wie Grundeinstellung)"),
                          reinterpret_cast<void *>(intptr_t(SpracheWieGrundeinstellung)));
    if (withNone)
        strings.AddObject(QStringLiteral("<Keine ausgewählt>"),
                          reinterpret_cast<void *>(intptr_t(SpracheKeine)));
    for (const auto &[name, language] : entries)
        strings.AddObject(name, reinterpret_cast<void *>(intptr_t(language)));
}

// Offers only languages that have month names, so a choice from this list cannot lead to empty
// month headings.
void FuelleMonatSprachen(TStrings &strings, bool withNone, bool withBasic)
{
    SprachenListe(strings, MonatSprachen(), withNone, withBasic);
}

void FuelleTagSprachen(TStrings &strings, bool withNone, bool withBasic)
{
    SprachenListe(strings, TagSprachen(), withNone, withBasic);
}

QString KalenderWocheText(uint16_t day, uint16_t month, uint16_t year, int format)
{
    const int week = KalenderWoche(day, month, year);
    switch (format) {
    case kwfNurZahl:
        return QString::number(week);
    case kwfNurZahl0:
        return Zweistellig(week);
    case kwfKW:
        return QStringLiteral("KW %1").arg(week);
    case kwfKW0:
        return QStringLiteral("KW ") + Zweistellig(week);
    case kwfWoche:
        return QStringLiteral("%1. Woche").arg(week);
    case kwfWoche0:
        return Zweistellig(week) + QStringLiteral(". Woche");
    case kwfZahlKW:
        return QStringLiteral("%1. KW").arg(week);
    case kwfZahl0KW:
        return Zweistellig(week) + QStringLiteral(". KW");
    default:
        return QStringLiteral("??");
    }
}

} // namespace opv
