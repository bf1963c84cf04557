// The libraries that come into the process after a point let their read-only pages go and still
// run, their relocated data intact; the libraries loaded before keep their pages.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/system/LoadedLibraries.h"
#include "tests/support/ResidentPages.h"

namespace {

const char kMarker[] = "a constant of the test itself, loaded before";

TEST(LoadedLibraries, TheNewOnesLetTheirReadOnlyPagesGoAndStillRun) {
  const volatile char first = kMarker[0];
  (void)first;
  const platform::LoadedLibraries before;
  // Kept loaded to the end, as the game keeps its libraries.
  void* handle = dlopen(SKYVARRE_READ_ONLY_PAGES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  const auto answer = reinterpret_cast<int (*)()>(dlsym(handle, "ReadOnlyPagesAnswer"));
  const auto name = reinterpret_cast<const char* (*)(int)>(dlsym(handle, "ReadOnlyPagesName"));
  ASSERT_NE(answer, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(answer(), 42);
  const void* code = reinterpret_cast<const void*>(answer);
  ASSERT_TRUE(PageResident(code));
  before.ReleaseReadOnlyPagesOfNew();
  EXPECT_FALSE(PageResident(code));
  EXPECT_TRUE(PageResident(kMarker));
  EXPECT_EQ(answer(), 42);
  // The table of names is relocated at load.
  EXPECT_STREQ(name(1), "second");
}

}  // namespace
