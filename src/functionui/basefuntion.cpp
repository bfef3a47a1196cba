/*
 * Holds the wallet's shared helpers: UI set-up (font, palette, network manager, error texts),
 * data-directory paths and settings, and tracking of the node process the wallet started. It also
 * converts balances, sizes, copies and deletes directory trees, wipes entered text, and installs
 * the message handler that writes one log file per hour under the default data directory. Two
 * pieces of state are shared across threads: the started node, kept behind g_startedNodeMutex, and
 * the log writer, serialised by its own mutex. ErrorCodeText returns nothing until InitMainUI has
 * filled g_mapErrorCode.
 */
#include "basefuntion.h"

#include "language.h"
#include "node/nodeprocess.h"
#include "styleconfig.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFileInfo>
#include <QLineEdit>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPalette>
#include <QSettings>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

// Created once by InitMainUI and not deleted in this file.
QNetworkAccessManager* g_lpaccessManager = nullptr;
// Filled by InitErrorCode; empty before InitMainUI runs.
QMap<QString, QString> g_mapErrorCode;

namespace {

// One table row: the node's error key and its two display texts, the texts encoded as UTF-8.
struct ErrorCodeRow
{
    const char* key;
    const char* chinese;
    const char* english;
};

// ErrorCodeTexts keeps this order; InitErrorCode inserts each key into a map, so a repeated key
// would keep its last row.
const ErrorCodeRow ErrorCodeRows[] = {
    {"ErrNotFound", "未找到", "Not Found"},
    {"ErrNoBalance", "余额不足", "Low Balance"},
    {"ErrBalanceLessThanTenTimesFee", "余额小于十倍交易费", "Balance Less Than Ten Times TxFee"},
    {"ErrBlockExec", "区块执行错误", "Block Exec Error"},
    {"ErrCheckStateHash", "状态哈希校验错误", "Check State Hash Error"},
    {"ErrCheckTxHash", "交易哈希校验错误", "Check Tx Hash Error"},
    {"ErrReRunGenesis", "创世区块重复执行", "Genesis Block Rerun"},
    {"ErrActionNotSupport", "不支持的操作", "Action Not Support"},
    {"ErrChannelFull", "通道已满", "Channel Full"},
    {"ErrAmount", "总量错误", "Amount Error"},
    {"ErrTxExpire", "交易已过期", "Tx Expire"},
    {"ErrNoTicket", "没有票", "No Ticket"},
    {"ErrMinerIsStared", "挖矿已启动", "Miner Is Started"},
    {"ErrMinerNotStared", "挖矿未启动", "Miner Not Started"},
    {"ErrTicketCount", "票数错误", "Ticket Count Error"},
    {"ErrHashlockAmount", "哈希锁金额错误", "Hashlock Amount Error"},
    {"ErrHashlockHash", "哈希锁哈希错误", "Hashlock Hash Error"},
    {"ErrHashlockStatus", "哈希锁状态错误", "Hashlock Status Error"},
    {"ErrFeeTooLow", "交易费过低", "Fee Too Low"},
    {"ErrNoPeer", "没有节点连接", "No Peer"},
    {"ErrSign", "签名错误", "Sign Error"},
    {"ErrExecNameNotMath", "执行器名称不匹配", "Exec Name Not Match"},
    {"ErrChannelClosed", "通道已关闭", "Channel Closed"},
    {"ErrNotMinered", "未挖矿", "Not Mined"},
    {"ErrTime", "时间错误", "Time Error"},
    {"ErrFromAddr", "发送地址错误", "From Address Error"},
    {"ErrBlockHeight", "区块高度错误", "Block Height Error"},
    {"ErrEmptyTx", "空交易", "Empty Tx"},
    {"ErrCoinBaseExecer", "Coinbase执行器错误", "Coinbase Execer Error"},
    {"ErrCoinBaseTxType", "Coinbase交易类型错误", "Coinbase Tx Type Error"},
    {"ErrCoinBaseExecErr", "Coinbase执行错误", "Coinbase Exec Error"},
    {"ErrCoinBaseTarget", "Coinbase目标错误", "Coinbase Target Error"},
    {"ErrCoinbaseReward", "Coinbase奖励错误", "Coinbase Reward Error"},
    {"ErrNotAllowDeposit", "不允许存入", "Deposit Not Allowed"},
    {"ErrCoinBaseIndex", "Coinbase索引错误", "Coinbase Index Error\t"},
    {"ErrCoinBaseTicketStatus", "Coinbase票状态错误", "Coinbase Ticket Status Error"},
    {"ErrBlockNotFound", "未找到区块", "Block Not Found"},
    {"ErrHashlockReturnAddrss", "哈希锁退回地址错误", "Hashlock Return Address Error"},
    {"ErrHashlockTime", "哈希锁时间错误", "Hashlock Time Error"},
    {"ErrHashlockReapeathash", "哈希锁哈希重复", "Hashlock Repeated Hash"},
    {"ErrStartBigThanEnd", "开始大于结束", "Start Bigger Than End"},
    {"ErrToAddrNotSameToExecAddr", "接收地址与执行器地址不一致", "To Address Not Same As Exec Address"},
    {"ErrTypeAsset", "资产类型错误", "Asset Type Error"},
    {"ErrEmpty", "内容为空", "Empty"},
    {"ErrSendSameToRecv", "发送地址与接收地址相同", "Send Same To Receive"},
    {"ErrTxMsgSizeTooBig", "交易信息过大", "Tx Message Size Too Big"},
    {"ErrTxFeeTooLow", "交易费过低", "TxFee Too Low"},
    {"ErrExecNameNotAllow", "执行器名称不允许", "Exec Name Not Allowed"},
    {"ErrLocalDBPerfix", "本地数据库前缀错误", "Local DB Prefix Error"},
    {"ErrTimeout", "超时", "Timeout"},
    {"ErrTxExist", "交易已存在", "Tx Exist"},
    {"ErrManyTx", "交易过多", "Too Many Tx"},
    {"ErrDupTx", "重复交易", "Duplicate Tx"},
    {"ErrMemFull", "交易池已满", "Mempool Full"},
    {"ErrHashNotExist", "hash不存在", "\tHash Not Exist"},
    {"ErrHeightNotExist", "高度不存在", "Height Not Exist"},
    {"ErrTxNotExist", "交易不存在", "Tx Not Exist"},
    {"ErrAddrNotExist", "地址不存在", "Addr No tExist"},
    {"ErrStartHeight", "起始高度错误", "Start Height Error"},
    {"ErrEndLessThanStartHeight", "结束高度小于起始高度", "End Less Than Start Height"},
    {"ErrClientNotBindQueue", "客户端未绑定队列", "Client Not Bind Queue"},
    {"ErrContinueBack", "继续回退", "Continue Back"},
    {"ErrUnmarshal", "解码错误", "Unmarshal Error"},
    {"ErrMarshal", "编码错误", "Marshal Error"},
    {"ErrBlockExist", "区块已存在", "Block Exist"},
    {"ErrParentBlockNoExist", "父区块不存在", "Parent Block Not Exist"},
    {"ErrBlockHeightNoMatch", "区块高度不匹配", "Block Height Not Match"},
    {"ErrParentTdNoExist", "父区块难度不存在", "Parent Td Not Exist"},
    {"ErrBlockHashNoMatch", "区块哈希不匹配", "Block Hash Not Match"},
    {"ErrIsClosed", "已关闭", "Is Closed"},
    {"ErrDecode", "解析错误", "Decode Error"},
    {"ErrInputPara", "输入参数错误", "Input Parameter Error"},
    {"ErrWalletIsLocked", "钱包已锁定", "Wallet Is Locked"},
    {"ErrSaveSeedFirst", "请保存种子", "Save Seed First"},
    {"ErrUnLockFirst", "请解锁钱包", "UnLock First"},
    {"ErrLabelHasUsed", "标签已使用", "Label Has Used"},
    {"ErrPrivkeyExist", "私钥已存在", "Privkey Exist"},
    {"ErrPrivkey", "私钥错误", "ErrPrivkey error"},
    {"ErrInsufficientBalance", "余额不足", "Insufficient Balance"},
    {"ErrVerifyOldpasswdFail", "密码检测不过", "Verify Old passwd Fail"},
    {"ErrInputPassword", "输入密码错误", "Input Password"},
    {"ErrSeedlang", "种子语言格式错误", "Seed lang error"},
    {"ErrSeedNotExist", "种子不存在", "Seed Not Exist"},
    {"ErrSubPubKeyVerifyFail", "子公钥验证失败", "Sub PubKey Verify Fail"},
    {"ErrLabelNotExist", "标签不存在", "Label Not Exist"},
    {"ErrAccountNotExist", "账户不存在", "Account Not Exist"},
    {"ErrSeedExist", "种子已存在", "Seed Exist"},
    {"ErrNotSupport", "不支持", "Not Support"},
    {"ErrSeedWordNum", "种子个数错误，必须是15个单词或者汉字", "Seed Words Num error"},
    {"ErrOnlyTicketUnLocked", "只解锁买票挖矿功能", "Only Ticket UnLocked"},
    {"ErrNewCrypto", "创建加密对象失败", "New Crypto Error"},
    {"ErrFromHex", "十六进制解析错误", "From Hex Error"},
    {"ErrPrivKeyFromBytes", "私钥解析失败", "PrivKey From Bytes Error"},
    {"ErrSeedWord", "种子错误", "Seed Error"},
    {"ErrNewWalletFromSeed", "从种子创建钱包失败", "New Wallet From Seed Error"},
    {"ErrNewKeyPair", "创建密钥对失败", "New Key Pair Error"},
    {"ErrPrivkeyToPub", "私钥转公钥失败", "Privkey To Pub Error"},
    {"ErrNotSync", "同步未完成", "Not Sync"},
    {"ErrInvalidPassWord", "密码格式错误", "Invalid Password"},
};

QString RepairTimeConfigPath()
{
    // Lives in the default data directory's wallet folder, so it follows GetDefaultDataDir, not
    // the stored data-directory setting.
    return GetDefaultDataDir() + QStringLiteral("/wallet/QtConfig.ini");
}

QString RegDataDirStoreName()
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    // The one settings location read by GetRegDataDir and written by SetRegDataDir, rebuilt from
    // the config's names on each call.
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + config->m_strKorvaneName + QLatin1Char('\\') +
           config->m_strAppNameEn;
}

