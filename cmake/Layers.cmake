# The code is built in layers, each a library that links only the layers below it. layers.txt at
# the repository root lists them, lowest first; RUVO_LAYER_FOLDERS is that list's folders in order.
#
# Sources include headers by their path from the repository root ("fields/mask_field.h"). So that
# a layer cannot include from a layer above it, no target sees the repository root: each layer
# publishes an include root of its own that holds only its folder, as a link into the sources,
# and a target sees the roots of the layers it links. An include that runs backwards finds no
# such file and fails to build.
#
#   ruvo_layer_root(<target> <folder>...)   <folder> relative to the repository root

function(ruvo_layer_root target)
  set(root ${PROJECT_BINARY_DIR}/layer_roots/${target})
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    # A build folder from an earlier layout may hold a link where a folder of links now goes
    # (a root that held all of tools/ now holds tools/fxhost alone): that link goes, never what it
    # points to.
    set(prefix ${root})
    string(REPLACE "/" ";" components ${folder})
    foreach(component ${components})
      set(prefix ${prefix}/${component})
      if(IS_SYMLINK ${prefix} AND NOT prefix STREQUAL link)
        file(REMOVE ${prefix})
      endif()
    endforeach()
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

file(STRINGS ${PROJECT_SOURCE_DIR}/layers.txt ruvo_layer_lines REGEX "^[^#]")
set(RUVO_LAYER_FOLDERS)
foreach(line ${ruvo_layer_lines})
  string(REPLACE " " ";" folders "${line}")
  list(APPEND RUVO_LAYER_FOLDERS ${folders})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/layers.txt)
