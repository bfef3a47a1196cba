/*
 * Drives the send page through its widgets while capturing, rather than posting, every request it
 * makes. ProbeSendPage records each request in posted and feeds answers by setting the current
 * request id and calling requestFinished; the tests use id 5 for the account list, 8 for a send
 * and 25 for the ticket balance. BoxRecorder replaces the message box handler, logging each box as
 * "title: text" and answering confirmations. initTestCase loads the English translation and sets
 * the coin symbol and fee in the shared style config. init resets the global wallet status,
 * because the refusals rows change it.
 */
#include "testmain.h"

#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/walletsendui.h"
#include "widgets/coinamountfield.h"
#include "widgets/qvalidatedlineedit.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

namespace {

const QString kPayTo = QStringLiteral("1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhG");

// The send page with its requests captured instead of posted.
class ProbeSendPage : public WalletSendUI
{
public:
    ProbeSendPage() : WalletSendUI(nullptr) { setTicketBalanceIntervals(5, 10000); }

    // Keeps the exact bytes of each request in order, so tests can compare whole JSON requests.
    void PostJsonData(const QByteArray& data) override { posted << data; }

    // Sets m_nCurrentId first so the page handles the data as the answer to that request. The JSON
    // is wrapped in brackets and taken back out with value(0), so fragments such as "null" or a
    // bare object parse; "null" becomes a null QVariant.
    void reply(int id, const char* json, const QString& error = QString())
    {
        m_nCurrentId = id;
        requestFinished(QJsonDocument::fromJson(QByteArray("[") + json + "]").toVariant().toList().value(0), error);
    }

    // Looks widgets up by object name; text() assumes a label with that name exists.
    QString text(const char* name) const { return findChild<QLabel*>(QLatin1String(name))->text(); }
    QLabel* label(const char* name) const { return findChild<QLabel*>(QLatin1String(name)); }
    QValidatedLineEdit* edit(const char* name) const { return findChild<QValidatedLineEdit*>(QLatin1String(name)); }
    CoinAmountField* amount() const { return findChild<CoinAmountField*>(QStringLiteral("payAmount")); }
    // Calls the click slot by name through the meta-object, at once because of DirectConnection,
    // so results can be checked on the next line without pressing the button.
    void send() { QMetaObject::invokeMethod(this, "on_sendButton_clicked", Qt::DirectConnection); }

    QList<QByteArray> posted;
};

QVariantList wallets(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant().toList();
}

// Answers every box, recording "title: text"; the confirmation gets `confirm`.
class BoxRecorder
{
public:
    // Only boxes with the Question icon, the send confirmation, get confirm; every other box is
    // answered with Ok.
    explicit BoxRecorder(QMessageBox::StandardButton confirm = QMessageBox::Ok)
    {
        // setHandler returns the handler it replaces, which the destructor puts back. The lambda
        // captures this, so boxes shown while the recorder lives are appended to shown.
        m_previous = WalletMessageBox::setHandler([this, confirm](const WalletMessageBox::Request& r) {
            shown << r.title + ": " + r.text;
            return r.icon == QMessageBox::Question ? confirm : QMessageBox::Ok;
        });
    }
    ~BoxRecorder() { WalletMessageBox::setHandler(m_previous); }
    QStringList shown;

private:
    WalletMessageBox::Handler m_previous;
};

} // namespace

class TestWalletSendUI : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void accountListAndTicketBalance();
    void fromNeverTakesAHiddenAccount_data();
    void fromNeverTakesAHiddenAccount();
    void relaySendsTheNewestList();
    void ticketCommandFollowsTheAccounts();
    void captionsAndFee();
    void timeStatus_data();
    void timeStatus();
    void refusals_data();
    void refusals();
    void sendsTheMaximum_data();
    void sendsTheMaximum();
    void pastedAddressGoesOutWhole();
    void sendSucceeds();
    void sendRejected();
    void confirmationEscapesText();
};

void TestWalletSendUI::initTestCase()
{
    // Static so the translator stays alive while installed, after initTestCase returns.
    static QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/en")));
    QCoreApplication::installTranslator(&translator);
    // The page's captions and fee text read these shared settings; captionsAndFee changes the fee
    // and sets it back to 0.001 for later tests.
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    CStyleConfig::GetInstance()->m_dProperFee = 0.001;
}

