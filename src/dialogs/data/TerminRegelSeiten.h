#pragma once
// The rule of a recurring or cyclic appointment: the kind list and one page of inputs per kind,
// shared by both dialogs. A change of kind carries the weekday and the start date over from the
// page shown before; every input writes its value into the bound working copy at once.
#include "base/DateTime.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace opv {

class TDateTimePicker;
class TImgSpeedBtn;
class TIntInput;
class TMyComboBox;

// The rule values both appointment kinds have, with the kind as its ordinal.
struct TRegelWerte
{
    int32_t Art = 2;
    int32_t XValue = 1;
    uint16_t WTag = 1;
    uint16_t Tag = 1;
    uint16_t Monat = 1;
    TDateTime StartDatum = 0;
};

// The days of a month in a common year; a month outside 1 to 12 is held to that range.
int32_t TageImMonat(int32_t Monat);

class TTerminRegelSeiten : public QObject
{
    Q_OBJECT
public:
    // Kuerzel ("WT" or "ZT") goes into the names that differ; AlleTageMin is the smallest count
    // of "Alle ? Tage ab dem ...".
    TTerminRegelSeiten(QWidget *Parent, const QString &Kuerzel, int32_t AlleTageMin);

    // Where the values go: read and write the working copy's rule.
    template<class T> void Binde(T *Info)
    {
        FLies = [Info] {
            return TRegelWerte {int32_t(Info->FArt), Info->FXValue, Info->FWTag,
                                Info->FTag,          Info->FMonat,  Info->FStartDatum};
        };
        FSchreibe = [Info](const TRegelWerte &w) {
            Info->FArt = decltype(Info->FArt)(w.Art);
            Info->FXValue = w.XValue;
            Info->FWTag = w.WTag;
            Info->FTag = w.Tag;
            Info->FMonat = w.Monat;
            Info->FStartDatum = w.StartDatum;
        };
    }
    // Shows a rule without writing anything; nullptr hides the pages and selects no kind.
    void Lade(const TRegelWerte *Werte);
    // The kind as the user picks it: the change rules apply and the new page's values are
    // written.
    void SetArt(int32_t Art);
    // The count of the page shown.
    int32_t Anzahl() const;

    TMyComboBox *CBArt = nullptr;
    QStackedWidget *Notebook2 = nullptr;
    TIntInput *IIJedenWoTag = nullptr;
    TMyComboBox *CBJedenWoTag = nullptr;
    TDateTimePicker *DTPJedenWoTag = nullptr;
    TImgSpeedBtn *BtnJedenWoTag = nullptr;
    TIntInput *IIAlleX = nullptr;
    QLabel *LbAlle = nullptr;
    TDateTimePicker *DTPAbDatum = nullptr;
    TImgSpeedBtn *BtnAbDatum = nullptr;
    TIntInput *IIJedenX = nullptr;
    TIntInput *IIJedenXWoTag = nullptr;
    TMyComboBox *CBWXTag = nullptr;
    TIntInput *IIDerXTag = nullptr;
    TMyComboBox *CBWYTag = nullptr;
    TIntInput *IITag = nullptr;
    TIntInput *IIMonat = nullptr;
    // The page "AlleX" has room below the count for the cyclic dialog's alternative interval.
    QVBoxLayout *AlleXLayout = nullptr;

    // After the kind changed (the cyclic dialog shows the unit word twice).
    std::function<void(int32_t Art)> OnArtGeaendert;

private:
    void ArtGewechselt(int32_t Art, bool Schreiben);
    void Schreibe(const std::function<void(TRegelWerte &)> &Aendern);
    void SchreibeSeite();
    void WochentagJedenWoTag();
    void DatumJedenWoTag();
    void MonatGeaendert();

    std::function<TRegelWerte()> FLies;
    std::function<void(const TRegelWerte &)> FSchreibe;
    int32_t FAlleTageMin = 1;
    bool FLaedt = false;
};

} // namespace opv
