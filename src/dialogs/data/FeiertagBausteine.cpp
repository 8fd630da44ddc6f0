/*
 * Creates the break mark buttons and the bounded number inputs and strips break marks from a text.
 * The functions keep no state, and the widgets they create belong to Parent.
 */
#include "dialogs/data/FeiertagBausteine.h"

#include "controls/ImgButtons.h"
#include "controls/NumInput.h"

#include <QLineEdit>

namespace opv {

TImgSpeedBtn *TrennKnopf(QWidget *Parent, const char *Name, QLineEdit *Edit, QChar Zeichen)
{
    auto *knopf = new TImgSpeedBtn(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->SetCaption(QString(Zeichen));
    knopf->setFixedSize(24, 22);
    knopf->setToolTip(Zeichen == BevorzugteTrennung
                          ? QStringLiteral("Fügt eine mögliche \"bevorzugte\" Trennstelle\nan die "
                                           "Einfügeposititon ein.")
                          : QStringLiteral("Fügt eine mögliche Trennstelle\nan die "
                                           "Einfügeposititon ein."));
    // insert replaces a selection if there is one, and the focus goes back so that typing
    // continues behind the mark. The lambda keeps the bare pointer, so Edit must live as long as
    // the button can be clicked.
    knopf->OnClick = [Edit, Zeichen](QObject *) {
        Edit->insert(QString(Zeichen));
        Edit->setFocus();
    };
    return knopf;
}

// Works on its own copy of the string: "Weih¬nachten" gives "Weihnachten".
QString OhneTrennungen(QString Text)
{
    Text.remove(MoeglicheTrennung);
    Text.remove(BevorzugteTrennung);
    return Text;
}

TIntInput *ZahlEingabe(QWidget *Parent, const char *Name, int32_t Min, int32_t Max)
{
    auto *zahl = new TIntInput(Parent);
    zahl->setObjectName(QString::fromLatin1(Name));
    zahl->SetMin(Min);
    zahl->SetMax(Max);
    // The limits are set first, and the input starts at the lower one, so it begins with a value
    // inside its range.
    zahl->SetValue(Min);
    zahl->AcceptReturn = false;
    zahl->SoundOnError = sndNone;
    zahl->SetWrap(false);
    zahl->setFixedSize(56, 22);
    return zahl;
}

bool HatOrgEinheiten(TStaat Staat)
{
    return Staat == st_DE || Staat == st_AT || Staat == st_CH;
}

} // namespace opv
