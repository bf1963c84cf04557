/*
 * Encodes float samples into a complete audio file held in memory, using FFmpeg's encoder and
 * muxer. EncodeAudio checks the input, sets up codec, stream and memory buffer, then sends the
 * samples block by block and has Encoding::Drain move finished packets into the muxer. A final
 * flush and the trailer complete the file before its bytes are copied out. Errors leave as
 * exceptions, and the Encoding object releases whatever had been set up by then.
 */
#include "tools/datagen/AudioEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/media/FfmpegLibraries.h"

namespace datagen {
namespace {

// FFmpeg reports failure with a negative number; zero and above pass.
void Check(int result, const char* what) {
  if (result < 0) throw std::runtime_error(std::string("audio encoding: ") + what);
}

// Frees the FFmpeg objects on every way out.
struct Encoding {
  AVFormatContext* muxer = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  ~Encoding() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (muxer) {
      std::uint8_t* buffer = nullptr;
      // A dynamic buffer has to be closed by this call, which hands over its memory to be freed
      // separately. After a finished encoding pb is null and this step is skipped.
      if (muxer->pb) avio_close_dyn_buf(muxer->pb, &buffer);
      av_free(buffer);
      avformat_free_context(muxer);
    }
  }

  void Drain(AVStream* stream) {
    while (avcodec_receive_packet(codec, packet) == 0) {
      // The encoder counts in samples, but avformat_write_header may have given the stream another
      // time base, so the times are converted here. The write then takes over the packet's data,
      // which leaves the packet empty for the next round.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      Check(av_interleaved_write_frame(muxer, packet), "write");
    }
  }
};
}  // namespace

std::vector<std::uint8_t> EncodeAudio(const std::vector<std::span<const float>>& channels, std::uint64_t channelMask,
                                      int rate, int bitRate, const char* encoder, const char* container) {
  // Has to succeed before any other FFmpeg call here.
  if (!platform::LoadFfmpeg()) throw std::runtime_error("audio encoding: FFmpeg's libraries cannot be loaded");
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
  if (!codec) throw std::runtime_error(std::string("audio encoding: libavcodec has no ") + encoder);
  AVChannelLayout layout{};
  Check(av_channel_layout_from_mask(&layout, channelMask), "layout");
  // The mask has one bit per channel. A mask of 0 was already refused above, so from here on there
  // is at least one channel and front() is valid.
  if (layout.nb_channels != static_cast<int>(channels.size())) throw std::runtime_error("audio encoding: channel count");
  const std::size_t length = channels.front().size();
  for (const std::span<const float> channel : channels) {
    if (channel.size() != length) throw std::runtime_error("audio encoding: channels of different lengths");
  }
  Encoding e;
  Check(avformat_alloc_output_context2(&e.muxer, nullptr, container, nullptr), "muxer");
  e.muxer->flags |= AVFMT_FLAG_BITEXACT;
  AVStream* stream = avformat_new_stream(e.muxer, nullptr);
  if (!stream) throw std::runtime_error("audio encoding: stream");

  e.codec = avcodec_alloc_context3(codec);
  e.codec->flags |= AV_CODEC_FLAG_BITEXACT;
  // Planar floats: each channel has a plane of its own, which is what the copy loop below fills.
  e.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  e.codec->sample_rate = rate;
  e.codec->bit_rate = bitRate;
  // One tick per sample, so a frame's pts is simply the number of samples sent before it.
  e.codec->time_base = AVRational{1, rate};
  Check(av_channel_layout_copy(&e.codec->ch_layout, &layout), "layout");
  Check(avcodec_open2(e.codec, codec, nullptr), "open encoder");
  // Only after opening does the codec context hold the final parameters and any header data the
  // encoder made.
  Check(avcodec_parameters_from_context(stream->codecpar, e.codec), "parameters");
  stream->time_base = e.codec->time_base;
  Check(avio_open_dyn_buf(&e.muxer->pb), "buffer");
  // The memory buffer can seek back, which lets the muxer fill in the header that carries the
  // encoder's delay and padding at the end.
  e.muxer->pb->seekable = AVIO_SEEKABLE_NORMAL;
  Check(avformat_write_header(e.muxer, nullptr), "header");

  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  // av_frame_unref clears these fields along with the samples, and av_frame_get_buffer needs the
  // format and layout, so they are set again for each block.
  const auto describe = [&] {
    e.frame->format = AV_SAMPLE_FMT_FLTP;
    e.frame->sample_rate = rate;
    Check(av_channel_layout_copy(&e.frame->ch_layout, &layout), "layout");
  };
  describe();
  // An encoder that takes frames of any size gets them in blocks of this many samples.
  const int frameSize = e.codec->frame_size > 0 ? e.codec->frame_size : 4096;
  std::int64_t pts = 0;
  for (std::size_t at = 0; at < length; at += static_cast<std::size_t>(frameSize)) {
    // The last block may be shorter: 10000 samples in frames of 1152 give 8 full blocks and one of
    // 784.
    const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(frameSize), length - at));
    e.frame->nb_samples = count;
    // Every block gets a new buffer, because the encoder may still hold a reference to the one
    // before.
    Check(av_frame_get_buffer(e.frame, 0), "frame");
    // A frame has more planes than AVFrame::data holds when it has more than eight channels.
    for (std::size_t c = 0; c < channels.size(); ++c) {
      std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(at), count,
                  reinterpret_cast<float*>(e.frame->extended_data[c]));
    }
    e.frame->pts = pts;
    pts += count;
    Check(avcodec_send_frame(e.codec, e.frame), "send");
    av_frame_unref(e.frame);
    describe();
    e.Drain(stream);
  }
  // A null frame marks the end of the input and makes the encoder release the packets it was
  // holding back.
  Check(avcodec_send_frame(e.codec, nullptr), "flush");
  e.Drain(stream);
  Check(av_write_trailer(e.muxer), "trailer");

  std::uint8_t* buffer = nullptr;
  const int size = avio_close_dyn_buf(e.muxer->pb, &buffer);
  // Keeps the destructor from closing the buffer a second time.
  e.muxer->pb = nullptr;
  std::vector<std::uint8_t> bytes(buffer, buffer + std::max(size, 0));
  av_free(buffer);
  return bytes;
}

// Left comes first because it is the lower bit of the stereo mask; sides of different lengths
// throw.
std::vector<std::uint8_t> EncodeMp3(std::span<const float> left, std::span<const float> right, int rate, int bitRate) {
  return EncodeAudio({left, right}, AV_CH_LAYOUT_STEREO, rate, bitRate, "libmp3lame", "mp3");
}

}  // namespace datagen
