/*
 * Turns each NodeError into the key string sent to the wallet and lists every real error. The list
 * is built by counting through the enum's integer values, so it relies on the enumerators being
 * consecutive from None to WalletIsLocked; an enumerator added after WalletIsLocked would be
 * missing from the list unless the loop bound changes.
 */
#include "errors.h"

namespace devnode {

QString errorKey(NodeError error)
{
    // No default case, so a compiler can warn when an enumerator is left without a key.
    switch (error) {
    case NodeError::None:
        return QString();
    case NodeError::AccountNotExist:
        return QStringLiteral("ErrAccountNotExist");
    case NodeError::AddrNotExist:
        return QStringLiteral("ErrAddrNotExist");
    case NodeError::Amount:
        return QStringLiteral("ErrAmount");
    case NodeError::Decode:
        return QStringLiteral("ErrDecode");
    case NodeError::FeeTooLow:
        return QStringLiteral("ErrFeeTooLow");
    case NodeError::FromAddr:
        return QStringLiteral("ErrFromAddr");
    case NodeError::FromHex:
        return QStringLiteral("ErrFromHex");
    case NodeError::InputPara:
        return QStringLiteral("ErrInputPara");
    case NodeError::InputPassword:
        return QStringLiteral("ErrInputPassword");
    case NodeError::InvalidPassWord:
        return QStringLiteral("ErrInvalidPassWord");
    case NodeError::LabelHasUsed:
        return QStringLiteral("ErrLabelHasUsed");
    case NodeError::Marshal:
        return QStringLiteral("ErrMarshal");
    case NodeError::NoBalance:
        return QStringLiteral("ErrNoBalance");
    case NodeError::NotFound:
        return QStringLiteral("ErrNotFound");
    case NodeError::NotSupport:
        return QStringLiteral("ErrNotSupport");
    case NodeError::NotSync:
        return QStringLiteral("ErrNotSync");
    case NodeError::OnlyTicketUnLocked:
        return QStringLiteral("ErrOnlyTicketUnLocked");
    case NodeError::SaveSeedFirst:
        return QStringLiteral("ErrSaveSeedFirst");
    case NodeError::SeedExist:
        return QStringLiteral("ErrSeedExist");
    case NodeError::SeedNotExist:
        return QStringLiteral("ErrSeedNotExist");
    case NodeError::SeedWord:
        return QStringLiteral("ErrSeedWord");
    case NodeError::SeedWordNum:
        return QStringLiteral("ErrSeedWordNum");
    case NodeError::Seedlang:
        return QStringLiteral("ErrSeedlang");
    case NodeError::UnLockFirst:
        return QStringLiteral("ErrUnLockFirst");
    case NodeError::VerifyOldpasswdFail:
        return QStringLiteral("ErrVerifyOldpasswdFail");
    case NodeError::WalletIsLocked:
        return QStringLiteral("ErrWalletIsLocked");
    }
    // Reached only for a value outside the enumerators, for example one cast from an int.
    return QString();
}

QVector<NodeError> allNodeErrors()
{
    QVector<NodeError> all;
    // Starts at 1 to skip None (0); with WalletIsLocked at 26 this yields 26 errors.
    for (int e = int(NodeError::None) + 1; e <= int(NodeError::WalletIsLocked); ++e)
        all.append(NodeError(e));
    return all;
}

} // namespace devnode
