#pragma once
// The month and year calendar grid: the field that makes a page a calendar page. It shows the
// days of the page's month, of several months or of a whole year as cells with headings, week
// numbers and the day contents, in twenty kinds. This unit holds its settings, their defaults,
// copying, the stream and the kinds' standard values; the layout and the painting of a pass are
// kept apart from the field in their own units, so that the screen and the zoom renderer can
// paint the same field at once.
#include "base/TypedStream.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_Namenstage.h"
#include "calfields/OPV_FeldKalBasis.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace opv {

class TFamPlanerInfos;
struct TFeldKalenderTeile;
class TFillInfo;
class TKalPlanerInfos;
class TKopfInfo;
class TKopfZeile;
class THandLine;
class TNotizen;
class TStrings;
class TTagBilder;
class TTagFerienInfo;
class TTagFerienInfos;
class TTagGitterLinien;
class TTagInhaltInfos;
class TTagPersonenInfos;
class TTagResInfos;
class TTextInfo;
class TZellFuellung;

// Every enumeration is stored as its integer; a number outside the members comes back as stored
// (the painting holds it to what it can draw), so the types take any 32-bit value.
enum TKalenderType : int32_t {
    ktMonatBlock1,
    ktMonatBlock2,
    ktMonatSpalte1,
    ktMonatSpalte2,
    ktMonatZeile1,
    ktMonatZeile2,
    ktMonatZeile3,
    ktMonateHorz1,
    ktMonateHorz2,
    ktMonateVert1,
    ktMonateVert2,
    ktMonateBlock1,
    ktHalberMonat,
    ktFamPlaner,
    ktMonPlaner,
    ktEinsatzplan,
    ktPersBelegung,
    ktResBelegung,
    ktSchulferien,
    ktDesign
};
inline constexpr int32_t KalenderTypeAnzahl = 20;

enum TTageDoppelt : int32_t { tdAutoA, tdAutoE, tdAnfang, tdEnde };
enum TMonSpalten : int32_t { msNotwendig, msMindFuenf, msImmerSechs };
enum TSpaBreiten : int32_t { sbGleichFest, sbGleichVar, sbNotwendig, sbUeberlappend };
enum TM2SUmbruch : int32_t { m2sImmer16, m2sMind15, m2sAusgl };
enum TM2ZAusr : int32_t { m2zLinks, m2zMitte, m2zRechts };
enum TDesignarten : int32_t {
    daAnordnung_1x12,
    daAnordnung_2x6,
    daAnordnung_3x4,
    daAnordnung_4x3,
    daAnorndung_6x2,
    daAnordnung_12x1,
    daBlock_4x4,
    daBlock_5x5,
    daStreifen6u6,
    daKalenderUhr
};
enum TDesign4x4JahrPos : int32_t { d4jpOben, d4jpRechts, d4jpUnten, d4jpLinks, d4jpMitte };
enum TDesign5x5JahrPos : int32_t { d5jpOhne, d5jpMitte, d5jpInnen, d5jpAussen };

// The empty squares whose fills the stream keeps: B to E.
inline constexpr int32_t Design5x5GespeichertVon = 1;
inline constexpr int32_t Design5x5GespeichertBis = 4;

// The colour of a German state in the school holiday overview; 0 for any other number.
ARGB SchulferienLandFarbe(int32_t Land);

// The kinds in the order the calendar field dialog offers them.
extern const std::array<TKalenderType, KalenderTypeAnzahl> KalenderTypeReihenfolge;
QString KalenderTypeCaption(int32_t Typ);
QString DesignartCaption(int32_t Art);
QString Design4x4JahrPosCaption(int32_t Pos);
QString Design5x5JahrPosCaption(int32_t Pos);
// Each list is cleared and takes the captions with their ordinal as the item's object.
void FillKalenderTypeListe(TStrings &Strings);
void FillDesignartenListe(TStrings &Strings);
void FillDesign4x4JahrPosListe(TStrings &Strings);
void FillDesign5x5JahrPosListe(TStrings &Strings);

