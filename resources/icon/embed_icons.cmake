# Script mode (cmake -DSOURCE_DIR=... -DSIZES=256,128,... -DOUTPUT=... -P embed_icons.cmake): writes a
# .cpp that holds the icon's PNG files icon-<size>.png as byte arrays, in the order of SIZES.
string(REPLACE "," ";" sizes "${SIZES}")
set(body "// Generated from resources/icon/icon-*.png by embed_icons.cmake; do not edit.\n")
string(APPEND body "#include \"resources/icon/icon_images.h\"\n\n")
set(table "")
string(REPEAT "[0-9a-f]" 32 line_of_hex)  # 16 bytes a line
foreach(size ${sizes})
  file(READ ${SOURCE_DIR}/icon-${size}.png hex HEX)
  string(REGEX REPLACE "(${line_of_hex})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "static const unsigned char png${size}[] = {\n${bytes}\n};\n\n")
  string(APPEND table "    {png${size}, sizeof png${size}},\n")
endforeach()
string(APPEND body "const IconImage AppIconImages[] = {\n${table}};\n")
list(LENGTH sizes count)
string(APPEND body "const std::size_t AppIconImageCount = ${count};\n")
file(WRITE ${OUTPUT} "${body}")
