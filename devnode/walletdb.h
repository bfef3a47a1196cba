#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace devnode {

struct Account
{
    int index = 0;
    QString addr;
    QString label;
    qint64 balance = 0; // coins, base units
    qint64 frozen = 0;
    qint64 execBalance = 0; // held in the mining executor, free
    qint64 execFrozen = 0;  // held in the mining executor, locked in tickets
    int tickets = 0;
};

struct Transaction
{
    int height = 0;
    int index = 0;
    QString hash;
    qint64 blockTime = 0;
    qint64 amount = 0;
    qint64 fee = 0;
    QString fromAddr;
    QString toAddr;
    QString execer;
    QString action;
    QString note;
    int receipt = 2; // 2 executed, 1 packed with an error
    QString errorLog;

    qint64 key() const { return qint64(height) * 100000 + index; }
};

// Tickets of one account bought in one block; they mature together.
struct TicketBatch
{
    QString addr;
    int height = 0;
    int count = 0;
    qint64 amount = 0; // base units locked in these tickets
};

struct TokenBalance
{
    QString addr;
    QString symbol;
    qint64 balance = 0;
};

// The node's state on disk: DIR/wallet/wallet.db, SQLite in WAL mode with full syncs, so a
// change is on disk once its transaction has committed, whatever happens to the process.
class WalletDb
{
public:
    WalletDb();
    ~WalletDb();

    bool open(const QString& path, QString* error);
    QString lastError() const { return m_lastError; }

    bool begin();
    bool commit();
    void rollback();

    QByteArray meta(const QString& key, const QByteArray& fallback = QByteArray()) const;
    bool setMeta(const QString& key, const QByteArray& value);

    QVector<Account> loadAccounts() const;
    bool saveAccount(const Account& account);
    QVector<TokenBalance> loadTokens() const;
    bool saveToken(const TokenBalance& token);
    QVector<TicketBatch> loadTicketBatches() const;
    // A batch of count 0 is removed.
    bool saveTicketBatch(const TicketBatch& batch);
    bool insertTransaction(const Transaction& tx);
    // Bulk insert inside an open transaction, for generated histories.
    bool insertTransactions(const QVector<Transaction>& txs);

    // Up to `count` transactions strictly older (direction 0, newest first) or strictly newer
    // (direction 1, oldest first) than `fromKey`; a negative key means "from the newest" for
    // direction 0 and "from the oldest" for direction 1.
    QVector<Transaction> transactions(qint64 fromKey, int count, int direction) const;
    int nextIndexAt(int height) const;
    qint64 transactionCount() const;

private:
    bool exec(const QString& sql);
    bool fail(const class QSqlQuery& query);

    QString m_connection;
    mutable QString m_lastError;
};

} // namespace devnode
