/*
 * Draws a calendar cell as a grid of units and lets the user change the unit counts and mark a
 * rectangle of units with the mouse. Each paint computes the pixel layout in PaintKalGitter and
 * keeps it in FLage, and the mouse code maps points through that stored layout, so clicks match
 * what was last painted. Changed counts go out through OnChanged and a finished drag through
 * OnLageChanged. Values set by the host through UpdateInfos or SetEinhSelected only refresh the
 * display and are not reported back.
 */
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"

#include "base/Rounding.h"
#include "controls/NumInput.h"
#include "props/FrameEingaben.h"
#include "props/FrameHelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

constexpr int32_t LageHelpContext = 134;
// Applied before the grid is fitted into the box a second time, so units can still end up smaller
// than this in a small box.
constexpr int32_t MinEinheitPixel = 5;
const QColor GitterGrau(0x80, 0x80, 0x80);
const QColor RahmenSilber(0xC0, 0xC0, 0xC0);

int32_t HalteEinheiten(int32_t Anzahl)
{
    return std::clamp(Anzahl, KalEinheitenMin, KalEinheitenMax);
}

// A cell size the grid can take its aspect from: positive and finite, else 10.
int32_t ZellMass(float Wert)
{
    // NaN, infinity, zero and negative sizes fall back here, so the divisions in Einpassen never
    // meet a zero side.
    if (!std::isfinite(Wert) || Wert <= 0)
        return 10;
    const int64_t gerundet = Round(Wert);
    // A size such as 0.3 rounds to 0 and is raised to 1. The upper bound keeps the result within
    // int32_t and the crosswise products in Einpassen far from overflow.
    return gerundet < 1 ? 1 : int32_t(std::min<int64_t>(gerundet, 1 << 24));
}

// A rectangle of the aspect Breite : Hoehe, as large as fits into Box and centred in it.
QRect Einpassen(const QRect &Box, int64_t Breite, int64_t Hoehe)
{
    // Worked example: a 240 x 160 box at the origin with aspect 10 : 10 gives 2400 >= 1600, so the
    // height stays 160, the width becomes 160 and the left edge (0 + 240 - 160) / 2 = 40.
    const int64_t boxBreite = Box.width();
    const int64_t boxHoehe = Box.height();
    int64_t w = boxBreite;
    int64_t h = boxHoehe;
    // Compared crosswise: the box is at least as wide for its height as the cell.
    if (boxBreite * Hoehe >= Breite * boxHoehe)
        w = Round(double(boxHoehe) * double(Breite) / double(Hoehe));
    else
        h = Round(double(boxBreite) * double(Hoehe) / double(Breite));
    // The exclusive right edge, left plus width; QRect::right() would be one pixel less.
    const int64_t boxRechts = int64_t(Box.left()) + boxBreite;
    const int64_t boxUnten = int64_t(Box.top()) + boxHoehe;
    // Integer division as the grid's mouse mapping uses it.
    const int64_t links = (Box.left() + boxRechts - w) / 2;
    const int64_t oben = (Box.top() + boxUnten - h) / 2;
    return QRect(int32_t(links), int32_t(oben), int32_t(w), int32_t(h));
}

// A drag to the left or upwards leaves Right below Left or Bottom below Top; painting and
// reporting need the corners in order.
TRect Geordnet(const TRect &R)
{
    return TRect {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
                  std::max(R.Top, R.Bottom)};
}

} // namespace

