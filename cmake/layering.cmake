# One static library per folder of src/, linked and compiled along the folder graph. The graph
# is written once, in docs/architecture.md's ```arrows block; the build reads it through the
# include check (`scripts/check_includes.sh --graph`), so the two never disagree.
#
# What a folder's sources can include is what the build shows them: src/ itself is on no
# include path. Each folder gets a root of its own, build/<preset>/layers/<folder>/, holding
# one link named <folder> to src/<folder>; its library puts that root on its include path and
# hands it on to the libraries that link it. So a folder sees itself and the folders below it
# in the graph, and nothing above: `#include "match/game_manager.h"` in a snake source does not
# compile. (Which of the folders below a file may name directly is the include check's part.)
#
# A line of the block naming one file ("snake/snake.cpp: match") is an exception for that
# file: it alone gets the other folder's roots, and its library is followed on the link line by
# the other library's file.

set(WRENLOOP_LAYERS_DOC ${CMAKE_CURRENT_SOURCE_DIR}/docs/architecture.md)
set(WRENLOOP_LAYERS_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_includes.sh)

# Reads the arrows into WRENLOOP_LAYERS (the folders), WRENLOOP_ARROWS_<folder> (what each may
# include) and WRENLOOP_LAYER_EXCEPTIONS ("file>folder" pairs).
function(wrenloop_read_layers)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WRENLOOP_LAYERS_DOC} ${WRENLOOP_LAYERS_CHECK})
  execute_process(COMMAND bash ${WRENLOOP_LAYERS_CHECK} --graph ${CMAKE_CURRENT_SOURCE_DIR}
                  OUTPUT_VARIABLE graph ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The folder graph in docs/architecture.md does not read:\n${graph}${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${graph}")
  set(layers)
  set(exceptions)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^:]+):(.*)$")
      continue()
    endif()
    set(from ${CMAKE_MATCH_1})
    separate_arguments(to UNIX_COMMAND "${CMAKE_MATCH_2}")
    if(from MATCHES "/")
      foreach(folder IN LISTS to)
        list(APPEND exceptions "${from}>${folder}")
      endforeach()
    else()
      list(APPEND layers ${from})
      set(WRENLOOP_ARROWS_${from} ${to} PARENT_SCOPE)
    endif()
  endforeach()
  # A folder with no line would build nothing: the check names it, and the build stops.
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/src/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src/${entry} AND NOT entry IN_LIST layers)
      message(FATAL_ERROR "src/${entry} has no line in docs/architecture.md's arrows")
    endif()
  endforeach()
  set(WRENLOOP_LAYERS ${layers} PARENT_SCOPE)
  set(WRENLOOP_LAYER_EXCEPTIONS ${exceptions} PARENT_SCOPE)
endfunction()

# wrenloop_add_layers(EXCLUDE regex...): the library wrenloop_<folder> of every folder, from its
# .cpp files except those matching one of the regexes (built elsewhere: a front end, main()).
function(wrenloop_add_layers)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  foreach(folder IN LISTS WRENLOOP_LAYERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(pattern IN LISTS ARG_EXCLUDE)
      list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    set(root ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    if(sources)
      add_library(wrenloop_${folder} STATIC ${sources})
      # Where the exceptions below find it.
      set_target_properties(wrenloop_${folder} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
      set(scope PUBLIC)
    else()
      add_library(wrenloop_${folder} INTERFACE)
      set(scope INTERFACE)
    endif()
    target_include_directories(wrenloop_${folder} ${scope} ${root})
    target_link_libraries(wrenloop_${folder} ${scope} wrenloop_warnings)
    foreach(below IN LISTS WRENLOOP_ARROWS_${folder})
      target_link_libraries(wrenloop_${folder} ${scope} wrenloop_${below})
    endforeach()
  endforeach()
  foreach(exception IN LISTS WRENLOOP_LAYER_EXCEPTIONS)
    string(REPLACE ">" ";" pair "${exception}")
    list(GET pair 0 file)
    list(GET pair 1 above)
    string(REGEX REPLACE "/.*" "" folder "${file}")
    set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/${file} APPEND PROPERTY INCLUDE_DIRECTORIES
                 "$<TARGET_PROPERTY:wrenloop_${above},INTERFACE_INCLUDE_DIRECTORIES>")
    # The other library's archive, not its target: linking the target would hand its include
    # path to every source of this library. The archive comes after this one on every link
    # line, as a static link of a file that calls up needs.
    if(NOT TARGET wrenloop_${above}_archive)
      add_library(wrenloop_${above}_archive STATIC IMPORTED)
      set_target_properties(wrenloop_${above}_archive PROPERTIES IMPORTED_LOCATION
        ${CMAKE_BINARY_DIR}/${CMAKE_STATIC_LIBRARY_PREFIX}wrenloop_${above}${CMAKE_STATIC_LIBRARY_SUFFIX})
    endif()
    target_link_libraries(wrenloop_${folder} INTERFACE wrenloop_${above}_archive)
  endforeach()
endfunction()

# Writes CONTENT to PATH unless it holds it already (so a configure run rebuilds nothing).
function(wrenloop_write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# wrenloop_layer_probe(NAME FOLDER SOURCE HEADER): two objects compiled exactly as FOLDER's own
# sources are (its include path, options and definitions), never built by default:
# layer_probe_NAME_clean, a copy of src/SOURCE, and layer_probe_NAME_planted, the same copy
# with `#include "HEADER"` planted on top. tests/scripts/layering_build_test.sh builds both:
# the clean one must build and the planted one must not.
function(wrenloop_layer_probe name folder source header)
  set(dir ${CMAKE_BINARY_DIR}/layer_probes)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${source})
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/src/${source} text)
  wrenloop_write_if_changed(${dir}/${name}_clean.cpp "${text}")
  wrenloop_write_if_changed(${dir}/${name}_planted.cpp "#include \"${header}\"\n${text}")
  foreach(kind clean planted)
    set(probe layer_probe_${name}_${kind})
    add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${dir}/${name}_${kind}.cpp)
    foreach(property INCLUDE_DIRECTORIES COMPILE_OPTIONS COMPILE_DEFINITIONS)
      set_property(TARGET ${probe} PROPERTY ${property} "$<TARGET_PROPERTY:wrenloop_${folder},${property}>")
    endforeach()
  endforeach()
endfunction()
