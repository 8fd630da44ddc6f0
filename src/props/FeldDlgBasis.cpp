/*
 * The common frame of the field dialogs: tabs with stacked frames, a button bar beside them, and
 * the course of one editing session. The dialog edits the live field, while FOldFeld keeps a copy
 * of its values for reset and cancel. RunExecute loads the frames, runs the dialog modally, then
 * restores the field or records the change, and finally unbinds the frames. In between, frame
 * handlers write to the field and call Changed or InputChanged. FUpdating silences them while the
 * code itself loads or unbinds. Tabs must be added before the tab menu is built and the dialog
 * run.
 */
#include "props/FeldDlgBasis.h"

#include "base/Optionen.h"
#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "document/FelderBasis.h"
#include "editing/UndoRedoStuff.h"
#include "document/FeldSchatten.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"
#include "controls/OrvPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QTabBar>

#include <algorithm>

namespace opv {

namespace {

constexpr int Rand = 4;

// Gives null when the field's class is unknown or has no Clone. The session then runs without a
// copy, which is why each use of FOldFeld is checked.
std::unique_ptr<TFeldBasis> Klon(const TFeldBasis &Feld)
{
    const TFeldKlasse *klasse = FeldKlasse(Feld.FeldType());
    return klasse && klasse->Clone ? klasse->Clone(Feld) : nullptr;
}

} // namespace

// A request of -1 with remembered tab 2 gives 2, but 0 if tab 2 is hidden or does not exist. A
// requested tab that is hidden also falls back to 0, not to the remembered one.
int32_t FeldDlgStartTab(int32_t PageIndex, int32_t Gemerkt, const std::vector<bool> &Hidden)
{
    const int32_t tab = PageIndex < 0 ? Gemerkt : PageIndex;
    if (tab < 0 || tab >= int32_t(Hidden.size()) || Hidden[size_t(tab)])
        return 0;
    return tab;
}

// The picture of a tab for its menu entry.
static QIcon FeldDlgTabIcon(const TMyImageList *Bilder, int32_t Index)
{
    // The list is recognised by its address; for other lists, and for null, the entry gets an
    // empty icon.
    for (TBildListe liste : {blMenue22, blTabImages22})
        if (&DMImageLists().Liste(liste) == Bilder)
            return DMImageLists().Icon(liste, Index);
    return {};
}

void ClearFeldDlgMenu(QMenu &Menu)
{
    // actions() returns a copy, so removing from the menu does not disturb the loop. It starts at
    // 1 to spare the first entry, and deletes just the actions the menu owns; others are merely
    // taken out.
    const QList<QAction *> alle = Menu.actions();
    for (qsizetype i = 1; i < alle.size(); ++i) {
        Menu.removeAction(alle[i]);
        if (alle[i]->parent() == &Menu)
            delete alle[i];
    }
}

void FillFeldDlgMenu(QMenu *Menu, const std::vector<TFeldDlgTab> &Tabs)
{
    if (!Menu)
        return;
    ClearFeldDlgMenu(*Menu);
    for (size_t i = 0; i < Tabs.size(); ++i) {
        QAction *eintrag = Menu->addAction(Tabs[i].Caption);
        // The position in Tabs is the tab index, so Tabs must hold all tabs in the dialog's order,
        // hidden ones included.
        eintrag->setData(int32_t(i));
        eintrag->setProperty("ImageIndex", Tabs[i].Image);
        eintrag->setIcon(FeldDlgTabIcon(Tabs[i].Bilder, Tabs[i].Image));
    }
}

// Held in the program's options, so the setting is shared by all dialogs built on this base.
bool TDlgFeldBasis::AutoUpdate()
{
    return Optionen().DlgAutoUpdate;
}

void TDlgFeldBasis::SetAutoUpdate(bool Value)
{
    Optionen().DlgAutoUpdate = Value;
}

TDlgFeldBasis::TDlgFeldBasis(const QString &Caption, int32_t HelpContext, TFeldDlgStand &Stand)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , FHelpContext(HelpContext)
    , FStand(Stand)
    , FStdCaption(Caption)
{
    setWindowTitle(Caption);
    setProperty("HelpContext", HelpContext);
    PageControl1 = new TMyPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    FraDlgButtons = new TFraDlgButtons(this);
    FraDlgButtons->OnBtnClick = [this](QObject *, TFraDlgBtnType Button) { BtnClick(Button); };
    PageControl1->installEventFilter(this);
    PMTabSheets = new QMenu(this);
    PMTabSheets->setObjectName(QStringLiteral("PMTabSheets"));
    // With this policy the tab bar handles the context event itself, and one it ignores travels up
    // to contextMenuEvent of the dialog.
    PageControl1->tabBar()->setContextMenuPolicy(Qt::DefaultContextMenu);
    PageControl1->TabRow()->GetImageIndex = [this](int32_t Tab) {
        QWidget *sheet = PageControl1->widget(Tab);
        return sheet ? sheet->property("ImageIndex").toInt() : -1;
    };
    SetTabBilder(&DMImageLists().ILMenue22);
}

void TDlgFeldBasis::SetTabBilder(TMyImageList *Bilder)
{
    FTabBilder = Bilder;
    PageControl1->SetImages(Bilder);
}

TDlgFeldBasis::~TDlgFeldBasis() = default;

// Puts the frames below each other in the order given, skipping null ones, and makes the sheet
// their parent.
TMyTabSheet *TDlgFeldBasis::AddTab(const QString &Caption,
                                   int32_t Image,
                                   int32_t Help,
                                   const std::vector<QWidget *> &Frames)
{
    auto *sheet = new TMyTabSheet(PageControl1);
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(PageControl1->count() + 1));
    sheet->setProperty("ImageIndex", Image);
    sheet->setProperty("HelpContext", Help);
    // QPointer turns null when a frame is destroyed, which PlatziereFrames then skips.
    std::vector<QPointer<QWidget>> frames;
    for (QWidget *frame : Frames) {
        if (!frame)
            continue;
        frame->setParent(sheet);
        // A widget is hidden by setParent and must be shown again.
        frame->show();
        frames.emplace_back(frame);
    }
    // FTabFrames is indexed by tab, so each sheet needs its entry, even an empty one, before
    // PlatziereFrames is called for it.
    FTabFrames.push_back(std::move(frames));
    PageControl1->AddSheet(sheet, Caption);
    PlatziereFrames(PageControl1->count() - 1);
    SetzeGroesse();
    return sheet;
}

