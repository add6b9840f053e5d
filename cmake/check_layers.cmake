# Fails when a source includes a layer above its own. The layers, lowest first: the engine
# (platform/), the service bridge (bridge/), the scenes (scenes/), the app (app/). Each may
# include its own layer and those below it, never one above. Beside them, the table of placed
# pictures (content/include/) is data only and includes nothing of the game; the scenes and the
# content generator (content/src/) read it, nothing of the game includes the generator, the
# generator includes nothing of the game, and the engine and the bridge know nothing of content/:
#   cmake -DROOT=<source dir> -DSTAMP=<file written when all is well> -P check_layers.cmake
set(layers content/include content/src platform bridge scenes app)
set(above_content/include "pf/;platform/;bridge/;scenes/;app/;content/src/")
set(above_content/src "pf/;platform/;bridge/;scenes/;app/")
set(above_platform "content/;bridge/;scenes/;app/")
set(above_bridge "content/;scenes/;app/")
set(above_scenes "app/;content/src/")
set(above_app "content/src/")

set(faults "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      foreach(prefix ${above_${layer}})
        string(FIND "${included}" "${prefix}" at)
        if(at EQUAL 0)
          file(RELATIVE_PATH where "${ROOT}" "${source}")
          string(APPEND faults "  ${where} includes \"${included}\" (${layer}/ may not include ${prefix})\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that run the wrong way between the layers:\n${faults}")
endif()
file(WRITE "${STAMP}" "layers ok\n")
