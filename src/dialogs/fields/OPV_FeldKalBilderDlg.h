#pragma once
// The monthly pictures field's dialog: the twelve months' pictures, outline and fill, the picture
// shadow, position and snap point. Selecting months inside it shows them in the main window; the
// month shown before comes back when it closes.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraObjKalBilder;

class TDlgFeldKalBilder : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldKalBilder();
    static TDlgFeldKalBilder &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjKalBilder *FraObjKalBilder = nullptr;

    enum { TabBilder, TabRahmen, TabSchatten, TabLage, TabEinrast };

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
    void BeforeShow() override;
    void UnbindFrames() override;
};

void FillFeldKalBilderMenu(QMenu *Menu);
// Hands the dialog to the field dialogs at start.
void RegisterFeldKalBilderDlg();

} // namespace opv
