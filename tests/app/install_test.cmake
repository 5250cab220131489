# cmake -DBUILD=<build folder> -DWORK=<scratch folder> [-DRUN=<emulator words>] -P install_test.cmake
# Installs the build into WORK/prefix and runs the installed game's content check from WORK/elsewhere
# (through RUN, the cross build's emulator, when it is given).
separate_arguments(run UNIX_COMMAND "${RUN}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)
set(prefix ${WORK}/prefix)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}): ${err}")
endif()

foreach(file bin/tundra share/tundra/content/scenes.json share/applications/tundra.desktop
             share/icons/hicolor/256x256/apps/tundra.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TUNDRA_CONTENT ${run} ${prefix}/bin/tundra
                        --check-content
                WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed game's --check-content exited ${code}: ${out}${err}")
endif()
# It must have read the installed content, not the source tree's.
string(FIND "${out}" "content is valid: ${prefix}/share/tundra/content" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not use its installed content: ${out}")
endif()
file(REMOVE_RECURSE ${WORK})
