#include "engine/render/GlShaders.h"

namespace engine::shaders {

// Lighting shared by meshes and the wall: a directional light with a soft
// wrap so faces turned away are not flat black, plus a sky/ground ambient.
#define CUBEDIG_LIGHTING                                                        \
  "uniform vec3 uLightDir;\n"                                                   \
  "uniform vec3 uLightColor;\n"                                                 \
  "uniform vec3 uAmbientSky;\n"                                                 \
  "uniform vec3 uAmbientGround;\n"                                              \
  "vec3 Shade(vec3 n) {\n"                                                      \
  "  float ndl = dot(n, -uLightDir);\n"                                         \
  "  float diffuse = clamp(ndl * 0.85 + 0.15, 0.0, 1.0);\n"                    \
  "  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"       \
  "  return ambient + uLightColor * diffuse;\n"                                 \
  "}\n"

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

const char* const kMeshFragment = "#version 330 core\n" CUBEDIG_LIGHTING R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform int uLit;
out vec4 oColor;
void main() {
  vec4 base = uColor * texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uLit != 0 ? Shade(n) : vec3(1.0);
  oColor = vec4(base.rgb * light + uEmission, base.a);
}
)";

const char* const kMeshFastVertex = "#version 330 core\n" CUBEDIG_LIGHTING R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
uniform int uLit;
out vec3 vLight;
out vec2 vUv;
void main() {
  vLight = uLit != 0 ? Shade(normalize(uNormalMatrix * aNormal)) : vec3(1.0);
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

const char* const kMeshFastFragment = R"(#version 330 core
in vec3 vLight;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  vec4 base = uColor * texture(uTex, vUv);
  oColor = vec4(base.rgb * vLight + uEmission, base.a);
}
)";

// The wall: one unit cube mesh, one instance per cube. The instance carries
// the cube's affine matrix as three rows, the UV of its picture texel and a
// tint. The bevel tilts the normal near each face's rim, so every cube
// catches the light on its upper edges and falls into shade on the lower
// ones, and darkens the rim a little: the seams between neighbours read as
// soft contact shadow.
const char* const kWallVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec2 iUv;
layout(location = 6) in vec4 iTint;
uniform mat4 uViewProj;
uniform sampler2D uPicture;
out vec3 vLocal;
flat out vec3 vLocalNormal;
flat out mat3 vBasis;
flat out vec3 vBase;
void main() {
  mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
  vec4 world = model * vec4(aPos, 1.0);
  mat3 m = mat3(model);
  vBasis = mat3(normalize(m[0]), normalize(m[1]), normalize(m[2]));
  vLocal = aPos;
  vLocalNormal = aNormal;
  ivec2 size = textureSize(uPicture, 0);
  ivec2 texel = clamp(ivec2(floor(iUv * vec2(size))), ivec2(0), size - 1);
  vBase = texelFetch(uPicture, texel, 0).rgb * iTint.rgb;
  gl_Position = uViewProj * world;
}
)";

const char* const kWallFragment = "#version 330 core\n" CUBEDIG_LIGHTING R"(
in vec3 vLocal;
flat in vec3 vLocalNormal;
flat in mat3 vBasis;
flat in vec3 vBase;
uniform vec4 uColor;
uniform float uBevelWidth;
uniform float uBevelDarkness;
uniform int uLit;
uniform int uBevel;
out vec4 oColor;
void main() {
  vec3 n = vLocalNormal;
  float rim = 0.0;
  if (uBevel != 0) {
    // In-plane distance from the face centre, 0 at the centre, 1 at the rim.
    vec3 p = vLocal * 2.0 * (vec3(1.0) - abs(n));
    vec3 edge = smoothstep(vec3(1.0 - 2.0 * uBevelWidth), vec3(1.0), abs(p));
    n = normalize(n + sign(p) * edge * 0.9);
    rim = max(edge.x, max(edge.y, edge.z));
  }
  vec3 wn = normalize(vBasis * n);
  vec3 light = uLit != 0 ? Shade(wn) : vec3(1.0);
  float occlusion = 1.0 - uBevelDarkness * rim * rim;
  oColor = vec4(vBase * uColor.rgb * light * occlusion, 1.0);
}
)";

// A full-screen triangle with a three-stop vertical gradient.
const char* const kSkyVertex = R"(#version 330 core
out float vY;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vY = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in float vY;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 oColor;
void main() {
  const float h = 0.42;
  vec3 c = vY > h ? mix(uHorizon, uTop, smoothstep(h, 1.0, vY)) : mix(uBottom, uHorizon, smoothstep(0.0, h, vY));
  oColor = vec4(c, 1.0);
}
)";

const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uTextured;
out vec4 oColor;
void main() {
  vec4 c = vColor;
  if (uTextured != 0) {
    c *= texture(uTex, vUv);
  } else {
    float d = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.35, 1.0, d);
  }
  if (c.a < 0.004) discard;
  oColor = c;
}
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  // Interface v runs down from the texture's top row; GL's t runs up.
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPos, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;  // 0 untextured, 1 RGBA texture, 2 coverage in alpha
out vec4 oColor;
void main() {
  if (uMode == 0) {
    oColor = vColor;
  } else if (uMode == 1) {
    oColor = vColor * texture(uTex, vUv);
  } else {
    oColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).a);
  }
}
)";

#undef CUBEDIG_LIGHTING

}  // namespace engine::shaders
