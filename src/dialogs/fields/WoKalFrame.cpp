/*
 * Binds controls to a week calendar field. Each binder makes a control, adds a load step to FLader
 * and installs a handler that writes the value back and reports through Changed. Laden runs the
 * load steps under FUpdating, which keeps the handlers from writing back what is just being shown.
 * The binders hold accessor functions that are given FFeld at the moment of use, not pointers into
 * a field, so SetInfos can bind another field at any time.
 */
#include "dialogs/fields/WoKalFrame.h"

#include "base/Rounding.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/ColorStuff.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "props/FrameHelpers.h"

#include <QLabel>

#include <cmath>
#include <utility>

namespace opv {

// QWidget::setEnabled is not virtual, so the own classes have to be found by cast for their
// SetEnabled to run. A null control is ignored.
void WoKalEin(QWidget *Control, bool Enabled)
{
    if (!Control)
        return;
    if (auto *panel = dynamic_cast<TCustomOrvPanel *>(Control))
        panel->SetEnabled(Enabled);
    else if (auto *box = dynamic_cast<TOrvGroupBox *>(Control))
        box->SetEnabled(Enabled);
    else
        Control->setEnabled(Enabled);
}

QLabel *WoKalLabel(const QString &Text, QWidget *Parent)
{
    return new QLabel(Text, Parent);
}

TWoKalFrame::TWoKalFrame(QWidget *Parent, bool Deferred)
    : QWidget(Parent)
    , FDeferred(Deferred)
{
}

// A deferred frame that is hidden only notes the change: several calls while hidden cost a single
// load, of the last field. Until then the controls still show the earlier state although FFeld is
// already the new one.
void TWoKalFrame::SetInfos(TFeldWochenKal *Feld)
{
    FFeld = Feld;
    if (!FDeferred || isVisible())
        Laden();
    else
        FMustUpdate = true;
}

void TWoKalFrame::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        Laden();
}

void TWoKalFrame::Laden()
{
    FMustUpdate = false;
    FUpdating = true;
    // Without a field the controls keep what they showed. Regeln and NachLaden run all the same,
    // so an override has to cope with FFeld being nullptr.
    if (FFeld)
        for (const TRule &schritt : FLader)
            schritt();
    // From here on handlers may write again, so a value set by Regeln or NachLaden can reach the
    // field like an edit.
    FUpdating = false;
    Regeln();
    NachLaden();
}

void TWoKalFrame::Changed()
{
    if (OnInfosChanged)
        OnInfosChanged(this);
}

namespace {

template<class T> T *Benannt(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

// A value an input may take: inside its range.
template<class T> bool ImBereich(const T &Input)
{
    // An input from 10 to 200 that reports 2 therefore writes nothing, and the field keeps its
    // last valid value.
    return Input.Value() >= Input.Min() && Input.Value() <= Input.Max();
}

} // namespace

TMyCheckBox *TWoKalFrame::Haken(
    QWidget *Parent, const char *Name, const QString &Caption, TRef<bool> Wert, TRule Danach)
{
    auto *box = Benannt(new TMyCheckBox(Parent), Name);
    box->setText(Caption);
    Lader([box, Wert, this] { box->setChecked(Wert(*FFeld)); });
    // Qt sends clicked only for a user's action, not for the setChecked of the load step, so no
    // FUpdating test is needed before the rules.
    connect(box, &QCheckBox::clicked, this, [this, box, Wert, Danach] {
        // Decided once, before Regeln and Danach run, so that Changed is reported exactly when a
        // value was written.
        const bool schreiben = Schreibbar();
        if (schreiben)
            Wert(*FFeld) = box->isChecked();
        Regeln();
        if (Danach)
            Danach();
        if (schreiben)
            Changed();
    });
    return box;
}

TOrvCheckPanel *TWoKalFrame::PanelHaken(
    QWidget *Parent, const char *Name, const QString &Caption, TRef<bool> Wert, TRule Danach)
{
    auto *panel = Benannt(new TOrvCheckPanel(Parent), Name);
    panel->SetCaption(Caption);
    Lader([panel, Wert, this] { panel->SetChecked(Wert(*FFeld)); });
    panel->OnChecked = [this, panel, Wert, Danach](QObject *) {
        const bool schreiben = Schreibbar();
        if (schreiben)
            Wert(*FFeld) = panel->Checked();
        // While loading, the rules are left to Laden, which runs them once after all controls are
        // set; here some controls would still show old values.
        if (FUpdating)
            return;
        Regeln();
        if (Danach)
            Danach();
        if (schreiben)
            Changed();
    };
    return panel;
}

TMyRadioButton *TWoKalFrame::Radio(QWidget *Parent,
                                   const char *Name,
                                   const QString &Caption,
                                   std::function<bool(const TFeldWochenKal &)> Gewaehlt,
                                   std::function<void(TFeldWochenKal &)> Setze,
                                   TRule Danach)
{
    auto *radio = Benannt(new TMyRadioButton(Parent), Name);
    radio->setText(Caption);
    // Only the chosen button is set; Qt clears the others of an exclusive group itself. If
    // Gewaehlt is false for the whole group, the earlier choice stays visible.
    Lader([radio, Gewaehlt, this] {
        if (Gewaehlt(*FFeld))
            radio->setChecked(true);
    });
    connect(radio, &QRadioButton::clicked, this, [this, Setze, Danach] {
        const bool schreiben = Schreibbar();
        if (schreiben)
            Setze(*FFeld);
        Regeln();
        if (Danach)
            Danach();
        if (schreiben)
            Changed();
    });
    return radio;
}

TFloatInput *TWoKalFrame::Mm(QWidget *Parent,
                             const char *Name,
                             double Min,
                             double Max,
                             double Step,
                             std::function<float(const TFeldWochenKal &)> Lies,
                             std::function<void(TFeldWochenKal &, float)> Schreibe)
{
    auto *input = Benannt(new TFloatInput(Parent), Name);
    input->SetPrecision(1);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Step);
    input->setFixedWidth(90);
    // A length of 125 tenths is shown as 12.5, and 12.5 is written back as 125. Rounding on the
    // way back removes the remainder a binary fraction can leave after multiplying by 10.
    Lader([this, input, Lies] { FWerte.Zeige(*input, double(Lies(*FFeld)) / 10.0); });
    input->OnChangeValue = [this, input, Schreibe](QObject *) {
        // FWerte is asked last, so Neu only sees values that are in range and may be written.
        if (!Schreibbar() || !ImBereich(*input) || !FWerte.Neu(*input))
            return;
        Schreibe(*FFeld, float(std::nearbyint(input->Value() * 10.0)));
        Changed();
    };
    return input;
}

