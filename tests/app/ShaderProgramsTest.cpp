// Every program the renderer can ask for builds on this machine's driver: the renderer builds
// most of them only when a frame first needs one, so a broken source would otherwise show only
// in a scene that uses it. Leans on a private X server and Mesa's software GL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "XvfbServer.h"
#include "desktop/GlProgram.h"
#include "desktop/Shaders.h"
#include "desktop/WindowSession.h"

namespace {

namespace shaders = app::desktop::shaders;

TEST(ShaderPrograms, EveryMeshQuadAndSkyVariantBuilds) {
  const apptest::XvfbServer server = apptest::XvfbServer::Start("640x480x24");
  if (!server.skipReason.empty()) GTEST_SKIP() << server.skipReason;
  setenv("DISPLAY", server.display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  app::desktop::WindowSession session;
  std::string error;
  ASSERT_TRUE(session.Open("Sigilcast", 64, 64, false, error)) << error;

  app::desktop::GlProgram sky;
  EXPECT_TRUE(sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) << error;
  for (int fog = -1; fog <= 2; ++fog) {
    for (const bool textured : {false, true})
      for (const bool pointLights : {false, true}) {
        const shaders::Sources s = shaders::Mesh({textured, pointLights, fog});
        app::desktop::GlProgram mesh;
        EXPECT_TRUE(mesh.Build("mesh", s.vertex.c_str(), s.fragment.c_str(), error))
            << "fog " << fog << (textured ? " textured" : "") << (pointLights ? " point lights" : "") << ": " << error;
      }
    const shaders::Sources s = shaders::Quad({false, false, fog});
    app::desktop::GlProgram quad;
    EXPECT_TRUE(quad.Build("quad", s.vertex.c_str(), s.fragment.c_str(), error)) << "fog " << fog << ": " << error;
  }
}

}  // namespace
