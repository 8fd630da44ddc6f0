// The main window's file commands: new, open, save, templates and the recent layouts.
#include "app/OPV_Main.h"

#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "app/OPV_PaintingStuff.h"
#include "app/PreviewImage.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Hilfslinien.h"
#include "document/LayoutKalender.h"
#include "document/ZoomThread.h"
#include "graphics/OrvPrinters.h"
#include "output/SelectPrinterDlg.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <exception>

namespace opv {

namespace {

TExtDialog &DlgNotLayoutPath()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Bestätigung?");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(1);
        dialog.CheckBoxCaption
            = QStringLiteral("Diesen Hinweis bei zum Neustart des Programms nicht mehr anzeigen.");
        dialog.Info
            = {QStringLiteral("Zum Speichern des Layouts wurde das Zielverzeichnis"),
               QStringLiteral("\"%s\""),
               QStringLiteral("ausgewählt und nicht das Layout-Standard-Verzeichnis"),
               QStringLiteral("\"%s\"."),
               QString(),
               QStringLiteral("Die Layout-Datei kann in diesem Falle nicht bei der"),
               QStringLiteral("Datensicherung-Funktion des Programms berücksichtigt werden."),
               QString(),
               QStringLiteral("Trotzdem im angegebenen Verzeichnis speichern? ")};
    }
    return dialog;
}

