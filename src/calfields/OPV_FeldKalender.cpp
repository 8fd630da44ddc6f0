// The grid field's settings: construction with the values of a new field, copying, the kinds
// with their captions and list order, and the field's registration; the stream is in
// OPV_FeldKalender_Stream.cpp, the kinds' standard values in OPV_FeldKalender_Standard.cpp.
#include "calfields/OPV_FeldKalender.h"

#include "base/SortList.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TagBilder.h"
#include "calendar/TagInhalte.h"
#include "calendar/TagRaster.h"
#include "document/Felder.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

namespace opv {

// ----- kinds and captions -----

const std::array<TKalenderType, KalenderTypeAnzahl> KalenderTypeReihenfolge {
    ktMonatBlock1, ktMonatBlock2,  ktMonatSpalte1, ktMonatSpalte2, ktMonatZeile1,
    ktMonatZeile2, ktMonatZeile3,  ktHalberMonat,  ktFamPlaner,    ktMonPlaner,
    ktEinsatzplan, ktPersBelegung, ktResBelegung,  ktSchulferien,  ktMonateHorz1,
    ktMonateHorz2, ktMonateVert1,  ktMonateVert2,  ktMonateBlock1, ktDesign};

namespace {

const char *const FeldKalenderTypeTexte[KalenderTypeAnzahl]
    = {"Monatsblock: Wochentage in Spalten",
       "Monatsblock: Wochentage in Zeilen",
       "Monat einspaltig",
       "Monat zweispaltig",
       "Monat einzeilig",
       "Monat zweizeilig",
       "Monat dreizeilig",
       "Mehrere Monate: Monat horizontal, Tagesdaten gleich",
       "Mehrere Monate: Monat horizontal, Wochentage gleich",
       "Mehrere Monate: Monat vertikal, Tagesdaten gleich",
       "Mehrere Monate: Monat vertikal, Wochentage gleich",
       "Jahresübersicht: Monate als Block",
       "Halber Monat",
       "Familienplaner",
       "Monatsplaner",
       "Personen: Zeit-/Einsatzplan",
       "Personen: Ressourcenbelegung",
       "Ressourcen: Belegung durch Personen",
       "Übersicht über die deutschen Schulferien",
       "Jahresübersicht mit besonderem Design"};

const char *const FeldKalenderDesignTexte[] = {"Anordnung der Monate: 1 Zeile mit 12 Spalten",
                                               "Anordnung der Monate: 2 Zeilen mit 6 Spalten",
                                               "Anordnung der Monate: 3 Zeilen mit 4 Spalten",
                                               "Anordnung der Monate: 4 Zeilen mit 3 Spalten",
                                               "Anordnung der Monate: 6 Zeilen mit 2 Spalten",
                                               "Anordnung der Monate: 12 Zeilen mit 1 Spalte",
                                               "Anordnung: 4 x 4 Quadrate inkl. 4 für Jahreszahl",
                                               "Anordnung: 5 x 5 Quadrate inkl. Jahreszahl",
                                               "Anordnung: zwei Streifen mit je 6 Monaten",
                                               "Anordnung der Monate wie die Ziffern einer Uhr"};

const char *const FeldKalender4x4Texte[]
    = {"oben (in der 1. Reihe)", "rechts (in der 4. Spalte)", "unten (in der 4. Reihe)",
       "links (in der 1. Spalte)", "in der Mitte"};

const char *const FeldKalender5x5Texte[]
    = {"Keine Jahreszahl ausgeben", "Komplett in der Mitte (Feld G)",
       "In den Feldern D, E, I und J", "In den Feldern A, C, K und M"};

template<size_t N> QString FeldKalenderText(const char *const (&Texte)[N], int32_t Index)
{
    if (Index < 0 || size_t(Index) >= N)
        return QString();
    return QString::fromUtf8(Texte[Index]);
}

template<size_t N> void FeldKalenderListe(const char *const (&Texte)[N], TStrings &Strings)
{
    Strings.Clear();
    for (size_t i = 0; i < N; ++i)
        Strings.AddObject(QString::fromUtf8(Texte[i]), reinterpret_cast<void *>(i));
}

// The empty squares A to M of the 5 x 5 design: first and second colour of their blends.
struct TFeldKalenderBlend
{
    ARGB Farbe1, Farbe2;
};
constexpr TFeldKalenderBlend FeldKalenderGrau {0xFFF5F5F5u, 0xFFD3D3D3u};
constexpr TFeldKalenderBlend FeldKalenderHonig {0xFFF0FFF0u, 0xFFE6E6FAu};
constexpr TFeldKalenderBlend FeldKalenderZitrone {0xFFFFFACDu, 0xFFEEE8AAu};
constexpr std::array<TFeldKalenderBlend, 13> FeldKalenderLeerFarben {
    FeldKalenderGrau,
    FeldKalenderHonig,
    FeldKalenderGrau,
    TFeldKalenderBlend {0xFFDEB887u, 0xFFBDB76Bu},
    TFeldKalenderBlend {0xFFFFC0CBu, 0xFFEE82EEu},
    FeldKalenderZitrone,
    FeldKalenderGrau,
    FeldKalenderZitrone,
    TFeldKalenderBlend {0xFFF0E68Cu, 0xFFF4A460u},
    TFeldKalenderBlend {0xFFFAEBD7u, 0xFFF5DEB3u},
    FeldKalenderGrau,
    FeldKalenderHonig,
    FeldKalenderGrau};
constexpr std::array<ARGB, 4> FeldKalenderJahrHintergrund {0xFF808000u, 0xFFDAA520u, 0xFFDC143Cu,
                                                           0xFF8A2BE2u};

} // namespace

QString KalenderTypeCaption(int32_t Typ)
{
    return FeldKalenderText(FeldKalenderTypeTexte, Typ);
}

QString DesignartCaption(int32_t Art)
{
    return FeldKalenderText(FeldKalenderDesignTexte, Art);
}

QString Design4x4JahrPosCaption(int32_t Pos)
{
    return FeldKalenderText(FeldKalender4x4Texte, Pos);
}

QString Design5x5JahrPosCaption(int32_t Pos)
{
    return FeldKalenderText(FeldKalender5x5Texte, Pos);
}

void FillKalenderTypeListe(TStrings &Strings)
{
    Strings.Clear();
    for (TKalenderType typ : KalenderTypeReihenfolge)
        Strings.AddObject(KalenderTypeCaption(typ), reinterpret_cast<void *>(intptr_t(typ)));
}

void FillDesignartenListe(TStrings &Strings)
{
    FeldKalenderListe(FeldKalenderDesignTexte, Strings);
}

void FillDesign4x4JahrPosListe(TStrings &Strings)
{
    FeldKalenderListe(FeldKalender4x4Texte, Strings);
}

void FillDesign5x5JahrPosListe(TStrings &Strings)
{
    FeldKalenderListe(FeldKalender5x5Texte, Strings);
}

// ----- the field -----

TFeldKalender::TFeldKalender(TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview)
    : TFeldKalBasis(ftKalender, Bereich, PosX, PosY, Preview)
{
    MakeTeile();
    // A new field shows the field font in its headings; only what a heading sets differs.
    FMonatFontInfo = std::make_unique<TFontInfo>(*FFontInfo);
    FKWFontInfo = std::make_unique<TFontInfo>(*FFontInfo);
    FWoTagFontInfo = std::make_unique<TFontInfo>(*FFontInfo);
    FTagDaFontInfo = std::make_unique<TFontInfo>(*FFontInfo);
    FCanRotate = false;
    FUseParentFont = true;
    FDoOuterFill = false;
    InnerFill().SetDoFill(false);
    StandardWerte();
}

TFeldKalender::TFeldKalender(const TFeldKalender &Source,
                             TCopyKind Kind,
                             float OffsetX,
                             float OffsetY)
    : TFeldKalBasis(Source, Kind, OffsetX, OffsetY)
{
    MakeTeile();
    FMonatFontInfo = std::make_unique<TFontInfo>();
    FKWFontInfo = std::make_unique<TFontInfo>();
    FWoTagFontInfo = std::make_unique<TFontInfo>();
    FTagDaFontInfo = std::make_unique<TFontInfo>();
    CopyFeldKalenderValues(Source);
}

TFeldKalender::~TFeldKalender() = default;

void TFeldKalender::MakeTeile()
{
    FNotizen = std::make_unique<TNotizen>();
    FBilder = std::make_unique<TTagBilder>();
    FSpKopfInfo = std::make_unique<TKopfInfo>(100.0f);
    FZeKopfInfo = std::make_unique<TKopfInfo>(300.0f);
    FRaHandLinie = std::make_unique<THandLine>(10, 10.0f);
    FTagGitterLinien = std::make_unique<TTagGitterLinien>();
    FTagInhaltInfos = std::make_unique<TTagInhaltInfos>();
    FTagFerienInfos = std::make_unique<TTagFerienInfos>();
    FTagSchulFerien = std::make_unique<TTagFerienInfo>();
    FTagPersonenInfos = std::make_unique<TTagPersonenInfos>();
    FTagResInfos = std::make_unique<TTagResInfos>();
    FLZFuellung = std::make_unique<TZellFuellung>();
    FMonatTextInfo = std::make_unique<TTextInfo>();
    FKWTextInfo = std::make_unique<TTextInfo>();
    FWoTagTextInfo = std::make_unique<TTextInfo>();
    FTagDaTextInfo = std::make_unique<TTextInfo>();
    FMB1KWKopfZeile = std::make_unique<TKopfZeile>(100.0f);
    FMB1KWKopfZeile->Trennlinie.Dicke = 1.0f;
    FFamPlaInfos = std::make_unique<TFamPlanerInfos>();
    FKalPlaInfos = std::make_unique<TKalPlanerInfos>();
    for (size_t i = 0; i < FDKJahrTextFill.size(); ++i) {
        FDKJahrTextFill[i] = std::make_unique<TFillInfo>(ARGB(0xFFFFFFFFu), true, frtReadFirst);
        FDKJahrHintergr[i]
            = std::make_unique<TFillInfo>(FeldKalenderJahrHintergrund[i], true, frtReadFirst);
    }
    for (size_t i = 0; i < FDK5x5EmptyFill.size(); ++i)
        FDK5x5EmptyFill[i]
            = std::make_unique<TFillInfo>(bfToOuter, FeldKalenderLeerFarben[i].Farbe1,
                                          FeldKalenderLeerFarben[i].Farbe2, true, frtReadFirst);
    FDK5x5JahrFont = std::make_unique<TFontInfo>();
    FDK5x5JahrFont->SetName(QStringLiteral("Times New Roman"));
    FDK5x5JahrFont->SetSize(30);
    FDK5x5JahrFont->SetColor(0xFF000000u);
    FDK6u6JahrFill = std::make_unique<TFillInfo>(bfDiagTL, ARGB(0xFFF5F5DCu), ARGB(0xFFFFA500u),
                                                 true, frtReadFirst);
}

void TFeldKalender::CopyFeldKalenderValues(const TFeldKalender &Source)
{
    CopyKalBasisValues(Source);
    static_cast<TFeldKalenderWerte &>(*this) = Source;
    FSpAbstand = Source.FSpAbstand;
    FZeAbstand = Source.FZeAbstand;
    FDK5x5EmptyNames = Source.FDK5x5EmptyNames;
    FNotizen->Assign(*Source.FNotizen);
    FBilder->Assign(*Source.FBilder);
    FSpKopfInfo->Assign(*Source.FSpKopfInfo);
    FZeKopfInfo->Assign(*Source.FZeKopfInfo);
    FRaHandLinie->Assign(*Source.FRaHandLinie);
    FTagGitterLinien->Assign(*Source.FTagGitterLinien);
    FTagInhaltInfos->Assign(*Source.FTagInhaltInfos);
    FTagFerienInfos->Assign(*Source.FTagFerienInfos);
    FTagSchulFerien->Assign(*Source.FTagSchulFerien);
    FTagPersonenInfos->Assign(*Source.FTagPersonenInfos);
    FTagResInfos->Assign(*Source.FTagResInfos);
    FLZFuellung->Assign(*Source.FLZFuellung);
    FMonatFontInfo->Assign(*Source.FMonatFontInfo);
    FMonatTextInfo->Assign(*Source.FMonatTextInfo);
    FKWFontInfo->Assign(*Source.FKWFontInfo);
    FKWTextInfo->Assign(*Source.FKWTextInfo);
    FWoTagFontInfo->Assign(*Source.FWoTagFontInfo);
    FWoTagTextInfo->Assign(*Source.FWoTagTextInfo);
    FTagDaFontInfo->Assign(*Source.FTagDaFontInfo);
    FTagDaTextInfo->Assign(*Source.FTagDaTextInfo);
    FMB1KWKopfZeile->Assign(*Source.FMB1KWKopfZeile);
    FFamPlaInfos->Assign(*Source.FFamPlaInfos);
    FKalPlaInfos->Assign(*Source.FKalPlaInfos);
    for (size_t i = 0; i < FDKJahrTextFill.size(); ++i) {
        FDKJahrTextFill[i]->Copy(Source.FDKJahrTextFill[i].get());
        FDKJahrHintergr[i]->Copy(Source.FDKJahrHintergr[i].get());
    }
    for (size_t i = 0; i < FDK5x5EmptyFill.size(); ++i)
        FDK5x5EmptyFill[i]->Copy(Source.FDK5x5EmptyFill[i].get());
    FDK5x5JahrFont->Assign(*Source.FDK5x5JahrFont);
    FDK6u6JahrFill->Copy(Source.FDK6u6JahrFill.get());
}

void TFeldKalender::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *kalender = dynamic_cast<const TFeldKalender *>(&Source))
        CopyFeldKalenderValues(*kalender);
}

