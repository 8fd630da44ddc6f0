#include "props/RahmenZeichenDlg.h"

#include "base/ProgIdentity.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/Preview.h"
#include "props/DlgBausteine.h"
#include "props/FrameEingaben.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollArea>
#include <QString>

#include <algorithm>
#include <memory>

namespace opv {

namespace {

constexpr int32_t HilfeZeichen = 176;
constexpr int32_t GitterZeilenSichtbar = 6;
constexpr int32_t GitterPixel = 22;
constexpr int32_t VorschauAnzahl = 8;

// A family name without the foundry Qt adds in brackets when several foundries offer it.
QString OhneHersteller(const QString &Family)
{
    const qsizetype klammer = Family.indexOf(QStringLiteral(" ["));
    return (klammer < 0 ? Family : Family.left(klammer)).trimmed();
}

// The face the family names itself, or an invalid font when the family is not installed: Qt
// would otherwise hand out a fallback face whose characters are not the family's.
QRawFont EigeneSchrift(const QString &Family)
{
    if (Family.trimmed().isEmpty())
        return {};
    QFont font(Family);
    font.setPixelSize(GitterPixel);
    font.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()
        || OhneHersteller(raw.familyName()).compare(OhneHersteller(Family), Qt::CaseInsensitive)
            != 0)
        return {};
    return raw;
}

} // namespace

std::vector<char16_t> FontZeichen(const QString &Family)
{
    std::vector<char16_t> zeichen;
    const QRawFont raw = EigeneSchrift(Family);
    if (!raw.isValid())
        return zeichen;
    QString codes;
    for (char16_t c = ZeichenErster; c <= ZeichenLetzter; ++c)
        codes += QChar(c);
    const QList<quint32> glyphen = raw.glyphIndexesForString(codes);
    const QList<QPointF> breiten = raw.advancesForGlyphIndexes(glyphen);
    // Qt answers a no-break space the face does not map with the face's space; that glyph is
    // Qt's stand-in, not the face's own character.
    const QList<quint32> leer = raw.glyphIndexesForString(QStringLiteral(" "));
    const quint32 leerzeichen = leer.isEmpty() ? 0 : leer.front();
    for (qsizetype i = 0; i < codes.size() && i < glyphen.size() && i < breiten.size(); ++i) {
        // Glyph 0 is the face's "missing" box: the code is not mapped.
        if (glyphen.at(i) == 0 || !(breiten.at(i).x() > 0))
            continue;
        if (codes.at(i) == QChar::Nbsp && glyphen.at(i) == leerzeichen)
            continue;
        zeichen.push_back(codes.at(i).unicode());
    }
    return zeichen;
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
        font.setStyleStrategy(QFont::NoFontMerging);
        painter.setFont(font);
        const int32_t gewaehlt = FDialog.SelectedCell();
        const int32_t n = int32_t(FDialog.FZeichenListe.size());
        const int32_t zeilen = std::max(1, (n + ZeichenSpalten - 1) / ZeichenSpalten);
        // Only the rows the scroll box shows.
        const int32_t erste = std::max(0, bereich.top() / ZeichenZelle);
        const int32_t letzte = std::min(zeilen - 1, bereich.bottom() / ZeichenZelle);
        for (int32_t zelle = erste * ZeichenSpalten; zelle < (letzte + 1) * ZeichenSpalten;
             ++zelle) {
            const QRect r((zelle % ZeichenSpalten) * ZeichenZelle,
                          (zelle / ZeichenSpalten) * ZeichenZelle, ZeichenZelle, ZeichenZelle);
            if (zelle == gewaehlt)
                painter.fillRect(r, palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(r);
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
        if (p.x() < 0 || p.y() < 0)
            return;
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

void TDlgRahmenZeichen::done(int Result)
{
    if (DialogMayClose(*this, Result))
        QDialog::done(Result);
}

bool TDlgRahmenZeichen::Execute(TRSFontChar &Zeichen, QWidget *Parent)
{
    auto dialog = std::make_unique<TDlgRahmenZeichen>(Zeichen, Parent);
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
    const int64_t zelle = int64_t(Row) * ZeichenSpalten + Col;
    if (zelle >= int64_t(FZeichenListe.size()))
        return;
    FZeichen = FZeichenListe[size_t(zelle)];
    PBZeichen->update();
    PBVorschau->update();
}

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
    CBFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Changed = TDlgColors::Execute(Color, false);
    };

    PBVorschau = new TVorschau(*this, this);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, 72, ZeichenSpalten * ZeichenZelle + 20, 60);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SCZeichen"));
    scroll->setGeometry(8, 140, ZeichenSpalten * ZeichenZelle + 20,
                        GitterZeilenSichtbar * ZeichenZelle + 4);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *gitter = new TGitter(*this, scroll);
    gitter->setObjectName(QStringLiteral("PBZeichen"));
    scroll->setWidget(gitter);
    PBZeichen = gitter;

    const int32_t unten = 140 + GitterZeilenSichtbar * ZeichenZelle + 4 + 10;
    const TDialogButtons knoepfe = DialogButtons(this, unten, {8, 124, 258}, HilfeZeichen);
    BtnUebernehmen = knoepfe.Uebernehmen;
    BtnVerwerfen = knoepfe.Verwerfen;
    BtnHilfe = knoepfe.Hilfe;
    NIGroesse->SetCancelButton(BtnVerwerfen);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    setFixedSize(ZeichenSpalten * ZeichenZelle + 36, unten + 28 + 8);

    connect(CBFontName, &QComboBox::currentIndexChanged, this, [this](int Index) {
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
    CBFontName->setCurrentIndex(int(std::find_if(namen.cbegin(), namen.cend(),
                                                 [this](const QString &Name) {
                                                     return Name.compare(FName, Qt::CaseInsensitive)
                                                         == 0;
                                                 })
                                    - namen.cbegin()));
    if (CBFontName->currentIndex() >= 0)
        FName = CBFontName->currentText();
    FWerte.Zeige(*NIGroesse, FGroesse);
    CBFarbe->SetInnerColor(FFarbe);
    FSetting = false;
    BuildGrid();
    FontChanged();
}

void TDlgRahmenZeichen::FontChanged()
{
    FFont = QFont(FName);
    FFont.setStyleStrategy(QFont::NoFontMerging);
    if (FGroesse > 0)
        FFont.setPointSize(FGroesse);
    QPalette palette = PBVorschau->palette();
    palette.setColor(QPalette::WindowText, ColorOfTColor(FFarbe));
    PBVorschau->setPalette(palette);
    SetFontPreviewBackground(*PBVorschau);
    PBVorschau->update();
    if (!FSetting && FZeichenListeFamilie != FName)
        BuildGrid();
}

void TDlgRahmenZeichen::BuildGrid()
{
    FZeichenListe = FontZeichen(FName);
    FZeichenListeFamilie = FName;
    static_cast<TGitter *>(PBZeichen)->Anpassen();
    const int32_t zelle = SelectedCell();
    if (zelle >= 0)
        if (auto *scroll = findChild<QScrollArea *>(QStringLiteral("SCZeichen")))
            scroll->ensureVisible(0, (zelle / ZeichenSpalten) * ZeichenZelle + ZeichenZelle / 2, 0,
                                  ZeichenZelle);
}

} // namespace opv
