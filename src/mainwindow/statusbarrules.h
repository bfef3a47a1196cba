#pragma once

#include <QJsonArray>
#include <QString>
#include <QVariant>

// The decisions of the status bar, free of widgets and of the node, so they can be checked alone.
namespace StatusBarRules {

// What a wallet-status result says. A field the result does not carry as a boolean is unknown,
// and the state it decides stays as it was: an error reply never reads as "fully unlocked".
struct WalletStatus
{
    bool hasAutoMining = false;
    bool autoMining = false;
    bool hasLockState = false;
    int lockState = 0; // EncryptionStatus; meaningful only with hasLockState
};

WalletStatus readWalletStatus(const QVariant& result);

// Counts below 0 (no peers, an error reply) are 0.
int connectionCount(int count);
// ":/icons/connect_0" .. ":/icons/connect_4".
QString connectionIcon(int count);

struct PeerList
{
    int connections = 0; // entries less the node's own
    int peerCount = 0;   // entries, the node's own included
    int latestHeight = 0;
    bool hasSelf = false;
    int selfHeight = 0;
};

PeerList readPeerList(const QVariant& result);

struct SyncProgress
{
    int lo = 0;
    int hi = 0;
    float percentage = 1;
    int barMaximum = 0;
    int barValue = 1;
};

SyncProgress syncProgress(int currentHeight, int latestHeight, int peerCount);
// "83.33": the percentage with two decimals.
QString percentageText(float percentage);

// ":/movies/res/movies/spinner-000.png" .. "-035.png".
QString spinnerFrame(int frame);
constexpr int SpinnerFrames = 36;

// Why the wallet is or is not staking; the first rule that holds wins.
enum class Staking
{
    NoAutoMining,
    Locked,
    Offline,
    Syncing,
    NoTickets,
    Staking
};

Staking stakingState(bool autoMining, int ticketCount, int lockState, int connections, bool inSync);

// Parameters of the token-asset query of one account.
QJsonArray queryTokenAssetsParams(const QString& address);
// Accounts whose token assets the sweep asks for: every account but the hidden ones.
QStringList sweepAddresses(const QVariant& accountsResult);

struct TokenWithdrawal
{
    QString address;
    QString symbol;
    qint64 amount = 0; // base units, above 0
};

// The positive token balances held in the trade executor, from a token-asset reply.
QVector<TokenWithdrawal> tokenWithdrawals(const QVariant& tokenAssetsResult);

} // namespace StatusBarRules
