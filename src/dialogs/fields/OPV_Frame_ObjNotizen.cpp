/*
 * Lets the user edit a notes field: its heading with a separator line, the ruled lines with their
 * margins, and the distance of the heading text from the edge. One frame holds the first groups, a
 * second the text distance, and a third stacks both and merges their change reports. SetInfos
 * binds a field and shows its values with FUpdating set, so that the controls' callbacks do not
 * write them back. After that, a user's change runs from the control through its handler into the
 * field and on to the frame's callback. Changes to the heading's text, position or size first call
 * ResetTextChars on the field.
 */
#include "dialogs/fields/OPV_Frame_ObjNotizen.h"

#include "base/Rounding.h"
#include "controls/ColorStuff.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "fields/FeldNotizen.h"
#include "props/FrameHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace opv {

namespace {

// Creates a control as a child of Parent, which owns it from then on; nothing here deletes it.
// Name has to be Latin-1, since it is read as such.
template<class T> T *NotizCtl(QWidget *Parent, const char *Name)
{
    auto *w = new T(Parent);
    w->setObjectName(QLatin1String(Name));
    return w;
}

// One decimal place is as fine as the tenths of a millimetre the field stores. Min and Max given
// here are also the limits NzBindeMm checks before it writes, so changing a range here changes
// both.
TFloatInput *NotizMm(QWidget *Parent, const char *Name, double Min, double Max, double Step)
{
    auto *fi = NotizCtl<TFloatInput>(Parent, Name);
    fi->SetPrecision(1);
    fi->SetMin(Min);
    fi->SetMax(Max);
    fi->SetIncrement(Step);
    fi->setMinimumSize(64, 24);
    return fi;
}

// The button's click goes to the shared AskFrameColor handler. The frame takes the chosen colour
// through the box's OnChanged, which the constructor binds.
TOrvColorBox *NotizFarbe(QWidget *Parent, const char *Name)
{
    auto *box = NotizCtl<TOrvColorBox>(Parent, Name);
    box->setMinimumSize(100, 26);
    box->OnBtnClick = AskFrameColor;
    return box;
}

// A length input in millimetres onto a member in tenths of a millimetre; Layout: the heading is
// laid out anew after the change.
void NzBindeMm(TFloatInput *Input,
               const std::function<bool()> &Bereit,
               TEingabeWerte &Werte,
               std::function<void(float)> Schreibe,
               std::function<void()> Fertig)
{
    // Werte is captured by reference and has to be the frame's own member; the other arguments are
    // copied, because the handler outlives this call. The tests run in order: the frame must be
    // bound and not loading, the value must be in range, and only then is Neu asked. A refused
    // value therefore never reaches Neu.
    Input->OnChangeValue = [Input, Bereit, &Werte, Schreibe, Fertig](QObject *) {
        if (!Bereit() || Input->Value() < Input->Min() || Input->Value() > Input->Max()
            || !Werte.Neu(*Input))
            return;
        // Millimetres become whole tenths: 12.5 is written as 125. Loading divides by 10 again, so
        // both places have to keep the same factor.
        Schreibe(float(std::nearbyint(Input->Value() * 10.0)));
        Fertig();
    };
}

// Sets a group of radios from code. Qt does not let the checked button of an auto-exclusive group
// be unchecked, so exclusivity is off while the states are set; otherwise the outcome would depend
// on the order and a group could never be cleared. setChecked emits no clicked signal, so the
// handlers bound to clicked stay quiet, and the caller has to redo the enabling itself.
void NzSetzeRadio(std::initializer_list<std::pair<TMyRadioButton *, bool>> Knoepfe)
{
    for (const auto &[rb, an] : Knoepfe) {
        rb->setAutoExclusive(false);
        rb->setChecked(an);
    }
    // Exclusivity comes back in a second pass, once each listed button has its final state.
    for (const auto &[rb, an] : Knoepfe)
        rb->setAutoExclusive(true);
}

} // namespace

// ----- heading, lines and margins -----

