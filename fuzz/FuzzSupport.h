#pragma once
// What every fuzz target shares: a Qt application on the offscreen platform with a German locale
// and its own temporary home, the fuzzer's bytes as Qt types, and the rule that a reader may
// refuse bad bytes with one of the program's own exceptions but must do nothing else.
#include "base/Exceptions.h"
#include "base/LeseVersion.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace opv {
class TReader;
class TWriter;
} // namespace opv

namespace opv::fuzz {

// Once, from LLVMFuzzerInitialize (which the support library defines): environment, locale and
// the application object, then the target's own PrepareTarget.
void Initialize();
// What a target needs before its first input; none by default.
void PrepareTarget();

// A folder of this process for files the readers need, emptied at exit.
QString Folder();
// Writes bytes to a file in Folder() and gives its path.
QString WriteFile(const QString &name, const QByteArray &bytes);

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Runs a reader over damaged bytes: the program's exceptions are its way of refusing them.
template<class Read> void Refusable(Read &&read)
{
    try {
        read();
    } catch (const opv::Exception &) {
    }
}

// The first byte picks the reader of a target that holds several; the rest is the input.
struct TChoice
{
    uint8_t Which = 0;
    QByteArray Rest;
};
inline TChoice Choose(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    return {data[0], Bytes(data + 1, size - 1)};
}

// The bytes a writer gives, and a reader over bytes (false when it refused them).
QByteArray Written(const std::function<void(TWriter &)> &write);
bool ReadAll(const QByteArray &bytes, const std::function<void(TReader &)> &read);

} // namespace opv::fuzz

// Checks a law of the reader; a broken law aborts, so the fuzzer keeps the input.
#define OPV_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                           \
        if (!(condition))                                                                          \
            opv::fuzz::Fail(#condition, __FILE__, __LINE__);                                       \
    } while (false)

namespace opv::fuzz {
[[noreturn]] void Fail(const char *condition, const char *file, int line);

// The law of a stored value: what was read writes out in a form that a fresh object reads back
// and writes again to the same bytes.
template<class T> void CheckRoundTrip(const T &read)
{
    const QByteArray written = Written([&](TWriter &writer) { read.Write(writer); });
    T again;
    OPV_FUZZ_CHECK(ReadAll(written, [&](TReader &reader) { again.Read(reader); }));
    OPV_FUZZ_CHECK(Written([&](TWriter &writer) { again.Write(writer); }) == written);
}

// The same law for a field's record as the field collection hands it over (without its tag):
// a fresh field reads it back under the program's own versions and writes the same bytes.
template<class TFeld> void CheckFeldRoundTrip(const TFeld &Feld)
{
    const auto record = [](const TFeld &F) {
        return Written([&](TWriter &writer) { F._Write(writer); }).mid(5);
    };
    const QByteArray written = record(Feld);
    const TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    TFeld again(nullptr, nullptr, 0, 0);
    OPV_FUZZ_CHECK(ReadAll(written, [&](TReader &reader) { again._Read(reader); }));
    OPV_FUZZ_CHECK(record(again) == written);
}
} // namespace opv::fuzz
