/*
 * Holds the GLSL for meshes, water, sky, particles, the UI and the full-screen passes. Shaders
 * that need shared helpers are joined from pieces by functions, helpers first, because GLSL wants
 * a function declared before its use; the others are plain constants. None of the strings has a
 * #version line, so one must be put ahead of them before they are compiled. The two stages of a
 * program meet only through the names and types of their varyings, smooth ones starting with v and
 * flat ones with f, so a change to one stage's outputs must be made in the other's inputs. Much of
 * the arithmetic is shaped to be cheap on a software rasteriser.
 */
#include "engine/render/gl/Shaders.h"

#include <string>

namespace engine::gl::shaders {

namespace {
// Whole powers as products: the software rasteriser's pow() is a log and an exp.
constexpr std::string_view kPowers = R"(
float Pow5(float x) {
  float x2 = x * x;
  return x2 * x2 * x;
}
float Pow220(float x) {  // 128 + 64 + 16 + 8 + 4
  float x4 = x * x;
  x4 *= x4;
  float x8 = x4 * x4;
  float x16 = x8 * x8;
  float x64 = x16 * x16;
  x64 *= x64;
  return x64 * x64 * x64 * x16 * x8 * x4;
}
)";
}  // namespace

// The model matrix (as columns), normal matrix, tint and uv transform come in as attributes, so
// they can differ from one instance to the next within a draw; the locations must match the vertex
// array's setup. aParams holds textured, glow and how strongly the tint's colour applies: a tint
// of 0.5 at strength 0.5 multiplies by 0.75, while the tint's alpha always applies in full.
// uPullToEye is a distance in world units, zero for no shift, and is added before vWorld is
// written, so lighting and fog see the moved point.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aParams;
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
layout(location = 9) in vec3 aNormal0;
layout(location = 10) in vec3 aNormal1;
layout(location = 11) in vec3 aNormal2;
layout(location = 12) in vec4 aTint;
layout(location = 13) in vec4 aUvTransform;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uPullToEye;
// Four varyings rather than six: the software rasteriser stores and steps every one of them for
// each triangle it bins, so the colour is tinted here and the two flags ride with the uv.
out vec3 vWorld;
out vec3 vNormal;
out vec4 vUvFlags;  // uv, then textured and glow
out vec4 vColor;    // tinted
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Shade laid on the water slides toward the eye along its own ray: the same place on
  // screen, but in front of the swell that would cut through it.
  world.xyz += normalize(uCameraPosition - world.xyz) * uPullToEye;
  vWorld = world.xyz;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vUvFlags = vec4(aUv * aUvTransform.xy + aUvTransform.zw, aParams.xy);
  vColor = aColor * vec4(mix(vec3(1.0), aTint.rgb, aParams.z), aTint.a);
  gl_Position = uViewProjection * world;
}
)";

namespace {
// Fog is the share of the surface's own colour that is left: at distance 100 and density 0.01 it
// is exp(-1), about 0.37, and in the glow pass about 0.89. Back faces turn their normal round, so
// thin sheets are lit from both sides. The highlight goes from the 5th power to the 10th, 20th and
// 40th by squaring. A glow of 1 swaps the lit colour for the base colour times 1.1 and the fog for
// its square root, 0.37 becoming 0.61. uToSun must have unit length and point toward the sun.
constexpr std::string_view kMeshFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vUvFlags;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
uniform int uGlowPass;
out vec4 fragColor;
void main() {
  vec4 base = vColor * mix(vec4(1.0), texture(uTexture, vUvFlags.xy), vUvFlags.z);
  // One square root serves both the fog's depth and the direction to the eye.
  vec3 fromEye = uCameraPosition - vWorld;
  float distSquared = dot(fromEye, fromEye);
  vec3 toEye = fromEye * inversesqrt(distSquared);
  // Light shines through haze that hides lit surfaces, so beams read from far away. The software
  // rasteriser runs both sides of a branch, so one exp() serves both passes.
  float haze = uGlowPass == 1 ? 0.12 : 1.0;
  float fog = exp(-distSquared * uFogDensity * uFogDensity * haze);
  if (uGlowPass == 1) {
    // Laid over the picture rather than added, so they keep their colour against a bright sky.
    fragColor = vec4(min(base.rgb * 1.25, vec3(1.0)), base.a * fog);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uToSun), 0.0);
  float highlight = Pow5(max(dot(n, normalize(uToSun + toEye)), 0.0));
  highlight *= highlight;
  highlight *= highlight;
  float specular = highlight * highlight * 0.3;  // the 40th power
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.2;
  vec3 sky = uAmbient * (0.78 + 0.32 * n.y);
  vec3 lit = base.rgb * (sky + uSunColor * diffuse) + uSunColor * specular + uAmbient * rim;
  float glow = vUvFlags.w;
  vec3 color = mix(lit, base.rgb * 1.1, glow);
  fragColor = vec4(mix(uFogColor, color, mix(fog, sqrt(fog), glow)), base.a);
}
)";
}  // namespace

