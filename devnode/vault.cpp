/*
 * Holds the wallet's lock state and, while fully unlocked, the plain mnemonic. The mnemonic is
 * stored in WalletDb meta only sealed with a key derived from the passphrase and a random salt.
 * load sets the start-up state. checkPassphrase re-derives the key from the stored salt and
 * iteration count to open the sealed mnemonic, and seal prepares the three meta entries in a
 * Change. unlock and lock switch states, and a single-shot timer calls lock after an unlock
 * timeout. Temporary copies of passphrase, key and plaintext are wiped before returning.
 */
#include "vault.h"

#include "devcrypto.h"

namespace devnode {

namespace {
// Passed as associated data to both seal and open, so a blob sealed with different data does not
// open.
const QByteArray kSeedAad = "korvane-devnode-seed-v1";
}

Vault::Vault(WalletDb& db, int kdfIterations, QObject* parent)
    : QObject(parent), m_db(db), m_kdfIterations(kdfIterations)
{
    // Single-shot, so each unlock with a timeout relocks once.
    m_relockTimer.setSingleShot(true);
    connect(&m_relockTimer, &QTimer::timeout, this, &Vault::lock);
}

Vault::~Vault()
{
    DevCrypto::wipe(m_seed);
}

bool Vault::load(const QString& unlock, const QString& passphrase, QString* error)
{
    // Both locks are set before any check, so "none" and failures leave the vault locked.
    m_hasSeed = !m_db.meta(QStringLiteral("seed")).isEmpty();
    m_walletLocked = true;
    m_ticketLocked = true;
    if (unlock == QLatin1String("none"))
        return true;
    QByteArray seed;
    if (!m_hasSeed || !checkPassphrase(passphrase, &seed)) {
        *error = QStringLiteral("devnode.ini: Unlock needs a stored seed and its Passphrase");
        return false;
    }
    // Any value other than "full", such as "ticket", unlocks mining only, which wipes the opened
    // mnemonic.
    this->unlock(unlock != QLatin1String("full"), seed, 0);
    return true;
}

NodeError Vault::spendError() const
{
    if (!m_hasSeed)
        return NodeError::SaveSeedFirst;
    // A mining-only unlock gets its own error ahead of the generic locked one.
    if (m_walletLocked && !m_ticketLocked)
        return NodeError::OnlyTicketUnLocked;
    if (m_walletLocked)
        return NodeError::WalletIsLocked;
    return NodeError::None;
}

bool Vault::checkPassphrase(const QString& passphrase, QByteArray* seed) const
{
    const QByteArray salt = QByteArray::fromHex(m_db.meta(QStringLiteral("kdf_salt")));
    // The count comes from meta, not m_kdfIterations, so a database sealed with another count
    // still opens; a missing key reads "0" and fails.
    const int iterations = m_db.meta(QStringLiteral("kdf_iterations"), "0").toInt();
    const QByteArray sealed = m_db.meta(QStringLiteral("seed"));
    if (sealed.isEmpty() || iterations <= 0)
        return false;
    QByteArray pass = passphrase.toUtf8();
    QByteArray key = DevCrypto::deriveKey(pass, salt, iterations);
    QByteArray plain;
    const bool ok = DevCrypto::open(key, sealed, kSeedAad, &plain);
    DevCrypto::wipe(pass);
    DevCrypto::wipe(key);
    // seed may be null to test the passphrase only.
    if (ok && seed)
        *seed = plain;
    else
        DevCrypto::wipe(plain);
    return ok;
}

void Vault::seal(const QByteArray& seed, const QString& passphrase, Change& change) const
{
    // A fresh 16-byte salt on every seal, stored hex-encoded beside the sealed mnemonic.
    const QByteArray salt = DevCrypto::randomBytes(16);
    QByteArray pass = passphrase.toUtf8();
    QByteArray key = DevCrypto::deriveKey(pass, salt, m_kdfIterations);
    const QByteArray sealed = DevCrypto::seal(key, seed, kSeedAad);
    DevCrypto::wipe(pass);
    DevCrypto::wipe(key);
    change.meta.append({QStringLiteral("kdf_salt"), salt.toHex()});
    change.meta.append({QStringLiteral("kdf_iterations"), QByteArray::number(m_kdfIterations)});
    change.meta.append({QStringLiteral("seed"), sealed});
}

void Vault::unlock(bool miningOnly, QByteArray& seed, qint64 timeoutSeconds)
{
    m_ticketLocked = false;
    // Mining-only wipes the caller's copy; a full unlock moves it into m_seed and clears the
    // caller's.
    if (miningOnly) {
        DevCrypto::wipe(seed);
    } else {
        m_walletLocked = false;
        DevCrypto::wipe(m_seed);
        m_seed = seed;
        seed.clear();
    }
    // Capped at 24 days, 2073600000 ms, which still fits in int; zero or less stops the timer, so
    // the vault stays unlocked until lock is called.
    if (timeoutSeconds > 0)
        m_relockTimer.start(int(qMin<qint64>(timeoutSeconds, 86400 * 24) * 1000));
    else
        m_relockTimer.stop();
}

void Vault::lock()
{
    m_walletLocked = true;
    m_ticketLocked = true;
    m_relockTimer.stop();
    DevCrypto::wipe(m_seed);
}

} // namespace devnode
