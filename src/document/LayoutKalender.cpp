/*
 * Keeps a calendar document consistent: period, calendar format, page layout and paper sheet
 * depend on each other, and a change to one is carried to the others in a fixed order. The
 * calendar pages lie in sheet 0 and are made by the current layout template, while title and
 * special page belong to the document itself and are reached by negative indexes. A new size or
 * format sets the measures first, then the areas of every page, then sheet format and printer
 * orientation. The printer is reached only through a replaceable, shared object.
 */
#include "document/LayoutKalender.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "document/ColorScheme.h"

#include <QDate>

#include <algorithm>

namespace opv {

namespace {

// A machine without printers still makes documents: it offers no paper and keeps no
// orientation.
class TGemeinsamerDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize Blatt) const override
    {
        // The shared printer is fetched inside the try on each call, because fetching it can
        // already throw.
        try {
            return SharedPrinter().SheetSizeAvailable(Blatt);
        } catch (const Exception &) {
            return false;
        }
    }
    TPrinterOrientation Orientation() const override
    {
        try {
            return SharedPrinter().Orientation();
        } catch (const Exception &) {
            return poPortrait;
        }
    }
    void SetOrientation(TPrinterOrientation Value) override
    {
        try {
            SharedPrinter().SetOrientation(Value);
        } catch (const Exception &) {
        }
    }
};

} // namespace

// The order matters: sheet 0 must exist before CreateSeiten fills it, and FFeiertage before
// SetDefault, which otherwise passes over its defaults. SetDefault also chooses the layout that
// CreateSeiten uses.
TLayoutKalender::TLayoutKalender(TPreview *Preview,
                                 TKalenderFormat Format,
                                 std::shared_ptr<TKalenderDrucker> Drucker)
    : FPreview(Preview)
    , FDrucker(Drucker ? std::move(Drucker) : std::make_shared<TGemeinsamerDrucker>())
{
    // The layout base has run its defaults; ours follow once the document's own objects exist.
    FZeitraum.FKalenderArt = kaKlappKalender;
    AddBlattArt(0);
    TLayoutBlatt *TitelBlatt = AddBlattArt(1);
    TLayoutBlatt *SonderBlatt = AddBlattArt(2);
    FTitelseite = std::make_unique<TKalenderSeite>(
        this, this, Preview, QStringLiteral("Titelseite"), 43, 41, -2, TitelBlatt);
    FSonderseite = std::make_unique<TKalenderSeite>(
        this, this, Preview, QStringLiteral("Sonderseite"), 47, 45, -3, SonderBlatt);
    FFeiertage = std::make_unique<TLayoutFeiertage>();
    FFarbSchema = std::make_unique<TColorScheme>();
    SetDefault();
    CreateSeiten();
    // Height comes first, in tenths of a millimetre: 210 mm high and 297 mm wide. A format with
    // measures of its own can replace this in the next call.
    SetSize(2100, 2970);
    SetFormat(Format, 1.0f);
    InitSprachenInfo(TagSprachen, QStringLiteral(", "));
    InitSprachenInfo(MonSprachen, QStringLiteral("/"));
}

TLayoutKalender::~TLayoutKalender()
{
    // Explicit resets fix the order of release, whatever order the members are declared in.
    FFarbSchema.reset();
    FFeiertage.reset();
    FTitelseite.reset();
    FSonderseite.reset();
}

std::unique_ptr<TLayoutBasis> TLayoutKalender::Clone() const
{
    // The constructor builds a complete default document, which Assign then overwrites. The copy
    // shares the printer object, so building it can already set the orientation there.
    auto Kopie = std::make_unique<TLayoutKalender>(FPreview, FKalenderFormat, FDrucker);
    Kopie->Assign(*this);
    return Kopie;
}

void TLayoutKalender::SetDefault()
{
    TLayoutBasis::SetDefault();
    FZeitraum.FKalenderArt = kaKlappKalender;
    FZeitraum.FVerwTitelseite = true;
    FZeitraum.FSonderLage = slEnde;
    FZeitraum.FSeitenZeitraum = sz1Monat;
    FZeitraum.FJahresanfang = true;
    // The calendar starts in January of the coming year: made during 2025, it begins with January
    // 2026.
    FZeitraum.FAnfangJahr = uint16_t(TClock::Today().year() + 1);
    FZeitraum.FAnfangMonat = 1;
    FZeitraum.FAnfangWoche = 1;
    FZeitraum.FZeitraumMonate = 12;
    FZeitraum.FZeitraumWochen = 53;
    FSchnittmarken = true;
    FSchnittmFarbe = 0xFFFF4500u;
    FSelLayout = LayoutVorlagen().GetVorlage(ltLayout1);
    // Assigned directly and not through SetAktLayout, so no pages are made here; the constructor
    // calls CreateSeiten afterwards.
    FAktLayout = FSelLayout;
    FProzHoehe1 = 1.0f;
    FTerminGruppe = StandardGruppe();
    FSchulferien = true;
    // Only a German state has school holidays of its own.
    const uint8_t Land = Optionen().Bundesland;
    FBundesland = Land <= DE_TH ? TOrgEinheit(Land) : DE_NW;
    if (FFeiertage)
        FFeiertage->SetDefault();
    // Comes last because start and length of the period must be set before its end is brought up
    // to date.
    FZeitraum.UpdateKalenderEnde();
}

