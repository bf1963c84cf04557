#pragma once
// FFmpeg's libraries are opened when media first needs them, not at process start: the game links
// none of them, and the FFmpeg functions it calls are bound here once the libraries are loaded.
// Without them music and videos stay silent and blank and the rest of the game runs.
namespace platform {

// Loads the libraries (once; waits for a load PreloadFfmpeg began) and quiets FFmpeg's own log:
// a damaged file is reported by our callers, once, in our words. False, after one message on
// stderr, when they cannot be loaded; nothing of FFmpeg may be called then.
[[nodiscard]] bool LoadFfmpeg();

// Lets the read-only pages of the libraries leave the process, as after their load: for after a
// stream is opened, when FFmpeg has probed every format and codec it knows.
void ReleaseFfmpegPages();

// Starts loading the libraries on a worker thread and returns at once, so that the first track
// or video does not wait for them.
void PreloadFfmpeg();

}  // namespace platform
