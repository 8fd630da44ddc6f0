#include "props/FarbenMusterDlg.h"

#include "controls/ImgButtons.h"

#include <memory>

namespace opv {

std::function<void(TDlgFarbenMuster *)> TDlgFarbenMuster::OnShowHook;

TColors FarbenLauf(const TColors &Colors, bool Oszilated)
{
    TColors lauf = Colors;
    if (Oszilated && Colors.size() > 2)
        for (qsizetype i = Colors.size() - 2; i >= 1; --i)
            lauf.append(Colors.at(i));
    return lauf;
}

int32_t FarbenZellBreite(int32_t Anzahl, int32_t Breite)
{
    int32_t w = 40;
    while (w > 1 && int64_t(2) * Anzahl * w > Breite)
        --w;
    return w;
}

TDlgFarbenMuster::TDlgFarbenMuster(const TColors &Colors, int32_t, bool, QWidget *Parent)
    : QDialog(Parent)
    , FColors(Colors)
{
    setObjectName(QStringLiteral("DlgFarbenMuster"));
    setWindowTitle(QStringLiteral("Verlaufs-Farbmuster bearbeiten ..."));
}

TDlgFarbenMuster::~TDlgFarbenMuster() = default;

bool TDlgFarbenMuster::Execute(TColors &Colors, int32_t &ColorWidth, bool &Oszilated, QWidget *Parent)
{
    auto dialog = std::make_unique<TDlgFarbenMuster>(Colors, ColorWidth, Oszilated, Parent);
    if (OnShowHook)
        OnShowHook(dialog.get());
    if (dialog->exec() != mrYes)
        return false;
    Colors = dialog->FColors;
    ColorWidth = dialog->ColorWidth();
    Oszilated = dialog->Oszilated();
    return true;
}

void TDlgFarbenMuster::SelectColumn(int32_t Column) { FSelected = Column; }
void TDlgFarbenMuster::MoveColumn(int32_t, int32_t) {}
int32_t TDlgFarbenMuster::ColorWidth() const { return 0; }
bool TDlgFarbenMuster::Oszilated() const { return false; }
void TDlgFarbenMuster::BuildControls() {}
void TDlgFarbenMuster::LoadControls() {}
void TDlgFarbenMuster::UpdateGrid() {}
void TDlgFarbenMuster::UpdateButtons() {}
void TDlgFarbenMuster::BtnHinzufuegenClick() {}
void TDlgFarbenMuster::BtnEinfuegenClick() {}
void TDlgFarbenMuster::BtnEntfernenClick() {}
void TDlgFarbenMuster::FarbeChanged() {}

} // namespace opv
