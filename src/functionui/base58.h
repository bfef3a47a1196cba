#pragma once

// Address codec: Base58 decoding and the Base58Check address test, with the double SHA-256 it
// needs. Header only. The SHA-256 state is kept in unsigned long words, which are 64 bits wide
// on our targets, so every step masks or computes in 32 bits explicitly.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct sha256_context
{
    unsigned long total[2];   // bytes hashed: low word modulo 2^32, high word counts its wraps
    unsigned long state[8];   // working hash values, 32 bits each
    unsigned char buffer[64]; // bytes of the current incomplete block
};

static const unsigned char sha256_padding[64] = {0x80};

// A 32-byte digest, bytes in output order.
class uint256
{
public:
    uint256() { std::memset(m_data, 0, sizeof(m_data)); }

    unsigned char* begin() { return m_data; }
    unsigned char* end() { return m_data + sizeof(m_data); }
    const unsigned char* begin() const { return m_data; }
    const unsigned char* end() const { return m_data + sizeof(m_data); }
    static constexpr std::size_t size() { return 32; }

    bool operator==(const uint256& other) const { return std::memcmp(m_data, other.m_data, sizeof(m_data)) == 0; }
    bool operator!=(const uint256& other) const { return !(*this == other); }

private:
    unsigned char m_data[32];
};

namespace base58detail {

inline std::uint32_t rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

inline std::uint32_t loadBigEndian(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

inline void storeBigEndian(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

inline bool isBase58Space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Zeroes a buffer in a way the optimiser may not drop as a dead store before the free.
inline void cleanse(std::vector<unsigned char>& bytes)
{
    volatile unsigned char* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p[i] = 0;
}

struct CleanseOnExit
{
    std::vector<unsigned char>& bytes;
    ~CleanseOnExit() { cleanse(bytes); }
};

static const char* const pszBase58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

} // namespace base58detail

// One SHA-256 compression of a 64-byte block.
inline void sha256_process(sha256_context* ctx, const unsigned char* data)
{
    static const std::uint32_t K[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    using base58detail::rotr;

    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = base58detail::loadBigEndian(data + 4 * i);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }

    std::uint32_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = static_cast<std::uint32_t>(ctx->state[i] & 0xFFFFFFFFul);
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7];
        const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
        const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        v[7] = g;
        v[6] = f;
        v[5] = e;
        v[4] = d + t1;
        v[3] = c;
        v[2] = b;
        v[1] = a;
        v[0] = t1 + t2;
    }
    for (int i = 0; i < 8; ++i)
        ctx->state[i] = (ctx->state[i] + v[i]) & 0xFFFFFFFFul;
}

inline void sha256_update(sha256_context* ctx, const unsigned char* input, unsigned long ilen)
{
    if (ilen == 0)
        return;

    unsigned long left = ctx->total[0] & 0x3F;
    const unsigned long fill = 64 - left;

    const std::uint64_t sum = std::uint64_t(ctx->total[0]) + ilen;
    ctx->total[0] = static_cast<unsigned long>(sum & 0xFFFFFFFFu);
    ctx->total[1] = static_cast<unsigned long>((ctx->total[1] + (sum >> 32)) & 0xFFFFFFFFu);

    if (left && ilen >= fill) {
        std::memcpy(ctx->buffer + left, input, fill);
        sha256_process(ctx, ctx->buffer);
        input += fill;
        ilen -= fill;
        left = 0;
    }
    while (ilen >= 64) {
        sha256_process(ctx, input);
        input += 64;
        ilen -= 64;
    }
    if (ilen > 0)
        std::memcpy(ctx->buffer + left, input, ilen);
}

// Hashed in place of an empty range, which is the empty message.
static unsigned char pblank[1];

// SHA-256 of the SHA-256 digest of a contiguous range of bytes.
template <typename T1> uint256 Hash(const T1 pbegin, const T1 pend)
{
    const unsigned char* data = pbegin == pend ? pblank : reinterpret_cast<const unsigned char*>(&*pbegin);
    unsigned long length = static_cast<unsigned long>((pend - pbegin) * sizeof(*pbegin));

    unsigned char digest[32];
    for (int round = 0; round < 2; ++round) {
        sha256_context ctx;
        ctx.total[0] = 0;
        ctx.total[1] = 0;
        ctx.state[0] = 0x6A09E667;
        ctx.state[1] = 0xBB67AE85;
        ctx.state[2] = 0x3C6EF372;
        ctx.state[3] = 0xA54FF53A;
        ctx.state[4] = 0x510E527F;
        ctx.state[5] = 0x9B05688C;
        ctx.state[6] = 0x1F83D9AB;
        ctx.state[7] = 0x5BE0CD19;

        sha256_update(&ctx, data, length);

        // Length in bits, taken before the padding moves the count on.
        const std::uint32_t high =
            static_cast<std::uint32_t>(((ctx.total[0] >> 29) | (ctx.total[1] << 3)) & 0xFFFFFFFFul);
        const std::uint32_t low = static_cast<std::uint32_t>((ctx.total[0] << 3) & 0xFFFFFFFFul);
        unsigned char msglen[8];
        base58detail::storeBigEndian(msglen, high);
        base58detail::storeBigEndian(msglen + 4, low);

        const unsigned long last = ctx.total[0] & 0x3F;
        const unsigned long padn = last < 56 ? 56 - last : 120 - last;
        sha256_update(&ctx, sha256_padding, padn);
        sha256_update(&ctx, msglen, 8);

        for (int i = 0; i < 8; ++i)
            base58detail::storeBigEndian(digest + 4 * i, static_cast<std::uint32_t>(ctx.state[i] & 0xFFFFFFFFul));
        data = digest;
        length = sizeof(digest);
    }

    uint256 result;
    std::memcpy(result.begin(), digest, sizeof(digest));
    return result;
}

// Decodes NUL-terminated Base58 text. Whitespace may surround the text but not split it. On
// failure vchRet keeps what it held.
inline bool DecodeBase58(const char* psz, std::vector<unsigned char>& vchRet)
{
    using base58detail::isBase58Space;

    while (*psz && isBase58Space(*psz))
        ++psz;
    std::size_t zeroes = 0;
    while (*psz == '1') {
        ++zeroes;
        ++psz;
    }

    // 733/1000 rounds log(58)/log(256) up, so the buffer always holds the value.
    std::vector<unsigned char> b256(std::strlen(psz) * 733 / 1000 + 1);
    const base58detail::CleanseOnExit cleanseB256{b256};
    std::size_t length = 0;
    while (*psz && !isBase58Space(*psz)) {
        const char* ch = std::strchr(base58detail::pszBase58, *psz);
        if (!ch)
            return false;
        int carry = static_cast<int>(ch - base58detail::pszBase58);
        std::size_t i = 0;
        for (auto it = b256.rbegin(); (carry != 0 || i < length) && it != b256.rend(); ++it, ++i) {
            carry += 58 * (*it);
            *it = static_cast<unsigned char>(carry % 256);
            carry /= 256;
        }
        assert(carry == 0);
        length = i;
        ++psz;
    }
    while (isBase58Space(*psz))
        ++psz;
    if (*psz != 0)
        return false;

    auto it = b256.begin() + static_cast<std::ptrdiff_t>(b256.size() - length);
    while (it != b256.end() && *it == 0)
        ++it;
    base58detail::cleanse(vchRet);
    vchRet.reserve(zeroes + static_cast<std::size_t>(b256.end() - it));
    vchRet.assign(zeroes, 0x00);
    vchRet.insert(vchRet.end(), it, b256.end());
    return true;
}

// Base58Check address of version 0x00 or 0x05 with a 20-byte payload.
inline bool IsAddrValid(const char* psz)
{
    std::vector<unsigned char> vch;
    const base58detail::CleanseOnExit cleanseVch{vch};
    if (!DecodeBase58(psz, vch))
        return false;
    if (vch.size() < 4)
        return false;

    const std::size_t body = vch.size() - 4;
    const uint256 hash = Hash(vch.begin(), vch.begin() + static_cast<std::ptrdiff_t>(body));
    if (std::memcmp(hash.begin(), vch.data() + body, 4) != 0)
        return false;

    // What is left after the checksum: the version byte and the payload.
    const std::size_t payloadSize = body == 0 ? 0 : body - 1;
    return body > 0 && (vch[0] == 0x00 || vch[0] == 0x05) && payloadSize == 20;
}
