#include "platform/LaufzeitBibliothek.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace opv;

// The functions of a library come all or none: a missing library or a missing function leaves
// the table incomplete, and a found function is the library's own.
TEST(LaufzeitBibliothek, TakesEveryFunctionOrCountsAsMissing)
{
    struct Fall
    {
        const char *Soname;
        const char *Zweite; // a second function asked for, or none
        bool Vollstaendig;
    };
    const Fall faelle[] = {
        {"libc.so.6", nullptr, true},
        {"libc.so.6", "opv_keine_solche_funktion", false},
        {"libopv-keine-solche-bibliothek.so.1", nullptr, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.Soname) + " " + (fall.Zweite ? fall.Zweite : ""));
        TLaufzeitBibliothek bibliothek(fall.Soname);
        decltype(&std::strlen) laenge = nullptr;
        bibliothek.Hole(laenge, "strlen");
        void (*zweite)() = nullptr;
        if (fall.Zweite)
            bibliothek.Hole(zweite, fall.Zweite);
        EXPECT_EQ(bibliothek.Vollstaendig(), fall.Vollstaendig);
        if (fall.Vollstaendig) {
            ASSERT_NE(laenge, nullptr);
            EXPECT_EQ(laenge("Kalender"), 8u);
        }
    }
}
