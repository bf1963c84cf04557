/*
 * Opens the process's one OpenAL output and lends its sources to buffers while they play. Create
 * picks the device and OpenContext builds the context; a later change of format runs OpenContext
 * again, which empties the source pool first. AcquireSource moves a source from freeSources_ to
 * leases_, and ReleaseSource moves it back. Render tops up the streams under streamsLock_ and then
 * mixes a loopback device. Close takes things down from the users inward: pacing, streams,
 * buffers, sources, context, device.
 */
#include "platform/sound/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <atomic>

#include "platform/sound/NowhereOutput.h"
#include "platform/sound/SoundBuffer.h"

namespace platform {
namespace {
std::atomic<bool> loopbackWanted{false};
std::atomic<SoundDevice*> activeDevice{nullptr};

// OpenAL Soft offers 256 sources by default; a few stay free for the streams (music, a video).
constexpr int kMaxEffectSources = 248;

ALCdevice* Alc(void* device) { return static_cast<ALCdevice*>(device); }

// DirectSound's default primary format.
WaveFormat DefaultPrimary() {
  WaveFormat f;
  f.formatTag = WAVE_FORMAT_PCM;
  f.channels = 2;
  f.samplesPerSec = 22050;
  f.bitsPerSample = 8;
  // One frame is 2 channels of 1 byte, so 22050 frames make 44100 bytes a second.
  f.blockAlign = 2;
  f.avgBytesPerSec = 44100;
  return f;
}

// Secondary buffers pass through the same test in CreateBuffer. blockAlign must agree with the
// other fields: 16-bit stereo needs 2 * 16 / 8 = 4. avgBytesPerSec is not looked at here;
// SetPrimaryFormat checks it itself.
bool ValidPrimary(const WaveFormat& f) {
  return f.formatTag == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
         (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= 100 &&
         f.samplesPerSec <= 200000 && f.blockAlign == f.channels * f.bitsPerSample / 8;
}
}  // namespace

// 2000 hundredths of a decibel are a factor of ten in amplitude: 0 gives 1.0, -2000 gives 0.1. The
// clamp keeps the gain at or below 1, and the minimum of -10000 still gives 0.00001, not zero.
float GainFromVolume(std::int32_t volume) {
  return std::pow(10.0f, static_cast<float>(std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX)) / 2000.0f);
}

void SoundDevice::UseLoopback(bool loopback) { loopbackWanted = loopback; }

SoundDevice* SoundDevice::Active() { return activeDevice; }

HRESULT SoundDevice::Create(const WaveFormat& primary, std::unique_ptr<SoundDevice>* device) {
  if (!device) return DSERR_INVALIDPARAM;
  if (activeDevice) return E_FAIL;  // one device per process, as the mixer's context is global
  std::unique_ptr<SoundDevice> d(new SoundDevice());
  // A source and its lease per effect at most: playing never grows the lists.
  d->freeSources_.reserve(kMaxEffectSources);
  d->leases_.reserve(kMaxEffectSources);
  // When loopback is wanted device_ stays null, so the branch below serves both cases. Only a
  // missing real output sets paced_; a test's device waits for Render calls.
  if (!loopbackWanted) d->device_ = alcOpenDevice(nullptr);
  if (!d->device_) {
    d->device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    d->loopback_ = true;
    d->paced_ = !loopbackWanted;
  }
  if (!d->device_) return DSERR_NODRIVER;
  // Any early return from here on destroys d, whose destructor closes the device again.
  // activeDevice is set only once a context exists.
  if (!ValidPrimary(primary) || FAILED(d->OpenContext(primary))) {
    const HRESULT hr = d->OpenContext(DefaultPrimary());
    if (FAILED(hr)) return hr;
  }
  activeDevice = d.get();
  *device = std::move(d);
  return S_OK;
}

SoundDevice::~SoundDevice() { Close(); }

HRESULT SoundDevice::OpenContext(const WaveFormat& format) {
  std::vector<ALCint> attributes = {ALC_FREQUENCY, static_cast<ALCint>(format.samplesPerSec)};
  if (loopback_) {
    const ALCint channels = format.channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    const ALCint type = format.bitsPerSample == 8 ? ALC_UNSIGNED_BYTE_SOFT : ALC_SHORT_SOFT;
    // Tested before anything is torn down, so a refused format leaves the running context and its
    // sources as they were.
    if (!alcIsRenderFormatSupportedSOFT(Alc(device_), attributes[1], channels, type)) return DSERR_BADFORMAT;
    attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, channels, ALC_FORMAT_TYPE_SOFT, type});
  }
  // OpenAL reads the attribute list up to a zero.
  attributes.push_back(0);
  // The pacing thread mixes through the context: it waits while the context is replaced.
  nowhere_.reset();
  // Sources belong to the context: playing buffers stop where they are and give theirs back.
  for (const Lease& lease : std::vector<Lease>(leases_)) lease.owner->DropSource();
  // By now the dropped leases have come back to this list. The sources are deleted while their
  // context is still current, and the zeroed count lets AcquireSource fill the pool anew in the
  // next context.
  for (unsigned s : freeSources_) alDeleteSources(1, &s);
  freeSources_.clear();
  sourcesMade_ = 0;
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  context_ = alcCreateContext(Alc(device_), attributes.data());
  if (!context_) return DSERR_BADFORMAT;
  alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
  primary_ = format;
  (void)SetListener(listener_);
  // Last, since the pacing thread needs the new context in place.
  if (paced_) nowhere_ = std::make_unique<NowhereOutput>(*this);
  return S_OK;
}

