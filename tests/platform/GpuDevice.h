/*
 * Gives each test a new adapter, and a new device on its own 64 by 48 window. Tests draw through
 * device_ and then check single pixels with Pixel, which copies the whole frame into frame_ on
 * every call.
 */
#pragma once
// A device on a small hidden main window, for tests that draw and read the frame back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/Device.h"
#include "platform/system/Window.h"
#include "tests/support/TestWindow.h"

class GpuDeviceTest : public testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override {
    window_ = CreateTestWindow("GpuTest", kWidth, kHeight);
    ASSERT_NE(window_, nullptr);
    adapter_ = gpu::CreateDirect3D();
    parameters_.backBufferWidth = kWidth;
    parameters_.backBufferHeight = kHeight;
    parameters_.enableAutoDepthStencil = true;
    parameters_.autoDepthStencilFormat = gpu::Format::D16;
    parameters_.deviceWindow = window_;
    ASSERT_EQ(adapter_->CreateDevice(parameters_, &device_), S_OK);
  }

  void TearDown() override {
    // The device is released while the platform system it was created on is still open.
    device_.reset();
    platform::CloseSystem();
  }

  // Rows follow each other from the top, so (10, 20) is word 20 * 64 + 10 = 1290.
  std::uint32_t Pixel(int x, int y) {
    device_->ReadBackBuffer(&frame_);
    return frame_[static_cast<std::size_t>(y) * kWidth + x];
  }

  HWND window_ = nullptr;
  std::unique_ptr<gpu::Direct3D> adapter_;
  gpu::PresentParameters parameters_;
  std::unique_ptr<gpu::Device> device_;
  std::vector<std::uint32_t> frame_;
};
