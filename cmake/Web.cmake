# The browser build, with Debian's emscripten (scripts/web.sh): the libraries
# come from the prefix that scripts/web-deps.sh builds, given as
# CMAKE_PREFIX_PATH. Their static-only installs name their targets
# SDL2::SDL2-static and the like, so the usual names are aliases here, seen
# by every folder of the build.
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Exceptions on: emscripten's default compiles every catch block away.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ (13) lacks <coroutine> and std::bit_cast: web/compat supplies
# them from what it has.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
