# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    seed/seedui.cpp seed/seedui.h
)
