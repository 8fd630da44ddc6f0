/*
 * Lets the user choose one of nine snap points, three horizontal by three vertical positions, and
 * shows it as a cross in a small preview. SetFeld loads the field's FSnapHPos and FSnapVPos into
 * the radio buttons and the preview. A choice runs through PunktGewaehlt, which writes both
 * positions back into the field, updates the preview and raises OnChanged. FUpdating separates the
 * two directions, and the field remains a borrowed pointer.
 */
#include "props/Frame_Einrastpunkt.h"

#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace opv {

namespace {

constexpr int32_t VorschauBreite = 211;
constexpr int32_t VorschauHoehe = 76;
constexpr int32_t EinrastFrameWidth = 400;

TMyRadioButton *EinrastRadio(QWidget *Parent, const char *Name, const QString &Caption)
{
    auto *button = new TMyRadioButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Caption);
    return button;
}

// Builds one row of label and buttons. The buttons are created on the frame and move to the panel
// here, which gives each row its own parent, so exclusion among siblings stays within the row.
TOrvPanel *EinrastPanel(QWidget *Parent,
                        const char *Name,
                        const QString &Caption,
                        std::initializer_list<QWidget *> Buttons)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    panel->BevelOuter = bvNone;
    auto *zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(8);
    auto *label = new QLabel(Caption, panel);
    // The same label width in both rows lines up their buttons.
    label->setFixedWidth(70);
    zeile->addWidget(label);
    for (QWidget *button : Buttons) {
        button->setParent(panel);
        zeile->addWidget(button);
    }
    zeile->addStretch(1);
    return panel;
}

} // namespace

TEinrastpunktVorschau::TEinrastpunktVorschau(QWidget *Parent)
    : QWidget(Parent)
{
    setFixedSize(VorschauBreite, VorschauHoehe);
}

// Stores the point and schedules a repaint; the drawing itself happens later in paintEvent.
void TEinrastpunktVorschau::SetPunkt(TSnapHPos H, TSnapVPos V)
{
    FHPos = H;
    FVPos = V;
    update();
}

// Leaves a margin of 10 pixels on each side: the 211 by 76 preview gives a rectangle of 191 by 56.
QRect TEinrastpunktVorschau::SilberRect() const
{
    return rect().adjusted(10, 10, -10, -10);
}

void TEinrastpunktVorschau::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect silber = SilberRect();
    painter.fillRect(silber, QColor(0xC0, 0xC0, 0xC0));
    // The silver rectangle's edges as the platform's rectangles count them: right and bottom are
    // the first pixels outside.
    const int32_t links = silber.left();
    // With silver starting at 10 and 191 wide, this is 201, and the centre is (10 + 201) / 2 =
    // 105. Vertically the edges are 10 and 66, the centre 38.
    const int32_t rechts = silber.left() + silber.width();
    const int32_t oben = silber.top();
    const int32_t unten = silber.top() + silber.height();
    const int32_t x = FHPos == shpLeft ? links : FHPos == shpRight ? rechts : (links + rechts) / 2;
    const int32_t y = FVPos == svpTop ? oben : FVPos == svpBottom ? unten : (oben + unten) / 2;
    // Flat caps keep the 3 pixel pen from lengthening the arms. They reach 5 pixels from the
    // point, which the 10 pixel margin holds even at a corner.
    QPen pen(QColor(0xFF, 0, 0), 3);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(x - 5, y, x + 5, y);
    painter.drawLine(x, y - 5, x, y + 5);
}

TFraEinrastpunkt::TFraEinrastpunkt(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraEinrastpunkt"));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(6, 6, 6, 6);
    haupt->setSpacing(4);
    haupt->addWidget(new QLabel(
        QStringLiteral("Das Objekt rastet am folgendem Punkt der Objektfläche ein:"), this));

    RBLinks = EinrastRadio(this, "RBLinks", QStringLiteral("Links"));
    RBHMitte = EinrastRadio(this, "RBHMitte", QStringLiteral("Mitte"));
    RBRechts = EinrastRadio(this, "RBRechts", QStringLiteral("Rechts"));
    PnHorizontal = EinrastPanel(this, "PnHorizontal", QStringLiteral("Horizontal:"),
                                {RBLinks, RBHMitte, RBRechts});
    haupt->addWidget(PnHorizontal);
    RBOben = EinrastRadio(this, "RBOben", QStringLiteral("Oben"));
    RBVMitte = EinrastRadio(this, "RBVMitte", QStringLiteral("Mitte"));
    RBUnten = EinrastRadio(this, "RBUnten", QStringLiteral("Unten"));
    PnVertikal = EinrastPanel(this, "PnVertikal", QStringLiteral("Vertikal:"),
                              {RBOben, RBVMitte, RBUnten});
    haupt->addWidget(PnVertikal);
    // The defaults are set before the signals are connected, so they trigger no handler.
    RBLinks->setChecked(true);
    RBOben->setChecked(true);

    PaintBox1 = new TEinrastpunktVorschau(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    haupt->addWidget(PaintBox1, 0, Qt::AlignHCenter);
    // One label per line fixes the line breaks regardless of the frame's width.
    for (const char *zeile : {"Der gleiche Punkt wird auch zum \"Einfangen\" des Objektes an",
                              "den Gitterlinien verwendet. Beim \"Einfangen\" an Führungslinien",
                              "wird dieser Punk bevorzugt überprüft."})
        haupt->addWidget(new QLabel(QString::fromUtf8(zeile), this));

    // A change of choice toggles one button off and another on. Reacting only to the one switched
    // on gives one write and one notification per change.
    for (TMyRadioButton *button : {RBLinks, RBHMitte, RBRechts, RBOben, RBVMitte, RBUnten})
        connect(button, &QAbstractButton::toggled, this, [this](bool On) {
            if (On)
                PunktGewaehlt();
        });
    // The height comes from the layout, so this must follow the last added row. The frame's
    // sizeHint returns this fixed size.
    setFixedSize(EinrastFrameWidth, haupt->sizeHint().height());
}

QSize TFraEinrastpunkt::sizeHint() const
{
    return size();
}

void TFraEinrastpunkt::SetFeld(TFeldBasis *Feld)
{
    FFeld = Feld;
    if (!FFeld)
        return;
    // setChecked emits toggled. Without the flag, checking the horizontal button would run
    // PunktGewaehlt, which would store the vertical choice still shown from the previous field in
    // the new one and raise OnChanged.
    FUpdating = true;
    const TSnapHPos h = FFeld->FSnapHPos;
    const TSnapVPos v = FFeld->FSnapVPos;
    (h == shpLeft ? RBLinks : h == shpCenter ? RBHMitte : RBRechts)->setChecked(true);
    (v == svpTop ? RBOben : v == svpCenter ? RBVMitte : RBUnten)->setChecked(true);
    PaintBox1->SetPunkt(h, v);
    FUpdating = false;
}

// Reads both rows whichever one changed, so the field and the preview get a complete pair. Right
// and bottom are the remaining cases when neither of the other two buttons is checked.
void TFraEinrastpunkt::PunktGewaehlt()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->FSnapHPos = RBLinks->isChecked() ? shpLeft
        : RBHMitte->isChecked()             ? shpCenter
                                            : shpRight;
    FFeld->FSnapVPos = RBOben->isChecked() ? svpTop : RBVMitte->isChecked() ? svpCenter : svpBottom;
    PaintBox1->SetPunkt(FFeld->FSnapHPos, FFeld->FSnapVPos);
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
