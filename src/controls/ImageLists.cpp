#include "controls/ImageLists.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPair>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>

namespace opv {

namespace {

using B = TListBild;

struct TBelegung
{
    int32_t Index;
    TListBild Bild;
};

// The 22-pixel menu list. The field kinds stand at their kinds' numbers, the tabs of the field
// dialogs and the page commands at theirs; the calendar field dialog's tabs and the tool bar
// commands take free numbers.
const TBelegung Menue22[] = {
    {2, B::Bild},
    {3, B::GefahrSymbol},
    {4, B::Flaeche},
    {5, B::Form},
    {6, B::Grafik},
    {7, B::GrafikText},
    {8, B::KalBilder},
    {9, B::Kalender},
    {10, B::Linie},
    {11, B::MengenText},
    {12, B::Notizen},
    {13, B::Objekt},
    {14, B::Rahmen},
    {15, B::Sammel},
    {16, B::Shape},
    {17, B::Strichcode},
    {18, B::Code2D},
    {19, B::Tabelle},
    {20, B::Text},
    {21, B::Tuerchen},
    {23, B::WochenKal},
    {MenueBild::MehrereFelder, B::Gruppe},
    {MenueBild::SchriftWahl, B::SchriftWahl},
    {MenueBild::Knicklinie, B::Knicklinie},
    {265, B::BildAusrichtung},
    {266, B::Einrastpunkt},
    {267, B::LageGroesse},
    {269, B::RahmenFuellung},
    {270, B::Schrift},
    {271, B::SchriftEffekte},
    {273, B::TextFormat},
    {274, B::Schatten},
    {281, B::PlanerSpalten},
    {282, B::PlanerZeilen},
    {283, B::Tagesfeld},
    {284, B::Ferien},
    {285, B::Einsatztermine},
    {286, B::Ressourcen},
    {287, B::Notizen},
    {288, B::TagBilder},
    {289, B::TagLinien},
    {290, B::Monatsnamen},
    {291, B::Kalenderwochen},
    {292, B::Wochentage},
    {293, B::Tagesdatum},
    {294, B::LeereZellen},
    {295, B::VarText},
    {296, B::Zeilenkoepfe},
    {297, B::Spaltenkoepfe},
    {298, B::Gitterlinien},
    {MenueBild::Blattgrenze, B::Blattgrenze},
    {MenueBild::Feiertage, B::Feiertage},
    {MenueBild::LayoutBereich1, B::LayoutBereich1},
    {MenueBild::LayoutBereich2, B::LayoutBereich2},
    {MenueBild::PosBereich1, B::PosBereich1},
    {MenueBild::PosBereich2, B::PosBereich2},
    {MenueBild::BereichHoehe, B::BereichHoehe},
    {MenueBild::BereichBreite, B::BereichBreite},
    {MenueBild::LayoutBereich1Buch, B::LayoutBereich1Buch},
    {MenueBild::LayoutBereich2Buch, B::LayoutBereich2Buch},
    {MenueBild::PosBereich1Buch, B::PosBereich1Buch},
    {MenueBild::PosBereich2Buch, B::PosBereich2Buch},
    {MenueBild::Sondertage, B::Sondertage},
    {MenueBild::NationaleSondertage, B::NationaleSondertage},
    {MenueBild::DateiNeu, B::DateiNeu},
    {MenueBild::DateiOeffnen, B::DateiOeffnen},
    {MenueBild::DateiSpeichern, B::DateiSpeichern},
    {MenueBild::DateiDrucken, B::DateiDrucken},
    {MenueBild::Rueckgaengig, B::Rueckgaengig},
    {MenueBild::Wiederherstellen, B::Wiederherstellen},
    {MenueBild::Ausschneiden, B::Ausschneiden},
    {MenueBild::Kopieren, B::Kopieren},
    {MenueBild::Einfuegen, B::Einfuegen},
    {MenueBild::Loeschen, B::Loeschen},
    {MenueBild::AuswahlPfeil, B::AuswahlPfeil},
    {MenueBild::Eigenschaften, B::Eigenschaften},
    {MenueBild::GitterAnzeigen, B::GitterAnzeigen},
    {MenueBild::Fuehrungslinien, B::Fuehrungslinien},
};

// The 16-pixel list: field kinds at their kinds' numbers, the pages' areas (book calendars one
// number on), the layer switches.
const TBelegung Images16[] = {
    {Bild16::Ausgewaehlt, B::Auswahl},
    {1, B::Bild},
    {2, B::GefahrSymbol},
    {3, B::Flaeche},
    {4, B::Form},
    {5, B::Grafik},
    {6, B::GrafikText},
    {7, B::KalBilder},
    {8, B::Kalender},
    {9, B::Linie},
    {10, B::MengenText},
    {11, B::Notizen},
    {12, B::Objekt},
    {13, B::Rahmen},
    {14, B::Sammel},
    {15, B::Shape},
    {16, B::Strichcode},
    {17, B::Code2D},
    {18, B::Tabelle},
    {19, B::Text},
    {20, B::Tuerchen},
    {22, B::WochenKal},
    {23, B::Gruppe},
    {36, B::VarText},
    {37, B::KalSeite1},
    {38, B::KalSeite1Buch},
    {39, B::KalSeite2},
    {40, B::KalSeite2Buch},
    {41, B::TitelSeite1},
    {42, B::TitelSeite1Buch},
    {43, B::TitelSeite2},
    {44, B::TitelSeite2Buch},
    {45, B::SonderSeite1},
    {46, B::SonderSeite1Buch},
    {47, B::SonderSeite2},
    {48, B::SonderSeite2Buch},
    {Bild16::Druckbar, B::Druckbar},
    {Bild16::NichtDruckbar, B::NichtDruckbar},
    {Bild16::Sichtbar, B::Sichtbar},
    {Bild16::Versteckt, B::Versteckt},
};

const TBelegung TabImages22[] = {
    {0, B::RahmenFuellung}, {1, B::LageGroesse},  {2, B::Objekt},
    {3, B::Schatten},       {4, B::Einrastpunkt},
};

// In the order of the shadow buttons' pictures: down-left, up-right, up-left, down-right.
const TBelegung Schatten22[] = {
    {0, B::SchattenUL},
    {1, B::SchattenOR},
    {2, B::SchattenOL},
    {3, B::SchattenUR},
};

const TBelegung Menue16[] = {
    {Menue16Bild::Schliessen, B::Schliessen},
    {Menue16Bild::NeueGrafikSchrift, B::NeueGrafikSchrift},
};

template<size_t N> std::vector<std::pair<int32_t, TListBild>> AlsListe(const TBelegung (&T)[N])
{
    std::vector<std::pair<int32_t, TListBild>> liste;
    for (const TBelegung &b : T)
        liste.emplace_back(b.Index, b.Bild);
    std::sort(liste.begin(), liste.end());
    return liste;
}

// The picture at Index of the list, painted at the list's size for a screen of that scale.
QImage ListenBild(const TMyImageList &Liste, TBildListe Art, int32_t Index, double Scale)
{
    const TListBild motiv = TImageLists::Motiv(Art, Index);
    if (motiv == TListBild::Keins)
        return {};
    return PaintListBild(motiv, Liste.Width(), Liste.Height(), Scale);
}

// Gives the list places up to its highest number, each painted when first used; numbers without
// a picture hold an empty one, so that every number keeps its place.
void Fuellen(TMyImageList &Liste, TBildListe Art)
{
    const auto belegung = TImageLists::Belegung(Art);
    const int32_t anzahl = belegung.empty() ? 0 : belegung.back().first + 1;
    Liste.SetMaler(anzahl,
                   [&Liste, Art](int32_t Index) { return ListenBild(Liste, Art, Index, 1.0); });
    // On screens of a higher scale the list draws its pictures anew at that scale.
    auto cache = std::make_shared<QHash<QPair<int32_t, int32_t>, QImage>>();
    Liste.ScharfesBild = [&Liste, Art, cache](int32_t Index, double Scale) {
        const QPair<int32_t, int32_t> schluessel(Index, int32_t(std::lround(Scale * 100)));
        auto gefunden = cache->constFind(schluessel);
        if (gefunden != cache->constEnd())
            return *gefunden;
        const QImage bild = ListenBild(Liste, Art, Index, Scale);
        cache->insert(schluessel, bild);
        return bild;
    };
}

// A list picture as an icon, painted in its sizes when first shown: most commands' pictures show
// only once their menu opens, and the window's first frame needs none of those. Until then the
// icon knows its sizes; then it is the icon of the painted pixmaps in every respect.
class TListBildEngine : public QIconEngine
{
public:
    explicit TListBildEngine(TListBild Motiv)
        : FMotiv(Motiv)
    {
    }