// The body calls Pow5, so kPowers has to come before it. The precision line leads because GLSL ES
// gives fragment shaders no default precision for floats, and the helpers already use them.
std::string MeshFragment() {
  return "precision highp float;\n" + std::string(kPowers) + std::string(kMeshFragmentBody);
}

namespace {
// Long swells move the surface; short ripples only tilt its normal. Heights stay small so the
// physics' flat water line still meets the hulls.
constexpr std::string_view kWaves = R"(
// Each wave: direction on the water (x, z), wavelength, amplitude.
const vec4 kSwell1 = vec4(0.8, 0.6, 34.0, 0.13);
const vec4 kSwell2 = vec4(-0.49, 0.87, 19.0, 0.08);
const vec4 kChop1 = vec4(0.97, -0.24, 10.5, 0.045);
const vec4 kChop2 = vec4(-0.31, -0.95, 6.2, 0.025);
const vec4 kRipple1 = vec4(0.6, -0.8, 2.6, 0.012);
const vec4 kRipple2 = vec4(-0.9, -0.44, 1.7, 0.008);
const vec4 kRipple3 = vec4(0.2, 0.98, 1.05, 0.005);
const vec4 kRipple4 = vec4(-0.71, 0.71, 0.62, 0.003);
const float kGravity = 9.81;
// A wave's phase at p in turns; deep-water waves run at sqrt(g / k).
float Turns(vec4 wave, vec2 p, float t) {
  float k = 6.2831853 / wave.z;
  return dot(wave.xy, p) / wave.z - sqrt(kGravity * k) / 6.2831853 * t;
}
float Height(vec4 wave, vec2 p, float t) { return wave.w * sin(6.2831853 * Turns(wave, p, t)); }
// cos(2 pi turns) within 8e-5: the turn brought into [-1/2, 1/2], then the sine of its distance
// from a quarter turn by an odd polynomial, which the software rasteriser runs in far fewer
// steps than its own cos().
float CosOfTurns(float turns) {
  float v = 0.25 - abs(turns - round(turns));
  float v2 = v * v;
  return v * (6.2815202 + v2 * (-41.108413 + v2 * 73.741747));
}
// footprint: metres of water under one pixel. A wave is kept whole while a pixel spans under a
// quarter of its length and gone by half of it, where it could only alias into moire rings; that
// is what mip levels do for a texture.
vec2 Slope(vec4 wave, vec2 p, float t, float footprint) {
  float keep = clamp(2.0 - 4.0 * footprint / wave.z, 0.0, 1.0);
  return (wave.w * (6.2831853 / wave.z) * keep * CosOfTurns(Turns(wave, p, t))) * wave.xy;
}
)";

