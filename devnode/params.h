#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace devnode {

// Reads the members of a request object as a chain's JSON-RPC server decodes them: a member of
// the wrong JSON type, or a required member that is missing, makes the whole request invalid
// (ErrInputPara). Members the method does not know are ignored. A null member counts as missing.
class Params
{
public:
    enum Need
    {
        Optional,
        Required
    };

    explicit Params(const QJsonObject& object) : m_object(object) {}

    QString string(const char* key, Need need = Optional);
    bool boolean(const char* key, Need need = Optional);
    // A JSON number without a fraction, within +-2^53.
    qint64 integer(const char* key, Need need = Optional, qint64 fallback = 0);
    QJsonArray array(const char* key, Need need = Optional);
    QJsonObject object(const char* key, Need need = Optional);
    bool has(const char* key) const;

    // False once any member was missing or of the wrong type.
    bool ok() const { return m_ok; }

private:
    QJsonValue take(const char* key, Need need);

    QJsonObject m_object;
    bool m_ok = true;
};

} // namespace devnode
