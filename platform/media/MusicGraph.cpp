/*
 * Plays one decoded track through an OpenAL streaming source. Render takes an opened decoder,
 * creates the source and a fixed set of buffers, and starts a thread that calls Service again and
 * again. Service moves buffers round a ring: played ones are unqueued and counted into
 * playedFrames_, then filled from the decoder and queued once more. Run, Stop and
 * SetCurrentPosition mostly change state under lock_, and the next service pass acts on it.
 * decodeLock_ is taken before lock_ wherever both are needed, and lock_ is released while the
 * decoder reads.
 */
#include "platform/media/MusicGraph.h"

#include <AL/al.h>

#include <chrono>

#include "platform/media/MusicDecoder.h"

namespace platform {
namespace {
// At 44100 Hz a block lasts about 93 ms and six of them about 557 ms, so a service pass every 10
// ms has ample time to refill the queue.
constexpr int kChunkFrames = 4096;
constexpr int kQueueLength = 6;
constexpr auto kServiceInterval = std::chrono::milliseconds(10);
}  // namespace

HRESULT MusicGraph::Create(std::unique_ptr<MusicGraph>* graph) {
  if (!graph) return E_INVALIDARG;
  SoundDevice* device = SoundDevice::Active();
  if (!device) return E_FAIL;
  graph->reset(new MusicGraph());
  (*graph)->device_ = device;
  return S_OK;
}

// StopThread runs before lock_ is taken, because the thread needs lock_ to see the stop flag and
// the join would otherwise never return. After DeviceClosing device_ is null, the thread is joined
// and the members are empty, so these steps do nothing a second time.
MusicGraph::~MusicGraph() {
  if (device_) device_->RemoveStream(this);
  StopThread();
  std::lock_guard<std::mutex> hold(lock_);
  ReleaseLocked();
}

HRESULT MusicGraph::RenderFile(const std::string& path) {
  auto decoder = std::make_unique<MusicDecoder>();
  if (const HRESULT hr = decoder->Open(path); FAILED(hr)) return hr;
  return Render(std::move(decoder));
}

HRESULT MusicGraph::RenderShared(std::shared_ptr<const MediaBytes> bytes) {
  auto decoder = std::make_unique<MusicDecoder>();
  if (const HRESULT hr = decoder->OpenShared(std::move(bytes)); FAILED(hr)) return hr;
  return Render(std::move(decoder));
}

HRESULT MusicGraph::Render(std::unique_ptr<MusicDecoder> decoder) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // A graph takes one decoder in its life with a device; a second render, or one after
    // DeviceClosing, fails here.
    if (!device_ || decoder_) return E_FAIL;
    // Clears an older error, so that the check below sees only what the two alGen calls raise.
    alGetError();
    alGenSources(1, &source_);
    allBuffers_.resize(kQueueLength);
    alGenBuffers(kQueueLength, allBuffers_.data());
    if (alGetError() != AL_NO_ERROR) {
      ReleaseLocked();
      return E_FAIL;
    }
    freeBuffers_ = allBuffers_;
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_GAIN, GainFromVolume(volume_));
    // Two samples per stereo frame: 4096 frames need 8192 values.
    scratch_.resize(static_cast<std::size_t>(kChunkFrames) * 2);
    duration_ = decoder->Duration();
    // The decoder keeps a pointer into this graph, so it must not outlive it; ReleaseLocked
    // destroys it before abandon_ goes.
    decoder->SetStop(&abandon_);
    decoder_ = std::move(decoder);
  }
  device_->AddStream(this);
  StartThread();
  return S_OK;
}

void MusicGraph::StartThread() {
  stopThread_ = false;
  thread_ = std::thread([this] {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopThread_) {
      // Waiting without a predicate is enough: a spurious or missed wake-up only moves a service
      // pass by at most one interval.
      wake_.wait_for(hold, kServiceInterval);
      if (stopThread_) break;
      // Service takes decodeLock_ and then lock_. Keeping lock_ here would lock it twice on one
      // thread and reverse the lock order.
      hold.unlock();
      Service();
      hold.lock();
    }
  });
}

