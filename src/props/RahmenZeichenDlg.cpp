/*
 * Lets the user choose a font, size, colour and character for a symbol frame and hands the choice
 * back as one record. The constructor copies the record into members, builds the controls and
 * loads them. From then on a handler writes its member first and then calls FontChanged, which
 * refreshes the preview and rebuilds the character grid when the family differs. The two nested
 * widgets keep only a reference to the dialog and paint straight from its members. Execute writes
 * to the caller's record only after RunDialog has returned true.
 */
#include "props/RahmenZeichenDlg.h"

#include "base/ProgIdentity.h"
#include "base/SymbolZeichen.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/Preview.h"
#include "props/DlgBausteine.h"
#include "props/FrameEingaben.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QString>

#include <algorithm>
#include <memory>

namespace opv {

namespace {

constexpr int32_t HilfeZeichen = 176;
// Six rows of 34 pixels make 204, the height of the scroll box before its 4 extra pixels.
constexpr int32_t GitterZeilenSichtbar = 6;
constexpr int32_t GitterPixel = 22;
constexpr int32_t VorschauAnzahl = 8;

} // namespace

std::vector<char16_t> FontZeichen(const QString &Family)
{
    return FamilienZeichen(Family, true);
}

// --- the preview and the grid ---

class TDlgRahmenZeichen::TVorschau : public QWidget
{
public:
    TVorschau(TDlgRahmenZeichen &Dialog, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
    {
    }

protected:
    // Size 0 or character code 0 leaves only the background. Otherwise the character is drawn
    // eight times in a row, in the font FontChanged prepared.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        if (FDialog.FGroesse <= 0 || FDialog.FZeichen == 0)
            return;
        painter.setFont(FDialog.FFont);
        painter.setPen(ColorOfTColor(FDialog.FFarbe));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                         QString(VorschauAnzahl, QChar(FDialog.FZeichen)));
    }

private:
    TDlgRahmenZeichen &FDialog;
};

