/*
 * Runs the modal editor for a fill: background fill, pattern, the pattern's own fill and an
 * overlaid structure picture. Load takes working copies of the caller's fill, the frames and pages
 * edit those copies, and PreviewPaint draws straight from them. WriteBack moves the result into
 * the caller's fill after OK, and Unload then drops the copies. TDaten holds this shared state;
 * its Loaded and Updating flags tell handlers whether there is anything to edit and whether a
 * change comes from code. One dialog object is created on first use and serves later calls, so
 * nothing from one run may leak into the next.
 */
#include "props/FuellungDlg.h"

#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/ProgIdentity.h"
#include "controls/DrawGrid.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/Strukturen.h"
#include "props/Frame_Fuellung.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/FuellSeiten.h"
#include "props/FuellSeitenBitmaps.h"
#include "props/FuellSeitenFarben.h"
#include "props/FuellSeitenFormen.h"
#include "props/FuellSeitenKacheln.h"
#include "props/FuellSeitenMotive.h"
#include "props/FuellSeitenStreifen.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "shapes/PatternTiles.h"
#include "shapes/PatternTypes.h"
#include "shapes/PatternTypes_Shapes.h"
#include "shapes/PatternTypes_Texture.h"
#include "shapes/PatternTypes_XmasStar.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <array>
#include <cmath>
#include <vector>

namespace opv {

namespace {

constexpr int32_t DlgHelpContext = 1000;
constexpr int32_t FillFrameHelpContext = 88;
// One tenth of a millimetre is 0.4 pixel in the preview.
constexpr float PreviewScale = 0.4f;

// A row of the tab table. PCMuster's tab index, the row index and the TPatternType value are used
// interchangeably, so a row cannot move without the enumeration.
struct TMusterSeite
{
    // Read through QLatin1String, so it has to stay plain ASCII; Caption is decoded as UTF-8 and
    // may hold umlauts.
    const char *Name;
    const char *Caption;
    // Zero for the tiles row, because UpdateHelpContext takes the number from KachelSeiten there.
    int32_t HelpContext;
    // The pattern's own fill can be replaced by the "Musterfüllung".
    bool MusterFuellung;
};

// In tab order; the index is the pattern kind's ordinal.
constexpr std::array<TMusterSeite, PatternTypeCount> MusterSeiten {{
    {"TSOhneMuster", "Ohne Muster", 1000, false},
    {"TSBlumen", "Blumen", 1003, true},
    {"TSSterne", "Polygone/Sterne", 1013, true},
    {"TSKreise", "Kreise", 1012, true},
    {"TSStrahlen", "Strahlen", 1014, true},
    {"TSStreifen", "Streifen", 1015, false},
    {"TSFaeden", "Fäden", 1004, false},
    {"TSKacheln", "Kacheln", 0, true},
    {"TSVichy", "Vichy-Muster", 1017, false},
    {"TSTartan", "Tartan-Muster", 1016, false},
    {"TSKonfetti", "Konfetti", 207, false},
    {"TSQuadrate", "Quadrate", 209, false},
    {"TSShapes", "Shapes", 211, true},
    {"TSRauten", "Rauten", 214, false},
    {"TSWeihnachten", "Weihnachtssterne", 216, true},
    {"TSTexturen", "Bitmaps", 202, false},
}};

// Sizes the tile table, the tile copies and the tile pages alike; a new tile kind needs a row in
// KachelSeiten and a case in KachelKopie as well.
constexpr int32_t TileKindCount = 6;

struct TKachelSeite
{
    const char *Name;
    const char *Caption;
    int32_t HelpContext;
};

// The row index is cast to TPatternTileType when pages are made and tabs change, so the order must
// be that of the enumeration.
constexpr std::array<TKachelSeite, TileKindCount> KachelSeiten {{
    {"TSTileRechteck", "Rechtecke", 1010},
    {"TSTileRaute", "Rauten", 1009},
    {"TSTileSechseck", "Sechsecke", 1011},
    {"TSTileAchteck", "Achtecke", 1006},
    {"TSTileEllenbogen", "Ellenbogenverband", 1007},
    {"TSTileParkett", "Parkettverband", 1008},
}};

// The working copy of a kind: the fill's pattern when it is of that kind, else the defaults.
TPatternPtr MusterKopie(TPatternType Kind, const TPatternBasic &Source)
{
    // ptNone and ptTiles have no case and give null: the first has nothing to edit, and tiles are
    // copied singly by KachelKopie.
    switch (Kind) {
    case ptFlower:
        return TPatternPtr(new TPatternFlower(Source));
    case ptStar:
        return TPatternPtr(new TPatternStar(Source));
    case ptCircles:
        return TPatternPtr(new TPatternCircles(Source));
    case ptRays:
        return TPatternPtr(new TPatternRays(Source));
    case ptStripes:
        return TPatternPtr(new TPatternStripes(Source));
    case ptThreads:
        return TPatternPtr(new TPatternThreads(Source));
    case ptVichy:
        return TPatternPtr(new TPatternVichy(Source));
    case ptTartan:
        return TPatternPtr(new TPatternTartan(Source));
    case ptKonfetti:
        return TPatternPtr(new TPatternKonfetti(Source));
    case ptQuadrate:
        return TPatternPtr(new TPatternQuadrate(Source));
    case ptShapes:
        return TPatternPtr(new TPatternShapes(Source));
    case ptRauten:
        return TPatternPtr(new TPatternRauten(Source));
    case ptXmasStar:
        return TPatternPtr(new TPatternXmasStar(Source));
    case ptTexturen:
        return TPatternPtr(new TPatternTexture(Source));
    default:
        return nullptr;
    }
}

// Gives a tile of the wanted kind in either case: a default one from Create without a source,
// otherwise one built by that kind's constructor from the source, which may be of another kind.
std::unique_ptr<TPatternTileBasic> KachelKopie(TPatternTileType Kind,
                                               const TPatternTileBasic *Source)
{
    if (!Source)
        return TPatternTileBasic::Create(Kind);
    switch (Kind) {
    case pttRaute:
        return std::make_unique<TPatternTileRaute>(*Source);
    case pttSechseck:
        return std::make_unique<TPatternTileSechseck>(*Source);
    case pttAchteck:
        return std::make_unique<TPatternTileAchteck>(*Source);
    case pttEllenbogen:
        return std::make_unique<TPatternTileEllenbogen>(*Source);
    case pttParkett:
        return std::make_unique<TPatternTileParkett>(*Source);
    default:
        return std::make_unique<TPatternTileRechteck>(*Source);
    }
}

// The working copies of one fill slot: a copy of each kind, the slot's own kind taking its values.
struct TFuellSatz
{
    // Says which of the four copies counts. The others stay alive, so switching the kind back and
    // forth during one run brings back the values set earlier.
    TFillType Kind = ftNone;
    std::unique_ptr<TFillImage> Image;
    std::unique_ptr<TFillBlending> Blending;
    std::unique_ptr<TFillTexture> Texture;
    std::unique_ptr<TFillHatch> Hatch;

