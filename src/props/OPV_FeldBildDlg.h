#pragma once
// The picture field's dialog: the picture, its alignment, shadow, position and snap point; also
// opened from the calendar pictures dialog for one month's picture.
#include "props/FeldDlgBasis.h"
#include "props/Frame_Bild.h"

class QCheckBox;

namespace opv {

class TFraBildAusrichtung;

class TDlgFeldBild : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldBild();
    static TDlgFeldBild &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);
    // From the calendar pictures dialog: the month's picture, the check box that hands its
    // settings to the other pictures, no undo entry; the parent is hidden meanwhile.
    bool Execute(TFeldBasis *Feld,
                 TPreview *Preview,
                 bool &AlleBilder,
                 const QString &MonatText,
                 QWidget *ParentDlg);

    // The picture chooser a new field opens first; tests hand in their own.
    static TBildDlgExecute BildWahl;

    TFraBild *FraBild = nullptr;
    QCheckBox *CBAlleBilder = nullptr;
    TFraBildAusrichtung *FraBildAusrichtung = nullptr;

    enum { TabBild, TabAusrichtung, TabSchatten, TabLage, TabEinrast };

protected:
    void UnbindFrames() override;
    void PrepareTabs() override;
    void LoadFrames() override;
    void BeforeShow() override;
    void CommitFrames() override;
};

void FillFeldBildMenu(QMenu *Menu);

} // namespace opv
