#pragma once
// Answers every message the program shows while the watcher lives with its first button (or the
// named one) and keeps the texts. For tests that link the controls.
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace opv::test {

class TMeldungsWaechter
{
public:
    TMeldungsWaechter()
    {
        FUhr.setInterval(10);
        QObject::connect(&FUhr, &QTimer::timeout, [this] {
            auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
            if (!fenster || !Antwortet)
                return;
            Texte.append(fenster->ShownText);
            if (Vorher)
                Vorher(fenster->ShownText);
            const QString knopf = Knoepfe.isEmpty() ? QStringLiteral("Btn1") : Knoepfe.takeFirst();
            if (auto *button = fenster->findChild<TImgButton *>(knopf))
                button->click();
        });
        FUhr.start();
    }
    // While false, the messages are left to the test, which answers them itself.
    bool Antwortet = true;
    QStringList Texte;
    QStringList Knoepfe;
    // Runs with each message's text before its button is pressed (a disk put in, say).
    std::function<void(const QString &)> Vorher;

private:
    QTimer FUhr;
};

} // namespace opv::test
