/*
 * Turns node replies and cached counts into what the status bar shows: lock and mining state, peer
 * counts and heights, sync progress, icon resource paths, the staking reason, and the token
 * sweep's queries and withdrawals. Readers take the reply's QVariant and turn missing or mistyped
 * fields into 0, false or empty. The exception is readWalletStatus, which reports such fields as
 * unknown.
 */
#include "statusbarrules.h"

#include "functionui/walletstate.h"

#include <QJsonObject>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace StatusBarRules {
namespace {

// Only a real boolean counts: a string "true" or a number 1 leaves value untouched and returns
// false.
bool readBool(const QVariantMap& map, const char* key, bool* value)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it == map.constEnd() || it->userType() != QMetaType::Bool)
        return false;
    *value = it->toBool();
    return true;
}

} // namespace

WalletStatus readWalletStatus(const QVariant& result)
{
    WalletStatus status;
    // A non-map reply, such as the null variant given for an error, leaves every field unknown.
    if (result.userType() != QMetaType::QVariantMap)
        return status;
    const QVariantMap map = result.toMap();
    status.hasAutoMining = readBool(map, "isAutoMining", &status.autoMining);

    bool walletLock = false;
    bool ticketLock = false;
    // isWalletLock false alone means Unlocked. True needs isTicketLock as well, so
    // {isWalletLock:true, isTicketLock:false} gives UnlockedForMining, and a missing isTicketLock
    // leaves the state unknown.
    if (readBool(map, "isWalletLock", &walletLock)) {
        if (!walletLock) {
            status.hasLockState = true;
            status.lockState = Unlocked;
        } else if (readBool(map, "isTicketLock", &ticketLock)) {
            status.hasLockState = true;
            status.lockState = ticketLock ? Locked : UnlockedForMining;
        }
    }
    return status;
}

int connectionCount(int count)
{
    return count < 0 ? 0 : count;
}

QString connectionIcon(int count)
{
    // Bands: below 1 gives 0, 1 gives 1, 2 to 5 give 2, 6 to 15 give 3, and 16 or more give 4. So
    // 10 connections pick connect_3.
    int level = 4;
    if (count < 1)
        level = 0;
    else if (count == 1)
        level = 1;
    else if (count <= 5)
        level = 2;
    else if (count <= 15)
        level = 3;
    return QStringLiteral(":/icons/connect_%1").arg(level);
}

PeerList readPeerList(const QVariant& result)
{
    PeerList list;
    // A reply that is not a map, or that lacks peers, gives an empty list: peerCount 0, and
    // connections 0 after the clamp of -1.
    const QVariantList peers = result.toMap().value(QStringLiteral("peers")).toList();
    list.peerCount = peers.size();
    list.connections = connectionCount(list.peerCount - 1);
    for (const QVariant& peer : peers) {
        const QVariantMap entry = peer.toMap();
        // A missing header or height reads 0; the latest height is the maximum over every entry,
        // the node's own included.
        const int height = entry.value(QStringLiteral("header")).toMap().value(QStringLiteral("height")).toInt();
        list.latestHeight = qMax(list.latestHeight, height);
        // When several entries claim self, the last one's height wins.
        if (entry.value(QStringLiteral("self")).toBool()) {
            list.hasSelf = true;
            list.selfHeight = height;
        }
    }
    return list;
}

SyncProgress syncProgress(int currentHeight, int latestHeight, int peerCount)
{
    SyncProgress progress;
    // Ordering the heights gives the same percentage whichever is ahead: current 500 and latest
    // 600 give 100 - 100 / 6 = 83.33.
    progress.hi = qMax(currentHeight, latestHeight);
    progress.lo = qMin(currentHeight, latestHeight);
    if (progress.hi == 0)
        progress.percentage = 1.0f;
    else
        progress.percentage =
            100.0f - static_cast<float>(progress.hi - progress.lo) / (static_cast<float>(progress.hi) * 0.01f);
    progress.barMaximum = progress.hi;
    // With fewer than 2 peer entries the bar shows 1 of hi.
    progress.barValue = peerCount < 2 ? 1 : progress.lo;
    return progress;
}

QString percentageText(float percentage)
{
    return QString::number(static_cast<double>(percentage), 'f', 2);
}

QString spinnerFrame(int frame)
{
    // The frame is zero-padded to three digits: 7 gives spinner-007.png.
    return QStringLiteral(":/movies/res/movies/spinner-%1.png").arg(frame, 3, 10, QLatin1Char('0'));
}

Staking stakingState(bool autoMining, int ticketCount, int lockState, int connections, bool inSync)
{
    // Order matters: with auto mining off but tickets held, the checks go on and the result can
    // still be Staking.
    if (!autoMining && ticketCount <= 0)
        return Staking::NoAutoMining;
    if (lockState == Locked)
        return Staking::Locked;
    if (connections <= 0)
        return Staking::Offline;
    if (!inSync)
        return Staking::Syncing;
    if (ticketCount <= 0)
        return Staking::NoTickets;
    return Staking::Staking;
}

QJsonArray queryTokenAssetsParams(const QString& address)
{
    const QJsonObject payload{{QStringLiteral("address"), address},
                              {QStringLiteral("execer"), QStringLiteral("trade")}};
    const QJsonObject query{{QStringLiteral("execer"), QStringLiteral("token")},
                            {QStringLiteral("funcName"), QStringLiteral("GetAccountTokenAssets")},
                            {QStringLiteral("payload"), payload}};
    return QJsonArray{query};
}

QStringList sweepAddresses(const QVariant& accountsResult)
{
    QStringList addresses;
    const QVariantList wallets = accountsResult.toMap().value(QStringLiteral("wallets")).toList();
    for (const QVariant& wallet : wallets) {
        const QVariantMap entry = wallet.toMap();
        // The match is case-sensitive and may fall anywhere in the label.
        if (entry.value(QStringLiteral("label")).toString().contains(QLatin1String("Deleted")))
            continue;
        addresses << entry.value(QStringLiteral("acc")).toMap().value(QStringLiteral("addr")).toString();
    }
    return addresses;
}

QVector<TokenWithdrawal> tokenWithdrawals(const QVariant& tokenAssetsResult)
{
    QVector<TokenWithdrawal> withdrawals;
    const QVariantList assets = tokenAssetsResult.toMap().value(QStringLiteral("tokenAssets")).toList();
    for (const QVariant& asset : assets) {
        const QVariantMap entry = asset.toMap();
        const QVariantMap account = entry.value(QStringLiteral("account")).toMap();
        // Truncated first, so 12.9 moves 12 and 0.5 is skipped as 0. The 64-bit maximum rounds up
        // to 2^63 as a double, so the >= test keeps out every value the cast could not hold.
        const double balance = std::trunc(account.value(QStringLiteral("balance")).toDouble());
        // NaN and values beyond 64 bits are no amount to move.
        if (!(balance > 0) || balance >= static_cast<double>(std::numeric_limits<qint64>::max()))
            continue;
        withdrawals.append({account.value(QStringLiteral("addr")).toString(),
                            entry.value(QStringLiteral("symbol")).toString(), static_cast<qint64>(balance)});
    }
    return withdrawals;
}

} // namespace StatusBarRules
