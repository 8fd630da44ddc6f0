/*
 * Builds the rows that edit the stripes and bands of pattern fills, writing each edit straight
 * into the entry shown. A row holds a bare pointer to its entry, and the store functions use it
 * unchecked, so SetStripe or SetBand must come before input. While an entry is loaded, FSetting
 * mutes the handlers, so filling the inputs does not count as an edit. Move and delete clicks only
 * go outwards with the row's index; the owner changes the list and loads the rows again. The band
 * row plays both parts: it is a row to its owner and itself owns the thin-stripe rows in its
 * scroll box.
 */
#include "props/FuellungStreifenFra.h"

#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvScrollBox.h"
#include "props/ExpandBox.h"
#include "props/FrameHelpers.h"
#include "props/PatternFillFrm.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <memory>

namespace opv {

namespace {

// Captions are given the same Y as the input beside them and are set three pixels lower to meet
// its text: Y 38 puts the label at 41 next to an input at 38.
QLabel *Beschriftung(QWidget *Parent, const QString &Text, int32_t X, int32_t Y)
{
    auto *label = new QLabel(Text, Parent);
    label->move(X, Y + 3);
    // No layout manages these rows, so the label must take its size from its text here.
    label->adjustSize();
    return label;
}

const QString HintHoeher = QStringLiteral("Verschiebt den Streifen\r\neine Position höher");
const QString HintTiefer = QStringLiteral("Verschiebt den Streifen\r\neine Position tiefer");
const QString HintEntfernen = QStringLiteral("Entfernt den Streifen");

} // namespace

TFraStreifenZeile::TFraStreifenZeile(QWidget *Parent)
    : QWidget(Parent)
{
}

// Min, Max, Step and Decimals are in the unit shown on screen; Store converts to the unit of the
// entry. Store runs before Changed, so whoever listens to OnChange finds the new value already in
// the entry.
TFloatInput *TFraStreifenZeile::Eingabe(const char *Name,
                                        const QRect &Rect,
                                        double Min,
                                        double Max,
                                        double Step,
                                        int32_t Decimals,
                                        std::function<void(double Value)> Store)
{
    TFloatInput *input = MakeFrameFloatInput(this, Name, Min, Max, Step, Decimals, Rect);
    input->AutoRange = true;
    auto handler = [this, input, Store = std::move(Store)](QObject *) {
        // FSetting is up while an entry is being loaded and stays up after Loesen. Without this
        // test a loaded value would be written back and reported as a change by the user.
        if (FSetting)
            return;
        Store(input->Value());
        Changed();
    };
    // Both events get the same handler, so an edit is stored whichever of them fires.
    input->OnChangeValue = handler;
    input->OnChangeText = handler;
    return input;
}

// The row owns the button as its Qt parent. The caller connects the click, since its target
// differs from button to button.
TImgSpeedBtn *TFraStreifenZeile::Knopf(const char *Name,
                                       const QString &Caption,
                                       const QString &Hint,
                                       const QRect &Rect)
{
    auto *button = new TImgSpeedBtn(this);
    button->setObjectName(QLatin1String(Name));
    button->SetCaption(Caption);
    button->setToolTip(Hint);
    button->setGeometry(Rect);
    return button;
}

// The colour counterpart of Eingabe: the same loading test, then store, then report. The button of
// the box asks for a colour through AskFrameColor.
TOrvColorBox *TFraStreifenZeile::FarbBox(const QRect &Rect, std::function<void(ARGB Color)> Store)
{
    auto *box = new TOrvColorBox(this);
    box->setObjectName(QStringLiteral("CBFarbe"));
    box->setGeometry(Rect);
    box->OnBtnClick = AskFrameColor;
    box->OnChanged = [this, box, Store = std::move(Store)](QObject *) {
        if (FSetting)
            return;
        Store(box->GPColor());
        Changed();
    };
    return box;
}

void TFraStreifenZeile::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Sends FIndex as it is at the time of the click, not as it was when the button was made: a row
// keeps its buttons while the owner gives it other positions.
void TFraStreifenZeile::Klick(const TFraFillPatternClick &Event)
{
    if (Event)
        Event(this, FIndex);
}

// ---------------------------------------------------------------------------------------------

TFraFuellungStreifen::TFraFuellungStreifen(QWidget *Parent)
    : TFraStreifenZeile(Parent)
{
    setObjectName(QStringLiteral("FraFuellungStreifen"));
    resize(316, 69);
    Beschriftung(this, QStringLiteral("Füllung:"), 4, 6);
    EBLineFill = new TExpandBox(this);
    EBLineFill->setObjectName(QStringLiteral("EBLineFill"));
    EBLineFill->setGeometry(64, 6, 180, 25);
    // The fill is read from the entry at each paint, so after a change or a new entry a plain
    // update() of the box is enough.
    EBLineFill->OnDraw = [this](QWidget *, QPainter *Canvas, const QRect &Rect) {
        if (FStripe && FStripe->FFill)
            FStripe->FFill->DrawInfoBox(Canvas, Rect);
    };
    EBLineFill->OnOpen = [this](QWidget *) {
        TFrmPatternFill *window = FrmPatternFill();
        if (!FStripe || !FStripe->FFill || window->isVisible())
            return;
        // The window gets a bare pointer to the stripe's own fill, which stays owned by FFill. A
        // press while the window is already visible was turned away above, so an edit in progress
        // is not taken over by another row.
        window->ShowAt(
            EBLineFill, FStripe->FFill.get(),
            [this](QObject *) {
                // Nothing is stored here: the callback only redraws the box and passes the report
                // on.
                EBLineFill->update();
                Changed();
            },
            true, true, QString());
    };
    Beschriftung(this, QStringLiteral("Breite:"), 4, 38);
    // The entry holds ten times the number shown: 2.5 is stored as 25, and SetStripe turns 25 back
    // into 2.5. The width starts at 1, while the gap below may be 0.
    FILineSize = Eingabe("FILineSize", {64, 38, 64, 22}, 1, 100, 1, 1,
                         [this](double Value) { FStripe->FSize = float(Value * 10); });
    Beschriftung(this, QStringLiteral("Abstand:"), 136, 38);
    FILineGap = Eingabe("FILineGap", {196, 38, 64, 22}, 0, 100, 1, 1,
                        [this](double Value) { FStripe->FGap = float(Value * 10); });
    BtnMoveUp = Knopf("BtnMoveUp", QStringLiteral("▲"), HintHoeher, {254, 6, 24, 24});
    BtnMoveDown = Knopf("BtnMoveDown", QStringLiteral("▼"), HintTiefer, {254, 36, 24, 24});
    BtnDelete = Knopf("BtnDelete", QStringLiteral("✕"), HintEntfernen, {284, 6, 26, 24});
    BtnMoveUp->OnClick = [this](QObject *) {
        Klick(OnUpClick);
    };
    BtnMoveDown->OnClick = [this](QObject *) {
        Klick(OnDownClick);
    };
    BtnDelete->OnClick = [this](QObject *) {
        Klick(OnDeleteClick);
    };
}

// Loads the inputs only when the entry is another one, so the owner can call this for every row
// after a list change without disturbing the input in use. In turn, values changed from outside in
// the same entry are not picked up. Stripe must point to a real entry.
void TFraFuellungStreifen::SetStripe(TPatternStripe *Stripe, int32_t Index, int32_t Stripes)
{
    if (Stripe != FStripe) {
        // Must go up before the first SetValue: the handlers would otherwise write into the new
        // entry while it is only half shown.
        FSetting = true;
        FStripe = Stripe;
        FILineSize->SetValue(Stripe->FSize / 10.0);
        FILineGap->SetValue(Stripe->FGap / 10.0);
        EBLineFill->update();
        FSetting = false;
    }
    // Outside the test above, because the same entry can stand at another index, or in a longer or
    // shorter list, after a change.
    FIndex = Index;
    // The stripe rows hide the moves they cannot make.
    BtnMoveUp->setVisible(Index > 0);
    // With three stripes, index 2 gives 2 < 2, so the bottom row cannot move down.
    SetCanMoveDown(Index < Stripes - 1);
    // The last stripe left cannot be deleted from here.
    BtnDelete->setEnabled(Stripes > 1);
}

bool TFraFuellungStreifen::CanMoveDown() const
{
    // isHidden tells the button's own state; isVisible would also be false as long as the row or
    // its window is not shown.
    return !BtnMoveDown->isHidden();
}

void TFraFuellungStreifen::SetCanMoveDown(bool Value)
{
    BtnMoveDown->setVisible(Value);
}

// ---------------------------------------------------------------------------------------------

TFraFuellungStoffStreifen::TFraFuellungStoffStreifen(QWidget *Parent)
    : TFraStreifenZeile(Parent)
{
    setObjectName(QStringLiteral("FraFuellungStoffStreifen"));
    resize(292, 58);
    Beschriftung(this, QStringLiteral("Streifenfarbe:"), 4, 4);
    // The colour goes into the entry as it is; only the two numbers below are converted, again by
    // ten.
    CBFarbe = FarbBox({96, 4, 100, 24}, [this](ARGB Color) { FStripe->FColor = Color; });
    Beschriftung(this, QStringLiteral("-breite:"), 4, 32);
    FIBreite = Eingabe("FIBreite", {52, 32, 60, 22}, 1, 100, 1, 1,
                       [this](double Value) { FStripe->FSize = float(Value * 10); });
    Beschriftung(this, QStringLiteral("Abstand:"), 116, 32);
    FIAbstand = Eingabe("FIAbstand", {170, 32, 60, 22}, 0, 100, 1, 1,
                        [this](double Value) { FStripe->FGap = float(Value * 10); });
    BtnMoveUp = Knopf("BtnMoveUp", QStringLiteral("▲"), HintHoeher, {236, 4, 24, 24});
    BtnMoveDown = Knopf("BtnMoveDown", QStringLiteral("▼"), HintTiefer, {236, 30, 24, 24});
    BtnDelete = Knopf("BtnDelete", QStringLiteral("✕"), HintEntfernen, {264, 4, 24, 24});
    BtnMoveUp->OnClick = [this](QObject *) {
        Klick(OnUpClick);
    };
    BtnMoveDown->OnClick = [this](QObject *) {
        Klick(OnDownClick);
    };
    BtnDelete->OnClick = [this](QObject *) {
        Klick(OnDeleteClick);
    };
}

// Follows the same pattern as the stripes row, but disables the moves that cannot be made instead
// of hiding them. CanMoveDown therefore asks for the enabled state here.
void TFraFuellungStoffStreifen::SetStripe(TPatternWebStripe *Stripe, int32_t Index, int32_t Stripes)
{
    if (Stripe != FStripe) {
        FSetting = true;
        FStripe = Stripe;
        CBFarbe->SetGPColor(Stripe->FColor);
        FIBreite->SetValue(Stripe->FSize / 10.0);
        FIAbstand->SetValue(Stripe->FGap / 10.0);
        FSetting = false;
    }
    FIndex = Index;
    BtnMoveUp->setEnabled(Index > 0);
    SetCanMoveDown(Index < Stripes - 1);
    BtnDelete->setEnabled(Stripes > 1);
}

bool TFraFuellungStoffStreifen::CanMoveDown() const
{
    return BtnMoveDown->isEnabled();
}

void TFraFuellungStoffStreifen::SetCanMoveDown(bool Value)
{
    BtnMoveDown->setEnabled(Value);
}

void TFraFuellungStoffStreifen::ColorBtnClick()
{
    CBFarbe->BtnClick();
}

// ---------------------------------------------------------------------------------------------

TFraFuellungTartanStripe::TFraFuellungTartanStripe(QWidget *Parent)
    : TFraStreifenZeile(Parent)
{
    setObjectName(QStringLiteral("FraFuellungTartanStripe"));
    resize(324, 58);
    Beschriftung(this, QStringLiteral("Streifenfarbe:"), 4, 4);
    CBFarbe = FarbBox({96, 4, 100, 24}, [this](ARGB Color) { FStripe->FColor = Color; });
    Beschriftung(this, QStringLiteral("-breite (mm):"), 4, 32);
    // Finer than in the other rows: 0.1 to 50 mm is stored as 1 to 500.
    FIBreite = Eingabe("FIBreite", {84, 32, 60, 22}, 0.1, 50, 0.1, 1,
                       [this](double Value) { FStripe->FSize = float(Value * 10); });
    Beschriftung(this, QStringLiteral("Rel. Pos.:"), 150, 32);
    // Entered in whole percent and stored as a share: 25 becomes 0.25, and SetStripe multiplies by
    // 100 to show 25 again.
    FIRelPos = Eingabe("FIRelPos", {206, 32, 56, 22}, 0, 100, 1, 0,
                       [this](double Value) { FStripe->FRelPos = float(Value / 100); });
    BtnMoveUp = Knopf("BtnMoveUp", QStringLiteral("▲"), HintHoeher, {266, 4, 24, 24});
    BtnMoveDown = Knopf("BtnMoveDown", QStringLiteral("▼"), HintTiefer, {266, 30, 24, 24});
    BtnDelete = Knopf("BtnDelete", QStringLiteral("✕"), HintEntfernen, {294, 4, 26, 24});
    BtnMoveUp->OnClick = [this](QObject *) {
        Klick(OnUpClick);
    };
    BtnMoveDown->OnClick = [this](QObject *) {
        Klick(OnDownClick);
    };
    BtnDelete->OnClick = [this](QObject *) {
        Klick(OnDeleteClick);
    };
}

void TFraFuellungTartanStripe::SetStripe(TPatternTartanStripe *Stripe,
                                         int32_t Index,
                                         int32_t Stripes)
{
    if (Stripe != FStripe) {
        FSetting = true;
        FStripe = Stripe;
        CBFarbe->SetGPColor(Stripe->FColor);
        FIBreite->SetValue(Stripe->FSize / 10.0);
        FIRelPos->SetValue(double(Stripe->FRelPos) * 100);
        FSetting = false;
    }
    FIndex = Index;
    BtnMoveUp->setEnabled(Index > 0);
    BtnMoveDown->setEnabled(Index < Stripes - 1);
    // A band may lose its last stripe and keep its base colour alone.
    BtnDelete->setEnabled(true);
}

void TFraFuellungTartanStripe::ColorBtnClick()
{
    CBFarbe->BtnClick();
}

// ---------------------------------------------------------------------------------------------

namespace {

// Must equal the height TFraFuellungTartanStripe gives itself in its constructor. Rows are placed
// at index times this height, so row 2 starts at 116.
constexpr int32_t TartanStripeRowHeight = 58;

} // namespace

TFraFuellungTartanBand::TFraFuellungTartanBand(QWidget *Parent)
    : TFraStreifenZeile(Parent)
{
    setObjectName(QStringLiteral("FraFuellungTartanBand"));
    // Lower than a page of the band list is, so that the editor keeps its size.
    resize(511, 138);
    // Beschriftung adds three pixels, so this caption ends up at y 1.
    Beschriftung(this, QStringLiteral("Grundfarbe:"), 2, -2);
    CBFarbe = FarbBox({2, 16, 104, 24}, [this](ARGB Color) { FBand->FColor = Color; });
    Beschriftung(this, QStringLiteral("Breite (mm):"), 2, 42);
    FIBreite = Eingabe("FIBreite", {2, 60, 72, 22}, 5, 300, 1, 1,
                       [this](double Value) { FBand->FSize = float(Value * 10); });
    Beschriftung(this, QStringLiteral("Überlappung*:"), 2, 84);
    // A percentage of the band's width, stored as a share: the highest input, 40, becomes 0.4.
    FIUeberlappung = Eingabe("FIUeberlappung", {2, 102, 60, 22}, 0, 40, 1, 0,
                             [this](double Value) { FBand->FOverlap = float(Value / 100); });
    QLabel *hinweis = Beschriftung(this, QStringLiteral("* in % der Breite "), 2, 121);
    QFont klein = hinweis->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.8);
    hinweis->setFont(klein);
    // Beschriftung sized the label for the normal font, so it has to be fitted again after the
    // font shrank to 80 percent.
    hinweis->adjustSize();
    SBStripes = new TOrvScrollBox(this);
    SBStripes->setObjectName(QStringLiteral("SBStripes"));
    // 342 pixels leave 18 beside the 324 pixel rows for the scroll bar, which is always shown. The
    // height of 132 shows two rows and the top of a third.
    SBStripes->setGeometry(112, 2, 342, 132);
    SBStripes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBStripes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BtnStripeAdd = Knopf("BtnStripeAdd", QStringLiteral("+"),
                         QStringLiteral("Weiteren Streifen hinzufügen"), {458, 2, 50, 26});
    BtnMoveLeft = Knopf("BtnMoveLeft", QStringLiteral("◀"),
                        QStringLiteral("Verschiebt dieses Band\r\num eine Position nach Links"),
                        {458, 56, 24, 24});
    BtnMoveRight = Knopf("BtnMoveRight", QStringLiteral("▶"),
                         QStringLiteral("Verschiebt dieses Band\r\num eine Position nach Rechts"),
                         {484, 56, 24, 24});
    BtnDelete = Knopf("BtnDelete", QStringLiteral("✕"), QStringLiteral("Entfernt dieses Band"),
                      {458, 106, 50, 26});
    BtnStripeAdd->OnClick = [this](QObject *) {
        BtnStripeAddClick();
    };
    BtnMoveLeft->OnClick = [this](QObject *) {
        Klick(OnLeftClick);
    };
    BtnMoveRight->OnClick = [this](QObject *) {
        Klick(OnRightClick);
    };
    BtnDelete->OnClick = [this](QObject *) {
        Klick(OnDeleteClick);
    };
}

