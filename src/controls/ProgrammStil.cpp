#include "controls/ProgrammStil.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace opv {

namespace {

// An icon that is made by a function when it is first painted or measured; copies share it.
class TSpaeteIconEngine : public QIconEngine
{
public:
    explicit TSpaeteIconEngine(std::function<QIcon()> Make)
        : FIcon(std::make_shared<TIcon>(TIcon {std::move(Make), std::nullopt}))
    {
    }

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        Icon().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
    }
    QSize actualSize(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().actualSize(Size, Mode, State);
    }
    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().pixmap(Size, Mode, State);
    }
    QPixmap
    scaledPixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override
    {
        return Icon().pixmap(Size, Scale, Mode, State);
    }
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().availableSizes(Mode, State);
    }
    // Asked while the button is laid out: the style's overflow pictures are never empty, and
    // asking the picture itself would read it.
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new TSpaeteIconEngine(*this); }

private:
    struct TIcon
    {
        std::function<QIcon()> Make;
        std::optional<QIcon> Made;
    };

    const QIcon &Icon()
    {
        if (!FIcon->Made)
            FIcon->Made = FIcon->Make ? FIcon->Make() : QIcon();
        return *FIcon->Made;
    }

    std::shared_ptr<TIcon> FIcon;
};

} // namespace

TProgrammStil::TProgrammStil() = default;

QIcon TProgrammStil::standardIcon(StandardPixmap Picture,
                                  const QStyleOption *Option,
                                  const QWidget *Widget) const
{
    // With an option the picture may depend on what the option holds for this one call only.
    if (Option
        || (Picture != SP_ToolBarHorizontalExtensionButton
            && Picture != SP_ToolBarVerticalExtensionButton))
        return QProxyStyle::standardIcon(Picture, Option, Widget);
    QPointer<QStyle> basis(baseStyle());
    // A widget gone meanwhile leaves the picture to the application's direction.
    QPointer<QWidget> fuer(const_cast<QWidget *>(Widget));
    return QIcon(new TSpaeteIconEngine([basis, fuer, Picture] {
        return basis ? basis->standardIcon(Picture, nullptr, fuer.data()) : QIcon();
    }));
}

} // namespace opv