// The preview of a layout file, scaled into whatever room the dialog gives it.
class TLayoutVorschau : public QLabel
{
public:
    explicit TLayoutVorschau(QWidget *Parent)
        : QLabel(Parent)
    {
        setObjectName(QStringLiteral("ImgVorschau"));
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::StyledPanel);
        setMinimumSize(160, 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void SetBild(const QImage &Bild)
    {
        FBild = Bild;
        Zeige();
    }
    QSize sizeHint() const override { return {300, 225}; }

protected:
    void resizeEvent(QResizeEvent *Event) override
    {
        QLabel::resizeEvent(Event);
        Zeige();
    }

private:
    void Zeige()
    {
        const QSize platz = contentsRect().size().expandedTo(minimumSize() / 2);
        if (FBild.isNull())
            clear();
        else
            setPixmap(QPixmap::fromImage(
                FBild.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    QImage FBild;
};

// The files' sizes show whole, whatever width the dialog's stored state gives their column: it
// widens as the list fills.
void GroessenGanz(QFileDialog &Dialog)
{
    auto *liste = Dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!liste || !liste->model())
        return;
    constexpr int Spalte = 1;
    const auto passe = [liste] {
        const int noetig = static_cast<QAbstractItemView *>(liste)->sizeHintForColumn(Spalte);
        if (noetig > liste->columnWidth(Spalte))
            liste->setColumnWidth(Spalte, noetig);
    };
    QAbstractItemModel *model = liste->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, liste, passe, Qt::QueuedConnection);
    QObject::connect(model, &QAbstractItemModel::dataChanged, liste, passe, Qt::QueuedConnection);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, liste, passe, Qt::QueuedConnection);
    QTimer::singleShot(0, liste, passe);
}

// The file dialog of layouts shows the preview stored at the start of the chosen file, beside
// the list of files, so that the list keeps the dialog's height.
QString ZeigeLayoutDialog(QWidget *Owner, const TDateiDialogFrage &Frage)
{
    QFileDialog dialog(Owner, Frage.Titel, Frage.Ordner);
    dialog.setObjectName(Frage.Speichern ? QStringLiteral("SDLayout") : QStringLiteral("ODLayout"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filter;
    const QStringList teile = Frage.Filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        filter.append(teile[i]);
    dialog.setNameFilters(filter);
    // Room for a good number of files: most of a screen, at most what a layout folder needs.
    const QScreen *bildschirm = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
    const QRect frei = bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    dialog.resize(std::min(960, frei.width() * 9 / 10), std::min(640, frei.height() * 9 / 10));
    if (Frage.Speichern) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pvl"));
        if (!Frage.Vorgabe.isEmpty())
            dialog.selectFile(Frage.Vorgabe);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        auto *vorschau = new TLayoutVorschau(&dialog);
        if (auto *teiler = dialog.findChild<QSplitter *>(QStringLiteral("splitter"))) {
            teiler->addWidget(vorschau);
            const int index = teiler->indexOf(vorschau);
            teiler->setCollapsible(index, false);
            // A wider dialog widens the list twice as much as the preview.
            teiler->setStretchFactor(index - 1, 2);
            teiler->setStretchFactor(index, 1);
            // The dialog's stored state sizes the list and the places beside it; the preview
            // takes its share of the list's room once the dialog shows.
            QTimer::singleShot(0, teiler, [teiler, index, vorschau] {
                QList<int> breiten = teiler->sizes();
                const int wunsch = vorschau->sizeHint().width();
                if (index < 1 || index >= breiten.size() || breiten[index] >= wunsch)
                    return;
                const int mehr = std::min(wunsch - breiten[index], breiten[index - 1] / 3);
                breiten[index] += mehr;
                breiten[index - 1] -= mehr;
                teiler->setSizes(breiten);
            });
        } else if (QLayout *layout = dialog.layout()) {
            layout->addWidget(vorschau);
        }
        QObject::connect(&dialog, &QFileDialog::currentChanged, vorschau,
                         [vorschau](const QString &pfad) {
                             TPreviewImage bild;
                             try {
                                 if (QFileInfo(pfad).isFile())
                                     bild.LoadFromFile(pfad);
                             } catch (const std::exception &) {
                                 // A file without a readable preview shows none; opening it tells
                                 // why.
                                 bild = TPreviewImage();
                             }
                             vorschau->SetBild(bild);
                         });
    }
    GroessenGanz(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

const QString LayoutFilter = QStringLiteral("Layout-Dateien (*.pvl)|*.pvl");

} // namespace

QString TFrmMain::FrageDateiName(const TDateiDialogFrage &Frage)
{
    if (DateiDialog)
        return DateiDialog(Frage);
    return ZeigeLayoutDialog(this, Frage);
}

void TFrmMain::WaehleLayoutDrucker(bool Vorlage)
{
    TPrinter *drucker = DruckerOderNichts();
    if (!drucker)
        return;
    const QString gespeichert = FKalender->FSelDrucker;
    // A layout without a stored printer takes the current one as it is: there is nothing missing
    // to name.
    if (!Vorlage && (gespeichert.isEmpty() || drucker->PrinterFound(gespeichert)))
        return;
    TDlgSelectPrinter dialog(*drucker, this);
    const QString gewaehlt = Vorlage ? dialog.Execute() : dialog.Execute(gespeichert);
    if (gewaehlt.isEmpty())
        return;
    FKalender->FSelDrucker = gewaehlt;
    SetLayoutGeaendert(true);
}

TLayoutDokument TFrmMain::TauscheDokument(TLayoutDokument &&Neu)
{
    // Nothing of the window may point into the document that goes; the page is chosen again
    // once the new document is set up, and nothing paints until then.
    FAktKalenderSeite = nullptr;
    FAktBereich1 = nullptr;
    FAktBereich2 = nullptr;
    SetAktBereich(nullptr);
    SetAktGitter(nullptr);
    SetAktFuehrungslinien(nullptr);
    SetAktFeld(nullptr);
    ZoomThread().Clear();
    TLayoutDokument alt {std::move(FKalender), std::move(FFelder)};
    FKalender = std::move(Neu.Kalender);
    FFelder = std::move(Neu.Felder);
    // The overview's model stays with the old fields until they are gone, which takes their
    // nodes out; the overview is filled from the new document after.
    FFelder->SetInspektor(alt.Felder->Inspektor());
    SetFeldLayout(FKalender.get());
    SetAktFelder(FFelder.get());
    SetAktLayoutFeiertage(&FKalender->Feiertage());
    FDatei->SetDokument(*FKalender, *FFelder);
    if (FDruckBefehle)
        FDruckBefehle->SetDokument(*FKalender, *FFelder);
    return alt;
}

void TFrmMain::VerwirfFeldBilder()
{
    for (int32_t i = 0; i < FFelder->Count(); ++i)
        FFelder->Items(i)->FreeShowBitmap();
}

void TFrmMain::InitNachLaden(bool Vorlage)
{
    if (FrmStatus)
        FrmStatus->hide();
    if (Vorlage)
        SetLayoutGeaendert(true);
    WaehleLayoutDrucker(Vorlage);
    // The layout's printer with its paper and orientation: the unprintable parts shown are those
    // of the layout's sheet on that printer.
    if (FDruckBefehle)
        FDruckBefehle->CheckLayoutPrinter(false);
    UpdateLayout();
    InitAktDatum();
    ShowAktMonat();
    SetZoom(100);
    // The pictures are made anew below: nothing is left for the zoom renderer.
    FPainter->FZoomed = false;
    // Pictures made while the document was still being set up (a question asked meanwhile lets
    // the view paint) may show a state it no longer has: the holidays of another year or
    // selection, another zoom.
    VerwirfFeldBilder();
    CheckItems();
    UpdateHistoryMenu();
    Repaint();
}

void TFrmMain::DateiNeu()
{
    NeuesDokument(true);
}

void TFrmMain::NeuesDokument(bool MitDialog)
{
    if (!CheckSaveChanges())
        return;
    DatenAusDruckdateiZurueck();
    if (!NeuesLayoutDialog(MitDialog))
        return;
    if (TMyMemIniFile *options = OptionenDatei())
        if (const TTerminGruppe *gruppe = FKalender->FTerminGruppe)
            options->WriteInteger(QStringLiteral("Status"), QStringLiteral("TerminGruppe"),
                                  gruppe->FIntID);
    FAutoNew = false;
    UpdateCaption();
    CheckItems();
    SetLayoutGeaendert(false);
}

bool TFrmMain::DateiOeffnen()
{
    TDateiDialogFrage frage;
    frage.Titel = QStringLiteral("Datei / Layout öffnen ...");
    frage.Ordner = FDatei->LastLayoutFolder;
    frage.Filter = QStringLiteral("Layout-Dateien (*.pvl)|*.pvl|Backup-Dateien (*.pvbak)|*.pvbak");
    const QString datei = FrageDateiName(frage);
    if (datei.isEmpty())
        return false;
    DatenAusDruckdateiZurueck();
    FDatei->LastLayoutFolder = QFileInfo(datei).absolutePath();
    const bool gelesen = FDatei->ReadLayout(datei, false);
    UpdateHistoryMenu();
    return gelesen;
}

bool TFrmMain::OpenLayout(const QString &Name)
{
    DatenAusDruckdateiZurueck();
    const bool gelesen = FDatei->OpenLayout(Name);
    if (!gelesen && FDatei->LetztesErgebnis() == leNichtGeoeffnet)
        MeldeNichtGeoeffnet(LayoutPfad(Name, LayoutsFolder()), false);
    UpdateHistoryMenu();
    return gelesen;
}

void TFrmMain::MeldeNichtGeoeffnet(const QString &Pfad, bool AusHistory)
{
    const bool fehlt = !QFileInfo::exists(Pfad);
    TLayoutMeldung meldung;
    meldung.Titel = fehlt ? QStringLiteral("Datei nicht gefunden!")
                          : QStringLiteral("Datei kann nicht geöffnet werden!");
    meldung.Text = QStringLiteral("Die Layout-Datei\n\"%1\"\n").arg(QDir::toNativeSeparators(Pfad))
        + (fehlt ? QStringLiteral("wurde nicht gefunden!")
                 : QStringLiteral("kann nicht geöffnet werden!"));
    if (fehlt && AusHistory)
        meldung.Text += QStringLiteral("\n\nSie wird aus der Liste der zuletzt geöffneten "
                                       "Layouts entfernt.");
    ZeigeLayoutMeldung(meldung);
}

bool TFrmMain::SaveLayout(bool SaveAs)
{
    if (SaveAs || FDatei->LayoutName.isEmpty() || FDatei->FullPath.isEmpty()) {
        TDateiDialogFrage frage;
        frage.Titel = QStringLiteral("Speichern unter ...");
        frage.Ordner = FDatei->LastLayoutFolder;
        frage.Filter = LayoutFilter;
        frage.Speichern = true;
        if (!FDatei->LayoutName.isEmpty())
            frage.Vorgabe = QDir(FDatei->LastLayoutFolder)
                                .filePath(FDatei->LayoutName + QStringLiteral(".pvl"));
        QString datei;
        for (;;) {
            datei = FrageDateiName(frage);
            if (datei.isEmpty())
                return false;
            const QString ordner = QDir(QFileInfo(datei).absolutePath()).canonicalPath();
            const QString layouts = QDir(LayoutsFolder()).canonicalPath();
            if (FAndereOrdnerErlaubt || ordner == layouts)
                break;
            TExtDialog &frageOrdner = DlgNotLayoutPath();
            frageOrdner.CheckBoxChecked = false;
            if (frageOrdner.ExecuteParams({QFileInfo(datei).absolutePath(), LayoutsFolder()})
                == mrYes) {
                FAndereOrdnerErlaubt = frageOrdner.CheckBoxChecked;
                break;
            }
            frage.Vorgabe = QDir(LayoutsFolder()).filePath(QFileInfo(datei).fileName());
            frage.Ordner = LayoutsFolder();
        }
        const QFileInfo info(datei);
        FDatei->LayoutName = info.completeBaseName();
        FDatei->LastLayoutFolder = info.absolutePath();
        FDatei->FullPath = QDir(info.absolutePath()).filePath(info.completeBaseName());
        UpdateCaption();
    }
    setEnabled(false);
    const bool gespeichert = FDatei->SaveLayout(FDatei->FullPath);
    setEnabled(true);
    UpdateHistoryMenu();
    UpdateCaption();
    return gespeichert;
}

void TFrmMain::DateiVorlagen()
{
    if (!CheckSaveChanges())
        return;
    TDateiDialogFrage frage;
    frage.Titel = QStringLiteral("Kalender-Vorlage auswählen ...");
    frage.Ordner = TemplatesFolder();
    frage.Filter = LayoutFilter;
    const QString datei = FrageDateiName(frage);
    if (datei.isEmpty()) {
        FAutoNew = true;
        return;
    }
    DatenAusDruckdateiZurueck();
    if (!FDatei->ReadVorlage(datei))
        return;
    InitAktDatum();
    ShowAktMonat();
    setWindowTitle(
        ProgTitle() + QStringLiteral(" - ") + KalenderFormatName(FKalender->KalenderFormat())
        + QStringLiteral(": [Vorlage = ") + QFileInfo(datei).completeBaseName() + QLatin1Char(']'));
    FAutoNew = false;
}

void TFrmMain::HistoryClick(int32_t Tag)
{
    const QStringList &history = Optionen().History;
    if (Tag > history.size()) {
        MIHistory[Tag - 1]->setVisible(false);
        return;
    }
    if (!CheckSaveChanges())
        return;
    const QString eintrag = history[Tag - 1];
    const QString pfad = HistoryPfad(eintrag, LayoutsFolder());
    DatenAusDruckdateiZurueck();
    const bool gelesen = FDatei->ReadLayout(pfad, false);
    FDatei->LastLayoutFolder = QFileInfo(pfad).absolutePath();
    if (gelesen || FDatei->LetztesErgebnis() != leNichtGeoeffnet) {
        UpdateHistoryMenu();
        return;
    }
    // A renamed or deleted file: the entry would lead nowhere again.
    const bool fehlt = !QFileInfo::exists(pfad);
    MeldeNichtGeoeffnet(pfad, true);
    if (fehlt)
        Optionen().History.removeAll(eintrag);
    UpdateHistoryMenu();
}

void TFrmMain::UpdateHistoryMenu()
{
    const QStringList &history = Optionen().History;
    for (int32_t tag = 1; tag <= int32_t(MIHistory.size()); ++tag) {
        QAction *item = MIHistory[tag - 1];
        const bool da = tag <= history.size();
        item->setVisible(da);
        if (da)
            item->setText(QStringLiteral("&%1 %2").arg(tag).arg(history[tag - 1]));
    }
    PMHistory->menuAction()->setEnabled(!history.isEmpty());
    // The open button offers the history as its drop-down only while it holds entries.
    if (auto *oeffnen = findChild<QToolButton *>(QStringLiteral("TBOeffnen"))) {
        oeffnen->setMenu(history.isEmpty() ? nullptr : PMHistory);
        oeffnen->setPopupMode(history.isEmpty() ? QToolButton::DelayedPopup
                                                : QToolButton::MenuButtonPopup);
    }
}

} // namespace opv
