#pragma once
#include "props/StilKnoepfe.h"
// The text frame " Text: " of text-bearing fields: the field's text in a memo, taken over at
// every key and announced 500 ms after the last one, and buttons for the field's font, styles,
// special characters and the conditional hyphen.
#include "base/Basics.h"

#include <QString>
#include <QWidget>

class QGroupBox;
class QTimer;
class QToolButton;

namespace opv {

class TFeldTextBasis;
class TFraSchrift;
class TFraTextInfos;
class TPromptMemo;

// The mark of a conditional hyphen in a field's text.
inline constexpr char16_t TrennstellenZeichen = u'\u00A6';

class TFraText : public QWidget
{
public:
    explicit TFraText(QWidget *Parent = nullptr);
    ~TFraText() override;

    void SetInfos(TFeldTextBasis *Feld,
                  TFraSchrift *FraSchrift,
                  const QString &Prompt,
                  TFraTextInfos *FraTextInfos);
    // A pending announcement of typed text is made now; before the panel shows another field or
    // the field goes.
    void CommitText();
    TFeldTextBasis *Feld() const { return FOrgFeld; }

    QSize sizeHint() const override;

    TNotifyEvent OnChange;

    QGroupBox *GBText = nullptr;
    TPromptMemo *MmText = nullptr;
    QTimer *Timer1 = nullptr;
    TStilKnoepfe Stil;
    QToolButton *BtnTrennstelle = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Timer1Timer();
    void MemoChanged();
    void InsertTrennstelle();
    // Writes the font action's result into the field and shows it everywhere.
    void FontChanged();
    void ToggleStyle(int Style);
    void SchriftClick();
    void BereichSchriftClick();
    void SonderzeichenClick(bool Symbole);
    void UpdateStyleButtons();
    void UpdateMemoFont();
    QString MemoText() const;

    TFeldTextBasis *FOrgFeld = nullptr;
    TFraSchrift *FFraSchrift = nullptr;
    TFraTextInfos *FFraTextInfos = nullptr;
    bool FUpdating = false;
    QString FFontName = QStringLiteral("Arial");
};

} // namespace opv
