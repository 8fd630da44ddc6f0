// The calendar text field: its values, monthly texts, stream and the frame of its painting; the
// builders of the computed texts are in OPV_FeldText_Builders.cpp.
#include "calfields/OPV_FeldText.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "document/ColorScheme.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "document/LayoutKalender.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/PrintFonts.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/RTFStuff.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <cmath>

namespace opv {

// ----- monthly texts -----

TMonatsText::TMonatsText()
    : mtFontInfo(std::make_unique<TFontInfo>())
    , mtSchriftInfo(std::make_unique<TSchriftInfo>())
    , mtTextInfo(std::make_unique<TTextInfo>())
{
}

TMonatsText::~TMonatsText() = default;

// Arial in size 10 and opaque black are the starting values for a month that has no text object
// yet. Both CopyMonatsText and ReadMonatsTexte begin with such an object and then overwrite it.
PMonatsText NewMonatsText()
{
    auto text = std::make_unique<TMonatsText>();
    text->mtFontInfo->SetName(QStringLiteral("Arial"));
    text->mtFontInfo->SetSize(10);
    text->mtFontInfo->SetColor(0xFF000000u);
    return text;
}

// Makes a deep copy: the three info objects are assigned by value, so source and target can be
// changed independently afterwards. A null source empties the target, which is how "this month has
// no text" is carried over.
void CopyMonatsText(const TMonatsText *Source, PMonatsText &Target)
{
    if (!Source) {
        Target.reset();
        return;
    }
    // An existing target object is kept and overwritten, so a pointer obtained earlier from
    // GetMonatsText still points to a live object after the copy.
    if (!Target)
        Target = NewMonatsText();
    Target->mtUseParentFont = Source->mtUseParentFont;
    Target->mtUseParentSInfo = Source->mtUseParentSInfo;
    Target->mtUseParentTInfo = Source->mtUseParentTInfo;
    Target->mtFontInfo->Assign(*Source->mtFontInfo);
    Target->mtSchriftInfo->Assign(*Source->mtSchriftInfo);
    Target->mtText = Source->mtText;
    Target->mtTextInfo->Assign(*Source->mtTextInfo);
}

void FreeMonatsText(PMonatsText &Text)
{
    Text.reset();
}

// ----- what the field reads of the document -----

namespace {

// The function-local static is built on the first call, so a source can be set from any
// initialisation code without depending on the order in which translation units are initialised.
TKalTextUmgebungQuelle &FeldTextUmgebungQuelle()
{
    static TKalTextUmgebungQuelle quelle;
    return quelle;
}

// Gathers the surroundings from the options and the current layout. It serves as the fallback of
// KalTextUmgebung while no source has been set.
TKalTextUmgebung FeldTextUmgebungAusLayout()
{
    TKalTextUmgebung umgebung;
    // A stored value beyond DE_TH is not converted; the member then keeps the default that
    // TKalTextUmgebung gives it.
    if (Optionen().Bundesland <= DE_TH)
        umgebung.Bundesland = TOrgEinheit(Optionen().Bundesland);
    umgebung.TerminGruppe = AktTerminGruppe();
    // The cast yields null both when there is no layout and when the layout is of another kind. In
    // either case the caller gets the region and the appointment group, with defaults for the
    // rest.
    const auto *layout = dynamic_cast<const TLayoutKalender *>(FeldLayout());
    if (!layout)
        return umgebung;
    umgebung.MonSprachen = layout->MonSprachen;
    umgebung.TagSprachen = layout->TagSprachen;
    // The scheme answers nothing while it is not in use.
    umgebung.Farbschema = &layout->FarbSchema();
    const TKalenderZeitraum &zeitraum = layout->Zeitraum();
    umgebung.BasisIstMonat = zeitraum.BasisIstMonat();
    // The print range counts during output, and then just when both of its months are set. With a
    // start month of 3 but an end month of 0 the else branch is taken and the calendar's own range
    // applies, so a half-set range is not mixed with the calendar's.
    if (AusgabeAktiv() && zeitraum.FDruStartMonat > 0 && zeitraum.FDruEndeMonat > 0) {
        umgebung.StartMonat = zeitraum.FDruStartMonat;
        umgebung.StartJahr = zeitraum.FDruStartJahr;
        umgebung.EndeMonat = zeitraum.FDruEndeMonat;
        umgebung.EndeJahr = zeitraum.FDruEndeJahr;
    } else {
        umgebung.StartMonat = zeitraum.StartMonat();
        // The year the calendar begins with is the year it was set to begin in, also when its
        // first week is the last of the year before.
        umgebung.StartJahr = zeitraum.KalenderJahr();
        umgebung.EndeMonat = zeitraum.FEndeMonat;
        umgebung.EndeJahr = zeitraum.FEndeJahr;
    }
    // These two keep the calendar's own beginning even when StartMonat and StartJahr hold the
    // print range. For a calendar that starts in January and is printed from March to May,
    // StartMonat is 3 while KalenderMonat stays 1.
    umgebung.KalenderMonat = zeitraum.StartMonat();
    umgebung.KalenderJahr = zeitraum.KalenderJahr();
    return umgebung;
}

// Marked noreturn so that the readers can call it as the last word of a failed check and carry on
// with a value known to be valid.
[[noreturn]] void FeldTextInvalidValue()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// A size factor or line width of the legend; a damaged file may hold anything.
float ReadFeldTextFaktor(TReader &Reader)
{
    const double value = Reader.ReadFloat();
    // The finite test is needed besides the limit because every comparison with NaN is false, so
    // NaN would pass the second condition. The limit also keeps the value well inside the range of
    // float.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6)
        FeldTextInvalidValue();
    return float(value);
}

ARGB ReadFeldTextFarbe(TReader &Reader)
{
    // Colours are read as 64 bits because an opaque one does not fit a signed 32-bit integer:
    // 0xFF000000 is 4278190080. Negative values and values above 32 bits are refused before the
    // cast could cut them off.
    const int64_t value = Reader.ReadInt64();
    if (value < 0 || value > int64_t(0xFFFFFFFFu))
        FeldTextInvalidValue();
    return ARGB(value);
}

TGPPointF FeldTextMitte(const TGPRectF &Rect)
{
    return TGPPointF {Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2};
}

} // namespace

// Replaces the way the surroundings are obtained for all later calls of KalTextUmgebung. Passing
// an empty source switches back to reading them from the layout.
void SetKalTextUmgebungQuelle(TKalTextUmgebungQuelle Quelle)
{
    FeldTextUmgebungQuelle() = std::move(Quelle);
}

// The surroundings are put together anew on each call and not cached, so they follow changes of
// the document. Code that needs several of the values should fetch them once and keep the result
// for that step.
TKalTextUmgebung KalTextUmgebung()
{
    return FeldTextUmgebungQuelle() ? FeldTextUmgebungQuelle()() : FeldTextUmgebungAusLayout();
}

// Gives the Monday of the week the current page begins with. A month or year that forms no valid
// date gives a null QDate in the monthly case, so callers have to check the result.
QDate SeitenWochenMontag()
{
    const TCurrentDate &aktuell = CurrentDate();
    if (KalTextUmgebung().BasisIstMonat) {
        // The current year is the month's year here, and the week of the 1st may belong to the
        // year before: the week is taken from the day, never from the current week and year.
        const QDate erster(aktuell.Year, aktuell.Month, 1);
        // dayOfWeek counts from 1 for Monday to 7 for Sunday, so a 1st on a Monday is moved by 0
        // days. 1 January 2021 is a Friday: 1 - 5 = -4 days leads to 28 December 2020, in the year
        // before.
        return erster.isValid() ? erster.addDays(1 - erster.dayOfWeek()) : QDate();
    }
    return KalenderWocheBeginn(aktuell.Week, aktuell.Year);
}

// ----- the field -----

TFeldText::TFeldText(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldTextBasis(ftText, Bereich, PosX, PosY, Preview)
{
    // In the alternate mode an area enclosed by two outlines, such as the inside of an "o", stays
    // unfilled whichever way the outlines run.
    FTextPath->SetFillMode(FillModeAlternate);
    FAbstand = 0;
}

TFeldText::TFeldText(const TFeldText &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldTextBasis(Source, Kind, OffsetX, OffsetY)
{
    FTextPath->SetFillMode(FillModeAlternate);
    CopyFeldTextValues(Source);
}

TFeldText::~TFeldText() = default;

// Shared by the copying constructor and CopyValues. A value added to the class has to be added
// here too, besides _Write and ReadFeldTextWerte, or copies silently lose it.
void TFeldText::CopyFeldTextValues(const TFeldText &Source)
{
    FMengenText = Source.FMengenText;
    FOutText = Source.FOutText;
    FTextType = Source.FTextType;
    FFarbschema = Source.FFarbschema;
    // The monthly texts are copied by content, so editing a month in the copy leaves the source
    // field as it was.
    for (size_t i = 0; i < FMonatsTexte.size(); ++i)
        CopyMonatsText(Source.FMonatsTexte[i].get(), FMonatsTexte[i]);
    FVarText = Source.FVarText;
    FKWoOffset = Source.FKWoOffset;
    FKWoFormat = Source.FKWoFormat;
    FKWoText = Source.FKWoText;
    FKWoTextVorKW = Source.FKWoTextVorKW;
    FMonOffset = Source.FMonOffset;
    FMonatName = Source.FMonatName;
    FMonatFormat = Source.FMonatFormat;
    FMonatGrossBst = Source.FMonatGrossBst;
    FJahrRoem = Source.FJahrRoem;
    FJahrNeueZeile = Source.FJahrNeueZeile;
    FVarTextText = Source.FVarTextText;
    FDatumAuchMonat = Source.FDatumAuchMonat;
    FDatumVornullen = Source.FDatumVornullen;
    FFeierAnzahl = Source.FFeierAnzahl;
    FFeierWochen = Source.FFeierWochen;
    FFeierTage = Source.FFeierTage;
    FZeigeOrgEinh = Source.FZeigeOrgEinh;
    FSonderTage = Source.FSonderTage;
    FFestTage = Source.FFestTage;
    FFeierZusammen = Source.FFeierZusammen;
    FFeierZeile = Source.FFeierZeile;
    FFeierTrenner = Source.FFeierTrenner;
    FFerienAnzahl = Source.FFerienAnzahl;
    FFerienWochen = Source.FFerienWochen;
    FFerienMark = Source.FFerienMark;
    FFerienZeit = Source.FFerienZeit;
    FSZAnzahl = Source.FSZAnzahl;
    FSZWochen = Source.FSZWochen;
    FSZMarkierung = Source.FSZMarkierung;
    FSZSymbol = Source.FSZSymbol;
    FSZBezeichnung = Source.FSZBezeichnung;
    FSZZeitraum = Source.FSZZeitraum;
    FSZTrenner = Source.FSZTrenner;
    FTermAnzahl = Source.FTermAnzahl;
    FTermWochen = Source.FTermWochen;
    FTermWTermine = Source.FTermWTermine;
    FTermETermine = Source.FTermETermine;
    FTermWTEinzeln = Source.FTermWTEinzeln;
    FTermWTNeueZ = Source.FTermWTNeueZ;
    FZTermAnzahl = Source.FZTermAnzahl;
    FZTermWochen = Source.FZTermWochen;
    FZTermEinzeln = Source.FZTermEinzeln;
    FZTermZusammen = Source.FZTermZusammen;
    FLNAnzahl = Source.FLNAnzahl;
    FLNWochen = Source.FLNWochen;
    FLNFeierTage = Source.FLNFeierTage;
    FLNSonderTage = Source.FLNSonderTage;
    FLNUebrige = Source.FLNUebrige;
    FLNFuellung = Source.FLNFuellung;
    FLNFuellBreite = Source.FLNFuellBreite;
    FLNFuellRahmen = Source.FLNFuellRahmen;
    FLNFuellRDicke = Source.FLNFuellRDicke;
    FLNText = Source.FLNText;
    FLNAnzeige = Source.FLNAnzeige;
    // FOutText now equals the source's text, so the text comparison in the painting would not
    // notice that the prepared characters stem from the former values. They have to be dropped
    // here explicitly.
    FTextChars.reset();
}

// Values can come from a field of another kind. The base then takes what it can use, and the text
// settings of this class stay unchanged.
void TFeldText::CopyValues(const TFeldBasis &Source)
{
    TFeldTextBasis::CopyValues(Source);
    if (const auto *text = dynamic_cast<const TFeldText *>(&Source))
        CopyFeldTextValues(*text);
}

QString TFeldText::GetTypeName() const
{
    return QStringLiteral("Textfeld");
}

// ----- stream -----

void TFeldText::WriteMonatsTexte(TWriter &Writer) const
{
    for (const PMonatsText &text : FMonatsTexte) {
        // The flag stands before the content of every month, so a month without a text takes up
        // one boolean. ReadMonatsTexte relies on it to stay in step with the stream.
        Writer.WriteBoolean(bool(text));
        if (!text)
            continue;
        Writer.WriteBoolean(text->mtUseParentFont);
        Writer.WriteBoolean(text->mtUseParentSInfo);
        Writer.WriteBoolean(text->mtUseParentTInfo);
        text->mtFontInfo->Write(Writer);
        text->mtSchriftInfo->Write(Writer);
        Writer.WriteString(text->mtText);
        text->mtTextInfo->Write(Writer);
    }
}

void TFeldText::ReadMonatsTexte(TReader &Reader)
{
    for (PMonatsText &text : FMonatsTexte) {
        if (!Reader.ReadBoolean()) {
            text.reset();
            continue;
        }
        // The month is read into an object of its own and moved into place at the end. If the
        // reader throws halfway, this month keeps its former text instead of a partly filled one,
        // though earlier months are already replaced.
        PMonatsText read = NewMonatsText();
        read->mtUseParentFont = Reader.ReadBoolean();
        read->mtUseParentSInfo = Reader.ReadBoolean();
        read->mtUseParentTInfo = Reader.ReadBoolean();
        // Up to version 12 the font was stored in another form. The form has to be chosen by
        // version, since reading the wrong one would misplace everything that follows.
        if (LeseLayoutVersion() <= 12)
            read->mtFontInfo->ReadAsFont(Reader);
        else
            read->mtFontInfo->Read(Reader);
        read->mtSchriftInfo->Read(Reader);
        read->mtText = Reader.ReadString();
        read->mtTextInfo->Read(Reader);
        text = std::move(read);
    }
}

// Reads the shared part of the field for versions below 22, in the order those files hold it. It
// goes straight to the area reader and reads the text values itself, bypassing
// TFeldTextBasis::_Read.
void TFeldText::ReadOldTextBasis(TReader &Reader)
{
    const bool alt = LeseLayoutVersion() <= 12;
    // The area reader picks the older forms of the shared values and the fills by the version.
    TFeldFlaeche::_Read(Reader);
    if (alt)
        FFontInfo->ReadAsFont(Reader);
    else
        FFontInfo->Read(Reader);
    FSchriftInfo->ReadV22(Reader);
    FTextInfo->Read(Reader);
    FUseParentFont = Reader.ReadBoolean();
    SetText(Reader.ReadString());
    // Up to version 12 the distance is a whole number, in versions 13 to 21 a length with its own
    // reader. The whole number is checked here against the largest field length.
    if (alt) {
        const int32_t abstand = Reader.ReadInteger();
        // The value is widened before abs because the smallest 32-bit integer has no positive
        // counterpart in 32 bits.
        if (std::abs(int64_t(abstand)) > int64_t(MaxFeldLaenge))
            FeldTextInvalidValue();
        FAbstand = float(abstand);
    } else {
        FAbstand = ReadFeldLaenge(Reader);
    }
    // A line height of 0 is replaced by one derived from the font. This has to come after both the
    // font and the text info have been read.
    if (FTextInfo->FZeilenhoehe == 0)
        FTextInfo->FZeilenhoehe = FFontInfo->GetOldLineHeight();
}

// The stream tells values apart by their position, so the order here has to match the newest
// branches of _Read and ReadFeldTextWerte. A new value needs a new layout version and a default
// there for older files.
void TFeldText::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTag(ftText));
    TFeldTextBasis::_Write(Writer);
    Writer.WriteInteger(int32_t(FTextType));
    WriteMonatsTexte(Writer);
    Writer.WriteInteger(int32_t(FVarText));
    Writer.WriteInteger(FKWoOffset);
    Writer.WriteInteger(int32_t(FKWoFormat));
    Writer.WriteString(FKWoText);
    Writer.WriteBoolean(FKWoTextVorKW);
    Writer.WriteInteger(FMonOffset);
    Writer.WriteInteger(int32_t(FMonatName));
    Writer.WriteInteger(int32_t(FMonatFormat));
    Writer.WriteBoolean(FMonatGrossBst);
    Writer.WriteBoolean(FJahrRoem);
    Writer.WriteBoolean(FJahrNeueZeile);
    Writer.WriteString(FVarTextText);
    Writer.WriteInteger(FFeierAnzahl);
    // The two date flags stand among the holiday flags, not with the other month settings, because
    // the reader expects them between FFestTage and FFeierZusammen.
    for (bool value : {FFeierWochen, FFeierTage, FZeigeOrgEinh, FSonderTage, FFestTage,
                       FDatumAuchMonat, FDatumVornullen, FFeierZusammen, FFeierZeile})
        Writer.WriteBoolean(value);
    Writer.WriteString(FFeierTrenner);
    Writer.WriteInteger(FFerienAnzahl);
    for (bool value : {FFerienWochen, FFerienMark, FFerienZeit})
        Writer.WriteBoolean(value);
    // The quantity text sits between the school holiday and the star sign values. The reader takes
    // it at this place together with the star sign block.
    Writer.WriteString(FMengenText);
    Writer.WriteInteger(FSZAnzahl);
    for (bool value :
         {FSZWochen, FSZMarkierung, FSZSymbol, FSZBezeichnung, FSZZeitraum, FSZTrenner})
        Writer.WriteBoolean(value);
    Writer.WriteInteger(FTermAnzahl);
    for (bool value : {FTermWochen, FTermWTermine, FTermETermine, FTermWTEinzeln, FTermWTNeueZ})
        Writer.WriteBoolean(value);
    Writer.WriteInteger(FZTermAnzahl);
    for (bool value : {FZTermWochen, FZTermEinzeln, FZTermZusammen})
        Writer.WriteBoolean(value);
    Writer.WriteInteger(FLNAnzahl);
    for (bool value : {FLNWochen, FLNFeierTage, FLNSonderTage, FLNUebrige, FLNFuellung})
        Writer.WriteBoolean(value);
    Writer.WriteFloat(FLNFuellBreite);
    // Written as 64 bits to match ReadFeldTextFarbe, since an opaque colour would turn negative in
    // a signed 32-bit integer.
    Writer.WriteInteger(int64_t(FLNFuellRahmen));
    Writer.WriteFloat(FLNFuellRDicke);
    Writer.WriteInteger(int32_t(FLNText));
    Writer.WriteInteger(int32_t(FLNAnzeige));
    Writer.WriteBoolean(FFarbschema);
}

// Versions below 22 store the shared part differently, so it has a reader of its own. The values
// of this class follow in both cases.
void TFeldText::_Read(TReader &Reader)
{
    const int32_t lv = LeseLayoutVersion();
    if (lv < 22)
        ReadOldTextBasis(Reader);
    else
        TFeldTextBasis::_Read(Reader);
    ReadFeldTextWerte(Reader);
}

// Reads the values in stream order and sets a default for each one the file's version does not
// hold. Asking for a value that is absent would shift all later ones. A version 13 file, for
// example, has the calendar week values (above 12) but no FFeierWochen (above 13), which becomes
// false without a read.
void TFeldText::ReadFeldTextWerte(TReader &Reader)
{
    const int32_t lv = LeseLayoutVersion();
    if (lv > 6) {
        FTextType = ReadOrdinal(Reader, ttMenge);
        ReadMonatsTexte(Reader);
    } else {
        // Up to version 6 a single boolean told computed from fixed text. Monthly texts did not
        // exist in these files, so any left in the field are cleared.
        FTextType = Reader.ReadBoolean() ? ttVar : ttFix;
        for (PMonatsText &text : FMonatsTexte)
            text.reset();
    }
    FVarText = ReadOrdinal(Reader, vtLandName);
    if (lv > 12) {
        FKWoOffset = Reader.ReadInteger();
        FKWoFormat = ReadOrdinal(Reader, tfZahlR);
        FKWoText = Reader.ReadString();
        FKWoTextVorKW = Reader.ReadBoolean();
    } else {
        FKWoOffset = 0;
        FKWoFormat = tfZahl;
        FKWoText = QStringLiteral(". Woche");
        FKWoTextVorKW = false;
    }
    FMonOffset = Reader.ReadInteger();
    FMonatName = ReadOrdinal(Reader, mnKurz1);
    FMonatFormat = ReadOrdinal(Reader, mfRoemP);
    FMonatGrossBst = lv > 12 ? Reader.ReadBoolean() : false;
    FJahrRoem = Reader.ReadBoolean();
    FJahrNeueZeile = lv > 20 ? Reader.ReadBoolean() : false;
    FVarTextText = lv > 12 ? Reader.ReadString() : QString();

    FFeierAnzahl = Reader.ReadInteger();
    FFeierWochen = lv > 13 ? Reader.ReadBoolean() : false;
    FFeierTage = Reader.ReadBoolean();
    FZeigeOrgEinh = lv >= 22 ? Reader.ReadBoolean() : false;
    FSonderTage = Reader.ReadBoolean();
    FFestTage = Reader.ReadBoolean();
    // Before version 14 the flag was stored with the opposite meaning: a stored true gives
    // FDatumAuchMonat = false. The other three values are not in those files and are set without
    // reading.
    if (lv < 14) {
        FDatumAuchMonat = !Reader.ReadBoolean();
        FDatumVornullen = true;
        FFeierZusammen = false;
        FFeierZeile = false;
    } else {
        FDatumAuchMonat = Reader.ReadBoolean();
        FDatumVornullen = Reader.ReadBoolean();
        FFeierZusammen = Reader.ReadBoolean();
        FFeierZeile = Reader.ReadBoolean();
    }
    FFeierTrenner = lv > 21 ? Reader.ReadString() : QStringLiteral(" • ");

    FFerienAnzahl = Reader.ReadInteger();
    FFerienWochen = lv > 13 ? Reader.ReadBoolean() : false;
    FFerienMark = Reader.ReadBoolean();
    FFerienZeit = Reader.ReadBoolean();

    // From version 8 on, the quantity text and the star sign values are in the file. FSZWochen
    // joined them with version 14, so versions 8 to 13 read the block without it.
    if (lv > 7) {
        FMengenText = Reader.ReadString();
        FSZAnzahl = Reader.ReadInteger();
        FSZWochen = lv > 13 ? Reader.ReadBoolean() : false;
        FSZMarkierung = Reader.ReadBoolean();
        FSZSymbol = Reader.ReadBoolean();
        FSZBezeichnung = Reader.ReadBoolean();
        FSZZeitraum = Reader.ReadBoolean();
        FSZTrenner = Reader.ReadBoolean();
    } else {
        FMengenText.clear();
        FSZAnzahl = 1;
        FSZWochen = false;
        FSZMarkierung = FSZSymbol = FSZBezeichnung = true;
        FSZZeitraum = FSZTrenner = false;
    }
    if (lv > 9) {
        FTermAnzahl = Reader.ReadInteger();
        FTermWochen = lv > 13 ? Reader.ReadBoolean() : false;
        FTermWTermine = Reader.ReadBoolean();
        FTermETermine = Reader.ReadBoolean();
        FTermWTEinzeln = Reader.ReadBoolean();
        FTermWTNeueZ = Reader.ReadBoolean();
    } else {
        FTermAnzahl = 1;
        FTermWochen = false;
        FTermWTermine = FTermETermine = true;
        FTermWTEinzeln = false;
        FTermWTNeueZ = true;
    }
    // Files up to version 13 hold nothing of this block, so all four values are set here.
    // Otherwise a field that is read a second time would keep values from before.
    if (lv > 13) {
        FZTermAnzahl = Reader.ReadInteger();
        FZTermWochen = Reader.ReadBoolean();
        FZTermEinzeln = Reader.ReadBoolean();
        FZTermZusammen = Reader.ReadBoolean();
    } else {
        FZTermAnzahl = 1;
        FZTermWochen = FZTermEinzeln = false;
        FZTermZusammen = true;
    }
    if (lv > 21) {
        FLNAnzahl = Reader.ReadInteger();
        FLNWochen = Reader.ReadBoolean();
        FLNFeierTage = Reader.ReadBoolean();
        FLNSonderTage = Reader.ReadBoolean();
        FLNUebrige = Reader.ReadBoolean();
        FLNFuellung = Reader.ReadBoolean();
        FLNFuellBreite = ReadFeldTextFaktor(Reader);
        FLNFuellRahmen = ReadFeldTextFarbe(Reader);
        FLNFuellRDicke = ReadFeldTextFaktor(Reader);
        FLNText = ReadOrdinal(Reader, tlnNurName);
        FLNAnzeige = ReadOrdinal(Reader, alnAnzeige);
    } else {
        FLNAnzahl = 1;
        FLNWochen = false;
        FLNFeierTage = true;
        FLNSonderTage = FLNUebrige = false;
        FLNFuellung = true;
        FLNFuellBreite = 1.0f;
        FLNFuellRahmen = 0xFF000000u;
        FLNFuellRDicke = 1.0f;
        FLNText = tlnNameAbk;
        FLNAnzeige = alnImmer;
    }
    // Files up to version 22 have no such flag, and their fields are treated as following the
    // colour scheme.
    FFarbschema = lv > 22 ? Reader.ReadBoolean() : true;
    // The characters prepared for painting belong to the values before the reading and must be
    // built again.
    ResetTextChars();
}

// ----- monthly texts of the field -----

TMonatsText *TFeldText::GetMonatsText(int32_t Index) const
{
    // The index counts from 0, while callers hold months from 1 and pass month - 1. An unset month
    // 0 thus arrives as -1 and gives null, the same answer as for a month without a text. The
    // object remains the field's.
    return Index >= 0 && Index < 12 ? FMonatsTexte[size_t(Index)].get() : nullptr;
}

// Takes over the passed object; an empty one removes the month's text. Two empty entries compare
// equal, and then there is nothing to lay out again.
void TFeldText::SetMonatsText(int32_t Index, PMonatsText Value)
{
    if (Index < 0 || Index >= 12 || FMonatsTexte[size_t(Index)] == Value)
        return;
    FMonatsTexte[size_t(Index)] = std::move(Value);
    ResetTextChars();
}

void TFeldText::ExchangeMonTexte(int32_t Source, int32_t Target)
{
    if (Source < 0 || Source >= 12 || Target < 0 || Target >= 12)
        return;
    std::swap(FMonatsTexte[size_t(Source)], FMonatsTexte[size_t(Target)]);
    ResetTextChars();
}

// Moves one month's text to another place and shifts those between by one, whereas
// ExchangeMonTexte leaves the others where they are.
void TFeldText::MoveMonTexte(int32_t Source, int32_t Target)
{
    if (Source < 0 || Source >= 12 || Target < 0 || Target >= 12 || Source == Target)
        return;
    const auto first = FMonatsTexte.begin();
    // For texts A B C D, moving 1 to 3 rotates the entries 1 to 3 to the left and gives A C D B.
    // Moving 3 to 1 rotates the same entries to the right and gives A D B C.
    if (Source < Target)
        std::rotate(first + Source, first + Source + 1, first + Target + 1);
    else
        std::rotate(first + Target, first + Source, first + Source + 1);
    ResetTextChars();
}

// ----- list text, fonts, alignment -----

QString TFeldText::GetText(int32_t /*AufnNr*/, int32_t /*Edit*/) const
{
    switch (FTextType) {
    case ttFix:
        // PaintFieldText takes the fixed text from here as well, so the placeholder of an empty
        // field is also painted. The question marks are escaped because two of them followed by
        // ">" form a trigraph in older language standards.
        return FText.isEmpty() ? QStringLiteral("<\?\?\?>") : FText;
    case ttVar:
        // Month and year are given with their actual value; the other kinds answer with a fixed
        // name of what they show, as their content is built elsewhere.
        switch (FVarText) {
        case vtMonat:
            return MonatsText();
        case vtJahr:
            return QString::number(ShownYear());
        case vtMonatJahr:
            return MonatsText() + QLatin1Char(' ') + QString::number(ShownYear());
        case vtFeiertag:
            return QStringLiteral("Feier-/Sonder-/Festtage");
        case vtFerien:
            return QStringLiteral("Ferien / Urlaube");
        case vtSZeichen:
            return QStringLiteral("Sternzeichen");
        case vtTermine:
            return QStringLiteral("Termine");
        case vtKWoche:
            return QStringLiteral("Kalenderwoche");
        default:
            return QString();
        }
    case ttMon: {
        int32_t monat = 0;
        int32_t jahr = 0;
        SeitenMonat(monat, jahr);
        // A month without a text gets a placeholder here, while PaintMonatsText paints nothing for
        // it.
        const TMonatsText *text = GetMonatsText(monat - 1);
        return text ? text->mtText : QStringLiteral("<?Monats-Text?>");
    }
    case ttMenge:
        break;
    }
    return QString();
}

QStringList TFeldText::GetUsedFonts() const
{
    QStringList faces;
    auto add = [&faces](const QString &face) {
        if (!face.isEmpty() && !faces.contains(face))
            faces.append(face);
    };
    if (FTextType == ttMon) {
        // All months are asked, not just the one on the current page, so fonts needed on other
        // pages are included. A text set to the parent font counts with the field's font.
        for (const PMonatsText &text : FMonatsTexte)
            if (text)
                add(FullFaceName(text->mtUseParentFont ? TextFont() : *text->mtFontInfo));
        return faces;
    }
    add(FullFaceName(TextFont()));
    if (FTextType == ttMenge) {
        // The rich text of an old quantity text, laid out in the field as its painting would.
        TGPRectF inner {FWinRect.X - FCenter.X, FWinRect.Y - FCenter.Y, FWinRect.Width,
                        FWinRect.Height};
        AdjustInnerRect(inner);
        for (const QString &face : RTFFontFaces(StringToAnsi(FMengenText), inner))
            add(face);
    }
    return faces;
}

// Shared end of the six Move methods. Without Shift they affect the field alone; with Shift the
// text is aligned inside it, and the prepared characters are dropped because their positions
// change.
void TFeldText::AlignText(bool Shift, bool Horizontal, StringAlignment Alignment)
{
    if (!Shift)
        return;
    if (Horizontal)
        FTextInfo->SetHorzAlignment(Alignment);
    else
        FTextInfo->FAlignmentV = Alignment;
    ResetTextChars();
}

// The base receives Shift as well and decides what it means for the field's position. Near stands
// for left here and for top in MoveTop.
void TFeldText::MoveLeft(bool Shift)
{
    TFeldTextBasis::MoveLeft(Shift);
    AlignText(Shift, true, StringAlignmentNear);
}

void TFeldText::MoveHCenter(bool Shift)
{
    TFeldTextBasis::MoveHCenter(Shift);
    AlignText(Shift, true, StringAlignmentCenter);
}

void TFeldText::MoveRight(bool Shift)
{
    TFeldTextBasis::MoveRight(Shift);
    AlignText(Shift, true, StringAlignmentFar);
}

void TFeldText::MoveTop(bool Shift)
{
    TFeldTextBasis::MoveTop(Shift);
    AlignText(Shift, false, StringAlignmentNear);
}

void TFeldText::MoveVCenter(bool Shift)
{
    TFeldTextBasis::MoveVCenter(Shift);
    AlignText(Shift, false, StringAlignmentCenter);
}

void TFeldText::MoveBottom(bool Shift)
{
    TFeldTextBasis::MoveBottom(Shift);
    AlignText(Shift, false, StringAlignmentFar);
}

bool TFeldText::PaintsArea() const
{
    return FSchriftInfo->FTextFuellung != tfMaske;
}

// The painting builds the characters again only when they are missing or the text differs. A
// change of font, alignment or other settings that leaves the text alone therefore has to come
// through here to become visible.
void TFeldText::ResetTextChars()
{
    FTextChars.reset();
    TFeldTextBasis::ResetTextChars();
}

// ----- painting frame -----

TGPRectF TFeldText::Verkleinert(const TGPRectF &Rect) const
{
    // The distance is taken off on all four sides, so width and height lose it twice. The result
    // can become negative: a width of 30 with a distance of 20 gives -10, which is why the
    // painting methods test the size before laying out text.
    return TGPRectF {Rect.X + FAbstand, Rect.Y + FAbstand, Rect.Width - 2 * FAbstand,
                     Rect.Height - 2 * FAbstand};
}

// Colour of the scheme for a month, or 0 for "none", which callers treat as keeping the font's own
// colour or pass on. Month 0, as given for fixed text, falls under this.
ARGB TFeldText::MonatsFarbe(int32_t Monat) const
{
    if (!FFarbschema || Monat < 1 || Monat > 12)
        return 0;
    // The surroundings are a temporary that ends with this statement. Just the pointer is kept,
    // and it refers to a scheme owned elsewhere.
    const TColorScheme *schema = KalTextUmgebung().Farbschema;
    return schema && schema->UseScheme() ? schema->TextMonatsName(Monat) : 0;
}

void TFeldText::PaintFieldText(TMyGraphics *Graphics,
                               const TGPRectF &OutRect,
                               const TGPRectF &InnerRect)
{
    // Has to be set before the branches, because PaintMonatsText takes its rectangle from this
    // member and not from a parameter.
    FTextRect = Verkleinert(InnerRect);
    switch (FTextType) {
    case ttFix:
        PaintEinText(Graphics, OutRect, FTextRect, GetText(0, 0), 0);
        break;
    case ttVar:
        PaintVar(Graphics, OutRect, FTextRect);
        break;
    case ttMon:
        PaintMonatsText(Graphics, OutRect);
        break;
    case ttMenge:
        break;
    }
}

void TFeldText::PaintEinText(TMyGraphics *Graphics,
                             const TGPRectF &OutRect,
                             const TGPRectF &TextRect,
                             const QString &Text,
                             int32_t Monat)
{
    // The prepared characters are kept between paintings as long as the text stays the same. The
    // comparison comes before the test for empty text, so a text that becomes empty also drops the
    // old characters.
    if (Text != FOutText) {
        FTextChars.reset();
        FOutText = Text;
    }
    if (Text.trimmed().isEmpty())
        return;
    const TGPRectF txt = Verkleinert(TextRect);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(txt.Width > 0) || !(txt.Height > 0))
        return;
    const TFontInfo &font = TextFont();
    if (!FTextChars) {
        // The path is kept as a member and reused, so outlines of the former text have to be
        // removed before new ones are laid out.
        FTextPath->Reset();
        FTextChars = FSchriftInfo->CreateTextChars(*Graphics, Text, txt, font, *FTextInfo, FAngle,
                                                   *FTextPath, FeldTextMitte(OutRect),
                                                   FeldTextMitte(txt), FTextBounds);
        FHasTextChars = bool(FTextChars);
    }
    if (!FTextChars)
        return;
    FSchriftInfo->PaintTextChars(*Graphics, *FTextChars, *FTextPath, FTextBounds, OutRect, txt,
                                 font, *FTextInfo, FAngle, 0, FeldTextMitte(txt),
                                 MonatsFarbe(Monat));
}

