# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    datadir/datadirrules.cpp datadir/datadirrules.h
    datadir/copythread.cpp datadir/copythread.h
    datadir/changedirdialog.cpp datadir/changedirdialog.h
    datadir/introdialog.cpp datadir/introdialog.h
    datadir/clearthread.cpp datadir/clearthread.h
)