// The thin-stripe rows are rebuilt even for the same band, as its stripes may have changed
// meanwhile. Since that deletes the old rows at once, this must not be called from a click or
// change report of one of them.
void TFraFuellungTartanBand::SetBand(TPatternTartanBand *Band, int32_t Index, int32_t Bands)
{
    if (Band != FBand) {
        FSetting = true;
        FBand = Band;
        CBFarbe->SetGPColor(Band->FColor);
        FIBreite->SetValue(Band->FSize / 10.0);
        FIUeberlappung->SetValue(double(Band->FOverlap) * 100);
        FSetting = false;
    }
    FIndex = Index;
    BtnMoveLeft->setEnabled(Index > 0);
    SetCanMoveRight(Index < Bands - 1);
    BtnDelete->setEnabled(Bands > 1);
    RebuildRows();
}

bool TFraFuellungTartanBand::CanMoveRight() const
{
    return BtnMoveRight->isEnabled();
}

void TFraFuellungTartanBand::SetCanMoveRight(bool Value)
{
    BtnMoveRight->setEnabled(Value);
}

void TFraFuellungTartanBand::ColorBtnClick()
{
    CBFarbe->BtnClick();
}

// Stripe Index must already be in FBand. The handlers use the index sent with the click, not the
// one given here, because rows are reused for other stripes after a move or a deletion.
TFraFuellungTartanStripe *TFraFuellungTartanBand::MakeRow(int32_t Index)
{
    auto *row = new TFraFuellungTartanStripe(SBStripes->Content());
    row->setObjectName(QStringLiteral("FraTartanStripe%1").arg(Index));
    row->move(0, Index * TartanStripeRowHeight);
    row->SetStripe(FBand->Stripes(Index), Index, FBand->Count());
    row->OnChange = [this](QObject *) {
        Changed();
    };
    row->OnDeleteClick = [this](QObject *, int32_t I) {
        StripeDelete(I);
    };
    row->OnUpClick = [this](QObject *, int32_t I) {
        StripeMove(I, I - 1);
    };
    row->OnDownClick = [this](QObject *, int32_t I) {
        StripeMove(I, I + 1);
    };
    // A widget added to a parent that is already visible stays hidden until it is shown.
    row->show();
    return row;
}

