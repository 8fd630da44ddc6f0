/*
 * Edits the grid of a page: spacing, offset and visibility of the grid lines, their capture of
 * objects, and the raster for moving with the mouse. The dialog works on its controls alone:
 * Execute loads a TGitter into them and, if the dialog is accepted, records the undo entry and
 * then writes the controls back. Fields show mm while TGitter holds tenths. Offset and capture
 * distance depend on the spacing, so GitterGeaendert adapts their ranges whenever a spacing
 * changes and again while loading.
 */
#include "dialogs/editor/GitterlinienDlg.h"

#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "dialogs/editor/EditorDlgBausteine.h"
#include "document/Hilfslinien.h"
#include "editing/UndoRedoStuff.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace opv {

// Empty unless set; Execute then calls it instead of exec() and reads its return value as the
// result.
std::function<int(TDlgGitterlinien &Dialog)> TDlgGitterlinien::ShowModalHook;

// Gives the offsets allowed for a spacing, both in mm: up to 1 mm less than the spacing in either
// direction, as a shift by the full spacing would yield the same grid again. A spacing of 10
// allows -9 to 9.
void VersatzBereich(double Abstand, double &Min, double &Max)
{
    Max = Abstand - 1;
    Min = 1 - Abstand;
    // Below 1 mm the limits would swap sides: 0.5 gives a maximum of -0.5 and a minimum of 0.5.
    // The offset is then fixed at 0.
    if (Max < 0) {
        Min = 0;
        Max = 0;
    }
}

namespace {

QLabel *Beschriftung(const QString &Text, QWidget *Parent)
{
    return new QLabel(Text, Parent);
}

// A row of two fields in mm under the column captions "Horizontal" and "Vertikal".
void Zeile(QGridLayout &G, int Reihe, const QString &Text, TFloatInput *X, TFloatInput *Y)
{
    // The labels get the parent of the X field, so both fields have to live in the widget that G
    // lays out.
    QWidget *eltern = X->parentWidget();
    G.addWidget(Beschriftung(Text, eltern), Reihe, 0);
    G.addWidget(X, Reihe, 1);
    G.addWidget(Y, Reihe, 2);
    G.addWidget(Beschriftung(QStringLiteral("mm"), eltern), Reihe, 3);
}

// The captions take row 0 above the two field columns, which is why the calls of Zeile start at
// row 1.
void Koepfe(QGridLayout &G, QWidget *Eltern)
{
    G.addWidget(Beschriftung(QStringLiteral("Horizontal"), Eltern), 0, 1);
    G.addWidget(Beschriftung(QStringLiteral("Vertikal"), Eltern), 0, 2);
}

} // namespace

