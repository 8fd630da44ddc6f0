/*
 * Places a picture inside its field: two groups of three radio buttons set the horizontal and
 * vertical alignment, and a check box sets the field's AlignPic flag. SetInfos copies the field's
 * values into the controls; a click goes the other way, writing straight into the field before
 * Notify raises OnChanged, so there is no separate apply step. The field is only borrowed, so it
 * must be unbound with SetInfos(nullptr) before it is destroyed.
 */
#include "props/Frame_BildAusrichtung.h"

#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "fields/FeldBild.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace opv {

TFraBildAusrichtung::TFraBildAusrichtung(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraBildAusrichtung"));

    auto *erklaerung = new QLabel(
        QStringLiteral("Falls das ausgegebene Bild die Objektfläche nicht komplett ausfüllt,\n"
                       "dann wird das Bild im Bezug auf die Objektfläche wie folgt ausgerichtet:"),
        this);
    erklaerung->setObjectName(QStringLiteral("LbErklaerung"));
    erklaerung->setGeometry(8, 2, 384, 56);
    erklaerung->setWordWrap(true);

    struct TKnopf
    {
        QRadioButton *&Button;
        const char *Name;
        QString Caption;
    };
    // Box and Button are references to the frame's member pointers, so building a group also fills
    // those members.
    auto gruppe = [this](TOrvGroupBox *&Box, const char *Name, const QString &Titel, int32_t X,
                         std::initializer_list<TKnopf> Knoepfe, bool Horizontal) {
        Box = new TOrvGroupBox(this);
        Box->setObjectName(QLatin1String(Name));
        Box->setTitle(Titel);
        Box->setGeometry(X, 60, 188, 100);
        // Three buttons land at y 22, 46 and 70; the last ends at 92, inside the box height of
        // 100.
        int32_t y = 22;
        int32_t wert = raNear;
        for (const TKnopf &k : Knoepfe) {
            // The box as parent makes its three buttons exclude each other without touching the
            // other group.
            k.Button = new QRadioButton(k.Caption, Box);
            k.Button->setObjectName(QLatin1String(k.Name));
            k.Button->setGeometry(10, y, 170, 22);
            y += 24;
            // Alignments are counted up from raNear, so each list must run near, centre, far. The
            // value is captured by copy, so later increments do not alter it.
            const auto align = TRectAlign(wert++);
            // The clicked signal comes from the user and not from setChecked, so preselecting a
            // button writes nothing to a field.
            connect(k.Button, &QRadioButton::clicked, this, [this, align, Horizontal] {
                if (FChanging || !FFeld)
                    return;
                if (Horizontal)
                    FFeld->SetHAlign(align);
                else
                    FFeld->SetVAlign(align);
                Notify();
            });
        }
    };
    gruppe(GBHorizontal, "GBHorizontal", QStringLiteral("Horizontale Ausrichtung:"), 4,
           {{RBHLinks, "RBHLinks", QStringLiteral("am linken Rand")},
            {RBHZentriert, "RBHZentriert", QStringLiteral("zentriert")},
            {RBHRechts, "RBHRechts", QStringLiteral("am rechten Rand")}},
           true);
    gruppe(GBVertikal, "GBVertikal", QStringLiteral("Vertikale Ausrichtung:"), 204,
           {{RBVOben, "RBVOben", QStringLiteral("am oberen Rand")},
            {RBVZentriert, "RBVZentriert", QStringLiteral("zentriert")},
            {RBVUnten, "RBVUnten", QStringLiteral("am unteren Rand")}},
           false);

    auto *alignPic = new TMultilineCheckBox(this);
    CBAlignPic = alignPic;
    CBAlignPic->setObjectName(QStringLiteral("CBAlignPic"));
    alignPic->SetCaption(QStringLiteral(
        "Alle Aktionen im Hauptfenster bei \"Position\" und \"Ausrichten / Größe\" beziehen sich "
        "auf das dargestellte Bild und nicht auf die umgebende Objektfläche."));
    CBAlignPic->setGeometry(8, 166, 384, 40);
    connect(CBAlignPic, &QCheckBox::clicked, this, [this] {
        if (FChanging || !FFeld)
            return;
        FFeld->SetAlignPic(CBAlignPic->isChecked());
        Notify();
    });
    RBHZentriert->setChecked(true);
    RBVZentriert->setChecked(true);
    setFixedSize(sizeHint());
}

TFraBildAusrichtung::~TFraBildAusrichtung() = default;

void TFraBildAusrichtung::SetInfos(TFeldBild *Feld)
{
    FFeld = Feld;
    // Without a field the controls keep their last state, and the handlers ignore clicks because
    // FFeld is null.
    if (!Feld)
        return;
    FChanging = true;
    QRadioButton *const h[] = {RBHLinks, RBHZentriert, RBHRechts};
    QRadioButton *const v[] = {RBVOben, RBVZentriert, RBVUnten};
    // An alignment outside the three (a foreign file) shows the centre.
    const int32_t ha
        = Feld->HAlign() >= raNear && Feld->HAlign() <= raFar ? Feld->HAlign() : raCenter;
    const int32_t va
        = Feld->VAlign() >= raNear && Feld->VAlign() <= raFar ? Feld->VAlign() : raCenter;
    // The alignment value is used directly as the array index. The fallback to the centre changes
    // only the display; the field keeps its own value until a button is clicked.
    h[ha]->setChecked(true);
    v[va]->setChecked(true);
    CBAlignPic->setChecked(Feld->AlignPic());
    FChanging = false;
}

QSize TFraBildAusrichtung::sizeHint() const
{
    return {400, 212};
}

void TFraBildAusrichtung::Notify()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
