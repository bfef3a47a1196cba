#pragma once

#include <QString>

// Placeholder: the configuration singleton is built out in its own change.
class CStyleConfig
{
public:
    static CStyleConfig* GetInstance();

    QString m_strStyleSheet;
    QString m_strMainStyleSheet;
    QString m_strDialogStyleSheet;

private:
    CStyleConfig() = default;
    static CStyleConfig* s_lpStyleConfig;
};
