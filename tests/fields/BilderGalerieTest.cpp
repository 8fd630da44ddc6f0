/*
 * Tests the loading of the gallery index and the fetching of previews and pictures with no network
 * and no dialog. GalerieHookServer swaps the global HTTP functions and settings while it lives and
 * answers from a map. TBilderInfos reads the index in its constructor, so a test first creates the
 * server, then fills Dateien, and only then creates the infos. The request log afterwards shows
 * what was asked for, in order, including attempts that failed.
 */
#include "fields/BilderGalerie.h"

#include "GalerieSchreiber.h"
#include "base/MemoryStream.h"
#include "base/OnlineSettings.h"
#include "base/ZipCompress.h"

#include <QStringList>

#include <map>
#include <optional>

#include <ostream>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::TSchreibBild;
using test::TSchreibThema;

// A server in memory behind the gallery's HTTP hook: files by address, every request logged.
class GalerieHookServer
{
public:
    // The old settings and hook are saved in the initialiser list, before the body replaces them.
    // The lambdas capture this, so the hook may be used only while the object lives.
    GalerieHookServer()
        : FAlteSettings(OnlineSettings())
        , FAlterHook(GalerieHttp())
    {
        TOnlineSettings settings = DefaultOnlineSettings();
        settings.GalerieUrl = QStringLiteral("https://galerie.test/g/");
        SetOnlineSettings(settings);
        // The second function delivers a file as stored, the third inflates it. The index goes
        // through the inflating one, which is why the tests store it with ZlibPacken.
        SetGalerieHttp({[] { return true; },
                        [this](const QString &address, TMemoryStream &stream) {
                            return Hole(address, stream);
                        },
                        [this](const QString &address, TMemoryStream &stream) {
                            if (!Hole(address, stream))
                                return false;
                            stream.SetBytes(InflateBuffer(stream.Bytes()));
                            return true;
                        }});
    }
    // The shared index is freed first, while the hook is still in place; then the old hook and
    // settings return, so that nothing calls into a destroyed object.
    ~GalerieHookServer()
    {
        FreeBilderInfos();
        SetGalerieHttp(FAlterHook);
        SetOnlineSettings(FAlteSettings);
    }
    static QString Ordner() { return QStringLiteral("https://galerie.test/g/obg/"); }

    std::map<QString, QByteArray> Dateien; // relative to Ordner()
    QStringList Anfragen;

private:
    // Logs before it checks, so refused and missing addresses appear in Anfragen too. What follows
    // the folder is the key: the preview of picture 12 is found under blumen/OBG000012.jpg. On
    // failure the stream is left untouched.
    bool Hole(const QString &address, TMemoryStream &stream)
    {
        Anfragen.append(address);
        if (!address.startsWith(Ordner()))
            return false;
        const auto it = Dateien.find(address.mid(Ordner().size()));
        if (it == Dateien.end())
            return false;
        stream.SetBytes(it->second);
        return true;
    }

    TOnlineSettings FAlteSettings;
    TGalerieHttp FAlterHook;
};

TEST(GalerieBildInfoTest, ShowsTheFileSizeInKilobytesUpTo896)
{
    struct Fall
    {
        int32_t kb;
        const char *text;
    };
    // The value is divided by 1024 above 896 KB and shown with a decimal comma: 897 gives 0.876
    // and thus 0,88 MB, 1178 gives 1.1504 and thus 1,15 MB. 896 itself is still shown in KB, which
    // fixes the limit on both sides.
    for (const Fall &f :
         {Fall {0, "800 x 600  (ca. 0 KB)"}, Fall {896, "800 x 600  (ca. 896 KB)"},
          Fall {897, "800 x 600  (ca. 0,88 MB)"},
          Fall {1152, "800 x 600  (ca. 1,12 MB)"}, // 1.125: halves to even
          Fall {1178, "800 x 600  (ca. 1,15 MB)"}, Fall {2048, "800 x 600  (ca. 2,00 MB)"}}) {
        TGalerieBildInfo bild(nullptr, nullptr);
        bild.FDateigroesse = f.kb;
        bild.FBildgroesse = QStringLiteral("800 x 600");
        EXPECT_EQ(bild.GetInfos(), QString::fromUtf8(f.text)) << f.kb;
    }
}

