#pragma once
// The dialog "Informationen zum Monatstext": the text of one month of a calendar text field with
// its own font, lettering effects and text layout, each taken from the text field or given for
// the month. Every change goes into the field at once; cancelling restores the field completely.
#include "base/Basics.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace opv {

class TFeldText;
class TFontInfo;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraTextInfos;
class TPreview;
class TPromptMemo;
struct TMonatsText;

class TDlgMonatsText : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgMonatsText(QWidget *Parent = nullptr);
    ~TDlgMonatsText() override;

    // Edits month Monat (0 to 11) of Feld; true when the user accepted. The dialog is made on
    // first use and kept for the program's run.
    static bool Execute(TFeldText *Feld, int32_t Monat, TPreview *Preview);
    // The program's one dialog, made on first use.
    static TDlgMonatsText &Instance();

    // Puts the dialog into the state Execute shows, without running it; for callers that drive
    // the dialog themselves. Finish then ends it as Execute does with the given result.
    void Prepare(TFeldText *Feld, int32_t Monat, TPreview *Preview);
    bool Finish(int Result);
    // A pending announcement of typed text is made now.
    void CommitText();

    int32_t Monat() const { return FMonat; }
    TMonatsText *MonatsText() const { return FMonatsText; }

    QTabWidget *PageControl = nullptr;
    QWidget *TSText = nullptr;
    QWidget *TSSchrift = nullptr;
    QWidget *TSEffekte = nullptr;
    QWidget *TSTextInfos = nullptr;
    TPromptMemo *MmText = nullptr;
    QToolButton *BtnFSSchrift = nullptr;
    QToolButton *BtnFSNormal = nullptr;
    QToolButton *BtnFSFett = nullptr;
    QToolButton *BtnFSKursiv = nullptr;
    QToolButton *BtnFSUnterstrichen = nullptr;
    QToolButton *BtnFSDurchgestrichen = nullptr;
    QToolButton *BtnFSSonderzeichen = nullptr;
    QToolButton *BtnFSSymbole = nullptr;
    QToolButton *BtnFSBereichSchrift = nullptr;
    TFraSchrift *FraSchrift = nullptr;
    QRadioButton *RBEffekteParent = nullptr;
    QRadioButton *RBEffekteDefined = nullptr;
    TFraSchriftEffekte *FraSchriftEffekte = nullptr;
    QRadioButton *RBTextInfosParent = nullptr;
    QRadioButton *RBTextInfosDefined = nullptr;
    TFraTextInfos *FraTextInfos = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnHilfe = nullptr;
    QTimer *TimerText = nullptr;

private:
    // The month's record changed: the field lays its text out anew and the page is repainted.
    void Changed();
    void MemoChanged();
    void ParentClick();
    void UpdateMemoAlignment();
    void FontChanged();
    void StyleClick(QToolButton *Button, int Style);
    void NormalClick();
    void SchriftClick();
    void SonderzeichenClick(bool Symbole);
    void UpdateStyleButtons();
    void UpdateMemoFont();
    // The month's own font or, when it takes the text field's, the font the field shows.
    const TFontInfo &FontInUse() const;

    TFeldText *FOrgFeld = nullptr;
    std::unique_ptr<TFeldText> FOldFeld;
    int32_t FMonat = 0;
    TMonatsText *FMonatsText = nullptr;
    bool FUpdating = false;
    TPreview *FPreview = nullptr;
};

} // namespace opv
