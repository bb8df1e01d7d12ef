# Helpers shared by the folders. Sources are globbed so that a new file pair needs no CMake edit.

# The libraries are static, or shared with ZORREL_SHARED_LIBS: a sanitized program that holds the
# whole game is over a GiB on disk and takes several GiB to link, so the test build links the game
# once, as a shared library, and each program only against it.
if(ZORREL_SHARED_LIBS)
  set(ZORREL_LIBRARY_KIND SHARED)
else()
  set(ZORREL_LIBRARY_KIND STATIC)
endif()

# zorrel_platform_area(<area> [DEPS <other areas>...] [LIBS <imported targets>...])
# Builds platform/<area> into the library zorrel_<area>.
function(zorrel_platform_area area)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target zorrel_${area})
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    list(APPEND deps zorrel_${dep})
  endforeach()
  if(sources)
    add_library(${target} ${ZORREL_LIBRARY_KIND} ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${deps} ${ARG_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${deps} ${ARG_LIBS})
  endif()
  add_library(zorrel::${area} ALIAS ${target})
endfunction()

# zorrel_whole_library(<var> <library>): sets <var> to <library> as a program takes all of it, the
# shared library as is or the whole archive.
function(zorrel_whole_library var library)
  if(ZORREL_SHARED_LIBS)
    set(${var} ${library} PARENT_SCOPE)
  else()
    set(${var} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>" PARENT_SCOPE)
  endif()
endfunction()

# The nine subsystem folders build into one library, zorrel_game.
function(zorrel_game_library)
  set(sources)
  foreach(folder core data world scene stations screens economy progression services)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zorrel_game ${ZORREL_LIBRARY_KIND} ${sources})
  target_include_directories(zorrel_game PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zorrel_game PUBLIC zorrel_platform)
  # Programs that load scenes or boot the game need every component, record class and service the
  # data names, though their own code names none.
  zorrel_whole_library(whole zorrel_game)
  set(ZORREL_WHOLE_GAME "${whole}" PARENT_SCOPE)
endfunction()

# The wiring, boot/, builds into zorrel_boot above the game library. A program that links it boots
# the game, so it takes the whole game along, as the programs that load scenes do.
function(zorrel_boot_library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/boot/*.cpp)
  add_library(zorrel_boot ${ZORREL_LIBRARY_KIND} ${sources})
  target_include_directories(zorrel_boot PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zorrel_boot PUBLIC "${ZORREL_WHOLE_GAME}")
  # The installers and start-up components are named by the scenes only: all of it here too.
  zorrel_whole_library(whole zorrel_boot)
  set(ZORREL_WHOLE_BOOT "${whole}" PARENT_SCOPE)
endfunction()

# zorrel_test(<name> <folder> <libraries>...): one test program for every *.cpp under <folder>.
function(zorrel_test name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} zorrel_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ZORREL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
