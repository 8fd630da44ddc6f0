#include "support/CaseWatch.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <unistd.h>

namespace {

// Written by the listener between cases, read by the handlers; the length is set last and cleared
// first, so a handler never reads a name being written.
char RunningCase[1024];
volatile std::sig_atomic_t RunningLength = 0;
// " läuft länger als N s", made before any case runs (a handler may not format).
QByteArray OverTime;
unsigned CaseSeconds = 0;

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction Earlier[NSIG];

void WriteError(const char *text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void WriteError(const char *text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    WriteError(text, length);
}

// Says which case ends the process; once only, as the time limit ends in an abort.
void NameRunningCase(const char *reason)
{
    static volatile std::sig_atomic_t said = 0;
    const std::sig_atomic_t length = RunningLength;
    if (length == 0 || said)
        return;
    said = 1;
    WriteError("\n[  ABBRUCH ] ");
    WriteError(RunningCase, static_cast<std::size_t>(length));
    WriteError(reason);
    WriteError("\n");
}

const char *SignalReason(int signal)
{
    switch (signal) {
    case SIGSEGV: return " (SIGSEGV, Speicherzugriffsfehler)";
    case SIGBUS: return " (SIGBUS)";
    case SIGFPE: return " (SIGFPE, Rechenfehler)";
    case SIGILL: return " (SIGILL)";
    case SIGABRT: return " (SIGABRT, abgebrochen)";
    default: return "";
    }
}

extern "C" void OnFatalSignal(int signal, siginfo_t *info, void *)
{
    NameRunningCase(SignalReason(signal));
    sigaction(signal, &Earlier[signal], nullptr);
    // A fault the processor raised comes again when the instruction is retried after this
    // handler returns and then reaches the earlier handler with its own address; a signal that was
    // sent is sent again (it stays blocked until this handler returns).
    if (info == nullptr || info->si_code <= 0 || signal == SIGABRT)
        raise(signal);
}

extern "C" void OnOverTime(int)
{
    NameRunningCase(OverTime.constData());
    std::abort();
}

class TCaseListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &test) override
    {
        RunningLength = 0;
        const QByteArray name = QByteArray(test.test_suite_name()) + '.' + test.name();
        const auto length = std::min<qsizetype>(name.size(), sizeof RunningCase);
        std::copy_n(name.constData(), length, RunningCase);
        RunningLength = static_cast<std::sig_atomic_t>(length);
        if (CaseSeconds > 0)
            alarm(CaseSeconds);
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (CaseSeconds > 0)
            alarm(0);
        RunningLength = 0;
    }
};

} // namespace

void opv::test::WatchRunningCases()
{
    struct sigaction action = {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (const int signal : FatalSignals)
        sigaction(signal, &action, &Earlier[signal]);

    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("OPV_TEST_CASE_SECONDS", &valid);
    if (valid && seconds > 0) {
        CaseSeconds = static_cast<unsigned>(seconds);
        OverTime = " (läuft länger als " + QByteArray::number(seconds) + " s)";
        struct sigaction overTime = {};
        overTime.sa_handler = OnOverTime;
        sigemptyset(&overTime.sa_mask);
        sigaction(SIGALRM, &overTime, nullptr);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new TCaseListener);
}
