# Whole-wallet checks: the wallet under a failing node, and a new user's way through it all.
add_wallet_test(tst_faults_e2e SOURCES tst_faults_e2e.cpp LIBS korvane_devnode_fixture Qt5::Sql LABELS e2e TIMEOUT 300
    FUNCTIONS nodeKilledAtRandomMoments nodeMisbehaves)
add_wallet_test(tst_secretsearch SOURCES tst_secretsearch.cpp LIBS korvane_devnode_fixture)
add_wallet_test(tst_journey_e2e SOURCES tst_journey_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
# Qt's own texts (standard buttons, file dialogs) in the wallet's language.
add_wallet_test(tst_qttexts_e2e_zh_CN SOURCES tst_qttexts_e2e.cpp LIBS korvane_devnode_fixture LANG zh_CN.UTF-8
    LABELS e2e TIMEOUT 300)
add_wallet_test_locale(tst_qttexts_e2e_en_US tst_qttexts_e2e_zh_CN en_US.UTF-8)
# The send page keeps what is typed and pasted, sends nothing it cannot, one transfer per Send and
# never from an account the user hid.
add_wallet_test(tst_sendpage_e2e SOURCES tst_sendpage_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS amountAboveWhatCanBeSentIsKeptAndNotSent pastedAddressIsKeptWholeAndSent
    sendPressedAgainWhileOutSendsOnce fromIsNeverAHiddenAccount)
# The status bar follows the node the watchdog starts in place of a killed one.
add_wallet_test(tst_statusfollowsnode_e2e SOURCES tst_statusfollowsnode_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e
    TIMEOUT 300)
