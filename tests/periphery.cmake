# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_logfiles SOURCES tst_logfiles.cpp)
add_wallet_test(tst_datadirrules SOURCES tst_datadirrules.cpp)
add_wallet_test(tst_changedirdialog SOURCES tst_changedirdialog.cpp httpfixture.cpp httpfixture.h)
add_wallet_test(tst_changedir_e2e SOURCES tst_changedir_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS fullMove failedCopyKeepsOldData)
