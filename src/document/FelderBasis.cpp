/*
 * Creates, copies, names and streams the state that page fields share. Constructors, AssignBasis
 * and the readers fill in position, size and rotation first and call CalcRects afterwards, so the
 * rectangles follow the final values. Loading splits by file version: ReadIdAndBasis sends
 * versions up to 12 to ReadBasisV12 and later ones to ReadBasis, whose order mirrors _Write. Both
 * find the field's area through the document held in GFeldLayout. That pointer and three function
 * pointers are state shared by all fields and handed in from outside; while one is null, the code
 * falls back to no area, no layer, an empty name or no refresh.
 */
#include "document/FelderBasis.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "controls/OrvControls.h"
#include "document/FeldSchatten.h"
#include "document/Hilfslinien.h"
#include "document/LayoutBasis.h"
#include "document/ZoomThread.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <cmath>

namespace opv {

namespace {

TLayoutBasis *GFeldLayout = nullptr;
TActiveLayerSource GActiveLayer = nullptr;
TActiveLayerName GActiveLayerName = nullptr;
TInspektorNodeUpdate GInspektorNodeUpdate = nullptr;

// Indexed by the ordinal of TFeldType, so the rows must stay in the order of the enum, with
// ftVarText last. Row 0 doubles as the answer for unknown kinds.
const TFeldTypInfo FeldTypen[] = {
    {QStringLiteral("???"), -1, -1},          {QStringLiteral("Gruppe"), 23, 82},
    {QStringLiteral("Text"), 19, 20},         {QStringLiteral("Sammelfeld"), 14, 15},
    {QStringLiteral("Bild"), 1, 2},           {QStringLiteral("Fläche"), 3, 4},
    {QStringLiteral("Form"), 4, 5},           {QStringLiteral("Linie"), 9, 10},
    {QStringLiteral("Grafik"), 5, 6},         {QStringLiteral("Objekt (OLE)"), 12, 13},
    {QStringLiteral("Rahmen"), 13, 14},       {QStringLiteral("Kalenderfeld"), 8, 9},
    {QStringLiteral("Kalenderbilder"), 7, 8}, {QStringLiteral("Türchenfeld"), 20, 21},
    {QStringLiteral("Tabelle"), 18, 19},      {QStringLiteral("Strichcodefeld"), 16, 17},
    {QStringLiteral("Wochenfeld"), 22, 23},   {QStringLiteral("Notizfeld"), 11, 12},
    {QStringLiteral("Mengentext"), 10, 11},   {QStringLiteral("Shape"), 15, 16},
    {QStringLiteral("Grafiktext"), 6, 7},     {QStringLiteral("CLP-GHS-Feld"), 2, 3},
    {QStringLiteral("2D-Codefeld"), 17, 18},  {QStringLiteral("Variabler Text"), 36, 295},
};

[[noreturn]] void InvalidBasisValue()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// A length from a file: finite and on a sheet of believable size.
float CheckedLength(double Value)
{
    // The finite test is needed beside the range test, because a comparison with NaN is false and
    // would let it pass. The limit itself is accepted: 1000000 passes, 1000001 raises the error,
    // and negative values are treated alike.
    if (!std::isfinite(Value) || std::fabs(Value) > MaxFeldLaenge)
        InvalidBasisValue();
    return float(Value);
}

// A rotation in radians; a few turns either way is what the editor can produce.
double ReadRotation(TReader &Reader)
{
    const double value = Reader.ReadFloat();
    // The limit of 64 pi is 32 full turns in either direction, about 201 radians.
    if (!std::isfinite(value) || std::fabs(value) > 64 * M_PI)
        InvalidBasisValue();
    return value;
}

} // namespace

float ReadFeldLaenge(TReader &Reader)
{
    return CheckedLength(Reader.ReadFloat());
}

const TFeldTypInfo &FeldTypInfo(TFeldType Typ)
{
    const int32_t index = int32_t(Typ);
    return index >= 0 && index <= int32_t(ftVarText) ? FeldTypen[index] : FeldTypen[0];
}

bool CanBeFilled(TFeldType Typ)
{
    // A kind missing from this set answers false, so a new fillable kind has to be entered here as
    // well as in the enum and the table.
    static constexpr TFeldTypes fillable {
        ftText,     ftSammel,    ftFlaeche, ftForm,       ftGrafik,    ftObjekt,  ftDynRahmen,
        ftKalender, ftKalBilder, ftTabelle, ftStrichCode, ftWochenKal, ftNotizen, ftMengenText};
    return fillable.Contains(Typ);
}

TLayoutBasis *FeldLayout()
{
    return GFeldLayout;
}

void SetFeldLayout(TLayoutBasis *Layout)
{
    // Only the pointer is kept and nothing is freed here. It must be set before field records are
    // read, or the fields load without an area.
    GFeldLayout = Layout;
}

void SetActiveLayerSource(TActiveLayerSource Source)
{
    GActiveLayer = Source;
}

void SetActiveLayerNameSource(TActiveLayerName Source)
{
    GActiveLayerName = Source;
}

void SetInspektorNodeUpdate(TInspektorNodeUpdate Update)
{
    GInspektorNodeUpdate = Update;
}

// ----- construction -----

TFeldBasis::TFeldBasis()
    : FSchatten(std::make_unique<TFeldSchatten>())
{
}

TFeldBasis::TFeldBasis(TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview)
    : FIstNeu(true)
    , FSizeChanged(true)
    , FChanging(true)
    , FLayer(GActiveLayer ? GActiveLayer() : nullptr)
    , FBereich(Bereich)
    , FSchatten(std::make_unique<TFeldSchatten>())
    , FPreview(Preview)
{
    // Turns the sheet position into one relative to the area: PosX 250 with a paint rectangle
    // starting at 50 gives 200, which is then handed to the grid if there is one. Without an area
    // the given position is ignored and the field stays at 0 / 0.
    if (Bereich) {
        FPosX = PosX - Bereich->FPaintRect.X;
        FPosY = PosY - Bereich->FPaintRect.Y;
        if (TGitter *gitter = AktGitter())
            gitter->KorrigierePos(FPosX, FPosY);
    }
    CalcRects();
    FMovePosX = FPosX;
    FMovePosY = FPosY;
}

TFeldBasis::TFeldBasis(const TFeldBasis &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : FSchatten(std::make_unique<TFeldSchatten>())
{
    // FSchatten has to exist by now, since AssignBasis copies the source's shadow into it.
    AssignBasis(Source);
    // Takes the image indices from the table again, replacing those AssignBasis has just copied
    // from the source.
    SetFeldType(FFeldType);
    if (Kind == ckCopy) {
        FID = 0;
        FPosX += OffsetX;
        FPosY += OffsetY;
    }
    // AssignBasis calculated the rectangles before the offsets were added, so a moved copy needs
    // them calculated again.
    CalcRects();
}

TFeldBasis::~TFeldBasis()
{
    // A field freed while new pictures are rendered must not be reached after.
    ZoomVergessen(this);
}

// Copies the identifier too; a caller that needs a separate field must reset it, as the ckCopy
// branch does. Area, layer and preview are shared pointers to the same objects. Group, selection,
// overview node, cached pictures and the FChanging and FSizeChanged flags are left as they are in
// this field.
void TFeldBasis::AssignBasis(const TFeldBasis &Source)
{
    FFeldType = Source.FFeldType;
    FID = Source.FID;
    FTypImg16Idx = Source.FTypImg16Idx;
    FTypImg22Idx = Source.FTypImg22Idx;
    FIstNeu = Source.FIstNeu;
    FLayer = Source.FLayer;
    FBereich = Source.FBereich;
    FPosX = Source.FPosX;
    FPosY = Source.FPosY;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
    FFixiert = Source.FFixiert;
    FSnapHPos = Source.FSnapHPos;
    FSnapVPos = Source.FSnapVPos;
    FSnapMove = Source.FSnapMove;
    FAutoWidth = Source.FAutoWidth;
    FAutoHeight = Source.FAutoHeight;
    FRelXPos = Source.FRelXPos;
    FRelYPos = Source.FRelYPos;
    FOrgRect = Source.FOrgRect;
    FWinRect = Source.FWinRect;
    FPreview = Source.FPreview;
    FRotFilling = Source.FRotFilling;
    FCanRotate = Source.FCanRotate;
    SetFldAngle(Source.FldAngle());
    // An angle equal to the last one set here would be skipped; the rotation itself must follow.
    if (FRotate != Source.FRotate)
        SetRotate(Source.FRotate);
    FSchatten->Assign(*Source.FSchatten);
    CalcRects();
}

void TFeldBasis::SetFeldType(TFeldType Typ)
{
    FFeldType = Typ;
    // The mask also makes the row non-negative, so the upper bound is the only check needed.
    // ftText, ordinal 2, gets the images 19 and 20.
    const int32_t row = int32_t(Typ) & 0x7F;
    if (row <= int32_t(ftVarText)) {
        FTypImg16Idx = FeldTypen[row].Img16;
        FTypImg22Idx = FeldTypen[row].Img22;
    } else {
        FTypImg16Idx = FTypImg22Idx = -1;
    }
}

void TFeldBasis::CopyValues(const TFeldBasis &Source)
{
    AssignBasis(Source);
    // The cached picture still shows the old values; without it PaintShowBitmap makes a new one.
    FreeShowBitmap();
}

void TFeldBasis::FreeMoveBitmap()
{
    // FMovePixels is derived from the moving picture, so both go together; otherwise the old
    // pixels could still be drawn after the picture is gone.
    FMoveBitmap.reset();
    FMovePixels = QImage();
}

void TFeldBasis::FreeShowBitmap()
{
    FShowBitmap.reset();
}

void TFeldBasis::SetShowBitmap(std::unique_ptr<TGPBitmap> Value)
{
    FShowBitmap = std::move(Value);
}

// ----- names -----

QString TFeldBasis::GetTypeName() const
{
    return FeldTypInfo(FFeldType).Name;
}

QString TFeldBasis::GetFeldName() const
{
    const QString text = GetText(0, 0);
    if (!text.isEmpty()) {
        // Only the first line becomes the name: "Anna\rBerlin" gives "Anna…". Text without a
        // carriage return is used whole.
        const qsizetype cr = text.indexOf(QChar(u'\r'));
        return cr >= 0 ? text.left(cr) + QStringLiteral("…") : text;
    }
    const QString name = FFeldType == ftForm ? GetTypeName() : QStringLiteral("Position");
    // Positions are in tenths of a millimetre, so 1234 is shown as 123.4 millimetres.
    return name
        + FormatValues(QStringLiteral(": %.2f / %.2f"),
                       {double(AbsPosX()) / 10, double(AbsPosY()) / 10});
}

QString TFeldBasis::StatusText() const
{
    const QString layer = GActiveLayerName ? GActiveLayerName() : QString();
    const QString hint = FCanRotate
        ? QStringLiteral(" Klicken Sie auf das ausgewählte Objekt um zwischen "
                         "Skalieren und Rotieren umzuschalten.")
        : QString();
    return QStringLiteral("~") + GetTypeName() + QStringLiteral("~ auf Ebene ~") + layer
        + QStringLiteral("~ ausgewählt. ") + hint;
}

void TFeldBasis::UpdateInspektorNode()
{
    // Does nothing until the routine has been handed in and the field has an entry in the
    // overview.
    if (GInspektorNodeUpdate && FInspektorNode)
        GInspektorNodeUpdate(this);
}

// ----- streams -----

void TFeldBasis::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FID);
    // The area is stored as an address of sheet kind, page index and area type, not as a pointer.
    // The mask keeps the first number within 0 to 255, so it cannot be mistaken for the -1 that
    // stands alone for a field without area or page.
    const TLayoutBasisSeite *seite = Seite();
    if (FBereich && seite) {
        Writer.WriteInteger(int32_t(seite->Blatt() ? seite->Blatt()->BlattArt() & 0xFF : 0));
        Writer.WriteInteger(seite->FIndex);
        Writer.WriteInteger(FBereich->FBereichTyp);
    } else {
        Writer.WriteInteger(int32_t(-1));
    }
    // From here on every value is written unconditionally in the newest form. A change in order or
    // type must be matched in ReadBasis, and an added value needs a version check there so that
    // older files still load.
    Writer.WriteFloat(FPosX);
    Writer.WriteFloat(FPosY);
    Writer.WriteFloat(FWidth);
    Writer.WriteFloat(FHeight);
    Writer.WriteBoolean(FAutoWidth);
    Writer.WriteBoolean(FAutoHeight);
    Writer.WriteInteger(int32_t(FRelXPos));
    Writer.WriteInteger(int32_t(FRelYPos));
    Writer.WriteFloat(FRotate);
    Writer.WriteBoolean(FRotFilling);
    FSchatten->Write(Writer);
    Writer.WriteBoolean(FFixiert);
    Writer.WriteInteger(int32_t(FSnapHPos));
    Writer.WriteInteger(int32_t(FSnapVPos));
    Writer.WriteBoolean(FSnapMove);
}

