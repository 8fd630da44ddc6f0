/*
 * Lets the user edit a field's frame on four tabs, one for each kind: lines, picture, symbols and
 * patterns. SetInfos binds a field and fills the pages; after that the controls write straight
 * into the field or its current record and call Changed, which reports to the owner. Turning to
 * another tab sets the kind itself. FUpdating is true while controls are filled, so that showing a
 * value is not taken for an edit. Lines and patterns are lists with one current row, served by
 * shared templates. Lengths are stored in tenths of a millimetre and shown in millimetres.
 */
#include "props/Frame_ObjRahmen.h"

#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/GPMusterBox.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "controls/VisualStyles.h"
#include "fields/OrvCanvas.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiBlendFills.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "props/FarbenMusterDlg.h"
#include "props/FrameHelpers.h"
#include "props/Frame_InnerFuellung.h"
#include "props/RahmenGrid.h"
#include "props/RahmenMusterDlg.h"
#include "props/RahmenZeichenDlg.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <functional>

namespace opv {

// Own names: the unity build puts this file beside other frames.
namespace objrahmen {

// The pages in the order of the kinds they set, with their help contexts.
constexpr std::array<int32_t, 4> SeitenTypen {rtLinien, rtBild, rtSymbol, rtMuster};
// Both arrays are indexed by tab, so they must keep the order in which the constructor adds the
// sheets: tab 2 stands for rtSymbol and help context 171.
constexpr std::array<int32_t, 4> SeitenHilfe {86, 106, 171, 180};

// The corner list in the order the user sees it.
constexpr std::array<int32_t, 17> EckenFolge {
    rltEckig,        rltSchraeg,      rltRund,          rltKonkavEcke1,   rltKonkavEcke3,
    rltKonkavEcke2,  rltKonkavRund1,  rltKonkavRund4,   rltKonkavRund2,   rltKonkavRund3,
    rltKonkavRund5,  rltKonkavRund6,  rltKonvexQuadrat, rltKonkavKreis90, rltKonvexKreis1,
    rltKonvexKreis2, rltKonvexKreis90};

// Row height of both grids in pixels. The height of the grids and the place of the buttons and
// input panels below them are computed from it, so a change here moves those too.
constexpr int32_t GridZeile = 24;
// A metafile larger than this is no symbol.
constexpr qint64 MaxSymbolBytes = qint64(64) * 1024 * 1024;

// The combo box lists keep one pointer per entry, and the number is packed into it by value. The
// result is no address and must not be dereferenced.
void *AlsDaten(int32_t Wert)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(Wert));
}

// The button is a child of Parent and is deleted with it, so the pointers the frame keeps need no
// clean-up. The same holds for the helpers that follow.
QPushButton *Knopf(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Rect)
{
    auto *button = new QPushButton(Caption, Parent);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(Rect);
    return button;
}

QRadioButton *Radio(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Rect)
{
    auto *button = new QRadioButton(Caption, Parent);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(Rect);
    return button;
}

TMyTabSheet *Seite(TMyPageControl *Pages, const char *Name, const QString &Caption)
{
    auto *sheet = new TMyTabSheet(Pages);
    sheet->setObjectName(QLatin1String(Name));
    Pages->AddSheet(sheet, Caption);
    return sheet;
}

TOrvPanel *Panel(QWidget *Parent, const char *Name, const QRect &Rect)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->setGeometry(Rect);
    return panel;
}

// The colour cell of a grid: a five-pixel line across the cell inset by 2, on grey for light
// colours and on white otherwise, with the opacity over it while not opaque.
void ZeichneFarbLinie(QPainter &Painter, const QRect &Rect, TColor Farbe, uint8_t Alpha)
{
    const QRect innen = Rect.adjusted(2, 2, -2, -2);
    // The whole cell is filled before the line is drawn, because a translucent line is blended
    // with what lies under it.
    Painter.fillRect(Rect, ColorBrightness(Farbe) >= 224 ? QColor(Qt::gray) : QColor(Qt::white));
    QColor farbe = SysColor(Farbe);
    farbe.setAlpha(Alpha);
    // In a cell 24 pixels high the inner part is 20 high: the middle lies at offset 10 and the
    // line covers the offsets 8 to 12.
    const int32_t mitte = innen.top() + innen.height() / 2;
    Painter.fillRect(QRect(innen.left(), mitte - 2, innen.width(), 5), farbe);
    if (Alpha < 255) {
        // The integer division rounds down, so an alpha of 128 reads 50% and 254 still reads 99%;
        // 100% would need full opacity, which shows no text.
        Painter.setPen(Qt::black);
        Painter.drawText(innen, Qt::AlignCenter,
                         QStringLiteral("%1%").arg(int32_t(Alpha) * 100 / 255));
    }
}

// Takes tenths of a millimetre as the records store them and writes a decimal comma: 25 becomes
// "2,5 mm".
QString MmText(int32_t Zehntel)
{
    return QString::asprintf("%.1f mm", double(Zehntel) / 10)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// The run of colours a pattern line shows: oscillating runs go back without repeating the ends.
TColors FarbLauf(const TRMusterInfo &Info)
{
    // Three colours 1, 2, 3 that oscillate give the run 1, 2, 3, 2, which can be repeated without
    // showing 1 or 3 twice in a row. With two colours or fewer the loop does not start and the
    // list stays as it is.
    TColors lauf = Info.rmiColors;
    if (Info.rmiOszilated)
        for (qsizetype i = Info.rmiColors.size() - 2; i > 0; --i)
            lauf.append(Info.rmiColors[i]);
    return lauf;
}

// The metafile bytes of a file, empty when it is none the picture players know.
QByteArray LeseSymbolDatei(const QString &Datei)
{
    // The size is checked before the file is opened, so a file over the limit is not read into
    // memory. A folder or a missing path fails isFile.
    const QFileInfo info(Datei);
    if (!info.isFile() || info.size() <= 0 || info.size() > MaxSymbolBytes)
        return {};
    QFile file(Datei);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The picture is decoded as a test and then dropped; what goes on to the field is the file's
    // raw content. GrafikWaehlen takes an empty result as the sign to show its error message.
    std::unique_ptr<TGPMetafile> meta = StreamToGPMetafile(new TMemoryStream(bytes), soOwned);
    if (!meta || meta->GetLastStatus() != Ok)
        return {};
    return bytes;
}

void ZeichneGrafik(QPainter &Painter, const QRect &Rect, const QByteArray &Bytes)
{
    Painter.fillRect(Rect, Qt::white);
    Painter.setPen(Qt::gray);
    Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    // Without bytes the box stays white with its grey border, which is how a side without a
    // picture looks.
    if (Bytes.isEmpty())
        return;
    const TRSMetaInfo info(Bytes, 100, 100);
    TGPImage *bild = info.Image();
    if (!bild)
        return;
    TMyGraphics graphics(&Painter, false, true);
    // Inset by one pixel on each side so that the border stays visible: a box of 40 by 40 leaves
    // 38 by 38 for the picture.
    graphics.DrawImage(bild, Rect.left() + 1, Rect.top() + 1, Rect.width() - 2, Rect.height() - 2);
}

// A box that paints itself through a function.
class TMalFlaeche : public QWidget
{
public:
    TMalFlaeche(QWidget *Parent, std::function<void(QPainter &, const QRect &)> Maler)
        : QWidget(Parent)
        , FMaler(std::move(Maler))
    {
    }

protected:
    // The function reads the frame's bytes at the moment of painting. Whoever changes FGrafikH or
    // FGrafikV therefore has to call update() on the box, or the old picture stays on the screen.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FMaler(painter, rect());
    }

private:
    std::function<void(QPainter &, const QRect &)> FMaler;
};

// The line and the pattern grid keep their records alike: one list, one current row,
// at least one record left. These serve both, so the two pages cannot drift apart.

template <typename Infos>
auto *CurrentRecord(Infos &Liste, int32_t Index)
{
    using Info = typename Infos::value_type;
    // An index outside the list gives null, and so does -1, by which the frame marks that no row
    // is current. The pointer leads into the list's own storage and can dangle once a record is
    // added or removed, so it should be fetched anew and not kept.
    return Index >= 0 && Index < int32_t(Liste.size()) ? &Liste[size_t(Index)]
                                                       : static_cast<Info *>(nullptr);
}

// The new record already stands at the end; returns the row it ends up in.
template <typename Infos>
int32_t PlaceNewRecord(Infos &Liste, int32_t Index, bool Einfuegen)
{
    if (!Einfuegen)
        return int32_t(Liste.size()) - 1;
    // Turns the tail of the list by one place. With the records A, B, C and the new N at the end,
    // Index 1 gives A, N, B, C: the new record stands before the one that was current, and the
    // rest keeps its order. Index must be a valid row, which the callers check before they add the
    // record.
    std::rotate(Liste.begin() + Index, Liste.end() - 1, Liste.end());
    return Index;
}

// Returns the row that is current afterwards.
template <typename Infos>
int32_t RemoveRecord(Infos &Liste, int32_t Index)
{
    // The record after the removed one becomes current. If the last was removed, the row before it
    // does: removing row 2 of three leaves two records, and min(2, 1) makes row 1 current. Index
    // must be valid.
    Liste.erase(Liste.begin() + Index);
    return std::min(Index, int32_t(Liste.size()) - 1);
}

