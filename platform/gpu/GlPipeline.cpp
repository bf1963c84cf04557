/*
 * Translates Direct3D-style fixed-function states into OpenGL: a specialised shader program, fixed
 * GL state, uniforms, sampler objects and texture bindings. Create must run first with a current
 * context; Apply then prepares the context for a draw. Apply packs states into a key, finds or
 * builds the program for that key, and compares the states with the copy kept from the last
 * successful call to leave out work. That copy stands for what the context holds, so it is
 * replaced only after the steps that compare against it.
 */
#include "platform/gpu/GlPipeline.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/gpu/Resources.h"

namespace gpu {
namespace {

// The shaders are one source specialised by constants that the configuration prefix defines
// (SCREEN_SPACE, the stage ops and args, the texture coordinate sets and the alpha function), so a
// pass pays only for the stages it uses.
//
// Pre-transformed vertices are Direct3D pixel coordinates (pixel centres on integers): the half pixel
// is added back here. Object vertices go through world, view and projection.
const char* const kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in vec2 aUv0;
layout(location = 5) in vec2 aUv1;
uniform vec2 uViewport;
uniform mat4 uWorldViewProj;
uniform mat4 uWorld;
uniform vec3 uEye;
// Fixed-function lighting: colour sources 0 material, 1 vertex diffuse, 2 vertex specular; lights
// with position.w 1 (point) or 3 (directional), attenuation (constant, linear, quadratic, range).
uniform vec4 uAmbient;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialEmissive;
uniform ivec2 uColourSources;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightAttenuation[8];
out vec4 vDiffuse;
out vec2 vUv0;
out vec2 vUv1;
out vec3 vReflect;

vec4 Source(int source, vec4 material) {
  if (source == 1) return aDiffuse;
  if (source == 2) return aSpecular;
  return material;
}

vec4 Lit(vec3 p, vec3 n) {
  vec4 diffuse = Source(uColourSources.x, uMaterialDiffuse);
  vec4 ambient = Source(uColourSources.y, uMaterialAmbient);
  vec3 colour = uMaterialEmissive.rgb + uAmbient.rgb * ambient.rgb;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight;
    float attenuation = 1.0;
    if (uLightPosition[i].w == 3.0) {
      toLight = -normalize(uLightDirection[i].xyz);
    } else {
      vec3 d = uLightPosition[i].xyz - p;
      float distance = length(d);
      if (distance > uLightAttenuation[i].w) continue;
      toLight = d / max(distance, 1e-6);
      float denominator = dot(uLightAttenuation[i].xyz, vec3(1.0, distance, distance * distance));
      attenuation = denominator > 0.0 ? 1.0 / denominator : 1.0;
    }
    colour += attenuation * (uLightAmbient[i].rgb * ambient.rgb +
                             uLightDiffuse[i].rgb * diffuse.rgb * max(dot(n, toLight), 0.0));
  }
  return vec4(clamp(colour, 0.0, 1.0), diffuse.a);
}

void main() {
  // The GL viewport is the frame with the guard border around it.
  vec2 viewport = uViewport + 2.0 * GUARD;
  vDiffuse = aDiffuse;
  vReflect = vec3(0.0);
  if (SCREEN_SPACE) {
    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
    // Direct3D's pixel centres are GL's less half a pixel. The small extra shift keeps edges at whole
    // Direct3D pixels (glyph quads) off GL's pixel centres, where rounding would pick the pixel and
    // the texel on either side of the edge.
    const float kEdgeBias = 1.0 / 256.0;
    vec2 corner = aPosition.xy + (0.5 - kEdgeBias + GUARD);
    vec2 ndc = vec2(corner.x / viewport.x * 2.0 - 1.0, 1.0 - corner.y / viewport.y * 2.0);
    gl_Position = vec4(ndc, aPosition.z * 2.0 - 1.0, 1.0) * w;
  } else {
    vec4 p = vec4(aPosition.xyz, 1.0) * uWorldViewProj;
    gl_Position = vec4(p.xy * (uViewport / viewport), p.z * 2.0 - p.w, p.w);
    vec3 worldPosition = (vec4(aPosition.xyz, 1.0) * uWorld).xyz;
    // Normals as given (no renormalising), as the fixed-function pipeline takes them.
    vec3 worldNormal = (vec4(aNormal, 0.0) * uWorld).xyz;
    if (LIGHTING) vDiffuse = Lit(worldPosition, worldNormal);
    // Cube textures are looked up along the eye ray reflected about the normal.
    if (CUBE0 != 0 || CUBE1 != 0) vReflect = reflect(worldPosition - uEye, normalize(worldNormal));
  }
  vUv0 = aUv0;
  vUv1 = aUv1;
}
)";

