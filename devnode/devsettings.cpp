/*
 * Reads the program's StyleConfig.ini into ProgramConfig and the data directory's devnode.ini into
 * NodeSettings. A missing file yields the defaults, and an absent or blank key keeps its default.
 * Node settings are read number by number and then range-checked; any problem is reported through
 * the error text while the struct is still returned.
 */
#include "devsettings.h"

#include <QFileInfo>
#include <QSettings>

namespace devnode {

namespace {

// An empty value keeps the default, so no text setting can be set to empty from the file.
void readText(QSettings& s, const char* key, QString& value)
{
    const QString text = s.value(QLatin1String(key)).toString();
    if (!text.isEmpty())
        value = text;
}

// Accepts only a whole number of 0 or more, with surrounding blanks allowed; "12" sets 12, "-1" or
// "1.5" fails with a message naming the key.
template <typename T> bool readNumber(QSettings& s, const char* key, T& value, QString* error)
{
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid() || v.toString().isEmpty())
        return true;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < 0) {
        *error = QStringLiteral("devnode.ini: %1 must be a whole number of 0 or more").arg(QLatin1String(key));
        return false;
    }
    value = T(n);
    return true;
}

// Only true, 1 or yes (any case) give true; any other non-blank text, such as "on", gives false.
void readBool(QSettings& s, const char* key, bool& value)
{
    const QVariant v = s.value(QLatin1String(key));
    if (v.isValid() && !v.toString().isEmpty()) {
        const QString t = v.toString().trimmed().toLower();
        value = t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes");
    }
}

} // namespace

ProgramConfig ProgramConfig::load(const QString& programDir)
{
    ProgramConfig c;
    const QString path = programDir + QStringLiteral("/StyleConfig.ini");
    if (!QFileInfo::exists(path))
        return c;
    QSettings s(path, QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    s.beginGroup(QStringLiteral("Config"));
    readText(s, "KorvaneName", c.nodeName);
    readText(s, "AppName_en", c.appNameEn);
    QString url;
    readText(s, "NetworkUrl", url);
    if (!url.isEmpty())
        c.networkUrl = QUrl(url, QUrl::TolerantMode);
    readText(s, "TicketExecAddr", c.ticketExecAddr);
    readText(s, "TradeExecAddr", c.tradeExecAddr);
    readText(s, "MirexExecAddr", c.mirexExecAddr);
    readText(s, "TokenExecAddr", c.tokenExecAddr);
    readText(s, "HashlockExecAddr", c.hashlockExecAddr);
    readText(s, "RetrieveExecAddr", c.retrieveExecAddr);
    readText(s, "PrivacyExecAddr", c.privacyExecAddr);
    s.endGroup();
    // Read after endGroup, so the full key path names its own group.
    readBool(s, "DevNode/AllowRemote", c.allowRemote);
    return c;
}

NodeSettings NodeSettings::load(const QString& dataDir, QString* error)
{
    NodeSettings n;
    // Cleared first, so an empty error after the call means success.
    error->clear();
    const QString path = dataDir + QStringLiteral("/devnode.ini");
    if (!QFileInfo::exists(path))
        return n;
    QSettings s(path, QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    if (s.status() != QSettings::NoError) {
        *error = QStringLiteral("devnode.ini cannot be read");
        return n;
    }
    s.beginGroup(QStringLiteral("Node"));
    // The && chain stops at the first bad key, leaving its message in error; keys read before it
    // keep their new values.
    bool ok = readNumber(s, "BlockIntervalMs", n.blockIntervalMs, error) &&
              readNumber(s, "SyncSeconds", n.syncSeconds, error) && readNumber(s, "SyncBlocks", n.syncBlocks, error) &&
              readNumber(s, "Peers", n.peers, error) && readNumber(s, "IncomingEvery", n.incomingEvery, error) &&
              readNumber(s, "MineEvery", n.mineEvery, error) && readNumber(s, "Reward", n.reward, error) &&
              readNumber(s, "TicketPrice", n.ticketPrice, error) &&
              readNumber(s, "TicketMaturity", n.ticketMaturity, error) &&
              readNumber(s, "TimeDiff", n.timeDiff, error) && readNumber(s, "KdfIterations", n.kdfIterations, error) &&
              readNumber(s, "SeedLang", n.seedLang, error) && readNumber(s, "Accounts", n.accounts, error) &&
              readNumber(s, "Balance", n.balance, error) && readNumber(s, "History", n.history, error) &&
              readNumber(s, "StartHeight", n.startHeight, error) && readNumber(s, "Tickets", n.tickets, error) &&
              readNumber(s, "TradeTokenAccounts", n.tradeTokenAccounts, error) &&
              readNumber(s, "ProperFee", n.properFee, error);
    if (!ok)
        return n;
    readText(s, "Unlock", n.unlock);
    readText(s, "Passphrase", n.passphrase);
    readText(s, "Seed", n.seed);
    readText(s, "CoinSymbol", n.coinSymbol);
    readBool(s, "NetService", n.netService);
    readBool(s, "HasSeed", n.hasSeed);
    readBool(s, "AutoMining", n.autoMining);
    // TradeTokens: "SYMBOL:amount" pairs separated by commas, amounts in base units.
    // Unquoted, the settings reader splits the value at the commas; quoted, it does not.
    const QString tokenText = s.value(QStringLiteral("TradeTokens")).toStringList().join(QLatin1Char(','));
    const QStringList tokens = tokenText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& pair : tokens) {
        const QStringList parts = pair.trimmed().split(QLatin1Char(':'));
        bool numOk = false;
        // With no colon, value(1) is empty, numOk stays false and the pair is rejected.
        const qint64 amount = parts.value(1).toLongLong(&numOk);
        if (parts.size() != 2 || parts.at(0).isEmpty() || !numOk || amount < 0) {
            *error = QStringLiteral("devnode.ini: TradeTokens takes SYMBOL:amount pairs separated by commas");
            return n;
        }
        n.tradeTokens.append({parts.at(0), amount});
    }
    s.endGroup();
    // Reached only when every number parsed; only the first failing check is reported. SeedLang
    // needs only the upper bound, since readNumber already rejects negatives.
    if (n.unlock != QLatin1String("none") && n.unlock != QLatin1String("ticket") && n.unlock != QLatin1String("full"))
        *error = QStringLiteral("devnode.ini: Unlock is none, ticket or full");
    else if (n.kdfIterations < 1)
        *error = QStringLiteral("devnode.ini: KdfIterations must be 1 or more");
    else if (n.blockIntervalMs < 10)
        *error = QStringLiteral("devnode.ini: BlockIntervalMs must be 10 or more");
    else if (n.seedLang > 1)
        *error = QStringLiteral("devnode.ini: SeedLang is 0 or 1");
    return n;
}

} // namespace devnode