// False where nothing was moved.
template <typename Infos>
bool MoveRecord(Infos &Liste, int32_t Von, int32_t Nach)
{
    const int32_t anzahl = int32_t(Liste.size());
    // A row dropped where it was picked up also counts as not moved, so the callers then report no
    // change.
    if (Von < 0 || Von >= anzahl || Nach < 0 || Nach >= anzahl || Von == Nach)
        return false;
    // The record is copied before the erase destroys it. Nach is the row it has afterwards: moving
    // row 0 of A, B, C, D to row 2 leaves B, C, D after the erase and B, C, A, D after the insert,
    // in either direction without correcting the index.
    const auto info = Liste[size_t(Von)];
    Liste.erase(Liste.begin() + Von);
    Liste.insert(Liste.begin() + Nach, info);
    return true;
}

// Hands three buttons back to the page that asked for them. The page's sheet owns them, not this
// record.
struct TRecordButtons {
    QPushButton *Hinzu = nullptr;
    QPushButton *Einfuegen = nullptr;
    QPushButton *Entfernen = nullptr;
};

// Both grids name their rows lines, so the buttons read alike; only the object names differ.
TRecordButtons MakeRecordButtons(QWidget *Page,
                                 const QString &Prefix,
                                 int32_t Top,
                                 const std::function<void(bool Einfuegen)> &Neu,
                                 const std::function<void()> &Entfernen)
{
    // The Latin-1 bytes are a temporary that lives until the end of this statement; that is
    // enough, because the object name is stored as a string of its own.
    const auto knopf = [Page, &Prefix, Top](const char *Name, const QString &Caption, int32_t X) {
        return Knopf(Page, (Prefix + QLatin1String(Name)).toLatin1().constData(), Caption,
                     QRect(X, Top, 126, 26));
    };
    TRecordButtons buttons;
    buttons.Hinzu = knopf("Hinzu", QStringLiteral("Linie hinzufügen"), 4);
    buttons.Einfuegen = knopf("Einfuegen", QStringLiteral("Linie einfügen"), 135);
    buttons.Entfernen = knopf("Entfernen", QStringLiteral("Linie entfernen"), 266);
    // The functions are captured by value. The callers pass lambdas that become temporary function
    // objects, so a captured reference would be dead at the first click. Each button is the
    // context of its own connection.
    QObject::connect(buttons.Hinzu, &QPushButton::clicked, buttons.Hinzu, [Neu] { Neu(false); });
    QObject::connect(buttons.Einfuegen, &QPushButton::clicked, buttons.Einfuegen,
                     [Neu] { Neu(true); });
    QObject::connect(buttons.Entfernen, &QPushButton::clicked, buttons.Entfernen,
                     [Entfernen] { Entfernen(); });
    return buttons;
}

void UpdateRecordButtons(QPushButton *Hinzu, QPushButton *Einfuegen, QPushButton *Entfernen,
                         bool HatFeld, int32_t Index, int32_t Anzahl)
{
    // A line can be added to an empty list, inserting needs a current row to insert before, and
    // removing also needs a second record, because one must remain.
    Hinzu->setEnabled(HatFeld);
    Einfuegen->setEnabled(Index >= 0);
    Entfernen->setEnabled(Index >= 0 && Anzahl > 1);
}

// The header row names the columns, the first column numbers the lines.
void DrawRecordHeaderCell(QPainter &Painter, const QPalette &Palette, TRahmenGrid *Grid,
                          const char *Kopf, int32_t Row, const QRect &Rect)
{
    DrawGridCellBackground(Painter, Rect, gdFixed, Grid);
    Painter.setPen(Palette.color(QPalette::ButtonText));
    // Row 0 is the header, so the record with index 0 stands in row 1 and is called "Linie 1". The
    // corner cell gets the empty first heading.
    if (Row == 0)
        Painter.drawText(Rect, Qt::AlignCenter, QString::fromUtf8(Kopf));
    else
        Painter.drawText(Rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Linie %1").arg(Row));
}

} // namespace objrahmen

using namespace objrahmen;

// Draws one corner shape centred in a cell or list entry. The background takes the brush the
// painter holds on entry, so the caller must set it first.
void DrawEcke(QPainter &Canvas, const QRect &Rect, int32_t Typ, const QColor &FontColor)
{
    Canvas.fillRect(Rect, Canvas.brush());
    const int32_t seite = Rect.height();
    // The square is as high as the cell and then loses one pixel on each side: a cell of 50 by 24
    // gets a square of 22 by 22 in its middle.
    QRect quadrat(0, 0, seite, seite);
    quadrat.moveCenter(Rect.center());
    quadrat.adjust(1, 1, -1, -1);
    // Pen and brush are changed for the outline and restored afterwards, so that the caller goes
    // on with its own.
    Canvas.save();
    Canvas.setPen(QPen(FontColor, 1, Qt::SolidLine));
    Canvas.setBrush(Qt::NoBrush);
    DrawEcke(Canvas, quadrat, Typ);
    Canvas.restore();
}

std::array<int32_t, 7> SymbolGroessenMuster(int32_t VarGroesse, int32_t Groesse)
{
    std::array<int32_t, 7> g {};
    for (int32_t i = 0; i < 7; ++i) {
        // One pixel per side from square to square: two pixels of size.
        int32_t schritt = 0;
        switch (VarGroesse) {
        case rsvIKleiner:
            schritt = -(3 - std::abs(3 - i));
            break;
        case rsvIGroesser:
            schritt = -3 + (3 - std::abs(3 - i));
            break;
        case rsvWKleiner:
        case rsvKleiner:
            schritt = -i;
            break;
        case rsvWGroesser:
        case rsvGroesser:
            schritt = -6 + i;
            break;
        default:
            break;
        }
        // With Groesse 12, rsvIKleiner gives 12, 10, 8, 6, 8, 10, 12 and rsvKleiner 12, 10, 8, 6,
        // 4, 2, 1. The last of these would be 0; the lower limit of 1 keeps it visible.
        g[size_t(i)] = std::max(1, Groesse + 2 * schritt);
    }
    return g;
}

// The values a new line starts with, in the record's tenths: 0,2 mm thick, 0,4 mm apart and a
// corner size of 2,0 mm, fully opaque. They lie within the limits of the inputs on the page, so
// the inputs can show them as they are.
TRLinienInfo NeueLinie()
{
    TRLinienInfo linie;
    linie.rliFarbe = 0;
    linie.rliAlpha = 255;
    linie.rliDicke = 2;
    linie.rliAbstand = 4;
    linie.rliTyp = rltEckig;
    linie.rliDelta = 20;
    return linie;
}

TRMusterInfo NeuesMuster()
{
    TRMusterInfo m;
    m.rmiType = rmType1;
    m.rmiFarbe = 0;
    m.rmiDicke = 2;
    m.rmiAbstand = 50;
    m.rmiDynamisch = false;
    m.rmiHoeheO = 25;
    m.rmiHoeheU = 25;
    m.rmiLaenge = 100;
    m.rmiAbschnittA = 12;
    m.rmiAbschnittB = 0;
    m.rmiAbschnittC = 25;
    m.rmiAbschnittD = 0;
    m.rmiAbschnittE = 25;
    m.rmiAbschnittF = 0;
    m.rmiAbschnittG = 25;
    m.rmiAbschnittH = 0;
    m.rmiAbschnittI = 13;
    m.rmiSteigungB = m.rmiSteigungD = m.rmiSteigungF = m.rmiSteigungH = rstTypeA;
    // The run of colours is filled in but not used yet: the pattern has its plain colour until the
    // colour run dialog is confirmed.
    m.rmiColored = false;
    m.rmiOszilated = true;
    m.rmiColorWidth = 100;
    m.rmiColors = {TColor(255), TColor(65535), TColor(32768)};
    return m;
}

// The dialogs are called through function members, so the handlers work with whatever is assigned
// there and skip the call when nothing is. The pages are built first, then what needs their
// finished controls: the search for inputs, the tab signal and the first, empty loading.
TFraObjRahmen::TFraObjRahmen(QWidget *Parent)
    : QWidget(Parent)
    , MusterDlgExecute(
          [this](TRMusterInfo &Muster) { return TDlgRahmenMuster::Execute(Muster, this); })
    , FarbenDlgExecute([this](TColors &Farben, int32_t &FarbLaenge, bool &Oszilliert) {
        return TDlgFarbenMuster::Execute(Farben, FarbLaenge, Oszilliert, this);
    })
    , ZeichenDlgExecute(
          [this](TRSFontChar &Zeichen) { return TDlgRahmenZeichen::Execute(Zeichen, this); })
    , SymbolDateiFrage([](QWidget *Owner, const QString &Ordner) {
        return QFileDialog::getOpenFileName(
            Owner, QStringLiteral("Grafik für Symbol-Rahmen auswählen ..."), Ordner,
            QStringLiteral("Alle (*.emf *.wmf);;Erweiterte Metadateien (*.emf);;"
                           "Metadateien (*.wmf)"));
    })
    , FOrvCanvas(std::make_unique<TOrvCanvas>(mmLoMetric))
{
    setObjectName(QStringLiteral("FraObjRahmen"));
    PCRahmen = new TMyPageControl(this);
    PCRahmen->setObjectName(QStringLiteral("PCRahmen"));
    PCRahmen->setGeometry(0, 0, 400, 330);
    TSLinien = Seite(PCRahmen, "TSLinien", QStringLiteral("Linien-Rahmen"));
    TSBild = Seite(PCRahmen, "TSBild", QStringLiteral("Bilder-Rahmen"));
    TSSymbol = Seite(PCRahmen, "TSSymbol", QStringLiteral("Symbol-Rahmen"));
    TSMuster = Seite(PCRahmen, "TSMuster", QStringLiteral("Muster-Rahmen"));
    CreateLinienPage();
    CreateBildPage();
    CreateSymbolPage();
    CreateMusterPage();

    // Runs over the inputs of all pages at once and so must stay behind the four Create calls; an
    // input made later would get no handler. It reports typing as such, while OnChangeValue writes
    // the value.
    for (TCustomInput *input : findChildren<TCustomInput *>())
        input->OnChangeText = [this](QObject *) {
            if (!FUpdating && FFeld && OnInputChanged)
                OnInputChanged(this);
        };
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    // Connected after the sheets are in place, since adding the first one to a tab widget already
    // changes its current index.
    connect(PCRahmen, &QTabWidget::currentChanged, this, [this](int) { PageChanged(); });

    // Nothing is bound yet: the inputs wait for a field.
    LoadLinien();
    LoadMuster();
    setFixedSize(sizeHint());
}

