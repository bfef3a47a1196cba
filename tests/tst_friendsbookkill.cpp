// The friends' book survives the wallet being killed (SIGKILL) in the middle of writing it: the
// file is always one whole known state, never empty, never cut.
#include "friendsbookstates.h"
#include "testmain.h"

#include "addressbook/friendsaddrlistxml.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

namespace {

const int kKills = 100;
const int kMaxDelayMs = 50;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The state a line of the writer reports ("ready N" read, "wrote N" finished), or -1.
int reportedState(const QByteArray& line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 2 || (words.at(0) != "ready" && words.at(0) != "wrote"))
        return -1;
    bool ok = false;
    const int state = words.at(1).toInt(&ok);
    return ok && state >= 0 && state < 4 ? state : -1;
}

// Reads the writer's lines until one starts with prefix, counting the finished writes and keeping
// the last state reported on the way. The bound is generous: on a busy machine the writer may
// take long to load or to write.
bool waitForLine(QProcess& process, const QByteArray& prefix, int& writes, int& reported)
{
    QDeadlineTimer deadline(30000);
    for (;;) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            if (line.startsWith("wrote"))
                ++writes;
            if (reportedState(line) >= 0)
                reported = reportedState(line);
            if (line.startsWith(prefix))
                return true;
        }
        if (process.state() != QProcess::Running || deadline.hasExpired())
            return false;
        process.waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 1000)));
    }
}

// State 0 as a hand-written file; the wallet's own writes normalise it.
QByteArray handWrittenFirstState()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>\n";
    for (const FriendsAddrData& d : FriendsOfState(0))
        xml += "<Item><lable>" + d.strLabel.toHtmlEscaped().toUtf8() + "</lable><addr>" +
               d.strAddr.toHtmlEscaped().toUtf8() + "</addr></Item>\n";
    return xml + "</FriendsAddrList>\n";
}

} // namespace

class TestFriendsBookKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWhileWritingLeavesAWholeBook();
};

void TestFriendsBookKill::killedWhileWritingLeavesAWholeBook()
{
    // The four states as the wallet writes them, from one pass of the cycle on a scratch book.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString scratchPath = scratch.filePath(QStringLiteral("FriendsAddrList.xml"));
    QVERIFY(writeAll(scratchPath, handWrittenFirstState()));
    QVector<QByteArray> known(4);
    {
        FriendsAddrListXml book(scratchPath);
        QVERIFY(book.AddNewData(kMovingLabel, kMovingAddr));
        known[1] = readAll(scratchPath);
        QVERIFY(book.UpDataXml(kLabelA, kIdleAddr, kLabelB, kIdleAddr));
        known[2] = readAll(scratchPath);
        QVERIFY(book.RemoveData(kMovingLabel, kMovingAddr));
        known[3] = readAll(scratchPath);
        QVERIFY(book.UpDataXml(kLabelB, kIdleAddr, kLabelA, kIdleAddr));
        known[0] = readAll(scratchPath);
    }
    for (int state = 0; state < 4; ++state) {
        QVERIFY(writeAll(scratchPath, known[state]));
        QList<FriendsAddrData> list;
        FriendsAddrListXml(scratchPath).ReadXml(list);
        QVERIFY(SameFriends(list, FriendsOfState(state)));
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("FriendsAddrList.xml"));
    QVERIFY(writeAll(path, known[0]));

    const QString writer = QStringLiteral(KORVANE_BIN_DIR "/friendsbookwriter");
    QVERIFY2(QFile::exists(writer), qPrintable(writer));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    qInfo("random seed %u", seed);

    int writes = 0;
    QVector<int> seen(4);
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess process;
        process.start(writer, {path});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        // Kill while the book is being rewritten, not while the program loads: after the writer
        // has finished a write, however long that takes on a busy machine.
        int reported = -1;
        QVERIFY2(
            waitForLine(process, "ready", writes, reported) && waitForLine(process, "wrote", writes, reported),
            qPrintable(QStringLiteral("run %1: %2").arg(kill).arg(QString::fromUtf8(process.readAllStandardError()))));
        QThread::msleep(random.bounded(kMaxDelayMs + 1));
        QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
        process.kill();
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            if (line.startsWith("wrote"))
                ++writes;
            if (reportedState(line) >= 0)
                reported = reportedState(line);
        }

        const QByteArray bytes = readAll(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(QStringLiteral("run %1: the book is missing or empty").arg(kill)));
        const int state = known.indexOf(bytes);
        QVERIFY2(state >= 0, qPrintable(QStringLiteral("run %1: the book is in no known state (%2 bytes, ends \"%3\")")
                                            .arg(kill)
                                            .arg(bytes.size())
                                            .arg(QString::fromUtf8(bytes.right(40)))));
        QList<FriendsAddrData> list;
        FriendsAddrListXml(path).ReadXml(list);
        QVERIFY2(SameFriends(list, FriendsOfState(state)), qPrintable(QStringLiteral("run %1").arg(kill)));
        // The state the writer last said it finished, or the next one when the kill came after
        // that write had landed but before it was told: never an older one, nor one further on.
        QVERIFY2(state == reported || state == (reported + 1) % 4,
                 qPrintable(QStringLiteral("run %1: the book holds state %2, the writer last finished %3")
                                .arg(kill)
                                .arg(state)
                                .arg(reported)));
        ++seen[state];
    }
    qInfo("%d kills, %d finished writes, final states seen 0:%d 1:%d 2:%d 3:%d", kKills, writes, seen[0], seen[1],
          seen[2], seen[3]);
    // The runs must have changed the book, or nothing was tested.
    QVERIFY(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }) >= 3);

    // A killed QSaveFile may leave its temporary file (named after the book) behind; nothing else
    // may appear, and never more than one per kill.
    const QStringList others = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList stray;
    for (const QString& name : others) {
        if (name != QLatin1String("FriendsAddrList.xml"))
            stray << name;
    }
    qInfo("files left beside the book: %d %s", int(stray.size()), qPrintable(stray.join(QLatin1Char(' '))));
    QVERIFY(stray.size() <= kKills);
    for (const QString& name : qAsConst(stray))
        QVERIFY2(name.startsWith(QLatin1String("FriendsAddrList.xml.")), qPrintable(name));
}

WALLET_TEST_MAIN(TestFriendsBookKill)
#include "tst_friendsbookkill.moc"
