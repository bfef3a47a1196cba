/*
 * Decides the wallet's language from the system locale name and turns it into four translator
 * loads: Qt's own files first, then the wallet's, each short name before the full one.
 */
#include "language.h"

#include <QLocale>

bool IsChineseLocale(const QString& systemLocaleName)
{
    return systemLocaleName == QLatin1String("zh_CN");
}

bool IsChineseLocale()
{
    return IsChineseLocale(QLocale::system().name());
}

QString WalletLocaleName(const QString& systemLocaleName)
{
    return IsChineseLocale(systemLocaleName) ? QStringLiteral("zh_CN") : QStringLiteral("en");
}

QVector<TranslationLoad> TranslationLoads(const QString& systemLocaleName, const QString& qtTranslationsDir)
{
    const QString full = WalletLocaleName(systemLocaleName);
    // Example: "zh_CN" cuts at index 2, giving "zh", so the loads are qt_zh, qt_zh_CN, zh and
    // zh_CN. "en" has no underscore, so its short name stays empty.
    const int cut = full.lastIndexOf(QLatin1Char('_'));
    const QString shortName = cut < 0 ? QString() : full.left(cut);
    const QString own = QStringLiteral(":/translations/");
    return {
        {QStringLiteral("qt_") + shortName, qtTranslationsDir},
        {QStringLiteral("qt_") + full, qtTranslationsDir},
        {shortName, own},
        {full, own},
    };
}
