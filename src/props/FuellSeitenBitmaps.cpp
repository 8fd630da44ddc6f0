/*
 * Builds one page of inputs over a texture pattern's working copy and keeps the two in step in
 * both directions. Edits flow from an input's handler through a setter of the working copy to
 * Nachher, while Laden reads the copy back into the inputs. Hue, saturation and brightness each
 * have a number field and a slider, so a handler for one also moves the other and the sliders
 * whose colours depend on it. Choosing a picture goes through a replaceable function, and the two
 * reset buttons write fixed values to the copy and the inputs alike.
 */
#include "props/FuellSeitenBitmaps.h"

#include "base/ProgIdentity.h"
#include "controls/ColorCtrls.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "shapes/PatternTypes_Texture.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Returns a reference to the one shared picker, so that SetBitmapDateiWahl can assign over it. The
// Qt dialog below is its value until then.
TBitmapDateiWahl &BitmapDateiWahl()
{
    static TBitmapDateiWahl wahl = [](QWidget *Parent, const QString &Folder, const QString &File) {
        QFileDialog dialog(Parent, QStringLiteral("Neues Bitmap auswählen:"), Folder,
                           BildDateiFilter());
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!File.isEmpty())
            dialog.selectFile(File);
        // The emptiness test guards front(). Cancelling gives an empty string, which the click
        // handler takes as no change.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
            ? dialog.selectedFiles().front()
            : QString();
    };
    return wahl;
}

// The original picture, as large as fits with its proportions, centred.
class TBildFeld : public QWidget
{
public:
    // Takes a function instead of a pointer, so each paint asks for the current picture and
    // constructing the field needs no working copy yet.
    TBildFeld(QWidget *Parent, std::function<TGPBitmap *()> Bild)
        : QWidget(Parent)
        , FBild(std::move(Bild))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Filled before the checks, so that without a picture the field shows plain background.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        TGPBitmap *bild = FBild();
        if (!bild || !bild->HasImage())
            return;
        const QImage image = bild->ToQImage();
        if (image.isNull())
            return;
        // Small pictures are enlarged as well. In the 158 x 92 field a 400 x 200 picture becomes
        // 158 x 79 and starts at x 0, y 6.
        const QSize passend = image.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect ziel(QPoint((width() - passend.width()) / 2, (height() - passend.height()) / 2),
                         passend);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(ziel, image);
    }

private:
    std::function<TGPBitmap *()> FBild;
};

