# Run by the build (cmake -P) for one subsystem: every listed file may include
# the layers below (platform, common, core, print), its own subsystem and the
# logic of the subsystems it names with USES, and never another subsystem's
# windows. Any other include of a subsystem's file stops the build.
#
#   -DSUBSYSTEM=x -DUSES=a;b -DSUBSYSTEMS=all;names
#   -DFILES=<file listing one path a line> -DSTAMP=<file touched when clean>
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${FILES}" files)
set(errors "")
foreach(f ${files})
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][A-Za-z_]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" path "${line}")
    string(REGEX REPLACE "/.*" "" top "${path}")
    if(top STREQUAL SUBSYSTEM OR NOT top IN_LIST SUBSYSTEMS)
      continue()
    endif()
    if(path MATCHES "^${top}/(windows/|${top}_windows\\.h$)")
      string(APPEND errors "${f}: #include \"${path}\": another subsystem's windows; "
                           "reach them through core (WindowOpeners, a view interface)\n")
    elseif(NOT top IN_LIST USES)
      string(APPEND errors "${f}: #include \"${path}\": ${SUBSYSTEM} does not name ${top} "
                           "among its neighbours (USES in orva_add_subsystem)\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Subsystem ${SUBSYSTEM} reaches past its neighbours:\n${errors}")
endif()
file(TOUCH "${STAMP}")