// Texture stages 0 and 1 of the fixed-function pipeline. Ops: 1 disable, 2 select arg 1, 3 select
// arg 2, 4 modulate, 5 modulate 2x, 6 modulate 4x, 7 add. Args: 0 diffuse, 1 current, 2 texture,
// 3 texture factor. Stage 0's alpha op "disable" gives the diffuse alpha.
const char* const kFragmentShader = R"(
in vec4 vDiffuse;
in vec2 vUv0;
in vec2 vUv1;
in vec3 vReflect;
#if CUBE0
uniform samplerCube uTex0;
#define SAMPLE0(uv) texture(uTex0, vReflect)
#else
uniform sampler2D uTex0;
#define SAMPLE0(uv) texture(uTex0, uv)
#endif
#if CUBE1
uniform samplerCube uTex1;
#define SAMPLE1(uv) texture(uTex1, vReflect)
#else
uniform sampler2D uTex1;
#define SAMPLE1(uv) texture(uTex1, uv)
#endif
uniform vec4 uFactor;
uniform float uAlphaRef;
const ivec4 uOps = OPS;
const ivec4 uArgs0 = ARGS0;
const ivec4 uArgs1 = ARGS1;
const ivec2 uTexCoord = TEXCOORD;
const int uAlphaFunc = ALPHA_FUNC;
out vec4 fragColor;

vec4 Arg(int a, vec4 tex, vec4 current) {
  if (a == 0) return vDiffuse;
  if (a == 1) return current;
  if (a == 2) return tex;
  return uFactor;
}
vec4 Op(int op, vec4 a1, vec4 a2) {
  if (op == 2) return a1;
  if (op == 3) return a2;
  if (op == 4) return a1 * a2;
  if (op == 5) return clamp(a1 * a2 * 2.0, 0.0, 1.0);
  if (op == 6) return clamp(a1 * a2 * 4.0, 0.0, 1.0);
  return clamp(a1 + a2, 0.0, 1.0);
}
vec4 Stage(int colorOp, int alphaOp, ivec4 args, vec4 tex, vec4 current, float disabledAlpha) {
  vec3 rgb = Op(colorOp, Arg(args.x, tex, current), Arg(args.y, tex, current)).rgb;
  float a = alphaOp == 1 ? disabledAlpha : Op(alphaOp, Arg(args.z, tex, current), Arg(args.w, tex, current)).a;
  return vec4(rgb, a);
}
bool Compare(int func, float value, float ref) {
  if (func == 1) return false;
  if (func == 2) return value < ref;
  if (func == 3) return value == ref;
  if (func == 4) return value <= ref;
  if (func == 5) return value > ref;
  if (func == 6) return value != ref;
  if (func == 7) return value >= ref;
  return true;
}
void main() {
  vec4 current = vDiffuse;
  if (uOps.x != 1) {
    vec4 t0 = SAMPLE0(uTexCoord.x == 0 ? vUv0 : vUv1);
    current = Stage(uOps.x, uOps.y, uArgs0, t0, vDiffuse, vDiffuse.a);
    if (uOps.z != 1) {
      vec4 t1 = SAMPLE1(uTexCoord.y == 0 ? vUv0 : vUv1);
      current = Stage(uOps.z, uOps.w, uArgs1, t1, current, current.a);
    }
  }
  if (!Compare(uAlphaFunc, floor(current.a * 255.0 + 0.5), uAlphaRef)) discard;
  fragColor = current;
}
)";

// Does not look at the compile status: a shader that failed makes the link fail, and Build asks
// for the reason then.
GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Reports why a shader of a program that did not link failed to compile.
void ReportCompileErrors(GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return;
  char log[1024];
  // GL cuts a longer log to the buffer and ends it with a null.
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  std::fprintf(stderr, "gpu: shader does not compile: %s\n", log);
}

