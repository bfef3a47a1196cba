/*
 * Tests the log message handler and the thread that prunes its folder. outputMessage writes each
 * line to an hourly file under HOME, named from an injectable clock. init gives each test a fresh
 * HOME and a clock fixed one second before 10:00, and cleanup restores the real clock.
 * LogFileToPrune picks the file to delete from a list of names. ClearThread runs prune passes on a
 * set interval between Resume and Stop, and the tests check this through real files and elapsed
 * time.
 */
#include "testmain.h"

#include "datadir/clearthread.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// Returns an empty array if the file cannot be opened, so a missing file fails the later content
// checks.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or truncates the file and reports success only if the single byte was written.
bool Touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

// The hourly log-file handler and the thread that prunes its folder.
class TestLogFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineFormat_data();
    void lineFormat();
    void hourBoundary();
    void warningsLeaveNoTrace();
    void linesFromThreadsNeverInterleave();
    void missingFolderLosesMessageQuietly();

    void pruneChoice_data();
    void pruneChoice();
    void singleFileKeptForever();
    void oldestHourGoesEachInterval();
    void missingFolderCreatesNothing();
    void stopReturnsPromptlyAndResumeRunsAgain();

private:
    QString logsDir() const { return m_home->path() + QStringLiteral("/.korvane-qt/logs"); }
    // Files only, sorted by name, so the hourly names come out in time order.
    QStringList logFiles() const { return QDir(logsDir()).entryList(QDir::Files, QDir::Name); }

    // Shared by the whole test case as the style configuration's program directory, while the home
    // directory is new for each test.
    QTemporaryDir m_programDir;
    std::unique_ptr<QTemporaryDir> m_home;
    // The time the handler sees; tests move it forward to cross an hour.
    QDateTime m_now;
};

void TestLogFiles::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    CStyleConfig::ResetForTest(m_programDir.path());
}

void TestLogFiles::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // Logs go under HOME, so each test writes into its own empty temporary home.
    qputenv("HOME", QFile::encodeName(m_home->path()));
    // One second before ten, so hourBoundary needs to move forward only one second to reach a new
    // hour.
    m_now = QDateTime(QDate(2024, 3, 5), QTime(9, 59, 59));
    SetOutputMessageClock([this] { return m_now; });
}

void TestLogFiles::cleanup()
{
    // An empty function returns the handler to the real clock.
    SetOutputMessageClock({});
    m_home.reset();
}

void TestLogFiles::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typeText");

    QTest::newRow("debug") << int(QtDebugMsg) << "hello"
                           << "Debug:";
    QTest::newRow("info") << int(QtInfoMsg) << "hello"
                          << "Info:";
    QTest::newRow("critical") << int(QtCriticalMsg) << "hello"
                              << "Critical:";
    // Format markers must appear as they stand, so the message is never used as a format string.
    QTest::newRow("format marks stay text") << int(QtDebugMsg) << "50%1 of %2 %n"
                                            << "Debug:";
    // Non-ASCII text must survive the write and the read back as UTF-8.
    QTest::newRow("chinese") << int(QtInfoMsg) << "拷贝文件失败 a b"
                             << "Info:";
}

void TestLogFiles::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, typeText);
    QVERIFY(QDir().mkpath(logsDir()));

    const QMessageLogContext context;
    outputMessage(QtMsgType(type), context, message);
    outputMessage(QtMsgType(type), context, message);

    QCOMPARE(logFiles(), QStringList{QStringLiteral("korvane-qt_2024-03-05_09.txt")});
    // The day name depends on the locale, so it is taken from the same clock value and not written
    // out.
    const QString line = typeText + QStringLiteral(" File:() Line:(0) ") + message +
                         QStringLiteral(" (2024-03-05 09:59:59 ") + m_now.toString(QStringLiteral("ddd")) +
                         QStringLiteral(")\r\n");
    // Appended, never truncated.
    QCOMPARE(QString::fromUtf8(ReadFile(logsDir() + QStringLiteral("/korvane-qt_2024-03-05_09.txt"))), line + line);
}

void TestLogFiles::hourBoundary()
{
    QVERIFY(QDir().mkpath(logsDir()));
    // Installed as the global handler so that qDebug goes through it; the previous handler is put
    // back afterwards.
    const QtMessageHandler previous = qInstallMessageHandler(outputMessage);
    qDebug("last second of nine");
    // At 10:00:00 the next line must open a new file, not append to the 09 file.
    m_now = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0));
    qDebug("first second of ten");
    qInstallMessageHandler(previous);

    QCOMPARE(logFiles(), (QStringList{QStringLiteral("korvane-qt_2024-03-05_09.txt"),
                                      QStringLiteral("korvane-qt_2024-03-05_10.txt")}));
    const QByteArray nine = ReadFile(logsDir() + QStringLiteral("/korvane-qt_2024-03-05_09.txt"));
    const QByteArray ten = ReadFile(logsDir() + QStringLiteral("/korvane-qt_2024-03-05_10.txt"));
    QVERIFY2(nine.contains(" last second of nine (2024-03-05 09:59:59 ") && !nine.contains("ten"), nine.constData());
    QVERIFY2(ten.contains(" first second of ten (2024-03-05 10:00:00 ") && !ten.contains("nine"), ten.constData());
}

