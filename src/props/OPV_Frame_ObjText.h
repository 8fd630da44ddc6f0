#pragma once
// The frame that decides what a calendar text field shows: a fixed text, one of the variable
// contents computed from the calendar data, or one text per month. It writes every edit straight
// into the field and raises OnTextChanged; the owner records the undo entry and repaints.
#include "base/Basics.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QHideEvent;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TFeldText;
class TFloatInput;
class TFraSchrift;
class TFraTextInfos;
class TIntInput;
class TOrvCheckPanel;
class TOrvColorBox;
class TPreview;
class TPromptMemo;

// Shows the month Monat (1 to 12) in the main window; the main window sets it at start. Without
// one the program-wide current month is set.
void SetObjTextAktMonatHook(std::function<void(int32_t Monat)> Hook);
// The main window's month shown through the hook above.
void ObjTextZeigeMonat(int32_t Monat);

// The selected month row for a current month (1 to 12) and a month offset of any size: the
// shown month brought into 1 to 12 by floor division, minus one.
int32_t ObjTextShowIndex(int32_t AktMonat, int32_t MonOffset);
// The month (1 to 12) the page shows for row Zeile (0 to 11) under a month offset of any size.
int32_t ObjTextZeilenMonat(int32_t Zeile, int32_t MonOffset);

