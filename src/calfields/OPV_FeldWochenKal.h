#pragma once
// The week calendar field: the seven days (or half of them) of one calendar week, side by side or
// one below the other, each with date cells and a time area of plain rows and an optional time
// scale on which the day's appointments are drawn.
#include "calendar/TagRaster.h"
#include "calfields/OPV_FeldKalBasis.h"
#include "calfields/OPV_ZellInhalte.h"
#include "document/KalZellTeile.h"
#include "text/FontInfo.h"

#include <QString>

#include <array>
#include <cstdint>

namespace opv {

class TStrings;
class TWoKalPass;

// Stored as integers; a value no dialog offers paints nothing (kind) or is held to the offered
// range (the others), and is written back as read.
enum TWoKalType : int32_t { wktWocheHorz, wktWocheVert, wktHWocheHorz, wktHWocheVert };
enum TUZFormat : int32_t {
    uzfNurStN,
    uzfNurStK,
    uzfNurSt0N,
    uzfNurSt0K,
    uzfStMinN,
    uzfStMinK,
    uzfSt0MinN,
    uzfSt0MinK
};
enum TUZSchritte : int32_t { uzsHStunde, uzsStunde, uzs2Stunden, uzs3Stunden };
enum TWKVert2Spalten : int32_t { wvsMoDo_FrSo, wvsMoMi_DoSo, wvs3Zeilen };
enum TWKVertHalbeWo : int32_t { whwMoDo, whwMoMi, whwFrSo, whwDoSo, whw3Zeilen };

QString WoKalTypeCaption(TWoKalType Typ);

// The time scale as painted: first and last hour held to one day, the full and half step in
// minutes, the number of steps and the minute (from midnight) at which the time line ends.
struct TWoKalSkala
{
    int32_t Von = 8;
    int32_t Bis = 18;
    int32_t Voll = 60;
    int32_t Halb = 30;
    int32_t Schritte = 0;
    int32_t EndeMinute = 0;
};
TWoKalSkala WoKalSkala(int32_t Von, int32_t Bis, TUZSchritte Schritt);
// The hour and minute texts of a label (the minute text empty when the form shows none).
void WoKalUhrzeitTexte(int32_t Minute, TUZFormat Format, QString &Stunde, QString &Minuten);
bool WoKalKleineMinuten(TUZFormat Format);

// The week calendar's settings that are plain values, with the values of a new field; kept
// together so that copying a field cannot miss one.
struct TFeldWochenKalWerte
{
    TWoKalType FKalenderType = wktWocheHorz;
    int32_t FWochenOffset = 0;
    bool FKWPraefix = false;
    int32_t FAktWoche = 0;
    int32_t FAktJahr = 0;
    bool FSaSoZusammen = false;
    int32_t FSaSoDatOZeilen = 2;
    int32_t FSaSoDatUZeilen = 1;
    bool FZeigeDatOZeile = true;
    float FDatOAbstand = 0;
    bool FZeigeDatUZeile = false;
    float FDatUAbstand = 0;
    bool FWoHaelfte1 = true;
    bool FZweiSpalten = false;
    bool FSaSoIn2Zeilen = false;
    bool FSaSoHorizontal = false;
    bool FSaSoGleichHoch = true;
    TWKVert2Spalten FVert2Spalten = wvsMoDo_FrSo;
    bool FLeeresFeldOben = false;
    float FWoSpaAbstand = 0;
    bool FNurDatumsfeld = true;
    bool FDatLinksRechts = false;
    bool FDatLSpalte1 = true;
    bool FDatLSpalte2 = true;
    float FDatLAbstand = 0;
    bool FDatRSpalte1 = false;
    bool FDatRSpalte2 = false;
    float FDatRAbstand = 0;
    TWKVertHalbeWo FVertHalbeWo = whwMoDo;
    bool FOhneLeereZelle = false;
    bool FTagUhrzeiten = true;
    std::array<bool, 7> FTagUZZeigen {true, true, true, true, true, true, true};
    bool FTagUZBreite = true;
    float FTagUZFest = 100;
    float FTagUZRelativ = 5;
    TUZFormat FTagUZFormat = uzfStMinK;
    StringAlignment FTagUZHorzAusr = StringAlignmentNear;
    StringAlignment FTagUZVertAusr = StringAlignmentCenter;
    int32_t FTagUZVon = 8;
    int32_t FTagUZBis = 18;
    TUZSchritte FTagUZSchritt = uzsStunde;
    bool FTagZS2Zeiten = false;
    int32_t FTagZeilenOben = 0;
    int32_t FTagZeilenMitte = 5;
    int32_t FTagZeilenUnten = 0;
    int32_t FTagSpalten = 4;
    bool FTagHLNichtSa = false;
    bool FTagHLNichtSo = false;
    bool FTagHLLeerFeld = false;
    bool FTagVLNichtSa = false;
    bool FTagVLNichtSo = false;
    bool FTagVLLeerFeld = false;
    bool FETermineZeigen = false;
    bool FWTermineZeigen = true;
    bool FTermMarkDauer = true;
    bool FTermGTDrehen = true;
    bool FTermGTPfeile = true;
    bool FRaZeigen = true;
    ARGB FRaFarbe = 0xFF000000u;
    float FRaDicke = 2;
};

class TFeldWochenKal : public TFeldKalBasis, public TFeldWochenKalWerte
{
public:
    TFeldWochenKal(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    TFeldWochenKal(const TFeldWochenKal &Source,
                   TCopyKind Kind,
                   float OffsetX = 0,
                   float OffsetY = 0);
    ~TFeldWochenKal() override;

    QString GetTypeName() const override;
    void AdjustInnerRect(TGPRectF &Rect) const override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void UpdateUsedResources() override;
    // The week calendar names no fonts for printing.
    QStringList GetUsedFonts() const override { return {}; }

    void StandardWerte();
    // The current size of a date cell for the dialog's preview.
    void GetAktFeldGroesse(bool Oben, float &Breite, float &Hoehe) const;
    // The date of the day cell under a point, 0 where there is none.
    double GetCellDate(TGPPointF MousePos) const;
    bool ZeigeDatLSpalte(int32_t WoSpalte) const;
    bool ZeigeDatRSpalte(int32_t WoSpalte) const;
    bool GetTagUZZeigen(int32_t Index) const;
    void SetTagUZZeigen(int32_t Index, bool Value);
    static void FillWoKalTypeListe(TStrings &Liste);
    // The field's own values after the area's, in the form of the reading version; the reader
    // takes them in as it goes (_Read reads them into a scratch field first).
    void ReadWochenKalWerte(TReader &Reader);
    void WriteWochenKalWerte(TWriter &Writer) const;

    // The layout and painting of one pass into OutRect (relative to the field centre). Only a
    // pass that publishes writes its sizes and day cells into the field.
    void PaintKalender(TMyGraphics *Graphics, const TGPRectF &OutRect, bool Veroeffentlichen);

    TZeilenInfo FDatOZeile {150};
    TZellInhalte FDatOInhalte;
    TZeilenInfo FDatUZeile {100};
    TZellInhalte FDatUInhalte;
    TTrennlinie FWoSpaTrLinie;
    TSpaltenInfo FDatLSpalte {100};
    TZellInhalte FDatLInhalte;
    TSpaltenInfo FDatRSpalte {100};
    TZellInhalte FDatRInhalte;
    TTagGitterLinien FGitterLinien;
    TFontInfo FTagUZFontInfo;
    TLinienInfo FTagLinien {true};
    TWKVertLinien FTagSpaLinien;
    TFontInfo FETerminFont;
    TFontInfo FWTerminFont;

private:
    friend class TWoKalPass;
    void CopyWochenKalValues(const TFeldWochenKal &Source);
    void StandardDatumsZeilen();
    void StandardDatumsSpalten();
};

// Makes the week calendar known to the field collection under its tag.
void RegisterFeldWochenKal();

} // namespace opv
