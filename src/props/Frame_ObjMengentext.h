#pragma once
// The styled text of a quantity text field: a rich text editor with its tool bar and ruler inside
// a scroll box, and the vertical alignment of the text in the field. Every change of the editor
// is written into the field at once; the change is reported half a second after the last one.
#include "base/Basics.h"
#include "text/MyRichEdit.h"

#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QMimeData;
class QTimer;
class QToolButton;

namespace opv {

class TDataComboBox;
class TFeldMengenText;
class TOrvScrollBox;

// A document that loads nothing it names: no file, no address, no picture, no style sheet.
class TSafeTextDocument : public QTextDocument
{
public:
    explicit TSafeTextDocument(QObject *Parent = nullptr);

protected:
    QVariant loadResource(int Type, const QUrl &Name) override;
};

// The editor of the quantity text: pasted or dropped rich text and HTML pass through the
// program's own rich text, which keeps the formats it knows and loads nothing the HTML names.
class TMengenTextEdit : public TMyRichEdit
{
public:
    explicit TMengenTextEdit(QWidget *Parent = nullptr);

    // The editor's own pictures come from nowhere else either.
    QVariant loadResource(int Type, const QUrl &Name) override;

protected:
    bool canInsertFromMimeData(const QMimeData *Source) const override;
    void InsertMimeData(const QMimeData *Source) override;
};

class TFraObjMengentext : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjMengentext(QWidget *Parent = nullptr);
    ~TFraObjMengentext() override;

    // The field stays the owner's. A change not yet reported is reported first.
    void SetInfos(TFeldMengenText *Feld);
    TFeldMengenText *Feld() const { return FFeld; }
    // Reports a change of the text not yet reported.
    void CommitPending();
    // The editor's text width follows the field's inner width (after the field's size changed).
    void Umbruch();
    // Re-wraps when the posted message arrives, or earlier when the frame commits: a field that
    // goes is committed first and so is never asked for its width afterwards.
    void PostUmbruch();
    // Scrolls the box so that the caret stands in its visible part.
    void CaretIntoView();

    QSize sizeHint() const override;

    // The tool bar.
    QToolButton *BtnFett = nullptr;
    QToolButton *BtnKursiv = nullptr;
    QToolButton *BtnUnterstrichen = nullptr;
    QToolButton *BtnSchriftfarbe = nullptr;
    QToolButton *BtnHervorheben = nullptr;
    QToolButton *BtnSchrift = nullptr;
    QComboBox *CBSchriftgrad = nullptr;
    QToolButton *BtnSonderzeichen = nullptr;
    QToolButton *BtnSymbol = nullptr;
    QToolButton *BtnLinks = nullptr;
    QToolButton *BtnZentriert = nullptr;
    QToolButton *BtnRechts = nullptr;
    QToolButton *BtnBlocksatz = nullptr;
    QToolButton *BtnAufzaehlung = nullptr;
    QToolButton *BtnNummerierung = nullptr;
    // The ruler over the scroll box that holds the editor.
    TRichParaFormat *RichParaFormat1 = nullptr;
    TOrvScrollBox *SBEditor = nullptr;
    TMengenTextEdit *REText = nullptr;
    QLabel *LbAlignmentV = nullptr;
    TDataComboBox *CBAlignmentV = nullptr;
    QTimer *Timer1 = nullptr;

    TNotifyEvent OnTextChanged;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void customEvent(QEvent *Event) override;

private:
    void CreateControls();
    void EditorChanged();
    void Timer1Timer();
    // The text as it stands now into the field, the buttons refreshed and the change reported.
    void TakeOverNow();
    void UpdateButtons();
    void SetSize();
    void ToggleStyle(TREFontStyle Style, QToolButton *Button);
    void SchriftfarbeClick(bool Hervorheben);
    void SchriftClick();
    void SonderzeichenClick(bool Symbole);
    void SetAlignment(TParaAlignment Alignment);
    void SetNumbering(TNumbStyle Numbering, QToolButton *Button);
    bool PanelChanging() const;
    void UpdateContentSize();

    TFeldMengenText *FFeld = nullptr;
    bool FUpdating = false;
    // The size the box showed last.
    QString FGradAngezeigt;
    bool FUmbruchOffen = false;
};

// The message the panel posts to the quantity text frame after the field's size changed.
inline constexpr int MengenTextUmbruchEvent = 0x87D6;
// Posts it to Frame: the frame re-wraps its text when the message arrives.
void PostMengenTextUmbruch(TFraObjMengentext *Frame);

} // namespace opv
