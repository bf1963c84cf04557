#include "platform/gpu/GlPipeline.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "platform/gpu/Resources.h"

namespace gpu {
namespace {

// Pre-transformed vertices are Direct3D pixel coordinates (pixel centres on integers): the half pixel
// is added back here. Object vertices go through world, view and projection.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 2) in vec4 aDiffuse;
layout(location = 4) in vec2 aUv0;
layout(location = 5) in vec2 aUv1;
uniform bool uScreenSpace;
uniform vec2 uViewport;
uniform mat4 uWorldViewProj;
out vec4 vDiffuse;
out vec2 vUv0;
out vec2 vUv1;
void main() {
  if (uScreenSpace) {
    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
    vec2 ndc = vec2((aPosition.x + 0.5) / uViewport.x * 2.0 - 1.0, 1.0 - (aPosition.y + 0.5) / uViewport.y * 2.0);
    gl_Position = vec4(ndc, aPosition.z * 2.0 - 1.0, 1.0) * w;
  } else {
    vec4 p = vec4(aPosition.xyz, 1.0) * uWorldViewProj;
    gl_Position = vec4(p.x, p.y, p.z * 2.0 - p.w, p.w);
  }
  vDiffuse = aDiffuse;
  vUv0 = aUv0;
  vUv1 = aUv1;
}
)";

// Texture stages 0 and 1 of the fixed-function pipeline. Ops: 1 disable, 2 select arg 1, 3 select
// arg 2, 4 modulate, 5 modulate 2x, 6 modulate 4x, 7 add. Args: 0 diffuse, 1 current, 2 texture,
// 3 texture factor. Stage 0's alpha op "disable" gives the diffuse alpha.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vDiffuse;
in vec2 vUv0;
in vec2 vUv1;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform ivec4 uOps;
uniform ivec4 uArgs0;
uniform ivec4 uArgs1;
uniform ivec2 uTexCoord;
uniform vec4 uFactor;
uniform int uAlphaFunc;
uniform float uAlphaRef;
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
    vec4 t0 = texture(uTex0, uTexCoord.x == 0 ? vUv0 : vUv1);
    current = Stage(uOps.x, uOps.y, uArgs0, t0, vDiffuse, vDiffuse.a);
    if (uOps.z != 1) {
      vec4 t1 = texture(uTex1, uTexCoord.y == 0 ? vUv0 : vUv1);
      current = Stage(uOps.z, uOps.w, uArgs1, t1, current, current.a);
    }
  }
  if (!Compare(uAlphaFunc, floor(current.a * 255.0 + 0.5), uAlphaRef)) discard;
  fragColor = current;
}
)";

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "gpu: shader does not compile: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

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

GLint MinFilter(std::uint32_t min, std::uint32_t mip) {
  const bool linear = min == filter::Linear;
  if (mip == filter::None) return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == filter::Point) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

int Op(const DeviceStates& s, int stage, StageState state) { return static_cast<int>(s.Stage(stage, state)); }

}  // namespace

bool GlPipeline::Create() {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "gpu: shader program does not link\n");
    Destroy();
    return false;
  }
  glUseProgram(program_);
  loc_ = {glGetUniformLocation(program_, "uScreenSpace"), glGetUniformLocation(program_, "uViewport"),
          glGetUniformLocation(program_, "uWorldViewProj"), glGetUniformLocation(program_, "uOps"),
          glGetUniformLocation(program_, "uArgs0"),       glGetUniformLocation(program_, "uArgs1"),
          glGetUniformLocation(program_, "uTexCoord"),    glGetUniformLocation(program_, "uFactor"),
          glGetUniformLocation(program_, "uAlphaFunc"),   glGetUniformLocation(program_, "uAlphaRef")};
  glUniform1i(glGetUniformLocation(program_, "uTex0"), 0);
  glUniform1i(glGetUniformLocation(program_, "uTex1"), 1);
  glGenSamplers(kStageCount, samplers_);
  // Stands in for a missing texture: sampling it gives white, so the diffuse colour shows.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  valid_ = false;
  return true;
}

