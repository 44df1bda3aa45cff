/*
 * Holds the GLSL text for the shadow map, lit surfaces, sky, flat shapes, UI and glyphs, and the
 * one function that makes variants of it. A vertex source hands its outputs to the fragment source
 * of the same prefix, so names and types must change on both sides together or the link fails.
 * Attribute locations are fixed in the text, and vertex arrays have to follow them. Uniforms are
 * found by name, as SkyPass does, so renaming one means changing its lookup as well. Shaders
 * compile separately, which is why the hash and noise functions stand in both the lit vertex and
 * the sky fragment source.
 */
#include "platform/render/ShaderSources.h"

namespace render::shaders {

// Copies the source and leaves the original alone, so one text can give both the plain and the
// extended program. The define goes in exactly as passed: it needs its own newline at the end, or
// the first line after the version would be joined to it. The source must have a newline after its
// version line, since that is where the define is put.
std::string withDefine(const char* source, const char* define) {
  std::string text = source;
  // For "#version 300 es" the newline is at index 15, so the define starts at 16. Later lines move
  // down by one, and so do the line numbers in the driver's error messages.
  text.insert(text.find('\n') + 1, define);
  return text;
}

// The slow parts of a surface's pattern vary per vertex (a big surface is
// built of many), so the fragment shader only adds the fine grain.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uPattern;     // 0 none, 1 asphalt, 2 concrete
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadowCoord;
out float vPattern;         // how bright
)"
                               R"(
// A hash of a grid point (no sine: it stays random far from the origin), and
// value noise on a grid of whole units, smooth between them.
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vShadowCoord = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
  // The hash keeps its randomness out to tens of kilometres from the origin,
  // so the world position goes in as it is.
  vec2 p = world.xz;
  vPattern = 1.0;
  if (uPattern > 1.5) {
    // Concrete: cast in slabs, faintly mottled.
    vPattern = 0.9 + 0.16 * (noise(p * 0.6875 + world.y) * 0.5 + noise(p * 0.25) * 0.5);
  } else if (uPattern > 0.5) {
    // Asphalt: darker and lighter patches of wear.
    vPattern = 0.84 + 0.16 * (noise(p * 0.15625) * 0.6 + noise(p * 0.625) * 0.4);
  }
}
)";

// Light is ambient plus sun times facing times visibility, then fog is mixed over it. A surface
// turned from the sun skips the shadow lookups, as their result would be multiplied by zero. Four
// lookups half a texel off centre are averaged, so one fully blocked gives 0.75. With fog from 100
// to 300, uFog is (100, 0.005, 1), and a point 200 away is half fogged. Glowing surfaces skip
// light and pattern but still fade into the fog. The normal is normalized again because
// interpolation between vertices shortens it.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadowCoord;
uniform vec4 uColor;
uniform vec3 uToSun;
uniform vec3 uSunRadiance;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, 1 / (end - start), 1 when on
uniform float uPattern;     // 0 none, 1 asphalt, 2 concrete
uniform float uGlows;       // 1: the colour as it is, unlit
in float vPattern;
out vec4 fragColor;

