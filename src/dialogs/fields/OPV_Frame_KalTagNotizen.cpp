/*
 * Adapts the general day list frame to notes: the overrides fetch, date, edit and delete the notes
 * of the current field, while the preview draws the selected one. Entries travel as untyped
 * pointers and are cast back to TNotizInfo here.
 */
#include "dialogs/fields/OPV_Frame_KalTagNotizen.h"

#include "base/SortList.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/OPV_NotizDlg.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/FontInfo.h"

#include <QPainter>

namespace opv {

TFraKalTagNotizen::TFraKalTagNotizen(QWidget *Parent)
    : TFraKalTagListe(Parent,
                      {QStringLiteral("FraKalTagNotizen"), QStringLiteral("Alte Notizen löschen"),
                       QStringLiteral("die markierte Notiz"), QStringLiteral("Notizen")})
{
}

void TFraKalTagNotizen::FuelleStrings(TStrings &Strings) const
{
    Feld()->Notizen().FillStrings(Strings);
}

TDateTime TFraKalTagNotizen::DatumVon(const void *Eintrag) const
{
    return static_cast<const TNotizInfo *>(Eintrag)->FDatum;
}

// Returns the note that was edited, or nullptr when the dialog reports no success. A null Eintrag
// stands for a new note, which is then taken from the dialog.
void *TFraKalTagNotizen::Bearbeite(void *Eintrag)
{
    auto *notiz = static_cast<TNotizInfo *>(Eintrag);
    if (!TDlgNotiz::Execute(Feld(), notiz, 0))
        return nullptr;
    return notiz ? notiz : TDlgNotiz::Instance().AktNotiz();
}

void TFraKalTagNotizen::Entferne(void *Eintrag)
{
    Feld()->Notizen().DelNotiz(static_cast<TNotizInfo *>(Eintrag));
}

void TFraKalTagNotizen::EntferneAlte()
{
    Feld()->Notizen().DelOldNotizen();
}

void TFraKalTagNotizen::MaleVorschau(QPainter &Painter)
{
    const TNotizInfo *notiz = AktNotiz();
    if (!notiz || !Feld())
        return;
    // Half the scale into twice the box: the note looks as in a day cell twice the box's size.
    const TGPRectF rect {0, 0, 2.0f * float(PBVorschau->width()),
                         2.0f * float(PBVorschau->height())};
    TMyGraphics graphics(&Painter, false, true);
    // A box 100 pixels wide gives a rectangle 200 wide, which this scale brings back to 100.
    graphics.ScaleTransform(0.5f, 0.5f);
    // The cell fill goes first because the text is painted over it.
    notiz->FillCellPart(graphics, rect);
    const TTagInhaltInfo &info = Feld()->TagInhaltInfos()[tiNotiz];
    notiz->PaintText(graphics, Feld()->TextFontInfo(), notiz->FText, rect, info.AlignmentH,
                     info.AlignmentV, 0);
}

} // namespace opv
