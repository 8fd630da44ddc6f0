/*
 * Edits the grid lines, the surrounding frame line and the row and column gaps of one
 * TFeldKalender directly in that object. The constructor builds the controls, with one MacheLinien
 * call per line direction, and gives them handlers that write to FFeld and then report through
 * Changed. In the other direction SetInfos takes a field and Laden copies its values into the
 * controls, at once if the frame is visible and otherwise from showEvent. FUpdating is set during
 * that copy so the handlers neither write the values back nor report them. Lengths appear in
 * millimetres but are stored in tenths, so 1.2 on screen is 12 in the field.
 */
#include "dialogs/fields/OPV_Frame_KalGitter.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/ColorStuff.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "props/FrameHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

namespace {

// Parent owns the new control through Qt's object tree, so nobody deletes it by hand. The object
// name lets Qt's findChild locate it. T must be constructible from a parent widget alone.
template<class T> T *GitterCtl(QWidget *Parent, const QString &Name)
{
    auto *w = new T(Parent);
    w->setObjectName(Name);
    return w;
}

// One decimal and a step of 0.1 match the stored unit: each step of the input moves the stored
// number by exactly one tenth of a millimetre. Min and Max are in millimetres too.
TFloatInput *GitterMm(QWidget *Parent, const QString &Name, double Min, double Max)
{
    auto *fi = GitterCtl<TFloatInput>(Parent, Name);
    fi->SetPrecision(1);
    fi->SetMin(Min);
    fi->SetMax(Max);
    fi->SetIncrement(0.1);
    return fi;
}

TIntInput *GitterSegmente(QWidget *Parent, const QString &Name)
{
    auto *ii = GitterCtl<TIntInput>(Parent, Name);
    ii->SetMin(1);
    ii->SetMax(30);
    return ii;
}

// Only the button is wired here. The caller has to set OnChanged itself, because that is where the
// colour is written into the field.
TOrvColorBox *GitterFarbe(QWidget *Parent, const QString &Name)
{
    auto *box = GitterCtl<TOrvColorBox>(Parent, Name);
    box->setMinimumSize(100, 26);
    box->OnBtnClick = AskFrameColor;
    return box;
}

QLabel *GitterLabel(const QString &Text, QWidget *Parent)
{
    return new QLabel(Text, Parent);
}

// Turns millimetres into whole tenths, held in a float: 1.2 gives 12. Rounding removes the binary
// remainder the multiplication can leave, so that the stored value is a whole number. In the
// default rounding mode exact halves go to the even neighbour, so 0.25 becomes 2, not 3.
float GitterZehntel(double Mm)
{
    return float(std::nearbyint(Mm * 10.0));
}

} // namespace

// Schreibe receives the field and the value as the input shows it, so any conversion to tenths
// belongs in Schreibe. Both it and the input pointer are captured by value because the handler
// runs long after this call has returned.
template<class Input, class Write> void TFraKalGitter::Zahl(Input *Eingabe, Write Schreibe)
{
    Eingabe->OnChangeValue = [this, Eingabe, Schreibe](QObject *) {
        // The order of the tests matters: FWerte.Neu comes last, so it is not asked about a value
        // that arrives during loading, without a field or outside the range. With limits of 0.1
        // and 5.0, a typed 7 stops at the range test and the field keeps its old thickness.
        if (FUpdating || !FFeld || Eingabe->Value() < Eingabe->Min()
            || Eingabe->Value() > Eingabe->Max() || !FWerte.Neu(*Eingabe))
            return;
        Schreibe(*FFeld, Eingabe->Value());
        Changed();
    };
}

