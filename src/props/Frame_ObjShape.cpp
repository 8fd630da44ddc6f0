/*
 * Shows a fixed-size frame with a grid of shape thumbnails above an embedded editor for the
 * adjustable values of the chosen shape. SetInfos binds a field, fills the grid the first time and
 * shows the field's shape while FUpdating keeps the selection handler from writing it back. A pick
 * in the grid sets the field's outer form, refreshes the editor and raises OnShapeChanged; edits
 * in the embedded frame raise the same callback.
 */
#include "props/Frame_ObjShape.h"

#include "controls/OrvGrids.h"
#include "controls/OrvPanel.h"
#include "fields/FeldShape.h"
#include "props/Frame_Shape.h"
#include "shapes/GdiPExtDraw.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace opv {

namespace {

constexpr int32_t ObjShapeWidth = 400;
constexpr int32_t ObjShapeGridHeight = 172;
constexpr int32_t ObjShapeCellSize = 44;

} // namespace

TFraObjShape::TFraObjShape(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjShape"));
    GBOuterForm = new TOrvGroupBox(this);
    GBOuterForm->setObjectName(QStringLiteral("GBOuterForm"));
    GBOuterForm->setTitle(QStringLiteral("Umriss der äußeren Form:"));
    GBOuterForm->setGeometry(4, 2, ObjShapeWidth - 8, ObjShapeGridHeight + 28);
    BGOuterForm = new TBitmapGrid(GBOuterForm);
    BGOuterForm->setObjectName(QStringLiteral("BGOuterForm"));
    BGOuterForm->setGeometry(8, 20, ObjShapeWidth - 24, ObjShapeGridHeight);
    BGOuterForm->SetDefaultColWidth(ObjShapeCellSize);
    BGOuterForm->SetDefaultRowHeight(ObjShapeCellSize);
    BGOuterForm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BGOuterForm->OnDrawCell = [](TBitmapGrid *, QPainter &Canvas, int32_t, int32_t, NativeInt Data,
                                 const TRect &OutRect, TGridDrawState) {
        if (TGPPolygonBitmaps *bitmaps = PolygonBitmaps())
            bitmaps->DrawClipForm(&Canvas,
                                  QRect(OutRect.Left, OutRect.Top, OutRect.Right - OutRect.Left,
                                        OutRect.Bottom - OutRect.Top),
                                  int32_t(Data));
    };
    // Data is the shape number that FillGrid put into the cell; a negative one is ignored. The
    // form is set first, because both the adjustability check and the embedded frame read the
    // field's polygons afterwards.
    BGOuterForm->OnSelectCell = [this](TBitmapGrid *, int32_t, int32_t, NativeInt Data) {
        if (FUpdating || !FFeld || Data < 0)
            return;
        FFeld->SetOuterForm(TGPExtShapeForm(Data));
        UpdateAnpassungen();
        FraOFShape->SetInfos(&FFeld->OFPolygons());
        if (OnShapeChanged)
            OnShapeChanged(this);
    };

    const int32_t anpassungenTop = GBOuterForm->y() + GBOuterForm->height() + 4;
    GBAnpassungen = new TOrvGroupBox(this);
    GBAnpassungen->setObjectName(QStringLiteral("GBAnpassungen"));
    GBAnpassungen->setTitle(QStringLiteral("Anpassungen:"));
    FraOFShape = new TFraShape(GBAnpassungen);
    FraOFShape->setObjectName(QStringLiteral("FraOFShape"));
    FraOFShape->move(8, 18);
    // The box takes its height from the embedded frame, so that frame has to exist first; sizeHint
    // in turn reads this box, which is why the fixed size is set last.
    GBAnpassungen->setGeometry(4, anpassungenTop, ObjShapeWidth - 8, FraOFShape->height() + 24);
    FraOFShape->OnChange = [this](QObject *) {
        if (OnShapeChanged)
            OnShapeChanged(this);
    };
    setFixedSize(sizeHint());
}

TFraObjShape::~TFraObjShape() = default;

QSize TFraObjShape::sizeHint() const
{
    return {ObjShapeWidth, GBAnpassungen->y() + GBAnpassungen->height() + 4};
}

void TFraObjShape::FillGrid()
{
    // The grid may not be laid out yet: its width as placed, less frame and scroll bar.
    const int32_t breite = BGOuterForm->width() - 2 * BGOuterForm->frameWidth()
        - BGOuterForm->verticalScrollBar()->sizeHint().width();
    // At least 1, so the division below cannot be by zero.
    const int32_t zelle = std::max(BGOuterForm->DefaultColWidth(), 1);
    // If 358 pixels remain for cells of 44, 358 / 44 gives 8 columns and the last 6 pixels stay
    // empty.
    BGOuterForm->SetColCount(std::max(breite / zelle, 1));
    if (TGPPolygonBitmaps *bitmaps = PolygonBitmaps())
        bitmaps->FillClipForms([this](const TIntegerDynArray &Values) {
            TBitmapGridValues werte;
            werte.reserve(qsizetype(Values.size()));
            for (const auto wert : Values)
                werte.append(NativeInt(wert));
            BGOuterForm->Fill(werte);
        });
    FGridFilled = true;
}

void TFraObjShape::SetInfos(TFeldShape *Feld)
{
    FFeld = Feld;
    // The earlier value is put back at the end instead of false, so a call made during an update
    // does not lift the outer guard.
    const bool updating = FUpdating;
    FUpdating = true;
    if (!FGridFilled)
        FillGrid();
    if (Feld) {
        FraOFShape->SetInfos(&Feld->OFPolygons());
        BGOuterForm->SetValue(NativeInt(Feld->OuterForm()));
        UpdateAnpassungen();
    } else {
        FraOFShape->SetInfos(nullptr);
    }
    FUpdating = updating;
}

void TFraObjShape::UpdateAnpassungen()
{
    // The field is tested first, so a null field is not read.
    const bool anpassbar = FFeld && FFeld->OFPolygons().GetAlterValues() != eavNone;
    GBAnpassungen->SetEnabled(anpassbar);
    FraOFShape->setVisible(anpassbar);
}

} // namespace opv
