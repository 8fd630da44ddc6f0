/*
 * Builds three property pages that edit a fill pattern in place: curved or straight threads,
 * confetti, and a grid of squares. Control callbacks write into the pattern fetched through M(),
 * and Nachher then brings the preview up to date; the thread page first rebuilds its texture
 * there. Laden goes the other way and copies the pattern into the controls, while handlers that
 * test Updating() stay quiet so that loading is not taken for editing. The confetti and squares
 * pages share the colour list controller TFarbListe, which reaches the pattern through a set of
 * functions, while the thread page has a list of its own. The factories at the end hand the pages
 * out as TFuellSeite.
 */
#include "props/FuellSeitenFarben.h"

#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "gdiplus/NamedColors.h"
#include "props/FrameHelpers.h"
#include "shapes/PatternFills.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace opv {

namespace {

// Sizes of the colour grids in pixels: the thread grid has a heading row of 16 above a colour row
// of 32, and columns are 36 wide in both kinds of list.
constexpr int32_t KopfHoehe = 16;
constexpr int32_t FarbHoehe = 32;
constexpr int32_t FarbBreite = 36;

// The thread page. Its settings are plain fields of the pattern and take effect only when the
// texture is built again, so changes have to go through Nachher and not through the preview alone.
class TSeiteFaeden : public TFuellSeite
{
public:
    TSeiteFaeden(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        // Set before any control is made. The texture has to exist before the preview is asked
        // for, otherwise the preview would show the old threads.
        Nachher = [this] {
            M()->CreateTexture();
            FUmfeld.Vorschau();
        };
        // Both radio buttons have the same parent, which makes Qt treat them as exclusive; they
        // differ only in the value for FBezier they pass on.
        RBThreadsGerade = Radio(Seite, "RBThreadsGerade", QStringLiteral("Gerade Fäden"),
                                {4, 0, 120, 22}, false);
        RBThreadsGebogen = Radio(Seite, "RBThreadsGebogen", QStringLiteral("Gebogene Fäden"),
                                 {128, 0, 130, 22}, true);
        Label(Seite, QStringLiteral("Mustergröße:"), 4, 26);
        IIThreadsGroesse = Int(Seite, "IIThreadsGroesse", {110, 26, 70, 22}, 64, 1024, 1,
                               [this](int32_t V) { M()->FPatternSize = V; });
        Label(Seite, QStringLiteral("Px"), 184, 26);
        Label(Seite, QStringLiteral("max. Fadenlänge:"), 4, 50);
        IIThreadsLaenge = Int(Seite, "IIThreadsLaenge", {110, 50, 70, 22}, 50, 1000, 1,
                              [this](int32_t V) { M()->FLaenge = V; });
        Label(Seite, QStringLiteral("Px"), 184, 50);
        Label(Seite, QStringLiteral("Anzahl Fäden:"), 4, 74);
        IIThreadsAnzahl = Int(Seite, "IIThreadsAnzahl", {110, 74, 70, 22}, 50, 10000, 10,
                              [this](int32_t V) { M()->FAnzahl = V; });

        // The settings that apply to one kind of thread sit on a panel of their own, so
        // PanelsFreigeben can switch the whole group at once.
        PnThreadsGerade = new TOrvPanel(Seite);
        PnThreadsGerade->setObjectName(QStringLiteral("PnThreadsGerade"));
        PnThreadsGerade->setGeometry(2, 100, 256, 84);
        Label(PnThreadsGerade, QStringLiteral("Drehung:"), 2, 0);
        IIThreadsDrehung = Int(PnThreadsGerade, "IIThreadsDrehung", {72, 0, 58, 22}, 0, 360, 1,
                               [this](int32_t V) { M()->FDrehung = V; });
        Label(PnThreadsGerade, QStringLiteral("Abweichung:"), 2, 24);
        IIThreadsAbweichung = Int(PnThreadsGerade, "IIThreadsAbweichung", {72, 24, 58, 22}, 0, 45,
                                  1, [this](int32_t V) {
                                      // Store first: Spreizung reads the deviation back from the
                                      // pattern.
                                      M()->FAbweichung = V;
                                      Spreizung();
                                  });
        Label(PnThreadsGerade, QStringLiteral("Fadendicke:"), 2, 48);
        IIThreadsDicke
            = Int(PnThreadsGerade, "IIThreadsDicke", {72, 48, 58, 22}, 1, 10, 1, [this](int32_t V) {
                  M()->FDicke = V;
                  Spreizung();
              });
        CBThreadsQuer = Check(PnThreadsGerade, "CBThreadsQuer", QStringLiteral("Querfäden"),
                              {140, 0, 110, 22}, [this](bool C) { M()->FQuer = C; });
        CBThreadsZufall = Check(PnThreadsGerade, "CBThreadsZufall", QStringLiteral("Spreizung"),
                                {140, 24, 110, 22}, [this](bool C) { M()->FZufall = C; });
        PnThreadsGebogen = new TOrvPanel(Seite);
        PnThreadsGebogen->setObjectName(QStringLiteral("PnThreadsGebogen"));
        PnThreadsGebogen->setGeometry(262, 0, 256, 26);
        Label(PnThreadsGebogen, QStringLiteral("Rundung:"), 2, 2);
        IIThreadsRundung = Int(PnThreadsGebogen, "IIThreadsRundung", {72, 2, 58, 22}, 0, 360, 1,
                               [this](int32_t V) { M()->FRundung = V; });

        TOrvGroupBox *farben = Gruppe(Seite, QStringLiteral("Fädenfarbe(n):"), {262, 30, 256, 122});
        BtnThreadsColorAppend = Knopf(farben, "BtnThreadsColorAppend", QStringLiteral("+"),
                                      {6, 16, 28, 24}, [this] { FarbeAnhaengen(); });
        BtnThreadsColorAppend->setToolTip(QStringLiteral("Hinzufügen einer weiteren Farbe"));
        // Deleting is bounded twice, by the enabled state set in ListeAnzeigen and by the check
        // inside FarbeLoeschen.
        BtnThreadsColorDelete = Knopf(farben, "BtnThreadsColorDelete", QStringLiteral("✕"),
                                      {36, 16, 28, 24}, [this] { FarbeLoeschen(); });
        BtnThreadsColorDelete->setToolTip(QStringLiteral("Entfernt die aktuelle Farbe"));
        Label(farben, QStringLiteral("Aktuell ausgewählte Farbe:"), 70, 18);
        CBThreadsCurrentColor = new TOrvColorBox(farben);
        CBThreadsCurrentColor->setObjectName(QStringLiteral("CBThreadsCurrentColor"));
        CBThreadsCurrentColor->setGeometry(200, 16, 50, 24);
        // Thread colours are opaque: the dialog asks for a colour without opacity.
        CBThreadsCurrentColor->OnBtnClick
            = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
                  Changed = TDlgColors::Execute(Color, false);
                  // The full alpha goes with the choice of a colour without opacity; OnChanged
                  // forces it once more when storing.
                  Alpha = 255;
              };
        CBThreadsCurrentColor->OnChanged = [this](QObject *) {
            // The box can report a change while no column is current or while the page is being
            // loaded; neither may write into the pattern.
            const int32_t col = DGThreadsColors->Col();
            if (Updating() || col < 0 || col >= M()->FarbenAnzahl())
                return;
            // The OR sets the top byte and leaves the colour alone: 0x80336699 becomes 0xFF336699.
            M()->SetFarbe(col, CBThreadsCurrentColor->GPColor() | 0xFF000000u);
            ListeGeaendert();
        };
        DGThreadsColors = new TDrawGrid(farben);
        DGThreadsColors->setObjectName(QStringLiteral("DGThreadsColors"));
        // Height is 16 + 32 + 4 = 52. Six columns of 36 take 216 of the 244 pixels, a seventh
        // would need 252, and from then on ListeAnzeigen has to leave room for the scroll arrows.
        DGThreadsColors->setGeometry(6, 44, 244, KopfHoehe + FarbHoehe + 4);
        DGThreadsColors->SetRowCount(2);
        DGThreadsColors->SetDefaultColWidth(FarbBreite);
        DGThreadsColors->OnDrawCell = [this](TDrawGrid *, QPainter &Painter, int32_t Col,
                                             int32_t Row, const QRect &Rect, bool Selected) {
            Zelle(Painter, Col, Row, Rect, Selected);
        };
        // Selecting a column only refreshes the colour box; the pattern stays as it is, so no
        // Nachher.
        DGThreadsColors->OnSelectCell = [this](QObject *) {
            AktuelleZeigen();
        };
        DGThreadsColors->OnDblClick = [this](QObject *) {
            CBThreadsCurrentColor->BtnClick();
        };
        // The grid moves its columns itself; the colours follow.
        DGThreadsColors->OnMoveCol = [this](TDrawGrid *, int32_t From, int32_t To) {
            if (Updating())
                return;
            // From and To are passed on as the grid gives them, so the colour order in the pattern
            // has to match the column order at this moment.
            M()->MoveFarbe(From, To);
            ListeGeaendert();
        };
        // Builds the texture again with unchanged settings.
        BtnThreadsUpdate = Knopf(Seite, "BtnThreadsUpdate", QStringLiteral("Muster neu erzeugen"),
                                 {262, 158, 256, 26}, [this] { Nachher(); });
    }

