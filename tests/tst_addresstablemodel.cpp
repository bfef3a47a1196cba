/*
 * Qt Test cases for AddressTableModel, ApplyAccountList with its AccountListMemo, the
 * AddressListThread poller, a few label and address rules, and CSVModelWriter. Most model tests
 * attach a QAbstractItemModelTester and use QSignalSpy to count rowsInserted, dataChanged and
 * rowsRemoved, so they check the emitted signals as well as the final rows. Model rows are fed
 * through updateEntry, setData, removeRows or ApplyAccountList and read back through rowOfAddress
 * and entryAt. The memo tests make changes outside a reply between two ApplyAccountList calls and
 * check that the next reply still corrects the rows and the label map. The poller and CSV tests
 * stand alone and share nothing with the model tests.
 */
#include "addressbook/addresslistthread.h"
#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "transactions/csvmodelwriter.h"

#include "readonlydir.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <atomic>

namespace {

// Three valid addresses that the model always orders as kC, kB, kA; the expected lists below rely
// on that order.
const QString kA = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
const QString kB = QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4");
const QString kC = QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT");

// Reads AddressRole from column 0 of each row, so the list shows the model's row order.
QStringList addresses(const AddressTableModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, 0).data(AddressTableModel::AddressRole).toString();
    return out;
}

// Builds one reply entry in the shape ApplyAccountList reads: a label plus an acc map with addr,
// balance and frozen. Amounts are raw integers that the model scales, so 100000000 becomes 1.0.
QVariantMap account(const QString& label, const QString& addr, double balance, double frozen = 0)
{
    return {{"label", label}, {"acc", QVariantMap{{"addr", addr}, {"balance", balance}, {"frozen", frozen}}}};
}

// Returns "<missing>" when the file cannot be opened, so a missing file fails the comparison
// instead of matching an empty expectation.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestAddressTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortedInsertsAndLookups();
    void deletedLabelHidesOwnAccountsOnly_data();
    void deletedLabelHidesOwnAccountsOnly();
    void updatesAndNoChangeIsQuiet();
    void editsMoveRows();
    void editsOfOwnRowsAndOddCases();
    void removeRowsAndRemoveAll();
    void rolesAndFlags();
    void accountListReplies();
    void memoSkipsOnlyWhatNobodyTouched_data();
    void memoSkipsOnlyWhatNobodyTouched();
    void memoFollowsRowsThatMove();
    void memoSkipsOnlyRowsShowingTheReply();
    void hiddenLabelAndRules();
    void pollerStopsPromptly();
    void pollerPacesRequests();
    void pollerKeepsAWakeupThatCameBeforeItsWait_data();
    void pollerKeepsAWakeupThatCameBeforeItsWait();
    void csvWriter_data();
    void csvWriter();
    void csvWriterFailures();
};

void TestAddressTableModel::sortedInsertsAndLookups()
{
    AddressTableModel model(nullptr);
    // The tester checks every signal and index the model produces against the QAbstractItemModel
    // rules and reports any breach as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("b"), kB), ChangeNew);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("a"), kA), ChangeNew);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("c"), kC), ChangeNew);
    QCOMPARE(addresses(model), (QStringList{kC, kB, kA}));
    QCOMPARE(inserted.size(), 3);
    QCOMPARE(inserted.at(1).at(1).toInt(), 1); // after kB, which sorts first then
    QCOMPARE(model.rowOfAddress(kB), 1);
    QCOMPARE(model.rowOfAddress(QStringLiteral("1Zzz")), -1);
    // A second insertion of a known address keeps the stored row.
    model.updateEntry(AddressTableEntry(1, QStringLiteral("other"), kB), ChangeNew);
    // Inserting a known address again adds no row and keeps the old label.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.entryAt(1)->label, QStringLiteral("b"));
    // An update of an absent address adds nothing.
    model.updateEntry(AddressTableEntry(1, QStringLiteral("x"), QStringLiteral("1Aaa")), ChangeUpdated);
    QCOMPARE(model.rowCount(), 3);
}

