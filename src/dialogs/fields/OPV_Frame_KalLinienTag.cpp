/*
 * Draws one day cell to scale with its grid lines and edits the line picked by its handle. A left
 * click goes through eventFilter() to WaehleLinie(), which lays the lines out, looks for a handle
 * and lets LadeLinie() fill the inputs. Edits go straight into the selected line, and Changed()
 * repaints and reports. FGitterLine points into the bound field's line set, so binding and loading
 * drop it first. FUpdating keeps the inputs from writing back while they are being filled.
 */
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"

#include "base/Rounding.h"
#include "calendar/TagRaster.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_ZellInhalte.h"
#include "controls/LineStyleBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "props/FrameEingaben.h"
#include "props/FrameHelpers.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

constexpr int32_t LinienHelpContext = 2111;
constexpr int32_t StartMax = TagGitterMaxLinien; // 34
// The end reaches one further than the start, so a line that begins at the last start, 34, still
// has an end after it, 35.
constexpr int32_t EndeMax = TagGitterMaxLinien + 1; // 35

} // namespace

TFraKalLinienTag::TFraKalLinienTag(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraKalLinienTag"));
    setProperty("HelpContext", LinienHelpContext);
    // Inside the constructor a virtual call resolves to this class, so the size is 500 by 320 here
    // even if a derived frame overrides sizeHint().
    setFixedSize(sizeHint());

    CPLinien = new TOrvCheckPanel(this);
    CPLinien->setObjectName(QStringLiteral("CPLinien"));
    CPLinien->SetCaption(QStringLiteral("Linien in Tagesfeld anzeigen:"));
    CPLinien->setGeometry(4, 4, 492, 312);

    PBGitter = new QWidget(CPLinien);
    PBGitter->setObjectName(QStringLiteral("PBGitter"));
    PBGitter->setGeometry(8, 24, 260, 280);
    // The paint handling covers the whole box with the buffer image, so Qt need not erase the
    // background first.
    PBGitter->setAttribute(Qt::WA_OpaquePaintEvent);
    PBGitter->installEventFilter(this);
    FBmpBuffer = QImage(PBGitter->size(), QImage::Format_ARGB32_Premultiplied);
    FBmpBuffer.fill(Qt::white);

    GBGitterLinie = new TOrvGroupBox(CPLinien);
    GBGitterLinie->setObjectName(QStringLiteral("GBGitterLinie"));
    GBGitterLinie->setGeometry(276, 24, 208, 170);

    MakeFrameLabel(QStringLiteral("Von:"), GBGitterLinie, 8, 26, 40);
    IIGLStartIdx = new TIntInput(GBGitterLinie);
    IIGLStartIdx->setObjectName(QStringLiteral("IIGLStartIdx"));
    IIGLStartIdx->setGeometry(50, 22, 60, 24);
    IIGLStartIdx->SetMin(0);
    IIGLStartIdx->SetMax(StartMax);
    IIGLStartIdx->AutoRange = true;
    MakeFrameLabel(QStringLiteral("bis:"), GBGitterLinie, 116, 26, 30);
    IIGLEndeIdx = new TIntInput(GBGitterLinie);
    IIGLEndeIdx->setObjectName(QStringLiteral("IIGLEndeIdx"));
    IIGLEndeIdx->setGeometry(144, 22, 60, 24);
    IIGLEndeIdx->SetMin(0);
    IIGLEndeIdx->SetMax(EndeMax);
    IIGLEndeIdx->AutoRange = true;

    LSBGLStil = new TLineStyleBox(GBGitterLinie);
    LSBGLStil->setObjectName(QStringLiteral("LSBGLStil"));
    LSBGLStil->setGeometry(8, 56, 192, 60);

    BtnReset = new QPushButton(QStringLiteral("×"), GBGitterLinie);
    BtnReset->setObjectName(QStringLiteral("BtnReset"));
    BtnReset->setToolTip(QStringLiteral("Angaben zur Linie werden\nauf den Standard (= \"keine\")\n"
                                        "zurückgesetzt."));
    BtnReset->setGeometry(8, 124, 30, 30);

    // Typing reports through the text, the spin buttons and the pushed bounds through the value.
    IIGLStartIdx->OnChangeValue = [this](QObject *) {
        StartGeaendert();
    };
    IIGLStartIdx->OnChangeText = [this](QObject *) {
        StartGeaendert();
    };
    IIGLEndeIdx->OnChangeValue = [this](QObject *) {
        EndeGeaendert();
    };
    IIGLEndeIdx->OnChangeText = [this](QObject *) {
        EndeGeaendert();
    };
    LSBGLStil->OnBtnClick = AskFrameColor;
    LSBGLStil->OnChanged = [this](QObject *) {
        if (FUpdating || !FGitterLine)
            return;
        // The box writes its settings directly into the selected line's style.
        LSBGLStil->GetInfos(FGitterLine->LineStyle);
        Changed();
    };
    connect(BtnReset, &QPushButton::clicked, this, [this] {
        if (FUpdating || !FGitterLine)
            return;
        FGitterLine->Reset();
        // Reset() changed the line behind the inputs' back, so they are filled again before the
        // change is reported.
        LadeLinie();
        Changed();
    });
    CPLinien->OnChecked = [this](QObject *) {
        // This runs ahead of the guard because the group's state and the picture must follow the
        // tick also while loading or without a field.
        UpdateGruppe();
        PBGitter->update();
        if (FUpdating || !Linien())
            return;
        Linien()->Anzeigen = CPLinien->Checked();
        Changed();
    };

    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    // No line is selected yet, so this puts the inputs into their empty state and disables the
    // group.
    LadeLinie();
}

