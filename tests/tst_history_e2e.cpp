#include "boxrecorder.h"
#include "devnodefixture.h"
#include "httpfixture.h"
#include "testmain.h"

#include "functionui/language.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "mainwindow/walletsendui.h"
#include "transactions/transactiondescdialog.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/transactionslistui.h"
#include "transactions/transactionsthread.h"
#include "transactions/txviewitemdelegate.h"
#include "app/walletstartup.h"
#include "connector/jsonconnector.h"
#include "widgets/coinamountfield.h"
#include "widgets/qvalidatedlineedit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include <memory>

// The whole wallet, built as main() builds it, against a development node that it starts itself.
class TestHistoryE2E : public QObject
{
    Q_OBJECT

private slots:
    void sentTransactionTopsTheHistoryWithItsNote();
    void syncStateReachesTheHomePage();
    void longNotePagesTurnAndComeBackToTheTop();
    void slowOrSilentNodeStillUpdatesTheFirstPage();
};

void TestHistoryE2E::sentTransactionTopsTheHistoryWithItsNote()
{
    const auto owned = DevNodeFixture::withOwnNodeName(QStringLiteral("hi"));
    DevNodeFixture& fx = *owned;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    fx.useHome();
    CStyleConfig::ResetForTest(fx.programDir());
    QVERIFY(fx.writeNodeSettings({{"HasSeed", true},
                                  {"Passphrase", "password1"},
                                  {"Unlock", "full"},
                                  {"SyncSeconds", 0},
                                  {"Accounts", 2},
                                  {"Balance", 300000000000LL},
                                  {"History", 20},
                                  {"IncomingEvery", 0},
                                  {"MineEvery", 0},
                                  {"BlockIntervalMs", 300}}));

    BoxRecorder boxes;

    {
        WalletStartup wallet(*qApp);
        MainUI* main = wallet.mainUI();
        // The lock state comes with every sixth round of the status poller: rounds without pauses
        // bring it as soon as the node answers.
        main->statusBarUI()->setPollIntervals(10000, 200);
        QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        TransactionsListUI* list = main->homepageUI()->transactionsListUI();
        WalletSendUI* send = main->homepageUI()->walletSendUI();
        QVERIFY(list && send);
        QSignalSpy refreshes(list->refreshThread(), &TransactionsThread::PostMsgWalletTxList);
        list->refreshThread()->setInterval(1500);
        auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 15, DevNodeFixture::ProgressTimeoutMs);
        // The rows are as high as the painter needs for its fonts, so no text is cut.
        QStyleOptionViewItem option;
        option.font = view->font();
        auto* delegate = qobject_cast<TxViewItemDelegate*>(view->itemDelegate());
        QVERIFY(delegate);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            QVERIFY(view->rowHeight(row) >= delegate->sizeHint(option, index).height());
            // A text the row has no room for is shortened, and shows whole as its tooltip; the
            // kind stays whole where the amount and the kind fit on the line.
            option.rect = view->visualRect(index);
            const TxViewItemDelegate::RowContent content = delegate->rowContent(option, index);
            const TxRowTexts shown = delegate->layout(option, content, view->viewport());
            const TxRowTexts& whole = content.texts;
            for (const auto& text : {qMakePair(whole.main, qMakePair(shown.main, shown.mainRect)),
                                     qMakePair(whole.typeName, qMakePair(shown.typeName, shown.typeNameRect)),
                                     qMakePair(whole.corner, qMakePair(shown.corner, shown.cornerRect)),
                                     qMakePair(whole.second, qMakePair(shown.second, shown.secondRect))}) {
                QVERIFY(option.rect.contains(text.second.second));
                if (text.second.first != text.first) {
                    QVERIFY2(text.second.first.contains(QChar(0x2026)), qPrintable(text.second.first));
                    QCOMPARE(txRowToolTip(whole, shown, text.second.second.center()), text.first);
                }
            }
            const QFontMetrics metrics(content.font);
            if (metrics.horizontalAdvance(whole.main + whole.typeName) + 16 <=
                TxRowGeometry::forRow(option.rect).topBand.width())
                QCOMPARE(shown.typeName, whole.typeName);
        }

        // The own list hands its accounts to the send page, which picks From itself.
        auto* from = send->findChild<QValidatedLineEdit*>(QStringLiteral("fromAddr"));
        QTRY_VERIFY_WITH_TIMEOUT(!from->text().isEmpty(), DevNodeFixture::ProgressTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(main->GetOutOfSync() && g_nStatus == Unlocked, DevNodeFixture::ProgressTimeoutMs);
        const QString sender = from->text(); // the page picks From again after the send
        // From here on the test gives the refreshes itself, so no count of clock ticks decides,
        // however slowly the node and the wallet answer: none is on its way when the send goes.
        list->refreshThread()->setInterval(600000);
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!list->pager().busy(), DevNodeFixture::ProgressTimeoutMs);
        const QString payTo = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
        const QString note = QStringLiteral("rent for <b>May</b>");
        send->findChild<QValidatedLineEdit*>(QStringLiteral("payTo"))->setText(payTo);
        send->findChild<QValidatedLineEdit*>(QStringLiteral("addAsLabel"))->setText(note);
        send->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->setValue(150000000);
        send->findChild<QPushButton*>(QStringLiteral("sendButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 2, DevNodeFixture::ProgressTimeoutMs);
        // The test also runs under zh_CN, where the wallet speaks Chinese.
        const QString sent = QCoreApplication::translate("WalletSendUI", "发送成功，等区块链确认后，等待列表中刷新!");
        QVERIFY2(boxes.shown.last().endsWith(sent), qPrintable(boxes.shown.join('\n')));

        // At the top of the first page after the one refresh that follows its block.
        const auto nodesNewestNote = [&fx] {
            return TransferNote(fx.call(QStringLiteral("Korvane.WalletTxList"),
                                        QJsonObject{{"fromTx", ""}, {"count", 1}, {"direction", 0}})
                                    .result.toObject()
                                    .value("txDetails")
                                    .toArray()
                                    .at(0)
                                    .toObject());
        };
        QTRY_COMPARE_WITH_TIMEOUT(nodesNewestNote(), note, DevNodeFixture::ProgressTimeoutMs);
        const auto top = [view](int role) { return view->model()->index(0, 0).data(role).toString(); };
        QVERIFY(top(TransactionsListModel::NoteRole) != note);
        const int ticksAtBlock = refreshes.size();
        emit list->refreshThread()->PostMsgWalletTxList();
        QTRY_VERIFY_WITH_TIMEOUT(top(TransactionsListModel::NoteRole) == note, DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(refreshes.size(), ticksAtBlock + 1);
        QCOMPARE(top(TransactionsListModel::ToAddressRole), payTo);
        QCOMPARE(top(TransactionsListModel::FromAddressRole), sender);
        QCOMPARE(view->model()->index(0, 0).data(TransactionsListModel::TypeRole).toInt(), int(TxSent));
        QVERIFY(top(TransactionsListModel::AmountRole).startsWith(QStringLiteral("- 1.5000 ")));
        const QJsonObject newest =
            fx.call(QStringLiteral("Korvane.WalletTxList"), QJsonObject{{"fromTx", ""}, {"count", 1}, {"direction", 0}})
                .result.toObject()
                .value("txDetails")
                .toArray()
                .at(0)
                .toObject();
        QCOMPARE(top(TransactionsListModel::TxHashRole), newest.value("txHash").toString());

        // A double-click opens its details, the note shown as text.
        QString details;
        QTimer::singleShot(0, [&details] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TransactionDescDialog*>(w)) {
                    details = dialog->findChild<QTextEdit*>(QStringLiteral("detailText"))->toPlainText();
                    dialog->close();
                }
        });
        QMetaObject::invokeMethod(list, "on_listTransactions_doubleClicked",
                                  Q_ARG(QModelIndex, view->model()->index(0, 0)));
        const auto field = [](const char* name) {
            return QCoreApplication::translate("TransactionDescDialog", name) + QStringLiteral(": ");
        };
        QVERIFY2(details.contains(field("备注") + note), qPrintable(details));
        QVERIFY2(details.contains(field("来自") + sender + QStringLiteral(" (")), qPrintable(details));
        if (!IsChineseLocale())
            QVERIFY(details.contains(QStringLiteral("from: ") + sender + QStringLiteral(" (my address, label: ")));
    }
}

