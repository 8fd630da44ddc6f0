#pragma once
// What the day pictures and day notes frames share: an owner-drawn list of the field's dated
// entries, the buttons to add, change, delete and delete the past ones, and a preview of the
// selected entry. Every change goes straight into the field's pool; the frame keeps no copy.
#include "base/Basics.h"
#include "base/DateTime.h"

#include <QWidget>

class QLabel;
class QPainter;
class QPushButton;
class QVBoxLayout;

namespace opv {

class TExtDialog;
class TFeldKalender;
class TMyListBox;
class TStrings;

class TFraKalTagListe : public QWidget
{
    Q_OBJECT
public:
    // The field stays the caller's; a hidden frame fills its list when it is next shown. The
    // selected entry is forgotten.
    void SetInfos(TFeldKalender *FeldKalender);
    TFeldKalender *Feld() const { return FFeld; }
    bool MustUpdate() const { return FMustUpdate; }

    QSize sizeHint() const override;

    TMyListBox *LBEintraege = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnLoeschen = nullptr;
    QPushButton *BtnAlteLoeschen = nullptr;
    QLabel *LbDatum = nullptr;
    QWidget *PBVorschau = nullptr;
    // "Löschen?" for the selected entry, "Alte Einträge löschen?" for the past ones.
    TExtDialog *DlgLoeschen = nullptr;
    TExtDialog *DlgDeleteOld = nullptr;

    TNotifyEvent OnChanged;

    // Draws the list's entry as the list does: the background, the text 2 pixels in from both
    // sides on one line, cut with an ellipsis; entries before Heute grey unless selected.
    static void MaleEintrag(QPainter &Painter,
                            const QRect &Rect,
                            const QString &Text,
                            bool Selected,
                            bool Vergangen,
                            const QPalette &Palette);

protected:
    // Names: the frame's, the list's, the delete button's caption ("Alte Bilder löschen"), the
    // entry in the delete question ("das markierte Bild") and the plural in the past question
    // ("Bilder").
    struct TTexte
    {
        QString FrameName;
        QString AlteLoeschen;
        QString DasMarkierte;
        QString Mehrzahl;
    };
    TFraKalTagListe(QWidget *Parent, const TTexte &Texte);

    // The pool's list texts in its order, each carrying its entry.
    virtual void FuelleStrings(TStrings &Strings) const = 0;
    virtual TDateTime DatumVon(const void *Eintrag) const = 0;
    // Opens the entry dialog on Eintrag (nullptr: a new one dated today); the applied entry.
    virtual void *Bearbeite(void *Eintrag) = 0;
    virtual void Entferne(void *Eintrag) = 0;
    virtual void EntferneAlte() = 0;
    // The selection changed: the frame's own labels follow.
    virtual void AuswahlGeaendert() { }
    virtual void MaleVorschau(QPainter &Painter) = 0;

    void *AktEintrag() const { return FAktEintrag; }
    // Where a frame puts its own lines below "Datum:".
    QVBoxLayout *Angaben = nullptr;
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FillListe();
    void Waehle(void *Eintrag);
    void Auswahl();
    void Neu();
    void Aendern();
    void Loeschen();
    void AlteLoeschen();
    void Changed();

    TTexte FTexte;
    TFeldKalender *FFeld = nullptr;
    void *FAktEintrag = nullptr;
    bool FUpdating = false;
    bool FMustUpdate = false;
};

} // namespace opv
