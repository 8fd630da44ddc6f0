#pragma once
// What the week calendar's frames share: the edited field, the updating flag, deferred loading
// while hidden, and binders that make a control, write its value straight into the field and
// register how the control is loaded, so that loading and writing never drift apart.
#include "base/Basics.h"
#include "gdiplus/GPEnums.h"
#include "props/FrameEingaben.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

namespace opv {

class TFeldWochenKal;
class TFloatInput;
class TIntInput;
class TMyCheckBox;
class TMyRadioButton;
class TOrvCheckPanel;
class TOrvColorBox;

// Enables a control the way its class wants it: own panels and group boxes enable their
// children themselves.
void WoKalEin(QWidget *Control, bool Enabled);

class TWoKalFrame : public QWidget
{
public:
    // Deferred: a hidden frame loads when it is next shown.
    TWoKalFrame(QWidget *Parent, bool Deferred);

    // The field stays the caller's; nullptr unbinds.
    void SetInfos(TFeldWochenKal *Feld);
    TFeldWochenKal *Feld() const { return FFeld; }
    bool MustUpdate() const { return FMustUpdate; }

    TNotifyEvent OnInfosChanged;

protected:
    using TRule = std::function<void()>;
    template<class T> using TRef = std::function<T &(TFeldWochenKal &)>;

    void showEvent(QShowEvent *Event) override;
    // Loads every control, then the rules.
    void Laden();
    // The enabling rules after loading and after each edit.
    virtual void Regeln() { }
    // After loading and the rules.
    virtual void NachLaden() { }
    void Changed();
    // True while a handler may write: a field is bound and nothing is being loaded.
    bool Schreibbar() const { return FFeld && !FUpdating; }

    TMyCheckBox *Haken(QWidget *Parent,
                       const char *Name,
                       const QString &Caption,
                       TRef<bool> Wert,
                       TRule Danach = {});
    TOrvCheckPanel *PanelHaken(QWidget *Parent,
                               const char *Name,
                               const QString &Caption,
                               TRef<bool> Wert,
                               TRule Danach = {});
    // Chosen when Gewaehlt; a click sets its value and runs Danach.
    TMyRadioButton *Radio(QWidget *Parent,
                          const char *Name,
                          const QString &Caption,
                          std::function<bool(const TFeldWochenKal &)> Gewaehlt,
                          std::function<void(TFeldWochenKal &)> Setze,
                          TRule Danach = {});
    // Millimetres of a length held in tenths.
    TFloatInput *Mm(QWidget *Parent,
                    const char *Name,
                    double Min,
                    double Max,
                    double Step,
                    std::function<float(const TFeldWochenKal &)> Lies,
                    std::function<void(TFeldWochenKal &, float)> Schreibe);
    TFloatInput *
    Mm(QWidget *Parent, const char *Name, double Min, double Max, double Step, TRef<float> Wert);
    TIntInput *
    Ganz(QWidget *Parent, const char *Name, int32_t Min, int32_t Max, TRef<int32_t> Wert);
    // A percentage held as a float, shown as the nearest whole number.
    TIntInput *
    Prozent(QWidget *Parent, const char *Name, int32_t Min, int32_t Max, TRef<float> Wert);
    TOrvColorBox *Farbe(QWidget *Parent, const char *Name, TRef<ARGB> Wert);
    // An extra load step for a control the binders do not cover.
    void Lader(TRule Schritt) { FLader.push_back(std::move(Schritt)); }

    TFeldWochenKal *FFeld = nullptr;
    bool FUpdating = false;
    bool FMustUpdate = false;
    bool FDeferred = true;
    TEingabeWerte FWerte;

private:
    std::vector<TRule> FLader;
};

// A label beside a control.
QLabel *WoKalLabel(const QString &Text, QWidget *Parent);

} // namespace opv
