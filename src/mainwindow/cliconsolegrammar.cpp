/*
 * Supplies the console's masking with its reading of the client's grammar. Anchored regular
 * expressions recognise option names, plain words, words that name a secret and secret options. A
 * command table, built once, is matched by its longest word prefix, and hiddenOptions() turns the
 * chosen command into the letters whose values are hidden. secretJsonValues() gathers the values
 * under secret JSON members at any depth, every occurrence of a repeated member included. It walks
 * the text by hand first and falls back to QJsonDocument's tree. The static expressions and tables
 * are built on first use and shared by every later call.
 */
#include "cliconsolegrammar.h"

#include "connector/jsonrpc.h"
#include "connector/methodmap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace ConsoleGrammar {

namespace {

// Names of a passphrase, a mnemonic or a private key, as option and member names spell them.
const QLatin1String kSecretValueNames(
    "((old|new)[_-]?)?(passw(or)?d|passphrase|pwd)|(old|new)[_-]?pass|seed|mnemonic|(import[_-]?)?priv(ate)?[_-]?key");

} // namespace

QString withoutQuotes(QString word)
{
    // Every quote goes, wherever it stands, not only at the ends: "'-p'" becomes -p and it's
    // becomes its.
    return word.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
}

bool isOptionName(const QString& word)
{
    // One or two dashes, a letter, then word characters or dashes: "-p" and "--offset" match,
    // while "-", "-1" and "---x" do not.
    static const QRegularExpression option(QRegularExpression::anchoredPattern(QStringLiteral("--?[A-Za-z][\\w-]*")));
    return option.match(word).hasMatch();
}

bool isPlainWord(const QString& word)
{
    // Only letters, digits, "_", "." and "-", so any quote, "=" or blank fails it.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[\\w.-]+")));
    return plain.match(word).hasMatch();
}

bool namesSecret(const QString& word)
{
    // Anchored, so each part must be a secret's name as a whole: "seed_box" is one part, because
    // "_" is no separator, and it fails, while "--seed" passes.
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("-*(unlock|%1)").arg(kSecretValueNames)),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[.=:,{}\\[\\] ]"));
    QString unquoted = withoutQuotes(word);
    // Tabs and other blanks become plain spaces, since the separator class holds only " ".
    for (QChar& ch : unquoted) {
        if (ch.isSpace())
            ch = QLatin1Char(' ');
    }
    // A quoted JSON member such as {"passwd":"x"} splits at braces and ":" into passwd and x, and
    // passwd matches.
    const QStringList parts = unquoted.split(separators, Qt::SkipEmptyParts);
    return takesSecretParameters(unquoted) ||
           std::any_of(parts.begin(), parts.end(), [](const QString& part) { return name.match(part).hasMatch(); });
}

// named is tried first, so "-pwd" or "-passwd=x" counts whatever the command's letters are. Only
// the single-letter forms depend on letters, compared in lower case because the expressions ignore
// case.
SecretOption secretOption(const QString& word, const QString& letters, QString* prefix, QString* value)
{
    const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
    // DotMatchesEverything lets a value after "=" hold line breaks.
    static const QRegularExpression named(
        QRegularExpression::anchoredPattern(
            QStringLiteral("(?<name>--?(%1))(?<eq>=(?<value>.*))?").arg(kSecretValueNames)),
        options);
    // Needs "=" after the letter, so "--pS" and "--offset" fail here and, having two dashes, fail
    // the short form too.
    static const QRegularExpression longOption(
        QRegularExpression::anchoredPattern(QStringLiteral("(--([a-z]))(=(.*))?")), options);
    // One dash, a letter, an optional "=" and anything glued on: "-pS" gives prefix "-p" and value
    // S, and "-p=S" gives prefix "-p=" and value S. With o among the letters, "-offset" is read as
    // "-o" with value ffset.
    static const QRegularExpression shortOption(
        QRegularExpression::anchoredPattern(QStringLiteral("(-([a-z]))(=?)(.*)")), options);
    const QString unquoted = withoutQuotes(word);
    QString kept;
    QString rest;
    if (const QRegularExpressionMatch m = named.match(unquoted); m.hasMatch()) {
        if (m.capturedLength(QStringLiteral("eq")) == 0)
            return SecretOption::Alone;
        kept = m.captured(QStringLiteral("name")) + QLatin1Char('=');
        rest = m.captured(QStringLiteral("value"));
    } else if (const QRegularExpressionMatch m = longOption.match(unquoted);
               m.hasMatch() && letters.contains(m.captured(2).toLower())) {
        if (m.capturedLength(3) == 0)
            return SecretOption::Alone;
        kept = m.captured(1) + QLatin1Char('=');
        rest = m.captured(4);
    } else if (const QRegularExpressionMatch m = shortOption.match(unquoted);
               m.hasMatch() && letters.contains(m.captured(2).toLower())) {
        // "-p=" is not Alone: it is WithValue with an empty value and prefix "-p=".
        if (m.capturedLength(3) == 0 && m.capturedLength(4) == 0)
            return SecretOption::Alone;
        kept = m.captured(1) + m.captured(3);
        rest = m.captured(4);
    } else {
        return SecretOption::None;
    }
    // prefix and value are written only for WithValue. For None and Alone they keep what the
    // caller had.
    if (prefix)
        *prefix = kept;
    if (value)
        *value = rest;
    return SecretOption::WithValue;
}

