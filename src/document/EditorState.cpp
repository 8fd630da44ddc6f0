/*
 * Holds the editor's program-wide switches in file-local variables behind plain getter and setter
 * pairs. The setters only store the value: they repaint nothing, notify nobody and take no
 * ownership. A stored area or field pointer therefore has to be replaced before its object goes
 * away, or the next reader gets a dangling pointer.
 */
#include "document/EditorState.h"

namespace opv {

namespace {
// All of them belong to the main thread, like the painting that reads them.
bool GEntwurfsansicht = false;
bool GEntwurfZeichnen = false;
TPaintProgressStep GPaintProgressStep = nullptr;
TLayoutBereich *GAktBereich = nullptr;
bool GLayoutGeaendert = false;
TFeldBasis *GAktFeld = nullptr;
float GMoveSizeStep = 10.0f;
bool GDruckdateiGeladen = false;
} // namespace

bool Entwurfsansicht()
{
    return GEntwurfsansicht;
}
void SetEntwurfsansicht(bool Value)
{
    GEntwurfsansicht = Value;
}
bool EntwurfZeichnen()
{
    return GEntwurfZeichnen;
}
void SetEntwurfZeichnen(bool Value)
{
    GEntwurfZeichnen = Value;
}

void SetPaintProgressStep(TPaintProgressStep Step)
{
    GPaintProgressStep = Step;
}
void PaintProgressStep()
{
    // Until a step is handed in the pointer is null and the call does nothing, so callers need no
    // check of their own.
    if (GPaintProgressStep)
        GPaintProgressStep();
}

TLayoutBereich *AktBereich()
{
    return GAktBereich;
}
void SetAktBereich(TLayoutBereich *Value)
{
    GAktBereich = Value;
}
TFeldBasis *AktFeld()
{
    return GAktFeld;
}
void SetAktFeld(TFeldBasis *Value)
{
    GAktFeld = Value;
}
bool LayoutGeaendert()
{
    return GLayoutGeaendert;
}
void SetLayoutGeaendert(bool Value)
{
    GLayoutGeaendert = Value;
}

bool DruckdateiGeladen()
{
    return GDruckdateiGeladen;
}
void SetDruckdateiGeladen(bool Value)
{
    GDruckdateiGeladen = Value;
}

float MoveSizeStep()
{
    return GMoveSizeStep;
}
void SetMoveSizeStep(float Value)
{
    GMoveSizeStep = Value;
}

} // namespace opv