// A value that is none of the listed ones lets everything pass, like Always.
GLenum CompareFunc(std::uint32_t func) {
  switch (func) {
    case cmp::Never: return GL_NEVER;
    case cmp::Less: return GL_LESS;
    case cmp::Equal: return GL_EQUAL;
    case cmp::LessEqual: return GL_LEQUAL;
    case cmp::Greater: return GL_GREATER;
    case cmp::NotEqual: return GL_NOTEQUAL;
    case cmp::GreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum BlendFactor(std::uint32_t factor) {
  switch (factor) {
    case blend::Zero: return GL_ZERO;
    case blend::SrcColor: return GL_SRC_COLOR;
    case blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case blend::SrcAlpha: return GL_SRC_ALPHA;
    case blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend::DestAlpha: return GL_DST_ALPHA;
    case blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend::DestColor: return GL_DST_COLOR;
    case blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLenum BlendEquation(std::uint32_t op) {
  switch (op) {
    case blendop::Subtract: return GL_FUNC_SUBTRACT;
    case blendop::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case blendop::Min: return GL_MIN;
    case blendop::Max: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

GLint AddressMode(std::uint32_t mode) {
  switch (mode) {
    case address::Mirror: return GL_MIRRORED_REPEAT;
    case address::Clamp: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

// Without a mip filter the result is a plain filter, so GL samples the base level alone and does
// not require a full mip chain. Linear with a point mip filter gives GL_LINEAR_MIPMAP_NEAREST:
// smooth within a level, no blending between levels.
GLint MinFilter(std::uint32_t min, std::uint32_t mip) {
  const bool linear = min == filter::Linear;
  if (mip == filter::None) return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == filter::Point) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}


// The configuration a program is built for: 1 bit screen space, 3 bits for each of the four ops,
// 2 bits for each of the eight args, 1 bit for each stage's texture coordinate set, 4 bits alpha
// function, 1 bit lighting, 1 bit for each stage holding a cube texture.
std::uint64_t ProgramKey(const DeviceStates& s, bool screen) {
  // ConfigurationPrefix reads the fields back in this order and with these widths, so the two
  // functions must change together. With two stages the key takes 38 of the 64 bits.
  std::uint64_t key = screen ? 1 : 0;
  int bits = 1;
  auto put = [&key, &bits](std::uint32_t value, int width) {
    // The mask keeps an oversized value from spilling into the next field, and the cast comes
    // before the shift because the later fields lie above bit 31.
    key |= static_cast<std::uint64_t>(value & ((1u << width) - 1)) << bits;
    bits += width;
  };
  for (int stage = 0; stage < kStageCount; ++stage) {
    for (StageState op : {StageState::ColorOp, StageState::AlphaOp}) {
      const std::uint32_t v = s.Stage(stage, op);
      // An op outside the range the shader knows turns into Disable, so the 3 bits hold 1 to 7. As
      // a colour op, Disable ends the chain: the fragment shader skips that stage and the ones
      // after it.
      put(v >= top::Disable && v <= top::Add ? v : top::Disable, 3);
    }
    for (StageState arg : {StageState::ColorArg1, StageState::ColorArg2, StageState::AlphaArg1, StageState::AlphaArg2}) {
      // Two bits cover the four argument sources the shader distinguishes; higher bits of the
      // state are dropped.
      put(s.Stage(stage, arg), 2);
    }
    put(s.Stage(stage, StageState::TexCoordIndex) == 1 ? 1 : 0, 1);
  }
  // With the alpha test off the function is pinned to Always, so states that differ only in an
  // unused function share one program.
  const std::uint32_t func = s.Render(RenderState::AlphaTestEnable) ? s.Render(RenderState::AlphaFunc) : cmp::Always;
  put(func >= cmp::Never && func <= cmp::Always ? func : cmp::Always, 4);
  // Screen-space vertices never reach the lighting code in the shader, so the flag is held at 0
  // for them and does not split their programs.
  put(!screen && s.Render(RenderState::Lighting) ? 1 : 0, 1);
  for (int stage = 0; stage < kStageCount; ++stage) put(s.textures[stage] && s.textures[stage]->IsCube() ? 1 : 0, 1);
  return key;
}

// The constants the shader source reads, decoded from a program key.
std::string ConfigurationPrefix(std::uint64_t key) {
  // Starts at 1 because bit 0, the screen-space flag, is read straight from the key further down.
  int bits = 1;
  auto get = [key, &bits](int width) {
    const int value = static_cast<int>((key >> bits) & ((1u << width) - 1));
    bits += width;
    return value;
  };
  int ops[4], args[8], texCoord[2];
  for (int stage = 0; stage < kStageCount; ++stage) {
    ops[stage * 2] = get(3);
    ops[stage * 2 + 1] = get(3);
    for (int a = 0; a < 4; ++a) args[stage * 4 + a] = get(2);
    texCoord[stage] = get(1);
  }
  // The fields go into locals one statement at a time: get advances through the key, and C++ does
  // not fix the order in which the arguments of a call are evaluated.
  const int alphaFunc = get(4);
  const int lighting = get(1);
  const int cube0 = get(1);
  const int cube1 = get(1);
  // The text stays under 300 characters. snprintf would cut a longer one without an error here, so
  // check the size when adding constants.
  char text[640];
  std::snprintf(text, sizeof text,
                "#version 330 core\n#define SCREEN_SPACE %s\n#define GUARD %d.0\n#define OPS ivec4(%d, %d, %d, %d)\n"
                "#define ARGS0 ivec4(%d, %d, %d, %d)\n#define ARGS1 ivec4(%d, %d, %d, %d)\n"
                "#define TEXCOORD ivec2(%d, %d)\n#define ALPHA_FUNC %d\n#define LIGHTING %s\n"
                "#define CUBE0 %d\n#define CUBE1 %d\n",
                (key & 1) ? "true" : "false", kGuardBorder, ops[0], ops[1], ops[2], ops[3], args[0], args[1], args[2],
                args[3], args[4], args[5], args[6], args[7], texCoord[0], texCoord[1], alphaFunc,
                lighting ? "true" : "false", cube0, cube1);
  return text;
}

// The prefix has to come first, since GLSL accepts nothing but white space and comments before
// #version.
GLuint CompileWithPrefix(GLenum type, const std::string& prefix, const char* body) {
  const std::string source = prefix + body;
  return Compile(type, source.c_str());
}

}  // namespace

// Needs a current GL context. It leaves the white texture bound to whichever unit is active.
void GlPipeline::Create() {
  glGenSamplers(kStageCount, samplers_);
  // Stands in for a missing texture: sampling it gives white, so the diffuse colour shows.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // The new samplers are not bound to a unit yet, so the next Apply has to send everything instead
  // of comparing with an older copy.
  valid_ = false;
}

// Needs the context that owns the objects. Clearing the list and zeroing the names makes a second
// call do nothing. The kept states remain marked as they were until Create clears valid_, so
// Create has to come before the next Apply.
void GlPipeline::Destroy() {
  for (const Variant& v : variants_) glDeleteProgram(v.program);
  variants_.clear();
  if (samplers_[0]) glDeleteSamplers(kStageCount, samplers_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  whiteTexture_ = 0;
  samplers_[0] = samplers_[1] = 0;
}

// Compiles, links and records the program for a key, and leaves it current. Returns null when
// linking fails; the failure is not recorded, so the next request for the same key compiles again.
const GlPipeline::Variant* GlPipeline::Build(std::uint64_t key) {
  const std::string prefix = ConfigurationPrefix(key);
  const GLuint vertexShader = CompileWithPrefix(GL_VERTEX_SHADER, prefix, kVertexShader);
  const GLuint fragmentShader = CompileWithPrefix(GL_FRAGMENT_SHADER, prefix, kFragmentShader);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // The logs are fetched here because the shaders are deleted below, on success and failure alike.
  if (!ok) {
    ReportCompileErrors(vertexShader);
    ReportCompileErrors(fragmentShader);
    std::fprintf(stderr, "gpu: shader program does not link\n");
  }
  // The program keeps what it needs of its shaders: detached and deleted, the driver frees them.
  glDetachShader(program, vertexShader);
  glDetachShader(program, fragmentShader);
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  if (!ok) {
    glDeleteProgram(program);
    return nullptr;
  }
  Variant v{};
  v.key = key;
  v.program = program;
  // glUniform calls write to the current program, so it is made current before its texture units
  // are set. Stage i reads unit i, which matches the units BindTextures and ApplySamplers use, and
  // the assignment stays with the program.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTex0"), 0);
  glUniform1i(glGetUniformLocation(program, "uTex1"), 1);
  // A uniform the specialised shader does not use has location -1, and GL ignores uploads to it.
  // The upload code therefore needs no test for each variant.
  v.viewport = glGetUniformLocation(program, "uViewport");
  v.worldViewProj = glGetUniformLocation(program, "uWorldViewProj");
  v.factor = glGetUniformLocation(program, "uFactor");
  v.alphaRef = glGetUniformLocation(program, "uAlphaRef");
  v.lighting.Locate(program);
  variants_.push_back(v);
  // Points into variants_, which a later Build extends. Apply keeps a copy of the variant rather
  // than this pointer.
  return &variants_.back();
}

// Null only when a new program had to be built and did not link.
const GlPipeline::Variant* GlPipeline::Find(std::uint64_t key) {
  const auto found = std::find_if(variants_.begin(), variants_.end(), [key](const Variant& v) { return v.key == key; });
  return found != variants_.end() ? &*found : Build(key);
}

// Returns false when no program could be had; the kept copy is then untouched. On true, the
// context matches the states, vertex format and target size given.
bool GlPipeline::Apply(const DeviceStates& states, std::uint32_t fvf, int targetWidth, int targetHeight) {
  // Covers the vertex format as well as the size. When it is false, every later comparison is
  // overridden and all state is sent again.
  const bool sameTarget = valid_ && fvf == appliedFvf_ && targetWidth == appliedWidth_ && targetHeight == appliedHeight_;
  // The cheap way out for repeated draws: equal generations mean equal states, which holds only as
  // long as each change to the states bumps the counter.
  if (sameTarget && states.generation == appliedGeneration_) return true;
  const bool screen = fvf == kFvfScreenVertex;
  const bool renderChanged = !sameTarget || states.render != applied_.render;
  // Effects set and restore states around every batch; mostly only the texture really changed, and
  // the program depends on the stage and render states alone.
  bool uniforms = renderChanged;
  if (renderChanged || states.stage != applied_.stage) {
    const Variant* variant = Find(ProgramKey(states, screen));
    if (!variant) return false;
    // Uniform values belong to a program, and one used earlier still holds those of its last use.
    // Switching therefore forces an upload even if the matrices did not change.
    if (!sameTarget || variant->program != appliedVariant_.program) {
      glUseProgram(variant->program);
      uniforms = true;
    }
    // The fixed state is derived from render states alone, so a change in the stage states does
    // not repeat these calls.
    if (renderChanged) ApplyFixedState(states);
    appliedVariant_ = *variant;
  }
  // Screen-space draws use no matrices or lights, so changes to them are not uploaded here. They
  // are not lost: going back to object vertices changes the vertex format, which makes sameTarget
  // false and forces the upload.
  if (!screen && (states.world != applied_.world || states.view != applied_.view ||
                  states.projection != applied_.projection ||
                  states.lighting.generation != applied_.lighting.generation)) {
    uniforms = true;
  }
  if (uniforms) ApplyUniforms(appliedVariant_, states, screen, targetWidth, targetHeight);
  ApplySamplers(states, sameTarget);
  BindTextures(states, sameTarget);
  // Must follow the sampler and texture steps, which compare the new states with the old copy.
  // Taken earlier, it would make both look unchanged and their updates would be skipped.
  applied_ = states;
  valid_ = true;
  appliedGeneration_ = states.generation;
  appliedFvf_ = fvf;
  appliedWidth_ = targetWidth;
  appliedHeight_ = targetHeight;
  return true;
}

void GlPipeline::ApplyFixedState(const DeviceStates& s) {
  if (s.Render(RenderState::ZEnable)) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(CompareFunc(s.Render(RenderState::ZFunc)));
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // With the depth test off GL writes no depth whatever this mask says, but the mask still governs
  // clears of the depth buffer.
  glDepthMask(s.Render(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
  // While blending is off the factors keep their old values in GL. Turning it on is itself a
  // render state change, which brings this function back to set them.
  if (s.Render(RenderState::AlphaBlendEnable)) {
    glEnable(GL_BLEND);
    glBlendFunc(BlendFactor(s.Render(RenderState::SrcBlend)), BlendFactor(s.Render(RenderState::DestBlend)));
    glBlendEquation(BlendEquation(s.Render(RenderState::BlendOp)));
  } else {
    glDisable(GL_BLEND);
  }
  // The picture keeps its orientation on the way to the target, so winding as seen on the screen is
  // the same for both: a counter-clockwise quad is GL's front face.
  const std::uint32_t cullMode = s.Render(RenderState::CullMode);
  // The mode names the winding to drop: CCW discards counter-clockwise faces, which are GL's front
  // faces here. Any other value draws both sides.
  if (cullMode == cull::CCW || cullMode == cull::CW) {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(cullMode == cull::CCW ? GL_FRONT : GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// The variant's program must be current, since the uploads go to whichever program is. The width
// and height are those of the frame without the guard border, which the vertex shader adds itself.
void GlPipeline::ApplyUniforms(const Variant& variant, const DeviceStates& s, bool screen, int width, int height) {
  glUniform2f(variant.viewport, static_cast<float>(width), static_cast<float>(height));
  if (!screen) {
    // Row vectors: p * world * view * projection; the row-major product uploaded transposed makes
    // `p * M` in the shader the same product.
    float wv[16], wvp[16];
    // r must not overlap a or b, because it is written while they are still being read; hence the
    // separate wv and wvp.
    auto multiply = [](const float* a, const float* b, float* r) {
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          float sum = 0;
          for (int k = 0; k < 4; ++k) sum += a[i * 4 + k] * b[k * 4 + j];
          r[i * 4 + j] = sum;
        }
    };
    multiply(s.world.data(), s.view.data(), wv);
    multiply(wv, s.projection.data(), wvp);
    glUniformMatrix4fv(variant.worldViewProj, 1, GL_TRUE, wvp);
    // Also supplies the world matrix and the eye that the cube lookup needs, so it is not tied to
    // the lighting state.
    variant.lighting.Upload(s);
  }
  // The factor is packed as ARGB: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha 128 / 255,
  // about 0.5.
  const std::uint32_t f = s.Render(RenderState::TextureFactor);
  glUniform4f(variant.factor, ((f >> 16) & 255) / 255.0f, ((f >> 8) & 255) / 255.0f, (f & 255) / 255.0f,
              (f >> 24) / 255.0f);
  // Stays on the 0 to 255 scale because the fragment shader rounds its alpha to whole steps of
  // that scale first. An alpha of 0.5 becomes 128 there, so the equality tests compare whole
  // numbers.
  glUniform1f(variant.alphaRef, static_cast<float>(s.Render(RenderState::AlphaRef) & 255));
}

// Filters and address modes live in one sampler object per stage, which overrides the texture's
// own parameters. The same texture can thus be sampled differently in the two stages.
void GlPipeline::ApplySamplers(const DeviceStates& s, bool sameTarget) {
  for (int i = 0; i < kStageCount; ++i) {
    if (sameTarget && s.sampler[i] == applied_.sampler[i]) continue;
    const GLuint sampler = samplers_[i];
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        s.Sampler(i, SamplerState::MagFilter) == filter::Linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        MinFilter(s.Sampler(i, SamplerState::MinFilter), s.Sampler(i, SamplerState::MipFilter)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(s.Sampler(i, SamplerState::AddressU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(s.Sampler(i, SamplerState::AddressV)));
    // Takes the plain unit number, unlike glActiveTexture, which takes GL_TEXTURE0 plus the
    // number.
    glBindSampler(i, sampler);
  }
}

void GlPipeline::BindTextures(const DeviceStates& s, bool sameTarget) {
  for (int i = 0; i < kStageCount; ++i) {
    // Comes before the unchanged test below, because a texture that stays bound can still have its
    // mip filter switched on. GL treats a texture with an incomplete chain as unusable under a
    // mipmapping filter.
    if (s.textures[i] && s.Sampler(i, SamplerState::MipFilter) != filter::None) s.textures[i]->EnsureMipChain();
    if (sameTarget && s.textures[i] == applied_.textures[i]) continue;
    glActiveTexture(GL_TEXTURE0 + i);
    // A unit has separate bindings for 2D and cube textures, and the sampler type declared in the
    // shader decides which is read. The binding left in the other target stays as it was.
    if (s.textures[i] && s.textures[i]->IsCube()) {
      glBindTexture(GL_TEXTURE_CUBE_MAP, s.textures[i]->Name());
    } else {
      glBindTexture(GL_TEXTURE_2D, s.textures[i] ? s.textures[i]->Name() : whiteTexture_);
    }
  }
}

}  // namespace gpu