void MusicGraph::StopThread() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopThread_ = true;
    // abandon_ cuts short a read in progress, which runs without lock_; otherwise the join could
    // wait for a whole block to be decoded.
    abandon_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// The caller holds lock_ and the thread is stopped or not yet started. lock_ alone would not
// protect decoder_, since ServiceWith lets go of it during a read.
void MusicGraph::ReleaseLocked() {
  if (source_) {
    alSourceStop(source_);
    // OpenAL refuses to delete a buffer that a source still holds, so the queue is detached and
    // the source deleted before the buffers.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
  }
  if (!allBuffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(allBuffers_.size()), allBuffers_.data());
  source_ = 0;
  allBuffers_.clear();
  freeBuffers_.clear();
  queuedFrames_.clear();
  decoder_.reset();
  running_ = false;
}

void MusicGraph::Service() {
  std::lock_guard<std::mutex> decoding(decodeLock_);
  std::unique_lock<std::mutex> hold(lock_);
  ServiceWith(hold);
}

void MusicGraph::ServiceWith(std::unique_lock<std::mutex>& hold) {
  if (!source_ || !decoder_) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // queuedFrames_ mirrors the OpenAL queue, oldest first. Two full blocks played move
  // playedFrames_ from 0 to 8192.
  for (; processed > 0 && !queuedFrames_.empty(); --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    playedFrames_ += queuedFrames_.front();
    queuedFrames_.pop_front();
    freeBuffers_.push_back(buffer);
  }
  while (running_ && !ended_ && !freeBuffers_.empty()) {
    // The buffer leaves the free list before lock_ is released. If Stop comes during the read, the
    // block is still queued, so no decoded audio is lost, and the loop ends at its next test.
    const ALuint buffer = freeBuffers_.back();
    freeBuffers_.pop_back();
    // Whoever holds decodeLock_ alone uses the decoder and changes the queue: the main thread may
    // change the state meanwhile without waiting for the decoder.
    hold.unlock();
    const int frames = decoder_->Read(scratch_.data(), kChunkFrames);
    hold.lock();
    // Read returns a short block only at the end. A track of 10000 frames gives 4096, 4096 and
    // 1808, and the third sets ended_; a track of exactly 8192 needs a further read that returns
    // 0, and its unused buffer goes back to the free list.
    if (frames < kChunkFrames) ended_ = true;
    if (frames == 0) {
      freeBuffers_.push_back(buffer);
      break;
    }
    // A stereo frame of 16-bit samples is 4 bytes, so a full block is 16384 bytes.
    alBufferData(buffer, AL_FORMAT_STEREO16, scratch_.data(), frames * 4, decoder_->Rate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queuedFrames_.push_back(frames);
  }
  if (!running_) return;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return;
  // Covers the first start, resuming after Stop, and a source that ran dry because decoding fell
  // behind. Only an empty queue after the decoder's end counts as completion.
  if (!queuedFrames_.empty()) {
    alSourcePlay(source_);
  } else if (ended_ && !completeSent_) {
    // The last queued audio has played; the graph stays running until it is stopped.
    completeSent_ = true;
    events_.push_back(EC_COMPLETE);
  }
}

// Needs decodeLock_ as well as lock_: a buffer being filled by ServiceWith is in neither list, and
// resetting freeBuffers_ would hand it out twice. The source is stopped first because OpenAL does
// not allow its queue to be detached while it plays.
void MusicGraph::FlushLocked() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  queuedFrames_.clear();
  freeBuffers_ = allBuffers_;
}

HRESULT MusicGraph::Run() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!decoder_) return VFW_E_NOT_CONNECTED;
    running_ = true;
  }
  wake_.notify_all();  // the thread queues the first blocks at once
  return S_OK;
}

