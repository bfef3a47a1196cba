#pragma once

#include "devsettings.h"
#include "walletdb.h"

namespace devnode {

// Writes the starting state of devnode.ini into a new wallet database, in one transaction:
// the sealed mnemonic, accounts, trade tokens, tickets and the generated history.
bool createStartingState(WalletDb& db, const ProgramConfig& config, const NodeSettings& settings, QString* error);

} // namespace devnode
