/*
 * Checks the offline-mining form's input and builds the JSON parameters for the dialog's node
 * requests and the text of the file it saves. OfflineMiningInputError relies on
 * OfflineMiningAmount, so both accept exactly the same amounts.
 */
#include "offlineminingrules.h"

#include "functionui/base58.h"

#include <QCoreApplication>

#include <cmath>

std::optional<qint64> OfflineMiningAmount(const QString& text)
{
    bool ok = false;
    const double coins = text.toDouble(&ok);
    // Written as !(coins > 0) so that NaN is refused along with zero and negative amounts.
    if (!ok || !(coins > 0) || coins > kOfflineMiningMaxCoins)
        return std::nullopt;
    // Converts coins to smallest units, rounding to the nearest: "1.5" gives 150000000.
    const qint64 amount = std::llround(coins * 100000000.0);
    // An amount such as 0.000000001 passes the check above but rounds to 0, so it is refused here.
    if (amount <= 0)
        return std::nullopt;
    return amount;
}

QString OfflineMiningInputError(const QString& originAddr, const QString& bindAddr, const QString& amount,
                                const QString& appName)
{
    if (originAddr.isEmpty() || bindAddr.isEmpty() || amount.isEmpty())
        return QCoreApplication::translate("OfflineMiningDialog", "输入项不能为空!");
    // The bind address is checked first, so when both addresses are invalid the error names the
    // bind address.
    for (const QString& addr : {bindAddr, originAddr}) {
        if (!IsAddrValid(addr.toUtf8().constData()))
            return QCoreApplication::translate("OfflineMiningDialog", "输入的地址\"%1\"不是有效的%2地址。")
                .arg(addr, appName);
    }
    if (!OfflineMiningAmount(amount))
        return QCoreApplication::translate("OfflineMiningDialog", "授权数量无效!");
    return QString();
}

QJsonObject CreateBindMinerParams(const QString& bindAddr, const QString& originAddr)
{
    return QJsonObject{{QStringLiteral("amount"), 0},
                       {QStringLiteral("bindAddr"), bindAddr},
                       {QStringLiteral("checkBalance"), false},
                       {QStringLiteral("originAddr"), originAddr}};
}

QJsonObject OfflineTransferParams(qint64 amount, const QString& ticketExecAddr)
{
    return QJsonObject{{QStringLiteral("amount"), amount},
                       {QStringLiteral("execName"), QStringLiteral("ticket")},
                       {QStringLiteral("note"), QStringLiteral("coins->ticket")},
                       {QStringLiteral("to"), ticketExecAddr}};
}

QJsonObject SignOfflineTxParams(const QString& addr, const QString& txhex)
{
    return QJsonObject{{QStringLiteral("addr"), addr},
                       {QStringLiteral("expire"), QStringLiteral("1h")},
                       {QStringLiteral("txhex"), txhex}};
}

QByteArray OfflineMiningFileContent(const QString& bindTx, const QString& transferTx)
{
    // The two transactions are separated by CRLF, with no newline after the second.
    return bindTx.toUtf8() + "\r\n" + transferTx.toUtf8();
}
