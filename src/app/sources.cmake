# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    app/resources.cpp app/resources.h
    app/singleapplication.cpp app/singleapplication.h
    app/walletstartup.cpp app/walletstartup.h
    app/unixsignalwatcher.cpp app/unixsignalwatcher.h
)
