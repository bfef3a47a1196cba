#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDataDir)

// The data-directory choices of the migration and first-run dialogs, and the migration itself,
// callable without a window or a node.

// Whole GiB (2^30 bytes) in a byte count, rounded down.
int WholeGiB(quint64 bytes);

// The migration's new data directory under the chosen parent: parent + "/" + appNameEn.
QString MigrationTargetDir(const QString& parent, const QString& appNameEn);

// What a directory picked for the migration allows.
enum class MigrationChoice
{
    TooLittleSpace, // free < needed: Change is disabled
    SameAsCurrent,  // the data already lies there: Change is disabled
    Usable
};
MigrationChoice ClassifyMigrationTarget(quint64 freeBytes, qint64 neededBytes, const QString& newDir,
                                        const QString& currentDir);

// The migration's time estimate in minutes from a GetPeerInfo result: the own peer's height
// (the last peer marked "self") / 100000 + 2. None without such a peer.
std::optional<int> MigrationMinutes(const QVariant& peerInfoResult);

// The first-run dialog's data directory: field + "/" + appNameEn + "Data".
QString IntroDataDir(const QString& field, const QString& appNameEn);
// The first-run dialog asks for 30 GiB.
constexpr quint64 kIntroNeededBytes = 32212254720ULL;
constexpr int kIntroNeededGiB = 30;
inline bool IntroTooLittleSpace(quint64 freeBytes)
{
    return freeBytes < kIntroNeededBytes;
}

// Free bytes on the volume of path, as both dialogs ask for them: GetfreeBytesAvailable unless
// a test has put a query of its own in place.
quint64 DataDirFreeBytes(const QString& path);
using FreeSpaceQuery = std::function<quint64(const QString&)>;
// Tests only; an empty query restores GetfreeBytesAvailable. Returns the previous one.
FreeSpaceQuery SetFreeSpaceQuery(FreeSpaceQuery query);

// Both paths name the same directory once links and "." / ".." are resolved (a path that does
// not exist yet is resolved through its nearest existing parent).
bool SameDirectory(const QString& a, const QString& b);

// True when every non-hidden file under from has a file of the same relative path and size
// under to (and every directory link a link). A missing from holds nothing to check.
bool TreeCopied(const QString& from, const QString& to);

// What a migration copied; the old data is given up only when nothing failed.
struct MigrationResult
{
    bool refused = false;     // the new place is the old one, or lies inside what would be deleted
    bool nodeRunning = false; // the node could not be stopped, so nothing was copied
    QStringList failed;       // the old paths whose copy failed or could not be verified
    bool ok() const { return !refused && !nodeRunning && failed.isEmpty(); }
};

// Copies the wallet folder, the friends' book and the node's "datadir" folder from oldDir to
// newDir and verifies each copy. Only when all three hold: deletes the old "datadir" and "logs"
// folders and stores newDir as the data-directory setting. Otherwise the old data is untouched
// and nothing is stored. The node must not be running.
MigrationResult MigrateDataDir(const QString& oldDir, const QString& newDir);
