#pragma once
// The shape field's dialog: the outer form with its adjustments, text and font, text layout,
// lettering effects, outline and fill, shadow, position and snap point. Edits of the outline
// rebuild the shape's paths; edits of the lettering lay the text out anew.
#include "props/FeldDlgBasis.h"

#include <QString>

namespace opv {

class TFraObjShape;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraText;
class TFraTextInfos;

class TDlgFeldShape : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldShape();
    static TDlgFeldShape &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjShape *FraObjShape = nullptr;
    TFraText *FraText = nullptr;
    TFraSchrift *FraSchrift = nullptr;
    TFraTextInfos *FraTextInfos = nullptr;
    TFraSchriftEffekte *FraSchriftEffekte = nullptr;

    enum {
        TabOuterForm,
        TabTextSchrift,
        TabTextFormat,
        TabSchriftEffekte,
        TabRahmenFuellung,
        TabSchatten,
        TabLageGroesse,
        TabEinrastpunkt
    };

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
    void CommitFrames() override;
    void UnbindFrames() override;
    int32_t AktHelpContext() const override;
};

// The characters the lettering effects count: those above a blank, at least four.
int32_t ShapeTextCharCount(const QString &Text);

void FillFeldShapeMenu(QMenu *Menu);

} // namespace opv