    // A null source is replaced by NoFill(), so the four constructors have an object to read and
    // Kind gets that object's type.
    void Make(const TFillBasic *Source)
    {
        const TFillBasic &quelle = Source ? *Source : *NoFill();
        Kind = quelle.FillType();
        Image = std::make_unique<TFillImage>(quelle);
        Blending = std::make_unique<TFillBlending>(quelle);
        Texture = std::make_unique<TFillTexture>(quelle);
        Hatch = std::make_unique<TFillHatch>(quelle);
    }

    // Any frame that was given these copies through Load must be detached first, as Unload does.
    void Free()
    {
        Image.reset();
        Blending.reset();
        Texture.reset();
        Hatch.reset();
    }

    // Null means that no fill is painted: for ftNone and for any kind without a copy here. The
    // result stays owned by this set and ends with Free.
    TFillBasic *Chosen() const
    {
        switch (Kind) {
        case ftImage:
            return Image.get();
        case ftBlending:
            return Blending.get();
        case ftTexture:
            return Texture.get();
        case ftHatched:
            return Hatch.get();
        default:
            return nullptr;
        }
    }

    // Hands over bare pointers, not copies. The frame's edits land in the very objects that Chosen
    // later returns, which is why OnChange has to report no more than the kind.
    void Load(TFraFuellung &Frame) const
    {
        Frame.SetFillInfos(Kind, Image.get(), true, Hatch.get(), Texture.get(), Blending.get());
    }
};

// Compares canonical paths, so links and ".." parts do not make one folder look like two.
// canonicalFilePath is empty for a path that does not exist; the emptiness test keeps two missing
// folders from counting as equal.
bool SameFolder(const QString &File, const QString &Folder)
{
    const QString datei = QFileInfo(QFileInfo(File).absolutePath()).canonicalFilePath();
    const QString ordner = QFileInfo(Folder).canonicalFilePath();
    return !datei.isEmpty() && datei == ordner;
}

// Returns a reference to the one stored chooser, so that SetStrukturDateiWahl can replace it. An
// empty file name from the chooser means that the user cancelled.
TStrukturDateiWahl &StrukturDateiWahl()
{
    static TStrukturDateiWahl wahl = [](QWidget *Parent) {
        return QFileDialog::getOpenFileName(Parent,
                                            QStringLiteral("Datei mit Strukturmuster hinzufügen:"),
                                            QString(), BildDateiFilter());
    };
    return wahl;
}

// The preview paints through its dialog.
class TVorschau : public QWidget
{
public:
    TVorschau(QWidget *Parent, std::function<void()> Paint)
        : QWidget(Parent)
        , FPaint(std::move(Paint))
    {
        // Qt does not clear the widget before an opaque paint event, so PreviewPaint has to cover
        // every pixel itself; its checkerboard does so.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override { FPaint(); }

private:
    std::function<void()> FPaint;
};

} // namespace

struct TDlgFuellung::TDaten
{
    TPatternType PatternKind = ptNone;
    // Indexed by pattern kind; an entry is null until Muster is first asked for it, and again
    // after Unload.
    std::array<TPatternPtr, PatternTypeCount> Patterns;
    TPatternTileType TileKind = pttRechteck;
    std::array<std::unique_ptr<TPatternTileBasic>, TileKindCount> Tiles;
    // The fill's pattern and tile the working copies are made from. A kind's copy is made when it
    // is first needed: some kinds build a texture as they are copied, and the result is the same
    // as making all of them at once, since the caller's fill does not change while it is edited.
    const TPatternBasic *QuellMuster = nullptr;
    // Null when the fill's pattern is not a tile pattern; KachelKopie then starts from defaults.
    const TPatternTileBasic *QuellKachel = nullptr;