// aPosition is an offset from uCentre, but the waves are worked out from the world position p, so
// they stay in place when the grid is moved. The fade uses the offset: half the swell is left 80
// units from the centre and none from 160 on, which keeps the outer rim level. The two swells
// together reach at most 0.13 + 0.08 = 0.21 above or below uCentre.y, and the fragment shader gets
// that height back by subtracting the level in fEye.w. Each flat output must be declared flat with
// the same type over there.
constexpr std::string_view kWaterVertexBody = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uTime;
uniform vec4 uWaterColor;
uniform vec2 uRippleShift;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
// One smooth varying: the software rasteriser stores and steps each one for every triangle it
// bins, and the swell's height is the world height less the water level.
out vec3 vWorld;
// The same at every vertex. The software rasteriser reads a flat input for a block of pixels at
// a fraction of what a uniform costs it, and what depends on uniforms alone is worked out here
// once rather than at every pixel.
flat out vec4 fEye;       // camera position, water level
flat out vec3 fMotion;    // time, ripple shift
flat out vec4 fToSun;     // direction, fog density squared
flat out vec3 fFog;       // colour
flat out vec3 fSkyOverFog;
flat out vec3 fShade;     // the water lit by the ambient light alone
flat out vec3 fSunlit;    // what the sun adds to it when straight above the normal
flat out vec3 fGlint;
void main() {
  vec2 p = aPosition.xz + uCentre.xz;
  float fade = clamp(1.0 - length(aPosition.xz) / 160.0, 0.0, 1.0);
  // The long swells move the grid; the shorter waves would alias on its coarse outer rings, so
  // they only shade.
  float swell = Height(kSwell1, p, uTime) + Height(kSwell2, p, uTime);
  vWorld = vec3(p.x, uCentre.y + swell * fade, p.y);
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
  fEye = vec4(uCameraPosition, uCentre.y);
  fMotion = vec3(uTime, uRippleShift);
  fToSun = vec4(uToSun, uFogDensity * uFogDensity);
  fFog = uFogColor;
  fSkyOverFog = uSkyColor - uFogColor;
  fShade = uWaterColor.rgb * uAmbient * 0.9;
  fSunlit = uWaterColor.rgb * uSunColor * 0.35;
  fGlint = uSunColor * 3.0;
}
)";

// The longer waves fade out by 900 units from the eye and the ripples by 260; apart from that,
// Slope drops each wave by pixel size. The 2.6 m ripple is whole up to a footprint of 0.65 m and
// gone at 1.3 m. Seen from straight above, fresnel is 0.02 and the water's own colour rules; at a
// grazing angle it is 1, and the 0.8 still leaves a fifth of that colour. The glint is narrow: a
// reflected ray whose dot with the sun is 0.99 keeps only about 0.11. Foam starts at a swell of
// 0.17, close to the highest crests.
constexpr std::string_view kWaterFragmentBody = R"(
in vec3 vWorld;
flat in vec4 fEye;
flat in vec3 fMotion;
flat in vec4 fToSun;
flat in vec3 fFog;
flat in vec3 fSkyOverFog;
flat in vec3 fShade;
flat in vec3 fSunlit;
flat in vec3 fGlint;
out vec4 fragColor;
void main() {
  float swell = vWorld.y - fEye.w;
  vec3 fromEye = fEye.xyz - vWorld;
  float distSquared = dot(fromEye, fromEye);
  float inverseDist = inversesqrt(distSquared);
  float dist = distSquared * inverseDist;
  vec3 toEye = fromEye * inverseDist;
  float near = clamp(1.0 - dist / 260.0, 0.0, 1.0);
  float middle = clamp(1.0 - dist / 900.0, 0.0, 1.0);
  vec2 cover = fwidth(vWorld.xz);
  float footprint = max(cover.x, cover.y);
  // No branches around the groups: the software rasteriser runs both sides for a block anyway,
  // and each wave fades out by itself.
  vec2 p = vWorld.xz;
  float t = fMotion.x;
  vec2 slope = (Slope(kSwell1, p, t, footprint) + Slope(kSwell2, p, t, footprint) +
                Slope(kChop1, p, t, footprint) + Slope(kChop2, p, t, footprint)) *
               middle;
  vec2 drifted = p + fMotion.yz;
  slope += (Slope(kRipple1, drifted, t, footprint) + Slope(kRipple2, drifted, t, footprint) +
            Slope(kRipple3, drifted, t, footprint) + Slope(kRipple4, drifted, t, footprint)) *
           near;
  vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
  float toEyeN = dot(n, toEye);
  float fresnel = 0.02 + 0.98 * Pow5(1.0 - max(toEyeN, 0.0));
  // Of the view reflected about the normal only its height and its dot with the sun are needed.
  float reflectedY = 2.0 * toEyeN * n.y - toEye.y;
  float sunN = dot(n, fToSun.xyz);
  float reflectedSun = 2.0 * toEyeN * sunN - dot(toEye, fToSun.xyz);
  vec3 sky = fFog + fSkyOverFog * clamp(reflectedY * 1.6, 0.0, 1.0);
  float crest = clamp(swell * 3.5 + 0.4, 0.0, 1.0);
  vec3 body = fShade + fSunlit * max(sunN, 0.0) + vec3(0.0, 0.09, 0.08) * crest;
  float glint = Pow220(max(reflectedSun, 0.0));
  vec3 color = mix(body, sky, fresnel * 0.8) + fGlint * glint;
  color += vec3(0.85) * smoothstep(0.17, 0.26, swell) * 0.35 * near;
  fragColor = vec4(mix(fFog, color, exp(-distSquared * fToSun.w)), 1.0);
}
)";
}  // namespace

