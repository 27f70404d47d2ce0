# The include check run over the stand-in tree beside this script: each case
# is one file holding one spelling, checked as the part of the tree it lies
# in; a refusal must name the file, the include as written and what it
# resolves to. The allowed files hold every spelling that must pass.
#
#   cmake -DCHECK=<cmake/check_neighbours.cmake> -DWORK=<scratch folder> -P neighbours_test.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${CMAKE_CURRENT_LIST_DIR}/tree)
set(failures "")

# Runs the check on `file` as `part` with the neighbours `uses`.
function(check file part uses)
  set(list ${WORK}/neighbour_case_files.txt)
  file(WRITE ${list} "${tree}/${file}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DNAME=${part} "-DUSES=${uses}"
            "-DSUBSYSTEMS=measure;display;config;settings;reports" "-DCONTROLS=zeda"
            -DROOT=${tree} -DFILES=${list} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The message comes wrapped: compare with single spaces.
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${out}${err}")
  set(rc ${rc} PARENT_SCOPE)
  set(text "${text}" PARENT_SCOPE)
endfunction()

function(refused file part uses says)
  check(${file} ${part} "${uses}")
  string(FIND "${text}" "${file}: ${says}" at)
  if(rc EQUAL 0 OR at LESS 0)
    set(failures "${failures}${file} as ${part}: expected \"${says}\", got (${rc}) ${text}\n"
        PARENT_SCOPE)
  endif()
endfunction()

function(passes file part uses)
  check(${file} ${part} "${uses}")
  if(NOT rc EQUAL 0)
    set(failures "${failures}${file} as ${part}: expected to pass, got (${rc}) ${text}\n"
        PARENT_SCOPE)
  endif()
endfunction()

# Another subsystem's windows, however spelled.
refused(settings/windows/window_header.cpp settings ""
  [[#include "measure/windows/Formjc.h": another subsystem's windows]])
refused(settings/windows/relative_path.cpp settings ""
  [[#include "../../measure/windows/Formjc.h" (measure/windows/Formjc.h): another subsystem's windows]])
refused(settings/windows/dot_slash.cpp settings ""
  [[#include "./measure/windows/Formjc.h" (measure/windows/Formjc.h): another subsystem's windows]])
refused(settings/windows/angle_brackets.cpp settings ""
  [[#include <measure/windows/Formjc.h>: another subsystem's windows]])
refused(settings/windows/windows_accessors.cpp settings ""
  [[#include "measure/measure_windows.h": another subsystem's windows]])
# A neighbour's windows are no nearer than anyone's.
refused(reports/windows/neighbours_window.cpp reports "config"
  [[#include "config/windows/Form3.h": another subsystem's windows]])

# Logic of a subsystem not named in USES.
refused(settings/alarms/undeclared_logic.cpp settings ""
  [[#include "measure/decode/unit_wiring.h": settings does not name measure among its neighbours]])
refused(settings/alarms/undeclared_logic_angle.cpp settings "display;config"
  [[#include <measure/decode/../decode/unit_wiring.h> (measure/decode/unit_wiring.h): settings does not name measure]])

# Neither a layer nor a neighbour: a control's inside, the program's tools.
refused(measure/doctor/control_inside.cpp measure ""
  [[#include "zeda/control.h": the inside of the control zeda]])
refused(settings/windows/program_tools.cpp settings ""
  [[#include "tools/demo/demo_depot.h": tools/ is neither a layer, a neighbour nor a control's interface]])

# The layers reach no higher than themselves.
refused(print/engine/reaching_up.cpp print ""
  [[#include "measure/decode/unit_wiring.h": the print layer includes only platform, common, core, itself]])
refused(core/stats/reaching_up.cpp core ""
  [[#include "display/silo/silo_hooks.h": the core layer includes only platform, common, itself]])
refused(core/stats/reaching_print.cpp core ""
  [[#include "../../print/engine/page.h" (print/engine/page.h): the core layer includes only platform, common, itself]])
check(core/state/shared_state.h core "measure")
if(rc EQUAL 0 OR NOT text MATCHES "The core layer names neighbours")
  string(APPEND failures "core with USES: expected a refusal, got (${rc}) ${text}\n")
endif()

# What each part may include, in every spelling.
passes(settings/windows/allowed.cpp settings "")
passes(reports/windows/allowed.cpp reports "config")
passes(print/engine/page.h print "")
passes(core/state/shared_state.h core "")
passes(common/common.h common "")

if(failures)
  message(FATAL_ERROR "The include check judged wrongly:\n${failures}")
endif()
