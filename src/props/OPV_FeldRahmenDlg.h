#pragma once
// The frame field's dialog: the frame itself, the fill of its inner area, position and snap
// point.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraInnereFuellung;
class TFraObjRahmen;

class TDlgFeldRahmen : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldRahmen();
    static TDlgFeldRahmen &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjRahmen *FraObjRahmen = nullptr;
    TFraInnereFuellung *FraInnereFuellung = nullptr;

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
    void UnbindFrames() override;

private:
    // Without a page view the dialog neither repaints nor switches its buttons on.
    void RahmenChanged();
};

void FillFeldRahmenMenu(QMenu *Menu);

} // namespace opv
