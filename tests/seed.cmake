# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_seedrules SOURCES tst_seedrules.cpp)
