#pragma once
// A print system of several PDF printers whose sheets have unprintable edges and whose driver
// turns landscape by a chosen angle: what printer lists, menus and the information dialog need.
#include "output/PdfDrucker.h"

#include <QStringList>

#include <memory>

namespace opv::test {

class TDruckerAttrappe : public TPdfPrintBackend
{
public:
    // Edges in printer dots (300 per inch): left and top offset, and the printable part that
    // many dots smaller than the sheet on each side.
    TDruckerAttrappe(const QString &Datei,
                     QStringList Namen,
                     int32_t RandX = 0,
                     int32_t RandY = 0,
                     int32_t Drehung = 90)
        : TPdfPrintBackend(Datei, nullptr, true)
        , FNamen(std::move(Namen))
        , FRandX(RandX)
        , FRandY(RandY)
        , FDrehung(Drehung)
    {
    }

    QStringList EnumPrinters() override { return FNamen; }
    QString DefaultPrinter() override { return FNamen.value(0); }
    bool OpenPrinter(const QString &device) override { return FNamen.contains(device); }
    bool DocumentProperties(const QString &device,
                            const TDeviceMode *input,
                            TDeviceMode &output) override
    {
        if (!FNamen.contains(device)
            || !TPdfPrintBackend::DocumentProperties(Name(), input, output))
            return false;
        output.dmDeviceName = device;
        return true;
    }
    int32_t LandscapeRotation(const QString &) override { return FDrehung; }
    bool CreateContext(const QString &device,
                       const TDeviceMode &mode,
                       bool forOutput,
                       TDeviceCaps &caps) override
    {
        if (!FNamen.contains(device)
            || !TPdfPrintBackend::CreateContext(Name(), mode, forOutput, caps))
            return false;
        caps.PhysOffsetX = FRandX;
        caps.PhysOffsetY = FRandY;
        caps.HorzRes = caps.PhysWidth - 2 * FRandX;
        caps.VertRes = caps.PhysHeight - 2 * FRandY;
        caps.HorzSize = int32_t(caps.HorzRes * 25.4 / 300);
        caps.VertSize = int32_t(caps.VertRes * 25.4 / 300);
        return true;
    }

private:
    QStringList FNamen;
    int32_t FRandX;
    int32_t FRandY;
    int32_t FDrehung;
};

} // namespace opv::test
