#include "boxrecorder.h"
#include "devnodefixture.h"
#include "replyprobe.h"
#include "seedtesthelpers.h"
#include "testmain.h"

#include "addressbook/addresslistui.h"
#include "app/walletstartup.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "mainwindow/walletsendui.h"
#include "widgets/coinamountfield.h"
#include "widgets/qvalidatedlineedit.h"

#include <QClipboard>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

constexpr qint64 kCoin = 100000000;
const QString kOutside = QStringLiteral("1Fq4oKSWExinE2qGY8c22mycEdA1tBLHLs");

QString coins(double baseUnits)
{
    return QString::number(GetbalanceD(baseUnits), 'f', 4);
}

bool isRed(const QWidget* widget)
{
    return widget->styleSheet().contains(QLatin1String("#FF8080"));
}

} // namespace

// The send page of the whole wallet, started as main() starts it against the development node:
// an amount is kept as the user typed it and what cannot be sent never leaves; an address pasted
// with blanks around it is kept whole and sent.
class TestSendPageE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void amountAboveWhatCanBeSentIsKeptAndNotSent_data();
    void amountAboveWhatCanBeSentIsKeptAndNotSent();
    void pastedAddressIsKeptWholeAndSent();
    void sendPressedAgainWhileOutSendsOnce();
    void fromIsNeverAHiddenAccount();

private:
    // The wallet on a node whose accounts each hold `balance`, unlocked and in sync, once the
    // send page shows the first account list's figures. `prepare` runs first on that node alone.
    void startWallet(int accounts, qint64 balance, const std::function<void(DevNodeFixture&)>& prepare = {});
    QPushButton* sendButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("sendButton")); }
    // The transfers the node has booked from its accounts.
    QJsonArray transfersOut() const;

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    WalletSendUI* m_page = nullptr;
};

void TestSendPageE2E::initTestCase()
{
    AddressListUI::setPollIntervals(10000, 300);
}

void TestSendPageE2E::cleanup()
{
    m_page = nullptr;
    m_startup.reset(); // ends the node the wallet started
    m_fx.reset();
    g_strVersion.clear();
}

void TestSendPageE2E::startWallet(int accounts, qint64 balance, const std::function<void(DevNodeFixture&)>& prepare)
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("sp"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVERIFY2(m_fx->writeNodeSettings({{"HasSeed", true},
                                      {"Passphrase", "password1"},
                                      {"SyncSeconds", 0},
                                      {"BlockIntervalMs", 300},
                                      {"Accounts", accounts},
                                      {"Balance", balance},
                                      {"Unlock", "full"},
                                      {"IncomingEvery", 0},
                                      {"MineEvery", 0}}),
             qPrintable(m_fx->errorString()));
    if (prepare) {
        QVERIFY2(m_fx->startNode(), qPrintable(m_fx->errorString()));
        prepare(*m_fx);
        QVERIFY2(m_fx->stopNode(), qPrintable(m_fx->errorString()));
    }

    m_startup = std::make_unique<WalletStartup>(*qApp);
    MainUI* main = m_startup->mainUI();
    main->statusBarUI()->setPollIntervals(10000, 200);
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    m_page = main->homepageUI()->walletSendUI();
    QTRY_VERIFY_WITH_TIMEOUT(main->GetOutOfSync() && g_nStatus == Unlocked, DevNodeFixture::ProgressTimeoutMs);
    // The proper fee is known, and the page has had an account list: its figures follow it.
    QTRY_VERIFY_WITH_TIMEOUT(CStyleConfig::GetInstance()->m_dProperFee > 0, DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->findChild<QLabel*>(QStringLiteral("labelBalance"))->text(),
                              coins(double(accounts) * double(balance)), DevNodeFixture::ProgressTimeoutMs);
}

QJsonArray TestSendPageE2E::transfersOut() const
{
    QStringList own;
    for (const QJsonValue& w :
         m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value(QStringLiteral("wallets")).toArray())
        own << w.toObject().value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();
    const QJsonArray txs =
        m_fx->call(QStringLiteral("Korvane.WalletTxList"), QJsonObject{{QStringLiteral("fromTx"), QString()},
                                                                       {QStringLiteral("count"), 50},
                                                                       {QStringLiteral("direction"), 0}})
            .result.toObject()
            .value(QStringLiteral("txDetails"))
            .toArray();
    QJsonArray out;
    for (const QJsonValue& tx : txs)
        if (own.contains(tx.toObject().value(QStringLiteral("fromAddr")).toString()))
            out.append(tx);
    return out;
}