HRESULT MusicGraph::Stop() {
  std::lock_guard<std::mutex> hold(lock_);
  running_ = false;
  // Pausing keeps the queue and the offset in it, so a later Run goes on from the same sample.
  if (source_) alSourcePause(source_);
  return S_OK;
}

HRESULT MusicGraph::GetState(long /*timeoutMs*/, long* state) {
  if (!state) return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock_);
  *state = running_ ? State_Running : State_Stopped;
  return S_OK;
}

// Never waits, whatever the timeout: an empty queue returns E_ABORT at once.
HRESULT MusicGraph::GetEvent(long* code, std::intptr_t* param1, std::intptr_t* param2, long /*timeoutMs*/) {
  if (!code || !param1 || !param2) return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock_);
  if (events_.empty()) return E_ABORT;
  *code = events_.front();
  *param1 = 0;
  *param2 = 0;
  events_.pop_front();
  return S_OK;
}

HRESULT MusicGraph::FreeEventParams(long /*code*/, std::intptr_t /*param1*/, std::intptr_t /*param2*/) {
  return S_OK;
}

// running_ stays as it is: a running graph is refilled and restarted by the thread, a stopped one
// stays silent at the new position.
HRESULT MusicGraph::SetCurrentPosition(double seconds) {
  {
    std::lock_guard<std::mutex> decoding(decodeLock_);
    std::lock_guard<std::mutex> hold(lock_);
    if (!decoder_) return VFW_E_NOT_CONNECTED;
    if (seconds < 0) return E_INVALIDARG;
    // Decoder and queue are flushed together, so nothing of the old position is heard after it.
    FlushLocked();
    if (!decoder_->Seek(seconds)) return E_FAIL;
    // Rounds to the nearest frame: 1.5 s at 44100 Hz gives 66150.
    playedFrames_ = static_cast<std::int64_t>(seconds * decoder_->Rate() + 0.5);
    // Cleared so that a track that had ended decodes again and can report its completion once
    // more.
    ended_ = false;
    completeSent_ = false;
  }
  wake_.notify_all();
  return S_OK;
}

HRESULT MusicGraph::GetCurrentPosition(double* seconds) {
  if (!seconds) return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock_);
  if (!decoder_) return VFW_E_NOT_CONNECTED;
  *seconds = PositionLocked();
  return S_OK;
}

bool MusicGraph::AudiblePosition(double* seconds) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!decoder_) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) return false;
  *seconds = PositionLocked();
  return true;
}

// The offset counts from the start of the oldest buffer still queued, played ones included, so the
// sum does not jump when ServiceWith unqueues. With 8192 frames played and an offset of 1000 at
// 44100 Hz the result is about 0.208 s. The caller has checked decoder_.
double MusicGraph::PositionLocked() const {
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  return static_cast<double>(playedFrames_ + offset) / decoder_->Rate();
}

HRESULT MusicGraph::GetDuration(double* seconds) {
  if (!seconds) return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock_);
  if (!decoder_) return VFW_E_NOT_CONNECTED;
  *seconds = duration_;
  return S_OK;
}

HRESULT MusicGraph::SetVolume(long volume) {
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock_);
  // Kept even without a source; Render applies it to the one it creates.
  volume_ = volume;
  if (source_) alSourcef(source_, AL_GAIN, GainFromVolume(static_cast<std::int32_t>(volume)));
  return S_OK;
}

HRESULT MusicGraph::GetVolume(long* volume) {
  if (!volume) return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock_);
  *volume = volume_;
  return S_OK;
}

HRESULT MusicGraph::Abort() { return S_OK; }

// Everything made on the device is released before it goes. The decoder goes too, so calls such as
// Run then return VFW_E_NOT_CONNECTED.
void MusicGraph::DeviceClosing() {
  StopThread();
  std::lock_guard<std::mutex> hold(lock_);
  ReleaseLocked();
  device_ = nullptr;
}

}  // namespace platform
