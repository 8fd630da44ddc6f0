/*
 * Builds the settings pages for stripe, Vichy and tartan patterns. The constructors create the
 * controls and attach handlers that write straight into the pattern, which they fetch through M()
 * at the moment they run; the controls show a pattern's values only after Laden. Nachher is the
 * step that follows a change, and the Vichy and tartan pages replace it so that the texture is
 * rebuilt before the preview. Stripe rows and band tabs are bound by position, i to entry i.
 * Adding, deleting or swapping therefore changes the pattern first and then binds the widgets
 * again.
 */
#include "props/FuellSeitenStreifen.h"

#include "controls/ColorDlg.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "controls/OrvScrollBox.h"
#include "props/FuellungStreifenFra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include <array>
#include <memory>
#include <vector>

namespace opv {

namespace {

// The six hatch styles of the cloth patterns: solid, half, both diagonals, vertical, horizontal.
struct TStoffMusterung
{
    // Completes the name of the button, so "Solid" gives BtnVichySolid on one page and
    // BtnTartanSolid on the other.
    const char *Suffix;
    // Held as UTF-8 bytes, so it has to go through QString::fromUtf8 before it is shown.
    const char *Caption;
    // The value written to FHatchStyle. Laden compares it with the pattern to find the pressed
    // button, so the six values must stay distinct.
    int32_t Style;
};
constexpr std::array<TStoffMusterung, 6> Musterungen {{
    {"Solid", "■", 53},
    {"Hatch50", "▒", 12},
    {"Downward", "╲", 20},
    {"Upward", "╱", 21},
    {"Vert", "║", 26},
    {"Horz", "═", 27},
}};

// Frees the frames and empties the list.
template<class T> void FreiGeben(std::vector<T *> &Rows)
{
    // deleteLater frees a row only once control is back in the event loop. Until then the old row
    // still exists beside its replacement, which is why it is hidden here.
    for (T *row : Rows) {
        row->Loesen();
        row->hide();
        row->deleteLater();
    }
    Rows.clear();
}

// One list of stripe rows in a scroll box, kept in step with the pattern's list: row i shows
// entry i. Entry, Count, Delete, Exchange and Add reach the pattern's list.
template<class Frame, class Entry> class TStreifenListe
{
public:
    QWidget *Owner = nullptr;
    TOrvScrollBox *Box = nullptr;
    QString Name;
    int32_t RowHeight = 0;
    // These callbacks must be set before Rebuild runs. They look the pattern up on each call, so
    // the list holds no pointer to it.
    std::function<Entry *(int32_t Index)> EntryAt;
    std::function<int32_t()> Count;
    std::function<void(int32_t Index)> Delete;
    std::function<void(int32_t Index1, int32_t Index2)> Exchange;
    // Must add exactly one entry at the end, because AppendEntry binds the new row to Count() - 1.
    std::function<void()> Append;
    // Called after a deletion, a swap or an edit in a row, but not by AppendEntry.
    std::function<void()> Changed;
    // Holds as many rows as the pattern has entries whenever no method is running. Sync and
    // DeleteEntry rely on this.
    std::vector<Frame *> Rows;

    // Discards all rows and creates new ones, for when another pattern may be behind the
    // callbacks. Changes within the same pattern go through Sync instead, which keeps the existing
    // widgets.
    void Rebuild()
    {
        FreiGeben(Rows);
        for (int32_t i = 0; i < Count(); ++i)
            Rows.push_back(MakeRow(i));
        Resize();
        // One step of the scroll bar moves by one whole row. An empty list has nothing to scroll
        // and leaves the step as it was.
        if (!Rows.empty())
            Box->verticalScrollBar()->setSingleStep(RowHeight);
    }

    // Binds each row to the entry now at its position. The count is passed along too, so even rows
    // whose entry stayed in place need the call after an addition or deletion.
    void Sync()
    {
        for (size_t i = 0; i < Rows.size(); ++i)
            Rows[i]->SetStripe(EntryAt(int32_t(i)), int32_t(i), Count());
    }

    // Removes entry Index from the pattern but the last widget from the box. With entries A, B, C
    // and Index 0 the pattern keeps B and C, row 2 disappears, and Sync makes rows 0 and 1 show B
    // and C.
    void DeleteEntry(int32_t Index)
    {
        // The last remaining entry cannot be deleted, so deleting never empties a list.
        if (Index < 0 || Index >= Count() || Count() <= 1)
            return;
        Delete(Index);
        // The click came from a row: the last one goes once the click is done.
        Frame *last = Rows.back();
        // The row leaves the list before Sync, which would otherwise ask for an entry one past the
        // end.
        Rows.pop_back();
        last->Loesen();
        last->hide();
        last->deleteLater();
        Resize();
        Sync();
        Changed();
    }

    // Swaps two entries while the row widgets stay where they are. Only Other is checked: the up
    // click on row 0 gives -1 and the down click on the last row gives Count(), and both end here
    // without effect. Index is taken as valid.
    void Move(int32_t Index, int32_t Other)
    {
        if (Other < 0 || Other >= Count())
            return;
        Exchange(Index, Other);
        Sync();
        Changed();
    }

    // Appends a copy of the last entry (Append decides what a list without entries gets).
    Frame *AppendEntry()
    {
        // The pattern grows first, so that Count() - 1 is already the index of the new entry.
        // Changed is left to the caller, which can still alter the returned row before the preview
        // is refreshed.
        Append();
        Frame *row = MakeRow(Count() - 1);
        Rows.push_back(row);
        Resize();
        Sync();
        return row;
    }

private:
    // Creates the row for entry Index at its fixed place, for example y = 138 for Index 2 at a row
    // height of 69. The handlers capture this, so the list object must stay at its address as long
    // as its rows live; the pages ensure that by holding it as a member.
    Frame *MakeRow(int32_t Index)
    {
        auto *row = new Frame(Box->Content());
        row->setObjectName(Name + QString::number(Index));
        row->move(0, Index * RowHeight);
        row->SetStripe(EntryAt(Index), Index, Count());
        row->OnChange = [this](QObject *) {
            Changed();
        };
        // The row reports its index with the click, as given to it by the latest SetStripe. Sync
        // therefore has to follow each change of order or count.
        row->OnDeleteClick = [this](QObject *, int32_t I) {
            DeleteEntry(I);
        };
        row->OnUpClick = [this](QObject *, int32_t I) {
            Move(I, I - 1);
        };
        row->OnDownClick = [this](QObject *, int32_t I) {
            Move(I, I + 1);
        };
        row->show();
        return row;
    }

    void Resize()
    {
        // The content's height follows the number of rows, and thereby the range that can be
        // scrolled: three rows of 69 give 207. The viewport's width already leaves out the
        // vertical scroll bar, which is always shown.
        Box->Content()->resize(Box->viewport()->width(), int32_t(Rows.size()) * RowHeight);
    }
};

TOrvScrollBox *ScrollBox(QWidget *Parent, const char *Name, const QRect &Rect)
{
    auto *box = new TOrvScrollBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(Rect);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// ---------------------------------------------------------------------------------------------

class TSeiteStreifen : public TFuellSeite
{
public:
    // Creates the controls only. The pattern is touched solely inside the handlers, so the page
    // can be built before M() has anything to return.
    TSeiteStreifen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        Label(Seite, QStringLiteral("Drehung:"), 4, 4);
        FIStripesAngle = Float(Seite, "FIStripesAngle", {64, 4, 70, 22}, -180, 180, 1, 1,
                               [this](double Value) { M()->FAngle = float(Value); });
        struct TWinkel
        {
            const char *Name;
            const char *Caption;
            double Angle;
        };
        const TWinkel winkel[] = {
            {"BtnStripesP90", "90°", 90},   {"BtnStripesP67", "67,5°", 67.5},
            {"BtnStripesP45", "45°", 45},   {"BtnStripesP22", "22,5°", 22.5},
            {"BtnStripes0", "0°", 0},       {"BtnStripesN22", "-22,5°", -22.5},
            {"BtnStripesN45", "-45°", -45}, {"BtnStripesN67", "-67,5°", -67.5},
        };
        for (int32_t i = 0; i < 8; ++i) {
            const double angle = winkel[i].Angle;
            // Lays the buttons out in two rows of four. For i = 5 the column is 1 and the row is
            // 1, which gives x = 48 and y = 54.
            Knopf(Seite, winkel[i].Name, QString::fromUtf8(winkel[i].Caption),
                  {4 + (i % 4) * 44, 30 + (i / 4) * 24, 43, 23}, [this, angle] {
                      // Sets the input and runs its handler.
                      FIStripesAngle->SetValue(angle);
                      // Written here directly as well, so the pattern has the exact angle before
                      // Nachher runs, whatever SetValue does with the number.
                      M()->FAngle = float(angle);
                      Nachher();
                  });
        }
        CPStripesSameSizes
            = CheckPanel(Seite, "CPStripesSameSizes", QStringLiteral("Alle Streifen mit ..."),
                         {2, 82, 180, 48}, [this](bool Checked) { M()->FSameSizes = Checked; });
        Label(CPStripesSameSizes, QStringLiteral("gleicher Breite:"), 8, 18);
        // The pattern stores ten times the number shown: an input of 2.5 becomes 25, and Laden
        // divides by 10.0 to show 2.5 again. Both places must keep the same factor.
        FIStripesSameSize
            = Float(CPStripesSameSizes, "FIStripesSameSize", {116, 18, 60, 22}, 1, 100, 1, 1,
                    [this](double Value) { M()->FStripeSize = float(Value * 10); });
        CPStripesSameGaps
            = CheckPanel(Seite, "CPStripesSameGaps", QStringLiteral("Alle Streifen mit ..."),
                         {2, 134, 180, 48}, [this](bool Checked) { M()->FSameGaps = Checked; });
        Label(CPStripesSameGaps, QStringLiteral("gleichem Abstand:"), 8, 18);
        FIStripesSameGap
            = Float(CPStripesSameGaps, "FIStripesSameGap", {116, 18, 60, 22}, 0, 100, 1, 1,
                    [this](double Value) { M()->FStripeGap = float(Value * 10); });

        SBStripes = ScrollBox(Seite, "SBStripes", {186, 0, 334, 152});
        BtnStripesAppend
            = Knopf(Seite, "BtnStripesAppend", QStringLiteral("Weiteren Streifen hinzufügen"),
                    {186, 156, 220, 26}, [this] {
                        // AppendEntry does not report the change itself, so Nachher has to be
                        // called here.
                        FListe.AppendEntry();
                        Nachher();
                    });

        FListe.Owner = Seite;
        FListe.Box = SBStripes;
        FListe.Name = QStringLiteral("FraFuellungStreifen");
        FListe.RowHeight = 69;
        FListe.EntryAt = [this](int32_t I) {
            return M()->Stripes(I);
        };
        FListe.Count = [this] {
            return M()->Count();
        };
        FListe.Delete = [this](int32_t I) {
            M()->DeleteStripe(I);
        };
        FListe.Exchange = [this](int32_t A, int32_t B) {
            M()->Exchange(A, B);
        };
        // Copies the last stripe with all its settings and hands the copy over to the pattern. The
        // copy is complete before AddStripe changes the list it was read from.
        FListe.Append = [this] {
            TPatternStripes *m = M();
            // A list read empty from a file gets a new stripe with the kind's defaults.
            auto neu = m->Count() > 0
                ? std::make_unique<TPatternStripe>(*m->Stripes(m->Count() - 1))
                : std::make_unique<TPatternStripe>();
            m->AddStripe(std::move(neu));
        };
        FListe.Changed = [this] {
            Nachher();
        };
    }

    // Brings the controls in line with the pattern. The rows are built anew because the number of
    // stripes may differ from what the page showed before.
    void Laden() override
    {
        TPatternStripes *m = M();
        Zeige(FIStripesAngle, m->FAngle);
        Zeige(FIStripesSameSize, m->FStripeSize / 10.0);
        Zeige(FIStripesSameGap, m->FStripeGap / 10.0);
        Zeige(CPStripesSameSizes, m->FSameSizes);
        Zeige(CPStripesSameGaps, m->FSameGaps);
        FListe.Rebuild();
    }

private:
    // Looked up on each use instead of being kept, so the handlers work on the pattern that is
    // current when they run.
    TPatternStripes *M() const { return MusterAls<TPatternStripes>(FUmfeld, ptStripes); }

    TFloatInput *FIStripesAngle;
    TOrvCheckPanel *CPStripesSameSizes;
    TFloatInput *FIStripesSameSize;
    TOrvCheckPanel *CPStripesSameGaps;
    TFloatInput *FIStripesSameGap;
    TOrvScrollBox *SBStripes;
    TImgSpeedBtn *BtnStripesAppend;
    TStreifenListe<TFraFuellungStreifen, TPatternStripe> FListe;
};

// ---------------------------------------------------------------------------------------------

class TSeiteVichy : public TFuellSeite
{
public:
    TSeiteVichy(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        // The texture must be rebuilt before the preview is drawn, or the preview would show the
        // state before the change. Handlers that call Nachher look it up when they run and so get
        // this version.
        Nachher = [this] {
            M()->CreateTexture();
            FUmfeld.Vorschau();
        };
        Label(Seite, QStringLiteral("Musterart:"), 4, 2);
        // Each item carries its position as data, and the handler casts that number to the enum.
        // The order of the captions below must therefore match the enum's values. A new kind can
        // use other stripe directions, so the tabs are updated too.
        CBVichyMuster = Auswahl(Seite, "CBVichyMuster", {4, 22, 184, 24}, [this](int32_t Data) {
            M()->FVichyMuster = TPatternVichyMuster(Data);
            SeitenZeigen();
        });
        const char *arten[]
            = {"Nur horizontale Streifen", "Nur vertikale Streifen",
               "Karos nur mit horizontalen Streifen", "Karos nur mit vertikalen Streifen",
               "Karos mit horz. und vert. Streifen"};
        for (int32_t i = 0; i < 5; ++i)
            CBVichyMuster->addItem(QString::fromUtf8(arten[i]), i);

        Label(Seite, QStringLiteral("Streifen:"), 4, 50);
        for (size_t i = 0; i < Musterungen.size(); ++i) {
            const QByteArray name = QByteArray("BtnVichy") + Musterungen[i].Suffix;
            const int32_t style = Musterungen[i].Style;
            // The style is captured by value; the loop variables are gone by the time a button is
            // clicked.
            FHatch[i] = GruppenKnopf(
                Seite, name.constData(), QString::fromUtf8(Musterungen[i].Caption),
                {4 + int32_t(i) * 30, 70, 29, 26}, 1, [this, style] { M()->FHatchStyle = style; });
        }
        Label(Seite, QStringLiteral("Drehung:"), 4, 102);
        FIVichyDrehung = Float(Seite, "FIVichyDrehung", {64, 102, 70, 22}, -180, 180, 3, 0,
                               [this](double Value) { M()->FAngle = float(Value); });
        const std::array<std::pair<const char *, int32_t>, 5> winkel {{
            {"BtnVichyDrehungM90", -90},
            {"BtnVichyDrehungM45", -45},
            {"BtnVichyDrehung0", 0},
            {"BtnVichyDrehungP45", 45},
            {"BtnVichyDrehungP90", 90},
        }};
        for (size_t i = 0; i < winkel.size(); ++i) {
            const int32_t angle = winkel[i].second;
            Knopf(Seite, winkel[i].first, QStringLiteral("%1°").arg(angle),
                  {4 + int32_t(i) * 37, 128, 36, 23}, [this, angle] {
                      FIVichyDrehung->SetValue(angle);
                      M()->FAngle = float(angle);
                      Nachher();
                  });
        }
        CBVichyOpaque = Check(Seite, "CBVichyOpaque", QStringLiteral("Ohne Transparenz"),
                              {4, 156, 190, 22}, [this](bool Checked) { M()->FOpaque = Checked; });

        PCVichyStripes = new TMyPageControl(Seite);
        PCVichyStripes->setObjectName(QStringLiteral("PCVichyStripes"));
        PCVichyStripes->setGeometry(192, 0, 328, 186);
        TSVichyHStreifen = new TMyTabSheet;
        TSVichyHStreifen->setObjectName(QStringLiteral("TSVichyHStreifen"));
        PCVichyStripes->AddSheet(TSVichyHStreifen, QStringLiteral("Horizontale Streifen"));
        TSVichyVStreifen = new TMyTabSheet;
        TSVichyVStreifen->setObjectName(QStringLiteral("TSVichyVStreifen"));
        PCVichyStripes->AddSheet(TSVichyVStreifen, QStringLiteral("Vertikale Streifen"));
        // SeitenZeigen addresses the tabs by number, so the horizontal sheet must be added first
        // and the vertical one second.
        Richtung(TSVichyHStreifen, true);
        Richtung(TSVichyVStreifen, false);
    }

