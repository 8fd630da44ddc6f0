#pragma once
// The calendar document: the one layout the program has open, with its kind, sheet format, title
// and special page, page template and period.
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_KalenderStuff.h"
#include "document/LayoutBasis.h"
#include "document/LayoutKalenderFormate.h"
#include "document/LayoutKalenderZeitraum.h"
#include "document/LayoutSeite.h"
#include "document/LayoutVorlagen.h"

#include <QSize>

#include <memory>
#include <vector>

namespace opv {

class TColorScheme;
class TFelder;
class TLayoutFeiertage;
class TPreview;
class TTerminGruppe;

// What the document asks of the printer; the program's shared printer unless a test gives another.
class TKalenderDrucker
{
public:
    virtual ~TKalenderDrucker() = default;
    virtual bool BietetAn(TSheetSize Blatt) const = 0;
    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation Value) = 0;
    // Its paper and printable part as they are after the last orientation change.
    virtual TDruckerRaender Raender() const { return SharedDruckerRaender(); }
};

class TLayoutKalender : public TLayoutBasis, public TSeitenAufteilung
{
public:
    TLayoutKalender(TPreview *Preview,
                    TKalenderFormat Format,
                    std::shared_ptr<TKalenderDrucker> Drucker = {});
    ~TLayoutKalender() override;

    // The layout base
    std::unique_ptr<TLayoutBasis> Clone() const override;
    TLayoutBereich *
    GetBereich(TBlattArt BlattArt, int32_t SeitenIndex, TBereichTyp Typ) const override;
    using TLayoutBasis::GetBereich;
    TLayoutBereich *GetBereichAlt(int32_t Index) const override;
    void SetDefault() override;
    void SetSelBlattFormat(TSheetSize Value) override;
    void Reset() override;
    TDruckerRaender DruckerRaender() const override { return FDrucker->Raender(); }
    // The printer the document asks for its sheet; a document read beside it shares it.
    const std::shared_ptr<TKalenderDrucker> &Drucker() const { return FDrucker; }

    // The split of the calendar pages
    bool BuchKalender() const override { return FZeitraum.FKalenderArt == kaBuchKalender; }
    float ProzHoehe1() const override { return FProzHoehe1; }
    // A share outside 0 to 1 is taken as its nearest end.
    void SetProzHoehe1(float Value);

    void SetFormat(TKalenderFormat Format, float NeuProzHoehe1);
    void SetFormat(TKalenderFormat Format, float NeuProzHoehe1, float Hoehe, float Breite);
    void SetSize(float Hoehe, float Breite);
    TKalenderFormat KalenderFormat() const { return FKalenderFormat; }
    TSheetSize KalenderFormatZuBlattFormat() const;
    float SeitenProBlatt() const;
    float BlaetterProSeite() const { return 1.0f / SeitenProBlatt(); }
    TPrinterOrientation GetPageOrientation() const;
    TPrinterOrientation GetKalSeitenOrientation() const;

    bool BeidseitigerDruck() const;
    bool HatTitelseite() const { return FZeitraum.HatTitelseite(); }
    bool HatSonderseite() const { return FZeitraum.HatSonderseite(); }
    TSeitenTabs CreateTabs() const;

    // Pages
    void CreateSeiten();
    void SetAktLayout(TLayoutVorlage *Vorlage);
    // Switches the template and adapts the pages; the fields of dropped pages are deleted, or
    // kept on the special page.
    void ChangeAktLayout(TLayoutVorlage *Vorlage, bool DelUnused);
    TLayoutVorlage *AktLayout() const { return FAktLayout; }
    TKalenderSeite *GetKalenderSeite(int32_t Index) const;
    // -2 and -4 the title page, -3 the special page; an index without a page gives page 0.
    TKalenderSeite *GetSeiteVonIndex(int32_t Index) const;
    int32_t GetSeitenIndex(int32_t Monat, int32_t Jahr) const;
    TKalenderSeite *GetSeiteVonMonat(int32_t Monat, int32_t Jahr) const;
    // Page 1 for even pages of the odd-and-even template, else page 0.
    TKalenderSeite *GetSeite(bool GeradeSeite) const;
    using TLayoutBasis::GetSeite;
    // Steps month and year by one page of the same design, backwards when asked.
    void OffsetAktDatum(int32_t &Monat, int32_t &Jahr, bool Rueckwaerts) const;
    // Moves the month by the distance of two page designs (month-based calendars only); true
    // when it moved.
    bool OffsetAktDatum(int32_t AktIndex, int32_t NeuIndex, int32_t &Jahr, int32_t &Monat) const;
    TKalenderSeite *Titelseite() const { return FTitelseite.get(); }
    TKalenderSeite *Sonderseite() const { return FSonderseite.get(); }
    TGPRectF GetKomplett() const;
    void UpdateBereichGroessen();
    // "Alle Angaben auch auf die anderen Seiten übertragen.": the page's fill, font, font choice,
    // rectangles and area split, or the area's fill, font, margins and flags on the area of the
    // same type, go to every other calendar page, the title page and the special page.
    void CopyToAllPages(const TKalenderSeite &Seite);
    void CopyToAllPages(const TLayoutBereich &Bereich);