class TSeiteBitmaps : public TFuellSeite
{
public:
    // The handlers capture this and read the member pointers only when they run. Some name sliders
    // created further down, so none may fire before the constructor has finished, and the page
    // must live as long as its widgets can still paint or raise events.
    TSeiteBitmaps(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        TOrvGroupBox *original
            = Gruppe(Seite, QStringLiteral("Original Bitmap / Kachel:"), {2, 0, 170, 178});
        PBTextBitmapOrg = new TBildFeld(original, [this] { return M()->BmpTextureOrg(); });
        PBTextBitmapOrg->setObjectName(QStringLiteral("PBTextBitmapOrg"));
        PBTextBitmapOrg->setGeometry(6, 16, 158, 92);
        Label(original, QStringLiteral("Breite:"), 6, 110);
        TxtTextOrgBreite = Zahl(original, "TxtTextOrgBreite", 44, 110);
        Label(original, QStringLiteral("Höhe:"), 92, 110);
        TxtTextOrgHoehe = Zahl(original, "TxtTextOrgHoehe", 124, 110);
        Knopf(original, "BtnTextLoadBitmap", QStringLiteral("Bitmap laden ..."), {6, 148, 158, 24},
              [this] { BtnTextLoadBitmapClick(); });

        CPTextFaerben = CheckPanel(Seite, "CPTextFaerben", QStringLiteral("Kachel einfärben:"),
                                   {176, 0, 170, 178}, [this](bool C) { M()->SetTextFaerben(C); });
        Label(CPTextFaerben, QStringLiteral("Farbton:"), 6, 20);
        // A typed hue goes to all three sliders, because the saturation and brightness sliders
        // carry the hue too.
        IITextHue
            = Int(CPTextFaerben, "IITextHue", {100, 20, 58, 22}, 0, 360, 1, [this](int32_t V) {
                  M()->SetTextHue(V);
                  for (TColorSlider *s : {CSTextHue, CSTextSat, CSTextBri})
                      s->SetHue(V);
              });
        // Dragging mirrors the typed case: the number field is set through Zeige, which raises
        // nothing, so the two do not call each other in a loop.
        CSTextHue = Slider(CPTextFaerben, "CSTextHue", cstHue, 44, [this] {
            const int32_t h = CSTextHue->Hue();
            M()->SetTextHue(h);
            Zeige(IITextHue, h);
            CSTextSat->SetHue(h);
            CSTextBri->SetHue(h);
        });
        Label(CPTextFaerben, QStringLiteral("Sättigung:"), 6, 64);
        IITextSat
            = Int(CPTextFaerben, "IITextSat", {100, 64, 58, 22}, 0, 100, 1, [this](int32_t V) {
                  M()->SetTextSat(uint8_t(V));
                  CSTextSat->SetSaturation(V);
                  CSTextBri->SetSaturation(V);
              });
        CSTextSat = Slider(CPTextFaerben, "CSTextSat", cstSaturation, 88, [this] {
            const int32_t s = CSTextSat->Saturation();
            M()->SetTextSat(uint8_t(s));
            Zeige(IITextSat, s);
            CSTextBri->SetSaturation(s);
        });
        Label(CPTextFaerben, QStringLiteral("Helligkeit:"), 6, 108);
        // Brightness runs to 200, which still fits the uint8_t, but the saturation slider is given
        // at most 100. Typing 150 stores 150, sets the brightness slider to 150 and the saturation
        // slider to 100.
        IITextBri
            = Int(CPTextFaerben, "IITextBri", {100, 108, 58, 22}, 0, 200, 1, [this](int32_t V) {
                  M()->SetTextBri(uint8_t(V));
                  CSTextBri->SetValue(V);
                  CSTextSat->SetValue(std::min(V, 100));
              });
        CSTextBri = Slider(CPTextFaerben, "CSTextBri", cstBrightness, 132, [this] {
            const int32_t b = CSTextBri->Value();
            M()->SetTextBri(uint8_t(b));
            Zeige(IITextBri, b);
            CSTextSat->SetValue(std::min(b, 100));
        });
        Knopf(CPTextFaerben, "BtnTextColorReset", QStringLiteral("Zurücksetzen"), {6, 152, 100, 22},
              [this] { BtnTextColorResetClick(); });

        TOrvGroupBox *muster = Gruppe(Seite, QStringLiteral("Füllmuster:"), {350, 0, 168, 178});
        Label(muster, QStringLiteral("Kachelgröße:"), 6, 16);
        // The field shows percent and the pattern holds a factor: 25 to 300 becomes 0.25 to 3.
        IITextTileSize = Int(muster, "IITextTileSize", {88, 16, 56, 22}, 25, 300, 1,
                             [this](int32_t V) { M()->SetTileSize(float(V) / 100); });
        Label(muster, QStringLiteral("%"), 148, 16);
        Label(muster, QStringLiteral("Drehung:"), 6, 40);
        IITextAngle = Int(muster, "IITextAngle", {88, 40, 56, 22}, -180, 180, 1,
                          [this](int32_t V) { M()->SetAngle(float(V)); });
        Label(muster, QStringLiteral("°"), 148, 40);
        Label(muster, QStringLiteral("Horz. Offset:"), 6, 64);
        // Millimetres in the field, tenths of a millimetre in the pattern: 12.5 is stored as 125.
        // Laden divides by 10 again.
        FITextOffsetX = Float(muster, "FITextOffsetX", {88, 64, 56, 22}, -200, 200, 1, 1,
                              [this](double V) { M()->SetOffsetX(float(V * 10)); });
        Label(muster, QStringLiteral("mm"), 146, 64);
        Label(muster, QStringLiteral("Vert. Offset:"), 6, 88);
        FITextOffsetY = Float(muster, "FITextOffsetY", {88, 88, 56, 22}, -200, 200, 1, 1,
                              [this](double V) { M()->SetOffsetY(float(V * 10)); });
        Label(muster, QStringLiteral("mm"), 146, 88);
        Label(muster, QStringLiteral("Spiegeln: "), 6, 110);
        CBTextFlipX = Check(muster, "CBTextFlipX", QStringLiteral("horizontal"), {6, 128, 82, 20},
                            [this](bool C) { M()->SetTileFlipX(C); });
        CBTextFlipY = Check(muster, "CBTextFlipY", QStringLiteral("vertikal"), {90, 128, 76, 20},
                            [this](bool C) { M()->SetTileFlipY(C); });
        Knopf(muster, "BtnTextTileReset", QStringLiteral("Zurücksetzen"), {6, 152, 100, 22},
              [this] { BtnTextTileResetClick(); });
    }