// Builds the controls for one line direction and stores them in the matching set of members.
// Parent must already have its layout, since the check box and the panel are appended to it; the
// order of the calls is therefore the order on screen.
void TFraKalGitter::MacheLinien(bool Horz, QWidget *Parent)
{
    auto *box = Parent->layout();
    const QString hv = Horz ? QStringLiteral("Horz") : QStringLiteral("Vert");
    const QString g = Horz ? QStringLiteral("HG") : QStringLiteral("VG");
    auto *cb = GitterCtl<TMyCheckBox>(Parent, QStringLiteral("CB%1Gitter").arg(hv));
    cb->setText(Horz ? QStringLiteral("Horizontale Gitterlinien:")
                     : QStringLiteral("Vertikale Gitterlinien:"));
    auto *pn = GitterCtl<TOrvPanel>(Parent, QStringLiteral("Pn%1Gitter").arg(hv));
    pn->BevelOuter = bvNone;
    auto *r = new QGridLayout(pn);
    r->setContentsMargins(16, 0, 0, 4);
    auto *dicke = GitterMm(pn, QStringLiteral("FI%1Dicke").arg(hv), 0.1, 5.0);
    auto *farbe = GitterFarbe(pn, QStringLiteral("CB%1Farbe").arg(hv));
    auto *kopf = GitterCtl<TMyCheckBox>(
        pn, Horz ? QStringLiteral("CBZeKopfGitter") : QStringLiteral("CBSpKopfGitter"));
    kopf->setText(Horz ? QStringLiteral("Auch im Zeilenkopf")
                       : QStringLiteral("Auch im Spaltenkopf"));
    auto *hand = GitterCtl<TOrvCheckPanel>(pn, QStringLiteral("CPn%1HandLinie").arg(g));
    hand->SetCaption(QStringLiteral("Als Handlinie:"));
    auto *h = new QGridLayout(hand);
    h->setContentsMargins(8, 22, 8, 6);
    auto *seg = GitterSegmente(hand, QStringLiteral("II%1Segmente").arg(g));
    auto *abw = GitterMm(hand, QStringLiteral("FI%1Abweichung").arg(g), 0.1, 9.9);
    h->addWidget(GitterLabel(QStringLiteral("Segmente:"), hand), 0, 0);
    h->addWidget(seg, 0, 1);
    h->addWidget(GitterLabel(QStringLiteral("Abweichung:"), hand), 1, 0);
    h->addWidget(abw, 1, 1);
    h->addWidget(GitterLabel(QStringLiteral("mm"), hand), 1, 2);
    r->addWidget(GitterLabel(QStringLiteral("Liniendicke:"), pn), 0, 0);
    r->addWidget(dicke, 0, 1);
    r->addWidget(GitterLabel(QStringLiteral("mm"), pn), 0, 2);
    r->addWidget(GitterLabel(QStringLiteral("Linienfarbe:"), pn), 1, 0);
    r->addWidget(farbe, 1, 1, 1, 2);
    r->addWidget(kopf, 2, 0, 1, 3);
    r->addWidget(hand, 0, 3, 3, 1);
    box->addWidget(cb);
    box->addWidget(pn);

    (Horz ? CBHorzGitter : CBVertGitter) = cb;
    (Horz ? PnHorzGitter : PnVertGitter) = pn;
    (Horz ? FIHorzDicke : FIVertDicke) = dicke;
    (Horz ? CBHorzFarbe : CBVertFarbe) = farbe;
    (Horz ? CBZeKopfGitter : CBSpKopfGitter) = kopf;
    (Horz ? CPnHGHandLinie : CPnVGHandLinie) = hand;
    (Horz ? IIHGSegmente : IIVGSegmente) = seg;
    (Horz ? FIHGAbweichung : FIVGAbweichung) = abw;

    // Looks the line up in the field passed in instead of keeping a reference to it. The handlers
    // pass the current FFeld, so they follow a later SetInfos without being connected again.
    auto linie = [Horz](TFeldKalender &F) -> TLinienInfo & {
        return Horz ? F.HGitter() : F.VGitter();
    };
    // Qt emits clicked for a user's click but not for setChecked, so Laden does not trigger this.
    // The panel follows the box before the test for a field, so the display stays consistent even
    // when nothing can be written.
    connect(cb, &QCheckBox::clicked, this, [this, cb, pn, linie] {
        pn->SetEnabled(cb->isChecked());
        if (FUpdating || !FFeld)
            return;
        linie(*FFeld).Anzeigen = cb->isChecked();
        Changed();
    });
    Zahl(dicke, [linie](TFeldKalender &F, double V) { linie(F).Dicke = GitterZehntel(V); });
    farbe->OnChanged = [this, farbe, linie](QObject *) {
        if (FUpdating || !FFeld)
            return;
        linie(*FFeld).Farbe = farbe->GPColor();
        Changed();
    };
    // This switch is not part of the line's own data. The horizontal lines keep it in the row
    // head's info, the vertical lines in the column head's, which is why linie is not used here.
    connect(kopf, &QCheckBox::clicked, this, [this, kopf, Horz] {
        if (FUpdating || !FFeld)
            return;
        (Horz ? FFeld->ZeKopfInfo() : FFeld->SpKopfInfo()).Gitter = kopf->isChecked();
        Changed();
    });
    hand->OnChecked = [this, hand, linie](QObject *) {
        if (FUpdating || !FFeld)
            return;
        linie(*FFeld).AlsHandLinie = hand->Checked();
        Changed();
    };
    // Zahl hands the value on as a double. Segment counts run from 1 to 30, so the conversion back
    // to an integer loses nothing.
    Zahl(seg, [linie](TFeldKalender &F, double V) { linie(F).HandLinie.SetSegments(int32_t(V)); });
    Zahl(abw,
         [linie](TFeldKalender &F, double V) { linie(F).HandLinie.SetDelta(GitterZehntel(V)); });
}

