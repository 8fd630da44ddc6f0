#pragma once
// The property panel's model: every property frame wrapped once in a caption bar and kept in a
// registry by name, the list of groups each field kind shows, and the model that loads the frames
// for the one selected field and turns every change a frame reports into one undo entry.
#include "document/FelderBasis.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace opv {

class TFraBild;
class TFraBildAusrichtung;
class TFraEigenschaft;
class TFraEinrastpunkt;
class TFraInnereFuellung;
class TFraObjForm;
class TFraObjGrafik;
class TFraObjGrafikText;
class TFraObjLinie;
class TFraObjMengentext;
class TFraObjObjekt;
class TFraObjShape;
class TFraObjRahmen;
class TFraSchriftEffekte;
class TFraTanzendeZeichen;
class TFraLageGroesse;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraSchrift;
class TFraText;
class TFraTextFormatierung;
class TFraTextInfos;
class TReader;
class TTextInfo;
class TUndoField;
class TWriter;

// One stored list of the panel state: frame names with their open flags, in display order.
using TPanelListe = std::vector<std::pair<QString, bool>>;

// A frame of a later part of the panel: a named empty frame, so that the lists are whole.
class TFraPlatzhalter : public QWidget
{
public:
    TFraPlatzhalter(const QString &Name, QWidget *Parent);
    QSize sizeHint() const override { return QSize(Breite, Hoehe); }
    static constexpr int Breite = 396;
    static constexpr int Hoehe = 40;
};

// One property frame wrapped once.
class TPropertyGroup
{
public:
    // Without a frame it only serves as a search key.
    explicit TPropertyGroup(QWidget *Frame = nullptr);
    ~TPropertyGroup();
    TPropertyGroup(const TPropertyGroup &) = delete;
    TPropertyGroup &operator=(const TPropertyGroup &) = delete;

    const QString &Name() const { return FName; }
    TFraEigenschaft *GrpFrame() const;
    QWidget *PropFrame() const { return FPropFrame; }

    QString FName;

private:
    friend class TFraEigenschaft;
    QPointer<TFraEigenschaft> FGrpFrame;
    QPointer<QWidget> FPropFrame;
};

// The registry of wrapped frames, sorted by name (case-sensitive, ordinal).
class TPropertyGroups
{
public:
    void Add(std::unique_ptr<TPropertyGroup> Group);
    TPropertyGroup *Find(const QString &Name) const;
    int32_t Count() const { return int32_t(FGroups.size()); }
    // Frees every group with its wrapper; the model that made them calls it when it goes.
    void Clear();

private:
    std::vector<std::unique_ptr<TPropertyGroup>> FGroups;
};
// The program's one registry.
TPropertyGroups &PropertyGroups();

// One entry of a field kind's list.
class TFieldPropGroup
{
public:
    TFieldPropGroup(const QString &Caption, QWidget *Frame, bool Open);

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    TPropertyGroup *Group() const { return FGroup; }
    bool Open() const { return FOpen; }
    void SetOpen(bool Value);
    bool Enabled() const;
    void SetEnabled(bool Value);
    bool Visible() const;
    void SetVisible(bool Value);

private:
    friend class TFieldPropGroups;
    QString FCaption;
    TPropertyGroup *FGroup = nullptr;
    bool FOpen = false;
};

// The ordered list of one field kind.
class TFieldPropGroups
{
public:
    TFieldPropGroup *Add(const QString &Caption, QWidget *Frame, bool Open);
    int32_t Count() const { return int32_t(FGroups.size()); }
    TFieldPropGroup *Item(int32_t Index) const { return FGroups.at(size_t(Index)).get(); }
    // The entry of the first group whose wrapper bears the name; none when the list has none.
    TFieldPropGroup *Find(const QString &Name) const;
    // The state as stored: frame names and open flags.
    TPanelListe Liste() const;
    // Flags of names the list holds are taken over; other names change nothing.
    void TakeListe(const TPanelListe &Liste);
    void Write(TWriter &Writer) const;

private:
    std::vector<std::unique_ptr<TFieldPropGroup>> FGroups;
};

