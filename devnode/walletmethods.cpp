/*
 * Registers the wallet's RPC handlers on the node's server: locking, unlocking, changing the
 * password, generating, saving and reading the mnemonic, and reporting wallet status. Each handler
 * reads its members through Params and returns InputPara whenever in.ok() is false, before any
 * vault check. It then tests the vault's state and acts. Handlers that store a seed first let the
 * vault seal it into a Change, then wipe their plain copy, and only then write the Change through
 * the ledger. The lambdas keep references into the NodeContext, so it must outlive the server's
 * handlers.
 */
#include "devcrypto.h"
#include "jsonshapes.h"
#include "methods.h"
#include "params.h"

namespace devnode {

void registerWalletMethods(NodeContext& n)
{
    using Style = RpcServer::Style;
    // Captured by reference in the lambdas below, not copied, so every handler works on the node's
    // single vault and ledger.
    Vault& vault = n.vault;
    Ledger& ledger = n.ledger;

    n.rpc.add(QStringLiteral("Korvane.Lock"), Style::Flag, [&vault](const QJsonObject&) -> Result {
        vault.lock();
        return okFlag();
    });

    n.rpc.add(QStringLiteral("Korvane.UnLock"), Style::Flag, [&vault](const QJsonObject& p) -> Result {
        Params in(p);
        const QString passwd = in.string("passwd", Params::Required);
        const bool miningOnly = in.boolean("walletorticket");
        // A negative timeout is rejected with the parameter error. Zero and positive values go to
        // vault.unlock unchanged.
        const qint64 timeout = in.integer("timeout");
        // "ismineronly" is no member of the request: like any unknown member, it is ignored.
        if (!in.ok() || timeout < 0)
            return NodeError::InputPara;
        // The seed check comes before the password check, so a wallet without a seed answers
        // SaveSeedFirst even when the password is wrong.
        if (!vault.hasSeed())
            return NodeError::SaveSeedFirst;
        QByteArray seed;
        if (!vault.checkPassphrase(passwd, &seed))
            return NodeError::InputPassword;
        vault.unlock(miningOnly, seed, timeout);
        return okFlag();
    });

    n.rpc.add(QStringLiteral("Korvane.SetPasswd"), Style::Flag, [&vault, &ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QString newPass = in.string("newPass", Params::Required);
        const QString oldPass = in.string("oldPass", Params::Required);
        if (!in.ok())
            return NodeError::InputPara;
        if (!vault.hasSeed())
            return NodeError::SaveSeedFirst;
        // The length is counted in UTF-16 code units. It is tested before the old password, so a
        // short new password fails even with a wrong old one.
        if (newPass.size() < 8)
            return NodeError::InvalidPassWord;
        QByteArray seed;
        if (!vault.checkPassphrase(oldPass, &seed))
            return NodeError::VerifyOldpasswdFail;
        // seal only fills the Change. Nothing reaches storage until ledger.apply, whose failure is
        // reported as Marshal.
        Change change;
        vault.seal(seed, newPass, change);
        DevCrypto::wipe(seed);
        if (!ledger.apply(change))
            return NodeError::Marshal;
        return okFlag();
    });

    n.rpc.add(QStringLiteral("Korvane.GenSeed"), Style::Error, [](const QJsonObject& p) -> Result {
        Params in(p);
        const qint64 lang = in.integer("lang", Params::Required);
        if (!in.ok())
            return NodeError::InputPara;
        // Only the values 0 and 1 are accepted. Any other number gives Seedlang, not a parameter
        // error.
        if (lang != 0 && lang != 1)
            return NodeError::Seedlang;
        return QJsonObject{{QStringLiteral("seed"), WordList::generate(int(lang))}};
    });

    n.rpc.add(QStringLiteral("Korvane.SaveSeed"), Style::Flag, [&vault, &ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QString passwd = in.string("passwd", Params::Required);
        const QString text = in.string("seed", Params::Required);
        if (!in.ok())
            return NodeError::InputPara;
        if (vault.hasSeed())
            return NodeError::SeedExist;
        if (passwd.size() < 8)
            return NodeError::InvalidPassWord;
        // Runs of spaces are dropped and the words are rejoined with single spaces. For example, "
        // w1  w2 … w15 " is sealed, and later returned by GetSeed, as "w1 w2 … w15".
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() != 15)
            return NodeError::SeedWordNum;
        if (WordList::languageOf(words) < 0)
            return NodeError::SeedWord;
        QByteArray seed = words.join(QLatin1Char(' ')).toUtf8();
        Change change;
        vault.seal(seed, passwd, change);
        DevCrypto::wipe(seed);
        if (!ledger.apply(change))
            return NodeError::Marshal;
        // This is reached only after the ledger has applied the change. A failed write returns
        // before the vault is told the seed was stored.
        vault.seedStored();
        return okFlag();
    });

    n.rpc.add(QStringLiteral("Korvane.GetSeed"), Style::Error, [&vault](const QJsonObject& p) -> Result {
        Params in(p);
        const QString passwd = in.string("passwd", Params::Required);
        if (!in.ok())
            return NodeError::InputPara;
        if (!vault.hasSeed())
            return NodeError::SeedNotExist;
        // Any status other than None is returned as it is, before the password is checked.
        const NodeError status = vault.spendError();
        if (status != NodeError::None)
            return status;
        QByteArray seed;
        if (!vault.checkPassphrase(passwd, &seed))
            return NodeError::InputPassword;
        // The text is copied out of the seed bytes before they are wiped.
        const QString text = QString::fromUtf8(seed);
        DevCrypto::wipe(seed);
        return QJsonObject{{QStringLiteral("seed"), text}};
    });

    Chain& chain = n.chain;
    n.rpc.add(QStringLiteral("Korvane.GetWalletStatus"), Style::Error, [&vault, &chain](const QJsonObject&) -> Result {
        return walletStatusJson(vault.walletLocked(), vault.ticketLocked(), chain.autoMining(), vault.hasSeed());
    });
}

} // namespace devnode
