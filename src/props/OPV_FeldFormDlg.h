#pragma once
// The form field's dialog: form and text, text layout, lettering effects, font, outline and fill,
// shadow, position and snap point.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraObjForm;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraText;
class TFraTextInfos;

class TDlgFeldForm : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldForm();
    static TDlgFeldForm &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjForm *FraObjForm = nullptr;
    TFraText *FraText = nullptr;
    TFraTextInfos *FraTextInfos = nullptr;
    TFraSchriftEffekte *FraSchriftEffekte = nullptr;
    TFraSchrift *FraSchrift = nullptr;

    enum { TabForm, TabTextInfos, TabEffekte, TabSchrift, TabRahmen, TabSchatten, TabLage, TabEinrast };

protected:
    void UnbindFrames() override;
    void PrepareTabs() override;
    void LoadFrames() override;
    void CommitFrames() override;
    int32_t AktHelpContext() const override;
};

void FillFeldFormMenu(QMenu *Menu);

} // namespace opv
