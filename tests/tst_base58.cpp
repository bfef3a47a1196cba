/*
 * Tests the hashing and Base58 helpers of base58.h. Hash is checked as double SHA-256 against
 * QCryptographicHash for many lengths and against fixed vectors. sha256_update must reach the same
 * context however the input is split, and its low byte counter must wrap at 32 bits. DecodeBase58
 * and IsAddrValid are checked on accepted and refused text, including every single-character
 * change of one valid address.
 */
#include "functionui/base58.h"

#include "testmain.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// The seed depends only on the length, so two feeds of the same length always get the same bytes.
QByteArray testBytes(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator gen(quint32(length) * 7919u + 1u);
    for (int i = 0; i < length; ++i)
        bytes[i] = char(gen.bounded(256));
    return bytes;
}

// The reference value that Hash must equal: SHA-256 applied twice.
QByteArray doubleSha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256),
                                    QCryptographicHash::Sha256);
}

// Copies the raw bytes of a uint256 in memory order so they can be compared with a QByteArray.
QByteArray toBytes(const uint256& hash)
{
    return QByteArray(reinterpret_cast<const char*>(hash.begin()), int(hash.size()));
}

sha256_context zeroContext()
{
    sha256_context ctx;
    std::memset(&ctx, 0, sizeof(ctx));
    ctx.state[0] = 0x6A09E667; // any start works for comparing two feeds
    return ctx;
}

// Only the first total[0] & 0x3F bytes of the buffer hold pending input past the last full 64-byte
// block; later buffer bytes may differ between feeds and are ignored. After 70 bytes, for example,
// 6 are compared.
bool sameContext(const sha256_context& a, const sha256_context& b)
{
    const unsigned long used = a.total[0] & 0x3F;
    return a.total[0] == b.total[0] && a.total[1] == b.total[1] &&
           std::memcmp(a.state, b.state, sizeof(a.state)) == 0 && std::memcmp(a.buffer, b.buffer, used) == 0;
}

// Addresses made for these tests (Base58Check of version byte and payload).
const char* const kValid0a = "1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU";
const char* const kValid0b = "1DNGBMRWcr5zoGG1cQTLHJ8WcVbyrC3UZP";
const char* const kValid5 = "3EMjuB12NvSxE12mvwvQT6s1TRxDzse7jC";
const char* const kValidZeroPayload = "1111111111111111111114oLvT2";
const char* const kVersion1 = "kyievPT8HR5eRu7E4A1egw5UuqRaDtdqF";
const char* const kDecodes26 = "12NxqbyURqgDkoPELxdxLcWQiWPSpzKJ6mCB";
const char* const kDecodes24 = "1KLpbHbb4C3cPkygFyQc6utyTtGgy5Uv";

} // namespace

class TestBase58 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashMatchesReference();
    void hashKnownVectors_data();
    void hashKnownVectors();
    void updateChunking_data();
    void updateChunking();
    void byteCountCarries();
    void decode_data();
    void decode();
    void decodeFailureKeepsVector();
    void addrValid_data();
    void addrValid();
    void everySingleCharacterChangeFails();
};

void TestBase58::hashMatchesReference()
{
    // Every length around the block and padding boundaries.
    for (int length = 0; length <= 200; ++length) {
        const QByteArray bytes = testBytes(length);
        const uint256 hash = Hash(bytes.constBegin(), bytes.constEnd());
        QVERIFY2(toBytes(hash) == doubleSha(bytes), qPrintable(QStringLiteral("length %1").arg(length)));
    }
}

void TestBase58::hashKnownVectors_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray()
                           << QByteArray::fromHex("5df6e0e2761359d30a8275058e299fcc0381534545f55cf43e41983f5d4c9456");
    QTest::newRow("abc") << QByteArray("abc")
                         << QByteArray::fromHex("4f8b42c22dd3729b519ba6f68d2da7cc5b2d606d05daed5ad5128cc03e6c6358");
}

void TestBase58::hashKnownVectors()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    // Hash is also called with std::vector iterators.
    const std::vector<unsigned char> bytes(input.begin(), input.end());
    QCOMPARE(toBytes(Hash(bytes.begin(), bytes.end())), expected);
}

void TestBase58::updateChunking_data()
{
    QTest::addColumn<int>("chunk"); // 0: sizes from a generator
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    // 55, 63, 64 and 65 sit on either side of the padding and block edges.
    QTest::newRow("55") << 55;
    QTest::newRow("63") << 63;
    QTest::newRow("64") << 64;
    QTest::newRow("65") << 65;
    QTest::newRow("mixed") << 0;
}

void TestBase58::updateChunking()
{
    QFETCH(int, chunk);
    QRandomGenerator gen(42);
    for (int length = 0; length <= 200; ++length) {
        const QByteArray bytes = testBytes(length);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());

        sha256_context whole = zeroContext();
        sha256_update(&whole, data, static_cast<unsigned long>(length));

        sha256_context pieces = zeroContext();
        for (int done = 0; done < length;) {
            // bounded(0, 80) gives 0 to 79, so some generated pieces are empty, and these must
            // leave the context unchanged.
            const int n = qMin(length - done, chunk > 0 ? chunk : gen.bounded(0, 80));
            sha256_update(&pieces, data + done, static_cast<unsigned long>(n));
            done += n;
        }
        QVERIFY2(sameContext(whole, pieces), qPrintable(QStringLiteral("length %1").arg(length)));
    }
}

