#include "fields/FeldGrafik.h"

#include "base/TypedStream.h"

#include <QIODevice>

namespace opv {

TFeldGrafik::TFeldGrafik(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftGrafik, Bereich, PosX, PosY, Preview)
{
}

TFeldGrafik::TFeldGrafik(
    TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY, const QString &Filename)
    : TFeldGrafik(Bereich, Preview, PosX, PosY)
{
    LoadFromFile(Filename);
}

TFeldGrafik::TFeldGrafik(const TFeldGrafik &Source)
    : TFeldGrafik(nullptr, nullptr, 0, 0)
{
    CopyGrafikValues(Source);
}

TFeldGrafik::TFeldGrafik(const TFeldGrafik &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
{
    CopyGrafikValues(Source);
}

TFeldGrafik::~TFeldGrafik() = default;

void TFeldGrafik::_Read(TReader &Reader) { TFeldFlaeche::_Read(Reader); }
void TFeldGrafik::_ReadPrint(TReader &Reader) { _Read(Reader); }
void TFeldGrafik::_Write(TWriter &Writer) const { TFeldFlaeche::_Write(Writer); }
void TFeldGrafik::CopyValues(const TFeldBasis &Source) { TFeldFlaeche::CopyValues(Source); }
void TFeldGrafik::FreeMoveBitmap() { TFeldFlaeche::FreeMoveBitmap(); }
void TFeldGrafik::Paint(TMyGraphics *Graphics) { TFeldFlaeche::Paint(Graphics); }
void TFeldGrafik::PaintOnBitmap(TMyGraphics *Graphics) { TFeldFlaeche::PaintOnBitmap(Graphics); }
void TFeldGrafik::RemoveImagePathInfos() { TFeldFlaeche::RemoveImagePathInfos(); }
void TFeldGrafik::_ReadGrafik(QIODevice &) { }
void TFeldGrafik::_ReadGrafik(TReader &) { }
void TFeldGrafik::SetGrafik(const QByteArray &Value) { FGrafik = Value; }
void TFeldGrafik::SetStretch(bool Value) { FStretch = Value; }
QString TFeldGrafik::FullName() const { return FPfad + FDatei; }
bool TFeldGrafik::LoadFromFile(const QString &) { return false; }
bool TFeldGrafik::LoadMetafile() { return false; }
bool TFeldGrafik::LoadFromClipboard() { return false; }
void TFeldGrafik::PaintGrafik(TMyGraphics *, const TGPRectF &, float) { }

void TFeldGrafik::CopyGrafikValues(const TFeldGrafik &Source)
{
    FGrafik = Source.FGrafik;
    FIntern = Source.FIntern;
    FStretch = Source.FStretch;
    FPfad = Source.FPfad;
    FDatei = Source.FDatei;
    FAbstand = Source.FAbstand;
}

void TFeldGrafik::ReadGrafikBytes(const QByteArray &Bytes) { FGrafik = Bytes; }
void TFeldGrafik::SetDateiName(const QString &) { }
void TFeldGrafik::DrawGrafik(TMyGraphics *, const TGPRectF &, float) { }

void RegisterFeldGrafik() { }

bool LadeFeldGrafik(TFeldBasis &, const QStringList &, const QImage &)
{
    return false;
}

} // namespace opv
