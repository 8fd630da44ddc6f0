/*
 * Builds the controls of a fill settings page and ties them to the settings they edit. The factory
 * methods create a control at a fixed place and install a handler that leaves at once while
 * Updating() holds, otherwise passes the new value to the caller's Store function and then runs
 * Nachher, which refreshes the preview unless it is replaced. The Zeige overloads and Laden go the
 * other way, from settings to controls, and belong inside an Updating() phase so that showing a
 * value is not taken for an edit. Larger pieces, such as the distribution group and the pattern
 * list, are put together from the simple factories.
 */
#include "props/FuellSeiten.h"

#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/LineStyleBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "graphics/GdiBlendFills.h"
#include "graphics/LineStyle.h"
#include "props/ExpandBox.h"
#include "props/FrameHelpers.h"
#include "props/PatternFillFrm.h"
#include "shapes/PatternFills.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

namespace opv {

// Double semicolons separate the entries in the form Qt's file dialogs take. A new format needs
// its own entry and also its pattern in the first one, which covers all formats together.
QString BildDateiFilter()
{
    return QStringLiteral("Alle (*.gif *.png *.tif *.jpg *.jpeg *.bmp);;"
                          "Graphics Interchange Format (*.gif);;"
                          "Portable Network Graphics (*.png);;"
                          "Tag Image File Format (*.tif);;"
                          "JPEG-Grafikdatei (*.jpg);;"
                          "JPEG-Grafikdatei (*.jpeg);;"
                          "Bitmaps (*.bmp)");
}

// Making Seite the QObject parent ends this object together with the page, so the caller does not
// delete it.
TFuellSeite::TFuellSeite(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
    : QObject(Seite)
    , FUmfeld(Umfeld)
    , FSeite(Seite)
{
    // The handlers look Nachher up when they run, so a replacement assigned later also applies to
    // controls already built. It must not be left empty, since calling an empty std::function
    // throws.
    Nachher = [this] {
        FUmfeld.Vorschau();
    };
}

QLabel *
TFuellSeite::Label(QWidget *Parent, const QString &Text, int32_t X, int32_t Y, int32_t Width)
{
    auto *label = new QLabel(Text, Parent);
    // The 3 pixels lower the text so that a label and an input can be given the same Y and still
    // line up.
    label->move(X, Y + 3);
    label->adjustSize();
    // A Width of 0 or less keeps the size fitted to the text. A fixed width has to come after
    // adjustSize(), which would overwrite it.
    if (Width > 0)
        label->resize(Width, label->height());
    return label;
}

TOrvGroupBox *TFuellSeite::Gruppe(QWidget *Parent, const QString &Title, const QRect &Rect)
{
    auto *box = new TOrvGroupBox(Parent);
    box->setTitle(Title);
    box->setGeometry(Rect);
    return box;
}

// Store receives the value as shown; any scaling to the stored unit is left to it, as Verteilung
// does with its tenths.
TFloatInput *TFuellSeite::Float(QWidget *Parent,
                                const char *Name,
                                const QRect &Rect,
                                double Min,
                                double Max,
                                double Step,
                                int32_t Decimals,
                                std::function<void(double Value)> Store)
{
    auto *input = new TFloatInput(Parent);
    input->setObjectName(QLatin1String(Name));
    input->setGeometry(Rect);
    input->SetPrecision(TPrecision(Decimals));
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Step);
    // A minimum that follows another input raises the value into the new range.
    input->AutoRange = true;
    input->SetShowScrollbar(false);
    // Typing reports through the text, the spin buttons and pushed bounds through the value.
    auto handler = [this, input, Store = std::move(Store)](QObject *) {
        if (Updating())
            return;
        Store(input->Value());
        Nachher();
    };
    // Both events get their own copy of the handler and thus of Store. Store should therefore
    // simply assign: state it captured by value would exist twice, and an action raising both
    // events runs it twice.
    input->OnChangeValue = handler;
    input->OnChangeText = handler;
    return input;
}

// The whole-number counterpart of Float, with the same double event binding.
TIntInput *TFuellSeite::Int(QWidget *Parent,
                            const char *Name,
                            const QRect &Rect,
                            int32_t Min,
                            int32_t Max,
                            int32_t Step,
                            std::function<void(int32_t Value)> Store)
{
    auto *input = new TIntInput(Parent);
    input->setObjectName(QLatin1String(Name));
    input->setGeometry(Rect);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Step);
    input->AutoRange = true;
    input->SetShowScrollbar(false);
    auto handler = [this, input, Store = std::move(Store)](QObject *) {
        if (Updating())
            return;
        Store(input->Value());
        Nachher();
    };
    input->OnChangeValue = handler;
    input->OnChangeText = handler;
    return input;
}

