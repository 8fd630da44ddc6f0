/*
 * Builds the reduced panel for a text's direction and alignment and keeps its controls in step
 * with one TTextInfo, which it points to but does not own. SetInfos loads the settings into the
 * controls while FUpdating is set, so the handlers stay quiet. Afterwards a user's change runs the
 * other way: the handler writes the field of FInfo, UpdateControls adapts pages and enabling where
 * the change affects them, and Changed tells the owner. The rotation, circle and curve controls
 * get their handlers from BindRichtungsSeiten, shared with TFraTextInfos. UpdateTextRichtungen is
 * called separately, because the text itself is not part of the loaded settings.
 */
#include "props/Frame_TextFormatierung.h"

#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "props/Frame_TextInfos.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace opv {

namespace {

// Both sizeHint and the fixed size set in the constructor use this width; the height comes from
// the layout.
constexpr int FormatierungWidth = 400;

// Sets the object name and hands the same pointer back with its own type, so a control can be
// created, named and assigned in one expression.
template<class W> W *NamedControl(W *Widget, const char *Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Also makes the radios for the circle kind and the running direction. Radio buttons exclude each
// other among siblings, so Parent decides which of them form one choice.
QRadioButton *
DirectionRadio(QWidget *Parent, const char *Name, const QString &Caption, const QString &Hint = {})
{
    auto *Button = NamedControl(new QRadioButton(Caption, Parent), Name);
    if (!Hint.isEmpty())
        Button->setToolTip(Hint);
    return Button;
}

// Min and Max are the limits of the shown value, in degrees; Digits is the number of decimals. The
// arrows step by one whole degree even where a decimal can be typed.
TFloatInput *DegreeInput(QWidget *Parent, const char *Name, double Min, double Max, int Digits)
{
    auto *Input = NamedControl(new TFloatInput(Parent), Name);
    Input->SetMin(Min);
    Input->SetMax(Max);
    Input->SetIncrement(1);
    Input->SetPrecision(Digits);
    Input->setFixedSize(70, 22);
    return Input;
}

// Each caption gets its position as its value, carried in the item's object pointer: for "Links",
// "Mitte", "Rechts" these are 0, 1 and 2. The OnChange handlers cast that value straight to the
// enum, so reordering captions would change what gets stored.
void AddValues(TDataComboBox &Box, std::initializer_list<const char *> Captions)
{
    intptr_t Value = 0;
    for (const char *Caption : Captions)
        Box.Items().AddObject(QString::fromUtf8(Caption), reinterpret_cast<void *>(Value++));
}

} // namespace

// Builds the controls first and connects them afterwards. FInfo is still null here, so the
// handlers have nothing to write into until SetInfos is called.
TFraTextFormatierung::TFraTextFormatierung(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraTextFormatierung"));
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(4, 4, 4, 4);
    Haupt->setSpacing(4);

    GBTextRichtung
        = NamedControl(new QGroupBox(QStringLiteral(" Textrichtung: "), this), "GBTextRichtung");
    auto *RichtungGrid = new QGridLayout(GBTextRichtung);
    RichtungGrid->setContentsMargins(6, 4, 6, 4);
    RichtungGrid->setVerticalSpacing(2);
    RBRichtNormal = DirectionRadio(GBTextRichtung, "RBRichtNormal", QStringLiteral("Normal"),
                                   QStringLiteral("Text wird normal\ndargestellt"));
    RBRichtNachUnten
        = DirectionRadio(GBTextRichtung, "RBRichtNachUnten", QStringLiteral("Von oben nach unten"),
                         QStringLiteral("Entspricht einer Drehung\ndes Textes um -90 Grad"));
    RBRichtNachOben
        = DirectionRadio(GBTextRichtung, "RBRichtNachOben", QStringLiteral("Von unten nach oben"),
                         QStringLiteral("Entspricht einer Drehung\ndes Textes um 90 Grad"));
    RBRichtGedreht
        = DirectionRadio(GBTextRichtung, "RBRichtGedreht", QStringLiteral("Gedreht"),
                         QStringLiteral("Text wird innerhalb des\nFeldes gedreht angezeigt"));
    // The angle input sits in a panel of its own so that UpdateControls can switch the input and
    // both its labels with one call.
    PnGedreht = NamedControl(new QWidget(GBTextRichtung), "PnGedreht");
    auto *GedrehtZeile = new QHBoxLayout(PnGedreht);
    GedrehtZeile->setContentsMargins(0, 0, 0, 0);
    GedrehtZeile->addWidget(new QLabel(QStringLiteral("um"), PnGedreht));
    FIGedreht = DegreeInput(PnGedreht, "FIGedreht", -90, 90, 1);
    GedrehtZeile->addWidget(FIGedreht);
    GedrehtZeile->addWidget(new QLabel(QStringLiteral("Grad"), PnGedreht));
    GedrehtZeile->addStretch(1);
    RBRichtSenkrecht
        = DirectionRadio(GBTextRichtung, "RBRichtSenkrecht", QStringLiteral("Senkrecht"),
                         QStringLiteral("Der Text wird\nsenkrecht angezeigt"));
    RBRichtKreisfoermig
        = DirectionRadio(GBTextRichtung, "RBRichtKreisfoermig", QStringLiteral("Kreisförmig"),
                         QStringLiteral("Text wird kreisförmig angeordnet"));
    // Hidden, not left out: a stored trKreisfoermig still needs a button that SetInfos can check
    // and UpdateControls can read.
    RBRichtKreisfoermig->hide();
    RBRichtGeschwungen = DirectionRadio(
        GBTextRichtung, "RBRichtGeschwungen", QStringLiteral("Geschwungen"),
        QStringLiteral("Der Text wird dem Verlauf\neiner geschwungenen Linie\nangepasst."));
    RichtungGrid->addWidget(RBRichtNormal, 0, 0);
    RichtungGrid->addWidget(RBRichtNachUnten, 1, 0);
    RichtungGrid->addWidget(RBRichtNachOben, 2, 0);
    RichtungGrid->addWidget(RBRichtGedreht, 3, 0);
    RichtungGrid->addWidget(PnGedreht, 4, 0);
    RichtungGrid->addWidget(RBRichtSenkrecht, 0, 1);
    RichtungGrid->addWidget(RBRichtGeschwungen, 1, 1);
    RichtungGrid->addWidget(RBRichtKreisfoermig, 2, 1);
    Haupt->addWidget(GBTextRichtung);

    PCRichtung = NamedControl(new QStackedWidget(this), "PCRichtung");
    TSLeer = NamedControl(new QWidget(PCRichtung), "TSLeer");
    TSKreis = NamedControl(new QWidget(PCRichtung), "TSKreis");
    TSGeschwungen = NamedControl(new QWidget(PCRichtung), "TSGeschwungen");
    // TSLeer is the page for directions without further settings, so the stack keeps its place in
    // the layout whichever direction is chosen.
    for (QWidget *Page : {TSLeer, TSKreis, TSGeschwungen})
        PCRichtung->addWidget(Page);

    auto *KreisSeite = new QVBoxLayout(TSKreis);
    KreisSeite->setContentsMargins(0, 0, 0, 0);
    GBKreis
        = NamedControl(new QGroupBox(QStringLiteral("Kreisförmiger Text:"), TSKreis), "GBKreis");
    auto *KreisGrid = new QGridLayout(GBKreis);
    RBVollkreis = DirectionRadio(GBKreis, "RBVollkreis", QStringLiteral("ganzer Kreis"));
    RBHalbOben = DirectionRadio(GBKreis, "RBHalbOben", QStringLiteral("im Halbkreis oben"));
    RBHalbUnten = DirectionRadio(GBKreis, "RBHalbUnten", QStringLiteral("im Halbkreis unten"));
    KreisGrid->addWidget(RBVollkreis, 0, 0);
    KreisGrid->addWidget(RBHalbOben, 1, 0);
    KreisGrid->addWidget(RBHalbUnten, 2, 0);
    // Being a separate parent, this panel keeps the two running-direction radios apart from the
    // three circle kinds in GBKreis; with a common parent, checking one would uncheck the other
    // choice.
    PnVollkreis = NamedControl(new QWidget(GBKreis), "PnVollkreis");
    auto *VollGrid = new QGridLayout(PnVollkreis);
    VollGrid->setContentsMargins(0, 0, 0, 0);
    FIVonWinkel = DegreeInput(PnVollkreis, "FIVonWinkel", 0, 359, 0);
    FIBisWinkel = DegreeInput(PnVollkreis, "FIBisWinkel", 0, 359, 0);
    RBUhrzeigersinn
        = DirectionRadio(PnVollkreis, "RBUhrzeigersinn", QStringLiteral("im Uhrzeigersinn"));
    RBGegenUhrzeigersinn = DirectionRadio(PnVollkreis, "RBGegenUhrzeigersinn",
                                          QStringLiteral("gegen den Uhrzeigersinn"));
    VollGrid->addWidget(new QLabel(QStringLiteral("Text beginnt bei:"), PnVollkreis), 0, 0);
    VollGrid->addWidget(FIVonWinkel, 0, 1);
    VollGrid->addWidget(new QLabel(QStringLiteral("Text endet bei:"), PnVollkreis), 1, 0);
    VollGrid->addWidget(FIBisWinkel, 1, 1);
    VollGrid->addWidget(new QLabel(QStringLiteral("Textverlauf:"), PnVollkreis), 2, 0);
    // The running direction's captions are too long for the inputs' column.
    VollGrid->addWidget(RBUhrzeigersinn, 3, 0, 1, 2);
    VollGrid->addWidget(RBGegenUhrzeigersinn, 4, 0, 1, 2);
    KreisGrid->addWidget(PnVollkreis, 0, 1, 5, 1);
    KreisSeite->addWidget(GBKreis);
    // The graphic text offers no circle: the group is kept for the stored values only.
    GBKreis->hide();

    auto *KurveSeite = new QVBoxLayout(TSGeschwungen);
    KurveSeite->setContentsMargins(0, 0, 0, 0);
    GBGeschwungen = NamedControl(
        new QGroupBox(QStringLiteral("Geschwungener Text:"), TSGeschwungen), "GBGeschwungen");
    auto *KurveBox = new QVBoxLayout(GBGeschwungen);
    KurveBox->setContentsMargins(6, 4, 6, 4);
    KurveBox->addWidget(
        new QLabel(QStringLiteral("Der Verlauf des Textes wird bestimmt durch:"), GBGeschwungen));
    CBTextPfadTyp = NamedControl(new TDataComboBox(GBGeschwungen), "CBTextPfadTyp");
    // The box asks for FInfo when it draws, not now, so its captions follow whichever settings
    // SetInfos loaded last.
    FillTextPfadTypBox(*CBTextPfadTyp, [this] { return static_cast<const TTextInfo *>(FInfo); });
    KurveBox->addWidget(CBTextPfadTyp);
    CBRotateChars = NamedControl(
        new QCheckBox(QStringLiteral("Zeichen werden entsprechend dem Pfadverlauf gedreht"),
                      GBGeschwungen),
        "CBRotateChars");
    KurveBox->addWidget(CBRotateChars);
    KurveSeite->addWidget(GBGeschwungen);
    Haupt->addWidget(PCRichtung);

    GBAusrichtung
        = NamedControl(new QGroupBox(QStringLiteral("Textausrichtung:"), this), "GBAusrichtung");
    auto *AusrGrid = new QGridLayout(GBAusrichtung);
    AusrGrid->setContentsMargins(6, 4, 6, 4);
    CBHorzAusrichtung = NamedControl(new TDataComboBox(GBAusrichtung), "CBHorzAusrichtung");
    // The order must match StringAlignment, since the handler below casts the position: "Rechts"
    // is 2.
    AddValues(*CBHorzAusrichtung, {"Links", "Mitte", "Rechts"});
    LblVertAusrichtung = NamedControl(new QLabel(QStringLiteral("Vertikal:"), GBAusrichtung),
                                      "LblVertAusrichtung");
    CBVertAusrichtung = NamedControl(new TDataComboBox(GBAusrichtung), "CBVertAusrichtung");
    AddValues(*CBVertAusrichtung, {"Oben", "Mitte", "Unten"});
    AusrGrid->addWidget(new QLabel(QStringLiteral("Horizontal:"), GBAusrichtung), 0, 0);
    AusrGrid->addWidget(CBHorzAusrichtung, 0, 1);
    AusrGrid->addWidget(LblVertAusrichtung, 1, 0);
    AusrGrid->addWidget(CBVertAusrichtung, 1, 1);
    Haupt->addWidget(GBAusrichtung);
    Haupt->addStretch(1);

    // Pairs each direction button with the value it stores. The switch in SetInfos is the reverse
    // mapping, so a new direction has to be added in both places.
    const std::pair<QRadioButton *, TTextRichtung> Richtungen[] = {
        {RBRichtNormal, trNormal},           {RBRichtNachUnten, trNachUnten},
        {RBRichtNachOben, trNachOben},       {RBRichtGedreht, trGedreht},
        {RBRichtSenkrecht, trSenkrecht},     {RBRichtKreisfoermig, trKreisfoermig},
        {RBRichtGeschwungen, trGeschwungen},
    };
    for (const auto &[Button, Richtung] : Richtungen) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        const TTextRichtung Value = Richtung;
        connect(Button, &QRadioButton::toggled, this, [this, Value](bool Checked) {
            // Changing the direction toggles two buttons, the old one off and the new one on. Only
            // the one switched on writes, so a single click gives a single notification.
            if (!Checked || FUpdating || !FInfo)
                return;
            FInfo->FTextRichtung = Value;
            // The controls are brought in line before the owner is told, so a listener already
            // finds the matching page and enabling.
            UpdateControls();
            Changed();
        });
    }
    // Reports typing that has not yet become a value. Loading also changes the inputs' text, hence
    // the FUpdating check.
    auto Input = [this](QObject *) {
        if (!FUpdating && OnChangeInput)
            OnChangeInput(this);
    };
    // The controls are passed by position and must keep the order of the struct's members. The
    // settings and the loading flag go in as functions, so that the handlers see the state at the
    // time of the event. RBUhrzeigersinn is missing because its partner's toggling covers both
    // directions.
    BindRichtungsSeiten(
        this,
        {FIGedreht, RBVollkreis, RBHalbOben, RBHalbUnten, PnVollkreis, FIVonWinkel, FIBisWinkel,
         RBGegenUhrzeigersinn, CBTextPfadTyp, CBRotateChars},
        [this] { return FInfo; }, [this] { return FUpdating; }, [this] { Changed(); },
        [this] { UpdateControls(); }, [Input] { Input(nullptr); });
    // Alignment goes through AusrChanged and not Changed, so the owner gets the special alignment
    // notification as well.
    CBHorzAusrichtung->OnChange = [this](QObject *) {
        if (FUpdating || !FInfo)
            return;
        FInfo->FAlignmentH = StringAlignment(CBHorzAusrichtung->Value());
        AusrChanged();
    };
    CBVertAusrichtung->OnChange = [this](QObject *) {
        if (FUpdating || !FInfo)
            return;
        FInfo->FAlignmentV = StringAlignment(CBVertAusrichtung->Value());
        AusrChanged();
    };

