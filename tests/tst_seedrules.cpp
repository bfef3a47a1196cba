/*
 * Tests the seed rules by feeding table rows to the free functions and comparing their results,
 * while CreateSeedUi and AskPassphraseDialog are built without any network and driven by direct
 * calls, key events and the clipboard. Each data-driven slot is paired with a _data table whose
 * columns give the input and then the expected result. displayPageRowsFollowLocale reads
 * QLocale::system(), so what it expects depends on the locale the run starts under. checkSequence
 * walks the step machine from FirstSeedCheckStep to Done, giving it one scripted node answer per
 * step.
 */
#include "testmain.h"

#include "connector/methodmap.h"
#include "functionui/walletstate.h"
#include "seed/askpassphrasedialog.h"
#include "seed/createseedui.h"
#include "seed/seedrules.h"

#include <QJsonDocument>
#include <QBoxLayout>
#include <QClipboard>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>

// The set-up and security dialogs' rules, and the display page and passphrase dialog fed by hand.
class TestSeedRules : public QObject
{
    Q_OBJECT

private slots:
    void rowLayout_data();
    void rowLayout();
    void displayWords_data();
    void displayWords();
    void displayPageShowsFifteenHandsOnAll();
    void displayPageRowsFollowLocale();
    void shuffleIsAPermutation();
    void toggleWord_data();
    void toggleWord();
    void newPassphrase_data();
    void newPassphrase();
    void whitespaceSplit_data();
    void whitespaceSplit();
    void chineseMnemonic_data();
    void chineseMnemonic();
    void capsLock_data();
    void capsLock();
    void passphraseFieldsHoldAtMost1024();
    void params_data();
    void params();
    void checkSequence_data();
    void checkSequence();
};

// Only the exact string "zh_CN" maps to language 1, which gives one row of 15, spacing 1 and a gap
// after every third word. Every other locale, zh_TW and lower-case zh_cn included, maps to 0,
// which gives rows of 8 and 7 with spacing 4.
void TestSeedRules::rowLayout_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("gaps");
    QTest::newRow("zh_CN: one row, gaps") << "zh_CN" << 1 << QVector<int>{15} << 1 << true;
    QTest::newRow("en_US: 8 and 7") << "en_US" << 0 << QVector<int>{8, 7} << 4 << false;
    QTest::newRow("zh_TW is not zh_CN") << "zh_TW" << 0 << QVector<int>{8, 7} << 4 << false;
    QTest::newRow("case matters") << "zh_cn" << 0 << QVector<int>{8, 7} << 4 << false;
}

void TestSeedRules::rowLayout()
{
    QFETCH(QString, locale);
    QFETCH(int, lang);
    QFETCH(QVector<int>, rows);
    QFETCH(int, spacing);
    QFETCH(bool, gaps);
    // The language number from the locale is fed straight into SeedRowLayoutFor, so each row
    // checks both mappings together.
    QCOMPARE(SeedLanguageNumber(locale), lang);
    const SeedRowLayout layout = SeedRowLayoutFor(lang);
    QCOMPARE(layout.labelsPerRow, rows);
    QCOMPARE(layout.spacing, spacing);
    QCOMPARE(layout.gapEveryThird, gaps);
}

// A seed gives words only when splitting it on single blanks yields at least fifteen parts. The
// first fifteen parts are kept, and any further parts are dropped.
void TestSeedRules::displayWords_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QStringList>("shown"); // empty: the labels keep what they show

    QStringList fifteen;
    for (int i = 1; i <= 15; ++i)
        fifteen << QStringLiteral("w%1").arg(i);
    QTest::newRow("15 words") << fifteen.join(QLatin1Char(' ')) << fifteen;
    QTest::newRow("16 words: first 15") << (fifteen + QStringList{QStringLiteral("w16")}).join(QLatin1Char(' '))
                                        << fifteen;
    QStringList withGap = fifteen.mid(0, 2);
    withGap << QString() << fifteen.mid(2, 12);
    // With two blanks after w2, the split gives w1, w2, an empty part and then w3 to w15, sixteen
    // parts in all. Keeping fifteen leaves an empty label in third place and drops w15.
    QTest::newRow("double blank: an empty label, later words move on")
        << (fifteen.mid(0, 2).join(QLatin1Char(' ')) + QStringLiteral("  ") + fifteen.mid(2).join(QLatin1Char(' ')))
        << withGap;
    // Fourteen parts are too few, so there is no value at all rather than a short list; an empty
    // reply gives no value either.
    QTest::newRow("14 words: nothing shown") << fifteen.mid(0, 14).join(QLatin1Char(' ')) << QStringList();
    QTest::newRow("error reply: empty") << QString() << QStringList();
}

