/*
 * Edits a text's direction, alignment, line height and line-break replacement in a TTextInfo that
 * the panel borrows, and supplies the helpers that the smaller frame uses as well. SetInfos fills
 * the controls with FChanging set, which keeps the handlers from writing back what is being
 * loaded. A user's change then goes from the handler into FInfo, through UpdateControls where
 * pages or enabling depend on it, and on to OnChange. Which directions can be chosen depends on
 * two further inputs, the text from TextChanged and the shape from FormChanged; both are
 * remembered, so that either can change without undoing the other's restriction.
 */
#include "props/Frame_TextInfos.h"

#include "controls/MyComboBox.h"
#include "controls/MyHintWindow.h"
#include "controls/NumInput.h"
#include "props/SonderzeichenDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

// Stands in for a blank in the replacement field, where a real one could not be seen. It belongs
// to the display; StoredLFChars turns it back before the settings are written.
constexpr QChar LFBlankMark(u'\u02FD');
constexpr int TextInfosWidth = 400;

// Goes through intptr_t because a 32-bit number and a pointer differ in size on 64-bit systems.
// The pointer is a mere carrier for the number and must not be dereferenced.
void *InfosItemValue(int32_t Value)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(Value));
}

// Returns its argument with its own type, so naming fits into the expression that creates the
// control.
template<class W> W *InfosNamed(W *Widget, const char *Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Parent decides which radios belong together, since radio buttons exclude each other among
// siblings. The hint is for the enabled button; the disabled state has its own text through
// DirectionHintEvent.
QRadioButton *
InfosRadio(QWidget *Parent, const char *Name, const QString &Caption, const QString &Hint = {})
{
    auto *Button = InfosNamed(new QRadioButton(Caption, Parent), Name);
    if (!Hint.isEmpty())
        Button->setToolTip(Hint);
    return Button;
}

// An item's value is its position, starting at 0, and the handlers cast it to an enum. The
// captions must therefore stay in the order of that enum: "Blocksatz" in the five-item list is 3.
void InfosFillBox(TDataComboBox &Box, std::initializer_list<const char *> Captions)
{
    int32_t Value = 0;
    for (const char *Caption : Captions)
        Box.Items().AddObject(QString::fromUtf8(Caption), InfosItemValue(Value++));
}

// The limits and decimals apply to the shown number, which can differ from the stored one: angles
// are shifted and the line height is a percentage.
TFloatInput *InfosNumInput(QWidget *Parent, const char *Name, double Min, double Max, int Digits)
{
    auto *Input = InfosNamed(new TFloatInput(Parent), Name);
    Input->SetMin(Min);
    Input->SetMax(Max);
    Input->SetIncrement(1);
    Input->SetPrecision(Digits);
    Input->setFixedSize(70, 22);
    return Input;
}

} // namespace

QString DisabledDirectionHint()
{
    return QStringLiteral("Option ist nur bei\neinzeiligem Text verfügbar!");
}

// Converts a stored angle to the input's range of -90 to 90. Above 180 a full turn is taken off,
// so 350 becomes -10 and 270 becomes -90. What still lies outside is cut to the nearer limit: 200
// gives -160 and is shown as -90, 120 is shown as 90.
double ShownTextAngle(float Angle)
{
    if (Angle > 180)
        return std::max(double(Angle) - 360, -90.0);
    return std::min(double(Angle), 90.0);
}

// The way back: negative angles get a full turn added, so -10 is stored as 350, while 0 and 45
// stay as they are. For shown values from -90 to 90, ShownTextAngle gives the same angle again.
float StoredTextAngle(double Shown)
{
    return float(Shown < 0 ? Shown + 360 : Shown);
}

// Works on a copy, so the stored characters keep their real blanks: ", " is shown as a comma
// followed by the mark.
QString ShownLFChars(const QString &Chars)
{
    QString Shown = Chars;
    Shown.replace(QLatin1Char(' '), LFBlankMark);
    return Shown;
}

// Turns each mark into a blank, whether it was typed, inserted or loaded. Real blanks in the field
// pass through unchanged, so both forms are stored alike.
QString StoredLFChars(const QString &Shown)
{
    QString Chars = Shown;
    Chars.replace(LFBlankMark, QLatin1Char(' '));
    return Chars;
}

