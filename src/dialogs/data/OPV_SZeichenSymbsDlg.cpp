/*
 * Lets the user pick a symbol font, a character in its grid and the sign that character stands
 * for, then lays twelve consecutive codes over the signs from there. The constructor loads the
 * caller's values into members, BaueGitter fills the grid from SymbolZeichen, and a click or a new
 * sign runs SymboleSchritt, which rewrites the code string. That string holds font codes;
 * SymbolGlyphe turns them into drawable text and family just before display. Execute hands the
 * members back after acceptance.
 */
#include "dialogs/data/OPV_SZeichenSymbsDlg.h"

#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "calendar/OPV_Sternzeichen.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "graphics/WingdingsZeichen.h"
#include "props/RahmenZeichenDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

constexpr int32_t Spalten = 10;
constexpr int32_t Zelle = 30;
// A sign's symbols are the one-byte codes of a symbol font.
constexpr char16_t ZeichenErster = 33;
constexpr char16_t ZeichenLetzter = 255;

bool IstWingdings(const QString &Family)
{
    return Family.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<char16_t> SymbolZeichen(const QString &Family)
{
    std::vector<char16_t> zeichen = FontZeichen(Family);
    std::erase_if(zeichen, [](char16_t code) {
        return code < ZeichenErster || code > ZeichenLetzter;
    });
    if (!zeichen.empty() || !IstWingdings(Family))
        return zeichen;
    // The codes whose stand-in the font they are drawn from has: others would show as boxes.
    QFont font(WingdingsErsatzSchrift());
    // Keeps Qt from merging in fallback fonts, so the support test below speaks for this face
    // alone.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont ersatz = QRawFont::fromFont(font);
    for (char16_t code = ZeichenErster; code <= ZeichenLetzter; ++code) {
        const QString text = SymbolGlyphe(Family, code).Text;
        if (!text.isEmpty() && ersatz.isValid() && ersatz.supportsCharacter(text.toUcs4().value(0)))
            zeichen.push_back(code);
    }
    return zeichen;
}

TSymbolText SymbolText(const QString &Family, const QString &Codes)
{
    TSymbolText text {Family, QString()};
    for (const QChar c : Codes) {
        const TSymbolGlyphe glyphe = SymbolGlyphe(Family, c.unicode());
        // One family serves the whole text, so the last code's family wins; with no codes the
        // requested one stays.
        text.Family = glyphe.Family;
        text.Text += glyphe.Text;
    }
    return text;
}

TDlgSZeichenSymbs::TDlgSZeichenSymbs(const QString &FontName,
                                     const QString &Symbole,
                                     int32_t Start,
                                     QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgSZeichenSymbs"));
    setWindowTitle(QStringLiteral("Symbole für Sternzeichen festlegen ..."));
    setProperty("HelpContext", 177);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);

    auto *schrift = new QHBoxLayout();
    schrift->addWidget(new QLabel(QStringLiteral("Symbolschrift:"), this));
    CBFontName = new QComboBox(this);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    schrift->addWidget(CBFontName, 1);
    haupt->addLayout(schrift);
    haupt->addWidget(new QLabel(
        QStringLiteral("Wählen Sie das erste Sternzeichen-Symbol im Zeichensatz aus:"), this));
    SGZeichen = new QTableWidget(this);
    SGZeichen->setObjectName(QStringLiteral("SGZeichen"));
    SGZeichen->setColumnCount(Spalten);
    SGZeichen->horizontalHeader()->hide();
    SGZeichen->verticalHeader()->hide();
    SGZeichen->horizontalHeader()->setDefaultSectionSize(Zelle);
    SGZeichen->verticalHeader()->setDefaultSectionSize(Zelle);
    SGZeichen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGZeichen->setSelectionMode(QAbstractItemView::SingleSelection);
    SGZeichen->setFixedWidth(Spalten * Zelle + 24);
    SGZeichen->setMinimumHeight(6 * Zelle + 4);
    haupt->addWidget(SGZeichen, 1);
    auto *zeichen = new QHBoxLayout();
    zeichen->addWidget(
        new QLabel(QStringLiteral("Ausgewähltes Symbol entspricht dem Sternzeichen:"), this));
    CBSternzeichen = new TDataComboBox(this);
    CBSternzeichen->setObjectName(QStringLiteral("CBSternzeichen"));
    TStrings namen;
    FuelleSternzeichen(namen);
    for (int32_t i = 0; i < namen.Count(); ++i)
        CBSternzeichen->Items().AddObject(namen.Strings(i),
                                          reinterpret_cast<void *>(intptr_t(i + 1)));
    zeichen->addWidget(CBSternzeichen, 1);
    haupt->addLayout(zeichen);
    PnPreview = new QLabel(this);
    PnPreview->setObjectName(QStringLiteral("PnPreview"));
    PnPreview->setAutoFillBackground(true);
    QPalette weiss = PnPreview->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    PnPreview->setPalette(weiss);
    PnPreview->setAlignment(Qt::AlignCenter);
    PnPreview->setMinimumHeight(44);
    PnPreview->setFrameShape(QFrame::StyledPanel);
    haupt->addWidget(PnPreview);
    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnOK = NeuerKnopf(this, QStringLiteral("BtnOK"), QStringLiteral("&Übernehmen"));
    BtnOK->setDefault(true);
    BtnCancel = NeuerKnopf(this, QStringLiteral("BtnCancel"), QStringLiteral("&Verwerfen"));
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("&Hilfe"));
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    knoepfe->addWidget(BtnHilfe);
    haupt->addLayout(knoepfe);

    // Loading raises no change events.
    FUpdate = true;
    FFontName = FontName;
    FSymbole = Symbole;
    FStart = std::clamp(Start, 1, 12);
    // Start is one-based, the string zero-based: Start 3 reads the chosen code at index 2. A
    // string too short for that leaves FZchnIdx at 0, meaning no symbol chosen.
    FZchnIdx = FStart <= FSymbole.size() ? FSymbole.at(FStart - 1).unicode() : 0;
    CBSternzeichen->SetItemIndex(FStart - 1);
    QStringList fonts = SymbolFonts();
    const auto gleich = [this](const QString &Name) {
        return Name.compare(FFontName, Qt::CaseInsensitive) == 0;
    };
    // A font the system lacks ("Wingdings" here) stays the settings' until another is chosen.
    if (!FFontName.isEmpty() && std::none_of(fonts.cbegin(), fonts.cend(), gleich))
        fonts.prepend(FFontName);
    CBFontName->addItems(fonts);
    CBFontName->setCurrentIndex(
        int(std::find_if(fonts.cbegin(), fonts.cend(), gleich) - fonts.cbegin()));
    BaueGitter();
    ZeigeVorschau();
    FUpdate = false;

    connect(CBFontName, &QComboBox::currentIndexChanged, this, [this] {
        if (FUpdate)
            return;
        // The code string stays as it was; the same codes are drawn in the new font, and the grid
        // marks the old code again if that font has it.
        FFontName = CBFontName->currentText();
        BaueGitter();
        ZeigeVorschau();
    });
    connect(SGZeichen, &QTableWidget::cellClicked, this,
            [this](int Zeile, int Spalte) { KlickZelle(Zeile, Spalte); });
    connect(CBSternzeichen, &QComboBox::currentIndexChanged, this, [this] {
        if (FUpdate)
            return;
        // No selection gives index -1, which the clamp turns into sign 1. The chosen symbol stays,
        // and the row of codes is laid out anew from the other sign.
        FStart = std::clamp(CBSternzeichen->ItemIndex() + 1, 1, 12);
        SymboleSchritt();
    });
    // 6 is the result Execute reads as acceptance; 7, like closing the window, leaves the caller's
    // values alone.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(6); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(7); });
}

