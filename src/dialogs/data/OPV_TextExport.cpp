#include "dialogs/data/OPV_TextExport.h"

#include "base/AnsiCodec.h"
#include "calendar/OPV_TermineEinzel.h"
#include "dialogs/data/TerminFormate.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>

namespace opv {

namespace {

const QChar Tab = QLatin1Char('\t');

void SchreibeZeitpunkt(QString &Ziel, TDateTime Wert, bool ZweiFelder)
{
    AppendKurzDatum(Ziel, Wert);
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
    for (const QChar c : Text)
        Ziel += c == Tab || c == QLatin1Char('\r') || c == QLatin1Char('\n') ? QLatin1Char(' ') : c;
}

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
    return paare[size_t(std::clamp(Index, 0, int32_t(paare.size()) - 1))];
}

} // namespace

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
    const QStringView trenner = OhneRaender(Einstellung.Trenner);
    const bool teilen = Einstellung.TextTeilen && !trenner.isEmpty();
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text.reserve(qsizetype(Termine.size() + 1) * 80);
    if (Einstellung.Feldnamen) {
        QStringList namen;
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
    const TTextExportWortPaar &ganz = Paar(Einstellung.GanztaegigPaar);
    const TTextExportWortPaar &offen = Paar(Einstellung.EndeOffenPaar);
    for (const TETerminInfo *termin : Termine) {
        const QStringView eigener(termin->FText);
        if (teilen) {
            const qsizetype stelle = eigener.indexOf(trenner);
            if (stelle >= 0) {
                SchreibeText(text, OhneRaender(eigener.left(stelle)));
                text += Tab;
                SchreibeText(text, OhneRaender(eigener.mid(stelle + trenner.size())));
            } else {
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
            text += QString::fromUtf8(termin->FGanztaegig ? ganz.Wahr : ganz.Falsch);
        }
        if (Einstellung.EndeOffen) {
            text += Tab;
            text += QString::fromUtf8(termin->FEndeOffen ? offen.Wahr : offen.Falsch);
        }
        text += crlf;
    }
    return text;
}

QByteArray TextExportBytes(const QString &Text)
{
    bool siebenBit = true;
    for (const QChar c : Text)
        if (c.unicode() > 0x7F) {
            siebenBit = false;
            break;
        }
    if (siebenBit)
        return Text.toLatin1();
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray ansi = encoder(Text);
    // The import takes bytes that are valid UTF-8 for UTF-8: such a text goes out as UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString alsUtf8 = utf8(ansi);
    if (!encoder.hasError() && AnsiToString(ansi) == Text && utf8.hasError())
        return ansi;
    return QByteArray("\xEF\xBB\xBF", 3) + Text.toUtf8();
}

bool TextExportSchreiben(const QString &FileName, const QByteArray &Bytes, QString &Fehler)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size() || !file.commit()) {
        file.cancelWriting();
        Fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden!").arg(FileName);
        return false;
    }
    return true;
}

} // namespace opv
