# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    resources.cpp resources.h
    singleapplication.cpp singleapplication.h
    manageui.cpp manageui.h
    runingthread.cpp runingthread.h
    closeingdialog.cpp closeingdialog.h
    closeingthread.cpp closeingthread.h
    walletstartup.cpp walletstartup.h
    unixsignalwatcher.cpp unixsignalwatcher.h
    datadirrules.cpp datadirrules.h
    copythread.cpp copythread.h
    changedirdialog.cpp changedirdialog.h
    introdialog.cpp introdialog.h
    clearthread.cpp clearthread.h
    ../res/qss.qrc
)
# The images are rendered from SVG by the build.
include(${PROJECT_SOURCE_DIR}/res/images.cmake)
