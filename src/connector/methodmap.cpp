/*
 * Builds the map from request kind to JSON-RPC method name and stores it in g_methodMap. Every
 * kind of the enum gets exactly one entry, so the table holds IdTypeCount names, and several kinds
 * share a method. GetBalance has three kinds, Query five, SignRawTx three, and SendToAddress and
 * GetAccounts two each, so the id a reply echoes tells which use it answers. Until InitMethodMap
 * runs, g_methodMap is empty and a lookup gives an empty method name.
 */
#include "methodmap.h"

#include "functionui/styleconfig.h"

QMap<IdType, QString> g_methodMap;

QMap<IdType, QString> MethodTable(int coinsType)
{
    // Only exactly 1 selects the mirex names; 0 or any other value, known or not, keeps the ticket
    // names.
    const bool mirex = coinsType == 1;
    QMap<IdType, QString> table;
    // insert replaces on a repeated key, so a kind added twice would keep its later name.
    auto add = [&table](IdType id, const char* method) { table.insert(id, QString::fromLatin1(method)); };
    add(ID_Lock, "Korvane.Lock");
    add(ID_UnLock, "Korvane.UnLock");
    add(ID_SetPasswd, "Korvane.SetPasswd");
    add(ID_SetLabl, "Korvane.SetLabl");
    add(ID_NewAccount, "Korvane.NewAccount");
    add(ID_GetAccounts, "Korvane.GetAccounts");
    add(ID_MergeBalance, "Korvane.MergeBalance");
    add(ID_SetTxFee, "Korvane.SetTxFee");
    add(ID_SendToAddress, "Korvane.SendToAddress");
    add(ID_ImportPrivkey, "Korvane.ImportPrivkey");
    add(ID_WalletTxList, "Korvane.WalletTxList");
    add(ID_GetMempool, "Korvane.GetMempool");
    add(ID_SendTransaction, "Korvane.SendTransaction");
    add(ID_QueryTransaction, "Korvane.QueryTransaction");
    add(ID_GetTxByAddr, "Korvane.GetTxByAddr");
    add(ID_GetTxByHashes, "Korvane.GetTxByHashes");
    add(ID_GetBlocks, "Korvane.GetBlocks");
    add(ID_GetLastHeader, "Korvane.GetLastHeader");
    add(ID_GetPeerInfo, "Korvane.GetPeerInfo");
    add(ID_GetNetInfo, "Korvane.GetNetInfo");
    add(ID_GenSeed, "Korvane.GenSeed");
    add(ID_SaveSeed, "Korvane.SaveSeed");
    add(ID_GetSeed, "Korvane.GetSeed");
    add(ID_GetWalletStatus, "Korvane.GetWalletStatus");
    add(ID_GetBalance, "Korvane.GetBalance");
    // Ticket balance and the second balance kind reuse GetBalance; only the reply id tells them
    // apart.
    add(ID_GetTicketBalance, "Korvane.GetBalance");
    add(ID_GetBalance2, "Korvane.GetBalance");
    add(ID_SetAutoMining, mirex ? "mirex.SetAutoMining" : "ticket.SetAutoMining");
    // Under type 1 the method name changes as well as the executor, not just the prefix.
    add(ID_GetTicketCount, mirex ? "mirex.GetMirexTicketCount" : "ticket.GetTicketCount");
    add(ID_Version, "Korvane.Version");
    add(ID_IsSync, "Korvane.IsSync");
    add(ID_IsNtpClockSync, "Korvane.IsNtpClockSync");
    add(ID_Query, "Korvane.Query");
    add(ID_Query2, "Korvane.Query");
    add(ID_Query3, "Korvane.Query");
    add(ID_CreateRawTradeSellTx, "trade.CreateRawTradeSellTx");
    add(ID_CreateRawTradeBuyTx, "trade.CreateRawTradeBuyTx");
    add(ID_CreateRawTradeRevokeTx, "trade.CreateRawTradeRevokeTx");
    add(ID_SignRawTx, "Korvane.SignRawTx");
    add(ID_SignBindMinerTx, "Korvane.SignRawTx");
    add(ID_SignTransferTx, "Korvane.SignRawTx");
    add(ID_Query4, "Korvane.Query");
    add(ID_QueryTokenAssets, "Korvane.Query");
    add(ID_GetFatalFailure, "Korvane.GetFatalFailure");
    add(ID_CreateBindMiner, "ticket.CreateBindMiner");
    add(ID_CreateRawTransaction, "Korvane.CreateRawTransaction");
    add(ID_GetTimeStatus, "Korvane.GetTimeStatus");
    add(ID_CloseQueue, "Korvane.CloseQueue");
    add(ID_SendToAddress2, "Korvane.SendToAddress");
    add(ID_GetAccounts2, "Korvane.GetAccounts");
    add(ID_CreateRawTxGroup, "Korvane.CreateRawTxGroup");
    add(ID_GetCoinSymbol, "Korvane.GetCoinSymbol");
    add(ID_GetProperFee, "Korvane.GetProperFee");
    return table;
}

void InitMethodMap()
{
    // The coin type is read at call time, so a later change of coin type takes effect only after
    // another call.
    g_methodMap = MethodTable(CStyleConfig::GetInstance()->GetCoinsType());
}