// One widget draws all cells and passes a click on as row and column. Its size depends on
// FZeichenListe, so Anpassen must run after each change of that list.
class TDlgRahmenZeichen::TGitter : public QWidget
{
public:
    TGitter(TDlgRahmenZeichen &Dialog, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
    {
    }

    void Anpassen()
    {
        const int32_t n = int32_t(FDialog.FZeichenListe.size());
        // An empty font still shows its one empty row.
        const int32_t zeilen = std::max(1, (n + ZeichenSpalten - 1) / ZeichenSpalten);
        // The extra pixel holds the closing lines at the right and bottom, because drawRect
        // reaches one pixel past the cell: ten columns of 34 make a width of 341.
        setFixedSize(ZeichenSpalten * ZeichenZelle + 1, zeilen * ZeichenZelle + 1);
        update();
    }

protected:
    void paintEvent(QPaintEvent *Event) override
    {
        QPainter painter(this);
        const QRect bereich = Event->rect();
        painter.fillRect(bereich, Qt::white);
        QFont font(FDialog.FName);
        font.setPixelSize(GitterPixel);
        // Without merging, a character the font lacks is not borrowed from another font, so a cell
        // shows what this family itself can draw.
        font.setStyleStrategy(QFont::NoFontMerging);
        painter.setFont(font);
        const int32_t gewaehlt = FDialog.SelectedCell();
        const int32_t n = int32_t(FDialog.FZeichenListe.size());
        const int32_t zeilen = std::max(1, (n + ZeichenSpalten - 1) / ZeichenSpalten);
        // Only the rows the scroll box shows.
        const int32_t erste = std::max(0, bereich.top() / ZeichenZelle);
        // Rows only partly exposed count too: pixels 100 to 180 touch rows 2 to 5.
        const int32_t letzte = std::min(zeilen - 1, bereich.bottom() / ZeichenZelle);
        for (int32_t zelle = erste * ZeichenSpalten; zelle < (letzte + 1) * ZeichenSpalten;
             ++zelle) {
            const QRect r((zelle % ZeichenSpalten) * ZeichenZelle,
                          (zelle / ZeichenSpalten) * ZeichenZelle, ZeichenZelle, ZeichenZelle);
            if (zelle == gewaehlt)
                painter.fillRect(r, palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(r);
            // Cells after the last character get a frame but have no list entry, so this test must
            // stay ahead of the access below.
            if (zelle >= n)
                continue;
            painter.setPen(zelle == gewaehlt ? palette().color(QPalette::HighlightedText)
                                             : QColor(Qt::black));
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                             QString(QChar(FDialog.FZeichenListe[size_t(zelle)])));
        }
    }

    void mousePressEvent(QMouseEvent *Event) override
    {
        if (Event->button() != Qt::LeftButton)
            return;
        const QPoint p = Event->position().toPoint();
        // Integer division rounds towards zero, so -5 / 34 would pass as row or column 0. Negative
        // positions are therefore turned away first.
        if (p.x() < 0 || p.y() < 0)
            return;
        // The spare pixel at the right edge gives column 340 / 34 = 10, which ClickCell refuses.
        FDialog.ClickCell(p.y() / ZeichenZelle, p.x() / ZeichenZelle);
    }

private:
    TDlgRahmenZeichen &FDialog;
};

// --- the dialog ---

std::function<void(TDlgRahmenZeichen *)> TDlgRahmenZeichen::OnShowHook;

TDlgRahmenZeichen::TDlgRahmenZeichen(const TRSFontChar &Zeichen, QWidget *Parent)
    : QDialog(Parent)
    , FName(Zeichen.rsfName)
    , FGroesse(Zeichen.rsfSize)
    , FFarbe(Zeichen.rsfColor)
    , FZeichen(Zeichen.rsfChar)
{
    setObjectName(QStringLiteral("DlgRahmenZeichen"));
    setWindowTitle(QStringLiteral("Rahmen-Zeichen festlegen ..."));
    setProperty("HelpContext", HilfeZeichen);
    BuildControls();
    LoadControls();
}

TDlgRahmenZeichen::~TDlgRahmenZeichen() = default;

// Accepting and rejecting a QDialog both end in done, so the check here covers both.
void TDlgRahmenZeichen::done(int Result)
{
    if (DialogMayClose(*this, Result))
        QDialog::done(Result);
}

bool TDlgRahmenZeichen::Execute(TRSFontChar &Zeichen, QWidget *Parent)
{
    auto dialog = std::make_unique<TDlgRahmenZeichen>(Zeichen, Parent);
    // On false the caller's record stays untouched.
    if (!RunDialog(*dialog, OnShowHook))
        return false;
    Zeichen = dialog->Result();
    return true;
}

TRSFontChar TDlgRahmenZeichen::Result() const
{
    TRSFontChar ergebnis;
    ergebnis.rsfName = FName;
    ergebnis.rsfSize = FGroesse;
    ergebnis.rsfColor = FFarbe;
    ergebnis.rsfChar = FZeichen;
    return ergebnis;
}

void TDlgRahmenZeichen::ClickCell(int32_t Row, int32_t Col)
{
    if (Row < 0 || Col < 0 || Col >= ZeichenSpalten)
        return;
    // Computed in 64 bits, so a large row number cannot overflow before the comparison with the
    // list's size. Row 2, column 3 is cell 23.
    const int64_t zelle = int64_t(Row) * ZeichenSpalten + Col;
    if (zelle >= int64_t(FZeichenListe.size()))
        return;
    FZeichen = FZeichenListe[size_t(zelle)];
    PBZeichen->update();
    PBVorschau->update();
}

// Searches for the character instead of remembering a position, so the selection survives a change
// of font when the new list holds the same character in another cell.
int32_t TDlgRahmenZeichen::SelectedCell() const
{
    const auto it = std::find(FZeichenListe.begin(), FZeichenListe.end(), FZeichen);
    return it == FZeichenListe.end() ? -1 : int32_t(it - FZeichenListe.begin());
}

void TDlgRahmenZeichen::BuildControls()
{
    const auto label = [this](const QString &Text, const QRect &Rect) {
        return DialogLabel(this, Text, Rect);
    };
    label(QStringLiteral("Schriftart:"), QRect(8, 8, 80, 24));
    CBFontName = new QComboBox(this);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    CBFontName->setGeometry(90, 8, 268, 26);

    label(QStringLiteral("Größe:"), QRect(8, 40, 80, 24));
    NIGroesse = new TIntInput(this);
    NIGroesse->setObjectName(QStringLiteral("NIGroesse"));
    NIGroesse->SetMin(0);
    NIGroesse->SetMax(100);
    NIGroesse->SetIncrement(1);
    NIGroesse->setGeometry(90, 40, 70, 24);

    label(QStringLiteral("Farbe:"), QRect(180, 40, 50, 24));
    CBFarbe = new TOrvColorBox(this);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->setGeometry(232, 40, 126, 24);
    // This handler leaves FFarbe alone; the member is set in OnChanged below.
    CBFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Changed = TDlgColors::Execute(Color, false);
    };

