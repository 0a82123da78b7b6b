# libFuzzer targets, built only in the fuzz tree (REDBLUE_FUZZ=ON, clang). One line adds one:
#
#   redblue_fuzz_target(engine_template_fuzz SOURCES template/fuzz/template_fuzz.cpp LIBS engine)
#
# The seed corpus is the folder corpus/<name>/ beside the first source. Every target is
# listed in <build>/fuzz_targets.txt (name, executable, corpus; tab-separated), which
# tools/fuzz reads, and the target `fuzz_targets` builds them all.
if(REDBLUE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "REDBLUE_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  # Coverage feedback for every library the targets link; libFuzzer's main only at the link
  # of the targets themselves.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(fuzz_targets)
endif()

function(redblue_fuzz_target name)
  if(NOT REDBLUE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  list(GET ARG_SOURCES 0 first)
  get_filename_component(first "${first}" ABSOLUTE)
  get_filename_component(dir "${first}" DIRECTORY)
  set(corpus "${dir}/corpus/${name}")
  if(NOT IS_DIRECTORY "${corpus}")
    message(FATAL_ERROR "fuzz target ${name}: no seed corpus at ${corpus}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${name})
  set_property(GLOBAL APPEND PROPERTY REDBLUE_FUZZ_LIST "${name}\t$<TARGET_FILE:${name}>\t${corpus}")
endfunction()

# Called once, after every folder has added its targets.
function(redblue_fuzz_manifest)
  if(NOT REDBLUE_FUZZ)
    return()
  endif()
  get_property(list GLOBAL PROPERTY REDBLUE_FUZZ_LIST)
  list(JOIN list "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${text}\n")
endfunction()
