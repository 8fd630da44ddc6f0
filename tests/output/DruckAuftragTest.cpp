#include "base/Clock.h"
#include "base/OnlineSettings.h"
#include "base/ProgIdentity.h"
#include "controls/ExtDlg.h"
#include "document/LayoutKalender.h"
#include "output/ClientStuff.h"
#include "output/HTTPClientStuff.h"
#include "output/HTTPUploadDlg.h"
#include "output/OPV_DruckAuftragDlg.h"
#include "output/OPV_KalenderDruck.h"
#include "output/ProgUpdate.h"
#include "support/MeldungsWaechter.h"
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace opv {
namespace {

using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;
using test::TestTls;

// Types the text as the keyboard would, character by character.
void TippeText(QWidget *Ziel, const QString &Text)
{
    for (const QChar c : Text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Ziel, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Ziel, &release);
    }
}

// A price list with every key: each price is distinct, so a wrong position shows.
QString Preisliste()
{
    QString text;
    const auto &keys = PreislistenSchluessel();
    for (size_t i = 0; i < keys.size(); ++i)
        text += keys[i] + QStringLiteral("=%1.%2\r\n").arg(i + 1).arg(i % 10);
    // A3-13 with a thousands separator.
    text.replace(QStringLiteral("A3-13=1.0"), QStringLiteral("A3-13=1,001.50"));
    return text;
}

float Preis(size_t Index)
{
    return float(Index + 1) + float(Index % 10) / 10.0f;
}

TEST(DruckKostenTest, PriceListNeedsEveryKeyAsANumber)
{
    TDruckPreise a3, a4;
    ASSERT_TRUE(LesePreisliste(Preisliste(), a3, a4));
    EXPECT_FLOAT_EQ(a3.Kalender, 1001.5f);
    EXPECT_FLOAT_EQ(a3.VersandI[4], Preis(8));
    EXPECT_FLOAT_EQ(a3.VersandA[13], Preis(22));
    EXPECT_FLOAT_EQ(a4.Kalender, Preis(23));
    EXPECT_FLOAT_EQ(a4.VersandA[1], Preis(33));

    const struct
    {
        const char *from;
        const char *to;
    } broken[] = {
        {"A4-VA-G2=", "A4-VA-X2="}, // a key missing
        {"A4-13=24.3", "A4-13=zwei"}, // no number
        {"A3-ZS=2.1", "A3-ZS="}, // empty
        {"A4-GI=26.5", "A4-GI=2,6.5"}, // a separator out of place
    };
    for (const auto &b : broken) {
        QString text = Preisliste();
        ASSERT_TRUE(text.contains(QLatin1String(b.from))) << b.from;
        text.replace(QLatin1String(b.from), QLatin1String(b.to));
        TDruckPreise p3, p4;
        p4.Kalender = 7;
        EXPECT_FALSE(LesePreisliste(text, p3, p4)) << b.to;
        EXPECT_EQ(p4.Kalender, 7) << "prices stay as they were";
    }
    TDruckKosten kosten;
    EXPECT_FALSE(kosten.Lesen(QStringLiteral("A4-13=12.5")));
    EXPECT_FALSE(kosten.Geladen());
    EXPECT_FLOAT_EQ(kosten.GutscheinWertA4(vzInland), 15.8f);
    EXPECT_FLOAT_EQ(kosten.A3_GutscheinA(), 21.9f);
}

TEST(DruckKostenTest, WeightClassesZonesAndShipping)
{
    const struct
    {
        const char *format;
        int kopien;
        int gramm;
        int inland;
        int ausland;
    } cases[] = {
        {"A4", 1, 290, 0, 0},     {"A4", 10, 2090, 2, 3},  {"A3", 1, 600, 0, 1},
        {"A4", 150, 30090, 4, 6}, {"A3", 75, 30940, 4, 6}, {"A3", 77, 31760, 5, 7},
    };
    for (const auto &c : cases) {
        const QString f = QString::fromLatin1(c.format);
        EXPECT_EQ(DruckGewicht(f, 13, c.kopien), c.gramm) << c.format << c.kopien;
        EXPECT_EQ(GewichtsKlasse5(f, 13, c.kopien), c.inland) << c.format << c.kopien;
        EXPECT_EQ(GewichtsKlasse7(f, 13, c.kopien), c.ausland) << c.format << c.kopien;
    }
    const std::pair<const char *, TVersandZone> zonen[]
        = {{"D", vzInland},    {"BRD", vzInland}, {"CH", vzZone2},
           {"A", vzZone1},     {"GB", vzZone1},   {"USA", vzSonstiges},
           {"d", vzSonstiges}, {"", vzSonstiges}, {"B GB", vzSonstiges}};
    for (const auto &[land, zone] : zonen)
        EXPECT_EQ(VersandZoneVonLand(QString::fromLatin1(land)), zone) << land;

    TDruckPreise a3, a4;
    ASSERT_TRUE(LesePreisliste(Preisliste(), a3, a4));
    const QString A4 = QStringLiteral("A4");
    EXPECT_FLOAT_EQ(Versandkosten(a4, vzInland, A4, 13, 10), a4.VersandI[2]);
    EXPECT_FLOAT_EQ(Versandkosten(a4, vzZone1, A4, 13, 10), a4.VersandA[6]);
    EXPECT_FLOAT_EQ(Versandkosten(a4, vzZone2, A4, 13, 1), a4.VersandA[1]);
    EXPECT_EQ(Versandkosten(a4, vzSonstiges, A4, 13, 1), -1);
    // Past the last class there is no price, neither at home nor abroad.
    const QString A3 = QStringLiteral("A3");
    EXPECT_EQ(Versandkosten(a3, vzInland, A3, 13, 77), -1);
    EXPECT_EQ(Versandkosten(a3, vzZone2, A3, 13, 77), -1);
}

TEST(DruckKostenTest, OrderNumbersAndServerFileNames)
{
    for (int i = 0; i < 200; ++i) {
        const QString nr = NeueAuftragsNr();
        ASSERT_EQ(nr.size(), 8);
        for (const QChar c : nr)
            ASSERT_TRUE(c.isUpper() || (c >= QLatin1Char('1') && c <= QLatin1Char('9')))
                << nr.toStdString();
        ASSERT_FALSE(nr.contains(QLatin1Char('I')) || nr.contains(QLatin1Char('0')))
            << nr.toStdString();
    }
    EXPECT_EQ(ServerDateiName(QStringLiteral("AB12CD34"), QStringLiteral("Anna Lena"),
                              QStringLiteral("Müller/../x")),
              QStringLiteral("AB12CD34_Anna_Lena_Muellerx.pvp"));
}

TEST(DruckKostenTest, OrdersAreForFlipCalendarsInA3AndA4)
{
    const std::pair<TKalenderFormat, bool> formate[]
        = {{kfDIN_A3_Hochformat, true}, {kfDIN_A3_Querformat, true},  {kfDIN_A4_Hochformat, true},
           {kfDIN_A4_Querformat, true}, {kfDIN_A5_Querformat, false}, {kfTischkalender1, false}};
    for (const auto &[format, moeglich] : formate) {
        TLayoutKalender kalender(nullptr, format);
        kalender.Zeitraum().FKalenderArt = kaKlappKalender;
        EXPECT_EQ(DruckAuftragMoeglich(kalender), moeglich) << int(format);
        kalender.Zeitraum().FKalenderArt = kaBuchKalender;
        EXPECT_FALSE(DruckAuftragMoeglich(kalender)) << int(format);
    }
}

// The print service on the tests' own HTTPS server: prices, the command script (vouchers,
// deleting, the order) and the upload script, which appends the parts of a file.
class DruckServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Listening());
        THTTPClient::AddTrustedCA(TestHttpServer::CaCertificate());
        FOld = OnlineSettings();
        TOnlineSettings s = FOld;
        s.DruckServerUrl = Server.BaseUrl();
        s.DruckSkript = QStringLiteral("opv/auftrag.php");
        s.DruckUpload = QStringLiteral("opv/upload.php");
        s.PreislisteUrl = Server.Url(QStringLiteral("opv/preise.txt"));
        s.UpdateUrl = Server.Url(QStringLiteral("update/"));
        s.TimeoutSekunden = 4;
        SetOnlineSettings(s);
        Server.SetFile(QStringLiteral("/opv/preise.txt"), Preisliste().toLatin1());
        Server.SetHandler(QStringLiteral("/opv/auftrag.php"), [this](const TestHttpRequest &r) {
            const QString query = DecodeAnswer(QString::fromLatin1(r.Body.mid(2)));
            const QUrlQuery params(query);
            const QString word = params.queryItemValue(QStringLiteral("CMD"));
            QMutexLocker lock(&FMutex);
            FCommands.append(query);
            QString answer = THTTPClient::AnswerKey() + QLatin1Char('=') + word;
            if (word == TDruckAuftragClient::CommandWordCheck())
                answer += QStringLiteral("\r\nEINGELOES=") + FEingeloest;
            TestHttpResponse response;
            response.Body = EncodeQuery(answer, 17).toLatin1();
            return response;
        });
        Server.SetHandler(QStringLiteral("/opv/upload.php"), [this](const TestHttpRequest &r) {
            const QByteArray marke = "filename=\"";
            const qsizetype name = r.Body.indexOf(marke) + marke.size();
            const QByteArray datei = r.Body.mid(name, r.Body.indexOf('"', name) - name);
            const qsizetype start = r.Body.indexOf("\r\n\r\n", name) + 4;
            const QByteArray boundary = r.ContentType.mid(r.ContentType.indexOf('=') + 1);
            const QByteArray teil
                = r.Body.mid(start, r.Body.lastIndexOf("\r\n--" + boundary) - start);
            QMutexLocker lock(&FMutex);
            FDateien[QString::fromLatin1(datei)] += teil;
            FTeile.append(teil.size());
            TestHttpResponse response;
            response.Body = QByteArray::number(teil.size() + FFalscheGroesse);
            response.DelayMs = FUploadPauseMs;
            return response;
        });
    }
    void TearDown() override { SetOnlineSettings(FOld); }

    QStringList Commands()
    {
        QMutexLocker lock(&FMutex);
        return FCommands;
    }
    QList<qint64> Teile()
    {
        QMutexLocker lock(&FMutex);
        return FTeile;
    }
    QByteArray Datei(const QString &Name)
    {
        QMutexLocker lock(&FMutex);
        return FDateien.value(Name);
    }

    static QByteArray Daten(qsizetype Groesse)
    {
        QByteArray d(Groesse, Qt::Uninitialized);
        for (qsizetype i = 0; i < Groesse; ++i)
            d[i] = char((i * 7 + i / 251) & 0xFF);
        return d;
    }

    TestHttpServer Server {TestTls::Trusted};
    QMutex FMutex;
    QStringList FCommands;
    QList<qint64> FTeile;
    QMap<QString, QByteArray> FDateien;
    QString FEingeloest = QStringLiteral("0");
    qint64 FFalscheGroesse = 0;
    // How long the upload script takes for each part.
    int FUploadPauseMs = 0;

