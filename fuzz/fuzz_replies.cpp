// The readers of node replies that decide what the status bar and the send page show.

#include "fuzzmain.h"

#include "mainwindow/statusbarrules.h"
#include "mainwindow/walletsendrules.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same decoded result is given to every reader below, whatever shape it has.
    const QVariant result = FuzzSupport::resultVariant(FuzzSupport::bytes(data, size));

    const StatusBarRules::WalletStatus status = StatusBarRules::readWalletStatus(result);
    // Without a read lock state, the field must keep its default of 0.
    if (!status.hasLockState)
        FUZZ_CHECK(status.lockState == 0);

    const StatusBarRules::PeerList peers = StatusBarRules::readPeerList(result);
    // The connection count is never negative, and never larger than the peer count.
    FUZZ_CHECK(peers.connections >= 0);
    FUZZ_CHECK(peers.peerCount >= peers.connections);
    (void)StatusBarRules::connectionIcon(StatusBarRules::connectionCount(peers.connections));
    // Progress is derived from the parsed heights and peer count.
    const auto progress = StatusBarRules::syncProgress(peers.selfHeight, peers.latestHeight, peers.peerCount);
    (void)StatusBarRules::percentageText(progress.percentage);

    (void)StatusBarRules::sweepAddresses(result);
    (void)StatusBarRules::tokenWithdrawals(result);

    // A missing or non-list "wallets" member gives an empty list.
    const QVariantList wallets = result.toMap().value(QStringLiteral("wallets")).toList();
    const WalletSendRules::AccountSummary summary = WalletSendRules::summarizeAccounts(wallets);
    // A richest address is reported only with a positive balance.
    if (!summary.richestAddress.isEmpty())
        FUZZ_CHECK(summary.richestBalance > 0);
    (void)WalletSendRules::ticketBalanceCommand(wallets, 0);
    (void)WalletSendRules::ticketBalanceCommand(wallets, 1);
    (void)WalletSendRules::frozenSum(result);
    return 0;
}
