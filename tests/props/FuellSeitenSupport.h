#pragma once
// The fill editor opened on a pattern, its pages driven by object name as the user drives them.
#include "../shapes/FillTestSupport.h"
#include "props/FuellungDlg.h"

#include "ShapeFrameSupport.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "shapes/Fuellungen.h"
#include "shapes/PatternTypes.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace opv::test {

class FuellSeitenFixture : public ::testing::Test
{
protected:
    FuellSeitenFixture()
    {
        RegisterPatternKinds();
        EnsureShapeThumbnails();
        dialog = DlgFuellung();
    }
    ~FuellSeitenFixture() override
    {
        dialog->hide();
        dialog->Unload();
        FreeDlgFuellung();
    }

    // Opens the editor on Pattern (a copy is kept in the fill) and shows its page.
    void Open(const TPatternBasic &Pattern)
    {
        fill.SetPattern(&Pattern);
        dialog->Load(fill, nullptr);
        dialog->show();
        QApplication::processEvents();
    }
    // The pattern "Übernehmen" would store, of kind T.
    template<class T> const T &Stored()
    {
        dialog->WriteBack(fill);
        const auto *pattern = dynamic_cast<const T *>(fill.Pattern());
        EXPECT_NE(pattern, nullptr);
        static const T empty;
        return pattern ? *pattern : empty;
    }
    template<class T> T *Child(const char *Name)
    {
        auto *child = dialog->findChild<T *>(QLatin1String(Name));
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    // Types Text into the number input and leaves it.
    void Type(const char *Input, const QString &Text)
    {
        auto *input = Child<TCustomInput>(Input);
        if (!input)
            return;
        QLineEdit *edit = input->Edit();
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, Text);
        dialog->BtnHelp->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    double Shown(const char *Input)
    {
        if (auto *f = dialog->findChild<TFloatInput *>(QLatin1String(Input)))
            return f->Value();
        if (auto *i = dialog->findChild<TIntInput *>(QLatin1String(Input)))
            return i->Value();
        ADD_FAILURE() << Input;
        return 0;
    }
    void Click(const char *Box)
    {
        if (auto *box = Child<QCheckBox>(Box))
            box->click();
    }

    TDlgFuellung *dialog = nullptr;
    TFillInfo fill {0xFFFFFFFFu, true, frtNone};
};

} // namespace opv::test
