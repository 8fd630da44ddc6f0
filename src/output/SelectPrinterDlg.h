#pragma once
// The printer choice: shown when a new layout needs a preferred printer, or when the preferred
// printer of an opened layout is not installed.
#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace opv {

class TPrinter;

class TDlgSelectPrinter : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSelectPrinter(TPrinter &Drucker, QWidget *parent = nullptr);

    // The page "Vorlage": which printer the finished calendar goes to by default.
    QString Execute();
    // The page "Layout": the layout's preferred printer is missing; which one to use instead.
    QString Execute(const QString &FehlenderDrucker);

    // The modal showing; tests put their own in.
    static std::function<int(TDlgSelectPrinter &Dialog)> ShowModalHook;

    QStackedWidget *Seiten = nullptr;
    QWidget *SeiteLayout = nullptr;
    QWidget *SeiteVorlage = nullptr;
    QLabel *TxtDruckerName = nullptr;
    QComboBox *CBDrucker = nullptr;

private:
    QString Zeige(QWidget *Seite);

    TPrinter &FDrucker;
};

} // namespace opv
