# Writes the build's version (the project's version and the commit the sources are at) into a
# source file. Run at every build rather than at configure time, so a commit made after the build
# folder was configured still shows; the file is rewritten only when its text changes, so an
# unchanged commit recompiles nothing.
#   cmake -DSOURCE_DIR=... -DVERSION=1.0 -DTEMPLATE=....cpp.in -DOUTPUT=....cpp -P WriteBuildVersion.cmake
set(commit unknown)
# Only the sources' own repository counts: an unpacked source archive that happens to lie inside
# another checkout must not take that checkout's commit.
execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0)
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${SOURCE_DIR}" source)
  if(top STREQUAL source)
    execute_process(COMMAND git rev-parse --short HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND NOT head STREQUAL "")
      set(commit "${head}")
    endif()
  endif()
endif()
set(BUILD_VERSION "${VERSION}-${commit}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
