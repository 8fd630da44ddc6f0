/*
 * Edits the shape of a form field: its type, and on one page of a stack the settings that type
 * uses. SetInfos binds the field and loads the controls while FUpdating makes the handlers return
 * early; FormTypeChanged then selects the page and captions and reloads values that pages share.
 * User input runs the other way: a handler writes straight into the field, and Changed resets the
 * text characters where asked and raises OnFormChanged. Number inputs also pass FEingaben, which
 * filters out values already known. The size and text frames given to SetInfos are told of changes
 * that concern them.
 */
#include "props/Frame_ObjForm.h"

#include "base/Rounding.h"
#include "base/SortList.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "fields/FeldForm.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPStuff_Pen.h"
#include "props/FrameHelpers.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_TextInfos.h"
#include "text/TextInfo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace opv {

namespace {

constexpr int32_t HelpStandard = 18;

// Millimetres with one decimal stored as tenths.
int32_t Zehntel(double MM)
{
    // The product is rounded, not cut, so a result just below a whole tenth does not lose one: 1.5
    // mm gives 15, and 1.26 mm would give 13.
    return int32_t(Round(MM * 10));
}

// Places the unit label itself, so a caller must leave 102 pixels from X: 70 for the input, a gap
// of 4 and 28 for the label. The default precision of one decimal matches the tenths that Zehntel
// produces.
TFloatInput *MMInput(QWidget *Parent,
                     const char *Name,
                     int32_t X,
                     int32_t Y,
                     double Min,
                     double Max,
                     double Step,
                     int32_t Precision = 1)
{
    auto *input = new TFloatInput(Parent);
    input->setObjectName(QLatin1String(Name));
    input->setGeometry(X, Y, 70, 24);
    input->SetPrecision(TPrecision(Precision));
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Step);
    MakeFrameLabel(QStringLiteral("mm"), Parent, X + 74, Y, 28);
    return input;
}

TIntInput *
ZahlInput(QWidget *Parent, const char *Name, int32_t X, int32_t Y, int32_t Min, int32_t Max)
{
    auto *input = new TIntInput(Parent);
    input->setObjectName(QLatin1String(Name));
    input->setGeometry(X, Y, 60, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    return input;
}

// Qt lets radio buttons with the same parent exclude each other, so Parent also decides which
// buttons form a group. Moving one to another panel would split its group.
QRadioButton *
Radio(QWidget *Parent, const char *Name, const QString &Caption, int32_t X, int32_t Y, int32_t W)
{
    auto *rb = new QRadioButton(Caption, Parent);
    rb->setObjectName(QLatin1String(Name));
    rb->setGeometry(X, Y, W, 22);
    return rb;
}

QCheckBox *
Check(QWidget *Parent, const char *Name, const QString &Caption, int32_t X, int32_t Y, int32_t W)
{
    auto *cb = new QCheckBox(Caption, Parent);
    cb->setObjectName(QLatin1String(Name));
    cb->setGeometry(X, Y, W, 22);
    return cb;
}

TOrvPanel *Panel(QWidget *Parent, const char *Name, int32_t X, int32_t Y, int32_t W, int32_t H)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->setGeometry(X, Y, W, H);
    return panel;
}

} // namespace

TFraObjForm::TFraObjForm(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjForm"));
    setProperty("HelpContext", HelpStandard);
    CreateControls();
    setFixedSize(sizeHint());
}

TFraObjForm::~TFraObjForm() = default;

