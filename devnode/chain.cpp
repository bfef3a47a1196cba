/*
 * Runs the simulated chain on the Ledger: start or fallBehind sets a peer height, syncStep raises
 * the ledger toward it every 200 ms, and once in sync the block timer calls makeBlock every
 * blockIntervalMs. Each block gathers an outside transfer, ticket buying or closing with a
 * withdrawal, and a mining reward into one Change applied together with the new height. The
 * auto-mining switch lives in the ledger's meta and is read back by load. generateHistory touches
 * no Chain state.
 */
#include "chain.h"

#include "devcrypto.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace devnode {

namespace {
// Base units in one coin; amounts below are built as whole coins plus hundredths of 1000000 units.
constexpr qint64 kCoin = 100000000;
}

QString externalAddress(int n)
{
    // Uses a constant seed in place of the vault's seed, with n as the index; callers here pass n
    // from 0 to 7.
    return DevCrypto::deriveAddress(QByteArrayLiteral("somebody else"), n);
}

Chain::Chain(const ProgramConfig& config, const NodeSettings& settings, Ledger& ledger, const Vault& vault,
             QObject* parent)
    : QObject(parent), m_config(config), m_settings(settings), m_ledger(ledger), m_vault(vault)
{
    m_syncElapsed = [this] { return m_syncClock.elapsed(); };
    connect(&m_syncTimer, &QTimer::timeout, this, &Chain::syncStep);
    connect(&m_blockTimer, &QTimer::timeout, this, &Chain::makeBlock);
}

void Chain::load()
{
    m_autoMining = m_ledger.db().meta(QStringLiteral("automining")) == "1";
}

bool Chain::setAutoMining(bool on)
{
    Change change;
    // The switch is written to the ledger first and the member changes only when apply accepts it,
    // so memory and database agree; load reads back the same "1".
    change.meta.append({QStringLiteral("automining"), on ? "1" : "0"});
    if (!m_ledger.apply(change))
        return false;
    m_autoMining = on;
    return true;
}

QString Chain::miningExecer() const
{
    return m_config.mirexEdition() ? QStringLiteral("mirex") : QStringLiteral("ticket");
}

QString Chain::miningExecAddr() const
{
    return m_config.mirexEdition() ? m_config.mirexExecAddr : m_config.ticketExecAddr;
}

void Chain::start()
{
    m_syncFrom = m_ledger.height();
    // Catch-up needs both a positive duration and a positive block count; otherwise the peers sit
    // at the ledger's own height and blocks start at once.
    if (m_settings.syncSeconds > 0 && m_settings.syncBlocks > 0) {
        beginCatchUp(m_settings.syncBlocks, m_settings.syncSeconds);
    } else {
        m_peerHeight = m_syncFrom;
        m_synced = true;
        m_blockTimer.start(m_settings.blockIntervalMs);
    }
}

void Chain::fallBehind(int blocks, int seconds)
{
    m_blockTimer.stop();
    m_syncTimer.stop();
    // A positive count restarts catch-up from the current height, with at least one second so the
    // duration syncStep divides by is never zero.
    if (blocks > 0) {
        m_syncFrom = m_ledger.height();
        beginCatchUp(blocks, qMax(1, seconds));
        return;
    }
    // With no new blocks, a ledger still behind the peers from a stopped catch-up is lifted to
    // their height in one step.
    if (m_ledger.height() < m_peerHeight) {
        Change change;
        change.height = m_peerHeight;
        m_ledger.apply(change);
    }
    m_synced = true;
    m_blockTimer.start(m_settings.blockIntervalMs);
}

void Chain::beginCatchUp(int blocks, int seconds)
{
    m_peerHeight = m_syncFrom + blocks;
    m_syncSeconds = seconds;
    m_synced = false;
    m_syncClock.start();
    m_syncTimer.start(200);
}

void Chain::syncStep()
{
    const double done = qMin(1.0, double(m_syncElapsed()) / (m_syncSeconds * 1000.0));
    // Height grows linearly with time: catching up from 100 to 160 over 30 s, 15 s in gives done
    // 0.5 and height 130; done is capped at 1 so the target never passes the peer height.
    const int height = m_syncFrom + int(done * (m_peerHeight - m_syncFrom));
    if (height != m_ledger.height()) {
        Change change;
        change.height = height;
        m_ledger.apply(change);
    }
    // The stop test reads the ledger's height rather than the computed one, so if apply refused a
    // step the timer keeps running until the ledger really reaches the peers.
    if (done >= 1.0 && m_ledger.height() >= m_peerHeight) {
        m_syncTimer.stop();
        m_synced = true;
        qInfo("in sync at height %d", m_ledger.height());
        m_blockTimer.start(m_settings.blockIntervalMs);
    }
}

void Chain::makeBlock()
{
    if (!m_synced)
        return;
    const int block = m_ledger.height() + 1;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The counter advances before anything is applied, even if apply later refuses the block; the
    // every-N tests in receiveFromOutside and mineReward count from this value, starting at 1.
    ++m_blocksMade;
    Change change;
    receiveFromOutside(change, now);
    // buy needs auto-mining on and closing needs it off, so a block either buys or closes tickets,
    // never both; all three need the mining unlock.
    const TicketActions actions = ticketActions(m_vault.miningUnlocked(), m_autoMining);
    if (actions.buy)
        buyTickets(change, block, now);
    if (actions.closeMatured) {
        closeMaturedTickets(change, block, now);
        withdrawFromExecutor(change, now);
    }
    if (actions.mine)
        mineReward(change, now);
    change.height = block;
    // Every effect of the block and the new height go into one Change; when apply refuses it the
    // peer height is left alone.
    if (!m_ledger.apply(change))
        return;
    m_peerHeight = qMax(m_peerHeight, block);
}

void Chain::receiveFromOutside(Change& change, qint64 now)
{
    const int count = m_ledger.size();
    // Runs only on every incomingEvery-th block and only with at least one account; incomingEvery
    // of 0 or less turns it off.
    if (count == 0 || m_settings.incomingEvery <= 0 || m_blocksMade % m_settings.incomingEvery != 0)
        return;
    auto* rng = QRandomGenerator::global();
    const int pos = int(rng->bounded(qMin(count, 10)));
    // From 100 whole coins up to 1999 coins and 99 hundredths, since bounded(low, high) excludes
    // high; the receiver is among the first ten accounts at most.
    const qint64 amount = (qint64(rng->bounded(100, 2000)) * kCoin) + rng->bounded(0, 100) * 1000000;
    m_ledger.touch(change, pos).balance += amount;
    m_ledger.addPendingTx(change, externalAddress(int(rng->bounded(7))), m_ledger.at(pos).addr, QStringLiteral("coins"),
                          QStringLiteral("transfer"), amount, m_settings.properFee, now,
                          QStringLiteral("from outside"));
}

void Chain::buyTickets(Change& change, int block, qint64 now)
{
    const qint64 price = m_settings.ticketPrice;
    const qint64 fee = m_settings.properFee;
    if (price <= 0)
        return;
    int bought = 0;
    // At most three accounts buy per block, scanning from the first; each buys as many tickets as
    // its balance after one fee pays for, up to 10. With balance 25, price 10 and fee 1: (25 - 1)
    // / 10 = 2 tickets, amount 20, balance left 4.
    for (int pos = 0; pos < m_ledger.size() && bought < 3; ++pos) {
        const Account& a = m_ledger.pending(change, pos);
        if (a.balance < price + fee)
            continue;
        const int k = int(qMin<qint64>(10, (a.balance - fee) / price));
        const qint64 amount = k * price;
        Account& t = m_ledger.touch(change, pos);
        t.balance -= amount + fee;
        t.execFrozen += amount;
        t.tickets += k;
        // The batch keeps the height and count bought for the maturity test; the coin transfer to
        // the executor carries the fee, the open action none.
        change.batches.append({t.addr, block, k, amount});
        m_ledger.addPendingTx(change, t.addr, miningExecAddr(), QStringLiteral("coins"), QStringLiteral("transfer"),
                              amount, fee, now);
        m_ledger.addPendingTx(change, t.addr, miningExecAddr(), miningExecer(),
                              m_config.mirexEdition() ? QStringLiteral("topen") : QStringLiteral("open"), amount, 0,
                              now);
        ++bought;
    }
}

void Chain::closeMaturedTickets(Change& change, int block, qint64 now)
{
    for (int pos = 0; pos < m_ledger.size(); ++pos) {
        const Account& a = m_ledger.at(pos);
        if (a.tickets <= 0)
            continue;
        for (const TicketBatch& batch : m_ledger.ticketBatches(a.addr)) {
            // Bought at height 50 with maturity 10, a batch becomes closable in block 60.
            if (!ticketMatured(batch.height, block, m_settings.ticketMaturity))
                continue;
            Account& t = m_ledger.touch(change, pos);
            // Clamped at 0 so counts never turn negative; withdrawFromExecutor, called next in
            // makeBlock, moves the freed amount on.
            t.tickets = qMax(0, t.tickets - batch.count);
            t.execFrozen = qMax<qint64>(0, t.execFrozen - batch.amount);
            t.execBalance += batch.amount;
            change.batches.append({batch.addr, batch.height, 0, 0});
            m_ledger.addPendingTx(change, t.addr, miningExecAddr(), miningExecer(),
                                  m_config.mirexEdition() ? QStringLiteral("tclose") : QStringLiteral("close"),
                                  batch.amount, m_settings.properFee, now);
        }
    }
}

void Chain::withdrawFromExecutor(Change& change, qint64 now)
{
    for (int pos = 0; pos < m_ledger.size(); ++pos) {
        // Every account with a positive executor balance has it moved in full to the plain
        // balance, paying the fee.
        if (m_ledger.pending(change, pos).execBalance <= 0)
            continue;
        Account& t = m_ledger.touch(change, pos);
        const qint64 amount = t.execBalance;
        t.balance += amount;
        t.execBalance = 0;
        // Coins come back from the executor to the account.
        m_ledger.addPendingTx(change, miningExecAddr(), t.addr, miningExecer(), QStringLiteral("withdraw"), amount,
                              m_settings.properFee, now);
    }
}

void Chain::mineReward(Change& change, qint64 now)
{
    if (m_settings.mineEvery <= 0 || m_blocksMade % m_settings.mineEvery != 0)
        return;
    QVector<int> miners;
    for (int pos = 0; pos < m_ledger.size(); ++pos) {
        if (m_ledger.pending(change, pos).tickets > 0)
            miners.append(pos);
    }
    if (miners.isEmpty())
        return;
    // One ticket holder is picked with equal chance whatever its ticket count; the reward lands in
    // its executor balance, not its plain balance.
    const int pos = miners.at(int(QRandomGenerator::global()->bounded(int(miners.size()))));
    Account& t = m_ledger.touch(change, pos);
    t.execBalance += m_settings.reward;
    m_ledger.addPendingTx(change, t.addr, miningExecAddr(), miningExecer(), QStringLiteral("miner"), m_settings.reward,
                          0, now);
}

