#pragma once
// What the benchmarks share.

namespace opv::bench {

// The benchmark main makes no application; fonts and widgets need one (off screen unless told).
// One widget application serves every benchmark, so a font benchmark that runs first does not
// leave a plain GUI application behind that widgets cannot use.
void EnsureApplication();

} // namespace opv::bench
