/*
 * Edits the transparency, opacity and vignette of one TBild that the frame points to but does not
 * own. SetInfos loads the controls under FUpdating, which keeps the handlers from writing the
 * loaded values back. User changes go into the picture at once; those that alter the output bitmap
 * then run Rebuild, which makes it again and raises OnChanged. Number inputs delay that step
 * through Timer1, so a run of keystrokes costs one rebuild. CommitPending ends the delay early and
 * has to run before the frame turns to another picture.
 */
#include "props/Frame_Bild.h"

#include "base/Rounding.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "fields/BilderDlg.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/GPBlendFills.h"
#include "pictures/BilderPool.h"
#include "pictures/OPV_Bilder.h"
#include "props/FrameEingaben.h"
#include "props/FrameHelpers.h"

#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace opv {

namespace {

constexpr int32_t VignettenItemHoehe = 70;

// The samples of the vignette form list, drawn once per kind and kept for the program's run.
const QImage &VignettenMuster(int32_t Art, const QSize &Groesse)
{
    // One sample per blend kind, indexed by the kind itself, so Art must lie within 0 to
    // BlendFillTypeCount - 1; the draw handler checks that before calling.
    static std::array<QImage, BlendFillTypeCount> muster;
    QImage &bild = muster[size_t(Art)];
    // A fresh entry is a null image of size 0 by 0, so the first call paints it. A later call with
    // another size paints it again and replaces the old sample.
    if (bild.size() != Groesse) {
        bild = QImage(Groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter painter(&bild);
        TGPGraphics graphics(&painter);
        BlendFillRect(&graphics, MakeGPRectF(0, 0, Groesse.width(), Groesse.height()), 0xFFFFFFFFu,
                      0xFF808080u, TBlendFillType(Art), true, 0.75f, 0.75f);
    }
    return bild;
}

// Blend kinds whose width can be set: squares, rectangles, circle, ellipse, rounded rectangle
// and oval.
bool HatVerlaufsbreite(int32_t Art)
{
    // Relies on the width-adjustable kinds being consecutive in the enumeration; a kind inserted
    // between these bounds would count as adjustable too.
    return Art >= bfSquareM && Art <= bfOval;
}

} // namespace

bool StandardBildDlgExecute(TBild &Bild, bool IstFeld)
{
    return DlgBilder()->Execute(Bild, IstFeld);
}

const std::array<int32_t, 29> &VignettenFormen()
{
    // The display order of the list: each kind from 2 to 30 once, with 0 and 1 left out. A row is
    // therefore not a kind; row 1 holds kind 25, for example.
    static const std::array<int32_t, 29> formen
        = {2,  25, 3,  4,  26, 5,  27, 28, 29, 30, 6,  7,  8,  9, 10,
           11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    return formen;
}

TFraBild::TFraBild(QWidget *Parent)
    : QWidget(Parent)
    , FBildDlgExecute(StandardBildDlgExecute)
{
    setObjectName(QStringLiteral("FraBild"));
    CreateControls();
    setFixedSize(sizeHint());
}

TFraBild::~TFraBild()
{
    // A pending change reaches no owner any more.
    Timer1->stop();
}

void TFraBild::CreateControls()
{
    // Makes a whole percent input from 0 to 100 with its sign beside it. The bounds matter later:
    // Typed casts the value to uint8_t or divides it by 100.
    auto percentInput = [](QWidget *Parent, const char *Name, int32_t X, int32_t Y) {
        auto *input = new TIntInput(Parent);
        input->setObjectName(QLatin1String(Name));
        input->setGeometry(X, Y, 52, 24);
        input->SetMin(0);
        input->SetMax(100);
        input->SetIncrement(1);
        MakeFrameLabel(QStringLiteral("%"), Parent, X + 54, Y, 16);
        return input;
    };

    MakeFrameLabel(QStringLiteral("Transparenz:"), this, 8, 6, 84);
    IITransparenz = percentInput(this, "IITransparenz", 94, 6);
    MakeFrameLabel(QStringLiteral("Deckung:"), this, 190, 6, 64);
    IIDeckung = percentInput(this, "IIDeckung", 256, 6);

    CPVignette = new TOrvCheckPanel(this);
    CPVignette->setObjectName(QStringLiteral("CPVignette"));
    CPVignette->SetCaption(QStringLiteral("Vignette:"));
    CPVignette->setGeometry(4, 38, 392, 226);

    GBAusblenden = new TOrvGroupBox(CPVignette);
    GBAusblenden->setObjectName(QStringLiteral("GBAusblenden"));
    GBAusblenden->setTitle(QStringLiteral("Ausblenden nach:"));
    GBAusblenden->setGeometry(8, 22, 150, 122);
    const std::pair<QRadioButton **, const char *> fades[] = {{&RBWeiss, "RBWeiss"},
                                                              {&RBSchwarz, "RBSchwarz"},
                                                              {&RBFarbe, "RBFarbe"},
                                                              {&RBHintergrund, "RBHintergrund"}};
    const QString fadeCaptions[] = {QStringLiteral("Weiß"), QStringLiteral("Schwarz"),
                                    QStringLiteral("Farbe:"), QStringLiteral("Hintergrund")};
    for (int32_t i = 0; i < 4; ++i) {
        QRadioButton *rb = new QRadioButton(fadeCaptions[i], GBAusblenden);
        *fades[i].first = rb;
        rb->setObjectName(QLatin1String(fades[i].second));
        // The third button is narrower, as the colour box stands beside it from x 76.
        rb->setGeometry(8, 20 + i * 24, i == 2 ? 64 : 120, 22);
        // The button's position is stored as the vignette mode, so the order of the two tables
        // above must agree with the vm constants SetInfos switches on.
        const int32_t modus = i;
        connect(rb, &QRadioButton::clicked, this, [this, modus] {
            if (FUpdating || !FBildInfo)
                return;
            FBildInfo->FVignetteModus = modus;
            // The colour box is usable only with the colour mode, so its state follows each change
            // of mode.
            UpdateEnabled();
            Notify();
        });
    }
    CBVignetteFarbe = new TOrvColorBox(GBAusblenden);
    CBVignetteFarbe->setObjectName(QStringLiteral("CBVignetteFarbe"));
    CBVignetteFarbe->setGeometry(76, 64, 64, 26);
    CBVignetteFarbe->OnBtnClick = AskFrameColor;
    CBVignetteFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FBildInfo)
            return;
        FBildInfo->FVignetteFarbe = CBVignetteFarbe->GPColor();
        Notify();
    };