QCheckBox *TFuellSeite::Check(QWidget *Parent,
                              const char *Name,
                              const QString &Caption,
                              const QRect &Rect,
                              std::function<void(bool Checked)> Store)
{
    auto *box = new QCheckBox(Caption, Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(Rect);
    // toggled also fires when code changes the box, so the Updating() test matters here even
    // without a click by the user.
    connect(box, &QCheckBox::toggled, this, [this, Store = std::move(Store)](bool Checked) {
        if (Updating())
            return;
        Store(Checked);
        Nachher();
    });
    return box;
}

// Returns an empty list; the caller adds the items and gives each its number as item data. Store
// gets that number and not the index, so items can be reordered freely. An item without data would
// be stored as 0.
QComboBox *TFuellSeite::Auswahl(QWidget *Parent,
                                const char *Name,
                                const QRect &Rect,
                                std::function<void(int32_t Data)> Store)
{
    auto *box = new QComboBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(Rect);
    // Qt emits activated only for a choice by the user, so filling the list or setting its index
    // from code never reaches Store.
    connect(box, &QComboBox::activated, this, [this, box, Store = std::move(Store)](int Index) {
        if (Updating() || Index < 0)
            return;
        Store(box->itemData(Index).toInt());
        Nachher();
    });
    return box;
}

TOrvCheckPanel *TFuellSeite::CheckPanel(QWidget *Parent,
                                        const char *Name,
                                        const QString &Caption,
                                        const QRect &Rect,
                                        std::function<void(bool Checked)> Store)
{
    auto *panel = new TOrvCheckPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->SetCaption(Caption);
    panel->setGeometry(Rect);
    panel->OnChecked = [this, panel, Store = std::move(Store)](QObject *) {
        if (Updating())
            return;
        Store(panel->Checked());
        Nachher();
    };
    return panel;
}

// Unlike the value controls, this one does not run Nachher. A Click that changes settings has to
// see to the preview itself.
TImgSpeedBtn *TFuellSeite::Knopf(QWidget *Parent,
                                 const char *Name,
                                 const QString &Caption,
                                 const QRect &Rect,
                                 std::function<void()> Click)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->setObjectName(QLatin1String(Name));
    button->SetCaption(Caption);
    button->setGeometry(Rect);
    button->OnClick = [this, Click = std::move(Click)](QObject *) {
        if (!Updating())
            Click();
    };
    return button;
}

// Store gets no value, so each button of a group needs a Store that writes the choice this button
// stands for.
TImgSpeedBtn *TFuellSeite::GruppenKnopf(QWidget *Parent,
                                        const char *Name,
                                        const QString &Caption,
                                        const QRect &Rect,
                                        int32_t Group,
                                        std::function<void()> Store)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->setObjectName(QLatin1String(Name));
    button->SetCaption(Caption);
    button->setGeometry(Rect);
    button->SetGroupIndex(Group);
    button->OnBtnDown = [this, Store = std::move(Store)](TCustomSpeedBtn *, bool) {
        if (Updating())
            return;
        Store();
        Nachher();
    };
    return button;
}

// Shows a pattern fill in a box and opens the pattern window to edit it. Wahl.Fill is asked again
// at each drawing, so the box follows a fill that was exchanged; with no function or a null fill
// nothing is drawn and the window does not open.
TExpandBox *
TFuellSeite::Motiv(QWidget *Parent, const char *Name, const QRect &Rect, TMotivWahl Wahl)
{
    auto *box = new TExpandBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(Rect);
    // Fill has to be copied here, before the OnOpen handler below moves the whole of Wahl away.
    box->OnDraw = [Fill = Wahl.Fill](QWidget *, QPainter *Canvas, const QRect &DrawRect) {
        if (TPatternFill *fill = Fill ? Fill() : nullptr)
            fill->DrawInfoBox(Canvas, DrawRect);
    };
    box->OnOpen = [this, box, Wahl = std::move(Wahl)](QWidget *) {
        TFrmPatternFill *window = FrmPatternFill();
        // A window that is already visible is left as it is, so a second box cannot take it over
        // during an edit.
        TPatternFill *fill = Wahl.Fill ? Wahl.Fill() : nullptr;
        if (!fill || window->isVisible())
            return;
        // The callback handed to ShowAt can run long after this handler has returned, so it takes
        // its own copy of Changed.
        auto changed = Wahl.Changed;
        window->ShowAt(
            box, fill,
            [this, box, window, changed](QObject *) {
                // Changed first brings the extra window settings into the data, so that the
                // preview and the redrawn box already show them.
                if (changed)
                    changed(*window);
                Nachher();
                box->update();
            },
            Wahl.MultiColor, Wahl.RandomColors, Wahl.ExtColorText);
        // Setup runs after ShowAt, with the window marked as changing while its extra controls are
        // filled. The mark is also taken back when Setup throws, as it would otherwise stay set
        // for the next use of the window.
        window->SetChanging(true);
        try {
            if (Wahl.Setup)
                Wahl.Setup(*window);
        } catch (...) {
            window->SetChanging(false);
            throw;
        }
        window->SetChanging(false);
    };
    return box;
}