    PBVorschau = new TVorschau(*this, this);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, 72, ZeichenSpalten * ZeichenZelle + 20, 60);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SCZeichen"));
    // The 20 pixels beyond the ten columns leave room for the vertical scroll bar, which is always
    // shown.
    scroll->setGeometry(8, 140, ZeichenSpalten * ZeichenZelle + 20,
                        GitterZeilenSichtbar * ZeichenZelle + 4);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *gitter = new TGitter(*this, scroll);
    gitter->setObjectName(QStringLiteral("PBZeichen"));
    // The scroll area takes ownership of the grid. PBZeichen only points to it, and BuildGrid
    // casts it back to TGitter.
    scroll->setWidget(gitter);
    PBZeichen = gitter;

    // Top edge of the buttons, below the scroll box: 140 + 204 + 4 + 10 = 358.
    const int32_t unten = 140 + GitterZeilenSichtbar * ZeichenZelle + 4 + 10;
    const TDialogButtons knoepfe = DialogButtons(this, unten, {8, 124, 258}, HilfeZeichen);
    BtnUebernehmen = knoepfe.Uebernehmen;
    BtnVerwerfen = knoepfe.Verwerfen;
    BtnHilfe = knoepfe.Hilfe;
    NIGroesse->SetCancelButton(BtnVerwerfen);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    setFixedSize(ZeichenSpalten * ZeichenZelle + 36, unten + 28 + 8);

    connect(CBFontName, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // FSetting is on while LoadControls fills the box, and index -1 means no entry; neither is
        // a choice by the user.
        if (FSetting || Index < 0)
            return;
        FName = CBFontName->itemText(Index);
        FontChanged();
    });
    NIGroesse->OnChangeValue = [this](QObject *) {
        if (FSetting || !FWerte.Neu(*NIGroesse))
            return;
        FGroesse = NIGroesse->Value();
        FontChanged();
    };
    CBFarbe->OnChanged = [this](QObject *) {
        if (FSetting)
            return;
        FFarbe = CBFarbe->InnerColor();
        FontChanged();
    };
}

void TDlgRahmenZeichen::LoadControls()
{
    FSetting = true;
    QStringList namen = SymbolFonts();
    const bool bekannt = std::any_of(namen.cbegin(), namen.cend(), [this](const QString &Name) {
        return Name.compare(FName, Qt::CaseInsensitive) == 0;
    });
    // A font the list does not hold stays the record's until another is chosen.
    if (!bekannt && !FName.isEmpty())
        namen.prepend(FName);
    CBFontName->clear();
    CBFontName->addItems(namen);
    // An empty name that matches no entry gives an index past the end, which leaves the box
    // without a selection.
    CBFontName->setCurrentIndex(int(std::find_if(namen.cbegin(), namen.cend(),
                                                 [this](const QString &Name) {
                                                     return Name.compare(FName, Qt::CaseInsensitive)
                                                         == 0;
                                                 })
                                    - namen.cbegin()));
    // Takes over the list's spelling, since the match ignored case while the later comparison with
    // FZeichenListeFamilie is exact.
    if (CBFontName->currentIndex() >= 0)
        FName = CBFontName->currentText();
    FWerte.Zeige(*NIGroesse, FGroesse);
    CBFarbe->SetInnerColor(FFarbe);
    FSetting = false;
    // Runs before FontChanged, which then finds the list already made for FName and does not build
    // it a second time.
    BuildGrid();
    FontChanged();
}

void TDlgRahmenZeichen::FontChanged()
{
    FFont = QFont(FName);
    FFont.setStyleStrategy(QFont::NoFontMerging);
    // QFont accepts only point sizes above zero; at 0 the preview draws no text anyway.
    if (FGroesse > 0)
        FFont.setPointSize(FGroesse);
    QPalette palette = PBVorschau->palette();
    palette.setColor(QPalette::WindowText, ColorOfTColor(FFarbe));
    PBVorschau->setPalette(palette);
    SetFontPreviewBackground(*PBVorschau);
    PBVorschau->update();
    // Size and colour do not affect the grid, so it keeps its cells and scroll position unless the
    // family changed.
    if (!FSetting && FZeichenListeFamilie != FName)
        BuildGrid();
}

// The list must be in place before the grid is resized, and the grid resized before it is
// scrolled. FZeichen is kept even if the new font lacks it; then no cell is highlighted until one
// is clicked.
void TDlgRahmenZeichen::BuildGrid()
{
    FZeichenListe = FontZeichen(FName);
    FZeichenListeFamilie = FName;
    static_cast<TGitter *>(PBZeichen)->Anpassen();
    ZeigeGewaehlte();
}

void TDlgRahmenZeichen::ZeigeGewaehlte()
{
    const int32_t zelle = SelectedCell();
    // Aims at the middle of the row with a margin of one cell: cell 57 lies in row 5, so y is 5 *
    // 34 + 17 = 187 and pixels 153 to 221 come into view.
    if (zelle >= 0)
        if (auto *scroll = findChild<QScrollArea *>(QStringLiteral("SCZeichen")))
            scroll->ensureVisible(0, (zelle / ZeichenSpalten) * ZeichenZelle + ZeichenZelle / 2, 0,
                                  ZeichenZelle);
}

void TDlgRahmenZeichen::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A symbol far down a full grid is in view when the dialog opens.
    ZeigeGewaehlte();
}

} // namespace opv
