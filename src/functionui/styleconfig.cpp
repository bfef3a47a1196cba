#include "styleconfig.h"

CStyleConfig* CStyleConfig::s_lpStyleConfig = nullptr;

CStyleConfig* CStyleConfig::GetInstance()
{
    if (!s_lpStyleConfig)
        s_lpStyleConfig = new CStyleConfig;
    return s_lpStyleConfig;
}