void TestBase58::byteCountCarries()
{
    // The low word counts modulo 2^32 even where unsigned long is 64 bits wide.
    sha256_context ctx = zeroContext();
    // 0xFFFFFFF0 + 32 = 0x100000010, so the low word keeps 0x10 and the carry makes total[1] equal
    // 1.
    ctx.total[0] = 0xFFFFFFF0ul;
    const QByteArray bytes = testBytes(32);
    sha256_update(&ctx, reinterpret_cast<const unsigned char*>(bytes.constData()), 32);
    QCOMPARE(ctx.total[0], 0x10ul);
    QCOMPARE(ctx.total[1], 1ul);
    // The state words also stay within 32 bits.
    for (unsigned long word : ctx.state)
        QVERIFY(word <= 0xFFFFFFFFul);
}

void TestBase58::decode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    // Empty text and text of blanks only both decode to an empty result.
    QTest::newRow("empty") << QByteArray() << true << QByteArray();
    QTest::newRow("blanks") << QByteArray(" \t\n\v\f\r") << true << QByteArray();
    // Each leading '1' becomes one zero byte.
    QTest::newRow("ones") << QByteArray("111") << true << QByteArray(3, '\0');
    // 'z' is the last digit, 57, which is 0x39.
    QTest::newRow("z") << QByteArray("z") << true << QByteArray::fromHex("39");
    // '2' is digit 1 and '1' is digit 0, so 1*58 + 0 = 58 = 0x3a.
    QTest::newRow("two digits") << QByteArray("21") << true << QByteArray::fromHex("3a");
    // The leading '1' gives a zero byte, then '2' gives 01.
    QTest::newRow("leading one") << QByteArray("12") << true << QByteArray::fromHex("0001");
    QTest::newRow("surrounded") << QByteArray("  2g \n") << true << QByteArray::fromHex("61");
    // Blanks are skipped only around the text. A blank inside, 0, O, I, l, punctuation or a
    // non-ASCII byte fails the decode.
    QTest::newRow("blank inside") << QByteArray("2g 2g") << false << QByteArray();
    QTest::newRow("zero") << QByteArray("10") << false << QByteArray();
    QTest::newRow("capital O") << QByteArray("O") << false << QByteArray();
    QTest::newRow("capital I") << QByteArray("I") << false << QByteArray();
    QTest::newRow("small l") << QByteArray("l") << false << QByteArray();
    QTest::newRow("punctuation") << QByteArray("2g-") << false << QByteArray();
    QTest::newRow("high byte") << QByteArray("2g\xc3\xa9") << false << QByteArray();
}

void TestBase58::decode()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    // out starts with one byte, so on success the check shows the result replaced it rather than
    // being appended.
    std::vector<unsigned char> out{0xAA};
    QCOMPARE(DecodeBase58(text.constData(), out), ok);
    if (ok)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.data()), int(out.size())), bytes);
}

void TestBase58::decodeFailureKeepsVector()
{
    std::vector<unsigned char> out{1, 2, 3};
    // A failed decode leaves the vector as it was.
    QVERIFY(!DecodeBase58("abc0", out));
    QCOMPARE(out, (std::vector<unsigned char>{1, 2, 3}));
    QVERIFY(DecodeBase58(kValid0a, out));
    // A valid address decodes to 25 bytes and replaces the old content.
    QCOMPARE(out.size(), std::size_t(25));
}

void TestBase58::addrValid_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    // Accepted text has version byte 0 or 5, decodes to exactly 25 bytes and has a matching
    // checksum, and may have blanks around it.
    QTest::newRow("version 0") << QByteArray(kValid0a) << true;
    QTest::newRow("version 0, other") << QByteArray(kValid0b) << true;
    QTest::newRow("version 5") << QByteArray(kValid5) << true;
    QTest::newRow("zero payload") << QByteArray(kValidZeroPayload) << true;
    QTest::newRow("blanks around") << QByteArray(" \t") + kValid0a + "\r\n " << true;
    QTest::newRow("blank inside") << QByteArray(kValid0a).insert(10, ' ') << false;
    QTest::newRow("forbidden 0") << QByteArray(kValid0a).replace(5, 1, "0") << false;
    QTest::newRow("forbidden O") << QByteArray(kValid0a).replace(5, 1, "O") << false;
    QTest::newRow("forbidden I") << QByteArray(kValid0a).replace(5, 1, "I") << false;
    QTest::newRow("forbidden l") << QByteArray(kValid0a).replace(5, 1, "l") << false;
    QTest::newRow("one character changed") << QByteArray(kValid0a).replace(12, 1, "3") << false;
    QTest::newRow("last character changed") << QByteArray(kValid5).replace(33, 1, "k") << false;
    // A valid Base58Check string with version byte 1 is refused.
    QTest::newRow("version 1") << QByteArray(kVersion1) << false;
    QTest::newRow("26 bytes") << QByteArray(kDecodes26) << false;
    QTest::newRow("24 bytes") << QByteArray(kDecodes24) << false;
    QTest::newRow("checksum only") << QByteArray("3QJmnh") << false; // decodes to 4 bytes
    QTest::newRow("too short") << QByteArray("2g") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("blanks only") << QByteArray("   ") << false;
}

void TestBase58::addrValid()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(IsAddrValid(text.constData()), valid);
}

void TestBase58::everySingleCharacterChangeFails()
{
    // The 58 Base58 characters. Each of the 34 positions of kValid5 gets each of the 57 other
    // characters, so 1938 changed strings are tried.
    const QByteArray alphabet("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
    const QByteArray address(kValid5);
    for (int pos = 0; pos < address.size(); ++pos) {
        for (char c : alphabet) {
            if (c == address.at(pos))
                continue;
            QByteArray changed = address;
            changed[pos] = c;
            QVERIFY2(!IsAddrValid(changed.constData()), changed.constData());
        }
    }
}

WALLET_TEST_MAIN(TestBase58)
#include "tst_base58.moc"
