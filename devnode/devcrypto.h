#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace devnode {

// Cryptographic building blocks of the development node, all on top of libcrypto.
namespace DevCrypto {

QByteArray sha256(const QByteArray& data);
QByteArray doubleSha256(const QByteArray& data);
QByteArray hmacSha256(const QByteArray& key, const QByteArray& data);
QByteArray randomBytes(int count);

// PBKDF2-HMAC-SHA256, 32-byte key.
QByteArray deriveKey(const QByteArray& passphrase, const QByteArray& salt, int iterations);

// AES-256-GCM. The sealed form is nonce (12 bytes) + ciphertext + tag (16 bytes).
QByteArray seal(const QByteArray& key, const QByteArray& plain, const QByteArray& aad);
// False when the key is wrong or the data was altered.
bool open(const QByteArray& key, const QByteArray& sealed, const QByteArray& aad, QByteArray* plain);

// Overwrites a buffer that held a secret before it is released.
void wipe(QByteArray& secret);

QString base58Encode(const QByteArray& data);
QByteArray base58Decode(const QString& text, bool* ok);
// Base58Check address: version byte 0x00, 20-byte payload, 4-byte double SHA-256 checksum.
QString addressFromPayload(const QByteArray& payload20);
bool isValidAddress(const QString& address);

// Account address number `index` of a seed: HMAC-SHA256(seed, "account/" + index), first 20 bytes.
QString deriveAddress(const QByteArray& seed, int index);

} // namespace DevCrypto

// The standard 2048-word mnemonic lists, English (lang 0) and Simplified Chinese (lang 1).
class WordList
{
public:
    static const QStringList& words(int lang);
    // 15 words from 160 bits of fresh entropy plus a 5-bit checksum, joined by single blanks.
    static QString generate(int lang);
    // The language whose list holds every word, or -1.
    static int languageOf(const QStringList& words);
};

} // namespace devnode
