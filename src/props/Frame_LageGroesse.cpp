/*
 * Shows and edits a field's position, size, rotation, text margin and pinned state. Update loads
 * the bound field into the controls; lengths are tenths of a millimetre in the field and
 * millimetres in the inputs. Most handlers do not write to the field but report through callbacks,
 * and the Get methods copy the control values into a field on request; a change of area and the
 * pinned state are stored at once. FUpdating silences the handlers while code sets controls, and
 * FGemeldet holds the last known input values so that repeated notifications are dropped.
 * Automatic size and position depend on each other: choosing automatic centres the field, and
 * moving it off centre makes the size fixed.
 */
#include "props/Frame_LageGroesse.h"

#include "base/SortList.h"
#include "controls/ExtDlg.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/LayoutBasis.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace opv {

namespace {

constexpr int32_t LageFrameWidth = 400;
constexpr int32_t LageInputWidth = 76;

// Sets the flag for the scope and clears it on every way out.
class TLageFlagScope
{
public:
    explicit TLageFlagScope(bool &Flag)
        : FFlag(Flag)
    {
        FFlag = true;
    }
    // Clears the flag instead of restoring it, so a scope opened inside another would end the
    // outer one early. SetAutoSize runs inside such scopes and therefore saves and restores the
    // flag by hand.
    ~TLageFlagScope() { FFlag = false; }
    TLageFlagScope(const TLageFlagScope &) = delete;
    TLageFlagScope &operator=(const TLageFlagScope &) = delete;

private:
    bool &FFlag;
};

TOrvPanel *LagePanel(QWidget *Parent, const char *Name)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    panel->BevelOuter = bvNone;
    return panel;
}

// Min, Max and the step of 1 are in the unit the input shows, millimetres for lengths and degrees
// for the rotation, not in the field's tenths.
TFloatInput *
LageInput(QWidget *Parent, const char *Name, double Min, double Max, TPrecision Decimals)
{
    auto *input = new TFloatInput(Parent);
    input->setObjectName(QString::fromLatin1(Name));
    input->SetPrecision(Decimals);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1.0);
    input->AutoRange = false;
    input->SoundOnError = sndNone;
    input->setFixedSize(LageInputWidth, 22);
    return input;
}

TMyRadioButton *LageRadio(QWidget *Parent, const char *Name, const QString &Caption)
{
    auto *button = new TMyRadioButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Caption);
    return button;
}

// Checks a radio button from code: no click reaches its handler.
void LageChoose(TMyRadioButton *Button)
{
    // The toggled handlers also switch the input panels, so a caller of this function has to
    // enable or disable the matching panel itself.
    const QSignalBlocker blocker(Button);
    Button->setChecked(true);
}

// A length of the field in tenths of a millimetre as the inputs show it.
double LageMM(float Tenths)
{
    // For example, 1234 tenths are shown as 123.4; LageTenths is the way back.
    return double(Tenths) / 10;
}

float LageTenths(double MM)
{
    return float(MM * 10);
}

} // namespace

TFraLageGroesse::TFraLageGroesse(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraLageGroesse"));
    CreateControls();
}

TFraLageGroesse::~TFraLageGroesse() = default;

