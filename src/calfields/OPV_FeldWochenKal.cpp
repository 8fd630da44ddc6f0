// The week calendar field's values, copies, standard values and stream; its layout and painting
// are in OPV_FeldWochenKal_Paint.cpp.
#include "calfields/OPV_FeldWochenKal.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/SortList.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "document/Felder.h"
#include "shapes/Fuellungen.h"

#include <QRect>

namespace opv {

namespace {

// QRect built from two corner points counts both corners as inside, so the arguments are first and
// last cell indices, not sizes. For example (0, 0, 2, 6) covers columns 0 to 2 and rows 0 to 6,
// which is 3 units wide and 7 high.
QRect woKalEinheiten(int Links, int Oben, int Rechts, int Unten)
{
    return QRect(QPoint(Links, Oben), QPoint(Rechts, Unten));
}

// Base state for the layouts below: it sets the unit grid, hides the contents one by one and then
// shows wkiKomplett over the whole cell. Callers switch on what they need afterwards. Calling it
// later would undo their settings.
void woKalAlleVerbergen(TZellInhalte &Inhalte, int Breite, int Hoehe)
{
    Inhalte.FHorzEinheiten = Breite;
    Inhalte.FVertEinheiten = Hoehe;
    // Hidden contents still get a rectangle, here the whole grid. The last index is one less than
    // the size, so a 7 by 7 grid ends at 6, 6.
    for (int i = 0; i < WKInhaltAnzahl; ++i)
        Inhalte.SetInhaltInfo(TWKInhalt(i), false, 0, StringAlignmentCenter, StringAlignmentCenter,
                              woKalEinheiten(0, 0, Breite - 1, Hoehe - 1));
    // Has to come after the loop, which may have just hidden this entry.
    Inhalte.SetInhaltInfo(wkiKomplett, true, woKalEinheiten(0, 0, Breite - 1, Hoehe - 1));
}

// The contents of a hidden second date cell: the weekday over the whole cell.
void woKalNebenZelle(TZellInhalte &Inhalte)
{
    woKalAlleVerbergen(Inhalte, 7, 7);
    // The date stays hidden but gets the 3 by 3 block in the middle of the 7 by 7 grid, in place
    // of the full-cell rectangle set by the call before.
    Inhalte.SetInhaltInfo(wkiDatum, false, 0, StringAlignmentCenter, StringAlignmentCenter,
                          woKalEinheiten(2, 2, 4, 4));
    Inhalte.SetInhaltInfo(wkiWoTag, true, 0, StringAlignmentCenter, StringAlignmentCenter,
                          woKalEinheiten(0, 0, 6, 6));
}

} // namespace

// Serves both as the field's text in GetText and as the entries of the type list. A value outside
// the four types falls through the switch and gives a null QString.
QString WoKalTypeCaption(TWoKalType Typ)
{
    switch (Typ) {
    case wktWocheHorz:
        return QStringLiteral("1 Woche: Tage nebeneinander");
    case wktWocheVert:
        return QStringLiteral("1 Woche: Tage untereinander");
    case wktHWocheHorz:
        return QStringLiteral("½ Woche: Tage nebeneinander");
    case wktHWocheVert:
        return QStringLiteral("½ Woche: Tage untereinander");
    }
    return QString();
}

TFeldWochenKal::TFeldWochenKal(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldKalBasis(ftWochenKal, Bereich, PosX, PosY, Preview)
{
    FDoOuterFill = false;
    InnerFill().SetDoFill(false);
    FCanRotate = false;
    FWTerminFont.SetColor(0xFF0000FFu);
    FWTerminFont.SetItalic(true);
    FWTerminFont.SetUseColor(true);
    FWTerminFont.SetUseStyle(true);
    // Both layouts are filled whatever FKalenderType is, because the type can change later and the
    // strips of the other direction must then already have usable contents. StandardWerte, in
    // contrast, resets just the layout that fits the current type.
    StandardDatumsZeilen();
    StandardDatumsSpalten();
}

// Kind and the offsets concern the base class alone. The week calendar's own values are taken over
// the same way for each kind of copy.
TFeldWochenKal::TFeldWochenKal(const TFeldWochenKal &Source,
                               TCopyKind Kind,
                               float OffsetX,
                               float OffsetY)
    : TFeldKalBasis(Source, Kind, OffsetX, OffsetY)
{
    CopyWochenKalValues(Source);
}

TFeldWochenKal::~TFeldWochenKal() = default;

QString TFeldWochenKal::GetTypeName() const
{
    return QStringLiteral("Wochenkalenderfeld");
}

// Returns the caption of the calendar type rather than anything from the cells. Neither argument
// influences the result.
QString TFeldWochenKal::GetText(int32_t /*AufnNr*/, int32_t /*Edit*/) const
{
    return WoKalTypeCaption(FKalenderType);
}

// The frame takes its thickness from all four sides, after the base class has made its own
// adjustment. With FRaDicke = 2, a rectangle at 0, 0 of 100 by 50 becomes one at 2, 2 of 96 by 46.
void TFeldWochenKal::AdjustInnerRect(TGPRectF &Rect) const
{
    TFeldKalBasis::AdjustInnerRect(Rect);
    if (FRaZeigen) {
        Rect.X += FRaDicke;
        Rect.Y += FRaDicke;
        Rect.Width -= 2 * FRaDicke;
        Rect.Height -= 2 * FRaDicke;
    }
}

void TFeldWochenKal::UpdateUsedResources()
{
    TFeldKalBasis::UpdateUsedResources();
    FDatOZeile.UpdateUsedResources();
    FDatUZeile.UpdateUsedResources();
    FDatLSpalte.UpdateUsedResources();
    FDatRSpalte.UpdateUsedResources();
}

// The source may be a different kind of field. Then the cast yields null, and just the values
// handled by the base class are taken over.
void TFeldWochenKal::CopyValues(const TFeldBasis &Source)
{
    TFeldKalBasis::CopyValues(Source);
    if (const auto *quelle = dynamic_cast<const TFeldWochenKal *>(&Source))
        CopyWochenKalValues(*quelle);
}

// Shared by the copy constructor, CopyValues and _Read. A new member that is missing here is
// therefore lost in copies and also on loading, even if ReadWochenKalWerte reads it.
void TFeldWochenKal::CopyWochenKalValues(const TFeldWochenKal &Source)
{
    if (&Source == this)
        return;
    CopyKalBasisValues(Source);
    // Assigns the TFeldWochenKalWerte part in one step, so members declared in that base need no
    // line here. Those outside it are copied one by one below.
    static_cast<TFeldWochenKalWerte &>(*this) = Source;
    FSpAbstand = Source.FSpAbstand;
    FZeAbstand = Source.FZeAbstand;
    FDatOZeile.Assign(Source.FDatOZeile);
    FDatOInhalte.Assign(Source.FDatOInhalte);
    FDatUZeile.Assign(Source.FDatUZeile);
    FDatUInhalte.Assign(Source.FDatUInhalte);
    FWoSpaTrLinie.Assign(Source.FWoSpaTrLinie);
    FDatLSpalte.Assign(Source.FDatLSpalte);
    FDatLInhalte.Assign(Source.FDatLInhalte);
    FDatRSpalte.Assign(Source.FDatRSpalte);
    FDatRInhalte.Assign(Source.FDatRInhalte);
    FGitterLinien.Assign(Source.FGitterLinien);
    FTagUZFontInfo.Assign(Source.FTagUZFontInfo);
    FTagLinien.Assign(Source.FTagLinien);
    FTagSpaLinien.Assign(Source.FTagSpaLinien);
    FETerminFont.Assign(Source.FETerminFont);
    FWTerminFont.Assign(Source.FWTerminFont);
}

// ----- standard values -----

void TFeldWochenKal::StandardDatumsZeilen()
{
    // The upper strip divides its 7 by 7 grid into the date on the left, columns 0 to 2 over the
    // full height, and weekday and holiday on the right in columns 3 to 6. The weekday has rows 1
    // to 3 and the holiday rows 3 to 6, so they share row 3.
    FZeigeDatOZeile = true;
    woKalAlleVerbergen(FDatOInhalte, 7, 7);
    FDatOInhalte.SetInhaltInfo(wkiDatum, true, 0, StringAlignmentCenter, StringAlignmentFar,
                               woKalEinheiten(0, 0, 2, 6));
    TTagInhaltInfo &datum = FDatOInhalte.InhaltInfos()[wkiDatum];
    // Each own colour, size or style is a pair of a flag and a value, and the two are set together
    // here. The arrays are indexed by day kind, which lets ftSonntag have a colour different from
    // ftNormal.
    datum.SFarbeEigen[ftNormal] = true;
    datum.SFarbe[ftNormal] = 0xFF000000u;
    datum.SGroesseEigen = true;
    datum.SGroesse = 24;
    datum.SStyleEigen[ftNormal] = true;
    datum.SStyle[ftNormal] = TFontStyles {fsBold};
    datum.SFarbeEigen[ftSonntag] = true;
    datum.SFarbe[ftSonntag] = 0xFFFF0000u;
    datum.FuellungNo().Fuellung()->Reset(0xFFF5F5F5u, true);
    FDatOInhalte.SetInhaltInfo(wkiWoTag, true, 0, StringAlignmentNear, StringAlignmentNear,
                               woKalEinheiten(3, 1, 6, 3));
    TTagInhaltInfo &woTag = FDatOInhalte.InhaltInfos()[wkiWoTag];
    woTag.SFarbeEigen[ftNormal] = true;
    woTag.SFarbe[ftNormal] = 0xFF000000u;
    FDatOInhalte.FWoTagName = tnKomplett;
    FDatOInhalte.SetInhaltInfo(wkiFeiertag, true, 0, StringAlignmentFar, StringAlignmentNear,
                               woKalEinheiten(3, 3, 6, 6));

    // The lower strip is off, but its contents are laid out all the same, so there is something to
    // show once it is switched on. The holiday gets the bottom row, which lies inside the
    // weekday's full-cell rectangle.
    FZeigeDatUZeile = false;
    woKalNebenZelle(FDatUInhalte);
    FDatUInhalte.SetInhaltInfo(wkiFeiertag, true, 0, StringAlignmentCenter, StringAlignmentCenter,
                               woKalEinheiten(0, 6, 6, 6));
}

void TFeldWochenKal::StandardDatumsSpalten()
{
    FNurDatumsfeld = true;
    FSaSoGleichHoch = true;
    FDatLSpalte1 = true;
    FDatLSpalte2 = true;
    // In this grid of 12 by 5 units the weekday takes column 0 and the date columns 1 and 2, both
    // over the full height. No single content is shown in columns 3 to 11, where just the
    // full-cell wkiKomplett reaches.
    woKalAlleVerbergen(FDatLInhalte, 12, 5);
    FDatLInhalte.SetInhaltInfo(wkiWoTag, true, 0, StringAlignmentCenter, StringAlignmentNear,
                               woKalEinheiten(0, 0, 0, 4));
    FDatLInhalte.SetInhaltInfo(wkiDatum, true, 0, StringAlignmentCenter, StringAlignmentFar,
                               woKalEinheiten(1, 0, 2, 4));
    FDatLInhalte.FWoTagName = tnKurz2;
    FDatLInhalte.FTagDaMonat = true;

    FDatRSpalte1 = false;
    FDatRSpalte2 = false;
    woKalNebenZelle(FDatRInhalte);
}

// Resets the strips that belong to the current direction and leaves those of the other one as they
// are. Spacings, fonts and lines are not touched either.
void TFeldWochenKal::StandardWerte()
{
    if (FKalenderType == wktWocheHorz || FKalenderType == wktHWocheHorz)
        StandardDatumsZeilen();
    else if (FKalenderType == wktWocheVert || FKalenderType == wktHWocheVert)
        StandardDatumsSpalten();
}

// ----- queries of the dialogs -----

namespace {

// Without two week columns the first column's flag; for -1 whether either column shows it.
bool woKalDatSpalteGezeigt(bool ZweiSpalten, bool Spalte1, bool Spalte2, int32_t WoSpalte)
{
    if (!ZweiSpalten)
        return Spalte1;
    // With flags false and true, -1 gives true, 0 gives false and 1 gives true. Without two week
    // columns the same flags give false for each of these, because the second flag is then
    // ignored.
    if (WoSpalte < 0)
        return Spalte1 || Spalte2;
    return WoSpalte == 0 ? Spalte1 : Spalte2;
}

} // namespace

bool TFeldWochenKal::ZeigeDatLSpalte(int32_t WoSpalte) const
{
    return woKalDatSpalteGezeigt(FZweiSpalten, FDatLSpalte1, FDatLSpalte2, WoSpalte);
}

bool TFeldWochenKal::ZeigeDatRSpalte(int32_t WoSpalte) const
{
    return woKalDatSpalteGezeigt(FZweiSpalten, FDatRSpalte1, FDatRSpalte2, WoSpalte);
}

// The range test comes first so that a negative index is never converted to size_t, where -1 would
// become a huge number. Outside 0 to 6 the answer is false, and SetTagUZZeigen ignores the call.
bool TFeldWochenKal::GetTagUZZeigen(int32_t Index) const
{
    return Index >= 0 && Index < 7 && FTagUZZeigen[size_t(Index)];
}

void TFeldWochenKal::SetTagUZZeigen(int32_t Index, bool Value)
{
    if (Index >= 0 && Index < 7)
        FTagUZZeigen[size_t(Index)] = Value;
}

// For the horizontal types this is a cell of the upper or lower strip: cell width by strip height.
// For the vertical types Oben selects the left column instead of the right one, and the result is
// a square with the column's width as its side.
void TFeldWochenKal::GetAktFeldGroesse(bool Oben, float &Breite, float &Hoehe) const
{
    if (FKalenderType == wktWocheHorz || FKalenderType == wktHWocheHorz) {
        Breite = FZellenBreite;
        Hoehe = Oben ? FDatOZeile.AktHoehe() : FDatUZeile.AktHoehe();
    } else {
        Breite = Oben ? FDatLSpalte.AktBreite() : FDatRSpalte.AktBreite();
        Hoehe = Breite;
    }
}

double TFeldWochenKal::GetCellDate(TGPPointF MousePos) const
{
    return FZellInfos->FindZelle(MousePos);
}

void TFeldWochenKal::FillWoKalTypeListe(TStrings &Liste)
{
    Liste.Clear();
    // Relies on the enum values running without gaps from wktWocheHorz to wktHWocheVert; a new
    // type needs a caption too, or its entry stays empty. The object pointer carries the type
    // number itself, so it must be cast back to an integer and never dereferenced or deleted.
    for (int typ = wktWocheHorz; typ <= wktHWocheVert; ++typ)
        Liste.AddObject(WoKalTypeCaption(TWoKalType(typ)), reinterpret_cast<void *>(intptr_t(typ)));
}

// ----- stream -----

void TFeldWochenKal::_Write(TWriter &Writer) const
{
    // The tag comes before everything else and _Read does not read it. Whoever calls _Read must
    // already have consumed it.
    Writer.WriteInteger(FeldTag(ftWochenKal));
    TFeldKalBasis::_Write(Writer);
    WriteWochenKalWerte(Writer);
}

// The order of these calls is the stream format, and ReadWochenKalWerte has to follow it value by
// value. Enums are stored as their numbers, so renumbering one changes the meaning of existing
// streams.
void TFeldWochenKal::WriteWochenKalWerte(TWriter &Writer) const
{
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    Writer.WriteInteger(int32_t(FKalenderType));
    Writer.WriteInteger(FWochenOffset);
    Writer.WriteBoolean(FKWPraefix);
    Writer.WriteBoolean(FSaSoZusammen);
    Writer.WriteInteger(FSaSoDatOZeilen);
    Writer.WriteInteger(FSaSoDatUZeilen);

    Writer.WriteBoolean(FZeigeDatOZeile);
    Writer.WriteFloat(FDatOAbstand);
    FDatOZeile.Write(Writer);
    FDatOInhalte.Write(Writer);
    Writer.WriteBoolean(FZeigeDatUZeile);
    Writer.WriteFloat(FDatUAbstand);
    FDatUZeile.Write(Writer);
    FDatUInhalte.Write(Writer);

    // A braced list is written from left to right, so the order inside the braces belongs to the
    // format just like the order of the statements.
    for (bool wert : {FWoHaelfte1, FZweiSpalten, FSaSoIn2Zeilen, FSaSoHorizontal, FSaSoGleichHoch})
        Writer.WriteBoolean(wert);
    Writer.WriteInteger(int32_t(FVert2Spalten));
    Writer.WriteBoolean(FLeeresFeldOben);
    Writer.WriteFloat(FWoSpaAbstand);
    FWoSpaTrLinie.Write(Writer);

    for (bool wert : {FNurDatumsfeld, FDatLinksRechts, FDatLSpalte1, FDatLSpalte2})
        Writer.WriteBoolean(wert);
    Writer.WriteFloat(FDatLAbstand);
    FDatLSpalte.Write(Writer);
    FDatLInhalte.Write(Writer);
    Writer.WriteBoolean(FDatRSpalte1);
    Writer.WriteBoolean(FDatRSpalte2);
    Writer.WriteFloat(FDatRAbstand);
    FDatRSpalte.Write(Writer);
    FDatRInhalte.Write(Writer);
    FGitterLinien.Write(Writer);

    Writer.WriteInteger(int32_t(FVertHalbeWo));
    Writer.WriteBoolean(FOhneLeereZelle);
    Writer.WriteBoolean(FTagUhrzeiten);
    // No count is written, so the length of the array is a fixed part of the format.
    for (bool wert : FTagUZZeigen)
        Writer.WriteBoolean(wert);
    Writer.WriteBoolean(FTagUZBreite);
    Writer.WriteFloat(FTagUZFest);
    Writer.WriteFloat(FTagUZRelativ);
    Writer.WriteInteger(int32_t(FTagUZFormat));
    FTagUZFontInfo.Write(Writer);
    Writer.WriteInteger(int32_t(FTagUZHorzAusr));
    Writer.WriteInteger(int32_t(FTagUZVertAusr));

    Writer.WriteInteger(FTagUZVon);
    Writer.WriteInteger(FTagUZBis);
    Writer.WriteInteger(int32_t(FTagUZSchritt));
    Writer.WriteBoolean(FTagZS2Zeiten);
    Writer.WriteInteger(FTagZeilenOben);
    Writer.WriteInteger(FTagZeilenMitte);
    Writer.WriteInteger(FTagZeilenUnten);
    FTagLinien.Write(Writer);
    Writer.WriteInteger(FTagSpalten);
    FTagSpaLinien.Write(Writer);

    for (bool wert : {FTagHLNichtSa, FTagHLNichtSo, FTagHLLeerFeld, FTagVLNichtSa, FTagVLNichtSo,
                      FTagVLLeerFeld, FETermineZeigen})
        Writer.WriteBoolean(wert);
    FETerminFont.Write(Writer);
    Writer.WriteBoolean(FWTermineZeigen);
    FWTerminFont.Write(Writer);
    for (bool wert : {FTermMarkDauer, FTermGTDrehen, FTermGTPfeile})
        Writer.WriteBoolean(wert);

    FHGitter->Write(Writer);
    FVGitter->Write(Writer);
    Writer.WriteBoolean(FRaZeigen);
    // Written with 64 bits because a colour such as 0xFF000000 is 4278190080 as an unsigned
    // number, beyond the range of int32_t. LeseFarbe64 is the counterpart when reading.
    Writer.WriteInteger(int64_t(FRaFarbe));
    Writer.WriteFloat(FRaDicke);
    FInfoTrenner->Write(Writer);
    Writer.WriteFloat(FSpAbstand);
    Writer.WriteFloat(FZeAbstand);
}

void TFeldWochenKal::_Read(TReader &Reader)
{
    // Goes straight into this object, so the protection described below covers just the week
    // calendar's own values. If a later read throws, the base part has already been replaced.
    TFeldKalBasis::_Read(Reader);
    // The own values are read whole before any is taken, so a damaged stream leaves them as
    // they were.
    TFeldWochenKal gelesen(nullptr, nullptr, 0, 0);
    gelesen.ReadWochenKalWerte(Reader);
    CopyWochenKalValues(gelesen);
}

void TFeldWochenKal::ReadWochenKalWerte(TReader &Reader)
{
    // The version comes from outside the Reader, so it must be set for the current document before
    // this runs. It decides on two places below where the formats differ.
    const int32_t lv = LeseLayoutVersion();
    FFontInfo->Read(Reader);
    FUseParentFont = Reader.ReadBoolean();
    FKalenderType = TWoKalType(Reader.ReadInteger());
    FWochenOffset = Reader.ReadInteger();
    FKWPraefix = Reader.ReadBoolean();
    FSaSoZusammen = Reader.ReadBoolean();
    FSaSoDatOZeilen = Reader.ReadInteger();
    FSaSoDatUZeilen = Reader.ReadInteger();

    FZeigeDatOZeile = Reader.ReadBoolean();
    FDatOAbstand = float(Reader.ReadFloat());
    FDatOZeile.Read(Reader);
    FDatOInhalte.Read(Reader);
    FZeigeDatUZeile = Reader.ReadBoolean();
    FDatUAbstand = float(Reader.ReadFloat());
    FDatUZeile.Read(Reader);
    FDatUInhalte.Read(Reader);

    FWoHaelfte1 = Reader.ReadBoolean();
    FZweiSpalten = Reader.ReadBoolean();
    FSaSoIn2Zeilen = Reader.ReadBoolean();
    FSaSoHorizontal = Reader.ReadBoolean();
    FSaSoGleichHoch = Reader.ReadBoolean();
    FVert2Spalten = TWKVert2Spalten(Reader.ReadInteger());
    FLeeresFeldOben = Reader.ReadBoolean();
    FWoSpaAbstand = float(Reader.ReadFloat());
    FWoSpaTrLinie.Read(Reader);

    FNurDatumsfeld = Reader.ReadBoolean();
    FDatLinksRechts = Reader.ReadBoolean();
    FDatLSpalte1 = Reader.ReadBoolean();
    FDatLSpalte2 = Reader.ReadBoolean();
    FDatLAbstand = float(Reader.ReadFloat());
    FDatLSpalte.Read(Reader);
    FDatLInhalte.Read(Reader);
    FDatRSpalte1 = Reader.ReadBoolean();
    FDatRSpalte2 = Reader.ReadBoolean();
    FDatRAbstand = float(Reader.ReadFloat());
    FDatRSpalte.Read(Reader);
    FDatRInhalte.Read(Reader);
    FGitterLinien.Read(Reader);

    FVertHalbeWo = TWKVertHalbeWo(Reader.ReadInteger());
    FOhneLeereZelle = Reader.ReadBoolean();
    FTagUhrzeiten = Reader.ReadBoolean();
    for (bool &wert : FTagUZZeigen)
        wert = Reader.ReadBoolean();
    FTagUZBreite = Reader.ReadBoolean();
    FTagUZFest = float(Reader.ReadFloat());
    FTagUZRelativ = float(Reader.ReadFloat());
    FTagUZFormat = TUZFormat(Reader.ReadInteger());
    FTagUZFontInfo.Read(Reader);
    FTagUZHorzAusr = ReadKalenderAlignment(Reader, true);
    FTagUZVertAusr = ReadKalenderAlignment(Reader, false);

    FTagUZVon = Reader.ReadInteger();
    FTagUZBis = Reader.ReadInteger();
    FTagUZSchritt = TUZSchritte(Reader.ReadInteger());
    FTagZS2Zeiten = Reader.ReadBoolean();
    FTagZeilenOben = Reader.ReadInteger();
    // Streams before version 15 do not contain this number. At version 14 nothing is read and 5 is
    // used; reading anyway would swallow the value of FTagZeilenUnten and shift everything after
    // it.
    FTagZeilenMitte = lv >= 15 ? Reader.ReadInteger() : 5;
    FTagZeilenUnten = Reader.ReadInteger();
    FTagLinien.Read(Reader);
    FTagSpalten = Reader.ReadInteger();
    FTagSpaLinien.Read(Reader);

    FTagHLNichtSa = Reader.ReadBoolean();
    FTagHLNichtSo = Reader.ReadBoolean();
    FTagHLLeerFeld = Reader.ReadBoolean();
    FTagVLNichtSa = Reader.ReadBoolean();
    FTagVLNichtSo = Reader.ReadBoolean();
    FTagVLLeerFeld = Reader.ReadBoolean();
    FETermineZeigen = Reader.ReadBoolean();
    FETerminFont.Read(Reader);
    FWTermineZeigen = Reader.ReadBoolean();
    FWTerminFont.Read(Reader);
    FTermMarkDauer = Reader.ReadBoolean();
    FTermGTDrehen = Reader.ReadBoolean();
    FTermGTPfeile = Reader.ReadBoolean();

    FHGitter->Read(Reader);
    FVGitter->Read(Reader);
    FRaZeigen = Reader.ReadBoolean();
    FRaFarbe = LeseFarbe64(Reader);
    FRaDicke = float(Reader.ReadFloat());
    FInfoTrenner->Read(Reader);
    // Up to version 22 the stream holds one set of these values for the whole field, placed here
    // between FInfoTrenner and the two spacings. The block must stay at this position, and it has
    // to be skipped from version 23 on, since WriteWochenKalWerte writes nothing here.
    if (lv < 23) {
        FDatOInhalte.FNTArten = ReadOrdinal(Reader, ntaWeibliche);
        FDatOInhalte.FNTReihenfolge = ReadOrdinal(Reader, ntrMdannW);
        FDatOInhalte.FNTAlphabetisch = Reader.ReadBoolean();
        FDatOInhalte.FNTDieErsten = Reader.ReadInteger();
        // The single old set applies to all four date cells. The copies come after the Read calls
        // of these contents, so they replace whatever those left in the values.
        FDatUInhalte.CopyNTInfos(FDatOInhalte);
        FDatLInhalte.CopyNTInfos(FDatOInhalte);
        FDatRInhalte.CopyNTInfos(FDatOInhalte);
    }
    FSpAbstand = float(Reader.ReadFloat());
    FZeAbstand = float(Reader.ReadFloat());
}

void RegisterFeldWochenKal()
{
    // Registers how to create an empty field, clone one and copy one with an offset, all under
    // ftWochenKal. A new field starts at 0, 0 without a TLayoutBereich.
    RegisterFeldKlasse(
        ftWochenKal,
        {[](TPreview *Preview) { return std::make_unique<TFeldWochenKal>(nullptr, Preview, 0, 0); },
         [](const TFeldBasis &Source) -> std::unique_ptr<TFeldBasis> {
             // The static_cast does not check the type, unlike the dynamic_cast in CopyValues. It
             // requires that these functions are called just for sources that really are a
             // TFeldWochenKal.
             return std::make_unique<TFeldWochenKal>(static_cast<const TFeldWochenKal &>(Source),
                                                     TFeldBasis::ckClone);
         },
         [](const TFeldBasis &Source, float DX, float DY) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TFeldWochenKal>(static_cast<const TFeldWochenKal &>(Source),
                                                     TFeldBasis::ckCopy, DX, DY);
         },
         {}});
}

} // namespace opv
