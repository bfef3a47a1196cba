/*
 * Checks the wallet UI's shared helper functions with Qt Test: data and config paths under HOME,
 * amount conversion, directory sizing, deleting and copying, wiping strings, taking text out of
 * fields, the theme palette, the stored data directory, the error-text tables and hourly log
 * files. Each slot builds its own files inside a QTemporaryDir. HOME, the working directory, the
 * message handler and the log clock are changed only around the calls under test and then put
 * back. The style configuration singleton is pointed at one temporary program directory in
 * initTestCase and reset after the theme test, so every slot starts from the same configuration.
 */
#include "testmain.h"

#include "envguard.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "themefixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cmath>
#include <limits>

namespace {

// Collects the text of every critical message while CaptureCritical is installed;
// copyFailureIsFalse clears it before each use.
QStringList g_critical;

// Keeps only QtCriticalMsg messages and drops the rest, so the count in copyFailureIsFalse
// reflects copy errors alone.
void CaptureCritical(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg)
        g_critical.append(message);
}

// Creates any missing parent directories first, so one call can place a file deep in a fresh tree.
// It returns true only when the file opened and every byte was written.
bool WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Returns an empty array when the file can't be opened, so a comparison against a missing file
// fails instead of aborting the test.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBaseFunction : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot and gives the style configuration a temporary program
    // directory that lasts for the whole run.
    void initTestCase();

    void dataDir_data();
    void dataDir();
    void repairTime();

    void amounts_data();
    void amounts();
    void amountsOutOfRange_data();
    void amountsOutOfRange();

    void dirSize();
    void deleteSparesWallet();
    void deleteNeverFollowsLinks();
    void copyTree();
    void copyFailureIsFalse();
    void copyLinkCycle();
    void copyIntoOwnSubdirectory();
    void themePalette_data();
    void themePalette();

    void wipeLeavesASharedBufferToItsHolder();
    void wipeOverwritesTheWholeBuffer_data();
    void wipeOverwritesTheWholeBuffer();
    void takenFieldKeepsNothing_data();
    void takenFieldKeepsNothing();

    void regDataDir();

    void errorTexts_data();
    void errorTexts();
    void errorTablesMatch();

    void logFilesPerHour();

private:
    // Lives as long as the test object, so the directory given to ResetForTest stays valid for
    // themePalette's reset at its end.
    QTemporaryDir m_programDir;
};

void TestBaseFunction::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    CStyleConfig::ResetForTest(m_programDir.path());
}

void TestBaseFunction::dataDir_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("dir");
    // An unset HOME and an empty HOME are expected to give the same path with a doubled leading
    // slash. The path is HOME joined to the fixed folder name, with no fallback.
    QTest::newRow("unset") << false << QByteArray() << "//.korvane-qt";
    QTest::newRow("empty") << true << QByteArray() << "//.korvane-qt";
    QTest::newRow("set") << true << QByteArray("/home/anna") << "/home/anna/.korvane-qt";
}

void TestBaseFunction::dataDir()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, home);
    QFETCH(QString, dir);
    EnvGuard guard("HOME");
    if (set)
        qputenv("HOME", home);
    else
        qunsetenv("HOME");
    QCOMPARE(GetDefaultDataDir(), dir);
}

// Reading the flag must not create the config file; only the first SetRepairTimeConfig call writes
// it, under the wallet folder of HOME.
void TestBaseFunction::repairTime()
{
    QTemporaryDir home;
    EnvGuard guard("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString file = home.path() + "/.korvane-qt/wallet/QtConfig.ini";

    QCOMPARE(GetRepairTimeConfig(), false);
    QVERIFY(!QFile::exists(file));
    SetRepairTimeConfig(true);
    QVERIFY(QFile::exists(file));
    QCOMPARE(GetRepairTimeConfig(), true);
    // The value is expected to be stored as the literal text true in the ini file.
    QVERIFY(ReadFile(file).contains("RepairTime=true"));
    SetRepairTimeConfig(false);
    QCOMPARE(GetRepairTimeConfig(), false);
}

// Units are divided by 10^8 and cut to four decimals toward zero. For example, 123456789 gives
// 1.23456789 and then 1.2345, and 99999 gives 0.00099999 and then 0.0009.
void TestBaseFunction::amounts_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<double>("coins");
    QTest::newRow("zero") << qint64(0) << 0.0;
    QTest::newRow("below a ten-thousandth") << qint64(9999) << 0.0;
    QTest::newRow("negative below a ten-thousandth") << qint64(-9999) << 0.0;
    QTest::newRow("cut, not rounded") << qint64(123456789) << 1.2345;
    QTest::newRow("negative cut toward zero") << qint64(-123456789) << -1.2345;
    QTest::newRow("99999") << qint64(99999) << 0.0009;
    QTest::newRow("thousand coins") << qint64(100000000000) << 1000.0;
}