QString TFeldKalender::GetTypeName() const
{
    return QStringLiteral("Kalenderfeld");
}

QString TFeldKalender::GetText(int32_t /*AufnNr*/, int32_t /*Edit*/) const
{
    return QStringLiteral("Kalender");
}

void TFeldKalender::AdjustInnerRect(TGPRectF &Rect) const
{
    TFeldFlaeche::AdjustInnerRect(Rect);
    if (FRaZeigen && FRaKomplett) {
        Rect.X += FRaDicke;
        Rect.Y += FRaDicke;
        Rect.Width -= 2 * FRaDicke;
        Rect.Height -= 2 * FRaDicke;
    }
}

void TFeldKalender::UpdateUsedResources()
{
    TFeldFlaeche::UpdateUsedResources();
    if (FSpKopf)
        FSpKopfInfo->UpdateUsedResources();
    if (FZeKopf)
        FZeKopfInfo->UpdateUsedResources();
    FFamPlaInfos->UpdateUsedResources();
    FKalPlaInfos->UpdateUsedResources();
    if (FLZFuellen)
        FLZFuellung->UpdateUsedResources();
}

bool TFeldKalender::PaintsArea() const
{
    // The stripe design paints the area itself when its year has no fill of its own.
    return !(FKalenderType == ktDesign && FDesignart == daStreifen6u6 && !FDK6u6JahrFill->DoFill());
}