void TFeldText::PaintMonatsText(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const int32_t monat = ShownMonth();
    const TMonatsText *text = GetMonatsText(monat - 1);
    const QString shown = text ? text->mtText : QString();
    // When the page moves to another month the text usually differs and is laid out again. This
    // happens before the early return, so a month without a text does not leave the previous
    // month's characters behind.
    if (shown != FOutText) {
        FTextChars.reset();
        FOutText = shown;
    }
    if (!text || shown.trimmed().isEmpty() || !(FTextRect.Width > 0) || !(FTextRect.Height > 0))
        return;
    // Text layout, lettering and font are chosen independently of one another: a month can use the
    // field's font and still have its own alignment.
    TTextInfo &layout = text->mtUseParentTInfo ? *FTextInfo : *text->mtTextInfo;
    const TSchriftInfo &schrift = text->mtUseParentSInfo ? *FSchriftInfo : *text->mtSchriftInfo;
    const TFontInfo &font = text->mtUseParentFont ? TextFont() : *text->mtFontInfo;
    ARGB farbe = font.Color();
    // The scheme's colour steps in just for text in the parent font whose colour still equals that
    // of the area. If area and field are both black, the month's scheme colour is used; if the
    // field was set to red, red stays. A field without an area keeps its font colour.
    if (text->mtUseParentFont && FBereich && farbe == FBereich->GetCurrentFontInfo().Color()) {
        const ARGB schemaFarbe = MonatsFarbe(monat);
        if (schemaFarbe != 0)
            farbe = schemaFarbe;
    }
    if (!FTextChars) {
        FTextPath->Reset();
        FTextChars = schrift.CreateTextChars(*Graphics, shown, FTextRect, font, layout, 0,
                                             *FTextPath, FeldTextMitte(OutRect),
                                             FeldTextMitte(FTextRect), FTextBounds);
        // Creating the characters can yield nothing, so the flag records the actual result and the
        // painting below is guarded again.
        FHasTextChars = bool(FTextChars);
    }
    if (FTextChars)
        schrift.PaintTextChars(*Graphics, *FTextChars, *FTextPath, FTextBounds, OutRect, FTextRect,
                               font, layout, FAngle, 0, FeldTextMitte(FTextRect), farbe);
}

void RegisterFeldText()
{
    // Registers how to create, clone and copy a text field under its type. A new field starts
    // without an area at position 0, 0, and a copy may be offset while a clone is not. The casts
    // are unchecked, so the two copying functions must be called with a TFeldText as source.
    RegisterFeldKlasse(
        ftText,
        {[](TPreview *Preview) { return std::make_unique<TFeldText>(nullptr, Preview, 0, 0); },
         [](const TFeldBasis &Source) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TFeldText>(static_cast<const TFeldText &>(Source),
                                                TFeldBasis::ckClone);
         },
         [](const TFeldBasis &Source, float DX, float DY) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TFeldText>(static_cast<const TFeldText &>(Source),
                                                TFeldBasis::ckCopy, DX, DY);
         },
         {}});
}

} // namespace opv
