# The build a recording names, "<version>+<commit>" ("<version>+unknown" outside
# a git checkout or without git), as DRIFTJUMP_RECORDING_BUILD in a generated
# header. The header is written by a target that runs at every build, so a
# commit made after configuring names itself; it is rewritten only when the
# name changes, so only its includer recompiles, and only then.
#
# From a CMakeLists:  driftjump_recording_build(<target> <header> <version>)
#   adds <target>, which writes <header> for the sources of PROJECT_SOURCE_DIR.
# As a script (what that target runs):
#   cmake -DSOURCE_DIR=... -DHEADER=... -DVERSION=... -P RecordingBuild.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE commit RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT result EQUAL 0 OR NOT commit)
    set(commit "unknown")
  endif()
  string(CONCAT content "// Written at every build by cmake/RecordingBuild.cmake.\n"
                        "#define DRIFTJUMP_RECORDING_BUILD \"${VERSION}+${commit}\"\n")
  set(old "")
  if(EXISTS ${HEADER})
    file(READ ${HEADER} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${HEADER} "${content}")
  endif()
  return()
endif()

function(driftjump_recording_build target header version)
  add_custom_target(${target}
                    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DHEADER=${header}
                            -DVERSION=${version} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                    BYPRODUCTS ${header}
                    COMMENT "Naming the build for recordings"
                    VERBATIM)
endfunction()
