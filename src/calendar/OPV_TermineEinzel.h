#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_Termine.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <memory>

namespace opv {

class TGPFontInfo;
class TMyGraphics;
class TStrings;
class TTerminGruppe;

// A dated appointment from a begin to an end, possibly over several days.
class TETerminInfo
{
public:
    explicit TETerminInfo(TTerminGruppe *gruppe);
    // The same defaults with the given times, without asking the clock (an import makes
    // thousands).
    TETerminInfo(TTerminGruppe *gruppe, TDateTime beginn, TDateTime ende);
    TETerminInfo(TTerminGruppe *gruppe, const TETerminInfo &source);
    explicit TETerminInfo(TReader &reader);
    static std::unique_ptr<TETerminInfo> CreateOld(TReader &reader, TTerminGruppe *gruppe);

    void Write(TWriter &writer) const;
    QString GetTerminText() const;
    bool GleicherTermin(const TETerminInfo &other) const;
    // Only on the begin day, for a shown appointment of the group, into the bar that this
    // painting's PaintZeitraum noted in textRects.
    void PaintText(TMyGraphics &graphics,
                   const TGPFontInfo &fontInfo,
                   StringAlignment alignmentH,
                   StringAlignment alignmentV,
                   float angle,
                   TDateTime date,
                   const TTerminGruppe *gruppe,
                   const TTerminTextRects &textRects) const;
    // Notes the begin day's bar in textRects.
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       TDateTime date,
                       const TTerminGruppe *gruppe,
                       TTerminTextRects &textRects) const;

    TTerminGruppe *FGruppe = nullptr; // not owned
    QString FText;
    ARGB FFarbe = 0;
    int32_t FMuster = HatchStyleTotal;
    TDateTime FBeginn = 0;
    TDateTime FEnde = 0;
    bool FEndeOffen = false;
    bool FGanztaegig = false;
    bool FAnzeigen = true;
    bool FMarkieren = true;
    bool FSelected = true;
};

// The single appointments of every group, file "ETermine.pvd3".
class TETermine : public TDatenBestandPool<TETerminInfo>
{
public:
    TETermine();
    ~TETermine() override;

    void AddInfo(TETerminInfo *info);
    // Puts an item whose begin, all-day flag or text changed back into its place.
    void Einordnen(TETerminInfo *info);
    void DeleteInfo(TETerminInfo *info);
    TETerminInfo *RemoveInfo(TETerminInfo *info);
    void Clear();
    int32_t Count() const { return FTermine.Count(); }
    TETerminInfo *GetInfo(int32_t index) const { return FTermine.GetItems(index); }
    void CountGruppe(const TTerminGruppe *gruppe, int32_t &used) const;
    void DeleteGruppe(const TTerminGruppe *gruppe);
    void FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const;
    // Items of the group that ended before now (an all-day item at the start of the day after
    // its end date).
    bool HatAlteTermine(const TTerminGruppe *terminGruppe) const;
    void LoescheAlteTermine(const TTerminGruppe *terminGruppe);
    // An equal item (group, text without regard to case, begin and end within a millisecond,
    // the two flags) is held; only the days the begin can fall on are searched.
    bool TerminExists(const TETerminInfo &info) const;
    void PaintText(TMyGraphics &graphics,
                   const TGPFontInfo &fontInfo,
                   StringAlignment alignmentH,
                   StringAlignment alignmentV,
                   float angle,
                   int tag,
                   int monat,
                   int jahr,
                   const TTerminGruppe *termGruppe,
                   bool keinTerminText,
                   const TTerminTextRects &textRects) const;
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       TDateTime datum,
                       const TTerminGruppe *gruppe,
                       TTerminTextRects &textRects) const;
    // Adds the appointments of an older "@DPVET@" file to the group, all or nothing.
    bool Import(const QString &fileName, TTerminGruppe *terminGruppe);

protected:
    const TObjPool<TETerminInfo> &Pool() const override { return FTermine; }
    void UebernimmGelesenes() override;
    bool DateiFehlt() override;

private:
    static bool LeseAlt(const QString &path,
                        TTerminGruppe *gruppe,
                        std::vector<std::unique_ptr<TETerminInfo>> &items);

    TObjPool<TETerminInfo> FTermine;
};

TETermine &ETermine();

// The order of dated entries: begin date, all-day before timed, begin time (both timed), text
// without regard to case.
int VergleicheTerminBeginn(TDateTime beginnA,
                           bool ganztaegigA,
                           const QString &textA,
                           TDateTime beginnB,
                           bool ganztaegigB,
                           const QString &textB);
// The end as an instant: an all-day entry ends with the start of the day after its end date.
TDateTime TerminEndzeitpunkt(TDateTime ende, bool ganztaegig);
// The list texts of a dated entry: date, time or "[ganztägig] ", text.
void TerminTexte(TDateTime beginn,
                 bool ganztaegig,
                 const QString &eintragText,
                 QString &datum,
                 QString &zeit,
                 QString &text);
// The list texts of an item: date, time or "[ganztägig] ", text.
void ETerminTexte(const TETerminInfo &info, QString &datum, QString &zeit, QString &text);
QString ETermineAmTag(const TTerminGruppe *gruppe,
                      uint16_t tag,
                      uint16_t monat,
                      uint16_t jahr,
                      const QString &trenner,
                      bool keinTerminText,
                      bool &gefunden);
// An item of the appointment text import, put into the staging instance unless the collection
// already holds an equal one; answers the added item or nullptr.
TETerminInfo *NeuerETermin(TTerminGruppe *gruppe,
                           const QString &text,
                           bool ganztaegig,
                           bool endeOffen,
                           TDateTime beginn,
                           TDateTime ende);
// The staging instance of the appointment text import.
TETermine &ETermineImport();

} // namespace opv
