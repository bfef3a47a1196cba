/*
 * Runs the whole wallet end to end against a development node and checks that the main window's
 * layout stays put as the shown balance widens. The fixture writes node settings for a seeded,
 * fully unlocked wallet with one account, no history and no mining, and WalletStartup then builds
 * the UI. The test waits for both balance labels to show the balance. It then records the window
 * width, the minimum width and the window-relative rectangles of the amount field's button and
 * caption. It credits the account in three steps, and after each step every recorded measure must
 * be unchanged.
 */
#include "boxrecorder.h"
#include "devnodefixture.h"
#include "testmain.h"

#include "app/walletstartup.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/walletsendui.h"
#include "widgets/coinamountfield.h"
#include "widgets/elidedlabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

// The whole wallet, built as main() builds it, against a development node whose account grows
// from three to seven digits while the main window is open (under "en_US" and "zh_CN").
class TestLayoutE2E : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowKeepsItsWidthAsTheBalanceGrows();
};

void TestLayoutE2E::mainWindowKeepsItsWidthAsTheBalanceGrows()
{
    const auto owned = DevNodeFixture::withOwnNodeName(QStringLiteral("wd"));
    DevNodeFixture& fx = *owned;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    fx.useHome();
    CStyleConfig::ResetForTest(fx.programDir());
    const qint64 first = 99999900000LL; // 999.999 coins
    QVERIFY(fx.writeNodeSettings({{"HasSeed", true},
                                  {"Passphrase", "password1"},
                                  {"Unlock", "full"},
                                  {"SyncSeconds", 0},
                                  {"Accounts", 1},
                                  {"Balance", first},
                                  {"History", 0},
                                  {"IncomingEvery", 0},
                                  {"MineEvery", 0},
                                  {"BlockIntervalMs", 300}}));
    const BoxRecorder boxes;

    {
        // The wallet lives only in this block, so it is destroyed before the fixture and its node
        // at the end of the function.
        WalletStartup wallet(*qApp);
        MainUI* main = wallet.mainUI();
        QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        WalletSendUI* send = main->homepageUI()->walletSendUI();
        auto* spendable = send->findChild<ElidedLabel*>(QStringLiteral("labelBalance"));
        auto* available = send->findChild<ElidedLabel*>(QStringLiteral("labelAvailable"));
        QVERIFY(spendable && available);
        // The spendable label must read GetbalanceD of the raw amount with four decimals, and the
        // available label must contain the whole-coin part followed by a dot. For example,
        // 99999900000 units need "999." in the available text.
        const auto shows = [&](qint64 units) {
            return spendable->text() == QString::number(GetbalanceD(double(units)), 'f', 4) &&
                   available->text().contains(QString::number(qint64(units / 100000000)) + QLatin1Char('.'));
        };
        QTRY_VERIFY_WITH_TIMEOUT(shows(first), DevNodeFixture::ProgressTimeoutMs);
        // The layouts settle before anything is measured, so that layout passes pending from the
        // new text are already applied.
        settleLayouts();

        const int width = main->width();
        const int narrowest = main->minimumWidth();
        // The amount field's push button and the caption label_7 would move if a wider balance
        // pushed the layout.
        auto* all = send->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->findChild<QPushButton*>();
        auto* amountCaption = send->findChild<QLabel*>(QStringLiteral("label_7"));
        const QRect allAt(all->mapTo(main, QPoint()), all->size());
        const QRect captionAt(amountCaption->mapTo(main, QPoint()), amountCaption->size());
        const QString addr = fx.firstAccountAddress();
        qint64 balance = first;
        QVERIFY2(!available->isElided(), qPrintable(available->shownText()));
        // 99999.99, 9999999.99 and 99999999.9999, the widest figure shown whole
        for (const qint64 next : {9999999000000LL, 999999999000000LL, 9999999999990000LL}) {
            const DevNodeFixture::Reply r =
                fx.call(QStringLiteral("Dev.Receive"), QJsonObject{{"addr", addr}, {"amount", double(next - balance)}});
            QVERIFY2(r.ok(), qPrintable(r.error));
            balance = next;
            QTRY_VERIFY_WITH_TIMEOUT(shows(balance), DevNodeFixture::ProgressTimeoutMs);
            settleLayouts();
            // Width and minimum width must stay those measured at the smallest balance.
            QCOMPARE(main->width(), width);
            QCOMPARE(main->minimumWidth(), narrowest);
            QCOMPARE(QRect(all->mapTo(main, QPoint()), all->size()), allAt);
            QCOMPARE(QRect(amountCaption->mapTo(main, QPoint()), amountCaption->size()), captionAt);
            QVERIFY2(!available->isElided(), qPrintable(available->shownText()));
        }
    }
}

WALLET_TEST_MAIN(TestLayoutE2E)
#include "tst_layout_e2e.moc"
