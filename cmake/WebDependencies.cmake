# The browser build's libraries: SDL2, Bullet and pugixml compiled for WebAssembly by
# scripts/web-deps.sh into one prefix, and the header-only ones copied beside them.
set(SIGIL_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web")
if(NOT EXISTS "${SIGIL_WEB_PREFIX}/.built")
  message(FATAL_ERROR "No web libraries in ${SIGIL_WEB_PREFIX}: run scripts/web-deps.sh (scripts/web.sh does)")
endif()
set(_inc "${SIGIL_WEB_PREFIX}/include")
set(_lib "${SIGIL_WEB_PREFIX}/lib")

function(sigil_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
sigil_web_library(glm::glm ${_inc})
sigil_web_library(nlohmann_json::nlohmann_json ${_inc})
sigil_web_library(Threads::Threads)
sigil_web_library(pugixml::pugixml ${_inc})
target_link_libraries(pugixml::pugixml INTERFACE ${_lib}/libpugixml.a)
sigil_web_library(SDL2::SDL2 ${_inc})
target_link_libraries(SDL2::SDL2 INTERFACE ${_lib}/libSDL2.a)

add_library(sigil_bullet INTERFACE)
target_include_directories(sigil_bullet SYSTEM INTERFACE ${_inc}/bullet)
target_link_libraries(sigil_bullet INTERFACE ${_lib}/libBulletDynamics.a ${_lib}/libBulletCollision.a ${_lib}/libLinearMath.a)