private:
    TOnlineSettings FOld;
};

TEST_F(DruckServiceTest, UploadGoesInPartsAndAWrongSizeAnswerFailsIt)
{
    TDruckAuftragClient client;
    const QByteArray daten = Daten(2621440); // 2.5 MB
    ASSERT_TRUE(TDlgHTTPUpload::Execute(client, daten, QStringLiteral("A_B_C.pvp")));
    EXPECT_EQ(Teile(), (QList<qint64> {1048576, 1048576, 524288}));
    EXPECT_TRUE(Datei(QStringLiteral("A_B_C.pvp")) == daten);
    EXPECT_TRUE(Commands().isEmpty());

    FFalscheGroesse = 1;
    test::TMeldungsWaechter waechter;
    EXPECT_FALSE(TDlgHTTPUpload::Execute(client, daten, QStringLiteral("D_E_F.pvp")));
    EXPECT_EQ(Teile().size(), 4) << "no part after the failed one";
    ASSERT_EQ(Commands().size(), 1);
    EXPECT_TRUE(
        Commands()[0].contains(TDruckAuftragClient::CommandWordDelete() + QStringLiteral("&"))
        && Commands()[0].endsWith(QStringLiteral("=D_E_F.pvp")));
    ASSERT_EQ(waechter.Texte.size(), 1);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("Fehler aufgetreten")));
}

