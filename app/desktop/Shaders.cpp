// Shader sources. Shading is plain Lambert on flat normals, which is what gives the low-poly
// look its facets; fog is by distance to the camera, not by depth, so it does not swim as the
// view turns.
//
// The fragment shaders are kept short because a software rasterizer runs them once per pixel
// on the CPU: sunlight and ambient are summed per vertex (a face's three vertices share its
// normal, so the result is the same as per pixel); only point lights, whose fall-off changes
// across a face, stay per pixel, and only in programs built for scenes that have them.
#include "desktop/Shaders.h"

namespace app::desktop::shaders {

namespace {

std::string Header(const Features& f) {
  return "#version 300 es\n#define SIGIL_TEXTURED " + std::to_string(f.textured ? 1 : 0) +
         "\n#define SIGIL_POINT_LIGHTS " + std::to_string(f.pointLights ? 1 : 0) + "\n#define SIGIL_FOG_MODE " +
         std::to_string(f.fogMode) + "\n";
}

// uFog as PackFog makes it (FogPacking.h, which has the same formulas on the CPU).
const char* const kFog = R"(
#if SIGIL_FOG_MODE >= 0
uniform vec4 uFog;
uniform vec4 uFogColor;
uniform vec3 uCameraPos;
float FogAmount(vec3 world) {
  float d = distance(world, uCameraPos);
#if SIGIL_FOG_MODE == 0
  return clamp(d * uFog.x + uFog.y, 0.0, 1.0);
#elif SIGIL_FOG_MODE == 1
  return 1.0 - exp2(-uFog.z * d);
#else
  float k = uFog.z * d;
  return 1.0 - exp2(-k * k);
#endif
}
#endif
)";

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform int uShading;  // 0 lit, 1 unlit, 2 emissive
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uLightDirection[4];  // the way the light travels
uniform vec3 uLightColor[4];
out vec3 vWorld;
flat out vec3 vNormal;
flat out vec3 vLight;  // ambient and directional light on this face; 1 when not lit
flat out float vFogged;  // emissive surfaces glow through the fog
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < uDirectionalCount; ++i)
    light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
  vLight = uShading == 0 ? light : vec3(1.0);
  vFogged = uShading == 2 ? 0.0 : 1.0;
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
flat in vec3 vNormal;
flat in vec3 vLight;
flat in float vFogged;
in vec2 vUv;
uniform vec4 uColor;
#if SIGIL_TEXTURED
uniform sampler2D uTexture;
uniform vec4 uUvRect;  // u0, v0, u1, v1 of the material's sprite in the atlas
#endif
#if SIGIL_POINT_LIGHTS
uniform highp int uShading;  // as in the vertex shader
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
#endif
out vec4 oColor;
void main() {
#if SIGIL_TEXTURED
  vec4 base = uColor * texture(uTexture, mix(uUvRect.xy, uUvRect.zw, fract(vUv)));
#else
  vec4 base = uColor;
#endif
  vec3 light = vLight;
#if SIGIL_POINT_LIGHTS
  float lit = uShading == 0 ? 1.0 : 0.0;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosition[i] - vWorld;
    float d = length(toLight);
    float fade = clamp(1.0 - d / max(uPointRange[i], 1e-4), 0.0, 1.0);
    light += uPointColor[i] * (max(dot(vNormal, toLight / max(d, 1e-4)), 0.0) * fade * fade * lit);
  }
#endif
  vec3 rgb = base.rgb * light;
#if SIGIL_FOG_MODE >= 0
  rgb = mix(rgb, uFogColor.rgb, FogAmount(vWorld) * vFogged);
#endif
  oColor = vec4(rgb, base.a);
}
)";

const char* const kQuadVertex = R"(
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

const char* const kQuadFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
#if SIGIL_FOG_MODE >= 0
  c.rgb = mix(c.rgb, uFogColor.rgb, FogAmount(vWorld));
#endif
  oColor = c;
}
)";

}  // namespace

Sources Mesh(const Features& f) {
  const std::string header = Header(f);
  return {header + kMeshVertex, header + "precision highp float;\n" + kFog + kMeshFragment};
}

Sources Quad(const Features& f) {
  const std::string header = Header({false, false, f.fogMode});
  return {header + kQuadVertex, header + "precision highp float;\n" + kFog + kQuadFragment};
}

// One triangle over the whole screen at the far plane, drawn after the opaque meshes under the
// depth test, so only the pixels they leave open are shaded. Each corner carries its view ray,
// from the camera to the far plane, scaled by the far point's w: that keeps it linear across the
// screen, so each pixel only normalises it.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = (far.xyz - uCameraPos * far.w) * sign(far.w);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient is blended stop by stop with clamps, which picks the same pair of colours as
// indexing would without reading the uniform array at a per-pixel index.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec4 uSky[4];  // top of the sky first; the renderer always sends at least one
uniform int uSkyCount;
out vec4 oColor;
void main() {
  float y = vRay.y * inversesqrt(dot(vRay, vRay));
  float t = (1.0 - clamp(y, -1.0, 1.0)) * 0.5 * float(uSkyCount - 1);
  vec3 c = mix(uSky[0].rgb, uSky[1].rgb, clamp(t, 0.0, 1.0));
  c = mix(c, uSky[2].rgb, clamp(t - 1.0, 0.0, 1.0));
  c = mix(c, uSky[3].rgb, clamp(t - 2.0, 0.0, 1.0));
  // Half a step of noise per pixel hides the bands an 8-bit gradient makes across a tall sky
  // (interleaved gradient noise: a few multiplies, no sin).
  float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
  oColor = vec4(c + dither * float(uSkyCount > 1) / 255.0, 1.0);
}
)";

}  // namespace app::desktop::shaders
