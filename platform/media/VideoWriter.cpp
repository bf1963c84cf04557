/*
 * Turns BGRA pictures and PCM samples into a complete container file held in a vector. The
 * constructor sets up muxer, encoder and converter and writes the header; Add converts and encodes
 * a picture, and Drain passes finished packets to the muxer, which writes through the Write and
 * Seek callbacks. AddSound bypasses the encoder and hands its samples to the muxer directly.
 * Finish must come last, as it flushes the encoder and completes the header. An error in FFmpeg
 * sets the failed flag, after which the writer refuses further work.
 */
#include "platform/media/VideoWriter.h"
#include "platform/media/FfmpegLibraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Its address is given to the I/O context as the callbacks' opaque pointer, so it must stay in
// place while io exists.
struct VideoWriter::State {
  // The file grows in memory; the muxer seeks back into it to fill in the header's sizes.
  std::vector<std::uint8_t> file;
  // Where the next Write lands; after a Seek this need not be the end of the file.
  std::size_t position = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* muxer = nullptr;
  AVStream* stream = nullptr;
  AVStream* sound = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* converter = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int width = 0;
  int height = 0;
  // Timestamp of the next picture, in frame periods.
  std::int64_t next = 0;
  std::int64_t firstFrame = 0;  // the start offset in frame periods
  int soundChannels = 0;
  std::int64_t soundFrames = 0;
  bool failed = false;

  // Also runs after a Setup that stopped halfway, as these functions accept null. The streams
  // belong to the muxer and go with it.
  ~State() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(converter);
    avcodec_free_context(&codec);
    avformat_free_context(muxer);
    // avio_context_free leaves the buffer alone. It is freed through io because FFmpeg may have
    // replaced the one Setup allocated.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  static int Write(void* opaque, std::uint8_t* bytes, int size) {  // this FFmpeg declares the bytes writable
    auto* s = static_cast<State*>(opaque);
    // Overwrites what is there and grows the file only past its end: with 1000 bytes and position
    // 900, writing 200 makes it 1100. A gap left by seeking past the end is filled with zeros.
    if (s->position + static_cast<std::size_t>(size) > s->file.size()) s->file.resize(s->position + static_cast<std::size_t>(size));
    std::copy(bytes, bytes + size, s->file.begin() + static_cast<std::ptrdiff_t>(s->position));
    s->position += static_cast<std::size_t>(size);
    return size;
  }

  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* s = static_cast<State*>(opaque);
    const auto size = static_cast<std::int64_t>(s->file.size());
    // A question about the size, not a move: position stays.
    if (whence & AVSEEK_SIZE) return size;
    // The mask strips FFmpeg's extra flag bits and leaves the plain SEEK_SET, SEEK_CUR or
    // SEEK_END.
    const std::int64_t base = (whence & 3) == SEEK_CUR ? static_cast<std::int64_t>(s->position)
                              : (whence & 3) == SEEK_END ? size : 0;
    if (base + offset < 0) return AVERROR(EINVAL);
    s->position = static_cast<std::size_t>(base + offset);
    return base + offset;
  }

  // Returns false at the first step that fails; what was created by then stays in the members for
  // the destructor.
  bool Setup(int w, int h, int fps, VideoCodec kind, int bitRate, const VideoFileOptions& options) {
    width = w;
    height = h;
    // Rounds to the nearest period: a start at 0.5 s with 25 frames per second is 12.5 periods and
    // becomes 13.
    firstFrame = std::llround(options.startSeconds * fps);
    next = firstFrame;
    const AVCodec* encoder = avcodec_find_encoder(kind == VideoCodec::Mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
    if (!encoder || avformat_alloc_output_context2(&muxer, nullptr, options.container, nullptr) < 0) return false;
    // Bit-exact mode here, in the codec and in the converter, together with a single encoder
    // thread, keeps the output the same from run to run.
    muxer->flags |= AVFMT_FLAG_BITEXACT;
    stream = avformat_new_stream(muxer, nullptr);
    codec = avcodec_alloc_context3(encoder);
    if (!stream || !codec) return false;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    codec->thread_count = 1;
    codec->width = w;
    codec->height = h;
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->pix_fmt = kind == VideoCodec::Mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    codec->bit_rate = bitRate;
    // At most two seconds between key frames: 50 frames at 25 per second.
    codec->gop_size = fps * 2;
    if (avcodec_open2(codec, encoder, nullptr) < 0) return false;
    // Copied only after the encoder is open, because opening it can fill in extra data the
    // container needs.
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    // The sound stream has to exist before the header is written, since the header lists the
    // streams.
    if (options.soundRate > 0 && !AddSoundStream(options.soundRate, options.soundChannels)) return false;
    constexpr int kBufferBytes = 64 * 1024;
    // Allocated with av_malloc because FFmpeg may free or replace it; until io exists it is still
    // ours to free.
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferBytes));
    if (!buffer) return false;
    io = avio_alloc_context(buffer, kBufferBytes, 1, this, nullptr, &Write, &Seek);
    if (!io) {
      av_free(buffer);
      return false;
    }
    muxer->pb = io;
    if (avformat_write_header(muxer, nullptr) < 0) return false;
    // Source and target have the same size, so only the colour format changes.
    converter = sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, codec->pix_fmt, SWS_BILINEAR | SWS_BITEXACT, nullptr,
                               nullptr, nullptr);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!converter || !frame || !packet) return false;
    frame->format = codec->pix_fmt;
    frame->width = w;
    frame->height = h;
    return av_frame_get_buffer(frame, 0) >= 0;
  }

  bool AddSoundStream(int rate, int channels) {
    sound = avformat_new_stream(muxer, nullptr);
    if (!sound || channels < 1) return false;
    AVCodecParameters* p = sound->codecpar;
    p->codec_type = AVMEDIA_TYPE_AUDIO;
    p->codec_id = AV_CODEC_ID_PCM_S16LE;
    p->sample_rate = rate;
    av_channel_layout_default(&p->ch_layout, channels);
    p->bits_per_coded_sample = 16;
    p->block_align = 2 * channels;
    // For stereo at 44100 Hz this gives 1411200 bits per second, with 4 bytes per block.
    p->bit_rate = static_cast<std::int64_t>(rate) * channels * 16;
    sound->time_base = AVRational{1, rate};
    soundChannels = channels;
    // Starts the sound at the first picture's time: 15 periods at 30 frames per second are 22050
    // sound frames at 44100 Hz.
    soundFrames = av_rescale(firstFrame, rate * codec->time_base.num, codec->time_base.den);
    return true;
  }

  // Called after each frame sent, and after the null frame that ends the stream. EAGAIN means the
  // encoder wants more input, EOF that it is empty; both are success.
  bool Drain() {
    for (;;) {
      const int got = avcodec_receive_packet(codec, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      // Writing the header may have changed the stream's time base, so encoder timestamps are
      // converted to the one now in force.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The muxer takes over the packet's data and leaves the packet blank, ready for the next
      // round.
      if (av_interleaved_write_frame(muxer, packet) < 0) return false;
    }
  }
};

