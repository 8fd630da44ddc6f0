#include "app/OPV_DruckDatei.h"

#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_Moonstuff.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/LayoutKalender.h"
#include "graphics/PrintFonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace opv {

namespace {

const char *const DruckDateiMagic = "@@OPV-VCP@@";
constexpr int32_t DruckDateiVersion = 1;
constexpr int32_t DruckDateiLayoutVersion = 23;
constexpr int32_t DruckDateiDateiVersion = 32;
constexpr int32_t DruckDateiPuffer = 1024;

[[noreturn]] void DruckDateiSchreibFehler(const QString &Datei)
{
    throw EInOutError(QStringLiteral("Die Druckdatei \"%1\" kann nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(Datei)));
}

// Puts a finished file in the target's place in one step: a reader sees the old or the new.
void DruckDateiErsetzen(const QString &Von, const QString &Nach)
{
    std::error_code fehler;
    std::filesystem::rename(std::filesystem::path(Von.toStdString()),
                            std::filesystem::path(Nach.toStdString()), fehler);
    if (fehler)
        DruckDateiSchreibFehler(Nach);
}

} // namespace

QString DruckDateiTeil(const QString &Datei, int32_t Nummer)
{
    return Datei + QStringLiteral("%1").arg(Nummer, 2, 10, QLatin1Char('0'));
}

void DruckDateiErzeugen(QIODevice &Stream,
                        const TLayoutDatei &Datei,
                        const std::function<void()> &Schritt)
{
    const auto schritt = [&Schritt] {
        if (Schritt)
            Schritt();
    };
    TLayoutKalender &kalender = Datei.Kalender();
    TFelder &felder = Datei.Felder();
    // The fonts the fields use are the ones the package carries.
    ClearUsedFonts();
    for (const QString &name : VerwendeteSchriften(felder))
        AddUsedFont(QFont(name));
    TWriter writer(Stream, DruckDateiPuffer);
    writer.WriteString(QString::fromLatin1(DruckDateiMagic));
    writer.WriteInteger(DruckDateiVersion);
    writer.WriteInteger(DruckDateiLayoutVersion);
    writer.WriteInteger(DruckDateiDateiVersion);
    SchreibeSchriften(writer);
    schritt();
    SchreibeOrtslage(writer);
    schritt();
    const TDatenBestand *bestaende[]
        = {&TerminGruppen(), &Feiertage(),     &Festtage(),      &WTermine(), &ZTermine(),
           &ETermine(),      &Urlaube(),       &Schulferien(),   &Personen(), &TerminArten(),
           &Ressourcen(),    &ResBelegungen(), &PersZeitplaene()};
    for (const TDatenBestand *bestand : bestaende) {
        bestand->WritePrint(writer);
        schritt();
    }
    SchreibeSternzeichen(writer);
    schritt();
    if (Datei.BilderPool.Write)
        Datei.BilderPool.Write(writer);
    else
        StandardBilderPool().Write(writer);
    schritt();
    kalender._WritePrint(writer);
    schritt();
    Feiertage().WriteLayout(writer);
    schritt();
    FeierBilder().Write(writer);
    schritt();
    writer.WriteInteger(felder.Count());
    for (int32_t i = 0; i < felder.Count(); ++i)
        felder.Items(i)->_WritePrint(writer);
    for (int i = 0; i < 4; ++i)
        writer.WriteBoolean(false);
    writer.FlushBuffer();
}

int32_t DruckDateiSpeichern(const QString &Datei,
                            const TLayoutDatei &Layout,
                            const std::function<void()> &Schritt)
{
    return DruckDateiAblegen(
        Datei, [&](QIODevice &Stream) { DruckDateiErzeugen(Stream, Layout, Schritt); });
}

int32_t DruckDateiAblegen(const QString &Datei, const std::function<void(QIODevice &)> &Schreibe)
{
    const QFileInfo info(Datei);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.druckdatei-XXXXXX"));
    if (!temp.open())
        DruckDateiSchreibFehler(Datei);
    Schreibe(temp);
    if (!temp.flush() || temp.error() != QFileDevice::NoError)
        DruckDateiSchreibFehler(Datei);
    const QString tempName = temp.fileName();
    int32_t teile = 1;
    if (temp.size() > DruckDateiTeilGroesse) {
        try {
            teile = SplitFile(tempName, DruckDateiTeilGroesse);
        } catch (const Exception &) {
            for (int32_t i = 1; QFile::exists(DruckDateiTeil(tempName, i)); ++i)
                QFile::remove(DruckDateiTeil(tempName, i));
            DruckDateiSchreibFehler(Datei);
        }
        for (int32_t i = 1; i <= teile; ++i)
            DruckDateiErsetzen(DruckDateiTeil(tempName, i), DruckDateiTeil(Datei, i));
        QFile::remove(Datei);
    } else {
        temp.setAutoRemove(false);
        temp.close();
        DruckDateiErsetzen(tempName, Datei);
        teile = 0;
    }
    // Parts of an earlier, larger package would be joined to this one when it is read.
    for (int32_t i = teile + 1; QFile::exists(DruckDateiTeil(Datei, i)); ++i)
        QFile::remove(DruckDateiTeil(Datei, i));
    return teile == 0 ? 1 : teile;
}

} // namespace opv
