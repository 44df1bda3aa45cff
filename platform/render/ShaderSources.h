#pragma once
// The GLSL ES 3.00 sources. They use nothing beyond OpenGL ES 3.0, so the
// same text runs on phones.

#include <string>

namespace render::shaders {

// A source with a define added after its version line, which must come first.
std::string withDefine(const char* source, const char* define);

// Lit, fogged surfaces, with their patterns (see Material.h); shadowed when
// the fragment shader is built with kShadowsDefine after its first line.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowsDefine;
// Depth only, into the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky gradient with the sun, over a convex part of the view; with the
// ground far below when the fragment shader is built with kGroundDefine.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kGroundDefine;
// Flat-coloured shapes in screen pixels (the statistics readout).
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

// The UI, sharing one vertex shader and one vertex layout: rounded, filled
// rectangles of colour or of a texture and the triangles of drawn shapes;
// glyphs from the one-channel font atlas.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kGlyphVertex;
extern const char* const kGlyphFragment;

}  // namespace render::shaders
