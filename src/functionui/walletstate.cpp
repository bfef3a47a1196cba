#include "walletstate.h"

int g_nStatus = Locked;
QString g_strPsd;
QString g_strVersion;