void TFeldBasis::ReadIdAndBasis(TReader &Reader)
{
    if (LeseDateiVersion() <= 12) {
        ReadBasisV12(Reader);
        return;
    }
    // The placing constructor sets both flags, so loading has to clear them. ReadBasisV12 does
    // this itself, because the branch above returns first.
    FIstNeu = false;
    FChanging = false;
    // Older streams carry none; the collection numbers the field when it joins.
    if (LeseDateiVersion() >= 28)
        FID = Reader.ReadInteger();
    ReadBasis(Reader);
}

void TFeldBasis::ReadRegionAddress(TReader &Reader, bool WithBlattArt)
{
    // With the sheet kind, the numbers 1, 0, 2 mean kind 1, page 0, area type 2; the older form 0,
    // 2 means page 0, type 2 on kind 0. All numbers are consumed even without a document, which
    // keeps the following reads in step.
    const int32_t first = Reader.ReadInteger();
    if (first == -1) {
        FBereich = nullptr;
        return;
    }
    TBlattArt blattArt = 0;
    int32_t seitenIndex = first;
    if (WithBlattArt) {
        blattArt = first & 0xFF;
        seitenIndex = Reader.ReadInteger();
    }
    const TBereichTyp typ = Reader.ReadInteger();
    FBereich = GFeldLayout ? GFeldLayout->GetBereich(blattArt, seitenIndex, typ) : nullptr;
}