    void Laden() override
    {
        TPatternVichy *m = M();
        Zeige(CBVichyMuster, int32_t(m->FVichyMuster));
        // A style outside the six leaves all buttons up.
        for (size_t i = 0; i < Musterungen.size(); ++i) {
            // Comes before SetDown, since no button may match and the group must then accept
            // having none pressed.
            FHatch[i]->SetAllowAllUp(true);
            FHatch[i]->SetDown(Musterungen[i].Style == m->FHatchStyle);
        }
        Zeige(FIVichyDrehung, m->FAngle);
        // Both directions are loaded even if the pattern kind uses just one, so a later switch of
        // the kind finds the other page already filled.
        for (TRichtung *r : {&FH, &FV}) {
            const bool h = r == &FH;
            Zeige(r->SameSize, (h ? m->FStripeSizeH : m->FStripeSizeV) / 10.0);
            Zeige(r->SameGap, (h ? m->FStripeGapH : m->FStripeGapV) / 10.0);
            Zeige(r->SameSizes, h ? m->FSameSizesH : m->FSameSizesV);
            Zeige(r->SameGaps, h ? m->FSameGapsH : m->FSameGapsV);
            Zeige(r->StartGap, h ? m->FStartGapH : m->FStartGapV);
        }
        Zeige(CBVichyOpaque, m->FOpaque);
        FH.Liste.Rebuild();
        FV.Liste.Rebuild();
        SeitenZeigen();
    }

private:
    // The controls and the row list of one stripe direction. Richtung fills it once, and its list
    // hands out pointers to itself, so it must not be copied or moved afterwards.
    struct TRichtung
    {
        TOrvCheckPanel *SameSizes = nullptr;
        TFloatInput *SameSize = nullptr;
        TOrvCheckPanel *SameGaps = nullptr;
        TFloatInput *SameGap = nullptr;
        TOrvScrollBox *Box = nullptr;
        TImgSpeedBtn *Add = nullptr;
        QCheckBox *StartGap = nullptr;
        TStreifenListe<TFraFuellungStoffStreifen, TPatternWebStripe> Liste;
    };