TLineStyleBox *TFuellSeite::Linie(QWidget *Parent,
                                  const char *Name,
                                  const QRect &Rect,
                                  std::function<TLineStyle *()> Style)
{
    auto *box = new TLineStyleBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(Rect);
    box->OnBtnClick = AskFrameColor;
    box->OnChanged = [this, box, Style = std::move(Style)](QObject *) {
        if (Updating())
            return;
        // A null style means there is nothing to write to; Nachher runs all the same.
        if (TLineStyle *style = Style())
            box->GetInfos(*style);
        Nachher();
    };
    return box;
}

TOrvColorBox *TFuellSeite::Farbe(QWidget *Parent,
                                 const char *Name,
                                 const QRect &Rect,
                                 std::function<void(ARGB Color)> Store)
{
    auto *box = new TOrvColorBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(Rect);
    box->OnBtnClick = AskFrameColor;
    box->OnChanged = [this, box, Store = std::move(Store)](QObject *) {
        if (Updating())
            return;
        Store(box->GPColor());
        Nachher();
    };
    return box;
}

// The settings hold ten times the shown value: an FOffsetX of 25 appears as 2.5. Only the check
// box is blocked here, so events from the four inputs are held back by Updating() alone.
void TVerteilungsGruppe::Laden(const TPatternRepeat &Muster) const
{
    OffsetX->SetValue(Muster.FOffsetX / 10.0);
    OffsetY->SetValue(Muster.FOffsetY / 10.0);
    DeltaX->SetValue(Muster.FDeltaX / 10.0);
    DeltaY->SetValue(Muster.FDeltaY / 10.0);
    const QSignalBlocker blocker(Stagger);
    Stagger->setChecked(Muster.FStagger);
}

// Builds the group for offset, distance and stagger of a repeated pattern. Muster is asked at each
// change, so the controls follow a pattern that was exchanged, and a null result drops the value.
// The returned struct only points to the controls, which Laden fills later.
TVerteilungsGruppe TFuellSeite::Verteilung(QWidget *Parent,
                                           const QRect &Rect,
                                           const char *Prefix,
                                           const char *StaggerName,
                                           std::function<TPatternRepeat *()> Muster,
                                           const QString &AbstandText)
{
    TOrvGroupBox *box = Gruppe(Parent, QStringLiteral("Verteilung:"), Rect);
    TVerteilungsGruppe g;
    const QByteArray prefix(Prefix);
    // One lambda serves all four inputs: the member pointer Feld selects the target, and Prefix
    // plus Name gives the object name. The range of -100 to 100 is stored as -1000 to 1000, so an
    // input of 2.5 becomes 25.
    auto input = [&](const char *Name, int32_t X, int32_t Y, float TPatternRepeat::*Feld) {
        const QByteArray name = prefix + Name;
        return Float(box, name.constData(), QRect(X, Y, 58, 22), -100, 100, 1, 1,
                     [Muster, Feld](double Value) {
                         if (TPatternRepeat *m = Muster())
                             m->*Feld = float(Value * 10);
                     });
    };
    // The two rows start at 16 and 41, the same Y values the inputs below use; moving a row means
    // changing both places.
    for (const int32_t y : {16, 41}) {
        Label(box, y == 16 ? QStringLiteral("Offset:") : AbstandText, 8, y);
        Label(box, QStringLiteral("horz.:"), 64, y);
        Label(box, QStringLiteral("vert.:"), 162, y);
    }
    g.OffsetX = input("OffsetX", 98, 16, &TPatternRepeat::FOffsetX);
    g.OffsetY = input("OffsetY", 194, 16, &TPatternRepeat::FOffsetY);
    g.DeltaX = input("DeltaX", 98, 41, &TPatternRepeat::FDeltaX);
    g.DeltaY = input("DeltaY", 194, 41, &TPatternRepeat::FDeltaY);
    g.Stagger = Check(box, StaggerName, QStringLiteral("Jede 2. Reihe und Spalte versetzt"),
                      QRect(8, 66, Rect.width() - 12, 20), [Muster](bool Checked) {
                          if (TPatternRepeat *m = Muster())
                              m->FStagger = Checked;
                      });
    return g;
}

