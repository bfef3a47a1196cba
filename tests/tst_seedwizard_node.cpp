#include "requestlog.h"
#include "seedtesthelpers.h"
#include "testmain.h"

#include "connector/pendingrequest.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>

namespace {

const QString kPass = QStringLiteral("password1");
const QString kSave = QStringLiteral("Korvane.SaveSeed");
const QString kUnLock = QStringLiteral("Korvane.UnLock");
const QString kNewAccount = QStringLiteral("Korvane.NewAccount");
const QString kLock = QStringLiteral("Korvane.Lock");

// The id of each of these requests, as its reply carries it.
int idOf(const QString& method)
{
    if (method == kSave)
        return 21;
    if (method == kUnLock)
        return 1;
    if (method == kNewAccount)
        return 4;
    return 0; // Lock
}

// The bound of a wait for the set-up to get on. A wait that fails ends the row at once, rather
// than after QTRY's triple time, so a broken set-up fails the table within ctest's limit.
constexpr int kWaitMs = 30000;
#define WAIT_FOR(condition) QVERIFY2(DevNodeFixture::waitUntil([&] { return bool(condition); }, kWaitMs), #condition)

template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

// The wizard's import page against the development node, whose answers to one method come late:
// the page owns each of its requests until the reply, and a late reply still carries the set-up
// on. The wallet talks to the node directly (a proxy would hold the test up while the node holds
// an answer back); what it sent and got is read from its request log.
class TestSeedWizardNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chineseImport_data();
    void chineseImport();
    void secondStartSendsNothing_data();
    void secondStartSendsNothing();
    void closeWaitsForTheSetUp_data();
    void closeWaitsForTheSetUp();
    void givenUpThenLate_data();
    void givenUpThenLate();
    void lostSaveSeedAsksTheNode_data();
    void lostSaveSeedAsksTheNode();
    void lockYieldsToALaterLockChange_data();
    void lockYieldsToALaterLockChange();

private:
    QString startImport(int lang = 0);
    void press();
    void delay(const QString& method, int ms);
    // Lines of the request log: requests posted with the method, replies with the id.
    QList<int> posts(const QString& method) const;
    QList<int> replies(int id) const;
    int lockState() const;
    void verifySetUpDone(const QString& mnemonic, int saves = 1);

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<MainUI> m_main;
    SeedUi* m_wizard = nullptr;
    InputSeedUi* m_import = nullptr;
    QList<WalletMessageBox::Request> m_boxes;
};

void TestSeedWizardNode::initTestCase()
{
    // Closing the wizard must not end the test's event loops.
    QApplication::setQuitOnLastWindowClosed(false);
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
}

void TestSeedWizardNode::init()
{
    m_boxes.clear();
    m_log = std::make_unique<LogCapture>(LogCapture::WithDebug);
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    CStyleConfig::ResetForTest(m_fx->programDir());
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_fx->url().toString();
    InitErrorCode();
    g_nStatus = Locked;
    g_strPsd.clear();
    QVERIFY2(m_fx->startNode({{QStringLiteral("SyncSeconds"), 0}}), qPrintable(m_fx->errorString()));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    m_main = std::make_unique<MainUI>();
    m_main->hide();
    m_wizard = new SeedUi(nullptr);
    m_wizard->show();
    m_wizard->tabWidget()->setCurrentIndex(1);
    m_import = qobject_cast<InputSeedUi*>(m_wizard->tabWidget()->widget(1));
    QVERIFY(m_import);
}

void TestSeedWizardNode::cleanup()
{
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
    if (m_fx)
        m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{});
    delete g_lpSeedUi;
    m_wizard = nullptr;
    m_import = nullptr;
    m_main.reset();
    if (m_fx)
        m_fx->stopNode();
    m_fx.reset();
    m_log.reset();
    g_strPsd.clear();
}

