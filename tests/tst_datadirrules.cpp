/*
 * Checks the data-directory helpers and the migration that moves the wallet's data to a new
 * folder, working on real files in temporary trees. Each test gets a fresh temporary root holding
 * an old and a new place, and that root becomes the working directory, because the stored
 * data-directory setting is kept there. cleanup restores the working directory and gives the
 * node-data folder back its write permission so the root can be deleted. makeOldData fills the old
 * place and snapshots it with Tree, so later comparisons show exactly what a migration copied,
 * left behind or removed.
 */
#include "testmain.h"

#include "datadir/datadirrules.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Creates missing parent folders first, so callers can name deep paths directly; true only when
// the file opened and every byte was written.
bool WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare the same.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parses a JSON text into the QVariant form that MigrationMinutes takes.
QVariant Json(const char* text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

// Relative path to contents of every file under dir.
QMap<QString, QByteArray> Tree(const QString& dir)
{
    // Walks breadth-first: pending holds folders still to list, and only files become keys, so
    // empty folders leave no trace. Keys are relative to dir, which lets trees under different
    // roots compare equal.
    QMap<QString, QByteArray> files;
    const QDir root(dir);
    QStringList pending{dir};
    while (!pending.isEmpty()) {
        const QDir current(pending.takeFirst());
        for (const QFileInfo& info : current.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (info.isDir())
                pending << info.filePath();
            else
                files.insert(root.relativeFilePath(info.filePath()), ReadFile(info.filePath()));
        }
    }
    return files;
}

} // namespace

// The data-directory rules and the migration's copy, verify and give-up steps on real trees.
class TestDataDirRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void minutes_data();
    void minutes();
    void migrationChoice_data();
    void migrationChoice();
    void paths();

    void fullMigration();
    void failedCopyKeepsOldData_data();
    void failedCopyKeepsOldData();
    void refusedTargets_data();
    void refusedTargets();
    void friendsBook_data();
    void friendsBook();
    void verification();

private:
    void makeOldData();

    // Program directory handed to the style configuration once; it outlives every test.
    QTemporaryDir m_programDir;
    // Recreated in init so every test starts with empty old and new places and no stored setting;
    // resetting it in cleanup deletes everything, including that setting.
    std::unique_ptr<QTemporaryDir> m_root;
    // Old data place under the root's home folder; the migration source.
    QString m_old;
    // Target place under the root's disk folder; init creates only its parent.
    QString m_new;
    // Working directory to restore in cleanup.
    QString m_previousCwd;
    // Snapshot of the old tree taken right after makeOldData, relative path to contents.
    QMap<QString, QByteArray> m_oldTree;
};

void TestDataDirRules::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    // The style configuration is given the temporary program directory before any test runs.
    CStyleConfig::ResetForTest(m_programDir.path());
}

void TestDataDirRules::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_old = m_root->path() + QStringLiteral("/home/.korvane-qt");
    m_new = m_root->path() + QStringLiteral("/disk/.korvane-qt");
    // Only the parent of the new place exists, so a migration has to create the target folder
    // itself unless a test prepares it.
    QVERIFY(QDir().mkpath(m_root->path() + QStringLiteral("/disk")));
    // The data-directory setting store lies in the working directory.
    m_previousCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_root->path()));
}