    TPatternVichy *M() const { return MusterAls<TPatternVichy>(FUmfeld, ptVichy); }

    // Builds one direction's page. H selects the controls, the pattern's fields and the suffix of
    // the control names. The handlers capture H by value and choose the field again on each call,
    // as the local references end with this method.
    void Richtung(QWidget *Seite, bool H)
    {
        TRichtung &r = H ? FH : FV;
        const QByteArray s = H ? "H" : "V";
        r.SameSizes = CheckPanel(
            Seite, ("CPVichySameSizes" + s).constData(), QStringLiteral("Alle Streifen mit ..."),
            {0, 0, 158, 44}, [this, H](bool C) { (H ? M()->FSameSizesH : M()->FSameSizesV) = C; });
        Label(r.SameSizes, QStringLiteral("gleicher Breite:"), 4, 16);
        // Stored as ten times the number shown, as on the plain stripe page: 1.5 is kept as 15.
        // Laden reverses it.
        r.SameSize = Float(
            r.SameSizes, ("FIVichySameSize" + s).constData(), {100, 16, 54, 22}, 1, 100, 1, 1,
            [this, H](double V) { (H ? M()->FStripeSizeH : M()->FStripeSizeV) = float(V * 10); });
        r.SameGaps = CheckPanel(Seite, ("CPVichySameGaps" + s).constData(),
                                QStringLiteral("Alle Streifen mit ..."), {162, 0, 158, 44},
                                [this, H](bool C) { (H ? M()->FSameGapsH : M()->FSameGapsV) = C; });
        Label(r.SameGaps, QStringLiteral("gleichem Abstand:"), 4, 16);
        r.SameGap = Float(
            r.SameGaps, ("FIVichySameGap" + s).constData(), {100, 16, 54, 22}, 0, 100, 1, 1,
            [this, H](double V) { (H ? M()->FStripeGapH : M()->FStripeGapV) = float(V * 10); });
        r.Box = ScrollBox(Seite, ("SBVichyStripes" + s).constData(), {0, 46, 320, 86});
        r.Add = Knopf(Seite, H ? "BtnVichyHAdd" : "BtnVichyAddV",
                      QStringLiteral("Weiteren Streifen hinzufügen"), {0, 134, 178, 24}, [this, H] {
                          TRichtung &rr = H ? FH : FV;
                          TFraFuellungStoffStreifen *row = rr.Liste.AppendEntry();
                          // The new stripe is meant to differ: its colour is asked at once.
                          row->ColorBtnClick();
                          // Runs after the colour has been asked, so the texture includes the
                          // choice. It also runs if the colour was kept, because the stripe itself
                          // is already new.
                          Nachher();
                      });
        r.StartGap = Check(Seite, ("CBVichyStartGap" + s).constData(),
                           QStringLiteral("Mit Abstand beginnen"), {182, 134, 140, 24},
                           [this, H](bool C) { (H ? M()->FStartGapH : M()->FStartGapV) = C; });
        auto &l = r.Liste;
        l.Owner = Seite;
        l.Box = r.Box;
        l.Name = QStringLiteral("FraFuellungStoffStreifen") + QLatin1String(s);
        l.RowHeight = 58;
        l.EntryAt = [this, H](int32_t I) {
            return H ? M()->StripesH(I) : M()->StripesV(I);
        };
        l.Count = [this, H] {
            return H ? M()->CountH() : M()->CountV();
        };
        l.Delete = [this, H](int32_t I) {
            H ? M()->DeleteStripeH(I) : M()->DeleteStripeV(I);
        };
        l.Exchange = [this, H](int32_t A, int32_t B) {
            H ? M()->ExchangeH(A, B) : M()->ExchangeV(A, B);
        };
        l.Append = [this, H] {
            TPatternVichy *m = M();
            const int32_t n = H ? m->CountH() : m->CountV();
            std::unique_ptr<TPatternWebStripe> neu;
            if (n > 0) {
                neu = std::make_unique<TPatternWebStripe>(H ? *m->StripesH(n - 1)
                                                            : *m->StripesV(n - 1));
            } else {
                // A list read empty from a file: the stripe a new Vichy pattern starts with.
                const TPatternVichy vorgabe;
                // Both directions start from the default pattern's first horizontal stripe. It is
                // copied because the default pattern ends with this block.
                neu = std::make_unique<TPatternWebStripe>(*vorgabe.StripesH(0));
            }
            H ? m->AddStripeH(std::move(neu)) : m->AddStripeV(std::move(neu));
        };
        l.Changed = [this] {
            Nachher();
        };
    }

