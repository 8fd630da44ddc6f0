#pragma once
// The start window shown when no layout was named on the command line: a new empty layout, the
// last layout file, a layout file to choose, or a new layout from a calendar template; or the
// program's end. Made for each showing.
#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QFontMetrics;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace opv {

class TImgButton;

// The start choices as the options keep them.
enum TProgStart : int32_t {
    psLetzteDatei = 0,
    psDateiWaehlen = 1,
    psNeuesLayout = 2,
    psVorlage = 3,
};

class TFrmWillkommen : public QDialog
{
    Q_OBJECT
public:
    TFrmWillkommen(const QString &LastFile, int32_t ProgStart, QWidget *Parent = nullptr);

    // True on "&Starten" (or a click on a choice) with the choice in ProgStart; false for
    // "&Beenden" and Escape.
    static bool Execute(const QString &LastFile, int32_t &ProgStart, QWidget *Parent = nullptr);
    // The modal showing; tests put their own in. The result is Accepted or Rejected.
    static std::function<int(TFrmWillkommen &Fenster)> ShowModalHook;

    // The choice the buttons show, in the order the window reads them.
    int32_t Wahl() const;

    QLabel *Image1 = nullptr;
    QLabel *LbVersion = nullptr;
    QGroupBox *GBAuswahl = nullptr;
    QRadioButton *RBNewLayout = nullptr;
    QRadioButton *RBLastLayout = nullptr;
    QRadioButton *RBOldLayout = nullptr;
    QRadioButton *RBNeuVorlage = nullptr;
    TImgButton *BtnStarten = nullptr;
    TImgButton *BtnBeenden = nullptr;

protected:
    void paintEvent(QPaintEvent *Event) override;
};

// A path shortened to fit the width: folders after the first replaced by "..." one by one from
// the front, the file name kept; a name too long by itself loses its middle.
QString KuerzePfad(const QString &Pfad, const QFontMetrics &Metrik, int32_t Breite);

} // namespace opv
