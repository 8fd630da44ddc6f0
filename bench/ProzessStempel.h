#pragma once
// The moments of a timed whole-process run for the script that runs it: one line
// "<name> <microseconds since the epoch>" on standard output, written at once, so that the script
// sets them against the moment it started the process and the moment the process ended.
#include <chrono>
#include <cstdio>

inline void Stempel(const char *Name)
{
    using namespace std::chrono;
    const auto jetzt = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::printf("%s %lld\n", Name, static_cast<long long>(jetzt));
    std::fflush(stdout);
}
