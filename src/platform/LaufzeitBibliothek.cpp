#include "platform/LaufzeitBibliothek.h"

#include <dlfcn.h>

namespace opv {

TLaufzeitBibliothek::TLaufzeitBibliothek(const char *Soname)
    : FHandle(dlopen(Soname, RTLD_NOW | RTLD_LOCAL))
{
}

void *TLaufzeitBibliothek::Symbol(const char *Name) const
{
    return FHandle ? dlsym(FHandle, Name) : nullptr;
}

} // namespace opv
