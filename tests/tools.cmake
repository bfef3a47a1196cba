# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_cliconsolerules SOURCES tst_cliconsolerules.cpp consolelines.h LIBS korvane_devnode)
# The console's table of the client's commands, beside the development client's parser.
add_wallet_test(tst_cliconsolegrammar SOURCES tst_cliconsolegrammar.cpp LIBS korvane_devnode)
add_wallet_test(tst_cliconsole SOURCES tst_cliconsole.cpp helpcolumns.h LIBS korvane_devnode_fixture)
# The output's fixed pitch depends on the fonts the locale resolves.
add_wallet_test_locale(tst_cliconsole_zh_CN tst_cliconsole zh_CN.UTF-8)
add_wallet_test(tst_offlineminingrules SOURCES tst_offlineminingrules.cpp)
add_wallet_test(tst_offlinemining SOURCES tst_offlinemining.cpp readonlydir.h seedtesthelpers.h httpfixture.cpp httpfixture.h
    LIBS korvane_devnode_fixture TIMEOUT 300)
add_wallet_test(tst_aboutdialog SOURCES tst_aboutdialog.cpp LIBS korvane_devnode_fixture)
add_wallet_test(tst_tools_e2e SOURCES tst_tools_e2e.cpp helpcolumns.h LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS consoleFromHelpAndTrayMenus aboutFromHelpMenu offlineMiningFromSettingsMenu)
# The console's Chinese window: its output is set in fixed pitch there too.
add_wallet_test_locale(tst_tools_e2e_consoleFromHelpAndTrayMenus_zh_CN tst_tools_e2e zh_CN.UTF-8
    consoleFromHelpAndTrayMenus)
set_tests_properties(tst_tools_e2e_consoleFromHelpAndTrayMenus_zh_CN PROPERTIES LABELS e2e TIMEOUT 300)
