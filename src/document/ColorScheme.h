#pragma once
#include "base/DateTime.h"
#include "calendar/SchemeDayKind.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <array>
#include <memory>

namespace opv {

class TFillInfo;
class TMyGraphics;
class TReader;
class TWriter;

inline constexpr int SchemeDayKindCount = 4;

// The fill and text colour a scheme gives one part of a month's cells.
class TSchemeColorInfo
{
public:
    TSchemeColorInfo(ARGB FillColor, ARGB TextColor);
    TSchemeColorInfo(const TSchemeColorInfo &Source);
    TSchemeColorInfo &operator=(const TSchemeColorInfo &) = delete;
    ~TSchemeColorInfo();

    void Assign(const TSchemeColorInfo &Source);
    void Reset(ARGB FillColor, ARGB TextColor);
    void UpdateUsedResources();
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    TFillInfo &FillInfo() const { return *FFillInfo; }
    ARGB TextColor() const { return FTextColor; }
    void SetTextColor(ARGB Value) { FTextColor = Value; }

private:
    std::unique_ptr<TFillInfo> FFillInfo;
    ARGB FTextColor;
};

// The colour world of one month.
class TMonthColors
{
public:
    TMonthColors(ARGB FillColor, ARGB TextColor);
    TMonthColors(const TMonthColors &Source);
    TMonthColors &operator=(const TMonthColors &) = delete;

    void Assign(const TMonthColors &Source);
    void Reset(ARGB FillColor);

    TFillInfo &FillKomplett() const { return FKomplett.FillInfo(); }
    TFillInfo &FillTagesZelle(TSchemeDayKind DayKind) const;
    TFillInfo &FillLeereZellen() const { return FLeereZellen.FillInfo(); }
    TFillInfo &FillKopfZellen() const { return FKopfZellen.FillInfo(); }
    TFillInfo &FillMonatsName() const { return FMonatsName.FillInfo(); }
    ARGB TextTagesZelle(TSchemeDayKind DayKind) const;
    ARGB TextKopfZellen() const { return FKopfZellen.TextColor(); }
    ARGB TextMonatsName() const { return FMonatsName.TextColor(); }

    void UpdateUsedResources();
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    TSchemeColorInfo &Komplett() { return FKomplett; }
    TSchemeColorInfo &TagesZellen(TSchemeDayKind DayKind);
    TSchemeColorInfo &LeereZellen() { return FLeereZellen; }
    TSchemeColorInfo &KopfZellen() { return FKopfZellen; }
    TSchemeColorInfo &MonatsName() { return FMonatsName; }

private:
    TSchemeColorInfo FKomplett;
    std::array<TSchemeColorInfo, SchemeDayKindCount> FTagesZellen;
    TSchemeColorInfo FLeereZellen;
    TSchemeColorInfo FKopfZellen;
    TSchemeColorInfo FMonatsName;
};

// An opaque colour whose red, green and blue are those of Color plus Delta, kept within 0 to 255.
ARGB ShadeColor(ARGB Color, int Delta);
// The month colour a new scheme gives month 1 to 12.
ARGB SchemeMonthColor(int Monat);

// Per month, the colours the calendar fields take instead of their own while the scheme is in use.
// Every query answers nothing for a month outside 1 to 12.
class TColorScheme
{
public:
    TColorScheme();
    TColorScheme(const TColorScheme &Source);
    TColorScheme &operator=(const TColorScheme &) = delete;
    ~TColorScheme();

    void Assign(const TColorScheme &Source);
    // Every month and use flag back to its default; whether the scheme is in use stays.
    void Reset();
    void Reset(int Monat);

    void FillKomplett(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const;
    // The fill of the day's kind, or nullptr; only days of the month itself count as holidays.
    TFillInfo *FillTagesZelle(int NormWoTag, int Tag, int Jahr, int Monat, TDateTime Datum) const;
    void FillLeereZellen(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const;
    void FillKopfZellen(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const;
    void FillMonatsName(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const;
    bool MustFillLeereZellen(int Monat) const;
    // 0 when the scheme gives no colour.
    ARGB TextTagesZelle(int Monat, int NormWoTag, bool Feiertag) const;
    ARGB TextKopfZellen(int Monat) const;
    ARGB TextMonatsName(int Monat) const;

    void UpdateUsedResources();
    // A failing read leaves the scheme as it was.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    // Raises when the file cannot be written; an earlier file of that name stays until the new
    // one is complete.
    void DoExport(const QString &Filename) const;
    // False with Message when the file holds no scheme, a newer one or a damaged one; the scheme
    // then stays as it was. Raises when the file cannot be opened.
    bool DoImport(const QString &Filename, QString &Message);

    bool UseScheme() const { return FUseScheme; }
    void SetUseScheme(bool Value) { FUseScheme = Value; }
    // Month 1 to 12.
    TMonthColors &MonthColors(int Monat) const { return *FMonthColors.at(size_t(Monat - 1)); }
    bool GetUseTagesFill(TSchemeDayKind DayKind) const { return FUseTagesFill.at(DayKind); }
    void SetUseTagesFill(TSchemeDayKind DayKind, bool Value) { FUseTagesFill.at(DayKind) = Value; }
    bool GetUseTagesText(TSchemeDayKind DayKind) const { return FUseTagesText.at(DayKind); }
    void SetUseTagesText(TSchemeDayKind DayKind, bool Value) { FUseTagesText.at(DayKind) = Value; }

    bool FUseKomplFill = false;
    bool FUseKomplText = false;
    bool FUseLeereZFill = false;
    bool FUseLeereZText = false;
    bool FUseKopfZFill = true;
    bool FUseKopfZText = true;
    bool FUseMonatsNFill = false;
    bool FUseMonatsNText = true;

private:
    void ResetFlags();
    void CopyFlags(const TColorScheme &Source);
    const TMonthColors *InUse(int Monat) const;

    bool FUseScheme = false;
    std::array<std::unique_ptr<TMonthColors>, 12> FMonthColors;
    std::array<bool, SchemeDayKindCount> FUseTagesFill {};
    std::array<bool, SchemeDayKindCount> FUseTagesText {};
};

// The first value of an exported scheme file.
inline constexpr const char *ColorSchemeFileMagic = "@@@PVPV@@@";

} // namespace opv