    // Copies the pattern into the controls. The single values come first, then the states derived
    // from them, then the colour list, whose column count must be set before a column can be made
    // current.
    void Laden() override
    {
        TPatternThreads *m = M();
        Zeige(IIThreadsAnzahl, m->FAnzahl);
        Zeige(IIThreadsDicke, m->FDicke);
        Zeige(IIThreadsLaenge, m->FLaenge);
        Zeige(IIThreadsGroesse, m->FPatternSize);
        // The input holds whole degrees, so a fractional angle is shown rounded, 44.6 as 45. The
        // pattern keeps its fraction until the input is edited.
        Zeige(IIThreadsDrehung, int32_t(std::lround(m->FDrehung)));
        Zeige(IIThreadsAbweichung, m->FAbweichung);
        Zeige(IIThreadsRundung, m->FRundung);
        Zeige(CBThreadsQuer, m->FQuer);
        Zeige(CBThreadsZufall, m->FZufall);
        // QRadioButton::clicked is not emitted by setChecked, so the handler in Radio does not run
        // here and the panels are set explicitly below.
        RBThreadsGerade->setChecked(!m->FBezier);
        RBThreadsGebogen->setChecked(m->FBezier);
        PanelsFreigeben();
        DGThreadsColors->SetColCount(m->FarbenAnzahl());
        DGThreadsColors->SetCol(0);
        AktuelleZeigen();
        Spreizung();
        // Sets the row heights and the delete button, which depend on the number of colours just
        // loaded.
        ListeAnzeigen();
    }

private:
    // The page keeps no pointer to the pattern; callbacks made in the constructor ask for it at
    // the time they run.
    TPatternThreads *M() const { return MusterAls<TPatternThreads>(FUmfeld, ptThreads); }

    // Makes one of the two mode buttons. A click stores the mode, then switches the panels, which
    // read it back from the pattern, and last rebuilds the texture.
    QRadioButton *
    Radio(QWidget *Parent, const char *Name, const QString &Text, const QRect &Rect, bool Bezier)
    {
        auto *button = new QRadioButton(Text, Parent);
        button->setObjectName(QLatin1String(Name));
        button->setGeometry(Rect);
        connect(button, &QRadioButton::clicked, this, [this, Bezier] {
            if (Updating())
                return;
            M()->FBezier = Bezier;
            PanelsFreigeben();
            Nachher();
        });
        return button;
    }

    // Exactly one of the two panels is enabled, depending on FBezier.
    void PanelsFreigeben()
    {
        PnThreadsGerade->SetEnabled(!M()->FBezier);
        PnThreadsGebogen->SetEnabled(M()->FBezier);
    }

    // Spreading needs threads that are thick and deviate.
    void Spreizung()
    {
        // The lowest values that enable the box for straight threads are a thickness of 2 with a
        // deviation of 1. Only the availability changes here; FZufall and the check mark keep
        // their state.
        CBThreadsZufall->setEnabled(!M()->FBezier && M()->FDicke >= 2 && M()->FAbweichung > 0);
    }

    // Puts the colour of the current column into the box. Without a valid column the box keeps
    // what it shows.
    void AktuelleZeigen()
    {
        const int32_t col = DGThreadsColors->Col();
        if (col >= 0 && col < M()->FarbenAnzahl())
            CBThreadsCurrentColor->SetGPColor(M()->GetFarbe(col));
    }

    // Brings the grid in line with the pattern after loading or after a change of the list. The
    // count is set first because whether all columns fit is judged on it.
    void ListeAnzeigen()
    {
        DGThreadsColors->SetColCount(M()->FarbenAnzahl());
        DGThreadsColors->SetRowHeight(0, KopfHoehe);
        // The grid has a fixed height, so the scroll arrows take their space from the colour row:
        // with arrows of height h the row gets 32 - h.
        const int32_t weniger
            = DGThreadsColors->AllColsVisible() ? 0 : TDrawGrid::ScrollArrowHeight();
        DGThreadsColors->SetRowHeight(1, FarbHoehe - weniger);
        // At least one colour stays.
        BtnThreadsColorDelete->setEnabled(M()->FarbenAnzahl() > 1);
        // A changed or moved colour can leave count and heights as they were, so the repaint is
        // asked for explicitly.
        DGThreadsColors->viewport()->update();
    }

    // For changes that keep the current column. FarbeAnhaengen and FarbeLoeschen call the two
    // steps themselves, since they have to move the current column in between.
    void ListeGeaendert()
    {
        ListeAnzeigen();
        Nachher();
    }

    void FarbeAnhaengen()
    {
        TColor farbe = 0;
        // A cancelled dialog ends here, before the pattern is touched.
        if (!TDlgColors::Execute(farbe, false))
            return;
        M()->AddFarbe(0xFF000000u | ColorToGPColor(farbe));
        // The grid needs its new column before that column can become current: with three colours
        // before, the count goes to 4 and column 3 is selected.
        ListeAnzeigen();
        DGThreadsColors->SetCol(M()->FarbenAnzahl() - 1);
        AktuelleZeigen();
        Nachher();
    }

    void FarbeLoeschen()
    {
        const int32_t col = DGThreadsColors->Col();
        if (M()->FarbenAnzahl() <= 1 || col < 0 || col >= M()->FarbenAnzahl())
            return;
        M()->DeleteFarbe(col);
        ListeAnzeigen();
        // The current column stays where it is and then shows the next colour, except at the end:
        // deleting column 2 of three leaves two, and min(2, 1) selects column 1.
        DGThreadsColors->SetCol(std::min(col, M()->FarbenAnzahl() - 1));
        AktuelleZeigen();
        Nachher();
    }

