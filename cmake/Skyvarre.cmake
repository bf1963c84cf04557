# Shared compile settings and the helpers every folder's CMakeLists uses.

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_package(Threads REQUIRED)

add_library(skyvarre_options INTERFACE)
target_include_directories(skyvarre_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(skyvarre_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual -Wnull-dereference
  $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op>
  $<$<BOOL:${SKYVARRE_WERROR}>:-Werror>
  # GCC 12 reports false -Wrestrict hits inside std::string at -O3.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(SKYVARRE_SANITIZE OR SKYVARRE_FUZZ)
  target_compile_options(skyvarre_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(skyvarre_options INTERFACE -fsanitize=address,undefined)
endif()
if(SKYVARRE_FUZZ)
  target_compile_options(skyvarre_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# skyvarre_library(<target> DIRS <folder>... LINK <deps>... [PRIVATE_LINK <deps>...]): one static
# library from the .cpp files directly inside the given folders; with none (yet), an interface
# library, so a layer can exist before its first file. Adding a source file needs no CMake edit.
# LINK is what users of the library see too; PRIVATE_LINK gives its include folders to this
# library alone. Each such library is also linked whole into a check program <target>_link_check
# with nothing but what it links itself (the layers below it, the platform's system libraries), so a
# call into a layer above leaves a symbol undefined and fails the build, whatever the link order of
# the programs that use it.
function(skyvarre_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK;PRIVATE_LINK;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC skyvarre_options ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
    add_executable(${target}_link_check ${PROJECT_SOURCE_DIR}/cmake/LinkCheckMain.cpp)
    target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    set_target_properties(${target}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link-checks)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE skyvarre_options ${ARG_LINK} ${ARG_PRIVATE_LINK})
  endif()
endfunction()
