#include "devnode.h"

#include "devcrypto.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <cmath>

namespace {

constexpr qint64 kCoin = 100000000;
const QByteArray kSeedAad = "korvane-devnode-seed-v1";

QJsonObject okFlag()
{
    return QJsonObject{{QStringLiteral("isOK"), true}, {QStringLiteral("msg"), QString()}};
}

QJsonObject failFlag(const QString& key)
{
    return QJsonObject{{QStringLiteral("isOK"), false}, {QStringLiteral("msg"), key}};
}

// Reads a whole number; false when the member is present but not an integral number.
bool readInteger(const QJsonObject& p, const QString& key, qint64* out, bool* present = nullptr)
{
    const QJsonValue v = p.value(key);
    if (present)
        *present = !v.isUndefined() && !v.isNull();
    if (v.isUndefined() || v.isNull()) {
        *out = 0;
        return true;
    }
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (std::floor(d) != d || std::fabs(d) > 9.0e15)
        return false;
    *out = qint64(d);
    return true;
}

bool readBoolish(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString())
        return v.toString() == QLatin1String("true") || v.toString() == QLatin1String("1");
    return false;
}

QString hashHex(const QByteArray& data)
{
    return QStringLiteral("0x") + QString::fromLatin1(DevCrypto::sha256(data).toHex());
}

bool isHex(const QString& text)
{
    QString t = text;
    if (t.startsWith(QLatin1String("0x")))
        t = t.mid(2);
    if (t.isEmpty() || t.size() % 2 != 0)
        return false;
    for (QChar c : t) {
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    }
    return true;
}

QString rawTxHex(const QJsonObject& tx)
{
    return QString::fromLatin1(QJsonDocument(tx).toJson(QJsonDocument::Compact).toHex());
}

} // namespace

DevNode::DevNode(const ProgramConfig& config, const NodeSettings& settings, bool fixTime, QObject* parent)
    : QObject(parent), m_config(config), m_settings(settings), m_fixTime(fixTime)
{
    registerMethods();
    m_relockTimer.setSingleShot(true);
    connect(&m_relockTimer, &QTimer::timeout, this, &DevNode::lockWallet);
    connect(&m_syncTimer, &QTimer::timeout, this, &DevNode::syncStep);
    connect(&m_blockTimer, &QTimer::timeout, this, &DevNode::makeBlock);
}

DevNode::~DevNode()
{
    DevCrypto::wipe(m_seed);
}

void DevNode::registerMethods()
{
    auto bind = [this](Result (DevNode::*fn)(const QJsonObject&)) {
        return [this, fn](const QJsonObject& p) { return (this->*fn)(p); };
    };
    m_methods = {
        {QStringLiteral("Korvane.Lock"), bind(&DevNode::lock)},
        {QStringLiteral("Korvane.UnLock"), bind(&DevNode::unlock)},
        {QStringLiteral("Korvane.SetPasswd"), bind(&DevNode::setPasswd)},
        {QStringLiteral("Korvane.SetLabl"), bind(&DevNode::setLabel)},
        {QStringLiteral("Korvane.NewAccount"), bind(&DevNode::newAccount)},
        {QStringLiteral("Korvane.GetAccounts"), bind(&DevNode::getAccounts)},
        {QStringLiteral("Korvane.SendToAddress"), bind(&DevNode::sendToAddress)},
        {QStringLiteral("Korvane.WalletTxList"), bind(&DevNode::walletTxList)},
        {QStringLiteral("Korvane.GetPeerInfo"), bind(&DevNode::getPeerInfo)},
        {QStringLiteral("Korvane.GetNetInfo"), bind(&DevNode::getNetInfo)},
        {QStringLiteral("Korvane.GenSeed"), bind(&DevNode::genSeed)},
        {QStringLiteral("Korvane.SaveSeed"), bind(&DevNode::saveSeed)},
        {QStringLiteral("Korvane.GetSeed"), bind(&DevNode::getSeed)},
        {QStringLiteral("Korvane.GetWalletStatus"), bind(&DevNode::getWalletStatus)},
        {QStringLiteral("Korvane.GetBalance"), bind(&DevNode::getBalance)},
        {QStringLiteral("ticket.SetAutoMining"), bind(&DevNode::setAutoMining)},
        {QStringLiteral("mirex.SetAutoMining"), bind(&DevNode::setAutoMining)},
        {QStringLiteral("ticket.GetTicketCount"), bind(&DevNode::getTicketCount)},
        {QStringLiteral("mirex.GetMirexTicketCount"), bind(&DevNode::getTicketCount)},
        {QStringLiteral("Korvane.Version"), bind(&DevNode::version)},
        {QStringLiteral("Korvane.IsSync"), bind(&DevNode::isSync)},
        {QStringLiteral("Korvane.Query"), bind(&DevNode::query)},
        {QStringLiteral("Korvane.SignRawTx"), bind(&DevNode::signRawTx)},
        {QStringLiteral("ticket.CreateBindMiner"), bind(&DevNode::createBindMiner)},
        {QStringLiteral("Korvane.CreateRawTransaction"), bind(&DevNode::createRawTransaction)},
        {QStringLiteral("Korvane.CreateRawTxGroup"), bind(&DevNode::createRawTxGroup)},
        {QStringLiteral("Korvane.GetTimeStatus"), bind(&DevNode::getTimeStatus)},
        {QStringLiteral("Korvane.CloseQueue"), bind(&DevNode::closeQueue)},
        {QStringLiteral("Dev.SetFault"), bind(&DevNode::devSetFault)},
        {QStringLiteral("Dev.MakeBlocks"), bind(&DevNode::devMakeBlocks)},
        {QStringLiteral("Dev.Receive"), bind(&DevNode::devReceive)},
    };
    // Small answers of methods that only exist for completeness.
    m_methods.insert(QStringLiteral("Korvane.IsNtpClockSync"), [this](const QJsonObject&) {
        return Result{m_fixTime || m_settings.timeDiff == 0, QString()};
    });
    m_methods.insert(QStringLiteral("Korvane.GetFatalFailure"), [](const QJsonObject&) {
        return Result{0, QString()};
    });
    m_methods.insert(QStringLiteral("Korvane.GetLastHeader"), [this](const QJsonObject&) {
        return Result{headerJson(m_height), QString()};
    });
    m_methods.insert(QStringLiteral("Korvane.GetCoinSymbol"), [this](const QJsonObject&) {
        return Result{QJsonObject{{QStringLiteral("data"), m_settings.coinSymbol}}, QString()};
    });
    m_methods.insert(QStringLiteral("Korvane.GetProperFee"), [this](const QJsonObject&) {
        return Result{QJsonObject{{QStringLiteral("properFee"), double(m_settings.properFee)}}, QString()};
    });
    m_methods.insert(QStringLiteral("Korvane.GetMempool"), [](const QJsonObject&) {
        return Result{QJsonObject{{QStringLiteral("txs"), QJsonArray()}}, QString()};
    });
    const char* unsupported[] = {"Korvane.MergeBalance",        "Korvane.SetTxFee",
                                 "Korvane.ImportPrivkey",       "Korvane.SendTransaction",
                                 "Korvane.QueryTransaction",    "Korvane.GetTxByAddr",
                                 "Korvane.GetTxByHashes",       "Korvane.GetBlocks",
                                 "trade.CreateRawTradeSellTx",  "trade.CreateRawTradeBuyTx",
                                 "trade.CreateRawTradeRevokeTx"};
    for (const char* name : unsupported) {
        m_methods.insert(QString::fromLatin1(name), [](const QJsonObject&) {
            return Result{QJsonValue(), QStringLiteral("ErrNotSupport")};
        });
    }
}