    // Draws one cell: row 0 is a raised heading with the number of the colour, the other row a
    // sample of the colour itself.
    void Zelle(QPainter &Canvas, int32_t Col, int32_t Row, const QRect &Rect, bool Selected)
    {
        const QPalette &p = DGThreadsColors->palette();
        if (Row == 0) {
            Canvas.fillRect(Rect, p.color(QPalette::Button));
            // Light lines at the top and left, dark ones at the bottom and right make the heading
            // look like a raised button.
            Canvas.setPen(p.color(QPalette::Light));
            Canvas.drawLine(Rect.topLeft(), Rect.topRight());
            Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
            Canvas.setPen(p.color(QPalette::Dark));
            Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
            Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
            Canvas.setPen(p.color(QPalette::ButtonText));
            // Columns count from 0, the headings from 1.
            Canvas.drawText(Rect, Qt::AlignCenter, QStringLiteral("%1.").arg(Col + 1));
            return;
        }
        // The grid may ask for a column the pattern has no colour for, for instance while the
        // count is being changed; nothing is read from the list then.
        if (Col < 0 || Col >= M()->FarbenAnzahl())
            return;
        Canvas.fillRect(Rect, Selected ? p.color(QPalette::Highlight) : p.color(QPalette::Base));
        // Nested fills, each two pixels further in: a cell of 36 by 32 keeps a selection frame,
        // then white of 32 by 28, then the colour of 28 by 24. The white ring keeps the colour
        // apart from the highlight.
        const QRect weiss = Rect.adjusted(2, 2, -2, -2);
        Canvas.fillRect(weiss, Qt::white);
        Canvas.fillRect(weiss.adjusted(2, 2, -2, -2), QColor::fromRgba(M()->GetFarbe(Col)));
    }

    // The controls belong to their Qt parents, which delete them; the page only points to them.
    QRadioButton *RBThreadsGerade;
    QRadioButton *RBThreadsGebogen;
    TIntInput *IIThreadsGroesse;
    TIntInput *IIThreadsLaenge;
    TIntInput *IIThreadsAnzahl;
    TOrvPanel *PnThreadsGerade;
    TIntInput *IIThreadsDrehung;
    TIntInput *IIThreadsAbweichung;
    TIntInput *IIThreadsDicke;
    QCheckBox *CBThreadsQuer;
    QCheckBox *CBThreadsZufall;
    TOrvPanel *PnThreadsGebogen;
    TIntInput *IIThreadsRundung;
    TImgSpeedBtn *BtnThreadsColorAppend;
    TImgSpeedBtn *BtnThreadsColorDelete;
    TOrvColorBox *CBThreadsCurrentColor;
    TDrawGrid *DGThreadsColors;
    TImgSpeedBtn *BtnThreadsUpdate;
};

// The colour list of confetti and squares: a one-row grid, a column per colour, whose columns
// are reordered by dropping one onto another; the buttons insert, append and delete, the
// current colour box edits the colour of the current column.
struct TFarbListeZugriff
{
    // Hands out the pattern's vector by reference, so what it returns must outlive the call.
    // TFarbListe asks anew each time and does not hold the reference across a change.
    std::function<const std::vector<ARGB> &()> Liste;
    std::function<void(ARGB Color)> Add;
    // Index is the place the new colour takes; the colour there before and those after it move up
    // by one.
    std::function<void(ARGB Color, int32_t Index)> Insert;
    std::function<void(int32_t Index)> Delete;
    // To is the column the colour ends up in, since TFarbListe makes that column current
    // afterwards.
    std::function<void(int32_t From, int32_t To)> Move;
    // The range the proposed colour of a new entry comes from.
    std::function<TRandomColorRange()> Bereich;
    // Whether deleting is offered at all (besides keeping one colour).
    std::function<bool()> LoeschenErlaubt;
    // After each change of the list: recolour and repaint.
    std::function<void()> Geaendert;
};

// The list operations on the colour list of the page's pattern of the moment (confetti and
// squares have the same); a new entry's colour is proposed from the range Bereich shows. Bereich
// is the page's pointer, whose box is made after the list.
template<class TMuster>
TFarbListeZugriff MusterFarbListe(std::function<TMuster *()> Muster, QComboBox *const &Bereich)
{
    // LoeschenErlaubt and Geaendert stay empty here. The page has to fill in both before the list
    // is used, because calling an empty std::function throws.
    TFarbListeZugriff z;
    // The return type is spelled out on purpose: a deduced one would drop the reference, and the
    // caller would get a reference to a temporary copy.
    z.Liste = [Muster]() -> const std::vector<ARGB> & {
        return Muster()->FarbenListe();
    };
    z.Add = [Muster](ARGB C) {
        Muster()->FarbeAdd(C);
    };
    z.Insert = [Muster](ARGB C, int32_t I) {
        Muster()->FarbeInsert(C, I);
    };
    z.Delete = [Muster](int32_t I) {
        Muster()->FarbeDelete(I);
    };
    z.Move = [Muster](int32_t F, int32_t T) {
        Muster()->FarbeMove(F, T);
    };
    // Captures the page's pointer variable itself and not its present value, so the box is looked
    // up when a colour is proposed. The page must therefore outlive these functions.
    z.Bereich = [&Bereich] {
        // An empty selection gives -1, which becomes 0. The index is used directly as the range,
        // so the box must hold the ranges in the order of the enum.
        return TRandomColorRange(std::max(Bereich->currentIndex(), 0));
    };
    return z;
}

// Row height of the shared list, which has no heading row; the pages make the grid 4 pixels
// higher, 42 in all.
constexpr int32_t ListenHoehe = 38;

// Connects three buttons, a colour box and a grid that the page has made to the list operations in
// Z. It is no widget and owns none of them. Its callbacks hold this, so the object must stay at
// one address and live as long as the controls can call back; the pages keep it in a unique_ptr.
class TFarbListe
{
public:
    TFarbListe(std::function<bool()> Updating,
               TFarbListeZugriff Zugriff,
               TImgSpeedBtn *Insert,
               TImgSpeedBtn *Append,
               TImgSpeedBtn *Delete,
               TOrvColorBox *Aktuell,
               TDrawGrid *Grid)
        : FUpdating(std::move(Updating))
        , Z(std::move(Zugriff))
        , BtnDelete(Delete)
        , CBAktuell(Aktuell)
        , DG(Grid)
    {
        Insert->setToolTip(QStringLiteral("Einfügen einer weiteren Farbe\r\nan die aktuell "
                                          "ausgewählte Stelle"));
        Append->setToolTip(QStringLiteral("Hinzufügen einer weiteren Farbe"));
        Delete->setToolTip(QStringLiteral("Entfernt die aktuelle Farbe"));
        // The pages create these buttons with an empty action; the real one is assigned here,
        // including the test for Updating().
        Insert->OnClick = [this](QObject *) {
            if (!FUpdating())
                Neu(true);
        };
        Append->OnClick = [this](QObject *) {
            if (!FUpdating())
                Neu(false);
        };
        Delete->OnClick = [this](QObject *) {
            if (!FUpdating())
                Loeschen();
        };
        CBAktuell->OnBtnClick = AskFrameColor;
        CBAktuell->OnChanged = [this](QObject *) {
            const int32_t col = DG->Col();
            if (FUpdating() || col < 0 || col >= Anzahl())
                return;
            const ARGB farbe = CBAktuell->GPColor();
            // Choosing the same colour again ends here, so the pattern is not recoloured for
            // nothing.
            if (farbe == Z.Liste()[size_t(col)])
                return;
            // There is no operation to replace a colour, so it is deleted and the new one inserted
            // at the same place: A B C with X for column 1 goes through A C to A X C. For the last
            // column, Insert gets an index equal to the length of the shortened list.
            Z.Delete(col);
            Z.Insert(farbe, col);
            Geaendert();
        };
        // One row only, so the drawing callback ignores the row it is given.
        DG->SetRowCount(1);
        DG->SetDefaultColWidth(FarbBreite);
        DG->OnDrawCell = [this](TDrawGrid *, QPainter &Painter, int32_t Col, int32_t,
                                const QRect &Rect, bool Selected) {
            Zelle(Painter, Col, Rect, Selected);
        };
        DG->OnSelectCell = [this](QObject *) {
            AktuelleZeigen();
        };
        DG->OnDblClick = [this](QObject *) {
            CBAktuell->BtnClick();
        };
        // A drop moves the current colour to the column it fell on, which becomes current.
        DG->OnMoveCol = [this](TDrawGrid *, int32_t From, int32_t To) {
            // Both ends are checked, since a drop may come from or land on a place without a
            // colour.
            if (FUpdating() || From < 0 || From >= Anzahl() || To < 0 || To >= Anzahl())
                return;
            Z.Move(From, To);
            Anzeigen();
            DG->SetCol(To);
            AktuelleZeigen();
            Geaendert();
        };
    }