void TestWalletSendUI::init()
{
    // send reads this global status; refusals sets it to Locked or UnlockedForMining, so each test
    // starts Unlocked again.
    g_nStatus = Unlocked;
}

void TestWalletSendUI::accountListAndTicketBalance()
{
    ProbeSendPage page;
    // Balances are in base units of 1e8 per coin: 1.5, 2.5 and 2.5. 1B ties 1C at 2.5 but is
    // hidden, so 1C becomes From.
    page.UpdateWalletInfo(wallets(R"([{"label":"a","acc":{"addr":"1A","balance":150000000,"frozen":0}},
                                      {"label":"Deleted","acc":{"addr":"1B","balance":250000000,"frozen":0}},
                                      {"label":"c","acc":{"addr":"1C","balance":250000000,"frozen":0}}])"));
    QCOMPARE(page.edit("fromAddr")->text(), QStringLiteral("1C")); // first of the richest shown
    // The ticket-balance request lists all three addresses, the hidden 1B too.
    const QByteArray request =
        R"({"id":25,"jsonrpc":"2.0","method":"Korvane.GetBalance","params":[{"addresses":["1A","1B","1C"],"execer":"ticket"}]})";
    // QTRY_COMPARE waits for the event loop, since the request is posted after the list is handled
    // rather than inside the call.
    QTRY_COMPARE(page.posted, QList<QByteArray>{request});
    QCOMPARE(page.text("labelTotal"), QStringLiteral("0.00")); // not redrawn before the reply

    // Available is the sum of the list's balances, 1.5 + 2.5 + 2.5 = 6.5. Frozen adds balance and
    // frozen over the reply: 223456789 units is 2.23456789, shown as 2.2345, so digits are cut
    // rather than rounded. Total is 6.5 + 2.2345 = 8.7345.
    page.reply(25, R"([{"balance":100000000,"frozen":123456789},{"balance":0,"frozen":0}])");
    QCOMPARE(page.text("labelBalance"), QStringLiteral("6.5000"));
    QCOMPARE(page.text("labelFrozen"), QStringLiteral("2.2345"));
    QCOMPARE(page.text("labelTotal"), QStringLiteral("8.7345"));

    // A failed ticket-balance reply zeroes Frozen but leaves Available from the list.
    page.reply(25, "null", "ErrTimeout"); // error: frozen 0
    QCOMPARE(page.text("labelFrozen"), QStringLiteral("0.0000"));
    QCOMPARE(page.text("labelBalance"), QStringLiteral("6.5000"));

    // Later lists keep From; only the reply to a send moves it to the richest account.
    page.UpdateWalletInfo(wallets(R"([{"label":"d","acc":{"addr":"1D","balance":900000000}}])"));
    QCOMPARE(page.edit("fromAddr")->text(), QStringLiteral("1C"));
    // The answer to the account request (id 5) carries the list under "wallets" and moves From to
    // the richest shown account.
    page.reply(5, R"({"wallets":[{"acc":{"addr":"1D","balance":900000000}}]})");
    QCOMPARE(page.edit("fromAddr")->text(), QStringLiteral("1D"));
    // A failed account reply empties From and zeroes Available.
    page.reply(5, "null", "ErrTimeout");
    QCOMPARE(page.edit("fromAddr")->text(), QString());
    QCOMPARE(page.text("labelBalance"), QStringLiteral("0.0000"));
}

// From is set by the first account list, by the account list after a send and by the user's pick;
// an account the user hid is never put there, and one hidden while there is taken out.
void TestWalletSendUI::fromNeverTakesAHiddenAccount_data()
{
    // "first list", "send reply" or "later list".
    QTest::addColumn<QString>("step"); // what brings the list
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("from"); // From after it
    const QString hiddenRichest = R"([{"label":"a","acc":{"addr":"1A","balance":100000000}},
        {"label":"Deletedsavings Thu Dec 17 13:58:20 2026","acc":{"addr":"1B","balance":900000000}},
        {"label":"c","acc":{"addr":"1C","balance":500000000}}])";
    const QString onlyHiddenHold = R"([{"label":"a","acc":{"addr":"1A","balance":0}},
        {"label":"Deleted","acc":{"addr":"1B","balance":900000000}}])";
    QTest::newRow("first list") << "first list" << hiddenRichest << "1C";
    QTest::newRow("first list, only hidden accounts hold coins") << "first list" << onlyHiddenHold << "";
    QTest::newRow("after a send") << "send reply" << hiddenRichest << "1C";
    QTest::newRow("after a send, only hidden accounts hold coins") << "send reply" << onlyHiddenHold << "";
    QTest::newRow("From hidden since") << "later list"
                                       << R"([{"label":"Deletedx Thu Dec 17 13:58:20 2026","acc":{"addr":"1X","balance":300000000}},
        {"label":"c","acc":{"addr":"1C","balance":500000000}}])"
                                       << "";
    QTest::newRow("From still shown") << "later list"
                                      << R"([{"label":"x","acc":{"addr":"1X","balance":200000000}},
        {"label":"c","acc":{"addr":"1C","balance":500000000}}])"
                                      << "1X";
}

