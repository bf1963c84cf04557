#pragma once
// The device's vocabulary: formats, states and their values, with Direct3D 9's meanings and codes.
#include <cstdint>

namespace gpu {

enum class Format : std::uint32_t {
  Unknown = 0,
  A8R8G8B8 = 21,
  X8R8G8B8 = 22,
  R5G6B5 = 23,
  X1R5G5B5 = 24,
  A1R5G5B5 = 25,
  D16 = 80,
  Index16 = 101,
};

// Render states the effects and the renderer set. Values are the Direct3D codes below.
enum class RenderState : std::uint8_t {
  ZEnable,
  ZWriteEnable,
  ZFunc,
  AlphaBlendEnable,
  SrcBlend,
  DestBlend,
  BlendOp,
  AlphaTestEnable,
  AlphaRef,
  AlphaFunc,
  CullMode,
  Lighting,
  TextureFactor,
  DitherEnable,
  Clipping,
  Ambient,
  DiffuseMaterialSource,
  SpecularMaterialSource,
  AmbientMaterialSource,
  Count
};

enum class StageState : std::uint8_t { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, TexCoordIndex, Count };

enum class SamplerState : std::uint8_t { MagFilter, MinFilter, MipFilter, AddressU, AddressV, Count };

constexpr int kStageCount = 2;

namespace blend {
enum : std::uint32_t {
  Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5, InvSrcAlpha = 6,
  DestAlpha = 7, InvDestAlpha = 8, DestColor = 9, InvDestColor = 10,
};
}
namespace blendop {
enum : std::uint32_t { Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5 };
}
namespace cmp {
enum : std::uint32_t { Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8 };
}
namespace cull {
enum : std::uint32_t { None = 1, CW = 2, CCW = 3 };
}
namespace top {
enum : std::uint32_t { Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4, Modulate2x = 5, Modulate4x = 6, Add = 7 };
}
namespace ta {
enum : std::uint32_t { Diffuse = 0, Current = 1, Texture = 2, TFactor = 3 };
}
namespace filter {
enum : std::uint32_t { None = 0, Point = 1, Linear = 2 };
}
namespace address {
enum : std::uint32_t { Wrap = 1, Mirror = 2, Clamp = 3 };
}
namespace mcs {
enum : std::uint32_t { Material = 0, Color1 = 1, Color2 = 2 };
}

// Clear flags.
constexpr std::uint32_t kClearTarget = 1;
constexpr std::uint32_t kClearZBuffer = 2;

// Vertex layouts the device draws (flexible vertex format codes).
constexpr std::uint32_t kFvfScreenVertex = 0x144;  // x, y, z, rhw, diffuse, u, v: 28 bytes
constexpr std::uint32_t kFvfObjectVertex = 0x2D2;  // position, normal, diffuse, specular, 2 uv: 48 bytes

constexpr std::uint32_t kUsageDynamic = 0x200;
constexpr std::uint32_t kUsageWriteOnly = 0x8;

enum class Pool : std::uint8_t { Default, Managed };

enum class TransformType : std::uint8_t { World, View, Projection };

// Pixels [left, right) x [top, bottom) of the frame, top row 0.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct ColorValue {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Material {
  ColorValue diffuse, ambient, specular, emissive;
  float power = 0;
};

enum class LightType : std::uint8_t { Point = 1, Spot = 2, Directional = 3 };

struct Light {
  LightType type = LightType::Directional;
  ColorValue diffuse, specular, ambient;
  float position[3] = {};
  float direction[3] = {};
  float range = 0, falloff = 0;
  float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
  float theta = 0, phi = 0;
};

}  // namespace gpu
