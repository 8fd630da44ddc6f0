#pragma once
#include "base/Basics.h"
#include "shapes/PatternTypes.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;

namespace opv {

class TDrawGrid;
class TExtDialog;
class TFillInfo;
class TFraFuellung;
class TImgButton;
class TLayoutBereich;
class TMyPageControl;
class TMyTabSheet;
class TOrvCheckPanel;
class TStruktur;

// The structure file the user picks for "Eine neue Struktur(-datei) hinzufügen."; empty when
// cancelled.
using TStrukturDateiWahl = std::function<QString(QWidget *Parent)>;

// The pattern-fill editor of one area fill: background fill, pattern, the pattern's own fill and
// the structure overlay, edited on private copies and written back only on "Übernehmen".
class TDlgFuellung : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFuellung(QWidget *Parent = nullptr);
    ~TDlgFuellung() override;

    // Edits Fill in place; true when the user accepted. Bereich is the area whose fill it is, or
    // nullptr.
    bool Execute(TFillInfo &Fill, TLayoutBereich *Bereich);

    // The steps of Execute on their own, for the benchmark and the pictures of the editor: Load
    // makes the working copies from Fill, WriteBack writes them as "Übernehmen" does, Unload
    // frees them. Fill stays the caller's and must live, unchanged, until Unload.
    void Load(TFillInfo &Fill, TLayoutBereich *Bereich);
    void WriteBack(TFillInfo &Fill) const;
    void Unload();

    // The file picker of added structure files; the program's own file dialog unless replaced.
    static void SetStrukturDateiWahl(TStrukturDateiWahl Wahl);

    TMyPageControl *PCMuster = nullptr;
    TMyPageControl *PCKacheln = nullptr;
    TMyPageControl *PCFuellung = nullptr;
    TMyTabSheet *TSBGFuellung = nullptr;
    TMyTabSheet *TSMusterFuellung = nullptr;
    TFraFuellung *FraBGFuellung = nullptr;
    TFraFuellung *FraPFFuellung = nullptr;
    TOrvCheckPanel *CPStruktur = nullptr;
    TDrawGrid *SGStruktur = nullptr;
    QLabel *TxtKeineStrukturen = nullptr;
    TImgButton *BtnStrukturAdd = nullptr;
    QWidget *Preview = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnHelp = nullptr;
    TExtDialog *MsgStrukturFehler = nullptr;

    struct TDaten;

private:
    void FormCreate();
    void PCMusterChange();
    void PCKachelnChange();
    void PreviewPaint();
    void CPStrukturChecked();
    void SGStrukturDrawCell(QPainter &Painter, int32_t Col, const QRect &Rect, bool Selected);
    void SGStrukturSelectCell();
    void BtnStrukturAddClick();
    void FillStrukturGrid();
    void SelectStruktur(TStruktur *Struktur);
    void UpdateHelpContext();
    // Shows a kind's working copy on its page, once per opening.
    void SeiteLaden(TPatternType Kind);

    std::unique_ptr<TDaten> D;
};

// The program-wide editor, made on first use.
TDlgFuellung *DlgFuellung();
void FreeDlgFuellung();
// Opens the program-wide editor on Fill; true when taken over.
bool DlgFuellungExecute(TFillInfo &Fill, TLayoutBereich *Bereich);
// Makes the program-wide editor the fill frames' editor.
void InstallDlgFuellung();

} // namespace opv
