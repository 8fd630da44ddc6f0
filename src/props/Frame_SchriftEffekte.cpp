/*
 * Builds and drives a five-tab Qt panel that edits the text effects, outline, fill and background
 * held in a TSchriftInfo owned elsewhere. The constructor creates the controls and hangs handlers
 * on them; SetInfos then copies the info's values into the controls. From there a user action runs
 * a handler that writes straight into the info, refreshes which panels are enabled and calls
 * Change, which informs the owner through OnChange. FChanging is the shared guard: it is set while
 * values are loaded, so that handlers neither write back nor announce. The two multi-colour lists
 * share one builder and differ only by the flag in TFarbListe.
 */
#include "props/Frame_SchriftEffekte.h"

#include "base/Rounding.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/NamedColors.h"
#include "props/FrameBilder.h"
#include "props/FrameHelpers.h"
#include "shapes/Fuellungen.h"
#include "text/SchriftInfo.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <utility>

namespace opv {

namespace {

// Stands as the frame's help context from construction until the first tab change, when the number
// of the new tab replaces it.
constexpr int32_t SchriftEffekteHelpContext = 98;
// The help contexts of the five tabs, in tab order.
constexpr int32_t TabHelpContexts[] = {45, 56, 46, 55, 49};

// The function-local static is built on first use, so SetStandardDlgFuellungExecute can store a
// default editor before a frame exists. Until then it is empty, and frames that start from it keep
// the fill button disabled.
TDlgFuellungExecute &EffektStandardFuellung()
{
    static TDlgFuellungExecute execute;
    return execute;
}

TMyRadioButton *EffektRadio(QWidget *Parent,
                            const char *Name,
                            const QString &Caption,
                            int32_t X,
                            int32_t Y,
                            int32_t Width = 100)
{
    auto *radio = new TMyRadioButton(Parent);
    radio->setObjectName(QLatin1String(Name));
    radio->setText(Caption);
    radio->setGeometry(X, Y, Width, 22);
    return radio;
}

TMyCheckBox *
EffektCheck(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Rect)
{
    auto *box = new TMyCheckBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setText(Caption);
    box->setGeometry(Rect);
    return box;
}

TOrvPanel *EffektPanel(QWidget *Parent, const char *Name, const QRect &Rect)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->BevelOuter = bvNone;
    panel->setGeometry(Rect);
    return panel;
}

TOrvColorBox *EffektColorBox(QWidget *Parent, const char *Name, const QRect &Rect)
{
    auto *box = new TOrvColorBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(Rect);
    return box;
}

TImgSpeedBtn *EffektButton(QWidget *Parent,
                           const char *Name,
                           const QString &Caption,
                           const QString &Hint,
                           const QRect &Rect)
{
    auto *btn = new TImgSpeedBtn(Parent);
    btn->setObjectName(QLatin1String(Name));
    if (!Caption.isEmpty())
        btn->SetCaption(Caption);
    btn->setToolTip(Hint);
    btn->setGeometry(Rect);
    return btn;
}

TMyTabSheet *EffektSheet(TMyPageControl *Pages, const char *Name, const QString &Caption)
{
    auto *sheet = new TMyTabSheet(Pages);
    sheet->setObjectName(QLatin1String(Name));
    Pages->AddSheet(sheet, Caption);
    return sheet;
}

// Packs a plain number into the pointer-sized item data of a combo box. The step through intptr_t
// widens the 32-bit value to pointer width first; the result is only a carrier and must not be
// dereferenced.
void *EffektItemData(int32_t Value)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(Value));
}

// The colour a colour cell shows, framed as the lists of the colour dialog are.
void EffektFarbZelle(
    TDrawGrid *Grid, QPainter &Painter, const QRect &Rect, bool Selected, ARGB Farbe)
{
    // Nested rectangles give the look: white base, a frame in the highlight or window colour, a
    // white gap, then the colour itself. For a rectangle of 36 by 40 pixels the frame measures 30
    // by 34, the white area 26 by 30 and the colour 20 by 24. The base reaches one pixel beyond
    // the cell on each side.
    Painter.fillRect(Rect.adjusted(-1, -1, 1, 1), Qt::white);
    const QRect rahmen = Rect.adjusted(3, 3, -3, -3);
    const QColor rahmenFarbe = Selected && Grid->isEnabled()
        ? Grid->palette().color(QPalette::Highlight)
        : Grid->palette().color(QPalette::Window);
    Painter.fillRect(rahmen, rahmenFarbe);
    const QRect weiss = rahmen.adjusted(2, 2, -2, -2);
    Painter.fillRect(weiss, Qt::white);
    const QRect innen = weiss.adjusted(2, 2, -2, -2);
    // In a disabled grid the mask cuts the alpha byte down, so an opaque colour goes from FF to 40
    // hex, which is 64 of 255. The white painted beneath then shows through and the cell looks
    // pale.
    Painter.fillRect(innen.adjusted(1, 1, -1, -1),
                     QColor::fromRgba(Grid->isEnabled() ? Farbe : (Farbe & 0x40FFFFFFu)));
}

} // namespace

// The controls of one multi-colour list and which of the two lists they edit.
struct TFraSchriftEffekte::TFarbListe
{
    // Read at each access to pick the matching members of the info: true leads to the MUL names
    // and FMFUmriss, false to the MF and MFF names.
    bool Umriss = false;
    // Must be set by the caller before BuildFarbListe, which hangs an OnChange handler on it. The
    // control pointers below are filled in by that function.
    TOrvPanel *Panel = nullptr;
    TDrawGrid *Grid = nullptr;
    TOrvColorBox *Current = nullptr;
    TImgSpeedBtn *Append = nullptr;
    TImgSpeedBtn *Insert = nullptr;
    TImgSpeedBtn *Delete = nullptr;
    TImgSpeedBtn *Anzahl = nullptr;
    TImgSpeedBtn *Zufall = nullptr;
    TDataComboBox *Range = nullptr;
    TMyCheckBox *Gray = nullptr;
    TMyCheckBox *Osz = nullptr;

    // This accessor and the three after it return references into the info, so callers read and
    // write the stored value through them. The const covers only this struct, not the info passed
    // in.
    TGPColors &Farben(TSchriftInfo &Info) const
    {
        return Umriss ? Info.FMehrfarbenUL : Info.FMehrfarben;
    }
    TRandomColorRange &Bereich(TSchriftInfo &Info) const
    {
        return Umriss ? Info.FMULFarbenBereich : Info.FMFFFarbenBereich;
    }
    bool &Grau(TSchriftInfo &Info) const
    {
        return Umriss ? Info.FMULGrauErlaubt : Info.FMFFGrauErlaubt;
    }
    bool &Oszilierend(TSchriftInfo &Info) const
    {
        return Umriss ? Info.FMFUmrissOsz : Info.FMFFuellOsz;
    }
    // Operations that change the length or order of a list go through the methods of TSchriftInfo.
    // Replacing a single colour is done directly through Farben instead.
    void Add(TSchriftInfo &Info, ARGB Farbe) const
    {
        Umriss ? Info.MULFarbeAdd(Farbe) : Info.MFFFarbeAdd(Farbe);
    }
    void InsertAt(TSchriftInfo &Info, ARGB Farbe, int32_t Index) const
    {
        Umriss ? Info.MULFarbeInsert(Farbe, Index) : Info.MFFFarbeInsert(Farbe, Index);
    }
    void DeleteAt(TSchriftInfo &Info, int32_t Index) const
    {
        Umriss ? Info.MULFarbeDelete(Index) : Info.MFFFarbeDelete(Index);
    }
    void Move(TSchriftInfo &Info, int32_t From, int32_t To) const
    {
        Umriss ? Info.MULFarbeMove(From, To) : Info.MFFFarbeMove(From, To);
    }
    // The caller fills the entries gained here with colours itself, so it relies on the list
    // holding Anzahl entries on return.
    void SetAnzahl(TSchriftInfo &Info, int32_t Anzahl) const
    {
        Umriss ? Info.MULFarbenAnzahl(Anzahl) : Info.MFFFarbenAnzahl(Anzahl);
    }
};