void TFraLageGroesse::CreateControls()
{
    MsgRangeError = new TExtDialog(this);
    MsgRangeError->setObjectName(QStringLiteral("MsgRangeError"));
    MsgRangeError->Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError->DialogType = mtInformation;
    MsgRangeError->Info = {QStringLiteral("Der eingegeben Wert muss"),
                           QStringLiteral("zwischen %s und %s liegen!")};

    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    haupt->setSpacing(4);

    // --- position ---
    GBLage = new TOrvGroupBox(this);
    GBLage->setObjectName(QStringLiteral("GBLage"));
    GBLage->setTitle(QStringLiteral(" Lage des Objektes: "));
    auto *lage = new QGridLayout(GBLage);
    lage->setContentsMargins(6, 6, 6, 6);
    lage->setHorizontalSpacing(4);
    lage->setVerticalSpacing(3);

    FIPosX = LageInput(GBLage, "FIPosX", -300, 300, 2);
    CBRelHPos = new TDataComboBox(GBLage);
    CBRelHPos->setObjectName(QStringLiteral("CBRelHPos"));
    CBRelHPos->Items().Assign(RelXPosNamen());
    CBRelHPos->SetDropDownWidth(250);
    lage->addWidget(new QLabel(QStringLiteral("Horiz. Position: "), GBLage), 0, 0);
    lage->addWidget(FIPosX, 0, 1);
    lage->addWidget(new QLabel(QStringLiteral("mm"), GBLage), 0, 2);
    lage->addWidget(CBRelHPos, 0, 3);

    FIPosY = LageInput(GBLage, "FIPosY", -200, 200, 2);
    CBRelVPos = new TDataComboBox(GBLage);
    CBRelVPos->setObjectName(QStringLiteral("CBRelVPos"));
    CBRelVPos->Items().Assign(RelYPosNamen());
    CBRelVPos->SetDropDownWidth(250);
    lage->addWidget(new QLabel(QStringLiteral("Vert. Position: "), GBLage), 1, 0);
    lage->addWidget(FIPosY, 1, 1);
    lage->addWidget(new QLabel(QStringLiteral("mm"), GBLage), 1, 2);
    lage->addWidget(CBRelVPos, 1, 3);

    CBBereich = new TDataComboBox(GBLage);
    CBBereich->setObjectName(QStringLiteral("CBBereich"));
    CBBereich->SetSorted(true);
    lage->addWidget(new QLabel(QStringLiteral("Übergeordneter Bereich:"), GBLage), 2, 0, 1, 3);
    lage->addWidget(CBBereich, 2, 3);

    PnDrehung = LagePanel(GBLage, "PnDrehung");
    auto *drehung = new QHBoxLayout(PnDrehung);
    drehung->setContentsMargins(0, 0, 0, 0);
    drehung->setSpacing(2);
    FIDrehung = LageInput(PnDrehung, "FIDrehung", -180, 180, 1);
    FIDrehung->setFixedSize(64, 22);
    drehung->addWidget(new QLabel(QStringLiteral("Drehung: "), PnDrehung));
    drehung->addWidget(FIDrehung);
    drehung->addSpacing(4);
    // The last two buttons carry -90 and -45 although their names say 270 and 315: FIDrehung
    // accepts only -180 to 180, and these are the same directions. The captions are made from the
    // numbers, so they read -90° and -45°.
    const std::pair<QPushButton **, std::pair<const char *, float>> knoepfe[] = {
        {&BtnGrad000, {"BtnGrad000", 0}},   {&BtnGrad045, {"BtnGrad045", 45}},
        {&BtnGrad090, {"BtnGrad090", 90}},  {&BtnGrad180, {"BtnGrad180", 180}},
        {&BtnGrad270, {"BtnGrad270", -90}}, {&BtnGrad315, {"BtnGrad315", -45}},
    };
    for (const auto &[knopf, info] : knoepfe) {
        const float grad = info.second;
        *knopf = new QPushButton(QString::number(int32_t(grad)) + QChar(0x00B0), PnDrehung);
        (*knopf)->setObjectName(QString::fromLatin1(info.first));
        (*knopf)->setFixedSize(40, 22);
        (*knopf)->setFocusPolicy(Qt::TabFocus);
        // The angle is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        connect(*knopf, &QPushButton::clicked, this, [this, grad] { GradClicked(grad); });
        drehung->addWidget(*knopf);
    }
    drehung->addStretch(1);
    lage->addWidget(PnDrehung, 3, 0, 1, 4);
    lage->setColumnStretch(3, 1);
    haupt->addWidget(GBLage);

    // --- size ---
    GBGroesse = new TOrvGroupBox(this);
    GBGroesse->setObjectName(QStringLiteral("GBGroesse"));
    GBGroesse->setTitle(QStringLiteral(" Größe des Objektes: "));
    auto *groesse = new QVBoxLayout(GBGroesse);
    groesse->setContentsMargins(6, 6, 6, 6);
    groesse->setSpacing(3);

    // Builds one row for width or height. The control pointers come in by reference, so the lambda
    // fills the frame's own members.
    const auto sizeRow
        = [this](TOrvPanel *&Panel, const char *PanelName, const QString &Caption,
                 TMyRadioButton *&Auto, const char *AutoName, TMyRadioButton *&Fest,
                 const char *FestName, TOrvPanel *&InputPanel, const char *InputPanelName,
                 TFloatInput *&Input, const char *InputName) {
              Panel = LagePanel(GBGroesse, PanelName);
              auto *zeile = new QHBoxLayout(Panel);
              zeile->setContentsMargins(0, 0, 0, 0);
              zeile->setSpacing(4);
              auto *label = new QLabel(Caption, Panel);
              label->setFixedWidth(50);
              zeile->addWidget(label);
              Auto = LageRadio(Panel, AutoName, QStringLiteral("Automatisch"));
              Fest = LageRadio(Panel, FestName, QStringLiteral("Fest:"));
              zeile->addWidget(Auto);
              zeile->addWidget(Fest);
              InputPanel = LagePanel(Panel, InputPanelName);
              auto *eingabe = new QHBoxLayout(InputPanel);
              eingabe->setContentsMargins(0, 0, 0, 0);
              eingabe->setSpacing(4);
              // The upper limit of 100 is only a starting value; Update replaces it with the size
              // of the sheet.
              Input = LageInput(InputPanel, InputName, 1, 100, 2);
              eingabe->addWidget(Input);
              eingabe->addWidget(new QLabel(QStringLiteral("mm"), InputPanel));
              zeile->addWidget(InputPanel);
              zeile->addStretch(1);
              // The row starts as automatic with its input locked. The toggled signals are
              // connected further down, so no handler runs for this.
              Auto->setChecked(true);
              InputPanel->SetEnabled(false);
              GBGroesse->layout()->addWidget(Panel);
          };
    sizeRow(PnBreite, "PnBreite", QStringLiteral("Breite: "), RBAutoBreite, "RBAutoBreite",
            RBFesteBreite, "RBFesteBreite", PnWidth, "PnWidth", FIWidth, "FIWidth");
    sizeRow(PnHoehe, "PnHoehe", QStringLiteral("Höhe:"), RBAutoHoehe, "RBAutoHoehe", RBFesteHoehe,
            "RBFesteHoehe", PnHeight, "PnHeight", FIHeight, "FIHeight");

    PnAbstand = LagePanel(GBGroesse, "PnAbstand");
    auto *abstand = new QHBoxLayout(PnAbstand);
    abstand->setContentsMargins(0, 0, 0, 0);
    abstand->setSpacing(4);
    LbAbstand = new QLabel(QStringLiteral("Abstand des Textes zum Rand:"), PnAbstand);
    LbAbstand->setObjectName(QStringLiteral("LbAbstand"));
    FIAbstand = LageInput(PnAbstand, "FIAbstand", 0, 20, 2);
    abstand->addWidget(LbAbstand);
    abstand->addWidget(FIAbstand);
    abstand->addWidget(new QLabel(QStringLiteral("mm"), PnAbstand));
    abstand->addStretch(1);
    groesse->addWidget(PnAbstand);
    haupt->addWidget(GBGroesse);

    CBFixiert = new TMyCheckBox(this);
    CBFixiert->setObjectName(QStringLiteral("CBFixiert"));
    CBFixiert->setText(QStringLiteral("Fixiert (kann nicht mehr mit der Maus verschoben werden)"));
    haupt->addWidget(CBFixiert);
    haupt->addStretch(1);

    // --- events ---
    CBRelHPos->OnChange = [this](QObject *) {
        RelHPosChanged();
    };
    CBRelVPos->OnChange = [this](QObject *) {
        RelVPosChanged();
    };
    CBBereich->OnChange = [this](QObject *) {
        BereichChanged();
    };
    // Only the button that goes on acts. The other one going off belongs to the same choice and
    // would otherwise report it twice.
    connect(RBAutoBreite, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            AutoBreiteClicked();
    });
    connect(RBFesteBreite, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            FesteBreiteClicked();
    });
    connect(RBAutoHoehe, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            AutoHoeheClicked();
    });
    connect(RBFesteHoehe, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            FesteHoeheClicked();
    });
    PnHoehe->OnChange = [this](QObject *) {
        HoeheEnabledChanged();
    };
    // Width and height share one handler, because the owner is told only that the size changed and
    // reads both values itself.
    const std::pair<TFloatInput *, void (TFraLageGroesse::*)()> werte[] = {
        {FIPosX, &TFraLageGroesse::PosXChanged},
        {FIPosY, &TFraLageGroesse::PosYChanged},
        {FIDrehung, &TFraLageGroesse::DrehungChanged},
        {FIWidth, &TFraLageGroesse::GroesseChanged},
        {FIHeight, &TFraLageGroesse::GroesseChanged},
        {FIAbstand, &TFraLageGroesse::AbstandChanged},
    };
    for (const auto &[input, handler] : werte)
        input->OnChangeValue = [this, input, handler](QObject *) {
            // FUpdating is tested first, so a value set by code does not pass through WertNeu; the
            // code that sets values records them with MerkeWerte.
            if (!FUpdating && WertNeu(input))
                (this->*handler)();
        };
    for (TFloatInput *input : {FIPosX, FIPosY, FIDrehung, FIWidth, FIHeight, FIAbstand}) {
        input->OnChangeText = [this](QObject *) {
            // Text changes are passed on without the WertNeu filter, so the owner hears of typing
            // even when the value stays the same.
            ChangeInput();
        };
        input->OnRangeError
            = [this](QObject *, const QString &Min, const QString &Max, const QString &) {
                  MsgRangeError->ExecuteParams({Min, Max});
              };
    }
    connect(CBFixiert, &QAbstractButton::clicked, this, [this] { FixiertClicked(); });

    // The height comes from the finished layout, so this has to follow the creation of all
    // controls. From here on the size is fixed, which is why sizeHint can return it.
    setFixedSize(LageFrameWidth, haupt->sizeHint().height());
}

