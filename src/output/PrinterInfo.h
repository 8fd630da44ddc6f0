#pragma once
// The printer information dialog: for a printer chosen from the installed ones, its kind, the
// rotation it uses for landscape, and per orientation its sheet, printable part, resolution and
// the parts it cannot print.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QLabel;

namespace opv {

class TPrinter;

// What the dialog shows of one orientation, as the texts it shows.
struct TPrinterInfoLage
{
    QString BlattBreite;
    QString BlattHoehe;
    QString BedruckbarBreite;
    QString BedruckbarHoehe;
    QString AufloesungH;
    QString AufloesungV;
    QString Oben;
    QString Links;
    QString Unten;
    QString Rechts;
};

// The values of the printer as it is selected now; its orientation is put back afterwards.
struct TPrinterInfoWerte
{
    QString Typ;
    QString Drehung;
    TPrinterInfoLage Hochformat;
    TPrinterInfoLage Querformat;
};
TPrinterInfoWerte BerechnePrinterInfo(TPrinter &Drucker);
// "Plotter", "Raster-Drucker" and the others by the device's technology code; empty for others.
QString PrinterTechnologieName(int32_t Technologie);

class TDlgPrinterInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgPrinterInfo(TPrinter &Drucker, QWidget *parent = nullptr);

    // True on OK. Choosing a printer in the box makes it the program's printer.
    bool Execute();

    // The modal showing; tests put their own in.
    static std::function<int(TDlgPrinterInfo &Dialog)> ShowModalHook;

    QComboBox *CBDrucker = nullptr;
    QLabel *TxtTyp = nullptr;
    QLabel *TxtDrehung = nullptr;
    // Per orientation (0 portrait, 1 landscape) the ten values in the order of TPrinterInfoLage.
    std::array<std::array<QLabel *, 10>, 2> TxtWerte {};

private:
    void DruckerGewaehlt(int Index);

    TPrinter &FDrucker;
};

} // namespace opv
