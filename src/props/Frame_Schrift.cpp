#include "props/Frame_Schrift.h"

namespace opv {

TFraSchrift::TFraSchrift(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraSchrift"));
}

TFraSchrift::~TFraSchrift() = default;

void TFraSchrift::SetInfos(TFontInfo *DefinedFont,
                           TFontInfo *ParentFont,
                           const QString &DlgTitle,
                           const QString &Text,
                           bool UseParentFont)
{
    FDefinedFont = DefinedFont;
    FParentFont = ParentFont;
    FUseParentFont = UseParentFont;
    FText = Text;
    if (!DlgTitle.isEmpty())
        FDlgTitle = DlgTitle;
}

void TFraSchrift::UpdateParentFont(TFontInfo *ParentFont)
{
    FParentFont = ParentFont;
}

void TFraSchrift::UpdateLineStyles(bool Enabled)
{
    (void)Enabled;
}

QSize TFraSchrift::sizeHint() const
{
    return {400, 200};
}

bool IsLightFontColor(uint32_t Color)
{
    (void)Color;
    return false;
}

} // namespace opv
