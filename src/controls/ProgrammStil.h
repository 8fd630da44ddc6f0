#pragma once
#include <QProxyStyle>

namespace opv {

// The program's style: the platform's own, except that the pictures of the overflow buttons of
// menu and tool bars are read when first painted. Qt reads every standard picture from a file,
// and the first such read loads all of Qt's picture readers; a menu bar asks for its overflow
// picture when it is made, so without this the start waits for readers no first frame needs.
class TProgrammStil : public QProxyStyle
{
public:
    TProgrammStil();
    QIcon standardIcon(StandardPixmap Picture,
                       const QStyleOption *Option = nullptr,
                       const QWidget *Widget = nullptr) const override;
};

} // namespace opv
