#include "app/DatenOrdnerUmzug.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

void Schreibe(const QString &Pfad, const QByteArray &Inhalt)
{
    QDir().mkpath(QFileInfo(Pfad).path());
    QFile datei(Pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(Inhalt);
}

QByteArray Lies(const QString &Pfad)
{
    QFile datei(Pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

class DatenOrdnerUmzug : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        FAlt = FTemp.filePath(QStringLiteral("alt/"));
        Schreibe(FAlt + QStringLiteral("Layouts/Jahr.pvl"), "layout");
        Schreibe(FAlt + QStringLiteral("Daten/Feiertage.pvd"), "daten");
        Schreibe(FAlt + QStringLiteral("Bilder/Urlaub/Strand.jpg"), "bild");
        Schreibe(FAlt + QStringLiteral("Grafik/Logo.emf"), "grafik");
        // The collections lie in the data folder itself.
        Schreibe(FAlt + QStringLiteral("ETermine.pvd3"), "termine");
    }

    bool AltUnversehrt() const
    {
        return Lies(FAlt + QStringLiteral("Layouts/Jahr.pvl")) == "layout"
            && Lies(FAlt + QStringLiteral("Daten/Feiertage.pvd")) == "daten"
            && Lies(FAlt + QStringLiteral("Bilder/Urlaub/Strand.jpg")) == "bild"
            && Lies(FAlt + QStringLiteral("Grafik/Logo.emf")) == "grafik"
            && Lies(FAlt + QStringLiteral("ETermine.pvd3")) == "termine";
    }

    QTemporaryDir FTemp;
    QString FAlt;
};

TEST_F(DatenOrdnerUmzug, MovesEverythingAndRemovesTheEmptiedFolder)
{
    const QString neu = FTemp.filePath(QStringLiteral("neu/tief/"));
    QString fehler;
    ASSERT_EQ(VerschiebeDatenOrdner(FAlt, neu, fehler), umVerschoben) << fehler.toStdString();
    EXPECT_EQ(Lies(neu + QStringLiteral("Layouts/Jahr.pvl")), "layout");
    EXPECT_EQ(Lies(neu + QStringLiteral("Bilder/Urlaub/Strand.jpg")), "bild");
    EXPECT_EQ(Lies(neu + QStringLiteral("Grafik/Logo.emf")), "grafik");
    // The appointments go along, or the program would find none in the new folder.
    EXPECT_EQ(Lies(neu + QStringLiteral("ETermine.pvd3")), "termine");
    EXPECT_FALSE(QFileInfo::exists(FAlt));
}

// Targets that are the folder itself, lie inside it, or hold one of its moved folders would
// copy folders into themselves: refused, nothing touched. A link to the folder counts as it.
TEST_F(DatenOrdnerUmzug, RefusesTargetsThatOverlapTheDataFolder)
{
    ASSERT_TRUE(QFile::link(QDir::cleanPath(FAlt), FTemp.filePath(QStringLiteral("verweis"))));
    const std::pair<QString, TUmzugErgebnis> faelle[] = {
        {FAlt, umGleich},
        {FTemp.filePath(QStringLiteral("verweis/")), umGleich},
        {FAlt + QStringLiteral("Layouts/neu/"), umZielInnen},
        {FAlt + QStringLiteral("Anderes/"), umZielInnen},
        {FTemp.filePath(QStringLiteral("alt/Daten/../Bilder/x/")), umZielInnen},
    };
    for (const auto &[ziel, erwartet] : faelle) {
        SCOPED_TRACE(ziel.toStdString());
        QString fehler;
        EXPECT_EQ(VerschiebeDatenOrdner(FAlt, ziel, fehler), erwartet);
        EXPECT_TRUE(AltUnversehrt());
    }
    // The data folder would become the new folder's "Daten".
    const QString eltern = FTemp.filePath(QStringLiteral("eltern/"));
    const QString altInDaten = eltern + QStringLiteral("Daten/");
    Schreibe(altInDaten + QStringLiteral("Layouts/A.pvl"), "a");
    QString fehler;
    EXPECT_EQ(VerschiebeDatenOrdner(altInDaten, eltern, fehler), umZielInnen);
    EXPECT_EQ(Lies(altInDaten + QStringLiteral("Layouts/A.pvl")), "a");
}

// A copy that fails (the target already holds a file of that name) takes back every copy made
// and leaves the old folder and the target's own file as they were.
TEST_F(DatenOrdnerUmzug, AFailedCopyRemovesTheCopiesAndKeepsEverything)
{
    const QString neu = FTemp.filePath(QStringLiteral("neu/"));
    Schreibe(neu + QStringLiteral("Grafik/Logo.emf"), "fremd");
    QString fehler;
    EXPECT_EQ(VerschiebeDatenOrdner(FAlt, neu, fehler), umFehler);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Logo.emf")));
    EXPECT_TRUE(AltUnversehrt());
    EXPECT_EQ(Lies(neu + QStringLiteral("Grafik/Logo.emf")), "fremd");
    EXPECT_FALSE(QFileInfo::exists(neu + QStringLiteral("Layouts/Jahr.pvl")));
    EXPECT_FALSE(QFileInfo::exists(neu + QStringLiteral("ETermine.pvd3")));
    EXPECT_FALSE(QFileInfo::exists(neu + QStringLiteral("Bilder/Urlaub")));
    EXPECT_FALSE(QFileInfo::exists(neu + QStringLiteral("Layouts")));
}

} // namespace
} // namespace opv
