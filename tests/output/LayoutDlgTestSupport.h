#pragma once
// The calendar layout dialog over a small document: a printer list of our own, a field
// collection, and the dialog's controls found by their object names.
#include "controls/NumInput.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "output/OPV_LayoutKalenderDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace opv::test {

// The printer the document asks about its papers: the sheets of the set.
class TLayoutDlgDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize Blatt) const override { return Blaetter.count(Blatt) > 0; }
    TPrinterOrientation Orientation() const override { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value) override { FOrientation = Value; }
    std::set<TSheetSize> Blaetter {ssDIN_A5, ssDIN_A4, ssDIN_A3};
    TPrinterOrientation FOrientation = poPortrait;
};

template<typename T> T *Kind(QWidget &Dialog, const char *Name)
{
    T *Control = Dialog.findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(Control, nullptr) << Name;
    return Control;
}

// Chooses the entry of the box whose text is given, as the user does.
inline void Waehle(QWidget &Dialog, const char *Box, const QString &Text)
{
    auto *Combo = Kind<QComboBox>(Dialog, Box);
    const int Index = Combo->findText(Text);
    ASSERT_GE(Index, 0) << Box << ": " << Text.toStdString();
    Combo->setCurrentIndex(Index);
}

inline void WaehleDaten(QWidget &Dialog, const char *Box, int Wert)
{
    auto *Combo = Kind<QComboBox>(Dialog, Box);
    const int Index = Combo->findData(Wert);
    ASSERT_GE(Index, 0) << Box << ": " << Wert;
    Combo->setCurrentIndex(Index);
}

// A number entered as by the user: the field takes it and tells its owner.
inline void Gib(QWidget &Dialog, const char *Name, double Wert)
{
    if (auto *Int = Dialog.findChild<TIntInput *>(QString::fromLatin1(Name))) {
        Int->SetValue(int32_t(Wert));
        if (Int->OnChangeValue)
            Int->OnChangeValue(Int);
        return;
    }
    auto *Float = Kind<TFloatInput>(Dialog, Name);
    ASSERT_NE(Float, nullptr);
    Float->SetValue(Wert);
    if (Float->OnChangeValue)
        Float->OnChangeValue(Float);
}

inline QString Text(QWidget &Dialog, const char *Label)
{
    return Kind<QLabel>(Dialog, Label)->text();
}

class LayoutDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDrucker = std::make_shared<TLayoutDlgDrucker>();
        SetAktFelder(&FFelder);
        TDlgLayoutKalender::DruckerListeHook = [] {
            return QStringList {QStringLiteral("Testdrucker B"), QStringLiteral("Testdrucker A")};
        };
        TDlgLayoutKalender::DruckerBietetAnHook = [this](const QString &, TSheetSize Blatt) {
            return FDrucker->BietetAn(Blatt);
        };
    }
    void TearDown() override
    {
        TDlgLayoutKalender::ShowModalHook = {};
        TDlgLayoutKalender::DruckerListeHook = {};
        TDlgLayoutKalender::DruckerBietetAnHook = {};
        FFelder.ClearList();
        SetAktFelder(nullptr);
        FLayout.reset();
        SetLayoutGeaendert(false);
    }

    TLayoutKalender &Layout(TKalenderFormat Format, TKalenderArt Art = kaKlappKalender)
    {
        FLayout = std::make_unique<TLayoutKalender>(nullptr, Format, FDrucker);
        FLayout->Zeitraum().FKalenderArt = Art;
        FLayout->FAvailSheetSizes = false;
        FLayout->FSelDrucker = QStringLiteral("Testdrucker A");
        FLayout->Zeitraum().FAnfangJahr = 2027;
        FLayout->Zeitraum().UpdateKalenderEnde();
        return *FLayout;
    }

    // Shows the dialog; Setze works the controls, then "&Übernehmen" is pressed unless Setze
    // closed the dialog itself. True when the dialog wrote.
    bool Zeige(TLayoutKalender &L,
               bool Neu,
               const std::function<void(TDlgLayoutKalender &)> &Setze,
               bool *ZeitraumGeaendert = nullptr,
               const std::function<void()> &BeforeWrite = {})
    {
        TDlgLayoutKalender::ShowModalHook = [Setze](TDlgLayoutKalender &Dialog) {
            Dialog.setResult(0);
            if (Setze)
                Setze(Dialog);
            if (Dialog.result() == 0 && Dialog.BtnOK->isEnabled())
                Dialog.BtnOK->click();
            return Dialog.result();
        };
        bool Geaendert = false;
        const bool Ergebnis = TDlgLayoutKalender::Execute(nullptr, &L, Neu, Geaendert, BeforeWrite);
        if (ZeitraumGeaendert)
            *ZeitraumGeaendert = Geaendert;
        return Ergebnis;
    }

    std::shared_ptr<TLayoutDlgDrucker> FDrucker;
    TOPVFelder FFelder {nullptr};
    std::unique_ptr<TLayoutKalender> FLayout;
};

} // namespace opv::test
