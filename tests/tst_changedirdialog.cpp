/*
 * Drives the data-directory migration dialog and the first-run intro dialog through their child
 * widgets, found by object name, against a local HTTP fixture that answers every JSON-RPC request
 * with the raw text in m_peerResult. initTestCase writes a settings file pointing the program at
 * that fixture and installs a message-box handler that records each request and answers Ok without
 * showing anything. init gives each test a fresh temporary HOME and working directory, and cleanup
 * clears the directory-picker and free-space hooks so one test's answers never reach the next.
 * Tests install those hooks before the click or construction that reads them.
 */
#include "httpfixture.h"
#include "testmain.h"

#include "datadir/changedirdialog.h"
#include "datadir/datadirrules.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "datadir/introdialog.h"
#include "widgets/guiutil.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace {

// Returns the named descendant, or nullptr after a warning naming it, so a renamed widget shows up
// in the test log.
template <typename T> T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    // QFile::open does not create missing folders, so the parent path is made first; the result is
    // true only when the file opens and every byte is written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// 2^40 bytes, 1 TiB, far above the few GiB any dialog here asks for, so the space check always
// passes.
const quint64 kPlenty = quint64(1) << 40;

} // namespace

// The migration and first-run dialogs against a scripted node, with the directory picker and
// (where a test needs room) the free-space query answered by the test.
class TestChangeDirDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noFreeSpaceDisablesChange();
    void choiceDecidesChange_data();
    void choiceDecidesChange();
    void emptyDirectoryIsRefused();
    void estimateAndMigration_data();
    void estimateAndMigration();
    void cancelBeforeMigrationChangesNothing();
    void nodeThatWillNotStopMovesNothing();

    void introNoFreeSpaceKeepsOpen();
    void introStoresChoice();

private:
    // Follows m_home, so it is a different path in each test because init makes a new HOME.
    QString dataDir() const { return m_home->path() + QStringLiteral("/.korvane-qt"); }
    void pick(const QString& dir);

    // Holds StyleConfig.ini for the whole run; CStyleConfig is reset to read from it.
    QTemporaryDir m_programDir;
    FixtureHttpServer m_server;
    // Spliced unescaped into every reply as the result, so it must stay valid JSON; "null" unless
    // a test sets peer data.
    QByteArray m_peerResult = "null";
    // Recreated in init and destroyed in cleanup, so every test starts with an empty home.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_previousCwd;
    // Every message box the code under test asks for, in order; cleared in init.
    QList<WalletMessageBox::Request> m_boxes;
};

void TestChangeDirDialog::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    QVERIFY(m_server.start());
    // Echoes the request's id so the caller can match the reply; a body with "id":7 gets
    // {"id":7,"result":null,"error":null} while m_peerResult holds its default.
    m_server.setResponder([this](const QByteArray& body) {
        const int id = QJsonDocument::fromJson(body).object().value(QStringLiteral("id")).toInt();
        return FixtureHttpServer::Response{200, "{\"id\":" + QByteArray::number(id) + ",\"result\":" + m_peerResult +
                                                    ",\"error\":null}"};
    });
    {
        // The inner scope destroys QSettings, which writes the file, before ResetForTest reads it.
        QSettings settings(m_programDir.filePath(QStringLiteral("StyleConfig.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Config/NetworkUrl"), m_server.url().toString());
        // A node name nothing runs under.
        settings.setValue(QStringLiteral("Config/KorvaneName"), QStringLiteral("korvanecd-nowhere"));
    }
    // Reloads the configuration from the program directory so the fixture URL and node name are in
    // effect.
    CStyleConfig::ResetForTest(m_programDir.path());
    // Created only once, since initTestCase may find the global already set.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // Every box is recorded and answered Ok, so no test blocks on a modal window.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
}

void TestChangeDirDialog::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // The dialogs find the default data directory under HOME, so pointing it at the temporary
    // folder keeps each test away from real data.
    qputenv("HOME", QFile::encodeName(m_home->path()));
    m_previousCwd = QDir::currentPath();
    // The working directory is moved too, so anything written relative to it lands in the
    // temporary folder.
    QVERIFY(QDir::setCurrent(m_home->path()));
    m_boxes.clear();
    // Drops the request bodies recorded by the previous test so counts start at zero.
    m_server.clear();
}

