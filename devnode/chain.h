#pragma once

#include "devsettings.h"
#include "ledger.h"
#include "vault.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace devnode {

// The simulated chain: catching up with the peers after each start, then one block per
// interval with transfers from outside, ticket buying, mining rewards and ticket closing.
class Chain : public QObject
{
    Q_OBJECT
public:
    Chain(const ProgramConfig& config, const NodeSettings& settings, Ledger& ledger, const Vault& vault,
          QObject* parent = nullptr);

    void load();
    // Starts catching up and, once in sync, the block timer.
    void start();
    // The peers move `blocks` ahead and the node catches up over `seconds`, as after a start;
    // 0 blocks: in sync at once, at the peers' height.
    void fallBehind(int blocks, int seconds);
    // Milliseconds since the start, for the catch-up; tests replace it.
    void setSyncClock(std::function<qint64()> elapsedMs) { m_syncElapsed = std::move(elapsedMs); }

    bool synced() const { return m_synced; }
    int peerHeight() const { return m_peerHeight; }
    bool autoMining() const { return m_autoMining; }
    // Stores the switch; false when the database refuses it.
    bool setAutoMining(bool on);

    // One block now (only once in sync).
    void makeBlock();
    void syncStep();

    QString miningExecer() const;
    QString miningExecAddr() const;

private:
    void beginCatchUp(int blocks, int seconds);

    // The parts of one block, in this order.
    void receiveFromOutside(Change& change, qint64 now);
    void buyTickets(Change& change, int block, qint64 now);
    void closeMaturedTickets(Change& change, int block, qint64 now);
    void withdrawFromExecutor(Change& change, qint64 now);
    void mineReward(Change& change, qint64 now);

    ProgramConfig m_config;
    NodeSettings m_settings;
    Ledger& m_ledger;
    const Vault& m_vault;
    bool m_autoMining = false;
    int m_peerHeight = 0;
    int m_syncFrom = 0;
    int m_syncSeconds = 0;
    bool m_synced = false;
    qint64 m_blocksMade = 0;
    QElapsedTimer m_syncClock;
    std::function<qint64()> m_syncElapsed;
    QTimer m_syncTimer;
    QTimer m_blockTimer;
};

// What a block does with the wallet's tickets. Buying, closing and withdrawing are
// transactions the node signs, and staking needs the keys too: none of it while locked.
struct TicketActions
{
    bool buy = false;
    bool closeMatured = false; // and withdraw what the executor holds
    bool mine = false;
};
inline TicketActions ticketActions(bool miningUnlocked, bool autoMining)
{
    TicketActions a;
    a.buy = miningUnlocked && autoMining;
    a.closeMatured = miningUnlocked && !autoMining;
    a.mine = miningUnlocked;
    return a;
}

// Whether a batch bought at `boughtHeight` may be closed in block `block`.
inline bool ticketMatured(int boughtHeight, int block, int maturity)
{
    return block >= boughtHeight + maturity;
}

// A fixed address outside the wallet, number n.
QString externalAddress(int n);

// The generated history of the starting state: `count` transactions, four per block from
// height 1, cycling through every kind the wallet's history tells apart (in the mirex edition
// through the mirex executor), with block times ending `topHeight` blocks before `now`.
struct HistoryParams
{
    bool mirex = false;
    QString miningExecAddr;
    QString tradeExecAddr;
    qint64 ticketPrice = 0;
    qint64 reward = 0;
    qint64 fee = 0;
};
QVector<Transaction> generateHistory(int count, int topHeight, const QVector<Account>& accounts,
                                     const HistoryParams& params, qint64 now);

} // namespace devnode
