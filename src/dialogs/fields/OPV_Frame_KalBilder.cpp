/*
 * Shows a calendar field's day pictures in the dated list of TFraKalTagListe. The overrides give
 * the base class the list strings, an entry's date and its name, send deletions to the collection
 * from Feld()->Bilder() and edits to the picture dialog. Entries travel as void pointers and are
 * cast to TTagBildInfo, so whatever fills the list must put objects of that type into it.
 */
#include "dialogs/fields/OPV_Frame_KalBilder.h"

#include "base/SortList.h"
#include "calendar/OPV_TagBilder.h"
#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/OPV_BildDlg.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace opv {

TFraKalBilder::TFraKalBilder(QWidget *Parent)
    : TFraKalTagListe(Parent,
                      {QStringLiteral("FraKalBilder"), QStringLiteral("Alte Bilder löschen"),
                       QStringLiteral("das markierte Bild"), QStringLiteral("Bilder")})
{
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Name:"), this));
    LbName = new QLabel(this);
    LbName->setObjectName(QStringLiteral("LbName"));
    zeile->addWidget(LbName, 1);
    Angaben->addLayout(zeile);
}

void TFraKalBilder::FuelleStrings(TStrings &Strings) const
{
    Feld()->Bilder().FillStrings(Strings);
}

TDateTime TFraKalBilder::DatumVon(const void *Eintrag) const
{
    return static_cast<const TTagBildInfo *>(Eintrag)->FDatum;
}

// A null Eintrag is passed on to the dialog too; if there is still no picture afterwards, the
// dialog's AktBild() is returned as the entry. Null comes back when Execute returns false.
void *TFraKalBilder::Bearbeite(void *Eintrag)
{
    auto *bild = static_cast<TTagBildInfo *>(Eintrag);
    if (!TDlgBild::Execute(Feld(), bild, 0))
        return nullptr;
    return bild ? bild : TDlgBild::Instance().AktBild();
}

void TFraKalBilder::Entferne(void *Eintrag)
{
    Feld()->Bilder().DelBild(static_cast<TTagBildInfo *>(Eintrag));
}

void TFraKalBilder::EntferneAlte()
{
    Feld()->Bilder().DelOldBilder();
}

void TFraKalBilder::AuswahlGeaendert()
{
    LbName->setText(AktBild() ? AktBild()->FName : QString());
}

void TFraKalBilder::MaleVorschau(QPainter &Painter)
{
    MaleBildVorschau(Painter, PBVorschau->rect(), AktBild() ? AktBild()->BildInfo.get() : nullptr);
}

void MaleBildVorschau(QPainter &Painter, const QRect &Box, TBildInfo *Bild)
{
    // A picture for which MemBild() yields nothing gets the empty box as well, not just a missing
    // one.
    if (Bild && Bild->MemBild()) {
        TMyGraphics graphics(&Painter, false, true);
        Bild->PaintBild(&graphics, TGPRectF {0, 0, float(Box.width()), float(Box.height())});
        return;
    }
    Painter.fillRect(Box, Qt::white);
    Painter.setPen(Qt::gray);
    Painter.drawRect(Box.adjusted(0, 0, -1, -1));
}

} // namespace opv
