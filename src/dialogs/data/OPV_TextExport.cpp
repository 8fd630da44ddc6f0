/*
 * Turns single appointments into tab-separated text, chooses an encoding for it and writes it to a
 * file. The three public steps run in a row: TextExportText() builds the lines, TextExportBytes()
 * encodes them, and TextExportSchreiben() saves the bytes and reports a failure. The settings
 * decide which columns exist, and the heading and the rows must test them in the same order to
 * stay aligned. The encoding is chosen so that the text import reads back the same characters.
 */
#include "dialogs/data/OPV_TextExport.h"

#include "calendar/OPV_TermineEinzel.h"
#include "dialogs/data/TerminFormate.h"
#include "platform/CheckedSaveFile.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace opv {

namespace {

const QChar Tab = QLatin1Char('\t');

void SchreibeZeitpunkt(QString &Ziel, TDateTime Wert, bool ZweiFelder)
{
    AppendKurzDatum(Ziel, Wert);
    // With two fields the time is written even at midnight, so the column is filled. With one
    // field midnight is left out: 08:30 follows the date after a blank, while 00:00 leaves the
    // date alone.
    if (ZweiFelder) {
        Ziel += Tab;
        AppendZeit(Ziel, Wert, true);
    } else if (TagesMillisekunden(Wert) / 1000 != 0) {
        Ziel += QLatin1Char(' ');
        AppendZeit(Ziel, Wert, true);
    }
}

// A text column: breaks and tabs become blanks.
void SchreibeText(QString &Ziel, QStringView Text)
{
    const auto besonders = [](QChar c) {
        return c == Tab || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    // Most texts need no replacement and are appended in one piece.
    if (std::none_of(Text.begin(), Text.end(), besonders)) {
        Ziel += Text;
        return;
    }
    // Replaces character by character, so a line break of "\r\n" becomes two blanks.
    for (const QChar c : Text)
        Ziel += besonders(c) ? QLatin1Char(' ') : c;
}

// The byte of a character in Windows-1252, or -1 when it has none there.
int Ansi(char16_t c)
{
    // Position i stands for the byte 0x80 + i, so U+20AC at position 0 gives 0x80. A 0 marks a
    // byte without a character; it cannot match by mistake, since c below 0x80 has already been
    // returned.
    static constexpr char16_t hoch[32]
        = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
           0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (hoch[i] == c)
            return 0x80 + i;
    return -1;
}

// Cuts blanks and control characters from both ends. The result is a view into Text without a
// copy, so the string behind it must live on; a text of blanks alone gives an empty view.
QStringView OhneRaender(QStringView Text)
{
    qsizetype anfang = 0;
    qsizetype ende = Text.size();
    while (anfang < ende && Text[anfang].unicode() <= 0x20)
        ++anfang;
    while (ende > anfang && Text[ende - 1].unicode() <= 0x20)
        --ende;
    return Text.mid(anfang, ende - anfang);
}

const TTextExportWortPaar &Paar(int32_t Index)
{
    const auto &paare = TextExportWortPaare();
    // An index outside the list is pulled to the nearest end: -1 gives the first pair, 9 the last
    // one at index 6.
    return paare[size_t(std::clamp(Index, 0, int32_t(paare.size()) - 1))];
}

} // namespace

// The settings refer to a pair by its position, so reordering the list would change what a given
// index means. An empty word is allowed and leaves its column empty.
const std::array<TTextExportWortPaar, 7> &TextExportWortPaare()
{
    static const std::array<TTextExportWortPaar, 7> paare {{
        {"Ein / Aus", "Ein", "Aus"},
        {"Ja / Nein", "Ja", "Nein"},
        {"Wahr / Falsch", "Wahr", "Falsch"},
        {"1 / 0", "1", "0"},
        {"True / False", "True", "False"},
        {"On / Off", "On", "Off"},
        {"OK / (nichts)", "OK", ""},
    }};
    return paare;
}

QString TextExportText(const std::vector<const TETerminInfo *> &Termine,
                       const TTextExportEinstellung &Einstellung)
{
    // The trimmed separator finds " - " and "-" alike. One made of blanks alone becomes empty and
    // turns the splitting off.
    const QStringView trenner = OhneRaender(Einstellung.Trenner);
    const bool teilen = Einstellung.TextTeilen && !trenner.isEmpty();
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text.reserve(qsizetype(Termine.size() + 1) * 80);
    if (Einstellung.Feldnamen) {
        QStringList namen;
        // Two columns share one item with a tab inside, so the joined heading has as many columns
        // as the rows.
        namen << (teilen ? QStringLiteral("Text1\tText2") : QStringLiteral("Text"));
        namen << (Einstellung.BeginnZwei ? QStringLiteral("Beginnt am\tBeginnt um")
                                         : QStringLiteral("Beginn"));
        if (Einstellung.Ende)
            namen << (Einstellung.EndeZwei ? QStringLiteral("Endet am\tEndet um")
                                           : QStringLiteral("Ende"));
        if (Einstellung.Ganztaegig)
            namen << QStringLiteral("Ganztägig");
        if (Einstellung.EndeOffen)
            namen << QStringLiteral("Ende offen");
        text += namen.join(Tab) + crlf;
    }
    const TTextExportWortPaar &ganzPaar = Paar(Einstellung.GanztaegigPaar);
    const TTextExportWortPaar &offenPaar = Paar(Einstellung.EndeOffenPaar);
    const QString ganzWahr = QString::fromUtf8(ganzPaar.Wahr);
    const QString ganzFalsch = QString::fromUtf8(ganzPaar.Falsch);
    const QString offenWahr = QString::fromUtf8(offenPaar.Wahr);
    const QString offenFalsch = QString::fromUtf8(offenPaar.Falsch);
    for (const TETerminInfo *termin : Termine) {
        const QStringView eigener(termin->FText);
        if (teilen) {
            // Only the first separator splits: "A - B - C" gives "A" and "B - C".
            const qsizetype stelle = eigener.indexOf(trenner);
            if (stelle >= 0) {
                SchreibeText(text, OhneRaender(eigener.left(stelle)));
                text += Tab;
                SchreibeText(text, OhneRaender(eigener.mid(stelle + trenner.size())));
            } else {
                // Without a separator the whole text goes to the first column, and the extra tab
                // keeps an empty second one so that the dates stay in their place.
                SchreibeText(text, eigener);
                text += Tab;
            }
        } else {
            SchreibeText(text, eigener);
        }
        text += Tab;
        SchreibeZeitpunkt(text, termin->FBeginn, Einstellung.BeginnZwei);
        if (Einstellung.Ende) {
            text += Tab;
            SchreibeZeitpunkt(text, termin->FEnde, Einstellung.EndeZwei);
        }
        if (Einstellung.Ganztaegig) {
            text += Tab;
            text += termin->FGanztaegig ? ganzWahr : ganzFalsch;
        }
        if (Einstellung.EndeOffen) {
            text += Tab;
            text += termin->FEndeOffen ? offenWahr : offenFalsch;
        }
        text += crlf;
    }
    return text;
}

QByteArray TextExportBytes(const QString &Text)
{
    // One byte for each UTF-16 unit. The loop stops at the first character without a byte in
    // Windows-1252, and the partly filled array is then not returned.
    QByteArray ansi(Text.size(), Qt::Uninitialized);
    bool siebenBit = true;
    bool passt = true;
    for (qsizetype i = 0; i < Text.size() && passt; ++i) {
        const int b = Ansi(Text[i].unicode());
        passt = b >= 0;
        siebenBit = siebenBit && b < 0x80;
        ansi[i] = char(b);
    }
    // The import takes bytes that are valid UTF-8 for UTF-8: such a text goes out as UTF-8. Only
    // a lead byte followed by a continuation byte can begin valid UTF-8.
    bool wieUtf8 = false;
    if (passt && !siebenBit) {
        // The characters "Ã¼" would be the bytes C3 BC, which also read as "ü" in UTF-8, so they
        // need the closer look. A lone "ü" is FC, lies above the lead bytes and is no candidate.
        for (qsizetype i = 0; i + 1 < ansi.size() && !wieUtf8; ++i)
            wieUtf8 = uint8_t(ansi[i]) >= 0xC2 && uint8_t(ansi[i]) <= 0xF4
                && (uint8_t(ansi[i + 1]) & 0xC0) == 0x80;
        if (wieUtf8) {
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            // The decoder converts only when its result is turned into a QString, so this variable
            // is needed for hasError() to have anything to report. A single invalid sequence
            // anywhere is enough to keep Windows-1252.
            [[maybe_unused]] const QString alsUtf8 = utf8(ansi);
            wieUtf8 = !utf8.hasError();
        }
    }
    // Nor may they begin like a byte-order mark ("ï»¿", "ÿþ", "þÿ"), which the import would follow
    // whatever comes after it.
    const bool wieMarke = ansi.startsWith("\xEF\xBB\xBF") || ansi.startsWith("\xFF\xFE")
        || ansi.startsWith("\xFE\xFF");
    if (passt && !wieUtf8 && !wieMarke)
        return ansi;
    // The leading mark tells the import that UTF-8 follows, whichever of the three reasons led
    // here.
    return QByteArray("\xEF\xBB\xBF", 3) + Text.toUtf8();
}

bool TextExportSchreiben(const QString &FileName, const QByteArray &Bytes, QString &Fehler)
{
    QString grund;
    if (SaveFileChecked(FileName, Bytes, &grund))
        return true;
    // Fehler is set only on failure, so callers should read it only after false. Passing both
    // values to one arg() call keeps a "%2" within the file name from being replaced by the
    // reason.
    Fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden!\nGrund: %2")
                 .arg(FileName, grund);
    return false;
}

} // namespace opv