// Stacks the frames at their size hint, or at their present size if they have none. Two frames of
// 300 x 120 and 260 x 80 land at y = 4 and 124, and the sheet's minimum becomes 308 x 208.
void TDlgFeldBasis::PlatziereFrames(int32_t Tab)
{
    int oben = Rand;
    int breite = 0;
    for (QWidget *frame : FTabFrames.at(size_t(Tab))) {
        if (!frame)
            continue;
        const QSize groesse = frame->sizeHint().isValid() ? frame->sizeHint() : frame->size();
        frame->setGeometry(Rand, oben, groesse.width(), groesse.height());
        oben += groesse.height();
        breite = std::max(breite, groesse.width());
    }
    // A hidden tab keeps its width, so that the dialog's width does not follow the tabs shown,
    // but claims no height.
    PageControl1->widget(Tab)->setMinimumSize(breite + 2 * Rand, TabHidden(Tab) ? 0 : oben + Rand);
}

void TDlgFeldBasis::SetzeGroesse()
{
    // The page control takes the largest sheet; the bar stands on its right. Tabs in several
    // rows need the width first: the rows' height is asked again at the width taken.
    QSize seiten;
    for (int runde = 0; runde < (PageControl1->MultiLine() ? 2 : 1); ++runde) {
        seiten = PageControl1->sizeHint().expandedTo(PageControl1->minimumSizeHint());
        PageControl1->setGeometry(Rand, Rand, seiten.width(), seiten.height());
    }
    const int hoehe = std::max(seiten.height(), int(TFraDlgButtons::Hoehe)) + 2 * Rand;
    // right() is the last pixel inside: a page control at 4 with a width of 400 ends at 403, so
    // the bar starts at 408, one margin further.
    FraDlgButtons->move(PageControl1->geometry().right() + 1 + Rand, Rand);
    setFixedSize(std::max(444, FraDlgButtons->geometry().right() + 1 + Rand), hoehe);
}

