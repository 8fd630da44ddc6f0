#include "dialogs/fields/OPV_Frame_WoKalUhrzeiten.h"

#include "calfields/OPV_FeldWochenKal.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/PlanerSchrift.h"
#include "props/FrameEingaben.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace opv {

TDataComboBox *TFraWoKalUhrzeiten::Liste(QWidget *Parent,
                                         const char *Name,
                                         const QStringList &Eintraege,
                                         const std::array<int32_t, 3> *Daten,
                                         std::function<int32_t(const TFeldWochenKal &)> Lies,
                                         std::function<void(TFeldWochenKal &, int32_t)> Schreibe)
{
    auto *box = new TDataComboBox(Parent);
    box->setObjectName(QLatin1String(Name));
    for (int32_t i = 0; i < Eintraege.size(); ++i)
        box->Items().AddObject(Eintraege[i],
                               reinterpret_cast<void *>(intptr_t(Daten ? (*Daten)[size_t(i)] : i)));
    Lader([this, box, Lies] { box->SetValue(Lies(*FFeld)); });
    connect(box, &QComboBox::activated, this, [this, box, Schreibe] {
        if (!Schreibbar() || box->currentIndex() < 0)
            return;
        Schreibe(*FFeld, box->Value());
        Changed();
    });
    return box;
}

QSize TFraWoKalUhrzeiten::sizeHint() const
{
    const QWidget *innen = SBUhrzeiten->widget();
    if (!innen)
        return TWoKalFrame::sizeHint();
    const int rahmen = 2 * SBUhrzeiten->frameWidth();
    return innen->sizeHint() + QSize(rahmen, rahmen);
}

