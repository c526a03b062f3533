# Embeds text files (GLSL pieces) into the binary as C++ string constants, so the sources stay
# real .glsl files that editors and validators can read.
#
#   embed_text(TARGET <target> NAMESPACE <ns> [HEADER <name.h>] FILES <file>...)
# Each file becomes `extern const char* const <ns>::<name>` where <name> is "k" followed by the
# file name in camel case (noise.glsl -> kNoiseGlsl), declared in the generated header <name.h>
# (default <target>_text.h; give each call on the same target its own header).
#
# The sources are generated when CMake configures, and a change to any embedded file makes the
# build configure again: generated sources can then be added to a target defined in another folder.

function(embed_text)
  cmake_parse_arguments(ARG "" "TARGET;NAMESPACE;HEADER" "FILES" ${ARGN})
  if(NOT ARG_HEADER)
    set(ARG_HEADER ${ARG_TARGET}_text.h)
  endif()
  set(outDir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(headerText "// Generated: embedded text files.\n#pragma once\nnamespace ${ARG_NAMESPACE} {\n")
  set(sources "")
  foreach(file ${ARG_FILES})
    get_filename_component(abs ${file} ABSOLUTE)
    get_filename_component(fileName ${file} NAME)
    string(REGEX REPLACE "[^A-Za-z0-9]+" ";" parts ${fileName})
    set(symbol "k")
    foreach(part ${parts})
      string(SUBSTRING ${part} 0 1 first)
      string(TOUPPER ${first} first)
      string(SUBSTRING ${part} 1 -1 rest)
      string(APPEND symbol ${first}${rest})
    endforeach()
    file(READ ${abs} content)
    if(content MATCHES "\\)RUVO_TEXT\"")
      message(FATAL_ERROR "${abs} contains the raw-string delimiter used to embed it")
    endif()
    set(cpp ${outDir}/${symbol}.cpp)
    file(CONFIGURE OUTPUT ${cpp} @ONLY CONTENT
"// Generated from @abs@\n#include \"@ARG_HEADER@\"\nnamespace @ARG_NAMESPACE@ {\nextern const char* const @symbol@ = R\"RUVO_TEXT(@content@)RUVO_TEXT\";\n}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${abs})
    list(APPEND sources ${cpp})
    string(APPEND headerText "extern const char* const ${symbol};  // ${fileName}\n")
  endforeach()
  string(APPEND headerText "}  // namespace ${ARG_NAMESPACE}\n")
  file(CONFIGURE OUTPUT ${outDir}/${ARG_HEADER} CONTENT "${headerText}")
  target_sources(${ARG_TARGET} PRIVATE ${sources})
  target_include_directories(${ARG_TARGET} PUBLIC ${outDir})
endfunction()
