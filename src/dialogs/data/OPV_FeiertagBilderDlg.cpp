/*
 * Manages the pictures and metafile symbols attached to holidays and special days, which live in
 * the shared collection FeierBilder(). Two tabs share one list and one edit panel; FSondertage
 * tells which kind is shown. Zeige copies the selected entry into the working values FAktBild,
 * FAktImage and FAktStream, editing and preview use those, and OKKlick alone writes them back to
 * an entry. SetEditMode locks list and closing while an edit is open, and Starte must run before
 * the form is shown.
 */
#include "dialogs/data/OPV_FeiertagBilderDlg.h"

#include "base/Clock.h"
#include "base/MemoryStream.h"
#include "base/SortList.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/fields/OPV_BildInfoDlg.h"
#include "document/EditorState.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "pictures/BildInfo.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

// Paints nothing of its own: what to draw depends on the dialog's working values, so the dialog
// does it, and a change there calls update() on this widget.
class TFeierBildVorschau : public QWidget
{
public:
    explicit TFeierBildVorschau(TDlgFeiertagBilder *Dialog)
        : QWidget(Dialog)
        , FDialog(Dialog)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FDialog->MaleVorschau(painter);
    }

private:
    TDlgFeiertagBilder *FDialog;
};

namespace {

// The image of a metafile's bytes; none when they hold no metafile.
std::unique_ptr<TGPImage> MetafileAus(const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return nullptr;
    TMemoryStream stream(Bytes);
    std::unique_ptr<TGPMetafile> metafile = StreamToGPMetafile(&stream, soReference);
    // A metafile that can be read but has no width or height counts as none, so a loaded symbol
    // has an extent that can be scaled into the preview.
    if (!metafile || metafile->GetLastStatus() != Ok || metafile->GetWidth() == 0
        || metafile->GetHeight() == 0)
        return nullptr;
    return metafile;
}

} // namespace