    void Laden() override
    {
        TPatternTexture *m = M();
        GroesseZeigen();
        // Rounded, not truncated, because a factor such as 1.1 has no exact float value and might
        // otherwise come back as 109 instead of 110.
        Zeige(IITextTileSize, int32_t(std::lround(m->TileSize() * 100)));
        Zeige(IITextAngle, int32_t(std::lround(m->Angle())));
        Zeige(FITextOffsetX, m->OffsetX() / 10.0);
        Zeige(FITextOffsetY, m->OffsetY() / 10.0);
        Zeige(CBTextFlipX, m->TileFlipX());
        Zeige(CBTextFlipY, m->TileFlipY());
        Zeige(CPTextFaerben, m->TextFaerben());
        SliderFarbe(m->TextHue(), m->TextSat(), m->TextBri());
        // Has to follow SliderFarbe, which caps the value at 100 for all three sliders. With a
        // stored brightness of 150 this lifts the brightness slider alone back to 150.
        CSTextBri->SetValue(m->TextBri());
        Zeige(IITextHue, m->TextHue());
        Zeige(IITextSat, m->TextSat());
        Zeige(IITextBri, m->TextBri());
        PBTextBitmapOrg->update();
    }

private:
    // Asked for at each use and not kept, since working copies need not exist between two
    // openings. The cast is unchecked: the pattern delivered for ptTexturen must be a
    // TPatternTexture.
    TPatternTexture *M() const { return MusterAls<TPatternTexture>(FUmfeld, ptTexturen); }

    // Returns only the label for the number, which stays empty until GroesseZeigen fills it; the
    // unit beside it never changes.
    QLabel *Zahl(QWidget *Parent, const char *Name, int32_t X, int32_t Y)
    {
        QLabel *label = Label(Parent, QString(), X, Y, 26);
        label->setObjectName(QLatin1String(Name));
        Label(Parent, QStringLiteral("Px"), X + 28, Y);
        return label;
    }

    TColorSlider *Slider(QWidget *Parent,
                         const char *Name,
                         TColorSliderType Type,
                         int32_t Y,
                         std::function<void()> Store)
    {
        auto *slider = new TColorSlider(Parent);
        slider->setObjectName(QLatin1String(Name));
        slider->SetSliderType(Type);
        slider->setGeometry(6, Y, 158, 18);
        // Sliders are created here and not by a helper of the base class, so they need their own
        // check of Updating. Without it, Laden setting a slider could write back into the copy
        // being shown. Store comes before Nachher so that the preview sees the new value.
        slider->OnColorChanged = [this, Store = std::move(Store)](TColorControl *) {
            if (Updating())
                return;
            Store();
            Nachher();
        };
        return slider;
    }