// The vertex stage needs no precision line, as floats there are highp by default. kWaves comes
// first because the body calls Height and reads the swell constants.
std::string WaterVertex() { return std::string(kWaves) + std::string(kWaterVertexBody); }

// Takes the same kWaves as WaterVertex, so the slopes that tilt the normal belong to the very
// swells that move the grid: edit a wave there and both stages follow. kPowers supplies Pow5 for
// the fresnel term and Pow220 for the glint.
std::string WaterFragment() {
  return "precision highp float;\n" + std::string(kPowers) + std::string(kWaves) +
         std::string(kWaterFragmentBody);
}

// The view ray from near to far plane changes linearly across the screen, so it is found at the
// corners and interpolated rather than unprojected at every pixel.
const std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
uniform float uTime;
uniform float uCloudPeriod;
out vec3 vRay;
// The same at every vertex: the software rasteriser reads a flat input for a block of pixels at a
// fraction of what a uniform costs it.
flat out vec3 fToSun;
flat out vec3 fSunColor;
flat out vec3 fFog;
flat out vec3 fSkyOverFog;
flat out vec3 fClouds;  // texture units per unit of the cloud plane, drift
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(corner, 1.0, 1.0);
  fToSun = uToSun;
  fSunColor = uSunColor;
  fFog = uFogColor;
  fSkyOverFog = uSkyColor - uFogColor;
  fClouds = vec3(1.2, uTime * 0.004, 0.0) / uCloudPeriod;
}
)";

