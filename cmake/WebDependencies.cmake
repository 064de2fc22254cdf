# The WebAssembly build (emcmake, tools/web-build): emscripten's own C and C++ libraries and
# header-only copies of the libraries the engine uses. Nothing of the desktop's (SDL, OpenAL, curl,
# libpng, fontconfig, libvorbis, libtheora, OpenSSL) is linked: those back-ends are not compiled.

# Only these folders of Debian's headers: the rest of /usr/include is the desktop's C library.
set(RAVO_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${RAVO_WEB_HEADERS})
foreach(_ravo_folder nlohmann fmt stb)
  if(NOT EXISTS ${RAVO_WEB_HEADERS}/${_ravo_folder})
    file(CREATE_LINK /usr/include/${_ravo_folder} ${RAVO_WEB_HEADERS}/${_ravo_folder} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${RAVO_WEB_HEADERS})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${RAVO_WEB_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# libc++ 13 lacks <coroutine>, floating-point from_chars and renameat2: the shims come first.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/libcxx13-shims)
# No threads: in a browser the simulated SDKs call back on the page's one thread, from the frame loop
# (services/sdk_thread/web/), and the sound device opens at once (engine/audio/web/). So the page
# needs no WebAssembly threads, nor the cross-origin isolation a browser asks for them.
# The text formatter, the JSON reader and the resource store catch exceptions by type: WebAssembly's
# own exceptions, which emscripten's single-threaded C++ runtime matches by type.
set(RAVO_WEB_EXCEPTIONS -fwasm-exceptions)
add_compile_options(${RAVO_WEB_EXCEPTIONS})
add_link_options(${RAVO_WEB_EXCEPTIONS})
