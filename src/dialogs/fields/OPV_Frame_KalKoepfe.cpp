/*
 * Edits either the column heads or the row heads of a TFeldKalender: whether they are shown, their
 * size, the separator line and the filling. One class serves both, with FSpalten choosing the
 * texts, the visibility flag and, through Kopf, the TKopfInfo to work on. SetInfos and showEvent
 * lead to Laden, which fills the controls while FUpdating silences the handlers. A user's input
 * goes the opposite way, straight into the field and then out through Changed. UpdateGroesse and
 * UpdateTrennLinie keep the dependent inputs enabled only where the current choice uses them.
 */
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/ColorStuff.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/KalZellFuellung.h"
#include "document/KalZellTeile.h"
#include "props/FrameHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

namespace {

// The parent widget owns the control. The name must be unique within the frame for a findChild
// lookup to be unambiguous, hence the prefixes and suffixes the constructor puts together.
template<class T> T *KopfCtl(QWidget *Parent, const QString &Name)
{
    auto *w = new T(Parent);
    w->setObjectName(Name);
    return w;
}

// Step affects only the spin increment, while the precision stays at one decimal. A fixed size
// moves by whole millimetres but 12.5 can still be typed; the line thickness moves by 0.1.
TFloatInput *KopfMm(QWidget *Parent, const QString &Name, double Min, double Max, double Step)
{
    auto *fi = KopfCtl<TFloatInput>(Parent, Name);
    fi->SetPrecision(1);
    fi->SetMin(Min);
    fi->SetMax(Max);
    fi->SetIncrement(Step);
    return fi;
}

} // namespace