    // Every slider shows the colour of the three values, the brightness above 100 as 100.
    void SliderFarbe(int32_t Hue, int32_t Sat, int32_t Bri)
    {
        for (TColorSlider *s : {CSTextHue, CSTextSat, CSTextBri}) {
            s->SetHue(Hue);
            s->SetSaturation(Sat);
            s->SetValue(std::min(Bri, 100));
        }
    }

    // Clears both numbers when there is no picture, so no size of an earlier one remains.
    void GroesseZeigen()
    {
        TGPBitmap *bild = M()->BmpTextureOrg();
        const bool da = bild && bild->HasImage();
        TxtTextOrgBreite->setText(da ? QString::number(bild->GetWidth()) : QString());
        TxtTextOrgHoehe->setText(da ? QString::number(bild->GetHeight()) : QString());
    }

    void BtnTextLoadBitmapClick()
    {
        const TBitmapDateiWahl &wahl = BitmapDateiWahl();
        // Calling an empty std::function would throw, so with no picker set the button does
        // nothing.
        if (!wahl)
            return;
        const QString bisher = M()->TextureFile();
        // Starts in the folder of the current picture, or in the textures folder while none is
        // set.
        const QString ordner
            = bisher.isEmpty() ? TexturesFolder() : QFileInfo(bisher).absolutePath();
        const QString datei = wahl(FSeite, ordner, bisher);
        if (datei.isEmpty())
            return;
        // The file is set first, because the size labels and the preview field both read the
        // picture from the working copy.
        M()->SetTextureFile(datei);
        GroesseZeigen();
        PBTextBitmapOrg->update();
        Nachher();
    }

    // Zeige raises nothing, so the values must be stored by the setters as well as shown. Whether
    // recolouring is switched on stays as it was. SliderFarbe suffices for the sliders here, as
    // 100 is not capped.
    void BtnTextColorResetClick()
    {
        M()->SetTextHue(180);
        M()->SetTextSat(50);
        M()->SetTextBri(100);
        Zeige(IITextHue, 180);
        Zeige(IITextSat, 50);
        Zeige(IITextBri, 100);
        SliderFarbe(180, 50, 100);
        Nachher();
    }

    // Resets only the placement; picture and recolouring are kept. The factor 1 in the pattern
    // corresponds to the 100 percent shown in the field.
    void BtnTextTileResetClick()
    {
        M()->SetTileSize(1);
        M()->SetOffsetX(0);
        M()->SetOffsetY(0);
        M()->SetAngle(0);
        M()->SetTileFlipX(false);
        M()->SetTileFlipY(false);
        Zeige(IITextTileSize, 100);
        Zeige(FITextOffsetX, 0.0);
        Zeige(FITextOffsetY, 0.0);
        Zeige(IITextAngle, 0);
        Zeige(CBTextFlipX, false);
        Zeige(CBTextFlipY, false);
        Nachher();
    }

    QWidget *PBTextBitmapOrg;
    QLabel *TxtTextOrgBreite;
    QLabel *TxtTextOrgHoehe;
    TOrvCheckPanel *CPTextFaerben;
    TIntInput *IITextHue;
    TColorSlider *CSTextHue;
    TIntInput *IITextSat;
    TColorSlider *CSTextSat;
    TIntInput *IITextBri;
    TColorSlider *CSTextBri;
    TIntInput *IITextTileSize;
    TIntInput *IITextAngle;
    TFloatInput *FITextOffsetX;
    TFloatInput *FITextOffsetY;
    QCheckBox *CBTextFlipX;
    QCheckBox *CBTextFlipY;
};

} // namespace

// Takes effect at the next click, for every page. The built-in dialog is overwritten and cannot be
// brought back through this function; an empty Wahl turns the load button off.
void SetBitmapDateiWahl(TBitmapDateiWahl Wahl)
{
    BitmapDateiWahl() = std::move(Wahl);
}

// The new page has not read the working copy yet; its inputs show the pattern's values only after
// Laden.
TFuellSeite *MakeSeiteBitmaps(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteBitmaps(Umfeld, Seite);
}

} // namespace opv
