#pragma once
// What a day cell of a grid field, or a date row of a week calendar, shows and how each content
// looks: the list of content kinds with their show ticks, and per kind its placement on the
// cell's unit grid, font overrides, text direction, separator and alignment, frame lines, fills
// by day kind and picture alignment. Every edit goes straight into the field, then OnChanged.
#include "base/Basics.h"
#include "calendar/OPV_Namenstage.h"
#include "calendar/TagInhalte.h"
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"
#include "props/FrameEingaben.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace opv {

class TDataComboBox;
class TFeldKalBasis;
class TFeldKalender;
class TFeldWochenKal;
class TFloatInput;
class TFraFuellung3;
class TFraSchrift;
class TIntInput;
class TListUpDown;
class TOrvColorBox;
class TZellInhalte;

// The kind a list position stands for; the list shows the kinds in this order, not in their
// ordinal order.
inline constexpr std::array<TTagInhalt, TagInhaltAnzahl> TagInhaltReihenfolge {
    tiKomplett,    tiDatum,     tiWoTag,       tiFeiertag,  tiFeierBild, tiSondertag,
    tiSonderBild,  tiFesttag,   tiFesttagBild, tiNamenstag, tiWTermin,   tiZTermin,
    tiETermin,     tiKalWoche,  tiJahresTag,   tiNotiz,     tiBild,      tiMPhasen,
    tiMPhasenZeit, tiMAufUnter, tiSAufUnter,   tiSZeichen};
inline constexpr std::array<TWKInhalt, WKInhaltAnzahl> WKInhaltReihenfolge {
    wkiKomplett,  wkiDatum,      wkiWoTag,      wkiKalWoche,    wkiMonat,
    wkiJahresTag, wkiFeiertag,   wkiSondertag,  wkiFesttag,     wkiNamenstag,
    wkiTermine,   wkiZTermine,   wkiMPhasen,    wkiMPhasenZeit, wkiMAufUnter,
    wkiSAufUnter, wkiFuellungSa, wkiFuellungSo, wkiFuellungFe};
// The list position of a kind.
int32_t TagInhaltPosition(TTagInhalt Inhalt);
int32_t WKInhaltPosition(TWKInhalt Inhalt);

// The separator value that stands for a line break between entries: LF, then CR.
inline const QString ZeilenTrenner = QStringLiteral("\n\r");
// The separator as its edit box shows it (spaces as soft hyphens) and back.
QString TrennerAnzeige(const QString &Trenner);
QString TrennerWert(const QString &Anzeige);

class TFraKalFeldInhalt : public QWidget
{
public:
    explicit TFraKalFeldInhalt(QWidget *Parent = nullptr);
    ~TFraKalFeldInhalt() override;

    // Once, after creation: the unit edited and the host's font frame (nullptr when the host has
    // none), whose font name stands in for a content font that is not installed.
    void InitFrame(TKalFeldTabType ParentTabType, TFraSchrift *FraSchrift);
    // Loads at once while shown, else when next shown. Loading writes nothing into the field.
    void SetInfos(TFeldKalender *FeldKalender);
    void SetInfos(TFeldWochenKal *FeldWochenKal, TZellInhalte *ZellInhalte);
    // Reloads the unit counts of the grid; another frame changed them.
    void UpdateEinheiten();
    // Week calendar only: "Termine" is offered only for the vertical kinds showing dates only.
    void WoKalTypeChanged();
    void SetEinhSelected(const TRect &Value);
    void SetLageEnabled(bool Value);
    // Enables or disables the list item at a position (the calendar dialog limits the contents
    // of some kinds).
    void SetInhaltEnabled(int32_t Position, bool Enabled);

    TKalFeldTabType ParentTabType() const { return FParentTabType; }
    // The week calendar bound (nullptr for a grid field or none).
    TFeldWochenKal *FeldWochenKal() const { return FFeldWochenKal; }
    // The kind selected, as an ordinal of the list's kinds.
    int32_t AktInhalt() const { return FAktInhalt; }
    TTagInhaltInfo *InhaltInfo() const { return FInhaltInfo; }
    // Paints the "Rahmen" preview as the screen shows it.
    void PaintRahmenVorschau(QPainter &Painter, const QRect &Client) const;

    QSize sizeHint() const override;

    QListWidget *CLBInhalte = nullptr;
    QTabWidget *PCFeldInhalt = nullptr;
    QWidget *TSLage = nullptr;
    QWidget *TSTagSchrift = nullptr;
    QWidget *TSTagText = nullptr;
    QWidget *TSTagRahmen = nullptr;
    QWidget *TSFuellung = nullptr;
    QWidget *TSBildAusr = nullptr;
    TFraKalFeldLage *FraKalFeldLage = nullptr;

    // "Schrift"
    QCheckBox *CBTagSchriftArt = nullptr;
    TDataComboBox *CoBTagSchriftArt = nullptr;
    QCheckBox *CBTagSchriftGroesse = nullptr;
    TFloatInput *FITagSchriftGroesse = nullptr;
    // Normal day, Saturday, Sunday, holiday.
    std::array<QGroupBox *, 4> GBTag {};
    std::array<QCheckBox *, 4> CBFarbe {};
    std::array<TOrvColorBox *, 4> CBoxFarbe {};
    std::array<QCheckBox *, 4> CBStyle {};
    std::array<TDataComboBox *, 4> CoBStyle {};

