#include "graphics/FontStuff.h"

#include "base/Rounding.h"
#include "base/SortList.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace opv {

namespace {

struct TFamilyEntry
{
    QString Name;
    TFontFamily Family = ffDontCare;
};

uint16_t BigEndian16(const QByteArray &table, int offset)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(table.constData()) + offset);
}

uint32_t BigEndian32(const QByteArray &table, int offset)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(table.constData()) + offset);
}

// The design class the font's own tables give, as the platform derives its pitch-and-family
// byte: the symbol code page first, then fixed pitch, the IBM family class and the PANOSE kind.
TFontFamily ClassifyFamily(const QString &name)
{
    QFont font(name);
    font.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    if (os2.size() >= 86 && BigEndian16(os2, 0) >= 1 && (BigEndian32(os2, 78) & 0x80000000u))
        return ffSymbol;
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(name);
    if (systems.size() == 1 && systems.first() == QFontDatabase::Symbol)
        return ffSymbol;
    const bool panose = os2.size() >= 42;
    if (QFontDatabase::isFixedPitch(name)
        || (panose && uint8_t(os2[32]) == 2 && uint8_t(os2[35]) == 9))
        return ffModern;
    if (os2.size() >= 32) {
        switch (BigEndian16(os2, 30) >> 8) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 7:
            return ffRoman;
        case 8:
            return ffSwiss;
        case 9:
            return ffDecorative;
        case 10:
            return ffScript;
        default:
            break;
        }
    }
    if (panose) {
        switch (uint8_t(os2[32])) {
        case 2: {
            const uint8_t serifStyle = uint8_t(os2[33]);
            if (serifStyle >= 11 && serifStyle <= 13)
                return ffSwiss;
            if (serifStyle >= 2)
                return ffRoman;
            break;
        }
        case 3:
            return ffScript;
        case 4:
            return ffDecorative;
        case 5:
            return ffSymbol;
        default:
            break;
        }
    }
    return ffDontCare;
}

bool NameLess(const QString &a, const QString &b)
{
    const int byText = a.compare(b, Qt::CaseInsensitive);
    return byText != 0 ? byText < 0 : a < b;
}

const std::vector<TFamilyEntry> &InstalledFamilies()
{
    static std::unique_ptr<std::vector<TFamilyEntry>> families;
    if (!families) {
        families = std::make_unique<std::vector<TFamilyEntry>>();
        QStringList names = QFontDatabase::families();
        std::sort(names.begin(), names.end(), NameLess);
        QString last;
        for (const QString &name : names) {
            // Vertical variants and fonts that do not scale are not offered.
            if (name.startsWith(QLatin1Char('@')) || !QFontDatabase::isSmoothlyScalable(name))
                continue;
            if (!last.isNull() && name.compare(last, Qt::CaseInsensitive) == 0)
                continue;
            families->push_back({name, ClassifyFamily(name)});
            last = name;
        }
        // Documents name the common Windows faces; where their stand-in is installed they count
        // as installed too, so that such a name is found and shown selected (it is stored as
        // given), classed as the face that draws it.
        const size_t installedCount = families->size();
        for (const QString &alias : FontAliasNames()) {
            const auto installedEnd = families->begin() + std::ptrdiff_t(installedCount);
            const bool present = std::any_of(families->begin(), installedEnd, [&](const auto &e) {
                return e.Name.compare(alias, Qt::CaseInsensitive) == 0;
            });
            const QString standIn = FontFamilyAlias(alias);
            if (present || standIn.compare(alias, Qt::CaseInsensitive) == 0)
                continue;
            const auto found = std::find_if(families->begin(), installedEnd, [&](const auto &e) {
                return e.Name.compare(standIn, Qt::CaseInsensitive) == 0;
            });
            if (found != installedEnd)
                families->push_back({alias, found->Family});
        }
        std::sort(families->begin(), families->end(),
                  [](const auto &a, const auto &b) { return NameLess(a.Name, b.Name); });
    }
    return *families;
}

void *FamilyObject(TFontFamily family)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(family));
}

} // namespace

const TStrings &FontNameList()
{
    static std::unique_ptr<TStrings> list;
    if (!list) {
        list = std::make_unique<TStrings>();
        for (const TFamilyEntry &entry : InstalledFamilies())
            list->Add(entry.Name);
    }
    return *list;
}

const TStrings &FontFamilyList()
{
    static std::unique_ptr<TStrings> list;
    if (!list) {
        list = std::make_unique<TStrings>();
        for (const TFamilyEntry &entry : InstalledFamilies())
            list->AddObject(entry.Name, FamilyObject(entry.Family));
    }
    return *list;
}

TFontFamily FontFamilyOfObject(const void *object)
{
    const auto value = reinterpret_cast<intptr_t>(object);
    return value >= ffDontCare && value <= ffSymbol ? static_cast<TFontFamily>(value) : ffDontCare;
}

void FillFontFamilies(TStrings &Strings, TFontFamilies Families, const QString &Name)
{
    Strings.Clear();
    for (const TFamilyEntry &entry : InstalledFamilies()) {
        if (Families.Contains(entry.Family) || entry.Name == Name)
            Strings.AddObject(entry.Name, FamilyObject(entry.Family));
    }
}