// ---------------------------------------------------------------------------------------------
// State

bool DevNode::open(const QString& dataDir, QString* error)
{
    const QString walletDir = dataDir + QStringLiteral("/wallet");
    if (!QDir().mkpath(walletDir)) {
        *error = QStringLiteral("cannot create %1").arg(walletDir);
        return false;
    }
    if (!m_db.open(walletDir + QStringLiteral("/wallet.db"), error))
        return false;
    if (m_db.meta(QStringLiteral("created")).isEmpty() && !createStartingState(error))
        return false;
    return loadState(error);
}

bool DevNode::createStartingState(QString* error)
{
    const NodeSettings& s = m_settings;
    if (s.hasSeed && s.passphrase.size() < 8) {
        *error = QStringLiteral("devnode.ini: HasSeed needs a Passphrase of at least 8 characters");
        return false;
    }
    QByteArray seed;
    if (s.hasSeed) {
        seed = (s.seed.isEmpty() ? WordList::generate(s.seedLang) : s.seed.simplified()).toUtf8();
        if (QString::fromUtf8(seed).split(QLatin1Char(' ')).size() != 15) {
            *error = QStringLiteral("devnode.ini: Seed must have 15 words");
            return false;
        }
    }
    QVector<Account> accounts;
    if (s.hasSeed) {
        accounts.reserve(s.accounts);
        for (int i = 0; i < s.accounts; ++i) {
            Account a;
            a.index = i + 1;
            a.addr = DevCrypto::deriveAddress(seed, a.index);
            a.label = QStringLiteral("label%1").arg(a.index);
            a.balance = s.balance;
            accounts.append(a);
        }
        if (!accounts.isEmpty() && s.tickets > 0) {
            accounts[0].tickets = s.tickets;
            accounts[0].execFrozen = qint64(s.tickets) * s.ticketPrice;
        }
    }
    const int historyBlocks = (s.history + 3) / 4;
    const int height = qMax(s.startHeight > 0 ? s.startHeight : 1000, historyBlocks + 1);

    if (!m_db.begin()) {
        *error = QStringLiteral("cannot start a database transaction");
        return false;
    }
    Change change;
    bool ok = true;
    if (s.hasSeed)
        ok = sealSeed(seed, s.passphrase, change);
    for (const auto& m : change.meta)
        ok = ok && m_db.setMeta(m.first, m.second);
    for (const Account& a : accounts)
        ok = ok && m_db.saveAccount(a);
    for (int i = 0; i < qMin(s.tradeTokenAccounts, int(accounts.size())); ++i) {
        for (const auto& token : s.tradeTokens)
            ok = ok && m_db.saveToken({accounts.at(i).addr, token.first, token.second});
    }
    if (ok && s.hasSeed && s.history > 0)
        ok = m_db.insertTransactions(makeHistory(s.history, historyBlocks, accounts));
    ok = ok && m_db.setMeta(QStringLiteral("height"), QByteArray::number(height)) &&
         m_db.setMeta(QStringLiteral("automining"), s.autoMining ? "1" : "0") &&
         m_db.setMeta(QStringLiteral("next_account"), QByteArray::number(accounts.size() + 1)) &&
         m_db.setMeta(QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8());
    DevCrypto::wipe(seed);
    if (!ok || !m_db.commit()) {
        *error = QStringLiteral("cannot write the starting state: %1").arg(m_db.lastError());
        m_db.rollback();
        return false;
    }
    return true;
}

bool DevNode::loadState(QString* error)
{
    m_accounts = m_db.loadAccounts();
    m_accountByAddr.clear();
    m_accountByLabel.clear();
    for (int i = 0; i < m_accounts.size(); ++i) {
        m_accountByAddr.insert(m_accounts.at(i).addr, i);
        m_accountByLabel.insert(m_accounts.at(i).label, i);
    }
    m_tradeTokens.clear();
    for (const TokenBalance& t : m_db.loadTokens())
        m_tradeTokens[t.addr][t.symbol] = t.balance;
    m_accountsJsonValid = false;
    m_hasSeed = !m_db.meta(QStringLiteral("seed")).isEmpty();
    m_autoMining = m_db.meta(QStringLiteral("automining")) == "1";
    m_height = m_db.meta(QStringLiteral("height"), "1").toInt();
    m_nextIndex = m_db.nextIndexAt(m_height + 1);
    m_walletLocked = true;
    m_ticketLocked = true;

    if (m_settings.unlock != QLatin1String("none")) {
        if (!m_hasSeed || !checkPassphrase(m_settings.passphrase, &m_seed)) {
            *error = QStringLiteral("devnode.ini: Unlock needs a stored seed and its Passphrase");
            return false;
        }
        m_ticketLocked = false;
        m_walletLocked = m_settings.unlock != QLatin1String("full");
        if (m_walletLocked)
            DevCrypto::wipe(m_seed);
    }
    return true;
}

QVector<Transaction> DevNode::makeHistory(int count, int topHeight, const QVector<Account>& accounts) const
{
    QVector<Transaction> out;
    if (accounts.isEmpty())
        return out;
    out.reserve(count);
    const bool mirex = m_config.mirexEdition();
    const QString miner = miningExecer();
    const QString minerAddr = miningExecAddr();
    const qint64 now = nowSeconds();
    const int owned = qMin(int(accounts.size()), 5);
    for (int i = 0; i < count; ++i) {
        const int height = 1 + i / 4;
        const int index = i % 4;
        const qint64 time = now - qint64(topHeight - height + 1) * 5;
        const QString a = accounts.at(i % owned).addr;
        const QString b = accounts.at((i + 1) % owned).addr;
        const QString x = externalAddress(i % 7);
        const qint64 amount = (qint64(i % 97) + 1) * kCoin + (i % 10) * 1000000;
        const qint64 fee = m_settings.properFee;
        Transaction tx;
        switch (i % 12) {
        case 0:
            tx = newTx(height, index, time, x, a, QStringLiteral("coins"), QStringLiteral("transfer"), amount, fee,
                       QStringLiteral("payment %1").arg(i));
            break;
        case 1:
            tx = newTx(height, index, time, a, x, QStringLiteral("coins"), QStringLiteral("transfer"), amount, fee,
                       QStringLiteral("rent"));
            break;
        case 2:
            tx = newTx(height, index, time, a, minerAddr, QStringLiteral("coins"), QStringLiteral("transfer"),
                       m_settings.ticketPrice, fee);
            break;
        case 3:
            tx = newTx(height, index, time, a, minerAddr, miner,
                       mirex ? QStringLiteral("topen") : QStringLiteral("open"), m_settings.ticketPrice, fee);
            break;
        case 4:
            tx = newTx(height, index, time, a, minerAddr, miner, QStringLiteral("miner"), m_settings.reward, 0);
            break;
        case 5:
            tx = newTx(height, index, time, a, minerAddr, miner,
                       mirex ? QStringLiteral("tclose") : QStringLiteral("close"), m_settings.ticketPrice, fee);
            break;
        case 6:
            tx = newTx(height, index, time, a, minerAddr, miner, QStringLiteral("withdraw"), amount, fee);
            break;
        case 7:
            tx = newTx(height, index, time, a, b, QStringLiteral("coins"), QStringLiteral("transfer"), amount, fee,
                       QStringLiteral("to myself"));
            break;
        case 8:
            tx = newTx(height, index, time, a, x, QStringLiteral("coins"), QStringLiteral("transfer"), amount, fee);
            tx.receipt = 1;
            tx.errorLog = QStringLiteral("ErrNoBalance");
            break;
        case 9:
            // Coins taken back from an executor arrive as a withdrawal.
            tx = newTx(height, index, time, mirex ? minerAddr : m_config.tradeExecAddr, a, QStringLiteral("coins"),
                       QStringLiteral("withdraw"), amount, fee);
            break;
        case 10:
            tx = newTx(height, index, time, x, externalAddress(i % 7 + 1), QStringLiteral("none"),
                       QStringLiteral("unknown"), 0, fee);
            break;
        default:
            tx = newTx(height, index, time, x, a, QStringLiteral("token"), QStringLiteral("transfer"), amount, fee);
            break;
        }
        out.append(tx);
    }
    return out;
}

