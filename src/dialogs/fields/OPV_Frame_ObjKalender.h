#pragma once
// The calendar grid field's main frame: the display kind, the month offset, the colour scheme,
// the standard values, and one settings sheet per kind (the month and multi-month kinds, the
// year overview design, the family planner and the month and resource planners). The calendar
// field dialog and the docked panel each make one and load it for every field they show.
#include "base/Basics.h"
#include "gdiplus/GPEnums.h"
#include "props/FrameEingaben.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTimer;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TFeldKalender;
class TFillInfo;
class TFontInfo;
class TFuellVorschau;
class TZellFuellung;
struct TFeldKalenderWerte;
class TFloatInput;
class TInfoLabel;
class TIntInput;
class TImgButton;
class TImgSpeedBtn;
class TMultilineCheckBox;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;

// The number of family planner columns or planner rows changed.
using TOnKalPlaAnzahl = std::function<void(QObject *Sender, int32_t Count)>;

// The month the offset shows, as "Name Jahr", for the current month and year given.
QString KalenderEntsprichtText(int32_t Monat, int32_t Jahr, int32_t Offset);

class TFraObjKalender : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjKalender(QWidget *Parent = nullptr);
    ~TFraObjKalender() override;

    // The field stays the owner's; nullptr unbinds. A report of typed text still pending is
    // delivered first: it belongs to the field it was typed for.
    void SetInfos(TFeldKalender *Feld);
    TFeldKalender *Feld() const { return FFeld; }
    // A pending report of typed text is raised now.
    void CommitText();
    // The planner's column or row count changed in the columns or rows frame: the input shows
    // it; nothing is written.
    void ZeigeSpalten(int32_t Anzahl);
    void ZeigeZeilen(int32_t Anzahl);
    // True while a hidden frame waits to load its field until it is shown.
    bool MustUpdate() const { return FMustUpdate; }
    // The help topic of the sheet shown.
    int32_t HelpContext() const;
    // The sheet of the shown kind (its object name).
    QWidget *AktSheet() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *Event) override;