TFraKalGitter::TFraKalGitter(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraKalGitter"));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(3);
    // The layout has to exist before these calls because MacheLinien fetches it from its parent.
    // Horizontal first puts that block at the top.
    MacheLinien(true, this);
    MacheLinien(false, this);

    CBRahmen = GitterCtl<TMyCheckBox>(this, QStringLiteral("CBRahmen"));
    CBRahmen->setText(QStringLiteral("Umrahmung:"));
    PnRahmen = GitterCtl<TOrvPanel>(this, QStringLiteral("PnRahmen"));
    PnRahmen->BevelOuter = bvNone;
    auto *r = new QGridLayout(PnRahmen);
    r->setContentsMargins(16, 0, 0, 4);
    RBRahmenAussen = GitterCtl<TMyRadioButton>(PnRahmen, QStringLiteral("RBRahmenAussen"));
    RBRahmenAussen->setText(QStringLiteral("Komplett"));
    RBRahmenInnen = GitterCtl<TMyRadioButton>(PnRahmen, QStringLiteral("RBRahmenInnen"));
    RBRahmenInnen->setText(QStringLiteral("Nur Tagesfelder"));
    FIRahmenDicke = GitterMm(PnRahmen, QStringLiteral("FIRahmenDicke"), 0.1, 5.0);
    CBRahmenFarbe = GitterFarbe(PnRahmen, QStringLiteral("CBRahmenFarbe"));
    CBRaHandLinie = GitterCtl<TMyCheckBox>(PnRahmen, QStringLiteral("CBRaHandLinie"));
    CBRaHandLinie->setText(QStringLiteral("Als Handlinie:"));
    PnRaHandLinie = GitterCtl<TOrvPanel>(PnRahmen, QStringLiteral("PnRaHandLinie"));
    PnRaHandLinie->BevelOuter = bvNone;
    auto *h = new QGridLayout(PnRaHandLinie);
    h->setContentsMargins(0, 0, 0, 0);
    IIRaHLSegmente = GitterSegmente(PnRaHandLinie, QStringLiteral("IIRaHLSegmente"));
    FIRaHLAbweichnung = GitterMm(PnRaHandLinie, QStringLiteral("FIRaHLAbweichnung"), 0.1, 9.9);
    h->addWidget(GitterLabel(QStringLiteral("Segmente:"), PnRaHandLinie), 0, 0);
    h->addWidget(IIRaHLSegmente, 0, 1);
    h->addWidget(GitterLabel(QStringLiteral("Abweichung:"), PnRaHandLinie), 1, 0);
    h->addWidget(FIRaHLAbweichnung, 1, 1);
    h->addWidget(GitterLabel(QStringLiteral("mm"), PnRaHandLinie), 1, 2);
    r->addWidget(RBRahmenAussen, 0, 0, 1, 3);
    r->addWidget(RBRahmenInnen, 1, 0, 1, 3);
    r->addWidget(GitterLabel(QStringLiteral("Dicke:"), PnRahmen), 2, 0);
    r->addWidget(FIRahmenDicke, 2, 1);
    r->addWidget(GitterLabel(QStringLiteral(" mm"), PnRahmen), 2, 2);
    r->addWidget(GitterLabel(QStringLiteral("Farbe:"), PnRahmen), 3, 0);
    r->addWidget(CBRahmenFarbe, 3, 1, 1, 2);
    r->addWidget(CBRaHandLinie, 0, 3);
    r->addWidget(PnRaHandLinie, 1, 3, 3, 1);
    spalte->addWidget(CBRahmen);
    spalte->addWidget(PnRahmen);

    PnAbstaende = GitterCtl<TOrvPanel>(this, QStringLiteral("PnAbstaende"));
    PnAbstaende->BevelOuter = bvNone;
    auto *a = new QGridLayout(PnAbstaende);
    // Gaps may be 0, unlike the line thicknesses, which start at 0.1. The upper limit of 10.0 mm
    // is stored as 100.
    FIZeAbstand = GitterMm(PnAbstaende, QStringLiteral("FIZeAbstand"), 0.0, 10.0);
    FISpAbstand = GitterMm(PnAbstaende, QStringLiteral("FISpAbstand"), 0.0, 10.0);
    a->addWidget(GitterLabel(QStringLiteral("Abstand zwischen\nden Zeilen (mm):"), PnAbstaende), 0,
                 0);
    a->addWidget(FIZeAbstand, 0, 1);
    a->addWidget(GitterLabel(QStringLiteral("Abstand zwischen\nden Spalten (mm):"), PnAbstaende), 0,
                 2);
    a->addWidget(FISpAbstand, 0, 3);
    spalte->addWidget(PnAbstaende);
    spalte->addStretch(1);

    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);

    connect(CBRahmen, &QCheckBox::clicked, this, [this] {
        PnRahmen->SetEnabled(CBRahmen->isChecked());
        if (FUpdating || !FFeld)
            return;
        FFeld->FRaZeigen = CBRahmen->isChecked();
        Changed();
    });
    // The frame's panel enables everything inside: the hand line follows its box again.
    PnRahmen->OnChange = [this](QObject *) {
        PnRaHandLinie->SetEnabled(PnRahmen->Enabled() && CBRaHandLinie->isChecked());
    };
    connect(CBRaHandLinie, &QCheckBox::clicked, this, [this] {
        // PnRahmen need not be asked here: a disabled box emits no clicked, so the surrounding
        // panel is enabled whenever this runs.
        PnRaHandLinie->SetEnabled(CBRaHandLinie->isChecked());
        if (FUpdating || !FFeld)
            return;
        FFeld->FRaAlsHandLinie = CBRaHandLinie->isChecked();
        Changed();
    });
    // Each button carries the value it stands for, so one handler body serves both. The init
    // capture copies komplett into the lambda, since the loop variable is gone by the time of a
    // click and a structured binding cannot be captured by name in C++17.
    for (auto [rb, komplett] : {std::pair {RBRahmenAussen, true}, std::pair {RBRahmenInnen, false}})
        connect(rb, &QRadioButton::clicked, this, [this, komplett = komplett] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FRaKomplett = komplett;
            Changed();
        });
    Zahl(FIRahmenDicke, [](TFeldKalender &F, double V) { F.FRaDicke = GitterZehntel(V); });
    CBRahmenFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FRaFarbe = CBRahmenFarbe->GPColor();
        Changed();
    };
    Zahl(IIRaHLSegmente,
         [](TFeldKalender &F, double V) { F.RaHandLinie().SetSegments(int32_t(V)); });
    Zahl(FIRaHLAbweichnung,
         [](TFeldKalender &F, double V) { F.RaHandLinie().SetDelta(GitterZehntel(V)); });
    Zahl(FIZeAbstand, [](TFeldKalender &F, double V) { F.SetZeAbstand(GitterZehntel(V)); });
    Zahl(FISpAbstand, [](TFeldKalender &F, double V) { F.SetSpAbstand(GitterZehntel(V)); });
}