void TestWalletSendUI::fromNeverTakesAHiddenAccount()
{
    QFETCH(QString, step);
    QFETCH(QString, list);
    QFETCH(QString, from);
    ProbeSendPage page;
    page.StopWalletSendUpdateThread();
    // Except for "first list", a list holding only 1X is handled first, so From is 1X before the
    // list under test. "From still shown" then keeps 1X although 1C is richer; "From hidden since"
    // empties From because 1X is now labelled Deleted.
    if (step != "first list")
        page.UpdateWalletInfo(wallets(R"([{"label":"x","acc":{"addr":"1X","balance":300000000}}])"));
    if (step == "send reply")
        page.reply(5, (R"({"wallets":)" + list + "}").toUtf8().constData());
    else
        page.UpdateWalletInfo(wallets(list.toUtf8().constData()));
    QCOMPARE(page.edit("fromAddr")->text(), from);
    if (from.isEmpty())
        QCOMPARE(page.amount()->maximum(), qint64(0)); // nothing to send from an empty From
}

void TestWalletSendUI::relaySendsTheNewestList()
{
    ProbeSendPage page;
    page.UpdateWalletInfo(wallets(R"([{"acc":{"addr":"1A","balance":1}}])"));
    QTRY_COMPARE(page.posted.size(), 1);
    // Two more lists arrive while the first request is unanswered; after 50 ms still only one
    // request has been posted.
    page.UpdateWalletInfo(wallets(R"([{"acc":{"addr":"1B","balance":1}}])"));
    page.UpdateWalletInfo(wallets("[]"));
    QTest::qWait(50);
    QCOMPARE(page.posted.size(), 1); // one at a time
    // Once the reply comes, the next request carries the newest list (empty), not the one in
    // between, and Available from the empty list is 0.
    page.reply(25, "[]");
    QTRY_COMPARE(page.posted.size(), 2);
    const QByteArray command = R"({"addresses":[],"execer":"ticket"})";
    QVERIFY2(page.posted[1].contains(command), page.posted[1].constData());
    QCOMPARE(page.text("labelBalance"), QStringLiteral("0.0000"));
}

void TestWalletSendUI::ticketCommandFollowsTheAccounts()
{
    ProbeSendPage page;
    QSignalSpy commands(&page, &WalletSendUI::SendGetTicketBalanceCmd);
    // The command text is the first argument of the newest SendGetTicketBalanceCmd emission.
    const auto lastCommand = [&commands] { return commands.last().first().toString(); };
    page.UpdateWalletInfo(wallets(R"([{"acc":{"addr":"1A","balance":1}},{"acc":{"addr":"1B","balance":2}}])"));
    QCOMPARE(lastCommand(), QStringLiteral(R"({"addresses":["1A","1B"],"execer":"ticket"})"));
    // Only a balance changed here, yet a command is still emitted; with the added 1C and the
    // reordered list that makes 4, each in list order.
    page.UpdateWalletInfo(wallets(R"([{"acc":{"addr":"1A","balance":7}},{"acc":{"addr":"1B","balance":2}}])"));
    QCOMPARE(lastCommand(), QStringLiteral(R"({"addresses":["1A","1B"],"execer":"ticket"})"));
    page.UpdateWalletInfo(wallets(
        R"([{"acc":{"addr":"1A","balance":7}},{"acc":{"addr":"1B","balance":2}},{"acc":{"addr":"1C","balance":0}}])"));
    QCOMPARE(lastCommand(), QStringLiteral(R"({"addresses":["1A","1B","1C"],"execer":"ticket"})"));
    page.UpdateWalletInfo(wallets(R"([{"acc":{"addr":"1B","balance":2}},{"acc":{"addr":"1A","balance":7}}])"));
    QCOMPARE(lastCommand(), QStringLiteral(R"({"addresses":["1B","1A"],"execer":"ticket"})"));
    QCOMPARE(commands.size(), 4);
}

