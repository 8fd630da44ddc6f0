#pragma once
// The edit controls of a period (school holiday or vacation): name, shown, colour, first and
// last day with their month popups, the growth over adjacent days off and the marked period
// that results.
#include "base/DateTime.h"
#include "calendar/OPV_Bundeslaender.h"

#include <QObject>

#include <functional>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace opv {

class TDateTimePicker;
class TFerienUrlaub;
class TImgSpeedBtn;
class TInfoLabel;
class TMultilineCheckBox;
class TMyCheckBox;
class TOrvColorBox;

class TZeitraumEingaben : public QObject
{
    Q_OBJECT
public:
    // The controls go into the grid from its first row; Gebiet names the country and unit whose
    // holidays the marked period grows over.
    TZeitraumEingaben(QWidget *Parent,
                      QGridLayout *Raster,
                      std::function<void(TStaat &, TOrgEinheit &)> Gebiet);

    // nullptr clears the controls.
    void Lade(const TFerienUrlaub *Zeitraum);
    // Name (untrimmed), shown, colour, growth and the two days.
    void Speichere(TFerienUrlaub &Zeitraum) const;
    // The marked period anew from the controls.
    void ZeigeZeitraum();
    // The first and last day as marked, with the growth when it is asked for.
    static void Markiert(TDateTime Start,
                         TDateTime Ende,
                         bool Brutto,
                         TStaat Staat,
                         TOrgEinheit Einheit,
                         TDateTime &MarkStart,
                         TDateTime &MarkEnde);

    QLineEdit *EdtName = nullptr;
    TMyCheckBox *CBAnzeigen = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    TDateTimePicker *DTPStart = nullptr;
    TImgSpeedBtn *BtnStart = nullptr;
    TDateTimePicker *DTPEnde = nullptr;
    TImgSpeedBtn *BtnEnde = nullptr;
    TMultilineCheckBox *CBBrutto = nullptr;
    TInfoLabel *TxtZeitraum = nullptr;

private:
    void StartGeaendert();
    void EndeGeaendert();

    std::function<void(TStaat &, TOrgEinheit &)> FGebiet;
    bool FLaedt = false;
};

} // namespace opv
