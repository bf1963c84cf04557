/*
 * Gives DirectSound-style buffers on top of OpenAL. The sample data lives in an OpenAL buffer
 * shared between a sound and its duplicates, while a source is borrowed from the device only for
 * the time a sound plays. Without a source, position_ holds the place in bytes; with one, the
 * source itself is asked. Nothing signals the end of a sound, so methods call CollectFinished to
 * notice it and give the source back. Data enters through Lock, which hands out a staging block,
 * and Unlock, which uploads it.
 */
#include "platform/sound/SoundBuffer.h"

#include <AL/al.h>

#include "platform/sound/SoundDevice.h"

namespace platform {
namespace {
ALenum AlFormat(const WaveFormat& f) {
  if (f.channels == 1) return f.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return f.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}
}  // namespace

// Owned jointly by the original and its duplicates; the OpenAL buffer is deleted when the last of
// them lets go. The raw pointers in sharers stay valid because Detach removes each one before its
// object goes.
struct SoundBuffer::Samples {
  Samples() { alGenBuffers(1, &buffer); }
  ~Samples() { alDeleteBuffers(1, &buffer); }
  Samples(const Samples&) = delete;
  Samples& operator=(const Samples&) = delete;

  unsigned buffer = 0;  // OpenAL buffer
  bool lost = false;
  // How many more Restore calls fail before one succeeds.
  int failedRestores = 0;
  std::vector<SoundBuffer*> sharers;
};

SoundBuffer::SoundBuffer(SoundDevice& device, const WaveFormat& format, std::uint32_t bytes,
                         std::uint32_t flags)
    : device_(&device), format_(format), bytes_(bytes), flags_(flags), samples_(std::make_shared<Samples>()) {
  samples_->sharers.push_back(this);
  device.AddBuffer(this);
}

// The duplicate shares the sample data and the lost state but does not take over volume, position
// or 3D parameters.
SoundBuffer::SoundBuffer(SoundDevice& device, const SoundBuffer& original)
    : device_(&device),
      format_(original.format_),
      bytes_(original.bytes_),
      flags_(original.flags_),
      samples_(original.samples_) {
  samples_->sharers.push_back(this);
  device.AddBuffer(this);
}

SoundBuffer::~SoundBuffer() {
  if (!device_) return;
  Detach();
}

// The source goes back first, because it needs device_ and must release the OpenAL buffer before
// that can be deleted. Afterwards device_ and samples_ are null, a second call does nothing, and
// other methods have to test for it.
void SoundBuffer::Detach() {
  if (!device_) return;
  DropSource();
  std::erase(samples_->sharers, this);
  samples_.reset();
  device_->RemoveBuffer(this);
  device_ = nullptr;
}

HRESULT SoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                          void** second, std::uint32_t* secondBytes, std::uint32_t /*flags*/) {
  if (!first || !firstBytes || offset != 0 || bytes > bytes_) return DSERR_INVALIDPARAM;
  // The block starts as silence, not as the earlier sound, so whatever the caller leaves unwritten
  // is silent. Unsigned 8-bit samples rest at 0x80, 16-bit ones at 0.
  staging_.assign(bytes_, format_.bitsPerSample == 8 ? 0x80 : 0);
  *first = staging_.data();
  *firstBytes = bytes ? bytes : bytes_;
  // Locking starts at offset 0 and never wraps round, so there is no second part.
  if (second) *second = nullptr;
  if (secondBytes) *secondBytes = 0;
  return S_OK;
}

HRESULT SoundBuffer::Unlock(void* first, std::uint32_t /*firstBytes*/, void* /*second*/,
                            std::uint32_t /*secondBytes*/) {
  // Accepts only the pointer Lock gave out; a second Unlock finds the staging block empty and
  // fails.
  if (first != staging_.data() || staging_.empty()) return DSERR_INVALIDPARAM;
  if (!device_) return DSERR_BUFFERLOST;
  // A buffer cannot be refilled while a source holds it.
  DropSharersSources();
  position_ = 0;
  // OpenAL takes whole sample blocks only: 1001 bytes with a block of 4 upload as 1000.
  const std::uint32_t whole = bytes_ - bytes_ % format_.blockAlign;
  alGetError();
  alBufferData(samples_->buffer, AlFormat(format_), staging_.data(), static_cast<ALsizei>(whole),
               static_cast<ALsizei>(format_.samplesPerSec));
  // Swapping with an empty vector frees the memory, where clear would keep the capacity.
  std::vector<std::uint8_t>().swap(staging_);
  return alGetError() == AL_NO_ERROR ? S_OK : E_FAIL;
}

// All sharers play from the same OpenAL buffer, so each must give up its source before the data
// changes.
void SoundBuffer::DropSharersSources() {
  for (SoundBuffer* sharer : samples_->sharers) sharer->DropSource();
}

void SoundBuffer::CollectFinished() {
  if (!source_) return;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // A sound that still plays keeps its source. One that ran to its end rewinds to 0, so the next
  // Play starts from the beginning.
  if (state != AL_STOPPED) return;
  device_->ReleaseSource(source_, this);
  source_ = 0;
  position_ = 0;
}

// Converts sample frames to bytes: frame 1000 of 16-bit stereo is byte 4000. The caller makes sure
// there is a source.
std::uint32_t SoundBuffer::SourcePosition() const {
  ALint sample = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &sample);
  return static_cast<std::uint32_t>(sample) * format_.blockAlign;
}