void TestChangeDirDialog::cleanup()
{
    // An empty function removes the hook, so a later test that does not call pick gets no answer
    // left from this one.
    GUIUtil::setExistingDirectoryDialog({});
    SetFreeSpaceQuery({});
    // The working directory is moved back before m_home is destroyed, so the temporary folder is
    // not the current directory when it is deleted.
    QDir::setCurrent(m_previousCwd);
    m_home.reset();
}

void TestChangeDirDialog::pick(const QString& dir)
{
    // The path is captured by value; an empty path stands for a cancelled picker, as the test at
    // the end of choiceDecidesChange uses it.
    GUIUtil::setExistingDirectoryDialog([dir](QWidget*, const QString&, const QString&) { return dir; });
}

void TestChangeDirDialog::noFreeSpaceDisablesChange()
{
    // 3 GiB of data (a sparse file) plus 100 MiB for each of the two folders.
    QVERIFY(QDir().mkpath(dataDir() + QStringLiteral("/datadir")));
    // resize on a new file makes a 3 GiB sparse file, so the dialog counts a large data directory
    // without that much disk being used.
    QFile big(dataDir() + QStringLiteral("/datadir/blocks.ldb"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(3) << 30));
    big.close();
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/disk")));
    pick(m_home->path() + QStringLiteral("/disk"));

    ChangeDirDialog dialog(nullptr);
    // The dialog shows the current data directory as the path resolved from the temporary HOME.
    QCOMPARE(Child<QLabel>(&dialog, "labelDatadir")->text(), dataDir());
    QCOMPARE(Child<QLabel>(&dialog, "errorMessage")->text(),
             QStringLiteral("即将在该目录下创建一个名为 korvane-qt 的新目录"));
    // The new-directory field is read-only; only the picker fills it.
    QVERIFY(!Child<QLineEdit>(&dialog, "EditNewDataDir")->isEnabled());
    QVERIFY(Child<QProgressBar>(&dialog, "progressBar")->isHidden());
    QVERIFY(Child<QPushButton>(&dialog, "pushButton_Finish")->isHidden());

    // The click runs the picker hook and then the space check; with no free-space query installed
    // the dialog reports 0 GB here.
    QTest::mouseClick(Child<QPushButton>(&dialog, "ellipsisButton"), Qt::LeftButton);
    QLabel* freeSpace = Child<QLabel>(&dialog, "labelFreeSpace");
    QCOMPARE(freeSpace->text(), QStringLiteral("有 0 GB 空闲空间 (需要 3 GB空间)."));
    // Too little room colours the label red and keeps Change disabled.
    QCOMPARE(freeSpace->styleSheet(), QStringLiteral("QLabel { color: #EC5151 }"));
    QVERIFY(!Child<QPushButton>(&dialog, "pushButton_Change")->isEnabled());
    QCOMPARE(Child<QLineEdit>(&dialog, "EditNewDataDir")->text(), m_home->path() + QStringLiteral("/disk"));
}

void TestChangeDirDialog::choiceDecidesChange_data()
{
    // The link makes the picked folder's korvane-qt resolve to the current data directory, so that
    // row checks that the dialog compares resolved paths, not the text of the path.
    QTest::addColumn<bool>("home"); // pick a folder whose "korvane-qt" is a link to the current place
    QTest::addColumn<bool>("changeable");
    QTest::addColumn<QString>("attention");

    QTest::newRow("another place") << false << true << "提示: 需要较长的时候处理文件，操作过程中请不要关闭界面。";
    QTest::newRow("the current place") << true << false << "新目录与原来目录相同，请选择其他目录。";
}

