# Included by a target's CMakeLists.txt: generates the .cpp that builds the icon's PNG files into the
# program and puts its path into ZERLA_ICON_SOURCES.
set(ZERLA_ICON_DIR ${PROJECT_SOURCE_DIR}/resources/icon)
set(ZERLA_ICON_SIZES 256 128 64 48 32 24 16)
set(ZERLA_ICON_PNGS)
foreach(size ${ZERLA_ICON_SIZES})
  list(APPEND ZERLA_ICON_PNGS ${ZERLA_ICON_DIR}/icon-${size}.png)
endforeach()
set(ZERLA_ICON_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/app_icon_images.cpp)
add_custom_command(
  OUTPUT ${ZERLA_ICON_SOURCES}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${ZERLA_ICON_DIR} -DOUTPUT=${ZERLA_ICON_SOURCES}
          "-DSIZES=$<JOIN:${ZERLA_ICON_SIZES},$<COMMA>>"
          -P ${ZERLA_ICON_DIR}/embed_icons.cmake
  DEPENDS ${ZERLA_ICON_PNGS} ${ZERLA_ICON_DIR}/embed_icons.cmake
  COMMENT "Building the window icon into the program")