void TestBaseFunction::amounts()
{
    QFETCH(qint64, units);
    QFETCH(double, coins);
    QCOMPARE(Getbalance(QVariant(units)), coins);
    QCOMPARE(GetbalanceD(double(units)), coins);
    // QCOMPARE treats -0.0 as equal to 0.0. This check makes a negative amount that truncates to
    // zero, like -9999, come back as +0.0.
    QVERIFY(!std::signbit(Getbalance(QVariant(units))) || coins < 0);
}

// Numbers a node may send that no 64-bit amount holds.
void TestBaseFunction::amountsOutOfRange_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("coins");
    // Out-of-range values are expected to clamp to plus or minus 92000000000 coins. Positive
    // infinity clamps to the upper bound, and NaN gives 0.
    QTest::newRow("huge") << 1e300 << 92000000000.0;
    QTest::newRow("huge negative") << -1e300 << -92000000000.0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 92000000000.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TestBaseFunction::amountsOutOfRange()
{
    QFETCH(double, amount);
    QFETCH(double, coins);
    // Only the double overload is tried, because a qint64 in a QVariant can't hold these values.
    QCOMPARE(GetbalanceD(amount), coins);
}

// The expected numbers show each directory adding 104857600 on its own, and each visible file
// adding its byte count.
void TestBaseFunction::dirSize()
{
    QTemporaryDir root;
    const QString empty = root.filePath("empty");
    QVERIFY(QDir().mkpath(empty));
    QCOMPARE(GetOldDirFileSize(empty), qint64(104857600));

    const QString nested = root.filePath("nested");
    QVERIFY(QDir().mkpath(nested + "/sub"));
    // The root plus one subdirectory gives 2 × 104857600 = 209715200, so every directory level is
    // counted.
    QCOMPARE(GetOldDirFileSize(nested), qint64(209715200));

    const QString files = root.filePath("files");
    QVERIFY(WriteFile(files + "/ten", "0123456789"));
    QVERIFY(WriteFile(files + "/.hidden", "not counted"));
    // 104857600 for the directory plus 10 bytes for "ten"; the hidden file adds nothing.
    QCOMPARE(GetOldDirFileSize(files), qint64(104857610));

    // A link back up the tree is not followed; a link to a file counts with its target's size.
    QVERIFY(QFile::link(files, files + "/loop"));
    QVERIFY(QFile::link(files + "/ten", files + "/tenlink"));
    // 104857610 + 10: the link to "ten" counts as its 10-byte target, and the loop link adds
    // nothing and doesn't recurse.
    QCOMPARE(GetOldDirFileSize(files), qint64(104857620));

    // A missing directory still yields the per-directory amount, not zero or an error value.
    QCOMPARE(GetOldDirFileSize(root.filePath("missing")), qint64(104857600));
}

// DelDir leaves any folder named wallet, together with its contents, where it is. It returns false
// whenever something had to stay.
void TestBaseFunction::deleteSparesWallet()
{
    QTemporaryDir root;
    const QString parent = root.filePath("parent");
    const QString top = parent + "/top";
    QVERIFY(WriteFile(top + "/a/wallet/x", "keep"));
    QVERIFY(WriteFile(top + "/a/other", "go"));
    QVERIFY(WriteFile(top + "/b/c/d", "go"));

    // False because a/wallet survives, while the sibling file and the whole b subtree are removed.
    QCOMPARE(DelDir(top), false);
    QVERIFY(QFile::exists(top + "/a/wallet/x"));
    QVERIFY(!QFile::exists(top + "/a/other"));
    QVERIFY(!QFile::exists(top + "/b"));

    // Asking to delete the wallet folder itself reports success but removes nothing, with or
    // without a trailing slash.
    QCOMPARE(DelDir(top + "/a/wallet"), true);
    QCOMPARE(DelDir(top + "/a/wallet/"), true);
    QVERIFY(QFile::exists(top + "/a/wallet/x"));

    QVERIFY(QFile::remove(top + "/a/wallet/x"));
    QVERIFY(QDir().rmdir(top + "/a/wallet"));
    // Once the wallet folder is gone, nothing is spared and the whole tree goes.
    QCOMPARE(DelDir(top), true);
    QVERIFY(!QFileInfo::exists(top));
    // The parent became empty, but it was not ours to remove.
    QVERIFY(QFileInfo(parent).isDir());

    // An empty path is refused, while a missing path counts as already deleted.
    QCOMPARE(DelDir(QString()), false);
    QCOMPARE(DelDir(root.filePath("missing")), true);
}

