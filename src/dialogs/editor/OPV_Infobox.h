#pragma once
// The information window: the program's picture, name and version. Made for each showing.
#include <QDialog>

#include <functional>

class QLabel;

namespace opv {

class TImgButton;

class TFrmInfobox : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmInfobox(QWidget *Parent = nullptr);

    static void Execute(QWidget *Parent = nullptr);
    // The modal showing; tests put their own in.
    static std::function<void(TFrmInfobox &Fenster)> ShowModalHook;

    QLabel *Image1 = nullptr;
    QLabel *LbVersion = nullptr;
    TImgButton *BtnOK = nullptr;
};

} // namespace opv
