/*
 * Runs one end-to-end scenario inside the test process, with WalletStartup built twice in the same
 * QApplication on one fixture and data directory. Message boxes go to a handler that only records
 * them. The first start reads the fifteen words off the wizard, picks them again on the confirm
 * page, sets the passphrase, then unlocks through the main window's action and quits. The second
 * start must go straight to the main window. The globals g_lpSeedUi, g_nStatus and g_strPsd are
 * the shared state the test watches, and the captured log and data directory are then searched for
 * both secrets.
 */
#include "devnodefixture.h"
#include "labelfit.h"
#include "seedtesthelpers.h"
#include "testmain.h"

#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "node/manageui.h"
#include "seed/askpassphrasedialog.h"
#include "seed/createseedui.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"
#include "app/walletstartup.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// Used as the wizard's new passphrase, the unlock dialog's passphrase and one of the two texts
// that must appear in no log line or data file.
const QString kPass = QStringLiteral("e2e pass phrase");

// Looks the child up by type and object name through every level below parent, as findChild does
// by default; it returns nullptr when nothing matches.
template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

// The whole wallet started as main() starts it, on a fresh data directory: the wizard creates
// the wallet, the passphrase dialog unlocks it, and the next start opens the main window.
class TestSeedE2E : public QObject
{
    Q_OBJECT

private slots:
    void createUnlockAndStartAgain();

private:
    // Kept as a member so one node and data directory serve both startups; it is reset only at the
    // very end of the test.
    std::unique_ptr<DevNodeFixture> m_fx;
};