public:
    // --- always visible ---
    TDataComboBox *CBDarstArt = nullptr;
    TOrvPanel *PNOffset = nullptr;
    TIntInput *IIOffset = nullptr;
    TInfoLabel *TxtEntspricht = nullptr;
    TImgButton *BtnStandard = nullptr;
    TMultilineCheckBox *CBFarbschema = nullptr;
    QStackedWidget *PCKalInfos = nullptr;

    // --- the sheets ---
    QWidget *TSMBlock1 = nullptr;
    QWidget *TSMBlock2 = nullptr;
    QWidget *TSMSpZe1 = nullptr;
    QWidget *TSMSpalte2 = nullptr;
    QWidget *TSMZeile2 = nullptr;
    QWidget *TSLeer = nullptr;
    QWidget *TSMonate = nullptr;
    QWidget *TSHMonat = nullptr;
    QWidget *TSFamPlaner = nullptr;
    QWidget *TSKalPlaner = nullptr;
    QWidget *TSDesign = nullptr;

    // Month block, weekdays in columns.
    QRadioButton *RBMBlock1Zeilen5 = nullptr;
    TOrvPanel *PnMBlock1Zeilen5 = nullptr;
    QRadioButton *RBMBlock1AutoAnfang = nullptr;
    QRadioButton *RBMBlock1AutoEnde = nullptr;
    QRadioButton *RBMBlock1ImmerAnfang = nullptr;
    QRadioButton *RBMBlock1ImmerEnde = nullptr;
    QRadioButton *RBMBlock1Zeilen6 = nullptr;
    TMultilineCheckBox *CBMBlock1DynZeilenHoehe = nullptr;
    // Month block, weekdays in rows.
    QRadioButton *RBMB2SpaNotwendig = nullptr;
    QRadioButton *RBMB2SpaFuenf = nullptr;
    QRadioButton *RBMB2SpaSechs = nullptr;
    QRadioButton *RBMBlock2NurMonat = nullptr;
    QRadioButton *RBMBlock2Alles = nullptr;
    TOrvPanel *PnMBlock2Alles = nullptr;
    TOrvColorBox *CoBFremdFarbe = nullptr;
    // One column or one row.
    TMultilineCheckBox *CBImmer31 = nullptr;
    TMultilineCheckBox *CBDynGroesse = nullptr;
    // Two columns.
    QRadioButton *RBMSp2Immer16 = nullptr;
    QRadioButton *RBMSp2Mind15 = nullptr;
    QRadioButton *RBMSp2Ausgl = nullptr;
    TOrvPanel *PnMSp2Variabel = nullptr;
    TMultilineCheckBox *CBMSp2KastenFest = nullptr;
    TMultilineCheckBox *CBMSp2ZeilenFest = nullptr;
    // Two rows.
    QRadioButton *RBM2ZLinks = nullptr;
    QRadioButton *RBM2ZMitte = nullptr;
    QRadioButton *RBM2ZRechts = nullptr;
    // Several months.
    TIntInput *IIMonate = nullptr;
    QStackedWidget *PCMonate = nullptr;
    QCheckBox *CBFMH2Immer37 = nullptr;
    QCheckBox *CBFMV2Immer37 = nullptr;
    TIntInput *IIMB1SpaAnzahl = nullptr;
    TDataComboBox *CBMB1SpaBreite = nullptr;
    TOrvCheckPanel *CPMB1KalWochen = nullptr;
    QLineEdit *EdtMB1KWText = nullptr;
    TFloatInput *FIMB1KWAbstOben = nullptr;
    TFloatInput *FIMB1KWAbstUnten = nullptr;
    TOrvGroupBox *GBMB1KWBreite = nullptr;
    QRadioButton *RBMB1KWGleich = nullptr;
    QRadioButton *RBMB1KWRelativ = nullptr;
    TIntInput *IIMB1KWRelativ = nullptr;
    QRadioButton *RBMB1KWFest = nullptr;
    TFloatInput *FIMB1KWFest = nullptr;
    TOrvCheckPanel *CPMB1KWTrennlinie = nullptr;
    QCheckBox *CBMB1KWTLVwDicke = nullptr;
    TFloatInput *FIMB1KWTLDicke = nullptr;
    QCheckBox *CBMB1KWTLVwFarbe = nullptr;
    TOrvColorBox *CBMB1KWTLFarbe = nullptr;
    TMultilineCheckBox *CBMB1KWTLKurz = nullptr;
    QTimer *TimerKWText = nullptr;
    // Half month.
    QRadioButton *RBHMHorizontal = nullptr;
    QRadioButton *RBHMVertikal = nullptr;
    QRadioButton *RBHMHaelfte1 = nullptr;
    TOrvPanel *PnHMHaelfte1 = nullptr;
    QCheckBox *CBHMFeb14 = nullptr;
    TMultilineCheckBox *CBHMBis16 = nullptr;
    QRadioButton *RBHMHaelfte2 = nullptr;
    TOrvPanel *PNHMHaelfte2 = nullptr;
    QCheckBox *CBHMFeb15 = nullptr;
    TMultilineCheckBox *CBHMAb17 = nullptr;
    QCheckBox *CBHMImmer16 = nullptr;
    QCheckBox *CBHMDrehen = nullptr;

    // Family planner.
    TIntInput *IIFPSpalten = nullptr;
    TIntInput *IIFPMonate = nullptr;
    TOrvGroupBox *GBFPMonGroesse = nullptr;
    QRadioButton *RBFPMonNein = nullptr;
    QRadioButton *RBFPMonZeile = nullptr;
    QRadioButton *RBFPMonSpalte = nullptr;
    QRadioButton *RBFPMonGleich = nullptr;
    QRadioButton *RBFPMonRelativ = nullptr;
    QRadioButton *RBFPMonFest = nullptr;
    TOrvCheckPanel *CPFPMonFuellen = nullptr;
    TOrvCheckPanel *CPFPJahrAnzeigen = nullptr;

    // Month and resource planners.
    TIntInput *IIKPZeilen = nullptr;
    TIntInput *IIKPMonate = nullptr;
    TOrvGroupBox *GPKPMonAnordnung = nullptr;
    QRadioButton *RBKPMonateHorz = nullptr;
    QRadioButton *RBKPMonateVert = nullptr;
    TOrvGroupBox *GBKPHTrennlinie = nullptr;
    TOrvGroupBox *GBKPVTrennlinie = nullptr;
    QCheckBox *CBKPZeigeKuerzel = nullptr;
    TOrvCheckPanel *CPKPZeigeMonat = nullptr;
    TOrvGroupBox *GBKPMonHoehe = nullptr;
    QRadioButton *RBKPMonFest = nullptr;
    TFloatInput *FIKPMonFest = nullptr;

    // Year overview design.
    TDataComboBox *CBDesignart = nullptr;
    TOrvPanel *PnFillRund = nullptr;
    QRadioButton *RBFillQuadrat = nullptr;
    QRadioButton *RBFillRund = nullptr;
    TDataComboBox *CBJahrPos4x4 = nullptr;
    TDataComboBox *CBJahrPos5x5 = nullptr;
    QCheckBox *CBJahrInUhr = nullptr;
    TOrvGroupBox *GBJahreszahl = nullptr;
    QRadioButton *RBJahrSizeRel = nullptr;
    QRadioButton *RBJahrSizeFest = nullptr;
    TIntInput *IIJahrSizeProz = nullptr;
    TFloatInput *FIJahrSizeFest = nullptr;
    TOrvGroupBox *GB5x5JahrFont = nullptr;
    TImgSpeedBtn *Btn5x5JahrFont = nullptr;
    TOrvCheckPanel *GBFillEmpty = nullptr;
    QCheckBox *CB5x5EmptyRund = nullptr;
    TOrvPanel *PnStreifen6u6 = nullptr;
    QRadioButton *RB6u6Horizontal = nullptr;
    QRadioButton *RB6u6Vertikal = nullptr;
    TOrvPanel *Pn6u6Reihenfolge = nullptr;
    QRadioButton *RB6u6SpaltenZeilen = nullptr;
    QRadioButton *RB6u6ZeilenSpalten = nullptr;
    TOrvGroupBox *GBAussenAbst = nullptr;
    TOrvGroupBox *GBMonBlkAbst = nullptr;
    TOrvGroupBox *GBInnenAbst = nullptr;
    // The ten stacked groups of the design sheet, in table order.
    std::vector<QWidget *> FDesignPanels;

    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnChanged;
    TNotifyEvent OnKalTypeChanged;
    TNotifyEvent OnStandard;
    TOnKalPlaAnzahl OnSpalten;
    TOnKalPlaAnzahl OnZeilen;

