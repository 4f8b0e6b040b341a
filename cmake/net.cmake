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
    # Asio's own headers, not the game's: their warnings are not ours to fix.
    target_compile_definitions(wrenloop_net PUBLIC BOOST_ASIO_NO_DEPRECATED BOOST_BEAST_USE_STD_STRING_VIEW)
    set(WRENLOOP_HAS_NET ON)
  else()
    message(WARNING "Boost (with Boost.System) or OpenSSL not found: building without online play "
                    "(scripts/setup.sh installs libboost-dev, libboost-system-dev and libssl-dev)")
  endif()
endif()
if(WRENLOOP_HAS_NET)
  target_include_directories(wrenloop_net PUBLIC src)
  target_link_libraries(wrenloop_net PUBLIC wrenloop_warnings)
  target_compile_definitions(wrenloop_net PUBLIC WRENLOOP_HAS_NET=1)
endif()
