#pragma once
// The real renderer on a small hidden main window, in a temporary game folder holding the test
// effects and textures; windows are made as the layouts make them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "platform/system/Window.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindow.h"
#include "tools/testdata/RendererData.h"

class RendererTest : public testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override {
    testdata::WriteRendererData(folder_.Path());
    gpu::KeepPresentedFrames(true);
    Config = ConfigRecord{};
    Config.ScreenWidth = width_;
    Config.ScreenHeight = height_;
    window_ = CreateTestWindow("RendererTest", width_, height_);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(Graphics.Init(window_), S_OK);
  }

  void TearDown() override {
    windows_.clear();
    Graphics.Release();
    platform::CloseSystem();
    gpu::KeepPresentedFrames(false);
  }

  // A positioned window of w x h texels of a texture tw x th, drawn with the effect.
  CNWindow* Window(const char* effect, const char* texture, int x, int y, int w, int h, std::uint32_t colour = 0xFFFFFFFFu,
                   int tw = 4, int th = 4) {
    auto window = std::make_unique<CNWindow>("w" + std::to_string(windows_.size()), w, h, 0, 0, tw, th);
    window->SetEffect(effect);
    if (texture) window->SetTexture(texture, 0);
    window->colour = colour;
    window->SetPosition(x, y);
    windows_.push_back(std::move(window));
    return windows_.back().get();
  }

  void Submit() {
    for (auto& w : windows_) Graphics.AddWindow(w.get());
  }

  std::vector<std::uint32_t> Frame() {
    std::vector<std::uint32_t> pixels;
    Graphics.GetDevice()->ReadBackBuffer(&pixels);
    return pixels;
  }
  std::uint32_t Rgb(int x, int y) { return Frame()[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu; }

  // The frame's size; a test of a larger frame sets it in its constructor.
  int width_ = kWidth;
  int height_ = kHeight;
  TempFolder folder_;
  HWND window_ = nullptr;
  std::vector<std::unique_ptr<CNWindow>> windows_;
};