QSize TFraKalLinienTag::sizeHint() const
{
    return {500, 320};
}

void TFraKalLinienTag::SetInfos(TFeldKalender *FeldKalender)
{
    FFeld = FeldKalender;
    Binde();
}

void TFraKalLinienTag::Binde()
{
    // The selected line belongs to the previous field's set, so it is dropped at once, even if
    // loading has to wait until the frame is shown.
    FGitterLine = nullptr;
    if (isVisible())
        Laden();
    else
        FMustUpdate = true;
}

void TFraKalLinienTag::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        Laden();
}

void TFraKalLinienTag::Laden()
{
    FMustUpdate = false;
    FGitterLine = nullptr;
    FUpdating = true;
    // Without a line set the tick keeps its last state. The flag is released before LadeLinie(),
    // which sets and clears it itself.
    if (Linien())
        CPLinien->SetChecked(Linien()->Anzeigen);
    FUpdating = false;
    LadeLinie();
}

void TFraKalLinienTag::UpdateGruppe()
{
    // The check panel enables every child when it is ticked; the group follows the selection.
    GBGitterLinie->SetEnabled(CPLinien->Enabled() && FGitterLine);
}

void TFraKalLinienTag::LadeLinie()
{
    FUpdating = true;
    if (FGitterLine) {
        GBGitterLinie->setTitle(QStringLiteral("%1 Linie %2:")
                                    .arg(FGitterLine->Vertical() ? QStringLiteral("Vertikale")
                                                                 : QStringLiteral("Horizontale"))
                                    .arg(FGitterLine->LineIdx() + 1));
        LSBGLStil->SetInfos(FGitterLine->LineStyle);
        // Stored boundaries outside their ranges, or a start not before the end, are shown held
        // so that no minimum lies above its maximum; they are written only when edited.
        const int32_t start = std::clamp(FGitterLine->StartIdx, 0, StartMax);
        // A stored start of 5 with an end of 3 is shown as 5 and 6. A stored start of 40 is shown
        // as 34, which leaves 35 as the only end.
        const int32_t ende = std::clamp(FGitterLine->EndeIdx, start + 1, EndeMax);
        // The full ranges come back first, since those narrowed for the previous line could
        // exclude the new values. They are narrowed again only after both values are in: for 5 and
        // 6, "bis:" gets the minimum 6 and "Von:" the maximum 7.
        IIGLStartIdx->SetMin(0);
        IIGLStartIdx->SetMax(StartMax);
        IIGLEndeIdx->SetMin(0);
        IIGLEndeIdx->SetMax(EndeMax);
        IIGLStartIdx->SetValue(start);
        IIGLEndeIdx->SetValue(ende);
        IIGLEndeIdx->SetMin(start + 1);
        IIGLStartIdx->SetMax(std::min(ende + 1, StartMax));
    } else {
        GBGitterLinie->setTitle(QStringLiteral("Keine Linie ausgewählt"));
        LSBGLStil->SetInfos(TLineStyle {0xFF808080u, 1.0f, edsSolid, false});
        IIGLStartIdx->SetMin(0);
        IIGLStartIdx->SetMax(StartMax);
        IIGLEndeIdx->SetMin(0);
        IIGLEndeIdx->SetMax(EndeMax);
        // With no line selected the inputs are blank rather than 0, and ImBereich() turns blank
        // text away.
        IIGLStartIdx->Edit()->clear();
        IIGLEndeIdx->Edit()->clear();
    }
    FUpdating = false;
    UpdateGruppe();
    PBGitter->update();
}

bool TFraKalLinienTag::BerechneLinien()
{
    // Cleared first, so that every failing exit leaves an empty rectangle.
    FZellRect = QRectF();
    float zb = 0;
    float zh = 0;
    int32_t hEinh = 1;
    int32_t vEinh = 1;
    if (!Linien() || !ZellMasse(zb, zh, hEinh, vEinh))
        return false;
    // The sizes are divided by below, so zero, negative and non-finite values end here.
    if (!(std::isfinite(zb) && std::isfinite(zh)) || zb <= 0 || zh <= 0)
        return false;
    const double w = PBGitter->width() - 2 * KalLinienRand;
    const double h = PBGitter->height() - 2 * KalLinienRand;
    if (w <= 0 || h <= 0)
        return false;
    // Fits the cell into the box with its proportions kept, full width first and full height if
    // that is too tall. In the box of 260 by 280 the margins leave 220 by 240. A cell of 20 by 40
    // would be 440 high, so it becomes 120 by 240 and is centred at x = 20 + (220 - 120) / 2 = 70,
    // y = 20.
    double rw = w;
    double rh = w * zh / zb;
    if (rh > h) {
        rh = h;
        rw = h * zb / zh;
    }
    FZellRect = QRectF(KalLinienRand + (w - rw) / 2, KalLinienRand + (h - rh) / 2, rw, rh);
    const TGPRectF zelle {float(FZellRect.x()), float(FZellRect.y()), float(FZellRect.width()),
                          float(FZellRect.height())};
    Linien()->CalcLinePos(zelle, ZellEinheiten(hEinh), 0, 0, ZellEinheiten(vEinh));
    return true;
}

