#pragma once
// What every field dialog shares: tabs of property frames beside the button bar, a snapshot of the
// field taken at opening, the preview, assign and reset buttons, one undo entry when taken over
// and the field restored from the snapshot otherwise, the remembered tab and position.
#include "base/Basics.h"
#include "props/Frame_DlgButtons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace opv {

class TFeldBasis;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraSchrift;
class TFraTextInfos;
class TMyImageList;
class TMyPageControl;
class TMyTabSheet;
class TPreview;

// One tab as the menu filler and the tab list show it.
struct TFeldDlgTab
{
    QString Caption;
    int32_t Image = -1;
    int32_t Help = 0;
    // The list Image indexes.
    TMyImageList *Bilder = nullptr;
};

// What one dialog class keeps between openings, for all its instances.
struct TFeldDlgStand
{
    int32_t Tab = 0;
    QPoint Pos;
    bool PosGemerkt = false;
    std::optional<std::vector<TFeldDlgTab>> Tabs;
};

class TDlgFeldBasis : public QDialog
{
    Q_OBJECT
public:
    TDlgFeldBasis(const QString &Caption, int32_t HelpContext, TFeldDlgStand &Stand);
    ~TDlgFeldBasis() override;

    // Every tab of the dialog in page order, hidden ones too.
    std::vector<TFeldDlgTab> AlleTabs() const;
    bool TabHidden(int32_t Index) const;
    int32_t HelpContext() const { return FHelpContext; }
    TFeldBasis *OrgFeld() const { return FOrgFeld; }
    const TFeldBasis *OldFeld() const { return FOldFeld.get(); }
    TFeldDlgStand &Stand() const { return FStand; }
    // The dialog's fixed caption (an opening from another dialog shows another one).
    const QString &StdCaption() const { return FStdCaption; }

    // Closes unless Result is not "Verwerfen" and the focused input holds a wrong value.
    void done(int Result) override;

    TMyPageControl *PageControl1 = nullptr;
    TFraDlgButtons *FraDlgButtons = nullptr;
    QMenu *PMTabSheets = nullptr;

    // The page view repaints after every change while the option is on.
    static bool AutoUpdate();
    static void SetAutoUpdate(bool Value);

protected:
    // A tab holding Frames one below the other.
    TMyTabSheet *AddTab(const QString &Caption,
                        int32_t Image,
                        int32_t Help,
                        const std::vector<QWidget *> &Frames);
    void SetTabHidden(int32_t Index, bool Hidden);
    // The dialog as tall as the frames of its visible tabs need now: for dialogs whose frames
    // grow and shrink with the field's kind. Without it the dialog keeps the size of its tabs
    // as they were made.
    void GroesseNachInhalt();
    // The list the tabs' pictures come from: the data module's menu list unless a dialog has
    // its own.
    void SetTabBilder(TMyImageList *Bilder);
    TMyImageList *TabBilder() const { return FTabBilder; }
    // The pop-up of the tabs, one entry per visible tab; made once all tabs are there.
    void BuildTabMenu();
    // From now on the pop-up's entries follow the tabs' visibility and captions of the moment
    // whenever it opens.
    void TabMenuFolgtTabs();

    // The pattern's run: snapshot, frames loaded, shown modally, undo entry or restore.
    bool RunExecute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    // Hides the tabs the field does not use; before the frames are loaded.
    virtual void PrepareTabs() { }
    // Loads every frame with the field; the updating flag is set around it.
    virtual void LoadFrames() = 0;
    // Typed text the frames have not announced yet is announced now.
    virtual void CommitFrames() { }
    // Before the modal run, after the frames are loaded.
    virtual void BeforeShow() { }
    // After the modal run, before the result is recorded or undone.
    virtual void AfterShow() { }
    // The frames let go of the field when the dialog closed: a field not taken over may be
    // deleted by the caller while the dialog is kept.
    virtual void UnbindFrames();
    // The help context "Hilfe" shows.
    virtual int32_t AktHelpContext() const;