QSize TFraLageGroesse::sizeHint() const
{
    return size();
}

void TFraLageGroesse::SetFeld(TFeldBasis *Feld, const QString &AbstandLabel)
{
    FFeld = Feld;
    LbAbstand->setText(AbstandLabel.isEmpty() ? QStringLiteral("Abstand des Textes zum Rand:")
                                              : AbstandLabel);
    Update();
    // The size choices are enabled anew for each field, so a caller that wants one of them locked
    // has to disable it after this call.
    for (QWidget *choice :
         {static_cast<QWidget *>(RBAutoBreite), static_cast<QWidget *>(RBFesteBreite),
          static_cast<QWidget *>(RBAutoHoehe), static_cast<QWidget *>(RBFesteHoehe)})
        choice->setEnabled(true);
}

void TFraLageGroesse::Update()
{
    // Without a field, or with a field that lies in no area, the controls keep what they show.
    if (!FFeld || !FFeld->Bereich())
        return;
    const TLageFlagScope updating(FUpdating);
    const TLayoutBereich *bereich = FFeld->Bereich();
    FBRect = bereich->FBereichRect;
    FIRect = bereich->GetOrgInnerRect();

    // The limits come before the values further down: a width of 2100 tenths needs 210 mm, which
    // the initial limit of 100 would not admit.
    FIWidth->SetMax(LageMM(bereich->GetBlattBreite()));
    FIHeight->SetMax(LageMM(bereich->GetBlattHoehe()));

    // The reference points are remembered because RelHPosChanged and RelVPosChanged need the
    // previous one after the box has changed. SetPosBounds reads them too, so they are set before
    // it is called.
    FOldRelXPos = FFeld->RelXPos();
    FOldRelYPos = FFeld->RelYPos();
    CBRelHPos->SetValue(FOldRelXPos);
    CBRelVPos->SetValue(FOldRelYPos);
    SetPosBounds();

    (FFeld->FAutoWidth ? RBAutoBreite : RBFesteBreite)->setChecked(true);
    PnWidth->SetEnabled(!FFeld->FAutoWidth);
    (FFeld->FAutoHeight ? RBAutoHoehe : RBFesteHoehe)->setChecked(true);
    // The height input is open only when the height is fixed and the whole height panel is
    // enabled; a disabled height panel stands for a field with equal sides.
    PnHeight->SetEnabled(!FFeld->FAutoHeight && PnHoehe->Enabled());

    // The list is rebuilt on each call. Every entry carries its area as object data, which
    // BereichChanged reads back as a pointer.
    CBBereich->Items().Clear();
    if (const TLayoutBasisSeite *seite = FFeld->Seite())
        for (const TBereichEintrag &eintrag : seite->FillBereiche())
            CBBereich->Items().AddObject(eintrag.Name, eintrag.Bereich);
    // With a single area there is nothing to choose between.
    CBBereich->SetEnabled(CBBereich->Items().Count() > 1);
    CBBereich->SetData(FFeld->Bereich());

    FIPosX->SetValue(LageMM(FFeld->PosX()));
    FIPosY->SetValue(LageMM(FFeld->PosY()));
    FIWidth->SetValue(LageMM(FFeld->Width()));
    FIHeight->SetValue(LageMM(FFeld->Height()));
    FIAbstand->SetValue(LageMM(FFeld->FAbstand));
    FIDrehung->SetValue(FFeld->FldAngle());
    PnDrehung->SetEnabled(FFeld->FCanRotate);
    CBFixiert->setChecked(FFeld->FFixiert);
    // Runs last: it replaces the sizes of automatic directions with those of the inner rectangle
    // and then records all inputs as known through MerkeWerte.
    SetAutoSize();
}