namespace {
// The ray is normalised at each pixel, because interpolating between corners does not keep its
// length. Below the horizon ray.y is clamped to zero, which leaves plain fog colour without
// clouds. The floor of 0.04 keeps the cloud plane's division finite at the horizon, and the clouds
// thin out there anyway, reaching full cover only from ray.y = 0.2 up. The plane's coordinates run
// far outside 0 to 1, so the cloud texture has to repeat. The disc's power adds up as 3 * 256 +
// 128 + 4 = 900, after three squarings take the 16th power to the 128th.
constexpr std::string_view kSkyFragmentBody = R"(
in vec3 vRay;
flat in vec3 fToSun;
flat in vec3 fSunColor;
flat in vec3 fFog;
flat in vec3 fSkyOverFog;
flat in vec3 fClouds;
uniform sampler2D uClouds;  // three octaves of value noise, tiling every uCloudPeriod units
out vec4 fragColor;
void main() {
  vec3 ray = vRay * inversesqrt(dot(vRay, vRay));
  // The gradient runs with up^0.55, here within 1e-3 as a polynomial in its fourth root: the
  // software rasteriser's pow() is a log and an exp.
  float q = sqrt(sqrt(clamp(ray.y, 0.0, 1.0)));
  float gradient = q * q * (0.6445031 + q * (0.5365552 - 0.1818924 * q));
  vec3 color = fFog + fSkyOverFog * gradient;
  // Soft clouds on a far plane, thinning toward the horizon haze.
  vec2 plane = ray.xz * (fClouds.x / max(ray.y, 0.04)) + fClouds.yz;
  float cloud = texture(uClouds, plane).r;
  float cover = smoothstep(0.52, 0.78, cloud) * clamp(ray.y * 5.0, 0.0, 1.0);
  color = mix(color, vec3(0.97, 0.98, 1.0), cover * 0.75);
  // The sun's disc (the 900th power) and its glow (the 10th) share their squarings.
  float x = max(dot(ray, fToSun), 0.0);
  float x2 = x * x;
  float x4 = x2 * x2;
  float x8 = x4 * x4;
  float x128 = x8 * x8;
  x128 *= x128;
  x128 *= x128;
  x128 *= x128;
  float x256 = x128 * x128;
  float x900 = x256 * x256 * x256 * x128 * x4;
  color += fSunColor * (x900 * 2.5 + x8 * x2 * 0.22);
  fragColor = vec4(color, 1.0);
}
)";
}  // namespace

// The sky calls no shared helpers, so the precision line is all its body needs in front.
std::string SkyFragment() { return "precision highp float;\n" + std::string(kSkyFragmentBody); }

// Builds a square facing the camera without a corner buffer: vertex ids 0 to 3 give (-1,-1),
// (1,-1), (-1,1) and (1,1), the order of a triangle strip. Both attributes must stay the same for
// all four corners, so they have to advance per instance. aCentreSize.w is the full side, hence
// the half: a size of 2 reaches 1 unit each way along the camera's right and up vectors, which
// should have unit length. Fog is worked out at the corners and interpolated, which spares each
// pixel an exp().
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 across = uCameraRight * corner.x + uCameraUp * corner.y;
  vec3 world = aCentreSize.xyz + across * aCentreSize.w * 0.5;
  float fogDepth = length(world - uCameraPosition) * uFogDensity;
  vCorner = corner;
  vColor = aColor;
  vFog = exp(-fogDepth * fogDepth);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const std::string_view kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vFog;
uniform int uAdditive;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float falloff = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
  float alpha = vColor.a * falloff * falloff;
  // Premultiplied, so that one blend state serves both kinds: an additive particle covers
  // nothing (alpha 0) and only adds its light.
  if (uAdditive == 1) {
    fragColor = vec4(vColor.rgb * alpha * vFog, 0.0);
  } else {
    fragColor = vec4(mix(uFogColor, vColor.rgb, vFog) * alpha, alpha);
  }
}
)";

// Maps pixels to clip space: on a surface 800 wide, x = 200 becomes -0.5. The y axis is not
// flipped, so y = 0 is the bottom edge, and positions given from the top left must be turned over
// before they get here. This matches gl_FragCoord, which the UI fragment shaders compare with
// uRect, so the vertices and uRect must use the same origin.
const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSurface;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uSurface * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {
// How much of the pixel at p a rectangle (x, y, width, height in pixels) with rounded corners
// covers.
constexpr std::string_view kRoundedCover = R"(
float RoundedCover(vec2 p, vec4 rect, float radius) {
  vec2 halfSize = rect.zw * 0.5;
  vec2 q = abs(p - (rect.xy + halfSize)) - (halfSize - vec2(radius));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  return clamp(0.5 - d, 0.0, 1.0);
}
)";