TFraObjNotiz::TFraObjNotiz(QWidget *Parent)
    : QWidget(Parent)
{
    // Builds the controls first and binds their handlers afterwards. The handlers read FFeld when
    // they run, not now, so the same bindings serve whichever field SetInfos sets later.
    setObjectName(QStringLiteral("FraObjNotiz"));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(4);

    CPUeberschrift = NotizCtl<TOrvCheckPanel>(this, "CPUeberschrift");
    CPUeberschrift->SetCaption(QStringLiteral("Überschrift anzeigen:"));
    auto *u = new QGridLayout(CPUeberschrift);
    // The wide top margin leaves room for the panel's caption; the other check panels use the same
    // margins.
    u->setContentsMargins(8, 22, 8, 8);
    u->addWidget(new QLabel(QStringLiteral("Text:"), CPUeberschrift), 0, 0);
    EdtText = NotizCtl<QLineEdit>(CPUeberschrift, "EdtText");
    u->addWidget(EdtText, 0, 1, 1, 3);
    u->addWidget(new QLabel(QStringLiteral("Lage: "), CPUeberschrift), 1, 0);
    RBLageOben = NotizCtl<TMyRadioButton>(CPUeberschrift, "RBLageOben");
    RBLageOben->setText(QStringLiteral("Oben"));
    RBLageLinks = NotizCtl<TMyRadioButton>(CPUeberschrift, "RBLageLinks");
    RBLageLinks->setText(QStringLiteral("Links"));
    RBLageRechts = NotizCtl<TMyRadioButton>(CPUeberschrift, "RBLageRechts");
    RBLageRechts->setText(QStringLiteral("Rechts"));
    u->addWidget(RBLageOben, 1, 1);
    u->addWidget(RBLageLinks, 1, 2);
    u->addWidget(RBLageRechts, 1, 3);
    // The group's title and the captions of its two radios are left empty here, because they
    // depend on where the heading sits. UpdateCaptions fills them, for the first time when a field
    // is loaded. The group box is also the radios' parent, which keeps them exclusive among
    // themselves and apart from the position radios.
    GBUebGroesse = NotizCtl<TOrvGroupBox>(CPUeberschrift, "GBUebGroesse");
    auto *g = new QGridLayout(GBUebGroesse);
    RBUebRelativ = NotizCtl<TMyRadioButton>(GBUebGroesse, "RBUebRelativ");
    IIUebRelativ = NotizCtl<TIntInput>(GBUebGroesse, "IIUebRelativ");
    // The percentage range of 1 to 20 is repeated as plain numbers in this input's OnChangeValue
    // handler; change both together, or accepted input would not be written.
    IIUebRelativ->SetMin(1);
    IIUebRelativ->SetMax(20);
    IIUebRelativ->setMinimumSize(64, 24);
    RBUebFest = NotizCtl<TMyRadioButton>(GBUebGroesse, "RBUebFest");
    FIUebFest = NotizMm(GBUebGroesse, "FIUebFest", 1.0, 99.0, 1.0);
    g->addWidget(RBUebRelativ, 0, 0);
    g->addWidget(IIUebRelativ, 0, 1);
    g->addWidget(RBUebFest, 1, 0);
    g->addWidget(FIUebFest, 1, 1);
    u->addWidget(GBUebGroesse, 2, 0, 1, 4);
    CPTrennlinie = NotizCtl<TOrvCheckPanel>(CPUeberschrift, "CPTrennlinie");
    CPTrennlinie->SetCaption(QStringLiteral("Trennlinie:"));
    auto *t = new QGridLayout(CPTrennlinie);
    t->setContentsMargins(8, 22, 8, 8);
    t->addWidget(new QLabel(QStringLiteral("Liniendicke:"), CPTrennlinie), 0, 0);
    FITLDicke = NotizMm(CPTrennlinie, "FITLDicke", 0.1, 5.0, 0.1);
    t->addWidget(FITLDicke, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("mm"), CPTrennlinie), 0, 2);
    t->addWidget(new QLabel(QStringLiteral("Linienfarbe:"), CPTrennlinie), 1, 0);
    CBTLFarbe = NotizFarbe(CPTrennlinie, "CBTLFarbe");
    t->addWidget(CBTLFarbe, 1, 1, 1, 2);
    u->addWidget(CPTrennlinie, 3, 0, 1, 4);
    spalte->addWidget(CPUeberschrift);

    CPLinien = NotizCtl<TOrvCheckPanel>(this, "CPLinien");
    CPLinien->SetCaption(QStringLiteral("Linien anzeigen:"));
    auto *l = new QGridLayout(CPLinien);
    l->setContentsMargins(8, 22, 8, 8);
    l->addWidget(new QLabel(QStringLiteral("Liniendicke:"), CPLinien), 0, 0);
    FILinienDicke = NotizMm(CPLinien, "FILinienDicke", 0.1, 5.0, 0.1);
    l->addWidget(FILinienDicke, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("mm"), CPLinien), 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Linienfarbe:"), CPLinien), 1, 0);
    CBLinienFarbe = NotizFarbe(CPLinien, "CBLinienFarbe");
    l->addWidget(CBLinienFarbe, 1, 1, 1, 2);
    RBLinienAbstand = NotizCtl<TMyRadioButton>(CPLinien, "RBLinienAbstand");
    RBLinienAbstand->setText(QStringLiteral("Fester Linienabstand:"));
    FILinienAbstand = NotizMm(CPLinien, "FILinienAbstand", 1.0, 99.0, 1.0);
    l->addWidget(RBLinienAbstand, 2, 0);
    l->addWidget(FILinienAbstand, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("mm"), CPLinien), 2, 2);
    RBLinienAnzahl = NotizCtl<TMyRadioButton>(CPLinien, "RBLinienAnzahl");
    RBLinienAnzahl->setText(QStringLiteral("Anzahl der Linien:"));
    IILinienAnzahl = NotizCtl<TIntInput>(CPLinien, "IILinienAnzahl");
    IILinienAnzahl->SetMin(1);
    IILinienAnzahl->SetMax(100);
    IILinienAnzahl->setMinimumSize(64, 24);
    l->addWidget(RBLinienAnzahl, 3, 0);
    l->addWidget(IILinienAnzahl, 3, 1);
    GBAbstaende = NotizCtl<TOrvGroupBox>(CPLinien, "GBAbstaende");
    GBAbstaende->setTitle(QStringLiteral("Abstand des Linienbereiches:"));
    auto *a = new QGridLayout(GBAbstaende);
    FIAbstLinks = NotizMm(GBAbstaende, "FIAbstLinks", 0.0, 20.0, 1.0);
    FIAbstRechts = NotizMm(GBAbstaende, "FIAbstRechts", 0.0, 20.0, 1.0);
    FIAbstOben = NotizMm(GBAbstaende, "FIAbstOben", 0.0, 20.0, 1.0);
    FIAbstUnten = NotizMm(GBAbstaende, "FIAbstUnten", 0.0, 20.0, 1.0);
    const std::pair<const char *, TFloatInput *> raender[] = {{"Links:", FIAbstLinks},
                                                              {"Rechts:", FIAbstRechts},
                                                              {"Oben:", FIAbstOben},
                                                              {"Unten:", FIAbstUnten}};
    // Two margins per row, each taking three columns for label, input and unit. For "Unten:", i is
    // 3, so it goes to row 1 with its label in column 3, the input in column 4 and "mm" in column
    // 5.
    for (int i = 0; i < 4; ++i) {
        a->addWidget(new QLabel(QString::fromUtf8(raender[i].first), GBAbstaende), i / 2,
                     (i % 2) * 3);
        a->addWidget(raender[i].second, i / 2, (i % 2) * 3 + 1);
        a->addWidget(new QLabel(QStringLiteral("mm"), GBAbstaende), i / 2, (i % 2) * 3 + 2);
    }
    l->addWidget(GBAbstaende, 4, 0, 1, 3);
    spalte->addWidget(CPLinien);
    spalte->addStretch(1);

    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);

    // True when a change may be written: a field is bound and the frame is not just showing
    // values. NzBindeMm asks it before Schreibe, so the writers below can use FFeld without a test
    // of their own.
    const auto bereit = [this] {
        return !FUpdating && FFeld;
    };
    // The enabling is updated before the guard, because it has to follow the tick during loading
    // or without a field as well.
    CPUeberschrift->OnChecked = [this](QObject *) {
        UpdateGroesse();
        if (FUpdating || !FFeld)
            return;
        FFeld->FZeigeUeberschrift = CPUeberschrift->Checked();
        Changed(false);
    };
    // textEdited reports only what the user types, not setText, so loading does not arrive here.
    // Only the stored text is trimmed: after typing "Notiz " the field holds "Notiz", while the
    // input keeps the space, so that a next word can follow.
    connect(EdtText, &QLineEdit::textEdited, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->FText = EdtText->text().trimmed();
        Changed(true);
    });
    const std::pair<TMyRadioButton *, TUberschriftLage> lagen[]
        = {{RBLageOben, ulOben}, {RBLageLinks, ulLinks}, {RBLageRechts, ulRechts}};
    // Each handler gets its own copy of the position, since the table is gone when the constructor
    // returns. The field is written before UpdateCaptions, which reads the position from it; the
    // other way round the captions would lag one click behind.
    for (const auto &[rb, lage] : lagen)
        connect(rb, &QRadioButton::clicked, this, [this, lage = lage] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FUeberSchriftLage = lage;
            UpdateCaptions();
            Changed(true);
        });
    for (const auto &[rb, fest] : {std::pair {RBUebRelativ, false}, std::pair {RBUebFest, true}})
        connect(rb, &QRadioButton::clicked, this, [this, fest = fest] {
            UpdateGroesse();
            if (FUpdating || !FFeld)
                return;
            FFeld->FFesteGroesse = fest;
            Changed(true);
        });
    GBUebGroesse->OnChange = [this](QObject *) {
        UpdateGroesse();
    };
    // The field keeps the relative size as a fraction: 12 percent is written as 0.12.
    IIUebRelativ->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld || IIUebRelativ->Value() < 1 || IIUebRelativ->Value() > 20
            || !FWerte.Neu(*IIUebRelativ))
            return;
        FFeld->FRelativ = float(IIUebRelativ->Value()) / 100.0f;
        Changed(true);
    };
    NzBindeMm(
        FIUebFest, bereit, FWerte, [this](float V) { FFeld->FFest = V; },
        [this] { Changed(true); });
    CPTrennlinie->OnChecked = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FTLAnzeigen = CPTrennlinie->Checked();
        Changed(true);
    };
    NzBindeMm(
        FITLDicke, bereit, FWerte, [this](float V) { FFeld->FTLDicke = V; },
        [this] { Changed(true); });
    // A colour does not change where the heading text goes, so no new layout is asked for, unlike
    // the line's tick and thickness above.
    CBTLFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FTLFarbe = CBTLFarbe->GPColor();
        Changed(false);
    };
    CPLinien->OnChecked = [this](QObject *) {
        UpdateLinien();
        if (FUpdating || !FFeld)
            return;
        FFeld->FLinienAnzeigen = CPLinien->Checked();
        Changed(false);
    };
    // Only the enabling is redone here; the field is not written, so no guard is needed.
    CPLinien->OnChange = [this](QObject *) {
        UpdateLinien();
    };
    NzBindeMm(
        FILinienDicke, bereit, FWerte, [this](float V) { FFeld->FLinienDicke = V; },
        [this] { Changed(false); });
    CBLinienFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FLinienFarbe = CBLinienFarbe->GPColor();
        Changed(false);
    };
    // Either the distance between the lines is fixed or their number is; FFesterAbstand is true
    // for the distance. Both values stay stored, so switching back finds the earlier one.
    for (const auto &[rb, fest] :
         {std::pair {RBLinienAbstand, true}, std::pair {RBLinienAnzahl, false}})
        connect(rb, &QRadioButton::clicked, this, [this, fest = fest] {
            UpdateLinien();
            if (FUpdating || !FFeld)
                return;
            FFeld->FFesterAbstand = fest;
            Changed(false);
        });
    NzBindeMm(
        FILinienAbstand, bereit, FWerte, [this](float V) { FFeld->FLinienFest = V; },
        [this] { Changed(false); });
    IILinienAnzahl->OnChangeValue = [this](QObject *) {
        // The limits repeat those set on the input in the layout part above and have to change
        // with them.
        if (FUpdating || !FFeld || IILinienAnzahl->Value() < 1 || IILinienAnzahl->Value() > 100
            || !FWerte.Neu(*IILinienAnzahl))
            return;
        FFeld->FLinienAnzahl = IILinienAnzahl->Value();
        Changed(false);
    };
    NzBindeMm(
        FIAbstLinks, bereit, FWerte, [this](float V) { FFeld->FAbstLinks = V; },
        [this] { Changed(false); });
    NzBindeMm(
        FIAbstRechts, bereit, FWerte, [this](float V) { FFeld->FAbstRechts = V; },
        [this] { Changed(false); });
    NzBindeMm(
        FIAbstOben, bereit, FWerte, [this](float V) { FFeld->FAbstOben = V; },
        [this] { Changed(false); });
    NzBindeMm(
        FIAbstUnten, bereit, FWerte, [this](float V) { FFeld->FAbstUnten = V; },
        [this] { Changed(false); });
}

