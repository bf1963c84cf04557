// The libraries that come into the process after a point let their read-only pages go and still
// run, their relocated data intact; the libraries loaded before keep their pages.
#include <dlfcn.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/samplefmt.h>
#include <libswresample/version.h>
}

#include <cstring>

#include "platform/system/LoadedLibraries.h"
#include "tests/support/ResidentPages.h"

namespace {

const char kMarker[] = "a constant of the test itself, loaded before";

TEST(LoadedLibraries, TheNewOnesLetTheirReadOnlyPagesGoAndStillRun) {
  const char* const library = "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR);
  ASSERT_EQ(dlopen(library, RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before the test";
  const volatile char first = kMarker[0];
  (void)first;
  const platform::LoadedLibraries before;
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  const auto version = reinterpret_cast<unsigned (*)()>(dlsym(handle, "swresample_version"));
  const auto sampleName = reinterpret_cast<const char* (*)(AVSampleFormat)>(dlsym(handle, "av_get_sample_fmt_name"));
  ASSERT_NE(version, nullptr);
  ASSERT_NE(sampleName, nullptr);
  EXPECT_EQ(version(), unsigned{LIBSWRESAMPLE_VERSION_INT});
  const void* code = reinterpret_cast<const void*>(version);
  ASSERT_TRUE(PageResident(code));
  before.ReleaseReadOnlyPagesOfNew();
  EXPECT_FALSE(PageResident(code));
  EXPECT_TRUE(PageResident(kMarker));
  EXPECT_EQ(version(), unsigned{LIBSWRESAMPLE_VERSION_INT});
  // Its table of names is relocated at load.
  EXPECT_STREQ(sampleName(AV_SAMPLE_FMT_S16), "s16");
  // Kept loaded, as the game keeps it: what it allocated for itself stays attributed to it.
}

}  // namespace