TDlgFeiertagBilder::TDlgFeiertagBilder(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgFeiertagBilder"));
    setWindowTitle(QStringLiteral("Bilder zu Feier- und Sondertagen verwalten:"));
    setProperty("HelpContext", 2521);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);
    TCBilder = new TOrvTabControl(this);
    TCBilder->setObjectName(QStringLiteral("TCBilder"));
    TCBilder->SetTabs({QStringLiteral("Feiertage"), QStringLiteral("Sondertage")});
    auto *tab = new QVBoxLayout(TCBilder);
    // The tab row lies inside the tab control, so the top margin keeps the contents below it: a
    // row 24 pixels high gives a margin of 32.
    tab->setContentsMargins(8, TCBilder->TabRow()->sizeHint().height() + 8, 8, 8);
    auto *oben = new QHBoxLayout();
    LBListe = new TMyListBox(TCBilder);
    LBListe->setObjectName(QStringLiteral("LBListe"));
    LBListe->setMinimumSize(240, 160);
    oben->addWidget(LBListe, 1);
    auto *knoepfe = new QVBoxLayout();
    BtnNeu = NeuerKnopf(TCBilder, QStringLiteral("BtnNeu"), QStringLiteral("Neu"));
    BtnAendern = NeuerKnopf(TCBilder, QStringLiteral("BtnAendern"), QStringLiteral("Ändern"));
    BtnLoeschen = NeuerKnopf(TCBilder, QStringLiteral("BtnLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton *b : {BtnNeu, BtnAendern, BtnLoeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    oben->addLayout(knoepfe);
    tab->addLayout(oben, 1);

    PnFeiertag = new TOrvPanel(TCBilder);
    PnFeiertag->setObjectName(QStringLiteral("PnFeiertag"));
    auto *raster = new QGridLayout(PnFeiertag);
    LbArt = new QLabel(QStringLiteral("Feiertag:"), PnFeiertag);
    LbArt->setObjectName(QStringLiteral("LbArt"));
    CBFeiertag = new TDataComboBox(PnFeiertag);
    CBFeiertag->setObjectName(QStringLiteral("CBFeiertag"));
    CBFeiertag->setMinimumWidth(220);
    raster->addWidget(LbArt, 0, 0);
    raster->addWidget(CBFeiertag, 0, 1, 1, 2);
    RBBild = new TMyRadioButton(PnFeiertag);
    RBBild->setObjectName(QStringLiteral("RBBild"));
    RBBild->setText(QStringLiteral("Bild:"));
    BtnEditBild = new TImgSpeedBtn(PnFeiertag);
    BtnEditBild->setObjectName(QStringLiteral("BtnEditBild"));
    BtnEditBild->SetKind(bkEdit);
    BtnEditBild->setFixedSize(28, 26);
    RBSymbol = new TMyRadioButton(PnFeiertag);
    RBSymbol->setObjectName(QStringLiteral("RBSymbol"));
    RBSymbol->setText(QStringLiteral("Symbol:"));
    BtnFileOpen = new TImgSpeedBtn(PnFeiertag);
    BtnFileOpen->setObjectName(QStringLiteral("BtnFileOpen"));
    BtnFileOpen->SetKind(bkFileOpen);
    BtnFileOpen->setFixedSize(28, 26);
    raster->addWidget(RBBild, 1, 0);
    raster->addWidget(BtnEditBild, 1, 1, Qt::AlignLeft);
    raster->addWidget(RBSymbol, 2, 0);
    raster->addWidget(BtnFileOpen, 2, 1, Qt::AlignLeft);
    // The constructor needs the dialog for MaleVorschau, so the widget is created on the dialog
    // and then moved into the panel.
    PBImage = new TFeierBildVorschau(this);
    PBImage->setParent(PnFeiertag);
    PBImage->setObjectName(QStringLiteral("PBImage"));
    PBImage->setMinimumSize(120, 90);
    raster->addWidget(PBImage, 1, 2, 3, 1);
    auto *ok = new QHBoxLayout();
    ok->addStretch(1);
    BtnOK = NeuerKnopf(PnFeiertag, QStringLiteral("BtnOK"), QStringLiteral("Übernehmen"));
    BtnCancel = NeuerKnopf(PnFeiertag, QStringLiteral("BtnCancel"), QStringLiteral("Verwerfen"));
    ok->addWidget(BtnOK);
    ok->addWidget(BtnCancel);
    raster->addLayout(ok, 4, 0, 1, 3);
    raster->setColumnStretch(2, 1);
    tab->addWidget(PnFeiertag);
    haupt->addWidget(TCBilder, 1);

    auto *unten = new QHBoxLayout();
    unten->addStretch(1);
    BtnSchliessen = new TImgButton(this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    BtnSchliessen->SetKind(bkClose);
    BtnSchliessen->setText(QStringLiteral("Schließen"));
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("Hilfe"));
    unten->addWidget(BtnSchliessen);
    unten->addWidget(BtnHilfe);
    haupt->addLayout(unten);

    // LoeschenKlick fills the three %s with the kind of image, the kind of day and the day's name,
    // as in "Soll das Symbol zum Feiertag ...".
    DlgLoeschen = FrageLoeschen(this,
                                {QStringLiteral("Soll das %s zum %s \"%s\""),
                                 QStringLiteral("aus der Layoutdatei gelöscht werden?")});
    MsgKeinSymbol = NeueMeldung(this, "MsgKeinSymbol", QStringLiteral("Fehler!"), mtError,
                                {QStringLiteral("Die Datei \"%s\""), QStringLiteral("%s"),
                                 QString(), QStringLiteral("Es wurde kein Symbol geladen.")});

    // Zeige overwrites the working values, so a change of selection must not reach it while an
    // edit is open.
    LBListe->OnChanged = [this](QObject *) {
        if (!FEditMode)
            Zeige(static_cast<TFeierBild *>(LBListe->Data()));
    };
    TCBilder->OnChange = [this](QObject *) {
        TabWechsel();
    };
    CBFeiertag->OnChange = [this](QObject *) {
        OKFreigabe();
    };
    // clicked answers the user alone; the setChecked calls in Zeige and NeuKlick do not raise it
    // and so open no file dialog.
    connect(RBSymbol, &QRadioButton::clicked, this, [this] {
        if (!PnFeiertag->Enabled())
            return;
        BtnFileOpen->setEnabled(true);
        BtnEditBild->setEnabled(false);
        // With no symbol yet, choosing this kind asks for the file at once. If the user cancels,
        // the choice stays and OKFreigabe keeps "Übernehmen" off.
        if (!FAktImage)
            SymbolLaden();
        OKFreigabe();
        PBImage->update();
    });
    connect(RBBild, &QRadioButton::clicked, this, [this] {
        if (!PnFeiertag->Enabled())
            return;
        BtnEditBild->setEnabled(true);
        BtnFileOpen->setEnabled(false);
        // As with the symbol, an empty picture leads straight to its editor.
        if (!FAktBild || FAktBild->Empty())
            BildBearbeiten();
        OKFreigabe();
        PBImage->update();
    });
    BtnFileOpen->OnClick = [this](QObject *) {
        SymbolLaden();
    };
    BtnEditBild->OnClick = [this](QObject *) {
        BildBearbeiten();
    };
    connect(BtnNeu, &QPushButton::clicked, this, [this] { NeuKlick(); });
    // Zeige has already loaded the working copies of FAktInfo, so switching edit mode on is
    // enough.
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        if (FAktInfo && !FEditMode && !DruckdateiGeladen())
            SetEditMode(true);
    });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { LoeschenKlick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKKlick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelKlick(); });
    BtnSchliessen->OnClick = [this](QObject *) {
        if (BtnSchliessen->isEnabled())
            accept();
    };
}