    MakeFrameLabel(QStringLiteral("Vignetten-Form:"), CPVignette, 168, 22, 110);
    CBVerlauf = new TDataComboBox(CPVignette);
    CBVerlauf->setObjectName(QStringLiteral("CBVerlauf"));
    CBVerlauf->setGeometry(168, 46, 216, 24);
    CBVerlauf->SetStyle(csOwnerDrawFixed);
    CBVerlauf->SetItemHeight(VignettenItemHoehe);
    CBVerlauf->SetDropDownCount(4);
    for (int32_t art : VignettenFormen())
        CBVerlauf->Items().AddObject(BlendFillNames[size_t(art)],
                                     reinterpret_cast<void *>(static_cast<intptr_t>(art)));
    CBVerlauf->SetItemIndex(0);
    CBVerlauf->OnDrawItem
        = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState State) {
              QPainter *painter = CBVerlauf->Canvas().Painter;
              if (!painter)
                  return;
              // The background is filled before the index is checked, so a call without a valid
              // entry still leaves a painted rectangle.
              painter->fillRect(Rect, CBVerlauf->Canvas().Brush);
              if (Index < 0 || Index >= CBVerlauf->Items().Count())
                  return;
              const int32_t art = CBVerlauf->GetValues(Index);
              if (art < 0 || art >= BlendFillTypeCount)
                  return;
              painter->drawImage(Rect.topLeft(), VignettenMuster(art, Rect.size()));
              painter->setFont(CBVerlauf->Canvas().Font);
              painter->setPen(State.Contains(odFocused) || State.Contains(odSelected) ? Qt::red
                                                                                      : Qt::black);
              painter->drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine,
                                CBVerlauf->Items().Get(Index));
          };
    CBVerlauf->OnChange = [this](QObject *) {
        if (FUpdating || !FBildInfo || CBVerlauf->ItemIndex() < 0)
            return;
        FBildInfo->FVerlauf = CBVerlauf->Value();
        // The new form may or may not have an adjustable width, so the width group is switched
        // before the rebuild.
        UpdateEnabled();
        Rebuild();
    };

    GBVerlaufsbreite = new TOrvGroupBox(CPVignette);
    GBVerlaufsbreite->setObjectName(QStringLiteral("GBVerlaufsbreite"));
    GBVerlaufsbreite->setTitle(QStringLiteral("Verlaufsbreite:"));
    GBVerlaufsbreite->setGeometry(168, 78, 218, 122);
    RBGleicheBreite = new QRadioButton(QStringLiteral("Gleiche Breite:"), GBVerlaufsbreite);
    RBGleicheBreite->setObjectName(QStringLiteral("RBGleicheBreite"));
    RBGleicheBreite->setGeometry(8, 22, 110, 22);
    PnGleich = new TOrvPanel(GBVerlaufsbreite);
    PnGleich->setObjectName(QStringLiteral("PnGleich"));
    PnGleich->setGeometry(118, 20, 94, 28);
    IIVerlGleich = percentInput(PnGleich, "IIVerlGleich", 2, 2);
    RBAndereBreiten = new QRadioButton(QStringLiteral("Breiten\nanders:"), GBVerlaufsbreite);
    RBAndereBreiten->setObjectName(QStringLiteral("RBAndereBreiten"));
    RBAndereBreiten->setGeometry(8, 62, 64, 40);
    PnAnders = new TOrvPanel(GBVerlaufsbreite);
    PnAnders->setObjectName(QStringLiteral("PnAnders"));
    PnAnders->setGeometry(72, 54, 142, 60);
    MakeFrameLabel(QStringLiteral("Horizontal:"), PnAnders, 2, 2, 70);
    IIVerlHorz = percentInput(PnAnders, "IIVerlHorz", 72, 2);
    MakeFrameLabel(QStringLiteral("Vertikal:"), PnAnders, 2, 30, 70);
    IIVerlVert = percentInput(PnAnders, "IIVerlVert", 72, 30);
    for (QRadioButton *rb : {RBGleicheBreite, RBAndereBreiten})
        connect(rb, &QRadioButton::clicked, this, [this] {
            if (FUpdating || !FBildInfo)
                return;
            FBildInfo->FVerlAnders = RBAndereBreiten->isChecked();
            UpdateEnabled();
            Rebuild();
        });

    BtnBildInfos = new TImgButton(this);
    BtnBildInfos->setObjectName(QStringLiteral("BtnBildInfos"));
    BtnBildInfos->SetCaption(QStringLiteral("Bild-Infos"));
    BtnBildInfos->setGeometry(8, 270, 120, 26);
    connect(BtnBildInfos, &QPushButton::clicked, this, [this] {
        if (!FBildInfo)
            return;
        // A typed value still waiting for its rebuild is finished first, so the dialog opens on a
        // picture whose bitmap matches its settings.
        CommitPending();
        if (FBildDlgExecute)
            FBildDlgExecute(*FBildInfo, FIstFeld);
        // The dialog may have changed the picture also when it was not accepted.
        Rebuild();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Half a second after the last accepted change, as Typed restarts the single shot each time.
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // One edit may be reported by more than one of these events. Typed can take them all, because
    // FEingaben.Neu lets a value through only once.
    for (TIntInput *input : {IITransparenz, IIDeckung, IIVerlGleich, IIVerlHorz, IIVerlVert}) {
        input->OnChangeText = [this, input](QObject *) {
            // Raised before the checks in Typed, so the owner also hears of text that is not
            // accepted as a value.
            if (OnTextChanged)
                OnTextChanged(this);
            Typed(input);
        };
        input->OnChangeValue = [this, input](QObject *) {
            Typed(input);
        };
        input->OnAfterChanging = [this, input](QObject *) {
            Typed(input);
            // When the input reports the end of a change there is no reason to wait on: a running
            // timer is stopped and the rebuild done now. Without a running timer nothing new was
            // typed.
            if (FUpdating || !FBildInfo || !Timer1->isActive())
                return;
            Timer1->stop();
            Rebuild();
        };
    }
    // Has to follow the creation of the inputs, since it hooks the children it finds at this
    // moment.
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    CPVignette->OnChecked = [this](QObject *) {
        if (FUpdating || !FBildInfo)
            return;
        FBildInfo->FVignette = CPVignette->Checked();
        Rebuild();
    };
    // Only the enabled states are refreshed here; writing FVignette and rebuilding belong to
    // OnChecked.
    CPVignette->OnChange = [this](QObject *) {
        UpdateEnabled();
    };
    GBVerlaufsbreite->OnChange = [this](QObject *) {
        UpdateEnabled();
    };
    RBWeiss->setChecked(true);
    RBGleicheBreite->setChecked(true);
    CPVignette->SetChecked(false);
    UpdateEnabled();
}

void TFraBild::SetInfos(TBild *BildInfo, bool IstFeld)
{
    // A typed change belongs to the picture it was typed for.
    CommitPending();
    FBildInfo = BildInfo;
    FIstFeld = IstFeld;
    // With null the controls keep their last display, and the handlers return early because there
    // is no picture to write to.
    if (!BildInfo)
        return;
    // Stays set until the enabled states are settled as well, so handlers raised by the setters
    // below write nothing into the picture.
    FUpdating = true;
    CPVignette->SetChecked(BildInfo->FVignette);
    FEingaben.Zeige(*IITransparenz, BildInfo->Transparenz());
    FEingaben.Zeige(*IIDeckung, BildInfo->Deckung());
    CBVerlauf->SetValue(BildInfo->FVerlauf);
    switch (BildInfo->FVignetteModus) {
    case vmSchwarz:
        RBSchwarz->setChecked(true);
        break;
    case vmFarbe:
        RBFarbe->setChecked(true);
        break;
    case vmHintergrund:
        RBHintergrund->setChecked(true);
        break;
    // A mode not listed above shows as white. The stored number stays until the user clicks a
    // button, since checking from code emits no clicked.
    default:
        RBWeiss->setChecked(true);
        break;
    }
    CBVignetteFarbe->SetGPColor(BildInfo->FVignetteFarbe);
    (BildInfo->FVerlAnders ? RBAndereBreiten : RBGleicheBreite)->setChecked(true);
    // The widths are stored as fractions and shown as percent. Rounding is needed because 0.29 as
    // a float times 100 is just under 29 and would be cut to 28.
    FEingaben.Zeige(*IIVerlGleich, int32_t(Round(double(BildInfo->FVerlGleich) * 100)));
    FEingaben.Zeige(*IIVerlHorz, int32_t(Round(double(BildInfo->FVerlHorz) * 100)));
    FEingaben.Zeige(*IIVerlVert, int32_t(Round(double(BildInfo->FVerlVert) * 100)));
    CPVignette->SetEnabled(true);
    UpdateEnabled();
    FUpdating = false;
}

void TFraBild::CommitPending()
{
    // The typed value is already in the picture; what is brought forward is the new bitmap and the
    // notice to the owner. Without a running timer this does nothing.
    if (Timer1->isActive())
        Timer1Timer();
}

bool TFraBild::Pending() const
{
    return Timer1->isActive();
}

QSize TFraBild::sizeHint() const
{
    return {400, 302};
}

void TFraBild::hideEvent(QHideEvent *Event)
{
    // The panel hides the frame before it shows another field or closes.
    CommitPending();
    QWidget::hideEvent(Event);
}

void TFraBild::UpdateEnabled()
{
    // Works from the outside in: the panel decides on the width group, and the group's state, read
    // back after it was set, decides on the two inner panels. Changing the order would use
    // outdated states.
    const bool vignette = CPVignette->Enabled();
    const bool farbe = vignette && RBFarbe->isChecked();
    CBVignetteFarbe->SetEnabled(farbe);
    // Without a selected form the kind is -1, which lies outside the adjustable range and so
    // disables the width group.
    const int32_t art = CBVerlauf->ItemIndex() >= 0 ? CBVerlauf->Value() : -1;
    GBVerlaufsbreite->SetEnabled(vignette && HatVerlaufsbreite(art));
    const bool breite = GBVerlaufsbreite->Enabled();
    PnGleich->SetEnabled(breite && RBGleicheBreite->isChecked());
    PnAnders->SetEnabled(breite && RBAndereBreiten->isChecked());
}

void TFraBild::Typed(TIntInput *Input)
{
    if (FUpdating || !FBildInfo)
        return;
    const int32_t wert = Input->Value();
    // The range is tested before Neu, because Neu records the value as written. Typing 150 into a
    // 0 to 100 input ends here with the picture and the record unchanged, so a following 15 still
    // counts as new.
    if (wert < Input->Min() || wert > Input->Max() || !FEingaben.Neu(*Input))
        return;
    if (Input == IITransparenz)
        FBildInfo->SetTransparenz(uint8_t(wert));
    else if (Input == IIDeckung)
        FBildInfo->SetDeckung(uint8_t(wert));
    else if (Input == IIVerlGleich)
        FBildInfo->FVerlGleich = float(wert) / 100;
    else if (Input == IIVerlHorz)
        FBildInfo->FVerlHorz = float(wert) / 100;
    else if (Input == IIVerlVert)
        FBildInfo->FVerlVert = float(wert) / 100;
    // Each accepted change starts the wait afresh: with changes at 0, 200 and 400 milliseconds the
    // one rebuild comes at about 900.
    Timer1->stop();
    Timer1->start();
}

void TFraBild::Timer1Timer()
{
    // Needed when CommitPending calls this ahead of time: otherwise the timer would fire again for
    // the same change, and Pending would still be true while the owner is notified.
    Timer1->stop();
    Rebuild();
}

void TFraBild::Rebuild()
{
    if (!FBildInfo)
        return;
    // The bitmap is made before the notice goes out, so an owner that repaints in OnChanged finds
    // the new one.
    FBildInfo->CreateOutBitmap();
    Notify();
}

void TFraBild::Notify()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
