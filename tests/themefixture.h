#pragma once

#include "functionui/styleconfig.h"

#include <QFile>
#include <QTemporaryDir>

// Reloads the configuration from a StyleConfig.ini that names the given theme (empty: no file).
inline bool loadTheme(const QString& theme)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    if (!theme.isEmpty()) {
        QFile ini(dir.filePath(QStringLiteral("StyleConfig.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[Config]\nStyleType=" + theme.toUtf8() + "\n") < 0)
            return false;
    }
    CStyleConfig::ResetForTest(dir.path());
    return true;
}
