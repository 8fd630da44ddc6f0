#pragma once
// The text field of a calendar page: a text typed by the user, a text computed for the page being
// painted (month, year, week, lists of holidays, school holidays, zodiac signs and appointments, a
// free text with variables, a legend of the holiday regions), or one text per month.
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_KalenderStuff.h"
#include "document/FelderBasis.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TColorScheme;
class TFillInfo;
class TFontInfo;
class TGPTextCharPaths;
class TSchriftInfo;
class TStrings;
class TTerminGruppe;
class TTextInfo;

enum TTextType { ttFix, ttVar, ttMon, ttMenge };
enum TVarText {
    vtMonat,
    vtJahr,
    vtMonatJahr,
    vtFeiertag,
    vtFerien,
    vtSZeichen,
    vtTermine,
    vtKWoche,
    vtVariable,
    vtZTermine,
    vtLandName
};
enum TTextLandName { tlnNameAbk, tlnAbkName, tlnNurAbk, tlnNurName };
enum TAnzLandName { alnImmer, alnAlle, alnAnzeige };

// The text of one month with its own font, lettering and layout unless it takes the field's.
struct TMonatsText
{
    TMonatsText();
    ~TMonatsText();

    bool mtUseParentFont = true;
    bool mtUseParentSInfo = true;
    bool mtUseParentTInfo = true;
    std::unique_ptr<TFontInfo> mtFontInfo;
    std::unique_ptr<TSchriftInfo> mtSchriftInfo;
    QString mtText;
    std::unique_ptr<TTextInfo> mtTextInfo;
};
using PMonatsText = std::unique_ptr<TMonatsText>;

// Every flag set, "Arial" 10 in opaque black, default lettering and layout.
PMonatsText NewMonatsText();
// Target becomes a deep copy of Source, or empty when Source is.
void CopyMonatsText(const TMonatsText *Source, PMonatsText &Target);
void FreeMonatsText(PMonatsText &Text);

// What the text field reads of the open calendar document while it paints. The document hands
// in its own source; without one the values come from the field layout when that is a calendar.
struct TKalTextUmgebung
{
    // The document's languages of month and weekday names.
    TSprachenInfo MonSprachen = StandardSprachenInfo();
    TSprachenInfo TagSprachen = StandardSprachenInfo();
    bool BasisIstMonat = true;
    int32_t StartMonat = 1;
    int32_t StartJahr = 2000;
    int32_t EndeMonat = 12;
    int32_t EndeJahr = 2000;
    // The calendar as a whole, which its title and special pages stand for: its first month in
    // the year it was set to begin in.
    int32_t KalenderMonat = 1;
    int32_t KalenderJahr = 2000;
    TOrgEinheit Bundesland = DE_BW;
    const TTerminGruppe *TerminGruppe = nullptr;
    // The layout's colour scheme; none paints every text in its own colour.
    const TColorScheme *Farbschema = nullptr;
};
using TKalTextUmgebungQuelle = std::function<TKalTextUmgebung()>;
void SetKalTextUmgebungQuelle(TKalTextUmgebungQuelle Quelle);
TKalTextUmgebung KalTextUmgebung();

// The Monday of the week the shown page stands for, from the program's current date: with pages
// of months the week that holds the first of the current month, else the current ISO week of the
// current (week-numbering) year; invalid when the current date names no such week. The week
// calendar and the calendar text field count their weeks from it, and the week calendar's dialog
// names the same week.
QDate SeitenWochenMontag();

// The number of text variables a free text may hold.
inline constexpr int32_t VariablenAnzahl = 23;
// The captions of the variables with their index as object.
void GetVariablenNamen(TStrings &Strings);
// The token of variable Index ("{M}", ...), empty outside the table.
QString VariablenToken(int32_t Index);
// The value of variable Index for a calendar week, month and year; empty above the table.
QString GetVariablenText(int32_t Index, int32_t Woche, int32_t Monat, int32_t Jahr);
// Replaces every variable token of Text by its value; nothing else of the text is interpreted.
QString ErsetzeVariablen(const QString &Text, int32_t Woche, int32_t Monat, int32_t Jahr);