TDlgSZeichenSymbs::~TDlgSZeichenSymbs() = default;

bool TDlgSZeichenSymbs::Execute(QString &FontName,
                                QString &Symbole,
                                int32_t &Start,
                                QWidget *Parent)
{
    TDlgSZeichenSymbs dialog(FontName, Symbole, Start, Parent);
    if (ZeigeDatenDialog(dialog) != 6)
        return false;
    FontName = dialog.FFontName;
    Symbole = dialog.FSymbole;
    Start = dialog.FStart;
    return true;
}

void TDlgSZeichenSymbs::BaueGitter()
{
    FZeichen = SymbolZeichen(FFontName);
    // Saves the flag instead of clearing it at the end: the constructor calls this with FUpdate
    // already set and needs it to stay set.
    const bool alt = FUpdate;
    FUpdate = true;
    SGZeichen->clear();
    // Rounds up to whole rows: 95 codes give (95 + 9) / 10 = 10 rows, the last half filled.
    SGZeichen->setRowCount(int((FZeichen.size() + Spalten - 1) / Spalten));
    int32_t gewaehlt = -1;
    for (size_t i = 0; i < FZeichen.size(); ++i) {
        const TSymbolGlyphe glyphe = SymbolGlyphe(FFontName, FZeichen[i]);
        auto *item = new QTableWidgetItem(glyphe.Text);
        QFont font(glyphe.Family);
        font.setPixelSize(18);
        item->setFont(font);
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::UserRole, int(FZeichen[i]));
        SGZeichen->setItem(int(i) / Spalten, int(i) % Spalten, item);
        if (FZeichen[i] == FZchnIdx)
            gewaehlt = int32_t(i);
    }
    if (gewaehlt >= 0) {
        SGZeichen->setCurrentCell(gewaehlt / Spalten, gewaehlt % Spalten);
        SGZeichen->scrollToItem(SGZeichen->currentItem());
    } else {
        // The chosen code is missing from this font; FZchnIdx keeps it all the same, so switching
        // back marks it again.
        SGZeichen->clearSelection();
    }
    FUpdate = alt;
}

void TDlgSZeichenSymbs::KlickZelle(int32_t Zeile, int32_t Spalte)
{
    const int64_t index = int64_t(Zeile) * Spalten + Spalte;
    // Row 2, column 3 is index 23. The column needs its own bound, as row 0, column 10 would
    // otherwise pass for row 1, column 0; the last row may have cells without a code.
    if (Zeile < 0 || Spalte < 0 || Spalte >= Spalten || index >= int64_t(FZeichen.size()))
        return;
    FZchnIdx = FZeichen[size_t(index)];
    SGZeichen->setCurrentCell(Zeile, Spalte);
    SymboleSchritt();
}

void TDlgSZeichenSymbs::SymboleSchritt()
{
    // Without a chosen symbol the stored string stays as loaded, even when the sign changes.
    if (FZchnIdx <= 0)
        return;
    QString symbole(12, QChar(u' '));
    // Wraps at the twelfth sign: with FStart 11 and code 94, indexes 10 and 11 get 94 and 95, then
    // 0 to 9 get 96 to 105. FSymbole[FStart - 1] is thus the chosen code, as the constructor
    // expects on the next opening.
    for (int32_t i = 0; i < 12; ++i)
        symbole[(FStart - 1 + i) % 12] = QChar(char16_t(FZchnIdx + i));
    FSymbole = symbole;
    ZeigeVorschau();
}

void TDlgSZeichenSymbs::ZeigeVorschau()
{
    const TSymbolText text = SymbolText(FFontName, FSymbole);
    QFont font(text.Family);
    font.setPixelSize(26);
    PnPreview->setFont(font);
    PnPreview->setText(text.Text);
}

} // namespace opv
