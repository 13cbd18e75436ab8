# Shared build settings for every cubedig target.

find_program(CUBEDIG_CCACHE ccache)
if(CUBEDIG_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CUBEDIG_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CUBEDIG_CCACHE})
endif()

# Assertions stay on in RelWithDebInfo: they guard programmer errors in the
# engine and cost next to nothing.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")

if(CUBEDIG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_library(cubedig_sanitizer_support OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerSupport.cpp)
endif()

# What every program of the project links beyond its own libraries.
function(cubedig_program target)
  if(CUBEDIG_SANITIZE)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:cubedig_sanitizer_support>)
  endif()
endfunction()

find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)

# Our own code is warning-clean; third-party headers come in as SYSTEM.
function(cubedig_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# A library of ours: explicit sources, include root is the repository.
function(cubedig_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  cubedig_warnings(${target})
endfunction()

# A header-only library of ours (the run's vocabulary): its dependencies
# travel to whoever links it.
function(cubedig_header_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} INTERFACE ${ARG_DEPS})
endfunction()

# A GoogleTest binary registered with ctest case by case.
function(cubedig_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  cubedig_warnings(${target})
  cubedig_program(${target})
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# A Google Benchmark program.
function(cubedig_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  cubedig_warnings(${target})
  cubedig_program(${target})
endfunction()

# Adds every immediate subdirectory of the current source dir that has a
# CMakeLists.txt, in name order, so modules can be added without editing
# their parent.
function(cubedig_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