TFraSchriftEffekte::TFraSchriftEffekte(QWidget *parent)
    : QWidget(parent)
    , FMUL(std::make_unique<TFarbListe>())
    , FMFF(std::make_unique<TFarbListe>())
    , FDlgFuellungExecute(EffektStandardFuellung())
{
    setObjectName(QStringLiteral("FraSchriftEffekte"));
    setProperty("HelpContext", SchriftEffekteHelpContext);

    PCEffekte = new TMyPageControl(this);
    PCEffekte->setObjectName(QStringLiteral("PCEffekte"));
    TSEffekte = EffektSheet(PCEffekte, "TSEffekte", QStringLiteral("Effekte"));
    TSUmriss = EffektSheet(PCEffekte, "TSUmriss", QStringLiteral("Umrisslinien"));
    TSFuellung = EffektSheet(PCEffekte, "TSFuellung", QStringLiteral("Füllung"));
    TSHintergrund = EffektSheet(PCEffekte, "TSHintergrund", QStringLiteral("Texthintergrund"));
    TSTanzendeZeichen
        = EffektSheet(PCEffekte, "TSTanzendeZeichen", QStringLiteral("Tanzende Zeichen"));
    // The Build methods have to run before the tables further down, because those copy the control
    // pointers by value. A control created later would enter a table with whatever its member held
    // at that time.
    BuildEffekte();
    BuildUmriss();
    BuildFuellung();
    BuildHintergrund();
    FraTanzendeZeichen = new TFraTanzendeZeichen(TSTanzendeZeichen);
    FraTanzendeZeichen->move(0, 0);
    // The callbacks of the embedded frame are passed on under this frame's own identity, so the
    // owner deals with a single sender for the whole panel.
    FraTanzendeZeichen->OnChangeZeichen = [this](QObject *) {
        Change();
    };
    FraTanzendeZeichen->OnChangeInput = [this](QObject *) {
        if (OnChangeInput)
            OnChangeInput(this);
    };
    FraTanzendeZeichen->OnGetCharCount = [this](QObject *) {
        return CharCount();
    };

    // Colour buttons ask nothing while the frame loads.
    for (TOrvColorBox *box : findChildren<TOrvColorBox *>())
        box->OnBtnClick = [this](QObject *Sender, TColor &Color, uint8_t &Alpha, bool &Changed) {
            // Reporting no change by default means that a click which arrives during loading
            // leaves the box as it is. Otherwise AskFrameColor gets the references and decides the
            // colour, the alpha and the flag.
            Changed = false;
            if (!FChanging)
                AskFrameColor(Sender, Color, Alpha, Changed);
        };
    // Each row ties a colour box to the member it edits, so one handler serves them. A new box for
    // a single colour needs a row here and a matching SetGPColor in SetInfos. The two
    // current-colour boxes of the lists are missing on purpose: they edit a list entry and get
    // their handler in BuildFarbListe.
    const std::pair<TOrvColorBox *, ARGB TSchriftInfo::*> farben[] = {
        {CBSchatten, &TSchriftInfo::FFarbeSchatten},
        {CBReliefHell, &TSchriftInfo::FFarbeHell},
        {CBReliefDunkel, &TSchriftInfo::FFarbeDunkel},
        {CBExtruiert, &TSchriftInfo::FFarbeExtrude},
        {CBGluehen, &TSchriftInfo::FFarbeGluehen},
        {CBFarbeUl1, &TSchriftInfo::FFarbeUL1},
        {CBFarbeUL2, &TSchriftInfo::FFarbeUL2},
        {CBFarbeGL1, &TSchriftInfo::FFarbeGL1},
        {CBFarbeGL2, &TSchriftInfo::FFarbeGL2},
        {CBHGGluehen, &TSchriftInfo::FFarbeHGGluehen},
        {CBHGOversized, &TSchriftInfo::FFarbeHGOversized},
        {CBHGPolygon, &TSchriftInfo::FFarbeHGPolygon},
    };
    for (const auto &[box, farbe] : farben)
        box->OnChanged = [this, box = box, farbe = farbe](QObject *) {
            // While SetInfos fills the boxes, a notification from one of them must not write into
            // the info or reach the owner.
            if (FChanging || !FInfo)
                return;
            FInfo->*farbe = box->GPColor();
            Change();
        };

    // Widths in millimetres stored in tenths; relative sizes in percent stored as fractions.
    struct TWert
    {
        TFloatInput *Input;
        float TSchriftInfo::*Feld;
        // Input value times this factor gives the stored value. SetInfos has to undo it, dividing
        // by 10 or multiplying by 100, so both places must change together.
        double Faktor;
    };
    const TWert werte[] = {
        {FISchatten, &TSchriftInfo::FBreiteSchatten, 10},
        {FIRelief, &TSchriftInfo::FBreiteRelief, 10},
        {FIExtruiert, &TSchriftInfo::FBreiteExtrude, 10},
        {FIGluehen, &TSchriftInfo::FBreiteGluehen, 10},
        {FIBreiteUL1, &TSchriftInfo::FBreiteUL1, 10},
        {FIBreiteUL2, &TSchriftInfo::FBreiteUL2, 10},
        {FIBreiteGL1, &TSchriftInfo::FBreiteGL1, 10},
        {FIBreiteGL2, &TSchriftInfo::FBreiteGL2, 10},
        {FIHGGluehen, &TSchriftInfo::FRelSizeHGGluehen, 0.01},
        {FIHGOversized, &TSchriftInfo::FRelSizeHGOversized, 0.01},
        {FIHGPolySizeX, &TSchriftInfo::FRelSizeHGPolygonX, 0.01},
        {FIHGPolySizeY, &TSchriftInfo::FRelSizeHGPolygonY, 0.01},
        {FIHGPolyVerlauf, &TSchriftInfo::FSmoothHGPolygon, 0.01},
        {FIHGRoundSize, &TSchriftInfo::FHGPolyRoundSize, 0.01},
        {FIHGLevelSize, &TSchriftInfo::FHGPolyLevelSize, 0.01},
        {FIHGHexaSize, &TSchriftInfo::FHGPolyHexaSize, 0.01},
        {FIHGBulgeSize, &TSchriftInfo::FHGPolyBulgeSize, 0.01},
    };
    for (const TWert &wert : werte) {
        // The row is captured by value because the table lives only as long as the constructor,
        // while the handler lives as long as the input.
        wert.Input->OnChangeValue = [this, wert](QObject *) {
            if (FChanging || !FInfo)
                return;
            const double eingabe = wert.Input->Value();
            // Millimetres are rounded to whole tenths, so 2.5 is stored as 25; percentages are
            // only scaled, so 25 becomes 0.25. Comparing the factor with 10 by equality works
            // because 10 has an exact representation and comes unchanged from the table.
            const float neu
                = wert.Faktor == 10 ? float(Round(eingabe * 10)) : float(eingabe * wert.Faktor);
            // Leaving a field without altering its value must not announce a change, so an equal
            // result stops here.
            if (FInfo->*wert.Feld == neu)
                return;
            FInfo->*wert.Feld = neu;
            Change();
        };
        // Fires on typing, before a value is stored, and therefore tells the owner only that input
        // is pending. The stored value follows through OnChangeValue or is forced by
        // CommitPending.
        wert.Input->OnChangeText = [this](QObject *) {
            if (!FChanging && OnChangeInput)
                OnChangeInput(this);
        };
    }

    // QTabWidget reports index -1 when no page is left, so the index is checked before it is used
    // on the table. The property is updated before OnHelpContext is called, which lets that
    // handler read the new number through HelpContext.
    connect(PCEffekte, &QTabWidget::currentChanged, this, [this](int Index) {
        if (Index < 0 || Index >= int(std::size(TabHelpContexts)))
            return;
        setProperty("HelpContext", TabHelpContexts[Index]);
        if (OnHelpContext)
            OnHelpContext(this);
    });
    PCEffekte->setCurrentIndex(0);
    // The size is fixed first, since rect() on the next line takes its extent from it and the tab
    // control is to fill the whole frame.
    setFixedSize(sizeHint());
    PCEffekte->setGeometry(rect());
    // Gives the panels a consistent enabled state before the first SetInfos. The flag keeps
    // handlers quiet in case switching a control raises a notification.
    FChanging = true;
    UpdateEffekte();
    UpdateUmriss();
    UpdateFuellung();
    UpdateHintergrund();
    FChanging = false;
}

// Defaulted here and not in the header because std::unique_ptr needs the complete TFarbListe to
// delete it, and that struct is defined only in this file.
TFraSchriftEffekte::~TFraSchriftEffekte() = default;