// Links inside the tree are removed as links. The outside target, the self-loop and the dangling
// link must neither be entered nor block the removal.
void TestBaseFunction::deleteNeverFollowsLinks()
{
    QTemporaryDir root;
    const QString outside = root.filePath("outside");
    QVERIFY(WriteFile(outside + "/precious", "data"));
    const QString top = root.filePath("top");
    QVERIFY(WriteFile(top + "/file", "x"));
    QVERIFY(QFile::link(outside, top + "/linked"));
    QVERIFY(QFile::link(top, top + "/loop"));
    QVERIFY(QFile::link(root.filePath("gone"), top + "/dangling"));

    QCOMPARE(DelDir(top), true);
    QVERIFY(!QFileInfo::exists(top));
    QCOMPARE(ReadFile(outside + "/precious"), QByteArray("data"));

    // A link given as the directory itself: the link goes, the target stays.
    const QString link = root.filePath("link");
    QVERIFY(QFile::link(outside, link));
    QCOMPARE(DelDir(link), true);
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(ReadFile(outside + "/precious"), QByteArray("data"));
}

// The destination's missing parents are created. With the overwrite flag set, existing files are
// replaced, and a file where a folder is needed makes the copy fail.
void TestBaseFunction::copyTree()
{
    QTemporaryDir root;
    const QString from = root.filePath("from");
    QVERIFY(WriteFile(from + "/a.txt", "a"));
    QVERIFY(WriteFile(from + "/sub/b.txt", "b"));
    QVERIFY(WriteFile(from + "/sub/deeper/c.txt", "c"));
    const QString to = root.filePath("deep/target");

    QCOMPARE(copyDirectoryFiles(from, to, false), true);
    QCOMPARE(ReadFile(to + "/a.txt"), QByteArray("a"));
    QCOMPARE(ReadFile(to + "/sub/deeper/c.txt"), QByteArray("c"));

    QVERIFY(WriteFile(from + "/a.txt", "new"));
    // With false, the earlier a.txt would stay. With true, the changed source content replaces it.
    QCOMPARE(copyDirectoryFiles(from, to, true), true);
    QCOMPARE(ReadFile(to + "/a.txt"), QByteArray("new"));

    QVERIFY(WriteFile(root.filePath("blocker"), "file"));
    // "blocker" is a regular file, so no directory can be made beneath it.
    QCOMPARE(copyDirectoryFiles(from, root.filePath("blocker/target"), false), false);
}

// Without overwrite, an existing destination file stays untouched but is reported as a failure.
// The other files are still copied.
void TestBaseFunction::copyFailureIsFalse()
{
    QTemporaryDir root;
    const QString from = root.filePath("from");
    QVERIFY(WriteFile(from + "/a.txt", "new"));
    QVERIFY(WriteFile(from + "/sub/b.txt", "new"));
    QVERIFY(WriteFile(from + "/z.txt", "z"));
    const QString to = root.filePath("to");
    QVERIFY(WriteFile(to + "/sub/b.txt", "old"));

    g_critical.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CaptureCritical);
    // The handler is swapped only around this call and restored before any QCOMPARE can return
    // early from the slot.
    const bool ok = copyDirectoryFiles(from, to, false);
    qInstallMessageHandler(previous);

    QCOMPARE(ok, false);
    QCOMPARE(ReadFile(to + "/sub/b.txt"), QByteArray("old"));
    // The failure did not stop the rest.
    QCOMPARE(ReadFile(to + "/a.txt"), QByteArray("new"));
    QCOMPARE(ReadFile(to + "/z.txt"), QByteArray("z"));
    // Exactly one critical message is expected, for the one file that was not copied.
    QCOMPARE(g_critical.size(), 1);
    // The message starts with a fixed prefix, then the full source path and a space.
    QVERIFY(g_critical.first().startsWith(QStringLiteral("拷贝文件失败 ") + from + "/sub/b.txt "));
}

