# Link settings of the browser build's two programs: the page (wrenloop.html, .js, .wasm and
# .data with the packed fonts) and the unit tests, run under node.
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/backend/web)
set(WRENLOOP_WEB_FONTS "" CACHE PATH "Folder of the packed fonts (scripts/web.sh makes it)")
set_target_properties(wrenloop PROPERTIES SUFFIX ".html")
target_link_options(wrenloop PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sEXPORTED_FUNCTIONS=_main,_wl_page_hidden,_wl_probe,_wl_probe_control,_wl_screen_keyboard_text
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sMINIFY_HTML=0
  "SHELL:--js-library ${WEB_DIR}/sdl_audio_deps.js" "SHELL:--js-library ${WEB_DIR}/drawing_ratio.js"
  -lidbfs.js --pre-js ${WEB_DIR}/page_storage.js --shell-file ${WEB_DIR}/shell.html
  "SHELL:--preload-file ${WRENLOOP_WEB_FONTS}@/usr/share/fonts/truetype")
set_property(TARGET wrenloop APPEND PROPERTY LINK_DEPENDS
  ${WEB_DIR}/page_storage.js ${WEB_DIR}/shell.html ${WEB_DIR}/sdl_audio_deps.js ${WEB_DIR}/drawing_ratio.js)

target_link_options(wrenloop_tests PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sEXIT_RUNTIME=1
  -sTOTAL_STACK=4MB)

# The game headless under node, for holding seeded runs against the desktop build's.
add_executable(wrenloop_node src/app/main.cpp)
target_link_libraries(wrenloop_node PRIVATE wrenloop_game)
target_link_options(wrenloop_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1)
