#pragma once
// Whether the buttons of a window show their whole captions: the room inside each button's frame
// against what its glyph and caption take.
#include "controls/ImgButtons.h"
#include "controls/MyImageList.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace opv::test {

// What a button's glyph and caption take side by side: the glyph, the gap between both and the
// caption as the button's font writes it, access-key marks left out.
inline int KnopfInhaltBreite(const QPushButton &Knopf)
{
    const QString text = Knopf.text();
    int breite = 0;
    if (!text.isEmpty()) {
        QString ohneMarken;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            ohneMarken.append(text.at(i));
        }
        const QFontMetrics metrics(Knopf.font());
        breite = std::max(metrics.horizontalAdvance(ohneMarken),
                          metrics.boundingRect(ohneMarken).width());
    }
    if (const auto *bild = qobject_cast<const TImgButton *>(&Knopf)) {
        const TGlyphChoice glyph = bild->Glyph();
        if (glyph.List && glyph.Index >= 0 && glyph.Index < glyph.List->Count()
            && glyph.List->Width() > 0)
            breite += glyph.List->Width() + (breite > 0 ? std::max(bild->Spacing(), 0) : 0);
    }
    return breite;
}

// The shown buttons of the window whose inside is narrower than their glyph and caption, each as
// "caption: inside < needed".
inline QStringList ZuSchmaleKnoepfe(const QWidget &Fenster)
{
    QStringList befunde;
    for (const QPushButton *knopf : Fenster.findChildren<QPushButton *>()) {
        if (!knopf->isVisibleTo(&Fenster) || knopf->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(knopf);
        option.rect = knopf->rect();
        const int innen
            = knopf->style()->subElementRect(QStyle::SE_PushButtonContents, &option, knopf).width();
        const int noetig = KnopfInhaltBreite(*knopf);
        if (innen < noetig)
            befunde.append(QStringLiteral("%1: %2 < %3").arg(knopf->text()).arg(innen).arg(noetig));
    }
    return befunde;
}

} // namespace opv::test
