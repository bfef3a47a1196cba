/*
 * Integration tests that run the development node program, its command-line client and the wallet
 * through DevNodeFixture, talking to the node in JSON-RPC over HTTP on loopback. Most tests build
 * their own fixture, start the node with settings from seeded, then drive it with fx.call and
 * check replies, balances and history; Dev methods make blocks, put the node behind its peers or
 * inject faults on demand. Errors arrive two ways, as the JSON-RPC error string or as a result
 * with isOK false and a msg key, and the helpers read both. typeChecks alone shares one node
 * across its rows through m_shared, released in cleanupTestCase.
 */
#include "connector/methodmap.h"
#include "devnodefixture.h"
#include "functionui/basefuntion.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTcpSocket>

namespace {

// Passphrase that seeded stores with the seed; tests unlock with it and some change it to
// password2.
const QString kPass = QStringLiteral("password1");
// Executor addresses used as send targets: coins sent to kTicketExec show as ticket balance, and
// negative amounts to kTradeExec take tokens and coins back.
const QString kTicketExec = QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t");
const QString kTradeExec = QStringLiteral("1MVkxLwvEDcSDN9tFqDBu1LLMvwWBSuES4");
const QString kOutside = QStringLiteral("1KFHE7w8BhaENAswwryaoccDb6qcT6DbYY"); // a valid foreign address
// Base units per coin: 10 * kCoin is the ten-coin starting balance.
constexpr qint64 kCoin = 100000000;
// Fee the tests expect on each send: after sending one coin from ten the balance is 1000000000 -
// 100000000 - 100000 = 899900000.
constexpr qint64 kFee = 100000;

// Base58Check as the wallet checks it: version 0 or 5, 20-byte payload, double SHA-256 checksum.
bool isAddress(const QString& text)
{
    static const QByteArray alphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
    // The text is decoded as a big-endian number into 25 bytes: for each character the whole array
    // is multiplied by 58 and the character's digit added, carrying from the last byte towards the
    // first.
    QByteArray bytes(25, '\0');
    for (QChar c : text) {
        // A non-ASCII character is swapped for one that indexOf does not find, so it rejects the
        // text like any other foreign character.
        int carry = alphabet.indexOf(char(c.unicode() < 128 ? c.toLatin1() : '0'));
        if (carry < 0)
            return false;
        for (int i = 24; i >= 0; --i) {
            carry += 58 * static_cast<unsigned char>(bytes.at(i));
            bytes[i] = char(carry & 0xff);
            carry >>= 8;
        }
        // A carry left after byte 0 means the number needs more than 25 bytes, so the text is too
        // long.
        if (carry)
            return false;
    }
    // Bytes 0 to 20, version and payload, are hashed, and four bytes of the result must equal
    // bytes 21 to 24.
    const QByteArray check = QCryptographicHash::hash(
        QCryptographicHash::hash(bytes.left(21), QCryptographicHash::Sha256), QCryptographicHash::Sha256);
    return (bytes.at(0) == 0 || bytes.at(0) == 5) && check.left(4) == bytes.right(4);
}

QVariantMap seeded(const QVariantMap& extra = {})
{
    // Node settings for a ready wallet; any key in extra replaces the default of the same name, as
    // the Unlock and History overrides in the tests do.
    QVariantMap s{{"SyncSeconds", 0},      {"BlockIntervalMs", 600000}, {"IncomingEvery", 0},
                  {"HasSeed", true},       {"Passphrase", kPass},       {"Accounts", 2},
                  {"Balance", 10 * kCoin}, {"Unlock", "full"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

QString msgOf(const DevNodeFixture::Reply& r)
{
    const QJsonObject o = r.result.toObject();
    // Empty when isOK is true, otherwise the msg text; a failed result without msg, or a result
    // that is not an object, gives (no msg), which never equals an empty QString.
    return o.value("isOK").toBool() ? QString() : o.value("msg").toString(QStringLiteral("(no msg)"));
}

QJsonArray wallets(const DevNodeFixture& fx)
{
    // Each call asks the node again, so these helpers see current data; an index past the list
    // yields an empty object, balance 0 and an empty address.
    return fx.call("Korvane.GetAccounts").result.toObject().value("wallets").toArray();
}

QJsonObject account(const DevNodeFixture& fx, int i)
{
    return wallets(fx).at(i).toObject();
}

qint64 balanceOf(const DevNodeFixture& fx, int i)
{
    // The balance arrives as a JSON number of base units; the amounts here, at most a few thousand
    // coins, stay far below 2^53 and so convert exactly.
    return qint64(account(fx, i).value("acc").toObject().value("balance").toDouble());
}

QString addrOf(const DevNodeFixture& fx, int i)
{
    return account(fx, i).value("acc").toObject().value("addr").toString();
}

QJsonObject send(qint64 amount, const QString& from, const QString& to, const QString& note = QString())
{
    // Parameters of Korvane.SendToAddress; the amount goes as a JSON number of base units and the
    // note defaults to empty.
    return QJsonObject{{"amount", double(amount)}, {"from", from}, {"note", note}, {"to", to}};
}

QString keyOf(const QJsonObject& tx)
{
    // Builds the key the node takes as fromTx: 13-digit height then 5-digit index, zero-padded so
    // text order equals (height, index) order; height 42, index 3 gives 000000000004200003.
    return QString::asprintf("%013d%05d", tx.value("height").toInt(), tx.value("index").toInt());
}

} // namespace

class TestDevNode : public QObject
{
    Q_OBJECT
    std::unique_ptr<DevNodeFixture> m_shared; // one node for the rows of a table that changes nothing

private slots:
    void rejectsArguments_data();
    void rejectsArguments();
    void refusesNonLoopback();
    void answersWhileStarting();
    void seedAndUnlock();
    void passphraseAndSeedStayOffDisk();
    void accountsAndLabels();
    void sendAndBalances();
    void sendRefusals_data();
    void sendRefusals();
    void tokenSweep();
    void notInSync();
    void paging();
    void historyHoldsEveryKind_data();
    void historyHoldsEveryKind();
    void survivesKill();
    void concurrentRequests();
    void faults();
    void cutAnswer();
    void faultExit();
    void mining();
    void offlineMining();
    void timeStatus();
    void unknownMethodsAnswer();
    void everyMethodAnswers_data();
    void everyMethodAnswers();
    void client();
    void mirexEdition();
    void ticketRule_data();
    void ticketRule();
    void typeChecks_data();
    void typeChecks();
    void requestWithoutId();
    void clientReadsSecretsFromStdin_data();
    void clientReadsSecretsFromStdin();
    void clientForTheConsole();
    void cleanupTestCase();
    void fixtureEndsAStrayNode();
    void fixtureRunsTheWallet();
};

void TestDevNode::rejectsArguments_data()
{
    // Each row is a command line the node must refuse before touching the data directory; DIR is
    // replaced by the fixture's data directory.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown") << QStringList{"-datadir", "DIR", "-foo"};
    // The node accepts -waitpid=true only as an argument with a leading blank, as
    // answersWhileStarting passes it; without the blank it is refused.
    QTest::newRow("waitpid without its blank") << QStringList{"-datadir", "DIR", "-waitpid=true"};
    QTest::newRow("datadir without a directory") << QStringList{"-datadir"};
    QTest::newRow("fixtime twice") << QStringList{"-fixtime", "-fixtime", "-datadir", "DIR"};
}

void TestDevNode::rejectsArguments()
{
    QFETCH(QStringList, arguments);
    DevNodeFixture fx;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    arguments.replaceInStrings("DIR", fx.dataDir());
    QProcess node;
    // The node is started by hand so the refusal shows as its exit code.
    node.start(fx.programDir() + "/korvane", arguments);
    QVERIFY(node.waitForFinished(DevNodeFixture::ProgressTimeoutMs));
    // Exit code 2 marks a usage error; a message goes to standard error and no wallet.db may have
    // been made.
    QCOMPARE(node.exitCode(), 2);
    QVERIFY(!node.readAllStandardError().isEmpty());
    QVERIFY(!QFile::exists(fx.dataDir() + "/wallet/wallet.db"));
}

void TestDevNode::refusesNonLoopback()
{
    // The fixture's wallet configuration names a non-loopback address; the node must exit with
    // code 1 and mention loopback on standard error.
    DevNodeFixture fx({{"NetworkUrl", "http://0.0.0.0:1/"}});
    QProcess node;
    node.start(fx.programDir() + "/korvane", {"-datadir", fx.dataDir()});
    QVERIFY(node.waitForFinished(DevNodeFixture::ProgressTimeoutMs));
    QCOMPARE(node.exitCode(), 1);
    QVERIFY(node.readAllStandardError().contains("loopback"));
}

void TestDevNode::answersWhileStarting()
{
    // A big history makes the database slow to create; a request sent at once must still be answered.
    DevNodeFixture fx;
    // Settings are only written, so the node can be launched by hand and the request sent before
    // it is ready.
    QVERIFY(fx.writeNodeSettings(seeded({{"History", 60000}})));
    QProcess node;
    node.setProcessEnvironment(fx.environment());
    node.start(fx.programDir() + "/korvane", {"-datadir", fx.dataDir(), " -waitpid=true"});
    QVERIFY(node.waitForStarted());
    QTcpSocket socket;
    // Retries the connection in 20 ms attempts until the node listens; the comma operator makes
    // the connect part of every attempt.
    QTRY_VERIFY_WITH_TIMEOUT((socket.connectToHost("127.0.0.1", fx.port()), socket.waitForConnected(20)),
                             DevNodeFixture::ProgressTimeoutMs);
    const QByteArray body = R"({"id":23,"jsonrpc":"2.0","method":"Korvane.GetWalletStatus","params":[]})";
    // A minimal raw HTTP request with only Content-Length, written as soon as the connection
    // stands.
    socket.write("POST / HTTP/1.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray answer;
    // Reads in 50 ms slices, accumulating, until the reply contains isHasSeed, a key of the
    // wallet-status answer.
    QTRY_VERIFY_WITH_TIMEOUT((socket.waitForReadyRead(50), answer += socket.readAll(), answer.contains("isHasSeed")),
                             DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(answer.startsWith("HTTP/1.1 200"));
    QVERIFY(answer.contains(R"("id":23)"));
    // The node was started outside the fixture, so the test ends it itself.
    node.kill();
    node.waitForFinished();
}

void TestDevNode::seedAndUnlock()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}}), qPrintable(fx.errorString()));
    // A node without a seed: not seeded, locked, unlocking asks for the seed first, and GetSeed
    // finds none.
    QJsonObject status = fx.call("Korvane.GetWalletStatus").result.toObject();
    QCOMPARE(status.value("isHasSeed"), QJsonValue(false));
    QCOMPARE(status.value("isWalletLock"), QJsonValue(true));
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", kPass}, {"timeout", 0}})), "ErrSaveSeedFirst");
    QCOMPARE(fx.call("Korvane.GetSeed", QJsonObject{{"passwd", kPass}}).error, "ErrSeedNotExist");