// A link that points back to the source is copied as a link, not followed, so the copy finishes.
void TestBaseFunction::copyLinkCycle()
{
    QTemporaryDir root;
    const QString from = root.filePath("from");
    QVERIFY(WriteFile(from + "/a.txt", "a"));
    QVERIFY(QFile::link(from, from + "/loop"));
    const QString to = root.filePath("to");

    QCOMPARE(copyDirectoryFiles(from, to, false), true);
    QCOMPARE(ReadFile(to + "/a.txt"), QByteArray("a"));
    QVERIFY(QFileInfo(to + "/loop").isSymLink());
}

// The target lies inside the source. The expectation is a single level of copy, without the target
// being copied into itself.
void TestBaseFunction::copyIntoOwnSubdirectory()
{
    QTemporaryDir root;
    const QString from = root.filePath("data");
    QVERIFY(WriteFile(from + "/a.txt", "a"));
    QVERIFY(WriteFile(from + "/sub/b.txt", "b"));
    const QString to = from + "/sub/moved";

    QCOMPARE(copyDirectoryFiles(from, to, false), true);
    QCOMPARE(ReadFile(to + "/a.txt"), QByteArray("a"));
    QCOMPARE(ReadFile(to + "/sub/b.txt"), QByteArray("b"));
    // A second nested "moved" folder would mean the copy had picked up its own output.
    QVERIFY(!QFileInfo::exists(to + "/sub/moved"));
}

// Expected text colour per theme; button text is white in both.
void TestBaseFunction::themePalette_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("text");
    QTest::newRow("blue") << "blue" << QColor("#37383C");
    QTest::newRow("yellow") << "yellow" << QColor(Qt::white);
}

// WipeString must not write into a buffer that other strings share; it only drops its own
// reference.
void TestBaseFunction::wipeLeavesASharedBufferToItsHolder()
{
    // Writing through a shared buffer would wipe the other holder's text (g_strPsd, say).
    const QString secret = QString::fromLatin1("correct horse battery");
    QString held = secret;
    // Kept to show that the other holder's buffer is neither reallocated nor altered.
    const QChar* buffer = secret.constData();
    WipeString(held);
    QVERIFY(held.isEmpty());
    QCOMPARE(secret, QStringLiteral("correct horse battery"));
    QCOMPARE(secret.constData(), buffer);
    QVERIFY(secret.isDetached()); // the wiped string let go of its reference
}

void TestBaseFunction::wipeOverwritesTheWholeBuffer_data()
{
    QTest::addColumn<bool>("fromField");
    QTest::newRow("typed, half erased") << false;
    QTest::newRow("taken from a passphrase field") << true;
}

// The buffer is filled either by hand or by typing into a password field and taking its text.
void TestBaseFunction::wipeOverwritesTheWholeBuffer()
{
    QFETCH(bool, fromField);
    const QString secret = QStringLiteral("correct horse battery staple");
    QString text;
    if (fromField) {
        QLineEdit edit;
        edit.setEchoMode(QLineEdit::Password);
        QTest::keyClicks(&edit, secret);
        text = TakeFieldText(&edit);
    } else {
        // Every place of the buffer holds a character of the secret; the erased half sits in
        // the spare capacity, as after backspaces in a field.
        text.reserve(2 * secret.size());
        // reserve may give more than was asked for, so the fill runs to the real capacity.
        const int capacity = text.capacity();
        for (int i = 0; i < capacity; ++i)
            text.append(secret.at(i % secret.size()));
        // Appending up to capacity must not reallocate, or the secret would also sit in a freed
        // buffer.
        QCOMPARE(text.capacity(), capacity);
        // chop shortens the string but keeps the buffer, leaving the secret's characters in the
        // spare capacity after the end.
        text.chop(capacity / 2);
    }
    // Sole ownership is required so that the wipe may write into this buffer.
    QVERIFY(text.isDetached());
    const QChar* buffer = text.constData();
    const int capacity = text.capacity();
    QVERIFY(capacity >= secret.size() / 2);

    WipeString(text);

    QVERIFY(text.isEmpty());
    // Still the string's own buffer, so what it holds can be read.
    QCOMPARE(text.constData(), buffer);
    QCOMPARE(text.capacity(), capacity);
    // Every place up to capacity, not just up to the old length, must hold a space or a null
    // character.
    for (int i = 0; i < capacity; ++i)
        QVERIFY2(buffer[i] == QLatin1Char(' ') || buffer[i] == QChar(),
                 qPrintable(QStringLiteral("place %1 of %2 holds '%3'").arg(i).arg(capacity).arg(buffer[i])));
}

