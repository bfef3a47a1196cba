# Tests of this area; included from tests/CMakeLists.txt.
add_wallet_test(tst_cliconsolerules SOURCES tst_cliconsolerules.cpp consolelines.h LIBS korvane_devnode)
add_wallet_test(tst_cliconsole SOURCES tst_cliconsole.cpp LIBS korvane_devnode_fixture)
add_wallet_test(tst_offlineminingrules SOURCES tst_offlineminingrules.cpp)
add_wallet_test(tst_offlinemining SOURCES tst_offlinemining.cpp readonlydir.h seedtesthelpers.h httpfixture.cpp httpfixture.h
    LIBS korvane_devnode_fixture TIMEOUT 300)
add_wallet_test(tst_aboutdialog SOURCES tst_aboutdialog.cpp LIBS korvane_devnode_fixture)
add_wallet_test(tst_tools_e2e SOURCES tst_tools_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS consoleFromHelpAndTrayMenus aboutFromHelpMenu offlineMiningFromSettingsMenu)
