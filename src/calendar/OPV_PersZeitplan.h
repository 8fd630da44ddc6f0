#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"
#include "base/SortList.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_KennungBestand.h"
#include "calendar/OPV_TerminGruppen.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace opv {

class TMyGraphics;
class TPersonInfo;
class TReader;
class TTerminArt;
class TTerminGruppe;
class TWriter;

// What person schedules and resource bookings share: a text, a group, a begin and an end, and
// the colour and hatch of the bar, their own or those of the entry's person or kind.
class TZeitEintrag
{
public:
    explicit TZeitEintrag(TTerminGruppe *gruppe);
    TZeitEintrag(TTerminGruppe *gruppe, const TZeitEintrag &source);
    virtual ~TZeitEintrag();

    // The list texts: date, time or "[ganztägig] ", text.
    void ListenTexte(QString &datum, QString &zeit, QString &text) const;
    // The end as an instant (an all-day entry's is the start of the day after its end date).
    TDateTime Endzeitpunkt() const;
    // Text, times and flags equal; the references are the caller's to compare.
    bool GleicheZeiten(const TZeitEintrag &other) const;
    // The bar of the day: nothing unless the day lies within the begin and end dates. farbe
    // other than 0 overrides the own colour, which overrides fallbackFarbe; the own hatch
    // overrides fallbackMuster. The arrow tip is a twenty-fourth of the cell's width on either
    // axis.
    void PaintBalken(TMyGraphics &graphics,
                     const TGPRectF &inhRect,
                     bool vertikal,
                     TDateTime date,
                     ARGB farbe,
                     ARGB fallbackFarbe,
                     int32_t fallbackMuster) const;

    // The values behind the references in the stream, from Date FBeginn on.
    void LeseZeiten(TReader &reader);
    void SchreibeZeiten(TWriter &writer) const;
    // The whole stored entry: text, group, the two references' identifiers (the kind's order),
    // the times. Reading answers the identifiers for the kind to resolve.
    std::array<int32_t, 2> LeseEintrag(TReader &reader);
    void SchreibeEintrag(TWriter &writer, const std::array<int32_t, 2> &kennungen) const;

    // By begin date, all-day first, begin time, text.
    static int Vergleiche(const TZeitEintrag *a, const TZeitEintrag *b);

    QString FText;
    TTerminGruppe *FGruppe = nullptr; // not owned
    TDateTime FBeginn = 0;
    TDateTime FEnde = 0;
    bool FEndeOffen = false;
    bool FGanztaegig = false;
    bool FVerwFarbe = false;
    ARGB FFarbe = 0;
    bool FVerwMuster = false;
    int32_t FMuster = HatchStyleTotal;
};

// A dated entry of one person of a kind: who is away, on duty or busy.
class TPersZeitplan : public TZeitEintrag
{
public:
    explicit TPersZeitplan(TTerminGruppe *gruppe);
    TPersZeitplan(TTerminGruppe *gruppe, const TPersZeitplan &source);
    // Persons and kinds are read before: missing ones give their placeholders.
    explicit TPersZeitplan(TReader &reader);

    void Write(TWriter &writer) const;
    bool GleicherTermin(const TPersZeitplan &other) const;
    // Painted only for the entry's person (the placeholder person for an entry without one).
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       TDateTime date,
                       const TPersonInfo *person,
                       ARGB farbe) const;

    // The references, with the placeholders for missing ones.
    TPersonInfo *Person() const;
    TTerminArt *Art() const;
    std::array<int32_t, 2> Kennungen() const;
    void SetzeKennungen(const std::array<int32_t, 2> &kennungen);

    TPersonInfo *FPerson = nullptr; // not owned
    TTerminArt *FTerminArt = nullptr; // not owned
};

// The program's present instant, for the entries that have ended.
TDateTime JetztFuerEintraege();

