#pragma once
// Page templates: how many calendar page designs a calendar has and which design shows a month.
#include "document/LayoutKalenderFormate.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TLayer;
class TLayoutBasis;
class TLayoutBlatt;
class TPreview;
class TSeitenAufteilung;

enum TLayoutType {
    ltLayout1,
    ltLayout2,
    ltLayoutH,
    ltLayout3,
    ltLayout4,
    ltLayoutQ,
    ltLayout6,
    ltLayout12,
    ltLayoutJS,
    ltLayoutFR
};
inline constexpr int LayoutTypeCount = 10;

// A page tab of the main window with the page index it shows (-2 title, -3 special page,
// -4 back cover).
struct TSeitenTab
{
    QString Caption;
    int32_t SeitenIndex = 0;

    bool operator==(const TSeitenTab &) const = default;
};
using TSeitenTabs = std::vector<TSeitenTab>;

class TLayoutVorlage
{
public:
    TLayoutVorlage(TLayoutType LayoutType, const QStringList &Tabs, int32_t Layouts);

    TLayoutType LayoutType() const { return FLayoutType; }
    const QString &Bezeichnung() const { return FBezeichnung; }
    int32_t Layouts() const { return FLayouts; }
    const QStringList &Tabs() const { return FTabs; }

    // Makes the calendar pages of the sheet kind afresh, one per design.
    void CreateSeiten(const TSeitenAufteilung *Dokument,
                      TLayoutBasis *Layout,
                      TPreview *Preview,
                      int32_t Monate,
                      TLayoutBlatt *Blatt);
    // Adapts the existing pages: surplus pages go, their fields onto the layer when one is given.
    void CreateSeiten(const TSeitenAufteilung *Dokument,
                      TLayoutBasis *Layout,
                      TPreview *Preview,
                      int32_t Monate,
                      TLayer *Unbenutzt,
                      TLayoutBlatt *Blatt);
    TSeitenTabs CreateTabs(TKalenderArt Art, bool Sonderseite, bool Titelseite) const;
    int32_t GetSeitenIdx(bool GeradeSeite) const;
    // The design of month 1 to 12 in the given year of the calendar (0 for the start year). For
    // one design per page the count wraps, so every month has a page.
    int32_t GetSeitenIdx(int32_t Monat, int32_t Jahre) const;

private:
    void SeiteAnhaengen(const TSeitenAufteilung *Dokument,
                        TLayoutBasis *Layout,
                        TPreview *Preview,
                        const QString &Name,
                        TLayoutBlatt *Blatt);
    void SetzeLayouts(int32_t Monate);

    TLayoutType FLayoutType;
    QString FBezeichnung;
    int32_t FLayouts;
    QStringList FTabs;
};

// The ten templates, sorted by type, built once for the whole program.
class TLayoutVorlagen
{
public:
    TLayoutVorlagen();

    // Any value that names no template gives the first.
    TLayoutVorlage *GetVorlage(int32_t LayoutType) const;
    // The choices of a template chooser: every designation for month-based calendars, else the
    // first two with their page-based captions.
    std::vector<std::pair<QString, TLayoutVorlage *>> FillStrings(bool MonatsBasiert) const;
    int32_t Count() const { return int32_t(FVorlagen.size()); }

private:
    std::vector<std::unique_ptr<TLayoutVorlage>> FVorlagen;
};

// The program-wide list, made on first use.
TLayoutVorlagen &LayoutVorlagen();

} // namespace opv
