/*
 * Manages a list of dated entries of a calendar field, with buttons to add, change and delete them
 * and a preview of the selected one. Entries are handled only as void pointers; FuelleStrings,
 * DatumVon, Bearbeite, Entferne and EntferneAlte do the work on them. Each change follows the same
 * path: edit the data, refill the list, restore a selection where one is left, then raise
 * OnChanged. FUpdating keeps the list's own signals quiet meanwhile, and Auswahl brings buttons,
 * date and preview in line with the selection.
 */
#include "dialogs/fields/KalTagListeFrame.h"

#include "base/Clock.h"
#include "base/SortList.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

namespace {

// Before today, by whole days: an entry of today is not past, whatever its time of day.
bool VorHeute(TDateTime Datum)
{
    // The fraction of a TDateTime is the time of day. With today at 45000, an entry at 45000.75 is
    // floored to 45000 and is not past, while 44999.9 becomes 44999 and is.
    return std::floor(Datum) < DateToDateTime(TClock::Today());
}

// Whether an entry lies before today, taken when the list is filled: painting never reaches
// into the pool, which the field may have replaced (a restored snapshot) before the next load.
constexpr int VergangenRolle = Qt::UserRole + 1;

} // namespace

TFraKalTagListe::TFraKalTagListe(QWidget *Parent, const TTexte &Texte)
    : QWidget(Parent)
    , FTexte(Texte)
{
    setObjectName(Texte.FrameName);
    auto *haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);

    auto *links = new QVBoxLayout;
    LBEintraege = new TMyListBox(this);
    LBEintraege->setObjectName(QStringLiteral("LBEintraege"));
    LBEintraege->setMinimumWidth(160);
    links->addWidget(LBEintraege, 1);
    auto *knoepfe = new QGridLayout;
    const auto knopf = [this](const QString &Text, const char *Name) {
        auto *button = new QPushButton(Text, this);
        button->setObjectName(QString::fromLatin1(Name));
        return button;
    };
    BtnNeu = knopf(QStringLiteral("Neu"), "BtnNeu");
    BtnAendern = knopf(QStringLiteral("Ändern"), "BtnAendern");
    BtnLoeschen = knopf(QStringLiteral("Löschen"), "BtnLoeschen");
    BtnAlteLoeschen = knopf(Texte.AlteLoeschen, "BtnAlteLoeschen");
    BtnAlteLoeschen->setToolTip(QStringLiteral("Löscht alle Einträge der angezeigten Liste,\n"
                                               "die vor dem aktuellen Datum liegen."));
    knoepfe->addWidget(BtnNeu, 0, 0);
    knoepfe->addWidget(BtnAendern, 0, 1);
    knoepfe->addWidget(BtnLoeschen, 0, 2);
    knoepfe->addWidget(BtnAlteLoeschen, 1, 0, 1, 3);
    links->addLayout(knoepfe);
    haupt->addLayout(links, 1);

    auto *rechts = new QVBoxLayout;
    auto *datum = new QHBoxLayout;
    datum->addWidget(new QLabel(QStringLiteral("Datum:"), this));
    LbDatum = new QLabel(this);
    LbDatum->setObjectName(QStringLiteral("LbDatum"));
    datum->addWidget(LbDatum, 1);
    rechts->addLayout(datum);
    // Nothing is added to this layout here; it keeps a place between the date and the preview.
    Angaben = new QVBoxLayout;
    rechts->addLayout(Angaben);
    PBVorschau = new QWidget(this);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setMinimumSize(120, 90);
    PBVorschau->installEventFilter(this);
    rechts->addWidget(PBVorschau, 1);
    haupt->addLayout(rechts, 1);

    DlgLoeschen = new TExtDialog(this);
    DlgLoeschen->setObjectName(QStringLiteral("DlgLoeschen"));
    DlgLoeschen->Title = QStringLiteral("Löschen?");
    DlgLoeschen->DialogType = mtConfirmation;
    DlgLoeschen->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    DlgLoeschen->SetBtnDefault(2);
    // Loeschen supplies the texts for the two %s, first the name of the entry, then its date, so
    // their order must match there. The %1 in the other dialog is filled right here, once.
    DlgLoeschen->Info = {QStringLiteral("Soll %s"), QStringLiteral("am %s"),
                         QStringLiteral("wirklich gelöscht werden?")};
    DlgDeleteOld = new TExtDialog(this);
    DlgDeleteOld->setObjectName(QStringLiteral("DlgDeleteOld"));
    DlgDeleteOld->Title = QStringLiteral("Alte Einträge löschen?");
    DlgDeleteOld->DialogType = mtConfirmation;
    DlgDeleteOld->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    DlgDeleteOld->SetBtnDefault(2);
    DlgDeleteOld->Info = {QStringLiteral("Sollen alle in der Liste angezeigten %1 gelöscht werden,")
                              .arg(Texte.Mehrzahl),
                          QStringLiteral("deren Datum bereits in der Vergangenheit liegt?")};

    LBEintraege->OnDrawItem
        = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState State) {
              QPainter *painter = LBEintraege->Canvas().Painter;
              // The list may ask for a row without an item or without a painter at hand; then
              // nothing is drawn.
              QListWidgetItem *item = LBEintraege->item(Index);
              if (!painter || !item)
                  return;
              MaleEintrag(*painter, Rect, item->text(), State.Contains(odSelected),
                          item->data(VergangenRolle).toBool(), LBEintraege->palette());
          };
    // The selection counts, not the current row: the list makes a row current when it gets the
    // focus, without selecting it.
    connect(LBEintraege, &QListWidget::itemSelectionChanged, this, [this] { Auswahl(); });
    // A double click means the same as the change button and so follows its enabled state.
    connect(LBEintraege, &QListWidget::itemDoubleClicked, this, [this] {
        if (BtnAendern->isEnabled())
            Aendern();
    });
    connect(BtnNeu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(BtnAendern, &QPushButton::clicked, this, [this] { Aendern(); });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(BtnAlteLoeschen, &QPushButton::clicked, this, [this] { AlteLoeschen(); });
    // Brings the buttons, the date and the preview into the state without a selection, by the same
    // path as every later change.
    Waehle(nullptr);
}

