/*
 * Builds and runs the month list of a picture calendar field: a row per month with its name, five
 * buttons and a context menu, and below it an input that shifts the output month. SetInfos hands
 * in the field and must come first, since the actions do nothing while FFeld is null. A button,
 * menu entry or drop ends in a row method that changes the field, re-reads the affected rows from
 * it, refreshes the buttons and reports through OnBilderChanged. Rows count from 0, so the month
 * of a row is Row + 1. FShowIndex, the selected row, is also the source for moving and swapping.
 */
#include "dialogs/fields/OPV_Frame_ObjKalBilder.h"

#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ExtDlg.h"
#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/Panels.h"
#include "controls/Preview.h"
#include "controls/Status.h"
#include "document/FelderBasis.h"
#include "fields/FeldBild.h"
#include "fields/FeldGrafik.h"
#include "fields/OPV_FeldKalBilder.h"
#include "pictures/BildInfo.h"
#include "pictures/ExtClipbrd.h"
#include "props/FeldDlgBasis.h"
#include "props/FrameEingaben.h"
#include "props/OPV_FeldBildDlg.h"
#include "props/OPV_FeldGrafikDlg.h"
#include "props/OPV_Frame_ObjText.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace opv {

namespace {

// Row count of the list and the limit for each row index here, taken from the field so that the
// two can't drift apart.
constexpr int32_t KbAnzMonate = TFeldKalBilder::AnzBilder;
// The row controls are placed inside this height: a button at y 4 with height 26 ends at 30. The
// list is KbBreite - 8 = 328 wide, and the last button, at x 290 and 28 wide, ends at 318.
constexpr int32_t KbZeilenHoehe = 34;
constexpr int32_t KbBreite = 336;
// A drag of a month carries this format with the frame's address: a drop from elsewhere is none.
const QString KbZeilenFormat = QStringLiteral("application/x-opv-kalbilder-monat");

enum TKbRowKnopf { rkNeuBild, rkNeuGrafik, rkAendern, rkLoeschen, rkPaste };

// The slot's kind as the row shows it.
enum TKbSlotArt { saLeer, saBild, saGrafik, saAnderes };

TKbSlotArt KbSlotArt(const TFeldBasis *Feld)
{
    // Null has to be caught first: both casts below yield null for it, so an empty month would end
    // up as saAnderes, and UpdateRow calls GetFeldName on such a field.
    if (!Feld)
        return saLeer;
    if (dynamic_cast<const TFeldBild *>(Feld))
        return saBild;
    if (dynamic_cast<const TFeldGrafik *>(Feld))
        return saGrafik;
    return saAnderes;
}

// Looks the extension up as a whole word between dots in the clipboard helper's list. "Foto.JPG"
// searches for ".jpg.", while an extension "jp" finds nothing in ".jpg.". The dot appended to the
// list lets its last entry match as well, and a name without extension is refused before the
// search.
bool KbEndungErlaubt(const QString &Datei)
{
    const QString endung = QFileInfo(Datei).suffix().toLower();
    return !endung.isEmpty()
        && (ExtClipboard().GraphicExts() + QLatin1Char('.'))
               .contains(QLatin1Char('.') + endung + QLatin1Char('.'));
}

// Creates one control that stands for a whole column of buttons. What differs by row, such as
// enabled state and image index, is set later through GetButton(Row); image and hint given here
// are the column's common ones.
TMultiSpeedBtn *
KbRowKnopf(TPanels *Parent, const char *Name, int32_t X, int32_t Bild, const QString &Hint)
{
    auto *knopf = new TMultiSpeedBtn(Parent);
    knopf->setObjectName(QLatin1String(Name));
    knopf->setGeometry(X, 4, 28, 26);
    knopf->SetEnabledImages(&DMImageLists().ILMenue22);
    knopf->SetEnabledIndex(Bild);
    knopf->setToolTip(Hint);
    knopf->SetFlat(false);
    return knopf;
}

} // namespace

QString KalBilderEntspricht(int32_t AktMonat, int32_t AktJahr, int32_t Offset)
{
    int32_t monat = 0;
    int32_t jahr = 0;
    VerschobenerMonat(AktMonat, AktJahr, Offset, monat, jahr);
    return MonatName(monat) + QLatin1Char(' ') + QString::number(jahr);
}