// Each press of "Abbrechen" is asked once, after the part on its way: "Nein" lets the upload go on
// without asking again; only a new press asks again, and "Ja" then stops and removes the file.
TEST_F(DruckServiceTest, CancelIsAskedOncePerPressAfterThePartOnItsWay)
{
    struct Fall
    {
        const char *name;
        QStringList antworten; // Btn1 "Ja", Btn2 "Nein"
        int druecke;
        bool hochgeladen;
        int teile;
    };
    const Fall faelle[] = {
        {"Nein, no further press", {QStringLiteral("Btn2")}, 1, true, 3},
        {"Nein, then a new press and Ja",
         {QStringLiteral("Btn2"), QStringLiteral("Btn1")},
         2,
         false,
         2},
    };
    // Each part takes a while on the server, so that a press falls into the part on its way.
    FUploadPauseMs = 300;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        {
            QMutexLocker lock(&FMutex);
            FTeile.clear();
            FCommands.clear();
        }
        TDruckAuftragClient client;
        test::TMeldungsWaechter waechter;
        waechter.Knoepfe = fall.antworten;
        // The first press while part 1 is on its way; a second one only after the first answer,
        // while part 2 is on its way.
        int gedrueckt = 0;
        QTimer druck;
        druck.setInterval(5);
        QObject::connect(&druck, &QTimer::timeout, [&] {
            if (gedrueckt >= fall.druecke || waechter.Texte.size() != gedrueckt
                || Teile().size() != gedrueckt + 1)
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("DlgHTTPUpload") && w->isVisible()) {
                    w->findChild<QPushButton *>(QStringLiteral("BtnAbbrechen"))->click();
                    ++gedrueckt;
                }
        });
        druck.start();
        const QByteArray daten = Daten(2621440);
        EXPECT_EQ(TDlgHTTPUpload::Execute(client, daten, QStringLiteral("X.pvp")),
                  fall.hochgeladen);
        EXPECT_EQ(gedrueckt, fall.druecke);
        EXPECT_EQ(Teile().size(), fall.teile);
        ASSERT_EQ(waechter.Texte.size(), fall.druecke) << "one question per press";
        for (const QString &text : waechter.Texte)
            EXPECT_TRUE(text.contains(QStringLiteral("Bestellevorgang abgebrochen")));
        if (fall.hochgeladen) {
            EXPECT_TRUE(Datei(QStringLiteral("X.pvp")) == daten);
            EXPECT_TRUE(Commands().isEmpty());
        } else {
            ASSERT_EQ(Commands().size(), 1);
            EXPECT_TRUE(Commands()[0].startsWith(QStringLiteral("CMD=")
                                                 + TDruckAuftragClient::CommandWordDelete()));
        }
        QMutexLocker lock(&FMutex);
        FDateien.clear();
    }
}