// One entry of a list as it is built: the frame by name, the caption and whether it starts open.
struct TGruppenVorlage
{
    const char *Frame;
    const char *Caption;
    bool Offen;
};
using TListenVorlage = std::vector<TGruppenVorlage>;
// The names and open flags of a list as built.
TPanelListe VorlagenListe(const TListenVorlage &Vorlage);
// The first part followed by the rest.
TListenVorlage Verbunden(TListenVorlage Liste, const TListenVorlage &Rest);
// Position and size, snap point: every list ends with them, closed.
TListenVorlage EndVorlage();
// Outline and fill, the shadow under its caption, then the end: closed.
TListenVorlage FlaechenVorlage(const char *Schatten);

// Reads one stored list (Boolean true, name, open flag, ..., Boolean false).
TPanelListe ReadPanelListe(TReader &Reader);
void WritePanelListe(TWriter &Writer, const TPanelListe &Liste);

// What the panel model asks of the main window; empty hooks do nothing.
struct TFieldPropsHooks
{
    // The main window re-checks its text rectangle and text path commands (posted).
    std::function<void()> CheckTextRect;
    std::function<void()> CheckTextPath;
    // The status bar shows a field's status text.
    std::function<void(const QString &Text)> ShowStatus;
    // The quantity-text frame re-wraps its text (posted to that frame).
    std::function<void()> MengenTextUmbruch;
};

// The panel model.
class TFieldProps
{
public:
    TFieldProps();
    virtual ~TFieldProps();
    TFieldProps(const TFieldProps &) = delete;
    TFieldProps &operator=(const TFieldProps &) = delete;

    // --- virtual operations, in their design order ---
    virtual void GetDisabledHint(QString &Hint);
    virtual void ShowOtherProps(TFeldBasis *Feld);
    virtual void UpdateTextAlignment();
    // The panel state: the lists read whole first, then taken over.
    virtual void Read(TReader &Reader);
    virtual void Write(TWriter &Writer) const;
    // Makes the frames (children of Owner until they are wrapped) and the lists.
    virtual void CreateGroups(QWidget *Owner);
    // The groups are many frames: a window hands in their owner and they are made when a field
    // is first shown in the panel. The stored lists are kept and written the same either way.
    void SetGroupOwner(QWidget *Owner) { FGroupOwner = Owner; }
    // Makes the groups now when an owner was handed in; whether they are there.
    bool EnsureGroups();
    virtual void UpdateQuelle() { }
    virtual void UpdateSeriendruck() { }
    // How many stored lists the model reads and writes, and the taking over of read ones.
    virtual int32_t ListenAnzahl() const { return 11; }
    virtual void TakeListen(const std::vector<TPanelListe> &Listen);

    // --- the panel ---
    void ShowProps(TFeldBasis *Feld);
    void ShowPropsClear(bool Grouped);
    void UpdateProps();
    void UpdateLageGroesse();
    void UpdateTextFormatierung(TTextInfo &TextInfo);
    // The snapshot takes the shown field's values: the field was changed outside the panel.
    void RefreshSnapshot();
    // A number or text typed into a frame and not yet taken over is taken over now.
    void CommitPending();
    // The field goes: typed input is committed, then the panel lets go of it.
    void FeldGeht(const TFeldBasis *Feld);
    // The panel restacks the shown list from the top.
    void Reorder();

    TFeldBasis *AktFeld() const { return FAktFeld; }
    const TFeldBasis *OldFeld() const { return FOldFeld.get(); }
    TFieldPropGroups *Aktuell() const { return FPropGrp_Aktuell; }
    bool GroupsCreated() const { return FGroupsCreated; }
    TFieldPropsHooks Hooks;
    std::function<void(QObject *Sender)> OnSerTextChanged;

    // --- the lists, in the order of reading and writing ---
    TFieldPropGroups FPropGrp_Gruppe;
    TFieldPropGroups FPropGrp_Bild;
    TFieldPropGroups FPropGrp_Flaeche;
    TFieldPropGroups FPropGrp_Form;
    TFieldPropGroups FPropGrp_Linie;
    TFieldPropGroups FPropGrp_Grafik;
    TFieldPropGroups FPropGrp_Objekt;
    TFieldPropGroups FPropGrp_Rahmen;
    TFieldPropGroups FPropGrp_MengenText;
    TFieldPropGroups FPropGrp_Shape;
    TFieldPropGroups FPropGrp_GrafikText;
    TFieldPropGroups *BaseList(int32_t Index);
    const TFieldPropGroups *BaseList(int32_t Index) const;

