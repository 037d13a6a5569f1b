# cmake -P: configures and builds examples/embedding in WORK_DIR (emptied
# first), then runs its program and compares the report with GOLDEN_REPORT.
#   VANTREL_SOURCE_DIR  embed this source tree (add_subdirectory), or
#   VANTREL_BUILD_DIR   install this build's core into WORK_DIR/prefix and
#                       find it there (find_package)
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(build ${WORK_DIR}/build)

# The packages that only the programs and the tests need.
set(configure_arguments -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
if(CXX_COMPILER_LAUNCHER)
  list(APPEND configure_arguments -DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_COMPILER_LAUNCHER})
endif()
foreach(package Qt6 GTest CLI11 pybind11 Python benchmark)
  list(APPEND configure_arguments -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON)
endforeach()

if(VANTREL_SOURCE_DIR)
  list(APPEND configure_arguments -DVANTREL_SOURCE_DIR=${VANTREL_SOURCE_DIR})
else()
  set(prefix ${WORK_DIR}/prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${VANTREL_BUILD_DIR} --component Development --prefix ${prefix}
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND configure_arguments -DCMAKE_PREFIX_PATH=${prefix})
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${EXAMPLE_SOURCE_DIR} -B ${build} ${configure_arguments}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --parallel 4 COMMAND_ERROR_IS_FATAL ANY)

if(NOT VANTREL_SOURCE_DIR)
  # The installed package, not a source tree, gave the targets.
  file(STRINGS ${build}/CMakeCache.txt found REGEX "^Vantrel_DIR:")
  if(NOT found MATCHES "^Vantrel_DIR:PATH=${prefix}/")
    message(FATAL_ERROR "Vantrel was not found in the installation ${prefix}: ${found}")
  endif()
endif()

execute_process(COMMAND ${build}/coater_report ${WORK_DIR}/result.txt RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "coater_report exited with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/result.txt ${GOLDEN_REPORT}
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "The embedded core's report differs from ${GOLDEN_REPORT}")
endif()