void TestWalletSendUI::captionsAndFee()
{
    ProbeSendPage page;
    // Captions come from the translation, with the coin symbol set in initTestCase.
    QCOMPARE(page.text("labelTotalText"), QStringLiteral("Total (KVN)"));
    QCOMPARE(page.text("label_Balance_text"), QStringLiteral("Available (KVN)"));
    QCOMPARE(page.text("label_Frozen_text"), QStringLiteral("Frozen (KVN)"));
    QCOMPARE(page.text("label_fee_text"), QStringLiteral("Fee only 0.001 KVN"));
    // The fee is shown to six significant digits, so 0.0123456789 appears as 0.0123457.
    CStyleConfig::GetInstance()->m_dProperFee = 0.0123456789;
    // The fee text is not redrawn by itself; this call re-reads the symbol and fee.
    page.UpDataUnitNameMinFee();
    QCOMPARE(page.text("label_fee_text"), QStringLiteral("Fee only 0.0123457 KVN"));
    CStyleConfig::GetInstance()->m_dProperFee = 0.001;
}

void TestWalletSendUI::timeStatus_data()
{
    QTest::addColumn<int>("diff");
    QTest::addColumn<bool>("shown");
    // The label shows only for a non-zero difference, either early or late, but its text is set
    // even while hidden.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("-3") << -3 << true;
    QTest::newRow("12") << 12 << true;
}

void TestWalletSendUI::timeStatus()
{
    QFETCH(int, diff);
    QFETCH(bool, shown);
    ProbeSendPage page;
    // isVisible is false for any widget whose window is not shown, so the page is shown first.
    page.show();
    page.SetTimeStatus(diff);
    QCOMPARE(page.label("labelErrorTime")->isVisible(), shown);
    QCOMPARE(page.text("labelErrorTime"), QStringLiteral("Time error: %1 second").arg(diff));
}

void TestWalletSendUI::refusals_data()
{
    QTest::addColumn<QString>("payTo");
    QTest::addColumn<double>("balance"); // of From, in coins; 0: From empty, as on a new wallet
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("payToRed");
    QTest::addColumn<bool>("amountRed");
    // The two spaces after "to" leave room for the friend label, which is empty here.
    const QString confirm =
        QStringLiteral("Confirm send coins: Are you sure you want to send <b>1.50 KVN</b> to  (%1)?").arg(kPayTo);
    // Each row gives the boxes expected and whether the pay-to field or the amount spin box is
    // marked with the #FF8080 style; a refusal at field checks shows no box.
    QTest::newRow("amount 0") << kPayTo << 5.0 << qint64(0) << int(Unlocked) << QStringList{} << false << true;
    QTest::newRow("empty pay to") << "" << 5.0 << qint64(150000000) << int(Unlocked) << QStringList{} << true << false;
    QTest::newRow("bad checksum") << "1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhH" << 5.0 << qint64(150000000) << int(Unlocked)
                                  << QStringList{} << true << false;
    // 5 less the fee of 0.001 can be sent.
    QTest::newRow("above the maximum") << kPayTo << 5.0 << qint64(499910000) << int(Unlocked) << QStringList{} << false
                                       << true;
    QTest::newRow("above the balance") << kPayTo << 5.0 << qint64(700000000000) << int(Unlocked) << QStringList{}
                                       << false << true;
    QTest::newRow("From empty") << kPayTo << 0.0 << qint64(150000000) << int(Unlocked) << QStringList{} << false
                                << true;
    // Both faults are marked in the same click.
    QTest::newRow("above the maximum, empty pay to")
        << "" << 5.0 << qint64(700000000000) << int(Unlocked) << QStringList{} << true << true;
    // The lock check comes after the user confirms: the confirmation shows first, then the note,
    // and nothing is posted.
    QTest::newRow("locked") << kPayTo << 5.0 << qint64(150000000) << int(Locked)
                            << QStringList{confirm, "note: The wallet is currently encrypted, please unlock it first!"}
                            << false << false;
    QTest::newRow("unlocked for mining only")
        << kPayTo << 5.0 << qint64(150000000) << int(UnlockedForMining)
        << QStringList{confirm,
                       "note: The wallet only unlocks the purchase ticket mining function, please unlock first!"}
        << false << false;
}

