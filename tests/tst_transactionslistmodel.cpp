/*
 * Tests the transaction list model and its filter proxy with Qt Test. Entries are built directly
 * or from node-style maps, then added, replaced or cleared, and the tests check row order,
 * signals, role data and proxy settings. Two helpers in the anonymous namespace make entries and
 * WalletTxList maps that differ only in the fields a test varies. initTestCase must run first,
 * since the expected texts rely on the English translation and the coin symbol it sets. Each test
 * builds its own model, and QAbstractItemModelTester watches several of them so any breach of the
 * item-model contract fails the test.
 */
#include "testmain.h"

#include "functionui/styleconfig.h"
#include "transactions/transactionfilterproxy.h"
#include "transactions/transactionslistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// Builds an entry with fixed addresses, amount 1234567890 and fee 100000, so only hash, time,
// execer, action and receipt vary. Receipt 2 is the default, and 1 is what the tests use for a
// failed transaction. The note is derived from the hash, e.g. hash h1 gives note 'note h1', which
// lets tests see which of two same-hash entries survived.
TransactionsListEntry entry(const QString& hash, unsigned int time = 1700000000, const QString& execer = "coins",
                            const QString& action = "transfer", int receipt = 2)
{
    return TransactionsListEntry(time, QStringLiteral("1To"), QStringLiteral("1From"), hash, 1234567890, 100000, execer,
                                 action, receipt, QStringLiteral("note ") + hash, QStringLiteral("log"));
}

// A WalletTxList element as the node sends it.
QVariant txElement(const QString& hash, const QString& note = QStringLiteral("n"), unsigned int time = 1700000000)
{
    // The note sits at tx.payload.Value.Transfer.note and the receipt type at receipt.ty. The fill
    // tests vary only note, hash and blockTime, so any change seen after a refill comes from one
    // of those.
    return QVariantMap{{"amount", 100000000},
                       {"fromAddr", "1From"},
                       {"txHash", hash},
                       {"blockTime", time},
                       {"actionName", "transfer"},
                       {"receipt", QVariantMap{{"ty", 2}}},
                       {"tx", QVariantMap{{"to", "1To"},
                                          {"fee", 100000},
                                          {"execer", "coins"},
                                          {"payload", QVariantMap{{"Value", QVariantMap{{"Transfer",
                                                                                          QVariantMap{{"note", note}}}}}}}}}};
}

} // namespace

class TestTransactionsListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entryFields();
    void typeNames_data();
    void typeNames();
    void hashOrderAndDuplicates();
    void removeAllNoticesLastRowFirst();
    void fillKeepsAnUnchangedPage_data();
    void fillKeepsAnUnchangedPage();
    void indexAndRoles();
    void proxySettingsAndLimit();
};

void TestTransactionsListModel::initTestCase()
{
    // Static so the translator outlives this slot while it stays installed. The English texts
    // compared later, such as the type name Fail, come from it, and a failed load stops the whole
    // run here.
    static QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/en")));
    QCoreApplication::installTranslator(&translator);
    // Every amount and fee text below ends in this symbol.
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
}

