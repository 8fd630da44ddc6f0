/*
 * Edits face, style, size and effects of a piece of text that may be formatted unevenly. Prepare
 * loads the attributes, showing a value where the text agrees and a blank field or grey box where
 * it does not. The handlers keep each field, its list and the preview members in step, and
 * PaintPreview draws from those members. TakeResult writes back only what is determined, so
 * untouched mixed formatting survives. One instance serves repeated openings, which is why Prepare
 * has to run before the dialog is shown.
 */
#include "props/RichEditFontDlg.h"

#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/FontStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "props/FrameEingaben.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextCursor>

#include <algorithm>
#include <memory>
#include <vector>

namespace opv {

namespace {

constexpr int32_t RichFontDialogWidth = 468;
constexpr int32_t RichFontDialogHeight = 420;
// The face names' size in the drawing surface's point routine.
constexpr int32_t RichFontFaceSize = 5;
// The style list stores a number from 0 to 3 with each entry: 1 for italic, 2 for bold, 3 for
// both. Preview and result read this number and not the style's name, which differs from font to
// font.
constexpr int RichFontStyleRole = Qt::UserRole;

const QString RichFontSample = QStringLiteral("ABCD abcd ÄÖÜ äöüß 01234567890");

// The ampersand in the text makes a shortcut key that moves the focus to Buddy, so the input has
// to be created before its label.
QLabel *RichFontLabel(QWidget *Parent, const QString &Text, int32_t X, int32_t Y, QWidget *Buddy)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, 150, 16);
    label->setBuddy(Buddy);
    return label;
}

// Three states are needed because the text may differ in an effect: grey means mixed, and
// TakeResult leaves such an effect as it is.
QCheckBox *RichFontEffect(QWidget *Parent, const char *Name, const QString &Caption, int32_t Y)
{
    auto *box = new QCheckBox(Caption, Parent);
    box->setObjectName(QLatin1String(Name));
    box->setTristate(true);
    box->setGeometry(10, Y, 180, 20);
    return box;
}

// The first style the family has among regular, italic, bold and bold italic; -1 for none.
int32_t RichFontFirstOfferedStyle(TGPFontFamily &Family)
{
    // An unavailable family answers -1 just like one without a fitting style, and the face list
    // then falls back to Arial.
    if (!Family.IsAvailable())
        return -1;
    for (const int32_t style :
         {FontStyleRegular, FontStyleItalic, FontStyleBold, FontStyleBoldItalic})
        if (Family.IsStyleAvailable(style))
            return style;
    return -1;
}

// Sets the list's current entry without raising its handler.
void SetzeEintrag(QListWidget *List, QListWidgetItem *Item)
{
    // The blocker silences only the list's own signals. Its selection model still works, so the
    // view shows the new entry.
    const QSignalBlocker blocker(List);
    List->setCurrentItem(Item);
    if (!Item)
        List->clearSelection();
}

// A negative row, as StyleIndex gives when it finds nothing, clears the selection.
void SetzeZeile(QListWidget *List, int Row)
{
    SetzeEintrag(List, Row >= 0 ? List->item(Row) : nullptr);
}

} // namespace

// The face list draws each name in its own family; symbol faces and faces without a usable
// style in Arial.
class TDlgRichEditFont::TFaceDelegate : public QStyledItemDelegate
{
public:
    // The list is passed on as the parent and so deletes the delegate; setItemDelegate takes no
    // ownership.
    explicit TFaceDelegate(QListWidget *List)
        : QStyledItemDelegate(List)
        , FList(List)
        , FStringFormat(std::make_unique<TGPStringFormat>(StringFormatFlagsNoWrap))
    {
        // A name stays on one line, centred in height, and ends in an ellipsis when it is too
        // long. The format is made once here because paint runs for each row drawn.
        FStringFormat->SetAlignment(StringAlignmentNear);
        FStringFormat->SetLineAlignment(StringAlignmentCenter);
        FStringFormat->SetTrimming(StringTrimmingEllipsisCharacter);
    }