TFraObjRahmen::~TFraObjRahmen() = default;

QSize TFraObjRahmen::sizeHint() const
{
    return {400, 330};
}

int32_t TFraObjRahmen::HelpContext() const
{
    const int32_t seite = PCRahmen->currentIndex();
    // Without a current tab the index is -1; the help of the first page is given then.
    return seite >= 0 && seite < 4 ? SeitenHilfe[size_t(seite)] : SeitenHilfe[0];
}

// --- lines ---

void TFraObjRahmen::CreateLinienPage()
{
    DGLinien = new TRahmenGrid(TSLinien);
    DGLinien->setObjectName(QStringLiteral("DGLinien"));
    // The header and four rows take 5 * 24 = 120 pixels, and the grid is 122 high. Further lines
    // have to be scrolled to.
    DGLinien->setGeometry(4, 4, 388, 4 * GridZeile + 26);
    DGLinien->SetColWidths({50, 64, 70, 64, 50, 64});
    DGLinien->SetHeaderHeight(GridZeile);
    DGLinien->SetRowHeight(GridZeile);
    DGLinien->OnDrawCell = [this](QPainter &P, int32_t C, int32_t R, const QRect &Rect, bool S) {
        DrawLinienCell(P, C, R, Rect, S);
    };
    // Row counts records from 0 here, whereas the drawing callback counts the header as row 0. The
    // index must be set before LoadLinie, which shows the record it points to.
    DGLinien->OnSelectRow = [this](TRahmenGrid *, int32_t Row) {
        FLinienIndex = Row;
        LoadLinie();
    };
    DGLinien->OnMoveRow = [this](TRahmenGrid *, int32_t Von, int32_t Nach) {
        LinieVerschieben(Von, Nach);
    };

    // Comes to 130. The pattern page uses the same value, so that buttons and inputs do not jump
    // when the tab is changed.
    const int32_t yb = 4 * GridZeile + 34;
    const TRecordButtons linienKnoepfe = MakeRecordButtons(
        TSLinien, QStringLiteral("BtnLinie"), yb,
        [this](bool Einfuegen) { LinieNeu(Einfuegen); }, [this] { LinieEntfernen(); });
    BtnLinieHinzu = linienKnoepfe.Hinzu;
    BtnLinieEinfuegen = linienKnoepfe.Einfuegen;
    BtnLinieEntfernen = linienKnoepfe.Entfernen;

    PnLinie = Panel(TSLinien, "PnLinie", QRect(0, yb + 32, 396, 92));
    MakeFrameLabel(QStringLiteral("Dicke:"), PnLinie, 8, 0, 60);
    FILinienDicke
        = MakeFrameFloatInput(PnLinie, "FILinienDicke", 0.1, 5, 0.1, 1, QRect(70, 0, 64, 24));
    MakeFrameLabel(QStringLiteral("mm"), PnLinie, 138, 0, 30);
    MakeFrameLabel(QStringLiteral("Farbe:"), PnLinie, 200, 0, 60);
    CBLinienFarbe = new TOrvColorBox(PnLinie);
    CBLinienFarbe->setObjectName(QStringLiteral("CBLinienFarbe"));
    CBLinienFarbe->setGeometry(262, 0, 70, 26);
    CBLinienFarbe->OnBtnClick = AskFrameColor;
    MakeFrameLabel(QStringLiteral("Abstand:"), PnLinie, 8, 30, 60);
    FILinienAbstand
        = MakeFrameFloatInput(PnLinie, "FILinienAbstand", 0, 10, 0.1, 1, QRect(70, 30, 64, 24));
    MakeFrameLabel(QStringLiteral("mm"), PnLinie, 138, 30, 30);
    MakeFrameLabel(QStringLiteral("Ecken:"), PnLinie, 200, 30, 60);
    CBEcken = new TDataComboBox(PnLinie);
    CBEcken->setObjectName(QStringLiteral("CBEcken"));
    CBEcken->setGeometry(262, 30, 70, 26);
    CBEcken->SetStyle(csOwnerDrawFixed);
    CBEcken->SetItemHeight(22);
    // The entries have no text. Their data holds the corner kind, so the order of the list can
    // differ from the numbers of the kinds, and the kind is read with Value, not with ItemIndex.
    for (const int32_t typ : EckenFolge)
        CBEcken->Items().AddObject(QString(), AlsDaten(typ));
    CBEcken->OnDrawItem = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState) {
        // The painter is set for owner drawing; without one there is nothing to draw on.
        QPainter *painter = CBEcken->Canvas().Painter;
        if (!painter)
            return;
        painter->setBrush(CBEcken->Canvas().Brush);
        // Index is outside the list when no entry is chosen, for example for a corner kind the
        // list lacks. The background alone is painted then.
        if (Index < 0 || Index >= CBEcken->count()) {
            painter->fillRect(Rect, CBEcken->Canvas().Brush);
            return;
        }
        DrawEcke(*painter, Rect, CBEcken->GetValues(Index), CBEcken->Canvas().FontColor);
    };
    MakeFrameLabel(QStringLiteral("Größe:"), PnLinie, 8, 60, 60);
    FILinienGroesse
        = MakeFrameFloatInput(PnLinie, "FILinienGroesse", 1, 50, 0.1, 1, QRect(70, 60, 64, 24));
    MakeFrameLabel(QStringLiteral("mm"), PnLinie, 138, 60, 30);

    // Pairs each input with the member of the record it edits, so that one handler serves three
    // numbers. The handler copies both parts, because this array ends with the method.
    const std::pair<TFloatInput *, int32_t TRLinienInfo::*> zahlen[]
        = {{FILinienDicke, &TRLinienInfo::rliDicke},
           {FILinienAbstand, &TRLinienInfo::rliAbstand},
           {FILinienGroesse, &TRLinienInfo::rliDelta}};
    for (const auto &[input, wert] : zahlen)
        input->OnChangeValue = [this, input = input, wert = wert](QObject *) {
            // Looked up at every change, as the user may have chosen another row or the list may
            // have grown since the last one.
            TRLinienInfo *linie = AktLinie();
            if (FUpdating || !linie)
                return;
            const double v = input->Value();
            // A value outside the input's own limits, or one that FEingaben does not count as new,
            // does not reach the record and is not reported.
            if (v < input->Min() || v > input->Max() || !FEingaben.Neu(*input))
                return;
            // Turns 2.5 mm into 25. A bare cast would cut off a product that lies just below a
            // whole number: 6.9999 would become 6.
            linie->*wert = int32_t(Round(v * 10));
            // The grid draws its cells from the records, so it has to repaint before the new value
            // can be seen there.
            DGLinien->viewport()->update();
            Changed();
        };
    CBLinienFarbe->OnChanged = [this](QObject *) {
        TRLinienInfo *linie = AktLinie();
        if (FUpdating || !linie)
            return;
        // Colour and opacity are taken together, as the box has one event for both.
        linie->rliFarbe = CBLinienFarbe->InnerColor();
        linie->rliAlpha = CBLinienFarbe->InnerAlpha();
        DGLinien->viewport()->update();
        Changed();
    };
    CBEcken->OnChange = [this](QObject *) {
        TRLinienInfo *linie = AktLinie();
        // No entry is chosen while the index is negative, so there is no kind to take.
        if (FUpdating || !linie || CBEcken->ItemIndex() < 0)
            return;
        linie->rliTyp = CBEcken->Value();
        DGLinien->viewport()->update();
        Changed();
    };
}

TRLinienInfo *TFraObjRahmen::AktLinie()
{
    return FFeld ? CurrentRecord(FFeld->LinienInfos(), FLinienIndex) : nullptr;
}

// Starts afresh with the first line, or with none when the list is empty or no field is bound. The
// grid must know the number of records before a row is selected.
void TFraObjRahmen::LoadLinien()
{
    const int32_t anzahl = FFeld ? int32_t(FFeld->LinienInfos().size()) : 0;
    DGLinien->SetRecordCount(anzahl);
    FLinienIndex = anzahl > 0 ? 0 : -1;
    DGLinien->SetSelected(FLinienIndex);
    LoadLinie();
}

void TFraObjRahmen::LoadLinie()
{
    // The flag is saved and put back, not just cleared. SetInfos calls this method while it is
    // loading; clearing the flag here would let the rest of its loading pass for edits.
    const bool updating = FUpdating;
    FUpdating = true;
    const TRLinienInfo *linie = AktLinie();
    // Without a record there is nothing the inputs could write into.
    PnLinie->SetEnabled(linie != nullptr);
    if (linie) {
        FEingaben.Zeige(*FILinienDicke, double(linie->rliDicke) / 10);
        FEingaben.Zeige(*FILinienAbstand, double(linie->rliAbstand) / 10);
        FEingaben.Zeige(*FILinienGroesse, double(linie->rliDelta) / 10);
        CBLinienFarbe->SetInnerAlpha(linie->rliAlpha);
        CBLinienFarbe->SetInnerColor(linie->rliFarbe);
        CBEcken->SetValue(linie->rliTyp);
    }
    // The grid follows the index kept here. That matters after a line was added, removed or moved,
    // when the index changed without a click in the grid.
    DGLinien->SetSelected(FLinienIndex);
    UpdateLinienButtons();
    FUpdating = updating;
}

