#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_Feiertage.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TBildInfo;
class TReader;
class TStrings;
class TTerminGruppe;
class TWriter;

// A festival: one of the user's own yearly days (birthday, anniversary), on a fixed day and month,
// in an appointment group, optionally tied to a year and optionally with a picture.
class TFesttagInfo : public TFTagInfo
{
public:
    explicit TFesttagInfo(TTerminGruppe *terminGruppe);
    // A new festival of the group with everything of the source but the text with marks.
    TFesttagInfo(TTerminGruppe *terminGruppe, const TFesttagInfo &source);
    // Reads a record of a file of the given format version; pictures in the picture version.
    TFesttagInfo(TReader &reader, int32_t formatVersion, int32_t bildVersion);
    ~TFesttagInfo() override;
    static std::unique_ptr<TFesttagInfo>
    CreateOld(TReader &reader, int32_t aktFileVers, TTerminGruppe *gruppe);

    // The record of the current file form.
    void Read(TReader &reader) override;
    void Write(TWriter &writer) const override;

    bool Found(const TTerminGruppe *gruppe, uint16_t tag, uint16_t monat, uint16_t jahr) const;
    QString GetText(uint16_t jahr) const;
    bool ZeigeBild() const { return FVerwBild && BildInfo; }

    uint16_t Monat() const { return FAktMonat; }
    uint16_t Tag() const { return FAktTag; }
    TTerminGruppe *Gruppe() const { return FGruppe; }

    TTerminGruppe *FGruppe = nullptr; // not owned
    // Given by the collection in the order festivals are added (a file's in its order); not
    // stored. Orders festivals whose names differ only in case, so that they keep their places.
    int32_t FIntID = 0;
    bool FVerwJahr = false;
    uint16_t FJahr = 0;
    bool FEinmalig = false;
    bool FXMal = false;
    bool FVerwBild = false;
    std::unique_ptr<TBildInfo> BildInfo;

private:
    void ReadRecord(TReader &reader, int32_t formatVersion, int32_t bildVersion);
};

// The user's festivals with their file "Festtage.pvd3"; converts the older "Standard.dpvft" once.
class TFesttage : public TDatenBestand
{
public:
    static inline const QString AlteDateiName = QStringLiteral("Standard.dpvft");
    // The version of the picture records that the file is written with.
    static constexpr int32_t BildVersion = 32;

    TFesttage();
    ~TFesttage() override;

    void AddInfo(TFesttagInfo *info);
    void DeleteInfo(TFesttagInfo *info);
    void Clear();
    int32_t Count() const { return FNamen.Count(); }
    // In date order.
    TFesttagInfo *GetItem(int32_t index) const { return FNachDatum[index]; }
    // In name order.
    TFesttagInfo *GetNamen(int32_t index) const { return FNamen[index]; }
    void Sort();

    void CountGruppe(const TTerminGruppe *gruppe, int32_t &used) const;
    // Moves the group's festivals to the standard group; writes the file when any moved.
    void DeleteGruppe(const TTerminGruppe *gruppe);
    void FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const;
    TFesttagInfo *GetFesttag(const TTerminGruppe *terminGruppe,
                             uint16_t tag,
                             uint16_t monat,
                             uint16_t jahr) const;
    QString GetFesttagName(const TTerminGruppe *terminGruppe,
                           uint16_t tag,
                           uint16_t monat,
                           uint16_t jahr,
                           const QString &trenner) const;
    TBildInfo *GetBildInfo(const TTerminGruppe *terminGruppe,
                           uint16_t tag,
                           uint16_t monat,
                           uint16_t jahr,
                           uint16_t zusTag) const;
    // Adds the festivals of an old-format file to the group; true when the file was read whole.
    // A damaged file adds nothing.
    bool Import(const QString &fileName, TTerminGruppe *terminGruppe);

protected:
    void LeseKopf(TReader &reader, int32_t version) override;
    void SchreibeKopf(TWriter &writer) const override;
    void BeginneLesen() override;
    void LeseEintrag(TReader &reader, int32_t version) override;
    void UebernimmGelesenes() override;
    void VerwirfGelesenes() override;
    int32_t AnzahlEintraege() const override;
    void SchreibeEintraege(TWriter &writer) const override;
    bool DateiFehlt() override;

private:
    static bool LeseAlt(TReader &reader,
                        TTerminGruppe *gruppe,
                        std::vector<std::unique_ptr<TFesttagInfo>> &gelesen);

    TObjPool<TFesttagInfo> FNamen; // owns the festivals
    TObjPool<TFesttagInfo> FNachDatum;
    int32_t FNextID = 1;
    int32_t FLeseBildVersion = BildVersion;
    std::vector<std::unique_ptr<TFesttagInfo>> FGelesen;
};

// The festivals of one date in a computed range.
class TPTTermin
{
public:
    TPTTermin(TDateTime datum, TFesttagInfo *info);
    void AddInfo(TFesttagInfo *info) { FInfos.push_back(info); }
    // Lines into a list whose objects are whole-day date numbers (0 for lines without date).
    void
    AddText(TStrings &strings, bool auchDatum, bool auchMonat, bool vornullen, bool zusammen) const;

    TDateTime FDatum;
    std::vector<TFesttagInfo *> FInfos; // not owned
};

// The festivals of one group put onto the dates of a range of years.
class TPTTermine
{
public:
    TPTTermine();
    ~TPTTermine();

    void Reset();
    TPTTermin *FindeTermin(TDateTime datum) const;
    void AddTermin(TDateTime datum, TFesttagInfo *info);
    void BerechneTermine(const TTerminGruppe *fuerGruppe, int32_t vonJahr, int32_t bisJahr);
    void FuelleListe(TStrings &strings,
                     TDateTime vonDatum,
                     TDateTime bisDatum,
                     bool auchMonat,
                     bool vornullen,
                     bool zusammen) const;
    int32_t Count() const { return FTermine.Count(); }

    const TTerminGruppe *FGruppe = nullptr;
    int32_t FVonJahr = -1;
    int32_t FBisJahr = 0;

private:
    TObjPool<TPTTermin> FTermine; // owning, by date
    std::unique_ptr<TPTTermin> FKey;
    std::vector<int32_t> FBerechnet; // years computed since the last emptying
};

TFesttage &Festtage();
TPTTermine &PTTermine();
TFesttagInfo *FesttagAm(const TTerminGruppe *gruppe, uint16_t tag, uint16_t monat, uint16_t jahr);
QString FesttagText(const TTerminGruppe *gruppe,
                    uint16_t tag,
                    uint16_t monat,
                    uint16_t jahr,
                    const QString &trenner);

} // namespace opv