// Puts the radio buttons in the left column and, from x = 100 on, one panel of settings per
// effect. Nothing is enabled here; UpdateEffekte does that from the stored effect.
void TFraSchriftEffekte::BuildEffekte()
{
    QWidget *s = TSEffekte;
    RBOhneEffekt = EffektRadio(s, "RBOhneEffekt", QStringLiteral("Ohne"), 8, 8, 90);
    RBSchatten = EffektRadio(s, "RBSchatten", QStringLiteral("Schattiert:"), 8, 38, 90);
    RBRelief = EffektRadio(s, "RBRelief", QStringLiteral("Relief:"), 8, 72, 90);
    RBGravur = EffektRadio(s, "RBGravur", QStringLiteral("Gravur:"), 8, 98, 90);
    RBExtruiert = EffektRadio(s, "RBExtruiert", QStringLiteral("Extruiert:"), 8, 134, 90);
    RBGluehen = EffektRadio(s, "RBGluehen", QStringLiteral("Glühen:"), 8, 168, 90);

    // The four strength fields share one layout and one set of input limits, so their columns line
    // up across the panels.
    auto staerke = [](QWidget *Panel, const char *Name) {
        MakeFrameLabel(QStringLiteral("Stärke:"), Panel, 4, 3, 44);
        TFloatInput *input = MakeFrameFloatInput(Panel, Name, 0.1, 6, 0.1, 1, QRect(48, 3, 54, 24));
        MakeFrameLabel(QStringLiteral("mm"), Panel, 104, 3, 26);
        return input;
    };
    PnSchatten = EffektPanel(s, "PnSchatten", QRect(100, 34, 292, 30));
    FISchatten = staerke(PnSchatten, "FISchatten");
    MakeFrameLabel(QStringLiteral("Farbe:"), PnSchatten, 132, 3, 92);
    CBSchatten = EffektColorBox(PnSchatten, "CBSchatten", QRect(226, 1, 58, 28));

    // Relief and engraving share this panel, which is why it is 60 pixels high and spans the rows
    // of both radio buttons. Changing the width or a colour for one of them changes it for the
    // other as well.
    PnRelief = EffektPanel(s, "PnRelief", QRect(100, 68, 292, 60));
    FIRelief = staerke(PnRelief, "FIRelief");
    MakeFrameLabel(QStringLiteral("\"Helle\" Farbe"), PnRelief, 132, 3, 92);
    CBReliefHell = EffektColorBox(PnRelief, "CBReliefHell", QRect(226, 1, 58, 28));
    MakeFrameLabel(QStringLiteral("\"Dunkle\" Farbe"), PnRelief, 132, 31, 92);
    CBReliefDunkel = EffektColorBox(PnRelief, "CBReliefDunkel", QRect(226, 30, 58, 28));

    PnExtruiert = EffektPanel(s, "PnExtruiert", QRect(100, 130, 292, 30));
    FIExtruiert = staerke(PnExtruiert, "FIExtruiert");
    MakeFrameLabel(QStringLiteral("Farbe:"), PnExtruiert, 132, 3, 92);
    CBExtruiert = EffektColorBox(PnExtruiert, "CBExtruiert", QRect(226, 1, 58, 28));

    PnGluehen = EffektPanel(s, "PnGluehen", QRect(100, 164, 292, 30));
    FIGluehen = staerke(PnGluehen, "FIGluehen");
    MakeFrameLabel(QStringLiteral("Farbe:"), PnGluehen, 132, 3, 92);
    CBGluehen = EffektColorBox(PnGluehen, "CBGluehen", QRect(226, 1, 58, 28));

    GBEffekte = new TOrvGroupBox(s);
    GBEffekte->setObjectName(QStringLiteral("GBEffekte"));
    GBEffekte->setTitle(QStringLiteral("Weitere Angaben:"));
    GBEffekte->setGeometry(4, 204, 388, 84);
    MakeFrameLabel(QStringLiteral("Effekt-Richtung:"), GBEffekte, 8, 22, 104);
    // The helper stores the created buttons in the four members passed by address. SetInfos needs
    // them to press the button of the stored direction.
    MakeShadowDirectionButtons(GBEffekte, QStringLiteral("BtnRichtung"), 114,
                               {&BtnRichtungUR, &BtnRichtungUL, &BtnRichtungOL, &BtnRichtungOR},
                               [this](TGPShadowDirection richtung) {
                                   if (FChanging || !FInfo)
                                       return;
                                   FInfo->FEffektRichtung = richtung;
                                   Change();
                               });
    CBHarterRand = EffektCheck(GBEffekte, "CBHarterRand", QStringLiteral("Harter Rand"),
                               QRect(8, 52, 200, 24));
    // QAbstractButton::clicked is not emitted by setChecked, so loading a value through SetInfos
    // does not run this handler. The same holds for the other check boxes and radio buttons
    // connected this way.
    connect(CBHarterRand, &QAbstractButton::clicked, this, [this] {
        if (FChanging || !FInfo)
            return;
        // The box means the opposite of the stored flag: ticked stores false in FWeicherEffekt.
        // SetInfos applies the same inversion when loading.
        FInfo->FWeicherEffekt = !CBHarterRand->isChecked();
        Change();
    });

    // SetInfos holds the same pairs to find the button for a stored value, so a new effect has to
    // be entered in both tables.
    const std::pair<TMyRadioButton *, TTextEffekt> radios[]
        = {{RBOhneEffekt, teOhne}, {RBSchatten, teSchatten},   {RBRelief, teRelief},
           {RBGravur, teGravur},   {RBExtruiert, teExtruiert}, {RBGluehen, teGluehen}};
    for (const auto &[radio, wert] : radios)
        connect(radio, &QAbstractButton::clicked, this, [this, wert = wert] {
            if (FChanging || !FInfo)
                return;
            FInfo->FTextEffekt = wert;
            // The order matters: UpdateEffekte reads the value just stored, and the owner is
            // informed only after the panels match it.
            UpdateEffekte();
            Change();
        });
}

// Creates the controls of one colour list and wires them; called once for the outline and once for
// the fill. Liste.Panel must already be set. The handlers reach the colours through the accessors
// of TFarbListe, so nothing below distinguishes the two lists.
void TFraSchriftEffekte::BuildFarbListe(TFarbListe &Liste, QWidget *Parent, const char *Prefix)
{
    // Names as "DGMULColors": the kind of control, the list's prefix, the role.
    const QString kurz = QLatin1String(Prefix);
    // Returns a temporary QByteArray. Taking constData() from it within a call is fine because the
    // temporary lives until the full expression ends, but the pointer must not be kept. With the
    // prefix MUL, "Btn" and "ColorAppend" give "BtnMULColorAppend".
    auto n = [&kurz](const char *Art, const char *Rest) {
        return (QLatin1String(Art) + kurz + QLatin1String(Rest)).toLatin1();
    };
    Liste.Grid = new TDrawGrid(Parent);
    Liste.Grid->setObjectName(QString::fromLatin1(n("DG", "Colors")));
    Liste.Grid->setGeometry(6, 4, 200, 44);
    Liste.Grid->SetDefaultColWidth(36);
    Liste.Append
        = EffektButton(Parent, n("Btn", "ColorAppend").constData(), QString(),
                       QStringLiteral("Hinzufügen einer weiteren Farbe"), QRect(212, 4, 24, 24));
    Liste.Append->SetKind(bkNew);
    Liste.Insert = EffektButton(
        Parent, n("Btn", "ColorInsert").constData(), QString(),
        QStringLiteral("Einfügen einer weiteren Farbe\r\nan die aktuell ausgewählte Stelle"),
        QRect(238, 4, 24, 24));
    Liste.Insert->SetKind(bkArrowDown);
    Liste.Delete
        = EffektButton(Parent, n("Btn", "ColorDelete").constData(), QString(),
                       QStringLiteral("Entfernt die aktuelle Farbe"), QRect(264, 4, 24, 24));
    Liste.Delete->SetKind(bkEditDelete);
    MakeFrameLabel(QStringLiteral("Aktuell ausgewählt:"), Parent, 212, 28, 122);
    Liste.Current
        = EffektColorBox(Parent, n("CB", "CurrentColor").constData(), QRect(334, 26, 52, 26));
    Liste.Anzahl = EffektButton(Parent, n("Btn", "Anzahl").constData(),
                                QStringLiteral("Farbenanzahl = Zeichenanzahl"), QString(),
                                QRect(6, 54, 190, 26));
    Liste.Zufall
        = EffektButton(Parent, n("Btn", "Zufall").constData(), QStringLiteral("Zufällige Farben"),
                       QString(), QRect(200, 54, 120, 26));
    Liste.Osz = EffektCheck(Parent, n("CB", "Oszilieren").constData(),
                            QStringLiteral("Oszilierend"), QRect(292, 4, 96, 24));
    MakeFrameLabel(QStringLiteral("Zufall:"), Parent, 6, 84, 44);
    Liste.Range = new TDataComboBox(Parent);
    Liste.Range->setObjectName(QString::fromLatin1(n("CB", "ColorRange")));
    Liste.Range->SetStyle(csDropDownList);
    Liste.Range->setGeometry(46, 84, 176, 24);
    // Each entry carries its range number as item data, and the OnChange handler of the box casts
    // that number back to TRandomColorRange.
    QList<TTextObject> bereiche;
    FillRandomColorRanges(bereiche);
    for (const TTextObject &bereich : bereiche)
        Liste.Range->Items().AddObject(bereich.first, EffektItemData(bereich.second));
    Liste.Gray = EffektCheck(Parent, n("CB", "GrayAllowed").constData(),
                             QStringLiteral("Graustufen erlaubt"), QRect(228, 84, 160, 24));

    // The handlers keep this raw pointer, so the struct must stay at its address for as long as
    // the controls can fire. Holding it in a unique_ptr member of the frame provides that.
    TFarbListe *l = &Liste;
    Liste.Grid->OnDrawCell = [this, l](TDrawGrid *Grid, QPainter &Painter, int32_t Col, int32_t Row,
                                       const QRect &Rect, bool Selected) {
        // A column without a colour behind it is left unpainted, for instance when no info is
        // loaded or the list is empty.
        if (!FInfo || Row != 0 || Col >= int32_t(l->Farben(*FInfo).size()))
            return;
        EffektFarbZelle(Grid, Painter, Rect, Selected, l->Farben(*FInfo)[size_t(Col)]);
    };
    auto zeigeAktuell = [this, l] {
        const int32_t col = l->Grid->Col();
        if (!FInfo || col < 0 || col >= int32_t(l->Farben(*FInfo).size()))
            return;
        // The flag is restored to its earlier value and not simply cleared, because this can run
        // while SetInfos is loading, and clearing it would end the guard too early. Setting it
        // keeps the box's OnChanged from storing the colour again.
        const bool war = FChanging;
        FChanging = true;
        l->Current->SetGPColor(l->Farben(*FInfo)[size_t(col)]);
        FChanging = war;
    };
    // After the list changed its length: the grid, the buttons and the row height follow.
    auto nachLaenge = [this, l, zeigeAktuell] {
        // There is no test for a null FInfo here, so callers have to make it first. The column
        // count comes before the rest because the selected column, the button states and the row
        // height depend on it.
        const auto anzahl = int32_t(l->Farben(*FInfo).size());
        l->Grid->SetColCount(anzahl);
        zeigeAktuell();
        // The last remaining colour cannot be deleted, so the button needs at least two entries as
        // well as an enabled panel.
        l->Delete->setEnabled(l->Panel->Enabled() && anzahl > 1);
        l->Current->SetEnabled(l->Panel->Enabled() && l->Grid->Col() >= 0);
        // If the columns do not fit the grid's width, the row gives up the height of the scroll
        // arrows. The test must follow SetColCount, or it would judge the old number of columns.
        l->Grid->SetRowHeight(0,
                              l->Grid->AllColsVisible() ? 40 : 40 - TDrawGrid::ScrollArrowHeight());
        l->Grid->viewport()->update();
        Change();
    };
    // A random opaque colour of the chosen range offered in the colour dialog.
    auto frageFarbe = [this, l](ARGB &Farbe) {
        // Dereferences FInfo without a test, so callers must put their own null check before this
        // call. When the dialog returns false, Farbe stays untouched and the caller gives up.
        TColor color = RandomColorInRange(l->Bereich(*FInfo), l->Grau(*FInfo));
        uint8_t alpha = 255;
        if (!TDlgColors::Execute(color, alpha))
            return false;
        Farbe = AlphaColorToGPColor(alpha, color);
        return true;
    };
    Liste.Grid->OnSelectCell = [zeigeAktuell](QObject *) {
        zeigeAktuell();
    };
    Liste.Grid->OnDblClick = [l](QObject *) {
        // The enabled state is tested by hand because BtnClick is called directly and not through
        // a mouse event, which Qt would withhold from a disabled widget.
        if (l->Current->Enabled())
            l->Current->BtnClick();
    };
    Liste.Grid->OnMoveCol = [this, l, zeigeAktuell](TDrawGrid *, int32_t From, int32_t To) {
        // Without an info the count is 0, so an index of 0 or more fails the test below. That same
        // test therefore also protects the dereference of FInfo in the move.
        const auto anzahl = FInfo ? int32_t(l->Farben(*FInfo).size()) : 0;
        if (FChanging || From >= anzahl || To >= anzahl)
            return;
        l->Move(*FInfo, From, To);
        // The selection follows the moved colour, so that later edits still apply to the same
        // entry.
        l->Grid->SetCol(To);
        zeigeAktuell();
        l->Grid->viewport()->update();
        Change();
    };
    Liste.Current->OnChanged = [this, l](QObject *) {
        const int32_t col = l->Grid->Col();
        if (FChanging || !FInfo || col < 0 || col >= int32_t(l->Farben(*FInfo).size()))
            return;
        // Replacing a colour leaves the length alone, so repainting is enough and the buttons and
        // row height need no update.
        l->Farben(*FInfo)[size_t(col)] = l->Current->GPColor();
        l->Grid->viewport()->update();
        Change();
    };
    Liste.Append->OnClick = [this, l, nachLaenge, frageFarbe](QObject *) {
        ARGB farbe = 0;
        // The evaluation order counts: the dialog comes last, so it opens only when the result can
        // be stored and FInfo is known to be valid.
        if (FChanging || !FInfo || !frageFarbe(farbe))
            return;
        l->Add(*FInfo, farbe);
        // The column for the new colour must exist before it can be selected. Going from three to
        // four colours, the count becomes 4 and column 3 is chosen, so nachLaenge then shows the
        // new colour as the current one.
        l->Grid->SetColCount(int32_t(l->Farben(*FInfo).size()));
        l->Grid->SetCol(l->Grid->ColCount() - 1);
        nachLaenge();
    };
    Liste.Insert->OnClick = [this, l, nachLaenge, frageFarbe](QObject *) {
        ARGB farbe = 0;
        if (FChanging || !FInfo || !frageFarbe(farbe))
            return;
        // An empty list from a file has no selected entry: inserting starts the list.
        l->InsertAt(*FInfo, farbe, std::max(l->Grid->Col(), 0));
        nachLaenge();
    };
    Liste.Delete->OnClick = [this, l, nachLaenge](QObject *) {
        const int32_t col = l->Grid->Col();
        // Repeats the limit that also governs the button's enabled state, so the list keeps one
        // colour even if the handler is reached in another way.
        if (FChanging || !FInfo || col < 0 || l->Farben(*FInfo).size() <= 1)
            return;
        l->DeleteAt(*FInfo, col);
        nachLaenge();
    };
    Liste.Anzahl->OnClick = [this, l, nachLaenge](QObject *) {
        if (FChanging || !FInfo)
            return;
        // The number may come from the owner's callback; a negative one is treated as 0.
        const int32_t anzahl = std::max(CharCount(), 0);
        const auto alt = int32_t(l->Farben(*FInfo).size());
        if (anzahl == alt)
            return;
        l->SetAnzahl(*FInfo, anzahl);
        // Only entries beyond the old length get a random colour. From 3 to 5 characters the loop
        // fills indices 3 and 4 and keeps 0 to 2; when the list shrinks, it does not run at all.
        for (int32_t i = alt; i < anzahl; ++i)
            l->Farben(*FInfo)[size_t(i)]
                = ColorToGPColor(RandomColorInRange(l->Bereich(*FInfo), l->Grau(*FInfo)));
        nachLaenge();
    };
    Liste.Zufall->OnClick = [this, l, zeigeAktuell](QObject *) {
        if (FChanging || !FInfo)
            return;
        // Overwrites the colours in place by reference. The length stays the same, so the shorter
        // refresh below replaces nachLaenge.
        for (ARGB &farbe : l->Farben(*FInfo))
            farbe = ColorToGPColor(RandomColorInRange(l->Bereich(*FInfo), l->Grau(*FInfo)));
        zeigeAktuell();
        l->Grid->viewport()->update();
        Change();
    };
    // The range and the grey setting only steer later random colours: nothing to announce.
    Liste.Range->OnChange = [this, l](QObject *) {
        // Without a selected entry there is no range number to read, so the stored range is kept.
        if (FChanging || !FInfo || l->Range->ItemIndex() < 0)
            return;
        l->Bereich(*FInfo) = TRandomColorRange(l->Range->Value());
    };
    connect(Liste.Gray, &QAbstractButton::clicked, this, [this, l] {
        if (FChanging || !FInfo)
            return;
        l->Grau(*FInfo) = l->Gray->isChecked();
    });
    connect(Liste.Osz, &QAbstractButton::clicked, this, [this, l] {
        if (FChanging || !FInfo)
            return;
        // Unlike the range and the grey setting, this flag is announced to the owner at once.
        l->Oszilierend(*FInfo) = l->Osz->isChecked();
        Change();
    });
    // Enabling the panel enables all of its children; the list's own rules come after.
    Liste.Panel->OnChange = [this, l](QObject *) {
        // UpdateUmriss and UpdateFuellung also call this handler directly, even with no info
        // loaded, so a null FInfo has to count as an empty list here.
        const auto anzahl = FInfo ? int32_t(l->Farben(*FInfo).size()) : 0;
        l->Delete->setEnabled(l->Panel->Enabled() && anzahl > 1);
        l->Current->SetEnabled(l->Panel->Enabled() && l->Grid->Col() >= 0);
        l->Grid->viewport()->update();
    };
}

