/*
 * Builds and runs the editor for one graphic font: two spacing values and a scrollable grid with a
 * frame for every character slot. The constructor fills the inputs and frames from the font
 * through LoadFont, and the edits then stay in these controls. Only BtnUebernehmenClick writes
 * them back into the font and saves it, asking for a file name first if the font has none. Closing
 * runs through done, which asks before unsaved changes are dropped. The assignment dialog works on
 * a temporary font whose result goes back into the frames, not directly into the edited font.
 */
#include "fields/GraphicsFontsDlg.h"

#include "base/Exceptions.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "fields/GraphicsFontCharsDlg.h"
#include "fields/GraphicsFontsFrame.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace opv {

namespace {

// Distance in pixels from one frame to the next, across and down; the size of the grid and of the
// dialog derive from it.
constexpr int32_t FrameStep = 150;
constexpr int32_t FrameColumns = 6;
constexpr int32_t HelpNamedFont = 83;
constexpr int32_t HelpNewFont = 89;

// Takes the text of the caught exception as its parameter.
TExtDialog &MsgSaveError()
{
    static TExtDialog dialog;
    // The static dialog is set up on the first call only; a title that is no longer empty marks it
    // as done.
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Fehler beim Speichern!");
        dialog.DialogType = mtError;
        dialog.SetBtnSystem(TBtnSystemSet {mbOK});
        dialog.Info = {QStringLiteral("Die Grafikschrift konnte nicht gespeichert werden:"),
                       QStringLiteral("%s")};
    }
    return dialog;
}

// The same folder, whatever links or spellings lead to it.
QString CanonicalFolder(const QString &Folder)
{
    // canonicalPath resolves links but is empty for a folder that does not exist. The fallback
    // then only tidies the text, so /a/b/../c becomes /a/c.
    const QString canonical = QDir(Folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(Folder).absolutePath()) : canonical;
}

// Keeps the save dialog in its folder: no folder list, no way back or up.
void PinFolder(QFileDialog &Dialog)
{
    // These are the object names of the widgets inside Qt's own file dialog. A widget that is not
    // found is skipped, so a different Qt layout causes no crash, but that control then stays
    // usable.
    if (auto *combo = Dialog.findChild<QComboBox *>(QStringLiteral("lookInCombo")))
        combo->setEnabled(false);
    for (const char *name : {"backButton", "forwardButton", "toParentButton"})
        if (auto *button = Dialog.findChild<QToolButton *>(QString::fromLatin1(name)))
            button->hide();
}

} // namespace

// Takes the permitted folder as its parameter; PickName shows it before asking for a file again.
TExtDialog &MsgWrongPath()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Falscher Ordner!");
        dialog.DialogType = mtWarning;
        dialog.SetBtnSystem(TBtnSystemSet {mbOK});
        dialog.Info = {QStringLiteral("Die Grafikschriften können nur in dem "),
                       QStringLiteral("Ordner \"%s\" verwaltet werden."), QString(),
                       QStringLiteral("Bitte wählen Sie daher keinen anderen"),
                       QStringLiteral("Ordern zum Speichern der Grafikschrift aus.")};
    }
    return dialog;
}

// Any answer other than mbYes keeps the font dialog open, see done.
TExtDialog &DlgVerwerfenGraphicFont()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Verwerfen?");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(2);
        dialog.Info = {QStringLiteral("Sollen alle Änderungen wirklich verworfen werden?")};
    }
    return dialog;
}

// PickName calls the file dialog through this replaceable function, so another way of choosing the
// file can be put in its place. An empty result means that nothing was chosen.
std::function<QString(QWidget *, const QString &)> TDlgGraphicFonts::ChooseFontFile
    = &TDlgGraphicFonts::ShowSaveDialog;

