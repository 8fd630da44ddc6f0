#pragma once
// The notes field's dialog: heading and ruled lines, text layout with the heading's distance,
// lettering effects, font, outline and fill, shadow, position and snap point.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraNotizAbstand;
class TFraObjNotiz;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraTextInfos;

class TDlgFeldNotizen : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldNotizen();
    static TDlgFeldNotizen &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjNotiz *FraObjNotiz = nullptr;
    TFraTextInfos *FraTextInfos = nullptr;
    TFraNotizAbstand *FraNotizAbstand = nullptr;
    TFraSchriftEffekte *FraSchriftEffekte = nullptr;
    TFraSchrift *FraSchrift = nullptr;

    enum {
        TabNotiz,
        TabTextInfos,
        TabEffekte,
        TabSchrift,
        TabRahmen,
        TabSchatten,
        TabLage,
        TabEinrast
    };

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
    void CommitFrames() override;
    void UnbindFrames() override;
};

void FillFeldNotizenMenu(QMenu *Menu);
void RegisterFeldNotizenDlg();

} // namespace opv
