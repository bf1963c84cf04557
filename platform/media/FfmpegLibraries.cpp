/*
 * Loads FFmpeg's shared libraries at run time and defines each listed FFmpeg function as a
 * forwarder into them, so the rest of the program calls FFmpeg by its usual names. One macro list
 * yields the index enum, the name table and the forwarders, which keeps the three in step.
 * PreloadFfmpeg may start the load on another thread; LoadFfmpeg waits for it or does the work
 * itself, and must have returned true before a forwarder is called. The outcome is published
 * through one atomic pointer to the filled function table, which stays null when the load fails.
 */
#include "platform/media/FfmpegLibraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>

#include "platform/system/LoadedLibraries.h"

// Every FFmpeg function the program calls: result, name, parameters, arguments.
#define SKYVARRE_FFMPEG_FUNCTIONS(X)                                                                                 \
  X(int, av_channel_layout_compare, (const AVChannelLayout* a, const AVChannelLayout* b), (a, b))                    \
  X(int, av_channel_layout_copy, (AVChannelLayout * to, const AVChannelLayout* from), (to, from))                    \
  X(void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))                   \
  X(int, av_channel_layout_from_mask, (AVChannelLayout * layout, uint64_t mask), (layout, mask))                     \
  X(void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))                                            \
  X(int, av_find_best_stream,                                                                                        \
    (AVFormatContext * format, enum AVMediaType type, int wanted, int related, const AVCodec** decoder,              \
     int flags),                                                                                                     \
    (format, type, wanted, related, decoder, flags))                                                                 \
  X(AVFrame*, av_frame_alloc, (), ())                                                                                \
  X(void, av_frame_free, (AVFrame * *frame), (frame))                                                                \
  X(void, av_frame_move_ref, (AVFrame * to, AVFrame* from), (to, from))                                              \
  X(int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align))                                          \
  X(int, av_frame_make_writable, (AVFrame * frame), (frame))                                                         \
  X(void, av_frame_unref, (AVFrame * frame), (frame))                                                                \
  X(void, av_free, (void* pointer), (pointer))                                                                       \
  X(void, av_freep, (void* pointer), (pointer))                                                                      \
  X(int, av_get_bytes_per_sample, (enum AVSampleFormat format), (format))                                            \
  X(int, av_interleaved_write_frame, (AVFormatContext * format, AVPacket* packet), (format, packet))                 \
  X(void, av_log_set_level, (int level), (level))                                                                    \
  X(void*, av_malloc, (size_t size), (size))                                                                         \
  X(int, av_new_packet, (AVPacket * packet, int size), (packet, size))                                               \
  X(AVPacket*, av_packet_alloc, (), ())                                                                              \
  X(void, av_packet_free, (AVPacket * *packet), (packet))                                                            \
  X(void, av_packet_rescale_ts, (AVPacket * packet, AVRational from, AVRational to), (packet, from, to))             \
  X(void, av_packet_unref, (AVPacket * packet), (packet))                                                            \
  X(int, av_read_frame, (AVFormatContext * format, AVPacket* packet), (format, packet))                              \
  X(int64_t, av_rescale, (int64_t a, int64_t b, int64_t c), (a, b, c))                                               \
  X(int64_t, av_rescale_q, (int64_t a, AVRational from, AVRational to), (a, from, to))                               \
  X(int, av_sample_fmt_is_planar, (enum AVSampleFormat format), (format))                                            \
  X(int, av_seek_frame, (AVFormatContext * format, int stream, int64_t timestamp, int flags),                        \
    (format, stream, timestamp, flags))                                                                              \
  X(int, av_write_trailer, (AVFormatContext * format), (format))                                                     \
  X(AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))                                        \
  X(const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (id))                                                 \
  X(const AVCodec*, avcodec_find_encoder_by_name, (const char* name), (name))                                        \
  X(void, avcodec_flush_buffers, (AVCodecContext * codec), (codec))                                                  \
  X(void, avcodec_free_context, (AVCodecContext * *codec), (codec))                                                  \
  X(int, avcodec_open2, (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),                    \
    (context, codec, options))                                                                                       \
  X(int, avcodec_parameters_from_context, (AVCodecParameters * parameters, const AVCodecContext* codec),             \
    (parameters, codec))                                                                                             \
  X(int, avcodec_parameters_to_context, (AVCodecContext * codec, const AVCodecParameters* parameters),               \
    (codec, parameters))                                                                                             \
  X(int, avcodec_receive_frame, (AVCodecContext * codec, AVFrame* frame), (codec, frame))                            \
  X(int, avcodec_receive_packet, (AVCodecContext * codec, AVPacket* packet), (codec, packet))                        \
  X(int, avcodec_send_frame, (AVCodecContext * codec, const AVFrame* frame), (codec, frame))                         \
  X(int, avcodec_send_packet, (AVCodecContext * codec, const AVPacket* packet), (codec, packet))                     \
  X(AVFormatContext*, avformat_alloc_context, (), ())                                                                \
  X(int, avformat_alloc_output_context2,                                                                             \
    (AVFormatContext * *format, const AVOutputFormat* output, const char* name, const char* file),                   \
    (format, output, name, file))                                                                                    \
  X(void, avformat_close_input, (AVFormatContext * *format), (format))                                               \
  X(int, avformat_find_stream_info, (AVFormatContext * format, AVDictionary** options), (format, options))           \
  X(void, avformat_free_context, (AVFormatContext * format), (format))                                               \
  X(AVStream*, avformat_new_stream, (AVFormatContext * format, const AVCodec* codec), (format, codec))               \
  X(int, avformat_open_input,                                                                                        \
    (AVFormatContext * *format, const char* url, const AVInputFormat* input, AVDictionary** options),                \
    (format, url, input, options))                                                                                   \
  X(int, avformat_write_header, (AVFormatContext * format, AVDictionary** options), (format, options))               \
  X(AVIOContext*, avio_alloc_context,                                                                                \
    (unsigned char* buffer, int size, int writable, void* opaque, int (*read)(void*, uint8_t*, int),                 \
     int (*write)(void*, uint8_t*, int), int64_t (*seek)(void*, int64_t, int)),                                      \
    (buffer, size, writable, opaque, read, write, seek))                                                             \
  X(int, avio_close_dyn_buf, (AVIOContext * io, uint8_t** buffer), (io, buffer))                                     \
  X(void, avio_context_free, (AVIOContext * *io), (io))                                                              \
  X(void, avio_flush, (AVIOContext * io), (io))                                                                      \
  X(int, avio_open_dyn_buf, (AVIOContext * *io), (io))                                                               \
  X(int, swr_alloc_set_opts2,                                                                                        \
    (SwrContext * *resampler, AVChannelLayout* toLayout, enum AVSampleFormat toFormat, int toRate,                   \
     AVChannelLayout* fromLayout, enum AVSampleFormat fromFormat, int fromRate, int logOffset, void* log),           \
    (resampler, toLayout, toFormat, toRate, fromLayout, fromFormat, fromRate, logOffset, log))                       \
  X(void, swr_close, (SwrContext * resampler), (resampler))                                                          \
  X(int, swr_convert, (SwrContext * resampler, uint8_t** out, int outCount, const uint8_t** in, int inCount),        \
    (resampler, out, outCount, in, inCount))                                                                         \
  X(void, swr_free, (SwrContext * *resampler), (resampler))                                                          \
  X(int, swr_init, (SwrContext * resampler), (resampler))                                                            \
  X(void, sws_freeContext, (SwsContext * scaler), (scaler))                                                          \
  X(SwsContext*, sws_getCachedContext,                                                                               \
    (SwsContext * scaler, int fromWidth, int fromHeight, enum AVPixelFormat fromFormat, int toWidth,                 \
     int toHeight, enum AVPixelFormat toFormat, int flags, SwsFilter* fromFilter, SwsFilter* toFilter,               \
     const double* parameters),                                                                                      \
    (scaler, fromWidth, fromHeight, fromFormat, toWidth, toHeight, toFormat, flags, fromFilter, toFilter,            \
     parameters))                                                                                                    \
  X(SwsContext*, sws_getContext,                                                                                     \
    (int fromWidth, int fromHeight, enum AVPixelFormat fromFormat, int toWidth, int toHeight,                        \
     enum AVPixelFormat toFormat, int flags, SwsFilter* fromFilter, SwsFilter* toFilter,                             \
     const double* parameters),                                                                                      \
    (fromWidth, fromHeight, fromFormat, toWidth, toHeight, toFormat, flags, fromFilter, toFilter, parameters))       \
  X(int, sws_scale,                                                                                                  \
    (SwsContext * scaler, const uint8_t* const from[], const int fromStride[], int top, int rows,                    \
     uint8_t* const to[], const int toStride[]),                                                                     \
    (scaler, from, fromStride, top, rows, to, toStride))

namespace platform {
namespace {

// Each entry becomes an enumerator with its own trailing comma, such as k_av_free, so the list
// needs no separators.
#define SKYVARRE_FFMPEG_INDEX(result, name, parameters, arguments) k_##name,
// kFunctionCount follows the last entry and so equals the number of functions. It sizes both the
// name table and the pointer table.
enum FunctionIndex { SKYVARRE_FFMPEG_FUNCTIONS(SKYVARRE_FFMPEG_INDEX) kFunctionCount };
#undef SKYVARRE_FFMPEG_INDEX

#define SKYVARRE_FFMPEG_NAME(result, name, parameters, arguments) #name,
// Expanded from the same list in the same order as the enum, so kFunctionNames[k_av_free] is
// "av_free". Bind and Bound both rely on this match.
constexpr std::array<const char*, kFunctionCount> kFunctionNames = {SKYVARRE_FFMPEG_FUNCTIONS(SKYVARRE_FFMPEG_NAME)};
#undef SKYVARRE_FFMPEG_NAME

// The major version comes from the headers the program is compiled with, because structure layouts
// may change between majors and the program reads FFmpeg's structures directly. With a major of
// 58, "avutil" would give "libavutil.so.58".
#define SKYVARRE_SONAME(library, major) "lib" library ".so." AV_STRINGIFY(major)
// Each library after those it needs.
constexpr std::array<const char*, 5> kLibraries = {
    SKYVARRE_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), SKYVARRE_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
    SKYVARRE_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR), SKYVARRE_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    SKYVARRE_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)};
#undef SKYVARRE_SONAME

using Functions = std::array<void*, kFunctionCount>;

// The libraries stay loaded until the process ends. They bring in about a hundred more (every
// codec's, the network's), each bound whole at load: the pages the dynamic linker read for that
// leave the process again, and what the music and videos run comes back as they need it.
bool Bind(const LoadedLibraries& before, Functions& functions, std::string& failure) {
  std::array<void*, kLibraries.size()> handles{};
  for (std::size_t i = 0; i < kLibraries.size(); ++i) {
    // RTLD_NOW resolves the functions a library needs at once, so a broken installation fails here
    // rather than in the middle of playback. RTLD_LOCAL keeps the library's names out of the
    // global scope; the program reaches them only through these handles.
    handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) {
      // The text is copied into failure before anything else runs, since a later call of the dl
      // functions may overwrite it. dlerror may also return null, and then the library's name has
      // to do.
      const char* why = dlerror();
      failure = why ? why : kLibraries[i];
      // Libraries opened earlier in the loop remain loaded after a failure, so their pages are
      // given back on this path as well.
      before.ReleaseReadOnlyPagesOfNew();
      return false;
    }
  }
  before.ReleaseReadOnlyPagesOfNew();
  // The list doesn't say which library holds a function, so the handles are tried in turn.
  // sws_scale, for one, is not found through avutil or swresample and is then found through
  // swscale.
  for (std::size_t f = 0; f < kFunctionCount; ++f) {
    for (void* handle : handles) {
      if ((functions[f] = dlsym(handle, kFunctionNames[f]))) break;
    }
    // A single missing function fails the whole load. That is why a published table has no null
    // entry and Bound need not test the pointer it takes out.
    if (!functions[f]) {
      failure = std::string(kFunctionNames[f]) + " is missing";
      return false;
    }
  }
  return true;
}

// The state of the one load in the process. The lock guards finished and pending, which together
// keep a second load from starting. The table and before are written by Load without the lock, and
// other threads may read them only after seeing bound set; nothing writes them after that.
struct Loader {
  std::mutex lock;
  // Set after a failed load too, so a failure is remembered and later calls don't try the
  // libraries again.
  bool finished = false;
  // Lives inside the static Loader, so the address stored in bound stays valid while the program
  // runs.
  Functions functions{};
  std::optional<LoadedLibraries> before;  // the libraries there were before FFmpeg's
  // Null until every function is resolved. Readers test it without the lock: the release store in
  // Load, paired with their acquire loads, makes the filled table visible to them.
  std::atomic<const Functions*> bound{nullptr};
  // A background load's result, until it is taken; last, so that at exit a load still running
  // ends before the rest goes.
  std::future<bool> pending;

  // Must not take the lock. It runs either under the lock LoadFfmpeg already holds, or on the
  // background thread while LoadFfmpeg may be holding the lock and waiting for it; locking here
  // would deadlock in both cases.
  bool Load() {
    std::string failure;
    // Has to come before Bind opens the first library, or FFmpeg's own libraries would count as
    // having been there before.
    before.emplace();
    if (!Bind(*before, functions, failure)) {
      std::fprintf(stderr, "FFmpeg's libraries cannot be loaded (%s): music and videos stay silent and blank\n",
                   failure.c_str());
      return false;
    }
    // Publishing comes before the log call below, because av_log_set_level is itself one of the
    // forwarders and would abort while bound is null.
    bound.store(&functions, std::memory_order_release);
    av_log_set_level(AV_LOG_QUIET);
    return true;
  }
};

// A local static is constructed on the first call, and the language makes that safe when several
// threads arrive together.
Loader& TheLoader() {
  static Loader loader;
  return loader;
}

}  // namespace

// Returns whether FFmpeg can be called, blocking until that is known. Once the load has succeeded,
// the first test answers without the lock; after a failure each call takes the lock, finds
// finished set and returns false.
bool LoadFfmpeg() {
  Loader& loader = TheLoader();
  if (loader.bound.load(std::memory_order_acquire)) return true;
  std::lock_guard<std::mutex> hold(loader.lock);
  if (!loader.finished) {
    // A valid future means PreloadFfmpeg started a load. get() waits for it and leaves the future
    // invalid, so finished must be set afterwards to keep a later preload from starting another.
    if (loader.pending.valid()) {
      (void)loader.pending.get();
    } else {
      (void)loader.Load();
    }
    loader.finished = true;
  }
  // Read from bound rather than from either result above, so one test covers a load done here, in
  // the background or by an earlier call.
  return loader.bound.load(std::memory_order_acquire) != nullptr;
}

void ReleaseFfmpegPages() {
  const Loader& loader = TheLoader();
  // Load fills before ahead of storing bound, so a non-null bound also means the optional holds a
  // value. With no load finished, or a failed one, this does nothing.
  if (loader.bound.load(std::memory_order_acquire)) loader.before->ReleaseReadOnlyPagesOfNew();
}

// Starts the load and returns without its result, which LoadFfmpeg collects. If another thread is
// inside LoadFfmpeg doing the load, this waits for the lock and then finds the work finished.
void PreloadFfmpeg() {
  Loader& loader = TheLoader();
  std::lock_guard<std::mutex> hold(loader.lock);
  // Starting a second load would rewrite a table that may be in use, and assigning over a future
  // from std::async blocks until its task ends.
  if (loader.finished || loader.pending.valid()) return;
  // The async policy is named because the default one may put the work off until get(), which
  // would gain nothing. The future must be kept: dropping it here would wait for the load on the
  // spot.
  loader.pending = std::async(std::launch::async, [&loader] { return loader.Load(); });
}

namespace {
// Aborts rather than returning an error, since the forwarders' results range from int to pointers
// to nothing at all and share no failure value.
[[noreturn]] void Unbound(const char* name) {
  std::fprintf(stderr, "%s called before FFmpeg's libraries were loaded\n", name);
  std::abort();
}

// Function is the exact pointer type taken from FFmpeg's declaration, so the cast gives the
// untyped address from dlsym its signature back. For k_av_malloc that is a function taking size_t
// and returning void*.
template <class Function>
Function Bound(FunctionIndex index) {
  const Functions* functions = TheLoader().bound.load(std::memory_order_acquire);
  if (!functions) Unbound(kFunctionNames[index]);
  return reinterpret_cast<Function>((*functions)[index]);
}
}  // namespace

}  // namespace platform

// The program's calls of FFmpeg land here and go on to the loaded libraries.
#define SKYVARRE_FFMPEG_FORWARD(result, name, parameters, arguments)                        \
  extern "C" __attribute__((visibility("hidden"))) result name parameters {                 \
    return platform::Bound<decltype(&::name)>(platform::k_##name) arguments;                 \
  }
// For av_malloc this defines a function that returns
// Bound<decltype(&::av_malloc)>(k_av_malloc)(size); entries with a void result use the same
// return, which C++ allows. Hidden visibility keeps these definitions out of the program's
// exported symbols, so the libraries' calls to one another don't land here. A signature in the
// list that conflicts with the included header fails to compile, and a newly used FFmpeg function
// needs an entry in the list.
SKYVARRE_FFMPEG_FUNCTIONS(SKYVARRE_FFMPEG_FORWARD)