    // lang 0 gives 15 lower-case words, lang 1 gives 15 words starting in the CJK range from
    // U+4E00, and lang 2 is refused.
    const QString english = fx.call("Korvane.GenSeed", QJsonObject{{"lang", 0}}).result["seed"].toString();
    QCOMPARE(english.split(' ').size(), 15);
    QVERIFY(english.at(0).isLower());
    const QString chinese = fx.call("Korvane.GenSeed", QJsonObject{{"lang", 1}}).result["seed"].toString();
    QCOMPARE(chinese.split(' ').size(), 15);
    QVERIFY(chinese.at(0).unicode() >= 0x4e00);
    QCOMPARE(fx.call("Korvane.GenSeed", QJsonObject{{"lang", 2}}).error, "ErrSeedlang");

    // SaveSeed reports errors in msg, hence msgOf.
    auto save = [&](const QString& seed, const QString& pass) {
        return msgOf(fx.call("Korvane.SaveSeed", QJsonObject{{"passwd", pass}, {"seed", seed}}));
    };
    // Fourteen words fail the count, fourteen plus a made-up word fail the word check, a short
    // passphrase is refused, the full seed is saved, and a second save gets ErrSeedExist.
    QCOMPARE(save(english.section(' ', 0, 13), kPass), "ErrSeedWordNum");
    QCOMPARE(save(english.section(' ', 0, 13) + " notaword", kPass), "ErrSeedWord");
    QCOMPARE(save(english, "short"), "ErrInvalidPassWord");
    QCOMPARE(save(english, kPass), QString());
    QCOMPARE(save(chinese, kPass), "ErrSeedExist");
    QCOMPARE(fx.call("Korvane.GetWalletStatus").result["isHasSeed"], QJsonValue(true));

    // With a seed but still locked, new accounts are refused, and a wrong passphrase does not
    // unlock.
    QCOMPARE(fx.call("Korvane.NewAccount", QJsonObject{{"label", "a"}}).error, "ErrWalletIsLocked");
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", "wrong pass"}, {"timeout", 0}})),
             "ErrInputPassword");
    // Mining only: the wallet stays locked for spending.
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", kPass}, {"walletorticket", true}, {"timeout", 0}})),
             QString());
    // walletorticket true unlocks mining only: isTicketLock turns false while isWalletLock stays
    // true, and new accounts and seed reading answer ErrOnlyTicketUnLocked.
    status = fx.call("Korvane.GetWalletStatus").result.toObject();
    QCOMPARE(status.value("isWalletLock"), QJsonValue(true));
    QCOMPARE(status.value("isTicketLock"), QJsonValue(false));
    QCOMPARE(fx.call("Korvane.NewAccount", QJsonObject{{"label", "a"}}).error, "ErrOnlyTicketUnLocked");
    QCOMPARE(fx.call("Korvane.GetSeed", QJsonObject{{"passwd", kPass}}).error, "ErrOnlyTicketUnLocked");

    // The import flow's form of a full unlock.
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", kPass}, {"timeout", 0}, {"ismineronly", 0}})),
             QString());
    // After a full unlock GetSeed still checks the passphrase and returns the English seed saved
    // above.
    QCOMPARE(fx.call("Korvane.GetWalletStatus").result["isWalletLock"], QJsonValue(false));
    QCOMPARE(fx.call("Korvane.GetSeed", QJsonObject{{"passwd", "wrong pass"}}).error, "ErrInputPassword");
    QCOMPARE(fx.call("Korvane.GetSeed", QJsonObject{{"passwd", kPass}}).result["seed"].toString(), english);

    // SetPasswd checks the old passphrase and the length of the new one before changing it.
    QCOMPARE(msgOf(fx.call("Korvane.SetPasswd", QJsonObject{{"newPass", "password2"}, {"oldPass", "wrong"}})),
             "ErrVerifyOldpasswdFail");
    QCOMPARE(msgOf(fx.call("Korvane.SetPasswd", QJsonObject{{"newPass", "short"}, {"oldPass", kPass}})),
             "ErrInvalidPassWord");
    QCOMPARE(msgOf(fx.call("Korvane.SetPasswd", QJsonObject{{"newPass", "password2"}, {"oldPass", kPass}})), QString());
    // Lock closes both locks; afterwards the old passphrase no longer unlocks and password2 does.
    QCOMPARE(msgOf(fx.call("Korvane.Lock")), QString());
    status = fx.call("Korvane.GetWalletStatus").result.toObject();
    QCOMPARE(status.value("isWalletLock"), QJsonValue(true));
    QCOMPARE(status.value("isTicketLock"), QJsonValue(true));
    QCOMPARE(fx.call("Korvane.GetSeed", QJsonObject{{"passwd", "password2"}}).error, "ErrWalletIsLocked");
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", kPass}, {"timeout", 0}})), "ErrInputPassword");
    // timeout 1 unlocks for a limited time; waitUntil polls the status until isWalletLock is true
    // again.
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", "password2"}, {"timeout", 1}})), QString());
    // A time-out locks the wallet again.
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return fx.call("Korvane.GetWalletStatus").result["isWalletLock"].toBool(); },
                                  DevNodeFixture::ProgressTimeoutMs));
}

void TestDevNode::passphraseAndSeedStayOffDisk()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}}), qPrintable(fx.errorString()));
    // A seed and a distinctive passphrase both pass through the node before its files are searched
    // for them.
    const QString seed = fx.call("Korvane.GenSeed", QJsonObject{{"lang", 0}}).result["seed"].toString();
    const QString pass = "Secret-Passphrase-42";
    QCOMPARE(msgOf(fx.call("Korvane.SaveSeed", QJsonObject{{"passwd", pass}, {"seed", seed}})), QString());
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", pass}, {"timeout", 0}})), QString());
    // The node is stopped before reading, so its files and log are no longer being written.
    QVERIFY(fx.stopNode());
    QByteArray everything;
    // Joins every file under the data directory; the non-empty check keeps the search from passing
    // on an empty directory.
    QDirIterator it(fx.dataDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        everything += f.readAll();
    }
    QVERIFY(!everything.isEmpty());
    QVERIFY(!everything.contains(pass.toUtf8()));
    // The first three seed words with their spaces, as they would appear if the seed were stored
    // as text.
    QVERIFY(!everything.contains(seed.section(' ', 0, 2).toUtf8()));
    // The node's log is searched the same way.
    QFile log(fx.nodeLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    QVERIFY(!logText.contains(pass.toUtf8()));
    QVERIFY(!logText.contains(seed.section(' ', 0, 2).toUtf8()));
}

void TestDevNode::accountsAndLabels()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded()), qPrintable(fx.errorString()));
    // seeded sets up two accounts.
    QCOMPARE(wallets(fx).size(), 2);
    // A label in Chinese characters must come back unchanged; the new address must pass the
    // checksum test and start at balance 0.
    const DevNodeFixture::Reply made = fx.call("Korvane.NewAccount", QJsonObject{{"label", "标签1"}});
    QVERIFY(made.ok());
    const QString addr = made.result["acc"]["addr"].toString();
    QVERIFY2(isAddress(addr), qPrintable(addr));
    QCOMPARE(made.result["label"].toString(), "标签1");
    QCOMPARE(made.result["acc"]["balance"].toDouble(), 0.0);
    // A label already used gives ErrLabelHasUsed and an empty one ErrInputPara.
    QCOMPARE(fx.call("Korvane.NewAccount", QJsonObject{{"label", "标签1"}}).error, "ErrLabelHasUsed");
    QCOMPARE(fx.call("Korvane.NewAccount", QJsonObject{{"label", ""}}).error, "ErrInputPara");

    const QJsonArray list = wallets(fx);
    QCOMPARE(list.size(), 3);
    QSet<QString> addresses;
    // Every account has a valid address and a numeric frozen amount, and all three addresses
    // differ.
    for (const QJsonValue& w : list) {
        QVERIFY(isAddress(w["acc"]["addr"].toString()));
        QVERIFY(w["acc"]["frozen"].isDouble());
        addresses.insert(w["acc"]["addr"].toString());
    }
    QCOMPARE(addresses.size(), 3);

    // Relabel, hide, and refusals.
    const DevNodeFixture::Reply relabel = fx.call("Korvane.SetLabl", QJsonObject{{"addr", addr}, {"label", "mining"}});
    QVERIFY(relabel.ok());
    QCOMPARE(relabel.result["label"].toString(), "mining");
    QCOMPARE(relabel.result["acc"]["addr"].toString(), addr);
    // Account 0 cannot take the label mining from the new account, and an address the wallet does
    // not hold gives ErrAccountNotExist.
    QCOMPARE(fx.call("Korvane.SetLabl", QJsonObject{{"addr", addrOf(fx, 0)}, {"label", "mining"}}).error,
             "ErrLabelHasUsed");
    QCOMPARE(fx.call("Korvane.SetLabl", QJsonObject{{"addr", kOutside}, {"label", "x"}}).error, "ErrAccountNotExist");
    QVERIFY(fx.call("Korvane.SetLabl", QJsonObject{{"addr", addr}, {"label", "mining"}}).ok()); // its own label again
    // The relabelled account is the third in the list, at index 2.
    QCOMPARE(wallets(fx).at(2)["label"].toString(), "mining");

    // Five accounts at once, as the import flow asks for them.
    QVector<QTcpSocket*> sockets;
    // All five sockets connect first and the requests are written afterwards, so the node has five
    // NewAccount requests to serve at once.
    for (int i = 0; i < 5; ++i) {
        auto* s = new QTcpSocket(this);
        s->connectToHost("127.0.0.1", fx.port());
        QVERIFY(s->waitForConnected(3000));
        sockets.append(s);
    }
    for (int i = 0; i < 5; ++i) {
        const QByteArray body =
            QJsonDocument(QJsonObject{{"id", 4},
                                      {"jsonrpc", "2.0"},
                                      {"method", "Korvane.NewAccount"},
                                      {"params", QJsonArray{QJsonObject{{"label", QString("label %1").arg(i)}}}}})
                .toJson(QJsonDocument::Compact);
        sockets[i]->write("POST / HTTP/1.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
    for (QTcpSocket* s : sockets) {
        QByteArray answer;
        // Reads until the reply holds an address, then frees the socket.
        QTRY_VERIFY_WITH_TIMEOUT((s->waitForReadyRead(20), answer += s->readAll(), answer.contains("\"addr\"")),
                                 DevNodeFixture::ProgressTimeoutMs);
        delete s;
    }
    // Two seeded, one made above and five at once: eight.
    QCOMPARE(wallets(fx).size(), 8);
}

void TestDevNode::sendAndBalances()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded()), qPrintable(fx.errorString()));
    const QString a = addrOf(fx, 0);
    const QString b = addrOf(fx, 1);
    // The note with its quotes must come back unchanged in the transaction payload below.
    DevNodeFixture::Reply r = fx.call("Korvane.SendToAddress", send(kCoin, a, kOutside, "rent \"May\""), 8);
    QVERIFY2(r.ok(), qPrintable(r.error));
    const QString hash = r.result["hash"].toString();
    QVERIFY(hash.startsWith("0x"));
    // Ten coins minus one sent minus the fee: 899900000.
    QCOMPARE(balanceOf(fx, 0), 10 * kCoin - kCoin - kFee);

    QVERIFY(fx.call("Korvane.SendToAddress", send(2 * kCoin, a, b)).ok());
    // Two coins more and a second fee leave account 0 with 7 coins minus 2 fees, 699800000;
    // account 1 receives the full 2 coins and pays nothing.
    QCOMPARE(balanceOf(fx, 0), 7 * kCoin - 2 * kFee);
    QCOMPARE(balanceOf(fx, 1), 12 * kCoin);

    // Coins sent to the ticket executor show as its balance.
    QVERIFY(fx.call("Korvane.SendToAddress", send(3 * kCoin, b, kTicketExec)).ok());
    // GetBalance with execer ticket answers one entry per address in the order asked: account 0
    // holds nothing there, account 1 the three coins it sent.
    const QJsonArray ticket =
        fx.call("Korvane.GetBalance", QJsonObject{{"addresses", QJsonArray{a, b}}, {"execer", "ticket"}})
            .result.toArray();
    QCOMPARE(ticket.size(), 2);
    QCOMPARE(ticket.at(0)["balance"].toDouble() + ticket.at(0)["frozen"].toDouble(), 0.0);
    QCOMPARE(ticket.at(1)["balance"].toDouble(), double(3 * kCoin));

    // Three sends, three entries.
    const QJsonArray txs = fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}})
                               .result["txDetails"]
                               .toArray();
    QCOMPARE(txs.size(), 3);
    const QJsonObject first = txs.last().toObject(); // newest first: the rent payment is the oldest
    QCOMPARE(first["txHash"].toString(), hash);
    QCOMPARE(first["amount"].toDouble(), double(kCoin));
    QCOMPARE(first["fromAddr"].toString(), a);
    QCOMPARE(first["tx"]["to"].toString(), kOutside);
    QCOMPARE(first["tx"]["fee"].toDouble(), double(kFee));
    QCOMPARE(first["tx"]["execer"].toString(), "coins");
    QCOMPARE(first["actionName"].toString(), "transfer");
    QCOMPARE(first["tx"]["payload"]["Value"]["Transfer"]["note"].toString(), "rent \"May\"");
    // Receipt type 2 marks an executed transaction, the value kindOf treats as not failed.
    QCOMPARE(first["receipt"]["ty"].toInt(), 2);
    // blockTime must be a real timestamp, not zero.
    QVERIFY(first["blockTime"].toDouble() > 1.6e9);
}