void SoundDevice::Close() {
  if (!device_) return;
  nowhere_.reset();
  {
    std::lock_guard<std::mutex> hold(streamsLock_);
    for (SoundStream* stream : streams_) stream->DeviceClosing();
    streams_.clear();
  }
  // Walks a copy, so a buffer may take itself off buffers_ during the call.
  for (SoundBuffer* buffer : std::vector<SoundBuffer*>(buffers_)) buffer->Detach();
  buffers_.clear();
  for (unsigned s : freeSources_) alDeleteSources(1, &s);
  freeSources_.clear();
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(Alc(device_));
  context_ = nullptr;
  device_ = nullptr;
  activeDevice = nullptr;
}

HRESULT SoundDevice::SetCooperativeLevel(const void* /*window*/, std::uint32_t level) {
  return level >= 1 && level <= 3 ? S_OK : DSERR_INVALIDPARAM;
}

HRESULT SoundDevice::SetPrimaryFormat(const WaveFormat& format) {
  if (!ValidPrimary(format) || format.avgBytesPerSec != format.blockAlign * format.samplesPerSec) {
    return DSERR_INVALIDPARAM;
  }
  // The comparison covers every field. An equal format skips OpenContext, which would stop all
  // playing effects.
  return format == primary_ ? S_OK : OpenContext(format);
}

int SoundDevice::OutputRate() const {
  ALCint rate = 0;
  if (device_) alcGetIntegerv(Alc(device_), ALC_FREQUENCY, 1, &rate);
  return rate;
}