QStringList TFeldKalender::GetUsedFonts() const
{
    QStringList namen;
    const auto neu = [&namen](const QString &Name) {
        if (!Name.isEmpty() && !namen.contains(Name))
            namen.append(Name);
    };
    const TFontInfo &text = TextFontInfo();
    neu(text.Name());
    for (const TFontInfo *eigen :
         {FMonatFontInfo.get(), FWoTagFontInfo.get(), FTagDaFontInfo.get()})
        neu(TFontInfo(*eigen, text).Name());
    for (int32_t inhalt = tiDatum; inhalt <= tiETermin; ++inhalt) {
        const TTagInhaltInfo &info = FTagInhaltInfos->Items(TTagInhalt(inhalt));
        if (info.Anzeigen)
            neu(info.SArtEigen ? info.SArt : text.Name());
    }
    return namen;
}

void TFeldKalender::SetKomplett(int32_t Width, int32_t Height)
{
    FTagInhaltInfos->Items(tiKomplett).Zelle = QRect(QPoint(0, 0), QPoint(Width - 1, Height - 1));
}

bool TFeldKalender::HatLeereZellen() const
{
    return FKalenderType != ktFamPlaner;
}

bool TFeldKalender::HatSpKopf() const
{
    return FKalenderType != ktMonatZeile1
        && !(FKalenderType >= ktHalberMonat && FKalenderType <= ktDesign);
}

