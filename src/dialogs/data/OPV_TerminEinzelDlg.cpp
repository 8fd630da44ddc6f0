/*
 * Lets the user enter one appointment for a given day and puts it straight into the collection of
 * single appointments. Execute shows the dialog after Lade has filled the input block from a
 * template and noted the group. Lade has to run before OKKlick, which creates the stored entry
 * with that group. Only input that passes the check is stored; discarding leaves the collection as
 * it was.
 */
#include "dialogs/data/OPV_TerminEinzelDlg.h"

#include "calendar/OPV_TermineEinzel.h"
#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/ETerminEingaben.h"
#include "graphics/GdiPStuff_Hatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace opv {

TDlgTerminEinzel::TDlgTerminEinzel(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgTerminEinzel"));
    setWindowTitle(QStringLiteral("Einzelnen Termin hinzufügen :"));
    auto *haupt = new QVBoxLayout(this);
    auto *raster = new QGridLayout();
    Eingaben = new TETerminEingaben(this, raster, false);
    haupt->addLayout(raster);
    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    haupt->addLayout(knoepfe);
    MsgNameLeer = MeldungNameLeer(this);
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKKlick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgTerminEinzel::~TDlgTerminEinzel() = default;

bool TDlgTerminEinzel::Execute(TTerminGruppe *AktGruppe, TDateTime Datum, QWidget *Parent)
{
    TDlgTerminEinzel dialog(Parent);
    dialog.Lade(AktGruppe, Datum);
    return ZeigeDatenDialog(dialog) == QDialog::Accepted;
}

void TDlgTerminEinzel::Lade(TTerminGruppe *AktGruppe, TDateTime Datum)
{
    FAktGruppe = GruppeOderStandard(AktGruppe);
    TETerminInfo vorlage(FAktGruppe);
    // A TDateTime counts days with the time as fraction, so floor drops the clicked time: 45000.75
    // becomes 45000, the begin 45000.333 (08:00) and the end 45000.75 (18:00). The template is a
    // local object that only fills the inputs; OKKlick creates its own.
    const TDateTime tag = std::floor(Datum);
    vorlage.FBeginn = tag + 8.0 / 24;
    vorlage.FEnde = tag + 18.0 / 24;
    vorlage.FAnzeigen = true;
    vorlage.FMarkieren = true;
    vorlage.FFarbe = NeueEintragsFarbe();
    vorlage.FMuster = HatchStyleSolidFill;
    Eingaben->Lade(&vorlage);
    Eingaben->EdtETText->setFocus();
}

void TDlgTerminEinzel::OKKlick()
{
    // Here an open end does not excuse an end before the begin.
    if (!Eingaben->Pruefe(*MsgNameLeer, false))
        return;
    // The unique_ptr frees the entry should Schreibe throw; release then hands it to the
    // collection, so nothing here may delete it afterwards.
    auto termin = std::make_unique<TETerminInfo>(FAktGruppe);
    Eingaben->Schreibe(*termin);
    ETermine().AddInfo(termin.release());
    SchreibeBestand(ETermine(), this);
    accept();
}

} // namespace opv
