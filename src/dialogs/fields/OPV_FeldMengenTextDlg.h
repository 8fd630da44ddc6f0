#pragma once
// The quantity text field's dialog: the styled text in an editor exactly as wide as the field's
// text area, so that lines break where they break on the page; outline and fill, shadow,
// position and snap point.
#include "props/FeldDlgBasis.h"

namespace opv {

class TFraObjMengentext;

class TDlgFeldMengenText : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldMengenText();
    static TDlgFeldMengenText &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFraObjMengentext *FraObjMengentext = nullptr;

    enum { TabText, TabRahmen, TabSchatten, TabLage, TabEinrast };

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
    void CommitFrames() override;
    void BeforeShow() override;
    void UnbindFrames() override;

private:
    // The editor's width follows the field's inner width, in whole millimetres.
    void EditorBreite();
    // A new field starts on the text with the cursor in the editor.
    void TextVorne();
};

void FillFeldMengenTextMenu(QMenu *Menu);
void RegisterFeldMengenTextDlg();

} // namespace opv