void TestTransactionsListModel::entryFields()
{
    const TransactionsListEntry failed = entry(QStringLiteral("h1"), 1700000000, "coins", "transfer", 1);
    QCOMPARE(failed.type, TxFailed);
    // With 1e8 base units per coin, 1234567890 is 12.3456789, shown with four decimals and no
    // rounding up; the failed entry gets a minus sign.
    QCOMPARE(failed.amountText, QStringLiteral("- 12.3456 KVN"));
    QCOMPARE(failed.feeText, QStringLiteral("- 0.0010 KVN"));
    QCOMPARE(failed.dateText, QDateTime::fromSecsSinceEpoch(1700000000).toString("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(failed.note, QStringLiteral("note h1"));
    QCOMPARE(failed.errorLog, QStringLiteral("log"));
    QVERIFY(failed.extraText.isEmpty());
    // Without an address list there are no labels, and nothing breaks.
    QVERIFY(failed.fromLabel.isEmpty() && failed.toLabel.isEmpty());

    // Time 0 still yields a date text rather than an empty one, and the ticket/withdraw pair maps
    // to TxMiningWithdraw with a plus sign.
    const TransactionsListEntry withdraw = entry(QStringLiteral("h2"), 0, "ticket", "withdraw");
    QCOMPARE(withdraw.type, TxMiningWithdraw);
    QCOMPARE(withdraw.amountText, QStringLiteral("+ 12.3456 KVN"));
    QCOMPARE(withdraw.dateText, QDateTime::fromSecsSinceEpoch(0).toString("yyyy-MM-dd hh:mm:ss"));

    // This constructor takes the type directly instead of deriving it from execer, action and
    // receipt, and leaves execer and note empty.
    const TransactionsListEntry given(5, QStringLiteral("1To"), QStringLiteral("1From"), QStringLiteral("h3"), 1e8, 1e5,
                                      TxToSelf, QStringLiteral("extra"));
    QCOMPARE(given.type, TxToSelf);
    QCOMPARE(given.amountText, QStringLiteral("+ 1.0000 KVN"));
    QCOMPARE(given.feeText, QStringLiteral("- 0.0010 KVN"));
    QCOMPARE(given.extraText, QStringLiteral("extra"));
    QVERIFY(given.execer.isEmpty() && given.note.isEmpty());
}

void TestTransactionsListModel::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // Row labels and expected names come from one array, indexed by type value 0 to 10.
    const char* names[] = {"Other",       "Mined",       "Send", "Freeze mine", "Received", "Mine to retrieve",
                           "To yourself", "Back Notify", "Fail", "Buy ticket",  "Close"};
    for (int type = 0; type <= 10; ++type)
        QTest::newRow(names[type]) << type << QString::fromLatin1(names[type]);
    // Values outside 0..10 on either side fall back to Other.
    QTest::newRow("out of range") << 11 << "Other";
    QTest::newRow("negative") << -1 << "Other";
}

void TestTransactionsListModel::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(TransactionsListModel::typeName(type), name);
}

void TestTransactionsListModel::hashOrderAndDuplicates()
{
    TransactionsListModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Added out of order, so the check below proves the model sorts by hash rather than keeping
    // arrival order; each add announces one row.
    for (const char* hash : {"c", "a", "b"})
        model.AdddateEntry(entry(QString::fromLatin1(hash)));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.size(), 3);
    QCOMPARE(model.index(0, 0).data(TransactionsListModel::TxHashRole).toString(), QStringLiteral("a"));
    QCOMPARE(model.index(2, 0).data(TransactionsListModel::TxHashRole).toString(), QStringLiteral("c"));

    // A hash that is there already: the first entry stays, nothing is announced.
    TransactionsListEntry again = entry(QStringLiteral("b"));
    again.note = QStringLiteral("second");
    model.AdddateEntry(again);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.size(), 3);
    // Row 1 is b, and its note is still that of the first entry, not 'second'.
    QCOMPARE(model.index(1, 0).data(TransactionsListModel::NoteRole).toString(), QStringLiteral("note b"));
    // Case-sensitive order, by code units.
    model.AdddateEntry(entry(QStringLiteral("B")));
    // 'B' is code unit 0x42 and 'a' is 0x61, so B goes ahead of every lowercase hash.
    QCOMPARE(model.index(0, 0).data(TransactionsListModel::TxHashRole).toString(), QStringLiteral("B"));
}

void TestTransactionsListModel::removeAllNoticesLastRowFirst()
{
    TransactionsListModel model(nullptr);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    // Clearing an empty model emits nothing.
    model.RemoveALLEntry();
    QCOMPARE(removed.size(), 0);
    for (const char* hash : {"a", "b", "c"})
        model.AdddateEntry(entry(QString::fromLatin1(hash)));
    model.RemoveALLEntry();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(removed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The arguments are parent, first and last. Rows go one at a time from 2 down to 0, so
        // each notice names a single row that is the last one at that moment.
        QCOMPARE(removed.at(i).at(1).toInt(), 2 - i);
        QCOMPARE(removed.at(i).at(2).toInt(), 2 - i);
    }
}

void TestTransactionsListModel::fillKeepsAnUnchangedPage_data()
{
    QTest::addColumn<QVariantList>("next");
    QTest::addColumn<bool>("refilled");
    QTest::addColumn<QStringList>("notes");
    // The starting page; its rows sort to a, b, c, and the expected notes are listed in that
    // order.
    const QVariantList page{txElement("b"), txElement("a"), txElement("c")};
    QTest::newRow("the same page") << page << false << QStringList{"n", "n", "n"};
    QTest::newRow("the same page, other order")
        << QVariantList{txElement("c"), txElement("b"), txElement("a")} << false << QStringList{"n", "n", "n"};
    // The later duplicate a with note 'other' is dropped, so the page still equals the current
    // one.
    QTest::newRow("a hash twice, the first kept")
        << (page + QVariantList{txElement("a", "other")}) << false << QStringList{"n", "n", "n"};
    QTest::newRow("one note changed")
        << QVariantList{txElement("b"), txElement("a", "new"), txElement("c")} << true << QStringList{"new", "n", "n"};
    // A changed blockTime alone counts as a change even though every note stays n.
    QTest::newRow("one time changed")
        << QVariantList{txElement("b"), txElement("a", "n", 1700000001), txElement("c")} << true
        << QStringList{"n", "n", "n"};
    QTest::newRow("one fewer") << QVariantList{txElement("b"), txElement("a")} << true << QStringList{"n", "n"};
    // An empty page counts as changed and leaves no rows.
    QTest::newRow("empty") << QVariantList{} << true << QStringList{};
}

void TestTransactionsListModel::fillKeepsAnUnchangedPage()
{
    QFETCH(QVariantList, next);
    QFETCH(bool, refilled);
    QFETCH(QStringList, notes);
    TransactionsListModel model(nullptr);
    // Any breach of the item-model contract during the two fills is reported as a Qt Test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    FillTransactionsModel(model, {txElement("b"), txElement("a"), txElement("c")});
    QCOMPARE(model.rowCount(), 3);

    // The history poll brings the page again: rows that stay as they are get no notice.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // A changed page is applied as row removals and insertions, never a reset. Inserted counts one
    // notice per row of the new page, e.g. 2 for the case with one fewer.
    FillTransactionsModel(model, next);
    QCOMPARE(removed.size() > 0, refilled);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(inserted.size(), refilled ? notes.size() : 0);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, 0).data(TransactionsListModel::NoteRole).toString();
    QCOMPARE(shown, notes);
}