void GlPipeline::Destroy() {
  if (program_) glDeleteProgram(program_);
  if (samplers_[0]) glDeleteSamplers(kStageCount, samplers_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  program_ = whiteTexture_ = 0;
  samplers_[0] = samplers_[1] = 0;
}

void GlPipeline::Apply(const DeviceStates& states, std::uint32_t fvf, int targetWidth, int targetHeight) {
  if (valid_ && states.generation == appliedGeneration_ && fvf == appliedFvf_ && targetWidth == appliedWidth_ &&
      targetHeight == appliedHeight_) {
    return;
  }
  glUseProgram(program_);
  ApplyFixedState(states);
  ApplyUniforms(states, fvf, targetWidth, targetHeight);
  ApplySamplers(states);
  valid_ = true;
  appliedGeneration_ = states.generation;
  appliedFvf_ = fvf;
  appliedWidth_ = targetWidth;
  appliedHeight_ = targetHeight;
}

void GlPipeline::ApplyFixedState(const DeviceStates& s) {
  if (s.Render(RenderState::ZEnable)) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(CompareFunc(s.Render(RenderState::ZFunc)));
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(s.Render(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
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
  if (cullMode == cull::CCW || cullMode == cull::CW) {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(cullMode == cull::CCW ? GL_FRONT : GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

void GlPipeline::ApplyUniforms(const DeviceStates& s, std::uint32_t fvf, int targetWidth, int targetHeight) {
  const bool screen = fvf == kFvfScreenVertex;
  glUniform1i(loc_.screenSpace, screen ? 1 : 0);
  glUniform2f(loc_.viewport, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
  if (!screen) {
    // Row vectors: p * world * view * projection; GL's column-major upload of the row-major product
    // makes `p * M` in the shader the same product.
    float wv[16], wvp[16];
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
    glUniformMatrix4fv(loc_.worldViewProj, 1, GL_TRUE, wvp);
  }
  // A disabled colour op of stage 0 also disables stage 1.
  glUniform4i(loc_.ops, Op(s, 0, StageState::ColorOp), Op(s, 0, StageState::AlphaOp), Op(s, 1, StageState::ColorOp),
              Op(s, 1, StageState::AlphaOp));
  glUniform4i(loc_.args0, Op(s, 0, StageState::ColorArg1), Op(s, 0, StageState::ColorArg2),
              Op(s, 0, StageState::AlphaArg1), Op(s, 0, StageState::AlphaArg2));
  glUniform4i(loc_.args1, Op(s, 1, StageState::ColorArg1), Op(s, 1, StageState::ColorArg2),
              Op(s, 1, StageState::AlphaArg1), Op(s, 1, StageState::AlphaArg2));
  glUniform2i(loc_.texCoord, Op(s, 0, StageState::TexCoordIndex) == 1 ? 1 : 0,
              Op(s, 1, StageState::TexCoordIndex) == 1 ? 1 : 0);
  const std::uint32_t f = s.Render(RenderState::TextureFactor);
  glUniform4f(loc_.factor, ((f >> 16) & 255) / 255.0f, ((f >> 8) & 255) / 255.0f, (f & 255) / 255.0f,
              (f >> 24) / 255.0f);
  glUniform1i(loc_.alphaFunc,
              s.Render(RenderState::AlphaTestEnable) ? static_cast<int>(s.Render(RenderState::AlphaFunc)) : static_cast<int>(cmp::Always));
  glUniform1f(loc_.alphaRef, static_cast<float>(s.Render(RenderState::AlphaRef) & 255));
}

void GlPipeline::ApplySamplers(const DeviceStates& s) {
  for (int i = 0; i < kStageCount; ++i) {
    const GLuint sampler = samplers_[i];
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        s.Sampler(i, SamplerState::MagFilter) == filter::Linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        MinFilter(s.Sampler(i, SamplerState::MinFilter), s.Sampler(i, SamplerState::MipFilter)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(s.Sampler(i, SamplerState::AddressU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(s.Sampler(i, SamplerState::AddressV)));
    glActiveTexture(GL_TEXTURE0 + i);
    glBindSampler(i, sampler);
    glBindTexture(GL_TEXTURE_2D, s.textures[i] ? s.textures[i]->Name() : whiteTexture_);
  }
}

}  // namespace gpu