// Lays out the outline tab. PnLinie1 serves the single, double and multi-colour outline alike,
// while the glowing line has a panel with its own pair of widths and colours. UpdateUmriss decides
// which of them are usable.
void TFraSchriftEffekte::BuildUmriss()
{
    QWidget *s = TSUmriss;
    RBOhneUmriss = EffektRadio(s, "RBOhneUmriss", QStringLiteral("Ohne"), 8, 6, 180);
    RBEinfLinie = EffektRadio(s, "RBEinfLinie", QStringLiteral("Einfarbige Linie"), 8, 28, 180);
    RBDoppelLinie = EffektRadio(s, "RBDoppelLinie", QStringLiteral("Doppelte Linie"), 8, 50, 180);
    RBGluehLinie = EffektRadio(s, "RBGluehLinie", QStringLiteral("Glühende Linie"), 8, 72, 180);
    RBMehrfLinie = EffektRadio(
        s, "RBMehrfLinie", QStringLiteral("Einfache Linie,  unterschiedliche Farben:"), 8, 94, 300);
    CBAbgerundet = EffektCheck(s, "CBAbgerundet", QStringLiteral("Linien werden abgerundet"),
                               QRect(196, 6, 196, 22));
    connect(CBAbgerundet, &QAbstractButton::clicked, this, [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->FULRounded = CBAbgerundet->isChecked();
        Change();
    });

    // The last two parameters are references to members, so the created controls land directly in
    // the frame. The constructor's tables and the OnChange handler below depend on them being set.
    auto linie = [](TOrvPanel *Panel, const QString &Titel, const char *Breite, const char *Farbe,
                    TFloatInput *&Input, TOrvColorBox *&Box) {
        MakeFrameLabel(Titel, Panel, 4, 0, 120);
        MakeFrameLabel(QStringLiteral("Breite:"), Panel, 4, 26, 42);
        Input = MakeFrameFloatInput(Panel, Breite, 0.1, 6, 0.1, 1, QRect(46, 26, 50, 24));
        MakeFrameLabel(QStringLiteral("mm"), Panel, 98, 26, 26);
        Box = EffektColorBox(Panel, Farbe, QRect(126, 24, 56, 28));
    };
    PnLinie1 = EffektPanel(s, "PnLinie1", QRect(4, 120, 192, 54));
    linie(PnLinie1, QStringLiteral("Äußere Linie:"), "FIBreiteUL1", "CBFarbeUl1", FIBreiteUL1,
          CBFarbeUl1);
    PnLinie2 = EffektPanel(s, "PnLinie2", QRect(200, 120, 192, 54));
    linie(PnLinie2, QStringLiteral("Innere Linie:"), "FIBreiteUL2", "CBFarbeUL2", FIBreiteUL2,
          CBFarbeUL2);
    // With several colours only the outer line's width applies.
    PnLinie1->OnChange = [this](QObject *) {
        // For toMultiColor the panel stays enabled for its width while this box is switched off,
        // since the colours then come from the list. The test of FInfo has to precede its members
        // because UpdateUmriss calls this with no info loaded too.
        CBFarbeUl1->SetEnabled(
            PnLinie1->Enabled() && FInfo
            && (FInfo->FTextOutline == toOutline || FInfo->FTextOutline == toDblOutline));
    };

    PnGluehLinie = EffektPanel(s, "PnGluehLinie", QRect(4, 176, 388, 30));
    MakeFrameLabel(QStringLiteral("Linie:"), PnGluehLinie, 4, 3, 40);
    FIBreiteGL1 = MakeFrameFloatInput(PnGluehLinie, "FIBreiteGL1", 0.1, 6, 0.1, 1, QRect(40, 3, 48, 24));
    MakeFrameLabel(QStringLiteral("mm"), PnGluehLinie, 90, 3, 24);
    CBFarbeGL1 = EffektColorBox(PnGluehLinie, "CBFarbeGL1", QRect(114, 1, 52, 28));
    MakeFrameLabel(QStringLiteral("Glüheffekt:"), PnGluehLinie, 172, 3, 72);
    FIBreiteGL2 = MakeFrameFloatInput(PnGluehLinie, "FIBreiteGL2", 0.1, 6, 0.1, 1, QRect(244, 3, 48, 24));
    MakeFrameLabel(QStringLiteral("mm"), PnGluehLinie, 294, 3, 24);
    CBFarbeGL2 = EffektColorBox(PnGluehLinie, "CBFarbeGL2", QRect(318, 1, 52, 28));

    PnMehrfLinie = EffektPanel(s, "PnMehrfLinie", QRect(4, 208, 388, 112));
    // Flag and panel are set before the builder runs, as it attaches a handler to the panel. The
    // assignments after the call make the frame's members point to the same controls; neither side
    // owns them, since Qt deletes them with their parent.
    FMUL->Umriss = true;
    FMUL->Panel = PnMehrfLinie;
    BuildFarbListe(*FMUL, PnMehrfLinie, "MUL");
    DGMULColors = FMUL->Grid;
    CBMULCurrentColor = FMUL->Current;
    BtnMULColorAppend = FMUL->Append;
    BtnMULColorInsert = FMUL->Insert;
    BtnMULColorDelete = FMUL->Delete;
    BtnMULAnzahl = FMUL->Anzahl;
    BtnMULZufall = FMUL->Zufall;
    CBMULColorRange = FMUL->Range;
    CBMULGrayAllowed = FMUL->Gray;
    CBMULOszilieren = FMUL->Osz;

    const std::pair<TMyRadioButton *, TTextOutline> radios[] = {{RBOhneUmriss, toNormal},
                                                                {RBEinfLinie, toOutline},
                                                                {RBDoppelLinie, toDblOutline},
                                                                {RBGluehLinie, toGlowing},
                                                                {RBMehrfLinie, toMultiColor}};
    for (const auto &[radio, wert] : radios)
        connect(radio, &QAbstractButton::clicked, this, [this, wert = wert] {
            if (FChanging || !FInfo)
                return;
            FInfo->FTextOutline = wert;
            // Needed even where PnLinie1 stays enabled: on a switch from toOutline to toMultiColor
            // its colour box still has to be turned off.
            UpdateUmriss();
            Change();
        });
}