// Only type 0 labels that contain "Deleted" with a capital D are hidden, even when the word is
// inside the label; lower-case "deleted" and any type 1 label stay shown.
void TestAddressTableModel::deletedLabelHidesOwnAccountsOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("shown");
    QTest::newRow("own hidden") << 0 << "Deletedsavings" << false;
    QTest::newRow("own hidden inside") << 0 << "myDeletedone" << false;
    QTest::newRow("own small letters") << 0 << "deleted" << true;
    QTest::newRow("friend may say Deleted") << 1 << "Deleted Bob" << true;
}

void TestAddressTableModel::deletedLabelHidesOwnAccountsOnly()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    QFETCH(bool, shown);
    AddressTableModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // On insert.
    model.updateEntry(AddressTableEntry(type, label, kA), ChangeNew);
    QCOMPARE(model.rowCount(), shown ? 1 : 0);
    // On update of a shown row.
    model.updateEntry(AddressTableEntry(type, QStringLiteral("plain"), kB), ChangeNew);
    // An update to a hidden label removes the row that was shown, so rowOfAddress then returns -1.
    model.updateEntry(AddressTableEntry(type, label, kB), ChangeUpdated);
    QCOMPARE(model.rowOfAddress(kB) >= 0, shown);
    if (shown)
        QCOMPARE(model.entryAt(model.rowOfAddress(kB))->label, label);
}

void TestAddressTableModel::updatesAndNoChangeIsQuiet()
{
    AddressTableModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateEntry(AddressTableEntry(0, QStringLiteral("a"), kA, 0, 5, 1), ChangeNew);
    model.updateEntry(AddressTableEntry(0, QStringLiteral("b"), kB, 0, 7, 0), ChangeNew);
    // The spy is created after the inserts, so it counts only the updates below.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // An update equal in every field to the stored row emits no dataChanged.
    model.updateEntry(AddressTableEntry(0, QStringLiteral("a"), kA, 0, 5, 1), ChangeUpdated);
    QCOMPARE(changed.size(), 0);

    model.updateEntry(AddressTableEntry(0, QStringLiteral("a"), kA, 0, 6, 1), ChangeUpdated);
    QCOMPARE(changed.size(), 1);
    // The single dataChanged names the row of the updated address.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), model.rowOfAddress(kA));
    QCOMPARE(model.entryAt(model.rowOfAddress(kA))->balance, 6.0);

    // Negative amounts keep the stored ones; label and status are taken.
    model.updateEntry(AddressTableEntry(0, QStringLiteral("a2"), kA, 3, -1, -1), ChangeUpdated);
    const AddressTableEntry* a = model.entryAt(model.rowOfAddress(kA));
    QCOMPARE(a->label, QStringLiteral("a2"));
    QCOMPARE(a->status, 3u);
    QCOMPARE(a->balance, 6.0);
    QCOMPARE(a->frozen, 1.0);

    // A friend's update changes type and label only.
    model.updateEntry(AddressTableEntry(1, QStringLiteral("f"), kB, 9, 100, 100), ChangeUpdated);
    const AddressTableEntry* b = model.entryAt(model.rowOfAddress(kB));
    QCOMPARE(b->type, 1);
    QCOMPARE(b->label, QStringLiteral("f"));
    QCOMPARE(b->balance, 7.0);
    QCOMPARE(b->status, 0u);
}