// Starts afresh from the band; without a band no rows are made and the content gets height 0.
void TFraFuellungTartanBand::RebuildRows()
{
    for (TFraFuellungTartanStripe *row : FRows)
        delete row;
    FRows.clear();
    for (int32_t i = 0; FBand && i < FBand->Count(); ++i)
        FRows.push_back(MakeRow(i));
    // Sized by hand so that the scroll range fits the rows: three rows need 174 pixels.
    SBStripes->Content()->resize(324, int32_t(FRows.size()) * TartanStripeRowHeight);
    if (!FRows.empty())
        SBStripes->verticalScrollBar()->setSingleStep(TartanStripeRowHeight);
}

// Needs a stripe for every row, so callers add or drop a row first. The rows stay in place and
// take over the entry that now has their index.
void TFraFuellungTartanBand::SyncRows()
{
    for (size_t i = 0; i < FRows.size(); ++i)
        FRows[i]->SetStripe(FBand->Stripes(int32_t(i)), int32_t(i), FBand->Count());
}

// The stripe at Index goes, but always the bottom row with it. Deleting index 1 of A, B, C leaves
// A, C: row 2 is dropped and row 1 loads C.
void TFraFuellungTartanBand::StripeDelete(int32_t Index)
{
    if (!FBand || Index < 0 || Index >= FBand->Count() || FRows.empty())
        return;
    FBand->DeleteStripe(Index);
    // The click came from one of the rows: the last row goes later, once the click is done.
    FRows.back()->Loesen();
    FRows.back()->hide();
    FRows.back()->deleteLater();
    // Must leave the list before SyncRows, which would otherwise ask the band for a stripe it no
    // longer has.
    FRows.pop_back();
    SBStripes->Content()->resize(324, int32_t(FRows.size()) * TartanStripeRowHeight);
    SyncRows();
    Changed();
}