void TestBaseFunction::takenFieldKeepsNothing_data()
{
    // -1 selects a QTextEdit; any other value is a QLineEdit echo mode.
    QTest::addColumn<int>("echoMode"); // -1: a text box
    QTest::newRow("line edit") << int(QLineEdit::Normal);
    QTest::newRow("passphrase field") << int(QLineEdit::Password);
    QTest::newRow("text box") << -1;
}

void TestBaseFunction::takenFieldKeepsNothing()
{
    QFETCH(int, echoMode);
    const QString secret = QStringLiteral("hunter2 w1 w2");
    QString taken;
    if (echoMode >= 0) {
        QLineEdit edit;
        edit.setEchoMode(QLineEdit::EchoMode(echoMode));
        QTest::keyClicks(&edit, secret);
        // Backspace and retyping the last character leave undo history, which the take must also
        // clear.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, secret.right(1));
        QVERIFY(edit.isUndoAvailable());
        // The field's buffer before the take, to show the text is moved out rather than copied.
        const QChar* buffer = edit.text().constData();
        taken = TakeFieldText(&edit);
        // The field's own buffer, now referenced by the taken text alone, so a wipe reaches it.
        QCOMPARE(taken.constData(), buffer);
        QVERIFY(taken.isDetached());
        QVERIFY(edit.text().isEmpty());
        // Both undo and redo history are gone, so the secret can't be brought back through the
        // field.
        QVERIFY(!edit.isUndoAvailable() && !edit.isRedoAvailable());
        edit.undo();
        QVERIFY2(edit.text().isEmpty(), qPrintable(edit.text()));
    } else {
        QTextEdit edit;
        QTest::keyClicks(&edit, secret);
        QVERIFY(edit.document()->isUndoAvailable());
        taken = TakeFieldText(&edit);
        QVERIFY(edit.toPlainText().isEmpty());
        QVERIFY(!edit.document()->isUndoAvailable() && !edit.document()->isRedoAvailable());
        // Undo and redo are both tried, since a QTextEdit keeps its history in its document.
        edit.undo();
        edit.redo();
        QVERIFY2(edit.toPlainText().isEmpty(), qPrintable(edit.toPlainText()));
    }
    // The text taken out is the full secret, unchanged.
    QCOMPARE(taken, secret);
}

void TestBaseFunction::themePalette()
{
    QFETCH(QString, theme);
    QFETCH(QColor, text);
    // ThemePalette gets 1 for "blue" and 0 for any other theme.
    const QPalette palette = ThemePalette(QPalette(), theme == QLatin1String("blue") ? 1 : 0);

    // Installed for the whole application at start, in the configured theme, with the 10-point font.
    QApplication::setFont(QFont(QStringLiteral("Sans"), 23));
    QApplication::setPalette(QPalette(Qt::red));
    QVERIFY(loadTheme(theme));
    InitMainUI(*qApp);
    const QPalette installed = QApplication::palette();
    // Every colour group is checked, in both the computed palette and the one installed on the
    // application.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette& p : {palette, installed}) {
            QCOMPARE(p.color(group, QPalette::WindowText), text);
            QCOMPARE(p.color(group, QPalette::Text), text);
            QCOMPARE(p.color(group, QPalette::ButtonText), QColor(Qt::white));
        }
    }
    QCOMPARE(QApplication::font().pointSize(), 10);
    // What a label without a colour of its own shows.
    QLabel label;
    // A new label with no palette of its own must inherit the installed text colour and font.
    QCOMPARE(label.palette().color(QPalette::WindowText), text);
    QCOMPARE(label.font().pointSize(), 10);
    // Resets the configuration that loadTheme changed, so later slots start from the defaults.
    CStyleConfig::ResetForTest(m_programDir.path());
}

