# Compiler settings shared by every target of the project.

# A build configured without a type is optimised and keeps its debug information, as the scripts'
# builds are.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT CMAKE_BUILD_TYPE AND NOT multi_config)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
  message(STATUS "No build type given: RelWithDebInfo")
endif()

add_compile_options(-Wall -Wextra)
if(QUORVANT_WERROR)
  add_compile_options(-Werror)
endif()

if(QUORVANT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A development aid for races between threads, apart from the other sanitizers, which it cannot
# share a program with.
if(QUORVANT_TSAN)
  if(QUORVANT_SANITIZE OR QUORVANT_FUZZ)
    message(FATAL_ERROR "QUORVANT_TSAN cannot be combined with QUORVANT_SANITIZE or QUORVANT_FUZZ")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(QUORVANT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVANT_FUZZ needs clang (libFuzzer)")
  endif()
  # Everything is built with coverage so that the fuzzers see into the libraries they drive.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QUORVANT_SANITIZE OR QUORVANT_FUZZ OR QUORVANT_TSAN)
  # The sanitizer's run-time intercepts dlopen, so the programs' dlopen of libcorvanta.so searches
  # as the run-time's, which has no search path of its own: the programs' library folder goes in
  # as the older RPATH, which the loader searches for every caller, not as a RUNPATH.
  add_link_options(-Wl,--disable-new-dtags)
endif()