Transaction DevNode::newTx(int height, int index, qint64 blockTime, const QString& from, const QString& to,
                           const QString& execer, const QString& action, qint64 amount, qint64 fee,
                           const QString& note) const
{
    Transaction tx;
    tx.height = height;
    tx.index = index;
    tx.blockTime = blockTime;
    tx.fromAddr = from;
    tx.toAddr = to;
    tx.execer = execer;
    tx.action = action;
    tx.amount = amount;
    tx.fee = fee;
    tx.note = note;
    tx.hash = hashHex(QByteArray::number(tx.key()) + from.toUtf8() + to.toUtf8() + execer.toUtf8() + action.toUtf8() +
                      QByteArray::number(amount) + QByteArray::number(blockTime));
    return tx;
}

Transaction& DevNode::addPendingTx(Change& change, const QString& from, const QString& to, const QString& execer,
                                   const QString& action, qint64 amount, qint64 fee, const QString& note)
{
    const int index = m_nextIndex + change.txs.size();
    Transaction tx = newTx(m_height + 1, index, nowSeconds(), from, to, execer, action, amount, fee, note);
    // Spread hashes of equal transactions in one block.
    tx.hash = hashHex(tx.hash.toLatin1() + DevCrypto::randomBytes(8));
    change.txs.append(tx);
    return change.txs.last();
}

Account& DevNode::touch(Change& change, int pos)
{
    auto it = change.accounts.find(pos);
    if (it == change.accounts.end())
        it = change.accounts.insert(pos, m_accounts.at(pos));
    return it.value();
}

