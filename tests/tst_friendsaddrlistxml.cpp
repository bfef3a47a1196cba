/*
 * Exercises FriendsAddrListXml against a book file in a fresh temporary directory for each test.
 * Each test builds the object on that path, drives createXml, AddNewData, UpDataXml, RemoveData,
 * IsExistsAdd and ReadXml, and compares the exact bytes left on disk. Hand-written files are
 * planted with writeAll first, to cover declared encodings, damaged or blank content and unusual
 * entries. Each data-driven test pairs a _data function that lists its rows with the test that
 * fetches them.
 */
#include "addressbook/friendsaddrlistxml.h"

#include "readonlydir.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Two distinct addresses; the tests rely on their differing and on kA's exact text appearing in
// expected file bytes.
const QString kA = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
const QString kB = QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4");

// The exact bytes written for a book with no entries; comparisons against it are byte for byte,
// trailing newline included.
const QByteArray kEmpty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList/>\n";

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// compares equal to an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// True only when the file opened and every byte was written; WriteOnly truncates whatever the file
// held before.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Renders each entry as label=address in the order ReadXml gives them, so whole books compare with
// one QCOMPARE; the result of ReadXml is ignored, so a failed read yields whatever it left in the
// list, which starts empty.
QStringList entries(FriendsAddrListXml& book)
{
    QList<FriendsAddrData> list;
    book.ReadXml(list);
    QStringList out;
    for (const FriendsAddrData& d : list)
        out << d.strLabel + QLatin1Char('=') + d.strAddr;
    return out;
}

} // namespace

class TestFriendsAddrListXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstReadCreatesTheEmptyBook();
    void oneFriendIsSevenLines();
    void escapesText();
    void addRemoveEdit();
    void duplicateAddressIsRefused();
    void editOntoAnotherFriendsAddressIsRefused();
    void removeNeedsLabelAndAddress();
    void readSkipsEntriesWithoutAddress();
    void labelsAreTrimmed();
    void editedBookReadsBackAsRead_data();
    void editedBookReadsBackAsRead();
    void unwritableCharactersKeepTheBookReadable_data();
    void unwritableCharactersKeepTheBookReadable();
    void readsWhatTheFileHolds_data();
    void readsWhatTheFileHolds();
    void failedWriteIsReportedAndKeepsTheFile_data();
    void failedWriteIsReportedAndKeepsTheFile();
    void defaultPathIsInTheDataDirectory();

private:
    // Held through a pointer so init can replace it before every test; destroying the old
    // QTemporaryDir removes its directory and the book in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Qt Test runs init before each test function, so every test starts with no file at m_path.
void TestFriendsAddrListXml::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("FriendsAddrList.xml"));
}

void TestFriendsAddrListXml::firstReadCreatesTheEmptyBook()
{
    FriendsAddrListXml book(m_path);
    // After a first read of a path with no file, the file exists and holds exactly kEmpty.
    QVERIFY(entries(book).isEmpty());
    QCOMPARE(readAll(m_path), kEmpty);
}

// Pins the layout: four spaces of indent per level, one element per line, the label in lable and
// the address in addr.
void TestFriendsAddrListXml::oneFriendIsSevenLines()
{
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    QVERIFY(book.AddNewData(QStringLiteral("Bob"), kA));
    QCOMPARE(readAll(m_path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<FriendsAddrList>\n"
                                         "    <Item>\n"
                                         "        <lable>Bob</lable>\n"
                                         "        <addr>1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU</addr>\n"
                                         "    </Item>\n"
                                         "</FriendsAddrList>\n"));
}

void TestFriendsAddrListXml::escapesText()
{
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    // Markup characters, quotes and non-ASCII text in one label; the expected bytes show that only
    // < and & are escaped, while quotes, > and the Chinese characters are stored as they are.
    const QString label = QStringLiteral("<b>Tom & \"Jerry\"</b> 朋友");
    QVERIFY(book.AddNewData(label, kA));
    QVERIFY(readAll(m_path).contains("<lable>&lt;b>Tom &amp; \"Jerry\"&lt;/b> 朋友</lable>"));
    QCOMPARE(entries(book), QStringList{label + QLatin1Char('=') + kA});
}

