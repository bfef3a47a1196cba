#pragma once

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"

#include <QApplication>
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

// The windows' surroundings as start-up leaves them, in the given theme: the theme's font and
// palette, the network manager and the error texts, a node's coin symbol and fee, and requests
// sent to port on this machine.
inline bool setUpWindows(const QString& theme, quint16 port)
{
    if (!loadTheme(theme))
        return false;
    CStyleConfig* config = CStyleConfig::GetInstance();
    config->m_strNetworkUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    config->m_strCoinSymbol = QStringLiteral("KVN");
    config->m_dProperFee = 0.01;
    InitMainUI(*static_cast<QApplication*>(QCoreApplication::instance()));
    return true;
}
