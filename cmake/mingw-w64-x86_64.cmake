# The 64-bit Windows build of the same sources, on which the whole suite runs under Wine where the
# machine cannot run the 32-bit programs.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZERLA_MINGW_HOST x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-wine.cmake)
