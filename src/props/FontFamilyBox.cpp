#include "props/FontFamilyBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace opv {

TFontFamilyBox::TFontFamilyBox(QWidget *parent)
    : TMyComboBox(parent)
{
    setObjectName(QStringLiteral("CBFontname"));
}

void TFontFamilyBox::Fill(TFontFamilies Filter, const QString &Shown)
{
    (void)Filter;
    FFamilyName = Shown;
}

QString TFontFamilyBox::FamilyName() const
{
    return FFamilyName;
}

void TFontFamilyBox::DrawItem(QPainter &painter,
                              int32_t index,
                              const QRect &rect,
                              TOwnerDrawState state)
{
    TMyComboBox::DrawItem(painter, index, rect, state);
}

void TFontFamilyBox::Change()
{
    TMyComboBox::Change();
}

TFontClassGroup::TFontClassGroup(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GBFontFamilies"));
    CBDontCare = new QCheckBox(this);
    CBRoman = new QCheckBox(this);
    CBSwiss = new QCheckBox(this);
    CBModern = new QCheckBox(this);
    CBScript = new QCheckBox(this);
    CBDecorative = new QCheckBox(this);
    CBSymbol = new QCheckBox(this);
    BtnAllFamilies = new QPushButton(this);
}

void TFontClassGroup::SetFamilies(TFontFamilies Value)
{
    FFamilies = Value;
}

TFontFamilies TFontClassGroup::AllFamilies() const
{
    return FFamilies;
}

void TFontClassGroup::SetDontCareVisible(bool Value)
{
    CBDontCare->setVisible(Value);
}

QCheckBox *TFontClassGroup::Box(TFontFamily Family) const
{
    (void)Family;
    return CBDontCare;
}

void TFontClassGroup::BoxClicked(TFontFamily Family, bool Checked)
{
    (void)Family;
    (void)Checked;
}

void TFontClassGroup::AllClicked() {}

} // namespace opv
