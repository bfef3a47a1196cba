/*
 * Wraps one SQLite connection, named by a random UUID so that several WalletDb objects never share
 * a Qt connection name. It holds tables for meta key/value pairs, accounts, per-address token
 * balances, ticket batches and transaction history. open must succeed before other calls and
 * creates missing tables. Saves use INSERT OR REPLACE on the primary keys, so saving an existing
 * row overwrites it; transactions are plain inserts and fail on a duplicate txkey. Failures keep
 * the driver message in m_lastError, and callers group writes between begin and commit.
 */
#include "walletdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace devnode {

// Qt binds a null QString as SQL NULL; the columns hold empty texts instead.
static QString text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

WalletDb::WalletDb() : m_connection(QUuid::createUuid().toString()) {}

WalletDb::~WalletDb()
{
    {
        // The handle lives in its own scope so it is destroyed before removeDatabase, which Qt
        // expects when no handle to the connection remains.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool WalletDb::open(const QString& path, QString* error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    const char* statements[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        "PRAGMA foreign_keys=ON",
        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS accounts(idx INTEGER PRIMARY KEY, addr TEXT NOT NULL UNIQUE, "
        "label TEXT NOT NULL UNIQUE, balance INTEGER NOT NULL, frozen INTEGER NOT NULL, "
        "exec_balance INTEGER NOT NULL, exec_frozen INTEGER NOT NULL, tickets INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS tokens(addr TEXT NOT NULL, symbol TEXT NOT NULL, balance INTEGER NOT NULL, "
        "PRIMARY KEY(addr, symbol))",
        "CREATE TABLE IF NOT EXISTS ticket_batches(addr TEXT NOT NULL, height INTEGER NOT NULL, "
        "count INTEGER NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY(addr, height))",
        // txkey = height * 100000 + index, the order of the history.
        "CREATE TABLE IF NOT EXISTS txs(txkey INTEGER PRIMARY KEY, hash TEXT NOT NULL, blocktime INTEGER NOT NULL, "
        "amount INTEGER NOT NULL, fee INTEGER NOT NULL, from_addr TEXT NOT NULL, to_addr TEXT NOT NULL, "
        "execer TEXT NOT NULL, action TEXT NOT NULL, note TEXT NOT NULL, receipt INTEGER NOT NULL, "
        "error_log TEXT NOT NULL)",
    };
    for (const char* sql : statements) {
        if (!exec(QString::fromLatin1(sql))) {
            *error = m_lastError;
            return false;
        }
    }
    return true;
}

bool WalletDb::exec(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // fail records the driver message and returns false.
    if (!query.exec(sql))
        return fail(query);
    return true;
}

bool WalletDb::fail(const QSqlQuery& query)
{
    m_lastError = query.lastError().text();
    return false;
}

bool WalletDb::begin()
{
    return QSqlDatabase::database(m_connection).transaction();
}

bool WalletDb::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    // A failed commit saves the error, then rolls back so the connection is not left inside a
    // transaction.
    if (db.commit())
        return true;
    m_lastError = db.lastError().text();
    db.rollback();
    return false;
}

void WalletDb::rollback()
{
    QSqlDatabase::database(m_connection).rollback();
}

QByteArray WalletDb::meta(const QString& key, const QByteArray& fallback) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
    query.addBindValue(key);
    // A missing key or a failed query gives the fallback; checkPassphrase passes "0" this way.
    if (query.exec() && query.next())
        return query.value(0).toByteArray();
    return fallback;
}

bool WalletDb::setMeta(const QString& key, const QByteArray& value)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    return query.exec() || fail(query);
}

QVector<Account> WalletDb::loadAccounts() const
{
    QVector<Account> out;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    // A failed query yields no rows, so the result is then an empty vector.
    query.exec(QStringLiteral("SELECT idx, addr, label, balance, frozen, exec_balance, exec_frozen, tickets "
                              "FROM accounts ORDER BY idx"));
    while (query.next()) {
        Account a;
        a.index = query.value(0).toInt();
        a.addr = query.value(1).toString();
        a.label = query.value(2).toString();
        a.balance = query.value(3).toLongLong();
        a.frozen = query.value(4).toLongLong();
        a.execBalance = query.value(5).toLongLong();
        a.execFrozen = query.value(6).toLongLong();
        a.tickets = query.value(7).toInt();
        out.append(a);
    }
    return out;
}

bool WalletDb::saveAccount(const Account& a)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO accounts(idx, addr, label, balance, frozen, exec_balance, "
                                 "exec_frozen, tickets) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(a.index);
    query.addBindValue(a.addr);
    // label is NOT NULL, so a null label is stored as empty text.
    query.addBindValue(text(a.label));
    query.addBindValue(a.balance);
    query.addBindValue(a.frozen);
    query.addBindValue(a.execBalance);
    query.addBindValue(a.execFrozen);
    query.addBindValue(a.tickets);
    return query.exec() || fail(query);
}

QVector<TokenBalance> WalletDb::loadTokens() const
{
    QVector<TokenBalance> out;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT addr, symbol, balance FROM tokens ORDER BY addr, symbol"));
    while (query.next())
        out.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong()});
    return out;
}

bool WalletDb::saveToken(const TokenBalance& token)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO tokens(addr, symbol, balance) VALUES(?, ?, ?)"));
    query.addBindValue(token.addr);
    query.addBindValue(token.symbol);
    query.addBindValue(token.balance);
    return query.exec() || fail(query);
}

