#pragma once
// The graphic field's dialog: the graphic, outline and fill, shadow, position and snap point;
// also opened from the calendar pictures dialog for one of its graphics.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraObjGrafik;

class TDlgFeldGrafik : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldGrafik();
    static TDlgFeldGrafik &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);
    // From another dialog: no undo entry, no preview, assign and reset; the parent is hidden while
    // this one is open and the two exchange their positions.
    bool Execute(TFeldBasis *Feld, TPreview *Preview, QWidget *ParentDlg);

    TFraObjGrafik *FraObjGrafik = nullptr;

    enum { TabGrafik, TabRahmen, TabSchatten, TabLage, TabEinrast };

protected:
    void UnbindFrames() override;
    void PrepareTabs() override;
    void LoadFrames() override;
    void BeforeShow() override;
};

void FillFeldGrafikMenu(QMenu *Menu);

// Shows Dialog from ParentDlg: the parent's place, the parent hidden meanwhile and shown again
// whatever happens, then the parent at the dialog's last place.
bool ExecuteVonDialog(QWidget *ParentDlg, QWidget *Dialog, const std::function<bool()> &Run);

} // namespace opv