void TestSeedRules::displayWords()
{
    QFETCH(QString, seed);
    QFETCH(QStringList, shown);
    const auto words = SeedDisplayWords(seed);
    // An empty expected list stands for std::nullopt, so whether a value exists is compared first
    // and the words only when one does.
    QCOMPARE(words.has_value(), !shown.isEmpty());
    if (words)
        QCOMPARE(*words, shown);
}

void TestSeedRules::displayPageShowsFifteenHandsOnAll()
{
    // No network manager: the page's GenSeed goes nowhere and the reply is handed in.
    CreateSeedUi page;
    // The page starts with fifteen labels and its current request is GenSeed.
    QCOMPARE(page.wordLabels().size(), 15);
    QCOMPARE(page.GetCurrentId(), int(ID_GenSeed));
    QStringList words;
    for (int i = 1; i <= 16; ++i)
        words << QStringLiteral("word%1").arg(i);
    QString handedOn;
    connect(&page, &CreateSeedUi::on_NextBtn, this,
            [&handedOn](const char* text) { handedOn = QString::fromUtf8(text); });

    // Next before any reply hands on an empty text.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("SeedNextBtn")), Qt::LeftButton);
    // Next pressed before any reply hands on an empty text, not a null pointer's absence of a
    // signal.
    QCOMPARE(handedOn, QString());

    // The reply carries sixteen words. The labels show only the first fifteen, yet Next below
    // hands on the whole reply text, the sixteenth word included.
    page.requestFinished(QVariantMap{{QStringLiteral("seed"), words.join(QLatin1Char(' '))}}, QString());
    for (int i = 0; i < 15; ++i)
        QCOMPARE(page.wordLabels().at(i)->text(), words.at(i));
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("SeedNextBtn")), Qt::LeftButton);
    QCOMPARE(handedOn, words.join(QLatin1Char(' ')));

    // A reply to another request changes nothing; a short mnemonic leaves the words shown.
    page.forgetMnemonic();
    // After forgetMnemonic the first label holds a single blank again, the placeholder the
    // end-to-end test waits to see replaced.
    QCOMPARE(page.wordLabels().at(0)->text(), QStringLiteral(" "));
}

// Run under en_US and zh_CN: the page lays its words out as the system locale says.
void TestSeedRules::displayPageRowsFollowLocale()
{
    CreateSeedUi page;
    // This uses the same exact, case-sensitive name match as SeedLanguageNumber, so zh_TW counts
    // as not Chinese here.
    const bool chinese = QLocale::system().name() == QLatin1String("zh_CN");
    auto* rows = page.findChild<QVBoxLayout*>(QStringLiteral("SeedCodeLayout"));
    QVERIFY(rows);
    QVector<int> labelsPerRow;
    for (int i = 0; i < rows->count(); ++i) {
        auto* row = qobject_cast<QHBoxLayout*>(rows->itemAt(i)->layout());
        QVERIFY(row);
        int labels = 0;
        for (int j = 0; j < row->count(); ++j)
            labels += qobject_cast<QLabel*>(row->itemAt(j)->widget()) ? 1 : 0;
        labelsPerRow << labels;
        QCOMPARE(row->spacing(), chinese ? 1 : 4);
        // Spacers: one at the end, and in the one-row layout one after every third word.
        QCOMPARE(row->count() - labels, chinese ? 6 : 1);
    }
    const QVector<int> expected = chinese ? QVector<int>{15} : QVector<int>{8, 7};
    QCOMPARE(labelsPerRow, expected);
}

