#pragma once
// A print system whose queue writes each print job into a PDF file through Qt's PDF printer: the
// printer for "print to file" and for checking output with the PDF tools.
#include "graphics/OrvPrinters.h"

#include <QString>

#include <memory>
#include <vector>

class QPrinter;

namespace opv {

// One job the queue wrote.
struct TPdfAuftrag
{
    QString Titel;
    QString Datei;
    bool Duplex = false;
    bool Fertig = false;
};
using TPdfAuftraege = std::vector<TPdfAuftrag>;

class TPdfPrintBackend : public TPrintBackend
{
public:
    // The first job goes into Datei, each further one beside it with its number ("kalender-2.pdf").
    // The queue offers the DIN sheets (A5 to A0, RA, SRA, A3+) without unprintable edges.
    TPdfPrintBackend(const QString &Datei,
                     std::shared_ptr<TPdfAuftraege> Auftraege,
                     bool KannDuplex = true);
    ~TPdfPrintBackend() override;

    // The queue's name.
    static QString Name();

    QStringList EnumPrinters() override;
    QString DefaultPrinter() override;
    bool OpenPrinter(const QString &device) override;
    bool DocumentProperties(const QString &device,
                            const TDeviceMode *input,
                            TDeviceMode &output) override;
    int32_t LandscapeRotation(const QString &device) override;
    std::vector<TBinInfo> Bins(const QString &device) override;
    std::vector<TPaperInfo> Papers(const QString &device) override;
    std::vector<TMediaInfo> MediaTypes(const QString &device) override;
    QStringList FontNames(const QString &device) override;
    bool CreateContext(const QString &device,
                       const TDeviceMode &mode,
                       bool forOutput,
                       TDeviceCaps &caps) override;
    void DeleteContext() override;
    QPaintDevice *StartDoc(const QString &title) override;
    bool NewPage(QPainter &painter) override;
    bool EndDoc() override;
    void AbortDoc() override;

private:
    QString DateiFuerAuftrag(size_t Nummer) const;

    QString FDatei;
    std::shared_ptr<TPdfAuftraege> FAuftraege;
    bool FKannDuplex;
    TDeviceMode FMode;
    std::unique_ptr<QPrinter> FPrinter;
};

} // namespace opv
