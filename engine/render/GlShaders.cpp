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

// The wall: one instance per cube, each drawn as only the three faces that
// can face the camera (a box never shows more), which halves the vertex
// work: the software rasteriser is vertex-bound on 6,400 cubes. The mesh
// holds the +x, +y and -z faces; a face whose side looks away from the
// camera is turned 180 degrees onto the opposite side, which keeps its
// winding.
//
// Cubes are drawn in batches of a fixed size, one instance per batch, with
// each cube's data read from a buffer texture: the software rasteriser pays
// a fixed cost per instance, so 100 instances of 64 cubes cost far less
// than 6,400 instances of one. Each cube carries its affine matrix as three
// rows, the UV of its picture texel and a tint. Per face the vertex shader lights the face
// and four tilted normals (the bevel toward each edge), so the fragment
// shader only blends: upper edges catch the light, lower ones fall into
// shade, and a darker rim reads as soft contact shadow between neighbours.
const char* const kWallVertex = "#version 330 core\n" CUBEDIG_LIGHTING R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aSlot;  // x: the cube's slot in its batch
uniform usamplerBuffer uInstances;
uniform int uCount;
uniform int uBatch;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform int uOrtho;
uniform sampler2D uPicture;
uniform vec4 uColor;
uniform int uLit;
uniform int uBevel;
out vec2 vFace;
flat out vec3 vColor;
flat out vec4 vRatio;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  int cube = gl_InstanceID * uBatch + int(aSlot.x + 0.5);
  if (cube >= uCount) {
    // Past the last cube of the last batch: outside the clip volume.
    vFace = vec2(0.0);
    vColor = vec3(0.0);
    vRatio = vec4(1.0);
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    return;
  }
  vec4 row0 = uintBitsToFloat(texelFetch(uInstances, cube * 4));
  vec4 row1 = uintBitsToFloat(texelFetch(uInstances, cube * 4 + 1));
  vec4 row2 = uintBitsToFloat(texelFetch(uInstances, cube * 4 + 2));
  uvec4 extra = texelFetch(uInstances, cube * 4 + 3);
  vec2 iUv = uintBitsToFloat(extra.xy);
  vec4 iTint = vec4(uvec4(extra.z, extra.z >> 8u, extra.z >> 16u, extra.z >> 24u) & uvec4(255u)) / 255.0;
  mat4 model = transpose(mat4(row0, row1, row2, vec4(0.0, 0.0, 0.0, 1.0)));
  mat3 m = mat3(model);
  vec3 centre = model[3].xyz;
  int k = abs(aNormal.x) > 0.5 ? 0 : (abs(aNormal.y) > 0.5 ? 1 : 2);
  vec3 axis = m[k] * aNormal[k];
  vec3 toCam = uOrtho != 0 ? -uCamForward : uCamPos - centre;
  vec3 p = aPos;
  vec3 n = aNormal;
  if (dot(toCam, axis) < 0.0) {
    p = k == 1 ? vec3(-p.x, -p.y, p.z) : vec3(-p.x, p.y, -p.z);
    n = -n;
  }
  int i = k == 0 ? 1 : 0;
  int j = k == 2 ? 1 : 2;
  vFace = vec2(p[i], p[j]) * 2.0;
  vec3 N = normalize(m * n);
  vec3 Ti = normalize(m[i]);
  vec3 Tj = normalize(m[j]);
  ivec2 size = textureSize(uPicture, 0);
  ivec2 texel = clamp(ivec2(floor(iUv * vec2(size))), ivec2(0), size - 1);
  vec3 base = texelFetch(uPicture, texel, 0).rgb * iTint.rgb * uColor.rgb;
  if (uLit != 0) {
    vec3 c = Shade(N);
    vColor = base * c;
    if (uBevel != 0) {
      float l = max(Luma(c), 1e-3);
      vRatio = vec4(Luma(Shade(normalize(N + Ti * 0.9))), Luma(Shade(normalize(N - Ti * 0.9))),
                    Luma(Shade(normalize(N + Tj * 0.9))), Luma(Shade(normalize(N - Tj * 0.9)))) / l;
    } else {
      vRatio = vec4(1.0);
    }
  } else {
    vColor = base;
    vRatio = vec4(1.0);
  }
  gl_Position = uViewProj * (model * vec4(p, 1.0));
}
)";

const char* const kWallFragment = R"(#version 330 core
in vec2 vFace;
flat in vec3 vColor;
flat in vec4 vRatio;
uniform float uBevelWidth;
uniform float uBevelDarkness;
uniform int uBevel;
out vec4 oColor;
void main() {
  if (uBevel == 0) {
    oColor = vec4(vColor, 1.0);
    return;
  }
  vec2 e = smoothstep(vec2(1.0 - 2.0 * uBevelWidth), vec2(1.0), abs(vFace));
  float rx = vFace.x > 0.0 ? vRatio.x : vRatio.y;
  float ry = vFace.y > 0.0 ? vRatio.z : vRatio.w;
  float k = mix(1.0, rx, e.x) * mix(1.0, ry, e.y);
  float rim = max(e.x, e.y);
  oColor = vec4(vColor * k * (1.0 - uBevelDarkness * rim * rim), 1.0);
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
