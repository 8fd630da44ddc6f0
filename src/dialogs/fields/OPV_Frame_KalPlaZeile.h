#pragma once
// The rows of the month planner kinds of a grid field: per row an alternative head text with its
// font and fill, a mark fill colour and what the row shows (a person, a resource or a German
// state), with rows inserted and removed at the current number.
#include "base/Basics.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace opv {

class TDataComboBox;
class TFeldKalender;
class TIntInput;
class TKalPlaZeile;
class TOrvColorBox;
class TPlanerFuellung;
class TPlanerSchrift;

using TOnKalPlaZeilen = std::function<void(QObject *Sender, int32_t Count)>;

class TFraKalPlaZeile : public QWidget
{
public:
    explicit TFraKalPlaZeile(QWidget *Parent = nullptr);
    ~TFraKalPlaZeile() override;

    // Loads at once while the frame is shown, else when it is next shown. A head text report
    // still pending is made first, for the field it was typed for.
    void SetInfos(TFeldKalender *Feld);
    // The highest selectable row becomes Zeilen; the row at the current number held to the count
    // is shown again. Raises nothing.
    void UpdateZeilen(int32_t Zeilen);
    // Relabels and refills the row content choice for the field's planner content kind; a row
    // given sets the content tick and the list's choice.
    void ChangeKalPlanerInh(TKalPlaZeile *KalPlaZeile);
    // The current row of the field loaded, or nullptr: none while another field waits to be
    // loaded, none when the field has no rows.
    TKalPlaZeile *AktKPZeile() const;
    // 0-based number of the current row.
    int32_t AktZeilenNr() const { return FAktZeile; }
    // A pending head text report is made now.
    void CommitText();

    QScrollArea *SBZeilen = nullptr;
    TIntInput *IIKPZeile = nullptr;
    QLineEdit *EdtKPAltZeKText = nullptr;
    TPlanerSchrift *FraZekSchrift = nullptr;
    TPlanerFuellung *FraZekFuellung = nullptr;
    QCheckBox *CBKPFuellen = nullptr;
    TOrvColorBox *CBoxKPFuellFarbe = nullptr;
    TPlanerSchrift *FraZellSchrift = nullptr;
    QCheckBox *CBKPHatInhalt = nullptr;
    TDataComboBox *CBKPZeInhalt = nullptr;
    QPushButton *BtnZeileEinfuegen = nullptr;
    QPushButton *BtnZeileEntfernen = nullptr;
    QTimer *TimerText = nullptr;

    TNotifyEvent OnChanged;
    TOnKalPlaZeilen OnZeilen;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void LoadFeld();
    void LoadZeile();
    void FillInhaltListe();
    void SelectInhalt(const TKalPlaZeile &Zeile);
    void StoreInhalt();
    void ZeileEinfuegen();
    void ZeileEntfernen();
    // After a row came or went: shows the new count and reports it.
    void AnzahlGeaendert(int32_t Anzahl);
    void Changed();
    TKalPlaZeile *Zeile() const;

    TFeldKalender *FFeld = nullptr;
    // The number, not the row: rows are freed when the count is lowered or another field loads.
    int32_t FAktZeile = -1;
    bool FUpdating = false;
    bool FMustUpdate = false;
    // The field whose head text the timer will report.
    TFeldKalender *FTextFeld = nullptr;
};

} // namespace opv
