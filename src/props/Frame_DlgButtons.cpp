/*
 * Turns clicks on the dialog's button bar into OnBtnClick calls carrying the button's type, and
 * leaves the actual work to the handler. Assign and take over first commit the value typed in the
 * focused input, so the handler sees it. Take over and discard also end the dialog with a result,
 * after the handler has run. The four corner buttons bypass the handler and move the window
 * directly.
 */
#include "props/Frame_DlgButtons.h"

#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

namespace opv {

namespace {

// Builds a two-line tooltip; the literals are read as UTF-8 because some contain umlauts.
QString Zeilen(const char *Erste, const char *Zweite)
{
    return QString::fromUtf8(Erste) + QLatin1Char('\n') + QString::fromUtf8(Zweite);
}

} // namespace

TFraDlgButtons::TFraDlgButtons(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraDlgButtons"));
    setFixedSize(Breite, Hoehe);
    auto knopf = [this](TImgSpeedBtn *&Btn, const char *Name, TImgButtonKind Kind,
                        const QString &Hint, const QRect &Lage) {
        Btn = new TImgSpeedBtn(this);
        Btn->setObjectName(QString::fromLatin1(Name));
        Btn->SetKind(Kind);
        // The 12 pixel corner buttons get the smaller image set, the 30 pixel ones the larger.
        Btn->SetDefaultSize(Lage.height() <= 12 ? dsImages18 : dsImages22);
        Btn->setToolTip(Hint);
        Btn->setGeometry(Lage);
    };
    const QString ecke = Zeilen("Verschiebt das Fenster", "in die entsprechende Ecke");
    knopf(BtnTopLeft, "BtnTopLeft", bkCustom, ecke, QRect(40, 6, 12, 12));
    knopf(BtnTopRight, "BtnTopRight", bkCustom, ecke, QRect(64, 6, 12, 12));
    knopf(BtnButtomLeft, "BtnButtomLeft", bkCustom, ecke, QRect(40, 22, 12, 12));
    knopf(BtnButtonRight, "BtnButtonRight", bkCustom, ecke, QRect(64, 22, 12, 12));
    // Centres the 30 pixel buttons in the bar: (116 - 30) / 2 = 43. They follow every 38 pixels
    // from y 44, and the last ends at 264 of 273.
    const int links = (Breite - 30) / 2;
    knopf(BtnVorschau, "BtnVorschau", bkRefresh, QStringLiteral("Vorschau"),
          QRect(links, 44, 30, 30));
    knopf(BtnZuweisen, "BtnZuweisen", bkChkMarkYellow, QStringLiteral("Zuweisen"),
          QRect(links, 82, 30, 30));
    knopf(BtnReset, "BtnReset", bkUndo, QStringLiteral("Zurücksetzen"), QRect(links, 120, 30, 30));
    knopf(BtnUebernehmen, "BtnUebernehmen", bkChkMarkGreen,
          Zeilen("Übernehmen und", "Fenster schließen"), QRect(links, 158, 30, 30));
    knopf(BtnVerwerfen, "BtnVerwerfen", bkCancel, Zeilen("Verwerfen und", "Fenster schließen"),
          QRect(links, 196, 30, 30));
    knopf(BtnHilfe, "BtnHilfe", bkHelp, QStringLiteral("Hilfe"), QRect(links, 234, 30, 30));

    BtnTopLeft->OnClick = [this](QObject *) { MoveToCorner(false, false); };
    BtnTopRight->OnClick = [this](QObject *) { MoveToCorner(true, false); };
    BtnButtomLeft->OnClick = [this](QObject *) { MoveToCorner(false, true); };
    BtnButtonRight->OnClick = [this](QObject *) { MoveToCorner(true, true); };
    BtnVorschau->OnClick = [this](QObject *) { Raise(fdbPreview); };
    BtnZuweisen->OnClick = [this](QObject *) {
        CommitFocusedInput(window());
        Raise(fdbOpenChange);
    };
    BtnReset->OnClick = [this](QObject *) { Raise(fdbReset); };
    BtnUebernehmen->OnClick = [this](QObject *) {
        CommitFocusedInput(window());
        Close(DlgResultYes, fdbCloseChange);
    };
    // Discard does not commit the focused input, since its value is to be dropped.
    BtnVerwerfen->OnClick = [this](QObject *) { Close(DlgResultNo, fdbCancel); };
    BtnHilfe->OnClick = [this](QObject *) { Raise(fdbHelp); };
}

// Climbs from the focus widget towards the dialog, because the focus may sit on a child inside the
// input. The search ends at the nearest input or at the dialog itself; a null dialog or no focus
// widget leaves everything as it is.
void TFraDlgButtons::CommitFocusedInput(QWidget *Dialog)
{
    QWidget *fokus = Dialog ? Dialog->focusWidget() : nullptr;
    if (!fokus)
        return;
    for (QWidget *w = fokus; w && w != Dialog; w = w->parentWidget())
        if (auto *input = qobject_cast<TCustomInput *>(w)) {
            // A wrong value is reported once, by the check before closing or assigning.
            if (input->CanExit())
                input->EditExit();
            return;
        }
}

// Preview needs both Enabled and a switched-off DlgAutoUpdate. The option is read only here, so
// Refresh has to be called after it changes.
void TFraDlgButtons::SetEnabled(bool Enabled)
{
    FEnabled = Enabled;
    BtnZuweisen->setEnabled(Enabled);
    BtnReset->setEnabled(Enabled);
    BtnUebernehmen->setEnabled(Enabled);
    BtnVorschau->setEnabled(Enabled && !Optionen().DlgAutoUpdate);
    BtnVerwerfen->setEnabled(true);
    BtnHilfe->setEnabled(true);
}

void TFraDlgButtons::MoveToCorner(bool Right, bool Bottom)
{
    QWidget *dlg = window();
    QScreen *screen = dlg->screen() ? dlg->screen() : QApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out space reserved by the system, such as a task bar, and the
    // frame size includes title bar and borders, so the whole window fits the corner.
    const QRect arbeit = screen->availableGeometry();
    const QSize groesse = dlg->frameGeometry().size();
    // Uses left plus width because QRect::right() is one pixel less. With an area from 0 to 1920
    // and a window 400 wide, the right corner gives x = 1520.
    dlg->move(Right ? arbeit.left() + arbeit.width() - groesse.width() : arbeit.left(),
              Bottom ? arbeit.top() + arbeit.height() - groesse.height() : arbeit.top());
}

void TFraDlgButtons::Raise(TFraDlgBtnType Button)
{
    if (OnBtnClick)
        OnBtnClick(this, Button);
}

// Raises the button first, so the handler has run before done() is called. In a window that is not
// a QDialog only the notification happens.
void TFraDlgButtons::Close(int Result, TFraDlgBtnType Button)
{
    // The dialog decides in its done() whether it may close (an input holding a wrong value).
    Raise(Button);
    if (auto *dlg = qobject_cast<QDialog *>(window()))
        dlg->done(Result);
}

} // namespace opv