// Feld is kept as a plain pointer and not owned. Passing nullptr unbinds: the controls keep
// showing the last values, but the handlers then write nothing, so the owner should do this before
// the field goes away.
void TFraObjNotiz::SetInfos(TFeldNotizen *Feld)
{
    FFeld = Feld;
    Laden();
}

// Copies the field into the controls. FUpdating is set throughout, since setting a tick, colour or
// number may call the same handlers that serve the user, and these would write to the field and
// report a change nobody made.
void TFraObjNotiz::Laden()
{
    if (!FFeld)
        return;
    FUpdating = true;
    try {
        const TFeldNotizen &f = *FFeld;
        CPUeberschrift->SetChecked(f.FZeigeUeberschrift);
        EdtText->setText(f.FText);
        NzSetzeRadio({{RBLageOben, f.FUeberSchriftLage == ulOben},
                      {RBLageLinks, f.FUeberSchriftLage == ulLinks},
                      {RBLageRechts, f.FUeberSchriftLage == ulRechts}});
        NzSetzeRadio({{RBUebFest, f.FFesteGroesse}, {RBUebRelativ, !f.FFesteGroesse}});
        // Rounding is needed because the fraction is a float: 0.12 is held as slightly less, times
        // 100 gives about 11.9999997, and cutting that off would show 11 instead of 12.
        FWerte.Zeige(*IIUebRelativ, int32_t(Round(double(f.FRelativ) * 100.0)));
        FWerte.Zeige(*FIUebFest, double(f.FFest) / 10.0);
        CPTrennlinie->SetChecked(f.FTLAnzeigen);
        FWerte.Zeige(*FITLDicke, double(f.FTLDicke) / 10.0);
        CBTLFarbe->SetGPColor(f.FTLFarbe);
        CPLinien->SetChecked(f.FLinienAnzeigen);
        NzSetzeRadio({{RBLinienAbstand, f.FFesterAbstand}, {RBLinienAnzahl, !f.FFesterAbstand}});
        FWerte.Zeige(*FILinienAbstand, double(f.FLinienFest) / 10.0);
        FWerte.Zeige(*IILinienAnzahl, f.FLinienAnzahl);
        FWerte.Zeige(*FILinienDicke, double(f.FLinienDicke) / 10.0);
        CBLinienFarbe->SetGPColor(f.FLinienFarbe);
        FWerte.Zeige(*FIAbstLinks, double(f.FAbstLinks) / 10.0);
        FWerte.Zeige(*FIAbstOben, double(f.FAbstOben) / 10.0);
        FWerte.Zeige(*FIAbstRechts, double(f.FAbstRechts) / 10.0);
        FWerte.Zeige(*FIAbstUnten, double(f.FAbstUnten) / 10.0);
        UpdateCaptions();
    } catch (...) {
        // The flag is cleared on failure too; left set, it would make the handlers drop all later
        // input. The exception itself goes on to the caller.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    // The radios were set from code, which raises no clicked signal, so the enabling that depends
    // on them is brought up to date here, after all states are final.
    UpdateGroesse();
    UpdateLinien();
}

// A heading at the top spans the field's width, so its size is a height; at the left or right it
// is a width. Without a field the wording for the top is used.
void TFraObjNotiz::UpdateCaptions()
{
    const bool oben = !FFeld || FFeld->FUeberSchriftLage == ulOben;
    GBUebGroesse->setTitle(oben ? QStringLiteral("Höhe des Bereiches:")
                                : QStringLiteral("Breite des Bereiches:"));
    RBUebRelativ->setText(oben ? QStringLiteral("Relative Höhe (in %):")
                               : QStringLiteral("Relative Breite (in %):"));
    RBUebFest->setText(oben ? QStringLiteral("Feste Höhe (in mm):")
                            : QStringLiteral("Feste Breite (in mm):"));
}

// An input can be used only when the heading is ticked, its panel is enabled and the input's own
// radio is chosen. At most one of the two is therefore enabled, and neither while no radio is
// checked.
void TFraObjNotiz::UpdateGroesse()
{
    const bool an = CPUeberschrift->Checked() && CPUeberschrift->Enabled();
    IIUebRelativ->setEnabled(an && RBUebRelativ->isChecked());
    FIUebFest->setEnabled(an && RBUebFest->isChecked());
}

// Same rule as UpdateGroesse, for the line distance and the number of lines. The thickness, colour
// and margin inputs are not switched here.
void TFraObjNotiz::UpdateLinien()
{
    const bool an = CPLinien->Checked() && CPLinien->Enabled();
    FILinienAbstand->setEnabled(an && RBLinienAbstand->isChecked());
    IILinienAnzahl->setEnabled(an && RBLinienAnzahl->isChecked());
}

// Ends each change made in this frame. The text layout is reset before the callback runs, so a
// listener that reads the field finds it already reset. Layout is false for the ruled lines, the
// colours and the heading's own tick.
void TFraObjNotiz::Changed(bool Layout)
{
    if (Layout && FFeld)
        FFeld->ResetTextChars();
    if (OnNotizChanged)
        OnNotizChanged(this);
}

// ----- the heading text's distance -----

TFraNotizAbstand::TFraNotizAbstand(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraNotizAbstand"));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    GBUebAbstand = NotizCtl<TOrvGroupBox>(this, "GBUebAbstand");
    GBUebAbstand->setTitle(
        QStringLiteral("Abstand des Textes zum Rand des Überschriftenbereiches:"));
    auto *g = new QGridLayout(GBUebAbstand);
    FIUebHorzAbstand = NotizMm(GBUebAbstand, "FIUebHorzAbstand", 0.0, 20.0, 1.0);
    FIUebVertAbstand = NotizMm(GBUebAbstand, "FIUebVertAbstand", 0.0, 20.0, 1.0);
    g->addWidget(new QLabel(QStringLiteral("Horizontaler Abstand:"), GBUebAbstand), 0, 0);
    g->addWidget(FIUebHorzAbstand, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("mm"), GBUebAbstand), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Vertikaler Abstand:"), GBUebAbstand), 1, 0);
    g->addWidget(FIUebVertAbstand, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("mm"), GBUebAbstand), 1, 2);
    spalte->addWidget(GBUebAbstand);
    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);
    const auto bereit = [this] {
        return !FUpdating && FFeld;
    };
    // Called only after bereit has agreed and the value is written, so FFeld is set. Both
    // distances shift the heading text, hence the reset without a condition.
    const auto fertig = [this] {
        FFeld->ResetTextChars();
        if (OnAbstandChanged)
            OnAbstandChanged(this);
    };
    NzBindeMm(
        FIUebHorzAbstand, bereit, FWerte, [this](float V) { FFeld->FUebHorzAbstand = V; }, fertig);
    NzBindeMm(
        FIUebVertAbstand, bereit, FWerte, [this](float V) { FFeld->FUebVertAbstand = V; }, fertig);
}

