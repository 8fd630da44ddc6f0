#pragma once
// The gallery's preview window: one picture, as large as 80 % of the screen allows.
#include "fields/Ogf2Stuff.h"

#include <QDialog>
#include <QImage>

namespace opv {

class TGalerieBildInfo;

class TDlgBilderGalerieVorschau : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBilderGalerieVorschau(QWidget *parent = nullptr);
    ~TDlgBilderGalerieVorschau() override;

    // Fetches the picture (kept with it for "Laden") and shows it; an error code shows nothing.
    TOgfErrorCode Execute(TGalerieBildInfo &BildInfo);

    QWidget *PaintBox;
    // The picture while the window shows it.
    const QImage &Bild() const { return FBild; }

private:
    QImage FBild;
};

TDlgBilderGalerieVorschau &DlgBilderGalerieVorschau();

} // namespace opv
