/*
 * Tests OfflineMiningDialog against one development node started in initTestCase. Generate checks
 * the fields, asks the node for a bind-miner transaction and a raw transfer, then for two
 * signatures, and shows the signed pair with Save enabled. RecordingDialog records every posted
 * request with its context and either forwards it or holds it, so a test can answer held requests
 * in any order and count every reply that reaches the dialog. initTestCase replaces the save-file
 * dialog and message boxes with hooks that record what they were given; init builds a fresh
 * forwarding dialog for each test, and cleanup clears node faults and unlocks the wallet. Several
 * tests check that replies from an earlier run never change the current one.
 */
#include "devnodefixture.h"
#include "readonlydir.h"
#include "seedtesthelpers.h"
#include "testmain.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/offlineminingdialog.h"
#include "widgets/guiutil.h"
#include "widgets/platformstyle.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Used both when the node is started and when the wallet is unlocked, so the two must match.
const QString kPassphrase = QStringLiteral("password1");
// A valid address that is none of the wallet's.
const QString kForeignAddr = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");

// The transaction a development node's hexadecimal text holds.
QJsonObject decodeTx(const QString& hex)
{
    // Hex text becomes bytes and then JSON; text that is not JSON gives an empty object, so later
    // field comparisons fail instead of crashing.
    return QJsonDocument::fromJson(QByteArray::fromHex(hex.toLatin1())).object();
}

// Another valid address that is none of the wallet's.
const QString kOtherForeignAddr = QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t");

// The dialog with every request it posts kept, with the context the request carries. It sends
// them to the node, or holds them for the test to answer in any order.
class RecordingDialog : public OfflineMiningDialog
{
public:
    // id is the request kind (an ID_ constant), params is the first element of the JSON params
    // array, and context is what GetRequestContext returned when the request was posted; answer
    // hands it back unchanged.
    struct Request
    {
        int id;
        QJsonObject params;
        QVariant context;
    };
    // Send forwards each request to the real node; Hold only records it and leaves answering to
    // answer and reply.
    enum Mode
    {
        Send,
        Hold
    };

    explicit RecordingDialog(Mode mode) : OfflineMiningDialog(nullptr, nullptr), m_mode(mode) {}

    // The body is parsed and recorded before the mode is checked, so held and forwarded requests
    // are logged the same way, with the context read at post time.
    void PostJsonData(const QByteArray& data) override
    {
        const QJsonObject body = QJsonDocument::fromJson(data).object();
        // Only the first params element is kept; an empty params array gives an empty object.
        requests.append(
            {body.value("id").toInt(), body.value("params").toArray().at(0).toObject(), GetRequestContext()});
        if (m_mode == Send)
            OfflineMiningDialog::PostJsonData(data);
    }
    // Counted before the base class acts on the reply or drops it, so in Send mode handled equal
    // to requests.size() means no answer is outstanding.
    void requestFinished(const QVariant& result, const QString& error) override
    {
        ++handled; // dropped or not
        OfflineMiningDialog::requestFinished(result, error);
    }

    int lastIndexOf(int id) const
    {
        // Searching backward makes the latest request of that kind win when several runs posted
        // the same kind.
        for (int i = requests.size() - 1; i >= 0; --i)
            if (requests[i].id == id)
                return i;
        return -1;
    }
    // Answers the request at index as the node would.
    void answer(int index, const QVariant& result, const QString& error = QString())
    {
        // No bounds check: index must come from lastIndexOf or be a known position in requests.
        deliverReplyForTest(requests[index].id, result, error, requests[index].context);
    }
    // Answers the latest request of kind id; false when there is none.
    bool reply(int id, const QVariant& result, const QString& error = QString())
    {
        const int index = lastIndexOf(id);
        if (index < 0)
            return false;
        answer(index, result, error);
        return true;
    }
    // Used with a size saved before a click, so it lists only the kinds posted since then, in
    // order.
    QList<int> idsFrom(int index) const
    {
        QList<int> ids;
        for (int i = index; i < requests.size(); ++i)
            ids << requests[i].id;
        return ids;
    }

    // Grows across runs and is never cleared; tests mark a run's start by saving its size.
    QList<Request> requests;
    // Every reply delivered to the dialog, whether it was applied or dropped.
    int handled = 0;

private:
    Mode m_mode;
};

