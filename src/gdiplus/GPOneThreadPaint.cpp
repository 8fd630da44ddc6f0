#include "gdiplus/GPOneThreadPaint.h"

#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace opv {

void PaintInOneThread(TGPGraphics &Graphics, const std::function<void()> &Paint)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool || !Graphics.PaintsWithRasterEngine() || pool->contains(QThread::currentThread())) {
        Paint();
        return;
    }
    // The hand-over and the end go through primitives the thread sanitizer sees: Qt's pool hands
    // work over through its own futex-based locks, which it does not, so without the flag's
    // release and acquire everything the caller wrote before would look unordered to it.
    struct THandOver
    {
        std::atomic<bool> Started {false};
        std::mutex Mutex;
        std::condition_variable Done;
        bool Finished = false;
        std::exception_ptr Failure;
    } handOver;
    handOver.Started.store(true, std::memory_order_release);
    pool->start([&handOver, &Paint] {
        std::exception_ptr failure;
        if (handOver.Started.load(std::memory_order_acquire)) {
            try {
                Paint();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        std::lock_guard lock(handOver.Mutex);
        handOver.Failure = failure;
        handOver.Finished = true;
        handOver.Done.notify_one();
    });
    std::unique_lock lock(handOver.Mutex);
    handOver.Done.wait(lock, [&handOver] { return handOver.Finished; });
    if (handOver.Failure)
        std::rethrow_exception(handOver.Failure);
}

} // namespace opv
