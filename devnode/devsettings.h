#pragma once

#include "chaindefaults.h"

#include <QString>
#include <QUrl>
#include <QVector>

namespace devnode {

// What the node and its client read from "StyleConfig.ini" beside their own binary,
// the same file and keys the wallet reads.
struct ProgramConfig
{
    QString nodeName = QStringLiteral("korvane");
    QString appNameEn = QStringLiteral("korvane-qt");
    QUrl networkUrl = QUrl(QStringLiteral("http://127.0.0.1:8801/"));
    QString ticketExecAddr = QString::fromLatin1(ChainDefaults::TicketExecAddr);
    QString tradeExecAddr = QString::fromLatin1(ChainDefaults::TradeExecAddr);
    QString mirexExecAddr = QString::fromLatin1(ChainDefaults::MirexExecAddr);
    QString tokenExecAddr = QString::fromLatin1(ChainDefaults::TokenExecAddr);
    QString hashlockExecAddr = QString::fromLatin1(ChainDefaults::HashlockExecAddr);
    QString retrieveExecAddr = QString::fromLatin1(ChainDefaults::RetrieveExecAddr);
    QString privacyExecAddr = QString::fromLatin1(ChainDefaults::PrivacyExecAddr);
    // Listening anywhere but on loopback needs DevNode/AllowRemote=true.
    bool allowRemote = false;

    // The wallet edition whose mining executor is "mirex".
    bool mirexEdition() const { return ChainDefaults::CoinsTypeOf(appNameEn) == 1; }

    static ProgramConfig load(const QString& programDir);
};

// Pace and starting state of the simulated chain: DIR/devnode.ini, group Node.
// Starting-state keys take effect when the wallet database is created.
struct NodeSettings
{
    // Pace, read at every start.
    int blockIntervalMs = 4000;
    int syncSeconds = 10;
    int syncBlocks = 150;
    int peers = 4;
    int incomingEvery = 4; // blocks between transfers from outside; 0 = never
    int mineEvery = 3;     // blocks between mining rewards while tickets mine; 0 = never
    qint64 reward = 18LL * 100000000;
    qint64 ticketPrice = 1000LL * 100000000;
    int ticketMaturity = 200; // blocks from buying a ticket until it may be closed
    int timeDiff = 3;         // clock difference reported without -fixtime
    int kdfIterations = 100000;
    QString unlock = QStringLiteral("none"); // none, ticket or full at start; needs Passphrase
    bool netService = true;

    // Starting state.
    bool hasSeed = false;
    QString passphrase; // test set-up only: the node never writes it anywhere
    QString seed;       // optional mnemonic for HasSeed; generated when empty
    int seedLang = 0;
    int accounts = 1;
    qint64 balance = 0;  // coins per account, base units
    int history = 0;     // transactions in the wallet's history
    int startHeight = 0; // 0: enough blocks for the history
    bool autoMining = false;
    int tickets = 0;
    QVector<QPair<QString, qint64>> tradeTokens; // token balances held in the trade executor
    int tradeTokenAccounts = 1;                  // how many accounts (from the first) hold them
    QString coinSymbol = QStringLiteral("kvn");
    qint64 properFee = 100000;

    // False with a message when the file exists and is malformed.
    static NodeSettings load(const QString& dataDir, QString* error);
};

} // namespace devnode
