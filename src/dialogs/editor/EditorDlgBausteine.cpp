/*
 * Provides the building parts of the main window's dialogs: number fields, buttons, a unit
 * conversion and a drawn picture. MmFeld ties a field to a message box that
 * RichteBereichsMeldungEin prepares, and SetzeBereich changes the limits of such a field later.
 * The functions keep no state between calls; the widgets they make belong to the Parent passed in.
 */
#include "dialogs/editor/EditorDlgBausteine.h"

#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace opv {

TFloatInput *MmFeld(QWidget *Parent,
                    const char *Name,
                    double Min,
                    double Max,
                    double Schritt,
                    TExtDialog &MsgRangeError)
{
    auto *feld = new TFloatInput(Parent);
    feld->setObjectName(QString::fromLatin1(Name));
    feld->SetPrecision(1);
    feld->SetMin(Min);
    feld->SetMax(Max);
    feld->SetIncrement(Schritt);
    feld->setFixedSize(80, 22);
    // The handler holds a reference to the message box, so the box must live at least as long as
    // the field can report errors.
    feld->OnRangeError = [&MsgRangeError](QObject *, const QString &Minimum, const QString &Maximum,
                                          const QString &) {
        MsgRangeError.ExecuteParams({Minimum, Maximum});
    };
    return feld;
}

void SetzeBereich(TFloatInput &Feld, double Min, double Max)
{
    // The spin part never holds a minimum above its maximum on the way.
    if (Min > Feld.Max()) {
        // From 0..10 to 20..30 the maximum has to rise first; otherwise the field would pass
        // through 20..10.
        Feld.SetMax(Max);
        Feld.SetMin(Min);
    } else {
        // Here the minimum goes first: from 20..30 to 0..10 by way of 0..30.
        Feld.SetMin(Min);
        Feld.SetMax(Max);
    }
    const double wert = Feld.Value();
    if (wert < Min || wert > Max) {
        // A value of 25 in a new range of 0..10 becomes 10. The handler is then called so that
        // whatever depends on the field follows. Min must not exceed Max, as std::clamp requires.
        Feld.SetValue(std::clamp(wert, Min, Max));
        if (Feld.OnChangeValue)
            Feld.OnChangeValue(&Feld);
    }
}

void RichteBereichsMeldungEin(TExtDialog &Msg)
{
    Msg.Title = QStringLiteral("Fehlerhafter Wert!");
    Msg.DialogType = mtInformation;
    Msg.Info = {QStringLiteral("Der eingegebene Wert muss"),
                QStringLiteral("zwischen %s und %s liegen!")};
}

TImgButton *DlgKnopf(QWidget *Parent, const char *Name, TImgButtonKind Kind, const QString &Caption)
{
    auto *knopf = new TImgButton(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->SetKind(Kind);
    // Set after the kind, so that mrNone is what remains; closing is left to the dialog's own
    // handlers.
    knopf->SetModalResult(mrNone);
    knopf->SetCaption(Caption);
    return knopf;
}

float InZehntel(double MM)
{
    // 1.25 mm gives 12.5 and so 13 tenths.
    return float(Round(MM * 10.0));
}

QImage StartBild(int32_t Breite, int32_t Hoehe)
{
    // At least one pixel each way, because a painter cannot work on an empty image.
    QImage bild(std::max(Breite, 1), std::max(Hoehe, 1), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, bild.height());
    himmel.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    himmel.setColorAt(1, QColor(0x8F, 0xC1, 0xE8));
    p.fillRect(bild.rect(), himmel);

    // A calendar sheet with rings, a red heading and a grid of days.
    const qreal h = bild.height();
    // The sheet is measured from the height alone, so extra width goes to the text. At height 200
    // it spans 24 to 168 across and 28 to 176 down.
    const QRectF blatt(h * 0.12, h * 0.14, h * 0.72, h * 0.74);
    p.setPen(Qt::NoPen);
    // The shadow is drawn first, slightly offset, so that the white sheet covers all but its edge.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(blatt.translated(h * 0.02, h * 0.02), 6, 6);
    p.setBrush(Qt::white);
    p.drawRoundedRect(blatt, 6, 6);
    const QRectF kopf(blatt.left(), blatt.top(), blatt.width(), blatt.height() * 0.24);
    QPainterPath kopfPfad;
    kopfPfad.addRoundedRect(kopf, 6, 6);
    p.fillPath(kopfPfad, QColor(0xC8, 0x28, 0x28));
    const qreal zelle = blatt.width() / 7.0;
    for (int zeile = 0; zeile < 5; ++zeile)
        for (int spalte = 0; spalte < 7; ++spalte) {
            // Margins of 0.18 on both sides and a width of 0.64 fill one cell, which centres the
            // box in its column.
            const QRectF r(blatt.left() + spalte * zelle + zelle * 0.18,
                           kopf.bottom() + zeile * zelle * 0.98 + zelle * 0.18, zelle * 0.64,
                           zelle * 0.6);
            p.setBrush(spalte == 6 ? QColor(0xF0, 0xB0, 0xB0) : QColor(0xD8, 0xE4, 0xF0));
            p.drawRect(r);
        }
    p.setBrush(QColor(0x60, 0x60, 0x60));
    // The centres lie on the sheet's top edge at 0.2, 0.4, 0.6 and 0.8 of its width, so half of
    // each ring stands above it.
    for (int ring = 0; ring < 4; ++ring)
        p.drawEllipse(QPointF(blatt.left() + blatt.width() * (0.2 + ring * 0.2), blatt.top()),
                      h * 0.025, h * 0.05);

    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setBold(true);
    schrift.setPixelSize(int(h * 0.16));
    p.setFont(schrift);
    p.setPen(Qt::white);
    // The text begins a tenth of the height right of the sheet; taking off 0.15 leaves a margin of
    // 0.05 at the picture's right edge.
    const QRectF text(blatt.right() + h * 0.1, 0, bild.width() - blatt.right() - h * 0.15, h);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QString::fromUtf8(ProgFullName));
    return bild;
}

} // namespace opv