void TestDataDirRules::cleanup()
{
    QDir::setCurrent(m_previousCwd);
    // Undo what a test made read-only, so the tree can go.
    QFile::setPermissions(m_new + QStringLiteral("/datadir"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Deleting the temporary root removes both places and the settings store written into it.
    m_root.reset();
}

void TestDataDirRules::makeOldData()
{
    // A wallet file, its settings, the friends' book, node data in two subfolders and two logs;
    // the sizes differ, so a short or swapped copy shows in the comparisons.
    QVERIFY(WriteFile(m_old + QStringLiteral("/wallet/wallet.db"), QByteArray(5000, 'w')));
    QVERIFY(WriteFile(m_old + QStringLiteral("/wallet/QtConfig.ini"), "[Config]\nRepairTime=true\n"));
    QVERIFY(WriteFile(m_old + QStringLiteral("/FriendsAddrList.xml"), "<friends/>"));
    QVERIFY(WriteFile(m_old + QStringLiteral("/datadir/blocks/000001.ldb"), QByteArray(70000, 'b')));
    QVERIFY(WriteFile(m_old + QStringLiteral("/datadir/blocks/000002.ldb"), QByteArray(30000, 'c')));
    QVERIFY(WriteFile(m_old + QStringLiteral("/datadir/state/MANIFEST"), "m"));
    QVERIFY(WriteFile(m_old + QStringLiteral("/logs/korvane_error.log"), "e"));
    QVERIFY(WriteFile(m_old + QStringLiteral("/logs/korvane-qt_2024-03-05_09.txt"), "l"));
    // Taken before any migration; tests compare against it to prove the old data is untouched or
    // to build the expected new tree.
    m_oldTree = Tree(m_old);
}

void TestDataDirRules::minutes_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("minutes"); // -1: none

    // The rows expect 2 minutes below height 100000, 3 at 100000 and 4 at 250000, always taken
    // from a peer marked self, never from the highest peer.
    QTest::newRow("own peer at 250000") << R"({"peers":[{"self":false,"header":{"height":900000}},
                                                {"self":true,"header":{"height":250000}}]})"
                                        << 4;
    QTest::newRow("below one step") << R"({"peers":[{"self":true,"header":{"height":99999}}]})" << 2;
    // With two self entries the later one, at 100000, decides: 3 minutes, not a figure from
    // 900000.
    QTest::newRow("the last self counts") << R"({"peers":[{"self":true,"header":{"height":900000}},
                                                  {"self":true,"header":{"height":100000}}]})"
                                          << 3;
    // Without a self peer, with an empty list or with no result, no value comes back, which the
    // table writes as -1.
    QTest::newRow("no self") << R"({"peers":[{"self":false,"header":{"height":250000}}]})" << -1;
    QTest::newRow("no peers") << R"({"peers":[]})" << -1;
    QTest::newRow("not a result") << R"(null)" << -1;
}

void TestDataDirRules::minutes()
{
    QFETCH(QString, reply);
    QFETCH(int, minutes);
    const std::optional<int> got = MigrationMinutes(Json(reply.toUtf8().constData()));
    // value_or(-1) maps an empty optional to the table's -1, so one comparison covers both
    // outcomes.
    QCOMPARE(got.value_or(-1), minutes);
}

void TestDataDirRules::migrationChoice_data()
{
    QTest::addColumn<quint64>("free");
    QTest::addColumn<qint64>("need");
    QTest::addColumn<QString>("newDir");
    QTest::addColumn<int>("choice");

    // One GiB, 1073741824 bytes; the rows test both sides of the boundary, gib - 1 free being too
    // little and exactly gib usable.
    const qint64 gib = qint64(1) << 30;
    QTest::newRow("no free space reported")
        << quint64(0) << 104857600LL << "/disk/.korvane-qt" << int(MigrationChoice::TooLittleSpace);
    QTest::newRow("one byte short") << quint64(gib - 1) << gib << "/disk/.korvane-qt"
                                    << int(MigrationChoice::TooLittleSpace);
    QTest::newRow("just enough") << quint64(gib) << gib << "/disk/.korvane-qt" << int(MigrationChoice::Usable);
    // A target naming the current place is SameAsCurrent even with space to spare; the longer
    // spelling goes through ./x/.. back to the same folder and must be recognised too.
    QTest::newRow("the current place") << quint64(2 * gib) << gib << "/home/u/.korvane-qt"
                                       << int(MigrationChoice::SameAsCurrent);
    QTest::newRow("the current place, spelt longer")
        << quint64(2 * gib) << gib << "/home/u/./x/../.korvane-qt" << int(MigrationChoice::SameAsCurrent);
    // Zero free bytes with the same place still gives TooLittleSpace: space is judged before
    // sameness.
    QTest::newRow("space is checked first")
        << quint64(0) << gib << "/home/u/.korvane-qt" << int(MigrationChoice::TooLittleSpace);
}

void TestDataDirRules::migrationChoice()
{
    QFETCH(quint64, free);
    QFETCH(qint64, need);
    QFETCH(QString, newDir);
    QFETCH(int, choice);
    // The current place is /home/u/.korvane-qt in every row; the enum is compared as int because
    // the table stores ints.
    QCOMPARE(int(ClassifyMigrationTarget(free, need, newDir, QStringLiteral("/home/u/.korvane-qt"))), choice);
}