QString TDlgGraphicFonts::ShowSaveDialog(QWidget *Parent, const QString &Folder)
{
    QFileDialog dialog(Parent);
    // PinFolder needs Qt's own dialog, because a native one has no child widgets to find. The
    // option is set before the other properties, as Qt expects.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Grafik-Schriften (*.oif)")});
    dialog.setDefaultSuffix(QStringLiteral("oif"));
    dialog.setDirectory(Folder);
    dialog.setSidebarUrls({});
    // A folder can still be entered from the file list, so the controls are pinned again after
    // every such change. PickName finally checks the folder of the chosen file.
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [&dialog](const QString &) { PinFolder(dialog); });
    PinFolder(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

// Keeps a reference to the font, so the caller's font must outlive the dialog.
TDlgGraphicFonts::TDlgGraphicFonts(TGraphicFont &GraphicFont, QWidget *Parent)
    : QDialog(Parent)
    , FGraphicFont(GraphicFont)
{
    setObjectName(QStringLiteral("DlgGraphicFonts"));
    setWindowTitle(QStringLiteral("Grafikschrift verwalten ..."));
    auto *haupt = new QVBoxLayout(this);

    auto *werte = new QGridLayout();
    werte->addWidget(new QLabel(QStringLiteral("Breite des Leerzeichens in %*:"), this), 0, 0);
    FISpaceSize = new TFloatInput(this);
    FISpaceSize->setObjectName(QStringLiteral("FISpaceSize"));
    FISpaceSize->SetPrecision(1);
    FISpaceSize->SetMin(20.0);
    FISpaceSize->SetMax(150.0);
    FISpaceSize->SetIncrement(1.0);
    FISpaceSize->setFixedSize(80, 24);
    werte->addWidget(FISpaceSize, 1, 0);
    werte->addWidget(
        new QLabel(QStringLiteral("Größe des Abstandes zwischen zwei Zeichen in %*:"), this), 0, 1);
    FICharSpace = new TFloatInput(this);
    FICharSpace->setObjectName(QStringLiteral("FICharSpace"));
    FICharSpace->SetPrecision(1);
    FICharSpace->SetMin(0.0);
    FICharSpace->SetMax(100.0);
    FICharSpace->SetIncrement(1.0);
    FICharSpace->setFixedSize(80, 24);
    werte->addWidget(FICharSpace, 1, 1);
    werte->addWidget(
        new QLabel(QStringLiteral("* der durchnittlichen Breite aller definierten Zeichen"), this),
        2, 0, 1, 2);
    werte->setColumnStretch(2, 1);
    haupt->addLayout(werte);

    SCZeichen = new QScrollArea(this);
    SCZeichen->setObjectName(QStringLiteral("SCZeichen"));
    auto *zeichen = new QWidget(SCZeichen);
    // Rounds up so that a partly filled last row still counts: 90 slots in 6 columns give 95 / 6 =
    // 15 rows.
    const int32_t rows = (GraphicFontSlots + FrameColumns - 1) / FrameColumns;
    zeichen->setFixedSize(FrameColumns * FrameStep + 4, rows * FrameStep + 4);
    for (int32_t i = 0; i < GraphicFontSlots; ++i) {
        auto *frame = new TFraGraphicsFonts(zeichen);
        frame->setObjectName(QStringLiteral("TFraGraphicsFonts%1").arg(i));
        // Fills row by row with a margin of 4 pixels: slot 8 lies in column 2 of row 1, at x = 304
        // and y = 154.
        frame->move((i % FrameColumns) * FrameStep + 4, (i / FrameColumns) * FrameStep + 4);
        frame->SetIndex(i);
        frame->SetZeichen(QString(GraphicFontSlotChar(i)));
        // A frame that receives several files passes them up, since only the dialog can reach the
        // neighbouring frames.
        frame->OnMultiChars = [this](const QStringList &Files, int32_t StartIdx) {
            SetMultiChars(Files, StartIdx);
        };
        // A plain pointer for access by slot index; the frame belongs to its Qt parent.
        FFrames[size_t(i)] = frame;
    }
    SCZeichen->setWidget(zeichen);
    // Six frames always fit across; only rows scroll.
    SCZeichen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is 904 pixels wide, so 930 leaves room for the vertical scroll bar; the height
    // shows two rows.
    SCZeichen->setMinimumSize(FrameColumns * FrameStep + 30, 2 * FrameStep + 10);
    haupt->addWidget(SCZeichen, 1);

    auto *knoepfe = new QHBoxLayout();
    BtnZuordnen = new TImgButton(this);
    BtnZuordnen->setObjectName(QStringLiteral("BtnZuordnen"));
    BtnZuordnen->SetKind(bkImageAdd);
    // Opening the assignment dialog must not end this one.
    BtnZuordnen->SetModalResult(mrNone);
    BtnZuordnen->SetCaption(QStringLiteral("Grafiken zuordnen ..."));
    knoepfe->addWidget(BtnZuordnen);
    knoepfe->addStretch(1);
    BtnUebernehmen = new TImgButton(this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->SetKind(bkOK);
    BtnUebernehmen->SetCaption(QStringLiteral("&Übernehmen"));
    // Closes only after the font was saved.
    BtnUebernehmen->SetModalResult(mrNone);
    knoepfe->addWidget(BtnUebernehmen);
    BtnVerwerfen = new TImgButton(this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnVerwerfen->SetKind(bkCancel);
    BtnVerwerfen->SetCaption(QStringLiteral("&Verwerfen"));
    BtnVerwerfen->SetModalResult(mrNo);
    knoepfe->addWidget(BtnVerwerfen);
    BtnHelp = new TImgButton(this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->SetKind(bkHelp);
    BtnHelp->SetCaption(QStringLiteral("Hilfe"));
    knoepfe->addWidget(BtnHelp);
    haupt->addLayout(knoepfe);
    FISpaceSize->SetCancelButton(BtnVerwerfen);
    FICharSpace->SetCancelButton(BtnVerwerfen);

    BtnUebernehmen->OnClick = [this](QObject *) {
        BtnUebernehmenClick();
    };
    BtnZuordnen->OnClick = [this](QObject *) {
        BtnZuordnenClick();
    };

    // A font without a file name counts as new, which decides both the title and the help page.
    const bool named = !FGraphicFont.Filename().isEmpty();
    setWindowTitle(
        named ? QStringLiteral("Grafikschrift \"%1\" verwalten ...").arg(FGraphicFont.Filename())
              : QStringLiteral("Neue Grafikschrift festlegen ..."));
    setProperty("HelpContext", named ? HelpNamedFont : HelpNewFont);
    // Runs before the change handlers are attached, so that filling the inputs does not count as
    // an edit.
    LoadFont();
    FISpaceSize->OnChangeValue = [this](QObject *) {
        FChanged = true;
    };
    FICharSpace->OnChangeValue = [this](QObject *) {
        FChanged = true;
    };
    resize(FrameColumns * FrameStep + 60, 720);
}

TDlgGraphicFonts::~TDlgGraphicFonts() = default;

// Only a successful save ends the dialog with mrYes, so true means that the font was written to
// its file.
bool TDlgGraphicFonts::Execute(TGraphicFont &GraphicFont, QWidget *Parent)
{
    TDlgGraphicFonts dialog(GraphicFont, Parent);
    return dialog.exec() == mrYes;
}

// The new font has no file name yet, so accepting the dialog asks for one. The pool takes
// ownership only after the save; otherwise the font is freed on return.
bool ExecuteNewGraphicFont(QWidget *Parent)
{
    auto font = std::make_unique<TGraphicFont>();
    if (!TDlgGraphicFonts::Execute(*font, Parent))
        return false;
    GraphicsFontsPool().AddNewFont(std::move(font));
    return true;
}

// Shows the font's values and pictures and resets both flags, so the dialog starts as unchanged.
void TDlgGraphicFonts::LoadFont()
{
    FISpaceSize->SetValue(FGraphicFont.FSpaceSize);
    FICharSpace->SetValue(FGraphicFont.FCharSpace);
    for (int32_t i = 0; i < GraphicFontSlots; ++i)
        FFrames[size_t(i)]->SetCharInfo(FGraphicFont.CharInfo(i));
    FChanged = false;
    FSaved = false;
}

// FChanged covers the two inputs and the assignment dialog; changes made in a single frame are
// known only to that frame.
bool TDlgGraphicFonts::AnyChanged() const
{
    return FChanged
        || std::any_of(FFrames.begin(), FFrames.end(),
                       [](const TFraGraphicsFonts *frame) { return frame->Changed(); });
}

// Qt also leads Escape and the window's close button here, so the question covers these ways out
// too. Returning without calling QDialog::done keeps the dialog open.
void TDlgGraphicFonts::done(int Result)
{
    if (!FSaved && AnyChanged() && DlgVerwerfenGraphicFont().Execute() != mrYes)
        return;
    QDialog::done(Result);
}

// Asks until the file lies directly in the font folder or the choice is cancelled; false leaves
// the font without a name.
bool TDlgGraphicFonts::PickName()
{
    const QString folder = GraphicFontsFolder();
    // The folder must exist before it is compared, as only an existing path can be resolved
    // through links.
    QDir().mkpath(folder);
    const QString wanted = CanonicalFolder(folder);
    for (;;) {
        const QString file = ChooseFontFile ? ChooseFontFile(this, folder) : QString();
        if (file.isEmpty())
            return false;
        const QFileInfo info(file);
        if (CanonicalFolder(info.absolutePath()) != wanted) {
            MsgWrongPath().ExecuteParams({folder});
            continue;
        }
        // Only the name goes into the font, without folder and last extension: "Alt.neu.oif" gives
        // "Alt.neu".
        FGraphicFont.SetFilename(info.completeBaseName());
        return true;
    }
}

void TDlgGraphicFonts::BtnUebernehmenClick()
{
    // Comes before anything is written: if the focused input refuses to be left, the font stays as
    // it was.
    if (!InputCanExit(focusWidget()))
        return;
    if (FGraphicFont.Filename().isEmpty() && !PickName())
        return;
    FGraphicFont.FSpaceSize = float(FISpaceSize->Value());
    FGraphicFont.FCharSpace = float(FICharSpace->Value());
    for (int32_t i = 0; i < GraphicFontSlots; ++i) {
        std::unique_ptr<TGFCharInfo> info;
        // The frame gets a copy of the slot's current character to update, or null for an empty
        // slot. The result then moves into the font, which owns it.
        if (const TGFCharInfo *current = FGraphicFont.CharInfo(i))
            info = std::make_unique<TGFCharInfo>(*current);
        FFrames[size_t(i)]->GetCharInfo(info);
        FGraphicFont.SetCharInfo(i, std::move(info));
    }
    try {
        FGraphicFont.SaveToFile();
    } catch (const Exception &e) {
        // A failed save leaves the dialog open with the edits still in the controls, so saving can
        // be tried again.
        MsgSaveError().ExecuteParams({e.Message()});
        return;
    }
    // Must be set before done, which would otherwise ask whether to discard the changes just
    // saved.
    FSaved = true;
    done(mrYes);
}

void TDlgGraphicFonts::BtnZuordnenClick()
{
    // A temporary font filled from the frames, so edits not yet saved are taken along and
    // cancelling the assignment changes nothing here.
    TGraphicFont work;
    for (int32_t i = 0; i < GraphicFontSlots; ++i) {
        std::unique_ptr<TGFCharInfo> info;
        FFrames[size_t(i)]->GetCharInfo(info);
        work.SetCharInfo(i, std::move(info));
    }
    if (!DlgGraphicsFontChars().Execute(work, this))
        return;
    // Slots emptied there leave no changed frame behind: the dialog counts as changed.
    FChanged = true;
    // The result goes into the frames only; FGraphicFont receives it when the dialog is accepted.
    for (int32_t i = 0; i < GraphicFontSlots; ++i)
        FFrames[size_t(i)]->SetCharInfo(work.CharInfo(i));
}

// Spreads the files over consecutive slots from StartIdx on. The list is taken by value because it
// is sorted here.
void TDlgGraphicFonts::SetMultiChars(QStringList Files, int32_t StartIdx)
{
    // Compares as text without regard to case, so "10.png" comes before "2.png".
    std::sort(Files.begin(), Files.end(), [](const QString &A, const QString &B) {
        return QString::compare(A, B, Qt::CaseInsensitive) < 0;
    });
    int32_t slot = StartIdx;
    for (const QString &file : Files) {
        // Files beyond the last slot are dropped: with 90 slots, four files from slot 88 on fill
        // only 88 and 89. A negative start loads nothing.
        if (slot < 0 || slot >= GraphicFontSlots)
            break;
        FFrames[size_t(slot)]->LoadImage(file);
        ++slot;
    }
}

} // namespace opv