    // Shows the list of a newly loaded pattern with its first colour current. The count comes
    // before the column, and an empty list gets -1, no current column.
    void Laden()
    {
        DG->SetColCount(Anzahl());
        DG->SetCol(Anzahl() > 0 ? 0 : -1);
        AktuelleZeigen();
        Anzeigen();
    }

    // The row height and the delete button.
    void Anzeigen()
    {
        DG->SetColCount(Anzahl());
        // As the grid height is fixed, the scroll arrows are taken off the row: 38 without them,
        // 38 less their height with them.
        const int32_t weniger = DG->AllColsVisible() ? 0 : TDrawGrid::ScrollArrowHeight();
        DG->SetRowHeight(0, ListenHoehe - weniger);
        // Two conditions: one colour always has to remain, and the page may forbid deleting
        // altogether. The second can change without the list changing, so the page calls Anzeigen
        // again in that case.
        BtnDelete->setEnabled(Anzahl() > 1 && Z.LoeschenErlaubt());
        DG->viewport()->update();
    }

private:
    // Read from the pattern each time, so it is right straight after an insert or delete. The cast
    // gives the signed type that columns use, where -1 means none.
    int32_t Anzahl() const { return int32_t(Z.Liste().size()); }

    void AktuelleZeigen()
    {
        const int32_t col = DG->Col();
        if (col >= 0 && col < Anzahl())
            CBAktuell->SetGPColor(Z.Liste()[size_t(col)]);
    }

    // Puts the list's own display in order first and then lets the page do its part, which may
    // recolour and preview.
    void Geaendert()
    {
        Anzeigen();
        Z.Geaendert();
    }

    // Adds a colour, before the current column if Einfuegen is set, otherwise at the end. The
    // dialog starts with a random colour from the chosen range; cancelling leaves the list alone.
    void Neu(bool Einfuegen)
    {
        ARGB farbe = ColorToGPColor(RandomColorInRange(Z.Bereich(), false));
        if (!TDlgColors::Execute(farbe))
            return;
        int32_t col = DG->Col();
        // Inserting needs a valid current column. Without one, as in an empty list, the colour is
        // appended instead.
        if (Einfuegen && col >= 0 && col < Anzahl()) {
            Z.Insert(farbe, col);
        } else {
            Z.Add(farbe);
            // Taken after Add, so it is the index of the new colour: with two colours before, the
            // count is 3 and col becomes 2. After an insert, col already points to the new colour.
            col = Anzahl() - 1;
        }
        // The grid has to know the new column before SetCol can select it.
        Anzeigen();
        DG->SetCol(col);
        AktuelleZeigen();
        Geaendert();
    }

    void Loeschen()
    {
        const int32_t col = DG->Col();
        // Keeps the last colour even if the call comes while the button's state is out of step
        // with the list.
        if (Anzahl() <= 1 || col < 0 || col >= Anzahl())
            return;
        Z.Delete(col);
        Anzeigen();
        // Deleting the last of four columns gives min(3, 2) = 2, the new last one; elsewhere the
        // index stays and the following colour moves into it.
        DG->SetCol(std::min(col, Anzahl() - 1));
        AktuelleZeigen();
        Geaendert();
    }

    void Zelle(QPainter &Canvas, int32_t Col, const QRect &Rect, bool Selected)
    {
        if (Col < 0 || Col >= Anzahl())
            return;
        const QPalette &p = DG->palette();
        // Reaches one pixel beyond the cell on each side, so that the white also covers the border
        // between neighbouring cells.
        Canvas.fillRect(Rect.adjusted(-1, -1, 1, 1), Qt::white);
        // In a cell of 36 by 38 the selection frame is 30 by 32, the white inside it 26 by 28 and
        // the colour 22 by 24.
        const QRect rahmen = Rect.adjusted(3, 3, -3, -3);
        Canvas.fillRect(rahmen, Selected ? p.color(QPalette::Highlight) : p.color(QPalette::Base));
        const QRect weiss = rahmen.adjusted(2, 2, -2, -2);
        Canvas.fillRect(weiss, Qt::white);
        // fromRgba keeps the alpha, so a translucent colour appears mixed with the white below it.
        Canvas.fillRect(weiss.adjusted(2, 2, -2, -2), QColor::fromRgba(Z.Liste()[size_t(Col)]));
    }

    std::function<bool()> FUpdating;
    TFarbListeZugriff Z;
    TImgSpeedBtn *BtnDelete;
    TOrvColorBox *CBAktuell;
    TDrawGrid *DG;
};

// The six random colour ranges, by their names.
QComboBox *ZufallsBereiche(QComboBox *Box)
{
    // The position in the box equals the value of the range only if rcrAll is 0 and no value is
    // left out. The pages and MusterFarbListe rely on this when they use the index as the range.
    for (int32_t r = rcrAll; r <= rcrVeryDark; ++r)
        Box->addItem(RandomColorRangeName(TRandomColorRange(r)), r);
    return Box;
}

