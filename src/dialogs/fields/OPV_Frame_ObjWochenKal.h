#pragma once
// The week calendar's main frame: the display kind, the shift of the shown week, the date rows
// (days side by side) or date columns (days one below the other), the arrangement of the days,
// the week columns and the standard values. Every edit goes straight into the field, then
// OnInfosChanged; OnKalTypeChanged and OnUpdateTabs tell the host to redo its kind and tab steps.
#include "dialogs/fields/WoKalFrame.h"

#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace opv {

class TDataComboBox;
class TFloatInput;
class TImgButton;
class TIntInput;
class TMultilineCheckBox;
class TOrvGroupBox;
class TOrvPanel;

// The seven days shown for a week: from the Monday of ISO week Woche of Jahr (week 1 of the next
// year when Jahr has no such week), moved by Offset weeks, as "dd.MM.yyyy - dd.MM.yyyy".
QString WoKalWochenText(int32_t Woche, int32_t Jahr, int32_t Offset);

// The controls of one separator line.
struct TWoKalTrennlinie
{
    TOrvCheckPanel *Panel = nullptr;
    TMyCheckBox *CBDicke = nullptr;
    TFloatInput *FIDicke = nullptr;
    QLabel *LbMm = nullptr;
    TMyCheckBox *CBFarbe = nullptr;
    TOrvColorBox *CoBFarbe = nullptr;
};

// The controls of the upper or lower date row.
struct TWoKalDatumsZeile
{
    TOrvCheckPanel *CPAnzeigen = nullptr;
    QLabel *LbAbstand = nullptr;
    TFloatInput *FIAbstand = nullptr;
    TWoKalTrennlinie Trennlinie;
    TOrvGroupBox *GBHoehe = nullptr;
    TOrvPanel *PnNormal = nullptr;
    TMyRadioButton *RBRelativ = nullptr;
    TIntInput *IIRelativ = nullptr;
    TMyRadioButton *RBFest = nullptr;
    TFloatInput *FIFest = nullptr;
    TOrvPanel *PnSaSo = nullptr;
    TIntInput *IISaSoHoehe = nullptr;
};

// The controls of the left or right date column.
struct TWoKalDatumsSpalte
{
    TOrvGroupBox *GB = nullptr;
    TMyCheckBox *CBWoSpa1 = nullptr;
    TMyCheckBox *CBWoSpa2 = nullptr;
    QLabel *LbAnzeigen = nullptr;
    TOrvPanel *Pn = nullptr;
    TFloatInput *FIAbstand = nullptr;
    TOrvGroupBox *GBBreite = nullptr;
    TMyRadioButton *RBRelativ = nullptr;
    TIntInput *IIRelativ = nullptr;
    TMyRadioButton *RBFest = nullptr;
    TFloatInput *FIFest = nullptr;
    TWoKalTrennlinie Trennlinie;
};

class TFraObjWochenKal : public TWoKalFrame
{
public:
    explicit TFraObjWochenKal(QWidget *Parent = nullptr);

    // The week of the page in work, for the shifted-week text; unless set, the week that the
    // shown page's calendar fields show.
    void SetSeitenWoche(int32_t Woche, int32_t Jahr);
    // In the dialog the frame asks for the height of the page its kind shows; the docked panel,
    // which sizes its group once, keeps room for the taller page.
    void SetGroesseNachSeite(bool Value);

    TDataComboBox *CBDarstArt = nullptr;
    TIntInput *IIOffset = nullptr;
    QLabel *TxtEntspricht = nullptr;
    TImgButton *BtnStandard = nullptr;
    QStackedWidget *PCSeiten = nullptr;
    QWidget *TSHorz = nullptr;
    QWidget *TSVert = nullptr;

    // Days side by side.
    TMyCheckBox *CBWHSaSoSpalte = nullptr;
    TMyRadioButton *RBWoHaelfte1 = nullptr;
    TMyRadioButton *RBWoHaelfte2 = nullptr;
    TWoKalDatumsZeile DFO;
    TWoKalDatumsZeile DFU;

    // Days one below the other.
    TOrvPanel *PnWVDatTagSpa = nullptr;
    TMyRadioButton *RBWVLinksRechts = nullptr;
    TMyRadioButton *RBWVAussenInnen = nullptr;
    TOrvGroupBox *GBWVAnordnung = nullptr;
    TMyRadioButton *RBWVTageVertikal = nullptr;
    TOrvPanel *PnWVTageVertikal = nullptr;
    TMyRadioButton *RBWVSaSoZeilen2 = nullptr;
    TMyRadioButton *RBWVSaSoZeile1 = nullptr;
    TMyRadioButton *RBWVTage2Spalten = nullptr;
    TOrvPanel *PnWVTage2Spalten = nullptr;
    std::array<TMyRadioButton *, 3> RBWV2Spalten {};
    TOrvGroupBox *GBWVHalbeWo = nullptr;
    std::array<TMyRadioButton *, 5> RBWVHalbeWo {};
    TMyCheckBox *CBOhneLeereZelle = nullptr;
    QWidget *PnWVSaSoLeer = nullptr;
    TOrvGroupBox *GBWVSaSo = nullptr;
    TMyRadioButton *RBWVSaSoVert = nullptr;
    TMyRadioButton *RBWVSaSoHorz = nullptr;
    TOrvGroupBox *GBWVLeeresFeld = nullptr;
    TMyRadioButton *RBWVLeerOben = nullptr;
    TMyRadioButton *RBWVLeerUnten = nullptr;
    TMyRadioButton *RBWVDatTagSpa = nullptr;
    TMyRadioButton *RBWVNurDatFeld = nullptr;
    TMultilineCheckBox *CBSaSoGleichHoch = nullptr;
    TOrvGroupBox *GBWoSpalten = nullptr;
    TFloatInput *FIWoSpaAbstand = nullptr;
    TWoKalTrennlinie WoSpaTrennlinie;
    TWoKalDatumsSpalte DatL;
    TWoKalDatumsSpalte DatR;

    TNotifyEvent OnKalTypeChanged;
    TNotifyEvent OnUpdateTabs;

protected:
    void Regeln() override;
    void NachLaden() override;

private:
    void BaueKopf(QVBoxLayout *Spalte);
    void BaueHorz();
    void BaueVert();
    TWoKalDatumsZeile BaueZeile(QWidget *Parent, bool Oben);
    TWoKalDatumsSpalte BaueSpalte(QWidget *Parent, bool Links);
    TWoKalTrennlinie BaueTrennlinie(QWidget *Parent,
                                    const std::array<const char *, 5> &Namen,
                                    const QString &Caption,
                                    std::function<class TTrennlinie &(TFeldWochenKal &)> Linie);
    void TrennlinieRegel(const TWoKalTrennlinie &Linie, bool Besitzer);
    void ZeilenRegel(const TWoKalDatumsZeile &Zeile, int32_t Typ, bool SaSo);
    void SpaltenRegel(const TWoKalDatumsSpalte &Spalte, bool Gruppe, bool Gezeigt);
    // The kind rules: OnKalTypeChanged, then the enabling rules.
    void KindRegeln();
    void SeitenWechsel();
    void UpdateTabs();
    void UpdateEntspricht();
    int32_t Typ() const;

    int32_t FSeitenWoche = 0;
    int32_t FSeitenJahr = 0;
    bool FGroesseNachSeite = false;
};

} // namespace opv