void TestLogFiles::warningsLeaveNoTrace()
{
    QVERIFY(QDir().mkpath(logsDir()));
    // Warnings are dropped entirely; not even the hourly file is created.
    outputMessage(QtWarningMsg, QMessageLogContext(), QStringLiteral("a warning"));
    QVERIFY(logFiles().isEmpty());
    outputMessage(QtDebugMsg, QMessageLogContext(), QStringLiteral("a debug line"));
    outputMessage(QtWarningMsg, QMessageLogContext(), QStringLiteral("another warning"));
    const QByteArray written = ReadFile(logsDir() + QLatin1Char('/') + logFiles().value(0));
    QVERIFY(written.contains("a debug line"));
    QVERIFY(!written.contains("warning"));
}

void TestLogFiles::linesFromThreadsNeverInterleave()
{
    QVERIFY(QDir().mkpath(logsDir()));
    const int threads = 6;
    const int perThread = 40;
    // Longer than the text stream's buffer, so one line takes several writes to the file.
    const QString filler(40000, QLatin1Char('x'));
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        // Every thread writes 40 lines, each tagged with its thread and index and closed by "
        // end".
        workers.emplace_back(QThread::create([t, perThread, filler] {
            for (int i = 0; i < perThread; ++i)
                outputMessage(QtInfoMsg, QMessageLogContext(),
                              QStringLiteral("t%1 m%2 ").arg(t).arg(i) + filler + QStringLiteral(" end"));
        }));
    }
    for (auto& worker : workers)
        worker->start();
    for (auto& worker : workers)
        QVERIFY(worker->wait(60000));

    const QString text = QString::fromUtf8(ReadFile(logsDir() + QStringLiteral("/korvane-qt_2024-03-05_09.txt")));
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    // The final CRLF is removed before splitting. A split or merged line would make the count
    // differ from 6 × 40 = 240.
    const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), threads * perThread);
    // The whole line must match, so a fragment from another thread inside the 40000 x's would
    // fail.
    const QRegularExpression shape(QStringLiteral("^Info: File:\\(\\) Line:\\(0\\) t(\\d) m(\\d+) x{40000} end "
                                                  "\\(2024-03-05 09:59:59 [^)]+\\)$"));
    // Next expected index per thread; lines from different threads may mix, but each thread's own
    // lines stay in order.
    QVector<int> next(threads, 0);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = shape.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line.left(120)));
        // Each thread's own lines stay in the order it wrote them.
        const int t = match.captured(1).toInt();
        QCOMPARE(match.captured(2).toInt(), next[t]);
        ++next[t];
    }
}

void TestLogFiles::missingFolderLosesMessageQuietly()
{
    // With no logs folder the message is lost, and neither the folder nor its parent is created.
    outputMessage(QtCriticalMsg, QMessageLogContext(), QStringLiteral("nowhere to go"));
    QVERIFY(!QFileInfo::exists(logsDir()));
    QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/.korvane-qt")));
}

void TestLogFiles::pruneChoice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("pruned");

    // An empty list gives an empty name: nothing to prune.
    QTest::newRow("empty") << QStringList() << QString();
    QTest::newRow("one log kept") << QStringList{"korvane-qt_2024-03-05_09.txt"} << QString();
    // The .log file does not count, so one .txt file is left and it is kept.
    QTest::newRow("one log and the node's")
        << QStringList{"korvane-qt_2024-03-05_09.txt", "korvane_error.log"} << QString();
    // With several counted files the first of them goes; for these sorted names that is the oldest
    // hour.
    QTest::newRow("oldest hour of three") << QStringList{"korvane-qt_2024-03-05_09.txt", "korvane-qt_2024-03-05_10.txt",
                                                         "korvane-qt_2024-03-06_00.txt", "korvane_error.log"}
                                          << "korvane-qt_2024-03-05_09.txt";
    // Any name containing ".txt" counts, so "a.txt.bak" is one of two candidates and goes first.
    QTest::newRow("\".txt\" anywhere counts") << QStringList{"a.txt.bak", "b.txt"} << "a.txt.bak";
    // "A.TXT" does not count, which leaves one candidate and nothing to prune.
    QTest::newRow("case-sensitive") << QStringList{"A.TXT", "b.txt"} << QString();
}

