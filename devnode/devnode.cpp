/*
 * Builds the simulated node from its settings and wires every RPC method group to one shared
 * context; open then prepares the wallet database and loads state, and start sets the chain
 * running. Database, ledger, vault and chain are members that hold one another by reference.
 */
#include "devnode.h"

#include "methods.h"
#include "startstate.h"

#include <QDir>

namespace devnode {

DevNode::DevNode(const ProgramConfig& config, const NodeSettings& settings, bool fixTime, QObject* parent)
    : QObject(parent), m_config(config), m_settings(settings), m_fixTime(fixTime), m_ledger(m_db),
      m_vault(m_db, m_settings.kdfIterations), m_chain(m_config, m_settings, m_ledger, m_vault)
{
    NodeContext context{m_config, m_settings, m_fixTime, m_ledger,
                        m_vault,  m_chain,    m_rpc,     [this] { emit closeRequested(); }};
    registerWalletMethods(context);
    registerAccountMethods(context);
    registerTxMethods(context);
    registerChainMethods(context);
    registerDevMethods(context);
}

DevNode::~DevNode() = default;

bool DevNode::open(const QString& dataDir, QString* error)
{
    const QString walletDir = dataDir + QStringLiteral("/wallet");
    if (!QDir().mkpath(walletDir)) {
        *error = QStringLiteral("cannot create %1").arg(walletDir);
        return false;
    }
    if (!m_db.open(walletDir + QStringLiteral("/wallet.db"), error))
        return false;
    // The starting state is written only into a database without a "created" entry, so an existing
    // wallet keeps its state across restarts.
    if (m_db.meta(QStringLiteral("created")).isEmpty() && !createStartingState(m_db, m_config, m_settings, error))
        return false;
    m_ledger.load();
    m_chain.load();
    // The vault loads last; its result decides whether open succeeds.
    return m_vault.load(m_settings.unlock, m_settings.passphrase, error);
}

void DevNode::start()
{
    m_chain.start();
}

} // namespace devnode
