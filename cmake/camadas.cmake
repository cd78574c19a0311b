# Refuses an include that points outwards: each folder of src/ may include its own headers and
# those of the folders it is built on, and no others. Run at every build as
#   cmake -DFONTES=<src> [-DCARIMBO=<stamp>] -P camadas.cmake
# and fails, naming each offending include, when there is one.

# The folders each folder is built on.
set(base_core "")
set(base_io core)
set(base_stats core io)
set(base_view core io stats)
set(base_app core io stats view)
set(base_run core io stats)
set(base_batch core io stats run)
set(base_render core io stats view app run)
set(base_python core io stats run)

# The only upward uses, each for its file: the statistics sample and the status text are members
# of the world widget kept with the statistics; the widget pauses the run through the main window
# around a file dialog, and its mouse opens the information window.
set(acima
  "stats/mundoqt_estatistica.cpp>view/mundoqt.h"
  "stats/mundoqt_status.cpp>view/mundoqt.h"
  "view/mundoqt_commands.cpp>app/mainwindow.h"
  "view/mundoqt_mouse.cpp>app/info.h")

if(NOT FONTES)
  message(FATAL_ERROR "camadas.cmake: FONTES, the source folder, is not given")
endif()
get_filename_component(FONTES "${FONTES}" ABSOLUTE)
file(GLOB pastas RELATIVE ${FONTES} ${FONTES}/*)
set(faltas "")
foreach(pasta ${pastas})
  if(NOT IS_DIRECTORY ${FONTES}/${pasta} OR pasta STREQUAL "resources")
    continue()
  endif()
  if(NOT DEFINED base_${pasta})
    string(APPEND faltas "\n  src/${pasta}: a folder with no place in the layering (cmake/camadas.cmake)")
    continue()
  endif()
  file(GLOB_RECURSE arquivos RELATIVE ${FONTES} ${FONTES}/${pasta}/*.cpp ${FONTES}/${pasta}/*.h)
  foreach(arquivo ${arquivos})
    file(STRINGS ${FONTES}/${arquivo} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(linha ${linhas})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" incluido "${linha}")
      if(NOT incluido MATCHES "^([a-z_]+)/")
        continue()
      endif()
      set(alvo ${CMAKE_MATCH_1})
      if(alvo STREQUAL pasta OR NOT IS_DIRECTORY ${FONTES}/${alvo})
        continue()
      endif()
      list(FIND base_${pasta} ${alvo} abaixo)
      list(FIND acima "${arquivo}>${incluido}" permitido)
      if(abaixo EQUAL -1 AND permitido EQUAL -1)
        string(APPEND faltas "\n  src/${arquivo} includes ${incluido}, but ${pasta} is not built on ${alvo}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faltas)
  message(FATAL_ERROR "Includes against the layering:${faltas}")
endif()
if(CARIMBO)
  file(TOUCH ${CARIMBO})
endif()