// Has to run after code has set inputs, otherwise a later notification with the same number would
// count as a change made by the user.
void TFraLageGroesse::MerkeWerte()
{
    for (const TFloatInput *input : {FIPosX, FIPosY, FIDrehung, FIWidth, FIHeight, FIAbstand})
        FGemeldet[input] = input->Value();
}

bool TFraLageGroesse::WertNeu(TFloatInput *Input)
{
    const double wert = Input->Value();
    const auto gemeldet = FGemeldet.find(Input);
    // The comparison is exact. If 50 was recorded, another notification with 50 is dropped, while
    // 50.5 is stored and reported. An input that was never recorded counts as new.
    if (gemeldet != FGemeldet.end() && gemeldet->second == wert)
        return false;
    FGemeldet[Input] = wert;
    return true;
}

// Writes to the field passed in, which need not be the bound one, so the values shown can be
// applied to several fields.
void TFraLageGroesse::GetLage(TFeldBasis *Feld) const
{
    if (!Feld)
        return;
    Feld->SetRelXPos(TRelXPos(CBRelHPos->Value()));
    Feld->SetRelYPos(TRelYpos(CBRelVPos->Value()));
    Feld->SetPosX(LageTenths(FIPosX->Value()));
    Feld->SetPosY(LageTenths(FIPosY->Value()));
}