void TestDevNode::sendRefusals_data()
{
    QTest::addColumn<QString>("unlock");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("error");
    // Each row starts a fresh node in one unlock state and expects the send refused with the given
    // key.
    QTest::newRow("locked") << "none" << kCoin << kOutside << "ErrWalletIsLocked";
    QTest::newRow("mining only") << "ticket" << kCoin << kOutside << "ErrOnlyTicketUnLocked";
    // Ten coins is the whole balance, and with the fee on top it is more than the account holds.
    QTest::newRow("more than the balance") << "full" << 10 * kCoin << kOutside << "ErrNoBalance";
    QTest::newRow("zero") << "full" << qint64(0) << kOutside << "ErrAmount";
    QTest::newRow("negative") << "full" << -kCoin << kOutside << "ErrAmount";
    // One character of the foreign address is changed, breaking its checksum.
    QTest::newRow("bad checksum") << "full" << kCoin << QString(kOutside).replace(5, 1, "z") << "ErrAddrNotExist";
}

void TestDevNode::sendRefusals()
{
    QFETCH(QString, unlock);
    QFETCH(qint64, amount);
    QFETCH(QString, to);
    QFETCH(QString, error);
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded({{"Unlock", unlock}})), qPrintable(fx.errorString()));
    const QString a = addrOf(fx, 0);
    QCOMPARE(fx.call("Korvane.SendToAddress", send(amount, a, to)).error, error);
    // A refused send changes neither the balance nor the history.
    QCOMPARE(balanceOf(fx, 0), 10 * kCoin);
    QCOMPARE(fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}})
                 .result["txDetails"]
                 .toArray()
                 .size(),
             0);
}

void TestDevNode::tokenSweep()
{
    DevNodeFixture fx;
    // TradeTokens gives account 0 two tokens with these base-unit amounts.
    QVERIFY2(fx.startNode(seeded({{"TradeTokens", "USDT:500000000,KVN:250000000"}})), qPrintable(fx.errorString()));
    const QString a = addrOf(fx, 0);
    // Token assets an address holds in the trade executor, asked through Korvane.Query.
    auto assets = [&](const QString& addr) {
        const QJsonObject q{{"execer", "token"},
                            {"funcName", "GetAccountTokenAssets"},
                            {"payload", QJsonObject{{"address", addr}, {"execer", "trade"}}}};
        return fx.call("Korvane.Query", q, 42).result["tokenAssets"].toArray();
    };
    QJsonArray held = assets(a);
    QCOMPARE(held.size(), 2);
    QCOMPARE(assets(addrOf(fx, 1)).size(), 0);
    // Index 1 holds USDT with 500000000 units.
    QCOMPARE(held.at(1)["symbol"].toString(), "USDT");
    QCOMPARE(held.at(1)["account"]["addr"].toString(), a);
    QCOMPARE(held.at(1)["account"]["balance"].toDouble(), 5e8);

    // A token: a negative amount to the trade executor takes it back.
    QJsonObject token = send(-500000000, a, kTradeExec, "test");
    token.insert("isToken", true);
    token.insert("tokenSymbol", "USDT");
    // The first sweep empties USDT, so the second finds nothing and gets ErrNoBalance.
    QVERIFY(fx.call("Korvane.SendToAddress", token).ok());
    QCOMPARE(fx.call("Korvane.SendToAddress", token).error, "ErrNoBalance");
    // The coin itself goes without isToken and lands in the account.
    QVERIFY(fx.call("Korvane.SendToAddress", send(-250000000, a, kTradeExec, "test")).ok());
    // After both sweeps both token balances are zero and account 0 holds 10 + 2.5 coins minus two
    // fees, 1249800000: the refused sweep cost nothing.
    held = assets(a);
    QCOMPARE(held.at(0)["account"]["balance"].toDouble(), 0.0);
    QCOMPARE(held.at(1)["account"]["balance"].toDouble(), 0.0);
    QCOMPARE(balanceOf(fx, 0), 10 * kCoin + 250000000 - 2 * kFee);
}

void TestDevNode::notInSync()
{
    DevNodeFixture fx;
    // SyncSeconds 60 with SyncBlocks 500 starts the node behind its peers.
    QVERIFY2(fx.startNode(seeded({{"SyncSeconds", 60}, {"SyncBlocks", 500}})), qPrintable(fx.errorString()));
    // IsSync reports false, and sends are refused with ErrNotSync.
    QCOMPARE(fx.call("Korvane.IsSync", QJsonValue::Undefined, 30).result, QJsonValue(false));
    QCOMPARE(fx.call("Korvane.SendToAddress", send(kCoin, addrOf(fx, 0), kOutside)).error, "ErrNotSync");
    const QJsonArray peers = fx.call("Korvane.GetPeerInfo").result["peers"].toArray();
    QCOMPARE(peers.size(), 5);
    int self = -1;
    int latest = 0;
    int selves = 0;
    // Exactly one of the five peers is marked self, and its height lies below the highest one.
    for (const QJsonValue& p : peers) {
        latest = qMax(latest, p["header"]["height"].toInt());
        if (p["self"].toBool()) {
            self = p["header"]["height"].toInt();
            ++selves;
        }
    }
    QCOMPARE(selves, 1);
    QVERIFY2(self < latest, qPrintable(QString("%1 %2").arg(self).arg(latest)));

    // Told to, it is in sync at once at the peers' height, and falls behind them again.
    const auto heights = [&fx] {
        // Each call asks GetPeerInfo afresh; own is the self peer's height, top the highest of
        // all.
        int own = -1;
        int top = 0;
        for (const QJsonValue& p : fx.call("Korvane.GetPeerInfo").result["peers"].toArray()) {
            top = qMax(top, p["header"]["height"].toInt());
            if (p["self"].toBool())
                own = p["header"]["height"].toInt();
        }
        return qMakePair(own, top);
    };
    // blocks 0 brings the node level with its peers at once, at least as high as the top seen
    // before.
    const DevNodeFixture::Reply caughtUp = fx.call("Dev.FallBehind", QJsonObject{{"blocks", 0}});
    QVERIFY2(caughtUp.ok(), qPrintable(caughtUp.error));
    QCOMPARE(fx.call("Korvane.IsSync").result, QJsonValue(true));
    QCOMPARE(heights().first, heights().second);
    QVERIFY(heights().first >= latest);
    // 40 blocks behind over 600 seconds: peerHeight comes back exactly 40 above height, and both
    // sending and making blocks are refused.
    const DevNodeFixture::Reply behind = fx.call("Dev.FallBehind", QJsonObject{{"blocks", 40}, {"seconds", 600}});
    QVERIFY2(behind.ok(), qPrintable(behind.error));
    QCOMPARE(behind.result["peerHeight"].toInt(), behind.result["height"].toInt() + 40);
    QCOMPARE(fx.call("Korvane.IsSync").result, QJsonValue(false));
    QCOMPARE(fx.call("Korvane.SendToAddress", send(kCoin, addrOf(fx, 0), kOutside)).error, "ErrNotSync");
    QCOMPARE(fx.call("Dev.MakeBlocks", QJsonObject{{"count", 1}}).error, "ErrNotSync");
    QVERIFY(heights().first < heights().second);
    QCOMPARE(fx.call("Dev.FallBehind", QJsonObject{{"blocks", 5}}).error, "ErrInputPara"); // over no time
    // Catching up again lands the node on the peer height reported when it fell behind.
    QVERIFY(fx.call("Dev.FallBehind", QJsonObject{{"blocks", 0}}).ok());
    QCOMPARE(fx.call("Korvane.IsSync").result, QJsonValue(true));
    QCOMPARE(heights().first, behind.result["peerHeight"].toInt());
}