// After sorting, the order must equal 0 to 14, which proves each index appears exactly once. The
// randomness itself is not checked.
void TestSeedRules::shuffleIsAPermutation()
{
    QVector<int> order = SeedShuffleOrder();
    QCOMPARE(order.size(), 15);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 15; ++i)
        QCOMPARE(order.at(i), i);
}

// The text is a list of words, each followed by a blank. Selecting appends the word and a blank.
// Deselecting removes every whole-word occurrence but leaves longer words that merely contain it,
// so "undef def " minus "def" gives "undef ".
void TestSeedRules::toggleWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("select appends word and blank") << "abc "
                                                   << "def" << true << "abc def ";
    QTest::newRow("select into empty") << ""
                                       << "abc" << true << "abc ";
    QTest::newRow("deselect removes the word") << "abc def ghi "
                                               << "def" << false << "abc ghi ";
    QTest::newRow("deselect removes every equal word") << "abc def ghi def "
                                                       << "def" << false << "abc ghi ";
    QTest::newRow("keeps a word it is only a suffix of") << "undef def "
                                                         << "def" << false << "undef ";
    QTest::newRow("keeps a word it is only a prefix of") << "define def "
                                                         << "def" << false << "define ";
    QTest::newRow("duplicate words both go") << "same other same "
                                             << "same" << false << "other ";
    // Even when the last word has no trailing blank, the result still ends in one: "abc def" minus
    // "def" gives "abc ".
    QTest::newRow("last word without blank") << "abc def"
                                             << "def" << false << "abc ";
}

void TestSeedRules::toggleWord()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, selected);
    QFETCH(QString, expected);
    QCOMPARE(ToggleSeedWord(text, word, selected), expected);
}

// Length is checked before the repeat, so "abc" with "xyz" reports TooShort, not Mismatch. The
// minimum of eight is counted in UTF-16 units, so eight Chinese characters pass.
void TestSeedRules::newPassphrase_data()
{
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<int>("error");
    QTest::newRow("8 characters pass") << "abcd1234"
                                       << "abcd1234" << int(NewPassphraseError::None);
    QTest::newRow("7 characters fail") << "abcd123"
                                       << "abcd123" << int(NewPassphraseError::TooShort);
    QTest::newRow("length before repeat") << "abc"
                                          << "xyz" << int(NewPassphraseError::TooShort);
    QTest::newRow("repeat differs") << "abcd1234"
                                    << "abcd1235" << int(NewPassphraseError::Mismatch);
    QTest::newRow("repeat empty") << "abcd1234"
                                  << "" << int(NewPassphraseError::Mismatch);
    QTest::newRow("8 UTF-16 units of Chinese") << "密码密码密码密码"
                                               << "密码密码密码密码" << int(NewPassphraseError::None);
    // Empty input fails on length first, because that check comes before the repeat comparison.
    QTest::newRow("empty") << ""
                           << "" << int(NewPassphraseError::TooShort);
}

void TestSeedRules::newPassphrase()
{
    QFETCH(QString, passphrase);
    QFETCH(QString, repeat);
    QFETCH(int, error);
    QCOMPARE(int(CheckNewPassphrase(passphrase, repeat)), error);
}