void TFeldBasis::ReadBasis(TReader &Reader)
{
    // Values newer than the file are not read and keep what the field already holds: a version 20
    // file brings shadow and fixed flag, but no snapping.
    const int32_t fv = LeseDateiVersion();
    ReadRegionAddress(Reader, fv >= 28);
    FPosX = ReadFeldLaenge(Reader);
    FPosY = ReadFeldLaenge(Reader);
    FWidth = ReadFeldLaenge(Reader);
    FHeight = ReadFeldLaenge(Reader);
    FAutoWidth = Reader.ReadBoolean();
    FAutoHeight = Reader.ReadBoolean();
    FRelXPos = ReadOrdinal(Reader, rxpRahmenRechts);
    FRelYPos = ReadOrdinal(Reader, rypRahmenUnten);
    SetRotate(ReadRotation(Reader));
    FRotFilling = Reader.ReadBoolean();
    if (fv >= 17)
        FSchatten->Read(Reader);
    if (fv >= 18)
        FFixiert = Reader.ReadBoolean();
    if (fv >= 28) {
        FSnapHPos = ReadOrdinal(Reader, shpRight);
        FSnapVPos = ReadOrdinal(Reader, svpBottom);
    }
    if (fv >= 32)
        FSnapMove = Reader.ReadBoolean();
    // Runs after SetRotate so that both angles start from the loaded rotation, in degrees.
    FAngle = FOldAngle = FldAngle();
    CalcRects();
}