// The sheets' minimum sizes are renewed first, because the window is then measured from the page
// control that holds them.
void TDlgFeldBasis::GroesseNachInhalt()
{
    for (int32_t tab = 0; tab < PageControl1->count(); ++tab)
        PlatziereFrames(tab);
    SetzeGroesse();
}

bool TDlgFeldBasis::eventFilter(QObject *Watched, QEvent *Event)
{
    // Tabs shown, hidden or renamed may take another number of rows: the window follows, so
    // that no page is cut below the rows.
    if (Watched == PageControl1 && Event->type() == QEvent::LayoutRequest
        && PageControl1->MultiLine() && !FGroesseAnpassen) {
        // Keeps layout requests that arrive while SetzeGroesse moves the page control from
        // starting it again.
        FGroesseAnpassen = true;
        SetzeGroesse();
        FGroesseAnpassen = false;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Menu entries are found by the tab index in their data, not by their place in the menu.
void TDlgFeldBasis::SetTabHidden(int32_t Index, bool Hidden)
{
    if (Index >= 0 && Index < PageControl1->count())
        PageControl1->setTabVisible(Index, !Hidden);
    // Entries of hidden tabs leave the pop-up.
    for (QAction *eintrag : PMTabSheets->actions())
        if (eintrag->data().toInt() == Index)
            eintrag->setVisible(!Hidden);
}

bool TDlgFeldBasis::TabHidden(int32_t Index) const
{
    // An index outside the tabs counts as hidden, so callers need no range check of their own.
    return Index < 0 || Index >= PageControl1->count() || !PageControl1->isTabVisible(Index);
}

std::vector<TFeldDlgTab> TDlgFeldBasis::AlleTabs() const
{
    std::vector<TFeldDlgTab> tabs;
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget *sheet = PageControl1->widget(i);
        tabs.push_back({PageControl1->tabText(i), sheet->property("ImageIndex").toInt(),
                        sheet->property("HelpContext").toInt(), FTabBilder});
    }
    return tabs;
}

// To be called once, after the last AddTab: the entries are made from the tabs present now, and
// each further call would connect the help context handler again.
void TDlgFeldBasis::BuildTabMenu()
{
    // From here on every tab is there: the help context follows the tab shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Index) {
        if (Index >= 0)
            setProperty("HelpContext", AktHelpContext());
    });
    PMTabSheets->clear();
    for (int i = 0; i < PageControl1->count(); ++i) {
        QAction *eintrag = PMTabSheets->addAction(PageControl1->tabText(i));
        eintrag->setData(i);
        eintrag->setProperty("ImageIndex", PageControl1->widget(i)->property("ImageIndex"));
        eintrag->setIcon(FeldDlgTabIcon(FTabBilder, eintrag->property("ImageIndex").toInt()));
        connect(eintrag, &QAction::triggered, this, [this, i] {
            PageControl1->setCurrentIndex(i);
            setProperty("HelpContext", AktHelpContext());
        });
    }
}

// For dialogs whose tabs change their name or visibility: the entries are matched to the tabs each
// time the menu is about to open. Relies on the tab index that BuildTabMenu stored in the entries.
void TDlgFeldBasis::TabMenuFolgtTabs()
{
    connect(PMTabSheets, &QMenu::aboutToShow, this, [this] {
        for (QAction *eintrag : PMTabSheets->actions()) {
            const int32_t tab = eintrag->data().toInt();
            eintrag->setVisible(!TabHidden(tab));
            eintrag->setText(PageControl1->tabText(tab));
        }
    });
}

// Opens the tab menu only for a click on an actual tab; the free part of the row and the rest of
// the dialog go to the base class.
void TDlgFeldBasis::contextMenuEvent(QContextMenuEvent *Event)
{
    TOrvTabBar *bar = PageControl1->TabRow();
    const QPoint aufBar = bar->mapFrom(this, Event->pos());
    if (bar->rect().contains(aufBar) && bar->TabAt(aufBar) >= 0) {
        PMTabSheets->popup(Event->globalPos());
        Event->accept();
        return;
    }
    QDialog::contextMenuEvent(Event);
}

