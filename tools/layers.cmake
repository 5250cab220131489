# The layers the build can see. Every library that owns a source folder (a runtime module, a game
# folder, the application) is a layer with the layers it links. A file may include headers of its
# own layer and of the layers below it, nothing else; a cycle between layers stops the configure,
# and a forbidden include fails the build (tools/check_layers.cmake), naming file and header.

# tundra_layer(name folder deps...): records a layer; folder is "" for a bundle of other layers.
function(tundra_layer name folder)
  set_property(GLOBAL APPEND PROPERTY TUNDRA_LAYERS ${name})
  set_property(GLOBAL PROPERTY TUNDRA_LAYER_FOLDER_${name} "${folder}")
  set(deps "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^(rt_|game_|tundra_)")
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY TUNDRA_LAYER_DEPS_${name} "${deps}")
endfunction()

# Sets out to every layer below name; stops the configure when name is below itself.
function(_tundra_layers_below name out)
  get_property(todo GLOBAL PROPERTY TUNDRA_LAYER_DEPS_${name})
  set(seen "")
  while(todo)
    list(POP_FRONT todo layer)
    if(layer STREQUAL name)
      message(FATAL_ERROR "layers: ${name} links itself through its dependencies (${seen}); "
                          "move what both sides use into a header below both")
    endif()
    if(NOT layer IN_LIST seen)
      list(APPEND seen ${layer})
      get_property(deps GLOBAL PROPERTY TUNDRA_LAYER_DEPS_${layer})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Writes each layer's folder and the folders it may include, and adds the build step that checks
# every source against them.
function(tundra_check_layers)
  get_property(layers GLOBAL PROPERTY TUNDRA_LAYERS)
  set(table "")
  set(sources "")
  foreach(layer ${layers})
    get_property(folder GLOBAL PROPERTY TUNDRA_LAYER_FOLDER_${layer})
    _tundra_layers_below(${layer} below)
    if(folder STREQUAL "")
      continue()
    endif()
    set(allowed "")
    foreach(dep ${below})
      get_property(dep_folder GLOBAL PROPERTY TUNDRA_LAYER_FOLDER_${dep})
      if(NOT dep_folder STREQUAL "")
        list(APPEND allowed ${dep_folder})
      endif()
    endforeach()
    string(REPLACE ";" "," allowed "${allowed}")
    string(APPEND table "${layer};${folder};${allowed}\n")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${TUNDRA_ROOT}/${folder}/*.h ${TUNDRA_ROOT}/${folder}/*.cpp)
    list(APPEND sources ${files})
  endforeach()
  set(table_file ${CMAKE_BINARY_DIR}/layers.txt)
  file(WRITE ${table_file} "${table}")
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${TUNDRA_ROOT} -DTABLE=${table_file}
            -P ${TUNDRA_ROOT}/tools/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${table_file} ${TUNDRA_ROOT}/tools/check_layers.cmake
    COMMENT "Checking that each folder includes only the layers below it")
  add_custom_target(tundra_layers ALL DEPENDS ${stamp})
endfunction()