void TestFriendsAddrListXml::addRemoveEdit()
{
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    QVERIFY(book.AddNewData(QStringLiteral("Bob"), kA));
    // The struct form takes the address first and then the label, as the expected Carol entry
    // shows.
    QVERIFY(book.AddNewData(FriendsAddrData{kB, QStringLiteral("Carol")}));
    QCOMPARE(entries(book), (QStringList{QStringLiteral("Bob=") + kA, QStringLiteral("Carol=") + kB}));

    QVERIFY(book.UpDataXml(QStringLiteral("Bob"), kA, QStringLiteral("Robert"), kA));
    // Robert now comes after Carol: the edited entry moves to the end of the book rather than
    // staying in place.
    QCOMPARE(entries(book), (QStringList{QStringLiteral("Carol=") + kB, QStringLiteral("Robert=") + kA}));

    QVERIFY(book.RemoveData(QStringLiteral("Carol"), kB));
    QCOMPARE(entries(book), QStringList{QStringLiteral("Robert=") + kA});
    // IsExistsAdd is true when the label or the address matches an entry: x with kA matches by
    // address, Robert with kB by label, and Carol with kB by neither now that Carol is gone.
    QVERIFY(book.IsExistsAdd(QStringLiteral("x"), kA));
    QVERIFY(book.IsExistsAdd(QStringLiteral("Robert"), kB));
    QVERIFY(!book.IsExistsAdd(QStringLiteral("Carol"), kB));

    // Editing an entry that is not there changes nothing.
    const QByteArray before = readAll(m_path);
    QVERIFY(!book.UpDataXml(QStringLiteral("Nobody"), kB, QStringLiteral("X"), kB));
    QCOMPARE(readAll(m_path), before);
}

void TestFriendsAddrListXml::duplicateAddressIsRefused()
{
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    QVERIFY(book.AddNewData(QStringLiteral("Bob"), kA));
    const QByteArray before = readAll(m_path);
    // Refused whatever the label; lastError names the clashing address and the file is not
    // rewritten.
    QVERIFY(!book.AddNewData(QStringLiteral("Other"), kA));
    QVERIFY(book.lastError().contains(kA));
    QCOMPARE(readAll(m_path), before);
}

void TestFriendsAddrListXml::editOntoAnotherFriendsAddressIsRefused()
{
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    QVERIFY(book.AddNewData(QStringLiteral("Bob"), kA));
    QVERIFY(book.AddNewData(QStringLiteral("Carol"), kB));
    const QByteArray before = readAll(m_path);
    // Carol keeps her label but asks for Bob's address kA, so the edit clashes with another entry
    // and fails.
    QVERIFY(!book.UpDataXml(QStringLiteral("Carol"), kB, QStringLiteral("Carol"), kA));
    QVERIFY(book.lastError().contains(kA));
    QCOMPARE(readAll(m_path), before);
}

void TestFriendsAddrListXml::removeNeedsLabelAndAddress()
{
    FriendsAddrListXml book(m_path);
    // Two identical Bob entries are planted by hand, since AddNewData would refuse the second one.
    QVERIFY(writeAll(m_path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>"
                             "<Item><lable>Bob</lable><addr>" +
                                 kA.toUtf8() +
                                 "</addr></Item>"
                                 "<Item><lable>Bob</lable><addr>" +
                                 kA.toUtf8() +
                                 "</addr></Item>"
                                 "<Item><lable>Carol</lable><addr>" +
                                 kB.toUtf8() +
                                 "</addr></Item>"
                                 "</FriendsAddrList>\n"));
    // The label must match as well as the address: kA with another label removes neither Bob.
    QVERIFY(!book.RemoveData(QStringLiteral("Robert"), kA));
    QCOMPARE(entries(book).size(), 3);
    // Both copies go at once.
    QVERIFY(book.RemoveData(QStringLiteral("Bob"), kA));
    QCOMPARE(entries(book), QStringList{QStringLiteral("Carol=") + kB});
}

