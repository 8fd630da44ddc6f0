// A sample page of area fields, written as a picture to look at (make artifacts).
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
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
        }
        // Dashes with their gaps filled, and parallel stripes.
        TFeldFlaeche *dashed = Area(seite.Bereich1(), 1530, 150, w, h);
        dashed->FDoOuterFill = true;
        dashed->OuterFill().FLineWidth = 30;
        dashed->OuterFill().FDashStyle = edsDash31;
        dashed->OuterFill().FillLine().Copy(TFillLine(bfColor1, 0xFF202020u, 0, true));
        dashed->OuterFill().FillSpaces().Copy(TFillLine(bfColor1, 0xFFFFD000u, 0, true));
        TFeldFlaeche *stripes = Area(seite.Bereich1(), 1990, 150, w, h);
        stripes->FDoOuterFill = true;
        stripes->OuterFill().FLineWidth = 60;
        stripes->OuterFill().FDoMultiLines = true;
        stripes->OuterFill().FillLine().Copy(TFillLine(bfColor1, 0xFFFFFFFFu, 0, true));
        stripes->OuterFill().MultiLines().Add(
            std::make_unique<TMultiLineInfo>(0xFFFF0000u, 0.0f, 0.2f));
        stripes->OuterFill().MultiLines().Add(
            std::make_unique<TMultiLineInfo>(0xFF00A000u, 0.8f, 0.2f));
        // Row 2: turned by 30 degrees with and without turning fill.
        for (bool turning : {true, false}) {
            TFeldFlaeche *f = Area(seite.Bereich1(), turning ? 300 : 900, 620, w, h);
            f->InnerFill().Reset(bfHorz, 0xFFFF4000u, 0xFF4000FFu, true);
            f->FRotFilling = turning;
            f->FDoOuterFill = true;
            f->OuterFill().FLineWidth = 10;
            f->SetFldAngle(30);
        }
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
        image.fill(Qt::lightGray);
        QPainter painter(&image);
        {
            TMyGraphics g(&painter, false, true);
            g.ScaleTransform(scale, scale);
            SetEntwurfsansicht(draft);
            seite.PaintHintergrund(&g);
            TGPPen margin(0xFF8080FFu, 2);
            for (TLayoutBereich *b : {seite.Bereich1(), seite.Bereich2()})
                g.DrawRectangle(&margin, b->GetInnerRect());
            for (TFeldBasis *feld : seite.Layers()->AktLayer()->Felder()) {
                feld->CalcRelRect();
                if (draft) {
                    TGPPen outline(0xFF000000u, 3);
                    g.DrawRectangle(&outline, feld->WinRect());
                    continue;
                }
                const TGPGraphicsStateKeeper keeper(g);
                g.TranslateTransform(feld->Center().X, feld->Center().Y);
                feld->PaintShadow(&g);
                static_cast<TFeldFlaeche *>(feld)->PaintFlaeche(&g, feld->RelRect(), feld->FAngle);
            }
            SetEntwurfsansicht(false);
        }
        painter.end();
        return image;
    }

    test::TTestLayout layout;
    TSplit split;
    TKalenderSeite seite;
    TFelder felder {nullptr};
};

TEST(FieldsPageArtifact, FieldsPage)
{
    FieldsPage page;
    const QImage image = page.Render(false);
    // The inner fill of the first field (its centre) and the page outside every field.
    EXPECT_NE(image.pixel(int((150 + 190) * 0.4f), int((150 + 120) * 0.4f)), qRgb(255, 255, 255));
    EXPECT_EQ(qGray(image.pixel(5, 5)), qGray(qRgb(255, 255, 255)));
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("fields-page.png"))));
    ASSERT_TRUE(
        page.Render(true).save(QDir(folder).filePath(QStringLiteral("fields-page-draft.png"))));
}

} // namespace
} // namespace opv