    // "Text"
    QGroupBox *GBTextrichtung = nullptr;
    QRadioButton *RBRichtungNormal = nullptr;
    QRadioButton *RBObenNachUnten = nullptr;
    QRadioButton *RBUntenNachOben = nullptr;
    QRadioButton *RBKopf = nullptr;
    QStackedWidget *PCTextInfos = nullptr;
    QWidget *TSNormal = nullptr;
    QWidget *TSTagesdatum = nullptr;
    QWidget *TSWochentag = nullptr;
    QWidget *TSMonat = nullptr;
    QWidget *TSKalWocheWK = nullptr;
    QWidget *TSJahrestag = nullptr;
    QWidget *TSNamenstage = nullptr;
    QWidget *TSSternzeichen = nullptr;
    QWidget *TSKalWocheMK = nullptr;
    QCheckBox *CBKeinTerminText = nullptr;
    QWidget *PnTrenner = nullptr;
    QLabel *LbTrenner = nullptr;
    QRadioButton *RBZeilenTrenner = nullptr;
    QRadioButton *RBZeichenTrenner = nullptr;
    QWidget *PnZeichenTrenner = nullptr;
    QLineEdit *EdtTrenner = nullptr;
    QPushButton *BtnSonderzeichen = nullptr;
    TDataComboBox *CoBTagDaFormat = nullptr;
    QCheckBox *CBTagDaMonat = nullptr;
    TDataComboBox *CoBWoTagName = nullptr;
    QCheckBox *CBWoTagGrossBst = nullptr;
    TDataComboBox *CoBMonatFormat = nullptr;
    QWidget *PnMonatName = nullptr;
    TDataComboBox *CoBMonatName = nullptr;
    QCheckBox *CBMonatGrossBst = nullptr;
    TDataComboBox *CoBKWFormat = nullptr;
    TListUpDown *LUDKWAnzWoTag = nullptr;
    QCheckBox *CBTageBisJahresEnde = nullptr;
    TDataComboBox *CoBNTArten = nullptr;
    QLabel *LbNTReihenfolge = nullptr;
    TDataComboBox *CoBNTReihenfolge = nullptr;
    TDataComboBox *CoBNTSortierung = nullptr;
    TIntInput *IINTDieErsten = nullptr;
    QGroupBox *GBSternzeichen = nullptr;
    QCheckBox *CBSZSymbol = nullptr;
    QCheckBox *CBSZBezeichnung = nullptr;
    QCheckBox *CBSZBisDatum = nullptr;
    QCheckBox *CBKWPraefix = nullptr;
    QGroupBox *GBTextausrichtung = nullptr;
    TDataComboBox *CoBAlignH = nullptr;
    TDataComboBox *CoBAlignV = nullptr;

    // "Rahmen": left, top, right, bottom.
    QWidget *PnRahmen = nullptr;
    std::array<QCheckBox *, 4> CBLinie {};
    std::array<TOrvColorBox *, 4> CBoxLinie {};
    std::array<TFloatInput *, 4> FILinie {};
    QWidget *PnRahmenVorschau = nullptr;

    // "Füllung": normal day, Saturday, Sunday, holiday.
    std::array<TFraFuellung3 *, 4> FraFuellung {};

    // "Ausrichtung"
    QRadioButton *RBBildLinks = nullptr;
    QRadioButton *RBBildHMitte = nullptr;
    QRadioButton *RBBildRechts = nullptr;
    QRadioButton *RBBildOben = nullptr;
    QRadioButton *RBBildVMitte = nullptr;
    QRadioButton *RBBildUnten = nullptr;

    TNotifyEvent OnChanged;
    TNotifyEvent OnEinhChanged;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateSchrift();
    void CreateText();
    void CreateRahmen();
    void CreateFuellung();
    void CreateBildAusr();
    void FillListe();
    void Load();
    void SelectPosition(int32_t Position);
    void LoadInhalt();
    void LoadTextSeite();
    void LoadTrenner();
    void UpdateEnabled();
    void UpdateTabs();
    void FillStyles(const QString &FontName);
    QString *Trenner() const;
    void StoreTrenner();
    void SonderzeichenClick();
    void Changed();
    // Most ticks and lists write one field of what the frame edits and nothing more; these
    // bind such a control once. A tick may also switch the control it makes usable.
    template <typename Besitzer, typename Teil>
    void BindeHaken(QCheckBox *Box, Besitzer *TFraKalFeldInhalt::*Ziel, bool Teil::*Feld,
                    QWidget *Schaltet = nullptr);
    template <typename Besitzer, typename Wert>
    void BindeListe(TDataComboBox *Box, Besitzer *TFraKalFeldInhalt::*Ziel, Wert Besitzer::*Feld);
    bool IstKalender() const { return FFeldKalender != nullptr; }
    bool Gezeigt() const;
    bool Komplett() const;
    int32_t ListenAnzahl() const;
    TTagInhaltInfo *InfoAnPosition(int32_t Position) const;
    // The name-day values of the field or the row.
    struct TNTWerte
    {
        TNTArten *Arten = nullptr;
        TNTReihenfolge *Reihenfolge = nullptr;
        bool *Alphabetisch = nullptr;
        int32_t *DieErsten = nullptr;
    };
    TNTWerte NTWerte() const;
    void UpdateNTReihenfolge();

    TKalFeldTabType FParentTabType = kfttTagesfeld;
    TFeldKalBasis *FFeldKalBasis = nullptr;
    TFeldKalender *FFeldKalender = nullptr;
    TFeldWochenKal *FFeldWochenKal = nullptr;
    TZellInhalte *FZellInhalte = nullptr;
    TTagInhaltInfo *FInhaltInfo = nullptr;
    TTagInhalt FTagInhaltIndex = tiDatum;
    TWKInhalt FWKInhaltIndex = wkiDatum;
    int32_t FAktInhalt = tiDatum;
    int32_t FAktPosition = 1;
    bool FUpdating = false;
    bool FMustUpdate = false;
    TFraSchrift *FFraSchrift = nullptr;
    TEingabeWerte FEingaben;
};

} // namespace opv