// Builds every page once, whatever type is shown later, and wires the controls. Radio buttons and
// check boxes listen to clicked, which setChecked does not raise, so code can set them without
// starting a handler; FUpdating covers the other controls. The handlers read FFeld when they run,
// so they serve whichever field SetInfos bound last.
void TFraObjForm::CreateControls()
{
    MakeFrameLabel(QStringLiteral("Art der Form:"), this, 8, 6, 90);
    CBFormType = new TDataComboBox(this);
    CBFormType->setObjectName(QStringLiteral("CBFormType"));
    CBFormType->setGeometry(100, 6, 220, 24);
    CBFormType->SetStyle(csDropDownList);
    TStrings formen;
    FormTypeStrings(formen);
    CBFormType->Items().Assign(formen);
    // Selected before OnChange is assigned, so this first choice starts no handler.
    CBFormType->SetItemIndex(0);
    CBFormType->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBFormType->ItemIndex() < 0)
            return;
        // The type must be in the field before FormTypeChanged runs, as that reads it from there
        // and not from the combo box.
        FFeld->FFormType = TFormType(CBFormType->Value());
        FormTypeChanged();
        Changed();
    };
    CBGleichseitig = Check(this, "CBGleichseitig", QStringLiteral("Alle Seiten sind gleich lang"),
                           100, 34, 280);
    connect(CBGleichseitig, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->FGleichseitig = CBGleichseitig->isChecked();
        // Turning the option on makes the height follow the width, so a field of 40 by 25 becomes
        // 40 by 40; turning it off keeps the height it has.
        if (FFeld->FGleichseitig)
            FFeld->SetHeight(FFeld->Width());
        if (FFraLageGroesse)
            FFraLageGroesse->Update();
        FormTypeChanged();
        Changed();
    });

    PCForm = new QStackedWidget(this);
    PCForm->setObjectName(QStringLiteral("PCForm"));
    PCForm->setGeometry(0, 60, 400, 200);

    // --- the simple page ---
    TSEinfach = new QWidget;
    TSEinfach->setObjectName(QStringLiteral("TSEinfach"));
    // The page is created without a parent; addWidget gives it to the stack, which then owns it
    // and shows one page at a time.
    PCForm->addWidget(TSEinfach);
    PnRundung = Panel(TSEinfach, "PnRundung", 4, 0, 392, 84);
    RBGleichmaessig
        = Radio(PnRundung, "RBGleichmaessig", QStringLiteral("Gleichmäßig:"), 4, 4, 120);
    RBUnterschiedlich
        = Radio(PnRundung, "RBUnterschiedlich", QStringLiteral("Unterschiedlich:"), 4, 32, 120);
    PnGleich = Panel(PnRundung, "PnGleich", 128, 0, 260, 28);
    LbRundung = MakeFrameLabel(QStringLiteral("Rundung:"), PnGleich, 0, 2, 80);
    LbRundung->setObjectName(QStringLiteral("LbRundung"));
    FIRundungG = MMInput(PnGleich, "FIRundungG", 84, 2, 0, 30, 1);
    PnUnterschiedlich = Panel(PnRundung, "PnUnterschiedlich", 128, 30, 260, 54);
    MakeFrameLabel(QStringLiteral("horizontal:"), PnUnterschiedlich, 0, 2, 80);
    FIRundungH = MMInput(PnUnterschiedlich, "FIRundungH", 84, 2, 0, 30, 1);
    MakeFrameLabel(QStringLiteral("vertikal:"), PnUnterschiedlich, 0, 28, 80);
    FIRundungV = MMInput(PnUnterschiedlich, "FIRundungV", 84, 28, 0, 30, 1);
    GBEcken = new TOrvGroupBox(TSEinfach);
    GBEcken->setObjectName(QStringLiteral("GBEcken"));
    GBEcken->setTitle(QStringLiteral("Rundung an den Ecken:"));
    GBEcken->setGeometry(4, 88, 392, 76);
    CBEckeOL = Check(GBEcken, "CBEckeOL", QStringLiteral("oben links"), 10, 22, 150);
    CBEckeOR = Check(GBEcken, "CBEckeOR", QStringLiteral("oben rechts"), 200, 22, 150);
    CBEckeUL = Check(GBEcken, "CBEckeUL", QStringLiteral("unten links"), 10, 46, 150);
    CBEckeUR = Check(GBEcken, "CBEckeUR", QStringLiteral("unten rechts"), 200, 46, 150);
    for (QRadioButton *rb : {RBGleichmaessig, RBUnterschiedlich})
        connect(rb, &QRadioButton::clicked, this, [this] {
            // The panels follow the buttons ahead of the guard, so they stay in step even when no
            // field is bound.
            PnGleich->SetEnabled(RBGleichmaessig->isChecked());
            PnUnterschiedlich->SetEnabled(RBUnterschiedlich->isChecked());
            if (FUpdating || !FFeld)
                return;
            FFeld->FRundungGleich = RBGleichmaessig->isChecked();
            Changed();
        });
    // Each box is paired with the member it sets, so one handler body serves all four corners. The
    // lambda copies both pointers, as the array ends with CreateControls.
    const std::pair<QCheckBox *, bool TFeldForm::*> ecken[] = {{CBEckeOL, &TFeldForm::FEckeOL},
                                                               {CBEckeOR, &TFeldForm::FEckeOR},
                                                               {CBEckeUL, &TFeldForm::FEckeUL},
                                                               {CBEckeUR, &TFeldForm::FEckeUR}};
    for (const auto &[box, ecke] : ecken)
        connect(box, &QCheckBox::clicked, this, [this, box = box, ecke = ecke] {
            if (FUpdating || !FFeld)
                return;
            FFeld->*ecke = box->isChecked();
            Changed();
        });

    // --- polygons and stars ---
    TSPolygon = new QWidget;
    TSPolygon->setObjectName(QStringLiteral("TSPolygon"));
    PCForm->addWidget(TSPolygon);
    LbEcken = MakeFrameLabel(QStringLiteral("Anzahl der Ecken:"), TSPolygon, 8, 4, 140);
    LbEcken->setObjectName(QStringLiteral("LbEcken"));
    IIEcken = ZahlInput(TSPolygon, "IIEcken", 150, 4, 3, 50);
    MakeFrameLabel(QStringLiteral("Drehung (in °):"), TSPolygon, 8, 32, 140);
    IIDrehung = ZahlInput(TSPolygon, "IIDrehung", 150, 32, -180, 360);
    PnSchaerfe = Panel(TSPolygon, "PnSchaerfe", 0, 58, 392, 28);
    MakeFrameLabel(QStringLiteral("Schärfe:"), PnSchaerfe, 8, 2, 140);
    IISchaerfe = ZahlInput(PnSchaerfe, "IISchaerfe", 150, 2, 0, 99);
    PnAbrundung = Panel(TSPolygon, "PnAbrundung", 0, 86, 392, 28);
    MakeFrameLabel(QStringLiteral("Abrundung:"), PnAbrundung, 8, 2, 140);
    IIAbrundung = ZahlInput(PnAbrundung, "IIAbrundung", 150, 2, 0, 99);

    // --- crosses ---
    TSKreuz = new QWidget;
    TSKreuz->setObjectName(QStringLiteral("TSKreuz"));
    PCForm->addWidget(TSKreuz);
    RBFest = Radio(TSKreuz, "RBFest", QStringLiteral("Fest:"), 8, 4, 90);
    PnFest = Panel(TSKreuz, "PnFest", 100, 2, 290, 28);
    FIKreuzFest = MMInput(PnFest, "FIKreuzFest", 0, 2, 0, 30, 1);
    RBRelativ = Radio(TSKreuz, "RBRelativ", QStringLiteral("Relativ:"), 8, 34, 90);
    PnRelativ = Panel(TSKreuz, "PnRelativ", 100, 32, 290, 28);
    IIKreuzRelativ = ZahlInput(PnRelativ, "IIKreuzRelativ", 0, 2, 0, 45);
    MakeFrameLabel(QStringLiteral("% der kürzeren Seite"), PnRelativ, 64, 2, 200);
    for (QRadioButton *rb : {RBFest, RBRelativ})
        connect(rb, &QRadioButton::clicked, this, [this] {
            PnFest->SetEnabled(RBFest->isChecked());
            PnRelativ->SetEnabled(RBRelativ->isChecked());
            if (FUpdating || !FFeld)
                return;
            FFeld->FRelativ = RBRelativ->isChecked();
            Changed();
        });

    // --- parallelogram and trapezium ---
    TSParallel = new QWidget;
    TSParallel->setObjectName(QStringLiteral("TSParallel"));
    PCForm->addWidget(TSParallel);
    LbParallel1
        = MakeFrameLabel(QStringLiteral("Die Basisseite hat eine Länge"), TSParallel, 8, 4, 384);
    LbParallel1->setObjectName(QStringLiteral("LbParallel1"));
    // The run of blanks leaves room for IIParallel, which is 60 pixels wide from x 36 in the same
    // line and lies above the label because it is created after it. FormTypeChanged swaps the
    // caption and has to keep the same gap.
    LbParallel2
        = MakeFrameLabel(QStringLiteral("von                      % der entsprechenden Feldseite."),
                         TSParallel, 8, 30, 384);
    LbParallel2->setObjectName(QStringLiteral("LbParallel2"));
    IIParallel = ZahlInput(TSParallel, "IIParallel", 36, 30, 0, 100);
    GBDrehung = new TOrvGroupBox(TSParallel);
    GBDrehung->setObjectName(QStringLiteral("GBDrehung"));
    GBDrehung->setTitle(QStringLiteral("Drehung:"));
    GBDrehung->setGeometry(4, 60, 392, 50);
    RBDrehKeine = Radio(GBDrehung, "RBDrehKeine", QStringLiteral("Keine"), 10, 22, 80);
    RBDreh90 = Radio(GBDrehung, "RBDreh90", QStringLiteral("90° "), 100, 22, 80);
    RBDreh180 = Radio(GBDrehung, "RBDreh180", QStringLiteral("180°"), 190, 22, 80);
    RBDrehM90 = Radio(GBDrehung, "RBDrehM90", QStringLiteral("-90°"), 280, 22, 80);
    // The turn of -90° is stored as 270, so the four choices are the angles 0 to 270 in steps of
    // 90. They go into FDrehung, the member IIDrehung also writes.
    const std::pair<QRadioButton *, int32_t> drehungen[]
        = {{RBDrehKeine, 0}, {RBDreh90, 90}, {RBDreh180, 180}, {RBDrehM90, 270}};
    for (const auto &[rb, grad] : drehungen)
        connect(rb, &QRadioButton::clicked, this, [this, grad = grad] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FDrehung = grad;
            Changed();
        });

    // --- boards ---
    TSTafel = new QWidget;
    TSTafel->setObjectName(QStringLiteral("TSTafel"));
    PCForm->addWidget(TSTafel);
    MakeFrameLabel(QStringLiteral("Rahmenbreite:"), TSTafel, 8, 4, 100);
    FIRahmenBreite = MMInput(TSTafel, "FIRahmenBreite", 110, 4, 0, 30, 0.1);
    auto *fuellung = new TOrvGroupBox(TSTafel);
    fuellung->setObjectName(QStringLiteral("GBRahmenFuellung"));
    fuellung->setTitle(QStringLiteral("Rahmenfüllung:"));
    fuellung->setGeometry(4, 32, 392, 74);
    RBRahmenAuto = Radio(fuellung, "RBRahmenAuto", QStringLiteral("Automatisch"), 10, 20, 120);
    RBRahmenAngegeben
        = Radio(fuellung, "RBRahmenAngegeben", QStringLiteral("wie angegeben:"), 10, 44, 120);
    PnRahmenFarben = Panel(fuellung, "PnRahmenFarben", 132, 16, 256, 56);
    MakeFrameLabel(QStringLiteral("Helle Seite:"), PnRahmenFarben, 0, 0, 90);
    CBRahmenHell = new TOrvColorBox(PnRahmenFarben);
    CBRahmenHell->setObjectName(QStringLiteral("CBRahmenHell"));
    CBRahmenHell->setGeometry(92, 0, 58, 26);
    MakeFrameLabel(QStringLiteral("Dunkle Seite:"), PnRahmenFarben, 0, 28, 90);
    CBRahmenDunkel = new TOrvColorBox(PnRahmenFarben);
    CBRahmenDunkel->setObjectName(QStringLiteral("CBRahmenDunkel"));
    CBRahmenDunkel->setGeometry(92, 28, 58, 26);
    for (QRadioButton *rb : {RBRahmenAuto, RBRahmenAngegeben})
        connect(rb, &QRadioButton::clicked, this, [this] {
            PnRahmenFarben->SetEnabled(RBRahmenAngegeben->isChecked());
            if (FUpdating || !FFeld)
                return;
            FFeld->FRahmenAuto = RBRahmenAuto->isChecked();
            // Passing false leaves the text characters alone; the colour and dash style handlers
            // of this page do the same.
            Changed(false);
        });
    const std::pair<TOrvColorBox *, TColor TFeldForm::*> rahmenFarben[]
        = {{CBRahmenHell, &TFeldForm::FRahmenHell}, {CBRahmenDunkel, &TFeldForm::FRahmenDunkel}};
    for (const auto &[box, farbe] : rahmenFarben) {
        // Board sides are opaque: the dialog offers no transparency.
        box->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
            Changed = TDlgColors::Execute(Color, false);
            Alpha = 255;
        };
        box->OnChanged = [this, box = box, farbe = farbe](QObject *) {
            if (FUpdating || !FFeld)
                return;
            FFeld->*farbe = box->InnerColor();
            Changed(false);
        };
    }
    CPLinien = new TOrvCheckPanel(TSTafel);
    CPLinien->setObjectName(QStringLiteral("CPLinien"));
    CPLinien->SetCaption(QStringLiteral("Linien:"));
    CPLinien->setGeometry(4, 110, 392, 86);
    MakeFrameLabel(QStringLiteral("Dicke: "), CPLinien, 10, 22, 60);
    FITLDicke = MMInput(CPLinien, "FITLDicke", 72, 22, 0.1, 10, 0.1);
    MakeFrameLabel(QStringLiteral("Farbe:"), CPLinien, 210, 22, 50);
    CBTLFarbe = new TOrvColorBox(CPLinien);
    CBTLFarbe->setObjectName(QStringLiteral("CBTLFarbe"));
    CBTLFarbe->setGeometry(262, 20, 58, 26);
    CBTLFarbe->OnBtnClick = AskFrameColor;
    CBTLFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FTLColor = CBTLFarbe->GPColor();
        Changed(false);
    };
    MakeFrameLabel(QStringLiteral("Stil:"), CPLinien, 10, 52, 60);
    CBTLStil = new TDataComboBox(CPLinien);
    CBTLStil->setObjectName(QStringLiteral("CBTLStil"));
    CBTLStil->setGeometry(72, 52, 150, 24);
    CBTLStil->SetStyle(csOwnerDrawFixed);
    // The items carry no text, only the dash style as data, since OnDrawItem paints them. The loop
    // starts at DashStyleSolid, which is 0 in GDI+, so an item's index equals its style; OnChange
    // and SetInfos convert between the two on that ground.
    for (intptr_t stil = DashStyleSolid; stil <= DashStyleDashDotDot; ++stil)
        CBTLStil->Items().AddObject(QString(), reinterpret_cast<void *>(stil));
    CBTLStil->SetItemIndex(0);
    CBTLStil->OnDrawItem = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState) {
        QPainter *painter = CBTLStil->Canvas().Painter;
        if (!painter)
            return;
        painter->setBrush(CBTLStil->Canvas().Brush);
        painter->setPen(CBTLStil->Canvas().FontColor);
        // An index of -1, with nothing selected, is drawn as the first style. QRect's right and
        // bottom name the last pixel inside, while TRect gets the edge after it: a left of 0 and a
        // width of 150 give a right of 149, passed on as 150.
        DrawDashStyleItem(painter, std::max(Index, 0),
                          TRect {Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1},
                          CBTLStil->isEnabled());
    };
    CBTLStil->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBTLStil->ItemIndex() < 0)
            return;
        FFeld->FTLDashStyle = DashStyle(CBTLStil->ItemIndex());
        Changed(false);
    };
    CPLinien->OnChecked = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FTafelLinien = CPLinien->Checked();
        Changed();
    };

    // --- the diagonal stripe ---
    TSStreifen = new QWidget;
    TSStreifen->setObjectName(QStringLiteral("TSStreifen"));
    PCForm->addWidget(TSStreifen);
    MakeFrameLabel(QStringLiteral("Streifenhöhe von"), TSStreifen, 8, 4, 120);
    IIDStrHoehe = ZahlInput(TSStreifen, "IIDStrHoehe", 130, 4, 0, 100);
    MakeFrameLabel(QStringLiteral("% der kleinsten Seitenlänge."), TSStreifen, 194, 4, 200);
    auto *position = new TOrvGroupBox(TSStreifen);
    position->setObjectName(QStringLiteral("GBDStrPosition"));
    position->setTitle(QStringLiteral("Position:"));
    position->setGeometry(4, 34, 392, 74);
    RBDStrOL = Radio(position, "RBDStrOL", QStringLiteral("Oben-links"), 10, 20, 150);
    RBDStrOR = Radio(position, "RBDStrOR", QStringLiteral("Oben-rechts"), 200, 20, 150);
    RBDStrUL = Radio(position, "RBDStrUL", QStringLiteral("Unten-links"), 10, 46, 150);
    RBDStrUR = Radio(position, "RBDStrUR", QStringLiteral("Unten-rechts"), 200, 46, 150);
    const std::pair<QRadioButton *, TFormDStrPos> positionen[] = {{RBDStrOL, fdspObenLinks},
                                                                  {RBDStrOR, fdspObenRechts},
                                                                  {RBDStrUL, fdspUntenLinks},
                                                                  {RBDStrUR, fdspUntenRechts}};
    for (const auto &[rb, pos] : positionen)
        connect(rb, &QRadioButton::clicked, this, [this, pos = pos] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FDStrPosition = pos;
            Changed();
        });

    // --- the number inputs: written only when the user gave another value ---
    auto zahl = [this](TIntInput *Input, std::function<void(int32_t)> Schreiben) {
        Input->OnChangeValue = [this, Input, Schreiben](QObject *) {
            if (FUpdating || !FFeld)
                return;
            const int32_t wert = Input->Value();
            if (wert < Input->Min() || wert > Input->Max() || !FEingaben.Neu(*Input))
                return;
            Schreiben(wert);
            Changed();
        };
    };
    // The same path for millimetre inputs; the range is checked in millimetres, before the
    // conversion to tenths in Schreiben.
    auto mm = [this](TFloatInput *Input, std::function<void(double)> Schreiben) {
        Input->OnChangeValue = [this, Input, Schreiben](QObject *) {
            if (FUpdating || !FFeld)
                return;
            const double wert = Input->Value();
            if (wert < Input->Min() || wert > Input->Max() || !FEingaben.Neu(*Input))
                return;
            Schreiben(wert);
            Changed();
        };
    };
    // Some members have two controls on different pages: FRundungG has FIRundungG and FIKreuzFest,
    // FRelValue has IIKreuzRelativ and IIParallel, and FDrehung has IIDrehung and the rotation
    // buttons. Writing one leaves its partner showing the old value, so FormTypeChanged reloads
    // them when it turns to a page. Another shared member needs the same reload.
    mm(FIRundungG, [this](double W) { FFeld->FRundungG = Zehntel(W); });
    mm(FIKreuzFest, [this](double W) { FFeld->FRundungG = Zehntel(W); });
    mm(FIRundungH, [this](double W) { FFeld->FRundungH = Zehntel(W); });
    mm(FIRundungV, [this](double W) { FFeld->FRundungV = Zehntel(W); });
    mm(FIRahmenBreite, [this](double W) { FFeld->FRahmenBreite = float(Zehntel(W)); });
    mm(FITLDicke, [this](double W) { FFeld->FTLDicke = float(Zehntel(W)); });
    zahl(IIEcken, [this](int32_t W) { FFeld->FEcken = W; });
    zahl(IIDrehung, [this](int32_t W) { FFeld->FDrehung = W; });
    zahl(IISchaerfe, [this](int32_t W) { FFeld->FSchaerfe = W; });
    // Percent become a fraction, so 25 is stored as 0.25; SetInfos multiplies by 100 to show it
    // again.
    zahl(IIAbrundung, [this](int32_t W) { FFeld->FAbrundung = float(W) / 100; });
    zahl(IIKreuzRelativ, [this](int32_t W) { FFeld->FRelValue = W; });
    zahl(IIParallel, [this](int32_t W) { FFeld->FRelValue = W; });
    zahl(IIDStrHoehe, [this](int32_t W) { FFeld->FDStrHoehe = W; });
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    // The state before a field is bound. setChecked raises no clicked signal, so the panels beside
    // the unchosen buttons are disabled by hand.
    RBGleichmaessig->setChecked(true);
    PnUnterschiedlich->SetEnabled(false);
    RBRelativ->setChecked(true);
    PnFest->SetEnabled(false);
    RBRahmenAuto->setChecked(true);
    PnRahmenFarben->SetEnabled(false);
    RBDrehKeine->setChecked(true);
    RBDStrUR->setChecked(true);
}