HRESULT SoundBuffer::Play(std::uint32_t /*reserved*/, std::uint32_t /*priority*/, std::uint32_t flags) {
  // device_ is tested first because samples_ is null once the buffer is detached.
  if (!device_ || samples_->lost) return DSERR_BUFFERLOST;
  looping_ = (flags & DSBPLAY_LOOPING) != 0;
  CollectFinished();
  // Playing a sound that is already heard does not restart it; only its looping changes.
  if (source_) {
    alSourcei(source_, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
    return S_OK;
  }
  source_ = device_->AcquireSource(this);
  if (!source_) return DSERR_OUTOFVOICES;
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(samples_->buffer));
  alSourcei(source_, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
  // Set after the buffer is attached, as the offset refers to it. Resumes where Stop left off, in
  // sample frames.
  alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(position_ / format_.blockAlign));
  ApplyGain();
  alSourcePlay(source_);
  return S_OK;
}

HRESULT SoundBuffer::Stop() {
  // A sound that has already ended is rewound here rather than stopped, so its position is 0.
  CollectFinished();
  if (!source_) return S_OK;
  // Read before the source is given back, since the position exists only there while playing.
  position_ = SourcePosition();
  device_->ReleaseSource(source_, this);
  source_ = 0;
  return S_OK;
}

void SoundBuffer::DropSource() {
  if (!source_) return;
  (void)Stop();
}

HRESULT SoundBuffer::SetCurrentPosition(std::uint32_t position) {
  if (position >= bytes_) return DSERR_INVALIDPARAM;
  // Rounds down to the start of a sample block: 1003 with a block of 4 becomes 1000.
  position_ = position - position % format_.blockAlign;
  CollectFinished();
  if (source_) alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(position_ / format_.blockAlign));
  return S_OK;
}

// Both cursors report the same place, and either pointer may be null.
HRESULT SoundBuffer::GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) {
  CollectFinished();
  const std::uint32_t at = source_ ? SourcePosition() : position_;
  if (play) *play = at;
  if (write) *write = at;
  return S_OK;
}

HRESULT SoundBuffer::GetStatus(std::uint32_t* status) {
  if (!status) return DSERR_INVALIDPARAM;
  CollectFinished();
  *status = source_ ? DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0) : 0;
  // samples_ is null after Detach; the status is then 0.
  if (samples_ && samples_->lost) *status |= DSBSTATUS_BUFFERLOST;
  return S_OK;
}

// Puts the sound and its duplicates into the lost state: sources dropped, positions at 0 and the
// data replaced by silence. Play refuses until Restore succeeds.
void SoundBuffer::LoseMemory(int failedRestores) {
  if (!device_) return;
  DropSharersSources();
  // Must follow the drop, because stopping a source writes its position into position_.
  for (SoundBuffer* sharer : samples_->sharers) sharer->position_ = 0;
  samples_->lost = true;
  samples_->failedRestores = failedRestores;
  const std::vector<std::uint8_t> silence(bytes_ - bytes_ % format_.blockAlign, format_.bitsPerSample == 8 ? 0x80 : 0);
  alBufferData(samples_->buffer, AlFormat(format_), silence.data(), static_cast<ALsizei>(silence.size()),
               static_cast<ALsizei>(format_.samplesPerSec));
}

// With failedRestores at 2, two calls return DSERR_BUFFERLOST and the third succeeds. The data is
// still silence then and has to be filled again through Lock and Unlock. The state is shared, so
// one success serves all sharers.
HRESULT SoundBuffer::Restore() {
  if (!samples_ || !samples_->lost) return S_OK;
  if (samples_->failedRestores > 0) {
    --samples_->failedRestores;
    return DSERR_BUFFERLOST;
  }
  samples_->lost = false;
  return S_OK;
}

HRESULT SoundBuffer::SetVolume(std::int32_t volume) {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return E_FAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  // Kept without a source too; Play applies it when it gets one.
  volume_ = volume;
  ApplyGain();
  return S_OK;
}

HRESULT SoundBuffer::GetVolume(std::int32_t* volume) const {
  if (!volume) return DSERR_INVALIDPARAM;
  *volume = volume_;
  return S_OK;
}

void SoundBuffer::ApplyGain() {
  // The buffer's own volume is multiplied by the device's focus gain, so volume_ keeps what the
  // caller set.
  if (source_) alSourcef(source_, AL_GAIN, GainFromVolume(volume_) * device_->FocusGain());
}

bool SoundBuffer::Has3D() const { return (flags_ & DSBCAPS_CTRL3D) != 0; }

HRESULT SoundBuffer::Get3DParameters(Buffer3D* parameters) const {
  if (!Has3D()) return E_NOINTERFACE;
  // The caller must fill in the size field beforehand, even though the structure is only written
  // to.
  if (!parameters || parameters->size != sizeof(Buffer3D)) return DSERR_INVALIDPARAM;
  *parameters = parameters3D_;
  return S_OK;
}

HRESULT SoundBuffer::Set3DParameters(const Buffer3D& parameters) {
  if (!Has3D()) return E_NOINTERFACE;
  if (parameters.size != sizeof(Buffer3D)) return DSERR_INVALIDPARAM;
  parameters3D_ = parameters;
  return S_OK;
}

}  // namespace platform
