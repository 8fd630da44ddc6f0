/*
 * Builds a docked property panel around a field model and lets tests place calendar fields on a
 * page and reach the panel's groups and frames by name. Setup registers the field kinds and frames
 * first, then docks the panel, creates the groups and shows it. A test places a field with
 * Kalender, passes it to the model's ShowProps and looks up the frame it wants to operate.
 * Teardown takes the parts down before the base fixture.
 */
#pragma once
// What the tests of the docked panel's calendar list share: a docked panel with the calendar
// field's frames handed in, and calendar fields placed on the page.
#include "editing/EditTestSupport.h"

#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "dialogs/fields/KalenderFrames.h"
#include "fields/SeitenFelder.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/OPV_Eigenschaften.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace opv::test {

class KalPanelFixture : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterFeldText();
        RegisterFeldKalender();
        RegisterKalenderFrames();
        FDock = std::make_unique<QWidget>();
        FDock->resize(TFraEigenschaften::StreifenBreite, 2000);
        FPanel = TFraEigenschaften::DockTo(FDock.get());
        FModell = std::make_unique<TOPVFieldProps>();
        // The model is made known before its groups are created in the dock.
        SetFieldProps(FModell.get());
        FModell->CreateGroups(FDock.get());
        FDock->show();
        QApplication::setActiveWindow(FDock.get());
        FPanel->Expand();
    }
    void TearDown() override
    {
        helper.ClearSelBuffer();
        // The model goes before the dock widget in which its groups were created.
        FModell.reset();
        FDock.reset();
        UnregisterKalenderFrames();
        EditFixture::TearDown();
    }

    // Returns a plain pointer for the test's use; the field itself is moved into the document's
    // list and must not be deleted by the caller.
    TFeldKalender *Kalender(TKalenderType Typ)
    {
        auto feld = std::make_unique<TFeldKalender>(Bereich(1, 1), 100, 100, nullptr);
        feld->SetWidth(400);
        feld->SetHeight(300);
        feld->EndChanging();
        feld->FIstNeu = false;
        feld->FKalenderType = Typ;
        // Taken before the move, which leaves feld empty.
        TFeldKalender *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }
    TFieldPropGroup *Gruppe(const char *Name) const
    {
        return FModell->FPropGrp_Kalender.Find(QLatin1String(Name));
    }
    // Gives null both for an unknown group and for a frame of another type, so tests assert the
    // result before using it.
    template<class T> T *Frame(const char *Name) const
    {
        TFieldPropGroup *gruppe = Gruppe(Name);
        return gruppe ? dynamic_cast<T *>(gruppe->Group()->PropFrame()) : nullptr;
    }

    std::unique_ptr<QWidget> FDock;
    TFraEigenschaften *FPanel = nullptr;
    std::unique_ptr<TOPVFieldProps> FModell;
};

} // namespace opv::test
