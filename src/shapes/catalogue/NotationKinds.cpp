/*
 * Turns written outlines into callbacks that add their parts to a polygon, and stitches several
 * outlines into one. The callbacks hold only a source function and fetch the outline when they
 * run. JoinedOutline starts an outline at its first piece's start and leaves the rest to
 * AppendParts.
 */
#include "shapes/catalogue/NotationKinds.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace opv {

std::function<void(TGPExtPolygon &)> NotationParts(TNotationSource Source)
{
    return [Source](TGPExtPolygon &Outline) {
        Source().AddTo(Outline);
    };
}

std::function<void(TGPExtPolygon &)>
MappedNotationParts(TNotationSource Source, TPointMap Map, bool Reversed)
{
    return [Source, Map = std::move(Map), Reversed](TGPExtPolygon &Outline) {
        const TOutlineNotation mapped = Source().Mapped(Map);
        (Reversed ? mapped.Reversed() : mapped).AddTo(Outline);
    };
}

void AppendParts(TOutlineNotation &Outline, const TOutlineNotation &Piece, bool Closing)
{
    const std::vector<TNotationPart> &parts = Piece.Parts();
    for (size_t i = 0; i < parts.size(); ++i) {
        const TNotationPart &part = parts[i];
        // A part carries no start of its own, so replacing the final end is enough to close the
        // ring. An empty Piece adds nothing, even with Closing.
        const TGPPointF end = Closing && i + 1 == parts.size() ? Outline.Start() : part.Pe;
        if (part.Curve)
            Outline.C(part.S1, part.S2, end);
        else
            Outline.L(end);
    }
}

TOutlineNotation JoinedOutline(std::initializer_list<TOutlineNotation> Pieces)
{
    // Pieces must hold at least one outline, because the first one's start is read here before the
    // loop.
    TOutlineNotation outline(Pieces.begin()->Start());
    for (const TOutlineNotation &piece : Pieces)
        AppendParts(outline, piece, &piece == Pieces.end() - 1);
    return outline;
}

} // namespace opv
