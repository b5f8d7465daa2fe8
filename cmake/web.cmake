# The game in the browser: WebAssembly drawn with WebGL 2 (OpenGL ES 3.0), built with
# emscripten by scripts/web.sh. The data assets and the font are packed into dojorush.data and
# appear in the browser's file system where the program looks for them.

# The engine throws and catches (a missing reference is logged, the frame goes on), and its
# routines are coroutines, which need exceptions there too.
target_compile_options(dojo_platform PUBLIC -fexceptions)
# Its clang (14) finds the coroutine library only as std::experimental and warns that it will
# stop doing so: this build is pinned to that clang.
target_compile_options(dojo_platform PUBLIC -Wno-deprecated-experimental-coroutine)
# Clang also finds private fields that are never read; the game keeps a few of its design's
# fields that way on purpose, which GCC, the native build's compiler, does not report.
target_compile_options(dojo_platform PUBLIC -Wno-unused-private-field)

set(DOJO_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page's program files go")
set(dojo_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# SDL's audio and timers call these helpers of emscripten's own library (a file, as their names
# start with a dollar sign, which no build tool passes through unharmed).
set(dojo_web_helpers "${CMAKE_BINARY_DIR}/web_library_helpers.json")
file(WRITE "${dojo_web_helpers}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(dojorush PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${DOJO_WEB_OUTPUT}")
target_link_options(dojorush PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,callMain,ccall
  -sENVIRONMENT=web
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${dojo_web_helpers}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${dojo_font}@${dojo_font}")

# The same program under node, for checking that a seeded headless run replays alike in
# WebAssembly and natively: no page and no packed files, the machine's own file system
# (NODERAWFS) for the assets, the save store and the event log, and the process's exit code.
set(DOJO_WEB_NODE_OUTPUT "${CMAKE_BINARY_DIR}/node" CACHE PATH "Where the node program's files go")
add_executable(dojorush_node src/app/main.cpp)
target_link_libraries(dojorush_node PRIVATE dojo_app)
set_target_properties(dojorush_node PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${DOJO_WEB_NODE_OUTPUT}")
target_link_options(dojorush_node PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${dojo_web_helpers}")
