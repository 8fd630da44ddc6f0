#pragma once
// The upload of the print file in parts, with its progress, the remaining size and time, and a
// cancel button: each press is answered once, after the part on its way.
#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace opv {

class TDruckAuftragClient;
class TExtDialog;

TExtDialog &MsgUploadFehler();
TExtDialog &DlgAbbruch();

class TDlgHTTPUpload : public QDialog
{
    Q_OBJECT
public:
    // The server appends the parts of one file.
    static constexpr qint64 PartSize = 1048576;

    TDlgHTTPUpload(TDruckAuftragClient &Client, QWidget *Parent = nullptr);
    // True when the whole data arrived; a failed or cancelled upload removes the server's file.
    bool Senden(const QByteArray &Data, const QString &ServerFileName);
    static bool Execute(TDruckAuftragClient &Client,
                        const QByteArray &Data,
                        const QString &ServerFileName,
                        QWidget *Parent = nullptr);

    bool AbbruchGedrueckt() const { return FAbbruch; }
    int Teile() const { return FTeile; }

    // Escape and the close box are "Abbrechen": the window stays until the part on its way has
    // arrived and the question is answered.
    void reject() override;

private:
    void Fortschritt(qint64 Wert);

    TDruckAuftragClient &FClient;
    QLabel *FGesamt = nullptr;
    QLabel *FUebertragen = nullptr;
    QLabel *FRestmenge = nullptr;
    QLabel *FRestdauer = nullptr;
    QProgressBar *FBar = nullptr;
    QPushButton *FAbbrechen = nullptr;
    qint64 FUploadSize = 0;
    qint64 FUploadSend = 0;
    QElapsedTimer FUploadStart;
    bool FAbbruch = false;
    int FTeile = 0;
};

} // namespace opv
