#include "shapes/catalogue/BasicShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

namespace {

void BuildRaute(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(4, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({1, 2});
    Outline.SetBLParts({3, 0});
    Outline.SetInnerRectByParts(1, 3);
}

void BuildSechseckH(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(6, 90);
    Outline.SetDeformKind(edkVert);
    Outline.SetRLParts({2, 3});
    Outline.SetLLParts({5, 0});
    Outline.SetInnerRect(Outline.Part(1)->Ps(), Outline.Part(4)->Ps());
}

void BuildSechseckV(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(6, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({2, 3});
    Outline.SetBLParts({5, 0});
    Outline.SetInnerRect(Outline.Part(2)->Ps(), Outline.Part(5)->Ps());
}

void BuildAchteckR(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(8, 22.5f);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({2, 3, 4});
    Outline.SetBLParts({6, 7, 0});
    Outline.SetInnerRectByParts(2, 6);
}

void BuildZehneck(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(10, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({3, 4, 5, 6});
    Outline.SetBLParts({8, 9, 0, 1});
    Outline.SetInnerRect(Outline.Part(4)->Ps(), Outline.Part(9)->Ps());
}

void BuildZwoelfeck(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(12, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({3, 4, 5, 6, 7, 8});
    Outline.SetBLParts({9, 10, 11, 0, 1, 2});
    Outline.SetInnerRectByParts(4, 10);
}

} // namespace

void AdjustPolygonBulge(TGPExtPolygon &Outline)
{
    const float t = float(1.0 - double(Outline.Value1()));
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        if (Outline.Part(i)->PartType() == pptBezier3)
            static_cast<TGPPolyBezier3Part *>(Outline.Part(i))->ChangeSP(t);
    Outline.RebuildPath(Outline.Scale());
}

void RegisterBasicShapes()
{
    RegisterOutlineBuilder(esfRectangle, BuildRectangle);
    RegisterOutlineBuilder(esfRaute, BuildRaute);
    RegisterOutlineBuilder(esfSechseckH, BuildSechseckH);
    RegisterOutlineBuilder(esfSechseckV, BuildSechseckV);
    RegisterOutlineBuilder(esfAchteckR, BuildAchteckR);
    RegisterOutlineBuilder(esfZehneck, BuildZehneck);
    RegisterOutlineBuilder(esfZwoelfeck, BuildZwoelfeck);
    for (int32_t kind = esfRaute; kind <= esfZwoelfeck; ++kind)
        RegisterAdjustRoutine(kind, AdjustPolygonBulge);
    for (int32_t kind = esfSpitzeO; kind <= esfSpitzeL; ++kind)
        RegisterAdjustRoutine(kind, AdjustPolygonBulge);
}

} // namespace opv