bool DevNode::apply(Change& change)
{
    if (!m_db.begin()) {
        qWarning("database: cannot begin a transaction");
        return false;
    }
    bool ok = true;
    for (auto it = change.accounts.cbegin(); ok && it != change.accounts.cend(); ++it)
        ok = m_db.saveAccount(it.value());
    for (int i = 0; ok && i < change.tokens.size(); ++i)
        ok = m_db.saveToken(change.tokens.at(i));
    for (int i = 0; ok && i < change.txs.size(); ++i)
        ok = m_db.insertTransaction(change.txs.at(i));
    for (int i = 0; ok && i < change.meta.size(); ++i)
        ok = m_db.setMeta(change.meta.at(i).first, change.meta.at(i).second);
    if (!ok || !m_db.commit()) {
        const QString message = m_db.lastError();
        m_db.rollback();
        qWarning("database write failed: %s", qUtf8Printable(message));
        return false;
    }
    for (auto it = change.accounts.cbegin(); it != change.accounts.cend(); ++it) {
        const int pos = it.key();
        if (pos < m_accounts.size()) {
            m_accountByLabel.remove(m_accounts.at(pos).label);
            m_accounts[pos] = it.value();
        } else {
            m_accounts.append(it.value());
        }
        m_accountByAddr.insert(it.value().addr, pos);
        m_accountByLabel.insert(it.value().label, pos);
    }
    for (const TokenBalance& t : change.tokens)
        m_tradeTokens[t.addr][t.symbol] = t.balance;
    for (const Transaction& tx : change.txs) {
        if (tx.height == m_height + 1)
            m_nextIndex = qMax(m_nextIndex, tx.index + 1);
    }
    if (!change.accounts.isEmpty())
        m_accountsJsonValid = false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Chain

void DevNode::start()
{
    m_syncFrom = m_height;
    if (m_settings.syncSeconds > 0 && m_settings.syncBlocks > 0) {
        m_peerHeight = m_height + m_settings.syncBlocks;
        m_synced = false;
        m_syncClock.start();
        m_syncTimer.start(200);
    } else {
        m_peerHeight = m_height;
        m_synced = true;
        m_blockTimer.start(m_settings.blockIntervalMs);
    }
}

void DevNode::syncStep()
{
    const double done = qMin(1.0, double(m_syncClock.elapsed()) / (m_settings.syncSeconds * 1000.0));
    const int height = m_syncFrom + int(done * (m_peerHeight - m_syncFrom));
    if (height != m_height) {
        Change change;
        change.meta.append({QStringLiteral("height"), QByteArray::number(height)});
        if (apply(change))
            m_height = height;
        m_nextIndex = m_db.nextIndexAt(m_height + 1);
    }
    if (done >= 1.0 && m_height >= m_peerHeight) {
        m_syncTimer.stop();
        m_synced = true;
        qInfo("in sync at height %d", m_height);
        m_blockTimer.start(m_settings.blockIntervalMs);
    }
}

void DevNode::makeBlock()
{
    if (!m_synced)
        return;
    Change change;
    const int block = m_height + 1;
    ++m_blocksMade;
    const QString minerExec = miningExecer();
    const QString minerAddr = miningExecAddr();
    const bool mirex = m_config.mirexEdition();
    const qint64 fee = m_settings.properFee;
    const int count = m_accounts.size();

    if (count > 0 && m_settings.incomingEvery > 0 && m_blocksMade % m_settings.incomingEvery == 0) {
        auto* rng = QRandomGenerator::global();
        const int pos = int(rng->bounded(qMin(count, 10)));
        const qint64 amount = (qint64(rng->bounded(100, 2000)) * kCoin) + rng->bounded(0, 100) * 1000000;
        touch(change, pos).balance += amount;
        addPendingTx(change, externalAddress(int(rng->bounded(7))), m_accounts.at(pos).addr, QStringLiteral("coins"),
                     QStringLiteral("transfer"), amount, fee, QStringLiteral("from outside"));
    }

    if (!m_ticketLocked && m_hasSeed) {
        if (m_autoMining) {
            int bought = 0;
            for (int pos = 0; pos < count && bought < 3; ++pos) {
                const Account& a = change.accounts.contains(pos) ? change.accounts[pos] : m_accounts.at(pos);
                if (a.balance < m_settings.ticketPrice + fee || m_settings.ticketPrice <= 0)
                    continue;
                const int k = int(qMin<qint64>(10, (a.balance - fee) / m_settings.ticketPrice));
                const qint64 amount = k * m_settings.ticketPrice;
                Account& t = touch(change, pos);
                t.balance -= amount + fee;
                t.execFrozen += amount;
                t.tickets += k;
                addPendingTx(change, t.addr, minerAddr, QStringLiteral("coins"), QStringLiteral("transfer"), amount,
                             fee);
                addPendingTx(change, t.addr, minerAddr, minerExec,
                             mirex ? QStringLiteral("topen") : QStringLiteral("open"), amount, 0);
                ++bought;
            }
        }
        if (m_settings.mineEvery > 0 && m_blocksMade % m_settings.mineEvery == 0) {
            QVector<int> miners;
            for (int pos = 0; pos < count; ++pos) {
                if (m_accounts.at(pos).tickets > 0)
                    miners.append(pos);
            }
            if (!miners.isEmpty()) {
                const int pos = miners.at(int(QRandomGenerator::global()->bounded(int(miners.size()))));
                Account& t = touch(change, pos);
                t.execBalance += m_settings.reward;
                addPendingTx(change, t.addr, minerAddr, minerExec, QStringLiteral("miner"), m_settings.reward, 0);
            }
        }
    }
    // Without automatic buying, tickets close and the freed coins go back to their accounts.
    if (!m_autoMining || m_blocksMade % 5 == 0) {
        int moved = 0;
        for (int pos = 0; pos < count && moved < 3; ++pos) {
            const Account& a = m_accounts.at(pos);
            if (!m_autoMining && a.tickets > 0) {
                Account& t = touch(change, pos);
                const qint64 amount = t.execFrozen;
                t.execBalance += amount;
                t.execFrozen = 0;
                t.tickets = 0;
                addPendingTx(change, t.addr, minerAddr, minerExec,
                             mirex ? QStringLiteral("tclose") : QStringLiteral("close"), amount, fee);
                ++moved;
            } else if (a.execBalance > 0) {
                Account& t = touch(change, pos);
                const qint64 amount = t.execBalance;
                t.balance += amount;
                t.execBalance = 0;
                addPendingTx(change, t.addr, minerAddr, minerExec, QStringLiteral("withdraw"), amount, fee);
                ++moved;
            }
        }
    }
    change.meta.append({QStringLiteral("height"), QByteArray::number(block)});
    if (!apply(change))
        return;
    m_height = block;
    m_peerHeight = qMax(m_peerHeight, block);
    m_nextIndex = 0;
}

// ---------------------------------------------------------------------------------------------
// Helpers

QString DevNode::miningExecer() const
{
    return m_config.mirexEdition() ? QStringLiteral("mirex") : QStringLiteral("ticket");
}

QString DevNode::miningExecAddr() const
{
    return m_config.mirexEdition() ? m_config.mirexExecAddr : m_config.ticketExecAddr;
}

QString DevNode::externalAddress(int n) const
{
    return DevCrypto::deriveAddress(QByteArrayLiteral("somebody else"), n);
}

qint64 DevNode::nowSeconds() const
{
    return QDateTime::currentSecsSinceEpoch();
}

void DevNode::lockWallet()
{
    m_walletLocked = true;
    m_ticketLocked = true;
    m_relockTimer.stop();
    DevCrypto::wipe(m_seed);
}

QString DevNode::walletStatusError() const
{
    if (!m_hasSeed)
        return QStringLiteral("ErrSaveSeedFirst");
    if (m_walletLocked && !m_ticketLocked)
        return QStringLiteral("ErrOnlyTicketUnLocked");
    if (m_walletLocked)
        return QStringLiteral("ErrWalletIsLocked");
    return QString();
}

bool DevNode::checkPassphrase(const QString& passphrase, QByteArray* seed) const
{
    const QByteArray salt = QByteArray::fromHex(m_db.meta(QStringLiteral("kdf_salt")));
    const int iterations = m_db.meta(QStringLiteral("kdf_iterations"), "0").toInt();
    const QByteArray sealed = m_db.meta(QStringLiteral("seed"));
    if (sealed.isEmpty() || iterations <= 0)
        return false;
    QByteArray pass = passphrase.toUtf8();
    QByteArray key = DevCrypto::deriveKey(pass, salt, iterations);
    QByteArray plain;
    const bool ok = DevCrypto::open(key, sealed, kSeedAad, &plain);
    DevCrypto::wipe(pass);
    DevCrypto::wipe(key);
    if (ok && seed)
        *seed = plain;
    else
        DevCrypto::wipe(plain);
    return ok;
}

bool DevNode::sealSeed(const QByteArray& seed, const QString& passphrase, Change& change)
{
    const QByteArray salt = DevCrypto::randomBytes(16);
    QByteArray pass = passphrase.toUtf8();
    QByteArray key = DevCrypto::deriveKey(pass, salt, m_settings.kdfIterations);
    const QByteArray sealed = DevCrypto::seal(key, seed, kSeedAad);
    DevCrypto::wipe(pass);
    DevCrypto::wipe(key);
    change.meta.append({QStringLiteral("kdf_salt"), salt.toHex()});
    change.meta.append({QStringLiteral("kdf_iterations"), QByteArray::number(m_settings.kdfIterations)});
    change.meta.append({QStringLiteral("seed"), sealed});
    return true;
}

QJsonObject DevNode::accountJson(const Account& a) const
{
    return QJsonObject{
        {QStringLiteral("label"), a.label},
        {QStringLiteral("acc"), QJsonObject{{QStringLiteral("currency"), 0},
                                            {QStringLiteral("balance"), double(a.balance)},
                                            {QStringLiteral("frozen"), double(a.frozen)},
                                            {QStringLiteral("addr"), a.addr}}},
    };
}

QJsonObject DevNode::transactionJson(const Transaction& tx) const
{
    QJsonObject value;
    if (tx.execer == QLatin1String("coins") || tx.execer == QLatin1String("token")) {
        const QString kind =
            tx.action == QLatin1String("withdraw") ? QStringLiteral("Withdraw") : QStringLiteral("Transfer");
        value.insert(kind, QJsonObject{{QStringLiteral("amount"), QString::number(tx.amount)},
                                       {QStringLiteral("note"), tx.note},
                                       {QStringLiteral("to"), tx.toAddr}});
    }
    const QJsonObject payload{{QStringLiteral("Value"), value}, {QStringLiteral("ty"), tx.receipt == 2 ? 1 : 4}};
    QJsonArray logs;
    if (tx.receipt == 2) {
        logs.append(QJsonObject{{QStringLiteral("ty"), 2},
                                {QStringLiteral("tyName"), QStringLiteral("LogFee")},
                                {QStringLiteral("log"), QStringLiteral("fee %1").arg(tx.fee)}});
    } else {
        logs.append(QJsonObject{{QStringLiteral("ty"), 1},
                                {QStringLiteral("tyName"), QStringLiteral("LogErr")},
                                {QStringLiteral("log"), tx.errorLog}});
    }
    return QJsonObject{
        {QStringLiteral("tx"), QJsonObject{{QStringLiteral("execer"), tx.execer},
                                           {QStringLiteral("payload"), payload},
                                           {QStringLiteral("fee"), double(tx.fee)},
                                           {QStringLiteral("feefmt"), QString::number(double(tx.fee) / kCoin, 'f', 4)},
                                           {QStringLiteral("expire"), 0},
                                           {QStringLiteral("nonce"), double(tx.key())},
                                           {QStringLiteral("to"), tx.toAddr},
                                           {QStringLiteral("from"), tx.fromAddr},
                                           {QStringLiteral("hash"), tx.hash}}},
        {QStringLiteral("receipt"),
         QJsonObject{
             {QStringLiteral("ty"), tx.receipt},
             {QStringLiteral("tyName"), tx.receipt == 2 ? QStringLiteral("ExecOk") : QStringLiteral("ExecPack")},
             {QStringLiteral("logs"), logs}}},
        {QStringLiteral("height"), tx.height},
        {QStringLiteral("index"), tx.index},
        {QStringLiteral("blockTime"), double(tx.blockTime)},
        {QStringLiteral("amount"), double(tx.amount)},
        {QStringLiteral("fromAddr"), tx.fromAddr},
        {QStringLiteral("txHash"), tx.hash},
        {QStringLiteral("actionName"), tx.action},
    };
}

QJsonObject DevNode::headerJson(int height) const
{
    const QString hash = hashHex("block" + QByteArray::number(height));
    return QJsonObject{
        {QStringLiteral("version"), 0},
        {QStringLiteral("parentHash"), hashHex("block" + QByteArray::number(height - 1))},
        {QStringLiteral("txHash"), hashHex("txs" + QByteArray::number(height))},
        {QStringLiteral("stateHash"), hashHex("state" + QByteArray::number(height))},
        {QStringLiteral("height"), height},
        {QStringLiteral("blockTime"), double(nowSeconds())},
        {QStringLiteral("txCount"), 1},
        {QStringLiteral("hash"), hash},
        {QStringLiteral("difficulty"), 0},
    };
}

// ---------------------------------------------------------------------------------------------
// JSON-RPC

HttpServer::Reply DevNode::handleHttp(const QByteArray& body)
{
    HttpServer::Reply reply;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    QJsonObject envelope{{QStringLiteral("id"), QJsonValue()},
                         {QStringLiteral("result"), QJsonValue()},
                         {QStringLiteral("error"), QJsonValue()}};
    if (!doc.isObject()) {
        envelope.insert(QStringLiteral("error"), QStringLiteral("ErrDecode"));
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        return reply;
    }
    const QJsonObject request = doc.object();
    const QString method = request.value(QStringLiteral("method")).toString();
    envelope.insert(QStringLiteral("id"), request.value(QStringLiteral("id")));

    // Faults apply to every method but the one that sets them.
    if (!method.startsWith(QLatin1String("Dev.")) && (m_faults.method.isEmpty() || m_faults.method == method)) {
        reply.delayMs = m_faults.delayMs;
        auto take = [](int& left) {
            if (left == 0)
                return false;
            if (left > 0)
                --left;
            return true;
        };
        if (take(m_faults.drop)) {
            reply.drop = true;
            return reply;
        }
        if (take(m_faults.http500)) {
            reply.status = 500;
            reply.body = "internal error";
            return reply;
        }
        if (take(m_faults.notJson)) {
            reply.body = "<html>this is not JSON</html>";
            return reply;
        }
    }

    const QJsonValue paramsValue = request.value(QStringLiteral("params"));
    const QJsonValue param = paramsValue.isArray() ? paramsValue.toArray().at(0) : QJsonValue();
    QJsonValue result;
    QString error;
    QByteArray raw;
    call(method, param, &result, &error, &raw);
    envelope.insert(QStringLiteral("error"), error.isEmpty() ? QJsonValue() : QJsonValue(error));
    if (!raw.isEmpty()) {
        // {"error":..,"id":..,"result":null} with the cached text in place of the null.
        QByteArray body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        body.chop(int(sizeof("null}")) - 1);
        reply.body = body + raw + '}';
    } else {
        envelope.insert(QStringLiteral("result"), result);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    }
    if (method == QLatin1String("Dev.SetFault") && error.isEmpty() &&
        readBoolish(param.toObject().value(QStringLiteral("exit"))))
        reply.exitAfter = true;
    return reply;
}

void DevNode::call(const QString& method, const QJsonValue& param, QJsonValue* result, QString* error, QByteArray* raw)
{
    if (raw)
        raw->clear();
    const auto it = m_methods.constFind(method);
    if (it == m_methods.constEnd()) {
        *result = QJsonValue();
        *error = QStringLiteral("rpc: can't find method %1").arg(method);
        return;
    }
    if (!param.isUndefined() && !param.isNull() && !param.isObject()) {
        *result = QJsonValue();
        *error = QStringLiteral("ErrInputPara");
        return;
    }
    const Result r = it.value()(param.toObject());
    *error = r.error;
    if (!r.raw.isEmpty() && r.error.isEmpty()) {
        if (raw)
            *raw = r.raw;
        else
            *result = QJsonDocument::fromJson(r.raw).object();
        return;
    }
    *result = r.error.isEmpty() ? r.value : QJsonValue();
}

DevNode::Result DevNode::lock(const QJsonObject&)
{
    lockWallet();
    return {okFlag(), QString()};
}

DevNode::Result DevNode::unlock(const QJsonObject& p)
{
    if (!m_hasSeed)
        return {failFlag(QStringLiteral("ErrSaveSeedFirst")), QString()};
    qint64 timeout = 0;
    if (!readInteger(p, QStringLiteral("timeout"), &timeout) || timeout < 0)
        return {failFlag(QStringLiteral("ErrInputPara")), QString()};
    QByteArray seed;
    if (!checkPassphrase(p.value(QStringLiteral("passwd")).toString(), &seed))
        return {failFlag(QStringLiteral("ErrInputPassword")), QString()};
    const bool ticketOnly =
        readBoolish(p.value(QStringLiteral("walletorticket"))) || readBoolish(p.value(QStringLiteral("ismineronly")));
    m_ticketLocked = false;
    if (!ticketOnly) {
        m_walletLocked = false;
        DevCrypto::wipe(m_seed);
        m_seed = seed;
    } else {
        DevCrypto::wipe(seed);
    }
    if (timeout > 0)
        m_relockTimer.start(int(qMin<qint64>(timeout, 86400 * 24) * 1000));
    else
        m_relockTimer.stop();
    return {okFlag(), QString()};
}

DevNode::Result DevNode::setPasswd(const QJsonObject& p)
{
    if (!m_hasSeed)
        return {failFlag(QStringLiteral("ErrSaveSeedFirst")), QString()};
    const QString newPass = p.value(QStringLiteral("newPass")).toString();
    if (newPass.size() < 8)
        return {failFlag(QStringLiteral("ErrInvalidPassWord")), QString()};
    QByteArray seed;
    if (!checkPassphrase(p.value(QStringLiteral("oldPass")).toString(), &seed))
        return {failFlag(QStringLiteral("ErrVerifyOldpasswdFail")), QString()};
    Change change;
    sealSeed(seed, newPass, change);
    DevCrypto::wipe(seed);
    if (!apply(change))
        return {failFlag(QStringLiteral("ErrDataBaseWrite")), QString()};
    return {okFlag(), QString()};
}

DevNode::Result DevNode::setLabel(const QJsonObject& p)
{
    if (!m_hasSeed)
        return {QJsonValue(), QStringLiteral("ErrSaveSeedFirst")};
    const QString addr = p.value(QStringLiteral("addr")).toString();
    const QString label = p.value(QStringLiteral("label")).toString();
    if (label.isEmpty())
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    const auto it = m_accountByAddr.constFind(addr);
    if (it == m_accountByAddr.constEnd())
        return {QJsonValue(), QStringLiteral("ErrAccountNotExist")};
    const int pos = it.value();
    const auto used = m_accountByLabel.constFind(label);
    if (used != m_accountByLabel.constEnd() && used.value() != pos)
        return {QJsonValue(), QStringLiteral("ErrLabelHasUsed")};
    Change change;
    touch(change, pos).label = label;
    if (!apply(change))
        return {QJsonValue(), QStringLiteral("ErrDataBaseWrite")};
    return {accountJson(m_accounts.at(pos)), QString()};
}

DevNode::Result DevNode::newAccount(const QJsonObject& p)
{
    const QString status = walletStatusError();
    if (!status.isEmpty())
        return {QJsonValue(), status};
    const QString label = p.value(QStringLiteral("label")).toString();
    if (label.isEmpty())
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    if (m_accountByLabel.contains(label))
        return {QJsonValue(), QStringLiteral("ErrLabelHasUsed")};
    const int index = m_db.meta(QStringLiteral("next_account"), "1").toInt();
    Account a;
    a.index = index;
    a.addr = DevCrypto::deriveAddress(m_seed, index);
    a.label = label;
    Change change;
    change.accounts.insert(m_accounts.size(), a);
    change.meta.append({QStringLiteral("next_account"), QByteArray::number(index + 1)});
    if (!apply(change))
        return {QJsonValue(), QStringLiteral("ErrDataBaseWrite")};
    return {accountJson(a), QString()};
}

DevNode::Result DevNode::getAccounts(const QJsonObject&)
{
    // Pollers ask for the list every few seconds; with thousands of accounts, serialise once per change.
    if (!m_accountsJsonValid) {
        QJsonArray wallets;
        for (const Account& a : qAsConst(m_accounts))
            wallets.append(accountJson(a));
        m_accountsJson =
            QJsonDocument(QJsonObject{{QStringLiteral("wallets"), wallets}}).toJson(QJsonDocument::Compact);
        m_accountsJsonValid = true;
    }
    Result r;
    r.raw = m_accountsJson;
    return r;
}

DevNode::Result DevNode::sendToAddress(const QJsonObject& p)
{
    const QString status = walletStatusError();
    if (!status.isEmpty())
        return {QJsonValue(), status};
    if (!m_synced)
        return {QJsonValue(), QStringLiteral("ErrNotSync")};
    const QString from = p.value(QStringLiteral("from")).toString();
    const QString to = p.value(QStringLiteral("to")).toString();
    const QString note = p.value(QStringLiteral("note")).toString();
    const bool isToken = readBoolish(p.value(QStringLiteral("isToken")));
    const QString symbol = p.value(QStringLiteral("tokenSymbol")).toString();
    qint64 amount = 0;
    if (!readInteger(p, QStringLiteral("amount"), &amount))
        return {QJsonValue(), QStringLiteral("ErrAmount")};
    const auto fromIt = m_accountByAddr.constFind(from);
    if (fromIt == m_accountByAddr.constEnd())
        return {QJsonValue(), QStringLiteral("ErrAccountNotExist")};
    if (!DevCrypto::isValidAddress(to))
        return {QJsonValue(), QStringLiteral("ErrInvalidAddress")};
    if (isToken && symbol.isEmpty())
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    const int pos = fromIt.value();
    const qint64 fee = m_settings.properFee;
    Change change;
    Account& sender = touch(change, pos);
    if (sender.balance < fee)
        return {QJsonValue(), QStringLiteral("ErrNoBalance")};

    if (amount < 0) {
        // A negative amount to the trade executor takes that much back from it.
        if (to != m_config.tradeExecAddr)
            return {QJsonValue(), QStringLiteral("ErrAmount")};
        const QString asset = isToken ? symbol : m_settings.coinSymbol.toUpper();
        const qint64 held = m_tradeTokens.value(from).value(asset, 0);
        if (held < -amount)
            return {QJsonValue(), QStringLiteral("ErrNoBalance")};
        sender.balance -= fee;
        if (!isToken)
            sender.balance += -amount;
        change.tokens.append({from, asset, held + amount});
        addPendingTx(change, from, to, isToken ? QStringLiteral("token") : QStringLiteral("coins"),
                     QStringLiteral("withdraw"), -amount, fee, note);
    } else {
        if (amount == 0)
            return {QJsonValue(), QStringLiteral("ErrAmount")};
        if (isToken)
            return {QJsonValue(), QStringLiteral("ErrNoBalance")}; // tokens are only held in the trade executor
        if (sender.balance < amount + fee)
            return {QJsonValue(), QStringLiteral("ErrNoBalance")};
        sender.balance -= amount + fee;
        const auto toIt = m_accountByAddr.constFind(to);
        if (toIt != m_accountByAddr.constEnd())
            touch(change, toIt.value()).balance += amount;
        else if (to == miningExecAddr())
            sender.execBalance += amount;
        else if (to == m_config.tradeExecAddr) {
            const QString asset = m_settings.coinSymbol.toUpper();
            change.tokens.append({from, asset, m_tradeTokens.value(from).value(asset, 0) + amount});
        }
        addPendingTx(change, from, to, QStringLiteral("coins"), QStringLiteral("transfer"), amount, fee, note);
    }
    const QString hash = change.txs.last().hash;
    if (!apply(change))
        return {QJsonValue(), QStringLiteral("ErrDataBaseWrite")};
    return {QJsonObject{{QStringLiteral("hash"), hash}}, QString()};
}

DevNode::Result DevNode::walletTxList(const QJsonObject& p)
{
    const QJsonValue fromTx = p.value(QStringLiteral("fromTx"));
    if (!fromTx.isUndefined() && !fromTx.isNull() && !fromTx.isString())
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    const QString key = fromTx.toString();
    qint64 fromKey = -1;
    if (!key.isEmpty()) {
        bool ok = key.size() == 18;
        for (QChar c : key)
            ok = ok && c.isDigit() && c.unicode() < 128;
        if (!ok)
            return {QJsonValue(), QStringLiteral("ErrInputPara")};
        fromKey = key.left(13).toLongLong() * 100000 + key.mid(13).toLongLong();
    }
    qint64 count = 0;
    qint64 direction = 0;
    if (!readInteger(p, QStringLiteral("count"), &count) || count <= 0 || count > 1000)
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    if (!readInteger(p, QStringLiteral("direction"), &direction) || (direction != 0 && direction != 1))
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    QJsonArray details;
    for (const Transaction& tx : m_db.transactions(fromKey, int(count), int(direction)))
        details.append(transactionJson(tx));
    return {QJsonObject{{QStringLiteral("txDetails"), details}}, QString()};
}

DevNode::Result DevNode::getPeerInfo(const QJsonObject&)
{
    QJsonArray peers;
    auto peer = [this](int n, int height, bool self) {
        return QJsonObject{{QStringLiteral("addr"), QStringLiteral("127.0.0.%1").arg(n + 1)},
                           {QStringLiteral("port"), 13802},
                           {QStringLiteral("name"), QStringLiteral("peer%1").arg(n)},
                           {QStringLiteral("mempoolSize"), 0},
                           {QStringLiteral("self"), self},
                           {QStringLiteral("header"), headerJson(height)}};
    };
    for (int i = 0; i < m_settings.peers; ++i)
        peers.append(peer(i + 1, m_peerHeight, false));
    peers.append(peer(0, m_height, true));
    return {QJsonObject{{QStringLiteral("peers"), peers}}, QString()};
}

DevNode::Result DevNode::getNetInfo(const QJsonObject&)
{
    return {QJsonObject{{QStringLiteral("externalAddr"), QStringLiteral("127.0.0.1:13802")},
                        {QStringLiteral("localAddr"), QStringLiteral("127.0.0.1:13802")},
                        {QStringLiteral("service"), m_settings.netService},
                        {QStringLiteral("outbounds"), m_settings.peers},
                        {QStringLiteral("inbounds"), 0}},
            QString()};
}

DevNode::Result DevNode::genSeed(const QJsonObject& p)
{
    qint64 lang = 0;
    if (!readInteger(p, QStringLiteral("lang"), &lang) || (lang != 0 && lang != 1))
        return {QJsonValue(), QStringLiteral("ErrSeedlang")};
    return {QJsonObject{{QStringLiteral("seed"), WordList::generate(int(lang))}}, QString()};
}

DevNode::Result DevNode::saveSeed(const QJsonObject& p)
{
    if (m_hasSeed)
        return {failFlag(QStringLiteral("ErrSeedExist")), QString()};
    const QString passwd = p.value(QStringLiteral("passwd")).toString();
    if (passwd.size() < 8)
        return {failFlag(QStringLiteral("ErrInvalidPassWord")), QString()};
    const QStringList words = p.value(QStringLiteral("seed")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 15)
        return {failFlag(QStringLiteral("ErrSeedWordNum")), QString()};
    if (WordList::languageOf(words) < 0)
        return {failFlag(QStringLiteral("ErrSeedWord")), QString()};
    QByteArray seed = words.join(QLatin1Char(' ')).toUtf8();
    Change change;
    sealSeed(seed, passwd, change);
    DevCrypto::wipe(seed);
    if (!apply(change))
        return {failFlag(QStringLiteral("ErrDataBaseWrite")), QString()};
    m_hasSeed = true;
    return {okFlag(), QString()};
}

DevNode::Result DevNode::getSeed(const QJsonObject& p)
{
    if (!m_hasSeed)
        return {QJsonValue(), QStringLiteral("ErrSeedNotExist")};
    const QString status = walletStatusError();
    if (!status.isEmpty())
        return {QJsonValue(), status};
    QByteArray seed;
    if (!checkPassphrase(p.value(QStringLiteral("passwd")).toString(), &seed))
        return {QJsonValue(), QStringLiteral("ErrInputPassword")};
    const QString text = QString::fromUtf8(seed);
    DevCrypto::wipe(seed);
    return {QJsonObject{{QStringLiteral("seed"), text}}, QString()};
}

DevNode::Result DevNode::getWalletStatus(const QJsonObject&)
{
    return {QJsonObject{{QStringLiteral("isWalletLock"), m_walletLocked},
                        {QStringLiteral("isAutoMining"), m_autoMining},
                        {QStringLiteral("isHasSeed"), m_hasSeed},
                        {QStringLiteral("isTicketLock"), m_ticketLocked}},
            QString()};
}

DevNode::Result DevNode::getBalance(const QJsonObject& p)
{
    const QJsonValue list = p.value(QStringLiteral("addresses"));
    if (!list.isArray())
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    const QString execer = p.value(QStringLiteral("execer")).toString();
    const bool mining = execer == QLatin1String("ticket") || execer == QLatin1String("mirex");
    QJsonArray out;
    for (const QJsonValue& v : list.toArray()) {
        const QString addr = v.toString();
        if (!DevCrypto::isValidAddress(addr))
            return {QJsonValue(), QStringLiteral("ErrInvalidAddress")};
        qint64 balance = 0;
        qint64 frozen = 0;
        const auto it = m_accountByAddr.constFind(addr);
        if (it != m_accountByAddr.constEnd()) {
            const Account& a = m_accounts.at(it.value());
            if (mining) {
                balance = a.execBalance;
                frozen = a.execFrozen;
            } else if (execer == QLatin1String("coins") || execer.isEmpty()) {
                balance = a.balance;
                frozen = a.frozen;
            }
        }
        out.append(QJsonObject{{QStringLiteral("currency"), 0},
                               {QStringLiteral("balance"), double(balance)},
                               {QStringLiteral("frozen"), double(frozen)},
                               {QStringLiteral("addr"), addr}});
    }
    return {out, QString()};
}

DevNode::Result DevNode::setAutoMining(const QJsonObject& p)
{
    qint64 flag = 0;
    if (!readInteger(p, QStringLiteral("flag"), &flag) || (flag != 0 && flag != 1))
        return {failFlag(QStringLiteral("ErrInputPara")), QString()};
    if (!m_hasSeed)
        return {failFlag(QStringLiteral("ErrSaveSeedFirst")), QString()};
    if (flag == 1 && m_ticketLocked)
        return {failFlag(QStringLiteral("ErrUnLockFirst")), QString()};
    Change change;
    change.meta.append({QStringLiteral("automining"), flag == 1 ? "1" : "0"});
    if (!apply(change))
        return {failFlag(QStringLiteral("ErrDataBaseWrite")), QString()};
    m_autoMining = flag == 1;
    return {okFlag(), QString()};
}

DevNode::Result DevNode::getTicketCount(const QJsonObject&)
{
    qint64 tickets = 0;
    for (const Account& a : qAsConst(m_accounts))
        tickets += a.tickets;
    return {double(tickets), QString()};
}

DevNode::Result DevNode::version(const QJsonObject&)
{
    return {QJsonObject{{QStringLiteral("title"), m_config.nodeName},
                        {QStringLiteral("app"), QStringLiteral("1.0.0")},
                        {QStringLiteral("korvane"), QStringLiteral("1.0.0-dev")},
                        {QStringLiteral("localDb"), QStringLiteral("1.0.0")}},
            QString()};
}

DevNode::Result DevNode::isSync(const QJsonObject&)
{
    return {m_synced, QString()};
}

DevNode::Result DevNode::query(const QJsonObject& p)
{
    const QString execer = p.value(QStringLiteral("execer")).toString();
    const QString funcName = p.value(QStringLiteral("funcName")).toString();
    if (execer != QLatin1String("token") || funcName != QLatin1String("GetAccountTokenAssets"))
        return {QJsonValue(), QStringLiteral("ErrNotSupport")};
    const QJsonObject payload = p.value(QStringLiteral("payload")).toObject();
    const QString addr = payload.value(QStringLiteral("address")).toString();
    if (!DevCrypto::isValidAddress(addr))
        return {QJsonValue(), QStringLiteral("ErrInvalidAddress")};
    QJsonArray assets;
    if (payload.value(QStringLiteral("execer")).toString() == QLatin1String("trade")) {
        const QMap<QString, qint64> held = m_tradeTokens.value(addr);
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            assets.append(
                QJsonObject{{QStringLiteral("symbol"), it.key()},
                            {QStringLiteral("account"), QJsonObject{{QStringLiteral("currency"), 0},
                                                                    {QStringLiteral("balance"), double(it.value())},
                                                                    {QStringLiteral("frozen"), 0},
                                                                    {QStringLiteral("addr"), addr}}}});
        }
    }
    return {QJsonObject{{QStringLiteral("tokenAssets"), assets}}, QString()};
}

