# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
)
