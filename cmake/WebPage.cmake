# The browser build: jetski.js and jetski.wasm, the assets and fonts packed into jetski.data,
# and the page that starts them (web/index.html, copied beside them).
add_executable(jetski web/main.cpp)
target_link_libraries(jetski PRIVATE jetski_app jetski_warnings)
set(JETSKI_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page is written to")
set_target_properties(jetski PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${JETSKI_WEB_SITE}")
set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(jetski PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # SDL's Web Audio backend calls these from its own JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
  "SHELL:--preload-file ${JETSKI_ASSET_DIR}@/assets"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${JETSKI_ASSET_DIR}/*")
set_property(TARGET jetski APPEND PROPERTY LINK_DEPENDS ${packed})
add_custom_command(TARGET jetski POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html"
          "${CMAKE_SOURCE_DIR}/web/page.js" "$<TARGET_FILE_DIR:jetski>")