QString ToBackslashPath(QString path)
{
    // Slashes are replaced first, then each doubled backslash collapses once, so a//b ends as a\b.
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return path;
}

std::function<QDateTime()>& OutputMessageClock()
{
    // Empty until a test sets one; outputMessage then falls back to the current time.
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

void InitMainUI(const QApplication& app)
{
    Q_UNUSED(app);

    QFont font;
    font.setPointSize(GetBaseFontSize());
    QApplication::setFont(font);

    QApplication::setPalette(ThemePalette(QPalette(), CStyleConfig::GetInstance()->GetStyleType()));

    // Guarded, so a second call keeps the first manager.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;

    // The error texts follow the locale at this moment; a later language change does not refresh
    // them.
    InitErrorCode();
}

QPalette ThemePalette(QPalette palette, int styleType)
{
    // Style type 1 draws text in dark grey and any other type in white. Button text is white in
    // every style, and QPalette::All sets each colour group alike.
    const QColor text = styleType == 1 ? QColor(0x37, 0x38, 0x3C) : QColor(Qt::white);
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(text));
    palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Qt::white));
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(text));
    return palette;
}

QVector<ErrorCodeEntry> ErrorCodeTexts(bool chinese)
{
    QVector<ErrorCodeEntry> entries;
    entries.reserve(int(std::size(ErrorCodeRows)));
    for (const ErrorCodeRow& row : ErrorCodeRows)
        entries.append({QString::fromLatin1(row.key), QString::fromUtf8(chinese ? row.chinese : row.english)});
    return entries;
}

