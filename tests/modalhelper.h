#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Acts on the next modal window of type T once it is up (for code that runs exec()). Keep the
// returned timer alive until the modal window has been handled.
template <typename T> std::unique_ptr<QTimer> onNextModal(std::function<void(T*)> act)
{
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            act(w);
        }
    });
    t->start(10);
    return timer;
}
