// The grid field's settings: construction with the values of a new field, copying, the kinds
// with their captions and list order, and the field's registration; the stream is in
// OPV_FeldKalender_Stream.cpp, the kinds' standard values in OPV_FeldKalender_Standard.cpp.
#include "calfields/OPV_FeldKalender.h"

#include "base/SortList.h"
#include "calendar/SchemeDayKind.h"
#include "calendar/TagInhalte.h"
#include "calfields/FeldKalenderTeile.h"
#include "document/Felder.h"
#include "graphics/PrintFonts.h"
#include "text/FontInfo.h"

namespace opv {

// ----- kinds and captions -----

const std::array<TKalenderType, KalenderTypeAnzahl> KalenderTypeReihenfolge {
    ktMonatBlock1, ktMonatBlock2,  ktMonatSpalte1, ktMonatSpalte2, ktMonatZeile1,
    ktMonatZeile2, ktMonatZeile3,  ktHalberMonat,  ktFamPlaner,    ktMonPlaner,
    ktEinsatzplan, ktPersBelegung, ktResBelegung,  ktSchulferien,  ktMonateHorz1,
    ktMonateHorz2, ktMonateVert1,  ktMonateVert2,  ktMonateBlock1, ktDesign};

namespace {

// The index is the value of TKalenderType, not the place in KalenderTypeReihenfolge: "Halber
// Monat" has index 12 here but comes eighth in the list order. A new kind needs its text at the
// position of its enum value, otherwise the captions after it shift.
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

// The index doubles as the design's value, both for DesignartCaption and for the list entries, so
// reordering these texts would attach captions to other designs. The same goes for the two tables
// of year positions below.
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

// N is deduced from the table, so the range check follows when a text is added. Negative values
// are tested before the cast, which would turn them into huge numbers. With four texts, index 3
// gives the last one and 4 gives an empty string.
template<size_t N> QString FeldKalenderText(const char *const (&Texte)[N], int32_t Index)
{
    if (Index < 0 || size_t(Index) >= N)
        return QString();
    return QString::fromUtf8(Texte[Index]);
}

// The object pointer of each entry carries the table index as a number. It is not an address and
// must be cast back, never dereferenced or deleted.
template<size_t N> void FeldKalenderListe(const char *const (&Texte)[N], TStrings &Strings)
{
    Strings.Clear();
    for (size_t i = 0; i < N; ++i)
        Strings.AddObject(QString::fromUtf8(Texte[i]), reinterpret_cast<void *>(i));
}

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
    // The rows follow the display order, so a row number is not a kind. The kind travels in the
    // entry's object: the eighth row carries ktHalberMonat, and a selection has to be read from
    // there.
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
    // A new field shows the field font in its headings; only what a heading sets differs.
    , FTeile(std::make_unique<TFeldKalenderTeile>(*FFontInfo))
{
    // The base class and the parts exist by the time the body runs, so these settings and
    // StandardWerte can reach both.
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
    , FTeile(std::make_unique<TFeldKalenderTeile>(*FFontInfo))
{
    // The copy first gets parts of its own, built on its own font, and then takes over the values,
    // so the two fields do not share a parts object.
    CopyFeldKalenderValues(Source);
}

// Defined here, where TFeldKalenderTeile is a complete type; the unique_ptr needs that to delete
// the parts.
TFeldKalender::~TFeldKalender() = default;

// The owned parts.
TNotizen &TFeldKalender::Notizen() const
{
    // These accessors are const but return changeable references, because the constness of the
    // field does not pass through the unique_ptr. A painter holding a const field can therefore
    // update the planner sizes in it. The references last as long as the field does.
    return FTeile->Notizen;
}
TTagBilder &TFeldKalender::Bilder() const
{
    return FTeile->Bilder;
}
TKopfInfo &TFeldKalender::SpKopfInfo() const
{
    return FTeile->SpKopfInfo;
}
TKopfInfo &TFeldKalender::ZeKopfInfo() const
{
    return FTeile->ZeKopfInfo;
}
THandLine &TFeldKalender::RaHandLinie() const
{
    return FTeile->RaHandLinie;
}
TTagGitterLinien &TFeldKalender::TagGitterLinien() const
{
    return FTeile->TagGitterLinien;
}
TTagInhaltInfos &TFeldKalender::TagInhaltInfos() const
{
    return FTeile->TagInhaltInfos;
}
TTagFerienInfos &TFeldKalender::TagFerienInfos() const
{
    return FTeile->TagFerienInfos;
}
TTagFerienInfo &TFeldKalender::TagSchulFerien() const
{
    return FTeile->TagSchulFerien;
}
TTagPersonenInfos &TFeldKalender::TagPersonenInfos() const
{
    return FTeile->TagPersonenInfos;
}
TTagResInfos &TFeldKalender::TagResInfos() const
{
    return FTeile->TagResInfos;
}
TZellFuellung &TFeldKalender::LZFuellung() const
{
    return FTeile->LZFuellung;
}
TFontInfo &TFeldKalender::MonatFontInfo() const
{
    return FTeile->MonatFontInfo;
}
TTextInfo &TFeldKalender::MonatTextInfo() const
{
    return FTeile->MonatTextInfo;
}
TFontInfo &TFeldKalender::KWFontInfo() const
{
    return FTeile->KWFontInfo;
}
TTextInfo &TFeldKalender::KWTextInfo() const
{
    return FTeile->KWTextInfo;
}
TFontInfo &TFeldKalender::WoTagFontInfo() const
{
    return FTeile->WoTagFontInfo;
}
TTextInfo &TFeldKalender::WoTagTextInfo() const
{
    return FTeile->WoTagTextInfo;
}
TFontInfo &TFeldKalender::TagDaFontInfo() const
{
    return FTeile->TagDaFontInfo;
}
TTextInfo &TFeldKalender::TagDaTextInfo() const
{
    return FTeile->TagDaTextInfo;
}
TKopfZeile &TFeldKalender::MB1KWKopfZeile() const
{
    return FTeile->MB1KWKopfZeile;
}
TFamPlanerInfos &TFeldKalender::FamPlaInfos() const
{
    return FTeile->FamPlaInfos;
}
TKalPlanerInfos &TFeldKalender::KalPlaInfos() const
{
    return FTeile->KalPlaInfos;
}
// Ziffer counts from 1, so digit 1 is element 0. The index is used as given: 0 would wrap to a
// huge size_t, and callers must stay between 1 and the array's size. DKJahrHintergr follows the
// same rule, whereas DK5x5EmptyFill counts from 0.
TFillInfo &TFeldKalender::DKJahrTextFill(int32_t Ziffer) const
{
    return FTeile->DKJahrTextFill[size_t(Ziffer - 1)];
}
TFillInfo &TFeldKalender::DKJahrHintergr(int32_t Ziffer) const
{
    return FTeile->DKJahrHintergr[size_t(Ziffer - 1)];
}
TFillInfo &TFeldKalender::DK5x5EmptyFill(int32_t Feld) const
{
    return FTeile->DK5x5EmptyFill[size_t(Feld)];
}
TFontInfo &TFeldKalender::DK5x5JahrFont() const
{
    return FTeile->DK5x5JahrFont;
}
TFillInfo &TFeldKalender::DK6u6JahrFill() const
{
    return FTeile->DK6u6JahrFill;
}

// Shared by the copy constructor and CopyValues. The parts are assigned into the existing objects
// rather than replaced, so references obtained from the accessors stay valid.
void TFeldKalender::CopyFeldKalenderValues(const TFeldKalender &Source)
{
    CopyKalBasisValues(Source);
    // Assigns just the TFeldKalenderWerte base of the field, which brings over all its members at
    // once. A value added to that base is copied without further work, while a new member of the
    // field or a new part in FTeile needs its own line below.
    static_cast<TFeldKalenderWerte &>(*this) = Source;
    FSpAbstand = Source.FSpAbstand;
    FZeAbstand = Source.FZeAbstand;
    FDK5x5EmptyNames = Source.FDK5x5EmptyNames;
    FTeile->Notizen.Assign(Source.FTeile->Notizen);
    FTeile->Bilder.Assign(Source.FTeile->Bilder);
    FTeile->SpKopfInfo.Assign(Source.FTeile->SpKopfInfo);
    FTeile->ZeKopfInfo.Assign(Source.FTeile->ZeKopfInfo);
    FTeile->RaHandLinie.Assign(Source.FTeile->RaHandLinie);
    FTeile->TagGitterLinien.Assign(Source.FTeile->TagGitterLinien);
    FTeile->TagInhaltInfos.Assign(Source.FTeile->TagInhaltInfos);
    FTeile->TagFerienInfos.Assign(Source.FTeile->TagFerienInfos);
    FTeile->TagSchulFerien.Assign(Source.FTeile->TagSchulFerien);
    FTeile->TagPersonenInfos.Assign(Source.FTeile->TagPersonenInfos);
    FTeile->TagResInfos.Assign(Source.FTeile->TagResInfos);
    FTeile->LZFuellung.Assign(Source.FTeile->LZFuellung);
    FTeile->MonatFontInfo.Assign(Source.FTeile->MonatFontInfo);
    FTeile->MonatTextInfo.Assign(Source.FTeile->MonatTextInfo);
    FTeile->KWFontInfo.Assign(Source.FTeile->KWFontInfo);
    FTeile->KWTextInfo.Assign(Source.FTeile->KWTextInfo);
    FTeile->WoTagFontInfo.Assign(Source.FTeile->WoTagFontInfo);
    FTeile->WoTagTextInfo.Assign(Source.FTeile->WoTagTextInfo);
    FTeile->TagDaFontInfo.Assign(Source.FTeile->TagDaFontInfo);
    FTeile->TagDaTextInfo.Assign(Source.FTeile->TagDaTextInfo);
    FTeile->MB1KWKopfZeile.Assign(Source.FTeile->MB1KWKopfZeile);
    FTeile->FamPlaInfos.Assign(Source.FTeile->FamPlaInfos);
    FTeile->KalPlaInfos.Assign(Source.FTeile->KalPlaInfos);
    // One index runs over both arrays, so the backgrounds must have at least as many elements as
    // the text fills.
    for (size_t i = 0; i < FTeile->DKJahrTextFill.size(); ++i) {
        FTeile->DKJahrTextFill[i].Copy(&Source.FTeile->DKJahrTextFill[i]);
        FTeile->DKJahrHintergr[i].Copy(&Source.FTeile->DKJahrHintergr[i]);
    }
    for (size_t i = 0; i < FTeile->DK5x5EmptyFill.size(); ++i)
        FTeile->DK5x5EmptyFill[i].Copy(&Source.FTeile->DK5x5EmptyFill[i]);
    FTeile->DK5x5JahrFont.Assign(Source.FTeile->DK5x5JahrFont);
    FTeile->DK6u6JahrFill.Copy(&Source.FTeile->DK6u6JahrFill);
}

// Accepts a source of a different field class: it then hands over only what TFeldFlaeche copies,
// because the pointer form of dynamic_cast yields null. The calendar base values come along inside
// CopyFeldKalenderValues.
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
    // The frame takes space from the content only when both flags are set. A thickness of 2 turns
    // a 100 by 80 rectangle at 0, 0 into 96 by 76 at 2, 2; the thickness counts twice in the size
    // because it lies on both sides.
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
    // Headings and the empty cell fill report their resources only while they are switched on,
    // whereas both planner parts are asked whatever the kind.
    if (FSpKopf)
        FTeile->SpKopfInfo.UpdateUsedResources();
    if (FZeKopf)
        FTeile->ZeKopfInfo.UpdateUsedResources();
    FTeile->FamPlaInfos.UpdateUsedResources();
    FTeile->KalPlaInfos.UpdateUsedResources();
    if (FLZFuellen)
        FTeile->LZFuellung.UpdateUsedResources();
}

bool TFeldKalender::PaintsArea() const
{
    // The stripe design paints the area itself when its year has no fill of its own.
    return !(FKalenderType == ktDesign && FDesignart == daStreifen6u6
             && !FTeile->DK6u6JahrFill.DoFill());
}

// Collects the full face names in the order they first turn up, without empty names or duplicates.
// Bold and italic go into the name, so one family can appear several times.
QStringList TFeldKalender::GetUsedFonts() const
{
    QStringList faces;
    const auto add = [&faces](const QString &Face) {
        if (!Face.isEmpty() && !faces.contains(Face))
            faces.append(Face);
    };
    const TFontInfo &text = TextFontInfo();
    add(FullFaceName(text));
    // Each of these fonts is laid over the text font before its name is taken, so a heading
    // without a face of its own reports the inherited one.
    for (const TFontInfo *eigen :
         {&FTeile->MonatFontInfo, &FTeile->WoTagFontInfo, &FTeile->TagDaFontInfo})
        add(FullFaceName(TFontInfo(*eigen, text)));
    // A content entry draws in its own face, in the normal day's style and in the style its
    // Saturdays, Sundays and holidays have of their own.
    for (int32_t inhalt = tiDatum; inhalt <= tiETermin; ++inhalt) {
        // The loop casts numbers to TTagInhalt, so it covers whatever the enum places between
        // tiDatum and tiETermin; a content added outside that range would not be reported.
        const TTagInhaltInfo &info = FTeile->TagInhaltInfos.Items(TTagInhalt(inhalt));
        if (!info.Anzeigen)
            continue;
        const QString name = info.SArtEigen ? info.SArt : text.Name();
        for (int32_t art = ftNormal; art <= ftFeiertag; ++art) {
            // The normal day is evaluated even without a style of its own and then uses the text
            // font's style; the other day kinds count only with their own. A plain content whose
            // Sundays alone are set to bold thus yields the plain and the bold face.
            if (art != ftNormal && !info.SStyleEigen[art])
                continue;
            const TFontStyles stil = info.SStyleEigen[art] ? info.SStyle[art] : text.Style();
            add(FullFaceName(name, stil.Contains(fsBold), stil.Contains(fsItalic)));
        }
    }
    return faces;
}

void TFeldKalender::SetKomplett(int32_t Width, int32_t Height)
{
    // QRect built from two points includes both corners, hence the minus one: 7 by 6 units become
    // the corners 0, 0 and 6, 5, and QRect reports a width of 7 and a height of 6 again.
    FTeile->TagInhaltInfos.Items(tiKomplett).Zelle
        = QRect(QPoint(0, 0), QPoint(Width - 1, Height - 1));
}

bool TFeldKalender::HatLeereZellen() const
{
    // The family planner lists the days in rows and ends each month after its last day, so its
    // pass fills no empty cells.
    return FKalenderType != ktFamPlaner;
}

bool TFeldKalender::HatSpKopf() const
{
    // The range test relies on the enum order, with the kinds from ktHalberMonat to ktDesign
    // adjacent. A kind inserted between them loses its column heading here and its row heading in
    // HatZeKopf.
    return FKalenderType != ktMonatZeile1
        && !(FKalenderType >= ktHalberMonat && FKalenderType <= ktDesign);
}

bool TFeldKalender::HatZeKopf() const
{
    // Row headings are missing for more kinds than column headings: the whole run from
    // ktMonatSpalte1 to ktMonatZeile3 drops out, where HatSpKopf excludes only ktMonatZeile1 of
    // these.
    return !(FKalenderType >= ktMonatSpalte1 && FKalenderType <= ktMonatZeile3)
        && !(FKalenderType >= ktHalberMonat && FKalenderType <= ktDesign);
}

bool TFeldKalender::MB1KWZeigen() const
{
    // The switch is the display flag of the calendar week content itself, not a separate value, so
    // changing either changes both.
    return FTeile->TagInhaltInfos.Items(tiKalWoche).Anzeigen;
}

void TFeldKalender::SetMB1KWZeigen(bool Value)
{
    FTeile->TagInhaltInfos.Items(tiKalWoche).Anzeigen = Value;
}

void TFeldKalender::SetDK5x5EmptyNames(bool Value)
{
    // Setting the value it already has returns early and so causes no needless repaint.
    if (Value == FDK5x5EmptyNames)
        return;
    FDK5x5EmptyNames = Value;
    Invalidate();
}

void RegisterFeldKalender()
{
    // Registers three ways to make the field under ftKalender: a new one without an area, a clone
    // in place and a copy moved by DX and DY. The static_casts check nothing at run time, so the
    // two copying functions must receive a source that really is a TFeldKalender.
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