    // Each call asks the painted icon as its own engine is asked, sizes in device pixels.
    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        const qreal ratio = Painter->device()->devicePixelRatio();
        Painter->drawPixmap(Rect, pixmap(Rect.size() * ratio, Mode, State));
    }
    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().pixmap(Size, 1.0, Mode, State);
    }
    QSize actualSize(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return pixmap(Size, Mode, State).size();
    }
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().availableSizes(Mode, State);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("TListBildEngine"); }
    QIconEngine *clone() const override { return new TListBildEngine(*this); }
    void virtual_hook(int Id, void *Data) override
    {
        if (Id == QIconEngine::ScaledPixmapHook) {
            auto &arg = *reinterpret_cast<QIconEngine::ScaledPixmapArgument *>(Data);
            arg.pixmap = Icon().pixmap(arg.size / arg.scale, arg.scale, arg.mode, arg.state);
            return;
        }
        QIconEngine::virtual_hook(Id, Data);
    }

private:
    const QIcon &Icon()
    {
        if (FIcon.isNull())
            for (int32_t groesse : {16, 22})
                for (double scale : {1.0, 2.0})
                    FIcon.addPixmap(QPixmap::fromImage(PaintListBild(FMotiv, groesse, scale)));
        return FIcon;
    }

    TListBild FMotiv;
    QIcon FIcon;
};

} // namespace

