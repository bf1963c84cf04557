/*
 * Frames are drawn into a framebuffer object of their own and then copied, scaled, onto the
 * window. Create has to succeed first: SetDepth sizes its buffer from the width and height stored
 * there, and PresentTo divides by them. PresentTo ends by binding this framebuffer again, so
 * drawing can go on without another Bind.
 */
#include "platform/gpu/GlTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gpu {

bool GlTarget::Create(int width, int height, Format colour) {
  Destroy();
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  const bool sixteen = colour == Format::R5G6B5 || colour == Format::X1R5G5B5 || colour == Format::A1R5G5B5;
  glRenderbufferStorage(GL_RENDERBUFFER, sixteen ? GL_RGB565 : GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) Destroy();
  return complete;
}

void GlTarget::Destroy() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  depthAttached_ = false;
}

bool GlTarget::SetDepth(bool depth) {
  if (depth == depthAttached_) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (depth && !depth_) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
  }
  // Attaching renderbuffer 0 detaches the depth buffer but keeps its storage in depth_, so
  // switching depth back on allocates nothing.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth ? depth_ : 0);
  depthAttached_ = depth;
  return !depth || glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void GlTarget::PresentTo(int windowWidth, int windowHeight) const {
  // Letterbox: the largest rectangle of the frame's aspect that fits, centred.
  const double scale = std::min(static_cast<double>(windowWidth) / width_, static_cast<double>(windowHeight) / height_);
  // A 640x480 frame in a 1600x960 window: the scale is min(2.5, 2) = 2, so the picture is 1280x960
  // at x = 160, y = 0.
  const int w = static_cast<int>(width_ * scale), h = static_cast<int>(height_ * scale);
  const int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor box would cut both the clear and the blit. It stays disabled afterwards.
  glDisable(GL_SCISSOR_TEST);
  // Only bars need clearing; a frame that fills the window writes every pixel itself.
  if (w != windowWidth || h != windowHeight) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // At equal size nearest filtering copies pixels exactly; linear smooths the scaled ones.
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                    w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
  Bind();
}

}  // namespace gpu