    // Null for ptNone and ptTiles, and for every kind after Unload, when both the copies and
    // QuellMuster are gone. Callers have to test the result.
    TPatternBasic *Muster(TPatternType Kind)
    {
        TPatternPtr &kopie = Patterns[size_t(Kind)];
        if (!kopie && QuellMuster)
            kopie = MusterKopie(Kind, *QuellMuster);
        return kopie.get();
    }

    // Unlike Muster this needs no source, since KachelKopie supplies a default tile without one.
    TPatternTileBasic *Kachel(TPatternTileType Kind)
    {
        std::unique_ptr<TPatternTileBasic> &kopie = Tiles[size_t(Kind)];
        if (!kopie)
            kopie = KachelKopie(Kind, QuellKachel);
        return kopie.get();
    }
    TFuellSatz BG;
    TFuellSatz PF;
    bool DrawStructure = false;
    // Points to an entry of the structure pool or is null; it is not owned here.
    TStruktur *Structure = nullptr;
    // Column i of the grid shows element i. The pointers belong to the pool, and FillStrukturGrid
    // renews the list after an addition.
    std::vector<TStruktur *> GridItems;
    // True between Load and Unload. While it is false, SeiteLaden and WriteBack do nothing and the
    // preview shows just its checkerboard.
    bool Loaded = false;
    // True while code fills the controls, so that a change handler can tell this from user input.
    bool Updating = false;
    // Set for the length of PreviewPaint, so that a paint event arriving inside it draws nothing.
    bool Painting = false;
    // The pages' inputs, by pattern kind and tile kind (none for "Ohne Muster"); a page is loaded
    // from its working copy when it is first shown after the editor was opened.
    std::array<TFuellSeite *, PatternTypeCount> Seiten {};
    // Indexed by tile kind. These pages have no marks of their own in Geladen; the entry of
    // ptTiles stands for them together.
    std::array<TFuellSeite *, TileKindCount> KachelSeitenObjekte {};
    std::array<bool, PatternTypeCount> Geladen {};
};

// Creates the controls and leaves the wiring to FormCreate at the end, which needs all of them to
// exist.
TDlgFuellung::TDlgFuellung(QWidget *Parent)
    : QDialog(Parent)
    , D(std::make_unique<TDaten>())
{
    setObjectName(QStringLiteral("DlgFuellung"));
    setWindowTitle(QStringLiteral("Füllung bearbeiten:"));
    setProperty("HelpContext", DlgHelpContext);
    setFixedSize(958, 576);

    PCMuster = new TMyPageControl(this);
    PCMuster->setObjectName(QStringLiteral("PCMuster"));
    PCMuster->setGeometry(8, 8, 530, 212);
    for (size_t i = 0; i < MusterSeiten.size(); ++i) {
        auto *seite = new TMyTabSheet;
        seite->setObjectName(QLatin1String(MusterSeiten[i].Name));
        seite->setProperty("Tag", int32_t(i));
        PCMuster->AddSheet(seite, QString::fromUtf8(MusterSeiten[i].Caption));
        // The tiles tab carries a second tab control with one page per tile kind; its page is thus
        // chosen by two indexes, PatternKind and TileKind.
        if (i == ptTiles) {
            PCKacheln = new TMyPageControl(seite);
            PCKacheln->setObjectName(QStringLiteral("PCKacheln"));
            PCKacheln->setGeometry(2, 2, 520, 180);
            for (size_t k = 0; k < KachelSeiten.size(); ++k) {
                auto *kachel = new TMyTabSheet;
                kachel->setObjectName(QLatin1String(KachelSeiten[k].Name));
                kachel->setProperty("Tag", int32_t(k));
                PCKacheln->AddSheet(kachel, QString::fromUtf8(KachelSeiten[k].Caption));
            }
        }
    }

    PCFuellung = new TMyPageControl(this);
    PCFuellung->setObjectName(QStringLiteral("PCFuellung"));
    PCFuellung->setGeometry(544, 8, 406, 278);
    PCFuellung->setUsesScrollButtons(false);
    TSBGFuellung = new TMyTabSheet;
    TSBGFuellung->setObjectName(QStringLiteral("TSBGFuellung"));
    TSBGFuellung->setProperty("HelpContext", 1001);
    PCFuellung->AddSheet(TSBGFuellung, QStringLiteral("Hintergrundfüllung"));
    TSMusterFuellung = new TMyTabSheet;
    TSMusterFuellung->setObjectName(QStringLiteral("TSMusterFuellung"));
    TSMusterFuellung->setProperty("HelpContext", 1019);
    PCFuellung->AddSheet(TSMusterFuellung, QStringLiteral("Musterfüllung"));
    FraBGFuellung = new TFraFuellung(TSBGFuellung);
    FraBGFuellung->setObjectName(QStringLiteral("FraBGFuellung"));
    FraBGFuellung->move(0, 4);
    FraPFFuellung = new TFraFuellung(TSMusterFuellung);
    FraPFFuellung->setObjectName(QStringLiteral("FraPFFuellung"));
    FraPFFuellung->move(0, 4);
    FraPFFuellung->GBFuellung->setTitle(QString());
    for (TFraFuellung *frame : {FraBGFuellung, FraPFFuellung})
        frame->setProperty("HelpContext", FillFrameHelpContext);

    CPStruktur = new TOrvCheckPanel(this);
    CPStruktur->setObjectName(QStringLiteral("CPStruktur"));
    CPStruktur->SetCaption(QStringLiteral("Mit Struktur überlagern:"));
    CPStruktur->setProperty("HelpContext", 1018);
    CPStruktur->setGeometry(8, 220, 530, 72);
    SGStruktur = new TDrawGrid(CPStruktur);
    SGStruktur->setObjectName(QStringLiteral("SGStruktur"));
    // The height is one row of 40 pixels plus room for the horizontal scroll bar and 4 pixels of
    // margin.
    SGStruktur->setGeometry(10, 14, 440, 40 + TDrawGrid::ScrollArrowHeight() + 4);
    SGStruktur->SetRowCount(1);
    SGStruktur->SetDefaultRowHeight(40);
    SGStruktur->SetDefaultColWidth(48);
    TxtKeineStrukturen = new QLabel(
        QStringLiteral("Es wurden keine Strukturen gefunden bzw. geladen!"), CPStruktur);
    TxtKeineStrukturen->setObjectName(QStringLiteral("TxtKeineStrukturen"));
    TxtKeineStrukturen->setGeometry(10, 24, 440, 24);
    TxtKeineStrukturen->setVisible(false);
    BtnStrukturAdd = new TImgButton(CPStruktur);
    BtnStrukturAdd->setObjectName(QStringLiteral("BtnStrukturAdd"));
    BtnStrukturAdd->SetKind(bkNew);
    BtnStrukturAdd->setToolTip(QStringLiteral("Eine neue Struktur(-datei) hinzufügen."));
    BtnStrukturAdd->setGeometry(460, 18, 60, 40);

    Preview = new TVorschau(this, [this] { PreviewPaint(); });
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setGeometry(8, 294, 942, 242);

    BtnHelp = new TImgButton(this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->SetKind(bkHelp);
    BtnHelp->SetCaption(QStringLiteral("Hilfe"));
    BtnHelp->setGeometry(8, 542, 110, 28);
    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnOK->SetCaption(QStringLiteral("Übernehmen"));
    BtnOK->SetModalResult(mrOk);
    BtnOK->setGeometry(710, 542, 116, 28);
    BtnCancel = new TImgButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    BtnCancel->SetCaption(QStringLiteral("Verwerfen"));
    BtnCancel->SetModalResult(mrCancel);
    BtnCancel->setGeometry(834, 542, 116, 28);

    MsgStrukturFehler = new TExtDialog(this);
    MsgStrukturFehler->setObjectName(QStringLiteral("MsgStrukturFehler"));
    MsgStrukturFehler->Title = QStringLiteral("Struktur hinzufügen");
    MsgStrukturFehler->DialogType = mtError;

    FormCreate();
}

// Defined here because the unique_ptr to TDaten needs the complete type to delete it.
TDlgFuellung::~TDlgFuellung() = default;

void TDlgFuellung::FormCreate()
{
    // The pages get functions, not pointers, for reaching the copies: each run destroys the copies
    // and makes new ones, while the dialog and its pages stay. The two flags are passed by
    // address, as they live as long as D.
    TFuellSeitenUmfeld umfeld;
    umfeld.Muster = [this](TPatternType Kind) {
        return D->Muster(Kind);
    };
    umfeld.Kachel = [this](TPatternTileType Kind) {
        return D->Kachel(Kind);
    };
    umfeld.Updating = &D->Updating;
    umfeld.Loaded = &D->Loaded;
    umfeld.Vorschau = [this] {
        Preview->update();
    };
    using TMaker = TFuellSeite *(*)(const TFuellSeitenUmfeld &, QWidget *);
    // Fourteen of the sixteen kinds: ptNone has no inputs, and the tile pages are made in the loop
    // below. The order of this list does not matter, since each entry names its kind.
    const std::array<std::pair<TPatternType, TMaker>, 14> makers {{
        {ptTexturen, &MakeSeiteBitmaps},
        {ptThreads, &MakeSeiteFaeden},
        {ptKonfetti, &MakeSeiteKonfetti},
        {ptQuadrate, &MakeSeiteQuadrate},
        {ptShapes, &MakeSeiteShapes},
        {ptRauten, &MakeSeiteRauten},
        {ptXmasStar, &MakeSeiteWeihnachtssterne},
        {ptFlower, &MakeSeiteBlumen},
        {ptStar, &MakeSeiteSterne},
        {ptCircles, &MakeSeiteKreise},
        {ptRays, &MakeSeiteStrahlen},
        {ptStripes, &MakeSeiteStreifen},
        {ptVichy, &MakeSeiteVichy},
        {ptTartan, &MakeSeiteTartan},
    }};
    // Finds the parent sheet by the kind's ordinal, which holds because the constructor added the
    // sheets in table order.
    for (const auto &[kind, maker] : makers)
        D->Seiten[size_t(kind)] = maker(umfeld, PCMuster->widget(int32_t(kind)));
    for (int32_t k = 0; k < TileKindCount; ++k)
        D->KachelSeitenObjekte[size_t(k)]
            = MakeKachelSeite(TPatternTileType(k), umfeld, PCKacheln->widget(k));

    // The changed values are already in the working copies, so just the kind has to be noted
    // before repainting.
    FraBGFuellung->OnChange = [this](QObject *) {
        D->BG.Kind = FraBGFuellung->FillType();
        Preview->update();
    };
    FraPFFuellung->OnChange = [this](QObject *) {
        D->PF.Kind = FraPFFuellung->FillType();
        Preview->update();
    };
    // Connected after all sheets exist. Adding the first sheet already changes the current index,
    // and PCMusterChange would then reach for PCFuellung and Preview before they were made.
    connect(PCMuster, &QTabWidget::currentChanged, this, [this] { PCMusterChange(); });
    connect(PCKacheln, &QTabWidget::currentChanged, this, [this] { PCKachelnChange(); });
    CPStruktur->OnChecked = [this](QObject *) {
        CPStrukturChecked();
    };
    SGStruktur->OnDrawCell = [this](TDrawGrid *, QPainter &Painter, int32_t Col, int32_t,
                                    const QRect &Rect, bool Selected) {
        SGStrukturDrawCell(Painter, Col, Rect, Selected);
    };
    SGStruktur->OnSelectCell = [this](QObject *) {
        SGStrukturSelectCell();
    };
    connect(BtnStrukturAdd, &QPushButton::clicked, this, [this] { BtnStrukturAddClick(); });
}

// Replaces the file chooser for the whole program, not for one dialog. With an empty function
// BtnStrukturAddClick returns without doing anything.
void TDlgFuellung::SetStrukturDateiWahl(TStrukturDateiWahl Wahl)
{
    StrukturDateiWahl() = std::move(Wahl);
}

// True if the user took over the changes. WriteBack reads the working copies and so must come
// before Unload; after a cancel the fill keeps its old contents.
bool TDlgFuellung::Execute(TFillInfo &Fill, TLayoutBereich *Bereich)
{
    Load(Fill, Bereich);
    bool ok = false;
    try {
        ok = exec() == mrOk;
        if (ok)
            WriteBack(Fill);
    } catch (...) {
        // The dialog outlives this call, so its copies and its pointers into the caller's fill
        // must be dropped before the exception goes on.
        Unload();
        throw;
    }
    Unload();
    return ok;
}

void TDlgFuellung::Load(TFillInfo &Fill, TLayoutBereich *Bereich)
{
    // Clears what an earlier run may have left. The grid is filled next, because SelectStruktur
    // further down searches its list.
    Unload();
    FillStrukturGrid();

    D->BG.Make(Fill.FillBG());
    D->PF.Make(Fill.FillPF());
    D->BG.Load(*FraBGFuellung);
    D->PF.Load(*FraPFFuellung);
    FraBGFuellung->FBereich = Bereich;

    // A fill without a pattern is treated like one with NoPattern(), so the code below has an
    // object to refer to.
    const TPatternBasic &pattern = Fill.Pattern() ? *Fill.Pattern() : *NoPattern();
    D->PatternKind = pattern.PatternType();
    // Points into the caller's fill, which therefore has to stay alive and unchanged until Unload.
    D->QuellMuster = &pattern;
    const auto *tiles = dynamic_cast<const TPatternTiles *>(&pattern);
    const TPatternTileBasic *tile = tiles ? tiles->Tile() : nullptr;
    D->TileKind = tile ? tile->TileType() : pttRechteck;
    D->QuellKachel = tile;

    D->DrawStructure = Fill.DrawStructure();
    // Keeps CPStrukturChecked from treating the SetChecked below as a click by the user.
    D->Updating = true;
    CPStruktur->SetChecked(D->DrawStructure);
    SelectStruktur(Fill.Structure());

    // Both this and Loaded have to be set before the tabs are switched: the switch calls
    // PCMusterChange, and SeiteLaden skips a page that is marked as loaded or comes while Loaded
    // is false.
    D->Geladen.fill(false);
    D->Loaded = true;
    PCMuster->setCurrentIndex(int32_t(D->PatternKind));
    PCKacheln->setCurrentIndex(int32_t(D->TileKind));
    D->Updating = false;

    // Called directly because Qt sends no currentChanged when the index stays the same, as with
    // two fills of one pattern kind in a row; the page would keep the former values. If the signal
    // did come, the mark in Geladen prevents a second loading.
    PCMusterChange();
    PCKachelnChange();
}

// Needs the working copies, so it does nothing outside a run. A null from Chosen is stored as
// NoFill().
void TDlgFuellung::WriteBack(TFillInfo &Fill) const
{
    if (!D->Loaded)
        return;
    if (TFillBasic *bg = D->BG.Chosen())
        Fill.ChangeBGTo(*bg);
    else
        Fill.ChangeBGTo(TFillPtr(NoFill()));
    // Written back also while its tab is hidden for the chosen kind.
    if (TFillBasic *pf = D->PF.Chosen())
        Fill.ChangePFTo(*pf);
    else
        Fill.ChangePFTo(TFillPtr(NoFill()));
    if (D->PatternKind == ptNone) {
        Fill.SetPattern(NoPattern());
    } else if (D->PatternKind == ptTiles) {
        // The copies hold bare tiles, so the chosen one is wrapped in a tile pattern before it is
        // set; the other five tile kinds are dropped.
        const TPatternTiles tiles(*D->Kachel(D->TileKind));
        Fill.SetPattern(&tiles);
    } else {
        Fill.SetPattern(D->Muster(D->PatternKind));
    }
    Fill.SetDrawStructure(D->DrawStructure);
    // Stored also when the overlay is switched off.
    Fill.SetStructure(D->Structure);
}

// May be called repeatedly, also with nothing loaded. Loaded goes first, so that anything
// triggered by the resets below finds the editor closed.
void TDlgFuellung::Unload()
{
    D->Loaded = false;
    // The frames must not hold the copies beyond their end.
    FraBGFuellung->SetFillInfos(ftNone, nullptr, true, nullptr, nullptr, nullptr);
    FraPFFuellung->SetFillInfos(ftNone, nullptr, true, nullptr, nullptr, nullptr);
    D->BG.Free();
    D->PF.Free();
    for (TPatternPtr &pattern : D->Patterns)
        pattern.reset();
    for (auto &tile : D->Tiles)
        tile.reset();
    // Without this a late call of Muster would build a new copy from a fill that the caller may
    // have destroyed.
    D->QuellMuster = nullptr;
    D->QuellKachel = nullptr;
}

// Runs on a tab switch and at the end of Load. Without a current page the index is -1 and the
// state stays as it was.
void TDlgFuellung::PCMusterChange()
{
    const int32_t index = PCMuster->currentIndex();
    if (index < 0 || index >= PatternTypeCount)
        return;
    D->PatternKind = TPatternType(index);
    SeiteLaden(D->PatternKind);
    const bool zeigen = MusterSeiten[size_t(index)].MusterFuellung;
    // Leaves the pattern fill tab before it is hidden, so that the hidden page is not the current
    // one. Its values stay in D->PF and are there again when a kind that uses them is chosen.
    if (!zeigen && PCFuellung->currentWidget() == TSMusterFuellung)
        PCFuellung->setCurrentWidget(TSBGFuellung);
    PCFuellung->setTabVisible(PCFuellung->indexOf(TSMusterFuellung), zeigen);
    UpdateHelpContext();
    Preview->update();
}

// Fills a page from its working copy once per run. Later visits skip this, as the page's inputs
// still match the copy they edit.
void TDlgFuellung::SeiteLaden(TPatternType Kind)
{
    if (!D->Loaded || D->Geladen[size_t(Kind)])
        return;
    D->Geladen[size_t(Kind)] = true;
    // The former value is restored, not simply false: when Load switches the tab, this runs inside
    // Load's own updating phase, which must go on afterwards.
    const bool vorher = D->Updating;
    D->Updating = true;
    try {
        if (TFuellSeite *seite = D->Seiten[size_t(Kind)])
            seite->Laden();
        // ptTiles has no page object of its own. Its six tile pages are loaded together, so
        // PCKachelnChange need not load anything.
        if (Kind == ptTiles) {
            for (TFuellSeite *seite : D->KachelSeitenObjekte)
                if (seite)
                    seite->Laden();
        }
    } catch (...) {
        D->Updating = vorher;
        throw;
    }
    D->Updating = vorher;
}

void TDlgFuellung::PCKachelnChange()
{
    const int32_t index = PCKacheln->currentIndex();
    // An index outside the table leaves TileKind at its last valid value, which is used as an
    // array index elsewhere.
    if (index >= 0 && index < TileKindCount)
        D->TileKind = TPatternTileType(index);
    UpdateHelpContext();
    Preview->update();
}

void TDlgFuellung::UpdateHelpContext()
{
    const int32_t index = PCMuster->currentIndex();
    if (index < 0 || index >= PatternTypeCount)
        return;
    int32_t context = MusterSeiten[size_t(index)].HelpContext;
    // For tiles the number depends on the inner tab: with "Sechsecke", index 2, the context is
    // 1011 and not the table's 0.
    if (index == ptTiles)
        context = KachelSeiten[size_t(D->TileKind)].HelpContext;
    setProperty("HelpContext", context);
}

// Paints in layers from the bottom up: checkerboard, background fill, pattern, structure. The
// checkerboard shows wherever the layers above are transparent or absent.
void TDlgFuellung::PreviewPaint()
{
    QPainter painter(Preview);
    if (D->Painting)
        return;
    D->Painting = true;
    try {
        TMyGraphics graphics(&painter, false, true);
        graphics.SetFaktor(PreviewScale);
        graphics.SetPageScale(PreviewScale);
        // The box starts at the edge of its first pixel, not at that pixel's centre: otherwise
        // the fills would leave half of the first row and column to what lay there before,
        // which nothing else paints (the box is opaque).
        graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
        const QRect client = Preview->rect();
        // Turns pixels into tenths of a millimetre: 942 by 242 pixels divided by 0.4 give 2355 by
        // 605, an area of 235.5 by 60.5 mm. Rounding removes the small remainder of the float
        // division.
        const TGPRectF rect {0.0f, 0.0f, float(std::nearbyint(client.width() / PreviewScale)),
                             float(std::nearbyint(client.height() / PreviewScale))};
        graphics.FillRectangle(SharedCheckerBrush(), rect);
        if (D->Loaded) {
            if (TFillBasic *bg = D->BG.Chosen())
                bg->Fill(&graphics, rect, false);
            TFillBasic *pf = D->PF.Chosen();
            // True if the kind accepts a separate fill and one is chosen. Otherwise the pattern is
            // drawn by the call without a fill argument.
            const bool musterFuellung = MusterSeiten[size_t(D->PatternKind)].MusterFuellung && pf;
            // Has to be tested before Muster is asked, because that returns null for ptTiles; for
            // ptNone the null means that no pattern is drawn.
            if (D->PatternKind == ptTiles) {
                TPatternTileBasic *tile = D->Kachel(D->TileKind);
                if (musterFuellung)
                    tile->Draw(&graphics, rect, pf);
                else
                    tile->Draw(&graphics, rect);
            } else if (TPatternBasic *pattern = D->Muster(D->PatternKind)) {
                if (musterFuellung)
                    pattern->Draw(&graphics, rect, pf);
                else
                    pattern->Draw(&graphics, rect);
            }
            if (D->DrawStructure && D->Structure)
                FillWithStructure(D->Structure, &graphics, rect, false);
        }
        graphics.Flush();
    } catch (...) {
        // Without this reset one failed paint would leave the preview blocked for good.
        D->Painting = false;
        throw;
    }
    D->Painting = false;
}

void TDlgFuellung::CPStrukturChecked()
{
    // Load has already taken DrawStructure from the fill, so the tick it sets itself is ignored
    // here.
    if (D->Updating)
        return;
    D->DrawStructure = CPStruktur->Checked();
    Preview->update();
}

void TDlgFuellung::SGStrukturDrawCell(QPainter &Painter,
                                      int32_t Col,
                                      const QRect &Rect,
                                      bool Selected)
{
    // Comes before the range check, so that a cell without an entry is still painted white.
    Painter.fillRect(Rect, Qt::white);
    if (Col < 0 || Col >= int32_t(D->GridItems.size()))
        return;
    // Leaves 2 pixels free on each side for the selection frame: a cell of 48 by 40 gives a
    // picture of 44 by 36.
    const QRect innen = Rect.adjusted(2, 2, -2, -2);
    {
        // The inner block ends the graphics object before the painter is used directly again for
        // the frame.
        TMyGraphics graphics(&Painter, false, true);
        D->GridItems[size_t(Col)]->Draw(&graphics,
                                        TGPRectF {float(innen.x()), float(innen.y()),
                                                  float(innen.width()), float(innen.height())});
        graphics.Flush();
    }
    if (Selected) {
        Painter.save();
        Painter.setPen(QPen(SGStruktur->palette().color(QPalette::Highlight), 3));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(innen.adjusted(-1, -1, 1, 1));
        Painter.restore();
    }
}

// Also runs when code moves the selection. That does no harm, since SelectStruktur picks the
// column of the very structure it sets.
void TDlgFuellung::SGStrukturSelectCell()
{
    const int32_t col = SGStruktur->Col();
    if (col >= 0 && col < int32_t(D->GridItems.size()))
        D->Structure = D->GridItems[size_t(col)];
    Preview->update();
}

// Rebuilds the list from the pool; a missing pool counts as an empty one, and a message takes the
// grid's place. D->Structure is not touched, so both callers go on to SelectStruktur.
void TDlgFuellung::FillStrukturGrid()
{
    D->GridItems.clear();
    if (TStrukturen *pool = Strukturen())
        D->GridItems = pool->ItemsByName();
    const bool leer = D->GridItems.empty();
    SGStruktur->SetColCount(int32_t(D->GridItems.size()));
    SGStruktur->setVisible(!leer);
    TxtKeineStrukturen->setVisible(leer);
    SGStruktur->viewport()->update();
}

// Falls back to the first entry if the wanted structure is null, empty or not in the list, and to
// null if the list itself is empty.
void TDlgFuellung::SelectStruktur(TStruktur *Struktur)
{
    const bool echt = Struktur && !Struktur->IsEmpty();
    for (size_t i = 0; echt && i < D->GridItems.size(); ++i) {
        if (D->GridItems[i] == Struktur) {
            D->Structure = Struktur;
            // The scroll position set below is in pixels: entry 5 with columns of 48 gives 240.
            // The scroll bar limits the value to its range, so entries near the end stand further
            // right.
            SGStruktur->SetCol(int32_t(i));
            // The fill's structure stands leftmost in view.
            SGStruktur->horizontalScrollBar()->setValue(int32_t(i) * SGStruktur->DefaultColWidth());
            return;
        }
    }
    if (D->GridItems.empty()) {
        D->Structure = nullptr;
        return;
    }
    D->Structure = D->GridItems.front();
    SGStruktur->SetCol(0);
}

// Brings a picture file into the structures folder, loads it, adds it to the pool unless an equal
// entry exists, and selects it. Each failure ends with a message and leaves the pool unchanged.
void TDlgFuellung::BtnStrukturAddClick()
{
    TStrukturen *pool = Strukturen();
    const TStrukturDateiWahl &wahl = StrukturDateiWahl();
    if (!pool || !wahl)
        return;
    const QString datei = wahl(this);
    if (datei.isEmpty())
        return;
    const QString ordner = StructuresFolder();
    QString ziel = datei;
    // Remembers that ziel is a copy made here. Just such a copy may be deleted again below; a file
    // that already lay in the folder belongs to the user.
    bool kopiert = false;
    if (!SameFolder(datei, ordner)) {
        QDir().mkpath(ordner);
        QString grund;
        CopyFileUnique(datei, ordner, ziel, &grund);
        // CopyFileUnique reports the path of the copy through ziel, which may differ from the
        // original name; an empty path means failure, with the reason in grund.
        if (ziel.isEmpty()) {
            MsgStrukturFehler->Info
                = {QStringLiteral("Die Datei „%s“ konnte nicht in den Ordner der Strukturen"),
                   QStringLiteral("kopiert werden. Es wurde keine Struktur hinzugefügt."),
                   QString(), QStringLiteral("Grund: %s")};
            MsgStrukturFehler->ExecuteParams({QFileInfo(datei).fileName(), grund});
            return;
        }
        kopiert = true;
    }
    std::unique_ptr<TStruktur> neu;
    // The picture is loaded after copying, so that the structure refers to the file in the folder.
    // If loading fails, the copy is removed again.
    try {
        neu = std::make_unique<TStruktur>(ziel);
    } catch (const Exception &) {
        if (kopiert)
            QFile::remove(ziel);
        MsgStrukturFehler->Info
            = {QStringLiteral("Die Datei „%s“ enthält kein Bild, das als Struktur dienen kann."),
               QStringLiteral("Es wurde keine Struktur hinzugefügt.")};
        MsgStrukturFehler->ExecuteParams({QFileInfo(datei).fileName()});
        return;
    }
    // Both null and the pool's Empty() entry mean that no equal picture was found.
    TStruktur *struktur = pool->GetItem(neu.get());
    if (struktur && struktur != pool->Empty()) {
        // The pool holds the picture already: that entry is chosen, the copy is not needed.
        if (kopiert)
            QFile::remove(ziel);
    } else {
        // neu gives up the object so that it lives on in the pool; in the other branch it deletes
        // the duplicate on return.
        struktur = neu.release();
        pool->AddItem(struktur);
    }
    // The list has to be renewed first, since SelectStruktur finds just entries that are in
    // GridItems.
    FillStrukturGrid();
    SelectStruktur(struktur);
    Preview->update();
}

namespace {

// Returns a reference to the pointer itself, so that DlgFuellung can fill it and FreeDlgFuellung
// can clear it.
TDlgFuellung *&Instance()
{
    static TDlgFuellung *dialog = nullptr;
    return dialog;
}

} // namespace

// Creates the dialog on the first call, which must come after the QApplication exists, as for any
// widget. It has no parent, so FreeDlgFuellung has to delete it.
TDlgFuellung *DlgFuellung()
{
    if (!Instance())
        Instance() = new TDlgFuellung;
    return Instance();
}

// Does nothing if no dialog was made. Clearing the pointer lets a later DlgFuellung call create a
// new one.
void FreeDlgFuellung()
{
    delete Instance();
    Instance() = nullptr;
}

bool DlgFuellungExecute(TFillInfo &Fill, TLayoutBereich *Bereich)
{
    return DlgFuellung()->Execute(Fill, Bereich);
}

// Gives both frame classes the same function for opening this editor. The dialog itself is not
// created here but when that function is first called.
void InstallDlgFuellung()
{
    TFraFuellung3::SetStandardDlgFuellungExecute(&DlgFuellungExecute);
    TFraSchriftEffekte::SetStandardDlgFuellungExecute(&DlgFuellungExecute);
}

} // namespace opv
