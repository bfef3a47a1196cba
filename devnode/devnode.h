#pragma once

#include "devsettings.h"
#include "httpserver.h"
#include "walletdb.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <functional>

// The simulated node: wallet, chain and JSON-RPC methods over one SQLite database.
// Everything runs in the thread of the event loop; requests are answered one at a time.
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

    // One HTTP POST body in, the answer out (faults applied).
    HttpServer::Reply handleHttp(const QByteArray& body);
    // One JSON-RPC call without the HTTP layer; fills result or error. With `raw`, a result
    // served from a cache may come as serialised text there instead of in `result`.
    void call(const QString& method, const QJsonValue& param, QJsonValue* result, QString* error,
              QByteArray* raw = nullptr);

signals:
    // Korvane.CloseQueue: the node should exit cleanly.
    void closeRequested();

private:
    struct Result
    {
        Result() = default;
        Result(const QJsonValue& v, const QString& e) : value(v), error(e) {}
        QJsonValue value;
        QString error;
        QByteArray raw; // the result already serialised, for big answers served from a cache
    };
    using Handler = std::function<Result(const QJsonObject&)>;

    // Changes gathered first and written in one database transaction.
    struct Change
    {
        QMap<int, Account> accounts; // by position in m_accounts; new accounts use positions past the end
        QVector<Transaction> txs;
        QVector<TokenBalance> tokens;
        QVector<QPair<QString, QByteArray>> meta;
    };

    struct Faults
    {
        int delayMs = 0;
        int drop = 0; // requests left to fault; -1 every request
        int http500 = 0;
        int notJson = 0;
        QString method; // only requests of this method, when set
    };

    void registerMethods();
    bool createStartingState(QString* error);
    bool loadState(QString* error);
    QVector<Transaction> makeHistory(int count, int topHeight, const QVector<Account>& accounts) const;

    bool apply(Change& change);
    Account& touch(Change& change, int pos);
    Transaction newTx(int height, int index, qint64 blockTime, const QString& from, const QString& to,
                      const QString& execer, const QString& action, qint64 amount, qint64 fee,
                      const QString& note = QString()) const;
    Transaction& addPendingTx(Change& change, const QString& from, const QString& to, const QString& execer,
                              const QString& action, qint64 amount, qint64 fee, const QString& note = QString());

    void syncStep();
    void makeBlock();
    void lockWallet();

    // The wallet's own guard for spending: locked, or unlocked for mining only.
    QString walletStatusError() const;
    bool checkPassphrase(const QString& passphrase, QByteArray* seed) const;
    bool sealSeed(const QByteArray& seed, const QString& passphrase, Change& change);

    QJsonObject accountJson(const Account& a) const;
    QJsonObject transactionJson(const Transaction& tx) const;
    QJsonObject headerJson(int height) const;
    QString miningExecer() const;
    QString miningExecAddr() const;
    QString externalAddress(int n) const;
    qint64 nowSeconds() const;

    // Methods.
    Result lock(const QJsonObject& p);
    Result unlock(const QJsonObject& p);
    Result setPasswd(const QJsonObject& p);
    Result setLabel(const QJsonObject& p);
    Result newAccount(const QJsonObject& p);
    Result getAccounts(const QJsonObject& p);
    Result sendToAddress(const QJsonObject& p);
    Result walletTxList(const QJsonObject& p);
    Result getPeerInfo(const QJsonObject& p);
    Result getNetInfo(const QJsonObject& p);
    Result genSeed(const QJsonObject& p);
    Result saveSeed(const QJsonObject& p);
    Result getSeed(const QJsonObject& p);
    Result getWalletStatus(const QJsonObject& p);
    Result getBalance(const QJsonObject& p);
    Result setAutoMining(const QJsonObject& p);
    Result getTicketCount(const QJsonObject& p);
    Result version(const QJsonObject& p);
    Result isSync(const QJsonObject& p);
    Result query(const QJsonObject& p);
    Result signRawTx(const QJsonObject& p);
    Result createBindMiner(const QJsonObject& p);
    Result createRawTransaction(const QJsonObject& p);
    Result createRawTxGroup(const QJsonObject& p);
    Result getTimeStatus(const QJsonObject& p);
    Result closeQueue(const QJsonObject& p);
    Result devSetFault(const QJsonObject& p);
    Result devMakeBlocks(const QJsonObject& p);
    Result devReceive(const QJsonObject& p);

    ProgramConfig m_config;
    NodeSettings m_settings;
    bool m_fixTime;
    WalletDb m_db;
    QHash<QString, Handler> m_methods;
    Faults m_faults;

    // Wallet.
    bool m_hasSeed = false;
    bool m_walletLocked = true;
    bool m_ticketLocked = true;
    bool m_autoMining = false;
    QByteArray m_seed; // in memory only while unlocked
    QTimer m_relockTimer;
    QVector<Account> m_accounts;
    QHash<QString, int> m_accountByAddr;
    QHash<QString, int> m_accountByLabel;
    QHash<QString, QMap<QString, qint64>> m_tradeTokens; // address -> symbol -> balance
    QByteArray m_accountsJson;                           // serialised GetAccounts result
    bool m_accountsJsonValid = false;

    // Chain.
    int m_height = 0;
    int m_peerHeight = 0;
    int m_syncFrom = 0;
    bool m_synced = false;
    int m_nextIndex = 0; // next transaction index in block m_height + 1
    qint64 m_blocksMade = 0;
    QElapsedTimer m_syncClock;
    QTimer m_syncTimer;
    QTimer m_blockTimer;
};