    // Shows the stripe pages the pattern kind uses; one page alone becomes the active one.
    void SeitenZeigen()
    {
        const TPatternVichyMuster art = M()->FVichyMuster;
        const bool h = art == pvmHorzStreifen || art == pvmKarosNurHorz || art == pvmKaros;
        const bool v = art == pvmVertStreifen || art == pvmKarosNurVert || art == pvmKaros;
        PCVichyStripes->setTabVisible(0, h);
        PCVichyStripes->setTabVisible(1, v);
        if (h && !v)
            PCVichyStripes->setCurrentIndex(0);
        else if (v && !h)
            PCVichyStripes->setCurrentIndex(1);
    }

    QComboBox *CBVichyMuster;
    std::array<TImgSpeedBtn *, 6> FHatch {};
    TFloatInput *FIVichyDrehung;
    QCheckBox *CBVichyOpaque;
    TMyPageControl *PCVichyStripes;
    TMyTabSheet *TSVichyHStreifen;
    TMyTabSheet *TSVichyVStreifen;
    TRichtung FH;
    TRichtung FV;
};

// ---------------------------------------------------------------------------------------------

class TSeiteTartan : public TFuellSeite
{
public:
    TSeiteTartan(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        Nachher = [this] {
            M()->CreateTexture();
            FUmfeld.Vorschau();
        };
        Label(Seite, QStringLiteral("Drehung:"), 2, 1);
        FITartanAngle = Float(Seite, "FITartanAngle", {56, 1, 56, 22}, 0, 89, 1, 0,
                              [this](double Value) { M()->FAngle = float(Value); });
        for (const int32_t angle : {0, 45}) {
            Knopf(Seite, angle == 0 ? "BtnTartanAngle0" : "BtnTartanAngle45",
                  QStringLiteral("%1°").arg(angle), {114 + (angle ? 34 : 0), 1, 33, 22},
                  [this, angle] {
                      FITartanAngle->SetValue(angle);
                      M()->FAngle = float(angle);
                      Nachher();
                  });
        }
        Label(Seite, QStringLiteral("Musterung:"), 184, 1);
        for (size_t i = 0; i < Musterungen.size(); ++i) {
            const QByteArray name = QByteArray("BtnTartan") + Musterungen[i].Suffix;
            const int32_t style = Musterungen[i].Style;
            FHatch[i] = GruppenKnopf(
                Seite, name.constData(), QString::fromUtf8(Musterungen[i].Caption),
                {250 + int32_t(i) * 24, 0, 23, 24}, 1, [this, style] { M()->FHatchStyle = style; });
        }
        CBTartanOpaque = Check(Seite, "CBTartanOpaque", QStringLiteral("Ohne Transparenz"),
                               {398, 1, 122, 22}, [this](bool Checked) { M()->FOpaque = Checked; });

        PCTartanBands = new TMyPageControl(Seite);
        PCTartanBands->setObjectName(QStringLiteral("PCTartanBands"));
        PCTartanBands->setGeometry(0, 26, 520, 160);
        TSTartanBandNew = new TMyTabSheet;
        TSTartanBandNew->setObjectName(QStringLiteral("TSTartanBandNew"));
        PCTartanBands->AddSheet(TSTartanBandNew, QStringLiteral("Band hinzufügen"));
        // Connected after the first sheet was added, because that makes the sheet current and
        // would otherwise set off the handler while the page is still being built.
        connect(PCTartanBands, &QTabWidget::currentChanged, this,
                [this](int) { PCTartanBandsChange(); });
        // A tartan read without bands shows "Band hinzufügen" alone: a click on it adds one.
        connect(PCTartanBands, &QTabWidget::tabBarClicked, this, [this](int Index) {
            if (Index >= 0 && Index == PCTartanBands->currentIndex()
                && PCTartanBands->widget(Index) == TSTartanBandNew)
                PCTartanBandsChange();
        });

        DlgDeleteTartanBand = new TExtDialog(this);
        DlgDeleteTartanBand->setObjectName(QStringLiteral("DlgDeleteTartanBand"));
        DlgDeleteTartanBand->Title = QStringLiteral("Löschen?");
        DlgDeleteTartanBand->Info = {QStringLiteral("Wollen Sie das angezeigte Band"),
                                     QStringLiteral("wirklich löschen?")};
        DlgDeleteTartanBand->DialogType = mtConfirmation;
        DlgDeleteTartanBand->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    }