TDlgFeiertagBilder::~TDlgFeiertagBilder() = default;

// Reports whether the collection was changed, not how the form was closed: Escape after a change
// was taken over still answers true.
bool TDlgFeiertagBilder::Execute(QWidget *Parent)
{
    TDlgFeiertagBilder dialog(Parent);
    dialog.Starte();
    ZeigeDatenDialog(dialog);
    return dialog.Geaendert();
}

void TDlgFeiertagBilder::Starte()
{
    FAktBild = std::make_unique<TBildInfo>(true);
    // An Exception from the calculation for the current year is swallowed, so the dialog opens all
    // the same.
    try {
        BerechneFeiertage(uint16_t(TClock::Today().year()), false);
    } catch (const Exception &) {
    }
    FSondertage = false;
    FTab = 0;
    // FAktInfo must be empty before SetEditMode and ListeFuellen, since the one enables buttons by
    // it and the other selects it.
    FAktInfo = nullptr;
    Zeige(nullptr);
    SetEditMode(false);
    ListeFuellen();
    FChanged = false;
}

void TDlgFeiertagBilder::ListeFuellen()
{
    TStrings eintraege;
    FeierBilder().FillBildInfos(eintraege, FSondertage);
    // Refilling must not look like a selection by the user, or Zeige would replace the entry
    // shown. Signals are blocked and the OnChanged callback is taken out; it has to be put back on
    // every path, or the list no longer reacts.
    const QSignalBlocker stumm(LBListe);
    auto nachricht = std::move(LBListe->OnChanged);
    LBListe->clear();
    for (int32_t i = 0; i < eintraege.Count(); ++i)
        LBListe->AddItem(eintraege.Strings(i), eintraege.Objects(i));
    // Selects the current entry again by its pointer, because clearing the list lost the
    // selection.
    if (FAktInfo)
        LBListe->SetData(FAktInfo);
    LBListe->OnChanged = std::move(nachricht);
}

