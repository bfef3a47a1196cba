#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Steps a test runs from the event loop, in order, each once its condition holds, so they go on
// while a window's exec() runs its own loop, where the test's own code waits for it to return.
// When a step's condition does not hold within the time, every modal window is hidden, which ends
// its exec(): a failing test ends promptly, and waitingFor() names the step it stopped at.
class StepScript
{
public:
    explicit StepScript(int stepTimeoutMs) : m_nTimeoutMs(stepTimeoutMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    }

    void then(const QString& name, std::function<bool()> when, std::function<void()> act)
    {
        m_steps.append({name, std::move(when), std::move(act)});
    }
    void start()
    {
        m_clock.start();
        m_timer.start(20);
    }

    bool done() const { return m_steps.isEmpty(); }
    QString waitingFor() const { return m_steps.isEmpty() ? QString() : m_steps.first().name; }

private:
    struct Step
    {
        QString name;
        std::function<bool()> when;
        std::function<void()> act;
    };

    void poll()
    {
        if (m_steps.isEmpty()) {
            m_timer.stop();
            return;
        }
        if (m_steps.first().when()) {
            const Step step = m_steps.takeFirst();
            m_clock.restart();
            step.act();
            return;
        }
        if (m_clock.elapsed() < m_nTimeoutMs)
            return;
        m_timer.stop();
        for (int i = 0; i < 8 && QApplication::activeModalWidget(); ++i)
            QApplication::activeModalWidget()->hide();
    }

    const int m_nTimeoutMs;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QList<Step> m_steps;
};