// The setting is stored in a file in the working directory, under a registry-style name. Slashes
// become backslashes and runs of separators collapse; for example, "C:/data//x" becomes
// "C:\data\x".
void TestBaseFunction::regDataDir()
{
    QTemporaryDir cwd;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    SetRegDataDir(QStringLiteral("C:/data//x"));
    const QString stored = GetRegDataDir();
    const bool storeInCwd = QFile::exists(cwd.filePath("HKEY_CURRENT_USER\\Software\\korvane\\korvane-qt"));
    // In C++ this literal is a, four backslashes, then b, and it is expected to shrink to a single
    // backslash.
    SetRegDataDir(QStringLiteral("a\\\\\\\\b"));
    const QString halved = GetRegDataDir();
    // The working directory is restored before the comparisons, so a failing QCOMPARE can't leave
    // it changed.
    QDir::setCurrent(previous);

    QCOMPARE(stored, QStringLiteral("C:\\data\\x"));
    QVERIFY(storeInCwd);
    QCOMPARE(halved, QStringLiteral("a\\b"));
}

void TestBaseFunction::errorTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    // The key doubles as the row name, so a failing row names its error code.
    const auto row = [](const char* key, const char* zh, const char* en) {
        QTest::newRow(key) << QString::fromLatin1(key) << QString::fromUtf8(zh) << QString::fromUtf8(en);
    };
    row("ErrNotFound", "未找到", "Not Found");
    row("ErrNoBalance", "余额不足", "Low Balance");
    row("ErrInsufficientBalance", "余额不足", "Insufficient Balance");
    row("ErrBalanceLessThanTenTimesFee", "余额小于十倍交易费", "Balance Less Than Ten Times TxFee");
    row("ErrFeeTooLow", "交易费过低", "Fee Too Low");
    row("ErrTxFeeTooLow", "交易费过低", "TxFee Too Low");
    row("ErrAmount", "总量错误", "Amount Error");
    row("ErrNotSync", "同步未完成", "Not Sync");
    row("ErrWalletIsLocked", "钱包已锁定", "Wallet Is Locked");
    row("ErrUnLockFirst", "请解锁钱包", "UnLock First");
    row("ErrOnlyTicketUnLocked", "只解锁买票挖矿功能", "Only Ticket UnLocked");
    row("ErrInputPassword", "输入密码错误", "Input Password");
    row("ErrInvalidPassWord", "密码格式错误", "Invalid Password");
    row("ErrVerifyOldpasswdFail", "密码检测不过", "Verify Old passwd Fail");
    row("ErrSaveSeedFirst", "请保存种子", "Save Seed First");
    row("ErrSeedExist", "种子已存在", "Seed Exist");
    row("ErrSeedNotExist", "种子不存在", "Seed Not Exist");
    row("ErrSeedWordNum", "种子个数错误，必须是15个单词或者汉字", "Seed Words Num error");
    row("ErrSeedWord", "种子错误", "Seed Error");
    row("ErrSeedlang", "种子语言格式错误", "Seed lang error");
    row("ErrLabelHasUsed", "标签已使用", "Label Has Used");
    row("ErrLabelNotExist", "标签不存在", "Label Not Exist");
    row("ErrAccountNotExist", "账户不存在", "Account Not Exist");
    row("ErrAddrNotExist", "地址不存在", "Addr No tExist");
    row("ErrPrivkey", "私钥错误", "ErrPrivkey error");
    // A trailing tab in this English text, and a leading tab in the next one, are expected exactly
    // as written.
    row("ErrCoinBaseIndex", "Coinbase索引错误", "Coinbase Index Error\t");
    row("ErrHashNotExist", "hash不存在", "\tHash Not Exist");
}

void TestBaseFunction::errorTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // Looks up the key in one language's table; a missing key returns a marker that can't match
    // any expected text.
    const auto find = [&key](bool zh) {
        for (const ErrorCodeEntry& e : ErrorCodeTexts(zh))
            if (e.key == key)
                return e.text;
        return QStringLiteral("<missing>");
    };
    QCOMPARE(find(true), chinese);
    QCOMPARE(find(false), english);
}

