/*
 * Edits the shape values of a bound TGPExtPolygons, either as one common value or as up to four
 * separate ones. SetInfos binds the polygons and loads the numbers, then UpdateProperties picks
 * the rows and captions that fit their value class. User input runs the other way: an input or
 * radio handler writes straight into the bound polygons and then reports through OnChange.
 * FUpdating is raised while the frame fills itself, so that its own writes are not taken for
 * edits. The bound object must stay alive until another one or nullptr is set.
 */
#include "props/Frame_Shape.h"

#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "props/FrameHelpers.h"
#include "shapes/GdiPExtDraw.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace opv {

namespace {

constexpr int32_t ShapeFrameWidth = 370;
// The value box starts at 56 and is 12 + 4 * 28 + 4 = 128 high with four rows, so it ends exactly
// at 184.
constexpr int32_t ShapeFrameHeight = 184;
// Where the one value's input stands: beside the caption "Symetrisch: ", or beside the radio.
constexpr int32_t GleichLeftSymetrisch = 72;
constexpr int32_t GleichLeft = 104;
constexpr int32_t ShapeRowTop = 12;
constexpr int32_t ShapeRowStep = 28;

// The percent label gets a name derived from the input's, and both share one parent.
// UpdateProperties finds the label again by that name, so the pattern has to match in both places.
TFloatInput *ShapeValueInput(QWidget *Parent, const char *Name, int32_t X, int32_t Y)
{
    TFloatInput *input = MakeFrameFloatInput(Parent, Name, 0, 100, 5, 1, QRect(X, Y, 70, 24));
    MakeFrameLabel(QStringLiteral("%"), Parent, X + 74, Y, 20)
        ->setObjectName(QStringLiteral("Lb%1Prozent").arg(QLatin1String(Name)));
    return input;
}

// The inputs a class shows, in display order: caption and value number (1 to 4).
std::vector<std::pair<QString, int32_t>> ShapeClassInputs(TGPExtAlterValues Class)
{
    // The number picks the value, the position in the list only the row. Left/right therefore
    // shows value 4 first and value 2 below it. A class without separate values yields an empty
    // list.
    switch (Class) {
    case eavLeftRight:
        return {{QStringLiteral("Links:"), 4}, {QStringLiteral("Rechts:"), 2}};
    case eavTopBottom:
        return {{QStringLiteral("Oben:"), 1}, {QStringLiteral("Unten:"), 3}};
    case eavTL_BR:
        return {{QStringLiteral("Oben/links:"), 1}, {QStringLiteral("Unten/rechts:"), 3}};
    case eavTR_BL:
        return {{QStringLiteral("Oben/rechts:"), 2}, {QStringLiteral("Unten/links:"), 4}};
    case eavSides:
        return {{QStringLiteral("Oben:"), 1},
                {QStringLiteral("Rechts:"), 2},
                {QStringLiteral("Unten:"), 3},
                {QStringLiteral("Links:"), 4}};
    case eavCorners:
        return {{QStringLiteral("Oben/links:"), 1},
                {QStringLiteral("Oben/rechts:"), 2},
                {QStringLiteral("Unten/rechts:"), 3},
                {QStringLiteral("Unten/links:"), 4}};
    default:
        return {};
    }
}

} // namespace

