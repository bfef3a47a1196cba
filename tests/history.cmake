# Tests of this area; included from tests/CMakeLists.txt.

add_wallet_test(tst_transactionrules SOURCES tst_transactionrules.cpp)
add_wallet_test(tst_transactionslistmodel SOURCES tst_transactionslistmodel.cpp)
add_wallet_test(tst_transactiondescdialog SOURCES tst_transactiondescdialog.cpp)
add_wallet_test(tst_transactionslistnode SOURCES tst_transactionslistnode.cpp httpfixture.cpp httpfixture.h
    LIBS korvane_devnode_fixture TIMEOUT 300
    FUNCTIONS pagesThroughTheWholeHistory refreshOnlyOnTheFirstPage staleReplyAfterANewerPageIsIgnored
              latestAnswerWins slowNodeStillRefreshesTheFirstPage unansweredRefreshIsGivenUp pageChangesOpenAtTheTop
              errorReplyKeepsThePage emptyLaterPageKeepsTheKeys garbageReplyLeavesPagingWorking
              repeatedClicksSendOneRequest copyAndExport
              syncNoticeReloadsOnce everyKindAppears kindsFollowTheOwnLabels)
add_wallet_test(tst_transactionsthread SOURCES tst_transactionsthread.cpp)
# Whole-wallet runs: each wait may take long beside a busy CPU, so the runs get room for them.
add_wallet_test(tst_history_e2e SOURCES tst_history_e2e.cpp httpfixture.cpp httpfixture.h
    LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS sentTransactionTopsTheHistoryWithItsNote syncStateReachesTheHomePage longNotePagesTurnAndComeBackToTheTop
              slowOrSilentNodeStillUpdatesTheFirstPage)
add_wallet_test_dpi(tst_history_e2e FUNCTION sentTransactionTopsTheHistoryWithItsNote LABELS e2e TIMEOUT 300)
