# Tests of this area; included from tests/CMakeLists.txt.

# The node against its real binaries, one ctest entry per function so they run in parallel.
add_wallet_test(tst_devnode SOURCES tst_devnode.cpp LIBS korvane_devnode_fixture TIMEOUT 300
    FUNCTIONS rejectsArguments refusesNonLoopback answersWhileStarting seedAndUnlock passphraseAndSeedStayOffDisk
              accountsAndLabels sendAndBalances sendRefusals tokenSweep notInSync paging historyHoldsEveryKind
              survivesKill concurrentRequests faults cutAnswer faultExit mining offlineMining timeStatus unknownMethodsAnswer
              everyMethodAnswers client mirexEdition ticketRule typeChecks requestWithoutId
              clientReadsSecretsFromStdin clientForTheConsole fixtureEndsAStrayNode fixtureRunsTheWallet)
# The node's parts in-process, beside the wallet's own readers and tables.
add_wallet_test(tst_devnode_units SOURCES tst_devnode_units.cpp LIBS korvane_devnode)
# The whole wallet beside the node's ticket rule.
add_wallet_test(tst_devnode_wallet SOURCES tst_devnode_wallet.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