void TestAddressTableModel::editsMoveRows()
{
    AddressTableModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("a"), kA), ChangeNew);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("c"), kC), ChangeNew);
    QCOMPARE(addresses(model), (QStringList{kC, kA}));

    // Label then address, as the editor submits them: kA's row moves before kC.
    const QString moved = QStringLiteral("1111111111111111111114oLvT2");
    // Set to 0 before each label-then-address sequence of setData calls.
    model.nextEditField = 0;
    QVERIFY(model.setData(model.index(model.rowOfAddress(kA), AddressTableModel::LabelRole), QStringLiteral("new"),
                          Qt::EditRole));
    // The new address sorts before kC, so the edited row moves to row 0 and kC moves to row 1.
    QVERIFY(model.setData(model.index(model.rowOfAddress(kA), AddressTableModel::AddressRole), moved, Qt::EditRole));
    QCOMPARE(model.editStatus, int(EditOk));
    QCOMPARE(addresses(model), (QStringList{moved, kC}));
    QCOMPARE(model.entryAt(0)->label, QStringLiteral("new"));
    // Lookups after the move.
    QCOMPARE(model.rowOfAddress(kC), 1);
    // After the move, updates find kC at its new row.
    model.updateEntry(AddressTableEntry(1, QStringLiteral("c2"), kC), ChangeUpdated);
    QCOMPARE(model.entryAt(1)->label, QStringLiteral("c2"));

    // Invalid address.
    model.nextEditField = 0;
    // Column 257 takes label edits, and repeating the stored label fails with EditNoChanges.
    // Column 260 takes address edits and refuses a string that is not a valid address, leaving the
    // rows as they were.
    QVERIFY(!model.setData(model.index(1, 257), QStringLiteral("c2"), Qt::EditRole));
    QCOMPARE(model.editStatus, int(EditNoChanges));
    QVERIFY(!model.setData(model.index(1, 260), QStringLiteral("1BadAddress"), Qt::EditRole));
    QCOMPARE(model.editStatus, int(EditInvalidAddress));
    QCOMPARE(addresses(model), (QStringList{moved, kC}));

    // A role other than the edit role leaves editStatus at EditOk.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
    // The call before this one left EditInvalidAddress, so this non-edit call is what sets the
    // status read here.
    QCOMPARE(model.editStatus, int(EditOk));
}

void TestAddressTableModel::editsOfOwnRowsAndOddCases()
{
    AddressTableModel model(nullptr);
    model.updateEntry(AddressTableEntry(0, QStringLiteral("mine"), kA, 0, 5), ChangeNew);
    model.nextEditField = 0;
    QVERIFY(model.setData(model.index(0, 257), QStringLiteral("renamed"), Qt::EditRole));
    QCOMPARE(model.entryAt(0)->label, QStringLiteral("mine")); // through the node only
    // Submitting the stored address again fails with EditNoChanges.
    QVERIFY(!model.setData(model.index(0, 260), kA, Qt::EditRole));
    QCOMPARE(model.editStatus, int(EditNoChanges));
    // An invalid index is refused.
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x"), Qt::EditRole));
}

void TestAddressTableModel::removeRowsAndRemoveAll()
{
    AddressTableModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateEntry(AddressTableEntry(0, QStringLiteral("mine"), kA), ChangeNew);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("f"), kB), ChangeNew);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("g"), kC), ChangeNew);
    // An own row cannot be removed. The two-row removal fails even though rows 0 and 1 (kC and kB)
    // both belong to friends.
    QVERIFY(!model.removeRows(model.rowOfAddress(kA), 1));
    QVERIFY(!model.removeRows(0, 2));
    QVERIFY(model.removeRows(model.rowOfAddress(kB), 1));
    QCOMPARE(addresses(model), (QStringList{kC, kA}));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Two rows remain and two rowsRemoved signals follow, one per row.
    model.RemoveALLEntry();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(removed.size(), 2);
}

