#include "props/OPV_MonatsTextDlg.h"

#include "calfields/OPV_FeldText.h"

#include <QTimer>

namespace opv {

TDlgMonatsText::TDlgMonatsText(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgMonatsText"));
    setWindowTitle(QStringLiteral("Informationen zum Monatstext"));
    TimerText = new QTimer(this);
    TimerText->setSingleShot(true);
    TimerText->setInterval(500);
}

TDlgMonatsText::~TDlgMonatsText() = default;

TDlgMonatsText &TDlgMonatsText::Instance()
{
    static TDlgMonatsText *dialog = new TDlgMonatsText();
    return *dialog;
}

bool TDlgMonatsText::Execute(TFeldText *Feld, int32_t Monat, TPreview *Preview)
{
    TDlgMonatsText &dialog = Instance();
    dialog.Prepare(Feld, Monat, Preview);
    return dialog.Finish(dialog.exec());
}

void TDlgMonatsText::Prepare(TFeldText *Feld, int32_t Monat, TPreview *Preview)
{
    FOrgFeld = Feld;
    FMonat = Monat;
    FPreview = Preview;
}

bool TDlgMonatsText::Finish(int Result)
{
    CommitText();
    return Result == QDialog::Accepted;
}

void TDlgMonatsText::CommitText()
{
    TimerText->stop();
}

} // namespace opv