int32_t TDlgFeldBasis::AktHelpContext() const
{
    QWidget *sheet = PageControl1->currentWidget();
    return sheet ? sheet->property("HelpContext").toInt() : FHelpContext;
}

// Runs one session on Feld and returns true only when it was left with DlgResultYes. Changes go
// into the field at once, so any other result copies FOldFeld back. FOrgFeld and FPreview are set
// just for this call, and the handlers treat a null FOrgFeld as no session running.
bool TDlgFeldBasis::RunExecute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    // Listed once, on the first run, before PrepareTabs adapts the tabs to a particular field.
    if (!FStand.Tabs)
        FStand.Tabs = AlleTabs();
    // A remembered position counts only with its left edge right of 0; otherwise the dialog is
    // centred on the preview's window or the active one.
    if (FStand.PosGemerkt && FStand.Pos.x() > 0) {
        move(FStand.Pos);
    } else if (QWidget *haupt = Preview ? Preview->window() : QApplication::activeWindow()) {
        move(haupt->geometry().center() - rect().center());
    }

    FPreview = Preview;
    FOrgFeld = Feld;
    // The copy of the last session is reused if the kind is the same; another kind needs a new
    // clone.
    if (FOldFeld && FOldFeld->FeldType() == Feld->FeldType())
        FOldFeld->CopyValues(*Feld);
    else
        FOldFeld = Klon(*Feld);

    // Tabs hidden for the previous field are shown again before PrepareTabs decides for this one.
    for (int i = 0; i < PageControl1->count(); ++i)
        SetTabHidden(i, false);
    PrepareTabs();
    // Filling the frames may set off their change handlers. FUpdating makes these return early, so
    // that loading neither writes to the field nor enables the button.
    FUpdating = true;
    LoadFrames();
    FUpdating = false;
    // A new field can be assigned straight away, without a change first.
    FraDlgButtons->SetEnabled(Feld->FIstNeu);
    // The tabs of this field may need another number of rows than the last field's.
    if (PageControl1->MultiLine())
        SetzeGroesse();

    std::vector<bool> versteckt;
    for (int i = 0; i < PageControl1->count(); ++i)
        versteckt.push_back(TabHidden(i));
    PageControl1->setCurrentIndex(FeldDlgStartTab(PageIndex, FStand.Tab, versteckt));
    setProperty("HelpContext", AktHelpContext());
    if (FBitmapFreigeben)
        Feld->FreeShowBitmap();
    BeforeShow();

    // "Zuweisen" takes a new field's new flag: whether the field came new decides its undo entry.
    const bool warNeu = Feld->FIstNeu;
    const int ergebnis = exec();

    FStand.Tab = PageControl1->currentIndex();
    AfterShow();
    const bool angenommen = ergebnis == DlgResultYes;
    if (!angenommen) {
        // Pending events run before the values are copied back, so whatever they still write to
        // the field is overwritten.
        QApplication::processEvents();
        // After an assignment FOldFeld holds the assigned values, so a cancel returns to those and
        // not to the state at opening.
        if (FOldFeld)
            Feld->CopyValues(*FOldFeld);
        Feld->ResetTextChars();
    }
    // A new field stays when it was taken over or assigned: one entry "neu" then records it, so
    // that one undo step takes it away again, whatever closed the dialog. A field still new after
    // a cancel goes again with its caller.
    const bool neuerBleibt = warNeu && (angenommen || !Feld->FIstNeu);
    // With FMitUndo off, this method adds no undo entry, leaves the new flag alone and does not
    // mark the layout as changed.
    if ((angenommen || neuerBleibt) && FMitUndo) {
        if (TUndoRedo *undo = UndoRedo()) {
            if (neuerBleibt)
                undo->AddUndoNew(QStringLiteral("neu"), Feld, true);
            else if (FOldFeld)
                undo->AddUndoChanged(QStringLiteral("geändert"), FOldFeld.get(), true);
        }
        Feld->FIstNeu = false;
        Feld->UpdateInspektorNode();
        SetLayoutGeaendert(true);
    }
    // Must come before FOrgFeld and FPreview are cleared, since Repaint works on both.
    Repaint();
    FUpdating = true;
    UnbindFrames();
    FUpdating = false;
    FOrgFeld = nullptr;
    FPreview = nullptr;
    FStand.Pos = pos();
    FStand.PosGemerkt = true;
    return angenommen;
}