// Fills the box with the path types and draws its items itself, because a caption can hold the
// number of curve points, which changes with the settings. Info is asked at each drawing and may
// return null.
void FillTextPfadTypBox(TDataComboBox &Box, std::function<const TTextInfo *()> Info)
{
    // Here the value is the type's own number and not the position, so the order of the list can
    // change without altering what is stored.
    for (const TTextPfadTypCaption &Entry : TextPfadTypen())
        Box.Items().AddObject(Entry.Caption, InfosItemValue(Entry.Typ));
    // The reference to Box is sound because the handler is stored in that same box and goes with
    // it. Whatever Info captures must live as long as the box.
    Box.OnDrawItem = [&Box, Info](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState) {
        TItemCanvas &Canvas = Box.Canvas();
        QPainter &Painter = *Canvas.Painter;
        Painter.fillRect(Rect, Canvas.Brush);
        // The background is already painted at this point, so an item without a valid index, such
        // as -1 for no selection, appears empty.
        if (Index < 0 || Index >= Box.count())
            return;
        const TTextInfo *Shown = Info();
        const int Points = Shown ? int(Shown->FCurvePts.size()) : 0;
        QString Caption = Box.itemText(Index);
        // A plain text replacement, not a format call: with 12 points "%d" becomes "12", and
        // captions without it stay as they are. Without settings the number is 0.
        Caption.replace(QStringLiteral("%d"), QString::number(Points));
        Painter.setFont(Canvas.Font);
        Painter.setPen(Box.isEnabled() ? Canvas.FontColor
                                       : Box.palette().color(QPalette::Disabled, QPalette::Text));
        // Two pixels are left free on either side, so the caption does not touch the edge of the
        // item.
        Painter.drawText(Rect.adjusted(2, 0, -2, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Caption);
    };
}

// Leaves Target as the one checked button of the list, or none if Target is null. The list has to
// hold the whole group, because a button left out keeps its state. Checking and unchecking emits
// toggled, so callers set their loading flag first.
void CheckOneRadio(std::initializer_list<QRadioButton *> Buttons, QRadioButton *Target)
{
    for (QRadioButton *Button : Buttons) {
        // Auto-exclusive buttons refuse to uncheck the last checked one.
        Button->setAutoExclusive(false);
        // Exclusion is off for this button, so checking it does not uncheck the others; the loop
        // does that, whether they come before or after Target.
        Button->setChecked(Button == Target);
        Button->setAutoExclusive(true);
    }
}

// Prepares the controls for DirectionHintEvent, which Filter has to call from its eventFilter.
// Buttons are expected to be direct children of Group, as events from deeper widgets are ignored
// there.
void WatchDisabledDirections(QObject *Filter,
                             QWidget *Group,
                             std::initializer_list<QRadioButton *> Buttons)
{
    // Disabled buttons get no ordinary hint; mouse moves reach the filter only where tracked.
    Group->setMouseTracking(true);
    Group->installEventFilter(Filter);
    for (QRadioButton *Button : Buttons) {
        Button->setMouseTracking(true);
        Button->installEventFilter(Filter);
    }
}

// Shows a hint for a disabled radio button under the mouse and takes it away elsewhere. Every path
// returns false, so the caller can pass the event on as usual.
bool DirectionHintEvent(QWidget *Group,
                        QObject *Watched,
                        QEvent *Event,
                        const std::function<QString(QWidget *Control)> &Text)
{
    auto *Widget = qobject_cast<QWidget *>(Watched);
    // A filter can be installed on other objects too, such as the replacement field; their events
    // end here. The check also guarantees that Group is the widget itself or its parent, which
    // mapTo requires.
    if (!Widget || (Widget != Group && Widget->parentWidget() != Group))
        return false;
    // Leaving the group ends the hint. Leaving a single button does not, because the next mouse
    // move within the group decides what is shown.
    if (Event->type() == QEvent::Leave && Widget == Group) {
        MyHintWindow().Cancel();
        return false;
    }
    if (Event->type() != QEvent::MouseMove)
        return false;
    // The move can arrive from the group or from a button, each with its own coordinates.
    // Converting to the group's makes the search below the same for both.
    const QPoint Pos
        = Widget->mapTo(Group, static_cast<QMouseEvent *>(Event)->position().toPoint());
    QWidget *Control = Group->childAt(Pos);
    // childAt returns the innermost widget, so the search climbs to the group's direct child. Over
    // the "um" label it ends at PnGedreht, which is not a radio button, and the hint is cancelled.
    while (Control && Control->parentWidget() != Group)
        Control = Control->parentWidget();
    auto *Button = qobject_cast<QRadioButton *>(Control);
    // Text is asked for only when a hint is really shown, and it gets the button, so the wording
    // can depend on the direction.
    if (Button && Button->isVisible() && !Button->isEnabled())
        MyHintWindow().ShowHint(Button, Text(Button), DisabledHintColor);
    else
        MyHintWindow().Cancel();
    return false;
}

// Connects the rotation, circle and curve controls in the same way for both frames. The functions
// are copied into the handlers and called at event time, so all of them must be set and what they
// capture must live as long as the controls. Frame is the context of the Qt connections, which end
// with it.
void BindRichtungsSeiten(QWidget *Frame,
                         const TRichtungsSeiten &Seiten,
                         std::function<TTextInfo *()> Info,
                         std::function<bool()> Loading,
                         std::function<void()> Changed,
                         std::function<void()> UpdateControls,
                         std::function<void()> Input)
{
    // The settings to write into, or none while loading.
    auto Ziel = [Info, Loading]() -> TTextInfo * {
        return Loading() ? nullptr : Info();
    };
    // Passes typing on without looking at the loading state; the function given as Input has to
    // make that check itself.
    auto Tippen = [Input](QObject *) {
        Input();
    };
    Seiten.FIGedreht->OnChangeText = Tippen;
    // In this capture Input means the number field and hides the callback of the same name. The
    // value is converted on the way: -10 in the field is stored as 350.
    Seiten.FIGedreht->OnChangeValue = [Ziel, Changed, Input = Seiten.FIGedreht](QObject *) {
        if (TTextInfo *info = Ziel()) {
            info->FAngle = StoredTextAngle(Input->Value());
            Changed();
        }
    };
    const std::pair<QRadioButton *, TKreisTextArt> Kreise[] = {{Seiten.RBVollkreis, ktaVollkreis},
                                                               {Seiten.RBHalbOben, ktaHalbOben},
                                                               {Seiten.RBHalbUnten, ktaHalbUnten}};
    for (const auto &[Button, Art] : Kreise) {
        // Copied because a structured binding cannot be captured before C++20.
        const TKreisTextArt Value = Art;
        QObject::connect(Button, &QRadioButton::toggled, Frame,
                         [Ziel, Changed, Value, Pn = Seiten.PnVollkreis](bool Checked) {
                             // The button being switched off gets no settings and stops here, so a
                             // change of kind is written and reported once, by the button switched
                             // on.
                             TTextInfo *info = Checked ? Ziel() : nullptr;
                             if (!info)
                                 return;
                             info->FKreisTextArt = Value;
                             // Start, end and running direction matter for the full circle alone,
                             // so the panel is greyed out for both half circles.
                             Pn->setEnabled(Value == ktaVollkreis);
                             Changed();
                         });
    }
    Seiten.FIVonWinkel->OnChangeText = Tippen;
    Seiten.FIVonWinkel->OnChangeValue = [Ziel, Changed, Input = Seiten.FIVonWinkel](QObject *) {
        if (TTextInfo *info = Ziel()) {
            // Stored unchanged, unlike the rotation angle: this input already runs from 0 to 359.
            info->FVonWinkel = float(Input->Value());
            Changed();
        }
    };
    Seiten.FIBisWinkel->OnChangeText = Tippen;
    Seiten.FIBisWinkel->OnChangeValue = [Ziel, Changed, Input = Seiten.FIBisWinkel](QObject *) {
        if (TTextInfo *info = Ziel()) {
            info->FBisWinkel = float(Input->Value());
            Changed();
        }
    };
    // One connection serves both running directions. Choosing the clockwise button unchecks this
    // one, which arrives here with Checked false, and FUmgekehrt is cleared.
    QObject::connect(Seiten.RBGegenUhrzeigersinn, &QRadioButton::toggled, Frame,
                     [Ziel, Changed](bool Checked) {
                         if (TTextInfo *info = Ziel()) {
                             info->FUmgekehrt = Checked;
                             Changed();
                         }
                     });
    Seiten.CBTextPfadTyp->OnChange
        = [Ziel, Changed, UpdateControls, Box = Seiten.CBTextPfadTyp](QObject *) {
              if (TTextInfo *info = Ziel()) {
                  info->FTextPfadTyp = TTextPfadTyp(Box->Value());
                  // The controls are settled first, so a listener called by Changed finds them in
                  // their final state.
                  UpdateControls();
                  Changed();
              }
          };
    QObject::connect(Seiten.CBRotateChars, &QCheckBox::toggled, Frame,
                     [Ziel, Changed](bool Checked) {
                         if (TTextInfo *info = Ziel()) {
                             info->FRotateChars = Checked;
                             Changed();
                         }
                     });
}

// ---------------------------------------------------------------------------------------------

TFraTextInfos::TFraTextInfos(QWidget *Parent)
    : QWidget(Parent)
{
    // Builds all pages and then connects the handlers. FInfo is null throughout, so signals sent
    // while the controls are set up write nothing.
    setObjectName(QStringLiteral("FraTextInfos"));
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(4, 4, 4, 4);
    Haupt->setSpacing(4);

    GBTextRichtung
        = InfosNamed(new QGroupBox(QStringLiteral(" Textrichtung: "), this), "GBTextRichtung");
    auto *RichtungGrid = new QGridLayout(GBTextRichtung);
    RichtungGrid->setContentsMargins(6, 4, 6, 4);
    RichtungGrid->setVerticalSpacing(2);
    RBRichtNormal = InfosRadio(GBTextRichtung, "RBRichtNormal", QStringLiteral("Normal"),
                               QStringLiteral("Text wird normal\ndargestellt"));
    RBRichtNachUnten
        = InfosRadio(GBTextRichtung, "RBRichtNachUnten", QStringLiteral("Von oben nach unten"),
                     QStringLiteral("Entspricht einer Drehung\ndes Textes um -90 Grad"));
    RBRichtNachOben
        = InfosRadio(GBTextRichtung, "RBRichtNachOben", QStringLiteral("Von unten nach oben"),
                     QStringLiteral("Entspricht einer Drehung\ndes Textes um 90 Grad"));
    RBRichtGedreht
        = InfosRadio(GBTextRichtung, "RBRichtGedreht", QStringLiteral("Gedreht"),
                     QStringLiteral("Text wird innerhalb des\nFeldes gedreht angezeigt"));
    // Holds input and labels together, so UpdateControls and ChangeEnabled can switch them with
    // one call.
    PnGedreht = InfosNamed(new QWidget(GBTextRichtung), "PnGedreht");
    auto *GedrehtZeile = new QHBoxLayout(PnGedreht);
    GedrehtZeile->setContentsMargins(0, 0, 0, 0);
    GedrehtZeile->addWidget(new QLabel(QStringLiteral("um"), PnGedreht));
    FIGedreht = InfosNumInput(PnGedreht, "FIGedreht", -90, 90, 1);
    GedrehtZeile->addWidget(FIGedreht);
    GedrehtZeile->addWidget(new QLabel(QStringLiteral("Grad"), PnGedreht));
    GedrehtZeile->addStretch(1);
    RBRichtSenkrecht = InfosRadio(GBTextRichtung, "RBRichtSenkrecht", QStringLiteral("Senkrecht"),
                                  QStringLiteral("Der Text wird\nsenkrecht angezeigt"));
    RBRichtKreisfoermig
        = InfosRadio(GBTextRichtung, "RBRichtKreisfoermig", QStringLiteral("Kreisförmig"),
                     QStringLiteral("Text wird kreisförmig angeordnet"));
    RBRichtGeschwungen = InfosRadio(
        GBTextRichtung, "RBRichtGeschwungen", QStringLiteral("Geschwungen"),
        QStringLiteral("Der Text wird dem Verlauf\neiner geschwungenen Linie\nangepasst."));
    RBRichtFormFuellung = InfosRadio(
        GBTextRichtung, "RBRichtFormFuellung", QStringLiteral("Text füllt die Form aus"),
        QStringLiteral("Der Text wird so formatiert,\ndass dieser möglichst komplett\ndie aktuelle "
                       "Form ausfüllt."));
    RBRichtDeformieren = InfosRadio(
        GBTextRichtung, "RBRichtDeformieren", QStringLiteral("Text wird der Form angepasst"),
        QStringLiteral("Der Text wird - je nach der ausgewählten Form - \nhorizontal, vertikal "
                       "oder in beide Richtung den \nFormrändern entsprechend verzerrt."));
    RichtungGrid->addWidget(RBRichtNormal, 0, 0);
    RichtungGrid->addWidget(RBRichtNachUnten, 1, 0);
    RichtungGrid->addWidget(RBRichtNachOben, 2, 0);
    RichtungGrid->addWidget(RBRichtGedreht, 3, 0);
    RichtungGrid->addWidget(PnGedreht, 4, 0);
    RichtungGrid->addWidget(RBRichtSenkrecht, 0, 1);
    RichtungGrid->addWidget(RBRichtKreisfoermig, 1, 1);
    RichtungGrid->addWidget(RBRichtGeschwungen, 2, 1);
    RichtungGrid->addWidget(RBRichtFormFuellung, 3, 1);
    RichtungGrid->addWidget(RBRichtDeformieren, 4, 1);
    Haupt->addWidget(GBTextRichtung);

    // Just one of these pages shows at a time; UpdateControls chooses it from the direction and,
    // for the line-break page, from the repeat option as well.
    PCRichtung = InfosNamed(new QStackedWidget(this), "PCRichtung");
    TSLeer = InfosNamed(new QWidget(PCRichtung), "TSLeer");
    TSKreis = InfosNamed(new QWidget(PCRichtung), "TSKreis");
    TSGeschwungen = InfosNamed(new QWidget(PCRichtung), "TSGeschwungen");
    TSZeilentrenner = InfosNamed(new QWidget(PCRichtung), "TSZeilentrenner");
    for (QWidget *Page : {TSLeer, TSKreis, TSGeschwungen, TSZeilentrenner})
        PCRichtung->addWidget(Page);

    auto *KreisSeite = new QVBoxLayout(TSKreis);
    KreisSeite->setContentsMargins(0, 0, 0, 0);
    GBKreis = InfosNamed(new QGroupBox(QStringLiteral("Kreisförmiger Text:"), TSKreis), "GBKreis");
    auto *KreisGrid = new QGridLayout(GBKreis);
    KreisGrid->setContentsMargins(6, 4, 6, 4);
    KreisGrid->setVerticalSpacing(2);
    RBVollkreis = InfosRadio(GBKreis, "RBVollkreis", QStringLiteral("ganzer Kreis"));
    RBHalbOben = InfosRadio(GBKreis, "RBHalbOben", QStringLiteral("im Halbkreis oben"));
    RBHalbUnten = InfosRadio(GBKreis, "RBHalbUnten", QStringLiteral("im Halbkreis unten"));
    KreisGrid->addWidget(RBVollkreis, 0, 0);
    KreisGrid->addWidget(RBHalbOben, 1, 0);
    KreisGrid->addWidget(RBHalbUnten, 2, 0);
    // A parent of its own keeps the running direction separate from the circle kinds; otherwise
    // the five radios would form a single choice.
    PnVollkreis = InfosNamed(new QWidget(GBKreis), "PnVollkreis");
    auto *VollGrid = new QGridLayout(PnVollkreis);
    VollGrid->setContentsMargins(0, 0, 0, 0);
    VollGrid->setVerticalSpacing(2);
    FIVonWinkel = InfosNumInput(PnVollkreis, "FIVonWinkel", 0, 359, 0);
    FIBisWinkel = InfosNumInput(PnVollkreis, "FIBisWinkel", 0, 359, 0);
    RBUhrzeigersinn
        = InfosRadio(PnVollkreis, "RBUhrzeigersinn", QStringLiteral("im Uhrzeigersinn"));
    RBGegenUhrzeigersinn = InfosRadio(PnVollkreis, "RBGegenUhrzeigersinn",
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

    auto *KurveSeite = new QVBoxLayout(TSGeschwungen);
    KurveSeite->setContentsMargins(0, 0, 0, 0);
    GBGeschwungen = InfosNamed(new QGroupBox(QStringLiteral("Geschwungener Text:"), TSGeschwungen),
                               "GBGeschwungen");
    auto *KurveBox = new QVBoxLayout(GBGeschwungen);
    KurveBox->setContentsMargins(6, 4, 6, 4);
    KurveBox->addWidget(
        new QLabel(QStringLiteral("Der Verlauf des Textes wird bestimmt durch:"), GBGeschwungen));
    CBTextPfadTyp = InfosNamed(new TDataComboBox(GBGeschwungen), "CBTextPfadTyp");
    FillTextPfadTypBox(*CBTextPfadTyp, [this] { return static_cast<const TTextInfo *>(FInfo); });
    KurveBox->addWidget(CBTextPfadTyp);
    CBRotateChars = InfosNamed(
        new QCheckBox(QStringLiteral("Zeichen werden entsprechend dem Pfadverlauf gedreht"),
                      GBGeschwungen),
        "CBRotateChars");
    KurveBox->addWidget(CBRotateChars);
    KurveSeite->addWidget(GBGeschwungen);

    auto *TrennerSeite = new QVBoxLayout(TSZeilentrenner);
    TrennerSeite->setContentsMargins(0, 0, 0, 0);
    CPLFExchange = InfosNamed(
        new QGroupBox(QStringLiteral("Zeilentrenner werden ersetzt ..."), TSZeilentrenner),
        "CPLFExchange");
    // The group's check box is the on/off setting itself. Qt disables the contents of an unchecked
    // group, so the field and the button need no enabling code here.
    CPLFExchange->setCheckable(true);
    auto *TrennerGrid = new QGridLayout(CPLFExchange);
    TrennerGrid->setContentsMargins(6, 4, 6, 4);
    TrennerGrid->addWidget(
        new QLabel(QStringLiteral("... durch folgende Zeichenfolge:"), CPLFExchange), 0, 0, 1, 2);
    EdtLFChars = InfosNamed(new QLineEdit(CPLFExchange), "EdtLFChars");
    TrennerGrid->addWidget(EdtLFChars, 1, 0);
    TrennerGrid->addWidget(new QLabel(QStringLiteral("(\u02FD = Leerzeichen)"), CPLFExchange), 1,
                           1);
    BtnSonderzeichen
        = InfosNamed(new QPushButton(QStringLiteral("Sonderzeichen auswählen ..."), CPLFExchange),
                     "BtnSonderzeichen");
    TrennerGrid->addWidget(BtnSonderzeichen, 2, 0, 1, 2, Qt::AlignLeft);
    TrennerSeite->addWidget(CPLFExchange);
    Haupt->addWidget(PCRichtung);

    // The tab order carries meaning: index 0 stands for FNeueAusricht true, index 1 for false, and
    // SetInfos, UpdateControls and the tab handler rely on it.
    PCAusrichtung = InfosNamed(new QTabWidget(this), "PCAusrichtung");
    // Created without a parent; addTab below hands the pages over to the tab widget, which then
    // owns them.
    TSNeue = InfosNamed(new QWidget, "TSNeue");
    TSAlte = InfosNamed(new QWidget, "TSAlte");
    PCAusrichtung->addTab(TSNeue, QStringLiteral("Neue ..."));
    PCAusrichtung->addTab(TSAlte, QStringLiteral("Alte ..."));

    auto *NeueSeite = new QVBoxLayout(TSNeue);
    NeueSeite->setContentsMargins(4, 4, 4, 4);
    GBNeueAusrichtung = InfosNamed(new QGroupBox(QStringLiteral(" ... Textausrichtung:"), TSNeue),
                                   "GBNeueAusrichtung");
    auto *NeueGrid = new QGridLayout(GBNeueAusrichtung);
    NeueGrid->setContentsMargins(6, 4, 6, 4);
    NeueGrid->setVerticalSpacing(2);
    CBNHorzAusrichtung = InfosNamed(new TDataComboBox(GBNeueAusrichtung), "CBNHorzAusrichtung");
    // Five choices, stored as TBTJustification by position. The old tab offers three and stores
    // them as StringAlignment in another field, so the two horizontal boxes are independent.
    InfosFillBox(*CBNHorzAusrichtung, {"Links", "Mitte", "Rechts", "Blocksatz", "Blockfüllung"});
    LblNVertAusrichtung = InfosNamed(new QLabel(QStringLiteral("Vertikal:"), GBNeueAusrichtung),
                                     "LblNVertAusrichtung");
    CBNVertAusrichtung = InfosNamed(new TDataComboBox(GBNeueAusrichtung), "CBNVertAusrichtung");
    InfosFillBox(*CBNVertAusrichtung, {"Oben", "Mitte", "Unten"});
    // Shown in percent, from 50 to 200, and stored as a factor from 0.5 to 2.
    FIZeilenhoehe = InfosNumInput(GBNeueAusrichtung, "FIZeilenhoehe", 50, 200, 1);
    NeueGrid->addWidget(new QLabel(QStringLiteral("Horizontal:"), GBNeueAusrichtung), 0, 0);
    NeueGrid->addWidget(CBNHorzAusrichtung, 0, 1);
    NeueGrid->addWidget(LblNVertAusrichtung, 1, 0);
    NeueGrid->addWidget(CBNVertAusrichtung, 1, 1);
    NeueGrid->addWidget(new QLabel(QStringLiteral("Zeilenhöhe:"), GBNeueAusrichtung), 2, 0);
    auto *HoeheZeile = new QHBoxLayout;
    HoeheZeile->addWidget(FIZeilenhoehe);
    HoeheZeile->addWidget(new QLabel(QStringLiteral("%"), GBNeueAusrichtung));
    HoeheZeile->addStretch(1);
    NeueGrid->addLayout(HoeheZeile, 2, 1);
    CBVarCharWidth
        = InfosNamed(new QCheckBox(QStringLiteral("Variable Zeichenbreite"), GBNeueAusrichtung),
                     "CBVarCharWidth");
    CBVarCharWidth->setToolTip(
        QStringLiteral("Bei Blocksatz kann die\nZeichenbreite geändert werden."));
    CBTextFill = InfosNamed(new QCheckBox(QStringLiteral("Text wiederholen"), GBNeueAusrichtung),
                            "CBTextFill");
    CBAddDescent
        = InfosNamed(new QCheckBox(QStringLiteral("Platz für Unterlängen immer berücksichtigen"),
                                   GBNeueAusrichtung),
                     "CBAddDescent");
    NeueGrid->addWidget(CBVarCharWidth, 3, 0, 1, 2);
    NeueGrid->addWidget(CBTextFill, 4, 0, 1, 2);
    NeueGrid->addWidget(CBAddDescent, 5, 0, 1, 2);
    NeueSeite->addWidget(GBNeueAusrichtung);

    auto *AlteSeite = new QVBoxLayout(TSAlte);
    AlteSeite->setContentsMargins(4, 4, 4, 4);
    GBAlteAusrichtung = InfosNamed(new QGroupBox(QStringLiteral(" ... Textausrichtung:"), TSAlte),
                                   "GBAlteAusrichtung");
    auto *AlteGrid = new QGridLayout(GBAlteAusrichtung);
    AlteGrid->setContentsMargins(6, 4, 6, 4);
    AlteGrid->setVerticalSpacing(2);
    CBAHorzAusrichtung = InfosNamed(new TDataComboBox(GBAlteAusrichtung), "CBAHorzAusrichtung");
    InfosFillBox(*CBAHorzAusrichtung, {"Links", "Mitte", "Rechts"});
    LblAVertAusrichtung = InfosNamed(new QLabel(QStringLiteral("Vertikal:"), GBAlteAusrichtung),
                                     "LblAVertAusrichtung");
    CBAVertAusrichtung = InfosNamed(new TDataComboBox(GBAlteAusrichtung), "CBAVertAusrichtung");
    InfosFillBox(*CBAVertAusrichtung, {"Oben", "Mitte", "Unten"});
    AlteGrid->addWidget(new QLabel(QStringLiteral("Horizontal:"), GBAlteAusrichtung), 0, 0);
    AlteGrid->addWidget(CBAHorzAusrichtung, 0, 1);
    AlteGrid->addWidget(LblAVertAusrichtung, 1, 0);
    AlteGrid->addWidget(CBAVertAusrichtung, 1, 1);
    AlteSeite->addWidget(GBAlteAusrichtung);
    GBLangerText
        = InfosNamed(new QGroupBox(QStringLiteral(" Zu langen Text ... "), TSAlte), "GBLangerText");
    auto *LangBox = new QVBoxLayout(GBLangerText);
    LangBox->setContentsMargins(6, 4, 6, 4);
    RBAbschneiden = InfosRadio(GBLangerText, "RBAbschneiden", QStringLiteral("... abschneiden"));
    RBUmbrechen = InfosRadio(GBLangerText, "RBUmbrechen",
                             QStringLiteral("... auf mehrere Zeilen\n    umbrechen"));
    LangBox->addWidget(RBAbschneiden);
    LangBox->addWidget(RBUmbrechen);
    AlteSeite->addWidget(GBLangerText);
    AlteSeite->addStretch(1);
    Haupt->addWidget(PCAusrichtung);
    Haupt->addStretch(1);

    // Writing back.
    const std::pair<QRadioButton *, TTextRichtung> Richtungen[] = {
        {RBRichtNormal, trNormal},           {RBRichtNachUnten, trNachUnten},
        {RBRichtNachOben, trNachOben},       {RBRichtGedreht, trGedreht},
        {RBRichtSenkrecht, trSenkrecht},     {RBRichtKreisfoermig, trKreisfoermig},
        {RBRichtGeschwungen, trGeschwungen}, {RBRichtFormFuellung, trFormFuellung},
        {RBRichtDeformieren, trDeformiert},
    };
    // Both buttons involved in a change send toggled. Passing on only the checked one gives
    // RichtungClicked a single call with the new direction.
    for (const auto &[Button, Richtung] : Richtungen) {
        const TTextRichtung Value = Richtung;
        connect(Button, &QRadioButton::toggled, this, [this, Value](bool Checked) {
            if (Checked)
                RichtungClicked(Value);
        });
    }
    // Tells the owner that a number is being typed, before it is stored. Loading changes the
    // inputs too, hence the FChanging check.
    auto Input = [this](QObject *) {
        if (!FChanging && OnChangeInput)
            OnChangeInput(this);
    };
    // The list is matched to the struct's members by position, so its order must not change. FInfo
    // and FChanging go in as functions because both change after this call.
    BindRichtungsSeiten(
        this,
        {FIGedreht, RBVollkreis, RBHalbOben, RBHalbUnten, PnVollkreis, FIVonWinkel, FIBisWinkel,
         RBGegenUhrzeigersinn, CBTextPfadTyp, CBRotateChars},
        [this] { return FInfo; }, [this] { return FChanging; }, [this] { Changed(); },
        [this] { UpdateControls(); }, [Input] { Input(nullptr); });
    connect(CPLFExchange, &QGroupBox::toggled, this, [this](bool Checked) {
        if (FChanging || !FInfo)
            return;
        FInfo->FLFExchange = Checked;
        Changed();
    });
    // The filter replaces a typed blank by its visible mark before the field sees the key.
    EdtLFChars->installEventFilter(this);
    connect(EdtLFChars, &QLineEdit::textChanged, this, [this](const QString &Text) {
        if (FChanging || !FInfo)
            return;
        // The field shows marks and the settings hold blanks, so the text is converted on each
        // change, including those made by insert.
        FInfo->FLFExChars = StoredLFChars(Text);
        Changed();
    });
    connect(BtnSonderzeichen, &QPushButton::clicked, this, [this] {
        QString Fontname = EdtLFChars->font().family();
        QChar Ch;
        // After a cancel the field stays as it was. Fontname is a local copy, so what the dialog
        // leaves in it is not used.
        if (DlgSonderzeichen().Execute(Fontname, Ch, false, false) == TDlgSonderzeichen::mrCancel)
            return;
        // Inserts at the cursor, replacing a selection. This fires textChanged, and the handler
        // above stores the result; nothing is written here directly. A chosen blank goes in as its
        // mark, like a typed one.
        EdtLFChars->insert(Ch == QLatin1Char(' ') ? QString(LFBlankMark) : QString(Ch));
    });

    connect(PCAusrichtung, &QTabWidget::currentChanged, this, [this](int Index) {
        if (FChanging || !FInfo)
            return;
        // Written before the calls below. UpdateControls can change the page, since the repeat
        // option counts on the new tab alone, and UpdateOneLine asks the settings, which by then
        // hold the new choice.
        FInfo->FNeueAusricht = Index == 0;
        UpdateControls();
        Changed();
        UpdateOneLine();
    });
    CBNHorzAusrichtung->OnChange = [this](QObject *) {
        if (FChanging || !FInfo)
            return;
        FInfo->FJustification = TBTJustification(CBNHorzAusrichtung->Value());
        AusrChanged();
    };
    CBAHorzAusrichtung->OnChange = [this](QObject *) {
        if (FChanging || !FInfo)
            return;
        FInfo->FAlignmentH = StringAlignment(CBAHorzAusrichtung->Value());
        AusrChanged();
    };
    // Both tabs edit the same FAlignmentV. The box on the other tab is therefore brought along, or
    // it would show the former value after a switch of tabs.
    for (TDataComboBox *Box : {CBNVertAusrichtung, CBAVertAusrichtung}) {
        Box->OnChange = [this, Box](QObject *) {
            if (FChanging || !FInfo)
                return;
            FInfo->FAlignmentV = StringAlignment(Box->Value());
            TDataComboBox *Other
                = Box == CBNVertAusrichtung ? CBAVertAusrichtung : CBNVertAusrichtung;
            Other->SetValue(Box->Value());
            AusrChanged();
        };
    }
    FIZeilenhoehe->OnChangeText = Input;
    FIZeilenhoehe->OnChangeValue = [this](QObject *) {
        if (FChanging || !FInfo)
            return;
        // From percent to factor: 120 in the field is stored as 1.2. SetInfos multiplies by 100
        // again.
        FInfo->FZeilenhoehe = float(FIZeilenhoehe->Value() / 100);
        Changed();
    };
    connect(CBVarCharWidth, &QCheckBox::toggled, this, [this](bool Checked) {
        if (FChanging || !FInfo)
            return;
        FInfo->FVarCharWidth = Checked;
        Changed();
    });
    connect(CBTextFill, &QCheckBox::toggled, this, [this](bool Checked) {
        if (FChanging || !FInfo)
            return;
        FInfo->FTextFill = Checked;
        // The repeat option decides whether the line-break page is shown, so the page is chosen
        // anew.
        UpdateControls();
        Changed();
    });
    connect(CBAddDescent, &QCheckBox::toggled, this, [this](bool Checked) {
        if (FChanging || !FInfo)
            return;
        FInfo->FAddDescent = Checked;
        Changed();
    });
    // One connection serves the pair: choosing to cut off unchecks this button and arrives with
    // Checked false.
    connect(RBUmbrechen, &QRadioButton::toggled, this, [this](bool Checked) {
        if (FChanging || !FInfo)
            return;
        FInfo->FWordBreak = Checked;
        Changed();
        // The wrap setting belongs to the settings that OnlyOneLine is asked of, so the answer is
        // fetched again after the change.
        UpdateOneLine();
    });

    // All nine directions are watched, as any of them may be disabled, be it by the text, the
    // shape or the whole group.
    WatchDisabledDirections(this, GBTextRichtung,
                            {RBRichtNormal, RBRichtNachUnten, RBRichtNachOben, RBRichtGedreht,
                             RBRichtSenkrecht, RBRichtKreisfoermig, RBRichtGeschwungen,
                             RBRichtFormFuellung, RBRichtDeformieren});

    // The stack's and the tabs' size hints allow for their largest pages, so the height fixed here
    // holds when pages are switched.
    setFixedSize(TextInfosWidth, sizeHint().height());
}

TFraTextInfos::~TFraTextInfos() = default;

QSize TFraTextInfos::sizeHint() const
{
    return {TextInfosWidth, layout()->sizeHint().height()};
}

// The reverse of the table in the constructor; a new direction belongs in both. A value without a
// button gives null, and CheckOneRadio then leaves every direction unchecked.
QRadioButton *TFraTextInfos::RichtungButton(TTextRichtung Richtung) const
{
    switch (Richtung) {
    case trNormal:
        return RBRichtNormal;
    case trNachUnten:
        return RBRichtNachUnten;
    case trNachOben:
        return RBRichtNachOben;
    case trGedreht:
        return RBRichtGedreht;
    case trSenkrecht:
        return RBRichtSenkrecht;
    case trKreisfoermig:
        return RBRichtKreisfoermig;
    case trGeschwungen:
        return RBRichtGeschwungen;
    case trFormFuellung:
        return RBRichtFormFuellung;
    case trDeformiert:
        return RBRichtDeformieren;
    }
    return nullptr;
}

// Loads the settings and limits the offered directions to Allowed. Null detaches the frame and
// leaves the controls as they are. The pointer is kept, so Info must live until the next call.
// UpdateOneLine is not part of loading; it runs when the text, the tab or the wrap setting
// changes.
void TFraTextInfos::SetInfos(TTextInfo *Info, TTextRichtungen Allowed)
{
    FInfo = Info;
    if (!FInfo)
        return;
    // Restoring the former value lets a call made during another change return without ending that
    // change's protection.
    const bool WasChanging = FChanging;
    FChanging = true;
    // A field shown before may have had its shape filled, which hides the old tab. It is made
    // visible again before it may be selected.
    PCAusrichtung->setTabVisible(1, true);
    PCAusrichtung->setCurrentIndex(FInfo->FNeueAusricht ? 0 : 1);
    CBNHorzAusrichtung->SetValue(FInfo->FJustification);
    CBAHorzAusrichtung->SetValue(FInfo->FAlignmentH);
    CBNVertAusrichtung->SetValue(FInfo->FAlignmentV);
    CBAVertAusrichtung->SetValue(FInfo->FAlignmentV);
    // These two exclude each other, and an exclusive button cannot be unchecked directly. Setting
    // the other one to true does it: with FWordBreak false the first call may have no effect, and
    // the second clears RBUmbrechen.
    RBUmbrechen->setChecked(FInfo->FWordBreak);
    RBAbschneiden->setChecked(!FInfo->FWordBreak);
    FIZeilenhoehe->SetValue(double(FInfo->FZeilenhoehe) * 100);
    CBVarCharWidth->setChecked(FInfo->FVarCharWidth);
    CBTextFill->setChecked(FInfo->FTextFill);
    CBAddDescent->setChecked(FInfo->FAddDescent);

    CheckOneRadio({RBRichtNormal, RBRichtNachUnten, RBRichtNachOben, RBRichtGedreht,
                   RBRichtSenkrecht, RBRichtKreisfoermig, RBRichtGeschwungen, RBRichtFormFuellung,
                   RBRichtDeformieren},
                  RichtungButton(FInfo->FTextRichtung));
    FIGedreht->SetValue(ShownTextAngle(FInfo->FAngle));

    // Circle values are loaded only if the circle is allowed. Otherwise button and group are
    // hidden, and the controls keep what an earlier field left there without writing it anywhere.
    const bool Kreis = Allowed.Contains(trKreisfoermig);
    RBRichtKreisfoermig->setVisible(Kreis);
    GBKreis->setVisible(Kreis);
    if (Kreis) {
        CheckOneRadio({RBVollkreis, RBHalbOben, RBHalbUnten},
                      FInfo->FKreisTextArt == ktaVollkreis      ? RBVollkreis
                          : FInfo->FKreisTextArt == ktaHalbOben ? RBHalbOben
                                                                : RBHalbUnten);
        PnVollkreis->setEnabled(FInfo->FKreisTextArt == ktaVollkreis);
        FIVonWinkel->SetValue(FInfo->FVonWinkel);
        FIBisWinkel->SetValue(FInfo->FBisWinkel);
        CheckOneRadio({RBUhrzeigersinn, RBGegenUhrzeigersinn},
                      FInfo->FUmgekehrt ? RBGegenUhrzeigersinn : RBUhrzeigersinn);
    }
    const bool Kurve = Allowed.Contains(trGeschwungen);
    RBRichtGeschwungen->setVisible(Kurve);
    // The curve page can be reached only through its button, so its values matter only while that
    // button is offered.
    if (Kurve) {
        CBTextPfadTyp->SetValue(FInfo->FTextPfadTyp);
        CBRotateChars->setChecked(FInfo->FRotateChars);
    }
    RBRichtFormFuellung->setVisible(Allowed.Contains(trFormFuellung));
    RBRichtDeformieren->setVisible(Allowed.Contains(trDeformiert));

    CPLFExchange->setChecked(FInfo->FLFExchange);
    // Setting the text fires textChanged; FChanging keeps this from being stored and reported as
    // typing.
    EdtLFChars->setText(ShownLFChars(FInfo->FLFExChars));
    // Comes after all controls are filled, because it reads the direction, the tab and the repeat
    // option from them. It still runs under FChanging, so it does not alter the settings.
    UpdateControls();
    FChanging = WasChanging;
}

// Derives enabling, the visible page and the available tabs from the controls. It can be called at
// any time; FInfo is written in one case, when the user chooses to fill the shape.
void TFraTextInfos::UpdateControls()
{
    const bool Gedreht = RBRichtGedreht->isChecked();
    // FEnabled is included so that loading a rotated text into a switched-off frame does not
    // enable the angle.
    PnGedreht->setEnabled(FEnabled && Gedreht);
    const bool Kreis = RBRichtKreisfoermig->isChecked();
    const bool Kurve = RBRichtGeschwungen->isChecked();
    const bool Fuellung = RBRichtFormFuellung->isChecked();
    // On a circle, on a curve and when filling a shape there is no vertical position to choose.
    // The adapted text, RBRichtDeformieren, keeps it.
    const bool Vertikal = !Kreis && !Kurve && !Fuellung;
    LblNVertAusrichtung->setEnabled(Vertikal);
    CBNVertAusrichtung->SetEnabled(Vertikal);
    LblAVertAusrichtung->setEnabled(Vertikal);
    CBAVertAusrichtung->SetEnabled(Vertikal);

    const bool Neue = PCAusrichtung->currentIndex() == 0;
    // The order decides: circle and curve bring their own pages. The line-break page follows for a
    // filled shape, or for repeated text on the new tab unless it runs vertically. With "Normal"
    // and the repeat option on, it shows on the new tab, while the old tab gives the empty page.
    QWidget *Seite = TSLeer;
    if (Kreis)
        Seite = TSKreis;
    else if (Kurve)
        Seite = TSGeschwungen;
    else if (Fuellung || (!RBRichtSenkrecht->isChecked() && Neue && CBTextFill->isChecked()))
        Seite = TSZeilentrenner;
    PCRichtung->setCurrentWidget(Seite);

    // Switching the tab here is part of this change, not a change of its own.
    const QSignalBlocker Blocker(PCAusrichtung);
    // Filling a shape works with the new alignment only, so the new tab is selected before the old
    // one is hidden. As the tab's signal is blocked, its handler does not run and FNeueAusricht is
    // set here; during loading it stays as stored.
    if (Fuellung) {
        PCAusrichtung->setCurrentIndex(0);
        PCAusrichtung->setTabVisible(1, false);
        if (!FChanging && FInfo)
            FInfo->FNeueAusricht = true;
    } else {
        PCAusrichtung->setTabVisible(1, true);
    }
}

// Vertical and curved text need a single line, and the settings decide whether the text is one.
// The curve must also be allowed by the shape, so a text change cannot enable what FormChanged has
// disabled.
void TFraTextInfos::UpdateOneLine()
{
    if (!FInfo)
        return;
    const bool OneLine = FInfo->OnlyOneLine(FText);
    RBRichtSenkrecht->setEnabled(OneLine);
    RBRichtGeschwungen->setEnabled(OneLine && !FFormDisabled.Contains(trGeschwungen));
}

// The text is kept because the tab and wrap handlers ask the same question again later without
// having it at hand.
void TFraTextInfos::TextChanged(const QString &Text)
{
    FText = Text;
    UpdateOneLine();
}

// Takes the directions the current shape rules out and remembers them for UpdateOneLine.
// Directions are greyed out but not unchecked, and the stored direction stays.
void TFraTextInfos::FormChanged(TTextRichtungen Disabled)
{
    FFormDisabled = Disabled;
    RBRichtKreisfoermig->setEnabled(!Disabled.Contains(trKreisfoermig));
    // The same double condition as in UpdateOneLine. Before any settings are loaded there is
    // nothing to ask, and the text counts as one line.
    RBRichtGeschwungen->setEnabled(!Disabled.Contains(trGeschwungen)
                                   && (!FInfo || FInfo->OnlyOneLine(FText)));
    RBRichtFormFuellung->setEnabled(!Disabled.Contains(trFormFuellung));
}

// Switches the whole frame. The flag is kept separately because UpdateControls needs it later; an
// unchanged state returns at once.
void TFraTextInfos::ChangeEnabled(bool Enabled)
{
    if (Enabled == FEnabled)
        return;
    FEnabled = Enabled;
    setEnabled(Enabled);
    GBTextRichtung->setEnabled(Enabled);
    GBNeueAusrichtung->setEnabled(Enabled);
    GBAlteAusrichtung->setEnabled(Enabled);
    GBLangerText->setEnabled(Enabled);
    // Switching on must not enable the angle for an unrotated text, so the chosen direction counts
    // here as well.
    PnGedreht->setEnabled(Enabled && RBRichtGedreht->isChecked());
}

// Stores the direction, settles the controls and then reports. The order matters for a filled
// shape: UpdateControls also sets FNeueAusricht, so the listener in Changed finds both values
// written.
void TFraTextInfos::RichtungClicked(TTextRichtung Richtung)
{
    if (FChanging || !FInfo)
        return;
    FInfo->FTextRichtung = Richtung;
    UpdateControls();
    Changed();
}

void TFraTextInfos::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Sends the alignment notification first and the general one after it; with both handlers set, one
// change calls the owner twice.
void TFraTextInfos::AusrChanged()
{
    if (OnTextAusrChanged)
        OnTextAusrChanged(this);
    Changed();
}

bool TFraTextInfos::eventFilter(QObject *Watched, QEvent *Event)
{
    // Keys in the replacement field are handled completely here; its other events go on to the
    // hint code, which ignores them.
    if (Watched == EdtLFChars && Event->type() == QEvent::KeyPress) {
        auto *Key = static_cast<QKeyEvent *>(Event);
        if (Key->text() == QStringLiteral(" ") && !(Key->modifiers() & Qt::ControlModifier)) {
            EdtLFChars->insert(QString(LFBlankMark));
            return true;
        }
        return false;
    }
    DirectionHintEvent(GBTextRichtung, Watched, Event, [this](QWidget *Control) {
        // The one-line text is the default and stands when no handler is set. The handler also
        // gets the control, so it can tell the directions apart.
        QString Text = DisabledDirectionHint();
        if (OnGetDisabledText)
            OnGetDisabledText(this, Control, Text);
        return Text;
    });
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv
