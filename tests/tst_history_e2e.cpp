#include "devnodefixture.h"
#include "testmain.h"

#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/walletsendui.h"
#include "transactions/transactiondescdialog.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/transactionslistui.h"
#include "transactions/transactionsthread.h"
#include "walletstartup.h"
#include "widgets/coinamountfield.h"
#include "widgets/qvalidatedlineedit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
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

    QStringList boxes;
    WalletMessageBox::setHandler([&boxes](const WalletMessageBox::Request& r) {
        boxes << r.title + ": " + r.text;
        return r.defaultButton != QMessageBox::NoButton ? r.defaultButton : QMessageBox::Ok;
    });

    {
        WalletStartup wallet(*qApp);
        MainUI* main = wallet.mainUI();
        QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), 30000);
        TransactionsListUI* list = main->homepageUI()->transactionsListUI();
        WalletSendUI* send = main->homepageUI()->walletSendUI();
        QVERIFY(list && send);
        QSignalSpy refreshes(list->refreshThread(), &TransactionsThread::PostMsgWalletTxList);
        list->refreshThread()->setInterval(1500);
        auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 15, 20000);
        // The rows are as high as the painter needs for its fonts, so no text is cut.
        QStyleOptionViewItem option;
        option.font = view->font();
        for (int row = 0; row < view->model()->rowCount(); ++row)
            QVERIFY(view->rowHeight(row) >=
                    view->itemDelegate()->sizeHint(option, view->model()->index(row, 0)).height());

        // The own list hands its accounts to the send page, which picks From itself.
        auto* from = send->findChild<QValidatedLineEdit*>(QStringLiteral("fromAddr"));
        QTRY_VERIFY_WITH_TIMEOUT(!from->text().isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(main->GetOutOfSync() && g_nStatus == Unlocked, 20000);
        const QString sender = from->text(); // the page picks From again after the send
        const QString payTo = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
        const QString note = QStringLiteral("rent for <b>May</b>");
        send->findChild<QValidatedLineEdit*>(QStringLiteral("payTo"))->setText(payTo);
        send->findChild<QValidatedLineEdit*>(QStringLiteral("addAsLabel"))->setText(note);
        send->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->setValue(150000000);
        send->findChild<QPushButton*>(QStringLiteral("sendButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 2, 10000);
        QVERIFY2(boxes.last().startsWith(QStringLiteral("note: Send successful")), qPrintable(boxes.join('\n')));
        const int ticksAtSend = refreshes.size();

        // At the top of the first page after the refresh that follows its block.
        const auto top = [view](int role) { return view->model()->index(0, 0).data(role).toString(); };
        QTRY_VERIFY_WITH_TIMEOUT(top(TransactionsListModel::NoteRole) == note, 15000);
        QVERIFY2(refreshes.size() <= ticksAtSend + 2, qPrintable(QString::number(refreshes.size() - ticksAtSend)));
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
        QVERIFY2(details.contains(QStringLiteral("note: ") + note), qPrintable(details));
        QVERIFY(details.contains(QStringLiteral("from: ") + sender + QStringLiteral(" (my address, label: ")));
    }
    WalletMessageBox::setHandler({});
}

WALLET_TEST_MAIN(TestHistoryE2E)
#include "tst_history_e2e.moc"
