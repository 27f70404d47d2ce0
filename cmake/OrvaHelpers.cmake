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

# The layers (platform, common, core, print), each including only those
# before it, and the subsystems above them, in build order. A subsystem's
# files may include the layers, its own files, the logic and widgets of the
# subsystems it names with USES and a control's interface header; never
# another subsystem's windows.
set(ORVA_SUBSYSTEMS measure display config settings curves reports compare ventilation backup)
set(ORVA_CONTROLS zeda CallLine)
set(ORVA_NEIGHBOUR_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_neighbours.cmake)

# orva_neighbour_check(NAME x [USES <subsystems>] FILES <files>)
# The target orva_x_neighbours: cmake/check_neighbours.cmake over the listed
# files, run again whenever one of them changes. A library of x depends on it,
# so an include past x's neighbours stops the build before x compiles.
function(orva_neighbour_check)
  cmake_parse_arguments(N "" "NAME" "USES;FILES" ${ARGN})
  set(listed "")
  foreach(f ${N_FILES})
    get_filename_component(abs ${f} ABSOLUTE)
    string(APPEND listed "${abs}\n")
  endforeach()
  set(file_list ${CMAKE_CURRENT_BINARY_DIR}/${N_NAME}_neighbour_files.txt)
  file(CONFIGURE OUTPUT ${file_list} CONTENT "${listed}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${N_NAME}_neighbours.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DNAME=${N_NAME} "-DUSES=${N_USES}"
            "-DSUBSYSTEMS=${ORVA_SUBSYSTEMS}" "-DCONTROLS=${ORVA_CONTROLS}"
            -DROOT=${CMAKE_SOURCE_DIR} -DFILES=${file_list} -DSTAMP=${stamp}
            -P ${ORVA_NEIGHBOUR_CHECK}
    DEPENDS ${N_FILES} ${file_list} ${ORVA_NEIGHBOUR_CHECK}
    COMMENT "Checking the includes of ${N_NAME} against its neighbours"
    VERBATIM)
  add_custom_target(orva_${N_NAME}_neighbours DEPENDS ${stamp})
endfunction()

# orva_add_subsystem(NAME x [USES <subsystems>] LOGIC <files>
#                    [WIDGETS <files>] WINDOWS <files>
#                    [LOGIC_LIBS ...] [WINDOW_LIBS ...])
# One subsystem, two static libraries (three with WIDGETS):
#   orva_x_logic    the widget-free logic (Qt Core and Gui only), x/<topic>/;
#                   links the logic of every subsystem in USES
#   orva_x_widgets  the widgets, pictures and window helpers its windows use
#                   (and other subsystems' windows may reuse), x/widgets/; a
#                   helper that needs a window library's definitions stays in
#                   the WINDOWS list, though its files are in x/widgets/
#   orva_x_windows  its windows and accessors (Qt Widgets), x/windows/ and
#                   x/x_windows.{h,cpp}; links orva_x_logic and orva_x_widgets.
# The widgets and windows link the widgets of every subsystem in USES. Those
# links come from USES alone: LOGIC_LIBS and WINDOW_LIBS name no subsystem's
# library, so what x links and what it may include cannot drift apart.
# `core` is built the same way as the layer it is: no USES.
# List the files explicitly. A Qt Widgets header in a LOGIC file fails the
# build, and so does an include of a subsystem not named in USES or of another
# subsystem's windows (orva_x_neighbours runs before the libraries build).
function(orva_add_subsystem)
  cmake_parse_arguments(S "" "NAME" "USES;LOGIC;WIDGETS;WINDOWS;LOGIC_LIBS;WINDOW_LIBS" ${ARGN})
  set(logic orva_${S_NAME}_logic)
  set(widgets orva_${S_NAME}_widgets)
  set(windows orva_${S_NAME}_windows)
  if(NOT S_NAME IN_LIST ORVA_SUBSYSTEMS AND NOT S_NAME STREQUAL "core")
    message(FATAL_ERROR "${S_NAME}: not among ORVA_SUBSYSTEMS (cmake/OrvaHelpers.cmake)")
  endif()
  if(S_NAME STREQUAL "core" AND S_USES)
    message(FATAL_ERROR "core: a layer names no neighbours (USES ${S_USES})")
  endif()
  foreach(lib ${S_LOGIC_LIBS})
    if(lib STREQUAL "Qt6::Widgets")
      message(FATAL_ERROR "${logic}: a logic library does not link Qt6::Widgets")
    endif()
  endforeach()
  foreach(lib ${S_LOGIC_LIBS} ${S_WINDOW_LIBS})
    foreach(n ${ORVA_SUBSYSTEMS})
      if(lib MATCHES "^orva_${n}_")
        message(FATAL_ERROR "${S_NAME}: links ${lib} by hand; name ${n} in USES instead")
      endif()
    endforeach()
  endforeach()
  set(uses_logic "")
  set(uses_widgets "")
  foreach(n ${S_USES})
    if(NOT n IN_LIST ORVA_SUBSYSTEMS OR n STREQUAL S_NAME)
      message(FATAL_ERROR "${S_NAME}: USES names '${n}', which is no other subsystem")
    endif()
    list(APPEND uses_logic orva_${n}_logic)
    list(APPEND uses_widgets $<TARGET_NAME_IF_EXISTS:orva_${n}_widgets>)
  endforeach()

  orva_neighbour_check(NAME ${S_NAME} USES ${S_USES} FILES ${S_LOGIC} ${S_WIDGETS} ${S_WINDOWS})

  add_library(${logic} STATIC ${S_LOGIC})
  target_include_directories(${logic} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${logic} PUBLIC Qt6::Core Qt6::Gui ${uses_logic} ${S_LOGIC_LIBS})
  orva_logic_guard(${logic})
  add_dependencies(${logic} orva_${S_NAME}_neighbours)
  set(headers ${S_LOGIC})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(headers)
    orva_header_check(NAME ${logic}_headers HEADERS ${headers} LIBS ${logic})
  endif()

  if(S_WIDGETS)
    add_library(${widgets} STATIC ${S_WIDGETS})
    target_include_directories(${widgets} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${widgets} PUBLIC ${logic} ${uses_widgets} orva_core_windows
                                            Qt6::Widgets)
    add_dependencies(${widgets} orva_${S_NAME}_neighbours)
  endif()

  if(S_WINDOWS)
    add_library(${windows} STATIC ${S_WINDOWS})
    target_include_directories(${windows} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${windows} PUBLIC ${logic} ${uses_widgets} Qt6::Widgets
                                            ${S_WINDOW_LIBS})
    if(S_WIDGETS)
      target_link_libraries(${windows} PUBLIC ${widgets})
    endif()
    add_dependencies(${windows} orva_${S_NAME}_neighbours)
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
  # Project includes go by their path from the source root, test support too.
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${T_NAME} PRIVATE ORVA_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                               ORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "QT_QPA_PLATFORM=offscreen" "ORVA_PLUGIN_PATH=${ORVA_PLUGIN_DIR}")
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
