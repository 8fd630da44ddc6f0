#pragma once
// The end of a start-up run: the window's first frame. A widget paints when its window is exposed,
// which may come turns of the event loop after show; a repaint before that paints nothing.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Calls Danach once Fenster has painted a frame, after that paint is done: at once when the window
// is already exposed, else with its first expose.
inline void NachErstemFrame(QWidget &Fenster, std::function<void()> Danach)
{
    class TWaechter : public QObject
    {
    public:
        TWaechter(QWidget &Fenster, std::function<void()> Danach)
            : QObject(&Fenster)
            , FDanach(std::move(Danach))
        {
        }
        bool eventFilter(QObject *Objekt, QEvent *Ereignis) override
        {
            if (Ereignis->type() == QEvent::Paint && !FGemalt) {
                FGemalt = true;
                // Queued, so that the paint under way and the frame's flush come first.
                QTimer::singleShot(0, this, [this] { FDanach(); });
            }
            return QObject::eventFilter(Objekt, Ereignis);
        }

    private:
        std::function<void()> FDanach;
        bool FGemalt = false;
    };
    Fenster.installEventFilter(new TWaechter(Fenster, std::move(Danach)));
    Fenster.repaint();
}