void TLayoutKalender::Reset()
{
    TLayoutBasis::Reset();
    FTitelseite->SetDefaultValues();
    FSonderseite->SetDefaultValues();
    InitSprachenInfo(TagSprachen, QStringLiteral(", "));
    InitSprachenInfo(MonSprachen, QStringLiteral("/"));
    FFarbSchema->Reset();
    FFarbSchema->SetUseScheme(false);
    UpdateBereichGroessen();
}

void TLayoutKalender::InitSprachenInfo(TSprachenInfo &Info, const QString &Trenner)
{
    Info.siSprachen = 1;
    // All slots are cleared before the first one is set; the other way round German would be wiped
    // out again.
    Info.siSprache.fill(SpracheKeine);
    Info.siSprache[0] = SpracheDeutsch;
    Info.siZeilen = 1;
    Info.siTrenner = Trenner;
}

void TLayoutKalender::SetProzHoehe1(float Value)
{
    // Clamping before comparing means that 1.4 counts as 1.0 and causes no recalculation when the
    // value is already 1.0.
    Value = std::clamp(Value, 0.0f, 1.0f);
    if (Value == FProzHoehe1)
        return;
    FProzHoehe1 = Value;
    UpdateBereichGroessen();
}

TBlattAngebot TLayoutKalender::Angebot() const
{
    if (!FAvailSheetSizes)
        return {};
    // The function holds its own share of the printer object, so it stays usable even after the
    // layout is gone.
    return [Drucker = FDrucker](TSheetSize Blatt) {
        return Drucker->BietetAn(Blatt);
    };
}

TSheetSize TLayoutKalender::KalenderFormatZuBlattFormat() const
{
    return opv::KalenderFormatZuBlattFormat(FKalenderFormat, FBreite, FHoehe, AktAddAnschnitte(),
                                            Angebot());
}

// A negative NeuProzHoehe1 keeps the present share. Otherwise it is applied even if the format
// stays the same, in which case nothing else happens.
void TLayoutKalender::SetFormat(TKalenderFormat Format, float NeuProzHoehe1)
{
    KalenderFormatAusWert(Format);
    if (NeuProzHoehe1 >= 0)
        SetProzHoehe1(NeuProzHoehe1);
    if (Format == FKalenderFormat)
        return;
    FKalenderFormat = Format;
    const TKalenderFormatInfo &Info = KalenderFormatInfo(Format);
    // Formats without fixed measures have no width here and keep the current size.
    if (Info.BreiteMM10 > 0)
        SetSize(float(Info.HoeheMM10), float(Info.BreiteMM10));
    // The sheet is chosen only if the user's selection is ssUnknown, and only now, since the
    // choice reads the new size. The orientation below in turn reads the sheet, so these steps
    // cannot be swapped.
    if (FSelBlattFormat == ssUnknown)
        FAktBlattFormat = KalenderFormatZuBlattFormat();
    FDrucker->SetOrientation(GetPageOrientation());
    GetDruckbereich();
}

void TLayoutKalender::SetFormat(TKalenderFormat Format,
                                float NeuProzHoehe1,
                                float Hoehe,
                                float Breite)
{
    // The size goes first so that the sheet choice sees it. It lasts if the format is unchanged or
    // has no fixed measures; a newly set format with fixed measures overwrites it.
    SetSize(Hoehe, Breite);
    SetFormat(Format, NeuProzHoehe1);
}

// Takes the height before the width. Only the measures and the page areas change here; sheet
// format and orientation are left to SetFormat.
void TLayoutKalender::SetSize(float Hoehe, float Breite)
{
    FBreite = Breite;
    FHoehe = Hoehe;
    UpdateBereichGroessen();
}

void TLayoutKalender::SetSelBlattFormat(TSheetSize Value)
{
    if (Value == FSelBlattFormat)
        return;
    FSelBlattFormat = Value;
    // ssUnknown stands for automatic choice, so the sheet is then worked out from format and size.
    FAktBlattFormat = Value != ssUnknown ? Value : KalenderFormatZuBlattFormat();
}