void TestTransactionsListModel::indexAndRoles()
{
    TransactionsListModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.AdddateEntry(entry(QStringLiteral("h"), 1700000123, "coins", "transfer", 1));
    QCOMPARE(model.columnCount(QModelIndex()), 1);
    // With one row, both row 1 and row -1 lie outside and give invalid indexes.
    QVERIFY(!model.index(1, 0).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    // Any column of an existing row answers as column 0 does.
    const QModelIndex far = model.index(0, 5);
    QVERIFY(far.isValid());
    QCOMPARE(far.data(TransactionsListModel::TxHashRole).toString(), QStringLiteral("h"));
    QCOMPARE(model.flags(far), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    const QModelIndex i = model.index(0, 0);
    // The display role holds the raw block time as an unsigned int, not the formatted date text.
    QCOMPARE(i.data(Qt::DisplayRole).userType(), int(QMetaType::UInt));
    QCOMPARE(i.data(Qt::DisplayRole).toUInt(), 1700000123u);
    // Qt::UserRole is 256 and the custom roles run from 257 to 270, so 256 and 271 fall outside
    // and return an invalid variant, as does the tooltip role.
    QVERIFY(!i.data(Qt::UserRole).isValid());
    QVERIFY(!i.data(Qt::UserRole + 15).isValid());
    QVERIFY(!i.data(Qt::ToolTipRole).isValid());
    QCOMPARE(i.data(TransactionsListModel::AmountRole).toString(), QStringLiteral("- 12.3456 KVN"));
    QCOMPARE(i.data(TransactionsListModel::TypeRole).toInt(), int(TxFailed));
    QCOMPARE(i.data(TransactionsListModel::TypeNameRole).toString(), QStringLiteral("Fail"));
    QCOMPARE(i.data(TransactionsListModel::DateRole).toString(),
             QDateTime::fromSecsSinceEpoch(1700000123).toString("yyyy-MM-dd hh:mm:ss"));
    // Labels are empty because no address list is attached, while the addresses still come
    // through.
    QCOMPARE(i.data(TransactionsListModel::FromLabelRole).toString(), QString());
    QCOMPARE(i.data(TransactionsListModel::FromAddressRole).toString(), QStringLiteral("1From"));
    QCOMPARE(i.data(TransactionsListModel::ToLabelRole).toString(), QString());
    QCOMPARE(i.data(TransactionsListModel::ToAddressRole).toString(), QStringLiteral("1To"));
    QCOMPARE(i.data(TransactionsListModel::FeeRole).toString(), QStringLiteral("- 0.0010 KVN"));
    QCOMPARE(i.data(TransactionsListModel::ExecerRole).toString(), QStringLiteral("coins"));
    QCOMPARE(i.data(TransactionsListModel::ActionNameRole).toString(), QStringLiteral("transfer"));
    QCOMPARE(i.data(TransactionsListModel::NoteRole).toString(), QStringLiteral("note h"));
    QCOMPARE(i.data(TransactionsListModel::ErrorLogRole).toString(), QStringLiteral("log"));
    QCOMPARE(int(TransactionsListModel::AmountRole), 257);
    QCOMPARE(int(TransactionsListModel::ErrorLogRole), 270);

    // setData stores nothing but makes the views reload.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Returns true and emits one modelReset, yet the note read back afterwards is unchanged.
    QVERIFY(model.setData(i, QStringLiteral("x"), Qt::EditRole));
    QCOMPARE(reset.size(), 1);
    QCOMPARE(i.data(TransactionsListModel::NoteRole).toString(), QStringLiteral("note h"));
}

void TestTransactionsListModel::proxySettingsAndLimit()
{
    TransactionsListModel model(nullptr);
    for (int n = 0; n < 20; ++n)
        model.AdddateEntry(entry(QStringLiteral("h%1").arg(n, 2, 10, QLatin1Char('0')), 1000 + n));
    TransactionFilterProxy proxy;
    proxy.setSourceModel(&model);
    QCOMPARE(proxy.dateFrom(), QDateTime::fromSecsSinceEpoch(0));
    // 4294967295 is the largest 32-bit unsigned value, the top of the range an unsigned int block
    // time can take.
    QCOMPARE(proxy.dateTo().toSecsSinceEpoch(), qint64(4294967295LL));
    // Every type bit is set and there is no limit, so all 20 rows pass by default.
    QCOMPARE(proxy.typeFilter(), 0xFFFFFFFFu);
    QCOMPARE(proxy.minAmount(), qint64(0));
    QCOMPARE(proxy.limit(), -1);
    QVERIFY(proxy.showInactive());
    QVERIFY(proxy.addressPrefix().isEmpty());
    QCOMPARE(proxy.rowCount(), 20);

    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
    proxy.setLimit(5);
    // The limit cuts the row count without a new filter run, so no layoutChanged is emitted.
    QCOMPARE(layout.size(), 0); // no new filter run
    QCOMPARE(proxy.rowCount(), 5);
    proxy.setLimit(50);
    QCOMPARE(proxy.rowCount(), 20);
    // A negative limit other than -1 also behaves as no limit.
    proxy.setLimit(-7);
    QCOMPARE(proxy.rowCount(), 20);
    // Restored so that the criteria checks below see all rows.
    proxy.setLimit(-1);

    // The criteria are kept, but every row passes.
    proxy.setTypeFilter(0);
    proxy.setDateRange(QDateTime::fromSecsSinceEpoch(5000), QDateTime::fromSecsSinceEpoch(6000));
    proxy.setAddressPrefix(QStringLiteral("zzz"));
    // Each of these would exclude every row if applied: a type mask of 0, a date range past all
    // times 1000 to 1019, a prefix no address has, and a minimum above every amount.
    proxy.setMinAmount(1000000000000LL);
    proxy.setShowInactive(false);
    QCOMPARE(proxy.rowCount(), 20);
    QCOMPARE(proxy.typeFilter(), 0u);
    QCOMPARE(proxy.dateFrom().toSecsSinceEpoch(), qint64(5000));
    QCOMPARE(proxy.dateTo().toSecsSinceEpoch(), qint64(6000));
    QCOMPARE(proxy.addressPrefix(), QStringLiteral("zzz"));
    QCOMPARE(proxy.minAmount(), 1000000000000LL);
    QVERIFY(!proxy.showInactive());

    // Sorted by the block time, newest first, as the list shows it.
    proxy.sort(0, Qt::DescendingOrder);
    // Descending by time puts h19, with time 1019, on top.
    QCOMPARE(proxy.index(0, 0).data(TransactionsListModel::TxHashRole).toString(), QStringLiteral("h19"));
}

WALLET_TEST_MAIN(TestTransactionsListModel)
#include "tst_transactionslistmodel.moc"