// Builds the form and wires it up. The fields hold no page values until Laden has run, which
// Execute does before showing the dialog.
TDlgGitterlinien::TDlgGitterlinien(QWidget *Parent)
    : QDialog(Parent)
    , MsgRangeError(this)
{
    setObjectName(QStringLiteral("DlgGitterlinien"));
    setWindowTitle(QStringLiteral("Gitterlinien bearbeiten:"));
    setProperty("HelpContext", 111);
    // Has to be ready before the first MmFeld call, which takes this message.
    RichteBereichsMeldungEin(MsgRangeError);
    auto *haupt = new QVBoxLayout(this);

    GBGitterlinien = new QGroupBox(QStringLiteral("Gitterlinien:"), this);
    GBGitterlinien->setObjectName(QStringLiteral("GBGitterlinien"));
    auto *g = new QGridLayout(GBGitterlinien);
    Koepfe(*g, GBGitterlinien);
    FIGitterX = MmFeld(GBGitterlinien, "FIGitterX", 1, 50, 1, MsgRangeError);
    FIGitterY = MmFeld(GBGitterlinien, "FIGitterY", 1, 50, 1, MsgRangeError);
    // The offset limits here and for the raster below are just starting values; GitterGeaendert
    // narrows them to fit the spacing.
    FIGVersatzX = MmFeld(GBGitterlinien, "FIGVersatzX", -50, 50, 1, MsgRangeError);
    FIGVersatzY = MmFeld(GBGitterlinien, "FIGVersatzY", -50, 50, 1, MsgRangeError);
    Zeile(*g, 1, QStringLiteral("Abstand:"), FIGitterX, FIGitterY);
    Zeile(*g, 2, QStringLiteral("Versatz:"), FIGVersatzX, FIGVersatzY);
    CBSichtbar = new QCheckBox(QStringLiteral("Anzeigen"), GBGitterlinien);
    CBSichtbar->setObjectName(QStringLiteral("CBSichtbar"));
    g->addWidget(CBSichtbar, 3, 0, 1, 4);

    CPEinfangen = new TOrvCheckPanel(GBGitterlinien);
    CPEinfangen->setObjectName(QStringLiteral("CPEinfangen"));
    CPEinfangen->SetCaption(QStringLiteral("Objekte \"einfangen\":"));
    CPEinfangen->SetChecked(true);
    auto *f = new QGridLayout(CPEinfangen);
    f->setContentsMargins(10, 24, 10, 8);
    Koepfe(*f, CPEinfangen);
    // The lower limit of 0.1 mm stays, while the upper one is replaced by half the grid spacing in
    // GitterGeaendert.
    FIFangDeltaX = MmFeld(CPEinfangen, "FIFangDeltaX", 0.1, 10, 1, MsgRangeError);
    FIFangDeltaY = MmFeld(CPEinfangen, "FIFangDeltaY", 0.1, 10, 1, MsgRangeError);
    Zeile(*f, 1, QStringLiteral("Abstand:"), FIFangDeltaX, FIFangDeltaY);
    auto *hinweis = new QLabel(QStringLiteral("von der Gitterlinie, ab der\nein Objekt von der "
                                              "Linie\nangezogen wird."),
                               CPEinfangen);
    f->addWidget(hinweis, 2, 1, 1, 3);
    g->addWidget(CPEinfangen, 4, 0, 1, 4);
    haupt->addWidget(GBGitterlinien);

    GBRaster = new QGroupBox(QStringLiteral("Raster:"), this);
    GBRaster->setObjectName(QStringLiteral("GBRaster"));
    auto *r = new QGridLayout(GBRaster);
    Koepfe(*r, GBRaster);
    FIRasterX = MmFeld(GBRaster, "FIRasterX", 0.1, 10, 1, MsgRangeError);
    FIRasterY = MmFeld(GBRaster, "FIRasterY", 0.1, 10, 1, MsgRangeError);
    FIRVersatzX = MmFeld(GBRaster, "FIRVersatzX", -10, 10, 1, MsgRangeError);
    FIRVersatzY = MmFeld(GBRaster, "FIRVersatzY", -10, 10, 1, MsgRangeError);
    Zeile(*r, 1, QStringLiteral("Abstand:"), FIRasterX, FIRasterY);
    Zeile(*r, 2, QStringLiteral("Versatz:"), FIRVersatzX, FIRVersatzY);
    CBeinrasten = new QCheckBox(QStringLiteral("Objekte rasten beim Verschieben mit der Maus ein."),
                                GBRaster);
    CBeinrasten->setObjectName(QStringLiteral("CBeinrasten"));
    r->addWidget(CBeinrasten, 3, 0, 1, 4);
    haupt->addWidget(GBRaster);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnUebernehmen = DlgKnopf(this, "BtnUebernehmen", bkOK, QStringLiteral("Übernehmen"));
    BtnUebernehmen->SetDefault(true);
    // Closes only if the focused widget lets go of its input. When InputCanExit returns false, the
    // dialog stays open and nothing is saved.
    BtnUebernehmen->OnClick = [this](QObject *) {
        // A number being typed counts as entered.
        if (QWidget *fokus = focusWidget(); fokus && !InputCanExit(fokus))
            return;
        done(mrYes);
    };
    BtnVerwerfen = DlgKnopf(this, "BtnVerwerfen", bkCancel, QStringLiteral("Verwerfen"));
    BtnVerwerfen->OnClick = [this](QObject *) {
        // No question is needed, because the TGitter hasn't been written to at this point.
        done(mrNo);
    };
    BtnHilfe = DlgKnopf(this, "BtnHilfe", bkHelp, QStringLiteral("Hilfe"));
    knoepfe->addWidget(BtnUebernehmen);
    knoepfe->addWidget(BtnVerwerfen);
    knoepfe->addWidget(BtnHilfe);
    haupt->addLayout(knoepfe);

    for (TFloatInput *feld : {FIGitterX, FIGitterY, FIGVersatzX, FIGVersatzY, FIFangDeltaX,
                              FIFangDeltaY, FIRasterX, FIRasterY, FIRVersatzX, FIRVersatzY})
        feld->SetCancelButton(BtnVerwerfen);
    // Each spacing governs the fields of its own direction. The grid passes a capture field as
    // well; the raster has none and passes nullptr.
    FIGitterX->OnChangeValue = [this](QObject *) {
        GitterGeaendert(*FIGitterX, FIFangDeltaX, *FIGVersatzX);
    };
    FIGitterY->OnChangeValue = [this](QObject *) {
        GitterGeaendert(*FIGitterY, FIFangDeltaY, *FIGVersatzY);
    };
    FIRasterX->OnChangeValue = [this](QObject *) {
        GitterGeaendert(*FIRasterX, nullptr, *FIRVersatzX);
    };
    FIRasterY->OnChangeValue = [this](QObject *) {
        GitterGeaendert(*FIRasterY, nullptr, *FIRVersatzY);
    };
}

