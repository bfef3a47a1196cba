#pragma once

#include "walletdb.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QVector>

#include <functional>

namespace devnode {

// Changes gathered first and written in one database transaction.
struct Change
{
    QMap<int, Account> accounts; // by position in the ledger; new accounts use positions past the end
    QVector<Transaction> txs;
    QVector<TokenBalance> tokens;
    QVector<TicketBatch> batches; // count 0 removes the batch
    QVector<QPair<QString, QByteArray>> meta;
    int height = -1; // the new chain height, when the change makes a block
};

// A serialised answer kept until what it shows changes.
class TextCache
{
public:
    using Builder = std::function<QByteArray()>;
    // The cached text, built first when the cache was invalidated.
    const QByteArray& get(const Builder& build);
    void invalidate() { m_valid = false; }
    bool isValid() const { return m_valid; }

private:
    QByteArray m_text;
    bool m_valid = false;
};

// Accounts, balances, tokens held in the trade executor, tickets and the chain height, over
// the wallet database. Reads come from memory; every change goes through apply().
class Ledger
{
public:
    explicit Ledger(WalletDb& db) : m_db(db) {}

    void load();
    WalletDb& db() { return m_db; }
    const WalletDb& db() const { return m_db; }

    const QVector<Account>& accounts() const { return m_accounts; }
    int size() const { return int(m_accounts.size()); }
    const Account& at(int pos) const { return m_accounts.at(pos); }
    int find(const QString& addr) const { return m_byAddr.value(addr, -1); }
    int findLabel(const QString& label) const { return m_byLabel.value(label, -1); }
    // The account as the change leaves it so far.
    const Account& pending(const Change& change, int pos) const;
    // The account's copy in the change, made on first use.
    Account& touch(Change& change, int pos) const;

    QMap<QString, qint64> tradeTokens(const QString& addr) const { return m_tradeTokens.value(addr); }
    qint64 tradeToken(const QString& addr, const QString& symbol) const;
    QVector<TicketBatch> ticketBatches(const QString& addr) const { return m_batches.value(addr); }
    qint64 ticketCount() const;

    int height() const { return m_height; }
    // Index of the next transaction recorded in block height() + 1.
    int nextIndex() const { return m_nextIndex; }

    // A transaction of the next block, with a hash of its own.
    Transaction& addPendingTx(Change& change, const QString& from, const QString& to, const QString& execer,
                              const QString& action, qint64 amount, qint64 fee, qint64 blockTime,
                              const QString& note = QString()) const;

    // Writes the change in one transaction and then takes it into memory; false (nothing
    // changed) when the database refuses it.
    bool apply(const Change& change);

    // GetAccounts' result, serialised once per change of the accounts: pollers ask every few
    // seconds, and a wallet may hold thousands of accounts.
    const QByteArray& accountsText();

private:
    WalletDb& m_db;
    QVector<Account> m_accounts;
    QHash<QString, int> m_byAddr;
    QHash<QString, int> m_byLabel;
    QHash<QString, QMap<QString, qint64>> m_tradeTokens; // address -> symbol -> balance
    QHash<QString, QVector<TicketBatch>> m_batches;      // address -> batches, oldest first
    int m_height = 0;
    int m_nextIndex = 0;
    TextCache m_accountsText;
};

// A transaction built from its parts; the hash is derived from them.
Transaction makeTransaction(int height, int index, qint64 blockTime, const QString& from, const QString& to,
                            const QString& execer, const QString& action, qint64 amount, qint64 fee,
                            const QString& note = QString());

} // namespace devnode
