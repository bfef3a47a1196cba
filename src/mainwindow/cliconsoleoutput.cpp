#include "cliconsoleoutput.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <algorithm>

namespace {

// Letters, digits and "_" make up words; ".", "," and "-" between two of them join a longer one
// (1.5, 1,000, ticket-count).
bool isWordChar(QChar ch)
{
    // Chinese and Japanese run their words together without blanks: a value among such letters
    // still stands whole, or a passphrase in a sentence of them would show.
    switch (ch.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return false;
    default:
        return ch.isLetterOrNumber() || ch.isMark() || ch == QLatin1Char('_');
    }
}

bool isJoiner(QChar ch)
{
    return ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QLatin1Char('-');
}

// True when text[from, from + length) is not part of a longer word, number, hash or address.
bool standsWhole(const QString& text, int from, int length)
{
    const int end = from + length;
    if (from > 0) {
        const QChar before = text.at(from - 1);
        if (isWordChar(before) || (isJoiner(before) && from > 1 && isWordChar(text.at(from - 2))))
            return false;
    }
    if (end < text.size()) {
        const QChar after = text.at(end);
        if (isWordChar(after) || (isJoiner(after) && end + 1 < text.size() && isWordChar(text.at(end + 1))))
            return false;
    }
    return true;
}

} // namespace

QString MaskHiddenWords(const QString& text, const QStringList& hidden)
{
    // One pass over the text with an Aho-Corasick automaton of the hidden texts finds, at each end,
    // every hidden text that ends there; the longest that stands whole at each start is replaced.
    struct Node
    {
        int fail = 0;
        int length = 0; // of the hidden text that ends here, 0 for none
        int output = 0; // the nearest node on the fail chain where one ends, 0 for none
        int depth = 0;
    };
    QVector<Node> nodes(1);
    QHash<quint64, int> edges;
    const auto edge = [&edges](int node, QChar ch) { return edges.value((quint64(node) << 16) | ch.unicode(), -1); };
    for (const QString& word : hidden) {
        int node = 0;
        for (const QChar ch : word) {
            int next = edge(node, ch);
            if (next < 0) {
                next = nodes.size();
                Node child;
                child.depth = nodes.at(node).depth + 1;
                nodes.append(child);
                edges.insert((quint64(node) << 16) | ch.unicode(), next);
            }
            node = next;
        }
        if (node)
            nodes[node].length = word.size();
    }
    if (nodes.size() == 1)
        return text;
    // Fail links, parents before children.
    QVector<QPair<int, QChar>> byDepth; // (node, the character that leads to it), from its parent
    QVector<int> parentOf(nodes.size(), 0);
    for (auto it = edges.cbegin(); it != edges.cend(); ++it) {
        parentOf[it.value()] = int(it.key() >> 16);
        byDepth.append({it.value(), QChar(ushort(it.key() & 0xffff))});
    }
    std::sort(byDepth.begin(), byDepth.end(), [&nodes](const QPair<int, QChar>& a, const QPair<int, QChar>& b) {
        return nodes.at(a.first).depth < nodes.at(b.first).depth;
    });
    for (const auto& [node, ch] : byDepth) {
        const int parent = parentOf.at(node);
        int fail = 0;
        if (parent) {
            for (int f = nodes.at(parent).fail;; f = nodes.at(f).fail) {
                const int next = edge(f, ch);
                if (next >= 0) {
                    fail = next;
                    break;
                }
                if (!f)
                    break;
            }
        }
        nodes[node].fail = fail;
        nodes[node].output = nodes.at(fail).length ? fail : nodes.at(fail).output;
    }

    QVector<int> longest(text.size(), 0); // at each start
    int state = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        for (;;) {
            const int next = edge(state, ch);
            if (next >= 0) {
                state = next;
                break;
            }
            if (!state)
                break;
            state = nodes.at(state).fail;
        }
        for (int n = nodes.at(state).length ? state : nodes.at(state).output; n; n = nodes.at(n).output) {
            const int length = nodes.at(n).length;
            const int from = i + 1 - length;
            if (length > longest.at(from) && standsWhole(text, from, length))
                longest[from] = length;
        }
    }
    QString masked;
    masked.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (longest.at(i)) {
            masked += kConsoleMask;
            i += longest.at(i);
        } else {
            masked += text.at(i);
            ++i;
        }
    }
    return masked;
}