// Releases the frames from the field, so that they keep no pointer to one that may be gone before
// the next session.
void TDlgFeldBasis::UnbindFrames()
{
    if (FFraRahmenFuellung)
        FFraRahmenFuellung->SetFeld(nullptr);
    if (FFraSchatten)
        FFraSchatten->SetInfos(nullptr);
}

// The show bitmap is released first, so that the repaint does not use the old picture. Without a
// preview just the field itself is invalidated.
void TDlgFeldBasis::Repaint()
{
    if (!FOrgFeld)
        return;
    FOrgFeld->FreeShowBitmap();
    if (FPreview)
        FPreview->Invalidate();
    else
        FOrgFeld->Invalidate();
}

// Called after a handler has written to the field. The page follows at once only with automatic
// update, otherwise on the preview button, but the assign button is enabled either way.
void TDlgFeldBasis::Changed(bool ResetText)
{
    if (FUpdating || !FOrgFeld)
        return;
    if (ResetText)
        FOrgFeld->ResetTextChars();
    if (AutoUpdate())
        Repaint();
    FraDlgButtons->SetEnabled(true);
}

// For input that is not yet in the field or does not show on the page: enables the button without
// a repaint.
void TDlgFeldBasis::InputChanged()
{
    if (!FUpdating)
        FraDlgButtons->SetEnabled(true);
}

// The handlers that write to the field share one pattern: leave while loading or without a field,
// store the value, then report Changed. The early return also protects the access through
// FOrgFeld.
void TDlgFeldBasis::MakeLage(bool AbstandZeigen)
{
    FFraLageGroesse = new TFraLageGroesse(this);
    FFraLageGroesse->setObjectName(QStringLiteral("FraLageGroesse"));
    FFraLageGroesse->PnAbstand->setVisible(AbstandZeigen);
    FFraLageGroesse->OnChangeInput = [this](QObject *) { InputChanged(); };
    FFraLageGroesse->OnAbstandChanged = [this](QWidget *, float Wert) {
        if (FUpdating || !FOrgFeld)
            return;
        FOrgFeld->FAbstand = Wert;
        Changed(FTextReset);
    };
    FFraLageGroesse->OnBereichChanged = [this](TLayoutBereich *Bereich) {
        if (FUpdating || !FOrgFeld)
            return;
        // SetBereich is called only for a real change; null leaves the field where it is.
        if (Bereich && FOrgFeld->Bereich() != Bereich)
            FOrgFeld->SetBereich(Bereich);
        // The font frame is given the font of the new area, so that it does not keep relating to
        // the one the field has left.
        if (FFraSchriftBereich)
            if (auto *feld = dynamic_cast<TFeldTextBasis *>(FOrgFeld); feld && feld->Bereich())
                FFraSchriftBereich->UpdateParentFont(
                    const_cast<TFontInfo *>(&feld->Bereich()->GetCurrentFontInfo()));
        Changed(FTextReset);
    };
    FFraLageGroesse->OnDrehungChanged = [this](QWidget *, float Wert) {
        if (FUpdating || !FOrgFeld)
            return;
        FOrgFeld->SetFldAngle(Wert);
        Changed(FTextReset);
    };
    FFraLageGroesse->OnGroesseChanged = [this](QObject *) {
        if (FUpdating || !FOrgFeld)
            return;
        if (FNurGroesse)
            FFraLageGroesse->GetGroesse(FOrgFeld);
        else
            FFraLageGroesse->GetInfos(FOrgFeld);
        Changed(FTextReset);
    };
    FFraLageGroesse->OnLageChanged = [this](QObject *) {
        if (FUpdating || !FOrgFeld)
            return;
        FFraLageGroesse->GetLage(FOrgFeld);
        Changed();
    };
}

void TDlgFeldBasis::MakeEinrastpunkt()
{
    FFraEinrastpunkt = new TFraEinrastpunkt(this);
    FFraEinrastpunkt->setObjectName(QStringLiteral("FraEinrastpunkt"));
    // A snap point changes nothing the page shows.
    FFraEinrastpunkt->OnChanged = [this](QObject *) { InputChanged(); };
}

