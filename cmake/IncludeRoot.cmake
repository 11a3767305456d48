# Each layer's headers are reached as "<layer>/..." through an include root of
# the layer's own: a folder in the build tree that holds only a link named
# <layer> to the layer's sources. A target sees the roots of what it links and
# nothing else of src/, so an include across a layer it does not link (the
# engine reaching for the game, the game for a backend) fails to compile.
function(driftjump_include_root target layer source_dir)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${source_dir} ${root}/${layer} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