private:
    void CreateControls();
    void CreateShell();
    void CreateMBlock1();
    void CreateMBlock2();
    void CreateMSpZe1();
    void CreateMSpalte2();
    void CreateMZeile2();
    void CreateMonate();
    void CreateHMonat();
    void CreateFamPlaner();
    void CreateKalPlaner();
    void CreateDesign();

    void LoadMonatsArten();
    void LoadDesign();
    // Each loader of a sheet that holds enabling rules registers them here, so that loading runs
    // them even though setting a button from code clicks nothing.
    void ApplyEnabling();

    void UpdateKalInfoPage();
    void ShowEntspricht();
    void UpdateMSp2();
    void UpdateMB1KWHoehe();
    void UpdateMB1KWTrennlinie();
    void UpdateKPAnordnung();
    void UpdateFPMonatsnamen();
    void UpdateDesignPanels();
    void ArrangeDesignPanels();
    void DoChanged();
    void KWTextTimer();

    // A group of three radios "gleich / relativ / fest" with its two inputs: kind, percent
    // number and length in tenths of a millimetre, read and written through the accessors.
    TOrvGroupBox *MakeGroesse(QWidget *Parent,
                              const char *Name,
                              const QString &Titel,
                              const std::array<const char *, 5> &Namen,
                              const std::array<QString, 3> &Captions,
                              int32_t Y,
                              std::function<int32_t()> GetArt,
                              std::function<void(int32_t)> SetArt,
                              std::function<float &()> Relativ,
                              std::function<float &()> Fest);
    // A separator group: "Liniendicke:" with its input and "mm", "Linienfarbe:" with its box.
    TOrvGroupBox *MakeTrennlinie(QWidget *Parent,
                                 const char *Name,
                                 const QString &Titel,
                                 const QString &Praefix,
                                 int32_t Y,
                                 std::function<bool &()> VwDicke,
                                 std::function<float &()> Dicke,
                                 std::function<bool &()> VwFarbe,
                                 std::function<ARGB &()> Farbe);
    // A check panel "Füllen:" or the like that switches a fill on and off; its preview and
    // button sit inside it, named after Suffix.
    void BindFill(TOrvCheckPanel *Panel, const QString &Suffix, std::function<TFillInfo &()> Fill);
    // The preview of a fill with the button that opens the fill editor on it (Pn, PB and Btn
    // followed by Suffix); an accepted editor is a change of the field.
    TFuellVorschau *MakeFuellVorschau(QWidget *Parent,
                                      const QString &Suffix,
                                      const QRect &Rect,
                                      std::function<TFillInfo &()> Fill);
    // A tick that switches a fill on and off, followed by the fill's preview and button, which
    // the tick enables. Aussen, when given, must allow them too.
    QCheckBox *MakeFuellTick(QWidget *Parent,
                             const QString &Name,
                             const QString &Caption,
                             const QRect &Tick,
                             const QString &Suffix,
                             const QRect &Box,
                             std::function<TFillInfo &()> Fill,
                             std::function<bool()> Aussen = {});
    // The font dialog on the 5 x 5 year's font.
    void Edit5x5JahrFont();
    // A distance of the design sheet: "relativ:" with a percentage stored as a fraction, "fest:"
    // with a length.
    TOrvGroupBox *MakeAbstand(QWidget *Parent,
                              const char *Name,
                              const QString &Titel,
                              const QString &Bezug,
                              const std::array<const char *, 4> &Namen,
                              bool TFeldKalenderWerte::*Rel,
                              float TFeldKalenderWerte::*Fest,
                              float TFeldKalenderWerte::*Proz);
    // Puts a head font group ("Schrift:") at the top of Gruppe and moves what follows down.
    void EinschubSchrift(QWidget *Inhalt,
                         QWidget *Gruppe,
                         const QString &Prefix,
                         std::function<TFontInfo &()> Font);
    // "Schrift:" and "Schnitt:" of a year font at Y: a new family keeps the chosen style where it
    // offers it, else takes its first style.
    void MakeJahrSchrift(QWidget *Parent,
                         const char *NameBox,
                         const char *StyleBox,
                         int32_t Y,
                         std::function<QString()> GetName,
                         std::function<void(const QString &)> SetName,
                         std::function<int32_t()> GetBits,
                         std::function<void(int32_t)> SetBits);
    // The row or column fills inside the check panel Cp: "... wie Tagesfeld", "... mit dieser
    // Füllung:", "... wie angegeben:" with the four day kinds.
    void MakeZellFuellung(QWidget *Inhalt,
                          TOrvCheckPanel *Cp,
                          const QString &Prefix,
                          std::function<bool &()> Fuellen,
                          std::function<TZellFuellung &()> Fuellung);
    // "Horizontal:" and "Vertikal:" of a head's text, appended at the bottom of Gruppe; what
    // follows the group in Inhalt moves down.
    void MakeAusrichtung(QWidget *Inhalt,
                         QWidget *Gruppe,
                         const QString &Prefix,
                         std::function<StringAlignment &()> Horz,
                         std::function<StringAlignment &()> Vert);
    void BindCheck(QCheckBox *Box, std::function<bool &()> Wert, std::function<void()> Danach = {});

    // The input writes when it holds a new value within its range; loading writes nothing.
    bool Nimmt(const TIntInput &Input);
    bool Nimmt(const TFloatInput &Input);

    void Laden();

    TFeldKalender *FFeld = nullptr;
    bool FUpdating = false;
    bool FMustUpdate = false;
    TEingabeWerte FEingaben;
    // Loaders of the size groups and separator groups (their radios and inputs).
    std::vector<std::function<void()>> FLader;
    std::vector<std::function<void()>> FEnabler;
    std::vector<TFuellVorschau *> FVorschauen;
    // The loaders of the 5 x 5 year's font group, run again after the font dialog.
    std::vector<std::function<void()>> F5x5FontLader;
};

} // namespace opv