// Entries joined into lines: the first entry starts the text, an entry that does not fit behind
// the separator starts a new line (LF CR). Widths holds one measured width per entry. With
// Bis the line may reach the available width; without, it must stay below it.
QString ListenZeilen(const QStringList &Eintraege,
                     const std::vector<float> &Breiten,
                     const QString &Trenner,
                     float TrennerBreite,
                     float VerfuegbareBreite,
                     bool JederEigeneZeile,
                     bool Bis);

// The shown month and year of an offset from the current ones, whole years carried either way.
void VerschobenerMonat(
    int32_t AktMonat, int32_t AktJahr, int32_t Offset, int32_t &Monat, int32_t &Jahr);

class TFeldText : public TFeldTextBasis
{
public:
    TFeldText(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    TFeldText(const TFeldText &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldText() override;

    QString GetTypeName() const override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    // The values of this kind after those of the text base, in the form of the reading version.
    void ReadFeldTextWerte(TReader &Reader);
    void CopyValues(const TFeldBasis &Source) override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    bool IsSpecial() const override { return true; }
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    void ResetTextChars() override;
    bool PaintsArea() const override;
    void PaintFieldText(TMyGraphics *Graphics,
                        const TGPRectF &OutRect,
                        const TGPRectF &InnerRect) override;
    // The font names printing needs: of every monthly text, else the field's text font.
    QStringList GetUsedFonts() const override;

    TMonatsText *GetMonatsText(int32_t Index) const;
    // The field takes ownership; indices outside 0..11 are ignored (and Value freed).
    void SetMonatsText(int32_t Index, PMonatsText Value);
    void ExchangeMonTexte(int32_t Source, int32_t Target);
    void MoveMonTexte(int32_t Source, int32_t Target);
    bool HatMengenText() const { return FTextType == ttMenge; }

    // The month and year the field's page stands for, before the field's offset: the program's
    // current ones, or on the title and special pages, which lie outside the period, the
    // calendar's own.
    void SeitenMonat(int32_t &Monat, int32_t &Jahr) const;
    // The page's date as the field shows it.
    int32_t ShownMonth() const;
    int32_t ShownYear() const;
    QDate WeekBaseDate() const;
    int32_t ShownWeek() const;
    // First and last day (inclusive) of a list kind's period.
    QDate PeriodStart(bool Wochen) const;
    QDate PeriodEnd(bool Wochen, int32_t Anzahl) const;
    // "dd." or "d.", then "mm." or "m." with the month.
    QString DatumFormat() const;
    QString DatumText(const QDate &Datum) const;
    // The texts the builders make before painting them.
    QString MonatsText() const;
    QString JahrText() const;
    QString KalWocheText() const;
    QString VariablenText() const;
    QStringList FeiertagEintraege() const;
    // The school holidays and vacations of the period, texts and colours.
    void FerienEintraege(QStringList &Texte, std::vector<ARGB> &Farben) const;
    // The appointments of the period: texts, colours, hatch styles and the index before which a
    // new line starts (-1 for none).
    void TerminEintraege(QStringList &Texte,
                         std::vector<ARGB> &Farben,
                         std::vector<HatchStyle> &Muster,
                         int32_t &NeueZeile) const;
    // The legend of countries and regions of the period, each with its fill (or none).
    void LandNameEintraege(QStringList &Texte, std::vector<TFillInfo *> &Fuellungen) const;
    // The text last painted as one piece.
    const QString &OutText() const { return FOutText; }

    QString FMengenText;
    TTextType FTextType = ttFix;
    bool FFarbschema = true;
    TVarText FVarText = vtMonat;
    int32_t FKWoOffset = 0;
    TTagFormat FKWoFormat = tfZahl;
    QString FKWoText = QStringLiteral(". Woche");
    bool FKWoTextVorKW = false;
    int32_t FMonOffset = 0;
    TMonatName FMonatName = mnKomplett;
    TMonatFormat FMonatFormat = mfName;
    bool FMonatGrossBst = false;
    bool FJahrRoem = false;
    bool FJahrNeueZeile = false;
    QString FVarTextText;
    bool FDatumAuchMonat = false;
    bool FDatumVornullen = true;
    int32_t FFeierAnzahl = 1;
    bool FFeierWochen = false;
    bool FFeierTage = true;
    bool FZeigeOrgEinh = true;
    bool FSonderTage = true;
    bool FFestTage = false;
    bool FFeierZusammen = true;
    bool FFeierZeile = false;
    QString FFeierTrenner = QStringLiteral(" • ");
    int32_t FFerienAnzahl = 1;
    bool FFerienWochen = false;
    bool FFerienMark = true;
    bool FFerienZeit = true;
    int32_t FSZAnzahl = 1;
    bool FSZWochen = false;
    bool FSZMarkierung = true;
    bool FSZSymbol = true;
    bool FSZBezeichnung = true;
    bool FSZZeitraum = false;
    bool FSZTrenner = false;
    int32_t FTermAnzahl = 1;
    bool FTermWochen = false;
    bool FTermWTermine = true;
    bool FTermETermine = true;
    bool FTermWTEinzeln = false;
    bool FTermWTNeueZ = true;
    int32_t FZTermAnzahl = 1;
    bool FZTermWochen = false;
    bool FZTermEinzeln = false;
    bool FZTermZusammen = true;
    int32_t FLNAnzahl = 1;
    bool FLNWochen = false;
    bool FLNFeierTage = true;
    bool FLNSonderTage = false;
    bool FLNUebrige = false;
    bool FLNFuellung = true;
    float FLNFuellBreite = 1.0f;
    ARGB FLNFuellRahmen = 0xFF000000u;
    float FLNFuellRDicke = 1.0f;
    TTextLandName FLNText = tlnNameAbk;
    TAnzLandName FLNAnzeige = alnImmer;

private:
    void CopyFeldTextValues(const TFeldText &Source);
    void ReadOldTextBasis(TReader &Reader);
    void ReadMonatsTexte(TReader &Reader);
    void WriteMonatsTexte(TWriter &Writer) const;
    void AlignText(bool Shift, bool Horizontal, StringAlignment Alignment);
    ARGB MonatsFarbe(int32_t Monat) const;
    // One string painted through the lettering; Monat 0 takes no colour of the scheme.
    void PaintEinText(TMyGraphics *Graphics,
                      const TGPRectF &OutRect,
                      const TGPRectF &TextRect,
                      const QString &Text,
                      int32_t Monat);
    void PaintMonatsText(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void PaintVar(TMyGraphics *Graphics, const TGPRectF &OutRect, const TGPRectF &TextRect);
    void PaintFeiertage(TMyGraphics *Graphics, const TGPRectF &OutRect, const TGPRectF &TextRect);
    void PaintFerien(TMyGraphics *Graphics, const TGPRectF &OutRect, const TGPRectF &TextRect);
    void PaintSternzeichen(TMyGraphics *Graphics, const TGPRectF &TextRect);
    void PaintTermine(TMyGraphics *Graphics, const TGPRectF &TextRect);
    void PaintZTermine(TMyGraphics *Graphics, const TGPRectF &TextRect);
    void PaintLandName(TMyGraphics *Graphics, const TGPRectF &TextRect);
    TGPRectF Verkleinert(const TGPRectF &Rect) const;

    std::array<PMonatsText, 12> FMonatsTexte;
    QString FOutText;
    std::unique_ptr<TGPTextCharPaths> FTextChars;
    TGPRectF FTextBounds;
};

// Makes the text field known to the field collection under its tag.
void RegisterFeldText();

} // namespace opv