TFraWoKalUhrzeiten::TFraWoKalUhrzeiten(QWidget *Parent)
    : TWoKalFrame(Parent, false)
{
    setObjectName(QStringLiteral("FraWoKalUhrzeiten"));
    setProperty("HelpContext", 2201);
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    SBUhrzeiten = new QScrollArea(this);
    SBUhrzeiten->setObjectName(QStringLiteral("SBUhrzeiten"));
    SBUhrzeiten->setWidgetResizable(true);
    aussen->addWidget(SBUhrzeiten);
    auto *innen = new QWidget(SBUhrzeiten);
    SBUhrzeiten->setWidget(innen);
    auto *v = new QVBoxLayout(innen);

    CPUhrzeiten = PanelHaken(innen, "CPUhrzeiten", QStringLiteral("Anzeige von Uhrzeiten:"),
                             [](TFeldWochenKal &F) -> bool & { return F.FTagUhrzeiten; });
    v->addWidget(CPUhrzeiten);
    auto *g = new QGridLayout(CPUhrzeiten);
    g->setContentsMargins(8, 22, 8, 4);
    auto *zeit = new QHBoxLayout;
    zeit->addWidget(WoKalLabel(QStringLiteral("Beginnt bei:"), CPUhrzeiten));
    IIUhrzeitVon = Ganz(CPUhrzeiten, "IIUhrzeitVon", 0, 12,
                        [](TFeldWochenKal &F) -> int32_t & { return F.FTagUZVon; });
    zeit->addWidget(IIUhrzeitVon);
    zeit->addWidget(WoKalLabel(QStringLiteral("Uhr und endet bei:"), CPUhrzeiten));
    IIUhrzeitBis = Ganz(CPUhrzeiten, "IIUhrzeitBis", 12, 23,
                        [](TFeldWochenKal &F) -> int32_t & { return F.FTagUZBis; });
    zeit->addWidget(IIUhrzeitBis);
    zeit->addWidget(WoKalLabel(QStringLiteral("Uhr ..."), CPUhrzeiten));
    g->addLayout(zeit, 0, 0, 1, 3);
    g->addWidget(WoKalLabel(QStringLiteral("... in Schritten von: "), CPUhrzeiten), 1, 0);
    CBUhrzeitSchritte = Liste(
        CPUhrzeiten, "CBUhrzeitSchritte",
        {QStringLiteral("½ Stunde"), QStringLiteral("1 Stunde"), QStringLiteral("2 Stunden"),
         QStringLiteral("3 Stunden")},
        nullptr, [](const TFeldWochenKal &F) { return int32_t(F.FTagUZSchritt); },
        [](TFeldWochenKal &F, int32_t V) { F.FTagUZSchritt = TUZSchritte(V); });
    g->addWidget(CBUhrzeitSchritte, 1, 1);
    CBUhrzeit2InZeilen
        = Haken(CPUhrzeiten, "CBUhrzeit2InZeilen", QStringLiteral("Zwei Uhrzeiten\nin einer Zeile"),
                [](TFeldWochenKal &F) -> bool & { return F.FTagZS2Zeiten; });
    g->addWidget(CBUhrzeit2InZeilen, 1, 2);
    g->addWidget(WoKalLabel(QStringLiteral("Anzeige:"), CPUhrzeiten), 2, 0);
    CBUhrzeitFormat = Liste(
        CPUhrzeiten, "CBUhrzeitFormat",
        {QStringLiteral("Nur Stunden, ggf. Minuten: 9 / 9:30"),
         QStringLiteral("Nur Stunden, ggf. Minuten: 9 / 9³º"),
         QStringLiteral("Nur Stunden (mit Vornull), ggf. Minuten: 09 / 09:30"),
         QStringLiteral("Nur Stunden (mit Vornull) ggf. Minuten: 09 / 09³º"),
         QStringLiteral("Stunden und Minuten: 9:00"), QStringLiteral("Stunden und Minuten: 9³º"),
         QStringLiteral("Stunden (mit Vornull) und Minuten: 09:00"),
         QStringLiteral("Stunden (mit Vornull) und Minuten: 09³º")},
        nullptr, [](const TFeldWochenKal &F) { return int32_t(F.FTagUZFormat); },
        [](TFeldWochenKal &F, int32_t V) { F.FTagUZFormat = TUZFormat(V); });
    g->addWidget(CBUhrzeitFormat, 2, 1, 1, 2);

    GBUhrzeitFont = new TPlanerSchrift(QStringLiteral("Uhrzeit"), CPUhrzeiten);
    GBUhrzeitFont->setObjectName(QStringLiteral("GBUhrzeitFont"));
    GBUhrzeitFont->setTitle(QStringLiteral("Schrift:"));
    Lader([this] { GBUhrzeitFont->SetFont(&FFeld->FTagUZFontInfo); });
    GBUhrzeitFont->OnChanged = [this](QObject *) {
        if (Schreibbar())
            Changed();
    };
    g->addWidget(GBUhrzeitFont, 3, 0, 1, 2);

    auto *ausr = new TOrvGroupBox(CPUhrzeiten);
    ausr->setObjectName(QStringLiteral("GBUhrzeitAusr"));
    ausr->setTitle(QStringLiteral("Textausrichtung:"));
    auto *a = new QGridLayout(ausr);
    static const std::array<int32_t, 3> ausrichtungen {0, 1, 2};
    a->addWidget(WoKalLabel(QStringLiteral("Horizontal:"), ausr), 0, 0);
    CBUhrzeitHAusr = Liste(
        ausr, "CBUhrzeitHAusr",
        {QStringLiteral("Links"), QStringLiteral("Mitte"), QStringLiteral("Rechts")},
        &ausrichtungen, [](const TFeldWochenKal &F) { return int32_t(F.FTagUZHorzAusr); },
        [](TFeldWochenKal &F, int32_t V) { F.FTagUZHorzAusr = StringAlignment(V); });
    a->addWidget(CBUhrzeitHAusr, 0, 1);
    a->addWidget(WoKalLabel(QStringLiteral("Vertikal:"), ausr), 1, 0);
    CBUhrzeitVAusr = Liste(
        ausr, "CBUhrzeitVAusr",
        {QStringLiteral("Oben"), QStringLiteral("Mitte"), QStringLiteral("Unten")}, &ausrichtungen,
        [](const TFeldWochenKal &F) { return int32_t(F.FTagUZVertAusr); },
        [](TFeldWochenKal &F, int32_t V) { F.FTagUZVertAusr = StringAlignment(V); });
    a->addWidget(CBUhrzeitVAusr, 1, 1);
    g->addWidget(ausr, 3, 2);

    auto *tage = new TOrvGroupBox(CPUhrzeiten);
    tage->setObjectName(QStringLiteral("GBUhrzeitTage"));
    tage->setTitle(QStringLiteral("Wochentage an denen Uhrzeiten angezeigt werden:"));
    auto *t = new QGridLayout(tage);
    constexpr const char *tagNamen[] = {"CBUhrzeitMo", "CBUhrzeitDi", "CBUhrzeitMi", "CBUhrzeitDo",
                                        "CBUhrzeitFr", "CBUhrzeitSa", "CBUhrzeitSo"};
    const QString tagCaptions[]
        = {QStringLiteral("Montag"),     QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
           QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),  QStringLiteral("Samstag"),
           QStringLiteral("Sonntag")};
    for (int32_t i = 0; i < 7; ++i) {
        CBUhrzeitTag[size_t(i)]
            = Haken(tage, tagNamen[i], tagCaptions[i],
                    [i](TFeldWochenKal &F) -> bool & { return F.FTagUZZeigen[size_t(i)]; });
        t->addWidget(CBUhrzeitTag[size_t(i)], i / 4, i % 4);
    }
    g->addWidget(tage, 4, 0, 1, 3);

    GBBreite = new TOrvGroupBox(CPUhrzeiten);
    GBBreite->setObjectName(QStringLiteral("GBUhrzeitBreite"));
    GBBreite->setTitle(QStringLiteral("Breite des Ausgabebereiches:"));
    auto *b = new QGridLayout(GBBreite);
    RBUhrzeitRelativ = Radio(
        GBBreite, "RBUhrzeitRelativ", QStringLiteral("Relativ (in %):"),
        [](const TFeldWochenKal &F) { return !F.FTagUZBreite; },
        [](TFeldWochenKal &F) { F.FTagUZBreite = false; });
    IIUhrzeitRelativ = Prozent(GBBreite, "IIUhrzeitRelativ", 1, 20,
                               [](TFeldWochenKal &F) -> float & { return F.FTagUZRelativ; });
    RBUhrzeitFest = Radio(
        GBBreite, "RBUhrzeitFest", QStringLiteral("Fest (in mm):"),
        [](const TFeldWochenKal &F) { return F.FTagUZBreite; },
        [](TFeldWochenKal &F) { F.FTagUZBreite = true; });
    FIUhrzeitFest = Mm(GBBreite, "FIUhrzeitFest", 1, 99, 1,
                       [](TFeldWochenKal &F) -> float & { return F.FTagUZFest; });
    b->addWidget(RBUhrzeitRelativ, 0, 0);
    b->addWidget(IIUhrzeitRelativ, 0, 1);
    b->addWidget(RBUhrzeitFest, 1, 0);
    b->addWidget(FIUhrzeitFest, 1, 1);
    g->addWidget(GBBreite, 5, 0, 1, 3);

    auto *zeilen = new TOrvGroupBox(innen);
    zeilen->setObjectName(QStringLiteral("GBTFZeilen"));
    zeilen->setTitle(QStringLiteral("Zusätzliche Zeilen:"));
    auto *z = new QGridLayout(zeilen);
    z->addWidget(
        WoKalLabel(QStringLiteral("Anzahl der Zeilen oberhalb des Uhrzeiten-Bereiches:"), zeilen),
        0, 0);
    IITFZeilenOben = Ganz(zeilen, "IITFZeilenOben", 0, 12,
                          [](TFeldWochenKal &F) -> int32_t & { return F.FTagZeilenOben; });
    z->addWidget(IITFZeilenOben, 0, 1);
    PnTFZeilenMitte = new TOrvPanel(zeilen);
    PnTFZeilenMitte->setObjectName(QStringLiteral("PnTFZeilenMitte"));
    PnTFZeilenMitte->BevelOuter = bvNone;
    auto *m = new QHBoxLayout(PnTFZeilenMitte);
    m->setContentsMargins(0, 0, 0, 0);
    m->addWidget(WoKalLabel(QStringLiteral("Anzahl der Zeilen innerhalb des Uhrzeiten-Bereiches:"),
                            PnTFZeilenMitte));
    IITFZeilenMitte = Ganz(PnTFZeilenMitte, "IITFZeilenMitte", 0, 12,
                           [](TFeldWochenKal &F) -> int32_t & { return F.FTagZeilenMitte; });
    m->addWidget(IITFZeilenMitte);
    z->addWidget(PnTFZeilenMitte, 1, 0, 1, 2);
    z->addWidget(
        WoKalLabel(QStringLiteral("Anzahl der Zeilen unterhalb des Uhrzeiten-Bereiches:"), zeilen),
        2, 0);
    IITFZeilenUnten = Ganz(zeilen, "IITFZeilenUnten", 0, 12,
                           [](TFeldWochenKal &F) -> int32_t & { return F.FTagZeilenUnten; });
    z->addWidget(IITFZeilenUnten, 2, 1);
    v->addWidget(zeilen);
    v->addStretch(1);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
}

void TFraWoKalUhrzeiten::Regeln()
{
    const bool an = CPUhrzeiten->Enabled();
    PnTFZeilenMitte->SetEnabled(!CPUhrzeiten->Checked());
    GBBreite->SetEnabled(an);
    WoKalEin(IIUhrzeitRelativ, an && RBUhrzeitRelativ->isChecked());
    WoKalEin(FIUhrzeitFest, an && RBUhrzeitFest->isChecked());
    if (an && FFeld) {
        const bool war = std::exchange(FUpdating, true);
        GBUhrzeitFont->SetFont(&FFeld->FTagUZFontInfo);
        FUpdating = war;
    }
}

} // namespace opv
