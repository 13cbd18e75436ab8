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

// The wall. The software rasteriser runs vertex shaders on one thread, so
// the wall's cost is its vertex count: the CPU hands over only the faces no
// neighbour covers (an intact wall is one quad per cube), as a list of
// (cube, axis, open sides) entries. One non-instanced indexed draw covers
// the list, four vertices per entry, and gl_VertexID finds the entry and
// the corner; the cube's affine matrix (three rows), picture UV and tint
// come from a buffer texture indexed by cube. The entry's quad is the +x,
// +y or -z face of a unit cube; when that side looks away from the camera
// it is turned 180 degrees onto the opposite side, which keeps its winding,
// and if the side facing the camera is covered the quad is dropped before
// any shading. Per face the vertex shader lights the face and four tilted
// normals (the bevel toward each edge), so the fragment shader only blends:
// upper edges catch the light, lower ones fall into shade, and a darker rim
// reads as soft contact shadow between neighbours.
const char* const kWallVertex = "#version 330 core\n" CUBEDIG_LIGHTING R"(
uniform usamplerBuffer uInstances;
uniform usamplerBuffer uFaces;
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
// Bottom-left, top-left, top-right, bottom-right, as the face is seen from outside.
const vec2 kCorner[4] = vec2[4](vec2(-1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0), vec2(1.0, -1.0));
void main() {
  uint entry = texelFetch(uFaces, gl_VertexID >> 2).r;
  int cube = int(entry >> 8u);
  int k = int(entry & 3u);
  vec2 q = kCorner[gl_VertexID & 3];
  vec4 row0 = uintBitsToFloat(texelFetch(uInstances, cube * 4));
  vec4 row1 = uintBitsToFloat(texelFetch(uInstances, cube * 4 + 1));
  vec4 row2 = uintBitsToFloat(texelFetch(uInstances, cube * 4 + 2));
  mat4 model = transpose(mat4(row0, row1, row2, vec4(0.0, 0.0, 0.0, 1.0)));
  mat3 m = mat3(model);
  vec3 centre = model[3].xyz;
  vec3 p = k == 0 ? vec3(1.0, q.y, q.x) : (k == 1 ? vec3(q.x, 1.0, q.y) : vec3(q.x, q.y, -1.0));
  p *= 0.5;
  vec3 n = k == 0 ? vec3(1.0, 0.0, 0.0) : (k == 1 ? vec3(0.0, 1.0, 0.0) : vec3(0.0, 0.0, -1.0));
  vec3 axis = m[k] * n[k];
  vec3 toCam = uOrtho != 0 ? -uCamForward : uCamPos - centre;
  bool flipped = dot(toCam, axis) < 0.0;
  if (flipped) {
    p = k == 1 ? vec3(-p.x, -p.y, p.z) : vec3(-p.x, p.y, -p.z);
    n = -n;
  }
  // The quad's own side is +x, +y or -z; bit 2 of the entry opens the
  // positive side, bit 3 the negative one.
  bool positive = (k == 2) == flipped;
  if ((entry & (positive ? 4u : 8u)) == 0u) {
    vFace = vec2(0.0);
    vColor = vec3(0.0);
    vRatio = vec4(1.0);
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // covered: outside the clip volume
    return;
  }
  uvec4 extra = texelFetch(uInstances, cube * 4 + 3);
  vec2 iUv = uintBitsToFloat(extra.xy);
  vec4 iTint = vec4(uvec4(extra.z, extra.z >> 8u, extra.z >> 16u, extra.z >> 24u) & uvec4(255u)) / 255.0;
  int i = k == 0 ? 1 : 0;
  int j = k == 2 ? 1 : 2;
  vFace = vec2(p[i], p[j]) * 2.0;
  vec3 N = normalize(m * n);
  vec3 Ti = normalize(m[i]);
  vec3 Tj = normalize(m[j]);
  ivec2 size = textureSize(uPicture, 0);
  ivec2 texel = clamp(ivec2(floor(iUv * vec2(size))), ivec2(0), size - 1);
  vec3 base = texelFetch(uPicture, texel, 0).rgb * iTint.rgb * uColor.rgb * uintBitsToFloat(extra.w);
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

// Edge smoothing over the finished 3D picture: where the luminance of a
// pixel's corner neighbours spans enough contrast, the edge's direction is
// estimated from their differences and the pixel is replaced by samples
// taken along that edge (two near, or four when those stay within the
// neighbourhood's range). Flat areas, most of the screen, leave after five
// reads. The picture is sampled bilinearly; uTexel is one pixel in uv.
const char* const kSmoothVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSmoothFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 m = texture(uScene, vUv).rgb;
  float lm = Luma(m);
  float nw = Luma(texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
  float ne = Luma(texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb);
  float sw = Luma(texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
  float se = Luma(texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.05, hi * 0.125)) {
    oColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 near = 0.5 * (texture(uScene, vUv - dir / 6.0).rgb + texture(uScene, vUv + dir / 6.0).rgb);
  vec3 wide = 0.5 * near + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float lw = Luma(wide);
  oColor = vec4((lw < lo || lw > hi) ? near : wide, 1.0);
}
)";

#undef CUBEDIG_LIGHTING

}  // namespace engine::shaders