    // This object becomes the event filter of the group and its buttons; eventFilter below turns
    // the mouse moves into hints.
    WatchDisabledDirections(this, GBTextRichtung,
                            {RBRichtNormal, RBRichtNachUnten, RBRichtNachOben, RBRichtGedreht,
                             RBRichtSenkrecht, RBRichtKreisfoermig, RBRichtGeschwungen});
    // Needs the finished layout. A stacked widget's size hint covers its largest page, so
    // switching pages later fits into the height fixed here.
    setFixedSize(FormatierungWidth, sizeHint().height());
}

TFraTextFormatierung::~TFraTextFormatierung() = default;

QSize TFraTextFormatierung::sizeHint() const
{
    return {FormatierungWidth, layout()->sizeHint().height()};
}

// Null detaches the frame: the controls keep what they show, but the handlers no longer write.
// Info must stay alive until the next call, since the pointer is kept and not the contents.
void TFraTextFormatierung::SetInfos(TTextInfo *Info)
{
    FInfo = Info;
    if (!FInfo)
        return;
    // The former state is restored at the end instead of false, so that a call made during an
    // update does not switch the handlers on too early.
    const bool WasUpdating = FUpdating;
    FUpdating = true;
    QRadioButton *Selected = nullptr;
    switch (FInfo->FTextRichtung) {
    case trNormal:
        Selected = RBRichtNormal;
        break;
    case trNachUnten:
        Selected = RBRichtNachUnten;
        break;
    case trNachOben:
        Selected = RBRichtNachOben;
        break;
    case trGedreht:
        Selected = RBRichtGedreht;
        break;
    case trSenkrecht:
        Selected = RBRichtSenkrecht;
        break;
    case trKreisfoermig:
        Selected = RBRichtKreisfoermig;
        break;
    case trGeschwungen:
        Selected = RBRichtGeschwungen;
        break;
    // A direction without a button leaves Selected null, and CheckOneRadio then unchecks all
    // seven.
    default:
        break;
    }
    CheckOneRadio({RBRichtNormal, RBRichtNachUnten, RBRichtNachOben, RBRichtGedreht,
                   RBRichtSenkrecht, RBRichtKreisfoermig, RBRichtGeschwungen},
                  Selected);
    // Stored angles run up to 360 while the input accepts -90 to 90: a stored 350 is shown as -10.
    FIGedreht->SetValue(ShownTextAngle(FInfo->FAngle));
    // Any kind other than the full circle and the upper half is shown as the lower half.
    CheckOneRadio({RBVollkreis, RBHalbOben, RBHalbUnten},
                  FInfo->FKreisTextArt == ktaVollkreis      ? RBVollkreis
                      : FInfo->FKreisTextArt == ktaHalbOben ? RBHalbOben
                                                            : RBHalbUnten);
    // Start, end and running direction apply to the full circle alone. The toggle handler does the
    // same on a click, but it is silent during loading.
    PnVollkreis->setEnabled(FInfo->FKreisTextArt == ktaVollkreis);
    FIVonWinkel->SetValue(FInfo->FVonWinkel);
    FIBisWinkel->SetValue(FInfo->FBisWinkel);
    CheckOneRadio({RBUhrzeigersinn, RBGegenUhrzeigersinn},
                  FInfo->FUmgekehrt ? RBGegenUhrzeigersinn : RBUhrzeigersinn);
    CBTextPfadTyp->SetValue(FInfo->FTextPfadTyp);
    CBRotateChars->setChecked(FInfo->FRotateChars);
    CBHorzAusrichtung->SetValue(FInfo->FAlignmentH);
    CBVertAusrichtung->SetValue(FInfo->FAlignmentV);
    // Has to follow the radio buttons, because it reads the chosen direction from them and not
    // from FInfo. It is needed here since the direction handlers return early while FUpdating is
    // set.
    UpdateControls();
    FUpdating = WasUpdating;
}

