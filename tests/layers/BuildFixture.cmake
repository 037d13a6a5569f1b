# cmake -P: builds the layers of fixture/ in WORK_DIR (emptied first). The
# layer that uses the one below it builds and links by itself; the one that
# calls a layer above does not link by itself, and the one that includes a
# header of a layer above does not compile.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
set(build ${WORK_DIR}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/fixture -B ${build} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DVANTREL_SOURCE_DIR=${VANTREL_SOURCE_DIR}
                COMMAND_ERROR_IS_FATAL ANY)

function(build_target target expect_failure expected_text)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${target}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect_failure AND status EQUAL 0)
    message(FATAL_ERROR "${target} was built, but its layer reaches up")
  elseif(NOT expect_failure AND NOT status EQUAL 0)
    message(FATAL_ERROR "${target} did not build:\n${output}")
  endif()
  if(expected_text AND NOT output MATCHES "${expected_text}")
    message(FATAL_ERROR "${target} failed for another reason than its reach:\n${output}")
  endif()
endfunction()

build_target(vantrel_upper_alone FALSE "")
build_target(vantrel_reaching_call_alone TRUE "UpperValue")
build_target(vantrel_reaching_include TRUE "upper/Upper\\.h")
