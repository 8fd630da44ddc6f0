#include "props/PatternFillFrm.h"

#include "props/ExpandBox.h"
#include "props/Frame_PatternFill.h"

#include <QEvent>

namespace opv {

TFrmPatternFill::TFrmPatternFill(QWidget *Parent)
    : QWidget(Parent, Qt::Popup)
{
    FraPatternFill1 = new TFraPatternFill(this);
}

TFrmPatternFill::~TFrmPatternFill() = default;

void TFrmPatternFill::ShowAt(TExpandBox *Control,
                             TPatternFill *PatternFill,
                             TNotifyEvent OnChangeProc,
                             bool,
                             bool,
                             const QString &)
{
    FControl = Control;
    FraPatternFill1->OnChange = std::move(OnChangeProc);
    FraPatternFill1->SetInfos(PatternFill);
    show();
}

bool TFrmPatternFill::Changing() const
{
    return FraPatternFill1->Changing();
}

void TFrmPatternFill::SetChanging(bool Value)
{
    FraPatternFill1->SetChanging(Value);
}

QCheckBox *TFrmPatternFill::CheckBox1() const
{
    return FraPatternFill1->CBExtInfo1;
}

QCheckBox *TFrmPatternFill::CheckBox2() const
{
    return FraPatternFill1->CBExtInfo2;
}

bool TFrmPatternFill::event(QEvent *Event)
{
    return QWidget::event(Event);
}

void TFrmPatternFill::FormDeactivate() {}

namespace {

TFrmPatternFill *&Instance()
{
    static TFrmPatternFill *window = nullptr;
    return window;
}

} // namespace

TFrmPatternFill *FrmPatternFill()
{
    if (!Instance())
        Instance() = new TFrmPatternFill;
    return Instance();
}

void FreeFrmPatternFill()
{
    delete Instance();
    Instance() = nullptr;
}

} // namespace opv