// Generate on a held dialog with valid inputs, the node's two unsigned transactions answered:
// the run waits for its two signatures. False when the chain did not go so.
bool RunToSignatures(RecordingDialog& dialog, const QString& tag)
{
    // The addresses are never checked by a node, because a held dialog sends nothing and the test
    // makes up the answers.
    dialog.findChild<QLineEdit*>("originAddrEdit")->setText(kForeignAddr);
    dialog.findChild<QLineEdit*>("bindAddrEdit")->setText(kOtherForeignAddr);
    dialog.findChild<QLineEdit*>("AmountEdit")->setText("1");
    // Saved before the click so the final check sees only this run's requests, even after earlier
    // runs on the same dialog.
    const int from = dialog.requests.size();
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The bind-miner answer is a map carrying txHex, while the raw transfer answer is a plain
    // string; both forms are what the dialog reads.
    if (!dialog.reply(ID_CreateBindMiner, QVariantMap{{"txHex", "bind-" + tag}}))
        return false;
    if (!dialog.reply(ID_CreateRawTransaction, "trans-" + tag))
        return false;
    // After both unsigned answers, the run must have posted exactly one signature request for each
    // transaction, bind first.
    return dialog.idsFrom(from) ==
           QList<int>{ID_CreateBindMiner, ID_CreateRawTransaction, ID_SignBindMinerTx, ID_SignTransferTx};
}

} // namespace

class TestOfflineMining : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void generateSignsBothAndSavesTheFile_data();
    void generateSignsBothAndSavesTheFile();
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void runSignsWhatGenerateValidated_data();
    void runSignsWhatGenerateValidated();
    void failedSignatureIsShown();
    void secondGenerateAfterAFailedOne();
    void generateClearsTheEarlierRun();
    void repliesOfAnEarlierRunAreDropped();
    void replyHandledAfterTheNextGenerateIsDropped_data();
    void replyHandledAfterTheNextGenerateIsDropped();
    void signaturesInEitherOrder_data();
    void signaturesInEitherOrder();
    void failedSignatureKeepsTheOtherField();
    void earlierSignatureNeverCompletesThePair_data();
    void earlierSignatureNeverCompletesThePair();
    void saveFailureIsToldCancelIsSilent();
    void cancelClosesTheDialog();
    void originComesFromTheOwnAddressPicker();

private:
    void fill(const QString& origin, const QString& bind, const QString& amount);
    void generate();
    bool waitForSave(int timeoutMs = DevNodeFixture::ProgressTimeoutMs);
    QWidget* widget(const char* name) const { return m_dialog->findChild<QWidget*>(name); }
    QString field(const char* name) const { return m_dialog->findChild<QLineEdit*>(name)->text(); }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return m_dialog->findChild<QDialogButtonBox*>("buttonBox")->button(which);
    }
    QString errorText() const { return m_dialog->findChild<QLabel*>("Errorlabel")->text(); }
    bool errorShown() const { return !widget("ErrorVerticalWidget")->isHidden(); }

    // The node lives for the whole test case and is shared by every test.
    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<RecordingDialog> m_dialog;
    // The node wallet's first and second accounts, read in initTestCase; the node holds both keys.
    QString m_origin;
    QString m_bind;
    // Returned by the save-file hook; an empty name acts as a cancelled dialog.
    QString m_saveName;
    // Caption and filter from the last call to the save-file hook.
    QString m_saveCaption;
    QString m_saveFilter;
    // Every message box the dialog asked for, in order; none is shown.
    QList<WalletMessageBox::Request> m_boxes;
    // Saved files go here and are removed with the test object.
    QTemporaryDir m_files;
};

void TestOfflineMining::initTestCase()
{
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    // Two funded accounts, fully unlocked, with no wait for sync, so runs can sign at once.
    QVERIFY2(m_fx->startNode({{"HasSeed", true},
                              {"Passphrase", kPassphrase},
                              {"SyncSeconds", 0},
                              {"Accounts", 2},
                              {"Balance", 100000000000LL},
                              {"Unlock", "full"}}),
             qPrintable(m_fx->errorString()));
    // The dialog takes its node URL and the ticket exec address from this config (see the checks
    // near the transfer fields and the proxy test).
    CStyleConfig::ResetForTest(m_fx->programDir());
    InitErrorCode();
    // The global manager is created only when absent; the signal spies and connections below watch
    // its finished signal.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // QSignalSpy needs QNetworkReply* registered to record finished's argument.
    qRegisterMetaType<QNetworkReply*>();

    // The first account is the origin and the second the bind address in the normal runs.
    const QJsonArray wallets = m_fx->call("Korvane.GetAccounts").result.toObject().value("wallets").toArray();
    QCOMPARE(wallets.size(), 2);
    m_origin = wallets[0].toObject().value("acc").toObject().value("addr").toString();
    m_bind = wallets[1].toObject().value("acc").toObject().value("addr").toString();

    // The hook records caption and filter, reports the filter as selected, and returns m_saveName
    // as the chosen path.
    GUIUtil::setSaveFileDialog(
        [this](QWidget*, const QString& caption, const QString&, const QString& filter, QString* selectedFilter) {
            m_saveCaption = caption;
            m_saveFilter = filter;
            *selectedFilter = filter;
            return m_saveName;
        });
    // Every box is recorded and answered Ok, so tests run without user input.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
}