void TFraLageGroesse::GetGroesse(TFeldBasis *Feld) const
{
    if (!Feld)
        return;
    // The flags first: a field still automatic would take its inner rectangle's size over the
    // size given.
    Feld->FAutoWidth = RBAutoBreite->isChecked();
    Feld->FAutoHeight = RBAutoHoehe->isChecked();
    Feld->SetWidth(LageTenths(FIWidth->Value()));
    Feld->SetHeight(LageTenths(FIHeight->Value()));
    // The rectangles are worked out once, after both flags and both sizes are in place.
    Feld->CalcRects();
}

void TFraLageGroesse::GetInfos(TFeldBasis *Feld) const
{
    if (!Feld)
        return;
    // Position and size come first, then the values that the two partial methods leave out. The
    // angle is already in degrees and is not scaled like the lengths.
    GetLage(Feld);
    GetGroesse(Feld);
    Feld->FAbstand = LageTenths(FIAbstand->Value());
    Feld->SetFldAngle(float(FIDrehung->Value()));
    Feld->FFixiert = CBFixiert->isChecked();
}

// The automatic size is the inner rectangle; a field with equal sides (height panel disabled)
// takes the shorter side both ways.
void TFraLageGroesse::SetAutoSize()
{
    FAutoWidth = FIRect.Width;
    FAutoHeight = FIRect.Height;
    // An inner rectangle of 1500 by 900 tenths gives 900 both ways here, shown as 90 mm.
    if (!PnHoehe->Enabled()) {
        FAutoWidth = std::min(FAutoWidth, FAutoHeight);
        FAutoHeight = FAutoWidth;
    }
    const bool updating = FUpdating;
    FUpdating = true;
    // Only directions set to automatic are overwritten; a fixed size keeps what the user entered.
    // FAutoWidth and FAutoHeight are kept up to date in either case, because the reference point
    // handlers use them.
    if (RBAutoBreite->isChecked())
        FIWidth->SetValue(LageMM(FAutoWidth));
    if (RBAutoHoehe->isChecked())
        FIHeight->SetValue(LageMM(FAutoHeight));
    FUpdating = updating;
    MerkeWerte();
}

void TFraLageGroesse::SetPosBounds()
{
    if (!FFeld || !FFeld->Bereich())
        return;
    const TLayoutBereich *bereich = FFeld->Bereich();
    // The divisor 10 turns tenths into millimetres, and 20 also halves the range, since from the
    // middle the field can move only half the width either way. An area 2100 tenths wide allows
    // -210 to 210, or -105 to 105 from the middle. FOldRelXPos must already hold the new reference
    // point.
    const double maxX = bereich->FBreite / (FOldRelXPos == rxpRahmenMitte ? 20.0 : 10.0);
    const double maxY = bereich->FHoehe / (FOldRelYPos == rypRahmenMitte ? 20.0 : 10.0);
    FIPosX->SetMin(-maxX);
    FIPosX->SetMax(maxX);
    FIPosY->SetMin(-maxY);
    FIPosY->SetMax(maxY);
}

