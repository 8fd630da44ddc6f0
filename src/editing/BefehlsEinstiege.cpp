/*
 * Keeps a table from dialog name to the function that opens the dialog, and calls one hook after
 * SetzeEinstieg or LoescheEinstiege, even when nothing was in fact removed. The hook gets no
 * arguments, so it has to read the new state itself, for instance through HatEinstieg.
 */
#include "editing/BefehlsEinstiege.h"

#include <QStringList>

#include <map>
#include <utility>

namespace opv {

namespace {

std::map<QString, TEinstieg> &Einstiege()
{
    // Built on first use, so static initialisers elsewhere can register in whatever order they
    // run.
    static std::map<QString, TEinstieg> einstiege;
    return einstiege;
}

std::function<void()> &GeaendertHook()
{
    static std::function<void()> hook;
    return hook;
}

void Melden()
{
    if (GeaendertHook())
        GeaendertHook()();
}

} // namespace

void SetzeEinstieg(const QString &DialogName, TEinstieg Einstieg)
{
    if (Einstieg)
        Einstiege()[DialogName] = std::move(Einstieg);
    else
        Einstiege().erase(DialogName);
    Melden();
}

bool HatEinstieg(const QString &DialogName)
{
    return Einstiege().count(DialogName) > 0;
}

bool RufeEinstieg(const QString &DialogName, TEinstiegsAufruf &Aufruf)
{
    const auto gefunden = Einstiege().find(DialogName);
    if (gefunden == Einstiege().end())
        return false;
    // A copy: the dialog may register or remove entries while it runs.
    const TEinstieg einstieg = gefunden->second;
    return einstieg(Aufruf);
}

QStringList EinstiegsNamen()
{
    QStringList namen;
    for (const auto &[name, einstieg] : Einstiege())
        namen.append(name);
    return namen;
}

void LoescheEinstiege()
{
    Einstiege().clear();
    Melden();
}

void SetEinstiegeGeaendert(std::function<void()> Hook)
{
    // Setting the hook does not call it; entries registered earlier are not reported.
    GeaendertHook() = std::move(Hook);
}

} // namespace opv
