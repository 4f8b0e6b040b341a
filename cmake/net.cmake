# The WebSocket transport (src/platform/net/): Boost.Beast over Asio, with OpenSSL for wss://, on
# the desktop and the server; emscripten's WebSocket API in the browser. Without Boost or
# OpenSSL the game builds without online play: WRENLOOP_HAS_NET stays OFF and nothing links it.
set(WRENLOOP_HAS_NET OFF)
set(NET_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/net)
if(EMSCRIPTEN)
  add_library(wrenloop_net STATIC ${NET_DIR}/close_reason.cpp ${NET_DIR}/websocket_url.cpp
                                  ${NET_DIR}/websocket_client_web.cpp)
  # emscripten_websocket_* live in this JavaScript library, which is not linked by default.
  target_link_options(wrenloop_net INTERFACE -lwebsocket.js)
  set(WRENLOOP_HAS_NET ON)
else()
  find_package(Boost 1.70 QUIET COMPONENTS system)
  find_package(OpenSSL QUIET)
  if(Boost_FOUND AND OPENSSL_FOUND)
    file(GLOB NET_SOURCES CONFIGURE_DEPENDS ${NET_DIR}/*.cpp ${NET_DIR}/internal/*.cpp)
    list(REMOVE_ITEM NET_SOURCES ${NET_DIR}/websocket_client_web.cpp)
    add_library(wrenloop_net STATIC ${NET_SOURCES})
    find_package(Threads REQUIRED)
    target_link_libraries(wrenloop_net PUBLIC Boost::headers Boost::system OpenSSL::SSL OpenSSL::Crypto
                                              Threads::Threads)
    target_compile_definitions(wrenloop_net PUBLIC BOOST_ASIO_NO_DEPRECATED BOOST_BEAST_USE_STD_STRING_VIEW)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # Beast's HTTP parser returns an empty boost::optional, which GCC 12 reports as maybe
      # uninitialized once inlined (under the sanitizers and at -O2): a false positive in
      # Boost's header. Kept to the files that include Beast, so the game keeps the warning.
      file(GLOB NET_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/platform/net/*.cpp)
      set_source_files_properties(${NET_SOURCES} ${NET_TEST_SOURCES} PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
    endif()
    if(WRENLOOP_SANITIZE_THREAD)
      # ThreadSanitizer cannot follow Asio's memory fences around a handler's call; the
      # scheduler's own locks order those calls already, so the fences go and it sees the locks.
      target_compile_definitions(wrenloop_net PUBLIC BOOST_ASIO_DISABLE_FENCED_BLOCK)
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(wrenloop_net PUBLIC -Wno-tsan)  # the reference count's fence
      endif()
    endif()
    set(WRENLOOP_HAS_NET ON)
  else()
    message(WARNING "Boost (with Boost.System) or OpenSSL not found: building without online play "
                    "(scripts/setup.sh installs libboost-dev, libboost-system-dev and libssl-dev)")
  endif()
endif()
if(WRENLOOP_HAS_NET)
  target_link_libraries(wrenloop_net PUBLIC wrenloop_platform)  # and so sees the engine alone
  target_compile_definitions(wrenloop_net PUBLIC WRENLOOP_HAS_NET=1)
endif()