    // A frame wrote a change into the field: repaint while the option is on; the bar comes on.
    void Changed(bool ResetText = false);
    // A number is being typed: only the bar comes on.
    void InputChanged();
    void Repaint();
    void BtnClick(TFraDlgBtnType Button);

    void contextMenuEvent(QContextMenuEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    TPreview *FPreview = nullptr;
    TFeldBasis *FOrgFeld = nullptr;
    std::unique_ptr<TFeldBasis> FOldFeld;
    bool FUpdating = false;
    bool FGroesseAnpassen = false;
    // Openings from another dialog record no undo entry.
    bool FMitUndo = true;
    // The text dialog closes without asking the focused input.
    bool FCheckInputOnClose = true;
    // The field's cached picture goes before showing (not for the object dialog).
    bool FBitmapFreigeben = true;
    int32_t FHelpContext = 0;

    // The frames most dialogs have, made by the Make functions and bound to the pattern's handlers.
    TFraLageGroesse *FFraLageGroesse = nullptr;
    TFraEinrastpunkt *FFraEinrastpunkt = nullptr;
    TFraRahmenFuellung *FFraRahmenFuellung = nullptr;
    TFraSchatten *FFraSchatten = nullptr;
    // The text dialogs' font frame: an area change refreshes its area font.
    TFraSchrift *FFraSchriftBereich = nullptr;
    void MakeLage(bool AbstandZeigen);
    void MakeEinrastpunkt();
    void MakeRahmenFuellung();
    void MakeSchatten();
    // Position and snap point; the position only for a field in an area, unless Immer.
    void LoadLage(bool Immer = false);
    // Outline and fill, shadow.
    void LoadFlaeche();
    // The form and text dialogs reset the field's text layout after changes of its shape.
    bool FTextReset = false;
    // The text dialog takes only width, height and the automatic flags from a size change.
    bool FNurGroesse = false;

private:
    bool FocusedInputCanExit();
    // The frames of a tab one below the other, each as its size hint asks.
    void PlatziereFrames(int32_t Tab);
    void SetzeGroesse();
    std::vector<std::vector<QPointer<QWidget>>> FTabFrames;
    TMyImageList *FTabBilder = nullptr;
    TFeldDlgStand &FStand;
    QString FStdCaption;
};

// Looks for a tab of Tabs by caption: the start tab rule's index (-1 remembered; hidden or out of
// range: the first tab).
int32_t FeldDlgStartTab(int32_t PageIndex, int32_t Gemerkt, const std::vector<bool> &Hidden);

// Empties the field popup of its tab sub-items; the first item, the dialog's own, stays.
void ClearFeldDlgMenu(QMenu &Menu);

// The field popup's sub-items for Tabs: all sub-items but the first go, one per tab follows with
// the tab index in its data and the image index in its property "ImageIndex".
void FillFeldDlgMenu(QMenu *Menu, const std::vector<TFeldDlgTab> &Tabs);

// The program's dialog of class T: made on first use with the application, freed with it.
template<class T> inline QPointer<T> FeldDlgSlot;
template<class T> void FreeFeldDlg()
{
    delete FeldDlgSlot<T>.data();
}
template<class T> T &FeldDlgInstanz()
{
    if (!FeldDlgSlot<T>) {
        FeldDlgSlot<T> = new T;
        qAddPostRoutine(&FreeFeldDlg<T>);
    }
    return *FeldDlgSlot<T>;
}
// The menu filler of dialog class T: its tab list is made once from the dialog.
template<class T> void FillFeldDlgMenuOf(QMenu *Menu)
{
    TFeldDlgStand &stand = T::KlassenStand();
    if (!stand.Tabs)
        stand.Tabs = FeldDlgInstanz<T>().AlleTabs();
    FillFeldDlgMenu(Menu, *stand.Tabs);
}

} // namespace opv