void TestFriendsAddrListXml::readSkipsEntriesWithoutAddress()
{
    FriendsAddrListXml book(m_path);
    // Each element probes a rule: an item with no addr, an empty addr, an element not named Item,
    // and an item with no label.
    QVERIFY(writeAll(m_path, "<?xml version=\"1.0\"?><FriendsAddrList>"
                             "<Item><lable>NoAddr</lable></Item>"
                             "<Item><lable>Empty</lable><addr></addr></Item>"
                             "<Other><addr>" +
                                 kB.toUtf8() +
                                 "</addr><lable>first</lable><lable>last</lable></Other>"
                                 "<Item><addr>" +
                                 kA.toUtf8() +
                                 "</addr></Item>"
                                 "</FriendsAddrList>"));
    // Only elements with a non-empty address are listed; the element need not be named Item, the
    // last lable in it wins, and a missing label reads as empty.
    QCOMPARE(entries(book), (QStringList{QStringLiteral("last=") + kB, QStringLiteral("=") + kA}));
    // An entry without address still goes by label and empty address.
    QVERIFY(book.RemoveData(QStringLiteral("NoAddr"), QString()));
}

void TestFriendsAddrListXml::labelsAreTrimmed()
{
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    QVERIFY(book.AddNewData(QStringLiteral("   "), kA));
    QVERIFY(book.AddNewData(QStringLiteral("  Carol \t"), kB));
    // A label of blanks only becomes empty, and the spaces and tab around Carol are cut.
    QCOMPARE(entries(book), (QStringList{QStringLiteral("=") + kA, QStringLiteral("Carol=") + kB}));
    // What reads back can be removed.
    QVERIFY(book.RemoveData(QString(), kA));
    QVERIFY(book.RemoveData(QStringLiteral("Carol"), kB));
}

void TestFriendsAddrListXml::editedBookReadsBackAsRead_data()
{
    // Each row is the whole file as planted, first line included.
    QTest::addColumn<QByteArray>("book");
    QTest::addColumn<QString>("label"); // as it reads; null: as Qt's UTF-7 decoder makes it
    // The plus sign starts an encoded run in UTF-7, which is why the UTF-7 rows give no expected
    // label; the é shows whether the Latin-1 row is decoded as Latin-1.
    const QString zed = QStringLiteral("Zed \"the\" +riend é");
    const QByteArray items = "<FriendsAddrList><Item><lable>" + zed.toUtf8() + "</lable><addr>" + kA.toUtf8() +
                             "</addr></Item></FriendsAddrList>\n";
    QTest::newRow("declared UTF-8") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + items << zed;
    QTest::newRow("no declaration") << items << zed;
    // toLatin1 turns é into a single byte, so these bytes read correctly only under the encoding
    // they declare.
    QTest::newRow("declared Latin-1") << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>\n") +
                                             QString::fromUtf8(items).toLatin1()
                                      << zed;
    // Taken by Qt's reader for a declaration, kept by the writer as an instruction.
    QTest::newRow("reserved instruction naming UTF-7")
        << "<?xmlv ersion=\"1.0\" encoding=\"UTF-7\"?>\n" + items << QString();
    // UTF-7 that decodes to half a surrogate pair, which UTF-8 cannot write.
    QTest::newRow("lone surrogate") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<FriendsAddrList><Item>"
                                                  "<lable>Zed +riwindows9end</lable><addr>") +
                                           kA.toUtf8() + "</addr></Item></FriendsAddrList>\n"
                                    << QString();
    // A character beyond the 16-bit range is a surrogate pair in a QString, and whole in XML.
    QTest::newRow("emoji") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                                  QStringLiteral("<FriendsAddrList><Item><lable>朋友😀</lable><addr>%1</addr></Item>"
                                                 "</FriendsAddrList>\n")
                                      .arg(kA)
                                      .toUtf8()
                           << QStringLiteral("朋友😀");
    // An instruction inside a label: the label is its text, written back as one text.
    QTest::newRow("instruction inside the label")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList><Item><lable>Zed <?xmlv ersion=\"1.0\"?>"
           "friend</lable><addr>" +
               kA.toUtf8() + "</addr></Item></FriendsAddrList>\n"
        << QStringLiteral("Zed friend");
}

