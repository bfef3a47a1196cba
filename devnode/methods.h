#pragma once

#include "chain.h"
#include "devsettings.h"
#include "ledger.h"
#include "rpc.h"
#include "vault.h"

#include <functional>

namespace devnode {

// What the methods work on; owned by DevNode.
struct NodeContext
{
    const ProgramConfig& config;
    const NodeSettings& settings;
    bool fixTime;
    Ledger& ledger;
    Vault& vault;
    Chain& chain;
    RpcServer& rpc;
    std::function<void()> requestClose;
};

// The methods, by area.
void registerWalletMethods(NodeContext& node);  // lock, unlock, passphrase, mnemonic, status
void registerAccountMethods(NodeContext& node); // accounts, labels, balances, token assets
void registerTxMethods(NodeContext& node);      // sending, history, raw transactions and signing
void registerChainMethods(NodeContext& node);   // sync, peers, version, time, mining, fees
void registerDevMethods(NodeContext& node);     // the development node's own and the close command

} // namespace devnode
