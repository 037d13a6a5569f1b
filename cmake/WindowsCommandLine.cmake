# The Windows command line, cross-built beside this build with MinGW-w64
# (cmake/mingw-w64-x86_64.cmake) into windows/ of the build folder, and
# tested under Wine by tests/wine. It is built for those tests, for the
# `windows-zip` target and for `--target vantrel_windows`.
#
# VANTREL_WINDOWS: AUTO (the default of the project built on its own) does
# this when the cross compiler and Wine are installed, ON insists on them,
# OFF (the default when the project is embedded) leaves Windows out.
if(PROJECT_IS_TOP_LEVEL)
  set(VANTREL_WINDOWS_DEFAULT AUTO)
else()
  set(VANTREL_WINDOWS_DEFAULT OFF)
endif()
set(VANTREL_WINDOWS ${VANTREL_WINDOWS_DEFAULT} CACHE STRING "Cross-build vantrel-cli for Windows and test it under Wine (AUTO, ON, OFF)")
set_property(CACHE VANTREL_WINDOWS PROPERTY STRINGS AUTO ON OFF)

set(VANTREL_WINDOWS_ENABLED OFF)
if(NOT VANTREL_WINDOWS STREQUAL "OFF" AND NOT CMAKE_CROSSCOMPILING AND VANTREL_BUILD_CLI)
  find_program(VANTREL_MINGW_CXX x86_64-w64-mingw32-g++-posix)
  # Debian's wine64 installs its loader outside the PATH; the `wine`
  # package adds a starter on it.
  find_program(VANTREL_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  find_program(VANTREL_WINESERVER NAMES wineserver PATHS /usr/lib/wine)
  if(VANTREL_MINGW_CXX AND VANTREL_WINE AND VANTREL_WINESERVER)
    set(VANTREL_WINDOWS_ENABLED ON)
  elseif(VANTREL_WINDOWS STREQUAL "ON")
    message(FATAL_ERROR "VANTREL_WINDOWS=ON needs x86_64-w64-mingw32-g++-posix and wine64 (scripts/install-deps.sh)")
  else()
    message(STATUS "Windows command line left out: no MinGW-w64 (posix) or Wine")
  endif()
endif()

if(VANTREL_WINDOWS_ENABLED)
  include(ExternalProject)
  set(VANTREL_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
  set(VANTREL_WINDOWS_CLI ${VANTREL_WINDOWS_DIR}/src/cli/vantrel-cli.exe)
  set(VANTREL_WINDOWS_PLATFORM_TESTS ${VANTREL_WINDOWS_DIR}/tests/windows/test_windows_platform.exe)
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  ExternalProject_Add(vantrel_windows
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${VANTREL_WINDOWS_DIR}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
      -DVANTREL_BUILD_TESTS=${VANTREL_BUILD_TESTS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${cores}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VANTREL_WINDOWS_CLI} ${VANTREL_WINDOWS_PLATFORM_TESTS}
    EXCLUDE_FROM_ALL ON)

  # The zip for Windows users: vantrel-cli.exe and its readme.
  add_custom_target(windows-zip
    COMMAND ${CMAKE_COMMAND} --build ${VANTREL_WINDOWS_DIR} --target package
    DEPENDS vantrel_windows
    COMMENT "Packing the Windows command line into ${VANTREL_WINDOWS_DIR}")
endif()
