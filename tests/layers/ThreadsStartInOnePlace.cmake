# Every thread of the program starts in model/WorkerThreads.cpp, under its
# one policy for a system that refuses a thread: no other source file may
# construct a std::thread or std::jthread, or start std::async or a POSIX
# thread, itself.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE sources "${VANTREL_SOURCE_DIR}/src/*.cpp" "${VANTREL_SOURCE_DIR}/src/*.h")
set(offenders "")
foreach(source ${sources})
  if(source MATCHES "/src/model/WorkerThreads\\.(cpp|h)$")
    continue()
  endif()
  file(STRINGS "${source}" lines REGEX "std::(j?thread[ ({]|j?thread>|async[ (])|pthread_create|_beginthread|CreateThread")
  foreach(line ${lines})
    # hardware_concurrency() only reads the machine's core count.
    if(NOT line MATCHES "hardware_concurrency")
      string(REPLACE ";" "," line "${line}")
      list(APPEND offenders "${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "Threads started outside model/WorkerThreads.cpp:\n${text}")
endif()
