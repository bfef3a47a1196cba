#pragma once

#include <QString>
#include <QVector>

namespace devnode {

// Every failure the node reports. Each one goes out as a key of the wallet's error-text table,
// so the wallet always has a text to show for it.
enum class NodeError
{
    None,
    AccountNotExist,
    AddrNotExist, // a malformed address
    Amount,
    Decode, // a body that is not a JSON-RPC request
    FeeTooLow,
    FromAddr, // a malformed sender address
    FromHex,
    InputPara, // a member missing or of the wrong type
    InputPassword,
    InvalidPassWord,
    LabelHasUsed,
    Marshal, // the state could not be written
    NoBalance,
    NotFound, // no such method
    NotSupport,
    NotSync,
    OnlyTicketUnLocked,
    SaveSeedFirst,
    SeedExist,
    SeedNotExist,
    SeedWord,
    SeedWordNum,
    Seedlang,
    UnLockFirst,
    VerifyOldpasswdFail,
    WalletIsLocked,
};

// The key sent for an error ("ErrNoBalance"); empty for None.
QString errorKey(NodeError error);
// Every error but None.
QVector<NodeError> allNodeErrors();

} // namespace devnode
