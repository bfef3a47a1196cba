/*
 * Unit tests for the transaction rules: classifying a transaction from its executor, action,
 * receipt and address labels, amount, fee and net texts, label suffixes, page keys, receipt error
 * logs, parsing a detail reply and building the list request. Most of the file tests TxPager,
 * which turns page clicks and timed refreshes into list requests. Each request it hands out
 * carries a rising seq; replyArrived takes an answer by seq and reports it as shown, refreshed,
 * ignored or kept; requestLost frees a request that never got an answer. The pager tests model a
 * history of 47 transactions paged 15 at a time, with higher numbers being newer.
 */
#include "testmain.h"

#include "transactions/transactionrules.h"

#include <QJsonDocument>
#include <QTranslator>

namespace {

// Executor addresses passed to every classification; the rows use them as the ticket and the mirex
// contract.
const QString kTicket = QStringLiteral("16htvcBNSEA7fZhAdLJphDwQRQJaHpyHTp");
const QString kMirex = QStringLiteral("12HKLEn6g4FH39yUbHh4EVJWcFo5CXg22d");
// Short made-up addresses. Whether one counts as own is decided by the labels a row passes, not by
// these strings.
const QString kOwnA = QStringLiteral("1Own");
const QString kOwnB = QStringLiteral("1OwnB");
const QString kOther = QStringLiteral("1Stranger");

// coinsType selects the edition; classify runs every row with 0 and with 1, because the mirex
// rules apply only with 1.
TxExecutors executors(int coinsType)
{
    return {kTicket, kMirex, coinsType};
}

// What the user or the refresh thread asks the pager for.
enum class PagerAsk
{
    Refresh,
    Next,
    Prev,
    First
};

} // namespace

// Registered so these types can serve as QTest data columns.
Q_DECLARE_METATYPE(TransactionsType)
Q_DECLARE_METATYPE(PagerAsk)
Q_DECLARE_METATYPE(TxPager::Outcome)

class TestTransactionRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void classify_data();
    void classify();
    void amountTexts_data();
    void amountTexts();
    void netAmount_data();
    void netAmount();
    void labelSuffix();
    void pageKey_data();
    void pageKey();
    void errorLog_data();
    void errorLog();
    void parseDetail();
    void requestParams();
    void pagerWalksForwardAndBack();
    void pagerIgnoresStaleAndRepeatedClicks();
    void pagerIgnoresAnOlderAnswerWhileTheNewerIsOnItsWay_data();
    void pagerIgnoresAnOlderAnswerWhileTheNewerIsOnItsWay();
    void pagerKeepsPageOnErrorAndEmptyPage();
    void pagerReplyButtons_data();
    void pagerReplyButtons();
    void pagerRefreshWaitsForTheRequestOnItsWay();
};

void TestTransactionRules::initTestCase()
{
    // Static so the installed translator outlives initTestCase.
    static QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/en")));
    QCoreApplication::installTranslator(&translator);
}

void TestTransactionRules::classify_data()
{
    QTest::addColumn<QString>("execer");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("receipt");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("fromLabel");
    QTest::addColumn<QString>("toLabel");
    QTest::addColumn<TransactionsType>("type0");
    // type0 is the expected result with coin type 0, type1 with coin type 1.
    QTest::addColumn<TransactionsType>("type1");

    // Failed: the receipt decides, before any other rule.
    QTest::newRow("failed transfer") << "coins"
                                     << "transfer" << 1 << kOwnA << kOther << "a"
                                     << "" << TxFailed << TxFailed;
    QTest::newRow("failed ticket miner") << "ticket"
                                         << "miner" << 1 << kOwnA << kTicket << "a"
                                         << "" << TxFailed << TxFailed;
    QTest::newRow("receipt 0 fails too") << "coins"
                                         << "transfer" << 0 << kOther << kOwnA << ""
                                         << "a" << TxFailed << TxFailed;
    // An executor starting with user. is exempt from the receipt rule and goes to the label rules,
    // which give sent here.
    QTest::newRow("user.x receipt 1 not failed") << "user.x"
                                                 << "transfer" << 1 << kOwnA << kOther << "a"
                                                 << "" << TxSent << TxSent;
    // none is exempt as well; with no labels it falls to other.
    QTest::newRow("none receipt 1 not failed") << "none"
                                               << "unknown" << 1 << kOther << kOther << ""
                                               << "" << TxOther << TxOther;
    QTest::newRow("user. prefix is case-sensitive") << "User.x"
                                                    << "transfer" << 1 << kOwnA << kOther << "a"
                                                    << "" << TxFailed << TxFailed;
    // Ticket actions, whoever the addresses belong to.
    QTest::newRow("ticket withdraw") << "ticket"
                                     << "withdraw" << 2 << kOther << kOther << ""
                                     << "" << TxMiningWithdraw << TxMiningWithdraw;
    QTest::newRow("ticket miner") << "ticket"
                                  << "miner" << 2 << kOwnA << kTicket << "a"
                                  << "" << TxMined << TxMined;
    QTest::newRow("ticket open") << "ticket"
                                 << "open" << 2 << kOwnA << kTicket << "a"
                                 << "" << TxTicketBought << TxTicketBought;
    QTest::newRow("ticket close") << "ticket"
                                  << "close" << 2 << kOwnA << kTicket << "a"
                                  << "" << TxTicketClosed << TxTicketClosed;
    // Any other ticket action falls through to the label rules.
    QTest::newRow("ticket other action") << "ticket"
                                         << "bind" << 2 << kOwnA << kOther << "a"
                                         << "" << TxSent << TxSent;
    // A coins transfer to the ticket address is a freeze in both editions.
    QTest::newRow("freeze to ticket") << "coins"
                                      << "transfer" << 2 << kOwnA << kTicket << "a"
                                      << "" << TxFreezeMining << TxFreezeMining;
    // The mirex executor counts only in the edition with coin type 1.
    QTest::newRow("mirex withdraw") << "mirex"
                                    << "withdraw" << 2 << kOther << kOwnA << ""
                                    << "a" << TxReceived << TxMiningWithdraw;
    QTest::newRow("mirex miner") << "mirex"
                                 << "miner" << 2 << kOwnA << kMirex << "a"
                                 << "" << TxSent << TxMined;
    QTest::newRow("mirex miner, no labels") << "mirex"
                                            << "miner" << 2 << kOther << kMirex << ""
                                            << "" << TxOther << TxMined;
    QTest::newRow("mirex topen") << "mirex"
                                 << "topen" << 2 << kOwnA << kMirex << "a"
                                 << "" << TxSent << TxTicketBought;
    QTest::newRow("mirex tclose") << "mirex"
                                  << "tclose" << 2 << kOwnA << kMirex << "a"
                                  << "" << TxSent << TxTicketClosed;
    // For mirex, buying and closing use topen and tclose; a plain open is no buy.
    QTest::newRow("mirex open is no ticket buy") << "mirex"
                                                 << "open" << 2 << kOwnA << kMirex << "a"
                                                 << "" << TxSent << TxSent;
    QTest::newRow("freeze to mirex") << "coins"
                                     << "transfer" << 2 << kOwnA << kMirex << "a"
                                     << "" << TxSent << TxFreezeMining;
    // A coins withdraw counts as a mining withdrawal only when it comes from the mirex address
    // with coin type 1; from any other address it stays received.
    QTest::newRow("withdraw from mirex") << "coins"
                                         << "withdraw" << 2 << kMirex << kOwnA << ""
                                         << "a" << TxReceived << TxMiningWithdraw;
    QTest::newRow("withdraw from elsewhere") << "coins"
                                             << "withdraw" << 2 << kOther << kOwnA << ""
                                             << "a" << TxReceived << TxReceived;
    // By the labels.
    QTest::newRow("to self") << "coins"
                             << "transfer" << 2 << kOwnA << kOwnB << "a"
                             << "b" << TxToSelf << TxToSelf;
    QTest::newRow("sent") << "coins"
                          << "transfer" << 2 << kOwnA << kOther << "a"
                          << "" << TxSent << TxSent;
    QTest::newRow("received") << "coins"
                              << "transfer" << 2 << kOther << kOwnA << ""
                              << "a" << TxReceived << TxReceived;
    QTest::newRow("other") << "token"
                           << "transfer" << 2 << kOther << kOther << ""
                           << "" << TxOther << TxOther;
    // Own is known only from the labels: with both labels empty the row is other, even for the two
    // own addresses.
    QTest::newRow("empty labels are not own") << "coins"
                                              << "transfer" << 2 << kOwnA << kOwnB << ""
                                              << "" << TxOther << TxOther;
    QTest::newRow("executor names are case-sensitive") << "Ticket"
                                                       << "miner" << 2 << kOther << kOther << ""
                                                       << "" << TxOther << TxOther;
}