DevNode::Result DevNode::signRawTx(const QJsonObject& p)
{
    const QString status = walletStatusError();
    if (!status.isEmpty())
        return {QJsonValue(), status};
    const QString addr = p.value(QStringLiteral("addr")).toString();
    const QString txhex = p.value(QStringLiteral("txhex")).toString();
    const auto it = m_accountByAddr.constFind(addr);
    if (it == m_accountByAddr.constEnd())
        return {QJsonValue(), QStringLiteral("ErrAccountNotExist")};
    if (!isHex(txhex))
        return {QJsonValue(), QStringLiteral("ErrFromHex")};
    const QByteArray raw =
        QByteArray::fromHex(txhex.toLatin1().startsWith("0x") ? txhex.toLatin1().mid(2) : txhex.toLatin1());
    QByteArray key = DevCrypto::hmacSha256(m_seed, "key/" + QByteArray::number(m_accounts.at(it.value()).index));
    const QByteArray signature = DevCrypto::hmacSha256(key, raw);
    DevCrypto::wipe(key);
    QJsonObject tx = QJsonDocument::fromJson(raw).object();
    if (tx.isEmpty())
        return {QString::fromLatin1(raw.toHex() + signature.toHex()), QString()};
    tx.insert(QStringLiteral("signature"),
              QJsonObject{{QStringLiteral("ty"), 1},
                          {QStringLiteral("addr"), addr},
                          {QStringLiteral("signature"), QString::fromLatin1(signature.toHex())}});
    tx.insert(QStringLiteral("expire"), p.value(QStringLiteral("expire")).toString());
    return {rawTxHex(tx), QString()};
}

