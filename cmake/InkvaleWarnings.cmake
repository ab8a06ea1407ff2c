# The same strict warnings for every target of ours; the build stays at zero warnings, and with
# INKVALE_WERROR a warning fails it.
function(inkvale_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(INKVALE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The sources of a test folder that start the whole editor: those that reach the editor's fixture
# (tests/shell/EditorFixture.h) through their includes of it and of the tests' own headers.
function(inkvale_editor_tests dir out)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  set(reaching EditorFixture.h)
  set(grown TRUE)
  while(grown)
    set(grown FALSE)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      if(NOT name IN_LIST reaching)
        inkvale_includes_one_of(${header} "${reaching}" found)
        if(found)
          list(APPEND reaching ${name})
          set(grown TRUE)
        endif()
      endif()
    endforeach()
  endwhile()
  set(editor)
  foreach(source ${sources})
    inkvale_includes_one_of(${source} "${reaching}" found)
    if(found)
      list(APPEND editor ${source})
    endif()
  endforeach()
  set(${out} ${editor} PARENT_SCOPE)
endfunction()

# Whether the file includes a header of one of the names, through any folder.
function(inkvale_includes_one_of file names out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  set(${out} FALSE PARENT_SCOPE)
  foreach(line ${lines})
    foreach(name ${names})
      string(FIND "${line}" "/${name}\"" rooted)
      string(FIND "${line}" "\"${name}\"" beside)
      if(rooted GREATER -1 OR beside GREATER -1)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
endfunction()

# GoogleTest executables of a test folder, each test registered with CTest; each links the
# libraries it is given and nothing else. name links the libraries before EDITOR; with EDITOR, the
# folder's tests that start the whole editor are name_editor instead, which links those after it.
function(inkvale_test_folder name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EDITOR")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(arg_EDITOR)
    inkvale_editor_tests(${dir} editor)
    if(editor)
      list(REMOVE_ITEM sources ${editor})
      inkvale_test_executable(${name}_editor "${editor}" ${arg_EDITOR})
    endif()
  endif()
  if(sources)
    inkvale_test_executable(${name} "${sources}" ${arg_UNPARSED_ARGUMENTS})
  endif()
endfunction()

function(inkvale_test_executable name sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  inkvale_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Labels "slow" the tests of a test folder's executable whose CTest names match the pattern, so
# that `ctest -LE slow` leaves them out. The names are known only once the executable has listed
# them, so the labels are set by a script that CTest runs after reading that list.
function(inkvale_slow_tests target pattern)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_slow.cmake)
  file(WRITE ${script}
    "foreach(test IN LISTS ${target}_TESTS)\n"
    "  if(test MATCHES \"${pattern}\")\n"
    "    set_tests_properties(\"\${test}\" PROPERTIES LABELS slow)\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