// The node's sync state, as the status bar reads it, reaches both halves of the home page: the
// send page's red mark and the history's notice come and go with it. The first time the node is
// in sync the history goes back to its first page, even from a later one; later times do not.
void TestHistoryE2E::syncStateReachesTheHomePage()
{
    const auto owned = DevNodeFixture::withOwnNodeName(QStringLiteral("sy"));
    DevNodeFixture& fx = *owned;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    fx.useHome();
    CStyleConfig::ResetForTest(fx.programDir());
    // Far behind its peers from the start: it catches up only when told to.
    QVERIFY(fx.writeNodeSettings({{"HasSeed", true},
                                  {"Passphrase", "password1"},
                                  {"SyncSeconds", 3600},
                                  {"SyncBlocks", 500},
                                  {"Accounts", 2},
                                  {"History", 40},
                                  {"IncomingEvery", 0},
                                  {"MineEvery", 0},
                                  {"BlockIntervalMs", 600000}}));
    BoxRecorder boxes;

    {
        WalletStartup wallet(*qApp);
        MainUI* main = wallet.mainUI();
        StatusBarUI* bar = main->statusBarUI();
        bar->setPollIntervals(10000, 200);
        TransactionsListUI* list = main->homepageUI()->transactionsListUI();
        list->refreshThread()->setInterval(1000);
        auto* mark = main->homepageUI()->walletSendUI()->findChild<QLabel*>(QStringLiteral("labelWalletStatus"));
        auto* notice = list->findChild<QLabel*>(QStringLiteral("labelTransactionsStatus"));
        auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
        auto* next = list->findChild<QPushButton*>(QStringLiteral("nextPageBtn"));
        QVERIFY(mark && notice && view && next);
        const auto shown = [list, view](int page) {
            return !list->pager().busy() && list->pager().pageIndex() == page && view->model()->rowCount() == 15;
        };
        const auto topHash = [view] {
            return view->model()->index(0, 0).data(TransactionsListModel::TxHashRole).toString();
        };
        const QString newest =
            fx.call(QStringLiteral("Korvane.WalletTxList"), QJsonObject{{"fromTx", ""}, {"count", 1}, {"direction", 0}})
                .result.toObject()
                .value("txDetails")
                .toArray()
                .at(0)
                .toObject()
                .value("txHash")
                .toString();
        QVERIFY(!newest.isEmpty());
        const auto fallBehind = [&fx](int blocks) {
            QJsonObject param{{"blocks", blocks}};
            if (blocks > 0)
                param.insert("seconds", 3600);
            const DevNodeFixture::Reply r = fx.call(QStringLiteral("Dev.FallBehind"), param);
            return r.ok();
        };

        QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        // The status bar has the node's peers and knows it is behind them.
        QTRY_VERIFY_WITH_TIMEOUT(bar->latestHeight() > bar->currentHeight(), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(!bar->inSync() && !main->GetOutOfSync());
        QVERIFY(!mark->isHidden());
        QVERIFY(!notice->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(shown(0), DevNodeFixture::ProgressTimeoutMs);
        next->click();
        QTRY_VERIFY_WITH_TIMEOUT(shown(1), DevNodeFixture::ProgressTimeoutMs);
        const QString secondPage = topHash();
        QVERIFY(secondPage != newest);

        // In sync: both notices go, and the history is on its first page again.
        QVERIFY(fallBehind(0));
        QTRY_VERIFY_WITH_TIMEOUT(mark->isHidden(), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(notice->isHidden());
        QVERIFY(main->GetOutOfSync());
        QTRY_VERIFY_WITH_TIMEOUT(shown(0), DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(topHash(), newest);

        // Behind again, on the second page: both notices are back.
        next->click();
        QTRY_VERIFY_WITH_TIMEOUT(shown(1), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(fallBehind(50));
        QTRY_VERIFY_WITH_TIMEOUT(!mark->isHidden(), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(!notice->isHidden());
        QVERIFY(!main->GetOutOfSync());

        // In sync once more: the notices go and the page stays. A reload would be on its way by now,
        // sent as the notices went.
        QVERIFY(fallBehind(0));
        QTRY_VERIFY_WITH_TIMEOUT(mark->isHidden(), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(notice->isHidden());
        QVERIFY(shown(1));
        QCOMPARE(topHash(), secondPage);
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('\n')));
    }
}

// Pages of fifteen transactions with long notes are large replies, parsed aside: ">" and "首页"
// clicked in a row end on the first page, shown from its first row.
void TestHistoryE2E::longNotePagesTurnAndComeBackToTheTop()
{
    const auto owned = DevNodeFixture::withOwnNodeName(QStringLiteral("hl"));
    DevNodeFixture& fx = *owned;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    fx.useHome();
    CStyleConfig::ResetForTest(fx.programDir());
    QVERIFY(fx.writeNodeSettings({{"HasSeed", true},
                                  {"Passphrase", "password1"},
                                  {"SyncSeconds", 0},
                                  {"Accounts", 2},
                                  {"IncomingEvery", 0},
                                  {"MineEvery", 0},
                                  {"BlockIntervalMs", 600000}}));
    const BoxRecorder boxes;

    {
        WalletStartup wallet(*qApp);
        MainUI* main = wallet.mainUI();
        QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        TransactionsListUI* list = main->homepageUI()->transactionsListUI();
        list->refreshThread()->setInterval(600000); // the test turns the pages itself
        QTRY_VERIFY_WITH_TIMEOUT(fx.call(QStringLiteral("Korvane.GetAccounts")).ok(),
                                 DevNodeFixture::ProgressTimeoutMs);
        const QString own = fx.firstAccountAddress();
        // A note may hold 32,767 characters; 20,000 make a page of more than 256 KiB.
        for (int i = 0; i < 31; ++i)
            QVERIFY(fx.call(QStringLiteral("Dev.Receive"),
                            QJsonObject{{"addr", own},
                                        {"amount", 1e8},
                                        {"note", QString::number(i) + QString(20000, QLatin1Char('n'))}})
                        .ok());
        QVERIFY(fx.call(QStringLiteral("Dev.MakeBlocks"), QJsonObject{{"count", 1}}).ok());
        const QJsonArray all = fx.call(QStringLiteral("Korvane.WalletTxList"),
                                       QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}})
                                   .result.toObject()
                                   .value("txDetails")
                                   .toArray();
        QCOMPARE(all.size(), 15);
        QStringList firstPage;
        for (const QJsonValue& tx : all)
            firstPage << tx.toObject().value("txHash").toString();
        firstPage.sort();

        auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
        const auto rows = [view] {
            QStringList hashes;
            for (int r = 0; r < view->model()->rowCount(); ++r)
                hashes << view->model()->index(r, 0).data(TransactionsListModel::TxHashRole).toString();
            hashes.sort();
            return hashes;
        };
        auto* first = list->findChild<QPushButton*>(QStringLiteral("firstPageBtn"));
        auto* prev = list->findChild<QPushButton*>(QStringLiteral("prevPageBtn"));
        auto* next = list->findChild<QPushButton*>(QStringLiteral("nextPageBtn"));
        QTRY_VERIFY_WITH_TIMEOUT(!list->pager().busy(), DevNodeFixture::ProgressTimeoutMs);
        first->click();
        QTRY_VERIFY_WITH_TIMEOUT(!list->pager().busy() && rows() == firstPage, DevNodeFixture::ProgressTimeoutMs);
        QScrollBar* bar = view->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());

        next->click();
        first->click();
        QTRY_VERIFY_WITH_TIMEOUT(!list->pager().busy(), DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(rows(), firstPage);
        QCOMPARE(list->pager().pageIndex(), 0);
        QVERIFY(!prev->isEnabled());
        QVERIFY(list->refreshThread()->runPostMsg());
        QTRY_COMPARE(bar->value(), 0);
    }
}

// A node that answers the history more slowly than the page refreshes, then one that takes the
// request and never answers it: each new transaction still reaches the top of the first page.
void TestHistoryE2E::slowOrSilentNodeStillUpdatesTheFirstPage()
{
    const auto owned = DevNodeFixture::withOwnNodeName(QStringLiteral("sl"));
    DevNodeFixture& fx = *owned;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    fx.useHome();
    CStyleConfig::ResetForTest(fx.programDir());
    QVERIFY(fx.writeNodeSettings({{"HasSeed", true},
                                  {"Passphrase", "password1"},
                                  {"SyncSeconds", 0},
                                  {"Accounts", 1},
                                  {"History", 20},
                                  {"IncomingEvery", 0},
                                  {"MineEvery", 0},
                                  {"BlockIntervalMs", 600000}}));
    BoxRecorder boxes;
    const auto restore =
        qScopeGuard([] { BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs); });
    // Stands in for the node once the test says so; while silent it keeps history requests.
    bool silent = false;
    FixtureHttpServer relay;
    relay.setResponder([&](const QByteArray& body) -> FixtureHttpServer::Response {
        if (silent &&
            QJsonDocument::fromJson(body).object().value("method").toString() == QLatin1String("Korvane.WalletTxList"))
            return {200, QByteArray(), -1, true};
        const DevNodeFixture::Reply r = fx.post(body);
        return {r.httpStatus, r.body};
    });
    QVERIFY(relay.start());
    // A transfer from outside in a block of its own; its hash.
    const auto receive = [&fx] {
        const QString addr = fx.firstAccountAddress();
        const QString hash = fx.call(QStringLiteral("Dev.Receive"), QJsonObject{{"addr", addr}, {"amount", 1e8}})
                                 .result.toObject()
                                 .value("hash")
                                 .toString();
        return fx.call(QStringLiteral("Dev.MakeBlocks"), QJsonObject{{"count", 1}}).ok() ? hash : QString();
    };

    {
        WalletStartup wallet(*qApp);
        MainUI* main = wallet.mainUI();
        QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        TransactionsListUI* list = main->homepageUI()->transactionsListUI();
        auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 15, DevNodeFixture::ProgressTimeoutMs);
        const auto topHash = [view] { return view->model()->index(0, 0).data(TransactionsListModel::TxHashRole); };
        list->refreshThread()->setInterval(300);

        // Every history answer takes five refresh intervals.
        QVERIFY(
            fx.call(QStringLiteral("Dev.SetFault"), QJsonObject{{"delayMs", 1500}, {"method", "Korvane.WalletTxList"}})
                .ok());
        const QString slowHash = receive();
        QVERIFY(!slowHash.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(topHash().toString(), slowHash, DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(fx.call(QStringLiteral("Dev.SetFault"), QJsonObject{}).ok());

        // The node takes a history request and goes quiet; the wallet gives it up and asks again.
        BaseJsonConnector::setRequestTimeLimit(2000);
        silent = true;
        CStyleConfig::GetInstance()->m_strNetworkUrl = relay.url().toString();
        QTRY_COMPARE_WITH_TIMEOUT(relay.heldCount(), 1, DevNodeFixture::ProgressTimeoutMs);
        silent = false;
        const QString silentHash = receive();
        QVERIFY(!silentHash.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(topHash().toString(), silentHash, DevNodeFixture::ProgressTimeoutMs);
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('\n')));
    }
}

WALLET_TEST_MAIN(TestHistoryE2E)
#include "tst_history_e2e.moc"
