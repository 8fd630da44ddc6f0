/*
 * Offers installed fonts in an owner-drawn combo box that shows each name in its own design, and a
 * group of check boxes that picks font classes. Fill rebuilds the list from a class filter and
 * keeps the current name apart from it, so a font without an entry can still be shown. DrawItem
 * then paints each line from the name and the class stored with it. The group keeps its choice as
 * a TFontFamilies set, the type Fill takes as its filter, and reports user changes through
 * OnChange. The two classes do not call each other here; whoever owns them has to carry the set
 * across.
 */
#include "props/FontFamilyBox.h"

#include "base/SortList.h"
#include "controls/FontFamilyPictures.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace opv {

namespace {

// The text size of the family names and of the bracketed Arial name, in the drawing surface's
// point routine.
constexpr int32_t FamilyBoxNameSize = 5;
constexpr int32_t FamilyBoxBracketSize = 4;

// The first style the family has among regular, italic, bold and bold italic; -1 for none.
int32_t FamilyBoxFirstOfferedStyle(TGPFontFamily &Family)
{
    if (!Family.IsAvailable())
        return -1;
    // The order decides: a family that has only bold and bold italic is drawn in bold.
    for (const int32_t style :
         {FontStyleRegular, FontStyleItalic, FontStyleBold, FontStyleBoldItalic}) {
        if (Family.IsStyleAvailable(style))
            return style;
    }
    return -1;
}

} // namespace

// Owner drawing with a fixed height sends each line through DrawItem. The one string format serves
// all GDI+ text here; its vertical centring is what DrawFamilyName relies on when it works out
// where a name begins.
TFontFamilyBox::TFontFamilyBox(QWidget *parent)
    : TMyComboBox(parent)
    , FStringFormat(std::make_unique<TGPStringFormat>(StringFormatFlagsNoWrap))
{
    setObjectName(QStringLiteral("CBFontname"));
    SetStyle(csOwnerDrawFixed);
    SetItemHeight(24);
    SetDropDownCount(12);
    FStringFormat->SetAlignment(StringAlignmentNear);
    FStringFormat->SetLineAlignment(StringAlignmentCenter);
    FStringFormat->SetTrimming(StringTrimmingEllipsisCharacter);
}

TFontFamilyBox::~TFontFamilyBox() = default;

// Shown is matched without regard to case and the first match wins. Without a match the index
// becomes -1, yet FFamilyName still takes Shown, in the caller's spelling, so DrawItem can paint
// it in the edit part.
void TFontFamilyBox::Fill(TFontFamilies Filter, const QString &Shown)
{
    // Clearing and selecting below may lead to Change; the flag makes it return at once, so a
    // half-built list cannot overwrite the name.
    FFilling = true;
    TStrings families;
    FillFontFamilies(families, Filter, Shown);
    const QSignalBlocker blocker(this);
    clear();
    int32_t shownIndex = -1;
    for (int32_t i = 0; i < families.Count(); ++i) {
        Items().AddObject(families.Strings(i), families.Objects(i));
        if (shownIndex < 0 && families.Strings(i).compare(Shown, Qt::CaseInsensitive) == 0)
            shownIndex = i;
    }
    setCurrentIndex(shownIndex);
    FFamilyName = Shown;
    FFilling = false;
    update();
}

QString TFontFamilyBox::FamilyName() const
{
    return FFamilyName;
}

// With no entry selected the name stays as it was, which keeps a font missing from the list from
// being lost.
void TFontFamilyBox::Change()
{
    if (FFilling)
        return;
    if (currentIndex() >= 0)
        FFamilyName = itemText(currentIndex());
    TMyComboBox::Change();
}

// The class travels as the entry's object, put there by Fill; index must be a valid entry, which
// DrawItem checks first.
TFontFamily TFontFamilyBox::ItemFamily(int32_t index) const
{
    return FontFamilyOfObject(Items().GetObject(index));
}

