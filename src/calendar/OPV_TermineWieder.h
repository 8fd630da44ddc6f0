#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_Termine.h"
#include "calendar/OPV_TermineBerechnet.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace opv {

class TGPFontInfo;
class TMyGraphics;
class TStrings;
class TTerminGruppe;

enum TWTerminArt {
    wtaJedenWoTag,
    wtaAlleXTage,
    wtaAlleXWochen,
    wtaAlleXMonate,
    wtaJedenXTag,
    wtaJedenXWoTag,
    wtaDerXWoTag
};

class TWTerminInfo;

// The candidate days of a rule in the years von..bis, before any exclusion. Values that can give
// no day (n below 1, a weekday outside 1..7, a day no year has) give none; month steps carry
// whole years and take the start day, clamped to each month.
void RegelTage(TWTerminArt art,
               int32_t xValue,
               uint16_t wTag,
               uint16_t tag,
               uint16_t monat,
               TDateTime startDatum,
               uint16_t vonJahr,
               uint16_t bisJahr,
               std::vector<TDateTime> &tage);

// Values of the appointment files: a date inside the years 1 to 9999, an integer within limits;
// anything else is a read error.
TDateTime LeseTerminDatum(TReader &reader);
int32_t LeseTerminZahl(TReader &reader, int32_t low, int32_t high);
// The day text of the exception lists: date, two-letter weekday, holiday names.
QString AusnahmeTagText(TDateTime day);

// The rule as text ("Alle 4 Wochen ab dem 01.01.2027", ...), also of cyclic appointments, whose
// kinds have the same ordinals.
QString RegelText(TWTerminArt art,
                  int32_t xValue,
                  uint16_t wTag,
                  uint16_t tag,
                  uint16_t monat,
                  TDateTime startDatum);
// "ganzjährig" without a period of validity, else its two dates joined by " - ".
QString GeltungsText(bool zeitraum, TDateTime abDatum, TDateTime bisDatum);

// A time bar in a day cell from b to e (fractions of the day) along the width, or the height
// when vertikal, with an arrow tip at its end when asked: a twenty-fourth of the axis (an hour),
// or with spitzeAusBreite of the cell's width on either axis. Filled when markieren (style 53
// plain, else the hatch in hatchFarbe over farbe). Answers the bar's rectangle.
TGPRectF ZeichneZeitBalken(TMyGraphics &graphics,
                           const TGPRectF &inhRect,
                           bool vertikal,
                           bool ganztaegig,
                           double b,
                           double e,
                           bool pfeil,
                           bool markieren,
                           int32_t muster,
                           ARGB farbe,
                           ARGB hatchFarbe,
                           bool spitzeAusBreite = false);

// One computed occurrence of a recurring appointment.
struct TWBerechTag
{
    TDateTime Datum = 0;
    TWTerminInfo *Termin = nullptr;
    bool FolgeTag = false; // the continuation of an appointment begun the day before
};

// A line of the cancelled-days editor: the day's text, its day number and whether it is
// cancelled.
struct TAusgZeile
{
    QString text;
    int32_t tag = 0;
    bool ausgelassen = false;
};

// A recurring appointment of an appointment group.
class TWTerminInfo
{
public:
    TWTerminInfo();
    explicit TWTerminInfo(TTerminGruppe *gruppe);
    TWTerminInfo(TTerminGruppe *gruppe, const TWTerminInfo &source);
    explicit TWTerminInfo(TReader &reader);
    // An item of the older "@DPVWT@" files of the given version, into the group.
    static std::unique_ptr<TWTerminInfo>
    CreateOld(TReader &reader, int32_t version, TTerminGruppe *gruppe);

    void Assign(const TWTerminInfo &source);
    void Write(TWriter &writer) const;

    // Adds the occurrences of the years to liste (see the rules); nothing for another group or,
    // unless immer, a hidden appointment. Values that can give no day skip the appointment.
    void BerechneTermine(TStaat staat,
                         TOrgEinheit orgEinh,
                         const TTerminGruppe *gruppe,
                         uint16_t vonJahr,
                         uint16_t bisJahr,
                         bool folgeTag,
                         bool alleAusnahmen,
                         bool immer,
                         std::vector<TWBerechTag> &liste);
    bool IstAusgTermin(TDateTime datum) const;
    void FuelleAusgTermine(TStaat staat, TOrgEinheit orgEinh, std::vector<TAusgZeile> &zeilen);
    void SetzteAusgTermine(const std::vector<TAusgZeile> &zeilen);

    QString GetTerminText() const;
    QString TerminArtText() const;
    QString ZeitraumText() const;