TFontFamily FontFamilyOf(const QString &Name)
{
    for (const TFamilyEntry &entry : InstalledFamilies()) {
        if (entry.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return entry.Family;
    }
    return ffDontCare;
}

double FontPointSize(const QFont &Font)
{
    if (Font.pointSizeF() > 0)
        return Font.pointSizeF();
    if (Font.pixelSize() > 0)
        return Font.pixelSize() * 72.0 / 96.0;
    return 0.0;
}

std::optional<int32_t> CanvasFontHeight(double SizeInPt, TCanvasScaling Scaling)
{
    double perInch = 0;
    if (Scaling == cscMM10)
        perInch = 254;
    else if (Scaling == cscMM100)
        perInch = 2540;
    else
        return std::nullopt;
    return RoundInt(-std::fabs(SizeInPt * perInch / 72.0));
}

void SetCanvasFont(QPainter *Canvas, const QFont &Font, TCanvasScaling Scaling)
{
    if (!Canvas)
        return;
    QFont font = Font;
    // The painter's transform maps the logical unit, so a pixel size counts in that unit.
    if (const auto height = CanvasFontHeight(FontPointSize(Font), Scaling); height && *height != 0)
        font.setPixelSize(-*height);
    Canvas->setFont(font);
}

void SetCanvasFontMM100(QPainter *Canvas, const QFont &Font)
{
    SetCanvasFont(Canvas, Font, cscMM100);
}

std::optional<LOGFONTW> CreateRotatedFont(const QFont *Font, int32_t Angle)
{
    if (!Font)
        return std::nullopt;
    LOGFONTW logFont;
    // The height as a character height: negative, in the font's own pixels.
    const int32_t pixels
        = Font->pixelSize() > 0 ? Font->pixelSize() : RoundInt(FontPointSize(*Font) * 96.0 / 72.0);
    logFont.lfHeight = -pixels;
    logFont.lfEscapement = Angle;
    logFont.lfOrientation = Angle;
    logFont.lfWeight = Font->bold() ? 700 : 400;
    logFont.lfItalic = Font->italic() ? 1 : 0;
    logFont.lfUnderline = Font->underline() ? 1 : 0;
    logFont.lfStrikeOut = Font->strikeOut() ? 1 : 0;
    logFont.lfCharSet = 1; // the default character set
    logFont.lfOutPrecision = 0;
    logFont.lfClipPrecision = 0;
    logFont.lfQuality = 2; // proof quality
    const bool fixed = QFontInfo(*Font).fixedPitch();
    logFont.lfPitchAndFamily = fixed ? 1 : 2;
    QString face = Font->family();
    if (face == QLatin1String("Default"))
        face = QStringLiteral("MS Sans Serif");
    const int length = std::min<int>(face.size(), int(logFont.lfFaceName.size()) - 1);
    for (int i = 0; i < length; ++i)
        logFont.lfFaceName[size_t(i)] = face[i].unicode();
    return logFont;
}

TRotatedFontSelection
SelectRotatedFont(QPainter *Canvas, const QFont &Font, TColor Color, int32_t Angle)
{
    TRotatedFontSelection selection;
    if (!Canvas)
        return selection;
    const QTransform mapping = Canvas->transform();
    if (mapping.m11() < 0 && mapping.m22() < 0)
        Angle = (Angle + 1800) % 3600;
    selection.PreviousFont = Canvas->font();
    selection.RotatedFont = Font;
    selection.Escapement = Angle;
    Canvas->setFont(Font);
    const QRgb rgb = qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    QPen pen = Canvas->pen();
    pen.setColor(QColor(rgb));
    Canvas->setPen(pen);
    return selection;
}

void RotatedTextOut(QPainter *Canvas,
                    const TRotatedFontSelection &Selection,
                    double X,
                    double Y,
                    const QString &Text)
{
    if (!Canvas)
        return;
    Canvas->save();
    Canvas->setFont(Selection.RotatedFont);
    // Escapement is counted on the device; the painter's own half turn already turns the text,
    // so only the rest is applied in logical units (y pointing down: counter-clockwise is
    // negative).
    const QTransform mapping = Canvas->transform();
    const int32_t logicalAngle
        = Selection.Escapement - (mapping.m11() < 0 && mapping.m22() < 0 ? 1800 : 0);
    Canvas->translate(X, Y);
    Canvas->rotate(-logicalAngle / 10.0);
    const QFontMetricsF metrics(Selection.RotatedFont, Canvas->device());
    Canvas->drawText(QPointF(0, metrics.ascent()), Text);
    Canvas->restore();
}

void RestoreRotatedFont(QPainter *Canvas, const TRotatedFontSelection &Selection, TColor FontColor)
{
    if (!Canvas)
        return;
    Canvas->setFont(Selection.PreviousFont);
    QPen pen = Canvas->pen();
    pen.setColor(QColor(qRgb(FontColor & 0xFF, (FontColor >> 8) & 0xFF, (FontColor >> 16) & 0xFF)));
    Canvas->setPen(pen);
}

} // namespace opv