VideoWriter::VideoWriter(int width, int height, int framesPerSecond, VideoCodec codec, int bitRate,
                         const VideoFileOptions& options) {
  // Without FFmpeg state_ stays null, which the public methods test before anything else.
  if (!LoadFfmpeg()) return;
  state_ = std::make_unique<State>();
  state_->failed = !state_->Setup(width, height, framesPerSecond, codec, bitRate, options);
}

// Defined here because deleting state_ needs the complete State type.
VideoWriter::~VideoWriter() = default;

bool VideoWriter::Add(const std::uint8_t* bgra, int periods) {
  if (!state_ || state_->failed || periods < 1) return false;
  State& s = *state_;
  // The encoder may still hold a reference to the previous picture's planes; this gives the frame
  // its own copy before they are overwritten.
  if (av_frame_make_writable(s.frame) < 0) {
    s.failed = true;
    return false;
  }
  const std::uint8_t* planes[1] = {bgra};
  const int pitches[1] = {s.width * 4};
  sws_scale(s.converter, planes, pitches, 0, s.height, s.frame->data, s.frame->linesize);
  s.frame->pts = s.next;
  // A picture lasts until the next one's timestamp: after one at 0 with 3 periods, the next is
  // stamped 3.
  s.next += periods;
  if (avcodec_send_frame(s.codec, s.frame) < 0 || !s.Drain()) s.failed = true;
  return !s.failed;
}

bool VideoWriter::AddSound(std::span<const std::int16_t> samples) {
  if (!state_) return false;
  State& s = *state_;
  // Only whole sound frames are taken: stereo needs an even number of samples.
  if (s.failed || !s.sound || samples.size() % static_cast<std::size_t>(s.soundChannels) != 0) return false;
  AVPacket* packet = av_packet_alloc();
  const auto bytes = static_cast<int>(samples.size_bytes());
  if (!packet || av_new_packet(packet, bytes) < 0) {
    av_packet_free(&packet);
    s.failed = true;
    return false;
  }
  std::memcpy(packet->data, samples.data(), samples.size_bytes());
  const auto frames = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(s.soundChannels));
  // Positions count sound frames, not samples: 8820 stereo samples advance soundFrames by 4410.
  packet->pts = packet->dts = s.soundFrames;
  packet->duration = frames;
  av_packet_rescale_ts(packet, AVRational{1, s.sound->codecpar->sample_rate}, s.sound->time_base);
  packet->stream_index = s.sound->index;
  s.soundFrames += frames;
  if (av_interleaved_write_frame(s.muxer, packet) < 0) s.failed = true;
  av_packet_free(&packet);
  return !s.failed;
}

std::vector<std::uint8_t> VideoWriter::Finish() {
  if (!state_) return {};
  State& s = *state_;
  // The order matters: the null frame makes the encoder release the packets it held back, Drain
  // writes them, and only then can the trailer complete the file.
  if (s.failed || avcodec_send_frame(s.codec, nullptr) < 0 || !s.Drain() || av_write_trailer(s.muxer) < 0) {
    s.failed = true;
    return {};
  }
  // Bytes still in the I/O buffer must pass through Write before the vector is moved out.
  avio_flush(s.io);
  s.failed = true;  // the file is finished
  return std::move(s.file);
}

}  // namespace platform