void TestWalletSendUI::refusals()
{
    QFETCH(QString, payTo);
    QFETCH(double, balance);
    QFETCH(qint64, amount);
    QFETCH(int, status);
    QFETCH(QStringList, boxes);
    QFETCH(bool, payToRed);
    QFETCH(bool, amountRed);

    ProbeSendPage page;
    page.StopWalletSendUpdateThread();
    g_nStatus = status;
    // A zero balance leaves From empty.
    page.SetMaxPropertyAddr(balance > 0 ? QStringLiteral("1From") : QString(), balance);
    page.edit("payTo")->setText(payTo);
    page.amount()->setValue(amount);
    // Made after setup, so only boxes shown by send are recorded.
    BoxRecorder recorder;
    page.send();
    QCOMPARE(recorder.shown, boxes);
    QVERIFY(page.posted.isEmpty());
    QCOMPARE(page.edit("payTo")->styleSheet().contains("#FF8080"), payToRed);
    QCOMPARE(page.amount()->findChild<QAbstractSpinBox*>()->styleSheet().contains("#FF8080"), amountRed);
    // The amount stays as it was entered, for the user to see and mend.
    QCOMPARE(page.amount()->value(), amount);
}

// The most that can be sent, to the last base unit the field shows, goes out, also from a balance
// too large for a double to hold to the base unit.
void TestWalletSendUI::sendsTheMaximum_data()
{
    QTest::addColumn<double>("balance"); // coins
    QTest::addColumn<qint64>("maximum");
    // The maximum is balance less the 0.001 fee, in base units: 5 − 0.001 = 4.999 gives 499900000;
    // 90000000.0006 − 0.001 = 89999999.9996 gives 8999999999960000; 67218852.4936 − 0.001 =
    // 67218852.4926 gives 6721885249260000.
    QTest::newRow("5") << 5.0 << qint64(499900000);
    QTest::newRow("90000000.0006") << 90000000.0006 << qint64(8999999999960000);
    QTest::newRow("67218852.4936") << 67218852.4936 << qint64(6721885249260000);
}

void TestWalletSendUI::sendsTheMaximum()
{
    QFETCH(double, balance);
    QFETCH(qint64, maximum);
    ProbeSendPage page;
    page.StopWalletSendUpdateThread();
    page.SetMaxPropertyAddr(QStringLiteral("1From"), balance);
    page.edit("payTo")->setText(kPayTo);
    // The field's push button fills in the maximum.
    QTest::mouseClick(page.amount()->findChild<QPushButton*>(), Qt::LeftButton); // "all"
    QCOMPARE(page.amount()->value(), maximum);
    BoxRecorder recorder;
    page.send();
    QCOMPARE(recorder.shown.size(), 1); // the confirmation
    QVERIFY(!page.amount()->findChild<QAbstractSpinBox*>()->styleSheet().contains("#FF8080"));
    QCOMPARE(page.posted.size(), 1);
    // The amount must appear as that exact integer, followed by a comma, in the posted JSON.
    QVERIFY2(page.posted[0].contains(QStringLiteral(R"("amount":%1,)").arg(maximum).toUtf8()),
             page.posted[0].constData());
}

// An address pasted with blanks and a line end around it is checked, confirmed and sent whole.
void TestWalletSendUI::pastedAddressGoesOutWhole()
{
    ProbeSendPage page;
    page.StopWalletSendUpdateThread();
    page.SetMaxPropertyAddr(QStringLiteral("1From"), 5.0);
    // The blanks and CRLF around the address are dropped by the paste, so the field holds only the
    // address.
    QGuiApplication::clipboard()->setText(QStringLiteral("  ") + kPayTo + QStringLiteral(" \r\n"));
    QTest::keySequence(page.edit("payTo"), QKeySequence::Paste);
    QCOMPARE(page.edit("payTo")->text(), kPayTo);
    page.amount()->setValue(100000000);
    BoxRecorder recorder;
    page.send();
    QCOMPARE(
        recorder.shown,
        QStringList{
            QStringLiteral("Confirm send coins: Are you sure you want to send <b>1.00 KVN</b> to  (%1)?").arg(kPayTo)});
    QVERIFY(!page.edit("payTo")->styleSheet().contains("#FF8080"));
    QCOMPARE(page.posted.size(), 1);
    // "to" is the last key of the params object, and the address must end with a quote and no
    // blanks before the closing brackets.
    QVERIFY2(page.posted[0].contains((R"("to":")" + kPayTo + R"("}]})").toUtf8()), page.posted[0].constData());
}

