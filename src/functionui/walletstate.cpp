/*
 * Holds the wallet's lock status, remembered passphrase and version text, and numbers each lock
 * change.
 */
#include "walletstate.h"

#include "basefuntion.h"

int g_nStatus = Locked;
QString g_strPsd;
QString g_strVersion;

namespace {
quint64 g_nLockChanges = 0;
}

quint64 NoteLockChange()
{
    return ++g_nLockChanges;
}

quint64 LastLockChange()
{
    return g_nLockChanges;
}

void ForgetPassphrase()
{
    WipeString(g_strPsd);
}