// Derives enabling and the visible page from the checked direction. It writes nothing to FInfo, so
// it can be called while loading.
void TFraTextFormatierung::UpdateControls()
{
    PnGedreht->setEnabled(RBRichtGedreht->isChecked());
    const bool Kreis = RBRichtKreisfoermig->isChecked();
    const bool Kurve = RBRichtGeschwungen->isChecked();
    // Text on a circle or a curve takes its height from the path, so the vertical choice is greyed
    // out; its stored value stays as it is.
    LblVertAusrichtung->setEnabled(!Kreis && !Kurve);
    CBVertAusrichtung->SetEnabled(!Kreis && !Kurve);
    PCRichtung->setCurrentWidget(Kreis ? TSKreis : Kurve ? TSGeschwungen : TSLeer);
}

// Greys out the two directions that need a single line. A button that is already checked stays
// checked, and the stored direction is not touched.
void TFraTextFormatierung::UpdateTextRichtungen(const QString &Text)
{
    // The carriage return is the line mark looked for: "A\rB" counts as two lines, "AB" as one,
    // and an empty text as one as well.
    const bool OneLine = !Text.contains(QChar(u'\r'));
    RBRichtSenkrecht->setEnabled(OneLine);
    RBRichtGeschwungen->setEnabled(OneLine);
}

// The handler is optional; without one the change is still in FInfo.
void TFraTextFormatierung::Changed()
{
    if (OnChangeFormat)
        OnChangeFormat(this);
}

// The alignment notification comes first, then the general one, so an owner that sets both
// handlers is called twice for one change.
void TFraTextFormatierung::AusrChanged()
{
    if (OnTextAusrChanged)
        OnTextAusrChanged(this);
    Changed();
}

// Watches without consuming: the result of DirectionHintEvent is not needed, and the event goes on
// to its receiver.
bool TFraTextFormatierung::eventFilter(QObject *Watched, QEvent *Event)
{
    DirectionHintEvent(GBTextRichtung, Watched, Event,
                       [](QWidget *) { return DisabledDirectionHint(); });
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv
