#pragma once
// FFmpeg's own log stays quiet: a damaged file is reported by our callers, once, in our words.
namespace platform {
void QuietFfmpeg();
}  // namespace platform