// Built twice: with SHADOWS defined for what the shadow map covers, and
// without for the rest, which would only find itself outside the map (a
// software GPU samples it all the same, for every pixel).
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
float sunVisibility() {
  vec3 c = vShadowCoord.xyz / vShadowCoord.w;
  // Outside the map nothing is known to block the sun.
  if (any(lessThan(c.xy, vec2(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
  float sum = 0.0;
  sum += texture(uShadowMap, vec3(c.xy + vec2(-0.5, -0.5) * uShadowTexel, c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(0.5, -0.5) * uShadowTexel, c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(-0.5, 0.5) * uShadowTexel, c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(0.5, 0.5) * uShadowTexel, c.z));
  return sum * 0.25;
}
#else
float sunVisibility() { return 1.0; }
#endif

// What the pattern makes of the base colour: the vertices' slow part, and
// asphalt's fine stone grain, one hash per square of 9 cm.
vec3 patterned(vec3 base) {
  vec3 c = base * vPattern;
  if (uPattern > 0.5 && uPattern < 1.5) {
    vec2 cell = floor(vWorldPosition.xz * 11.0);
    vec3 q = fract(vec3(cell.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    c *= 0.9 + 0.16 * fract((q.x + q.y) * q.z);
  }
  return c;
}

void main() {
  vec3 n = normalize(vNormal);
  vec4 base = uColor * vColor;
  vec3 lit;
  if (uGlows > 0.5) {
    lit = base.rgb;
  } else {
    float facing = max(dot(n, uToSun), 0.0);
    lit = patterned(base.rgb) * (uAmbient + uSunRadiance * facing * (facing > 0.0 ? sunVisibility() : 1.0));
  }
  float fog = uFog.z * clamp((distance(vWorldPosition, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

// Goes in through withDefine(), hence the newline at its end. Without it sunVisibility() is a
// constant 1 and the shadow map's sampler and texel uniforms are not declared, so that program has
// no such uniforms to set.
const char* const kShadowsDefine = "#define SHADOWS 1\n";

// Takes the position at location 0, as kLitVertex does, so a mesh laid out for the lit pass can be
// drawn here too; the other attributes are simply not read. uLightViewProjection has to be the
// matrix that uShadowMatrix was made from, or the shadows land away from their casters.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// The empty main is enough: depth is written without the shader's help, and the shadow framebuffer
// has no colour buffer to fill. It still has to exist, because OpenGL ES will not link a program
// without a fragment shader.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Reads no attributes: gl_VertexID picks the corner, so the draw must start at vertex 0 and use at
// most six. A rectangle cut by one line has at most five corners, which fits. The middle of the
// view, clip (0, 0), gives the far point straight ahead. Since gl_Position has a w of 1, vFar is
// interpolated linearly over the screen, and the fragment shader can divide it per pixel. The
// depth comes out as exactly 1, so the depth test must let equal values pass.
const char* const kSkyVertex = R"(#version 300 es
// From clip space to view directions in world space (rotation only).
uniform mat4 uClipToDirection;
// The part of the view drawn: a convex polygon in clip space, drawn as a fan.
uniform vec2 uCorners[6];
// The view ray, not yet divided: linear across the view, so worked out at
// the corners rather than per pixel.
out vec4 vFar;
void main() {
  vec2 clip = uCorners[gl_VertexID];
  vFar = uClipToDirection * vec4(clip, 1.0, 1.0);
  // On the far plane: drawn after the solid world, it fills only what the world left bare.
  gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// Built twice: with GROUND defined for what lies below the horizon, and
// without for what lies above it, which never meets the ground (a software
// GPU would work out the fields' noise for every pixel of sky all the same).
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec4 vFar;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;        // zero: no sun in the sky
uniform vec3 uSunColor;
out vec4 fragColor;

#ifdef GROUND
uniform vec3 uCamera;       // the view's place in the world
uniform vec4 uGround;       // 1 when shown, its height; then the fog's start and 1 / (end - start)
uniform vec3 uGroundColor;  // lit
uniform vec3 uFogColor;

float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
#endif

void main() {
  vec3 direction = normalize(vFar.xyz / vFar.w);
  vec3 sky = mix(uHorizon, uTop, sqrt(clamp(direction.y, 0.0, 1.0)));
  // The sun: a bright disc with a wide soft glow round it.
  float towards = max(dot(direction, uToSun), 0.0);
  float disc = smoothstep(0.9993, 0.9996, towards);
  // Powers 12 and 180 by squaring: a software GPU's pow costs a logarithm and
  // an exponential, for every pixel of the sky.
  float t2 = towards * towards, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8, t32 = t16 * t16;
  float t128 = t32 * t32;
  t128 *= t128;
  float glow = t128 * t32 * t16 * t4 * 0.5 + t8 * t4 * 0.18;
  sky += uSunColor * (disc + glow);
#ifdef GROUND
  // Where the ray meets the ground: fields of grass and earth, fogged by the way there.
  float down = uGround.y - uCamera.y;
  if (uGround.x > 0.5 && direction.y < -1e-4 && down < 0.0) {
    float along = down / direction.y;
    vec2 p = uCamera.xz + direction.xz * along;
    float field = noise(p * 0.0078125) * 0.65 + noise(p * 0.046875) * 0.35;
    vec3 ground = mix(uGroundColor, uGroundColor * vec3(1.4, 1.0, 0.75), smoothstep(0.35, 0.85, field));
    sky = mix(ground, uFogColor, clamp((along - uGround.z) * uGround.w, 0.0, 1.0));
  }
#endif
  fragColor = vec4(sky, 1.0);
}
)";

// Opens the part of kSkyFragment that meets the ground plane. With the camera at height 50 over
// ground at 0, `down` is -50, and a ray with direction.y of -0.5 meets the ground 100 units along.
// Rays flatter than -1e-4 keep the sky's colour, which avoids dividing by almost nothing. Where
// the ground is hit it replaces the sky, sun and glow included. The closing newline is needed here
// too.
const char* const kGroundDefine = "#define GROUND 1\n";

// Pixels count from the top left with y down, while clip space has y up, hence the flipped y. On a
// screen of 800 by 600, pixel (0, 0) goes to (-1, 1) and pixel (200, 150) to (-0.5, 0.5).
// uScreenSize must be set and not zero before drawing.
const char* const kFlatVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreenSize;
void main() {
  vec2 unit = aPosition / uScreenSize;
  gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
}
)";

// The colour is a uniform, so shapes of different colours need separate draws. Alpha goes out
// unmultiplied, and what it does is up to the blend state.
const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = uColor;
}
)";

// aLocal differs from corner to corner and becomes the pixel's offset from the centre; aHalfSize
// and aShape must be the same at all corners of a rectangle, or radius, fill and kind would drift
// across it. The fragment shader tests kinds against halves such as 2.5 so slight interpolation
// error does no harm. A radial fill of 0.25 ends at (1, 0), three o'clock. A horizontal fill of
// 0.75 with a half width of 50 ends at x = 25.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aShape;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vHalfSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vFillEdge;
const float kTurn = 6.28318530718;
void main() {
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  // Where a radial fill ends, clockwise from twelve o'clock with up as -y:
  // the same at every corner, so worked out here rather than per pixel.
  float end = aShape.z * kTurn;
  vFillEdge = vec2(sin(end), cos(end));
  vec2 unit = aPosition / uScreenSize;
  gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
}
)";

// Rectangles (flat or showing an image, rounded, part filled) and the
// triangles of drawn shapes. Text has a shader of its own: on a GPU that
// runs every branch for every pixel, one shader for both would sample the
// glyphs under every panel and the image under every letter.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;     // pixels from the rectangle's centre, y down
in vec2 vHalfSize;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;     // corner radius, fill method (0 whole, 1 horizontal, 2 radial), fill amount, kind (0 colour, 1 image, 3 triangle)
in vec2 vFillEdge;
uniform sampler2D uImage;
out vec4 fragColor;

float insideRoundedRect() {
  float r = min(vShape.x, min(vHalfSize.x, vHalfSize.y));
  vec2 q = abs(vLocal) - vHalfSize + vec2(r);
  float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  return clamp(0.5 - outside, 0.0, 1.0);
}

float insideFill() {
  float amount = vShape.z;
  if (vShape.y > 1.5) {
    if (amount >= 1.0) return 1.0;
    // The pixel's way from the centre, turned so twelve o'clock is +y and
    // clockwise is towards +x; its cross with the fill's end is negative
    // while the pixel lies short of the end (within half a turn of it).
    vec2 way = vec2(vLocal.x, -vLocal.y);
    bool shortOfEnd = way.x * vFillEdge.y - way.y * vFillEdge.x < 0.0;
    bool firstHalf = way.x >= 0.0;
    return (amount <= 0.5 ? firstHalf && shortOfEnd : firstHalf || shortOfEnd) ? 1.0 : 0.0;
  }
  if (vShape.y > 0.5) {
    float edge = vHalfSize.x * (amount * 2.0 - 1.0);
    return clamp(edge - vLocal.x + 0.5, 0.0, 1.0);
  }
  return 1.0;
}

void main() {
  vec4 color = vColor;
  if (vShape.w < 2.5) {
    // A shape's triangle keeps its colour, soft edge and all, from its vertices.
    if (vShape.w > 0.5) color *= texture(uImage, vUv);
    color.a *= insideRoundedRect() * insideFill();
  }
  fragColor = color;
}
)";

// Box, reach and colours must be equal at all corners of a glyph's quad. The outline is drawn
// inside the quad only, so position and uv have to extend past the box by the reach for it to show
// in full. In kGlyphFragment two half-covering copies leave 0.25 bare, so the outline covers 0.75.
// A glyph covering half over a full outline gives 0.5 of each and alpha 1. The colour is divided
// by alpha at the end, so it leaves unmultiplied.
const char* const kGlyphVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aBox;
layout(location = 3) in vec2 aReach;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aOutlineColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vBox;
out vec2 vReach;
out vec4 vColor;
out vec4 vOutlineColor;
void main() {
  vUv = aUv;
  vBox = aBox;
  vReach = aReach;
  vColor = aColor;
  vOutlineColor = aOutlineColor;
  vec2 unit = aPosition / uScreenSize;
  gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
}
)";

// A glyph over its outline in one pass: the outline is what eight copies of
// the glyph, moved its reach away in eight directions and blended over each
// other, would cover, and the glyph is blended over that. One quad and nine
// samples cost a software GPU far less than nine blended quads.
const char* const kGlyphFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vBox;           // the glyph's rectangle in the atlas: min, max
in vec2 vReach;         // the outline's reach in the atlas
in vec4 vColor;
in vec4 vOutlineColor;  // alpha 0: no outline
uniform sampler2D uGlyphs;
out vec4 fragColor;

// Beyond its own rectangle the atlas holds the neighbouring glyphs.
float coverage(vec2 uv) {
  vec2 inside = step(vBox.xy, uv) * step(uv, vBox.zw);
  return inside.x * inside.y * texture(uGlyphs, uv).r;
}

void main() {
  float fill = vColor.a * coverage(vUv);
  vec2 d = vReach * 0.70710678;
  float bare = (1.0 - vOutlineColor.a * coverage(vUv + vec2(vReach.x, 0.0))) *
               (1.0 - vOutlineColor.a * coverage(vUv - vec2(vReach.x, 0.0))) *
               (1.0 - vOutlineColor.a * coverage(vUv + vec2(0.0, vReach.y))) *
               (1.0 - vOutlineColor.a * coverage(vUv - vec2(0.0, vReach.y))) *
               (1.0 - vOutlineColor.a * coverage(vUv + d)) *
               (1.0 - vOutlineColor.a * coverage(vUv - d)) *
               (1.0 - vOutlineColor.a * coverage(vUv + vec2(d.x, -d.y))) *
               (1.0 - vOutlineColor.a * coverage(vUv + vec2(-d.x, d.y)));
  float outline = (1.0 - bare) * (1.0 - fill);
  float alpha = fill + outline;
  fragColor = vec4((vColor.rgb * fill + vOutlineColor.rgb * outline) / max(alpha, 1e-4), alpha);
}
)";

}  // namespace render::shaders
