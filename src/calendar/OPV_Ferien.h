#pragma once
#include "base/ObjPool.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_FerienUrlaub.h"

#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TStrings;

enum TFerienArt {
    faAnwender,
    faWinter,
    faFruehjahr,
    faOstern,
    faHimmelfahrt,
    faPfingsten,
    faSommer,
    faHerbst,
    faWeihnachten
};
QString FerienArtName(TFerienArt art);

enum TSFImportError { sfieNoError, sfieNoImport, sfieWrongFile, sfieReadError };

// A German state's school holiday.
class TFerienInfo : public TFerienUrlaub
{
public:
    explicit TFerienInfo(TOrgEinheit bundesland = DE_BW);
    explicit TFerienInfo(TReader &reader);

    void Read(TReader &reader) override;
    void Write(TWriter &writer) const override;
    void UpdateStartEnde() override;
    QString NameUndJahr() const;

    TOrgEinheit FBundesland = DE_BW; // one of the sixteen German states
    TFerienArt FFerienArt = faAnwender;
};

// The school holidays of the German states, file "SFerien.pvd3".
class TSchulferien : public TDatenBestandPool<TFerienInfo>
{
public:
    // Asked before an import replaces a year already present; true to go on.
    using TDlgImport = std::function<bool(int year)>;

    TSchulferien();
    ~TSchulferien() override;

    void AddInfo(TFerienInfo *info);
    // Puts a period whose days changed back into its place in the date order.
    void Einordnen(TFerienInfo *info);
    void DeleteInfo(TFerienInfo *info);
    int32_t Count() const { return FNachDatum.Count(); }
    TFerienInfo *Items(int32_t index) const { return FNachDatum.GetItems(index); }
    const std::vector<int> &Jahre() const { return FJahre; }

    void FillStrings(TStrings &strings, TOrgEinheit land) const;
    void FuelleListe(TOrgEinheit land,
                     TDateTime vonDatum,
                     TDateTime bisDatum,
                     std::vector<TFerienInfo *> &liste) const;
    TFerienInfo *GetInfo(TOrgEinheit land, int jahr, TFerienArt art) const;
    // Checks the whole file before it changes anything: it is taken over completely or not at
    // all. At most 64 KB are read.
    TSFImportError Import(const QString &fileName, const TDlgImport &dlgImport);
    // With the options' state.
    bool IstInFerien(TDateTime datum) const;
    bool IstInFerien(TOrgEinheit land, TDateTime datum) const;
    bool MarkiereZeitraum(TOrgEinheit land, uint16_t tag, uint16_t monat, uint16_t jahr) const;
    void PaintZeitraum(TGPGraphics &graphics,
                       const TGPRectF &outRect,
                       TOrgEinheit land,
                       uint16_t tag,
                       uint16_t monat,
                       uint16_t jahr,
                       ARGB andereFarbe) const;

protected:
    const TObjPool<TFerienInfo> &Pool() const override { return FNachDatum; }
    void UebernimmGelesenes() override;

private:
    void JahreNeu();

    TObjPool<TFerienInfo> FNachDatum; // owns the periods
    std::vector<int> FJahre;
};

TSchulferien &Schulferien();

} // namespace opv
