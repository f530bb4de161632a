# The WebAssembly program and the web page it runs on, in the build folder:
# index.html, page.js and page.css, the terminal's files (from web/node_modules,
# installed by `npm ci --prefix web`), ragozo.js and ragozo.wasm.
#
# ragozo.js defines createRagozo(settings), which makes a fresh instance of
# the program each time. The waits for a key stay blocking calls in C++:
# Asyncify pauses the program and resumes it when the page delivers input.
# main() is started by the host (page.js, or node_main.js under node) with
# ccall's async mode, a promise of main's result once the paused program has
# finished; the program's exit rejects it with the exit status.
set(web_source_dir "${PROJECT_SOURCE_DIR}/web")
set(xterm_dir "${web_source_dir}/node_modules/@xterm")
if(NOT EXISTS "${xterm_dir}/xterm/lib/xterm.js" OR NOT EXISTS "${xterm_dir}/addon-fit/lib/addon-fit.js")
  message(FATAL_ERROR "The terminal's files are missing: run `npm ci --prefix web` first")
endif()

target_link_options(ragozo PRIVATE
  -sASYNCIFY
  -sMODULARIZE
  -sEXPORT_NAME=createRagozo
  -sENVIRONMENT=web,node
  -sINVOKE_RUN=0
  -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_main
  -sEXPORTED_RUNTIME_METHODS=ccall
  "--extern-post-js=${web_source_dir}/node_main.js")
set_property(TARGET ragozo APPEND PROPERTY LINK_DEPENDS "${web_source_dir}/node_main.js")

# configure_file copies again whenever a source changes.
foreach(file index.html page.js page.css)
  configure_file("${web_source_dir}/${file}" "${CMAKE_BINARY_DIR}/${file}" COPYONLY)
endforeach()
configure_file("${xterm_dir}/xterm/lib/xterm.js" "${CMAKE_BINARY_DIR}/xterm/xterm.js" COPYONLY)
configure_file("${xterm_dir}/xterm/css/xterm.css" "${CMAKE_BINARY_DIR}/xterm/xterm.css" COPYONLY)
configure_file("${xterm_dir}/addon-fit/lib/addon-fit.js" "${CMAKE_BINARY_DIR}/xterm/addon-fit.js"
               COPYONLY)
configure_file("${xterm_dir}/xterm/LICENSE" "${CMAKE_BINARY_DIR}/xterm/LICENSE" COPYONLY)
