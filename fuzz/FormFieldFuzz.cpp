// The form field's record after its tag, read under the versions of the stream the first byte
// names. A refused record raises one of the program's exceptions; an accepted one writes out in a
// form that reads back to the same bytes, and paints its form into a small surface.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "fields/FeldForm.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/Strukturen.h"
#include "shapes/FillTypes.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <utility>

using namespace opv;

namespace {

// Layout and file versions of the forms the reader tells apart.
constexpr std::array<std::pair<int32_t, int32_t>, 10> FormFuzzVersionen {{{23, 32},
                                                                        {23, 29},
                                                                        {23, 28},
                                                                        {22, 22},
                                                                        {16, 16},
                                                                        {15, 15},
                                                                        {12, 12},
                                                                        {10, 10},
                                                                        {9, 9},
                                                                        {2, 2}}};

// Picture settings as a name only: the fills of the older forms carry them, and the picture
// code is no part of this target.
class TFormFuzzPicture : public TFillPicture
{
public:
    void _Read(TReader &Reader, int32_t, bool) override { FPfad = Reader.ReadString(); }
    void _Write(TWriter &Writer, bool) const override { Writer.WriteString(FPfad); }
    void Assign(const TFillPicture &Source) override { FPfad = Source.Pfad(); }
    void LoadFromFile(const QString &Filename) override { FPfad = Filename; }
    void Paint(TMyGraphics *, const TGPRectF &, bool, bool) override { }
    QString Pfad() const override { return FPfad; }
    void SetPfad(const QString &Value) override { FPfad = Value; }

private:
    QString FPfad;
};

QByteArray FormFuzzRecord(const TFeldForm &Feld)
{
    return fuzz::Written([&](TWriter &writer) { Feld._Write(writer); });
}

// The form without its text (the lettering has targets of its own), a tenth of its size.
void FormFuzzPaint(TFeldForm &Feld)
{
    Feld.SetText(QString());
    QImage image(48, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, false, true);
        graphics.TranslateTransform(24, 18);
        graphics.ScaleTransform(0.1f, 0.1f);
        fuzz::Refusable([&] { Feld.PaintForm(&graphics, TGPRectF {-200, -150, 400, 300}); });
    }
    painter.end();
}

} // namespace

void fuzz::PrepareTarget()
{
    CreateGPTextures();
    CreateStrukturen();
    SetFillPictureMaker([](bool) { return std::make_unique<TFormFuzzPicture>(); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const auto [lv, fv] = FormFuzzVersionen[choice.Which % FormFuzzVersionen.size()];
    TFeldForm feld(nullptr, nullptr, 0, 0);
    bool gelesen = false;
    {
        TLeseVersionScope scope(lv, fv);
        gelesen = fuzz::ReadAll(choice.Rest, [&](TReader &reader) { feld._Read(reader); });
    }
    if (!gelesen)
        return 0;
    // The record without its tag, as the field collection hands it over.
    const QByteArray written = FormFuzzRecord(feld).mid(5);
    {
        TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
        TFeldForm again(nullptr, nullptr, 0, 0);
        OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) { again._Read(reader); }));
        OPV_FUZZ_CHECK(FormFuzzRecord(again).mid(5) == written);
    }
    FormFuzzPaint(feld);
    return 0;
}