void TestOfflineMining::init()
{
    // Each test starts from an empty dialog that talks to the real node.
    m_dialog = std::make_unique<RecordingDialog>(RecordingDialog::Send);
    m_dialog->show();
    m_boxes.clear();
    // An unexpected Save click therefore reads as a cancel and writes nothing.
    m_saveName.clear();
}

void TestOfflineMining::cleanup()
{
    m_dialog.reset();
    // Clears delays set by Dev.SetFault so they cannot slow the next test.
    m_fx->call("Dev.SetFault", QJsonObject{});
    // Undoes Korvane.Lock from secondGenerateAfterAFailedOne; the unlock uses the same arguments
    // as the test's own unlock.
    if (m_fx->call("Korvane.GetWalletStatus").result.toObject().value("isWalletLock").toBool())
        m_fx->call("Korvane.UnLock", QJsonObject{{"passwd", kPassphrase}, {"walletorticket", false}, {"timeout", 0}});
}

void TestOfflineMining::fill(const QString& origin, const QString& bind, const QString& amount)
{
    m_dialog->findChild<QLineEdit*>("originAddrEdit")->setText(origin);
    m_dialog->findChild<QLineEdit*>("bindAddrEdit")->setText(bind);
    m_dialog->findChild<QLineEdit*>("AmountEdit")->setText(amount);
}

void TestOfflineMining::generate()
{
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
}

bool TestOfflineMining::waitForSave(int timeoutMs)
{
    // Save becomes visible only once both signatures are in, so this waits for a whole run.
    return DevNodeFixture::waitUntil([this] { return button(QDialogButtonBox::Save)->isVisible(); }, timeoutMs);
}

void TestOfflineMining::generateSignsBothAndSavesTheFile_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("baseUnits");
    // Base units are the amount times 100000000: 1.5 gives 150000000 and 0.0003 gives 30000.
    QTest::newRow("1.5") << "1.5" << 150000000.0;
    QTest::newRow("0.0003") << "0.0003" << 30000.0;
}