TImageLists::TImageLists()
{
    Fuellen(ILMenue22, blMenue22);
    Fuellen(ILImages16, blImages16);
    Fuellen(ILTabImages22, blTabImages22);
    Fuellen(ILSchatten22, blSchatten22);
    Fuellen(ILMenue, blMenue);
    Fuellen(IMNavIconsN, blNavIconsN);
    Fuellen(IMNavIconsD, blNavIconsD);
    Fuellen(ILButtons, blButtons);
    Fuellen(IKButtons16, blKButtons16);
    Fuellen(ILMeTxtButtons, blMeTxtButtons);
}

TMyImageList &TImageLists::Liste(TBildListe Liste)
{
    switch (Liste) {
    case blImages16:
        return ILImages16;
    case blTabImages22:
        return ILTabImages22;
    case blSchatten22:
        return ILSchatten22;
    case blMenue:
        return ILMenue;
    case blNavIconsN:
        return IMNavIconsN;
    case blNavIconsD:
        return IMNavIconsD;
    case blButtons:
        return ILButtons;
    case blKButtons16:
        return IKButtons16;
    case blMeTxtButtons:
        return ILMeTxtButtons;
    case blMenue22:
        break;
    }
    return ILMenue22;
}

std::vector<std::pair<int32_t, TListBild>> TImageLists::Belegung(TBildListe Liste)
{
    switch (Liste) {
    case blImages16:
        return AlsListe(Images16);
    case blTabImages22:
        return AlsListe(TabImages22);
    case blSchatten22:
        return AlsListe(Schatten22);
    case blMenue:
        return AlsListe(Menue16);
    case blNavIconsN:
    case blNavIconsD:
    case blButtons:
    case blKButtons16:
    case blMeTxtButtons:
        return {};
    case blMenue22:
        break;
    }
    return AlsListe(Menue22);
}

TListBild TImageLists::Motiv(TBildListe Liste, int32_t Index)
{
    for (const auto &[index, bild] : Belegung(Liste))
        if (index == Index)
            return bild;
    return TListBild::Keins;
}

QIcon TImageLists::Icon(TBildListe Liste, int32_t Index) const
{
    const QPair<int32_t, int32_t> schluessel(int32_t(Liste), Index);
    auto gefunden = FIcons.constFind(schluessel);
    if (gefunden != FIcons.constEnd())
        return *gefunden;
    const TListBild motiv = Motiv(Liste, Index);
    QIcon icon;
    if (motiv != TListBild::Keins)
        icon = QIcon(new TListBildEngine(motiv));
    FIcons.insert(schluessel, icon);
    return icon;
}

TImageLists &DMImageLists()
{
    static TImageLists lists;
    return lists;
}

QIcon MenueIcon(int32_t Index)
{
    return DMImageLists().Icon(blMenue22, Index);
}

} // namespace opv