// Fills the list with a small sample picture per fill kind. The kind is the item data and differs
// from the index: index 1 holds kind 2, and the 25 entries end with kind 27.
QComboBox *TFuellSeite::VerteilungsListe(QWidget *Parent,
                                         const char *Name,
                                         const QRect &Rect,
                                         std::function<void(int32_t Kind)> Store)
{
    QComboBox *box = Auswahl(Parent, Name, Rect, std::move(Store));
    // Kinds 1, 25 and 26 are not offered. Showing one of them through Zeige finds no item and
    // leaves the list without a selection.
    std::vector<int32_t> arten {0};
    for (int32_t kind = 2; kind <= 24; ++kind)
        arten.push_back(kind);
    arten.push_back(27);
    // The picture leaves 40 pixels of width and 6 of height for the rest of the box, so 200 by 22
    // gives 160 by 16. The lower limits of 16 and 8 keep the pixmap valid in a very small box.
    const QSize gross(std::max(Rect.width() - 40, 16), std::max(Rect.height() - 6, 8));
    box->setIconSize(gross);
    for (const int32_t kind : arten) {
        QPixmap bild(gross);
        QPainter painter(&bild);
        const TRect r {0, 0, gross.width(), gross.height()};
        // Kind 0 gets a plain grey area instead of a blend. Either branch has to cover the whole
        // pixmap, whose content is undefined after construction.
        if (kind == 0)
            painter.fillRect(bild.rect(), Qt::gray);
        else
            BlendFillDCRect(&painter, r, r, 0x000000, 0xFFFFFF, TBlendFillType(kind), 64, 250);
        // Painting must be finished before the pixmap is copied into the icon.
        painter.end();
        box->addItem(QIcon(bild), QStringLiteral("X"), kind);
    }
    return box;
}

// Prepares the choice for Motiv with two extra check boxes for the colour order. BlendCenter and
// BlendReverse return references, so the same function reads the setting and writes it. All three
// functions must be set, as they are called without a test.
TMotivWahl TFuellSeite::BlendMotiv(std::function<TPatternFill *()> Fill,
                                   std::function<bool &()> BlendCenter,
                                   std::function<bool &()> BlendReverse)
{
    // The order turns only for colours taken in turn from the middle outwards.
    auto freigaben = [Fill, BlendCenter](TFrmPatternFill &Window) {
        const TPatternFill *fill = Fill();
        // A missing fill makes this false, which disables both boxes and keeps the next lines from
        // reading through a null pointer.
        const bool mehrfarbig = fill && fill->FFillType == pftMultiColor;
        Window.CheckBox1()->setEnabled(mehrfarbig);
        Window.CheckBox2()->setEnabled(mehrfarbig && BlendCenter() && !fill->FRandomColors);
    };
    TMotivWahl wahl {Fill, true, true, {}, {}, {}};
    wahl.Setup = [=](TFrmPatternFill &Window) {
        QCheckBox *erste = Window.CheckBox1();
        erste->setText(QStringLiteral("von innen heraus"));
        erste->setChecked(BlendCenter());
        erste->show();
        QCheckBox *zweite = Window.CheckBox2();
        zweite->setText(QStringLiteral("Reihenfolge drehen"));
        zweite->setChecked(BlendReverse());
        zweite->show();
        freigaben(Window);
    };
    // BlendCenter has to be written before freigaben reads it: ticking the first box in a
    // multicolour fill without random colours then enables the second at once. A disabled second
    // box keeps its tick, and that is still stored.
    wahl.Changed = [=](TFrmPatternFill &Window) {
        BlendCenter() = Window.CheckBox1()->isChecked();
        BlendReverse() = Window.CheckBox2()->isChecked();
        freigaben(Window);
    };
    return wahl;
}

// The input is not blocked here, so the caller has to keep Updating() true during the call.
void TFuellSeite::Zeige(TFloatInput *Input, double Value)
{
    Input->SetValue(Value);
}

void TFuellSeite::Zeige(TIntInput *Input, int32_t Value)
{
    Input->SetValue(Value);
}

void TFuellSeite::Zeige(QCheckBox *Box, bool Value)
{
    const QSignalBlocker blocker(Box);
    Box->setChecked(Value);
}

void TFuellSeite::Zeige(TOrvCheckPanel *Panel, bool Value)
{
    Panel->SetChecked(Value);
}

// Looks the item up by its data. If none matches, findData gives -1 and the list shows no
// selection rather than a wrong one.
void TFuellSeite::Zeige(QComboBox *Box, int32_t Data)
{
    const QSignalBlocker blocker(Box);
    Box->setCurrentIndex(Box->findData(Data));
}

void TFuellSeite::Zeige(TOrvColorBox *Box, ARGB Value)
{
    Box->SetGPColor(Value);
}

// With a null style the box keeps showing what it showed before.
void TFuellSeite::Zeige(TLineStyleBox *Box, const TLineStyle *Style)
{
    if (Style)
        Box->SetInfos(*Style);
}

} // namespace opv
