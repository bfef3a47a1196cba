# The program's images: SVG sources in res/svg, listed with their resource paths and sizes in
# res/images.manifest, rendered to PNG by korvane-rendericons and embedded as the resource
# "images" (registered by InitWalletResources).
add_executable(korvane-rendericons ${PROJECT_SOURCE_DIR}/res/tools/rendericons.cpp)
# A build step, not part of the wallet: built without the sanitizers, which would fail the build
# on the leaks Qt's offscreen platform leaves at exit.
target_compile_options(korvane-rendericons PRIVATE -Wall -Wextra)
target_link_libraries(korvane-rendericons PRIVATE Qt5::Gui Qt5::Svg)
set_target_properties(korvane-rendericons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

file(GLOB KORVANE_IMAGE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/svg/*.svg)
set(images_dir ${CMAKE_CURRENT_BINARY_DIR}/images)
set(images_qrc ${CMAKE_CURRENT_BINARY_DIR}/images.qrc)
set(images_rcc ${CMAKE_CURRENT_BINARY_DIR}/qrc_images.cpp)
add_custom_command(OUTPUT ${images_qrc}
    COMMAND korvane-rendericons ${PROJECT_SOURCE_DIR}/res/images.manifest ${PROJECT_SOURCE_DIR}/res/svg
            ${images_dir} ${images_qrc}
    DEPENDS korvane-rendericons ${PROJECT_SOURCE_DIR}/res/images.manifest ${KORVANE_IMAGE_SOURCES}
    COMMENT "Rendering the images")
add_custom_command(OUTPUT ${images_rcc}
    COMMAND Qt5::rcc --name images ${images_qrc} -o ${images_rcc}
    DEPENDS ${images_qrc}
    COMMENT "Embedding the images")
set_source_files_properties(${images_rcc} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON GENERATED ON)
list(APPEND KORVANE_SOURCES ${images_rcc})