void InitErrorCode()
{
    // insert replaces an existing key, so a second call leaves the same map.
    for (const ErrorCodeEntry& entry : ErrorCodeTexts(IsChineseLocale()))
        g_mapErrorCode.insert(entry.key, entry.text);
}

QString ErrorCodeText(const QString& key)
{
    // An unknown key gives an empty string.
    return g_mapErrorCode.value(key);
}

QString GetDefaultDataDir()
{
    // An unset or empty HOME falls back to /, giving //.<appNameEn>. With HOME=/home/u and
    // appNameEn X, the result is /home/u/.X.
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QStringLiteral("/");
    return home + QStringLiteral("/.") + CStyleConfig::GetInstance()->m_strAppNameEn;
}

bool GetRepairTimeConfig()
{
    const QString path = RepairTimeConfigPath();
    // Checked first so that reading never creates the file; a missing file or key reads as false.
    if (!QFile::exists(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(QStringLiteral("Config/RepairTime")).toBool();
}

void SetRepairTimeConfig(bool repair)
{
    // QSettings writes the value when it is destroyed at the end of this function, creating the
    // file if needed.
    QSettings settings(RepairTimeConfigPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Config/RepairTime"), repair);
}

namespace {

// The node the wallet started: its pid and its start time, which tells it from a later process
// that got the same pid.
struct StartedNode
{
    // 0 means no started node is recorded.
    qint64 pid = 0;
    quint64 startTime = 0;
};

QMutex g_startedNodeMutex;
StartedNode g_startedNode;

// Copied under the lock, so callers read the pair without holding it.
StartedNode CurrentStartedNode()
{
    QMutexLocker lock(&g_startedNodeMutex);
    return g_startedNode;
}

bool StartedNodeRuns(const StartedNode& node)
{
    const std::optional<ProcessStat> stat = ReadProcessStat(node.pid);
    // The zombie ('Z') and dead ('X') states do not count; a different start time means the pid
    // now belongs to another process.
    return stat && stat->state != 'Z' && stat->state != 'X' && stat->startTime == node.startTime;
}

} // namespace

// A pid of 0 or less clears the record, which sends GetProcessidFromName back to
// FindWalletNodeProcess.
void SetStartedNodeProcess(qint64 pid)
{
    StartedNode node;
    if (pid > 0) {
        node.pid = pid;
        // Read at once: a node that is gone already leaves no start time, and so never runs.
        if (const std::optional<ProcessStat> stat = ReadProcessStat(pid))
            node.startTime = stat->startTime;
    }
    QMutexLocker lock(&g_startedNodeMutex);
    g_startedNode = node;
}

bool GetProcessidFromName()
{
    const StartedNode node = CurrentStartedNode();
    // A recorded node is checked by pid and start time only; without one, the process is searched
    // for.
    if (node.pid > 0)
        return StartedNodeRuns(node);
    return FindWalletNodeProcess();
}

qint64 StartedNodeRunning()
{
    const StartedNode node = CurrentStartedNode();
    // Returns 0 both when no node is recorded and when the recorded one has ended.
    return node.pid > 0 && StartedNodeRuns(node) ? node.pid : 0;
}

double Getbalance(const QVariant& amount)
{
    const qint64 units = amount.toLongLong();
    // Integer division drops the last four digits before the float division: 123456789 units give
    // 12345, then 1.2345.
    return double(units / 10000) / 10000.0;
}

double GetbalanceD(double amount)
{
    // A node's number past the 64-bit range, or not a number, cannot be converted: hold it at
    // the range's ends (and 0).
    constexpr double limit = 9.2e18;
    if (std::isnan(amount))
        amount = 0;
    // The cast truncates the fraction. A value like 1e20 is held at 9.2e18 first, since converting
    // an out-of-range double to qint64 is undefined.
    const qint64 units = qint64(std::clamp(amount, -limit, limit));
    return double(units / 10000) / 10000.0;
}

qint64 GetOldDirFileSize(const QString& path)
{
    qint64 sum = 0;
    const QDir dir(path);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        sum += info.size();
    // Subdirectories add their own recursive totals; links are skipped.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isSymLink())
            continue; // a link to a directory is not part of the tree (and may loop back)
        sum += GetOldDirFileSize(path + QDir::separator() + info.fileName());
    }
    return sum + 104857600;
}

bool DelDir(const QString& path)
{
    // An empty path is refused rather than taken as the current directory.
    if (path.isEmpty())
        return false;
    const QFileInfo top(QDir::cleanPath(path));
    if (top.isSymLink())
        return QFile::remove(path); // the link goes, its target stays
    if (!top.exists())
        return true;
    // A folder named wallet is never deleted, at the top or nested. A nested one stays, so its
    // parent's rmdir then fails and false comes back.
    if (top.fileName() == QLatin1String("wallet"))
        return true;

    const QDir dir(path);
    // The nested deletes' results are ignored; only the final rmdir decides the return value, and
    // it fails while anything is left.
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        // Links to directories are removed as links, never followed.
        if (info.isDir() && !info.isSymLink())
            DelDir(info.absoluteFilePath());
        else
            QFile::remove(info.absoluteFilePath());
    }
    return QDir().rmdir(path);
}

namespace {

void LogCopyFailure(const QString& source, const QString& target)
{
    qCritical().noquote() << QStringLiteral("拷贝文件失败 ") + source + QLatin1Char(' ') + target;
}

// rootTarget: the canonical path of the directory the whole copy goes to, never copied into
// itself when it lies inside the source.
bool CopyTree(const QString& fromDir, const QString& toDir, bool coverFileIfExist, QString rootTarget)
{
    const QDir sourceDir(fromDir);
    QDir targetDir(toDir);
    // The target is created with its parents; if that fails, this level returns false.
    if (!targetDir.exists() && !targetDir.mkpath(targetDir.absolutePath()))
        return false;
    if (rootTarget.isEmpty())
        rootTarget = QFileInfo(targetDir.absolutePath()).canonicalFilePath();

    bool ok = true;
    const auto entries =
        sourceDir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        const QString target = targetDir.filePath(info.fileName());
        if (info.isDir() && info.isSymLink()) {
            // Recreate the link rather than walk into it: a link can point back up the tree.
            if (coverFileIfExist && QFileInfo(target).isSymLink())
                QFile::remove(target);
            if (!QFile::link(info.symLinkTarget(), target)) {
                LogCopyFailure(info.filePath(), target);
                ok = false;
            }
            continue;
        }
        if (info.isDir()) {
            if (info.canonicalFilePath() == rootTarget)
                continue;
            // A failed subtree marks the result, but the remaining entries are still copied.
            if (!CopyTree(info.filePath(), target, coverFileIfExist, rootTarget))
                ok = false;
            continue;
        }
        // Without overwrite, an existing target file makes QFile::copy fail, which is logged and
        // reported as false.
        if (coverFileIfExist && targetDir.exists(info.fileName()))
            targetDir.remove(info.fileName());
        if (!QFile::copy(info.filePath(), target)) {
            LogCopyFailure(info.filePath(), target);
            ok = false;
        }
    }
    return ok;
}

} // namespace

bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist)
{
    // The empty root marks the top call, which works out the root target itself.
    return CopyTree(fromDir, toDir, coverFileIfExist, QString());
}

quint64 GetfreeBytesAvailable(const QString& path)
{
    Q_UNUSED(path);
    return 0;
}

void SetRegDataDir(QString path)
{
    QSettings settings(RegDataDirStoreName(), QSettings::NativeFormat);
    // Stored with backslashes. GetRegDataDir converts again on reading, so a value written with
    // slashes elsewhere still comes back backslashed.
    settings.setValue(QStringLiteral("strDataDir"), ToBackslashPath(path));
}

QString GetRegDataDir()
{
    const QSettings settings(RegDataDirStoreName(), QSettings::NativeFormat);
    return ToBackslashPath(settings.value(QStringLiteral("strDataDir")).toString());
}

int GetBaseFontSize()
{
    return 10;
}

void WipeString(QString& text)
{
    // A shared buffer, or one never allocated, is only released by clear(), and other copies keep
    // their characters.
    if (text.isDetached() && text.capacity() > 0) {
        // Within the capacity none of these reallocates, so the one buffer is overwritten; it is
        // kept, empty, rather than freed, which lets a test see it.
        text.resize(text.capacity());
        text.fill(QLatin1Char(' '));
        text.resize(0);
        return;
    }
    text.clear();
}

