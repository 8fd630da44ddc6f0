#pragma once
// A library the program opens when it is first needed instead of at start: by its fixed run-time
// name only, never from a path a setting or a file could name, with the functions taken from it
// all or none.
#include <cstdint>

namespace opv {

class TLaufzeitBibliothek
{
public:
    // Opens the library; it stays open for the rest of the run, as its functions stay in use.
    explicit TLaufzeitBibliothek(const char *Soname);

    // Takes the function Name into Zeiger; null where the library or the function is missing.
    template <class TZeiger>
    void Hole(TZeiger &Zeiger, const char *Name)
    {
        Zeiger = reinterpret_cast<TZeiger>(Symbol(Name));
        FVollstaendig = FVollstaendig && Zeiger;
    }

    // Whether the library was found and had every function asked for so far.
    bool Vollstaendig() const { return FHandle && FVollstaendig; }

private:
    void *Symbol(const char *Name) const;

    void *FHandle = nullptr;
    bool FVollstaendig = true;
};

} // namespace opv
