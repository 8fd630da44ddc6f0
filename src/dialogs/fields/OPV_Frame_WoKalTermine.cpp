#include "dialogs/fields/OPV_Frame_WoKalTermine.h"

#include "calfields/OPV_FeldWochenKal.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/PlanerSchrift.h"
#include "props/FrameEingaben.h"

#include <QVBoxLayout>

#include <utility>

namespace opv {

TFraWoKalTermine::TFraWoKalTermine(QWidget *Parent)
    : TWoKalFrame(Parent, true)
{
    setObjectName(QStringLiteral("FraWoKalTermine"));
    setProperty("HelpContext", 2204);
    auto *v = new QVBoxLayout(this);
    const auto block
        = [this, v](const char *Name, const QString &Caption, const QString &Prefix,
                    TRef<bool> Zeigen, TFontInfo TFeldWochenKal::*Font, TPlanerSchrift *&Schrift) {
              TOrvCheckPanel *panel = PanelHaken(this, Name, Caption, std::move(Zeigen));
              auto *innen = new QVBoxLayout(panel);
              innen->setContentsMargins(8, 22, 8, 4);
              Schrift = new TPlanerSchrift(Prefix, panel);
              Schrift->setTitle(QStringLiteral("Schrift:"));
              innen->addWidget(Schrift);
              Lader([this, Schrift, Font] { Schrift->SetFont(&(FFeld->*Font)); });
              Schrift->OnChanged = [this](QObject *) {
                  if (Schreibbar())
                      Changed();
              };
              v->addWidget(panel);
              return panel;
          };
    CPETermineZeigen = block(
        "CPETermineZeigen", QStringLiteral("Einzelne Termine anzeigen:"), QStringLiteral("ET"),
        [](TFeldWochenKal &F) -> bool & { return F.FETermineZeigen; },
        &TFeldWochenKal::FETerminFont, ETerminSchrift);
    CPWTermineZeigen = block(
        "CPWTermineZeigen", QStringLiteral("Wiederkehrende Termine anzeigen:"),
        QStringLiteral("WT"), [](TFeldWochenKal &F) -> bool & { return F.FWTermineZeigen; },
        &TFeldWochenKal::FWTerminFont, WTerminSchrift);
    CBTermMarkDauer
        = Haken(this, "CBTermMarkDauer", QStringLiteral("Dauer des Termins mit Linie markieren"),
                [](TFeldWochenKal &F) -> bool & { return F.FTermMarkDauer; });
    CBTermGTDrehen
        = Haken(this, "CBTermGTDrehen",
                QStringLiteral("Der Text von ganztägigen Terminen wird gedreht angezeigt."),
                [](TFeldWochenKal &F) -> bool & { return F.FTermGTDrehen; });
    CBTermGTPfeile
        = Haken(this, "CBTermGTPfeile",
                QStringLiteral("Ganztägige Termine werden zusätzlich mit Pfeilen markiert."),
                [](TFeldWochenKal &F) -> bool & { return F.FTermGTPfeile; });
    v->addWidget(CBTermMarkDauer);
    v->addWidget(CBTermGTDrehen);
    v->addWidget(CBTermGTPfeile);
    v->addStretch(1);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
}

void TFraWoKalTermine::Regeln()
{
    CBTermGTPfeile->setEnabled(CBTermGTDrehen->isChecked());
    if (!FFeld)
        return;
    // A ticked panel enables all it holds: the font rows follow their ticks again.
    const bool war = std::exchange(FUpdating, true);
    if (CPETermineZeigen->Enabled())
        ETerminSchrift->SetFont(&FFeld->FETerminFont);
    if (CPWTermineZeigen->Enabled())
        WTerminSchrift->SetFont(&FFeld->FWTerminFont);
    FUpdating = war;
}

} // namespace opv
