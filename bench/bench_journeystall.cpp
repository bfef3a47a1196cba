// The GUI thread's longest stall while the whole wallet (WalletStartup, as main() builds it) runs
// a user's journey against a development node holding 10,000 accounts and 100,000 transactions:
// main window, home page balances, the address page's two lists, history paging, a transaction's
// details, a send with a note, the own list's CSV export, automatic ticket buying on, lock.
//
//   bench_journeystall [accounts] [transactions]
//
// A 1 ms precise timer measures the gaps of the event loop; each step's longest gap counts from
// the step's first action until it is done plus a settling second. The goal: no gap over 50 ms.
#include "devnodefixture.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/friendsaddrlistxml.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/walletsendui.h"
#include "app/resources.h"
#include "transactions/transactiondescdialog.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/transactionslistui.h"
#include "app/walletstartup.h"
#include "widgets/coinamountfield.h"
#include "widgets/guiutil.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Fifty ms in nanoseconds: a gap above it counts as a stall and fails the step in the table.
const qint64 kGoalNs = 50 * 1000 * 1000;
const qint64 kBalance = 500000000000LL; // 5,000 coins an account: enough for tickets
// The friends file gets this many entries, and the address step waits for at least this many rows
// in the second list.
const int kFriends = 300;
// Each step gets one second to settle after its action before it ends.
const int kSettleMs = 1000;

double ms(qint64 ns)
{
    return ns / 1e6;
}

// The event loop's gaps, as seen by a 1 ms timer, attributed to the step under way.
class StallMeter
{
public:
    // The 1 ms precise timer and the clock are set up here, but nothing ticks until start().
    StallMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
    }

    void start()
    {
        // m_last is reset so the first gap does not include the time before start.
        m_last = m_clock.nsecsElapsed();
        m_ticker.start();
    }
    void stop() { m_ticker.stop(); }

    // Gaps from now on count for this step.
    void beginStep(const QString& name)
    {
        // The tick comes first, so the gap up to now goes to the previous step, or nowhere, before
        // the new step begins here.
        tick();
        m_steps.append({name, 0, 0});
    }
    // tick() always charges the last step, so gaps after endStep still count for this step until
    // the next beginStep.
    void endStep() { tick(); }

    struct Step
    {
        QString name;
        qint64 longestNs;
        int over;
    };
    const QVector<Step>& steps() const { return m_steps; }
    const QVector<QPair<QString, qint64>>& stalls() const { return m_stalls; }
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }
    // A copy of the started timer has the same reference point, so TimingApplication's event times
    // line up with the meter's.
    QElapsedTimer clockCopy() const { return m_clock; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        // With a 1 ms timer, any gap well above 1 ms means the loop was busy. Gaps over the goal
        // are logged with the step's name and the seconds since the clock started.
        const qint64 gap = now - m_last;
        m_last = now;
        // Gaps before the first step are dropped.
        if (m_steps.isEmpty())
            return;
        Step& step = m_steps.last();
        step.longestNs = qMax(step.longestNs, gap);
        if (gap > kGoalNs) {
            ++step.over;
            m_stalls.append({QStringLiteral("%1 at %2 s").arg(step.name).arg(now / 1e9, 0, 'f', 3), gap});
        }
    }

    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_last = 0;
    QVector<Step> m_steps;
    QVector<QPair<QString, qint64>> m_stalls;
};

// Times every event the GUI thread handles, less the events handled inside it (nested loops),
// so each long gap can be put down to the object and event that took the time.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    struct Slow
    {
        qint64 atNs;
        qint64 ns;
        QString what;
    };
    QVector<Slow> slow;
    QElapsedTimer clock;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Only events for the application's thread are timed, and only once main has set the
        // clock, before WalletStartup.
        if (!clock.isValid() || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const qint64 begin = clock.nsecsElapsed();
        // Nesting is handled by saving and zeroing the nested total, then subtracting what inner
        // events took. A 100 ms event that spent 70 ms in nested events owns 30 ms. Adding this
        // event's total back lets the enclosing level count it all as nested time.
        const qint64 nestedBefore = m_nestedNs;
        const QEvent::Type type = event->type();
        const QString what = describe(receiver, type);
        m_nestedNs = 0;
        const bool result = QApplication::notify(receiver, event);
        const qint64 total = clock.nsecsElapsed() - begin;
        const qint64 own = total - m_nestedNs;
        m_nestedNs = nestedBefore + total;
        // The journey itself waits in nested loops; what it waits for is counted on its own.
        if (own > 20 * 1000 * 1000 && receiver->objectName() != QLatin1String("journey"))
            slow.append({begin, own, what});
        return result;
    }

private:
    // A network reply is named by its available bytes and the first 40 bytes, which peek leaves
    // unread for the reply's reader. Any other receiver is named by its class, object name and
    // parent's class.
    static QString describe(QObject* receiver, QEvent::Type type)
    {
        // A reply's handling is told by the start of its body: the request id names the method.
        if (auto* reply = qobject_cast<QNetworkReply*>(receiver))
            return QStringLiteral("reply %1 bytes: %2, event %3")
                .arg(reply->bytesAvailable())
                .arg(QString::fromUtf8(reply->peek(40)))
                .arg(int(type));
        QString name = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            name += QLatin1Char('/') + receiver->objectName();
        if (receiver->parent())
            name += QStringLiteral(" in ") + QString::fromLatin1(receiver->parent()->metaObject()->className());
        return QStringLiteral("%1, event %2").arg(name).arg(int(type));
    }

    qint64 m_nestedNs = 0;
};

// Runs the event loop until the condition holds, checking every 5 ms; false on time-out.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The wait runs in a nested event loop, so the GUI keeps handling events meanwhile.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start();
    // The loop is not entered if the condition already holds, and the condition is checked again
    // at the end, so a time-out returns false unless it came true late.
    if (!condition())
        loop.exec();
    return condition();
}

void settle(int msec)
{
    // The condition never holds, so the event loop simply runs for msec.
    waitFor([] { return false; }, msec);
}

template <typename T> T* child(QObject* parent, const char* name)
{
    // The search by object name is recursive. A missing child is reported on stderr and comes back
    // as null.
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        std::fprintf(stderr, "no %s\n", name);
    return found;
}

QString coins(double baseUnits)
{
    // Four decimals, to compare against the balance label's text.
    return QString::number(GetbalanceD(baseUnits), 'f', 4);
}

} // namespace