// Binds the field to edit and the two neighbouring frames, then loads the controls. The pointers
// are stored first because HoeheEnabled and FormTypeChanged work through them. A null Feld ends
// the call there: the controls keep what they show, and their handlers write nothing until a field
// is bound. Either frame may be null, and is then not informed.
void TFraObjForm::SetInfos(TFeldForm *Feld,
                           TFraTextInfos *FraTextInfos,
                           TFraLageGroesse *FraLageGroesse)
{
    FFeld = Feld;
    FFraTextInfos = FraTextInfos;
    FFraLageGroesse = FraLageGroesse;
    if (!Feld)
        return;
    // Held until the last control is loaded; without it a control that reports being set from code
    // would write half-loaded values back into the field.
    FUpdating = true;
    CBFormType->SetValue(Feld->FFormType);
    CBGleichseitig->setChecked(Feld->FGleichseitig);
    HoeheEnabled(!Feld->FGleichseitig);
    (Feld->FRundungGleich ? RBGleichmaessig : RBUnterschiedlich)->setChecked(true);
    PnGleich->SetEnabled(Feld->FRundungGleich);
    PnUnterschiedlich->SetEnabled(!Feld->FRundungGleich);
    FEingaben.Zeige(*FIRundungG, Feld->FRundungG / 10.0);
    FEingaben.Zeige(*FIRundungH, Feld->FRundungH / 10.0);
    FEingaben.Zeige(*FIRundungV, Feld->FRundungV / 10.0);
    FEingaben.Zeige(*FIKreuzFest, Feld->FRundungG / 10.0);
    FEingaben.Zeige(*IIDrehung, Feld->FDrehung);
    FEingaben.Zeige(*IISchaerfe, Feld->FSchaerfe);
    // Every page is loaded, also those the type does not show: the crosses and the
    // parallelograms share their stored value.
    FEingaben.Zeige(*IIAbrundung, int32_t(Round(double(Feld->FAbrundung) * 100)));
    FEingaben.Zeige(*IIKreuzRelativ, Feld->FRelValue);
    FEingaben.Zeige(*IIParallel, Feld->FRelValue);
    FEingaben.Zeige(*FIRahmenBreite, double(Feld->FRahmenBreite) / 10);
    (Feld->FRahmenAuto ? RBRahmenAuto : RBRahmenAngegeben)->setChecked(true);
    PnRahmenFarben->SetEnabled(!Feld->FRahmenAuto);
    CBRahmenHell->SetInnerColor(Feld->FRahmenHell);
    CBRahmenHell->SetInnerAlpha(255);
    CBRahmenDunkel->SetInnerColor(Feld->FRahmenDunkel);
    CBRahmenDunkel->SetInnerAlpha(255);
    (Feld->FRelativ ? RBRelativ : RBFest)->setChecked(true);
    FEingaben.Zeige(*IIDStrHoehe, Feld->FDStrHoehe);
    // Indexed by the enum value, so the buttons must stand in enum order. The check below keeps an
    // unknown value from reading past the array; the buttons then stay as they are.
    QRadioButton *const positionen[] = {RBDStrOL, RBDStrOR, RBDStrUL, RBDStrUR};
    if (Feld->FDStrPosition >= fdspObenLinks && Feld->FDStrPosition <= fdspUntenRechts)
        positionen[Feld->FDStrPosition]->setChecked(true);
    CBEckeOL->setChecked(Feld->FEckeOL);
    CBEckeOR->setChecked(Feld->FEckeOR);
    CBEckeUL->setChecked(Feld->FEckeUL);
    CBEckeUR->setChecked(Feld->FEckeUR);
    PnFest->SetEnabled(RBFest->isChecked());
    PnRelativ->SetEnabled(RBRelativ->isChecked());
    FormTypeChanged();
    CPLinien->SetChecked(Feld->FTafelLinien);
    CPLinien->SetEnabled(true);
    FEingaben.Zeige(*FITLDicke, double(Feld->FTLDicke) / 10);
    CBTLFarbe->SetGPColor(Feld->FTLColor);
    // A style outside the list, such as a custom one, selects nothing. The handler ignores a
    // negative index, so the field keeps its style until the user picks another.
    CBTLStil->SetItemIndex(Feld->FTLDashStyle >= DashStyleSolid
                                   && Feld->FTLDashStyle <= DashStyleDashDotDot
                               ? int32_t(Feld->FTLDashStyle)
                               : -1);
    FUpdating = false;
}