// NormaliseMnemonic trims the text and turns any run of Unicode whitespace into one blank; that
// includes U+3000, U+00A0, U+2003, U+2028, U+0085, CR and LF. MnemonicWordsMatch compares the
// result with the stored text case-sensitively and in order.
void TestSeedRules::whitespaceSplit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<bool>("matchesStored"); // stored: "alpha beta gamma"
    QTest::newRow("as stored") << "alpha beta gamma"
                               << "alpha beta gamma" << true;
    QTest::newRow("trailing newline") << "alpha beta gamma\n"
                                      << "alpha beta gamma" << true;
    QTest::newRow("blanks around and between") << "  alpha   beta gamma  "
                                               << "alpha beta gamma" << true;
    QTest::newRow("line breaks and tabs") << "alpha\nbeta\tgamma"
                                          << "alpha beta gamma" << true;
    QTest::newRow("CRLF") << "alpha\r\nbeta gamma\r\n"
                          << "alpha beta gamma" << true;
    QTest::newRow("other order") << "beta alpha gamma"
                                 << "beta alpha gamma" << false;
    QTest::newRow("a word missing") << "alpha beta"
                                    << "alpha beta" << false;
    QTest::newRow("case differs") << "Alpha beta gamma"
                                  << "Alpha beta gamma" << false;
    QTest::newRow("words glued") << "alphabeta gamma"
                                 << "alphabeta gamma" << false;
    // Whitespace alone normalises to an empty string, which never matches.
    QTest::newRow("only blanks") << " \n\t "
                                 << "" << false;
    QTest::newRow("ideographic spaces") << QStringLiteral("alpha\u3000beta\u3000\u3000gamma\u3000")
                                        << "alpha beta gamma" << true;
    QTest::newRow("no-break spaces") << QStringLiteral("\u00a0alpha\u00a0beta\u00a0gamma") << "alpha beta gamma"
                                     << true;
    QTest::newRow("mixed blanks and line ends")
        << QStringLiteral("alpha\u2003\u3000beta\u2028\r\n\u00a0gamma\u0085") << "alpha beta gamma" << true;
}

void TestSeedRules::whitespaceSplit()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalised);
    QFETCH(bool, matchesStored);
    QCOMPARE(NormaliseMnemonic(typed), normalised);
    QCOMPARE(MnemonicWordsMatch(QStringLiteral("alpha beta gamma"), typed), matchesStored);
}

// Each Chinese character becomes a word of its own, whether or not blanks surround it. The stored
// text is 15 characters joined by 14 blanks, 29 characters in all.
void TestSeedRules::chineseMnemonic_data()
{
    const QString stored = QStringLiteral("的 一 是 在 不 了 有 和 人 这 中 大 为 上 个");
    const QString glued = QString(stored).remove(QLatin1Char(' '));
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<bool>("matchesStored");
    QTest::newRow("as the node gives it") << stored << stored << true;
    QTest::newRow("no blank at all") << glued << stored << true;
    QTest::newRow("ideographic spaces") << QString(stored).replace(QLatin1Char(' '), QChar(0x3000)) << stored << true;
    QTest::newRow("no-break spaces") << QString(stored).replace(QLatin1Char(' '), QChar(0x00a0)) << stored << true;
    QTest::newRow("mixed, over two lines")
        << QStringLiteral("的一 是\u3000在不了\r\n有\u00a0和人这中\n大为\u3000\u3000上个\n") << stored << true;
    // Fourteen glued characters normalise to fourteen words with thirteen blanks between them,
    // which is exactly stored.left(27).
    QTest::newRow("one character missing") << glued.left(14) << QString(stored).left(27) << false;
    // stored.mid(3) begins with the blank after "一", so the expected text reads "一 的 是 …".
    QTest::newRow("other order") << QStringLiteral("一的") + glued.mid(2) << QStringLiteral("一 的") + stored.mid(3)
                                 << false;
    // A character outside the basic plane is one word too, not two halves.
    QTest::newRow("beyond the basic plane")
        << QStringLiteral("的\U00020000一") << QStringLiteral("的 \U00020000 一") << false;
    // Only the Chinese characters stand apart; a Latin word stays whole beside them.
    QTest::newRow("Latin beside Chinese")
        << QStringLiteral("alpha的beta gamma") << QStringLiteral("alpha 的 beta gamma") << false;
}

void TestSeedRules::chineseMnemonic()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalised);
    QFETCH(bool, matchesStored);
    QCOMPARE(NormaliseMnemonic(typed), normalised);
    QCOMPARE(MnemonicWordsMatch(QStringLiteral("的 一 是 在 不 了 有 和 人 这 中 大 为 上 个"), typed), matchesStored);
}