void TFeldBasis::ReadBasisV12(TReader &Reader)
{
    FIstNeu = false;
    FChanging = false;
    FID = 0;
    // Before layout version 3 the area numbers were one lower: a stored 0 becomes 1, and a stored
    // -1 becomes 0 and so counts as a numbered area below.
    int32_t index = Reader.ReadInteger();
    if (LeseLayoutVersion() < 3)
        ++index;
    if (!GFeldLayout)
        FBereich = nullptr;
    else if (index < 0)
        FBereich = GFeldLayout->GetBereich(0, 0, 0);
    else
        FBereich = GFeldLayout->GetBereichAlt(index);
    // A number the document cannot resolve falls back to the same area as a negative one.
    if (GFeldLayout && !FBereich)
        FBereich = GFeldLayout->GetBereich(0, 0, 0);
    // These versions store lengths as whole numbers; they pass the same range check as the later
    // floating-point ones.
    FPosX = CheckedLength(Reader.ReadInteger());
    FPosY = CheckedLength(Reader.ReadInteger());
    FWidth = CheckedLength(Reader.ReadInteger());
    FHeight = CheckedLength(Reader.ReadInteger());
    FAutoWidth = Reader.ReadBoolean();
    FAutoHeight = Reader.ReadBoolean();
    FRelXPos = ReadOrdinal(Reader, rxpRahmenRechts);
    FRelYPos = ReadOrdinal(Reader, rypRahmenUnten);
    if (LeseDateiVersion() >= 8)
        SetRotate(ReadRotation(Reader));
    if (LeseDateiVersion() >= 9)
        FRotFilling = Reader.ReadBoolean();
    FAngle = FOldAngle = FldAngle();
    CalcRects();
}

} // namespace opv
