/*
 * Decides where the data directory may go and moves it there. Paths are compared only after
 * ResolvedPath makes them canonical, even when their tail does not exist yet, so links and ".."
 * cannot make a new place look different from the old one. MigrateDataDir copies the wallet
 * folder, the friends' book and the node's datadir folder, and checks each copy. Only when all
 * three pass does it delete the old datadir and logs folders and store the new directory. The
 * free-space query is a function-local static that tests may replace, and DataDirFreeBytes asks it
 * first.
 */
#include "datadirrules.h"

#include "functionui/basefuntion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Enabled from QtInfoMsg up by default, so this category's debug messages are dropped unless
// logging rules turn them on.
Q_LOGGING_CATEGORY(lcDataDir, "korvane.datadir", QtInfoMsg)

namespace {

FreeSpaceQuery& freeSpaceQuery()
{
    static FreeSpaceQuery query;
    return query;
}

// The canonical form of a path that may not exist yet: its nearest existing ancestor resolved,
// the rest appended.
QString ResolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    // Climbs until it finds an existing ancestor; at the root path() returns the path itself,
    // which ends the loop. For /data/new/X with only /data existing, existing ends as /data and
    // rest holds new, X.
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        if (parent == existing)
            break;
        rest.prepend(info.fileName());
        existing = parent;
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    // canonicalFilePath is empty when the path cannot be resolved, so the cleaned absolute path is
    // used instead.
    if (resolved.isEmpty())
        resolved = existing;
    for (const QString& part : rest)
        resolved += QLatin1Char('/') + part;
    return QDir::cleanPath(resolved);
}

bool IsInside(const QString& path, const QString& dir)
{
    const QString p = ResolvedPath(path);
    const QString d = ResolvedPath(dir);
    // The trailing slash keeps a sibling with a longer name, such as /a/bc beside /a/b, from
    // counting as inside.
    return p == d || p.startsWith(d + QLatin1Char('/'));
}

bool SameContents(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    // Sizes are compared first, so files of different length are never read; files of equal size
    // are read whole into memory.
    return fa.size() == fb.size() && fa.readAll() == fb.readAll();
}

// The friends' book goes without overwrite: a different book already in the new place is the
// user's and stays. An identical one (left by an earlier attempt) counts as copied; no book at
// all has nothing to copy.
bool CopyFriendsBook(const QString& from, const QString& to)
{
    if (!QFileInfo::exists(from))
        return true;
    // QFile::copy does not overwrite, so success means the target was new; its contents are still
    // compared.
    if (QFile::copy(from, to))
        return SameContents(from, to);
    // The copy failed, most often because the target exists, and that target counts only when it
    // holds the same bytes.
    if (QFileInfo::exists(to) && SameContents(from, to))
        return true;
    qCCritical(lcDataDir).noquote() << QStringLiteral("拷贝文件失败 ") + from + QLatin1Char(' ') + to;
    return false;
}

QString BoolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

int WholeGiB(quint64 bytes)
{
    // Integer division: 3221225471 bytes, one short of 3 GiB, gives 2.
    return int(bytes / (quint64(1) << 30));
}

QString MigrationTargetDir(const QString& parent, const QString& appNameEn)
{
    return parent + QLatin1Char('/') + appNameEn;
}

MigrationChoice ClassifyMigrationTarget(quint64 freeBytes, qint64 neededBytes, const QString& newDir,
                                        const QString& currentDir)
{
    // A needed size of zero or less skips the space test. The space test runs first, so a current
    // directory without room reports TooLittleSpace rather than SameAsCurrent.
    if (neededBytes > 0 && freeBytes < quint64(neededBytes))
        return MigrationChoice::TooLittleSpace;
    if (SameDirectory(newDir, currentDir))
        return MigrationChoice::SameAsCurrent;
    return MigrationChoice::Usable;
}

std::optional<int> MigrationMinutes(const QVariant& peerInfoResult)
{
    // A result without a peers list gives an empty list, and so no estimate.
    const QVariantList peers = peerInfoResult.toMap().value(QStringLiteral("peers")).toList();
    // Walked from the end, so when several peers are marked self, the last one decides.
    for (auto it = peers.crbegin(); it != peers.crend(); ++it) {
        const QVariantMap peer = it->toMap();
        if (!peer.value(QStringLiteral("self")).toBool())
            continue;
        const qint64 height = peer.value(QStringLiteral("header")).toMap().value(QStringLiteral("height")).toLongLong();
        // A missing header height reads as 0. Height 250000 gives 250000 / 100000 + 2 = 4 minutes;
        // height 0 gives 2.
        return int(height / 100000 + 2);
    }
    return std::nullopt;
}

