// Shader sources. Shading is plain Lambert on flat normals, which is what gives the low-poly
// look its facets; fog is by distance to the camera, not by depth, so it does not swim as the
// view turns.
#include "desktop/Shaders.h"

namespace app::desktop::shaders {

#define SIGIL_FOG                                                              \
  "uniform int uFogMode;\n"                                                    \
  "uniform vec4 uFogColor;\n"                                                  \
  "uniform vec3 uFogParams;  // density, start, end\n"                         \
  "uniform vec3 uCameraPos;\n"                                                 \
  "float FogAmount(vec3 world) {\n"                                            \
  "  if (uFogMode < 0) return 0.0;\n"                                          \
  "  float d = distance(world, uCameraPos);\n"                                 \
  "  if (uFogMode == 0) {\n"                                                   \
  "    if (uFogParams.z <= uFogParams.y) return d >= uFogParams.z ? 1.0 : 0.0;\n" \
  "    return clamp((d - uFogParams.y) / (uFogParams.z - uFogParams.y), 0.0, 1.0);\n" \
  "  }\n"                                                                      \
  "  float k = uFogParams.x * d;\n"                                            \
  "  return uFogMode == 1 ? 1.0 - exp(-k) : 1.0 - exp(-k * k);\n"              \
  "}\n"

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = "#version 300 es\n"
                                  "precision highp float;\n" SIGIL_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform int uShading;  // 0 lit, 1 unlit, 2 emissive
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uLightDirection[4];  // the way the light travels
uniform vec3 uLightColor[4];
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform sampler2D uTexture;
uniform vec4 uUvRect;  // u0, v0, u1, v1 of the material's sprite in the atlas
out vec4 oColor;
void main() {
  vec4 base = uColor * texture(uTexture, mix(uUvRect.xy, uUvRect.zw, fract(vUv)));
  if (uShading == 2) { oColor = base; return; }
  vec3 rgb = base.rgb;
  if (uShading == 0) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uDirectionalCount; ++i)
      light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
      vec3 toLight = uPointPosition[i] - vWorld;
      float d = length(toLight);
      float fade = clamp(1.0 - d / max(uPointRange[i], 1e-4), 0.0, 1.0);
      light += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fade * fade;
    }
    rgb *= light;
  }
  oColor = vec4(mix(rgb, uFogColor.rgb, FogAmount(vWorld)), base.a);
}
)";

// One triangle over the whole screen; each pixel looks up its view ray's elevation.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uSky[4];  // top of the sky first
uniform int uSkyCount;
out vec4 oColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  if (uSkyCount <= 0) { oColor = vec4(0.0, 0.0, 0.0, 1.0); return; }
  if (uSkyCount == 1) { oColor = uSky[0]; return; }
  float t = (1.0 - clamp(ray.y, -1.0, 1.0)) * 0.5 * float(uSkyCount - 1);
  int i = min(int(t), uSkyCount - 2);
  // Half a step of noise per pixel hides the bands an 8-bit gradient makes across a tall sky.
  float dither = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
  oColor = vec4(mix(uSky[i], uSky[i + 1], t - float(i)).rgb + dither / 255.0, 1.0);
}
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = "#version 300 es\n"
                                  "precision highp float;\n" SIGIL_FOG R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  oColor = vec4(mix(c.rgb, uFogColor.rgb, FogAmount(vWorld)), c.a);
}
)";

#undef SIGIL_FOG

}  // namespace app::desktop::shaders