void TestAddressTableModel::rolesAndFlags()
{
    AddressTableModel model(nullptr);
    model.updateEntry(AddressTableEntry(0, QStringLiteral("mine"), kA, 0, 1.5, 2.5), ChangeNew);
    model.updateEntry(AddressTableEntry(1, QStringLiteral("f"), kB), ChangeNew);
    const QModelIndex own = model.index(model.rowOfAddress(kA), 0);
    const QModelIndex friendRow = model.index(model.rowOfAddress(kB), 0);
    QCOMPARE(own.data(AddressTableModel::TypeRole).toString(), QStringLiteral("Receiveing"));
    QCOMPARE(friendRow.data(AddressTableModel::TypeRole).toString(), QStringLiteral("Sending"));
    QCOMPARE(own.data(AddressTableModel::BalanceRole).toDouble(), 1.5);
    QCOMPARE(own.data(AddressTableModel::FrozenRole).toDouble(), 2.5);
    // DisplayRole carries no data; callers read the named roles.
    QVERIFY(!own.data(Qt::DisplayRole).isValid());
    // Any column answers like column 0.
    QCOMPARE(model.index(own.row(), 257).data(AddressTableModel::LabelRole).toString(), QStringLiteral("mine"));
    QVERIFY(!model.index(5, 0).isValid());
    // On an own row column 0 is editable and column 1 is not, while column 1 of a friend's row is
    // editable.
    QVERIFY(model.flags(model.index(own.row(), 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(own.row(), 1)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(friendRow.row(), 1)) & Qt::ItemIsEditable);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Label"));
}

void TestAddressTableModel::accountListReplies()
{
    AddressTableModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QMap<QString, QString> labels;
    // Only the first of the four entries survives. The own label with Deleted is hidden, the entry
    // with an empty addr is skipped, and the entry without an acc map is skipped too.
    const QVariantList first{account(QStringLiteral("a"), kA, 123456789), account(QStringLiteral("Deletedb"), kB, 1),
                             account(QStringLiteral("noaddr"), QString(), 5), QVariantMap{{"label", "broken"}}};
    ApplyAccountList(&model, labels, first);
    QCOMPARE(addresses(model), QStringList{kA});
    // The label map gets entries only for accounts that are shown.
    QCOMPARE(labels, (QMap<QString, QString>{{kA, QStringLiteral("a")}}));
    // The balance is divided by 10^8 and cut to four decimals, so 1.23456789 becomes 1.2345, not
    // 1.2346.
    QCOMPARE(model.entryAt(0)->balance, 1.2345);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Even without a memo, a repeated list emits no dataChanged because every row already matches.
    ApplyAccountList(&model, labels, first);
    QCOMPARE(changed.size(), 0);

    // A relabel to a hidden label removes row and map entry.
    ApplyAccountList(&model, labels, {account(QStringLiteral("Deleteda"), kA, 1)});
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(labels.isEmpty());
}

// The own list remembers the last reply and skips accounts that read as before; anything changed
// outside since (a hide, an edit, the label map) must still be put right by the next reply.
void TestAddressTableModel::memoSkipsOnlyRowsShowingTheReply()
{
    // A reply naming an account twice leaves the row with the last figures; the next reply's
    // figures must reach the row even where they match the first of the two.
    AddressTableModel model(nullptr);
    QMap<QString, QString> labels;
    AccountListMemo memo;
    // The first reply fills the row and the memo with balance 1.0 and frozen 0.
    ApplyAccountList(&model, labels, {account(QStringLiteral("a"), kA, 100000000)}, &memo);
    ApplyAccountList(&model, labels,
                     {account(QStringLiteral("a"), kA, 100000000, 10000), account(QStringLiteral("a"), kA, 200000000)},
                     &memo);
    // The reply lists kA twice, and the row keeps the later figures: 200000000 gives 2.0.
    QCOMPARE(model.entryAt(model.rowOfAddress(kA))->balance, 2.0);
    // This reply equals the first kA entry of the previous reply but not the row, so it must still
    // be applied: balance back to 1.0, and frozen 10000 gives 0.0001.
    ApplyAccountList(&model, labels, {account(QStringLiteral("a"), kA, 100000000, 10000)}, &memo);
    QCOMPARE(model.entryAt(model.rowOfAddress(kA))->balance, 1.0);
    QCOMPARE(model.entryAt(model.rowOfAddress(kA))->frozen, 0.0001);
    // Only the frozen amount differs from the row.
    ApplyAccountList(&model, labels, {account(QStringLiteral("a"), kA, 100000000, 20000)}, &memo);
    // Frozen 20000 gives 0.0002 even though the balance is the same.
    QCOMPARE(model.entryAt(model.rowOfAddress(kA))->frozen, 0.0002);
}

void TestAddressTableModel::memoSkipsOnlyWhatNobodyTouched_data()
{
    // Codes for the outside change: 0 none, 1 row and map entry deleted, 2 row relabelled with new
    // amounts, 3 map label changed, 4 map entry removed, 5 map cleared.
    QTest::addColumn<int>("outside");
    QTest::newRow("nothing") << 0;
    QTest::newRow("hidden by the user, refused by the node") << 1;
    QTest::newRow("row relabelled in the model") << 2;
    QTest::newRow("label changed in the map") << 3;
    QTest::newRow("label removed from the map") << 4;
    QTest::newRow("map cleared") << 5;
}

void TestAddressTableModel::memoSkipsOnlyWhatNobodyTouched()
{
    QFETCH(int, outside);
    AddressTableModel model(nullptr);
    QMap<QString, QString> labels;
    AccountListMemo memo;
    const QVariantList reply{account(QStringLiteral("a"), kA, 100000000), account(QStringLiteral("b"), kB, 200000000),
                             account(QStringLiteral("c"), kC, 300000000)};
    ApplyAccountList(&model, labels, reply, &memo);
    // The reply is applied twice, so the memo holds it before the outside change.
    ApplyAccountList(&model, labels, reply, &memo);
    switch (outside) {
    case 1:
        // The row and its map entry go, as when a user's hide is refused by the node; the next
        // reply must bring both back.
        model.updateEntry(AddressTableEntry(0, QStringLiteral("b"), kB), ChangeDeleted);
        labels.remove(kB);
        break;
    case 2:
        model.updateEntry(AddressTableEntry(0, QStringLiteral("zz"), kA, 0, 9, 9), ChangeUpdated);
        break;
    case 3:
        labels[kA] = QStringLiteral("other");
        break;
    case 4:
        labels.remove(kB);
        break;
    case 5:
        labels.clear();
        break;
    }
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ApplyAccountList(&model, labels, reply, &memo);
    QCOMPARE(addresses(model), (QStringList{kC, kB, kA}));
    QCOMPARE(labels,
             (QMap<QString, QString>{{kA, QStringLiteral("a")}, {kB, QStringLiteral("b")}, {kC, QStringLiteral("c")}}));
    const int rowA = model.rowOfAddress(kA);
    QCOMPARE(model.entryAt(rowA)->label, QStringLiteral("a"));
    QCOMPARE(model.entryAt(rowA)->balance, 1.0);
    QCOMPARE(model.entryAt(rowA)->frozen, 0.0);
    // Only the relabelled row is changed in place. A deleted row comes back by insertion, and
    // fixes to the label map emit nothing on the model.
    QCOMPARE(changed.size(), outside == 2 ? 1 : 0);
}

void TestAddressTableModel::memoFollowsRowsThatMove()
{
    AddressTableModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QMap<QString, QString> labels;
    AccountListMemo memo;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto balanceOf = [&](const QString& address) { return model.entryAt(model.rowOfAddress(address))->balance; };

    // Fills the memo, with kB at row 0 and kA at row 1.
    ApplyAccountList(&model, labels, {account("a", kA, 100000000), account("b", kB, 200000000)}, &memo);
    // A new account that sorts first moves every row down, in the middle of the reply.
    ApplyAccountList(&model, labels,
                     {account("c", kC, 300000000), account("a", kA, 100000000), account("b", kB, 200000000)}, &memo);
    QCOMPARE(addresses(model), (QStringList{kC, kB, kA}));
    // Only kB differs. The one dataChanged must name kB's present row 1, not row 0 where it stood
    // when it was first applied.
    ApplyAccountList(&model, labels,
                     {account("c", kC, 300000000), account("a", kA, 100000000), account("b", kB, 500000000)}, &memo);
    QCOMPARE(balanceOf(kB), 5.0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), model.rowOfAddress(kB));

    // Hidden by the node: the row goes, and the rows after it move up.
    ApplyAccountList(&model, labels,
                     {account("Deletedc", kC, 300000000), account("a", kA, 100000000), account("b", kB, 500000000)},
                     &memo);
    QCOMPARE(addresses(model), (QStringList{kB, kA}));
    changed.clear();
    // Only kA differs. With kC gone, kA has moved from row 2 to row 1, and its change must still
    // be found and reported at row 1.
    ApplyAccountList(&model, labels,
                     {account("Deletedc", kC, 300000000), account("a", kA, 700000000), account("b", kB, 500000000)},
                     &memo);
    QCOMPARE(balanceOf(kA), 7.0);
    QCOMPARE(balanceOf(kB), 5.0);
    QCOMPARE(changed.size(), 1);
    // The hidden account has also left the label map.
    QCOMPARE(labels, (QMap<QString, QString>{{kA, QStringLiteral("a")}, {kB, QStringLiteral("b")}}));
    // The same reply again: nothing to tell.
    changed.clear();
    ApplyAccountList(&model, labels,
                     {account("Deletedc", kC, 300000000), account("a", kA, 700000000), account("b", kB, 500000000)},
                     &memo);
    QCOMPARE(changed.size(), 0);
}