// Fits the cell's aspect into Box, adjusts it to whole pixels per unit, then paints selection,
// grid lines and outline in that order, so that the lines stay visible over the selection. Gueltig
// is set only when the grid is enabled and has an area; a disabled grid shows just a silver
// outline of the cell.
TKalGitterLage PaintKalGitter(QPainter &Painter,
                              const QRect &Box,
                              float ZellBreite,
                              float ZellHoehe,
                              int32_t Spalten,
                              int32_t Zeilen,
                              const TRect &Auswahl,
                              bool MitAuswahl,
                              bool GitterZeigen,
                              bool Enabled)
{
    TKalGitterLage lage;
    Painter.fillRect(Box, Qt::white);
    if (Box.width() <= 0 || Box.height() <= 0)
        return lage;
    QRect rect = Einpassen(Box, ZellMass(ZellBreite), ZellMass(ZellHoehe));
    if (Enabled && rect.width() > 0 && rect.height() > 0) {
        const int32_t h = HalteEinheiten(Spalten);
        const int32_t v = HalteEinheiten(Zeilen);
        // The minimum can distort the cell's aspect: with many columns and few rows the units
        // become wider than the true cell would allow.
        const int32_t ew = std::max(rect.width() / h, MinEinheitPixel);
        const int32_t eh = std::max(rect.height() / v, MinEinheitPixel);
        // Fitted again with the aspect of whole units. For a 240 x 160 box, a square cell, 7
        // columns and 3 rows: units of 22 x 53 give the aspect 154 : 159, which fits as 155 x 160
        // with the left edge at 42.
        rect = Einpassen(Box, int64_t(h) * ew, int64_t(v) * eh);
        // A box narrower than one pixel a unit still maps the mouse without dividing by zero.
        lage.EinhBreite = std::max(rect.width() / h, 1);
        lage.EinhHoehe = std::max(rect.height() / v, 1);
        // Cut to a multiple of the unit size, 155 to 7 * 22 = 154 in that example, so the outline
        // meets the last unit and no partial unit remains.
        rect.setWidth(h * lage.EinhBreite);
        rect.setHeight(v * lage.EinhHoehe);
        lage.Gueltig = true;
        lage.Links = rect.left();
        lage.Oben = rect.top();
        lage.HEinh = h;
        lage.VEinh = v;
        if (MitAuswahl) {
            const TRect a = Geordnet(Auswahl);
            // A selection that starts outside the grid, as can happen after the counts were
            // reduced, is not drawn; one that merely reaches beyond it is cut at the edge below.
            if (a.Left >= 0 && a.Top >= 0 && a.Left < h && a.Top < v) {
                const int32_t x1 = lage.Links + a.Left * lage.EinhBreite;
                const int32_t y1 = lage.Oben + a.Top * lage.EinhHoehe;
                // Right and Bottom are inclusive, hence the + 1: columns 1 to 2 with 22 pixel
                // units and the grid at 42 run from 64 to 108.
                const int32_t x2 = lage.Links + std::min(h, a.Right + 1) * lage.EinhBreite;
                const int32_t y2 = lage.Oben + std::min(v, a.Bottom + 1) * lage.EinhHoehe;
                Painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1),
                                 QPalette().color(QPalette::Active, QPalette::Highlight));
            }
        }
        if (GitterZeigen) {
            // One-pixel lines as narrow fills: the same pixels as a one-pixel pen, without
            // the line rasteriser.
            for (int32_t i = 1; i < h; ++i)
                Painter.fillRect(lage.Links + i * lage.EinhBreite, rect.top(), 1, rect.height(),
                                 GitterGrau);
            for (int32_t i = 1; i < v; ++i)
                Painter.fillRect(rect.left(), lage.Oben + i * lage.EinhHoehe, rect.width(), 1,
                                 GitterGrau);
        }
    }
    if (rect.width() > 0 && rect.height() > 0) {
        Painter.setPen(QPen(Enabled ? QColor(Qt::black) : RahmenSilber, 1, Qt::SolidLine));
        Painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so it is shrunk to keep the outline inside the grid.
        Painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    return lage;
}