constexpr std::string_view kUiFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform vec4 uRect;
uniform float uRadius;
uniform int uRadialFill;
uniform float uFillAmount;
out vec4 fragColor;
void main() {
  if (uMode == 1) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    return;
  }
  vec4 color = vColor * texture(uTexture, vUv);
  if (uRadius > 0.0) color.a *= RoundedCover(gl_FragCoord.xy, uRect, uRadius);
  if (uRadialFill == 1) {
    vec2 fromCentre = gl_FragCoord.xy - (uRect.xy + uRect.zw * 0.5);
    // Clockwise from twelve o'clock.
    float angle = atan(fromCentre.x, fromCentre.y);
    if (angle < 0.0) angle += 6.2831853;
    if (angle > uFillAmount * 6.2831853) discard;
  }
  fragColor = color;
}
)";
}  // namespace

// Plain squares of colour (fades, dims, bars): the software rasteriser runs every branch of a
// shader for every pixel, so these skip the textured shader's fetch, corners and sweep.
const std::string_view kUiFlatFragment = R"(
precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

namespace {
// Texts and plain squares, rounded or not, which read full coverage: one state of one program
// for the boot splash's first frames, before the full programs are built.
constexpr std::string_view kUiSplashFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uRect;
uniform float uRadius;
out vec4 fragColor;
void main() {
  float cover = texture(uTexture, vUv).r;
  if (uRadius > 0.0) cover *= RoundedCover(gl_FragCoord.xy, uRect, uRadius);
  fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";
}  // namespace

// Joined with RoundedCover in front, the same helper the splash shader uses, so corners look alike
// whichever of the two programs draws them.
std::string UiFragment() {
  return "precision highp float;\n" + std::string(kRoundedCover) + std::string(kUiFragmentBody);
}

// Takes everything but coverage from the vertex colour, so one path serves font atlases and plain
// squares; a square needs a texture whose red reads 1. Pictures cannot go through it, as their
// green and blue would be lost. Text has to be drawn with uRadius at 0, or it would be cut to
// whatever rectangle uRect holds.
std::string UiSplashFragment() {
  return "precision highp float;\n" + std::string(kRoundedCover) +
         std::string(kUiSplashFragmentBody);
}

// Vertex ids 0 to 2 give (-1,-1), (3,-1) and (-1,3): one triangle that reaches past the screen and
// covers it without a vertex buffer or a diagonal seam. On the visible part vUv runs from 0 to 1,
// starting at the bottom left. The copy, blur and composite shaders below all read it. Those last
// two share the factor 0.3: the blur's eighth sample lies 0.3 * uStrength of the way to the
// centre, and the composite measures that same streak in pixels, so the number has to change in
// both.
const std::string_view kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Copies between targets go through this rather than a framebuffer blit: the software rasteriser
// keeps no blit shader in its shader cache, so every run compiles one on the first scaling or
// format-converting blit (about 90 ms, and 3 MB more of the compiler resident for good).
const std::string_view kCopyFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// Drawn at half resolution: the blur is soft anyway, and a quarter of the pixels keeps it cheap
// on a software rasteriser.
const std::string_view kRadialBlurFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uStrength;
out vec4 fragColor;
void main() {
  vec2 step = (vec2(0.5) - vUv) * uStrength * (0.3 / 7.0);
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 8; ++i) sum += texture(uScene, vUv + step * float(i)).rgb;
  fragColor = vec4(sum / 8.0, 1.0);
}
)";

// The final copy of the scene around the centre: sharp where the blur streak is shorter than a
// pixel, the half-resolution blur from three pixels on (kStreakScale and kBlurredFromStreak).
// The sharp scene is read texel by texel (it is drawn at the final picture's size where there
// is a blur), which costs the software rasteriser a good deal less than a filtered read.
const std::string_view kBlurCompositeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBlur;
uniform float uStrength;
uniform float uPixels;
out vec4 fragColor;
void main() {
  float streak = length(vec2(0.5) - vUv) * uStrength * 0.3 * uPixels;
  vec3 sharp = texelFetch(uScene, ivec2(vUv * vec2(textureSize(uScene, 0))), 0).rgb;
  vec3 blurred = texture(uBlur, vUv).rgb;
  fragColor = vec4(mix(sharp, blurred, clamp(streak * 0.5 - 0.5, 0.0, 1.0)), 1.0);
}
)";

}  // namespace engine::gl::shaders