void TFraKalTagListe::MaleEintrag(QPainter &Painter,
                                  const QRect &Rect,
                                  const QString &Text,
                                  bool Selected,
                                  bool Vergangen,
                                  const QPalette &Palette)
{
    Painter.fillRect(Rect, Palette.brush(Selected ? QPalette::Highlight : QPalette::Base));
    QColor farbe = Palette.color(Selected ? QPalette::HighlightedText : QPalette::Text);
    // A selected past entry keeps the highlight's text colour, as grey could be hard to read on
    // the highlight.
    if (Vergangen && !Selected)
        farbe = SysColor(clGrayText);
    Painter.setPen(farbe);
    const QRect textRect = Rect.adjusted(2, 0, -2, 0);
    // The text is shortened to the width left after the margin of 2 pixels on each side: a row 160
    // wide leaves 156 for the text with its dots.
    const QString gezeigt
        = QFontMetrics(Painter.font()).elidedText(Text, Qt::ElideRight, textRect.width());
    Painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, gezeigt);
}

QSize TFraKalTagListe::sizeHint() const
{
    return {420, 260};
}

void TFraKalTagListe::SetInfos(TFeldKalender *FeldKalender)
{
    FFeld = FeldKalender;
    // The old entry is forgotten even when the frame is hidden and the refill has to wait, so no
    // button can act on an entry of the previous field.
    FAktEintrag = nullptr;
    if (!isVisible()) {
        FMustUpdate = true;
        return;
    }
    FillListe();
}

void TFraKalTagListe::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        FillListe();
}

