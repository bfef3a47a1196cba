/*
 * Builds the process-wide configuration object. The initialiser sets the defaults, and non-empty
 * values from StyleConfig.ini in the program directory override them. The theme's style sheets are
 * then loaded from resources and the displayed application name is chosen by locale. The node and
 * CLI names and paths are derived last, from the final node name. GetInstance creates the instance
 * lazily and never frees it; ResetForTest deletes it and rebuilds it from another directory.
 */
#include "styleconfig.h"

#include "chaindefaults.h"
#include "language.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTextStream>

CStyleConfig* CStyleConfig::s_lpStyleConfig = nullptr;

namespace {

// Returns an empty string when the resource cannot be opened, so the combined sheets then hold
// only the background rule.
QString ReadStyleSheet(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The stream drops the byte-order mark that the sheets start with.
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    return stream.readAll();
}

} // namespace

CStyleConfig* CStyleConfig::GetInstance()
{
    if (!s_lpStyleConfig)
        s_lpStyleConfig = new CStyleConfig;
    return s_lpStyleConfig;
}

void CStyleConfig::ResetForTest(const QString& programDir)
{
    // Any pointer taken earlier from GetInstance dangles after this, so callers must fetch the
    // instance again.
    delete s_lpStyleConfig;
    s_lpStyleConfig = new CStyleConfig(programDir);
}

CStyleConfig::CStyleConfig() : CStyleConfig(QCoreApplication::applicationDirPath()) {}

CStyleConfig::CStyleConfig(const QString& programDir)
    : m_strKorvaneName(QStringLiteral("korvane")), m_strAppName(QStringLiteral("korvane-qt")),
      m_strAppNameEn(QStringLiteral("korvane-qt")), m_strAppNameZh(QStringLiteral("korvane-qt")), m_dProperFee(0),
      m_strNetworkUrl(QStringLiteral("http://127.0.0.1:8801/")), m_strStyleType(QStringLiteral("yellow")),
      m_strTicketExecAddr(QString::fromLatin1(ChainDefaults::TicketExecAddr)),
      m_strTradeExecAddr(QString::fromLatin1(ChainDefaults::TradeExecAddr)),
      m_strMirexExecAddr(QString::fromLatin1(ChainDefaults::MirexExecAddr)),
      m_strTokenExecAddr(QString::fromLatin1(ChainDefaults::TokenExecAddr)),
      m_strHashlockExecAddr(QString::fromLatin1(ChainDefaults::HashlockExecAddr)),
      m_strRetrieveExecAddr(QString::fromLatin1(ChainDefaults::RetrieveExecAddr)),
      m_strPrivacyExecAddr(QString::fromLatin1(ChainDefaults::PrivacyExecAddr)), m_strProgramDir(programDir)
{
    // Order matters: the paths derive from m_strKorvaneName, which readConfigFile may replace.
    readConfigFile();
    setKorvaneNamePath();
}

void CStyleConfig::readConfigFile()
{
    const QString path = m_strProgramDir + QStringLiteral("/StyleConfig.ini");
    qDebug().noquote() << path;

    if (QFile::exists(path)) {
        QSettings settings(path, QSettings::IniFormat);
        // Non-ASCII values are decoded as UTF-8 rather than with the locale codec.
        settings.setIniCodec("UTF-8");
        readValue(&settings, QStringLiteral("Config/KorvaneName"), m_strKorvaneName);
        readValue(&settings, QStringLiteral("Config/AppName"), m_strAppName);
        readValue(&settings, QStringLiteral("Config/AppName_zh"), m_strAppNameZh);
        readValue(&settings, QStringLiteral("Config/AppName_en"), m_strAppNameEn);
        readValue(&settings, QStringLiteral("Config/StyleType"), m_strStyleType);
        readValue(&settings, QStringLiteral("Config/NetworkUrl"), m_strNetworkUrl);
        readValue(&settings, QStringLiteral("Config/TicketExecAddr"), m_strTicketExecAddr);
        readValue(&settings, QStringLiteral("Config/TradeExecAddr"), m_strTradeExecAddr);
        readValue(&settings, QStringLiteral("Config/MirexExecAddr"), m_strMirexExecAddr);
        readValue(&settings, QStringLiteral("Config/TokenExecAddr"), m_strTokenExecAddr);
        readValue(&settings, QStringLiteral("Config/HashlockExecAddr"), m_strHashlockExecAddr);
        readValue(&settings, QStringLiteral("Config/RetrieveExecAddr"), m_strRetrieveExecAddr);
        readValue(&settings, QStringLiteral("Config/PrivacyExecAddr"), m_strPrivacyExecAddr);
    }

    // The theme is decided after the file is read, so the file's StyleType picks the sheet; any
    // value but "blue" gives the yellow sheet.
    const bool blue = GetStyleType() == 1;
    m_strStyleSheet = ReadStyleSheet(blue ? QStringLiteral(":/qss_blue") : QStringLiteral(":/qss_yellow"));
    // Blue uses one background for windows and dialogs, while the other theme gives dialogs a
    // lighter grey than main windows. The background rule is prepended, so same-specificity rules
    // in the sheet can override it.
    if (blue) {
        const QString background = QStringLiteral("QWidget {background-color:#EDEEF2;border:none;}");
        m_strMainStyleSheet = background + m_strStyleSheet;
        m_strDialogStyleSheet = background + m_strStyleSheet;
    } else {
        m_strMainStyleSheet = QStringLiteral("QWidget {background-color:#2c2c2c;border:none;}") + m_strStyleSheet;
        m_strDialogStyleSheet = QStringLiteral("QWidget {background-color:#3d3d3d;border:none;}") + m_strStyleSheet;
    }

    // Replaces any Config/AppName read above, so the displayed name is always the zh or en name,
    // chosen by locale.
    m_strAppName = IsChineseLocale() ? m_strAppNameZh : m_strAppNameEn;
}

void CStyleConfig::readValue(QSettings* settings, const QString& key, QString& value)
{
    if (!settings)
        return;
    // A missing key yields an invalid QVariant whose string is empty, so missing and empty keys
    // both keep the current value.
    const QString text = settings->value(key).toString();
    if (!text.isEmpty())
        value = text;
}

void CStyleConfig::setKorvaneNamePath()
{
    // Example: the name "abc" with program directory /opt/w gives "abc-cli", /opt/w/abc and
    // /opt/w/abc-cli. No executable suffix is added.
    m_strKorvanecliName = m_strKorvaneName + QStringLiteral("-cli");
    m_strKorvanePath = m_strProgramDir + QLatin1Char('/') + m_strKorvaneName;
    m_strKorvanecliPath = m_strProgramDir + QLatin1Char('/') + m_strKorvanecliName;
    qDebug() << "m_strKorvaneName:" << m_strKorvaneName << "m_strKorvanecliName:" << m_strKorvanecliName;
    qDebug() << "m_strKorvanePath:" << m_strKorvanePath << "m_strKorvanecliPath:" << m_strKorvanecliPath;
}

int CStyleConfig::GetStyleType() const
{
    // The match is exact and case-sensitive, so "Blue" gives 0.
    return m_strStyleType == QLatin1String("blue") ? 1 : 0;
}

int CStyleConfig::GetCoinsType() const
{
    return ChainDefaults::CoinsTypeOf(m_strAppNameEn);
}

QStringList CStyleConfig::ContractAddresses() const
{
    // The mirex address is not among them.
    return {m_strTicketExecAddr,   m_strTradeExecAddr,    m_strTokenExecAddr,
            m_strHashlockExecAddr, m_strRetrieveExecAddr, m_strPrivacyExecAddr};
}
