/*
 * Sends the print file to the server part by part while a modal window shows the amount, the speed
 * and the estimated time left. Execute builds the window on the stack and hands over to Senden,
 * which loops over the data and lets Fortschritt refresh the labels from the client's progress
 * reports. A cancel press only sets FAbbruch through reject; Senden reads the flag between two
 * parts, asks, and deletes the server's file before giving up.
 */
#include "output/HTTPUploadDlg.h"

#include "base/Basics.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "output/ClientStuff.h"
#include "output/OnlineMeldungen.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace opv {

TExtDialog &MsgUploadFehler()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(d, QStringLiteral("Fehler beim Upload !"), mtError,
                         {QStringLiteral("Beim Upload der Druckdatei ist ein Fehler aufgetreten."),
                          QString(),
                          QStringLiteral("Ohne vollständige Druckdatei kann der Druckauftrag"),
                          QStringLiteral("nicht ausgeführt werden."), QString(),
                          QStringLiteral("Versuchen Sie den Upload später erneut um den"),
                          QStringLiteral("Bestellvorgang abzuschließen.")});
}

TExtDialog &DlgAbbruch()
{
    static std::unique_ptr<TExtDialog> d;
    // The buttons are replaced only when the window is first built; later calls return the same
    // window with Yes and No already in place.
    if (!d) {
        OnlineMeldung(d, QStringLiteral("Abbrechen?"), mtConfirmation,
                      {QStringLiteral("Soll der Upload der Druckdatei und damit"),
                       QStringLiteral("der Bestellevorgang abgebrochen werden?")});
        d->SetBtnSystem({mbYes, mbNo});
    }
    return *d;
}

TDlgHTTPUpload::TDlgHTTPUpload(TDruckAuftragClient &Client, QWidget *Parent)
    : QDialog(Parent)
    , FClient(Client)
{
    setObjectName(QStringLiteral("DlgHTTPUpload"));
    setWindowTitle(QStringLiteral("Upload der Druckdatei ..."));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto zeile = [this, grid](int Row, const QString &Caption, const char *Name) {
        grid->addWidget(new QLabel(Caption, this), Row, 0);
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(Name));
        grid->addWidget(value, Row, 1);
        return value;
    };
    FGesamt = zeile(0, QStringLiteral("Gesamtmenge:"), "LblGesamt");
    FUebertragen = zeile(1, QStringLiteral("Übertragen:"), "LblUebertragen");
    FRestmenge = zeile(2, QStringLiteral("Restmenge:"), "LblRestmenge");
    FRestdauer = zeile(3, QStringLiteral("Restdauer:"), "LblRestdauer");
    layout->addLayout(grid);
    FBar = new QProgressBar(this);
    FBar->setObjectName(QStringLiteral("PbUpload"));
    FBar->setTextVisible(false);
    layout->addWidget(FBar);
    FAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    FAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    layout->addWidget(FAbbrechen, 0, Qt::AlignRight);
    // The press is kept and answered after the part that is on its way.
    connect(FAbbrechen, &QPushButton::clicked, this, &TDlgHTTPUpload::reject);
    setMinimumWidth(380);
    // Shown without a loop of its own, but no other window takes input while the parts go out.
    setWindowModality(Qt::ApplicationModal);
}

// The base class's reject is not called, because it would close the window while Senden is still
// at work on it; setting the flag is the only effect.
void TDlgHTTPUpload::reject()
{
    FAbbruch = true;
}

// Wert is the total of the bytes sent over all parts, not of the current part. It is capped at
// FUploadSize so that the remaining amount cannot fall below zero.
void TDlgHTTPUpload::Fortschritt(qint64 Wert)
{
    Wert = std::min(Wert, FUploadSize);
    // The bar counts in kilobytes: its range is an int.
    FBar->setValue(int(Wert / 1024));
    FRestmenge->setText(SizeToText(FUploadSize - Wert));
    const double sekunden = double(FUploadStart.elapsed()) / 1000.0;
    if (sekunden > 10.0)
        FUebertragen->setText(
            QStringLiteral("%1 (%2/s)")
                .arg(SizeToText(Wert), SizeToText(int64_t(double(Wert) / sekunden))));
    else
        FUebertragen->setText(SizeToText(Wert));
    // The time left extrapolates the average speed: 5 of 20 MB after 20 seconds give 20 / 0.25 -
    // 20 = 60, shown as 00:01:00. Both values must be above zero, since the formula divides by
    // them. The clamp to 86399 seconds keeps QTime below midnight, where it would wrap round to
    // 00:00:00.
    if (Wert > 0 && FUploadSize > 0) {
        const double rest = sekunden / (double(Wert) / double(FUploadSize)) - sekunden;
        const QTime zeit = QTime(0, 0).addSecs(int(std::clamp(rest, 0.0, 86399.0)));
        FRestdauer->setText(QStringLiteral("ca. ") + zeit.toString(QStringLiteral("HH:mm:ss")));
    }
}

bool TDlgHTTPUpload::Senden(const QByteArray &Data, const QString &ServerFileName)
{
    FGesamt->setText(SizeToText(Data.size()));
    FUebertragen->clear();
    FRestmenge->setText(QStringLiteral("Berechnung ..."));
    FRestdauer->setText(QStringLiteral("Berechnung ..."));
    FBar->setRange(0, int(Data.size() / 1024));
    FBar->setValue(0);
    // Hides the window on every way out of Senden, the cancelled one and an exception included.
    struct TVerbergen
    {
        QDialog &Dialog;
        ~TVerbergen() { Dialog.hide(); }
    } verbergen {*this};
    show();
    QApplication::processEvents();

    // The transfer's own loop takes no user input, and a socket's progress report may not wait
    // for one: a timer lets the window take clicks between the transfer's events.
    QTimer eingaben;
    eingaben.setInterval(50);
    connect(&eingaben, &QTimer::timeout, this, [] { QApplication::processEvents(); });
    eingaben.start();
    FUploadStart.start();
    FUploadSize = Data.size();
    FUploadSend = 0;
    FTeile = 0;
    // Parts go out strictly in order, since the server appends them: 2.5 MiB make two full parts
    // and one of 524288 bytes, so FTeile ends at 3. Empty data skips the loop and returns true
    // with nothing sent, so the caller has to rule it out.
    while (FUploadSend < FUploadSize) {
        const QByteArray part = Data.mid(FUploadSend, PartSize);
        const bool ok = FClient.Upload(part, ServerFileName,
                                       [this](qint64 Sent) { Fortschritt(FUploadSend + Sent); });
        // TVerbergen would act only after the message is closed, so the window is hidden here
        // before the message opens.
        if (!ok) {
            FClient.DeleteUploadFile(ServerFileName);
            hide();
            MsgUploadFehler().Execute();
            return false;
        }
        FUploadSend += part.size();
        ++FTeile;
        QApplication::processEvents();
        // This check also follows the last part, so a press during it can still withdraw a file
        // that arrived whole.
        if (FAbbruch) {
            if (DlgAbbruch().Execute() == mrYes) {
                FClient.DeleteUploadFile(ServerFileName);
                return false;
            }
            // "Nein" answers this press: the question comes again only on the next one.
            FAbbruch = false;
        }
    }
    FBar->setValue(FBar->maximum());
    return true;
}

bool TDlgHTTPUpload::Execute(TDruckAuftragClient &Client,
                             const QByteArray &Data,
                             const QString &ServerFileName,
                             QWidget *Parent)
{
    TDlgHTTPUpload dialog(Client, Parent);
    return dialog.Senden(Data, ServerFileName);
}

} // namespace opv