// The confetti page. The pattern recomputes in separate steps, Verteilen, NeueGroessen and
// Faerben, and a control calls only the step its setting belongs to, so that changing a colour
// does not scatter the confetti anew.
class TSeiteKonfetti : public TFuellSeite
{
public:
    TSeiteKonfetti(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        Label(Seite, QStringLiteral("Menge:"), 4, 0);
        IIKonfMenge
            = Int(Seite, "IIKonfMenge", {84, 0, 80, 22}, 10, 1000000, 100, [this](int32_t V) {
                  // The new amount must be stored before Verteilen works with it.
                  M()->SetBlaettchenMenge(V);
                  M()->Verteilen();
              });
        Label(Seite, QStringLiteral("Verteilung:"), 4, 24);
        CBKonfVerteilung
            = VerteilungsListe(Seite, "CBKonfVerteilung", {84, 24, 100, 22}, [this](int32_t Kind) {
                  M()->FVerteilMuster = TBlendFillType(Kind);
                  M()->Verteilen();
              });
        CBKonfInvertieren = Check(Seite, "CBKonfInvertieren", QStringLiteral("Invertieren"),
                                  {4, 48, 96, 22}, [this](bool C) {
                                      M()->FVerteilInverse = C;
                                      M()->Verteilen();
                                  });
        BtnKonfVerteilen = Knopf(Seite, "BtnKonfVerteilen", QStringLiteral("Neu verteilen"),
                                 {104, 48, 110, 24}, [this] {
                                     // Nothing is set here; the button only asks for another
                                     // distribution with the settings as they are.
                                     M()->Verteilen();
                                     Nachher();
                                 });
        CBKonfVollstaendig
            = Check(Seite, "CBKonfVollstaendig", QStringLiteral("Vollständige Konfetti"),
                    {4, 74, 200, 22}, [this](bool C) { M()->SetVollstaendig(C); });
        TOrvGroupBox *groessen = Gruppe(Seite, QStringLiteral("Größen:"), {2, 98, 250, 48});
        Label(groessen, QStringLiteral("Mind.:"), 6, 18);
        FIKonfMinGroesse = Float(groessen, "FIKonfMinGroesse", {46, 18, 62, 22}, 0.5, 10, 1, 2,
                                 [this](double V) {
                                     // The input is in millimetres, the pattern in tenths of a
                                     // millimetre: 2.5 is stored as 25.
                                     M()->SetMinGroesse(float(V * 10));
                                     // Each size input limits the other, so the minimum cannot
                                     // pass the maximum: after a minimum of 3 the other input
                                     // starts at 3. The maximum's input is created further down,
                                     // which is fine as this runs only on an edit.
                                     FIKonfMaxGroesse->SetMin(V);
                                     M()->NeueGroessen();
                                     GroessenKnopf();
                                 });
        Label(groessen, QStringLiteral("Max.:"), 122, 18);
        FIKonfMaxGroesse = Float(groessen, "FIKonfMaxGroesse", {160, 18, 62, 22}, 0.5, 10, 1, 2,
                                 [this](double V) {
                                     M()->SetMaxGroesse(float(V * 10));
                                     // The counterpart: the new maximum becomes the upper limit of
                                     // the minimum's input.
                                     FIKonfMinGroesse->SetMax(V);
                                     M()->NeueGroessen();
                                     GroessenKnopf();
                                 });
        Label(groessen, QStringLiteral("mm"), 226, 18);
        BtnKonfGroessen = Knopf(Seite, "BtnKonfGroessen", QStringLiteral("Größen ändern"),
                                {4, 150, 130, 24}, [this] {
                                    M()->NeueGroessen();
                                    Nachher();
                                });

        RBKonfEinfarbig = Modus(Seite, "RBKonfEinfarbig", QStringLiteral("Einfarbig:"),
                                {258, 0, 100, 22}, pkfEinfarbig);
        PnKonfEinfarbig = Panel(Seite, "PnKonfEinfarbig", {362, 0, 80, 24});
        CBEinfarbig = Farbe(PnKonfEinfarbig, "CBEinfarbig", {0, 0, 70, 22}, [this](ARGB C) {
            M()->FFarbeFest = C;
            M()->Faerben();
        });
        RBKonfMehrfarbig = Modus(Seite, "RBKonfMehrfarbig", QStringLiteral("Mehrfarbig:"),
                                 {258, 26, 100, 22}, pkfAuswahl);
        PnKonfMehrfarbig = Panel(Seite, "PnKonfMehrfarbig", {258, 48, 260, 70});
        // These two buttons are needed only until TFarbListe has taken them over, so the page
        // keeps no pointer to them.
        auto *einfuegen = Knopf(PnKonfMehrfarbig, "BtnMULColorInsert", QStringLiteral("⇤"),
                                {0, 0, 26, 22}, [] {});
        auto *anhaengen = Knopf(PnKonfMehrfarbig, "BtnMULColorAppend", QStringLiteral("+"),
                                {28, 0, 26, 22}, [] {});
        BtnKonfFarbeDelete = Knopf(PnKonfMehrfarbig, "BtnKonfFarbeDelete", QStringLiteral("✕"),
                                   {56, 0, 26, 22}, [] {});
        Label(PnKonfMehrfarbig, QStringLiteral("Aktuell:"), 110, 0);
        CBKonfMFFarbe = new TOrvColorBox(PnKonfMehrfarbig);
        CBKonfMFFarbe->setObjectName(QStringLiteral("CBKonfMFFarbe"));
        CBKonfMFFarbe->setGeometry(160, 0, 70, 22);
        DGKonfFarben = new TDrawGrid(PnKonfMehrfarbig);
        DGKonfFarben->setObjectName(QStringLiteral("DGKonfFarben"));
        DGKonfFarben->setGeometry(0, 24, 258, ListenHoehe + 4);
        TFarbListeZugriff z
            = MusterFarbListe<TPatternKonfetti>([this] { return M(); }, CBKonfZufaellig);
        // The panel is enabled only while the colours come from the list, so its state tells
        // whether deleting makes sense. It has to be up to date before Liste->Anzeigen asks.
        z.LoeschenErlaubt = [this] {
            return PnKonfMehrfarbig->Enabled();
        };
        z.Geaendert = [this] {
            // Changing the list does not colour the confetti by itself; Faerben has to come before
            // the preview.
            M()->Faerben();
            Nachher();
        };
        Liste = std::make_unique<TFarbListe>([this] { return Updating(); }, std::move(z), einfuegen,
                                             anhaengen, BtnKonfFarbeDelete, CBKonfMFFarbe,
                                             DGKonfFarben);
        RBKonfZufaellig = Modus(Seite, "RBKonfZufaellig", QStringLiteral("Zufällig:"),
                                {258, 122, 100, 22}, pkfZufaellig);
        PnKonfZufaellig = Panel(Seite, "PnKonfZufaellig", {258, 146, 260, 24});
        CBKonfZufaellig = ZufallsBereiche(
            Auswahl(PnKonfZufaellig, "CBKonfZufaellig", {0, 0, 130, 22}, [this](int32_t R) {
                M()->FFarbenZufall = TRandomColorRange(R);
                M()->Faerben();
            }));
        CBKonfGraustufen = Check(PnKonfZufaellig, "CBKonfGraustufen", QStringLiteral("Graustufen"),
                                 {136, 0, 100, 22}, [this](bool C) {
                                     M()->FFarbenGrau = C;
                                     M()->Faerben();
                                 });
        CBKonfGraustufen->setToolTip(QStringLiteral("Es sind auch Graustufen erlaubt."));
        BtnKonfFarben = Knopf(Seite, "BtnKonfFarben", QStringLiteral("Farben ändern"),
                              {140, 150, 110, 24}, [this] {
                                  M()->Faerben();
                                  Nachher();
                              });
    }

