#include "graphics/LineStyle.h"

#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"

namespace opv {

TLineStyle::TLineStyle(ARGB Color, float Width, TExtDashStyle Style, bool Used)
    : Used(Used), Color(Color), Width(Width), Style(Style)
{
}

TLineStyle::TLineStyle(TReader &Reader)
{
    Read(Reader);
}

std::unique_ptr<TGPExtPen> TLineStyle::CreatePen() const
{
    auto pen = std::make_unique<TGPExtPen>(Color, Width);
    pen->SetExtDashStyle(Style);
    return pen;
}

void TLineStyle::SetPen(TGPExtPen &Pen) const
{
    Pen.SetColor(Color);
    Pen.SetWidth(Width);
    Pen.SetExtDashStyle(Style);
}

void TLineStyle::Read(TReader &Reader)
{
    const bool used = Reader.ReadBoolean();
    const ARGB color = ARGB(uint64_t(Reader.ReadInt64()) & 0xFFFFFFFFu);
    const float width = Reader.ReadSingle();
    const TExtDashStyle style = ReadOrdinal(Reader, TExtDashStyle(ExtDashStyleCount - 1));
    Used = used;
    Color = color;
    Width = width;
    Style = style;
}

void TLineStyle::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(Used);
    Writer.WriteInteger(int64_t(Color));
    Writer.WriteFloat(Width);
    Writer.WriteInteger(int32_t(Style));
}

} // namespace opv
