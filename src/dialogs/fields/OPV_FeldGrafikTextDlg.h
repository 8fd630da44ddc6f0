#pragma once
// The graphic text field's dialog: the graphic font and the text, its layout along circles and
// paths, the dancing characters, outline and fill, shadow, position and snap point.
#include "props/FeldDlgBasis.h"

#include <QString>

namespace opv {

class TFraObjGrafikText;
class TFraTanzendeZeichen;
class TFraTextFormatierung;

class TDlgFeldGrafikText : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldGrafikText();
    static TDlgFeldGrafikText &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjGrafikText *FraObjGrafikText = nullptr;
    TFraTextFormatierung *FraTextFormatierung = nullptr;
    TFraTanzendeZeichen *FraTanzendeZeichen = nullptr;

    enum {
        TabGrafikText,
        TabTextFormat,
        TabTanzende,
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
};

// The characters the dancing lists count: the trimmed text's characters above a blank, at least
// four.
int32_t GrafikTextCharCount(const QString &Text);

void FillFeldGrafikTextMenu(QMenu *Menu);

} // namespace opv