bool isClientSubcommand(const QString& command, const QString& word)
{
    // Only "seed" has subcommands exempt from counting as secret words.
    return command == QLatin1String("seed") &&
           (word == QLatin1String("generate") || word == QLatin1String("save") || word == QLatin1String("get"));
}

const QVector<ClientCommand>& clientCommands()
{
    // The immediately invoked lambda fills the table once. Later calls return the same vector, so
    // pointers from clientCommand() stay valid.
    static const QVector<ClientCommand> commands = [] {
        const struct
        {
            const char* words;
            const char* options;
            const char* secretOptions;
        } table[] = {{"help", "", ""},
                     {"close", "", ""},
                     {"version", "", ""},
                     {"wallet status", "", ""},
                     {"wallet lock", "", ""},
                     {"wallet unlock", "pst", "p"},
                     {"wallet set_pwd", "on", "on"},
                     {"seed generate", "l", ""},
                     {"seed save", "sp", "sp"},
                     {"seed get", "p", "p"},
                     {"account list", "", ""},
                     {"account create", "l", ""},
                     {"account set_label", "al", ""},
                     {"account balance", "ae", ""},
                     {"send", "ftan", ""},
                     {"tx list", "fcd", ""},
                     {"net peer_info", "", ""},
                     {"net is_sync", "", ""},
                     {"net info", "", ""},
                     {"net time", "", ""},
                     {"net last_header", "", ""},
                     {"ticket count", "", ""},
                     {"ticket auto_mining", "f", ""},
                     {"ticket bind_miner", "bo", ""},
                     {"rpc", "", ""},
                     {"fault", "", ""},
                     {"make_blocks", "", ""}};
        QVector<ClientCommand> out;
        // "wallet unlock" becomes the words wallet and unlock. The option letters are copied as
        // they stand.
        for (const auto& row : table)
            out.append({QString::fromLatin1(row.words).split(QLatin1Char(' ')), QString::fromLatin1(row.options),
                        QString::fromLatin1(row.secretOptions)});
        return out;
    }();
    return commands;
}

// Returns a pointer into the static table, or null when no command's words begin args.
const ClientCommand* clientCommand(const QStringList& args)
{
    const ClientCommand* best = nullptr;
    for (const ClientCommand& command : clientCommands()) {
        const int n = command.words.size();
        // The comparison is exact and case-sensitive. The strict "<" keeps the first of equally
        // long matches. ["wallet","unlock","-p","x"] matches only "wallet unlock", while ["seed"]
        // alone matches nothing, because the table has no one-word seed entry.
        if (args.size() >= n && args.mid(0, n) == command.words && (!best || best->words.size() < n))
            best = &command;
    }
    return best;
}

QString hiddenOptions(const ClientCommand* command)
{
    // Trace for "wallet unlock" (options pst, secret p): start with p, then add o and n, which it
    // does not take, and leave out s, which it does, giving "pon". "wallet lock" gives "pons", as
    // does null.
    QString letters = command ? command->secretOptions : QString();
    for (const QChar letter : QStringLiteral("pons")) {
        if (!command || !command->options.contains(letter))
            letters += letter;
    }
    return letters;
}

bool takesSecretParameters(const QString& method)
{
    static const QStringList methods = [] {
        // The method names come once from the method table for the five secret-carrying ids. The
        // later lookup ignores case.
        const QMap<IdType, QString> table = MethodTable(0);
        QStringList out;
        for (const IdType id : {ID_UnLock, ID_SetPasswd, ID_SaveSeed, ID_GetSeed, ID_ImportPrivkey})
            out << table.value(id);
        return out;
    }();
    return methods.contains(method, Qt::CaseInsensitive);
}