    // --- the shared frames ---
    TFraInnereFuellung *FFraInnereFuellung = nullptr;
    TFraLageGroesse *FFraLageGroesse = nullptr;
    TFraRahmenFuellung *FFraRahmenFuellung = nullptr;
    TFraSchatten *FFraSchatten = nullptr;
    TFraSchrift *FFraSchrift = nullptr;
    TFraSchriftEffekte *FFraSchriftEffekte = nullptr;
    TFraText *FFraText = nullptr;
    TFraTextInfos *FFraTextInfos = nullptr;
    TFraTextFormatierung *FFraTextFormatierung = nullptr;
    TFraTanzendeZeichen *FFraTanzendeZeichen = nullptr;
    TFraBildAusrichtung *FFraBildAusrichtung = nullptr;
    TFraEinrastpunkt *FFraEinrastpunkt = nullptr;
    TFraBild *FFraObjBild = nullptr;
    TFraObjForm *FFraObjForm = nullptr;
    TFraObjLinie *FFraObjLinie = nullptr;
    TFraObjGrafik *FFraObjGrafik = nullptr;
    TFraObjObjekt *FFraObjObjekt = nullptr;
    TFraObjRahmen *FFraObjRahmen = nullptr;
    TFraObjMengentext *FFraObjMengentext = nullptr;
    TFraObjShape *FFraObjShape = nullptr;
    TFraObjGrafikText *FFraObjGrafikText = nullptr;

    // The character count the lettering frames ask for: the shown field's characters above 32,
    // at least 4.
    int32_t GetCharCount() const;

protected:
    // Records a change of the shown field: entry from the snapshot, snapshot refreshed, repaint,
    // unsaved changes.
    void Aendern(const QString &Text);
    // Typed input the frames of the calendar kinds hold; the program's model adds its frames.
    virtual void CommitOtherPending() { }
    // The shown list's groups are placed: the program's model hides those its field's kind
    // does not use.
    virtual void GroupsShown() { }
    // Every loader starts with the title and ends with position and snap point.
    void LoadTitel(TFeldBasis *Feld);
    void LoadLage(TFeldBasis *Feld, const QString &AbstandLabel = {});
    void ShowGroups(TFieldPropGroups &Liste);
    void HideGroups();
    // Every frame made, freed with the model.
    std::vector<QPointer<QWidget>> FAlleFrames;
    // Every list in the order of the file; the program's model adds its own after the base ones.
    virtual TFieldPropGroups *PanelListe(int32_t Index);
    const TFieldPropGroups *PanelListe(int32_t Index) const
    {
        return const_cast<TFieldProps *>(this)->PanelListe(Index);
    }
    // The made frame of that name; none when there is none.
    QWidget *FrameNamens(const QString &Name) const;
    // Builds the lists From to To - 1 from their templates, with the flags read before.
    void BaueListen(int32_t Von, int32_t Bis);
    // The lists' templates in the order of the file, and before the groups are made their names
    // as built with the flags read; the groups start so.
    std::vector<TListenVorlage> FVorlagen;
    std::vector<TPanelListe> FVorher;
    QPointer<QWidget> FGroupOwner;

    TFeldBasis *FAktFeld = nullptr;
    std::unique_ptr<TFeldBasis> FOldFeld;
    // For a group: its state with its members' as an entry ready to be recorded.
    std::unique_ptr<TUndoField> FGruppenStand;
    TFieldPropGroups *FPropGrp_Aktuell = nullptr;
    bool FGroupsCreated = false;

    // Outline and fill, shadow.
    void LoadFlaeche(TFeldBasis *Feld);
    // Resets the shown field's text layout.
    void ResetText();

private:
    void BindHandlers();
    void LoadTextFeld(TFeldBasis *Feld, const QString &Prompt);
    bool FCommitting = false;
};

// The alignment of a text memo for a field's horizontal text alignment.
Qt::Alignment MemoAusrichtung(StringAlignment Ausrichtung);

// The hint of a text layout option a form of the kind "Digonaler Streifen" does not offer; other
// fields leave Hint as it is.
void FormDisabledHint(const TFeldBasis *Feld, QString &Hint);
// The characters of a field's own text above code 32, at least 4.
int32_t FeldCharCount(const TFeldBasis *Feld);

// Joins the two lines of a prompt or hint as the frames show them.
QString ZweiZeilen(const char *Erste, const char *Zweite);

} // namespace opv