void TFraObjRahmen::UpdateLinienButtons()
{
    UpdateRecordButtons(BtnLinieHinzu, BtnLinieEinfuegen, BtnLinieEntfernen, FFeld != nullptr,
                        FLinienIndex, FFeld ? int32_t(FFeld->LinienInfos().size()) : 0);
}

// Adds a line at the end or before the current one and makes it current.
void TFraObjRahmen::LinieNeu(bool Einfuegen)
{
    if (!FFeld || (Einfuegen && !AktLinie()))
        return;
    TRLinienInfos &infos = FFeld->LinienInfos();
    // The field enlarges its own list by one record. The reference taken above is to that same
    // list, so back() is the new record, which is filled before it is moved to its place.
    FFeld->ChangeLinienInfosSize(1);
    infos.back() = NeueLinie();
    FLinienIndex = PlaceNewRecord(infos, FLinienIndex, Einfuegen);
    // The grid gets the new count before LoadLinie selects the row; appended to three lines, the
    // new one is row 3, which a grid of three records does not have.
    DGLinien->SetRecordCount(int32_t(infos.size()));
    LoadLinie();
    Changed();
}

void TFraObjRahmen::LinieEntfernen()
{
    // Repeats the rule of the button: the last line stays, so a field with lines always has a
    // current one to edit here.
    if (!FFeld || !AktLinie() || FFeld->LinienInfos().size() < 2)
        return;
    TRLinienInfos &infos = FFeld->LinienInfos();
    FLinienIndex = RemoveRecord(infos, FLinienIndex);
    DGLinien->SetRecordCount(int32_t(infos.size()));
    LoadLinie();
    Changed();
}

void TFraObjRahmen::LinieVerschieben(int32_t Von, int32_t Nach)
{
    // Row numbers that are out of range or equal change nothing, and then nothing is reported
    // either.
    if (!FFeld || !MoveRecord(FFeld->LinienInfos(), Von, Nach))
        return;
    // The moved line stays current in its new place. The number of records is the same, so the
    // grid needs no new count.
    FLinienIndex = Nach;
    LoadLinie();
    Changed();
}

void TFraObjRahmen::DrawLinienCell(
    QPainter &Painter, int32_t Col, int32_t Row, const QRect &Rect, bool Sel)
{
    static const std::array<const char *, 6> Koepfe {"",        "Dicke", "Farbe",
                                                     "Abstand", "Ecken", "Größe"};
    // Headings are indexed by column, so this list must have as many entries as the grid has
    // column widths, six.
    if (Row == 0 || Col == 0) {
        DrawRecordHeaderCell(Painter, palette(), DGLinien, Koepfe[size_t(Col)], Row, Rect);
        return;
    }
    // The grid may ask for a row the field does not have, or paint while no field is bound. Row 4
    // is record 3 and needs at least four records.
    if (!FFeld || Row - 1 >= int32_t(FFeld->LinienInfos().size()))
        return;
    const TRLinienInfo &linie = FFeld->LinienInfos()[size_t(Row - 1)];
    const QColor grund = palette().color(Sel ? QPalette::Highlight : QPalette::Base);
    const QColor schrift = palette().color(Sel ? QPalette::HighlightedText : QPalette::Text);
    Painter.fillRect(Rect, grund);
    Painter.setPen(schrift);
    switch (Col) {
    case 1:
        Painter.drawText(Rect, Qt::AlignCenter, MmText(linie.rliDicke));
        break;
    case 2:
        ZeichneFarbLinie(Painter, Rect, linie.rliFarbe, linie.rliAlpha);
        break;
    case 3:
        Painter.drawText(Rect, Qt::AlignCenter, MmText(linie.rliAbstand));
        break;
    case 4:
        // The corner's background is taken from the brush, so it is set to the row's colour,
        // selected or not.
        Painter.setBrush(grund);
        DrawEcke(Painter, Rect, linie.rliTyp, schrift);
        break;
    case 5:
        Painter.drawText(Rect, Qt::AlignCenter, MmText(linie.rliDelta));
        break;
    default:
        break;
    }
}

// --- picture frame ---

void TFraObjRahmen::CreateBildPage()
{
    GBDarstellung = new TOrvGroupBox(TSBild);
    GBDarstellung->setObjectName(QStringLiteral("GBDarstellung"));
    GBDarstellung->setTitle(QStringLiteral("Darstellung:"));
    GBDarstellung->setGeometry(4, 4, 388, 50);
    RBFlach = Radio(GBDarstellung, "RBFlach", QStringLiteral("flach"), QRect(10, 22, 110, 22));
    RBErhoben
        = Radio(GBDarstellung, "RBErhoben", QStringLiteral("erhoben"), QRect(130, 22, 110, 22));
    RBVertieft
        = Radio(GBDarstellung, "RBVertieft", QStringLiteral("vertieft"), QRect(250, 22, 110, 22));
    // The pairs tie each button to the constant it stands for. The handlers are on clicked, which
    // setChecked does not raise, so LoadBild does not write anything back.
    const std::pair<QRadioButton *, int32_t> arten[]
        = {{RBFlach, brtFlach}, {RBErhoben, brtErhoben}, {RBVertieft, brtVertieft}};
    for (const auto &[button, art] : arten)
        connect(button, &QRadioButton::clicked, this, [this, art = art] {
            if (FUpdating || !FFeld)
                return;
            FFeld->SetBilderRahmenType(art);
            Changed();
        });

    MakeFrameLabel(QStringLiteral("Rahmen-Breite:"), TSBild, 8, 62, 110);
    FIRahmenBreite
        = MakeFrameFloatInput(TSBild, "FIRahmenBreite", 0, 99, 0.1, 1, QRect(120, 62, 70, 24));
    MakeFrameLabel(QStringLiteral("mm"), TSBild, 194, 62, 30);
    FIRahmenBreite->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        const double v = FIRahmenBreite->Value();
        // Refuses what lies outside 0 to 99 mm or is not new; the width stored afterwards is in
        // tenths, so 12.5 becomes 125.
        if (v < FIRahmenBreite->Min() || v > FIRahmenBreite->Max()
            || !FEingaben.Neu(*FIRahmenBreite))
            return;
        FFeld->SetBilderRahmenBreite(int32_t(Round(v * 10)));
        Changed();
    };

    GBFuellung = new TOrvGroupBox(TSBild);
    GBFuellung->setObjectName(QStringLiteral("GBFuellung"));
    GBFuellung->setTitle(QStringLiteral("Füllung des Rahmens:"));
    GBFuellung->setGeometry(4, 94, 388, 120);
    RBFuellKeine
        = Radio(GBFuellung, "RBFuellKeine", QStringLiteral("Keine"), QRect(10, 22, 90, 22));
    RBFuellFarbe
        = Radio(GBFuellung, "RBFuellFarbe", QStringLiteral("Farbe:"), QRect(10, 50, 90, 22));
    RBFuellMuster
        = Radio(GBFuellung, "RBFuellMuster", QStringLiteral("Muster:"), QRect(10, 78, 90, 22));
    CBRahmenFarbe = new TOrvColorBox(GBFuellung);
    CBRahmenFarbe->setObjectName(QStringLiteral("CBRahmenFarbe"));
    CBRahmenFarbe->setGeometry(104, 48, 70, 26);
    // This colour has no opacity: the dialog is called without it, the alpha parameter is left
    // alone and the handler below stores the colour only.
    CBRahmenFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Changed = TDlgColors::Execute(Color, false);
    };
    CBRahmenFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetBilderRahmenFarbe(CBRahmenFarbe->InnerColor());
        Changed();
    };
    MBRahmenMuster = new TGPMusterBox(GBFuellung);
    MBRahmenMuster->setObjectName(QStringLiteral("MBRahmenMuster"));
    MBRahmenMuster->setGeometry(104, 74, 276, 33);
    MBRahmenMuster->OnChange = [this](QObject *) {
        // An empty choice stores nothing. Together with FUpdating this keeps a pattern name the
        // folder lacks in the field.
        if (FUpdating || !FFeld || MBRahmenMuster->ItemIndex() < 0)
            return;
        FFeld->SetBilderRahmenName(MBRahmenMuster->Text());
        Changed();
    };
    // These three buttons stand in a group box of their own and so do not exclude the three of the
    // presentation above.
    const std::pair<QRadioButton *, int32_t> fuellungen[]
        = {{RBFuellKeine, fueKeine}, {RBFuellFarbe, fueVerlauf}, {RBFuellMuster, fueMuster}};
    for (const auto &[button, art] : fuellungen)
        connect(button, &QRadioButton::clicked, this, [this, art = art] {
            // Comes before the check of FUpdating and field, so that the colour box and the
            // pattern box follow the buttons in any case.
            UpdateBildFuellung();
            if (FUpdating || !FFeld)
                return;
            FFeld->SetBilderRahmenFuellung(art);
            Changed();
        });
}

void TFraObjRahmen::UpdateBildFuellung()
{
    CBRahmenFarbe->SetEnabled(RBFuellFarbe->isChecked());
    MBRahmenMuster->SetEnabled(RBFuellMuster->isChecked());
}