    void paint(QPainter *Painter,
               const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override
    {
        // The base class does not paint here, so the background and text colour of selected and
        // normal rows must both be chosen by hand.
        const bool selected = Option.state.testFlag(QStyle::State_Selected);
        const QPalette &pal = FList->palette();
        Painter->fillRect(Option.rect, pal.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QColor color = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QString name = Index.data(Qt::DisplayRole).toString();
        const QRect rect = Option.rect.adjusted(2, 0, 0, 0);
        const TGPRectF textRect {float(rect.left()), float(rect.top()), float(rect.width()),
                                 float(rect.height())};
        Painter->save();
        TMyGraphics graphics(Painter, false, true);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        const ARGB argb = MakeGPColorA(uint8_t(color.alpha()), uint8_t(color.red()),
                                       uint8_t(color.green()), uint8_t(color.blue()));
        TGPFontFamily arial(QStringLiteral("Arial"));
        TGPFontFamily family(name);
        // A symbol face would draw its own name in symbols nobody can read, so it gets -1 without
        // a look at its styles. Below, -1 leads to Arial in regular.
        const int32_t style
            = FontFamilyOf(name) == ffSymbol ? -1 : RichFontFirstOfferedStyle(family);
        TGPFontFamily &drawn = style >= 0 ? family : arial;
        graphics.DrawString(name, &drawn, RichFontFaceSize,
                            style >= 0 ? style : FontStyleRegular, argb, textRect,
                            FStringFormat.get());
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The fixed height fits setUniformItemSizes, which lets the list treat all rows as equally
        // high instead of measuring each one.
        return {FList->viewport()->width(), 20};
    }

private:
    QListWidget *FList;
    std::unique_ptr<TGPStringFormat> FStringFormat;
};

// The preview: a white box with a black frame and the text drawn as rich text, centred.
class TDlgRichEditFont::TPreviewBox : public QWidget
{
public:
    TPreviewBox(TDlgRichEditFont *Dialog, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FDialog->PaintPreview(painter);
    }

private:
    TDlgRichEditFont *FDialog;
};

TDlgRichEditFont::TDlgRichEditFont(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgRichEditFont"));
    setWindowTitle(QStringLiteral("Schrift / Zeichen"));
    BuildControls();
    setFixedSize(RichFontDialogWidth, RichFontDialogHeight);
    // The preview centres its lines, as the hidden control is set up once the form exists.
    TMyRichEdit *hidden = GetHiddenRichEdit();
    hidden->Paragraph().SetAlignment(paaCenter);
}

TDlgRichEditFont::~TDlgRichEditFont() = default;

void TDlgRichEditFont::BuildControls()
{
    EdtArt = new QLineEdit(this);
    EdtArt->setObjectName(QStringLiteral("EdtArt"));
    EdtArt->setGeometry(8, 26, 190, 22);
    RichFontLabel(this, QStringLiteral("Schrift&art:"), 8, 8, EdtArt);
    LBArt = new QListWidget(this);
    LBArt->setObjectName(QStringLiteral("LBArt"));
    LBArt->setGeometry(8, 50, 190, 150);
    LBArt->setItemDelegate(new TFaceDelegate(LBArt));
    LBArt->setUniformItemSizes(true);

    EdtSchnitt = new QLineEdit(this);
    EdtSchnitt->setObjectName(QStringLiteral("EdtSchnitt"));
    // Styles are chosen from the list only. An empty field has a meaning: TakeResult then changes
    // neither bold nor italic.
    EdtSchnitt->setReadOnly(true);
    EdtSchnitt->setGeometry(206, 26, 150, 22);
    RichFontLabel(this, QStringLiteral("Schrift&schnitt:"), 206, 8, EdtSchnitt);
    LBSchnitt = new QListWidget(this);
    LBSchnitt->setObjectName(QStringLiteral("LBSchnitt"));
    LBSchnitt->setGeometry(206, 50, 150, 150);

    IIGrad = new TIntInput(this);
    IIGrad->setObjectName(QStringLiteral("IIGrad"));
    IIGrad->SetMin(4);
    IIGrad->SetMax(72);
    // Blank stands for a text with several sizes and leaves them unchanged when taken over.
    IIGrad->SetBlankAllowed(true);
    IIGrad->setGeometry(364, 26, 96, 22);
    RichFontLabel(this, QStringLiteral("Schrift&grad:"), 364, 8, IIGrad);
    LBGrad = new QListWidget(this);
    LBGrad->setObjectName(QStringLiteral("LBGrad"));
    LBGrad->setGeometry(364, 50, 96, 150);
    // These are suggestions: another size in range, such as 13, can be typed and then has no entry
    // selected here.
    for (const char *size : {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                             "26", "28", "36", "48"})
        LBGrad->addItem(QLatin1String(size));

    auto *effekte = new QGroupBox(QStringLiteral(" Effekte: "), this);
    effekte->setObjectName(QStringLiteral("GBEffekte"));
    effekte->setGeometry(8, 208, 200, 150);
    CBUnderline = RichFontEffect(effekte, "CBUnderline", QStringLiteral("Normal Unterstrichen"), 20);
    CBDotted = RichFontEffect(effekte, "CBDotted", QStringLiteral("Punktiert unterstrichen"), 44);
    CBStrikeOut = RichFontEffect(effekte, "CBStrikeOut", QStringLiteral("Durchgestrichen"), 68);
    CBSuperScript = RichFontEffect(effekte, "CBSuperScript", QStringLiteral("Hochgestellt"), 92);
    CBSubScript = RichFontEffect(effekte, "CBSubScript", QStringLiteral("Tiefgestellt"), 116);

    auto *vorschau = new QGroupBox(QStringLiteral(" Vorschau: "), this);
    vorschau->setObjectName(QStringLiteral("GBVorschau"));
    vorschau->setGeometry(216, 208, 244, 150);
    PBVorschau = new TPreviewBox(this, vorschau);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, 20, 228, 122);

    BtnUebernehmen = new TImgButton(this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->SetKind(bkOK);
    BtnUebernehmen->SetCaption(QStringLiteral("Übernehmen"));
    // Closes only once a size being typed is within its range.
    BtnUebernehmen->SetModalResult(mrNone);
    BtnUebernehmen->OnClick = [this](QObject *) {
        if (InputCanExit(focusWidget()))
            done(mrYes);
    };
    BtnUebernehmen->setDefault(true);
    BtnUebernehmen->setGeometry(RichFontDialogWidth - 248, 376, 116, 30);
    BtnVerwerfen = new TImgButton(this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnVerwerfen->SetKind(bkCancel);
    BtnVerwerfen->SetCaption(QStringLiteral("Verwerfen"));
    BtnVerwerfen->SetModalResult(mrNo);
    BtnVerwerfen->setGeometry(RichFontDialogWidth - 124, 376, 116, 30);
    IIGrad->SetCancelButton(BtnVerwerfen);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    // A choice by mouse or by key counts as a click; the dialog's own settings raise nothing.
    connect(LBArt, &QListWidget::currentRowChanged, this, [this] { LBArtClick(); });
    // textEdited fires for typing but not for setText, so filling the field from the list does not
    // come back as a change.
    connect(EdtArt, &QLineEdit::textEdited, this, [this] { EdtArtChange(); });
    connect(LBSchnitt, &QListWidget::currentRowChanged, this, [this] { LBSchnittClick(); });
    connect(LBGrad, &QListWidget::currentRowChanged, this, [this] { LBGradClick(); });
    IIGrad->OnChangeText = [this](QObject *) {
        IIGradChange();
    };
    // clicked is not raised by setCheckState, so neither Prepare nor the switching in
    // EffectClicked starts this handler.
    for (QCheckBox *box : {CBUnderline, CBDotted, CBStrikeOut, CBSuperScript, CBSubScript})
        connect(box, &QCheckBox::clicked, this, [this, box] { EffectClicked(box); });
}

bool TDlgRichEditFont::Execute(TTextAttributes2 &Attributes,
                               const QString &Text,
                               const QStringList &Fonts)
{
    Prepare(Attributes, Text, Fonts);
    // mrYes is the one answer that counts as consent; after another one Attributes is left
    // untouched.
    if (exec() != mrYes)
        return false;
    TakeResult(Attributes);
    return true;
}

// Sets the dialog to the given attributes. The controls live on between openings, so the blank and
// grey cases need setting just as the consistent ones do; a branch left out would show the last
// opening's value.
void TDlgRichEditFont::Prepare(const TTextAttributes2 &Attributes,
                               const QString &Text,
                               const QStringList &Fonts)
{
    FLoading = true;
    FText = Text;
    FOldStyles = Attributes.Style();
    const TConsistentAttributes2 same = Attributes.ConsistentAttributes();

    QStringList faces = Fonts;
    // Sorted without regard to case, so a name with a small first letter stands among the others
    // and not after Z.
    std::stable_sort(faces.begin(), faces.end(), [](const QString &A, const QString &B) {
        return A.compare(B, Qt::CaseInsensitive) < 0;
    });
    {
        // Clearing and filling can change the current row, which would run LBArtClick in the
        // middle of loading.
        const QSignalBlocker blocker(LBArt);
        LBArt->clear();
        LBArt->addItems(faces);
    }

    if (same.Contains(isFace)) {
        const QString face = Attributes.Name();
        EdtArt->setText(face);
        // MatchFixedString compares whole names and ignores case.
        const QList<QListWidgetItem *> found = LBArt->findItems(face, Qt::MatchFixedString);
        SetzeEintrag(LBArt, found.isEmpty() ? nullptr : found.first());
    } else {
        EdtArt->clear();
        SetzeEintrag(LBArt, nullptr);
    }
    // A face not in the list still needs a style list of its own, not the last opening's.
    if (!LBArt->currentItem())
        ListStyles(EdtArt->text().trimmed().isEmpty() ? QStringLiteral("Arial")
                                                      : EdtArt->text().trimmed());
    // With a face selected this lists its styles; without one it returns at once and the list made
    // just above stays. It has to come before SelectStyle, which searches that list.
    LBArtClick();

    if (same.Contains(isBold) && same.Contains(isItalic)) {
        SelectStyle(FOldStyles.Contains(rfsBold), FOldStyles.Contains(rfsItalic));
    } else {
        // Bold or italic differs within the text, so the new list stays without a selection and
        // the field empty.
        ListStyles(QStringLiteral("Arial"));
        EdtSchnitt->clear();
    }
    // Selections made by code raise no handler, so the field and the preview's bold and italic are
    // brought into line by this call.
    LBSchnittClick();

    // -1 means that no size was held. It lies below the input's minimum of 4, so no size in range
    // equals it.
    FGehaltenerGrad = -1;
    if (same.Contains(isSize)) {
        // A size beyond the input's range is shown held to it and written only when edited.
        const int32_t grad = std::clamp(Attributes.Size(), IIGrad->Min(), IIGrad->Max());
        // A size of 96 is shown as 72 and FGehaltenerGrad becomes 72. TakeResult finds the same 72
        // and leaves the 96 in the attributes.
        if (grad != Attributes.Size())
            FGehaltenerGrad = grad;
        IIGrad->SetValue(grad);
        // Looks for the true size, not the held one, so a 96 shown as 72 selects no entry.
        const QList<QListWidgetItem *> found
            = LBGrad->findItems(QString::number(Attributes.Size()), Qt::MatchExactly);
        SetzeEintrag(LBGrad, found.isEmpty() ? nullptr : found.first());
    } else {
        IIGrad->SetText(QString());
        SetzeEintrag(LBGrad, nullptr);
    }
    // A blank field has no number to draw with, so the preview uses 10; TakeResult does not write
    // a size for a blank field.
    FPreviewSize = IIGrad->Text().trimmed().isEmpty() ? 10 : IIGrad->Value();

    // Both underline boxes ask isUnderline, so they turn grey together when the text is mixed.
    const auto zeige = [&](QCheckBox *Box, TConsistentAttribute2 Member, TREFontStyle Style) {
        Box->setCheckState(!same.Contains(Member)        ? Qt::PartiallyChecked
                           : FOldStyles.Contains(Style) ? Qt::Checked
                                                        : Qt::Unchecked);
    };
    zeige(CBUnderline, isUnderline, rfsUnderline);
    zeige(CBDotted, isUnderline, rfsDotted);
    zeige(CBStrikeOut, isStrikeOut, rfsStrikeOut);
    zeige(CBSuperScript, isSuperScript, rfsSuperScript);
    zeige(CBSubScript, isSubScript, rfsSubScript);
    // A grey box counts as off in the preview.
    for (QCheckBox *box : {CBUnderline, CBDotted, CBStrikeOut, CBSuperScript, CBSubScript})
        FPreviewStyles.Set(EffectStyle(box), box->checkState() == Qt::Checked);

    UpdateButtonAndFace();
    FLoading = false;
    PBVorschau->update();
}

TREFontStyle TDlgRichEditFont::EffectStyle(const QCheckBox *Box) const
{
    if (Box == CBUnderline)
        return rfsUnderline;
    if (Box == CBDotted)
        return rfsDotted;
    if (Box == CBStrikeOut)
        return rfsStrikeOut;
    if (Box == CBSuperScript)
        return rfsSuperScript;
    return rfsSubScript;
}

// Lists each style name of Face once and leaves no entry selected, so a caller that wants a
// selection makes it afterwards.
void TDlgRichEditFont::ListStyles(const QString &Face)
{
    struct TStil
    {
        QString Name;
        int Wert;
    };
    std::vector<TStil> stile;
    const QStringList names = QFontDatabase::styles(Face);
    for (const QString &name : names) {
        const bool known = std::any_of(stile.begin(), stile.end(),
                                       [&](const TStil &Stil) { return Stil.Name == name; });
        if (known)
            continue;
        // Oblique designs count as italic, as the system's enumeration reports them.
        const bool kursiv = QFontDatabase::font(Face, name, 12).style() != QFont::StyleNormal;
        // A slanted design of weight 700 gets 1 + 2 = 3. An upright one of weight 300 gets 0, the
        // same as a regular one of weight 400.
        const int wert = (kursiv ? 1 : 0)
            + (QFontDatabase::weight(Face, name) > 400 ? 2 : 0);
        stile.push_back({name, wert});
    }
    // Gives the order regular, italic, bold, bold italic. The stable sort keeps designs with equal
    // numbers in the font database's order, and StyleIndex returns the first of them.
    std::stable_sort(stile.begin(), stile.end(),
                     [](const TStil &A, const TStil &B) { return A.Wert < B.Wert; });
    // Clearing drops the current row, which would otherwise run LBSchnittClick on a list that is
    // still being rebuilt.
    const QSignalBlocker blocker(LBSchnitt);
    LBSchnitt->clear();
    for (const TStil &stil : stile) {
        auto *item = new QListWidgetItem(stil.Name, LBSchnitt);
        item->setData(RichFontStyleRole, stil.Wert);
    }
}

int32_t TDlgRichEditFont::StyleIndex(int Wert) const
{
    for (int i = 0; i < LBSchnitt->count(); ++i)
        if (LBSchnitt->item(i)->data(RichFontStyleRole).toInt() == Wert)
            return i;
    return -1;
}

// The upright design is selected first and stays selected when the family has no slanted one. For
// bold italic the search is for 2 and then for 3.
void TDlgRichEditFont::SelectStyle(bool Bold, bool Italic)
{
    const int basis = Bold ? 2 : 0;
    SetzeZeile(LBSchnitt, StyleIndex(basis));
    if (Italic) {
        const int32_t kursiv = StyleIndex(basis + 1);
        if (kursiv > 0)
            SetzeZeile(LBSchnitt, kursiv);
    }
}

// -1 for no selection is distinct from 0, which is a regular design.
int TDlgRichEditFont::StyleValue() const
{
    const QListWidgetItem *item = LBSchnitt->currentItem();
    return item ? item->data(RichFontStyleRole).toInt() : -1;
}

void TDlgRichEditFont::LBArtClick()
{
    QListWidgetItem *item = LBArt->currentItem();
    if (!item)
        return;
    // Read before ListStyles empties the list. This carries the style over to the new face: with
    // Bold selected, the next face opens in bold too if it offers it.
    const int wert = StyleValue();
    // In -1 all bits are set, so without the test for a negative value no selection would read as
    // bold italic.
    const bool bold = wert >= 0 && (wert & 2) != 0;
    const bool italic = wert >= 0 && (wert & 1) != 0;
    EdtArt->setText(item->text());
    ListStyles(item->text());
    SelectStyle(bold, italic);
    LBSchnittClick();
    UpdateButtonAndFace();
    PBVorschau->update();
}

// Typing has three outcomes: a complete name selects its entry, the beginning of a name scrolls to
// the first match, and anything else, including an empty field, removes the selection.
void TDlgRichEditFont::EdtArtChange()
{
    const QString text = EdtArt->text();
    const QList<QListWidgetItem *> exact = LBArt->findItems(text, Qt::MatchFixedString);
    if (!text.isEmpty() && !exact.isEmpty()) {
        SetzeEintrag(LBArt, exact.first());
    } else {
        // Empty text would count as the beginning of each name, so it is kept out of the search.
        const QList<QListWidgetItem *> start = text.isEmpty()
            ? QList<QListWidgetItem *>()
            : LBArt->findItems(text, Qt::MatchStartsWith);
        if (!start.isEmpty()) {
            // The name may still be unfinished, so the list only scrolls; the selected entry, the
            // button and the preview stay as they were.
            LBArt->scrollToItem(start.first(), QAbstractItemView::PositionAtTop);
            return;
        }
        SetzeEintrag(LBArt, nullptr);
    }
    UpdateButtonAndFace();
    PBVorschau->update();
}

// Taking over is allowed with an entry selected or with an empty field, which means no change of
// face. A name without an entry disables the button, and the preview keeps its previous face.
void TDlgRichEditFont::UpdateButtonAndFace()
{
    const QString face = EdtArt->text().trimmed();
    QListWidgetItem *item = LBArt->currentItem();
    const bool enabled = face.isEmpty() || item;
    BtnUebernehmen->setEnabled(enabled);
    if (!enabled)
        return;
    // For an empty field Times New Roman serves the preview alone; TakeResult then writes no name.
    if (item)
        FPreviewFace = item->text();
    else
        FPreviewFace = face.isEmpty() ? QStringLiteral("Times New Roman") : face;
}

void TDlgRichEditFont::LBSchnittClick()
{
    const QListWidgetItem *item = LBSchnitt->currentItem();
    // Without an entry the preview is drawn neither bold nor italic, and the emptied field tells
    // TakeResult to leave both alone.
    if (!item) {
        EdtSchnitt->clear();
        FPreviewStyles.Exclude(rfsBold);
        FPreviewStyles.Exclude(rfsItalic);
    } else {
        EdtSchnitt->setText(item->text());
        // 3 sets both styles, 2 only bold, 1 only italic and 0 neither.
        const int wert = item->data(RichFontStyleRole).toInt();
        FPreviewStyles.Set(rfsBold, (wert & 2) != 0);
        FPreviewStyles.Set(rfsItalic, (wert & 1) != 0);
    }
    PBVorschau->update();
}

// A chosen entry goes through the input's text and IIGradChange, the same way as a typed size.
void TDlgRichEditFont::LBGradClick()
{
    if (const QListWidgetItem *item = LBGrad->currentItem())
        IIGrad->SetText(item->text());
    IIGradChange();
}

void TDlgRichEditFont::IIGradChange()
{
    const QString text = IIGrad->Text().trimmed();
    // Only the whole number matches: a typed 1 selects nothing, although 10, 11 and 12 begin with
    // it.
    const QList<QListWidgetItem *> found
        = text.isEmpty() ? QList<QListWidgetItem *>() : LBGrad->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        SetzeEintrag(LBGrad, nullptr);
    } else {
        // Selected silently, as LBGradClick would otherwise write the text back into the input
        // while the user is typing in it.
        SetzeEintrag(LBGrad, found.first());
    }
    FPreviewSize = text.isEmpty() ? 10 : IIGrad->Value();
    PBVorschau->update();
}

void TDlgRichEditFont::EffectClicked(QCheckBox *Box)
{
    // Once clicked, a box is determined: its grey state does not come back.
    if (Box->checkState() == Qt::PartiallyChecked)
        Box->setCheckState(Qt::Checked);
    // A three-state box goes from off to grey to checked and back to off. With grey turned into
    // checked above, a click simply switches the effect on or off.
    const bool on = Box->checkState() == Qt::Checked;
    // The two kinds of underline exclude each other, as do superscript and subscript. Strike-out
    // has no counterpart and leaves this null.
    QCheckBox *gegenueber = nullptr;
    if (Box == CBUnderline)
        gegenueber = CBDotted;
    else if (Box == CBDotted)
        gegenueber = CBUnderline;
    else if (Box == CBSuperScript)
        gegenueber = CBSubScript;
    else if (Box == CBSubScript)
        gegenueber = CBSuperScript;
    // Switching on clears the counterpart even if it was grey, so TakeResult writes both.
    // Switching off leaves the counterpart as it is.
    if (on && gegenueber) {
        gegenueber->setCheckState(Qt::Unchecked);
        FPreviewStyles.Exclude(EffectStyle(gegenueber));
    }
    FPreviewStyles.Set(EffectStyle(Box), on);
    PBVorschau->update();
}

void TDlgRichEditFont::PaintPreview(QPainter &Painter)
{
    const QRect rect = PBVorschau->rect();
    Painter.fillRect(rect, Qt::white);
    Painter.setPen(Qt::black);
    // drawRect reaches one pixel past the given width and height; without the reduction the right
    // and bottom lines would fall outside the widget.
    Painter.drawRect(rect.adjusted(0, 0, -1, -1));

    QString text = FText;
    // With no text given, the preview shows the content of the face field above a sample line.
    if (text.isEmpty())
        text = EdtArt->text() + QLatin1Char('\n') + RichFontSample;
    // The pairs go first; replacing single carriage returns first would turn one line break into
    // two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    TMyRichEdit *edit = GetHiddenRichEdit();
    // Emptied and centred anew for each paint, because the editor keeps its content and the text
    // would otherwise pile up.
    edit->Clear();
    edit->Paragraph().SetAlignment(paaCenter);
    // The preview's values are set before the insertion below, which takes the editor's current
    // character format.
    TTextAttributes2 &standard = edit->DefAttributes();
    standard.SetName(FPreviewFace);
    standard.SetStyle(FPreviewStyles);
    standard.SetSize(FPreviewSize);
    QTextCursor cursor = edit->textCursor();
    cursor.insertText(text, edit->currentCharFormat());
    const QByteArray rtf = edit->FormatedText();
    DrawRichText(&Painter, rtf, rect.adjusted(3, 3, -3, -3), 0, 1);
}

// Starts from the styles passed in and collects in members those the user's view determines. If
// bold is mixed and the effects are all consistent, members holds the five effects but neither
// bold nor italic, and SetStyle is told so.
void TDlgRichEditFont::TakeResult(TTextAttributes2 &Attributes)
{
    FNewStyles = Attributes.Style();
    TREFontStyles members;
    // The face shown in the preview is the one written: a chosen entry, even while the text
    // holds only the beginning of another name typed after it.
    const QString face = EdtArt->text().trimmed();
    if (const QListWidgetItem *item = LBArt->currentItem(); item && !face.isEmpty())
        Attributes.SetName(item->text());
    else if (!face.isEmpty())
        Attributes.SetName(face);
    if (!EdtSchnitt->text().isEmpty()) {
        // The floor of 0 turns a missing selection into regular; the bits of -1 would read as bold
        // italic.
        const int wert = std::max(StyleValue(), 0);
        FNewStyles.Set(rfsBold, (wert & 2) != 0);
        FNewStyles.Set(rfsItalic, (wert & 1) != 0);
        members.Include(rfsBold);
        members.Include(rfsItalic);
    }
    if (!IIGrad->Text().trimmed().isEmpty() && IIGrad->Value() != FGehaltenerGrad)
        Attributes.SetSize(IIGrad->Value());
    for (QCheckBox *box : {CBUnderline, CBDotted, CBSuperScript, CBSubScript, CBStrikeOut}) {
        if (box->checkState() == Qt::PartiallyChecked)
            continue;
        FNewStyles.Set(EffectStyle(box), box->checkState() == Qt::Checked);
        members.Include(EffectStyle(box));
    }
    FStyleMembers = members;
    Attributes.SetStyle(FNewStyles, members);
}

// Created at the first call, which needs a running QApplication, and not deleted here. A plain
// static object would be destroyed at program end, possibly after the application object its
// widgets depend on.
TDlgRichEditFont &DlgRichEditFont()
{
    static TDlgRichEditFont *Dialog = new TDlgRichEditFont();
    return *Dialog;
}

} // namespace opv