void TFontFamilyBox::DrawItem(QPainter &painter,
                              int32_t index,
                              const QRect &rect,
                              TOwnerDrawState state)
{
    const bool selected = state.Contains(odSelected);
    QBrush brush = palette().brush(selected ? QPalette::Highlight : QPalette::Base);
    QColor fontColor = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (!isEnabled())
        fontColor = palette().color(QPalette::Disabled, QPalette::Text);
    painter.fillRect(rect, brush);
    // The edit part shows the family even when it is not installed and so has no entry.
    const bool editPart = state.Contains(odComboBoxEdit);
    if (index < 0 || index >= count()) {
        if (editPart && !FFamilyName.isEmpty()) {
            painter.setPen(fontColor);
            painter.drawText(rect.adjusted(22, 0, -2, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FFamilyName);
        }
        return;
    }
    // Lines lying wholly above the visible area are skipped before the costly font work.
    if (rect.bottom() < 0)
        return;
    const TFontFamily fontClass = ItemFamily(index);
    DrawFontFamilyPicture(painter, rect, fontClass);
    DrawFamilyName(painter, itemText(index), fontClass, rect, fontColor);
}

void TFontFamilyBox::DrawFamilyName(QPainter &painter,
                                    const QString &Name,
                                    TFontFamily FontClass,
                                    const QRect &rect,
                                    const QColor &FontColor)
{
    // The text area reaches one pixel beyond the line above and below: a line with top 24 and
    // height 24 has bottom() 47, giving top 23 and height 26. Outside the character dialog
    // drawing, top is not allowed below 0. The 22 pixels on the left leave room for the class
    // picture.
    const int32_t top = FCharDialogDrawing ? rect.top() - 1 : std::max(rect.top() - 1, 0);
    TGPRectF textRect {float(rect.left() + 22), float(top), float(rect.width() - 24),
                       float(rect.bottom() + 1 - top + 1)};
    if (textRect.Width <= 0)
        return;
    const ARGB color = MakeGPColorA(uint8_t(FontColor.alpha()), uint8_t(FontColor.red()),
                                    uint8_t(FontColor.green()), uint8_t(FontColor.blue()));
    painter.save();
    TMyGraphics graphics(&painter, false, true);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    TGPFontFamily arial(QStringLiteral("Arial"));
    // A symbol font would show signs instead of letters, so its name is written in Arial alone.
    // This early way out needs its own restore to match the save above.
    if (FontClass == ffSymbol) {
        graphics.DrawString(Name, &arial, FamilyBoxNameSize, FontStyleRegular, color, textRect,
                            FStringFormat.get());
        painter.restore();
        return;
    }
    TGPFontFamily family(Name);
    const int32_t style = FamilyBoxFirstOfferedStyle(family);
    // A family that is missing or offers none of the four styles falls back to regular Arial, so
    // its name still appears.
    TGPFontFamily &drawn = style >= 0 ? family : arial;
    const int32_t drawnStyle = style >= 0 ? style : FontStyleRegular;
    const TGPRectF box = graphics.DrawString(Name, &drawn, FamilyBoxNameSize, drawnStyle, color,
                                             textRect, FStringFormat.get());
    // The drawing clips the measure to the line; the name's own height says how far a tall
    // design reaches above it, centred as it is drawn.
    const std::unique_ptr<TGPFont> font(graphics.CreateFont(&drawn, FamilyBoxNameSize, drawnStyle));
    // The practically endless height lets the measure exceed the line, while the width stays that
    // of the text area.
    const TGPRectF free {0, 0, textRect.Width, 100000.0f};
    const float height = graphics.TextRect(Name, font.get(), free, true).Height;
    const float nameTop = textRect.Y + (textRect.Height - height) / 2;
    // A name reaching beyond its line (or in a design that does not read as letters) is
    // repeated plainly; the measure is taken from the item's top, wherever the list is scrolled.
    const float boxTop = nameTop - float(rect.top());
    // For the 24 pixel line above, a name 40 high starts at 23 + (26 - 40) / 2 = 16, so boxTop is
    // -8. That is past -2 and brings the bracketed copy in the character dialog drawing, but not
    // past -50 elsewhere.
    const float limit = FCharDialogDrawing ? -2.0f : -50.0f;
    if (boxTop < limit || FontClass == ffScript || FontClass == ffDecorative) {
        // A name that starts below the line's top gets the copy beside it. With 176 pixels of text
        // width and a name 120 wide, the copy moves 124 to the right and has 52 left; a name 150
        // wide leaves 22, too little, and no copy is drawn.
        if (boxTop > 0) {
            textRect.X += box.Width + 4;
            textRect.Width -= box.Width + 4;
        }
        if (textRect.Width > 30)
            graphics.DrawString(QStringLiteral("(") + Name + QStringLiteral(")"), &arial,
                                FamilyBoxBracketSize, FontStyleRegular, color, textRect,
                                FStringFormat.get());
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------------

TFontClassGroup::TFontClassGroup(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GBFontFamilies"));
    setTitle(QStringLiteral("Schriftklassen in Aufklappliste \"Schriftart\":"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    const std::array<std::pair<const char *, QString>, 7> boxes = {{
        {"CBDontCare", QStringLiteral("Ohne Angabe")},
        {"CBRoman", QStringLiteral("mit Serifen (Serif / Roman)")},
        {"CBSwiss", QStringLiteral("ohne Serifen (Sans-serif / Swiss)")},
        {"CBModern", QStringLiteral("dicktengleich (Monospace / Modern)")},
        {"CBScript", QStringLiteral("schreibschriftartig (Cursive / Script)")},
        {"CBDecorative", QStringLiteral("ungewöhnlich (Fantasy / Decorative)")},
        {"CBSymbol", QStringLiteral("Symbolschriftarten")},
    }};
    std::array<QCheckBox **, 7> members
        = {&CBDontCare, &CBRoman, &CBSwiss, &CBModern, &CBScript, &CBDecorative, &CBSymbol};
    // Position i picks the caption, the member and the TFontFamily value alike, so both arrays
    // must keep the order of that enumeration.
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto *box = new QCheckBox(boxes[i].second, this);
        box->setObjectName(QString::fromLatin1(boxes[i].first));
        layout->addWidget(box);
        *members[i] = box;
        const auto family = static_cast<TFontFamily>(i);
        // The signal clicked comes from the user and not from setChecked, so SetFamilies can set
        // the boxes without running BoxClicked.
        connect(box, &QCheckBox::clicked, this,
                [this, family](bool checked) { BoxClicked(family, checked); });
    }
    BtnAllFamilies = new QPushButton(QStringLiteral("Alle Schriftklassen anzeigen"), this);
    BtnAllFamilies->setObjectName(QStringLiteral("BtnAllFamilies"));
    // Otherwise Enter in a surrounding dialog could press this button.
    BtnAllFamilies->setAutoDefault(false);
    layout->addWidget(BtnAllFamilies, 0, Qt::AlignLeft);
    connect(BtnAllFamilies, &QPushButton::clicked, this, [this] { AllClicked(); });
}

QCheckBox *TFontClassGroup::Box(TFontFamily Family) const
{
    switch (Family) {
    case ffRoman:
        return CBRoman;
    case ffSwiss:
        return CBSwiss;
    case ffModern:
        return CBModern;
    case ffScript:
        return CBScript;
    case ffDecorative:
        return CBDecorative;
    case ffSymbol:
        return CBSymbol;
    case ffDontCare:
        break;
    }
    return CBDontCare;
}

// Sets the boxes silently; OnChange is left to the callers that act for the user.
void TFontClassGroup::SetFamilies(TFontFamilies Value)
{
    FFamilies = Value;
    for (int32_t i = ffDontCare; i <= ffSymbol; ++i) {
        const auto family = static_cast<TFontFamily>(i);
        Box(family)->setChecked(FFamilies.Contains(family));
    }
}

// The class without indication counts only while its box is visible, so "all" never switches on
// something the user cannot see.
TFontFamilies TFontClassGroup::AllFamilies() const
{
    TFontFamilies all {ffRoman, ffSwiss, ffModern, ffScript, ffDecorative, ffSymbol};
    if (FDontCareVisible)
        all.Include(ffDontCare);
    return all;
}

// Hiding the box leaves the set untouched: ffDontCare stays in FFamilies if it was there.
void TFontClassGroup::SetDontCareVisible(bool Value)
{
    FDontCareVisible = Value;
    CBDontCare->setVisible(Value);
}

// The box has already changed its own mark, so only the set has to follow before OnChange is told.
void TFontClassGroup::BoxClicked(TFontFamily Family, bool Checked)
{
    if (Checked)
        FFamilies.Include(Family);
    else
        FFamilies.Exclude(Family);
    if (OnChange)
        OnChange(this);
}

// One OnChange for the whole step, after set and boxes agree. While the ffDontCare box is hidden,
// this also drops that class from the set.
void TFontClassGroup::AllClicked()
{
    SetFamilies(AllFamilies());
    if (OnChange)
        OnChange(this);
}

} // namespace opv