void TestDataDirRules::paths()
{
    // The target is the chosen folder with the application name appended as a subfolder.
    QCOMPARE(MigrationTargetDir(QStringLiteral("/mnt/big"), QStringLiteral("korvane-qt")),
             QStringLiteral("/mnt/big/korvane-qt"));
    // The default choice leaves the field empty.
    QCOMPARE(IntroDataDir(QString(), QStringLiteral("korvane-qt")), QStringLiteral("/korvane-qtData"));
    // A chosen folder gets the name plus Data: /mnt/big and kiv give /mnt/big/kivData.
    QCOMPARE(IntroDataDir(QStringLiteral("/mnt/big"), QStringLiteral("kiv")), QStringLiteral("/mnt/big/kivData"));
    // WholeGiB rounds down: one byte short of a GiB is 0, and kIntroNeededBytes comes out as 30
    // whole GiB.
    QCOMPARE(WholeGiB(0), 0);
    QCOMPARE(WholeGiB((quint64(1) << 30) - 1), 0);
    QCOMPARE(WholeGiB(kIntroNeededBytes), 30);
    // IntroTooLittleSpace holds strictly below kIntroNeededBytes, zero included, and not at
    // exactly that amount.
    QVERIFY(IntroTooLittleSpace(0));
    QVERIFY(IntroTooLittleSpace(kIntroNeededBytes - 1));
    QVERIFY(!IntroTooLittleSpace(kIntroNeededBytes));
}

void TestDataDirRules::fullMigration()
{
    makeOldData();
    const MigrationResult result = MigrateDataDir(m_old, m_new);
    QVERIFY(result.ok());
    QVERIFY(result.failed.isEmpty());

    // Everything of the wallet, the friends' book and the node's data in the new place.
    QMap<QString, QByteArray> expected = m_oldTree;
    // The new tree must equal the old one without the two log files: the logs are not carried
    // over.
    expected.remove(QStringLiteral("logs/korvane_error.log"));
    expected.remove(QStringLiteral("logs/korvane-qt_2024-03-05_09.txt"));
    QCOMPARE(Tree(m_new), expected);
    // The old node data and logs are gone; the wallet folder stays.
    QVERIFY(!QFileInfo::exists(m_old + QStringLiteral("/datadir")));
    QVERIFY(!QFileInfo::exists(m_old + QStringLiteral("/logs")));
    QCOMPARE(ReadFile(m_old + QStringLiteral("/wallet/wallet.db")), QByteArray(5000, 'w'));
    // The stored setting holds the new place with backslashes in place of slashes.
    QCOMPARE(GetRegDataDir(), QString(m_new).replace(QLatin1Char('/'), QLatin1Char('\\')));
}

void TestDataDirRules::failedCopyKeepsOldData_data()
{
    QTest::addColumn<QString>("blocked"); // made impossible to write in the new place
    QTest::addColumn<QString>("failed");  // the old path reported

    // The datadir row blocks a folder deep inside the node data, the wallet row the wallet folder
    // itself.
    QTest::newRow("node data part-way") << "datadir"
                                        << "/datadir";
    QTest::newRow("wallet folder") << "wallet"
                                   << "/wallet";
}

void TestDataDirRules::failedCopyKeepsOldData()
{
    QFETCH(QString, blocked);
    QFETCH(QString, failed);
    makeOldData();

    // A read-only target. Root writes through permissions, so a plain file also stands where
    // the copy needs a folder: the copy fails part-way either way.
    const QString target = m_new + QLatin1Char('/') + blocked;
    QVERIFY(QDir().mkpath(target));
    // For datadir a plain file named state stands where the copy needs the state folder; for
    // wallet a folder named wallet.db, holding x, stands where the wallet file must go.
    QVERIFY(WriteFile(
        target + (blocked == QLatin1String("datadir") ? QStringLiteral("/state") : QStringLiteral("/wallet.db/x")),
        "in the way"));
    // The wallet.db folder is made read-only as well, so nothing can be written inside it.
    if (blocked == QLatin1String("wallet"))
        QVERIFY(QFile::setPermissions(target + QStringLiteral("/wallet.db"), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));

    const MigrationResult result = MigrateDataDir(m_old, m_new);
    // Write permission comes back at once so Tree and cleanup can read and remove the target; in
    // the datadir row there is no wallet.db under the target and that call changes nothing.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(target + QStringLiteral("/wallet.db"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!result.ok());
    QVERIFY(!result.refused);
    // Exactly one failure is reported, named by its path in the old place.
    QCOMPARE(result.failed, QStringList{m_old + failed});
    // The old data is complete and the new place is not stored.
    QCOMPARE(Tree(m_old), m_oldTree);
    QCOMPARE(GetRegDataDir(), QString());
}

