/*
 * Feeds FFmpeg a media file through callbacks instead of a path. MediaBytes answers positioned
 * reads from a file or from memory. FfmpegDemuxer keeps its own position over bytes that may be
 * shared, and hands itself to FFmpeg as the opaque pointer that Read, Seek and Interrupted cast
 * back. Open must succeed before Format is of use.
 */
#include "platform/media/FfmpegDemuxer.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
constexpr int kIoBufferBytes = 64 * 1024;
// Probing a hostile file never takes longer than this.
constexpr auto kOpenDeadline = std::chrono::seconds(3);
}  // namespace

HRESULT MediaBytes::Open(const std::string& path, std::uint64_t maxBytes) {
  inMemory_ = false;
  bytes_.clear();
  const OpenStatus status = file_.Open(path, maxBytes);
  if (status == OpenStatus::Missing || status == OpenStatus::Refused) return VFW_E_NOT_FOUND;
  if (status != OpenStatus::Ok) return VFW_E_INVALID_FILE_FORMAT;
  return S_OK;
}

void MediaBytes::Hold(std::vector<std::uint8_t> bytes) {
  bytes_ = std::move(bytes);
  inMemory_ = true;
}

bool MediaBytes::ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t n) const {
  if (!inMemory_) return file_.ReadAt(offset, destination, n);
  // Compared by subtraction, so offset + n cannot wrap: of 100 bytes, 20 at offset 90 fail because
  // only 10 are left.
  if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
  std::memcpy(destination, bytes_.data() + offset, n);
  return true;
}

FfmpegDemuxer::~FfmpegDemuxer() {
  // The format goes first because it still points at io_, which custom I/O leaves to its owner.
  // The buffer is freed through io_, since FFmpeg may have replaced the one allocated in Open.
  avformat_close_input(&format_);
  if (io_) av_freep(&io_->buffer);
  avio_context_free(&io_);
}

bool FfmpegDemuxer::Open(std::shared_ptr<const MediaBytes> bytes) {
  // One attempt per object: io_ stays set after a later failure too.
  if (io_ || !bytes) return false;
  bytes_ = std::move(bytes);
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
  if (!buffer) return false;
  io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &Read, nullptr, &Seek);
  if (!io_) {
    av_free(buffer);
    return false;
  }
  format_ = avformat_alloc_context();
  if (!format_) return false;
  format_->pb = io_;
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  format_->interrupt_callback = {&Interrupted, this};
  deadline_ = std::chrono::steady_clock::now() + kOpenDeadline;
  if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) return false;  // frees format_
  const bool probed = avformat_find_stream_info(format_, nullptr) >= 0;
  // Past probing only stop_ interrupts.
  deadline_ = std::chrono::steady_clock::time_point::max();
  return probed;
}

int FfmpegDemuxer::Read(void* opaque, std::uint8_t* buffer, int size) {
  auto* d = static_cast<FfmpegDemuxer*>(opaque);
  const std::uint64_t total = d->bytes_->Size();
  if (d->position_ >= total) return AVERROR_EOF;
  const auto n = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(size), total - d->position_));
  if (!d->bytes_->ReadAt(d->position_, buffer, static_cast<std::size_t>(n))) return AVERROR(EIO);
  d->position_ += static_cast<std::uint64_t>(n);
  return n;
}

std::int64_t FfmpegDemuxer::Seek(void* opaque, std::int64_t offset, int whence) {
  auto* d = static_cast<FfmpegDemuxer*>(opaque);
  const auto total = static_cast<std::int64_t>(d->bytes_->Size());
  if (whence & AVSEEK_SIZE) return total;
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<std::int64_t>(d->position_); break;
    case SEEK_END: base = total; break;
    default: return AVERROR(EINVAL);
  }
  // Keeps the target within 0 to total without overflow: with total 100, SEEK_END and -30 give 70,
  // while +1 is refused.
  if (offset > total - base || offset < -base) return AVERROR(EINVAL);
  d->position_ = static_cast<std::uint64_t>(base + offset);
  return base + offset;
}

int FfmpegDemuxer::Interrupted(void* opaque) {
  auto* d = static_cast<FfmpegDemuxer*>(opaque);
  return (d->stop_ && d->stop_->load()) || std::chrono::steady_clock::now() > d->deadline_;
}

}  // namespace platform