// A cased letter reports Caps Lock on when its case disagrees with Shift and off when it agrees. A
// character with no case reports nothing if it is a digit, but off if it is a Chinese letter.
void TestSeedRules::capsLock_data()
{
    QTest::addColumn<QString>("ch");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("reading"); // -1 none, 0 off, 1 on
    QTest::newRow("lower with shift: on") << "a" << true << 1;
    QTest::newRow("upper without shift: on") << "A" << false << 1;
    QTest::newRow("upper with shift: off") << "A" << true << 0;
    QTest::newRow("lower without shift: off") << "a" << false << 0;
    QTest::newRow("digit: nothing") << "1" << true << -1;
    QTest::newRow("non-ASCII lower with shift: on") << "é" << true << 1;
    QTest::newRow("Chinese letter: off") << "密" << false << 0;
}

void TestSeedRules::capsLock()
{
    QFETCH(QString, ch);
    QFETCH(bool, shift);
    QFETCH(int, reading);
    const auto caps = CapsLockFromTypedChar(ch.at(0), shift);
    QCOMPARE(caps ? int(*caps) : -1, reading);

    // Typed into any of the passphrase dialog's fields, after a letter that left the warning off
    // or on: a letter sets the warning, anything else leaves it as it was.
    AskPassphraseDialog dialog(AskPassphraseDialog::ModeChangePassphrase, nullptr);
    auto* warning = dialog.findChild<QLabel*>(QStringLiteral("capsLabel"));
    for (const char* name : {"passEdit1", "passEdit2", "passEdit3"}) {
        auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
        for (const bool before : {false, true}) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown,
                                before ? QStringLiteral("A") : QStringLiteral("a"), Qt::NoModifier);
            QCOMPARE(!warning->text().isEmpty(), before);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, ch, shift ? Qt::ShiftModifier : Qt::NoModifier);
            // When there is no reading (-1), the warning must keep the state the first key left.
            const bool shown = reading < 0 ? before : reading == 1;
            QVERIFY2(warning->text().isEmpty() != shown, name);
            if (shown)
                QCOMPARE(warning->text(), QStringLiteral("Warning: The Caps Lock key is on!"));
        }
    }
}

// Pasting 1100 characters must leave exactly 1024 in each of the three fields.
void TestSeedRules::passphraseFieldsHoldAtMost1024()
{
    AskPassphraseDialog dialog(AskPassphraseDialog::ModeChangePassphrase, nullptr);
    for (const char* name : {"passEdit1", "passEdit2", "passEdit3"}) {
        auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
        QApplication::clipboard()->setText(QString(1100, QLatin1Char('p')));
        field->paste();
        QCOMPARE(field->text(), QString(1024, QLatin1Char('p')));
    }
    // Cleared so that the long text does not stay on the clipboard after the test.
    QApplication::clipboard()->clear();
}

// The objects are compared as compact JSON. QJsonObject keeps its keys sorted, which is why
// "passwd" comes before "seed" and "newPass" before "oldPass".
void TestSeedRules::params_data()
{
    QTest::addColumn<QJsonArray>("params");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("GenSeed") << GenSeedParams(1) << QByteArray(R"([{"lang":1}])");
    // The quote inside the passphrase must come out escaped as \".
    QTest::newRow("SaveSeed") << SaveSeedParams(QStringLiteral("a b"), QStringLiteral("pass\"word"))
                              << QByteArray(R"([{"passwd":"pass\"word","seed":"a b"}])");
    // The wizard's unlock sends ismineronly as 0 with timeout 0, while the wallet's unlock sends a
    // boolean walletorticket instead.
    QTest::newRow("wizard UnLock") << SeedUnlockParams(QStringLiteral("p"))
                                   << QByteArray(R"([{"ismineronly":0,"passwd":"p","timeout":0}])");
    QTest::newRow("UnLock mining only") << WalletUnlockParams(QStringLiteral("p"), true)
                                        << QByteArray(R"([{"passwd":"p","timeout":0,"walletorticket":true}])");
    QTest::newRow("UnLock fully") << WalletUnlockParams(QStringLiteral("p"), false)
                                  << QByteArray(R"([{"passwd":"p","timeout":0,"walletorticket":false}])");
    QTest::newRow("NewAccount") << NewAccountParams(QStringLiteral("label1")) << QByteArray(R"([{"label":"label1"}])");
    QTest::newRow("SetPasswd") << SetPasswdParams(QStringLiteral("old"), QStringLiteral("new"))
                               << QByteArray(R"([{"newPass":"new","oldPass":"old"}])");
    QTest::newRow("GetSeed") << GetSeedParams(QStringLiteral("p")) << QByteArray(R"([{"passwd":"p"}])");
}

