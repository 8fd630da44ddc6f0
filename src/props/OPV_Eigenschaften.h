#pragma once
// The calendar program's panel model: the base model plus the five lists of the calendar field
// kinds, whose frames come with the calendar groups. Until then those lists' stored state is kept
// as read (or as a fresh program has it) and written back unchanged.
#include "props/Eigenschaften.h"

#include <array>

namespace opv {

class TOPVFieldProps : public TFieldProps
{
public:
    TOPVFieldProps();
    ~TOPVFieldProps() override;

    void ShowOtherProps(TFeldBasis *Feld) override;
    void UpdateTextAlignment() override;
    void Write(TWriter &Writer) const override;
    int32_t ListenAnzahl() const override { return 11 + 5; }
    void TakeListen(const std::vector<TPanelListe> &Listen) override;

    // The lists of calendar pictures, notes, calendar text, calendar and week calendar, in the
    // order of the file.
    const std::array<TPanelListe, 5> &KalenderListen() const { return FKalenderListen; }

private:
    std::array<TPanelListe, 5> FKalenderListen;
};

// The program's model; the main window makes it and hands it in, so that each window has its own.
TOPVFieldProps *FieldProps();
void SetFieldProps(TOPVFieldProps *Value);

} // namespace opv
