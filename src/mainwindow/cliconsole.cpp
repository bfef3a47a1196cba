#include "cliconsole.h"
#include "ui_cliconsole.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "widgets/guiutil.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QIcon>
#include <QTextDocument>
#include <QTime>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcConsole, "korvane.console", QtInfoMsg)

CliConsole::CliConsole(QWidget* parent) : QDialog(parent), ui(new Ui_CliConsole)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CliConsole::clientTimedOut);

    ui->lineEdit->installEventFilter(this);
    ui->messagesWidget->installEventFilter(this);
    on_ClearBtn_clicked();
}

CliConsole::~CliConsole()
{
    if (m_process) {
        // Nothing of a client still running is printed any more.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
    delete ui;
}

void CliConsole::setTimeLimits(int startMs, int finishMs)
{
    m_nStartLimitMs = startMs;
    m_nFinishLimitMs = finishMs;
}

bool CliConsole::parseCommandLine(std::vector<std::string>& args, const std::string& strCommand)
{
    return ParseCommandLine(args, strCommand);
}

void CliConsole::on_lineEdit_returnPressed()
{
    on_SendBtn_clicked();
}

void CliConsole::on_SendBtn_clicked()
{
    if (isRunning())
        return;
    // Taken with the undo history, so Ctrl+Z brings back no passphrase.
    QString text = TakeFieldText(ui->lineEdit);
    if (text.isEmpty())
        return;

    // Passphrases, mnemonics and private keys are neither echoed nor kept for the arrow keys.
    ConsoleLineMask mask = MaskConsoleLine(text);
    message(ConsoleRequest, mask.echo, false);
    runCommand(text, std::move(mask.hidden));
    if (mask.secret) {
        m_history.moveToEnd();
        WipeString(text);
    } else {
        m_history.add(text);
    }
    scrollToBottom();
}

void CliConsole::cmdRequest(const QString& cmd)
{
    runCommand(cmd, HiddenConsoleWords(cmd));
}

void CliConsole::runCommand(const QString& cmd, QStringList hiddenWords)
{
    std::vector<std::string> words;
    const bool parsed = ParseCommandLine(words, cmd.toUtf8().toStdString());
    if (!parsed || words.empty()) {
        for (QString& word : hiddenWords)
            WipeString(word);
        if (!parsed)
            message(ConsoleError, QStringLiteral("Parse error: unbalanced ' or \""), false);
        return;
    }
    // The client may repeat its arguments (an unknown command, an unexpected word): what the echo
    // hides stays hidden in its output too.
    m_hiddenWords = std::move(hiddenWords);
    startClient(ConsoleClientArguments(cmd));
}

void CliConsole::startClient(const QStringList& arguments)
{
    const QString program = CStyleConfig::GetInstance()->m_strKorvanecliPath;
    qCDebug(lcConsole) << "Running the client with" << arguments.size() << "arguments";

    m_bTimedOut = false;
    m_process = new QProcess(this);
    connect(m_process, &QProcess::started, this, &CliConsole::clientStarted);
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &CliConsole::clientFinished);
    connect(m_process, &QProcess::errorOccurred, this, &CliConsole::clientFailed);
    setInputEnabled(false);
    m_timer->start(m_nStartLimitMs);
    m_process->start(program, arguments, QIODevice::ReadWrite);
}

void CliConsole::clientStarted()
{
    // A client that asks for input reads the end of it rather than waiting for the time limit.
    m_process->closeWriteChannel();
    m_timer->start(m_nFinishLimitMs);
}

void CliConsole::clientFailed(QProcess::ProcessError error)
{
    // A crash or a kill ends in finished() as well; only a client that never ran ends here.
    if (error == QProcess::FailedToStart) {
        qCInfo(lcConsole).noquote() << "The client did not start:" << m_process->errorString();
        endClient();
    }
}

void CliConsole::clientFinished()
{
    endClient();
}

void CliConsole::clientTimedOut()
{
    if (!m_process)
        return;
    // The start and the run each have their own limit; the message names the one that ran out.
    m_bTimedOut = true;
    m_nTimedOutAfterMs = m_timer->interval();
    if (m_process->state() == QProcess::Running)
        m_process->kill(); // finished() follows
    else
        endClient();
}