void TestChangeDirDialog::choiceDecidesChange()
{
    QFETCH(bool, home);
    QFETCH(bool, changeable);
    QFETCH(QString, attention);
    // 5 GiB is reported while the dialog is constructed, so any disabling afterwards comes from
    // the later zero answer alone.
    SetFreeSpaceQuery([](const QString&) { return quint64(5) << 30; });
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/disk")));

    ChangeDirDialog dialog(nullptr);
    // First a place without room, then the one of this row: the red mark goes again.
    SetFreeSpaceQuery([](const QString&) { return quint64(0); });
    pick(m_home->path() + QStringLiteral("/disk"));
    QTest::mouseClick(Child<QPushButton>(&dialog, "ellipsisButton"), Qt::LeftButton);
    QVERIFY(!Child<QPushButton>(&dialog, "pushButton_Change")->isEnabled());

    QVERIFY(QDir().mkpath(dataDir()));
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/alias")));
    // QFile::link makes a symbolic link here; the data directory is made first so the link has a
    // target.
    QVERIFY(QFile::link(dataDir(), m_home->path() + QStringLiteral("/alias/korvane-qt")));
    SetFreeSpaceQuery([](const QString&) { return quint64(5) << 30; });
    pick(m_home->path() + (home ? QStringLiteral("/alias") : QStringLiteral("/disk")));
    QTest::mouseClick(Child<QPushButton>(&dialog, "ellipsisButton"), Qt::LeftButton);
    QCOMPARE(Child<QPushButton>(&dialog, "pushButton_Change")->isEnabled(), changeable);
    QCOMPARE(Child<QLabel>(&dialog, "labelAttention")->text(), attention);
    QCOMPARE(Child<QLabel>(&dialog, "labelFreeSpace")->text(), QStringLiteral("有 5 GB 空闲空间."));
    // Only the changeable row must lose the red style; the same-place row is refused for another
    // reason.
    if (changeable)
        QCOMPARE(Child<QLabel>(&dialog, "labelFreeSpace")->styleSheet(), QString());

    // A cancelled picker changes nothing.
    pick(QString());
    // An empty answer from the picker leaves the previous choice and button state as they were.
    QTest::mouseClick(Child<QPushButton>(&dialog, "ellipsisButton"), Qt::LeftButton);
    QCOMPARE(Child<QPushButton>(&dialog, "pushButton_Change")->isEnabled(), changeable);
}