// The grid field's settings that are plain values, with the values of a new field; kept
// together so that copying a field cannot miss one.
struct TFeldKalenderWerte
{
    TKalenderType FKalenderType = ktMonatBlock1;
    int32_t FMonatOffset = 0;
    int32_t FAnzMonate = 12;
    bool FFarbSchema = true;
    bool FSpKopf = true;
    bool FZeKopf = false;
    bool FRaZeigen = true;
    bool FRaKomplett = true;
    ARGB FRaFarbe = 0xFF000000u;
    float FRaDicke = 2.0f;
    bool FRaAlsHandLinie = false;
    int32_t FHorzEinheiten = 7;
    int32_t FVertEinheiten = 7;
    TNTArten FNTArten = ntaAlle;
    TNTReihenfolge FNTReihenfolge = ntrWieListe;
    bool FNTAlphabetisch = false;
    int32_t FNTDieErsten = 0;
    bool FLZFuellen = false;
    bool FLZFuelleKopf = true;
    TMonatName FMonatName = mnKomplett;
    TMonatFormat FMonatFormat = mfName;
    bool FMonatGrossBst = false;
    bool FKWPraefix = false;
    TWoTagName FWoTagName = tnKurz2;
    bool FWoTagGrossBst = false;
    ARGB FWoTagSaColor = 0xFF808000u;
    ARGB FWoTagSoColor = 0xFFFF0000u;
    bool FWoTagSaColorUse = true;
    bool FWoTagSoColorUse = true;
    TFontStyles FWoTagSaStyle;
    TFontStyles FWoTagSoStyle;
    bool FWoTagSaStyleUse = false;
    bool FWoTagSoStyleUse = false;
    TTagFormat FTagDaFormat = tfZahl;
    int32_t FZeilen = 5;
    TTageDoppelt FTageDoppelt = tdAutoA;
    bool FDynZeilenHoehe = false;
    TMonSpalten FMB2Spalten = msMindFuenf;
    bool FNurMonat = false;
    ARGB FFremdFarbe = 0xFFC0C0C0u;
    bool FImmer31 = true;
    bool FDynGroesse = false;
    TM2SUmbruch FM2SUmbruch = m2sImmer16;
    bool FM2SKastenFest = true;
    bool FM2SZeilenFest = true;
    TM2ZAusr FM2ZAusr = m2zRechts;
    bool FMH2Immer37 = true;
    bool FMV2Immer37 = true;
    int32_t FMB1AnzSpalten = 3;
    TSpaBreiten FMB1SpaBreiten = sbNotwendig;
    QString FMB1KWText = QStringLiteral("Woche");
    float FMB1KWAbstOben = 0;
    float FMB1KWAbstUnten = 0;
    bool FHMVertikal = false;
    bool FHMDrehen = false;
    bool FHMHaelfte2 = false;
    bool FHM1Feb14 = false;
    bool FHM1Bis16 = false;
    bool FHM2Feb15 = false;
    bool FHM2Ab17 = false;
    bool FHM2Immer16 = false;
    TDesignarten FDesignart = daBlock_4x4;
    TDesign4x4JahrPos FDK4x4JahrPos = d4jpOben;
    TDesign5x5JahrPos FDK5x5JahrPos = d5jpMitte;
    bool FDKAussenAbstRel = true;
    float FDKAussenAbstFest = 0;
    float FDKAussenAbstProz = 0.01f;
    bool FDKMonBlkAbstRel = true;
    float FDKMonBlkAbstFest = 20;
    float FDKMonBlkAbstProz = 0.01f;
    bool FDKFillRund = false;
    bool FDKInnenAbstRel = true;
    float FDKInnenAbstFest = 20;
    float FDKInnenAbstProz = 0.05f;
    QString FDKJahrFontName = QStringLiteral("Verdana");
    TFontStyles FDKJahrFontStyle;
    bool FDKJahrSizeRel = true;
    float FDKJahrSizeFest = 100;
    float FDKJahrSizeProz = 0.8f;
    bool FDKJahrInUhr = true;
    bool FDK5x5FillEmpty = true;
    bool FDK5x5EmptyRund = false;
    bool FDK6u6Vertikal = false;
    bool FDK6u6InZeilen = false;
    QString FDK6u6JahrFont = QStringLiteral("Gautami");
    TFontStyles FDK6u6JahrStyle;
};

class TFeldKalender : public TFeldKalBasis, public TFeldKalenderWerte
{
    friend class TFeldKalLayout;
    friend class TFeldKalPaint;

public:
    TFeldKalender(TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview);
    TFeldKalender(const TFeldKalender &Source,
                  TCopyKind Kind,
                  float OffsetX = 0,
                  float OffsetY = 0);
    ~TFeldKalender() override;

