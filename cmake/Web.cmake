# The engine's libraries for the browser build (emscripten): the ones tools/web-build.sh
# built from Debian's sources into VORALIND_WEB_PREFIX, under the names the native build
# gets from pkg-config, so the engine links the same way. EGL and GLES come with emscripten.
if(NOT VORALIND_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs VORALIND_WEB_PREFIX (tools/web-build.sh sets it)")
endif()
set(web_lib ${VORALIND_WEB_PREFIX}/lib)
set(web_include ${VORALIND_WEB_PREFIX}/include)

function(voralind_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

voralind_web_library(nlohmann_json::nlohmann_json ${web_include})
voralind_web_library(Threads::Threads)
voralind_web_library(PkgConfig::SDL2 ${web_include} ${web_include}/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_lib}/libSDL2.a)
voralind_web_library(PkgConfig::EGL)
voralind_web_library(PkgConfig::GLES)
voralind_web_library(PkgConfig::PNG ${web_include})
target_link_libraries(PkgConfig::PNG INTERFACE ${web_lib}/libpng16.a ${web_lib}/libz.a)
voralind_web_library(PkgConfig::SPNG ${web_include})
target_link_libraries(PkgConfig::SPNG INTERFACE ${web_lib}/libspng.a ${web_lib}/libz.a)
voralind_web_library(PkgConfig::FREETYPE ${web_include}/freetype2)
target_link_libraries(PkgConfig::FREETYPE INTERFACE ${web_lib}/libfreetype.a)
# glm lives beside the others; every layer includes it.
target_include_directories(voralind_options INTERFACE ${web_include})
# The game catches a few exceptions (bad content, analytics); emscripten's default aborts on them.
target_compile_options(voralind_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(voralind_options INTERFACE -fexceptions)
# emscripten 3.1.6's libc++ keeps coroutines under <experimental/coroutine>.
target_include_directories(voralind_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-include)
