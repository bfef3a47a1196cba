/*
 * Reads typed members from one request object and keeps a single flag recording whether any
 * required member was missing or any present member had the wrong type. Each getter goes through
 * take(), which checks presence, then checks the type itself. On failure it returns an empty or
 * fallback value, so a handler can read every member first and test ok() once.
 */
#include "params.h"

#include <cmath>

namespace devnode {

QJsonValue Params::take(const char* key, Need need)
{
    const QJsonValue v = m_object.value(QLatin1String(key));
    // Only Required members fail when absent; an absent optional one comes back undefined or null.
    if ((v.isUndefined() || v.isNull()) && need == Required)
        m_ok = false;
    return v;
}

bool Params::has(const char* key) const
{
    const QJsonValue v = m_object.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

QString Params::string(const char* key, Need need)
{
    const QJsonValue v = take(key, need);
    if (v.isString())
        return v.toString();
    // A member that is present but not a string fails even when optional; an absent one yields an
    // empty string.
    if (!v.isUndefined() && !v.isNull())
        m_ok = false;
    return QString();
}

bool Params::boolean(const char* key, Need need)
{
    const QJsonValue v = take(key, need);
    if (v.isBool())
        return v.toBool();
    if (!v.isUndefined() && !v.isNull())
        m_ok = false;
    return false;
}

qint64 Params::integer(const char* key, Need need, qint64 fallback)
{
    const QJsonValue v = take(key, need);
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Accepts whole numbers up to 2^53 in magnitude: 3.0 gives 3, while 2.5 or 1e20 clear ok
        // and return the fallback.
        if (std::floor(d) == d && std::fabs(d) <= 9007199254740992.0)
            return qint64(d);
        m_ok = false;
        return fallback;
    }
    if (!v.isUndefined() && !v.isNull())
        m_ok = false;
    // An absent optional member also returns the fallback.
    return fallback;
}

QJsonArray Params::array(const char* key, Need need)
{
    const QJsonValue v = take(key, need);
    if (v.isArray())
        return v.toArray();
    if (!v.isUndefined() && !v.isNull())
        m_ok = false;
    return QJsonArray();
}

QJsonObject Params::object(const char* key, Need need)
{
    const QJsonValue v = take(key, need);
    if (v.isObject())
        return v.toObject();
    if (!v.isUndefined() && !v.isNull())
        m_ok = false;
    return QJsonObject();
}

} // namespace devnode
