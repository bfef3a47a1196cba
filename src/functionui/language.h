#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The wallet speaks Chinese exactly when the system locale is "zh_CN" (case-sensitive) and
// English under every other locale. Translators, the application name and the error texts all
// decide through this one rule.
bool IsChineseLocale(const QString& systemLocaleName);
bool IsChineseLocale(); // for QLocale::system()

// "zh_CN" for Chinese, else "en".
QString WalletLocaleName(const QString& systemLocaleName);

struct TranslationLoad
{
    QString fileName;
    QString directory;
};

// The four translation loads of start-up, in order: Qt's own for the short and the full
// language name from qtTranslationsDir, then the wallet's own from ":/translations/".
QVector<TranslationLoad> TranslationLoads(const QString& systemLocaleName, const QString& qtTranslationsDir);
