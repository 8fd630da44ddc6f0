#pragma once
// The dialog that asks for another graphic font when a layout names one this computer lacks.
#include <QDialog>

class QComboBox;
class QPlainTextEdit;

namespace opv {

class TGraphicFont;
class TImgButton;

class TDlgGraphicFont : public QDialog
{
    Q_OBJECT
public:
    TDlgGraphicFont(const QString &FontName, const QString &Text, QWidget *Parent = nullptr);

    // Sounds the error beep, shows the dialog and answers the chosen font of the pool (null when
    // the pool is empty).
    static TGraphicFont *Execute(const QString &FontName, const QString &Text);

    TGraphicFont *Chosen() const;

    QComboBox *CBSchrift = nullptr;
    QPlainTextEdit *MmText = nullptr;
    TImgButton *BtnOK = nullptr;
};

} // namespace opv
