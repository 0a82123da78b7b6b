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
    redblue_test_executable(${exe} SOURCES ${sources} LIBS ${name} ${ARG_DEPS}
      DEFINITIONS REDBLUE_FIXTURES="${dir}/fixtures")
  endforeach()
endfunction()

# One GoogleTest executable, each case registered with ctest.
function(redblue_test_executable exe)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS;ENVIRONMENT" ${ARGN})
  add_executable(${exe} ${ARG_SOURCES})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE REDBLUE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ${ARG_DEFINITIONS})
  set(props TIMEOUT 300)
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()

# The tests in bridge/tests/jni/ of a library run Java (the bridge classes compiled by
# engine/CMakeLists.txt) in an embedded JVM. Only these executables link libjvm.
function(redblue_jvm_tests exe lib)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bridge/tests/jni/*.cpp)
  get_property(classes GLOBAL PROPERTY REDBLUE_BRIDGE_CLASSES)
  if(NOT REDBLUE_TESTS OR NOT sources OR NOT classes)
    return()
  endif()
  redblue_test_executable(${exe} SOURCES ${sources} LIBS ${lib} ${JAVA_JVM_LIBRARY}
    DEFINITIONS REDBLUE_BRIDGE_CLASSES="${classes}"
    ENVIRONMENT "${REDBLUE_JVM_TEST_ENV}")
  get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  set_target_properties(${exe} PROPERTIES BUILD_RPATH "${jvm_dir}")
  add_dependencies(${exe} bridge_java_classes)
endfunction()
