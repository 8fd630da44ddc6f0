#pragma once
#include "base/ObjPool.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_KalenderStuff.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QListWidget;

namespace opv {

class TReader;
class TWriter;

// The kind of a holiday's rule.
enum TFTArt : uint8_t { ftaBerechnet, ftaBasiertAuf, ftaNachDem, ftaFestesDatum };

// A named day shown in calendars: the base of holidays and festivals.
class TFTagInfo
{
public:
    virtual ~TFTagInfo() = default;

    virtual void Read(TReader &reader);
    virtual void Write(TWriter &writer) const;

    const QString &Text() const { return FText; }
    // Keeps the marks in the text and takes them out of the name.
    void SetText(const QString &text);

    QString FName;
    QString FText;
    bool FAnzeigen = true;
    bool FHervorheben = false;
    uint16_t FAktMonat = 0;
    uint16_t FAktTag = 0;
};

// One public holiday or special day: a rule that yields a day and month for any year.
class TFeiertagInfo : public TFTagInfo
{
public:
    // A user rule on a fixed date (1 January).
    TFeiertagInfo(TStaat staat, bool sondertag);
    // A built-in day of a country.
    TFeiertagInfo(TStaat staat,
                  bool sondertag,
                  TFeiertag feiertag,
                  const QString &landName,
                  bool anzeigen,
                  bool hervorheben,
                  bool istWerktag,
                  TOrgEinheiten orgEinheiten);
    // A built-in day of Germany.
    TFeiertagInfo(bool sondertag,
                  TFeiertag feiertag,
                  bool anzeigen,
                  bool hervorheben,
                  bool istWerktag,
                  TOrgEinheiten orgEinheiten);
    // Reads a record of the holiday file in the form of the version being read.
    explicit TFeiertagInfo(TReader &reader);
    TFeiertagInfo(const TFeiertagInfo &source);
    static std::unique_ptr<TFeiertagInfo>
    CreateOld(TReader &reader, int aktFileVers, bool sondertag);

    void Read(TReader &reader) override;
    void Write(TWriter &writer) const override;

    TStaat Staat() const { return FStaat; }
    TFeiertag Feiertag() const { return FFeiertag; }
    bool Sondertag() const { return FSondertag; }
    TOrgEinheiten OrgEinheiten() const { return FOrgEinheiten; }
    void SetOrgEinheiten(TOrgEinheiten units);
    int32_t IntID() const { return FIntID; }

    QString GetNatName() const;
    QString GetOrgEinheiten() const;
    QString GetBezeichnung(bool nachDatum, bool zeigeStaat) const;
    // The day applies in the unit in the year of the current dates.
    bool IstFeiertag(TOrgEinheit orgEinheit) const;
    // A day off in the unit (OE_XY: the whole country): a public holiday that is no working
    // day, or a regional public holiday of that unit.
    bool IstFreierTag(TOrgEinheit orgEinheit) const;
    // The set from the checked items of a list whose item data (Qt::UserRole) are unit ordinals.
    void GetBundeslaender(const QListWidget &items);
    void SetBundeslaender(QListWidget &items) const;

    TStaat FStaat = st_DE;
    QString FLandName;
    TFeiertag FFeiertag = ftAnwender;
    bool FSondertag = false;
    int32_t FIntID = 0;
    bool FIstWerktag = false;
    bool FVerwenden = true;
    bool FVerwTemp = true;
    bool FNurInOrgEinh = false;
    TOrgEinheiten FOrgEinheiten;
    TFTArt FArt = ftaFestesDatum;
    TFeiertagInfo *FBasiertAuf = nullptr;
    // The base's identifier between reading a record and resolving the whole collection.
    int32_t FBasisID = 0;
    int32_t FTage = 0;
    uint16_t FXWoTag = 1;
    uint16_t FWoTag = 1;
    uint16_t FNDMonat = 1;
    uint16_t FNDTag = 1;
    uint16_t FMonat = 1;
    uint16_t FTag = 1;
    // The units where the law lets the day lapse in the year of the current dates; computed
    // with the dates, never stored.
    TOrgEinheiten FAusgenommen;

private:
    TFeiertagInfo() = default;
    void ReadOld(TReader &reader, int aktFileVers, bool sondertag);
};

// The format version of the holiday records read within its scope (records of older files lack
// values); restored when the scope ends.
class TFeiertagVersionScope
{
public:
    explicit TFeiertagVersionScope(int version);
    ~TFeiertagVersionScope();
    TFeiertagVersionScope(const TFeiertagVersionScope &) = delete;
    TFeiertagVersionScope &operator=(const TFeiertagVersionScope &) = delete;

private:
    int FOld;
};

// The regional units of a built-in day in the holiday files before version 4.
TOrgEinheiten AlteOrgEinheiten(TFeiertag feiertag);

// All public holidays and special days of all countries, with the file "Feiertage.pvd3".
class TFeiertage : public TDatenBestand
{
public:
    static inline const QString FeiertagDateiName = QStringLiteral("Feiertage.pvd3");
    static inline const QString AlteDateiName = QStringLiteral("Feiertage.dcl");
    static inline const QString FeiertagMagic = QStringLiteral("@PVD_FEIERTAGE@");
    static constexpr int32_t FeiertagVersion = 4;
    // Identifiers are given one after the other from 1, so no collection reaches this one; a
    // file holding a higher one is damaged. Below it, the identifiers still given after a read
    // (to repeats, to the built-in sets) stay within 32 bits.
    static constexpr int32_t HoechsteKennung = int32_t(1) << 30;

    TFeiertage();
    ~TFeiertage() override;
    TFeiertage(const TFeiertage &) = delete;
    TFeiertage &operator=(const TFeiertage &) = delete;

    void AddInfo(TFeiertagInfo *info);
    void DeleteInfo(TFeiertagInfo *info);
    void Clear();
    int32_t Count() const { return FNamen.Count(); }
    TFeiertagInfo *GetNamen(int32_t index) const { return FNamen.GetItems(index); }
    TFeiertagInfo *GetDatum(int32_t index) const { return FNachDatum.GetItems(index); }
    TFeiertagInfo *GetIntID(int32_t index) const { return FIntIDs.GetItems(index); }
    TFeiertagInfo *GetInfo(int32_t intID) const;
    int32_t NextID() const { return FNextID; }
    uint16_t AktJahr() const { return FAktJahr; }

    void AlleVerwenden();
    void PrepareFilling();
    // A built-in day the law does not know in that year gets day and month 0, which no day
    // matches. A year that a built-in rule cannot date (Easter
    // outside its years) raises EConvertError and leaves the dates and AktJahr as they were.
    void BerechneDaten(uint16_t jahr);
    void BerechneAlleDaten(uint16_t jahr, bool immer);
    void FindeBasiertAuf(const TFeiertagInfo *info, TStrings &strings) const;
    void FuelleListe(TStrings &strings, TStaat staat, bool sondertage) const;
    void FuelleListe(TStrings &strings, TStaat staat, const TFeiertagInfo *exclude) const;
    // The layout's choice in a check list: keeps the checks of the listed holidays in FVerwTemp,
    // then lists the holidays of the countries (regional ones only where they meet oEinh) with
    // their labels, checked by FVerwTemp; the item data (Qt::UserRole) is the holiday.
    void FuelleListe(QListWidget &checkList,
                     TStaaten staaten,
                     TOrgEinheiten oEinh,
                     bool nachDatum,
                     bool sondertage,
                     bool zeigeStaat) const;
    TFeiertagInfo *GetFeiertag(TStaat staat, uint16_t tag, uint16_t monat) const;
    TFeiertagInfo *GetSondertag(TStaat staat, uint16_t tag, uint16_t monat) const;
    bool
    GetFirstIndex(TStaat staat, uint16_t tag, uint16_t monat, bool sondertag, int32_t &index) const;
    QString GetFeiertagText(
        TStaat staat, uint16_t tag, uint16_t monat, const QString &trenner, bool nimmName) const;
    QString GetSondertagText(
        TStaat staat, uint16_t tag, uint16_t monat, const QString &trenner, bool nimmName) const;
    QString GetFeiertagText(TStaat staat, TDateTime datum, const QString &trenner, bool nimmName);
    QString GetSondertagText(TStaat staat, TDateTime datum, const QString &trenner, bool nimmName);
    void Sort();

    // The built-in sets of every country and the general special days, in their fixed order.
    void StandardFeiertageAlle();

    // The data file in the data folder. A missing file gives the built-in sets (or converts the
    // older "Feiertage.dcl"); a file that cannot be read leaves the collection as it was, or
    // gives the built-in sets when it was empty, and answers false. A print package is read by
    // the frame's ReadPrint, which adds no built-in sets when it fails.
    bool Read() override;
    // The layout's selection: the identifiers of the holidays it does not use.
    void ReadLayout(TReader &reader);
    // The same in two steps: the identifiers of the holidays the layout leaves out, read without
    // changing anything, and that choice taken over.
    static std::vector<int32_t> ReadLayoutAuswahl(TReader &reader);
    void SetLayoutAuswahl(const std::vector<int32_t> &Ungenutzt);
    void WriteLayout(TWriter &writer) const;

protected:
    void LeseKopf(TReader &reader, int32_t version) override;
    void BeginneLesen() override;
    void LeseEintrag(TReader &reader, int32_t version) override;
    void LeseSchluss(TReader &reader, int32_t version) override;
    void UebernimmGelesenes() override;
    void VerwirfGelesenes() override;
    int32_t AnzahlEintraege() const override;
    void SchreibeEintraege(TWriter &writer) const override;
    void SchreibeSchluss(TWriter &writer) const override;
    bool DateiFehlt() override;

private:
    bool ConvertDcl(const QString &path);
    void Uebernimm(std::vector<std::unique_ptr<TFeiertagInfo>> items,
                   int32_t version,
                   int32_t nextID,
                   int saetze);
    void BasisAufloesen();
    void SetSorting(bool on);
    void TagesDaten(TFeiertagInfo *info, uint16_t jahr, int depth);

    TObjPool<TFeiertagInfo> FNamen;
    TObjPool<TFeiertagInfo> FNachDatum;
    TObjPool<TFeiertagInfo> FIntIDs;
    int32_t FNextID = 1;
    uint16_t FAktJahr = 0;
    std::vector<std::unique_ptr<TFeiertagInfo>> FGelesen;
    int32_t FGelesenVersion = 0;
    int32_t FGelesenNextID = 0;
};

// The program-wide collection.
TFeiertage &Feiertage();
void BerechneFeiertage(uint16_t jahr, bool immer);
void BerechneFeiertageDatum(bool immer, TDateTime datum);

// Which built-in sets StandardFeiertageHinzu adds.
enum TStandardSatz {
    ssAllgemein = 1,
    ssDeutschland = 2,
    ssAndere = 4, // Austria to the Czech Republic
    // Days that became law after the sets were first numbered, numbered after all others.
    ssNachtraegeDeutschland = 8,
    ssNachtraegeAndere = 16,
};
void StandardFeiertageHinzu(TFeiertage &feiertage, int saetze);

// What the law makes of a built-in day of a country in a year beyond its date rule: whether it
// is in force that year at all, and the units where it lapses that year.
struct TJahresGeltung
{
    bool Gilt = true;
    TOrgEinheiten Ausgenommen;
};
TJahresGeltung JahresGeltung(TStaat staat, TFeiertag feiertag, int jahr);

} // namespace opv