    // Copies the pattern into the controls. The order matters in two places: the limits of the
    // sizes are opened before the values are shown, and Freigaben sets the panels before the list
    // decides about its delete button.
    void Laden() override
    {
        TPatternKonfetti *m = M();
        Zeige(IIKonfMenge, m->BlaettchenMenge());
        Zeige(CBKonfVerteilung, int32_t(m->FVerteilMuster));
        Zeige(CBKonfInvertieren, m->FVerteilInverse);
        // The two sizes bound each other only once both are shown.
        FIKonfMinGroesse->SetMax(10);
        // Back to the full range of 0.5 to 10 mm first. Limits left by the pattern shown before,
        // say a maximum of 2, could otherwise clash with a new minimum of 3.
        FIKonfMaxGroesse->SetMin(0.5);
        Zeige(FIKonfMinGroesse, m->MinGroesse() / 10.0);
        Zeige(FIKonfMaxGroesse, m->MaxGroesse() / 10.0);
        // Now the limits are narrowed again, using the values the inputs really show.
        FIKonfMinGroesse->SetMax(FIKonfMaxGroesse->Value());
        FIKonfMaxGroesse->SetMin(FIKonfMinGroesse->Value());
        GroessenKnopf();
        RBKonfEinfarbig->setChecked(m->FFarben == pkfEinfarbig);
        RBKonfMehrfarbig->setChecked(m->FFarben == pkfAuswahl);
        RBKonfZufaellig->setChecked(m->FFarben == pkfZufaellig);
        Zeige(CBEinfarbig, m->FFarbeFest);
        // Works because ZufallsBereiche fills the box in the order of the enum.
        CBKonfZufaellig->setCurrentIndex(int32_t(m->FFarbenZufall));
        Zeige(CBKonfGraustufen, m->FFarbenGrau);
        Freigaben();
        Liste->Laden();
        Zeige(CBKonfVollstaendig, m->Vollstaendig());
    }

private:
    TPatternKonfetti *M() const { return MusterAls<TPatternKonfetti>(FUmfeld, ptKonfetti); }

    TOrvPanel *Panel(QWidget *Parent, const char *Name, const QRect &Rect)
    {
        auto *panel = new TOrvPanel(Parent);
        panel->setObjectName(QLatin1String(Name));
        panel->setGeometry(Rect);
        return panel;
    }

    // Makes one of the three colour mode buttons, exclusive because they share a parent. A click
    // stores the mode first, as both Faerben and Freigaben depend on it, and previews last.
    QRadioButton *Modus(QWidget *Parent,
                        const char *Name,
                        const QString &Text,
                        const QRect &Rect,
                        TPatternKonfettiFarben Farben)
    {
        auto *button = new QRadioButton(Text, Parent);
        button->setObjectName(QLatin1String(Name));
        button->setGeometry(Rect);
        connect(button, &QRadioButton::clicked, this, [this, Farben] {
            if (Updating())
                return;
            M()->FFarben = Farben;
            M()->Faerben();
            Freigaben();
            Nachher();
        });
        return button;
    }

    // With equal minimum and maximum there is only one possible size, so drawing new sizes would
    // change nothing.
    void GroessenKnopf() { BtnKonfGroessen->setEnabled(M()->MinGroesse() != M()->MaxGroesse()); }

    // Enables the panel of the active colour mode and disables the other two. The button for new
    // colours is off for a single colour, where there is nothing to choose.
    void Freigaben()
    {
        const TPatternKonfettiFarben farben = M()->FFarben;
        PnKonfEinfarbig->SetEnabled(farben == pkfEinfarbig);
        PnKonfMehrfarbig->SetEnabled(farben == pkfAuswahl);
        PnKonfZufaellig->SetEnabled(farben == pkfZufaellig);
        BtnKonfFarben->setEnabled(farben != pkfEinfarbig);
        // Must come after the panels: the delete button depends on whether the list's panel is
        // enabled.
        Liste->Anzeigen();
    }

    TIntInput *IIKonfMenge;
    QComboBox *CBKonfVerteilung;
    QCheckBox *CBKonfInvertieren;
    TImgSpeedBtn *BtnKonfVerteilen;
    QCheckBox *CBKonfVollstaendig;
    TFloatInput *FIKonfMinGroesse;
    TFloatInput *FIKonfMaxGroesse;
    TImgSpeedBtn *BtnKonfGroessen;
    QRadioButton *RBKonfEinfarbig;
    QRadioButton *RBKonfMehrfarbig;
    QRadioButton *RBKonfZufaellig;
    TOrvPanel *PnKonfEinfarbig;
    TOrvColorBox *CBEinfarbig;
    TOrvPanel *PnKonfMehrfarbig;
    TImgSpeedBtn *BtnKonfFarbeDelete;
    TOrvColorBox *CBKonfMFFarbe;
    TDrawGrid *DGKonfFarben;
    TOrvPanel *PnKonfZufaellig;
    QComboBox *CBKonfZufaellig;
    QCheckBox *CBKonfGraustufen;
    TImgSpeedBtn *BtnKonfFarben;
    // Held by pointer because the list is created in the middle of the constructor and its
    // callbacks need a fixed address.
    std::unique_ptr<TFarbListe> Liste;
};

