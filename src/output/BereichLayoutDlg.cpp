#include "output/BereichLayoutDlg.h"

#include "shapes/Fuellungen.h"

namespace opv {

std::function<int(TDlgBereichLayout &Dialog)> TDlgBereichLayout::ShowModalHook;

TDlgBereichLayout::TDlgBereichLayout(QWidget *Parent) : QDialog(Parent) { }

TDlgBereichLayout::~TDlgBereichLayout() = default;

bool TDlgBereichLayout::Execute(TLayoutBereich *Bereich, bool, const TSetBereichLayout &)
{
    FBereich = Bereich;
    return false;
}

bool TDlgBereichLayout::AlleSeiten() const { return false; }
void TDlgBereichLayout::BaueFormular() { }

namespace {
std::unique_ptr<TDlgBereichLayout> &Instanz()
{
    static std::unique_ptr<TDlgBereichLayout> instanz;
    return instanz;
}
} // namespace

TDlgBereichLayout &DlgBereichLayout()
{
    if (!Instanz())
        Instanz() = std::make_unique<TDlgBereichLayout>();
    return *Instanz();
}

void FreeDlgBereichLayout() { Instanz().reset(); }

} // namespace opv
