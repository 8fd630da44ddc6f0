// A sample page of area fields, written as a picture to look at (make artifacts).
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"

#include "DocumentTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace opv {
namespace {

struct TSplit : TSeitenAufteilung
{
    bool BuchKalender() const override { return false; }
    float ProzHoehe1() const override { return 0.55f; }
};

class FieldsPage
{
public:
    FieldsPage()
        : seite(&split, &layout, nullptr, QStringLiteral("Seite"), 39, 37, 0, nullptr)
    {
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite.Layers()->Activate();
        seite.Fuellung()->Reset(bfVert, 0xFFFFFFFFu, 0xFFE8F0FFu, true);
        seite.FFillRect = layout.GetPageRect();
        seite.Bereich2()->Fuellung()->Reset(bfHorz, 0xFFFFF4E0u, 0xFFFFFFFFu, true);
        const float w = 380, h = 240;
        // Row 1: outlines of each alignment at width 40 over gradient fills.
        int column = 0;
        for (TLineAlignment alignment : {laCenter, laInner, laOuter}) {
            TFeldFlaeche *f = Area(seite.Bereich1(), 150 + column++ * 460.0f, 150, w, h);
            f->FDoOuterFill = true;
            f->OuterFill().FLineWidth = 40;
            f->OuterFill().FLineAlignment = alignment;
            f->OuterFill().FillLine().Copy(TFillLine(bfColor1, 0x80000080u, 0, true));
            if (alignment == laCenter) {
                // Selected: the size marks.
                f->SetSelected(true);
                marked.push_back(f);
            }
        }
        // Dashes with their gaps filled, and parallel stripes.
        TFeldFlaeche *dashed = Area(seite.Bereich1(), 1530, 150, w, h);
        dashed->FDoOuterFill = true;
        dashed->OuterFill().FLineWidth = 30;
        dashed->OuterFill().FDashStyle = edsDash31;
        dashed->OuterFill().FillLine().Copy(TFillLine(bfColor1, 0xFF202020u, 0, true));
        dashed->OuterFill().FillSpaces().Copy(TFillLine(bfColor1, 0xFFFFD000u, 0, true));
        dashed->FFixiert = true;
        marked.push_back(dashed);
        TFeldFlaeche *stripes = Area(seite.Bereich1(), 1990, 150, w, h);
        stripes->FDoOuterFill = true;
        stripes->OuterFill().FLineWidth = 60;
        stripes->OuterFill().FDoMultiLines = true;
        stripes->OuterFill().FillLine().Copy(TFillLine(bfColor1, 0xFFFFFFFFu, 0, true));
        stripes->OuterFill().MultiLines().Add(
            std::make_unique<TMultiLineInfo>(0xFFFF0000u, 0.0f, 0.2f));
        stripes->OuterFill().MultiLines().Add(
            std::make_unique<TMultiLineInfo>(0xFF00A000u, 0.8f, 0.2f));
        stripes->FShowRotMarks = true;
        marked.push_back(stripes);
        // Row 2: turned by 30 degrees with and without turning fill.
        for (bool turning : {true, false}) {
            TFeldFlaeche *f = Area(seite.Bereich1(), turning ? 300 : 900, 620, w, h);
            f->InnerFill().Reset(bfHorz, 0xFFFF4000u, 0xFF4000FFu, true);
            f->FRotFilling = turning;
            f->FDoOuterFill = true;
            f->OuterFill().FLineWidth = 10;
            f->SetFldAngle(30);
            if (turning)
                marked.push_back(f);
        }
        // Guide lines: one across, one turned, the turned one active.
        seite.FLinien()->FSichtbar = true;
        seite.FLinien()->NeueLinie(0, 0, 1000);
        seite.FLinien()->ActivateLine(seite.FLinien()->NeueLinie(-20, 1500, 900)->ID());
        // Area 2: shadow, glow and soft edge.
        column = 0;
        for (TSchattenArt art : {saSchatten, saGluehen, saVerlauf}) {
            TFeldFlaeche *f = Area(seite.Bereich2(), 300 + column++ * 800.0f, 1400, 500, 300);
            f->Schatten().FSchattenArt = art;
            f->Schatten().FBreite = 50;
            f->Schatten().FGluehFarbe = 0xFFFFA000u;
        }
    }
    ~FieldsPage()
    {
        felder.ClearList();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    TFeldFlaeche *Area(TLayoutBereich *bereich, float x, float y, float w, float h)
    {
        auto feld = std::make_unique<TFeldFlaeche>(bereich, x, y, nullptr);
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->EndChanging();
        auto *raw = static_cast<TFeldFlaeche *>(felder.Add(std::move(feld)));
        seite.Layers()->AktLayer()->AddFeld(raw);
        return raw;
    }

    QImage Render(bool draft)
    {
        const float scale = 0.4f; // pixels per tenth of a millimetre
        QImage image(int(2970 * scale), int(2100 * scale), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            TMyGraphics g(&painter, false, true);
            g.ScaleTransform(scale, scale);
            SetEntwurfsansicht(draft);
            seite.PaintHintergrund(&g);
            TGPPen margin(0xFF8080FFu, 2);
            for (TLayoutBereich *b : {seite.Bereich1(), seite.Bereich2()})
                g.DrawRectangle(&margin, b->GetInnerRect());
            seite.Layers()->Paint(&g);
            seite.FLinien()->DrawLines(&g, nullptr, false);
            // A hand-drawn frame, with a straight one inside (no segments to wobble).
            TGPPen hand(0xFF6A3D10u, 6);
            // Wobbling edges meet at sharp angles, where mitred corners would grow spikes.
            hand.SetLineJoin(LineJoinRound);
            frame.DrawRectangle(&g, &hand, HandFrameRect);
            THandLine(0, 12).DrawRectangle(&g, &hand, {1590, 680, 720, 180});
            SetEntwurfsansicht(false);
            SetEntwurfZeichnen(false);
        }
        // The marks of the selected fields over the page, as the view draws them.
        for (TFeldBasis *feld : marked) {
            feld->PlaceMarks(1 / scale);
            feld->DrawMarks(painter, QTransform::fromScale(scale, scale));
        }
        painter.end();
        return image;
    }

    static constexpr TGPRectF HandFrameRect {1530, 620, 840, 300};
    THandLine frame {8, 12};
    test::TTestLayout layout;
    TSplit split;
    TKalenderSeite seite;
    TFelder felder {nullptr};
    std::vector<TFeldBasis *> marked;
};

TEST(FieldsPageArtifact, FieldsPage)
{
    FieldsPage page;
    const QImage image = page.Render(false);
    // The inner fill of the first field (its centre) and the page outside every field.
    EXPECT_NE(image.pixel(int((150 + 190) * 0.4f), int((150 + 120) * 0.4f)), qRgb(255, 255, 255));
    EXPECT_EQ(qGray(image.pixel(5, 5)), qGray(qRgb(255, 255, 255)));
    // The selected first field's top-left size mark, outside its corner.
    EXPECT_EQ(QColor(image.pixel(int(150 * 0.4f) - 3, int(150 * 0.4f) - 3)), QColor(Qt::black));
    // The hand-drawn frame's top edge passes near its own line somewhere around the middle.
    bool frameInked = false;
    for (int dy = -8; dy <= 8; ++dy)
        frameInked = frameInked
            || qGray(image.pixel(int((1530 + 420) * 0.4f), int((620 + dy) * 0.4f))) < 160;
    EXPECT_TRUE(frameInked);
    // In draft view every field is a silver box with its name.
    const QImage draft = page.Render(true);
    EXPECT_EQ(QColor(draft.pixel(int(160 * 0.4f), int(160 * 0.4f))), QColor(0xC0, 0xC0, 0xC0));
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("fields-page.png"))));
    ASSERT_TRUE(draft.save(QDir(folder).filePath(QStringLiteral("fields-page-draft.png"))));
}

} // namespace
} // namespace opv
