/*
 * Edits the path of a curved text directly in the caller's TTextInfo and keeps a copy for going
 * back. ShowForm takes the copy and loads the controls, whose handlers then write each change at
 * once and repaint. Uebernehmen drops the copy, Verwerfen assigns it back. The modes for adding
 * and deleting points have no fields of their own: they are the checked states of the two tool
 * buttons, which clicks and the Shift and Ctrl keys switch, and OnModeChanged reports the changes.
 */
#include "dialogs/fields/EditTextPathFrm.h"

#include "text/TextInfo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace opv {

namespace {

constexpr int32_t HelpTextPfad = 136;

// Relies on the order of the enum: a type placed between these two becomes selectable here. The
// constructor and UpdatePfadTypen both have to use this test, as their row numbers depend on it.
bool BearbeitbarerPfad(TTextPfadTyp Typ)
{
    return Typ >= tptKurve && Typ <= tptBezier7;
}

} // namespace

TFrmEditTextPath::TFrmEditTextPath(QWidget *Haupt)
    : TFrmEditTextBasis(Haupt, QStringLiteral("Verlauf des geschwungenen Textes bearbeiten:"))
{
    setObjectName(QStringLiteral("FrmEditTextPath"));
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(
        QStringLiteral("Mit der Maus können die Anker- und Kontrollpunkte verschoben werden."),
        this));
    auto *titel = new QLabel(QStringLiteral("Der Verlauf des Textes wird bestimmt durch:"), this);
    haupt->addWidget(titel);
    CBTextPfadTyp = new QComboBox(this);
    CBTextPfadTyp->setObjectName(QStringLiteral("CBTextPfadTyp"));
    // The type is stored as item data, because skipped types make the row differ from the enum
    // value.
    for (const TTextPfadTypCaption &eintrag : TextPfadTypen())
        if (BearbeitbarerPfad(eintrag.Typ))
            CBTextPfadTyp->addItem(eintrag.Caption, int(eintrag.Typ));
    titel->setBuddy(CBTextPfadTyp);
    haupt->addWidget(CBTextPfadTyp);
    CBRotateChars = new QCheckBox(
        QStringLiteral("Zeichen werden entsprechend dem Pfadverlauf gedreht"), this);
    CBRotateChars->setObjectName(QStringLiteral("CBRotateChars"));
    haupt->addWidget(CBRotateChars);

    PnAnkerpunkte = new QWidget(this);
    PnAnkerpunkte->setObjectName(QStringLiteral("PnAnkerpunkte"));
    auto *punkte = new QHBoxLayout(PnAnkerpunkte);
    punkte->setContentsMargins(0, 0, 0, 0);
    BtnPointAdd = new QToolButton(PnAnkerpunkte);
    BtnPointAdd->setObjectName(QStringLiteral("BtnPointAdd"));
    BtnPointAdd->setText(QStringLiteral("+"));
    BtnPointAdd->setToolTip(
        QStringLiteral("Fügt einen neuen Kontrollpunkt ein.\n(<Umschalttaste> + Mausklick)"));
    BtnPointDel = new QToolButton(PnAnkerpunkte);
    BtnPointDel->setObjectName(QStringLiteral("BtnPointDel"));
    BtnPointDel->setText(QStringLiteral("−"));
    BtnPointDel->setToolTip(
        QStringLiteral("Löscht den angeklickten Kontrollpunkt\n(<Strg-/Ctrl-Taste> + Mausklick)"));
    for (QToolButton *knopf : {BtnPointAdd, BtnPointDel}) {
        knopf->setCheckable(true);
        // A click on a mode button leaves the keyboard focus where it was.
        knopf->setFocusPolicy(Qt::NoFocus);
        knopf->setMinimumSize(28, 28);
        punkte->addWidget(knopf);
    }
    punkte->addStretch(1);
    haupt->addWidget(PnAnkerpunkte);
    AddKnoepfe(haupt, HelpTextPfad);

    // activated is sent only for a choice by the user, not when LoadControls sets the index.
    connect(CBTextPfadTyp, &QComboBox::activated, this, &TFrmEditTextPath::PfadTypChosen);
    connect(CBRotateChars, &QCheckBox::toggled, this, [this](bool An) {
        // toggled is also sent when LoadControls sets the box, and that must neither write nor
        // repaint.
        if (FUpdating || !FOrgTextInfo)
            return;
        FOrgTextInfo->FRotateChars = An;
        Repaint();
    });
    // The two modes exclude each other.
    connect(BtnPointAdd, &QToolButton::toggled, this, [this](bool An) {
        // Only switching on touches the other button, so the two handlers cannot call each other
        // endlessly. Changing from one mode to the other runs OnModeChanged twice, both times with
        // the final state.
        if (An)
            BtnPointDel->setChecked(false);
        if (OnModeChanged)
            OnModeChanged(this);
    });
    connect(BtnPointDel, &QToolButton::toggled, this, [this](bool An) {
        if (An)
            BtnPointAdd->setChecked(false);
        if (OnModeChanged)
            OnModeChanged(this);
    });
    // The window sees the keys before its controls.
    installEventFilter(this);
    // Reaches only the children that exist by now, so this has to stay behind AddKnoepfe and
    // everything else that creates controls.
    for (QWidget *kind : findChildren<QWidget *>())
        kind->installEventFilter(this);
}