void TDlgFeldBasis::MakeRahmenFuellung()
{
    FFraRahmenFuellung = new TFraRahmenFuellung(this);
    FFraRahmenFuellung->setObjectName(QStringLiteral("FraRahmenFuellung"));
    // FTextReset is read when the handler runs, so a value set after this call still counts.
    FFraRahmenFuellung->OnChangeFuellung = [this](QObject *) { Changed(FTextReset); };
    FFraRahmenFuellung->OnChangeRahmen = [this](QObject *) { Changed(FTextReset); };
    FFraRahmenFuellung->OnChangeDrehen = [this](QObject *) { Changed(); };
}

void TDlgFeldBasis::MakeSchatten()
{
    FFraSchatten = new TFraSchatten(this);
    FFraSchatten->setObjectName(QStringLiteral("FraSchatten"));
    FFraSchatten->OnChange = [this](QObject *) { Changed(); };
}

// Needs FOrgFeld. A field without an area leaves the position frame unloaded unless Immer asks for
// it; the snap point frame is loaded in any case.
void TDlgFeldBasis::LoadLage(bool Immer)
{
    if (FFraLageGroesse && (Immer || FOrgFeld->Bereich()))
        FFraLageGroesse->SetFeld(FOrgFeld);
    if (FFraEinrastpunkt)
        FFraEinrastpunkt->SetFeld(FOrgFeld);
}

void TDlgFeldBasis::LoadFlaeche()
{
    if (FFraRahmenFuellung)
        if (auto *flaeche = dynamic_cast<TFeldFlaeche *>(FOrgFeld))
            FFraRahmenFuellung->SetFeld(flaeche);
    if (FFraSchatten)
        FFraSchatten->SetInfos(&FOrgFeld->Schatten());
}

bool TDlgFeldBasis::FocusedInputCanExit()
{
    return InputCanExit(focusWidget());
}

void TDlgFeldBasis::BtnClick(TFraDlgBtnType Button)
{
    switch (Button) {
    case fdbPreview:
        Repaint();
        FraDlgButtons->SetEnabled(true);
        break;
    case fdbOpenChange:
        // Pending frame input goes into the field before it is copied to FOldFeld; otherwise the
        // copy would miss it.
        CommitFrames();
        if (FocusedInputCanExit() && FOrgFeld) {
            // Besides marking the field as placed, this tells RunExecute after a later cancel that
            // a new field was assigned and stays.
            FOrgFeld->FIstNeu = false;
            FOrgFeld->UpdateInspektorNode();
            // From here on, reset and cancel lead back to the values just assigned.
            if (FOldFeld)
                FOldFeld->CopyValues(*FOrgFeld);
            SetLayoutGeaendert(true);
            FraDlgButtons->SetEnabled(false);
            InputReenter(focusWidget());
        }
        break;
    case fdbReset:
        // The typed text is dropped and pending input committed before the old values are copied
        // in, so that nothing arrives late and overwrites them.
        InputEscape(focusWidget());
        CommitFrames();
        if (FOrgFeld && FOldFeld) {
            FOrgFeld->CopyValues(*FOldFeld);
            FOrgFeld->ResetTextChars();
            // The frames are reloaded under FUpdating, so that their handlers do not write to the
            // restored field.
            FUpdating = true;
            LoadFrames();
            FUpdating = false;
        }
        Repaint();
        FraDlgButtons->SetEnabled(false);
        InputReenter(focusWidget());
        break;
    case fdbHelp:
        if (TImgButton::ShowHelpContext)
            TImgButton::ShowHelpContext(AktHelpContext());
        break;
    // Nothing is left to do here: the input check and the commit for closing take place in done().
    case fdbCloseChange:
    case fdbCancel:
        break;
    }
}

// A DlgResultNo skips the input check, so an invalid entry cannot hold up a cancel; for other
// results a failed check leaves the dialog open. The commit happens before exec() returns, so
// RunExecute restores or records the field with all input already in it.
void TDlgFeldBasis::done(int Result)
{
    if (Result != DlgResultNo && FCheckInputOnClose && !FocusedInputCanExit())
        return;
    // What was typed a moment ago belongs to this opening, taken over or discarded with it.
    CommitFrames();
    QDialog::done(Result);
}

} // namespace opv