TFraShape::TFraShape(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraShape"));

    PnGleich = new TOrvPanel(this);
    PnGleich->setObjectName(QStringLiteral("PnGleich"));
    PnGleich->setGeometry(0, 0, ShapeFrameWidth, 28);
    PnGleich->BevelOuter = bvNone;
    LbSymetrisch = MakeFrameLabel(QStringLiteral("Symetrisch: "), PnGleich, 8, 4, 64);
    LbSymetrisch->setObjectName(QStringLiteral("LbSymetrisch"));
    LbSymetrisch->resize(std::max(64, LbSymetrisch->sizeHint().width()), LbSymetrisch->height());
    LbSymetrisch->hide();
    RBGleich = new QRadioButton(QStringLiteral("Gleiche Werte:"), PnGleich);
    RBGleich->setObjectName(QStringLiteral("RBGleich"));
    RBGleich->setGeometry(8, 2, 96, 24);
    RBGleich->resize(std::max(96, RBGleich->sizeHint().width()), 24);
    FIAltValue = ShapeValueInput(PnGleich, "FIAltValue", GleichLeft, 2);

    RBUnterschiedlich = new QRadioButton(QStringLiteral("Unterschiedliche Werte:"), this);
    RBUnterschiedlich->setObjectName(QStringLiteral("RBUnterschiedlich"));
    RBUnterschiedlich->setGeometry(8, 30, 200, 24);
    RBUnterschiedlich->resize(std::max(200, RBUnterschiedlich->sizeHint().width()), 24);
    GBWerte = new TOrvGroupBox(this);
    GBWerte->setObjectName(QStringLiteral("GBWerte"));
    GBWerte->setGeometry(8, 56, ShapeFrameWidth - 16, ShapeRowTop + 4 * ShapeRowStep + 4);
    static const char *const namen[] = {"FIAltValue1", "FIAltValue2", "FIAltValue3", "FIAltValue4"};
    for (int32_t i = 0; i < 4; ++i) {
        LbWerte[size_t(i)]
            = MakeFrameLabel(QString(), GBWerte, 10, ShapeRowTop + i * ShapeRowStep, 110);
        LbWerte[size_t(i)]->setObjectName(QStringLiteral("LbAltValue%1").arg(i + 1));
        FIWerte[size_t(i)]
            = ShapeValueInput(GBWerte, namen[i], 124, ShapeRowTop + i * ShapeRowStep);
    }
    // Both radios stand in different parents: each unticks the other itself.
    RBGleich->setAutoExclusive(false);
    RBUnterschiedlich->setAutoExclusive(false);
    // Qt emits clicked for user actions but not for setChecked, so setting the radios from code
    // does not lead back into RadioClicked.
    connect(RBGleich, &QRadioButton::clicked, this, [this] { RadioClicked(true); });
    connect(RBUnterschiedlich, &QRadioButton::clicked, this, [this] { RadioClicked(false); });

    using TSetter = std::function<void(TGPExtPolygons &, float)>;
    // Index n - 1 of FIWerte belongs to value n. SetInfos and the numbers in ShapeClassInputs rely
    // on the same pairing, so they can only be changed together.
    const std::pair<TFloatInput *, TSetter> eingaben[]
        = {{FIAltValue, &TGPExtPolygons::SetAltValue},
           {FIWerte[0], &TGPExtPolygons::SetAltValue1},
           {FIWerte[1], &TGPExtPolygons::SetAltValue2},
           {FIWerte[2], &TGPExtPolygons::SetAltValue3},
           {FIWerte[3], &TGPExtPolygons::SetAltValue4}};
    // The handlers outlive this local table, so each one keeps its own copies of the input pointer
    // and the setter.
    for (const auto &[input, setter] : eingaben)
        input->OnChangeValue = [this, input = input, setter = setter](QObject *) {
            if (FUpdating || !FPolygons)
                return;
            const double wert = input->Value();
            // Neu is asked only for a number within the input's limits. A number outside them
            // leaves the polygons as they are and announces nothing.
            if (wert < input->Min() || wert > input->Max() || !FEingaben.Neu(*input))
                return;
            setter(*FPolygons, float(wert));
            Changed();
        };
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    // Since setChecked triggers no click handler, the box with the separate values has to be
    // disabled by hand to match.
    RBGleich->setChecked(true);
    GBWerte->SetEnabled(false);
    setFixedSize(sizeHint());
}

TFraShape::~TFraShape() = default;

QSize TFraShape::sizeHint() const
{
    return {ShapeFrameWidth, ShapeFrameHeight};
}

// Unbinding with nullptr leaves the last numbers on show, but the handlers then stop before
// touching any polygons.
void TFraShape::SetInfos(TGPExtPolygons *Polygons)
{
    FPolygons = Polygons;
    if (!Polygons)
        return;
    // The former state is restored instead of plain false, so a call made during another update
    // does not lift the outer guard early.
    const bool updating = FUpdating;
    FUpdating = true;
    FEingaben.Zeige(*FIAltValue, Polygons->AltValue());
    FEingaben.Zeige(*FIWerte[0], Polygons->AltValue1());
    FEingaben.Zeige(*FIWerte[1], Polygons->AltValue2());
    FEingaben.Zeige(*FIWerte[2], Polygons->AltValue3());
    FEingaben.Zeige(*FIWerte[3], Polygons->AltValue4());
    FUpdating = updating;
    UpdateProperties();
}

