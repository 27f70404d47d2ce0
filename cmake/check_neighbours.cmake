# Run by the build (cmake -P) for one part of the tree: every include of every
# listed file is resolved as the compiler finds it (a "…" include first beside
# the including file, then from the source root; a <…> include from the source
# root), with ./ and ../ taken out, and judged by the folder it lands in:
#
#   layer platform   platform
#   layer common     platform, common
#   layer core       platform, common, core
#   layer print      platform, common, core, print
#   a subsystem x    the layers, x itself, the logic and widgets of the
#                    subsystems it names with USES (never their windows/ nor
#                    y_windows.h), and a control's interface header
#                    (zeda/zeda_interface.h: the controls are loaded, not linked)
#
# Any other folder of the source tree (another subsystem, a control's inside,
# app, tools, tests, …) stops the build; an include that lands outside the
# tree's folders (Qt, the system, generated files) is not ours to judge.
#
#   -DNAME=x -DUSES=a;b -DSUBSYSTEMS=all;subsystem;names -DCONTROLS=zeda;CallLine
#   -DROOT=<source root> -DFILES=<file listing one path a line>
#   [-DSTAMP=<file touched when clean>]
cmake_minimum_required(VERSION 3.25)

set(layers platform common core print)
foreach(v NAME ROOT FILES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "check_neighbours: -D${v}= is missing")
  endif()
endforeach()
cmake_path(SET root NORMALIZE "${ROOT}/")

list(FIND layers "${NAME}" layer_index)
if(layer_index GREATER_EQUAL 0)
  if(USES)
    message(FATAL_ERROR "The ${NAME} layer names neighbours (USES ${USES}); "
                        "a layer includes only the layers below it")
  endif()
  list(SUBLIST layers 0 ${layer_index} below)
  set(heading "The ${NAME} layer reaches above itself")
  set(allowed ${below} ${NAME})
  list(APPEND below itself)
  list(JOIN below ", " allowed_text)
elseif(NAME IN_LIST SUBSYSTEMS)
  set(heading "Subsystem ${NAME} reaches past its neighbours")
  set(allowed ${layers} ${NAME} ${USES})
else()
  message(FATAL_ERROR "check_neighbours: ${NAME} is neither a layer nor a subsystem")
endif()

# The path of `include` from the source root as the compiler would find it
# for `file`; "" when it lands outside the tree's folders.
function(resolve file form include out)
  set(candidates "")
  if(IS_ABSOLUTE "${include}")
    list(APPEND candidates "${include}")
  else()
    if(form STREQUAL "\"")
      cmake_path(GET file PARENT_PATH here)
      list(APPEND candidates "${here}/${include}")
    endif()
    list(APPEND candidates "${root}${include}")
  endif()
  set(found "")
  foreach(c ${candidates})
    cmake_path(NORMAL_PATH c)
    if(EXISTS "${c}" AND NOT IS_DIRECTORY "${c}")
      set(found "${c}")
      break()
    endif()
  endforeach()
  if(NOT found)
    # Not there (yet): judged where the source root would put it.
    list(GET candidates -1 found)
    cmake_path(NORMAL_PATH found)
  endif()
  cmake_path(IS_PREFIX root "${found}" NORMALIZE inside)
  set(rel "")
  if(inside)
    cmake_path(RELATIVE_PATH found BASE_DIRECTORY "${root}" OUTPUT_VARIABLE rel)
    string(REGEX REPLACE "/.*" "" top "${rel}")
    if(top STREQUAL rel OR NOT IS_DIRECTORY "${root}${top}")
      set(rel "")
    endif()
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

file(STRINGS "${FILES}" files)
set(errors "")
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]" _ "${line}")
    set(form "${CMAKE_MATCH_1}")
    set(include "${CMAKE_MATCH_2}")
    if(form STREQUAL "<")
      set(written "<${include}>")
    else()
      set(written "\"${include}\"")
    endif()
    resolve("${f}" "${form}" "${include}" path)
    if(NOT path)
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" top "${path}")
    if(top STREQUAL NAME)
      continue()
    endif()
    set(spelled "#include ${written}")
    if(NOT include STREQUAL path)
      string(APPEND spelled " (${path})")
    endif()
    if(layer_index GREATER_EQUAL 0)
      if(NOT top IN_LIST allowed)
        string(APPEND errors "${f}: ${spelled}: the ${NAME} layer includes only "
                             "${allowed_text}\n")
      endif()
    elseif(top IN_LIST SUBSYSTEMS AND path MATCHES "^${top}/(windows/|${top}_windows\\.h$)")
      string(APPEND errors "${f}: ${spelled}: another subsystem's windows; "
                           "reach them through core (WindowOpeners, a view interface)\n")
    elseif(top IN_LIST allowed)
      continue()
    elseif(top IN_LIST SUBSYSTEMS)
      string(APPEND errors "${f}: ${spelled}: ${NAME} does not name ${top} "
                           "among its neighbours (USES in orva_add_subsystem)\n")
    elseif(top IN_LIST CONTROLS)
      if(NOT path MATCHES "^${top}/[^/]+_interface\\.h$")
        string(APPEND errors "${f}: ${spelled}: the inside of the control ${top}; "
                             "only its interface header is shared\n")
      endif()
    else()
      string(APPEND errors "${f}: ${spelled}: ${top}/ is neither a layer, a neighbour "
                           "nor a control's interface\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "${heading}:\n${errors}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