float TLayoutKalender::SeitenProBlatt() const
{
    return SeitenProBlattWert(SeitenProBlattFormat(FKalenderFormat, FBreite, FHoehe,
                                                   AktAddAnschnitte(), FAktBlattFormat));
}

TPrinterOrientation TLayoutKalender::GetPageOrientation() const
{
    // The printer is asked only for an unknown format; in all other cases portrait is passed on.
    const TPrinterOrientation Aktuell
        = FKalenderFormat == kfUnbekannt ? FDrucker->Orientation() : poPortrait;
    return opv::GetPageOrientation(FKalenderFormat, FBreite, FHoehe, AktAddAnschnitte(),
                                   FAvailSheetSizes, FAktBlattFormat, Aktuell);
}

TPrinterOrientation TLayoutKalender::GetKalSeitenOrientation() const
{
    return opv::GetKalSeitenOrientation(FKalenderFormat, FBreite, FHoehe);
}

bool TLayoutKalender::BeidseitigerDruck() const
{
    return FZeitraum.FKalenderArt == kaHeftKalender || FZeitraum.FKalenderArt == kaBuchKalender;
}

TSeitenTabs TLayoutKalender::CreateTabs() const
{
    return FAktLayout->CreateTabs(FZeitraum.FKalenderArt, HatSonderseite(), HatTitelseite());
}

void TLayoutKalender::CreateSeiten()
{
    FAktLayout->CreateSeiten(this, this, FPreview, FZeitraum.FZeitraumMonate, GetBlatt(0));
    // Freshly made pages need their areas sized, and this must follow every change of layout.
    UpdateBereichGroessen();
}

void TLayoutKalender::SetAktLayout(TLayoutVorlage *Vorlage)
{
    if (!Vorlage || Vorlage == FAktLayout)
        return;
    FAktLayout = Vorlage;
    CreateSeiten();
}

TKalenderSeite *TLayoutKalender::GetKalenderSeite(int32_t Index) const
{
    return dynamic_cast<TKalenderSeite *>(GetSeite(0, Index));
}

// The indexes -2 and -4 both lead to the title page, -3 to the special page. An index without a
// calendar page falls back to the first one, so the result is null only if that is lacking too.
TKalenderSeite *TLayoutKalender::GetSeiteVonIndex(int32_t Index) const
{
    if (Index == -2 || Index == -4)
        return FTitelseite.get();
    if (Index == -3)
        return FSonderseite.get();
    TKalenderSeite *Seite = GetKalenderSeite(Index);
    return Seite ? Seite : GetKalenderSeite(0);
}

int32_t TLayoutKalender::GetSeitenIndex(int32_t Monat, int32_t Jahr) const
{
    if (FAktLayout->LayoutType() == ltLayoutFR) {
        // Counts months from the start of the calendar: with a start in November 2025, January
        // 2026 gives 12 + 1 - 11 = 2. A month before the start is moved up one year, so January
        // with a start in March of the same year gives -2 + 12 = 10.
        int32_t Index = (Jahr - FZeitraum.StartJahr()) * 12 + Monat - FZeitraum.StartMonat();
        if (Index < 0)
            Index += 12;
        return Index;
    }
    return FAktLayout->GetSeitenIdx(Monat, Jahr - FZeitraum.StartJahr());
}

TKalenderSeite *TLayoutKalender::GetSeiteVonMonat(int32_t Monat, int32_t Jahr) const
{
    return GetSeiteVonIndex(FAktLayout->GetSeitenIdx(Monat, Jahr - FZeitraum.StartJahr()));
}

TKalenderSeite *TLayoutKalender::GetSeite(bool GeradeSeite) const
{
    return GetKalenderSeite(FAktLayout->GetSeitenIdx(GeradeSeite));
}

void TLayoutKalender::OffsetAktDatum(int32_t &Monat, int32_t &Jahr, bool Rueckwaerts) const
{
    int32_t Schritt = 1;
    switch (FAktLayout->LayoutType()) {
    case ltLayout2:
        Schritt = 2;
        break;
    case ltLayout3:
        Schritt = 3;
        break;
    case ltLayout4:
        Schritt = 4;
        break;
    case ltLayout6:
        Schritt = 6;
        break;
    default:
        break;
    }
    // The layout's step is multiplied by the months per page: ltLayout3 with two months per page
    // moves by 6, or by -6 backwards.
    Schritt *= FZeitraum.MonateProSeite();
    TKalenderZeitraum::OffsetAktDatum(Rueckwaerts ? -Schritt : Schritt, Monat, Jahr);
}

