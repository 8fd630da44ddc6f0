#include "fields/Ogf2Stuff.h"

#include "GalerieSchreiber.h"
#include "base/MemoryStream.h"

#include <ostream>

#include <gtest/gtest.h>

namespace opv {
namespace {

struct UnpackCase
{
    const char *name;
    QByteArray download; // as the server delivered it
    TOgfErrorCode result;
};

void PrintTo(const UnpackCase &c, std::ostream *os)
{
    *os << c.name;
}

const QByteArray UnpackBild
    = QByteArrayLiteral("\xFF\xD8 ein Bild, das kein JPEG sein muss \xFF\xD9");

class UnpackOgfStreamTest : public ::testing::TestWithParam<UnpackCase>
{
};

// A picture comes out only whole; anything else leaves the target stream as it was.
TEST_P(UnpackOgfStreamTest, GivesThePictureOrItsErrorCode)
{
    const UnpackCase &c = GetParam();
    TMemoryStream download(c.download);
    TMemoryStream bild(QByteArrayLiteral("vorher"));
    EXPECT_EQ(UnpackOgfStream(download, bild), c.result) << c.name;
    EXPECT_EQ(bild.Bytes(), c.result == hecOK ? UnpackBild : QByteArrayLiteral("vorher")) << c.name;
}

using test::GalerieContainer;
using test::GalerieVerschluesseln;
using test::TContainerArt;
using test::ZlibNullen;
using test::ZlibPacken;

INSTANTIATE_TEST_SUITE_P(
    Containers,
    UnpackOgfStreamTest,
    ::testing::Values(
        UnpackCase {"whole", GalerieContainer(UnpackBild), hecOK},
        UnpackCase {"version 0", GalerieContainer(UnpackBild, {{}, 0, {}}), hecOK},
        UnpackCase {"version 2", GalerieContainer(UnpackBild, {{}, 2, {}}), hecWrongVers},
        UnpackCase {"other header", GalerieContainer(UnpackBild, {"OBGX", 1, {}}), hecWrongType},
        UnpackCase {"length beyond the bytes",
                    GalerieContainer(UnpackBild, {{}, 1, UnpackBild.size() + 1}), hecDecomprError},
        UnpackCase {"length of a terabyte", GalerieContainer(UnpackBild, {{}, 1, int64_t(1) << 40}),
                    hecDecomprError},
        UnpackCase {"negative length", GalerieContainer(UnpackBild, {{}, 1, -1}), hecDecomprError},
        UnpackCase {"not enciphered", ZlibPacken(test::GalerieContainerWerte(UnpackBild)),
                    hecDecomprError},
        UnpackCase {"cut short", GalerieContainer(UnpackBild).left(20), hecDecomprError},
        UnpackCase {"empty", QByteArray(), hecDecomprError},
        UnpackCase {"inflates beyond the cap",
                    GalerieVerschluesseln(ZlibNullen(MaxGalerieBildBytes + 1)), hecDecomprError}),
    [](const auto &info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace
} // namespace opv
