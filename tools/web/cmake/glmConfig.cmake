# Debian's glm headers, copied into the web prefix by tools/web/deps.sh.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  get_filename_component(_glm_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_glm_prefix}/include")
endif()
