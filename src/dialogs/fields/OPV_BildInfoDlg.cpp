/*
 * Lets the user adjust one picture reference on a private copy and writes the copy back on OK.
 * Execute hands over to Run on the shared dialog, which makes the copy, binds it to the frame,
 * shows the dialog and unbinds it again. The frame works on the copy through a raw pointer, so the
 * copy must outlive the binding.
 */
#include "dialogs/fields/OPV_BildInfoDlg.h"

#include "controls/HilfeAnzeige.h"
#include "controls/ImgButtons.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"
#include "props/DlgBausteine.h"
#include "props/Frame_Bild.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

constexpr int32_t BildInfoHilfe = 114;

// Serves both the first choice in Run and the frame's own picture button, so a test hook replaces
// the picture dialog in both places.
bool WaehleBild(TBild &Bild)
{
    if (TDlgBildInfo::BilderDlgHook)
        return TDlgBildInfo::BilderDlgHook(Bild);
    return StandardBildDlgExecute(Bild, false);
}

} // namespace

std::function<bool(TBild &Bild)> TDlgBildInfo::BilderDlgHook;

TDlgBildInfo::TDlgBildInfo(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgBildInfo"));
    setWindowTitle(QStringLiteral("Eigenschaften des Bildes:"));
    setModal(true);
    auto *haupt = new QVBoxLayout(this);
    FraBild = new TFraBild(this);
    FraBild->setObjectName(QStringLiteral("FraBild"));
    FraBild->SetBildDlgExecute([](TBild &Bild, bool) { return WaehleBild(Bild); });
    haupt->addWidget(FraBild, 1);
    const TDialogTextButtons buttons = DialogTextButtons(this, haupt, true);
    BtnOK = buttons.OK;
    BtnCancel = buttons.Cancel;
    BtnHilfe = buttons.Hilfe;
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnHilfe, &QPushButton::clicked, this, [] { ZeigeHilfe(BildInfoHilfe); });
}

TDlgBildInfo::~TDlgBildInfo() = default;

TDlgBildInfo &TDlgBildInfo::Instance()
{
    // Kept for the program's run; the application's windows go with the program.
    static TDlgBildInfo *dialog = new TDlgBildInfo();
    return *dialog;
}

bool TDlgBildInfo::Execute(int32_t PicOwner, std::unique_ptr<TBildInfo> &BildInfo)
{
    return Instance().Run(PicOwner, BildInfo);
}

bool TDlgBildInfo::Run(int32_t PicOwner, std::unique_ptr<TBildInfo> &BildInfo)
{
    // Without a picture the user chooses one first; the adjustments follow on the copy.
    if (!BildInfo || !BildInfo->MemBild()) {
        // A reference that exists but holds no picture also starts from a fresh copy; its former
        // settings are replaced if the user applies.
        FKopie = std::make_unique<TBildInfo>(PicOwner != 0);
        WaehleBild(*FKopie);
    } else {
        FKopie = std::make_unique<TBildInfo>(*BildInfo);
    }
    FraBild->SetInfos(FKopie.get(), false);
    int result = 0;
    try {
        result = exec();
        // Takes input still pending in the frame into the copy, so it has to come before the frame
        // is unbound and the copy is written back.
        FraBild->CommitPending();
    } catch (...) {
        FraBild->SetInfos(nullptr, false);
        FKopie.reset();
        throw;
    }
    // The frame lets go of the copy before it is destroyed below; the exception path keeps the
    // same order.
    FraBild->SetInfos(nullptr, false);
    const bool uebernommen = result == mrYes;
    if (uebernommen) {
        // An existing reference is filled in place, so pointers to it stay valid; a new object is
        // made just when the caller had none.
        if (BildInfo)
            BildInfo->Assign(*FKopie);
        else
            BildInfo = std::make_unique<TBildInfo>(*FKopie);
    }
    FKopie.reset();
    return uebernommen;
}

} // namespace opv