// A book written by an edit reads back with the entries it was read with, however its first line
// named its encoding.
void TestFriendsAddrListXml::editedBookReadsBackAsRead()
{
    QFETCH(QByteArray, book);
    QFETCH(QString, label);
    QVERIFY(writeAll(m_path, book));
    FriendsAddrListXml xml(m_path);
    const QStringList read = entries(xml);
    // Each row reads as one entry; its text is checked only where the row gives an expected label.
    QCOMPARE(read.size(), 1);
    if (!label.isNull())
        QCOMPARE(read.at(0), label + QLatin1Char('=') + kA);
    // The add rewrites the whole file.
    QVERIFY(xml.AddNewData(QStringLiteral("Bob"), kB));
    // The first entry reads back exactly as it did before the rewrite, so whatever the old
    // encoding decoded to carries over into the new file.
    QCOMPARE(entries(xml), read + QStringList{QStringLiteral("Bob=") + kB});
    // The rewritten file declares UTF-8 whatever its first line said before.
    QVERIFY(readAll(m_path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>"));
}

void TestFriendsAddrListXml::unwritableCharactersKeepTheBookReadable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // Built in two steps because a lone surrogate cannot be put in a string literal; index 5 is
    // the X, after B, o, b, the control character and the space.
    QString halfPair = QStringLiteral("Bob\x01 X");
    halfPair[5] = QChar(0xDA30);
    // The control character and the half pair each become one U+FFFD, and the space between them
    // stays.
    QTest::newRow("control character, half a surrogate pair") << halfPair << QStringLiteral("Bob\uFFFD \uFFFD");
    // Only the escape character is replaced; the rest of each colour code is ordinary text.
    QTest::newRow("colour codes") << QStringLiteral("\x1b[31mred\x1b[0m") << QStringLiteral("\uFFFD[31mred\uFFFD[0m");
    // What XML holds stays as typed.
    QTest::newRow("emoji") << QStringLiteral("朋友😀") << QStringLiteral("朋友😀");
    // Text that looks like a declaration is escaped on writing, not replaced.
    QTest::newRow("declaration as text") << QStringLiteral("<?xml version=\"1.0\"?>")
                                         << QStringLiteral("<?xml version=\"1.0\"?>");
}

// A label that XML cannot hold as it is is written with U+FFFD in its place: the book stays
// readable, the other friends with it. The entry is then found by the label as typed and as
// written alike.
void TestFriendsAddrListXml::unwritableCharactersKeepTheBookReadable()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // NormalizedFriendLabel gives the form the book stores, checked against the row before the
    // book is used.
    QCOMPARE(NormalizedFriendLabel(typed), written);
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    QVERIFY(book.AddNewData(QStringLiteral("Ann"), kA));
    QVERIFY(book.AddNewData(typed, kB));
    const QStringList stored{QStringLiteral("Ann=") + kA, written + QLatin1Char('=') + kB};
    QCOMPARE(entries(book), stored);
    // A lookup by label accepts the label as typed, though the file holds the replaced form.
    QVERIFY(book.IsExistsAdd(typed, QString()));
    QVERIFY(book.UpDataXml(typed, kB, QStringLiteral("Carol"), kB));
    // Renaming away and back leaves the same entries as before.
    QVERIFY(book.UpDataXml(QStringLiteral("Carol"), kB, typed, kB));
    QCOMPARE(entries(book), stored);
    QVERIFY2(book.RemoveData(typed, kB), qPrintable(book.lastError()));
    QVERIFY(book.AddNewData(typed, kB));
    // Removal is tried with both spellings; the entry is added again in between so each removal
    // has something to find.
    QVERIFY2(book.RemoveData(written, kB), qPrintable(book.lastError()));
    QCOMPARE(entries(book), QStringList{QStringLiteral("Ann=") + kA});
}

void TestFriendsAddrListXml::readsWhatTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("content");
    // Expected both as the result of ReadXml and as an empty unreadableState.
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("held");
    // Nothing in it: an empty book.
    QTest::newRow("0 bytes") << QByteArray() << true << QStringList();
    QTest::newRow("blanks only") << QByteArray("  \t  ") << true << QStringList();
    QTest::newRow("line ends only") << QByteArray("\n\r\n\n") << true << QStringList();
    // Cut off inside a start tag.
    QTest::newRow("damaged XML") << QByteArray("<?xml version=\"1.0\"?>\n<FriendsAddrList>\n    <Item>\n        <lab")
                                 << false << QStringList();
    QTest::newRow("not xml") << QByteArray("hello, world") << false << QStringList();
    QTest::newRow("valid") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>\n"
                                         "    <Item>\n        <lable>Bob</lable>\n        <addr>" +
                                         kA.toUtf8() + "</addr>\n    </Item>\n</FriendsAddrList>\n")
                           << true << QStringList{QStringLiteral("Bob=") + kA};
}

