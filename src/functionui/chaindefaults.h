#pragma once

// Chain facts that the wallet and the development node share. Header-only, so the node can
// include it without linking any wallet code.

#include <QLatin1String>
#include <QString>

namespace ChainDefaults {

// Executor addresses used when "StyleConfig.ini" names none (group Config).
inline const char* const TicketExecAddr = "14BQJdChvPepXxzR8DgPTT9iEz7myUS63t";
inline const char* const TradeExecAddr = "1MVkxLwvEDcSDN9tFqDBu1LLMvwWBSuES4";
inline const char* const MirexExecAddr = "17LESXNQ3eGYLMtY7z3xTKUsE6jnZdzr2p";
inline const char* const TokenExecAddr = "1GBSZPtfKHTPbxTM1U6km9T2jdshfTSZpe";
inline const char* const HashlockExecAddr = "1NWNqmnwb9McxxMXwc7BwS16d4wd143edL";
inline const char* const RetrieveExecAddr = "12Pzf7a5doqKvkiRYM7f8cQrwqWnmy6Hak";
inline const char* const PrivacyExecAddr = "1F5PvGjKCXD4pDB3sN3fzQf8FDEQxSzacJ";

// Coin type of an edition, from its English application name: 1 ("kiv") mines through the
// "mirex" executor, 0 through "ticket".
inline int CoinsTypeOf(const QString& appNameEn)
{
    return appNameEn == QLatin1String("kiv") ? 1 : 0;
}

} // namespace ChainDefaults