TFrmEditTextPath::~TFrmEditTextPath() = default;

// Info stays the caller's and is changed in place, so it has to live as long as the window works
// on it. With null there is no copy and the handlers do nothing.
void TFrmEditTextPath::ShowForm(TTextInfo *Info, TPreview *Preview)
{
    FOrgTextInfo = Info;
    FPreview = Preview;
    FOldTextInfo = Info ? std::make_unique<TTextInfo>(*Info) : nullptr;
    LoadControls();
    ZeigeAnPlatz();
}

void TFrmEditTextPath::LoadControls()
{
    FUpdating = true;
    // FUpdating does not hold back the mode buttons: if a mode was on, OnModeChanged still runs
    // here.
    SetModes(false, false);
    UpdatePfadTypen();
    if (FOrgTextInfo) {
        // For a type that is not in the list findData gives -1, which leaves the box without a
        // selection.
        CBTextPfadTyp->setCurrentIndex(CBTextPfadTyp->findData(int(FOrgTextInfo->FTextPfadTyp)));
        CBRotateChars->setChecked(FOrgTextInfo->FRotateChars);
        PnAnkerpunkte->setEnabled(FOrgTextInfo->FTextPfadTyp == tptKurve);
    }
    FUpdating = false;
}

// Writes the current number of points into the captions: with four points "%d" becomes "4". Each
// text is built from the original caption, since the placeholder is gone from the shown one after
// the first time.
void TFrmEditTextPath::UpdatePfadTypen()
{
    const int32_t anzahl = FOrgTextInfo ? int32_t(FOrgTextInfo->FCurvePts.size()) : 0;
    int zeile = 0;
    for (const TTextPfadTypCaption &eintrag : TextPfadTypen())
        if (BearbeitbarerPfad(eintrag.Typ))
            CBTextPfadTyp->setItemText(
                zeile++,
                QString(eintrag.Caption).replace(QLatin1String("%d"), QString::number(anzahl)));
}

void TFrmEditTextPath::PfadTypChosen()
{
    if (FUpdating || !FOrgTextInfo)
        return;
    FOrgTextInfo->FTextPfadTyp = TTextPfadTyp(CBTextPfadTyp->currentData().toInt());
    // Points can be added and deleted only on the free curve, so the buttons are disabled for the
    // other types.
    PnAnkerpunkte->setEnabled(FOrgTextInfo->FTextPfadTyp == tptKurve);
    Repaint();
}

bool TFrmEditTextPath::AddMode() const
{
    return BtnPointAdd->isChecked();
}

bool TFrmEditTextPath::DelMode() const
{
    return BtnPointDel->isChecked();
}

// The buttons' own handlers keep the modes exclusive. If both were asked for, deleting would win,
// because it is set last and switches adding off.
void TFrmEditTextPath::SetModes(bool Add, bool Del)
{
    BtnPointAdd->setChecked(Add);
    BtnPointDel->setChecked(Del);
}

// Ends the mode after one point and refreshes the captions, as the number of points may have
// changed.
void TFrmEditTextPath::PointDone()
{
    SetModes(false, false);
    UpdatePfadTypen();
}

// Goes by the modifiers and not by the key. With neither Shift nor Ctrl held the modes stay, so a
// mode switched on by mouse survives other keys. The result tells whether a mode changed.
bool TFrmEditTextPath::KeyDown(int Key, Qt::KeyboardModifiers Modifiers)
{
    Q_UNUSED(Key);
    const bool add = AddMode();
    const bool del = DelMode();
    // Shift wins when both are held.
    if (Modifiers.testFlag(Qt::ShiftModifier))
        SetModes(true, false);
    else if (Modifiers.testFlag(Qt::ControlModifier))
        SetModes(false, true);
    return add != AddMode() || del != DelMode();
}

// Goes by the key itself, because the modifiers of a release no longer contain the key that was
// let go.
bool TFrmEditTextPath::KeyUp(int Key)
{
    const bool add = AddMode();
    const bool del = DelMode();
    if (Key == Qt::Key_Shift)
        BtnPointAdd->setChecked(false);
    else if (Key == Qt::Key_Control)
        BtnPointDel->setChecked(false);
    return add != AddMode() || del != DelMode();
}

// Only watches: the event goes on to its control. A key the control ignores is passed to its
// parent and comes through here again, which changes nothing, as setting the same state twice
// sends no signal.
bool TFrmEditTextPath::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(Event);
        KeyDown(taste->key(), taste->modifiers());
    } else if (Event->type() == QEvent::KeyRelease) {
        KeyUp(static_cast<QKeyEvent *>(Event)->key());
    }
    return QWidget::eventFilter(Watched, Event);
}

// The changes are already in the caller's object. Without the copy a later Verwerfen has no
// effect.
void TFrmEditTextPath::Uebernehmen()
{
    FOldTextInfo.reset();
}

void TFrmEditTextPath::Verwerfen()
{
    // Assigns into the same object, so the caller's pointer stays valid.
    if (FOrgTextInfo && FOldTextInfo)
        FOrgTextInfo->Assign(*FOldTextInfo);
    FOldTextInfo.reset();
}

} // namespace opv
