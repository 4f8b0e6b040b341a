# The browser build (emcmake cmake, scripts/web.sh): the libraries scripts/web_deps.sh built
# for wasm stand in for the system's SDL2 and SDL2_ttf, and GoogleTest is compiled from the
# sources Debian's googletest package ships, so the unit tests run under node as wasm.
set(WRENLOOP_WEB_DEPS "" CACHE PATH "Where scripts/web_deps.sh installed the wasm libraries")
if(NOT EXISTS "${WRENLOOP_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "WRENLOOP_WEB_DEPS (${WRENLOOP_WEB_DEPS}) holds no wasm SDL2: build with scripts/web.sh")
endif()

# This C++ library has the coroutine header of the coroutines TS only.
add_compile_options(-fcoroutines-ts -Wno-deprecated-experimental-coroutine)

add_library(SDL2::SDL2 INTERFACE IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${WRENLOOP_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${WRENLOOP_WEB_DEPS}/lib/libSDL2.a")
add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${WRENLOOP_WEB_DEPS}/include/SDL2;${WRENLOOP_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES
    "${WRENLOOP_WEB_DEPS}/lib/libSDL2_ttf.a;${WRENLOOP_WEB_DEPS}/lib/libfreetype.a;${WRENLOOP_WEB_DEPS}/lib/libpng.a;${WRENLOOP_WEB_DEPS}/lib/libz.a;SDL2::SDL2")
set(SDL2_FOUND ON)
set(SDL2_ttf_FOUND ON)

set(WRENLOOP_GTEST_SOURCES "/usr/src/googletest/googletest" CACHE PATH "GoogleTest's sources")
add_library(wrenloop_gtest STATIC ${WRENLOOP_GTEST_SOURCES}/src/gtest-all.cc)
target_include_directories(wrenloop_gtest SYSTEM PUBLIC ${WRENLOOP_GTEST_SOURCES}/include
                           PRIVATE ${WRENLOOP_GTEST_SOURCES})
add_library(wrenloop_gtest_main STATIC ${WRENLOOP_GTEST_SOURCES}/src/gtest_main.cc)
target_link_libraries(wrenloop_gtest_main PUBLIC wrenloop_gtest)
add_library(GTest::gtest ALIAS wrenloop_gtest)
add_library(GTest::gtest_main ALIAS wrenloop_gtest_main)
set(GTest_FOUND ON)
