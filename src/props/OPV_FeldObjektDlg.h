#pragma once
// The object field's dialog: the stored object, outline and fill, shadow, position and snap
// point. Made anew for every opening.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraObjObjekt;

class TDlgFeldObjekt : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldObjekt();
    ~TDlgFeldObjekt() override;
    static TFeldDlgStand &KlassenStand();
    // The dialog while one is open, else none.
    static TDlgFeldObjekt *Offen();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjObjekt *FraObjObjekt = nullptr;

    enum { TabObjekt, TabRahmen, TabSchatten, TabLage, TabEinrast };

protected:
    void UnbindFrames() override;
    void PrepareTabs() override;
    void LoadFrames() override;
};

// A dialog of its own for this one opening.
bool FeldObjektDlgExecute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);
void FillFeldObjektMenu(QMenu *Menu);

} // namespace opv