void TestDevNode::paging()
{
    DevNodeFixture fx;
    // 103 transactions in pages of 15: six full pages and one of 13 going back.
    QVERIFY2(fx.startNode(seeded({{"History", 103}})), qPrintable(fx.errorString()));
    auto page = [&](const QString& key, int direction) {
        return fx
            .call("Korvane.WalletTxList", QJsonObject{{"fromTx", key}, {"count", 15}, {"direction", direction}}, 10)
            .result["txDetails"]
            .toArray();
    };
    // Towards older transactions, newest first, each page continuing after the last key.
    QStringList older;
    QString key;
    // The guard ends the loop after 20 pages should a page never come back short.
    for (int guard = 0; guard < 20; ++guard) {
        const QJsonArray txs = page(key, 0);
        for (const QJsonValue& tx : txs)
            older.append(keyOf(tx.toObject()));
        // A short page is the last; otherwise the next request starts after the last key on this
        // page.
        if (txs.size() < 15)
            break;
        key = keyOf(txs.last().toObject());
    }
    QCOMPARE(older.size(), 103);
    // Keys fall strictly, so no transaction repeats or comes out of order.
    for (int i = 1; i < older.size(); ++i)
        QVERIFY2(older.at(i - 1) > older.at(i), qPrintable(older.at(i)));

    // And back towards newer ones, oldest first, from the oldest key.
    QStringList newer;
    // From the oldest key, direction 1 returns only newer transactions, so the key itself is not
    // repeated: 102 entries.
    key = older.last();
    for (int guard = 0; guard < 20; ++guard) {
        const QJsonArray txs = page(key, 1);
        for (const QJsonValue& tx : txs)
            newer.append(keyOf(tx.toObject()));
        if (txs.size() < 15)
            break;
        key = keyOf(txs.last().toObject());
    }
    // Every key but the oldest, turned into ascending order.
    QStringList expected = older.mid(0, older.size() - 1);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(newer, expected);

    // From the newest key there are 15 older ones and no newer.
    QCOMPARE(page(older.first(), 0).size(), 15);
    QCOMPARE(page(older.first(), 1).size(), 0);
    // A fromTx that is not a well-formed key and direction 2 are refused with ErrInputPara.
    QCOMPARE(fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", "12345"}, {"count", 15}, {"direction", 0}}).error,
             "ErrInputPara");
    QCOMPARE(fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 2}}).error,
             "ErrInputPara");
}

namespace {

// The kinds the wallet's history tells apart, by its classification rules.
QString kindOf(const QJsonValue& v, const QSet<QString>& own, bool mirex)
{
    const QString execer = v["tx"]["execer"].toString();
    const QString action = v["actionName"].toString();
    const QString to = v["tx"]["to"].toString();
    const QString from = v["fromAddr"].toString();
    const QString mirexExec = "17LESXNQ3eGYLMtY7z3xTKUsE6jnZdzr2p";
    // Failure is decided first: a receipt other than 2 marks a transaction failed unless its
    // execer is none or starts with user., which historyHoldsEveryKind needs to find unfailed
    // transactions with such receipts.
    if (v["receipt"]["ty"].toInt() != 2 && execer != "none" && !execer.startsWith("user."))
        return "failed";
    // Ticket actions map to kinds by action name, and a coin transfer to the ticket executor is a
    // freeze.
    if (execer == "ticket" && action == "withdraw")
        return "mining withdraw";
    if (execer == "ticket" && action == "miner")
        return "mined";
    if (execer == "ticket" && action == "open")
        return "ticket bought";
    if (execer == "ticket" && action == "close")
        return "ticket closed";
    if (execer == "coins" && action == "transfer" && to == kTicketExec)
        return "freeze";
    // The mirex edition adds the same kinds for the mirex executor, plus coin withdrawals coming
    // from its address.
    if (mirex) {
        if (execer == "mirex" && action == "withdraw")
            return "mining withdraw";
        if (execer == "mirex" && action == "miner")
            return "mined";
        if (execer == "mirex" && action == "topen")
            return "ticket bought";
        if (execer == "mirex" && action == "tclose")
            return "ticket closed";
        if (execer == "coins" && action == "transfer" && to == mirexExec)
            return "freeze";
        if (execer == "coins" && action == "withdraw" && from == mirexExec)
            return "mining withdraw";
    }
    // The rest is judged by own addresses: own sender and receiver give self, only the sender
    // sent, only the receiver received, neither other.
    const bool fromOwn = own.contains(from);
    const bool toOwn = own.contains(to);
    return fromOwn && toOwn ? "self" : fromOwn ? "sent" : toOwn ? "received" : "other";
}

} // namespace

void TestDevNode::historyHoldsEveryKind_data()
{
    // The application name picks the edition; kiv turns on the mirex rules in kindOf.
    QTest::addColumn<QString>("appName");
    QTest::newRow("ticket edition") << "korvane-qt";
    QTest::newRow("mirex edition") << "kiv";
}

void TestDevNode::historyHoldsEveryKind()
{
    QFETCH(QString, appName);
    const bool mirex = appName == "kiv";
    DevNodeFixture fx({{"AppName_en", appName}});
    // 60 generated history transactions; one page of 100 returns them all.
    QVERIFY2(fx.startNode(seeded({{"History", 60}})), qPrintable(fx.errorString()));
    const QJsonArray txs =
        fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 100}, {"direction", 0}})
            .result["txDetails"]
            .toArray();
    QCOMPARE(txs.size(), 60);
    QSet<QString> own;
    for (const QJsonValue& w : wallets(fx))
        own.insert(w["acc"]["addr"].toString());
    QSet<QString> kinds;
    QSet<int> failedReceipts;
    int notFailedDespiteReceipt = 0;
    // Every transaction is classified, and each one with a receipt other than 2 must carry a first
    // log of type 1 with text.
    for (const QJsonValue& v : txs) {
        const QString kind = kindOf(v, own, mirex);
        kinds.insert(kind);
        if (v["receipt"]["ty"].toInt() != 2) {
            // An error log explains every transaction that was not executed.
            QCOMPARE(v["receipt"]["logs"][0]["ty"].toInt(), 1);
            QVERIFY(!v["receipt"]["logs"][0]["log"].toString().isEmpty());
            if (kind == "failed")
                failedReceipts.insert(v["receipt"]["ty"].toInt());
            else
                ++notFailedDespiteReceipt;
        }
        // The mirex edition never uses the ticket executor.
        if (mirex)
            QVERIFY(v["tx"]["execer"].toString() != "ticket");
        // Withdrawals run from the executor to the own account.
        if (v["actionName"].toString() == "withdraw" && v["tx"]["execer"].toString() != "coins") {
            QVERIFY(!own.contains(v["fromAddr"].toString()));
            QVERIFY(own.contains(v["tx"]["to"].toString()));
        }
    }
    // All ten kinds must occur, failures with receipt types 0 and 1, and at least one non-2
    // receipt on an execer that is exempt from failure.
    const QSet<QString> expected{"failed",        "mined", "freeze", "mining withdraw", "ticket bought",
                                 "ticket closed", "self",  "sent",   "received",        "other"};
    QCOMPARE(kinds, expected);
    QCOMPARE(failedReceipts, (QSet<int>{0, 1}));
    QVERIFY(notFailedDespiteReceipt > 0);
}

void TestDevNode::survivesKill()
{
    DevNodeFixture fx;
    // Unlock none starts locked, so the UnLock below is needed before the changes.
    QVERIFY2(fx.startNode(seeded({{"Unlock", "none"}})), qPrintable(fx.errorString()));
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", kPass}, {"timeout", 0}})), QString());
    const QString a = addrOf(fx, 0);
    // A send, a new account, a label, auto mining and a new passphrase must each be kept even
    // though the node is killed right after the last answer.
    QVERIFY(fx.call("Korvane.SendToAddress", send(kCoin, a, kOutside)).ok());
    const QString made =
        fx.call("Korvane.NewAccount", QJsonObject{{"label", "fresh"}}).result["acc"]["addr"].toString();
    QVERIFY(fx.call("Korvane.SetLabl", QJsonObject{{"addr", a}, {"label", "Deletedlabel1Mon"}}).ok());
    QCOMPARE(msgOf(fx.call("ticket.SetAutoMining", QJsonObject{{"flag", 1}})), QString());
    QCOMPARE(msgOf(fx.call("Korvane.SetPasswd", QJsonObject{{"newPass", "password2"}, {"oldPass", kPass}})), QString());
    fx.killNode(); // right after the last answer

    // Same data directory after the kill: three accounts in order, the label, 9 coins minus one
    // fee, auto mining and the single transaction all survive.
    QVERIFY2(fx.startNode(), qPrintable(fx.errorString()));
    const QJsonArray list = wallets(fx);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0)["label"].toString(), "Deletedlabel1Mon");
    QCOMPARE(list.at(2)["acc"]["addr"].toString(), made);
    QCOMPARE(balanceOf(fx, 0), 9 * kCoin - kFee);
    const QJsonObject status = fx.call("Korvane.GetWalletStatus").result.toObject();
    QCOMPARE(status.value("isAutoMining"), QJsonValue(true));
    QCOMPARE(status.value("isWalletLock"), QJsonValue(true)); // a start is always locked
    QCOMPARE(fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}})
                 .result["txDetails"]
                 .toArray()
                 .size(),
             1);
    // The new passphrase survived too.
    QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", "password2"}, {"timeout", 0}})), QString());
    // The next account after a restart is a new one, not the last one again.
    const QString next =
        fx.call("Korvane.NewAccount", QJsonObject{{"label", "after"}}).result["acc"]["addr"].toString();
    QVERIFY(isAddress(next));
    QVERIFY(next != made);
}

