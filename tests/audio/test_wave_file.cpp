/*
 * Checks the reading and writing of RIFF wave files. The cases are built as bytes from chunks,
 * written to a temporary folder and opened with WaveFile, which must be open before Read gives
 * data. The sizes it reports have to follow what the file holds, whatever the headers claim. In
 * the other direction, encoded bytes are compared with a layout built by hand, and a file written
 * through WaveFile is inspected at its offsets and then opened again.
 */
#include <gtest/gtest.h>

#include "engine/audio/WaveFile.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace wavtest;

namespace {

struct ReadCase {
  const char* name;
  Bytes file;
  bool opens;
  std::uint32_t dataSize;
  // Counts the 16 common bytes, a two-byte extra size and the extra bytes: 18 for PCM, even though
  // its fmt chunk holds only 16, and 20 with two extra bytes.
  std::size_t formatRecord;  // 0: no format
  Bytes firstBytes;          // the data read from the start
};

Bytes Extra(std::initializer_list<std::uint8_t> extra) {
  Bytes f = Format(2, 1, 22050, 4);
  AppendU16(f, static_cast<std::uint16_t>(extra.size()));
  f.insert(f.end(), extra);
  return f;
}

// Some damage must be refused and some must be borne. Samples start at byte 44 of a plain PCM
// file, so a cut at 48 leaves 4 of 6 bytes and still opens, while a cut at 30 falls inside the fmt
// body, which spans bytes 20 to 35. The LIST chunk has 5 bytes, so the reader must also skip its
// pad byte to find the data.
std::vector<ReadCase> ReadCases() {
  const Bytes samples = {1, 2, 3, 4, 5, 6};
  const Bytes fmt8 = Chunk("fmt ", Format(1, 1, 11025, 8));
  return {
      {"pcm 8-bit mono", PcmWave(1, 11025, 8, samples), true, 6, 18, samples},
      {"pcm 16-bit stereo", PcmWave(2, 44100, 16, {0, 1, 2, 3, 4, 5, 6, 7}), true, 8, 18, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"RIFX form", Riff(Join({fmt8, Chunk("data", samples)}), "WAVE", "RIFX"), false, 0, 0, {}},
      {"not a WAVE form", Riff(Join({fmt8, Chunk("data", samples)}), "AVI "), false, 0, 0, {}},
      {"fmt of 14 bytes", Riff(Join({Chunk("fmt ", Bytes(14, 1)), Chunk("data", samples)})), false, 0, 0, {}},
      {"no data chunk", Riff(fmt8), false, 0, 0, {}},
      {"no fmt chunk", Riff(Chunk("data", samples)), false, 0, 0, {}},
      {"non-PCM with two extra bytes", Riff(Join({Chunk("fmt ", Extra({9, 8})), Chunk("data", samples)})), true, 6,
       20, samples},
      {"LIST chunk before data", Riff(Join({fmt8, Chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), Chunk("data", samples)})),
       true, 6, 18, samples},
      // The data size is what the file holds, not what a damaged header claims.
      {"data claims more than the file", Riff(Join({fmt8, Chunk("data", samples, 0x7FFFFFF0)})), true, 6, 18,
       samples},
      {"riff claims more than the file", Chunk("RIFF", Join({{'W', 'A', 'V', 'E'}, fmt8, Chunk("data", samples)}),
                                               0xFFFFFFF0),
       true, 6, 18, samples},
      {"empty file", {}, false, 0, 0, {}},
      {"data cut short", Truncated(PcmWave(1, 11025, 8, samples), 48), true, 4, 18, {1, 2, 3, 4}},
      {"header cut inside fmt", Truncated(PcmWave(1, 11025, 8, samples), 30), false, 0, 0, {}},
  };
}

TEST(WaveFile, ReadsHeaderAndDataOfEachFixture) {
  TempFolder folder;
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("case.wav", c.file);
    WaveFile wave;
    const HRESULT hr = wave.Open("case.wav", nullptr, WaveFile::kRead);
    EXPECT_EQ(SUCCEEDED(hr), c.opens);
    EXPECT_EQ(wave.GetSize(), c.dataSize);
    ASSERT_EQ(wave.Format() != nullptr, c.formatRecord != 0);
    if (!c.opens) continue;
    EXPECT_EQ(wave.Format()->RecordSize(), c.formatRecord);
    std::uint8_t buffer[64] = {};
    std::uint32_t read = 0;
    ASSERT_EQ(wave.Read(buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(Bytes(buffer, buffer + read), c.firstBytes);
  }
}

TEST(WaveFile, ReadsAreClampedToTheDataLeftAndResetRewinds) {
  TempFolder folder;
  WriteFileBytes("a.wav", PcmWave(1, 8000, 8, {10, 20, 30, 40, 50}));
  WaveFile wave;
  ASSERT_EQ(wave.Open("a.wav", nullptr, WaveFile::kRead), S_OK);
  std::uint8_t buffer[8] = {};
  std::uint32_t read = 99;
  EXPECT_EQ(wave.Read(buffer, 3, &read), S_OK);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(wave.Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(buffer[0], 40);
  // At the end of the data a read succeeds with a count of 0, so a caller has to look at the
  // count, not the result, to know it is done.
  EXPECT_EQ(wave.Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(wave.ResetFile(), S_OK);
  EXPECT_EQ(wave.Read(buffer, 1, &read), S_OK);
  EXPECT_EQ(buffer[0], 10);
}

TEST(WaveFile, ErrorCodes) {
  TempFolder folder;
  WaveFile wave;
  std::uint8_t buffer[4];
  std::uint32_t read = 7;
  EXPECT_EQ(wave.Open(nullptr, nullptr, WaveFile::kRead), E_INVALIDARG);
  EXPECT_EQ(wave.Read(buffer, 4, &read), CO_E_NOTINITIALIZED);
  // A missing sound is left to its caller; one that is there but cannot be read is named.
  testing::internal::CaptureStderr();
  EXPECT_EQ(wave.Open("missing.wav", nullptr, WaveFile::kRead), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::filesystem::create_directory("folder.wav");
  testing::internal::CaptureStderr();
  EXPECT_EQ(wave.Open("folder.wav", nullptr, WaveFile::kRead), E_FAIL);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // message begins with this text; whatever follows it is left open.
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("sound \"folder.wav\" is there but cannot be read", 0), 0u);
  WriteFileBytes("a.wav", PcmWave(1, 8000, 8, {1, 2}));
  ASSERT_EQ(wave.Open("a.wav", nullptr, WaveFile::kRead), S_OK);
  EXPECT_EQ(wave.Read(nullptr, 4, &read), E_INVALIDARG);
  EXPECT_EQ(wave.Read(buffer, 4, nullptr), E_INVALIDARG);
  EXPECT_EQ(wave.Close(), S_OK);
  EXPECT_EQ(wave.Read(buffer, 4, &read), CO_E_NOTINITIALIZED);
}

TEST(WaveFile, AMinuteOfCdStereoOpensAndALargerFileIsRefusedByName) {
  TempFolder folder;
  // 60 s of 44100 frames at 4 bytes (two channels of 16 bits) make 10584000 bytes, well under the
  // limit of 64 MiB, which is 67108864.
  const std::size_t minute = 60u * 44100u * 4u;
  // The data chunk claims what the file is then extended to hold (zeros).
  for (const char* name : {"minute.wav", "huge.wav"}) {
    const Bytes header = Riff(Join({Chunk("fmt ", Format(1, 2, 44100, 16)), Chunk("data", {}, minute)}));
    WriteFileBytes(name, header);
    // The huge file is exactly one byte over the limit; resizing spares the test from writing the
    // content itself.
    std::filesystem::resize_file(name, std::string(name) == "huge.wav" ? (64u << 20) + 1 : header.size() + minute);
  }
  WaveFile wave;
  EXPECT_EQ(wave.Open("minute.wav", nullptr, WaveFile::kRead), S_OK);
  EXPECT_EQ(wave.GetSize(), minute);
  testing::internal::CaptureStderr();
  EXPECT_EQ(wave.Open("huge.wav", nullptr, WaveFile::kRead), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "sound \"huge.wav\" is larger than 64 MiB\n");
  // The minute-long file was open on this object before, so its size must not survive the refused
  // open.
  EXPECT_EQ(wave.GetSize(), 0u);
}

TEST(WaveFile, AnExtensibleFormatIsPcmExactlyWhenItsSubFormatIsPcm) {
  const Bytes pcmGuid = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                         0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  Bytes floatGuid = pcmGuid;
  // The first bytes of the sub-format carry the format tag: 1 is PCM, 3 is floating point. The
  // rest is the same in both.
  floatGuid[0] = 0x03;
  struct Case {
    const char* what;
    Bytes guid;
    unsigned extraSize;
    std::uint16_t tag;
    std::size_t record;
  };
  // PCM is reported as a plain record of 18 bytes with its extra part dropped; the others keep
  // theirs, so 18 + 22 = 40 and 18 + 20 = 38.
  const Case cases[] = {{"PCM sub-format", pcmGuid, 22, WAVE_FORMAT_PCM, 18},
                        {"float sub-format", floatGuid, 22, WAVE_FORMAT_EXTENSIBLE, 40},
                        {"extra too short for a sub-format", pcmGuid, 20, WAVE_FORMAT_EXTENSIBLE, 38}};
  TempFolder folder;
  for (const Case& c : cases) {
    Bytes fmt = Format(WAVE_FORMAT_EXTENSIBLE, 2, 44100, 16);
    AppendU16(fmt, static_cast<std::uint16_t>(c.extraSize));
    AppendU16(fmt, 16);  // valid bits
    AppendU32(fmt, 3);   // front left and right
    // Two bytes of valid bits and four of channel mask come before the GUID, so 22 - 6 copies all
    // 16 bytes of it and 20 - 6 only 14. A cut GUID must not count as PCM although the bytes
    // present match.
    fmt.insert(fmt.end(), c.guid.begin(), c.guid.begin() + static_cast<std::ptrdiff_t>(c.extraSize - 6));
    WriteFileBytes("x.wav", Riff(Join({Chunk("fmt ", fmt), Chunk("data", {1, 2, 3, 4})})));
    WaveFile wave;
    ASSERT_EQ(wave.Open("x.wav", nullptr, WaveFile::kRead), S_OK) << c.what;
    EXPECT_EQ(wave.Format()->formatTag, c.tag) << c.what;
    EXPECT_EQ(wave.Format()->RecordSize(), c.record) << c.what;
    EXPECT_EQ(wave.Format()->bitsPerSample, 16) << c.what;
  }
}

// The writer's bytes against the same file built chunk by chunk.
TEST(EncodeWave, LaysOutFmtAnOptionalFactAndPaddedData) {
  platform::WaveFormat adpcm = PcmFormat(1, 22050, 4);
  adpcm.formatTag = 2;
  adpcm.extra = {9, 8, 7};
  Bytes adpcmFmt = Format(2, 1, 22050, 4);
  // Three extra bytes make the fmt body 16 + 2 + 3 = 21, an odd size, so this case needs padding
  // after fmt as well.
  AppendU16(adpcmFmt, 3);
  adpcmFmt.insert(adpcmFmt.end(), {9, 8, 7});
  struct Case {
    const char* name;
    Bytes encoded;
    Bytes expected;
  };
  const Case cases[] = {
      {"16-bit mono, as the data set's sounds", EncodeWave(PcmFormat(1, 22050, 16), Bytes{1, 0, 2, 0}),
       Riff(Join({Chunk("fmt ", Format(1, 1, 22050, 16)), Chunk("data", {1, 0, 2, 0})}))},
      {"odd data is padded", EncodeWave(PcmFormat(2, 8000, 8), Bytes{1, 2, 3}),
       Riff(Join({Chunk("fmt ", Format(1, 2, 8000, 8)), Chunk("data", {1, 2, 3})}))},
      {"no samples", EncodeWave(PcmFormat(1, 8000, 8), Bytes{}),
       Riff(Join({Chunk("fmt ", Format(1, 1, 8000, 8)), Chunk("data", {})}))},
      {"fact and extra format bytes", EncodeWave(adpcm, Bytes{5, 6}, 0x01020304u),
       Riff(Join({Chunk("fmt ", adpcmFmt), Chunk("fact", {4, 3, 2, 1}), Chunk("data", {5, 6})}))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.encoded, c.expected) << c.name;
  // The 44 bytes are 12 of RIFF header, 8 + 16 for fmt and 8 for the data chunk's header; no fact
  // chunk is written unless a value is passed for it.
  EXPECT_EQ(EncodeWave(PcmFormat(1, 22050, 16), Bytes(10, 0)).size(), 44u + 10u);
}

TEST(WaveFile, WritesRiffFmtFactAndDataThatReadBack) {
  TempFolder folder;
  struct WriteCase {
    const char* name;
    platform::WaveFormat format;
    std::size_t fmtSize;
  };
  platform::WaveFormat pcm;
  pcm.formatTag = 1;
  pcm.channels = 1;
  pcm.samplesPerSec = 8000;
  pcm.avgBytesPerSec = 16000;
  pcm.blockAlign = 2;
  pcm.bitsPerSample = 16;
  platform::WaveFormat other = pcm;
  other.formatTag = 0x55;
  other.extra = {1, 2, 3};
  for (const WriteCase& c : {WriteCase{"pcm", pcm, 16}, WriteCase{"with extra bytes", other, 21}}) {
    SCOPED_TRACE(c.name);
    const Bytes samples = {1, 2, 3, 4, 5, 6};
    {
      WaveFile out;
      ASSERT_EQ(out.Open("out.wav", &c.format, WaveFile::kWrite), S_OK);
      std::uint32_t written = 0;
      ASSERT_EQ(out.Write(samples.data(), 6, &written), S_OK);
      EXPECT_EQ(out.Close(), S_OK);
    }
    const Bytes file = ReadFileBytes("out.wav");
    const std::size_t fmtPadded = c.fmtSize + (c.fmtSize & 1);
    // RIFF header, fmt, a 12-byte fact and data come to 62 bytes for PCM and 68 with the extra
    // bytes, whose fmt of 21 is padded to 22.
    ASSERT_EQ(file.size(), 12 + 8 + fmtPadded + 12 + 8 + 6);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{'R', 'I', 'F', 'F'}));
    EXPECT_EQ(file[4] | file[5] << 8, static_cast<int>(file.size() - 8));
    // The chunk states its unpadded size, 21 and not 22; a reader has to add the pad byte itself.
    EXPECT_EQ(file[16], c.fmtSize);
    const std::size_t fact = 20 + fmtPadded;
    EXPECT_EQ(Bytes(file.begin() + fact, file.begin() + fact + 12),
              (Bytes{'f', 'a', 'c', 't', 4, 0, 0, 0, 0, 0, 0, 0}));
    WaveFile back;
    ASSERT_EQ(back.Open("out.wav", nullptr, WaveFile::kRead), S_OK);
    EXPECT_EQ(back.GetSize(), 6u);
    EXPECT_EQ(back.Format()->formatTag, c.format.formatTag);
    EXPECT_EQ(back.Format()->extra, c.format.extra);
    // Nothing under the temporary name may be left once the file is closed.
    EXPECT_FALSE(std::filesystem::exists(".out.wav.tmp"));
  }
}

}  // namespace