DevNode::Result DevNode::createBindMiner(const QJsonObject& p)
{
    const QString bindAddr = p.value(QStringLiteral("bindAddr")).toString();
    const QString originAddr = p.value(QStringLiteral("originAddr")).toString();
    if (!DevCrypto::isValidAddress(bindAddr) || !DevCrypto::isValidAddress(originAddr))
        return {QJsonValue(), QStringLiteral("ErrInvalidAddress")};
    qint64 amount = 0;
    if (!readInteger(p, QStringLiteral("amount"), &amount) || amount < 0)
        return {QJsonValue(), QStringLiteral("ErrAmount")};
    if (readBoolish(p.value(QStringLiteral("checkBalance")))) {
        const auto it = m_accountByAddr.constFind(originAddr);
        if (it == m_accountByAddr.constEnd() || m_accounts.at(it.value()).balance < amount)
            return {QJsonValue(), QStringLiteral("ErrNoBalance")};
    }
    const QJsonObject tx{{QStringLiteral("execer"), miningExecer()},
                         {QStringLiteral("action"), QStringLiteral("tbind")},
                         {QStringLiteral("bindAddr"), bindAddr},
                         {QStringLiteral("originAddr"), originAddr},
                         {QStringLiteral("to"), miningExecAddr()},
                         {QStringLiteral("fee"), double(m_settings.properFee)},
                         {QStringLiteral("nonce"), double(QRandomGenerator::global()->bounded(1 << 30))}};
    return {QJsonObject{{QStringLiteral("txHex"), rawTxHex(tx)}}, QString()};
}