void TestAddressTableModel::hiddenLabelAndRules()
{
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The hidden label is "Deleted", then the old label, then the time in Qt::TextDate form.
    QCOMPARE(HiddenAccountLabel(QStringLiteral("savings"), when),
             QStringLiteral("Deletedsavings") + when.toString(Qt::TextDate));
    // "airdropaddr" alone is refused and accepted with a trailing 1; IsNodeAwardLabel rejects the
    // capitalised "Node award".
    QVERIFY(!CanBeMiningAddress(QStringLiteral("airdropaddr")));
    QVERIFY(CanBeMiningAddress(QStringLiteral("airdropaddr1")));
    QVERIFY(IsNodeAwardLabel(QStringLiteral("node award 1")));
    QVERIFY(!IsNodeAwardLabel(QStringLiteral("Node award")));
}

void TestAddressTableModel::pollerStopsPromptly()
{
    // Long waits: Stop must not sit them out, also when it comes right after the start.
    for (int i = 0; i < 20; ++i) {
        // The first argument is the reply time-out in ms (see the later test), and both waits are
        // a minute long. Stop must wake the thread out of its wait, even when it comes right after
        // start.
        AddressListThread thread(60000, 60000);
        thread.start();
        QElapsedTimer timer;
        timer.start();
        thread.Stop();
        QVERIFY(timer.elapsed() < 2000);
        // The thread has finished by the time Stop returns.
        QVERIFY(thread.isFinished());
    }
}

void TestAddressTableModel::pollerPacesRequests()
{
    // The reply time-out is a minute and the second wait only 10 ms, so any prompt request after
    // the first comes from Wakeup, ReplyLost or Resume.
    AddressListThread thread(60000, 10);
    QSignalSpy requests(&thread, &AddressListThread::PostMsgGetAccounts);
    thread.start();
    QTRY_COMPARE(requests.size(), 1);
    QTest::qWait(100);
    QCOMPARE(requests.size(), 1); // waits for the reply
    // Wakeup marks the reply as handled and lets the next request go out.
    thread.Wakeup();
    QTRY_COMPARE(requests.size(), 2);
    // ReplyLost also brings the next request without sitting out the time-out.
    thread.ReplyLost();
    QTRY_COMPARE(requests.size(), 3);
    thread.Stop();
    // Resume after Stop starts polling again.
    thread.Resume();
    QTRY_COMPARE(requests.size(), 4);
}

void TestAddressTableModel::pollerKeepsAWakeupThatCameBeforeItsWait_data()
{
    QTest::addColumn<bool>("lost");
    QTest::newRow("reply handled") << false;
    QTest::newRow("request lost") << true;
}

void TestAddressTableModel::pollerKeepsAWakeupThatCameBeforeItsWait()
{
    QFETCH(bool, lost);
    // The reply time-out is far beyond the test: only the wake-up can bring the next request.
    AddressListThread thread(3600000, 10);
    // Atomic because the handler runs in the poll thread while QTRY_VERIFY reads the count in the
    // test thread.
    std::atomic<int> requests{0};
    // Answered in the poll thread itself, before it reaches its wait for the reply.
    connect(
        &thread, &AddressListThread::PostMsgGetAccounts, this,
        [&] {
            // Only the first request answers, and it answers before the wait begins. A second
            // request can then come only if that early wake-up was kept.
            if (++requests == 1) {
                if (lost)
                    thread.ReplyLost();
                else
                    thread.Wakeup();
            }
        },
        Qt::DirectConnection);
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(requests >= 2, 10000);
    // Stop ends the poll thread before the thread object and the locals captured by the lambda go
    // out of scope.
    thread.Stop();
}

