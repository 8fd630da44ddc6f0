#pragma once
// The print service's own client: vouchers, the upload of the print file and the order. Every
// call goes over HTTPS only, its data in the request body, never in an address.
#include "output/HTTPClientStuff.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace opv {

class TDruckAuftragClient
{
public:
    TDruckAuftragClient();

    bool CheckGutschein(const QString &Params);
    bool DeleteGutschein(const QString &Params);
    bool DeleteUploadFile(const QString &FileName);
    bool SendBestellung(const QString &Params);
    bool ZipUploadFile(const QString &FileName);
    // Sends one part; true when the server answers with exactly its size. Progress gets the
    // part's bytes sent so far.
    bool Upload(const QByteArray &Part,
                const QString &FileName,
                std::function<void(qint64)> Progress = {});

    bool AnswerAsBoolean(const QString &Name) const { return FIdHTTP.AnswerAsBoolean(Name); }
    int32_t AnswerAsInteger(const QString &Name) const { return FIdHTTP.AnswerAsInteger(Name); }
    QString AnswerAsString(const QString &Name) const { return FIdHTTP.AnswerAsString(Name); }
    TDateTime AnswerAsDateTime(const QString &Name) const { return FIdHTTP.AnswerAsDateTime(Name); }

    // The hidden texts shared with the print service's scripts.
    static QString CommandWordCheck();
    static QString CommandWordRedeem();
    static QString CommandWordDelete();
    static QString CommandWordZip();
    static QString CommandWordOrder();
    static QString FileParamName();
    static QString UploadFieldName();
    static QString UploadFieldValue();
    static QString UploadFileField();

private:
    bool Command(const QString &Word, const QString &Params);

    THTTPClient FIdHTTP;
};

// The program-wide client.
TDruckAuftragClient &DruckAuftragClient();

} // namespace opv
