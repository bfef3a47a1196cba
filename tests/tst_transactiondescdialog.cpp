/*
 * Tests the transaction details text and dialog by giving TransactionDescDialog a one-row
 * QStandardItemModel that carries the roles of TransactionsListModel. The result of getHtmlText is
 * compared with a document built from line(), one bold label and value per line, in a fixed order:
 * date, origin, recipient, the lines that depend on the type, executor, function and hash. The
 * English translation is installed and the coin symbol set first, since the labels go through the
 * translation and the amounts end in the symbol. Other tests check HTML escaping of every field,
 * when the error line appears, and the dialog's widgets.
 */
#include "testmain.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "transactions/transactiondescdialog.h"
#include "transactions/transactionslistmodel.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

namespace {

// Defaults describe a plain transfer, with amount and fee texts in the form the rules produce;
// each test overrides only the fields it varies.
struct Tx
{
    int type = TxOther;
    QString from = QStringLiteral("1From");
    QString to = QStringLiteral("1To");
    QString amount = QStringLiteral("- 1.5000 KVN");
    QString fee = QStringLiteral("- 0.0010 KVN");
    QString execer = QStringLiteral("coins");
    QString action = QStringLiteral("transfer");
    // note and errorLog start empty, so by default neither a note line nor an error line is
    // expected.
    QString note;
    QString errorLog;
};

// One row holding the roles the dialog reads; it reads through any model.
QStandardItemModel* modelOf(const Tx& tx)
{
    // The caller owns the returned model; after appendRow the model owns the item.
    auto* model = new QStandardItemModel;
    auto* item = new QStandardItem;
    item->setData(tx.from, TransactionsListModel::FromAddressRole);
    item->setData(tx.to, TransactionsListModel::ToAddressRole);
    // Hash and date are the same in every row; the expected documents spell them out literally.
    item->setData(QStringLiteral("0xhash"), TransactionsListModel::TxHashRole);
    item->setData(QStringLiteral("2026-01-02 03:04:05"), TransactionsListModel::DateRole);
    item->setData(tx.amount, TransactionsListModel::AmountRole);
    item->setData(tx.type, TransactionsListModel::TypeRole);
    item->setData(tx.fee, TransactionsListModel::FeeRole);
    item->setData(tx.execer, TransactionsListModel::ExecerRole);
    item->setData(tx.action, TransactionsListModel::ActionNameRole);
    item->setData(tx.note, TransactionsListModel::NoteRole);
    item->setData(tx.errorLog, TransactionsListModel::ErrorLogRole);
    model->appendRow(item);
    return model;
}

QString html(const Tx& tx)
{
    // The model only has to outlive the call, because the result is a string built from the index.
    QScopedPointer<QStandardItemModel> model(modelOf(tx));
    return TransactionDescDialog::getHtmlText(model->index(0, 0));
}

QString line(const QString& label, const QString& value)
{
    // One line as the dialog writes it: bold label with a colon, a space, the value, then a line
    // break.
    return "<b>" + label + ":</b> " + value + "<br>";
}

} // namespace

class TestTransactionDescDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void document_data();
    void document();
    void escapesEveryValue();
    void errorLine_data();
    void errorLine();
    void dialogShowsTheDocument();
};

void TestTransactionDescDialog::initTestCase()
{
    // Static so it stays alive while installed; a local translator would be destroyed before the
    // tests run.
    static QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/en")));
    QCoreApplication::installTranslator(&translator);
    // The amount texts in the data rows end in this symbol.
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    // Fills the error-code table in which the table key row of errorLine is looked up.
    InitErrorCode();
}