void TestSendPageE2E::amountAboveWhatCanBeSentIsKeptAndNotSent_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("available");
    // 6985.499 can be sent of 6985.5 with the node's fee of 0.001.
    QTest::newRow("funded account") << qint64(698550000000) << "7000"
                                    << "available to transfer: 6985.4990 ";
    // A new wallet's account holds nothing: From stays empty, and nothing can be sent.
    QTest::newRow("nothing to send, From empty") << qint64(0) << "5"
                                                 << "available to transfer: 0.0000 ";
}

void TestSendPageE2E::amountAboveWhatCanBeSentIsKeptAndNotSent()
{
    QFETCH(qint64, balance);
    QFETCH(QString, typed);
    QFETCH(QString, available);
    startWallet(1, balance);
    if (QTest::currentTestFailed())
        return;
    auto* from = m_page->findChild<QValidatedLineEdit*>(QStringLiteral("fromAddr"));
    QCOMPARE(from->text().isEmpty(), balance == 0);
    // Once the fee is known, the next account list gives From's maximum.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->findChild<QLabel*>(QStringLiteral("labelAvailable"))->text().startsWith(available),
                             DevNodeFixture::ProgressTimeoutMs);

    auto* payTo = m_page->findChild<QValidatedLineEdit*>(QStringLiteral("payTo"));
    auto* amount = m_page->findChild<CoinAmountField*>(QStringLiteral("payAmount"));
    auto* spin = amount->findChild<QDoubleSpinBox*>();
    QTest::keyClicks(payTo, kOutside);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, typed);
    // Every digit stays.
    QCOMPARE(spin->findChild<QLineEdit*>()->text(), typed);
    const qint64 entered = qint64(typed.toDouble() * kCoin);
    QCOMPARE(amount->value(), entered);

    const QJsonArray before = transfersOut();
    LogCapture log(LogCapture::WithDebug);
    BoxRecorder boxes;
    const ReplyList sent = RepliesOf(
        [&] { QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("sendButton")), Qt::LeftButton); });
    // Marked, and refused before anything is asked or sent.
    QVERIFY(isRed(spin));
    QVERIFY(!isRed(payTo));
    QCOMPARE(amount->value(), entered);
    QCOMPARE(spin->value(), typed.toDouble());
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));
    QVERIFY(sent.isEmpty());
    QVERIFY2(!log.text().contains(QLatin1String("Korvane.SendToAddress")), qPrintable(log.text()));
    // The node has booked nothing more, and the account holds what it held.
    QCOMPARE(transfersOut(), before);
    QCOMPARE(m_fx->firstAccount().value(QStringLiteral("balance")).toDouble(), double(balance));
}

void TestSendPageE2E::pastedAddressIsKeptWholeAndSent()
{
    startWallet(1, 100 * kCoin);
    if (QTest::currentTestFailed())
        return;
    auto* payTo = m_page->findChild<QValidatedLineEdit*>(QStringLiteral("payTo"));
    payTo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("  ") + kOutside + QStringLiteral(" \n"));
    QTest::keySequence(payTo, QKeySequence::Paste);
    QCOMPARE(payTo->text(), kOutside);
    QVERIFY(payTo->hasAcceptableInput());

    auto* spin = m_page->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->findChild<QDoubleSpinBox*>();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("12.5"));
    const QJsonArray before = transfersOut();
    LogCapture log(LogCapture::WithDebug);
    BoxRecorder boxes;
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("sendButton")), Qt::LeftButton);
    // The request log shows a transfer that leaves (the other test finds none there).
    QVERIFY2(log.text().contains(QLatin1String("Korvane.SendToAddress")), qPrintable(log.text()));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 2, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(boxes.shown[0].contains(QStringLiteral("<b>12.50 KVN</b> to  (%1)").arg(kOutside)),
             qPrintable(boxes.shown[0]));
    QVERIFY2(boxes.shown[1].contains(QLatin1String("Send successful")), qPrintable(boxes.shown[1]));
    QVERIFY(!isRed(payTo));

    // The node booked it to the address as pasted, without its blanks.
    QTRY_COMPARE_WITH_TIMEOUT(transfersOut().size(), before.size() + 1, DevNodeFixture::ProgressTimeoutMs);
    bool found = false;
    for (const QJsonValue& tx : transfersOut()) {
        const QJsonObject t = tx.toObject();
        found = found || (t.value(QStringLiteral("tx")).toObject().value(QStringLiteral("to")).toString() == kOutside &&
                          t.value(QStringLiteral("amount")).toDouble() == double(12 * kCoin + kCoin / 2));
    }
    QVERIFY2(found, "the node has no transfer of 12.5 to the pasted address");
}

