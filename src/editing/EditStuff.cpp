#include "editing/EditStuff.h"

#include "document/FeldGruppe.h"

#include <QTimer>

namespace opv {

namespace {
TEditHelperHooks GHooks;
TEditHelper *GEditHelper = nullptr;
bool GMoveUndoDone = false;
bool GSizeUndoDone = false;
} // namespace

const TEditHelperHooks &EditHelperHooks()
{
    return GHooks;
}
void SetEditHelperHooks(TEditHelperHooks Hooks)
{
    GHooks = std::move(Hooks);
}
bool MoveUndoDone()
{
    return GMoveUndoDone;
}
void SetMoveUndoDone(bool Value)
{
    GMoveUndoDone = Value;
}
bool SizeUndoDone()
{
    return GSizeUndoDone;
}
void SetSizeUndoDone(bool Value)
{
    GSizeUndoDone = Value;
}
TEditHelper *EditHelper()
{
    return GEditHelper;
}
void SetEditHelper(TEditHelper *Helper)
{
    GEditHelper = Helper;
}

TEditHelper::TEditHelper()
    : FTimer(std::make_unique<QTimer>())
{
    FTimer->setInterval(250);
    FTimer->setSingleShot(true);
}

TEditHelper::~TEditHelper() = default;

void TEditHelper::BreiteWieSeite() { }
void TEditHelper::ClearSelBuffer()
{
    FSelBuffer.clear();
}
void TEditHelper::HoeheWieSeite() { }
void TEditHelper::AddSelBuffer(TFeldBasis *, bool) { }
void TEditHelper::DelSelBuffer(TFeldBasis *) { }
void TEditHelper::UpdateStatus() { }
bool TEditHelper::IsInSelBuffer(const TFeldBasis *) const
{
    return false;
}
TFeldBasis *TEditHelper::GetAktFeld() const
{
    return nullptr;
}
THitArea TEditHelper::HitArea(float, float) const
{
    return THitArea(0);
}
QString TEditHelper::AnzahlObjekte() const
{
    return {};
}
QString TEditHelper::SelectedObjekte() const
{
    return {};
}
void TEditHelper::GetSelected(TStrings &) const { }
void TEditHelper::SaveSelection(TLayer *) const { }
void TEditHelper::RestoreSelection(TLayer *) { }
void TEditHelper::UpdateSelBuffer(QListWidget *) { }
void TEditHelper::EditCopy() { }
void TEditHelper::EditCut() { }
void TEditHelper::EditDelete() { }
void TEditHelper::EditPaste(TLayoutBereich *) { }
void TEditHelper::EditDuplicate() { }
bool TEditHelper::EditClone(int32_t, float, bool, int32_t &)
{
    return false;
}
void TEditHelper::ClipboardCopy(const QString &) { }
QByteArray TEditHelper::ClipboardBytes() const
{
    return {};
}
QString TEditHelper::ClipboardFormat(const QString &Format) const
{
    return Format;
}
TFeldGruppe *TEditHelper::CreateGruppe()
{
    return nullptr;
}
void TEditHelper::DeleteNewField() { }
void TEditHelper::AddUndoPaste() { }
void TEditHelper::ChangeEnd() { }
void TEditHelper::EndSizing() { }
void TEditHelper::ClearCopyBuffer()
{
    FCopyBuffer.clear();
}
void TEditHelper::UndoGroupNew() { }
void TEditHelper::UndoGroupChanged() { }
void TEditHelper::UndoGroupDeleted() { }
void TEditHelper::UndoFldGroupGrouped() { }
void TEditHelper::RedoGroupNew() { }
void TEditHelper::RedoGroupChanged() { }
void TEditHelper::RedoGroupDeleted() { }
void TEditHelper::RedoFldGroupRemoved() { }
void TEditHelper::ChangePos(int32_t, int32_t) { }
void TEditHelper::ChangeSize(int32_t, int32_t) { }
void TEditHelper::GruppeHLeft() { }
void TEditHelper::GruppeHCenter() { }
void TEditHelper::GruppeHRight() { }
void TEditHelper::GruppeVTop() { }
void TEditHelper::GruppeVCenter() { }
void TEditHelper::GruppeVBottom() { }
void TEditHelper::GruppeBreite() { }
void TEditHelper::GruppeHoehe() { }
void TEditHelper::GruppeHCentered() { }
void TEditHelper::GruppeVCentered() { }
void TEditHelper::GruppeHSame() { }
void TEditHelper::GruppeVSame() { }
void TEditHelper::PosBereichLeft(bool) { }
void TEditHelper::PosBereichHCenter(bool) { }
void TEditHelper::PosBereichRight(bool) { }
void TEditHelper::PosBereichTop(bool) { }
void TEditHelper::PosBereichVCenter(bool) { }
void TEditHelper::PosBereichBottom(bool) { }
void TEditHelper::PosBereichHAuto() { }
void TEditHelper::PosBereichVAuto() { }
void TEditHelper::PosNachBereich(TLayoutBereich *, const QString &) { }
void TEditHelper::ShowEmptyStatus() const { }
bool TEditHelper::PreviewUpdate() const
{
    return GHooks.PreviewUpdate && GHooks.PreviewUpdate();
}
void TEditHelper::ShowCountStatus() const { }
void TEditHelper::GruppeAusrichten(const QString &,
                                   float (TFeldBasis::*)() const,
                                   void (TFeldBasis::*)(float))
{
}
void TEditHelper::GruppeZentrieren(bool) { }
void TEditHelper::GruppeAbstand(bool) { }
void TEditHelper::PosBereich(const QString &,
                             const QString &,
                             const std::function<void(TFeldBasis *)> &)
{
}
void TEditHelper::WieSeite(bool) { }
void TEditHelper::NachUndoSchritt(bool) { }

} // namespace opv
