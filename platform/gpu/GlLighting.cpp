/*
 * Feeds the lighting uniforms of one shader program from the device states. Locate looks up the
 * uniform locations after linking; Upload then sends matrix, eye, material and lights, and since
 * glUniform calls act on the program in use, that program must be current. Enabled lights are
 * packed to the front of the arrays, and the shader loops over their count.
 */
#include "platform/gpu/GlLighting.h"

#include <epoxy/gl.h>

#include "platform/math/Matrix.h"

namespace gpu {
namespace {

void Colour(int location, const ColorValue& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

// Splits 0xAARRGGBB into red, green, blue and alpha: 0xFF804020 gives about 0.50, 0.25, 0.13 and
// 1.
void Argb(int location, std::uint32_t argb) {
  glUniform4f(location, ((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
              (argb >> 24) / 255.0f);
}

// The numbers are those the shader's Source tests; a source other than Color1 or Color2 falls back
// to the material.
int ColourSource(std::uint32_t source) { return source == mcs::Color1 ? 1 : source == mcs::Color2 ? 2 : 0; }

}  // namespace

// A uniform the linker removed gives -1, which glUniform calls ignore, so Upload needs no tests.
void GlLighting::Locate(std::uint32_t program) {
  world_ = glGetUniformLocation(program, "uWorld");
  eye_ = glGetUniformLocation(program, "uEye");
  ambient_ = glGetUniformLocation(program, "uAmbient");
  materialDiffuse_ = glGetUniformLocation(program, "uMaterialDiffuse");
  materialAmbient_ = glGetUniformLocation(program, "uMaterialAmbient");
  materialEmissive_ = glGetUniformLocation(program, "uMaterialEmissive");
  colourSources_ = glGetUniformLocation(program, "uColourSources");
  lightCount_ = glGetUniformLocation(program, "uLightCount");
  lightPosition_ = glGetUniformLocation(program, "uLightPosition");
  lightDirection_ = glGetUniformLocation(program, "uLightDirection");
  lightDiffuse_ = glGetUniformLocation(program, "uLightDiffuse");
  lightAmbient_ = glGetUniformLocation(program, "uLightAmbient");
  lightAttenuation_ = glGetUniformLocation(program, "uLightAttenuation");
}

void GlLighting::Upload(const DeviceStates& s) const {
  glUniformMatrix4fv(world_, 1, GL_TRUE, s.world.data());
  Matrix view, inverse;
  // With row vectors the translation is row 3, so the inverse's row 3 is the eye. If MatrixInverse
  // fails, uEye keeps its former value.
  for (int i = 0; i < 16; ++i) view.m[i / 4][i % 4] = s.view[i];
  // The eye is where the view puts the origin of its own space.
  if (MatrixInverse(view, &inverse)) glUniform3f(eye_, inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]);
  Argb(ambient_, s.Render(RenderState::Ambient));
  const LightingStates& l = s.lighting;
  Colour(materialDiffuse_, l.material.diffuse);
  Colour(materialAmbient_, l.material.ambient);
  Colour(materialEmissive_, l.material.emissive);
  glUniform2i(colourSources_, ColourSource(s.Render(RenderState::DiffuseMaterialSource)),
              ColourSource(s.Render(RenderState::AmbientMaterialSource)));
  float position[kLightCount][4], direction[kLightCount][4], diffuse[kLightCount][4], ambient[kLightCount][4],
      attenuation[kLightCount][4];
  // The next free slot: with only lights 0 and 5 enabled, they fill slots 0 and 1.
  int count = 0;
  for (int i = 0; i < kLightCount; ++i) {
    if (!l.enabled[i]) continue;
    const Light& light = l.lights[i];
    // The shader treats a w of 3 as directional and any other as a point light.
    const float kind = light.type == LightType::Directional ? 3.0f : 1.0f;
    const float values[5][4] = {{light.position[0], light.position[1], light.position[2], kind},
                                {light.direction[0], light.direction[1], light.direction[2], 0},
                                {light.diffuse.r, light.diffuse.g, light.diffuse.b, light.diffuse.a},
                                {light.ambient.r, light.ambient.g, light.ambient.b, light.ambient.a},
                                {light.attenuation0, light.attenuation1, light.attenuation2, light.range}};
    float(*targets[5])[4] = {position, direction, diffuse, ambient, attenuation};
    for (int v = 0; v < 5; ++v) {
      for (int c = 0; c < 4; ++c) targets[v][count][c] = values[v][c];
    }
    ++count;
  }
  glUniform1i(lightCount_, count);
  // The count is already sent, so the shader's loop reads none of the old array values.
  if (count == 0) return;
  glUniform4fv(lightPosition_, count, &position[0][0]);
  glUniform4fv(lightDirection_, count, &direction[0][0]);
  glUniform4fv(lightDiffuse_, count, &diffuse[0][0]);
  glUniform4fv(lightAmbient_, count, &ambient[0][0]);
  glUniform4fv(lightAttenuation_, count, &attenuation[0][0]);
}

}  // namespace gpu