// Returns false and leaves the date alone for equal or negative indexes and for periods not based
// on months. Note that Jahr comes before Monat here, unlike in the other overload.
bool TLayoutKalender::OffsetAktDatum(int32_t AktIndex,
                                     int32_t NeuIndex,
                                     int32_t &Jahr,
                                     int32_t &Monat) const
{
    if (!FZeitraum.BasisIstMonat() || AktIndex < 0 || NeuIndex < 0 || AktIndex == NeuIndex)
        return false;
    // One index is worth six months in ltLayoutH and three in ltLayoutQ, so going from 1 to 3 in
    // ltLayoutQ moves by 6 months.
    int32_t Delta = NeuIndex - AktIndex;
    if (FAktLayout->LayoutType() == ltLayoutH)
        Delta *= 6;
    else if (FAktLayout->LayoutType() == ltLayoutQ)
        Delta *= 3;
    TKalenderZeitraum::OffsetAktDatum(Delta, Monat, Jahr);
    return true;
}

// Title and special page are not in sheet 0, so they are searched first; if they have no area of
// this type, the base lookup decides.
TLayoutBereich *
TLayoutKalender::GetBereich(TBlattArt BlattArt, int32_t SeitenIndex, TBereichTyp Typ) const
{
    if (SeitenIndex == -2 || SeitenIndex == -4 || SeitenIndex == -3) {
        TLayoutBereich *Bereich = GetSeiteVonIndex(SeitenIndex)->FindBereich(Typ);
        if (Bereich)
            return Bereich;
    }
    return TLayoutBasis::GetBereich(BlattArt, SeitenIndex, Typ);
}

// Every number outside 2 to 6 means the first area of the first calendar page, which must exist.
TLayoutBereich *TLayoutKalender::GetBereichAlt(int32_t Index) const
{
    switch (Index) {
    case 2:
        return GetKalenderSeite(0)->Bereich2();
    case 3:
        return FTitelseite->Bereich1();
    case 4:
        return FTitelseite->Bereich2();
    case 5:
        return FSonderseite->Bereich1();
    case 6:
        return FSonderseite->Bereich2();
    default:
        return GetKalenderSeite(0)->Bereich1();
    }
}

TGPRectF TLayoutKalender::GetKomplett() const
{
    const TKalenderSeite *Seite = GetKalenderSeite(0);
    return Seite ? Seite->FFullRect : GetPageRect();
}

void TLayoutKalender::BerechneTermine() const
{
    const TTerminGruppe *gruppe = FTerminGruppe ? FTerminGruppe : StandardGruppe();
    const int32_t start = FZeitraum.StartJahr();
    // Checked before the casts to uint16_t, as the calculation reaches two years past the start:
    // 2026 covers up to 2028, and 9996 is the last start accepted. Outside the range nothing is
    // calculated.
    if (start < 1 || start + 2 > 9998)
        return;
    const auto von = uint16_t(start);
    const auto bis = uint16_t(start + 2);
    const TLHFeiertagInfo &auswahl = FFeiertage->GetInfo(0);
    const TOrgEinheit orgEinh = auswahl.TerminOrgEinh();
    PTTermine().BerechneTermine(gruppe, von, bis);
    WTermine().BerechneTermine(auswahl.FAnzStaat, orgEinh, gruppe, von, bis, true);
    ZTermine().BerechneTermine(auswahl.FAnzStaat, orgEinh, gruppe, von, bis);
}

// The pointers are only borrowed. Calendar pages come first, then title and special page if they
// exist.
std::vector<TKalenderSeite *> TLayoutKalender::AlleSeiten() const
{
    std::vector<TKalenderSeite *> seiten;
    if (const TLayoutBlatt *Blatt = GetBlatt(0))
        for (const auto &Seite : Blatt->Seiten())
            if (auto *KalSeite = dynamic_cast<TKalenderSeite *>(Seite.get()))
                seiten.push_back(KalSeite);
    for (TKalenderSeite *Seite : {FTitelseite.get(), FSonderseite.get()})
        if (Seite)
            seiten.push_back(Seite);
    return seiten;
}

void TLayoutKalender::UpdateBereichGroessen()
{
    for (TKalenderSeite *Seite : AlleSeiten())
        Seite->UpdateBereichGroessen();
}

void TLayoutKalender::CopyToAllPages(const TKalenderSeite &Seite)
{
    for (TKalenderSeite *Ziel : AlleSeiten())
        if (Ziel != &Seite)
            Ziel->Assign(Seite);
}

void TLayoutKalender::CopyToAllPages(const TLayoutBereich &Bereich)
{
    for (TKalenderSeite *Ziel : AlleSeiten()) {
        TLayoutBereich *Gegen = Ziel->FindBereich(Bereich.FBereichTyp);
        // Pages without an area of this type are passed over, and the source area itself is left
        // out.
        if (Gegen && Gegen != &Bereich)
            Gegen->Assign(Bereich);
    }
}

} // namespace opv