HRESULT SoundDevice::CreateBuffer(const WaveFormat& format, std::uint32_t bytes, std::uint32_t flags,
                                  std::unique_ptr<SoundBuffer>* buffer) {
  if (!buffer) return DSERR_INVALIDPARAM;
  if (flags & DSBCAPS_PRIMARYBUFFER) return DSERR_INVALIDPARAM;
  // Comes before the general check so that a format other than PCM gets its own code,
  // DSERR_BADFORMAT.
  if (format.formatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
  if (!ValidPrimary(format) || bytes < DSBSIZE_MIN || bytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
  *buffer = std::unique_ptr<SoundBuffer>(new SoundBuffer(*this, format, bytes, flags));
  return S_OK;
}

HRESULT SoundDevice::DuplicateBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>* duplicate) {
  if (!duplicate || original.device_ != this) return DSERR_INVALIDPARAM;
  *duplicate = std::unique_ptr<SoundBuffer>(new SoundBuffer(*this, original));
  return S_OK;
}

HRESULT SoundDevice::GetListener(Listener3D* listener) const {
  if (!listener || listener->size != sizeof(Listener3D)) return DSERR_INVALIDPARAM;
  *listener = listener_;
  return S_OK;
}

HRESULT SoundDevice::SetListener(const Listener3D& listener) {
  if (listener.size != sizeof(Listener3D)) return DSERR_INVALIDPARAM;
  // The whole record is kept, for GetListener and for OpenContext, which sends it again because a
  // new context starts with OpenAL's defaults.
  listener_ = listener;
  // DirectSound is left-handed, OpenAL right-handed: z changes sign.
  alListener3f(AL_POSITION, listener.position.x, listener.position.y, -listener.position.z);
  alListener3f(AL_VELOCITY, listener.velocity.x, listener.velocity.y, -listener.velocity.z);
  const ALfloat orientation[6] = {listener.front.x, listener.front.y, -listener.front.z,
                                  listener.top.x,   listener.top.y,   -listener.top.z};
  alListenerfv(AL_ORIENTATION, orientation);
  // OpenAL refuses a negative factor; the one in force then stays.
  if (listener.dopplerFactor >= 0) alDopplerFactor(listener.dopplerFactor);
  return S_OK;
}

void SoundDevice::SetFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // Only buffers holding a source have a gain to change at once.
  for (const Lease& lease : leases_) lease.owner->ApplyGain();
}

bool SoundDevice::Render(void* out, int frames) {
  if (!loopback_ || !device_ || frames <= 0) return false;
  {
    // Held through the calls so that RemoveStream cannot take a stream away while it is being
    // serviced; released before the mixing.
    std::lock_guard<std::mutex> hold(streamsLock_);
    for (SoundStream* stream : streams_) stream->Service();
  }
  alcRenderSamplesSOFT(Alc(device_), out, frames);
  return true;
}

void SoundDevice::AddStream(SoundStream* stream) {
  std::lock_guard<std::mutex> hold(streamsLock_);
  streams_.push_back(stream);
}

void SoundDevice::RemoveStream(SoundStream* stream) {
  std::lock_guard<std::mutex> hold(streamsLock_);
  std::erase(streams_, stream);
}

unsigned SoundDevice::AcquireSource(SoundBuffer* owner) {
  if (freeSources_.empty() && sourcesMade_ < kMaxEffectSources) {
    ALuint s = 0;
    // Clears an older error, which would otherwise be taken for a failure of alGenSources.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR) {
      ++sourcesMade_;
      // Positions count from the listener, so moving the listener does not shift these sources.
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      freeSources_.push_back(s);
    }
  }
  // The limit is reached or OpenAL gave no source. A failed attempt leaves sourcesMade_ alone, so
  // the next call tries again.
  if (freeSources_.empty()) return 0;
  const unsigned source = freeSources_.back();
  freeSources_.pop_back();
  leases_.push_back({source, owner});
  return source;
}

void SoundDevice::ReleaseSource(unsigned source, SoundBuffer* owner) {
  alSourceStop(source);
  // Unhooks the sample memory: OpenAL does not delete a buffer still attached to a source, and the
  // next owner brings its own.
  alSourcei(source, AL_BUFFER, 0);
  std::erase_if(leases_, [&](const Lease& l) { return l.source == source && l.owner == owner; });
  freeSources_.push_back(source);
}

void SoundDevice::AddBuffer(SoundBuffer* buffer) { buffers_.push_back(buffer); }

void SoundDevice::RemoveBuffer(SoundBuffer* buffer) { std::erase(buffers_, buffer); }

}  // namespace platform