// Send pressed again while the node holds back its answer, before and after the page has told
// that it may have gone out: the node books one transfer, and its late answer is told and clears
// the form.
void TestSendPageE2E::sendPressedAgainWhileOutSendsOnce()
{
    startWallet(1, 100 * kCoin);
    if (QTest::currentTestFailed())
        return;
    m_page->setSendReplyTimeout(300);
    auto* payTo = m_page->findChild<QValidatedLineEdit*>(QStringLiteral("payTo"));
    QTest::keyClicks(payTo, kOutside);
    auto* spin = m_page->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->findChild<QDoubleSpinBox*>();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("2.5"));
    const int before = transfersOut().size();
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{{QStringLiteral("delayMs"), 5000},
                                                                   {QStringLiteral("method"), "Korvane.SendToAddress"}})
                .ok());

    BoxRecorder boxes;
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1); // the confirmation
    QCOMPARE(sendButton()->text(), QStringLiteral("Sending..."));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    // The node has done the work at once; only its answer waits.
    QTRY_COMPARE_WITH_TIMEOUT(transfersOut().size(), before + 1, DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 2, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(boxes.shown[1].contains(QLatin1String("it may have gone out")), qPrintable(boxes.shown[1]));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 3, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(boxes.shown[2].contains(QLatin1String("Send successful")), qPrintable(boxes.shown[2]));
    QVERIFY(payTo->text().isEmpty());
    QVERIFY(sendButton()->isEnabled());
    QCOMPARE(transfersOut().size(), before + 1);
}

// An account the user hid is never what a transfer leaves from: not after a start, not after a send.
void TestSendPageE2E::fromIsNeverAHiddenAccount()
{
    QString hidden;
    startWallet(2, 100 * kCoin, [&hidden](DevNodeFixture& fx) {
        hidden = fx.firstAccountAddress();
        fx.call(QStringLiteral("Korvane.SetLabl"),
                QJsonObject{{QStringLiteral("addr"), hidden},
                            {QStringLiteral("label"),
                             HiddenAccountLabel(QStringLiteral("old"), QDateTime::currentDateTime())}});
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!hidden.isEmpty());
    QString shown;
    int hiddenListed = 0;
    for (const QJsonValue& w : m_fx->call(QStringLiteral("Korvane.GetAccounts"))
                                   .result.toObject()
                                   .value(QStringLiteral("wallets"))
                                   .toArray()) {
        const QJsonObject entry = w.toObject();
        const QString address = entry.value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();
        if (entry.value(QStringLiteral("label")).toString().startsWith(QLatin1String("Deletedold"))) {
            ++hiddenListed;
            QCOMPARE(address, hidden);
        } else {
            shown = address;
        }
    }
    QCOMPARE(hiddenListed, 1);
    QVERIFY(!shown.isEmpty());
    // Both hold as much: the hidden one comes first in the list.
    auto* from = m_page->findChild<QValidatedLineEdit*>(QStringLiteral("fromAddr"));
    QCOMPARE(from->text(), shown);

    QTest::keyClicks(m_page->findChild<QValidatedLineEdit*>(QStringLiteral("payTo")), kOutside);
    m_page->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->setValue(kCoin);
    const int before = transfersOut().size();
    BoxRecorder boxes;
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 2, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(boxes.shown[1].contains(QLatin1String("Send successful")), qPrintable(boxes.shown[1]));
    // The account list asked after the send has been answered: the hidden account is now the
    // richer one, and From still does not take it.
    const ReplyList asked = RepliesUnderway();
    QTRY_VERIFY_WITH_TIMEOUT(AllHandled(asked), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(from->text(), shown);
    const QJsonArray out = transfersOut();
    QCOMPARE(out.size(), before + 1);
    for (const QJsonValue& tx : out)
        QCOMPARE(tx.toObject().value(QStringLiteral("fromAddr")).toString(), shown);
}

WALLET_TEST_MAIN(TestSendPageE2E)
#include "tst_sendpage_e2e.moc"
