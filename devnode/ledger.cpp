/*
 * Keeps the wallet's accounts, trade-token balances, ticket batches and chain height in memory,
 * loaded from WalletDb by load(). Callers gather edits in a Change, reading through pending() and
 * writing through touch() and addPendingTx(). They then pass it to apply(), which writes it in one
 * database transaction and copies it into memory only after the commit. The address and label
 * hashes map to positions in the account vector and must be updated with every account write.
 * TextCache keeps the serialised account list until apply() changes an account.
 */
#include "ledger.h"

#include "devcrypto.h"
#include "jsonshapes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace devnode {

const QByteArray& TextCache::get(const Builder& build)
{
    // The builder runs only on the first call after invalidate(); later calls return the same
    // bytes without rebuilding.
    if (!m_valid) {
        m_text = build();
        m_valid = true;
    }
    return m_text;
}

Transaction makeTransaction(int height, int index, qint64 blockTime, const QString& from, const QString& to,
                            const QString& execer, const QString& action, qint64 amount, qint64 fee,
                            const QString& note)
{
    Transaction tx;
    tx.height = height;
    tx.index = index;
    tx.blockTime = blockTime;
    tx.fromAddr = from;
    tx.toAddr = to;
    tx.execer = execer;
    tx.action = action;
    tx.amount = amount;
    tx.fee = fee;
    tx.note = note;
    // The note and the fee are not part of the hash input, so they do not change the hash.
    tx.hash = hashHex(QByteArray::number(tx.key()) + from.toUtf8() + to.toUtf8() + execer.toUtf8() + action.toUtf8() +
                      QByteArray::number(amount) + QByteArray::number(blockTime));
    return tx;
}

void Ledger::load()
{
    m_accounts = m_db.loadAccounts();
    // Both indexes are rebuilt from scratch so they match the positions in the freshly loaded
    // vector.
    m_byAddr.clear();
    m_byLabel.clear();
    for (int i = 0; i < m_accounts.size(); ++i) {
        m_byAddr.insert(m_accounts.at(i).addr, i);
        m_byLabel.insert(m_accounts.at(i).label, i);
    }
    m_tradeTokens.clear();
    for (const TokenBalance& t : m_db.loadTokens())
        m_tradeTokens[t.addr][t.symbol] = t.balance;
    m_batches.clear();
    for (const TicketBatch& b : m_db.loadTicketBatches())
        m_batches[b.addr].append(b);
    // Tickets recorded before batches were kept count as bought at the chain's start.
    for (const Account& a : qAsConst(m_accounts)) {
        // Sums the batches already recorded for this account to find how many of its tickets have
        // no batch.
        int count = 0;
        qint64 amount = 0;
        for (const TicketBatch& b : m_batches.value(a.addr)) {
            count += b.count;
            amount += b.amount;
        }
        // Example: 5 tickets, recorded batches with 3 tickets and 300 in total, and execFrozen 800
        // give a first batch of 2 tickets and 500; the amount is clamped at 0 when recorded
        // batches already exceed execFrozen.
        if (a.tickets > count)
            m_batches[a.addr].prepend({a.addr, 0, a.tickets - count, qMax<qint64>(0, a.execFrozen - amount)});
    }
    // A database without a stored height starts at height 1.
    m_height = m_db.meta(QStringLiteral("height"), "1").toInt();
    // Transactions already stored for the next block decide where new indexes continue.
    m_nextIndex = m_db.nextIndexAt(m_height + 1);
    m_accountsText.invalidate();
}

const Account& Ledger::pending(const Change& change, int pos) const
{
    const auto it = change.accounts.constFind(pos);
    // Falls back to the committed account when the change holds no copy at that position yet.
    return it != change.accounts.constEnd() ? it.value() : m_accounts.at(pos);
}

Account& Ledger::touch(Change& change, int pos) const
{
    auto it = change.accounts.find(pos);
    // pos must be below size(), because the first copy is taken from m_accounts.
    if (it == change.accounts.end())
        it = change.accounts.insert(pos, m_accounts.at(pos));
    return it.value();
}

qint64 Ledger::tradeToken(const QString& addr, const QString& symbol) const
{
    return m_tradeTokens.value(addr).value(symbol, 0);
}

qint64 Ledger::ticketCount() const
{
    qint64 tickets = 0;
    for (const Account& a : m_accounts)
        tickets += a.tickets;
    return tickets;
}