// Dated entries of T in an owning pool in the order of TZeitEintrag::Vergleiche, on the
// data-file frame. Entries refer to items of identified collections; the collection keeps those
// references valid when such items go away (they become placeholders).
template<class T> class TZeitEintraege : public TDatenBestandPool<T>, public TVerweisHalter
{
public:
    TZeitEintraege(QString dateiName, QString magic)
        : TDatenBestandPool<T>(std::move(dateiName), std::move(magic), 1)
        , FTermine(&VergleicheEintraege, &EintragText, true)
    {
        FTermine.SetSorted(true);
    }

    void AddInfo(T *info) { FTermine.Add(info); }
    void DeleteInfo(T *info) { FTermine.DeleteItem(info); }
    T *RemoveInfo(T *info)
    {
        FTermine.RemoveItem(info);
        return info;
    }
    void Clear() { FTermine.Clear(); }
    int32_t Count() const { return FTermine.Count(); }
    T *GetInfo(int32_t index) const { return FTermine.GetItems(index); }
    void Sort() { FTermine.Sort(); }
    // The text "X" with each entry of the group, for an owner-drawn list.
    void FuelleListe(TStrings &strings, const TTerminGruppe *gruppe) const
    {
        strings.Clear();
        for (T *info : FTermine)
            if (info->FGruppe == gruppe)
                strings.AddObject(QStringLiteral("X"), info);
    }
    bool HatAlteTermine(const TTerminGruppe *gruppe) const
    {
        const TDateTime now = JetztFuerEintraege();
        for (const T *info : FTermine)
            if (info->FGruppe == gruppe && info->Endzeitpunkt() < now)
                return true;
        return false;
    }
    void LoescheAlteTermine(const TTerminGruppe *gruppe)
    {
        const TDateTime now = JetztFuerEintraege();
        for (int32_t i = FTermine.Count() - 1; i >= 0; --i) {
            const T *info = FTermine.GetItems(i);
            if (info->FGruppe == gruppe && info->Endzeitpunkt() < now)
                FTermine.Delete(i);
        }
    }
    // The number of entries for which trifft holds.
    template<class P> int32_t Zaehle(P &&trifft) const
    {
        int32_t count = 0;
        for (const T *info : FTermine)
            if (trifft(*info))
                ++count;
        return count;
    }
    // Adds the number of entries of the group to used.
    void CountGruppe(const TTerminGruppe *gruppe, int32_t &used) const
    {
        used += Zaehle([gruppe](const T &info) { return info.FGruppe == gruppe; });
    }
    // To the standard group; the file is written when any moved.
    void DeleteGruppe(const TTerminGruppe *gruppe)
    {
        if (GruppeAnStandard(FTermine, gruppe))
            this->Write();
    }
    bool TerminExists(const T &info) const
    {
        for (const T *other : FTermine)
            if (other->GleicherTermin(info))
                return true;
        return false;
    }

    void MerkeVerweise() override
    {
        FGemerkt.clear();
        for (const T *info : FTermine)
            FGemerkt.push_back(info->Kennungen());
    }
    void ErneuereVerweise() override
    {
        for (int32_t i = 0; i < FTermine.Count() && size_t(i) < FGemerkt.size(); ++i)
            FTermine.GetItems(i)->SetzeKennungen(FGemerkt[size_t(i)]);
        FGemerkt.clear();
    }

protected:
    const TObjPool<T> &Pool() const override { return FTermine; }
    void UebernimmGelesenes() override { this->UebernimmInPool(FTermine); }

    TObjPool<T> FTermine; // owns the entries

private:
    static int VergleicheEintraege(const T *a, const T *b)
    {
        return TZeitEintrag::Vergleiche(a, b);
    }
    static QString EintragText(const T *info) { return info->FText; }

    std::vector<std::array<int32_t, 2>> FGemerkt;
};

// The person schedules, file "PersZeitplan.pvd3".
class TPersZeitplaene : public TZeitEintraege<TPersZeitplan>
{
public:
    TPersZeitplaene();
    ~TPersZeitplaene() override;

    int32_t CountPerson(const TPersonInfo *person) const;
    int32_t CountTerminArt(const TTerminArt *art) const;
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       uint16_t tag,
                       uint16_t monat,
                       uint16_t jahr,
                       const TPersonInfo *person,
                       ARGB farbe) const;
};

TPersZeitplaene &PersZeitplaene();

void PersZeitplanTexte(const TPersZeitplan &info, QString &datum, QString &zeit, QString &text);

} // namespace opv