    QString GetTypeName() const override;
    void AdjustInnerRect(TGPRectF &Rect) const override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    // The values of this kind after those of the area field, in the form of the reading version;
    // what the version did not store keeps its value.
    void ReadFeldKalenderWerte(TReader &Reader);
    void CopyValues(const TFeldBasis &Source) override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void UpdateUsedResources() override;
    bool PaintsArea() const override;

    // The layout and painting of one pass into OutRect (field coordinates).
    void PaintKalender(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // The date of the day cell under a point in field coordinates of the last screen painting,
    // 0 when there is none.
    double GetCellDate(const TGPPointF &MousePos) const;
    // The fonts the field draws with, by name.
    QStringList GetUsedFonts() const override;

    // The standard values of the current kind; values not named for it keep what they were.
    void StandardWerte();
    // The whole-cell content spans columns 0 to Width - 1 and rows 0 to Height - 1.
    void SetKomplett(int32_t Width, int32_t Height);
    bool HatLeereZellen() const;
    bool HatSpKopf() const;
    bool HatZeKopf() const;

    // The shown flag of the calendar-week content, which the week-number row of the year block
    // follows.
    bool MB1KWZeigen() const;
    void SetMB1KWZeigen(bool Value);
    bool DK5x5EmptyNames() const { return FDK5x5EmptyNames; }
    // Repaints the page view when the value changes.
    void SetDK5x5EmptyNames(bool Value);

    TNotizen &Notizen() const;
    TTagBilder &Bilder() const;
    TKopfInfo &SpKopfInfo() const;
    TKopfInfo &ZeKopfInfo() const;
    THandLine &RaHandLinie() const;
    TTagGitterLinien &TagGitterLinien() const;
    TTagInhaltInfos &TagInhaltInfos() const;
    TTagFerienInfos &TagFerienInfos() const;
    TTagFerienInfo &TagSchulFerien() const;
    TTagPersonenInfos &TagPersonenInfos() const;
    TTagResInfos &TagResInfos() const;
    TZellFuellung &LZFuellung() const;
    TFontInfo &MonatFontInfo() const;
    TTextInfo &MonatTextInfo() const;
    TFontInfo &KWFontInfo() const;
    TTextInfo &KWTextInfo() const;
    TFontInfo &WoTagFontInfo() const;
    TTextInfo &WoTagTextInfo() const;
    TFontInfo &TagDaFontInfo() const;
    TTextInfo &TagDaTextInfo() const;
    TKopfZeile &MB1KWKopfZeile() const;
    TFamPlanerInfos &FamPlaInfos() const;
    TKalPlanerInfos &KalPlaInfos() const;
    // Digit 1 to 4.
    TFillInfo &DKJahrTextFill(int32_t Ziffer) const;
    TFillInfo &DKJahrHintergr(int32_t Ziffer) const;
    // Square A (0) to M (12).
    TFillInfo &DK5x5EmptyFill(int32_t Feld) const;
    TFontInfo &DK5x5JahrFont() const;
    TFillInfo &DK6u6JahrFill() const;

protected:
    // Computed by the layout of the last screen painting; never stored nor copied.
    int32_t FAktMonat = 0;
    int32_t FAktJahr = 0;
    float FZeilenHoehe = 0;
    float FSpKAbstand = 0;
    float FZeKAbstand = 0;
    float FRaRight = 0;
    float FRaBottom = 0;
    float FEinhBreite = 0;
    float FEinhHoehe = 0;

private:
    // The program-wide month and year the show picture was painted for: one field shows every
    // month of its page, so a picture of another month is stale.
    int32_t FBmpJahr = 0;
    int32_t FBmpMonat = 0;

    void CopyFeldKalenderValues(const TFeldKalender &Source);
    // The steps of the stream, each in the form of the reading version.
    void ReadTexte(TReader &Reader);
    void ReadMonatsArten(TReader &Reader);
    void ReadErweiterungen(TReader &Reader);
    void ReadDesign(TReader &Reader);
    void WriteDesign(TWriter &Writer) const;
    // The standard values of the planners, the half month and the design.
    void StandardWeitere();
    void StandardPlaner();
    void StandardDesign();

    // The owned parts in one block: a field is made and read by the hundred, and forty parts
    // each on the heap cost more than their values.
    std::unique_ptr<TFeldKalenderTeile> FTeile;
    bool FDK5x5EmptyNames = false;
};

// Makes the grid field known to the field collection under its tag.
void RegisterFeldKalender();

} // namespace opv