void TestLogFiles::pruneChoice()
{
    QFETCH(QStringList, names);
    QFETCH(QString, pruned);
    QCOMPARE(LogFileToPrune(names), pruned);
}

void TestLogFiles::singleFileKeptForever()
{
    QVERIFY(QDir().mkpath(logsDir()));
    QVERIFY(Touch(logsDir() + QStringLiteral("/korvane-qt_2024-03-05_09.txt")));
    // A 10 ms interval between passes.
    ClearThread thread(nullptr, 10);
    thread.Resume();
    QTest::qWait(200); // some twenty passes
    thread.Stop();
    // A lone hourly file survives every pass.
    QCOMPARE(logFiles(), QStringList{QStringLiteral("korvane-qt_2024-03-05_09.txt")});
}

void TestLogFiles::oldestHourGoesEachInterval()
{
    QVERIFY(QDir().mkpath(logsDir()));
    const QStringList hourly{QStringLiteral("korvane-qt_2024-03-05_09.txt"),
                             QStringLiteral("korvane-qt_2024-03-05_10.txt"),
                             QStringLiteral("korvane-qt_2024-03-06_00.txt")};
    for (const QString& name : hourly + QStringList{QStringLiteral("korvane_error.log")})
        QVERIFY(Touch(logsDir() + QLatin1Char('/') + name));

    // Interval in milliseconds, which the elapsed-time checks rely on.
    const int interval = 600;
    ClearThread thread(nullptr, interval);
    QElapsedTimer clock;
    clock.start();
    thread.Resume();
    QTRY_VERIFY_WITH_TIMEOUT(!logFiles().contains(hourly.at(0)), 2000);
    // The first pass runs on Resume, not after the first interval.
    QVERIFY2(clock.elapsed() < interval, "the first pass runs at once");
    // One file per pass: the second oldest is still there.
    QVERIFY(logFiles().contains(hourly.at(1)));

    QTRY_VERIFY_WITH_TIMEOUT(!logFiles().contains(hourly.at(1)), 5000);
    // 50 ms of slack allows for timer jitter.
    QVERIFY2(clock.elapsed() >= interval - 50, "the second file goes only after one interval");

    // Two and a half more intervals give at least two more passes, yet the last hourly file stays
    // because it is the only .txt file left.
    QTest::qWait(2 * interval + interval / 2);
    thread.Stop();
    QCOMPARE(logFiles(), (QStringList{hourly.at(2), QStringLiteral("korvane_error.log")}));
}

void TestLogFiles::missingFolderCreatesNothing()
{
    ClearThread thread(nullptr, 10);
    thread.Resume();
    QTest::qWait(100);
    // Passes that find no folder do not end the thread.
    QVERIFY(thread.isRunning());
    thread.Stop();
    QVERIFY(!thread.isRunning());
    QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/.korvane-qt")));
}

void TestLogFiles::stopReturnsPromptlyAndResumeRunsAgain()
{
    QVERIFY(QDir().mkpath(logsDir()));
    for (int hour = 0; hour < 4; ++hour)
        QVERIFY(Touch(logsDir() + QStringLiteral("/korvane-qt_2024-03-05_%1.txt").arg(hour, 2, 10, QLatin1Char('0'))));

    ClearThread thread(nullptr); // the real 1000 s between passes
    thread.Resume();
    // The immediate first pass deletes one of the four files, 00.
    QTRY_COMPARE(logFiles().size(), 3);
    QElapsedTimer clock;
    clock.start();
    // Stop must interrupt the 1000 s wait instead of sitting it out.
    thread.Stop();
    QVERIFY2(clock.elapsed() < 2000, "Stop waits for no interval");
    QVERIFY(!thread.isRunning());
    thread.Stop(); // stopping a stopped thread does nothing

    // Resume clears the stop request: a new first pass deletes the next oldest.
    thread.Resume();
    QTRY_COMPARE(logFiles().size(), 2);
    // Hours 00 and 01 are gone, so 02 is now the oldest.
    QCOMPARE(logFiles().first(), QStringLiteral("korvane-qt_2024-03-05_02.txt"));
    thread.Resume(); // already running: nothing
    QTest::qWait(50);
    // A second Resume on a running thread starts no extra pass.
    QCOMPARE(logFiles().size(), 2);

    // Deleted while running: the destructor stops it.
    auto* running = new ClearThread(nullptr);
    running->Resume();
    clock.restart();
    delete running;
    // The destructor returns well within 2 s, so it does not wait out the long interval either.
    QVERIFY(clock.elapsed() < 2000);
    thread.Stop();
}

WALLET_TEST_MAIN(TestLogFiles)
#include "tst_logfiles.moc"
