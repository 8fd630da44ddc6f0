#pragma once
// The view switches of the page view that are not options: which of the mark actions the main
// window shows for the calendar kind, and the two text editing switches. The marks' own switches
// are options ("Mark-Innere", "Mark-Trenner", "Anschnitte", "Heftung", "Mark-DruBereich" in
// Optionen()), and the design view is the document's Entwurfsansicht().

namespace opv {

struct TAnsichtsSchalter
{
    // "&Blattgrenze" is shown for booklet and book calendars only.
    bool BlattgrenzeSichtbar = false;
    // "Daumenloch / Heftungslöcher".
    bool HeftungSichtbar = false;
    // "&Unbedruckbarer Bereich".
    bool DruckbereichSichtbar = false;
    // The main window's text path and text rectangle editing actions.
    bool TextPfadBearbeiten = false;
    bool TextRechteckBearbeiten = false;
};

// The one set of switches, read by the main window and the page painter.
TAnsichtsSchalter &AnsichtsSchalter();

} // namespace opv