void TestChangeDirDialog::emptyDirectoryIsRefused()
{
    ChangeDirDialog dialog(nullptr);
    dialog.show();
    // Change with no new directory chosen must warn and stop before any work starts.
    QTest::mouseClick(Child<QPushButton>(&dialog, "pushButton_Change"), Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(m_boxes.at(0).title, QStringLiteral("提示"));
    QCOMPARE(m_boxes.at(0).text, QStringLiteral("新数据目录不能为空!"));
    QVERIFY(dialog.isVisible());
    QVERIFY(Child<QProgressBar>(&dialog, "progressBar")->isHidden());
    // Gives any queued request time to reach the fixture, so an empty body list means nothing was
    // sent at all.
    QTest::qWait(50);
    QVERIFY(m_server.bodies().isEmpty());
}

void TestChangeDirDialog::estimateAndMigration_data()
{
    QTest::addColumn<QByteArray>("peers");
    QTest::addColumn<QString>("attention");

    // The estimate is taken from the peer marked self; the other peer's height of 400000 must not
    // be used.
    QTest::newRow("own peer at 250000")
        << QByteArray(
               R"({"peers":[{"self":false,"header":{"height":400000}},{"self":true,"header":{"height":250000}}]})")
        << "正在处理，请稍等，大约需要 4 分钟...";
    // Without a self peer no estimate is made and the label keeps its plain waiting text.
    QTest::newRow("no own peer") << QByteArray(R"({"peers":[{"self":false,"header":{"height":250000}}]})")
                                 << "正在处理，请稍等...";
}

void TestChangeDirDialog::estimateAndMigration()
{
    QFETCH(QByteArray, peers);
    QFETCH(QString, attention);
    // Set before the dialog exists, because it sends its peer-info request as soon as Change is
    // clicked.
    m_peerResult = peers;
    QVERIFY(WriteFile(dataDir() + QStringLiteral("/wallet/wallet.db"), "db"));
    QVERIFY(WriteFile(dataDir() + QStringLiteral("/datadir/a/b"), "chain"));
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/disk")));
    SetFreeSpaceQuery([](const QString&) { return kPlenty; });
    pick(m_home->path() + QStringLiteral("/disk"));

    // The node counts as running until the test lets it go.
    std::atomic<bool> nodeRunning{true};
    // A short timing and a running check the test controls; the node counts as running until
    // nodeRunning is cleared below.
    ChangeDirDialog dialog(nullptr, NodeStopTiming{10}, [&nodeRunning] { return nodeRunning.load(); });
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(&dialog, "ellipsisButton"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&dialog, "pushButton_Change"), Qt::LeftButton);

    // While migrating, every control that could start a second run or leave the dialog is
    // disabled.
    QVERIFY(Child<QProgressBar>(&dialog, "progressBar")->isVisible());
    QVERIFY(!Child<QPushButton>(&dialog, "pushButton_Change")->isEnabled());
    QVERIFY(!Child<QPushButton>(&dialog, "pushButton_Cancel")->isEnabled());
    QVERIFY(!Child<QPushButton>(&dialog, "ellipsisButton")->isEnabled());
    // Waits for exactly one request; it must be the peer-info call, which feeds the time estimate.
    QTRY_COMPARE(m_server.bodies().size(), 1);
    QCOMPARE(QJsonDocument::fromJson(m_server.bodies().at(0)).object().value(QStringLiteral("method")).toString(),
             QStringLiteral("Korvane.GetPeerInfo"));
    // Only the estimate row changes the label, so it can poll; the other row waits long enough for
    // the reply to be handled and then checks that nothing changed.
    if (attention.contains(QStringLiteral("分钟"))) {
        QTRY_COMPARE(Child<QLabel>(&dialog, "labelAttention")->text(), attention);
    } else {
        QTest::qWait(300); // the reply is handled and changes nothing
        QCOMPARE(Child<QLabel>(&dialog, "labelAttention")->text(), attention);
    }

    // Escape while the node is stopped would leave it stopped.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Nothing is copied while the node still counts as running.
    QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/disk/korvane-qt")));

    // Lets the wait for the node end; the copy runs after it.
    nodeRunning = false;
    QTRY_VERIFY(Child<QPushButton>(&dialog, "pushButton_Finish")->isVisible());
    QCOMPARE(Child<QLabel>(&dialog, "labelAttention")->text(), QStringLiteral("数据迁移成功。"));
    QVERIFY(Child<QPushButton>(&dialog, "pushButton_Change")->isHidden());
    QVERIFY(Child<QPushButton>(&dialog, "pushButton_Cancel")->isHidden());
    QVERIFY(Child<QProgressBar>(&dialog, "progressBar")->isHidden());
    // The tree is copied under a new korvane-qt folder in the picked directory, keeping its inner
    // path a/b.
    QVERIFY(QFileInfo::exists(m_home->path() + QStringLiteral("/disk/korvane-qt/datadir/a/b")));
    // The old chain data is gone once the move succeeds.
    QVERIFY(!QFileInfo::exists(dataDir() + QStringLiteral("/datadir")));

    QTest::mouseClick(Child<QPushButton>(&dialog, "pushButton_Finish"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Finishing ends with code 2, which is neither QDialog::Rejected (0) nor QDialog::Accepted
    // (1).
    QCOMPARE(dialog.result(), 2);
}

void TestChangeDirDialog::cancelBeforeMigrationChangesNothing()
{
    QVERIFY(WriteFile(dataDir() + QStringLiteral("/datadir/a"), "chain"));
    ChangeDirDialog dialog(nullptr);
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(&dialog, "pushButton_Cancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Cancel before Change rejects the dialog, leaves the data in place and stores no new data
    // directory.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(QFileInfo::exists(dataDir() + QStringLiteral("/datadir/a")));
    QCOMPARE(GetRegDataDir(), QString());
}

// A node that is still there when the close time is up, and that the wallet cannot end (it did
// not start it): its data is neither copied nor given up, and the dialog says so.
void TestChangeDirDialog::nodeThatWillNotStopMovesNothing()
{
    QVERIFY(WriteFile(dataDir() + QStringLiteral("/wallet/wallet.db"), "db"));
    QVERIFY(WriteFile(dataDir() + QStringLiteral("/datadir/a/b"), "chain"));
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/disk")));
    SetFreeSpaceQuery([](const QString&) { return kPlenty; });
    pick(m_home->path() + QStringLiteral("/disk"));

    // The running check always answers true, so the close time of 200 ms is what ends the wait.
    NodeStopTiming stop;
    stop.retryMs = 10;
    stop.closeMs = 200;
    ChangeDirDialog dialog(nullptr, stop, [] { return true; });
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(&dialog, "ellipsisButton"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&dialog, "pushButton_Change"), Qt::LeftButton);

    // Finish also appears on failure, with the reason in the label.
    QTRY_VERIFY(Child<QPushButton>(&dialog, "pushButton_Finish")->isVisible());
    QCOMPARE(Child<QLabel>(&dialog, "labelAttention")->text(),
             QStringLiteral("数据迁移失败：节点没有停止，原数据保持不变，新目录未保存。"));
    QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/disk/korvane-qt")));
    QVERIFY(QFileInfo::exists(dataDir() + QStringLiteral("/datadir/a/b")));
    QCOMPARE(GetRegDataDir(), QString());
    // The failure is reported only in the label; no message box is raised.
    QVERIFY(m_boxes.isEmpty());
}

void TestChangeDirDialog::introNoFreeSpaceKeepsOpen()
{
    // No free-space query is installed, so the dialog reports 0 GB against the 30 GB it needs.
    IntroDialog dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("欢迎"));
    QCOMPARE(Child<QLabel>(&dialog, "storageLabel")->text(),
             QStringLiteral("由于这是第一次启动此程序，您可以选择 %1 钱包 的数据所存储的位置")
                 .arg(CStyleConfig::GetInstance()->m_strAppName));
    QVERIFY(Child<QRadioButton>(&dialog, "dataDirDefault")->isChecked());
    // The picker and path field stay disabled while the default place is selected.
    QVERIFY(!Child<QPushButton>(&dialog, "ellipsisButton")->isEnabled());
    QVERIFY(!Child<QLineEdit>(&dialog, "dataDirectory")->isEnabled());
    // No wallet database beside the program: nothing to offer for copying.
    QVERIFY(Child<QCheckBox>(&dialog, "checkBoxCopy")->isHidden());
    QCOMPARE(Child<QLabel>(&dialog, "errorMessage")->text(),
             QStringLiteral("即将在该目录下创建一个名为 korvane-qtData 的新目录"));

    QLabel* freeSpace = Child<QLabel>(&dialog, "freeSpace");
    QCOMPARE(freeSpace->text(), QStringLiteral("有 0 GB 空闲空间 (需要 30 GB空间)."));
    QCOMPARE(freeSpace->styleSheet(), QStringLiteral("QLabel { color: #EC5151 }"));

    // OK with too little room keeps the dialog open and stores no directory.
    QTest::mouseClick(Child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(GetRegDataDir(), QString());

    // A custom place changes nothing about the space.
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/disk")));
    pick(m_home->path() + QStringLiteral("/disk"));
    // Choosing the custom place is what enables the picker.
    QTest::mouseClick(Child<QRadioButton>(&dialog, "dataDirCustom"), Qt::LeftButton);
    QVERIFY(Child<QPushButton>(&dialog, "ellipsisButton")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(&dialog, "ellipsisButton"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(&dialog, "dataDirectory")->text(), m_home->path() + QStringLiteral("/disk"));
    // The picked path passes CheckDir, yet accept still keeps the dialog open because the space
    // check fails.
    QVERIFY(dialog.CheckDir());
    dialog.accept();
    QVERIFY(dialog.isVisible());
}

void TestChangeDirDialog::introStoresChoice()
{
    // Exactly the needed amount counts as enough: the label shows 30 GB without the red style.
    SetFreeSpaceQuery([](const QString&) { return kIntroNeededBytes; });
    IntroDialog dialog;
    dialog.show();
    QCOMPARE(Child<QLabel>(&dialog, "freeSpace")->text(), QStringLiteral("有 30 GB 空闲空间."));
    QCOMPARE(Child<QLabel>(&dialog, "freeSpace")->styleSheet(), QString());
    // The default choice leaves the field empty.
    QTest::mouseClick(Child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The default choice stores the default folder name with a leading backslash.
    QCOMPARE(GetRegDataDir(), QStringLiteral("\\korvane-qtData"));
}

WALLET_TEST_MAIN(TestChangeDirDialog)
#include "tst_changedirdialog.moc"