// Changes the reference point without moving the field: the shown position is turned into an
// absolute one with the old reference point and then expressed from the new one.
void TFraLageGroesse::RelHPosChanged()
{
    if (FUpdating || !FFeld || !FFeld->Bereich())
        return;
    const float width = RBAutoBreite->isChecked() ? FAutoWidth : LageTenths(FIWidth->Value());
    const float absX
        = RelXPosToAbsPosX(FOldRelXPos, FBRect, FIRect, width, LageTenths(FIPosX->Value()));
    // The old reference point is needed up to the line above and must not be replaced sooner.
    // SetPosBounds then works with the new one, before the converted position is entered.
    FOldRelXPos = TRelXPos(CBRelHPos->Value());
    SetPosBounds();
    {
        const TLageFlagScope updating(FUpdating);
        FIPosX->SetValue(LageMM(AbsPosXToRelXPos(FOldRelXPos, FBRect, FIRect, width, absX)));
        // An automatic width belongs to a field centred in the frame, so choosing a reference
        // point makes the width fixed. LageChoose sends no signal, so the input is opened by hand
        // and only the position is reported.
        LageChoose(RBFesteBreite);
        PnWidth->SetEnabled(true);
    }
    MerkeWerte();
    if (OnLageChanged)
        OnLageChanged(this);
}

void TFraLageGroesse::RelVPosChanged()
{
    if (FUpdating || !FFeld || !FFeld->Bereich())
        return;
    const float height = RBAutoHoehe->isChecked() ? FAutoHeight : LageTenths(FIHeight->Value());
    // Works like RelHPosChanged, with the area's vertical reference points and the height.
    const float absY
        = RelYPosToAbsPosY(FOldRelYPos, FBRect, FIRect, height, LageTenths(FIPosY->Value()));
    FOldRelYPos = TRelYpos(CBRelVPos->Value());
    SetPosBounds();
    {
        const TLageFlagScope updating(FUpdating);
        FIPosY->SetValue(LageMM(AbsPosYToRelYPos(FOldRelYPos, FBRect, FIRect, height, absY)));
        LageChoose(RBFesteHoehe);
        // Unlike the width input, this one stays closed while the height panel is disabled.
        PnHeight->SetEnabled(PnHoehe->Enabled());
    }
    MerkeWerte();
    if (OnLageChanged)
        OnLageChanged(this);
}

void TFraLageGroesse::BereichChanged()
{
    if (FUpdating || !FFeld)
        return;
    auto *bereich = static_cast<TLayoutBereich *>(CBBereich->Data());
    // Selecting the area the field already lies in changes nothing and is not reported.
    if (!bereich || bereich == FFeld->Bereich())
        return;
    // The field moves to the new area at once; the callback only tells the owner. Both rectangles
    // have to be read from the new area before SetAutoSize, which takes the automatic size from
    // FIRect.
    FFeld->SetBereich(bereich);
    FBRect = bereich->FBereichRect;
    FIRect = bereich->GetOrgInnerRect();
    SetAutoSize();
    if (OnBereichChanged)
        OnBereichChanged(bereich);
}

void TFraLageGroesse::AutoBreiteClicked()
{
    if (FUpdating)
        return;
    {
        const TLageFlagScope updating(FUpdating);
        // Automatic width means centred: the reference point becomes the middle of the frame and
        // the offset 0. The limits are renewed in between because they depend on the reference
        // point.
        FOldRelXPos = rxpRahmenMitte;
        CBRelHPos->SetValue(rxpRahmenMitte);
        SetPosBounds();
        FIPosX->SetValue(0);
        // With equal sides the height has to follow the width's choice, since its own buttons sit
        // in the disabled panel. This comes before SetAutoSize, which fills in only the directions
        // marked automatic.
        if (!PnHoehe->Enabled())
            LageChoose(RBAutoHoehe);
        SetAutoSize();
        PnWidth->SetEnabled(false);
    }
    // Reported after the scope has ended, so FUpdating is off again while the owner's handler
    // runs.
    if (OnGroesseChanged)
        OnGroesseChanged(this);
}

