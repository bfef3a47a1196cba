# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    node/manageui.cpp node/manageui.h
    node/runingthread.cpp node/runingthread.h
    node/closeingdialog.cpp node/closeingdialog.h
    node/closeingthread.cpp node/closeingthread.h
    node/nodeprocess.cpp node/nodeprocess.h
)
