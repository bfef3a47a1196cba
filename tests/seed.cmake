# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_seedrules SOURCES tst_seedrules.cpp)
add_wallet_test_locale(tst_seedrules_zh_CN tst_seedrules zh_CN.UTF-8)
add_wallet_test(tst_seedwindows_node SOURCES tst_seedwindows_node.cpp seedtesthelpers.h httpfixture.cpp httpfixture.h
    LIBS korvane_devnode_fixture
    FUNCTIONS createRunsWholeChain importRunsWholeChainWithFiveAccounts refusedSaveSeedShowsErrorAndStays
              unlockAfterSaveSeedFails unlock wrongPassphraseIsRefused secondOkWaitsForTheAnswer changePassphrase
              menuAndLockIconOpenTheDialogs
              check checkClosedHalfwayRestores checkFailedLockIsTold)
add_wallet_test(tst_seed_e2e SOURCES tst_seed_e2e.cpp seedtesthelpers.h labelfit.h httpfixture.cpp httpfixture.h
    LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
add_wallet_test_dpi(tst_seed_e2e LABELS e2e TIMEOUT 300)
add_wallet_test(tst_seedwizard_node SOURCES tst_seedwizard_node.cpp requestlog.h seedtesthelpers.h httpfixture.cpp httpfixture.h
    LIBS korvane_devnode_fixture TIMEOUT 300
    FUNCTIONS chineseImport secondStartSendsNothing closeWaitsForTheSetUp givenUpThenLate lostSaveSeedAsksTheNode
              lockYieldsToALaterLockChange)
add_wallet_test(tst_seedwizard_e2e SOURCES tst_seedwizard_e2e.cpp requestlog.h logcapture.h
    LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS lateSaveSeedReplyFinishesTheWizard lateUnlockKeepsAWindowOnScreen)