// Makes Info the current entry and loads it into the panel; nullptr empties the panel. The entry
// itself is not changed.
void TDlgFeiertagBilder::Zeige(TFeierBild *Info)
{
    FAktInfo = Info;
    FAktImage.reset();
    // Qt does not let the checked button of an exclusive group be unchecked, so the exclusivity is
    // lifted while the state is set and restored below.
    for (TMyRadioButton *knopf : {RBBild, RBSymbol})
        knopf->setAutoExclusive(false);
    const QSignalBlocker stumm(CBFeiertag);
    CBFeiertag->clear();
    if (Info) {
        TStrings tage;
        FeierBilder().FillFeiertage(tage, Info->FFeiertag, FSondertage);
        for (int32_t i = 0; i < tage.Count(); ++i)
            CBFeiertag->Items().AddObject(tage.Strings(i), tage.Objects(i));
        CBFeiertag->SetData(Info->FFeiertag);
        RBSymbol->setChecked(Info->FSymbol);
        RBBild->setChecked(!Info->FSymbol);
        // Picture and image are duplicated so that discarding an edit leaves the entry as it was.
        // An entry without a picture gets an empty TBildInfo, which the picture editor can start
        // from.
        FAktBild = Info->BildInfo() ? std::make_unique<TBildInfo>(*Info->BildInfo())
                                    : std::make_unique<TBildInfo>(true);
        if (Info->Image())
            FAktImage = Info->Image()->Clone();
        FAktStream = Info->EMFImage();
        // An enabled panel means an edit is open, and then both buttons stay off. Callers that end
        // an edit therefore call SetEditMode(false) before Zeige.
        const bool an = !PnFeiertag->Enabled() && !DruckdateiGeladen();
        BtnAendern->setEnabled(an);
        BtnLoeschen->setEnabled(an);
    } else {
        RBSymbol->setChecked(false);
        RBBild->setChecked(false);
        FAktStream.clear();
        BtnAendern->setEnabled(false);
        BtnLoeschen->setEnabled(false);
    }
    for (TMyRadioButton *knopf : {RBBild, RBSymbol})
        knopf->setAutoExclusive(true);
    PBImage->update();
}

// Derives the state of the buttons from An, FAktInfo and the radio buttons, so those must be set
// before the call. The disabled BtnSchliessen also serves as the lock that TabWechsel and
// closeEvent test.
void TDlgFeiertagBilder::SetEditMode(bool An)
{
    FEditMode = An;
    const bool druck = DruckdateiGeladen();
    BtnSchliessen->setEnabled(!An);
    LBListe->setEnabled(!An);
    BtnNeu->setEnabled(!An && !druck);
    BtnAendern->setEnabled(!An && FAktInfo && !druck);
    BtnLoeschen->setEnabled(!An && FAktInfo && !druck);
    PnFeiertag->SetEnabled(An);
    BtnFileOpen->setEnabled(An && RBSymbol->isChecked());
    BtnEditBild->setEnabled(An && RBBild->isChecked());
    OKFreigabe();
    if (An)
        CBFeiertag->setFocus();
}

// "Übernehmen" needs edit mode, a chosen day and content of the chosen kind: with "Symbol:"
// checked and no symbol loaded it stays off, even if a picture is there.
void TDlgFeiertagBilder::OKFreigabe()
{
    const bool tag = CBFeiertag->currentIndex() >= 0 && CBFeiertag->Data();
    const bool symbol = RBSymbol->isChecked() && FAktImage;
    const bool bild = RBBild->isChecked() && FAktBild && !FAktBild->Empty();
    BtnOK->setEnabled(FEditMode && tag && (symbol || bild));
}

void TDlgFeiertagBilder::TabWechsel()
{
    const int32_t neu = TCBilder->TabIndex();
    // Also ends the call if putting the tab back below reports a change, because the index then
    // equals FTab again.
    if (neu == FTab)
        return;
    // During an edit the tab jumps back to the one being edited, and FTab and the working values
    // stay.
    if (!BtnSchliessen->isEnabled()) {
        const QSignalBlocker stumm(TCBilder->TabRow());
        TCBilder->SetTabIndex(FTab);
        return;
    }
    (FSondertage ? FSondertag : FFeiertag) = FAktInfo;
    // The entry of the tab being left was stored just above under the old FSondertage; flipping
    // the flag earlier would file it under the wrong kind.
    FTab = neu;
    FSondertage = neu == 1;
    LbArt->setText(FSondertage ? QStringLiteral("Sondertag:") : QStringLiteral("Feiertag:"));
    // Zeige comes first because it sets FAktInfo, which ListeFuellen then selects in the new list.
    Zeige(FSondertage ? FSondertag : FFeiertag);
    ListeFuellen();
}

