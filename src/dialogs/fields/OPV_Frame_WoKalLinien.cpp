#include "dialogs/fields/OPV_Frame_WoKalLinien.h"

#include "calendar/TagRaster.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "calfields/OPV_ZellInhalte.h"
#include "controls/LineStyleBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "props/FrameEingaben.h"
#include "props/FrameHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace opv {

TFraWoKalLinienDatum::TFraWoKalLinienDatum(QWidget *Parent)
    : TFraKalLinienTag(Parent)
{
    setObjectName(QStringLiteral("FraWoKalLinienDatum"));
    setProperty("HelpContext", 2203);
    CPLinien->setObjectName(QStringLiteral("CPDatLinien"));
    CPLinien->SetCaption(QStringLiteral("Linien in Datumsfeld anzeigen:"));
    PBGitter->setObjectName(QStringLiteral("PBDatGitter"));
    GBGitterLinie->setObjectName(QStringLiteral("GBDatGitterLinie"));
    LSBGLStil->setObjectName(QStringLiteral("LSBDatGLStil"));
    IIGLStartIdx->setObjectName(QStringLiteral("IIDatGLStartIdx"));
    IIGLEndeIdx->setObjectName(QStringLiteral("IIDatGLEndeIdx"));
    BtnReset->setObjectName(QStringLiteral("BtnDatGLReset"));
}

void TFraWoKalLinienDatum::SetInfos(TFeldWochenKal *Feld)
{
    FWoFeld = Feld;
    Binde();
}

TTagGitterLinien *TFraWoKalLinienDatum::Linien() const
{
    return FWoFeld ? &FWoFeld->FGitterLinien : nullptr;
}

bool TFraWoKalLinienDatum::ZellMasse(float &Breite,
                                     float &Hoehe,
                                     int32_t &HEinh,
                                     int32_t &VEinh) const
{
    if (!FWoFeld)
        return false;
    FWoFeld->GetAktFeldGroesse(true, Breite, Hoehe);
    HEinh = FWoFeld->FDatLInhalte.FHorzEinheiten;
    VEinh = FWoFeld->FDatLInhalte.FVertEinheiten;
    return true;
}

// ----- day field lines -----

