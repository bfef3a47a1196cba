# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_txviewitemdelegate SOURCES tst_txviewitemdelegate.cpp themefixture.h)
add_wallet_test_locale(tst_txviewitemdelegate_zh_CN tst_txviewitemdelegate zh_CN.UTF-8)
add_wallet_test_dpi(tst_txviewitemdelegate)
add_wallet_test(tst_receiverequestdialog SOURCES tst_receiverequestdialog.cpp)
target_link_libraries(tst_receiverequestdialog PRIVATE PkgConfig::QRENCODE)
add_wallet_test(tst_addresslistui SOURCES tst_addresslistui.cpp modalhelper.h readonlydir.h httpfixture.cpp httpfixture.h LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
add_wallet_test_dpi(tst_addresslistui FUNCTION ownListFillsAndFollowsBalances LABELS e2e)
add_wallet_test(tst_editaddressdialog SOURCES tst_editaddressdialog.cpp modalhelper.h LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
add_wallet_test(tst_addressbook_e2e SOURCES tst_addressbook_e2e.cpp modalhelper.h LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
add_wallet_test(tst_friendsaddrlistxml SOURCES tst_friendsaddrlistxml.cpp readonlydir.h)
add_wallet_test(tst_friendsbook_e2e SOURCES tst_friendsbook_e2e.cpp modalhelper.h LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS unreadableBookIsToldOnceAndKept emptyFileTakesAFriend)
add_wallet_test(tst_addresstablemodel SOURCES tst_addresstablemodel.cpp readonlydir.h)
# A test-only program that rewrites a friends' book for ever, killed at random by the test.
add_executable(friendsbookwriter friendsbookwriter.cpp friendsbookstates.h)
target_link_libraries(friendsbookwriter PRIVATE korvane_core)
add_wallet_test(tst_friendsbookkill SOURCES tst_friendsbookkill.cpp friendsbookstates.h)
add_dependencies(tst_friendsbookkill friendsbookwriter)
