#pragma once

#include <QObject>

#include <initializer_list>

class QSocketNotifier;

// Turns SIGINT, SIGTERM and SIGHUP (or the signals given) into a Qt signal in the GUI thread,
// so Ctrl+C in a terminal or the end of a desktop session ends the wallet as its Quit action
// does. The handler only writes the signal number to a socket pair; one watcher per process.
class UnixSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

    bool isValid() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readSignals();

    QSocketNotifier* m_notifier = nullptr;
    QList<int> m_signals;
};