// Prepares an empty edit without creating an entry; OKKlick does that. FAktInfo keeps the entry
// shown before, so CancelKlick can return to it.
void TDlgFeiertagBilder::NeuKlick()
{
    if (FEditMode || DruckdateiGeladen())
        return;
    FNeu = true;
    {
        const QSignalBlocker stumm(CBFeiertag);
        CBFeiertag->clear();
        TStrings tage;
        FeierBilder().FillFeiertage(tage, nullptr, FSondertage);
        for (int32_t i = 0; i < tage.Count(); ++i)
            CBFeiertag->Items().AddObject(tage.Strings(i), tage.Objects(i));
        // No day is preselected, so "Übernehmen" stays off until the user picks one.
        CBFeiertag->setCurrentIndex(-1);
    }
    for (TMyRadioButton *knopf : {RBBild, RBSymbol})
        knopf->setAutoExclusive(false);
    RBBild->setChecked(false);
    RBSymbol->setChecked(false);
    for (TMyRadioButton *knopf : {RBBild, RBSymbol})
        knopf->setAutoExclusive(true);
    FAktBild = std::make_unique<TBildInfo>(true);
    FAktImage.reset();
    FAktStream.clear();
    // Follows the clearing because it reads the radio buttons and, through OKFreigabe, the working
    // values.
    SetEditMode(true);
    PBImage->update();
}

void TDlgFeiertagBilder::SymbolLaden()
{
    const QString datei
        = WaehleDatei(this,
                      {QStringLiteral("Symbol laden"),
                       QStringLiteral("Alle (*.emf;*.wmf)|*.emf;*.wmf|Erweiterte Metadateien "
                                      "(*.emf)|*.emf|Metadateien (*.wmf)|*.wmf"),
                       QStringLiteral("emf"), false});
    if (datei.isEmpty())
        return;
    QFile file(datei);
    QByteArray bytes;
    QString fehler;
    // The size is tested before reading, so a file over the limit is not loaded into memory; one
    // of exactly SymbolGrenze bytes is still accepted.
    if (!file.open(QIODevice::ReadOnly))
        fehler = QStringLiteral("kann nicht gelesen werden.");
    else if (file.size() > SymbolGrenze)
        fehler = QStringLiteral("ist größer als 16 MB.");
    else
        bytes = file.read(SymbolGrenze + 1);
    // The new image stays in a local until it has proved readable, so a failure leaves FAktImage
    // and FAktStream untouched.
    std::unique_ptr<TGPImage> bild;
    if (fehler.isEmpty()) {
        bild = MetafileAus(bytes);
        if (!bild)
            fehler = QStringLiteral("enthält keine Metadatei (*.emf, *.wmf).");
    }
    if (!fehler.isEmpty()) {
        // What was loaded before stays.
        MsgKeinSymbol->ExecuteParams({QFileInfo(datei).fileName(), fehler});
        OKFreigabe();
        return;
    }
    // Image and bytes change together: the preview draws the image, while OKKlick stores the
    // bytes.
    FAktStream = bytes;
    FAktImage = std::move(bild);
    OKFreigabe();
    PBImage->update();
}

// Works on FAktBild, not on the entry. Button state and preview are refreshed when the editor
// answers true.
void TDlgFeiertagBilder::BildBearbeiten()
{
    if (TDlgBildInfo::Execute(0, FAktBild)) {
        OKFreigabe();
        PBImage->update();
    }
}