bool TFraKalTagListe::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBVorschau && Event->type() == QEvent::Paint) {
        QPainter painter(PBVorschau);
        MaleVorschau(painter);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// Reloads the list from the field and always ends without a selection, with FAktEintrag at
// nullptr. A caller that wants to keep an entry selected has to remember its pointer and call
// Waehle afterwards.
void TFraKalTagListe::FillListe()
{
    FMustUpdate = false;
    FUpdating = true;
    LBEintraege->clear();
    if (FFeld) {
        TStrings texte;
        FuelleStrings(texte);
        for (int32_t i = 0; i < texte.Count(); ++i) {
            const int32_t zeile = LBEintraege->AddItem(texte.Strings(i), texte.Objects(i));
            // The row comes from AddItem rather than from i, so the mark lands on the right item
            // wherever the list put it.
            LBEintraege->item(zeile)->setData(VergangenRolle, VorHeute(DatumVon(texte.Objects(i))));
        }
    }
    FUpdating = false;
    Waehle(nullptr);
}

// Selects the line that carries Eintrag, compared by address. For nullptr the search does not run,
// and an entry that is not in the list leaves zeile at -1; both clear the selection. If several
// lines carried the same pointer, the last would win.
void TFraKalTagListe::Waehle(void *Eintrag)
{
    int32_t zeile = -1;
    for (int32_t i = 0; Eintrag && i < LBEintraege->count(); ++i)
        if (LBEintraege->ItemData(i) == Eintrag)
            zeile = i;
    // Changing the row can raise the selection signal, and without a change of selection none
    // comes at all. With the signal ignored and Auswahl called directly, the controls are updated
    // exactly once in either case.
    FUpdating = true;
    LBEintraege->setCurrentRow(zeile);
    if (zeile < 0)
        LBEintraege->clearSelection();
    FUpdating = false;
    Auswahl();
}

// Takes the current entry from the list's selection and derives everything else from it. Changing
// and deleting need an entry; adding and clearing out old entries need only a field.
void TFraKalTagListe::Auswahl()
{
    if (FUpdating)
        return;
    const QList<QListWidgetItem *> gewaehlt = LBEintraege->selectedItems();
    FAktEintrag
        = gewaehlt.isEmpty() ? nullptr : LBEintraege->ItemData(LBEintraege->row(gewaehlt.first()));
    BtnAendern->setEnabled(FAktEintrag != nullptr);
    BtnLoeschen->setEnabled(FAktEintrag != nullptr);
    BtnNeu->setEnabled(FFeld != nullptr);
    BtnAlteLoeschen->setEnabled(FFeld != nullptr);
    LbDatum->setText(FAktEintrag ? FormatDate(DatumVon(FAktEintrag)) : QString());
    // Called once FAktEintrag and the buttons are settled, so it can rely on them; the preview is
    // repainted last and shows the same entry.
    AuswahlGeaendert();
    PBVorschau->update();
}

void TFraKalTagListe::Neu()
{
    if (!FFeld)
        return;
    // Passing nullptr asks for a new entry. A null result means that none was made, and list and
    // selection stay as they are.
    void *neu = Bearbeite(nullptr);
    if (!neu)
        return;
    FillListe();
    Waehle(neu);
    Changed();
}

void TFraKalTagListe::Aendern()
{
    if (!FFeld || !FAktEintrag)
        return;
    // The pointer is kept in a local variable because FillListe resets FAktEintrag. The selection
    // returns only if the entry has the same address after editing; otherwise Waehle finds no line
    // and leaves none selected.
    void *eintrag = FAktEintrag;
    if (!Bearbeite(eintrag))
        return;
    FillListe();
    Waehle(eintrag);
    Changed();
}

void TFraKalTagListe::Loeschen()
{
    if (!FFeld || !FAktEintrag)
        return;
    // Any answer but yes, closing the dialog included, leaves the entry alone.
    if (DlgLoeschen->ExecuteParams({FTexte.DasMarkierte, FormatDate(DatumVon(FAktEintrag))})
        != mrYes)
        return;
    void *eintrag = FAktEintrag;
    // Forgotten before the removal, so that FAktEintrag never points to an entry that is gone.
    // FillListe then drops the list's own pointer to it.
    FAktEintrag = nullptr;
    Entferne(eintrag);
    FillListe();
    Changed();
}

void TFraKalTagListe::AlteLoeschen()
{
    if (!FFeld || DlgDeleteOld->Execute() != mrYes)
        return;
    // The selected entry survives exactly when it is not past.
    void *bleibt = FAktEintrag && !VorHeute(DatumVon(FAktEintrag)) ? FAktEintrag : nullptr;
    FAktEintrag = nullptr;
    EntferneAlte();
    FillListe();
    Waehle(bleibt);
    Changed();
}

void TFraKalTagListe::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
