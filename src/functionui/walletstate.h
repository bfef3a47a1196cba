#pragma once

#include <QString>

// Wallet lock state, as a wallet-status reply gives it:
// isWalletLock ? (isTicketLock ? Locked : UnlockedForMining) : Unlocked.
enum EncryptionStatus
{
    Locked = 0,
    UnlockedForMining = 1, // unlocked for ticket mining only
    Unlocked = 2
};

// The EncryptionStatus last applied by MainUI::setEncryptionStatus.
extern int g_nStatus;

// Passphrase of the last successful unlock or passphrase change, held in memory only; used to
// unlock the wallet again after a node restart.
extern QString g_strPsd;
// Overwrites and clears g_strPsd: once the wallet is locked no restart needs it.
void ForgetPassphrase();

// Each lock or unlock the user's actions send takes the next number. A reply or timer that began
// before a later one must not undo it: it keeps the number it saw and acts only while that is
// still the last one.
quint64 NoteLockChange();
quint64 LastLockChange();

// "korvane:" + node version + " app:" + app version + " localDb:" + database version.
extern QString g_strVersion;
