# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    transactions/txviewitemdelegate.cpp transactions/txviewitemdelegate.h
    transactions/csvmodelwriter.cpp transactions/csvmodelwriter.h
)