TFraWoKalLinienTag::TFraWoKalLinienTag(QWidget *Parent)
    : TWoKalFrame(Parent, true)
{
    setObjectName(QStringLiteral("FraWoKalLinienTag"));
    setProperty("HelpContext", 2202);
    auto *v = new QVBoxLayout(this);
    const auto bild = [this] {
        if (PBTagGitter)
            PBTagGitter->update();
    };

    CPTagHorzLinien
        = PanelHaken(this, "CPTagHorzLinien",
                     QStringLiteral("Horizontale Linien innerhalb des Tagesfeldes anzeigen:"),
                     [](TFeldWochenKal &F) -> bool & { return F.FTagLinien.Anzeigen; });
    auto *h = new QGridLayout(CPTagHorzLinien);
    h->setContentsMargins(8, 22, 8, 4);
    h->addWidget(WoKalLabel(QStringLiteral("Liniendicke:"), CPTagHorzLinien), 0, 0);
    FITFLinienDicke = Mm(CPTagHorzLinien, "FITFLinienDicke", 0.1, 5.0, 0.1,
                         [](TFeldWochenKal &F) -> float & { return F.FTagLinien.Dicke; });
    h->addWidget(FITFLinienDicke, 0, 1);
    h->addWidget(WoKalLabel(QStringLiteral("mm"), CPTagHorzLinien), 0, 2);
    h->addWidget(WoKalLabel(QStringLiteral("Linienfarbe:"), CPTagHorzLinien), 1, 0);
    CBTFLinienFarbe = Farbe(CPTagHorzLinien, "CBTFLinienFarbe",
                            [](TFeldWochenKal &F) -> ARGB & { return F.FTagLinien.Farbe; });
    h->addWidget(CBTFLinienFarbe, 1, 1, 1, 2);
    CBTagHLNichtSa = Haken(CPTagHorzLinien, "CBTagHLNichtSa", QStringLiteral("nicht am Samstag"),
                           [](TFeldWochenKal &F) -> bool & { return F.FTagHLNichtSa; });
    CBTagHLNichtSo = Haken(CPTagHorzLinien, "CBTagHLNichtSo", QStringLiteral("nicht am Sonntag"),
                           [](TFeldWochenKal &F) -> bool & { return F.FTagHLNichtSo; });
    CBTagHLLeerFeld
        = Haken(CPTagHorzLinien, "CBTagHLLeerFeld", QStringLiteral("auch im \"leeren Feld\""),
                [](TFeldWochenKal &F) -> bool & { return F.FTagHLLeerFeld; });
    h->addWidget(CBTagHLNichtSa, 0, 3);
    h->addWidget(CBTagHLNichtSo, 1, 3);
    h->addWidget(CBTagHLLeerFeld, 2, 3);
    v->addWidget(CPTagHorzLinien);

    CPTagGitterLinien = PanelHaken(
        this, "CPTagGitterLinien",
        QStringLiteral("Vertikale Linien innerhalb des Tagesfeldes anzeigen:"),
        [](TFeldWochenKal &F) -> bool & { return F.FTagSpaLinien.Anzeigen; }, bild);
    auto *g = new QGridLayout(CPTagGitterLinien);
    g->setContentsMargins(8, 22, 8, 4);
    auto *spalten = new QHBoxLayout;
    spalten->addWidget(WoKalLabel(QStringLiteral("Das Tagesfeld wird in"), CPTagGitterLinien));
    IITagSpalten = Ganz(CPTagGitterLinien, "IITagSpalten", 1, 30,
                        [](TFeldWochenKal &F) -> int32_t & { return F.FTagSpalten; });
    spalten->addWidget(IITagSpalten);
    spalten->addWidget(
        WoKalLabel(QStringLiteral("gleich große Spalten unterteilt:"), CPTagGitterLinien));
    spalten->addStretch(1);
    g->addLayout(spalten, 0, 0, 1, 2);
    PBTagGitter = new QWidget(CPTagGitterLinien);
    PBTagGitter->setObjectName(QStringLiteral("PBTagGitter"));
    PBTagGitter->setFixedSize(260, 180);
    PBTagGitter->setAttribute(Qt::WA_OpaquePaintEvent);
    PBTagGitter->installEventFilter(this);
    FBmpBuffer = QImage(PBTagGitter->size(), QImage::Format_ARGB32_Premultiplied);
    FBmpBuffer.fill(Qt::white);
    g->addWidget(PBTagGitter, 1, 0, 2, 1);
    GBTagGitterLinie = new TOrvGroupBox(CPTagGitterLinien);
    GBTagGitterLinie->setObjectName(QStringLiteral("GBTagGitterLinie"));
    auto *l = new QVBoxLayout(GBTagGitterLinie);
    LSBTagGLStil = new TLineStyleBox(GBTagGitterLinie);
    LSBTagGLStil->setObjectName(QStringLiteral("LSBTagGLStil"));
    LSBTagGLStil->setMinimumSize(192, 60);
    LSBTagGLStil->OnBtnClick = AskFrameColor;
    LSBTagGLStil->OnChanged = [this](QObject *) {
        if (!Schreibbar() || !FTagGitterLinie)
            return;
        LSBTagGLStil->GetInfos(FTagGitterLinie->LineStyle);
        PBTagGitter->update();
        Changed();
    };
    l->addWidget(LSBTagGLStil);
    CBInDatZeileOben = new TMyCheckBox(GBTagGitterLinie);
    CBInDatZeileOben->setObjectName(QStringLiteral("CBInDatZeileOben"));
    CBInDatZeileOben->setText(QStringLiteral("auch in Datumszeile \"Oben\""));
    CBInDatZeileUnten = new TMyCheckBox(GBTagGitterLinie);
    CBInDatZeileUnten->setObjectName(QStringLiteral("CBInDatZeileUnten"));
    CBInDatZeileUnten->setText(QStringLiteral("auch in Datumszeile \"Unten\""));
    for (TMyCheckBox *box : {CBInDatZeileOben, CBInDatZeileUnten}) {
        l->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box] {
            if (!Schreibbar() || !FTagGitterLinie)
                return;
            if (box == CBInDatZeileOben)
                FTagGitterLinie->SetInDatZeileOben(box->isChecked());
            else
                FTagGitterLinie->SetInDatZeileUnten(box->isChecked());
            PBTagGitter->update();
            Changed();
        });
    }
    g->addWidget(GBTagGitterLinie, 1, 1);
    auto *nicht = new QVBoxLayout;
    CBTagVLNichtSa = Haken(CPTagGitterLinien, "CBTagVLNichtSa", QStringLiteral("nicht am Samstag"),
                           [](TFeldWochenKal &F) -> bool & { return F.FTagVLNichtSa; });
    CBTagVLNichtSo = Haken(CPTagGitterLinien, "CBTagVLNichtSo", QStringLiteral("nicht am Sonntag"),
                           [](TFeldWochenKal &F) -> bool & { return F.FTagVLNichtSo; });
    CBTagVLLeerFeld
        = Haken(CPTagGitterLinien, "CBTagVLLeerFeld", QStringLiteral("auch im \"leeren Feld\""),
                [](TFeldWochenKal &F) -> bool & { return F.FTagVLLeerFeld; });
    nicht->addWidget(CBTagVLNichtSa);
    nicht->addWidget(CBTagVLNichtSo);
    nicht->addWidget(CBTagVLLeerFeld);
    g->addLayout(nicht, 2, 1);
    v->addWidget(CPTagGitterLinien);
    v->addStretch(1);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    LadeLinie();
}