void TestTransactionDescDialog::document_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("errorLog");
    QTest::addColumn<QString>("body"); // the lines between the recipient and the executor

    // Ticket and trade executor addresses from the style config, the ones the dialog marks as
    // contracts.
    const QString ticket = CStyleConfig::GetInstance()->m_strTicketExecAddr;
    const QString trade = CStyleConfig::GetInstance()->m_strTradeExecAddr;
    // The note's markup comes back escaped, and the net amount adds the fee to the expense: 1.5000
    // + 0.0010 = 1.5010.
    QTest::newRow("sent, with note") << int(TxSent) << "1From"
                                     << "1To"
                                     << "- 1.5000 KVN"
                                     << "transfer"
                                     << "rent <b>May</b>"
                                     << ""
                                     << line("expend", "- 1.5000 KVN") + line("free", "- 0.0010 KVN") +
                                            line("net amount", "- 1.5010 KVN") +
                                            line("note", "rent &lt;b&gt;May&lt;/b&gt;");
    // A received transfer has no fee line, and its net amount equals the income.
    QTest::newRow("received") << int(TxReceived) << "1From"
                              << "1To"
                              << "+ 12.3456 KVN"
                              << "transfer"
                              << ""
                              << "" << line("income", "+ 12.3456 KVN") + line("net amount", "+ 12.3456 KVN");
    // A withdrawal from the trade contract shows a fee line, yet its net amount stays the income.
    QTest::newRow("withdrawal received from the trade contract")
        << int(TxReceived) << trade << "1To"
        << "+ 12.3456 KVN"
        << "withdraw"
        << ""
        << "" << line("income", "+ 12.3456 KVN") + line("free", "- 0.0010 KVN") + line("net amount", "+ 12.3456 KVN");
    // Failed and to-self rows lose only the fee: there is no expend line, and the net is the fee
    // alone.
    QTest::newRow("failed") << int(TxFailed) << "1From"
                            << "1To"
                            << "- 1.5000 KVN"
                            << "transfer"
                            << ""
                            << "" << line("free", "- 0.0010 KVN") + line("net amount", "- 0.0010 KVN");
    QTest::newRow("to self") << int(TxToSelf) << "1From"
                             << "1To"
                             << "- 1.5000 KVN"
                             << "transfer"
                             << ""
                             << "" << line("free", "- 0.0010 KVN") + line("net amount", "- 0.0010 KVN");
    // A freeze to the ticket contract is an expense plus the fee: 1000.0000 + 0.0010 = 1000.0010.
    QTest::newRow("freeze to the ticket contract")
        << int(TxFreezeMining) << "1From" << ticket << "- 1000.0000 KVN"
        << "transfer"
        << ""
        << ""
        << line("expend", "- 1000.0000 KVN") + line("free", "- 0.0010 KVN") + line("net amount", "- 1000.0010 KVN");
    // A mined row has no fee line, and its from line names mining instead of the sender.
    QTest::newRow("mined") << int(TxMined) << "1From" << ticket << "+ 18.0000 KVN"
                           << "miner"
                           << ""
                           << "" << line("income", "+ 18.0000 KVN") + line("net amount", "+ 18.0000 KVN");
}

void TestTransactionDescDialog::document()
{
    QFETCH(int, type);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, amount);
    QFETCH(QString, action);
    QFETCH(QString, note);
    QFETCH(QString, errorLog);
    QFETCH(QString, body);
    Tx tx;
    tx.type = type;
    tx.from = from;
    tx.to = to;
    tx.amount = amount;
    tx.action = action;
    tx.note = note;
    tx.errorLog = errorLog;

    // A known executor address is marked as a contract, sender and recipient alike.
    const QStringList contracts{CStyleConfig::GetInstance()->m_strTicketExecAddr,
                                CStyleConfig::GetInstance()->m_strTradeExecAddr};
    // The expected marking is built here and also checked against contractAddr itself, so the test
    // and the dialog agree on the prefix rule.
    const QString contractFrom = contracts.contains(from) ? "(contract)" + from : from;
    const QString contractTo = contracts.contains(to) ? "(contract)" + to : to;
    QString marked = to;
    TransactionDescDialog::contractAddr(marked);
    QCOMPARE(marked, contractTo);

    const QString origin = type == TxMined ? line("from", "mining") : line("from", contractFrom);
    // The frame and the line order are fixed; body is the part between the recipient and the
    // executor.
    const QString expected = "<html><font face='verdana, arial, helvetica, sans-serif'>" +
                             line("date", "2026-01-02 03:04:05") + origin + line("send", contractTo) + body +
                             line("actuator", "coins") + line("function", action) + line("ty hash", "0xhash") +
                             "</font></html>";
    QCOMPARE(html(tx), expected);
}