void CliConsole::endClient()
{
    QProcess* process = m_process;
    if (!process)
        return;
    m_process = nullptr;
    m_timer->stop();
    process->disconnect(this);

    const QString output = ConsoleClientText(process->readAllStandardOutput());
    QString error = ConsoleClientText(process->readAllStandardError());
    const QString known = g_mapErrorCode.value(error);
    if (!known.isEmpty())
        error = known;
    QString reply = output + error;
    if (!m_hiddenWords.isEmpty()) {
        reply = MaskHiddenWords(reply, m_hiddenWords);
        for (QString& word : m_hiddenWords)
            WipeString(word);
        m_hiddenWords.clear();
    }
    if (m_bTimedOut) {
        if (!reply.isEmpty())
            message(ConsoleReply, reply, false);
        message(ConsoleError, tr("客户端 %1 秒内没有结束，已被终止。").arg(m_nTimedOutAfterMs / 1000), false);
    } else {
        message(ConsoleReply, reply, false);
    }
    process->deleteLater();

    setInputEnabled(true);
    ui->lineEdit->setFocus();
    scrollToBottom();
    emit commandFinished();
}

void CliConsole::setInputEnabled(bool enabled)
{
    ui->lineEdit->setEnabled(enabled);
    ui->SendBtn->setEnabled(enabled);
}

void CliConsole::scrollToBottom()
{
    QScrollBar* bar = ui->messagesWidget->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CliConsole::message(int category, const QString& message, bool html)
{
    ui->messagesWidget->append(ConsoleRowHtml(category, message, html, QTime::currentTime().toString()));
}

void CliConsole::on_ClearBtn_clicked()
{
    ui->messagesWidget->clear();
    ui->lineEdit->clear();
    ui->lineEdit->setFocus();

    const struct
    {
        const char* name;
        const char* path;
    } icons[] = {{"cmd-request", ":/icons/tx_input"},
                 {"cmd-reply", ":/icons/tx_output"},
                 {"cmd-error", ":/icons/tx_output"},
                 {"misc", ":/icons/tx_inout"}};
    QTextDocument* document = ui->messagesWidget->document();
    // 24 x 24 each, drawn from as many pixels as the screen gives that: the icon takes the
    // double-size image on a scaled screen and brings it to the screen's factor, which the
    // document draws it at.
    for (const auto& icon : icons) {
        document->addResource(QTextDocument::ImageResource, QUrl(QLatin1String(icon.name)),
                              QIcon(QLatin1String(icon.path)).pixmap(QSize(24, 24)).toImage());
    }
    document->setDefaultStyleSheet(
        ConsoleStyleSheet(CStyleConfig::GetInstance()->GetStyleType(), GUIUtil::fixedPitchFamily()));

    message(ConsoleReply,
            tr("欢迎使用%1RPC控制台。").arg(CStyleConfig::GetInstance()->m_strAppName) + QStringLiteral("<br>") +
                tr("Use up and down arrows to navigate history, and <b>click clear</b> to clear screen.") +
                QStringLiteral("<br>") + tr("Type <b>help</b> for an overview of available commands."),
            true);
}

void CliConsole::browseHistory(int offset)
{
    ui->lineEdit->setText(m_history.browse(offset));
}

bool CliConsole::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const Qt::KeyboardModifiers mod = keyEvent->modifiers();
        if (obj == ui->lineEdit) {
            switch (key) {
            case Qt::Key_Up:
                browseHistory(-1);
                return true;
            case Qt::Key_Down:
                browseHistory(1);
                return true;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The scroll-back pages while the input keeps the focus.
                QCoreApplication::postEvent(ui->messagesWidget, new QKeyEvent(*keyEvent));
                return true;
            default:
                break;
            }
        } else if (obj == ui->messagesWidget) {
            // Typing and pasting in the scroll-back go to the input line.
            if ((mod == Qt::NoModifier && !keyEvent->text().isEmpty() && key != Qt::Key_Tab) ||
                ((mod & Qt::ControlModifier) && key == Qt::Key_V) ||
                ((mod & Qt::ShiftModifier) && key == Qt::Key_Insert)) {
                ui->lineEdit->setFocus();
                QCoreApplication::postEvent(ui->lineEdit, new QKeyEvent(*keyEvent));
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, event);
}
