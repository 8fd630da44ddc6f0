#pragma once
// The calendar program's panel model: the base model plus the five lists of the calendar field
// kinds. The calendar text field's groups are shown; the frames of notes, calendar pictures,
// calendar and week calendar come with their groups, until then their lists hold named stand-ins,
// so that the open flags are stored by frame name, and those fields show only the title.
#include "props/Eigenschaften.h"

#include <array>

namespace opv {

class TFraObjText;

class TOPVFieldProps : public TFieldProps
{
public:
    TOPVFieldProps();
    ~TOPVFieldProps() override;

    void ShowOtherProps(TFeldBasis *Feld) override;
    void UpdateTextAlignment() override;
    void Write(TWriter &Writer) const override;
    void CreateGroups(QWidget *Owner) override;
    int32_t ListenAnzahl() const override { return 11 + 5; }
    void TakeListen(const std::vector<TPanelListe> &Listen) override;

    // The lists of calendar pictures, notes, calendar text, calendar and week calendar, in the
    // order of the file: as built, or with the flags read.
    std::array<TPanelListe, 5> KalenderListen() const;

    TFraObjText *FFraObjText = nullptr;
    // The frames still to come, by name, in the order they are made.
    std::vector<QWidget *> FKalenderFrames;

    TFieldPropGroups FPropGrp_Notizen;
    TFieldPropGroups FPropGrp_Text;
    TFieldPropGroups FPropGrp_KalBilder;
    TFieldPropGroups FPropGrp_Kalender;
    TFieldPropGroups FPropGrp_WochenKal;
    // The five lists in the order of the file.
    const TFieldPropGroups *KalenderListe(int32_t Index) const;
    TFieldPropGroups *KalenderListe(int32_t Index);

protected:
    void CommitOtherPending() override;

private:
    QWidget *Frame(const QString &Name) const;
    // The lists before the groups are made: names as built, flags as read; the groups start so.
    std::array<TPanelListe, 5> FVorher;
};

// The program's model; the main window makes it and hands it in, so that each window has its own.
TOPVFieldProps *FieldProps();
void SetFieldProps(TOPVFieldProps *Value);

} // namespace opv
