#include "devnodefixture.h"
#include "testmain.h"

#include "datadir/changedirdialog.h"
#include "datadir/datadirrules.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "node/manageui.h"
#include "app/walletstartup.h"
#include "widgets/guiutil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

bool WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The node's arguments as the system sees them.
QStringList ProcessArguments(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    QStringList args;
    for (const QByteArray& arg : cmdline.read(1 << 16).split('\0'))
        args << QString::fromLocal8Bit(arg);
    return args;
}

// What the test saw while the dialog ran modally.
struct DialogRun
{
    bool found = false;
    QString estimate;      // labelAttention while the copy ran
    bool finished = false; // the Finish button came up
    QString outcome;       // labelAttention once finished
    bool nodeBack = false; // the node answered again before Finish
};

} // namespace

// The whole wallet started as main() starts it, the migration opened from the main window's
// action, against the development node the wallet runs itself.
class TestChangeDirE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void fullMove();
    void failedCopyKeepsOldData();

private:
    void setUp();
    void startWallet();
    DialogRun runMigration(const QString& parent);

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    QString m_disk;
    QString m_previousCwd;
};

void TestChangeDirE2E::initTestCase()
{
    WalletMessageBox::setHandler([](const WalletMessageBox::Request&) { return QMessageBox::Ok; });
    m_previousCwd = QDir::currentPath();
}