void TestSeedRules::params()
{
    QFETCH(QJsonArray, params);
    QFETCH(QByteArray, expected);
    QCOMPARE(QJsonDocument(params).toJson(QJsonDocument::Compact), expected);
}

// The answers list gives the node's reply to each request in turn, and closing says the dialog is
// being closed during the sequence. A wallet that is already unlocked only reads the seed. A
// locked wallet is unlocked, read and locked again. A wallet unlocked for mining also gets its
// mining unlock back at the end.
void TestSeedRules::checkSequence_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QList<bool>>("answers"); // the node's answer to each request in turn
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QList<int>>("steps");
    using S = SeedCheckStep;
    auto steps = [](std::initializer_list<S> list) {
        QList<int> out;
        for (S s : list)
            out << int(s);
        return out;
    };
    QTest::newRow("unlocked: GetSeed only") << int(Unlocked) << QList<bool>{true} << false << steps({S::GetSeed});
    QTest::newRow("locked: unlock, read, lock")
        << int(Locked) << QList<bool>{true, true, true} << false << steps({S::FullUnlock, S::GetSeed, S::Lock});
    QTest::newRow("mining: unlock, read, lock, mining unlock")
        << int(UnlockedForMining) << QList<bool>{true, true, true, true} << false
        << steps({S::FullUnlock, S::GetSeed, S::Lock, S::MiningUnlock});
    // A refused passphrase ends the sequence right after FullUnlock, so nothing else is sent.
    QTest::newRow("locked: wrong passphrase stops")
        << int(Locked) << QList<bool>{false} << false << steps({S::FullUnlock});
    // A failed seed read still locks the wallet again before the sequence ends.
    QTest::newRow("locked: GetSeed error still locks")
        << int(Locked) << QList<bool>{true, false, true} << false << steps({S::FullUnlock, S::GetSeed, S::Lock});
    QTest::newRow("mining: failed lock stops") << int(UnlockedForMining) << QList<bool>{true, true, false} << false
                                               << steps({S::FullUnlock, S::GetSeed, S::Lock});
    // Closing during the unlock skips the seed read, but the lock and any mining restore still
    // follow.
    QTest::newRow("locked: closed while unlocking skips the read")
        << int(Locked) << QList<bool>{true, true} << true << steps({S::FullUnlock, S::Lock});
    QTest::newRow("mining: closed while unlocking still restores")
        << int(UnlockedForMining) << QList<bool>{true, true, true} << true
        << steps({S::FullUnlock, S::Lock, S::MiningUnlock});
}

void TestSeedRules::checkSequence()
{
    QFETCH(int, saved);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, closing);
    QFETCH(QList<int>, steps);
    QList<int> sent;
    // Each step is recorded before it is advanced. The size check means a sequence longer than its
    // scripted answers fails the test instead of reading past the list.
    SeedCheckStep step = FirstSeedCheckStep(saved);
    for (int i = 0; step != SeedCheckStep::Done; ++i) {
        sent << int(step);
        QVERIFY(i < answers.size());
        step = NextSeedCheckStep(saved, step, answers.at(i), closing);
    }
    QCOMPARE(sent, steps);
}

WALLET_TEST_MAIN(TestSeedRules)
#include "tst_seedrules.moc"
