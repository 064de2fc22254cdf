# The WebAssembly build (emcmake, tools/web-build): emscripten's own C and C++ libraries and
# header-only copies of the libraries the engine uses. Nothing of the desktop's (SDL, OpenAL, curl,
# libpng, fontconfig, libvorbis, libtheora, OpenSSL) is linked: those back-ends are not compiled.
find_package(Threads REQUIRED)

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
# The simulated ad networks and the play-time SDK run threads of their own (and the frame thread
# waits on them): WebAssembly threads, which a browser gives only to a cross-origin isolated page.
add_compile_options(-pthread)
add_link_options(-pthread)
# The text formatter, the JSON reader and the resource store catch exceptions by type. emscripten
# 3.1.6's prebuilt thread-safe C++ runtime matches no type for a WebAssembly exception (only
# catch (...) catches one), so with threads the exceptions are emscripten's JavaScript-based ones.
# Without threads, -fwasm-exceptions is the smaller and faster choice.
set(RAVO_WEB_EXCEPTIONS -fexceptions)
add_compile_options(${RAVO_WEB_EXCEPTIONS})
add_link_options(${RAVO_WEB_EXCEPTIONS})

# The OpenAL output's loopback device (the rendered mode: emscripten's OpenAL has none) and the
# htons/ntohs that emscripten's own socket library asks for have no definition in this build: a
# call to one stops the program with the function's name. Neither headless nor page play reaches them.
set(RAVO_WEB_PENDING_LINK_OPTIONS -sERROR_ON_UNDEFINED_SYMBOLS=0)
