#include "output/ClientStuff.h"

#include "base/FloatText.h"
#include "base/OnlineSettings.h"
#include "output/VersteckteTexte.h"

#include <exception>

namespace opv {

TDruckAuftragClient::TDruckAuftragClient()
{
    FIdHTTP.SetHttpsOnly(true);
}

bool TDruckAuftragClient::Command(const QString &Word, const QString &Params)
{
    const TOnlineSettings &s = OnlineSettings();
    return FIdHTTP.PostCommand(s.DruckServerUrl + s.DruckSkript, Word, Params);
}

bool TDruckAuftragClient::CheckGutschein(const QString &Params)
{
    return Command(CommandWordCheck(), Params);
}

bool TDruckAuftragClient::DeleteGutschein(const QString &Params)
{
    return Command(CommandWordRedeem(), Params);
}

bool TDruckAuftragClient::DeleteUploadFile(const QString &FileName)
{
    return Command(CommandWordDelete(), AddParam(QString(), FileParamName(), FileName));
}

bool TDruckAuftragClient::SendBestellung(const QString &Params)
{
    return Command(CommandWordOrder(), Params);
}

bool TDruckAuftragClient::ZipUploadFile(const QString &FileName)
{
    return Command(CommandWordZip(), AddParam(QString(), FileParamName(), FileName));
}

bool TDruckAuftragClient::Upload(const QByteArray &Part,
                                 const QString &FileName,
                                 std::function<void(qint64)> Progress)
{
    const TOnlineSettings &s = OnlineSettings();
    const QByteArray fileField = UploadFileField().toLatin1();
    try {
        int status = 0;
        const QByteArray answer = FIdHTTP.PostMultipart(
            s.DruckServerUrl + s.DruckUpload,
            {{UploadFieldName().toLatin1(), UploadFieldValue().toLatin1()}}, fileField,
            FileName.toLatin1(), fileField, Part, &status, [&Progress](qint64 Sent, qint64) {
                if (Progress && Sent > 0)
                    Progress(Sent);
            });
        return status == 200 && answer.trimmed() == QByteArray::number(Part.size());
    } catch (const std::exception &) {
        return false;
    }
}

QString TDruckAuftragClient::CommandWordCheck()
{
    return VERSTECKT("GSCHK");
}

QString TDruckAuftragClient::CommandWordRedeem()
{
    return VERSTECKT("GSEIN");
}

QString TDruckAuftragClient::CommandWordDelete()
{
    return VERSTECKT("UPDEL");
}

QString TDruckAuftragClient::CommandWordZip()
{
    return VERSTECKT("UPZIP");
}

QString TDruckAuftragClient::CommandWordOrder()
{
    return VERSTECKT("BSTLG");
}

QString TDruckAuftragClient::FileParamName()
{
    return VERSTECKT("DATEINM");
}

QString TDruckAuftragClient::UploadFieldName()
{
    return VERSTECKT("MODUS");
}

QString TDruckAuftragClient::UploadFieldValue()
{
    return VERSTECKT("ANHNG");
}

QString TDruckAuftragClient::UploadFileField()
{
    return VERSTECKT("pvp");
}

TDruckAuftragClient &DruckAuftragClient()
{
    static TDruckAuftragClient client;
    return client;
}

} // namespace opv