void TDlgFeiertagBilder::MaleVorschau(QPainter &Painter)
{
    const QRect box = PBImage->rect();
    // Grey stands for "nothing selected". A new entry has no FAktInfo of its own, so FNeu with
    // edit mode counts as something to show.
    if (!FAktInfo && !(FNeu && FEditMode)) {
        Painter.fillRect(box, QColor(240, 240, 240));
        return;
    }
    Painter.fillRect(box, Qt::white);
    TMyGraphics graphics(&Painter, false, true);
    const TGPRectF rect {0, 0, float(box.width()), float(box.height())};
    // Follows the radio button and not the entry's FSymbol, so switching the kind during an edit
    // shows at once. Without content the area stays white.
    if (RBBild->isChecked()) {
        if (FAktBild && !FAktBild->Empty())
            FAktBild->PaintBild(&graphics, rect);
    } else if (FAktImage) {
        graphics.DrawScaledImage(FAktImage.get(), rect);
    }
}

void TDlgFeiertagBilder::OKKlick()
{
    if (!BtnOK->isEnabled())
        return;
    // A new entry is created only now; an existing one is changed in place, so pointers to it in
    // the list and the tab memory stay valid.
    TFeierBild *bild = FNeu ? new TFeierBild : FAktInfo;
    if (!bild)
        return;
    // OKFreigabe enables the button only with a day chosen, so the data is not null here.
    bild->FFeiertag = static_cast<TFeiertagInfo *>(CBFeiertag->Data());
    bild->FSymbol = RBSymbol->isChecked();
    // An entry keeps one form: storing the symbol clears the picture, and storing the picture
    // clears the symbol's bytes.
    if (bild->FSymbol) {
        // The file's metafile bytes as they were read.
        bild->SetEMFImage(FAktStream);
        bild->SetBildInfo(nullptr);
    } else {
        bild->SetEMFImage({});
        bild->SetBildInfo(FAktBild.get());
    }
    // An existing entry is already in the collection, but its day may have changed, so it is
    // sorted anew.
    if (FNeu)
        FeierBilder().Add(bild);
    else
        FeierBilder().Sort();
    FNeu = false;
    FChanged = true;
    // Set before the next calls: SetEditMode enables "Ändern" and "Löschen" by it, and
    // ListeFuellen selects it. Zeige comes last, when the panel is disabled again.
    FAktInfo = bild;
    SetEditMode(false);
    ListeFuellen();
    Zeige(bild);
}

// Drops the working values by loading the current entry again; without one the panel is emptied.
// Edit mode ends first, since Zeige leaves "Ändern" and "Löschen" off while the panel is enabled.
void TDlgFeiertagBilder::CancelKlick()
{
    FNeu = false;
    FEditMode = false;
    SetEditMode(false);
    Zeige(FAktInfo);
}

void TDlgFeiertagBilder::LoeschenKlick()
{
    TFeierBild *bild = FAktInfo;
    if (!bild || FEditMode || DruckdateiGeladen())
        return;
    // An entry without a day can be deleted too; the question then shows an empty name.
    const QString name = bild->FFeiertag ? bild->FFeiertag->FName : QString();
    if (DlgLoeschen->ExecuteParams(
            {bild->FSymbol ? QStringLiteral("Symbol") : QStringLiteral("Bild"),
             FSondertage ? QStringLiteral("Sondertag") : QStringLiteral("Feiertag"), name})
        != mrYes)
        return;
    // The tab memory may still hold this entry from an earlier tab change. Left there, the next
    // change to that tab would hand a deleted entry to Zeige.
    if (FFeiertag == bild)
        FFeiertag = nullptr;
    if (FSondertag == bild)
        FSondertag = nullptr;
    FeierBilder().Delete(bild);
    // Cleared before the list is filled anew, which would otherwise try to select the deleted
    // entry. The refill also removes the row that still carries its pointer.
    FAktInfo = nullptr;
    Zeige(nullptr);
    ListeFuellen();
    SetEditMode(false);
    FChanged = true;
}

// Closing the window is refused during an edit, so the edit must first be taken over or discarded.
void TDlgFeiertagBilder::closeEvent(QCloseEvent *Event)
{
    if (!BtnSchliessen->isEnabled()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

// Escape arrives here: during an edit it acts like "Verwerfen" and the dialog stays open;
// otherwise it closes the dialog.
void TDlgFeiertagBilder::reject()
{
    if (FEditMode) {
        CancelKlick();
        return;
    }
    QDialog::reject();
}

} // namespace opv
