# Cross-builds the Windows program with the mingw-w64 compilers of Debian.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QQAM_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX thread model: GoogleTest needs std::mutex, which the win32 model
# lacks; linked statically, its thread library adds no DLL.
set(CMAKE_C_COMPILER ${QQAM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QQAM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QQAM_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QQAM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
