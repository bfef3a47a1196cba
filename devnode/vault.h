#pragma once

#include "errors.h"
#include "ledger.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace devnode {

// The sealed mnemonic and the lock state. The mnemonic is on disk only sealed under the
// passphrase, and in memory only while the wallet is fully unlocked; the passphrase is kept
// nowhere.
class Vault : public QObject
{
    Q_OBJECT
public:
    Vault(WalletDb& db, int kdfIterations, QObject* parent = nullptr);
    ~Vault() override;

    // Reads whether a mnemonic is stored and applies the start-up lock state ("none",
    // "ticket" or "full", which needs the passphrase).
    bool load(const QString& unlock, const QString& passphrase, QString* error);

    bool hasSeed() const { return m_hasSeed; }
    bool walletLocked() const { return m_walletLocked; }
    bool ticketLocked() const { return m_ticketLocked; }
    // The node holds the keys for mining: unlocked fully or for mining only.
    bool miningUnlocked() const { return m_hasSeed && !m_ticketLocked; }
    // The mnemonic while fully unlocked, else empty.
    const QByteArray& seed() const { return m_seed; }

    // The guard of everything that spends or reveals keys.
    NodeError spendError() const;

    // True with the mnemonic in `seed` when the passphrase opens the sealed one.
    bool checkPassphrase(const QString& passphrase, QByteArray* seed) const;
    // Adds the mnemonic sealed under the passphrase to the change.
    void seal(const QByteArray& seed, const QString& passphrase, Change& change) const;
    // After a change holding a sealed mnemonic was applied.
    void seedStored() { m_hasSeed = true; }

    // Takes over `seed` (wiped when only mining is unlocked); a timeout above 0 locks again.
    void unlock(bool miningOnly, QByteArray& seed, qint64 timeoutSeconds);
    void lock();

private:
    WalletDb& m_db;
    int m_kdfIterations;
    bool m_hasSeed = false;
    bool m_walletLocked = true;
    bool m_ticketLocked = true;
    QByteArray m_seed;
    QTimer m_relockTimer;
};

} // namespace devnode
