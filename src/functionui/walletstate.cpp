#include "walletstate.h"

#include "basefuntion.h"

int g_nStatus = Locked;
QString g_strPsd;
QString g_strVersion;

void ForgetPassphrase()
{
    WipeString(g_strPsd);
}