DevNode::Result DevNode::createRawTransaction(const QJsonObject& p)
{
    qint64 amount = 0;
    if (!readInteger(p, QStringLiteral("amount"), &amount) || amount <= 0)
        return {QJsonValue(), QStringLiteral("ErrAmount")};
    const QString to = p.value(QStringLiteral("to")).toString();
    if (!DevCrypto::isValidAddress(to))
        return {QJsonValue(), QStringLiteral("ErrInvalidAddress")};
    qint64 fee = 0;
    if (!readInteger(p, QStringLiteral("fee"), &fee) || fee < 0)
        return {QJsonValue(), QStringLiteral("ErrFeeTooLow")};
    const bool isToken = readBoolish(p.value(QStringLiteral("isToken")));
    const QJsonObject tx{{QStringLiteral("execer"), isToken ? QStringLiteral("token") : QStringLiteral("coins")},
                         {QStringLiteral("execName"), p.value(QStringLiteral("execName")).toString()},
                         {QStringLiteral("action"), readBoolish(p.value(QStringLiteral("isWithdraw")))
                                                        ? QStringLiteral("withdraw")
                                                        : QStringLiteral("transfer")},
                         {QStringLiteral("amount"), double(amount)},
                         {QStringLiteral("to"), to},
                         {QStringLiteral("note"), p.value(QStringLiteral("note")).toString()},
                         {QStringLiteral("tokenSymbol"), p.value(QStringLiteral("tokenSymbol")).toString()},
                         {QStringLiteral("fee"), double(qMax(fee, m_settings.properFee))},
                         {QStringLiteral("nonce"), double(QRandomGenerator::global()->bounded(1 << 30))}};
    return {rawTxHex(tx), QString()};
}