class DruckAuftragFormTest : public DruckServiceTest
{
protected:
    void SetUp() override
    {
        DruckServiceTest::SetUp();
        ASSERT_TRUE(Kosten.Lesen(Preisliste()));
        Daten13.Monate = 12;
        Daten13.Titelseite = true;
        Daten13.Format = kfDIN_A4_Hochformat;
        Daten13.LayoutName = QStringLiteral("Familie 2027");
        Daten13.DruckDatei = [](QIODevice &Ziel) {
            return Ziel.write(Daten(300000)) == 300000;
        };
    }
    template<typename T> static T *Feld(QWidget &Dialog, const char *Name)
    {
        T *w = Dialog.findChild<T *>(QLatin1String(Name));
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }
    static void Tippen(QWidget &Dialog, const char *Name, const QString &Text)
    {
        QLineEdit *e = Feld<QLineEdit>(Dialog, Name);
        e->clear();
        TippeText(e, Text);
    }
    void Ausfuellen(TDlgDruckAuftrag &D)
    {
        Tippen(D, "EdEMail", QStringLiteral("erika@example.org"));
        Feld<QComboBox>(D, "CbAnrede")->setCurrentIndex(0);
        Tippen(D, "EdVorname", QStringLiteral("Erika"));
        Tippen(D, "EdNachname", QStringLiteral("Mustermann"));
        Tippen(D, "EdStrasse", QStringLiteral("Heidestraße 17"));
        Tippen(D, "EdPLZ", QStringLiteral("12345"));
        Tippen(D, "EdOrt", QStringLiteral("Musterstadt"));
        Feld<QCheckBox>(D, "CbAGB")->click();
    }
    void Gutschein(TDlgDruckAuftrag &D)
    {
        Feld<QGroupBox>(D, "GbGutschein")->setChecked(true);
        const char *codes[] = {"EdCode1", "EdCode2", "EdCode3", "EdCode4", "EdCode5"};
        const char *text[] = {"abcd", "EFGH", "JKLM", "NOPQ", "RSTU"};
        for (int i = 0; i < 5; ++i)
            Tippen(D, codes[i], QString::fromLatin1(text[i]));
    }

    TDruckKosten Kosten;
    TDruckAuftragClient Client;
    TDruckAuftragDaten Daten13;
};

TEST_F(DruckAuftragFormTest, VoucherFieldsTakeTheOrderAlphabetOnly)
{
    TDlgDruckAuftrag d(Kosten, Client, Daten13);
    Feld<QGroupBox>(d, "GbGutschein")->setChecked(true);
    QLineEdit *code = Feld<QLineEdit>(d, "EdCode1");
    TippeText(code, QStringLiteral("0ia1"));
    EXPECT_EQ(code->text(), QStringLiteral("OA1"));
    QLineEdit *name = Feld<QLineEdit>(d, "EdVorname");
    TippeText(name, QStringLiteral("E\"r*i/k:a<>?\\|&=x"));
    EXPECT_EQ(name->text(), QStringLiteral("Erikax"));
    QLineEdit *plz = Feld<QLineEdit>(d, "EdPLZ");
    TippeText(plz, QStringLiteral("1a2-3"));
    EXPECT_EQ(plz->text(), QStringLiteral("123"));
    EXPECT_EQ(Feld<QLabel>(d, "LblGutscheinPrefix")->text(), QStringLiteral("OPV-0-A4-"));
    EXPECT_EQ(d.Seiten(), 13);
    EXPECT_FLOAT_EQ(d.EPreis(), Kosten.A4().Kalender);
    EXPECT_TRUE(Commands().isEmpty()) << "no check before all five fields are full";
}

TEST_F(DruckAuftragFormTest, FiveCopiesWithAVoucherChargeFourAndNoShipping)
{
    TDlgDruckAuftrag d(Kosten, Client, Daten13);
    Ausfuellen(d);
    Feld<QSpinBox>(d, "SeAuflage")->setValue(5);
    const double versand = Kosten.A4().VersandI[1]; // 1090 g
    EXPECT_FLOAT_EQ(d.Versand(), versand);
    EXPECT_DOUBLE_EQ(d.Betrag(), 5 * d.EPreis() + versand);
    Gutschein(d);
    ASSERT_TRUE(d.GutscheinOK());
    ASSERT_EQ(Commands().size(), 1);
    EXPECT_TRUE(Commands()[0].contains(QStringLiteral("=ABCDEFGHJKLMNOPQ")));
    EXPECT_EQ(d.Anzahl(), 4);
    EXPECT_DOUBLE_EQ(d.Betrag(), 4 * d.EPreis());
    EXPECT_FLOAT_EQ(d.Versand(), versand - Kosten.A4().VersandI[0]);
    EXPECT_EQ(Feld<QLabel>(d, "LblVersandText")->text(),
              QStringLiteral("Versandkosten (abzgl. Gutscheinanteil):"));
    EXPECT_TRUE(Feld<QPushButton>(d, "BtnAuftrag")->isEnabled());

    // A voucher already redeemed is refused with its date, and the fields are emptied.
    FEingeloest = QStringLiteral("2026-11-03 10:00:00");
    test::TMeldungsWaechter waechter;
    Gutschein(d);
    EXPECT_FALSE(d.GutscheinOK());
    EXPECT_EQ(d.Anzahl(), 5);
    ASSERT_EQ(waechter.Texte.size(), 1);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("03.11.2026")));
    EXPECT_TRUE(Feld<QLineEdit>(d, "EdCode1")->text().isEmpty());
}

TEST_F(DruckAuftragFormTest, CountriesAndHeavyShipmentsDecideTheButton)
{
    TDlgDruckAuftrag d(Kosten, Client, Daten13);
    Ausfuellen(d);
    QPushButton *auftrag = Feld<QPushButton>(d, "BtnAuftrag");
    EXPECT_TRUE(auftrag->isEnabled());
    Tippen(d, "EdLand", QStringLiteral("CH"));
    d.LandAuswerten();
    EXPECT_FLOAT_EQ(d.Versand(), Kosten.A4().VersandA[1]);
    EXPECT_TRUE(auftrag->isEnabled());

    test::TMeldungsWaechter waechter;
    Tippen(d, "EdLand", QStringLiteral("USA"));
    d.LandAuswerten();
    EXPECT_EQ(d.Versand(), -1);
    EXPECT_FALSE(auftrag->isEnabled());
    EXPECT_TRUE(Feld<QLabel>(d, "LblBetrag")->text().isEmpty());
    ASSERT_EQ(waechter.Texte.size(), 1);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("\"USA\"")));

    // PayPal asks for an account with "@" and a later ".".
    Tippen(d, "EdLand", QStringLiteral("D"));
    d.LandAuswerten();
    Feld<QAbstractButton>(d, "RbPayPal")->click();
    EXPECT_FALSE(auftrag->isEnabled());
    Tippen(d, "EdPayPal", QStringLiteral("erika@example.org"));
    d.ButtonPruefen();
    EXPECT_TRUE(auftrag->isEnabled());

    // An A3 calendar of 14 pages: 75 copies weigh 32,440 g.
    TDruckAuftragDaten a3 = Daten13;
    a3.Format = kfDIN_A3_Querformat;
    a3.Sonderseite = true;
    TDlgDruckAuftrag schwer(Kosten, Client, a3);
    Ausfuellen(schwer);
    EXPECT_FALSE(Feld<QGroupBox>(schwer, "GbGutschein")->isEnabled()) << "14 pages";
    EXPECT_FLOAT_EQ(schwer.EPreis(), Kosten.A3().Kalender + Kosten.A3().Seite);
    schwer.show();
    Feld<QSpinBox>(schwer, "SeAuflage")->setValue(75);
    EXPECT_EQ(schwer.Versand(), -1);
    EXPECT_FALSE(Feld<QPushButton>(schwer, "BtnAuftrag")->isEnabled());
    EXPECT_TRUE(waechter.Texte.last().contains(QStringLiteral("31,5 kg")));
}

TEST_F(DruckAuftragFormTest, WithoutAPrintFileNothingIsSent)
{
    Daten13.DruckDatei = nullptr;
    TDlgDruckAuftrag d(Kosten, Client, Daten13);
    Ausfuellen(d);
    Server.ClearLog();
    test::TMeldungsWaechter waechter;
    Feld<QPushButton>(d, "BtnAuftrag")->click();
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("nicht erzeugt")));
    EXPECT_TRUE(Server.LogText().isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// The upload window while it is shown, else none.
QWidget *UploadFenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("DlgHTTPUpload") && w->isVisible())
            return w;
    return nullptr;
}

// Acts once on the upload window as soon as it shows.
class TBeimUpload
{
public:
    explicit TBeimUpload(std::function<void(QWidget &Fenster)> Tun)
    {
        FUhr.setInterval(5);
        QObject::connect(&FUhr, &QTimer::timeout, [this, Tun = std::move(Tun)] {
            if (QWidget *fenster = UploadFenster()) {
                FUhr.stop();
                Getan = true;
                Tun(*fenster);
            }
        });
        FUhr.start();
    }
    bool Getan = false;

private:
    QTimer FUhr;
};

