#include "app/AnsichtsSchalter.h"

namespace opv {

TAnsichtsSchalter &AnsichtsSchalter()
{
    // Belongs to the user-interface thread, like the painting that reads it.
    static TAnsichtsSchalter schalter;
    return schalter;
}

} // namespace opv