void TestDevNode::concurrentRequests()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded()), qPrintable(fx.errorString()));
    // 16 connections, each with three pipelined requests: every answer arrives, in order, with its id.
    QVector<QTcpSocket*> sockets;
    // Three requests go in one write on each of 16 connections, with ids c * 10 + k, so connection
    // 3 carries 30, 31 and 32.
    for (int c = 0; c < 16; ++c) {
        auto* s = new QTcpSocket(this);
        s->connectToHost("127.0.0.1", fx.port());
        QVERIFY(s->waitForConnected(3000));
        QByteArray data;
        for (int k = 0; k < 3; ++k) {
            const QByteArray body = QByteArray(R"({"id":)") + QByteArray::number(c * 10 + k) +
                                    R"(,"jsonrpc":"2.0","method":"Korvane.GetAccounts","params":[]})";
            data +=
                "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        }
        s->write(data);
        sockets.append(s);
    }
    for (int c = 0; c < sockets.size(); ++c) {
        QByteArray answer;
        // Reads until the three status lines are there and the last body has closed.
        QTRY_VERIFY_WITH_TIMEOUT((sockets[c]->waitForReadyRead(10), answer += sockets[c]->readAll(),
                                  answer.count("HTTP/1.1 200") == 3 && answer.endsWith("}")),
                                 DevNodeFixture::ProgressTimeoutMs);
        int at = 0;
        for (int k = 0; k < 3; ++k) {
            // Each id must appear after the previous one; the trailing comma keeps an id from
            // matching as the prefix of a longer one.
            const int pos = answer.indexOf(QByteArray(R"("id":)") + QByteArray::number(c * 10 + k) + ',', at);
            QVERIFY2(pos > at, answer.constData());
            at = pos;
        }
        delete sockets[c];
    }

    // The wallet's own client: many requests at once over its pooled keep-alive connections.
    QNetworkAccessManager manager;
    QVector<QNetworkReply*> replies;
    for (int i = 0; i < 60; ++i) {
        const QByteArray body = QByteArray(R"({"id":)") + QByteArray::number(i) +
                                R"(,"jsonrpc":"2.0","method":"Korvane.GetWalletStatus","params":[]})";
        replies.append(manager.post(QNetworkRequest(fx.url()), body));
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(replies.begin(), replies.end(), [](QNetworkReply* r) { return r->isFinished(); }),
        DevNodeFixture::ProgressTimeoutMs);
    // Replies are matched to requests by id in posting order.
    for (int i = 0; i < replies.size(); ++i) {
        QCOMPARE(replies[i]->error(), QNetworkReply::NoError);
        QCOMPARE(QJsonDocument::fromJson(replies[i]->readAll())["id"].toInt(), i);
        replies[i]->deleteLater();
    }
}

void TestDevNode::faults()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}}), qPrintable(fx.errorString()));
    // Every SetFault must be accepted; the empty object clears faults.
    auto setFault = [&](const QJsonObject& f) { QCOMPARE(msgOf(fx.call("Dev.SetFault", f)), QString()); };

    // A 400 ms delay must hold the answer back at least 350 ms, leaving room for timer
    // granularity.
    setFault({{"delayMs", 400}});
    QElapsedTimer clock;
    clock.start();
    QVERIFY(fx.call("Korvane.IsSync").ok());
    QVERIFY(clock.elapsed() >= 350);

    // drop 1 breaks the transport of the next request only.
    setFault({{"drop", 1}});
    DevNodeFixture::Reply r = fx.call("Korvane.IsSync");
    QVERIFY(!r.transportOk);
    QVERIFY(fx.call("Korvane.IsSync").ok()); // only the next one

    // http500 true holds for every method until the empty fault clears it.
    setFault({{"http500", true}});
    QCOMPARE(fx.call("Korvane.IsSync").httpStatus, 500);
    QCOMPARE(fx.call("Korvane.Version").httpStatus, 500);
    setFault({});
    QVERIFY(fx.call("Korvane.IsSync").ok());

    // notJson 1 limited to Korvane.Version: the next Version answer has status 200 and a body that
    // is not JSON, and the one after is normal.
    setFault({{"notJson", 1}, {"method", "Korvane.Version"}});
    QVERIFY(fx.call("Korvane.IsSync").ok()); // another method is not touched
    r = fx.call("Korvane.Version");
    QCOMPARE(r.httpStatus, 200);
    QVERIFY(QJsonDocument::fromJson(r.body).isNull());
    QVERIFY(fx.call("Korvane.Version").ok());
    // A delayMs that is not a number is refused with a msg.
    QVERIFY(!msgOf(fx.call("Dev.SetFault", QJsonObject{{"delayMs", "soon"}})).isEmpty());
}

void TestDevNode::cutAnswer()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded()), qPrintable(fx.errorString()));
    const QString addr = addrOf(fx, 1);
    // cut 1 limited to SetLabl.
    QCOMPARE(msgOf(fx.call("Dev.SetFault", QJsonObject{{"cut", 1}, {"method", "Korvane.SetLabl"}})), QString());
    QVERIFY(fx.call("Korvane.GetAccounts").ok()); // another method is not touched

    // Two requests on one keep-alive connection: the first is carried out, its answer promises
    // its whole body and brings half of it, and the connection ends before the second is answered.
    const QByteArray body =
        QJsonDocument(QJsonObject{{"id", 7},
                                  {"jsonrpc", "2.0"},
                                  {"method", "Korvane.SetLabl"},
                                  {"params", QJsonArray{QJsonObject{{"addr", addr}, {"label", "cut short"}}}}})
            .toJson(QJsonDocument::Compact);
    // The same request twice in one write, pipelined on one connection.
    const QByteArray request =
        "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", fx.port());
    QVERIFY(socket.waitForConnected(3000));
    socket.write(request + request);
    QByteArray answer;
    // Reads until the node closes the connection, then takes any bytes still buffered.
    QTRY_VERIFY_WITH_TIMEOUT(
        (socket.waitForReadyRead(10), answer += socket.readAll(), socket.state() == QAbstractSocket::UnconnectedState),
        DevNodeFixture::ProgressTimeoutMs);
    answer += socket.readAll();
    // One status line only: the second request is never answered.
    QCOMPARE(answer.count("HTTP/1.1 "), 1);
    QVERIFY2(answer.startsWith("HTTP/1.1 200 "), answer.constData());
    const int headerEnd = answer.indexOf("\r\n\r\n");
    QVERIFY(headerEnd > 0);
    const QByteArray head = answer.left(headerEnd).toLower();
    // The header block is lowercased so the search ignores header case; 15 is the length of
    // content-length:.
    const int lengthAt = head.indexOf("content-length:");
    QVERIFY(lengthAt > 0);
    const int promised = head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toInt();
    const QByteArray got = answer.mid(headerEnd + 4);
    QVERIFY2(!got.isEmpty() && got.size() < promised, answer.constData());
    // Exactly half the promised body arrives, rounded down: an 81-byte body would bring 40.
    QCOMPARE(got.size(), promised / 2);
    QVERIFY(got.startsWith(R"({"error":null,"id":7,"result":)"));

    // The label was set (another account cannot take it); the fault was the next request only.
    QCOMPARE(fx.call("Korvane.SetLabl", QJsonObject{{"addr", addrOf(fx, 0)}, {"label", "cut short"}}).error,
             QStringLiteral("ErrLabelHasUsed"));
    const DevNodeFixture::Reply relabel = fx.call("Korvane.SetLabl", QJsonObject{{"addr", addr}, {"label", "again"}});
    QVERIFY(relabel.ok());
    QCOMPARE(relabel.result["label"].toString(), QStringLiteral("again"));

    // true: every request, the same way.
    QCOMPARE(msgOf(fx.call("Dev.SetFault", QJsonObject{{"cut", true}})), QString());
    // With cut true both Version answers are cut, each with status 200 and a body that does not
    // parse.
    for (int i = 0; i < 2; ++i) {
        const DevNodeFixture::Reply r = fx.call("Korvane.Version");
        QCOMPARE(r.httpStatus, 200);
        QVERIFY(QJsonDocument::fromJson(r.body).isNull());
    }
    // A cut of another type is refused, and clearing with the empty object brings back normal
    // answers.
    QVERIFY(!msgOf(fx.call("Dev.SetFault", QJsonObject{{"cut", "half"}})).isEmpty());
    QCOMPARE(msgOf(fx.call("Dev.SetFault", QJsonObject{})), QString());
    QVERIFY(fx.call("Korvane.Version").ok());
}

void TestDevNode::faultExit()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}}), qPrintable(fx.errorString()));
    // exit true makes the node end; afterwards no request gets through.
    QVERIFY(fx.call("Dev.SetFault", QJsonObject{{"exit", true}}).ok());
    QVERIFY(fx.nodeProcess()->waitForFinished(DevNodeFixture::ProgressTimeoutMs));
    QVERIFY(!fx.call("Korvane.IsSync").transportOk);
}

void TestDevNode::mining()
{
    DevNodeFixture fx;
    // Unlock ticket suffices for mining: 2500 coins per account, MineEvery 1, and tickets mature
    // after one block.
    QVERIFY2(fx.startNode(
                 seeded({{"Unlock", "ticket"}, {"Balance", 2500 * kCoin}, {"MineEvery", 1}, {"TicketMaturity", 1}})),
             qPrintable(fx.errorString()));
    QCOMPARE(fx.call("ticket.GetTicketCount", QJsonValue::Undefined, 28).result.toDouble(), 0.0);
    QCOMPARE(msgOf(fx.call("ticket.SetAutoMining", QJsonObject{{"flag", 1}}, 27)), QString());
    QCOMPARE(fx.call("Korvane.GetWalletStatus").result["isAutoMining"], QJsonValue(true));
    // Three blocks let the wallet buy tickets and mine with them.
    QVERIFY(fx.call("Dev.MakeBlocks", QJsonObject{{"count", 3}}).ok());
    // Each account buys two tickets of 1000 coins and mines.
    QCOMPARE(fx.call("ticket.GetTicketCount").result.toDouble(), 4.0);
    const QJsonArray frozen =
        fx.call("Korvane.GetBalance", QJsonObject{{"addresses", QJsonArray{addrOf(fx, 0)}}, {"execer", "ticket"}}, 25)
            .result.toArray();
    // Two tickets frozen on account 0: 2000 coins.
    QCOMPARE(frozen.at(0)["frozen"].toDouble(), double(2000 * kCoin));
    QSet<QString> actions;
    for (const QJsonValue& v :
         fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 50}, {"direction", 0}})
             .result["txDetails"]
             .toArray())
        actions.insert(v["tx"]["execer"].toString() + ' ' + v["actionName"].toString());
    // The history must show ticket buying, mining and a coin transfer.
    QVERIFY(actions.contains("ticket open"));
    QVERIFY(actions.contains("ticket miner"));
    QVERIFY(actions.contains("coins transfer"));

    // Switched off, the matured tickets close again.
    QCOMPARE(msgOf(fx.call("ticket.SetAutoMining", QJsonObject{{"flag", 0}})), QString());
    QVERIFY(fx.call("Dev.MakeBlocks", QJsonObject{{"count", 2}}).ok());
    QCOMPARE(fx.call("ticket.GetTicketCount").result.toDouble(), 0.0);
    // Once locked, auto mining can no longer be switched on.
    QCOMPARE(msgOf(fx.call("Korvane.Lock")), QString());
    QCOMPARE(msgOf(fx.call("ticket.SetAutoMining", QJsonObject{{"flag", 1}})), "ErrUnLockFirst");
}