void TestTransactionRules::classify()
{
    QFETCH(QString, execer);
    QFETCH(QString, action);
    QFETCH(int, receipt);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, fromLabel);
    QFETCH(QString, toLabel);
    QFETCH(TransactionsType, type0);
    QFETCH(TransactionsType, type1);
    const TxFacts facts{execer, action, receipt, from, to, fromLabel, toLabel};
    QCOMPARE(ClassifyTransaction(facts, executors(0)), type0);
    QCOMPARE(ClassifyTransaction(facts, executors(1)), type1);
}

void TestTransactionRules::amountTexts_data()
{
    QTest::addColumn<TransactionsType>("type");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("amountText");
    QTest::addColumn<QString>("givenTypeText");

    // Amounts are in units of 10^-8: 1234567890 is 12.3456789, cut to four places as 12.3456
    // rather than rounded to 12.3457.
    QTest::newRow("received, cut not rounded") << TxReceived << 1234567890.0 << "+ 12.3456 KVN"
                                               << "+ 12.3456 KVN";
    QTest::newRow("mined") << TxMined << 1800000000.0 << "+ 18.0000 KVN"
                           << "+ 18.0000 KVN";
    // 99999 is 0.00099999, cut to 0.0009.
    QTest::newRow("withdraw") << TxMiningWithdraw << 99999.0 << "+ 0.0009 KVN"
                              << "+ 0.0009 KVN";
    QTest::newRow("sent") << TxSent << 150000000.0 << "- 1.5000 KVN"
                          << "- 1.5000 KVN";
    QTest::newRow("freeze") << TxFreezeMining << 100000.0 << "- 0.0010 KVN"
                            << "- 0.0010 KVN";
    QTest::newRow("failed") << TxFailed << 100000000.0 << "- 1.0000 KVN"
                            << "- 1.0000 KVN";
    // From here on the two functions differ: TxAmountText gives a minus sign,
    // TxAmountTextForGivenType a plus.
    QTest::newRow("to self") << TxToSelf << 100000000.0 << "- 1.0000 KVN"
                             << "+ 1.0000 KVN";
    QTest::newRow("other") << TxOther << 0.0 << "- 0.0000 KVN"
                           << "+ 0.0000 KVN";
    QTest::newRow("ticket bought") << TxTicketBought << 1e11 << "- 1000.0000 KVN"
                                   << "+ 1000.0000 KVN";
    QTest::newRow("ticket closed") << TxTicketClosed << 1e11 << "- 1000.0000 KVN"
                                   << "+ 1000.0000 KVN";
    QTest::newRow("back notify") << TxBackNotify << 1e8 << "- 1.0000 KVN"
                                 << "+ 1.0000 KVN";
}

void TestTransactionRules::amountTexts()
{
    QFETCH(TransactionsType, type);
    QFETCH(double, amount);
    QFETCH(QString, amountText);
    QFETCH(QString, givenTypeText);
    QCOMPARE(TxAmountText(type, amount, QStringLiteral("KVN")), amountText);
    QCOMPARE(TxAmountTextForGivenType(type, amount, QStringLiteral("KVN")), givenTypeText);
    // The fee is always shown as an expense: 100000 units is 0.0010.
    QCOMPARE(TxFeeText(100000, QStringLiteral("KVN")), QStringLiteral("- 0.0010 KVN"));
    // Before the node has told the symbol the text ends in the blank.
    QVERIFY(TxAmountText(type, amount, QString()).endsWith(QLatin1Char(' ')));
}

void TestTransactionRules::netAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("net");

    // 12.3456 + 0.0010 = 12.3466, written with the same sign and symbol.
    QTest::newRow("spent") << "- 12.3456 KVN"
                           << "- 0.0010 KVN"
                           << "KVN"
                           << "- 12.3466 KVN";
    QTest::newRow("1.5 and 0.001") << "- 1.5000 KVN"
                                   << "- 0.0010 KVN"
                                   << "KVN"
                                   << "- 1.5010 KVN";
    // With no symbol the inputs end in the blank, and the net text does too.
    QTest::newRow("no symbol yet") << "- 1.5000 "
                                   << "- 0.0010 "
                                   << ""
                                   << "- 1.5010 ";
    // A symbol containing a blank is not parsed: the amount text comes back unchanged, without the
    // fee added.
    QTest::newRow("symbol with a blank") << "- 1.5000 K V"
                                         << "- 0.0010 K V"
                                         << "K V"
                                         << "- 1.5000 K V";
    // Empty inputs give an empty net text.
    QTest::newRow("empty texts") << ""
                                 << ""
                                 << "KVN"
                                 << "";
}

void TestTransactionRules::netAmount()
{
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    QFETCH(QString, symbol);
    QFETCH(QString, net);
    QCOMPARE(TxNetAmountText(amount, fee, symbol), net);
}