TFraKalKoepfe::TFraKalKoepfe(bool Spalten, QWidget *Parent)
    : QWidget(Parent)
    , FSpalten(Spalten)
{
    // "SpK"/"SpKopf" name the column heads' controls, "ZeK"/"ZeKopf" the row heads'.
    const QString k = Spalten ? QStringLiteral("SpK") : QStringLiteral("ZeK");
    const QString kopf = Spalten ? QStringLiteral("SpKopf") : QStringLiteral("ZeKopf");
    const QString groesse = Spalten ? QStringLiteral("Höhe") : QStringLiteral("Breite");
    setObjectName(Spalten ? QStringLiteral("FraKalSpaltenKoepfe")
                          : QStringLiteral("FraKalZeilenKoepfe"));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(4);

    CBKopf = KopfCtl<TMyCheckBox>(this, QStringLiteral("CB") + kopf);
    CBKopf->setText(Spalten ? QStringLiteral("Spaltenköpfe anzeigen:")
                            : QStringLiteral("Zeilenköpfe anzeigen:"));
    spalte->addWidget(CBKopf);

    GBGroesse = KopfCtl<TOrvGroupBox>(this, QStringLiteral("GB%1Breite").arg(k));
    GBGroesse->setTitle(groesse + QLatin1Char(':'));
    auto *g = new QGridLayout(GBGroesse);
    RBGleich = KopfCtl<TMyRadioButton>(GBGroesse, QStringLiteral("RB%1Gleich").arg(kopf));
    RBGleich->setText(Spalten ? QStringLiteral("Höhe wie Zeilenhöhe")
                              : QStringLiteral("Breite wie Spaltenbreite"));
    RBRelativ = KopfCtl<TMyRadioButton>(GBGroesse, QStringLiteral("RB%1Relativ").arg(kopf));
    RBRelativ->setText(QStringLiteral("Relative %1 (in %):").arg(groesse));
    RBFest = KopfCtl<TMyRadioButton>(GBGroesse, QStringLiteral("RB%1Fest").arg(kopf));
    RBFest->setText(QStringLiteral("Feste %1 (in mm):").arg(groesse));
    FIFest = KopfMm(GBGroesse, QStringLiteral("FI%1Fest").arg(kopf), 1.0, 99.0, 1.0);
    IIRelativ = KopfCtl<TIntInput>(GBGroesse, QStringLiteral("II%1Relativ").arg(kopf));
    IIRelativ->SetMin(1);
    IIRelativ->SetMax(20);
    g->addWidget(RBGleich, 0, 0, 1, 2);
    g->addWidget(RBRelativ, 1, 0);
    g->addWidget(IIRelativ, 1, 1);
    g->addWidget(RBFest, 2, 0);
    g->addWidget(FIFest, 2, 1);
    spalte->addWidget(GBGroesse);

    CPTrennLinie = KopfCtl<TOrvCheckPanel>(this, QStringLiteral("CP%1TrennLinie").arg(k));
    CPTrennLinie->SetCaption(QStringLiteral("Trennlinie:"));
    auto *t = new QGridLayout(CPTrennLinie);
    t->setContentsMargins(8, 22, 8, 8);
    CBTLVwDicke = KopfCtl<TMyCheckBox>(CPTrennLinie, QStringLiteral("CB%1TLVwDicke").arg(k));
    CBTLVwDicke->setText(QStringLiteral("Liniendicke:"));
    FITLDicke = KopfMm(CPTrennLinie, QStringLiteral("FI%1TLDicke").arg(k), 0.1, 5.0, 0.1);
    auto *mm = new QLabel(QStringLiteral("mm"), CPTrennLinie);
    mm->setObjectName(QStringLiteral("Lb%1TLDicke").arg(k));
    LbTLDicke = mm;
    CBTLVwFarbe = KopfCtl<TMyCheckBox>(CPTrennLinie, QStringLiteral("CB%1TLVwFarbe").arg(k));
    CBTLVwFarbe->setText(QStringLiteral("Linienfarbe:"));
    CBTLFarbe = KopfCtl<TOrvColorBox>(CPTrennLinie, QStringLiteral("CB%1TLFarbe").arg(k));
    CBTLFarbe->setMinimumSize(100, 26);
    CBTLFarbe->OnBtnClick = AskFrameColor;
    CBTrennKurz = KopfCtl<TMyCheckBox>(CPTrennLinie, QStringLiteral("CB%1TrennKurz").arg(kopf));
    CBTrennKurz->setText(Spalten ? QStringLiteral("nicht im Zeilenkopf anzeigen")
                                 : QStringLiteral("nicht im Spaltenkopf anzeigen"));
    t->addWidget(CBTLVwDicke, 0, 0);
    t->addWidget(FITLDicke, 0, 1);
    t->addWidget(mm, 0, 2);
    t->addWidget(CBTLVwFarbe, 1, 0);
    t->addWidget(CBTLFarbe, 1, 1, 1, 2);
    t->addWidget(CBTrennKurz, 2, 0, 1, 3);
    spalte->addWidget(CPTrennLinie);

    CPFuellen = KopfCtl<TOrvCheckPanel>(this, QStringLiteral("CP%1Fuellen").arg(k));
    CPFuellen->SetCaption(QStringLiteral("Füllung ..."));
    // Works on the filling inside the current head, which it first receives in Laden. Its
    // callbacks are bound at the end of the constructor.
    Fuellung = new TKalZellFuellung(CPFuellen, {k, QStringLiteral("..."), QString(), false});
    spalte->addWidget(CPFuellen);
    spalte->addStretch(1);

    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);

    // The visibility flag belongs to the field itself, not to TKopfInfo, so it is chosen by
    // FSpalten and not reached through Kopf.
    connect(CBKopf, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !Kopf())
            return;
        const bool an = CBKopf->isChecked();
        (FSpalten ? FFeld->FSpKopf : FFeld->FZeKopf) = an;
        GBGroesse->SetEnabled(an);
        CPTrennLinie->SetEnabled(an);
        CPFuellen->SetEnabled(an);
        // Runs after GBGroesse has its new state, because the two size inputs depend on both that
        // state and the chosen button.
        UpdateGroesse();
        Changed();
    });
    // Pairs each button with the size kind it stands for. Clicking RBFest, for example, enables
    // FIFest, disables IIRelativ and stores kgFest; the number in the disabled input stays in the
    // field.
    const std::array<std::pair<TMyRadioButton *, TKopfGroesse>, 3> arten {
        {{RBGleich, kgGleich}, {RBRelativ, kgRelativ}, {RBFest, kgFest}}};
    for (const auto &[rb, art] : arten)
        connect(rb, &QRadioButton::clicked, this, [this, art = art] {
            UpdateGroesse();
            if (FUpdating || !Kopf())
                return;
            Kopf()->Groesse = art;
            Changed();
        });
    GBGroesse->OnChange = [this](QObject *) {
        UpdateGroesse();
    };
    // The percentage is stored as entered, 15 as 15, without the factor of ten used for
    // millimetres. That is why this input does not go through mmWert.
    IIRelativ->OnChangeValue = [this](QObject *) {
        if (FUpdating || !Kopf() || IIRelativ->Value() < IIRelativ->Min()
            || IIRelativ->Value() > IIRelativ->Max() || !FWerte.Neu(*IIRelativ))
            return;
        Kopf()->Relativ = float(IIRelativ->Value());
        Changed();
    };
    // Binds a millimetre input to one float of the head, stored in tenths: 12.5 becomes 125. The
    // inner lambda holds its own copies of Input and Schreibe, so it outlives this local helper.
    // Kopf is asked at each event, so the value lands in the field set at that moment.
    auto mmWert = [this](TFloatInput *Input, auto Schreibe) {
        Input->OnChangeValue = [this, Input, Schreibe](QObject *) {
            if (FUpdating || !Kopf() || Input->Value() < Input->Min()
                || Input->Value() > Input->Max() || !FWerte.Neu(*Input))
                return;
            Schreibe(*Kopf(), float(std::nearbyint(Input->Value() * 10.0)));
            Changed();
        };
    };
    mmWert(FIFest, [](TKopfInfo &K, float V) { K.Fest = V; });
    mmWert(FITLDicke, [](TKopfInfo &K, float V) { K.Trennlinie.Dicke = V; });

    CPTrennLinie->OnChecked = [this](QObject *) {
        UpdateTrennLinie();
        if (FUpdating || !Kopf())
            return;
        Kopf()->Trennlinie.Anzeigen = CPTrennLinie->Checked();
        Changed();
    };
    // Enabling or disabling the panel does not take the two inner check boxes into account, so the
    // thickness and colour inputs are set again from them.
    CPTrennLinie->OnChange = [this](QObject *) {
        UpdateTrennLinie();
    };
    connect(CBTLVwDicke, &QCheckBox::clicked, this, [this] {
        const bool an = CBTLVwDicke->isChecked();
        // The panel's state need not be tested, since a click can only come from a box that is
        // itself enabled.
        FITLDicke->setEnabled(an);
        LbTLDicke->setEnabled(an);
        if (FUpdating || !Kopf())
            return;
        Kopf()->Trennlinie.VerwDicke = an;
        Changed();
    });
    connect(CBTLVwFarbe, &QCheckBox::clicked, this, [this] {
        CBTLFarbe->SetEnabled(CBTLVwFarbe->isChecked());
        if (FUpdating || !Kopf())
            return;
        Kopf()->Trennlinie.VerwFarbe = CBTLVwFarbe->isChecked();
        Changed();
    });
    CBTLFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !Kopf())
            return;
        Kopf()->Trennlinie.Farbe = CBTLFarbe->GPColor();
        Changed();
    };
    connect(CBTrennKurz, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !Kopf())
            return;
        Kopf()->TLKurz = CBTrennKurz->isChecked();
        Changed();
    });
    // The first callback stores the panel's switch in the head. The second only reports, and needs
    // no write here because Fuellung was given a pointer to the head's own filling.
    Fuellung->BindeSchalter(
        [this] {
            if (FUpdating || !Kopf())
                return;
            Kopf()->Fuellen = CPFuellen->Checked();
            Changed();
        },
        [this] { Changed(); });
}

