/*
 * Provides cryptographic helpers and mnemonic word lists for the development node, built on
 * OpenSSL. SHA-256, HMAC and PBKDF2 give keys and digests. seal encrypts with AES-256-GCM and
 * outputs nonce, ciphertext and tag joined together, and open expects exactly that layout and the
 * same associated data. An address is a zero version byte, a 20-byte payload and a 4-byte double
 * SHA-256 checksum, encoded in Base58; deriveAddress takes that payload from an HMAC of the seed.
 * WordList loads two word lists from Qt resources once and turns 20 random bytes into 15 words.
 */
#include "devcrypto.h"

#include <QFile>
#include <QTextStream>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

// Resources of a static library are registered explicitly, from the global namespace.
static void initWordListResource()
{
    Q_INIT_RESOURCE(wordlist);
}

namespace devnode {

namespace DevCrypto {

namespace {
const char kBase58Alphabet[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
// The sealed output is kNonceSize plus kTagSize, 28 bytes, longer than the plaintext.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
} // namespace

QByteArray sha256(const QByteArray& data)
{
    QByteArray out(32, '\0');
    unsigned int len = 0;
    EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<unsigned char*>(out.data()), &len, EVP_sha256(),
               nullptr);
    return out;
}

QByteArray doubleSha256(const QByteArray& data)
{
    return sha256(sha256(data));
}

QByteArray hmacSha256(const QByteArray& key, const QByteArray& data)
{
    QByteArray out(32, '\0');
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.constData(), key.size(), reinterpret_cast<const unsigned char*>(data.constData()),
         size_t(data.size()), reinterpret_cast<unsigned char*>(out.data()), &len);
    return out;
}

QByteArray randomBytes(int count)
{
    QByteArray out(count, '\0');
    // Throws instead of returning a buffer that was not filled with random bytes.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1)
        throw std::runtime_error("no random bytes");
    return out;
}

QByteArray deriveKey(const QByteArray& passphrase, const QByteArray& salt, int iterations)
{
    QByteArray key(32, '\0');
    // The 32-byte output matches the key size that seal and open pass to AES-256.
    PKCS5_PBKDF2_HMAC(passphrase.constData(), passphrase.size(),
                      reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(), iterations, EVP_sha256(),
                      key.size(), reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

QByteArray seal(const QByteArray& key, const QByteArray& plain, const QByteArray& aad)
{
    // A fresh random nonce on every call means sealing the same plaintext twice gives different
    // output.
    const QByteArray nonce = randomBytes(kNonceSize);
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                                aad.size()) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                                reinterpret_cast<const unsigned char*>(plain.constData()), plain.size()) == 1 &&
              EVP_EncryptFinal_ex(ctx, nullptr, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        throw std::runtime_error("encryption failed");
    // For example, a 10-byte plaintext seals to 12 + 10 + 16 = 38 bytes.
    return nonce + cipher + tag;
}

bool open(const QByteArray& key, const QByteArray& sealed, const QByteArray& aad, QByteArray* plain)
{
    // Anything shorter than 28 bytes cannot hold both a nonce and a tag.
    if (sealed.size() < kNonceSize + kTagSize)
        return false;
    const QByteArray nonce = sealed.left(kNonceSize);
    const QByteArray cipher = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    QByteArray tag = sealed.right(kTagSize);
    QByteArray out(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                                aad.size()) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                reinterpret_cast<const unsigned char*>(cipher.constData()), cipher.size()) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx, nullptr, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        wipe(out);
        return false;
    }
    *plain = out;
    return true;
}

void wipe(QByteArray& secret)
{
    // Detaching first makes the overwrite reach only this array's own buffer, not data shared with
    // other copies.
    if (!secret.isEmpty() && !secret.isDetached())
        secret.detach();
    if (!secret.isEmpty())
        OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    secret.clear();
}

QString base58Encode(const QByteArray& data)
{
    int zeros = 0;
    // Each leading zero byte becomes one leading '1' and is left out of the division.
    while (zeros < data.size() && data.at(zeros) == 0)
        ++zeros;
    // Repeated division of the big-endian number by 58.
    QByteArray digits;
    // digits holds base-58 digits with the least significant first. For example, {0x00, 0x3A} has
    // one zero, and 58 gives digits [0,1], which print reversed as "21"; the result is "121".
    for (int i = zeros; i < data.size(); ++i) {
        int carry = static_cast<unsigned char>(data.at(i));
        for (int j = 0; j < digits.size(); ++j) {
            carry += static_cast<unsigned char>(digits.at(j)) * 256;
            digits[j] = char(carry % 58);
            carry /= 58;
        }
        while (carry > 0) {
            digits.append(char(carry % 58));
            carry /= 58;
        }
    }
    QString out(zeros, QLatin1Char('1'));
    for (int j = digits.size() - 1; j >= 0; --j)
        out.append(QLatin1Char(kBase58Alphabet[static_cast<unsigned char>(digits.at(j))]));
    return out;
}

