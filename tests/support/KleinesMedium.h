#pragma once
// A small medium of its own for the cases of a full disk: a tmpfs of the given size mounted on a
// folder for the life of the object. Where mounting is not allowed (no root, a container without
// the right) it is not there, and the case skips with the reason.
#include <QString>

namespace opv::test {

class TKleinesMedium
{
public:
    // The folder is made when missing and removed again when it was made here.
    TKleinesMedium(const QString &Ordner, int Kilobytes);
    ~TKleinesMedium();
    TKleinesMedium(const TKleinesMedium &) = delete;
    TKleinesMedium &operator=(const TKleinesMedium &) = delete;

    bool Da() const { return FDa; }
    const QString &Ordner() const { return FOrdner; }
    const QString &Grund() const { return FGrund; }

private:
    QString FOrdner;
    bool FDa = false;
    bool FOrdnerGemacht = false;
    QString FGrund;
};

} // namespace opv::test
