#pragma once
// "Symbole für Sternzeichen festlegen ...": the symbol font and which of its characters stand
// for the twelve zodiac signs. Works on copies; writes them back only on "&Übernehmen".
#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace opv {

class TDataComboBox;
class TImgButton;

// The codes from 33 to 255 the symbol font has characters for: those of an installed face, and
// for the classic "Wingdings", which this system lacks, those that have a drawn stand-in.
std::vector<char16_t> SymbolZeichen(const QString &Family);
// The text as it is drawn here in the symbol font: family and characters of the stand-ins.
struct TSymbolText
{
    QString Family;
    QString Text;
};
TSymbolText SymbolText(const QString &Family, const QString &Codes);

class TDlgSZeichenSymbs : public QDialog
{
    Q_OBJECT
public:
    TDlgSZeichenSymbs(const QString &FontName,
                      const QString &Symbole,
                      int32_t Start,
                      QWidget *Parent = nullptr);
    ~TDlgSZeichenSymbs() override;

    // True on "&Übernehmen", which writes the three values back.
    static bool
    Execute(QString &FontName, QString &Symbole, int32_t &Start, QWidget *Parent = nullptr);

    const QString &FontName() const { return FFontName; }
    const QString &Symbole() const { return FSymbole; }
    int32_t Start() const { return FStart; }
    int32_t ZeichenIndex() const { return FZchnIdx; }
    // The grid's codes in cell order, ten to a row.
    const std::vector<char16_t> &Zeichen() const { return FZeichen; }
    // A click into a cell; cells beyond the codes take nothing.
    void KlickZelle(int32_t Zeile, int32_t Spalte);

    QComboBox *CBFontName = nullptr;
    QTableWidget *SGZeichen = nullptr;
    TDataComboBox *CBSternzeichen = nullptr;
    QLabel *PnPreview = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void BaueGitter();
    void SymboleSchritt();
    void ZeigeVorschau();

    QString FFontName;
    QString FSymbole;
    int32_t FStart = 1;
    int32_t FZchnIdx = 0;
    bool FUpdate = false;
    std::vector<char16_t> FZeichen;
};

} // namespace opv