QString TestSeedWizardNode::startImport(int lang)
{
    const QString mnemonic = m_fx->call(QStringLiteral("Korvane.GenSeed"), QJsonObject{{QStringLiteral("lang"), lang}})
                                 .result.toObject()
                                 .value(QStringLiteral("seed"))
                                 .toString();
    m_import->setLockDelay(100);
    child<QTextEdit>(m_import, "SeedTextEdit")->setPlainText(mnemonic);
    child<QLineEdit>(m_import, "SeedPsdEdit")->setText(kPass);
    child<QLineEdit>(m_import, "SeedSurePsdEdit")->setText(kPass);
    return mnemonic;
}

void TestSeedWizardNode::press()
{
    QTest::mouseClick(child<QPushButton>(m_import, "SeedCreateWalletBtn"), Qt::LeftButton);
}

void TestSeedWizardNode::delay(const QString& method, int ms)
{
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{QStringLiteral("delayMs"), ms}, {QStringLiteral("method"), method}})
                .ok());
}

QList<int> TestSeedWizardNode::posts(const QString& method) const
{
    return PostedLines(*m_log, method);
}

QList<int> TestSeedWizardNode::replies(int id) const
{
    return ReplyLines(*m_log, id);
}

int TestSeedWizardNode::lockState() const
{
    const StatusBarRules::WalletStatus state = StatusBarRules::readWalletStatus(
        m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject().toVariantMap());
    return state.hasLockState ? state.lockState : -1;
}

// The node holds the mnemonic and the import's five accounts, and the wallet is locked again;
// each request of the set-up went once (the SaveSeed `saves` times).
void TestSeedWizardNode::verifySetUpDone(const QString& mnemonic, int saves)
{
    WAIT_FOR(lockState() == int(Locked));
    WAIT_FOR(replies(idOf(kLock)).size() == 1);
    QCOMPARE(m_fx->call(QStringLiteral("Korvane.GetAccounts"))
                 .result.toObject()
                 .value(QStringLiteral("wallets"))
                 .toArray()
                 .size(),
             5);
    m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), kPass},
                                    {QStringLiteral("timeout"), 0},
                                    {QStringLiteral("walletorticket"), false}});
    const QString stored = m_fx->call(QStringLiteral("Korvane.GetSeed"), QJsonObject{{QStringLiteral("passwd"), kPass}})
                               .result.toObject()
                               .value(QStringLiteral("seed"))
                               .toString();
    m_fx->call(kLock);
    QCOMPARE(stored, mnemonic);
    QCOMPARE(posts(kSave).size(), saves);
    QCOMPARE(posts(kUnLock).size(), 1);
    QCOMPARE(posts(kNewAccount).size(), 5);
    QCOMPARE(posts(kLock).size(), 1);
    QVERIFY(m_boxes.isEmpty());
}

void TestSeedWizardNode::chineseImport_data()
{
    QTest::addColumn<QString>("blank"); // between the characters
    QTest::newRow("full-width blanks") << QStringLiteral("\u3000");
    QTest::newRow("no blank") << QString();
}

// The node's own Chinese mnemonic, pasted as a Chinese input method types it.
void TestSeedWizardNode::chineseImport()
{
    QFETCH(QString, blank);
    const QString mnemonic = startImport(1);
    QCOMPARE(mnemonic.split(QLatin1Char(' ')).size(), 15);
    QCOMPARE(mnemonic.size(), 29);
    child<QTextEdit>(m_import, "SeedTextEdit")->setPlainText(QString(mnemonic).replace(QLatin1Char(' '), blank));
    press();
    WAIT_FOR(m_main->isVisible() || child<QPushButton>(m_import, "SeedCreateWalletBtn")->isEnabled());
    QVERIFY2(m_main->isVisible(), qPrintable(child<QLabel>(m_import, "SeedErrorLabel")->text()));
    QVERIFY(!m_wizard->isVisible());
    verifySetUpDone(mnemonic);
}

void TestSeedWizardNode::secondStartSendsNothing_data()
{
    QTest::addColumn<QString>("method"); // whose answer comes late
    QTest::newRow("SaveSeed") << kSave;
    QTest::newRow("UnLock") << kUnLock;
    QTest::newRow("NewAccount") << kNewAccount;
    QTest::newRow("Lock") << kLock;
}