void TestBaseFunction::errorTablesMatch()
{
    const auto zh = ErrorCodeTexts(true);
    const auto en = ErrorCodeTexts(false);
    // Both tables are expected to hold 99 entries, starting with ErrNotFound and ending with
    // ErrInvalidPassWord.
    QCOMPARE(zh.size(), 99);
    QCOMPARE(en.size(), 99);
    QCOMPARE(zh.first().key, QStringLiteral("ErrNotFound"));
    QCOMPARE(zh.last().key, QStringLiteral("ErrInvalidPassWord"));

    QSet<QString> keys;
    QMap<QString, QStringList> byChinese;
    QSet<QString> english;
    for (int i = 0; i < zh.size(); ++i) {
        // The tables must list the keys in the same order, so an index pairs the same key in both
        // languages.
        QCOMPARE(zh[i].key, en[i].key);
        keys.insert(zh[i].key);
        byChinese[zh[i].text].append(zh[i].key);
        english.insert(en[i].text);
        QVERIFY(!zh[i].text.isEmpty() && !en[i].text.isEmpty());
        const bool tabbed = zh[i].key == "ErrCoinBaseIndex" || zh[i].key == "ErrHashNotExist";
        // Only the two keys named above may carry a tab in their English text.
        QVERIFY2(tabbed || !en[i].text.contains('\t'), qPrintable(zh[i].key));
        QVERIFY(!zh[i].text.contains('\t') && !zh[i].text.contains('\n') && !en[i].text.contains('\n'));
    }
    QCOMPARE(keys.size(), 99);
    QCOMPARE(english.size(), 99);
    // Only two pairs of keys share a Chinese text.
    QCOMPARE(byChinese.size(), 97);
    QCOMPARE(byChinese.value("余额不足"), QStringList({"ErrNoBalance", "ErrInsufficientBalance"}));
    QCOMPARE(byChinese.value("交易费过低"), QStringList({"ErrFeeTooLow", "ErrTxFeeTooLow"}));
}

// Log lines go to one file per hour, named from the injected clock; a warning must not reach the
// file.
void TestBaseFunction::logFilesPerHour()
{
    QTemporaryDir home;
    EnvGuard guard("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString logs = home.path() + "/.korvane-qt/logs";
    QVERIFY(QDir().mkpath(logs));

    QDateTime now(QDate(2024, 3, 5), QTime(9, 59, 59));
    // The clock is replaced so that the hour, and thus the file name, is under the test's control.
    SetOutputMessageClock([&now] { return now; });
    const QtMessageHandler previous = qInstallMessageHandler(outputMessage);
    // "%1" in the message must come through literally, not be treated as a placeholder.
    qDebug().noquote() << "before the hour %1";
    qWarning("a warning");
    // Moving one second past the hour must start a new file.
    now = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0));
    qInfo("after the hour");
    qInstallMessageHandler(previous);
    // An empty function puts the real clock back.
    SetOutputMessageClock({});

    const QStringList files = QDir(logs).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({"korvane-qt_2024-03-05_09.txt", "korvane-qt_2024-03-05_10.txt"}));
    const QString first = QString::fromUtf8(ReadFile(logs + "/" + files.at(0)));
    const QString second = QString::fromUtf8(ReadFile(logs + "/" + files.at(1)));
    QVERIFY2(first.startsWith("Debug: File:("), qPrintable(first));
    // Each line ends with the time, the weekday name and CRLF.
    QVERIFY2(first.endsWith(" before the hour %1 (2024-03-05 09:59:59 " + now.toString("ddd") + ")\r\n"),
             qPrintable(first));
    QVERIFY(!first.contains("a warning"));
    QVERIFY2(second.startsWith("Info: File:("), qPrintable(second));
    QVERIFY(second.contains(" after the hour (2024-03-05 10:00:00 "));
    // The first file holds only the debug line, which confirms the warning was dropped.
    QCOMPARE(first.count("\r\n"), 1);

    // The context's file name is text, not a format.
    SetOutputMessageClock([&now] { return now; });
    // Percent signs in the context's file name must be written as they are.
    const QMessageLogContext context("src/100%1/a%2.cpp", 7, "f", "default");
    outputMessage(QtCriticalMsg, context, QStringLiteral("m"));
    SetOutputMessageClock({});
    // The critical line is appended to the existing hour file after the earlier line's CRLF, with
    // the file and line number in brackets.
    QVERIFY(ReadFile(logs + "/" + files.at(1)).contains("\r\nCritical: File:(src/100%1/a%2.cpp) Line:(7) m ("));
}

WALLET_TEST_MAIN(TestBaseFunction)
#include "tst_basefuntion.moc"
