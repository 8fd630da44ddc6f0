#pragma once
// The pictures a calendar field shows on single days, listed by date with their names.
#include "dialogs/fields/KalTagListeFrame.h"

namespace opv {

class TBildInfo;
class TTagBildInfo;

class TFraKalBilder : public TFraKalTagListe
{
    Q_OBJECT
public:
    explicit TFraKalBilder(QWidget *Parent = nullptr);

    TTagBildInfo *AktBild() const { return static_cast<TTagBildInfo *>(AktEintrag()); }

    QLabel *LbName = nullptr;

protected:
    void FuelleStrings(TStrings &Strings) const override;
    TDateTime DatumVon(const void *Eintrag) const override;
    void *Bearbeite(void *Eintrag) override;
    void Entferne(void *Eintrag) override;
    void EntferneAlte() override;
    void AuswahlGeaendert() override;
    void MaleVorschau(QPainter &Painter) override;
};

// The preview of a day picture: the picture over the whole box, or without one a white box with
// a grey border.
void MaleBildVorschau(QPainter &Painter, const QRect &Box, TBildInfo *Bild);

} // namespace opv