class TFraObjText : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjText(QWidget *Parent = nullptr);
    ~TFraObjText() override;

    // Loads Feld (nullptr unbinds); the other three stay the owner's. A pending typed-text
    // announcement for the previous field is made first.
    void SetInfos(TFeldText *Feld,
                  TFraSchrift *FraSchrift,
                  TPreview *Preview,
                  TFraTextInfos *FraTextInfos);
    // A pending announcement of typed text is made now: before the owner shows another field,
    // closes or hides the frame.
    void CommitText();
    TFeldText *Feld() const { return FFeld; }
    int32_t ShowIndex() const { return FShowIndex; }
    int32_t AktJahr() const { return FAktJahr; }
    int32_t AktMonat() const { return FAktMonat; }
    int32_t AktWoche() const { return FAktWoche; }

    QSize sizeHint() const override;

    TNotifyEvent OnTextChanged;
    // Assigned by owners; the frame never raises them.
    TNotifyEvent OnInputChanged;
    TNotifyEvent OnHelpContext;

    // Pages "Festgelegter Text", "Variabler Text", "Monatstexte".
    QTabWidget *PCText = nullptr;
    QWidget *TSFixText = nullptr;
    QWidget *TSVarText = nullptr;
    QWidget *TSMonText = nullptr;

    // Fixed text.
    TPromptMemo *MmFixText = nullptr;
    QCheckBox *CBFarbschema = nullptr;

    // Offsets.
    QWidget *PnMonOffset = nullptr;
    TIntInput *IIMonOffset = nullptr;
    QLabel *LblMonOffset = nullptr;
    TIntInput *IIWoOffset = nullptr;
    QLabel *LblWoOffset = nullptr;

    // Variable text: content list and its inner pages.
    TDataComboBox *CBVarInhalt = nullptr;
    QStackedWidget *PCVarTextInhalt = nullptr;

    // Month and year.
    QCheckBox *CBMonat = nullptr;
    QCheckBox *CBJahr = nullptr;
    QWidget *PnMonat = nullptr;
    QWidget *PnJahr = nullptr;
    QComboBox *CBMonatFormat = nullptr;
    QComboBox *CBMonatName = nullptr;
    QCheckBox *CBMonatGrossBst = nullptr;
    QCheckBox *CBJahrRoem = nullptr;
    QCheckBox *CBJahrNeueZeile = nullptr;

    // Holidays.
    TIntInput *IIFeierAnzahl = nullptr;
    QRadioButton *RBFeierWochen = nullptr;
    QRadioButton *RBFeierMonate = nullptr;
    QCheckBox *CBFeierTage = nullptr;
    QCheckBox *CBSonderTage = nullptr;
    QCheckBox *CBFestTage = nullptr;
    QCheckBox *CBZeigeOrgEinh = nullptr;
    QCheckBox *CBFeierZusammen = nullptr;
    QCheckBox *CBFeierZeile = nullptr;
    QLineEdit *EdtFeierTrenner = nullptr;
    QToolButton *BtnFeierTrennerSZ = nullptr;

    // "Ausgabeformat der Daten:", moved onto the page of the list kinds.
    QWidget *GBAusgabeformat = nullptr;
    QRadioButton *RBDatumNurTag = nullptr;
    QRadioButton *RBDatumAuchMonat = nullptr;
    QCheckBox *CBDatumVornullen = nullptr;

    // School holidays.
    TIntInput *IIFerienAnzahl = nullptr;
    QRadioButton *RBFerienMonate = nullptr;
    QRadioButton *RBFerienWochen = nullptr;
    QCheckBox *CBFerienMark = nullptr;
    QCheckBox *CBFerienZeit = nullptr;

    // Zodiac.
    TIntInput *IISZAnzahl = nullptr;
    QCheckBox *CBSZSymbol = nullptr;
    QCheckBox *CBSZBezeichnung = nullptr;
    QCheckBox *CBSZZeitraum = nullptr;
    QCheckBox *CBSZMarkierung = nullptr;
    QCheckBox *CBSZTrenner = nullptr;

    // Appointments.
    TIntInput *IITermAnzahl = nullptr;
    QRadioButton *RBTermMonate = nullptr;
    QRadioButton *RBTermWochen = nullptr;
    QCheckBox *CBTermETermine = nullptr;
    QCheckBox *CBTermWTermine = nullptr;
    QCheckBox *CBTermWTEinzeln = nullptr;
    QCheckBox *CBTermWTNeueZ = nullptr;

    // Calendar week.
    QComboBox *CBKWoFormat = nullptr;
    QLineEdit *EdtKWoText = nullptr;
    QCheckBox *CBKWoTextVorKW = nullptr;

    // Text with placeholders.
    TPromptMemo *MmVarText = nullptr;
    QComboBox *CBVarEinfuegen = nullptr;

    // Cyclic appointments.
    TIntInput *IIZTermAnzahl = nullptr;
    QRadioButton *RBZTermMonate = nullptr;
    QRadioButton *RBZTermWochen = nullptr;
    QCheckBox *CBZTermEinzeln = nullptr;
    QCheckBox *CBZTermZusammen = nullptr;

    // Country names.
    TIntInput *IILNAnzahl = nullptr;
    QRadioButton *RBLNMonate = nullptr;
    QRadioButton *RBLNWochen = nullptr;
    QCheckBox *CBLNFeierTage = nullptr;
    QCheckBox *CBLNSonderTage = nullptr;
    QCheckBox *CBLNUebrige = nullptr;
    QComboBox *CBLNAnzeige = nullptr;
    TOrvCheckPanel *CPLNFuellung = nullptr;
    TFloatInput *FILNFuellBreite = nullptr;
    TFloatInput *FILNFuellRDicke = nullptr;
    TOrvColorBox *CBLNFuellRahmen = nullptr;
    QComboBox *CBLNText = nullptr;

    // Style buttons of the fixed text (set 1) and of the placeholder text (set 2).
    struct TStilKnoepfe
    {
        QToolButton *BtnSchrift = nullptr;
        QToolButton *BtnNormal = nullptr;
        QToolButton *BtnFett = nullptr;
        QToolButton *BtnKursiv = nullptr;
        QToolButton *BtnUnterstrichen = nullptr;
        QToolButton *BtnDurchgestrichen = nullptr;
        QToolButton *BtnSonderzeichen = nullptr;
        QToolButton *BtnSymbole = nullptr;
        QToolButton *BtnBereichSchrift = nullptr;
    };
    TStilKnoepfe Stil1;
    TStilKnoepfe Stil2;

    // Monthly texts.
    QScrollArea *PnMonatsTexte = nullptr;
    std::array<QWidget *, 12> PnMonRow {};
    std::array<QLabel *, 12> LblMonat {};
    std::array<QLabel *, 12> LblMonText {};
    std::array<QToolButton *, 12> BtnMonEdit {};
    std::array<QToolButton *, 12> BtnMonDel {};
    QMenu *PMMonate = nullptr;
    QMenu *PMVerschieben = nullptr;
    QMenu *PMTauschen = nullptr;
    QAction *PMKopieren = nullptr;
    std::array<QAction *, 12> FPMMoveSubs {};
    std::array<QAction *, 12> FPMExchSubs {};

    QTimer *TimerText = nullptr;
    TExtDialog *MsgRangeError = nullptr;
    TExtDialog *DlgLoeschen = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    void BuildControls();
    QWidget *BuildMonatJahrSeite();
    QWidget *BuildFeiertagSeite();
    QWidget *BuildFerienSeite();
    QWidget *BuildSternzeichenSeite();
    QWidget *BuildTerminSeite();
    QWidget *BuildKWocheSeite();
    QWidget *BuildVariableSeite();
    QWidget *BuildZTerminSeite();
    QWidget *BuildLandNameSeite();
    void BuildMonatsTexte();
    void BuildStilKnoepfe(TStilKnoepfe &Set, QWidget *Parent, const char *Suffix, int Y);
    void ConnectControls();

    // The field changed: its laid-out characters go and the owner hears of it.
    void Notify();
    void TimerTextTimer();
    void TypedText(QObject *Sender);
    QString MemoText(const TPromptMemo *Memo) const;

    void LoadControls();
    void UpdateMonOffsetText();
    void UpdateWoOffsetText();
    void UpdateLandName();
    void UpdateLNText();
    void UpdateVarEinfuegen();
    void UpdateKeepOne();
    void UpdateTermOptions();
    void UpdateMonatName();
    void PlaceFarbschema();
    void PlaceAusgabeformat();
    void UpdateRichtung();
    void VarInhaltChange();
    void MonatJahrClick();
    void PCTextChange();
    void VarEinfuegenSelect(int Index);
    void FeierTrennerChange();

    void StyleClick(QToolButton *Button, int Style);
    void NormalClick(const TStilKnoepfe &Set);
    void SchriftClick(TPromptMemo *Memo);
    void BereichSchriftClick();
    void SonderzeichenClick(TPromptMemo *Memo, bool Symbole);
    void FeierTrennerSonderzeichen();
    void FontChanged();
    void UpdateStyleButtons();
    void UpdateMemoFont();

    void UpdateRow(int32_t Zeile);
    void UpdateAllRows();
    void SelectRow(int32_t Zeile);
    void EditRow(int32_t Zeile);
    void DeleteRow(int32_t Zeile);
    void MoveTo(int32_t Ziel);
    void ExchangeWith(int32_t Ziel);
    void PMMonatePopup();
    int32_t RowAt(QObject *Object) const;

    TFeldText *FFeld = nullptr;
    TPreview *FPreview = nullptr;
    TFraSchrift *FFraSchrift = nullptr;
    TFraTextInfos *FFraTextInfos = nullptr;
    QString FFontName = QStringLiteral("Arial");
    int32_t FAktJahr = 0;
    int32_t FAktMonat = 0;
    int32_t FAktWoche = 0;
    int32_t FLandNameIdx = 3;
    QString FLandName = QStringLiteral("Land");
    QString FLandAbk = QStringLiteral("XX");
    int32_t FShowIndex = 0;
    int32_t FOldMonat = 0;
    bool FUpdating = false;
};

} // namespace opv
