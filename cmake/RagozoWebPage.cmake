# The WebAssembly program and the web page it runs on. The build folder gets
# ragozo.js and ragozo.wasm (which node runs as they are), and site/, the
# folder to publish: the page (web/, its modules bundled from page.js), the
# terminal's files (from web/node_modules, installed with the bundler by
# `npm ci --prefix web --omit=dev`) and the program, named with hashes of
# their contents and compressed beside (tools/build_web_site.js).
#
# ragozo.js defines createRagozo(settings), which makes a fresh instance of
# the program each time. The waits for a key stay blocking calls in C++:
# Asyncify pauses the program and resumes it when the page delivers input.
# main() is started by the host (page.js, or node_main.js under node) with
# ccall's async mode, a promise of main's result once the paused program has
# finished; the program's exit rejects it with the exit status.
set(web_source_dir "${PROJECT_SOURCE_DIR}/web")
set(xterm_dir "${web_source_dir}/node_modules/@xterm")
if(NOT EXISTS "${xterm_dir}/xterm/lib/xterm.mjs" OR NOT EXISTS "${web_source_dir}/node_modules/esbuild/package.json")
  message(FATAL_ERROR "The terminal's files or the bundler are missing: run `npm ci --prefix web --omit=dev` first")
endif()
find_program(RAGOZO_NODE_PROGRAM node REQUIRED)

target_link_options(ragozo PRIVATE
  -sASYNCIFY
  -sMODULARIZE
  -sEXPORT_NAME=createRagozo
  -sENVIRONMENT=web,node
  -sINVOKE_RUN=0
  -sFILESYSTEM=0
  # No eval or new Function: the page runs under a strict Content-Security-Policy.
  -sDYNAMIC_EXECUTION=0
  -sEXPORTED_FUNCTIONS=_main
  -sEXPORTED_RUNTIME_METHODS=ccall
  "--extern-post-js=${web_source_dir}/node_main.js")
set_property(TARGET ragozo APPEND PROPERTY LINK_DEPENDS "${web_source_dir}/node_main.js")

set(site_dir "${CMAKE_BINARY_DIR}/site")
set(site_files
  "${web_source_dir}/index.html"
  "${web_source_dir}/page.js"
  "${web_source_dir}/page.css"
  "${web_source_dir}/sw.js"
  "${web_source_dir}/manifest.webmanifest"
  "${web_source_dir}/icon.svg"
  "${xterm_dir}/xterm/lib/xterm.mjs"
  "${xterm_dir}/xterm/css/xterm.css"
  "${xterm_dir}/xterm/LICENSE"
  "${CMAKE_BINARY_DIR}/ragozo.js"
  "${CMAKE_BINARY_DIR}/ragozo.wasm")
# The modules that page.js imports, bundled with it.
set(page_modules
  "${web_source_dir}/code.js"
  "${web_source_dir}/bridge.js"
  "${web_source_dir}/screen.js"
  "${web_source_dir}/package-lock.json")
set(site_builder "${PROJECT_SOURCE_DIR}/tools/build_web_site.js")
add_custom_command(
  OUTPUT "${site_dir}/index.html"
  COMMAND "${RAGOZO_NODE_PROGRAM}" "${site_builder}" "${site_dir}" "${PROJECT_VERSION}" ${site_files}
  DEPENDS ragozo "${site_builder}" ${site_files} ${page_modules}
  COMMENT "Making the page's folder to publish, ${site_dir}"
  VERBATIM)
add_custom_target(ragozo_site ALL DEPENDS "${site_dir}/index.html")