void TFraWoKalLinienTag::Regeln()
{
    GBTagGitterLinie->SetEnabled(CPTagGitterLinien->Enabled() && FTagGitterLinie);
    if (PBTagGitter)
        PBTagGitter->update();
}

void TFraWoKalLinienTag::NachLaden()
{
    FTagGitterLinie = nullptr;
    LadeLinie();
}

void TFraWoKalLinienTag::LadeLinie()
{
    const bool war = std::exchange(FUpdating, true);
    if (FTagGitterLinie) {
        GBTagGitterLinie->setTitle(
            QStringLiteral("Vertikale Linie %1:").arg(FTagGitterLinie->LineIdx() + 1));
        LSBTagGLStil->SetInfos(FTagGitterLinie->LineStyle);
        CBInDatZeileOben->setTristate(false);
        CBInDatZeileUnten->setTristate(false);
        CBInDatZeileOben->setChecked(FTagGitterLinie->InDatZeileOben());
        CBInDatZeileUnten->setChecked(FTagGitterLinie->InDatZeileUnten());
    } else {
        GBTagGitterLinie->setTitle(QStringLiteral("Keine Linie ausgewählt"));
        LSBTagGLStil->SetInfos(TLineStyle {0xFF808080u, 1.0f, edsSolid, false});
        for (TMyCheckBox *box : {CBInDatZeileOben, CBInDatZeileUnten}) {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        }
    }
    FUpdating = war;
    Regeln();
}

bool TFraWoKalLinienTag::BerechneLinien()
{
    FZellRect = QRectF();
    if (!FFeld)
        return false;
    const double w = PBTagGitter->width() - 2 * KalLinienRand;
    const double h = PBTagGitter->height() - 2 * KalLinienRand;
    if (w <= 0 || h <= 0)
        return false;
    FZellRect = QRectF(KalLinienRand, KalLinienRand, w, h);
    FFeld->FTagSpaLinien.CalcLinePos(
        TGPRectF {float(FZellRect.x()), float(FZellRect.y()), float(w), float(h)},
        std::clamp(FFeld->FTagSpalten, 1, 30));
    return true;
}

void TFraWoKalLinienTag::PaintBild()
{
    if (FBmpBuffer.size() != PBTagGitter->size())
        FBmpBuffer = QImage(PBTagGitter->size(), QImage::Format_ARGB32_Premultiplied);
    FBmpBuffer.fill(Qt::white);
    if (!BerechneLinien())
        return;
    const bool enabled = PBTagGitter->isEnabled();
    TWKVertLinien &linien = FFeld->FTagSpaLinien;
    QPainter painter(&FBmpBuffer);
    painter.setPen(QPen(enabled ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(FZellRect);
    TGPGraphics graphics(&painter);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    linien.PaintHDreiecke(graphics, FTagGitterLinie, enabled);
    const float y1 = float(FZellRect.top());
    const float y2 = float(FZellRect.bottom());
    linien.PaintLines(graphics, y2, y1);
}

void TFraWoKalLinienTag::WaehleLinie(const QPoint &P)
{
    FTagGitterLinie = nullptr;
    if (BerechneLinien()) {
        TWKVertLinien &linien = FFeld->FTagSpaLinien;
        linien.CalcDreiecke();
        FTagGitterLinie = linien.FindLine(P);
    }
    LadeLinie();
}

bool TFraWoKalLinienTag::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBTagGitter) {
        if (Event->type() == QEvent::Paint) {
            PaintBild();
            QPainter painter(PBTagGitter);
            painter.drawImage(0, 0, FBmpBuffer);
            return true;
        }
        if (Event->type() == QEvent::MouseButtonPress) {
            auto *maus = static_cast<QMouseEvent *>(Event);
            if (maus->button() == Qt::LeftButton)
                WaehleLinie(maus->position().toPoint());
            return true;
        }
    }
    return TWoKalFrame::eventFilter(Watched, Event);
}

} // namespace opv