// The ways of closing the upload window that are not its button.
struct SchliessWeg
{
    const char *Name;
    void (*Schliessen)(QWidget &Fenster);
};

void PrintTo(const SchliessWeg &Weg, std::ostream *Out)
{
    *Out << Weg.Name;
}

class DruckAuftragUploadSchliessen : public DruckAuftragFormTest,
                                     public ::testing::WithParamInterface<SchliessWeg>
{
};

// Escape and the close box are "Abbrechen": after the part on its way the question comes, and
// "Ja" sends nothing more, removes the file and places no order; the form stays open.
TEST_P(DruckAuftragUploadSchliessen, CancelsTheUploadAndPlacesNoOrder)
{
    Daten13.DruckDatei = [](QIODevice &Ziel) {
        return Ziel.write(Daten(2621440)) == 2621440; // three parts
    };
    FUploadPauseMs = 300;
    TDlgDruckAuftrag d(Kosten, Client, Daten13);
    d.show();
    Ausfuellen(d);
    TBeimUpload schliessen(GetParam().Schliessen);
    test::TMeldungsWaechter waechter; // "Vorgang fortsetzen", then "Ja"
    Feld<QPushButton>(d, "BtnAuftrag")->click();
    ASSERT_TRUE(schliessen.Getan);
    EXPECT_EQ(Teile().size(), 1) << "nothing after the part on its way";
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("abgebrochen werden?")));
    ASSERT_EQ(Commands().size(), 1) << Commands().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Commands()[0].startsWith(QStringLiteral("CMD=")
                                         + TDruckAuftragClient::CommandWordDelete()));
    EXPECT_EQ(UploadFenster(), nullptr);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Feld<QPushButton>(d, "BtnAuftrag")->isEnabled()) << "a new try may follow";
}

INSTANTIATE_TEST_SUITE_P(
    Wege,
    DruckAuftragUploadSchliessen,
    ::testing::Values(SchliessWeg {"Escape",
                                   [](QWidget &Fenster) {
                                       // To the focus, whose parents see what it leaves.
                                       QWidget *ziel = Fenster.focusWidget();
                                       QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape,
                                                       Qt::NoModifier);
                                       QApplication::sendEvent(ziel ? ziel : &Fenster, &druck);
                                   }},
                      SchliessWeg {"CloseBox", [](QWidget &Fenster) {
                                       // As the window system sends it for the close box.
                                       QCloseEvent schliessen;
                                       QApplication::sendEvent(Fenster.windowHandle(), &schliessen);
                                   }}));

// While the upload runs, "Auftrag erteilen" starts nothing (one file, one order), and the form
// neither closes nor offers "Vorgang abbrechen": the upload window is where the order stops.
TEST_F(DruckAuftragFormTest, ASecondOrderDuringTheUploadStartsNothing)
{
    Daten13.DruckDatei = [](QIODevice &Ziel) {
        return Ziel.write(Daten(2621440)) == 2621440;
    };
    FUploadPauseMs = 200;
    TDlgDruckAuftrag d(Kosten, Client, Daten13);
    d.show();
    Ausfuellen(d);
    QPushButton *auftrag = Feld<QPushButton>(d, "BtnAuftrag");
    QPushButton *abbrechen = Feld<QPushButton>(d, "BtnAbbrechen");
    bool anWaehrendUpload = true;
    bool abbrechenAn = true;
    bool offen = false;
    TBeimUpload nochmal([&](QWidget &) {
        anWaehrendUpload = auftrag->isEnabled();
        abbrechenAn = abbrechen->isEnabled();
        auftrag->click();
        d.reject();
        offen = d.isVisible();
    });
    test::TMeldungsWaechter waechter;
    auftrag->click();
    ASSERT_TRUE(nochmal.Getan);
    EXPECT_FALSE(anWaehrendUpload);
    EXPECT_FALSE(abbrechenAn);
    EXPECT_TRUE(offen);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Teile().size(), 3);
    int bestellungen = 0;
    for (const QString &befehl : Commands())
        bestellungen
            += befehl.startsWith(QStringLiteral("CMD=") + TDruckAuftragClient::CommandWordOrder());
    EXPECT_EQ(bestellungen, 1);
    ASSERT_EQ(waechter.Texte.size(), 2) << waechter.Texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("erfolgreich beendet")));
}

