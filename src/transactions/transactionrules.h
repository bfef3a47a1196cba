#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

// The kind of a history transaction; also the bit number of the type filter's mask.
enum TransactionsType
{
    TxOther = 0,
    TxMined = 1,
    TxSent = 2,
    TxFreezeMining = 3,
    TxReceived = 4,
    TxMiningWithdraw = 5,
    TxToSelf = 6,
    TxBackNotify = 7, // never produced by the classifier
    TxFailed = 8,
    TxTicketBought = 9,
    TxTicketClosed = 10
};

// What the classifier looks at. A label is the own list's label of the address, empty when the
// address is not one of ours.
struct TxFacts
{
    QString execer;
    QString actionName;
    int receiptTy = 0;
    QString fromAddress;
    QString toAddress;
    QString fromLabel;
    QString toLabel;
};

// The mining executors' addresses and the edition (coin type 1 mines through "mirex").
struct TxExecutors
{
    QString ticketAddr;
    QString mirexAddr;
    int coinsType = 0;
};

// The executors of the running configuration.
TxExecutors CurrentTxExecutors();

// The first matching rule decides: failed execution, ticket actions, coins to the ticket
// executor, the mirex variants (coin type 1 only), then by the labels.
TransactionsType ClassifyTransaction(const TxFacts& facts, const TxExecutors& executors);

// Mined, received and taken back from mining count as income ("+ "); everything else as "- ".
bool IsIncomeType(TransactionsType type);

// Base units in coins cut to 4 decimals, always printed with 4 decimals.
QString TxCoinsText(double baseUnits);
// "+ " or "- ", the coins, a blank and the symbol.
QString TxAmountText(TransactionsType type, double amount, const QString& symbol);
// The explicit-type entry signs differently: "- " for sent, frozen and failed only.
QString TxAmountTextForGivenType(TransactionsType type, double amount, const QString& symbol);
QString TxFeeText(double fee, const QString& symbol);

// Amount plus fee for the detail dialog's net line; the amount text unchanged when either text
// does not split into sign, number and symbol at its blanks.
QString TxNetAmountText(const QString& amountText, const QString& feeText, const QString& symbol);

// The detail dialog's suffix for an address: the own label first, then the friends' one.
QString TxLabelSuffix(const QString& address, const QMap<QString, QString>& myLabels,
                      const QMap<QString, QString>& friendLabels);

// The WalletTxList parameter object as text, members in the order the node expects.
QByteArray WalletTxListParams(const QString& fromTx, int count, int direction);

// A paging key: the height in 13 digits, then the index in the block in 5 digits.
QString TxPageKey(qint64 height, qint64 index);

// The error text of a failed receipt: the "log" of its first log of "ty" 1, only when the
// receipt's own "ty" is 1.
QString TxErrorLog(const QVariantMap& receipt);

// One element of a WalletTxList reply, missing members read as empty or 0.
struct TxDetail
{
    unsigned int blockTime = 0;
    QString toAddress;
    QString fromAddress;
    QString txHash;
    double amount = 0;
    qint64 fee = 0; // 64 bits: a fee of 2^31 base units or more does not wrap
    QString execer;
    QString actionName;
    int receiptTy = 0;
    QString note;
    QString errorLog;
    qint64 height = 0;
    qint64 index = 0;
};
TxDetail ParseTxDetail(const QVariantMap& element);

// Where the history list stands and what it asks the node for. Every list request is answered
// under the same id, so each carries a sequence number: only the answer to the latest request
// counts. A ">" or "<" is ignored while a page change is on its way, so repeated clicks send
// one request; a refresh on its way gives way to them. Failed or empty answers to a later page leave the page as it
// was. The timed refresh waits while any list request is on its way: a node slower than the
// interval would otherwise see each answer overtaken by the next request, and never show one.
class TxPager
{
public:
    struct Request
    {
        QString fromTx;
        int direction = 0;
        quint64 seq = 0;
    };

    enum class Outcome
    {
        Ignored,   // the answer to an older request
        Shown,     // a page change: its rows replace the page, which opens at its first row
        Refreshed, // the page on show again: its rows replace it, the reader keeps the place
        KeptEmpty, // no rows beyond the page shown: it stays
        KeptError  // the node refused: the page stays, the user is told
    };

    // Each returns the request to send; nothing when the click is ignored.
    Request firstPage();
    std::optional<Request> prevPage();
    std::optional<Request> nextPage();
    // The latest request again, under a new number (the refresh thread's tick).
    Request refresh();

    Outcome replyArrived(quint64 seq, bool error, int count, const QString& firstKey, const QString& lastKey);
    // A request that got no answer at all (transport failure).
    void requestLost(quint64 seq);

    // A request is on its way; a page change (first page, "<" or ">") is.
    bool busy() const { return m_latestSeq != m_answeredSeq; }
    bool navigating() const { return busy() && m_navigating; }
    // The number of the latest request.
    quint64 latestSeq() const { return m_latestSeq; }
    // The page on show, or the one on its way.
    int pageIndex() const { return target().pageIndex; }
    bool refreshOn() const { return target().pageIndex == 0; }
    // The refresh thread's tick sends a request: on the first page, with none on its way (a
    // lost one ends the wait, as an answer does).
    bool refreshDue() const { return refreshOn() && !busy(); }
    bool prevEnabled() const { return target().pageIndex > 0; }
    bool nextEnabled() const { return m_nextEnabled; }
    int direction() const { return target().direction; }
    QString fromTxKey() const { return target().fromTx; }
    QString prevPageKey() const { return m_prevKey; }
    QString nextPageKey() const { return m_nextKey; }

private:
    struct Target
    {
        int pageIndex = 0;
        int direction = 0;
        QString fromTx;
    };
    const Target& target() const { return busy() ? m_pending : m_shown; }
    Request send(const Target& target, bool navigation);

    Target m_shown;
    Target m_pending;
    QString m_prevKey;
    QString m_nextKey;
    bool m_nextEnabled = true;
    quint64 m_latestSeq = 0;
    quint64 m_answeredSeq = 0;
    bool m_navigating = false;
};
