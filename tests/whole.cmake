# Whole-wallet checks: the wallet under a failing node, and a new user's way through it all.
add_wallet_test(tst_faults_e2e SOURCES tst_faults_e2e.cpp LIBS korvane_devnode_fixture Qt5::Sql LABELS e2e TIMEOUT 300
    FUNCTIONS nodeKilledAtRandomMoments nodeMisbehaves)
add_wallet_test(tst_secretsearch SOURCES tst_secretsearch.cpp LIBS korvane_devnode_fixture)
add_wallet_test(tst_journey_e2e SOURCES tst_journey_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
