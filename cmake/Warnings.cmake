# Project-wide compile flags, applied through the voralind_options interface target.
add_library(voralind_options INTERFACE)
target_compile_options(voralind_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wno-missing-field-initializers -Wimplicit-fallthrough
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  # No fused multiply-adds where the source has none: ARM has them and x86-64 (without
  # -mfma) does not, and the generators' committed output and the replays must come out
  # the same bit for bit on both.
  -ffp-contract=off)
if(VORALIND_WERROR)
  target_compile_options(voralind_options INTERFACE -Werror)
endif()
if(VORALIND_SANITIZE)
  target_compile_options(voralind_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(voralind_options INTERFACE -fsanitize=address,undefined)
endif()
# Fuzzing (clang only): every library gets libFuzzer's coverage hooks and the sanitizers;
# only the fuzz targets in tests/fuzz link libFuzzer's main.
if(VORALIND_FUZZ)
  target_compile_options(voralind_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(voralind_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(voralind_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(voralind_options INTERFACE
  VORALIND_ASSET_DIR="${VORALIND_ASSET_DIR}"
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# voralind_game_library(NAME DIRS d... DEPS l...): a static library of every source below
# the given folders. Sources are globbed so that adding a file needs no edit here.
function(voralind_game_library name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${d}/*.cpp ${PROJECT_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${found})
  endforeach()
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC voralind_options ${L_DEPS})
  else()
    # Nothing built here yet: an interface library keeps the name linkable.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE voralind_options ${L_DEPS})
  endif()
endfunction()
