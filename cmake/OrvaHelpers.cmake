set(ORVA_LOGIC_GUARD_DIR ${CMAKE_CURRENT_LIST_DIR}/logic_guard)

# orva_logic_guard(target)
# Makes any Qt Widgets header fail to compile in `target`: the guard folder
# comes before Qt's include root, which would otherwise resolve
# <QtWidgets/...> even without linking Qt6::Widgets.
function(orva_logic_guard target)
  target_include_directories(${target} BEFORE PRIVATE ${ORVA_LOGIC_GUARD_DIR})
  target_compile_definitions(${target} PRIVATE ORVA_LOGIC_LIBRARY)
endfunction()

# orva_header_check(NAME target HEADERS ... LIBS ...)
# Compiles every listed header on its own under the logic guard, so a header
# that no logic source includes is checked too.
function(orva_header_check)
  cmake_parse_arguments(H "" "NAME" "HEADERS;LIBS" ${ARGN})
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${H_NAME}.cpp)
  set(text "// Generated: every logic header compiles without Qt Widgets.\n")
  foreach(h ${H_HEADERS})
    get_filename_component(abs ${h} ABSOLUTE)
    string(APPEND text "#include \"${abs}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${src} CONTENT "${text}")
  add_library(${H_NAME} OBJECT ${src})
  target_link_libraries(${H_NAME} PRIVATE ${H_LIBS})
  orva_logic_guard(${H_NAME})
endfunction()

# orva_add_subsystem(NAME x LOGIC <files> WINDOWS <files>
#                    [LOGIC_LIBS ...] [WINDOW_LIBS ...])
# One subsystem, two static libraries:
#   orva_x_logic    the widget-free logic (Qt Core and Gui only), x/<topic>/
#   orva_x_windows  its windows and accessors (Qt Widgets), x/windows/ and
#                   x/x_windows.{h,cpp}; links orva_x_logic.
# List the files explicitly. A Qt Widgets header in a LOGIC file fails the build.
function(orva_add_subsystem)
  cmake_parse_arguments(S "" "NAME" "LOGIC;WINDOWS;LOGIC_LIBS;WINDOW_LIBS" ${ARGN})
  set(logic orva_${S_NAME}_logic)
  set(windows orva_${S_NAME}_windows)
  foreach(lib ${S_LOGIC_LIBS})
    if(lib STREQUAL "Qt6::Widgets")
      message(FATAL_ERROR "${logic}: a logic library does not link Qt6::Widgets")
    endif()
  endforeach()

  add_library(${logic} STATIC ${S_LOGIC})
  target_include_directories(${logic} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${logic} PUBLIC Qt6::Core Qt6::Gui ${S_LOGIC_LIBS})
  orva_logic_guard(${logic})
  set(headers ${S_LOGIC})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(headers)
    orva_header_check(NAME ${logic}_headers HEADERS ${headers} LIBS ${logic})
  endif()

  if(S_WINDOWS)
    add_library(${windows} STATIC ${S_WINDOWS})
    target_include_directories(${windows} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${windows} PUBLIC ${logic} Qt6::Widgets ${S_WINDOW_LIBS})
  endif()
endfunction()

# orva_add_test(NAME name SOURCES ... LIBS ... [GUI | CORE])
# One GoogleTest binary per call, registered with CTest under the same name:
# test_<subsystem>_<topic>. A GUI test gets the shared GUI main (a
# QApplication on the offscreen platform); a CORE test the shared main with a
# QCoreApplication (timers, sockets, processes without windows); the others
# get GoogleTest's own main.
function(orva_add_test)
  cmake_parse_arguments(T "GUI;CORE" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orva_test_gui_main GTest::gtest)
  elseif(T_CORE)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orva_test_core_main GTest::gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE ORVA_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                               ORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "QT_QPA_PLATFORM=offscreen" "ORVA_PLUGIN_PATH=${ORVA_PLUGIN_DIR}")
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