void TestDevNode::offlineMining()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded()), qPrintable(fx.errorString()));
    const QString origin = addrOf(fx, 0);
    // A binding transaction from account 0 to account 1 without a balance check; its hex must
    // decode and re-encode unchanged, so it is lower-case hex of even length.
    const DevNodeFixture::Reply bind = fx.call(
        "ticket.CreateBindMiner",
        QJsonObject{{"amount", 0}, {"bindAddr", addrOf(fx, 1)}, {"checkBalance", false}, {"originAddr", origin}}, 44);
    const QString bindHex = bind.result["txHex"].toString();
    QVERIFY(!bindHex.isEmpty());
    QVERIFY(QByteArray::fromHex(bindHex.toLatin1()).toHex() == bindHex.toLatin1());
    // A raw transaction of 1.5 coins to the ticket executor.
    const DevNodeFixture::Reply raw = fx.call(
        "Korvane.CreateRawTransaction",
        QJsonObject{{"amount", 150000000}, {"execName", "ticket"}, {"note", "coins->ticket"}, {"to", kTicketExec}}, 45);
    const QString rawHex = raw.result.toString();
    QVERIFY(!rawHex.isEmpty());
    // Signing either transaction with account 0 must give a longer hex string.
    for (const QString& tx : {bindHex, rawHex}) {
        const DevNodeFixture::Reply signedTx =
            fx.call("Korvane.SignRawTx", QJsonObject{{"addr", origin}, {"expire", "1h"}, {"txhex", tx}}, 39);
        QVERIFY(signedTx.ok());
        QVERIFY(signedTx.result.toString().size() > tx.size());
    }
    // Invalid bind address, invalid origin, zero amount and non-hex input each give their own key.
    QCOMPARE(fx.call("ticket.CreateBindMiner", QJsonObject{{"amount", 0}, {"bindAddr", "1abc"}, {"originAddr", origin}})
                 .error,
             "ErrAddrNotExist");
    QCOMPARE(fx.call("ticket.CreateBindMiner", QJsonObject{{"amount", 0}, {"bindAddr", origin}, {"originAddr", "1abc"}})
                 .error,
             "ErrFromAddr");
    QCOMPARE(fx.call("Korvane.CreateRawTransaction", QJsonObject{{"amount", 0}, {"to", kTicketExec}}).error,
             "ErrAmount");
    QCOMPARE(fx.call("Korvane.SignRawTx", QJsonObject{{"addr", origin}, {"expire", "1h"}, {"txhex", "xyz"}}).error,
             "ErrFromHex");
    // Signing needs the wallet unlocked.
    QCOMPARE(msgOf(fx.call("Korvane.Lock")), QString());
    QCOMPARE(fx.call("Korvane.SignRawTx", QJsonObject{{"addr", origin}, {"expire", "1h"}, {"txhex", rawHex}}).error,
             "ErrWalletIsLocked");
}

void TestDevNode::timeStatus()
{
    DevNodeFixture fx;
    // TimeDiff 7 is reported as diff 7.
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}, {"TimeDiff", 7}}), qPrintable(fx.errorString()));
    QCOMPARE(fx.call("Korvane.GetTimeStatus", QJsonValue::Undefined, 46).result["diff"].toInt(), 7);
    QVERIFY(fx.stopNode());
    // Restarted with -fixtime, the difference reads 0.
    QVERIFY2(fx.startNode({}, {"-fixtime"}), qPrintable(fx.errorString()));
    QCOMPARE(fx.call("Korvane.GetTimeStatus").result["diff"].toInt(), 0);
}

void TestDevNode::unknownMethodsAnswer()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}}), qPrintable(fx.errorString()));
    // Fixed answers: coin symbol, a proper fee of 100000, a serving network, a boolean clock-sync
    // flag and a header above height 0.
    QCOMPARE(fx.call("Korvane.GetCoinSymbol", QJsonValue::Undefined, 51).result["data"].toString(), "kvn");
    QCOMPARE(fx.call("Korvane.GetProperFee", QJsonValue::Undefined, 52).result["properFee"].toDouble(), 100000.0);
    QCOMPARE(fx.call("Korvane.GetNetInfo").result["service"], QJsonValue(true));
    // Importing a private key is refused as not supported.
    QCOMPARE(fx.call("Korvane.ImportPrivkey", QJsonObject{{"privkey", "00"}}).error, "ErrNotSupport");
    QCOMPARE(fx.call("Korvane.IsNtpClockSync").result.type(), QJsonValue::Bool);
    QVERIFY(fx.call("Korvane.GetLastHeader").result["height"].toInt() > 0);
    QVERIFY(!fx.call("Korvane.NoSuchMethod").error.isEmpty());
    // A body that is not JSON still gets status 200, with the error in the JSON-RPC error field.
    const DevNodeFixture::Reply bad = fx.post("not json at all");
    QCOMPARE(bad.httpStatus, 200);
    QVERIFY(!bad.error.isEmpty());
}

void TestDevNode::everyMethodAnswers_data()
{
    // The method table depends on the coin type, so both are run.
    QTest::addColumn<int>("coinsType");
    QTest::newRow("coin type 0") << 0;
    QTest::newRow("coin type 1") << 1;
}

void TestDevNode::everyMethodAnswers()
{
    // The wallet's own method table, with empty parameters: an answer for each, never a hang,
    // never "no such method", and every error one the wallet has a text for.
    QFETCH(int, coinsType);
    QSet<QString> known;
    // Every error key the wallet has a text for; each key a method returns must be among them.
    for (const ErrorCodeEntry& e : ErrorCodeTexts(false))
        known.insert(e.key);
    const QMap<IdType, QString> table = MethodTable(coinsType);
    // The table must map every IdType, so no method is skipped.
    QCOMPARE(table.size(), IdTypeCount);
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded()), qPrintable(fx.errorString()));
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString method = it.value();
        const int id = int(it.key());
        if (it.key() == ID_CloseQueue)
            continue; // answered, but it ends the node: the client test covers it
        // Empty object parameters, the enum value as id and a 5000 ms limit, so a hanging method
        // fails instead of stalling the test.
        const DevNodeFixture::Reply r = fx.call(method, QJsonObject(), id, 5000);
        QVERIFY2(r.transportOk && r.httpStatus == 200, qPrintable(method));
        QCOMPARE(r.id.toInt(), id);
        QVERIFY2(r.error != "ErrNotFound", qPrintable(method + ": not answered"));
        const QString msg = r.result["msg"].toString();
        // Both the JSON-RPC error and a msg in the result are checked against the known keys.
        for (const QString& key : {r.error, msg})
            QVERIFY2(key.isEmpty() || known.contains(key), qPrintable(method + ": " + key));
    }
    QVERIFY(fx.call("Korvane.IsSync").ok()); // still serving after all of them
    // An unknown method answers ErrNotFound, the key the loop rules out.
    QCOMPARE(fx.call("Korvane.NoSuchMethod").error, "ErrNotFound");
    // CloseQueue comes last, as it ends the node.
    QCOMPARE(fx.call("Korvane.CloseQueue", QJsonValue::Undefined, ID_CloseQueue).result["isOK"], QJsonValue(true));
}

void TestDevNode::client()
{
    DevNodeFixture fx;
    // With no arguments the client prints help and exits 0; version fails while no node runs.
    QCOMPARE(fx.runCli({}).exitCode, 0);
    QVERIFY(fx.runCli({"help"}).out.contains("close"));
    QVERIFY(fx.runCli({"version"}).exitCode != 0); // no node yet
    QVERIFY2(fx.startNode(seeded({{"Unlock", "none"}})), qPrintable(fx.errorString()));
    DevNodeFixture::CliResult r = fx.runCli({"version"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QJsonDocument::fromJson(r.out)["korvane"].isString());
    r = fx.runCli({"account", "list"});
    QCOMPARE(QJsonDocument::fromJson(r.out)["wallets"].toArray().size(), 2);
    // Errors go to standard error as the bare key and a newline with a non-zero exit; an unknown
    // command exits 2.
    r = fx.runCli({"wallet", "unlock", "-p", "wrong pass"});
    QVERIFY(r.exitCode != 0);
    QCOMPARE(r.err, QByteArray("ErrInputPassword\n"));
    r = fx.runCli({"account", "create", "-l", "x"});
    QCOMPARE(r.err, QByteArray("ErrWalletIsLocked\n"));
    QCOMPARE(fx.runCli({"no", "such", "command"}).exitCode, 2);
    // close ends the node normally with exit code 0, and its pid file is gone afterwards.
    r = fx.runCli({"close"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(fx.nodeProcess()->waitForFinished(DevNodeFixture::ProgressTimeoutMs));
    QCOMPARE(fx.nodeProcess()->exitStatus(), QProcess::NormalExit);
    QCOMPARE(fx.nodeProcess()->exitCode(), 0);
    QVERIFY(!QFile::exists(fx.dataDir() + "/devnode.pid"));
}

void TestDevNode::mirexEdition()
{
    // AppName_en kiv makes the data directory .kiv.
    DevNodeFixture fx({{"AppName_en", "kiv"}});
    QVERIFY(fx.dataDir().endsWith("/.kiv"));
    // Two tickets and 24 history transactions; the mirex method counts the tickets.
    QVERIFY2(fx.startNode(seeded({{"History", 24}, {"Tickets", 2}})), qPrintable(fx.errorString()));
    QCOMPARE(fx.call("mirex.GetMirexTicketCount", QJsonValue::Undefined, 28).result.toDouble(), 2.0);
    QVERIFY(fx.call("mirex.SetAutoMining", QJsonObject{{"flag", 0}}, 27).ok());
    const QString mirexExec = "17LESXNQ3eGYLMtY7z3xTKUsE6jnZdzr2p";
    QSet<QString> actions;
    for (const QJsonValue& v :
         fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 50}, {"direction", 0}})
             .result["txDetails"]
             .toArray()) {
        // Only mirex actions, never ticket ones, and coin withdrawals always come from the mirex
        // executor.
        QVERIFY(v["tx"]["execer"].toString() != "ticket");
        if (v["tx"]["execer"].toString() == "mirex")
            actions.insert(v["actionName"].toString());
        if (v["actionName"].toString() == "withdraw" && v["tx"]["execer"].toString() == "coins")
            QCOMPARE(v["fromAddr"].toString(), mirexExec);
    }
    QCOMPARE(actions, (QSet<QString>{"topen", "tclose", "miner", "withdraw"}));
    // The frozen amount is asked with execer mirex: 2000 coins on account 0.
    const QJsonArray frozen =
        fx.call("Korvane.GetBalance", QJsonObject{{"addresses", QJsonArray{addrOf(fx, 0)}}, {"execer", "mirex"}}, 25)
            .result.toArray();
    QCOMPARE(frozen.at(0)["frozen"].toDouble(), double(2000 * kCoin));
}