void TestTransactionRules::labelSuffix()
{
    // kOwnB is own but has an empty label; kOwnA is in both maps.
    const QMap<QString, QString> mine{{kOwnA, QStringLiteral("savings")}, {kOwnB, QString()}};
    const QMap<QString, QString> friends{{kOwnA, QStringLiteral("bob")}, {kOther, QStringLiteral("<b>eve</b>")}};
    // For an address in both maps, the own label is used.
    QCOMPARE(TxLabelSuffix(kOwnA, mine, friends), QStringLiteral(" (my address, label: savings)"));
    // The friend's label comes back as stored, markup included.
    QCOMPARE(TxLabelSuffix(kOther, mine, friends), QStringLiteral(" (friend address, label: <b>eve</b>)"));
    // An own address with an empty label gets no suffix at all.
    QCOMPARE(TxLabelSuffix(kOwnB, mine, friends), QString());
    QCOMPARE(TxLabelSuffix(kOwnB, {}, {}), QString());
}

void TestTransactionRules::pageKey_data()
{
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("key");
    // The height is padded to 13 digits and the index to 5: 0000000001234 followed by 00005.
    QTest::newRow("1234/5") << qint64(1234) << qint64(5) << "000000000123400005";
    QTest::newRow("0/0") << qint64(0) << qint64(0) << "000000000000000000";
    // The widest values fill all 18 digits.
    QTest::newRow("widest") << qint64(9999999999999) << qint64(99999) << "999999999999999999";
}

void TestTransactionRules::pageKey()
{
    QFETCH(qint64, height);
    QFETCH(qint64, index);
    QFETCH(QString, key);
    QCOMPARE(TxPageKey(height, index), key);
    QCOMPARE(TxPageKey(height, index).size(), 18);
}

void TestTransactionRules::errorLog_data()
{
    QTest::addColumn<QVariantMap>("receipt");
    QTest::addColumn<QString>("log");
    auto log = [](int ty, const char* text) { return QVariantMap{{"ty", ty}, {"log", QString::fromUtf8(text)}}; };
    // When the receipt's ty is 1, TxErrorLog returns the first log whose ty is 1; a later ty 1 log
    // is ignored.
    QTest::newRow("first ty 1 log")
        << QVariantMap{{"ty", 1}, {"logs", QVariantList{log(2, "fee"), log(1, "ErrNoBalance"), log(1, "second")}}}
        << "ErrNoBalance";
    // A receipt ty other than 1 gives no log, whatever the logs hold.
    QTest::newRow("receipt ty 2") << QVariantMap{{"ty", 2}, {"logs", QVariantList{log(1, "ErrNoBalance")}}} << "";
    QTest::newRow("receipt ty 0") << QVariantMap{{"ty", 0}, {"logs", QVariantList{log(1, "ErrNoBalance")}}} << "";
    QTest::newRow("no ty 1 log") << QVariantMap{{"ty", 1}, {"logs", QVariantList{log(2, "fee")}}} << "";
    QTest::newRow("no logs") << QVariantMap{{"ty", 1}} << "";
}

void TestTransactionRules::errorLog()
{
    QFETCH(QVariantMap, receipt);
    QFETCH(QString, log);
    QCOMPARE(TxErrorLog(receipt), log);
}

void TestTransactionRules::parseDetail()
{
    const QByteArray json = "{\"txHash\":\"0xab\",\"blockTime\":1700000000,\"height\":1234,\"index\":5,"
                            "\"amount\":1234567890,\"fromAddr\":\"1From\",\"actionName\":\"transfer\","
                            "\"tx\":{\"to\":\"1To\",\"fee\":3000000000,\"execer\":\"coins\","
                            "\"payload\":{\"Value\":{\"Transfer\":{\"note\":\"rent <b>\"}}}},"
                            "\"receipt\":{\"ty\":1,\"logs\":[{\"ty\":1,\"log\":\"ErrNoBalance\"}]}}";
    const TxDetail d = ParseTxDetail(QJsonDocument::fromJson(json).toVariant().toMap());
    QCOMPARE(d.txHash, QStringLiteral("0xab"));
    // blockTime is compared as an unsigned value.
    QCOMPARE(d.blockTime, 1700000000u);
    QCOMPARE(d.height, qint64(1234));
    QCOMPARE(d.index, qint64(5));
    QCOMPARE(d.amount, 1234567890.0);
    QCOMPARE(d.fromAddress, QStringLiteral("1From"));
    // The recipient and the execer come from the nested tx object, and the note from its payload.
    QCOMPARE(d.toAddress, QStringLiteral("1To"));
    QCOMPARE(d.actionName, QStringLiteral("transfer"));
    QCOMPARE(d.execer, QStringLiteral("coins"));
    // Above 2^31: a 32-bit read would wrap to a negative fee.
    QCOMPARE(d.fee, qint64(3000000000));
    // 3000000000 units give 30.0000.
    QCOMPARE(TxFeeText(double(d.fee), QStringLiteral("KVN")), QStringLiteral("- 30.0000 KVN"));
    QCOMPARE(d.note, QStringLiteral("rent <b>"));
    QCOMPARE(d.receiptTy, 1);
    QCOMPARE(d.errorLog, QStringLiteral("ErrNoBalance"));

    // An empty map gives zeros and empty strings rather than failing.
    const TxDetail empty = ParseTxDetail({});
    QCOMPARE(empty.blockTime, 0u);
    QCOMPARE(empty.fee, qint64(0));
    QVERIFY(empty.txHash.isEmpty() && empty.note.isEmpty() && empty.errorLog.isEmpty());
}

