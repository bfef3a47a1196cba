#pragma once

#include <QMap>
#include <QString>

// The request kinds. The value is the JSON-RPC "id" of a request and the key of g_methodMap;
// several kinds share one method so that a window can tell apart replies to different uses.
enum IdType
{
    ID_Lock = 0,
    ID_UnLock = 1,
    ID_SetPasswd = 2,
    ID_SetLabl = 3,
    ID_NewAccount = 4,
    ID_GetAccounts = 5,
    ID_MergeBalance = 6,
    ID_SetTxFee = 7,
    ID_SendToAddress = 8,
    ID_ImportPrivkey = 9,
    ID_WalletTxList = 10,
    ID_GetMempool = 11,
    ID_SendTransaction = 12,
    ID_QueryTransaction = 13,
    ID_GetTxByAddr = 14,
    ID_GetTxByHashes = 15,
    ID_GetBlocks = 16,
    ID_GetLastHeader = 17,
    ID_GetPeerInfo = 18,
    ID_GetNetInfo = 19,
    ID_GenSeed = 20,
    ID_SaveSeed = 21,
    ID_GetSeed = 22,
    ID_GetWalletStatus = 23,
    ID_GetBalance = 24,
    ID_GetTicketBalance = 25,
    ID_GetBalance2 = 26,
    ID_SetAutoMining = 27,
    ID_GetTicketCount = 28,
    ID_Version = 29,
    ID_IsSync = 30,
    ID_IsNtpClockSync = 31,
    ID_Query = 32,
    ID_Query2 = 33,
    ID_Query3 = 34,
    ID_CreateRawTradeSellTx = 35,
    ID_CreateRawTradeBuyTx = 36,
    ID_CreateRawTradeRevokeTx = 37,
    ID_SignRawTx = 38,
    ID_SignBindMinerTx = 39,
    ID_SignTransferTx = 40,
    ID_Query4 = 41,
    ID_QueryTokenAssets = 42,
    ID_GetFatalFailure = 43,
    ID_CreateBindMiner = 44,
    ID_CreateRawTransaction = 45,
    ID_GetTimeStatus = 46,
    ID_CloseQueue = 47,
    ID_SendToAddress2 = 48,
    ID_GetAccounts2 = 49,
    ID_CreateRawTxGroup = 50,
    ID_GetCoinSymbol = 51,
    ID_GetProperFee = 52,
};

constexpr int IdTypeCount = 53;

// Request kind to JSON-RPC method name; filled by InitMethodMap when the first connector is
// constructed.
extern QMap<IdType, QString> g_methodMap;

// The method table for a coin type: type 1 sends auto-mining and the ticket count to the
// "mirex" executor instead of "ticket".
QMap<IdType, QString> MethodTable(int coinsType);

// Fills g_methodMap for CStyleConfig's coin type.
void InitMethodMap();
