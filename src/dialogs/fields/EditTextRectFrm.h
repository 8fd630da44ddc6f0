#pragma once
// The tool window of the text rectangle mode: the edges of the rectangle a shape lays its text
// out in are dragged on the page view; the buttons move edges onto the standard rectangle,
// centre it or set it to the standard or the outer edges. "Verwerfen" puts the rectangle and
// its standard flag back as they were when the window opened.
#include "dialogs/fields/TextEditFrmBasis.h"
#include "gdiplus/MyGDIPAPI.h"

class QLabel;

namespace opv {

class TGPExtPolygons;

class TFrmEditTextRect : public TFrmEditTextBasis
{
    Q_OBJECT
public:
    explicit TFrmEditTextRect(QWidget *Haupt = nullptr);

    // Edits the text rectangle of Polygons in place on the page view until the window hides.
    void ShowForm(TGPExtPolygons *Polygons, TPreview *Preview);
    TGPExtPolygons *Polygons() const { return FPolygons; }

    // The line the copy button puts on the clipboard: the rectangle in the unit square as the
    // shape builders write it, always with decimal points and commas between the numbers.
    static QString CopyLine(const TGPRectF &TextRect);

    // The developer mode shows the shape's name and the copy button. It is on when the
    // environment variable OPV_ENTWICKLER is set to 1 at start.
    static bool EntwicklerModus();
    static void SetEntwicklerModus(bool Value);

    QPushButton *BtnMoveLeft = nullptr;
    QPushButton *BtnMoveUp = nullptr;
    QPushButton *BtnMoveDown = nullptr;
    QPushButton *BtnMoveRight = nullptr;
    QPushButton *BtnCenter = nullptr;
    QPushButton *BtnHCenter = nullptr;
    QPushButton *BtnVCenter = nullptr;
    QPushButton *BtnStandard = nullptr;
    QPushButton *BtnFeldRand = nullptr;
    QLabel *LbShapeName = nullptr;
    QPushButton *BtnCopy = nullptr;

protected:
    void Uebernehmen() override;
    void Verwerfen() override;

private:
    void CopyClick();

    TGPExtPolygons *FPolygons = nullptr;
    TGPRectF FOldTextRect;
    bool FOldStandard = true;
};

} // namespace opv