void TestTransactionRules::requestParams()
{
    // An empty key with direction 0 asks for the newest page.
    QCOMPARE(WalletTxListParams(QString(), 15, 0), QByteArray("{\"fromTx\":\"\",\"count\":15,\"direction\":0}"));
    QCOMPARE(WalletTxListParams(QStringLiteral("000000000123400005"), 15, 1),
             QByteArray("{\"fromTx\":\"000000000123400005\",\"count\":15,\"direction\":1}"));
    // A key is only ever digits, but whatever it holds stays inside its JSON string.
    QCOMPARE(WalletTxListParams(QStringLiteral("a\"}b"), 15, 0),
             QByteArray("{\"fromTx\":\"a\\\"}b\",\"count\":15,\"direction\":0}"));
}

// Keys of a history of 47 transactions numbered 1 (oldest) to 47, as the node pages them.
static QString key(int n)
{
    // Index 0 for every transaction, so the key order follows n.
    return TxPageKey(n, 0);
}

void TestTransactionRules::pagerWalksForwardAndBack()
{
    TxPager p;
    TxPager::Request r = p.firstPage();
    QCOMPARE(r.fromTx, QString());
    QCOMPARE(r.direction, 0);
    // After a direction 0 answer, the prev key is the page's newest key and the next key its
    // oldest: 47 and 33.
    QCOMPARE(p.replyArrived(r.seq, false, 15, key(47), key(33)), TxPager::Outcome::Shown);
    QCOMPARE(p.prevPageKey(), key(47));
    QCOMPARE(p.nextPageKey(), key(33));
    // Refresh is on only while page 0 shows; a full page of 15 turns > on.
    QVERIFY(p.refreshOn() && !p.prevEnabled() && p.nextEnabled());

    r = *p.nextPage();
    QCOMPARE(r.fromTx, key(33));
    QCOMPARE(r.direction, 0);
    QVERIFY(!p.refreshOn() && p.prevEnabled()); // switched at the click
    QCOMPARE(p.replyArrived(r.seq, false, 15, key(32), key(18)), TxPager::Outcome::Shown);
    r = *p.nextPage();
    QCOMPARE(p.replyArrived(r.seq, false, 15, key(17), key(3)), TxPager::Outcome::Shown);
    r = *p.nextPage();
    QCOMPARE(r.fromTx, key(3));
    // Only 2 transactions are left: a short page turns > off, and index 3 is the fourth page.
    QCOMPARE(p.replyArrived(r.seq, false, 2, key(2), key(1)), TxPager::Outcome::Shown);
    QCOMPARE(p.pageIndex(), 3);
    QVERIFY(!p.nextEnabled());

    // Back: direction 1 from the newest key of the page, oldest first.
    r = *p.prevPage();
    QCOMPARE(r.fromTx, key(2));
    QCOMPARE(r.direction, 1);
    // Direction 1 answers come oldest first, so the first key passed is the page's oldest: the
    // pager stores it as the next-page key and the last one as the prev-page key.
    QCOMPARE(p.replyArrived(r.seq, false, 15, key(3), key(17)), TxPager::Outcome::Shown);
    QCOMPARE(p.nextPageKey(), key(3));
    QCOMPARE(p.prevPageKey(), key(17));
    QVERIFY(p.nextEnabled()); // direction 1 always leaves ">" on
    r = *p.prevPage();
    QCOMPARE(r.fromTx, key(17));
    QCOMPARE(p.replyArrived(r.seq, false, 15, key(18), key(32)), TxPager::Outcome::Shown);
    QCOMPARE(p.pageIndex(), 1);
    QVERIFY(!p.refreshOn());
    // Back to page 0 is the first page again.
    r = *p.prevPage();
    // From page 1, < asks for the first page with no key rather than walking back by key.
    QCOMPARE(r.fromTx, QString());
    QCOMPARE(r.direction, 0);
    QVERIFY(p.refreshOn() && !p.prevEnabled());
    QCOMPARE(p.replyArrived(r.seq, false, 15, key(47), key(33)), TxPager::Outcome::Shown);
    QCOMPARE(p.pageIndex(), 0);
}

void TestTransactionRules::pagerIgnoresStaleAndRepeatedClicks()
{
    TxPager p;
    TxPager::Request first = p.firstPage();
    QCOMPARE(p.replyArrived(first.seq, false, 15, key(47), key(33)), TxPager::Outcome::Shown);

    // A refresh goes out, then ">" before its answer: the refresh gives way.
    const TxPager::Request refresh = p.refresh();
    // A refresh makes the pager busy without counting as navigation.
    QVERIFY(p.busy() && !p.navigating());
    const auto next = p.nextPage();
    QVERIFY(next);
    QCOMPARE(next->fromTx, key(33));
    // Repeated ">" while page 2 is on its way: nothing more is sent.
    QVERIFY(!p.nextPage());
    // < is refused too while a page change is on its way.
    QVERIFY(!p.prevPage());
    QCOMPARE(p.replyArrived(next->seq, false, 15, key(32), key(18)), TxPager::Outcome::Shown);
    // The late refresh answer changes neither the page nor its keys.
    QCOMPARE(p.replyArrived(refresh.seq, false, 15, key(47), key(33)), TxPager::Outcome::Ignored);
    QCOMPARE(p.pageIndex(), 1);
    QCOMPARE(p.prevPageKey(), key(32));
    QCOMPARE(p.nextPageKey(), key(18));
    // An answer that came twice counts once.
    QCOMPARE(p.replyArrived(next->seq, false, 15, key(32), key(18)), TxPager::Outcome::Ignored);

    // A lost request frees the buttons again and leaves the page as it was.
    const auto lost = p.nextPage();
    QVERIFY(lost && p.navigating());
    // The page index moves at the click, before the answer comes.
    QCOMPARE(p.pageIndex(), 2);
    // requestLost puts back the index the pager had before the lost click.
    p.requestLost(lost->seq);
    QVERIFY(!p.busy());
    QCOMPARE(p.pageIndex(), 1);
    // The keys are unchanged, so > asks again from key(18).
    QCOMPARE(p.nextPage()->fromTx, key(18));

    // The first page always goes out and makes an earlier page change stale.
    const TxPager::Request home = p.firstPage();
    QVERIFY(home.seq > lost->seq);
    QVERIFY(p.refreshOn());
}

void TestTransactionRules::pagerIgnoresAnOlderAnswerWhileTheNewerIsOnItsWay_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<PagerAsk>("older");
    QTest::addColumn<PagerAsk>("newer");
    QTest::addColumn<bool>("olderFailed");
    QTest::addColumn<int>("olderCount");
    QTest::addColumn<int>("page");                 // where the newer request leads
    QTest::addColumn<TxPager::Outcome>("outcome"); // of the newer answer
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QString>("lastKey");
    QTest::addColumn<QString>("prevKey");
    QTest::addColumn<QString>("nextKey");

    using A = PagerAsk;
    const auto shown = TxPager::Outcome::Shown;
    const auto refreshed = TxPager::Outcome::Refreshed;
    // Each row starts on startPage, sends older then newer, and answers older with keys 90 and 76
    // that no real page has, so any use of them would show.
    QTest::newRow("refresh, while > is on its way")
        << 0 << A::Refresh << A::Next << false << 15 << 1 << shown << key(32) << key(18) << key(32) << key(18);
    // For two refreshes, the newer answer counts as Refreshed, with keys that show a new
    // transaction 48 at the top.
    QTest::newRow("refresh, while the next refresh is on its way")
        << 0 << A::Refresh << A::Refresh << false << 15 << 0 << refreshed << key(48) << key(34) << key(48) << key(34);
    QTest::newRow(">, while 首页 is on its way")
        << 0 << A::Next << A::First << false << 15 << 0 << shown << key(47) << key(33) << key(47) << key(33);
    QTest::newRow("<, while 首页 is on its way")
        << 2 << A::Prev << A::First << false << 15 << 0 << shown << key(47) << key(33) << key(47) << key(33);
    // An empty older answer, which would otherwise turn > off, is ignored too.
    QTest::newRow("an empty <, while 首页 is on its way")
        << 2 << A::Prev << A::First << false << 0 << 0 << shown << key(47) << key(33) << key(47) << key(33);
    QTest::newRow("首页, while the refresh after it is on its way")
        << 1 << A::First << A::Refresh << false << 15 << 0 << shown << key(47) << key(33) << key(47) << key(33);
    // A failed older answer is ignored rather than kept as an error.
    QTest::newRow("a refused refresh, while > is on its way")
        << 0 << A::Refresh << A::Next << true << 0 << 1 << shown << key(32) << key(18) << key(32) << key(18);
    QTest::newRow("an empty >, while 首页 is on its way")
        << 1 << A::Next << A::First << false << 0 << 0 << shown << key(47) << key(33) << key(47) << key(33);
}

// The answer to an older request comes while the newer one is still on its way: it changes
// neither the page, nor its keys, nor the buttons, and the newer answer still counts.
void TestTransactionRules::pagerIgnoresAnOlderAnswerWhileTheNewerIsOnItsWay()
{
    QFETCH(int, startPage);
    QFETCH(PagerAsk, older);
    QFETCH(PagerAsk, newer);
    QFETCH(bool, olderFailed);
    QFETCH(int, olderCount);
    QFETCH(int, page);
    QFETCH(TxPager::Outcome, outcome);
    QFETCH(QString, firstKey);
    QFETCH(QString, lastKey);
    QFETCH(QString, prevKey);
    QFETCH(QString, nextKey);

    TxPager p;
    // Keys of pages 0 to 2 of the 47-transaction history.
    const QString keys[][2] = {{key(47), key(33)}, {key(32), key(18)}, {key(17), key(3)}};
    QCOMPARE(p.replyArrived(p.firstPage().seq, false, 15, keys[0][0], keys[0][1]), TxPager::Outcome::Shown);
    for (int n = 1; n <= startPage; ++n)
        QCOMPARE(p.replyArrived(p.nextPage()->seq, false, 15, keys[n][0], keys[n][1]), TxPager::Outcome::Shown);
    const QString prevBefore = p.prevPageKey();
    const QString nextBefore = p.nextPageKey();

    // Maps a data column to its pager call; refresh and firstPage always give a request, while the
    // two page turns give an optional that is empty when refused.
    const auto ask = [&p](PagerAsk action) -> std::optional<TxPager::Request> {
        switch (action) {
        case PagerAsk::Refresh:
            return p.refresh();
        case PagerAsk::Next:
            return p.nextPage();
        case PagerAsk::Prev:
            return p.prevPage();
        case PagerAsk::First:
            break;
        }
        return p.firstPage();
    };
    const auto olderRequest = ask(older);
    const auto newerRequest = ask(newer);
    QVERIFY(olderRequest && newerRequest);
    // seq rises with each request, and the pager uses it to tell older answers from newer ones.
    QVERIFY(newerRequest->seq > olderRequest->seq);

    QCOMPARE(p.replyArrived(olderRequest->seq, olderFailed, olderCount, key(90), key(76)), TxPager::Outcome::Ignored);
    QVERIFY(p.busy());
    QCOMPARE(p.pageIndex(), page);
    QCOMPARE(p.prevPageKey(), prevBefore);
    QCOMPARE(p.nextPageKey(), nextBefore);
    QVERIFY(p.nextEnabled());
    // The buttons already follow the page the newer request leads to, set at its click, and the
    // ignored answer leaves them as they are.
    QCOMPARE(p.prevEnabled(), page > 0);
    QCOMPARE(p.refreshOn(), page == 0);

    QCOMPARE(p.replyArrived(newerRequest->seq, false, 15, firstKey, lastKey), outcome);
    // Only the newer answer ends the busy state.
    QVERIFY(!p.busy());
    QCOMPARE(p.pageIndex(), page);
    QCOMPARE(p.prevPageKey(), prevKey);
    QCOMPARE(p.nextPageKey(), nextKey);
}

void TestTransactionRules::pagerKeepsPageOnErrorAndEmptyPage()
{
    TxPager p;
    QCOMPARE(p.replyArrived(p.firstPage().seq, false, 15, key(45), key(31)), TxPager::Outcome::Shown);
    QCOMPARE(p.replyArrived(p.nextPage()->seq, false, 15, key(30), key(16)), TxPager::Outcome::Shown);

    // An error keeps page, keys and buttons.
    auto r = p.nextPage();
    // A failure gives KeptError; the page stays 1 and > stays on, so the click can be tried again.
    QCOMPARE(p.replyArrived(r->seq, true, 0, QString(), QString()), TxPager::Outcome::KeptError);
    QCOMPARE(p.pageIndex(), 1);
    QCOMPARE(p.prevPageKey(), key(30));
    QCOMPARE(p.nextPageKey(), key(16));
    QVERIFY(p.nextEnabled() && p.prevEnabled() && !p.refreshOn());

    QCOMPARE(p.replyArrived(p.nextPage()->seq, false, 15, key(15), key(1)), TxPager::Outcome::Shown);
    // Nothing older: the last page stays with its keys, ">" goes off, "<" still leads back.
    r = p.nextPage();
    // Count 0 on a page change gives KeptEmpty, and the keys of page 2 remain.
    QCOMPARE(p.replyArrived(r->seq, false, 0, QString(), QString()), TxPager::Outcome::KeptEmpty);
    QCOMPARE(p.pageIndex(), 2);
    QCOMPARE(p.prevPageKey(), key(15));
    QCOMPARE(p.nextPageKey(), key(1));
    QVERIFY(!p.nextEnabled());
    r = p.prevPage();
    // < from the kept page asks from its newest key with direction 1.
    QCOMPARE(r->fromTx, key(15));
    QCOMPARE(r->direction, 1);

    // An error on the first page keeps it as well; the refresh stays on.
    TxPager q;
    QCOMPARE(q.replyArrived(q.firstPage().seq, false, 15, key(45), key(31)), TxPager::Outcome::Shown);
    // A failed refresh keeps the first page and its keys.
    QCOMPARE(q.replyArrived(q.refresh().seq, true, 0, QString(), QString()), TxPager::Outcome::KeptError);
    QCOMPARE(q.nextPageKey(), key(31));
    QVERIFY(q.refreshOn());
}

void TestTransactionRules::pagerReplyButtons_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("next");
    // > turns on only for a full page of 15; anything shorter means there is nothing older.
    QTest::newRow("15") << 15 << true;
    QTest::newRow("14") << 14 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("empty history") << 0 << false;
}

void TestTransactionRules::pagerReplyButtons()
{
    QFETCH(int, count);
    QFETCH(bool, next);
    TxPager p;
    // An empty history gives empty keys, which the pager stores as they are.
    const QString firstKey = count ? key(count) : QString();
    const QString lastKey = count ? key(1) : QString();
    QCOMPARE(p.replyArrived(p.firstPage().seq, false, count, firstKey, lastKey), TxPager::Outcome::Shown);
    QCOMPARE(p.nextEnabled(), next);
    QCOMPARE(p.prevPageKey(), firstKey);
    QCOMPARE(p.nextPageKey(), lastKey);
}

// The timed refresh is due only on the first page with nothing on its way: its answer, an error
// or a loss each end the wait; a later page never refreshes.
void TestTransactionRules::pagerRefreshWaitsForTheRequestOnItsWay()
{
    TxPager p;
    const TxPager::Request first = p.firstPage();
    // Not due while the first page's request is on its way.
    QVERIFY(!p.refreshDue());
    QCOMPARE(p.replyArrived(first.seq, false, 15, key(47), key(33)), TxPager::Outcome::Shown);
    QVERIFY(p.refreshDue());

    TxPager::Request refresh = p.refresh();
    QVERIFY(!p.refreshDue());
    QCOMPARE(p.replyArrived(refresh.seq, false, 15, key(48), key(34)), TxPager::Outcome::Refreshed);
    QVERIFY(p.refreshDue());
    refresh = p.refresh();
    QCOMPARE(p.replyArrived(refresh.seq, true, 0, QString(), QString()), TxPager::Outcome::KeptError);
    QVERIFY(p.refreshDue());
    refresh = p.refresh();
    p.requestLost(refresh.seq);
    QVERIFY(p.refreshDue());

    // A page change on its way, and the page it leads to.
    const auto next = p.nextPage();
    QVERIFY(next && !p.refreshDue());
    QCOMPARE(p.replyArrived(next->seq, false, 15, key(33), key(19)), TxPager::Outcome::Shown);
    // Not due on page 1, even with nothing on its way.
    QVERIFY(!p.refreshDue());
    const TxPager::Request home = p.firstPage();
    QVERIFY(!p.refreshDue());
    QCOMPARE(p.replyArrived(home.seq, false, 15, key(48), key(34)), TxPager::Outcome::Shown);
    // Due again once the first page is shown.
    QVERIFY(p.refreshDue());
}

WALLET_TEST_MAIN(TestTransactionRules)
#include "tst_transactionrules.moc"