    void Laden() override
    {
        TPatternTartan *m = M();
        Zeige(FITartanAngle, m->FAngle);
        Zeige(CBTartanOpaque, m->FOpaque);
        for (size_t i = 0; i < Musterungen.size(); ++i) {
            // Allowing all buttons up comes first, for a pattern whose style matches none of the
            // six.
            FHatch[i]->SetAllowAllUp(true);
            FHatch[i]->SetDown(Musterungen[i].Style == m->FHatchStyle);
        }
        BaendeAufbauen();
    }

private:
    TPatternTartan *M() const { return MusterAls<TPatternTartan>(FUmfeld, ptTartan); }

    // Replaces all band tabs. FBauen stays set throughout, since removing and inserting tabs
    // changes the current one, and landing on "Band hinzufügen" would open the colour dialog.
    void BaendeAufbauen()
    {
        FBauen = true;
        for (TFraFuellungTartanBand *frame : FFrames)
            frame->Loesen();
        for (QWidget *page : FPages) {
            // removeTab only takes the page out of the control and does not delete it, so the page
            // is freed separately. Its frame was created on it and goes with it.
            PCTartanBands->removeTab(PCTartanBands->indexOf(page));
            page->deleteLater();
        }
        FFrames.clear();
        FPages.clear();
        for (int32_t i = 0; i < M()->Count(); ++i)
            BandSeite(i);
        PCTartanBands->setCurrentIndex(0);
        FAktiv = 0;
        FBauen = false;
    }

    // The page and frame of band Index, placed before "Band hinzufügen".
    void BandSeite(int32_t Index)
    {
        // Index must equal the number of pages so far. Then tab, page, frame and band share one
        // index, and "Band hinzufügen" moves one place to the right. Callers set FBauen around
        // this, as the insertion can change the current tab.
        auto *page = new TMyTabSheet;
        page->setProperty("Tag", Index);
        PCTartanBands->insertTab(Index, page, QStringLiteral("Band %1").arg(Index + 1));
        auto *frame = new TFraFuellungTartanBand(page);
        frame->setObjectName(QStringLiteral("FraTartanBand%1").arg(Index));
        frame->move(2, 2);
        frame->SetBand(M()->Bands(Index), Index, M()->Count());
        frame->OnChange = [this](QObject *) {
            if (!Updating())
                Nachher();
        };
        frame->OnDeleteClick = [this](QObject *, int32_t I) {
            BandDeleteClick(I);
        };
        frame->OnLeftClick = [this](QObject *, int32_t I) {
            BandMove(I, I - 1);
        };
        frame->OnRightClick = [this](QObject *, int32_t I) {
            BandMove(I, I + 1);
        };
        FPages.push_back(page);
        FFrames.push_back(frame);
    }

    // Binds the frames by position after a band was added, removed or swapped. Each frame also
    // gets the new count, and the captions count from one, so band 0 is "Band 1".
    void Sync()
    {
        for (size_t i = 0; i < FFrames.size(); ++i) {
            FFrames[i]->SetBand(M()->Bands(int32_t(i)), int32_t(i), M()->Count());
            PCTartanBands->setTabText(int32_t(i), QStringLiteral("Band %1").arg(i + 1));
        }
    }

