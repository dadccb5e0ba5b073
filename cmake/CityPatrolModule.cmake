# citypatrol_module(<target> [DEPS <targets...>])
# Builds every .cpp of the calling folder (recursively) into one static library whose include root
# is the repository, so headers are included as "engine/core/GameObject.h".
function(citypatrol_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# citypatrol_tests(<target> [LABELS <labels...>] DEPS <targets...>)
# One GoogleTest executable from every .cpp of the calling folder, registered with CTest. A
# subfolder with a CMakeLists.txt of its own is another executable.
function(citypatrol_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested_list IN LISTS nested)
    get_filename_component(nested_folder ${nested_list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_folder}/")
  endforeach()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  if("gl" IN_LIST labels)
    # GL tests pick an offscreen context themselves; Mesa's driver leaks a little at exit,
    # which is not ours to report.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}"
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# citypatrol_embed(<target> <file> <symbol>)
# Builds the bytes of a data file of the calling folder into <target> as
#   extern const unsigned char <symbol>[]; extern const std::size_t <symbol>Size;
# Editing the file configures again, so the program always carries the file as it stands.
function(citypatrol_embed target file symbol)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
    "#include <cstddef>\nextern const unsigned char ${symbol}[] = {${bytes}0x00};\nextern const std::size_t ${symbol}Size = ${size};\n")
  target_sources(${target} PRIVATE ${source})
endfunction()
