#pragma once
// The notes a calendar field shows on single days, listed by date with their first lines.
#include "dialogs/fields/KalTagListeFrame.h"

namespace opv {

class TNotizInfo;

class TFraKalTagNotizen : public TFraKalTagListe
{
    Q_OBJECT
public:
    explicit TFraKalTagNotizen(QWidget *Parent = nullptr);

    TNotizInfo *AktNotiz() const { return static_cast<TNotizInfo *>(AktEintrag()); }

protected:
    void FuelleStrings(TStrings &Strings) const override;
    TDateTime DatumVon(const void *Eintrag) const override;
    void *Bearbeite(void *Eintrag) override;
    void Entferne(void *Eintrag) override;
    void EntferneAlte() override;
    void MaleVorschau(QPainter &Painter) override;
};

} // namespace opv