QByteArray base58Decode(const QString& text, bool* ok)
{
    *ok = false;
    int zeros = 0;
    while (zeros < text.size() && text.at(zeros) == QLatin1Char('1'))
        ++zeros;
    QByteArray bytes; // little-endian
    for (int i = zeros; i < text.size(); ++i) {
        // Characters outside ASCII cannot be in the alphabet. strchr also matches the terminating
        // NUL for a '\0' character, which the check on *pos rules out.
        const char* pos = text.at(i).unicode() < 128 ? strchr(kBase58Alphabet, text.at(i).toLatin1()) : nullptr;
        // An invalid character returns an empty array with *ok left false. Empty text succeeds
        // with an empty result.
        if (!pos || !*pos)
            return {};
        int carry = int(pos - kBase58Alphabet);
        for (int j = 0; j < bytes.size(); ++j) {
            carry += static_cast<unsigned char>(bytes.at(j)) * 58;
            bytes[j] = char(carry & 0xff);
            carry >>= 8;
        }
        while (carry > 0) {
            bytes.append(char(carry & 0xff));
            carry >>= 8;
        }
    }
    QByteArray out(zeros, '\0');
    for (int j = bytes.size() - 1; j >= 0; --j)
        out.append(bytes.at(j));
    *ok = true;
    return out;
}

QString addressFromPayload(const QByteArray& payload20)
{
    QByteArray raw = QByteArray(1, '\0') + payload20.left(20);
    raw += doubleSha256(raw).left(4);
    return base58Encode(raw);
}

bool isValidAddress(const QString& address)
{
    bool ok = false;
    const QByteArray raw = base58Decode(address, &ok);
    // 25 bytes are the version byte, a 20-byte payload and a 4-byte checksum.
    if (!ok || raw.size() != 25)
        return false;
    const char version = raw.at(0);
    // Both version 0 and version 5 are accepted, though addressFromPayload writes only 0.
    if (version != 0x00 && version != 0x05)
        return false;
    return doubleSha256(raw.left(21)).left(4) == raw.right(4);
}

QString deriveAddress(const QByteArray& seed, int index)
{
    // The index goes into the HMAC message as decimal text, for example "account/3", and the first
    // 20 bytes of the HMAC become the payload.
    return addressFromPayload(hmacSha256(seed, "account/" + QByteArray::number(index)).left(20));
}

} // namespace DevCrypto

const QStringList& WordList::words(int lang)
{
    // The lists are loaded once. A resource that fails to open leaves its list empty, and blank
    // lines and surrounding whitespace are dropped.
    static const std::array<QStringList, 2> lists = [] {
        initWordListResource();
        std::array<QStringList, 2> result;
        const char* files[2] = {":/devnode/wordlist/english.txt", ":/devnode/wordlist/chinese_simplified.txt"};
        for (int i = 0; i < 2; ++i) {
            QFile file(QString::fromLatin1(files[i]));
            if (file.open(QIODevice::ReadOnly)) {
                const QList<QByteArray> lines = file.readAll().split('\n');
                for (const QByteArray& line : lines) {
                    const QString word = QString::fromUtf8(line).trimmed();
                    if (!word.isEmpty())
                        result[size_t(i)].append(word);
                }
            }
        }
        return result;
    }();
    // Any language value other than 1 selects English.
    return lists[lang == 1 ? 1 : 0];
}

QString WordList::generate(int lang)
{
    const QStringList& list = words(lang);
    const QByteArray entropy = DevCrypto::randomBytes(20);
    const unsigned char check = static_cast<unsigned char>(DevCrypto::sha256(entropy).at(0));
    // 160 bits of entropy and the top 5 bits of its hash, read 11 bits at a time.
    QStringList out;
    // Bits are read most significant first within each byte. Bits 160 to 164 come from the top of
    // the check byte.
    auto bit = [&](int n) {
        if (n < 160)
            return (static_cast<unsigned char>(entropy.at(n / 8)) >> (7 - n % 8)) & 1;
        return (check >> (7 - (n - 160))) & 1;
    };
    // 15 words of 11 bits use 165 bits, that is 160 bits of entropy plus 5 checksum bits. Each
    // index is in 0..2047, and an index past the end of a short list yields an empty word.
    for (int w = 0; w < 15; ++w) {
        int index = 0;
        for (int b = 0; b < 11; ++b)
            index = (index << 1) | bit(w * 11 + b);
        out.append(list.value(index));
    }
    return out.join(QLatin1Char(' '));
}

int WordList::languageOf(const QStringList& seedWords)
{
    // English is tried first, and the first list that contains every word wins. An empty word list
    // returns -1.
    for (int lang = 0; lang < 2; ++lang) {
        const QStringList& list = words(lang);
        bool all = !seedWords.isEmpty();
        for (const QString& word : seedWords) {
            if (!list.contains(word)) {
                all = false;
                break;
            }
        }
        if (all)
            return lang;
    }
    return -1;
}

} // namespace devnode
