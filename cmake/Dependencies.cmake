# Every dependency is a Debian package; scripts/setup.sh installs the missing ones.
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(Bullet REQUIRED)
find_package(Threads REQUIRED)

add_library(sigil_bullet INTERFACE)
target_include_directories(sigil_bullet SYSTEM INTERFACE ${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR})
target_link_libraries(sigil_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

if(SIGIL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SIGIL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