void TestDataDirRules::refusedTargets_data()
{
    QTest::addColumn<QString>("newDir"); // relative to the old data directory, or absolute

    // Each row names a target that is the old place itself or lies inside a folder the migration
    // removes from it; every one must be refused before anything is touched.
    QTest::newRow("the old place") << ".";
    QTest::newRow("the old place, spelt longer") << "wallet/..";
    QTest::newRow("inside the node data") << "datadir/.korvane-qt";
    QTest::newRow("inside the logs") << "logs/x/.korvane-qt";
}

void TestDataDirRules::refusedTargets()
{
    QFETCH(QString, newDir);
    makeOldData();
    // The target is built under m_old, so "." and "wallet/.." both come back to m_old.
    const MigrationResult result = MigrateDataDir(m_old, m_old + QLatin1Char('/') + newDir);
    QVERIFY(result.refused);
    QVERIFY(!result.ok());
    // A refusal leaves the old tree as snapshotted and stores no new place.
    QCOMPARE(Tree(m_old), m_oldTree);
    QCOMPARE(GetRegDataDir(), QString());
}

void TestDataDirRules::friendsBook_data()
{
    QTest::addColumn<bool>("oldBook");
    QTest::addColumn<QByteArray>("newBook"); // already in the new place; empty: none
    QTest::addColumn<bool>("ok");

    // An identical book left by an earlier try counts as copied, while a different book already in
    // the new place is kept and fails the migration.
    QTest::newRow("copied") << true << QByteArray() << true;
    QTest::newRow("no book to copy") << false << QByteArray() << true;
    QTest::newRow("the same book, left by an earlier try") << true << QByteArray("<friends/>") << true;
    QTest::newRow("another book is kept") << true << QByteArray("<other/>") << false;
}

void TestDataDirRules::friendsBook()
{
    QFETCH(bool, oldBook);
    QFETCH(QByteArray, newBook);
    QFETCH(bool, ok);
    makeOldData();
    // Removing the old book tests a migration with no book to copy.
    if (!oldBook)
        QVERIFY(QFile::remove(m_old + QStringLiteral("/FriendsAddrList.xml")));
    if (!newBook.isEmpty())
        QVERIFY(WriteFile(m_new + QStringLiteral("/FriendsAddrList.xml"), newBook));

    const MigrationResult result = MigrateDataDir(m_old, m_new);
    QCOMPARE(result.ok(), ok);
    if (ok) {
        // The book exists in the new place exactly when there was one in the old place, and the
        // old node data is gone, so the migration ran to its end.
        QCOMPARE(QFileInfo::exists(m_new + QStringLiteral("/FriendsAddrList.xml")), oldBook);
        QVERIFY(!QFileInfo::exists(m_old + QStringLiteral("/datadir")));
    } else {
        // On a conflicting book the failure names the old book, the foreign book keeps its
        // contents, and the old node data is still there.
        QCOMPARE(result.failed, QStringList{m_old + QStringLiteral("/FriendsAddrList.xml")});
        QCOMPARE(ReadFile(m_new + QStringLiteral("/FriendsAddrList.xml")), newBook);
        QVERIFY(QFileInfo::exists(m_old + QStringLiteral("/datadir/blocks/000001.ldb")));
    }
}

void TestDataDirRules::verification()
{
    // These folders lie apart from the two data places.
    const QString from = m_root->path() + QStringLiteral("/from");
    const QString to = m_root->path() + QStringLiteral("/to");
    QVERIFY(WriteFile(from + QStringLiteral("/a"), "12345"));
    QVERIFY(WriteFile(from + QStringLiteral("/sub/b"), "xy"));
    // A source that does not exist counts as copied.
    QVERIFY(TreeCopied(m_root->path() + QStringLiteral("/missing"), to));
    QVERIFY(!TreeCopied(from, to));
    // After copyDirectoryFiles fills the target the check passes.
    QVERIFY(copyDirectoryFiles(from, to, false));
    QVERIFY(TreeCopied(from, to));
    // Extra files in the target do not matter; the check only looks at what the source holds.
    QVERIFY(WriteFile(to + QStringLiteral("/extra"), "not in the source"));
    QVERIFY(TreeCopied(from, to));
    // A file with other contents, here one byte shorter, fails the check, as does a source file
    // missing from the target.
    QVERIFY(WriteFile(to + QStringLiteral("/sub/b"), "x"));
    QVERIFY(!TreeCopied(from, to));
    QVERIFY(WriteFile(to + QStringLiteral("/sub/b"), "xy"));
    QVERIFY(QFile::remove(to + QStringLiteral("/a")));
    QVERIFY(!TreeCopied(from, to));
}

WALLET_TEST_MAIN(TestDataDirRules)
#include "tst_datadirrules.moc"
