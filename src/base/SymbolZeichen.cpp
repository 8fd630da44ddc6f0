#include "base/SymbolZeichen.h"

#include <QChar>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QSet>

#include <algorithm>

namespace opv {

namespace {

// Every character of the basic plane from "!" on that a face may map, controls and the halves
// of surrogate pairs left out.
const QString &AlleZeichen()
{
    static const QString zeichen = [] {
        QString text;
        text.reserve(0x10000);
        for (char32_t c = 0x21; c < 0x10000; ++c) {
            const QChar ch {char16_t(c)};
            if (ch.isSurrogate() || ch.category() == QChar::Other_Control)
                continue;
            text.append(ch);
        }
        return text;
    }();
    return zeichen;
}

} // namespace

QString FamilieOhneHersteller(const QString &Family)
{
    const qsizetype klammer = Family.indexOf(QStringLiteral(" ["));
    return (klammer < 0 ? Family : Family.left(klammer)).trimmed();
}

std::vector<char16_t> FamilienZeichen(const QString &Family, bool NurMitBreite)
{
    std::vector<char16_t> zeichen;
    if (Family.trimmed().isEmpty())
        return zeichen;
    QFont font(Family);
    font.setPixelSize(22);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    // Qt would otherwise hand out an alias's or a fallback's face, whose characters are not
    // the family's.
    if (!raw.isValid()
        || FamilieOhneHersteller(raw.familyName())
                .compare(FamilieOhneHersteller(Family), Qt::CaseInsensitive)
            != 0)
        return zeichen;
    const QString &alle = AlleZeichen();
    const QList<quint32> glyphen = raw.glyphIndexesForString(alle);
    const QList<QPointF> breiten
        = NurMitBreite ? raw.advancesForGlyphIndexes(glyphen) : QList<QPointF>();
    // The list starts after the space: the space's glyph is no character of its own, whatever
    // code reaches it (a no-break space Qt answers with the space, a symbol font's space in the
    // private area).
    const QList<quint32> leer = raw.glyphIndexesForString(QStringLiteral(" "));
    QSet<quint32> gesehen;
    if (!leer.isEmpty())
        gesehen.insert(leer.front());
    for (qsizetype i = 0; i < alle.size() && i < glyphen.size(); ++i) {
        const quint32 glyphe = glyphen.at(i);
        // Glyph 0 is the face's "missing" box: the code is not mapped.
        if (glyphe == 0 || gesehen.contains(glyphe))
            continue;
        if (NurMitBreite && !(i < breiten.size() && breiten.at(i).x() > 0))
            continue;
        gesehen.insert(glyphe);
        zeichen.push_back(alle.at(i).unicode());
    }
    return zeichen;
}

bool SymbolMehrheit(const std::vector<char16_t> &Zeichen)
{
    const auto symbole = std::count_if(Zeichen.cbegin(), Zeichen.cend(), [](char16_t c) {
        const QChar::Category art = QChar(c).category();
        return (art >= QChar::Symbol_Math && art <= QChar::Symbol_Other)
            || art == QChar::Other_PrivateUse;
    });
    return !Zeichen.empty() && size_t(2 * symbole) > Zeichen.size();
}

} // namespace opv
