#include "platform/media/MusicDecoder.h"
#include "platform/media/QuietFfmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {
namespace {
constexpr int kMaxRate = 192000;

}  // namespace

struct MusicDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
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
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

MusicDecoder::MusicDecoder() = default;
MusicDecoder::~MusicDecoder() = default;

bool MusicDecoder::Open(const std::string& path) {
  QuietFfmpeg();
  auto s = std::make_unique<State>();
  if (avformat_open_input(&s->format, path.c_str(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(s->format, nullptr) < 0) return false;
  const AVCodec* decoder = nullptr;
  s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (s->stream < 0 || !decoder) return false;
  s->codec = avcodec_alloc_context3(decoder);
  if (!s->codec || avcodec_parameters_to_context(s->codec, s->format->streams[s->stream]->codecpar) < 0) return false;
  if (avcodec_open2(s->codec, decoder, nullptr) < 0) return false;
  s->rate = s->codec->sample_rate;
  if (s->rate <= 0 || s->rate > kMaxRate || s->codec->ch_layout.nb_channels <= 0) return false;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&s->resampler, &stereo, AV_SAMPLE_FMT_S16, s->rate, &s->codec->ch_layout,
                          s->codec->sample_fmt, s->rate, 0, nullptr) < 0 ||
      swr_init(s->resampler) < 0) {
    return false;
  }
  s->packet = av_packet_alloc();
  s->frame = av_frame_alloc();
  if (!s->packet || !s->frame) return false;
  state_ = std::move(s);
  return true;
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
      if (keep > 0) {
        const int bytes = av_get_bytes_per_sample(static_cast<AVSampleFormat>(s.frame->format));
        const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(s.frame->format));
        const std::uint8_t* planes[AV_NUM_DATA_POINTERS] = {};
        const int channels = s.frame->ch_layout.nb_channels;
        for (int c = 0; c < (planar ? channels : 1) && c < AV_NUM_DATA_POINTERS; ++c) {
          planes[c] = s.frame->extended_data[c] + skip * bytes * (planar ? 1 : channels);
        }
        swr_convert(s.resampler, nullptr, 0, planes, keep);
      }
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
    std::uint8_t* target[1] = {reinterpret_cast<std::uint8_t*>(out + 2 * done)};
    const int got = swr_convert(state_->resampler, target, frames - done, nullptr, 0);
    if (got < 0) break;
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
  swr_close(s.resampler);
  swr_init(s.resampler);
  s.inputEnded = false;
  s.decoderEnded = false;
  // Frames before the asked time are dropped by their timestamps once the first one arrives.
  s.seekTarget = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * s.rate));
  s.skipFrames = 0;
  return true;
}

}  // namespace platform
