#include "props/RahmenZeichenDlg.h"

#include "controls/ImgButtons.h"

#include <memory>

namespace opv {

std::function<void(TDlgRahmenZeichen *)> TDlgRahmenZeichen::OnShowHook;

std::vector<char16_t> FontZeichen(const QString &) { return {}; }

TDlgRahmenZeichen::TDlgRahmenZeichen(const TRSFontChar &Zeichen, QWidget *Parent)
    : QDialog(Parent)
    , FFarbe(Zeichen.rsfColor)
    , FZeichen(Zeichen.rsfChar)
{
    setObjectName(QStringLiteral("DlgRahmenZeichen"));
    setWindowTitle(QStringLiteral("Rahmen-Zeichen festlegen ..."));
}

TDlgRahmenZeichen::~TDlgRahmenZeichen() = default;

bool TDlgRahmenZeichen::Execute(TRSFontChar &Zeichen, QWidget *Parent)
{
    auto dialog = std::make_unique<TDlgRahmenZeichen>(Zeichen, Parent);
    if (OnShowHook)
        OnShowHook(dialog.get());
    if (dialog->exec() != mrYes)
        return false;
    Zeichen = dialog->Result();
    return true;
}

TRSFontChar TDlgRahmenZeichen::Result() const { return {}; }
void TDlgRahmenZeichen::ClickCell(int32_t, int32_t) {}
int32_t TDlgRahmenZeichen::SelectedCell() const { return -1; }
void TDlgRahmenZeichen::BuildControls() {}
void TDlgRahmenZeichen::LoadControls() {}
void TDlgRahmenZeichen::FontChanged() {}
void TDlgRahmenZeichen::BuildGrid() {}

} // namespace opv