// Example: Gewaehlt 10, Frei {1, 4, 11}, three files and Mehrere give {10, 11, 1}: from 10 the
// next free month is 11, and from 11 the search wraps past 0 to 1. The result never holds more
// months than there are files, so Paste can use one index for both lists.
std::vector<int32_t> KalBilderEinfuegeFolge(int32_t Gewaehlt,
                                            const std::vector<int32_t> &Frei,
                                            int32_t Dateien,
                                            bool Mehrere)
{
    std::vector<int32_t> folge;
    // Without files or with a selection out of range the result is empty, and the paste loop then
    // has nothing to do.
    if (Dateien <= 0 || Gewaehlt < 0 || Gewaehlt >= KbAnzMonate)
        return folge;
    folge.push_back(Gewaehlt);
    if (!Mehrere)
        return folge;
    // Flags instead of the list make the search independent of the order of Frei and drop
    // duplicates and values out of range.
    std::vector<bool> frei(KbAnzMonate, false);
    for (int32_t m : Frei)
        if (m >= 0 && m < KbAnzMonate)
            frei[size_t(m)] = true;
    // The selected month is already placed. Left marked as free, it could come up again after a
    // wrap and a second file would replace the first.
    frei[size_t(Gewaehlt)] = false;
    int32_t letzter = Gewaehlt;
    while (int32_t(folge.size()) < Dateien) {
        int32_t naechster = -1;
        // One full lap: the last step comes back to letzter itself, whose flag is already cleared.
        // A lap without a hit therefore means that no free month is left.
        for (int32_t schritt = 1; schritt <= KbAnzMonate; ++schritt) {
            const int32_t m = (letzter + schritt) % KbAnzMonate;
            if (frei[size_t(m)]) {
                naechster = m;
                break;
            }
        }
        // Fewer free months than files end the sequence early; the surplus files get no month.
        if (naechster < 0)
            break;
        frei[size_t(naechster)] = false;
        folge.push_back(naechster);
        letzter = naechster;
    }
    return folge;
}

// Applies the same limits as KalBilderEinfuegeFolge, so the number in the question matches what
// can be filled. With Frei {2, 5, 7} the result is 2 for selected month 5, and 3 for month 4,
// which is not free.
int32_t KalBilderFreieDaneben(int32_t Gewaehlt, const std::vector<int32_t> &Frei)
{
    return int32_t(std::count_if(Frei.begin(), Frei.end(), [Gewaehlt](int32_t m) {
        return m != Gewaehlt && m >= 0 && m < KbAnzMonate;
    }));
}

