#pragma once
// The calendar text field's dialog: the shown information, text layout, lettering effects, font,
// outline and fill, shadow, position and snap point.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraObjText;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraTextInfos;

class TDlgFeldText : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldText();
    static TDlgFeldText &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjText *FraObjText = nullptr;
    TFraTextInfos *FraTextInfos = nullptr;
    TFraSchriftEffekte *FraSchriftEffekte = nullptr;
    TFraSchrift *FraSchrift = nullptr;

    enum { TabText, TabTextInfos, TabEffekte, TabSchrift, TabRahmen, TabSchatten, TabLage, TabEinrast };

protected:
    void UnbindFrames() override;
    void PrepareTabs() override;
    void LoadFrames() override;
    void CommitFrames() override;
    void BeforeShow() override;
    int32_t AktHelpContext() const override;
};

void FillFeldTextMenu(QMenu *Menu);

} // namespace opv
