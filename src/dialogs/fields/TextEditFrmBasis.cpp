/*
 * Common base of the tool windows for text editing: it sets up the window, builds the buttons and
 * turns clicks into the derived class's Uebernehmen or Verwerfen. Both of these buttons end by
 * hiding the window, and the hide event, not the button, reports through OnHide that the mode is
 * over.
 */
#include "dialogs/fields/TextEditFrmBasis.h"

#include "controls/ImgButtons.h"
#include "controls/Preview.h"

#include <QBoxLayout>
#include <QHideEvent>
#include <QPushButton>

namespace opv {

TFrmEditTextBasis::TFrmEditTextBasis(QWidget *Haupt, const QString &Caption)
    : QWidget(Haupt,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , FHaupt(Haupt)
{
    setWindowTitle(Caption);
    // Showing the window leaves the keyboard focus where the user is typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TFrmEditTextBasis::AddKnoepfe(QVBoxLayout *Layout, int32_t HelpContext)
{
    setProperty("HelpContext", HelpContext);
    auto *reihe = new QHBoxLayout;
    BtnUebernehmen = new QPushButton(QStringLiteral("Übernehmen und\nFenster schließen"), this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnVerwerfen = new QPushButton(QStringLiteral("Verwerfen und\nFenster schließen"), this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    for (QPushButton *knopf : {BtnUebernehmen, BtnVerwerfen, BtnHilfe}) {
        knopf->setAutoDefault(false);
        // A click on a button must not take the focus from the text being edited.
        knopf->setFocusPolicy(Qt::NoFocus);
        reihe->addWidget(knopf);
    }
    Layout->addLayout(reihe);
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] {
        Uebernehmen();
        // Reported after the text was taken over and before hide, so OnUebernommen comes ahead of
        // OnHide.
        if (OnUebernommen)
            OnUebernommen(this);
        hide();
    });
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] {
        Verwerfen();
        hide();
    });
    connect(BtnHilfe, &QPushButton::clicked, this, [this] {
        if (TImgButton::ShowHelpContext)
            TImgButton::ShowHelpContext(property("HelpContext").toInt());
    });
}

void TFrmEditTextBasis::ZeigeAnPlatz()
{
    adjustSize();
    // Computed at each showing, so a main window moved meanwhile is followed.
    if (FHaupt)
        move(FHaupt->mapToGlobal(ClientPos));
    show();
    raise();
}

void TFrmEditTextBasis::Repaint()
{
    if (FPreview)
        FPreview->Invalidate();
}

void TFrmEditTextBasis::hideEvent(QHideEvent *Event)
{
    QWidget::hideEvent(Event);
    // Spontaneous hide events come from the window system, for instance on minimising, and must
    // not end the mode.
    if (!Event->spontaneous() && OnHide)
        OnHide(this);
}

} // namespace opv
