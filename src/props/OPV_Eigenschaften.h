#pragma once
// The calendar program's panel model: the base model plus the five lists of the calendar field
// kinds. The frames of notes, calendar pictures, calendar and week calendar live in the dialogs'
// library above this one, which hands in their factory at start; a name the factory does not make
// keeps an empty frame of that name, so that the open flags are still stored by frame name.
#include "props/Eigenschaften.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace opv {

class TFeldKalender;
class TFeldWochenKal;
class TFraObjText;
class TPreview;
class TFraSchrift;

// What the panel asks of one calendar frame that the field dialogs' library made; empty hooks do
// nothing. The panel cannot name the frames' classes: the library sits above it.
struct TKalenderFrame
{
    QWidget *Frame = nullptr;
    // Loads the field; a hidden frame may defer its loading until it is shown.
    std::function<void(TFeldKalender *Feld)> SetInfos;
    // A report of typed input still pending is raised now.
    std::function<void()> Commit;
    // The day cell's unit grid changed in another frame: the frame reloads its grid, silently.
    std::function<void()> UpdateEinheiten;
    // The planner's column or row count changed in another frame.
    std::function<void(int32_t Anzahl)> UpdateSpalten;
    std::function<void(int32_t Anzahl)> UpdateZeilen;
    // The frame's own share of the display-kind rules, after loading and after a kind change.
    std::function<void(TFeldKalender *Feld)> KindRules;
    // A week calendar frame: loads the field (a date frame the row or column of its kind), and
    // its share of the week kind step.
    std::function<void(TFeldWochenKal *Feld)> SetWochenKal;
    std::function<void(TFeldWochenKal *Feld)> WoKalKindRules;
    // Loads a field of the frame's own kind (monthly pictures, notes), with the page view.
    std::function<void(TFeldBasis *Feld, TPreview *Preview)> SetFeld;
};

// What the calendar frames report to the panel; the library binds the frames' events to these.
struct TKalenderFrameEvents
{
    // Any shown value changed: "(Angezeigte Infos geändert)".
    std::function<void()> Changed;
    std::function<void()> KalTypeChanged;
    std::function<void()> Standard;
    // The sender changed the day cell's unit grid.
    std::function<void(QWidget *Sender)> EinhChanged;
    // The sender's planner column or row count: passed on to the other frames, no undo entry.
    std::function<void(QWidget *Sender, int32_t Anzahl)> Spalten;
    std::function<void(QWidget *Sender, int32_t Anzahl)> Zeilen;
    // The panel's font frame, which the day cell contents frame shares.
    TFraSchrift *FraSchrift = nullptr;
    // The week calendar frames: a shown value changed, the kind changed, the set of date groups
    // may have changed, the sender changed the unit grid of a date row.
    std::function<void()> WoKalChanged;
    std::function<void()> WoKalTypeChanged;
    std::function<void()> WoKalTabs;
    std::function<void(QWidget *Sender)> WoKalEinhChanged;
    // A frame of the monthly pictures or notes list changed its field: one undo entry named so.
    std::function<void(QWidget *Sender, const QString &UndoText)> FeldChanged;
};

// Makes the calendar frame of the given component name with Owner; a result without a frame
// keeps an empty frame of that name.
using TKalenderFrameFabrik = std::function<TKalenderFrame(
    const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events)>;
// Handed in at start, before the panel makes its groups; without one every list keeps empty
// frames (the panel's own tests).
void SetKalenderFrameFabrik(TKalenderFrameFabrik Fabrik);

class TOPVFieldProps : public TFieldProps
{
public:
    TOPVFieldProps();
    ~TOPVFieldProps() override;

    void ShowOtherProps(TFeldBasis *Feld) override;
    void UpdateTextAlignment() override;
    void CreateGroups(QWidget *Owner) override;
    int32_t ListenAnzahl() const override { return 11 + 5; }

    // The lists of calendar pictures, notes, calendar text, calendar and week calendar, in the
    // order of the file: as built, or with the flags read.
    std::array<TPanelListe, 5> KalenderListen() const;

    TFraObjText *FFraObjText = nullptr;
    // The calendar field last loaded; the kind rules act on it.
    TFeldKalender *FFeldKalender = nullptr;
    // Likewise the week calendar field.
    TFeldWochenKal *FFeldWochenKal = nullptr;
    // The calendar list's frames, by component name, in the order of the list.
    std::vector<std::pair<QString, TKalenderFrame>> FKalFrames;
    const TKalenderFrame *KalFrame(const QString &Name) const;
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
    TFieldPropGroups *PanelListe(int32_t Index) override;
    void CommitOtherPending() override;
    void GroupsShown() override;

private:
    TKalenderFrameEvents KalenderEvents();
    void LoadKalender(TFeldKalender *Feld);
    void LoadKalFrames();
    // The display-kind rules: frames' shares, planner content and captions, and with Sichtbar the
    // groups' visibility and the restacking.
    void KalKindRules(bool Sichtbar);
    void KalEinheitenChanged(QWidget *Sender);
    void LoadWochenKal(TFeldWochenKal *Feld);
    // The week kind step: the frames' shares, the date frames bound to the kind's rows.
    void WoKalKindRules();
    // Captions and visibility of the week calendar's date and line groups, then the restacking.
    void WoKalTabRules();
    void WoKalEinheitenChanged(QWidget *Sender);
    // The monthly pictures and notes fields through their frames; false without the frame.
    bool LoadFeldFrame(TFeldBasis *Feld);
};

// The program's model; the main window makes it and hands it in, so that each window has its own.
TOPVFieldProps *FieldProps();
void SetFieldProps(TOPVFieldProps *Value);

} // namespace opv
