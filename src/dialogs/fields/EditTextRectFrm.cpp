/*
 * Lets the user shape the text rectangle of a TGPExtPolygons directly, with the page view
 * repainted after each button. ShowForm stores the polygons and a copy of their rectangle and
 * standard flag. The buttons then change the polygons at once, which is why Uebernehmen has
 * nothing left to do and Verwerfen writes the copy back. Without polygons the buttons and
 * Verwerfen do nothing. A process-wide developer switch decides at each ShowForm whether the shape
 * name and the copy button are visible.
 */
#include "dialogs/fields/EditTextRectFrm.h"

#include "shapes/GdiPExtDraw.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace opv {

namespace {

constexpr int32_t HelpTextRect = 137;

// Holds the one developer flag that the getter and the setter share, which is why it is returned
// by reference. The environment variable is read at the first call only. An unset or non-numeric
// value counts as 0 and leaves the mode off.
bool &Entwickler()
{
    static bool an = qEnvironmentVariableIntValue("OPV_ENTWICKLER") == 1;
    return an;
}

} // namespace

bool TFrmEditTextRect::EntwicklerModus()
{
    return Entwickler();
}

// An open window keeps its look, because the visibility of the name and the copy button is set in
// ShowForm; the new value shows when the window is next opened.
void TFrmEditTextRect::SetEntwicklerModus(bool Value)
{
    Entwickler() = Value;
}

// Builds the line with bars between the numbers, so that a comma inside a number can be told from
// a separator. For 0.1, 0.2, 0.8 and 0.6 the text first holds 0.100|0.200|0.800|0.600 and ends as
// MakeRectF(0.100,0.200,0.800,0.600). The two replacements must keep their order: swapped, the new
// separators would become points as well.
QString TFrmEditTextRect::CopyLine(const TGPRectF &TextRect)
{
    // A decimal comma of any locale becomes a point; only then do the separators become commas.
    QString zeile
        = QString::asprintf("FInnerRect := MakeRectF(%.3f|%.3f|%.3f|%.3f);", double(TextRect.X),
                            double(TextRect.Y), double(TextRect.Width), double(TextRect.Height));
    zeile.replace(QLatin1Char(','), QLatin1Char('.'));
    zeile.replace(QLatin1Char('|'), QLatin1Char(','));
    return zeile;
}