    // Selecting a band only records it in FAktiv. Selecting "Band hinzufügen" acts as a button: it
    // asks for a colour and adds a copy of the last band in that colour, or returns to FAktiv if
    // the dialog is cancelled.
    void PCTartanBandsChange()
    {
        if (FBauen || Updating())
            return;
        const int32_t index = PCTartanBands->currentIndex();
        if (PCTartanBands->widget(index) != TSTartanBandNew) {
            FAktiv = index;
            return;
        }
        TPatternTartan *m = M();
        // A list read empty from a file: the colour of a new tartan's first band.
        const TPatternTartan vorgabe;
        const TPatternTartanBand *letztes = m->LastBand() ? m->LastBand() : vorgabe.Bands(0);
        ARGB farbe = letztes->FColor;
        if (!TDlgColors::Execute(farbe)) {
            // Going back is itself a tab change, so the handler is held off while it happens.
            FBauen = true;
            PCTartanBands->setCurrentIndex(FAktiv);
            FBauen = false;
            return;
        }
        m->AddBand(std::make_unique<TPatternTartanBand>(*letztes, farbe));
        FBauen = true;
        // With two bands before, Count() is now 3: the page goes in at tab 2, where "Band
        // hinzufügen" was, and that one moves to 3.
        BandSeite(m->Count() - 1);
        PCTartanBands->setCurrentIndex(m->Count() - 1);
        FBauen = false;
        // Set by hand, because the handler that normally records the tab returned early under
        // FBauen.
        FAktiv = m->Count() - 1;
        Sync();
        Nachher();
    }