int main(int argc, char** argv)
{
    TimingApplication app(argc, argv);
    InitWalletResources();
    // The sizes come from the arguments; toInt gives 0 for a non-number.
    const int accounts = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int history = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;

    // A node name of this run's own keeps the wallet's process check away from other nodes.
    const std::unique_ptr<DevNodeFixture> fixture = DevNodeFixture::withOwnNodeName(QStringLiteral("js"));
    DevNodeFixture& fx = *fixture;
    if (!fx.isValid()) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(fx.errorString()));
        return 1;
    }
    fx.useHome();
    // The wallet's configuration is reset onto the fixture's program directory before
    // WalletStartup reads it.
    CStyleConfig::ResetForTest(fx.programDir());

    // The node creates its wallet once, started directly; the wallet then starts it on that data.
    const QVariantMap settings{{"HasSeed", true},        {"Passphrase", "password1"}, {"Unlock", "full"},
                               {"SyncSeconds", 0},       {"Accounts", accounts},      {"Balance", kBalance},
                               {"History", history},     {"IncomingEvery", 0},        {"MineEvery", 0},
                               {"BlockIntervalMs", 2000}};
    QElapsedTimer clock;
    clock.start();
    // The first start, timed as creation, builds the data. The second, timed as a restart, starts
    // on that data. The node is stopped both times, so the wallet starts its own.
    if (!fx.startNode(settings, {}, 600000)) {
        std::fprintf(stderr, "development node: %s\n", qPrintable(fx.errorString()));
        return 1;
    }
    const qint64 createNs = clock.nsecsElapsed();
    fx.stopNode(60000);
    clock.restart();
    if (!fx.startNode(settings, {}, 600000)) {
        std::fprintf(stderr, "development node: %s\n", qPrintable(fx.errorString()));
        return 1;
    }
    const qint64 restartNs = clock.nsecsElapsed();
    fx.stopNode(60000);
    std::printf("development node with %d accounts and %d transactions: created in %.1f s, started again in %.1f s\n",
                accounts, history, createNs / 1e9, restartNs / 1e9);
    std::fflush(stdout);

    // Friends the address page's second list reads.
    {
        // The tag is spelled "lable" as written. Each address is "1Friend" followed by i padded
        // with zeros to 27 digits.
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>\n";
        for (int i = 0; i < kFriends; ++i)
            xml += QStringLiteral("<Item><lable>friend %1</lable><addr>1Friend%2</addr></Item>\n")
                       .arg(i)
                       .arg(i, 27, 10, QLatin1Char('0'))
                       .toUtf8();
        QFile book(FriendsAddrListXml().path());
        // If the file cannot be opened or written, the run ends with 1.
        if (!book.open(QIODevice::WriteOnly) || book.write(xml + "</FriendsAddrList>\n") < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(book.fileName()));
            return 1;
        }
    }

    QStringList boxes;
    // Every message box is recorded as "title: text" and answered with its default button, or Ok.
    // Confirmations are therefore accepted with no dialog, and the send step reads its outcome
    // from boxes.
    WalletMessageBox::setHandler([&boxes](const WalletMessageBox::Request& r) {
        boxes << r.title + QStringLiteral(": ") + r.text;
        return r.defaultButton != QMessageBox::NoButton ? r.defaultButton : QMessageBox::Ok;
    });
    const QString csvPath = fx.tmpDir() + QStringLiteral("/own.csv");
    // The save dialog is replaced, so the export always writes to csvPath.
    GUIUtil::setSaveFileDialog(
        [csvPath](QWidget*, const QString&, const QString&, const QString&, QString*) { return csvPath; });

    StallMeter meter;
    // The clock is shared before WalletStartup is built, so events during construction are already
    // timed.
    app.clock = meter.clockCopy();
    clock.restart();
    // The constructor runs before the event loop and before the meter starts. Its time is printed
    // apart and is never a gap.
    auto startup = std::make_unique<WalletStartup>(app);
    const qint64 startupNs = clock.nsecsElapsed();
    MainUI* main = startup->mainUI();

    bool ok = true;
    QStringList failures;
    // After the first failure, later steps are skipped. A step's time is that of its action alone,
    // but its longest gap also covers the settling second.
    const auto step = [&](const QString& stepName, const std::function<bool()>& act) {
        if (!ok)
            return;
        meter.beginStep(stepName);
        const qint64 begin = meter.nowNs();
        if (!act()) {
            ok = false;
            failures << stepName;
        }
        std::printf("  %-34s %s in %.2f s\n", qPrintable(stepName), ok ? "done" : "FAILED",
                    (meter.nowNs() - begin) / 1e9);
        std::fflush(stdout);
        settle(kSettleMs);
        meter.endStep();
    };

    QObject journey;
    // The name lets notify leave out the one queued event that runs the whole journey in nested
    // loops.
    journey.setObjectName(QStringLiteral("journey"));
    // Queued, so the journey starts once app.exec() runs the loop.
    QMetaObject::invokeMethod(
        &journey,
        [&] {
            meter.start();
            step(QStringLiteral("main window up"), [&] {
                return waitFor(
                    [&] {
                        // The window must be visible and its title must contain the non-empty
                        // version string.
                        return main->isVisible() && !g_strVersion.isEmpty() &&
                               main->windowTitle().contains(g_strVersion);
                    },
                    120000);
            });
            WalletSendUI* send = main->homepageUI()->walletSendUI();
            step(QStringLiteral("home page balances"), [&] {
                // The expected total is kBalance times accounts: with 10,000 accounts, 5e15 base
                // units.
                const QString expected = coins(double(kBalance) * accounts);
                QLabel* balance = child<QLabel>(send, "labelBalance");
                return balance && waitFor([&] { return balance->text() == expected; }, 120000);
            });
            AddressUI* addressPage = main->addressUI();
            step(QStringLiteral("address page, both lists"), [&] {
                child<QAction>(main, "addressBookAction")->trigger();
                AddressListUI* mine = addressPage->myAddressList();
                AddressListUI* friends = addressPage->friendAddressList();
                return waitFor(
                    [&] {
                        return mine->model()->rowCount() >= accounts && friends->model()->rowCount() >= kFriends &&
                               addressPage->isVisible();
                    },
                    120000);
            });
            TransactionsListUI* list = main->homepageUI()->transactionsListUI();
            QTableView* view = child<QTableView>(list, "listTransactions");
            // The hash in the view model's top row, used to see that a page really changed.
            const auto topHash = [view] {
                return view->model()->index(0, 0).data(TransactionsListModel::TxHashRole).toString();
            };
            step(QStringLiteral("history: 3 pages on, 3 back"), [&] {
                child<QAction>(main, "overviewAction")->trigger();
                // The first page must be full before paging starts.
                if (!waitFor([&] { return view->model()->rowCount() == TransactionsListUI::PageSize; }, 60000))
                    return false;
                for (const char* button :
                     {"nextPageBtn", "nextPageBtn", "nextPageBtn", "prevPageBtn", "prevPageBtn", "prevPageBtn"}) {
                    const QString before = topHash();
                    const int page = list->pager().pageIndex();
                    child<QPushButton>(list, button)->click();
                    // A click must change pageIndex at once. The step then waits until the pager
                    // is idle and a new top row is shown, and after three pages on and three back
                    // it must be on page 0.
                    if (list->pager().pageIndex() == page)
                        return false;
                    if (!waitFor([&] { return !list->pager().busy() && topHash() != before; }, 60000))
                        return false;
                }
                return list->pager().pageIndex() == 0;
            });
            step(QStringLiteral("transaction detail"), [&] {
                bool shown = false;
                // shown is read as soon as the slot returns. The step passes only if the slot runs
                // a loop for the dialog, through which this 300 ms timer fires, sees the dialog
                // and closes it.
                QTimer::singleShot(300, [&shown] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* dialog = qobject_cast<TransactionDescDialog*>(w)) {
                            shown = dialog->isVisible();
                            dialog->close();
                        }
                });
                QMetaObject::invokeMethod(list, "on_listTransactions_doubleClicked",
                                          Q_ARG(QModelIndex, view->model()->index(0, 0)));
                return shown;
            });
            step(QStringLiteral("send with a note"), [&] {
                // Waits until GetOutOfSync() returns true and the status is Unlocked.
                if (!waitFor([&] { return main->GetOutOfSync() && g_nStatus == Unlocked; }, 60000))
                    return false;
                boxes.clear();
                child<QLineEdit>(send, "payTo")->setText(QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU"));
                child<QLineEdit>(send, "addAsLabel")->setText(QStringLiteral("rent for May"));
                // 150,000,000 base units.
                child<CoinAmountField>(send, "payAmount")->setValue(150000000);
                child<QPushButton>(send, "sendButton")->click();
                // Waits for a box whose title is not a confirmation, which the handler has already
                // answered; that box must report success.
                return waitFor([&] { return !boxes.isEmpty() && !boxes.last().startsWith(QLatin1String("Confirm")); },
                               30000) &&
                       boxes.last().contains(QLatin1String("Send successful"));
            });
            step(QStringLiteral("CSV export of the own list"), [&] {
                child<QAction>(main, "addressBookAction")->trigger();
                // Removed first, so the file's existence marks this export.
                QFile::remove(csvPath);
                child<QPushButton>(addressPage->myAddressList(), "outputButton")->click();
                QFile csv(csvPath);
                return waitFor([&] { return csv.exists(); }, 30000) && csv.open(QIODevice::ReadOnly) &&
                       csv.readAll().count('\n') >= accounts;
            });
            step(QStringLiteral("auto ticket buying on"), [&] {
                child<QAction>(main, "openMiningAction")->trigger();
                QAction* closeMining = child<QAction>(main, "closeMiningAction");
                // Up to 180 s for the close action to show, meaning buying is on.
                if (!waitFor([&] { return closeMining->isVisible(); }, 180000))
                    return false;
                // The next blocks buy tickets with every account's coins; the lists follow.
                settle(5000);
                return true;
            });
            step(QStringLiteral("lock"), [&] {
                child<QAction>(main, "lockWalletAction")->trigger();
                // Waits up to 180 s for the global status to become Locked.
                return waitFor([&] { return g_nStatus == Locked; }, 180000);
            });
            // The meter stops, and quit ends app.exec() once this event returns.
            meter.stop();
            app.quit();
        },
        Qt::QueuedConnection);
    app.exec();

    // On failure, the failed steps and every recorded message are printed.
    if (!failures.isEmpty())
        std::printf("steps that failed: %s\nmessages: %s\n", qPrintable(failures.join(QStringLiteral(", "))),
                    qPrintable(boxes.join(QStringLiteral(" | "))));
    qint64 longest = 0;
    std::printf("\n%-40s %18s  %s\n", "step", "longest stall ms", "goal <= 50 ms");
    for (const StallMeter::Step& s : meter.steps()) {
        longest = qMax(longest, s.longestNs);
        // A step passes when its longest gap is at most 50 ms; if more than one gap was over,
        // their count is shown.
        std::printf("%-40s %18.1f  %s%s\n", qPrintable(s.name), ms(s.longestNs),
                    s.longestNs <= kGoalNs ? "pass" : "over",
                    s.over > 1 ? qPrintable(QStringLiteral(" (%1 gaps over)").arg(s.over)) : "");
    }
    std::printf("%-40s %18.1f  %s\n", "overall", ms(longest), longest <= kGoalNs ? "pass" : "over");
    std::printf("(before the event loop runs, as in main(): WalletStartup's constructor took %.1f ms)\n",
                ms(startupNs));
    std::printf("\ngaps over 50 ms:\n");
    for (const auto& stall : meter.stalls())
        std::printf("  %8.1f ms  %s\n", ms(stall.second), qPrintable(stall.first));
    std::printf("\nevents that took over 20 ms of their own (receiver, event type):\n");
    for (const TimingApplication::Slow& e : qAsConst(app.slow))
        std::printf("  %8.1f ms at %.3f s  %s\n", ms(e.ns), e.atNs / 1e9, qPrintable(e.what));
    std::fflush(stdout);

    startup.reset(); // ends the node it started
    WalletMessageBox::setHandler({});
    GUIUtil::setSaveFileDialog({});
    // The exit code depends only on the steps, not on the stall figures.
    return ok ? 0 : 1;
}