// The rows do not move; they load the exchanged entries. Moving row 0 up asks for Other -1 and
// moving the last one down asks for Count(); both are turned away.
void TFraFuellungTartanBand::StripeMove(int32_t Index, int32_t Other)
{
    if (!FBand || Other < 0 || Other >= FBand->Count())
        return;
    FBand->Exchange(Index, Other);
    SyncRows();
    Changed();
}

// The new stripe starts as a copy of the last one and its colour is asked for at once.
void TFraFuellungTartanBand::BtnStripeAddClick()
{
    if (!FBand)
        return;
    // A band read without stripes gets the stripe a new band starts with.
    const TPatternTartanBand neu(0);
    const TPatternTartanStripe *vorlage
        = FBand->Count() > 0 ? FBand->Stripes(FBand->Count() - 1) : neu.Stripes(0);
    // The copy is complete before AddStripe changes the list, so it does not matter what becomes
    // of vorlage afterwards.
    FBand->AddStripe(std::make_unique<TPatternTartanStripe>(*vorlage));
    // Count() already includes the new stripe: as the third one it gets index 2.
    FRows.push_back(MakeRow(FBand->Count() - 1));
    SBStripes->Content()->resize(324, int32_t(FRows.size()) * TartanStripeRowHeight);
    FRows.back()->ColorBtnClick();
    // The row that was last so far may now move down: with three stripes, index 1 gives 1 < 2.
    SyncRows();
    Changed();
}

} // namespace opv
