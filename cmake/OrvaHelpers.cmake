# orva_add_test(NAME name SOURCES ... LIBS ... [GUI])
# One GoogleTest binary per call, registered with CTest. GUI tests run on the
# offscreen platform so they need no display.
function(orva_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE ORVA_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                               ORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "QT_QPA_PLATFORM=offscreen" "ORVA_PLUGIN_PATH=${ORVA_PLUGIN_DIR}")
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
