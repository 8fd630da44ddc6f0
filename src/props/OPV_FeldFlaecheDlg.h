#pragma once
// The area field's dialog: outline and fill, shadow, position and snap point.
#include "props/FeldDlgBasis.h"

namespace opv {

class TDlgFeldFlaeche : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldFlaeche();
    // The dialog of the program, made on first use.
    static TDlgFeldFlaeche &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
};

void FillFeldFlaecheMenu(QMenu *Menu);

} // namespace opv
