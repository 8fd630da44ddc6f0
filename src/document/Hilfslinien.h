#pragma once
// The snap grid of a page: a visible grid that moving fields are captured to and an invisible
// raster positions are rounded to. Lengths are tenths of a millimetre.

namespace opv {

class TReader;
class TWriter;

// The remainder of v by d to a hundredth of a sheet unit, with the sign of v.
float GitterRest(float V, float D);

class TGitter
{
public:
    explicit TGitter(bool Sichtbar);

    void Clear();
    // Every stored value; not the visibility Clear restores.
    void Assign(const TGitter &Source);
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    // Moves a point onto the grid: captured to a line within the capture distance, else onto the
    // raster when snapping is on; a hidden grid leaves it alone.
    void KorrigierePos(float &X, float &Y) const;

    float FGitterX = 50;
    float FGitterY = 50;
    float FGVersatzX = 0;
    float FGVersatzY = 0;
    bool FSichtbar;
    bool FEinfangen = false;
    float FFangDeltaX = 20;
    float FFangDeltaY = 20;
    float FRasterX = 50;
    float FRasterY = 50;
    float FRVersatzX = 0;
    float FRVersatzY = 0;
    bool FEinrasten = false;
    bool FNeuSichtbar;
};

// The grid of the page the page view shows; the main window sets it.
TGitter *AktGitter();
void SetAktGitter(TGitter *Gitter);

} // namespace opv