void TestOfflineMining::generateSignsBothAndSavesTheFile()
{
    QFETCH(QString, amount);
    QFETCH(double, baseUnits);

    // Before any run, neither the result area nor Save is shown.
    QVERIFY(widget("ResultVerticalWidget")->isHidden());
    QVERIFY(button(QDialogButtonBox::Save)->isHidden());
    fill(m_origin, m_bind, amount);
    generate();
    QVERIFY(waitForSave());
    QVERIFY(m_dialog->isVisible()); // Generate leaves the dialog open
    QVERIFY(!errorShown());
    QVERIFY(!widget("ResultVerticalWidget")->isHidden());

    const QString bindTx = field("txhexBindEdit");
    const QString transTx = field("txhexTransEdit");
    const QJsonObject bind = decodeTx(bindTx);
    QCOMPARE(bind.value("action").toString(), QStringLiteral("tbind"));
    QCOMPARE(bind.value("bindAddr").toString(), m_bind);
    QCOMPARE(bind.value("originAddr").toString(), m_origin);
    // The bind transaction has a fixed one-hour expiry, and both transactions are signed by the
    // origin.
    QCOMPARE(bind.value("expire").toString(), QStringLiteral("1h"));
    QCOMPARE(bind.value("signature").toObject().value("addr").toString(), m_origin);
    const QJsonObject trans = decodeTx(transTx);
    QCOMPARE(trans.value("amount").toDouble(), baseUnits);
    // The transfer goes to the ticket exec address from the style config.
    QCOMPARE(trans.value("to").toString(), CStyleConfig::GetInstance()->m_strTicketExecAddr);
    QCOMPARE(trans.value("execName").toString(), QStringLiteral("ticket"));
    QCOMPARE(trans.value("note").toString(), QStringLiteral("coins->ticket"));
    QCOMPARE(trans.value("signature").toObject().value("addr").toString(), m_origin);

    // Each copy button puts exactly its field's text on the clipboard.
    QTest::mouseClick(m_dialog->findChild<QPushButton*>("BindCopyButton"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), bindTx);
    QTest::mouseClick(m_dialog->findChild<QPushButton*>("TransCopyButton"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), transTx);

    // Saved over a longer file, under a name that gets the filter's suffix.
    const QString path = m_files.filePath("authorisation.txt");
    // The old file is longer than the output, so matching the full contents afterward proves it
    // was truncated and not partly overwritten.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(20000, 'x'));
    old.close();
    // The name has no suffix; the file must appear as authorisation.txt, with the suffix taken
    // from the filter.
    m_saveName = m_files.filePath("authorisation");
    QTest::mouseClick(button(QDialogButtonBox::Save), Qt::LeftButton);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_saveCaption, QStringLiteral("保存授权交易和转账交易信息"));
    QCOMPARE(m_saveFilter, QStringLiteral("Config Files (*.txt)"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Bind text, CRLF, transfer text, with no trailing line break.
    QCOMPARE(saved.readAll(), bindTx.toLatin1() + "\r\n" + transTx.toLatin1());
    // A successful save shows no message box.
    QVERIFY(m_boxes.isEmpty());
}

void TestOfflineMining::refusalsSendNothing_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("bind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("named"); // the address the message names, empty for "empty fields"

    // Differs from kForeignAddr only in its last character, and the expected message names it as
    // invalid.
    const QString badBind = "1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoV";
    // "o" and "b" are not valid addresses, yet the empty-field message is expected, so the empty
    // check comes before address checks.
    QTest::newRow("empty amount") << "o"
                                  << "b"
                                  << ""
                                  << "";
    QTest::newRow("empty origin") << ""
                                  << "b"
                                  << "1"
                                  << "";
    // With both addresses invalid, the message names the bind address, so bind is checked first.
    QTest::newRow("both invalid: bind first") << "xyz" << badBind << "1" << badBind;
    QTest::newRow("origin invalid") << "xyz" << kForeignAddr << "1"
                                    << "xyz";
}

void TestOfflineMining::refusalsSendNothing()
{
    QFETCH(QString, origin);
    QFETCH(QString, bind);
    QFETCH(QString, amount);
    QFETCH(QString, named);

    // Counts replies finishing on the global manager; a refused Generate must post nothing.
    QSignalSpy requests(g_lpaccessManager, &QNetworkAccessManager::finished);
    fill(origin, bind, amount);
    generate();
    QVERIFY(errorShown());
    if (named.isEmpty())
        QCOMPARE(errorText(), QStringLiteral("输入项不能为空!"));
    else
        QCOMPARE(errorText(), QStringLiteral("输入的地址\"%1\"不是有效的korvane-qt地址。").arg(named));
    // Gives any stray request time to finish before the count is checked.
    QTest::qWait(300);
    QCOMPARE(requests.count(), 0);
}

void TestOfflineMining::runSignsWhatGenerateValidated_data()
{
    // What the fields hold once the node has answered the first request.
    QTest::addColumn<QString>("origin"); // "bind": the own address the run binds
    QTest::addColumn<QString>("bind");
    QTest::addColumn<QString>("amount");
    QTest::newRow("cleared") << ""
                             << ""
                             << "";
    // The node holds the key of the new origin too, so it would sign with it.
    QTest::newRow("changed") << "bind" << kForeignAddr << "7";
}

void TestOfflineMining::runSignsWhatGenerateValidated()
{
    QFETCH(QString, origin);
    QFETCH(QString, bind);
    QFETCH(QString, amount);
    if (origin == QLatin1String("bind"))
        origin = m_bind;

    fill(m_origin, m_bind, "1.5");
    // Fires on the first finished reply only, since it disconnects itself, and changes every field
    // while the run is still going.
    QMetaObject::Connection firstReply;
    firstReply = connect(g_lpaccessManager, &QNetworkAccessManager::finished, m_dialog.get(), [&] {
        disconnect(firstReply);
        fill(origin, bind, amount);
    });
    generate();
    QVERIFY(waitForSave());
    // The field shows the edit, yet the requests below still carry the origin, bind and amount
    // from the moment of Generate.
    QCOMPARE(field("AmountEdit"), amount); // the change went in while the run went on

    // What the node was asked for.
    const QList<RecordingDialog::Request>& sent = m_dialog->requests;
    QCOMPARE(m_dialog->idsFrom(0),
             (QList<int>{ID_CreateBindMiner, ID_CreateRawTransaction, ID_SignBindMinerTx, ID_SignTransferTx}));
    QCOMPARE(sent[0].params.value("bindAddr").toString(), m_bind);
    QCOMPARE(sent[0].params.value("originAddr").toString(), m_origin);
    // 1.5 in base units: 1.5 × 100000000 = 150000000.
    QCOMPARE(sent[1].params.value("amount").toDouble(), 150000000.0);
    QCOMPARE(sent[2].params.value("addr").toString(), m_origin);
    QCOMPARE(sent[3].params.value("addr").toString(), m_origin);

    // And what is saved.
    m_saveName = m_files.filePath("validated.txt");
    QTest::mouseClick(button(QDialogButtonBox::Save), Qt::LeftButton);
    QFile saved(m_saveName);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves '\r' at the end of the first line, which is trimmed; the second
    // line has none.
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QCOMPARE(lines.size(), 2);
    const QJsonObject bindTx = decodeTx(QString::fromLatin1(lines[0].trimmed()));
    const QJsonObject transTx = decodeTx(QString::fromLatin1(lines[1]));
    QCOMPARE(bindTx.value("bindAddr").toString(), m_bind);
    QCOMPARE(bindTx.value("originAddr").toString(), m_origin);
    QCOMPARE(bindTx.value("signature").toObject().value("addr").toString(), m_origin);
    QCOMPARE(transTx.value("amount").toDouble(), 150000000.0);
    QCOMPARE(transTx.value("signature").toObject().value("addr").toString(), m_origin);
}

void TestOfflineMining::failedSignatureIsShown()
{
    // The node builds both transactions for any valid addresses, but signs only with its own keys.
    fill(kForeignAddr, m_bind, "2");
    generate();
    // Read from the error-code map, and checked to be non-empty so the label comparison means
    // something.
    const QString text = g_mapErrorCode.value("ErrAccountNotExist");
    QVERIFY(!text.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), text, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(errorShown());
    // The other signature's answer too.
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->handled, m_dialog->requests.size(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(button(QDialogButtonBox::Save)->isHidden());
    QVERIFY(widget("ResultVerticalWidget")->isHidden());
}

void TestOfflineMining::secondGenerateAfterAFailedOne()
{
    // A locked wallet makes the signature step fail with ErrWalletIsLocked.
    QVERIFY(m_fx->call("Korvane.Lock").ok());
    fill(m_origin, m_bind, "3");
    generate();
    QTRY_COMPARE_WITH_TIMEOUT(errorText(), g_mapErrorCode.value("ErrWalletIsLocked"),
                              DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(button(QDialogButtonBox::Save)->isHidden());

    QVERIFY(
        m_fx->call("Korvane.UnLock", QJsonObject{{"passwd", kPassphrase}, {"walletorticket", false}, {"timeout", 0}})
            .ok());
    // The fields are not refilled, so the second run reuses them: 3 gives 300000000 base units.
    generate();
    QVERIFY(waitForSave());
    QVERIFY(!errorShown());
    QCOMPARE(decodeTx(field("txhexTransEdit")).value("amount").toDouble(), 300000000.0);
}

void TestOfflineMining::generateClearsTheEarlierRun()
{
    fill(m_origin, m_bind, "1");
    generate();
    QVERIFY(waitForSave());

    // Node replies are delayed by 300 ms so the second run is still in progress when it is
    // checked.
    QVERIFY(m_fx->call("Dev.SetFault", QJsonObject{{"delayMs", 300}}).ok());
    m_dialog->findChild<QLineEdit*>("AmountEdit")->setText("4");
    generate();
    // Nothing of the first run can be saved while the second one runs.
    QVERIFY(button(QDialogButtonBox::Save)->isHidden());
    QVERIFY(field("txhexBindEdit").isEmpty());
    QVERIFY(field("txhexTransEdit").isEmpty());
    QVERIFY(waitForSave());
    // 4 gives 400000000 base units, so the shown pair is the second run's.
    QCOMPARE(decodeTx(field("txhexTransEdit")).value("amount").toDouble(), 400000000.0);
}

void TestOfflineMining::repliesOfAnEarlierRunAreDropped()
{
    // The first run's bind-miner answer is held back until the second run is done.
    NodeProxy proxy(*m_fx);
    QVERIFY(proxy.start());
    proxy.server().setHoldOnly([](const QByteArray& body) {
        const QJsonObject request = QJsonDocument::fromJson(body).object();
        return request.value("method") == QLatin1String("ticket.CreateBindMiner") &&
               request.value("params").toArray().at(0).toObject().value("bindAddr") == kForeignAddr;
    });
    proxy.server().setHolding(true);
    const QString nodeUrl = CStyleConfig::GetInstance()->m_strNetworkUrl;
    // The dialog is pointed at the proxy; the scope guard restores the node URL even when a check
    // returns early.
    CStyleConfig::GetInstance()->m_strNetworkUrl = proxy.url().toString();
    const auto restore = qScopeGuard([nodeUrl] { CStyleConfig::GetInstance()->m_strNetworkUrl = nodeUrl; });

    fill(m_origin, kForeignAddr, "1");
    generate();
    // The second Generate must come only after the first run's request is held.
    QTRY_COMPARE_WITH_TIMEOUT(proxy.server().heldCount(), 1, DevNodeFixture::ProgressTimeoutMs);
    m_dialog->findChild<QLineEdit*>("bindAddrEdit")->setText(m_bind);
    generate();
    QVERIFY(waitForSave());
    // The second run finishes with just the held reply still unhandled.
    QCOMPARE(m_dialog->handled, m_dialog->requests.size() - 1);
    // The held reply arrives late; after it is handled, the bind field still shows the second
    // run's address and no error, so it was dropped.
    proxy.server().release({0});
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->handled, m_dialog->requests.size(), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(decodeTx(field("txhexBindEdit")).value("bindAddr").toString(), m_bind);
    QVERIFY(!errorShown());
}

void TestOfflineMining::replyHandledAfterTheNextGenerateIsDropped_data()
{
    // Passed to BaseJsonConnector::setParseAsideBytes and restored to 256 × 1024 afterward; the
    // row names treat 0 as parsing replies aside and 256 KiB as parsing these replies at once.
    QTest::addColumn<int>("parseAsideBytes");
    // The second Generate comes right after the first (before any reply), or as the first reply
    // comes in.
    QTest::addColumn<bool>("onFirstReply");
    QTest::newRow("late reply, parsed at once") << 256 * 1024 << false;
    QTest::newRow("late reply, parsed aside") << 0 << false;
    QTest::newRow("reply parsed aside past the next Generate") << 0 << true;
}

void TestOfflineMining::replyHandledAfterTheNextGenerateIsDropped()
{
    QFETCH(int, parseAsideBytes);
    QFETCH(bool, onFirstReply);
    BaseJsonConnector::setParseAsideBytes(parseAsideBytes);
    const auto restore = qScopeGuard([] { BaseJsonConnector::setParseAsideBytes(256 * 1024); });

    // The first run names another bind address; any of its replies taken for the second run's
    // goes on with a request of its own.
    fill(m_origin, kForeignAddr, "1");
    // Set to the request count just before the second click; -1 until then, and greater than 0
    // only after the first run has posted.
    int secondRunFrom = -1;
    const auto secondRun = [&] {
        m_dialog->findChild<QLineEdit*>("bindAddrEdit")->setText(m_bind);
        secondRunFrom = m_dialog->requests.size();
        generate();
    };
    QMetaObject::Connection firstReply;
    if (onFirstReply) {
        // Queued as the reply comes in, the click is handled before a parse aside of that reply
        // can be, so the reply, which arrived in the first run, is handled in the second.
        firstReply = connect(g_lpaccessManager, &QNetworkAccessManager::finished, m_dialog.get(), [&] {
            disconnect(firstReply);
            // Queued so the second click runs after this slot returns, not inside the reply's
            // signal.
            QMetaObject::invokeMethod(m_dialog.get(), secondRun, Qt::QueuedConnection);
        });
    }
    generate();
    if (!onFirstReply)
        secondRun();
    // Every request answered and every answer handled: nothing is left to come.
    QVERIFY(DevNodeFixture::waitUntil(
        [this] {
            // Both conditions: the pair is shown, and no reply is still to come that could change
            // it.
            return button(QDialogButtonBox::Save)->isVisible() && m_dialog->handled == m_dialog->requests.size();
        },
        DevNodeFixture::ProgressTimeoutMs));
    QVERIFY(secondRunFrom > 0);
    // The second run posted exactly its own four requests; a first-run reply taken as current
    // would have added a request.
    QCOMPARE(m_dialog->idsFrom(secondRunFrom),
             (QList<int>{ID_CreateBindMiner, ID_CreateRawTransaction, ID_SignBindMinerTx, ID_SignTransferTx}));
    QCOMPARE(decodeTx(field("txhexBindEdit")).value("bindAddr").toString(), m_bind);
    QVERIFY(!errorShown());
}

void TestOfflineMining::signaturesInEitherOrder_data()
{
    QTest::addColumn<bool>("bindFirst");
    QTest::newRow("bind first") << true;
    QTest::newRow("transfer first") << false;
}

void TestOfflineMining::signaturesInEitherOrder()
{
    QFETCH(bool, bindFirst);
    // A local held dialog, not m_dialog; no request reaches the node.
    RecordingDialog dialog(RecordingDialog::Hold);
    auto* save = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save);
    auto* result = dialog.findChild<QWidget*>("ResultVerticalWidget");
    dialog.show();
    QVERIFY(RunToSignatures(dialog, "1"));

    // One signature alone fills the result area but leaves Save hidden until its partner arrives.
    dialog.reply(bindFirst ? ID_SignBindMinerTx : ID_SignTransferTx, bindFirst ? "b1" : "t1");
    QVERIFY(!result->isHidden());
    QVERIFY(save->isHidden());
    dialog.reply(bindFirst ? ID_SignTransferTx : ID_SignBindMinerTx, bindFirst ? "t1" : "b1");
    QVERIFY(!save->isHidden());
    QCOMPARE(dialog.findChild<QLineEdit*>("txhexBindEdit")->text(), QStringLiteral("b1"));
    QCOMPARE(dialog.findChild<QLineEdit*>("txhexTransEdit")->text(), QStringLiteral("t1"));
}

void TestOfflineMining::failedSignatureKeepsTheOtherField()
{
    RecordingDialog dialog(RecordingDialog::Hold);
    dialog.show();
    QVERIFY(RunToSignatures(dialog, "1"));
    dialog.reply(ID_SignBindMinerTx, "b1");
    // The error text is passed through to the label as is, and the other field keeps its
    // signature.
    dialog.reply(ID_SignTransferTx, QVariant(), "Wallet is locked");
    QCOMPARE(dialog.findChild<QLineEdit*>("txhexBindEdit")->text(), QStringLiteral("b1"));
    QVERIFY(dialog.findChild<QLineEdit*>("txhexTransEdit")->text().isEmpty());
    QCOMPARE(dialog.findChild<QLabel*>("Errorlabel")->text(), QStringLiteral("Wallet is locked"));
    QVERIFY(dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->isHidden());
}

void TestOfflineMining::earlierSignatureNeverCompletesThePair_data()
{
    // Run by run, the signature of kind early comes from a different run than the other one.
    QTest::addColumn<int>("early"); // the transaction whose signature of an earlier run must not count
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("editName");
    QTest::newRow("bind transaction") << int(ID_SignBindMinerTx) << int(ID_SignTransferTx) << "txhexBindEdit";
    QTest::newRow("transfer") << int(ID_SignTransferTx) << int(ID_SignBindMinerTx) << "txhexTransEdit";
}

void TestOfflineMining::earlierSignatureNeverCompletesThePair()
{
    QFETCH(int, early);
    QFETCH(int, other);
    QFETCH(QString, editName);
    RecordingDialog dialog(RecordingDialog::Hold);
    dialog.show();
    auto* save = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save);
    auto* edit = dialog.findChild<QLineEdit*>(editName);

    // Signed in the first run, then a new run, whose other signature alone is no pair.
    QVERIFY(RunToSignatures(dialog, "1"));
    // Run 1 signs only the early kind; run 2 then signs only the other. Save must stay hidden, so
    // run 1's signature is not carried over.
    QVERIFY(dialog.reply(early, "early-1"));
    QVERIFY(RunToSignatures(dialog, "2"));
    // Run 2's early request is kept so it can be answered after run 3 has started.
    const int earlyOfRun2 = dialog.lastIndexOf(early);
    QVERIFY(dialog.reply(other, "other-2"));
    QVERIFY(save->isHidden());
    QVERIFY(edit->text().isEmpty());

    // The second run's signature comes late, after a third run began: it counts for nothing.
    QVERIFY(RunToSignatures(dialog, "3"));
    QVERIFY(dialog.reply(other, "other-3"));
    // Answered while run 3 is current, so it must change nothing.
    dialog.answer(earlyOfRun2, "early-2");
    QVERIFY(save->isHidden());
    QVERIFY(edit->text().isEmpty());

    // Run 3's own early signature completes the pair.
    QVERIFY(dialog.reply(early, "early-3"));
    QVERIFY(!save->isHidden());
    QCOMPARE(edit->text(), QStringLiteral("early-3"));
}

void TestOfflineMining::saveFailureIsToldCancelIsSilent()
{
    fill(m_origin, m_bind, "1");
    generate();
    QVERIFY(waitForSave());

    // The hook returns an empty name, which the dialog treats as cancelled, so no box appears.
    m_saveName.clear(); // cancelled
    QTest::mouseClick(button(QDialogButtonBox::Save), Qt::LeftButton);
    QVERIFY(m_boxes.isEmpty());

    // The folder does not exist, so the file cannot be opened; one box names the path and no file
    // is created.
    m_saveName = m_files.filePath("missing/folder/file.txt");
    QTest::mouseClick(button(QDialogButtonBox::Save), Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("提示"));
    QVERIFY2(m_boxes[0].text.contains(m_saveName), qPrintable(m_boxes[0].text));
    QVERIFY(!QFile::exists(m_saveName));

    // A file that is opened and written, but whose bytes cannot be written out (a full disk):
    // told, and the file it was to replace stays whole.
    m_saveName = m_files.filePath("kept.txt");
    {
        QFile kept(m_saveName);
        // A four-byte file that must survive the failed save unchanged.
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    }
    {
        // Scoped so the flush failure covers only this click; whyNot empty means it was set up.
        FailingSave failing(QStringLiteral("flush"), m_saveName);
        QVERIFY2(failing.whyNot().isEmpty(), qPrintable(failing.whyNot()));
        QTest::mouseClick(button(QDialogButtonBox::Save), Qt::LeftButton);
    }
    // The flush failure is reported in a second box that names the path.
    QCOMPARE(m_boxes.size(), 2);
    QVERIFY2(m_boxes[1].text.contains(m_saveName), qPrintable(m_boxes[1].text));
    QFile kept(m_saveName);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

void TestOfflineMining::cancelClosesTheDialog()
{
    // Button texts and window title are compared as the dialog sets them.
    QCOMPARE(button(QDialogButtonBox::Ok)->text(), QStringLiteral("生成"));
    QCOMPARE(button(QDialogButtonBox::Cancel)->text(), QStringLiteral("关闭"));
    QCOMPARE(button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("离线挖矿授权"));
    QTest::mouseClick(button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    // Cancel hides the dialog with a Rejected result.
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
}

void TestOfflineMining::originComesFromTheOwnAddressPicker()
{
    const std::unique_ptr<PlatformStyle> style(PlatformStyle::instantiate("other"));
    // A plain dialog, not RecordingDialog, built with a platform style; its requests go to the
    // node.
    OfflineMiningDialog dialog(nullptr, style.get());
    dialog.show();
    auto* origin = dialog.findChild<QLineEdit*>("originAddrEdit");
    auto* pick = dialog.findChild<QToolButton*>("toolButton");

    // Picked by a double-click on the second own account, wherever the list shows it.
    QString picked;
    // The click below blocks while the modal picker runs; this zero-delay timer fires inside that
    // loop, when the picker is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<AddressListUI*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        auto* view = picker->findChild<QTableView*>("tableView");
        // Waits until the list shows at least the two own accounts.
        const bool filled = DevNodeFixture::waitUntil([view] { return view->model()->rowCount() >= 2; },
                                                      DevNodeFixture::ProgressTimeoutMs);
        for (int row = 0; filled && row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            // Matched by address role, not by row, since the list order is not fixed.
            if (index.data(AddressTableModel::AddressRole).toString() != m_bind)
                continue;
            view->selectRow(row);
            picked = index.data(AddressTableModel::AddressRole).toString();
            // Emitting doubleClicked stands in for the user's double-click on that row.
            emit view->doubleClicked(index);
            break;
        }
        // Rejected if still open so the blocking click returns; the QVERIFY comes after this
        // because a failing QVERIFY only leaves the lambda.
        if (picker->isVisible())
            picker->reject();
        QVERIFY2(filled, "the picker never listed the own accounts");
    });
    QTest::mouseClick(pick, Qt::LeftButton);
    QCOMPARE(picked, m_bind);
    QCOMPARE(origin->text(), m_bind);

    // A picker closed without a pick leaves the field as it was.
    QTimer::singleShot(0, [] {
        if (QWidget* picker = QApplication::activeModalWidget())
            picker->close();
    });
    QTest::mouseClick(pick, Qt::LeftButton);
    QCOMPARE(origin->text(), m_bind);
}

WALLET_TEST_MAIN(TestOfflineMining)
#include "tst_offlinemining.moc"
