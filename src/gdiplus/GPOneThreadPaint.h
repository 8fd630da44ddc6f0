#pragma once
#include <functional>

// Painting of many mid-sized fills without the raster engine handing each of them to its threads.
namespace opv {

class TGPGraphics;

// Runs Paint, which draws through Graphics. Qt's raster engine (pictures in memory, and widgets,
// whose backing store is one) splits every fill of more than a few dozen spans over the global
// thread pool and waits for the parts; hundreds of such fills (stripes across a page) then spend
// most of their time handing work over and waking threads, on one core several times what the
// pixels cost. Run on a thread of that pool, the engine paints each fill itself, so Paint goes
// there once and the caller waits. Other engines (printers, recordings), and callers already on
// a pool thread, run Paint directly. An exception of Paint reaches the caller.
void PaintInOneThread(TGPGraphics &Graphics, const std::function<void()> &Paint);

} // namespace opv
