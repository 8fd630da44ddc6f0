#include "dialogs/fields/OPV_Frame_WoKalGitter.h"

#include "calfields/OPV_FeldWochenKal.h"
#include "controls/ColorStuff.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/KalZellTeile.h"
#include "props/FrameEingaben.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace opv {

namespace {

TOrvPanel *GitterPlatte(QWidget *Parent, const char *Name)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->BevelOuter = bvNone;
    return panel;
}

} // namespace

TFraWoKalGitter::TFraWoKalGitter(QWidget *Parent)
    : TWoKalFrame(Parent, true)
{
    setObjectName(QStringLiteral("FraWoKalGitter"));
    setProperty("HelpContext", 2205);
    auto *v = new QVBoxLayout(this);
    struct TLinie
    {
        const char *Haken, *Panel, *Dicke, *Farbe;
        QString Caption;
        TMyCheckBox **CB;
        TOrvPanel **Pn;
        TFloatInput **FI;
        TOrvColorBox **Box;
        TRef<bool> Anzeigen;
        TRef<float> Breite;
        TRef<ARGB> Wert;
    };
    const TLinie linien[] = {
        {"CBHorzGitter", "PnHorzGitter", "FIHorzDicke", "CBHorzFarbe",
         QStringLiteral("Horizontale Gitterlinien:"), &CBHorzGitter, &PnHorzGitter, &FIHorzDicke,
         &CBHorzFarbe, [](TFeldWochenKal &F) -> bool & { return F.HGitter().Anzeigen; },
         [](TFeldWochenKal &F) -> float & { return F.HGitter().Dicke; },
         [](TFeldWochenKal &F) -> ARGB & {
             return F.HGitter().Farbe;
         }},
        {"CBVertGitter", "PnVertGitter", "FIVertDicke", "CBVertFarbe",
         QStringLiteral("Vertikale Gitterlinien:"), &CBVertGitter, &PnVertGitter, &FIVertDicke,
         &CBVertFarbe, [](TFeldWochenKal &F) -> bool & { return F.VGitter().Anzeigen; },
         [](TFeldWochenKal &F) -> float & { return F.VGitter().Dicke; },
         [](TFeldWochenKal &F) -> ARGB & {
             return F.VGitter().Farbe;
         }},
        {"CBRahmen", "PnRahmen", "FIRahmenDicke", "CBRahmenFarbe", QStringLiteral("Umrahmung:"),
         &CBRahmen, &PnRahmen, &FIRahmenDicke, &CBRahmenFarbe,
         [](TFeldWochenKal &F) -> bool & { return F.FRaZeigen; },
         [](TFeldWochenKal &F) -> float & { return F.FRaDicke; },
         [](TFeldWochenKal &F) -> ARGB & {
             return F.FRaFarbe;
         }},
    };
    for (const TLinie &l : linien) {
        *l.CB = Haken(this, l.Haken, l.Caption, l.Anzeigen);
        *l.Pn = GitterPlatte(this, l.Panel);
        auto *g = new QGridLayout(*l.Pn);
        g->setContentsMargins(16, 0, 0, 4);
        *l.FI = Mm(*l.Pn, l.Dicke, 0.1, 5.0, 0.1, l.Breite);
        *l.Box = Farbe(*l.Pn, l.Farbe, l.Wert);
        g->addWidget(WoKalLabel(QStringLiteral("Liniendicke:"), *l.Pn), 0, 0);
        g->addWidget(*l.FI, 0, 1);
        g->addWidget(WoKalLabel(QStringLiteral("mm"), *l.Pn), 0, 2);
        g->addWidget(WoKalLabel(QStringLiteral("Linienfarbe:"), *l.Pn), 1, 0);
        g->addWidget(*l.Box, 1, 1, 1, 2);
        v->addWidget(*l.CB);
        v->addWidget(*l.Pn);
    }
    PnZeAbstand = GitterPlatte(this, "PnZeAbstand");
    auto *ze = new QHBoxLayout(PnZeAbstand);
    ze->addWidget(WoKalLabel(QStringLiteral("Abstand zwischen\nden Zeilen (mm):"), PnZeAbstand));
    FIZeAbstand = Mm(
        PnZeAbstand, "FIZeAbstand", 0, 10, 0.1,
        [](const TFeldWochenKal &F) { return F.ZeAbstand(); },
        [](TFeldWochenKal &F, float V) { F.SetZeAbstand(V); });
    ze->addWidget(FIZeAbstand);
    v->addWidget(PnZeAbstand);
    PnSpAbstand = GitterPlatte(this, "PnSpAbstand");
    auto *sp = new QHBoxLayout(PnSpAbstand);
    sp->addWidget(WoKalLabel(QStringLiteral("Abstand zwischen\nden Spalten (mm):"), PnSpAbstand));
    FISpAbstand = Mm(
        PnSpAbstand, "FISpAbstand", 0, 10, 0.1,
        [](const TFeldWochenKal &F) { return F.SpAbstand(); },
        [](TFeldWochenKal &F, float V) { F.SetSpAbstand(V); });
    sp->addWidget(FISpAbstand);
    v->addWidget(PnSpAbstand);
    v->addStretch(1);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
}

void TFraWoKalGitter::Regeln()
{
    PnHorzGitter->SetEnabled(CBHorzGitter->isChecked());
    PnVertGitter->SetEnabled(CBVertGitter->isChecked());
    PnRahmen->SetEnabled(CBRahmen->isChecked());
}

} // namespace opv
