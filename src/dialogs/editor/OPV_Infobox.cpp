/*
 * Builds the program's information window and shows it modally. Execute makes the window on the
 * stack for a single showing. The constructor fills it from top to bottom, and its OK button ends
 * the modal loop through accept().
 */
#include "dialogs/editor/OPV_Infobox.h"

#include "base/ProgIdentity.h"
#include "controls/ImgButtons.h"
#include "dialogs/editor/EditorDlgBausteine.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace opv {

std::function<void(TFrmInfobox &Fenster)> TFrmInfobox::ShowModalHook;

TFrmInfobox::TFrmInfobox(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrmInfobox"));
    setWindowTitle(ProgTitle());
    auto *haupt = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(StartBild(420, 200)));
    haupt->addWidget(Image1);
    LbVersion = new QLabel(QStringLiteral("Version ") + ProgVersionText(), this);
    LbVersion->setObjectName(QStringLiteral("LbVersion"));
    haupt->addWidget(LbVersion);
    auto *copyright = new QLabel(CopyrightText(), this);
    copyright->setWordWrap(true);
    haupt->addWidget(copyright);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnOK = DlgKnopf(this, "BtnOK", bkOK, QStringLiteral("OK"));
    BtnOK->SetDefault(true);
    BtnOK->OnClick = [this](QObject *) {
        accept();
    };
    knoepfe->addWidget(BtnOK);
    knoepfe->addStretch();
    haupt->addLayout(knoepfe);
    // Comes last, since the size hint is measured from the filled layout. A widget added after
    // this would not enlarge the window.
    setFixedSize(sizeHint());
}

void TFrmInfobox::Execute(QWidget *Parent)
{
    // Over the active window when there is one, else in the middle of the desktop.
    TFrmInfobox fenster(Parent ? Parent : QApplication::activeWindow());
    // A hook that is set replaces exec() and gets the finished window. No result is read on either
    // path.
    if (ShowModalHook)
        ShowModalHook(fenster);
    else
        fenster.exec();
}

} // namespace opv