// Needs a bound field; SetInfos calls it for one only. The caller holds FUpdating, on which the
// handlers of the colour box and the pattern box depend.
void TFraObjRahmen::LoadBild()
{
    switch (FFeld->BilderRahmenType()) {
    case brtFlach:
        RBFlach->setChecked(true);
        break;
    case brtVertieft:
        RBVertieft->setChecked(true);
        break;
    // A type not known here is shown as raised. The field keeps its own value until the user
    // clicks.
    default:
        RBErhoben->setChecked(true);
        break;
    }
    FEingaben.Zeige(*FIRahmenBreite, double(FFeld->BilderRahmenBreite()) / 10);
    // A fill this version does not know shows no choice.
    for (QRadioButton *button : {RBFuellKeine, RBFuellFarbe, RBFuellMuster})
        button->setAutoExclusive(false);
    // The group was opened above because the checked button of an exclusive group cannot be
    // unchecked. With an unknown fill the previous field's choice would otherwise stay visible.
    RBFuellKeine->setChecked(FFeld->BilderRahmenFuellung() == fueKeine);
    RBFuellFarbe->setChecked(FFeld->BilderRahmenFuellung() == fueVerlauf);
    RBFuellMuster->setChecked(FFeld->BilderRahmenFuellung() == fueMuster);
    for (QRadioButton *button : {RBFuellKeine, RBFuellFarbe, RBFuellMuster})
        button->setAutoExclusive(true);
    CBRahmenFarbe->SetInnerColor(FFeld->BilderRahmenFarbe());
    // The path is set before the reload, which reads from it. The names are looked up in the list
    // only after that.
    MBRahmenMuster->Path = TexturesFolder();
    if (GPTextures())
        MBRahmenMuster->Reload();
    // Loading only shows: a name the folder lacks selects nothing and stays in the field.
    const QString name = FFeld->BilderRahmenName();
    // The search runs in the box's list, so a stored name without an entry gives -1, just as an
    // empty name does.
    const int32_t index = name.isEmpty() ? -1 : MBRahmenMuster->ComboBox()->Items().IndexOf(name);
    if (index >= 0) {
        MBRahmenMuster->SetText(name);
    } else {
        MBRahmenMuster->ComboBox()->setCurrentIndex(-1);
        // The box learns of the empty choice as of a user's, so that any entry picked later
        // counts as a change; the frame is loading and takes nothing from it.
        if (MBRahmenMuster->ComboBox()->OnChange)
            MBRahmenMuster->ComboBox()->OnChange(MBRahmenMuster->ComboBox());
    }
    // Comes last because it reads the buttons set above.
    UpdateBildFuellung();
}

// --- symbol frame ---

void TFraObjRahmen::CreateSymbolPage()
{
    RBZeichen = Radio(TSSymbol, "RBZeichen", QStringLiteral("Zeichen:"), QRect(8, 4, 90, 22));
    // Character and graphic have a panel each, so that a whole group of controls can be enabled or
    // disabled through it.
    PnZeichen = Panel(TSSymbol, "PnZeichen", QRect(100, 0, 292, 40));
    LblZeichen = new QLabel(PnZeichen);
    LblZeichen->setObjectName(QStringLiteral("LblZeichen"));
    LblZeichen->setGeometry(0, 0, 190, 40);
    LblZeichen->setAlignment(Qt::AlignCenter);
    LblZeichen->setAutoFillBackground(true);
    BtnZeichen
        = Knopf(PnZeichen, "BtnZeichen", QStringLiteral("Auswählen .."), QRect(196, 6, 92, 26));
    connect(BtnZeichen, &QPushButton::clicked, this, [this] {
        if (!FFeld)
            return;
        if (ZeichenDlgExecute)
            ZeichenDlgExecute(FFeld->SFontChar());
        ShowZeichen();
        Changed();
    });

    RBGrafik = Radio(TSSymbol, "RBGrafik", QStringLiteral("Grafik:"), QRect(8, 46, 90, 22));
    PnGrafik = Panel(TSSymbol, "PnGrafik", QRect(0, 44, 396, 92));
    // The box fetches FGrafikH at every repaint through the captured frame, which is its ancestor
    // and lives longer.
    PBGrafikH = new TMalFlaeche(
        PnGrafik, [this](QPainter &P, const QRect &R) { ZeichneGrafik(P, R, FGrafikH); });
    PBGrafikH->setObjectName(QStringLiteral("PBGrafikH"));
    PBGrafikH->setGeometry(118, 2, 40, 40);
    BtnGrafikH
        = Knopf(PnGrafik, "BtnGrafikH", QStringLiteral("Auswählen .."), QRect(162, 8, 84, 26));
    PnGroesseH = Panel(PnGrafik, "PnGroesseH", QRect(248, 8, 148, 26));
    MakeFrameLabel(QStringLiteral("B:"), PnGroesseH, 0, 0, 14);
    FIGrafikHB = MakeFrameFloatInput(PnGroesseH, "FIGrafikHB", 2, 30, 0.1, 1, QRect(14, 0, 56, 24));
    MakeFrameLabel(QStringLiteral("H:"), PnGroesseH, 74, 0, 16);
    FIGrafikHH = MakeFrameFloatInput(PnGroesseH, "FIGrafikHH", 2, 30, 0.1, 1, QRect(90, 0, 56, 24));
    CBVertikalAnders = new QCheckBox(QStringLiteral("vertikal anders:"), PnGrafik);
    CBVertikalAnders->setObjectName(QStringLiteral("CBVertikalAnders"));
    CBVertikalAnders->setGeometry(8, 58, 108, 22);
    PBGrafikV = new TMalFlaeche(
        PnGrafik, [this](QPainter &P, const QRect &R) { ZeichneGrafik(P, R, FGrafikV); });
    PBGrafikV->setObjectName(QStringLiteral("PBGrafikV"));
    PBGrafikV->setGeometry(118, 48, 40, 40);
    BtnGrafikV
        = Knopf(PnGrafik, "BtnGrafikV", QStringLiteral("Auswählen .."), QRect(162, 54, 84, 26));
    PnGroesseV = Panel(PnGrafik, "PnGroesseV", QRect(248, 54, 148, 26));
    MakeFrameLabel(QStringLiteral("B:"), PnGroesseV, 0, 0, 14);
    FIGrafikVB = MakeFrameFloatInput(PnGroesseV, "FIGrafikVB", 2, 30, 0.1, 1, QRect(14, 0, 56, 24));
    MakeFrameLabel(QStringLiteral("H:"), PnGroesseV, 74, 0, 16);
    FIGrafikVH = MakeFrameFloatInput(PnGroesseV, "FIGrafikVH", 2, 30, 0.1, 1, QRect(90, 0, 56, 24));
    // The radio button stands on the panel's left edge but outside it: it stays enabled.
    RBGrafik->raise();
    connect(BtnGrafikH, &QPushButton::clicked, this, [this] { GrafikWaehlen(false); });
    connect(BtnGrafikV, &QPushButton::clicked, this, [this] { GrafikWaehlen(true); });
    connect(CBVertikalAnders, &QCheckBox::clicked, this, [this] { VertikalAndersClick(); });

    // Each input with two flags: whether it belongs to the vertical picture, and whether it sets
    // the width rather than the height. One handler thus serves four inputs.
    const std::tuple<TFloatInput *, bool, bool> groessen[] = {{FIGrafikHB, false, true},
                                                              {FIGrafikHH, false, false},
                                                              {FIGrafikVB, true, true},
                                                              {FIGrafikVH, true, false}};
    for (const auto &[input, vertikal, breite] : groessen)
        input->OnChangeValue
            = [this, input = input, vertikal = vertikal, breite = breite](QObject *) {
                  if (FUpdating || !FFeld)
                      return;
                  // The size belongs to a stored picture. While the side has none there is nothing
                  // to write it into; the value stays in the input.
                  TRSMetaInfo *bild = vertikal ? FFeld->SMetaInfoV() : FFeld->SMetaInfoH();
                  const double v = input->Value();
                  if (!bild || v < input->Min() || v > input->Max() || !FEingaben.Neu(*input))
                      return;
                  if (breite)
                      bild->SetWidth(int32_t(Round(v * 10)));
                  else
                      bild->SetHeight(int32_t(Round(v * 10)));
                  Changed();
              };

    CBSpiegeln = new QCheckBox(QStringLiteral("Symbole drehen"), TSSymbol);
    CBSpiegeln->setObjectName(QStringLiteral("CBSpiegeln"));
    CBSpiegeln->setGeometry(8, 140, 200, 22);
    connect(CBSpiegeln, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetSSpiegeln(CBSpiegeln->isChecked());
        Changed();
    });
    // RBZeichen and RBGrafik are children of the same sheet and therefore exclude each other. Both
    // call the same method, which reads the state of RBGrafik.
    connect(RBZeichen, &QRadioButton::clicked, this, [this] { SymbolArtClick(); });
    connect(RBGrafik, &QRadioButton::clicked, this, [this] { SymbolArtClick(); });

    MakeFrameLabel(QStringLiteral("Symbolgröße:"), TSSymbol, 8, 168, 100);
    CBSymbolGroesse = new TDataComboBox(TSSymbol);
    CBSymbolGroesse->setObjectName(QStringLiteral("CBSymbolGroesse"));
    CBSymbolGroesse->setGeometry(110, 168, 120, 26);
    CBSymbolGroesse->SetStyle(csOwnerDrawFixed);
    CBSymbolGroesse->SetItemHeight(20);
    // Adds the kinds one after another without a gap. The handler and LoadSymbol use the entry's
    // index as the kind itself, so this order has to match the constants.
    for (int32_t art = rsvGleich; art <= rsvGroesser; ++art)
        CBSymbolGroesse->Items().AddObject(QString(), AlsDaten(art));
    CBSymbolGroesse->OnDrawItem
        = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState) {
              QPainter *painter = CBSymbolGroesse->Canvas().Painter;
              if (!painter)
                  return;
              painter->fillRect(Rect, CBSymbolGroesse->Canvas().Brush);
              if (Index < 0 || Index >= CBSymbolGroesse->count())
                  return;
              const QRect innen = Rect.adjusted(2, 4, -2, -4);
              // The height of the inner part is the largest square. An entry 20 pixels high leaves
              // 12, since 4 are taken off above and below.
              const std::array<int32_t, 7> groessen
                  = SymbolGroessenMuster(CBSymbolGroesse->GetValues(Index), innen.height());
              int32_t x = innen.left();
              for (const int32_t g : groessen) {
                  QRect quadrat(0, 0, g, g);
                  // The squares are centred in equal steps whatever their size: with an inner
                  // height of 12 the centres lie 14 pixels apart.
                  quadrat.moveCenter(QPoint(x + innen.height() / 2, innen.center().y()));
                  painter->fillRect(quadrat, CBSymbolGroesse->Canvas().FontColor);
                  x += innen.height() + 2;
              }
          };
    CBSymbolGroesse->OnChange = [this](QObject *) {
        const int32_t art = CBSymbolGroesse->ItemIndex();
        // Comes before the check of FUpdating, so the input follows the choice in any case. With
        // equal sizes, or no choice at all, there is no reduction to enter.
        IIVerkleinerung->setEnabled(art > rsvGleich);
        if (FUpdating || !FFeld || art < 0)
            return;
        FFeld->SetSVarGroesse(art);
        Changed();
    };
    MakeFrameLabel(QStringLiteral("Verkleinerung:"), TSSymbol, 240, 168, 90);
    IIVerkleinerung = new TIntInput(TSSymbol);
    IIVerkleinerung->setObjectName(QStringLiteral("IIVerkleinerung"));
    IIVerkleinerung->setGeometry(330, 168, 44, 24);
    IIVerkleinerung->SetShowScrollbar(false);
    IIVerkleinerung->SetMin(20);
    IIVerkleinerung->SetMax(80);
    IIVerkleinerung->SetIncrement(5);
    MakeFrameLabel(QStringLiteral("%"), TSSymbol, 378, 168, 16);
    IIVerkleinerung->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        const int32_t v = IIVerkleinerung->Value();
        if (v < IIVerkleinerung->Min() || v > IIVerkleinerung->Max()
            || !FEingaben.Neu(*IIVerkleinerung))
            return;
        // The user enters by how much the symbols shrink, the field stores what remains: a
        // reduction of 30 % becomes 70. The limits 20 and 80 therefore allow the stored values 80
        // to 20. LoadSymbol turns the number back the same way.
        FFeld->SetSMinGroesse(100 - v);
        Changed();
    };

    MakeFrameLabel(QStringLiteral("Abstand der Symbole: "), TSSymbol, 8, 200, 150);
    FISymbolAbstand
        = MakeFrameFloatInput(TSSymbol, "FISymbolAbstand", 0, 10, 0.1, 1, QRect(160, 200, 64, 24));
    MakeFrameLabel(QStringLiteral("mm"), TSSymbol, 228, 200, 30);
    FISymbolAbstand->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        const double v = FISymbolAbstand->Value();
        if (v < FISymbolAbstand->Min() || v > FISymbolAbstand->Max()
            || !FEingaben.Neu(*FISymbolAbstand))
            return;
        FFeld->SetSMinAbstand(int32_t(Round(v * 10)));
        Changed();
    };

    // The group box gives its two buttons a parent of their own. Placed on the sheet itself they
    // would exclude RBZeichen and RBGrafik.
    auto *gruppe = new TOrvGroupBox(TSSymbol);
    gruppe->setObjectName(QStringLiteral("GBGanzeSymbole"));
    gruppe->setTitle(QStringLiteral("Damit nur ganze Symbole ausgegeben werden ..."));
    gruppe->setGeometry(4, 228, 388, 70);
    RBAbstandAnpassen = Radio(gruppe, "RBAbstandAnpassen",
                              QStringLiteral("... die Abstände der Symbole ggf. vergrößern."),
                              QRect(10, 20, 370, 22));
    RBRahmenAnpassen
        = Radio(gruppe, "RBRahmenAnpassen",
                QStringLiteral("... die Breite bzw. die Höhe des Rahmens verkleinern."),
                QRect(10, 44, 370, 22));
    for (QRadioButton *button : {RBAbstandAnpassen, RBRahmenAnpassen})
        connect(button, &QRadioButton::clicked, this, [this] {
            // Both buttons share this handler. It reads one of them, because the other is its
            // opposite.
            if (FUpdating || !FFeld)
                return;
            FFeld->SetSFixAbstand(RBRahmenAnpassen->isChecked());
            Changed();
        });
}

