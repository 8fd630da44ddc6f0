#pragma once
// The appointment groups: names edited in place, new groups and removed ones, all kept in the
// list until "Übernehmen" takes them over.
#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace opv {

class TExtDialog;
class TImgButton;
class TLayoutKalender;
class TTerminGruppe;

class TDlgTerminGruppen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgTerminGruppen(QWidget *Parent = nullptr);
    ~TDlgTerminGruppen() override;

    // The group selected when "Übernehmen" ends the dialog (nullptr with none selected), else
    // Gruppe. Kalender (without one the open document) moves to the standard group with its
    // removed group.
    static TTerminGruppe *
    Execute(TTerminGruppe *Gruppe, QWidget *Parent = nullptr, TLayoutKalender *Kalender = nullptr);

    void Lade(TTerminGruppe *Gruppe, TLayoutKalender *Kalender);
    TTerminGruppe *Ergebnis() const { return FErgebnis; }
    bool Geaendert() const { return FGeaendert; }
    // The list's texts in its order.
    QStringList Namen() const;
    QListWidgetItem *Eintrag(const QString &Name) const;

    QListWidget *LVGruppen = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnEntfernen = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TExtDialog *MsgDoppelterName = nullptr;
    TExtDialog *DlgLoeschen = nullptr;
    TExtDialog *DlgVerwerfen = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void NeueGruppe();
    void Entfernen();
    void Uebernehmen();
    bool DarfVerwerfen();
    void NameGeaendert(QListWidgetItem *Item);
    void PruefeKnoepfe();
    // Removes the noted groups and writes the names; false when a file could not be written.
    void SchreibeGruppen();

    std::vector<TTerminGruppe *> FEntfernt;
    TLayoutKalender *FKalender = nullptr;
    TTerminGruppe *FErgebnis = nullptr;
    bool FGeaendert = false;
    bool FLaedt = false;
    bool FUebernommen = false;
};

// How often the collections use the group, the bookings included.
int32_t GruppenVerwendungen(const TTerminGruppe *Gruppe);
// Every collection's items of the group, the layout's group (without one the open document's),
// the program's current group and the planner columns of the open document's calendar fields go
// to the standard group; then the group leaves the collection.
void GruppeEntfernen(TTerminGruppe *Gruppe, TLayoutKalender *Kalender);

} // namespace opv