// Lays out the fill tab: six radio buttons, of which only the fill and the multi-colour choice
// have a panel of settings. The fill itself is not edited here but in an external editor opened by
// EditFill.
void TFraSchriftEffekte::BuildFuellung()
{
    QWidget *s = TSFuellung;
    RBMaske = EffektRadio(s, "RBMaske", QStringLiteral("Objekthintergrund"), 8, 6, 180);
    RBHintergrund = EffektRadio(s, "RBHintergrund", QStringLiteral("Objektfüllung"), 8, 28, 180);
    RBOhneFuellung = EffektRadio(s, "RBOhneFuellung", QStringLiteral("Ohne"), 8, 50, 180);
    RBSchriftfarbe = EffektRadio(s, "RBSchriftfarbe", QStringLiteral("Schriftfarbe"), 200, 6, 180);
    RBFuellung = EffektRadio(s, "RBFuellung", QStringLiteral("Füllung:"), 8, 76, 180);
    PnTextFuelllung = EffektPanel(s, "PnTextFuelllung", QRect(4, 98, 388, 98));
    PBPreview = new QWidget(PnTextFuelllung);
    PBPreview->setObjectName(QStringLiteral("PBPreview"));
    PBPreview->setGeometry(6, 2, 300, 60);
    // The preview is a plain QWidget without a paint routine of its own, so eventFilter draws it
    // and handles its double-click.
    PBPreview->installEventFilter(this);
    BtnFuellung = EffektButton(PnTextFuelllung, "BtnFuellung", QStringLiteral("Füllung ..."),
                               QStringLiteral("Füllung bearbeiten"), QRect(310, 2, 74, 60));
    BtnFuellung->OnClick = [this](QObject *) {
        EditFill();
    };
    CBRotFuellung = new TDataComboBox(PnTextFuelllung);
    CBRotFuellung->setObjectName(QStringLiteral("CBRotFuellung"));
    CBRotFuellung->SetStyle(csDropDownList);
    CBRotFuellung->setGeometry(6, 68, 378, 24);
    const char *const drehungen[]
        = {"Die Füllung wird nicht gedreht", "Die Füllung hat die gleiche Drehung wie das Objekt",
           "Die Füllung hat die gleiche Drehung wie der Text",
           "Jedes Zeichen wird einzeln gefüllt und entsprechend gedreht"};
    // The position in the list is the stored number, as the handler casts it straight to
    // TTextRotFuellung. Reordering the texts would change the meaning of stored values, and the
    // loop limit must match the number of texts.
    for (int32_t i = 0; i < 4; ++i)
        CBRotFuellung->Items().AddObject(QString::fromUtf8(drehungen[i]), EffektItemData(i));
    CBRotFuellung->OnChange = [this](QObject *) {
        if (FChanging || !FInfo || CBRotFuellung->ItemIndex() < 0)
            return;
        FInfo->FTextRotFuellung = TTextRotFuellung(CBRotFuellung->Value());
        Change();
    };
    // The panel's children are enabled with it; the editor button also needs an editor.
    PnTextFuelllung->OnChange = [this](QObject *) {
        // The editor is tested on every call, not once at build time. SetDlgFuellungExecute
        // therefore only has to run this handler again to bring the button up to date.
        BtnFuellung->setEnabled(PnTextFuelllung->Enabled() && bool(FDlgFuellungExecute));
    };

    RBMehrfarbig = EffektRadio(s, "RBMehrfarbig", QStringLiteral("Mehrfarbig:"), 8, 200, 180);
    PnMehrfFuellung = EffektPanel(s, "PnMehrfFuellung", QRect(4, 222, 388, 112));
    FMFF->Umriss = false;
    FMFF->Panel = PnMehrfFuellung;
    BuildFarbListe(*FMFF, PnMehrfFuellung, "MFF");
    DGMFFColors = FMFF->Grid;
    CBMFFCurrentColor = FMFF->Current;
    BtnMFFColorAppend = FMFF->Append;
    BtnMFFColorInsert = FMFF->Insert;
    BtnMFFColorDelete = FMFF->Delete;
    BtnMFFAnzahl = FMFF->Anzahl;
    BtnMFFZufall = FMFF->Zufall;
    CBMFFColorRange = FMFF->Range;
    CBMFFGrayAllowed = FMFF->Gray;
    CBMFFOszilieren = FMFF->Osz;

    const std::pair<TMyRadioButton *, TTextFuellung> radios[]
        = {{RBMaske, tfMaske},       {RBHintergrund, tfHintergrund},
           {RBOhneFuellung, tfOhne}, {RBSchriftfarbe, tfSchriftFarbe},
           {RBFuellung, tfFuellung}, {RBMehrfarbig, tfMehrfarbig}};
    for (const auto &[radio, wert] : radios)
        connect(radio, &QAbstractButton::clicked, this, [this, wert = wert] {
            if (FChanging || !FInfo)
                return;
            FInfo->FTextFuellung = wert;
            UpdateFuellung();
            Change();
        });
}

// Lays out the text background tab. The sizes on it are percentages from the user's side and
// fractions in the info, converted by the table in the constructor and by SetInfos.
void TFraSchriftEffekte::BuildHintergrund()
{
    QWidget *s = TSHintergrund;
    auto *hinweis = MakeFrameLabel(
        QStringLiteral("(Alle Angaben relativ zur aktuellen Schriftgröße)"), s, 8, 2, 380);
    hinweis->setObjectName(QStringLiteral("LblHGHinweis"));
    RBHGOhne = EffektRadio(s, "RBHGOhne", QStringLiteral("Ohne"), 8, 28);
    RBHGGluehen = EffektRadio(s, "RBHGGluehen", QStringLiteral("Glühen:"), 8, 56);
    RBHGOversized = EffektRadio(s, "RBHGOversized", QStringLiteral("Übergröße:"), 8, 90);
    RBHGPolygon = EffektRadio(s, "RBHGPolygon", QStringLiteral("Fläche:"), 8, 124);

    auto relStaerke = [](TOrvPanel *Panel, const char *Input, const char *Farbe, TFloatInput *&In,
                         TOrvColorBox *&Box) {
        MakeFrameLabel(QStringLiteral("Rel. Stärke:"), Panel, 4, 3, 72);
        In = MakeFrameFloatInput(Panel, Input, 1, 100, 1, 0, QRect(76, 3, 48, 24));
        MakeFrameLabel(QStringLiteral("%"), Panel, 126, 3, 16);
        MakeFrameLabel(QStringLiteral("Farbe:"), Panel, 146, 3, 44);
        Box = EffektColorBox(Panel, Farbe, QRect(190, 1, 58, 28));
    };
    PnHGGluehen = EffektPanel(s, "PnHGGluehen", QRect(100, 52, 292, 30));
    relStaerke(PnHGGluehen, "FIHGGluehen", "CBHGGluehen", FIHGGluehen, CBHGGluehen);
    PnHGOversized = EffektPanel(s, "PnHGOversized", QRect(100, 86, 292, 30));
    relStaerke(PnHGOversized, "FIHGOversized", "CBHGOversized", FIHGOversized, CBHGOversized);

    PnHGPolygon = EffektPanel(s, "PnHGPolygon", QRect(4, 146, 388, 192));
    MakeFrameLabel(QStringLiteral("Form:"), PnHGPolygon, 4, 2, 40);
    CBHGPolygonForm = new TDataComboBox(PnHGPolygon);
    CBHGPolygonForm->setObjectName(QStringLiteral("CBHGPolygonForm"));
    CBHGPolygonForm->SetStyle(csDropDownList);
    CBHGPolygonForm->setGeometry(44, 2, 340, 24);
    const char *const formen[] = {"Normales Rechteck",
                                  "Abgerundetes Rechteck",
                                  "Rechteck mit abgeflachen Ecken",
                                  "Sechseck, die vertikalen Seiten laufen spitz zusammen",
                                  "Oval, die vertikalen Seiten sind halbrund",
                                  "Seiten links und rechts sind Rundungen"};
    // As with the fill rotation, the index is the number that gets cast to the enum, here
    // TGPBkgrShapeForm, so texts and enum values must keep the same order.
    for (int32_t i = 0; i < 6; ++i)
        CBHGPolygonForm->Items().AddObject(QString::fromUtf8(formen[i]), EffektItemData(i));
    CBHGPolygonForm->OnChange = [this](QObject *) {
        if (FChanging || !FInfo || CBHGPolygonForm->ItemIndex() < 0)
            return;
        FInfo->FTextHGForm = TGPBkgrShapeForm(CBHGPolygonForm->Value());
        // The shape decides which size field is visible, so the page is switched after the form is
        // stored and before the owner is told.
        ShowHGPolySize();
        Change();
    };
    // Positions follow from the label width: with 150 the input starts at x = 154 and the unit at
    // 208. The lower limit is a parameter because overhangs may be 0, while the corner sizes start
    // at 1 and the bulge at 5.
    auto prozent = [](QWidget *Parent, const QString &Text, const char *Name, double Min, int32_t Y,
                      int32_t LabelWidth, const QString &Einheit) {
        MakeFrameLabel(Text, Parent, 4, Y, LabelWidth);
        TFloatInput *input
            = MakeFrameFloatInput(Parent, Name, Min, 100, 1, 0, QRect(4 + LabelWidth, Y, 52, 24));
        MakeFrameLabel(Einheit, Parent, 4 + LabelWidth + 54, Y, 200);
        return input;
    };
    FIHGPolySizeX = prozent(PnHGPolygon, QStringLiteral("Horizotaler Überstand:"), "FIHGPolySizeX",
                            0, 32, 150, QStringLiteral("%"));
    FIHGPolySizeY = prozent(PnHGPolygon, QStringLiteral("Vertikaler Überstand:"), "FIHGPolySizeY",
                            0, 60, 150, QStringLiteral("%"));
    FIHGPolyVerlauf = prozent(PnHGPolygon, QStringLiteral("Verlaufsbreite:"), "FIHGPolyVerlauf", 0,
                              88, 150, QStringLiteral("%"));
    MakeFrameLabel(QStringLiteral("Farbe:"), PnHGPolygon, 270, 32, 44);
    CBHGPolygon = EffektColorBox(PnHGPolygon, "CBHGPolygon", QRect(314, 30, 58, 28));

    // With its tab row hidden and no border, the page control serves as a stack of size fields.
    // The user cannot switch it; ShowHGPolySize selects the page.
    PCHGPolySize = new TMyPageControl(PnHGPolygon);
    PCHGPolySize->setObjectName(QStringLiteral("PCHGPolySize"));
    PCHGPolySize->TabRow()->hide();
    PCHGPolySize->SetShowBorder(false);
    PCHGPolySize->setDocumentMode(true);
    PCHGPolySize->setGeometry(0, 116, 388, 32);
    auto seite = [this](const char *Name) {
        auto *sheet = new TMyTabSheet(PCHGPolySize);
        sheet->setObjectName(QLatin1String(Name));
        PCHGPolySize->AddSheet(sheet, QString());
        return sheet;
    };
    // The order in which the pages are added is fixed by the numbers in ShowHGPolySize: empty page
    // 0, then rounding 1, levelling 2, hexagon 3 and bulge 4.
    seite("TSHGOhneGroesse");
    FIHGRoundSize
        = prozent(seite("TSHGRound"), QStringLiteral("Größe der Rundung:"), "FIHGRoundSize", 1, 4,
                  150, QStringLiteral("% der kleinsten Flächenseite"));
    FIHGLevelSize
        = prozent(seite("TSHGLevel"), QStringLiteral("Größe der Ablachung:"), "FIHGLevelSize", 1, 4,
                  150, QStringLiteral("% der kleinsten Seitenlänge"));
    FIHGHexaSize = prozent(seite("TSHGHexa"), QStringLiteral("Größe der Ausbuchtung:"),
                           "FIHGHexaSize", 1, 4, 150, QStringLiteral("% der halben Formhöhe"));
    FIHGBulgeSize = prozent(seite("TSHGBulge"), QStringLiteral("Größe der Ausbuchtung:"),
                            "FIHGBulgeSize", 5, 4, 150, QStringLiteral("% zur Flächenhöhe"));
    CBHGKomplett = EffektCheck(PnHGPolygon, "CBHGKomplett",
                               QStringLiteral("Fläche umfasst den kompletten (mehrzeiligen)Text"),
                               QRect(4, 156, 380, 24));
    connect(CBHGKomplett, &QAbstractButton::clicked, this, [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->FTextHGKomplett = CBHGKomplett->isChecked();
        Change();
    });

    const std::pair<TMyRadioButton *, TTextHintergrund> radios[] = {{RBHGOhne, thOhne},
                                                                    {RBHGGluehen, thGluehen},
                                                                    {RBHGOversized, thOversized},
                                                                    {RBHGPolygon, thPolygon}};
    for (const auto &[radio, wert] : radios)
        connect(radio, &QAbstractButton::clicked, this, [this, wert = wert] {
            if (FChanging || !FInfo)
                return;
            FInfo->FTextHG = wert;
            UpdateHintergrund();
            Change();
        });
}