// Returns null without a field, which the handlers use as their test. The result points into the
// field, so fetch it afresh and do not keep it beyond a change of field.
TKopfInfo *TFraKalKoepfe::Kopf() const
{
    if (!FFeld)
        return nullptr;
    return FSpalten ? &FFeld->SpKopfInfo() : &FFeld->ZeKopfInfo();
}

void TFraKalKoepfe::SetInfos(TFeldKalender *Feld)
{
    FFeld = Feld;
    // When LadenWartet returns true, nothing is loaded here and showEvent takes over, provided
    // FMustUpdate is set by then.
    if (!Fuellung->LadenWartet(*this, FMustUpdate))
        Laden();
}

void TFraKalKoepfe::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        Laden();
}

void TFraKalKoepfe::Laden()
{
    TKopfInfo *kopf = Kopf();
    if (!kopf) {
        FMustUpdate = false;
        return;
    }
    // Covers the controls whose callbacks could otherwise treat loaded values as input, including
    // the filling's switch.
    FUpdating = true;
    try {
        const bool an = FSpalten ? FFeld->FSpKopf : FFeld->FZeKopf;
        CBKopf->setChecked(an);
        // Qt will not uncheck the checked button of an exclusive group. With exclusion off, each
        // button takes exactly the state the field asks for, and a Groesse matching none of the
        // three leaves them all unchecked instead of showing the previous field's choice.
        for (TMyRadioButton *rb : {RBGleich, RBRelativ, RBFest})
            rb->setAutoExclusive(false);
        RBGleich->setChecked(kopf->Groesse == kgGleich);
        RBRelativ->setChecked(kopf->Groesse == kgRelativ);
        RBFest->setChecked(kopf->Groesse == kgFest);
        for (TMyRadioButton *rb : {RBGleich, RBRelativ, RBFest})
            rb->setAutoExclusive(true);
        // The input takes whole numbers, so a stored 12.6 is shown as 13. Only the display is
        // rounded: FUpdating keeps the handler from writing 13 back.
        FWerte.Zeige(*IIRelativ, int32_t(std::lrint(double(kopf->Relativ))));
        FWerte.Zeige(*FIFest, double(kopf->Fest) / 10.0);
        CBTLVwDicke->setChecked(kopf->Trennlinie.VerwDicke);
        FWerte.Zeige(*FITLDicke, double(kopf->Trennlinie.Dicke) / 10.0);
        CBTLVwFarbe->setChecked(kopf->Trennlinie.VerwFarbe);
        CBTLFarbe->SetGPColor(kopf->Trennlinie.Farbe);
        CPTrennLinie->SetChecked(kopf->Trennlinie.Anzeigen);
        CBTrennKurz->setChecked(kopf->TLKurz);
        CPFuellen->SetChecked(kopf->Fuellen);
        // Passes the address of the filling inside the head, so it has to be set again on each
        // load; after a change of field the old address would refer to the previous one.
        Fuellung->SetFuellung(&kopf->Fuellung, FFeld->Bereich());
        GBGroesse->SetEnabled(an);
        CPTrennLinie->SetEnabled(an);
        CPFuellen->SetEnabled(an);
    } catch (...) {
        // The handlers must work again even if loading fails. FMustUpdate is left as it was, so a
        // load begun by showEvent is repeated at the next showing.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    // These follow the three SetEnabled calls because they read the groups' enabled state along
    // with the buttons and boxes just loaded.
    UpdateGroesse();
    UpdateTrennLinie();
    Fuellung->UpdateEnabled();
    FMustUpdate = false;
}

// At most one of the two inputs is enabled. With RBGleich chosen, or with the heads switched off,
// neither is.
void TFraKalKoepfe::UpdateGroesse()
{
    IIRelativ->setEnabled(GBGroesse->Enabled() && RBRelativ->isChecked());
    FIFest->setEnabled(GBGroesse->Enabled() && RBFest->isChecked());
}

// Thickness and colour each have their own switch, so one can be editable while the other is not.
// The unit label follows the thickness input.
void TFraKalKoepfe::UpdateTrennLinie()
{
    const bool an = CPTrennLinie->Enabled();
    FITLDicke->setEnabled(an && CBTLVwDicke->isChecked());
    LbTLDicke->setEnabled(an && CBTLVwDicke->isChecked());
    CBTLFarbe->SetEnabled(an && CBTLVwFarbe->isChecked());
}

// Called once the field holds the new value. A frame without a listener is valid, so the callback
// is tested first.
void TFraKalKoepfe::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
