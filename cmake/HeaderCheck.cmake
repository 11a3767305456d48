# Every header compiles on its own: for each header of a layer, a generated
# source that includes only that header, compiled with what the layer's users
# get (its include roots, definitions and options) and the project's warnings.
# A header that leans on an include its users happen to make first fails here.
# The debug build is where it runs; the other presets and the browser build
# leave it out, as the same headers compile the same way there.
if(EMSCRIPTEN)
  set(header_check_default OFF)
else()
  set(header_check_default ON)
endif()
option(DRIFTJUMP_HEADER_CHECK "Compile every header of the layers on its own" ${header_check_default})

# driftjump_check_headers(<layer target> <folder under src/> [EXCLUDE <subfolder>...])
function(driftjump_check_headers target folder)
  if(NOT DRIFTJUMP_HEADER_CHECK)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  set(src ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${src} ${src}/${folder}/*.h)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(FILTER headers EXCLUDE REGEX "^${folder}/${excluded}/")
  endforeach()
  set(sources)
  foreach(header IN LISTS headers)
    # Written only when it changes, so a new configure recompiles nothing.
    set(source ${CMAKE_BINARY_DIR}/header-check/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${target}_headers OBJECT ${sources})
  target_link_libraries(${target}_headers PRIVATE ${target} driftjump_warnings)
  # The objects only prove that the header compiles: no debug information,
  # and no wait for the layer's own library to be built first.
  target_compile_options(${target}_headers PRIVATE -g0)
  set_target_properties(${target}_headers PROPERTIES OPTIMIZE_DEPENDENCIES ON)
endfunction()
