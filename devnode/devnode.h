#pragma once

#include "chain.h"
#include "devsettings.h"
#include "httpserver.h"
#include "ledger.h"
#include "rpc.h"
#include "vault.h"
#include "walletdb.h"

#include <QObject>

namespace devnode {

// The simulated node: the wallet database, the ledger over it, the vault, the chain and the
// JSON-RPC methods. Everything runs in the thread of the event loop; requests are answered
// one at a time.
class DevNode : public QObject
{
    Q_OBJECT
public:
    DevNode(const ProgramConfig& config, const NodeSettings& settings, bool fixTime, QObject* parent = nullptr);
    ~DevNode() override;

    // Opens or creates DIR/wallet/wallet.db and the starting state.
    bool open(const QString& dataDir, QString* error);
    // Starts catching up with the peers and, once in sync, making blocks.
    void start();

    HttpServer::Reply handleHttp(const QByteArray& body) { return m_rpc.handleHttp(body); }
    const RpcServer& rpc() const { return m_rpc; }
    Chain& chain() { return m_chain; }

signals:
    // Korvane.CloseQueue: the node should exit cleanly.
    void closeRequested();

private:
    ProgramConfig m_config;
    NodeSettings m_settings;
    bool m_fixTime;
    WalletDb m_db;
    Ledger m_ledger;
    Vault m_vault;
    Chain m_chain;
    RpcServer m_rpc;
};

} // namespace devnode