// Shows the field's character in its own font and colour on white. The size is fixed at 20 points,
// since this is a sample and not the size in the frame.
void TFraObjRahmen::ShowZeichen()
{
    if (!FFeld)
        return;
    const TRSFontChar &zeichen = FFeld->SFontChar();
    QFont font(zeichen.rsfName);
    font.setPointSize(20);
    LblZeichen->setFont(font);
    QPalette farben = LblZeichen->palette();
    farben.setColor(QPalette::WindowText, SysColor(zeichen.rsfColor));
    farben.setColor(QPalette::Window, Qt::white);
    LblZeichen->setPalette(farben);
    // A character code of 0 means that there is none to show and leaves the label empty.
    LblZeichen->setText(zeichen.rsfChar ? QString(QChar(zeichen.rsfChar)) : QString());
}

// Enables the parts inside the graphic panel. It reads the state of the panel and of the check
// box, so both have to be set before the call.
void TFraObjRahmen::UpdateGrafikPanel()
{
    const bool grafik = PnGrafik->Enabled();
    // A size can be edited only for a picture the field really has, so the two size panels are
    // judged separately.
    PnGroesseH->SetEnabled(grafik && FFeld && FFeld->SMetaInfoH());
    PnGroesseV->SetEnabled(grafik && FFeld && FFeld->SMetaInfoV());
    BtnGrafikV->setEnabled(grafik && CBVertikalAnders->isChecked());
}

// Needs a bound field and FUpdating held by the caller, like LoadBild.
void TFraObjRahmen::LoadSymbol()
{
    const bool grafik = FFeld->SymbolArt() == rsaEMFImage;
    RBZeichen->setChecked(!grafik);
    RBGrafik->setChecked(grafik);
    if (TRSMetaInfo *h = FFeld->SMetaInfoH()) {
        // The bytes are also kept in the frame: the preview box paints from them, and for the
        // vertical side they outlast the field's picture.
        FGrafikH = h->EMF();
        FEingaben.Zeige(*FIGrafikHB, double(h->Width()) / 10);
        FEingaben.Zeige(*FIGrafikHH, double(h->Height()) / 10);
    } else {
        FGrafikH.clear();
        // 10 mm is what GrafikWaehlen gives a new picture, 100 tenths, so the inputs already show
        // the size it will get.
        FEingaben.Zeige(*FIGrafikHB, 10);
        FEingaben.Zeige(*FIGrafikHH, 10);
    }
    if (TRSMetaInfo *v = FFeld->SMetaInfoV()) {
        FGrafikV = v->EMF();
        FEingaben.Zeige(*FIGrafikVB, double(v->Width()) / 10);
        FEingaben.Zeige(*FIGrafikVH, double(v->Height()) / 10);
    } else {
        FGrafikV.clear();
        FEingaben.Zeige(*FIGrafikVB, 10);
        FEingaben.Zeige(*FIGrafikVH, 10);
    }
    // The field has no switch of its own for this: that a vertical picture exists is the setting.
    CBVertikalAnders->setChecked(FFeld->SMetaInfoV() != nullptr);
    CBSpiegeln->setText(grafik ? QStringLiteral("Symbole spiegeln")
                               : QStringLiteral("Symbole drehen"));
    PnZeichen->SetEnabled(!grafik);
    // The panels are set before UpdateGrafikPanel, which asks whether PnGrafik is enabled.
    PnGrafik->SetEnabled(grafik);
    UpdateGrafikPanel();
    ShowZeichen();
    CBSpiegeln->setChecked(FFeld->SSpiegeln());
    FEingaben.Zeige(*FISymbolAbstand, double(FFeld->SMinAbstand()) / 10);
    RBAbstandAnpassen->setChecked(!FFeld->SFixAbstand());
    RBRahmenAnpassen->setChecked(FFeld->SFixAbstand());
    const int32_t art = FFeld->SVarGroesse();
    // The kind serves as the index. One outside the known range selects nothing, and the input for
    // the reduction is disabled below.
    CBSymbolGroesse->SetItemIndex(art >= rsvGleich && art <= rsvGroesser ? art : -1);
    FEingaben.Zeige(*IIVerkleinerung, 100 - FFeld->SMinGroesse());
    IIVerkleinerung->setEnabled(art > rsvGleich && art <= rsvGroesser);
    PBGrafikH->update();
    PBGrafikV->update();
}

void TFraObjRahmen::SymbolArtClick()
{
    // The same steps as in LoadSymbol, but from the button and not from the field. The display is
    // brought up to date even when nothing is to be written.
    const bool grafik = RBGrafik->isChecked();
    PnZeichen->SetEnabled(!grafik);
    PnGrafik->SetEnabled(grafik);
    UpdateGrafikPanel();
    CBSpiegeln->setText(grafik ? QStringLiteral("Symbole spiegeln")
                               : QStringLiteral("Symbole drehen"));
    if (FUpdating || !FFeld)
        return;
    FFeld->SetSymbolArt(grafik ? rsaEMFImage : rsaTTFont);
    Changed();
}

