#include "props/Frame_ObjGrafik.h"

#include <QStringList>

namespace opv {

std::function<QString(const QString &, const QString &)> TFraObjGrafik::OnOpenFileHook;

QStringList MetafileDateienDerZwischenablage()
{
    return {};
}

bool ZwischenablageHatMetafile()
{
    return false;
}

TFraObjGrafik::TFraObjGrafik(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjGrafik"));
}

TFraObjGrafik::~TFraObjGrafik() = default;

void TFraObjGrafik::SetInfos(TFeldGrafik *Feld)
{
    FFeld = Feld;
}

QSize TFraObjGrafik::sizeHint() const
{
    return {400, 150};
}

} // namespace opv
