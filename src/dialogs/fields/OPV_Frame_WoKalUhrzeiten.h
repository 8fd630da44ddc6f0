#pragma once
// The week calendar's time scale ("Uhrzeiten"): hours, steps, format, font, alignment, the
// weekdays that show it, its width and the extra rows.
#include "dialogs/fields/WoKalFrame.h"

#include <QSize>

#include <array>

class QScrollArea;

namespace opv {

class TDataComboBox;
class TOrvGroupBox;
class TOrvPanel;
class TPlanerSchrift;

class TFraWoKalUhrzeiten : public TWoKalFrame
{
public:
    explicit TFraWoKalUhrzeiten(QWidget *Parent = nullptr);
    // As large as what its scroll box holds: a host that gives it that room shows it whole, and
    // the box scrolls only where it gets less.
    QSize sizeHint() const override;

    QScrollArea *SBUhrzeiten = nullptr;
    TOrvCheckPanel *CPUhrzeiten = nullptr;
    TIntInput *IIUhrzeitVon = nullptr;
    TIntInput *IIUhrzeitBis = nullptr;
    TDataComboBox *CBUhrzeitSchritte = nullptr;
    TMyCheckBox *CBUhrzeit2InZeilen = nullptr;
    TDataComboBox *CBUhrzeitFormat = nullptr;
    TPlanerSchrift *GBUhrzeitFont = nullptr;
    TDataComboBox *CBUhrzeitHAusr = nullptr;
    TDataComboBox *CBUhrzeitVAusr = nullptr;
    std::array<TMyCheckBox *, 7> CBUhrzeitTag {};
    TOrvGroupBox *GBBreite = nullptr;
    TMyRadioButton *RBUhrzeitRelativ = nullptr;
    TIntInput *IIUhrzeitRelativ = nullptr;
    TMyRadioButton *RBUhrzeitFest = nullptr;
    TFloatInput *FIUhrzeitFest = nullptr;
    TIntInput *IITFZeilenOben = nullptr;
    TIntInput *IITFZeilenUnten = nullptr;
    TOrvPanel *PnTFZeilenMitte = nullptr;
    TIntInput *IITFZeilenMitte = nullptr;

protected:
    void Regeln() override;

private:
    TDataComboBox *Liste(QWidget *Parent,
                         const char *Name,
                         const QStringList &Eintraege,
                         const std::array<int32_t, 3> *Daten,
                         std::function<int32_t(const TFeldWochenKal &)> Lies,
                         std::function<void(TFeldWochenKal &, int32_t)> Schreibe);
};

} // namespace opv
