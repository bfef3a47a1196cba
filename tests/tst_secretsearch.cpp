// The secrets search finds a secret in any of its encodings, in nested and hidden files, and in
// captured standard error; a clean folder gives no hit.
#include "secretsearch.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

// Runs the secret search on written files, on stderr text captured in-process, and on a folder
// that does not hold the secret.
class TestSecretSearch : public QObject
{
    Q_OBJECT

private slots:
    void findsEveryForm_data();
    void findsEveryForm();
    void cleanFolderAndShortSecret();
    void capturesStandardError();
};

namespace {
// Mixes blanks, Latin letters, Chinese characters and a digit, so the UTF-8, UTF-16 and
// percent-encoded forms all differ in their bytes.
const QString kSecret = QStringLiteral("pass word 密码1");
}

void TestSecretSearch::findsEveryForm_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("UTF-8") << (QByteArray("x=") + kSecret.toUtf8() + "\n");
    // These are the raw UTF-16 code units, two bytes each, in the host's byte order and without a
    // byte-order mark.
    QTest::newRow("UTF-16") << QByteArray(reinterpret_cast<const char*>(kSecret.utf16()), kSecret.size() * 2);
    QTest::newRow("percent-encoded") << (QByteArray("passwd=") + QUrl::toPercentEncoding(kSecret));
}

void TestSecretSearch::findsEveryForm()
{
    QFETCH(QByteArray, content);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("a/.hidden")));
    // The directory and the file both start with a dot, so a hit shows the search walks nested and
    // hidden entries.
    const QString path = root.path() + QStringLiteral("/a/.hidden/.log");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Only kSecret is written, so exactly one hit is expected, and it must begin with the file's
    // path followed by ": ".
    const QStringList hits = SearchForSecrets({root.path()}, {QStringLiteral("unrelated1"), kSecret});
    QCOMPARE(hits.size(), 1);
    QVERIFY2(hits.first().startsWith(path + QStringLiteral(": ")), qPrintable(hits.first()));
}

void TestSecretSearch::cleanFolderAndShortSecret()
{
    QTemporaryDir root;
    QFile file(root.path() + QStringLiteral("/wallet.log"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pass word 密码 and nothing else\n");
    file.close();
    QVERIFY(SearchForSecrets({root.path()}, {kSecret}).isEmpty());
    // The file does not contain "abc", yet the test expects one entry, so a secret this short is
    // reported on its own account.
    QCOMPARE(SearchForSecrets({root.path()}, {QStringLiteral("abc")}).size(), 1);
}

void TestSecretSearch::capturesStandardError()
{
    QByteArray text;
    {
        StderrCapture capture;
        QVERIFY(capture.isValid());
        std::fprintf(stderr, "secret: %s\n", kSecret.toUtf8().constData());
        // The text is read while the capture object is still alive inside the block.
        text = capture.text();
    }
    QVERIFY(text.startsWith("secret: "));
    // No folder is given; the captured text, passed as the third argument, must give the single
    // hit.
    QCOMPARE(SearchForSecrets({}, {kSecret}, text).size(), 1);
}

WALLET_TEST_MAIN(TestSecretSearch)
#include "tst_secretsearch.moc"