// While a request of the set-up is out, a window says that it waits, and nothing starts it again.
void TestSeedWizardNode::secondStartSendsNothing()
{
    QFETCH(QString, method);
    const QString mnemonic = startImport();
    delay(method, 3000);
    auto* button = child<QPushButton>(m_import, "SeedCreateWalletBtn");
    auto* note = child<QLabel>(m_import, "SeedErrorLabel");
    press();
    WAIT_FOR(!posts(method).isEmpty());
    QVERIFY2(replies(idOf(method)).isEmpty(), "the answer came before the test could look");
    if (method == kLock) {
        // The wizard has handed over to the main window; its Lock goes once.
        QVERIFY(m_main->isVisible());
        QVERIFY(!m_wizard->isVisible());
    } else {
        QVERIFY(m_wizard->isVisible());
        QVERIFY(!m_main->isVisible());
        QVERIFY(note->isVisible());
        QVERIFY(!note->text().isEmpty());
        QVERIFY(!button->isEnabled());
        // Neither this page nor the create tab can store a mnemonic meanwhile.
        QVERIFY(!m_wizard->tabWidget()->isEnabled());
        // Nor does the page itself when asked, with everything filled in again.
        child<QTextEdit>(m_import, "SeedTextEdit")->setPlainText(mnemonic);
        child<QLineEdit>(m_import, "SeedPsdEdit")->setText(kPass);
        child<QLineEdit>(m_import, "SeedSurePsdEdit")->setText(kPass);
        QVERIFY(QMetaObject::invokeMethod(m_import, "on_SeedCreateWalletBtn_clicked"));
    }
    WAIT_FOR(m_main->isVisible());
    QVERIFY(!m_wizard->isVisible());
    verifySetUpDone(mnemonic);
}

void TestSeedWizardNode::closeWaitsForTheSetUp_data()
{
    secondStartSendsNothing_data();
}

// Closing the wizard while the set-up is under way waits for it to finish, a second close too;
// the main window never shows, and the wallet ends locked with its accounts.
void TestSeedWizardNode::closeWaitsForTheSetUp()
{
    QFETCH(QString, method);
    const QString mnemonic = startImport();
    delay(method, 3000);
    press();
    m_wizard->close();
    QVERIFY(m_wizard->isVisible());
    WAIT_FOR(!posts(method).isEmpty());
    QVERIFY2(replies(idOf(method)).isEmpty(), "the answer came before the test could look");
    QVERIFY(m_wizard->isVisible());
    QVERIFY(child<QLabel>(m_import, "SeedErrorLabel")->text().contains(QStringLiteral("节点回复后窗口将关闭")));
    m_wizard->close();
    QVERIFY(m_wizard->isVisible());
    WAIT_FOR(!m_wizard->isVisible());
    // It closes only once the node has locked the wallet again.
    QCOMPARE(replies(idOf(kLock)).size(), 1);
    QCOMPARE(lockState(), int(Locked));
    QVERIFY(!m_main->isVisible());
    verifySetUpDone(mnemonic);
}

void TestSeedWizardNode::givenUpThenLate_data()
{
    secondStartSendsNothing_data();
}

// The wallet gives up waiting for the answer: the wizard says the request may have been carried
// out (after a SaveSeed it asks the node and goes on), and the late answer still counts.
void TestSeedWizardNode::givenUpThenLate()
{
    QFETCH(QString, method);
    const auto restore =
        qScopeGuard([] { BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs); });
    BaseJsonConnector::setRequestTimeLimit(300);
    const QString mnemonic = startImport();
    // The SaveSeed's answer comes well after the wizard went on without it.
    delay(method, method == kSave ? 8000 : 3000);
    auto* note = child<QLabel>(m_import, "SeedErrorLabel");
    press();
    if (method == kSave) {
        // The node says it holds the mnemonic: the set-up goes on without the answer, and the
        // answer, when it comes, changes nothing.
        WAIT_FOR(m_main->isVisible());
        WAIT_FOR(replies(idOf(kSave)).size() == 1);
        QVERIFY(posts(kUnLock).value(0, INT_MAX) < replies(idOf(kSave)).at(0));
    } else if (method != kLock) {
        WAIT_FOR(note->text() == PendingRequest::overdueText());
        QVERIFY(replies(idOf(method)).isEmpty());
        QVERIFY(m_wizard->isVisible());
        QVERIFY(note->isVisible());
        QVERIFY(!m_main->isVisible());
    }
    WAIT_FOR(m_main->isVisible());
    QVERIFY(!m_wizard->isVisible());
    if (method == kLock) {
        // The main window shows the wallet unlocked until the late Lock's answer says otherwise.
        QVERIFY(replies(idOf(kLock)).isEmpty());
        m_main->setEncryptionStatus(Unlocked);
        WAIT_FOR(g_nStatus == int(Locked));
    }
    verifySetUpDone(mnemonic);
}