TTagGitterLinien *TFraKalLinienTag::Linien() const
{
    return FFeld ? &FFeld->TagGitterLinien() : nullptr;
}

bool TFraKalLinienTag::ZellMasse(float &Breite, float &Hoehe, int32_t &HEinh, int32_t &VEinh) const
{
    if (!FFeld)
        return false;
    Breite = FFeld->ZellenBreite();
    Hoehe = FFeld->ZellenHoehe();
    HEinh = FFeld->FHorzEinheiten;
    VEinh = FFeld->FVertEinheiten;
    return true;
}

void TFraKalLinienTag::PaintBild()
{
    if (FBmpBuffer.size() != PBGitter->size())
        FBmpBuffer = QImage(PBGitter->size(), QImage::Format_ARGB32_Premultiplied);
    // Filled before the layout is tried, so a field without usable cell sizes gives a blank
    // picture instead of the last one.
    FBmpBuffer.fill(Qt::white);
    if (!BerechneLinien())
        return;
    const bool enabled = PBGitter->isEnabled();
    TTagGitterLinien &linien = *Linien();
    QPainter painter(&FBmpBuffer);
    painter.setPen(QPen(enabled ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(FZellRect);
    TGPGraphics graphics(&painter);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    linien.PaintHDreiecke(graphics, FGitterLine, enabled);
    linien.PaintVDreiecke(graphics, FGitterLine, enabled);
    linien.PaintLines(graphics);
}

void TFraKalLinienTag::WaehleLinie(const QPoint &P)
{
    // A click beside the handles, or a layout that fails, ends with no line selected.
    FGitterLine = nullptr;
    // The layout is done afresh for each pick, so the handles fit the current field and box size
    // even if nothing has been painted since.
    if (BerechneLinien()) {
        TTagGitterLinien &linien = *Linien();
        linien.CalcDreiecke();
        FGitterLine = linien.FindLine(P);
    }
    LadeLinie();
}

namespace {

// A value the input may take: inside its current range.
bool ImBereich(const TIntInput &Input)
{
    // Blank or half-typed text is turned away here, so typing does not store a passing value
    // outside the range.
    return !Input.Text().trimmed().isEmpty() && Input.Value() >= Input.Min()
        && Input.Value() <= Input.Max();
}

} // namespace

void TFraKalLinienTag::StartGeaendert()
{
    // One edit can arrive through both the text and the value callback; the comparison with the
    // stored start drops the second.
    if (FUpdating || !FGitterLine || !ImBereich(*IIGLStartIdx)
        || IIGLStartIdx->Value() == FGitterLine->StartIdx)
        return;
    // Stored before the minimum moves, because that can push the end and run EndeGeaendert()
    // within this call. With 5 and 6, raising the start to 6 sets the minimum of "bis:" to 7; the
    // end follows to 7 and "Von:" may then go up to 8.
    FGitterLine->StartIdx = IIGLStartIdx->Value();
    // Raising the start to the end pushes the end up with it; "Von:" stays at most 34, so the
    // minimum of "bis:" never passes its maximum of 35.
    IIGLEndeIdx->SetMin(std::min(FGitterLine->StartIdx + 1, EndeMax));
    Changed();
}

void TFraKalLinienTag::EndeGeaendert()
{
    if (FUpdating || !FGitterLine || !ImBereich(*IIGLEndeIdx)
        || IIGLEndeIdx->Value() == FGitterLine->EndeIdx)
        return;
    FGitterLine->EndeIdx = IIGLEndeIdx->Value();
    // The start may go one past the end, which is what lets it push the end along; at the top it
    // is held at 34.
    IIGLStartIdx->SetMax(std::min(FGitterLine->EndeIdx + 1, StartMax));
    Changed();
}

void TFraKalLinienTag::Changed()
{
    PBGitter->update();
    if (OnInfosChanged)
        OnInfosChanged(this);
}

bool TFraKalLinienTag::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBGitter) {
        if (Event->type() == QEvent::Paint) {
            PaintBild();
            QPainter painter(PBGitter);
            painter.drawImage(0, 0, FBmpBuffer);
            // Returning true keeps the event from the box itself, whose own painting is not
            // wanted. Presses of other buttons are likewise swallowed, without selecting.
            return true;
        }
        if (Event->type() == QEvent::MouseButtonPress) {
            auto *maus = static_cast<QMouseEvent *>(Event);
            if (maus->button() == Qt::LeftButton)
                WaehleLinie(maus->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv
