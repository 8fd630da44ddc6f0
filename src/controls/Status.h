#pragma once
#include <QFrame>
#include <QString>

#include <cstdint>

namespace opv {

class TExtProgressBar;
class TInfoLabel;

// The one small window that long operations show while they run: a message and a progress bar
// with a percentage or a marquee. While it is shown, its bar takes the program's progress line.
class TFrmStatus : public QFrame
{
    Q_OBJECT
public:
    explicit TFrmStatus(QWidget *parent = nullptr);
    ~TFrmStatus() override;

    void ShowStatus(const QString &message, bool marquee);
    void ShowStatus(const QString &message, double maximum);
    void ShowStatus(const QString &message, int32_t maximum)
    {
        ShowStatus(message, double(maximum));
    }
    void ShowStatus(const QString &message, int64_t maximum)
    {
        ShowStatus(message, double(maximum));
    }
    void ChangeText(const QString &message);
    void InitProgress(double maximum);
    void OneStep();
    void SetValue(double value);
    void Hide(bool noAnimation = false);

    int32_t Percent() const { return FProz; }

    QFrame *PnStatus;
    TInfoLabel *TxtMsg;
    TExtProgressBar *MyProgressBar;

signals:
    // The bar moved to a new percentage.
    void ProzentGeaendert(int32_t Prozent);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void UpdateProgress();
    void ProcessMessages();

    double FMaxValue = 0;
    double FValue = 0;
    int32_t FProz = 0;
    bool FAnimate = false;
};

// Created once at start after the main window; lives to the end.
extern TFrmStatus *FrmStatus;

} // namespace opv
