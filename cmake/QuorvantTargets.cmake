# Helpers that give the project's tests, fuzz targets and folders one shape.

# quorvant_include_folder(TARGET [FOLDER])
# Lets TARGET include the headers of FOLDER (default: the current source folder) by their path from
# the top of the tree, "platform/keyboard/keyboard_input.h", and lets every target that links it do
# the same; nothing else of the tree comes with it. An executable keeps the folder to itself.
# The folder is linked into an include root of its own in the build tree,
# <build>/include/<folder with dots>/<folder> -> the source folder, so that each target publishes
# its own folder and no other: a header of another component is found only through a target that
# the includer links.
function(quorvant_include_folder target)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    cmake_path(ABSOLUTE_PATH ARGV1 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
               OUTPUT_VARIABLE folder)
    string(REGEX REPLACE "/$" "" folder ${folder})
  endif()
  file(RELATIVE_PATH from_top ${PROJECT_SOURCE_DIR} ${folder})
  string(REPLACE "/" "." root_name ${from_top})
  set(root ${PROJECT_BINARY_DIR}/include/${root_name})
  set(link ${root}/${from_top})
  # A link left by a source tree that has since moved is made again.
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} linked)
    if(NOT linked STREQUAL folder)
      file(REMOVE ${link})
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    cmake_path(GET link PARENT_PATH parent)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Adds every immediate subfolder of DIR that holds a CMakeLists.txt, in name order, so that a new
# component folder needs no edit of its parent.
function(quorvant_add_subdirectories dir)
  set(here ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${here}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${here} ${here}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${here}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# quorvant_add_test(NAME SOURCES file... LIBS target... [ENVIRONMENT VAR=value...]
#                   [LABELS label...] [RESOURCE_LOCK name...] [TIMEOUT seconds])
# A GoogleTest executable in build/tests, each of its tests registered with CTest. Tests that need
# the X server's input focus take RESOURCE_LOCK xserver, so that they never run side by side; tests
# that start a dravost process or look for one take RESOURCE_LOCK dravost_process, for the
# configuration program finds the service by its process.
function(quorvant_add_test name)
  if(NOT BUILD_TESTING OR QUORVANT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;LABELS;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  quorvant_include_folder(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # An empty property value would vanish from the list and shift the pairs after it, so only the
  # properties that are given are passed on.
  set(properties TIMEOUT ${T_TIMEOUT})
  foreach(property ENVIRONMENT LABELS RESOURCE_LOCK)
    if(T_${property})
      list(APPEND properties ${property} "${T_${property}}")
    endif()
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# quorvant_add_fuzzer(NAME SOURCES file... LIBS target... [CORPUS folder])
# A libFuzzer target, built only in the fuzz configuration; `cmake --build --target fuzzers` builds
# them all and scripts/test runs each one briefly, starting from the seed inputs in CORPUS.
function(quorvant_add_fuzzer name)
  if(NOT QUORVANT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  quorvant_include_folder(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(F_CORPUS)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS} ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus
         SYMBOLIC)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUORVANT_FUZZ_TARGETS ${name})
endfunction()
