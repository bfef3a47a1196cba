# Tests of this area; included from tests/CMakeLists.txt.

# The wallet's own main() with a seam that answers its message boxes: what process tests start
# (DevNodeFixture::startWallet). The shipped korvane-qt has no such seam.
add_executable(korvane-qt-test ${PROJECT_SOURCE_DIR}/src/app/main.cpp walletprocessseam.cpp screenprobe.cpp)
target_link_libraries(korvane-qt-test PRIVATE korvane_core PkgConfig::XCB)
add_dependencies(korvane_devnode_fixture korvane-qt-test)

add_wallet_test(tst_watchdog SOURCES tst_watchdog.cpp)
add_wallet_test(tst_quitsignals SOURCES tst_quitsignals.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS signalQuitsAndClosesNode lookAlikesHideNoKilledNodeAndHoldUpNoQuit
    signalWhileStartingLeavesNoNode)
add_wallet_test(tst_twowallets_e2e SOURCES tst_twowallets_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
add_wallet_test(tst_quitbound_e2e SOURCES tst_quitbound_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
# A termination signal during a clock-repair restart, in the whole wallet as main() builds it.
add_wallet_test(tst_quitrestart_e2e SOURCES tst_quitrestart_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300
    FUNCTIONS signalWhileAskingForStatusStartsNoNode signalOnceNodeToldToCloseStartsNoNode
    signalOnceNodeGoneStartsNoNode quitWhileRestartTellsANodeThatWillNotClose)
# A second quit request while quitting, in the whole wallet as main() builds and runs it.
add_wallet_test(tst_quitwhilequitting_e2e SOURCES tst_quitwhilequitting_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e
    TIMEOUT 300 FUNCTIONS trayMenuQuitWhileQuitting lastWindowClosedWhileQuitting signalWhileQuitting)
add_wallet_test(tst_glintegration_e2e SOURCES tst_glintegration_e2e.cpp LIBS korvane_devnode_fixture LABELS e2e TIMEOUT 300)
# Which windows end the whole wallet when they close, the quit shortcut, and the tray menu's quit
# while a restart waits (under a virtual X server of its own, with a tray).
add_wallet_test(tst_windows_e2e SOURCES tst_windows_e2e.cpp LIBS korvane_devnode_fixture PkgConfig::XCB LABELS e2e
    TIMEOUT 300 FUNCTIONS secondaryWindowsLeaveTheWalletRunning ctrlQInTheMainWindowQuits closingTheFirstStartWizardQuits
    trayExitQuitsWhileRestartWaitsForStoppedNode trayExitQuitsWhileRestartWaitsForStoppedNodeUnderX)
