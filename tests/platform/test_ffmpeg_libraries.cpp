// FFmpeg's libraries are not part of the process until media needs them, and a system without
// them still plays the game, silent, after saying why.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

extern "C" {
#include <libavformat/version.h>
#include <libavutil/version.h>
}

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/media/FfmpegLibraries.h"
#include "platform/media/MusicDecoder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ResidentPages.h"
#include "tools/harness/GameFolder.h"

namespace fs = std::filesystem;

namespace {

const char* const kFormatLibrary = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);

bool InProcess(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(FfmpegLibraries, AreLoadedByTheFirstUseNotAtStart) {
  EXPECT_FALSE(InProcess(kFormatLibrary));
  platform::MusicDecoder decoder;
  EXPECT_EQ(decoder.OpenBytes({'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'}), VFW_E_CANNOT_RENDER);
  EXPECT_TRUE(InProcess(kFormatLibrary));
  EXPECT_TRUE(platform::LoadFfmpeg());
}

TEST(FfmpegLibraries, APreloadIsWhatTheFirstUseWaitsFor) {
  platform::PreloadFfmpeg();
  platform::PreloadFfmpeg();
  EXPECT_TRUE(platform::LoadFfmpeg());
  EXPECT_TRUE(InProcess(kFormatLibrary));
}

// Loading them, and opening a track (which probes every format FFmpeg knows), touches much of
// their code once: those pages leave the process again, and the track still plays.
TEST(FfmpegLibraries, OpeningATrackLeavesTheCodeItProbedOutOfTheProcess) {
  fs::path track;
  for (const auto& entry : fs::directory_iterator(fs::path(SKYVARRE_GAME_DATA_DIR) / "Data" / "Music")) {
    if (entry.path().extension() == ".mp3") track = entry.path();
  }
  ASSERT_FALSE(track.empty());
  platform::MusicDecoder decoder;
  ASSERT_EQ(decoder.Open(track.string()), S_OK);
  void* format = dlopen(kFormatLibrary, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(format, nullptr);
  EXPECT_FALSE(PageResident(dlsym(format, "avformat_open_input")));
  dlclose(format);
  std::int16_t samples[2 * 1024] = {};
  EXPECT_EQ(decoder.Read(samples, 1024), 1024);
}

TEST(FfmpegLibraries, WithoutThemTheGameSaysSoAndPlaysALevelSilently) {
  harness::GameFolder game(SKYVARRE_GAME_DATA_DIR);
  // A library that cannot be loaded stands in front of the system's.
  const fs::path libraries = game.Path() / "libraries";
  fs::create_directories(libraries);
  WriteFileBytes((libraries / ("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR))).string(), {'n', 'o'});
  const fs::path log = game.Path() / "log.txt";
  const fs::path report = game.Path() / "report.json";
  const std::string command = "LD_LIBRARY_PATH='" + libraries.string() + "' '" SKYVARRE_TOOLS_DIR "/autoplay' " +
                              "--start-level 1 --frames 20 --report '" + report.string() + "' '" +
                              game.Path().string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = ReadFileText(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("FFmpeg's libraries cannot be loaded"), std::string::npos) << output;
  const std::string frames = ReadFileText(report);
  EXPECT_NE(frames.find("\"frame\":19,\"level\":1"), std::string::npos) << frames;
  EXPECT_NE(frames.find("\"playing\":false"), std::string::npos) << frames;
  EXPECT_EQ(frames.find("\"playing\":true"), std::string::npos) << frames;
}

}  // namespace