// Asks for a metafile and makes it the picture of one side, horizontal or vertical. A cancelled
// choice or an unreadable file leaves field and previews as they were.
void TFraObjRahmen::GrafikWaehlen(bool Vertikal)
{
    if (!FFeld || !SymbolDateiFrage)
        return;
    const QString datei = SymbolDateiFrage(this, SymbolsFolder());
    if (datei.isEmpty())
        return;
    const QByteArray bytes = LeseSymbolDatei(datei);
    if (bytes.isEmpty()) {
        // The message is made at its first use and then found again by its name, so repeated
        // failures do not pile up dialogs under the frame.
        auto *meldung = findChild<TExtDialog *>(QStringLiteral("MsgKeineGrafik"));
        if (!meldung) {
            meldung = new TExtDialog(this);
            meldung->setObjectName(QStringLiteral("MsgKeineGrafik"));
            meldung->Title = QStringLiteral("Keine Grafik!");
            meldung->DialogType = mtError;
        }
        meldung->Info = {QStringLiteral("Die Datei \"%1\"").arg(QFileInfo(datei).fileName()),
                         QStringLiteral("enthält keine lesbare Grafik.")};
        meldung->Execute();
        return;
    }
    if (Vertikal) {
        FGrafikV = bytes;
        // A picture that exists gets new bytes and keeps its size. A new one starts at 100 by 100
        // tenths, and the inputs are set to the 10 mm this means.
        if (TRSMetaInfo *v = FFeld->SMetaInfoV()) {
            v->SetEMF(bytes);
        } else {
            FFeld->CreateMetaInfoV(bytes, 100, 100);
            FEingaben.Zeige(*FIGrafikVB, 10);
            FEingaben.Zeige(*FIGrafikVH, 10);
        }
        PBGrafikV->update();
    } else {
        FGrafikH = bytes;
        if (TRSMetaInfo *h = FFeld->SMetaInfoH()) {
            h->SetEMF(bytes);
        } else {
            FFeld->CreateMetaInfoH(bytes, 100, 100);
            FEingaben.Zeige(*FIGrafikHB, 10);
            FEingaben.Zeige(*FIGrafikHH, 10);
        }
        PBGrafikH->update();
    }
    // Creating a picture makes its size editable, so the panels are judged again before the change
    // is reported.
    UpdateGrafikPanel();
    Changed();
}

// Switches the separate picture for the vertical sides on or off.
void TFraObjRahmen::VertikalAndersClick()
{
    BtnGrafikV->setEnabled(PnGrafik->Enabled() && CBVertikalAnders->isChecked());
    if (FUpdating || !FFeld)
        return;
    // Unticking frees the field's picture, but FGrafikV and the two size inputs keep theirs.
    if (FFeld->SMetaInfoV()) {
        if (CBVertikalAnders->isChecked())
            FFeld->SMetaInfoV()->SetEMF(FGrafikV);
        else
            FFeld->FreeMetaInfoV();
    } else if (CBVertikalAnders->isChecked() && !FGrafikV.isEmpty()) {
        // Ticking again thus brings the picture back with its former size: inputs showing 10 and
        // 12,5 mm give 100 and 125. If no picture has been chosen yet, the tick creates nothing
        // and only enables the button with which one can be chosen.
        FFeld->CreateMetaInfoV(FGrafikV, int32_t(Round(FIGrafikVB->Value() * 10)),
                               int32_t(Round(FIGrafikVH->Value() * 10)));
    }
    UpdateGrafikPanel();
    Changed();
}

// --- pattern frame ---

void TFraObjRahmen::CreateMusterPage()
{
    DGMuster = new TRahmenGrid(TSMuster);
    DGMuster->setObjectName(QStringLiteral("DGMuster"));
    // Header, four rows and 4 pixels more: 21 + 96 + 4 = 121, which ends above the buttons at 130.
    DGMuster->setGeometry(4, 4, 388, 21 + 4 * GridZeile + 4);
    DGMuster->SetColWidths({50, 64, 70, 64, 100});
    DGMuster->SetHeaderHeight(21);
    DGMuster->SetRowHeight(GridZeile);
    DGMuster->OnDrawCell = [this](QPainter &P, int32_t C, int32_t R, const QRect &Rect, bool S) {
        DrawMusterCell(P, C, R, Rect, S);
    };
    // As on the line page, Row counts from the first record and the index is set before the record
    // is shown.
    DGMuster->OnSelectRow = [this](TRahmenGrid *, int32_t Row) {
        FMusterIndex = Row;
        LoadMusterZeile();
    };
    DGMuster->OnMoveRow = [this](TRahmenGrid *, int32_t Von, int32_t Nach) {
        MusterVerschieben(Von, Nach);
    };

    const int32_t yb = 4 * GridZeile + 34;
    const TRecordButtons musterKnoepfe = MakeRecordButtons(
        TSMuster, QStringLiteral("BtnMuster"), yb,
        [this](bool Einfuegen) { MusterNeu(Einfuegen); }, [this] { MusterEntfernen(); });
    BtnMusterHinzu = musterKnoepfe.Hinzu;
    BtnMusterEinfuegen = musterKnoepfe.Einfuegen;
    BtnMusterEntfernen = musterKnoepfe.Entfernen;

    PnMuster = Panel(TSMuster, "PnMuster", QRect(0, yb + 32, 396, 92));
    MakeFrameLabel(QStringLiteral("Dicke:"), PnMuster, 8, 0, 60);
    FIMusterDicke
        = MakeFrameFloatInput(PnMuster, "FIMusterDicke", 0.1, 2, 0.1, 1, QRect(70, 0, 64, 24));
    MakeFrameLabel(QStringLiteral("mm"), PnMuster, 138, 0, 30);
    MakeFrameLabel(QStringLiteral("Abstand:"), PnMuster, 8, 30, 60);
    FIMusterAbstand
        = MakeFrameFloatInput(PnMuster, "FIMusterAbstand", 0, 10, 0.1, 1, QRect(70, 30, 64, 24));
    MakeFrameLabel(QStringLiteral("mm"), PnMuster, 138, 30, 30);
    MakeFrameLabel(QStringLiteral("Farbe:"), PnMuster, 200, 0, 60);
    CBMusterFarbe = new TOrvColorBox(PnMuster);
    CBMusterFarbe->setObjectName(QStringLiteral("CBMusterFarbe"));
    CBMusterFarbe->setGeometry(262, 0, 70, 26);
    CBMusterFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Changed = TDlgColors::Execute(Color, false);
    };
    BtnFarbverlauf
        = Knopf(PnMuster, "BtnFarbverlauf", QStringLiteral("Farbverlauf"), QRect(262, 30, 110, 26));
    BtnMusterAendern = Knopf(PnMuster, "BtnMusterAendern", QStringLiteral("Muster ändern"),
                             QRect(8, 62, 126, 26));

    // The two lengths of a pattern share one handler, like the numbers of a line. The shape itself
    // is edited in the dialog.
    const std::pair<TFloatInput *, int32_t TRMusterInfo::*> zahlen[]
        = {{FIMusterDicke, &TRMusterInfo::rmiDicke}, {FIMusterAbstand, &TRMusterInfo::rmiAbstand}};
    for (const auto &[input, wert] : zahlen)
        input->OnChangeValue = [this, input = input, wert = wert](QObject *) {
            TRMusterInfo *muster = AktMuster();
            if (FUpdating || !muster)
                return;
            const double v = input->Value();
            if (v < input->Min() || v > input->Max() || !FEingaben.Neu(*input))
                return;
            muster->*wert = int32_t(Round(v * 10));
            DGMuster->viewport()->update();
            Changed();
        };
    CBMusterFarbe->OnChanged = [this](QObject *) {
        TRMusterInfo *muster = AktMuster();
        if (FUpdating || !muster)
            return;
        muster->rmiFarbe = CBMusterFarbe->InnerColor();
        // Choosing a plain colour switches the colour run off but leaves its colours in the
        // record, so the dialog starts from them when it is opened again.
        muster->rmiColored = false;
        DGMuster->viewport()->update();
        Changed();
    };
    connect(BtnFarbverlauf, &QPushButton::clicked, this, [this] {
        TRMusterInfo *muster = AktMuster();
        if (!muster || !FarbenDlgExecute)
            return;
        // The dialog works on copies. Cancelling it leaves the record untouched, and nothing has
        // to be put back.
        TColors farben = muster->rmiColors;
        int32_t laenge = muster->rmiColorWidth;
        bool oszilliert = muster->rmiOszilated;
        if (!FarbenDlgExecute(farben, laenge, oszilliert))
            return;
        // The dialog may have run the event loop: the record is looked up anew.
        muster = AktMuster();
        if (!muster)
            return;
        muster->rmiColors = farben;
        muster->rmiColorWidth = laenge;
        muster->rmiOszilated = oszilliert;
        // Confirming the dialog switches the run on, even if no colour in it was changed. The
        // plain colour stays stored beside it.
        muster->rmiColored = true;
        DGMuster->viewport()->update();
        Changed();
    });
    connect(BtnMusterAendern, &QPushButton::clicked, this, [this] {
        TRMusterInfo *muster = AktMuster();
        if (!muster || !MusterDlgExecute)
            return;
        // Here too a copy is edited, and the pointer is fetched again after the dialog, for the
        // same reason as above. The whole record is replaced in one step.
        TRMusterInfo kopie = *muster;
        if (!MusterDlgExecute(kopie))
            return;
        muster = AktMuster();
        if (!muster)
            return;
        *muster = kopie;
        // The dialog edits the whole record, including the members shown on this page, so the
        // inputs are filled again.
        LoadMusterZeile();
        DGMuster->viewport()->update();
        Changed();
    });
}

TRMusterInfo *TFraObjRahmen::AktMuster()
{
    return FFeld ? CurrentRecord(FFeld->MusterInfos(), FMusterIndex) : nullptr;
}