QVector<TicketBatch> WalletDb::loadTicketBatches() const
{
    QVector<TicketBatch> out;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT addr, height, count, amount FROM ticket_batches ORDER BY addr, height"));
    while (query.next()) {
        TicketBatch b;
        b.addr = query.value(0).toString();
        b.height = query.value(1).toInt();
        b.count = query.value(2).toInt();
        b.amount = query.value(3).toLongLong();
        out.append(b);
    }
    return out;
}

bool WalletDb::saveTicketBatch(const TicketBatch& batch)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // A count of zero or less deletes the batch row, so a drained batch disappears instead of
    // being stored as 0.
    if (batch.count <= 0) {
        query.prepare(QStringLiteral("DELETE FROM ticket_batches WHERE addr = ? AND height = ?"));
        query.addBindValue(batch.addr);
        query.addBindValue(batch.height);
    } else {
        query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO ticket_batches(addr, height, count, amount) VALUES(?, ?, ?, ?)"));
        query.addBindValue(batch.addr);
        query.addBindValue(batch.height);
        query.addBindValue(batch.count);
        query.addBindValue(batch.amount);
    }
    return query.exec() || fail(query);
}

static void bindTransaction(QSqlQuery& query, const Transaction& tx)
{
    // The txkey is tx.key(); reads below split it back as height * 100000 + index.
    query.addBindValue(tx.key());
    query.addBindValue(text(tx.hash));
    query.addBindValue(tx.blockTime);
    query.addBindValue(tx.amount);
    query.addBindValue(tx.fee);
    query.addBindValue(text(tx.fromAddr));
    query.addBindValue(text(tx.toAddr));
    query.addBindValue(text(tx.execer));
    query.addBindValue(text(tx.action));
    query.addBindValue(text(tx.note));
    query.addBindValue(tx.receipt);
    query.addBindValue(text(tx.errorLog));
}

static const char kInsertTx[] = "INSERT INTO txs(txkey, hash, blocktime, amount, fee, from_addr, to_addr, execer, "
                                "action, note, receipt, error_log) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

bool WalletDb::insertTransaction(const Transaction& tx)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QString::fromLatin1(kInsertTx));
    bindTransaction(query, tx);
    return query.exec() || fail(query);
}

bool WalletDb::insertTransactions(const QVector<Transaction>& txs)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // One prepared statement is rebound for each transaction; the first failure stops the loop and
    // leaves earlier rows for the caller's transaction to roll back.
    query.prepare(QString::fromLatin1(kInsertTx));
    for (const Transaction& tx : txs) {
        bindTransaction(query, tx);
        if (!query.exec())
            return fail(query);
    }
    return true;
}

QVector<Transaction> WalletDb::transactions(qint64 fromKey, int count, int direction) const
{
    QString sql = QStringLiteral("SELECT txkey, hash, blocktime, amount, fee, from_addr, to_addr, execer, action, "
                                 "note, receipt, error_log FROM txs ");
    // The comparisons are strict, so the row at fromKey is never returned; a negative fromKey
    // starts from the end.
    if (fromKey >= 0)
        sql += direction == 0 ? QStringLiteral("WHERE txkey < ? ") : QStringLiteral("WHERE txkey > ? ");
    sql +=
        direction == 0 ? QStringLiteral("ORDER BY txkey DESC LIMIT ?") : QStringLiteral("ORDER BY txkey ASC LIMIT ?");
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    query.prepare(sql);
    if (fromKey >= 0)
        query.addBindValue(fromKey);
    query.addBindValue(count);
    QVector<Transaction> out;
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return out;
    }
    while (query.next()) {
        Transaction tx;
        const qint64 key = query.value(0).toLongLong();
        // Splits the key: 1234500007 gives height 12345 and index 7.
        tx.height = int(key / 100000);
        tx.index = int(key % 100000);
        tx.hash = query.value(1).toString();
        tx.blockTime = query.value(2).toLongLong();
        tx.amount = query.value(3).toLongLong();
        tx.fee = query.value(4).toLongLong();
        tx.fromAddr = query.value(5).toString();
        tx.toAddr = query.value(6).toString();
        tx.execer = query.value(7).toString();
        tx.action = query.value(8).toString();
        tx.note = query.value(9).toString();
        tx.receipt = query.value(10).toInt();
        tx.errorLog = query.value(11).toString();
        out.append(tx);
    }
    return out;
}

// Keys at height h lie in [h * 100000, (h + 1) * 100000); a largest key of 1234500007 at 12345
// gives 8, and no rows give 0.
int WalletDb::nextIndexAt(int height) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT MAX(txkey) FROM txs WHERE txkey >= ? AND txkey < ?"));
    // Widened to qint64 before multiplying so large heights do not overflow int.
    query.addBindValue(qint64(height) * 100000);
    query.addBindValue(qint64(height + 1) * 100000);
    if (query.exec() && query.next() && !query.value(0).isNull())
        return int(query.value(0).toLongLong() % 100000) + 1;
    return 0;
}

qint64 WalletDb::transactionCount() const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // A failed query counts as 0.
    if (query.exec(QStringLiteral("SELECT COUNT(*) FROM txs")) && query.next())
        return query.value(0).toLongLong();
    return 0;
}

} // namespace devnode