TEST_F(DruckAuftragFormTest, OrderArtifact)
{
    TDlgDruckAuftrag d(Kosten, Client, Daten13);
    d.show();
    Ausfuellen(d);
    Feld<QSpinBox>(d, "SeAuflage")->setValue(5);
    Server.ClearLog();
    Gutschein(d);
    QApplication::processEvents();
    const QString ordner = test::ArtifactsFolder();
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner + QStringLiteral("/online"));
        d.grab().save(ordner + QStringLiteral("/online/order-form.png"));
    }
    test::TMeldungsWaechter waechter;
    Feld<QPushButton>(d, "BtnAuftrag")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("erika@example.org")));
    EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("Zahlung")));

    const QString nr = d.AuftragsNr();
    const QString datei = nr + QStringLiteral("_Erika_Mustermann.pvp");
    EXPECT_EQ(Datei(datei).size(), 300000);
    const QStringList commands = Commands();
    ASSERT_EQ(commands.size(), 3);
    EXPECT_TRUE(
        commands[1].startsWith(QStringLiteral("CMD=") + TDruckAuftragClient::CommandWordOrder()));
    const QStringList werte = d.Parameter().split(QLatin1Char('&'));
    ASSERT_EQ(werte.size(), 24);
    const QString gesamt = QString::number(4 * d.EPreis(), 'f', 2)
                               .replace(QLatin1Char('.'), QLocale().decimalPoint());
    const QString erwartet[]
        = {QLocale().toString(TClock::Today(), QLocale::ShortFormat),
           nr,
           QStringLiteral("0"),
           QStringLiteral("F"),
           QString(),
           QStringLiteral("Erika"),
           QStringLiteral("Mustermann"),
           QStringLiteral("Heidestraße 17"),
           QStringLiteral("D"),
           QStringLiteral("12345"),
           QStringLiteral("Musterstadt"),
           QStringLiteral("erika@example.org"),
           datei,
           QStringLiteral("Familie 2027"),
           KalenderFormatName(kfDIN_A4_Hochformat),
           QStringLiteral("5"),
           QStringLiteral("13"),
           QString(),
           gesamt,
           QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("00"),
           gesamt,
           QStringLiteral("VK"),
           QString(),
           QStringLiteral("ABCDEFGHJKLMNOPQ")};
    for (int i = 0; i < 24; ++i) {
        const QString wert = werte[i].mid(werte[i].indexOf(QLatin1Char('=')) + 1);
        if (i != 17) {
            EXPECT_EQ(wert, erwartet[i]) << "parameter " << i + 1;
        }
    }
    EXPECT_TRUE(
        commands[2].startsWith(QStringLiteral("CMD=") + TDruckAuftragClient::CommandWordRedeem()));

    // One update check after the order, then the server's log: the customer appears in no
    // address.
    Server.SetFile(QStringLiteral("/update/OPV.txt"), "5.07\r\n");
    QString version;
    EXPECT_FALSE(CheckNewVersion(ProgMajor, ProgMinor, version));
    const QByteArray log = Server.LogText();
    const QList<QByteArray> zeilen = log.trimmed().split('\n');
    ASSERT_EQ(zeilen.size(), 5) << log.toStdString();
    EXPECT_TRUE(zeilen[1].startsWith("POST https /opv/upload.php "));
    EXPECT_TRUE(zeilen[4].startsWith("GET https /update/OPV.txt "));
    for (const QByteArray &z : zeilen)
        EXPECT_FALSE(z.contains("Muster") || z.contains("erika") || z.contains("Heide"))
            << z.data();
    if (!ordner.isEmpty()) {
        QFile f(ordner + QStringLiteral("/online/requests.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(log);
    }
}

} // namespace
} // namespace opv