QSize TFraObjForm::sizeHint() const
{
    return {400, 262};
}

// Fits the controls to the field's type; runs on loading, on a new type and on a click on
// CBGleichseitig. It chooses the page, sets captions and help context and decides whether the
// height may be edited. The field's values are only shown here, not written.
void TFraObjForm::FormTypeChanged()
{
    if (!FFeld)
        return;
    // Saved and put back rather than cleared, as SetInfos calls this in the middle of loading and
    // still needs the guard afterwards.
    const bool updating = FUpdating;
    FUpdating = true;
    const int32_t typ = FFeld->FFormType;
    // Read from the check box, so SetInfos has to load it before calling this.
    const bool gleichseitig = CBGleichseitig->isChecked();
    int32_t help = HelpStandard;
    switch (typ) {
    case ftRoundRect:
    case ftAchteck: {
        PCForm->setCurrentWidget(TSEinfach);
        // Shown again, as the plain types in the default branch hide both parts of this page.
        PnRundung->show();
        GBEcken->show();
        const bool rund = typ == ftRoundRect;
        FEingaben.Zeige(*FIRundungG, FFeld->FRundungG / 10.0);
        LbRundung->setText(rund ? QStringLiteral("Rundung:") : QStringLiteral("Abflachung:"));
        GBEcken->setTitle(rund ? QStringLiteral("Rundung an den Ecken:")
                               : QStringLiteral("Abflachung an den Ecken:"));
        help = rund ? 21 : 14;
        HoeheEnabled(!gleichseitig);
        break;
    }
    case ftPolygon:
    case ftStern:
        PCForm->setCurrentWidget(TSPolygon);
        IIEcken->SetMin(typ == ftPolygon ? 3 : 5);
        LbEcken->setText(typ == ftPolygon ? QStringLiteral("Anzahl der Ecken:")
                                          : QStringLiteral("Anzahl der Spitzen:"));
        FEingaben.Zeige(*IIDrehung, FFeld->FDrehung);
        PnSchaerfe->hide();
        PnAbrundung->hide();
        help = typ == ftPolygon ? 32 : 36;
        HoeheEnabled(true);
        break;
    case ftSternPoly:
    case ftSternAbger:
    case ftSternKonkav:
    case ftStern3D:
    case ftSternWeihn:
        PCForm->setCurrentWidget(TSPolygon);
        LbEcken->setText(QStringLiteral("Anzahl der Spitzen:"));
        IIEcken->SetMin(3);
        IIEcken->SetMax(typ == ftStern3D ? 8 : 99);
        FEingaben.Zeige(*IIDrehung, FFeld->FDrehung);
        FEingaben.Zeige(*IIAbrundung, int32_t(Round(double(FFeld->FAbrundung) * 100)));
        PnSchaerfe->show();
        // Only ftSternAbger shows the rounding, so its panel is hidden for the other stars, though
        // its value stays loaded.
        PnAbrundung->setVisible(typ == ftSternAbger);
        help = typ == ftSternPoly  ? 33
            : typ == ftSternAbger  ? 201
            : typ == ftSternKonkav ? 203
            : typ == ftSternWeihn  ? 205
                                   : HelpStandard;
        HoeheEnabled(true);
        break;
    case ftKreuz1:
    case ftKreuz2:
    case ftKreuz3:
        PCForm->setCurrentWidget(TSKreuz);
        // The fixed indentation shares its value with the rounding.
        FEingaben.Zeige(*FIKreuzFest, FFeld->FRundungG / 10.0);
        FEingaben.Zeige(*IIKreuzRelativ, FFeld->FRelValue);
        help = typ == ftKreuz1 ? 28 : typ == ftKreuz2 ? 29 : 27;
        HoeheEnabled(true);
        break;
    case ftParallel:
    case ftTrapez: {
        PCForm->setCurrentWidget(TSParallel);
        const bool parallel = typ == ftParallel;
        LbParallel1->setText(
            parallel ? QStringLiteral("Die Basisseite hat eine Länge")
                     : QStringLiteral("Die der Basisseite gegenüberliegende Seite hat eine Länge"));
        LbParallel2->setText(
            parallel ? QStringLiteral("von                      % der entsprechenden Feldseite.")
                     : QStringLiteral("von                      % der Basisseite."));
        help = parallel ? 30 : 39;
        QRadioButton *const drehungen[] = {RBDrehKeine, RBDreh90, RBDreh180, RBDrehM90};
        // FDrehung may hold an angle set on the polygon page, such as 45, so it is reduced to a
        // quadrant first to pick one of the four buttons. Showing it does not change the stored
        // angle.
        drehungen[AngleQuadrant(FFeld->FDrehung)]->setChecked(true);
        FEingaben.Zeige(*IIParallel, FFeld->FRelValue);
        HoeheEnabled(true);
        break;
    }
    case ftErhTafel:
    case ftVertTafel:
        PCForm->setCurrentWidget(TSTafel);
        help = typ == ftErhTafel ? 37 : 38;
        HoeheEnabled(true);
        break;
    case ftDiagStreifen:
        PCForm->setCurrentWidget(TSStreifen);
        help = 39;
        break;
    default:
        // Plain shapes without settings get the simple page with both parts hidden, so it looks
        // empty. The test relies on the enum keeping these types between ftRechteck and
        // ftSechseckV; a type outside that range leaves page and height input as they were.
        if (typ >= ftRechteck && typ <= ftSechseckV) {
            PCForm->setCurrentWidget(TSEinfach);
            PnRundung->hide();
            GBEcken->hide();
            HoeheEnabled(!gleichseitig);
        }
        break;
    }
    // The corner count after the limits of the type are set.
    FEingaben.Zeige(*IIEcken, FFeld->FEcken);
    FHelpContext = help;
    setProperty("HelpContext", help);
    // Restored before the events go out, so listeners run with the guard off after a user's
    // choice, but still on during loading.
    FUpdating = updating;
    if (OnHelpContext)
        OnHelpContext(this, help);
    // The text frame hears of every call, with an empty set for types other than the stripe, so
    // leaving the stripe is passed on too.
    if (FFraTextInfos)
        FFraTextInfos->FormChanged(
            typ == ftDiagStreifen ? TTextRichtungen {trKreisfoermig, trGeschwungen, trFormFuellung}
                                  : TTextRichtungen {});
}

// Does nothing without a size frame, or while that frame has not created its PnHoehe, which starts
// as null.
void TFraObjForm::HoeheEnabled(bool Enabled)
{
    if (FFraLageGroesse && FFraLageGroesse->PnHoehe)
        FFraLageGroesse->PnHoehe->SetEnabled(Enabled);
}

// Called by the handlers once the field has been written. The text characters are reset before
// OnFormChanged is raised, so a listener finds the field already in its new state.
void TFraObjForm::Changed(bool ResetText)
{
    if (!FFeld)
        return;
    if (ResetText)
        FFeld->ResetTextChars();
    if (OnFormChanged)
        OnFormChanged(this);
}

} // namespace opv