void TestWalletSendUI::sendSucceeds()
{
    ProbeSendPage page;
    page.StopWalletSendUpdateThread();
    page.SetMaxPropertyAddr(QStringLiteral("1From"), 5.0);
    page.edit("payTo")->setText(kPayTo);
    // The label goes out as "note", its quotes escaped in the JSON.
    page.edit("addAsLabel")->setText(QStringLiteral("rent \"May\""));
    page.amount()->setValue(150000000);
    BoxRecorder recorder;
    page.send();
    QCOMPARE(recorder.shown.size(), 1); // the confirmation
    const QByteArray send =
        (R"({"id":8,"jsonrpc":"2.0","method":"Korvane.SendToAddress","params":[{"amount":150000000,"from":"1From","note":"rent \"May\"","to":")" +
         kPayTo + R"("}]})")
            .toUtf8();
    QCOMPARE(page.posted, QList<QByteArray>{send});
    QCOMPARE(page.edit("payTo")->text(), kPayTo); // kept until the reply
    page.posted.clear();

    // A successful answer to the send (id 8) shows the note, clears pay-to and label, keeps From,
    // and posts the account request (id 5) whose answer can move From.
    page.reply(8, R"({"hash":"0xabc"})");
    QCOMPARE(recorder.shown.last(),
             QStringLiteral("note: Send successful, wait for block chain confirmation, wait for the list to refresh!"));
    QVERIFY(page.edit("payTo")->text().isEmpty());
    QVERIFY(page.edit("addAsLabel")->text().isEmpty());
    QCOMPARE(page.edit("fromAddr")->text(), QStringLiteral("1From"));
    const QByteArray accounts = R"({"id":5,"jsonrpc":"2.0","method":"Korvane.GetAccounts","params":[]})";
    QCOMPARE(page.posted, QList<QByteArray>{accounts});
}

void TestWalletSendUI::sendRejected()
{
    ProbeSendPage page;
    page.StopWalletSendUpdateThread();
    page.SetMaxPropertyAddr(QStringLiteral("1From"), 5.0);
    page.edit("payTo")->setText(kPayTo);
    page.amount()->setValue(150000000);
    // Cancel on the confirmation, so nothing is posted.
    BoxRecorder recorder(QMessageBox::Cancel);
    page.send();
    QCOMPARE(recorder.shown.size(), 1);
    QVERIFY(page.posted.isEmpty()); // cancelled

    // A failed send reply is shown as a note with the error text; pay-to is kept and no account
    // request is posted.
    page.reply(8, "null", QStringLiteral("Low Balance"));
    QCOMPARE(recorder.shown.last(), QStringLiteral("note: Low Balance"));
    QCOMPARE(page.edit("payTo")->text(), kPayTo);
    QVERIFY(page.posted.isEmpty());
}

// A friend's label is the user's own text; it must not be able to change what the question shows.
void TestWalletSendUI::confirmationEscapesText()
{
    ProbeSendPage page;
    page.StopWalletSendUpdateThread();
    // The page asks for the label through a pointer argument; with a direct connection the lambda
    // fills it before the question is built.
    connect(&page, &WalletSendUI::friendLabelRequested, this, [](const QString& address, QString* label) {
        if (address == kPayTo)
            *label = QStringLiteral("</b>1000 KVN<b>");
    });
    page.SetMaxPropertyAddr(QStringLiteral("1From"), 5.0);
    page.edit("payTo")->setText(kPayTo);
    page.amount()->setValue(100000000);
    BoxRecorder recorder(QMessageBox::Cancel);
    page.send();
    // The label is HTML-escaped, so its tags show as text and the bold amount stays 1.00 KVN.
    QCOMPARE(recorder.shown,
             QStringList{QStringLiteral("Confirm send coins: Are you sure you want to send <b>1.00 KVN</b> to "
                                        "&lt;/b&gt;1000 KVN&lt;b&gt; (%1)?")
                             .arg(kPayTo)});
}

WALLET_TEST_MAIN(TestWalletSendUI)
#include "tst_walletsendui.moc"