Transaction& Ledger::addPendingTx(Change& change, const QString& from, const QString& to, const QString& execer,
                                  const QString& action, qint64 amount, qint64 fee, qint64 blockTime,
                                  const QString& note) const
{
    // The index continues after transactions already pending in this change; with m_nextIndex 5
    // and two pending it is 7.
    const int index = m_nextIndex + int(change.txs.size());
    Transaction tx = makeTransaction(m_height + 1, index, blockTime, from, to, execer, action, amount, fee, note);
    // Spread hashes of equal transactions in one block.
    tx.hash = hashHex(tx.hash.toLatin1() + DevCrypto::randomBytes(8));
    change.txs.append(tx);
    // The reference points into change.txs and stays valid only until the next append to that
    // vector.
    return change.txs.last();
}

bool Ledger::apply(const Change& change)
{
    // If the transaction cannot begin, nothing is written, so the whole change can be retried.
    if (!m_db.begin()) {
        qWarning("database: cannot begin a transaction");
        return false;
    }
    bool ok = true;
    // The ok guard stops each loop at the first failed write, and every later loop is skipped.
    for (auto it = change.accounts.cbegin(); ok && it != change.accounts.cend(); ++it)
        ok = m_db.saveAccount(it.value());
    for (int i = 0; ok && i < change.tokens.size(); ++i)
        ok = m_db.saveToken(change.tokens.at(i));
    for (int i = 0; ok && i < change.batches.size(); ++i)
        ok = m_db.saveTicketBatch(change.batches.at(i));
    for (int i = 0; ok && i < change.txs.size(); ++i)
        ok = m_db.insertTransaction(change.txs.at(i));
    for (int i = 0; ok && i < change.meta.size(); ++i)
        ok = m_db.setMeta(change.meta.at(i).first, change.meta.at(i).second);
    // A negative height means the change makes no block, so the stored height stays.
    if (ok && change.height >= 0)
        ok = m_db.setMeta(QStringLiteral("height"), QByteArray::number(change.height));
    // A failed write or commit undoes everything, and memory is left untouched because it is
    // updated only below.
    if (!ok || !m_db.commit()) {
        const QString message = m_db.lastError();
        // The error text is read before rollback, which could replace it.
        m_db.rollback();
        qWarning("database write failed: %s", qUtf8Printable(message));
        return false;
    }

    for (auto it = change.accounts.cbegin(); it != change.accounts.cend(); ++it) {
        const int pos = it.key();
        // New accounts are appended in ascending key order, so their positions must continue from
        // size() without gaps for m_byAddr to point at the right element.
        if (pos < m_accounts.size()) {
            // The old label is unmapped first so that a renamed account no longer answers to it.
            m_byLabel.remove(m_accounts.at(pos).label);
            m_accounts[pos] = it.value();
        } else {
            m_accounts.append(it.value());
        }
        m_byAddr.insert(it.value().addr, pos);
        m_byLabel.insert(it.value().label, pos);
    }
    for (const TokenBalance& t : change.tokens)
        m_tradeTokens[t.addr][t.symbol] = t.balance;
    for (const TicketBatch& b : change.batches) {
        QVector<TicketBatch>& list = m_batches[b.addr];
        // A batch replaces any earlier one at the same height; with count 0 the replacement is
        // only a removal.
        auto same = std::find_if(list.begin(), list.end(), [&b](const TicketBatch& x) { return x.height == b.height; });
        if (same != list.end())
            list.erase(same);
        if (b.count > 0) {
            // Inserted before the first later batch, keeping each list in height order.
            auto at =
                std::find_if(list.begin(), list.end(), [&b](const TicketBatch& x) { return x.height > b.height; });
            list.insert(at, b);
        }
        // Empty lists are dropped, so that address reads like one that never had batches.
        if (list.isEmpty())
            m_batches.remove(b.addr);
    }
    for (const Transaction& tx : change.txs) {
        // Only transactions of the pending block advance the index; those of other heights leave
        // it alone.
        if (tx.height == m_height + 1)
            m_nextIndex = qMax(m_nextIndex, tx.index + 1);
    }
    // Once a block is made, the counter restarts from what the database holds for the following
    // height.
    if (change.height >= 0 && change.height != m_height) {
        m_height = change.height;
        m_nextIndex = m_db.nextIndexAt(m_height + 1);
    }
    // Token, batch and transaction changes do not appear in the accounts text, so they keep the
    // cache.
    if (!change.accounts.isEmpty())
        m_accountsText.invalidate();
    return true;
}

const QByteArray& Ledger::accountsText()
{
    // Serialised compactly as {"wallets":[...]} in vector order.
    return m_accountsText.get([this] {
        QJsonArray wallets;
        for (const Account& a : qAsConst(m_accounts))
            wallets.append(accountJson(a));
        return QJsonDocument(QJsonObject{{QStringLiteral("wallets"), wallets}}).toJson(QJsonDocument::Compact);
    });
}

} // namespace devnode
