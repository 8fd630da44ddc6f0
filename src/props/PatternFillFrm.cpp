/*
 * Hosts the fill-editing frame in one frameless tool window that opens at an expand box. ShowAt
 * hands the caller's fill and change handler to the frame, sizes and places the window, then shows
 * and activates it. When the window loses activation it hides itself and closes the box it was
 * opened for. FrmPatternFill makes the shared window on demand; after FreeFrmPatternFill the next
 * request makes a new one.
 */
#include "props/PatternFillFrm.h"

#include "controls/OrvPanel.h"
#include "props/ExpandBox.h"
#include "props/Frame_PatternFill.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

namespace opv {

namespace {

constexpr int32_t WindowWidth = 400;
// The frame sits this far inside the window.
constexpr int32_t FrameInset = 4;

} // namespace

TFrmPatternFill::TFrmPatternFill(QWidget *Parent)
    : QWidget(Parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPatternFill"));
    setWindowTitle(QStringLiteral("Füllung"));
    FraPatternFill1 = new TFraPatternFill(this);
    FraPatternFill1->setObjectName(QStringLiteral("FraPatternFill1"));
    FraPatternFill1->move(FrameInset, FrameInset);
    setFixedSize(WindowWidth, 148);
}

TFrmPatternFill::~TFrmPatternFill() = default;

void TFrmPatternFill::ShowAt(TExpandBox *Control,
                             TPatternFill *PatternFill,
                             TNotifyEvent OnChangeProc,
                             bool MultiColor,
                             bool RandomColors,
                             const QString &ExtColorText)
{
    FControl = Control;
    FraPatternFill1->OnChange = std::move(OnChangeProc);
    FraPatternFill1->SetInfos(PatternFill);

    TFraPatternFill &f = *FraPatternFill1;
    // The plain height stays at 148 when MultiColor is false, whatever RandomColors says. An extra
    // colour text adds 36 pixels throughout: the panel grows from 124 to 160, the random part
    // moves from 278 to 314, and the full height goes from 344 to 380.
    int32_t hoehe = 148;
    if (MultiColor) {
        f.PnMehrfarbig->setVisible(true);
        f.RBMehrfarbig->setVisible(true);
        const bool extra = !ExtColorText.isEmpty();
        f.LbExtColor->setText(ExtColorText);
        f.PnMehrfarbig->resize(f.PnMehrfarbig->width(), extra ? 160 : 124);
        f.RBZufaellig->move(f.RBZufaellig->x(), extra ? 314 : 278);
        f.PnZufaellig->move(f.PnZufaellig->x(), extra ? 323 : 287);
        if (extra)
            hoehe = RandomColors ? 380 : 324;
        else
            hoehe = RandomColors ? 344 : 288;
    } else {
        f.PnMehrfarbig->setVisible(false);
        f.RBMehrfarbig->setVisible(false);
    }
    // The window cuts off what is not offered; the group box ends with the window.
    setFixedSize(WindowWidth, hoehe);
    f.resize(WindowWidth - 2 * FrameInset, hoehe - 2 * FrameInset);
    f.GBFuellung->resize(f.size());

    // Global position of the box's lower left corner; without a box the window opens at the
    // origin.
    QPoint ort = Control ? Control->mapToGlobal(QPoint(0, Control->height())) : QPoint();
    QScreen *bildschirm = Control && Control->screen() ? Control->screen()
                                                        : QGuiApplication::primaryScreen();
    if (Control && bildschirm) {
        const QRect flaeche = bildschirm->geometry();
        // QRect::right() is the last pixel inside, hence the + 1. On a screen 1920 wide a box at x
        // 1600 with width 200 would push the window to 2000, so it moves to 1800 - 400 = 1400.
        if (ort.x() + width() > flaeche.right() + 1)
            ort.setX(Control->mapToGlobal(QPoint(Control->width(), 0)).x() - width());
    }
    move(ort);
    show();
    activateWindow();
    // Laid out now, the colour grid knows whether all colours fit.
    f.UpdateColorGrid();
}

TExpandBox *TFrmPatternFill::Control() const
{
    return FControl;
}

bool TFrmPatternFill::Changing() const
{
    return FraPatternFill1->Changing();
}

void TFrmPatternFill::SetChanging(bool Value)
{
    FraPatternFill1->SetChanging(Value);
}

QCheckBox *TFrmPatternFill::CheckBox1() const
{
    return FraPatternFill1->CBExtInfo1;
}

QCheckBox *TFrmPatternFill::CheckBox2() const
{
    return FraPatternFill1->CBExtInfo2;
}

bool TFrmPatternFill::event(QEvent *Event)
{
    // A deactivation that arrives while the window is already hidden must not close the box again.
    if (Event->type() == QEvent::WindowDeactivate && isVisible())
        FormDeactivate();
    return QWidget::event(Event);
}

void TFrmPatternFill::paintEvent(QPaintEvent *)
{
    // The thin border of the pop-up.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TFrmPatternFill::FormDeactivate()
{
    // Hidden first, so that a deactivation caused by closing the box finds the window invisible
    // and stops in event.
    hide();
    if (FControl)
        FControl->Close();
}

namespace {

// Returned by reference so that creating and freeing both change the same static pointer.
TFrmPatternFill *&Instance()
{
    static TFrmPatternFill *window = nullptr;
    return window;
}

} // namespace

TFrmPatternFill *FrmPatternFill()
{
    if (!Instance())
        Instance() = new TFrmPatternFill;
    return Instance();
}

void FreeFrmPatternFill()
{
    delete Instance();
    Instance() = nullptr;
}

} // namespace opv
