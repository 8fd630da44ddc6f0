#include "graphics/GdiPStuff_FontInfo.h"

#include "base/AnsiCodec.h"
#include "base/Rounding.h"
#include "base/SortList.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Text.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QByteArray>
#include <QRawFont>

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace opv {

namespace {

const QString DefaultFontName = QStringLiteral("Arial");
constexpr float DefaultFontSize = 10.0f;
constexpr uint32_t DefaultFontColor = 0xFF000000u;

// The values of the platform's logical font record this description fills in.
constexpr uint8_t DefaultCharset = 1;
constexpr uint8_t OutTrueTypePrecision = 4;
constexpr uint8_t ClipDefaultPrecision = 0;
constexpr uint8_t DefaultQuality = 0;
constexpr uint8_t VariablePitch = 2;
constexpr int32_t NormalWeight = 400;
constexpr int32_t BoldWeight = 700;
// The face name field holds 31 characters and a terminating zero.
constexpr int FaceNameChars = 31;

uint16_t TableU16(const QByteArray &table, int offset)
{
    if (offset < 0 || offset + 2 > table.size())
        return 0;
    const auto *bytes = reinterpret_cast<const uint8_t *>(table.constData()) + offset;
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

uint32_t TableU32(const QByteArray &table, int offset)
{
    return (static_cast<uint32_t>(TableU16(table, offset)) << 16) | TableU16(table, offset + 2);
}

uint8_t TableU8(const QByteArray &table, int offset)
{
    if (offset < 0 || offset >= table.size())
        return 0;
    return static_cast<uint8_t>(table[offset]);
}

// A font whose character map is keyed by the symbol encoding is a symbol font, whatever it draws.
bool HasSymbolCharacterMap(const QByteArray &cmap)
{
    const int count = TableU16(cmap, 2);
    for (int i = 0; i < count; ++i) {
        const int record = 4 + 8 * i;
        if (record + 8 > cmap.size())
            break;
        if (TableU16(cmap, record) == 3 && TableU16(cmap, record + 2) == 0)
            return true;
    }
    return false;
}

// PANOSE (OS/2 offset 32): family kind, serif style and proportion decide where they speak.
TFontClass ClassFromPanose(const QByteArray &os2)
{
    if (os2.size() < 42)
        return fcDontCare;
    const uint8_t familyKind = TableU8(os2, 32);
    const uint8_t serifStyle = TableU8(os2, 33);
    switch (familyKind) {
    case 2: // Latin text
        if (serifStyle >= 11 && serifStyle <= 13)
            return fcSwiss;
        if (serifStyle >= 2)
            return fcRoman;
        return fcDontCare;
    case 3:
        return fcScript;
    case 4: // decorative
    case 5: // pictorial
        return fcDecorative;
    default:
        return fcDontCare;
    }
}

// The IBM family class (OS/2 offset 30, high byte), for faces whose PANOSE says nothing.
TFontClass ClassFromFamilyClass(const QByteArray &os2)
{
    if (os2.size() < 32)
        return fcDontCare;
    switch (TableU8(os2, 30)) {
    case 1: // old style serifs
    case 2: // transitional serifs
    case 3: // modern serifs
    case 4: // clarendon serifs
    case 5: // slab serifs
    case 7: // freeform serifs
        return fcRoman;
    case 8:
        return fcSwiss;
    case 9: // ornamentals
    case 12: // symbolic
        return fcDecorative;
    case 10:
        return fcScript;
    default:
        return fcDontCare;
    }
}

bool IsFixedPitch(const QByteArray &os2, const QByteArray &post)
{
    constexpr uint8_t PanoseMonospaced = 9;
    if (os2.size() >= 42 && TableU8(os2, 32) == 2 && TableU8(os2, 35) == PanoseMonospaced)
        return true;
    return post.size() >= 16 && TableU32(post, 12) != 0;
}

// The x height of a family at a style and size, from the outline of an "x". Loading the glyph
// costs far more than the rest of a font description, and documents rebuild their descriptions
// with every copy and read, all with a handful of families and sizes; so the heights are kept
// for the process. Fonts may be measured from painting threads, hence the lock.
float FontInfoXHeight(const TGPFontFamily &Family, int32_t Style, float Size)
{
    using Key = std::tuple<QString, int32_t, float>;
    static std::mutex lock;
    static std::map<Key, float> known;
    // Descriptions come in runs of a few fonts (a record's parts, a list read from a file): each
    // thread answers the questions it asked last without the lock.
    struct TRecent
    {
        Key key;
        float height = 0;
    };
    thread_local std::array<TRecent, 8> recent;
    thread_local size_t nextRecent = 0;
    Key key {Family.FamilyName(), Style, Size};
    if (!std::get<0>(key).isEmpty())
        for (const TRecent &entry : recent)
            if (entry.key == key)
                return entry.height;
    const auto remember = [&](float height) {
        recent[nextRecent] = {key, height};
        nextRecent = (nextRecent + 1) % recent.size();
        return height;
    };
    // A size that is not a number would break the table's order; such sizes are not kept.
    const bool keep = std::isfinite(Size);
    if (keep) {
        const std::lock_guard guard(lock);
        const auto found = known.find(key);
        if (found != known.end())
            return remember(found->second);
    }
    TGPGraphicsPath path;
    path.AddString(QStringLiteral("x"), -1, &Family, Style, Size, TGPPointF {0, 0},
                   TGPStringFormat::GenericDefault());
    TGPRectF bounds;
    path.GetBounds(bounds);
    const float height = std::trunc(bounds.Height) / 10.0f;
    if (!keep)
        return height;
    const std::lock_guard guard(lock);
    // Sizes typed freely could grow the table without end; start afresh past a generous bound.
    constexpr size_t KeptHeights = 4096;
    if (known.size() >= KeptHeights)
        known.clear();
    known.emplace(key, height);
    return remember(height);
}

} // namespace

TFontClass FontClassOfFamily(const TGPFontFamily &Family)
{
    const TGPFontFace *face = Family.Face(FontStyleRegular);
    if (!face || !face->IsValid())
        return fcDontCare;
    const QRawFont &raw = face->designFont;
    if (HasSymbolCharacterMap(raw.fontTable("cmap")))
        return fcSymbol;
    const QByteArray os2 = raw.fontTable("OS/2");
    if (IsFixedPitch(os2, raw.fontTable("post")))
        return fcModern;
    const TFontClass byPanose = ClassFromPanose(os2);
    return byPanose != fcDontCare ? byPanose : ClassFromFamilyClass(os2);
}

// What a family name resolves to for font descriptions: the family (or its stand-in) with its
// styles, class and metrics in design units. Documents make descriptions by the hundred with every
// read and copy, all of a few names, while resolving a name means asking the font database and
// reading the faces' tables; so the answers are kept for the process, one immutable record per
// name, until the installed families change.
struct TGPFontFamilyState
{
    struct Metrics
    {
        uint16_t em = 0; // 0: the face cannot be measured
        uint16_t ascent = 0;
        uint16_t descent = 0;
        uint16_t lineSpacing = 0;
    };

    QString name; // as asked
    uint64_t generation = 0; // of the installed families it was learnt from
    // Never asked anything itself, so that copies start with the status it was made with.
    std::unique_ptr<TGPFontFamily> family;
    bool available = false;
    std::array<bool, 4> hasStyle {}; // by style bits 0..3
    TFontClass fontClass = fcDontCare;
    std::array<Metrics, 4> metrics {}; // by style bits 0..3
};

namespace {

std::shared_ptr<const TGPFontFamilyState> MakeFontInfoFamilyState(const QString &name,
                                                                  uint64_t generation)
{
    auto state = std::make_shared<TGPFontFamilyState>();
    state->name = name;
    state->generation = generation;
    state->family = std::make_unique<TGPFontFamily>(name);
    // A family that is not installed would make every metric 0 and, by the style rules of
    // UpdateFamily, turn a regular font bold for good once written back. Fonts of such a name are
    // drawn with the generic sans-serif family, so that family supplies the metrics; the name
    // stays.
    if (!state->family->IsAvailable()) {
        TGPFontFamily *substitute = TGPFontFamily::GenericSansSerif();
        if (substitute && substitute->IsAvailable())
            state->family.reset(substitute->Clone());
    }
    const std::unique_ptr<TGPFontFamily> probe(state->family->Clone());
    state->available = probe->IsAvailable();
    for (int32_t style = FontStyleRegular; style <= FontStyleBoldItalic; ++style) {
        const auto slot = static_cast<size_t>(style);
        state->hasStyle[slot] = probe->IsStyleAvailable(style);
        const TGPFontFace *face = probe->Face(style);
        if (face && face->IsValid())
            state->metrics[slot]
                = {face->emHeight, face->cellAscent, face->cellDescent, face->lineSpacing};
    }
    state->fontClass = FontClassOfFamily(*probe);
    return state;
}

// Descriptions are made from painting threads as well, hence the lock.
std::shared_ptr<const TGPFontFamilyState> KnownFontInfoFamilyState(const QString &name)
{
    static std::mutex lock;
    static std::unordered_map<QString, std::shared_ptr<const TGPFontFamilyState>> known;
    static uint64_t knownGeneration = 0;
    const std::lock_guard guard(lock);
    const uint64_t generation = FontFamiliesGeneration();
    if (knownGeneration != generation) {
        known.clear();
        knownGeneration = generation;
    }
    const auto found = known.find(name);
    if (found != known.end())
        return found->second;
    auto state = MakeFontInfoFamilyState(name, generation);
    // Resolving may register the program's own fonts and so change the families; such a record
    // is already out of date and is not kept.
    if (FontFamiliesGeneration() != generation)
        return state;
    // Names come from files too and could grow the table without end; past a generous bound it
    // starts afresh.
    constexpr size_t KeptFamilies = 1024;
    if (known.size() >= KeptFamilies)
        known.clear();
    known.emplace(name, state);
    return state;
}

// A record's parts come in runs of one name: each thread answers a repeat of its last name
// without the lock.
std::shared_ptr<const TGPFontFamilyState> FontInfoFamilyState(const QString &name)
{
    thread_local std::shared_ptr<const TGPFontFamilyState> last;
    if (last && last->generation == FontFamiliesGeneration() && last->name == name)
        return last;
    auto state = KnownFontInfoFamilyState(name);
    if (state->generation == FontFamiliesGeneration())
        last = state;
    return state;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TGPFontInfo

TGPFontInfo::TGPFontInfo()
    : FName(DefaultFontName)
    , FSize(DefaultFontSize)
    , FColor(DefaultFontColor)
{
    UpdateFamily();
}

TGPFontInfo::TGPFontInfo(const TGPFontInfo &Source)
    : FName(DefaultFontName)
    , FSize(DefaultFontSize)
    , FColor(DefaultFontColor)
{
    // Assign ends by rebuilding the family, as every constructor does.
    Assign(Source);
}

TGPFontInfo::TGPFontInfo(const QString &FontName, float FontSize, uint32_t FontColor)
    : FName(FontName)
    , FSize(FontSize)
    , FColor(FontColor)
{
    UpdateFamily();
}

TGPFontInfo::TGPFontInfo(float FontSize, TFontStyles FontStyle, uint32_t FontColor)
    : FName(DefaultFontName)
    , FSize(FontSize)
    , FStyle(FontStyle)
    , FColor(FontColor)
{
    UpdateFamily();
}

TGPFontInfo::TGPFontInfo(const QFont &Font, TColor FontColor)
    : FName(Font.family())
    , FColor(ColorToGPColor(FontColor))
{
    FSize = static_cast<float>(
        Font.pointSize() > 0 ? Font.pointSize()
                             : Round(Font.pointSizeF() > 0 ? Font.pointSizeF() : DefaultFontSize));
    FStyle.Set(fsBold, Font.bold());
    FStyle.Set(fsItalic, Font.italic());
    FStyle.Set(fsUnderline, Font.underline());
    FStyle.Set(fsStrikeOut, Font.strikeOut());
    UpdateFamily();
}

TGPFontInfo::~TGPFontInfo() = default;

void TGPFontInfo::Assign(const TGPFontInfo &FontInfo)
{
    FName = FontInfo.FName;
    FSize = FontInfo.FSize;
    FStyle = FontInfo.FStyle;
    FColor = FontInfo.FColor;
    // The copy takes over what the source's name resolved to instead of resolving it again.
    FFamilyState = FontInfo.FFamilyState;
    UpdateFamily();
}

void TGPFontInfo::SetDefault()
{
    FName = DefaultFontName;
    FSize = DefaultFontSize;
    FColor = DefaultFontColor;
    FStyle = TFontStyles();
    UpdateFamily();
}

void TGPFontInfo::SetName(const QString &value)
{
    if (value == FName)
        return;
    FName = value;
    UpdateFamily();
}

void TGPFontInfo::SetSize(float value)
{
    if (value == FSize)
        return;
    FSize = value;
    UpdateMetrics();
}

void TGPFontInfo::SetStyle(TFontStyles value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    UpdateMetrics();
}

void TGPFontInfo::SetColor(uint32_t value)
{
    if (value == FColor)
        return;
    FColor = value;
    if (FOnColorChanged)
        FOnColorChanged(this);
}

void TGPFontInfo::SetBold(bool value)
{
    FStyle.Set(fsBold, value);
    UpdateMetrics();
}

void TGPFontInfo::SetItalic(bool value)
{
    FStyle.Set(fsItalic, value);
    UpdateMetrics();
}

void TGPFontInfo::SetUnderline(bool value)
{
    FStyle.Set(fsUnderline, value);
}

void TGPFontInfo::SetStrikeOut(bool value)
{
    FStyle.Set(fsStrikeOut, value);
}

void TGPFontInfo::UpdateFamily()
{
    // A description that already resolved this name (its own, or the one it was copied from)
    // keeps what it learnt while the installed families stay the same.
    if (!FFamilyState || FFamilyState->name != FName
        || FFamilyState->generation != FontFamiliesGeneration())
        FFamilyState = FontInfoFamilyState(FName);
    AdoptFamily();
}

void TGPFontInfo::AdoptFamily()
{
    const TGPFontFamilyState &state = *FFamilyState;
    FFontFamily.Assign(*state.family);
    // Asking a family without a handle for a style leaves a failure on it; so it does here.
    if (!FFontFamily.IsAvailable())
        FFontFamily.IsStyleAvailable(FontStyleRegular);
    FHasRegular = state.hasStyle[FontStyleRegular];
    FHasBold = state.hasStyle[FontStyleBold];
    FHasItalic = state.hasStyle[FontStyleItalic];
    FHasBldIt = state.hasStyle[FontStyleBoldItalic];
    if (state.available) {
        if (!FHasRegular && FStyle.IsEmpty())
            FStyle.Include(FHasItalic ? fsItalic : fsBold);
        if (!FHasBldIt) {
            if (!FHasBold)
                FStyle.Exclude(fsBold);
            if (!FHasItalic)
                FStyle.Exclude(fsItalic);
        }
    }
    FFontClass = state.fontClass;
    UpdateMetrics();
}

void TGPFontInfo::UpdateMetrics()
{
    const int32_t style = GPStyle();
    const float s = SizeMM();
    const TGPFontFamilyState::Metrics &metrics
        = FFamilyState->metrics[static_cast<size_t>(style & FontStyleBoldItalic)];
    // A face that cannot be measured leaves its failure on the family, as measuring it would.
    if (metrics.em == 0)
        FFontFamily.GetEmHeight(style);
    const float em = metrics.em;
    FEmHeight = s;
    if (em > 0) {
        FAscent = s * metrics.ascent / em;
        FDescent = s * metrics.descent / em;
        FLineSpacing = s * metrics.lineSpacing / em;
    } else {
        FAscent = 0;
        FDescent = 0;
        FLineSpacing = 0;
    }
    FIntLeading = FAscent + FDescent - FEmHeight;
    FExtLeading = FLineSpacing - (FAscent + FDescent);
    FCellHeight = FIntLeading + FAscent + FDescent;

    FxHeight = FontInfoXHeight(FFontFamily, style, s);
}

TGPFontFamily *TGPFontInfo::CreateFamily() const
{
    return new TGPFontFamily(FName);
}

TGPFont *TGPFontInfo::CreateFont(TMyGraphics *Graphics) const
{
    return Graphics ? Graphics->CreateFont(FName, FSize, FStyle) : nullptr;
}

TGPFont *TGPFontInfo::CreateFont(TMyGraphics *Graphics, const QString &FontName) const
{
    return Graphics ? Graphics->CreateFont(FontName, FSize, FStyle) : nullptr;
}

int32_t TGPFontInfo::GPStyle() const
{
    return GPFontStyleOf(FStyle);
}

float TGPFontInfo::SizeMM() const
{
    return static_cast<float>(PtToMM10(FSize));
}

LOGFONTA TGPFontInfo::GetLogFont() const
{
    LOGFONTA logfont;
    logfont.lfHeight = -static_cast<int32_t>(Round(SizeMM()));
    logfont.lfWeight = Bold() ? BoldWeight : NormalWeight;
    logfont.lfItalic = Italic() ? 1 : 0;
    logfont.lfCharSet = DefaultCharset;
    logfont.lfOutPrecision = OutTrueTypePrecision;
    logfont.lfClipPrecision = ClipDefaultPrecision;
    logfont.lfQuality = DefaultQuality;
    logfont.lfPitchAndFamily = VariablePitch;
    // A longer name is cut to what the field holds, as the platform cuts face names.
    const QByteArray name = StringToAnsi(FName).left(FaceNameChars);
    std::copy(name.begin(), name.end(), logfont.lfFaceName.begin());
    return logfont;
}

float TGPFontInfo::RealHeight(const TGPRectF &PathRect) const
{
    const float lines = FLineSpacing > 0 ? std::trunc(PathRect.Height / FLineSpacing) : 0.0f;
    return (lines + 1) * FLineSpacing - FExtLeading;
}

float TGPFontInfo::RealHeight(TGPGraphicsPath *Path) const
{
    TGPRectF bounds;
    if (Path)
        Path->GetBounds(bounds);
    return RealHeight(bounds);
}

TGPSizeF TGPFontInfo::TextSize(TMyGraphics *Graphics, const QString &Text) const
{
    if (!Graphics)
        return {};
    const std::unique_ptr<TGPFont> font(CreateFont(Graphics));
    return Graphics->TextSize(Text, font.get());
}

void TGPFontInfo::DrawMultiColorText(TMyGraphics *Graphics,
                                     const TGPRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     bool Square,
                                     TGPGraphicsPath *Path) const
{
    if (!Graphics)
        return;
    const std::unique_ptr<TGPFont> font(CreateFont(Graphics));
    Graphics->DrawMultiColorText(font.get(), FColor, OutRect, Texte, Colors, HorzJustify,
                                 VertJustify, Square, Path);
}

void TGPFontInfo::DrawMultiColorText(TMyGraphics *Graphics,
                                     const TGPRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     const std::vector<HatchStyle> &Muster,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     int32_t NewLineBefore,
                                     bool Square,
                                     TGPGraphicsPath *Path) const
{
    if (!Graphics)
        return;
    const std::unique_ptr<TGPFont> font(CreateFont(Graphics));
    Graphics->DrawMultiColorText(font.get(), FColor, OutRect, Texte, Colors, Muster, HorzJustify,
                                 VertJustify, NewLineBefore, Square, Path);
}

// ---------------------------------------------------------------------------------------------
// Style names and the nearest style

int32_t NearestFontStyle(TGPFontFamily *Family, int32_t Style)
{
    if (!Family)
        return FontStyleRegular;
    if (Family->IsStyleAvailable(Style))
        return Style;
    // Per asked style: two alternatives tried in turn, then the one taken untested.
    static constexpr std::array<std::array<int32_t, 3>, 4> Alternatives {{
        {FontStyleBold, FontStyleItalic, FontStyleBoldItalic},
        {FontStyleRegular, FontStyleBoldItalic, FontStyleItalic},
        {FontStyleRegular, FontStyleBoldItalic, FontStyleBold},
        {FontStyleBold, FontStyleItalic, FontStyleRegular},
    }};
    if (Style < 0 || Style > 3)
        return FontStyleRegular;
    const auto &alternatives = Alternatives[static_cast<size_t>(Style)];
    for (int i = 0; i < 2; ++i) {
        if (Family->IsStyleAvailable(alternatives[i]))
            return alternatives[i];
    }
    return alternatives[2];
}

void FontStyleName(int32_t Style, QString &Name)
{
    switch (Style) {
    case 1:
        Name = QStringLiteral("Fett");
        break;
    case 2:
        Name = QStringLiteral("Kursiv");
        break;
    case 3:
        Name = QStringLiteral("Fett Kursiv");
        break;
    case 4:
        Name = QStringLiteral("Unterstrichen");
        break;
    case 8:
        Name = QStringLiteral("Durchgestrichen");
        break;
    default:
        Name = QStringLiteral("Standard");
        break;
    }
}

void FillFontStyleNames(TStrings &Strings)
{
    Strings.Clear();
    for (int32_t style = 0; style <= 3; ++style) {
        QString name;
        FontStyleName(style, name);
        Strings.AddObject(name, reinterpret_cast<void *>(static_cast<intptr_t>(style)));
    }
}

} // namespace opv