TFraKalFeldLage::TFraKalFeldLage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraKalFeldLage"));
    // Must come before PnLage is placed, which takes its size from width() and height().
    setFixedSize(sizeHint());

    PnLage = new QWidget(this);
    PnLage->setObjectName(QStringLiteral("PnLage"));
    PnLage->setProperty("HelpContext", LageHelpContext);
    PnLage->setGeometry(0, 0, width(), height());

    LbFormat = new QLabel(PnLage);
    LbFormat->setObjectName(QStringLiteral("LbFormat"));
    LbFormat->setGeometry(8, 4, 260, 34);
    // Writes into LbFormat, so the label has to exist by now. The host can call it again with its
    // own type and name.
    InitFrame(kfttTagesfeld, QStringLiteral("Tagesfeld"));

    const auto macheEingabe = [this](const char *Name, const QString &Caption, int32_t X) {
        MakeFrameLabel(Caption, PnLage, X, 46, 52);
        auto *input = new TIntInput(PnLage);
        input->setObjectName(QLatin1String(Name));
        input->setGeometry(X + 54, 42, 70, 24);
        input->SetMin(KalEinheitenMin);
        input->SetMax(KalEinheitenMax);
        // Set before the handlers are attached: EinheitenChanged reads both inputs, and the second
        // does not exist yet while the first is being built.
        input->SetValue(1);
        // Typing reports through the text, the spin buttons through the value.
        input->OnChangeValue = [this](QObject *) {
            EinheitenChanged();
        };
        input->OnChangeText = [this](QObject *) {
            EinheitenChanged();
        };
        return input;
    };
    IISpalten = macheEingabe("IISpalten", QStringLiteral("Spalten:"), 8);
    IIZeilen = macheEingabe("IIZeilen", QStringLiteral("Zeilen:"), 144);

    auto *hinweis = new QLabel(PnLage);
    hinweis->setObjectName(QStringLiteral("LbHinweis"));
    hinweis->setText(QStringLiteral("Legen Sie die relative Lage und\nGröße des markierten "
                                    "Inhaltes\nmit der Maus fest:"));
    hinweis->setGeometry(8, 72, 260, 48);

    PBGitter = new QWidget(PnLage);
    PBGitter->setObjectName(QStringLiteral("PBGitter"));
    PBGitter->setGeometry(8, 124, 240, 160);
    // Qt then skips erasing the background, which relies on PaintKalGitter filling the whole box
    // white first.
    PBGitter->setAttribute(Qt::WA_OpaquePaintEvent);
    PBGitter->installEventFilter(this);

    CBGitter = new QCheckBox(QStringLiteral("Gitter anzeigen"), PnLage);
    CBGitter->setObjectName(QStringLiteral("CBGitter"));
    CBGitter->setToolTip(QStringLiteral("Gitter anzeigen"));
    CBGitter->setChecked(true);
    CBGitter->setGeometry(8, 290, 200, 22);
    connect(CBGitter, &QCheckBox::clicked, PBGitter, qOverload<>(&QWidget::update));

    FRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, FRangeError);
}

QSize TFraKalFeldLage::sizeHint() const
{
    return {276, 318};
}

// The type decides in MausErlaubt whether a complete content may still be placed with the mouse;
// the name only goes into the label.
void TFraKalFeldLage::InitFrame(TKalFeldTabType ParentTabType, const QString &Feldname)
{
    FParentTabType = ParentTabType;
    LbFormat->setText(QStringLiteral("Das %1 wird in folgendes\nRaster unterteilt:").arg(Feldname));
}

void TFraKalFeldLage::UpdateInfos(int32_t Spalten, int32_t Zeilen, bool Komplett)
{
    // Counts from a damaged file are shown held to the range; nothing is written back until the
    // user changes a count.
    FUpdating = true;
    IISpalten->SetValue(HalteEinheiten(Spalten));
    IIZeilen->SetValue(HalteEinheiten(Zeilen));
    // The counts shown count as already reported, so an input event that leaves them unchanged
    // does not reach OnChanged.
    FGemeldetSpalten = IISpalten->Value();
    FGemeldetZeilen = IIZeilen->Value();
    FUpdating = false;
    FKomplett = Komplett;
    PBGitter->update();
}

// Takes the rectangle as given, in inclusive zero-based units; order and grid bounds are dealt
// with when painting.
void TFraKalFeldLage::SetEinhSelected(const TRect &Value)
{
    FEinhSelected = Value;
    PBGitter->update();
}

void TFraKalFeldLage::SetKomplett(bool Value)
{
    FKomplett = Value;
    PBGitter->update();
}

// Disabling the panel disables the grid widget inside it too, so the next paint shows only the
// outline and mouse presses are ignored.
void TFraKalFeldLage::SetLageEnabled(bool Value)
{
    PnLage->setEnabled(Value);
    PBGitter->update();
}

bool TFraKalFeldLage::LageEnabled() const
{
    return PnLage->isEnabled();
}

// Held to the range because the input can contain an out-of-range number while the user is typing.
int32_t TFraKalFeldLage::Spalten() const
{
    return HalteEinheiten(IISpalten->Value());
}

int32_t TFraKalFeldLage::Zeilen() const
{
    return HalteEinheiten(IIZeilen->Value());
}

void TFraKalFeldLage::PaintGitter(QPainter &Painter, const QRect &Box)
{
    // Without a host callback the cell counts as square.
    float breite = 10;
    float hoehe = 10;
    if (OnGetGroesse)
        OnGetGroesse(this, breite, hoehe);
    const bool enabled = PBGitter->isEnabled();
    FLage = PaintKalGitter(Painter, Box, breite, hoehe, IISpalten->Value(), IIZeilen->Value(),
                           FEinhSelected, PnLage->isEnabled(), CBGitter->isChecked(), enabled);
}