// Reading leaves the file as it is; a book that cannot be parsed is never written over, one with
// nothing in it takes a friend.
void TestFriendsAddrListXml::readsWhatTheFileHolds()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    QFETCH(QStringList, held);
    FriendsAddrListXml book(m_path);
    // The object exists before the file is written, so what it reads is the file as it is at each
    // call.
    QVERIFY(writeAll(m_path, content));
    QList<FriendsAddrData> list;
    QCOMPARE(book.ReadXml(list), readable);
    QCOMPARE(book.unreadableState().isEmpty(), readable);
    QCOMPARE(entries(book), held);
    // Removing or editing an absent friend fails, readable book or not, and neither call rewrites
    // the file, not even a zero-byte one.
    QVERIFY(!book.RemoveData(QStringLiteral("Carol"), kB));
    QVERIFY(!book.UpDataXml(QStringLiteral("Carol"), kB, QStringLiteral("X"), kB));
    QCOMPARE(readAll(m_path), content);
    if (!readable) {
        // Another state of the file is told apart from this one; the same state is not.
        const QByteArray state = book.unreadableState();
        QVERIFY(!book.ReadXml(list));
        QCOMPARE(book.unreadableState(), state);
        // One appended space is enough to count as another state of the file.
        QVERIFY(writeAll(m_path, content + ' '));
        QVERIFY(!book.ReadXml(list));
        QVERIFY(book.unreadableState() != state);
        QVERIFY(writeAll(m_path, content));
        // An add on an unreadable book is refused and lastError names the path, rather than the
        // file being written over.
        QVERIFY(!book.AddNewData(QStringLiteral("Carol"), kB));
        QVERIFY2(book.lastError().contains(m_path), qPrintable(book.lastError()));
        QCOMPARE(readAll(m_path), content);
        return;
    }
    // A blank book or a valid one takes the add and is rewritten in the standard layout.
    QVERIFY2(book.AddNewData(QStringLiteral("Carol"), kB), qPrintable(book.lastError()));
    QCOMPARE(entries(book), held + QStringList{QStringLiteral("Carol=") + kB});
    QVERIFY(readAll(m_path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>\n"));
}

void TestFriendsAddrListXml::failedWriteIsReportedAndKeepsTheFile_data()
{
    QTest::addColumn<QString>("way");
    // Each row names the way FailingSave makes saving fail.
    QTest::newRow("cannot open") << "open";
    // Opened and written, but the new book cannot take the old one's place.
    QTest::newRow("cannot commit, cannot replace") << "replace";
    // Opened and written, but its bytes cannot be written out.
    QTest::newRow("cannot commit, cannot flush") << "flush";
}

void TestFriendsAddrListXml::failedWriteIsReportedAndKeepsTheFile()
{
    QFETCH(QString, way);
    FriendsAddrListXml book(m_path);
    QVERIFY(book.createXml());
    QVERIFY(book.AddNewData(QStringLiteral("Bob"), kA));
    const QByteArray before = readAll(m_path);
    {
        // The failure holds only within this scope; when whyNot gives a reason it cannot be
        // arranged here, the row is skipped rather than failed.
        FailingSave failing(way, m_path);
        if (!failing.whyNot().isEmpty())
            QSKIP(qPrintable(failing.whyNot()));
        QVERIFY(!book.AddNewData(QStringLiteral("Carol"), kB));
        QVERIFY(book.lastError().contains(m_path));
        QVERIFY(!book.RemoveData(QStringLiteral("Bob"), kA));
        QVERIFY(!book.UpDataXml(QStringLiteral("Bob"), kA, QStringLiteral("Robert"), kA));
        // createXml writes too, so it fails while saving is blocked.
        QVERIFY(!book.createXml());
        // The one entry written before the failures is still all that reads back.
        QCOMPARE(entries(book), QStringList{QStringLiteral("Bob=") + kA});
    }
    QCOMPARE(readAll(m_path), before);
    // No temporary or leftover file remains beside the book; Hidden lists dot files as well.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("FriendsAddrList.xml")});
}

void TestFriendsAddrListXml::defaultPathIsInTheDataDirectory()
{
    // With no path given, the book sits in a fixed folder under the home directory.
    QCOMPARE(FriendsAddrListXml().path(), QDir::homePath() + QStringLiteral("/.korvane-qt/FriendsAddrList.xml"));
}

WALLET_TEST_MAIN(TestFriendsAddrListXml)
#include "tst_friendsaddrlistxml.moc"