// Fits the dependent ranges to a new spacing. Capture may reach at most half the spacing, where
// the zones of two neighbouring lines meet. With a spacing of 5 mm, capture goes up to 2.5 and the
// offset from -4 to 4; a raster of 0.5 mm leaves an offset of 0.
void TDlgGitterlinien::GitterGeaendert(TFloatInput &Abstand,
                                       TFloatInput *Fang,
                                       TFloatInput &Versatz)
{
    const double abstand = Abstand.Value();
    if (Fang)
        SetzeBereich(*Fang, Fang->Min(), abstand / 2);
    double min = 0;
    double max = 0;
    VersatzBereich(abstand, min, max);
    SetzeBereich(Versatz, min, max);
}

// Fills the controls from Gitter, turning tenths into mm: an FGitterX of 50 is shown as 5.
void TDlgGitterlinien::Laden(const TGitter &Gitter)
{
    CPEinfangen->SetChecked(Gitter.FEinfangen);
    CBeinrasten->setChecked(Gitter.FEinrasten);
    // Distances first, so that the ranges of what depends on them are set before the values.
    FIGitterX->SetValue(Gitter.FGitterX / 10.0);
    FIGitterY->SetValue(Gitter.FGitterY / 10.0);
    FIRasterX->SetValue(Gitter.FRasterX / 10.0);
    FIRasterY->SetValue(Gitter.FRasterY / 10.0);
    // Called directly, so that the ranges are right even if a SetValue above reports no change,
    // for instance because the field already held that number.
    GitterGeaendert(*FIGitterX, FIFangDeltaX, *FIGVersatzX);
    GitterGeaendert(*FIGitterY, FIFangDeltaY, *FIGVersatzY);
    GitterGeaendert(*FIRasterX, nullptr, *FIRVersatzX);
    GitterGeaendert(*FIRasterY, nullptr, *FIRVersatzY);
    // These values now meet their final ranges. With a spacing of 20 mm, an offset of 15 lies
    // inside -19 to 19; against the narrower range of a smaller spacing it would not fit.
    FIFangDeltaX->SetValue(Gitter.FFangDeltaX / 10.0);
    FIFangDeltaY->SetValue(Gitter.FFangDeltaY / 10.0);
    FIGVersatzX->SetValue(Gitter.FGVersatzX / 10.0);
    FIGVersatzY->SetValue(Gitter.FGVersatzY / 10.0);
    FIRVersatzX->SetValue(Gitter.FRVersatzX / 10.0);
    FIRVersatzY->SetValue(Gitter.FRVersatzY / 10.0);
    CBSichtbar->setChecked(Gitter.FSichtbar);
}

// The reverse of Laden: mm go back to tenths, so 2.5 is stored as 25. It overwrites the old
// settings in Gitter, which must therefore be in the undo entry before this runs.
void TDlgGitterlinien::Speichern(TGitter &Gitter) const
{
    Gitter.FEinfangen = CPEinfangen->Checked();
    Gitter.FEinrasten = CBeinrasten->isChecked();
    Gitter.FFangDeltaX = InZehntel(FIFangDeltaX->Value());
    Gitter.FFangDeltaY = InZehntel(FIFangDeltaY->Value());
    Gitter.FGitterX = InZehntel(FIGitterX->Value());
    Gitter.FGitterY = InZehntel(FIGitterY->Value());
    Gitter.FGVersatzX = InZehntel(FIGVersatzX->Value());
    Gitter.FGVersatzY = InZehntel(FIGVersatzY->Value());
    Gitter.FRasterX = InZehntel(FIRasterX->Value());
    Gitter.FRasterY = InZehntel(FIRasterY->Value());
    Gitter.FRVersatzX = InZehntel(FIRVersatzX->Value());
    Gitter.FRVersatzY = InZehntel(FIRVersatzY->Value());
    Gitter.FSichtbar = CBSichtbar->isChecked();
}

// Returns true if the settings were taken over. On a result other than mrYes, Gitter is left as it
// was, so no rollback is needed.
bool TDlgGitterlinien::Execute(TGitter &Gitter, int32_t SeitenID, QWidget *Parent)
{
    TDlgGitterlinien dialog(Parent);
    dialog.Laden(Gitter);
    const int ergebnis = ShowModalHook ? ShowModalHook(dialog) : dialog.exec();
    if (ergebnis != mrYes)
        return false;
    // Comes before Speichern, while Gitter still holds the old values that the undo entry is meant
    // to bring back. Without an undo object the entry is skipped and the settings are saved all
    // the same.
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoGrid(SeitenID, &Gitter, true);
    dialog.Speichern(Gitter);
    return true;
}

} // namespace opv