// FFeld changes at once even if the frame is hidden; only the filling of the controls waits.
// Several calls while hidden therefore cost one load, for the last field given. The pointer is not
// owned, so the caller must pass another field or null before destroying this one.
void TFraKalGitter::SetInfos(TFeldKalender *Feld)
{
    FFeld = Feld;
    if (!isVisible()) {
        FMustUpdate = true;
        return;
    }
    Laden();
}

void TFraKalGitter::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // Show events also arrive when nothing new was set, for instance when a window is restored.
    // The flag avoids a reload in those cases.
    if (FMustUpdate)
        Laden();
}

void TFraKalGitter::Laden()
{
    // Without a field the controls keep what they showed last. That does no harm to data, because
    // the handlers test FFeld before they write.
    if (!FFeld) {
        FMustUpdate = false;
        return;
    }
    // Must be set before the first control is touched, or values of a half-loaded frame could be
    // written into the field and reported as edits.
    FUpdating = true;
    try {
        for (bool horz : {true, false}) {
            const TLinienInfo &l = horz ? FFeld->HGitter() : FFeld->VGitter();
            (horz ? CBHorzGitter : CBVertGitter)->setChecked(l.Anzeigen);
            // Stored tenths become millimetres again: 12 is shown as 1.2. The numbers go through
            // FWerte, the same object Zahl asks whether a value is new.
            FWerte.Zeige(*(horz ? FIHorzDicke : FIVertDicke), double(l.Dicke) / 10.0);
            (horz ? CBHorzFarbe : CBVertFarbe)->SetGPColor(l.Farbe);
            (horz ? CPnHGHandLinie : CPnVGHandLinie)->SetChecked(l.AlsHandLinie);
            FWerte.Zeige(*(horz ? IIHGSegmente : IIVGSegmente), l.HandLinie.Segments());
            FWerte.Zeige(*(horz ? FIHGAbweichung : FIVGAbweichung),
                         double(l.HandLinie.Delta()) / 10.0);
            (horz ? PnHorzGitter : PnVertGitter)->SetEnabled(l.Anzeigen);
        }
        CBRahmen->setChecked(FFeld->FRaZeigen);
        // The two buttons exclude each other, and Qt refuses to uncheck the checked one of such a
        // group. When switching to false, the first call therefore changes nothing and checking
        // RBRahmenInnen does the work, so both calls are needed.
        RBRahmenAussen->setChecked(FFeld->FRaKomplett);
        RBRahmenInnen->setChecked(!FFeld->FRaKomplett);
        FWerte.Zeige(*FIRahmenDicke, double(FFeld->FRaDicke) / 10.0);
        CBRahmenFarbe->SetGPColor(FFeld->FRaFarbe);
        CBRaHandLinie->setChecked(FFeld->FRaAlsHandLinie);
        FWerte.Zeige(*IIRaHLSegmente, FFeld->RaHandLinie().Segments());
        FWerte.Zeige(*FIRaHLAbweichnung, double(FFeld->RaHandLinie().Delta()) / 10.0);
        PnRahmen->SetEnabled(FFeld->FRaZeigen);
        // Comes after PnRahmen is set because it reads that panel's state. With the frame line
        // off, the hand line inputs stay disabled even if FRaAlsHandLinie is true.
        PnRaHandLinie->SetEnabled(PnRahmen->Enabled() && FFeld->FRaAlsHandLinie);
        CBZeKopfGitter->setChecked(FFeld->ZeKopfInfo().Gitter);
        CBSpKopfGitter->setChecked(FFeld->SpKopfInfo().Gitter);
        FWerte.Zeige(*FIZeAbstand, double(FFeld->ZeAbstand()) / 10.0);
        FWerte.Zeige(*FISpAbstand, double(FFeld->SpAbstand()) / 10.0);
    } catch (...) {
        // If the flag stayed set after an exception, the handlers would ignore the user's input
        // from then on.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    // Cleared only after a complete load, so a load started by showEvent that throws is tried
    // again at the next showing.
    FMustUpdate = false;
}

// The handlers call this after writing, so a listener that reads the field already finds the new
// value. An unset OnChanged is allowed.
void TFraKalGitter::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