DevNode::Result DevNode::createRawTxGroup(const QJsonObject& p)
{
    const QJsonArray txs = p.value(QStringLiteral("txs")).toArray();
    if (txs.size() < 2)
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    QJsonArray parts;
    for (const QJsonValue& v : txs) {
        if (!isHex(v.toString()))
            return {QJsonValue(), QStringLiteral("ErrFromHex")};
        parts.append(v.toString());
    }
    return {rawTxHex(QJsonObject{{QStringLiteral("group"), parts}}), QString()};
}

DevNode::Result DevNode::getTimeStatus(const QJsonObject&)
{
    const int diff = m_fixTime ? 0 : m_settings.timeDiff;
    const QDateTime now = QDateTime::currentDateTime();
    return {QJsonObject{{QStringLiteral("ntpTime"), now.addSecs(diff).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                        {QStringLiteral("localTime"), now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                        {QStringLiteral("diff"), diff}},
            QString()};
}

DevNode::Result DevNode::closeQueue(const QJsonObject&)
{
    QTimer::singleShot(50, this, &DevNode::closeRequested);
    return {okFlag(), QString()};
}

DevNode::Result DevNode::devSetFault(const QJsonObject& p)
{
    auto count = [&p](const char* key, int* out) {
        const QJsonValue v = p.value(QLatin1String(key));
        if (v.isBool())
            *out = v.toBool() ? -1 : 0;
        else if (v.isDouble() && v.toDouble() >= -1)
            *out = int(v.toDouble());
        else if (v.isUndefined() || v.isNull())
            *out = 0;
        else
            return false;
        return true;
    };
    Faults f;
    qint64 delay = 0;
    if (!readInteger(p, QStringLiteral("delayMs"), &delay) || delay < 0 || delay > 600000 || !count("drop", &f.drop) ||
        !count("http500", &f.http500) || !count("notJson", &f.notJson))
        return {failFlag(QStringLiteral("ErrInputPara")), QString()};
    f.delayMs = int(delay);
    f.method = p.value(QStringLiteral("method")).toString();
    m_faults = f;
    return {okFlag(), QString()};
}

DevNode::Result DevNode::devMakeBlocks(const QJsonObject& p)
{
    qint64 count = 1;
    bool present = false;
    if (!readInteger(p, QStringLiteral("count"), &count, &present) || count < 0 || count > 10000)
        return {QJsonValue(), QStringLiteral("ErrInputPara")};
    if (!present)
        count = 1;
    if (!m_synced)
        return {QJsonValue(), QStringLiteral("ErrNotSync")};
    for (qint64 i = 0; i < count; ++i)
        makeBlock();
    return {QJsonObject{{QStringLiteral("height"), m_height}}, QString()};
}

DevNode::Result DevNode::devReceive(const QJsonObject& p)
{
    const QString addr = p.value(QStringLiteral("addr")).toString();
    qint64 amount = 0;
    if (!readInteger(p, QStringLiteral("amount"), &amount) || amount <= 0)
        return {QJsonValue(), QStringLiteral("ErrAmount")};
    const auto it = m_accountByAddr.constFind(addr);
    if (it == m_accountByAddr.constEnd())
        return {QJsonValue(), QStringLiteral("ErrAccountNotExist")};
    Change change;
    touch(change, it.value()).balance += amount;
    addPendingTx(change, externalAddress(0), addr, QStringLiteral("coins"), QStringLiteral("transfer"), amount,
                 m_settings.properFee, p.value(QStringLiteral("note")).toString());
    const QString hash = change.txs.last().hash;
    if (!apply(change))
        return {QJsonValue(), QStringLiteral("ErrDataBaseWrite")};
    return {QJsonObject{{QStringLiteral("hash"), hash}}, QString()};
}