void TFraKalFeldLage::EinheitenChanged()
{
    if (FUpdating)
        return;
    const int32_t spalten = IISpalten->Value();
    const int32_t zeilen = IIZeilen->Value();
    // A count outside the range is refused when the input is left; it is never taken.
    if (spalten != HalteEinheiten(spalten) || zeilen != HalteEinheiten(zeilen))
        return;
    // One edit can arrive through both the text and the value handler; the second arrival ends
    // here.
    if (spalten == FGemeldetSpalten && zeilen == FGemeldetZeilen)
        return;
    // Noted before OnChanged runs, so an event with the same counts raised by the host's handler
    // is not reported again.
    FGemeldetSpalten = spalten;
    FGemeldetZeilen = zeilen;
    if (OnChanged)
        OnChanged(this, Spalten(), Zeilen());
    // The host has already heard the new counts at this point, so it can answer with the rectangle
    // that covers the new grid. This selection is not sent through OnLageChanged.
    if (FKomplett) {
        TRect komplett;
        if (OnGetKomplett)
            OnGetKomplett(this, komplett);
        FEinhSelected = komplett;
    }
    PBGitter->update();
}

// A complete content fills its cell and is locked against the mouse, except for the five kinds
// listed here.
bool TFraKalFeldLage::MausErlaubt() const
{
    if (!FKomplett)
        return true;
    switch (FParentTabType) {
    case kfttFerien:
    case kfttPersonen:
    case kfttRessourcen:
    case kfttFerienOben:
    case kfttFerienUnten:
        return true;
    default:
        return false;
    }
}

// Needs a layout from a paint with the grid enabled, since it divides by the unit size. With the
// grid at 42, units of 22 and 7 columns, x = 100 gives column 58 / 22 = 2, while x = 239 gives 8
// and is held to 6. Clamping lets a drag run past the edge and still select up to the last unit.
TPoint TFraKalFeldLage::PunktZuEinheit(const QPoint &P) const
{
    const int32_t spalte = (P.x() - FLage.Links) / FLage.EinhBreite;
    const int32_t zeile = (P.y() - FLage.Oben) / FLage.EinhHoehe;
    return TPoint {std::clamp(spalte, 0, FLage.HEinh - 1), std::clamp(zeile, 0, FLage.VEinh - 1)};
}

bool TFraKalFeldLage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != PBGitter)
        return QWidget::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Paint: {
        QPainter painter(PBGitter);
        PaintGitter(painter, PBGitter->rect());
        // Handled here, so the widget's own paint handler does not run afterwards.
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *maus = static_cast<QMouseEvent *>(Event);
        if (maus->button() != Qt::LeftButton || !MausErlaubt() || !FLage.Gueltig
            || !PBGitter->isEnabled())
            return true;
        const TPoint p = PunktZuEinheit(maus->position().toPoint());
        // Left and Top stay as the anchor of the drag; moving changes only Right and Bottom, so
        // the rectangle may be unordered until it is reported.
        FEinhSelected = TRect {p.X, p.Y, p.X, p.Y};
        FZiehen = true;
        PBGitter->update();
        return true;
    }
    case QEvent::MouseMove: {
        auto *maus = static_cast<QMouseEvent *>(Event);
        if (!FZiehen || !(maus->buttons() & Qt::LeftButton))
            return true;
        const TPoint p = PunktZuEinheit(maus->position().toPoint());
        // Repaints only when the pointer enters another unit, not for each pixel moved.
        if (p.X != FEinhSelected.Right || p.Y != FEinhSelected.Bottom) {
            FEinhSelected.Right = p.X;
            FEinhSelected.Bottom = p.Y;
            PBGitter->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *maus = static_cast<QMouseEvent *>(Event);
        if (maus->button() != Qt::LeftButton || !FZiehen)
            return true;
        // Ends the drag before the host is called. The host gets one report per drag, with ordered
        // corners: from unit (4, 2) to (1, 0) it receives left 1, top 0, right 4, bottom 2.
        FZiehen = false;
        const TPoint p = PunktZuEinheit(maus->position().toPoint());
        FEinhSelected.Right = p.X;
        FEinhSelected.Bottom = p.Y;
        PBGitter->update();
        if (OnLageChanged)
            OnLageChanged(this, Geordnet(FEinhSelected));
        return true;
    }
    default:
        return QWidget::eventFilter(Watched, Event);
    }
}

} // namespace opv