QString TakeFieldText(QLineEdit* edit)
{
    QString text = edit->text();
    // Unlike clear(), which is undoable and keeps the removed characters in the undo history,
    // setText drops the history and the field's reference to the buffer.
    edit->setText(QString());
    return text;
}

QString TakeFieldText(QTextEdit* edit)
{
    QString text = edit->toPlainText();
    edit->clear(); // also empties the undo and redo stacks
    return text;
}

void WipeField(QLineEdit* edit)
{
    // When the local copy is the buffer's only holder, WipeString overwrites it; otherwise the
    // copy is only cleared.
    QString text = TakeFieldText(edit);
    WipeString(text);
}

void WipeField(QTextEdit* edit)
{
    QString text = TakeFieldText(edit);
    WipeString(text);
}

void SetOutputMessageClock(std::function<QDateTime()> clock)
{
    // An empty function makes outputMessage use the current time again.
    OutputMessageClock() = std::move(clock);
}

void outputMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Serialises writers, since Qt may call the handler from any thread; the lock is held through
    // the file write.
    static QMutex mutex;
    QMutexLocker locker(&mutex);

    QString typeText;
    switch (type) {
    case QtDebugMsg:
        typeText = QStringLiteral("Debug:");
        break;
    case QtInfoMsg:
        typeText = QStringLiteral("Info:");
        break;
    case QtWarningMsg:
        // Warnings are dropped: nothing is written for them.
        return;
    case QtCriticalMsg:
        typeText = QStringLiteral("Critical:");
        break;
    case QtFatalMsg:
        typeText = QStringLiteral("Fatal:");
        break;
    }

    const auto& clock = OutputMessageClock();
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd"));
    const QString contextText =
        QStringLiteral("File:(%1) Line:(%2)").arg(QString::fromUtf8(context.file), QString::number(context.line));
    const QString line = typeText + QLatin1Char(' ') + contextText + QLatin1Char(' ') + message + QLatin1Char(' ') +
                         QLatin1Char('(') + stamp + QLatin1Char(')');

    // The stamp's first ten characters are the date and characters 11 and 12 the hour. They make
    // the name logs/korvane-qt_, then the date, an underscore, the two-digit hour and .txt, so all
    // messages of one hour append to one file.
    const QString fileName = GetDefaultDataDir() + QStringLiteral("/logs/korvane-qt_") + stamp.left(10) +
                             QLatin1Char('_') + stamp.mid(11, 2) + QStringLiteral(".txt");
    QFile file(fileName);
    // QFile does not create the logs folder, so when the folder is missing or the file cannot be
    // opened, the message is dropped.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    // Written as UTF-8 whatever the locale, each line ending in CR LF.
    stream.setCodec("UTF-8");
    stream << line << "\r\n";
    stream.flush();
    file.close();
}
