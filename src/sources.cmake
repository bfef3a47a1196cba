# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    ../res/qss.qrc
)
# The images are rendered from SVG by the build.
include(${PROJECT_SOURCE_DIR}/res/images.cmake)
