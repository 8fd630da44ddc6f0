#pragma once
// CTest runs many test cases in one process and gtest's brief output names only the cases that
// failed an assertion; a case that crashes the process or never ends would go unnamed. The watch
// names it on the error output before the process ends.

namespace opv::test {

// Keeps the name of the running case and writes "[  ABBRUCH ] Suite.Case ..." when a fatal signal
// arrives, then lets the signal take its earlier course (a sanitizer's report, a core dump). With
// OPV_TEST_CASE_SECONDS set (CTest sets it), a case running longer ends the process the same way;
// unset, a case may take as long as it likes, so a debugger may halt it at leisure.
void WatchRunningCases();

} // namespace opv::test
