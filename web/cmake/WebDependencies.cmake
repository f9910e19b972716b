# The browser build (emcmake, see scripts/web.sh): the targets the desktop build takes from
# Debian's packages, here over the emcc-built Bullet and SQLite of SKEIN_WEB_DEPS and the
# header-only libraries linked into its include folder.
set(SKEIN_WEB_DEPS "" CACHE PATH "Folder of the emcc-built libraries and the header links (scripts/web.sh)")
if(NOT EXISTS "${SKEIN_WEB_DEPS}/lib/libbullet.a" OR NOT EXISTS "${SKEIN_WEB_DEPS}/lib/libsqlite3.a"
   OR NOT EXISTS "${SKEIN_WEB_DEPS}/emscripten.config")
  message(FATAL_ERROR "SKEIN_WEB_DEPS='${SKEIN_WEB_DEPS}' has no emcc-built Bullet and SQLite: run scripts/web.sh build")
endif()

# Like /usr/include on the desktop: on every compile's system path.
add_compile_options(-isystem "${SKEIN_WEB_DEPS}/include")
# The configuration scripts/web.sh writes: Debian's, with a cache the system libraries for
# WebAssembly exceptions are built into.
add_compile_options("SHELL:--em-config ${SKEIN_WEB_DEPS}/emscripten.config")
add_link_options("SHELL:--em-config ${SKEIN_WEB_DEPS}/emscripten.config")
# Bad data is reported with exceptions: WebAssembly's own, as fast as none until one is thrown
# (JavaScript-emulated ones would double the frame's cost). The libc++ of Debian's emscripten has
# only the experimental coroutines and lacks a few C++20 pieces that web/compat supplies.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/StandardLibrary.h>")
add_link_options(-fwasm-exceptions)
# Optimised across the whole program: calls between the engine's pieces cost more in WebAssembly
# than natively, and inlining across files takes a fifth off a frame at the same download size.
add_compile_options(-flto)
add_link_options(-flto)

function(skein_web_package name)
  cmake_parse_arguments(ARG "" "" "DEFINITIONS;LIBRARIES;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINITIONS}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBRARIES}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()

skein_web_package(nlohmann_json::nlohmann_json)
skein_web_package(glm::glm)
skein_web_package(CLI11::CLI11)
# No threads in the browser build: the bot's side-by-side runs are a desktop tool.
skein_web_package(Threads::Threads)
skein_web_package(fmt::fmt DEFINITIONS FMT_HEADER_ONLY=1)
skein_web_package(SQLite::SQLite3 LIBRARIES "${SKEIN_WEB_DEPS}/lib/libsqlite3.a")
skein_web_package(PkgConfig::BULLET INCLUDES "${SKEIN_WEB_DEPS}/include/bullet"
  LIBRARIES "${SKEIN_WEB_DEPS}/lib/libbullet.a")
# WebGL 2 through emscripten's OpenGL ES 3 headers: nothing to load.
skein_web_package(PkgConfig::EPOXY)
