# Cross build for 64-bit ARM (the phones' ABI arm64-v8a, here as Debian's aarch64 Linux):
# Debian's cross compiler and the :arm64 libraries of its multiarch folders. The test
# programs run through qemu, so CTest and gtest_discover_tests work as on the host.
#
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and packages from the arm64 folders only; header-only packages (nlohmann
# json, glm) are the same for every architecture and come from /usr/share and /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")

find_program(VORALIND_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(VORALIND_QEMU_AARCH64)
  # No -L /usr/aarch64-linux-gnu: the loader and libc come from the :arm64 packages
  # (/lib/ld-linux-aarch64.so.1); with the cross compiler's copy instead, qemu 7.2 hangs
  # on the first new thread.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORALIND_QEMU_AARCH64})
endif()

# GCC's note that std::pair is passed as GCC 10 passes it: every part of the game is
# built by the same compiler, so the old ABI never meets the new one.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