void TestSeedE2E::createUnlockAndStartAgain()
{
    // Debug lines are captured too, so the final search for the passphrase and mnemonic covers the
    // most verbose output, and the "Post 内容" check has lines to find.
    LogCapture log(LogCapture::WithDebug);
    QList<WalletMessageBox::Request> boxes;
    // Every box is recorded and answered Ok; the list must still be empty once the wallet is
    // unlocked.
    WalletMessageBox::setHandler([&boxes](const WalletMessageBox::Request& request) {
        boxes << request;
        return QMessageBox::Ok;
    });

    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("sd"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVERIFY2(m_fx->writeNodeSettings({{QStringLiteral("SyncSeconds"), 0}}), qPrintable(m_fx->errorString()));
    // With no wallet.db yet, the first start has to show the wizard rather than the main window.
    QVERIFY(!QFile::exists(m_fx->dataDir() + QStringLiteral("/wallet/wallet.db")));

    // The cast assumes the test main created a QApplication, which WalletStartup needs.
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    QString mnemonic;
    {
        WalletStartup startup(app);
        MainUI* main = startup.mainUI();
        QTRY_VERIFY_WITH_TIMEOUT(g_lpSeedUi && g_lpSeedUi->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(!main->isVisible());

        auto* create = g_lpSeedUi->findChild<CreateSeedUi*>();
        auto* confirm = g_lpSeedUi->findChild<SwitchCreateSeedUi*>()->confirmPage();
        // Label 14, the fifteenth, loses its single-blank placeholder only once the node's words
        // have arrived; until then the words read below would be blanks.
        QTRY_VERIFY_WITH_TIMEOUT(create->wordLabels().at(14)->text() != QStringLiteral(" "),
                                 DevNodeFixture::ProgressTimeoutMs);
        QStringList words;
        for (QLabel* label : create->wordLabels())
            words << label->text();
        mnemonic = words.join(QLatin1Char(' '));
        // Every text of the wizard shows whole, the node's words included, once the window has
        // taken in their sizes (each widget tells its parent in turn, a posted event at a time).
        const auto cut = [] { return cutLabels(g_lpSeedUi).join(QStringLiteral("; ")); };
        QTRY_VERIFY2_WITH_TIMEOUT(cut().isEmpty(), qPrintable(cut()), DevNodeFixture::ProgressTimeoutMs);
        QTest::mouseClick(child<QPushButton>(create, "SeedNextBtn"), Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(cut().isEmpty(), qPrintable(cut()), DevNodeFixture::ProgressTimeoutMs);
        // A wrong mnemonic's error shows beside the box, and the clear button stays where it was.
        auto* clear = child<QPushButton>(confirm, "SeedClearBtn");
        // Taken relative to the wizard window before the failing click, so the comparison after
        // the error label appears catches any shift in the layout.
        const QPoint clearAt = clear->mapTo(g_lpSeedUi, QPoint());
        // Nothing is picked and no passphrase is typed yet, so this click has to fail and show the
        // error label.
        QTest::mouseClick(child<QPushButton>(confirm, "SeedCreateWalletBtn"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(confirm, "SeedErrorLabel")->isVisible(),
                                 DevNodeFixture::ProgressTimeoutMs);
        QTRY_VERIFY2_WITH_TIMEOUT(cut().isEmpty(), qPrintable(cut()), DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(clear->mapTo(g_lpSeedUi, QPoint()), clearAt);
        // For each word in its original order, this clicks the first button with that text that is
        // not yet selected. The selection check and the break let a word that occurs twice take
        // two different buttons.
        for (const QString& word : words)
            for (QPushButton* b : confirm->wordButtons())
                if (!InputSeedUi::isWordSelected(b) && b->text() == word) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    break;
                }
        QTest::keyClicks(child<QLineEdit>(confirm, "SeedPsdEdit"), kPass);
        QTest::keyClicks(child<QLineEdit>(confirm, "SeedSurePsdEdit"), kPass);
        confirm->setLockDelay(500);
        QTest::mouseClick(child<QPushButton>(confirm, "SeedCreateWalletBtn"), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(!g_lpSeedUi->isVisible());
        // The first account exists once the wallet was unlocked; then it is locked again.
        QTRY_COMPARE_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetAccounts"))
                                      .result.toObject()
                                      .value(QStringLiteral("wallets"))
                                      .toArray()
                                      .size(),
                                  1, DevNodeFixture::ProgressTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus"))
                                     .result.toObject()
                                     .value(QStringLiteral("isWalletLock"))
                                     .toBool(),
                                 DevNodeFixture::ProgressTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Locked), DevNodeFixture::ProgressTimeoutMs);
        auto* unlockAction = main->findChild<QAction*>(QStringLiteral("unlockWalletAction"));
        QTRY_VERIFY_WITH_TIMEOUT(unlockAction->isVisible(), DevNodeFixture::ProgressTimeoutMs);

        // Unlock fully through the passphrase dialog, as the Settings menu opens it.
        bool answered = false;
        // The dialog runs modally inside trigger(), so it can only be filled from a timer fired by
        // its own event loop. The poll reschedules itself every 20 ms until activeModalWidget() is
        // an AskPassphraseDialog; the shared_ptr gives the lambda a handle to itself.
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [poll, &answered] {
            auto* dialog = qobject_cast<AskPassphraseDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(20, *poll);
                return;
            }
            answered = true;
            // Cleared so the unlock is a full one; the checks below expect the status Unlocked.
            child<QCheckBox>(dialog, "stakingCheckBox")->setChecked(false);
            QTest::keyClicks(child<QLineEdit>(dialog, "passEdit1"), kPass);
            child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        };
        QTimer::singleShot(0, *poll);
        unlockAction->trigger();
        // True only if the poll found and filled the dialog before trigger() returned.
        QVERIFY(answered);
        QCOMPARE(g_nStatus, int(Unlocked));
        QVERIFY(!unlockAction->isVisible());
        QVERIFY(main->findChild<QAction*>(QStringLiteral("lockWalletAction"))->isVisible());
        QVERIFY(main->isVisible());
        const QJsonObject status = m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject();
        QVERIFY(!status.value(QStringLiteral("isWalletLock")).toBool());
        QVERIFY(boxes.isEmpty());

        // Quit as the last window's close does.
        startup.manageUI()->CloseKorvane();
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->isNodeRunning(), DevNodeFixture::ProgressTimeoutMs);
    }
    // After shutdown the passphrase held in memory must be gone.
    QVERIFY(g_strPsd.isEmpty());
    // A fresh process would have no wizard.
    delete g_lpSeedUi;

    {
        WalletStartup startup(app);
        QTRY_VERIFY_WITH_TIMEOUT(startup.mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
        // The wallet exists now, so no wizard is created.
        QVERIFY(!g_lpSeedUi);
        startup.manageUI()->CloseKorvane();
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->isNodeRunning(), DevNodeFixture::ProgressTimeoutMs);
    }

    // Neither the log nor any file of the data directory holds the passphrase or the mnemonic.
    const QString text = log.text();
    // This is a positive check that request traffic was logged, so the two absence checks below
    // search a log that actually saw the node calls.
    QVERIFY(text.contains(QStringLiteral("Post 内容")));
    QVERIFY2(!text.contains(kPass), "the passphrase reached the log");
    QVERIFY2(!text.contains(mnemonic), "the mnemonic reached the log");
    // Confirms the joined text really is the fifteen-word mnemonic, so the searches look for the
    // full phrase.
    QCOMPARE(mnemonic.split(QLatin1Char(' ')).size(), 15);
    const QStringList files = FilesHoldingSecrets(m_fx->dataDir(), {kPass, mnemonic});
    QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
    // The error log must exist, so the file search covered at least one written log.
    QVERIFY(QFile::exists(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log")));
    // Restored so that later code gets real message boxes again.
    WalletMessageBox::setHandler({});
    m_fx.reset();
}

WALLET_TEST_MAIN(TestSeedE2E)
#include "tst_seed_e2e.moc"