QVector<Transaction> generateHistory(int count, int topHeight, const QVector<Account>& accounts, const HistoryParams& p,
                                     qint64 now)
{
    QVector<Transaction> out;
    if (accounts.isEmpty())
        return out;
    out.reserve(count);
    const QString miner = p.mirex ? QStringLiteral("mirex") : QStringLiteral("ticket");
    const QString coins = QStringLiteral("coins");
    const QString transfer = QStringLiteral("transfer");
    const QString withdraw = QStringLiteral("withdraw");
    // Own addresses cycle over at most the first five accounts; with one account a and b are the
    // same, so the to-self case sends to itself.
    const int owned = qMin(int(accounts.size()), 5);
    for (int i = 0; i < count; ++i) {
        const int height = 1 + i / 4;
        const int index = i % 4;
        // Four transactions per block, five seconds per block: with topHeight 100, i = 0 is height
        // 1 index 0 at now - 500, and i = 399 is height 100 at now - 5.
        const qint64 time = now - qint64(topHeight - height + 1) * 5;
        const QString a = accounts.at(i % owned).addr;
        const QString b = accounts.at((i + 1) % owned).addr;
        const QString x = externalAddress(i % 7);
        // From 1 to 97 coins plus 0 to 9 hundredths; i = 12 gives 13 coins and 2 hundredths.
        const qint64 amount = (qint64(i % 97) + 1) * kCoin + (i % 10) * 1000000;
        auto tx = [&](const QString& from, const QString& to, const QString& execer, const QString& action,
                      qint64 value, qint64 fee, const QString& note = QString()) {
            return makeTransaction(height, index, time, from, to, execer, action, value, fee, note);
        };
        Transaction t;
        switch (i % 15) {
        case 0: // received
            t = tx(x, a, coins, transfer, amount, p.fee, QStringLiteral("payment %1").arg(i));
            break;
        case 1: // sent
            t = tx(a, x, coins, transfer, amount, p.fee, QStringLiteral("rent"));
            break;
        case 2: // frozen for mining
            t = tx(a, p.miningExecAddr, coins, transfer, p.ticketPrice, p.fee);
            break;
        case 3: // ticket bought
            t = tx(a, p.miningExecAddr, miner, p.mirex ? QStringLiteral("topen") : QStringLiteral("open"),
                   p.ticketPrice, p.fee);
            break;
        case 4: // mined
            t = tx(a, p.miningExecAddr, miner, QStringLiteral("miner"), p.reward, 0);
            break;
        case 5: // ticket closed
            t = tx(a, p.miningExecAddr, miner, p.mirex ? QStringLiteral("tclose") : QStringLiteral("close"),
                   p.ticketPrice, p.fee);
            break;
        case 6: // taken back from the mining executor, as live withdrawals are
            t = tx(p.miningExecAddr, a, miner, withdraw, amount, p.fee);
            break;
        case 7: // to self
            t = tx(a, b, coins, transfer, amount, p.fee, QStringLiteral("to myself"));
            break;
        case 8: // failed: packed with an error
            t = tx(a, x, coins, transfer, amount, p.fee);
            t.receipt = 1;
            t.errorLog = QStringLiteral("ErrNoBalance");
            break;
        case 9: // coins taken back from an executor arrive as a withdrawal
            t = tx(p.mirex ? p.miningExecAddr : p.tradeExecAddr, a, coins, withdraw, amount, p.fee);
            break;
        case 10: // neither side own
            t = tx(x, externalAddress(i % 7 + 1), QStringLiteral("none"), QStringLiteral("unknown"), 0, p.fee);
            break;
        case 11: // a token received
            t = tx(x, a, QStringLiteral("token"), transfer, amount, p.fee);
            break;
        case 12: // failed in execution
            t = tx(a, x, coins, transfer, amount, p.fee);
            t.receipt = 0;
            t.errorLog = QStringLiteral("ErrTxFeeTooLow");
            break;
        case 13: // packed with an error, but the "none" executor never fails
            t = tx(x, a, QStringLiteral("none"), QStringLiteral("unknown"), amount, p.fee);
            t.receipt = 1;
            t.errorLog = QStringLiteral("ErrActionNotSupport");
            break;
        default: // packed with an error, but user executors never fail
            t = tx(a, x, QStringLiteral("user.write"), QStringLiteral("unknown"), amount, p.fee);
            t.receipt = 1;
            t.errorLog = QStringLiteral("ErrActionNotSupport");
            break;
        }
        out.append(t);
    }
    return out;
}

} // namespace devnode
