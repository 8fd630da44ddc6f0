#pragma once
// "Eigenschaften des Bildes:": the adjustments of one picture reference, edited on a copy that
// is written back only when applied.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QPushButton;

namespace opv {

class TBild;
class TBildInfo;
class TFraBild;

class TDlgBildInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBildInfo(QWidget *Parent = nullptr);
    ~TDlgBildInfo() override;

    // The program's one dialog, made on first use and kept.
    static TDlgBildInfo &Instance();
    // Edits BildInfo; when it is none and the user applies, a new reference (owner flag
    // PicOwner) is returned in it. Without a picture the picture dialog opens first. True when
    // applied.
    static bool Execute(int32_t PicOwner, std::unique_ptr<TBildInfo> &BildInfo);

    // The working copy while the dialog runs.
    TBildInfo *Arbeitskopie() const { return FKopie.get(); }

    TFraBild *FraBild = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnHilfe = nullptr;

    // Tests hand in their own picture dialog; the program's otherwise.
    static std::function<bool(TBild &Bild)> BilderDlgHook;

private:
    bool Run(int32_t PicOwner, std::unique_ptr<TBildInfo> &BildInfo);

    std::unique_ptr<TBildInfo> FKopie;
};

} // namespace opv