TEST(GalerieBildInfoTest, NamesAndFindsPicturesBySixDigits)
{
    GalerieHookServer server;
    server.Dateien[OnlineSettings().GalerieIndex] = test::ZlibPacken(
        test::GalerieIndexWerte({{QStringLiteral("Tiere"),
                                  QStringLiteral("tiere"),
                                  {{42, {}, 1, {}}, {7, {}, 1, {}}, {999999, {}, 1, {}}}}}));
    TBilderInfos infos;
    ASSERT_EQ(infos.LastResult(), obgOK);
    TBilderThema *thema = infos.FindThema(QStringLiteral("Tiere"));
    ASSERT_NE(thema, nullptr);
    struct Fall
    {
        const char *name;
        int32_t nr; // -1: none
    };
    // The misses cover a name without digits, a proper name that is not in the index and one that
    // is no number; each must give null instead of some other picture. 999999 is the largest
    // number that fits six digits.
    for (const Fall &f : {Fall {"OBG000042", 42}, Fall {"OBG000007", 7}, Fall {"OBG999999", 999999},
                          Fall {"OBG", -1}, Fall {"OBG000043", -1}, Fall {"OBGabc", -1}}) {
        TGalerieBildInfo *bild = thema->FindBild(QString::fromLatin1(f.name));
        EXPECT_EQ(bild ? bild->BildNr() : -1, f.nr) << f.name;
        if (bild) {
            EXPECT_EQ(bild->Name(), QString::fromLatin1(f.name));
        }
    }
}

struct IndexCase
{
    const char *name;
    std::optional<QByteArray> index; // inflated; none: the download fails
    TOBGReadError result;
    QStringList themen; // FillStrings
    // The default -1 has the lines compared; 0 or more replaces that by a comparison of the count.
    qsizetype themenZahl = -1; // instead of the lines, for long lists
};

void PrintTo(const IndexCase &c, std::ostream *os)
{
    *os << c.name;
}

// Numbers start at 0 again in every theme, so a picture number may repeat across themes. With
// bilder at 0 the themes are empty, which reaches the theme limit without the picture limits
// playing a part.
std::vector<TSchreibThema> IndexCaseThemen(int32_t count, int32_t bilder)
{
    std::vector<TSchreibThema> themen;
    for (int32_t i = 0; i < count; ++i) {
        TSchreibThema thema {QStringLiteral("T%1").arg(i), QStringLiteral("t%1").arg(i), {}};
        for (int32_t b = 0; b < bilder; ++b)
            thema.Bilder.push_back({b, {}, 1, {}});
        themen.push_back(thema);
    }
    return themen;
}

// Pairs the folder under test with a valid theme: if the folder is refused, just Fremd disappears
// and "Gut (1)" remains, which shows that the index as a whole is still accepted.
QByteArray IndexCaseOrdner(const QString &ordner)
{
    return test::GalerieIndexWerte(
        {{QStringLiteral("Gut"), QStringLiteral("gut"), {{1, {}, 1, {}}}},
         {QStringLiteral("Fremd"), ordner, {{2, {}, 1, {}}}}});
}

class GalerieIndexTest : public ::testing::TestWithParam<IndexCase>
{
};

TEST_P(GalerieIndexTest, LoadsWhatTheIndexHoldsAndNoMore)
{
    const IndexCase &c = GetParam();
    GalerieHookServer server;
    if (c.index)
        server.Dateien[OnlineSettings().GalerieIndex] = test::ZlibPacken(*c.index);
    TBilderInfos infos;
    EXPECT_EQ(infos.LastResult(), c.result) << c.name;
    QStringList themen;
    infos.FillStrings(themen);
    if (c.themenZahl >= 0) {
        EXPECT_EQ(themen.size(), c.themenZahl) << c.name;
    } else if (c.result == obgOK) {
        EXPECT_EQ(themen, c.themen) << c.name;
    }
    // One request in every case: no failure is retried, and loading the index fetches no previews.
    EXPECT_EQ(server.Anfragen,
              QStringList {GalerieHookServer::Ordner() + OnlineSettings().GalerieIndex});
}

