# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_steadylayout SOURCES tst_steadylayout.cpp themefixture.h)
add_wallet_test_locale(tst_steadylayout_zh_CN tst_steadylayout zh_CN.UTF-8)