// Also starts with the first record or with -1. Selecting the row is left to LoadMusterZeile,
// which does it in any case.
void TFraObjRahmen::LoadMuster()
{
    const int32_t anzahl = FFeld ? int32_t(FFeld->MusterInfos().size()) : 0;
    DGMuster->SetRecordCount(anzahl);
    FMusterIndex = anzahl > 0 ? 0 : -1;
    LoadMusterZeile();
}

void TFraObjRahmen::LoadMusterZeile()
{
    // Restores the former state for the same reason as LoadLinie: it runs inside SetInfos as well
    // as on its own.
    const bool updating = FUpdating;
    FUpdating = true;
    const TRMusterInfo *muster = AktMuster();
    // Without a record the panel is disabled and the inputs keep what they showed last.
    PnMuster->SetEnabled(muster != nullptr);
    if (muster) {
        FEingaben.Zeige(*FIMusterDicke, double(muster->rmiDicke) / 10);
        FEingaben.Zeige(*FIMusterAbstand, double(muster->rmiAbstand) / 10);
        CBMusterFarbe->SetInnerColor(muster->rmiFarbe);
    }
    DGMuster->SetSelected(FMusterIndex);
    UpdateMusterButtons();
    FUpdating = updating;
}

void TFraObjRahmen::UpdateMusterButtons()
{
    UpdateRecordButtons(BtnMusterHinzu, BtnMusterEinfuegen, BtnMusterEntfernen, FFeld != nullptr,
                        FMusterIndex, FFeld ? int32_t(FFeld->MusterInfos().size()) : 0);
}

void TFraObjRahmen::MusterNeu(bool Einfuegen)
{
    // Appending works without a current record, inserting does not, since it needs the row to
    // insert before.
    if (!FFeld || (Einfuegen && !AktMuster()))
        return;
    TRMusterInfos &infos = FFeld->MusterInfos();
    FFeld->ChangeMusterInfosSize(1);
    infos.back() = NeuesMuster();
    // The index moves to the new record before the grid is given its count and the row is loaded,
    // so grid, inputs and index speak of the same pattern.
    FMusterIndex = PlaceNewRecord(infos, FMusterIndex, Einfuegen);
    DGMuster->SetRecordCount(int32_t(infos.size()));
    LoadMusterZeile();
    Changed();
}

void TFraObjRahmen::MusterEntfernen()
{
    // At least one pattern remains, whether or not the button was enabled.
    if (!FFeld || !AktMuster() || FFeld->MusterInfos().size() < 2)
        return;
    TRMusterInfos &infos = FFeld->MusterInfos();
    FMusterIndex = RemoveRecord(infos, FMusterIndex);
    DGMuster->SetRecordCount(int32_t(infos.size()));
    LoadMusterZeile();
    Changed();
}

void TFraObjRahmen::MusterVerschieben(int32_t Von, int32_t Nach)
{
    if (!FFeld || !MoveRecord(FFeld->MusterInfos(), Von, Nach))
        return;
    // The selection goes with the moved pattern, so the inputs go on showing the same record.
    FMusterIndex = Nach;
    LoadMusterZeile();
    Changed();
}

void TFraObjRahmen::DrawMusterCell(
    QPainter &Painter, int32_t Col, int32_t Row, const QRect &Rect, bool Sel)
{
    static const std::array<const char *, 5> Koepfe {"", "Dicke", "Farbe", "Abstand", "Muster"};
    if (Row == 0 || Col == 0) {
        DrawRecordHeaderCell(Painter, palette(), DGMuster, Koepfe[size_t(Col)], Row, Rect);
        return;
    }
    if (!FFeld || Row - 1 >= int32_t(FFeld->MusterInfos().size()))
        return;
    const TRMusterInfo &muster = FFeld->MusterInfos()[size_t(Row - 1)];
    Painter.fillRect(Rect, palette().color(Sel ? QPalette::Highlight : QPalette::Base));
    Painter.setPen(palette().color(Sel ? QPalette::HighlightedText : QPalette::Text));
    switch (Col) {
    case 1:
    case 3:
        // Both lengths are right-aligned with a margin of five pixels, so that their decimals
        // stand one below the other.
        Painter.drawText(Rect.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter,
                         MmText(Col == 1 ? muster.rmiDicke : muster.rmiAbstand));
        break;
    case 2:
        // A run without colours could not be drawn, so such a pattern shows its plain colour.
        if (muster.rmiColored && !muster.rmiColors.isEmpty()) {
            Painter.fillRect(Rect, Qt::white);
            const TColors lauf = FarbLauf(muster);
            const int32_t n = int32_t(lauf.size());
            const QRect innen = Rect.adjusted(2, 2, -2, -2);
            int32_t w = 40;
            // Bands start 40 pixels wide and shrink until the run fits, but not below one. Four
            // bands in an inner width of 66 end at 16, because 4 * 17 = 68 is too wide and 4 * 16
            // = 64 fits; the 64 are then centred.
            while (w > 1 && n * w > innen.width())
                --w;
            QRect band(0, 0, n * w, innen.height());
            band.moveCenter(innen.center());
            int32_t index = 0;
            // The right and bottom of a QRect name its last pixel, while this rectangle wants the
            // edge behind it, hence the + 1.
            DrawColorRunGdi(&Painter,
                            TRect {band.left(), band.top(), band.right() + 1, band.bottom() + 1},
                            lauf, index, n, double(w));
        } else {
            ZeichneFarbLinie(Painter, Rect, muster.rmiFarbe, 255);
        }
        break;
    case 4: {
        const QRect innen = Rect.adjusted(2, 2, -2, -2);
        Painter.fillRect(innen, Qt::white);
        // The preview's size in the record's own units. A pattern from NeuesMuster gives 100 + 2 *
        // 25 = 150 by 25 + 25 + 3 * 2 = 56. A size of zero or less leaves the cell white.
        const int32_t breite = muster.rmiLaenge + 2 * muster.rmiHoeheO;
        const int32_t hoehe = muster.rmiHoeheO + muster.rmiHoeheU + 3 * muster.rmiDicke;
        if (breite <= 0 || hoehe <= 0)
            break;
        // A light pattern is drawn on grey, since it could not be told from a white ground. The
        // limit is the one the colour cell uses.
        const TColor grund
            = ColorBrightness(muster.rmiFarbe) >= 224 ? TColor(0x808080) : TColor(0xFFFFFF);
        FOrvCanvas->BeginDraw(breite, hoehe, grund, 150);
        if (!FOrvCanvas->HasHandle())
            break;
        // The pattern starts before the left edge and ends behind the right one. With a height of
        // 25 it runs from -25 to 175 on a canvas 150 wide, so its ends lie outside and the preview
        // looks like a piece of a longer frame.
        PaintMusterVorschau(
            *FOrvCanvas,
            QRect(-muster.rmiHoeheO, 0, muster.rmiLaenge + 4 * muster.rmiHoeheO, hoehe), muster);
        // The picture is fetched while the drawing is still open and painted after it is closed.
        // The canvas is one member reused by all cells, so each BeginDraw that got a handle needs
        // its EndDraw.
        const QImage bild = FOrvCanvas->Bitmap();
        FOrvCanvas->EndDraw();
        Painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is fitted to the cell without keeping its proportions: 150 by 56 becomes 92
        // by 16 in a cell of 100 by 24. Smoothing keeps thin lines readable at that scale.
        Painter.drawImage(Rect.adjusted(4, 4, -4, -4), bild);
        break;
    }
    default:
        break;
    }
}

// --- loading and notifying ---

void TFraObjRahmen::SetInfos(TFeldRahmen *Feld, TFraInnereFuellung *InnereFuellung)
{
    // Binds the frame to a field, or to none with nullptr. The new field is set first, as all the
    // loading methods read it from here.
    FFeld = Feld;
    FInnereFuellung = InnereFuellung;
    // Must be set before the tab is changed: PageChanged would otherwise write the kind into the
    // field, ask for other help and report a change.
    FUpdating = true;
    if (Feld) {
        // The position of the kind in the array is the tab to show. A kind without a page leaves
        // the current tab as it is and is not overwritten.
        const auto seite = std::find(SeitenTypen.begin(), SeitenTypen.end(), Feld->RahmenType());
        if (seite != SeitenTypen.end())
            PCRahmen->setCurrentIndex(int32_t(seite - SeitenTypen.begin()));
        LoadBild();
        LoadSymbol();
    }
    // These two also run without a field. They then empty the grids, set the indexes to -1 and
    // disable the inputs, while the picture and symbol pages keep what they showed.
    LoadLinien();
    LoadMuster();
    FUpdating = false;
}

// A tab is more than a view: turning to it gives the field that kind of frame. The settings of the
// other kinds stay in the field, so turning back finds them again.
void TFraObjRahmen::PageChanged()
{
    if (FUpdating || !FFeld)
        return;
    const int32_t seite = PCRahmen->currentIndex();
    if (seite < 0 || seite >= 4)
        return;
    FFeld->SetRahmenType(SeitenTypen[size_t(seite)]);
    if (OnHelpContext)
        OnHelpContext(this, SeitenHilfe[size_t(seite)]);
    // Runs after the new kind is in the field, so the inner fill can take it into account.
    // SetInfos may have been given none.
    if (FInnereFuellung)
        FInnereFuellung->SetCBFuellInnen();
    Changed();
}

// The way by which the edits on all pages reach the owner. It is called after the field has been
// written, so the owner finds the new values there. While loading, or without a field, it stays
// silent.
void TFraObjRahmen::Changed()
{
    if (!FUpdating && FFeld && OnRahmenChanged)
        OnRahmenChanged(this);
}

} // namespace opv