QStringList KalBilderZwischenablageDateien()
{
    QStringList dateien;
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    // The clipboard may offer no data object at all, so the pointer is tested before its content.
    if (!daten || !daten->hasUrls())
        return dateien;
    for (const QUrl &url : daten->urls()) {
        // Only this machine's files: an address naming a host is never reached for.
        if (url.scheme() != QLatin1String("file")
            || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
            continue;
        const QString datei = url.toLocalFile();
        // Regular files only: a pipe or device would stall the reader.
        if (!datei.isEmpty() && QFileInfo(datei).isFile() && KbEndungErlaubt(datei))
            dateien << datei;
    }
    return dateien;
}

// Asks for a bitmap first, in the same order as Paste, and looks at the files only without one,
// because that test goes to the file system for the addresses it accepts.
bool KalBilderZwischenablageHatBild()
{
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    if (daten && daten->hasImage())
        return true;
    return !KalBilderZwischenablageDateien().isEmpty();
}

// Shared by all frames of this class. While they are empty, RunDialog opens the program's own
// dialogs.
TFraObjKalBilder::TBildDialog TFraObjKalBilder::BildDialog;
TFraObjKalBilder::TGrafikDialog TFraObjKalBilder::GrafikDialog;

// Creates the controls once and leaves the rows empty. The handlers set here capture this and read
// the members when they run, so the mouse handler may name PMMonate although the menu is created
// further down.
TFraObjKalBilder::TFraObjKalBilder(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjKalBilder"));

    PnMonate = new TPanels(this);
    PnMonate->setObjectName(QStringLiteral("PnMonate"));
    PnMonate->SetPanelsHeight(KbZeilenHoehe);
    PnMonate->SetFramed(true);
    PnMonate->setGeometry(4, 4, KbBreite - 8, KbAnzMonate * KbZeilenHoehe + 4);
    {
        // The list counts its visible rows on a resize, which a hidden widget gets only when it
        // shows: it counts them now, before any row is scrolled to.
        QResizeEvent groesse(PnMonate->size(), QSize(150, 180));
        // sendEvent delivers the event before it returns, so it may live on the stack.
        QApplication::sendEvent(PnMonate, &groesse);
    }
    PnMonate->setAcceptDrops(true);
    // The list's mouse moves and drags pass through this frame's eventFilter first, which is where
    // dragging a month is handled.
    PnMonate->installEventFilter(this);

    // As with the buttons, one label object serves all rows; caption, hint and font of a row are
    // reached through GetLabel(Row).
    LbMonat = new TMultiLabel(PnMonate);
    LbMonat->setObjectName(QStringLiteral("LbMonat"));
    LbMonat->setAlignment(Qt::AlignRight);
    LbMonat->setGeometry(4, 9, 26, 18);
    LbMonat->Transparent = true;
    TxtName = new TMultiLabel(PnMonate);
    TxtName->setObjectName(QStringLiteral("TxtName"));
    TxtName->setGeometry(34, 6, 140, 22);
    TxtName->Color = QColor(Qt::white);
    TxtName->Layout = tlCenter;
    TxtName->SetShowEllipsis(true);
    BtnNeuBild
        = KbRowKnopf(PnMonate, "BtnNeuBild", 178, 2, QStringLiteral("Fügt ein neues Bild ein."));
    BtnNeuGrafik
        = KbRowKnopf(PnMonate, "BtnNeuGrafik", 206, 6, QStringLiteral("Fügt eine neue Grafik ein"));
    BtnAendern = KbRowKnopf(PnMonate, "BtnAendern", 234, MenueBild::Eigenschaften, QString());
    BtnLoeschen = KbRowKnopf(PnMonate, "BtnLoeschen", 262, MenueBild::Loeschen, QString());
    BtnPaste = KbRowKnopf(PnMonate, "BtnPaste", 290, MenueBild::Einfuegen,
                          QStringLiteral("Fügt ein neues Bild aus der Zwischenablage ein."));
    // Pairs a button column with the method it starts. A further column needs an entry here and
    // one in the list in RefreshButtons.
    const std::pair<TMultiSpeedBtn *, void (TFraObjKalBilder::*)(int32_t)> knoepfe[]
        = {{BtnNeuBild, &TFraObjKalBilder::NeuBild},
           {BtnNeuGrafik, &TFraObjKalBilder::NeuGrafik},
           {BtnAendern, &TFraObjKalBilder::Aendern},
           {BtnLoeschen, &TFraObjKalBilder::Loeschen},
           {BtnPaste, &TFraObjKalBilder::Paste}};
    // The init capture copies the member pointer by value, as a structured binding can't be
    // captured portably by its plain name before C++20.
    for (const auto &[knopf, aktion] : knoepfe)
        knopf->OnClick = [this, aktion = aktion](QObject *Sender) {
            const int32_t row = RowOf(Sender);
            if (row >= 0)
                (this->*aktion)(row);
        };
    PnMonate->SetCount(KbAnzMonate);
    for (int32_t i = 0; i < KbAnzMonate; ++i) {
        // The precision pads to two digits: row 0 reads "01:".
        LbMonat->GetLabel(i)->FCaption = QString::asprintf("%.02d:", i + 1);
        TxtName->GetLabel(i)->FCaption.clear();
    }
    // A press of the right button selects the row too, before the menu opens, because the menu's
    // entries act on FShowIndex. FClicked marks a left press that may turn into a drag;
    // eventFilter clears it again.
    PnMonate->OnMouseDown = [this](QObject *, Qt::MouseButton Button, const QPoint &At) {
        const int32_t row = PnMonate->IndexAt(At.x(), At.y());
        if (Button == Qt::LeftButton)
            FClicked = true;
        if (row >= 0 && FFeld)
            SelectRow(row);
        if (Button == Qt::RightButton && row >= 0 && FFeld)
            PMMonate->popup(PnMonate->mapToGlobal(At));
    };

    PnOffset = new QWidget(this);
    PnOffset->setObjectName(QStringLiteral("PnOffset"));
    // Placed relative to the list, so the panel follows a change in row height or count. QRect's
    // bottom() is the last row of pixels inside, so adding 6 leaves a gap of 5.
    PnOffset->setGeometry(4, PnMonate->geometry().bottom() + 6, KbBreite - 8, 64);
    auto *lb1 = new QLabel(QStringLiteral("Der Ausgabemonat wird um die folgende"), PnOffset);
    lb1->setGeometry(4, 0, 300, 18);
    auto *lb2 = new QLabel(QStringLiteral("Anzahl von Monaten verschoben:"), PnOffset);
    lb2->setGeometry(4, 18, 220, 18);
    IIOffset = new TIntInput(PnOffset);
    IIOffset->setObjectName(QStringLiteral("IIOffset"));
    IIOffset->SetMin(-12);
    IIOffset->SetMax(23);
    IIOffset->setGeometry(230, 14, 70, 24);
    auto *lb3 = new QLabel(QStringLiteral("dies entspricht:"), PnOffset);
    lb3->setGeometry(4, 42, 110, 18);
    TxtEntspricht = new TInfoLabel(PnOffset);
    TxtEntspricht->setObjectName(QStringLiteral("TxtEntspricht"));
    TxtEntspricht->setGeometry(118, 42, 180, 18);
    setFixedSize(KbBreite, PnOffset->geometry().bottom() + 6);

    // Takes over only a value the user entered: FUpdating shuts out the one SetInfos shows, and
    // values outside -12 to 23 are not written to the field. FWerte.Neu stands last so that it is
    // asked only when the other tests have passed.
    IIOffset->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld || IIOffset->Value() < IIOffset->Min()
            || IIOffset->Value() > IIOffset->Max() || !FWerte.Neu(*IIOffset))
            return;
        FFeld->SetMonOffset(IIOffset->Value());
        UpdateOffsetTexts();
        Changed();
    };
    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);

    DlgLoeschen = new TExtDialog(this);
    DlgLoeschen->setObjectName(QStringLiteral("DlgLoeschen"));
    DlgLoeschen->Title = QStringLiteral("Bestätigung?");
    DlgLoeschen->DialogType = mtConfirmation;
    DlgLoeschen->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    // Loeschen fills the two placeholders in this order: the thing to remove, then the month's
    // name.
    DlgLoeschen->Info = {QStringLiteral("Soll %s für den Monat %s "),
                         QStringLiteral("wirklich entfernt werden?")};
    DlgMultiPaste = new TExtDialog(this);
    DlgMultiPaste->setObjectName(QStringLiteral("DlgMultiPaste"));
    DlgMultiPaste->Title = QStringLiteral("Einfügen aus der Zwischenablage:");
    DlgMultiPaste->DialogType = mtConfirmation;
    DlgMultiPaste->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    // Paste fills the placeholders with the number of files and then the number of free months
    // besides the selected one, as counted by KalBilderFreieDaneben.
    DlgMultiPaste->Info
        = {QStringLiteral("In der Zwischenablage befinden sich Informationen zu %d Bilddateien. "),
           QString(),
           QStringLiteral("Sollen die weiteren Bilder in die übrigen %d freien Monate"),
           QStringLiteral("eingefügt werden?"),
           QString(),
           QStringLiteral("Bei \"Nein\" wird nur das erste Bild in den ausgewählten Monat "
                          "eingefügt!")};

    // Moving and swapping through the list's menu, as a drop does.
    PMMonate = new QMenu(this);
    PMMonate->setObjectName(QStringLiteral("PMMonate"));
    PMVerschieben = PMMonate->addMenu(QStringLiteral("Verschieben nach "));
    PMTauschen = PMMonate->addMenu(QStringLiteral("Tauschen mit"));
    // The loop counts months from 1 for the texts, while data and slots take the row, i - 1. The
    // lambdas copy i, since they run long after the loop has ended.
    for (int32_t i = 1; i <= KbAnzMonate; ++i) {
        const QString text = QString::asprintf("%.02d: ", i) + MonatName(i);
        QAction *schieben = PMVerschieben->addAction(text);
        schieben->setObjectName(QString::asprintf("PMVerschieben%.02d", i));
        schieben->setData(i - 1);
        connect(schieben, &QAction::triggered, this, [this, i] { DropAuf(i - 1); });
        QAction *tauschen = PMTauschen->addAction(text);
        tauschen->setObjectName(QString::asprintf("PMTauschen%.02d", i));
        tauschen->setData(i - 1);
        connect(tauschen, &QAction::triggered, this, [this, i] { TauscheMit(i - 1); });
    }
    // The selected month can't be its own target, so its entry is greyed in both submenus. This is
    // decided at each opening because the selection changes between them.
    connect(PMMonate, &QMenu::aboutToShow, this, [this] {
        for (QMenu *menu : {PMVerschieben, PMTauschen})
            for (QAction *eintrag : menu->actions())
                eintrag->setEnabled(eintrag->data().toInt() != FShowIndex);
    });

    // The paste buttons follow the clipboard while the frame is shown.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // While hidden the frame skips the work; SetInfos or a call of UpdateBtnPaste brings the
        // buttons up to date afterwards.
        if (isVisible())
            UpdateBtnPaste();
    });
}