    // Print aids of the page view over calendar page 0, and the printable parts of the sheet.
    void PaintHeftung(TMyGraphics *Graphics) const;
    void PaintTrenner(TMyGraphics *Graphics) const;
    // Rebuilds the outline of the printable parts for the present printer; a sheet printed in
    // parts turns the printer as those parts need.
    void GetDruckbereich();
    // Pixel sizes of page pictures for exports.
    QSize GetBmpLargeSize() const;
    QSize GetBmpSmallSize() const;
    QSize GetBmpPrintSize() const;

    TLayoutFeiertage &Feiertage() const { return *FFeiertage; }
    // The festivals, recurring appointments (with their continuations) and cyclic appointments
    // of the document's appointment group computed for its start year and the two following
    // years; the recurring and cyclic ones skip the holidays of the first holiday selection's
    // country, and of its regional unit when the selection is limited to one. Computed days
    // stay until the group, the years or the selection change, so that calling it before every
    // painting costs nothing.
    void BerechneTermine() const;
    TColorScheme &FarbSchema() const { return *FFarbSchema; }
    // One language (German) in the first slot, one row, the given separator.
    static void InitSprachenInfo(TSprachenInfo &Info, const QString &Trenner);

    // The document's record in a layout file and a print package (LayoutKalender_Stream.cpp).
    // Reading goes into a document of its own that this one takes over only when the record was
    // read whole; on any failure this document is a new one again, the result false and the
    // German message in LeseFehler. The versions are those the file frame set for the stream.
    bool _Read(TReader &Reader);
    bool _ReadPrint(TReader &Reader);
    void _Write(TWriter &Writer) const;
    void _WritePrint(TWriter &Writer) const { _Write(Writer); }
    QString LeseFehler() const { return FLeseFehler; }
    // The whole document of a layout file after its frame: the record, the fields and (file
    // version 28 on) the layers of every page. A failure leaves a new document and no fields.
    bool ReadDokument(TReader &Reader, TFelder &Felder);
    void WriteDokument(TWriter &Writer, const TFelder &Felder) const;
    // The layer lists of the calendar pages, then of the title page and of the special page.
    void ReadLayer(TReader &Reader);
    void WriteLayer(TWriter &Writer) const;
    // Makes this document a new one (as the main window makes it at start).
    void Neu();
    // The period settings and the values derived from them.
    TKalenderZeitraum &Zeitraum() { return FZeitraum; }
    const TKalenderZeitraum &Zeitraum() const { return FZeitraum; }

    TPreview *FPreview;
    TKalenderFormat FKalenderFormat = kfUnbekannt;
    TLayoutVorlage *FSelLayout = nullptr;
    TTerminGruppe *FTerminGruppe = nullptr; // borrowed from the program's groups
    bool FSchulferien = true;
    TOrgEinheit FBundesland = DE_NW; // one of the sixteen German states
    TSprachenInfo TagSprachen;
    TSprachenInfo MonSprachen;

private:
    TBlattAngebot Angebot() const;
    // The calendar pages, then the title page and the special page.
    std::vector<TKalenderSeite *> AlleSeiten() const;

    // The record's parts, read into a document no one else sees yet.
    void ReadLayout(TReader &Reader);
    void WriteLayout(TWriter &Writer) const;
    void ReadAltesDokument(TReader &Reader);
    void ReadBasisLayout(TReader &Reader);
    void WriteBasisLayout(TWriter &Writer) const;
    void ReadBasisV12(TReader &Reader);
    void ReadBlattArten(TReader &Reader);
    void WriteBlattArten(TWriter &Writer) const;
    // Takes over every stored value of the other document: its calendar pages (pages this
    // document has already are kept, with their layers) or, for a document about to be read,
    // which makes its calendar pages anew, only the title and special page.
    void Uebernehmen(const TLayoutKalender &Quelle, bool MitKalenderSeiten = true);

    std::shared_ptr<TKalenderDrucker> FDrucker;
    TLayoutVorlage *FAktLayout = nullptr;
    std::unique_ptr<TKalenderSeite> FTitelseite;
    std::unique_ptr<TKalenderSeite> FSonderseite;
    std::unique_ptr<TLayoutFeiertage> FFeiertage;
    std::unique_ptr<TColorScheme> FFarbSchema;
    TKalenderZeitraum FZeitraum;
    QString FLeseFehler;
    float FProzHoehe1 = 1.0f;
};

} // namespace opv