TFloatInput *TWoKalFrame::Mm(
    QWidget *Parent, const char *Name, double Min, double Max, double Step, TRef<float> Wert)
{
    // The accessor exists only in a form that takes a writable field; the cast serves it, and this
    // closure only reads.
    return Mm(
        Parent, Name, Min, Max, Step,
        [Wert](const TFeldWochenKal &F) { return Wert(const_cast<TFeldWochenKal &>(F)); },
        [Wert](TFeldWochenKal &F, float V) { Wert(F) = V; });
}

TIntInput *
TWoKalFrame::Ganz(QWidget *Parent, const char *Name, int32_t Min, int32_t Max, TRef<int32_t> Wert)
{
    auto *input = Benannt(new TIntInput(Parent), Name);
    input->SetMin(Min);
    input->SetMax(Max);
    input->setFixedWidth(80);
    Lader([this, input, Wert] { FWerte.Zeige(*input, Wert(*FFeld)); });
    const auto schreibe = [this, input, Wert](QObject *) {
        if (!Schreibbar() || !ImBereich(*input) || !FWerte.Neu(*input))
            return;
        Wert(*FFeld) = input->Value();
        // Unlike Mm, Prozent and Farbe, a whole number reruns the rules, so Regeln may depend on
        // it.
        Regeln();
        Changed();
    };
    input->OnChangeValue = schreibe;
    return input;
}

TIntInput *
TWoKalFrame::Prozent(QWidget *Parent, const char *Name, int32_t Min, int32_t Max, TRef<float> Wert)
{
    auto *input = Benannt(new TIntInput(Parent), Name);
    input->SetMin(Min);
    input->SetMax(Max);
    input->setFixedWidth(80);
    // Rounding concerns the display only: 33.4 is shown as 33, and the field keeps 33.4 until an
    // edit is written.
    Lader([this, input, Wert] { FWerte.Zeige(*input, int32_t(Round(Wert(*FFeld)))); });
    input->OnChangeValue = [this, input, Wert](QObject *) {
        if (!Schreibbar() || !ImBereich(*input) || !FWerte.Neu(*input))
            return;
        Wert(*FFeld) = float(input->Value());
        Changed();
    };
    return input;
}

TOrvColorBox *TWoKalFrame::Farbe(QWidget *Parent, const char *Name, TRef<ARGB> Wert)
{
    auto *box = Benannt(new TOrvColorBox(Parent), Name);
    box->setMinimumSize(100, 26);
    box->OnBtnClick = AskFrameColor;
    Lader([box, Wert, this] { box->SetGPColor(Wert(*FFeld)); });
    box->OnChanged = [this, box, Wert](QObject *) {
        // Colours have neither a range nor a FWerte check, so a report outside loading is written
        // and passed on as it comes.
        if (!Schreibbar())
            return;
        Wert(*FFeld) = box->GPColor();
        Changed();
    };
    return box;
}

} // namespace opv