void TestSeedWizardNode::lostSaveSeedAsksTheNode_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("carriedOut");
    QTest::newRow("refused by the server") << QStringLiteral("http500") << false;
    QTest::newRow("carried out, answer cut") << QStringLiteral("cut") << true;
}

// The SaveSeed's answer is lost on the way: the wizard asks the node, goes on when it holds the
// mnemonic, and offers a retry only when it does not.
void TestSeedWizardNode::lostSaveSeedAsksTheNode()
{
    QFETCH(QString, fault);
    QFETCH(bool, carriedOut);
    const QString mnemonic = startImport();
    QVERIFY(
        m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{{fault, 1}, {QStringLiteral("method"), kSave}}).ok());
    auto* button = child<QPushButton>(m_import, "SeedCreateWalletBtn");
    auto* note = child<QLabel>(m_import, "SeedErrorLabel");
    press();
    if (!carriedOut) {
        WAIT_FOR(button->isEnabled());
        QCOMPARE(note->text(), QStringLiteral("*节点没有应答，请重试!"));
        QVERIFY(m_wizard->isVisible());
        QVERIFY(m_wizard->tabWidget()->isEnabled());
        QVERIFY(posts(kUnLock).isEmpty());
        press();
    }
    WAIT_FOR(m_main->isVisible());
    QVERIFY(!m_wizard->isVisible());
    verifySetUpDone(mnemonic, carriedOut ? 1 : 2);
}

void TestSeedWizardNode::lockYieldsToALaterLockChange_data()
{
    QTest::addColumn<bool>("lockOut"); // the user acts while the wizard's Lock is out
    QTest::newRow("before the lock") << false;
    QTest::newRow("while the lock is out") << true;
}

// The user unlocks for mining after the import; the wizard's lock, or its late answer, does not
// undo that.
void TestSeedWizardNode::lockYieldsToALaterLockChange()
{
    QFETCH(bool, lockOut);
    startImport();
    // Long enough that the user's action comes first.
    m_import->setLockDelay(lockOut ? 100 : 5000);
    if (lockOut)
        delay(kLock, 5000);
    press();
    WAIT_FOR(m_main->isVisible());
    if (lockOut)
        WAIT_FOR(lockState() == int(Locked)); // the node took the wizard's Lock
    QVERIFY2(posts(kLock).isEmpty() == !lockOut, "the wizard's Lock went before the user acted");
    QVERIFY2(replies(idOf(kLock)).isEmpty(), "the Lock's answer came before the user acted");
    // The user locks and unlocks for mining, as the main window and the passphrase dialog do it.
    NoteLockChange();
    m_fx->call(kLock);
    NoteLockChange();
    QVERIFY(m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), kPass},
                                            {QStringLiteral("timeout"), 0},
                                            {QStringLiteral("walletorticket"), true}})
                .ok());
    g_strPsd = kPass;
    m_main->setEncryptionStatus(UnlockedForMining);
    const QString yielded = QStringLiteral("changed since");
    WAIT_FOR(m_log->contains(yielded));
    if (lockOut)
        QCOMPARE(replies(idOf(kLock)).size(), 1);
    else
        QVERIFY(posts(kLock).isEmpty());
    QCOMPARE(lockState(), int(UnlockedForMining));
    QCOMPARE(g_nStatus, int(UnlockedForMining));
    QCOMPARE(g_strPsd, kPass);
}

WALLET_TEST_MAIN(TestSeedWizardNode)
#include "tst_seedwizard_node.moc"