bool TFeldKalender::HatZeKopf() const
{
    return !(FKalenderType >= ktMonatSpalte1 && FKalenderType <= ktMonatZeile3)
        && !(FKalenderType >= ktHalberMonat && FKalenderType <= ktDesign);
}

bool TFeldKalender::MB1KWZeigen() const
{
    return FTagInhaltInfos->Items(tiKalWoche).Anzeigen;
}

void TFeldKalender::SetMB1KWZeigen(bool Value)
{
    FTagInhaltInfos->Items(tiKalWoche).Anzeigen = Value;
}

void TFeldKalender::SetDK5x5EmptyNames(bool Value)
{
    if (Value == FDK5x5EmptyNames)
        return;
    FDK5x5EmptyNames = Value;
    Invalidate();
}

void RegisterFeldKalender()
{
    RegisterFeldKlasse(
        ftKalender,
        {[](TPreview *Preview) { return std::make_unique<TFeldKalender>(nullptr, 0, 0, Preview); },
         [](const TFeldBasis &Source) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TFeldKalender>(static_cast<const TFeldKalender &>(Source),
                                                    TFeldBasis::ckClone);
         },
         [](const TFeldBasis &Source, float DX, float DY) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TFeldKalender>(static_cast<const TFeldKalender &>(Source),
                                                    TFeldBasis::ckCopy, DX, DY);
         },
         {}});
}

} // namespace opv