// "cut short" drops five bytes before packing, so inflating works and the reader itself runs out
// of data. Of the numbers -1, 1000000 and 5 the first two do not fit six digits and are skipped,
// leaving a count of 1. Exceeding a limit, in contrast, rejects the entire index. MaxGalerieBilder
// / MaxGalerieBilderJeThema + 1 full themes exceed the limit over all themes even if the division
// leaves a remainder, while each theme stays within its own.
INSTANTIATE_TEST_SUITE_P(
    Indexes,
    GalerieIndexTest,
    ::testing::Values(
        IndexCase {
            "sorted by name and number",
            test::GalerieIndexWerte(
                {{QStringLiteral("zebra"), QStringLiteral("z"), {{3, {}, 1, {}}}},
                 {QStringLiteral("Apfel"), QStringLiteral("a"), {{9, {}, 1, {}}, {2, {}, 1, {}}}},
                 {QStringLiteral("Leer"), QStringLiteral("leer"), {}}}),
            obgOK,
            {QStringLiteral("Apfel (2)"), QStringLiteral("Leer (0)"), QStringLiteral("zebra (1)")}},
        IndexCase {"download failed", std::nullopt, obgReadError, {}},
        IndexCase {"other header",
                   test::GalerieIndexWerte({}, QByteArrayLiteral("OBG-INDY"), 1),
                   obgWrongID,
                   {}},
        IndexCase {
            "version 2", test::GalerieIndexWerte({}, GalerieIndexKennung(), 2), obgWrongVers, {}},
        IndexCase {
            "version 0", test::GalerieIndexWerte({}, GalerieIndexKennung(), 0), obgWrongVers, {}},
        IndexCase {"cut short",
                   test::GalerieIndexWerte(IndexCaseThemen(3, 2)).chopped(5),
                   obgReadError,
                   {}},
        IndexCase {"empty", QByteArray(), obgReadError, {}},
        IndexCase {
            "folder ..", IndexCaseOrdner(QStringLiteral("..")), obgOK, {QStringLiteral("Gut (1)")}},
        IndexCase {
            "folder .", IndexCaseOrdner(QStringLiteral(".")), obgOK, {QStringLiteral("Gut (1)")}},
        IndexCase {"folder empty", IndexCaseOrdner(QString()), obgOK, {QStringLiteral("Gut (1)")}},
        IndexCase {"folder a/b",
                   IndexCaseOrdner(QStringLiteral("a/b")),
                   obgOK,
                   {QStringLiteral("Gut (1)")}},
        IndexCase {"folder ../x",
                   IndexCaseOrdner(QStringLiteral("../x")),
                   obgOK,
                   {QStringLiteral("Gut (1)")}},
        IndexCase {"folder back slash",
                   IndexCaseOrdner(QStringLiteral("a\\b")),
                   obgOK,
                   {QStringLiteral("Gut (1)")}},
        IndexCase {"folder percent",
                   IndexCaseOrdner(QStringLiteral("%2e%2e")),
                   obgOK,
                   {QStringLiteral("Gut (1)")}},
        IndexCase {"folder address",
                   IndexCaseOrdner(QStringLiteral("http:")),
                   obgOK,
                   {QStringLiteral("Gut (1)")}},
        IndexCase {"folder umlaut",
                   IndexCaseOrdner(QStringLiteral("bäume")),
                   obgOK,
                   {QStringLiteral("Gut (1)")}},
        IndexCase {"folder plain",
                   IndexCaseOrdner(QStringLiteral("Fremd-2_b.x")),
                   obgOK,
                   {QStringLiteral("Fremd (1)"), QStringLiteral("Gut (1)")}},
        IndexCase {
            "numbers without six digits",
            test::GalerieIndexWerte({{QStringLiteral("N"),
                                      QStringLiteral("n"),
                                      {{-1, {}, 1, {}}, {1000000, {}, 1, {}}, {5, {}, 1, {}}}}}),
            obgOK,
            {QStringLiteral("N (1)")}},
        IndexCase {"themes at the cap",
                   test::GalerieIndexWerte(IndexCaseThemen(MaxGalerieThemen, 0)),
                   obgOK,
                   {},
                   MaxGalerieThemen},
        IndexCase {"themes beyond the cap",
                   test::GalerieIndexWerte(IndexCaseThemen(MaxGalerieThemen + 1, 0)),
                   obgReadError,
                   {}},
        IndexCase {"pictures in all beyond the cap",
                   test::GalerieIndexWerte(IndexCaseThemen(
                       MaxGalerieBilder / MaxGalerieBilderJeThema + 1, MaxGalerieBilderJeThema)),
                   obgReadError,
                   {}},
        IndexCase {"pictures beyond the cap",
                   test::GalerieIndexWerte(IndexCaseThemen(1, MaxGalerieBilderJeThema + 1)),
                   obgReadError,
                   {}}),
    [](const auto &info) {
        // Other characters become underscores, as GoogleTest accepts no punctuation in these
        // names. They must still differ afterwards: "folder ." ends in two underscores, "folder
        // .." in three.
        QString name = QString::fromLatin1(info.param.name);
        for (QChar &c : name)
            if (!c.isLetterOrNumber())
                c = QLatin1Char('_');
        return name.toStdString();
    });