// Arranges the frame by the value class and the symmetry flag without reloading numbers; those
// come from SetInfos. For eavNone the previous layout stays.
void TFraShape::UpdateProperties()
{
    if (!FPolygons)
        return;
    const TGPExtAlterValues klasse = FPolygons->GetAlterValues();
    if (klasse == eavNone)
        return;
    const bool updating = FUpdating;
    FUpdating = true;
    auto prozent = [](TFloatInput *Input) {
        return Input->parentWidget()->findChild<QLabel *>(
            QStringLiteral("Lb%1Prozent").arg(Input->objectName()));
    };
    // The input stands where the layout puts it, or right of a caption the font makes wider.
    auto platziere = [&](int32_t Left) {
        const QWidget *caption = klasse == eavSymetric ? static_cast<QWidget *>(LbSymetrisch)
                                                       : static_cast<QWidget *>(RBGleich);
        // With the radio at 8 and 96 wide, 8 + 96 + 4 = 108 exceeds the requested 104, so the
        // input moves to 108 and its percent label to 182.
        Left = std::max(Left, caption->x() + caption->width() + 4);
        FIAltValue->move(Left, FIAltValue->y());
        if (QLabel *label = prozent(FIAltValue))
            label->move(Left + 74, label->y());
    };
    if (klasse == eavSymetric) {
        LbSymetrisch->show();
        RBGleich->hide();
        RBUnterschiedlich->hide();
        GBWerte->hide();
        platziere(GleichLeftSymetrisch);
        FIAltValue->setEnabled(true);
    } else {
        const bool gleich = FPolygons->Symetrisch();
        LbSymetrisch->hide();
        RBGleich->show();
        RBUnterschiedlich->show();
        GBWerte->show();
        RBGleich->setChecked(gleich);
        RBUnterschiedlich->setChecked(!gleich);
        platziere(GleichLeft);
        FIAltValue->setEnabled(gleich);
        GBWerte->SetEnabled(!gleich);
        const auto eingaben = ShapeClassInputs(klasse);
        // The inputs stand in display order, each showing its own value.
        for (int32_t i = 0; i < 4; ++i) {
            // All four rows are hidden first, because the class shown before may have used inputs
            // that the new one lacks.
            TFloatInput *input = FIWerte[size_t(i)];
            LbWerte[size_t(i)]->hide();
            input->hide();
            if (QLabel *label = prozent(input))
                label->hide();
        }
        for (size_t zeile = 0; zeile < eingaben.size(); ++zeile) {
            const auto &[caption, nummer] = eingaben[zeile];
            // For left/right, value 4 lands at y = 12 and value 2 at 40; the box then shrinks to
            // 12 + 2 * 28 + 4 = 72.
            const int32_t y = ShapeRowTop + int32_t(zeile) * ShapeRowStep;
            QLabel *lb = LbWerte[size_t(nummer - 1)];
            TFloatInput *input = FIWerte[size_t(nummer - 1)];
            lb->setText(caption);
            lb->move(lb->x(), y);
            lb->show();
            input->move(input->x(), y);
            input->show();
            if (QLabel *label = prozent(input)) {
                label->move(label->x(), y);
                label->show();
            }
        }
        GBWerte->resize(GBWerte->width(),
                        ShapeRowTop + int32_t(eingaben.size()) * ShapeRowStep + 4);
    }
    FUpdating = updating;
}

void TFraShape::RadioClicked(bool Gleich)
{
    // Without auto-exclusivity a click on the ticked radio would untick it, so both states are set
    // explicitly here. This happens before the guard, so the radios also switch while nothing is
    // bound.
    RBGleich->setChecked(Gleich);
    RBUnterschiedlich->setChecked(!Gleich);
    FIAltValue->setEnabled(Gleich);
    GBWerte->SetEnabled(!Gleich);
    if (FUpdating || !FPolygons)
        return;
    FPolygons->SetSymetrisch(Gleich);
    Changed();
}

void TFraShape::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace opv