// The squares page. Size, gap, alignment and margins are plain fields of the pattern, while
// columns, rows, rotation and colours go through its setters. The tab shown on the right is itself
// a setting: it decides how the squares are coloured.
class TSeiteQuadrate : public TFuellSeite
{
public:
    TSeiteQuadrate(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        Label(Seite, QStringLiteral("Größe:"), 4, 0);
        // Millimetres in the input, tenths in the pattern: the range 1 to 50 is stored as 10 to
        // 500. The gap and the margins follow the same rule.
        FIQuadGroesse = Float(Seite, "FIQuadGroesse", {96, 0, 56, 22}, 1, 50, 1, 1,
                              [this](double V) { M()->FGroesse = float(V * 10); });
        Label(Seite, QStringLiteral("Zwischenraum:"), 4, 24);
        FIQuadZwischen = Float(Seite, "FIQuadZwischen", {96, 24, 56, 22}, 0, 50, 1, 1,
                               [this](double V) { M()->FZwischenraum = float(V * 10); });
        Label(Seite, QStringLiteral("mm"), 154, 0);
        Label(Seite, QStringLiteral("mm"), 154, 24);
        Label(Seite, QStringLiteral("Spalten:"), 180, 0);
        IIQuadSpalten = Int(Seite, "IIQuadSpalten", {230, 0, 48, 22}, 2, 500, 1,
                            [this](int32_t V) { M()->SetSpalten(V); });
        Label(Seite, QStringLiteral("Reihen:"), 180, 24);
        IIQuadReihen = Int(Seite, "IIQuadReihen", {230, 24, 48, 22}, 2, 500, 1,
                           [this](int32_t V) { M()->SetReihen(V); });
        Label(Seite, QStringLiteral("Horz. Ausrichtung:"), 4, 46);
        // The position of an entry is cast to TRectAlign, so the texts must stay in the order of
        // that enum, with the centred one where raCenter is.
        CBQuadHAusrichtung
            = Ausrichtung(Seite, "CBQuadHAusrichtung", {4, 64, 120, 22},
                          {QStringLiteral("am linken Rand"), QStringLiteral("zentriert"),
                           QStringLiteral("am rechten Rand")},
                          [this](TRectAlign A) { M()->FHAlign = A; });
        LbQuadHAbstand = Label(Seite, QStringLiteral("Abstand vom Rand:"), 128, 46);
        LbQuadHAbstand->setObjectName(QStringLiteral("LbQuadHAbstand"));
        FIQuadHAbstand = Float(Seite, "FIQuadHAbstand", {128, 64, 56, 22}, 0, 50, 1, 1,
                               [this](double V) { M()->FHAbstand = float(V * 10); });
        Label(Seite, QStringLiteral("Vert. Ausrichtung: "), 4, 84);
        CBQuadVAusrichtung
            = Ausrichtung(Seite, "CBQuadVAusrichtung", {4, 102, 120, 22},
                          {QStringLiteral("am oberen Rand"), QStringLiteral("zentriert"),
                           QStringLiteral("am unteren Rand")},
                          [this](TRectAlign A) { M()->FVAlign = A; });
        LbQuadVAbstand = Label(Seite, QStringLiteral("Abstand vom Rand:"), 128, 84);
        LbQuadVAbstand->setObjectName(QStringLiteral("LbQuadVAbstand"));
        FIQuadVAbstand = Float(Seite, "FIQuadVAbstand", {128, 102, 56, 22}, 0, 50, 1, 1,
                               [this](double V) { M()->FVAbstand = float(V * 10); });

        TOrvGroupBox *drehung = Gruppe(Seite, QStringLiteral("Drehung:"), {2, 126, 276, 54});
        Label(drehung, QStringLiteral("Max.:"), 4, 14);
        Label(drehung, QStringLiteral("Drehmuster:"), 90, 14);
        IIQuadDrehung = Int(drehung, "IIQuadDrehung", {36, 14, 50, 22}, -360, 360, 1,
                            [this](int32_t V) { M()->SetDrehung(float(V)); });
        CBQuadDrehVerlauf
            = VerteilungsListe(drehung, "CBQuadDrehVerlauf", {166, 14, 52, 22},
                               [this](int32_t Kind) { M()->SetDrehVerlauf(TBlendFillType(Kind)); });
        CBQuadDrehInverse = Check(drehung, "CBQuadDrehInverse", QStringLiteral("Invertieren"),
                                  {4, 37, 100, 16}, [this](bool C) { M()->SetDrehInverse(C); });
        CBQuadDrehZufall = Check(drehung, "CBQuadDrehZufall", QStringLiteral("Zufällig"),
                                 {108, 37, 100, 16}, [this](bool C) {
                                     M()->SetDrehZufall(C);
                                     // Turning the squares anew is offered only for random
                                     // rotation; Laden sets the same state.
                                     BtnQuadDrehen->setEnabled(C);
                                 });
        BtnQuadDrehen
            = Knopf(drehung, "BtnQuadDrehen", QStringLiteral("drehen"), {222, 14, 50, 22}, [this] {
                  M()->Drehen();
                  Nachher();
              });

        PCQuadFarben = new TMyPageControl(Seite);
        PCQuadFarben->setObjectName(QStringLiteral("PCQuadFarben"));
        PCQuadFarben->setGeometry(282, 0, 236, 180);
        // Adds a sheet at the end. The order of the four calls below fixes the indices 0 to 3 that
        // Laden and PCQuadFarbenChange use.
        auto blatt = [this](const char *Name, const QString &Caption) {
            auto *seite = new TMyTabSheet;
            seite->setObjectName(QLatin1String(Name));
            PCQuadFarben->AddSheet(seite, Caption);
            return seite;
        };
        TMyTabSheet *einfarbig = blatt("TSQuadEinfarbig", QStringLiteral("Einfarbig"));
        TMyTabSheet *mehrfarbig = blatt("TSQuadMehrfarbig", QStringLiteral("Mehrfarbig"));
        TMyTabSheet *zufaellig = blatt("TSQuadZufaellig", QStringLiteral("Zufällige Farben"));
        TMyTabSheet *verlauf = blatt("TSQuadVerlauf", QStringLiteral("Farbverlauf"));

        CBQuadFarbe = Farbe(einfarbig, "CBQuadFarbe", {8, 8, 90, 24},
                            [this](ARGB C) { M()->SetFarbe1(C); });

        auto *einfuegen
            = Knopf(mehrfarbig, "BtnQuadMFInsert", QStringLiteral("⇤"), {4, 4, 26, 22}, [] {});
        auto *anhaengen
            = Knopf(mehrfarbig, "BtnQuadMFAppend", QStringLiteral("+"), {32, 4, 26, 22}, [] {});
        BtnQuadMFDelete
            = Knopf(mehrfarbig, "BtnQuadMFDelete", QStringLiteral("✕"), {60, 4, 26, 22}, [] {});
        Label(mehrfarbig, QStringLiteral("Aktuell:"), 92, 4);
        CBQuadMFFarbe = new TOrvColorBox(mehrfarbig);
        CBQuadMFFarbe->setObjectName(QStringLiteral("CBQuadMFFarbe"));
        CBQuadMFFarbe->setGeometry(140, 4, 84, 22);
        DGQuadFarben = new TDrawGrid(mehrfarbig);
        DGQuadFarben->setObjectName(QStringLiteral("DGQuadFarben"));
        DGQuadFarben->setGeometry(4, 30, 222, ListenHoehe + 4);
        BtnQuadMFFaerben = Knopf(mehrfarbig, "BtnQuadMFFaerben", QStringLiteral("ändern"),
                                 {4, 78, 80, 24}, [this] {
                                     M()->Faerben();
                                     Nachher();
                                 });
        TFarbListeZugriff z
            = MusterFarbListe<TPatternQuadrate>([this] { return M(); }, CBQuadZFFarben);
        // No further condition here, but Anzeigen still keeps the button off when only one colour
        // is left.
        z.LoeschenErlaubt = [] {
            return true;
        };
        // The list operations of the squares recolour them themselves.
        z.Geaendert = [this] {
            Nachher();
        };
        Liste
            = std::make_unique<TFarbListe>([this] { return Updating(); }, std::move(z), einfuegen,
                                           anhaengen, BtnQuadMFDelete, CBQuadMFFarbe, DGQuadFarben);

        CBQuadZFFarben = ZufallsBereiche(
            Auswahl(zufaellig, "CBQuadZFFarben", {8, 8, 140, 22},
                    [this](int32_t R) { M()->SetFarbenZufall(TRandomColorRange(R)); }));
        CBQuadZFGraustufen
            = Check(zufaellig, "CBQuadZFGraustufen", QStringLiteral("Graustufen erlauben"),
                    {8, 34, 160, 22}, [this](bool C) { M()->SetFarbenGrau(C); });
        CBQuadZFGraustufen->setToolTip(QStringLiteral("Es sind auch Graustufen erlaubt."));
        Knopf(zufaellig, "BtnQuadZFFaerben", QStringLiteral("Farben ändern"), {8, 60, 120, 24},
              [this] {
                  M()->Faerben();
                  Nachher();
              });

        CBQuadFarbVerlauf = new TColorBlend(verlauf);
        CBQuadFarbVerlauf->setObjectName(QStringLiteral("CBQuadFarbVerlauf"));
        CBQuadFarbVerlauf->setGeometry(4, 8, 224, 26);
        CBQuadFarbVerlauf->SetBtnWidths(60);
        AskBlendColors(*CBQuadFarbVerlauf);
        CBQuadFarbVerlauf->OnChange = [this](QObject *) {
            if (Updating())
                return;
            // A change in the gradient control can concern either colour, either alpha or the fill
            // type, so all of them are written back together.
            const TColorBlend &b = *CBQuadFarbVerlauf;
            // The first gradient colour and the plain colour of the first tab share Farbe1, so
            // editing one overwrites the other in the pattern.
            M()->SetFarbe1(AlphaColorToGPColor(b.Alpha1(), b.Color1()));
            M()->SetFarbe2(AlphaColorToGPColor(b.Alpha2(), b.Color2()));
            M()->SetFarbVerlauf(b.BlendFill());
            Nachher();
        };
        // The box chooses between the two gradient modes, pqfVerlaufQ when checked and pqfVerlaufF
        // when not; both belong to the same tab.
        CBQuadJeQuadrat
            = Check(verlauf, "CBQuadJeQuadrat", QStringLiteral("je Quadrat"), {8, 40, 120, 22},
                    [this](bool C) { M()->SetFarben(C ? pqfVerlaufQ : pqfVerlaufF); });
        // Connected last: adding sheets can already change the current tab, and the handler reads
        // controls from several sheets, which must exist by then.
        connect(PCQuadFarben, &QTabWidget::currentChanged, this, [this] { PCQuadFarbenChange(); });
    }

