#include "platform/media/MusicDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>

#include "platform/media/FfmpegDemuxer.h"
#include "platform/media/FfmpegLibraries.h"

namespace platform {
namespace {
// DirectSound's range of buffer rates; a track stating another is broken.
constexpr int kMinRate = 100;
constexpr int kMaxRate = 192000;
}  // namespace

struct MusicDecoder::State {
  FfmpegDemuxer demuxer;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  // What the resampler takes: frames of another layout, format or rate set it up anew.
  AVChannelLayout inputLayout{};
  int inputFormat = AV_SAMPLE_FMT_NONE;
  int inputRate = 0;
  // The planes of the frame being converted, past the samples it drops.
  std::vector<const std::uint8_t*> planes;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int rate = 0;
  bool inputEnded = false;   // no more packets
  bool decoderEnded = false; // the decoder gave its last frame
  std::int64_t seekTarget = -1;  // after a seek, the frame asked for, until the first frame arrives
  std::int64_t skipFrames = 0;   // frames still to drop before the asked time

  ~State() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    av_channel_layout_uninit(&inputLayout);
    avcodec_free_context(&codec);
  }

  // False for input that FFmpeg cannot turn into stereo at the track's rate (a layout of unknown
  // channels, a rate out of range); the resampler is then gone until input it can take arrives.
  bool TakeInput(const AVChannelLayout& layout, int sampleFormat, int sampleRate) {
    if (resampler && sampleFormat == inputFormat && sampleRate == inputRate &&
        av_channel_layout_compare(&layout, &inputLayout) == 0) {
      return true;
    }
    swr_free(&resampler);
    av_channel_layout_uninit(&inputLayout);
    if (sampleRate < kMinRate || sampleRate > kMaxRate || layout.nb_channels <= 0 || sampleFormat < 0 ||
        sampleFormat >= AV_SAMPLE_FMT_NB || av_channel_layout_copy(&inputLayout, &layout) < 0) {
      return false;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, rate, &inputLayout,
                            static_cast<AVSampleFormat>(sampleFormat), sampleRate, 0, nullptr) < 0 ||
        swr_init(resampler) < 0) {
      swr_free(&resampler);
      return false;
    }
    inputFormat = sampleFormat;
    inputRate = sampleRate;
    planes.reserve(static_cast<std::size_t>(layout.nb_channels));
    return true;
  }

  // The frame's samples from `skip` on into the resampler, read through the frame's own plane
  // pointers: a planar frame has one per channel, more than AVFrame::data holds.
  void Convert(std::int64_t skip, int keep) {
    if (!TakeInput(frame->ch_layout, frame->format, frame->sample_rate) || !frame->extended_data) return;
    const auto sampleFormat = static_cast<AVSampleFormat>(frame->format);
    const bool planar = av_sample_fmt_is_planar(sampleFormat);
    const int channels = frame->ch_layout.nb_channels;
    const std::int64_t offset = skip * av_get_bytes_per_sample(sampleFormat) * (planar ? 1 : channels);
    planes.resize(static_cast<std::size_t>(planar ? channels : 1));
    for (std::size_t c = 0; c < planes.size(); ++c) {
      if (!frame->extended_data[c]) return;
      planes[c] = frame->extended_data[c] + offset;
    }
    swr_convert(resampler, nullptr, 0, planes.data(), keep);
  }
};

MusicDecoder::MusicDecoder() = default;
MusicDecoder::~MusicDecoder() = default;

HRESULT MusicDecoder::Open(const std::string& path) {
  state_.reset();
  auto bytes = std::make_shared<MediaBytes>();
  if (const HRESULT hr = bytes->Open(path, kMaxDataFileBytes); FAILED(hr)) return hr;
  return OpenShared(std::move(bytes));
}

HRESULT MusicDecoder::OpenBytes(std::vector<std::uint8_t> bytes) {
  auto held = std::make_shared<MediaBytes>();
  held->Hold(std::move(bytes));
  return OpenShared(std::move(held));
}

HRESULT MusicDecoder::OpenShared(std::shared_ptr<const MediaBytes> bytes) {
  state_.reset();
  if (!LoadFfmpeg()) return VFW_E_CANNOT_RENDER;
  auto s = std::make_unique<State>();
  if (!s->demuxer.Open(std::move(bytes))) return VFW_E_CANNOT_RENDER;
  s->format = s->demuxer.Format();
  const AVCodec* decoder = nullptr;
  s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (s->stream < 0 || !decoder) return VFW_E_CANNOT_RENDER;
  // The demuxer steps over the packets of other streams (a video's pictures) without reading them.
  for (unsigned i = 0; i < s->format->nb_streams; ++i) {
    if (static_cast<int>(i) != s->stream) s->format->streams[i]->discard = AVDISCARD_ALL;
  }
  s->codec = avcodec_alloc_context3(decoder);
  if (!s->codec || avcodec_parameters_to_context(s->codec, s->format->streams[s->stream]->codecpar) < 0) {
    return VFW_E_CANNOT_RENDER;
  }
  if (avcodec_open2(s->codec, decoder, nullptr) < 0) return VFW_E_CANNOT_RENDER;
  s->rate = s->codec->sample_rate;
  if (!s->TakeInput(s->codec->ch_layout, s->codec->sample_fmt, s->rate)) return VFW_E_CANNOT_RENDER;
  s->packet = av_packet_alloc();
  s->frame = av_frame_alloc();
  if (!s->packet || !s->frame) return E_OUTOFMEMORY;
  state_ = std::move(s);
  ReleaseFfmpegPages();
  return S_OK;
}

void MusicDecoder::SetStop(const std::atomic<bool>* stop) {
  if (state_) state_->demuxer.SetStop(stop);
}

int MusicDecoder::Rate() const { return state_ ? state_->rate : 0; }

double MusicDecoder::Duration() const {
  if (!state_) return 0;
  const AVStream* stream = state_->format->streams[state_->stream];
  if (stream->duration != AV_NOPTS_VALUE) return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
  if (state_->format->duration != AV_NOPTS_VALUE) return static_cast<double>(state_->format->duration) / AV_TIME_BASE;
  return 0;
}

// Feeds the next decoded frame to the resampler; false at the end of the track.
bool MusicDecoder::DecodeMore() {
  State& s = *state_;
  while (!s.decoderEnded) {
    const int got = avcodec_receive_frame(s.codec, s.frame);
    if (got == 0) {
      if (s.seekTarget >= 0) {
        const std::int64_t pts = s.frame->best_effort_timestamp;
        const AVStream* stream = s.format->streams[s.stream];
        const std::int64_t start =
            pts == AV_NOPTS_VALUE ? s.seekTarget : av_rescale_q(pts, stream->time_base, AVRational{1, s.rate});
        s.skipFrames = std::max<std::int64_t>(0, s.seekTarget - start);
        s.seekTarget = -1;
      }
      const std::int64_t skip = std::min<std::int64_t>(s.skipFrames, s.frame->nb_samples);
      s.skipFrames -= skip;
      const int keep = s.frame->nb_samples - static_cast<int>(skip);
      if (keep > 0) s.Convert(skip, keep);
      av_frame_unref(s.frame);
      if (keep > 0) return true;
      continue;
    }
    if (got == AVERROR_EOF) {
      s.decoderEnded = true;
      break;
    }
    if (got != AVERROR(EAGAIN)) {
      s.decoderEnded = true;  // a broken stream ends the track
      break;
    }
    if (s.inputEnded) {
      avcodec_send_packet(s.codec, nullptr);
      continue;
    }
    const int read = av_read_frame(s.format, s.packet);
    if (read < 0) {
      s.inputEnded = true;
      avcodec_send_packet(s.codec, nullptr);
      continue;
    }
    if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
    av_packet_unref(s.packet);
  }
  return false;
}

int MusicDecoder::Read(std::int16_t* out, int frames) {
  if (!state_ || frames <= 0) return 0;
  int done = 0;
  while (done < frames) {
    int got = 0;
    if (state_->resampler) {
      std::uint8_t* target[1] = {reinterpret_cast<std::uint8_t*>(out + 2 * done)};
      got = swr_convert(state_->resampler, target, frames - done, nullptr, 0);
      if (got < 0) break;
    }
    done += got;
    if (done < frames && got == 0 && !DecodeMore()) break;
  }
  return done;
}

bool MusicDecoder::Seek(double seconds) {
  if (!state_) return false;
  State& s = *state_;
  const AVStream* stream = s.format->streams[s.stream];
  const std::int64_t target = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) / av_q2d(stream->time_base)));
  if (av_seek_frame(s.format, s.stream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_BYTE) < 0) {
    return false;
  }
  avcodec_flush_buffers(s.codec);
  if (s.resampler) {
    swr_close(s.resampler);
    if (swr_init(s.resampler) < 0) swr_free(&s.resampler);
  }
  s.inputEnded = false;
  s.decoderEnded = false;
  // Frames before the asked time are dropped by their timestamps once the first one arrives.
  s.seekTarget = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * s.rate));
  s.skipFrames = 0;
  return true;
}

}  // namespace platform
