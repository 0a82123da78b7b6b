# One library target per top folder: every .cpp below the folder except tests.
function(redblue_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per tests/ folder of a library, so each idea builds and runs on its
# own: engine/tests -> engine_tests, engine/scene/tests -> engine_scene_tests. Each case is
# registered with ctest.
function(redblue_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT REDBLUE_TESTS)
    return()
  endif()
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  set(dirs "")
  foreach(f ${all})
    if(f MATCHES "^(.*/tests)/[^/]+\\.cpp$")
      list(APPEND dirs ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(dir ${dirs})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
    string(REGEX REPLACE "/?tests$" "" rel "${rel}")
    string(REPLACE "/" "_" rel "${rel}")
    if(rel STREQUAL "")
      set(exe ${name}_tests)
    else()
      set(exe ${name}_${rel}_tests)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_executable(${exe} ${sources})
    target_link_libraries(${exe} PRIVATE ${name} ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${exe} PRIVATE
      REDBLUE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      REDBLUE_FIXTURES="${dir}/fixtures")
    gtest_discover_tests(${exe}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()