void TestDevNode::fixtureEndsAStrayNode()
{
    // A node that outlives the process that started it (as when a wallet is killed).
    qint64 pid = 0;
    {
        DevNodeFixture fx;
        QVERIFY(fx.writeNodeSettings({{"SyncSeconds", 0}}));
        // A detached process is no child of the fixture, so the fixture has to find the node on
        // its own, as waitForNode and nodePid show.
        QProcess detached;
        detached.setProgram(fx.programDir() + "/korvane");
        detached.setArguments({"-datadir", fx.dataDir()});
        detached.setStandardOutputFile(QProcess::nullDevice());
        detached.setStandardErrorFile(QProcess::nullDevice());
        QVERIFY(detached.startDetached(&pid));
        QVERIFY(fx.waitForNode());
        QCOMPARE(fx.nodePid(), pid);
        QVERIFY(fx.isNodeRunning());
    }
    // After the fixture is destroyed the process must be gone: /proc has no entry for it, or its
    // state, after the closing parenthesis of the name, is Z for a process that has ended but is
    // not yet reaped.
    auto gone = [pid] {
        QFile stat(QString("/proc/%1/stat").arg(pid));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    };
    QTRY_VERIFY_WITH_TIMEOUT(gone(), DevNodeFixture::ProgressTimeoutMs);
}

void TestDevNode::fixtureRunsTheWallet()
{
    QPointer<QProcess> wallet;
    {
        DevNodeFixture fx;
        QVERIFY(fx.writeNodeSettings({{"SyncSeconds", 0}}));
        // The wallet runs with HOME set to the fixture's home directory.
        QVERIFY2(fx.startWallet(), qPrintable(fx.errorString()));
        wallet = fx.walletProcess();
        QCOMPARE(wallet->processEnvironment().value("HOME"), fx.homeDir());
        // Still running after 300 ms, so it did not fail at start.
        QVERIFY(!wallet->waitForFinished(300));
        QCOMPARE(wallet->state(), QProcess::Running);
    }
    QVERIFY(wallet.isNull()); // ended and released with the fixture
}

void TestDevNode::ticketRule_data()
{
    QTest::addColumn<bool>("autoMining");
    QTest::addColumn<QString>("unlock");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<bool>("closes");
    // Twelve rows, every mix of auto mining, unlock state and 0 or 3 tickets.
    for (bool autoMining : {false, true}) {
        for (const char* unlock : {"none", "ticket", "full"}) {
            for (int tickets : {0, 3}) {
                // Only a wallet that holds the keys and does not buy closes its matured tickets.
                const bool closes = tickets > 0 && !autoMining && QLatin1String(unlock) != QLatin1String("none");
                // Row names read like auto off, ticket, 3 tickets.
                QTest::addRow("auto %s, %s, %d tickets", autoMining ? "on" : "off", unlock, tickets)
                    << autoMining << QString(unlock) << tickets << closes;
            }
        }
    }
}

void TestDevNode::ticketRule()
{
    QFETCH(bool, autoMining);
    QFETCH(QString, unlock);
    QFETCH(int, tickets);
    QFETCH(bool, closes);
    // Tickets mature after five blocks.
    constexpr int maturity = 5;
    DevNodeFixture fx;
    // Ten coins buy no ticket, so automatic buying changes nothing here.
    QVERIFY2(fx.startNode(seeded({{"Unlock", unlock},
                                  {"AutoMining", autoMining},
                                  {"Tickets", tickets},
                                  {"TicketPrice", 1000 * kCoin},
                                  {"TicketMaturity", maturity},
                                  {"MineEvery", 0}})),
             qPrintable(fx.errorString()));
    // Both lambdas ask the node afresh on each call.
    auto ticketCount = [&] { return int(fx.call("ticket.GetTicketCount").result.toDouble()); };
    auto frozen = [&] {
        return fx
            .call("Korvane.GetBalance", QJsonObject{{"addresses", QJsonArray{addrOf(fx, 0)}}, {"execer", "ticket"}})
            .result[0]["frozen"]
            .toDouble();
    };
    QCOMPARE(ticketCount(), tickets);
    // Not yet mature: every wallet keeps its starting tickets.
    QVERIFY(fx.call("Dev.MakeBlocks", QJsonObject{{"count", maturity - 1}}).ok());
    QCOMPARE(ticketCount(), tickets);
    QCOMPARE(frozen(), double(tickets * 1000 * kCoin));
    QCOMPARE(balanceOf(fx, 0), 10 * kCoin);

    // The fifth block matures the tickets.
    QVERIFY(fx.call("Dev.MakeBlocks", QJsonObject{{"count", 1}}).ok());
    // Three closed tickets bring 3000 coins back: 10 + 3000 coins, 301000000000 base units.
    QCOMPARE(ticketCount(), closes ? 0 : tickets);
    QCOMPARE(frozen(), closes ? 0.0 : double(tickets * 1000 * kCoin));
    // Closed tickets come back to the account, withdrawn from the executor.
    QCOMPARE(balanceOf(fx, 0), 10 * kCoin + (closes ? tickets * 1000 * kCoin : 0));
    QSet<QString> actions;
    for (const QJsonValue& v :
         fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 50}, {"direction", 0}})
             .result["txDetails"]
             .toArray()) {
        actions.insert(v["actionName"].toString());
        // Every withdrawal runs from the ticket executor to account 0.
        if (v["actionName"].toString() == "withdraw") {
            QCOMPARE(v["fromAddr"].toString(), kTicketExec);
            QCOMPARE(v["tx"]["to"].toString(), addrOf(fx, 0));
        }
    }
    // Closing shows as exactly close and withdraw; otherwise the history stays empty.
    QCOMPARE(actions, closes ? (QSet<QString>{"close", "withdraw"}) : QSet<QString>());
}

void TestDevNode::typeChecks_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QString>("error");
    const QString inputPara = "ErrInputPara";
    // Every row expects ErrInputPara.
    auto row = [&](const char* name, const char* method, const QJsonObject& param) {
        QTest::newRow(name) << QString(method) << param << inputPara;
    };
    // A valid send; each row breaks one member. A stands for the first own account and is replaced
    // in typeChecks.
    const QJsonObject send{{"amount", 1e8}, {"from", "A"}, {"note", ""}, {"to", kOutside}};
    // Undefined removes the key, any other value replaces it.
    auto with = [](QJsonObject o, const QString& key, const QJsonValue& v) {
        if (v.isUndefined())
            o.remove(key);
        else
            o.insert(key, v);
        return o;
    };
    const QJsonValue missing(QJsonValue::Undefined);
    row("unlock: passwd a number", "Korvane.UnLock", {{"passwd", 1}, {"timeout", 0}});
    row("unlock: walletorticket a text", "Korvane.UnLock",
        {{"passwd", kPass}, {"walletorticket", "true"}, {"timeout", 0}});
    row("unlock: walletorticket a number", "Korvane.UnLock",
        {{"passwd", kPass}, {"walletorticket", 1}, {"timeout", 0}});
    row("unlock: timeout a text", "Korvane.UnLock", {{"passwd", kPass}, {"timeout", "0"}});
    // A fraction where a whole number is needed is a type error too.
    row("unlock: timeout a fraction", "Korvane.UnLock", {{"passwd", kPass}, {"timeout", 1.5}});
    row("unlock: no passwd", "Korvane.UnLock", {{"timeout", 0}});
    row("set passwd: no oldPass", "Korvane.SetPasswd", {{"newPass", "password2"}});
    row("set passwd: newPass a number", "Korvane.SetPasswd", {{"newPass", 12345678}, {"oldPass", kPass}});
    row("set label: no label", "Korvane.SetLabl", {{"addr", "A"}});
    row("set label: addr a number", "Korvane.SetLabl", {{"addr", 1}, {"label", "x"}});
    row("new account: label a number", "Korvane.NewAccount", {{"label", 7}});
    row("new account: no label", "Korvane.NewAccount", {});
    row("send: amount a text", "Korvane.SendToAddress", with(send, "amount", "100000000"));
    row("send: amount a fraction", "Korvane.SendToAddress", with(send, "amount", 1.5));
    row("send: no to", "Korvane.SendToAddress", with(send, "to", missing));
    row("send: no amount", "Korvane.SendToAddress", with(send, "amount", missing));
    row("send: note a number", "Korvane.SendToAddress", with(send, "note", 5));
    row("send: isToken a text", "Korvane.SendToAddress", with(send, "isToken", "true"));
    row("tx list: count a text", "Korvane.WalletTxList", {{"fromTx", ""}, {"count", "15"}, {"direction", 0}});
    row("tx list: direction a boolean", "Korvane.WalletTxList", {{"fromTx", ""}, {"count", 15}, {"direction", true}});
    row("tx list: fromTx a number", "Korvane.WalletTxList", {{"fromTx", 0}, {"count", 15}, {"direction", 0}});
    row("tx list: no count", "Korvane.WalletTxList", {{"fromTx", ""}, {"direction", 0}});
    row("gen seed: lang a text", "Korvane.GenSeed", {{"lang", "0"}});
    row("gen seed: no lang", "Korvane.GenSeed", {});
    row("save seed: no seed", "Korvane.SaveSeed", {{"passwd", kPass}});
    row("get seed: no passwd", "Korvane.GetSeed", {});
    row("balance: addresses a text", "Korvane.GetBalance", {{"addresses", "A"}, {"execer", "ticket"}});
    row("balance: an address a number", "Korvane.GetBalance", {{"addresses", QJsonArray{1}}, {"execer", "ticket"}});
    row("balance: no execer", "Korvane.GetBalance", {{"addresses", QJsonArray{}}});
    row("auto mining: flag a boolean", "ticket.SetAutoMining", {{"flag", true}});
    row("auto mining: flag a text", "mirex.SetAutoMining", {{"flag", "1"}});
    row("auto mining: no flag", "ticket.SetAutoMining", {});
    row("query: payload a text", "Korvane.Query",
        {{"execer", "token"}, {"funcName", "GetAccountTokenAssets"}, {"payload", "x"}});
    row("query: no funcName", "Korvane.Query", {{"execer", "token"}, {"payload", QJsonObject{}}});
    row("sign: txhex a number", "Korvane.SignRawTx", {{"addr", "A"}, {"expire", "1h"}, {"txhex", 1}});
    row("sign: no addr", "Korvane.SignRawTx", {{"expire", "1h"}, {"txhex", "00"}});
    row("bind miner: checkBalance a text", "ticket.CreateBindMiner",
        {{"amount", 0}, {"bindAddr", kOutside}, {"checkBalance", "false"}, {"originAddr", kOutside}});
    row("bind miner: amount a text", "ticket.CreateBindMiner",
        {{"amount", "0"}, {"bindAddr", kOutside}, {"checkBalance", false}, {"originAddr", kOutside}});
    row("bind miner: no bindAddr", "ticket.CreateBindMiner", {{"amount", 0}, {"originAddr", kOutside}});
    row("raw tx: amount a text", "Korvane.CreateRawTransaction", {{"amount", "1"}, {"to", kTicketExec}});
    row("raw tx: isWithdraw a number", "Korvane.CreateRawTransaction",
        {{"amount", 1}, {"isWithdraw", 0}, {"to", kTicketExec}});
    row("raw tx: no to", "Korvane.CreateRawTransaction", {{"amount", 1}});
    row("tx group: txs a text", "Korvane.CreateRawTxGroup", {{"txs", "00"}});
    row("receive: amount a text", "Dev.Receive", {{"addr", "A"}, {"amount", "1"}});
    row("make blocks: count a text", "Dev.MakeBlocks", {{"count", "1"}});
    row("fall behind: blocks a text", "Dev.FallBehind", {{"blocks", "10"}, {"seconds", 60}});
    row("fall behind: no blocks", "Dev.FallBehind", {{"seconds", 60}});
}

