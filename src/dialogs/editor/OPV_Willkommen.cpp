/*
 * Shows the start window and turns the chosen radio button into a TProgStart value. Execute passes
 * ProgStart in to preselect a button and writes it back through Wahl only when the window was
 * accepted. Both the start button and a click on a choice accept it. KuerzePfad fits the path of
 * the last file into the text of its button.
 */
#include "dialogs/editor/OPV_Willkommen.h"

#include "base/ProgIdentity.h"
#include "controls/ImgButtons.h"
#include "dialogs/editor/EditorDlgBausteine.h"

#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace opv {

std::function<int(TFrmWillkommen &Fenster)> TFrmWillkommen::ShowModalHook;

// Example with "/data/plans/old/a.txt": the parts are "", "data", "plans", "old" and "a.txt", and
// erster is 2. The first pass drops "plans" and tries "/data/.../old/a.txt", the second drops
// "old" and tries "/data/.../a.txt". If that is still too wide, the loop has nothing left to drop
// and the text is elided in its middle. Metrik has to belong to the font the path is shown in, or
// the measured width is wrong.
QString KuerzePfad(const QString &Pfad, const QFontMetrics &Metrik, int32_t Breite)
{
    const QString nativ = QDir::toNativeSeparators(Pfad);
    if (Metrik.horizontalAdvance(nativ) <= Breite)
        return nativ;
    const QChar trenner = QDir::separator();
    QStringList teile = nativ.split(trenner);
    // The first part (the root's empty part with the first folder) and the name stay.
    const int erster = teile.value(0).isEmpty() ? 2 : 1;
    while (teile.size() > erster + 1) {
        teile.removeAt(erster);
        // The dots go into a copy. In teile itself they would stand at erster, and the next pass
        // would remove them instead of a folder.
        QStringList gezeigt = teile;
        gezeigt.insert(erster, QStringLiteral("..."));
        const QString kurz = gezeigt.join(trenner);
        if (Metrik.horizontalAdvance(kurz) <= Breite)
            return kurz;
    }
    QStringList gezeigt = teile;
    if (gezeigt.size() > 1)
        gezeigt.insert(gezeigt.size() - 1, QStringLiteral("..."));
    return Metrik.elidedText(gezeigt.join(trenner), Qt::ElideMiddle, Breite);
}

// The window has no frame and so no title bar with a close button, which is why it offers its own
// button for ending.
TFrmWillkommen::TFrmWillkommen(const QString &LastFile, int32_t ProgStart, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmWillkommen"));
    setWindowTitle(ProgTitle());
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(12, 12, 12, 12);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(StartBild(520, 190)));
    haupt->addWidget(Image1);
    LbVersion = new QLabel(QStringLiteral("Version ") + ProgVersionText(), this);
    LbVersion->setObjectName(QStringLiteral("LbVersion"));
    LbVersion->setAlignment(Qt::AlignRight);
    haupt->addWidget(LbVersion);

    GBAuswahl = new QGroupBox(QStringLiteral("Möchten Sie ..."), this);
    GBAuswahl->setObjectName(QStringLiteral("GBAuswahl"));
    auto *auswahl = new QVBoxLayout(GBAuswahl);
    // The buttons share GBAuswahl as parent, which makes them exclusive. The helper connects
    // clicked and not toggled, because toggled is also sent by setChecked, and the preselection
    // below must not accept the window.
    auto radio = [this, auswahl](const char *Name, const QString &Text) {
        auto *knopf = new QRadioButton(Text, GBAuswahl);
        knopf->setObjectName(QString::fromLatin1(Name));
        auswahl->addWidget(knopf);
        // A click on a choice starts with it at once.
        connect(knopf, &QRadioButton::clicked, this, [this] { accept(); });
        return knopf;
    };
    RBNewLayout = radio("RBNewLayout",
                        QStringLiteral("... das Programm mit einem neuen (leeren) "
                                       "Layout starten?"));
    RBLastLayout = radio("RBLastLayout",
                         QStringLiteral("... das Programm mit der zuletzt "
                                        "verwendeten Layoutdatei starten?"));
    RBOldLayout = radio("RBOldLayout",
                        QStringLiteral("... eine vorhandene Layoutdatei auswählen "
                                       "und das Programm damit starten?"));
    RBNeuVorlage = radio("RBNeuVorlage",
                         QStringLiteral("... auf Basis einer Kalender-Vorlage ein "
                                        "neues Layout erstellen?"));
    haupt->addWidget(GBAuswahl);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnStarten = DlgKnopf(this, "BtnStarten", bkOK, QStringLiteral("&Starten"));
    BtnStarten->SetDefault(true);
    BtnStarten->OnClick = [this](QObject *) {
        accept();
    };
    BtnBeenden = DlgKnopf(this, "BtnBeenden", bkCancel, QStringLiteral("&Beenden"));
    BtnBeenden->OnClick = [this](QObject *) {
        reject();
    };
    knoepfe->addWidget(BtnStarten);
    knoepfe->addWidget(BtnBeenden);
    haupt->addLayout(knoepfe);

    if (LastFile.isEmpty()) {
        RBLastLayout->setEnabled(false);
    } else {
        // Measured with the button's own font. The 400 pixels are for the path alone; the quotes
        // and the closing word share its line and come on top.
        const QString name = KuerzePfad(LastFile, RBLastLayout->fontMetrics(), 400);
        RBLastLayout->setText(QStringLiteral("... mit der zuletzt gespeicherten Layout-Datei\n\"")
                              + name + QStringLiteral("\" starten?"));
    }
    // Has to come after the block above, since the case for the last file asks whether its button
    // is enabled. psVorlage and unknown values preselect nothing.
    switch (ProgStart) {
    case psLetzteDatei:
        // A remembered last file that is gone preselects nothing that could be started.
        if (RBLastLayout->isEnabled())
            RBLastLayout->setChecked(true);
        break;
    case psDateiWaehlen:
        RBOldLayout->setChecked(true);
        break;
    case psNeuesLayout:
        RBNewLayout->setChecked(true);
        break;
    default:
        break;
    }
}

// The template button is not asked: psVorlage is the result whenever none of the other three is
// checked.
int32_t TFrmWillkommen::Wahl() const
{
    if (RBLastLayout->isChecked())
        return psLetzteDatei;
    if (RBOldLayout->isChecked())
        return psDateiWaehlen;
    if (RBNewLayout->isChecked())
        return psNeuesLayout;
    return psVorlage;
}

void TFrmWillkommen::paintEvent(QPaintEvent *Event)
{
    // The base class paints first, so that the border lies on top of the background.
    QDialog::paintEvent(Event);
    // The thin border of a window without frame.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // A one pixel pen draws the outline one pixel beyond the rectangle's width and height. For a
    // width of 100 the rectangle is cut to 99, which puts the right line on the last visible
    // column, 99.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TFrmWillkommen::Execute(const QString &LastFile, int32_t &ProgStart, QWidget *Parent)
{
    TFrmWillkommen fenster(LastFile, ProgStart, Parent);
    const int ergebnis = ShowModalHook ? ShowModalHook(fenster) : fenster.exec();
    // When the window is rejected, ProgStart keeps the value the caller passed in.
    if (ergebnis != QDialog::Accepted)
        return false;
    ProgStart = fenster.Wahl();
    return true;
}

} // namespace opv