void TestTransactionDescDialog::escapesEveryValue()
{
    // Every text field carries markup, and none of it may reach the document unescaped.
    Tx tx;
    // TxFailed, so the error line is written and its escaping can be checked.
    tx.type = TxFailed;
    tx.from = QStringLiteral("<i>1From</i>");
    tx.to = QStringLiteral("1To&amp;");
    tx.execer = QStringLiteral("<script>x</script>");
    tx.action = QStringLiteral("a\"b'c");
    tx.note = QStringLiteral("<b>bold</b>");
    tx.errorLog = QStringLiteral("<img src=x>");
    const QString doc = html(tx);
    QVERIFY2(!doc.contains("<i>") && !doc.contains("<script>") && !doc.contains("<img") && !doc.contains("<b>bold"),
             qPrintable(doc));
    QVERIFY(doc.contains(line("from", "&lt;i&gt;1From&lt;/i&gt;")));
    // An entity already present is escaped again, so it shows as typed.
    QVERIFY(doc.contains(line("send", "1To&amp;amp;")));
    QVERIFY(doc.contains(line("note", "&lt;b&gt;bold&lt;/b&gt;")));
    QVERIFY(doc.contains(line("error info", "&lt;img src=x&gt;")));
    // Either form of the single quote passes; the double quote must become &quot;.
    QVERIFY(doc.contains(line("function", "a&quot;b'c")) || doc.contains(line("function", "a&quot;b&#39;c")));
}

void TestTransactionDescDialog::errorLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("errorLog");
    QTest::addColumn<QString>("shown");
    // A key found in the error table is shown as its text, and an unknown log is shown as it is.
    // An empty log, or any type other than failed, gives no error line.
    QTest::newRow("table key") << int(TxFailed) << "ErrNoBalance" << ErrorCodeText(QStringLiteral("ErrNoBalance"));
    QTest::newRow("raw log") << int(TxFailed) << "out of gas"
                             << "out of gas";
    QTest::newRow("empty log") << int(TxFailed) << ""
                               << "";
    QTest::newRow("not failed") << int(TxSent) << "ErrNoBalance"
                                << "";
}

void TestTransactionDescDialog::errorLine()
{
    QFETCH(int, type);
    QFETCH(QString, errorLog);
    QFETCH(QString, shown);
    Tx tx;
    tx.type = type;
    tx.errorLog = errorLog;
    const QString doc = html(tx);
    // Guards the table key row: an empty text there would turn it into a row expecting no error
    // line.
    QVERIFY(!ErrorCodeText(QStringLiteral("ErrNoBalance")).isEmpty());
    if (shown.isEmpty())
        QVERIFY(!doc.contains("error info"));
    else
        QVERIFY2(doc.contains(line("error info", shown)), qPrintable(doc));
}

void TestTransactionDescDialog::dialogShowsTheDocument()
{
    Tx tx;
    tx.type = TxSent;
    tx.note = QStringLiteral("<b>not bold</b>");
    QScopedPointer<QStandardItemModel> model(modelOf(tx));
    TransactionDescDialog dialog(model->index(0, 0), nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("TransactionDescDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Transaction details"));
    QCOMPARE(dialog.size(), QSize(691, 298));
    auto* text = dialog.findChild<QTextEdit*>(QStringLiteral("detailText"));
    QVERIFY(text && text->isReadOnly());
    QCOMPARE(text->contextMenuPolicy(), Qt::NoContextMenu);
    // The edit's plain text shows the tags literally, so the note was escaped in the HTML and
    // displayed as text.
    QVERIFY(text->toPlainText().contains(QStringLiteral("note: <b>not bold</b>")));
    QVERIFY(text->toPlainText().contains(QStringLiteral("net amount: - 1.5010 KVN")));
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("CloseBtn"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("close"));
    // Clicked from inside the event loop that exec() starts; exec must return on Close and leave
    // the dialog hidden.
    QTimer::singleShot(0, close, &QPushButton::click);
    dialog.exec();
    QVERIFY(!dialog.isVisible());
}

WALLET_TEST_MAIN(TestTransactionDescDialog)
#include "tst_transactiondescdialog.moc"