// Switches the frame to another info, or to none when Info is null. The pointer is kept and edits
// go straight into the object, so it must stay valid until it is replaced. The previous info must
// also still exist at this call, since pending input is committed to it first.
void TFraSchriftEffekte::SetInfos(TSchriftInfo *Info)
{
    // Runs before FInfo is replaced; afterwards a half-entered number from the old text would end
    // up in the new one.
    CommitPending();
    FInfo = Info;
    FChanging = true;
    // The destructor clears the flag on every way out, including the early return for a null info.
    // It sets false and does not restore an earlier value, so this method must not be nested
    // inside another guarded section.
    struct TZurueck
    {
        bool &Flag;
        ~TZurueck() { Flag = false; }
    } zurueck {FChanging};
    FraTanzendeZeichen->SetInfos(Info);
    // Without an info the controls keep the values they last showed; the Update methods fall back
    // to defaults that disable the panels.
    if (!Info) {
        UpdateEffekte();
        UpdateUmriss();
        UpdateFuellung();
        UpdateHintergrund();
        return;
    }
    // Effects.
    const std::pair<TMyRadioButton *, TTextEffekt> effekte[]
        = {{RBOhneEffekt, teOhne}, {RBSchatten, teSchatten},   {RBRelief, teRelief},
           {RBGravur, teGravur},   {RBExtruiert, teExtruiert}, {RBGluehen, teGluehen}};
    // A stored value that has no pair in the table leaves the previously checked button as it was.
    for (const auto &[radio, wert] : effekte)
        if (Info->FTextEffekt == wert)
            radio->setChecked(true);
    // Undoes the conversion of the input handlers: a stored width of 15 tenths is shown as 1.5 mm.
    FISchatten->SetValue(Info->FBreiteSchatten / 10);
    FIRelief->SetValue(Info->FBreiteRelief / 10);
    FIGluehen->SetValue(Info->FBreiteGluehen / 10);
    FIExtruiert->SetValue(Info->FBreiteExtrude / 10);
    CBSchatten->SetGPColor(Info->FFarbeSchatten);
    CBReliefHell->SetGPColor(Info->FFarbeHell);
    CBReliefDunkel->SetGPColor(Info->FFarbeDunkel);
    CBExtruiert->SetGPColor(Info->FFarbeExtrude);
    CBGluehen->SetGPColor(Info->FFarbeGluehen);
    switch (Info->FEffektRichtung) {
    case sdBottomLeft:
        BtnRichtungUL->SetDown(true);
        break;
    case sdTopLeft:
        BtnRichtungOL->SetDown(true);
        break;
    case sdTopRight:
        BtnRichtungOR->SetDown(true);
        break;
    // Takes the remaining direction and also a value not named above, so one button is always
    // pressed.
    default:
        BtnRichtungUR->SetDown(true);
        break;
    }
    CBHarterRand->setChecked(!Info->FWeicherEffekt);
    UpdateEffekte();

    // Outline.
    const std::pair<TMyRadioButton *, TTextOutline> umrisse[] = {{RBOhneUmriss, toNormal},
                                                                 {RBEinfLinie, toOutline},
                                                                 {RBDoppelLinie, toDblOutline},
                                                                 {RBGluehLinie, toGlowing},
                                                                 {RBMehrfLinie, toMultiColor}};
    for (const auto &[radio, wert] : umrisse)
        if (Info->FTextOutline == wert)
            radio->setChecked(true);
    CBAbgerundet->setChecked(Info->FULRounded);
    FIBreiteUL1->SetValue(Info->FBreiteUL1 / 10);
    FIBreiteUL2->SetValue(Info->FBreiteUL2 / 10);
    FIBreiteGL1->SetValue(Info->FBreiteGL1 / 10);
    FIBreiteGL2->SetValue(Info->FBreiteGL2 / 10);
    CBFarbeUl1->SetGPColor(Info->FFarbeUL1);
    CBFarbeUL2->SetGPColor(Info->FFarbeUL2);
    CBFarbeGL1->SetGPColor(Info->FFarbeGL1);
    CBFarbeGL2->SetGPColor(Info->FFarbeGL2);

    // Both colour lists: an empty list from a file has no current entry.
    for (TFarbListe *l : {FMUL.get(), FMFF.get()}) {
        l->Osz->setChecked(l->Oszilierend(*Info));
        l->Range->SetValue(l->Bereich(*Info));
        l->Gray->setChecked(l->Grau(*Info));
        const auto anzahl = int32_t(l->Farben(*Info).size());
        // The new info may hold fewer colours than the last one, so the column count is set first
        // and the selection then goes back to the first column. This must precede UpdateUmriss and
        // UpdateFuellung, which derive button states and row height from the grid.
        l->Grid->SetColCount(anzahl);
        l->Grid->SetCol(0);
        // With an empty list there is no entry 0 to read, and the box keeps its former colour.
        if (anzahl > 0)
            l->Current->SetGPColor(l->Farben(*Info)[0]);
    }
    UpdateUmriss();

    // Fill.
    const std::pair<TMyRadioButton *, TTextFuellung> fuellungen[]
        = {{RBMaske, tfMaske},       {RBHintergrund, tfHintergrund},
           {RBOhneFuellung, tfOhne}, {RBSchriftfarbe, tfSchriftFarbe},
           {RBFuellung, tfFuellung}, {RBMehrfarbig, tfMehrfarbig}};
    for (const auto &[radio, wert] : fuellungen)
        if (Info->FTextFuellung == wert)
            radio->setChecked(true);
    CBRotFuellung->SetValue(Info->FTextRotFuellung);
    UpdateFuellung();
    // Only schedules a repaint; eventFilter fetches the fill from FInfo when the paint event
    // arrives.
    PBPreview->update();

    // Background.
    const std::pair<TMyRadioButton *, TTextHintergrund> hintergruende[]
        = {{RBHGOhne, thOhne},
           {RBHGGluehen, thGluehen},
           {RBHGOversized, thOversized},
           {RBHGPolygon, thPolygon}};
    for (const auto &[radio, wert] : hintergruende)
        if (Info->FTextHG == wert)
            radio->setChecked(true);
    // Undoes the factor 0.01 of the input handlers, so a stored 0.25 is shown as 25.
    FIHGGluehen->SetValue(Info->FRelSizeHGGluehen * 100.0);
    FIHGOversized->SetValue(Info->FRelSizeHGOversized * 100.0);
    FIHGPolySizeX->SetValue(Info->FRelSizeHGPolygonX * 100.0);
    FIHGPolySizeY->SetValue(Info->FRelSizeHGPolygonY * 100.0);
    FIHGPolyVerlauf->SetValue(Info->FSmoothHGPolygon * 100.0);
    FIHGRoundSize->SetValue(Info->FHGPolyRoundSize * 100.0);
    FIHGLevelSize->SetValue(Info->FHGPolyLevelSize * 100.0);
    FIHGHexaSize->SetValue(Info->FHGPolyHexaSize * 100.0);
    FIHGBulgeSize->SetValue(Info->FHGPolyBulgeSize * 100.0);
    CBHGPolygonForm->SetValue(Info->FTextHGForm);
    CBHGKomplett->setChecked(Info->FTextHGKomplett);
    CBHGGluehen->SetGPColor(Info->FFarbeHGGluehen);
    CBHGOversized->SetGPColor(Info->FFarbeHGOversized);
    CBHGPolygon->SetGPColor(Info->FFarbeHGPolygon);
    UpdateHintergrund();
}

