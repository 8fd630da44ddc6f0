#pragma once
// The line field's dialog: kind and pattern of the line, position and snap point.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraObjLinie;

class TDlgFeldLinie : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldLinie();
    static TDlgFeldLinie &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjLinie *FraObjLinie = nullptr;

protected:
    void UnbindFrames() override;
    void LoadFrames() override;
};

void FillFeldLinieMenu(QMenu *Menu);

} // namespace opv