void TFraLageGroesse::FesteBreiteClicked()
{
    if (FUpdating)
        return;
    PnWidth->SetEnabled(true);
    // With equal sides both directions become fixed together. LageChoose keeps FesteHoeheClicked
    // from running, so the size is reported once.
    if (!PnHoehe->Enabled())
        LageChoose(RBFesteHoehe);
    if (OnGroesseChanged)
        OnGroesseChanged(this);
}

void TFraLageGroesse::AutoHoeheClicked()
{
    if (FUpdating)
        return;
    {
        const TLageFlagScope updating(FUpdating);
        // The vertical counterpart of AutoBreiteClicked. The width's choice is not touched here,
        // because equal sides are steered from the width row.
        FOldRelYPos = rypRahmenMitte;
        CBRelVPos->SetValue(rypRahmenMitte);
        SetPosBounds();
        FIPosY->SetValue(0);
        SetAutoSize();
        PnHeight->SetEnabled(false);
    }
    if (OnGroesseChanged)
        OnGroesseChanged(this);
}

void TFraLageGroesse::FesteHoeheClicked()
{
    if (FUpdating)
        return;
    PnHeight->SetEnabled(PnHoehe->Enabled());
    if (OnGroesseChanged)
        OnGroesseChanged(this);
}

void TFraLageGroesse::HoeheEnabledChanged()
{
    // Enabling the panel alone must not open the input while the height is still automatic.
    PnHeight->SetEnabled(PnHoehe->Enabled() && RBFesteHoehe->isChecked());
}

void TFraLageGroesse::PosXChanged()
{
    if (FUpdating)
        return;
    // An automatic width holds only at offset 0, so moving the field ends it. Entering 5 mm while
    // RBAutoBreite is checked switches to RBFesteBreite and keeps the width shown; entering 0
    // leaves the choice alone.
    if (RBAutoBreite->isChecked() && FIPosX->Value() != 0) {
        LageChoose(RBFesteBreite);
        PnWidth->SetEnabled(true);
    }
    MerkeWerte();
    if (OnLageChanged)
        OnLageChanged(this);
}

void TFraLageGroesse::PosYChanged()
{
    if (FUpdating)
        return;
    if (RBAutoHoehe->isChecked() && FIPosY->Value() != 0) {
        LageChoose(RBFesteHoehe);
        // The height input opens only if the height panel allows it, even though the height is now
        // fixed.
        PnHeight->SetEnabled(PnHoehe->Enabled());
    }
    MerkeWerte();
    if (OnLageChanged)
        OnLageChanged(this);
}

void TFraLageGroesse::DrehungChanged()
{
    if (FUpdating)
        return;
    // The angle is handed over in degrees; the bound field itself is not changed here.
    if (OnDrehungChanged)
        OnDrehungChanged(this, float(FIDrehung->Value()));
}

void TFraLageGroesse::GradClicked(float Grad)
{
    if (FUpdating)
        return;
    {
        // The flag mutes the input's own notification and MerkeWerte records the new angle, so the
        // direct call below is the one report. A click on the angle already shown is reported too,
        // since WertNeu is not asked.
        const TLageFlagScope updating(FUpdating);
        FIDrehung->SetValue(Grad);
    }
    MerkeWerte();
    DrehungChanged();
}

void TFraLageGroesse::GroesseChanged()
{
    if (FUpdating)
        return;
    if (OnGroesseChanged)
        OnGroesseChanged(this);
}

void TFraLageGroesse::AbstandChanged()
{
    if (FUpdating)
        return;
    // The margin is passed in tenths of a millimetre, the unit of the field's FAbstand, so an
    // input of 2.5 arrives as 25.
    if (OnAbstandChanged)
        OnAbstandChanged(this, LageTenths(FIAbstand->Value()));
}

// Pinning changes the document: it goes the way of a position change, so that the owner records
// it and marks the document changed.
void TFraLageGroesse::FixiertClicked()
{
    if (FUpdating || !FFeld)
        return;
    // Stored before the callback, so the owner already finds the new state in the field.
    FFeld->FFixiert = CBFixiert->isChecked();
    if (OnLageChanged)
        OnLageChanged(this);
}

void TFraLageGroesse::ChangeInput()
{
    if (FUpdating)
        return;
    if (OnChangeInput)
        OnChangeInput(this);
}

} // namespace opv