void TestDevNode::typeChecks()
{
    QFETCH(QString, method);
    QFETCH(QJsonObject, param);
    QFETCH(QString, error);
    // The first row starts the shared node and later rows reuse it, which works only because each
    // refused call leaves the state unchanged.
    if (!m_shared) {
        m_shared.reset(new DevNodeFixture);
        QVERIFY2(m_shared->startNode(seeded({{"MineEvery", 0}})), qPrintable(m_shared->errorString()));
    }
    DevNodeFixture& fx = *m_shared;
    // "A" stands for the first own account, so that only the wrong member is wrong.
    for (const QString& key : param.keys()) {
        if (param.value(key) == QJsonValue("A"))
            param.insert(key, addrOf(fx, 0));
    }
    // Snapshot of accounts, status, ticket count, sync state, the whole history and the header
    // height.
    auto state = [&] {
        QByteArray all;
        for (const char* m :
             {"Korvane.GetAccounts", "Korvane.GetWalletStatus", "ticket.GetTicketCount", "Korvane.IsSync"})
            all += fx.call(m).body;
        all += fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 100}, {"direction", 0}}).body;
        all += fx.call("Korvane.GetLastHeader").result["height"].toVariant().toByteArray();
        return all;
    };
    const QByteArray before = state();
    const DevNodeFixture::Reply r = fx.call(method, param);
    QVERIFY(r.transportOk);
    // The key may come as the JSON-RPC error or as msg in a result, which must then say isOK
    // false.
    const QString got = r.error.isEmpty() ? r.result["msg"].toString() : r.error;
    QCOMPARE(got, error);
    if (r.error.isEmpty())
        QCOMPARE(r.result["isOK"], QJsonValue(false));
    // A refused call changes nothing visible.
    QCOMPARE(state(), before);
}

void TestDevNode::requestWithoutId()
{
    DevNodeFixture fx;
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}}), qPrintable(fx.errorString()));
    // A request without an id still gets an answer, with id present and null.
    const DevNodeFixture::Reply r = fx.post(R"({"jsonrpc":"2.0","method":"Korvane.IsSync","params":[]})");
    QCOMPARE(r.httpStatus, 200);
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    QVERIFY2(body.contains("id"), r.body.constData());
    QVERIFY(body.value("id").isNull());
    QCOMPARE(body.value("result"), QJsonValue(true));
    // A body that is no request at all: an error key, and a null id too.
    const QJsonObject bad = QJsonDocument::fromJson(fx.post("[1,2").body).object();
    QVERIFY(bad.contains("id") && bad.value("id").isNull());
    QCOMPARE(bad.value("error").toString(), "ErrDecode");
    // Ids of any JSON type come back unchanged.
    QCOMPARE(QJsonDocument::fromJson(fx.post(R"({"id":"x7","method":"Korvane.IsSync","params":[]})").body)["id"],
             QJsonValue("x7"));
}

void TestDevNode::clientReadsSecretsFromStdin_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("unlocked");
    // A piped passphrase works with or without a line end.
    QTest::newRow("unlock, passphrase piped")
        << QStringList{"wallet", "unlock"} << (kPass + "\n").toUtf8() << 0 << QByteArray() << true;
    QTest::newRow("unlock, no line end") << QStringList{"wallet", "unlock"} << kPass.toUtf8() << 0 << QByteArray()
                                         << true;
    QTest::newRow("unlock, wrong passphrase") << QStringList{"wallet", "unlock"} << QByteArray("wrong pass\n") << 1
                                              << QByteArray("ErrInputPassword\n") << false;
    // With nothing piped and no -p the client exits 2.
    QTest::newRow("unlock, nothing piped")
        << QStringList{"wallet", "unlock"} << QByteArray() << 2 << QByteArray() << false;
    QTest::newRow("unlock, given as argument")
        << QStringList{"wallet", "unlock", "-p", kPass} << QByteArray() << 0 << QByteArray() << true;
    // -s ticket unlocks mining only, so isWalletLock stays true.
    QTest::newRow("mining only") << QStringList{"wallet", "unlock", "-s", "ticket"} << (kPass + "\n").toUtf8() << 0
                                 << QByteArray() << false;
    // set_pwd reads the old and the new passphrase as two lines; the wallet stays locked.
    QTest::newRow("set passphrase, both piped")
        << QStringList{"wallet", "set_pwd"} << (kPass + "\npassword2\n").toUtf8() << 0 << QByteArray() << false;
    // seed get reads the passphrase, but the locked wallet refuses.
    QTest::newRow("seed, piped") << QStringList{"seed", "get"} << (kPass + "\n").toUtf8() << 1
                                 << QByteArray("ErrWalletIsLocked\n") << false;
}

void TestDevNode::clientReadsSecretsFromStdin()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    QFETCH(bool, unlocked);
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded({{"Unlock", "none"}})), qPrintable(fx.errorString()));
    QProcess cli;
    cli.setProcessEnvironment(fx.environment());
    cli.start(fx.programDir() + "/korvane-cli", arguments);
    QVERIFY(cli.waitForStarted());
    cli.write(input);
    // Closing the write channel gives the client end of input, which the no-line-end and
    // nothing-piped rows need.
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(DevNodeFixture::ProgressTimeoutMs));
    const QByteArray stdErr = cli.readAllStandardError();
    QCOMPARE(cli.exitCode(), exitCode);
    if (!err.isEmpty())
        QCOMPARE(stdErr, err);
    // Standard error never echoes the passphrase.
    QVERIFY(!stdErr.contains(kPass.toUtf8()));
    const QJsonObject status = fx.call("Korvane.GetWalletStatus").result.toObject();
    QCOMPARE(status.value("isWalletLock").toBool(), !unlocked);
    // After set_pwd, password2 must unlock.
    if (arguments.contains("set_pwd"))
        QCOMPARE(msgOf(fx.call("Korvane.UnLock", QJsonObject{{"passwd", "password2"}, {"timeout", 0}})), QString());
}

void TestDevNode::clientForTheConsole()
{
    // The console runs the client with the user's words and shows its output; error keys on
    // standard error become the wallet's texts, so they must come alone.
    DevNodeFixture fx;
    QVERIFY2(fx.startNode(seeded({{"History", 20}})), qPrintable(fx.errorString()));
    QSet<QString> known;
    for (const ErrorCodeEntry& e : ErrorCodeTexts(false))
        known.insert(e.key);
    // Help must list each console command.
    const DevNodeFixture::CliResult help = fx.runCli({});
    QCOMPARE(help.exitCode, 0);
    for (const char* command : {"wallet status", "wallet unlock", "account list", "send", "tx list", "net peer_info",
                                "ticket count", "seed get", "version", "close"})
        QVERIFY2(help.out.contains(command), command);
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* expect; // in standard output, or the whole standard error
    };
    // Commands that work print output holding the marker and nothing on standard error; failing
    // ones print exactly one known key and a newline, with exit code 1.
    const QList<Case> cases{
        {{"wallet", "status"}, 0, "\"isHasSeed\": true"},
        {{"account", "list"}, 0, "\"wallets\""},
        {{"account", "balance", "-a", kOutside}, 0, "\"balance\""},
        {{"tx", "list", "-c", "3"}, 0, "\"txDetails\""},
        {{"net", "is_sync"}, 0, "true"},
        {{"net", "last_header"}, 0, "\"height\""},
        {{"ticket", "count"}, 0, "0"},
        {{"seed", "generate"}, 0, "\"seed\""},
        {{"account", "set_label", "-a", kOutside, "-l", "x"}, 1, "ErrAccountNotExist\n"},
        {{"send", "-f", kOutside, "-t", kOutside, "-a", "1"}, 1, "ErrAccountNotExist\n"},
        {{"account", "balance", "-a", "1abc"}, 1, "ErrAddrNotExist\n"},
        {{"rpc", "Korvane.NoSuchMethod"}, 1, "ErrNotFound\n"},
        {{"rpc", "Korvane.GenSeed", R"({"lang":"0"})"}, 1, "ErrInputPara\n"},
    };
    for (const Case& c : cases) {
        const DevNodeFixture::CliResult r = fx.runCli(c.args);
        const QString name = c.args.join(' ');
        QVERIFY2(r.exitCode == c.exitCode, qPrintable(name + ": " + r.err));
        if (c.exitCode == 0) {
            QVERIFY2(r.out.contains(c.expect), qPrintable(name + ": " + r.out));
            QVERIFY(r.err.isEmpty());
        } else {
            QCOMPARE(r.err, QByteArray(c.expect));
            QVERIFY(known.contains(QString::fromUtf8(r.err).trimmed()));
        }
    }
    // Usage errors say what is wrong in words, with exit code 2.
    for (const QStringList& args : QList<QStringList>{{"wallet"}, {"account", "create"}, {"send", "-a", "x"}}) {
        const DevNodeFixture::CliResult r = fx.runCli(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.startsWith("korvane-cli: "));
    }
}

void TestDevNode::cleanupTestCase()
{
    // Releases the node typeChecks shared across its rows.
    m_shared.reset();
}

WALLET_TEST_MAIN(TestDevNode)
#include "tst_devnode.moc"