    void BandDeleteClick(int32_t Index)
    {
        if (DlgDeleteTartanBand->Execute() != mrYes)
            return;
        // The frame asking is the one that goes: the deletion runs once its click is done.
        QMetaObject::invokeMethod(
            this, [this, Index] { BandLoeschen(Index); }, Qt::QueuedConnection);
    }

    void BandLoeschen(int32_t Index)
    {
        TPatternTartan *m = M();
        // Checked again because the call arrives later, when the pattern may have changed since
        // the click. The last band cannot be deleted.
        if (!m || Index < 0 || Index >= m->Count() || m->Count() <= 1)
            return;
        FBauen = true;
        // The band at Index leaves the pattern, but the last tab leaves the control. With bands A,
        // B, C and Index 0, tabs 0 and 1 show B and C after Sync.
        m->DeleteBand(Index);
        FFrames.back()->Loesen();
        FFrames.pop_back();
        QWidget *page = FPages.back();
        FPages.pop_back();
        PCTartanBands->removeTab(PCTartanBands->indexOf(page));
        delete page;
        // Removing the current tab can make "Band hinzufügen" current. The last remaining band is
        // chosen instead, and FBauen keeps the colour dialog from opening in between.
        if (PCTartanBands->currentWidget() == TSTartanBandNew)
            PCTartanBands->setCurrentIndex(m->Count() - 1);
        FAktiv = PCTartanBands->currentIndex();
        FBauen = false;
        Sync();
        Nachher();
    }

    // Swaps the bands but leaves the current tab alone, which then holds the band that came from
    // the other position. A move past either end does nothing.
    void BandMove(int32_t Index, int32_t Other)
    {
        if (Other < 0 || Other >= M()->Count())
            return;
        M()->Exchange(Index, Other);
        Sync();
        Nachher();
    }

    TFloatInput *FITartanAngle;
    std::array<TImgSpeedBtn *, 6> FHatch {};
    QCheckBox *CBTartanOpaque;
    TMyPageControl *PCTartanBands;
    TMyTabSheet *TSTartanBandNew;
    TExtDialog *DlgDeleteTartanBand;
    std::vector<QWidget *> FPages;
    std::vector<TFraFuellungTartanBand *> FFrames;
    // The last band tab selected, to which a cancelled colour dialog returns. It is 0 without
    // bands, which is then the "Band hinzufügen" tab itself.
    int32_t FAktiv = 0;
    // True while code changes the tabs, so that PCTartanBandsChange ignores the signals this
    // causes.
    bool FBauen = false;
};

} // namespace

// Callers get the page as a TFuellSeite, since its class is local to this unit. Its controls show
// the pattern's values only once Laden has run.
TFuellSeite *MakeSeiteStreifen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteStreifen(Umfeld, Seite);
}

TFuellSeite *MakeSeiteVichy(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteVichy(Umfeld, Seite);
}

TFuellSeite *MakeSeiteTartan(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteTartan(Umfeld, Seite);
}

} // namespace opv