    // A bar of the first day is noted in textRects, where PaintText takes it from.
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       bool folgeTag,
                       TTerminTextRects &textRects) const;
    void PaintText(TMyGraphics &graphics,
                   const TGPFontInfo &fontInfo,
                   StringAlignment alignmentH,
                   StringAlignment alignmentV,
                   float angle,
                   const TTerminTextRects &textRects) const;

    bool GetAusgWoTag(int index) const { return FAusgWoTag[size_t(index)]; }
    void SetAusgWoTag(int index, bool value) { FAusgWoTag[size_t(index)] = value; }
    bool GetAusgUrlaub(TUKategorie index) const { return FAusgUrlaub[size_t(index)]; }
    void SetAusgUrlaub(TUKategorie index, bool value) { FAusgUrlaub[size_t(index)] = value; }

    TTerminGruppe *FGruppe = nullptr; // not owned
    QString FText;
    bool FAnzeigen = true;
    bool FMarkieren = false;
    ARGB FFarbe = 0;
    int32_t FMuster = HatchStyleTotal;
    bool FZeitraum = false;
    TDateTime FAbDatum = 0;
    TDateTime FBisDatum = 0;
    bool FGanztaegig = false;
    TDateTime FBeginn = 0.5;
    TDateTime FEnde = 0.5;
    bool FEndeOffen = false;
    TWTerminArt FArt = wtaAlleXWochen;
    int32_t FXValue = 4;
    uint16_t FWTag = 1;
    uint16_t FTag = 1;
    uint16_t FMonat = 1;
    TDateTime FStartDatum = 0;
    std::array<bool, 7> FAusgWoTag {}; // Monday first
    bool FAusgVorFT = false;
    bool FAusgAnFT = false;
    bool FAusgNachFT = false;
    bool FAusgFerien = false;
    std::array<bool, UKategorieAnzahl> FAusgUrlaub {};
    std::vector<int32_t> FAusgTage;

private:
    bool Ausgeschlossen(TStaat staat,
                        TOrgEinheit orgEinh,
                        const TTerminGruppe *gruppe,
                        TDateTime tag,
                        bool alleAusnahmen) const;
};

// The recurring appointments of every group, file "WTermine.pvd3".
class TWTermine : public TBerechneterBestand<TWTerminInfo>
{
public:
    TWTermine();
    ~TWTermine() override;

    void FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const;

    // Computes the occurrences of the group and years; a second call with the same group,
    // years, country, unit and continuation flag keeps the last result.
    void BerechneTermine(TStaat staat,
                         TOrgEinheit orgEinh,
                         const TTerminGruppe *gruppe,
                         uint16_t vonJahr,
                         uint16_t bisJahr,
                         bool mitFolgeTag);
    const std::vector<TWBerechTag> &BerechTage() const { return FBerechTage; }
    // The occurrences for a lookup in jahr: those at hand when their years include it (with
    // continuations they also serve a lookup without, which skips the continuations), else
    // computed for jahr and the two following years.
    void BerechneFuerJahr(TStaat staat,
                          TOrgEinheit orgEinh,
                          const TTerminGruppe *gruppe,
                          uint16_t jahr,
                          bool mitFolgeTag);

    TWTerminInfo *GetTermin(TStaat staat,
                            TOrgEinheit orgEinh,
                            const TTerminGruppe *gruppe,
                            uint16_t tag,
                            uint16_t monat,
                            uint16_t jahr);
    QString GetTerminName(TStaat staat,
                          TOrgEinheit orgEinh,
                          const TTerminGruppe *gruppe,
                          uint16_t tag,
                          uint16_t monat,
                          uint16_t jahr,
                          const QString &trenner,
                          bool keinTerminText,
                          bool &hatTermine);
    void PaintText(TMyGraphics &graphics,
                   const TGPFontInfo &fontInfo,
                   StringAlignment alignmentH,
                   StringAlignment alignmentV,
                   float angle,
                   int tag,
                   int monat,
                   int jahr,
                   bool keinTerminText,
                   const TTerminTextRects &textRects) const;
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       TDateTime datum,
                       TTerminTextRects &textRects) const;

    // Adds the appointments of an older "@DPVWT@" file to the group; false for another file or
    // a read error, and then nothing is added. The caller writes.
    bool Import(const QString &fileName, TTerminGruppe *terminGruppe);

protected:
    void LeereBerechnung() override { FBerechTage.clear(); }
    // Converts "Standard.dpvwt" when it exists and writes the new file at once.
    bool DateiFehlt() override;

private:
    // The day's occurrences: a range of FBerechTage.
    std::pair<size_t, size_t> TagBereich(TDateTime day) const;
    static bool LeseAlt(const QString &path,
                        TTerminGruppe *gruppe,
                        std::vector<std::unique_ptr<TWTerminInfo>> &items);

    std::vector<TWBerechTag> FBerechTage;
};

TWTermine &WTermine();

} // namespace opv