// Previews lie in their theme's folder, pictures beside the index; nothing else is asked for.
TEST(GalerieBildInfoTest, FetchesPreviewAndPictureInsideTheGalleryFolder)
{
    GalerieHookServer server;
    const std::vector<TSchreibThema> themen {
        {QStringLiteral("Blumen"),
         QStringLiteral("blumen"),
         {{12, QStringLiteral("A. B."), 300, QStringLiteral("400 x 300")}}}};
    server.Dateien = test::GalerieDateien(themen);
    TBilderInfos infos;
    ASSERT_EQ(infos.LastResult(), obgOK);
    TGalerieBildInfo *bild
        = infos.FindThema(QStringLiteral("Blumen"))->FindBild(QStringLiteral("OBG000012"));
    ASSERT_NE(bild, nullptr);
    // Asking for the rectangle fetches the preview first. 160 x 120 is the preview's own size, not
    // the 400 x 300 from the index.
    EXPECT_EQ(bild->JpgImageRect(), QRect(0, 0, 160, 120));
    TMemoryStream *stream = nullptr;
    // The picture object keeps the stream and hands out a pointer, so the caller must not delete
    // it; the second call has to return the same address.
    ASSERT_EQ(bild->GetOgfStream(stream), hecOK);
    EXPECT_EQ(stream->Bytes(), test::GalerieJpeg(12, 400, 300));
    // Kept: asked once.
    TMemoryStream *again = nullptr;
    EXPECT_EQ(bild->GetOgfStream(again), hecOK);
    EXPECT_EQ(again, stream);
    bild->JpgImage();
    const QString ordner = GalerieHookServer::Ordner();
    EXPECT_EQ(server.Anfragen,
              (QStringList {ordner + QStringLiteral("obg-index.obi"),
                            ordner + QStringLiteral("blumen/OBG000012.jpg"),
                            ordner + QStringLiteral("OBG000012.obg")}));
}

// A preview that cannot be fetched stays empty and is not asked for again.
TEST(GalerieBildInfoTest, FailedPreviewIsEmptyAndNotRetried)
{
    GalerieHookServer server;
    server.Dateien[OnlineSettings().GalerieIndex] = test::ZlibPacken(
        test::GalerieIndexWerte({{QStringLiteral("T"), QStringLiteral("t"), {{1, {}, 1, {}}}}}));
    TBilderInfos infos;
    TGalerieBildInfo *bild = infos.Thema(0)->Bild(0);
    EXPECT_TRUE(bild->JpgImage().isNull());
    EXPECT_EQ(bild->JpgImageRect(), QRect(0, 0, 0, 0));
    // A made-up non-null value that is never dereferenced: with nullptr to start with, the check
    // below could not tell whether GetOgfStream had cleared it.
    TMemoryStream *stream = reinterpret_cast<TMemoryStream *>(1);
    EXPECT_EQ(bild->GetOgfStream(stream), hecLoadError);
    EXPECT_EQ(stream, nullptr);
    // Index, one preview and one picture. A second preview attempt by JpgImageRect would make it
    // four.
    EXPECT_EQ(server.Anfragen.size(), 3);
}

} // namespace
} // namespace opv
