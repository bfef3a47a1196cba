#pragma once

#include "cliconsolerules.h"

#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QTimer;
class Ui_CliConsole;

// The node console: each command line runs the node's command-line client once, without
// blocking the window, and prints what it wrote. Created once by the main window, shown on demand.
class CliConsole : public QDialog
{
    Q_OBJECT

public:
    // The client gets this long to start and then this long to finish.
    static constexpr int DefaultTimeLimitMs = 30000;

    explicit CliConsole(QWidget* parent);
    ~CliConsole() override;

    // Appends one row of the category's style; text is escaped unless html is true.
    void message(int category, const QString& message, bool html);
    void browseHistory(int offset);
    static bool parseCommandLine(std::vector<std::string>& args, const std::string& strCommand);
    // Runs the client for one command line; parse errors and blank lines run nothing.
    void cmdRequest(const QString& cmd);

    const ConsoleHistory& history() const { return m_history; }
    // True while a client runs; the input line is disabled meanwhile.
    bool isRunning() const { return !m_process.isNull(); }
    void setTimeLimits(int startMs, int finishMs);
    int startLimitMs() const { return m_nStartLimitMs; }
    int finishLimitMs() const { return m_nFinishLimitMs; }

signals:
    // A client has ended and its rows are printed.
    void commandFinished();

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private slots:
    void on_lineEdit_returnPressed();
    void on_SendBtn_clicked();
    void on_ClearBtn_clicked();

private:
    // cmdRequest() with what the echo hid, so that the output hides it too.
    void runCommand(const QString& cmd, QStringList hiddenWords);
    void startClient(const QStringList& arguments);
    void clientStarted();
    void clientFinished();
    void clientFailed(QProcess::ProcessError error);
    void clientTimedOut();
    void endClient();
    void setInputEnabled(bool enabled);
    void scrollToBottom();

    Ui_CliConsole* ui;
    ConsoleHistory m_history;
    QPointer<QProcess> m_process;
    QStringList m_hiddenWords; // what the running command's echo hides
    QTimer* m_timer = nullptr;
    bool m_bTimedOut = false;
    int m_nTimedOutAfterMs = 0; // the limit that ran out
    int m_nStartLimitMs = DefaultTimeLimitMs;
    int m_nFinishLimitMs = DefaultTimeLimitMs;
};
