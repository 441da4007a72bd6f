# The libraries of the browser build, under the names the desktop build finds them by. They are
# built from Debian's source packages into JETSKI_WEB_DEPS (tools/web/build_deps.sh); the
# header-only ones come from Debian's -dev packages.
set(JETSKI_WEB_DEPS "" CACHE PATH "Prefix the browser build's libraries were installed into")
if(NOT IS_DIRECTORY "${JETSKI_WEB_DEPS}/lib")
  message(FATAL_ERROR "JETSKI_WEB_DEPS (${JETSKI_WEB_DEPS}) holds no libraries: run ./setup.sh web")
endif()

function(jetski_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${JETSKI_WEB_DEPS}/lib/" OUTPUT_VARIABLE files)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${JETSKI_WEB_DEPS}/include")
endfunction()

# Only the named header folders of /usr/include: the rest of it is for the host's C library.
set(JETSKI_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(folder nlohmann glm stb)
  file(MAKE_DIRECTORY "${JETSKI_WEB_HEADERS}")
  file(CREATE_LINK "/usr/include/${folder}" "${JETSKI_WEB_HEADERS}/${folder}" SYMBOLIC)
endforeach()

jetski_web_library(SQLite::SQLite3 libsqlite3.a)
jetski_web_library(SDL2::SDL2 libSDL2.a)
jetski_web_library(PNG::PNG libpng16.a libz.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${JETSKI_WEB_HEADERS}")
jetski_web_library(jetski_web_stb libstb.a)
set_property(TARGET jetski_web_stb APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  "${JETSKI_WEB_HEADERS}")
set(BULLET_INCLUDE_DIRS "${JETSKI_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${JETSKI_WEB_DEPS}/lib/libBulletDynamics.a"
  "${JETSKI_WEB_DEPS}/lib/libBulletCollision.a" "${JETSKI_WEB_DEPS}/lib/libLinearMath.a")
