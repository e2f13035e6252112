# Shared part of the two MinGW-w64 cross builds on Debian; the architecture's toolchain file sets
# ZERLA_MINGW_HOST and includes this. The static libraries the programs link come from
# scripts/windows-deps: pass their folder as ZERLA_WINDOWS_DEPS.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZERLA_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZERLA_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${ZERLA_MINGW_HOST}-windres)

if(NOT ZERLA_WINDOWS_DEPS AND DEFINED ENV{ZERLA_WINDOWS_DEPS})
  set(ZERLA_WINDOWS_DEPS $ENV{ZERLA_WINDOWS_DEPS})
endif()
if(NOT ZERLA_WINDOWS_DEPS)
  message(FATAL_ERROR "Set ZERLA_WINDOWS_DEPS to the folder scripts/windows-deps printed")
endif()
# Try-compile projects see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZERLA_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH ${ZERLA_WINDOWS_DEPS} /usr/${ZERLA_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(wxWidgets_CONFIG_EXECUTABLE ${ZERLA_WINDOWS_DEPS}/bin/wx-config)
# pkg-config looks only at the Windows libraries (sqlite3.pc, libpng16.pc).
set(ENV{PKG_CONFIG_LIBDIR} ${ZERLA_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One self-contained .exe per program: the C++ runtime and the threads library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
