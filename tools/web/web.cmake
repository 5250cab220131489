# The web build's compile and link settings, included by CMakeLists.txt when the compiler is
# emscripten (the web preset, tools/web/toolchain.cmake). Programs run under node read and write
# the real file system (tests, the headless game); the page, tundra_page, is the game in a
# browser: build/web/index.html with its .js, .wasm and .data (the content folder).

# Exceptions are on: content loading catches the JSON parser's.
add_compile_options(-fexceptions)
# This clang still takes the experimental coroutine library of emscripten's libc++ (runtime/core/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# OpenGL ES 3.0 is WebGL 2.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4MB -sMIN_WEBGL_VERSION=2
                 -sMAX_WEBGL_VERSION=2)

# Node programs: the host's files and environment, and the exit code of main().
set(TUNDRA_WEB_NODE_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
  --pre-js ${TUNDRA_ROOT}/tools/web/node_env.js)

# The page's content: a copy of the content folder with its JSON written compactly
# (tools/web/page_content.py), remade when a content file changes.
file(GLOB_RECURSE TUNDRA_CONTENT_FILES CONFIGURE_DEPENDS ${TUNDRA_ROOT}/content/*)
set(TUNDRA_PAGE_CONTENT ${CMAKE_BINARY_DIR}/page-content)
set(TUNDRA_PAGE_CONTENT_STAMP ${CMAKE_BINARY_DIR}/page-content.stamp)
add_custom_command(OUTPUT ${TUNDRA_PAGE_CONTENT_STAMP}
  COMMAND /usr/bin/python3 ${TUNDRA_ROOT}/tools/web/page_content.py ${TUNDRA_ROOT}/content
          ${TUNDRA_PAGE_CONTENT} ${TUNDRA_PAGE_CONTENT_STAMP}
  DEPENDS ${TUNDRA_CONTENT_FILES} ${TUNDRA_ROOT}/tools/web/page_content.py
  COMMENT "Copying the content for the page, its JSON compact")
add_custom_target(tundra_page_content DEPENDS ${TUNDRA_PAGE_CONTENT_STAMP})

# The page: that content preloaded at /content, progress kept in IndexedDB, the hook the
# browser smoke test reads the game's state through, and the page's own shell.
# Debian has no htmlmin, so the page's HTML stays as written.
set(TUNDRA_WEB_PAGE_DIR ${TUNDRA_ROOT}/tools/web/page)
set(TUNDRA_WEB_PAGE_LINK
  -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_tundra_state_json,_tundra_element_point,_tundra_scene_index"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  --preload-file ${TUNDRA_PAGE_CONTENT}@/content
  --pre-js ${TUNDRA_WEB_PAGE_DIR}/pre.js --shell-file ${TUNDRA_WEB_PAGE_DIR}/shell.html
  -sMINIFY_HTML=0)

# tundra_web_programs(): node settings for every program, the page beside the game, and web_ci:
# the page with the test programs marked WEB_CI, all that CI's web stage builds. Called once the
# whole tree is configured.
function(tundra_web_programs)
  get_property(tests GLOBAL PROPERTY TUNDRA_TEST_TARGETS)
  foreach(target tundra ${tests})
    target_link_options(${target} PRIVATE ${TUNDRA_WEB_NODE_LINK})
  endforeach()
  add_executable(tundra_page ${TUNDRA_ROOT}/app/main.cpp)
  target_link_libraries(tundra_page PRIVATE tundra_app)
  target_link_options(tundra_page PRIVATE ${TUNDRA_WEB_PAGE_LINK})
  set_target_properties(tundra_page PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${TUNDRA_WEB_PAGE_DIR}/pre.js;${TUNDRA_WEB_PAGE_DIR}/shell.html;${TUNDRA_PAGE_CONTENT_STAMP}")
  add_dependencies(tundra_page tundra_page_content)
  get_property(ci_tests GLOBAL PROPERTY TUNDRA_WEB_CI_TARGETS)
  add_custom_target(web_ci)
  add_dependencies(web_ci tundra_page ${ci_tests})
endfunction()
cmake_language(DEFER DIRECTORY ${TUNDRA_ROOT} CALL tundra_web_programs)
