# The same strict warnings for every target of ours; the build stays at zero warnings, and with
# INKVALE_WERROR a warning fails it.
function(inkvale_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(INKVALE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One GoogleTest executable per test folder, each test registered with CTest. The folder names
# the libraries it tests and the piece of tests/support it needs, and links nothing else.
function(inkvale_test_folder name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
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
