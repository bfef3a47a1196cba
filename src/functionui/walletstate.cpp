#include "walletstate.h"

int g_nStatus = Locked;
QString g_strPsd;
QString g_strVersion;

void ForgetPassphrase()
{
    g_strPsd.fill(QLatin1Char(' '));
    g_strPsd.clear();
}