TFrmEditTextRect::TFrmEditTextRect(QWidget *Haupt)
    : TFrmEditTextBasis(Haupt, QStringLiteral("Ausgaberechteck für die Textausgabe bearbeiten:"))
{
    setObjectName(QStringLiteral("FrmEditTextRect"));
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Die (roten) Ränder des Ausgaberechtecks können "
                                               "mit der Maus verschoben werden."),
                                this));
    auto *gitter = new QGridLayout;
    struct TKnopf
    {
        // A reference to the member pointer, so the loop below creates the button and stores it in
        // BtnMoveUp, BtnMoveLeft and so on through the table.
        QPushButton *&Knopf;
        const char *Name;
        QString Caption;
        QString Hint;
        int Zeile;
        int Spalte;
        std::function<void(TGPExtPolygons &)> Tat;
    };
    const QString standard = QStringLiteral("\nauf den Rand des Standard-Rechtecks.");
    const QString zentriert = QStringLiteral("\ninnerhalb des Standard-Rechtecks.");
    // Zeile and Spalte lay the buttons out as a cross: the four arrows stand around the centre
    // button at row 1, column 1. Column 3 takes the centring along a single axis, column 4 the two
    // presets. A new button needs a free cell, and its Tat must be callable on a TGPExtPolygons
    // without arguments.
    const TKnopf knoepfe[] = {
        {BtnMoveUp, "BtnMoveUp", QStringLiteral("↑"),
         QStringLiteral("Verschiebt den oberen Rand") + standard, 0, 1,
         &TGPExtPolygons::TextRectToTop},
        {BtnMoveLeft, "BtnMoveLeft", QStringLiteral("←"),
         QStringLiteral("Verschiebt den linken Rand") + standard, 1, 0,
         &TGPExtPolygons::TextRectToLeft},
        {BtnCenter, "BtnCenter", QStringLiteral("+"),
         QStringLiteral("Zentriert das Ausgaberechteck") + zentriert, 1, 1,
         &TGPExtPolygons::TextRectCenter},
        {BtnMoveRight, "BtnMoveRight", QStringLiteral("→"),
         QStringLiteral("Verschiebt den rechten Rand") + standard, 1, 2,
         &TGPExtPolygons::TextRectToRight},
        {BtnMoveDown, "BtnMoveDown", QStringLiteral("↓"),
         QStringLiteral("Verschiebt den unteren Rand") + standard, 2, 1,
         &TGPExtPolygons::TextRectToBottom},
        {BtnHCenter, "BtnHCenter", QStringLiteral("↔"),
         QStringLiteral("Zentriert das Ausgaberechteck horizontal") + zentriert, 0, 3,
         &TGPExtPolygons::TextRectCenterH},
        {BtnVCenter, "BtnVCenter", QStringLiteral("↕"),
         QStringLiteral("Zentriert das Ausgaberechteck vertikal") + zentriert, 1, 3,
         &TGPExtPolygons::TextRectCenterV},
        {BtnStandard, "BtnStandard", QStringLiteral("Standard-Rechteck"),
         QStringLiteral("Setzt das Ausgaberechteck\nauf das Standard-Rechteck"), 0, 4,
         &TGPExtPolygons::TextRectStandard},
        {BtnFeldRand, "BtnFeldRand", QStringLiteral("Äußerer Objektrand"),
         QStringLiteral("Setzt das Ausgaberechteck\nauf die Objektränder."), 1, 4,
         &TGPExtPolygons::TextRectOuter},
    };
    for (const TKnopf &eintrag : knoepfe) {
        eintrag.Knopf = new QPushButton(eintrag.Caption, this);
        eintrag.Knopf->setObjectName(QLatin1String(eintrag.Name));
        eintrag.Knopf->setToolTip(eintrag.Hint);
        // In a dialog the Enter key can press an auto-default button, and that would move the
        // rectangle unasked. Without a focus policy a click also leaves the keyboard focus where
        // it was.
        eintrag.Knopf->setAutoDefault(false);
        eintrag.Knopf->setFocusPolicy(Qt::NoFocus);
        gitter->addWidget(eintrag.Knopf, eintrag.Zeile, eintrag.Spalte);
        // Both names mean the same member in the row of BtnStandard only. In the rows before it
        // BtnStandard is still nullptr while the entry already has its button, so the comparison
        // is false there too.
        const bool istStandard = eintrag.Knopf == BtnStandard;
        // Tat is captured by value, because the table is gone once the constructor returns.
        // FPolygons is read at the click, so the buttons work on whatever the latest ShowForm
        // handed over.
        connect(eintrag.Knopf, &QPushButton::clicked, this, [this, tat = eintrag.Tat, istStandard] {
            if (!FPolygons)
                return;
            tat(*FPolygons);
            // Every edit but the standard rectangle itself leaves the standard.
            FPolygons->SetStandardTR(istStandard);
            Repaint();
        });
    }
    haupt->addLayout(gitter);
    auto *entwickler = new QHBoxLayout;
    LbShapeName = new QLabel(this);
    LbShapeName->setObjectName(QStringLiteral("LbShapeName"));
    BtnCopy = new QPushButton(QStringLiteral("Kopieren"), this);
    BtnCopy->setObjectName(QStringLiteral("BtnCopy"));
    BtnCopy->setAutoDefault(false);
    entwickler->addWidget(LbShapeName, 1);
    entwickler->addWidget(BtnCopy);
    haupt->addLayout(entwickler);
    connect(BtnCopy, &QPushButton::clicked, this, &TFrmEditTextRect::CopyClick);
    AddKnoepfe(haupt, HelpTextRect);
}

void TFrmEditTextRect::ShowForm(TGPExtPolygons *Polygons, TPreview *Preview)
{
    FPolygons = Polygons;
    FPreview = Preview;
    if (Polygons) {
        // The copy has to be taken before the window appears, since from then on the edits go
        // straight into Polygons.
        FOldTextRect = Polygons->TextRect();
        FOldStandard = Polygons->StandardTR();
        LbShapeName->setText(TGPPolygonBitmaps::ClipFormName(Polygons->ClipForm()));
    }
    LbShapeName->setVisible(EntwicklerModus());
    BtnCopy->setVisible(EntwicklerModus());
    ZeigeAnPlatz();
}

void TFrmEditTextRect::CopyClick()
{
    // Asked for within a rectangle of width and height 1, the text rectangle comes out as
    // fractions, independent of the size of the shape on the page.
    if (FPolygons)
        QApplication::clipboard()->setText(CopyLine(FPolygons->GetTextRect(TGPRectF {0, 0, 1, 1})));
}

void TFrmEditTextRect::Uebernehmen() { }

void TFrmEditTextRect::Verwerfen()
{
    if (!FPolygons)
        return;
    // The flag is written after the rectangle, the same order as in the button handler, so the
    // saved flag is the value that stands at the end.
    FPolygons->SetTextRect(FOldTextRect);
    FPolygons->SetStandardTR(FOldStandard);
}

} // namespace opv
