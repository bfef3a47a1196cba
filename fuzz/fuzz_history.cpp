// The history's reading of one WalletTxList element and its classification, with the texts the
// list and the detail dialog build from it.

#include "fuzzmain.h"

#include "transactions/transactionrules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Input that does not decode to a map yields an empty map from toMap(), so the parsers also
    // see empty elements.
    const QVariant element = FuzzSupport::resultVariant(FuzzSupport::bytes(data, size));
    const TxDetail detail = ParseTxDetail(element.toMap());
    (void)TxErrorLog(element.toMap().value(QStringLiteral("receipt")).toMap());

    // Only the sender is labelled. The receiver has a label only when it is the same address as
    // the sender.
    const QMap<QString, QString> labels{{detail.fromAddress, QStringLiteral("mine")}};
    // Classification runs once for each coinsType, 0 and 1, with the same two executor addresses.
    for (int coinsType = 0; coinsType < 2; ++coinsType) {
        TxFacts facts;
        facts.execer = detail.execer;
        facts.actionName = detail.actionName;
        facts.receiptTy = detail.receiptTy;
        facts.fromAddress = detail.fromAddress;
        facts.toAddress = detail.toAddress;
        facts.fromLabel = labels.value(detail.fromAddress);
        facts.toLabel = labels.value(detail.toAddress);
        const TxExecutors executors{QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t"),
                                    QStringLiteral("17LESXNQ3eGYLMtY7z3xTKUsE6jnZdzr2p"), coinsType};
        const TransactionsType type = ClassifyTransaction(facts, executors);
        // This range check depends on the enum's declaration order. TxBackNotify lies inside the
        // range but must never be chosen.
        FUZZ_CHECK(type >= TxOther && type <= TxTicketClosed && type != TxBackNotify);
        const QString amount = TxAmountText(type, detail.amount, QStringLiteral("KVN"));
        // The fee is converted to double for the text, while the amount is passed as parsed.
        const QString fee = TxFeeText(double(detail.fee), QStringLiteral("KVN"));
        (void)TxNetAmountText(amount, fee, QStringLiteral("KVN"));
    }
    (void)TxLabelSuffix(detail.toAddress, labels, labels);
    (void)TxPageKey(detail.height, detail.index);
    return 0;
}