// nullptr is stored before the return, so the handlers stop writing to the former field, while the
// inputs keep their last values.
void TFraNotizAbstand::SetInfos(TFeldNotizen *Feld)
{
    FFeld = Feld;
    if (!Feld)
        return;
    FUpdating = true;
    FWerte.Zeige(*FIUebHorzAbstand, double(Feld->FUebHorzAbstand) / 10.0);
    FWerte.Zeige(*FIUebVertAbstand, double(Feld->FUebVertAbstand) / 10.0);
    FUpdating = false;
}

// ----- both for the panel -----

TFraObjNotizen::TFraObjNotizen(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjNotizen"));
    auto *spalte = new QVBoxLayout(this);
    // No margins or spacing here, because the two inner frames bring their own.
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    FraObjNotiz = new TFraObjNotiz(this);
    FraNotizAbstand = new TFraNotizAbstand(this);
    spalte->addWidget(FraObjNotiz);
    spalte->addWidget(FraNotizAbstand);
    // The inner frame's report is passed on with this frame as the sender, so the owner deals with
    // one source for both parts. OnNotizenChanged is looked up at each report and may be set after
    // construction.
    FraObjNotiz->OnNotizChanged = [this](QObject *) {
        if (OnNotizenChanged)
            OnNotizenChanged(this);
    };
    FraNotizAbstand->OnAbstandChanged = [this](QObject *) {
        if (OnNotizenChanged)
            OnNotizenChanged(this);
    };
}

// Both parts have to be bound to the same field, and nullptr has to reach both, or one of them
// would go on writing to the old field.
void TFraObjNotizen::SetInfos(TFeldNotizen *Feld)
{
    FraObjNotiz->SetInfos(Feld);
    FraNotizAbstand->SetInfos(Feld);
}

} // namespace opv