// Enables the panel that belongs to the stored effect and disables the others. Without an info
// teOhne is assumed, which turns them all off.
void TFraSchriftEffekte::UpdateEffekte()
{
    const TTextEffekt e = FInfo ? FInfo->FTextEffekt : teOhne;
    PnSchatten->SetEnabled(e == teSchatten);
    PnRelief->SetEnabled(e == teRelief || e == teGravur);
    PnExtruiert->SetEnabled(e == teExtruiert);
    PnGluehen->SetEnabled(e == teGluehen);
    // Glowing is left out, so neither the direction nor the hard edge can be set for it.
    GBEffekte->SetEnabled(e == teSchatten || e == teRelief || e == teGravur || e == teExtruiert);
}

// Derives the enabled states from the stored outline. For toMultiColor, for example, PnLinie1 and
// PnMehrfLinie are on while PnLinie2 and PnGluehLinie are off.
void TFraSchriftEffekte::UpdateUmriss()
{
    const TTextOutline o = FInfo ? FInfo->FTextOutline : toNormal;
    CBAbgerundet->setEnabled(FInfo && o != toNormal);
    PnLinie1->SetEnabled(o == toOutline || o == toDblOutline || o == toMultiColor);
    PnLinie2->SetEnabled(o == toDblOutline);
    PnGluehLinie->SetEnabled(o == toGlowing);
    PnMehrfLinie->SetEnabled(o == toMultiColor);
    // The panels announce only a change of their state; the rules inside them apply always.
    PnLinie1->OnChange(PnLinie1);
    PnMehrfLinie->OnChange(PnMehrfLinie);
    // Recomputed here because SetInfos may just have loaded a list of another length without going
    // through nachLaenge.
    DGMULColors->SetRowHeight(
        0, DGMULColors->AllColsVisible() ? 40 : 40 - TDrawGrid::ScrollArrowHeight());
}

void TFraSchriftEffekte::UpdateFuellung()
{
    // The fallback without an info is the font colour, a choice that needs neither panel, so both
    // are disabled.
    const TTextFuellung f = FInfo ? FInfo->FTextFuellung : tfSchriftFarbe;
    PnTextFuelllung->SetEnabled(f == tfFuellung);
    PnMehrfFuellung->SetEnabled(f == tfMehrfarbig);
    PnTextFuelllung->OnChange(PnTextFuelllung);
    PnMehrfFuellung->OnChange(PnMehrfFuellung);
    DGMFFColors->SetRowHeight(
        0, DGMFFColors->AllColsVisible() ? 40 : 40 - TDrawGrid::ScrollArrowHeight());
}

void TFraSchriftEffekte::UpdateHintergrund()
{
    const TTextHintergrund h = FInfo ? FInfo->FTextHG : thOhne;
    PnHGGluehen->SetEnabled(h == thGluehen);
    PnHGOversized->SetEnabled(h == thOversized);
    PnHGPolygon->SetEnabled(h == thPolygon);
    // Called here too, so that loading an info selects the page for its shape and not only a
    // choice made in the combo box.
    ShowHGPolySize();
}

void TFraSchriftEffekte::ShowHGPolySize()
{
    // Page 0 is empty: the plain rectangle and the oval take no size.
    int32_t seite = 0;
    // Without an info the plain rectangle is assumed, which leads to the empty page.
    switch (FInfo ? FInfo->FTextHGForm : sfRectangle) {
    case sfRoundRect:
        seite = 1;
        break;
    case sfLeveled:
        seite = 2;
        break;
    case sfHexagon:
        seite = 3;
        break;
    case sfRoundedSides:
        seite = 4;
        break;
    default:
        break;
    }
    PCHGPolySize->setCurrentIndex(seite);
}

// FEnabled remembers the last request separately, because a widget's isEnabled() in Qt also
// depends on its parents. A repeated request is dropped before it touches the widgets.
void TFraSchriftEffekte::ChangeEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    setEnabled(Value);
    PCEffekte->setEnabled(Value);
}

// Forces number fields that are still being edited to finish, which should bring their value into
// the info through OnChangeValue. Disabled fields are skipped because they belong to an option
// that is not selected. The search is recursive and would reach the fields of the embedded frame,
// so those are excluded and left to its own CommitPending.
void TFraSchriftEffekte::CommitPending()
{
    if (FInfo && !FChanging)
        for (TFloatInput *input : findChildren<TFloatInput *>())
            if (input->Changed() && input->isEnabled() && !FraTanzendeZeichen->isAncestorOf(input))
                input->EditExit();
    FraTanzendeZeichen->CommitPending();
}

void TFraSchriftEffekte::SetDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    FDlgFuellungExecute = std::move(Execute);
    // The panel's state has not changed, so its handler is called by hand to re-evaluate the fill
    // button against the new editor.
    PnTextFuelllung->OnChange(PnTextFuelllung);
}

// Replaces the default from which the constructor takes a frame's editor; SetDlgFuellungExecute
// sets it for a single frame.
void TFraSchriftEffekte::SetStandardDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    EffektStandardFuellung() = std::move(Execute);
}

// The dynamic property is the only store for this number: the constructor and the tab change write
// it there.
int32_t TFraSchriftEffekte::HelpContext() const
{
    return property("HelpContext").toInt();
}

QSize TFraSchriftEffekte::sizeHint() const
{
    // The constructor makes this the fixed size. The tallest panel laid out in this frame,
    // PnHGPolygon, ends at 146 + 192 = 338 within its sheet, so 40 pixels are left over for the
    // tab row and margins. Taller content on a tab needs a larger value here.
    return {404, 378};
}

bool TFraSchriftEffekte::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBPreview) {
        if (Event->type() == QEvent::Paint) {
            QPainter painter(PBPreview);
            // With no info loaded a null fill is passed, so the preview is still drawn by the same
            // routine.
            TFillInfo::FillPaintBox(FInfo ? FInfo->Fuellung() : nullptr, &painter,
                                    PBPreview->rect());
            // A translucent grey laid over the finished picture marks the preview as disabled
            // while the fill remains recognisable.
            if (!PBPreview->isEnabled())
                painter.fillRect(PBPreview->rect(), QColor(240, 240, 240, 160));
            // Returning true ends the handling of the event, so the widget does not process the
            // paint a second time.
            return true;
        }
        if (Event->type() == QEvent::MouseButtonDblClick && PBPreview->isEnabled()) {
            EditFill();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// Common path of the fill button and the double-click on the preview. The editor receives the fill
// object itself by dereference, so it works on the info's data directly; the null tests must
// therefore stay ahead of the call.
void TFraSchriftEffekte::EditFill()
{
    if (FChanging || !FInfo || !FInfo->Fuellung() || !FDlgFuellungExecute)
        return;
    // A false result from the editor means there is nothing to repaint or announce.
    if (!FDlgFuellungExecute(*FInfo->Fuellung(), nullptr))
        return;
    PBPreview->update();
    Change();
}

int32_t TFraSchriftEffekte::CharCount()
{
    // Without a callback from the owner a length of 4 is assumed, so the button that matches
    // colours to characters and the embedded frame still get a usable number.
    return OnGetCharCount ? OnGetCharCount(this) : 4;
}

// Single point through which the owner learns of an edit. It does not look at FChanging itself;
// the handlers of the frame's own controls test the flag before they come here, and a new handler
// has to do the same.
void TFraSchriftEffekte::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace opv