TFraObjKalBilder::~TFraObjKalBilder() = default;

// The Tag of the button passed as sender carries the row. Another object or a Tag out of range
// gives -1, which the click handler ignores.
int32_t TFraObjKalBilder::RowOf(QObject *Button) const
{
    auto *knopf = qobject_cast<TMultiSpeedBtn *>(Button);
    return knopf && knopf->Tag >= 0 && knopf->Tag < KbAnzMonate ? knopf->Tag : -1;
}

// Shows another field, or none with null: the rows are then emptied, while the offset input and
// the selected row keep their values. The field is held as a plain pointer, so it must stay alive
// until the next call replaces it.
void TFraObjKalBilder::SetInfos(TFeldKalBilder *Feld, TPreview *Preview, QWidget *ParentDlg)
{
    // Keeps the input's change handler from writing the displayed offset back to the field and
    // reporting a change. The catch block resets the flag as well, otherwise the input would stay
    // dead after an exception.
    FUpdating = true;
    try {
        FPreview = Preview;
        FParentDlg = ParentDlg;
        FFeld = Feld;
        if (Feld) {
            FWerte.Zeige(*IIOffset, Feld->MonOffset());
            // The selected row is derived from the current month and the field's offset, and has
            // to be known before UpdateAllRows sets the bold row and ShowPanel scrolls to it.
            FShowIndex = ObjTextShowIndex(CurrentDate().Month, Feld->MonOffset());
        }
        UpdateOffsetTexts();
        UpdateAllRows();
        PnMonate->ShowPanel(FShowIndex);
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

QString TFraObjKalBilder::NameText(int32_t Row) const
{
    return Row >= 0 && Row < KbAnzMonate ? TxtName->GetLabel(Row)->FCaption : QString();
}

bool TFraObjKalBilder::BtnEnabled(const TMultiSpeedBtn *Button, int32_t Row) const
{
    return Button && Row >= 0 && Row < KbAnzMonate && Button->GetButton(Row)->FEnabled;
}

// Carries a slot's state over into the row's captions, hints and button data. It doesn't refresh
// the controls itself, so callers follow it with RefreshButtons.
void TFraObjKalBilder::UpdateRow(int32_t Row)
{
    if (Row < 0 || Row >= KbAnzMonate)
        return;
    TFeldBasis *feld = FFeld ? FFeld->Bilder(Row) : nullptr;
    // The static casts below rely on this result: KbSlotArt has already checked the type with
    // dynamic_cast.
    const TKbSlotArt art = KbSlotArt(feld);
    TMultiLabelInfo *name = TxtName->GetLabel(Row);
    switch (art) {
    case saLeer:
        name->FCaption.clear();
        name->FHint.clear();
        break;
    case saBild: {
        const TBildInfo &bild = static_cast<TFeldBild *>(feld)->Bild();
        name->FCaption = bild.Datei();
        name->FHint = bild.FullName();
        break;
    }
    case saGrafik: {
        const auto *grafik = static_cast<TFeldGrafik *>(feld);
        name->FCaption = grafik->Datei();
        name->FHint = grafik->FullName();
        break;
    }
    case saAnderes:
        name->FCaption = feld->GetFeldName();
        name->FHint.clear();
        break;
    }
    // A month that holds a picture is edited through BtnAendern, so only the button for the other
    // kind stays enabled. An empty month has both enabled.
    BtnNeuBild->GetButton(Row)->FEnabled = art != saBild;
    BtnNeuGrafik->GetButton(Row)->FEnabled = art != saGrafik;
    for (TMultiSpeedBtn *knopf : {BtnAendern, BtnLoeschen}) {
        TMultiButtonInfo *info = knopf->GetButton(Row);
        info->FEnabled = art != saLeer;
        // An empty month shows the standard pictures, a filled one its kind's.
        info->FDefaultImages = art == saLeer;
        const int32_t bild = knopf == BtnAendern ? MenueBild::Eigenschaften : MenueBild::Loeschen;
        const int32_t standard = knopf == BtnAendern ? bkEdit - 1 : bkDelete - 1;
        // Index 6 is the image BtnNeuGrafik carries, so the edit button of a graphic month shows
        // the graphic symbol. The delete button looks the same for all filled months.
        info->FEnabledIndex = art == saLeer          ? standard
            : art == saGrafik && knopf == BtnAendern ? 6
                                                     : bild;
        // Kept equal to the enabled index, so that a row that changes its kind doesn't keep the
        // old image for the disabled state.
        info->FDisabledIndex = info->FEnabledIndex;
    }
}

// Sets all rows anew, so the previously selected one loses its bold face without having to be
// remembered. The font starts from the label's own each time and differs only in weight.
void TFraObjKalBilder::UpdateBold()
{
    for (int32_t i = 0; i < KbAnzMonate; ++i)
        for (TMultiLabel *label : {LbMonat, TxtName}) {
            QFont schrift = label->font();
            schrift.setBold(i == FShowIndex);
            label->GetLabel(i)->SetFont(schrift);
        }
    PnMonate->update();
}

void TFraObjKalBilder::UpdateAllRows()
{
    for (int32_t i = 0; i < KbAnzMonate; ++i)
        UpdateRow(i);
    UpdateBold();
    RefreshButtons();
}

// Comes after the UpdateRow calls, so that the button controls take up the changed row data. The
// paste column is worked out here because it depends on the clipboard as well as on the slot.
void TFraObjKalBilder::RefreshButtons()
{
    UpdateBtnPaste();
    for (TMultiSpeedBtn *knopf : {BtnNeuBild, BtnNeuGrafik, BtnAendern, BtnLoeschen, BtnPaste})
        knopf->UpdateButtons();
    PnMonate->update();
}

void TFraObjKalBilder::UpdateBtnPaste()
{
    // Asked once for all rows, since the answer is the same for them and may involve file tests.
    const bool bild = KalBilderZwischenablageHatBild();
    // Empty months and those with a graphic or other field can take a paste; a month that already
    // has a picture can't.
    for (int32_t i = 0; i < KbAnzMonate; ++i)
        BtnPaste->GetButton(i)->FEnabled = FFeld && bild && KbSlotArt(FFeld->Bilder(i)) != saBild;
    BtnPaste->UpdateButtons();
}

void TFraObjKalBilder::UpdateOffsetTexts()
{
    const int32_t offset = FFeld ? FFeld->MonOffset() : 0;
    const int32_t monat = CurrentDate().Month;
    const int32_t jahr = CurrentDate().Year;
    TxtEntspricht->setText(KalBilderEntspricht(monat, jahr, offset));
    // Row i names the month i - 1 months after the one "dies entspricht:" shows.
    for (int32_t i = 0; i < KbAnzMonate; ++i)
        LbMonat->GetLabel(i)->FHint = KalBilderEntspricht(monat, jahr, offset + i);
}

// Also runs when a row is merely selected, so a listener can't conclude from the call that the
// field's content differs.
void TFraObjKalBilder::Changed()
{
    if (OnBilderChanged)
        OnBilderChanged(this);
}

// Selects a row and switches the shown month to match, the reverse of what SetInfos does. The
// other row actions call it first, so their dialogs and questions concern the selected month.
void TFraObjKalBilder::SelectRow(int32_t Row)
{
    if (!FFeld || Row < 0 || Row >= KbAnzMonate)
        return;
    FShowIndex = Row;
    UpdateBold();
    ObjTextZeigeMonat(ObjTextZeilenMonat(Row, FFeld->MonOffset()));
    // Comes after the month switch because the texts are computed from CurrentDate().
    UpdateOffsetTexts();
    Changed();
}

// Opens the dialog that fits the field's type and returns whether it was accepted. Null or a field
// of another type opens nothing and counts as not accepted.
bool TFraObjKalBilder::RunDialog(int32_t Row, TFeldBasis *Feld)
{
    if (auto *bild = dynamic_cast<TFeldBild *>(Feld)) {
        // The conditional yields a temporary, a copy of the hook or the default, and the reference
        // keeps it alive to the end of the block.
        const TBildDialog &dialog = BildDialog
            ? BildDialog
            : TBildDialog(
                [](TFeldBild &F, TPreview *P, bool &Alle, const QString &Monat, QWidget *Eltern) {
                    return TDlgFeldBild::Instance().Execute(&F, P, Alle, Monat, Eltern);
                });
        // The dialog works on a copy of the flag. The flag is stored even after a cancel, but the
        // other pictures are adjusted only when the dialog was accepted with it set.
        bool alle = FFeld->AlleBilder;
        const bool angenommen = dialog(*bild, FPreview, alle, MonatName(Row + 1), FParentDlg);
        FFeld->AlleBilder = alle;
        if (angenommen && alle)
            FFeld->UpdateAlleBilder(Row);
        return angenommen;
    }
    if (auto *grafik = dynamic_cast<TFeldGrafik *>(Feld)) {
        const TGrafikDialog &dialog = GrafikDialog
            ? GrafikDialog
            : TGrafikDialog([](TFeldGrafik &F, TPreview *P, QWidget *Eltern) {
                  return TDlgFeldGrafik::Instance().Execute(&F, P, Eltern);
              });
        return dialog(*grafik, FPreview, FParentDlg);
    }
    return false;
}

// Three cases: a slot of the wanted kind is edited in place; one of another kind is taken out and
// replaced for the time of the dialog; an empty one gets a new field. The new field is put into
// the month before the dialog opens, so the dialog edits it in its final place.
void TFraObjKalBilder::NeuesFeld(int32_t Row, bool Bild)
{
    if (!FFeld || Row < 0 || Row >= KbAnzMonate)
        return;
    SelectRow(Row);
    const TKbSlotArt art = KbSlotArt(FFeld->Bilder(Row));
    // A field of the new kind is edited where it is (its dialog puts it back when not taken);
    // any other is kept aside whole, so that nothing depends on copying it.
    std::unique_ptr<TFeldBasis> alt;
    if (art != (Bild ? saBild : saGrafik)) {
        alt = FFeld->TakeBild(Row);
        std::unique_ptr<TFeldBasis> neu;
        if (Bild)
            neu = std::make_unique<TFeldBild>(nullptr, FPreview, 0, 0);
        else
            neu = std::make_unique<TFeldGrafik>(nullptr, FPreview, 0, 0);
        FFeld->SetBild(Row, std::move(neu));
    }
    // Can't be read from alt, which is also null when the month was empty. Such a month needs the
    // new field removed again after a cancel.
    const bool neuesFeld = art != (Bild ? saBild : saGrafik);
    if (RunDialog(Row, FFeld->Bilder(Row))) {
        // Only now is the previous field destroyed; until the dialog is accepted it can still go
        // back.
        alt.reset();
        UpdateRow(Row);
        RefreshButtons();
        Changed();
        return;
    }
    // Puts the former field back, or empties the month again if alt is null. The new field is
    // given up either way.
    if (neuesFeld)
        FFeld->SetBild(Row, std::move(alt));
    UpdateRow(Row);
    RefreshButtons();
    // The preview may have been drawn with the field that is now gone, so it is repainted if
    // automatic updating is on.
    if (TDlgFeldBasis::AutoUpdate() && FPreview)
        FPreview->Invalidate();
}

void TFraObjKalBilder::NeuBild(int32_t Row)
{
    NeuesFeld(Row, true);
}

void TFraObjKalBilder::NeuGrafik(int32_t Row)
{
    NeuesFeld(Row, false);
}

void TFraObjKalBilder::Aendern(int32_t Row)
{
    if (!FFeld || Row < 0 || Row >= KbAnzMonate)
        return;
    SelectRow(Row);
    // The result isn't used: row and listeners are brought up to date after a cancel too, as
    // RunDialog may have stored the all-pictures flag even then.
    RunDialog(Row, FFeld->Bilder(Row));
    // A file chosen in the dialog shows at once.
    UpdateRow(Row);
    RefreshButtons();
    Changed();
}

void TFraObjKalBilder::Loeschen(int32_t Row)
{
    if (!FFeld || Row < 0 || Row >= KbAnzMonate)
        return;
    SelectRow(Row);
    TFeldBasis *feld = FFeld->Bilder(Row);
    // Stays empty for an empty month and for kinds not listed here; the method then ends without a
    // question and leaves the slot as it is.
    QString was;
    if (dynamic_cast<TFeldBild *>(feld))
        was = QStringLiteral("das Bild");
    else if (dynamic_cast<TFeldGrafik *>(feld))
        was = QStringLiteral("die Grafik");
    else if (feld && feld->FeldType() == ftObjekt)
        was = QStringLiteral("das Objekt");
    if (was.isEmpty() || DlgLoeschen->ExecuteParams({was, MonatName(Row + 1)}) != mrYes)
        return;
    FFeld->SetBild(Row, nullptr);
    Changed();
    UpdateRow(Row);
    RefreshButtons();
}

// A bitmap on the clipboard takes precedence over files and fills only the selected month. Files
// go to the months KalBilderEinfuegeFolge returns, the first one to the selected month.
void TFraObjKalBilder::Paste(int32_t Row)
{
    if (!FFeld || Row < 0 || Row >= KbAnzMonate)
        return;
    SelectRow(Row);
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    bool eingefuegt = false;
    if (daten && daten->hasImage()) {
        // If no field can be made from the bitmap, the month keeps what it had and no change is
        // reported.
        if (auto bild = TFeldBild::AusBitmap(qvariant_cast<QImage>(daten->imageData()), nullptr,
                                             FPreview, 0, 0)) {
            FFeld->SetBild(Row, std::move(bild));
            eingefuegt = true;
        }
        UpdateRow(Row);
    } else {
        const QStringList dateien = KalBilderZwischenablageDateien();
        if (dateien.isEmpty())
            return;
        std::vector<int32_t> frei;
        FFeld->GetUnusedMonths(frei);
        const int32_t daneben = KalBilderFreieDaneben(Row, frei);
        bool mehrere = false;
        // The question is put only when it has an effect, that is with a second file and a further
        // free month. Five files and three other free months, answered with Yes, fill four months,
        // and the fifth file is left out.
        if (dateien.size() >= 2 && daneben >= 1)
            mehrere = DlgMultiPaste->ExecuteParams({int32_t(dateien.size()), daneben}) == mrYes;
        const std::vector<int32_t> folge
            = KalBilderEinfuegeFolge(Row, frei, int32_t(dateien.size()), mehrere);
        // The destructor hides the status window however the block is left, by an exception as
        // well.
        struct TStatusEnde
        {
            bool An;
            ~TStatusEnde()
            {
                if (An && FrmStatus)
                    FrmStatus->Hide();
            }
        } ende {mehrere && FrmStatus};
        if (ende.An)
            FrmStatus->ShowStatus(
                QStringLiteral("%1 Bilder aus Zwischenablage einfügen ...").arg(folge.size()),
                int32_t(folge.size()));
        for (size_t i = 0; i < folge.size(); ++i) {
            // A file that can't be loaded leaves its month unchanged; the later files keep the
            // months planned for them. The progress step is counted all the same, so the display
            // reaches its total.
            if (auto bild = TFeldBild::AusDatei(dateien[qsizetype(i)], nullptr, FPreview, 0, 0)) {
                FFeld->SetBild(folge[i], std::move(bild));
                eingefuegt = true;
            }
            UpdateRow(folge[i]);
            if (ende.An)
                FrmStatus->OneStep();
        }
    }
    // Done once after the whole batch, so listeners get one report for several pictures.
    if (eingefuegt) {
        RefreshButtons();
        Changed();
    }
}

// Example: with row 2 selected and Row 5, the field from 2 goes to 5 and those from 3, 4 and 5
// move to 2, 3 and 4. All rows between source and target are therefore re-read. FShowIndex stays
// at 2, which now shows the former content of 3.
void TFraObjKalBilder::DropAuf(int32_t Row)
{
    if (!FFeld || Row < 0 || Row >= KbAnzMonate || Row == FShowIndex)
        return;
    FFeld->MoveBilder(FShowIndex, Row);
    for (int32_t i = std::min(Row, FShowIndex); i <= std::max(Row, FShowIndex); ++i)
        UpdateRow(i);
    RefreshButtons();
    Changed();
}

// Unlike a move, a swap leaves the months between untouched, so two rows are enough to update.
void TFraObjKalBilder::TauscheMit(int32_t Row)
{
    if (!FFeld || Row < 0 || Row >= KbAnzMonate || Row == FShowIndex)
        return;
    FFeld->ExchangeBilder(FShowIndex, Row);
    UpdateRow(Row);
    UpdateRow(FShowIndex);
    RefreshButtons();
    Changed();
}

// The data names only the frame; the month being dragged is FShowIndex. exec returns when the drag
// is over, so DropAuf has already run by then if the drop landed here. The drag object takes over
// the mime data.
void TFraObjKalBilder::StarteDrag()
{
    auto *drag = new QDrag(PnMonate);
    auto *daten = new QMimeData;
    daten->setData(KbZeilenFormat, QByteArray::number(quintptr(this)));
    drag->setMimeData(daten);
    drag->exec(Qt::MoveAction);
}

// Returning true keeps an event from the list. That is done for drags and drops and for the move
// that starts a drag; other events still reach the list's own handling.
bool TFraObjKalBilder::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != PnMonate)
        return QWidget::eventFilter(Watched, Event);
    // The address is compared as text and not turned back into a pointer, so data from another
    // frame or program simply doesn't match.
    const auto vonHier = [this](const QMimeData *Daten) {
        return Daten && Daten->hasFormat(KbZeilenFormat)
            && Daten->data(KbZeilenFormat) == QByteArray::number(quintptr(this));
    };
    switch (Event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton)
            FClicked = false;
        break;
    case QEvent::MouseMove: {
        auto *maus = static_cast<QMouseEvent *>(Event);
        const QPoint at = maus->position().toPoint();
        const int32_t row = PnMonate->IndexAt(at.x(), at.y());
        // The press has already selected its row, so a drag begins once the pointer reaches a
        // different one: pressed on row 3, moving within row 3 does nothing, and entering row 4
        // starts it.
        if (FFeld && FClicked && (maus->buttons() & Qt::LeftButton) && row >= 0
            && row != FShowIndex) {
            // Cleared before the drag runs, because the button release that ends it may not reach
            // the list; a flag left set could start another drag.
            FClicked = false;
            StarteDrag();
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves the
        // two.
        auto *drag = static_cast<QDropEvent *>(Event);
        const QPoint at = drag->position().toPoint();
        const int32_t row = PnMonate->IndexAt(at.x(), at.y());
        // Only a row other than the source is a target. A refused move counts just for that
        // position, whereas after a refused enter Qt would send the list no moves at all.
        if (vonHier(drag->mimeData()) && row >= 0 && row != FShowIndex)
            drag->acceptProposedAction();
        else if (Event->type() == QEvent::DragEnter && vonHier(drag->mimeData()))
            // Entered over the selected row: moves further on may still land elsewhere.
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(Event);
        const QPoint at = drop->position().toPoint();
        const int32_t row = PnMonate->IndexAt(at.x(), at.y());
        // Checked again at the drop itself, since an enter over the selected row is accepted
        // although that row is no target.
        if (!vonHier(drop->mimeData()) || row < 0 || row == FShowIndex) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        DropAuf(row);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv
