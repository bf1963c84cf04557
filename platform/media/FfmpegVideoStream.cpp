#include "platform/media/FfmpegVideoStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>

#include "platform/media/FfmpegDemuxer.h"
#include "platform/media/FfmpegLibraries.h"
#include "platform/media/MusicGraph.h"
#include "platform/system/Clock.h"

namespace platform {
namespace {
constexpr double kDefaultFrameSeconds = 1.0 / 25;
// In a stream that states no length, a gap between two frames' times beyond this is taken as a
// broken timestamp, so a frame claimed hours later never keeps the video from ending.
constexpr double kMaxFrameGapSeconds = 1.0;
// A video is read as it plays, never into memory: no file size is too large for it.
constexpr std::uint64_t kAnyFileSize = std::numeric_limits<std::uint64_t>::max();
// A frame is due this much before its time, so a clock stepped in whole frame periods meets it.
constexpr double kDueToleranceSeconds = 0.0005;
// The converter writes whole vectors: rows start aligned and the buffer ends with room to spare.
constexpr int kRowAlignment = 32;
constexpr std::size_t kBufferPadding = 64;

AVPixelFormat ToFfmpeg(VideoPixelFormat format) {
  return format == VideoPixelFormat::R5G6B5 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_BGRA;
}
}  // namespace

int BytesPerVideoPixel(VideoPixelFormat format) { return format == VideoPixelFormat::R5G6B5 ? 2 : 4; }

namespace {
int PitchOf(int width, VideoPixelFormat format) {
  return (width * BytesPerVideoPixel(format) + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

// Any stream of the file that says it is audio, however broken its parameters.
bool HoldsAudio(const AVFormatContext* format) {
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) return true;
  }
  return false;
}
}  // namespace

std::unique_ptr<VideoStream> CreateVideoStream() { return std::make_unique<FfmpegVideoStream>(); }

// One pass through the file: demuxer, decoder and converter.
struct FfmpegVideoStream::Decoder {
  FfmpegDemuxer demuxer;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* converter = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* next = nullptr;  // decoded ahead of `frame`: tells whether `frame` is still worth showing
  bool hasNext = false;
  double nextSeconds = 0;
  int stream = -1;
  double frameSeconds = kDefaultFrameSeconds;
  bool originKnown = false;
  double originSeconds = 0;  // the first frame's stated time: the video starts there at once
  double endSeconds = -1;    // the stream's stated end from its first frame; below 0 when unstated
  // Negative until the first frame has been timed.
  double lastSeconds = -1;
  bool inputEnded = false;
  bool ended = false;

  ~Decoder() {
    av_frame_free(&next);
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(converter);
    avcodec_free_context(&codec);
  }

  // The video stream of the file, with its size checked; false for anything this layer cannot play.
  bool Open(std::shared_ptr<const MediaBytes> bytes, int* width, int* height) {
    if (!demuxer.Open(std::move(bytes))) return false;
    format = demuxer.Format();
    const AVCodec* decoderCodec = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoderCodec, 0);
    if (stream < 0 || !decoderCodec) return false;
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    if (parameters->width < 1 || parameters->height < 1 || parameters->width > kMaxVideoSide ||
        parameters->height > kMaxVideoSide) {
      return false;
    }
    codec = avcodec_alloc_context3(decoderCodec);
    if (!codec || avcodec_parameters_to_context(codec, parameters) < 0) return false;
    codec->thread_count = 1;
    if (avcodec_open2(codec, decoderCodec, nullptr) < 0) return false;
    const double rate = av_q2d(format->streams[stream]->avg_frame_rate);
    if (rate >= 1 && rate <= 240) frameSeconds = 1.0 / rate;
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    next = av_frame_alloc();
    if (!packet || !frame || !next) return false;
    *width = parameters->width;
    *height = parameters->height;
    return true;
  }

  // The next frame converted into `pixels` (width x height of `pixelFormat`), skipping every frame
  // whose successor is due by `now` already; false at the end.
  bool Next(int width, int height, VideoPixelFormat pixelFormat, const std::atomic<double>& now, Slot* slot) {
    if (!hasNext) {
      hasNext = Receive(next);
      if (hasNext) nextSeconds = FrameSeconds(next);
    }
    while (hasNext) {
      av_frame_move_ref(frame, next);
      const double seconds = nextSeconds;
      hasNext = Receive(next);
      if (hasNext) nextSeconds = FrameSeconds(next);
      const bool late = hasNext && nextSeconds <= now.load();
      const bool converted = !late && Convert(width, height, pixelFormat, slot);
      av_frame_unref(frame);
      if (converted) {
        slot->seconds = seconds;
        return true;
      }
    }
    return false;
  }

  // The next decoded frame into `into`; false at the end of the stream or of what it holds.
  bool Receive(AVFrame* into) {
    while (!ended) {
      const int got = avcodec_receive_frame(codec, into);
      if (got == 0) return true;
      if (got != AVERROR(EAGAIN)) {  // the end, or a broken stream
        ended = true;
        break;
      }
      if (inputEnded) {
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (av_read_frame(format, packet) < 0) {
        inputEnded = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
    return false;
  }

  bool Convert(int width, int height, VideoPixelFormat pixelFormat, Slot* slot) {
    if (frame->width < 1 || frame->height < 1 || frame->width > kMaxVideoSide || frame->height > kMaxVideoSide) {
      return false;
    }
    // A frame of another size than the stream's is scaled to it, so the buffers always fit.
    converter = sws_getCachedContext(converter, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                     width, height, ToFfmpeg(pixelFormat), SWS_POINT, nullptr, nullptr, nullptr);
    if (!converter) return false;
    std::uint8_t* planes[4] = {slot->pixels.data(), nullptr, nullptr, nullptr};
    const int pitches[4] = {PitchOf(width, pixelFormat), 0, 0, 0};
    // sws_scale returns the rows it wrote, so a partly converted frame counts as failed.
    return sws_scale(converter, frame->data, frame->linesize, 0, frame->height, planes, pitches) == height;
  }

  // Seconds from the first frame as the stream states them: a frame held for long stays as long.
  // Only a time before the previous frame's or past the stream's stated end is taken as broken.
  double FrameSeconds(const AVFrame* decoded) {
    const AVStream* video = format->streams[stream];
    const std::int64_t pts = decoded->best_effort_timestamp;
    double seconds = lastSeconds < 0 ? 0 : lastSeconds + frameSeconds;
    if (pts != AV_NOPTS_VALUE) {
      const double stated = static_cast<double>(pts) * av_q2d(video->time_base);
      if (!originKnown) TakeOrigin(video, stated);
      seconds = stated - originSeconds;
    }
    if (lastSeconds >= 0) {
      // Without a stated end, a leap beyond kMaxFrameGapSeconds is what bounds a broken timestamp.
      const double latest = endSeconds >= 0 ? endSeconds : lastSeconds + kMaxFrameGapSeconds;
      seconds = std::min(seconds, std::max(latest, lastSeconds));
      seconds = std::max(seconds, lastSeconds);
    }
    if (!(seconds >= 0)) seconds = 0;
    lastSeconds = seconds;
    return seconds;
  }

  // The stream's stated length (else the file's) counts from its first frame, wherever the
  // timestamps begin: containers disagree on what a start offset is.
  void TakeOrigin(const AVStream* video, double firstStated) {
    originKnown = true;
    originSeconds = firstStated;
    if (video->duration != AV_NOPTS_VALUE && video->duration > 0) {
      endSeconds = static_cast<double>(video->duration) * av_q2d(video->time_base);
    } else if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
      endSeconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
  }
};

FfmpegVideoStream::FfmpegVideoStream() = default;

// The thread must be joined before the members it uses are destroyed; destroying a joinable
// std::thread would also end the program.
FfmpegVideoStream::~FfmpegVideoStream() { Close(); }

HRESULT FfmpegVideoStream::Open(const std::string& path, VideoPixelFormat format, bool withSound) {
  Close();
  auto bytes = std::make_shared<MediaBytes>();
  if (const HRESULT hr = bytes->Open(path, kAnyFileSize); FAILED(hr)) return hr;
  return OpenInput(std::move(bytes), format, withSound);
}

HRESULT FfmpegVideoStream::OpenBytes(std::vector<std::uint8_t> bytes, VideoPixelFormat format, bool withSound) {
  Close();
  auto held = std::make_shared<MediaBytes>();
  held->Hold(std::move(bytes));
  return OpenInput(std::move(held), format, withSound);
}

HRESULT FfmpegVideoStream::OpenInput(std::shared_ptr<const MediaBytes> bytes, VideoPixelFormat format,
                                     bool withSound) {
  if (!LoadFfmpeg()) return VFW_E_CANNOT_RENDER;
  auto decoder = std::make_unique<Decoder>();
  int width = 0;
  int height = 0;
  if (!decoder->Open(bytes, &width, &height)) return VFW_E_INVALID_FILE_FORMAT;
  ReleaseFfmpegPages();
  bytes_ = std::move(bytes);
  decoder_ = std::move(decoder);
  decoderFresh_ = true;
  format_ = format;
  width_ = width;
  height_ = height;
  const std::size_t slotBytes = static_cast<std::size_t>(PitchOf(width, format)) * height + kBufferPadding;
  for (Slot& slot : slots_) slot.pixels.assign(slotBytes, 0);
  if (!withSound || !HoldsAudio(decoder_->format)) return S_OK;
  sound_ = MakeSound();
  soundFresh_ = withSound_ = sound_ != nullptr;
  return withSound_ ? S_OK : VFW_S_AUDIO_NOT_RENDERED;
}

std::unique_ptr<MusicGraph> FfmpegVideoStream::MakeSound() const {
  std::unique_ptr<MusicGraph> graph;
  if (FAILED(MusicGraph::Create(&graph)) || FAILED(graph->RenderShared(bytes_))) return nullptr;
  (void)graph->SetVolume(volume_);  // in range: SetVolume keeps it so
  return graph;
}

void FfmpegVideoStream::SetVolume(long volume) {
  volume_ = std::clamp<long>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  if (sound_) (void)sound_->SetVolume(volume_);
}

void FfmpegVideoStream::Close() {
  Stop();
  sound_.reset();
  soundFresh_ = withSound_ = false;
  decoder_.reset();
  bytes_.reset();
  width_ = height_ = 0;
}

void FfmpegVideoStream::Start() {
  Stop();
  if (!bytes_) return;
  if (!decoderFresh_) {
    auto decoder = std::make_unique<Decoder>();
    int width = 0;
    int height = 0;
    // A file that changed since it was opened plays no longer than it still can.
    if (!decoder->Open(bytes_, &width, &height) || width != width_ || height != height_) decoder.reset();
    decoder_ = std::move(decoder);
  }
  decoderFresh_ = false;
  if (withSound_ && !soundFresh_) sound_ = MakeSound();
  soundFresh_ = false;
  {
    std::lock_guard guard(lock_);
    for (int i = 0; i < kSlots; ++i) free_[static_cast<std::size_t>(i)] = i;
    freeCount_ = kSlots;
    readyCount_ = 0;
    decoding_ = false;
    decoderEnded_ = !decoder_;
  }
  shown_ = -1;
  endReported_ = false;
  started_ = true;
  startSeconds_ = Now();
  polledSeconds_ = 0;
  stopRequested_ = false;
  if (decoder_) {
    decoder_->demuxer.SetStop(&stopRequested_);
    thread_ = std::thread([this] { DecodeLoop(); });
  }
  if (sound_) (void)sound_->Run();
}

void FfmpegVideoStream::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard guard(lock_);
      stopRequested_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  if (sound_) (void)sound_->Stop();
  started_ = false;
}

void FfmpegVideoStream::DecodeLoop() {
  for (;;) {
    int slot = -1;
    {
      std::unique_lock guard(lock_);
      changed_.wait(guard, [this] { return stopRequested_ || freeCount_ > 0; });
      if (stopRequested_) return;
      // From here the slot is in neither list, so its pixels can be written without holding the
      // lock.
      slot = free_[static_cast<std::size_t>(--freeCount_)];
      decoding_ = true;
    }
    // Next loads the polled time anew for each frame, so skipping keeps up with polls made during
    // the call.
    const bool decoded = decoder_->Next(width_, height_, format_, polledSeconds_, &slots_[static_cast<std::size_t>(slot)]);
    {
      std::lock_guard guard(lock_);
      decoding_ = false;
      if (decoded) {
        ready_[static_cast<std::size_t>(readyCount_++)] = slot;
      } else {
        free_[static_cast<std::size_t>(freeCount_++)] = slot;
        decoderEnded_ = true;
      }
    }
    // Wakes WaitForDecoder, which waits on the same condition variable.
    changed_.notify_all();
    if (!decoded) return;
  }
}

VideoPoll FfmpegVideoStream::Poll(VideoFrame* frame) {
  if (!started_) return VideoPoll::NoNewFrame;
  const double now = StreamSeconds() + kDueToleranceSeconds;
  polledSeconds_ = now;
  int latest = -1;
  bool drained = false;
  {
    std::lock_guard guard(lock_);
    int taken = 0;
    while (taken < readyCount_ && slots_[static_cast<std::size_t>(ready_[static_cast<std::size_t>(taken)])].seconds <= now) {
      if (latest >= 0) free_[static_cast<std::size_t>(freeCount_++)] = latest;
      latest = ready_[static_cast<std::size_t>(taken++)];
    }
    std::copy(ready_.begin() + taken, ready_.begin() + readyCount_, ready_.begin());
    readyCount_ -= taken;
    if (latest >= 0) {
      if (shown_ >= 0) free_[static_cast<std::size_t>(freeCount_++)] = shown_;
      shown_ = latest;
    }
    drained = decoderEnded_ && readyCount_ == 0;
  }
  if (latest >= 0) {
    changed_.notify_all();
    const Slot& slot = slots_[static_cast<std::size_t>(shown_)];
    *frame = VideoFrame{slot.pixels.data(), PitchOf(width_, format_), width_, height_};
    return VideoPoll::NewFrame;
  }
  if (drained && !endReported_) {
    endReported_ = true;
    return VideoPoll::Ended;
  }
  return VideoPoll::NoNewFrame;
}

// True once the decoder can do no more without a Poll: it has ended, or every slot is taken and
// none is still being filled. False when the time runs out first.
bool FfmpegVideoStream::WaitForDecoder(int milliseconds) {
  std::unique_lock guard(lock_);
  return changed_.wait_for(guard, std::chrono::milliseconds(milliseconds),
                           [this] { return decoderEnded_ || (freeCount_ == 0 && !decoding_); });
}

double FfmpegVideoStream::StreamSeconds() {
  const double now = Now();
  double heard = 0;
  if (sound_ && sound_->AudiblePosition(&heard)) startSeconds_ = now - heard;  // the sound's clock leads
  return now - startSeconds_;
}

double FfmpegVideoStream::Now() const {
  std::int64_t frequency = 0;
  // Falls back to the millisecond timer when there is no usable counter. The starting point is
  // arbitrary, so only differences between two calls have meaning.
  if (!QueryPerformanceFrequency(frequency) || frequency <= 0) return timeGetTime() / 1000.0;
  std::int64_t counter = 0;
  QueryPerformanceCounter(counter);
  return static_cast<double>(counter) / static_cast<double>(frequency);
}

}  // namespace platform
