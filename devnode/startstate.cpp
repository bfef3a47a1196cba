/*
 * Builds the first contents of a new wallet database from the node settings. It checks the
 * passphrase and the 15-word mnemonic, and derives the configured number of accounts from the
 * mnemonic. It gives the first account the starting tickets, has Vault seal the mnemonic into a
 * Change, and writes meta, accounts, tickets, trade tokens, optional generated history and the
 * final meta keys in one transaction. A failed write skips every later write, and the transaction
 * is rolled back with the database's last error.
 */
#include "startstate.h"

#include "chain.h"
#include "devcrypto.h"
#include "ledger.h"
#include "vault.h"

#include <QDateTime>

namespace devnode {

bool createStartingState(WalletDb& db, const ProgramConfig& config, const NodeSettings& s, QString* error)
{
    if (s.hasSeed && s.passphrase.size() < 8) {
        *error = QStringLiteral("devnode.ini: HasSeed needs a Passphrase of at least 8 characters");
        return false;
    }
    QByteArray seed;
    if (s.hasSeed) {
        // An empty Seed setting means a fresh mnemonic from WordList. simplified() collapses runs
        // of whitespace, so splitting on single spaces counts words, e.g. "a  b\n c" becomes "a b
        // c", 3 words.
        seed = (s.seed.isEmpty() ? WordList::generate(s.seedLang) : s.seed.simplified()).toUtf8();
        if (QString::fromUtf8(seed).split(QLatin1Char(' ')).size() != 15) {
            DevCrypto::wipe(seed);
            *error = QStringLiteral("devnode.ini: Seed must have 15 words");
            return false;
        }
    }
    // History is packed four transactions per block, rounded up: History 10 gives (10+3)/4 = 3
    // blocks.
    const int historyBlocks = (s.history + 3) / 4;
    // StartHeight, or 1000 when unset, but at least one above the history blocks: History 10000
    // gives 2500 blocks, so height is at least 2501.
    const int height = qMax(s.startHeight > 0 ? s.startHeight : 1000, historyBlocks + 1);

    QVector<Account> accounts;
    QVector<TicketBatch> batches;
    if (s.hasSeed) {
        accounts.reserve(s.accounts);
        for (int i = 0; i < s.accounts; ++i) {
            Account a;
            // Indexes start at 1, which is why next_account is later stored as the account count
            // plus one.
            a.index = i + 1;
            a.addr = DevCrypto::deriveAddress(seed, a.index);
            a.label = QStringLiteral("label%1").arg(a.index);
            a.balance = s.balance;
            accounts.append(a);
        }
        if (!accounts.isEmpty() && s.tickets > 0) {
            // The starting tickets were bought at the starting height and mature from there.
            accounts[0].tickets = s.tickets;
            // The price is multiplied as qint64, e.g. 5 tickets at price 3000 freeze 15000 in the
            // executor.
            accounts[0].execFrozen = qint64(s.tickets) * s.ticketPrice;
            batches.append({accounts[0].addr, height, s.tickets, accounts[0].execFrozen});
        }
    }

    Change change;
    if (s.hasSeed)
        Vault(db, s.kdfIterations).seal(seed, s.passphrase, change);
    if (!db.begin()) {
        DevCrypto::wipe(seed);
        *error = QStringLiteral("cannot start a database transaction");
        return false;
    }
    bool ok = true;
    // Each write is chained with &&, so after the first failure no further statement runs.
    for (const auto& m : qAsConst(change.meta))
        ok = ok && db.setMeta(m.first, m.second);
    for (const Account& a : qAsConst(accounts))
        ok = ok && db.saveAccount(a);
    for (const TicketBatch& b : qAsConst(batches))
        ok = ok && db.saveTicketBatch(b);
    // Only the first TradeTokenAccounts accounts, capped at the number created, get every
    // configured trade token.
    for (int i = 0; i < qMin(s.tradeTokenAccounts, int(accounts.size())); ++i) {
        for (const auto& token : s.tradeTokens)
            ok = ok && db.saveToken({accounts.at(i).addr, token.first, token.second});
    }
    if (ok && s.hasSeed && s.history > 0) {
        HistoryParams p;
        p.mirex = config.mirexEdition();
        p.miningExecAddr = p.mirex ? config.mirexExecAddr : config.ticketExecAddr;
        p.tradeExecAddr = config.tradeExecAddr;
        p.ticketPrice = s.ticketPrice;
        p.reward = s.reward;
        p.fee = s.properFee;
        // A plain assignment is enough here because the condition already required ok.
        ok = db.insertTransactions(
            generateHistory(s.history, historyBlocks, accounts, p, QDateTime::currentSecsSinceEpoch()));
    }
    ok = ok && db.setMeta(QStringLiteral("height"), QByteArray::number(height)) &&
         db.setMeta(QStringLiteral("automining"), s.autoMining ? "1" : "0") &&
         db.setMeta(QStringLiteral("next_account"), QByteArray::number(accounts.size() + 1)) &&
         db.setMeta(QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8());
    // Wiped before committing so it happens on both outcomes; the earlier returns wipe it
    // themselves.
    DevCrypto::wipe(seed);
    if (!ok || !db.commit()) {
        *error = QStringLiteral("cannot write the starting state: %1").arg(db.lastError());
        // Covers the !ok path; a failed commit has already rolled back inside WalletDb::commit.
        db.rollback();
        return false;
    }
    return true;
}

} // namespace devnode
