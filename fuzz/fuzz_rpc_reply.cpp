// The connector's reading of a reply body: id matching, result and error, the error's display
// text, and the masking of secrets in the logged body.

#include "fuzzmain.h"

#include "connector/jsonrpc.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QStringList kSecretKeys{QStringLiteral("passwd"), QStringLiteral("oldPass"), QStringLiteral("newPass"),
                              QStringLiteral("seed")};

// No member named like a secret may keep a value other than "***" in a masked JSON body.
bool secretsMasked(const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (kSecretKeys.contains(it.key()) && it.value() != QJsonValue(QStringLiteral("***")))
                return false;
            if (!secretsMasked(it.value()))
                return false;
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            if (!secretsMasked(element))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the request id the reply answers, -1 included.
    const int requestId = int(data[0]) - 1;
    const QByteArray body = FuzzSupport::bytes(data + 1, size - 1);

    const JsonRpcReply reply = ParseJsonRpcReply(body, requestId);
    FUZZ_CHECK(reply.id == -1 || (reply.idMatches && reply.id == requestId));
    FUZZ_CHECK(!reply.idMatches || reply.id == requestId);
    (void)ErrorDisplayText(reply.error);

    const QByteArray masked = MaskSecretsForLog(body);
    QJsonParseError parseError;
    const QJsonDocument original = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError) {
        const QJsonDocument logged = QJsonDocument::fromJson(masked);
        FUZZ_CHECK(!logged.isNull());
        FUZZ_CHECK(secretsMasked(logged.isArray() ? QJsonValue(logged.array()) : QJsonValue(logged.object())));
        (void)original;
    }
    return 0;
}
