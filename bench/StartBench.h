#pragma once
// A child of the start-up benchmark runs its part instead of the benchmarks; true when this
// process is such a child, with its exit code in Ergebnis.
bool StartBenchKind(int &argc, char **argv, int &Ergebnis);
