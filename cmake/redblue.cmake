# One library target per top folder: every .cpp below the folder except tests and fuzz
# targets.
function(redblue_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  # Relative paths, so that the folder the checkout sits in cannot match.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(^|/)(tests|fuzz)/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per tests/ folder of a library, so each idea builds and runs on its
# own: engine/tests -> engine_tests, engine/scene/tests -> engine_scene_tests. Each case is
# registered with ctest. REGISTER names the layers whose registration functions run
# before the tests (lowest first); the tests/ folder at the library's root gets none,
# since it tests those functions themselves.
function(redblue_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;REGISTER" ${ARGN})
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
    if(rel STREQUAL "")
      set(register "")
    else()
      set(register ${ARG_REGISTER})
    endif()
    redblue_test_executable(${exe} SOURCES ${sources} LIBS ${name} ${ARG_DEPS}
      DEFINITIONS REDBLUE_FIXTURES="${dir}/fixtures" REGISTER ${register})
  endforeach()
endfunction()

# The registration function of each layer, called by the composition in layer order.
set(REDBLUE_REGISTER_engine_HEADER "engine/engine_types.h")
set(REDBLUE_REGISTER_engine_CALL "engine::RegisterEngineTypes")
set(REDBLUE_REGISTER_core_HEADER "core/core_types.h")
set(REDBLUE_REGISTER_core_CALL "core::RegisterCoreTypes")
set(REDBLUE_REGISTER_content_HEADER "content/content_types.h")
set(REDBLUE_REGISTER_content_CALL "content::RegisterContentTypes")
set(REDBLUE_REGISTER_ui_HEADER "ui/ui_types.h")
set(REDBLUE_REGISTER_ui_CALL "ui::RegisterUiTypes")
set(REDBLUE_REGISTER_net_HEADER "net/net_types.h")
set(REDBLUE_REGISTER_net_CALL "net::RegisterNetTypes")
set(REDBLUE_REGISTER_game_HEADER "game/game_types.h")
set(REDBLUE_REGISTER_game_CALL "game::RegisterGameTypes")

# One GoogleTest executable, each case registered with ctest. Its main first calls the
# registration functions of the layers named by REGISTER, in the order given.
function(redblue_test_executable exe)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS;ENVIRONMENT;REGISTER" ${ARGN})
  set(REDBLUE_REGISTER_INCLUDES "")
  set(REDBLUE_REGISTER_CALLS "")
  foreach(layer ${ARG_REGISTER})
    if(NOT DEFINED REDBLUE_REGISTER_${layer}_CALL)
      message(FATAL_ERROR "${exe}: no registration function is known for the layer ${layer}")
    endif()
    string(APPEND REDBLUE_REGISTER_INCLUDES "#include \"${REDBLUE_REGISTER_${layer}_HEADER}\"\n")
    string(APPEND REDBLUE_REGISTER_CALLS "  ${REDBLUE_REGISTER_${layer}_CALL}();\n")
  endforeach()
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${exe}_main.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/test_main.cpp.in ${main} @ONLY)
  add_executable(${exe} ${ARG_SOURCES} ${main})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest)
  target_compile_definitions(${exe} PRIVATE REDBLUE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ${ARG_DEFINITIONS})
  set(props TIMEOUT 300)
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  # Listed when ctest runs, not when the executable is linked: parameterised tests over
  # shipped data (a level added without a rebuild) are then never silently left out.
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()

# The JDK's compiler for the Java classes of the JVM tests; empty when there is none.
function(redblue_find_javac)
  if(NOT REDBLUE_TESTS OR NOT JNI_FOUND OR NOT JAVA_JVM_LIBRARY OR REDBLUE_JAVAC)
    return()
  endif()
  get_filename_component(jdk "${JAVA_INCLUDE_PATH}" DIRECTORY)
  find_program(REDBLUE_JAVAC javac HINTS "${jdk}/bin" NO_DEFAULT_PATH)
  if(NOT REDBLUE_JAVAC)
    find_program(REDBLUE_JAVAC javac)
  endif()
endfunction()

# Java classes for the JVM tests: every .java file below the given folders (relative to
# this directory) compiled into one class folder, with the classes of the USES targets on
# the class path. A target's class path (its own folder after those it uses) is what its
# tests run with.
function(redblue_java_classes target)
  cmake_parse_arguments(ARG "" "" "DIRS;USES" ${ARGN})
  redblue_find_javac()
  if(NOT REDBLUE_JAVAC)
    return()
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(globs "")
  foreach(dir ${ARG_DIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.java)
  endforeach()
  file(GLOB_RECURSE java CONFIGURE_DEPENDS ${globs})
  set(classpath "")
  set(stamps "")
  foreach(used ${ARG_USES})
    get_property(used_path GLOBAL PROPERTY REDBLUE_JAVA_CLASSPATH_${used})
    get_property(used_stamp GLOBAL PROPERTY REDBLUE_JAVA_STAMP_${used})
    list(APPEND classpath ${used_path})
    list(APPEND stamps ${used_stamp})
  endforeach()
  list(REMOVE_DUPLICATES classpath)
  set(cp_args "")
  if(classpath)
    string(JOIN ":" cp_text ${classpath})
    set(cp_args -cp ${cp_text})
  endif()
  add_custom_command(
    OUTPUT ${out}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND ${REDBLUE_JAVAC} -encoding UTF-8 -Xlint:all ${cp_args} -d ${out} ${java}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}.stamp
    DEPENDS ${java} ${stamps}
    COMMENT "Compiling the Java classes of ${target}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${out}.stamp)
  foreach(used ${ARG_USES})
    add_dependencies(${target} ${used})
  endforeach()
  list(APPEND classpath ${out})
  set_property(GLOBAL PROPERTY REDBLUE_JAVA_CLASSPATH_${target} ${classpath})
  set_property(GLOBAL PROPERTY REDBLUE_JAVA_STAMP_${target} ${out}.stamp)
endfunction()

# The tests in bridge/tests/jni/ of a library run Java (the classes of the given
# redblue_java_classes target) in an embedded JVM. Only these executables link libjvm.
function(redblue_jvm_tests exe lib classes)
  cmake_parse_arguments(ARG "" "" "REGISTER" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bridge/tests/jni/*.cpp)
  get_property(classpath GLOBAL PROPERTY REDBLUE_JAVA_CLASSPATH_${classes})
  if(NOT REDBLUE_TESTS OR NOT sources OR NOT classpath)
    return()
  endif()
  string(JOIN ":" classpath_text ${classpath})
  redblue_test_executable(${exe} SOURCES ${sources} LIBS ${lib} ${JAVA_JVM_LIBRARY} REGISTER ${ARG_REGISTER}
    DEFINITIONS REDBLUE_BRIDGE_CLASSES="${classpath_text}"
    ENVIRONMENT "${REDBLUE_JVM_TEST_ENV}")
  get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  set_target_properties(${exe} PROPERTIES BUILD_RPATH "${jvm_dir}")
  add_dependencies(${exe} ${classes})
endfunction()
