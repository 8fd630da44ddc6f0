#pragma once
#include "base/ObjPool.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_FerienUrlaub.h"

#include <memory>
#include <vector>

namespace opv {

class TStrings;
class TTerminGruppe;

// A vacation or other period of an appointment group and category.
class TUrlaubInfo : public TFerienUrlaub
{
public:
    TUrlaubInfo(TTerminGruppe *gruppe, TUKategorie kategorie);
    TUrlaubInfo(TTerminGruppe *gruppe, TUKategorie kategorie, const TUrlaubInfo &source);
    explicit TUrlaubInfo(TReader &reader);
    // A record of the older file "FerienUrlaub.dcl", in the standard group.
    static std::unique_ptr<TUrlaubInfo> CreateOld(TReader &reader);

    void Read(TReader &reader) override;
    void Write(TWriter &writer) const override;
    QString NameUndZeit() const;

    TTerminGruppe *FGruppe = nullptr; // borrowed from the groups
    TUKategorie FKategorie = ukFerien1;
    bool FNameStart = true;
    bool FNameMonat = false;
    bool FNameEnde = false;
};

// The vacations of every group, file "Urlaube.pvd3".
class TUrlaube : public TDatenBestandPool<TUrlaubInfo>
{
public:
    TUrlaube();
    ~TUrlaube() override;

    void AddInfo(TUrlaubInfo *info);
    // Puts a vacation whose days changed back into its place in the date order.
    void Einordnen(TUrlaubInfo *info);
    void DeleteInfo(TUrlaubInfo *info);
    void Clear() { FInfos.Clear(); }
    int32_t Count() const { return FInfos.Count(); }
    TUrlaubInfo *Items(int32_t index) const { return FInfos.GetItems(index); }
    int32_t CountGruppe(const TTerminGruppe *gruppe) const;
    // The group's vacations move to the standard group; the file is written when any moved.
    void DeleteGruppe(const TTerminGruppe *gruppe);

    void FillStrings(TStrings &strings, const TTerminGruppe *gruppe, TUKategorie kategorie) const;
    void FuelleListe(const TTerminGruppe *gruppe,
                     TDateTime vonDatum,
                     TDateTime bisDatum,
                     std::vector<TUrlaubInfo *> &liste) const;
    bool IstInUrlaub(const TTerminGruppe *gruppe, TUKategorie kategorie, TDateTime datum) const;
    bool MarkiereZeitraum(const TTerminGruppe *gruppe,
                          TUKategorie kategorie,
                          uint16_t tag,
                          uint16_t monat,
                          uint16_t jahr) const;
    void PaintZeitraum(TGPGraphics &graphics,
                       const TGPRectF &outRect,
                       const TTerminGruppe *gruppe,
                       TUKategorie kategorie,
                       uint16_t tag,
                       uint16_t monat,
                       uint16_t jahr,
                       ARGB andereFarbe) const;

protected:
    const TObjPool<TUrlaubInfo> &Pool() const override { return FInfos; }
    void UebernimmGelesenes() override;
    // Converts "FerienUrlaub.dcl" when it exists, without writing the new file.
    bool DateiFehlt() override;

private:
    void Uebernimm(std::vector<std::unique_ptr<TUrlaubInfo>> infos);

    TObjPool<TUrlaubInfo> FInfos; // owns the vacations
};

TUrlaube &Urlaube();

} // namespace opv
