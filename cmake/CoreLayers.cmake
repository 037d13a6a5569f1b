# The layers of the core as libraries: vantrel_add_layer() makes one, and
# vantrel_install_layers() installs them all with their headers and the
# CMake package that find_package(Vantrel) reads.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Every formula is evaluated in the order written at x87 extended
# precision: no contraction into fused multiply-adds, no value-changing
# optimisation, and the rounding mode and flags are part of the program's
# meaning. These travel with the layers (also installed ones), so that a
# project that embeds the core compiles the inline formula headers the same
# way.
set(VANTREL_EXACT_FLOATING_POINT -ffp-contract=off -fno-fast-math -frounding-math -ftrapping-math)

set(VANTREL_LAYER_ALONE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/LayerAlone.cpp)

# Installed headers keep their folder names under include/vantrel, so that
# an installed core is included as the source tree is ("model/RunState.h").
set(VANTREL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vantrel)
set(VANTREL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)

# vantrel_add_layer(<name> FOLDERS <folder>... [SOURCE_FOLDERS <folder>...]
#                   [DEPENDS <target>...])
#
# The static library vantrel_<name>, also known as vantrel::<name>, from the
# .cpp files of SOURCE_FOLDERS (default: FOLDERS), folders of src/. It links
# DEPENDS publicly, and that is all it may use.
#
# A layer's include folder holds links to its own FOLDERS only, so that a
# source that includes a header of a layer it does not link fails to
# compile. When the project is built on its own, vantrel_<name>_alone links
# every object of the layer with nothing but DEPENDS, so that a call into a
# layer above fails to link.
function(vantrel_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;SOURCE_FOLDERS;DEPENDS")
  if(NOT arg_SOURCE_FOLDERS)
    set(arg_SOURCE_FOLDERS ${arg_FOLDERS})
  endif()
  set(globs)
  foreach(folder ${arg_SOURCE_FOLDERS})
    list(APPEND globs ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})

  set(target vantrel_${name})
  add_library(${target} STATIC ${sources})
  add_library(vantrel::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})

  set(headers ${PROJECT_BINARY_DIR}/layer-headers/${name})
  file(MAKE_DIRECTORY ${headers})
  foreach(folder ${arg_FOLDERS})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${headers}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${headers}>
    $<INSTALL_INTERFACE:${VANTREL_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
  target_compile_options(${target} PUBLIC ${VANTREL_EXACT_FLOATING_POINT})
  target_compile_features(${target} PUBLIC cxx_std_20)
  # The Python module is a shared object that links the core.
  if(VANTREL_BUILD_PYTHON)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()

  if(PROJECT_IS_TOP_LEVEL)
    add_executable(${target}_alone ${VANTREL_LAYER_ALONE_SOURCE})
    target_link_libraries(${target}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  endif()

  set_property(GLOBAL APPEND PROPERTY VANTREL_LAYERS ${name})
  set_property(GLOBAL APPEND PROPERTY VANTREL_LAYER_FOLDERS ${arg_FOLDERS})
endfunction()

# Installs every layer made so far (component Development, which the
# packages for users leave out): the libraries, their headers, and
# VantrelConfig.cmake with its version file and targets, vantrel::<layer>.
function(vantrel_install_layers)
  get_property(layers GLOBAL PROPERTY VANTREL_LAYERS)
  get_property(folders GLOBAL PROPERTY VANTREL_LAYER_FOLDERS)
  list(TRANSFORM layers PREPEND vantrel_ OUTPUT_VARIABLE targets)
  install(TARGETS ${targets} EXPORT VantrelTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
  foreach(folder ${folders})
    # Each system's implementation of the platform seams is the library's
    # own business.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder}/ DESTINATION ${VANTREL_INSTALL_INCLUDEDIR}/${folder}
      COMPONENT Development FILES_MATCHING PATTERN "*.h" PATTERN posix EXCLUDE PATTERN windows EXCLUDE)
  endforeach()
  install(EXPORT VantrelTargets NAMESPACE vantrel:: DESTINATION ${VANTREL_INSTALL_CMAKEDIR}
    COMPONENT Development)

  set(VANTREL_CONFIG_LAYERS ${layers})
  list(JOIN layers ", " VANTREL_CONFIG_LAYER_NAMES)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VantrelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/VantrelConfig.cmake INSTALL_DESTINATION ${VANTREL_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
    DESTINATION ${VANTREL_INSTALL_CMAKEDIR} COMPONENT Development)
endfunction()