void TestAddressTableModel::csvWriter_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Every cell is quoted, with inner quotes doubled. Commas and line breaks stay inside the
    // quotes, doubles get four decimals and integers none.
    QTest::newRow("quote") << QVariant(QStringLiteral("a\"b")) << "\"a\"\"b\"";
    QTest::newRow("comma and line break") << QVariant(QStringLiteral("x,\ny")) << "\"x,\ny\"";
    QTest::newRow("million") << QVariant(1000000.0) << "\"1000000.0000\"";
    QTest::newRow("small") << QVariant(1.2345) << "\"1.2345\"";
    QTest::newRow("int") << QVariant(7) << "\"7\"";
}

void TestAddressTableModel::csvWriter()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QStandardItemModel model(1, 1);
    // Set under EditRole, the role the columns below read.
    model.setData(model.index(0, 0), value, Qt::EditRole);
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    CSVModelWriter writer(path);
    writer.setModel(&model);
    writer.addColumn(QStringLiteral("V"), 0, Qt::EditRole);
    // Two columns from the same source column show the comma between cells, and every line, header
    // included, ends with a newline.
    writer.addColumn(QStringLiteral("W"), 0, Qt::EditRole);
    QVERIFY(writer.write());
    QCOMPARE(QString::fromUtf8(readAll(path)), QStringLiteral("\"V\",\"W\"\n") + text + QLatin1Char(',') + text + "\n");
}

void TestAddressTableModel::csvWriterFailures()
{
    QTemporaryDir dir;
    QStandardItemModel model(2, 1);
    // No columns: an empty line per row and the empty header.
    CSVModelWriter none(dir.filePath(QStringLiteral("none.csv")));
    none.setModel(&model);
    QVERIFY(none.write());
    // The empty header line plus one empty line for each of the two rows gives three newlines.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("none.csv"))), QByteArray("\n\n\n"));
    // No model: the header alone.
    CSVModelWriter header(dir.filePath(QStringLiteral("h.csv")));
    // Added with no role given; with no model set, only the quoted header is written.
    header.addColumn(QStringLiteral("T"), 0);
    QVERIFY(header.write());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("h.csv"))), QByteArray("\"T\"\n"));
    // A missing directory: false, nothing created.
    CSVModelWriter missing(dir.filePath(QStringLiteral("no/such.csv")));
    QVERIFY(!missing.write());
    QVERIFY(!QDir(dir.filePath(QStringLiteral("no"))).exists());
    // Opened and written, but the finished file cannot take the old one's place: false, the old
    // file stays.
    const QString kept = dir.filePath(QStringLiteral("kept.csv"));
    // Writes h.csv again and renames it to kept.csv, giving a file whose content is known.
    QVERIFY(header.write());
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("h.csv")), kept));
    for (const char* way : {"flush", "replace"}) {
        {
            // FailingSave takes the step name and the target file. A non-empty whyNot skips the
            // case with that text as the reason.
            FailingSave failing(QLatin1String(way), kept);
            if (!failing.whyNot().isEmpty())
                QSKIP(qPrintable(failing.whyNot()));
            CSVModelWriter replacing(kept);
            replacing.setModel(&model);
            replacing.addColumn(QStringLiteral("U"), 0);
            QVERIFY2(!replacing.write(), way);
        }
        // After the scope closes, kept.csv still holds only the old header.
        QCOMPARE(readAll(kept), QByteArray("\"T\"\n"));
    }
}

WALLET_TEST_MAIN(TestAddressTableModel)
#include "tst_addresstablemodel.moc"