QString IntroDataDir(const QString& field, const QString& appNameEn)
{
    return field + QLatin1Char('/') + appNameEn + QStringLiteral("Data");
}

quint64 DataDirFreeBytes(const QString& path)
{
    // An installed test query takes precedence over the real free-space call.
    if (const FreeSpaceQuery& query = freeSpaceQuery())
        return query(path);
    return GetfreeBytesAvailable(path);
}

FreeSpaceQuery SetFreeSpaceQuery(FreeSpaceQuery query)
{
    // The old query is moved out before the new one goes in, so the caller gets it back and can
    // restore it later.
    FreeSpaceQuery previous = std::move(freeSpaceQuery());
    freeSpaceQuery() = std::move(query);
    return previous;
}

bool SameDirectory(const QString& a, const QString& b)
{
    return ResolvedPath(a) == ResolvedPath(b);
}

bool TreeCopied(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists())
        return true;
    const QDir target(to);
    // Without QDir::Hidden, hidden entries are not listed and so not checked. Only names and sizes
    // are compared, never contents, and extra entries under to are ignored.
    const auto entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        const QFileInfo copy(target.filePath(info.fileName()));
        // A directory link is tested before isDir, since isDir follows the link; its copy only has
        // to be a link, not one with the same target.
        if (info.isSymLink() && info.isDir()) {
            if (!copy.isSymLink())
                return false;
        } else if (info.isDir()) {
            if (!copy.isDir() || !TreeCopied(info.filePath(), copy.filePath()))
                return false;
        } else if (!copy.isFile() || copy.size() != info.size()) {
            return false;
        }
    }
    return true;
}

MigrationResult MigrateDataDir(const QString& oldDir, const QString& newDir)
{
    // The logs folder is never copied; it is deleted once the rest has moved.
    const QString oldWallet = oldDir + QStringLiteral("/wallet");
    const QString oldFriends = oldDir + QStringLiteral("/FriendsAddrList.xml");
    const QString oldNodeData = oldDir + QStringLiteral("/datadir");
    const QString oldLogs = oldDir + QStringLiteral("/logs");

    MigrationResult result;
    // Copying onto the data itself would replace each file by nothing, and a place inside the
    // folders deleted afterwards would go with them.
    if (newDir.isEmpty() || SameDirectory(newDir, oldDir) || IsInside(newDir, oldNodeData) ||
        IsInside(newDir, oldLogs)) {
        qCCritical(lcDataDir).noquote() << QStringLiteral("新数据目录不可用 ") + newDir;
        result.refused = true;
        return result;
    }

    // Overwriting copies replace what an earlier, interrupted attempt left, and TreeCopied then
    // checks the copy against its source. All three copies run even when one fails, so failed
    // lists every failing part.
    const bool walletOk = copyDirectoryFiles(oldWallet, newDir + QStringLiteral("/wallet"), true) &&
                          TreeCopied(oldWallet, newDir + QStringLiteral("/wallet"));
    const bool friendsOk = CopyFriendsBook(oldFriends, newDir + QStringLiteral("/FriendsAddrList.xml"));
    const bool nodeDataOk = copyDirectoryFiles(oldNodeData, newDir + QStringLiteral("/datadir"), true) &&
                            TreeCopied(oldNodeData, newDir + QStringLiteral("/datadir"));
    if (!walletOk)
        result.failed << oldWallet;
    if (!friendsOk)
        result.failed << oldFriends;
    if (!nodeDataOk)
        result.failed << oldNodeData;

    // refused and nodeRunning are still false here, so this tests failed alone.
    if (!result.ok()) {
        qCCritical(lcDataDir).noquote() << QStringLiteral("拷贝文件失败 ") + BoolText(walletOk) + QLatin1Char(' ') +
                                               BoolText(friendsOk) + QLatin1Char(' ') + BoolText(nodeDataOk);
        return result;
    }

    // DelDir's results are ignored, so a folder left half deleted does not change the result. The
    // old wallet folder and friends' book stay where they are.
    DelDir(oldNodeData);
    DelDir(oldLogs);
    SetRegDataDir(newDir);
    return result;
}