namespace {

// A scalar as the collected values hold it: a string's text, anything else as JSON writes it.
QString scalarText(const QJsonValue& value)
{
    // QJsonDocument writes only arrays and objects, so a non-string scalar is written as a
    // one-element array and its brackets are cut: 12 gives "[12]", then 12, and true gives true.
    return value.isString()
               ? value.toString()
               : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// One JSON value, read as JSON reads it, as the only element of an array; empty when it is none.
QJsonArray asArray(const QStringRef& value)
{
    // Text that is no JSON gives an empty array. Text such as 1,2 gives two elements, which is why
    // callers require exactly one.
    return QJsonDocument::fromJson('[' + value.toUtf8() + ']').array();
}

// Walks a JSON text that QJsonDocument has read, member by member as written: QJsonObject keeps
// one of a repeated member only, while the text, and a node that reads it, may hold more.
class SecretMemberWalk
{
public:
    // Holds a reference to text, so the text must outlive the walk. Found values go to values.
    SecretMemberWalk(const QString& text, QStringList* values) : m_text(text), m_values(values) {}

    // False when the text is not as JSON writes it.
    bool walk()
    {
        // The whole text must be one value followed only by blanks.
        if (!value(false))
            return false;
        skipBlanks();
        return m_at == m_text.size();
    }

private:
    void skipBlanks()
    {
        // Only JSON's four whitespace characters are skipped here.
        while (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char(' ') || m_text.at(m_at) == QLatin1Char('\t') ||
                                        m_text.at(m_at) == QLatin1Char('\n') || m_text.at(m_at) == QLatin1Char('\r')))
            ++m_at;
    }

    bool next(QChar ch)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text.at(m_at) == ch) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool string(QString* out)
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text.at(m_at) != QLatin1Char('"'))
            return false;
        const int from = m_at++;
        bool escaped = false;
        // A backslash skips the character after it, so an escaped quote does not end the string.
        for (; m_at < m_text.size() && m_text.at(m_at) != QLatin1Char('"'); ++m_at) {
            if (m_text.at(m_at) == QLatin1Char('\\')) {
                escaped = true;
                ++m_at;
            }
        }
        if (m_at >= m_text.size())
            return false;
        ++m_at;
        // Without escapes, the raw characters between the quotes are the string.
        if (!escaped) {
            *out = m_text.mid(from + 1, m_at - from - 2);
            return true;
        }
        // Escapes as JSON reads them.
        const QJsonArray decoded = asArray(m_text.midRef(from, m_at - from));
        if (decoded.size() != 1 || !decoded.at(0).isString())
            return false;
        *out = decoded.at(0).toString();
        return true;
    }

    // secret is inherited downward: once a member's key is secret, every string and scalar beneath
    // it, at any depth, is collected. Keys themselves never are.
    bool value(bool secret)
    {
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const QChar ch = m_text.at(m_at);
        if (ch == QLatin1Char('{')) {
            ++m_at;
            if (next(QLatin1Char('}')))
                return true;
            do {
                QString key;
                // A trailing comma, as in {"a":1,}, fails here, because no string follows.
                if (!string(&key) || !next(QLatin1Char(':')) || !value(secret || IsSecretJsonMember(key)))
                    return false;
            } while (next(QLatin1Char(',')));
            return next(QLatin1Char('}'));
        }
        if (ch == QLatin1Char('[')) {
            ++m_at;
            if (next(QLatin1Char(']')))
                return true;
            do {
                if (!value(secret))
                    return false;
            } while (next(QLatin1Char(',')));
            return next(QLatin1Char(']'));
        }
        if (ch == QLatin1Char('"')) {
            QString text;
            if (!string(&text))
                return false;
            if (secret)
                *m_values << text;
            return true;
        }
        // A number, true, false or null.
        const int from = m_at;
        // A non-secret scalar is only skipped, not checked. secretJsonValues() has already had the
        // whole text accepted by QJsonDocument.
        while (m_at < m_text.size() && !QStringLiteral(",]} \t\n\r").contains(m_text.at(m_at)))
            ++m_at;
        if (m_at == from)
            return false;
        if (secret) {
            const QJsonArray scalar = asArray(m_text.midRef(from, m_at - from));
            if (scalar.size() != 1)
                return false;
            *m_values << scalarText(scalar.at(0));
        }
        return true;
    }

    const QString& m_text;
    QStringList* m_values;
    int m_at = 0;
};

} // namespace

bool secretJsonValues(const QString& text, QStringList* values, bool* isObject)
{
    // isObject is set before the validity check, so text that is no JSON reports false there too.
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
    if (isObject)
        *isObject = json.isObject();
    if (json.isNull())
        return false;
    QStringList walked;
    // The walk collects into a local list, so a failed walk leaves values untouched. It keeps both
    // values of {"password":"a","password":"b"}, where QJsonObject keeps one.
    if (SecretMemberWalk(text, &walked).walk()) {
        *values << walked;
        return true;
    }
    // Read as JSON does all the same, should the walk not follow it.
    const std::function<void(const QJsonValue&, bool)> collect = [&](const QJsonValue& value, bool secret) {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                collect(it.value(), secret || IsSecretJsonMember(it.key()));
        } else if (value.isArray()) {
            for (const QJsonValue& v : value.toArray())
                collect(v, secret);
        } else if (secret) {
            *values << scalarText(value);
        }
    };
    collect(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()), false);
    return true;
}

// marked must hold at least args.size() entries.
void markSecretValues(const QStringList& args, int first, const QString& letters, QVector<bool>& marked)
{
    // Reads "-x VALUE" pairs from first. A name given as the last argument has no value and ends
    // the loop.
    for (int i = first; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        // Any argument in a name's place that has no leading dash, or is a lone "-", ends the
        // pairs.
        if (!name.startsWith(QLatin1Char('-')) || name.size() < 2)
            return;
        // Only two-character names count, and case matters here, unlike in secretOption(). With
        // ["wallet","unlock","-p","pw","-t","10"], first 2 and letters pon, index 3 is marked and
        // "-t" is passed over.
        if (name.size() == 2 && letters.contains(name.at(1)))
            marked[i + 1] = true;
    }
}

} // namespace ConsoleGrammar