    // Copies the pattern into the controls. Selecting the tab below can emit currentChanged, and
    // only Updating() keeps PCQuadFarbenChange from writing half-loaded controls back into the
    // pattern.
    void Laden() override
    {
        TPatternQuadrate *m = M();
        Zeige(FIQuadGroesse, m->FGroesse / 10.0);
        Zeige(FIQuadZwischen, m->FZwischenraum / 10.0);
        Zeige(IIQuadSpalten, m->Spalten());
        Zeige(IIQuadReihen, m->Reihen());
        CBQuadHAusrichtung->setCurrentIndex(int32_t(m->FHAlign));
        CBQuadVAusrichtung->setCurrentIndex(int32_t(m->FVAlign));
        Zeige(FIQuadHAbstand, m->FHAbstand / 10.0);
        Zeige(FIQuadVAbstand, m->FVAbstand / 10.0);
        Zeige(IIQuadDrehung, int32_t(std::lround(m->Drehung())));
        Zeige(CBQuadDrehZufall, m->DrehZufall());
        Zeige(CBQuadDrehVerlauf, int32_t(m->DrehVerlauf()));
        Zeige(CBQuadDrehInverse, m->DrehInverse());
        // The tab index for the colour mode; 0, the single colour, is the starting value.
        int32_t seite = 0;
        switch (m->Farben()) {
        case pqfEinfarbig:
            break;
        case pqfAuswahl:
            seite = 1;
            break;
        case pqfZufaellig:
            seite = 2;
            break;
        case pqfVerlaufQ:
        case pqfVerlaufF:
            seite = 3;
            // Both gradient modes lead to tab 3 and differ only in this box. In the other modes
            // the box keeps its state.
            Zeige(CBQuadJeQuadrat, m->Farben() == pqfVerlaufQ);
            break;
        }
        PCQuadFarben->setCurrentIndex(seite);
        Zeige(CBQuadFarbe, m->Farbe1());
        Liste->Laden();
        CBQuadZFFarben->setCurrentIndex(int32_t(m->FarbenZufall()));
        Zeige(CBQuadZFGraustufen, m->FarbenGrau());
        // The control takes colour and opacity separately. The top byte is the alpha: 0x80336699
        // gives 0x80, that is 128, next to the plain colour.
        CBQuadFarbVerlauf->SetColor1(GPColorToColor(m->Farbe1()));
        CBQuadFarbVerlauf->SetAlpha1(uint8_t(m->Farbe1() >> 24));
        CBQuadFarbVerlauf->SetColor2(GPColorToColor(m->Farbe2()));
        CBQuadFarbVerlauf->SetAlpha2(uint8_t(m->Farbe2() >> 24));
        CBQuadFarbVerlauf->SetBlendFill(m->FarbVerlauf());
        // Both calls derive states from values in the pattern and repeat what the edit callbacks
        // do.
        BtnQuadDrehen->setEnabled(m->DrehZufall());
        AbstandFreigeben();
    }

private:
    TPatternQuadrate *M() const { return MusterAls<TPatternQuadrate>(FUmfeld, ptQuadrate); }

    // Makes a box for one direction. Store says which field is written, and it runs before
    // AbstandFreigeben, which reads the alignment from the pattern. The number of each entry is
    // attached as its data.
    QComboBox *Ausrichtung(QWidget *Parent,
                           const char *Name,
                           const QRect &Rect,
                           const QStringList &Items,
                           std::function<void(TRectAlign)> Store)
    {
        QComboBox *box = Auswahl(Parent, Name, Rect, [this, Store = std::move(Store)](int32_t A) {
            Store(TRectAlign(A));
            AbstandFreigeben();
        });
        for (int32_t i = 0; i < Items.size(); ++i)
            box->addItem(Items[i], i);
        return box;
    }

    // A centred grid keeps no distance from its edge.
    void AbstandFreigeben()
    {
        // The two directions are independent: centred horizontally but not vertically disables
        // only the horizontal margin and its label.
        const bool h = M()->FHAlign != raCenter;
        const bool v = M()->FVAlign != raCenter;
        LbQuadHAbstand->setEnabled(h);
        FIQuadHAbstand->setEnabled(h);
        LbQuadVAbstand->setEnabled(v);
        FIQuadVAbstand->setEnabled(v);
    }

    // Switching the tab switches the colour mode of the pattern. The gradient and single colour
    // tabs also restore Farbe1 from their own control.
    void PCQuadFarbenChange()
    {
        if (Updating())
            return;
        TPatternQuadrate *m = M();
        switch (PCQuadFarben->currentIndex()) {
        case 0:
            m->SetFarben(pqfEinfarbig);
            // The gradient may have left its first colour in Farbe1, so the colour this tab shows
            // is written again.
            m->SetFarbe1(CBQuadFarbe->GPColor());
            break;
        case 1:
            m->SetFarben(pqfAuswahl);
            break;
        case 2:
            m->SetFarben(pqfZufaellig);
            break;
        case 3: {
            const TColorBlend &b = *CBQuadFarbVerlauf;
            // The tab alone does not tell the two gradient modes apart; the check box does.
            m->SetFarben(CBQuadJeQuadrat->isChecked() ? pqfVerlaufQ : pqfVerlaufF);
            m->SetFarbe1(AlphaColorToGPColor(b.Alpha1(), b.Color1()));
            break;
        }
        default:
            // No known tab, such as -1 when there is none: nothing was changed, so there is no
            // preview either.
            return;
        }
        Nachher();
    }

    TFloatInput *FIQuadGroesse;
    TFloatInput *FIQuadZwischen;
    TIntInput *IIQuadSpalten;
    TIntInput *IIQuadReihen;
    QComboBox *CBQuadHAusrichtung;
    QLabel *LbQuadHAbstand;
    TFloatInput *FIQuadHAbstand;
    QComboBox *CBQuadVAusrichtung;
    QLabel *LbQuadVAbstand;
    TFloatInput *FIQuadVAbstand;
    TIntInput *IIQuadDrehung;
    QComboBox *CBQuadDrehVerlauf;
    QCheckBox *CBQuadDrehInverse;
    QCheckBox *CBQuadDrehZufall;
    TImgSpeedBtn *BtnQuadDrehen;
    TMyPageControl *PCQuadFarben;
    TOrvColorBox *CBQuadFarbe;
    TImgSpeedBtn *BtnQuadMFDelete;
    TOrvColorBox *CBQuadMFFarbe;
    TDrawGrid *DGQuadFarben;
    TImgSpeedBtn *BtnQuadMFFaerben;
    QComboBox *CBQuadZFFarben;
    QCheckBox *CBQuadZFGraustufen;
    TColorBlend *CBQuadFarbVerlauf;
    QCheckBox *CBQuadJeQuadrat;
    // As on the confetti page, a fixed address for the callbacks that the buttons and the grid
    // hold.
    std::unique_ptr<TFarbListe> Liste;
};

} // namespace

// The page classes are local to this source, so other code creates them through these three
// functions and sees only TFuellSeite. Seite is the widget the controls are placed on. The
// constructor only builds the controls; the pattern's values appear once Laden is called.
TFuellSeite *MakeSeiteKonfetti(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteKonfetti(Umfeld, Seite);
}

TFuellSeite *MakeSeiteQuadrate(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteQuadrate(Umfeld, Seite);
}

TFuellSeite *MakeSeiteFaeden(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteFaeden(Umfeld, Seite);
}

} // namespace opv