void TestChangeDirE2E::cleanup()
{
    m_startup.reset(); // ends the node the wallet started
    GUIUtil::setExistingDirectoryDialog({});
    SetFreeSpaceQuery({});
    QDir::setCurrent(m_previousCwd);
    if (!m_disk.isEmpty())
        QFile::setPermissions(m_disk + QStringLiteral("/korvane-qt/datadir"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_fx.reset();
}

// A node name of this test's own, so that tests running in parallel keep apart.
void TestChangeDirE2E::setUp()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("cd"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QCOMPARE(CStyleConfig::GetInstance()->m_strKorvaneName, m_fx->nodeName());
    // The data-directory setting store lies in the working directory.
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    m_disk = m_fx->tmpDir() + QStringLiteral("/disk");
    QVERIFY(QDir().mkpath(m_disk));

    QVERIFY2(m_fx->writeNodeSettings({{QStringLiteral("SyncSeconds"), 0},
                                      {QStringLiteral("HasSeed"), true},
                                      {QStringLiteral("Passphrase"), QStringLiteral("password1")},
                                      {QStringLiteral("StartHeight"), 250000},
                                      {QStringLiteral("BlockIntervalMs"), 60000}}),
             qPrintable(m_fx->errorString()));
    // The node's chain data, the friends' book and an hourly log beside the wallet.
    const QString data = m_fx->dataDir();
    QVERIFY(WriteFile(data + QStringLiteral("/datadir/blocks/000001.ldb"), QByteArray(70000, 'b')));
    QVERIFY(WriteFile(data + QStringLiteral("/datadir/state/MANIFEST"), "m"));
    QVERIFY(WriteFile(data + QStringLiteral("/FriendsAddrList.xml"), "<friends/>"));
    QVERIFY(WriteFile(data + QStringLiteral("/logs/korvane-qt_2024-03-05_09.txt"), "l"));
}

void TestChangeDirE2E::startWallet()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    m_startup = std::make_unique<WalletStartup>(*app);
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
}

// Triggers the main window's action and drives the modal dialog: picks parent, starts the
// copy and clicks Finish once it comes up (or gives up after 100 s).
DialogRun TestChangeDirE2E::runMigration(const QString& parent)
{
    GUIUtil::setExistingDirectoryDialog([parent](QWidget*, const QString&, const QString&) { return parent; });
    SetFreeSpaceQuery([](const QString&) { return quint64(1) << 40; });

    DialogRun run;
    QTimer::singleShot(0, [this, &run] {
        DevNodeFixture::waitUntil([] { return qobject_cast<ChangeDirDialog*>(QApplication::activeModalWidget()); },
                                  DevNodeFixture::ProgressTimeoutMs);
        auto* dialog = qobject_cast<ChangeDirDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        run.found = true;
        auto* attention = dialog->findChild<QLabel*>(QStringLiteral("labelAttention"));
        auto* finish = dialog->findChild<QPushButton*>(QStringLiteral("pushButton_Finish"));
        dialog->findChild<QPushButton*>(QStringLiteral("ellipsisButton"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_Change"))->click();
        DevNodeFixture::waitUntil(
            [&] { return attention->text().contains(QStringLiteral("minute")) || finish->isVisible(); },
            DevNodeFixture::ProgressTimeoutMs);
        run.estimate = attention->text();
        run.finished = DevNodeFixture::waitUntil([&] { return finish->isVisible(); }, 100000);
        run.outcome = attention->text();
        // Finish once the node answers again, so the resumed pollers' first requests reach it.
        run.nodeBack = DevNodeFixture::waitUntil(
            [this] {
                return m_fx->call(QStringLiteral("Korvane.GetWalletStatus"), QJsonValue(QJsonValue::Undefined), 1, 500)
                    .ok();
            },
            DevNodeFixture::ProgressTimeoutMs);
        if (run.finished)
            finish->click();
        else
            dialog->done(-1);
    });
    QAction* action = m_startup->mainUI()->findChild<QAction*>(QStringLiteral("changeDirAction"));
    if (action)
        action->trigger();

    return run;
}

void TestChangeDirE2E::fullMove()
{
    setUp();
    // The move waits for the wallet's own node to stop, not for processes that look like it.
    QVERIFY2(m_fx->startLookAlikeNodes(), qPrintable(m_fx->errorString()));
    startWallet();
    const qint64 firstPid = m_startup->manageUI()->korvaneProcess()->processId();
    QVERIFY(firstPid > 0);
    const QString old = m_fx->dataDir();

    const DialogRun run = runMigration(m_disk);
    auto* connections = m_startup->mainUI()->statusBarUI()->findChild<QLabel*>(QStringLiteral("labelConnectionsIcon"));
    QVERIFY(connections);
    const QString resetToolTip = connections->toolTip();
    QVERIFY(run.found);
    QCOMPARE(run.estimate, QStringLiteral("Just a moment, please. It takes about 4 minute..."));
    QVERIFY(run.finished);
    QCOMPARE(run.outcome, QStringLiteral("Data migration was successful."));

    // Every file in the new place.
    const QString moved = m_disk + QStringLiteral("/korvane-qt");
    QVERIFY(QFileInfo(moved + QStringLiteral("/wallet/wallet.db")).size() > 0);
    QCOMPARE(ReadFile(moved + QStringLiteral("/datadir/blocks/000001.ldb")), QByteArray(70000, 'b'));
    QCOMPARE(ReadFile(moved + QStringLiteral("/datadir/state/MANIFEST")), QByteArray("m"));
    QCOMPARE(ReadFile(moved + QStringLiteral("/FriendsAddrList.xml")), QByteArray("<friends/>"));
    QCOMPARE(GetRegDataDir(), QString(moved).replace(QLatin1Char('/'), QLatin1Char('\\')));
    // The old node data and logs are gone (the restarted node opens a fresh error log).
    QVERIFY(!QFileInfo::exists(old + QStringLiteral("/datadir")));
    QVERIFY(!QFileInfo::exists(old + QStringLiteral("/logs/korvane-qt_2024-03-05_09.txt")));

    // The node was stopped and is started again by the watchdog; the pollers run again.
    QVERIFY(run.nodeBack);
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->manageUI()->korvaneProcess()->processId() > 0 &&
                                 m_startup->manageUI()->korvaneProcess()->processId() != firstPid,
                             DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(connections->toolTip() != resetToolTip, DevNodeFixture::ProgressTimeoutMs);
}

void TestChangeDirE2E::failedCopyKeepsOldData()
{
    setUp();
    startWallet();
    const QString old = m_fx->dataDir();

    // A read-only node-data folder in the new place; root writes through permissions, so a
    // plain file also stands where the copy needs a folder.
    const QString blocked = m_disk + QStringLiteral("/korvane-qt/datadir");
    QVERIFY(WriteFile(blocked + QStringLiteral("/state"), "in the way"));
    QVERIFY(QFile::setPermissions(blocked, QFile::ReadOwner | QFile::ExeOwner));

    const DialogRun run = runMigration(m_disk);
    QVERIFY(run.found);
    QVERIFY(run.finished);
    QVERIFY2(run.outcome.startsWith(QStringLiteral("Data migration failed")), qPrintable(run.outcome));
    QVERIFY2(run.outcome.contains(old + QStringLiteral("/datadir")), qPrintable(run.outcome));
    QVERIFY2(!run.outcome.contains(old + QStringLiteral("/wallet")), qPrintable(run.outcome));
    QVERIFY(run.nodeBack);

    // The old data stays complete and in use; the new place is not stored.
    QCOMPARE(ReadFile(old + QStringLiteral("/datadir/blocks/000001.ldb")), QByteArray(70000, 'b'));
    QCOMPARE(ReadFile(old + QStringLiteral("/datadir/state/MANIFEST")), QByteArray("m"));
    QCOMPARE(ReadFile(old + QStringLiteral("/FriendsAddrList.xml")), QByteArray("<friends/>"));
    QCOMPARE(ReadFile(old + QStringLiteral("/logs/korvane-qt_2024-03-05_09.txt")), QByteArray("l"));
    QCOMPARE(GetRegDataDir(), QString());

    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
    const QStringList args = ProcessArguments(m_startup->manageUI()->korvaneProcess()->processId());
    QVERIFY2(args.contains(old), qPrintable(args.join(QLatin1Char(' '))));
}

WALLET_TEST_MAIN(TestChangeDirE2E)
#include "tst_changedir_e2e.moc"
