#pragma once
// The "Kalenderzeitraum:" group of the print dialog and of the print-shop export: the layout's
// own period, or another start month and year for a calendar planned by months, the period that
// follows from the choice, and what the page list of that period needs.
#include "document/LayoutKalenderZeitraum.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace opv {

class TExtDialog;

// A label, named when Name is given.
QLabel *DruckLabel(const QString &Text, QWidget *Parent, const char *Name = nullptr);

// A named control with a caption (radio button, check box).
template<typename T> T *DruckControl(const QString &Text, QWidget *Parent, const char *Name)
{
    auto *control = new T(Text, Parent);
    control->setObjectName(QString::fromLatin1(Name));
    return control;
}

// The identifiers of the checked lines of a page list.
std::vector<int64_t> MarkierteSeiten(const QListWidget &Liste);
// Puts the pages into the list as checkable lines.
void FuelleSeitenListe(QListWidget &Liste, const TDruckSeitenListe &Seiten);

// What the dialogs word or bound differently.
struct TDruckZeitraumArt
{
    // The first line: what will be printed or exported; LblName names its label when given.
    QString ZeitraumLabel;
    const char *LblName = nullptr;
    QString SeitenLabel;
    int JahrMin = 0;
    int JahrMax = 0;
};

// The group's controls; the dialogs carry them as their own, where the window and the tests reach
// them by name.
struct TDruckZeitraumFelder
{
    // What will come out, how many pages the layout has, and the layout's own period.
    QLabel *TxtDruZeitraum = nullptr, *TxtKalSeiten = nullptr, *TxtZeitraum = nullptr;
    // The layout's own period or another start month and year.
    QRadioButton *RBWieLayout = nullptr, *RBAndererStart = nullptr;
    QWidget *PnlAndererStart = nullptr;
    QComboBox *CBMonat = nullptr;
    QSpinBox *EdJahr = nullptr;
};

class TDruckZeitraumWahl
{
public:
    // Felder receives the controls Baue makes.
    TDruckZeitraumWahl(TDruckZeitraumFelder &Felder, TDruckZeitraumArt Art);

    // Builds the group into Parent (the caller places it); Geaendert follows every change of the
    // choice, also those the dialog makes while it fills the group.
    QGroupBox *Baue(QWidget *Parent, const std::function<void()> &Geaendert);

    // Shows the layout's period and the choices it allows; for another layout than the last one
    // the choice goes back to the layout's own period with its start as the other start.
    void Fuelle(const TKalenderZeitraum &Zeitraum, bool NeuesLayout);
    // Reads the choice into the start and end to print and shows that period.
    void Lies(const TKalenderZeitraum &Zeitraum);
    bool AndererStart() const;
    // False, after telling the user through Meldung, when the other start's year is out of range.
    bool JahrPruefen(TExtDialog &Meldung) const;
    // Writes the period read last into the layout as its print range; only a flip calendar takes
    // another start.
    void SchreibeDruckZeitraum(TKalenderZeitraum &Zeitraum) const;

    int32_t StartMonat() const { return FSMonat; }
    int32_t StartJahr() const { return FSJahr; }

private:
    TDruckZeitraumFelder &FFelder;
    TDruckZeitraumArt FArt;
    int32_t FSMonat = 0;
    int32_t FSJahr = 0;
    int32_t FEMonat = 0;
    int32_t FEJahr = 0;
};

} // namespace opv
