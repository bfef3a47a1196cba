# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_steadylayout SOURCES tst_steadylayout.cpp themefixture.h)
add_wallet_test_locale(tst_steadylayout_zh_CN tst_steadylayout zh_CN.UTF-8)
add_wallet_test(tst_layout_e2e SOURCES tst_layout_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
add_wallet_test_locale(tst_layout_e2e_zh_CN tst_layout_e2e zh_CN.UTF-8)
set_tests_properties(tst_layout_e2e_zh_CN PROPERTIES LABELS e2e TIMEOUT 300)
# Which X server the wallet judges the font density on.
add_wallet_test(tst_qtdisplaychoice SOURCES tst_qtdisplaychoice.cpp)
# The whole wallet on a real X server with a window manager at 96, 120, 144 and 168 DPI.
add_wallet_test(tst_scaling_e2e SOURCES tst_scaling_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 400
    FUNCTIONS englishInTheYellowTheme chineseInTheBlueTheme roundingOfTheUsersOwnIsKept usersScalingSettings)
