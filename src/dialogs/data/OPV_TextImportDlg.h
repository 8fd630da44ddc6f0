#pragma once
// "Import von Terminen aus Textdateien ...": the six-page wizard that turns a delimited or
// fixed-width text file into single appointments of a group. The reading, cutting and parsing
// are the plain routines of OPV_TextImport; the wizard collects the choices.
#include "dialogs/data/OPV_TextImport.h"

#include <QAbstractScrollArea>
#include <QDialog>

#include <cstdint>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace opv {

class TFraOPVTerminFilter;
class TImgButton;
struct TDateiAuswahl;
class TMyCheckBox;
class TMyRadioButton;
class TTerminGruppe;

// The fixed-width view: the lines in a fixed font under a column ruler, with the column breaks
// as red lines. A click on a column without a break adds one there, pressing on a break drags it
// between its neighbours, a double click deletes the break last pressed.
class TFesteBreiteAnsicht : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TFesteBreiteAnsicht(QWidget *Parent = nullptr);

    void SetZeilen(const QStringList &Zeilen, int32_t MaskLength);
    const std::vector<int32_t> &Umbrueche() const { return FUmbrueche; }
    void SetUmbrueche(std::vector<int32_t> Umbrueche);
    int32_t ZuletztGedrueckt() const { return FGedrueckt; }
    // The column under a point of the viewport, to the nearest whole column, and the x of a
    // break (for tests and the picture).
    int32_t SpalteBei(int X) const;
    int XVonUmbruch(int32_t Umbruch) const;
    int ZeichenBreite() const { return FZeichenBreite; }
    int LinealHoehe() const { return FLinealHoehe; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Bereiche();

    QStringList FZeilen;
    std::vector<int32_t> FUmbrueche;
    int32_t FMaskLength = 0;
    int32_t FGezogen = -1; // the break being dragged
    int32_t FZiehSpalte = 0;
    int32_t FGedrueckt = -1; // the break last pressed
    int FZeichenBreite = 8;
    int FZeilenHoehe = 16;
    int FLinealHoehe = 26;
};

// The file dialog of "Importieren ...": text files, starting in the data folder.
TDateiAuswahl TextImportDateiAuswahl();

class TFrmTextImport : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTextImport(QWidget *Parent = nullptr);
    ~TFrmTextImport() override;

    // Reads the file and runs the wizard; with "&Importieren" at its end the checked
    // appointments move into the program-wide collection. A file that cannot be read or is
    // empty is told in German and the user may choose another; nothing changes until the wizard
    // imports. True when something was imported.
    static bool
    Execute(TTerminGruppe *Gruppe, const QString &TextFileName, QWidget *Parent = nullptr);

    // Shows the text on the first page and guesses its kind.
    void Lade(TTerminGruppe *Gruppe, const QString &Text);
    void Weiter();
    void Zurueck();
    // Moves the checked appointments of the last page into the program-wide collection and
    // empties the import collection; answers how many moved.
    int32_t Importiere();

    int32_t Seite() const;
    TTextImportFormat Format() const;
    TTextImportQuellen Quellen() const;
    const QStringList &Zeilen() const { return FZeilen; }
    const QStringList &FeldNamen() const { return FFieldNames; }

    QStackedWidget *NBSchritte = nullptr;
    QPlainTextEdit *MmDatei = nullptr;
    TMyRadioButton *RBMitTrennzeichen = nullptr;
    TMyRadioButton *RBFesteBreite = nullptr;
    TMyCheckBox *CBNamesFirst = nullptr;
    TFesteBreiteAnsicht *PBFesteBreite = nullptr;
    QTableWidget *SGVorschau = nullptr;
    TMyRadioButton *RBTab = nullptr;
    TMyRadioButton *RBSemikolon = nullptr;
    TMyRadioButton *RBKomma = nullptr;
    TMyRadioButton *RBLeerzeichen = nullptr;
    TMyRadioButton *RBTrennAnderes = nullptr;
    QLineEdit *EdtTrennAnderes = nullptr;
    TMyRadioButton *RBAnfuehrung = nullptr;
    TMyRadioButton *RBHochkomma = nullptr;
    TMyRadioButton *RBBegrAnderes = nullptr;
    QLineEdit *EdtBegrAnderes = nullptr;
    TMyRadioButton *RBNichts = nullptr;
    QTableWidget *SGFeldNamen = nullptr;
    QLineEdit *EdtFeldName = nullptr;
    QComboBox *CBText1 = nullptr;
    QComboBox *CBText2 = nullptr;
    QLineEdit *EdtTrenner = nullptr;
    TMyRadioButton *RBBeginn2 = nullptr;
    QComboBox *CBBeginnAm = nullptr;
    QComboBox *CBBeginnUm = nullptr;
    TMyRadioButton *RBBeginn1 = nullptr;
    QComboBox *CBBeginn = nullptr;
    TMyRadioButton *RBEnde2 = nullptr;
    QComboBox *CBEndeAm = nullptr;
    QComboBox *CBEndeUm = nullptr;
    TMyRadioButton *RBEnde1 = nullptr;
    QComboBox *CBEnde = nullptr;
    QComboBox *CBGanztaegig = nullptr;
    QComboBox *CBEndeOffen = nullptr;
    TFraOPVTerminFilter *FraTerminFilter = nullptr;
    QPushButton *BtnAbbrechen = nullptr;
    QPushButton *BtnZurueck = nullptr;
    QPushButton *BtnWeiter = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void ZeigeSeite(int32_t Index);
    void ArtGewaehlt();
    void TrennerGeaendert();
    void BaueVorschau(QTableWidget *Tabelle);
    void MarkiereSpalte(int Spalte);
    void FuelleQuellen();
    void QuellenFreigabe();
    void Parse();

    TTerminGruppe *FGruppe = nullptr;
    QString FText;
    QStringList FZeilen;
    QStringList FFieldNames;
    std::vector<int32_t> FFieldIdx;
    std::vector<int32_t> FFieldLen;
    TI_FileKind FFileKind = fk_Var;
    bool FArtGewaehlt = false;
    int FAktSpalte = -1;
    bool FLaedt = false;
    QButtonGroup *FTrennGruppe = nullptr;
    QButtonGroup *FBegrGruppe = nullptr;
};

} // namespace opv
